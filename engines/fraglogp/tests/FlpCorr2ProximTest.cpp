/*
 * Builds small molecules by hand, runs proxim_ on them and checks both the sum it adds and the
 * explanation lines it writes. proxim_ receives no molecule: Corr2Mol fills global work areas, and
 * its constructor clears them, so the molecule built last is the one examined. Expected sums
 * mostly come from the loaded database through K, so they follow the data file; limits and fixed
 * adjustments are written as numbers. Tests that loop call SetUp again to reset switches,
 * database, total and table, so a switch or extra database line has to be set after that call.
 */
#include "FlpCorr2Fixture.h"
#include "FlpCorrections2.h"

namespace flp::test {
namespace {

using FlpCorr2Proxim = Corr2Test;

// Runs proxim_ with the table and returns the contribution it added.
float RunProxim()
{
    // total0_ hands back the running total and zeroes it. The first call throws away whatever was
    // there before, the second returns what proxim_ added and leaves zero behind.
    total0_();
    proxim_(1);
    return total0_();
}

TEST_F(FlpCorr2Proxim, EveryConstantOfTheArea)
{
    // A molecule that touches every section: ClCH2CH(OH)CH2OH.
    Corr2Mol m;
    // Frag numbers fragments from 1 in call order, and those numbers appear in the explanation
    // texts. Position 2, where X places an atom by default, is the character after the star in a
    // name such as *O.
    const int cl = m.Frag("*Cl", "ACl", 0.06F), o1 = m.Frag("*O", "AO", -1.64F), o2 = m.Frag("*O", "AO", -1.64F);
    const int c1 = m.C(1, 2), c2 = m.C(1, 1), c3 = m.C(1, 2);
    m.Bond(c1, c2);
    m.Bond(c2, c3);
    m.Bond(c1, m.X(17, "Cl", cl));
    m.Bond(c2, m.X(8, "O", o1, 2, 1));
    m.Bond(c3, m.X(8, "O", o2, 2, 1));
    RunProxim();
    // The sums are of no interest in this test; what counts is that the three routines leave no
    // message in the error queue. The ortho routines run although the molecule has no ring.
    total0_();
    orthoc_(0);
    orthonew_(0);
    EXPECT_EQ(errbka, 0) << QueuedMessage(1);
}

TEST_F(FlpCorr2Proxim, NoXAttachmentWritesNoDipoleShielding)
{
    // Ethanol: one Y fragment, nothing to pair with.
    Corr2Mol m;
    const int f = m.Frag("*O", "AO", -1.64F);
    const int c1 = m.C(1, 3), c2 = m.C(1, 2);
    m.Bond(c1, c2);
    m.Bond(c2, m.X(8, "O", f, 2, 1));
    EXPECT_FLOAT_EQ(RunProxim(), 0.0F);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(FlpCorr2Proxim, GeminalHalogensShieldEachOther)
{
    // CH3-CHCl2 and CH3-CCl3.
    for (int nx : {2, 3}) {
        // A new Corr2Mol clears the molecule but not the explanation table, so without this call
        // the second round would also see the line of the first.
        SetUp();
        Corr2Mol m;
        const int c1 = m.C(1, 3), c2 = m.C(1, 3 - nx);
        m.Bond(c1, c2);
        for (int i = 0; i < nx; ++i)
            m.Bond(c2, m.X(17, "Cl", m.Frag("*Cl", "ACl", 0.06F)));
        // The constant covers the whole carbon and is added once, not once per halogen: three
        // chlorines give XCX(3) and a single line.
        const float expected = K(nx == 2 ? "XCX(2)" : "XCX(3)");
        EXPECT_FLOAT_EQ(RunProxim(), expected);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1U);
        const std::string want = nx == 2 ? "|Dpl shield|XCX   | 2 interacting fragments (#1,2)"
                                         : "|Dpl shield|XCX   | 3 interacting fragments (#1,2,3)";
        EXPECT_EQ(lines[0].substr(0, want.size()), want);
    }
}

TEST_F(FlpCorr2Proxim, TerminalTripleBondCountsAsOneX)
{
    // ClCH2-CHCl-C#CH: the carbon next to the triple bond reaches an X count of 2 (XCX) but forms
    // no XCCX pair with its chlorinated neighbour.
    Corr2Mol m;
    // c2 reaches its count of 2 with one chlorine plus the triple bond, so the text says 2
    // fragments but can name only #2.
    const int c1 = m.C(1, 2), c2 = m.C(1, 1), c3 = m.C(3), c4 = m.C(3, 1);
    m.Bond(c1, c2);
    m.Bond(c2, c3);
    m.Bond(c3, c4, 3);
    m.Bond(c1, m.X(17, "Cl", m.Frag("*Cl", "ACl", 0.06F)));
    m.Bond(c2, m.X(17, "Cl", m.Frag("*Cl", "ACl", 0.06F)));
    // The exact sum also proves the absence of an XCCX contribution, although c1 and c2 are
    // neighbours and each bears a chlorine.
    EXPECT_FLOAT_EQ(RunProxim(), K("XCX(2)"));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].substr(0, 48), "|Dpl shield|XCX   | 2 interacting fragments (#2)");
}

TEST_F(FlpCorr2Proxim, ManyFragmentsShortenTheDescription)
{
    // Separate polyhalogenated carbons (CCl4, CHCl3 ...), each with the given number of chlorines.
    struct Case {
        std::vector<int> carbons;
        const char* description;
    };
    // The description field is 40 characters wide. Six numbers with the long wording take 39; a
    // seventh would need 41, so the word "interacting" goes. Fourteen numbers would take 49 even
    // in the short wording, so the list goes too.
    const Case cases[] = {
        {{3, 3}, " 6 interacting fragments (#1,2,3,4,5,6)"},
        {{4, 3}, " 7 fragments (#1,2,3,4,5,6,7)"},
        {{4, 4, 4, 2}, " 14 fragments"},
    };
    for (const Case& c : cases) {
        SetUp();
        Corr2Mol m;
        float expected = 0.0F;
        for (int nx : c.carbons) {
            const int a = m.C(1, 4 - nx);
            for (int i = 0; i < nx; ++i)
                m.Bond(a, m.X(17, "Cl", m.Frag("*Cl", "ACl", 0.06F)));
            // Each carbon adds the constant for its own halogen count: 4, 4, 4 and 2 chlorines
            // give three times XCX(4) plus XCX(2). All of them still share one line.
            expected += K(("XCX(" + std::to_string(nx) + ")").c_str());
        }
        EXPECT_FLOAT_EQ(RunProxim(), expected);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1U);
        // Padding to the full width and ending with the bar makes the comparison fail if anything
        // follows the expected description.
        const std::string want = "|Dpl shield|XCX   |" + Fixed(c.description, 40) + "|";
        EXPECT_EQ(lines[0].substr(0, want.size()), want);
    }
}

TEST_F(FlpCorr2Proxim, VicinalHalogensAndHalogenNextToPolarCarbon)
{
    // ClCH2CH2Cl: one XCCX pair, half of the two factors.
    {
        Corr2Mol m;
        const int c1 = m.C(1, 2), c2 = m.C(1, 2);
        m.Bond(c1, c2);
        m.Bond(c1, m.X(17, "Cl", m.Frag("*Cl", "ACl", 0.06F)));
        m.Bond(c2, m.X(17, "Cl", m.Frag("*Cl", "ACl", 0.06F)));
        EXPECT_FLOAT_EQ(RunProxim(), K("XCCXVAL"));
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1U);
        // The line is compared in full, so this test also fixes the printed value: a changed
        // XCCXVAL in the data file would need a new text here.
        EXPECT_EQ(lines[0], "|Dpl shield|XCCX  | 0 F and 2 non-F fragments; 1 used.     |          |  0.280|");
    }
    // Cl-CH2-CH(OH)-CH2-OH style: the X carbon is bonded to two Y carbons and counts twice.
    {
        SetUp();
        Corr2Mol m;
        const int o1 = m.Frag("*O", "AO", -1.64F), o2 = m.Frag("*O", "AO", -1.64F);
        const int cx = m.C(1, 1), cy1 = m.C(1, 1), cy2 = m.C(1, 2);
        m.Bond(cx, cy1);
        m.Bond(cx, cy2);
        m.Bond(cx, m.X(17, "Cl", m.Frag("*Cl", "ACl", 0.06F)));
        m.Bond(cy1, m.X(8, "O", o1, 2, 1));
        m.Bond(cy2, m.X(8, "O", o2, 2, 1));
        proxim_(1);
        // Without this flag the loop would pass even if no XCCY line were written. The sum is left
        // unchecked, as the two hydroxyl carbons are also the ends of a three-carbon chain and
        // other corrections may apply.
        bool found = false;
        for (const auto& l : Lines())
            if (l.find("|XCCY  |") != std::string::npos) {
                found = true;
                EXPECT_NE(l.find(" 0 F and 2 non-F interactions"), std::string::npos) << l;
            }
        EXPECT_TRUE(found);
    }
}

TEST_F(FlpCorr2Proxim, YAndXOnOneCarbon)
{
    // A Y2 fragment and one chlorine on one carbon: type Y2-X1, fragment number with two digits.
    Corr2Mol m;
    for (int i = 0; i < 9; ++i)
        m.Frag("*Br", "ABr", 0.2F);  // fragments 1..9 unused by the atoms
    // After nine fillers these become #10 and #11. The text names the Y fragment alone, so #10
    // shows that a two-digit number fits.
    const int ald = m.Frag("*C=O", "AC=O", -0.42F), cl = m.Frag("*Cl", "ACl", 0.06F);
    const int c1 = m.C(1, 3), c2 = m.C(1, 1);
    m.Bond(c1, c2);
    // One atom is enough to stand for the fragment: its values come from the Frag entry, and only
    // the atom attached to the isolating carbon is placed.
    m.Bond(c2, m.X(6, "C", ald, 2, 1));
    m.Bond(c2, m.X(17, "Cl", cl));
    EXPECT_FLOAT_EQ(RunProxim(), K("Y2-C-X(1)"));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].substr(0, 49), "|Proximity |Y2-X1 | Effect for Y-fragment #10    ");
}

TEST_F(FlpCorr2Proxim, TwoPolarGroupsOnOneCarbon)
{
    // CH3-CH(OH)(OCH3): r = 0, one OH-type fragment.
    Corr2Mol m;
    const int oh = m.Frag("*O", "AO", -1.64F), ether = m.Frag("*O*", "AOA", -1.82F, "AA");
    const int c1 = m.C(1, 3), c2 = m.C(1, 1), c3 = m.C(1, 3);
    m.Bond(c1, c2);
    m.Bond(c2, m.X(8, "O", oh, 2, 1));
    const int oe = m.X(8, "O", ether);
    m.Bond(c2, oe);
    m.Bond(oe, c3);
    // The two fragment values are summed before weighting: -1.64 - 1.82 = -3.46, times the
    // constant. O1 counts the *O fragment; the ether *O* does not count, as the O0 constant for
    // two ethers in a later test shows.
    const float v = (-1.64F - 1.82F) * K("YCY(R0,O1)");
    EXPECT_FLOAT_EQ(RunProxim(), v);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].substr(0, 40), "|Proximity |YCY   | Fragments #1 & #2   ");
}

TEST_F(FlpCorr2Proxim, YcyFloorCeilingAndSelection)
{
    struct Case {
        float f1, f2;
        int ys;
        float expected;
        const char* comment;
    };
    // Two fragments of small value: floored to 0.6; of large value: capped at 2.3.
    const Case cases[] = {{-0.2F, -0.3F, 2, 0.6F, "Floor"}, {-4.0F, -3.0F, 2, 2.3F, "Ceiling"}};
    // The fragment sums are -0.5 and -7.0. Once a limit applies, the result is the limit itself,
    // 0.6 or 2.3, so the expectation does not come from K.
    for (const Case& c : cases) {
        SetUp();
        Corr2Mol m;
        const int a = m.Frag("*N*", "ANA", c.f1, "AA"), b = m.Frag("*N*", "ANA", c.f2, "AA");
        const int cc = m.C(1, 2);
        const int n1 = m.X(7, "N", a), n2 = m.X(7, "N", b);
        m.Bond(cc, n1);
        m.Bond(cc, n2);
        m.Bond(n1, m.C(1, 3));
        m.Bond(n2, m.C(1, 3));
        EXPECT_FLOAT_EQ(RunProxim(), c.expected);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_NE(lines[0].find(c.comment), std::string::npos) << lines[0];
    }
    // Three Y fragments on one carbon give three pairs, of which switch 5 keeps two.
    for (int sw5 : {1, 0}) {
        SetUp();
        auditc.sw(5) = sw5;
        Corr2Mol m;
        const int cc = m.C(1, 1);
        m.Bond(cc, m.C(1, 3));
        // Each pass makes a new fragment, so the carbon sees #1, #2 and #3 and the possible pairs
        // are 1-2, 1-3 and 2-3.
        for (int i = 0; i < 3; ++i)
            m.Bond(cc, m.X(8, "O", m.Frag("*O", "AO", -1.64F), 2, 1));
        proxim_(1);
        int ycy = 0;
        for (const auto& l : Lines())
            if (l.find("|YCY   |") != std::string::npos)
                ++ycy;
        EXPECT_EQ(ycy, sw5 ? 2 : 3);
    }
}

TEST_F(FlpCorr2Proxim, ChargedRingNitrogenFactor)
{
    // The charged ring nitrogen as the second attachment sets the factor whatever switch 43; as the
    // first only with switch 43 on.
    struct Case {
        bool chargedFirst;
        int sw43;
        bool charged;
    };
    const Case cases[] = {{false, 0, true}, {true, 0, false}, {true, 1, true}};
    for (const Case& c : cases) {
        SetUp();
        auditc.sw(43) = c.sw43;
        auditc.sw(17) = 0;
        auditc.sw(46) = 0;
        Corr2Mol m;
        const int plain = m.Frag("*O", "AO", -1.64F);
        const int ion = m.Frag("*[n+]", "A[n+]1ccccc1", -2.0F, "A");
        const int cc = m.C(1, 2);
        m.Bond(cc, m.C(1, 3));
        // The fragment numbers stay the same in each case, the oxygen #1 and the ion #2. Only the
        // order in which the atoms are created and bonded to cc changes, and that order decides
        // which attachment is first.
        const int first = c.chargedFirst ? m.X(7, "n+", ion) : m.X(8, "O", plain, 2, 1);
        const int second = c.chargedFirst ? m.X(8, "O", plain, 2, 1) : m.X(7, "n+", ion);
        m.Bond(cc, first);
        m.Bond(cc, second);
        // Gives the ion's name a proximity type. It has to follow SetUp, which reloads the
        // database, and come before the run.
        dbread_("PROXTYPE|*[n+]|Y1");
        // With the charged factor the sum is -3.64 * -0.23, about 0.84; in the one remaining case
        // the ordinary constant applies.
        const float w = c.charged ? -0.23F : K("YCY(R0,O1)");
        EXPECT_FLOAT_EQ(RunProxim(), (-1.64F - 2.0F) * w) << c.chargedFirst << c.sw43;
    }
}

TEST_F(FlpCorr2Proxim, RepeatedPairIsHalved)
{
    // Two carbons each bearing the same two fragments (an acetal-like bridge): the second pair of
    // the same fragments gets half the factor.
    auditc.sw(17) = 0;
    Corr2Mol m;
    const int a = m.Frag("*O*", "AOA", -1.82F, "AA"), b = m.Frag("*O*", "AOA", -1.82F, "AA");
    const int c1 = m.C(1, 2), c2 = m.C(1, 2);
    const int o1 = m.X(8, "O", a), o2 = m.X(8, "O", b);
    // These bonds close a loop of four atoms, but Ring is not called and no ring is recorded, so
    // the R0 constant is the right one.
    m.Bond(c1, o1);
    m.Bond(c1, o2);
    m.Bond(c2, o1);
    m.Bond(c2, o2);
    const float w = K("YCY(R0,O0)");
    // The first carbon gives the full -3.64 * w and the second half of it, 1.5 times the single
    // pair in all.
    const float expected = -3.64F * w + -3.64F * w * 0.5F;
    EXPECT_NEAR(RunProxim(), expected, 1e-5);
}

TEST_F(FlpCorr2Proxim, MethyleneDioxyOnAnAromaticRing)
{
    Corr2Mol m;
    const int a = m.Frag("*O*", "AOa", -0.61F, "Za"), b = m.Frag("*O*", "AOa", -0.61F, "Za");
    std::vector<int> ring;
    for (int i = 0; i < 6; ++i)
        ring.push_back(m.C(5, 1));
    m.Ring(ring, true);
    const int ch2 = m.C(1, 2);
    const int o1 = m.X(8, "O", a), o2 = m.X(8, "O", b);
    m.Bond(ch2, o1);
    m.Bond(ch2, o2);
    m.Bond(o1, ring[0]);
    m.Bond(o2, ring[1]);
    proxim_(1);
    const auto lines = Lines();
    // At least two lines are needed because the order is tested: the methylene-dioxy line with its
    // 0.400 comes first, then the ordinary line for the same two fragments. Further lines are
    // allowed.
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[0].substr(0, 45), "|Proximity |YCY   | methylene-dioxy (#1,2)   ");
    EXPECT_NE(lines[0].find("|  0.400|"), std::string::npos);
    EXPECT_NE(lines[1].find("|YCY   | Fragments #1 & #2"), std::string::npos);
}

TEST_F(FlpCorr2Proxim, NitrogenPairs)
{
    // H2N-CH2-CH2-X with X a primary amine (no pair) or a secondary amine (half factor).
    struct Case {
        const char* name;
        const char* smiles;
        float f;
        float factor;  // of the YCCY constant
    };
    const Case cases[] = {{"*N", "AN", -1.54F, 0.0F}, {"*N*", "ANA", -1.07F, 0.5F}};
    for (const Case& c : cases) {
        SetUp();
        auditc.sw(18) = 0;
        auditc.sw(6) = 0;
        Corr2Mol m;
        const int p = m.Frag("*N", "AN", -1.54F), q = m.Frag(c.name, c.smiles, c.f, "AA");
        const int c1 = m.C(1, 2), c2 = m.C(1, 2);
        m.Bond(c1, c2);
        m.Bond(c1, m.X(7, "N", p, 2, 2));
        const int n2 = m.X(7, "N", q, 2, 1);
        m.Bond(c2, n2);
        // The secondary amine needs its second carbon; the primary one ends the chain.
        if (std::string(c.name) == "*N*")
            m.Bond(n2, m.C(1, 3));
        // For the secondary amine this is half the constant times -1.54 - 1.07 = -2.61. For the
        // primary one it is zero, and the line count below makes sure that no zero-valued line is
        // written either.
        const float expected = c.factor * K("YCCY(R0)") * (-1.54F + c.f);
        EXPECT_FLOAT_EQ(RunProxim(), expected) << c.smiles;
        EXPECT_EQ(Lines().size(), c.factor == 0.0F ? 0U : 1U);
    }
}

TEST_F(FlpCorr2Proxim, VicinalAndChainPairs)
{
    // HOCH2CH2OH gives one YCCY pair; HOCH2CH2CH2OH one YCCCY pair; two carbons that each carry
    // two Y fragments are not paired.
    struct Case {
        int chain;  // carbons between the two hydroxyls' carbons, plus one
        const char* type;
        const char* constant;
    };
    const Case cases[] = {{2, "|YCCY  |", "YCCY(R0)"}, {3, "|YCCCY |", "YCCCY(R0)"}};
    for (const Case& c : cases) {
        SetUp();
        auditc.sw(18) = 0;
        Corr2Mol m;
        const int a = m.Frag("*O", "AO", -1.64F), b = m.Frag("*O", "AO", -1.64F);
        std::vector<int> cs;
        // The loop makes c.chain carbons and the hydroxyls go on the first and the last: 2 gives
        // neighbouring carbons, 3 leaves one carbon between them.
        for (int i = 0; i < c.chain; ++i)
            cs.push_back(m.C(1, 2));
        for (int i = 0; i + 1 < c.chain; ++i)
            m.Bond(cs[static_cast<size_t>(i)], cs[static_cast<size_t>(i) + 1]);
        m.Bond(cs.front(), m.X(8, "O", a, 2, 1));
        m.Bond(cs.back(), m.X(8, "O", b, 2, 1));
        EXPECT_FLOAT_EQ(RunProxim(), K(c.constant) * -3.28F);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_NE(lines[0].find(c.type), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(" 1 pair (#"), std::string::npos) << lines[0];
    }
    {
        SetUp();
        Corr2Mol m;
        const int c1 = m.C(1), c2 = m.C(1);
        m.Bond(c1, c2);
        // Listing each carbon twice hangs two separate hydroxyl fragments on it, four in all.
        // Lines of other types may appear and are not checked; only a YCCY line would be wrong.
        for (int c : {c1, c1, c2, c2})
            m.Bond(c, m.X(8, "O", m.Frag("*O", "AO", -1.64F), 2, 1));
        proxim_(1);
        for (const auto& l : Lines())
            EXPECT_EQ(l.find("|YCCY  |"), std::string::npos) << l;
    }
}

TEST_F(FlpCorr2Proxim, ChainEthersOnNeighbouringCarbons)
{
    // CH3-O-CH2-CH2-O-CH3: one YCCY pair plus the chain-ether value; without switch 36 the pair only.
    for (int sw36 : {1, 0}) {
        SetUp();
        auditc.sw(36) = sw36;
        Corr2Mol m;
        const int a = m.Frag("*O*", "AOA", -1.82F, "AA"), b = m.Frag("*O*", "AOA", -1.82F, "AA");
        const int c1 = m.C(1, 3), o1 = m.X(8, "O", a), c2 = m.C(1, 2), c3 = m.C(1, 2), o2 = m.X(8, "O", b),
                  c4 = m.C(1, 3);
        m.Bond(c1, o1);
        m.Bond(o1, c2);
        m.Bond(c2, c3);
        m.Bond(c3, o2);
        m.Bond(o2, c4);
        // Switch 6 is off in both rounds, so that switch 36 is the one difference between them.
        auditc.sw(6) = 0;
        const float pair = K("YCCY(R0)") * -3.64F;
        EXPECT_FLOAT_EQ(RunProxim(), pair + (sw36 ? K("ET-OXY-L") : 0.0F));
    }
}

TEST_F(FlpCorr2Proxim, XAndYAtTheEndsOfAThreeCarbonChain)
{
    // ClCH2CH2CH2OH.
    Corr2Mol m;
    const int cl = m.Frag("*Cl", "ACl", 0.06F), o = m.Frag("*O", "AO", -1.64F);
    const int c1 = m.C(1, 2), c2 = m.C(1, 2), c3 = m.C(1, 2);
    m.Bond(c1, c2);
    m.Bond(c2, c3);
    m.Bond(c1, m.X(17, "Cl", cl));
    m.Bond(c3, m.X(8, "O", o, 2, 1));
    // The 0.15 also stands in the text of the line, so the two expectations have to change
    // together.
    EXPECT_FLOAT_EQ(RunProxim(), 0.15F);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_NE(lines[0].find("|XCCCY | 1 unbranched XCCCY adjustment (0.15)"), std::string::npos) << lines[0];
}

TEST_F(FlpCorr2Proxim, ChainPairsAreLimitedToFour)
{
    // A carbon with five HOCH2CH2- arms is beyond a carbon's valence; instead six hydroxylated
    // carbons round a chain of propane units: HO-C-C-C(OH)-C-C(OH)-C-C(OH)-C-C(OH)-C-C-OH.
    Corr2Mol m;
    std::vector<int> cs;
    for (int i = 0; i < 11; ++i)
        cs.push_back(m.C(1, 2));
    for (size_t i = 0; i + 1 < cs.size(); ++i)
        m.Bond(cs[i], cs[i + 1]);
    // The even indices 0 to 10 get a hydroxyl. Neighbouring ones are two bonds apart, which makes
    // five chain pairs: 0-2, 2-4, 4-6, 6-8 and 8-10.
    for (size_t i = 0; i < cs.size(); i += 2)
        m.Bond(cs[i], m.X(8, "O", m.Frag("*O", "AO", -1.64F), 2, 1));
    for (int sw39 : {1, 0}) {
        auditc.sw(39) = sw39;
        // The molecule is built once and used for both rounds, so only the table is emptied.
        // Calling SetUp here instead would also set switch 39 back to 1.
        clearx_();
        proxim_(1);
        int pairs = 0;
        for (const auto& l : Lines())
            if (l.find("|YCCCY |") != std::string::npos)
                ++pairs;
        EXPECT_EQ(pairs, sw39 ? 4 : 5);
    }
}

TEST_F(FlpCorr2Proxim, AminoAcidEndKeepsChainPairOut)
{
    Corr2Mol m;
    const int aa = m.Frag("*C(N)C(O)=O", "AC(N)C(O)=O", -2.0F), o = m.Frag("*O", "AO", -1.64F);
    const int c1 = m.C(1, 2), c2 = m.C(1, 2), c3 = m.C(1, 2);
    m.Bond(c1, c2);
    m.Bond(c2, c3);
    m.Bond(c1, m.X(6, "C", aa, 2, 1));
    m.Bond(c3, m.X(8, "O", o, 2, 1));
    // Types the amino acid fragment as Y2, so that the zero below is not owed to a missing type.
    // The skeleton is the one that gives a YCCCY pair when both ends are hydroxyls.
    dbread_("PROXTYPE|*C(N)C(O)=O|Y2");
    EXPECT_FLOAT_EQ(RunProxim(), 0.0F);
}

TEST_F(FlpCorr2Proxim, AllylicAndPhenylNeighbours)
{
    // CH2=CH-CH2-OH: one allylic structure.
    {
        Corr2Mol m;
        const int o = m.Frag("*O", "AO", -1.64F);
        const int c1 = m.C(3, 2), c2 = m.C(3, 1), c3 = m.C(1, 2);
        m.Bond(c1, c2, 2);
        m.Bond(c2, c3);
        m.Bond(c3, m.X(8, "O", o, 2, 1));
        // The constant is added as it stands, without being multiplied by the fragment value; the
        // phenyl case below works the same way.
        EXPECT_FLOAT_EQ(RunProxim(), K("YCC=C"));
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_NE(lines[0].find("|YCC=C | 1 allylic structure (#1)"), std::string::npos) << lines[0];
    }
    // Ph-CH2-CH2-OH: one phenyl-fragment pair.
    {
        SetUp();
        Corr2Mol m;
        const int o = m.Frag("*O", "AO", -1.64F);
        std::vector<int> ring;
        for (int i = 0; i < 6; ++i)
            ring.push_back(m.C(5, i == 0 ? 0 : 1));
        m.Ring(ring, true);
        // The carbon on the ring gets type 2, the benzyl type, while the one bearing the oxygen is
        // an ordinary type 1.
        const int c1 = m.C(2, 2), c2 = m.C(1, 2);
        m.Bond(ring[0], c1);
        m.Bond(c1, c2);
        m.Bond(c2, m.X(8, "O", o, 2, 1));
        EXPECT_FLOAT_EQ(RunProxim(), K("PCCY"));
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_NE(lines[0].find("|PCCY  | 1 phenyl-fragment pair (#1)"), std::string::npos) << lines[0];
    }
}

TEST_F(FlpCorr2Proxim, UpperCaseClassWithSwitch19Off)
{
    auditc.sw(19) = 0;
    Corr2Mol m;
    const int c1 = m.C(1, 2), c2 = m.C(1, 2);
    m.Bond(c1, c2);
    m.Bond(c1, m.X(8, "O", m.Frag("*O", "AO", -1.64F), 2, 1));
    m.Bond(c2, m.X(8, "O", m.Frag("*O", "AO", -1.64F), 2, 1));
    proxim_(1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1U);
    // Only the two label fields are compared. The same kind of line starts with "Proximity" when
    // switch 19 is on.
    EXPECT_EQ(lines[0].substr(0, 19), "|PROXIMITY |YCCY  |");
}

}  // namespace
}  // namespace flp::test

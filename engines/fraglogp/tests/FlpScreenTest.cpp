// The structure screen and the steroid and glycoside rules on hand-built molecules: each
// correction's amount through the running total, the lines it explains, and the shapes that must
// not be taken for the structure a rule looks for.

#include "FlpScreen.h"

#include "FlpErrors.h"
#include "FlpExplain.h"
#include "FlpRefractFixture.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace flp;
using flptest::Molecule;
using flptest::SetFragment;

namespace {

// Puts the shared switches, constants, fragment texts and running total into a known state before
// each test and resets switches, constants, total and table afterwards, because these globals
// outlive a test. The order within a test is Apply, then SetFragment, then Screen.
struct FlpScreenTest : ::testing::Test {
    FlpScreenTest()
    {
        for (int k = 1; k <= kSwitches; ++k)
            auditc.sw(k) = 1;
        auditc.sw(3) = 0;
        auditc.sw(20) = 0;
        // The second value is the amount the methyl ether tests expect, the fourth the one for
        // benzyl tunneling.
        scrcon = {1, -0.15F, 0.3F, 0.25F};
        for (int f = 1; f <= kMaxFragments; ++f) {
            fsmile.set(f, "");
            gsmile.set(f, "");
        }
        // SetFragment never lowers this mark, so it has to start at zero.
        ffblk1 = 0;
        total0_();
        clearx_();
        error0_();
    }
    ~FlpScreenTest() override
    {
        for (int k = 1; k <= kSwitches; ++k)
            auditc.sw(k) = 0;
        scrcon = {};
        total0_();
        clearx_();
    }

    // The screen's amount on the molecule in the work area, its level in `level`.
    float Screen(int& level)
    {
        // total0_ returns the running total and resets it, so the first call discards what was
        // left and the last one reads just what the screen added. Clearing the table as well lets
        // Explained and CountExplained see this run alone.
        total0_();
        clearx_();
        screen_(1, level);
        return total0_();
    }
    float Screen()
    {
        int level = 0;
        return Screen(level);
    }
    static bool Explained(std::string_view text)
    {
        for (int i = 1; i <= nxblok; ++i)
            if (xplain(i).find(text) != std::string_view::npos)
                return true;
        return false;
    }
    // Counts matching lines, which lets a test tell a correction given once from one given for
    // each atom or group.
    static int CountExplained(std::string_view text)
    {
        int n = 0;
        for (int i = 1; i <= nxblok; ++i)
            n += xplain(i).find(text) != std::string_view::npos ? 1 : 0;
        return n;
    }
};

// The ring atoms get numbers 1 to 6 in the order of the symbols, and their hydrogens are fixed at
// 0.
Molecule AromaticSix(const std::array<const char*, 6>& symbols)
{
    Molecule m;
    std::vector<int> ring;
    for (const char* s : symbols)
        ring.push_back(m.Add(s, 0));
    m.Ring(ring, true);
    return m;
}

// Gonane with atom k at steroid position k; `doubles` are bonds made double first.
Molecule Gonane(const std::vector<std::pair<int, int>>& doubles = {}, const char* position3 = "C")
{
    Molecule m;
    for (int k = 1; k <= 17; ++k)
        m.Add(k == 3 ? position3 : "C");
    // These go in before the rings, because Ring keeps a bond it finds and would otherwise make it
    // single.
    for (auto [a, b] : doubles)
        m.Link(a, b, 2);
    // Neighbouring rings share the bonds 5-10, 8-9 and 13-14, which are made once. Substituents
    // added later are numbered from 18.
    m.Ring({1, 2, 3, 4, 5, 10});
    m.Ring({5, 6, 7, 8, 9, 10});
    m.Ring({8, 9, 11, 12, 13, 14});
    m.Ring({13, 14, 15, 16, 17});
    return m;
}

}  // namespace

TEST_F(FlpScreenTest, HighRunningTotalGivesLevel51)
{
    Molecule m;
    m.Add("C");
    // 7.0 already gives level 51 and 6.99 does not, so the limit itself counts as too high.
    for (const auto& [start, level] : std::vector<std::pair<float, int>>{{7.0F, 51}, {6.99F, 0}, {12.5F, 51}}) {
        m.Apply();
        total0_();
        clearx_();
        // Comes after total0_, so the screen meets exactly the start value.
        total_(start);
        int got = -1;
        screen_(1, got);
        EXPECT_EQ(got, level) << start;
        EXPECT_EQ(Explained("Very high value unrealistic in nature"), level == 51) << start;
        // The warning changes the level and the table but must leave the total as it was.
        EXPECT_FLOAT_EQ(total0_(), start);
    }
    // The loop ended with 12.5, so the lines of that warning are still in the table.
    EXPECT_TRUE(Explained("|Screen    |      |"));
    // With switch 19 off the warning comes in the other column layout. The loop's last total0_
    // emptied the total, so the 8.0 added next is all of it.
    auditc.sw(19) = 0;
    total_(8.0F);
    clearx_();
    int got = 0;
    screen_(1, got);
    EXPECT_TRUE(Explained("|SCREEN    |NOTE  |"));
}

TEST_F(FlpScreenTest, PyridoneDipoleFactors)
{
    struct Case {
        std::vector<std::string> fragments;  // on ring atoms 1, 2, ...
        float expected;
    };
    // With both kinds of nitrogen present the [nH] amount alone applies: -0.93, not -0.93 - 1.04 =
    // -1.97. The text "ac(a)=OC" starts like the ring carbonyl but goes on, so matching by prefix
    // would be wrong.
    const std::vector<Case> cases = {
        {{"ac(a)=O", "a[nH]a"}, -0.93F},           {{"ac(a)=O", "An(a)a"}, -1.04F},
        {{"ac(a)=O", "an(a)a"}, -1.25F},           {{"a[nH]a"}, 0.0F},
        {{"ac(a)=O", "An(a)a", "a[nH]a"}, -0.93F}, {{"ac(a)=OC", "a[nH]a"}, 0.0F},  // not the ring carbonyl itself
    };
    for (const Case& c : cases) {
        Molecule m = AromaticSix({"c", "n", "c", "c", "c", "c"});
        m.Apply();
        // Apply has just cleared fmap, so fragments of the previous case belong to no atom any
        // more, even where their texts remain. Atom and fragment numbers are the same here.
        for (size_t i = 0; i < c.fragments.size(); ++i)
            SetFragment(static_cast<int>(i) + 1, static_cast<int>(i) + 1, c.fragments[i]);
        EXPECT_NEAR(Screen(), c.expected, 1e-6) << c.fragments[0] << " " << c.fragments.back();
    }
    auditc.sw(4) = 0;
    EXPECT_EQ(Screen(), 0.0F);
}

TEST_F(FlpScreenTest, AliphaticMethylEtherOncePerOxygen)
{
    // Builds a straight chain with one oxygen in it. leftCarbons has to be at least 1, because the
    // first carbon is added before the loop.
    auto ether = [](int leftCarbons, int rightCarbons) {
        Molecule m;
        int prev = m.Add("C");
        for (int i = 1; i < leftCarbons; ++i) {
            const int c = m.Add("C");
            m.Link(prev, c);
            prev = c;
        }
        const int o = m.Add("O");
        m.Link(prev, o);
        prev = o;
        for (int i = 0; i < rightCarbons; ++i) {
            const int c = m.Add("C");
            m.Link(prev, c);
            prev = c;
        }
        m.Apply();
        SetFragment(o, 1, "AOA", "*O*");
        return o;
    };
    // Both sides are methyl, but the one oxygen gets one correction: -0.15, not -0.30.
    ether(1, 1);
    EXPECT_FLOAT_EQ(Screen(), -0.15F);
    EXPECT_EQ(CountExplained("Methyl ether (aliphatic)"), 1);
    ether(2, 1);
    EXPECT_FLOAT_EQ(Screen(), -0.15F);
    // Diethyl ether's methyl groups are not on the oxygen, so nothing is due.
    ether(2, 2);
    EXPECT_EQ(Screen(), 0.0F);
    // Anisole's methyl sits on an oxygen with an aromatic neighbour.
    Molecule anisole = AromaticSix({"c", "c", "c", "c", "c", "c"});
    const int o = anisole.Add("O");
    anisole.Link(1, o);
    anisole.Link(o, anisole.Add("C"));
    anisole.Apply();
    SetFragment(o, 1, "aOA", "*O*");
    EXPECT_EQ(Screen(), 0.0F);
}

TEST_F(FlpScreenTest, BenzylTunnelingOncePerRing)
{
    // 2,4-bis(hydroxymethyl)pyridine: two benzylic alcohols on one ring with one ring nitrogen.
    Molecule m = AromaticSix({"n", "c", "c", "c", "c", "c"});
    std::vector<int> oxygens;
    for (int ringAtom : {2, 4}) {
        const int c = m.Add("C");
        const int o = m.Add("O");
        m.Link(ringAtom, c);
        m.Link(c, o);
        oxygens.push_back(o);
    }
    m.Apply();
    SetFragment(oxygens[0], 1, "ZO", "*O");
    SetFragment(oxygens[1], 2, "ZO", "*O");
    // One amount of 0.25 for the ring, not 0.50 for its two alcohols.
    EXPECT_FLOAT_EQ(Screen(), 0.25F);
    EXPECT_EQ(CountExplained("benzyl tunneling"), 1);

    // On benzene without a nitro group nothing tunnels; a nitro group makes it.
    Molecule b = AromaticSix({"c", "c", "c", "c", "c", "c"});
    const int c = b.Add("C");
    const int o = b.Add("O");
    b.Link(1, c);
    b.Link(c, o);
    b.Apply();
    SetFragment(o, 1, "ZO", "*O");
    EXPECT_EQ(Screen(), 0.0F);
    // The molecule grows after it was applied, so Apply has to run again. That clears fmap, which
    // is why the alcohol's fragment is set a second time.
    const int n = b.Add("N", 0);
    b.Link(4, n);
    b.Link(n, b.Add("O", 0), 2);
    b.Link(n, b.Add("O", 0), 2);
    b.Apply();
    SetFragment(o, 1, "ZO", "*O");
    SetFragment(n, 2, "aN(=O)=O", "*N(=O)=O");
    EXPECT_FLOAT_EQ(Screen(), 0.25F);
    // An ether oxygen that leads on to a second attachment is no single attachment.
    SetFragment(o, 1, "ZOA", "*O*");
    // The nitro group and its fragment are still in place, so the changed oxygen text alone
    // removes the amount.
    EXPECT_EQ(Screen(), 0.0F);
}

TEST_F(FlpScreenTest, PhenothiazineAndItsOxides)
{
    // The central ring: S, two fused aromatic carbons, N, two fused aromatic carbons.
    struct Case {
        const char* sulfur;
        float expected;
    };
    // One oxygen or two on the sulfur give the same -1.2, and a sulfur with a single attachment
    // gives nothing.
    for (const Case& c : std::vector<Case>{{"aSa", -0.5F}, {"aS(a)=O", -1.2F}, {"aS(a)(=O)=O", -1.2F}, {"aS", 0.0F}}) {
        Molecule m;
        const int s = m.Add("S", 0);
        const int c1 = m.Add("c"), c2 = m.Add("c");
        const int n = m.Add("N", 1);
        const int c3 = m.Add("c"), c4 = m.Add("c");
        // This ring has single bonds and no aromatic flag; the lower-case symbols alone mark its
        // carbons as aromatic. The outer rings are not built, so the amounts must follow from this
        // ring and the two fragments.
        m.Ring({s, c1, c2, n, c3, c4});
        m.Apply();
        SetFragment(s, 1, c.sulfur);
        SetFragment(n, 2, "aNa");
        EXPECT_NEAR(Screen(), c.expected, 1e-6) << c.sulfur;
    }
    // Ring sulfur and ring nitrogen in different rings.
    Molecule apart;
    const int s = apart.Add("S", 0);
    apart.Ring({s, apart.Add("C"), apart.Add("C"), apart.Add("C"), apart.Add("C")});
    const int n = apart.Add("N", 1);
    apart.Ring({n, apart.Add("C"), apart.Add("C"), apart.Add("C"), apart.Add("C")});
    apart.Apply();
    SetFragment(s, 1, "aSa");
    SetFragment(n, 2, "AN(a)a");
    EXPECT_EQ(Screen(), 0.0F);
}

TEST_F(FlpScreenTest, PlanarAmideInFusedRings)
{
    // A lactam nitrogen shared by two alicyclic rings, with an aromatic ring in the molecule.
    Molecule m = AromaticSix({"c", "c", "c", "c", "c", "c"});
    const int n = m.Add("N", 0);
    const int co = m.Add("C");
    // Both rings start at n and share no other atom. Each comes out five-membered, and n is the
    // one atom that lies in two rings.
    std::vector<int> r1 = {n, co}, r2 = {n};
    for (int i = 0; i < 3; ++i)
        r1.push_back(m.Add("C"));
    for (int i = 0; i < 4; ++i)
        r2.push_back(m.Add("C"));
    m.Ring(r1);
    m.Ring(r2);
    m.Link(co, m.Add("O"), 2);
    m.Apply();
    SetFragment(n, 1, "AN(a)C(A)=O");
    // The benzene ring is not bonded to the lactam, so its presence in the work area has to be
    // enough for the 0.27.
    EXPECT_FLOAT_EQ(Screen(), 0.27F);
    EXPECT_TRUE(Explained("Planar amide"));
}

TEST_F(FlpScreenTest, SteroidNucleusPositions)
{
    Gonane().Apply();
    int ok = 0;
    std::array<int, kSteroidPositions> p{};
    sterid_(ok, p.data());
    ASSERT_EQ(ok, 1);
    for (int k = 1; k <= 17; ++k)
        EXPECT_EQ(p[static_cast<size_t>(k - 1)], k) << k;

    // An oxygen in ring A: positions 1 to 4 lie in no all-carbon six-membered ring.
    Gonane({}, "O").Apply();
    // The first slot still holds 1 from the call above, so the zero checked below has to be
    // written by this one.
    sterid_(ok, p.data());
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(p[0], 0);
    // Three rings are too few.
    Molecule m;
    m.Ring({m.Add("C"), m.Add("C"), m.Add("C"), m.Add("C"), m.Add("C"), m.Add("C")});
    m.Apply();
    sterid_(ok, p.data());
    EXPECT_EQ(ok, 0);
}

TEST_F(FlpScreenTest, SteroidSubstituents)
{
    struct Case {
        const char* name;
        Molecule m;
        float expected;
        const char* line;
    };
    // Takes the molecule by value and returns it, so calls can be nested, as in the case with
    // methyls on 6 and 7.
    auto with = [](Molecule m, int at, const char* symbol, int order = 1, int h = -1) {
        m.Link(at, m.Add(symbol, h), order);
        return m;
    };
    Molecule ethynyl = with(Gonane(), 17, "O");
    {
        const int c1 = ethynyl.Add("C"), c2 = ethynyl.Add("C");
        ethynyl.Link(17, c1);
        ethynyl.Link(c1, c2, 3);
    }
    // The double bonds 1-2 and 4-5 lower the 11-hydroxy amount from 1.16 to 0.52. The two methyls
    // on 6 and 7 share one line and one -0.2, not -0.4.
    const std::vector<Case> cases = {
        {"11-hydroxy", with(Gonane(), 11, "O"), 1.16F, "11-hydroxy non-dienyl steroid"},
        {"11-hydroxy 1,4-diene", with(Gonane({{1, 2}, {4, 5}}), 11, "O"), 0.52F, "11-hydroxy dienyl steroid"},
        {"11-keto", with(Gonane(), 11, "O", 2), 1.16F, "11-keto steroid"},
        {"16-hydroxy", with(Gonane(), 16, "O"), 0.65F, "16-hydroxy non-lactonidyl steroid"},
        {"6-fluoro", with(Gonane(), 6, "F", 1, 0), 0.5F, "6-fluoro steroid"},
        {"6- and 7-methyl", with(with(Gonane(), 6, "C"), 7, "C"), -0.2F, "6- and/or 7-alkyl steroid"},
        {"17-hydroxy 17-ethynyl", ethynyl, -0.51F, "17-hydroxy, 17-ethynyl steroid"},
    };
    for (const Case& c : cases) {
        // No fragments are set for these cases, so the corrections have to come from atoms, bonds
        // and rings alone.
        c.m.Apply();
        EXPECT_NEAR(Screen(), c.expected, 1e-6) << c.name;
        EXPECT_EQ(CountExplained(c.line), 1) << c.name;
    }
    // With switch 1 off, the 11-hydroxy steroid that gave 1.16 above gives nothing.
    auditc.sw(1) = 0;
    with(Gonane(), 11, "O").Apply();
    EXPECT_EQ(Screen(), 0.0F);
}

TEST_F(FlpScreenTest, HydroxyCardenolide)
{
    // A butenolide on position 17: C20=C22-C23(=O)-O-C21-C20.
    Molecule m = Gonane();
    m.Link(16, m.Add("O"));
    // The names are positions in the steroid numbering, while the values are atom numbers 19 to
    // 23: the nucleus takes 1 to 17 and the hydroxyl oxygen 18.
    const int c20 = m.Add("C"), c22 = m.Add("C"), c23 = m.Add("C"), o = m.Add("O"), c21 = m.Add("C");
    m.Link(17, c20);
    m.Link(c20, c22, 2);
    m.Ring({c20, c22, c23, o, c21});
    m.Link(c23, m.Add("O"), 2);
    m.Apply();
    // The same 16-hydroxy group is worth 0.65 without the lactone ring on position 17.
    EXPECT_FLOAT_EQ(Screen(), 1.2F);
    EXPECT_TRUE(Explained("16-hydroxy 17-lactonidyl steroid"));
}

TEST_F(FlpScreenTest, GlycosideRings)
{
    // A pyranose on position 3 of the nucleus: three free hydroxyls and one acetate.
    auto glycoside = [](bool methylEther, bool fused) {
        Molecule m = Gonane();
        const int link = m.Add("O");
        m.Link(3, link);
        // ring[0] takes the link to the nucleus and the last member is the ring oxygen, which
        // leaves ring[1] to ring[4] for the substituents.
        std::vector<int> ring = {m.Add("C"), m.Add("C"), m.Add("C"), m.Add("C"), m.Add("C"), m.Add("O")};
        m.Link(link, ring[0]);
        m.Ring(ring);
        for (int i : {1, 2})
            m.Link(ring[static_cast<size_t>(i)], m.Add("O"));
        const int o = m.Add("O");
        m.Link(ring[3], o);
        const int y = m.Add("C");
        m.Link(o, y);
        // The carbon on this oxygen stays a methyl for the ether; for the acetate it gains a
        // double-bonded oxygen and a further carbon.
        if (!methylEther) {
            m.Link(y, m.Add("O"), 2);
            m.Link(y, m.Add("C"));
        }
        m.Link(ring[4], m.Add("O"));
        // The extra four-membered ring shares the bond ring[1]-ring[2]. A sugar ring fused like
        // this must get no glycoside correction at all, not even for its substituents.
        if (fused)
            m.Ring({ring[1], ring[2], m.Add("C"), m.Add("C")});
        m.Apply();
    };
    glycoside(false, false);
    // Three hydroxyls and the acetate's oxygen make the four counted below; the link oxygen on
    // ring[0] is not among them. 1.11 less 0.29 for the acetate gives 0.82.
    EXPECT_NEAR(Screen(), 1.11F - 0.29F, 1e-6);
    EXPECT_TRUE(Explained(" 4 -OH/-OR on glycoside ring (3+)"));
    EXPECT_TRUE(Explained(" 1 -OC(=O)R glycoside substituent "));
    // The sum here is 1.11 - 0.06 - 0.15 = 0.90.
    glycoside(true, false);
    // The methyl glycoside is an aliphatic methyl ether to the screen as well.
    EXPECT_NEAR(Screen(), 1.11F - 0.06F - 0.15F, 1e-6);
    EXPECT_TRUE(Explained(" 1 -OC- glycoside substituent "));
    glycoside(false, true);
    EXPECT_EQ(Screen(), 0.0F);
    // With switch 9 off, the molecule that gave 0.82 above gives nothing.
    auditc.sw(9) = 0;
    glycoside(false, false);
    EXPECT_EQ(Screen(), 0.0F);
}

// Molar refractivity of hand-built molecules: the atom, bond, ring and conjugation sums with
// their levels, the explanation table's lines, and the refusals of disconnected and wild input.

#include "FlpRefract.h"

#include "FlpRefractFixture.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flp;
using flptest::Molecule;

namespace {

struct Result {
    float value = 0.0F;
    // Starts at a value that no test expects, so a call that left the level unset would fail its
    // check.
    int level = -1;
    std::vector<std::string> lines;  // the explanation's "C" lines, trailing blanks dropped
};

// Loads the molecule, runs the calculation and copies out the "C" lines. Frame, SMILES and result
// lines carry other tags, so tests read those from xplain directly.
Result Compute(const Molecule& m, int mode = 2)
{
    m.Apply();
    Result r;
    cmr_(mode, r.value, r.level);
    for (int i = 1; i <= nxblok; ++i)
        if (xtag(i) == "C")
            r.lines.emplace_back(Trimmed(xplain(i)));
    return r;
}

// Compares whole lines, so spacing and column positions are checked along with the numbers.
bool HasLine(const Result& r, const std::string& line)
{
    for (const std::string& l : r.lines)
        if (l == line)
            return true;
    return false;
}

// Each order adds one carbon bonded to the one before, so n orders give n + 1 carbons: {2, 1, 2}
// is C=C-C=C. Hydrogens are left for Apply to derive.
Molecule Chain(const std::vector<int>& orders)
{
    Molecule m;
    int prev = m.Add("C");
    for (int o : orders) {
        const int next = m.Add("C");
        m.Link(prev, next, o);
        prev = next;
    }
    return m;
}

// Each carbon has two ring neighbours and so gets one hydrogen from Apply. The atoms are numbered
// 1 to 6, which lets a test attach to atom 1 or alter atoms[0] afterwards.
Molecule Benzene()
{
    Molecule m;
    std::vector<int> ring;
    for (int i = 0; i < 6; ++i)
        ring.push_back(m.Add("c"));
    m.Ring(ring, true);
    return m;
}

}  // namespace

TEST(FlpRefract, MethaneTableAndResultLine)
{
    Molecule m;
    m.Add("C");
    m.insmi = "C";
    const Result r = Compute(m);
    // One carbon and four derived hydrogens: 0.2864 + 0.3548 = 0.6412.
    EXPECT_FLOAT_EQ(r.value, 0.2864F + 4 * 0.0887F);
    EXPECT_NEAR(r.value, 0.6412F, 1e-6);
    EXPECT_EQ(r.level, 0);
    ASSERT_EQ(r.lines.size(), 2U);
    EXPECT_EQ(r.lines[0], "|  Hydrogens                        4 * 0.0887 =    0.3548 |");
    EXPECT_EQ(r.lines[1], "|  Atom value for C                 1 * 0.2864 =    0.2864 |");
    // Frame, input, frames, contributions, frame, result, frame.
    std::vector<std::string> tags;
    for (int i = 1; i <= nxblok; ++i)
        tags.emplace_back(xtag(i));
    EXPECT_EQ(tags, (std::vector<std::string>{" ", "1", "S", "3", " ", "1", "C", "C", "2", "R", "3"}));
    // Table entries count from 1, so entry 3 is the one tagged S and entry 10 the one tagged R in
    // the list above.
    EXPECT_EQ(Trimmed(xplain(3)), "|  SMILES: C                                               |");
    EXPECT_EQ(Trimmed(xplain(10)), "|  High confidence CMR estimate                     0.6412 |");
    EXPECT_EQ(Trimmed(xplain(11)), "+" + std::string(58, '-') + "+");
    for (int i = 1; i <= nxblok; ++i)
        EXPECT_EQ(Trimmed(xplain(i)).size() <= 60, true);

    // Mode 0 computes the same value and writes nothing.
    nxblok = 0;
    // The line count was set to zero by hand, so finding it still zero shows that mode 0 added no
    // line.
    const Result silent = Compute(m, 0);
    EXPECT_EQ(silent.value, r.value);
    EXPECT_EQ(nxblok, 0);
}

TEST(FlpRefract, SumsOfSmallMolecules)
{
    struct Case {
        const char* name;
        Molecule m;
        float expected;
        int level;
    };
    Molecule pyridine = Benzene();
    // h stays -1, and an aromatic atom other than carbon derives no hydrogen, which leaves five in
    // the molecule.
    pyridine.atoms[0].symbol = "n";
    Molecule iodobenzene = Benzene();
    // The third neighbour takes away the hydrogen of atom 1, hence 5 * H in the expected sum.
    iodobenzene.Link(1, iodobenzene.Add("I", 0), 1);
    Molecule cyclopropane;
    // A braced list is evaluated left to right, so the three Add calls number the ring 1, 2, 3 in
    // order.
    cyclopropane.Ring({cyclopropane.Add("C"), cyclopropane.Add("C"), cyclopropane.Add("C")});
    Molecule cyclooctane;
    std::vector<int> eight;
    for (int i = 0; i < 8; ++i)
        eight.push_back(cyclooctane.Add("C"));
    cyclooctane.Ring(eight);
    Molecule nitro;  // CN(=O)=O
    {
        const int c = nitro.Add("C"), n = nitro.Add("N", 0), o1 = nitro.Add("O", 0), o2 = nitro.Add("O", 0);
        nitro.Link(c, n);
        nitro.Link(n, o1, 2);
        nitro.Link(n, o2, 2);
    }
    Molecule chargedNitro;  // C[N+](=O)[O-]
    {
        // The single-bonded oxygen would derive 2 - 1 = 1 hydrogen, so its h has to be given as 0.
        // Apply leaves charges at zero, so the two nitro forms differ in one bond order, and both
        // must give the same sum with 0.114 counted once.
        const int c = chargedNitro.Add("C"), n = chargedNitro.Add("N", 0), o1 = chargedNitro.Add("O", 0),
                  o2 = chargedNitro.Add("O", 0);
        chargedNitro.Link(c, n);
        chargedNitro.Link(n, o1, 2);
        chargedNitro.Link(n, o2, 1);
    }
    Molecule allene = Chain({2, 2});
    Molecule sodium;
    sodium.Add("Na", 0);
    Molecule carbodiimide;  // CN=C=NC
    {
        // Each nitrogen uses its three valences, 1 + 2, and the middle carbon its four, so the six
        // hydrogens all sit on the end carbons.
        const int c1 = carbodiimide.Add("C"), n1 = carbodiimide.Add("N"), c = carbodiimide.Add("C"),
                  n2 = carbodiimide.Add("N"), c2 = carbodiimide.Add("C");
        carbodiimide.Link(c1, n1);
        carbodiimide.Link(n1, c, 2);
        carbodiimide.Link(c, n2, 2);
        carbodiimide.Link(n2, c2);
    }

    // unit is the amount for one unsaturated bond. Conjugated double bonds and an interior triple
    // bond count 1.5 times: butadiene adds 2 * 1.5 * 0.152 = 0.456 and 2-butyne 0.228.
    const float C = 0.2864F, H = 0.0887F, unit = 0.152F;
    // Ring amounts count per ring and not per atom: 0.04 once for cyclopropane, -0.105 once for
    // cyclooctane. Sodium has no atom value, so it adds nothing and shows up in the level instead.
    const std::vector<Case> cases = {
        {"benzene", Benzene(), 6 * C + 6 * H + 6 * 0.073F, 0},
        {"pyridine: aromatic n", pyridine, 5 * C + 0.164F + 5 * H + 6 * 0.073F, 0},
        {"iodobenzene: aliphatic iodine", iodobenzene, 6 * C + 1.3951F + 5 * H + 6 * 0.073F, 0},
        {"ethene", Chain({2}), 2 * C + 4 * H + unit, 0},
        {"butadiene", Chain({2, 1, 2}), 4 * C + 6 * H + 2 * 1.5F * unit, 0},
        {"cyclopropane", cyclopropane, 3 * C + 6 * H + 0.04F, 0},
        {"cyclooctane", cyclooctane, 8 * C + 16 * H - 0.105F, 0},
        {"nitromethane, two N=O", nitro, C + 3 * H + 0.28F + 2 * 0.1531F + 0.114F, 0},
        {"nitromethane, charged", chargedNitro, C + 3 * H + 0.28F + 2 * 0.1531F + 0.114F, 0},
        {"allene", allene, 3 * C + 4 * H + 0.048F + 2 * unit, 0},
        {"sodium: no atom value", sodium, 0.0F, 61},
        {"propyne: terminal C#C", Chain({1, 3}), 3 * C + 4 * H + unit, 0},
        {"2-butyne: interior C#C", Chain({1, 3, 1}), 4 * C + 6 * H + 1.5F * unit, 0},
        {"carbodiimide", carbodiimide, 3 * C + 2 * 0.28F + 6 * H + 0.152F, 0},
    };
    for (const Case& c : cases) {
        const Result r = Compute(c.m);
        // Single-precision sums need a tolerance; 2e-5 is still far below the smallest term in the
        // table, 0.04.
        EXPECT_NEAR(r.value, c.expected, 2e-5) << c.name;
        EXPECT_EQ(r.level, c.level) << c.name;
    }
}

TEST(FlpRefract, ExplainedContributions)
{
    const Result benzene = Compute(Benzene());
    EXPECT_TRUE(HasLine(benzene, "|  Bond value for aromatic bonds    6 * 0.0730 =    0.4380 |"));
    EXPECT_TRUE(HasLine(benzene, "|  Atom value for c                 6 * 0.2864 =    1.7184 |"));

    Molecule nitro;
    const int c = nitro.Add("C"), n = nitro.Add("N", 0), o1 = nitro.Add("O", 0), o2 = nitro.Add("O", 0);
    nitro.Link(c, n);
    nitro.Link(n, o1, 2);
    nitro.Link(n, o2, 2);
    const Result r = Compute(nitro);
    // Two N=O bonds were built, but the count has to be 1, since the nitro group takes this bond
    // value once.
    EXPECT_TRUE(HasLine(r, "|  Bond value for N=O               1 * 0.1140 =    0.1140 |"));

    const Result butadiene = Compute(Chain({2, 1, 2}));
    // This is the amount for one of the two double bonds: 1.5 * 0.152 = 0.2280.
    EXPECT_TRUE(HasLine(butadiene, "|  Chain C=C(-) conjugation                         0.2280 |"));

    Molecule cyclopropane;
    cyclopropane.Ring({cyclopropane.Add("C"), cyclopropane.Add("C"), cyclopropane.Add("C")});
    EXPECT_TRUE(HasLine(Compute(cyclopropane), "|  3  member carbocyclic ring(s)    1 * 0.0400 =    0.0400 |"));
}

TEST(FlpRefract, MissingValuesRaiseTheLevelAndLeaveTheRest)
{
    // Boron trichloride: no B-Cl key.
    Molecule bcl;
    const int b = bcl.Add("B", 0);
    for (int i = 0; i < 3; ++i)
        bcl.Link(b, bcl.Add("Cl", 0));
    // A missing bond value adds nothing while the atoms still count: 0.3442 + 3 * 0.5801 = 2.0845.
    const Result r = Compute(bcl);
    EXPECT_EQ(r.level, 42);
    EXPECT_NEAR(r.value, 0.3442F + 3 * 0.5801F, 2e-5);
    EXPECT_TRUE(HasLine(r, "|  Bond value for B-Cl                             missing |"));

    // Cyclohex-2-ene-1,4-dione: the ring C=C has a carbonyl on both ends.
    Molecule dione;
    std::vector<int> ring;
    for (int i = 0; i < 6; ++i)
        ring.push_back(dione.Add("C"));
    // Linked before Ring, which then keeps order 2 here and makes the other five ring bonds
    // single.
    dione.Link(ring[1], ring[2], 2);
    dione.Ring(ring);
    dione.Link(ring[0], dione.Add("O"), 2);
    dione.Link(ring[3], dione.Add("O"), 2);
    const Result d = Compute(dione);
    EXPECT_EQ(d.level, 40);
    EXPECT_TRUE(HasLine(d, "|  Cyclic (+)C=C(+) conjugation                    missing |"));
    // The conjugation without a value adds nothing. What remains is six carbons, two oxygens, six
    // hydrogens (one on each C=C carbon, two on each CH2) and 0.06 for each C=O, in all 2.6768.
    EXPECT_NEAR(d.value, 6 * 0.2864F + 2 * 0.1531F + 6 * 0.0887F + 2 * 0.06F, 2e-5);

    // An unknown atom wins over a missing bond.
    Molecule na;
    const int s = na.Add("Na", 0);
    na.Link(s, na.Add("Cl", 0));
    const Result n = Compute(na);
    // The missing bond alone gave 42 for boron trichloride; here the missing atom's 61 has to be
    // reported instead.
    EXPECT_EQ(n.level, 61);
    EXPECT_TRUE(HasLine(n, "|  Atom value for Na                               missing |"));
    // The result line stands just before the closing frame, which is the last entry of the table.
    EXPECT_NE(Trimmed(xplain(nxblok - 1)).find("INVALID CMR due to missing ATOM value"), std::string_view::npos);
}

TEST(FlpRefract, DecalinHasNoFusionCarbon)
{
    // Decalin: the bridgeheads have one neighbour each in both rings.
    Molecule decalin;
    std::vector<int> a;
    for (int i = 0; i < 10; ++i)
        a.push_back(decalin.Add("C"));
    // The second ring finds the bond a[0]-a[5] already made. Each bridgehead therefore has three
    // neighbours and one hydrogen, and the total is 8 * 2 + 2 * 1 = 18.
    decalin.Ring({a[0], a[1], a[2], a[3], a[4], a[5]});
    decalin.Ring({a[0], a[5], a[6], a[7], a[8], a[9]});
    const Result r = Compute(decalin);
    EXPECT_NEAR(r.value, 10 * 0.2864F + 18 * 0.0887F, 2e-5);

    // Perhydrophenalene's central carbon and its three fused neighbours: two fusion carbons
    // would be needed for one fusion; a lone one counts nothing (N rounds down).
    for (const std::string& l : r.lines)
        EXPECT_EQ(l.find("Alicyclic"), std::string::npos);
}

TEST(FlpRefract, CarbonNitrogenAndNitrogenNitrogenConjugation)
{
    struct Case {
        const char* name;
        Molecule m;
        std::string text;
        float factor;
    };
    Molecule oxime;  // CC=NO
    {
        const int c1 = oxime.Add("C"), c2 = oxime.Add("C"), n = oxime.Add("N"), o = oxime.Add("O");
        oxime.Link(c1, c2);
        oxime.Link(c2, n, 2);
        oxime.Link(n, o);
    }
    Molecule imine;  // C=CC=NC: carbon end conjugated, nitrogen end not
    {
        const int c1 = imine.Add("C"), c2 = imine.Add("C"), c3 = imine.Add("C"), n = imine.Add("N"),
                  c4 = imine.Add("C");
        imine.Link(c1, c2, 2);
        imine.Link(c2, c3);
        imine.Link(c3, n, 2);
        imine.Link(n, c4);
    }
    Molecule azo;  // CN=NC
    {
        const int c1 = azo.Add("C"), n1 = azo.Add("N"), n2 = azo.Add("N"), c2 = azo.Add("C");
        azo.Link(c1, n1);
        azo.Link(n1, n2, 2);
        azo.Link(n2, c2);
    }
    // The imine's carbon end is conjugated, yet the factor stays 1.0 and not the 1.5 that
    // butadiene's C=C bonds get.
    const std::vector<Case> cases = {
        {"oxime", oxime, "|  (*)C=N(*) UNSATURATION", 1.0F},
        {"conjugated imine", imine, "|  (-)C=N-C(*) CONJUGATION", 1.0F},
        {"azo", azo, "|  N=N unsaturation", 1.0F},
    };
    // The text is matched as a prefix. A table line is 60 wide, so substr(48) leaves the
    // ten-column amount and the closing bar, here 0.1520. The found flag is needed because without
    // a matching line the loop would check nothing.
    for (const Case& c : cases) {
        const Result r = Compute(c.m);
        bool found = false;
        for (const std::string& l : r.lines)
            if (l.rfind(c.text, 0) == 0) {
                found = true;
                EXPECT_EQ(l.substr(48), FixedField(c.factor * 0.152F, 10, 4) + " |") << c.name;
            }
        EXPECT_TRUE(found) << c.name;
    }
}

TEST(FlpRefract, DisconnectedWildAndLongInput)
{
    auditc.sw(31) = 0;
    Molecule salt = Chain({1});
    salt.Apply();
    // Has to follow Apply, which sets nparts to 1.
    nparts = 2;
    // Set to zero so that the check below can show that the refusal wrote no line, although mode 2
    // asks for the table.
    nxblok = 0;
    float v = 0.0F;
    int level = 0;
    cmr_(2, v, level);
    EXPECT_EQ(v, -99.99F);
    EXPECT_EQ(level, 71);
    EXPECT_EQ(nxblok, 0);

    Molecule wild = Chain({1});
    // ElementOf gives "*" the number 0. The refused value is -99.99 as for two parts, so the
    // level, 81 against 71, is what tells the two refusals apart.
    wild.atoms[1].symbol = "*";
    wild.insmi = "C*";
    const Result w = Compute(wild);
    EXPECT_EQ(w.value, -99.99F);
    EXPECT_EQ(w.level, 81);
    EXPECT_TRUE(w.lines.empty());

    // A long input line is shown 47 characters at a time.
    Molecule longOne = Chain(std::vector<int>(99, 1));
    // The 100 characters before the blank are shown as 47 + 47 + 6; the title after it must not
    // appear.
    longOne.insmi = std::string(100, 'C') + " title";
    longOne.Apply();
    cmr_(2, v, level);
    // Result keeps just the "C" lines, so the calculation is called directly here and the "S"
    // lines are read untrimmed, which checks their full width.
    std::vector<std::string> s;
    for (int i = 1; i <= nxblok; ++i)
        if (xtag(i) == "S")
            s.emplace_back(xplain(i).substr(0, 60));
    ASSERT_EQ(s.size(), 3U);
    EXPECT_EQ(s[0], "|  SMILES: " + std::string(47, 'C') + " |");
    EXPECT_EQ(s[1], "|" + std::string(10, ' ') + std::string(47, 'C') + " |");
    EXPECT_EQ(s[2], "|" + std::string(10, ' ') + std::string(6, 'C') + std::string(41, ' ') + " |");
    // The variable still held 71 from the refused salt, so the zero was written by this call.
    EXPECT_EQ(level, 0);
    // 100 carbons, 202 hydrogens: the count no longer fits its two columns.
    bool starred = false;
    // 2 * 3 + 98 * 2 = 202 has three digits, and the two-column field has to show stars and not a
    // cut number.
    for (int i = 1; i <= nxblok; ++i)
        starred = starred || xplain(i).substr(0, 37) == "|  Hydrogens                       **";
    EXPECT_TRUE(starred);
}

TEST(FlpRefract, SymbolsAndTextHelpers)
{
    std::string sym(2, ' ');
    // The caller's string sets the field width: one-letter symbols are padded to two columns, and
    // a number past 100 gives two blanks.
    ucsymb_(sym, 17);
    EXPECT_EQ(sym, "Cl");
    lcsymb_(sym, 6);
    EXPECT_EQ(sym, "c ");
    ucsymb_(sym, 100);
    EXPECT_EQ(sym, "Fm");
    ucsymb_(sym, 101);
    EXPECT_EQ(sym, "  ");
    std::string t(4, 'x');
    // Blanks are dropped until the four-character target is full, so the "e" is lost.
    noblnk_(" a b c d e", t);
    EXPECT_EQ(t, "abcd");
    std::string m(40, 'x');
    cmrerr_(m, 7);
    EXPECT_EQ(Trimmed(m), "UNKNOWN CMR error condition");
    EXPECT_EQ(m.size(), 40U);
    cmrtxt_("CLEAR", "");
    // More lines than the table may hold must not push the count past kMaxExplainLines.
    for (int i = 0; i < 125; ++i)
        cmrtxt_("C", "line");
    EXPECT_EQ(nxblok, kMaxExplainLines);
    cmrtxt_("CLEAR", "");
    EXPECT_EQ(nxblok, 0);
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qkFormulaProperties.h"
#include "qkPeriodicTable.h"
#include "qkStringUtils.h"

using qk::qkFormulaProperties;
using qk::qkPeriodicTable;

namespace {

struct Atom {
    int z;
    double count;
    int isotope = 0;
};

class Formula : public ::testing::Test {
protected:
    void SetUp() override
    {
        int number = 0;
        std::string error;
        ASSERT_TRUE(table.LoadElementsTable(qk::kDefaultElementTableText, number, error)) << error;
        previous = qkPeriodicTable::SetPTable(table);
    }
    void TearDown() override { qkPeriodicTable::SetPTable(*previous); }

    static void Add(qkFormulaProperties& f, const std::vector<Atom>& atoms, double charge = 0)
    {
        for (const Atom& a : atoms)
            ASSERT_TRUE(f.IncrementAtom(a.count, a.z, 0, 0, a.isotope, 0, false));
        if (charge != 0)
            f.IncrementCharge(charge);
    }
    static std::string Fixed(const qkRealNum& r, int places)
    {
        return qk::NumToStr(r.GetValue(), ("%." + std::to_string(places) + "f").c_str());
    }

    qkPeriodicTable table;
    qkPeriodicTable* previous = nullptr;
};

const std::vector<Atom> kGlucose = {{6, 6}, {1, 12}, {8, 6}};
const std::vector<Atom> kCaffeine = {{6, 8}, {1, 10}, {7, 4}, {8, 2}};

}  // namespace

TEST_F(Formula, WritesHillFormulas)
{
    const struct {
        std::vector<Atom> atoms;
        double charge;
        double radicals;
        bool signFirst, bracketed, asterisk;
        int minimumDigits;
        const char* text;
    } cases[] = {
        {kGlucose, 0, 0, false, false, false, 0, "C6H12O6"},
        {{{6, 2}, {1, 5}, {1, 1, 2}}, 0, 0, false, false, false, 0, "C2H5D"},
        {{{6, 1}, {6, 1, 13}, {1, 4}}, 0, 0, false, true, false, 0, "C(13C)H4"},
        {{{6, 1}, {6, 1, 13}, {1, 4}}, 0, 0, false, false, false, 0, "C13CH4"},
        {{{6, 1, 13}, {1, 4}}, 0, 0, false, true, false, 0, "13CH4"},  // nothing before it
        {{{7, 1}, {1, 4}}, 1, 0, false, false, false, 0, "H4N+"},
        {{{6, 2}, {1, 4}}, -2, 0, true, true, false, 0, "C2H4(-2)"},
        {{{6, 2}, {1, 4}}, -2, 0, true, false, false, 0, "C2H4-2"},
        {{{6, 2}, {1, 4}}, -1, 0, true, true, false, 0, "C2H4-"},
        {{{1, 2}, {8, 1}}, 0, 0, false, false, false, 0, "H2O"},
        {{{8, 1}, {1, 4}, {6, 1}}, 0, 0, false, false, false, 0, "CH4O"},
        {{{6, 6}, {1, 1}}, 0, 0, false, false, false, 2, "C06H01"},
        {{{8, 1.5}}, 0, 0, false, false, false, 0, "O1.5"},
        {{{8, 1}}, 2, 0, false, false, false, 0, "O2+"},
        {{{8, 1}}, 2, 0, true, false, false, 0, "O+2"},
        {{{8, 1}}, -1, 0, false, false, false, 0, "O-"},
        {{{6, 2}, {1, 4}}, 0, 2, false, false, false, 0, "C2H42\xA5"},
        {{{6, 2}, {1, 4}}, 0, 2, true, false, true, 0, "C2H4*2"},
        {{{6, 2}, {1, 4}}, 2, 2, false, true, true, 0, "C2H4(2*2+)"},
        {{{6, 2}, {1, 4}}, 0, 1, false, false, true, 0, "C2H4*"},
    };
    for (const auto& c : cases) {
        qkFormulaProperties f;
        f.SetSignFirst(c.signFirst);
        f.SetBracketedIsotopes(c.bracketed);
        f.SetAsteriskRadical(c.asterisk);
        f.SetMinimumCountDigits(c.minimumDigits);
        Add(f, c.atoms, c.charge);
        f.IncrementRadical(c.radicals);
        std::vector<unsigned char> styles;
        EXPECT_EQ(f.GetFormula(&styles), c.text);
        EXPECT_EQ(styles.size(), f.GetFormula().size());
    }
}

TEST_F(Formula, StylesSubscriptsAndSuperscripts)
{
    qkFormulaProperties f;
    f.SetBracketedIsotopes(true);
    Add(f, {{6, 1}, {6, 1, 13}, {1, 4}}, 1);
    std::vector<unsigned char> styles;
    ASSERT_EQ(f.GetFormula(&styles), "C(13C)H4+");
    EXPECT_EQ(styles, (std::vector<unsigned char>{0, 0, 64, 64, 0, 0, 0, 32, 64}));
    EXPECT_EQ(f.GetFormulaHTML(), "C(<sup>13</sup>C)H<sub>4</sub><sup>+</sup>");

    qkFormulaProperties glucose;
    Add(glucose, kGlucose);
    EXPECT_EQ(glucose.GetFormulaHTML(), "C<sub>6</sub>H<sub>12</sub>O<sub>6</sub>");

    qkFormulaProperties radical;
    Add(radical, {{8, 1}});
    radical.IncrementRadical(1);
    ASSERT_TRUE(radical.IncrementAtom(1, "a<b>&", 0, 0, 0, 0, false));
    EXPECT_EQ(radical.GetFormula(), "O(a<b>&)\xA5");
    EXPECT_EQ(radical.GetFormulaHTML(), "O(a&lt;b&gt;&)<sup>*</sup>");
}

TEST_F(Formula, WritesLabels)
{
    qkFormulaProperties f;
    Add(f, {{6, 1}});
    for (const char* label : {"Ph", "R1", "ab", "X", "CH3", "Me Et"})
        ASSERT_TRUE(f.IncrementAtom(1, label, 0, 0, 0, 0, false));
    ASSERT_TRUE(f.IncrementAtom(1, "Ph", 0, 0, 0, 0, false));
    EXPECT_EQ(f.GetFormula(), "C(CH3)(Me Et)Ph2(R1)X(ab)");
    EXPECT_EQ(f.GetCount("Ph"), 2);
    EXPECT_EQ(f.GetCount("Q"), 0);
    // Labels do not weigh anything.
    EXPECT_NEAR(f.GetMolWeight().GetValue(), 12.011, 1e-9);
    EXPECT_FALSE(f.IncrementAtom(1, "", 0, 0, 0, 0, false));
}

TEST_F(Formula, RefusesBadIncrementsWithoutChange)
{
    qkFormulaProperties f;
    Add(f, kGlucose);
    const qkFormulaProperties before = f;
    EXPECT_FALSE(f.IncrementAtom(1, 0, 0, 0, 0, 0, false));
    EXPECT_FALSE(f.IncrementAtom(1, -3, 0, 0, 0, 0, false));
    EXPECT_FALSE(f.IncrementAtom(1, 113, 0, 0, 0, 0, false));
    EXPECT_FALSE(f.IncrementAtom(1, 6, 0, -1, 0, 0, false));
    EXPECT_FALSE(f.IncrementAtom(1, 6, 1, 0, -1, 0, false));
    EXPECT_FALSE(f.IncrementAtom(1, 6, 1, 0, 0, -1, false));
    EXPECT_FALSE(f.IncrementAtom(1, "Ph", 1, -1, 0, 0, false));
    EXPECT_FALSE(f.IncrementAtom(1, "Ph", 1, 0, 0, -2, false));
    EXPECT_TRUE(f == before);
    EXPECT_EQ(f.GetFormula(), "C6H12O6");

    qkFormulaProperties g;
    ASSERT_TRUE(g.IncrementAtom(2, 6, 0, 0, 0, 3, false));
    EXPECT_EQ(g.GetFormula(), "C2H6");
    ASSERT_TRUE(g.IncrementAtom(1, 8, -1, 0, 0, 1, false));
    EXPECT_EQ(g.GetFormula(), "C2H7O-");
    ASSERT_TRUE(g.IncrementAtom(2, "R", 0.5, 1, 0, 0, false));
    EXPECT_EQ(g.GetCharge(), 0);
    EXPECT_EQ(g.GetRadicalCount(), 2);
}

TEST_F(Formula, DropsOrKeepsEmptyEntries)
{
    qkFormulaProperties f;
    Add(f, {{6, 1}, {8, 1}});
    ASSERT_TRUE(f.IncrementAtom(-1, 6, 0, 0, 0, 0, false));
    EXPECT_EQ(f.GetElementCounts().size(), 1u);
    EXPECT_EQ(f.GetFormula(), "O");

    qkFormulaProperties kept;
    Add(kept, {{6, 1}, {8, 1}});
    ASSERT_TRUE(kept.IncrementAtom(-1, 6, 0, 0, 0, 0, true));
    EXPECT_EQ(kept.GetElementCounts().size(), 2u);
    EXPECT_EQ(kept.GetCount(6, 0), 0);
    EXPECT_EQ(kept.GetFormula(), "O");  // a zero count is not written
    ASSERT_TRUE(kept.IncrementAtom(-1, "Ph", 0, 0, 0, 0, true));
    EXPECT_EQ(kept.GetLabelCounts().size(), 1u);
    EXPECT_EQ(kept.GetFormula(), "O");
}

TEST_F(Formula, ComputesMassesAnalysisAndPeaks)
{
    qkFormulaProperties glucose;
    Add(glucose, kGlucose);
    EXPECT_EQ(Fixed(glucose.GetMolWeight(), 3), "180.156");
    EXPECT_EQ(glucose.GetMolWeight().GetUncertainty(), 0.0);
    EXPECT_EQ(Fixed(glucose.GetExactMass(), 6), "180.063388");
    EXPECT_EQ(glucose.GetAnalysis(), "C, 40.00; H, 6.71; O, 53.28");
    EXPECT_EQ(glucose.GetMOverZ(2), "180.06 (100.0%), 181.07 (6.5%), 182.07 (1.2%)");
    EXPECT_EQ(glucose.GetNumAtoms(), 24);
    EXPECT_EQ(glucose.GetNumHeavyAtoms(), 12);

    // Checked against an independent cheminformatics toolkit.
    qkFormulaProperties caffeine, chloroform, ammonium;
    Add(caffeine, kCaffeine);
    Add(chloroform, {{6, 1}, {1, 1}, {17, 3}});
    Add(ammonium, {{7, 1}, {1, 4}}, 1);
    EXPECT_EQ(Fixed(caffeine.GetExactMass(), 6), "194.080376");
    EXPECT_EQ(Fixed(chloroform.GetExactMass(), 6), "117.914383");
    EXPECT_EQ(Fixed(ammonium.GetExactMass(), 6), "18.033826");
    EXPECT_EQ(caffeine.GetAnalysis(), "C, 49.48; H, 5.19; N, 28.85; O, 16.48");

    // A doubly charged ion: two electron masses off, then halved.
    qkFormulaProperties ethylene;
    Add(ethylene, {{6, 2}, {1, 4}}, 2);
    EXPECT_EQ(ethylene.GetMOverZ(4), "14.0151 (100.0%), 14.5168 (2.2%)");
    qkFormulaProperties neutral;
    Add(neutral, {{6, 2}, {1, 4}});
    EXPECT_EQ(neutral.GetMOverZ(4), "28.0313 (100.0%), 29.0347 (2.2%)");
}

TEST_F(Formula, KeepsOneIsotopologueOnePeak)
{
    qkFormulaProperties f;
    Add(f, {{6, 30}, {1, 50}, {7, 5}, {8, 10}});
    EXPECT_EQ(f.GetMOverZ(2), "640.36 (100.0%), 641.36 (32.4%), 642.36 (5.1%), 642.36 (2.1%), 641.35 (1.8%)");
}

TEST_F(Formula, BuildsTheIsotopeDistribution)
{
    qkFormulaProperties water;
    Add(water, {{1, 2}, {8, 1}});
    const auto& fine = water.GetMWMap(1e-9);
    double total = 0;
    for (const auto& point : fine)
        total += point.second;
    EXPECT_NEAR(total, 1.0, 1e-9);
    // {HH, HD, DD} x three oxygens, less DD with 17O or 18O (below the
    // pruning threshold); T has no abundance.
    EXPECT_EQ(fine.size(), 7u);
    const auto& nominal = water.GetMWMap(1.0);
    ASSERT_EQ(nominal.size(), 4u);
    EXPECT_NEAR(nominal.begin()->first, 18.0, 1e-12);
    EXPECT_EQ(&water.GetMWMap(1.0), &nominal);  // cached

    qkFormulaProperties heavy;
    Add(heavy, {{1, 2, 2}, {8, 1, 18}});
    const auto& d2o = heavy.GetMWMap(1e-6);
    ASSERT_EQ(d2o.size(), 1u);
    EXPECT_NEAR(d2o.begin()->second, 1.0, 1e-12);
    EXPECT_NEAR(d2o.begin()->first, 2 * 2.0141017780 + 17.9991604, 1e-6);

    qkFormulaProperties fractional;
    Add(fractional, {{8, 1.5}});
    EXPECT_TRUE(fractional.GetMWMap(1.0).empty());
    EXPECT_EQ(fractional.GetMOverZ(2), "");

    qkFormulaProperties technetium;
    Add(technetium, {{43, 1}});
    EXPECT_TRUE(technetium.GetMWMap(1.0).empty());
}

TEST_F(Formula, HandlesAnIsotopeMissingFromTheTable)
{
    qkFormulaProperties f;
    f.SetBracketedIsotopes(true);
    Add(f, {{6, 1, 40}, {1, 4}});
    std::vector<unsigned char> styles;
    EXPECT_EQ(f.GetFormula(&styles), "40CH4");
    EXPECT_EQ(styles[0], 64);
    EXPECT_EQ(styles[1], 64);
    EXPECT_NEAR(f.GetMolWeight().GetValue(), 12.011 + 4 * 1.008, 1e-9);
    // No carbon 40 is known: no distribution at all, not one of the hydrogens alone.
    EXPECT_TRUE(f.GetMWMap(1.0).empty());
    EXPECT_EQ(f.GetMOverZ(2), "");
    qkFormulaProperties g;
    Add(g, {{6, 1}, {6, 1, 40}});
    EXPECT_TRUE(g.GetMWMap(1.0).empty());
}

// A radionuclide's label weighs what the nuclide does: 14CH4 is 14.003241988 + 4 H.
TEST_F(Formula, WeighsARadionuclideByItsMass)
{
    qkFormulaProperties f;
    Add(f, {{6, 1, 14}, {1, 4}});
    EXPECT_NEAR(f.GetMolWeight().GetValue(), 14.003241988 + 4 * 1.008, 1e-9);
    EXPECT_NEAR(f.GetExactMass().GetValue(), 14.003241988 + 4 * 1.0078250321, 1e-9);
    EXPECT_FALSE(f.GetMWMap(1.0).empty());
}

TEST_F(Formula, CombinesFormulas)
{
    qkFormulaProperties a, b;
    Add(a, {{6, 2}, {1, 6}});
    Add(b, {{8, 1}, {1, 1}}, -1);
    ASSERT_TRUE(b.IncrementAtom(1, "Ph", 0, 0, 0, 0, false));
    a.AddFormula(b, 2);
    EXPECT_EQ(a.GetFormula(), "C2H8O2Ph22-");
    a -= b;
    EXPECT_EQ(a.GetFormula(), "C2H7OPh-");
    a -= b;
    EXPECT_EQ(a.GetFormula(), "C2H6");
    a.AddFormula(a, 1);  // adding itself doubles it
    EXPECT_EQ(a.GetFormula(), "C4H12");

    qkFormulaProperties copy;
    copy.SetSignFirst(true);
    copy = b;
    EXPECT_TRUE(copy == b);
    EXPECT_FALSE(copy.GetSignFirst());
    EXPECT_EQ(copy.GetFormula(), "HOPh-");
    copy.IncrementCharge(1);
    EXPECT_FALSE(copy == b);
    copy.Clear();
    EXPECT_EQ(copy.GetFormula(), "");
    EXPECT_TRUE(copy.GetElementCounts().empty());
}

TEST_F(Formula, CountsIsotopesSeparately)
{
    qkFormulaProperties f;
    Add(f, {{6, 2}, {1, 3}, {1, 2, 2}, {1, 1, 3}});
    EXPECT_EQ(f.GetFormula(), "C2H3D2T");
    EXPECT_EQ(f.GetCount(1, 0), 3);
    EXPECT_EQ(f.GetCount(1, 2), 2);
    EXPECT_EQ(f.GetCount(1, -1), 6);
    EXPECT_EQ(f.GetCount(113, -1), 0);
    EXPECT_EQ(f.GetNumAtoms(), 8);
    EXPECT_EQ(f.GetNumHeavyAtoms(), 2);
    EXPECT_EQ(f.GetAnalysis().substr(0, 3), "C, ");
}

TEST_F(Formula, UsesTheCallersSeparators)
{
    qkFormulaProperties f(",", ".", ";");
    Add(f, kGlucose);
    EXPECT_EQ(f.GetAnalysis(), "C, 40,00; H, 6,71; O, 53,28");
    qkFormulaProperties g(",");
    Add(g, kGlucose);
    EXPECT_EQ(g.GetMOverZ(2), "180,06 (100,0%), 181,07 (6,5%), 182,07 (1,2%)");
    qkFormulaProperties half(",");
    Add(half, {{8, 1.5}});
    EXPECT_EQ(half.GetFormula(), "O1,5");
}

TEST_F(Formula, SurvivesTheTableGrowing)
{
    qkFormulaProperties f;
    Add(f, kGlucose);
    ASSERT_EQ(Fixed(f.GetMolWeight(), 3), "180.156");
    f.Invalidate();
    // Growing the active table moves its records; the formula must not keep
    // pointers into the old storage.
    int number = 0;
    std::string error;
    ASSERT_TRUE(table.LoadElementsTable("Zz 200 500 (2) Test", number, error)) << error;
    ASSERT_EQ(table.GetElements().size(), 201u);
    EXPECT_EQ(Fixed(f.GetMolWeight(), 3), "180.156");
    EXPECT_EQ(f.GetFormula(), "C6H12O6");

    // Under another table the formula reads that table's records.
    qkPeriodicTable other;
    ASSERT_TRUE(other.LoadElementsTable("H 1 2 (1)\nC 6 10 (4)\nO 8 20 (2)", number, error));
    qkPeriodicTable::SetPTable(other);
    f.Invalidate();
    EXPECT_NEAR(f.GetMolWeight().GetValue(), 6 * 10 + 12 * 2 + 6 * 20, 1e-6);
    qkPeriodicTable empty;
    qkPeriodicTable::SetPTable(empty);
    f.Invalidate();
    EXPECT_FALSE(f.GetMolWeight().IsDefined());
    EXPECT_EQ(f.GetAnalysis(), "");
    qkPeriodicTable::SetPTable(table);
}

namespace {

// A derived formula that routes every element through its own counter, as
// the chemistry core's formula does.
class CountingFormula : public qkFormulaProperties {
public:
    using qkFormulaProperties::IncrementAtom;
    bool IncrementAtom(double n, int z, double charge, double radical, int isotope, int hydrogens,
                       bool keepZero) override
    {
        ++calls;
        return qkFormulaProperties::IncrementAtom(n, z, charge, radical, isotope, hydrogens, keepZero);
    }
    int calls = 0;
};

}  // namespace

TEST_F(Formula, AddsThroughTheDerivedClass)
{
    qkFormulaProperties glucose;
    Add(glucose, kGlucose);
    CountingFormula counting;
    counting.AddFormula(glucose, 1);
    EXPECT_EQ(counting.calls, 3);
    EXPECT_EQ(counting.GetFormula(), "C6H12O6");
}

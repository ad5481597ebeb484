/*
 * Runs the Klopman log P sum on small molecules against a parameter table filled by the test, and
 * checks value, status, report and correction numbers. Heavy atoms are expanded with hydrogens and
 * built into a molecule, Table() points the shared Wm01 pointer and count at the fixture's array,
 * and Sum() runs the calculation into result slot 4 and a report buffer. The table values are
 * simple, so expected sums can be added by hand from the constant -0.703. The correction and
 * general-code tests call Wm116g without a sum.
 */
#include "Ownmenu.h"
#include "Strunit.h"
#include "TypedMoleculeBuilder.h"
#include "Wm01.h"
#include "Wm116a.h"
#include "Wm116g.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace PropertyEngine {
namespace {

using testing::AddTyped;
using testing::kAromaticSix;
using testing::kKekuleSix;
using testing::Link;
using testing::NewMolecule;
using testing::PrepareWorkingCodes;
using testing::Ring;

// Table texts have to match the coder's output to the character, padding included, or the lookup
// misses.
std::string const kMethyl = "C   1A1H1H1H";

// A molecule of heavy atoms given by type, with the stated number of hydrogens appended to each.
struct Heavy {
    // Separate the types by exactly one space, because With_hydrogens counts atoms by counting
    // spaces.
    std::string types;
    std::vector<Link> links;
    std::vector<int> hydrogens;  // per heavy atom
};

// Numbers the hydrogens after the last heavy atom, so the given links stay valid. For "C3 O3" with
// {3, 1}, the one space makes next 2 and the extra step makes it 3: hydrogens 3, 4 and 5 go on the
// carbon and 6 on the oxygen.
std::pair<std::string, std::vector<Link>> With_hydrogens(Heavy const& h)
{
    std::string types = h.types;
    std::vector<Link> links = h.links;
    int next = 1;
    for (char c : h.types)
        if (c == ' ')
            ++next;
    ++next;
    for (size_t a = 0; a < h.hydrogens.size(); ++a)
        for (int i = 0; i < h.hydrogens[a]; ++i) {
            types += " H";
            links.push_back({static_cast<int>(a) + 1, next++});
        }
    return {types, links};
}

// Chain of carbons 1..n with an OH on carbon n when alcohol.
Heavy Alkyl_chain(int n, bool alcohol)
{
    Heavy h;
    for (int i = 1; i <= n; ++i) {
        h.types += (i > 1 ? " C3" : "C3");
        if (i > 1)
            h.links.push_back({i - 1, i});
        // A last carbon that bears the OH counts as an inner one. Butane gets 3, 2, 2, 3
        // hydrogens; 1-butanol gets 3, 2, 2, 2 and then 1 on the oxygen, atom 5.
        h.hydrogens.push_back(i == 1 || (i == n && !alcohol) ? 3 : 2);
    }
    if (n == 1 && alcohol)
        h.hydrogens[0] = 3;
    if (alcohol) {
        h.types += " O3";
        h.links.push_back({n, n + 1});
        h.hydrogens.push_back(1);
    }
    return h;
}

class Klopman : public testing::TypedMoleculeTest {
protected:
    void SetUp() override
    {
        TypedMoleculeTest::SetUp();
        Ownmenu::Assignmessages();
        m_ = NewMolecule();
    }
    void TearDown() override
    {
        Ownmenu::Disposemessages();
        // table_ goes away with the fixture, so the global pointer must not keep its address, nor
        // the count its old size.
        Wm01::Klopman_set = nullptr;
        Wm01::Numberfragklopman = 0;
        TypedMoleculeTest::TearDown();
    }

    void Build(Heavy const& h)
    {
        m_ = NewMolecule();
        auto [types, links] = With_hydrogens(h);
        AddTyped(*m_, types, links);
        PrepareWorkingCodes(*m_, 1);
    }
    void Build(std::string const& types, std::vector<Link> const& links)
    {
        m_ = NewMolecule();
        AddTyped(*m_, types, links);
        PrepareWorkingCodes(*m_, 1);
    }

    // Texts in records 1.., fixed-role values at their positions; the count reaches the last
    // record filled.
    void Table(std::vector<std::pair<std::string, double>> const& texts, std::map<int, double> const& positions = {})
    {
        table_ = {};
        int count = 0;
        for (auto const& [text, logp] : texts) {
            ++count;
            table_[static_cast<size_t>(count)] = {text, logp};
        }
        // The count must reach the highest position used: one text with positions 97 and 98 gives
        // 98, and the records between stay blank. A position may not exceed kRecords, the last
        // index of the array.
        for (auto const& [position, logp] : positions) {
            table_[static_cast<size_t>(position)].Logp = logp;
            count = std::max(count, position);
        }
        // Record n sits at index n, so the pointer goes to element 0, which holds no record.
        Wm01::Klopman_set = table_.data();
        Wm01::Numberfragklopman = static_cast<int16_t>(count);
    }

    int16_t Sum()
    {
        // Buffer, slot and status are reset so that what a test reads comes from this run. The
        // tests expect status 0 for a usable value, 1 for a fragment without a contribution and 2
        // for a text or record the table lacks; -1 is none of these.
        report_.assign(Strunit::Report_size, 0);
        Slot() = {};
        int16_t status = -1;
        Wm116a::Sum_logp_klopman(*m_, 1, status, report_.data());
        return status;
    }

    std::string Report() const { return report_.data(); }
    Wm01::PhyschemEntry& Slot() { return (*Wm01::Physchem_properties)[4]; }
    int16_t Correction(int16_t atom) const { return Wm116g::Klopman_correction(*m_, 1, atom); }

    std::unique_ptr<CMolUnit> m_;
    std::array<Klopman_fragment, Klopman_fragment::kRecords + 1> table_{};
    std::vector<char> report_;
};

Heavy const kAceticAcid{"C3 C2 O2 O3", {{1, 2}, {2, 3, 2}, {2, 4}}, {3, 0, 0, 1}};
Heavy const kMethanol{"C3 O3", {{1, 2}}, {3, 1}};
Heavy const kDimethylEther{"C3 O3 C3", {{1, 2}, {2, 3}}, {3, 0, 3}};
Heavy const kChloromethane{"C3 CL", {{1, 2}}, {3, 0}};

std::string const kFailed = "   Log(p) can't be calculated by Klopman's method:\r";
std::string const kReference = "   J.Chem.Inf.Comput.Sci.,34,752(1994).\r";

TEST_F(Klopman, EmptyTableFailsWithTheMissingCodeLines)
{
    Build(kAceticAcid);
    EXPECT_EQ(Sum(), 2);
    EXPECT_EQ(Report(), kFailed + "   One or more fragments was not in the Klopman's  set.\r" + kReference);
    // Nothing was found to add, so the constant stands alone. The value is stored even on failure,
    // and Available tells whether it counts.
    EXPECT_DOUBLE_EQ(Slot().Value, -0.703);
    EXPECT_EQ(Slot().StandardError, 0.0);
    EXPECT_FALSE(Slot().Available);
}

// A trace gives the neighbour numbers and then their bond codes in the same order: carbon 2 has
// atoms 1, 3 and 4 with bonds 1, 2 and 1. It precedes the trace of methyl 1 because fragments are
// taken before atom codes.
TEST_F(Klopman, AceticAcidFromItsCarboxylAndMethyl)
{
    Build(kAceticAcid);
    Table({{"-(C=O)-O-H", -0.5}, {kMethyl, 0.6}});
    EXPECT_EQ(Sum(), 0);
    EXPECT_NEAR(Slot().Value, -0.603, 1e-12);
    EXPECT_EQ(Slot().StandardError, 0.38);
    EXPECT_TRUE(Slot().Available);
    // The traces of the carboxyl carbon (neighbours 1, 3, 4) and the methyl stay on the line that
    // the first result line then continues.
    EXPECT_EQ(Report(),
              "  1   3   4   1   2   1 "
              "  2   5   6   7   1   1   1   1 "
              "   Corrections...:     0.00\r"
              "   Log(p)........:    -0.60\r"
              "   St..deviation.:     0.38\r"
              "   by Klopman's method: J.Chem.Inf.Comput.Sci.,34,752(1994).\r"
              "\r");

    // A fragment the table lacks adds nothing, and the atoms it covers still get no code.
    Table({{kMethyl, 0.6}});
    // The status stays 0 because a missing fragment is no failure, unlike a missing atom code.
    // With the empty table above it is the methyl that fails.
    EXPECT_EQ(Sum(), 0);
    EXPECT_NEAR(Slot().Value, -0.103, 1e-12);
}

TEST_F(Klopman, HydrocarbonTerms)
{
    // Record 97 is added once per atom of an alkane, and record 98 once per unsaturated
    // hydrocarbon. The four molecules get both terms, so one applied to the wrong class would
    // shift the value.
    std::map<int, double> const terms{{97, 0.01}, {98, 0.2}};
    {
        SCOPED_TRACE("n-butane: every atom, hydrogens included, takes the alkane term");
        Build(Alkyl_chain(4, false));
        Table({{kMethyl, 0.5}, {"C   1A1A1H1H", 0.3}}, terms);
        EXPECT_EQ(Sum(), 0);
        EXPECT_TRUE(Wm116g::Molecule_is_alkane);
        EXPECT_FALSE(Wm116g::Molecule_is_unsaturated_hydrocarbon);
        // Two methyls give 1.0, two CH2 groups 0.6 and the 4 + 10 atoms 0.14, which makes 1.037.
        EXPECT_NEAR(Slot().Value, -0.703 + 1.0 + 0.6 + 14 * 0.01, 1e-12);
    }
    {
        SCOPED_TRACE("ethylene: the unsaturated term once");
        Build("C2 C2 H H H H", {{1, 2, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}});
        Table({{"C   1H1H2A", 0.4}}, terms);
        EXPECT_EQ(Sum(), 0);
        EXPECT_TRUE(Wm116g::Molecule_is_unsaturated_hydrocarbon);
        EXPECT_NEAR(Slot().Value, -0.703 + 0.8 + 0.2, 1e-12);
    }
    {
        SCOPED_TRACE("benzene with aromatic working codes is unsaturated");
        Build("CAR CAR CAR CAR CAR CAR H H H H H H",
              Ring(kAromaticSix, {{1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}, {6, 12}}));
        Table({{"C  *1A1H2A", 0.3}}, terms);
        EXPECT_EQ(Sum(), 0);
        EXPECT_FALSE(Wm116g::Molecule_is_alkane);
        EXPECT_TRUE(Wm116g::Molecule_is_unsaturated_hydrocarbon);
        EXPECT_NEAR(Slot().Value, -0.703 + 1.8 + 0.2, 1e-12);
    }
    {
        SCOPED_TRACE("methanol is neither");
        Build(kMethanol);
        Table({{kMethyl, 0.5}, {"O   1H1CP", -1.0}}, terms);
        EXPECT_EQ(Sum(), 0);
        EXPECT_FALSE(Wm116g::Molecule_is_alkane);
        EXPECT_FALSE(Wm116g::Molecule_is_unsaturated_hydrocarbon);
        EXPECT_NEAR(Slot().Value, -0.703 - 0.5, 1e-12);
    }
}

TEST_F(Klopman, CorrectionValuesComeFromTheirRecords)
{
    Build(kDimethylEther);
    // The ether oxygen has correction number 77, which is also the record its value is read from.
    // The 5.0 in records 97 and 98 must stay out, since a molecule with oxygen is no hydrocarbon.
    // The sum is -0.703 + 0.25 = -0.453.
    Table({{kMethyl, 0.5}, {"O   1A1A", -1.0}}, {{77, 0.25}, {97, 5.0}, {98, 5.0}});
    EXPECT_EQ(Sum(), 0);
    EXPECT_NEAR(Slot().Value, -0.703 + 1.0 - 1.0 + 0.25, 1e-12);
    EXPECT_NE(Report().find("   Corrections...:     0.25\r"), std::string::npos) << Report();
}

TEST_F(Klopman, StatusKeepsTheLastProblemMet)
{
    std::string const no_value = kFailed + "   One or more fragments hasn't calculated contribution.\r" + kReference;
    std::string const missing = kFailed + "   One or more fragments was not in the Klopman's  set.\r" + kReference;
    {
        SCOPED_TRACE("a contribution above 900 still enters the value");
        Build(kMethanol);
        Table({{kMethyl, 999.0}, {"O   1H1CP", 0.1}});
        EXPECT_EQ(Sum(), 1);
        EXPECT_NEAR(Slot().Value, -0.703 + 999.1, 1e-9);
        // Atom traces may come before the failure lines, so the end of the report is compared. If
        // the report were shorter than that tail, the subtraction would wrap and substr would
        // throw.
        EXPECT_EQ(Report().substr(Report().size() - no_value.size()), no_value);
        EXPECT_FALSE(Slot().Available);
    }
    {
        SCOPED_TRACE("no value on the carbon, then a missing chlorine code");
        Build(kChloromethane);
        Table({{kMethyl, 999.0}});
        // Carbon is atom 1 and chlorine atom 2, so the later problem replaces the earlier status:
        // 1 becomes 2 here, and 2 becomes 1 in the next block. The number is not a ranking of
        // severity.
        EXPECT_EQ(Sum(), 2);
        EXPECT_EQ(Report().substr(Report().size() - missing.size()), missing);
    }
    {
        SCOPED_TRACE("a missing carbon code, then no value on the chlorine");
        Build(kChloromethane);
        Table({{"Cl  1A", 950.0}});
        EXPECT_EQ(Sum(), 1);
    }
    {
        SCOPED_TRACE("900 itself is a value");
        Build(kChloromethane);
        Table({{kMethyl, 900.0}, {"Cl  1A", 0.0}});
        EXPECT_EQ(Sum(), 0);
    }
}

TEST_F(Klopman, TableTooShortForAFixedRecordIsAMissingCode)
{
    // Ethane reaches the alkane term, which lives in record 97; a table of two records cannot
    // give it.
    Build(Alkyl_chain(2, false));
    Table({{"unused", 0.0}, {kMethyl, 0.6}});
    EXPECT_EQ(Sum(), 2);
    EXPECT_FALSE(Slot().Available);
    // Both methyls are found in record 2 and add 1.2; the alkane term adds nothing.
    EXPECT_NEAR(Slot().Value, -0.703 + 1.2, 1e-12);
    EXPECT_NE(Report().find("was not in the Klopman's  set."), std::string::npos);

    // So does a molecule of hydrogens only, which has no atom to fail.
    Build("H H", {{1, 2}});
    Table({});
    EXPECT_EQ(Sum(), 2);
}

TEST_F(Klopman, CorrectionNumbers)
{
    // expected is the number of the correction, with 0 for an atom that no rule fits.
    struct Case {
        char const* name;
        Heavy molecule;
        int16_t atom;
        int16_t expected;
    };
    // Some rows mark the edge of a rule. 1-pentanol has four CH2 groups after its methyl and gets
    // 93; 1-butanol has three and gets 0. Propylamine ends in a methyl where the pyridine compound
    // has its ring, so 95 becomes 0.
    std::vector<Case> const cases = {
        {"glycine CH2: amino and carboxyl on one carbon",
         {"N3 C3 C2 O2 O3", {{1, 2}, {2, 3}, {3, 4, 2}, {3, 5}}, {2, 2, 0, 0, 1}},
         2,
         81},
        {"alanine alpha carbon",
         {"N3 C3 C2 O2 O3 C3", {{1, 2}, {2, 3}, {3, 4, 2}, {3, 5}, {2, 6}}, {2, 1, 0, 0, 1, 3}},
         2,
         81},
        {"ethanolamine carbon bearing the nitrogen", {"N3 C3 C3 O3", {{1, 2}, {2, 3}, {3, 4}}, {2, 2, 2, 1}}, 2, 85},
        {"methoxyacetic acid CH2",
         {"C3 O3 C3 C2 O2 O3", {{1, 2}, {2, 3}, {3, 4}, {4, 5, 2}, {4, 6}}, {3, 0, 2, 0, 0, 1}},
         3,
         84},
        {"formyl chloride", {"C2 O2 CL", {{1, 2, 2}, {1, 3}}, {1, 0, 0}}, 1, 72},
        {"dimethyl ether oxygen", kDimethylEther, 2, 77},
        {"tetrahydrofuran oxygen",
         {"C3 C3 C3 C3 O3", {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}}, {2, 2, 2, 2, 0}},
         5,
         77},
        {"dimethylamine nitrogen", {"C3 N3 C3", {{1, 2}, {2, 3}}, {3, 1, 3}}, 2, 76},
        {"methanol oxygen", kMethanol, 2, 0},
        {"1-pentanol methyl", Alkyl_chain(5, true), 1, 93},
        {"1-butanol methyl: the run is one CH2 short", Alkyl_chain(4, true), 1, 0},
        {"acetic acid carboxyl carbon", kAceticAcid, 2, 0},
        {"chlorine: no correction", kChloromethane, 2, 0},
        {"3-(pyridin-3-yl)propan-1-amine: the CH2 run from the amine reaches the ring",
         {"N3 C3 C3 C3 CAR CAR NAR CAR CAR CAR",
          {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6, 5}, {6, 7, 5}, {7, 8, 5}, {8, 9, 5}, {9, 10, 5}, {10, 5, 5}},
          {2, 2, 2, 2, 0, 1, 0, 1, 1, 1}},
         1,
         95},
        {"propylamine: no ring at the end of the run", {"N3 C3 C3 C3", {{1, 2}, {2, 3}, {3, 4}}, {2, 2, 2, 3}}, 1, 0},
        {"4-(pyridin-3-yl)butan-1-ol oxygen",
         {"O3 C3 C3 C3 C3 CAR CAR NAR CAR CAR CAR",
          {{1, 2},
           {2, 3},
           {3, 4},
           {4, 5},
           {5, 6},
           {6, 7, 5},
           {7, 8, 5},
           {8, 9, 5},
           {9, 10, 5},
           {10, 11, 5},
           {11, 6, 5}},
          {1, 2, 2, 2, 2, 0, 1, 0, 1, 1, 1}},
         1,
         94},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.molecule);
        // Klopman_correction depends on this global flag, and no sum runs here to set it. A value
        // of true left by an earlier test would turn the 93 of the pentanol row into 0.
        Wm116g::Molecule_is_alkane = false;
        EXPECT_EQ(Correction(c.atom), c.expected);
    }

    // An alkane stops the rules before the methyl-chain correction.
    Build(Alkyl_chain(7, false));
    Wm116g::Molecule_is_alkane = true;
    EXPECT_EQ(Correction(1), 0);
    Wm116g::Molecule_is_alkane = false;
    EXPECT_EQ(Correction(1), 93);
}

TEST_F(Klopman, GeneralCodesNameTheNeighbourElements)
{
    Build(Heavy{"N3 C3 C2 O2 O3", {{1, 2}, {2, 3}, {3, 4, 2}, {3, 5}}, {2, 2, 0, 0, 1}});
    // The pairs come out sorted, not in link order. Carbon 2 is linked to its nitrogen first but
    // lists it last, and carbon 3 meets the double-bonded oxygen before the hydroxyl but ends in
    // 1O2O.
    EXPECT_EQ(Wm116g::Code_klop_general(*m_, 1, 2), "C   1C1H1H1N");
    EXPECT_EQ(Wm116g::Code_klop_general(*m_, 1, 3), "C   1C1O2O");

    Build(Heavy{"C3 CL SI", {{1, 2}, {1, 3}}, {2, 0, 3}});
    // Here S stands for the silicon and X for the chlorine.
    EXPECT_EQ(Wm116g::Code_klop_general(*m_, 1, 1), "C   1H1H1S1X");

    // Aromatic ring bonds keep their working code: 4 here, 5 only after the fragment refinement.
    Build("NAR CAR CAR CAR CAR CAR", Ring(kKekuleSix));
    EXPECT_EQ(Wm116g::Code_klop_general(*m_, 1, 1), "N   4C4C");
}

}  // namespace
}  // namespace PropertyEngine

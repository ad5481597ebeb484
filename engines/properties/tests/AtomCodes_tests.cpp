/*
 * Tests the text codes that Wm116c gives to atoms from their bonds and neighbours, together with
 * the steps behind them: working bond codes, sorting of code parts and the oxidation number of
 * carbon. A test builds molecules from lists of type names and links, prepares their working bond
 * codes and then reads the results. The preparation has to follow the last link and precede the
 * reading. Some tests run the full preparation, others only the single steps they are about.
 */
#include "Fch_tab.h"
#include "Tab.h"
#include "TypedMoleculeBuilder.h"
#include "Wm01.h"
#include "Wm116c.h"
#include "Wm159.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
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

// Holds the molecule under test. The table-driven tests replace it for each case, so atom numbers
// start again and nothing carries over from the case before.
class AtomCodes : public testing::TypedMoleculeTest {
protected:
    void SetUp() override
    {
        TypedMoleculeTest::SetUp();
        m_ = NewMolecule();
    }

    // Returns the number of the first atom added. Links count atoms within the new molecule, so
    // {1, 2} in a second molecule joins that molecule's own first two atoms.
    int16_t Add(std::string const& types, std::vector<Link> const& links) { return AddTyped(*m_, types, links); }
    void Prepare(int16_t k) { PrepareWorkingCodes(*m_, k); }

    // Picks the coding function by element and reads from molecule 1, so it suits tests that keep
    // a single molecule in m_. Elements without a case of their own go to the function for
    // halogens and hydrogen. The bond codes must have been prepared before the call.
    std::string Code(int16_t atom) const
    {
        switch (Wm116c::Element_of(*m_, atom)) {
        case 6:
            return Wm116c::Kodc(*m_, 1, atom);
        case 7:
            return Wm116c::Kodn(*m_, 1, atom);
        case 8:
            return Wm116c::Kodo(*m_, 1, atom);
        case 15:
            return Wm116c::Kodp(*m_, 1, atom);
        case 16:
            return Wm116c::Kods(*m_, 1, atom);
        case 34:
            return Wm116c::Kodse(*m_, 1, atom);
        default:
            return Wm116c::Code_hal_and_hydrogen(*m_, 1, atom);
        }
    }

    int16_t BondCode(int16_t a, int16_t b) const { return testing::BondCode(*m_, a, b); }

    // Owned here: assigning a new molecule destroys the old one, so no reference into it may be
    // kept across cases.
    std::unique_ptr<CMolUnit> m_;
};

// Every atom of a molecule coded after the driver's preparation, hydrogens explicit; each code is
// a key of the contribution table.
TEST_F(AtomCodes, EveryAtomOfSmallMolecules)
{
    // types has one name per atom, separated by spaces, and codes has one entry per atom in the
    // same order. A link gives two atom numbers counted from 1 and, when the bond is not single,
    // its type.
    struct Case {
        char const* name;
        char const* types;
        std::vector<Link> links;
        std::vector<std::string> codes;  // atom by atom
    };
    // The code of a methyl carbon bound to another carbon: three parts 1H for the hydrogens and
    // one part 1R for the carbon. It recurs in many cases below.
    std::string const c4 = "C 1H1H1H1R";
    // The order of the links matters as well as their content, because it decides which neighbour
    // takes which position on an atom. The two acetic acid entries have the same bonds, yet the
    // hydroxyl oxygen is coded 1+1H in one and 1@1H in the other. Ring atoms, by contrast, come
    // out the same from alternating and from aromatic bond types: a CH of chlorobenzene and one of
    // nitrobenzene are both C 1H4R4R.
    std::vector<Case> const cases = {
        {"ethanol",
         "C3 C3 O3 H H H H H H",
         {{1, 2}, {2, 3}, {3, 4}, {1, 5}, {1, 6}, {1, 7}, {2, 8}, {2, 9}},
         {c4, "C 1H1H1R1X", "O 1&1H", "H X", "H 401", "H 401", "H 401", "H 41", "H 41"}},
        {"acetic acid",
         "C3 C2 O2 O3 H H H H",
         {{1, 2}, {2, 3, 2}, {2, 4}, {4, 5}, {1, 6}, {1, 7}, {1, 8}},
         {c4, "C 1&1X2X", "O 2R", "O 1+1H", "H X", "H &", "H &", "H &"}},
        // The acid marker reads the oxygen's second neighbour position only.
        {"acetic acid, hydroxyl hydrogen bound first",
         "C3 C2 O2 O3 H H H H",
         {{1, 2}, {2, 3, 2}, {4, 5}, {2, 4}, {1, 6}, {1, 7}, {1, 8}},
         {c4, "C 1&1X2X", "O 2R", "O 1@1H", "H X", "H &", "H &", "H &"}},
        {"acetaldehyde",
         "C3 C2 O2 H H H H",
         {{1, 2}, {2, 3, 2}, {2, 4}, {1, 5}, {1, 6}, {1, 7}},
         {c4, "C 1&1H2X", "O 2R", "H 32", "H &", "H &", "H &"}},
        {"acetamide",
         "C3 C2 O2 NAM H H H H H",
         {{1, 2}, {2, 3, 2}, {2, 4}, {4, 5}, {4, 6}, {1, 7}, {1, 8}, {1, 9}},
         {c4, "C 1&1X2X", "O 2R", "N 1+1H1H", "H X", "H X", "H &", "H &", "H &"}},
        {"benzene, aromatic bond types",
         "CAR CAR CAR CAR CAR CAR H H H H H H",
         Ring(kAromaticSix, {{1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}, {6, 12}}),
         {"C 1H4R4R", "C 1H4R4R", "C 1H4R4R", "C 1H4R4R", "C 1H4R4R", "C 1H4R4R", "H 30", "H 30", "H 30", "H 30",
          "H 30", "H 30"}},
        {"aniline, Kekule bonds",
         "CAR CAR CAR CAR CAR CAR N3 H H H H H H H",
         Ring(kKekuleSix, {{1, 7}, {7, 8}, {7, 9}, {2, 10}, {3, 11}, {4, 12}, {5, 13}, {6, 14}}),
         {"C 1X4R4R", "C 1H4R4R", "C 1H4R4R", "C 1H4R4R", "C 1H4R4R", "C 1H4R4R", "N 1%1H1H", "H X", "H X", "H 30",
          "H 30", "H 30", "H 30", "H 30"}},
        {"chlorobenzene",
         "CAR CAR CAR CAR CAR CAR CL H H H H H",
         Ring(kKekuleSix, {{1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}, {6, 12}}),
         {"C 1X4R4R", "C 1H4R4R", "C 1H4R4R", "C 1H4R4R", "C 1H4R4R", "C 1H4R4R", "Cl31", "H 30", "H 30", "H 30",
          "H 30", "H 30"}},
        {"nitrobenzene",
         "CAR CAR CAR CAR CAR CAR NPL3 O2 O2 H H H H H",
         Ring(kAromaticSix, {{1, 7}, {7, 8, 2}, {7, 9, 2}, {2, 10}, {3, 11}, {4, 12}, {5, 13}, {6, 14}}),
         {"C 1X4R4R", "C 1H4R4R", "C 1H4R4R", "C 1H4R4R", "C 1H4R4R", "C 1H4R4R", "N 1%6X6X", "O 6X", "O 6X", "H 30",
          "H 30", "H 30", "H 30", "H 30"}},
        {"pyridine",
         "NAR CAR CAR CAR CAR CAR H H H H H",
         Ring(kKekuleSix, {{2, 7}, {3, 8}, {4, 9}, {5, 10}, {6, 11}}),
         {"N 4R4R", "C 1H4R4X", "C 1H4R4R", "C 1H4R4R", "C 1H4R4R", "C 1H4R4X", "H 32", "H 30", "H 30", "H 30",
          "H 32"}},
        // The ring atom that gives two electrons is the molecule's last atom, as ring perception
        // expects of it.
        {"thiophene",
         "CAR CAR CAR CAR H H H H S3",
         {{1, 2, 2}, {2, 3}, {3, 4, 2}, {4, 9}, {9, 1}, {1, 5}, {2, 6}, {3, 7}, {4, 8}},
         {"C 1H4R5X", "C 1H4R4R", "C 1H4R4R", "C 1H4R5X", "H 32", "H 30", "H 30", "H 32", "S 5R5R"}},
        {"pyrrole",
         "CAR CAR CAR CAR H H H H H NPL3",
         {{1, 2, 2}, {2, 3}, {3, 4, 2}, {4, 10}, {10, 1}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {9, 10}},
         {"C 1H4R5X", "C 1H4R4R", "C 1H4R4R", "C 1H4R5X", "H 32", "H 30", "H 30", "H 32", "H X", "N 1H5R5R"}},
        {"propene",
         "C3 C2 C2 H H H H H H",
         {{1, 2}, {2, 3, 2}, {1, 4}, {1, 5}, {1, 6}, {2, 7}, {3, 8}, {3, 9}},
         {c4, "C 1&1H2R", "C 1H1H2R", "H 40", "H 40", "H 40", "H 30", "H 30", "H 30"}},
        {"1,1,1-trichloroethane",
         "C3 C3 CL CL CL H H H",
         {{1, 2}, {2, 3}, {2, 4}, {2, 5}, {1, 6}, {1, 7}, {1, 8}},
         {c4, "C 1R1X1X1X", "Cl43", "Cl43", "Cl43", "H 403", "H 403", "H 403"}},
        {"acetonitrile",
         "C3 C1 N1 H H H",
         {{1, 2}, {2, 3, 3}, {1, 4}, {1, 5}, {1, 6}},
         {c4, "C 1&3X", "N 3R", "H &", "H &", "H &"}},
        {"methyl acetate",
         "C3 C2 O2 O3 C3 H H H H H H",
         {{1, 2}, {2, 3, 2}, {2, 4}, {4, 5}, {1, 6}, {1, 7}, {1, 8}, {5, 9}, {5, 10}, {5, 11}},
         {c4, "C 1&1X2X", "O 2R", "O 1&1@", "C 1H1H1H1X", "H &", "H &", "H &", "H 41", "H 41", "H 41"}},
        // The amine nitrogen leads on through the two-connected nitroso nitrogen to oxygen.
        {"N-nitrosodimethylamine",
         "N3 N2 O2 C3 C3 H H H H H H",
         {{1, 2}, {2, 3, 2}, {1, 4}, {1, 5}, {4, 6}, {4, 7}, {4, 8}, {5, 9}, {5, 10}, {5, 11}},
         {"N 1&1&1@", "N 1X2X", "O 2X", "C 1H1H1H1X", "C 1H1H1H1X", "H 41", "H 41", "H 41", "H 41", "H 41", "H 41"}},
        // The ring nitrogen beside the NH is "1%" by the NH's codes, not by its aromatic bond.
        {"pyrazole",
         "CAR CAR CAR NAR H H H H NPL3",
         {{4, 1, 2}, {1, 2}, {2, 3, 2}, {3, 9}, {9, 4}, {1, 5}, {2, 6}, {3, 7}, {9, 8}},
         {"C 1H4R4X", "C 1H4R4R", "C 1H4R5X", "N 1%4R", "H 32", "H 30", "H 32", "H X", "N 1H5R5X"}},
        {"dimethyl sulfoxide",
         "SO O2 C3 C3 H H H H H H",
         {{1, 2, 2}, {1, 3}, {1, 4}, {3, 5}, {3, 6}, {3, 7}, {4, 8}, {4, 9}, {4, 10}},
         {"S 1R1R2O", "O 2X", "C 1H1H1H1X", "C 1H1H1H1X", "H &", "H &", "H &", "H &", "H &", "H &"}},
        {"trimethyl phosphate",
         "P4 O2 O3 O3 O3 C3 C3 C3 H H H H H H H H H",
         {{1, 2, 2},
          {1, 3},
          {1, 4},
          {1, 5},
          {3, 6},
          {4, 7},
          {5, 8},
          {6, 9},
          {6, 10},
          {6, 11},
          {7, 12},
          {7, 13},
          {7, 14},
          {8, 15},
          {8, 16},
          {8, 17}},
         {"P 1X1X1X2X", "O 2X", "O 1&1X", "O 1&1X", "O 1&1X", "C 1H1H1H1X", "C 1H1H1H1X", "C 1H1H1H1X", "H 41", "H 41",
          "H 41", "H 41", "H 41", "H 41", "H 41", "H 41", "H 41"}},
    };
    for (Case const& c : cases) {
        // Names the molecule in each failure message, since the checks below only know atom
        // numbers.
        SCOPED_TRACE(c.name);
        m_ = NewMolecule();
        int16_t const first = Add(c.types, c.links);
        // A fatal check, because the loop below runs over codes and would ask for atoms that do
        // not exist if the list were longer than the molecule. It ends the whole test, not just
        // this case.
        ASSERT_EQ(static_cast<size_t>(m_->NumberOfAtoms), c.codes.size());
        Prepare(1);
        for (size_t i = 0; i < c.codes.size(); ++i) {
            // The list index starts at 0 and atom numbers at first, so entry 0 belongs to the
            // first atom added.
            std::string const code = Code(static_cast<int16_t>(first + static_cast<int>(i)));
            EXPECT_EQ(code, c.codes[i]) << "atom " << i + 1;
            // A row above 0 means that the table holds the code. The lookup uses the computed
            // code, not the expected one, so a wrong code may fail here as well as above.
            EXPECT_GT(Fch_tab::Crippen_row(code), 0) << code;
        }
    }
}

// Three molecules share one unit and have 6, 4 and 4 atoms, so they take the numbers 1 to 6, 7 to
// 10 and 11 to 14. The expectations below use these running numbers.
TEST_F(AtomCodes, WorkingBondCodesFromBondTypesAndNitroGroups)
{
    // Nitromethane as N(=O)=O: both N=O bonds take code 6 on both atoms, C-N stays single; types
    // 4 and 5 become 1 and 4 (no ring follows, so nothing else changes them).
    Add("C3 NPL3 O2 O2 C3 C3", {{1, 2}, {2, 3, 2}, {2, 4, 2}, {5, 6, 4}, {1, 5, 5}});
    // The same group with separated charges keeps its codes.
    Add("C3 NPL3 O2 O3", {{1, 2}, {2, 3, 2}, {2, 4}});
    // Types adding up to 5 with a double bond to carbon: only the one to oxygen is nitro.
    Add("C2 N2 O2 C3", {{1, 2, 2}, {2, 3, 2}, {2, 4}});
    // The bond types are turned into working codes first and the nitro step then works on those
    // codes, the same order in which Chirality_centers handles its bond kinds.
    for (int16_t k = 1; k <= 3; ++k) {
        Wm116c::Refinement_connectivity_matrix(*m_, k);
        Wm116c::No2_groups(*m_, k);
    }
    struct Expect {
        int a, b, code;
    };
    // In the third molecule atom 11 is the doubly bound carbon, 12 the nitrogen and 13 the oxygen.
    // The types at 12 are 2 + 2 + 1 = 5, so 12-13 becomes 6, while 12-11 stays 2. In the second
    // molecule the types at atom 8 add up to 1 + 2 + 1 = 4, and 8-9 stays 2. Several bonds are
    // asked from both ends, since each atom keeps its own entry.
    for (Expect e : std::vector<Expect>{{2, 3, 6},
                                        {3, 2, 6},
                                        {4, 2, 6},
                                        {2, 1, 1},
                                        {5, 6, 1},
                                        {6, 5, 1},
                                        {1, 5, 4},
                                        {8, 9, 2},
                                        {9, 8, 2},
                                        {8, 10, 1},
                                        {12, 13, 6},
                                        {13, 12, 6},
                                        {12, 11, 2},
                                        {12, 14, 1}})
        EXPECT_EQ(BondCode(static_cast<int16_t>(e.a), static_cast<int16_t>(e.b)), e.code) << e.a << "-" << e.b;

    // Code 4 turns into 5 for the fragment descriptors; 5 and 6 stay.
    Wm116c::Refinement_connectivity_matrix_for_broto(*m_, 1);
    EXPECT_EQ(BondCode(1, 5), 5);
    EXPECT_EQ(BondCode(2, 3), 6);
    // This bond was given as type 4 but already has working code 1, and it stays 1: the step goes
    // by the working code, not by the original type.
    EXPECT_EQ(BondCode(5, 6), 1);
}

TEST_F(AtomCodes, ChainSequenceSortsOnlyTheCountedParts)
{
    // Entry 0 is a placeholder, since the parts count from 1. With a count of 3 only 1R, 1H and 1%
    // are put in order; 1& in position 4 stays although it sorts before 1H.
    Wm116c::Parts parts{"", "1R", "1H", "1%", "1&", "2X", "1+", "4R", "1@"};
    Wm116c::Chain_sequence(3, parts);
    EXPECT_EQ((Wm116c::Parts{"", "1%", "1H", "1R", "1&", "2X", "1+", "4R", "1@"}), parts);
    Wm116c::Chain_sequence(8, parts);
    // Plain character order decides: the digit first, then %, &, +, @, H and R. So 1@ comes before
    // 1H, and 2X and 4R come last.
    EXPECT_EQ((Wm116c::Parts{"", "1%", "1&", "1+", "1@", "1H", "1R", "2X", "4R"}), parts);
}

// The expected number grows with the bonds from the carbon to heteroatoms, each counted by its
// order, while hydrogen adds nothing. Formic acid has 2 for the double bond and 1 for the single
// one, together 3; carbon dioxide has 2 + 2 = 4. An atom that is not carbon gives 0.
TEST_F(AtomCodes, OxidationNumberOfCarbon)
{
    struct Case {
        char const* name;
        char const* types;
        std::vector<Link> links;
        // Position of the tested atom within the molecule, counted from 1.
        int atom;
        int16_t expected;
    };
    // Hydrogens are left out of most molecules, as they would not change the number. In
    // 2-chloropyridine the aromatic bond to nitrogen gives 2 and the chlorine 1, together 3.
    std::vector<Case> const cases = {
        {"methane", "C3 H H H H", {{1, 2}, {1, 3}, {1, 4}, {1, 5}}, 1, 0},
        {"methanol", "C3 O3 H", {{1, 2}, {2, 3}}, 1, 1},
        {"formaldehyde", "C2 O2", {{1, 2, 2}}, 1, 2},
        {"formic acid", "C2 O2 O3", {{1, 2, 2}, {1, 3}}, 1, 3},
        {"carbon dioxide", "C1 O2 O2", {{1, 2, 2}, {1, 3, 2}}, 1, 4},
        {"carbon tetrachloride", "C3 CL CL CL CL", {{1, 2}, {1, 3}, {1, 4}, {1, 5}}, 1, 4},
        {"not a carbon", "C2 O2", {{1, 2, 2}}, 2, 0},
        // Aromatic bonds to heteroatoms: one gives 2, two give 3.
        {"pyridine C2", "NAR CAR CAR CAR CAR CAR", Ring(kAromaticSix), 2, 2},
        {"pyrimidine C2", "NAR CAR NAR CAR CAR CAR", Ring(kAromaticSix), 2, 3},
        {"2-chloropyridine C2", "NAR CAR CAR CAR CAR CAR CL", Ring(kAromaticSix, {{2, 7}}), 2, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_ = NewMolecule();
        int16_t const first = Add(c.types, c.links);
        // The working codes are all that this test prepares; the nitro step is not run, and no
        // case here has a nitro group.
        Wm116c::Refinement_connectivity_matrix(*m_, 1);
        EXPECT_EQ(Wm116c::Oxnumber(*m_, 1, static_cast<int16_t>(first + c.atom - 1)), c.expected);
    }
}

// Codes that the table does not hold, and codes cut at ten characters.
TEST_F(AtomCodes, CodesBeyondTheTable)
{
    // Only the first atom is checked, so each molecule lists the atom of interest first.
    struct Case {
        char const* name;
        char const* types;
        std::vector<Link> links;
        std::string code;  // of the first atom
    };
    // The symbol takes two characters and each part two more, so four parts fill the ten: 2 + 4 *
    // 2 = 10. Ammonium just fits, while sulphur hexafluoride has six neighbours and shows four. An
    // atom without neighbours is left with its symbol field alone, padded by a space when the
    // symbol is one letter.
    std::vector<Case> const cases = {
        {"sulphur hexafluoride", "SO2 F F F F F F", {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}}, "S 1R1R1R1R"},
        {"hydrogen sulphide", "S3 H H", {{1, 2}, {1, 3}}, "S 1H1H"},
        {"hydrogen selenide", "SE H H", {{1, 2}, {1, 3}}, "Se1A1A"},
        {"phosphine", "P3 H H H", {{1, 2}, {1, 3}, {1, 4}}, "P 1H1H1H"},
        {"ammonium", "N3+ H H H H", {{1, 2}, {1, 3}, {1, 4}, {1, 5}}, "N 1H1H1H1H"},
        {"water", "O3 H H", {{1, 2}, {1, 3}}, "O 1H1H"},
        {"hydroxyl radical", "O3 H", {{1, 2}}, "O 1X"},
        // A carbon with five neighbours: all parts sorted, the first four written.
        {"five-connected carbon", "C3 H CL H H CL", {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}, "C 1H1H1H1X"},
        // Only the first two neighbour positions of an oxygen are coded.
        {"oxonium", "O3+ H C3 H", {{1, 2}, {1, 3}, {1, 4}}, "O 1H1R"},
        {"lone carbon", "C3", {}, "C "},
        {"lone oxygen", "O3", {}, "O "},
        {"lone hydrogen", "H", {}, "H "},
        {"fluorine on nitrogen", "F N3", {{1, 2}}, "F X"},
        {"chlorine on phosphorus", "CL P3", {{1, 2}}, "ClX"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_ = NewMolecule();
        int16_t const first = Add(c.types, c.links);
        // Bond types are converted but no further preparation is run; the molecules here have
        // neither rings nor nitro groups.
        Wm116c::Refinement_connectivity_matrix(*m_, 1);
        // Only the text is compared. Unlike the test of small molecules, this one makes no table
        // lookup, since these codes are not expected to have a row.
        EXPECT_EQ(Code(first), c.code);
    }
}

}  // namespace
}  // namespace PropertyEngine

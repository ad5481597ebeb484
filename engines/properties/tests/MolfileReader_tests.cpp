/*
 * Gives the molfile reader short texts and checks the atoms, bonds, types and charges it stores,
 * and what it leaves behind when it refuses a text. The fixture sets up the tables, an empty
 * container and a cleared Ferror for each test. A successful read appends a molecule to those
 * already there. Tests that read several texts therefore call Delallatoms in between when they
 * want to look at molecule 1 again.
 */
#include "MolfileText.h"

#include <gtest/gtest.h>

namespace PropertyEngine {
namespace {

using testing::AtomLine;
using testing::MolAtom;
using testing::MolBond;
using testing::Molfile;

class MolfileReader : public testing::EngineTables { };

// Only the three heavy atoms are written. Their coordinates differ, so mixed up columns or atoms
// would be noticed.
std::string Ethanol(std::string const& eol)
{
    return Molfile({{"C", 0, -1.2990, -0.25, 0.0}, {"C", 0, 0.0, 0.5, 0.125}, {"O", 0, 1.2990, -0.25, -0.5}},
                   {{1, 2}, {2, 3}}, {"M  END"}, eol);
}

TEST_F(MolfileReader, EveryLineBreakReadsTheSameMolecule)
{
    ASSERT_TRUE(Read(Ethanol("\n")));
    // A copy with its own records, since the loop below empties m before each read.
    CMolUnit const reference = *m;
    EXPECT_EQ(reference.NumberOfMolecules, 1);
    EXPECT_EQ(reference.LastAtom(1), 3);
    EXPECT_EQ(Types(1), (std::vector<int16_t>{1, 1, 2}));
    AtomRecord const& c2 = reference.Atom(2);
    EXPECT_EQ(c2.Label, "C");
    EXPECT_EQ(c2.Element, 6);
    EXPECT_DOUBLE_EQ(c2.Y, 0.5);
    EXPECT_DOUBLE_EQ(c2.SavedZ, 0.125);
    EXPECT_EQ(c2.NeighbourCount, 2);
    EXPECT_EQ(c2.Neighbours[1], 1);
    EXPECT_EQ(c2.Neighbours[2], 3);
    EXPECT_EQ(c2.TypeValue, Wm01::Atomdef->Type_colour[1]);
    EXPECT_EQ(Wm01::Ferror, 0);

    // A pair of characters must count as one break. The header's third line is empty, so counting
    // a pair twice would add lines and move the counts line away from its place.
    for (char const* eol : {"\r\n", "\r", "\n\r"}) {
        m->Delallatoms();
        ASSERT_TRUE(Read(Ethanol(eol))) << ::testing::PrintToString(eol);
        ASSERT_EQ(m->LastAtom(1), 3);
        for (int16_t i = 1; i <= 3; ++i) {
            AtomRecord const& a = m->Atom(i);
            AtomRecord const& r = reference.Atom(i);
            EXPECT_EQ(a.Label, r.Label);
            EXPECT_EQ(a.AtomType, r.AtomType);
            EXPECT_EQ(a.X, r.X);
            EXPECT_EQ(a.Z, r.Z);
            EXPECT_EQ(a.NeighbourCount, r.NeighbourCount);
            EXPECT_EQ(a.Neighbours, r.Neighbours);
            EXPECT_EQ(a.BondOrders, r.BondOrders);
        }
    }
}

// Bond type 4 in the file is stored as order 1 and kind 4, and the carbons are relabelled from C
// to CAR before type 5 is checked. Each bond runs from i to i % 6 + 1, so the sixth one returns to
// atom 1.
TEST_F(MolfileReader, AromaticBondsRelabelAndTypeBenzene)
{
    std::vector<MolAtom> atoms(6, MolAtom{"C"});
    std::vector<MolBond> bonds;
    for (int i = 1; i <= 6; ++i)
        bonds.push_back({i, i % 6 + 1, 4});
    ASSERT_TRUE(Read(Molfile(atoms, bonds)));
    for (int16_t i = 1; i <= 6; ++i) {
        EXPECT_EQ(m->Atom(i).Label, "CAR");
        EXPECT_EQ(m->Atom(i).AtomType, 5);
        EXPECT_EQ(m->Atom(i).BondOrders[1], 1);
        EXPECT_EQ(m->Atom(i).BondKinds[1], 4);
    }
    EXPECT_EQ(m->Addhydrogens_2d(1), 6);
    EXPECT_EQ(m->Sum_formula(1), "C6 H6");
    EXPECT_NEAR(m->Mol_weight(1), 78.11, 0.005);
    EXPECT_DOUBLE_EQ(m->Mol_weight(1), 6 * 12.011 + 6 * 1.00794);
}

TEST_F(MolfileReader, AtomFieldsAndBondCodes)
{
    std::string line39 = AtomLine({"Na", 3}).substr(0, 39);  // ends right after the charge column
    std::string line38 = AtomLine({"Na", 3}).substr(0, 38);  // cuts the charge column
    // Atom 2 is the first atom of every bond, so its slots follow the bond lines: slot 2 is the
    // bond to atom 3.
    std::string text = Molfile({{"cl"}, {"C", 0, 0, 0, 2.0}, {"C"}, {"Na", 4}, {"C"}},
                               {{2, 1}, {2, 3, 8, 1}, {2, 5, 1, 6}}, {"M  END"});
    ASSERT_TRUE(Read(text));
    AtomRecord const& chlorine = m->Atom(1);
    EXPECT_EQ(chlorine.Label, "CL");
    EXPECT_EQ(chlorine.AtomType, 24);
    EXPECT_EQ(chlorine.Element, 17);
    EXPECT_EQ(m->Atom(2).BondKinds[2], 1) << "bond type 8 is stored as a single bond";
    EXPECT_EQ(m->Atom(2).BondOrders[2], 1);
    // The height is taken from the first atom, which lies at 2.0: atom 3 moves from 0 to 1.0 and
    // atom 5 from 0 to 3.0.
    EXPECT_DOUBLE_EQ(m->Atom(3).Z, 1.0) << "stereo 1 puts the second atom one unit below";
    EXPECT_DOUBLE_EQ(m->Atom(5).Z, 3.0) << "stereo 6 one unit above";
    EXPECT_DOUBLE_EQ(m->Atom(5).SavedZ, 3.0);
    EXPECT_EQ(m->Atom(4).Charge, 0) << "charge code 4 is the doublet radical";
    EXPECT_EQ(m->Atom(4).AtomType, 111);

    // The charge code fills characters 37 to 39. Code 3 means a charge of +1; with 38 characters
    // its digit is lost and the charge stays 0.
    for (auto [line, charge] : {std::pair{line39, 1}, std::pair{line38, 0}}) {
        m->Delallatoms();
        std::string const cut = "\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n" + line + "\nM  END\n";
        ASSERT_TRUE(Read(cut));
        EXPECT_EQ(m->Atom(1).Charge, charge) << line.size();
        EXPECT_EQ(m->Atom(1).Label, "NA");
    }
}

// Atom 1 is given nine partners, 2 to 10. The ninth bond is dropped at both ends, so atom 10 stays
// unbonded, and the read still succeeds.
TEST_F(MolfileReader, ANinthBondIsNotStored)
{
    std::vector<MolAtom> atoms(10, MolAtom{"C"});
    std::vector<MolBond> bonds;
    for (int i = 2; i <= 10; ++i)
        bonds.push_back({1, i});
    ASSERT_TRUE(Read(Molfile(atoms, bonds)));
    EXPECT_EQ(m->Atom(1).NeighbourCount, 8);
    EXPECT_EQ(m->Atom(10).NeighbourCount, 0);
}

TEST_F(MolfileReader, ChargeLinesComeAfterTheTypes)
{
    // Acetate with the charge in the atom block: O3-; the same charge given by a charge line
    // alone leaves the oxygen typed as a neutral one, whose charge the line then sets.
    std::vector<MolBond> const bonds{{1, 2}, {2, 3, 2}, {2, 4}};
    // Charge code 5 stands for -1. It is known when the types are set, so the oxygen gets type 42
    // and takes no hydrogen; the three that are added belong to the first carbon.
    ASSERT_TRUE(Read(Molfile({{"C"}, {"C"}, {"O"}, {"O", 5}}, bonds)));
    EXPECT_EQ(Types(1), (std::vector<int16_t>{1, 6, 8, 42}));
    EXPECT_EQ(m->Atom(4).Charge, -1);
    EXPECT_EQ(m->Charge_of_molecule(1), -1);
    EXPECT_EQ(m->Addhydrogens_2d(1), 3);
    EXPECT_EQ(m->Sum_formula(1), "C2 H3 O2");

    m->Delallatoms();
    // The line holds two pairs of atom and charge: atom 1 gets +1 and atom 4 gets -1. Their types,
    // 12 and 2, stay those of uncharged atoms.
    ASSERT_TRUE(Read(
        Molfile({{"N"}, {"C"}, {"O"}, {"O"}}, {{1, 2}, {2, 3, 2}, {2, 4}}, {"M  CHG  2   1   1   4  -1", "M  END"})));
    EXPECT_EQ(Types(1), (std::vector<int16_t>{12, 6, 8, 2}));
    EXPECT_EQ(m->Atom(1).Charge, 1);
    EXPECT_EQ(m->Atom(4).Charge, -1);
    EXPECT_EQ(Molunit::Nrcharges, 2);
}

// An ISO line ends the block, so the charge line after it is not read, while an alias line takes
// the following line as its text. The mmm field of the counts line also limits the reading: with 1
// the charge line is still passed by, with 2 it is read.
TEST_F(MolfileReader, ThePropertyBlockEndsAtTheFirstOtherLine)
{
    struct Case {
        std::vector<std::string> properties;
        int mmm;
        int16_t charge;
    } const cases[] = {
        {{"M  ISO  1   1  13", "M  CHG  1   1   1", "M  END"}, 999, 0},
        {{"A    1", "M  CHG  1   1   1", "M  CHG  1   1  -2", "M  END"}, 999, -2},  // alias text skipped
        {{"", "m  chg  1   1   2", "M  END"}, 999, 2},  // an empty line is passed over
        {{"M  CHG  1   1   1", "M  END"}, 1, 0},
        {{"M  CHG  1   1   1", "M  END"}, 0, 0},
        {{"M  CHG  1   1   1", "M  END"}, 2, 1},
    };
    for (Case const& c : cases) {
        m->Delallatoms();
        std::string text = Molfile({{"Na"}}, {}, c.properties);
        // Adding 1000 and dropping the first digit pads the number to three columns: 1 becomes
        // 1001 and then 001. The first 999 in the text is the one in the counts line.
        text.replace(text.find("999"), 3, std::to_string(1000 + c.mmm).substr(1));
        ASSERT_TRUE(Read(text));
        EXPECT_EQ(m->Atom(1).Charge, c.charge) << c.properties[0] << " mmm " << c.mmm;
    }
}

// An unknown symbol does not stop the read. The atom is kept with type 15 and element 0, and
// Ferror is set to 19. With two such atoms, the name of the first is the one that stays.
TEST_F(MolfileReader, UnidentifiedElementsAreReportedAndKept)
{
    ASSERT_TRUE(Read(Molfile({{"C"}, {"Xx"}, {"Qq"}}, {{1, 2}})));
    EXPECT_EQ(m->NumberOfMolecules, 1);
    EXPECT_EQ(m->Atom(2).AtomType, 15);
    EXPECT_EQ(m->Atom(2).Element, 0);
    EXPECT_EQ(Wm01::Ferror, 19);
    EXPECT_EQ(Wm01::Unidentified_atomic_type, "XX") << "the first unidentified atom";
}

TEST_F(MolfileReader, MalformedTextFailsAndLeavesTheContainerUnchanged)
{
    std::string const ethanol = Ethanol("\n");
    std::string const noBond = Molfile({{"C"}, {"C"}, {"O"}}, {});
    // Overwrites the atom and bond numbers of the ethanol text, which still has three atom lines
    // and two bond lines, or fewer if it is cut.
    auto withCounts = [&](std::string const& counts, size_t cut = std::string::npos) {
        std::string t = ethanol.substr(0, cut);
        t.replace(t.find("  3  2"), 6, counts);
        return t;
    };
    // Starts from a text without bonds, raises the bond number to 1 and puts the given line just
    // before the end line.
    auto withBond = [&](std::string const& bondLine) {
        std::string t = noBond;
        t.replace(t.find("  3  0"), 6, "  3  1");
        t.insert(t.find("M  END"), bondLine + "\n");
        return t;
    };
    // Each text breaks one rule. Ferror 112 goes with lines that are missing or too short, and 21
    // with bond or charge entries that do not fit the atoms. The repeated bond is written once as
    // 2 to 3 and once as 3 to 2, so the order of the atoms must not matter.
    struct Case {
        char const* what;
        std::string text;
        int16_t error;  // left in Wm01::Ferror; 0: untouched
    } const cases[] = {
        {"no line break in 81 characters", std::string(81, 'x') + "\n" + ethanol, 0},
        {"empty text", "", 0},
        {"header only", "a\nb\nc\n", 0},
        {"no atoms", withCounts("  0  2"), 0},
        {"short counts line", "a\nb\nc\n  3\n", 112},
        {"atoms beyond the lines", withCounts("  9  2"), 112},
        {"bonds beyond the lines", withCounts("  3  3", ethanol.find("M  END")), 112},
        {"bond to an atom not in the file", withBond("  1  4  1  0"), 21},
        {"bond from an atom to itself", withBond("  2  2  1  0"), 21},
        {"blank bond line", withBond(""), 21},
        {"two bonds between the same atoms", Molfile({{"C"}, {"C"}, {"O"}}, {{1, 2}, {2, 3}, {3, 2, 2}}), 21},
        {"charge on an atom not in the file", Molfile({{"C"}}, {}, {"M  CHG  1   7   1"}), 21},
    };
    for (Case const& c : cases) {
        m->Delallatoms();
        ASSERT_TRUE(Read(Molfile({{"O"}}, {})));  // an earlier molecule that must survive
        // Cleared after the good read, so that a 0 found later means the failed read did not set
        // it.
        Wm01::Ferror = 0;
        EXPECT_FALSE(Read(c.text)) << c.what;
        EXPECT_EQ(Wm01::Ferror, c.error) << c.what;
        EXPECT_EQ(m->NumberOfMolecules, 1) << c.what;
        EXPECT_EQ(m->NumberOfAtoms, 1) << c.what;
        EXPECT_EQ(m->Atom(1).Label, "O") << c.what;
    }
    EXPECT_FALSE(m->Read_mdlct_format_from_pchar_to_coordinates(static_cast<char const*>(nullptr)));
}

// Two reads fill 1998 atoms and a third would need 2997. The refusal must come without a partial
// molecule, so both counts stay as they were.
TEST_F(MolfileReader, AFileBeyondTheContainersRoomIsRefused)
{
    std::string const big = testing::ManyAtoms(999, "Na");
    ASSERT_TRUE(Read(big));
    ASSERT_TRUE(Read(big));
    EXPECT_FALSE(Read(big));
    EXPECT_EQ(Wm01::Ferror, 2);
    EXPECT_EQ(m->NumberOfAtoms, 1998);
    EXPECT_EQ(m->NumberOfMolecules, 2);
}

TEST_F(MolfileReader, TheTextEndsAtItsFirstZeroByteOrAtPosition40000)
{
    std::string text = Ethanol("\n");
    // The zero byte stands before the second bond line, so only one of the two announced bonds can
    // be read.
    text.insert(text.find("  2  3"), 1, '\0');
    EXPECT_FALSE(m->Read_mdlct_format_from_pchar_to_coordinates(text.c_str()));
    EXPECT_EQ(Wm01::Ferror, 112);

    // A chain whose bond lines run past position 40000, padded so that a bond line starts
    // exactly after it: that line and the later ones are not read.
    std::vector<MolAtom> const atoms(500, MolAtom{"C"});
    std::vector<MolBond> bonds;
    for (int i = 1; i < 500; ++i)
        bonds.push_back({i, i + 1});
    std::string chain = Molfile(atoms, bonds);
    size_t lineStart = 0;
    // Finds the last line start at or before index 40001. The padding then moves it exactly there;
    // it is shorter than one bond line of 13 characters, so the header line stays well below the
    // length that is refused.
    for (size_t p = chain.find('\n'); p != std::string::npos && p + 1 <= 40001; p = chain.find('\n', p + 1))
        lineStart = p + 1;
    chain.insert(5, std::string(40001 - lineStart, 'x'));  // into the second header line
    // Index 40000 holds the line break, so the first 40000 characters end with a complete bond
    // line. The failure then comes from the missing lines and not from one cut in half.
    ASSERT_EQ(chain[40000], '\n');
    Wm01::Ferror = 0;
    EXPECT_FALSE(m->Read_mdlct_format_from_pchar_to_coordinates(std::string_view(chain)));
    EXPECT_EQ(Wm01::Ferror, 112);
}

}  // namespace
}  // namespace PropertyEngine

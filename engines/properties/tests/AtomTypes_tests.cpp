/*
 * Runs a table of small molecules through the molfile reader and checks the atom types, and in
 * some rows the charges, that come out. Each row's atoms and bonds become text through Molfile,
 * Read loads that text into the fixture's m, and Types(1) gives the list to compare with the row.
 * The rows hold labels, bonds and charge codes but no coordinates, so those inputs alone tell them
 * apart. All rows share m, which is why it is emptied before each read.
 */
#include "MolfileText.h"

#include <gtest/gtest.h>

namespace PropertyEngine {
namespace {

using testing::MolAtom;
using testing::MolBond;
using testing::Molfile;

class AtomTypes : public testing::EngineTables { };

TEST_F(AtomTypes, RulesByLabelBondsAndCharge)
{
    struct Case {
        char const* what;
        std::vector<MolAtom> atoms;
        std::vector<MolBond> bonds;
        // One entry per atom, in the order of atoms; the whole vectors are compared, so a missing
        // entry fails the row.
        std::vector<int16_t> types;
        std::vector<int16_t> charges;  // empty: not checked
    };
    std::vector<MolBond> ring6;
    // Bonds use atom numbers from 1, and i % 6 + 1 closes the ring: i = 5 gives 5-6, i = 6 gives
    // 6-1. Bond code 4 is the molfile's aromatic bond.
    for (int i = 1; i <= 6; ++i)
        ring6.push_back({i, i % 6 + 1, 4});
    // The number after a label is the molfile charge code, not the charge: 3 means +1 and 5 means
    // -1. So {"N", 3} in the charge-pair nitro expects type 37 and charge 1, while the nitro with
    // two double bonds has no codes and expects 13.
    Case const cases[] = {
        {"methane", {{"C"}}, {}, {1}, {}},
        {"propane", {{"C"}, {"C"}, {"C"}}, {{1, 2}, {2, 3}}, {1, 1, 1}, {}},
        {"acetone", {{"C"}, {"C"}, {"O"}, {"C"}}, {{1, 2}, {2, 3, 2}, {2, 4}}, {1, 6, 8, 1}, {}},
        {"allene", {{"C"}, {"C"}, {"C"}}, {{1, 2, 2}, {2, 3, 2}}, {6, 40, 6}, {}},
        {"acetonitrile", {{"C"}, {"C"}, {"N"}}, {{1, 2}, {2, 3, 3}}, {1, 7, 10}, {}},
        {"pyridine", {{"N"}, {"C"}, {"C"}, {"C"}, {"C"}, {"C"}}, ring6, {11, 5, 5, 5, 5, 5}, {}},
        {"toluene",
         {{"C"}, {"C"}, {"C"}, {"C"}, {"C"}, {"C"}, {"C"}},
         {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4}, {1, 7}},
         {5, 5, 5, 5, 5, 5, 1},
         {}},
        {"N-methylpyrrole written aromatic",
         {{"N"}, {"C"}, {"C"}, {"C"}, {"C"}, {"C"}},
         {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 1, 4}, {1, 6}},
         {15, 5, 5, 5, 5, 1},
         {}},
        {"tetramethylammonium without a charge",
         {{"N"}, {"C"}, {"C"}, {"C"}, {"C"}},
         {{1, 2}, {1, 3}, {1, 4}, {1, 5}},
         {14, 1, 1, 1, 1},
         {1, 0, 0, 0, 0}},
        {"nitro with two double bonds",
         {{"C"}, {"N"}, {"O"}, {"O"}},
         {{1, 2}, {2, 3, 2}, {2, 4, 2}},
         {1, 13, 8, 8},
         {}},
        {"nitro as a charge pair",
         {{"C"}, {"N", 3}, {"O"}, {"O", 5}},
         {{1, 2}, {2, 3, 2}, {2, 4}},
         {1, 37, 8, 42},
         {0, 1, 0, -1}},
        {"trimethyloxonium", {{"O"}, {"C"}, {"C"}, {"C"}}, {{1, 2}, {1, 3}, {1, 4}}, {39, 1, 1, 1}, {1, 0, 0, 0}},
        {"dimethyl sulfone",
         {{"S"}, {"O"}, {"O"}, {"C"}, {"C"}},
         {{1, 2, 2}, {1, 3, 2}, {1, 4}, {1, 5}},
         {22, 8, 8, 1, 1},
         {}},
        {"sulfur with one =O and one =C",
         {{"S"}, {"O"}, {"C"}, {"C"}},
         {{1, 2, 2}, {1, 3, 2}, {1, 4}},
         {15, 8, 6, 1},
         {}},
        {"dimethyl sulfoxide", {{"S"}, {"O"}, {"C"}, {"C"}}, {{1, 2, 2}, {1, 3}, {1, 4}}, {21, 8, 1, 1}, {}},
        {"acetamide", {{"C"}, {"C"}, {"O"}, {"N"}}, {{1, 2}, {2, 3, 2}, {2, 4}}, {1, 6, 8, 12}, {}},
        {"pyrrole in Kekule form",
         {{"N"}, {"C"}, {"C"}, {"C"}, {"C"}},
         {{1, 2}, {2, 3, 2}, {3, 4}, {4, 5, 2}, {5, 1}},
         {13, 6, 6, 6, 6},
         {}},
        {"boron next to carbon", {{"C"}, {"B"}}, {{1, 2}}, {1, 38}, {}},
        {"phosphate ester phosphorus",
         {{"P"}, {"O"}, {"O"}, {"O"}, {"O"}},
         {{1, 2, 2}, {1, 3}, {1, 4}, {1, 5}},
         {43, 8, 2, 2, 2},
         {}},
        {"carbocation", {{"C", 3}, {"C"}, {"C"}}, {{1, 2}, {1, 3}}, {46, 1, 1}, {1, 0, 0}},
        {"alkoxide", {{"C"}, {"O", 5}}, {{1, 2}}, {1, 42}, {0, -1}},
        {"chlorine is no carbon", {{"C"}, {"Cl"}}, {{1, 2}}, {1, 24}, {}},
    };
    for (Case const& c : cases) {
        // Without this, atoms of the previous row would remain and the numbering from 1 used below
        // would no longer match the row.
        m->Delallatoms();
        // A failed read ends the whole test, so later rows are not run.
        ASSERT_TRUE(Read(Molfile(c.atoms, c.bonds))) << c.what;
        EXPECT_EQ(Types(1), c.types) << c.what;
        for (size_t i = 0; i < c.charges.size(); ++i)
            EXPECT_EQ(m->Atom(static_cast<int>(i) + 1).Charge, c.charges[i]) << c.what << " atom " << i + 1;
        // The colour must follow the final type, so it is looked up by AtomType for every atom,
        // even in rows that list no charges.
        for (int16_t i = 1; i <= m->LastAtom(1); ++i)
            EXPECT_EQ(m->Atom(i).TypeValue, Wm01::Atomdef->Type_colour[static_cast<size_t>(m->Atom(i).AtomType)])
                << c.what;
    }
}

}  // namespace
}  // namespace PropertyEngine

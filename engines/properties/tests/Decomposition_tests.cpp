/*
 * Checks how a container of atoms is divided into molecules and how atom indexes are renumbered
 * when atoms are removed, inserted or moved. Molecules are consecutive atom ranges described by a
 * table of last atoms, and neighbour lists hold atom numbers. Every operation must therefore
 * change the ranges and the neighbour numbers together. The tests compare the table with expected
 * ends and, after most regroupings, check the bonds from both sides.
 */
#include "MoleculeBuilder.h"
#include "MolfileText.h"

#include <gtest/gtest.h>

namespace PropertyEngine {
namespace {

using testing::AddMolecule;
using testing::Bond;
using testing::MolAtom;
using testing::Molfile;

class Decomposition : public testing::EngineTables {
protected:
    // Last atom of each molecule, in order. Ends of 3 and 5 mean atoms 1 to 3 and 4 to 5.
    std::vector<int16_t> Ends() const
    {
        std::vector<int16_t> ends;
        for (int k = 1; k <= m->NumberOfMolecules; ++k)
            ends.push_back(m->LastAtom(k));
        return ends;
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (int16_t i = 1; i <= m->LastAtom(m->NumberOfMolecules); ++i)
            labels.push_back(m->Atom(i).Label);
        return labels;
    }
    // Every bond is listed by both of its atoms and stays inside one molecule.
    void ExpectConsistentBonds() const
    {
        for (int k = 1; k <= m->NumberOfMolecules; ++k) {
            for (int16_t i = m->FirstAtom(k); i <= m->LastAtom(k); ++i) {
                AtomRecord const& a = m->Atom(i);
                for (int s = 1; s <= a.NeighbourCount; ++s) {
                    int16_t const n = a.Neighbours[static_cast<size_t>(s)];
                    EXPECT_TRUE(n >= m->FirstAtom(k) && n <= m->LastAtom(k)) << i << " -> " << n;
                    EXPECT_TRUE(m->Are_connected(n, i)) << i << " -> " << n;
                }
            }
        }
    }
};

TEST_F(Decomposition, ASaltSplitsIntoItsStructuresInWalkOrder)
{
    // Atoms 1, 3, 5 are ethanol, 2 and 4 methylammonium.
    std::string const salt = Molfile({{"C"}, {"N", 3}, {"C"}, {"C"}, {"O"}}, {{1, 3}, {3, 5}, {2, 4}});
    ASSERT_TRUE(Read(salt));
    // The original number is added to the label so that it can still be recognised after the atoms
    // are reordered.
    for (int16_t i = 1; i <= 5; ++i)
        m->Atom(i).Label += std::to_string(i);
    m->Decomposition();
    EXPECT_EQ(Ends(), (std::vector<int16_t>{3, 5}));
    // The walk follows bonds, so atoms 1, 3 and 5 come together. The second structure begins with
    // atom 4, not with the lower-numbered 2.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"C1", "C3", "O5", "C4", "N2"}));
    ExpectConsistentBonds();
    EXPECT_EQ(m->Charge_of_molecule(2), 1);
}

TEST_F(Decomposition, MoleculesFollowTheConnectedStructures)
{
    m->Decomposition();
    EXPECT_EQ(m->NumberOfMolecules, 0) << "an empty container stays empty";

    std::string const ethanol = Molfile({{"C"}, {"C"}, {"O"}}, {{1, 2}, {2, 3}});
    ASSERT_TRUE(Read(ethanol));
    m->Decomposition();
    EXPECT_EQ(Ends(), (std::vector<int16_t>{3}));

    // Read appends to what is already there: sodium and chlorine become atoms 4 and 5, and the
    // second ethanol 6 to 8.
    ASSERT_TRUE(Read(Molfile({{"Na"}, {"Cl"}}, {})));
    ASSERT_TRUE(Read(ethanol));
    m->Decomposition();
    EXPECT_EQ(Ends(), (std::vector<int16_t>{3, 4, 5, 8})) << "isolated atoms are molecules of their own";
    EXPECT_EQ(Labels()[3], "NA");
    ExpectConsistentBonds();
}

TEST_F(Decomposition, MoreThanTheTableHoldsEndsInOneLastMolecule)
{
    ASSERT_TRUE(Read(testing::ManyAtoms(600, "Na")));
    m->Decomposition();
    // All the atoms are isolated, so the first kMaxMolecules - 1 molecules hold one each and the
    // last takes everything left over.
    EXPECT_EQ(m->NumberOfMolecules, kMaxMolecules);
    EXPECT_EQ(m->LastAtom(kMaxMolecules - 1), kMaxMolecules - 1);
    EXPECT_EQ(m->LastAtom(kMaxMolecules), 600);
}

TEST_F(Decomposition, ShiftsOpenAndCloseGapsAfterAMolecule)
{
    // Rebuilds the same start for each step: molecules of two, three and two atoms with ends 2, 5
    // and 7, told apart by their elements.
    auto three = [&] {
        m->Delallatoms();
        int16_t a = AddMolecule(*m, {{6}, {6}});
        Bond(*m, a, a + 1, 1, 1);
        a = AddMolecule(*m, {{7}, {7}, {7}});
        Bond(*m, a, a + 1, 1, 1);
        Bond(*m, a + 1, a + 2, 2, 2);
        a = AddMolecule(*m, {{8}, {8}});
        Bond(*m, a, a + 1, 1, 1);
    };

    three();
    m->Shift_of_indexes_after_atoms_erasing(2, 3);  // the whole middle molecule
    // Removing a whole molecule also removes its table entry and lowers the atom count, unlike the
    // partial removal below.
    EXPECT_EQ(Ends(), (std::vector<int16_t>{2, 4}));
    EXPECT_EQ(m->NumberOfAtoms, 4);
    EXPECT_EQ(m->Atom(3).Element, 8);
    ExpectConsistentBonds();

    three();
    m->Shift_of_indexes_after_atoms_erasing(2, 1);  // its last atom
    EXPECT_EQ(Ends(), (std::vector<int16_t>{2, 4, 6}));
    EXPECT_EQ(m->NumberOfAtoms, 7) << "the caller frees the records left at the end";
    // The first oxygen moved from 6 to 5, so its partner is now 6 instead of 7.
    EXPECT_EQ(m->Atom(5).Neighbours[1], 6);

    three();
    // Two records are opened behind the last molecule; they belong to none yet, so the ends stay
    // as they were. With molecule 0 the gap comes first and gets a table entry of its own, and the
    // old ends all rise by 2.
    m->Shift_of_indexes_before_atoms_addition(3, 2);
    EXPECT_EQ(Ends(), (std::vector<int16_t>{2, 5, 7}));
    EXPECT_EQ(m->NumberOfAtoms, 9);
    m->Shift_of_indexes_before_atoms_addition(0, 2);
    EXPECT_EQ(Ends(), (std::vector<int16_t>{2, 4, 7, 9}));
    EXPECT_EQ(m->NumberOfAtoms, 11);
    EXPECT_EQ(m->Atom(3).Neighbours[1], 4);

    three();
    m->I_th_molecule_to_1st_place(3);
    EXPECT_EQ(Ends(), (std::vector<int16_t>{2, 4, 7}));
    EXPECT_EQ(m->NumberOfAtoms, 7);
    std::vector<int16_t> elements;
    for (int16_t i = 1; i <= 7; ++i)
        elements.push_back(m->Atom(i).Element);
    EXPECT_EQ(elements, (std::vector<int16_t>{8, 8, 6, 6, 7, 7, 7}));
    // Atom 6 is the middle nitrogen, whose second neighbour carries the double bond; its bond data
    // must move with it.
    EXPECT_EQ(m->Atom(6).BondKinds[2], 2);
    ExpectConsistentBonds();
}

}  // namespace
}  // namespace PropertyEngine

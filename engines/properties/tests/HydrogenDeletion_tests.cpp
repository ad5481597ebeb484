/*
 * Checks that removing atoms or whole molecules leaves the atom table without gaps and the
 * neighbour lists consistent. The tests build molecules with known numbers, call Deletehydrogens,
 * Deleteselectedmolecule or Shift_of_atom, and compare the lists with the new numbers. Since atoms
 * behind a removed one move down, a number used before a call may mean another atom after it.
 */
#include "MoleculeBuilder.h"
#include "MolfileText.h"

#include <gtest/gtest.h>

#include <vector>

namespace PropertyEngine {
namespace {

using testing::AddMolecule;
using testing::Bond;

class HydrogenDeletion : public testing::EngineTables {
protected:
    // Returns a copy of slots 1 to NeighbourCount; the + 1 skips slot 0, which is not part of the
    // list.
    std::vector<int16_t> NeighboursOf(int16_t a) const
    {
        AtomRecord const& r = m->Atom(a);
        return {r.Neighbours.begin() + 1, r.Neighbours.begin() + 1 + r.NeighbourCount};
    }
    // Methanol with its hydrogens last: C, O, H, H, H, H.
    int16_t AddMethanol()
    {
        int16_t const c =
            AddMolecule(*m, {{6, 1, "C"}, {8, 2, "O"}, {1, 4, "H"}, {1, 4, "H"}, {1, 4, "H"}, {1, 4, "H"}});
        Bond(*m, c, c + 1, 1, 1);
        // Atoms c + 2 to c + 4 belong to the carbon; the last one, c + 5, belongs to the oxygen.
        for (int16_t h = 2; h <= 4; ++h)
            Bond(*m, c, static_cast<int16_t>(c + h), 1, 1);
        Bond(*m, static_cast<int16_t>(c + 1), static_cast<int16_t>(c + 5), 1, 1);
        return c;
    }
};

TEST_F(HydrogenDeletion, TrailingHydrogensGoAndTheHeavyAtomsStayBonded)
{
    AddMethanol();
    EXPECT_EQ(m->Deletehydrogens(1), 4);
    EXPECT_EQ(m->NumberOfAtoms, 2);
    EXPECT_EQ(m->LastAtom(1), 2);
    EXPECT_EQ(NeighboursOf(1), (std::vector<int16_t>{2}));
    EXPECT_EQ(NeighboursOf(2), (std::vector<int16_t>{1}));
    EXPECT_EQ(m->Atom(1).Element, 6);
    EXPECT_EQ(m->Atom(2).Element, 8);
    EXPECT_EQ(m->Deletehydrogens(1), 0) << "nothing left to remove";
}

TEST_F(HydrogenDeletion, InterleavedHydrogensCloseTheirGaps)
{
    // C, H, O, H with C-H, C-O, O-H: the oxygen moves from slot 3 to slot 2.
    AddMolecule(*m, {{6, 1, "C"}, {1, 4, "H"}, {8, 2, "O"}, {1, 4, "H"}});
    Bond(*m, 1, 2, 1, 1);
    Bond(*m, 1, 3, 1, 1);
    Bond(*m, 3, 4, 1, 1);
    EXPECT_EQ(m->Deletehydrogens(1), 2);
    EXPECT_EQ(m->NumberOfAtoms, 2);
    EXPECT_EQ(m->Atom(2).Element, 8);
    EXPECT_EQ(m->Atom(2).Label, "O");
    // The carbon listed atoms 2 and 3. The entry for the hydrogen is dropped and 3 becomes 2, so
    // the same number now means the oxygen.
    EXPECT_EQ(NeighboursOf(1), (std::vector<int16_t>{2}));
    EXPECT_EQ(NeighboursOf(2), (std::vector<int16_t>{1}));
}

TEST_F(HydrogenDeletion, MoleculesWithoutHeavyAtomsOrHydrogensAreLeftAlone)
{
    AddMolecule(*m, {{1, 4, "H"}, {1, 4, "H"}});
    Bond(*m, 1, 2, 1, 1);
    AddMolecule(*m, {{6, 1, "C"}, {8, 2, "O"}});
    Bond(*m, 3, 4, 1, 1);
    // Molecule 1 consists of hydrogens alone and would vanish if they were removed, so it keeps
    // both and the result is 0.
    EXPECT_EQ(m->Deletehydrogens(1), 0);
    EXPECT_EQ(m->Deletehydrogens(2), 0);
    EXPECT_EQ(m->NumberOfAtoms, 4);
    EXPECT_EQ(NeighboursOf(1), (std::vector<int16_t>{2}));
}

TEST_F(HydrogenDeletion, LaterMoleculesMoveDownWithTheirNeighbours)
{
    AddMethanol();
    AddMolecule(*m, {{6, 1, "C"}, {8, 2, "O"}, {1, 4, "H"}});
    Bond(*m, 7, 8, 1, 1);
    Bond(*m, 8, 9, 1, 1);
    // The second molecule moves from atoms 7 to 9 down by four to 3 to 5, and its bond 7-8 becomes
    // 3-4.
    EXPECT_EQ(m->Deletehydrogens(1), 4);
    EXPECT_EQ(m->NumberOfAtoms, 5);
    EXPECT_EQ(m->LastAtom(1), 2);
    EXPECT_EQ(m->LastAtom(2), 5);
    EXPECT_EQ(m->Atom(3).Element, 6);
    EXPECT_EQ(NeighboursOf(3), (std::vector<int16_t>{4}));
    EXPECT_EQ(NeighboursOf(4), (std::vector<int16_t>{3, 5}));
    EXPECT_EQ(m->Deletehydrogens(2), 1);
    EXPECT_EQ(m->NumberOfAtoms, 4);
    EXPECT_EQ(NeighboursOf(4), (std::vector<int16_t>{3}));
}

TEST_F(HydrogenDeletion, BridgingHydrogenLeavesNoReferenceBehind)
{
    // B-H-B: both borons drop the hydrogen from their lists.
    AddMolecule(*m, {{5, 38, "B"}, {1, 4, "H"}, {5, 38, "B"}});
    Bond(*m, 1, 2, 1, 1);
    Bond(*m, 2, 3, 1, 1);
    EXPECT_EQ(m->Deletehydrogens(1), 1);
    // The second boron moves from slot 3 to slot 2, the number the hydrogen had. An entry left in
    // either list would now point at a boron.
    EXPECT_EQ(m->Atom(1).NeighbourCount, 0);
    EXPECT_EQ(m->Atom(2).NeighbourCount, 0);
    EXPECT_EQ(m->Atom(2).Element, 5);
}

TEST_F(HydrogenDeletion, DeletingMoleculesRenumbersWhatFollows)
{
    for (int k = 0; k < 3; ++k) {
        int16_t const c = AddMolecule(*m, {{6, 1, "C"}, {8, 2, "O"}});
        Bond(*m, c, static_cast<int16_t>(c + 1), 1, 1);
    }
    m->Atom(5).Label = "C3";
    // Only 1 to 3 exist here; numbers on either side of that range are ignored.
    m->Deleteselectedmolecule(0);
    m->Deleteselectedmolecule(4);
    EXPECT_EQ(m->NumberOfMolecules, 3);
    // Atoms 3 and 4 go, and the third molecule takes their numbers: its labelled atom 5 becomes
    // atom 3.
    m->Deleteselectedmolecule(2);
    EXPECT_EQ(m->NumberOfMolecules, 2);
    EXPECT_EQ(m->NumberOfAtoms, 4);
    EXPECT_EQ(m->LastAtom(2), 4);
    EXPECT_EQ(m->Atom(3).Label, "C3");
    EXPECT_EQ(NeighboursOf(3), (std::vector<int16_t>{4}));
    // Deleting the last molecule has nothing to move down, so only the totals change.
    m->Deleteselectedmolecule(2);
    EXPECT_EQ(m->NumberOfMolecules, 1);
    EXPECT_EQ(m->NumberOfAtoms, 2);
}

TEST_F(HydrogenDeletion, ShiftOfAtomRewiresEveryNeighbour)
{
    // Atom 1 bonded to 2, 3 and twice to 4 (a list naming it twice changes both entries).
    AddMolecule(*m, {{6, 1, "C"}, {6, 1, "C"}, {6, 1, "C"}, {6, 1, "C"}, {0, 0, ""}});
    Bond(*m, 1, 2, 1, 1);
    Bond(*m, 1, 3, 1, 1);
    Bond(*m, 1, 4, 1, 1);
    Bond(*m, 1, 4, 1, 1);
    m->Atom(5).AtomType = 0;
    // Moves the record of atom 1 into slot 5, leaves type 0 behind and replaces 1 by 5 in the
    // lists of its neighbours.
    m->Shift_of_atom(1, 5);
    EXPECT_EQ(m->Atom(1).AtomType, 0);
    EXPECT_EQ(m->Atom(5).AtomType, 1);
    EXPECT_EQ(NeighboursOf(2), (std::vector<int16_t>{5}));
    EXPECT_EQ(NeighboursOf(3), (std::vector<int16_t>{5}));
    EXPECT_EQ(NeighboursOf(4), (std::vector<int16_t>{5, 5}));
}

}  // namespace
}  // namespace PropertyEngine

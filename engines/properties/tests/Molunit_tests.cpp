/*
 * Covers emptying the container, ordering atoms by depth, the sort on SortKey and the scaling of
 * sizes for perspective. Both orderings leave the atom records where they are and write the result
 * into fields of the first records, so record i then describes place i in the order and not atom
 * i.
 */
#include "MoleculeBuilder.h"

#include <gtest/gtest.h>

namespace PropertyEngine {
namespace {

using testing::AddMolecule;
using testing::Bond;
using testing::NewMolecule;

TEST(MoleculeContainer, DelallatomsFreesEveryMoleculeAndKeepsTheTables)
{
    auto m = NewMolecule();
    // Emptying a container that has no molecules must work too.
    m->Delallatoms();
    EXPECT_EQ(m->NumberOfAtoms, 0);
    EXPECT_EQ(m->NumberOfMolecules, 0);

    AddMolecule(*m, {{6}, {6}, {8}});
    AddMolecule(*m, {{7}, {6}, {6}, {6}, {1}});
    Bond(*m, 1, 2, 1, 1);
    m->Delallatoms();
    EXPECT_EQ(m->NumberOfAtoms, 0);
    EXPECT_EQ(m->NumberOfMolecules, 0);
    EXPECT_EQ((*m->MoleculeEnds)[1], 0);
    EXPECT_EQ((*m->MoleculeEnds)[2], 0);
    // The two molecules have 3 + 5 = 8 atoms, so these are all the slots that were in use.
    for (int i = 1; i <= 8; ++i)
        EXPECT_FALSE((*m->Atoms)[static_cast<size_t>(i)]) << i;
    EXPECT_TRUE(m->Atoms && m->Cycles && m->Heavy_neighbour);

    // Ready for the next structure.
    AddMolecule(*m, {{8}});
    EXPECT_EQ(m->NumberOfAtoms, 1);
    EXPECT_EQ(m->Atom(1).Element, 8);
}

// TypeElement of slot i names the atom in place i, with its depth in SortKey: depths 2.0, -1.0 and
// 0.5 give atoms 2, 3, 1. Hybridization keeps the unsorted numbering, so slot 1 holds 2 when the
// range starts at atom 2.
TEST(MoleculeContainer, DepthOrderNamesAtomsByAscendingZ)
{
    auto m = NewMolecule();
    AddMolecule(*m, {{6}, {6}, {6}, {6}});
    double const z[] = {2.0, -1.0, 0.5, 9.0};
    for (int i = 1; i <= 4; ++i)
        m->Atom(i).Z = z[i - 1];

    m->Arrangement_of_atoms_2(1, 3);
    int16_t const order[] = {2, 3, 1};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(m->Atom(i).TypeElement, order[i - 1]) << i;
        EXPECT_EQ(m->Atom(i).Hybridization, i) << i;
        EXPECT_EQ(m->Atom(i).SortKey, z[order[i - 1] - 1]) << i;
        EXPECT_EQ(m->Atom(i).Z, z[i - 1]) << "atoms do not move";
    }

    // A range starting later fills slots from 1: atoms 2..4 give 2, 3, 4 by depth.
    m->Arrangement_of_atoms_2(2, 4);
    EXPECT_EQ(m->Atom(1).TypeElement, 2);
    EXPECT_EQ(m->Atom(3).TypeElement, 4);
    EXPECT_EQ(m->Atom(1).Hybridization, 2);

    // A value the ordering would not produce here, so any write to slot 1 would show.
    m->Atom(1).TypeElement = 77;
    m->Arrangement_of_atoms_2(3, 2);  // empty range
    EXPECT_EQ(m->Atom(1).TypeElement, 77);
}

TEST(MoleculeContainer, Shel2RealMovesOnlyKeyAndCarriedIndex)
{
    auto m = NewMolecule();
    AddMolecule(*m, {{6}, {7}, {8}, {9}, {16}});
    double const keys[] = {3, 1, 3, -2, 0};
    for (int i = 1; i <= 5; ++i) {
        m->Atom(i).SortKey = keys[i - 1];
        m->Atom(i).TypeElement = static_cast<int16_t>(i);
    }
    m->Shel2_real(1);
    EXPECT_EQ(m->Atom(1).TypeElement, 1);
    m->Shel2_real(5);
    std::array<int16_t, 5> carried{};
    for (int i = 1; i <= 5; ++i) {
        carried[static_cast<size_t>(i - 1)] = m->Atom(i).TypeElement;
        if (i > 1) {
            EXPECT_LE(m->Atom(i - 1).SortKey, m->Atom(i).SortKey);
        }
    }
    // Keys -2, 0 and 1 belong to entries 4, 5 and 2. The two equal keys of 3 may end in either
    // order, so their entries are not checked.
    EXPECT_EQ(carried[0], 4);
    EXPECT_EQ(carried[1], 5);
    EXPECT_EQ(carried[2], 2);
    EXPECT_EQ(m->Atom(1).Element, 6) << "records stay in place";
}

TEST(MoleculeContainer, PerspectiveScalingRoundsHalvesAwayFromZero)
{
    auto m = NewMolecule();
    m->Perspective = false;
    EXPECT_EQ(m->Recounting_of_dimension_for_perspective(10, 40.0), 10);

    m->Perspective = true;
    struct Case {
        int16_t size;
        double depth;
        int16_t expected;
    };
    // A size of -10 gives -14 where 10 gives 14, so rounding mirrors around zero. Results too
    // large for 16 bits stop at 32767 or -32768 instead of wrapping round.
    for (Case c : {Case{10, 4, 14}, Case{10, -4, 7}, Case{10, 0, 10}, Case{-10, 4, -14}, Case{30000, 8, 32767},
                   Case{-30000, 8, -32768}})
        EXPECT_EQ(m->Recounting_of_dimension_for_perspective(c.size, c.depth), c.expected)
            << c.size << " at " << c.depth;
}

}  // namespace
}  // namespace PropertyEngine

/*
 * Checks edits of the connection table: finding, adding and cutting bonds, squashing out atoms,
 * saving and restoring the molecule, and looking up a ring by two of its atoms. The molecule tests
 * parse a short SMILES into the global work area, edit it and read the tables directly. Steps
 * inside a test build on each other until the next Parse replaces the molecule, so their order
 * matters.
 */
#include "FlpReaderFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace flp;
using namespace flp::test;

TEST(FlpReaderEdit, FindJoinAndSever)
{
    // Atom 2 holds neighbours 1, 3 and 4 in slots 1 to 3; the sodium, atom 5, has none.
    ASSERT_EQ(Parse("CC(O)N.[Na]"), 2);
    EXPECT_EQ(konect_(5, 1), 0);  // an atom without neighbours
    EXPECT_EQ(konect_(2, 3), 2);
    EXPECT_EQ(konect_(2, 5), 0);

    sever_(2, 1);
    EXPECT_EQ(ncon(2), 2);
    EXPECT_EQ(con(2, 1), 3);  // later slots moved down
    EXPECT_EQ(con(2, 2), 4);
    EXPECT_EQ(ncon(1), 0);
    join_(2, 1, 1);  // restored, at the end of both lists
    EXPECT_EQ(con(2, 3), 1);
    EXPECT_EQ(con(1, 1), 2);
    EXPECT_TRUE(Symmetric());

    sever_(5, 1);  // no such bond: nothing changes
    EXPECT_EQ(ncon(1), 1);
    join_(5, 5, 1);  // a bond of an atom to itself is entered once
    EXPECT_EQ(ncon(5), 1);
}

TEST(FlpReaderEdit, SquashKeepsChosenAtomsInOrder)
{
    ASSERT_EQ(Parse("CCNO"), 1);
    std::vector<int> keep = {0, 1, 0, 1};
    squash_(keep.data(), 4);
    EXPECT_EQ(natoms, 2);
    EXPECT_EQ(atnumb(1), 6);
    EXPECT_EQ(atnumb(2), 8);
    EXPECT_EQ(orig(1), 2);
    EXPECT_EQ(orig(2), 4);
    EXPECT_EQ(ncon(1), 0);
    EXPECT_EQ(ncon(2), 0);
    EXPECT_EQ(Symbol(3), "??");
    EXPECT_EQ(atnumb(4), 0);

    // orig always leads back to the numbering of the read.
    keep = {0, 1};
    // The flags go by the current numbers: atom 2 is now the oxygen that was read as atom 4.
    squash_(keep.data(), 2);
    EXPECT_EQ(natoms, 1);
    EXPECT_EQ(orig(1), 4);

    ASSERT_EQ(Parse("CC(=O)N"), 1);
    keep = {0, 1, 1, 1};
    squash_(keep.data(), 4);
    EXPECT_EQ(natoms, 3);
    EXPECT_EQ(Code(1, 2), 2);
    EXPECT_EQ(Code(1, 3), 1);
    EXPECT_EQ(con(1, 1), 2);  // old slot order, renumbered
    EXPECT_TRUE(Symmetric());

    ASSERT_EQ(Parse("CCO"), 1);
    keep = {0, 0, 0};
    squash_(keep.data(), 3);  // nothing flagged: atom 1 alone remains
    EXPECT_EQ(natoms, 1);
    EXPECT_EQ(ncon(1), 0);

    ASSERT_EQ(Parse("CCO"), 1);
    keep = {1, 1, 1};
    squash_(keep.data(), 3);
    EXPECT_EQ(natoms, 3);
    EXPECT_EQ(ncon(2), 2);
}

TEST(FlpReaderEdit, SquashRenumbersParts)
{
    ASSERT_EQ(Parse("CC.O.NC"), 3);
    std::vector<int> keep = {0, 0, 0, 1, 1};
    squash_(keep.data(), 5);
    EXPECT_EQ(nparts, 1);
    EXPECT_EQ(pmap(1), 1);
    EXPECT_EQ(pmap(2), 1);

    ASSERT_EQ(Parse("CC.O.NC"), 3);
    // Atoms 1 and 4 stay, from parts 1 and 3, so part 3 has to become part 2.
    keep = {1, 0, 0, 1, 0};
    squash_(keep.data(), 5);
    EXPECT_EQ(nparts, 2);
    EXPECT_EQ(pmap(2), 2);
}

TEST(FlpReaderEdit, StoreAndRecall)
{
    ASSERT_EQ(Parse("C1CC1O.[13CH3-]"), 2);
    cybond(1, 1) = 1;
    const Arr2<int, kMaxAtoms, kMaxNeighbours> bonds = bond;
    store_(1);
    std::vector<int> keep = {0, 0, 0, 1};
    // Four flags for five atoms: the fifth goes too, leaving only the oxygen, so recall_ has every
    // table to bring back.
    squash_(keep.data(), 4);
    ASSERT_EQ(natoms, 1);
    recall_(1);
    EXPECT_EQ(natoms, 5);
    EXPECT_EQ(nparts, 2);
    EXPECT_EQ(bond.v, bonds.v);
    EXPECT_EQ(cybond(1, 1), 1);
    EXPECT_EQ(atomwt(5), 13);
    EXPECT_EQ(charge(5), -1);
    EXPECT_EQ(Symbol(4), "O ");
    EXPECT_EQ(orig(4), 4);
    EXPECT_EQ(errbka, 0);

    // Levels 2 and 0 are both served as level 1 with a warning each, so the pair still works on
    // the same snapshot.
    store_(2);
    recall_(0);
    ASSERT_EQ(errbka, 2);
    EXPECT_EQ(QueuedMessage(1), "WARNING (STORE ) ERROR LEVEL  2 REQUEST SET TO MAXIMUM 1");
    EXPECT_EQ(QueuedMessage(2), "WARNING (RECALL) ERROR LEVEL  0 REQUEST SET TO MAXIMUM 1");
    EXPECT_EQ(natoms, 5);
}

TEST(FlpReaderEdit, RingHoldingTwoAtoms)
{
    rrblok.nrings = 2;
    cylen(1) = 3;
    // The rings 1-2-3 and 3-4-5-6 share atom 3 only, so 1 and 4 have no ring in common.
    cycle(1, 1) = 1, cycle(1, 2) = 2, cycle(1, 3) = 3;
    cylen(2) = 4;
    cycle(2, 1) = 3, cycle(2, 2) = 4, cycle(2, 3) = 5, cycle(2, 4) = 6;
    EXPECT_EQ(incycl_(1, 3), 1);
    EXPECT_EQ(incycl_(3, 3), 1);  // the first ring in list order
    EXPECT_EQ(incycl_(6, 4), 2);
    EXPECT_EQ(incycl_(1, 4), 0);
    // The ring lists stay filled, which shows that nrings alone bounds the search.
    rrblok.nrings = 0;
    EXPECT_EQ(incycl_(1, 3), 0);
}

/*
 * Builds small molecules by hand and checks the tables that the descriptor types work out from
 * them: dihedrals, bond vectors and directions, topology codes, neighbour counts by type and
 * heteroatom surroundings. A test sets up bonds, elements or positions first and constructs the
 * descriptor afterwards, so the descriptor sees the finished molecule. Bond directions are derived
 * from bond vectors, so those two are built in that order. Lookups with atoms, bonds or types
 * outside the tables are expected to give a neutral answer (-1, 0 or false).
 */
#include "vrAAMapperDescriptors.h"

#include "vrAtom.h"
#include "vrMolBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Butane as a zigzag, with the hydrogens drawn when asked.
std::unique_ptr<vrMolecule> Butane(bool explicitHydrogens)
{
    // The carbon bonds come first and keep the numbers 0 to 2 in both variants; hydrogens take
    // atoms from 4 and bonds from 3. With 3 + 2 + 2 + 3 hydrogens there are 14 atoms and 13 bonds,
    // and the same expectations hold for the carbon chain.
    std::vector<std::pair<int, int>> bonds{{0, 1}, {1, 2}, {2, 3}};
    int n = 4;
    if (explicitHydrogens) {
        const int hydrogens[4] = {3, 2, 2, 3};
        for (int c = 0; c < 4; ++c)
            for (int h = 0; h < hydrogens[c]; ++h)
                bonds.emplace_back(c, n++);
    }
    auto mol = MakeMol(n, bonds);
    for (int a = 0; a < n; ++a) {
        if (a >= 4)
            mol->GetAtom(a)->SetElement(1);
        // Using the atom number as x keeps any two atoms from coinciding.
        mol->GetAtom(a)->SetPos(vrPoint3D(a, a % 2 ? 0.5 : 0.0, a >= 4 ? 0.7 : 0.0));
    }
    mol->Modified();
    return mol;
}

TEST(AAMapperDescriptors, ButaneHasOneDihedralWithOrWithoutHydrogens)
{
    for (bool hydrogens : {false, true}) {
        auto butane = Butane(hydrogens);
        Dihedrals dihedrals(*butane);
        ASSERT_EQ(1u, dihedrals.m_trios.size()) << hydrogens;
        const auto& trio = dihedrals.m_trios[0];
        EXPECT_EQ(0, trio.m_bonds[0]);
        EXPECT_EQ(1, trio.m_bonds[1]);
        EXPECT_EQ(2, trio.m_bonds[2]);
        EXPECT_TRUE(dihedrals.m_middle[1].IsMem(0));
        EXPECT_FALSE(dihedrals.m_middle[0].IsMem(0));
        // The trio is stored as 0, 1, 2 but asked for as 2, 0, 1, so the lookup must not depend on
        // the stored order.
        EXPECT_EQ(0, dihedrals.GetIndexOfDihedral(2, 0, 1));
        if (hydrogens)  // a C-H bond is in no dihedral that the table keeps
        {
            // Bond 3 joins C0 to its first hydrogen, so H-C0-C1-C2 is a real chain of three bonds
            // that is still left out.
            EXPECT_EQ(-1, dihedrals.GetIndexOfDihedral(0, 1, 3));
        }
        EXPECT_EQ(-1, dihedrals.GetIndexOfDihedral(0, 1, 99));
    }
}

TEST(AAMapperDescriptors, BondDirectionsFollowDrawing)
{
    // Bond 0 is written from atom 1 to atom 0, so its vector is 0 - 1 = -1 in x; the order of the
    // atoms in the bond sets the sign.
    auto mol = MakeMol(3, {{1, 0}, {1, 2}});
    mol->GetAtom(0)->SetPos(vrPoint3D(0, 0, 0));
    mol->GetAtom(1)->SetPos(vrPoint3D(1, 0, 0));
    mol->GetAtom(2)->SetPos(vrPoint3D(1, 2, 0));
    BondVectors vectors(*mol);
    EXPECT_DOUBLE_EQ(-1.0, vectors.m_vectors[0].x);
    BondDirections directions(vectors);
    // Pi and -pi are the same direction, so the sign is dropped before comparing.
    EXPECT_DOUBLE_EQ(std::numbers::pi, std::fabs(directions.m_directions[0]));  // right to left
    EXPECT_DOUBLE_EQ(std::numbers::pi / 2, directions.m_directions[1]);
}

TEST(AAMapperDescriptors, TopologyCodesSkipExplicitHydrogens)
{
    auto propane = MakeMol(3, {{0, 1}, {1, 2}});
    SimpleTopology plain(*propane);
    EXPECT_EQ(0x04020201u, plain.m_codes[0]);
    EXPECT_EQ(0x04040202u, plain.m_codes[1]);

    // The same carbons with their hydrogens drawn give the same codes.
    auto withH = MakeMol(11, {{0, 1}, {1, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 6}, {1, 7}, {2, 8}, {2, 9}, {2, 10}});
    for (int h = 3; h < 11; ++h)
        withH->GetAtom(h)->SetElement(1);
    withH->Modified();
    SimpleTopology drawn(*withH);
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(plain.m_codes[a], drawn.m_codes[a]) << a;
}

TEST(AAMapperDescriptors, NeighbourCountsByType)
{
    auto mol = MakeMol(4, {{0, 1}, {1, 2}, {1, 3}});
    // The types are just keys chosen here, and no element is set to match: the counts must come
    // from these sets.
    std::map<long, vrSet> byType;
    byType[8] = vrSet(4);
    byType[8].SetMem(2);
    byType[8].SetMem(3);
    byType[6] = vrSet(4);
    byType[6].SetMem(0);
    CountOfNeighborsByType counts(*mol, byType);
    EXPECT_EQ(2, counts.GetCount(1, 8));
    EXPECT_EQ(1, counts.GetCount(1, 6));
    // The one neighbour of atom 0 is atom 1, which is in neither set.
    EXPECT_EQ(0, counts.GetCount(0, 8));
    EXPECT_EQ(0, counts.GetCount(1, 7));  // absent type
    EXPECT_EQ(0, counts.GetCount(1, 9));  // beyond the table
    EXPECT_EQ(0, counts.GetCount(1, -1));
    EXPECT_EQ(0, counts.GetCount(17, 8));
}

TEST(AAMapperDescriptors, HeteroatomSurroundings)
{
    // Pentane: no heteroatom, empty lists.
    auto pentane = MakeMol(5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    HeteroatomDistances none(*pentane, 4, vrSet(5));
    EXPECT_FALSE(none.m_hasHeteroatoms);
    EXPECT_TRUE(none.GetSurroundings(2).empty());
    EXPECT_EQ(0, none.CountMatchingHeteroNeighbors(2, {{8000, 1}}));

    // C0-C1-C2-O3 and N4 on C0: from C0 the oxygen lies three bonds away, from C2 the
    // nitrogen three bonds away; carbons excluded.
    auto mol = MakeMol(5, {{0, 1}, {1, 2}, {2, 3}, {0, 4}});
    mol->GetAtom(3)->SetElement(8);
    mol->GetAtom(4)->SetElement(7);
    mol->Modified();
    vrSet carbons(5);
    carbons.FillRange(0, 2);
    HeteroatomDistances het(*mol, 4, carbons);
    EXPECT_TRUE(het.m_hasHeteroatoms);
    // A key is the element number times 1000 at two bonds and times 1000000 at three. Oxygen three
    // bonds from atom 0 gives 8000000, while the nitrogen bonded directly to it is not listed.
    EXPECT_EQ((HeteroatomDistances::Surroundings{{8000000, 1}}), het.GetSurroundings(0));
    EXPECT_EQ((HeteroatomDistances::Surroundings{{7000, 1}, {8000, 1}}), het.GetSurroundings(1));
    EXPECT_TRUE(het.HasHetWithinDistance(1, 2));
    EXPECT_FALSE(het.HasHetWithinDistance(1, 1));
    EXPECT_TRUE(het.HasHetWithinDistance(1, 4));  // at the maximum distance
    EXPECT_FALSE(het.HasHetWithinDistance(-1, 1));
    EXPECT_FALSE(het.HasHetWithinDistance(50, 1));

    HeteroatomDistances::Surroundings other{{8000, 3}, {7000000, 1}};
    HeteroatomDistances lists(*mol, 4, carbons);
    // The list is overwritten so that the matching is tested on known numbers. Key 8000 alone is
    // shared, with counts 1 and 3, and the smaller one counts; 7000 and 7000000 are the same
    // element at different distances and do not match.
    lists.m_lists[0] = {{7000, 2}, {8000, 1}};
    EXPECT_EQ(1, lists.CountMatchingHeteroNeighbors(0, other));
    EXPECT_EQ(0, lists.CountMatchingHeteroNeighbors(99, other));
}

}  // namespace

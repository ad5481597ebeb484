/*
 * Checks that successive deletions combine into one map from original to current indices, and that
 * index vectors can be rewritten through a map.
 */
#include "vrRenumberingMap.h"

#include <gtest/gtest.h>

namespace {

using V = std::vector<int>;

TEST(RenumberingMapTest, DeletionsCompose)
{
    vrRenumberingMap map(4, 3);
    EXPECT_EQ(V({0, 1, 2, 3}), map.GetAtomMap());

    map.NoteDeletions({0, 1, 2, 3}, {0, 1, 2});
    EXPECT_TRUE(map.IsIdentity());
    EXPECT_EQ(4, map.GetNumAtoms());

    map.NoteDeletions({0, -1, 1, 2}, {-1, 0, 1});
    // The second step uses the numbers left by the first: atom 0 stays 0 and then goes, while atom
    // 3 becomes 2 and then 1.
    map.NoteDeletions({-1, 0, 1}, {0, 1});
    EXPECT_FALSE(map.IsIdentity());
    EXPECT_EQ(V({-1, -1, 0, 1}), map.GetAtomMap());
    EXPECT_EQ(V({-1, 0, 1}), map.GetBondMap());
    EXPECT_EQ(2, map.GetNumAtoms());
    EXPECT_EQ(2, map.GetNumBonds());
}

TEST(RenumberingMapTest, RemapOfVectors)
{
    V values{0, 5, -1};
    // 0 becomes 7; 5 lies outside the map and becomes -1.
    vrRemap_Vectors_Referent_usingVec(values, {7, 8}, -1);
    EXPECT_EQ(V({7, -1, -1}), values);
}

}  // namespace

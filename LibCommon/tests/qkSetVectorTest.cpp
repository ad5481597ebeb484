#include "qkSetVector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Members(const qkSetVector& set)
{
    return std::vector<int>(set.begin(), set.end());
}

TEST(SetVectorTest, AddAndRemoveKeepMembersSortedAndSizeGrowsOnly)
{
    qkSetVector set(0);
    for (int v : {5, 2, 5, 9})
        set.AddHit(v);
    EXPECT_EQ(Members(set), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(set.GetSize(), 10);
    set.RemoveHit(5);
    EXPECT_EQ(Members(set), (std::vector<int>{2, 9}));
    EXPECT_EQ(set.GetSize(), 10);
    set.RemoveHit(4); // not a member
    EXPECT_EQ(Members(set), (std::vector<int>{2, 9}));

    qkSetVector sized(20);
    sized.AddHit(3);
    EXPECT_EQ(sized.GetSize(), 20);
}

TEST(SetVectorTest, FillRangeAddsOrRemovesEveryValue)
{
    qkSetVector set(0);
    set.AddHit(1);
    set.AddHit(4);
    set.AddHit(12);
    set.FillRange(3, 6, true);
    EXPECT_EQ(Members(set), (std::vector<int>{1, 3, 4, 5, 6, 12}));
    EXPECT_EQ(set.GetSize(), 13);
    set.FillRange(20, 21, true);
    EXPECT_EQ(set.GetSize(), 22);
    set.FillRange(4, 20, false);
    EXPECT_EQ(Members(set), (std::vector<int>{1, 3, 21}));
    EXPECT_EQ(set.GetSize(), 22);
    set.FillRange(8, 7, true); // empty range
    EXPECT_EQ(Members(set), (std::vector<int>{1, 3, 21}));
}

} // namespace

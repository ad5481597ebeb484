#include "qkSetVector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Members(const qkSetVector& set) { return std::vector<int>(set.begin(), set.end()); }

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
    set.RemoveHit(4);  // not a member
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
    set.FillRange(8, 7, true);  // empty range
    EXPECT_EQ(Members(set), (std::vector<int>{1, 3, 21}));
}

TEST(SetVectorTest, TextToSetReadsListsAndRanges)
{
    struct Case {
        const char* text;
        int startSize;
        bool ok;
        std::vector<int> members;  // on failure: those read before the error
    };
    const std::vector<Case> cases = {
        {"empty", 0, true, {}},
        {"1,3-5", 0, true, {1, 3, 4, 5}},
        {"2-", 5, true, {2, 3, 4}},  // an open range runs to the size - 1
        {"9,2-", 0, true, {2, 3, 4, 5, 6, 7, 8, 9}},  // ... as the set has grown by then
        {"7-", 5, true, {}},  // starts past the end: nothing
        {"5,5,4-4", 0, true, {4, 5}},
        {"3-1", 0, false, {}},
        {"1-2-3", 0, false, {}},
        {"7,3-1", 0, false, {7}},
        {"1,x", 0, false, {1}},
        // Ranges that would fill memory are refused like malformed lists.
        {"4,1-2000000000", 0, false, {4}},
        {"2000000000,5-", 0, false, {2000000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        qkSetVector set(c.startSize);
        EXPECT_EQ(qkSetVector::TextToSet(c.text, set, false), c.ok);
        EXPECT_EQ(Members(set), c.members);
    }

    // Earlier members go; the size they gave stays.
    qkSetVector set(0);
    set.AddHit(99);
    EXPECT_TRUE(qkSetVector::TextToSet("4", set, false));
    EXPECT_EQ(Members(set), std::vector<int>{4});
    EXPECT_EQ(set.GetSize(), 100);
}

TEST(SetVectorTest, TextToSetLimitsTheWholeSet)
{
    qkSetVector set(0);
    EXPECT_TRUE(qkSetVector::TextToSet("0-999999", set, false));
    EXPECT_EQ(set.size(), 1000000u);
    // Each range is small, but together they would pass a million members.
    EXPECT_FALSE(qkSetVector::TextToSet("0-599999,1000000-1599999", set, false));
    EXPECT_EQ(set.size(), 600000u);
}

TEST(SetVectorTest, TextToSetInHexadecimal)
{
    qkSetVector set(0);
    EXPECT_TRUE(qkTextToSet("10-1F", set, false, true));
    EXPECT_EQ(set.size(), 16u);
    EXPECT_EQ(set.front(), 16);
    EXPECT_EQ(set.back(), 31);
}

}  // namespace

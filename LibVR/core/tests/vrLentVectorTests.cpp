#include "vrTestSupport.h"

#include "vrLentVector.h"

namespace {

struct OuterTag;

// Fills a list of the given kind, and while it is held borrows another of the same kind.
template <class Tag>
std::vector<int> NestedLists(int depth)
{
    vrLentVector<int, Tag> list;
    std::vector<int> seen(list->begin(), list->end());
    list->push_back(depth);
    if (depth > 0) {
        const std::vector<int> inner = NestedLists<Tag>(depth - 1);
        seen.insert(seen.end(), inner.begin(), inner.end());
    }
    // The inner lender must not have written into this one.
    EXPECT_EQ(std::vector<int>{depth}, *list);
    return seen;
}

}  // namespace

TEST(vrLentVector, EveryLenderStartsEmptyAndNestedOnesStayApart)
{
    {
        vrLentVector<int, OuterTag> first;
        first->assign({1, 2, 3});
    }
    // A later lender gets the room back but none of the entries; nested lenders of one kind
    // (a recursive caller) each see a list of their own.
    EXPECT_TRUE(NestedLists<OuterTag>(3).empty());
    vrLentVector<int, OuterTag> again;
    EXPECT_TRUE(again->empty());
}

TEST(vrLentVector, AListGrownPastTheLimitIsNotKept)
{
    struct LargeTag;
    {
        vrLentVector<int, LargeTag> large;
        large->resize(100000);
    }
    vrLentVector<int, LargeTag> next;
    EXPECT_LT(next->capacity(), 100000u);
}

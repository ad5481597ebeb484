#include "qkSmallVectorPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A type of its own, so that no other user of the pool on this thread takes part.
struct Item {
    int value = 0;
};

using Pool = qkSmallVectorPool<Item>;

}  // namespace

TEST(qkSmallVectorPool, KeptRoomComesBackEmptyAndLargeRoomIsNotKept)
{
    if (Pool::kMaxRoom == 0)
        GTEST_SKIP() << "nothing is kept under the address sanitizer";
    std::vector<Item> done{{1}, {2}, {3}};
    done.reserve(6);
    const Item* room = done.data();
    Pool::Keep(done);

    std::vector<Item> taken;
    Pool::Take(taken, 4);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(taken.data(), room);
    EXPECT_GE(taken.capacity(), 6u);

    // Nothing kept now: the room asked for is made.
    std::vector<Item> fresh;
    Pool::Take(fresh, 4);
    EXPECT_TRUE(fresh.empty());
    EXPECT_GE(fresh.capacity(), 4u);
    EXPECT_NE(fresh.data(), room);

    // A list of more than a little room is freed as usual, so it is not handed out again.
    std::vector<Item> large(Pool::kMaxRoom + 1);
    Pool::Keep(large);
    EXPECT_EQ(large.size(), Pool::kMaxRoom + 1);
    std::vector<Item> next;
    Pool::Take(next, 2);
    EXPECT_LE(next.capacity(), Pool::kMaxRoom);
}

TEST(qkSmallVectorPool, TakeMakesTheRoomAskedForWhenNothingIsKept)
{
    // Holds with and without the sanitizer: a list with no kept room gets the room asked for.
    std::vector<Item> list;
    qkVectorPool<Item, 1, 8, struct TakeOnlyTag>::Take(list, 3);
    EXPECT_TRUE(list.empty());
    EXPECT_GE(list.capacity(), 3u);
}

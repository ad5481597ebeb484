/*
 * Follows one relocatable memory block through allocation, resizing, locking, copying and
 * disposal, then checks the error codes for null handles.
 */
#include "compatHandles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace compat {
namespace {

TEST(Handles, SizeStateAndCopies)
{
    // Counts are compared with this starting value, so handles that are alive already do not
    // matter.
    const std::size_t live = LiveHandleCount();
    Handle handle = NewHandleClear(4);
    ASSERT_TRUE(handle);
    EXPECT_EQ(LiveHandleCount(), live + 1);
    EXPECT_EQ(GetHandleSize(handle), 4u);
    EXPECT_EQ(std::memcmp(*handle, "\0\0\0\0", 4), 0);
    std::memcpy(*handle, "abcd", 4);

    // Growing may move the block, so the bytes are read again through the handle afterwards.
    ASSERT_EQ(SetHandleSize(handle, 8), noErr);
    EXPECT_EQ(std::memcmp(*handle, "abcd", 4), 0);
    HLock(handle);
    EXPECT_EQ(HGetState(handle), kHandleLockedBit);
    char* const locked = *handle;
    EXPECT_EQ(SetHandleSize(handle, 100), memFullErr);  // a locked block may not move
    // Shrinking needs no move, so it succeeds even while locked and the address stays the same.
    EXPECT_EQ(SetHandleSize(handle, 2), noErr);
    EXPECT_EQ(*handle, locked);
    HPurge(handle);
    EXPECT_EQ(HGetState(handle), static_cast<std::int8_t>(kHandleLockedBit | kHandlePurgeableBit));
    HSetState(handle, 0);
    EXPECT_EQ(HGetState(handle), 0);

    Handle copy = handle;
    // The argument is both input and output: it goes in as the original handle and comes back as a
    // new one, with the two bytes left after the shrink.
    ASSERT_EQ(HandToHand(&copy), noErr);
    EXPECT_NE(copy, handle);
    EXPECT_EQ(GetHandleSize(copy), 2u);
    EXPECT_EQ(std::memcmp(*copy, "ab", 2), 0);
    DisposeHandle(copy);
    DisposeHandle(handle);
    EXPECT_EQ(LiveHandleCount(), live);

    // Disposal returns no status, so its error is read from MemError.
    DisposeHandle(nullptr);
    EXPECT_EQ(MemError(), nilHandleErr);
    EXPECT_EQ(SetHandleSize(nullptr, 1), nilHandleErr);
    Handle none = nullptr;
    EXPECT_EQ(HandToHand(&none), nilHandleErr);
}

}  // namespace
}  // namespace compat

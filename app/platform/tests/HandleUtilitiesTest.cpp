/*
 * Checks the handle helpers, the scoped handle locker, reference counting and the big-endian
 * integer writers. Handle_New and Handle_Dispose share a process-wide cache of empty handles, so
 * the cache tests use a fixture that drains it first and then judge reuse by pointer equality and
 * by the count of live handles. The other tests do not depend on what the cache holds.
 */
#include "HandleUtilities.h"
#include "ByteOrder.h"
#include "CwReference.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class HandleCacheTest : public ::testing::Test {
protected:
    // Empties the process-wide cache: whatever Handle_New(0) hands out is freed for good.
    void SetUp() override
    {
        // Five rounds match the cache's capacity. DisposeHandle goes past the cache;
        // Handle_Dispose would put the handle straight back and nothing would be drained.
        for (int i = 0; i < 5; ++i)
            compat::DisposeHandle(Handle_New(0));
    }
};

// Handles 0 to 4 fill the cache and handle 5 is freed. Cached handles still count as live, so the
// count drops by one, not six. Reuse then starts from the newest: 4, then 3.
TEST_F(HandleCacheTest, EmptyHandlesAreReusedUpToFiveTheLastFirst)
{
    std::vector<compat::Handle> empties;
    for (int i = 0; i < 6; ++i)
        empties.push_back(Handle_New(0));
    const std::size_t live = compat::LiveHandleCount();
    for (compat::Handle handle : empties)
        Handle_Dispose(handle);
    EXPECT_EQ(compat::LiveHandleCount(), live - 1);  // the sixth found the cache full and was freed
    EXPECT_EQ(Handle_New(0), empties[4]);
    EXPECT_EQ(Handle_New(0), empties[3]);
}

// A handle with contents is freed at once. An empty one disposed while locked comes back with
// state 0, so the next owner does not inherit the lock.
TEST_F(HandleCacheTest, OnlyEmptyHandlesAreCachedAndThoseUnlocked)
{
    compat::Handle full = Handle_New(3);
    ASSERT_TRUE(full);
    const std::size_t live = compat::LiveHandleCount();
    Handle_Dispose(full);
    EXPECT_EQ(compat::LiveHandleCount(), live - 1);

    compat::Handle empty = Handle_New(0);
    Handle_Lock(empty);
    Handle_Dispose(empty);
    compat::Handle again = Handle_New(0);
    EXPECT_EQ(again, empty);
    EXPECT_EQ(compat::HGetState(again), 0);
    Handle_Dispose(again);
    Handle_Dispose(nullptr);
}

TEST(Handles, NewSizesAndCopies)
{
    compat::Handle big = Handle_New(200);  // temporary memory first, the same heap here
    ASSERT_TRUE(big);
    EXPECT_EQ(compat::GetHandleSize(big), 200u);
    big[0][0] = 'z';
    compat::Handle copy = big;
    // The argument is replaced in place by the new copy, so copy stops naming big here and both
    // need disposing. A null argument stays null and gives an error.
    EXPECT_EQ(Handle_NewFromHandle(copy), compat::noErr);
    EXPECT_NE(copy, big);
    EXPECT_EQ(copy[0][0], 'z');
    compat::Handle none = nullptr;
    EXPECT_EQ(Handle_NewFromHandle(none), compat::nilHandleErr);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(Handle_New(-1), nullptr);
    Handle_Dispose(copy);
    Handle_Dispose(big);
}

TEST(Handles, LockerRestoresTheStateItFound)
{
    for (const bool lockedBefore : {false, true}) {
        compat::Handle handle = Handle_New(8);
        // Marking the handle purgeable sets a second state bit. A locker that merely unlocked or
        // cleared the state at the end would fail one of the comparisons below.
        compat::HPurge(handle);
        if (lockedBefore)
            compat::HLock(handle);
        const std::int8_t before = compat::HGetState(handle);
        {
            StHandleLocker lock(handle);
            EXPECT_TRUE(compat::HGetState(handle) & compat::kHandleLockedBit);
        }
        EXPECT_EQ(compat::HGetState(handle), before) << "locked before: " << lockedBefore;
        EXPECT_EQ((compat::HGetState(handle) & compat::kHandleLockedBit) != 0, lockedBefore);
        Handle_Dispose(handle);
    }
    StHandleLocker nothing(nullptr);
}

class Counted : public CwReference {
public:
    explicit Counted(bool& deleted)
        : m_deleted(deleted)
    {
    }
    // The flag is set before the delete, because m_deleted belongs to the object and cannot be
    // used afterwards. The bool it refers to must outlive the object.
    void DeleteThis() override
    {
        m_deleted = true;
        delete this;
    }
    bool HasData() const override { return false; }

private:
    bool& m_deleted;
};

// A new object starts with a count of 1, so AddRef gives 2 and two releases reach 0, where
// DeleteThis runs. The pointer must not be used after that.
TEST(CwReferenceTest, CountsAndDeletesAtZero)
{
    bool deleted = false;
    auto* object = new Counted(deleted);
    EXPECT_EQ(object->AddRef(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(CwRelease(object), 0);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CwAddRef(nullptr), 0);
    EXPECT_EQ(CwRelease(nullptr), 0);
}

TEST(ByteOrderTest, MostSignificantByteFirst)
{
    unsigned char bytes[4] = {};
    INT32_Externalize(bytes, 0x01020304);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 4), (std::vector<unsigned char>{1, 2, 3, 4}));
    // Negative values are written in two's complement: -2 is 0xFFFFFFFE. The 16-bit writer is
    // checked on the first two bytes, as the rest still hold earlier values.
    INT32_Externalize(bytes, -2);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 4), (std::vector<unsigned char>{0xFF, 0xFF, 0xFF, 0xFE}));
    INT16_Externalize(bytes, 0x0102);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 2), (std::vector<unsigned char>{1, 2}));
    INT16_Externalize(bytes, -32768);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 2), (std::vector<unsigned char>{0x80, 0x00}));
}

}  // namespace

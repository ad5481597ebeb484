// Handles with a small cache of empty ones, and the scope guard that keeps a handle locked.
// Main thread only.
#pragma once

#include "compatHandles.h"

#include <cstdint>

// A handle of that size, or null (nothing else is reported). Size 0 takes the most recently
// cached empty handle when there is one; 128 bytes and more try temporary memory first.
compat::Handle Handle_New(std::int32_t size);
// Replaces `handle` by a new copy of its contents; the original stays the caller's. On failure
// the handle is unchanged and the status says why.
compat::OSErr Handle_NewFromHandle(compat::Handle& handle);
// Null does nothing. An empty handle is unlocked and cached while fewer than 5 are; any other is
// freed.
void Handle_Dispose(compat::Handle handle);
void Handle_Lock(compat::Handle handle);

// The memory-criticality brackets and the heap check do nothing here.
void Critical();
void NonCritical();
void CheckMemory();

// Memory set-up at start: the initial arrow cursor.
void SetUpMemory();

// Locks a handle for a scope and then restores its previous state, so a handle that was locked
// before stays locked.
class StHandleLocker {
public:
    explicit StHandleLocker(compat::Handle handle);
    virtual ~StHandleLocker();
    StHandleLocker(const StHandleLocker&) = delete;
    StHandleLocker& operator=(const StHandleLocker&) = delete;

private:
    compat::Handle m_handle;
    std::int8_t m_state = 0;
};

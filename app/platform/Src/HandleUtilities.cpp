/*
 * Allocates, copies, disposes and locks memory handles. Handle_Dispose puts an empty handle on a
 * small stack, and Handle_New takes it off again when size 0 is asked for. StHandleLocker locks a
 * handle for the length of a scope.
 */
#include "HandleUtilities.h"

#include "Cursors.h"
#include "PlatformHooks.h"

#include <array>

namespace {

// Empty, unlocked handles kept for reuse; the most recent is handed out first.
constexpr std::size_t kCachedHandles = 5;
std::array<compat::Handle, kCachedHandles> gHandleCache{};
std::int16_t gCachedCount = 0;

}  // namespace

compat::Handle Handle_New(std::int32_t size)
{
    if (size < 0)
        return nullptr;
    if (size == 0 && gCachedCount > 0)
        return gHandleCache[static_cast<std::size_t>(--gCachedCount)];
    // From 128 bytes up temporary memory is tried first, and the ordinary allocation below is the
    // fallback.
    if (size >= 128) {
        compat::OSErr error = compat::noErr;
        if (compat::Handle handle = compat::TempNewHandle(static_cast<std::size_t>(size), &error);
            handle && error == compat::noErr)
            return handle;
    }
    compat::Handle handle = compat::NewHandle(static_cast<std::size_t>(size));
    if (!handle || compat::MemError() != compat::noErr)
        return nullptr;
    return handle;
}

// On success the variable holds the copy and the original is not disposed, so the caller must
// still have it elsewhere. On failure the variable is unchanged.
compat::OSErr Handle_NewFromHandle(compat::Handle& handle)
{
    compat::Handle copy = handle;
    const compat::OSErr error = compat::HandToHand(&copy);
    if (error == compat::noErr)
        handle = copy;
    return error;
}

void Handle_Dispose(compat::Handle handle)
{
    if (!handle)
        return;
    if (compat::GetHandleSize(handle) == 0 && gCachedCount < static_cast<std::int16_t>(kCachedHandles)) {
        // Unlocked before it is stored, because Handle_New hands it out again as it is.
        compat::HUnlock(handle);
        gHandleCache[static_cast<std::size_t>(gCachedCount++)] = handle;
        return;
    }
    compat::DisposeHandle(handle);
}

void Handle_Lock(compat::Handle handle) { compat::HLock(handle); }

void Critical() { }
void NonCritical() { }
void CheckMemory() { }

void SetUpMemory()
{
    if (!IsPluginVersion())
        Cursor_InitCursor();
}

StHandleLocker::StHandleLocker(compat::Handle handle)
    : m_handle(handle)
{
    if (!m_handle)
        return;
    SaveState(m_handle, m_state);
    compat::HLock(m_handle);
}

// Restoring the saved state instead of unlocking lets lockers nest: a handle that was locked
// before stays locked.
StHandleLocker::~StHandleLocker()
{
    if (m_handle)
        RestoreState(m_handle, m_state);
}

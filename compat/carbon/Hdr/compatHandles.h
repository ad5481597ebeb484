// Relocatable memory blocks ("handles"): a handle points at a master pointer that points at the
// block, so the block may be resized behind it unless it is locked. Main thread only.
#pragma once

#include "compatCarbonTypes.h"

#include <cstddef>
#include <cstdint>

namespace compat {

using Ptr = char*;
using Handle = char**;

// State bits of a handle as HGetState reports them.
inline constexpr std::int8_t kHandleLockedBit = static_cast<std::int8_t>(0x80);
inline constexpr std::int8_t kHandlePurgeableBit = 0x40;
inline constexpr std::int8_t kHandleIsResourceBit = 0x20;

// A new unlocked handle of that size (contents undefined, or zero for NewHandleClear); null with
// MemError() memFullErr when the memory is not there.
Handle NewHandle(std::size_t size);
Handle NewHandleClear(std::size_t size);
// Temporary memory is the same heap here.
Handle TempNewHandle(std::size_t size, OSErr* error);
// Frees the handle and its block; null does nothing (nilHandleErr). A resource's handle is left
// alone (paramErr): it belongs to its resource file (ReleaseResource).
void DisposeHandle(Handle handle);

std::size_t GetHandleSize(Handle handle);
// Resizes the block, keeping its start. A locked handle may shrink but not grow (its block may
// not move): memFullErr. nilHandleErr for null.
OSErr SetHandleSize(Handle handle, std::size_t size);

void HLock(Handle handle);
void HUnlock(Handle handle);
std::int8_t HGetState(Handle handle);
void HSetState(Handle handle, std::int8_t state);
void HPurge(Handle handle);
void HNoPurge(Handle handle);

// Replaces *handle by a new handle holding a copy of its block; the original is untouched.
OSErr HandToHand(Handle* handle);

// The status of the last handle operation: noErr, memFullErr or nilHandleErr.
OSErr MemError();

// Handles alive now (tests use it to see that a handle was freed).
std::size_t LiveHandleCount();

}  // namespace compat

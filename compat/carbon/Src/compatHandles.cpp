/*
 * Provides relocatable memory handles on top of malloc. A handle is the address of a block's data
 * pointer, and the same block keeps the logical size and the state bits, so the calls below cast
 * the handle back to reach them. NewHandle makes the block and DisposeHandle ends it. Calls that
 * make, change or query a handle overwrite one shared error code, so MemError has to be read
 * before the next of them.
 */
#include "compatHandles.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace compat {

namespace {

// The master pointer is the first member, so a handle (its address) leads back to the block.
struct HandleBlock {
    char* data = nullptr;
    std::size_t size = 0;
    // Holds the locked, purgeable and resource bits. The purgeable bit is only recorded here; no
    // code below acts on it.
    std::int8_t state = 0;
};

OSErr gMemError = noErr;
std::size_t gLiveHandles = 0;

HandleBlock* BlockOf(Handle handle) { return reinterpret_cast<HandleBlock*>(handle); }

// Every block has at least one byte, so that a master pointer is never null.
char* AllocateData(std::size_t size) { return static_cast<char*>(std::malloc(size != 0 ? size : 1)); }

}  // namespace

Handle NewHandle(std::size_t size)
{
    // The nothrow form gives null instead of an exception, so the single test of data covers
    // failure of either allocation.
    auto* block = new (std::nothrow) HandleBlock;
    char* data = block ? AllocateData(size) : nullptr;
    if (!data) {
        delete block;
        gMemError = memFullErr;
        return nullptr;
    }
    block->data = data;
    block->size = size;
    ++gLiveHandles;
    gMemError = noErr;
    return &block->data;
}

Handle NewHandleClear(std::size_t size)
{
    Handle handle = NewHandle(size);
    // An empty handle still owns one spare byte, which is outside its size and stays unset.
    if (handle && size)
        std::memset(*handle, 0, size);
    return handle;
}

Handle TempNewHandle(std::size_t size, OSErr* error)
{
    Handle handle = NewHandle(size);
    if (error)
        *error = gMemError;
    return handle;
}

void DisposeHandle(Handle handle)
{
    if (!handle) {
        gMemError = nilHandleErr;
        return;
    }
    HandleBlock* block = BlockOf(handle);
    // A resource's handle belongs to its file, which would keep pointing at freed memory:
    // ReleaseResource frees it.
    if (block->state & kHandleIsResourceBit) {
        gMemError = paramErr;
        return;
    }
    // The data goes first, because the pointer to it lives in the block.
    std::free(block->data);
    delete block;
    --gLiveHandles;
    gMemError = noErr;
}

std::size_t GetHandleSize(Handle handle)
{
    if (!handle) {
        gMemError = nilHandleErr;
        // Zero is also the size of an empty handle; MemError tells the two apart.
        return 0;
    }
    gMemError = noErr;
    return BlockOf(handle)->size;
}

OSErr SetHandleSize(Handle handle, std::size_t size)
{
    if (!handle)
        return gMemError = nilHandleErr;
    HandleBlock* block = BlockOf(handle);
    if (block->state & kHandleLockedBit) {
        // The block of a locked handle may not move: it can shrink in place, never grow.
        if (size > block->size)
            return gMemError = memFullErr;
        // Only the recorded size drops. A locked handle cut from 100 to 40 bytes is then refused
        // 60.
        block->size = size;
        return gMemError = noErr;
    }
    // The data may move, so pointers taken from *handle before must be read again. If this fails,
    // the old data and size stay valid.
    char* data = static_cast<char*>(std::realloc(block->data, size != 0 ? size : 1));
    if (!data)
        return gMemError = memFullErr;
    block->data = data;
    block->size = size;
    return gMemError = noErr;
}

void HLock(Handle handle)
{
    if (handle)
        BlockOf(handle)->state |= kHandleLockedBit;
    gMemError = handle ? noErr : nilHandleErr;
}

void HUnlock(Handle handle)
{
    if (handle)
        BlockOf(handle)->state &= static_cast<std::int8_t>(~kHandleLockedBit);
    gMemError = handle ? noErr : nilHandleErr;
}

std::int8_t HGetState(Handle handle)
{
    gMemError = handle ? noErr : nilHandleErr;
    return handle ? BlockOf(handle)->state : 0;
}

void HSetState(Handle handle, std::int8_t state)
{
    // Replaces all bits at once, the resource bit included, so a value saved from HGetState
    // restores exactly that state.
    if (handle)
        BlockOf(handle)->state = state;
    gMemError = handle ? noErr : nilHandleErr;
}

void HPurge(Handle handle)
{
    if (handle)
        BlockOf(handle)->state |= kHandlePurgeableBit;
    gMemError = handle ? noErr : nilHandleErr;
}

void HNoPurge(Handle handle)
{
    if (handle)
        BlockOf(handle)->state &= static_cast<std::int8_t>(~kHandlePurgeableBit);
    gMemError = handle ? noErr : nilHandleErr;
}

OSErr HandToHand(Handle* handle)
{
    if (!handle || !*handle)
        return gMemError = nilHandleErr;
    const std::size_t size = GetHandleSize(*handle);
    // The copy starts with state 0, neither locked nor a resource. The original stays allocated,
    // and the caller needs another reference to it to dispose of it.
    Handle copy = NewHandle(size);
    if (!copy)
        return gMemError;
    if (size)
        std::memcpy(*copy, **handle, size);
    *handle = copy;
    return gMemError = noErr;
}

OSErr MemError() { return gMemError; }

std::size_t LiveHandleCount() { return gLiveHandles; }

}  // namespace compat

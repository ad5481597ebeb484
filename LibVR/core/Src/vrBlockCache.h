#pragma once

// Atoms and bonds come and go a molecule at a time: reading a file makes a few dozen per record
// and frees them with the molecule, each a block of the C library's of its own. This cache keeps
// freed blocks of up to 504 bytes per thread, in sixteen-byte size classes and at most 1024 per
// class, for the next molecule. A class's blocks are 8 bytes short of a multiple of sixteen, as
// the C library's chunk adds an 8-byte header and rounds to sixteen: an 88-byte atom asked as 96
// bytes took a 112-byte chunk, asked as 88 it takes 96 (molecules keep their atoms and bonds as
// long as they live). Under the address sanitizer every block goes straight to the global
// allocator, so use after free is still seen.

#include <cstddef>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define VR_BLOCK_CACHE_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VR_BLOCK_CACHE_OFF 1
#endif
#endif

namespace vr_block_cache {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kMallocChunkHeader = 8;  // the C library's per-chunk header on 64-bit targets
constexpr std::size_t kLargest = 512 - kMallocChunkHeader;
constexpr std::size_t kClasses = (kLargest + kMallocChunkHeader) / kGrain;
constexpr std::size_t kKeptPerClass = 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Store {
    FreeBlock* heads[kClasses] = {};
    std::size_t counts[kClasses] = {};
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();
};

// Set once the thread's store is gone: blocks freed later go to the global allocator.
inline bool& Gone() noexcept
{
    thread_local bool gone = false;
    return gone;
}

inline Store::~Store()
{
    Gone() = true;
    for (FreeBlock*& head : heads)
        while (head)
            ::operator delete(std::exchange(head, head->next));
}

inline Store* Get() noexcept
{
    if (Gone())
        return nullptr;
    thread_local Store store;
    return &store;
}

// Class k holds blocks of (k + 1) * kGrain - kMallocChunkHeader bytes.
inline std::size_t ClassOf(std::size_t size) noexcept { return (size + kMallocChunkHeader + kGrain - 1) / kGrain - 1; }

inline void* Allocate(std::size_t size)
{
#ifndef VR_BLOCK_CACHE_OFF
    if (size != 0 && size <= kLargest) {
        const std::size_t k = ClassOf(size);
        if (Store* store = Get(); store && store->heads[k]) {
            FreeBlock* block = store->heads[k];
            store->heads[k] = block->next;
            --store->counts[k];
            return block;
        }
        return ::operator new((k + 1) * kGrain - kMallocChunkHeader);
    }
#endif
    return ::operator new(size);
}

inline void Release(void* block, [[maybe_unused]] std::size_t size) noexcept
{
    if (!block)
        return;
#ifndef VR_BLOCK_CACHE_OFF
    if (size != 0 && size <= kLargest) {
        const std::size_t k = ClassOf(size);
        if (Store* store = Get(); store && store->counts[k] < kKeptPerClass) {
            auto* freed = static_cast<FreeBlock*>(block);
            freed->next = store->heads[k];
            store->heads[k] = freed;
            ++store->counts[k];
            return;
        }
    }
#endif
    ::operator delete(block);
}

}  // namespace vr_block_cache

#pragma once

#include <cstddef>
#include <new>

// Exchange-tree objects come and go a tree at a time: a reader builds tens of thousands of them
// and the caller drops them all together. Blocks of up to 1 KB are cut in turn from chunks of
// 64 KB that the thread takes from the C library, and a chunk goes back when its last block is
// released (on whatever thread): allocating is a bump, a tree's objects lie in the order they
// were made, and freeing a tree hands back whole chunks. A chunk stays while any block in it
// lives, so an object kept long keeps its chunk. Under the address sanitizer every block goes
// straight to the C library, so use after free is still seen.
#if defined(__SANITIZE_ADDRESS__)
#define ZVX_BLOCK_CACHE_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZVX_BLOCK_CACHE_OFF 1
#endif
#endif

namespace zvx_cache {

namespace detail {
#ifdef ZVX_BLOCK_CACHE_OFF
inline constexpr bool kCacheOff = true;
#else
inline constexpr bool kCacheOff = false;
#endif
#undef ZVX_BLOCK_CACHE_OFF
inline constexpr std::size_t kCacheGrain = 16;
inline constexpr std::size_t kCacheLargest = 1024;
// Aligned to its size, so that a block finds its chunk by masking its address.
inline constexpr std::size_t kChunkSize = std::size_t{64} << 10;

// The thread's current chunk (null for none), the bytes of it used, and the holds added to it
// for blocks not yet handed out. Trivial, so that it can be read after the thread's destructors
// ran.
struct Current {
    void* chunk;
    std::size_t used;
    std::size_t reserve;
    bool registered;
};
extern constinit thread_local Current tCurrent;

// Allocate when the current chunk cannot give the block at once.
void* AllocateSlowly(std::size_t size);
}  // namespace detail

// A block of at least `size` bytes; throws std::bad_alloc. Inline: the bump from the current
// chunk, with the size known where an object is made, is a few instructions, and a read makes
// an object for every twenty-odd bytes.
inline void* Allocate(std::size_t size)
{
    using namespace detail;
    if (!kCacheOff && size != 0 && size <= kCacheLargest) {
        const std::size_t bytes = (size + kCacheGrain - 1) / kCacheGrain * kCacheGrain;
        Current& current = tCurrent;
        if (current.chunk && current.reserve != 0 && current.used + bytes <= kChunkSize) {
            void* block = static_cast<std::byte*>(current.chunk) + current.used;
            current.used += bytes;
            --current.reserve;
            return block;
        }
    }
    return AllocateSlowly(size);
}
// Gives back a block from Allocate with the same size.
void Release(void* block, std::size_t size) noexcept;

}  // namespace zvx_cache

#include "ZVXBlockCache.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define ZVX_CACHE_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZVX_CACHE_OFF 1
#endif
#endif

namespace {

void* Fresh(std::size_t size)
{
    if (void* block = std::malloc(size))
        return block;
    throw std::bad_alloc();
}

#ifndef ZVX_CACHE_OFF
constexpr std::size_t kCacheGrain = 16;
constexpr std::size_t kCacheLargest = 1024;
// Aligned to its size, so that a block finds its chunk by masking its address.
constexpr std::size_t kChunkSize = std::size_t{64} << 10;

struct Chunk {
    // Blocks handed out and not yet released, plus one while the chunk is a thread's current
    // one; whoever takes the count to zero frees the chunk.
    std::atomic<std::size_t> holds;
};
constexpr std::size_t kChunkHeader = (sizeof(Chunk) + kCacheGrain - 1) / kCacheGrain * kCacheGrain;

// Trivial, so that it can be read after the thread's destructors ran.
struct Current {
    Chunk* chunk;
    std::size_t used;
    bool registered;
};

constinit thread_local Current tCurrent{};

void Drop(Chunk* chunk) noexcept
{
    if (chunk->holds.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        chunk->~Chunk();
        std::free(chunk);
    }
}

struct CurrentRelease {
    ~CurrentRelease()
    {
        if (Chunk* chunk = tCurrent.chunk) {
            tCurrent.chunk = nullptr;
            Drop(chunk);
        }
    }
};

void RegisterRelease()
{
    thread_local CurrentRelease release;
    static_cast<void>(release);
}

void NewChunk()
{
    void* memory = std::aligned_alloc(kChunkSize, kChunkSize);
    if (!memory)
        throw std::bad_alloc();
    Chunk* chunk = new (memory) Chunk{};
    chunk->holds.store(1, std::memory_order_relaxed);
    if (Chunk* old = tCurrent.chunk)
        Drop(old);
    tCurrent.chunk = chunk;
    tCurrent.used = kChunkHeader;
    if (!tCurrent.registered) {
        tCurrent.registered = true;
        RegisterRelease();
    }
}
#endif

}  // namespace

namespace zvx_cache {

void* Allocate(std::size_t size)
{
#ifndef ZVX_CACHE_OFF
    if (size != 0 && size <= kCacheLargest) {
        const std::size_t bytes = (size + kCacheGrain - 1) / kCacheGrain * kCacheGrain;
        if (!tCurrent.chunk || tCurrent.used + bytes > kChunkSize)
            NewChunk();
        Chunk* chunk = tCurrent.chunk;
        void* block = reinterpret_cast<std::byte*>(chunk) + tCurrent.used;
        tCurrent.used += bytes;
        // Only the thread whose current chunk it is adds holds, and it holds one itself.
        chunk->holds.fetch_add(1, std::memory_order_relaxed);
        return block;
    }
#endif
    return Fresh(size != 0 ? size : 1);
}

void Release(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
#ifndef ZVX_CACHE_OFF
    if (size != 0 && size <= kCacheLargest) {
        auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkSize - 1));
        if (chunk == tCurrent.chunk) {
            // The thread's own current chunk: once nothing in it is live, it starts again.
            if (chunk->holds.fetch_sub(1, std::memory_order_acq_rel) == 2)
                tCurrent.used = kChunkHeader;
            return;
        }
        Drop(chunk);
        return;
    }
#else
    static_cast<void>(size);
#endif
    std::free(block);
}

}  // namespace zvx_cache

#undef ZVX_CACHE_OFF

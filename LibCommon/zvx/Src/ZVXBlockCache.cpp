#include "ZVXBlockCache.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace zvx_cache::detail {
constinit thread_local Current tCurrent{};
}  // namespace zvx_cache::detail

namespace {

using zvx_cache::detail::kCacheGrain;
using zvx_cache::detail::kCacheLargest;
using zvx_cache::detail::kCacheOff;
using zvx_cache::detail::kChunkSize;
using zvx_cache::detail::tCurrent;

void* Fresh(std::size_t size)
{
    if (void* block = std::malloc(size))
        return block;
    throw std::bad_alloc();
}

struct Chunk {
    // Blocks handed out and not yet released, plus, while the chunk is a thread's current one,
    // one and the holds that thread took ahead; whoever takes the count to zero frees the chunk.
    std::atomic<std::size_t> holds;
};
constexpr std::size_t kChunkHeader = (sizeof(Chunk) + kCacheGrain - 1) / kCacheGrain * kCacheGrain;

// Holds are taken this many at a time, ahead of the blocks they are for: one atomic add per
// block was a good part of making a tree's objects.
constexpr std::size_t kHoldsAhead = 64;

Chunk* CurrentChunk() { return static_cast<Chunk*>(tCurrent.chunk); }

void Drop(Chunk* chunk, std::size_t holds = 1) noexcept
{
    if (chunk->holds.fetch_sub(holds, std::memory_order_acq_rel) == holds) {
        chunk->~Chunk();
        std::free(chunk);
    }
}

// The thread lets go of its current chunk, with the holds it took ahead.
void DropCurrent() noexcept
{
    if (Chunk* chunk = CurrentChunk()) {
        const std::size_t holds = 1 + tCurrent.reserve;
        tCurrent.chunk = nullptr;
        tCurrent.reserve = 0;
        Drop(chunk, holds);
    }
}

struct CurrentRelease {
    ~CurrentRelease() { DropCurrent(); }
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
    DropCurrent();
    tCurrent.chunk = chunk;
    tCurrent.used = kChunkHeader;
    if (!tCurrent.registered) {
        tCurrent.registered = true;
        RegisterRelease();
    }
}

}  // namespace

namespace zvx_cache {

void* detail::AllocateSlowly(std::size_t size)
{
    if (!kCacheOff && size != 0 && size <= kCacheLargest) {
        const std::size_t bytes = (size + kCacheGrain - 1) / kCacheGrain * kCacheGrain;
        if (!tCurrent.chunk || tCurrent.used + bytes > kChunkSize)
            NewChunk();
        Chunk* chunk = CurrentChunk();
        void* block = reinterpret_cast<std::byte*>(chunk) + tCurrent.used;
        tCurrent.used += bytes;
        // Only the thread whose current chunk it is adds holds, and it holds one itself.
        if (tCurrent.reserve == 0) {
            chunk->holds.fetch_add(kHoldsAhead, std::memory_order_relaxed);
            tCurrent.reserve = kHoldsAhead;
        }
        --tCurrent.reserve;
        return block;
    }
    return Fresh(size != 0 ? size : 1);
}

void Release(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (!kCacheOff && size != 0 && size <= kCacheLargest) {
        auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkSize - 1));
        if (chunk == CurrentChunk()) {
            // The thread's own current chunk: once nothing in it is live, it starts again.
            if (chunk->holds.fetch_sub(1, std::memory_order_acq_rel) == 2 + tCurrent.reserve)
                tCurrent.used = kChunkHeader;
            return;
        }
        Drop(chunk);
        return;
    }
    std::free(block);
}

}  // namespace zvx_cache

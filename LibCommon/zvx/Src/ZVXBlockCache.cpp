#include "ZVXBlockCache.h"

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define ZVX_CACHE_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZVX_CACHE_OFF 1
#endif
#endif

namespace {

#ifndef ZVX_CACHE_OFF
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kKeptBytes = std::size_t{1} << 20;

struct FreeBlock {
    FreeBlock* next;
};

// Trivial, so that it can be read after the thread's destructors ran (objects of static storage
// are destroyed after the main thread's thread-local ones).
struct Cache {
    FreeBlock* heads[kClasses];
    std::size_t keptBytes;
    bool registered;
    bool closed;
};

constinit thread_local Cache tCache{};

struct CacheRelease {
    ~CacheRelease()
    {
        for (FreeBlock*& head : tCache.heads)
            while (FreeBlock* block = head) {
                head = block->next;
                std::free(block);
            }
        tCache.keptBytes = 0;
        tCache.closed = true;
    }
};

// Its destructor is registered for a thread when the thread first keeps a block.
void RegisterRelease()
{
    thread_local CacheRelease release;
    static_cast<void>(release);
}

#endif

void* Fresh(std::size_t size)
{
    if (void* block = std::malloc(size))
        return block;
    throw std::bad_alloc();
}

}  // namespace

namespace zvx_cache {

void* Allocate(std::size_t size)
{
#ifndef ZVX_CACHE_OFF
    if (size != 0 && size <= kLargest) {
        const std::size_t k = (size - 1) / kGrain;
        if (FreeBlock* block = tCache.heads[k]) {
            tCache.heads[k] = block->next;
            tCache.keptBytes -= (k + 1) * kGrain;
            return block;
        }
        return Fresh((k + 1) * kGrain);
    }
#endif
    return Fresh(size != 0 ? size : 1);
}

void Release(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
#ifndef ZVX_CACHE_OFF
    if (size != 0 && size <= kLargest) {
        const std::size_t k = (size - 1) / kGrain;
        const std::size_t bytes = (k + 1) * kGrain;
        Cache& cache = tCache;
        if (!cache.closed && cache.keptBytes + bytes <= kKeptBytes) {
            if (!cache.registered) {
                cache.registered = true;
                RegisterRelease();
            }
            auto* freed = static_cast<FreeBlock*>(block);
            freed->next = cache.heads[k];
            cache.heads[k] = freed;
            cache.keptBytes += bytes;
            return;
        }
    }
#else
    static_cast<void>(size);
#endif
    std::free(block);
}

}  // namespace zvx_cache

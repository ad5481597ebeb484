// The program's global allocation operators: single objects come from the C library allocator,
// and an allocation it cannot satisfy throws std::bad_alloc. The array forms are the run time's.
//
// Small blocks freed by a thread are kept on that thread's lists, one per size class, and
// handed out again before the C library is asked: the chemistry core and the naming engine make
// and drop thousands of small blocks a structure (atoms, bonds, sets, map nodes), in bursts that
// overflow the C library's own per-thread cache. A list holds a bounded number of blocks; beyond
// that, and at the thread's end, blocks go back to the C library.
#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <new>

// The thread sanitizer's run time brings operators of its own, which must see every block: in
// such a build the program's stand aside.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TOLVARINE_OWN_RUNTIME_OPERATORS 1
#endif
#if __has_feature(address_sanitizer)
#define TOLVARINE_NO_BLOCK_LISTS 1
#endif
#endif
// The address sanitizer must see each block freed to tell a use after the free.
#if defined(__SANITIZE_ADDRESS__)
#define TOLVARINE_NO_BLOCK_LISTS 1
#endif

#ifndef TOLVARINE_OWN_RUNTIME_OPERATORS

namespace {

#ifndef TOLVARINE_NO_BLOCK_LISTS

// Class k holds blocks of 16 k + 8 usable bytes, the sizes the C library's own chunks have, so
// that a kept block takes no more memory than the C library would give the request.
constexpr std::size_t kClasses = 16;  // requests of up to 264 bytes
constexpr std::size_t kLargestSmall = 16 * kClasses + 8;
constexpr unsigned kKeptPerClass = 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, so that it is usable before and after the thread's objects live. A closed thread
// keeps no more blocks: its counts stand at the bound.
struct BlockLists {
    FreeBlock* heads[kClasses + 1];
    unsigned counts[kClasses + 1];
    bool closerMade;
};

thread_local BlockLists tLists;

// Gives the kept blocks back when the thread ends; later frees on the thread go straight back.
struct BlockListsCloser {
    ~BlockListsCloser()
    {
        for (std::size_t c = 1; c <= kClasses; ++c) {
            while (FreeBlock* block = tLists.heads[c]) {
                tLists.heads[c] = block->next;
                std::free(block);
            }
            tLists.counts[c] = kKeptPerClass;
        }
    }
};

thread_local BlockListsCloser tCloser;

// The class of a request of 1 to kLargestSmall bytes.
inline std::size_t ClassOfSmallRequest(std::size_t size)
{
    const std::size_t c = (size + 7) / 16;
    return c != 0 ? c : 1;
}

// The closer's construction registers its destructor for the thread.
__attribute__((noinline)) void MakeCloser() noexcept
{
    tLists.closerMade = true;
    (void)&tCloser;
}

// A block of the class from the C library; the thread's first one makes the closer.
__attribute__((noinline)) void* AllocateFresh(std::size_t c) noexcept
{
    if (!tLists.closerMade)
        MakeCloser();
    return std::malloc(16 * c + 8);
}

// `size` is at least 1.
inline void* Allocate(std::size_t size) noexcept
{
    if (size > kLargestSmall)
        return std::malloc(size);
    const std::size_t c = ClassOfSmallRequest(size);
    FreeBlock* block = tLists.heads[c];
    if (!block)
        return AllocateFresh(c);
    tLists.heads[c] = block->next;
    --tLists.counts[c];
    return block;
}

inline void Keep(void* block, std::size_t c) noexcept
{
    auto* kept = static_cast<FreeBlock*>(block);
    kept->next = tLists.heads[c];
    tLists.heads[c] = kept;
    ++tLists.counts[c];
}

// An empty list or a full one. A thread that frees blocks it never made keeps them too, and
// gives them back at its end.
__attribute__((noinline)) void ReleaseToEmptyOrFull(void* block, std::size_t c) noexcept
{
    if (tLists.counts[c] >= kKeptPerClass) {
        std::free(block);
        return;
    }
    if (!tLists.closerMade)
        MakeCloser();
    Keep(block, c);
}

// `c` is the class the block was made for, or one whose requests it can serve.
inline void Release(void* block, std::size_t c) noexcept
{
    // One test for both rare cases, so that the common one calls nothing.
    if (tLists.counts[c] - 1u >= kKeptPerClass - 1u)
        return ReleaseToEmptyOrFull(block, c);
    Keep(block, c);
}

inline void ReleaseSized(void* block, std::size_t size) noexcept
{
    if (size > kLargestSmall)
        std::free(block);
    else
        Release(block, ClassOfSmallRequest(size != 0 ? size : 1));
}

// An unsized free: the block's usable size tells a class whose requests it can serve.
inline void ReleaseUnsized(void* block) noexcept
{
    const std::size_t usable = malloc_usable_size(block);
    const std::size_t c = usable >= 24 ? (usable - 8) / 16 : 0;
    if (c == 0 || c > kClasses)
        std::free(block);
    else
        Release(block, c);
}

#else

inline void* Allocate(std::size_t size) noexcept { return std::malloc(size); }
inline void ReleaseSized(void* block, std::size_t) noexcept { std::free(block); }
inline void ReleaseUnsized(void* block) noexcept { std::free(block); }

#endif

}  // namespace

void* operator new(std::size_t size)
{
    // malloc(0) may return null; a zero-byte request still needs its own address.
    if (void* block = Allocate(size != 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size != 0 ? size : 1); }

void operator delete(void* block) noexcept
{
    if (block)
        ReleaseUnsized(block);
}

// The sized and nothrow forms the compiler may choose must free the same way.
void operator delete(void* block, std::size_t size) noexcept
{
    if (block)
        ReleaseSized(block, size);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    if (block)
        ReleaseUnsized(block);
}

#endif

// The program's global allocation operators: single objects come from the C library allocator,
// and an allocation it cannot satisfy throws std::bad_alloc. The array forms are the run time's.
#include <cstdlib>
#include <new>

// The thread sanitizer's run time brings operators of its own, which must see every block: in
// such a build the program's stand aside.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TOLVARINE_OWN_RUNTIME_OPERATORS 1
#endif
#endif

#ifndef TOLVARINE_OWN_RUNTIME_OPERATORS

void* operator new(std::size_t size)
{
    // malloc(0) may return null; a zero-byte request still needs its own address.
    if (void* block = std::malloc(size != 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size != 0 ? size : 1); }

void operator delete(void* block) noexcept { std::free(block); }

// The sized and nothrow forms the compiler may choose must free the same way.
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }

#endif

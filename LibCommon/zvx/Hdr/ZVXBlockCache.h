#pragma once

#include <cstddef>
#include <new>

// Exchange-tree objects and the entries of their child maps come and go a tree at a time: a
// reader builds hundreds of them and the caller drops them all together, more than the C library
// keeps in its per-thread lists, so most blocks went through its slower general bins. This cache
// keeps freed blocks of up to 1 KB per thread (about 1 MB in all) for the next tree; under the
// address sanitizer every block goes straight to the C library, so use after free is still seen.
namespace zvx_cache {

// A block of at least `size` bytes; throws std::bad_alloc.
void* Allocate(std::size_t size);
// Gives back a block from Allocate with the same size.
void Release(void* block, std::size_t size) noexcept;

// A standard allocator over the cache, for node-based containers of tree objects.
template <class T>
struct Allocator {
    using value_type = T;

    Allocator() noexcept = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Release(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const Allocator<U>&) const noexcept
    {
        return true;
    }
};

}  // namespace zvx_cache

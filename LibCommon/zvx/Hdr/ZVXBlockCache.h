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
namespace zvx_cache {

// A block of at least `size` bytes; throws std::bad_alloc.
void* Allocate(std::size_t size);
// Gives back a block from Allocate with the same size.
void Release(void* block, std::size_t size) noexcept;

}  // namespace zvx_cache

#pragma once

#include <cstddef>
#include <vector>

#include "qkVectorPool.h"

class ZVXBond;
class ZVXNode;

// Spare room for the bond and neighbour lists of nodes. A document read again after one was
// closed makes as many of these short lists as the closed one gave back, and a fresh block of the
// C library's for each, cut from the heap the old tree left in pieces, was a third of a read;
// a tree's worth is kept (two lists of a few pointers for each of 16,384 nodes).
struct ZVXNodeListsTag;
constexpr std::size_t kZVXNodeListsKept = 16384;
constexpr std::size_t kZVXNodeListRoom = 8;
using ZVXNodeBondLists = qkVectorPool<ZVXBond*, kZVXNodeListsKept, kZVXNodeListRoom, ZVXNodeListsTag>;
using ZVXNodeNeighbourLists = qkVectorPool<ZVXNode*, kZVXNodeListsKept, kZVXNodeListRoom, ZVXNodeListsTag>;

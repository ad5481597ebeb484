#pragma once

// Small lists handed back by objects that go and taken by new ones, per thread: reading a file
// makes and frees a few short lists per atom (the bonds at a node), and each was a block of the
// C library's of its own. Up to 1,024 lists of at most eight items are kept per element type.

#include "qkVectorPool.h"

template <class T>
using qkSmallVectorPool = qkVectorPool<T, 1024, 8>;

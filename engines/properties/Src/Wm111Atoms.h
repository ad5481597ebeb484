#pragma once

// Short accessors to the atom records that the atom-typing rules read: neighbour count,
// neighbours, the typing element and the hybridization code.

#include <cstddef>

#include "Basefunc.h"

namespace Wm111::detail {

inline size_t Slot(int i) { return static_cast<size_t>(i); }

// Object is CBaseFunc or CBaseFunc const.
template <class Object>
struct AtomAccess {
    Object& object;

    auto& R(int x) const { return object.Atom(x); }
    int NN(int x) const { return R(x).NeighbourCount; }
    int16_t Nb(int x, int i) const { return R(x).Neighbours[Slot(i)]; }
    int El(int x) const { return R(x).TypeElement; }
    bool Terminal(int x) const { return NN(x) == 1; }
};

}  // namespace Wm111::detail

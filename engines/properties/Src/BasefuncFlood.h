#pragma once

#include "Basefunc.h"

#include <vector>

namespace PropertyEngine {

// Expands a walk level by level from the atoms of level: every neighbour not marked yet is
// marked, counted and joins the next level, until a level is empty.
template <class Count>
void FloodUnmarked(CBaseFunc& m, std::vector<int16_t> level, Count& count)
{
    std::vector<int16_t> next;
    while (!level.empty()) {
        next.clear();
        for (int16_t a : level) {
            AtomRecord const& atom = m.Atom(a);
            for (int s = 1; s <= atom.NeighbourCount; ++s) {
                int16_t const x = atom.Neighbours[static_cast<size_t>(s)];
                if (!m.Atom(x).Mark) {
                    m.Atom(x).Mark = 1;
                    ++count;
                    next.push_back(x);
                }
            }
        }
        level.swap(next);
    }
}

}  // namespace PropertyEngine

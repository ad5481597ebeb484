#pragma once
// A ring of single bonds for the tests of marks drawn inside rings (ring circles, curves).

#include "AtomTestKit.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace testbed {

// A regular ring of `size` atoms at `radius` about the origin, the first on the +x axis, all in
// the first atom's fragment; its bonds in ring order.
inline std::vector<ZVBond*> RegularRing(AtomPageTest& test, int size, double radius)
{
    std::vector<ZVAtom*> atoms;
    ZVGroupLikeThing* group = nullptr;
    for (int k = 0; k < size; ++k) {
        const double turn = 2 * k * std::numbers::pi / size;
        atoms.push_back(test.AtomAt(radius * std::cos(turn), radius * std::sin(turn), group));
        group = atoms.front()->GetOwnGroup();
    }
    std::vector<ZVBond*> bonds;
    for (int k = 0; k < size; ++k)
        bonds.push_back(test.Bond(atoms[k], atoms[(k + 1) % size]));
    return bonds;
}

}  // namespace testbed

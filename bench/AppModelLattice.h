// A sheet of fused six-membered rings on a page of the model's test bed, for the model's
// benchmarks: atoms on the points of an n x n honeycomb, bonds along its edges, every other one
// double.
#pragma once

#include "AppModelTestBed.h"

#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace benchlattice {

struct HexLattice {
    // About `bonds` bonds (n x n hexagons have about 3 n^2); the first hexagon centred near `origin`.
    HexLattice(std::int64_t bonds, double origin)
        : document(std::make_unique<testbed::TestDocument>())
        , page(document->NewPage())
    {
        UndoDisabler quiet(document.get());
        const int n = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(bonds) / 3)));
        const double side = 600;
        const double h = side * std::sqrt(3.0) / 2;
        // The page's interior holds the whole lattice, so that its bond index covers it.
        page.SetInternRect(
            {origin - 2 * side, origin - 2 * side, origin + (1.5 * n + 2) * side, origin + (2 * n + 2) * h + 2 * side});
        std::map<std::pair<long, long>, ZVAtom*> atoms;
        const auto atomAt = [&](double x, double y) {
            const std::pair<long, long> key(std::lround(x), std::lround(y));
            auto it = atoms.find(key);
            if (it == atoms.end())
                it = atoms.emplace(key, page.MakeZVAtom(ZVObject::Point(x, y, 0), nullptr, -1)).first;
            return it->second;
        };
        std::map<std::pair<ZVAtom*, ZVAtom*>, bool> made;
        for (int row = 0; row < n; ++row)
            for (int col = 0; col < n; ++col) {
                const double cx = origin + col * 2 * h + (row % 2) * h;
                const double cy = origin + row * 1.5 * side;
                ZVAtom* corner[6];
                for (int k = 0; k < 6; ++k) {
                    const double a = (60.0 * k - 90) * 3.141592653589793 / 180;
                    corner[k] = atomAt(cx + side * std::cos(a), cy + side * std::sin(a));
                }
                for (int k = 0; k < 6; ++k) {
                    ZVAtom* a = corner[k];
                    ZVAtom* b = corner[(k + 1) % 6];
                    if (made.count({a, b}) || made.count({b, a}))
                        continue;
                    made[{a, b}] = true;
                    bondList.push_back(page.MakeZVBond(a, b, k % 2 == 0 ? 2 : 1, 0, -1, -1, -1));
                }
            }
    }
    std::unique_ptr<testbed::TestDocument> document;
    Page& page;
    std::vector<ZVBond*> bondList;
};

}  // namespace benchlattice

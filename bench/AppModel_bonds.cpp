// Validating every bond of a hexagonal ring lattice (a sheet of fused six-membered rings, some
// double bonds) of about 1,000 and 10,000 bonds. The time per bond ("items per second") at
// 10,000 bonds should stay within twice that at 1,000.

#include "AppModelTestBed.h"

#include "ZVAtom.h"
#include "ZVBond.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using namespace testbed;

namespace {

// Atoms on the points of a honeycomb of cols x rows hexagons, bonds along its edges.
struct Lattice {
    explicit Lattice(std::int64_t bonds)
        : document(std::make_unique<TestDocument>())
        , page(document->NewPage())
    {
        UndoDisabler quiet(document.get());
        // A honeycomb of n x n hexagons has about 3 n^2 bonds.
        const int n = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(bonds) / 3)));
        const double side = 600;
        const double h = side * std::sqrt(3.0) / 2;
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
                const double cx = col * 2 * h + (row % 2) * h;
                const double cy = row * 1.5 * side;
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
    std::unique_ptr<TestDocument> document;
    Page& page;
    std::vector<ZVBond*> bondList;
};

void BM_ValidateBonds(benchmark::State& state)
{
    TestServices services;
    Lattice lattice(state.range(0));
    for (auto _ : state) {
        for (ZVBond* bond : lattice.bondList)
            bond->Invalidate();
        for (ZVBond* bond : lattice.bondList)
            bond->Validate();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lattice.bondList.size()));
}
BENCHMARK(BM_ValidateBonds)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

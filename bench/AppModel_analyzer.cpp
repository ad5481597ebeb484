// The chemical reading of a hexagonal ring lattice (fused six-membered rings, every other bond
// double) of about 1,000 and 10,000 atoms: the analyzer's formula and warnings, then the checks of
// the drawing. The time per atom ("items per second") at 10,000 atoms should stay within twice
// that at 1,000.

#include "AppModelLattice.h"
#include "AppModelTestBed.h"

#include "MoleculeAnalyzer.h"
#include "ZVAtom.h"
#include "ZVBond.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using namespace testbed;

namespace {

// The bonds near a point from a grid of the bonds' midpoints, as a spatial index answers.
class GridTools : public TestTools {
public:
    explicit GridTools(const std::vector<ZVBond*>& bonds)
    {
        for (ZVBond* bond : bonds) {
            const Point a = bond->GetAtom1()->GetPos();
            const Point b = bond->GetAtom2()->GetPos();
            const Point mid((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
            m_cells[Cell(mid)].push_back(bond);
        }
    }
    std::vector<ZVBond*> FindNearBondSet(Page&, const Point& p) override
    {
        std::vector<ZVBond*> near;
        const auto [cx, cy] = Cell(p);
        for (long x = cx - 1; x <= cx + 1; ++x)
            for (long y = cy - 1; y <= cy + 1; ++y)
                if (const auto found = m_cells.find({x, y}); found != m_cells.end())
                    near.insert(near.end(), found->second.begin(), found->second.end());
        return near;
    }

private:
    static std::pair<long, long> Cell(const Point& p) { return {std::lround(p.x / kCell), std::lround(p.y / kCell)}; }
    static constexpr double kCell = 1200;
    std::map<std::pair<long, long>, std::vector<ZVBond*>> m_cells;
};

void BM_AnalyzeLattice(benchmark::State& state)
{
    TestServices services;
    // A honeycomb has about three bonds for every two atoms.
    benchlattice::HexLattice lattice(state.range(0) * 3 / 2, 0);
    ScopedService<ZvToolService> tools(ZvServices::Tools(), std::make_shared<GridTools>(lattice.bondList));
    const ZvSelection& all = lattice.page.AllObjects();
    const auto atoms = static_cast<std::int64_t>(all.RefreshCachedAtoms().size());
    for (auto _ : state) {
        const MoleculeAnalyzer analyzer(all, 0, 0, 0, 0);
        benchmark::DoNotOptimize(analyzer.CountErrors());
    }
    state.SetItemsProcessed(state.iterations() * atoms);
}
BENCHMARK(BM_AnalyzeLattice)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

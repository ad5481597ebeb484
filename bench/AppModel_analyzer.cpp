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

#include <cstdint>

using namespace testbed;

namespace {

void BM_AnalyzeLattice(benchmark::State& state)
{
    TestServices services;
    // A honeycomb has about three bonds for every two atoms.
    benchlattice::HexLattice lattice(state.range(0) * 3 / 2, 0);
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

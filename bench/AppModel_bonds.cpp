// Validating every bond of a hexagonal ring lattice (a sheet of fused six-membered rings, some
// double bonds) of about 1,000 and 10,000 bonds. The time per bond ("items per second") at
// 10,000 bonds should stay within twice that at 1,000.

#include "AppModelLattice.h"
#include "AppModelTestBed.h"

#include "ZVAtom.h"
#include "ZVBond.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

using namespace testbed;

namespace {

struct Lattice : benchlattice::HexLattice {
    explicit Lattice(std::int64_t bonds)
        : HexLattice(bonds, 0)
    {
    }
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

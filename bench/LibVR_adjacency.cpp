// Connection tables, connected regions and fragments on chains and ladders of 1,000 and 19,000
// atoms. The time per atom (the "per_atom" counter) should stay within a factor of two between
// the two sizes: long chains are walked without the frontier, and the frontier of a ladder is
// taken from its lowest member without scanning from the start.
//
// Bond sets hold at most 20,000 members, and a ladder of 19,000 atoms with a rung at every
// position has about 28,500 bonds; the fragment benchmark therefore uses ladders with a rung at
// every tenth position.

#include "vrAdj.h"
#include "vrFragInfo.h"
#include "vrMolecule.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<vrMolecule> Chain(int n)
{
    auto mol = std::make_unique<vrMolecule>();
    for (int i = 0; i < n; ++i)
        mol->AddAtom(vrMolecule::MakeAtom(6, 1.5 * i, 0.0, 0.0));
    for (int i = 0; i + 1 < n; ++i)
        mol->AddBond(vrMolecule::MakeBond(i, i + 1, 1));
    mol->Modified();
    return mol;
}

// Two rails of n / 2 atoms (atoms 2k and 2k + 1 face each other), a rung every `spacing` positions.
std::unique_ptr<vrMolecule> Ladder(int n, int spacing)
{
    auto mol = std::make_unique<vrMolecule>();
    const int half = n / 2;
    for (int k = 0; k < half; ++k) {
        mol->AddAtom(vrMolecule::MakeAtom(6, 1.5 * k, 0.0, 0.0));
        mol->AddAtom(vrMolecule::MakeAtom(6, 1.5 * k, 1.5, 0.0));
    }
    for (int k = 0; k < half; ++k) {
        if (k + 1 < half) {
            mol->AddBond(vrMolecule::MakeBond(2 * k, 2 * k + 2, 1));
            mol->AddBond(vrMolecule::MakeBond(2 * k + 1, 2 * k + 3, 1));
        }
        if (k % spacing == 0)
            mol->AddBond(vrMolecule::MakeBond(2 * k, 2 * k + 1, 1));
    }
    mol->Modified();
    return mol;
}

std::unique_ptr<vrMolecule> Make(bool ladder, int n, int spacing = 1) { return ladder ? Ladder(n, spacing) : Chain(n); }

std::unique_ptr<vrAdj> Table(const vrMolecule& mol)
{
    bool changed = false;
    return std::make_unique<vrAdj>(mol, kvrErrThrow, kvrErrThrow, 0, changed);
}

void PerAtom(benchmark::State& state, int n)
{
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per_atom"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Construction(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto mol = Make(state.range(1) != 0, n);
    for (auto _ : state) {
        auto adj = Table(*mol);
        benchmark::DoNotOptimize(adj.get());
    }
    PerAtom(state, n);
}

void BM_Path_AA(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto mol = Make(state.range(1) != 0, n);
    auto adj = Table(*mol);
    for (auto _ : state) {
        vrSet region = adj->Path_AA(0);
        benchmark::DoNotOptimize(region);
    }
    if (adj->Path_AA(0).Count() != n)
        state.SkipWithError("region is not the whole molecule");
    PerAtom(state, n);
}

void BM_Fragments(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto mol = Make(state.range(1) != 0, n, 10);
    auto adj = Table(*mol);
    for (auto _ : state) {
        vrFragInfo frags(*adj);
        benchmark::DoNotOptimize(frags.GetNumFrags());
    }
    PerAtom(state, n);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"atoms", "ladder"});
    for (int ladder : {0, 1})
        for (int n : {1000, 19000})
            b->Args({n, ladder});
}

}  // namespace

BENCHMARK(BM_Construction)->Apply(Sizes);
BENCHMARK(BM_Path_AA)->Apply(Sizes);
BENCHMARK(BM_Fragments)->Apply(Sizes);

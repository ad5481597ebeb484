// Loading the default element table, and isotope peaks of formulas from
// small molecules to a protein, where the pruning thresholds keep the
// distribution tractable.
#include <benchmark/benchmark.h>

#include <string>

#include "qkFormulaProperties.h"
#include "qkPeriodicTable.h"

namespace {

qk::qkPeriodicTable& LoadedTable()
{
    static qk::qkPeriodicTable table = [] {
        qk::qkPeriodicTable t;
        t.LoadDefault();
        return t;
    }();
    return table;
}

void BM_LoadDefaultTable(benchmark::State& state)
{
    for (auto _ : state) {
        qk::qkPeriodicTable table;
        table.LoadDefault();
        benchmark::DoNotOptimize(table.GetElements().size());
    }
}
BENCHMARK(BM_LoadDefaultTable);

// Carbon count from the argument; H, N, O and S scaled like a protein's.
void BM_MOverZ(benchmark::State& state)
{
    qk::qkPeriodicTable* previous = qk::qkPeriodicTable::SetPTable(LoadedTable());
    const long c = static_cast<long>(state.range(0));
    for (auto _ : state) {
        qk::qkFormulaProperties f;
        f.IncrementAtom(static_cast<double>(c), 6, 0, 0, 0, 0, false);
        f.IncrementAtom(static_cast<double>(c * 3 / 2), 1, 0, 0, 0, 0, false);
        f.IncrementAtom(static_cast<double>(c / 4), 7, 0, 0, 0, 0, false);
        f.IncrementAtom(static_cast<double>(c / 3), 8, 0, 0, 0, 0, false);
        f.IncrementAtom(static_cast<double>(c / 40 + 1), 16, 0, 0, 0, 0, false);
        if (f.GetMWMap(1.0).empty())
            state.SkipWithError("no distribution");
        benchmark::DoNotOptimize(f.GetMOverZ(2).size());
    }
    qk::qkPeriodicTable::SetPTable(*previous);
}
BENCHMARK(BM_MOverZ)->Arg(8)->Arg(60)->Arg(120)->Arg(254)->Unit(benchmark::kMillisecond);

}  // namespace

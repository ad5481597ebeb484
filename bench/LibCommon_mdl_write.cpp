// MDL writing over the fixed V2000 SD set of 247 records (bench/data/mdl_set.sdf): the trees are
// read and converted once, then each is made into a connection table and written as V2000 text
// with the export flags, or as V3000. Times are per set; per_record gives the time per record.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ZVXObject.h"
#include "ffMDL.h"
#include "qkPeriodicTable.h"

#include "BenchMolfileSet.h"

namespace {

void Write(benchmark::State& state, MDLConnTabVersion version)
{
    const auto& trees = MolfileSetTrees();
    qkDateTimeRec when;
    when.year = 2009;
    when.month = 1;
    when.day = 5;
    for (auto _ : state) {
        for (const auto& tree : trees) {
            MDLMolFile molfile(tree.get(), &when);
            molfile.SetVersion(version);
            const std::string text = molfile.str(0x5F, when);
            benchmark::DoNotOptimize(text.data());
        }
    }
    PerItemCounters(state, "record", trees.size());
}

void BM_TreeToV2000(benchmark::State& state) { Write(state, kMDLVersionV2000); }
BENCHMARK(BM_TreeToV2000)->Unit(benchmark::kMicrosecond);

void BM_TreeToV3000(benchmark::State& state) { Write(state, kMDLVersionV3000); }
BENCHMARK(BM_TreeToV3000)->Unit(benchmark::kMicrosecond);

}  // namespace

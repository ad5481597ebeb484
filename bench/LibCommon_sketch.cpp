// Sketch writing and reading over the fixed V2000 SD set of 247 records (bench/data/mdl_set.sdf):
// the trees are read and converted once, then each is made into sketch records and written as a
// binary sketch or as TGF, or its written sketch is read back to records and to a tree. Times
// are per set; per_record gives the time per record.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ZVXObject.h"
#include "ffMDL.h"
#include "ffMDLSketch.h"
#include "qkPeriodicTable.h"

#include "BenchMolfileSet.h"

namespace {

void Write(benchmark::State& state, MDLSketchFormat form)
{
    const auto& trees = MolfileSetTrees();
    for (auto _ : state) {
        for (const auto& tree : trees) {
            const std::string bytes = MDLSketchFile(tree.get()).str(form);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    PerItemCounters(state, "record", trees.size());
}

void Read(benchmark::State& state, MDLSketchFormat form)
{
    std::vector<std::string> written;
    for (const auto& tree : MolfileSetTrees())
        written.push_back(MDLSketchFile(tree.get()).str(form));
    for (auto _ : state) {
        for (const std::string& bytes : written) {
            std::istringstream in(bytes);
            const MDLSketchFile sketch(in);
            const std::unique_ptr<ZVXObject> tree(sketch.MakeDocument());
            benchmark::DoNotOptimize(tree.get());
        }
    }
    PerItemCounters(state, "record", written.size());
}

void BM_TreeToSkc(benchmark::State& state) { Write(state, kMDLSketchBigEndian); }
BENCHMARK(BM_TreeToSkc)->Unit(benchmark::kMicrosecond);

void BM_TreeToTGF(benchmark::State& state) { Write(state, kMDLSketchTGF); }
BENCHMARK(BM_TreeToTGF)->Unit(benchmark::kMicrosecond);

void BM_SkcToTree(benchmark::State& state) { Read(state, kMDLSketchBigEndian); }
BENCHMARK(BM_SkcToTree)->Unit(benchmark::kMicrosecond);

void BM_TGFToTree(benchmark::State& state) { Read(state, kMDLSketchTGF); }
BENCHMARK(BM_TGFToTree)->Unit(benchmark::kMicrosecond);

}  // namespace

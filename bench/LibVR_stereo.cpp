// Drawn-stereo perception per molecule of the committed fixture sets: the perception is built
// afresh each time over a molecule whose connection table, rings and aromaticity are kept.

#include "../LibVR/tests/vrJsonMolecule.h"

#include "vrGraphicalStereo.h"
#include "vrPerceivedAromaticity.h"
#include "vrRingInfo.h"
#include "vrServices.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

std::string DataPath(const char* file)
{
    return (std::filesystem::path(__FILE__).parent_path() / ".." / "LibVR" / "tests" / "data" / file).string();
}

void DrawnStereo(benchmark::State& state, const char* file)
{
    vrInstallRingPerception();
    vrInstallAromaticityPerception();
    const auto molecules = LoadJsonMolecules(DataPath(file));
    for (const JsonMolecule& m : molecules) {
        m.mol->GetRingInfo(vrRingInfo::kPerceiveAll);
        m.mol->GetAromaticityInfo();
        m.mol->GetValenceInfo();
    }
    for (auto _ : state) {
        for (const JsonMolecule& m : molecules) {
            vrGraphicalStereo perception(*m.mol);
            benchmark::DoNotOptimize(perception.Atoms().Count());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(molecules.size()));
    state.counters["per_molecule_us"] = benchmark::Counter(
        1e-6 * static_cast<double>(state.iterations() * static_cast<int64_t>(molecules.size())),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK_CAPTURE(DrawnStereo, first_200, "rings_first200.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawnStereo, cdk2_3D, "rings_cdk2.json")->Unit(benchmark::kMicrosecond);

// Drawn-stereo perception per molecule of the committed fixture sets: the perception is built
// afresh each time over a molecule whose connection table, rings and aromaticity are kept.

#include "BenchSupport.h"
#include "vrJsonMolecule.h"

#include "vrGraphicalStereo.h"
#include "vrPerceivedAromaticity.h"
#include "vrRingInfo.h"
#include "vrServices.h"

#include <benchmark/benchmark.h>

namespace {

void DrawnStereo(benchmark::State& state, const char* file)
{
    vrInstallRingPerception();
    vrInstallAromaticityPerception();
    const auto molecules = LoadJsonMolecules(LibVRTestData(file));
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
    PerMoleculeCounters(state, molecules.size());
}

}  // namespace

BENCHMARK_CAPTURE(DrawnStereo, first_200, "rings_first200.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawnStereo, cdk2_3D, "rings_cdk2.json")->Unit(benchmark::kMicrosecond);

// Symmetry perception (criteria 0, version 0) per molecule of the committed fixture sets.
// Warm: rings, aromaticity and drawn stereo are kept and only the symmetry object is new.
// Cold: the molecule's derived data are dropped first (vrMolecule::Modified), so the
// connection table, rings and aromaticity are built again. Molecules whose perception fails
// are counted in "refused" and timed all the same.

#include "BenchSupport.h"
#include "vrJsonMolecule.h"

#include "vrColorManager.h"
#include "vrGraphicalStereo.h"
#include "vrPerceivedAromaticity.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrSymmetry.h"

#include <benchmark/benchmark.h>

namespace {

bool PerceiveOnce(const vrMolecule& mol, unsigned criteria)
{
    vrSymmetry symmetry(mol, criteria, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    return symmetry.Perceive();
}

void Symmetry(benchmark::State& state, const char* file, bool cold, unsigned criteria)
{
    vrInstallRingPerception();
    vrInstallAromaticityPerception();
    vrInstallDrawnStereoPerception();
    const auto molecules = LoadJsonMolecules(LibVRTestData(file));
    int refused = 0;
    for (const JsonMolecule& m : molecules) {
        m.mol->GetGraphicalStereo();
        refused += PerceiveOnce(*m.mol, criteria) ? 0 : 1;
    }
    for (auto _ : state) {
        for (const JsonMolecule& m : molecules) {
            if (cold) {
                m.mol->Modified();
                m.mol->GetGraphicalStereo();
            }
            benchmark::DoNotOptimize(PerceiveOnce(*m.mol, criteria));
        }
    }
    PerMoleculeCounters(state, molecules.size());
    state.counters["refused"] = refused;
}

}  // namespace

BENCHMARK_CAPTURE(Symmetry, first_200_warm, "rings_first200.json", false, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Symmetry, first_200_cold, "rings_first200.json", true, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Symmetry, cdk2_warm, "rings_cdk2.json", false, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Symmetry, cdk2_cold, "rings_cdk2.json", true, 0)->Unit(benchmark::kMicrosecond);
// Stereo disregarded (0x10 and 0x400): every molecule is perceived.
BENCHMARK_CAPTURE(Symmetry, first_200_no_stereo_warm, "rings_first200.json", false, 0x410)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Symmetry, first_200_no_stereo_cold, "rings_first200.json", true, 0x410)
    ->Unit(benchmark::kMicrosecond);

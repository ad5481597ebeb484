// CIP descriptors as the editor asks for them (every item computed) per molecule of the committed
// fixture sets: the calculation is made afresh each time over a molecule whose stereo
// perception is kept.

#include "BenchSupport.h"
#include "vrJsonMolecule.h"

#include "vrGraphicalStereo.h"
#include "vrPerceivedAromaticity.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrStereoCIP.h"

#include <benchmark/benchmark.h>

namespace {

void EditorDescriptors(benchmark::State& state, const char* file)
{
    vrInstallRingPerception();
    vrInstallAromaticityPerception();
    vrInstallDrawnStereoPerception();
    const auto molecules = LoadJsonMolecules(LibVRTestData(file));
    for (const JsonMolecule& m : molecules)
        m.mol->GetGraphicalStereo();
    for (auto _ : state) {
        for (const JsonMolecule& m : molecules) {
            vrStereoCIP cip(*m.mol, vrStereoCIP::kSpecifiedOnly, false, false, true);
            benchmark::DoNotOptimize(cip.GetAtomStereo(0, true));
        }
    }
    PerMoleculeCounters(state, molecules.size());
}

}  // namespace

BENCHMARK_CAPTURE(EditorDescriptors, first_200, "rings_first200.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorDescriptors, cdk2_3D, "rings_cdk2.json")->Unit(benchmark::kMicrosecond);

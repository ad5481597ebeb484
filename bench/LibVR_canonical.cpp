// Canonical code (version 31, with header) per molecule of the committed fixture sets, derived
// data warm: rings, aromaticity, drawn stereo and the stereo perception are kept, so each code
// orders from the symmetry the molecule keeps (whose tie-broken order is kept after the first
// code) and writes its own table. Molecules without a code are counted in "invalid" and timed
// all the same. Reference: tools/fixtures/time_rdkit_canonical.py.

#include "BenchSupport.h"
#include "vrJsonMolecule.h"

#include "vrCanonicalCode.h"
#include "vrGraphicalStereo.h"
#include "vrPerceivedAromaticity.h"
#include "vrPerceivedStereo.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrSymmetry.h"

#include <benchmark/benchmark.h>

namespace {

void CanonicalCode(benchmark::State& state, const char* file, unsigned criteria)
{
    vrInstallRingPerception();
    vrInstallAromaticityPerception();
    vrInstallDrawnStereoPerception();
    vrInstallSymmetryPerception();
    vrInstallStereoPerception();
    const auto molecules = LoadJsonMolecules(LibVRTestData(file));
    int invalid = 0;
    for (const JsonMolecule& m : molecules) {
        m.mol->GetGraphicalStereo();
        m.mol->GetCyclicallyAlternatingBonds(true);
        m.mol->GetStereo();
        const vrCanonicalCode code(*m.mol, criteria, nullptr, nullptr, 31, nullptr, true);
        invalid += code.IsValid() ? 0 : 1;
    }
    for (auto _ : state) {
        for (const JsonMolecule& m : molecules) {
            const vrCanonicalCode code(*m.mol, criteria, nullptr, nullptr, 31, nullptr, true);
            benchmark::DoNotOptimize(code.BinaryRepresentation().data());
        }
    }
    PerMoleculeCounters(state, molecules.size());
    state.counters["invalid"] = invalid;
}

}  // namespace

BENCHMARK_CAPTURE(CanonicalCode, first_200, "rings_first200.json", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CanonicalCode, cdk2, "rings_cdk2.json", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CanonicalCode, first_200_no_stereo, "rings_first200.json", 0x410)->Unit(benchmark::kMicrosecond);

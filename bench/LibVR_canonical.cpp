// Canonical code (version 31, with header) per molecule of the committed fixture sets, derived
// data warm: rings, aromaticity and drawn stereo are kept, and each code builds its own
// symmetry, canonical order and table (the stereo perception is kept too). Molecules without a
// code are counted in "invalid" and timed all the same. Reference: tools/fixtures/time_rdkit_canonical.py.

#include "../LibVR/tests/vrJsonMolecule.h"

#include "vrCanonicalCode.h"
#include "vrGraphicalStereo.h"
#include "vrPerceivedAromaticity.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrStereo.h"
#include "vrSymmetry.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

std::string DataPath(const char* file)
{
    return (std::filesystem::path(__FILE__).parent_path() / ".." / "LibVR" / "tests" / "data" / file).string();
}

void CanonicalCode(benchmark::State& state, const char* file, unsigned criteria)
{
    vrInstallRingPerception();
    vrInstallAromaticityPerception();
    vrInstallDrawnStereoPerception();
    vrInstallSymmetryPerception();
    vrInstallStereoPerception();
    const auto molecules = LoadJsonMolecules(DataPath(file));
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
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(molecules.size()));
    state.counters["invalid"] = invalid;
    state.counters["per_molecule_us"] = benchmark::Counter(
        1e-6 * static_cast<double>(state.iterations() * static_cast<int64_t>(molecules.size())),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK_CAPTURE(CanonicalCode, first_200, "rings_first200.json", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CanonicalCode, cdk2, "rings_cdk2.json", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CanonicalCode, first_200_no_stereo, "rings_first200.json", 0x410)->Unit(benchmark::kMicrosecond);

// Cold ring perception: the ring information built with full perception over a fresh connection
// table, per molecule of the committed fixture sets (tools/fixtures/make_ring_fixtures.py).
// tools/fixtures/time_rdkit_rings.py times the reference on the same molecules.

#include "BenchSupport.h"
#include "vrJsonMolecule.h"

#include "vrAdj.h"
#include "vrRingInfo.h"
#include "vrServices.h"

#include <benchmark/benchmark.h>

namespace {

void ColdPerception(benchmark::State& state, const char* file)
{
    vrInstallRingPerception();
    const auto molecules = LoadJsonMolecules(LibVRTestData(file));
    std::vector<std::unique_ptr<vrAdj>> tables;
    for (const JsonMolecule& m : molecules) {
        bool changed = false;
        tables.push_back(std::make_unique<vrAdj>(*m.mol, kvrErrThrow, kvrErrDiscard, 0, changed));
        tables.back()->GetFragInfo();
        tables.back()->GetAlpha(false);
    }
    for (auto _ : state) {
        for (const auto& adj : tables) {
            vrRingInfo info(*adj, vrRingInfo::kPerceiveAll);
            info.Build(nullptr);
            benchmark::DoNotOptimize(info.GetNumRings());
        }
    }
    PerMoleculeCounters(state, tables.size());
}

}  // namespace

BENCHMARK_CAPTURE(ColdPerception, first_200, "rings_first200.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ColdPerception, cdk2, "rings_cdk2.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ColdPerception, polycycles, "rings_smiles.json")->Unit(benchmark::kMicrosecond);

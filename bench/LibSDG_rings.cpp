// Ring systems laid out from scratch (mode kN2S): linear acenes of growing length, whose
// analysis peels one ring at a time and whose design attaches each ring to the drawn ones, the
// ring analysis of the longest alone, and whole runs over the drawn ring fixtures.

#include "BenchPerceptions.h"
#include "BenchSupport.h"
#include "vrJsonMolecule.h"

#include "sdg.h"
#include "sdgCleanUp.h"

#include "qkTimer.h"
#include "vrAdj.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPerceivedAromaticity.h"
#include "vrPerceivedStereo.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrStereo.h"
#include "vrSymmetry.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void InstallPerceptions() { benchsupport::InstallCorePerceptions(); }

// A linear acene of n six-membered rings (4n + 2 carbons, no coordinates).
std::unique_ptr<vrMolecule> Acene(int n)
{
    auto mol = std::make_unique<vrMolecule>();
    const int atoms = 4 * n + 2;
    for (int a = 0; a < atoms; ++a)
        mol->AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
    // Two rows of 2n + 1 atoms joined at every second position.
    const int row = 2 * n + 1;
    for (int i = 0; i + 1 < row; ++i) {
        mol->AddBond(vrMolecule::MakeBond(i, i + 1, vrBondCodes::Single));
        mol->AddBond(vrMolecule::MakeBond(row + i, row + i + 1, vrBondCodes::Single));
    }
    for (int i = 0; i < row; i += 2)
        mol->AddBond(vrMolecule::MakeBond(i, row + i, vrBondCodes::Single));
    mol->Modified();
    return mol;
}

void AceneLayout(benchmark::State& state)
{
    InstallPerceptions();
    const auto original = Acene(static_cast<int>(state.range(0)));
    original->GetRingInfo(0);
    for (auto _ : state) {
        vrMolecule copy(*original);
        qkTimeout unlimited(0, false);
        benchmark::DoNotOptimize(SDG_CleanUp(&copy, kN2S, nullptr, nullptr, 1.4, nullptr, &unlimited, nullptr));
    }
    PerItemCounters(state, "ring", static_cast<size_t>(state.range(0)));
}

void AceneRingAnalysis(benchmark::State& state)
{
    InstallPerceptions();
    auto mol = Acene(static_cast<int>(state.range(0)));
    mol->GetStereo();
    qkTimeout unlimited(0, false);
    SDG sdg(*mol, kN2S, nullptr, nullptr, 1.4, &unlimited);
    sdg.CheckIncomingStereochemistry();
    sdg.Initialize();
    sdg.m_iFrag = 0;
    sdg.m_asFrag_F = mol->GetAdjInfo()->GetAtomsInFrag(0);
    sdg.m_bsFrag_F = mol->GetAdjInfo()->GetBondsInFrag(0);
    sdg.mf_deNovo_F = true;
    for (auto _ : state) {
        sdg.m_bondsToPlace_F = sdg.m_bsFrag_F;
        sdg.RA_AssignRingStrategies();
        benchmark::DoNotOptimize(sdg.m_rdus.size());
    }
    PerItemCounters(state, "ring", static_cast<size_t>(state.range(0)));
}

void FusedFixturesFromScratch(benchmark::State& state)
{
    InstallPerceptions();
    auto molecules = LoadJsonMolecules(LibVRTestData("rings_fused.json"));
    for (auto& m : LoadJsonMolecules(LibVRTestData("rings_first200.json")))
        molecules.push_back(std::move(m));
    for (auto _ : state) {
        for (const JsonMolecule& m : molecules) {
            vrMolecule copy(*m.mol);
            qkTimeout unlimited(0, false);
            benchmark::DoNotOptimize(SDG_CleanUp(&copy, kN2S, nullptr, nullptr, 1.4, nullptr, &unlimited, nullptr));
        }
    }
    PerMoleculeCounters(state, molecules.size());
}

}  // namespace

BENCHMARK(AceneLayout)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(AceneRingAnalysis)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(FusedFixturesFromScratch)->Unit(benchmark::kMillisecond);

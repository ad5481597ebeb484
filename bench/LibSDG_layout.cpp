// The layout library on the drawn molecules of the ring fixtures (rings_first200.json, 2D):
// the overlap potential of a whole molecule against itself, which the overlap repair evaluates
// once per trial move, and a whole layout run (state, perception and the stages built so far).

#include "BenchSupport.h"
#include "vrJsonMolecule.h"

#include "sdg.h"
#include "sdgCleanUp.h"

#include "qkTimer.h"
#include "vrGraphicalStereo.h"
#include "vrPerceivedAromaticity.h"
#include "vrPerceivedStereo.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"

#include <benchmark/benchmark.h>

namespace {

void InstallPerceptions()
{
    vrInstallRingPerception();
    vrInstallAromaticityPerception();
    vrInstallDrawnStereoPerception();
    vrInstallSymmetryPerception();
    vrInstallStereoPerception();
}

void OverlapPotential(benchmark::State& state)
{
    InstallPerceptions();
    const auto molecules = LoadJsonMolecules(LibVRTestData("rings_first200.json"));
    qkTimeout unlimited(0, false);
    std::vector<std::unique_ptr<SDG>> states;
    std::vector<vrSet> atoms;
    for (const JsonMolecule& m : molecules) {
        m.mol->GetStereo();
        auto sdg = std::make_unique<SDG>(*m.mol, 0, nullptr, nullptr, 0.0, &unlimited);
        sdg->CheckIncomingStereochemistry();
        sdg->Initialize();
        sdg->m_bndLen_F = m.mol->MedianBondLength(nullptr, k2Dimensions);
        vrSet all(m.mol->GetNA());
        all.Fill();
        atoms.push_back(all);
        states.push_back(std::move(sdg));
    }
    for (auto _ : state) {
        for (size_t i = 0; i < states.size(); ++i) {
            int overlaps = 0;
            benchmark::DoNotOptimize(states[i]->Red_Potent(atoms[i], atoms[i], overlaps, 0.5, nullptr));
        }
    }
    PerMoleculeCounters(state, states.size());
}

void WholeRun(benchmark::State& state)
{
    InstallPerceptions();
    const auto molecules = LoadJsonMolecules(LibVRTestData("rings_first200.json"));
    for (auto _ : state) {
        for (const JsonMolecule& m : molecules) {
            vrMolecule copy(*m.mol);
            qkTimeout unlimited(0, false);
            benchmark::DoNotOptimize(SDG_CleanUp(&copy, kCleanup, nullptr, nullptr, 0.0, nullptr, &unlimited, nullptr));
        }
    }
    PerMoleculeCounters(state, molecules.size());
}

}  // namespace

BENCHMARK(OverlapPotential)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeRun)->Unit(benchmark::kMillisecond);

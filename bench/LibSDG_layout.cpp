// The layout library on the drawn molecules of the ring fixtures (rings_first200.json, 2D):
// the overlap potential of a whole molecule against itself, which the overlap repair evaluates
// once per trial move, and a whole layout run (state, perception and the stages built so far).
// Then the layout gate's set from scratch, per subset: the median and slowest time per molecule
// of a run with the default 5000 ms limit on a copy of the prepared molecule (its rings and
// perceived stereo cached, warm) or on a plain copy (cold), the copy not timed. DeNovoSubset runs
// the subset's molecules one after another in each iteration; DeNovoRepeated runs each molecule
// 20 times in a row, as tools/fixtures/time_rdkit_layout.py times the reference (its
// --interleaved option times the reference the first way). Compare on the same machine.

#include "BenchSupport.h"
#include "sdgLayoutSet.h"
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

#include <algorithm>
#include <chrono>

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

const std::vector<LayoutRecord>& LayoutSet()
{
    static const std::vector<LayoutRecord> records = [] {
        InstallPerceptions();
        auto all = LoadLayoutSet(SourceFile("LibSDG/tests/data/layout_set.json"));
        for (LayoutRecord& r : all)
            r.input->GetStereo();  // rings, aromaticity and stereo perceived once, as a prepared input has them
        return all;
    }();
    return records;
}

// Per molecule of the subset, `rounds` runs in a row in each iteration (on a warm or a plain
// copy, the copy not timed), its mean taken; the subset's median and slowest of those means.
void TimeSubset(benchmark::State& state, const std::string& subset, bool warm, int rounds)
{
    std::vector<const vrMolecule*> molecules;
    for (const LayoutRecord& r : LayoutSet())
        if (r.subset == subset)
            molecules.push_back(r.input.get());
    std::vector<double> seconds(molecules.size(), 0.0);
    int timeouts = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < molecules.size(); ++i) {
            for (int round = 0; round < rounds; ++round) {
                vrMolecule copy(*molecules[i]);
                if (warm)
                    copy.CloneDerivedInfo(*molecules[i],
                                          vrMolecule::kCloneConnectionTable | vrMolecule::kCloneStereo |
                                              vrMolecule::kClonePerception);
                sdgException err(0, nullptr);
                const auto start = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(SDG_CleanUp(&copy, kDeNovo, nullptr, nullptr, 1.5, nullptr, nullptr, &err));
                seconds[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                timeouts += err.type == sdgException::kTookTooLong ? 1 : 0;
            }
        }
    }
    std::vector<double> ms;
    for (double s : seconds)
        ms.push_back(1e3 * s / static_cast<double>(state.iterations() * rounds));
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["slowest_ms"] = ms.empty() ? 0.0 : ms.back();
    state.counters["timeouts"] = timeouts;
    PerMoleculeCounters(state, molecules.size() * static_cast<size_t>(rounds));
}

// The subset's molecules one after another in each iteration.
void DeNovoSubset(benchmark::State& state, const std::string& subset, bool warm) { TimeSubset(state, subset, warm, 1); }

// Each molecule 20 times in a row on a warm copy, as the reference script times it.
void DeNovoRepeated(benchmark::State& state, const std::string& subset) { TimeSubset(state, subset, true, 20); }

}  // namespace

BENCHMARK_CAPTURE(DeNovoRepeated, cdk2, std::string("cdk2"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DeNovoRepeated, first_200, std::string("first_200"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DeNovoRepeated, hard, std::string("hard"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DeNovoSubset, cdk2, std::string("cdk2"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DeNovoSubset, first_200, std::string("first_200"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DeNovoSubset, hard, std::string("hard"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DeNovoSubset, cdk2_cold, std::string("cdk2"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DeNovoSubset, first_200_cold, std::string("first_200"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DeNovoSubset, hard_cold, std::string("hard"), false)->Unit(benchmark::kMillisecond);
BENCHMARK(OverlapPotential)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeRun)->Unit(benchmark::kMillisecond);

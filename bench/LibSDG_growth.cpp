// How the layout from scratch grows with the size of a molecule: ladders (a row of
// four-membered rings), acenes (linearly fused six-membered rings, delocalized) and long chains
// of about 100, 1,000 and 5,000 atoms, each laid out as a line notation's molecule is (mode
// kDeNovo, no time limit) on a copy of a molecule whose rings and stereo are perceived, the copy
// not timed. "per_atom" stays flat for linear growth. When TOLVARINE_LAYOUT_DUMP names a file,
// each benchmark adds one more layout's coordinates to it exactly (hexadecimal), so that two
// builds can be compared to the last bit.

#include "BenchPerceptions.h"
#include "BenchSupport.h"

#include "sdgCleanUp.h"
#include "sdgException.h"
#include "sdgModes.h"

#include "qkTimer.h"
#include "vrGraphicalStereo.h"
#include "vrLongMolecules.h"
#include "vrMolecule.h"
#include "vrPerceivedAromaticity.h"
#include "vrPerceivedStereo.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrStereo.h"
#include "vrSymmetry.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// A chain of carbons, every bond single.
std::unique_ptr<vrMolecule> ChainMolecule(int atoms)
{
    auto mol = std::make_unique<vrMolecule>();
    for (int a = 0; a < atoms; ++a)
        mol->AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
    for (int a = 0; a + 1 < atoms; ++a)
        mol->AddBond(vrMolecule::MakeBond(a, a + 1, vrBondCodes::Single));
    mol->Modified();
    return mol;
}

std::unique_ptr<vrMolecule> Ladder(int atoms) { return LadderMolecule(atoms); }

std::unique_ptr<vrMolecule> Acene(int atoms) { return AceneMolecule(atoms); }

using Maker = std::unique_ptr<vrMolecule> (*)(int);

void Layout(benchmark::State& state, Maker make)
{
    benchsupport::InstallCorePerceptions();
    const auto original = make(static_cast<int>(state.range(0)));
    original->GetStereo();
    int failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vrMolecule copy(*original);
        copy.CloneDerivedInfo(
            *original, vrMolecule::kCloneConnectionTable | vrMolecule::kCloneStereo | vrMolecule::kClonePerception);
        state.ResumeTiming();
        qkTimeout unlimited(0, false);
        sdgException err(0, nullptr);
        if (!SDG_CleanUp(&copy, kDeNovo, nullptr, nullptr, 1.5, nullptr, &unlimited, &err))
            ++failures;
    }
    state.counters["failures"] = failures;
    if (const char* dumpPath = std::getenv("TOLVARINE_LAYOUT_DUMP")) {
        vrMolecule copy(*original);
        copy.CloneDerivedInfo(
            *original, vrMolecule::kCloneConnectionTable | vrMolecule::kCloneStereo | vrMolecule::kClonePerception);
        qkTimeout unlimited(0, false);
        sdgException err(0, nullptr);
        SDG_CleanUp(&copy, kDeNovo, nullptr, nullptr, 1.5, nullptr, &unlimited, &err);
        if (std::FILE* dump = std::fopen(dumpPath, "a")) {
            std::fprintf(dump, "%d", copy.GetNA());
            for (int a = 0; a < copy.GetNA(); ++a)
                std::fprintf(dump, " %a,%a", copy.GetAtom(a)->GetPos().x, copy.GetAtom(a)->GetPos().y);
            std::fprintf(dump, "\n");
            std::fclose(dump);
        }
    }
    PerItemCounters(state, "atom", static_cast<size_t>(original->GetNA()));
}

}  // namespace

BENCHMARK_CAPTURE(Layout, ladder, &Ladder)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Layout, acene, &Acene)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Layout, chain, &ChainMolecule)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

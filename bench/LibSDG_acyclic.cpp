// The acyclic layout from scratch (mode kN2S): whole runs over straight chains, and the chain
// analysis and whole run of a long branched polymer (poly(1-butene), an ethyl branch on every
// second backbone atom), whose chain growth tries every branch.

#include "BenchPerceptions.h"
#include "BenchSupport.h"

#include "sdg.h"
#include "sdgChainMgr.h"
#include "sdgCleanUp.h"

#include "qkTimer.h"
#include "vrAdj.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPerceivedAromaticity.h"
#include "vrPerceivedStereo.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void InstallPerceptions() { benchsupport::InstallCorePerceptions(); }

// Returns the new atom's index, which the builders use as a bond end. Each atom sits at the
// origin, so the input holds no drawing to start from.
int AddCarbon(vrMolecule& mol) { return mol.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0)); }

std::unique_ptr<vrMolecule> Alkane(int n)
{
    auto mol = std::make_unique<vrMolecule>();
    for (int a = 0; a < n; ++a) {
        AddCarbon(*mol);
        // Bonds name atoms by index, counted from 0 in order of adding; the first atom has no
        // predecessor, so n atoms get n - 1 bonds.
        if (a > 0)
            mol->AddBond(vrMolecule::MakeBond(a - 1, a, 1));
    }
    mol->Modified();
    return mol;
}

// CH3-[CH(C2H5)-CH2]n-H.
std::unique_ptr<vrMolecule> Polybutene(int units)
{
    auto mol = std::make_unique<vrMolecule>();
    int last = AddCarbon(*mol);
    // Each unit adds four carbons and moves last to the new chain end, giving 1 + 4 * units atoms.
    // One unit makes bonds 0-1, 1-2, 2-3 and 1-4, and the next unit starts from atom 4.
    for (int k = 0; k < units; ++k) {
        const int branchPoint = AddCarbon(*mol);
        mol->AddBond(vrMolecule::MakeBond(last, branchPoint, 1));
        const int ethyl1 = AddCarbon(*mol);
        mol->AddBond(vrMolecule::MakeBond(branchPoint, ethyl1, 1));
        const int ethyl2 = AddCarbon(*mol);
        mol->AddBond(vrMolecule::MakeBond(ethyl1, ethyl2, 1));
        last = AddCarbon(*mol);
        mol->AddBond(vrMolecule::MakeBond(branchPoint, last, 1));
    }
    mol->Modified();
    return mol;
}

void LayOut(benchmark::State& state, const vrMolecule& input)
{
    for (auto _ : state) {
        // The layout gets a fresh copy and a fresh timer in each pass, so no pass starts from the
        // result of the one before; the copying is part of the measured time.
        vrMolecule copy(input);
        qkTimeout unlimited(0, false);
        benchmark::DoNotOptimize(SDG_CleanUp(&copy, kN2S, nullptr, nullptr, 1.4, nullptr, &unlimited, nullptr));
    }
    state.counters["atoms"] = static_cast<double>(input.GetNA());
}

void Alkanes(benchmark::State& state)
{
    InstallPerceptions();
    // The temporary molecule lives until the end of this statement, so the reference stays valid
    // throughout LayOut.
    LayOut(state, *Alkane(static_cast<int>(state.range(0))));
}

void PolymerLayout(benchmark::State& state)
{
    InstallPerceptions();
    LayOut(state, *Polybutene(static_cast<int>(state.range(0))));
}

void PolymerChains(benchmark::State& state)
{
    InstallPerceptions();
    auto mol = Polybutene(static_cast<int>(state.range(0)));
    mol->GetStereo();
    qkTimeout unlimited(0, false);
    SDG sdg(*mol, kN2S, nullptr, nullptr, 1.4, &unlimited);
    sdg.CheckIncomingStereochemistry();
    sdg.Initialize();
    // Sets by hand the state that the chain analysis works on: the chain is connected, so fragment
    // 0 holds all its atoms. This follows Initialize, and the loop then times the analysis alone
    // on the same SDG.
    sdg.m_iFrag = 0;
    sdg.m_asFrag_F = sdg.m_adj->GetAtomsInFrag(0);
    sdg.m_asFringe_F = vrSet(sdg.m_nAtoms);
    sdg.m_asFrozen_F = vrSet(sdg.m_nAtoms);
    sdg.mf_deNovo_F = true;
    for (auto _ : state) {
        sdg.m_pChainMgr->Analyze();
        benchmark::DoNotOptimize(sdg.m_pChainMgr->LongestChain());
    }
    state.counters["atoms"] = static_cast<double>(mol->GetNA());
}

}  // namespace

BENCHMARK(Alkanes)->Arg(8)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);
// The arguments are repeat units, not atoms: 250 gives 1001 atoms and 2250 gives 9001.
BENCHMARK(PolymerLayout)->Arg(250)->Arg(2250)->Unit(benchmark::kMillisecond);
BENCHMARK(PolymerChains)->Arg(250)->Arg(2250)->Unit(benchmark::kMillisecond);

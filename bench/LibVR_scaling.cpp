// How the identity work grows with the size of a molecule: ladders (a row of four-membered
// rings, all single bonds) and acenes (linearly fused six-membered rings, drawn delocalized as a
// line notation gives them) of about 1,000, 2,000 and 5,000 atoms. Each operation runs on a
// molecule whose other derived data are kept: ring perception over a kept connection table
// (message passing at these sizes), symmetry, canonical code and the CIP descriptors; and the
// perceptions a molecule read from a file is given, on a fresh copy of it. The argument is the
// atom count asked for; "atoms" is the count built, "per_atom" the time per atom, which stays
// flat for linear growth and grows slowly for n log n.

#include "BenchFirstCode.h"
#include "BenchPerceptions.h"
#include "BenchSupport.h"

#include "vrAdj.h"
#include "vrCanonicalCode.h"
#include "vrGraphicalStereo.h"
#include "vrLongMolecules.h"
#include "vrMolecule.h"
#include "vrPerceivedAromaticity.h"
#include "vrPerceivedStereo.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrStereo.h"
#include "vrStereoCIP.h"
#include "vrSymmetry.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

namespace {

std::unique_ptr<vrMolecule> Ladder(int atoms) { return LadderMolecule(atoms); }

std::unique_ptr<vrMolecule> Acene(int atoms) { return AceneMolecule(atoms); }

using Maker = std::unique_ptr<vrMolecule> (*)(int);

// One molecule per shape and size, made once, with rings, aromaticity, both stereo perceptions
// and its symmetry built.
const vrMolecule& Molecule(Maker make, int atoms)
{
    static std::map<std::pair<Maker, int>, std::unique_ptr<vrMolecule>> made;
    auto& mol = made[{make, atoms}];
    if (!mol) {
        benchsupport::InstallCorePerceptions();
        mol = make(atoms);
        mol->GetRingInfo(vrRingInfo::kPerceiveAll);
        mol->GetCyclicallyAlternatingBonds(true);
        mol->GetGraphicalStereo();
        mol->GetStereo();
        // The canonical code orders from the symmetry the molecule keeps, as on the editor's road.
        mol->GetSymmetry(0, 0);
    }
    return *mol;
}

void Counters(benchmark::State& state, const vrMolecule& mol)
{
    PerItemCounters(state, "atom", static_cast<std::size_t>(mol.GetNA()));
}

void Rings(benchmark::State& state, Maker make)
{
    const vrMolecule& mol = Molecule(make, static_cast<int>(state.range(0)));
    bool complete = true;
    for (auto _ : state) {
        vrRingInfo info(*mol.PeekAdjInfo(), vrRingInfo::kPerceiveAll);
        info.Build(nullptr);
        complete = complete && info.IsComplete();
        benchmark::DoNotOptimize(info.GetNumRings());
    }
    Counters(state, mol);
    state.counters["complete"] = complete;
}

void Symmetry(benchmark::State& state, Maker make)
{
    const vrMolecule& mol = Molecule(make, static_cast<int>(state.range(0)));
    bool perceived = true;
    for (auto _ : state) {
        vrSymmetry symmetry(mol, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
        perceived = perceived && symmetry.Perceive();
    }
    Counters(state, mol);
    state.counters["perceived"] = perceived;
}

void CanonicalCode(benchmark::State& state, Maker make)
{
    const vrMolecule& mol = Molecule(make, static_cast<int>(state.range(0)));
    bool valid = true;
    for (auto _ : state) {
        const vrCanonicalCode code(mol, 0, nullptr, nullptr, 31, nullptr, true);
        valid = valid && code.IsValid();
    }
    Counters(state, mol);
    state.counters["valid"] = valid;
}

// The first code: ordered from a symmetry made afresh (untimed) before each iteration, as the
// molecule's first code orders from the symmetry its perception made; the code above reads the
// order kept from the last one.
void FirstCode(benchmark::State& state, Maker make)
{
    const vrMolecule& mol = Molecule(make, static_cast<int>(state.range(0)));
    bool valid = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<vrSymmetry> symmetry = FreshSymmetry(mol);
        state.ResumeTiming();
        {
            vrSerCtOut out(vrSymCanVers::kDefaultVersion, 0, true, false, true);
            WriteFirstCode(*symmetry, out);
            valid = valid && out.IsValid();
        }
        state.PauseTiming();
        symmetry.reset();
        state.ResumeTiming();
    }
    Counters(state, mol);
    state.counters["valid"] = valid;
}

// What a molecule read from a file is given before it is used: rings, aromaticity and both
// stereo perceptions, on a fresh copy of the molecule made untimed before each iteration.
void Perception(benchmark::State& state, Maker make)
{
    const int atoms = static_cast<int>(state.range(0));
    Molecule(make, atoms);
    std::unique_ptr<vrMolecule> mol;
    for (auto _ : state) {
        state.PauseTiming();
        mol = make(atoms);
        state.ResumeTiming();
        mol->GetRingInfo(vrRingInfo::kPerceiveAll);
        mol->GetCyclicallyAlternatingBonds(true);
        mol->GetGraphicalStereo();
        mol->GetStereo();
        state.PauseTiming();
        mol.reset();
        state.ResumeTiming();
    }
    Counters(state, Molecule(make, atoms));
}

void CIP(benchmark::State& state, Maker make)
{
    const vrMolecule& mol = Molecule(make, static_cast<int>(state.range(0)));
    bool settled = true;
    for (auto _ : state) {
        vrStereoCIP cip(mol, vrStereoCIP::kSpecifiedOnly, false, false, true);
        settled = settled && !cip.AnyItemsUndetermined();
    }
    Counters(state, mol);
    state.counters["settled"] = settled;
}

}  // namespace

#define SCALING(op)                                                                                                    \
    BENCHMARK_CAPTURE(op, ladder, &Ladder)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);            \
    BENCHMARK_CAPTURE(op, acene, &Acene)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)

SCALING(Rings);
SCALING(Symmetry);
SCALING(CanonicalCode);
SCALING(FirstCode);
SCALING(CIP);
SCALING(Perception);

// Parent hydrides of the naming engine: the numberings of a substituted ring narrowed by the
// substituent rule, the numberings of a two-ring assembly, the mancude count of large rings,
// which the indicated-hydrogen search repeats once per trial set of positions, the choice of
// parent chain in whole names, with descriptors, the numberings of a five-ring assembly, and the
// cut of a bridged fused block of many rings.

#include "vrSmilesTestSupport.h"

#include "sn.h"
#include "sn_parentHydrideRing.h"
#include "sn_structutils.h"

#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrStartup.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void Install()
{
    vrEnsureElementTable();
    vrInstallCoreServices();
}

class Owner : public SNParentOwner {
public:
    using SNParentOwner::SNParentOwner;
    void GetStereoChemicalInfo(const SNParentHydride&, SNStereoAtomMap&, SNStereoBondMap&, vrSet&,
                               vrSet&) const override
    {
    }
};

vrSet AllAtoms(const vrMolecule& mol)
{
    vrSet atoms;
    atoms.FillRange(0, mol.GetNA() - 1);
    return atoms;
}

void BM_SubstitutedRingNumbering(benchmark::State& state)
{
    Install();
    auto mol = vrMoleculeFromSmiles("CC1CC(C)CC(Cl)C1");
    const vrSet ring = vrGetRingInfo(*mol)->RingAtoms();
    Owner owner(*mol);
    for (auto _ : state) {
        std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, ring, baseTypeNone));
        parent->FindLowestSubstituentLocants(nullptr);
        benchmark::DoNotOptimize(parent->GetNumberingChoices().size());
    }
    StructureToName_Dispose();
}
BENCHMARK(BM_SubstitutedRingNumbering)->Unit(benchmark::kMicrosecond);

void BM_AssemblyNumbering(benchmark::State& state)
{
    Install();
    auto mol = vrMoleculeFromSmiles("C1=CC=C(C=C1)C2=CC=CC=C2");
    Owner owner(*mol);
    for (auto _ : state) {
        std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, AllAtoms(*mol), baseTypeNone));
        benchmark::DoNotOptimize(parent->GetNumberingChoices().size());
    }
    StructureToName_Dispose();
}
BENCHMARK(BM_AssemblyNumbering)->Unit(benchmark::kMicrosecond);

// A saturated carbocycle of the given size, every ring bond a candidate.
void BM_MancudeCount(benchmark::State& state)
{
    Install();
    const int size = static_cast<int>(state.range(0));
    auto mol = vrMoleculeFromSmiles("C1" + std::string(static_cast<size_t>(size - 1), 'C') + "1");
    const vrRingInfo* rings = vrGetRingInfo(*mol);
    const vrSet& bonds = rings->GetRing(0).bonds;
    const vrSet atoms = AllAtoms(*mol);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetDoubleBondsMaxCount(*mol, vrMakeSet(0), bonds, vrSet(), atoms, bonds, nullptr));
}
BENCHMARK(BM_MancudeCount)->Arg(6)->Arg(18)->Arg(60)->Unit(benchmark::kMicrosecond);

// Whole names of branched alkanes: every candidate chain of equal length is numbered and its
// substituents named, recursively, before the parent is chosen.
void BM_BranchedAlkaneName(benchmark::State& state)
{
    Install();
    auto mol = vrMoleculeFromSmiles(state.range(0) == 0 ? "CC(C)C(CC)CCC"
                                                        : "CC(C)(C)C(C(C)(C)C)(C(C)(C)C)C(C(C)(C)C)(C(C)(C)C)C(C)(C)C");
    for (auto _ : state)
        benchmark::DoNotOptimize(StructureToName_GetName(*mol));
    StructureToName_Dispose();
}
BENCHMARK(BM_BranchedAlkaneName)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole name of a quinquephenyl: its assembly has tens of thousands of numberings, which
// the junction rule compares by a few atom locants each.
void BM_QuinquephenylName(benchmark::State& state)
{
    Install();
    auto mol =
        vrMoleculeFromSmiles("O=Cc1cc(-c2cc(Cl)ccc2O)c(-c2cc(C=O)c(Br)cc2-c2cc(C=O)c(Br)cc2-c2cc(Cl)ccc2O)cc1Br");
    for (auto _ : state)
        benchmark::DoNotOptimize(StructureToName_GetName(*mol));
    StructureToName_Dispose();
}
BENCHMARK(BM_QuinquephenylName)->Unit(benchmark::kMillisecond);

// The whole name of a protected hexapeptide with eight centres: the roads and the parent
// candidates ask for the descriptors of the molecule and of its copies many times.
void BM_StereoPeptideName(benchmark::State& state)
{
    Install();
    auto mol = vrMoleculeFromSmiles(
        "CC[C@@H](C)[C@@H](NC(=O)[C@@H](CCSC)NC(=O)[C@@H](CCCCNC(=O)OC1C2CC3CC(C2)CC1C3)NC(=O)OC(C)(C)C)C(=O)"
        "N[C@H](CO)C(=O)N[C@@H](Cc1ccccc1)C(=O)N[C@@H](C(=O)N=[N+]=[N-])[C@H](C)O");
    for (auto _ : state)
        benchmark::DoNotOptimize(StructureToName_GetName(*mol));
    StructureToName_Dispose();
}
BENCHMARK(BM_StereoPeptideName)->Unit(benchmark::kMillisecond);

// The whole name of a steroid diene's maleic anhydride adduct with its epoxide: the search for
// the largest fused system runs over the connected combinations of the block's 19 rings, the
// perceived ones and those around the etheno bridge.
void BM_BridgedFusedManyRingsName(benchmark::State& state)
{
    Install();
    auto mol = vrMoleculeFromSmiles("CC(=O)OC1CCC2(C)C3(C1)C=CC4(C5CCC(C(C)=O)C5(C)CC6OC246)C7C3C(=O)OC7=O");
    for (auto _ : state)
        benchmark::DoNotOptimize(StructureToName_GetName(*mol));
    StructureToName_Dispose();
}
BENCHMARK(BM_BridgedFusedManyRingsName)->Unit(benchmark::kMillisecond);

}  // namespace

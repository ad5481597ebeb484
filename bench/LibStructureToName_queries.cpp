// The naming engine's queries: reading the built-in query tables into configurations (once per
// engine), and the search of the retained names for molecules that have one and that have none,
// where the cheap screens should reject most table entries before any atom-by-atom search.

#include "vrSmilesTestSupport.h"

#include "sn.h"
#include "sn_structname.h"
#include "sn_trivialnames.h"

#include "vrPeriodicTable.h"
#include "vrStartup.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void Install()
{
    vrEnsureElementTable();
    vrInstallCoreServices();
}

void BM_LoadQueryTables(benchmark::State& state)
{
    Install();
    for (auto _ : state) {
        StructureToName_Dispose();
        StructName* engine = StructName::Instance();
        benchmark::DoNotOptimize(engine->GetRingFusionParentStructureQueries().size());
        benchmark::DoNotOptimize(engine->GetTrivialNameGenerator(acid));
    }
    StructureToName_Dispose();
}
BENCHMARK(BM_LoadQueryTables)->Unit(benchmark::kMillisecond);

void BM_RetainedNames(benchmark::State& state)
{
    Install();
    StructureToName_Dispose();
    const std::vector<std::string> smiles = {"CC(C)C",           "CC1=CC=C(C)C=C1",      "CC1=CC=CC=C1",
                                             "O=C1C=CC(=O)C=C1", "CCCCCCCCCCCCCCCC(C)C", "C1=CC=C2C=CC=CC2=C1"};
    std::vector<std::unique_ptr<vrMolecule>> molecules;
    for (const std::string& s : smiles)
        molecules.push_back(vrMoleculeFromSmiles(s));
    StructName* engine = StructName::Instance();
    const trivialNameType kinds[] = {global, globalAromatic, globalSubstituted, globalAromaticSubstituted};
    for (auto _ : state) {
        for (const auto& mol : molecules)
            for (trivialNameType kind : kinds)
                benchmark::DoNotOptimize(
                    engine->GetTrivialNameGenerator(kind)->GetTrivialName(false, *mol, *mol, vrSet(), vrSet()));
    }
    StructureToName_Dispose();
}
BENCHMARK(BM_RetainedNames)->Unit(benchmark::kMicrosecond);

}  // namespace

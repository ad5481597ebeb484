// Whole names of drug-like molecules: the NCI SMILES that Debian's RDKit data package installs
// (/usr/share/RDKit/Data/NCI/first_5K.smi, or the file TOLVARINE_NCI_SMILES names), each read
// once, then named in every iteration as the program names a structure (the engine started with
// the program's time limits, 100 ms a query and 1,000 ms a name). The counters give the time per
// molecule and how many of them were named (the rest are refusals, a timeout among them when the
// machine is loaded). tools/naming/measure_names times the same names one by one.

#include "BenchSupport.h"
#include "vrSmilesTestSupport.h"

#include "sn.h"

#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrStartup.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string NciPath() { return NciSmilesPath(); }

// The readable molecules of the file; empty when the file is missing.
std::vector<std::unique_ptr<vrMolecule>> ReadMolecules()
{
    std::vector<std::unique_ptr<vrMolecule>> out;
    for (const std::string& smiles : SmilesOfFile(NciPath())) {
        try {
            out.push_back(vrMoleculeFromSmiles(smiles));
        } catch (const std::exception&) {
            // A line the reader refuses is not named by the program either.
        }
    }
    return out;
}

void BM_NciNames(benchmark::State& state)
{
    vrEnsureElementTable();
    vrInstallCoreServices();
    StructureToName_Dispose();
    if (!StructureToName_Initialize(100, 1000)) {
        state.SkipWithError("the naming engine does not start");
        return;
    }
    const std::vector<std::unique_ptr<vrMolecule>> molecules = ReadMolecules();
    if (molecules.empty()) {
        state.SkipWithError(("no molecules in " + NciPath()).c_str());
        return;
    }
    size_t named = 0;
    for (auto _ : state) {
        named = 0;
        for (const auto& mol : molecules) {
            const std::string name = StructureToName_GetName(*mol);
            if (!name.empty() && name.front() != '%')
                ++named;
            benchmark::DoNotOptimize(name.data());
        }
    }
    PerMoleculeCounters(state, molecules.size());
    state.counters["molecules"] = static_cast<double>(molecules.size());
    state.counters["named"] = static_cast<double>(named);
    StructureToName_Dispose();
}
BENCHMARK(BM_NciNames)->Unit(benchmark::kMillisecond);

}  // namespace

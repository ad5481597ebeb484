// SMILES reading over a fixed set of 247 drug-like structures (bench/data/smiles_set.smi, made by
// tools/data/make_smiles_set.py): parsing into the line-notation molecule alone, and parsing
// followed by the conversion into an exchange tree. Times are per set; divide by the line count
// (reported as a counter) for the time per line.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ZVXObject.h"
#include "ffLineNotation.h"
#include "qkPeriodicTable.h"

#include "BenchSupport.h"

namespace {

const std::vector<std::string>& Lines()
{
    static const std::vector<std::string> lines = [] {
        qk::qkPeriodicTable::m_defaultTable.LoadDefault();
        std::ifstream in = OpenSourceFile("bench/data/smiles_set.smi");
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                out.push_back(line);
        return out;
    }();
    return lines;
}

void BM_ParseSMILES(benchmark::State& state)
{
    const auto& lines = Lines();
    for (auto _ : state) {
        for (const std::string& line : lines) {
            LineNotationMol mol(line, SMILES);
            benchmark::DoNotOptimize(mol.atoms.data());
        }
    }
    PerItemCounters(state, "line", lines.size());
}
BENCHMARK(BM_ParseSMILES)->Unit(benchmark::kMicrosecond);

void BM_ParseSMILESToTree(benchmark::State& state)
{
    const auto& lines = Lines();
    for (auto _ : state) {
        for (const std::string& line : lines) {
            LineNotationMol mol(line, SMILES);
            std::unique_ptr<ZVXObject> tree(mol.MakeDocument());
            benchmark::DoNotOptimize(tree.get());
        }
    }
    PerItemCounters(state, "line", lines.size());
}
BENCHMARK(BM_ParseSMILESToTree)->Unit(benchmark::kMicrosecond);

}  // namespace

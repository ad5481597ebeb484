// SMILES writing over the fixed set of 247 structures of bench/data/smiles_set.smi: each line is
// read once into an exchange tree and from there into the line-notation model, as the export
// road does; the benchmark times AsSMILES over the whole set. Divide by the line count (reported
// as a counter) for the time per line.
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

const std::vector<LineNotationMol>& Molecules()
{
    static const std::vector<LineNotationMol> molecules = [] {
        qk::qkPeriodicTable::m_defaultTable.LoadDefault();
        std::ifstream in = OpenSourceFile("bench/data/smiles_set.smi");
        std::vector<LineNotationMol> out;
        for (std::string line; std::getline(in, line);) {
            if (line.empty())
                continue;
            const LineNotationMol parsed(line, SMILES);
            const std::unique_ptr<ZVXObject> tree(parsed.MakeDocument());
            out.emplace_back(tree.get());
        }
        return out;
    }();
    return molecules;
}

void BM_WriteSMILES(benchmark::State& state)
{
    const auto& molecules = Molecules();
    for (auto _ : state) {
        for (const LineNotationMol& mol : molecules) {
            std::string text = mol.AsSMILES(false, nullptr);
            benchmark::DoNotOptimize(text.data());
        }
    }
    PerItemCounters(state, "line", molecules.size());
}
BENCHMARK(BM_WriteSMILES)->Unit(benchmark::kMicrosecond);

}  // namespace

// The fragment logP engine's SMILES reader up to its Kekule step: the parse, valences and
// hydrogens, and the bond-order search, on everyday structures and on the worst case the search
// has to give up on.

#include "BenchSupport.h"
#include "FlpErrors.h"
#include "FlpMolecule.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string>& Everyday()
{
    static const std::vector<std::string> set = {
        "CC(=O)Oc1ccccc1C(=O)O",
        "CN1C=NC2=C1C(=O)N(C(=O)N2C)C",
        "CC(C)Cc1ccc(cc1)C(C)C(=O)O",
        "c1ccc2c(c1)ccc1ccccc12",
        "OC1C(O)C(O)C(O)C(O)C1O",
        "CCN(CC)C(=O)c1cccc(C)c1",
        "Clc1ccc(cc1)C(c1ccc(Cl)cc1)C(Cl)(Cl)Cl",
        "O=C(O)c1ccncc1",
        "c1ccc2[nH]ccc2c1",
        "CC(C)NCC(O)COc1cccc2ccccc12",
        "C[N+](C)(C)CC(=O)[O-]",
        "CCCCCCCCCCCCCCCC(=O)O",
    };
    return set;
}

int Read(const std::string& text)
{
    flp::error0_();
    if (flp::ismile_(text) == 0)
        return 0;
    flp::rmbord_();
    int ok = 0;
    flp::border_(ok);
    return ok;
}

void BM_ReadEveryday(benchmark::State& state)
{
    const auto& set = Everyday();
    for (auto _ : state)
        for (const std::string& s : set)
            benchmark::DoNotOptimize(Read(s));
    PerMoleculeCounters(state, set.size());
}
BENCHMARK(BM_ReadEveryday);

// Many rings with two Kekule forms each ahead of one with none: the search's move limit bounds
// the time.
void BM_ReadHopeless(benchmark::State& state)
{
    std::string text;
    for (int i = 0; i < 24; ++i)
        text += "c1ccc(cc1)";
    text += "c1cccc1";
    for (auto _ : state)
        benchmark::DoNotOptimize(Read(text));
}
BENCHMARK(BM_ReadHopeless)->Unit(benchmark::kMillisecond);

}  // namespace

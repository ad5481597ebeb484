// The name engine's front end over the shipped lexicon: loading (names and locants only, every
// connection table skipped), the greedy cut of one word, the segment parse and the clean-up of
// an inverted name.
#include "nomManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string kLexicon = std::string(TOLVARINE_SOURCE_DIR) + "/data/share/tolvarine/NameToStructure.dat";

void BM_LoadLexicon(benchmark::State& state)
{
    for (auto _ : state) {
        nomManager engine;
        benchmark::DoNotOptimize(engine.LoadLexiconFromBinaryFile(kLexicon.c_str()));
    }
}
BENCHMARK(BM_LoadLexicon);

void BM_LookUpWord(benchmark::State& state)
{
    nomManager engine;
    engine.LoadLexiconFromBinaryFile(kLexicon.c_str());
    for (auto _ : state) {
        Lexicon::Path path;
        benchmark::DoNotOptimize(engine.lexicon.LookUpToken("dichloromethylcyclohexanol", path, nullptr, 0));
    }
}
BENCHMARK(BM_LookUpWord);

void BM_ParseSegment(benchmark::State& state)
{
    nomManager engine;
    engine.LoadLexiconFromBinaryFile(kLexicon.c_str());
    for (auto _ : state) {
        TempSegment list(engine.ParseSegmentWithoutParens("2,3-dichloro-4-methylcyclohexan-1-ol", 0));
        benchmark::DoNotOptimize(list.first);
    }
}
BENCHMARK(BM_ParseSegment);

void BM_Uninvert(benchmark::State& state)
{
    nomManager engine;
    for (auto _ : state) {
        std::string name = "2-butene, 2,3-dimethyl-, (E)-";
        engine.Uninvert(name);
        benchmark::DoNotOptimize(name);
    }
}
BENCHMARK(BM_Uninvert);

}  // namespace

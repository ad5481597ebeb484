// The name engine over the shipped lexicon: loading (names and locants only, every connection
// table skipped), the greedy cut of one word, the segment parse, the clean-up of an inverted name,
// and whole names through the passes to their structures.
#include "nomManager.h"
#include "vrMolecule.h"
#include "vrStartup.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const std::string kLexicon =
    std::string(TOLVARINE_SOURCE_DIR) + "/data/share/tolvarine/SpecialPurpose/Zelvane Items/NameToStructure.dat";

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

// A substituted chain, a ring with a suffix and a von Baeyer system, without the layout.
void BM_NameToMolecule(benchmark::State& state)
{
    vrInstallCoreServices();
    nomManager engine;
    engine.LoadLexiconFromBinaryFile(kLexicon.c_str());
    const char* const names[] = {"2,2-dimethylbutane", "2-chlorocyclohexan-1-ol", "tricyclo[2.2.1.02,6]heptane"};
    for (auto _ : state) {
        for (const char* name : names) {
            std::string cleaned;
            std::string message;
            std::unique_ptr<vrMolecule> mol(
                engine.NameToMolecule(name, cleaned, message, false, false, false, nullptr));
            benchmark::DoNotOptimize(mol.get());
        }
    }
}
BENCHMARK(BM_NameToMolecule);

}  // namespace

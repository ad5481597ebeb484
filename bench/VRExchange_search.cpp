// Substructure search over the MDL set (bench/data/mdl_set.sdf, 247 records read once through the
// exchange tree into core molecules): per query, the construction of the search, the screen (is
// the query there at all) and the count (every hit, collecting the distinct sets of target atoms)
// over all records. Warm runs have the records' derived data built beforehand; cold runs mark
// every record modified first, so rings, aromaticity and stereo are perceived again inside the
// timing. tools/fixtures/make_search_counts.py --time times the reference toolkit's
// HasSubstructMatch and GetSubstructMatches(uniquify=True) over the same records.

#include "BenchMolfileSet.h"
#include "BenchSupport.h"

#include "ABAS.h"
#include "ZVXDocument.h"
#include "ZVXObject.h"
#include "ZvxToVrMolecule.h"
#include "ffMDL.h"
#include "qkPeriodicTable.h"
#include "vrErr.h"
#include "vrMolecule.h"
#include "vrSmilesToMol.h"
#include "vrStartup.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const kQueries[] = {
    "C1=CC=CC=C1",
    "C1=CC=NC=C1",
    "C1=CC=C2C=CC=CC2=C1",
    "OC1=CC=CC=C1",
    "C(=O)O",
    "C(=O)N",
    "C[N+](=O)[O-]",
    "C#N",
    "Cl",
    "N",
    "O",
    "CO",
    "C=C",
    "C1CCNCC1",
    "CC(C)C",
    "CCCCCC",
};
constexpr int kNumQueries = static_cast<int>(sizeof(kQueries) / sizeof(kQueries[0]));

std::vector<std::unique_ptr<vrMolecule>>& Records()
{
    static std::vector<std::unique_ptr<vrMolecule>> records = [] {
        qk::qkPeriodicTable::m_defaultTable.LoadDefault();
        vrInstallCoreServices();
        std::vector<std::unique_ptr<vrMolecule>> out;
        for (const std::unique_ptr<ZVXObject>& tree : MolfileSetTrees()) {
            auto* document = dynamic_cast<ZVXDocument*>(tree.get());
            if (!document)
                throw std::runtime_error("a record gave no document");
            vrErr* error = nullptr;
            std::unique_ptr<vrMoleculeOrReaction> core(
                ZvxToVrMolecule(document, nullptr, nullptr, ZvxToVrOptions::kLenient, nullptr, &error));
            delete error;
            auto* mol = dynamic_cast<vrMolecule*>(core.get());
            if (!mol)
                throw std::runtime_error("a record gave no molecule");
            core.release();
            out.emplace_back(mol);
        }
        return out;
    }();
    return records;
}

std::unique_ptr<vrMoleculeOrReaction> Query(int index)
{
    vrErr* errors = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> query(vrSmilesToMol(kQueries[index], 0, nullptr, nullptr, &errors));
    delete errors;
    if (!query)
        throw std::runtime_error(std::string("cannot read ") + kQueries[index]);
    return query;
}

bool Collect(const AbasHitMapPerComponent& hit, void* data)
{
    const vrSet atoms = hit.GetInvolvedAtoms_T();
    std::vector<int> members;
    for (int m = atoms.NextMem(-1); m >= 0; m = atoms.NextMem(m))
        members.push_back(m);
    static_cast<std::set<std::vector<int>>*>(data)->insert(std::move(members));
    return true;
}

void Construct(benchmark::State& state)
{
    Records();
    const auto query = Query(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ABAS abas(*query, true, vrSearchOptions(false), nullptr, true, 0);
        benchmark::DoNotOptimize(&abas);
    }
    state.SetLabel(kQueries[state.range(0)]);
}

// One pass over all records; the modified mark makes the records perceive everything again.
void Search(benchmark::State& state, bool count, bool cold)
{
    auto& records = Records();
    const auto query = Query(static_cast<int>(state.range(0)));
    ABAS abas(*query, true, vrSearchOptions(false), nullptr, true, 0);
    size_t hits = 0;
    for (const auto& record : records) {
        std::set<std::vector<int>> distinct;
        hits += abas.ssMatches(*record, nullptr, nullptr);
        abas.ssMatches(*record, &Collect, &distinct);
    }
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            for (const auto& record : records)
                record->Modified();
            state.ResumeTiming();
        }
        for (const auto& record : records) {
            if (count) {
                std::set<std::vector<int>> distinct;
                abas.ssMatches(*record, &Collect, &distinct);
                benchmark::DoNotOptimize(distinct.size());
            } else {
                benchmark::DoNotOptimize(abas.ssMatches(*record, nullptr, nullptr));
            }
        }
    }
    state.SetLabel(kQueries[state.range(0)]);
    state.counters["matched"] = static_cast<double>(hits);
    PerItemCounters(state, "record", records.size());
}

void Screen(benchmark::State& state) { Search(state, false, false); }
void Count(benchmark::State& state) { Search(state, true, false); }
void ScreenCold(benchmark::State& state) { Search(state, false, true); }
void CountCold(benchmark::State& state) { Search(state, true, true); }

}  // namespace

BENCHMARK(Construct)->DenseRange(0, kNumQueries - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Screen)->DenseRange(0, kNumQueries - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(Count)->DenseRange(0, kNumQueries - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenCold)->DenseRange(0, kNumQueries - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(CountCold)->DenseRange(0, kNumQueries - 1)->Unit(benchmark::kMillisecond);

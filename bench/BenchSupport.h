#pragma once
// What the benchmarks share: their data files, found through the source folder that the build
// bakes in (so a benchmark runs from any folder), and the per-molecule counters.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// A file of the source tree by its path below the top, e.g. "bench/data/mdl_set.sdf".
inline std::string SourceFile(const std::string& relative)
{
    return (std::filesystem::path(TOLVARINE_SOURCE_DIR) / relative).string();
}

// A fixture of LibVR's tests, which the LibVR benchmarks measure too.
inline std::string LibVRTestData(const std::string& file) { return SourceFile("LibVR/testsupport/data/" + file); }

// The file opened for reading; a missing file stops the benchmark with its path.
inline std::ifstream OpenSourceFile(const std::string& relative)
{
    const std::string path = SourceFile(relative);
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return in;
}

// Items per second over all iterations, and the time per molecule in microseconds.
inline void PerMoleculeCounters(benchmark::State& state, std::size_t molecules)
{
    const int64_t items = state.iterations() * static_cast<int64_t>(molecules);
    state.SetItemsProcessed(items);
    state.counters["per_molecule_us"] = benchmark::Counter(1e-6 * static_cast<double>(items),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The number of items of one pass ("<item>s") and the time per item ("per_<item>").
inline void PerItemCounters(benchmark::State& state, const std::string& item, std::size_t count)
{
    state.counters[item + "s"] = static_cast<double>(count);
    state.counters["per_" + item] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The NCI SMILES that Debian's RDKit data package installs, or the file TOLVARINE_NCI_SMILES names.
inline std::string NciSmilesPath()
{
    const char* named = std::getenv("TOLVARINE_NCI_SMILES");
    return named ? named : "/usr/share/RDKit/Data/NCI/first_5K.smi";
}

// The first field of each line of a SMILES file (its SMILES), blank lines left out; empty when
// the file is missing.
inline std::vector<std::string> SmilesOfFile(const std::string& path)
{
    std::vector<std::string> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string smiles;
        fields >> smiles;
        if (!smiles.empty())
            out.push_back(smiles);
    }
    return out;
}

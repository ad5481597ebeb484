// The layout from scratch of drug-like molecules: the NCI SMILES that Debian's RDKit data
// package installs (/usr/share/RDKit/Data/NCI/first_5K.smi, or the file TOLVARINE_NCI_SMILES
// names), each read once with its rings, aromaticity and stereo perceived, then laid out in
// every iteration on a copy holding those perceptions (mode kDeNovo, the default time limit),
// the copy not timed. bench/rdkit_layout.py times the reference on the same file alike.

#include "BenchSupport.h"

#include "sdgCleanUp.h"
#include "sdgException.h"
#include "sdgModes.h"

#include "vrErr.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPerceivedAromaticity.h"
#include "vrPerceivedStereo.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrSmilesToMol.h"
#include "vrStereo.h"
#include "vrSymmetry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string NciPath()
{
    const char* named = std::getenv("TOLVARINE_NCI_SMILES");
    return named ? named : "/usr/share/RDKit/Data/NCI/first_5K.smi";
}

// The readable molecules of the file, perceived; empty when the file is missing.
const std::vector<std::unique_ptr<vrMolecule>>& Molecules()
{
    static const std::vector<std::unique_ptr<vrMolecule>> molecules = [] {
        vrEnsureElementTable();
        vrInstallRingPerception();
        vrInstallAromaticityPerception();
        vrInstallDrawnStereoPerception();
        vrInstallSymmetryPerception();
        vrInstallStereoPerception();
        std::vector<std::unique_ptr<vrMolecule>> out;
        std::ifstream in(NciPath());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string smiles;
            fields >> smiles;
            if (smiles.empty())
                continue;
            vrErr* errors = nullptr;
            std::unique_ptr<vrMoleculeOrReaction> read(vrSmilesToMol(smiles, 0, nullptr, nullptr, &errors));
            delete errors;
            if (!read || read->IsRxn())
                continue;
            std::unique_ptr<vrMolecule> mol(static_cast<vrMolecule*>(read.release()));
            mol->GetStereo();
            out.push_back(std::move(mol));
        }
        return out;
    }();
    return molecules;
}

void NciLayout(benchmark::State& state)
{
    const auto& molecules = Molecules();
    if (molecules.empty()) {
        state.SkipWithError(("cannot read " + NciPath()).c_str());
        return;
    }
    double seconds = 0.0;
    int failures = 0;
    for (auto _ : state) {
        for (const auto& original : molecules) {
            vrMolecule copy(*original);
            copy.CloneDerivedInfo(
                *original, vrMolecule::kCloneConnectionTable | vrMolecule::kCloneStereo | vrMolecule::kClonePerception);
            sdgException err(0, nullptr);
            const auto start = std::chrono::steady_clock::now();
            if (!SDG_CleanUp(&copy, kDeNovo, nullptr, nullptr, 1.5, nullptr, nullptr, &err))
                ++failures;
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    const double runs = static_cast<double>(state.iterations()) * static_cast<double>(molecules.size());
    state.counters["molecules"] = static_cast<double>(molecules.size());
    state.counters["layout_us"] = 1e6 * seconds / runs;
    state.counters["failures"] = failures;
}

}  // namespace

BENCHMARK(NciLayout)->Unit(benchmark::kMillisecond);

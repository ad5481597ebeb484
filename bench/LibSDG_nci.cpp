// The layout from scratch of drug-like molecules: the NCI SMILES that Debian's RDKit data
// package installs (/usr/share/RDKit/Data/NCI/first_5K.smi, or the file TOLVARINE_NCI_SMILES
// names), each read once with its rings, aromaticity, stereo and perception data perceived,
// then laid out in every iteration on a copy holding those perceptions (mode kDeNovo, the
// default time limit), the copy not timed. bench/rdkit_layout.py times the reference on the
// same file alike. TOLVARINE_LAYOUT_TIMES names a file for each molecule's mean layout time.
// After the timed passes one more pass, not timed, counts the molecules drawn with a close pair
// of atoms (not bonded, under half the median bond length) and those with two bonds crossing;
// when TOLVARINE_LAYOUT_DUMP names a file, that pass writes every coordinate to it exactly
// (hexadecimal) with the atoms' kept stereo codes and the bonds' orders, marks and kept codes,
// so that two builds can be compared to the last bit. TOLVARINE_LAYOUT_DEFECTS names a file for
// each molecule's nearest unbonded pair (over the median bond length, with its atoms) and the
// number of crossing bond pairs with their atoms.

#include "BenchPerceptions.h"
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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string NciPath() { return NciSmilesPath(); }

// The readable molecules of the file, perceived; empty when the file is missing.
const std::vector<std::unique_ptr<vrMolecule>>& Molecules()
{
    static const std::vector<std::unique_ptr<vrMolecule>> molecules = [] {
        benchsupport::InstallCorePerceptions();
        std::vector<std::unique_ptr<vrMolecule>> out;
        for (const std::string& smiles : SmilesOfFile(NciPath())) {
            vrErr* errors = nullptr;
            std::unique_ptr<vrMoleculeOrReaction> read(vrSmilesToMol(smiles, 0, nullptr, nullptr, &errors));
            delete errors;
            if (!read || read->IsRxn())
                continue;
            std::unique_ptr<vrMolecule> mol(static_cast<vrMolecule*>(read.release()));
            mol->GetStereo();
            // The perception data too (the atoms' degrees, charges and bond kinds that the
            // reference's atoms hold from their reading): the copy carries them.
            mol->GetPD();
            out.push_back(std::move(mol));
        }
        return out;
    }();
    return molecules;
}

std::unique_ptr<vrMolecule> PerceivedCopy(const vrMolecule& original)
{
    auto copy = std::make_unique<vrMolecule>(original);
    copy->CloneDerivedInfo(original,
                           vrMolecule::kCloneConnectionTable | vrMolecule::kCloneStereo | vrMolecule::kClonePerception);
    return copy;
}

struct Drawing {
    bool close = false;
    bool crossed = false;
    // For the defects file: the nearest unbonded pair over the median bond length and the
    // crossing bond pairs (filled only when asked for, the search then running to the end).
    double nearest = 0.0;
    int nearA = -1;
    int nearB = -1;
    std::vector<std::pair<int, int>> crossings;
};

// The same measures as the layout gate's: quadratic, fine for drug-like molecules.
Drawing Measure(const vrMolecule& mol, bool full)
{
    Drawing d;
    const int na = mol.GetNA();
    const int nb = mol.GetNB();
    if (nb == 0)
        return d;
    auto x = [&](int a) { return mol.GetAtom(a)->GetPos().x; };
    auto y = [&](int a) { return mol.GetAtom(a)->GetPos().y; };
    std::vector<double> lengths;
    std::vector<std::pair<int, int>> ends;
    for (int b = 0; b < nb; ++b) {
        const int u = mol.GetBond(b)->GetAtom1();
        const int v = mol.GetBond(b)->GetAtom2();
        ends.emplace_back(u, v);
        lengths.push_back(std::hypot(x(u) - x(v), y(u) - y(v)));
    }
    std::sort(lengths.begin(), lengths.end());
    const double bl = lengths[lengths.size() / 2];
    auto bonded = [&](int a, int b) {
        return std::any_of(ends.begin(), ends.end(), [&](const auto& e) {
            return (e.first == a && e.second == b) || (e.first == b && e.second == a);
        });
    };
    d.nearest = 1e300;
    for (int a = 0; a < na && (full || !d.close); ++a)
        for (int b = a + 1; b < na && (full || !d.close); ++b) {
            if (bonded(a, b))
                continue;
            const double r = std::hypot(x(a) - x(b), y(a) - y(b));
            d.close = d.close || r < 0.5 * bl;
            if (full && r < d.nearest) {
                d.nearest = r;
                d.nearA = a;
                d.nearB = b;
            }
        }
    d.nearest /= bl;
    auto cross = [&](int o, int a, int b) { return (x(a) - x(o)) * (y(b) - y(o)) - (y(a) - y(o)) * (x(b) - x(o)); };
    for (int i = 0; i < nb && (full || !d.crossed); ++i)
        for (int j = i + 1; j < nb && (full || !d.crossed); ++j) {
            const auto [p, q] = ends[static_cast<size_t>(i)];
            const auto [r, s] = ends[static_cast<size_t>(j)];
            if (p == r || p == s || q == r || q == s)
                continue;
            if (cross(p, q, r) * cross(p, q, s) < 0 && cross(r, s, p) * cross(r, s, q) < 0) {
                d.crossed = true;
                if (full)
                    d.crossings.emplace_back(i, j);
            }
        }
    return d;
}

void CountDefects(benchmark::State& state, const std::vector<std::unique_ptr<vrMolecule>>& molecules)
{
    const char* dumpPath = std::getenv("TOLVARINE_LAYOUT_DUMP");
    std::FILE* dump = dumpPath ? std::fopen(dumpPath, "w") : nullptr;
    const char* defectsPath = std::getenv("TOLVARINE_LAYOUT_DEFECTS");
    std::FILE* defects = defectsPath ? std::fopen(defectsPath, "w") : nullptr;
    int close = 0;
    int crossed = 0;
    for (size_t m = 0; m < molecules.size(); ++m) {
        const auto copy = PerceivedCopy(*molecules[m]);
        sdgException err(0, nullptr);
        SDG_CleanUp(copy.get(), kDeNovo, nullptr, nullptr, 1.5, nullptr, nullptr, &err);
        const Drawing d = Measure(*copy, defects != nullptr);
        close += d.close;
        crossed += d.crossed;
        if (defects && copy->GetNB() > 0) {
            std::fprintf(defects, "%zu %.4f %d %d %zu", m, d.nearest, d.nearA, d.nearB, d.crossings.size());
            for (const auto& [i, j] : d.crossings)
                std::fprintf(defects, " %d-%d/%d-%d", copy->GetBond(i)->GetAtom1(), copy->GetBond(i)->GetAtom2(),
                             copy->GetBond(j)->GetAtom1(), copy->GetBond(j)->GetAtom2());
            std::fprintf(defects, "\n");
        }
        if (dump) {
            std::fprintf(dump, "%zu", m);
            for (int a = 0; a < copy->GetNA(); ++a)
                std::fprintf(dump, " %a,%a,%d", copy->GetAtom(a)->GetPos().x, copy->GetAtom(a)->GetPos().y,
                             static_cast<int>(copy->GetAtom(a)->GetFlags().GetStereoNG()));
            // The bonds' marks and kept codes: the final stereo check writes both.
            std::fprintf(dump, " |");
            for (int b = 0; b < copy->GetNB(); ++b) {
                const vrBond* bond = copy->GetBond(b);
                std::fprintf(dump, " %d,%d,%d", static_cast<int>(bond->GetCode()), static_cast<int>(bond->GetGStereo()),
                             static_cast<int>(bond->GetFlags().GetStereoNG()));
            }
            std::fprintf(dump, "\n");
        }
    }
    if (dump)
        std::fclose(dump);
    if (defects)
        std::fclose(defects);
    state.counters["with_close_pair"] = close;
    state.counters["with_crossing"] = crossed;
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
    std::vector<double> each(molecules.size(), 0.0);
    for (auto _ : state) {
        for (size_t m = 0; m < molecules.size(); ++m) {
            const auto& original = molecules[m];
            vrMolecule copy(*original);
            copy.CloneDerivedInfo(
                *original, vrMolecule::kCloneConnectionTable | vrMolecule::kCloneStereo | vrMolecule::kClonePerception);
            sdgException err(0, nullptr);
            const auto start = std::chrono::steady_clock::now();
            if (!SDG_CleanUp(&copy, kDeNovo, nullptr, nullptr, 1.5, nullptr, nullptr, &err))
                ++failures;
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            seconds += took;
            each[m] += took;
        }
    }
    if (const char* timesPath = std::getenv("TOLVARINE_LAYOUT_TIMES")) {
        if (std::FILE* times = std::fopen(timesPath, "w")) {
            for (size_t m = 0; m < molecules.size(); ++m)
                std::fprintf(times, "%zu %.3f\n", m, 1e6 * each[m] / static_cast<double>(state.iterations()));
            std::fclose(times);
        }
    }
    const double runs = static_cast<double>(state.iterations()) * static_cast<double>(molecules.size());
    state.counters["molecules"] = static_cast<double>(molecules.size());
    state.counters["layout_us"] = 1e6 * seconds / runs;
    state.counters["failures"] = failures;
    CountDefects(state, molecules);
}

}  // namespace

BENCHMARK(NciLayout)->Unit(benchmark::kMillisecond);

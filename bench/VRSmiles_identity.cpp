// Identity work per molecule of the drug-like set (bench/data/smiles_set.smi, 247 structures read
// through the SMILES glue): symmetry classes, canonical code, CIP descriptors and, for scale, ring
// perception; and the memory of holding 20,000 of those molecules. The molecules' rings,
// aromaticity and stereo perceptions are kept warm; each timed step builds its own object.
// tools/fixtures/time_rdkit_identity.py times the reference toolkit's same work on the same file.
//
// per_molecule_us is the one counter, in every benchmark but the last (Empty); what else a run
// tells (the count of a subset, the memory held) is its label. A reporter with columns
// (--benchmark_format=csv) takes them from the first run it reports and stops the program on a
// counter it has not seen there.

#include "BenchFirstCode.h"
#include "BenchPerceptions.h"
#include "BenchSupport.h"

#include "vrAdj.h"
#include "vrCanonicalCode.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPerceivedAromaticity.h"
#include "vrPerceivedStereo.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrSmilesToMol.h"
#include "vrStereo.h"
#include "vrStereoCIP.h"
#include "vrSymmetry.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void InstallPerceptions() { benchsupport::InstallCorePerceptions(); }

const std::vector<std::string>& Lines()
{
    static const std::vector<std::string> lines = [] {
        std::ifstream in = OpenSourceFile("bench/data/smiles_set.smi");
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                out.push_back(line);
        return out;
    }();
    return lines;
}

std::unique_ptr<vrMolecule> Read(const std::string& text)
{
    vrErr* errors = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> s(vrSmilesToMol(text, 0, nullptr, nullptr, &errors));
    delete errors;
    if (!s || s->IsRxn())
        throw std::runtime_error("unreadable benchmark line: " + text);
    return std::unique_ptr<vrMolecule>(static_cast<vrMolecule*>(s.release()));
}

// True when the stereo perception finds no atom or bond that could carry a descriptor, in the
// form the descriptors are perceived in (a delocalized ring's Kekule form has double bonds).
bool NoStereoUnit(const vrMolecule& mol)
{
    const std::shared_ptr<const vrMolecule> form = vrIdentityForm(mol);
    const vrStereo* stereo = (form ? *form : mol).GetStereo();
    return stereo->Atoms().m_capable.IsEmpty() && stereo->Bonds().m_capable.IsEmpty();
}

enum class Subset { kAll, kWithUnits, kWithoutUnits };

// The set read once, its perceptions warm; the subset chosen by stereo units.
std::vector<const vrMolecule*> Molecules(Subset subset)
{
    static const std::vector<std::unique_ptr<vrMolecule>> all = [] {
        InstallPerceptions();
        std::vector<std::unique_ptr<vrMolecule>> out;
        for (const std::string& line : Lines()) {
            out.push_back(Read(line));
            vrMolecule& mol = *out.back();
            mol.GetRingInfo(vrRingInfo::kPerceiveAll);
            mol.GetCyclicallyAlternatingBonds(true);
            mol.GetGraphicalStereo();
            mol.GetStereo();
        }
        return out;
    }();
    std::vector<const vrMolecule*> out;
    for (const auto& mol : all)
        if (subset == Subset::kAll || NoStereoUnit(*mol) == (subset == Subset::kWithoutUnits))
            out.push_back(mol.get());
    return out;
}

void Symmetry(benchmark::State& state, Subset subset)
{
    const auto molecules = Molecules(subset);
    for (auto _ : state)
        for (const vrMolecule* mol : molecules) {
            vrSymmetry symmetry(*mol, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
            benchmark::DoNotOptimize(symmetry.Perceive());
        }
    PerMoleculeCounters(state, molecules.size());
}

// Ordered from the symmetry the molecule keeps, whose tie-broken order is kept after the first
// code: what asking again for an unchanged molecule costs.
void CanonicalCode(benchmark::State& state, Subset subset)
{
    const auto molecules = Molecules(subset);
    for (auto _ : state)
        for (const vrMolecule* mol : molecules) {
            const vrCanonicalCode code(*mol, 0, nullptr, nullptr, 31, nullptr, true);
            benchmark::DoNotOptimize(code.BinaryRepresentation().data());
        }
    PerMoleculeCounters(state, molecules.size());
}

// Every atom given as a subset: each code perceives a symmetry of its own and breaks its ties,
// the whole work of a first code (the reference's ranking with ties broken does the same).
void CanonicalCodeOwnSymmetry(benchmark::State& state, Subset subset)
{
    const auto molecules = Molecules(subset);
    std::vector<vrSet> everyAtom;
    for (const vrMolecule* mol : molecules) {
        everyAtom.emplace_back(mol->GetNA());
        everyAtom.back().Fill(mol->GetNA());
    }
    for (auto _ : state)
        for (size_t i = 0; i < molecules.size(); ++i) {
            const vrCanonicalCode code(*molecules[i], 0, &everyAtom[i], nullptr, 31, nullptr, true);
            benchmark::DoNotOptimize(code.BinaryRepresentation().data());
        }
    PerMoleculeCounters(state, molecules.size());
}

// The first code of a molecule whose stereo perception made its symmetry: tie-breaking on a copy
// of that symmetry's classes, then the writer. The symmetries are made afresh, untimed, before
// each pass (the kept one would answer from the order of the last pass), as the reference's
// sanitization is not timed before its ranking.
void CanonicalCodeFirst(benchmark::State& state, Subset subset)
{
    const auto molecules = Molecules(subset);
    const auto fresh = [&molecules](std::vector<std::unique_ptr<vrSymmetry>>& symmetries) {
        for (size_t i = 0; i < molecules.size(); ++i)
            symmetries[i] = FreshSymmetry(*molecules[i]);
    };
    std::vector<std::unique_ptr<vrSymmetry>> symmetries(molecules.size());
    fresh(symmetries);
    for (size_t i = 0; i < molecules.size(); ++i) {
        vrSerCtOut out(vrSymCanVers::kDefaultVersion, 0, true, false, true);
        WriteFirstCode(*symmetries[i], out);
        if (out.BinaryRepresentation() !=
            vrCanonicalCode(*molecules[i], 0, nullptr, nullptr, 31, nullptr, true).BinaryRepresentation()) {
            state.SkipWithError("a first code differs from the molecule's code");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        fresh(symmetries);
        state.ResumeTiming();
        for (const auto& symmetry : symmetries) {
            vrSerCtOut out(vrSymCanVers::kDefaultVersion, 0, true, false, true);
            WriteFirstCode(*symmetry, out);
            benchmark::DoNotOptimize(out.BinaryRepresentation().data());
        }
    }
    PerMoleculeCounters(state, molecules.size());
}

// The whole job from a line, nothing perceived beforehand: the line read, then its molecule's
// canonical code, which perceives the rings, aromaticity, stereo and symmetry it rests on. The
// line read alone is timed too, so that the code's own share shows.
void ReadLine(benchmark::State& state, bool withCode)
{
    InstallPerceptions();
    const auto& lines = Lines();
    for (auto _ : state)
        for (const std::string& line : lines) {
            const std::unique_ptr<vrMolecule> mol = Read(line);
            if (withCode) {
                const vrCanonicalCode code(*mol, 0, nullptr, nullptr, 31, nullptr, true);
                benchmark::DoNotOptimize(code.BinaryRepresentation().data());
            }
            benchmark::DoNotOptimize(mol.get());
        }
    PerMoleculeCounters(state, lines.size());
}

// Every descriptor, as the editor asks for them.
void CIP(benchmark::State& state, Subset subset)
{
    const auto molecules = Molecules(subset);
    for (auto _ : state)
        for (const vrMolecule* mol : molecules) {
            vrStereoCIP cip(*mol, vrStereoCIP::kSpecifiedOnly, false, false, true);
            benchmark::DoNotOptimize(cip.GetAtomStereo(0, true));
        }
    PerMoleculeCounters(state, molecules.size());
    state.SetLabel(std::to_string(molecules.size()) + " molecules");
}

// Ring perception over the molecule's kept connection table: what a molecule without stereo
// units should at most pay for its descriptors.
void Rings(benchmark::State& state, Subset subset)
{
    const auto molecules = Molecules(subset);
    for (auto _ : state)
        for (const vrMolecule* mol : molecules) {
            vrRingInfo info(*mol->PeekAdjInfo(), vrRingInfo::kPerceiveAll);
            info.Build(nullptr);
            benchmark::DoNotOptimize(info.GetNumRings());
        }
    PerMoleculeCounters(state, molecules.size());
}

// Heap bytes in use (small blocks and mapped ones).
double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The peak resident set in bytes since the last reset.
double PeakResident()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, 6, "VmHWM:") == 0)
            return 1024.0 * std::stod(line.substr(6));
    return 0;
}

void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// 20,000 molecules of the set (its lines in turn) read and held: the heap they hold and the rise
// of the peak resident set while reading them, per molecule and in all.
void HeldMolecules(benchmark::State& state)
{
    InstallPerceptions();
    const auto& lines = Lines();
    constexpr std::size_t kCount = 20000;
    double heap = 0, peak = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<vrMolecule>> held;
        held.reserve(kCount);
        malloc_trim(0);
        ResetPeakResident();
        const double heapBefore = HeapInUse();
        const double peakBefore = PeakResident();
        for (std::size_t i = 0; i < kCount; ++i)
            held.push_back(Read(lines[i % lines.size()]));
        heap = HeapInUse() - heapBefore;
        peak = PeakResident() - peakBefore;
        benchmark::DoNotOptimize(held.data());
    }
    char label[128];
    std::snprintf(label, sizeof label, "heap %.1f MB (%.0f B a molecule), peak resident set +%.1f MB", heap / 1e6,
                  heap / kCount, peak / 1e6);
    state.SetLabel(label);
    PerMoleculeCounters(state, kCount);
}

// The NCI SMILES that Debian's reference data installs, read and perceived (rings, aromaticity,
// drawn stereo and stereo) as the reference sanitizes what it reads; unreadable lines are left out.
const char* NciPath()
{
    const char* named = std::getenv("TOLVARINE_NCI_SMILES");
    return named ? named : "/usr/share/RDKit/Data/NCI/first_5K.smi";
}

std::vector<std::unique_ptr<vrMolecule>> ReadNci()
{
    InstallPerceptions();
    std::vector<std::unique_ptr<vrMolecule>> out;
    std::ifstream in(NciPath());
    for (std::string line; std::getline(in, line);) {
        vrErr* errors = nullptr;
        std::unique_ptr<vrMoleculeOrReaction> s(
            vrSmilesToMol(line.substr(0, line.find_first_of(" \t")), 0, nullptr, nullptr, &errors));
        delete errors;
        if (!s || s->IsRxn())
            continue;
        auto mol = std::unique_ptr<vrMolecule>(static_cast<vrMolecule*>(s.release()));
        mol->GetRingInfo(vrRingInfo::kPerceiveAll);
        mol->GetCyclicallyAlternatingBonds(true);
        mol->GetGraphicalStereo();
        mol->GetStereo();
        out.push_back(std::move(mol));
    }
    return out;
}

// The code of a fresh molecule of the NCI set with its symmetry: the symmetry made and perceived,
// its ties broken and the table written, all timed (the reference's ranking with ties broken
// ranks from nothing kept either).
void NciFirstCode(benchmark::State& state)
{
    static const auto nci = ReadNci();
    if (nci.empty()) {
        state.SkipWithError("no molecules (the NCI set is TOLVARINE_NCI_SMILES or first_5K.smi)");
        return;
    }
    for (auto _ : state)
        for (const auto& mol : nci) {
            const std::unique_ptr<vrSymmetry> symmetry = FreshSymmetry(*mol);
            vrSerCtOut out(vrSymCanVers::kDefaultVersion, 0, true, false, true);
            WriteFirstCode(*symmetry, out);
            benchmark::DoNotOptimize(out.BinaryRepresentation().data());
        }
    PerMoleculeCounters(state, nci.size());
}

// Each line of the NCI set read into a core molecule and nothing perceived (the reference reads
// without sanitizing); the molecule is freed within the timing, as the reference's is.
void NciReadUnperceived(benchmark::State& state)
{
    vrEnsureElementTable();
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        std::ifstream in(NciPath());
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                out.push_back(line.substr(0, line.find_first_of(" \t")));
        return out;
    }();
    if (lines.empty()) {
        state.SkipWithError("no lines (the NCI set is TOLVARINE_NCI_SMILES or first_5K.smi)");
        return;
    }
    for (auto _ : state)
        for (const std::string& line : lines) {
            vrErr* errors = nullptr;
            std::unique_ptr<vrMoleculeOrReaction> s(vrSmilesToMol(line, 0, nullptr, nullptr, &errors));
            delete errors;
            benchmark::DoNotOptimize(s.get());
        }
    PerMoleculeCounters(state, lines.size());
}

// The NCI set read, perceived and held, for /usr/bin/time -v: its peak resident set less that of
// a run of "Empty" is what the perceived molecules take.
void NciHeld(benchmark::State& state)
{
    std::size_t count = 0;
    for (auto _ : state) {
        const auto nci = ReadNci();
        benchmark::DoNotOptimize(nci.data());
        count = nci.size();
    }
    state.SetLabel(std::to_string(count) + " molecules");
    PerMoleculeCounters(state, count);
}

void Empty(benchmark::State& state)
{
    InstallPerceptions();
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(Symmetry, drug_like, Subset::kAll)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CanonicalCode, drug_like, Subset::kAll)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CanonicalCodeFirst, drug_like, Subset::kAll)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CanonicalCodeOwnSymmetry, drug_like, Subset::kAll)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadLine, alone, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadLine, and_its_code, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CIP, drug_like, Subset::kAll)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CIP, with_stereo_units, Subset::kWithUnits)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CIP, without_stereo_units, Subset::kWithoutUnits)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rings, without_stereo_units, Subset::kWithoutUnits)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeldMolecules)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(NciFirstCode)->Unit(benchmark::kMicrosecond);
BENCHMARK(NciReadUnperceived)->Unit(benchmark::kMicrosecond);
BENCHMARK(NciHeld)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Empty)->Iterations(1);

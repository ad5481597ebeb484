// CIP descriptors as the editor asks for them (every item computed) per molecule of the committed
// fixture sets: the calculation is made afresh each time over a molecule whose stereo
// perception is kept. Then the same over the NCI set (/usr/share/RDKit/Data/NCI/first_5K.smi,
// its readable lines): all of it, and the molecules with and without a stereo unit (an atom or
// bond that could carry a descriptor); and bench/data/nci_stereoisomers.smi, one stereoisomer of
// each NCI molecule with an open unit. bench/time_rdkit_cip.py times the reference on the same
// files.

#include "BenchPerceptions.h"
#include "BenchSupport.h"
#include "vrJsonMolecule.h"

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

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

void EditorDescriptors(benchmark::State& state, const char* file)
{
    vrInstallRingPerception();
    vrInstallAromaticityPerception();
    vrInstallDrawnStereoPerception();
    const auto molecules = LoadJsonMolecules(LibVRTestData(file));
    for (const JsonMolecule& m : molecules)
        m.mol->GetGraphicalStereo();
    for (auto _ : state) {
        for (const JsonMolecule& m : molecules) {
            vrStereoCIP cip(*m.mol, vrStereoCIP::kSpecifiedOnly, false, false, true);
            benchmark::DoNotOptimize(cip.GetAtomStereo(0, true));
        }
    }
    PerMoleculeCounters(state, molecules.size());
}

enum class Subset { kAll, kWithUnits, kWithoutUnits, kStereoisomers };

// True when the stereo perception finds no atom or bond that could carry a descriptor, in the
// form the descriptors are perceived in (a delocalized ring's Kekule form has double bonds).
bool NoStereoUnit(const vrMolecule& mol)
{
    const std::shared_ptr<const vrMolecule> form = vrIdentityForm(mol);
    const vrStereo* stereo = (form ? *form : mol).GetStereo();
    return stereo->Atoms().m_capable.IsEmpty() && stereo->Bonds().m_capable.IsEmpty();
}

// The file's readable lines, read once, their perceptions warm.
std::vector<std::unique_ptr<vrMolecule>> ReadSet(const std::string& path)
{
    benchsupport::InstallCorePerceptions();
    std::vector<std::unique_ptr<vrMolecule>> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const std::string smiles = line.substr(0, line.find_first_of(" \t"));
        vrErr* errors = nullptr;
        std::unique_ptr<vrMoleculeOrReaction> s(vrSmilesToMol(smiles, 0, nullptr, nullptr, &errors));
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

void NciDescriptors(benchmark::State& state, Subset subset)
{
    static const auto nci = ReadSet("/usr/share/RDKit/Data/NCI/first_5K.smi");
    static const auto isomers = ReadSet(SourceFile("bench/data/nci_stereoisomers.smi"));
    std::vector<const vrMolecule*> molecules;
    for (const auto& mol : subset == Subset::kStereoisomers ? isomers : nci)
        if (subset == Subset::kAll || subset == Subset::kStereoisomers ||
            NoStereoUnit(*mol) == (subset == Subset::kWithoutUnits))
            molecules.push_back(mol.get());
    if (molecules.empty()) {
        state.SkipWithError("no molecules (the NCI set is /usr/share/RDKit/Data/NCI/first_5K.smi)");
        return;
    }
    for (auto _ : state)
        for (const vrMolecule* mol : molecules) {
            vrStereoCIP cip(*mol, vrStereoCIP::kSpecifiedOnly, false, false, true);
            benchmark::DoNotOptimize(cip.GetAtomStereo(0, true));
        }
    PerMoleculeCounters(state, molecules.size());
    state.counters["molecules"] = static_cast<double>(molecules.size());
}

}  // namespace

BENCHMARK_CAPTURE(NciDescriptors, nci_all, Subset::kAll)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NciDescriptors, nci_with_stereo_units, Subset::kWithUnits)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NciDescriptors, nci_without_stereo_units, Subset::kWithoutUnits)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NciDescriptors, nci_stereoisomers, Subset::kStereoisomers)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorDescriptors, first_200, "rings_first200.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorDescriptors, cdk2_3D, "rings_cdk2.json")->Unit(benchmark::kMicrosecond);

#pragma once
// The two whole documents of bench_zvx_binary, which tools/zvx/zvx_rewrites reads too: 800
// molecules of the NCI set (its first 800 readable lines, each laid out and put beside the
// others in rows of 20) and a ladder of 13,000 atoms, as the program makes their documents.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BenchPerceptions.h"
#include "VrMoleculeToZvx.h"
#include "ZVXDataSink.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "sdgCleanUp.h"
#include "sdgModes.h"
#include "vrGraphicalStereo.h"
#include "vrLongMolecules.h"
#include "vrMolecule.h"
#include "vrPerceivedAromaticity.h"
#include "vrPerceivedStereo.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrSmilesToMol.h"
#include "vrSymmetry.h"

namespace zvxbench {

inline void InstallPerceptions() { benchsupport::InstallCorePerceptions(); }

inline std::unique_ptr<vrMolecule> ReadSmiles(const std::string& text)
{
    vrErr* errors = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> s(vrSmilesToMol(text, 0, nullptr, nullptr, &errors));
    delete errors;
    if (!s || s->IsRxn())
        return nullptr;
    return std::unique_ptr<vrMolecule>(static_cast<vrMolecule*>(s.release()));
}

// Null when the NCI set is missing.
inline std::unique_ptr<vrMolecule> NciMolecules()
{
    InstallPerceptions();
    std::ifstream in("/usr/share/RDKit/Data/NCI/first_5K.smi");
    if (!in)
        return nullptr;
    auto all = std::make_unique<vrMolecule>();
    int placed = 0;
    for (std::string line; placed < 800 && std::getline(in, line);) {
        const std::string smiles = line.substr(0, line.find_first_of(" \t"));
        std::unique_ptr<vrMolecule> mol = ReadSmiles(smiles);
        if (!mol || mol->GetNA() == 0)
            continue;
        if (!SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, 1.523, nullptr, nullptr, nullptr))
            continue;
        const double dx = 40.0 * (placed % 20), dy = -40.0 * (placed / 20);
        for (int a = 0; a < mol->GetNA(); ++a)
            if (vrAtom* atom = mol->GetAtom(a)) {
                const vrPoint3D p = atom->GetPos();
                atom->SetPos(vrPoint3D(p.x + dx, p.y + dy, 0.0));
            }
        all->Merge(*mol, vrMolecule::kMoveAtoms);
        ++placed;
    }
    return all;
}

inline std::unique_ptr<vrMolecule> LadderMolecules() { return LadderMolecule(13000); }

inline std::unique_ptr<ZVXDocument> Document(const vrMolecule& mol)
{
    InstallPerceptions();
    return VrMoleculeToZvx(mol, nullptr, nullptr, nullptr, 0, true, nullptr, nullptr);
}

inline std::string WriteBinary(const ZVXDocument& document)
{
    std::ostringstream out;
    ZVXostream sink(out);
    ZVXWriteDocToStorage(&document, sink);
    return out.str();
}

}  // namespace zvxbench

#pragma once
// A core molecule read from SMILES by the real reader, for tests; an unreadable text (or a
// reaction) throws with the reader's reason, so that a typo in a fixture fails loudly.

#include "vrErr.h"
#include "vrMolecule.h"
#include "vrSmilesToMol.h"

#include <memory>
#include <stdexcept>
#include <string>

inline std::unique_ptr<vrMolecule> vrMoleculeFromSmiles(const std::string& smiles)
{
    vrErr* errors = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> read(vrSmilesToMol(smiles, 0, nullptr, nullptr, &errors));
    const std::string why = errors ? errors->GetText() : "";
    delete errors;
    auto* mol = dynamic_cast<vrMolecule*>(read.get());
    if (!mol)
        throw std::runtime_error("unreadable " + smiles + ": " + why);
    read.release();
    return std::unique_ptr<vrMolecule>(mol);
}

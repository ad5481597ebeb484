/*
 * Turns a drawn table or a SMILES text into the core's canonical SMILES, so that two structures
 * can be compared as strings.
 */
#include "GenericStructureCoreKit.h"

#include "CoreMoleculeBuild.h"

#include "vrMolToSmiles.h"
#include "vrMolecule.h"
#include "vrSmilesToMol.h"

#include <memory>

namespace genkit {

std::string CanonicalSmiles(const AtomBondTable& table)
{
    const std::shared_ptr<vrMolecule> molecule = CheckedCoreMoleculeOfTable(table);
    return molecule == nullptr ? std::string() : molecule->GetSMILES(kvrSmilesCanonical, nullptr);
}

std::string CanonicalSmiles(const std::string& smiles)
{
    std::unique_ptr<vrMoleculeOrReaction> read(vrSmilesToMol(smiles, 0, nullptr, nullptr, nullptr));
    // A failed read and a reaction both give null here, and so an empty string.
    const auto* molecule = dynamic_cast<const vrMolecule*>(read.get());
    return molecule == nullptr ? std::string() : molecule->GetSMILES(kvrSmilesCanonical, nullptr);
}

}  // namespace genkit

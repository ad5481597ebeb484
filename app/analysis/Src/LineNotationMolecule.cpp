/*
 * Builds a molecule from a line notation tree, handing ownership to the caller, or returns null
 * when the result is not a plain molecule.
 */
#include "LineNotationMolecule.h"

#include "ffLineNotation.h"
#include "vrMolecule.h"
#include "vrSmilesToMol.h"

std::shared_ptr<vrMolecule> LineNotationMoleculeOfTree(const ZVXObject& tree)
{
    const LineNotationMol reading(&tree);
    std::unique_ptr<vrMoleculeOrReaction> built(LineNotationMol_GetVRMolecule(reading, nullptr, nullptr, false));
    if (dynamic_cast<vrMolecule*>(built.get()) == nullptr)
        return nullptr;
    return std::shared_ptr<vrMolecule>(static_cast<vrMolecule*>(built.release()));
}

/*
 * Converts the tree to a core structure and writes that structure out as a new tree, so the
 * caller's tree stays as it was.
 */
#include "NMRCoreTrip.h"

#include "VrMoleculeToZvx.h"
#include "ZVXDocument.h"
#include "ZvxToVrMolecule.h"
#include "vrErr.h"
#include "vrMoleculeOrReaction.h"

std::unique_ptr<ZVXDocument> ThroughChemistryCore(const ZVXDocument& tree, bool expandBrackets)
{
    const unsigned options =
        ZvxToVrOptions::kStrict | (expandBrackets ? ZvxToVrOptions::kExpandBrackets : 0u);  // 68 or 4
    vrErr* error = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> structure(ZvxToVrMolecule(&tree, nullptr, nullptr, options, nullptr, &error));
    // The error's content is dropped; a caller learns of a failed read from the null result.
    delete error;
    if (!structure)
        return nullptr;
    return VrMoleculeToZvx(*structure, nullptr, nullptr, nullptr, 0, false, nullptr, nullptr);
}

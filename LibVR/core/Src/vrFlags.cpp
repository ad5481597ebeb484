/*
 * Gives the flag bits of atoms, bonds and molecules readable names. Each table pairs flag values
 * with names, and the matching GetCodeNames wraps its table in a map that is built on the first
 * call and shared by reference afterwards.
 */
#include "vrFlags.h"

#include "qkCodeNamesMap.h"

namespace {

// The entry of 0 and null closes the table, so new names go above it. RxnStereoMask is listed
// under the single name RxnStereo.
const qk::qkCodeNamesData<unsigned int> kAtomFlagNames[] = {
    {vrAtomFlags::MstRing, "MstRing"},
    {vrAtomFlags::Highlighted, "Highlighted"},
    {vrAtomFlags::MstDeloc, "MstDeloc"},
    {vrAtomFlags::MstSymIncapable, "MstSymIncapable"},
    {vrAtomFlags::Colored, "Colored"},
    {vrAtomFlags::EDG, "EDG"},
    {vrAtomFlags::EWG, "EWG"},
    {vrAtomFlags::RxnStereoMask, "RxnStereo"},
    {vrAtomFlags::CombiActiveSite, "CombiActiveSite"},
    {0, nullptr},
};

const qk::qkCodeNamesData<unsigned int> kBondFlagNames[] = {
    {vrBondFlags::MstRing, "MstRing"},
    {vrBondFlags::Highlighted, "Highlighted"},
    {vrBondFlags::MstDeloc, "MstDeloc"},
    {vrBondFlags::Colored, "Colored"},
    {vrBondFlags::Alkyl_12, "Alkyl_12"},
    {vrBondFlags::Alkyl_21, "Alkyl_21"},
    {vrBondFlags::Aliph_12, "Aliph_12"},
    {vrBondFlags::Aliph_21, "Aliph_21"},
    {vrBondFlags::MstSymIncapable, "MstSymIncapable"},
    {0, nullptr},
};

const qk::qkCodeNamesData<unsigned int> kMolFlagNames[] = {
    {vrMolFlags::HasOpenValences, "HasOpenValences"},
    {vrMolFlags::DontNormalize, "DontNormalize"},
    {vrMolFlags::MstHasAStereo, "MstHasAStereo"},
    {vrMolFlags::MstHasBStereo, "MstHasBStereo"},
    {vrMolFlags::MstIsReaction, "MstIsReaction"},
    {vrMolFlags::AutoAaMap, "AutoAaMap"},
    {vrMolFlags::Chiral, "Chiral"},
    {vrMolFlags::Validated, "Validated"},
    {vrMolFlags::InUseAsQuery, "InUseAsQuery"},
    {vrMolFlags::Normalized, "Normalized"},
    {0, nullptr},
};

}  // namespace

// The static map lives until the program ends, so callers may keep the reference.
const qk::qkCodeNamesMapFlags& vrAtomFlags::GetCodeNames()
{
    static const qk::qkCodeNamesMapFlags map("atom flags", kAtomFlagNames);
    return map;
}

const qk::qkCodeNamesMapFlags& vrBondFlags::GetCodeNames()
{
    static const qk::qkCodeNamesMapFlags map("bond flags", kBondFlagNames);
    return map;
}

const qk::qkCodeNamesMapFlags& vrMolFlags::GetCodeNames()
{
    static const qk::qkCodeNamesMapFlags map("mol flags", kMolFlagNames);
    return map;
}

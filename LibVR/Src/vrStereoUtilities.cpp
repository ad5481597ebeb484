/*
 * Decides which enhanced stereo type applies to an atom. A type set on the atom wins, then the
 * chiral flag of the molecule, then rectangular bonds at the atom, then the racemic setting, with
 * absolute as the fallback.
 */
#include "vrStereoUtilities.h"

#include "vrAdj.h"
#include "vrMolecule.h"

vrEnhancedStereoType vrGetRelativeStereoForAtom(const vrMolecule& mol, int atom, int racemic, int relative)
{
    const vrAtom* a = mol.GetAtom(atom);
    if (a && a->GetEnhancedStereoType() != vrEnhancedStereo::Unspecified)
        return a->GetEnhancedStereoType();
    if (mol.GetFlags().IsSet(vrMolFlags::Chiral))
        return vrEnhancedStereo::Absolute;
    const uint8_t options = mol.GetPerceptionOptions();
    // A value of 1 turns the test on, 0 leaves it to the perception options, and other values turn
    // it off. The racemic argument below works the same way.
    if (relative == 1 || (relative == 0 && (options & vrMolecule::kRelativeTetStereo))) {
        const vrAdj::Atchs& at = mol.GetAdjInfo()->GetAtchs(atom);
        for (int k = 0; k < at.Count(); ++k) {
            const vrGStereoCode code = mol.GetBond(at.Bond(k))->GetGStereo();
            if (code == vrGStereo::RectangHash || code == vrGStereo::RectangSolid)
                return vrEnhancedStereo::Or;
        }
    }
    if (racemic == 1 || (racemic == 0 && (options & vrMolecule::kRelativeStereoAndTidy)))
        return vrEnhancedStereo::And;
    return vrEnhancedStereo::Absolute;
}

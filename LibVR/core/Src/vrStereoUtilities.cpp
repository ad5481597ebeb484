/*
 * Converts between hydrogen marks and P1/P2 codes, flips the drawn wedge at a tetrahedral atom,
 * and derives enhanced and non-graphical stereo values. The two mark conversions share one
 * clockwise parity and undo each other. The toggle edits a single bond's drawing, while the last
 * function copies codes from the stereo analysis into slots that are still empty.
 */
#include "vrStereoUtilities.h"

#include "vrAdj.h"
#include "vrCircularlyOrderedSubstituents.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrStereo.h"
#include "vrStereoModel.h"

namespace {

bool ClockwiseParity(const vrMolecule& mol, int atom)
{
    vrCircularlyOrderedSubstituents order;
    order.Initialize(mol, atom, qk::CW_Clockwise);
    return order.GetParity();
}

}  // namespace

vrStereoCode vrGetStereoFromHDot(const vrMolecule& mol, int atom, vrHDotOrDash mark)
{
    const bool p = ClockwiseParity(mol, atom);
    // With p false, mark 0 gives P2 and a mark of 1 gives P1; with p true the two results swap.
    return (mark == 0) == !p ? vrStereoCodes::P2 : vrStereoCodes::P1;
}

vrHDotOrDash vrGetHDotFromStereo(const vrMolecule& mol, int atom, vrStereoCode code)
{
    const bool p = ClockwiseParity(mol, atom);
    // Keep this the inverse of vrGetStereoFromHDot: with p false, P1 gives 1, which converts back
    // to P1. A code other than P1 is handled like P2.
    return (code == vrStereoCodes::P1) == !p ? 1 : 0;
}

bool vrToggleTetStereo(vrMolecule& mol, int atom)
{
    const vrStereoCode drawn = mol.GetGraphicalStereo()->GetAtomsStereo_HighLevel(atom);
    std::unique_ptr<vrStereoModel_Tet> model = GetTetModelForAtom(mol, atom, drawn);
    if (!model)
        return false;
    const vrSp3GraphicalStereoEnvironment& env = model->GraphicalEnvironment();
    // Exactly one marked neighbour is required, since otherwise the bond to flip would be
    // ambiguous.
    if (env.m_normal.Count() != 1)
        return false;
    const int marked = env.m_normal.NextMem(-1);
    int slot = 0;
    while (slot < 4 && model->GetAtom(slot) != marked)
        ++slot;
    if (slot == 4 || model->GetBond(slot) < 0)
        return false;
    vrBond* bond = mol.GetBond(model->GetBond(slot));
    // The styles collapse into plain wedges, so toggling RectangHash twice gives Up and then Down,
    // not RectangHash.
    switch (bond->GetGStereo()) {
    case vrGStereo::Down:
    case vrGStereo::RectangHash:
    case vrGStereo::LineDash:
        bond->SetGStereo(vrGStereo::Up);
        return true;
    case vrGStereo::Up:
    case vrGStereo::RectangSolid:
        bond->SetGStereo(vrGStereo::Down);
        return true;
    default:
        return false;
    }
}

vrEnhancedStereoType vrGetRelativeStereoForAtom(const vrMolecule& mol, int atom, int racemic, int relative)
{
    const vrAtom* a = mol.GetAtom(atom);
    if (a && a->GetEnhancedStereoType() != vrEnhancedStereo::Unspecified)
        return a->GetEnhancedStereoType();
    if (mol.GetFlags().IsSet(vrMolFlags::Chiral))
        return vrEnhancedStereo::Absolute;
    const uint8_t options = mol.GetPerceptionOptions();
    // A value of 1 forces the answer, 0 defers to the molecule's option, and other values switch
    // it off; racemic works alike below. Or wins over And because it is tested first.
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

bool vrSetNonGraphStereo(vrMolecule& mol)
{
    const vrStereo& stereo = *mol.GetStereo();
    const auto ng = [](vrStereoCode code) {
        return code == vrStereoCodes::P1 || code == vrStereoCodes::P2 || code == vrStereoCodes::Unspecified
            ? code
            : vrStereoCodesNG::NoValue;
    };
    bool written = false;
    for (int a = mol.GetNA(); a-- > 0;) {
        vrAtom* atom = mol.GetAtom(a);
        // Values already present are kept.
        if (!atom || atom->GetFlags().GetStereoNG() != vrStereoCodesNG::NoValue)
            continue;
        atom->GetFlags().SetStereoNG(ng(stereo.Atoms().GetCode(a)));
        written = true;
    }
    for (int b = mol.GetNB(); b-- > 0;) {
        vrBond* bond = mol.GetBond(b);
        if (!bond || bond->GetFlags().GetStereoNG() != vrStereoCodesNG::NoValue)
            continue;
        bond->GetFlags().SetStereoNG(ng(stereo.Bonds().GetCode(b)));
        written = true;
    }
    return written;
}

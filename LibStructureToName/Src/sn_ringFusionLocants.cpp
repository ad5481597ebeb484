#include "sn_ringFusionLocants.h"

#include "SdgStyles.h"
#include "sdgCleanUp.h"
#include "sdgModes.h"
#include "sn_exception.h"
#include "sn_structutils.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingAlign.h"
#include "vrRingInfo.h"

#include <cmath>
#include <numbers>

namespace {

// Two ortho-fused rings without a drawing are drawn as two regular polygons on their fusion bond,
// as the layout draws them; false when the block is not two rings on one bond.
bool DrawTwoFusedRings(vrMolecule& mol, const vrRingInfo& rings, int fusionBond)
{
    const vrSet ringSet = rings.GetBondsRings(fusionBond, vrRingInfo::kSSSR);
    if (ringSet.Count() != 2 || rings.GetNumRings() != 2)
        return false;
    const vrBond* bond = mol.GetBond(fusionBond);
    const int top = bond->GetAtom1(), bottom = bond->GetAtom2();
    const double length = 1.4;
    double side = -1;  // the first ring to the left of the bond, the second to the right
    for (int r = ringSet.NextMem(-1); r >= 0; r = ringSet.NextMem(r), side = 1) {
        const vrSet& atoms = rings.GetRing(r).atoms;
        const int n = atoms.Count();
        const double step = 2 * std::numbers::pi / n;
        const double inner = length / (2 * std::tan(std::numbers::pi / n));
        const double outer = length / (2 * std::sin(std::numbers::pi / n));
        const double cx = side * inner;
        // From the top atom round the ring away from the bottom one.
        double angle = side < 0 ? std::numbers::pi / n : std::numbers::pi - std::numbers::pi / n;
        int previous = bottom, atom = top;
        for (int k = 0; k < n; ++k) {
            mol.GetAtom(atom)->SetPos(vrPoint3D(cx + outer * std::cos(angle), outer * std::sin(angle), 0));
            angle += side < 0 ? step : -step;
            int next = -1;
            const vrSet around = vrAlpha_AA(mol, atom) & atoms;
            for (int b = around.NextMem(-1); b >= 0 && next < 0; b = around.NextMem(b))
                if (b != previous && !(k == 0 && b == bottom))
                    next = b;
            if (next < 0 && k + 1 < n)
                return false;
            previous = atom;
            atom = next;
        }
    }
    return true;
}

// Whether the molecule is drawn: no bond has its two atoms in one place. Asked of the atoms
// themselves, since the molecule's own answer is kept and would outlive the polygons.
bool IsDrawn(const vrMolecule& mol)
{
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (bond && mol.GetAtom(bond->GetAtom1())->GetPos() == mol.GetAtom(bond->GetAtom2())->GetPos())
            return false;
    }
    return mol.GetNB() > 0;
}

}  // namespace

SNRingFusionLocants::SNRingFusionLocants(const vrMolecule& mol, const int& ringBlock)
{
    Build(mol, vrGetRingInfo(mol)->GetRBlocksAtoms(ringBlock), false);
}

SNRingFusionLocants::SNRingFusionLocants(const vrMolecule& mol, const vrSet& atoms, bool skeleton)
{
    Build(mol, atoms, skeleton);
}

void SNRingFusionLocants::Build(const vrMolecule& mol, const vrSet& atoms, bool skeleton)
{
    blockMolecule = new vrMolecule(mol, atoms, nullptr, nullptr, nullptr, &blockToMoleculeAtoms, nullptr);
    if (skeleton)
        for (int a = 0; a < blockMolecule->GetNA(); ++a) {
            blockMolecule->GetAtom(a)->SetElement(6);
            blockMolecule->GetAtom(a)->SetCharge(0);
        }
    const vrRingInfo* rings = vrGetRingInfo(*blockMolecule);
    if (rings->GetNumRBlocks() > 0) {
        blockAtoms = rings->GetRBlocksAtoms(blockNumber);
        blockBonds = rings->GetRBlocksBonds(blockNumber);
    }
    // Two ortho-fused rings keep their drawing; any other system is drawn afresh, since its
    // orientation is read from the standard ring shapes.
    const vrSet fusionBonds = rings->FusionBonds() & blockBonds;
    const bool drawn = IsDrawn(*blockMolecule);
    // Two rings without a drawing are as well served by their two polygons, which cost far less.
    const bool polygons =
        fusionBonds.Count() == 1 && !drawn && DrawTwoFusedRings(*blockMolecule, *rings, fusionBonds.NextMem(-1));
    if (!polygons && (fusionBonds.Count() != 1 || !drawn)) {

        SdgStyles styles;
        styles.polygonsOnly = true;
        const double length = drawn ? blockMolecule->MedianBondLength(nullptr, k2Dimensions) : 1.4;
        SDG_CleanUp(blockMolecule, kN2S, nullptr, nullptr, length, &styles, nullptr, nullptr);
    }
    outerAtoms = new OuterAtomsList(*blockMolecule, blockNumber, nullptr, false);
}

SNRingFusionLocants::~SNRingFusionLocants()
{
    blockToMoleculeAtoms.clear();
    DeleteAndNull(outerAtoms);
    delete blockMolecule;
    blockMolecule = nullptr;
}

OuterAtomsList* SNRingFusionLocants::NumberAtomsOfOrthoPeriSystem()
{
    OuterAtomsList& list = *outerAtoms;
    if (!list.candidates.empty())
        return outerAtoms;
    if (vrGetRingInfo(*blockMolecule)->GetNumRings() > 1) {
        list.GetAllOuterAtomsFromLongestChainsOfRings();
        list.Sort();
        list.RemoveDuplicates();
        if (list.candidates.size() > 1)
            list.DetermineHeteroAtomPriority();
        if (!list.candidates.empty()) {
            if (list.candidates.size() > 1)
                list.DetermineSharedAtomsPriority(false);
            if (list.candidates.size() > 1)
                list.DetermineSharedAtomsPriority(true);
            list.CheckForSpecialNumberingCases();
            if (!list.candidates.empty())
                return outerAtoms;
        }
    }
    ThrowSNException(1127);
}

// The ring rule of double bonds, read from the core molecule's rings. Only the core's headers
// are included here: the model's own value types share names with the core's.

#include "BondGeometry.h"

#include "vrMolecule.h"
#include "vrRingInfo.h"

namespace {

// Bonds of order 2 or more among the ring's bonds.
int MultipleBondsInRing(const vrMolecule& molecule, const vrRingInfo& rings, int ring)
{
    vrSet one(rings.GetNumRings());
    one.SetMem(ring);
    const vrSet bonds = rings.GetBonds(one);
    int count = 0;
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
        if (b < molecule.GetNB()) {
            const vrBondCode code = molecule.GetBond(b)->GetCode();
            if (code >= vrBondCodes::Double && code <= vrBondCodes::Quadruple)
                ++count;
        }
    return count;
}

}  // namespace

int RingSideOfBond(const vrMolecule& molecule, int bond, int beginL1, int endL2, int beginR1, int endR2)
{
    if (bond < 0 || bond >= molecule.GetNB())
        return -1;
    const vrRingInfo* rings = molecule.GetRingInfo(0);
    if (rings == nullptr || !rings->RingBonds().IsMem(bond))
        return -1;
    const vrSet bondRings = rings->GetBondsRings(bond, 0);
    const auto inRing = [&](int b) { return b >= 0 && b < molecule.GetNB() && rings->RingBonds().IsMem(b); };
    if (bondRings.Count() >= 2) {
        // A fusion bond: into the ring with more multiple bonds.
        if (bondRings.Count() != 2)
            return -1;
        const int first = bondRings.NextMem(-1);
        const int second = bondRings.NextMem(first);
        const int c1 = MultipleBondsInRing(molecule, *rings, first);
        const int c2 = MultipleBondsInRing(molecule, *rings, second);
        if (c1 == c2)
            return -1;
        const bool t = inRing(beginL1) && rings->GetBondsRings(beginL1, 0).IsMem(first);
        return t != (c1 > c2) ? 1 : 0;
    }
    const bool left = inRing(beginL1) && inRing(endL2);
    const bool right = inRing(beginR1) && inRing(endR2);
    if (left && !right)
        return 0;
    if (right && !left)
        return 1;
    if (inRing(beginL1)) {
        const vrSet shared = rings->GetBondsRings(beginL1, 0);
        for (int r = bondRings.NextMem(-1); r >= 0; r = bondRings.NextMem(r))
            if (shared.IsMem(r))
                return 0;
    }
    return 1;
}

#pragma once
// Element families and atom facts that the tautomer searches ask again and again.

#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrVal.h"

namespace vrTautHelpers {

inline bool IsChalcogen(int z) { return z == 8 || z == 16 || z == 34 || z == 52 || z == 84; }
inline bool IsPnictogen(int z) { return z == 7 || z == 15 || z == 33 || z == 51 || z == 83; }
inline bool IsGroup14(int z) { return z == 6 || z == 14 || z == 32 || z == 50 || z == 82; }
inline bool IsTransitionMetal(int z)
{
    return (z >= 21 && z <= 30) || (z >= 39 && z <= 48) || (z >= 57 && z <= 80) || (z >= 89 && z <= 112);
}
// Elements whose end of a path may take a hydrogen or charge in the extended search.
inline bool IsExtendedEnd(int z) { return z == 7 || IsChalcogen(z); }

inline int Charge(const vrMolecule& mol, int atom) { return mol.GetAtom(atom)->GetCharge(); }
// Implicit and explicit hydrogens.
inline int Hydrogens(const vrMolecule& mol, int atom)
{
    const vrVal& val = *mol.GetValenceInfo();
    return val.NumImplicitHydrogens(atom) + val.NumHydrogenNeighbours(atom);
}
inline bool SameSign(int a, int b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

}  // namespace vrTautHelpers

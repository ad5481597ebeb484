#pragma once
// Small atom and text helpers the naming roads share.

#include "sn_structutils.h"
#include "vrAtom.h"
#include "vrMolecule.h"

#include <string_view>

namespace snatoms {

inline int ElementOf(const vrMolecule& mol, int a) { return mol.GetAtom(a)->GetElement(); }

inline int ChargeOf(const vrMolecule& mol, int a) { return mol.GetAtom(a)->GetCharge(); }

// Implicit hydrogens plus hydrogen atoms drawn on the atom.
inline int HydrogenCount(const vrMolecule& mol, int a)
{
    int count = vrNumImplicitHydrogens(mol, a);
    for (int k = 0; k < vrNatch(mol, a); ++k)
        count += mol.GetAtom(vrAatch(mol, a, k))->GetElement() == 1 ? 1 : 0;
    return count;
}

// Neighbours other than drawn hydrogen atoms.
inline int HeavyNeighbourCount(const vrMolecule& mol, int a)
{
    int count = 0;
    for (int k = 0; k < vrNatch(mol, a); ++k)
        count += mol.GetAtom(vrAatch(mol, a, k))->GetElement() != 1 ? 1 : 0;
    return count;
}

inline bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace snatoms

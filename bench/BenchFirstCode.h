// The first canonical code of a molecule from a symmetry made for it, as a molecule's first code
// is ordered from the symmetry its stereo perception made: tie-breaking on a copy of the
// symmetry's classes, then the writer.
#pragma once

#include "vrPerceivedCanonicalOrder.h"
#include "vrSerializedCT.h"
#include "vrSymmetry.h"

#include <memory>

// A symmetry of the whole molecule made as the molecule's own perception makes it, but an object
// of its own: the one the molecule keeps (or shares with its Kekule form) would answer from the
// order of the code before.
inline std::unique_ptr<vrSymmetry> FreshSymmetry(const vrMolecule& mol)
{
    auto symmetry = std::make_unique<vrSymmetry>(mol, 0, nullptr, nullptr, vrSymCanVers::kDefaultVersion,
                                                 static_cast<const vrColoringData*>(nullptr), nullptr);
    symmetry->Perceive(false);
    return symmetry;
}

// A code of the default version with its header.
inline void WriteFirstCode(vrSymmetry& symmetry, vrSerCtOut& out)
{
    const vrPerceivedCanonicalOrder order(symmetry, true);
    out.SetStructure(symmetry.GetStructure(), symmetry.ReducedAtoms(), symmetry.ReducedBonds(), order.GetAtomOrder(),
                     order.GetBondOrder(), nullptr);
}

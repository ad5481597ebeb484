// The first canonical code of a molecule from a symmetry made for it, as a molecule's first code
// is ordered from the symmetry its stereo perception made: tie-breaking on a copy of the
// symmetry's classes, then the writer.
#pragma once

#include "vrPerceivedCanonicalOrder.h"
#include "vrSerializedCT.h"
#include "vrSymmetry.h"

// A code of the default version with its header.
inline void WriteFirstCode(vrSymmetry& symmetry, vrSerCtOut& out)
{
    const vrPerceivedCanonicalOrder order(symmetry, true);
    out.SetStructure(symmetry.GetStructure(), symmetry.ReducedAtoms(), symmetry.ReducedBonds(), order.GetAtomOrder(),
                     order.GetBondOrder(), nullptr);
}

/*
 * Atom and bond lookups that answer an index outside the molecule, negative ones included, with
 * one shared default record instead of failing.
 */
#include "ffLineNotation.h"

const LineNotationAtom& LineNotationMol::Atom(int i) const
{
    static const LineNotationAtom kDefault;
    if (i < 0 || static_cast<size_t>(i) >= atoms.size())
        return kDefault;
    return atoms[static_cast<size_t>(i)];
}

const LineNotationBond& LineNotationMol::Bond(int i) const
{
    static const LineNotationBond kDefault;
    if (i < 0 || static_cast<size_t>(i) >= bonds.size())
        return kDefault;
    return bonds[static_cast<size_t>(i)];
}

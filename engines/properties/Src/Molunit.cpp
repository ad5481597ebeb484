/*
 * Holds small operations of the molecule container: emptying it, ordering a range of atoms by
 * depth and scaling a drawn size for perspective.
 */
#include "Molunit.h"

#include "Common.h"

#include <cmath>
#include <limits>

namespace PropertyEngine {

void CMolUnit::Create() { CBaseFunc::Create(); }

void CMolUnit::Delallatoms()
{
    // Has to come before the counters are cleared, since the number of molecules selects the last
    // atom.
    if (NumberOfMolecules > 0 && Atoms)
        Delatom(LastAtom(NumberOfMolecules));
    if (MoleculeEnds)
        for (int k = 1; k <= NumberOfMolecules; ++k)
            (*MoleculeEnds)[static_cast<size_t>(k)] = 0;
    NumberOfMolecules = 0;
    NumberOfAtoms = 0;
}

void CMolUnit::Arrangement_of_atoms_2(int16_t first, int16_t last)
{
    // Borrows three fields of the slots from 1 upward as sorting space: for atoms 5 to 7, slots 1
    // to 3 receive the indexes 5 to 7 and their Z values.
    for (int k = first; k <= last; ++k) {
        AtomRecord& slot = Atom(k - first + 1);
        double const z = Atom(k).Z;
        slot.Hybridization = static_cast<int16_t>(k);
        slot.TypeElement = static_cast<int16_t>(k);
        slot.SortKey = z;
    }
    if (last >= first)
        Shel2_real(static_cast<int16_t>(last - first + 1));
}

int16_t CMolUnit::Recounting_of_dimension_for_perspective(int16_t size, double depth) const
{
    if (!Perspective)
        return size;
    // std::round rounds halves away from zero; a size beyond the 16-bit range stays at its bound.
    double const scaled = std::round(size * Common::Recalculatezcoordinate(depth));
    double constexpr lo = std::numeric_limits<int16_t>::min();
    double constexpr hi = std::numeric_limits<int16_t>::max();
    // The negated test also catches NaN, which gives 0, while -40000 gives -32768.
    if (!(scaled >= lo))
        return scaled < lo ? static_cast<int16_t>(lo) : 0;
    return static_cast<int16_t>(scaled > hi ? hi : scaled);
}

void CDrawAction::Create() { CMolUnit::Create(); }

}  // namespace PropertyEngine

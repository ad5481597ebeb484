#include "Basefunc.h"

#include "Wm214.h"

namespace PropertyEngine {

int16_t CBaseFunc::Nrhydrogenatoms(int16_t m) const
{
    int freeValences = 0;
    int16_t hydrogens = 0;
    for (int16_t i = FirstAtom(m); i <= LastAtom(m); ++i) {
        AtomRecord const& a = Atom(i);
        // A type outside the table has no valence to leave free.
        int const most =
            a.AtomType >= 1 && a.AtomType <= Wm214::kLastType ? Wm214::Max_bnd[static_cast<size_t>(a.AtomType)] : 0;
        freeValences += most - a.NeighbourCount;
        if (a.AtomType == 4)
            ++hydrogens;
    }
    return hydrogens > 0 ? hydrogens : static_cast<int16_t>(freeValences);
}

}  // namespace PropertyEngine

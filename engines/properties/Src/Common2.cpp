#include "Common2.h"

#include "Scrunit.h"
#include "Wm01.h"

namespace Common2 {

void Copymol1tomol2(PropertyEngine::CBaseFunc const& source, PropertyEngine::CBaseFunc& target)
{
    int16_t const count = source.NumberOfMolecules > 0 ? source.LastAtom(source.NumberOfMolecules) : 0;
    target.Newatom(count);
    for (int i = 1; i <= count; ++i)
        target.Atom(i) = source.Atom(i);
    target.NumberOfMolecules = source.NumberOfMolecules;
    for (int k = 1; k <= source.NumberOfMolecules; ++k)
        (*target.MoleculeEnds)[static_cast<size_t>(k)] = (*source.MoleculeEnds)[static_cast<size_t>(k)];
    target.State = source.State;
    target.Perspective = source.Perspective;
}

void init() { }

}  // namespace Common2

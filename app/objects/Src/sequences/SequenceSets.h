#pragma once
// The atoms and the bonds among a set of objects, as the sequence code walks them.

#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVObjectSet.h"

namespace sequencesets {

template <class Kind>
ZVObjectSet<Kind*> OfKind(const ZVObjectSet<ZVObject*>& objects)
{
    ZVObjectSet<Kind*> members;
    for (ZVObject* object : objects)
        if (auto* member = dynamic_cast<Kind*>(object))
            members.insert(member);
    return members;
}

inline ZVObjectSet<ZVAtom*> AtomsOf(const ZVObjectSet<ZVObject*>& objects) { return OfKind<ZVAtom>(objects); }
inline ZVObjectSet<ZVBond*> BondsOf(const ZVObjectSet<ZVObject*>& objects) { return OfKind<ZVBond>(objects); }

}  // namespace sequencesets

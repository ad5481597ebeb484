#pragma once
// Small walks over drawn structures shared by the editing operations that move them in bulk.

#include "ZVObject.h"
#include "ZVObjectSet.h"

#include <algorithm>
#include <optional>

class ZVAtom;

// Every atom and bond reached from the start atoms over bonds without entering a barrier atom.
ZVObjectSet<ZVObject*> StructureAvoiding(const ZVObjectSet<const ZVAtom*>& start,
                                         const ZVObjectSet<const ZVAtom*>& barrier);
// The union of the objects' bounds; none for no objects.
template <class Set>
std::optional<ZVObject::Rect> BoundsOf(const Set& objects)
{
    std::optional<ZVObject::Rect> r;
    for (const ZVObject* object : objects) {
        if (object == nullptr)
            continue;
        const ZVObject::Rect b = object->GetBounds();
        r = r ? ZVObject::Rect(std::min(r->top, b.top), std::min(r->left, b.left), std::max(r->bottom, b.bottom),
                               std::max(r->right, b.right))
              : b;
    }
    return r;
}

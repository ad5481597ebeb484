// What follows a set of moving objects without being moved itself: the geometry objects and
// constraints computed from them and the arrows attached to them, and so on, one level after
// another.

#include "Page.h"
#include "ZVArrow.h"
#include "ZVGeometry.h"
#include "ZVObjectSet.h"

#include <algorithm>

namespace {

bool BasisMeets(const ZVBasisVector& basis, const ZVObjectSet<ZVObject*>& objects)
{
    const std::vector<ZVObject*>& members = basis.GetBasisObjects();
    return std::any_of(members.begin(), members.end(), [&objects](ZVObject* o) { return objects.count(o) != 0; });
}

// The dependents of one level: not in the given set, not yet found.
ZVObjectSet<ZVObject*> DependentsOf(const Page& page, const ZVObjectSet<ZVObject*>& level,
                                    const ZVObjectSet<ZVObject*>& objects, const ZVObjectSet<ZVObject*>& found)
{
    ZVObjectSet<ZVObject*> next;
    const auto take = [&](ZVObject* candidate) {
        if (!objects.count(candidate) && !found.count(candidate))
            next.insert(candidate);
    };
    for (ZVGeometry* geometry : page.Geometries())
        if (geometry && BasisMeets(*geometry, level))
            take(geometry);
    for (ZVConstraint* constraint : page.Constraints())
        if (constraint && BasisMeets(*constraint, level))
            take(constraint);
    const auto attachedToLevel = [&](std::int32_t id) {
        if (id == -1)
            return false;
        ZVObject* end = page.GetObjectByID(id);
        return end && level.count(end) != 0;
    };
    for (ZVArrow* arrow : page.Arrows())
        if (arrow && (attachedToLevel(arrow->GetArrowSource()) || attachedToLevel(arrow->GetArrowTarget())))
            take(arrow);
    return next;
}

}  // namespace

ZVObjectSet<ZVObject*> GetGeometriesAndConstraintsFromObjects(const ZVObjectSet<ZVObject*>& objects)
{
    ZVObjectSet<ZVObject*> found;
    if (objects.empty())
        return found;
    const Page* page = (*objects.begin())->GetPage();
    if (!page)
        return found;
    // Each level is searched for what depends on the previous one until a level finds nothing new;
    // the found set only grows, so cycles of attachment end too.
    ZVObjectSet<ZVObject*> level = objects;
    while (true) {
        ZVObjectSet<ZVObject*> next = DependentsOf(*page, level, objects, found);
        if (next.empty())
            break;
        found.insert(next.begin(), next.end());
        level = std::move(next);
    }
    return found;
}

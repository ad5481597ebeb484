// The aromatic marks of a selection: double bonds drawn aromatic and the rings that a circle or a
// closed curve drawn inside them marks.

#include "ZvSelection.h"

#include "ZVBond.h"
#include "ZVGraphic.h"
#include "ZVSpline.h"
#include "ZvGraphicService.h"
#include "ZvServices.h"

void ZvSelection::FindAllAromaticBonds(ZVObjectSet<ZVBond*>& bonds, ZVObjectSet<ZVObject*>* oddSystems) const
{
    const ZVObjectSet<ZVBond*>& own = RefreshCachedBonds();
    if (own.empty())
        return;
    for (ZVBond* bond : own)
        if (bond->GetOrder() == 2 && (bond->GetType() & 0x40) != 0)
            bonds.insert(bond);
    // A mark of a ring with an odd number of bonds (a five-ring circle) is kept apart: such a
    // ring is aromatic only as an ion or with a heteroatom's pair.
    const auto addMarked = [&](const ZVObject& mark) {
        ZVObjectSet<ZVBond*> marked;
        ZvServices::Graphics()->FindAromaticBonds(mark, *this, marked);
        for (ZVBond* bond : marked)
            bonds.insert(bond);
        if (oddSystems && marked.size() % 2 == 1)
            oddSystems->insert(const_cast<ZVObject*>(&mark));
    };
    for (const ZVGraphic* graphic : RefreshCachedGraphics())
        if (graphic && !graphic->IsDeleted())
            addMarked(*graphic);
    // Which curves can mark a ring (closed, unfilled, unfaded, of twelve points) is the curve's
    // own rule, applied by the graphic objects' service.
    for (const ZVSpline* spline : RefreshCachedSplines())
        if (spline && !spline->IsDeleted())
            addMarked(*spline);
}

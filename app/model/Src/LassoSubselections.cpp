/*
 * Saves the selected parts of lassoed objects as pairs of object and number, and selects them
 * again afterwards.
 */
#include "LassoSubselections.h"

#include "Page.h"
#include "ZVObject.h"
#include "ZvSelection.h"

void SaveLassoedSubselections(SubselectionSet& saved, const Page& page, bool flatten)
{
    const ZVObjectSet<ZVObject*> lassoed = page.LassoedOnly().RefreshCachedAllSelectableObjects();
    for (ZVObject* object : lassoed) {
        const SubIndex selected = object->GetSelectedSet();
        if (!selected.HasNumbers())
            continue;
        for (int n : selected.Numbers())
            saved.insert({object, n});
        // Makes a partly selected object count as lassoed whole until the restore.
        if (flatten) {
            object->ClearSelected();
            object->SetSubIndexOfHit(SubIndex());
            object->SetLassoed(true);
        }
    }
}

void RestoreLassoedSubselections(SubselectionSet& saved)
{
    // This must precede the unlassoing below, which would make every entry fail the test.
    for (auto it = saved.begin(); it != saved.end();)
        if (it->first->IsDeleted() || !it->first->IsAnythingLassoed())
            it = saved.erase(it);
        else
            ++it;
    // All objects are unlassoed before any part returns, so parts 2 and 5 of one object both
    // survive.
    for (const auto& [object, n] : saved)
        object->SetLassoed(false);
    for (const auto& [object, n] : saved)
        object->AddSelected(n);
}

#include "PageLasso.h"

#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include <cmath>
#include <vector>

namespace {

constexpr long kMinimumLassoPixels = 9;

template <class Box, class Size>
bool Grow(Box& box, Size minimum)
{
    bool changed = false;
    if (const auto width = box.right - box.left; width < minimum) {
        const auto by = minimum - width;
        box.left -= by, box.right += by, box.top -= by, box.bottom += by;
        changed = true;
    }
    if (const auto height = box.bottom - box.top; height < minimum) {
        const auto by = minimum - height;
        box.left -= by, box.right += by, box.top -= by, box.bottom += by;
        changed = true;
    }
    return changed;
}

bool Lassoed(const ZVObject* object) { return object && object->IsAnythingLassoed(); }

}  // namespace

bool EnforceMinimumLassoSize(qk::RectTemplate<long>& box) { return Grow(box, kMinimumLassoPixels); }

bool EnforceMinimumLassoSize(qk::RectTemplate<double>& box, const DocScale* scale)
{
    const double perPixel = scale ? scale->scale : kScreenScale;
    return Grow(box, std::trunc(kMinimumLassoPixels * perPixel));
}

int GetLassoMargin(bool always)
{
    auto& preferences = ZvServices::Preferences().Get();
    if (!always && !preferences.IsVoskVersion())
        return 0;
    const int tolerance = preferences.GetPrefInteger("tolerance");
    return tolerance + tolerance / 2;
}

void PageNothingLassoed(Page& page)
{
    if (page.GetObjects().empty() || page.LassoedOnly().GetObjects().empty())
        return;
    page.InvalLasso();
    if (Document* document = page.GetDocument())
        document->NewObjects() = page.LassoedOnly().GetObjects();
    page.LassoedOnly().SetCentroid({0, 0, 0});
    // A copy: unlassoing drops the selection's caches, not the page's objects.
    const std::vector<ZVObject*> objects(page.GetObjects().begin(), page.GetObjects().end());
    for (ZVObject* object : objects)
        if (object && !object->IsDeleted())
            object->SetLassoed(false);
}

void DocumentNothingLassoed(Document& document)
{
    if (ZvLassoedOnly* lasso = document.LassoedOnly())
        if (Page* page = lasso->GetPageOfLasso())
            PageNothingLassoed(*page);
}

void PageModifiedLasso(Page& page)
{
    ZvLassoedOnly& lasso = page.LassoedOnly();
    if (lasso.GetObjects().empty())
        return;
    if (!lasso.ContainsAllObjects())
        for (ZVObject* object : page.GetObjects())
            if (const auto* bond = dynamic_cast<const ZVBond*>(object))
                if (Lassoed(bond->GetAtom1()) != Lassoed(bond->GetAtom2()))
                    bond->Modified();
    page.ModifiedRect(UnionRect(lasso.GetLassoRect(), lasso.GetActualObjectsRect()));
    lasso.InvalidateLassoRect();
    if (Document* document = page.GetDocument())
        document->OffscreenInvalidate();
}

void DocumentAddNewObject(Document& document, ZVObject* object)
{
    if (!object)
        return;
    auto& objects = document.NewObjects();
    if (!objects.empty() && (*objects.begin())->GetPage() != object->GetPage())
        objects.clear();
    objects.insert(object);
}

/*
 * Keeps, draws and hit-tests the lasso, the highlight around a page's selected objects. DrawLasso
 * and PageResizing build their boxes with the same LassoBox and ask the same ShowsRotationHandle,
 * so a change to the geometry of one has to be matched in the other. Sizes given in pixels are
 * multiplied by the page scale to get document units. The remaining functions clear the lasso,
 * mark its area as modified, and maintain the document's set of new objects, which takes over the
 * lassoed objects when the lasso is cleared.
 */
#include "PageLasso.h"

#include "CwPortBase.h"
#include "ObjectHighlighters.h"
#include "PortGuards.h"
#include "ToolState.h"
#include "TrackerGeometry.h"
#include "TrackingHandler.h"
#include "ZVGroupLikeThing.h"

#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <cmath>
#include <vector>

namespace {

constexpr long kMinimumLassoPixels = 9;

// Adds the whole shortfall to all four sides, so the box ends up larger than the minimum and keeps
// its centre. With a minimum of 9, a box of 4 by 20 is short by 5 and becomes 14 by 30. Height is
// measured after that first growth, so a 4 by 4 box grows once, to 14 by 14.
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
    // The minimum is cut to a whole number of document units: at 0.75 units per pixel, 6.75
    // becomes 6.
    return Grow(box, std::trunc(kMinimumLassoPixels * perPixel));
}

// In pixels, one and a half times the tolerance in integer arithmetic: 5 gives 5 + 2 = 7. Callers
// that pass false get no margin outside the Vosk version.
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
    // The area is invalidated and the objects are saved as new objects while the lasso still holds
    // them; the loop below empties it.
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
    // A bond with just one lassoed end changes shape when that end moves, though it need not be
    // lassoed itself. With everything lassoed no bond can straddle the edge, so the walk is
    // skipped. A missing atom counts as not lassoed.
    if (!lasso.ContainsAllObjects())
        for (ZVObject* object : page.GetObjects())
            if (const auto* bond = dynamic_cast<const ZVBond*>(object))
                if (Lassoed(bond->GetAtom1()) != Lassoed(bond->GetAtom2()))
                    bond->Modified();
    // Covers both the lasso's rectangle and the objects' actual one, and reads them before the
    // lasso rectangle is invalidated.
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
    // The set holds objects of one page at a time, so testing its first member is enough; an
    // object from another page starts the set afresh.
    if (!objects.empty() && (*objects.begin())->GetPage() != object->GetPage())
        objects.clear();
    objects.insert(object);
}

namespace {

using DPoint = qk::PointTemplate3D<double>;
using DRect = qk::RectTemplate<double>;

// Rectangles are initialised in the order top, left, bottom, right, here and in the braces further
// down.
DRect GrownBy(const DRect& r, double by) { return {r.top - by, r.left - by, r.bottom + by, r.right + by}; }

double PixelSize(const Page& page) { return page.GetScale() ? page.GetScale()->scale : kScreenScale; }

// The box of a lassoed object or partly held fragment: grown by the margin, at least the minimum.
DRect LassoBox(const DRect& bounds, const Page& page)
{
    DRect box = GrownBy(bounds, GetLassoMargin(false) * PixelSize(page));
    EnforceMinimumLassoSize(box, page.GetScale());
    return box;
}

bool ShowsRotationHandle(const ZvLassoedOnly& lasso)
{
    ZvToolService& tools = ZvServices::Tools().Get();
    return lasso.CanRotate() && tools.GetCurrentTool() == toolid::kSelection && tools.GetCurrentToolSubType() != 2;
}

// An object inside a lassoed group is shown by the group.
// A group answers itself as its own group: only an enclosing group stands in for an object, so a
// whole structure (its fragment in no group) still shows and takes its own handles.
bool ShownByItsGroup(const ZvLassoedOnly& lasso, const ZVObject* object)
{
    const ZVGroupLikeThing* group = object->GetGroup(false);
    return group && group != object && lasso.Contains(group);
}

// Points the port at a page for the length of a scope. The old page is saved before the
// constructor body replaces it, and every way out of the scope puts it back.
struct RestorePortPage {
    RestorePortPage(CwPortBase& port, const Page* page)
        : port(port)
        , saved(port.GetPage())
    {
        port.SetPage(page);
    }
    ~RestorePortPage() { port.SetPage(saved); }
    CwPortBase& port;
    const Page* saved;
};

}  // namespace

void DrawLasso(Page* page, CwPortBase& port)
{
    if (!page || LassoSuppressedCount() != 0 || page->LassoedOnly().GetObjects().empty())
        return;
    const ZvLassoedOnly& lasso = page->LassoedOnly();
    const RestorePortPage restore(port, page);
    const LassoHighlighter highlighter(page, &port);
    const double s = PixelSize(*page);
    const double margin = GetLassoMargin(true) * s;
    if (ShowsRotationHandle(lasso)) {
        const DRect r = lasso.GetLassoRect();
        // Here s is one pixel. With s = 1, a margin of 7 and a lasso top of 100, the square runs
        // from 107 to 113 and the stem below it from 113 to 127. The two bars after that form a
        // cross on the centroid.
        const double a = 3 * s;
        const double mid = (r.left + r.right) / 2;
        const double top = r.top + margin;
        highlighter.FillRect({top, mid - a, top + 2 * a, mid + a});
        highlighter.FillRect({top + 2 * a, mid - s, top + 2 * a + 2 * margin, mid + s});
        const DPoint c = lasso.GetCentroid();
        highlighter.FillRect({c.y - s, c.x - 5 * s, c.y + s, c.x + 5 * s});
        highlighter.FillRect({c.y - 5 * s, c.x - s, c.y + 5 * s, c.x + s});
    }
    for (const auto& [fragment, members] : lasso.RefreshCachedPartialFragments()) {
        const DRect box = LassoBox(members.GetRect(), *page);
        if (lasso.CanResize()) {
            for (const DPoint& corner : {DPoint(box.left, box.top, 0), DPoint(box.right, box.top, 0),
                                         DPoint(box.left, box.bottom, 0), DPoint(box.right, box.bottom, 0)})
                highlighter.DrawOneHitBox(corner, 0);
            // A single object gets corner handles only; PageResizing passes the same size test, so
            // undrawn side handles cannot be hit.
            if (members.size() >= 2) {
                const double mx = (box.left + box.right) / 2;
                const double my = (box.top + box.bottom) / 2;
                for (const DPoint& side : {DPoint(mx, box.top, 0), DPoint(box.right, my, 0), DPoint(mx, box.bottom, 0),
                                           DPoint(box.left, my, 0)})
                    highlighter.DrawOneHitBox(side, 0);
            }
        }
        highlighter.Frame(DRect{box.top + s, box.left + s, box.bottom, box.right});
    }
    for (ZVObject* object : lasso.RefreshCachedAllSelectableObjects())
        if (object->IsVisible() && !ShownByItsGroup(lasso, object))
            object->DrawLassoHighlight(highlighter);
}

void DocumentDrawLasso(Document& document, CwPortBase& port)
{
    ZvLassoedOnly* lasso = document.LassoedOnly();
    Page* page = lasso ? lasso->GetPageOfLasso() : nullptr;
    if (!page)
        return;
    CwPortBase* self = &port;
    const ClipRegionRestore clip(self);
    port.SetClipRect(document.GetContentArea());
    DrawLasso(page, port);
}

// Tells what lies under a pixel position: 0 for nothing, 100 plus the corner or side for a resize
// handle, 2 for the rotation handle, 3 for the centroid. The first match wins, in the order
// objects, partly held fragments, rotation handle, centroid.
int PageResizing(Page& page, const qk::PointTemplate3D<long>& point)
{
    const ZvLassoedOnly& lasso = page.LassoedOnly();
    if (lasso.GetObjects().empty() || page.PageWideLassoedOnly().GetObjects().empty()) {
        Document* document = page.GetDocument();
        Page* main = document ? document->GetMainPage() : nullptr;
        if (!main || main->PageWideLassoedOnly().GetObjects().empty())
            return 0;
        // The lasso may lie on another page, which then answers instead. Excluding this page keeps
        // the function from calling itself on the same page without end.
        Page* other = main->PageWideLassoedOnly().GetPageOfLasso();
        return other && other != &page ? PageResizing(*other, point) : 0;
    }
    const DocScale* scale = page.GetScale();
    const double s = PixelSize(page);
    const int tolerancePixels = ZvServices::Preferences()->GetPrefInteger("tolerance");
    if (lasso.CanResize() && ZvServices::Tools()->GetCurrentToolSubType() <= 1 && scale) {
        const double tol = tolerancePixels * s;
        const DPoint p(scale->CurToInternXCoord(point.x), scale->CurToInternYCoord(point.y), 0);
        const auto& partial = lasso.RefreshCachedPartialFragments();
        // Atoms and bonds of a partly held fragment have no handles of their own here: the
        // fragment's common box is tested after this loop.
        const auto heldInPart = [&](const ZVObject* object) {
            if (!dynamic_cast<const ZVAtom*>(object) && !dynamic_cast<const ZVBond*>(object))
                return false;
            const auto* fragment = dynamic_cast<const ZVFragment*>(object->GetOwnGroup());
            return fragment && partial.count(const_cast<ZVFragment*>(fragment)) != 0;
        };
        // Bounds may lay a changed bond out afresh, and the tags that makes drop the selection's
        // cached objects: the loop walks a copy of them.
        const ZVObjectSet<ZVObject*> objects = lasso.RefreshCachedAllSelectableObjects();
        for (ZVObject* object : objects) {
            if (heldInPart(object) || ShownByItsGroup(lasso, object))
                continue;
            const DRect bounds = object->GetBounds();
            const qk::CornerOrSide c =
                qk::PointNearRectCornerOrSide2D(p, LassoBox(bounds, page), tol, object->CanDistort(), true);
            // A point within the object's own bounds is no handle hit, even close to a corner.
            // With a right edge at 100 and a tolerance of 5, x = 103 beside the corner can hit,
            // while x = 98 inside cannot. Fragment boxes have no such exception.
            const bool inside = bounds.left <= p.x + 1e-10 && p.x < bounds.right + 1e-10 && bounds.top <= p.y + 1e-10 &&
                p.y < bounds.bottom + 1e-10;
            if (c != qk::kNoCornerOrSide && !inside)
                return 100 + c;
        }
        for (const auto& [fragment, members] : partial) {
            const qk::CornerOrSide c =
                qk::PointNearRectCornerOrSide2D(p, LassoBox(members.GetRect(), page), tol, members.size() >= 2, true);
            if (c != qk::kNoCornerOrSide)
                return 100 + c;
        }
    }
    if (scale && ShowsRotationHandle(lasso)) {
        const qk::RectTemplate<long> l = scale->InternToCurRect(lasso.GetLassoRect());
        const long m = GetLassoMargin(true);
        const long mid = l.right - (l.right - l.left) / 2;
        // Tested in whole pixels around the handle's centre. A lasso from 10 to 21 gives mid = 21
        // - 5 = 16, a handle from 14 to 19 and cx = 16. The distance must be below the tolerance
        // on both axes.
        const qk::RectTemplate<long> handle{l.top + m, mid - 2, l.top + m + 5, mid + 3};
        const long cx = (handle.left + handle.right) / 2;
        const long cy = (handle.top + handle.bottom) / 2;
        if (std::abs(cx - point.x) < tolerancePixels && std::abs(cy - point.y) < tolerancePixels)
            return 2;
        const DPoint c = lasso.GetCentroid();
        if (std::abs(scale->InternToCurXCoord(c.x) - point.x) < tolerancePixels &&
            std::abs(scale->InternToCurYCoord(c.y) - point.y) < tolerancePixels)
            return 3;
    }
    return 0;
}

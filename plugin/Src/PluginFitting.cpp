/*
 * Fits a drawing to the part of the plugin instance that toolbars leave free, by wrapping
 * reactions, changing the page scale and moving or scrolling the content. CenterObjectsForPlugin
 * runs these steps in that order, and after a change of scale it runs once more, because positions
 * measured at the old scale no longer hold. Wrapping tries ever narrower widths and keeps the one
 * with the lowest score. Rectangles of long are in view units and those of double in the page's
 * internal units, with DocScale converting between them; a larger scale value shows the drawing
 * smaller.
 */
#include "PluginFitting.h"

#include "ZVPlugin.h"

#include "AppGlobals.h"
#include "CwToolBar.h"
#include "DeferralGuards.h"
#include "DocScale.h"
#include "Document.h"
#include "DocumentLayout.h"
#include "Page.h"
#include "RxnNeatener.h"
#include "ZVObject.h"
#include "ZVRects.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "qkMatrixTemplate.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNullTolerance = 1e-10;
constexpr long kInnerMargin = 8;
constexpr long kBarThickness = 16;

template <class T>
T Width(const qk::RectTemplate<T>& r)
{
    return r.right - r.left;
}
template <class T>
T Height(const qk::RectTemplate<T>& r)
{
    return r.bottom - r.top;
}

// The instance's bounds less every visible docked toolbar, by the side it is docked at.
qk::RectTemplate<long> PaneOf(const CZVPlugin& plugin)
{
    qk::RectTemplate<long> pane = plugin.GetBounds();
    // Without a toolbar registry the whole bounds are free.
    if (!CwToolBar::SHasRegistry())
        return pane;
    for (CwToolBar* bar : CwToolBar::SRegisteredToolBars()) {
        if (!bar || !bar->IsVisible() || bar->IsFloating())
            continue;
        long width = 0;
        long height = 0;
        bar->GetClientSize(width, height);
        const auto at = bar->GetDockPosition();
        const qk::RectTemplate<long> r(at.y, at.x, at.y + height, at.x + width);
        // Each side moves inwards only, so of several bars docked at one side the innermost edge
        // counts: top bars ending at 30 and 55 give a pane top of 55. Floating and hidden bars
        // were skipped above.
        switch (bar->GetDockingSide()) {
        case DockRectList::kLeft:
            pane.left = std::max(pane.left, r.right);
            break;
        case DockRectList::kTop:
            pane.top = std::max(pane.top, r.bottom);
            break;
        case DockRectList::kRight:
            pane.right = std::min(pane.right, r.left);
            break;
        case DockRectList::kBottom:
            pane.bottom = std::min(pane.bottom, r.top);
            break;
        default:
            break;
        }
    }
    return pane;
}

// A missing scroll bar counts as one standing at 0.
long BarValue(const std::shared_ptr<ICwScrollbar>& bar) { return bar ? bar->GetValue() : 0; }

// The reactions of the page straightened and wrapped into the view's box, when they are wider
// than it; otherwise the shared neatening at the page's width.
void WrapReactions(Document& document, const ZvSelection& all, const qk::RectTemplate<double>& box)
{
    if (!MightBeAReaction(all))
        return;
    RxnNeatener neatener(all);
    if (!neatener.IsNeatenable()) {
        return;
    }
    Page* page = document.GetMainPage();
    // The area is reported both before and after the change, because the objects move and the old
    // and new places may differ.
    page->ModifiedRect(all.GetObjectsRect());
    {
        UpdateDeferral deferral;
        neatener.StraightenReaction(false);
        const auto& parts = neatener.Parts();
        // Measured after straightening, from the left edge of the first part to the right edge of
        // the last. This is the width of the reaction laid out in a single row.
        const double total = parts.empty() ? 0 : parts.back().bounds.right - parts.front().bounds.left;
        if (total > Width(box)) {
            WrapToBox(neatener, box);
        } else {
            neatener.Wrap(true);
        }
    }
    page->ModifiedRect(all.GetObjectsRect());
}

}  // namespace

// Rates a layout for a box, with lower being better: ten points for each row after the first plus
// the percentage of the box left empty once the layout is scaled to touch it. A 100 by 20 layout
// in a 100 by 100 box fills the width and leaves 80 of 100 high empty, so one row scores 80. A 50
// by 50 layout in two rows fills the box and scores 10. A layout or box without area gets the full
// 100 plus the row points.
double ScoreFitToBox(const qk::RectTemplate<double>& layout, const qk::RectTemplate<double>& box, int rows)
{
    const double w = Width(layout);
    const double h = Height(layout);
    const double W = Width(box);
    const double H = Height(box);
    if (!(w > 0) || !(h > 0) || !(W > 0) || !(H > 0))
        return 10.0 * (rows - 1) + 100.0;
    const double empty = w / h > W / H ? (H - h * W / w) * W : (W - w * H / h) * H;
    return std::trunc(10.0 * (rows - 1) + 100.0 * empty / (W * H));
}

// Looks for the wrap width with the lowest score, starting from the unwrapped layout. The full
// width d is returned when no wrapped layout scores better. Fewer than three parts are not tried
// at all, and no parts give 0.
double ChooseWrapWidth(const std::vector<qk::RectTemplate<double>>& parts, const qk::RectTemplate<double>& box,
                       const WrapTest& test)
{
    if (parts.size() < 3)
        return parts.empty() ? 0 : parts.back().right - parts.front().left;
    const double d = parts.back().right - parts.front().left;
    double trial = d - 1;
    double bestWidth = d;
    qk::RectTemplate<double> u = parts.front();
    for (const auto& part : parts)
        u = UnionRect(u, part);
    double bestScore = ScoreFitToBox(u, box, 1);
    for (;;) {
        int rows = 1;
        const int r = test(trial, u, &rows);
        // A result of 1 ends the search and 0 means the layout in u can be scored. With other
        // results the width is skipped and a narrower one is tried.
        if (r == 1)
            break;
        if (r == 0) {
            const double s = ScoreFitToBox(u, box, rows);
            // The search stops at the first layout that scores worse than the one before, so it
            // finds the first low point and does not look at all widths.
            if (s > bestScore)
                break;
            // A tie keeps the wider layout but is what later layouts must beat.
            if (s < bestScore)
                bestWidth = trial;
            bestScore = s;
        }
        // Going below the width the layout really took skips widths that would give the same rows:
        // a trial of 300 that yields a layout 240 wide is followed by 239. The trial shrinks by at
        // least 1 each time round.
        trial = std::min(trial, Width(u)) - 1;
    }
    return bestWidth;
}

void WrapToBox(RxnNeatener& neatener, const qk::RectTemplate<double>& box)
{
    const auto& parts = neatener.Parts();
    if (parts.size() < 3)
        return;
    std::vector<qk::RectTemplate<double>> bounds;
    for (const RxnPart& part : parts)
        bounds.push_back(part.bounds);
    const double width =
        ChooseWrapWidth(bounds, box, [&neatener](double w, qk::RectTemplate<double>& layout, int* rows) {
            return neatener.TestWrapToWidth(w, layout, false, rows);
        });
    qk::RectTemplate<double> layout;
    neatener.TestWrapToWidth(width, layout, true, nullptr);
}

// Gives both rectangles in internal units. They are emptied first, so a null document, or one
// without a main page or object collection, yields two empty rectangles, which ScrollBarsNeeded
// answers with false.
void GetPaneAndObjectRects(const Document* document, qk::RectTemplate<double>& pane, qk::RectTemplate<double>& objects)
{
    pane = {};
    objects = {};
    Page* page = document ? document->GetMainPage() : nullptr;
    ZvAllObjects* all = document ? document->AllObjects() : nullptr;
    if (!page || !all)
        return;
    objects = all->GetObjectsRect();
    const DocScale& scale = *page->GetScale();
    pane = scale.CurToInternRect(document->GetDrawingPaneRect());
    // The pane as it would be without the bars.
    if (const auto& bar = document->GetHScrollBar(); bar && bar->IsVisible())
        pane.bottom += kBarThickness * scale.scale;
    if (const auto& bar = document->GetVScrollBar(); bar && bar->IsVisible())
        pane.right += kBarThickness * scale.scale;
}

bool ScrollBarsNeeded(const Document* document)
{
    if (gSuspended)
        return false;
    qk::RectTemplate<double> pane;
    qk::RectTemplate<double> objects;
    GetPaneAndObjectRects(document, pane, objects);
    // Objects without extent in either direction never call for bars, wherever they lie.
    if (Width(objects) <= kNullTolerance || Height(objects) <= kNullTolerance)
        return false;
    return !objects.IsWithin(pane);
}

// Gives the page a rectangle from the origin that is at least 20000 units on each side. With
// several pages the size is multiplied by their number, so two pages down at the minimum give a
// height of 40000; otherwise the size is also written to the document's height and width settings.
void UpdateViewOnlyPageRect(Document* document)
{
    if (!document)
        return;
    qk::RectTemplate<double> rect = document->GetPageRect();
    rect.top = 0;
    rect.left = 0;
    rect.bottom = std::max(rect.bottom, 20000.0);
    rect.right = std::max(rect.right, 20000.0);
    if (document->IsPages()) {
        rect.bottom *= document->GetPagesDown();
        rect.right *= document->GetPagesAcross();
    } else {
        document->SetNonDrawSetting(kDocSetting_Height, ZVVariant(rect.bottom));
        document->SetNonDrawSetting(kDocSetting_Width, ZVVariant(rect.right));
    }
    document->SetPageRectOnly(rect);
}

// Pass 0 does the full work and pass 1 is the repeat after a change of scale. Nothing happens
// unless the document belongs to a plugin instance and has a main page and an object collection.
// With forceShrink set, shrinking applies even if the instance's own setting is off.
void CenterObjectsForPlugin(Document* document, bool forceShrink, int pass)
{
    CZVPlugin* plugin = document && GetPluginList() ? GetPluginList()->GetPluginWithDocument(document) : nullptr;
    Page* page = document ? document->GetMainPage() : nullptr;
    ZvAllObjects* all = document ? document->AllObjects() : nullptr;
    if (!plugin || !page || !all)
        return;
    const bool shrink = plugin->ShrinkToFit() || forceShrink;
    const bool enlarge = plugin->EnlargeToFit();
    const bool recenter = plugin->RecenterWhenFitting();
    DocScale& docScale = *page->GetScale();

    const qk::RectTemplate<long> pane = PaneOf(*plugin);
    const qk::RectTemplate<long> inner(pane.top + kInnerMargin, pane.left + kInnerMargin, pane.bottom - kInnerMargin,
                                       pane.right - kInnerMargin);
    // Wrapping changes the size of the drawing, so it comes before anything is measured, and it is
    // left out of the repeat pass.
    if (pass == 0 && plugin->WrapReactionsToFit())
        WrapReactions(*document, *all, docScale.CurToInternRect(inner));

    all->ValidateAllObjects();
    const qk::RectTemplate<double> objects = all->GetObjectsRect();
    qk::RectTemplate<long> shown = docScale.InternToCurRect(objects);

    const bool hasObjects = !all->GetObjects().empty();
    const bool shrinkApplies = hasObjects && shrink;
    const bool enlargeApplies = hasObjects && enlarge;
    const bool keepScale = !shrinkApplies && !enlargeApplies;

    // Bars remain only if they are showing and the scale is not being fitted; otherwise both are
    // hidden. In a view-only document whose bars remain, their visibility is not touched.
    const bool barsShown = keepScale && ScrollBarsShowing(document);
    if (!(barsShown && document->IsViewOnly()))
        for (const auto* bar : {&document->GetHScrollBar(), &document->GetVScrollBar()})
            if (*bar)
                (*bar)->SetVisible(barsShown);

    // A drawing with no width or height in view units is treated as filling the inner area. This
    // avoids a ratio of zero and makes the offsets below come out as 0.
    if (Width(shown) == 0 || Height(shown) == 0)
        shown = inner;

    bool scaleChanged = false;
    if (!keepScale && Width(inner) > 0 && Height(inner) > 0) {
        const double scale = docScale.scale;
        // The ratio is the wanted scale as a multiple of kScreenScale, taken from the tighter
        // direction. Multiplying by the present scale cancels the zoom already in shown: at
        // kScreenScale, 400 units shown in an inner width of 200 give 2, which is half size. A
        // ratio below 1 would enlarge beyond 100 %, and one above 1 would shrink, so each is cut
        // to 1 when that direction is not enabled.
        double ratio = std::max(Width(shown) * scale / (Width(inner) * kScreenScale),
                                Height(shown) * scale / (Height(inner) * kScreenScale));
        if (ratio < 1 && !enlargeApplies)
            ratio = 1;
        if (ratio > 1 && !shrinkApplies)
            ratio = 1;
        const double extent = Height(inner) > Width(inner) ? Height(objects) : Width(objects);
        // Compares the sizes the drawing would have on screen at the new and the present scale.
        // Differences up to 1.5 units are ignored, so rounding does not cause a rescale at each
        // call.
        if (std::fabs(extent / ratio / kScreenScale - extent / scale) > 1.5) {
            page->ChangeScale(ratio * kScreenScale);
            scaleChanged = true;
            shown = docScale.InternToCurRect(objects);
            if (Width(shown) == 0 || Height(shown) == 0)
                shown = inner;
        }
    }

    long dx = 0;
    long dy = 0;
    if (recenter) {
        // The offset is the distance between the two centres: objects from 300 to 500 in a pane
        // from 0 to 600 give 400 - 300 = 100.
        dx = (shown.left + shown.right) / 2 - (pane.left + pane.right) / 2;
        dy = (shown.top + shown.bottom) / 2 - (pane.top + pane.bottom) / 2;
    } else {
        // The right edge is brought in first, then the left edge has the last word, so a drawing
        // that is too wide shows its left end. With inner 8..192 and shown 0..300, dx is first
        // 108; that would put the left edge at -108, so dx becomes 0 - 8 = -8. Top and bottom work
        // the same way.
        if (shown.right > inner.right)
            dx = shown.right - inner.right;
        if (shown.left - dx < inner.left)
            dx = shown.left - inner.left;
        if (shown.bottom > inner.bottom)
            dy = shown.bottom - inner.bottom;
        if (shown.top - dy < inner.top)
            dy = shown.top - inner.top;
    }

    // An empty drawing goes back to 100 % and the origin instead of being fitted.
    if ((!keepScale || !hasObjects) && objects.IsNull(kNullTolerance)) {
        // Both steps may be needed, one per pass: the scale is reset first, and the repeat pass
        // then finds it at 100 % and cancels the scroll values, which makes newH and newV 0.
        if (docScale.scale != kScreenScale) {
            page->ChangeScale(kScreenScale);
            scaleChanged = true;
        } else {
            dx = -BarValue(document->GetHScrollBar());
            dy = -BarValue(document->GetVScrollBar());
        }
    }

    const long h = BarValue(document->GetHScrollBar());
    const long v = BarValue(document->GetVScrollBar());
    long newH = h + dx;
    long newV = v + dy;

    // A small drawing is moved rather than scrolled to a negative position.
    if (keepScale && !document->IsViewOnly() && (newH < 0 || newV < 0)) {
        // The part of the offset that scrolling cannot cover is done by moving the objects. With h
        // = 10 and dx = -40, newH is -30, so the objects move by 30, dx becomes -10 and newH 0.
        const long moveX = std::max(0L, -newH);
        const long moveY = std::max(0L, -newV);
        qk::MatrixTemplate2D<double> shift;
        // Taking the difference of two converted coordinates leaves only the distance, without any
        // offset of the page origin.
        shift.e = docScale.CurToInternXCoord(moveX) - docScale.CurToInternXCoord(0);
        shift.f = docScale.CurToInternYCoord(moveY) - docScale.CurToInternYCoord(0);
        const ZVObjectSet<ZVObject*> moving = all->GetObjects();
        for (ZVObject* object : moving)
            object->Transform(shift);
        all->InvalidateDocument();
        if (ZvLassoedOnly* lassoed = document->LassoedOnly())
            lassoed->InvalidateDocument();
        dx += moveX;
        dy += moveY;
        newH = std::max(0L, newH);
        newV = std::max(0L, newV);
    }

    const bool scrolled = newH != h || newV != v;
    if (scrolled) {
        // The bars get their new values before DoScrolling moves the content by the remaining dx
        // and dy.
        if (const auto& bar = document->GetHScrollBar())
            bar->SetValue(newH);
        if (const auto& bar = document->GetVScrollBar())
            bar->SetValue(newV);
        CwPortBase* none = nullptr;
        document->DoScrolling(none, &dx, &dy);
    }

    // The repeat pass cannot start a third one, because this branch requires pass 0. The zoom
    // limit and bar visibility are brought up to date in the other branch, once no further pass
    // follows.
    if (pass == 0 && scaleChanged) {
        document->SetMySize();
        CenterObjectsForPlugin(document, forceShrink, 1);
    } else if (scrolled || scaleChanged) {
        ZvServices::View()->SSetupDocumentsMaxZoomSize(*document);
        document->SetScrollBarsVisibility();
    }
    plugin->CenterContent(true);
}

/*
 * Brings objects that stick out of the document page back onto it, mildest remedy first: move
 * them, turn the page, then add pages or enlarge it. MaybeRepositionOffpageObjects measures the
 * selection and passes the rectangle to MaybeTranslateObjectsWithinPage, which is tried again
 * after a turn. Each layout change follows SavePageLayoutForUndo and ends in InstallPageSetup.
 * After growing, the function calls itself to move the objects onto the larger page, and a static
 * flag stops that pass from growing again.
 */
#include "OffpageObjects.h"

#include "CwPrint.h"
#include "DocScale.h"
#include "Document.h"
#include "NumberText.h"
#include "Page.h"
#include "PageDraw.h"
#include "PlatformHooks.h"
#include "ZVGroupLikeThing.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

// Whether a vrPushNonInteractive is in force.
bool ChemistryCoreIsQuiet();

namespace {

constexpr short kMoveOntoPageAlert = 675;
constexpr short kTurnPageAlert = 676;
constexpr short kAddPagesAlert = 677;
constexpr short kEnlargeAlert = 678;
constexpr short kOffpageNoteAlert = 1;
constexpr short kOffpageCautionAlert = 2;
constexpr double kInsideTolerance = 1e-10;

// The objects' rectangle as drawn (whole pixels), back in document units.
qk::RectTemplate<double> DrawnRect(const ZVObjectSet<ZVObject*>& objects, const DocScale* scale)
{
    const qk::RectTemplate<double> bounds = objects.GetRect();
    if (!scale)
        return bounds;
    // Rounding to pixels can shift an edge slightly. The caller widens the page by one pixel on
    // each side, so that shift alone does not count as off the page.
    return scale->CurToInternRect(scale->InternToCurRect(bounds));
}

// Touching the edge counts as inside, and the tolerance absorbs floating-point error: a right edge
// of 500.00000000001 still fits a page ending at 500.
bool Inside(const qk::RectTemplate<double>& r, const qk::RectTemplate<double>& page)
{
    return r.left >= page.left - kInsideTolerance && r.top >= page.top - kInsideTolerance &&
        r.right <= page.right + kInsideTolerance && r.bottom <= page.bottom + kInsideTolerance;
}

}  // namespace

// Moves all objects by one common offset, so they keep their places relative to each other, and
// shifts rect with them. False covers too large, already inside and refused alike; the caller then
// goes on to its next remedy. page only decides whether to act: the offset comes from the
// document's own page rectangle.
bool MaybeTranslateObjectsWithinPage(Document& document, const ZVObjectSet<ZVObject*>& objects,
                                     qk::RectTemplate<double>& rect, const qk::RectTemplate<double>& page, bool silent)
{
    const bool fits =
        page.right - page.left > rect.right - rect.left && page.bottom - page.top > rect.bottom - rect.top;
    if (!fits || Inside(rect, page))
        return false;
    if (!silent && !IsPluginVersion()) {
        const std::string none[4];
        if (ZvServices::Platform()->StringAlert(kOffpageNoteAlert, kMoveOntoPageAlert, &document, none) != 1)
            return false;
    }
    const qk::RectTemplate<double>& g = document.GetPageRect();
    double dx = 0, dy = 0;
    // At most one edge per axis sets the offset, the left and top being tested first. On a page
    // from 0 to 500, a rectangle from 480 to 560 gets dx = 500 - 560 = -60, and one from -30 to 90
    // gets dx = 30.
    if (rect.left < g.left)
        dx = -rect.left;
    else if (rect.right > g.right)
        dx = g.right - rect.right;
    if (rect.top < g.top)
        dy = -rect.top;
    else if (rect.bottom > g.bottom)
        dy = g.bottom - rect.bottom;
    if (dx == 0 && dy == 0)
        return false;
    qk::MatrixTemplate2D<double> move;
    move.e = dx;
    move.f = dy;
    // Every object was laid out to measure the rectangle; they are not laid out again here, only
    // where the window shows them or when next measured.
    std::unordered_map<const ZVObject*, qk::RectTemplate<double>> moved;
    moved.reserve(objects.size());
    for (ZVObject* object : objects)
        if (object->IsValid()) {
            // Taken before Transform runs: bounds measured afterwards would already include the
            // move, and the offset would count twice.
            qk::RectTemplate<double> bounds = object->GetBounds();
            bounds.left += dx, bounds.right += dx, bounds.top += dy, bounds.bottom += dy;
            moved.emplace(object, bounds);
        }
    for (ZVObject* object : objects)
        object->Transform(move);
    Page* main = document.GetMainPage();
    if (main) {
        main->AllObjects().InvalidateDocument();
        main->LassoedOnly().InvalidateDocument();
        KeepMovedBounds(*main, std::move(moved));
    }
    rect.left += dx, rect.right += dx, rect.top += dy, rect.bottom += dy;
    return true;
}

void MaybeRepositionOffpageObjects(Document& document, const ZvSelection& selection, bool silent, bool noTranslate)
{
    if (ChemistryCoreIsQuiet() && !ZvServices::Preferences()->IsVoskVersion())
        return;
    // A set selection's set never changes: holding the page's every object, it is measured and
    // moved in place (a file of many structures ends here with a page of tens of thousands).
    const auto* set = dynamic_cast<const ZvSetSelection*>(&selection);
    const bool whole = selection.ContainsAllObjects();
    std::optional<ZVObjectSet<ZVObject*>> copied;
    // copied stays empty only for a set selection that holds everything; objects then refers to
    // the selection's own set. In every other case it is filled, which is what allows &*copied and
    // set-> to be used below.
    if (set == nullptr || !whole)
        copied = selection.GetObjects();
    if (!whole) {
        // A partly selected structure is widened to its whole fragment, or the move would pull it
        // apart. Collecting the fragments in a set first expands each one once, however many of
        // its objects are selected.
        ZVObjectSet<ZVGroupLikeThing*> fragments;
        for (ZVObject* object : selection.GetObjects())
            if (ZVGroupLikeThing* group = object->GetOwnGroup(); group && group->IsFragment())
                fragments.insert(group);
        for (ZVGroupLikeThing* fragment : fragments)
            fragment->GetObjectsInSameGroup(&*copied, false);
    }
    const ZVObjectSet<ZVObject*>& objects = copied ? *copied : set->GetObjects();
    Page* main = document.GetMainPage();
    const DocScale* scale = main ? main->GetScale() : nullptr;
    const double pixel = scale ? scale->scale : kScreenScale;
    qk::RectTemplate<double> page = document.GetPageRect();
    page.left -= pixel, page.top -= pixel, page.right += pixel, page.bottom += pixel;
    qk::RectTemplate<double> rect = DrawnRect(objects, scale);
    if (!noTranslate && MaybeTranslateObjectsWithinPage(document, objects, rect, page, silent))
        return;
    const qk::RectTemplate<double> pageRect = document.GetPageRect();
    // The plug-in asks nothing and goes on as if every answer were yes.
    const bool ask = !silent && !IsPluginVersion();
    const std::string none[4];
    if (!noTranslate)
        if (CwPrint* print = document.GetPrintRecord()) {
            // The extent the objects need from the origin.
            const double w = rect.left < 0 ? rect.right - rect.left : rect.right;
            const double h = rect.top < 0 ? rect.bottom - rect.top : rect.bottom;
            // Turning swaps the sides, so the objects must overrun the present page and fit the
            // swapped one. Leaving the extra pixel aside, a page 500 wide and 700 high with
            // orientation 0 turns for w = 600 and h = 300: 600 > 500, and 700 by 500 holds them.
            const bool turn = print->GetOrientation()
                ? h > page.bottom && page.right > w && page.right > h && page.bottom > w
                : w > page.right && page.bottom > h && page.bottom > w && page.right > h;
            if (turn &&
                (!ask ||
                 ZvServices::Platform()->StringAlert(kOffpageCautionAlert, kTurnPageAlert, &document, none) == 1)) {
                document.SavePageLayoutForUndo();
                print->SetOrientation(!print->GetOrientation());
                document.InstallPageSetup();
                page = document.GetPageRect();
                page.left -= pixel, page.top -= pixel, page.right += pixel, page.bottom += pixel;
                if (MaybeTranslateObjectsWithinPage(document, objects, rect, page, silent))
                    return;
            }
        }
    static bool sGrowing = false;
    const bool grow =
        rect.right - rect.left > page.right - page.left || rect.bottom - rect.top > page.bottom - page.top;
    if (!grow || sGrowing)
        return;
    // Stays set through the recursive call at the end; the guard clears it on every way out, a
    // refused alert included.
    sGrowing = true;
    struct ClearGuard {
        ~ClearGuard() { sGrowing = false; }
    } clear;
    const double width = pageRect.right - pageRect.left;
    const double height = pageRect.bottom - pageRect.top;
    if (document.IsPages()) {
        const int oldAcross = std::max(1, document.GetPagesAcross());
        const int oldDown = std::max(1, document.GetPagesDown());
        // Width of one page first, then the count: 1000 units over 2 pages make 500 each, and
        // objects 1200 wide give 2.4 + 1, cut to 3 pages. An exact multiple gets one page more.
        const int across = static_cast<int>(std::trunc((rect.right - rect.left) / (width / oldAcross) + 1));
        const int down = static_cast<int>(std::trunc((rect.bottom - rect.top) / (height / oldDown) + 1));
        if (ask) {
            const auto pages = [](int n) { return std::to_string(n) + " page" + (n >= 2 ? "s" : ""); };
            const std::string texts[4] = {pages(across), pages(down), {}, {}};
            if (ZvServices::Platform()->StringAlert(kOffpageCautionAlert, kAddPagesAlert, &document, texts) != 1)
                return;
        }
        document.SavePageLayoutForUndo();
        document.SetPagesAcross(across);
        document.SetPagesDown(down);
        // Without a printer the page rectangle follows the main page's own one, so that grows with
        // the grid too; else the pages are counted but not there, and the file asks for more again.
        if (Page* main = document.GetMainPage()) {
            const double overlap = document.GetPageOverlap();
            // Neighbouring pages share the overlap, so the size of a single page is recovered
            // first. An extent of 980 over 2 pages with an overlap of 20 means (980 + 20) / 2 =
            // 500 each; 3 pages then span 1500 - 40 = 1460.
            const auto grid = [overlap](double extent, int before, int after) {
                return (extent + (before - 1) * overlap) / before * after - (after - 1) * overlap;
            };
            qk::RectTemplate<double> grown = pageRect;
            grown.right = grown.left + grid(width, oldAcross, across);
            grown.bottom = grown.top + grid(height, oldDown, down);
            main->SetInternRect(grown);
        }
    } else {
        // Neither side shrinks: a page of 500 by 700 with objects of 800 by 300 becomes 800 by
        // 700.
        const double newWidth = std::max(width, rect.right - rect.left);
        const double newHeight = std::max(height, rect.bottom - rect.top);
        if (ask) {
            const int unit = ZvServices::Preferences()->GetPrefInteger("prefUnit");
            const char code = static_cast<char>(unit == 0 ? 1 : unit);
            const std::string texts[4] = {
                InternCoordToString(code, newWidth), InternCoordToString(code, newHeight), {}, {}};
            if (ZvServices::Platform()->StringAlert(kOffpageCautionAlert, kEnlargeAlert, &document, texts) != 1)
                return;
        }
        document.SavePageLayoutForUndo();
        document.SetNonDrawSetting(kDocSetting_Width, ZVVariant(newWidth));
        document.SetNonDrawSetting(kDocSetting_Height, ZVVariant(newHeight));
    }
    document.InstallPageSetup();
    // Growing leaves the objects where they were, so this pass may move them even if the caller
    // passed noTranslate. It is silent because the question has been dealt with above.
    MaybeRepositionOffpageObjects(document, selection, true, false);
}

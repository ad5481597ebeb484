// Drawing a page's objects into ports and PostScript, and the lines many object kinds draw.

#include "PageDraw.h"

#include "CwPict.h"
#include "CwPoly.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "DrawStatusRec.h"
#include "FontStatusRestore.h"
#include "Page.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "ZVObject.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"
#include "ZvViewService.h"

#include "qkGeometry.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;
using PixelRect = qk::RectTemplate<long>;

// In document units; serves both for comparing rectangles and as the least overlap that counts as
// touching the clip.
constexpr double kTolerance = 1e-10;
// DrawSomeObjects returns this when the platform reports a memory level other than 0;
// DrawOffscreen then stops before it clears the changed area.
constexpr std::int16_t kMemoryShort = -108;
// Explicit dashes are bounded: a walk longer than this draws the line solid instead.
constexpr double kMaxDashSteps = 100000;

// Document units per pixel: lengths are divided by it to get pixels. Without a scale the screen's
// applies.
double Factor(const DocScale* scale) { return scale ? scale->scale : kScreenScale; }

// Halves go away from zero, so an offset and its opposite round alike: 2.5 gives 3 and -2.5 gives
// -3.
double RoundAway(double value) { return std::trunc(value >= 0 ? value + 0.5 : value - 0.5); }

bool SameRect(const Rect& a, const Rect& b)
{
    return std::fabs(a.top - b.top) <= kTolerance && std::fabs(a.left - b.left) <= kTolerance &&
        std::fabs(a.bottom - b.bottom) <= kTolerance && std::fabs(a.right - b.right) <= kTolerance;
}

// Pixels added on each side of the dirty area.
constexpr long kOffscreenGrowth = 5;

// Swaps the port's page for the scope of a drawing walk.
class PortPage {
public:
    // A null port is allowed and makes the guard do nothing.
    PortPage(CwPortBase* port, const Page* page)
        : m_port(port)
        , m_old(port ? port->GetPage() : nullptr)
    {
        if (m_port)
            m_port->SetPage(page);
    }
    // Runs on early returns and exceptions too, so the port gets its former page back however the
    // walk ends.
    ~PortPage()
    {
        if (m_port)
            m_port->SetPage(m_old);
    }
    // A copy would put the old page back a second time.
    PortPage(const PortPage&) = delete;
    PortPage& operator=(const PortPage&) = delete;

private:
    CwPortBase* m_port;
    const Page* m_old;
};

}  // namespace

// Set to true once MyOpenPicture has its picture.
bool gAlwaysDraw = false;
// False from the start of an offscreen update until its objects have been drawn without an error
// code.
bool gCurRedraw = false;

// Lines wider than 1.5 pixels are painted as a four-cornered polygon, others drawn with a
// one-pixel pen. Width is in document units.
void DrawPolyLine(const DocScale* scale, CwPortBase* port, const Point& from, const Point& to, double width)
{
    if (!port)
        return;
    PenStateRestore pen(port);
    port->SetPenSize(1);
    const double s = Factor(scale);
    if (width > 1.5 * s) {
        Point offset;
        LineDelta(from.x, from.y, to.x, to.y, width, &offset);
        const double divisor = s != 0 ? s : 1;
        // The full offset across the line is rounded to whole pixels, then halved for each side.
        // An offset of (0, 1.3) at scale 1 gives 2.6, rounded to 3, so the corners lie 1.5 to each
        // side; at scale 2 it gives 1.3, rounded to 1, and they lie 1 unit to each side.
        double dx = RoundAway(offset.x * 2 / divisor);
        double dy = RoundAway(offset.y * 2 / divisor);
        // Without this both sides of the polygon would coincide. At scale 1 an offset of (0.1,
        // -0.2) rounds to nothing, and dy becomes -1.
        if (dx == 0 && dy == 0) {
            // At least one pixel across, along the offset's larger component.
            if (std::fabs(offset.x) > std::fabs(offset.y))
                dx = offset.x < 0 ? -1 : 1;
            else
                dy = offset.y < 0 ? -1 : 1;
        }
        const double f = dx * s / 2;
        const double g = dy * s / 2;
        // The corners run along one side and back along the other, so the outline does not cross
        // itself.
        CwPoly poly({Point(from.x - f, from.y - g, from.z), Point(to.x - f, to.y - g, to.z),
                     Point(to.x + f, to.y + g, to.z), Point(from.x + f, from.y + g, from.z)},
                    scale);
        poly.Paint(port);
        return;
    }
    Point a = from;
    Point b = to;
    // Both calls get the original ends, not the adjusted copies, so neither adjustment depends on
    // the other.
    TakePixelOff(from, to, s, b);
    TakePixelOff(to, from, s, a);
    port->MovePenAbs(a.x, a.y);
    port->DrawLineAbs(b.x, b.y);
}

// A port that can anti-alias is asked to do the dashing itself. For others the dashes are walked
// here and each is drawn by DrawPolyLine. Width and dash are in document units.
void DrawPolyDash(const DocScale* scale, CwPortBase* port, const Point& from, const Point& to, double width,
                  double dash)
{
    if (!port)
        return;
    PenStateRestore pen(port);
    const double s = Factor(scale);
    const double divisor = s != 0 ? s : 1;
    // Files store the hash spacing with any sign: what is not a positive length draws no dashes.
    if (!std::isfinite(dash) || dash < 0)
        dash = 0;
    if (port->CanAntiAlias()) {
        // The pen stays at least one pixel wide, and the upper limit keeps the conversion to an
        // integer within range.
        port->SetPenSize(static_cast<unsigned>(std::clamp(RoundAway(width / divisor), 1.0, 65535.0)));
        const long pixels = static_cast<long>(std::clamp(RoundAway(dash / divisor), 0.0, 65535.0));
        port->UseDashedLine(pixels);
        port->MovePenAbs(from.x, from.y);
        port->DrawLineAbs(to.x, to.y);
        return;
    }
    // Comments 140 and 141 bracket the dashes and are written as a pair even if nothing is drawn
    // between them.
    port->InsertPictureComment(140, 0, nullptr);
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const bool coincident = from.x == to.x && from.y == to.y;
    if (!coincident && dash > 0 && std::isfinite(length)) {
        // At scale 1 a dash of 0.5 gives a solid line, and so does a dash of 1 over a length of
        // 200000, which would take more than kMaxDashSteps steps.
        if (dash < std::fabs(s) || length / dash > kMaxDashSteps) {
            // Dashes under a pixel would not show apart (and would make the walk endless).
            DrawPolyLine(scale, port, from, to, width);
        } else {
            const Point step0 = qk::FixedScale2D(to, from, dash);
            const double sx = step0.x - from.x;
            const double sy = step0.y - from.y;
            // A step of 0 never counts as passed, so a horizontal line is ended by x alone and a
            // vertical one by y alone.
            const auto passed = [](double value, double step, double end) {
                return (step > 0 && value > end) || (step < 0 && value < end);
            };
            Point start = from;
            Point current = from;
            bool drawn = true;
            bool ended = false;
            // Steps are alternately dash and gap. From x 0 to 10 with dash 3, the walk draws 0 to
            // 3, skips to 6, draws 6 to 9, and ends when the next step reaches 12.
            while (!ended) {
                current.y += sy;
                ended = passed(current.y, sy, to.y);
                if (!ended) {
                    current.x += sx;
                    ended = passed(current.x, sx, to.x);
                }
                if (ended)
                    break;
                // After a dash start stays behind; the following gap step moves it to where the
                // next dash begins.
                if (drawn)
                    DrawPolyLine(scale, port, start, current, width);
                else
                    start = current;
                drawn = !drawn;
            }
            // The walk ended within a dash, so the rest is drawn up to the end point. From 0 to 8
            // with dash 3 this is 6 to 8; from 0 to 6 start is already at the end and nothing is
            // left.
            if (drawn && !(start.x == to.x && start.y == to.y))
                DrawPolyLine(scale, port, start, to, width);
        }
    }
    port->InsertPictureComment(141, 0, nullptr);
}

std::int16_t Page::DrawAllObjects(CwPortBase* port, PostScriptSink* sink, const Rect* clip, DrawStatusRec* status)
{
    return DrawManyObjects(port, sink, AllObjects(), clip, status);
}

// Wraps the object walk in the PostScript start and finish. A drawing done in several runs through
// status gets PSInit in the run where nothing was drawn yet and PSDone in the run that is not
// interrupted. A page inside a table writes neither.
std::int16_t Page::DrawManyObjects(CwPortBase* port, PostScriptSink* sink, const ZvSelection& selection,
                                   const Rect* clip, DrawStatusRec* status)
{
    // An empty selection or a missing or zero scale counts as success with nothing drawn, and
    // leaves the sink untouched.
    if (selection.RefreshCachedOrderedObjects().empty() || !m_scale || m_scale->scale == 0)
        return 0;
    PenStateRestore pen(port);
    if (port)
        port->ChoosePenColor(ZVColor(kColorMethodForeground), false);
    FontStatusRestore fonts(this, port);
    const bool cellPage = GetContainingTable() != nullptr;
    if (sink && (!status || status->NothingDrawnYet()) && !cellPage) {
        PSSettings settings(m_document);
        if (port)
            settings.background = port->GetBackColor();
        qk::RectTemplate<long> pixels;
        if (clip) {
            pixels = m_scale->InternToCurRect(*clip);
        } else {
            const double s = m_scale->scale;
            const auto toPixels = [s](double v) { return SaturateToLong(std::trunc(s != 0 ? v / s : v)); };
            const Rect page = m_document ? m_document->GetPageRect() : GetPageInternRectInOwnCoords();
            const long h = toPixels(m_scale->documentOrigin.x);
            const long v = toPixels(m_scale->documentOrigin.y);
            // The page's edges and the document origin are turned into pixels separately and then
            // added. At scale 0.5, a left edge of 10 and an origin x of 4 give 20 + 8 = 28.
            pixels = {toPixels(page.top) + v, toPixels(page.left) + h, toPixels(page.bottom) + v,
                      toPixels(page.right) + h};
        }
        sink->PSInit(settings, pixels);
    }
    const std::int16_t result = DrawSomeObjects(port, sink, selection, clip, status);
    if (sink && (!status || !status->IsInterrupted()) && !cellPage)
        sink->PSDone();
    return result;
}

namespace {

// Bounds of moved objects, held for one page at a time. The page pointer serves for comparison and
// is not followed.
struct MovedBoundsRecord {
    const Page* page = nullptr;
    std::unordered_map<const ZVObject*, qk::RectTemplate<double>> bounds;
};

MovedBoundsRecord& MovedBoundsKept()
{
    // One record for the whole program, made on first use.
    static MovedBoundsRecord record;
    return record;
}

// How far an object's bounds laid out afresh may lie from its moved ones, in pixels: a layout
// snaps labels to the pixel grid, which a move does not keep.
constexpr double kMovedBoundsSlackPixels = 8;

}  // namespace

// Replaces whatever was kept, including another page's bounds.
void KeepMovedBounds(const Page& page, std::unordered_map<const ZVObject*, qk::RectTemplate<double>> bounds)
{
    MovedBoundsRecord& record = MovedBoundsKept();
    record.page = &page;
    record.bounds = std::move(bounds);
}

void ForgetMovedBounds(const Page* page)
{
    MovedBoundsRecord& record = MovedBoundsKept();
    // Another page's record stays as it is.
    if (record.page == nullptr || record.page != page)
        return;
    record.page = nullptr;
    record.bounds.clear();
}

// Draws the selection in its cached order, leaving out objects outside the clip. The result is 0
// also when drawing is deferred or status interrupts it, so a caller must ask status whether the
// walk was finished.
std::int16_t Page::DrawSomeObjects(CwPortBase* port, PostScriptSink* sink, const ZvSelection& selection,
                                   const Rect* clip, DrawStatusRec* status)
{
    // This return and the one for short memory come before the moved bounds are taken, so those
    // remain for a later drawing.
    if (gDeferUpdate != 0)
        return 0;
    // With the whole page as clip the bounds tests are skipped and no object is asked for its
    // bounds.
    const bool wholePage = !clip || SameRect(*clip, GetPageInternRectInOwnCoords());
    if (ZvServices::Platform()->GetMemoryLevel() != 0)
        return kMemoryShort;
    PortPage onThisPage(port, this);
    // This drawing takes the page's moved bounds; what it lays out cannot end them for it.
    std::unordered_map<const ZVObject*, Rect> moved;
    if (MovedBoundsRecord& record = MovedBoundsKept(); record.page == this) {
        // The record is emptied as it is taken, so the bounds serve one drawing.
        moved = std::move(record.bounds);
        ForgetMovedBounds(this);
    }
    const double slack = kMovedBoundsSlackPixels * (m_scale ? m_scale->scale : kScreenScale);
    const ZVOrderedObjects& cached = selection.RefreshCachedOrderedObjects();
    // Drawing may validate objects and so drop the selection's caches: walk a copy.
    const std::vector<ZVObject*> objects(cached.begin(), cached.end());
    auto first = objects.begin();
    // A resumed drawing begins with the object status names. If that is no longer in the
    // selection, the walk starts from the beginning.
    if (status && status->GetResumeObject()) {
        const auto resume = std::find(objects.begin(), objects.end(), status->GetResumeObject());
        if (resume != objects.end())
            first = resume;
    }
    for (auto it = first; it != objects.end(); ++it) {
        const ZVObject* object = *it;
        if (!object->WillDraw())
            continue;
        // Asked before the object is drawn: a true answer ends the walk with this object still
        // undrawn.
        if (status && status->Tick(object))
            break;
        if (!wholePage) {
            // An invalid object whose moved bounds miss the clip even with the slack is passed
            // over without calling GetBounds. With the clip's left at 100 and a slack of 8, a
            // right edge at 90 reaches 98 and is skipped; one at 95 reaches 103 and goes on to the
            // exact test.
            if (!object->IsValid() && !moved.empty())
                if (const auto kept = moved.find(object); kept != moved.end()) {
                    const Rect& k = kept->second;
                    const double w = std::min(k.right + slack, clip->right) - std::max(k.left - slack, clip->left);
                    const double h = std::min(k.bottom + slack, clip->bottom) - std::max(k.top - slack, clip->top);
                    if (!(w > kTolerance) || !(h > kTolerance))
                        continue;
                }
            const Rect b = object->GetBounds();
            const double w = std::min(b.right, clip->right) - std::max(b.left, clip->left);
            const double h = std::min(b.bottom, clip->bottom) - std::max(b.top, clip->top);
            // Written as a negated test so that NaN bounds are skipped too, as are objects that
            // merely touch the clip's edge.
            if (!(w > kTolerance) || !(h > kTolerance))
                continue;
        }
        object->Draw(port, sink);
    }
    return 0;
}

// Brings the document's offscreen map up to date within its changed area: first the cleaned
// background, then cross hairs and guides, then the objects above them. Needs m_scale once there
// is a map to draw.
void Page::DrawOffscreen(const ZvSelection& selection)
{
    Document* document = m_document;
    if (!document)
        return;
    auto& platform = ZvServices::Platform();
    const PixelRect wanted = document->GetOffscreenMapRect();
    if (document->OffscreenAllocated()) {
        const PixelRect have = document->GetOffscreenRect();
        // Sizes alone are compared, so a map of the right size is kept even if its position
        // differs.
        if (have.right - have.left != wanted.right - wanted.left ||
            have.bottom - have.top != wanted.bottom - wanted.top)
            document->DisposeOffscreen();
    }
    if (!document->OffscreenAllocated()) {
        // The memory level is put back after the allocation. Otherwise a level raised by it would
        // make DrawSomeObjects refuse to draw; a failed allocation is noticed by the check below
        // instead.
        const int level = platform->GetMemoryLevel();
        document->AllocateOffscreenMap();
        platform->SetMemoryLevel(level);
    }
    // Cleared before the early returns, so a map that was not redrawn is not reported as redrawn.
    gCurRedraw = false;
    if (!document->OffscreenAllocated() || document->OffscreenValid() || !document->SetOffScreenPort())
        return;
    CwPortBase* offscreen = document->GetOffscreenWorld();
    ClipRegionRestore clip(offscreen);
    offscreen->SetPage(this);
    // The dirty area within the map; an empty overlap keeps the larger top and left as its bottom
    // and right.
    const PixelRect area = document->GetOffscreenChangedArea();
    const PixelRect map = document->GetOffscreenRect();
    PixelRect dirty;
    dirty.top = std::max(area.top, map.top);
    dirty.left = std::max(area.left, map.left);
    dirty.bottom = std::max(dirty.top, std::min(area.bottom, map.bottom));
    dirty.right = std::max(dirty.left, std::min(area.right, map.right));
    // Even an empty overlap becomes an area to draw: top and bottom both at 50 turn into 45 and
    // 55. The grown area may reach past the map's edges.
    dirty = {dirty.top - kOffscreenGrowth, dirty.left - kOffscreenGrowth, dirty.bottom + kOffscreenGrowth,
             dirty.right + kOffscreenGrowth};
    // Stored before drawing, so if the objects fail to draw, the grown area is still recorded as
    // changed.
    document->SetOffscreenChangedArea(dirty);
    document->SetOffscreenClipRect(dirty);
    document->PrepareCleanOffscreen(dirty);
    const Rect r = m_scale->CurToInternRect(dirty);
    {
        // Each block restores the clip at its end, so clipping set for the cross hairs does not
        // carry over to the guides, nor theirs to the objects.
        ClipRegionRestore xHairClip(offscreen);
        ZvServices::View()->DrawXHair(*document, offscreen, &r);
    }
    {
        ClipRegionRestore guidesClip(offscreen);
        ZvServices::View()->DrawGuides(*document, offscreen);
    }
    if (DrawManyObjects(offscreen, nullptr, selection, &r, nullptr) != 0)
        return;
    gCurRedraw = true;
    const PixelRect pending = document->GetPendingRedrawRect();
    // The pending redraw is dropped if it lies wholly within the area just drawn. One that sticks
    // out on any side is kept whole.
    const bool within = pending.top >= dirty.top && pending.left >= dirty.left && pending.bottom <= dirty.bottom &&
        pending.right <= dirty.right;
    if (within)
        document->ClearPendingRedraw();
    document->SetOffscreenChangedArea({});
}

// Needs m_scale. The page is left at the picture's scale on both returns, and rect is filled in
// even if no picture could be made.
std::unique_ptr<CwPict> Page::MyOpenPicture(const ZvSelection& selection, Rect* rect, double requestedScale, bool flag)
{
    CwPortBase* port = GetPort();
    ClipRegionRestore clip(port);
    const double oldScale = m_scale->scale;
    // Starts at the current scale and is passed to CalculateNewScale, whose separate answer goes
    // on to CreatePicture.
    double pictureScale = oldScale;
    const bool recordFlag = ZvServices::View()->CalculateNewScale(requestedScale, pictureScale);
    ChangeScale(pictureScale);
    // Objects are validated while the picture's scale is set, before the switch back to the old
    // scale for measuring.
    selection.ValidateAllObjects();
    // The rectangle is measured at the scale the objects are shown at.
    RescaleDocScale(oldScale);
    const Rect bounds = selection.GetObjectsRectForGraphicsOutput();
    RescaleDocScale(pictureScale);
    if (rect)
        *rect = bounds;
    // Converted after the picture's scale is set again, so the frame is in the picture's pixels.
    const PixelRect pixels = m_scale->InternToCurRect(bounds);
    std::unique_ptr<CwPict> picture =
        ZvServices::View()->CreatePicture(port, pixels, pictureScale, bounds, flag, recordFlag);
    if (!picture)
        return nullptr;
    if (port) {
        port->SetClipRect(pixels);
        port->InsertPictureCreatorComment(m_scale->CurToScreenRect(pixels));
    }
    // Set last, so a failed creation leaves the flag as it was.
    gAlwaysDraw = true;
    return picture;
}

/*
 * Draws the rulers, cross hair and slide guides of a document window and keeps the pointer marks
 * on the rulers up to date. Rulers and cross hair turn the scale into a tick spacing, then build a
 * list of primitives in document coordinates, which the port renders with the main page set.
 * Shared state lives in the document: ruler ticks, ruler boxes and two overlays, index 0 for the
 * top ruler and 1 for the left. The top ruler has to be drawn before the left one, because it
 * erases the left ruler's column.
 */
#include "DocumentRulers.h"

#include "CwOverlayDrawer.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "FontMetrics.h"
#include "Page.h"
#include "PortGuards.h"
#include "ZvPreferenceService.h"

#include "qkStringUtils.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using LongRect = qk::RectTemplate<long>;

int PrefUnit() { return ZvServices::Preferences()->GetPrefInteger("prefUnit"); }

// The scroll offset in whole pixels of a document coordinate.
long PixelOffset(double origin, double scale)
{
    // The scale is document units per pixel, so dividing gives pixels; a scale of 0 leaves the
    // coordinate undivided.
    return RoundAwayFromZero(scale != 0 ? origin / scale : origin, origin);
}

// The countdown before index t so that it reaches 0 exactly at the multiples of n.
int CountdownBefore(long t, int n)
{
    // The walk lowers the count before testing it, hence 1 - t, and the second % folds C++'s
    // negative remainders into 0 to n - 1. For t = 6 and n = 4, -5 % 4 is -1, plus 4 is 3, so the
    // count reaches 0 at t = 8. A result of 0 becomes n, as t - 1 is then itself a multiple of n.
    const long c = ((1 - t) % n + n) % n;
    return c == 0 ? n : static_cast<int>(c);
}

// Pixel rectangles are given as top, left, bottom, right and stored in document coordinates, so
// the port that renders them needs a page with the same scale.
void AddFill(std::vector<GraphicPrimitive>& list, const DocScale& scale, const LongRect& pixels)
{
    list.emplace_back(scale.CurToInternRect(pixels), GraphicPrimitive::kFill, 0, GraphicPrimitive::kRectangle, 0.0);
}

// A label whose box has its right edge at `rightEdge` and its top at `top` (pixels).
void AddLabel(std::vector<GraphicPrimitive>& list, const DocScale& scale, CwFontMeasurerBase& measurer,
              const std::string& text, double rightEdge, long top)
{
    const qk::RectTemplate<double> box = measurer.MeasureTextBoxWithTrailingSpaces(text);
    const double w = box.right - box.left;
    const double h = box.bottom - box.top;
    const double left = std::trunc(rightEdge - w);
    const double docTop = scale.CurToInternYCoord(top);
    const double docLeft = scale.CurToInternXCoord(static_cast<long>(left));
    // Width and height are pixel counts and have to be stretched by the units per pixel; the
    // corner already went through the coordinate conversion.
    const double unit = scale.scale != 0 ? scale.scale : 1;
    list.emplace_back(text, qk::RectTemplate<double>{docTop, docLeft, docTop + h * unit, docLeft + w * unit});
}

// The walk of one ruler along its axis: `from` and `to` are the usable strip's ends (pixels),
// `origin` the scroll offset in pixels; `tick` and `label` add what each index shows.
template <class Tick, class Label>
void WalkRuler(const DocScale& scale, double printerScale, long from, long to, long origin, Tick tick, Label label)
{
    int n = 1;
    int m = 1;
    double s = 0;
    GetRulerSeparation(scale, printerScale, n, m, s);
    // GetRulerSeparation reports an unusable spacing as 0; the division by s and the countdown
    // modulo n need both to be positive.
    if (!(s > 0) || !std::isfinite(s) || n <= 0)
        return;
    // Ticks left of the strip are never drawn, so the walk starts at the first one that may be.
    const double first = std::ceil((static_cast<double>(from + origin) + 1) / s);
    if (!std::isfinite(first))
        return;
    // With from = 0, origin = 100 and s = 18 the quotient is 101 / 18 = 5.6, so the walk starts at
    // t = 6, which is pixel 8.
    long t = static_cast<long>(std::clamp(first, -1e15, 1e15));
    int c = CountdownBefore(t, n);
    while (true) {
        const double position = static_cast<double>(t) * s - static_cast<double>(origin);
        if (!(position < static_cast<double>(to)))
            break;
        const long u = static_cast<long>(position);
        // The countdown also runs for ticks that are not visible, so the labels stay on multiples
        // of n.
        --c;
        const bool visible = u > from;
        if (visible)
            tick(u, c == 0);
        // The reset has to follow the tick call, which reads c == 0 to draw the longer mark. With
        // n = 4 and m = 1, t = 8 is labelled 2; with n = 1 and m = 2, t = 3 is labelled 6.
        if (c < 1) {
            c = n;
            if (visible)
                label(u, qk::NumToStr(static_cast<int>(t * m / n)));
        }
        ++t;
    }
}

}  // namespace

// Chooses the pixels between ticks, the ticks per label (subdivisions) and the amount by which
// labels grow (unitsPerStep). Outside units 3 and 4 a usable spacing lies between 15 and 30, and
// at most one of the two counts differs from 1. The spacing is 0 if the scales give no finite
// positive value, so callers have to test it.
void GetRulerSeparation(const DocScale& scale, double printerScale, int& subdivisions, int& unitsPerStep,
                        double& spacing)
{
    double s = 1440.0;
    if (scale.scale != 0)
        s /= scale.scale;
    if (printerScale != 0)
        s /= printerScale;
    int n = 1;
    int m = 1;
    const int unit = PrefUnit();
    if (unit == 4)
        m = 6;
    else if (unit == 3)
        m = 72;
    else if (unit == 2)
        s /= 2.54;
    // Units 3 and 4 start from six ticks per label, and the spacing follows the zoom. With
    // IsVoskVersion and a zoom of 1 or more the split grows too, which keeps the spacing constant:
    // zoom 2 gives 12 ticks per label.
    if (unit == 3 || unit == 4) {
        double e = 6;
        const double zoom = scale.scale != 0 ? kScreenScale / scale.scale : 1;
        if (zoom >= 1 && ZvServices::Preferences()->IsVoskVersion())
            e = 6 * zoom;
        n = static_cast<int>(n * e);
        s /= e;
    } else if (s > 0 && std::isfinite(s)) {
        // A spacing that is not a finite positive number would never settle between 15 and 30.
        while (s > 30) {
            // Halving puts more ticks between labels that stay where they are: 72 pixels become
            // 36, then 18, with n = 4.
            s /= 2;
            n *= 2;
        }
        while (s < 15) {
            // Doubling drops ticks and lets the labels jump further: 5 pixels become 10, then 20,
            // with m = 4, so labels read 4, 8, 12. The loop above stops with more than 15, so
            // after it this one does not run.
            s *= 2;
            m *= 2;
        }
    }
    if (!(s > 0) || !std::isfinite(s))
        s = 0;
    subdivisions = n;
    unitsPerStep = m;
    spacing = s;
}

// Sits directly under the template pane, 15 pixels high, and ends 15 pixels early to leave room
// for a visible vertical scroll bar.
qk::RectTemplate<long> GetTopRulerRect(const Document& document)
{
    LongRect r;
    if (CwPortBase* port = document.GetPort())
        r = port->GetRect();
    r.top += document.GetTemplatePaneHeight();
    r.bottom = r.top + 15;
    const auto& bar = document.GetVScrollBar();
    if (bar && bar->IsVisible())
        r.right -= 15;
    return r;
}

// Starts at the same corner as the top ruler, so the two share a 15 by 15 square, which
// DrawLeftRuler keeps out of its clip.
qk::RectTemplate<long> GetLeftRulerRect(const Document& document)
{
    LongRect r;
    if (CwPortBase* port = document.GetPort())
        r = port->GetRect();
    r.top += document.GetTemplatePaneHeight();
    r.right = r.left + 15;
    const auto& bar = document.GetHScrollBar();
    if (bar && bar->IsVisible())
        r.bottom -= 15;
    return r;
}

// The erase has to come first in the list, or it would wipe the lines and ticks. The line under
// the ruler lies at r.bottom, outside `r`, so the caller's clip must reach one pixel further down.
void FillTopRulerPrimitives(const Document& document, const qk::RectTemplate<long>& r,
                            const std::shared_ptr<CwFontMeasurerBase>& measurer, const DocScale& scale,
                            std::vector<GraphicPrimitive>& list)
{
    list.emplace_back(scale.CurToInternRect(r), GraphicPrimitive::kErase, 0, GraphicPrimitive::kRectangle, 0.0);
    AddFill(list, scale, {r.bottom, r.left - 1, r.bottom + 1, r.right});
    AddFill(list, scale, {r.top, r.left - 1, r.bottom, r.left});
    const long o = PixelOffset(scale.documentOrigin.x, scale.scale);
    WalkRuler(
        scale, const_cast<Document&>(document).GetPrinterScale(), r.left, r.right, o,
        [&](long u, bool labelled) {
            AddFill(list, scale, {r.bottom - (labelled ? 6 : 2), u, r.bottom, u + 1});
        },
        [&](long u, const std::string& text) {
            // Without a measurer the ticks still appear but no labels, since a label is placed by
            // its right edge, 2 pixels left of its tick, and needs a width.
            if (measurer)
                AddLabel(list, scale, *measurer, text, static_cast<double>(u - 2), r.bottom - 2);
        });
}

// The top ruler's scheme turned on its side. The walk starts at r.top + 16, past the shared corner
// and the line that closes it. Ruler boxes 0 and 2 are reset at the end, while DrawTopRuler resets
// 1 and 3.
void FillLeftRulerPrimitives(Document& document, const qk::RectTemplate<long>& r,
                             const std::shared_ptr<CwFontMeasurerBase>& measurer, const DocScale& scale,
                             std::vector<GraphicPrimitive>& list)
{
    list.emplace_back(scale.CurToInternRect(r), GraphicPrimitive::kErase, 0, GraphicPrimitive::kRectangle, 0.0);
    AddFill(list, scale, {r.top + 16, r.right, r.bottom, r.right + 1});
    AddFill(list, scale, {r.top + 15, r.left, r.top + 16, r.right});
    const long o = PixelOffset(scale.documentOrigin.y, scale.scale);
    WalkRuler(
        scale, document.GetPrinterScale(), r.top + 16, r.bottom, o,
        [&](long v, bool labelled) {
            AddFill(list, scale, {v, r.right - (labelled ? 5 : 2), v + 1, r.right});
        },
        [&](long v, const std::string& text) {
            if (measurer)
                AddLabel(list, scale, *measurer, text, static_cast<double>(r.right - 2), v - 2);
        });
    document.SetRulerBox(0, -1);
    document.SetRulerBox(2, -1);
}

namespace {

// Rectangles that do not meet come out with a height or width of zero, not a negative one.
LongRect Intersection(const LongRect& a, const LongRect& b)
{
    LongRect c{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
               std::min(a.right, b.right)};
    c.bottom = std::max(c.bottom, c.top);
    c.right = std::max(c.right, c.left);
    return c;
}

bool IsEmpty(const LongRect& r) { return r.bottom <= r.top || r.right <= r.left; }

LongRect Union(const LongRect& a, const LongRect& b)
{
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

// Everything a ruler drawing changes on the port comes back at the end of the scope.
struct RulerPortState {
    // The port must outlive this object. Anti-aliasing, page, clip and pen are saved before the
    // body changes them. Members are initialised in the order of their declaration, so a new one
    // that saves state has to be set up here and not after the body's calls.
    explicit RulerPortState(CwPortBase& port, const Page* main)
        : port(port)
        , antiAliased(port.IsAntiAliased())
        , page(port.GetPage())
        , clip(&port)
        , pen(&port)
    {
        port.DoAntiAliasing(false);
        port.SetPage(main);
        port.ResetPenState();
        port.SetForeColor(ZVColor(kColorMethodForeground));
        port.SetBackColor(ZVColor(kColorMethodBackground));
    }
    ~RulerPortState()
    {
        // The body runs before the members are destroyed, so page and anti-aliasing return first,
        // then the pen, then the clip.
        port.SetPage(page);
        port.DoAntiAliasing(antiAliased);
    }
    RulerPortState(const RulerPortState&) = delete;
    RulerPortState& operator=(const RulerPortState&) = delete;
    CwPortBase& port;
    bool antiAliased;
    const Page* page;
    ClipRegionRestore clip;
    PenStateRestore pen;
};

double RulerFontSize(const DocScale& scale)
{
    // A larger scale means a smaller picture: from twice the screen scale on, at half size or
    // less, the small font is used, as it is for unit 3.
    return (PrefUnit() == 3 || scale.scale / kScreenScale >= 2) ? smallFontSize : bigFontSize;
}

}  // namespace

namespace {

// What a ruler draws on: the document's port, its main page and the ruler's rectangle, when the
// rulers show and the ruler meets the port's clip. Hidden rulers hide their overlay.
struct RulerTarget {
    CwPortBase* port;
    Page* main;
    LongRect rect;
    LongRect visible;
};

// Both draw functions go through here before they touch the document, so they accept a null one.
// `which` is 0 for the top ruler and also the index of the overlay to hide.
std::optional<RulerTarget> RulerToDraw(Document* document, int which)
{
    if (!document)
        return std::nullopt;
    if (!document->ShowRulers()) {
        const auto& overlay = document->GetRulerOverlay(which);
        if (overlay && overlay->IsTheWindowVisible())
            overlay->HideTheWindow();
        return std::nullopt;
    }
    CwPortBase* port = document->GetPort();
    Page* main = document->GetMainPage();
    if (!port || !main)
        return std::nullopt;
    const LongRect t = which == 0 ? GetTopRulerRect(*document) : GetLeftRulerRect(*document);
    const LongRect c = Intersection(port->GetClipRect(), t);
    if (IsEmpty(c))
        return std::nullopt;
    return RulerTarget{port, main, t, c};
}

}  // namespace

void DrawTopRuler(Document* document)
{
    const std::optional<RulerTarget> target = RulerToDraw(document, 0);
    if (!target)
        return;
    CwPortBase* port = target->port;
    const LongRect& t = target->rect;
    ClipRegionRestore outer(port);
    const LongRect portRect = port->GetRect();
    RulerPortState state(*port, target->main);
    // Both marks are read before the x mark is set to -1 for the drawing; the last call puts them
    // back.
    const int x = document->GetRulerTick(0);
    const int y = document->GetRulerTick(1);
    TrackRulers(*document, -1, y);
    document->SetRulerBox(1, -1);
    document->SetRulerBox(3, -1);
    const LongRect e{t.top, t.left, portRect.bottom - 2, portRect.left + 15};
    const LongRect l = Union(LongRect{t.top, portRect.left + 16, t.bottom + 1, t.right}, target->visible);
    port->SetAppFont();
    port->SetFontFace(0);
    port->SetFontSize(RulerFontSize(*target->main->GetScale()));
    std::vector<GraphicPrimitive> list;
    FillTopRulerPrimitives(*document, t, port->MakeFontMeasurer(), *target->main->GetScale(), list);
    // This clears the 15 pixel column of the left ruler too, so DrawLeftRuler has to follow. It
    // must come before SetClipRect, as `l` covers little more than the top ruler.
    port->EraseRect(e);
    {
        ClipRegionRestore clip(port);
        port->SetClipRect(l);
        port->RenderPrimitives(list, false);
    }
    if (const auto& overlay = document->GetRulerOverlay(0))
        overlay->SetRect(GetTopRulerRect(*document));
    TrackRulers(*document, x, y);
}

void DrawLeftRuler(Document* document)
{
    const std::optional<RulerTarget> target = RulerToDraw(document, 1);
    if (!target)
        return;
    CwPortBase* port = target->port;
    const LongRect& t = target->rect;
    ClipRegionRestore outer(port);
    RulerPortState state(*port, target->main);
    const int x = document->GetRulerTick(0);
    const int y = document->GetRulerTick(1);
    TrackRulers(*document, x, -1);
    // Leaves out the top 15 pixels, so the erase of the full ruler rectangle does not wipe the
    // corner; the extra pixel at the right admits the edge line.
    const LongRect strip{t.top + 15, t.left, t.bottom, t.right + 1};
    port->SetClipRect(strip);
    port->SetAppFont();
    port->SetFontSize(RulerFontSize(*target->main->GetScale()));
    std::vector<GraphicPrimitive> list;
    FillLeftRulerPrimitives(*document, t, port->MakeFontMeasurer(), *target->main->GetScale(), list);
    port->SetClipRect(strip);
    port->RenderPrimitives(list, false);
    if (const auto& overlay = document->GetRulerOverlay(1))
        overlay->SetRect(GetLeftRulerRect(*document));
    TrackRulers(*document, x, y);
}

// Works outwards from the cross hair point with four marks per step, then adds the two centre
// lines. Whatever falls outside `b` is cut off, and empty pieces are dropped.
void FillXHairPrimitives(const Document& document, const qk::RectTemplate<long>& b, const DocScale& scale,
                         std::vector<GraphicPrimitive>& list, const ZVColor& colour)
{
    int n = 1;
    int m = 1;
    double s = 0;
    GetRulerSeparation(scale, const_cast<Document&>(document).GetPrinterScale(), n, m, s);
    const int unit = PrefUnit();
    // For these units full lines come at half the label distance. With n = 4 halved to 2, c runs
    // 1, 0, 1, 0, so steps 2 and 4 are full lines and steps 1 and 3 are ticks of 11 pixels.
    if (unit == 1 || unit == 3 || unit == 4)
        n /= 2;
    const long cx = scale.InternToCurXCoord(document.GetXHairPoint().x);
    const long cy = scale.InternToCurYCoord(document.GetXHairPoint().y);
    // The distance to the farthest edge, so the walk covers `b` even if the point lies off centre
    // or outside it.
    const long d = std::max({cx - b.left, b.right - cx, cy - b.top, b.bottom - cy});
    const auto add = [&](const LongRect& r) {
        const LongRect clipped = Intersection(r, b);
        if (!IsEmpty(clipped))
            AddFill(list, scale, clipped);
    };
    // A spacing of 0 would keep h at 0, and the loop could run without end.
    if (s > 0) {
        int c = n;
        for (long k = 1;; ++k) {
            const long h = static_cast<long>(static_cast<double>(k) * s);
            if (h >= d)
                break;
            if (--c < 0)
                c = n - 1;
            if (c == 0) {
                add({b.top, cx - h, b.bottom, cx - h + 1});
                add({b.top, cx + h, b.bottom, cx + h + 1});
                add({cy - h, b.left, cy - h + 1, b.right});
                add({cy + h, b.left, cy + h + 1, b.right});
            } else {
                add({cy - 5, cx - h, cy + 6, cx - h + 1});
                add({cy - 5, cx + h, cy + 6, cx + h + 1});
                add({cy - h, cx - 5, cy - h + 1, cx + 6});
                add({cy + h, cx - 5, cy + h + 1, cx + 6});
            }
        }
    }
    // The colour change has to stand between the grid and the centre lines, so that it applies to
    // the latter alone.
    list.emplace_back(colour, GraphicPrimitive::kSetFillColor);
    add({cy, b.left, cy + 1, b.right});
    add({b.top, cx, b.bottom, cx + 1});
}

// `rect` is an area in document coordinates. If it is null, the drawing pane is used on the
// document's own port and the full rectangle on another port.
void DrawXHair(Document& document, CwPortBase& port, const qk::RectTemplate<double>* rect)
{
    Page* main = document.GetMainPage();
    if (!document.ShowXHair() || !main)
        return;
    RulerPortState state(port, main);
    port.SetComplementColor();
    LongRect b = &port == document.GetPort() ? document.GetDrawingPaneRect() : port.GetRect();
    if (rect) {
        b = main->GetScale()->InternToCurRect(*rect);
        b = {b.top - 1, b.left - 1, b.bottom + 1, b.right + 1};
    }
    port.SetContrastingGrayColor(true);
    std::vector<GraphicPrimitive> list;
    FillXHairPrimitives(document, b, *main->GetScale(), list, document.GetForegroundColor());
    port.RenderPrimitives(list, false);
}

// Centres a fixed box, turned to match the paper, on the page with its print margins added. For
// 12240 by 15840 in print coordinates dx is 1080 and dy 360, which leaves 10080 by 15120. On
// smaller paper both turn negative and the box reaches past the page. A square page counts as
// upright.
qk::RectTemplate<long> GetGuideRect(const Document& document)
{
    const Page* main = document.GetMainPage();
    const DocScale scale = main ? *main->GetScale() : DocScale();
    qk::RectTemplate<double> p = document.CurToPrintRect(scale.InternToCurRect(document.GetPageRect()));
    const qk::RectTemplate<double>& margins = document.GetPrintMargins();
    p = {p.top - margins.top, p.left - margins.left, p.bottom + margins.bottom, p.right + margins.right};
    const double width = p.right - p.left;
    const double height = p.bottom - p.top;
    const bool landscape = width > height;
    const double guideWidth = landscape ? 15120 : 10080;
    const double guideHeight = landscape ? 10080 : 15120;
    const double dx = (width - guideWidth) / 2;
    const double dy = (height - guideHeight) / 2;
    return document.PrintToCurRect({p.top + dy, p.left + dx, p.bottom - dy, p.right - dx});
}

// The results are lines, not areas: top left is the start and bottom right the end. A side of `g`
// at or beyond the same side of `r` gives no line.
std::vector<qk::RectTemplate<long>> GuideLines(const qk::RectTemplate<long>& r, const qk::RectTemplate<long>& g)
{
    std::vector<LongRect> lines;
    if (g.top > r.top)
        lines.push_back({g.top, r.left, g.top, r.right});
    if (g.bottom < r.bottom)
        lines.push_back({g.bottom, r.left, g.bottom, r.right});
    if (g.left > r.left)
        lines.push_back({r.top, g.left, r.bottom, g.left});
    if (g.right < r.right)
        lines.push_back({r.top, g.right, r.bottom, g.right});
    return lines;
}

void DrawGuides(Document& document, CwPortBase& port)
{
    if (!ZvServices::Preferences()->GetPrefBool("slideGuides"))
        return;
    PenStateRestore pen(&port);
    const bool antiAliased = port.IsAntiAliased();
    port.DoAntiAliasing(false);
    port.ResetPenState();
    port.SetContrastingGrayColor(true);
    const LongRect r = &port == document.GetPort() ? document.GetDrawingPaneRect() : port.GetRect();
    for (const LongRect& line : GuideLines(r, GetGuideRect(document))) {
        port.MovePenAbs(line.left, line.top);
        port.DrawLineAbs(line.right, line.bottom);
    }
    port.DoAntiAliasing(antiAliased);
}

// A coordinate of -1 stands for no pointer position. Both overlays must exist, or neither tick is
// stored.
void TrackRulers(Document& document, int x, int y)
{
    const auto& top = document.GetRulerOverlay(0);
    const auto& left = document.GetRulerOverlay(1);
    if (!top || !left)
        return;
    // Brings back overlays that RulerToDraw hid while the rulers were off.
    for (const auto& drawer : {top, left})
        if (!drawer->IsTheWindowVisible())
            drawer->ShowTheWindow();
    // An overlay is invalidated only if its own coordinate changed, so moving along one axis
    // leaves the other ruler alone.
    if (x != document.GetRulerTick(0)) {
        document.SetRulerTick(0, x);
        if (CwPortBase* port = top->GetPort())
            port->InvalAll();
    }
    if (y != document.GetRulerTick(1)) {
        document.SetRulerTick(1, y);
        if (CwPortBase* port = left->GetPort())
            port->InvalAll();
    }
}

void DocWindow_UpdateRulers(Document* document, const qk::PointTemplate3D<long>& point)
{
    if (!document || !document->ShowRulers())
        return;
    const LongRect pane = document->GetDrawingPaneRect();
    // The right and bottom edges are outside: in a pane from 15 to 515, x = 514 counts and 515
    // does not. Leaving through one side clears both marks.
    const bool inside = pane.left <= point.x && point.x < pane.right && pane.top <= point.y && point.y < pane.bottom;
    if (inside)
        TrackRulers(*document, static_cast<int>(point.x), static_cast<int>(point.y));
    else
        TrackRulers(*document, -1, -1);
}

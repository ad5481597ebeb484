// The curve on a port and to a PostScript sink: fill, fade, shading, shadow, doubled and dashed
// strokes and the arrow heads; the handles of the current curve and the hover feedback.

#include "SplineCurve.h"

#include "CurveEditingState.h"
#include "CwPoly.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "FragmentationAnalyzer.h"
#include "GraphicPrimitive.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "PageDraw.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "ZVGroupLikeThing.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

constexpr ToolID kToolMassSpectrum = ToolID(39);

// Independent bits that DrawGraphicPS combines and DrawSinglePS sends to the sink as one number,
// so no two may overlap. A closed, bold, filled curve gives 1 + 4 + 0x80 = 133.
constexpr int kFlagClosed = 1;
constexpr int kFlagDashed = 2;
constexpr int kFlagBold = 4;
constexpr int kFlagFilled = 0x80;
constexpr int kFlagShadow = 0x100;

// Half away from zero.
long Rounded(double v) { return std::lround(v); }

// A pen width in pixels: at least one.
unsigned PenPixels(double width, double s)
{
    // The early return also covers hairlines: a width at or below one pixel gives 1. With s = 1 a
    // width of 2.5 rounds to 3.
    return width <= s ? 1u : static_cast<unsigned>(std::max(1L, Rounded(width / s)));
}

// The list is taken by value, so the caller's points stay untouched; z is carried over unshifted.
std::vector<Point> Moved(std::vector<Point> points, const Point& by)
{
    for (Point& p : points)
        p = Point(p.x + by.x, p.y + by.y, p.z);
    return points;
}

}  // namespace

// Gives a scratch curve on the same page with this curve's draw settings but without its points,
// colour or style flags, which the caller must set before drawing. The caller owns it.
std::unique_ptr<SplineCurve> SplineCurve::Temporary() const
{
    auto curve = std::make_unique<SplineCurve>(GetPage());
    curve->SetDrawSettings(GetOwnDrawSettings());
    return curve;
}

void SplineCurve::DrawGraphicQD(CwPortBase*& port) const
{
    if (port == nullptr || !IsVisible())
        return;
    port->ChoosePenColor(GetColor(), IsHighlighted());
    // Printing and picture export draw at their own scale: the screen's polyline comes back after.
    const bool rescaled = gAlwaysDraw && GetScale() && GetScale()->scale != kScreenScale;
    // Holds the screen polyline while Validate builds one for the current scale; the matching
    // block at the end puts it back, even if nothing was drawn.
    std::vector<Point> screen;
    if (rescaled) {
        screen = m_drawn;
        Invalidate();
        m_drawn.clear();
    }
    Validate();
    if (!m_drawn.empty()) {
        const double s = PixelSize();
        const CwPoly poly(m_drawn, GetScale());
        // True for an unfilled, unshaded curve and for any doubled one. The same flag guards
        // picture comments 140 and 141, so the pair stays balanced.
        const bool group = !(m_filled || m_shaded) || IsDoubled();
        // Where the interior carries the drawing, the outline is one pixel, since s / s = 1,
        // unless the curve is bold.
        const double w = group ? StrokeWidth() : (m_bold ? GetPropBoldWid() : s);
        if (group)
            port->InsertPictureComment(140, 0, nullptr);
        bool dashed = IsDashed();
        const double hash = GetPropHashSpacing();
        // A dash spacing that is too short falls back to a solid line. A spacing of 0.4 gives 40
        // and is dropped; in bold, with a bold width of 2 and a line width of 1, it becomes 80 and
        // stays dashed. The zero test guards the division.
        if (dashed) {
            double length = hash * 100;
            if (m_bold && GetPropLineWid() != 0)
                length *= GetPropBoldWid() / GetPropLineWid();
            dashed = length > 50;
        }
        PenStateRestore pen(port);
        port->SetPenSize(PenPixels(w, s));
        if (IsFaded() || m_filled) {
            // The faded colour is confined to this inner scope, so the stroke below starts again
            // from the pen state chosen above. A fade or a solid fill takes precedence over
            // shading.
            PenStateRestore interior(port);
            if (IsFaded())
                port->SetForeColor(port->GetForeColor().Fade(static_cast<int>(m_fadePercent)));
            poly.Paint(port);
        } else if (m_shaded) {
            const Rect r = GetBounds();
            poly.Fade(port, std::max(r.bottom - r.top, r.right - r.left));
        }
        {
            PenStateRestore stroke(port);
            // A shaded curve is stroked closed even when m_closed is false, so that the outline
            // surrounds the shaded area.
            const bool closed = m_closed || m_shaded;
            // The shadow goes down before the stroke, which therefore lies on top of it.
            if (m_shadowed)
                port->DrawBezierShadowAbs(m_points, GetShadowVector());
            if (dashed)
                port->UseDashedLine(Rounded(hash / s));
            // The double line is a wide stroke with its middle painted over in the background
            // colour. With s = 1, a stroke width of 1 and a bold width of 2, the passes are 4 and
            // 2 pixels wide, leaving 1 pixel on either side. The order of the passes matters.
            if (IsDoubled()) {
                PenStateRestore doubled(port);
                port->SetPenSize(PenPixels(2 * StrokeWidth() + GetPropBoldWid(), s));
                port->UseRoundLineEnds(false);
                port->DrawBeziersAbs(m_points, closed);
                port->UseRoundLineEnds(true);
                port->SetPenSize(PenPixels(GetPropBoldWid(), s));
                port->ChoosePenColor(ZVColor(kColorMethodBackground), false);
                port->DrawBeziersAbs(m_points, closed);
            } else {
                port->DrawBeziersAbs(m_points, closed);
            }
            // Runs after the doubled scope has closed, so the heads don't inherit its background
            // colour or pen width.
            SplineArrow(port, nullptr);
        }
        if (group)
            port->InsertPictureComment(141, 0, nullptr);
    }
    if (rescaled) {
        Invalidate();
        m_drawn = std::move(screen);
        Validate();
    }
}

// Paints from back to front: shadow, faded interior, then the stroke or shading. Curves with fewer
// than six points go on only if they are open and have an arrow head to show.
void SplineCurve::DrawGraphicPS(PostScriptSink* sink) const
{
    const bool heads = !m_closed && (DrawsHead(m_headAtStart) || DrawsHead(m_headAtEnd));
    if (sink == nullptr || !IsVisible() || (m_points.size() < 6 && !heads))
        return;
    Validate();
    const double s = PixelSize();
    int flags = 0;
    if (m_shadowed) {
        // Without sink support, the shadow is imitated by two filled helper curves: a faded one
        // moved by the negated shadow vector, then one in the background colour at the true
        // position to mask the overlap. A shadowRatio of 0.25 gives a fade of 75. Shadowing is
        // turned off on the helper, or its own DrawGraphicPS would enter this branch again.
        if (!sink->HasSplineShadows()) {
            UndoDisabler off(const_cast<SplineCurve*>(this));
            const double ratio = ZvServices::Preferences()->GetPrefDouble("shadowRatio");
            std::unique_ptr<SplineCurve> shadow = Temporary();
            shadow->SetColor(GetColor().Fade(static_cast<int>((1 - ratio) * 100)));
            shadow->SetFilled(true);
            shadow->SetClosed(m_closed);
            shadow->SetShadowed(false);
            const Point v = GetShadowVector();
            shadow->SetControlPoints(Moved(m_points, Point(-v.x, -v.y, 0)));
            shadow->DrawGraphicPS(sink);
            shadow->SetControlPoints(m_points);
            shadow->SetFilled(true);
            shadow->SetColor(ZVColor(kColorMethodBackground));
            shadow->DrawGraphicPS(sink);
        } else {
            sink->SetShadowVector(GetScale(), GetShadowVector());
            flags |= kFlagShadow;
        }
    }
    if (m_closed)
        flags |= kFlagClosed;
    if (IsDashed())
        flags |= kFlagDashed;
    if (m_bold)
        flags |= kFlagBold;
    if (m_filled)
        flags |= kFlagFilled;
    // The interior is a separate filled curve drawn ahead of the outline, so the outline keeps its
    // full colour on top. Unlike Temporary, this helper does not receive the curve's own draw
    // settings.
    if (IsFaded()) {
        UndoDisabler off(const_cast<SplineCurve*>(this));
        auto fade = std::make_unique<SplineCurve>(GetPage());
        fade->SetControlPoints(m_points);
        fade->SetFilled(true);
        fade->SetClosed(m_closed);
        fade->SetColor(GetColor().Fade(static_cast<int>(m_fadePercent)));
        fade->DrawGraphicPS(sink);
    }
    // Same two-pass scheme as on a port, with widths rounded to whole units. The fill bit is
    // cleared because the second pass would otherwise fill with the background colour. Doubling is
    // tested first, so a curve that is both doubled and shaded gets no shading here.
    if (IsDoubled()) {
        flags &= ~kFlagFilled;
        const CwPortBase* port = GetPage() ? GetPage()->GetPort() : nullptr;
        const ZVColor back = port ? port->GetDefaultBGColor() : ZVColor(kColorMethodBackground);
        DrawSinglePS(sink, GetColor(), static_cast<double>(Rounded((2 * StrokeWidth() + GetPropBoldWid()) / s)), flags);
        DrawSinglePS(sink, back, static_cast<double>(Rounded(GetPropBoldWid() / s)), flags);
    } else if (!m_shaded) {
        DrawSinglePS(sink, GetColor(), StrokeWidth() / s, flags);
    } else if (m_points.size() >= 2) {
        DrawShadedPS(sink);
    }
}

// Builds the shading from filled copies that shrink while their colour moves from the curve's to
// the background's, then draws the outline last. It reads m_drawn without validating it, and needs
// at least two points; DrawGraphicPS sees to both before calling.
void SplineCurve::DrawShadedPS(PostScriptSink* sink) const
{
    UndoDisabler off(const_cast<SplineCurve*>(this));
    std::unique_ptr<SplineCurve> t = Temporary();
    t->SetControlPoints(m_points);
    t->SetFilled(true);
    t->SetClosed(m_closed);
    const Rect r = GetBounds();
    const double width = r.right - r.left;
    const double height = r.bottom - r.top;
    const double e = std::max(width, height);
    double fx = 0;
    double fy = 0;
    double gx = 1;
    double gy = 1;
    // FindFadePoint fills the offsets and factors used below. The size tests protect the divisions
    // by width and height; if any test fails, just the outline is drawn.
    if (CwPoly(m_drawn, GetScale()).FindFadePoint(e, &fx, &fy, &gx, &gy) && width > 0 && height > 0) {
        // An extent of 20 gives 20 steps and thus 21 copies; 100 gives 32 steps and 33 copies. An
        // extent below 1 gives zero steps, which the loop handles as a single full-size copy.
        const int steps = e <= 31 ? static_cast<int>(e) : 32;
        const ZVColor c = GetColor();
        const CwPortBase* port = GetPage() ? GetPage()->GetPort() : nullptr;
        const ZVColor b = port ? port->GetDefaultBGColor() : ZVColor(kColorMethodBackground);
        const double cx = (r.left + r.right) / 2;
        const double cy = (r.top + r.bottom) / 2;
        sink->PSGSave();
        const std::size_t n = m_points.size();
        sink->PSpoint(GetScale(), m_points[1]);
        sink->PSstrn(18);
        // Points are stored in triples with the on-curve point in the middle, so the path starts
        // at index 1. The modulo closes it: with six points the groups are 2, 3, 4 and 5, 0, 1,
        // ending where it began.
        for (std::size_t k = 2; k < n; k += 3) {
            for (std::size_t j = 0; j < 3; ++j)
                sink->PSpoint(GetScale(), m_points[(k + j) % n]);
            sink->PSstrn(58);
        }
        sink->PSstrn(20);
        sink->PSstrn(54);
        sink->PSstrn(17);
        for (int i = 0; i <= steps; ++i) {
            const double f = steps > 0 ? 1.0 - static_cast<double>(i) / steps : 1.0;
            // Squaring f makes the colour leave the curve's own quickly. Halfway, f = 0.5 keeps a
            // quarter of the difference: from 0 to 65535 gives 49151.
            const auto channel = [f](double from, double to) { return to + (from - to) * f * f; };
            ZVColor shade(kColorMethodRGB);
            shade.red = static_cast<std::uint16_t>(std::lround(channel(c.red, b.red)));
            shade.green = static_cast<std::uint16_t>(std::lround(channel(c.green, b.green)));
            shade.blue = static_cast<std::uint16_t>(std::lround(channel(c.blue, b.blue)));
            shade.alpha = c.alpha;
            t->SetColor(shade);
            const double shrink = steps > 0 ? static_cast<double>(i) * 2 * e / steps : 0;
            std::vector<Point> points = m_points;
            // Scales about the centre of the bounds and slides towards the fade point; i = 0
            // leaves the points unchanged. With width = e = 100, 32 steps and gx = 1, i = 8 gives
            // shrink = 50, so x distances halve and the shift is a quarter of fx.
            for (Point& p : points)
                p = Point(cx + (1 - shrink * gx / width) * (p.x - cx) - fx * (1 - f),
                          cy + (1 - shrink * gy / height) * (p.y - cy) - fy * (1 - f), p.z);
            t->SetControlPoints(std::move(points));
            sink->ClearLastUsedColor();
            t->DrawGraphicPS(sink);
        }
        sink->PSGRestore();
    }
    // The same helper now becomes the outline. Its points and colour must be set again because the
    // loop left the last shrunken copy in it.
    t->SetFilled(false);
    t->SetClosed(m_closed);
    t->SetBold(m_bold);
    t->SetDashed(IsDashed());
    t->SetShadowRatio(m_shadowRatio);
    t->SetColor(GetColor());
    t->SetControlPoints(m_points);
    t->DrawGraphicPS(sink);
}

void SplineCurve::DrawSinglePS(PostScriptSink* sink, const ZVColor& color, const double& width, int flags) const
{
    std::vector<Point> copy = m_points;
    // A lone triple is doubled to six points so that it passes the n > 5 test and yields a
    // segment.
    if (copy.size() == 3)
        copy.insert(copy.end(), m_points.begin(), m_points.end());
    const std::size_t n = copy.size();
    if (n < 3)
        return;
    const DocScale* scale = GetScale();
    const bool closed = m_closed || m_shaded;
    sink->PSGSave();
    if (sink->NeedToUpdateDrawSettings(*this))
        sink->UpdateDrawSettings(*this);
    sink->PScolor(color);
    sink->PSnum(width);
    sink->PSstrn(35);
    // The closing segment is pushed first and, as PostScript operands come off a stack, is used
    // last: it runs from point 1 through 0 and n - 1 to n - 2.
    if (closed) {
        sink->PSpoint(scale, copy[0]);
        sink->PSpoint(scale, copy[n - 1]);
        sink->PSpoint(scale, copy[n - 2]);
    }
    if (n > 5) {
        // Segments are pushed so the curve is traced from its last on-curve point back to its
        // first. For nine open points, 3, 2, 1 and 6, 5, 4 go down, then the count 2 and the start
        // point 7; a closed curve has count 3.
        for (std::size_t k = 3; k < n; k += 3) {
            sink->PSpoint(scale, copy[k]);
            sink->PSpoint(scale, copy[k - 1]);
            sink->PSpoint(scale, copy[k - 2]);
        }
        sink->PSnum(static_cast<double>(closed ? n / 3 : n / 3 - 1));
        sink->PSpoint(scale, copy[n - 2]);
        sink->PSnum(flags);
        sink->PSstrn(14);
        sink->PSchar(13);
    }
    // The heads set their own colour, so after the background pass of a doubled curve they still
    // appear in the curve's colour.
    if (!closed && (DrawsHead(m_headAtStart) || DrawsHead(m_headAtEnd)))
        SplineArrow(nullptr, sink);
    sink->PSGRestore();
}

// Draws to the port if there is one, otherwise to the sink. Port drawing uses the current pen
// colour, while the sink branch sets the colour itself inside a save and restore.
void SplineCurve::SplineArrow(CwPortBase* port, PostScriptSink* sink) const
{
    if (m_closed)
        return;
    for (const SplineEndIndicator end : {kSplineStart, kSplineEnd}) {
        const ZVXArrowHeadPosition position = end == kSplineStart ? m_headAtStart : m_headAtEnd;
        Point tail;
        Point tip;
        if (!DrawsHead(position) || !HeadDirection(end, true, tail, tip))
            continue;
        std::vector<Point> head = SplineArrowPoints(position, tail, tip, m_bold);
        // Moves the first point to the end, so a, b, c, d becomes b, c, d, a; the list must not be
        // empty. At the start of the curve, that moved point gets z = 0.
        std::rotate(head.begin(), head.begin() + 1, head.end());
        if (end == kSplineStart)
            head.back().z = 0;
        CwPoly poly(std::move(head), GetScale());
        if (port) {
            poly.Paint(port);
        } else if (sink) {
            sink->PSGSave();
            sink->PScolor(GetColor());
            sink->PSpoly(GetScale(), poly.points, true);
            sink->Fill();
            sink->PSGRestore();
        }
    }
}

// Returns false when there are no handles to show, which OnHover takes as the cue for the plain
// highlight.
bool SplineCurve::DrawAdjustmentPoints(const ObjectHighlighterBase& highlighter, bool a, bool b) const
{
    std::vector<Point> shown;
    GetAdjustmentPoints(a, b, shown);
    if (shown.empty())
        return false;
    const double s = PixelSize();
    // Sizes are multiples of the pixel size, so handles keep their size on screen at any scale.
    // The factor is about the square root of 2, which makes the diamond's side match the circle's
    // diameter.
    const double r = 3 * s;
    const double d = r * 1.414;
    // Tells where the shown list begins within a triple: 0 for a leading control handle, 1 for an
    // on-curve point. With 1 the diamonds fall on k = 0, 3, 6; with 0 on k = 1, 4, 7.
    const std::size_t first =
        m_closed || (IsInExtendSplineMode() && GetExtendSplineMode() == kExtendSplineAtStart) ? 0 : 1;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const Point& p = shown[k];
        if ((first + k) % 3 == 1) {
            const std::vector<Point> diamond{Point(p.x, p.y + d, 0), Point(p.x + d, p.y, 0), Point(p.x, p.y - d, 0),
                                             Point(p.x - d, p.y, 0)};
            highlighter.AddPrimitive(
                GraphicPrimitive(diamond, GraphicPrimitive::kStroke, 2, GraphicPrimitive::kPolygon, true));
        } else {
            highlighter.AddPrimitive(GraphicPrimitive(Rect(p.y - r, p.x - r, p.y + r, p.x + r),
                                                      GraphicPrimitive::kStroke, 2, GraphicPrimitive::kOval, 0));
        }
    }
    highlighter.AddPrimitive(GraphicPrimitive(5.0));
    for (std::size_t k = 0; k < shown.size(); ++k) {
        if ((first + k) % 3 != 1)
            continue;
        for (const std::ptrdiff_t step : {-1, 1}) {
            // Signed arithmetic lets the neighbour before the first point come out as -1 and be
            // skipped instead of wrapping round.
            const std::ptrdiff_t h = static_cast<std::ptrdiff_t>(k) + step;
            if (h < 0 || h >= static_cast<std::ptrdiff_t>(shown.size()))
                continue;
            highlighter.AddPrimitive(GraphicPrimitive(std::vector<Point>{shown[k], shown[static_cast<std::size_t>(h)]},
                                                      GraphicPrimitive::kStroke, 1, GraphicPrimitive::kPolygon, false));
        }
    }
    highlighter.AddPrimitive(GraphicPrimitive(0.0));
    return true;
}

void SplineCurve::HighlightObject(const ObjectHighlighterBase& highlighter) const
{
    // Picks the middle vertex, the lower one for an even count: index 2 of five, index 1 of four.
    // An empty polyline falls back to the object's position.
    const Point p = m_drawn.empty() ? GetPos() : m_drawn[(m_drawn.size() - 1) / 2];
    highlighter.DrawOneHitBox(p, 0);
}

void SplineCurve::HighlightError(const ObjectHighlighterBase& highlighter) const
{
    Validate();
    const Point p = m_drawn.empty() ? GetPos() : m_drawn[(m_drawn.size() - 1) / 2];
    highlighter.Frame(GetHighlightRegion(p));
}

void SplineCurve::OnHover(const ObjectHighlighterBase& highlighter, bool a, bool b, bool) const
{
    Validate();
    // With this tool and a fragment, the normal hover feedback is skipped even if no analyzer is
    // returned; without a fragment, it goes ahead.
    if (ZvServices::Tools()->GetCurrentTool() == kToolMassSpectrum) {
        if (ZVFragment* fragment = GetFragment()) {
            if (FragmentationAnalyzer* analyzer = fragment->GetFragmentationAnalyzer(true))
                analyzer->OnObjectEnter(highlighter, this);
            return;
        }
    }
    if (IsPagesCurrentSpline())
        return;
    if (!DrawAdjustmentPoints(highlighter, a, b))
        Highlight(highlighter);
}

// Unlike OnHover, the tool branch does not return early, so the base class exit runs in either
// case.
void SplineCurve::OnExit(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c)
{
    if (ZvServices::Tools()->GetCurrentTool() == kToolMassSpectrum)
        if (ZVFragment* fragment = GetFragment())
            if (FragmentationAnalyzer* analyzer = fragment->GetFragmentationAnalyzer(true))
                analyzer->OnObjectExit(highlighter, this);
    ZVSpline::OnExit(highlighter, a, b, c);
}

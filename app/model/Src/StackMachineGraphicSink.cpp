/*
 * Turns drawing requests into operands on m_stack followed by numeric operator codes passed to
 * PSstrn. Operands have to be pushed before the code that uses them, and Pop returns the latest
 * one first. InitFonts stores the colours that PSTextStyle substitutes, and SetShadowVector stores
 * the vector that DrawSpline reads, so both must run before the drawing that depends on them.
 * DrawPolyPS is a free function that drives whatever PostScriptSink it is given and calls itself
 * for the steps of a fade.
 */
#include "StackMachineGraphicSink.h"

#include "ZvPreferenceService.h"

#include "CwPoly.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Divides by the scale factor, so 10 at scale 2 gives 5. A null scale or a factor of 0 returns the
// value unchanged, which avoids a division by zero.
double Unscaled(const DocScale* scale, double value)
{
    return scale && scale->scale != 0 ? value / scale->scale : value;
}

}  // namespace

// ---- operands ----

void StackMachineGraphicSink::PushDouble(double value)
{
    PDFParameter p;
    p.kind = PDFParameter::kNumber;
    p.number = value;
    m_stack.push_back(p);
}

void StackMachineGraphicSink::PushString(const std::string& text)
{
    PDFParameter p;
    p.kind = PDFParameter::kString;
    p.text = text;
    m_stack.push_back(p);
}

void StackMachineGraphicSink::PushBool(bool value)
{
    PDFParameter p;
    p.kind = PDFParameter::kBool;
    p.boolean = value;
    m_stack.push_back(p);
}

// Throws on an empty stack, so taking more operands than were pushed fails here instead of reading
// past the vector.
PDFParameter StackMachineGraphicSink::Pop()
{
    if (m_stack.empty())
        throw std::logic_error("PostScript operand stack is empty");
    PDFParameter p = m_stack.back();
    m_stack.pop_back();
    return p;
}

// The kind is not checked: the caller must know that the top operand came from PushDouble. The
// operand is removed either way.
double StackMachineGraphicSink::PopDouble() { return Pop().number; }

std::string StackMachineGraphicSink::PopString() { return Pop().text; }

// Leaves b on top of a, so whoever pops the pair gets b first.
void StackMachineGraphicSink::Push(double a, double b, int op)
{
    PushDouble(a);
    PushDouble(b);
    PSstrn(op);
}

// ---- overrides ----

void StackMachineGraphicSink::InitFonts(const PixelRect& rect, PSSettings& settings)
{
    // An explicitly set background wins; backgroundColor is the fallback when the optional is
    // empty.
    m_backgroundColor = settings.background.value_or(settings.backgroundColor);
    m_foregroundColor = settings.foregroundColor;
    SetDrawRect(rect);
}

// Sends no operator code: x and y stay on the stack for the code the caller sends next.
void StackMachineGraphicSink::PSpoint(const DocScale* scale, const Point& point)
{
    PushDouble(scale ? scale->InternToPortXCoord(point.x) : point.x);
    PushDouble(scale ? scale->InternToPortYCoord(point.y) : point.y);
}

void StackMachineGraphicSink::PSCirclePath(const DocScale* scale, const Point& centre, double radius)
{
    PSstrn(17);
    PSpoint(scale, centre);
    // The radius needs its own conversion because PSpoint handles just the centre. DrawHDot pushes
    // the same five operands for code 60, but takes its values as already converted.
    PushDouble(Unscaled(scale, radius));
    PushDouble(0);
    PushDouble(360);
    PSstrn(60);
    PSstrn(20);
}

void StackMachineGraphicSink::SetShadowVector(const DocScale* scale, const Point& vector)
{
    // If both components come out as 0 here, DrawSpline leaves the shadow out.
    m_shadow = Point(PSNearest(Unscaled(scale, vector.x)), PSNearest(Unscaled(scale, vector.y)), 0);
}

void StackMachineGraphicSink::PSTextStyle(short font, double size, unsigned char face)
{
    m_textStyle.start = 0;
    m_textStyle.font = font;
    m_textStyle.size = size;
    m_textStyle.face = face;
}

void StackMachineGraphicSink::PSTextStyle(const CaptionStyleElement& style)
{
    PSTextStyle(style.font, style.size, static_cast<unsigned char>(style.face));
    ZVColor c = style.color;
    // Foreground and background are references to the colours kept by InitFonts, so they are
    // resolved before anything is stored or sent. The test for kColorMethodNone comes after this,
    // so it also catches a stored colour that is itself none; the style is then recorded but no
    // colour is sent.
    if (c.method == kColorMethodForeground)
        c = m_foregroundColor;
    else if (c.method == kColorMethodBackground)
        c = m_backgroundColor;
    m_textStyle.color = c;
    if (c.method == kColorMethodNone)
        return;
    PushDouble(c.red);
    PushDouble(c.green);
    PushDouble(c.blue);
    PSstrn(33);
}

// ---- curves ----

void StackMachineGraphicSink::AddSplineToPath(const std::vector<Point>& points)
{
    if (points.empty())
        return;
    Push(points[0].x, points[0].y, 18);
    // After the start point, points are used in threes, one code 58 per group. Seven points give
    // groups at i = 1 and 4. Nine points give the same two groups, because the test i + 2 < size
    // drops the incomplete group at 7 and 8.
    for (std::size_t i = 1; i + 2 < points.size(); i += 3) {
        for (std::size_t k = i; k < i + 3; ++k) {
            PushDouble(points[k].x);
            PushDouble(points[k].y);
        }
        PSstrn(58);
    }
}

void StackMachineGraphicSink::DrawSpline(unsigned flags, const std::vector<Point>& points)
{
    const bool closed = (flags & kSplineClosed) != 0;
    PSstrn(2);
    if (flags & kSplineDashed)
        PSstrn(15);
    SetupLineWidth((flags & kSplineBold) ? GetBoldWidth() : GetLineWidth());
    // With fewer than three points the outline and shadow are skipped, but the closing codes below
    // are still sent, which keeps the opening 2 matched by the final 1.
    if (points.size() >= 3) {
        const double sx = m_shadow.x;
        const double sy = m_shadow.y;
        // A zero shadow vector gives no direction to cast the shadow in.
        if ((flags & kSplineShadowed) && (sx != 0 || sy != 0)) {
            PSstrn(2);
            // Equal red, green and blue make a neutral grey. A shadowRatio of 0.5 gives 32767.5
            // for each component.
            const double g = ZvServices::Preferences()->GetPrefDouble("shadowRatio") * 65535;
            PushDouble(g);
            PushDouble(g);
            PushDouble(g);
            PSstrn(33);
            PSstrn(17);
            AddSplineToPath(points);
            Push(0.5 - sx, 0.5 - sy, 61);
            AddSplineToPath(points);
            PSstrn(20);
            PSstrn(69);
            PSstrn(17);
            // The sum is not zero, because the enclosing test requires a non-zero component. It
            // normalises the vector so that the two results have absolute values adding up to 4: a
            // shadow of (3, 1) has d = 4 and gives (-3, -1).
            const double d = std::abs(sx) + std::abs(sy);
            Push(-4 * sx / d, -4 * sy / d, 61);
            AddSplineToPath(points);
            if (closed)
                PSstrn(20);
            PSstrn(36);
            PSstrn(1);
        }
        AddSplineToPath(points);
    }
    if (closed)
        PSstrn(20);
    if (flags & kSplineFilled) {
        PSstrn(36);
        AddSplineToPath(points);
        if (closed)
            PSstrn(20);
    }
    PSstrn(16);
    PSstrn(1);
}

// ---- marks ----

void StackMachineGraphicSink::Polygon(const std::vector<std::pair<double, double>>& corners)
{
    // The first corner goes out with 18 and the later ones with 19. The path is left for the
    // caller to finish, as DrawAttachmentPoint does with either 36 or 16.
    for (std::size_t i = 0; i < corners.size(); ++i)
        Push(corners[i].first, corners[i].second, i == 0 ? 18 : 19);
    PSstrn(20);
}

void StackMachineGraphicSink::DrawHDash(double x, double y, double size)
{
    PSstrn(2);
    PSstrn(17);
    Push(x, y, 61);
    Push(size, size, 62);
    // The corners are fixed offsets that do not depend on the arguments: two bars, both 1.4 wide
    // and 0.4 high, one unit apart.
    Polygon({{-0.7, 1.6}, {0.7, 1.6}, {0.7, 1.2}, {-0.7, 1.2}});
    PSstrn(36);
    Polygon({{-0.7, 2.6}, {0.7, 2.6}, {0.7, 2.2}, {-0.7, 2.2}});
    PSstrn(36);
    PSstrn(1);
}

void StackMachineGraphicSink::DrawHDot(double x, double y, double radius)
{
    PSstrn(17);
    PushDouble(x);
    PushDouble(y);
    PushDouble(radius);
    PushDouble(0);
    PushDouble(360);
    PSstrn(60);
    PSstrn(36);
}

void StackMachineGraphicSink::DrawMulticenter(double x, double y, double size)
{
    PSstrn(2);
    PSstrn(17);
    SetupLineWidth(1);
    Push(x, y, 61);
    Push(size, size, 62);
    Push(0, 4, 18);
    Push(0, -8, 57);
    Push(3.5, 2, 56);
    Push(-7, 4, 57);
    Push(0, -4, 56);
    Push(7, 4, 57);
    PSstrn(16);
    PSstrn(1);
}

void StackMachineGraphicSink::DrawAttachmentPoint(bool filled, double size, double x, double y)
{
    PSstrn(2);
    PSstrn(17);
    Push(x, y, 61);
    // Size is halved because the diamond's corners lie 1 unit from its centre, which makes it 2
    // units across.
    Push(size / 2, size / 2, 62);
    Polygon({{-1, 0}, {0, -1}, {1, 0}, {0, 1}});
    if (filled) {
        PSstrn(36);
    } else {
        SetupLineWidth(GetLineWidth());
        PSstrn(16);
    }
    PSstrn(1);
}

void StackMachineGraphicSink::DrawAtomMapBackground(double left, double top, double right, double bottom)
{
    PSstrn(2);
    const double w = GetLineWidth();
    SetupLineWidth(w);
    // Starts in the middle of the top edge, not at a corner, so that the four corner calls can be
    // treated alike. With left 0 and right 20 the start is at x = 10.
    Push((left + right) / 2, top, 18);
    const double r = 4 * w;
    // Takes the corner itself and then the next corner along the outline, so the calls must follow
    // one another around the rectangle. The radius r is four line widths, for example 2 for a
    // width of 0.5.
    const auto corner = [&](double x1, double y1, double x2, double y2) {
        PushDouble(x1);
        PushDouble(y1);
        PushDouble(x2);
        PushDouble(y2);
        PushDouble(r);
        PSstrn(59);
    };
    corner(right, top, right, bottom);
    corner(right, bottom, left, bottom);
    corner(left, bottom, left, top);
    corner(left, top, right, top);
    PSstrn(20);
    PSstrn(16);
    PSstrn(1);
}

// ---- polygons ----

void DrawPolyPS(const CwPoly& poly, PostScriptSink* sink, bool closed, bool shaded, bool fill, double lineWidth,
                const ZVColor& color, const ZVColor& secondColor)
{
    if (sink == nullptr || poly.points.size() < 2)
        return;
    const CwPoly::Rect bounds = poly.GetBounds();
    const double W = bounds.right - bounds.left;
    const double H = bounds.bottom - bounds.top;
    const double e = std::max(W, H);
    // One fade step per unit of the longer side, at most 32: an extent of 12.7 gives 12 steps, 40
    // gives 32, and 0.5 gives 0, which turns the fade off below.
    const int n = e > 31 ? 32 : e > 0 ? static_cast<int>(e) : 0;
    // A fade needs steps and both extents; without them the polygon is filled in the first
    // colour.
    if (shaded && (n == 0 || !(W > 0) || !(H > 0))) {
        shaded = false;
        fill = true;
    }
    sink->PSGSave();
    if (!shaded) {
        sink->PScolor(color);
        sink->PSnum(PSNearest(Unscaled(poly.scale, lineWidth)));
        sink->PSstrn(35);
        sink->PSpoly(poly.scale, poly.points, closed);
        sink->PSstrn(fill ? 36 : 16);
        sink->PSGRestore();
        return;
    }
    double dx = 0, dy = 0, fx = 0, fy = 0;
    if (poly.FindFadePoint(e, &dx, &dy, &fx, &fy)) {
        const double cx = (bounds.left + bounds.right) / 2;
        const double cy = (bounds.top + bounds.bottom) / 2;
        sink->PSnum(0);
        sink->PSstrn(35);
        sink->PSpoly(poly.scale, poly.points, true);
        sink->PSstrn(20);
        sink->PSstrn(54);
        sink->PSstrn(17);
        // Blends from b at f = 0 to a at f = 1. For a = 65535, b = 0 and f = 0.25 the result is
        // 16383 after truncation. Clamping comes before the cast because an out-of-range double
        // cannot be converted safely to 16 bits.
        const auto mix = [](std::uint16_t a, std::uint16_t b, double f) {
            const double v = b + f * (static_cast<double>(a) - b);
            return static_cast<std::uint16_t>(std::clamp(v, 0.0, 65535.0));
        };
        // Runs n + 1 times, from color at full size to secondColor. Squaring t shifts the blend
        // towards secondColor early: halfway, t is 0.5 and f is 0.25. Later polygons are painted
        // over earlier ones, so the order matters.
        for (int i = 0; i <= n; ++i) {
            const double t = 1 - static_cast<double>(i) / n;
            const double f = t * t;
            ZVColor c(RGBColor{mix(color.red, secondColor.red, f), mix(color.green, secondColor.green, f),
                               mix(color.blue, secondColor.blue, f)});
            // Falls evenly from 1 at i = 0. With e and W both 40 and fx = 0.25, the last step has
            // sx = 0.5.
            const double sx = 1 - i * 2 * e * fx / (n * W);
            const double sy = 1 - i * 2 * e * fy / (n * H);
            std::vector<CwPoly::Point> points;
            points.reserve(poly.points.size());
            for (const CwPoly::Point& p : poly.points)
                points.emplace_back(cx + sx * (p.x - cx) + 2 * (t - 1) * dx, cy + sy * (p.y - cy) + 2 * (t - 1) * dy,
                                    p.z);
            // Passing shaded as false limits the recursion to one level.
            DrawPolyPS(CwPoly(std::move(points), poly.scale), sink, closed, false, true, lineWidth, c, c);
        }
    }
    sink->PSGRestore();
}

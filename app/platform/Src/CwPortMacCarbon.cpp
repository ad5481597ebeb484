/*
 * Draws lines, shapes, shadows, fades, pictures and highlights into a Quartz context for a Carbon
 * window or graphics port. A drawing method builds an StQuartzContext, which retains the context
 * and saves its state, then asks it once for a context prepared with smoothing, dash, cap and, if
 * wanted, the mapping from document units; the guard's end undoes all that. A null context means
 * nothing is drawn. The pen position is kept in document units, whereas integer drawing
 * coordinates are in the port's current units. Origin and clip changes go straight into the
 * context and outlast the call.
 */
#include "CwPortMacCarbon.h"

#include "CwPict.h"
#include "CwPoly.h"
#include "CwScrollbar.h"
#include "MenuUtilities.h"
#include "PortGuards.h"
#include "ZvFrontEndService.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"

#include "compatColors.h"
#include "compatControls.h"
#include "compatEvents.h"
#include "compatInput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kPortPi = 3.14159265358979323846;
constexpr int kPortCapButt = 0;
constexpr int kPortCapRound = 1;

// Clamps instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536 and put a
// far-off edge on the opposite side.
std::int16_t PortTo16(long v)
{
    return static_cast<std::int16_t>(
        std::clamp<long>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

compat::Rect ToCompat(const qk::RectTemplate<long>& r)
{
    return compat::Rect{PortTo16(r.top), PortTo16(r.left), PortTo16(r.bottom), PortTo16(r.right)};
}

// Half away from zero.
long RoundAway(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Adding a half away from zero and then truncating gives 3 for 2.5 and -3 for -2.5.
    const double r = std::trunc(v >= 0 ? v + 0.5 : v - 0.5);
    return static_cast<long>(std::clamp(r, -1e15, 1e15));
}

// Uses the high byte alone, so 0x7F00 and 0x7FFF both give 127/255, and 0xFFFF gives exactly 1.
double Channel8(std::uint16_t c) { return (c >> 8) / 255.0; }

// The colours of the theme brushes the program sets (Appearance brush codes).
ZVColor ThemeBrushColor(short brush)
{
    switch (brush) {
    case 14:  // drag highlight
        return ZVColor(RGBColor{0x3F3F, 0x7F7F, 0xFFFF});
    case 1:  // dialog background, active
    case 2:  // dialog background, inactive
    case 3:  // alert background, active
    case 4:  // alert background, inactive
        return ZVColor(RGBColor{0xEDED, 0xEDED, 0xEDED});
    default:
        return ZVColor(RGBColor{0x8080, 0x8080, 0x8080});
    }
}

// Unit-circle arc mapped onto the rectangle, from start - pi/2 to end - pi/2.
void AddArcToPath(compat::CGContextRef c, const compat::CGRect& r, double start, double end)
{
    // The centre and half-size of the rectangle become origin and unit of the matrix, so a unit
    // circle turns into the fitted ellipse. Path points are transformed as they are added and the
    // path is not part of the saved state, so the restore keeps the arc but drops the uneven
    // scale, which would distort a later stroke.
    CGContextSaveGState(c);
    CGContextTranslateCTM(c, r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    CGContextScaleCTM(c, r.size.width / 2, r.size.height / 2);
    // With y growing downwards, angle 0 lies at the middle of the top edge, as 0 - pi/2 maps to
    // (0, -1). If the path has a current point, Quartz joins it to the start of the arc with a
    // straight line; AddRoundRectToPath gets its sides that way.
    CGContextAddArc(c, 0, 0, 1, start - kPortPi / 2, end - kPortPi / 2, 0);
    CGContextRestoreGState(c);
}

void AddOvalToPath(compat::CGContextRef c, const compat::CGRect& r)
{
    CGContextSaveGState(c);
    CGContextTranslateCTM(c, r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    CGContextScaleCTM(c, r.size.width / 2, r.size.height / 2);
    // Starting a subpath at the arc's first point prevents a connecting line when the path already
    // holds another oval, as in ShadowOval.
    CGContextMoveToPoint(c, 1, 0);
    CGContextAddArc(c, 0, 0, 1, 0, 2 * kPortPi, 0);
    CGContextClosePath(c);
    CGContextRestoreGState(c);
}

void AddRoundRectToPath(compat::CGContextRef c, const compat::CGRect& r, double cornerHeight, double cornerWidth)
{
    // A corner larger than its side is cut to half that side: for a height of 10, a corner height
    // of 14 becomes 5, while 10 stays 10.
    if (cornerHeight > r.size.height)
        cornerHeight = r.size.height / 2;
    if (cornerWidth > r.size.width)
        cornerWidth = r.size.width / 2;
    // The negated comparisons also send NaN to the plain rectangle, along with corners of 1 or
    // less.
    if (!(cornerHeight > 1) || !(cornerWidth > 1)) {
        CGContextAddRect(c, r);
        return;
    }
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    CGContextMoveToPoint(c, x + cornerWidth, y);
    // The corner sizes are the full axes of the corner ellipses, so the visible radius is half of
    // each. The arcs must follow one another around the rectangle, because the joining lines
    // between them form its sides.
    AddArcToPath(c, compat::CGRectMake(x + w - cornerWidth, y, cornerWidth, cornerHeight), 0, kPortPi / 2);
    AddArcToPath(c, compat::CGRectMake(x + w - cornerWidth, y + h - cornerHeight, cornerWidth, cornerHeight),
                 kPortPi / 2, kPortPi);
    AddArcToPath(c, compat::CGRectMake(x, y + h - cornerHeight, cornerWidth, cornerHeight), kPortPi, 3 * kPortPi / 2);
    AddArcToPath(c, compat::CGRectMake(x, y, cornerWidth, cornerHeight), 3 * kPortPi / 2, 2 * kPortPi);
    CGContextClosePath(c);
}

using DPoint = qk::PointTemplate3D<double>;

// Without a scale the point passes through unchanged. Methods that ask the guard for document
// units pass null here, since the matrix already does the mapping and a conversion on top would
// apply it twice.
compat::CGPoint Convert(const DPoint& p, const DocScale* scale)
{
    if (!scale)
        return compat::CGPoint{p.x, p.y};
    return compat::CGPoint{scale->InternToPortXCoord(p.x), scale->InternToPortYCoord(p.y)};
}

void AddUnscaledPolygonToPath(compat::CGContextRef c, const std::vector<DPoint>& points, const DocScale* scale,
                              bool closed)
{
    if (points.size() < 2)
        return;
    const compat::CGPoint first = Convert(points[0], scale);
    CGContextMoveToPoint(c, first.x, first.y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const compat::CGPoint p = Convert(points[i], scale);
        CGContextAddLineToPoint(c, p.x, p.y);
    }
    if (closed)
        CGContextClosePath(c);
}

void AddPolygonToPath(compat::CGContextRef c, const std::vector<DPoint>& points, const DocScale* scale)
{
    AddUnscaledPolygonToPath(c, points, scale, true);
}

// Triples per anchor: incoming control, anchor, outgoing control.
void AddBezierToPath(compat::CGContextRef c, const std::vector<DPoint>& points, bool closed, const DocScale* scale)
{
    const std::size_t n = points.size();
    if (n < 3)
        return;
    const compat::CGPoint start = Convert(points[1], scale);
    CGContextMoveToPoint(c, start.x, start.y);
    // A curve uses the outgoing control of one anchor, then the incoming control of the next and
    // that anchor itself. Six points give one curve with controls 2 and 3 ending at 4; a closed
    // chain adds another with controls 5 and 0 back to anchor 1.
    std::size_t k = 2;
    for (; k + 2 < n; k += 3) {
        const compat::CGPoint a = Convert(points[k], scale), b = Convert(points[k + 1], scale),
                              e = Convert(points[k + 2], scale);
        CGContextAddCurveToPoint(c, a.x, a.y, b.x, b.y, e.x, e.y);
    }
    if (closed) {
        const compat::CGPoint a = Convert(points[n - 1], scale), b = Convert(points[0], scale);
        CGContextAddCurveToPoint(c, a.x, a.y, b.x, b.y, start.x, start.y);
    }
}

}  // namespace

// ---- construction and context ----

CwPortMacCarbon* CwPortMacCarbon::SCreate(CwWindowRef window)
{
    auto* port = new CwPortMacCarbon;
    port->m_window = window;
    port->m_nativePort = GetWindowPort(window);
    return port;
}

CwPortMacCarbon* CwPortMacCarbon::SCreate(compat::CGrafPtr native)
{
    // The window is left unset here, so GetWindow looks it up from the native port on demand. The
    // caller owns the new port.
    auto* port = new CwPortMacCarbon;
    port->m_nativePort = native;
    return port;
}

CwPortMacCarbon::CwPortMacCarbon() = default;

CwPortMacCarbon::~CwPortMacCarbon()
{
    InvalidateCoreTextFontAttributes();
    CGContextRelease(m_context);
}

void CwPortMacCarbon::SetQuartzContext(compat::CGContextRef context)
{
    // Installing the same context again must not touch the count, since the port holds one
    // reference. For a different context, the new reference is taken before the old one is
    // dropped.
    if (context == m_context)
        return;
    CGContextRetain(context);
    CGContextRelease(m_context);
    m_context = context;
}

void CwPortMacCarbon::FlushAndVoidQuartzContext()
{
    if (!m_context)
        return;
    CGContextFlush(m_context);
    // The pointer is nulled along with the release, so a second call does nothing and the
    // destructor does not release the context again.
    CGContextRelease(m_context);
    m_context = nullptr;
}

// Tries the native port first and falls back to the port of the window; the result is null when
// both fail. A context obtained here is a begun drawing session that has to be closed with
// QDEndCGContext, as StQuartzContextSetter does for a context given to it.
compat::CGContextRef CwPortMacCarbon::CreateCGContext()
{
    compat::CGContextRef context = nullptr;
    if (m_nativePort && QDBeginCGContext(m_nativePort, &context) == compat::noErr && context)
        return context;
    if (CwWindowRef window = GetWindow())
        QDBeginCGContext(GetWindowPort(window), &context);
    return context;
}

void CwPortMacCarbon::SetCurrentPort()
{
    if (m_nativePort)
        SetGWorld(m_nativePort, compat::GetMainDevice());
}

void CwPortMacCarbon::FlushBuffer()
{
    if (m_context)
        CGContextFlush(m_context);
}

short CwPortMacCarbon::GetKind()
{
    CwWindowRef window = GetWindow();
    return window ? window->Kind() : 0;
}

CwWindowRef CwPortMacCarbon::GetWindow()
{
    if (m_window)
        return m_window;
    return m_nativePort ? GetWindowFromPort(m_nativePort) : nullptr;
}

void CwPortMacCarbon::SetNativeWindow(CwWindowRef window)
{
    if (window != m_window)
        m_window = window;
    // Clearing the window also drops the graphics port; otherwise GetWindow would find a window
    // again through it. Setting another window leaves the graphics port as it was.
    if (!window)
        m_nativePort = nullptr;
}

std::shared_ptr<ICwScrollbar> CwPortMacCarbon::MakeScrollbar(CwScrollbarClient* client, const LongRect& rect, long min,
                                                             long max, long value, bool horizontal)
{
    if (!GetWindow())
        return {};
    CwPortBase* self = this;
    return std::make_shared<CarbonScrollbar>(client, self, rect, min, max, value, horizontal);
}

// ---- pen ----

void CwPortMacCarbon::MovePenAbs(long x, long y)
{
    if (const DocScale* scale = GetScale()) {
        m_penX = scale->CurToInternXCoord(x);
        m_penY = scale->CurToInternYCoord(y);
    } else {
        m_penX = static_cast<double>(x);
        m_penY = static_cast<double>(y);
    }
}

void CwPortMacCarbon::MovePenRel(long dx, long dy)
{
    if (const DocScale* scale = GetScale()) {
        // The scale counts document units per current unit: at scale 4, a step of 10 moves the
        // stored pen by 40. A step is a difference, so the origins used by MovePenAbs play no
        // part.
        m_penX += static_cast<double>(dx) * scale->scale;
        m_penY += static_cast<double>(dy) * scale->scale;
    } else {
        m_penX += static_cast<double>(dx);
        m_penY += static_cast<double>(dy);
    }
}

void CwPortMacCarbon::MovePenAbs(double x, double y)
{
    m_penX = x;
    m_penY = y;
}

void CwPortMacCarbon::MovePenRel(double dx, double dy)
{
    m_penX += dx;
    m_penY += dy;
}

long CwPortMacCarbon::GetPenLocX()
{
    // Truncates toward zero, so a pen at 7.9 reads back as 7, still in document units. A
    // non-finite position reads as 0.
    return std::isfinite(m_penX) ? static_cast<long>(std::clamp(m_penX, -1e15, 1e15)) : 0;
}

long CwPortMacCarbon::GetPenLocY()
{
    return std::isfinite(m_penY) ? static_cast<long>(std::clamp(m_penY, -1e15, 1e15)) : 0;
}

double CwPortMacCarbon::GetInternPenSize() const
{
    const DocScale* scale = GetScale();
    // The guard shrinks document units by 1/scale, so the width is enlarged by the same factor:
    // size 1 at scale 4 becomes 4 document units and comes out as 1 on the port. A scale of 0
    // counts as none, as in GetContext.
    if (scale && scale->scale != 0)
        return m_penSize * scale->scale;
    return m_penSize;
}

void CwPortMacCarbon::ResetPenState()
{
    m_penSize = 1;
    if (compat::CGContextRef raw = GetRawQuartzContext()) {
        CGContextSetLineWidth(raw, 1);
        CGContextSetRGBStrokeColor(raw, 1, 1, 1, 1);
    }
}

void CwPortMacCarbon::SetForeColor(const ZVColor& color)
{
    // Choosing a colour ends a theme brush; otherwise FrameRect and EraseColor would go on using
    // the brush. The Core Text attributes are dropped below so that text drawn next does not reuse
    // those made before the change.
    m_themeBrush = 0;
    CwPortBase::SetForeColor(color);
    InvalidateCoreTextFontAttributes();
}

void CwPortMacCarbon::SetBackColor(const ZVColor& color)
{
    m_themeBrush = 0;
    CwPortBase::SetBackColor(color);
}

ZVColor CwPortMacCarbon::EraseColor() const { return m_themeBrush ? ThemeBrushColor(m_themeBrush) : GetBackColor(); }

void CwPortMacCarbon::SetFillColorForContext(compat::CGContextRef context, const ZVColor& color)
{
    CGContextSetRGBFillColor(context, Channel8(color.red), Channel8(color.green), Channel8(color.blue),
                             Channel8(color.alpha));
}

void CwPortMacCarbon::SetStrokeColorForContext(compat::CGContextRef context, const ZVColor& color)
{
    CGContextSetRGBStrokeColor(context, Channel8(color.red), Channel8(color.green), Channel8(color.blue),
                               Channel8(color.alpha));
}

compat::CGRect CwPortMacCarbon::CurRectToCGRect(const LongRect& rect)
{
    // Moves the top down by one and takes that one off the height, so the bottom stays put: top 10
    // and bottom 20 give y 11 and height 9. A height below 2 is not reduced, or a one-unit row
    // would vanish: 10 to 11 gives y 11 and height 1.
    const double height = static_cast<double>(rect.bottom - rect.top);
    return compat::CGRectMake(static_cast<double>(rect.left), static_cast<double>(rect.top) + 1,
                              static_cast<double>(rect.right - rect.left), height >= 2 ? height - 1 : height);
}

compat::CGRect CwPortMacCarbon::InternRectToCGRectRaw(const DoubleRect& rect)
{
    // Single precision, as the document rectangles reach the context.
    const auto f = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    return compat::CGRectMake(f(rect.left), f(rect.top), f(rect.right - rect.left), f(rect.bottom - rect.top));
}

// ---- lines ----

void CwPortMacCarbon::DrawLineAbs(long x, long y)
{
    {
        StQuartzContext guard(this);
        // Round caps would reach into the gaps of a dashed line, so they are kept for solid lines.
        const int cap = (m_roundEnds && m_dash == 0) ? kPortCapRound : kPortCapButt;
        if (compat::CGContextRef c = guard.GetContext(m_antiAlias, m_dash, cap, false)) {
            // The pen is read in whole document units and converted to current units. The 1 added
            // to y below matches the shift in CurRectToCGRect, so lines and rectangles with the
            // same coordinates line up.
            double sx = static_cast<double>(GetPenLocX());
            double sy = static_cast<double>(GetPenLocY());
            if (const DocScale* scale = GetScale()) {
                sx = scale->InternToCurXCoord(sx);
                sy = scale->InternToCurYCoord(sy);
            }
            CGContextSetLineWidth(c, m_penSize);
            SetStrokeColorForContext(c, GetForeColor());
            CGContextBeginPath(c);
            CGContextMoveToPoint(c, sx, sy + 1);
            CGContextAddLineToPoint(c, static_cast<double>(x), static_cast<double>(y) + 1);
            CGContextStrokePath(c);
        }
    }
    // The pen moves even when no context was available, so a chain of segments keeps its geometry.
    MovePenAbs(x, y);
}

void CwPortMacCarbon::DrawLineRel(long dx, long dy)
{
    {
        StQuartzContext guard(this);
        if (compat::CGContextRef c =
                guard.GetContext(m_antiAlias, m_dash, m_roundEnds ? kPortCapRound : kPortCapButt, false)) {
            double sx = static_cast<double>(GetPenLocX());
            double sy = static_cast<double>(GetPenLocY());
            if (const DocScale* scale = GetScale()) {
                sx = scale->InternToCurXCoord(sx);
                sy = scale->InternToCurYCoord(sy);
            }
            sy += 1;
            CGContextSetLineWidth(c, m_penSize);
            SetStrokeColorForContext(c, GetForeColor());
            CGContextBeginPath(c);
            CGContextMoveToPoint(c, sx, sy);
            CGContextAddLineToPoint(c, sx + static_cast<double>(dx), sy + static_cast<double>(dy));
            CGContextStrokePath(c);
        }
    }
    MovePenRel(dx, dy);
}

void CwPortMacCarbon::DrawLineAbs(double x, double y)
{
    {
        StQuartzContext guard(this);
        const int cap = (m_roundEnds && m_dash == 0) ? kPortCapRound : kPortCapButt;
        if (compat::CGContextRef c = guard.GetContext(m_antiAlias, m_dash, cap, true)) {
            CGContextSetLineWidth(c, GetInternPenSize());
            SetStrokeColorForContext(c, GetForeColor());
            CGContextBeginPath(c);
            // The matrix maps document units here, so the stored pen goes in unconverted and with
            // its fraction.
            CGContextMoveToPoint(c, m_penX, m_penY);
            CGContextAddLineToPoint(c, x, y);
            CGContextStrokePath(c);
        }
    }
    MovePenAbs(x, y);
}

void CwPortMacCarbon::DrawLineRel(double dx, double dy)
{
    const DocScale* scale = GetScale();
    // The step is converted to whole current units and the pen follows the rounded value: at scale
    // 2, a dx of 5 gives 2.5, is rounded to 3 and moves the pen by 6 document units.
    const double s = scale && scale->scale != 0 ? scale->scale : 1;
    DrawLineRel(RoundAway(dx / s), RoundAway(dy / s));
}

// ---- rectangles ----

void CwPortMacCarbon::FrameRect(const LongRect& rect)
{
    StQuartzContext guard(this);
    // Never anti-aliased: a frame covers whole pixels only.
    compat::CGContextRef c = guard.GetContext(false, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, false);
    if (!c)
        return;
    CGContextSetLineWidth(c, m_penSize);
    // DrawDragHighlightRect relies on this choice: it sets brush and pen size and leaves the
    // drawing to this method.
    SetStrokeColorForContext(c, m_themeBrush ? ThemeBrushColor(m_themeBrush) : GetForeColor());
    CGContextStrokeRect(c, CurRectToCGRect(rect));
}

void CwPortMacCarbon::PaintRect(const LongRect& rect)
{
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, false)) {
        SetFillColorForContext(c, GetForeColor());
        CGContextFillRect(c, CurRectToCGRect(rect));
    }
}

void CwPortMacCarbon::PaintRect(const DoubleRect& rect)
{
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, true)) {
        SetFillColorForContext(c, GetForeColor());
        CGContextFillRect(c, InternRectToCGRectRaw(rect));
    }
}

void CwPortMacCarbon::EraseRect(const LongRect& rect)
{
    StQuartzContext guard(this);
    // Never anti-aliased: an erase covers whole pixels, so erasing again leaves no rim that darkens.
    if (compat::CGContextRef c = guard.GetContext(false, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, false)) {
        SetFillColorForContext(c, EraseColor());
        // The enlargement by 1 makes up for the shift in CurRectToCGRect and clears the rim of a
        // frame: a rectangle from 10 to 20 on both axes is erased from 9 to 21 across and from 10
        // to 21 down.
        CGContextFillRect(c, CurRectToCGRect(LongRect(rect.top - 1, rect.left - 1, rect.bottom + 1, rect.right + 1)));
    }
}

void CwPortMacCarbon::Erase()
{
    const LongRect all = GetRect();
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, false)) {
        SetFillColorForContext(c, EraseColor());
        // With two extra units on each side, the fill still starts one unit above the port after
        // the conversion has moved the top down.
        CGContextFillRect(c, CurRectToCGRect(LongRect(all.top - 2, all.left - 2, all.bottom + 2, all.right + 2)));
    }
}

// ---- ovals, round rectangles and arcs ----

void CwPortMacCarbon::FrameOval(const DoubleRect& rect)
{
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, true)) {
        CGContextSetLineWidth(c, GetInternPenSize());
        SetStrokeColorForContext(c, GetForeColor());
        CGContextBeginPath(c);
        AddOvalToPath(c, InternRectToCGRectRaw(rect));
        CGContextStrokePath(c);
    }
}

void CwPortMacCarbon::PaintOval(const DoubleRect& rect)
{
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, true)) {
        SetFillColorForContext(c, GetForeColor());
        CGContextBeginPath(c);
        AddOvalToPath(c, InternRectToCGRectRaw(rect));
        CGContextFillPath(c);
    }
}

void CwPortMacCarbon::EraseOval(const DoubleRect& rect)
{
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, true)) {
        SetFillColorForContext(c, EraseColor());
        CGContextBeginPath(c);
        AddOvalToPath(c, InternRectToCGRectRaw(rect));
        CGContextFillPath(c);
    }
}

void CwPortMacCarbon::FrameRoundRect(const LongRect& rect, long cornerWidth, long cornerHeight)
{
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, false)) {
        CGContextSetLineWidth(c, m_penSize);
        SetStrokeColorForContext(c, GetForeColor());
        CGContextBeginPath(c);
        AddRoundRectToPath(c, CurRectToCGRect(rect), static_cast<double>(cornerHeight),
                           static_cast<double>(cornerWidth));
        CGContextStrokePath(c);
    }
}

// Shared body of PaintRoundRect and EraseRoundRect, which differ in the colour alone.
// AddRoundRectToPath takes the corner height before the width, the reverse of the order here.
void CwPortMacCarbon::FillRoundRectWith(const LongRect& rect, long w, long h, const ZVColor& color)
{
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, false)) {
        SetFillColorForContext(c, color);
        CGContextBeginPath(c);
        AddRoundRectToPath(c, CurRectToCGRect(rect), static_cast<double>(h), static_cast<double>(w));
        CGContextFillPath(c);
    }
}

void CwPortMacCarbon::PaintRoundRect(const LongRect& rect, long cornerWidth, long cornerHeight)
{
    FillRoundRectWith(rect, cornerWidth, cornerHeight, GetForeColor());
}

void CwPortMacCarbon::EraseRoundRect(const LongRect& rect, long cornerWidth, long cornerHeight)
{
    FillRoundRectWith(rect, cornerWidth, cornerHeight, EraseColor());
}

void CwPortMacCarbon::FrameRoundRect(const DoubleRect& rect, double cornerWidth, double cornerHeight)
{
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, true)) {
        CGContextSetLineWidth(c, GetInternPenSize());
        SetStrokeColorForContext(c, GetForeColor());
        CGContextBeginPath(c);
        // The corners are document units like the rectangle.
        AddRoundRectToPath(c, InternRectToCGRectRaw(rect), cornerHeight, cornerWidth);
        CGContextStrokePath(c);
    }
}

void CwPortMacCarbon::FrameArc(const DoubleRect& rect, short startAngle, short arcAngle)
{
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, true)) {
        CGContextSetLineWidth(c, GetInternPenSize());
        SetStrokeColorForContext(c, GetForeColor());
        // AddArcToPath subtracts the same 90 degrees again, so a start angle of 0 lies on the
        // positive x axis. With an arc angle of 90 and y growing downwards, the arc runs from the
        // middle of the right edge to the middle of the bottom edge.
        const double start = static_cast<std::int16_t>(startAngle + 90) * kPortPi / 180;
        CGContextBeginPath(c);
        AddArcToPath(c, InternRectToCGRectRaw(rect), start, start + arcAngle * kPortPi / 180);
        CGContextStrokePath(c);
    }
}

// ---- polygons and Bézier chains ----

void CwPortMacCarbon::FramePolygon(const std::vector<DoublePoint>& points)
{
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, true)) {
        CGContextSetLineWidth(c, GetInternPenSize());
        SetStrokeColorForContext(c, GetForeColor());
        CGContextBeginPath(c);
        AddPolygonToPath(c, points, nullptr);
        CGContextStrokePath(c);
    }
}

void CwPortMacCarbon::PaintPolygon(const std::vector<DoublePoint>& points)
{
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, true)) {
        SetFillColorForContext(c, GetForeColor());
        CGContextBeginPath(c);
        AddPolygonToPath(c, points, nullptr);
        CGContextFillPath(c);
    }
}

void CwPortMacCarbon::ErasePolygon(const std::vector<DoublePoint>& points)
{
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, true)) {
        SetFillColorForContext(c, EraseColor());
        CGContextBeginPath(c);
        AddPolygonToPath(c, points, nullptr);
        CGContextFillPath(c);
    }
}

void CwPortMacCarbon::DrawBeziersAbs(const std::vector<DoublePoint>& points, bool closed)
{
    StQuartzContext guard(this);
    const int cap = !m_roundEnds ? kPortCapButt : (m_dash == 0 ? kPortCapRound : kPortCapButt);
    if (compat::CGContextRef c = guard.GetContext(m_antiAlias, m_dash, cap, true)) {
        CGContextSetLineWidth(c, GetInternPenSize());
        SetStrokeColorForContext(c, GetForeColor());
        CGContextBeginPath(c);
        AddBezierToPath(c, points, closed, nullptr);
        // The closing curve already ends at the start; closing the subpath makes that point a join
        // instead of two line ends.
        if (closed)
            CGContextClosePath(c);
        CGContextStrokePath(c);
    }
}

void CwPortMacCarbon::DrawPolylineAbs(const std::vector<LongPoint>& points, int count)
{
    std::vector<DPoint> first;
    // Stops at count or at the end of the vector, whichever comes first, so a count of 0 or less
    // draws nothing. AddPolygonToPath then closes the outline from the last point taken back to
    // the first.
    for (int i = 0; i < count && i < static_cast<int>(points.size()); ++i)
        first.emplace_back(static_cast<double>(points[i].x), static_cast<double>(points[i].y), 0.0);
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, false)) {
        CGContextSetLineWidth(c, m_penSize);
        SetStrokeColorForContext(c, GetForeColor());
        CGContextBeginPath(c);
        AddPolygonToPath(c, first, nullptr);
        CGContextStrokePath(c);
    }
}

void CwPortMacCarbon::FillRadialGradientPolygon(const std::vector<LongPoint>& points, const LongPoint& centre,
                                                long radius, const ZVColor& inner, const ZVColor& outer, bool)
{
    if (!CanDoGradients())
        return;
    std::vector<DPoint> pixels;
    for (const LongPoint& p : points)
        pixels.emplace_back(static_cast<double>(p.x), static_cast<double>(p.y), 0.0);
    StQuartzContext guard(this);
    compat::CGContextRef c = guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, false);
    if (!c)
        return;
    CGContextBeginPath(c);
    AddPolygonToPath(c, pixels, nullptr);
    // Clipping consumes the path and limits the shading to the polygon; the guard's restore
    // removes the clip. The shading starts at radius 1 around the centre and reaches the outer
    // colour at the given radius, fully opaque whatever alpha the colours carry.
    CGContextClip(c);
    const auto rgba = [](const ZVColor& z) {
        return compat::CGColorRGBA{z.red / 65535.0, z.green / 65535.0, z.blue / 65535.0, 1.0};
    };
    const compat::CGPoint at{static_cast<double>(centre.x), static_cast<double>(centre.y)};
    CGContextDrawRadialShading(c, at, 1, rgba(inner), at, static_cast<double>(radius), rgba(outer));
}

// ---- shadows and the polygon fade ----

void CwPortMacCarbon::ShadowColor(compat::CGContextRef context)
{
    const double ratio = ZvServices::Preferences()->GetPrefDouble("shadowRatio");
    ZVColor shadow = GetForeColor();
    // A ratio of 0.5 gives 32767, which Channel8 turns into 127/255. Ratios outside 0 to 1 are
    // clamped, and a non-finite one gives a fully transparent shadow.
    const double alpha = std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) * 65535 : 0;
    shadow.alpha = static_cast<std::uint16_t>(alpha);
    SetFillColorForContext(context, shadow);
}

void CwPortMacCarbon::ShadowOval(const DoubleRect& rect, const DoublePoint& offset)
{
    StQuartzContext guard(this);
    compat::CGContextRef c = guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, true);
    if (!c)
        return;
    ShadowColor(c);
    const compat::CGRect oval = InternRectToCGRectRaw(rect);
    compat::CGRect moved = oval;
    moved.origin.x += offset.x;
    moved.origin.y += offset.y;
    CGContextBeginPath(c);
    // The even-odd rule keeps the area lying in just one of these two ovals, and filling a third
    // one, moved the other way, picks out one side of it. For an offset of (4, 0), that is the
    // crescent inside the left edge of the original oval.
    AddOvalToPath(c, oval);
    AddOvalToPath(c, moved);
    CGContextEOClip(c);
    compat::CGRect back = oval;
    back.origin.x -= offset.x;
    back.origin.y -= offset.y;
    CGContextBeginPath(c);
    AddOvalToPath(c, back);
    CGContextFillPath(c);
}

void CwPortMacCarbon::ShadowPolygon(CwPoly& poly, const double& offset)
{
    StQuartzContext guard(this);
    compat::CGContextRef c = guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, true);
    if (!c)
        return;
    ShadowColor(c);
    // Works on a copy, so the caller's polygon stays put. The offset is subtracted on both axes:
    // (10, 20) with offset 3 moves to (7, 17).
    std::vector<DPoint> moved = poly.points;
    for (DPoint& p : moved) {
        p.x -= offset;
        p.y -= offset;
    }
    CGContextBeginPath(c);
    AddPolygonToPath(c, moved, nullptr);
    CGContextFillPath(c);
}

void CwPortMacCarbon::DrawBezierShadowAbs(const std::vector<DoublePoint>& points, const DoublePoint& offset)
{
    // Besides having nothing to show, a zero offset would make length 0 further down, where it is
    // a divisor.
    if (offset.x == 0 && offset.y == 0)
        return;
    const DocScale* own = GetScale();
    const DocScale unscaled(0);
    const DocScale& scale = own ? *own : unscaled;
    // Shifting the document origin of a copied scale moves the converted curve while the points
    // stay untouched. The scale does the conversion here, not the matrix, so the guard is asked
    // for a context without document units.
    DocScale moved = scale;
    moved.documentOrigin.x += offset.x;
    moved.documentOrigin.y += offset.y;
    StQuartzContext guard(this);
    compat::CGContextRef c = guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, false);
    if (!c)
        return;
    ShadowColor(c);
    CGContextBeginPath(c);
    AddBezierToPath(c, points, true, &scale);
    CGContextClosePath(c);
    AddBezierToPath(c, points, true, &moved);
    CGContextClosePath(c);
    CGContextEOClip(c);
    const double length = std::fabs(offset.x) + std::fabs(offset.y);
    // The fill is displaced against the offset by a total of 2 or 4 units shared between the axes:
    // offset (3, 1) has length 4 and gives (-1.5, -0.5) with smoothing on. The clip was set before
    // this translation and does not move with it.
    const double pixels = m_antiAlias ? -2 : -4;
    CGContextTranslateCTM(c, offset.x / length * pixels, offset.y / length * pixels);
    CGContextBeginPath(c);
    AddBezierToPath(c, points, true, &moved);
    CGContextClosePath(c);
    CGContextFillPath(c);
}

void CwPortMacCarbon::RenderPolygonGradient(const CwPoly& poly, double depth)
{
    double ox = 0, oy = 0, ix = 0, iy = 0;
    if (!poly.FindFadePoint(depth, &ox, &oy, &ix, &iy))
        return;
    // One step per whole unit of depth, at most 32: a depth of 10.7 gives 10. Below 2 the loop has
    // nothing to do and the plain foreground fill remains.
    const int n = depth > 31 ? 32 : static_cast<int>(depth);
    const ZVColor fore = GetForeColor();
    const ZVColor back = GetBackColor();
    const DocScale* scale = GetScale();
    StQuartzContext guard(this);
    compat::CGContextRef c = guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, false);
    if (!c)
        return;
    CGContextBeginPath(c);
    AddPolygonToPath(c, poly.points, scale);
    CGContextEOClip(c);
    CGContextSetRGBFillColor(c, fore.red / 65535.0, fore.green / 65535.0, fore.blue / 65535.0, 1);
    CGContextBeginPath(c);
    AddPolygonToPath(c, poly.points, scale);
    CGContextFillPath(c);
    const CwPoly::Rect bounds = poly.GetBounds();
    for (int i = 1; i < n; ++i) {
        // As t falls towards 0, the rectangle is inset by inX and inY on each side and shifted by
        // ox and oy times t - 1. With n = 4 and i = 2, t is 0.5, so the vertical inset is half of
        // iy times depth and the shift is minus half of oy.
        const double t = 1 - static_cast<double>(i) / n;
        const double inY = i * iy * depth / n, inX = i * ix * depth / n;
        const CwPoly::Rect to(bounds.top + inY + oy * (t - 1), bounds.left + inX + ox * (t - 1),
                              bounds.bottom - inY + oy * (t - 1), bounds.right - inX + ox * (t - 1));
        // Each step is mapped afresh from the original polygon, so rounding does not add up from
        // step to step.
        CwPoly step = poly;
        step.Map(bounds, to);
        // The square of t weights the foreground: at t = 0.5 a quarter of it is left and three
        // quarters are background.
        const auto mix = [t](std::uint16_t f, std::uint16_t b) { return (b + (double(f) - b) * t * t) / 65535.0; };
        CGContextSetRGBFillColor(c, mix(fore.red, back.red), mix(fore.green, back.green), mix(fore.blue, back.blue), 1);
        CGContextBeginPath(c);
        AddPolygonToPath(c, step.points, scale);
        CGContextFillPath(c);
    }
}

// ---- rectangle, origin, clipping, invalidation ----

CwPortBase::LongRect CwPortMacCarbon::GetRect()
{
    // No usable native port gives an empty rectangle. Otherwise the origin is added to the bounds:
    // 0, 0, 200, 300 with origin x 100 and y 50 give top 50, left 100, bottom 250 and right 400.
    if (!m_nativePort || !IsValidPort(m_nativePort))
        return {};
    const compat::Rect b = GetPortBounds(m_nativePort);
    return LongRect(b.top + m_origin.y, b.left + m_origin.x, b.bottom + m_origin.y, b.right + m_origin.x);
}

void CwPortMacCarbon::SetOrigin(long x, long y)
{
    if (compat::CGContextRef c = GetQuartzContext()) {
        // The old origin is taken back before the new one is applied, because the matrix
        // accumulates: going from 10 to 30 on x adds 10 and then subtracts 30. So m_origin may
        // change only after this, and has to match what the matrix carries.
        CGContextTranslateCTM(c, static_cast<double>(m_origin.x), static_cast<double>(m_origin.y));
        CGContextTranslateCTM(c, -static_cast<double>(x), -static_cast<double>(y));
    }
    m_origin = LongPoint(x, y, 0);
}

void CwPortMacCarbon::SetClipRect(const LongRect& rect)
{
    // Quartz intersects a new clip with the present one, so this can narrow the clip but not widen
    // it, and the same holds for ClipToAll; widening takes a restored state. The enlargement by 1
    // makes up for the shift in CurRectToCGRect.
    if (compat::CGContextRef c = GetQuartzContext())
        CGContextClipToRect(c, CurRectToCGRect(LongRect(rect.top - 1, rect.left - 1, rect.bottom + 1, rect.right + 1)));
}

void CwPortMacCarbon::ClipToAll() { SetClipRect(GetRect()); }

void CwPortMacCarbon::SetClipPoly(const CwPoly& poly)
{
    compat::CGContextRef c = GetQuartzContext();
    const DocScale* scale = GetScale();
    // The polygon is in document units and is converted through the scale, so without a scale the
    // clip stays as it is.
    if (!c || !scale)
        return;
    CGContextBeginPath(c);
    AddPolygonToPath(c, poly.points, scale);
    CGContextClip(c);
}

CwPortBase::LongRect CwPortMacCarbon::GetClipRect()
{
    compat::CGContextRef raw = GetRawQuartzContext();
    if (!raw)
        return GetRect();
    const compat::CGRect box = CGContextGetClipBoundingBox(raw);
    const auto cut = [](double v) { return std::isfinite(v) ? static_cast<long>(std::clamp(v, -1e15, 1e15)) : 0L; };
    // The size is truncated before it is added, and the sum is truncated again: y 10.6 with height
    // 5.7 gives top 10 and bottom 15. Non-finite values become 0.
    return LongRect(cut(box.origin.y), cut(box.origin.x), cut(box.origin.y + static_cast<double>(cut(box.size.height))),
                    cut(box.origin.x + static_cast<double>(cut(box.size.width))));
}

CwPortBase::LongRect CwPortMacCarbon::GetVisibleClipRect()
{
    LongRect r = GetRect();
    if (GetRawQuartzContext()) {
        const LongRect clip = GetClipRect();
        r.top = std::max(r.top, clip.top);
        r.left = std::max(r.left, clip.left);
        // The maximum with the new top and left keeps the result from turning inside out: a port
        // from 0 to 100 and a clip from 150 to 200 give 150 to 150, an empty range.
        r.bottom = std::max(r.top, std::min(r.bottom, clip.bottom));
        r.right = std::max(r.left, std::min(r.right, clip.right));
    }
    return r;
}

void CwPortMacCarbon::InvalRect(const LongRect& rect)
{
    if (CwWindowRef window = GetWindow())
        window->InvalRect(ToCompat(rect));
}

void CwPortMacCarbon::ValidateRect(const LongRect& rect)
{
    if (CwWindowRef window = GetWindow())
        window->ValidRect(ToCompat(rect));
}

CwPortBase::ShortPoint CwPortMacCarbon::CurToGlobalPoint(const LongPoint& point)
{
    CwWindowRef window = GetWindow();
    if (!window)
        return ShortPoint(0, 0, 0);
    const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
    return ShortPoint(PortTo16(point.x + content.left), PortTo16(point.y + content.top), 0);
}

CwPortBase::LongPoint CwPortMacCarbon::GlobalToCurPoint(const ShortPoint& point)
{
    LongPoint out(point.x, point.y, 0);
    CwWindowRef window = GetWindow();
    // Without a window or native port the coordinates come back unchanged, whereas
    // CurToGlobalPoint answers (0, 0) when it has no window.
    if (m_nativePort && window) {
        const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
        out.x -= content.left;
        out.y -= content.top;
    }
    return out;
}

CwPortBase::LongRect CwPortMacCarbon::GlobalToCurRect(const ShortRect& rect)
{
    if (!m_nativePort)
        return {};
    // Makes this port current for the two conversions; the previous port comes back when the
    // object goes out of scope.
    ZvPortStack current(this);
    const LongPoint topLeft = GlobalToCurPoint(ShortPoint(rect.left, rect.top, 0));
    const LongPoint bottomRight = GlobalToCurPoint(ShortPoint(rect.right, rect.bottom, 0));
    return LongRect(topLeft.y, topLeft.x, bottomRight.y, bottomRight.x);
}

CwPortBase::LongPoint CwPortMacCarbon::GetMousePos()
{
    if (CwWindowRef window = GetWindow()) {
        const compat::Point mouse = compat::GetGlobalMouse();
        const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
        return LongPoint(mouse.x - content.left, mouse.y - content.top, 0);
    }
    // A port without a window takes the cursor from the front end's tracking statistics and
    // converts it from document units, which needs the scale. With neither window nor scale the
    // position is (0, 0).
    if (const DocScale* scale = GetScale()) {
        auto& frontEnd = ZvServices::FrontEnd();
        const double x = frontEnd->MouseSelectionTrackingStatistics_SGetValueForPath("tracking.cursorX").AsDouble();
        const double y = frontEnd->MouseSelectionTrackingStatistics_SGetValueForPath("tracking.cursorY").AsDouble();
        return LongPoint(scale->InternToCurXCoord(x), scale->InternToCurYCoord(y), 0);
    }
    return LongPoint(0, 0, 0);
}

MouseTrackingResult CwPortMacCarbon::TrackMouse(std::uint32_t, double timeoutSeconds, LongPoint& point)
{
    static const std::vector<compat::EventTypeSpec> kMouseEvents{
        {compat::kEventClassMouse, compat::kEventMouseDown},
        {compat::kEventClassMouse, compat::kEventMouseUp},
        {compat::kEventClassMouse, compat::kEventMouseMoved},
        {compat::kEventClassMouse, compat::kEventMouseDragged},
    };
    compat::Event event;
    const compat::OSStatus status = compat::ReceiveNextEvent(kMouseEvents, timeoutSeconds, true, event);
    // This starting value also covers a failure other than a timeout: it is reported as mouse up,
    // which lets a loop that waits for the release come to an end.
    MouseTrackingResult result = kMouseTrackingMouseUp;
    compat::Point global = compat::GetGlobalMouse();
    if (status == compat::noErr) {
        // The position recorded in the event is preferred, because the mouse may have moved on
        // since. A timeout or failure keeps the present position.
        global = event.mouseLocation;
        switch (event.kind) {
        case compat::kEventMouseDown:
            result = kMouseTrackingMouseDown;
            break;
        case compat::kEventMouseUp:
            result = kMouseTrackingMouseUp;
            break;
        case compat::kEventMouseDragged:
            result = kMouseTrackingMouseDragged;
            break;
        default:
            result = kMouseTrackingMouseMoved;
            break;
        }
    } else if (status == compat::eventLoopTimedOutErr) {
        result = kMouseTrackingTimedOut;
    }
    point = GlobalToCurPoint(ShortPoint(global.x, global.y, 0));
    point.z = 0;
    return result;
}

void CwPortMacCarbon::DrawControls()
{
    if (CwWindowRef window = GetWindow())
        compat::DrawControls(window);
}

// ---- highlights ----

ZVColor CwPortMacCarbon::GetHighlightColor() const { return ZVColor(RGBColor{0xAAAA, 0xAAAA, 0xFFFF}); }

void CwPortMacCarbon::SetupHighlightColor(compat::CGContextRef context, bool stroke)
{
    const ZVColor h = GetHighlightColor();
    const ZVColor back = GetBackColor();
    // One channel under 0x4000 is enough to count as dark. Multiplying would leave black black, so
    // dark backgrounds are lightened; on white, multiplying gives the highlight colour itself. The
    // blend mode belongs to the context's state, so call this inside a guard, or later drawing
    // would be blended too.
    const bool dark = back.red < 0x4000 || back.green < 0x4000 || back.blue < 0x4000;
    CGContextSetBlendMode(context, dark ? compat::kCGBlendModeLighten : compat::kCGBlendModeMultiply);
    const double alpha = dark ? 0.75 : 1.0;
    if (stroke)
        CGContextSetRGBStrokeColor(context, h.red / 65535.0, h.green / 65535.0, h.blue / 65535.0, alpha);
    else
        CGContextSetRGBFillColor(context, h.red / 65535.0, h.green / 65535.0, h.blue / 65535.0, alpha);
}

namespace {

bool Meets(const qk::RectTemplate<long>& a, const qk::RectTemplate<long>& b)
{
    // Needs a real overlap: 0 to 10 and 10 to 20 merely touch, as 10 < 10 fails. A rectangle
    // without width or height meets nothing, so the callers below skip it.
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
        std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

void CwPortMacCarbon::HiliteRect(const LongRect& rect)
{
    if (!Meets(rect, GetRect()))
        return;
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, false)) {
        CGContextSetLineWidth(c, m_penSize);
        SetupHighlightColor(c, false);
        CGContextFillRect(c, CurRectToCGRect(rect));
    }
}

void CwPortMacCarbon::HiliteFrameRect(const LongRect& rect)
{
    if (!Meets(rect, GetRect()))
        return;
    PenStateRestore pen(this);
    StQuartzContext guard(this);
    if (compat::CGContextRef c =
            guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kPortCapRound : kPortCapButt, false)) {
        CGContextSetLineWidth(c, m_penSize);
        SetupHighlightColor(c, true);
        CGContextStrokeRect(c, CurRectToCGRect(rect));
    }
}

void CwPortMacCarbon::DrawDragHighlightRect(const LongRect& rect)
{
    if (!GetWindow())
        return;
    // FrameRect reads pen size and brush from the fields, so both are set for that one call. The
    // size is put back afterwards and the brush ends at 0.
    const int size = m_penSize;
    m_penSize = 2;
    m_themeBrush = 14;
    FrameRect(rect);
    m_themeBrush = 0;
    m_penSize = size;
}

// ---- colour picker ----

bool CwPortMacCarbon::GetPointColor(LongPoint point, ZVColor& color, const std::vector<ZVColor>&)
{
    const compat::RGBColor16 start{color.red, color.green, color.blue};
    // Starting from the incoming colour means the result equals it unless the picker writes
    // another. The caller's color is rebuilt from these values even when the choice is not
    // confirmed.
    compat::RGBColor16 chosen = start;
    const bool confirmed = GetColor(compat::Point{PortTo16(point.x), PortTo16(point.y)}, "", start, &chosen);
    color = ZVColor(RGBColor{chosen.red, chosen.green, chosen.blue});
    return confirmed;
}

int CwPortMacCarbon::PopUpMenuSelect(GUIVisitor* visitor, std::string& text, LongPoint& point, short item, bool& shown)
{
    // The point arrives in current coordinates, but the menu is placed in global ones, vertical
    // coordinate first.
    const ShortPoint global = CurToGlobalPoint(point);
    shown = true;
    return static_cast<int>(PopUpMenu_Select(visitor, text, global.y, global.x, item));
}

// ---- pictures ----

namespace {

struct RectGeometry {
    double cx, cy, width, height;
};

RectGeometry Geometry(const compat::Rect& r)
{
    return RectGeometry{(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0, static_cast<double>(r.right - r.left),
                        static_cast<double>(r.bottom - r.top)};
}

}  // namespace

void CwPortMacCarbon::RenderNativeImage(compat::CGImageRef image, const compat::Rect& rect, double angle)
{
    if (!image || CGImageGetWidth(image) == 0 || CGImageGetHeight(image) == 0)
        return;
    StQuartzContext guard(this);
    compat::CGContextRef c = guard.GetContext(m_antiAlias, 0, kPortCapButt, false);
    if (!c)
        return;
    const RectGeometry g = Geometry(rect);
    // Moving the origin to the centre first makes the image turn about its middle. The flip is set
    // after the rotation so that it acts on the image's own vertical axis and does not reverse the
    // turn.
    CGContextTranslateCTM(c, g.cx, g.cy);
    CGContextRotateCTM(c, angle);
    if (NeedsToFlipTextAndImages())
        CGContextScaleCTM(c, 1, -1);
    CGContextDrawImage(c, compat::CGRectMake(-g.width / 2, -g.height / 2, g.width, g.height), image);
}

void CwPortMacCarbon::RenderPDFDocument(compat::CGPDFDocumentRef document, const compat::Rect& rect, double angle)
{
    const compat::CGRect box = CGPDFDocumentGetMediaBox(document, 1);
    const RectGeometry g = Geometry(rect);
    // The box sizes are divisors below, so zero, negative and NaN sizes are turned away here.
    if (!(box.size.width > 0) || !(box.size.height > 0) || g.width == 0 || g.height == 0)
        return;
    StQuartzContext guard(this);
    compat::CGContextRef c = guard.GetContext(m_antiAlias, 0, kPortCapButt, false);
    if (!c)
        return;
    CGContextTranslateCTM(c, g.cx, g.cy);
    // The page goes through these calls in reverse order: its centre moves to the origin, then
    // come flip, rotation and stretch. As the stretch is applied last, its two factors act along
    // the port's axes, not along those of the turned page.
    CGContextScaleCTM(c, g.width / box.size.width, g.height / box.size.height);
    CGContextRotateCTM(c, angle);
    if (NeedsToFlipTextAndImages())
        CGContextScaleCTM(c, 1, -1);
    CGContextTranslateCTM(c, -box.size.width / 2 - box.origin.x, -box.size.height / 2 - box.origin.y);
    CGContextDrawPDFPage(c, document, 1);
}

void CwPortMacCarbon::RenderQDPicture(const std::shared_ptr<const QDPicture>& picture, const compat::Rect& rect,
                                      double angle)
{
    if (!picture || !(picture->hRes > 0) || !(picture->vRes > 0))
        return;
    StQuartzContext guard(this);
    compat::CGContextRef c = guard.GetContext(m_antiAlias, 0, kPortCapButt, false);
    if (!c)
        return;
    const RectGeometry g = Geometry(rect);
    CGContextTranslateCTM(c, g.cx, g.cy);
    CGContextRotateCTM(c, NeedsToFlipTextAndImages() ? angle : -angle);
    CGContextSetRGBStrokeColor(c, 0.5, 0.5, 0.5, 1);
    CGContextSetLineWidth(c, 1);
    // The half-unit inset keeps the one-unit stroke inside the rectangle: for a width of 10 the
    // line's centre runs from -4.5 to 4.5 and its ink covers -5 to 5.
    CGContextStrokeRect(c, compat::CGRectMake(-g.width / 2 + 0.5, -g.height / 2 + 0.5, g.width - 1, g.height - 1));
}

// ---- picture comments: this port records no pictures ----

void CwPortMacCarbon::InsertPictureApplicationComment(short size, const void* data)
{
    InsertPictureComment(100, size, data);
}

void CwPortMacCarbon::InsertPictureCreatorComment(LongRect rect)
{
    // The 22 bytes are a six-byte head, four 16-bit edges from byte 6 and an eight-byte tail from
    // byte 14. Edges are clamped and stored high byte first, so a top of 300 becomes 0x01, 0x2C at
    // bytes 6 and 7.
    unsigned char record[22] = {'Z', 'V', 'T', 'D', 0, 0};
    const long edges[4] = {rect.top, rect.left, rect.bottom, rect.right};
    for (int i = 0; i < 4; ++i) {
        const auto v = static_cast<std::uint16_t>(PortTo16(edges[i]));
        record[6 + 2 * i] = static_cast<unsigned char>(v >> 8);
        record[7 + 2 * i] = static_cast<unsigned char>(v & 0xFF);
    }
    const unsigned char tail[8] = {0x47, 0x72, 0x89, 0x70, 0x68, 0xAF, 0x62, 0x6A};
    std::memcpy(record + 14, tail, sizeof tail);
    InsertPictureComment(498, sizeof record, record);
}

// ---- guards ----

StQuartzContext::StQuartzContext(CwPortMacCarbon* port)
    : m_port(port)
{
    // The guard holds its own reference, so the context outlives a replacement made on the port
    // while drawing. The destructor restores the state before it releases, as the restore needs a
    // live context.
    m_context = port ? CGContextRetain(port->GetQuartzContext()) : nullptr;
    CGContextSaveGState(m_context);
}

StQuartzContext::~StQuartzContext()
{
    CGContextRestoreGState(m_context);
    CGContextRelease(m_context);
}

// Call this once per guard: translations and scalings add to the matrix already there, so a second
// call with document units would map twice. The result is borrowed from the guard and must not be
// released by the caller or kept beyond the guard's life.
compat::CGContextRef StQuartzContext::GetContext(bool antialias, long dash, int lineCap, bool documentUnits)
{
    if (!m_context)
        return nullptr;
    CGContextSetShouldAntialias(m_context, antialias);
    const DocScale* scale = m_port->GetScale();
    if (documentUnits && scale) {
        // Together the three matrix steps map p to (p - documentOrigin) / s + currentOrigin: with
        // document origin 10, s = 2 and current origin 5, a coordinate of 110 comes out as 55.
        CGContextTranslateCTM(m_context, static_cast<double>(scale->currentOrigin.x),
                              static_cast<double>(scale->currentOrigin.y));
        const double s = scale->scale;
        if (s != 0) {
            // The dash is lengthened by s because the matrix shortens it by the same factor: 3 at
            // s = 2 is set as 6 and shows as 3.
            const double scaled = static_cast<double>(dash) * s;
            dash = std::isfinite(scaled) ? static_cast<long>(std::clamp(scaled, -1e15, 1e15)) : 0;
            CGContextScaleCTM(m_context, 1 / s, 1 / s);
        }
        CGContextTranslateCTM(m_context, -scale->documentOrigin.x, -scale->documentOrigin.y);
    }
    if (dash > 0) {
        const compat::CGFloat lengths[2] = {static_cast<double>(dash), static_cast<double>(dash)};
        CGContextSetLineDash(m_context, 0, lengths, 2);
    }
    CGContextSetLineCap(m_context, lineCap == kPortCapRound ? compat::kCGLineCapRound : compat::kCGLineCapButt);
    return m_context;
}

// Lends a context to a port for the setter's lifetime. With a null context it installs nothing and
// simply brackets the state of the context the port already has. For a port of another type,
// constructor and destructor do nothing.
StQuartzContextSetter::StQuartzContextSetter(CwPortBase* port, compat::CGContextRef context)
    : m_port(dynamic_cast<CwPortMacCarbon*>(port))
{
    if (!m_port)
        return;
    if (context) {
        m_port->SetQuartzContext(context);
        m_installed = true;
    }
    m_saved = CGContextRetain(m_port->GetRawQuartzContext());
    CGContextSaveGState(m_saved);
}

StQuartzContextSetter::~StQuartzContextSetter()
{
    if (!m_port)
        return;
    CGContextRestoreGState(m_saved);
    CGContextRelease(m_saved);
    if (m_installed) {
        // The port's reference goes with the flush; the caller's, begun on the port's graphics
        // port, ends there.
        compat::CGContextRef context = m_port->m_context;
        // This call sets m_context to null, which is why the pointer was copied first. Afterwards
        // the port has no context; one it held before the setter is not put back.
        m_port->FlushAndVoidQuartzContext();
        QDEndCGContext(m_port->GetNativePort(), &context);
    }
}

ZvPortStack::ZvPortStack(CwPortBase* port)
{
    // Port and device are recorded before any switch, because the destructor restores both even
    // when none was made. Nested objects must therefore end in reverse order of creation.
    GetGWorld(&m_previous, &m_device);
    auto* quartz = dynamic_cast<CwPortMacCarbon*>(port);
    if (quartz && quartz->GetNativePort() && quartz->GetNativePort() != m_previous) {
        quartz->SetCurrentPort();
        m_switched = true;
    }
}

ZvPortStack::~ZvPortStack() { SetGWorld(m_previous, m_device); }

void SetPortColor(CwPortBase*&, bool) { }

// The membranes: an invisible base curve carrying ornaments at equal distances, with the
// elliptical-arc geometry of the curve and the circle-line crossings of the ornaments' tails.

#include "BioShapes.h"

#include "ArrowObject.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "GraphicShapes.h"
#include "Page.h"
#include "PostScriptSink.h"
#include "ZVXDrawingSettings.h"

#include "qkGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using OrnamentPoint = ZVObject::Point;
using OrnamentRect = ZVObject::Rect;

// Places ornaments, pairs of round heads joined by tails, at equal distances along a curve that is
// itself not drawn. CalcSplines builds the curve from the parameters and axes, and
// EquiDistancePoints walks its polyline for positions and slopes. CalcOrnamentCenters then turns
// each position into two head centres. Drawing, hit testing and bounds all go through
// LayOutOrnaments, so they agree on where the ornaments are. One ellipse object, styled in
// Validate, is moved about to draw all the heads.
constexpr double kOrnamentPi = std::numbers::pi;
constexpr double kOrnamentTwoPi = 2 * std::numbers::pi;
// An ornament is a few pixels at least: more than this along one curve is a runaway size.
constexpr std::size_t kMaxOrnaments = 100000;
// A span of more turns than this is no drawing anybody made.
constexpr double kMaxSegments = 4096;

double Distance(const OrnamentPoint& a, const OrnamentPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

double DistanceToSegment(const OrnamentPoint& p, const OrnamentPoint& a, const OrnamentPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // The point is projected onto the line and held between the ends. For a segment from (0, 0) to
    // (10, 0), the point (3, 4) gives t = 0.3 and distance 4, while (13, 4) is held at t = 1 and
    // gives 5. A segment of no length counts as its start point.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

Document* DocumentOfOrnament(const ZVObject& shape)
{
    return shape.GetPage() ? shape.GetPage()->GetDocument() : nullptr;
}

bool IsMicelle(ZVXBioShapeType kind) { return kind == kZVXBioShapeType_MembraneMicelle; }

// Each ornament's two centres along the polyline.
template <class Visit>
void LayOutOrnaments(const std::vector<OrnamentPoint>& polyline, double s, Visit visit)
{
    std::vector<OrnamentPoint> points;
    std::vector<double> slopes;
    EquiDistancePoints(polyline, s, points, slopes);
    for (std::size_t i = 0; i < points.size(); ++i) {
        OrnamentPoint c1;
        OrnamentPoint c2;
        CalcOrnamentCenters(points[i], slopes[i], s, c1, c2);
        // A visitor returns false to end the walk early.
        if (!visit(c1, c2))
            return;
    }
}

}  // namespace

// ---- geometry ----

std::vector<BioPoint> CalcSmallRotatedEllipticalArc(double rx, double ry, double t0, double t1)
{
    const auto e = [rx, ry](double t) { return BioPoint(rx * std::cos(t), ry * std::sin(t), 0); };
    const auto tangent = [rx, ry](double t) { return BioPoint(-rx * std::sin(t), ry * std::cos(t), 0); };
    const double dt = t1 - t0;
    const double h = std::tan(dt / 2);
    // This is the length of the Bezier handles as a fraction of the tangents. For dt = pi / 4 it
    // is about 0.265. The tangent grows without bound as dt nears pi, so the caller splits long
    // arcs into short pieces.
    const double k = std::sin(dt) * (std::sqrt(4 + 3 * h * h) - 1) / 3;
    const BioPoint p0 = e(t0);
    const BioPoint p3 = e(t1);
    return {p0, p0 + tangent(t0) * k, p3 - tangent(t1) * k, p3};
}

void CalcRotatedEllipticalArc(double rx, double ry, double a0, double a1, ShapeDescr& outline)
{
    // An angle that is not finite leaves the outline without points.
    if (!std::isfinite(a0) || !std::isfinite(a1))
        return;
    // An arc from -pi / 2 to 0 becomes 3 pi / 2 to 2 pi: the start goes up a turn, the end
    // follows, and the span is still pi / 2.
    if (a0 < 0)
        a0 += kOrnamentTwoPi;
    // The end raised by whole turns until it is not before the start (at once, not turn by turn).
    if (a0 > a1)
        a1 += std::ceil((a0 - a1) / kOrnamentTwoPi) * kOrnamentTwoPi;
    // Rounding in the step above can leave the end just below the start, and this makes up for it.
    while (a0 > a1)
        a1 += kOrnamentTwoPi;
    // Equal angles give a tiny arc of 0.02 and not a full turn, so the curve still has a direction
    // to take slopes from.
    if (std::abs(a1 - a0) < 0.02)
        a1 += 0.02;
    const double span = a1 - a0;
    if (std::abs(span) < kOrnamentPi / 4) {
        for (const BioPoint& p : CalcSmallRotatedEllipticalArc(rx, ry, a0, a1))
            outline.points.push_back(p);
        return;
    }
    // One piece more than the number of whole eighths of a turn keeps each piece below pi / 4, as
    // long as the cap is not reached. A span of pi / 2 gives 3 pieces, a full turn 9.
    const int n = static_cast<int>(std::min(kMaxSegments, std::trunc(std::abs(span) * 4 / kOrnamentPi + 1)));
    const double step = span / n;
    for (int i = 0; i < n; ++i) {
        const std::vector<BioPoint> segment = CalcSmallRotatedEllipticalArc(rx, ry, a0 + i * step, a0 + (i + 1) * step);
        // Neighbouring pieces share an end point, so later ones leave out their first. Three
        // pieces give 4 + 3 + 3 = 10 points.
        outline.points.insert(outline.points.end(), segment.begin() + (i == 0 ? 0 : 1), segment.end());
    }
}

void EquiDistancePoints(const std::vector<BioPoint>& polyline, double spacing, std::vector<BioPoint>& points,
                        std::vector<double>& slopes)
{
    points.clear();
    slopes.clear();
    if (polyline.empty())
        return;
    double s = spacing;
    if (polyline.size() >= 2) {
        double length = 0;
        for (std::size_t i = 1; i < polyline.size(); ++i)
            length += Distance(polyline[i - 1], polyline[i]);
        if (length != 0 && s != 0) {
            // The spacing is stretched so that a whole number of steps fits. A length of 100 with
            // spacing 30 holds 3 steps, so s becomes 33.3. A curve shorter than one step keeps the
            // spacing it was given.
            const double q = std::trunc(length / s);
            if (q != 0)
                s = length / q;
        }
    }
    const BioPoint& first = polyline.front();
    const BioPoint& last = polyline.back();
    // Here d is the distance left to the next ornament. An open curve starts with one on its first
    // point. When the ends nearly meet, the first comes one step in, as the last one lands on the
    // joint and would double it.
    double d = std::abs(first.x - last.x) < 1 && std::abs(first.y - last.y) < 1 ? s : 0;
    // No spacing would walk on the spot for ever.
    if (polyline.size() < 2 || !(s > 0) || !std::isfinite(s))
        return;
    BioPoint c = first;
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        const BioPoint& v = polyline[i];
        const bool lastSegment = i + 1 == polyline.size();
        double g = Distance(c, v);
        // On the last segment a point is also placed when more than half a step is left. Without
        // that, rounding could lose the ornament at the very end, where the remaining length and d
        // should be equal.
        while (d < g || (lastSegment && g > d / 2)) {
            if (points.size() >= kMaxOrnaments)
                return;
            const BioPoint p = g > 0 ? c + (v - c) * (d / g) : c;
            points.push_back(p);
            // A vertical segment has no finite slope, so a very large one stands for it.
            // CalcOrnamentCenters then puts the centres practically level with the point.
            slopes.push_back(v.x == c.x ? 1000000.0 : (v.y - c.y) / (v.x - c.x));
            if (g == 0)
                return;
            c = p;
            d = s;
            g = Distance(c, v);
        }
        // What is left of the step carries over the corner: with d = 10 and a remaining 4 in this
        // segment, the next ornament comes 6 into the following one.
        d -= g;
        c = v;
    }
}

void CalcOrnamentCenters(const BioPoint& c, double m, double s, BioPoint& a, BioPoint& b)
{
    if (std::abs(m) > 0.001) {
        // The centres lie on the normal, each at distance s from the point. For slope 1 and s =
        // 10, dx is 7.07 and the first centre is at (+7.07, -7.07). The second is its mirror
        // image, so the two are 2s apart.
        const double dx = std::sqrt(s * s / ((1 / m) * (1 / m) + 1));
        a = BioPoint(c.x + dx, c.y - dx / m, c.z);
    } else {
        // A nearly level curve would make 1 / m enormous, so its normal is taken as vertical.
        a = BioPoint(c.x, c.y + s, c.z);
    }
    b = BioPoint(2 * c.x - a.x, 2 * c.y - a.y, c.z);
}

int CircleIntersectsLine2DCloser(const BioPoint& centre, double r, const BioPoint& p, const BioPoint& q, BioPoint& out)
{
    out = BioPoint();
    BioPoint a;
    BioPoint b;
    const int count = CircleIntersectsLine2D(centre, r, p, q, &a, &b);
    if (count == 1)
        out = a;
    else if (count == 2)
        out = Distance(a, q) < Distance(b, q) ? a : b;
    return count;
}

// ---- the shape ----

ZVOrnamentedShape::ZVOrnamentedShape(Page* page, ZVXBioShapeType kind)
    : BioShapeObject(page, kind)
{
    // The size starts at 20 or more because that is also the lower limit of the parameter.
    const double size = std::max(20.0, BondLength() / 3);
    constexpr double kHuge = 1e100;
    switch (kind) {
    case kZVXBioShapeType_MembraneArc:
        m_params = {ZVPParam(size, 20, kHuge), ZVPParam(1200, 0, kHuge), ZVPParam(900, 0, kHuge),
                    ZVPParam(0, -kOrnamentTwoPi, kOrnamentTwoPi),
                    ZVPParam(kOrnamentPi / 2, -kOrnamentTwoPi, kOrnamentTwoPi)};
        // CalcSplines writes its handles by index and does not resize m_controls, so the count
        // must be set here: three for the arc, one for the other kinds.
        m_controls.resize(3);
        break;
    case kZVXBioShapeType_MembraneEllipse:
    case kZVXBioShapeType_MembraneMicelle:
        m_params = {ZVPParam(size, 20, kHuge), ZVPParam(1200, 0, kHuge),
                    ZVPParam(IsMicelle(kind) ? 1200 : 900, 0, kHuge), ZVPParam(0, 0, kHuge),
                    ZVPParam(kOrnamentTwoPi, 0, kHuge)};
        m_controls.resize(1);
        break;
    default:
        m_params = {ZVPParam(size, 20, kHuge)};
        m_controls.resize(1);
        break;
    }
    // Making the helper ellipse is not an edit of the document, so undo is off for it, as it is
    // when the ellipse is released.
    UndoDisabler quiet(page ? page->GetDocument() : nullptr);
    m_ornamentOval = NewEllipse(page);
}

ZVOrnamentedShape::~ZVOrnamentedShape()
{
    UndoDisabler quiet(DocumentOfOrnament(*this));
    m_ornamentOval.reset();
}

void ZVOrnamentedShape::CalcSplines()
{
    // The straight membrane has the size as its one parameter, and the missing ones read as 0.
    const auto param = [this](std::size_t i) { return i < m_params.size() ? m_params[i].value : 0.0; };
    const double s = param(0);
    const double rx = param(1);
    const double ry = param(2);
    const double a0 = param(3);
    const double a1 = param(4);
    const OrnamentPoint a = GetMajorAxisEnd();
    const OrnamentPoint n = GetMinorAxisEnd();
    const OrnamentPoint p = m_centre;
    const double angle = std::atan2(a.y - p.y, a.x - p.x);
    const auto scaleAll = [](BioMatrix& m, double f) {
        m.a *= f;
        m.b *= f;
        m.c *= f;
        m.d *= f;
        m.e *= f;
        m.f *= f;
    };
    BioMatrix m;
    ShapeDescr outline;
    const auto place = [&](std::size_t k, double x, double y) { m_controls[k].position = BioPoint(x, y, 0); };
    switch (m_kind) {
    case kZVXBioShapeType_MembraneArc:
    case kZVXBioShapeType_MembraneEllipse: {
        // A zero radius leaves nothing to fit: the curve collapses onto the centre.
        const double fx = rx != 0 ? Distance(a, p) / rx : 0;
        // The factors fit the radii to the drawn axes: a radius of 900 on an axis of 450 gives
        // 0.5. They are applied before the rotation, while x and y still are the directions of the
        // ellipse.
        const double fy = ry != 0 ? Distance(n, p) / ry : 0;
        m.a *= fx;
        m.c *= fx;
        m.e *= fx;
        m.b *= fy;
        m.d *= fy;
        m.f *= fy;
        RotateMatrix(m, angle);
        m.e += p.x;
        m.f += p.y;
        CalcRotatedEllipticalArc(rx, ry, a0, a1, outline);
        if (m_kind == kZVXBioShapeType_MembraneArc) {
            // Handles are placed in the curve's own coordinates, and TransformControls takes them
            // to the page with the same matrix as the outline.
            place(0, (rx - 0.95 * s) * std::cos(a0), (ry - 0.95 * s) * std::sin(a0));
            place(1, rx * std::cos(a0), ry * std::sin(a0));
            place(2, (rx + s / 2) * std::cos(a1), (ry + s / 2) * std::sin(a1));
        } else {
            place(0, rx * std::cos(a1 / 2), ry * std::sin(a1 / 2));
        }
        break;
    }
    case kZVXBioShapeType_MembraneMicelle:
        RotateMatrix(m, angle);
        // The micelle is scaled by its axis against a fixed 1000 units, not against its radius. A
        // radius of 1200 therefore comes out 1.2 times as long as the axis.
        scaleAll(m, Distance(a, p) / 1000);
        m.e += p.x + m_minor.x;
        m.f += p.y + m_minor.y;
        CalcRotatedEllipticalArc(rx, ry, a0, a1, outline);
        place(0, rx * std::cos(a1 / 2), ry * std::sin(a1 / 2));
        break;
    default:
        RotateMatrix(m, angle);
        // The line is 1000 units long and has to cover the whole axis, twice the distance from the
        // centre to its end.
        scaleAll(m, 2 * Distance(a, p) / 1000);
        m.e += p.x - m_major.x + m_minor.x;
        m.f += p.y - m_major.y + m_minor.y;
        // Doubling the end points gives a Bezier segment with its handles on the ends, which is a
        // straight line.
        outline.points = {BioPoint(0, 0, 0), BioPoint(0, 0, 0), BioPoint(1000, 0, 0), BioPoint(1000, 0, 0)};
        place(0, 500, 0);
        break;
    }
    ClearSplines();
    AddShape(outline, m);
    TransformControls(m);
}

void ZVOrnamentedShape::Validate() const
{
    if (IsValid())
        return;
    BioShapeObject::Validate();
    {
        UndoDisabler quiet(DocumentOfOrnament(*this));
        // The heads take their style once per validation. DrawOval later sets just the place, size
        // and colour.
        ZVGraphicShape* oval = ShapeOf(m_ornamentOval.get());
        m_ornamentOval->SetDrawSettings(GetOwnDrawSettings());
        if (oval) {
            oval->SetDashed(m_style.dashed);
            oval->SetBold(m_style.bold);
            oval->SetFilled(m_style.filled);
            oval->SetShadedStyle(m_style.shaded);
            oval->SetFillType(static_cast<std::uint32_t>(m_style.fillType));
            // Heads fade only with the shape.
            oval->SetFadePercent(m_style.faded ? m_style.fadePercent : 100);
        }
    }
    const double s = ElementSize();
    OrnamentRect ornaments;
    bool any = false;
    for (const auto& curve : m_curves) {
        LayOutOrnaments(curve->GetDrawnPoints(), s, [&](const OrnamentPoint& c1, const OrnamentPoint& c2) {
            // A quarter of the distance between the centres is the head radius used in drawing and
            // hit testing, so the three places must change together.
            const double h = Distance(c1, c2) / 4;
            for (const OrnamentPoint& c : {c1, c2}) {
                const OrnamentRect square(c.y - h, c.x - h, c.y + h, c.x + h);
                // The first square replaces the default rectangle instead of joining it, which
                // would pull in an area with no ornament.
                ornaments = any ? ornaments | square : square;
                any = true;
            }
            return true;
        });
    }
    if (!any)
        return;
    if (m_style.bold) {
        const double w = GetPropBoldWid();
        ornaments = OrnamentRect(ornaments.top - w, ornaments.left - w, ornaments.bottom + w, ornaments.right + w);
    }
    m_bounds = m_bounds | ornaments;
}

bool ZVOrnamentedShape::NearAnyOrnament(const std::vector<OrnamentPoint>& polyline, double s,
                                        const OrnamentPoint& point) const
{
    const double tolerance = GetInternTolerance();
    bool near = false;
    LayOutOrnaments(polyline, s, [&](const OrnamentPoint& c1, const OrnamentPoint& c2) {
        const double r = Distance(c1, c2) / 4;
        near = Distance(point, c1) < r || Distance(point, c2) < r || DistanceToSegment(point, c1, c2) < tolerance;
        // The walk ends at the first ornament hit, as near must keep that result.
        return !near;
    });
    return near;
}

bool ZVOrnamentedShape::Near(const OrnamentPoint& point) const
{
    // Hits above 2 are the parameter handles, which ControlPointChanged numbers from 3.
    if (GetSubObjectHit(point) > 2)
        return true;
    const double s = ElementSize();
    return std::any_of(m_curves.begin(), m_curves.end(),
                       [&](const auto& curve) { return NearAnyOrnament(curve->GetDrawnPoints(), s, point); });
}

void ZVOrnamentedShape::ControlPointChanged(int hit, const OrnamentPoint& newPoint, const OrnamentPoint& oldPoint)
{
    if (hit < 3 || static_cast<std::size_t>(hit - 3) >= m_controls.size())
        return;
    // Handle 3 changes the ornament size for all the kinds. The ones after it set the angles of
    // the arc.
    if (hit == 3) {
        m_params[0].Set(m_params[0].value +
                        ParamChange(GetMajorAxisEnd(), m_centre, m_controls[0].direction, newPoint, oldPoint));
    } else if (m_params.size() >= 5) {
        const OrnamentPoint a = GetMajorAxisEnd();
        const OrnamentPoint p = m_centre;
        BioMatrix m;
        // The direction from axis end to centre is half a turn from the axis angle, so this
        // amounts to a rotation by minus the axis angle and brings the pointer into the axis
        // frame.
        RotateMatrix(m, kOrnamentPi - std::atan2(p.y - a.y, p.x - a.x));
        const double vx = newPoint.x - p.x;
        const double vy = newPoint.y - p.y;
        const double x = m.a * vx + m.c * vy;
        const double y = m.b * vx + m.d * vy;
        // Each coordinate is multiplied by the other radius to get the ellipse parameter instead
        // of the plain angle. With radii 1200 and 900, the point (849, 636) gives about 45
        // degrees, not 37.
        const double t = std::atan2(y * m_params[1].value, x * m_params[2].value);
        ZVPParam& angle = m_params[hit == 4 ? 3 : 4];
        angle.Set(std::clamp(-t, -kOrnamentTwoPi, kOrnamentTwoPi));
    }
    Invalidate();
}

void ZVOrnamentedShape::Transform(const qk::MatrixTemplate2D<double>& m)
{
    BioShapeObject::Transform(m);
    RecordUndo<UndoMoveBioShapeBase>(*this, *this);
    const double sx = std::sqrt(m.a * m.a + m.c * m.c);
    const double sy = std::sqrt(m.b * m.b + m.d * m.d);
    m_params[0].Set(m_params[0].value * sx);
    // The micelle's curve already grows with its axis in CalcSplines, so scaling its radii too
    // would count the change twice. The arc and the ellipse are fitted to their axes, and their
    // radii follow to keep that fit.
    if (m_params.size() > 1 && !IsMicelle(m_kind)) {
        m_params[1].Set(m_params[1].value * sx);
        m_params[2].Set(m_params[2].value * sy);
    }
    Invalidate();
}

// ---- drawing ----

void ZVOrnamentedShape::DrawShapes(const CwPortScript& target) const
{
    Validate();
    // On screen the straight tails are drawn with the port's own pen, so its colour is set before
    // the first ornament.
    if (target.IsScreen())
        target.port->SetForeColor(GetColor());
    const double s = ElementSize();
    // The curves just supply their points here and are not drawn themselves.
    for (const auto& curve : m_curves)
        DrawOrnaments(target, curve->GetDrawnPoints(), s);
}

void ZVOrnamentedShape::DrawOrnaments(const CwPortScript& target, const std::vector<OrnamentPoint>& polyline,
                                      double s) const
{
    LayOutOrnaments(polyline, s, [&](const OrnamentPoint& c1, const OrnamentPoint& c2) {
        DrawOrnament(target, c1, c2);
        return true;
    });
}

void ZVOrnamentedShape::DrawOrnament(const CwPortScript& target, const OrnamentPoint& c1, const OrnamentPoint& c2) const
{
    const double a = Distance(c1, c2);
    // Centres that coincide give no direction for the tails, and the division by a further down
    // needs a length.
    if (a == 0)
        return;
    // The centres are 2s apart, so the radius is s / 2. Neighbours on a straight curve stand at
    // least s apart when one step or more fits, so their heads touch at most.
    const double r = a / 4;
    const bool micelle = IsMicelle(m_kind);
    // In a micelle just the centre farther from the middle of the shape gets a head, and the tail
    // runs inwards from it.
    const bool outerIsSecond = Distance(c2, m_centre) > Distance(c1, m_centre);
    const OrnamentPoint& head = outerIsSecond ? c2 : c1;
    const OrnamentPoint& other = outerIsSecond ? c1 : c2;
    if (micelle) {
        DrawOval(target, head, r);
    } else {
        DrawOval(target, c1, r);
        DrawOval(target, c2, r);
    }
    const Document* document = DocumentOfOrnament(*this);
    const Page* main = document ? document->GetMainPage() : nullptr;
    const double width = main ? main->GetDrawSetting(kZVXProp_LineWidth).AsDouble() : GetPropLineWid();
    // The line width is converted to whole pixels and kept at 1 or more: a width of 40 with a
    // pixel size of 20 gives a pen of 2.
    const unsigned pen = static_cast<unsigned>(std::max(1.0, std::round(width / PixelSize())));
    if (target.IsScreen())
        target.port->SetPenSize(pen);
    else if (target.sink)
        target.sink->SetPenSize(pen);
    if (micelle) {
        ConnectWithWavyLine(target, head, other, r);
        return;
    }
    const OrnamentPoint u = (c2 - c1) * (1 / a);
    // This vector is perpendicular to the line between the centres and a quarter of the radius
    // long.
    const OrnamentPoint o(-u.y * r / 4, u.x * r / 4, 0);
    ConnectWithTwoLines(target, c1, c2, o, r);
    // The second line swaps the ends and negates the offset, which puts it on the other side of
    // the middle line.
    ConnectWithTwoLines(target, c2, c1, o * -1.0, r);
}

void ZVOrnamentedShape::DrawOval(const CwPortScript& target, const OrnamentPoint& centre, double r) const
{
    UndoDisabler quiet(DocumentOfOrnament(*this));
    // The same ellipse serves every head, so its place and axes must be set again before each
    // draw.
    m_ornamentOval->SetCenter(centre);
    m_ornamentOval->SetMajorAxis(OrnamentPoint(r, 0, 0));
    m_ornamentOval->SetMinorAxis(OrnamentPoint(0, r, 0));
    m_ornamentOval->SetColor(GetColor());
    target.Draw(*m_ornamentOval);
}

void ZVOrnamentedShape::ConnectWithTwoLines(const CwPortScript& target, const OrnamentPoint& from,
                                            const OrnamentPoint& to, const OrnamentPoint& offset, double r) const
{
    OrnamentPoint p1;
    OrnamentPoint p2;
    // Passing the other centre as the second point picks the crossing on the side facing it, so
    // the line starts at the rim of the head and not inside it.
    CircleIntersectsLine2DCloser(from, r, from, to, p1);
    CircleIntersectsLine2DCloser(to, r, to, from, p2);
    p1 = p1 + offset;
    p2 = p2 + offset;
    // The line is broken in the middle to separate the two layers: on a length of 100 it is drawn
    // from 0 to 45 and from 55 to 100.
    const OrnamentPoint m1 = p1 * 0.55 + p2 * 0.45;
    const OrnamentPoint m2 = p1 * 0.45 + p2 * 0.55;
    if (target.IsScreen()) {
        target.port->MovePenAbs(p1.x, p1.y);
        target.port->DrawLineAbs(m1.x, m1.y);
        target.port->MovePenAbs(m2.x, m2.y);
        target.port->DrawLineAbs(p2.x, p2.y);
        return;
    }
    if (!target.sink)
        return;
    target.sink->PSEnter();
    UndoDisabler quiet(DocumentOfOrnament(*this));
    ZVArrowObject line(GetPage());
    line.SetDrawSettings(GetOwnDrawSettings());
    line.SetColor(GetColor());
    // One line object serves for both halves, moved between the two output calls.
    line.SetStartAndEnd(p1, m1);
    line.DrawGraphicPS(target.sink);
    line.SetStartAndEnd(m2, p2);
    line.DrawGraphicPS(target.sink);
}

void ZVOrnamentedShape::ConnectWithWavyLine(const CwPortScript& target, const OrnamentPoint& from,
                                            const OrnamentPoint& to, double r) const
{
    OrnamentPoint p;
    // The wave starts on the rim of the head and runs to the other centre, where a micelle has no
    // head.
    CircleIntersectsLine2DCloser(from, r, from, to, p);
    const double bold = GetPropBoldWid();
    OrnamentPoint delta;
    LineDelta(p.x, p.y, to.x, to.y, bold, &delta);
    std::vector<OrnamentPoint> points;
    CompLineWavy(bold, &p, &to, delta, points);
    // With five points or fewer no tail is drawn.
    if (points.size() <= 5)
        return;
    UndoDisabler quiet(DocumentOfOrnament(*this));
    SplineCurve wave(GetPage());
    wave.SetDrawSettings(GetOwnDrawSettings());
    wave.SetControlPoints(std::move(points));
    wave.SetFadePercent(static_cast<int>(m_style.fadePercent));
    wave.SetBold(m_style.bold);
    wave.SetDashed(m_style.dashed);
    wave.SetFillType(m_style.fillType);
    // The tail is an open stroke, so it takes no filling or shading even when the heads have them.
    wave.SetShaded(false);
    wave.SetFilled(false);
    wave.SetClosed(false);
    wave.SetFadePercent(100);
    wave.SetColor(GetColor());
    wave.Validate();
    target.Draw(wave);
}

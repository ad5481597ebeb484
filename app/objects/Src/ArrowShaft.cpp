// The arrow's shaft and arc: the tail, tail base and midpoint derived from the head point, the
// stored second point and the arc angle; placing the two points with undo; flips, flattening,
// transforms and the re-aiming of attached arrows.

#include "ArrowObject.h"

#include "ArrowGeometry.h"

#include "Document.h"
#include "Page.h"
#include "ToolState.h"
#include "ZVSpline.h"
#include "ZvToolService.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using arrowgeom::IsHead;
using arrowgeom::Length3;
using arrowgeom::NearestOnLine;
using arrowgeom::Norm180;
using arrowgeom::PlaneDistance;
using arrowgeom::Rect;

using Point = ZVObject::Point;

constexpr double kDegrees = 57.29577951308232;

// Puts the tools' fixed-angle and fixed-length switches back when it goes.
class FixedSwitchesOff {
public:
    FixedSwitchesOff()
        : m_angle(gFixedAng)
        , m_length(gFixedLen)
    {
        gFixedAng = false;
        gFixedLen = false;
    }
    ~FixedSwitchesOff()
    {
        gFixedAng = m_angle;
        gFixedLen = m_length;
    }
    FixedSwitchesOff(const FixedSwitchesOff&) = delete;
    FixedSwitchesOff& operator=(const FixedSwitchesOff&) = delete;

private:
    bool m_angle;
    bool m_length;
};

}  // namespace

// ---- undo ----

UndoMoveArrow::UndoMoveArrow(ZVArrowObject* arrow, std::int32_t label)
    : UndoCommand(DocumentOf(arrow), label)
    , m_arrow(arrow)
    , m_head(arrow->GetHeadPoint())
    , m_end(arrow->GetEndPoint())
    , m_shaftSpacing(arrow->GetShaftSpacing())
    , m_headCenterSize(arrow->GetHeadCenterSize())
    , m_headSize(arrow->GetHeadSize())
    , m_headWidth(arrow->GetHeadWidth())
{
}

// Works through the setters, which record the redo steps themselves when a value differs. The
// sizes are saved with the points because a transform scales them too.
void UndoMoveArrow::Perform()
{
    m_arrow->SetStartAndEnd(m_head, m_end);
    m_arrow->SetShaftSpacing(m_shaftSpacing);
    m_arrow->SetHeadCenterSize(m_headCenterSize);
    m_arrow->SetHeadSize(m_headSize);
    m_arrow->SetHeadWidth(m_headWidth);
}

// ---- derived points ----

ZVObject::Point ZVArrowObject::RotateAboutEnd(const Point& p, double radians) const
{
    // The turn is done in the arrow's own plane, so a tilted arrow keeps its true radius. With the
    // end at (0, 0), a point at (10, 0) turned by 90 degrees lands on (0, 10).
    CalculateMatrixes();
    const Point q = PageToPlane() * p;
    const Point e = PageToPlane() * m_end;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const Point r(e.x + (q.x - e.x) * c - (q.y - e.y) * s, e.y + (q.x - e.x) * s + (q.y - e.y) * c, q.z);
    return PlaneToPage() * r;
}

ZVObject::Point ZVArrowObject::PageToArrowPlane(const Point& p) const
{
    const Point onPlane = PointToObjectPlane(p);
    CalculateMatrixes();
    return PageToPlane() * onPlane;
}

ZVObject::Point ZVArrowObject::ArrowPlaneToPage(const Point& p) const
{
    CalculateMatrixes();
    return PlaneToPage() * p;
}

ZVObject::Point ZVArrowObject::GetTailPoint() const
{
    // On a straight arrow the stored second point is the tail. On a curved one it is the centre of
    // the arc, and the tail is the head point turned about it by the arc angle.
    if (m_settings.arcAngle == 0)
        return m_end;
    const Point t = RotateAboutEnd(m_head, m_settings.arcAngle / kDegrees);
    const Point d = t - m_end;
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10)
        return m_end;
    return t;
}

ZVObject::Point ZVArrowObject::GetTailBase() const
{
    if (IsCurvedEquilibrium())
        return GetSubObjectHitPoint(6);
    // The tail head is a cache, so it needs validating first. When Validate itself leads here, its
    // raised flag makes the inner call return at once.
    Validate();
    if (m_tailEnd)
        return m_tailEnd->base;
    if (m_settings.dipole) {
        const double lw = GetPropLineWid();
        const double hw = m_settings.headWidth;
        const double a = m_settings.arcAngle;
        if (a != 0) {
            const double r = PlaneDistance(m_end, m_head);
            // The crossbar sits hw * lw along the arc from the tail, taken as a share of the arc
            // length. With hw 2, lw 1, 90 degrees and radius 10 the length is 15.7, k is 0.873 and
            // the turn is about 78.5 degrees. A radius of 0 would divide by zero, so k is 1 there.
            const double k = r != 0 ? 1 - std::fabs(hw * 180 * lw / (std::numbers::pi * a * r)) : 1;
            return RotateAboutEnd(m_head, k * a / kDegrees);
        }
        return qk::FixedScale2D(GetHeadBase(), m_end, std::fabs(hw) * lw);
    }
    return GetTailPoint();
}

ZVObject::Point ZVArrowObject::GetMidPoint() const
{
    const double a = m_settings.arcAngle;
    if (a == 0)
        return (m_head + m_end) * 0.5;
    // m is the point at half the sweep on the ideal circle. The rest adjusts its distance from the
    // centre to that of the curve as drawn; without an arc or drawn points, m is the answer.
    const Point m = RotateAboutEnd(m_head, a / 2 / kDegrees);
    Validate();
    if (!m_arc)
        return m;
    m_arc->Validate();
    const std::vector<Point>& line = m_arc->GetDrawnPoints();
    if (line.empty())
        return m;
    const auto d2 = [&m](const Point& p) { return (p.x - m.x) * (p.x - m.x) + (p.y - m.y) * (p.y - m.y); };
    const auto candidate = [&m](const Point& q, const Point& p) {
        return qk::PointBetween(m, p, q) ? NearestOnLine(m, p, q) : q;
    };
    // Searches outward from the middle of the polyline, first down and then up, and stops each way
    // as soon as the distance to m grows. The upward walk starts after the best point found so
    // far.
    std::size_t at = line.size() / 2;
    Point best = line[at];
    double t = d2(best);
    for (std::size_t i = at; i-- > 0;) {
        const Point c = candidate(line[i], line[i + 1]);
        if (d2(c) > t)
            break;
        best = c;
        t = d2(c);
        at = i;
    }
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        const Point c = candidate(line[i], line[i - 1]);
        if (d2(c) > t)
            break;
        best = c;
        t = d2(c);
    }
    ZVArrowGetMidPointImpl(best, PenWidth() / 2);
    const Point c = GetCenter();
    const double toMid = std::hypot(m.x - c.x, m.y - c.y);
    if (toMid == 0)
        return m;
    const double k = std::hypot(best.x - c.x, best.y - c.y) / toMid;
    return c + (m - c) * k;
}

// Builds a new curve, owned by the caller, with the arrow's sweep but the radius of p, so it runs
// concentric with the arc. A straight arrow gets an empty curve.
std::unique_ptr<ZVSpline> ZVArrowObject::GetArc(const Point& p) const
{
    const UndoDisabler quiet(DocumentOf(this));
    std::unique_ptr<ZVSpline> curve = NewArrowCurve(GetPage());
    const double a = m_settings.arcAngle;
    if (a == 0)
        return curve;
    CalculateMatrixes();
    const Point c = PageToPlane() * m_end;
    const double r = std::hypot((PageToPlane() * p).x - c.x, (PageToPlane() * p).y - c.y);
    const auto ang = [&](const Point& q) {
        const Point m = PageToPlane() * q;
        return std::atan2(m.y - c.y, m.x - c.x) * kDegrees;
    };
    double start = ang(m_head);
    double sweep = a;
    const ArrowSettings& s = m_settings;
    const bool tailHead = s.headSize != 0 && HasHeads() && IsHead(s.tailPosition);
    const bool headHead = s.headSize != 0 && IsHead(s.headPosition);
    if (s.headType != kZVXArrowHeadType_Angle) {
        if (s.shaftSpacing == 0 || IsEquilibriumForm()) {
            if (tailHead)
                sweep -= Norm180(ang(GetTailPoint()) - ang(GetTailBase()));
            if (headHead) {
                const double b = ang(GetHeadBase());
                sweep -= Norm180(b - start);
                start = b;
            }
        } else {
            // A circle of another radius does not meet a block head at its base but somewhere on
            // the line through the two barbs. That line can cut the circle twice, and the cut
            // nearer the base is taken. Without two cuts this end stays untrimmed.
            const Point centre = PageToPlane() * GetCenter();
            const auto crossing = [&](const Point& barb1, const Point& barb2, const Point& base, double& angle) {
                Point o1;
                Point o2;
                const Point b1 = PageToPlane() * barb1;
                const Point b2 = PageToPlane() * barb2;
                if (qk::LineIntersectionOfCircle(b1, b2, centre, r, o1, o2) < 2)
                    return false;
                const Point mb = PageToPlane() * base;
                const Point& chosen = PlaneDistance(o1, mb) < PlaneDistance(o2, mb) ? o1 : o2;
                angle = std::atan2(chosen.y - c.y, chosen.x - c.x) * kDegrees;
                return true;
            };
            double angle = 0;
            if (tailHead && crossing(GetTailBarb(true), GetTailBarb(false), GetTailBase(), angle))
                sweep -= Norm180(ang(GetTailPoint()) - angle);
            if (headHead && crossing(GetHeadBarb(true), GetHeadBarb(false), GetHeadBase(), angle)) {
                sweep -= Norm180(angle - start);
                start = angle;
            }
        }
    }
    curve->SetControlPoints({});
    curve->SetDrawSettings(GetOwnDrawSettings());
    curve->SetDashed(s.dashed);
    curve->SetBold(s.bold);
    curve->SetClosed(false);
    curve->ComputeArc(c, Point(c.x + r, c.y, 0), start + 90, sweep);
    curve->Transform(PlaneToPage());
    return curve;
}

// ---- placing ----

void ZVArrowObject::SetStartAndEnd(const Point& start, const Point& end)
{
    if (start == m_head && end == m_end)
        return;
    UndoByObject(std::make_unique<UndoMoveArrow>(this, kUndoLabelMoveArrow));
    CalculateMatrixes();
    // The axes grow with the arrow: from length 10 to 15 both are multiplied by 1.5. The old
    // length comes from the stored points, so it has to be taken before they are overwritten.
    const double n = Length3(PageToPlane() * start - PageToPlane() * end);
    double o = Length3(PageToPlane() * m_head - PageToPlane() * m_end);
    Invalidate();
    // An arrow collapsed to a point keeps its axes, since a new length of 0 with an old one above
    // 0 matches no branch below. When it is drawn out again, the major axis stands in for the lost
    // length.
    if (o == 0 && Length3(m_major) != 0 && Length3(m_minor) != 0)
        o = Length3(m_major);
    if (n == o) {
        if (n == 0) {
            SetMajorAxis(Point(1, 0, 0));
            SetMinorAxis(Point(0, 1, 0));
        }
    } else if (n != 0 && o != 0) {
        Point major = m_major;
        Point minor = m_minor;
        if (Length3(major) > 1e-10)
            major = major * (n / o);
        if (Length3(minor) > 1e-10)
            minor = minor * (n / o);
        SetMajorAxis(major);
        SetMinorAxis(minor);
    } else if (o == 0) {
        SetMajorAxis(Point(n, 0, 0));
        SetMinorAxis(Point(0, n, 0));
    }
    SetCenter(m_settings.arcAngle != 0 ? end : (start + end) * 0.5);
    m_head = start;
    m_end = end;
}

void ZVArrowObject::SetStartAndTail(const Point& head, const Point& tail)
{
    if (m_settings.arcAngle == 0) {
        SetStartAndEnd(head, tail);
        return;
    }
    // Finds the arc's centre from its two ends, the reverse of GetTailPoint: it lies on the
    // perpendicular through the middle of the chord. Head (10, 0), tail (0, 10) and 90 degrees
    // give a chord of 14.14, n (-0.707, -0.707) and o 7.07, so the centre is (0, 0). Above 180
    // degrees o turns negative and the centre changes sides.
    const Point d = head - tail;
    const double l = std::hypot(d.x, d.y);
    const Point n = l > 1e-10 ? Point(d.y / l, -d.x / l, 0) : Point(d.y, -d.x, 0);
    const double theta = (std::numbers::pi - m_settings.arcAngle / kDegrees) / 2;
    const double o = l / 2 * std::tan(theta);
    SetStartAndEnd(head, (head + tail) * 0.5 + n * o);
}

// Leaves no undo record and does not touch the centre or the axes, unlike SetStartAndEnd.
void ZVArrowObject::StorePointsDirect(const Point& head, const Point& end)
{
    m_head = head;
    m_end = end;
    Invalidate();
}

void ZVArrowObject::AlignWithTarget(const Point& src, const Point& tgt)
{
    if (src == tgt)
        return;
    const UndoDisabler quiet(this);
    const FixedSwitchesOff switches;
    const Rect before = GetBounds();
    const Point head = m_head;
    const Point end = m_end;
    const double arc = m_settings.arcAngle;
    const double bond = GetDrawSetting(kZVXProp_BondLength).AsDouble();
    double k = std::hypot(src.x - tgt.x, src.y - tgt.y);
    if (bond != 0)
        k /= bond;
    // Closer objects get a rounder arc: 150 degrees at 1 bond length, 90 at 2, and the floor of 30
    // from 3 on. A negative angle stays negative. The angle has to be set before SetStartAndTail,
    // which places the centre from it.
    const double v = std::max(30.0, 210 - 60 * k);
    SetArcAngle(arc < 0 ? -v : v);
    const Point d = src - tgt;
    const double g = Length3(d);
    Point offset(-d.y, d.x, d.z);
    if (g > 1e-10)
        offset = offset * (110 / g);
    SetStartAndTail(tgt + offset, src + offset);
    // Validate runs this for an attached arrow after rebuilding it, so an unchanged result has to
    // return before Invalidate; otherwise the arrow would be left invalid again.
    if (m_settings.arcAngle == arc && m_head == head && m_end == end)
        return;
    Invalidate();
    if (gDeferUpdate == 0 && GetPage() && WillDraw())
        GetPage()->ModifiedRect(qk::operator|(before, GetBounds()));
}

// ---- flips and transforms ----

void ZVArrowObject::FlipHead()
{
    const auto swap = [](ZVXArrowHeadPosition p) {
        return p == kZVXArrowHeadPosition_HalfLeft ? kZVXArrowHeadPosition_HalfRight
            : p == kZVXArrowHeadPosition_HalfRight ? kZVXArrowHeadPosition_HalfLeft
                                                   : p;
    };
    SetHeadPositionStart(swap(m_settings.headPosition));
    SetHeadPositionTail(swap(m_settings.tailPosition));
}

void ZVArrowObject::Flip(FlipType type, const Point& c, bool depth)
{
    Invalidate();
    // Both records must come before the writes below, which change the points and the arc angle
    // directly, without setters.
    UndoByObject(std::make_unique<UndoMoveArrow>(this, kUndoLabelFlip));
    UndoByObject(std::make_unique<UndoChangeArrowType>(this));
    if (type == 0) {
        // The two x values also trade places, so the arrow keeps its direction: head 30 and end 60
        // mirrored about 50 become 40 and 70, not 70 and 40.
        if (IsEquilibriumForm()) {
            const double oldEnd = m_end.x;
            m_end.x = 2 * c.x - m_head.x;
            m_head.x = 2 * c.x - oldEnd;
        } else {
            m_head.x = 2 * c.x - m_head.x;
            m_end.x = 2 * c.x - m_end.x;
        }
    } else {
        m_head.y = 2 * c.y - m_head.y;
        m_end.y = 2 * c.y - m_end.y;
        SetEquilibriumRatio(1 / m_settings.equilibriumRatio);
    }
    if (depth) {
        m_head.z = 2 * c.z - m_head.z;
        m_end.z = 2 * c.z - m_end.z;
    }
    Invalidate();
    if (m_settings.arcAngle != 0) {
        // A mirror reverses the sense of the arc. With heads the angle changes sign. Without heads
        // it keeps its sign and the head point moves to the other end of the arc: a mirrored head
        // at 180 degrees with an arc of 90 goes to 90, and the sweep covers the same stretch from
        // 90 to 180.
        if (HasHeads()) {
            m_settings.arcAngle = -m_settings.arcAngle;
        } else {
            const Point d = m_head - m_end;
            const double phi = std::atan2(d.y, d.x) - m_settings.arcAngle / kDegrees;
            const double l = std::hypot(d.x, d.y);
            m_head.x = m_end.x + l * std::cos(phi);
            m_head.y = m_end.y + l * std::sin(phi);
        }
    }
    FlipHead();
    FlipFrame(type, c, depth);
    ZVArrow::Flip(type, c, depth);
    Invalidate();
}

void ZVArrowObject::Flatten()
{
    FlattenFrame();
    SetStartAndEnd(Point(m_head.x, m_head.y, 0), Point(m_end.x, m_end.y, 0));
}

void ZVArrowObject::Transform(const qk::MatrixTemplate2D<double>& t)
{
    ZVArrow::Transform(t);
    TransformFrame(t);
    UndoByObject(std::make_unique<UndoMoveArrow>(this, kUndoLabelMoveArrow));
    Invalidate();
    const auto apply = [&t](const Point& p) {
        return Point(t.a * p.x + t.c * p.y + t.e, t.b * p.x + t.d * p.y + t.f, p.z);
    };
    // The frame has been transformed above, so the points are fitted to the arrow's new plane.
    m_head = PointToObjectPlane(apply(m_head));
    m_end = PointToObjectPlane(apply(m_end));
    Invalidate();
}

void ZVArrowObject::Transform(const qk::MatrixTemplate3D<double>& m)
{
    // The base scales the settings once; scaling them again here would double line widths.
    ZVArrow::Transform(m);
    TransformFrame(m);
    // Without 3D rotation the two points and the tags stay put; the base and the frame have taken
    // the transform by now.
    if (!CanRotate3D())
        return;
    TransformTags(m);
    UndoByObject(std::make_unique<UndoMoveArrow>(this, kUndoLabelMoveArrow));
    m_head = m * m_head;
    m_end = m * m_end;
    Invalidate();
}

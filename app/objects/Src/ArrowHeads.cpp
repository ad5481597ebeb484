// The arrow's heads: the outlines at both ends, their base points and barbs, and the sizes
// that follow when a head handle is dragged.

#include "ArrowObject.h"

#include "ArrowGeometry.h"

#include "Page.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using arrowgeom::IsHead;
using arrowgeom::Length3;
using arrowgeom::NearestOnLine;
using arrowgeom::PlaneDistance;
using arrowgeom::RoundHalfAway;

using Point = ZVObject::Point;

// Zero counts as positive.
double Sign(double v) { return v < 0 ? -1 : 1; }

Point Normalised(Point v)
{
    // A vector too short to have a usable direction comes back unscaled, which avoids dividing by
    // zero; callers then get a shift of almost nothing.
    const double l = Length3(v);
    return l > 1e-10 ? v * (1 / l) : v;
}

Point Delta(const Point& a, const Point& b, double width)
{
    Point d;
    LineDelta(a.x, a.y, b.x, b.y, width, &d);
    d.z = 0;
    return d;
}

// The half-width perpendicular of a line, snapped to half pixels of the object's page.
Point LineDeltaRounded(const ZVArrowObject* object, const Point& a, const Point& b, double width)
{
    const double s = object->PixelSize();
    // A line of up to one and a half pixels has no edge worth offsetting to, so the result is
    // zero.
    if (width <= 1.5 * s)
        return {};
    const Point out = Delta(a, b, width);
    // Counts in half pixels: with a pixel of 1, an offset of 0.7 becomes 1.4, rounds to 1 and
    // comes back as 0.5.
    double i = RoundHalfAway(s != 0 ? 2 * out.x / s : 2 * out.x);
    double j = RoundHalfAway(s != 0 ? 2 * out.y / s : 2 * out.y);
    if (i == 0 && j == 0) {
        // When both parts round away, the larger keeps one half pixel in its own direction so the
        // offset does not vanish; a tie goes to y.
        if (std::fabs(out.x) > std::fabs(out.y)) {
            i = out.x > 0 ? 1 : -1;
            j = 0;
        } else {
            i = 0;
            j = out.y > 0 ? 1 : -1;
        }
    }
    return Point(i * s / 2, j * s / 2, 0);
}

// The point at distance from `from` on the ray through `towards`.
Point Along(const Point& from, const Point& towards, double distance)
{
    // The distance may run past `towards`: from (0,0) through (3,4) at 10 gives (6,8). Coinciding
    // points have no direction and give `from`; its z is kept in either case.
    const double l = PlaneDistance(from, towards);
    if (l == 0)
        return from;
    return Point(from.x + (towards.x - from.x) * distance / l, from.y + (towards.y - from.y) * distance / l, from.z);
}

}  // namespace

// Builds the outlines into m_headEnd and m_tailEnd in stages: find each base, derive barb foot and
// half widths from it, add the corners, and last shift the halves of an equilibrium arrow. The
// early return also guards the later divisions by head size and centre size, and leaves both
// members as they were.
void ZVArrowObject::ComputeHeadPoly() const
{
    const ArrowSettings& s = m_settings;
    if (s.headSize == 0 || s.headCenterSize == 0 || !HasHeads())
        return;
    const UndoDisabler quiet(DocumentOf(this));
    const double a = s.arcAngle;
    if (IsHead(s.headPosition))
        m_headEnd = std::make_unique<ZVArrowHead>(this);
    if (IsHead(s.tailPosition) || (s.dipole && a == 0))
        m_tailEnd = std::make_unique<ZVArrowHead>(this);
    const double px = PixelSize();
    const double lw = GetPropLineWid();
    const double w = PenWidth();
    // Sizes are multiples of the line width. The length has a floor of eight pixels, and the sign
    // of the size plays no part in it.
    double length = std::max(8 * px, lw * std::fabs(s.headSize));
    double centre = lw * std::fabs(s.headCenterSize);
    const Point tail = GetTailPoint();

    if (a == 0) {
        const double len = PlaneDistance(m_head, m_end);
        // On a short arrow the head shrinks, its centre with it, to two thirds of the length, so
        // that some shaft still shows.
        if (len > 0 && length > 2 * len / 3) {
            // The centre must be scaled while length still holds the old value. On an arrow 12
            // long, a length of 10 with a centre of 8.75 becomes 8 with 7.
            centre = centre * (2 * len / 3) / length;
            length = 2 * len / 3;
        }
        // The base lies one centre length from the tip towards the other end. With no length there
        // is no direction, and the other end is the same spot in the plane.
        if (m_headEnd)
            m_headEnd->base = len > 0 ? qk::FixedScale2D(m_end, m_head, centre) : m_end;
        if (m_tailEnd)
            m_tailEnd->base = len > 0 ? qk::FixedScale2D(m_head, tail, centre) : m_head;
    } else {
        // On an arc m_end is the centre, so this is the radius.
        const double radius = Length3(m_head - m_end);
        const double tol = ZvServices::Preferences()->GetPrefInteger("tolerance");
        // Distance from the arc's centre to the middle of a chord as long as the head's centre.
        // The clamp covers a chord longer than the diameter, where the root would be undefined.
        const double x = std::sqrt(std::max(radius * radius - centre * centre / 4, 0.0));
        const double A = a * std::numbers::pi / 180;
        const double top = std::fabs(A) / 3;
        // The first guess is the angle that chord spans on a circle, held to a third of the arc so
        // two heads cannot meet. Radius 100 and centre 20 give about 0.2 radians, or 11.5 degrees.
        const double theta0 = std::max(0.0, std::min(top, 2 * std::atan2(centre / 2, x)));
        // The base lies on the arc itself, one centre length from the tip, so that the head of a
        // curved arrow follows its curve: searched over the turn about the arc's centre.
        const auto search = [&](const Point& tip, auto turn) {
            double theta = theta0;
            double lo = 0;
            double hi = top;
            Point base;
            for (;;) {
                base = RotateAboutEnd(m_head, turn(theta));
                // Each pass narrows the bracket lo to hi, then moves half the remaining way, at
                // most one degree. A base too far from the tip turns back, one too near turns on.
                const double d = PlaneDistance(base, tip);
                double step = 0;
                if (d > centre) {
                    hi = theta;
                    step = -std::min(std::numbers::pi / 180, (theta - lo) / 2);
                } else if (d < centre) {
                    lo = theta;
                    step = std::min(std::numbers::pi / 180, (hi - theta) / 2);
                }
                if (std::fabs(d - centre) <= tol)
                    break;
                // Stops when the step becomes negligible or would reach the bracket's edge. An arc
                // too short for the head therefore ends with the base at a third of the turn,
                // nearer the tip than asked.
                const double next = theta + step;
                if (!(lo < next && next < hi && std::fabs(step) > 0.0001))
                    break;
                theta = next;
            }
            return base;
        };
        // The search works with a positive angle; this gives it the arc's direction. The tail
        // counts back from the full turn: on a 90 degree arc a step of 10 puts the head's base at
        // 10 and the tail's at 80.
        if (m_headEnd)
            m_headEnd->base = search(m_head, [A](double t) { return A < 0 ? -t : t; });
        if (m_tailEnd)
            m_tailEnd->base = search(tail, [A](double t) { return A >= 0 ? A - t : A + t; });
    }

    // An end without a head uses its tip as base, so its vectors are zero.
    const Point bh = m_headEnd ? m_headEnd->base : m_head;
    const Point bt = m_tailEnd ? m_tailEnd->base : tail;
    // The barbs start from a foot at full head size, beyond the base: size 10 and centre 8.75 put
    // it 10 from the tip when the base is at 8.75. Being a ratio, it also holds for a head shrunk
    // above.
    const double r = std::fabs(s.headSize / s.headCenterSize);
    const Point fh = m_head + (bh - m_head) * r;
    const Point ft = tail + (bt - tail) * r;
    const Point dh = fh - m_head;
    const Point dt = ft - tail;
    // Half width per unit of head length. Width 2.5 on size 10 gives 0.25, so a foot at (-10, 0)
    // from the tip yields the perpendicular (0, 2.5).
    const double q = std::fabs(s.headWidth / s.headSize);
    Point ph(dh.y * q, -dh.x * q, 0);
    Point pt(dt.y * q, -dt.x * q, 0);
    // Each half width ends at least a pixel wide, so that a head seen small keeps its barbs.
    for (double* c : {&ph.x, &ph.y, &pt.x, &pt.y}) {
        if (*c == 0)
            continue;
        if (px != 0)
            *c += Sign(*c) / px;
        if (std::fabs(*c) < px)
            *c = Sign(*c) * px;
    }
    Point nph = ph * -1;
    Point npt = pt * -1;
    // On an arrow parallel to an axis, the half width pointing towards smaller coordinates grows
    // by one pixel: with a pixel of 1, (0, 2.5) and (0, -2.5) become 2.5 and -3.5.
    const auto turnSmaller = [px](Point& p, Point& np) {
        if (p.x == 0) {
            if (p.y < 0)
                p.y -= px;
            else
                np.y -= px;
        } else if (p.y == 0) {
            if (p.x < 0)
                p.x -= px;
            else
                np.x -= px;
        }
    };
    turnSmaller(ph, nph);
    turnSmaller(pt, npt);

    // Offset from the axis to one of the doubled shafts. Half heads use it to sit on their own
    // shaft; full heads stay on the axis.
    Point sd;
    if (s.shaftSpacing > 0)
        sd = Delta(m_head, m_end, s.shaftSpacing * lw);
    if (s.headType == kZVXArrowHeadType_Hollow)
        sd = sd + Delta(m_head, m_end, w);
    // Offset that brings the flat side of a half head level with the edge of its shaft. Thin pens
    // skip the pixel snapping and use either no offset or the plain one, depending on which way
    // the arrow points.
    const auto innerEdge = [&](const Point& x, bool zero) {
        if (w > 1.5 * px)
            return LineDeltaRounded(this, m_head, x, w);
        return zero ? Point() : Delta(m_head, x, w);
    };
    // Half the share of the head that the centre takes, 0.4375 for 8.75 of 10. It scales the half
    // width for the spline points at the base.
    const double f = length != 0 ? 0.5 * PlaneDistance(bh, m_head) / length : 0;
    const double ftail = length != 0 ? 0.5 * PlaneDistance(bt, tail) / length : 0;
    const bool angle = s.headType == kZVXArrowHeadType_Angle;

    if (m_headEnd) {
        ZVArrowHead& h = *m_headEnd;
        const Point& b = h.base;
        switch (s.headPosition) {
        case kZVXArrowHeadPosition_Full:
            // Runs tip, barb, base, other barb, tip. The angle type returns to the tip in place of
            // the base, leaving two bare strokes without a notch.
            h.AddCorner(m_head);
            h.AddCorner(fh + ph);
            if (angle)
                h.AddCorner(m_head);
            else
                h.AddToPolyAndSpline(b, ph * f, nph * f);
            h.AddCorner(fh + nph);
            h.AddCorner(m_head);
            break;
        // One barb only, on the +sd side; k is the tip moved to that shaft's edge, and the outline
        // starts and ends there. The right half mirrors it on the -sd side.
        case kZVXArrowHeadPosition_HalfLeft: {
            const Point d = innerEdge(m_end, m_end.x > m_head.x);
            const Point k = m_head + sd - d;
            h.AddCorner(k);
            if (angle)
                h.AddCorner(k);
            else
                h.AddToPolyAndSpline(b + sd - d, Point(), d + nph * f);
            h.AddCorner(fh + sd + nph);
            h.AddCorner(k);
            break;
        }
        case kZVXArrowHeadPosition_HalfRight: {
            const Point d = innerEdge(m_end, m_head.x > m_end.x);
            const Point k = m_head - sd + d;
            h.AddCorner(k);
            h.AddCorner(fh - sd + ph);
            if (angle)
                h.AddCorner(k);
            else
                h.AddToPolyAndSpline(b - sd + d, ph * f, Point());
            h.AddCorner(k);
            break;
        }
        default:
            break;
        }
        // A position that adds no corners leaves no head object, and GetHeadBase then answers with
        // the tip.
        if (h.Corners().empty())
            m_headEnd.reset();
    }
    if (m_tailEnd) {
        ZVArrowHead& h = *m_tailEnd;
        const Point& b = h.base;
        const bool zero = m_head.x > tail.x;
        switch (s.tailPosition) {
        case kZVXArrowHeadPosition_Full:
            h.AddCorner(tail);
            // The tail's foot vector points the opposite way to the head's, so its perpendicular
            // is reversed too. Subtracting pt here lands on the same side of the shaft as adding
            // ph does at the head.
            h.AddCorner(ft - pt);
            if (angle)
                h.AddCorner(tail);
            else
                h.AddToPolyAndSpline(b, pt * -ftail, npt * -ftail);
            h.AddCorner(ft - npt);
            h.AddCorner(tail);
            break;
        // The two ends face opposite ways, so the tail's right half shares the +sd side with the
        // head's left half. Two left halves therefore lie on different shafts, as an equilibrium
        // arrow needs.
        case kZVXArrowHeadPosition_HalfRight: {
            const Point d = innerEdge(tail, zero);
            const Point k = tail + sd - d;
            h.AddCorner(k);
            if (angle)
                h.AddCorner(k);
            else
                h.AddToPolyAndSpline(b + sd - d, Point(), d - npt * ftail);
            h.AddCorner(ft + sd - npt);
            h.AddCorner(k);
            break;
        }
        case kZVXArrowHeadPosition_HalfLeft: {
            const Point d = innerEdge(tail, zero);
            const Point k = tail - sd + d;
            h.AddCorner(k);
            h.AddCorner(ft - sd - pt);
            if (angle)
                h.AddCorner(k);
            else
                h.AddToPolyAndSpline(b - sd + d, d - pt * ftail, Point());
            h.AddCorner(k);
            break;
        }
        default:
            break;
        }
        // A straight dipole gets a tail object above whatever its tail position; if that position
        // adds no outline, the object is dropped here.
        if (h.Corners().empty())
            m_tailEnd.reset();
    }

    if (!IsEquilibriumForm())
        return;
    // An unequal equilibrium shortens one shaft by moving the head on it inward. The vector o runs
    // from tail to head: ratio 0.5 makes it a quarter of that distance, and ratio 2 gives the same
    // amount for the other shaft.
    if (a == 0 && s.equilibriumRatio != 1) {
        Point o = (bh - tail) * 0.5;
        ZVArrowHead* moving = nullptr;
        bool headMoves = false;
        if (s.equilibriumRatio < 1) {
            o = o * (1 - s.equilibriumRatio);
            headMoves = m_headEnd && s.headPosition == kZVXArrowHeadPosition_HalfLeft;
        } else {
            o = o * (1 - 1 / s.equilibriumRatio);
            headMoves = m_headEnd && s.headPosition == kZVXArrowHeadPosition_HalfRight;
        }
        moving = headMoves ? m_headEnd.get() : m_tailEnd.get();
        if (moving)
            moving->Offset(headMoves ? o * -1 : o);
    } else {
        // On an arc the directions from m_end are radial. A positive angle moves the tail's half
        // outward and the head's inward, a negative one the reverse, each by half the spacing: a
        // spacing of 3 at line width 1 gives 1.5 each.
        const double k = s.shaftSpacing * 0.5 * lw;
        if (m_tailEnd) {
            const Point u = Normalised(m_tailEnd->base - m_end);
            m_tailEnd->Offset(a > 0 ? u * k : u * -k);
        }
        if (m_headEnd) {
            const Point v = Normalised(m_headEnd->base - m_end);
            m_headEnd->Offset(a > 0 ? v * -k : v * k);
        }
    }
}

ZVObject::Point ZVArrowObject::GetHeadBase() const
{
    // Curved equilibrium arrows take their points from the numbered handles: 3 for the head's
    // base, 4 and 5 for its barbs, 7 and 8 for the tail's barbs. Other arrows must pass Validate
    // before m_headEnd is read.
    if (IsCurvedEquilibrium())
        return GetSubObjectHitPoint(3);
    Validate();
    return m_headEnd ? m_headEnd->base : m_head;
}

namespace {

// A barb of one end from its reference tip, base and the sizes (F - Q - X for side true).
Point Barb(const ZVArrowObject& arrow, const Point& tip, const Point& base, bool side)
{
    const ArrowSettings& s = arrow.Settings();
    const Point d = base - tip;
    const Point foot = tip + d * (s.headCenterSize != 0 ? std::fabs(s.headSize / s.headCenterSize) : 0);
    Point q;
    Point x;
    if (s.shaftSpacing == 0 || arrow.IsEquilibriumForm()) {
        // d is one centre length long, so the width is divided by the centre size: 2.5 / 8.75 over
        // a length of 8.75 gives back 2.5.
        const double g = s.headCenterSize != 0 ? std::fabs(s.headWidth / s.headCenterSize) : 0;
        q = Point(d.y * g, -d.x * g, 0);
        const double w = s.bold && !arrow.IsEquilibriumForm() ? arrow.GetPropBoldWid() : arrow.GetPropLineWid();
        const double lq = Length3(q);
        // Moves the barb out by a further half spacing, onto the equilibrium shaft; with no
        // spacing it adds nothing.
        x = lq > 1e-10 ? q * (0.5 * s.shaftSpacing * w / lq) : q;
    } else {
        // On a doubled shaft the barbs stand out as far as the centre is long, whatever the head
        // width.
        q = Point(d.y, -d.x, 0);
    }
    return side ? foot - q - x : foot + q + x;
}

}  // namespace

ZVObject::Point ZVArrowObject::GetHeadBarb(bool side) const
{
    if (IsCurvedEquilibrium())
        return GetSubObjectHitPoint(side ? 4 : 5);
    Validate();
    const Point bh = GetHeadBase();
    Point tip = m_head;
    // The barb on the shortened shaft cannot be measured from m_head. Its tip is rebuilt from this
    // base plus the tail's tip-to-base vector, which points towards the head. GetTailBarb does the
    // same with the ends exchanged.
    if (IsEquilibriumForm() && m_settings.equilibriumRatio != 1 && (m_settings.equilibriumRatio < 1) == side)
        tip = bh + GetTailBase() - GetTailPoint();
    return Barb(*this, tip, bh, side);
}

ZVObject::Point ZVArrowObject::GetTailBarb(bool side) const
{
    if (IsCurvedEquilibrium())
        return GetSubObjectHitPoint(side ? 7 : 8);
    Validate();
    const Point bt = GetTailBase();
    Point tip = GetTailPoint();
    if (IsEquilibriumForm() && m_settings.equilibriumRatio != 1 && (m_settings.equilibriumRatio > 1) == side)
        tip = bt + GetHeadBase() - m_head;
    return Barb(*this, tip, bt, side);
}

// Turns a dragged handle into sizes. Parts 3 and 6 are the bases and change the centre size alone;
// 4, 5, 7 and 8 are barbs and change head size, centre and width together. The sizes are shared,
// so both ends follow.
void ZVArrowObject::ComputeHeadSize(int part, Point p)
{
    const bool headEnd = part == 3 || part == 4 || part == 5;
    const Point b = headEnd ? GetHeadBase() : GetTailBase();
    const auto barb = [&](bool side) { return headEnd ? GetHeadBarb(side) : GetTailBarb(side); };
    const ArrowSettings& s = m_settings;
    Point r = headEnd ? m_head : GetTailPoint();
    // With unequal shafts the tip may have been shifted, so the reference comes from handles 9 to
    // 12, chosen by end and side.
    if (IsEquilibriumForm() && s.equilibriumRatio != 1) {
        if (headEnd)
            r = GetSubObjectHitPoint(s.headPosition == kZVXArrowHeadPosition_HalfLeft ? 9 : 10);
        else
            r = GetSubObjectHitPoint(s.tailPosition == kZVXArrowHeadPosition_HalfLeft ? 11 : 12);
    }
    const bool doubled = s.shaftSpacing != 0 && !IsEquilibriumForm();
    // On a doubled shaft a drag beyond the barb's present distance from the base is pulled back to
    // that distance.
    if (doubled) {
        const double d1 = PlaneDistance(b, barb(true));
        if (PlaneDistance(p, b) > d1)
            p = Along(b, p, d1);
    }
    const Point n = NearestOnLine(p, r, b);
    const double lw = GetPropLineWid();
    // Sizes are kept in line widths: 12 units at width 2 make 6. A zero width leaves the distance
    // as it is.
    const auto perLine = [lw](double v) { return lw != 0 ? v / lw : v; };
    const auto sq = [](const Point& u, const Point& v) {
        return (u.x - v.x) * (u.x - v.x) + (u.y - v.y) * (u.y - v.y);
    };
    double m = 0;
    // Dropping the point past the tip gives zero, and so the minimum size below. With base at 0
    // and tip at 10, a foot at 12 is past the tip, while one at -3 gives 13.
    if (!(sq(b, n) > sq(b, r) && sq(b, n) > sq(r, n)))
        m = perLine(PlaneDistance(n, r));
    const double v = std::max(m, s.bold ? 0.5 : 0.25);
    if (part == 3 || part == 6) {
        // The base may not go further back than the head size, where the barbs have their foot.
        SetHeadCenterSize(std::min(std::fabs(s.headSize), v));
        return;
    }
    if (!(part == 4 || part == 5 || part == 7 || part == 8))
        return;
    // Same limit of two thirds of the length that ComputeHeadPoly applies on straight arrows. The
    // sign of the old size is carried over.
    double h = std::min(v, perLine((2.0 / 3) * PlaneDistance(m_head, GetTailPoint())));
    if (s.headSize < 0)
        h = -h;
    // Must come before SetHeadSize, because s refers to the live settings and the old size is
    // needed. Going from size 10 to 8 takes a centre of 8.75 to 7.
    if (s.headSize != 0)
        SetHeadCenterSize(std::fabs(h / s.headSize * s.headCenterSize));
    SetHeadSize(h);
    if (doubled) {
        // The barbs are measured again below, so the outlines have to reflect the new head size
        // first.
        Validate();
        double c = h;
        const double px = PixelSize();
        const auto spread = [&](const Point& a, const Point& z) {
            return RoundHalfAway(px != 0 ? PlaneDistance(a, z) / px : PlaneDistance(a, z));
        };
        // The spacing follows the head but stays within a third of the barb spread at each end
        // that has a head, so the shafts fit inside it. A spread of 24 caps a size of 10 at 8, and
        // the width becomes 2.
        if (m_settings.headSize != 0) {
            if (IsHead(s.headPosition))
                c = std::min(spread(GetHeadBarb(true), GetHeadBarb(false)) / 3, c);
            if (IsHead(s.tailPosition))
                c = std::min(spread(GetTailBarb(true), GetTailBarb(false)) / 3, c);
        }
        SetShaftSpacing(c);
        SetHeadWidth(c / 4);
    } else {
        // The width is how far the dragged point lies from the axis, with a floor of 2.
        SetHeadWidth(std::max(2.0, perLine(PlaneDistance(p, n))));
    }
}

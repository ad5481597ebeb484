/*
 * Pure geometry for handles, resizing and dragging: it works on the values passed in and changes
 * no page or object. A press is matched to a handle of a rectangle, and the handle opposite gives
 * the natural anchor. During a resize, ComputeResizeFactors turns the pointer position into
 * factors, which FinalResizeFactors and ResizePercentLabel then take up. The drag limit functions
 * bound where the pointer may go while objects are moved.
 */
#include "TrackerGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qk {

CornerOrSide OppositeCornerOrSide(CornerOrSide h)
{
    if (h == kNoCornerOrSide)
        return kNoCornerOrSide;
    // Relies on the handles being numbered 1 to 8 in order round the rectangle, so that the
    // opposite one is four further on: 1 gives 5, and 6 gives 2.
    return static_cast<CornerOrSide>((static_cast<int>(h) + 3) % 8 + 1);
}

CornerOrSide PointNearRectCornerOrSide2D(const PointTemplate3D<double>& p, const RectTemplate<double>& r,
                                         double tolerance, bool sides, bool corners)
{
    const auto near = [tolerance](double a, double b) { return std::fabs(a - b) < tolerance; };
    const double midX = (r.left + r.right) / 2;
    const double midY = (r.top + r.bottom) / 2;
    const bool right = near(p.x, r.right);
    const bool left = near(p.x, r.left);
    const bool top = near(p.y, r.top);
    const bool bottom = near(p.y, r.bottom);
    // Corners come first, so on a small rectangle, where a point is near both, the corner wins.
    if (corners) {
        if (right && top)
            return kTopRight;
        if (right && bottom)
            return kBottomRight;
        if (left && bottom)
            return kBottomLeft;
        if (left && top)
            return kTopLeft;
    }
    // A side is hit only near its midpoint, not along its whole length.
    if (sides) {
        if (right && near(p.y, midY))
            return kRightSide;
        if (near(p.x, midX) && bottom)
            return kBottomSide;
        if (left && near(p.y, midY))
            return kLeftSide;
        if (near(p.x, midX) && top)
            return kTopSide;
    }
    return kNoCornerOrSide;
}

PointTemplate3D<double> EdgePoint(const RectTemplate<double>& r, CornerOrSide handle)
{
    const double midX = (r.left + r.right) / 2;
    const double midY = (r.top + r.bottom) / 2;
    switch (handle) {
    case kTopRight:
        return {r.right, r.top, 0};
    case kRightSide:
        return {r.right, midY, 0};
    case kBottomRight:
        return {r.right, r.bottom, 0};
    case kBottomSide:
        return {midX, r.bottom, 0};
    case kBottomLeft:
        return {r.left, r.bottom, 0};
    case kLeftSide:
        return {r.left, midY, 0};
    case kTopLeft:
        return {r.left, r.top, 0};
    case kTopSide:
        return {midX, r.top, 0};
    case kNoCornerOrSide:
        break;
    }
    // No handle gives the centre.
    return {midX, midY, 0};
}

PointTemplate3D<double> GetNearestPoint(const RectTemplate<double>& r, const PointTemplate3D<double>& p)
{
    // Clamp without std::clamp: a reversed rectangle must not be undefined behaviour.
    const auto keep = [](double v, double low, double high) { return std::max(low, std::min(v, high)); };
    // A point inside keeps its x and y but gets depth 0. In a reversed rectangle the result is the
    // left or top value.
    return {keep(p.x, r.left, r.right), keep(p.y, r.top, r.bottom), 0};
}

RectTemplate<double> operator|(const RectTemplate<double>& a, const RectTemplate<double>& b)
{
    // A null rectangle adds nothing, so a union can be built up starting from one.
    if (a.IsNull(1e-10))
        return b;
    if (b.IsNull(1e-10))
        return a;
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

}  // namespace qk

namespace {

// For values from 0 up this rounds to the nearest thousandth: 1.2346 becomes 1234.6, then 1235.1,
// is cut to 1235 and gives 1.235.
double RoundToThousandths(double v) { return std::trunc(v * 1000 + 0.5) / 1000; }

// One axis of a corner: the factor, and the floor once the point has passed the anchor.
double CornerFactor(double value, double start, double anchor)
{
    if (start == anchor)
        return kMinResizeFactor;
    const double factor = std::fabs((value - anchor) / (start - anchor));
    // With the anchor at 0 and the start at 100, a value of 150 gives 1.5. A value of -20 would
    // give 0.2 by distance alone, but the ratio 1.2 shows that the anchor has been passed, so the
    // minimum applies.
    return (start - value) / (start - anchor) > 1 ? kMinResizeFactor : factor;
}

// Has no test for passing the anchor, because the caller first holds the point on its side of it.
double SideFactor(double value, double start, double anchor)
{
    if (start == anchor)
        return kMinResizeFactor;
    return std::fabs((value - anchor) / (start - anchor));
}

}  // namespace

ResizeFactors ComputeResizeFactors(const ResizeStepInput& in)
{
    ResizeFactors out;
    out.point = in.point;
    double& x = out.point.x;
    double& y = out.point.y;
    switch (in.handle) {
    case qk::kRightSide:
    case qk::kLeftSide:
        // The point is kept at least the margin away from the anchor, and the corrected point is
        // handed back in the result.
        x = in.handle == qk::kRightSide ? std::max(x, in.anchor.x + in.margin) : std::min(x, in.anchor.x - in.margin);
        out.horizontal = out.vertical = SideFactor(x, in.start.x, in.anchor.x);
        break;
    case qk::kBottomSide:
    case qk::kTopSide:
        y = in.handle == qk::kBottomSide ? std::max(y, in.anchor.y + in.margin) : std::min(y, in.anchor.y - in.margin);
        out.horizontal = out.vertical = SideFactor(y, in.start.y, in.anchor.y);
        break;
    default:
        out.vertical = CornerFactor(y, in.start.y, in.anchor.y);
        out.horizontal = CornerFactor(x, in.start.x, in.anchor.x);
        if (!in.nonProportional) {
            // A proportional resize follows the longer side: for a rectangle 40 wide and 100 high
            // with factors 1.2 across and 1.5 down, both become 1.5. A square follows the
            // horizontal factor.
            const bool taller = (in.rect.bottom - in.rect.top) > (in.rect.right - in.rect.left);
            if (taller)
                out.horizontal = out.vertical;
            else
                out.vertical = out.horizontal;
        }
        break;
    }
    out.horizontal = RoundToThousandths(std::max(out.horizontal, kMinResizeFactor));
    out.vertical = RoundToThousandths(std::max(out.vertical, kMinResizeFactor));
    const bool vertical = in.handle == qk::kBottomSide || in.handle == qk::kTopSide;
    const bool horizontal = in.handle == qk::kRightSide || in.handle == qk::kLeftSide;
    // A side handle stretches one axis only, so the effective factor of the other is exactly 1,
    // although both plain factors carry the same value.
    out.effectiveHorizontal = vertical ? 1.0 : out.horizontal;
    out.effectiveVertical = horizontal ? 1.0 : out.vertical;
    if (RoundToThousandths(out.effectiveHorizontal) == RoundToThousandths(out.effectiveVertical))
        out.effectiveHorizontal = out.effectiveVertical;
    return out;
}

// Derives the effective factors again from the plain ones and the handle; the rest of the step is
// kept.
ResizeFactors FinalResizeFactors(qk::CornerOrSide handle, const ResizeFactors& step)
{
    ResizeFactors out = step;
    out.effectiveHorizontal = (handle == qk::kBottomSide || handle == qk::kTopSide) ? 1.0 : step.horizontal;
    out.effectiveVertical = (handle == qk::kRightSide || handle == qk::kLeftSide) ? 1.0 : step.vertical;
    return out;
}

std::string ResizePercentLabel(const ResizeFactors& f, const qk::RectTemplate<double>& objects,
                               const qk::RectTemplate<double>& resized)
{
    const double ow = objects.right - objects.left;
    const double oh = objects.bottom - objects.top;
    const double nw = resized.right - resized.left;
    const double nh = resized.bottom - resized.top;
    double ratio = 0;
    // An exact 1.0 marks an axis that is not resized. When both axes change, the diagonals are
    // compared. Going from 100 by 50 to 150 by 50 with only the horizontal factor changed gives
    // 150.0%.
    if (f.effectiveHorizontal != 1.0 && f.effectiveVertical != 1.0)
        ratio = std::hypot(nw, nh) / std::hypot(ow, oh);
    else if (f.effectiveHorizontal != 1.0)
        ratio = nw / ow;
    else
        ratio = nh / oh;
    // Objects without extent lead to a division by zero, which is shown as 0.0%.
    if (!std::isfinite(ratio))
        ratio = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f%%", ratio * 100);
    return text;
}

qk::PointTemplate3D<double> ShiftConstrainedPoint(const qk::PointTemplate3D<double>& point,
                                                  const qk::PointTemplate3D<double>& start)
{
    qk::PointTemplate3D<double> p = point;
    // The axis with the larger movement stays free. From (0,0), the point (5,3) becomes (5,0); on
    // a tie such as (4,4) the vertical one is kept, giving (0,4).
    if (std::fabs(p.x - start.x) > std::fabs(p.y - start.y))
        p.y = start.y;
    else
        p.x = start.x;
    return p;
}

qk::RectTemplate<double> DragLimitRect(const qk::RectTemplate<double>& P, const qk::RectTemplate<double>& G,
                                       const qk::PointTemplate3D<double>& S, const qk::RectTemplate<double>& O)
{
    qk::RectTemplate<double> limit;
    // With P.top 0, O.top 30 and S.y 50 the limit is 20, where O's top just meets P's. If O
    // already reaches past P, the limit comes from G instead but stays within P. The other sides
    // follow the same pattern, with 1 added at the bottom and right.
    limit.top = O.top > P.top ? P.top + S.y - O.top : std::max(P.top, G.top + S.y - O.top);
    limit.left = O.left > P.left ? P.left + S.x - O.left : std::max(P.left, G.left + S.x - O.left);
    limit.bottom =
        O.bottom < P.bottom ? P.bottom + S.y - O.bottom + 1 : std::min(P.bottom, S.y + G.bottom - O.bottom) + 1;
    limit.right = O.right < P.right ? P.right + S.x - O.right + 1 : std::min(P.right, S.x + G.right - O.right) + 1;
    return limit;
}

qk::RectTemplate<double> InitialDragLimit(const qk::RectTemplate<double>& P, const qk::PointTemplate3D<double>& S,
                                          const qk::RectTemplate<double>& O)
{
    const qk::RectTemplate<double> limit{P.top + S.y - O.top, P.left + S.x - O.left, P.bottom + S.y - O.bottom + 1,
                                         P.right + S.x - O.right + 1};
    // The limit's height is that of P less that of O plus 1. If P is 100 high and O 120, that is
    // -19, so P itself is used.
    if (limit.bottom <= limit.top || limit.right <= limit.left)
        return P;
    return limit;
}

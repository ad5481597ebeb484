#pragma once
// Small plane helpers that the arrow's sources share.

#include "ZVObject.h"
#include "ZVXArrowHead.h"

#include <cmath>

namespace arrowgeom {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

// A head is drawn at an end whose position is Full or a half.
inline bool IsHead(ZVXArrowHeadPosition p)
{
    return p == kZVXArrowHeadPosition_Full || p == kZVXArrowHeadPosition_HalfLeft ||
        p == kZVXArrowHeadPosition_HalfRight;
}
inline bool IsHalf(ZVXArrowHeadPosition p)
{
    return p == kZVXArrowHeadPosition_HalfLeft || p == kZVXArrowHeadPosition_HalfRight;
}
// Full or the given half: the ends that have a barb on that half's side.
inline bool FullOr(ZVXArrowHeadPosition p, ZVXArrowHeadPosition half)
{
    return p == kZVXArrowHeadPosition_Full || p == half;
}

inline double Length3(const Point& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }
inline double PlaneDistance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The vector in the plane (z 0) at the given length; a vector of no length stays as it is.
inline Point Rescaled(Point v, double length)
{
    const double l = std::hypot(v.x, v.y);
    if (l > 1e-10)
        v = Point(v.x * length / l, v.y * length / l, 0);
    return v;
}

// The foot of p on the whole line through a and b (a when they coincide).
inline Point NearestOnLine(const Point& p, const Point& a, const Point& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    if (l2 == 0)
        return a;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
    return Point(a.x + dx * t, a.y + dy * t, a.z + (b.z - a.z) * t);
}

inline double RoundHalfAway(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

inline Point BoundsCentre(const Rect& r) { return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0); }

// Degrees brought into (-180, 180].
inline double Norm180(double a)
{
    while (a > 180)
        a -= 360;
    while (a <= -180)
        a += 360;
    return a;
}

}  // namespace arrowgeom

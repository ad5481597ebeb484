// Geometry in document units: distances, line and plane fits through points, and the
// crossings of lines, spheres and planes.
#pragma once

#include "qkMatrixTemplate.h"
#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cmath>
#include <vector>

namespace qk {

// Exact for points on a common horizontal or vertical line.
double Distance2D(const PointTemplate2D<double>& a, const PointTemplate2D<double>& b);

// Whether the foot of p on the line a-b falls strictly between a and b (squared distances in
// x, y and z).
bool PointBetween(const PointTemplate3D<double>& p, const PointTemplate3D<double>& a, const PointTemplate3D<double>& b);

// p moved to the given distance from the origin along its own direction (x and y only; z kept).
// An axis-parallel vector keeps its axis and sign; a zero vector becomes (0, -length).
PointTemplate3D<double> FixedScale2D(const PointTemplate3D<double>& p, const PointTemplate3D<double>& origin,
                                     double length);

// The plane distance from p to the segment a-b (to b when a and b coincide).
double DistToLineSegment2D(const PointTemplate3D<double>& p, const PointTemplate3D<double>& a,
                           const PointTemplate3D<double>& b);

// The squared distance from p to the infinite line through a and b (x and y only); a and b
// closer than 0.1 count as the point a.
template <class Point>
double DistSquaredToLine2D(const Point& p, const Point& a, const Point& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double px = p.x - a.x;
    const double py = p.y - a.y;
    if (length2 < 0.01)
        return px * px + py * py;
    const double cross = dy * px - dx * py;
    return cross * cross / length2;
}

// The squared plane distance from p to the segment a-b: to the nearer end when the foot of the
// perpendicular falls beyond it, else to the line. A segment of no length gives |pa|².
template <class Point>
double DistSquaredToLineSegment2D(const Point& p, const Point& a, const Point& b)
{
    const auto sq = [](const Point& u, const Point& v) {
        const double dx = u.x - v.x;
        const double dy = u.y - v.y;
        return dx * dx + dy * dy;
    };
    const double pa = sq(p, a);
    const double pb = sq(p, b);
    const double ab = sq(a, b);
    if (pa > pb + ab)
        return pb;
    if (pb > pa + ab)
        return pa;
    return DistSquaredToLine2D(p, a, b);
}

// The distance between the rectangle and the infinite line through p1 and p2: 0 when the line
// crosses it, else the distance of the nearest corner (of the nearest edge for a vertical or
// horizontal line). With flagOnly a slanted line that misses the rectangle answers 1.
template <class T>
double DistRectToLine2D(const RectTemplate<T>& r, const PointTemplate2D<T>& p1, const PointTemplate2D<T>& p2,
                        bool flagOnly);

// The least-squares line through the points (at least two), as a segment along the fitted
// direction that covers every point's projection and reaches at least one unit from the
// mean. Which end comes first follows the fitted direction's sign. Always true.
bool LineFromPoints(const std::vector<PointTemplate3D<double>>& points, PointTemplate3D<double>& first,
                    PointTemplate3D<double>& second);

// The least-squares plane through the points: their mean and a unit normal (sign not
// fixed). Returns the sum of squared distances of the points from the plane. No points:
// zero origin, normal and result.
double PlaneFromPoints(const std::vector<PointTemplate3D<double>>& points, PointTemplate3D<double>& origin,
                       PointTemplate3D<double>& normal);

// The offset of point p from the plane through q with the (non-zero) normal n: n times the
// signed distance of p from the plane.
PointTemplate3D<double> PointToPlane(const PointTemplate3D<double>& p, const PointTemplate3D<double>& q,
                                     const PointTemplate3D<double>& n);

// Where the line through p1 and p2 (two different points) crosses the sphere of centre c and
// radius r: the number of crossings 0, 1 or 2. Outputs that are not crossings are left as
// they were.
int LineIntersectionOfCircle(const PointTemplate3D<double>& p1, const PointTemplate3D<double>& p2,
                             const PointTemplate3D<double>& c, double r, PointTemplate3D<double>& out1,
                             PointTemplate3D<double>& out2);

// The line where two planes (a point and a normal each) meet: its point nearest the origin
// and its unit direction, result 1. Parallel planes give 0, the first point and the unit
// vector from the first point to the second.
int LineIntersectionOfPlanes(const PointTemplate3D<double>& p1, const PointTemplate3D<double>& n1,
                             const PointTemplate3D<double>& p2, const PointTemplate3D<double>& n2,
                             PointTemplate3D<double>& point, PointTemplate3D<double>& direction);

// The crossing of line a1-a2 with line b1-b2, worked out in the plane of a1, a2 and b1.
// Parallel lines give the mean of a1, a2 and b1.
PointTemplate3D<double> FindIntersection3D(const PointTemplate3D<double>& a1, const PointTemplate3D<double>& a2,
                                           const PointTemplate3D<double>& b1, const PointTemplate3D<double>& b2);

// The dihedral angle about p2-p3 of the chain p1-p2-p3-p4: the angle between the normals of
// the planes (p1, p2, p3) and (p2, p3, p4), 0 to π, negative when p4 lies on the side of the
// first plane that its normal (p1 - p2) x (p3 - p2) points to.
double GetDihedral3D(const PointTemplate3D<double>& p1, const PointTemplate3D<double>& p2,
                     const PointTemplate3D<double>& p3, const PointTemplate3D<double>& p4);

// The crossing of the lines p1-p2 and q1-q2 in the x-y plane. Not parallel: *out becomes the
// crossing (z interpolated along p1-p2), and the result says whether it lies on both
// segments. Parallel: false and *out untouched.
template <class Point>
bool FindIntersection2D(Point p1, Point p2, Point q1, Point q2, Point* out)
{
    const Point d = p2 - p1;
    const Point e = q2 - q1;
    const Point r = q1 - p1;
    const double f = e.y * d.x - e.x * d.y;
    if (std::fabs(f) < 1e-7)
        return false;
    const double t = (e.y * r.x - e.x * r.y) / f;
    const double s = (r.x * d.y - r.y * d.x) / f;
    *out = p1 + d * t;
    constexpr double kLow = -1e-9;
    constexpr double kHigh = 1.000000001;
    return t >= kLow && t <= kHigh && s >= kLow && s <= kHigh;
}

}  // namespace qk

// Lines drawn with a width: bond outlines, arrow shafts, second lines beside a first.

// The perpendicular (y1 - y2, x2 - x1) of the segment scaled to half the width (a twenty-fourth
// of it for width 0; (1000, 0) for a segment of no length). Writes x and y; z stays.
void LineDelta(double x1, double y1, double x2, double y2, double width, qk::PointTemplate3D<double>* delta);

// The segment's ends pulled towards each other by the inset, on each axis whose extent is more
// than half the other's. Writes x and y.
void InsetPoints(double x1, double y1, double x2, double y2, qk::PointTemplate3D<double>* p1,
                 qk::PointTemplate3D<double>* p2, double inset);

// Appends the Bezier path (incoming control, anchor, outgoing control triples) of a wavy line
// from start to end whose half waves have the offset's amplitude and start on its side. The
// width is not used (the offset carries the size).
void CompLineWavy(double width, const qk::PointTemplate3D<double>* start, const qk::PointTemplate3D<double>* end,
                  const qk::PointTemplate3D<double>& offset, std::vector<qk::PointTemplate3D<double>>& points);

#pragma once
// The fit of a freehand pen trail: a chain of cubic Bezier segments in window pixels, grown
// greedily one trail point at a time while the trail stays within a pixel limit of the segment,
// with end directions estimated from the trail and handle lengths set by a smoothing percentage;
// and the curve points of such a chain in document units.

#include "qkPointTemplate.h"

#include <vector>

class Page;

using FreehandTrail = std::vector<qk::PointTemplate3D<long>>;

// One cubic segment in window pixels (z always 0); a new one is all zero.
class ZVBezier {
public:
    virtual ~ZVBezier() = default;
    qk::PointTemplate3D<long> start;
    qk::PointTemplate3D<long> end;
    qk::PointTemplate3D<long> control1;  // leaves start
    qk::PointTemplate3D<long> control2;  // arrives at end
};

// The trail point at the index; with extrapolate, points beyond the ends are reflected through
// the end points. Any other index gives (0, 0).
void PointAtIndex(const FreehandTrail& trail, long index, int* x, int* y, bool extrapolate);
// The direction of the trail at the point, close to unit length.
void CalculateSlopeAtPoint(const FreehandTrail& trail, long index, double* dx, double* dy);
// The segment from trail point a to trail point b, its handles `factor` times half the chord.
void CreateBezierSegment(const FreehandTrail& trail, long a, long b, ZVBezier& segment, double factor);
// The distance from q to where the segment crosses the line through q across the direction,
// searched from the parameter t0.
void IntersectBezierAndLine(const ZVBezier& segment, double dx, double dy, double qx, double qy, double t0,
                            double* distance);
// The largest distance of the trail points strictly between a and b from the segment.
double BezierSegmentError(const FreehandTrail& trail, long a, long b, const ZVBezier& segment);
// Appends the fit of the trail: smoothing in percent, precision in pixels.
void BezierApproximation(const FreehandTrail& trail, std::vector<ZVBezier>& segments, double smoothing,
                         double precision);
// The control points of the chain (three per anchor) in the page's document units; empty for an
// empty chain.
std::vector<qk::PointTemplate3D<double>> BezierListToSplinePoints(const Page& page,
                                                                  const std::vector<ZVBezier>& segments);

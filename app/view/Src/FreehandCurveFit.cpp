/*
 * Turns a freehand trail of pixel points into a chain of cubic Bezier segments, and the chain into
 * spline points in document coordinates. BezierApproximation walks the trail, lengthening each
 * segment point by point: CreateBezierSegment shapes it from the slopes at its two ends, and
 * BezierSegmentError measures how far the trail strays from it. A segment stops growing when that
 * error reaches the precision or the trail ends, and the next starts at its end point.
 * BezierListToSplinePoints then takes the finished list.
 */
#include "FreehandCurveFit.h"

#include "DocScale.h"
#include "Page.h"

#include <algorithm>
#include <cmath>

namespace {

using Pixel = qk::PointTemplate3D<long>;

struct Vec {
    double x;
    double y;
};

Vec At(const FreehandTrail& trail, long i)
{
    int x = 0;
    int y = 0;
    PointAtIndex(trail, i, &x, &y, true);
    return {static_cast<double>(x), static_cast<double>(y)};
}

Vec Unit(Vec v)
{
    const double length = std::hypot(v.x, v.y);
    // A zero vector stays zero, so coinciding neighbours add nothing to a slope.
    if (length > 0) {
        v.x /= length;
        v.y /= length;
    }
    return v;
}

}  // namespace

// Beyond either end, the trail is continued by mirroring it through its end point, which gives
// slopes there neighbours on both sides. An index too far out to mirror, or any outside index
// without extrapolate, yields 0, 0.
void PointAtIndex(const FreehandTrail& trail, long index, int* x, int* y, bool extrapolate)
{
    *x = 0;
    *y = 0;
    const long n = static_cast<long>(trail.size());
    const auto put = [&](const Pixel& p) {
        *x = static_cast<int>(p.x);
        *y = static_cast<int>(p.y);
    };
    if (index >= 0 && index < n) {
        put(trail[static_cast<std::size_t>(index)]);
    } else if (extrapolate && index < 0 && -index < n) {
        const Pixel& first = trail.front();
        const Pixel& other = trail[static_cast<std::size_t>(-index)];
        put(Pixel(2 * first.x - other.x, 2 * first.y - other.y, 0));
    } else if (extrapolate && index >= n) {
        // The mirror image of index about the last point: with 5 points, index 5 gives 3, and the
        // result is twice point 4 minus point 3.
        const long j = 2 * (n - 1) - index;
        if (j >= 0 && j < n) {
            const Pixel& last = trail.back();
            const Pixel& other = trail[static_cast<std::size_t>(j)];
            put(Pixel(2 * last.x - other.x, 2 * last.y - other.y, 0));
        }
    }
}

// Blends the direction between the nearest neighbours with that between the next ones out, which
// damps the jitter of single pixels. The result is not a unit vector when the two disagree: (1, 0)
// and (0, 1) give (0.7, 0.3).
void CalculateSlopeAtPoint(const FreehandTrail& trail, long index, double* dx, double* dy)
{
    const Vec a = At(trail, index - 1);
    const Vec b = At(trail, index + 1);
    const Vec c = At(trail, index - 2);
    const Vec d = At(trail, index + 2);
    const Vec u = Unit({b.x - a.x, b.y - a.y});
    const Vec w = Unit({d.x - c.x, d.y - c.y});
    *dx = 0.7 * u.x + 0.3 * w.x;
    *dy = 0.7 * u.y + 0.3 * w.y;
}

void CreateBezierSegment(const FreehandTrail& trail, long a, long b, ZVBezier& segment, double factor)
{
    double ax = 0;
    double ay = 0;
    double bx = 0;
    double by = 0;
    CalculateSlopeAtPoint(trail, a, &ax, &ay);
    CalculateSlopeAtPoint(trail, b, &bx, &by);
    const long n = static_cast<long>(trail.size());
    if (a >= 0 && a < n)
        segment.start = Pixel(trail[static_cast<std::size_t>(a)].x, trail[static_cast<std::size_t>(a)].y, 0);
    if (b >= 0 && b < n)
        segment.end = Pixel(trail[static_cast<std::size_t>(b)].x, trail[static_cast<std::size_t>(b)].y, 0);
    // Handle length is half the chord times the factor: a chord of 100 gives 50 at a factor of 1
    // and 25 at 0.5. A factor of 0 puts the handles on the end points, giving a straight segment.
    const double g = std::hypot(static_cast<double>(segment.end.x - segment.start.x),
                                static_cast<double>(segment.end.y - segment.start.y)) *
        0.5 * factor;
    segment.control1 =
        Pixel(static_cast<long>(segment.start.x + g * ax), static_cast<long>(segment.start.y + g * ay), 0);
    segment.control2 = Pixel(static_cast<long>(segment.end.x - g * bx), static_cast<long>(segment.end.y - g * by), 0);
}

// Finds where the curve crosses the line through q at right angles to (dx, dy), by Newton's method
// from t0, and returns the distance from q to that point.
void IntersectBezierAndLine(const ZVBezier& s, double dx, double dy, double qx, double qy, double t0, double* distance)
{
    // Coefficients of the curve as a polynomial in t: x values 0, 30, 60, 90 give 90, 0 and 0, so
    // x is 90t.
    const double c1x = static_cast<double>(3 * (s.control1.x - s.start.x));
    const double c1y = static_cast<double>(3 * (s.control1.y - s.start.y));
    const double c2x = static_cast<double>(3 * (s.start.x - 2 * s.control1.x + s.control2.x));
    const double c2y = static_cast<double>(3 * (s.start.y - 2 * s.control1.y + s.control2.y));
    const double c3x = static_cast<double>(s.end.x - 3 * s.control2.x + 3 * s.control1.x - s.start.x);
    const double c3y = static_cast<double>(s.end.y - 3 * s.control2.y + 3 * s.control1.y - s.start.y);
    const auto point = [&](double t) {
        return Vec{static_cast<double>(s.start.x) + t * (c1x + t * (c2x + t * c3x)),
                   static_cast<double>(s.start.y) + t * (c1y + t * (c2y + t * c3y))};
    };
    const auto f = [&](double t) {
        const Vec b = point(t);
        return (b.x - qx) * dx + (b.y - qy) * dy;
    };
    const double k1 = c1x * dx + c1y * dy;
    const double k2 = c2x * dx + c2y * dy;
    const double k3 = c3x * dx + c3y * dy;
    double t = t0;
    double value = f(t);
    for (int step = 0; step < 6 && std::abs(value) > 0.0001; ++step) {
        const double slope = 3 * k3 * t * t + 2 * k2 * t + k1;
        // A zero slope would divide by zero; t then stays put and the remaining steps change
        // nothing.
        if (slope != 0)
            t -= value / slope;
        value = f(t);
    }
    // Without convergence in six steps, t may lie far off the segment, so the distance is taken at
    // the first guess instead. A zero direction makes f zero at once and also ends at t0.
    if (std::abs(value) > 0.0001)
        t = t0;
    const Vec b = point(t);
    *distance = std::hypot(b.x - qx, b.y - qy);
}

double BezierSegmentError(const FreehandTrail& trail, long a, long b, const ZVBezier& segment)
{
    // Neighbouring points have nothing between them to miss, so the shortest segment always has
    // error 0.
    if (b - a <= 1)
        return 0;
    const long n = static_cast<long>(trail.size());
    double worst = 0;
    for (long k = 1; k <= b - a - 1; ++k) {
        const long i = a + k;
        if (i < 0 || i >= n)
            return 0;
        const Vec before = At(trail, i - 1);
        const Vec after = At(trail, i + 1);
        const Vec d = Unit({after.x - before.x, after.y - before.y});
        const Pixel& q = trail[static_cast<std::size_t>(i)];
        double e = 0;
        // The first guess assumes evenly spaced points: from 10 to 14, point 11 starts at 0.25.
        IntersectBezierAndLine(segment, d.x, d.y, static_cast<double>(q.x), static_cast<double>(q.y),
                               static_cast<double>(k) / static_cast<double>(b - a), &e);
        worst = std::max(worst, e);
    }
    return worst;
}

void BezierApproximation(const FreehandTrail& trail, std::vector<ZVBezier>& segments, double smoothing,
                         double precision)
{
    if (trail.empty())
        return;
    const double factor = smoothing / 100;
    const long last = static_cast<long>(trail.size()) - 1;
    long s = 0;
    while (s < last) {
        ZVBezier segment;
        // Starting at least one point ahead makes every round advance, so the outer loop ends. A
        // trail of one point yields no segment.
        long e = std::min(s + 1, last);
        double error = 0;
        do {
            CreateBezierSegment(trail, s, e, segment, factor);
            error = BezierSegmentError(trail, s, e, segment);
            ++e;
        } while (e <= last && error < precision);
        // The loop leaves e one past the last end it tried.
        --e;
        CreateBezierSegment(trail, s, e, segment, factor);
        segments.push_back(segment);
        s = e;
    }
}

// Points come in threes, each a knot between its incoming and outgoing handles, so n segments give
// 3n + 3 points: 6 for one, 9 for two. Inner end points are left out because the next segment
// starts there. Without a scale, pixel values pass through unchanged.
std::vector<qk::PointTemplate3D<double>> BezierListToSplinePoints(const Page& page,
                                                                  const std::vector<ZVBezier>& segments)
{
    using FreehandPoint = qk::PointTemplate3D<double>;
    std::vector<FreehandPoint> points;
    if (segments.empty())
        return points;
    const DocScale* scale = page.GetScale();
    const auto doc = [scale](const Pixel& p) {
        if (scale == nullptr)
            return FreehandPoint(static_cast<double>(p.x), static_cast<double>(p.y), 0);
        return FreehandPoint(scale->CurToInternXCoord(p.x), scale->CurToInternYCoord(p.y), 0);
    };
    const FreehandPoint start = doc(segments.front().start);
    const FreehandPoint end = doc(segments.back().end);
    const double span = std::hypot(end.x - start.x, end.y - start.y);
    // An end handle longer than the whole curve is cut to half of it.
    const auto limited = [span](FreehandPoint v) {
        // With a span of 10, a handle of 14 becomes 5 long. A curve that ends where it starts has
        // span 0, and its outer handles shrink to nothing.
        const double length = std::hypot(v.x, v.y);
        if (length > span && length > 1e-10)
            v = v * (span / 2 / length);
        return v;
    };
    // The first knot has no incoming handle of its own, so control1 is mirrored through it: a
    // start at 0 with control1 at 3 gives -3 if the limit does not cut it.
    points.push_back(start + limited(start - doc(segments.front().control1)));
    points.push_back(start);
    points.push_back(doc(segments.front().control1));
    points.push_back(doc(segments.front().control2));
    for (std::size_t j = 1; j < segments.size(); ++j) {
        points.push_back(doc(segments[j].start));
        points.push_back(doc(segments[j].control1));
        points.push_back(doc(segments[j].control2));
    }
    points.push_back(end);
    points.push_back(end + limited(end - doc(segments.back().control2)));
    return points;
}

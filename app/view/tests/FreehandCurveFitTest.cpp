// The fit of freehand pen trails: segments that stay within the precision of the trail, the
// directions at the trail's ends, and the curve points of the chain with their end handles.

#include "FreehandCurveFit.h"

#include "AppModelTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace testbed;

namespace {

using Pixel = qk::PointTemplate3D<long>;

Pixel P(long x, long y) { return Pixel(x, y, 0); }

double Evaluate(long a, long b, long c, long d, double t)
{
    const double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// The distance from the point to the nearest of many samples of the chain.
double DistanceToChain(const std::vector<ZVBezier>& chain, const Pixel& q)
{
    double best = 1e300;
    for (const ZVBezier& s : chain)
        for (int k = 0; k <= 400; ++k) {
            const double t = k / 400.0;
            const double x = Evaluate(s.start.x, s.control1.x, s.control2.x, s.end.x, t);
            const double y = Evaluate(s.start.y, s.control1.y, s.control2.y, s.end.y, t);
            best = std::min(best, std::hypot(x - static_cast<double>(q.x), y - static_cast<double>(q.y)));
        }
    return best;
}

TEST(FreehandCurveFit, AWigglyTrailIsFittedWithinThePrecision)
{
    // A semicircle and an S bend of whole pixels.
    FreehandTrail trail;
    for (int k = 0; k <= 60; ++k) {
        const double a = std::numbers::pi * k / 60;
        trail.push_back(P(std::lround(200 - 100 * std::cos(a)), std::lround(200 - 100 * std::sin(a))));
    }
    for (int k = 1; k <= 60; ++k) {
        const double a = std::numbers::pi * k / 60;
        trail.push_back(P(std::lround(300 + 50 - 50 * std::cos(a)), std::lround(200 + 50 * std::sin(a))));
    }
    for (const double precision : {1.0, 3.0, 8.0}) {
        std::vector<ZVBezier> chain;
        BezierApproximation(trail, chain, 60, precision);
        ASSERT_FALSE(chain.empty());
        EXPECT_EQ(chain.front().start, trail.front());
        EXPECT_EQ(chain.back().end, trail.back());
        for (std::size_t j = 1; j < chain.size(); ++j)
            EXPECT_EQ(chain[j].start, chain[j - 1].end);
        // Each segment kept is the first whose error reached the precision, one trail point past
        // the last that stayed within it; the handles are whole pixels.
        for (const Pixel& q : trail)
            EXPECT_LT(DistanceToChain(chain, q), precision + 1.5) << precision << ": " << q.x << " " << q.y;
    }
}

TEST(FreehandCurveFit, ShortAndStraightTrails)
{
    const FreehandTrail line{P(10, 10), P(20, 10), P(30, 10)};
    std::vector<ZVBezier> chain;
    BezierApproximation(line, chain, 60, 3);
    ASSERT_EQ(chain.size(), 1u);
    // The direction at the first point of a straight trail is the trail's own.
    double dx = 0;
    double dy = 0;
    CalculateSlopeAtPoint(line, 0, &dx, &dy);
    EXPECT_NEAR(dx, 1, 1e-12);
    EXPECT_NEAR(dy, 0, 1e-12);

    // A precision above any deviation makes one segment of a bent trail.
    const FreehandTrail bent{P(0, 0), P(50, 80), P(100, 0), P(150, 80), P(200, 0)};
    chain.clear();
    BezierApproximation(bent, chain, 60, 1000);
    EXPECT_EQ(chain.size(), 1u);
    // A precision that nothing meets keeps the first segment that fails it: two steps long,
    // since a one-step segment never fails.
    chain.clear();
    BezierApproximation(bent, chain, 60, 0.001);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0].end, bent[2]);

    int x = -1;
    int y = -1;
    PointAtIndex(bent, -1, &x, &y, true);
    EXPECT_EQ(x, -50);
    EXPECT_EQ(y, -80);
    PointAtIndex(bent, 9, &x, &y, true);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(FreehandCurveFit, CurvePointsHaveThreePerAnchorAndShortEndHandlesOnALoop)
{
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    const double s = page.GetScale()->scale;

    const FreehandTrail line{P(10, 10), P(20, 10), P(30, 10)};
    std::vector<ZVBezier> chain;
    BezierApproximation(line, chain, 60, 3);
    const std::vector<qk::PointTemplate3D<double>> points = BezierListToSplinePoints(page, chain);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_NEAR(points[4].x - points[1].x, 20 * s, 1e-9);

    // A trail that comes back near its start: end handles no longer than half the gap.
    const FreehandTrail loop{P(0, 0), P(100, 0), P(100, 100), P(0, 100), P(4, 3)};
    chain.clear();
    BezierApproximation(loop, chain, 100, 1000);
    const std::vector<qk::PointTemplate3D<double>> closed = BezierListToSplinePoints(page, chain);
    ASSERT_EQ(closed.size(), 6u);
    const double gap = std::hypot(closed[4].x - closed[1].x, closed[4].y - closed[1].y);
    EXPECT_LE(std::hypot(closed[0].x - closed[1].x, closed[0].y - closed[1].y), gap / 2 + 1e-9);
    EXPECT_LE(std::hypot(closed[5].x - closed[4].x, closed[5].y - closed[4].y), gap / 2 + 1e-9);
}

}  // namespace

/*
 * Checks CwPoly on small shapes whose results can be worked out by hand: bounds, mapping, hit
 * tests, boolean operations, parallel outlines and the values for a fade. Square builds inputs
 * with their corners in a fixed order, Area and TotalArea reduce result contours to one number,
 * and ExpectPoints compares outlines point by point. The tests share no state. Here y grows from
 * top to bottom, and rectangles are given as top, left, bottom, right.
 */
#include "CwPoly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using P = CwPoly::Point;

// The corners start at the left top and run along the top edge first, and the first one is not
// repeated at the end. The expected point lists below depend on this order.
CwPoly Square(double left, double top, double right, double bottom)
{
    return CwPoly({{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}});
}

// The area a contour encloses (shoelace; closing edge included).
double Area(const CwPoly::Contour& c)
{
    double twice = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const P& a = c[i];
        // The index wraps, so the last point joins the first. A contour that already repeats its
        // first point gains only a zero term, because the two products cancel when a equals b.
        const P& b = c[(i + 1) % c.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

double TotalArea(const std::vector<CwPoly::Contour>& contours)
{
    double sum = 0;
    // Each contour counts as positive whatever its winding, so a hole would add to the sum instead
    // of reducing it.
    for (const auto& c : contours)
        sum += Area(c);
    return sum;
}

TEST(CwPoly, BoundsMapAndPointInPolygon)
{
    EXPECT_EQ(CwPoly().GetBounds().right, 0);
    const CwPoly one({{3, 4, 0}});
    EXPECT_EQ(one.GetBounds().top, 4);
    EXPECT_EQ(one.GetBounds().right, 3);

    // The inside lies right of the diagonal and left of x 10. At y 0 the diagonal is at x 0 and
    // the vertical edge at x 10, so (5, 0) falls between them. A point as near to an edge as
    // 9.99999 counts as on it and so as outside, while 9.9 is inside.
    const CwPoly tri({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    struct Case {
        double x, y;
        bool inside;
    } const cases[] = {
        {8, 2, true},   {2, 8, false},       {10, 5, false},  // on the vertical edge
        {5, 5, false},  // on the diagonal
        {5, 0, true},  // on the horizontal edge: the other edges decide (the half-open spans)
        {5, 10, false}, {9.99999, 5, false}, {9.9, 5, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tri.IsInside(c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_FALSE(CwPoly().IsInside(0, 0));
    EXPECT_TRUE(Square(0, 0, 10, 10).IsInside(CwPoly::Rect(1, 1, 9, 9)));
    EXPECT_FALSE(Square(0, 0, 10, 10).IsInside(CwPoly::Rect(1, 1, 11, 9)));

    // From a rectangle of width 0 the width 1 is used.
    CwPoly line({{5, 0, 0}, {5, 10, 0}});
    // The source is 10 high and 0 wide. With the width taken as 1, x 5 maps to 100 + (5 - 5) * 4 =
    // 100 instead of dividing by zero, and y 10 maps to 10 * 20 / 10 = 20.
    line.Map(CwPoly::Rect(0, 5, 10, 5), CwPoly::Rect(0, 100, 20, 104));
    EXPECT_EQ(line.points[0].x, 100);
    EXPECT_EQ(line.points[1].y, 20);

    DocScale scale(20);
    CwPoly grown = Square(0, 0, 100, 50);
    grown.scale = &scale;
    // Inflate multiplies its arguments by the scale, so 1 and 2 move the edges by 20 and 40 units:
    // the bottom goes from 50 to 90. Deflate takes units as they are, hence 20 and 40 bring the
    // edges back.
    grown.Inflate(1, 2);
    EXPECT_EQ(grown.GetBounds().left, -20);
    EXPECT_EQ(grown.GetBounds().bottom, 90);
    grown.Deflate(20, 40);
    EXPECT_EQ(grown.GetBounds().left, 0);
    EXPECT_EQ(grown.GetBounds().top, 0);
}

TEST(CwPoly, BooleanOperationsOfSquares)
{
    const CwPoly a = Square(0, 0, 10, 10);
    const CwPoly b = Square(5, 5, 15, 15);
    // python3-shapely gives 25, 175 and 75 for these squares.
    struct Case {
        CwPoly::BoolMode mode;
        double area;
    } const cases[] = {{CwPoly::kIntersection, 25}, {CwPoly::kUnion, 175}, {CwPoly::kDifference, 75}};
    for (const Case& c : cases) {
        std::vector<CwPoly::Contour> result;
        // The squares share a 5 by 5 corner: 25 in common, 100 + 100 - 25 = 175 together, and 100
        // - 25 = 75 left of the first.
        PolyBoolean(a, b, c.mode, result);
        ASSERT_EQ(result.size(), 1u) << c.mode;
        EXPECT_NEAR(Area(result[0]), c.area, 1e-9) << c.mode;
        EXPECT_TRUE(result[0].front() == result[0].back()) << c.mode;
    }

    // The difference of disjoint squares is the first square, closed, and nothing of the second.
    const auto apart = Square(0, 0, 10, 10) ^ Square(20, 20, 30, 30);
    ASSERT_EQ(apart.size(), 1u);
    // Four corners and the repeated first one make five points.
    ASSERT_EQ(apart[0].size(), 5u);
    EXPECT_TRUE(apart[0][0] == P(0, 0, 0));
    EXPECT_TRUE(apart[0][4] == P(0, 0, 0));
    EXPECT_DOUBLE_EQ(TotalArea(apart), 100);
}

TEST(CwPoly, BooleanOperationsOnDegenerateInputEndWithFinitePoints)
{
    const double nan = std::nan("");
    const CwPoly cases[] = {
        CwPoly(),
        CwPoly({{1, 1, 0}}),
        CwPoly({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}}),  // repeated points
        CwPoly({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}),  // no area
        CwPoly({{0, 5, 0}, {15, 5, 0}, {15, 10, 0}, {0, 10, 0}}),  // along the square's edges
        Square(0, 0, 10, 10),  // the same square
        CwPoly({{0, 0, 0}, {nan, 1, 0}, {3, 3, 0}}),
    };
    const CwPoly square = Square(0, 0, 10, 10);
    for (const CwPoly& other : cases)
        for (const auto mode : {CwPoly::kIntersection, CwPoly::kUnion, CwPoly::kDifference})
            for (int order = 0; order < 2; ++order) {
                std::vector<CwPoly::Contour> result;
                // Both orders run because a difference is not symmetric. Neither the number of
                // contours nor their area is checked here, only that each call returns and that no
                // NaN or infinity gets into a result.
                PolyBoolean(order ? other : square, order ? square : other, mode, result);
                for (const auto& contour : result)
                    for (const P& p : contour)
                        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            }
}

void ExpectPoints(const CwPoly& poly, const std::vector<P>& expected, const char* what)
{
    // The assertion leaves only this function, so the loop never indexes past the shorter list,
    // but the calling test goes on.
    ASSERT_EQ(poly.points.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(poly.points[i].x, expected[i].x, 1e-12) << what << " " << i;
        EXPECT_NEAR(poly.points[i].y, expected[i].y, 1e-12) << what << " " << i;
    }
}

TEST(CwPoly, OutsetOffsetsBothSides)
{
    // Going right and then down, the first outline lies above and to the right. Its two shifted
    // lines meet in a mitre at (11, -1), and on the other side at (9, 1). The open ends are only
    // moved sideways.
    const auto corner = CwPoly({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}).Outset(1);
    ASSERT_EQ(corner.size(), 2u);
    ExpectPoints(corner[0], {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}}, "left");
    ExpectPoints(corner[1], {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}}, "right");

    const auto straight = CwPoly({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}).Outset(2);
    // The middle point lies on a straight line and is left out, so three points give two.
    ExpectPoints(straight[0], {{0, -2, 0}, {10, -2, 0}}, "straight");

    const auto closed = Square(0, 0, 10, 10).points;
    CwPoly ring(closed);
    // Repeating the first point makes this a ring. Its start corner gets no mitre: the last edge
    // ends at (-1, 0) and the outline then closes to (0, -1), which cuts that corner off.
    ring.points.push_back(closed[0]);
    const auto sides = ring.Outset(1);
    ASSERT_EQ(sides.size(), 2u);
    for (const CwPoly& side : sides) {
        EXPECT_TRUE(side.points.front() == side.points.back());
        EXPECT_EQ(side.points.size(), 6u);  // start, three mitres, end, the start again
    }
    ExpectPoints(sides[0], {{0, -1, 0}, {11, -1, 0}, {11, 11, 0}, {-1, 11, 0}, {-1, 0, 0}, {0, -1, 0}}, "ring");

    // Repeated points are skipped instead of dividing by zero.
    const auto repeated = CwPoly({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}}).Outset(1);
    ExpectPoints(repeated[0], {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}}, "repeated");
    EXPECT_TRUE(CwPoly({{1, 1, 0}, {1, 1, 0}}).Outset(1).empty());
    EXPECT_TRUE(CwPoly({{1, 1, 0}}).Outset(1).empty());
    // Turning back on itself: no mitre, only finite points.
    for (const CwPoly& side : CwPoly({{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}).Outset(1))
        for (const P& p : side.points)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(CwPoly, FadePoint)
{
    double dx = 0, dy = 0, sx = 0, sy = 0;
    EXPECT_FALSE(CwPoly({{1, 1, 0}}).FindFadePoint(10, &dx, &dy, &sx, &sy));
    // Points on one line span no height and equal points no size at all, so there is nothing to
    // fade towards and the call reports false.
    EXPECT_FALSE(CwPoly({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}).FindFadePoint(10, &dx, &dy, &sx, &sy));
    EXPECT_FALSE(CwPoly({{5, 5, 0}, {5, 5, 0}, {5, 5, 0}}).FindFadePoint(10, &dx, &dy, &sx, &sy));

    // A 200 x 100 rectangle: the farthest corner at -153.4 degrees (cos beyond 1/sqrt 2), so the
    // factors come from the height; the bright point lies towards the lower right.
    ASSERT_TRUE(Square(0, 0, 200, 100).FindFadePoint(10, &dx, &dy, &sx, &sy));
    const double phi = std::atan2(-50, -100);
    // The centre is (100, 50), so the corner (0, 0) lies at (-100, -50) from it. The squared
    // cosine is 0.8 and f is 1.09375; sx is twice that because the shape is twice as wide as high.
    const double f = 0.875 / (std::cos(phi) * std::cos(phi));
    EXPECT_NEAR(sy, f, 1e-12);
    EXPECT_NEAR(sx, 2 * f, 1e-12);
    const double theta = std::atan2(-100, -200);
    const double w = std::hypot(100, 50);
    EXPECT_NEAR(dx, -w * std::cos(theta) / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(dy, -w * std::sin(theta) / std::sqrt(2.0), 1e-9);
    EXPECT_GT(dx, 0);
    EXPECT_GT(dy, 0);
    // Many steps on a small shape: the factor is cut to fit half the height.
    ASSERT_TRUE(Square(0, 0, 20, 10).FindFadePoint(40, &dx, &dy, &sx, &sy));
    EXPECT_NEAR(sy, 5.0 / 40 * 11 / 12, 1e-12);
}

}  // namespace

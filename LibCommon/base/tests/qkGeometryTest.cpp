/*
 * Checks the qk geometry functions against values worked out by hand, and the plane and line fits
 * also against a reference read from a data file. Checks that reduce to a fixed list of numbers
 * are rows of a table: a row's lambda flattens its results into doubles, and one test runs the
 * rows and compares value by value. Matrix, segment-bound and rectangle checks stand as tests of
 * their own. The tests share nothing but constants, so they can run in any order. Where a fit may
 * return its direction with either sign, the result is put into a fixed order or sign before it is
 * compared.
 */
#include "qkGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qk::PointTemplate3D;
using P3 = PointTemplate3D<double>;
using P2 = qk::PointTemplate2D<double>;
using Matrix = qk::MatrixTemplate3D<double>;

// The head values come first, then x, y, z of the points in order. Flat({a, b}, {n}) therefore
// gives seven values, n, a.x, a.y, a.z, b.x, b.y, b.z, and the expected lists below must follow
// that layout.
std::vector<double> Flat(std::initializer_list<P3> points, std::initializer_list<double> head = {})
{
    std::vector<double> out(head);
    for (const P3& p : points) {
        out.push_back(p.x);
        out.push_back(p.y);
        out.push_back(p.z);
    }
    return out;
}

// The computation is stored as a function so that it runs inside the test, under the row's name,
// and not while the table is being built. One tolerance covers all values of a row, counts and
// flags included.
struct GeometryCase {
    const char* name;
    std::function<std::vector<double>()> compute;
    std::vector<double> expected;
    double tolerance;  // 0: exact
};

// Preset for output parameters: a 7 that survives the call shows that the output was not written.
// Rows using it must not have 7 as a genuine result.
const P3 kUntouched(7, 7, 7);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The IsNull rows pin an inclusive bound on the magnitude: an edge of -0.5 still passes at
// tolerance 0.5, while 0.6 fails. NaN must fail too, which holds as long as the test is written as
// a comparison that has to succeed.
const std::vector<GeometryCase> kGeometryCases = {
    {"IsNull within tolerance",
     [] { return std::vector<double>{static_cast<double>(qk::RectTemplate<double>(0.25, -0.5, 0.1, 0).IsNull(0.5))}; },
     {1},
     0},
    {"IsNull edge beyond",
     [] { return std::vector<double>{static_cast<double>(qk::RectTemplate<double>(0, 0, 0, 0.6).IsNull(0.5))}; },
     {0},
     0},
    {"IsNull not a number",
     [] { return std::vector<double>{static_cast<double>(qk::RectTemplate<double>(0, kNaN, 0, 0).IsNull(0.5))}; },
     {0},
     0},
    {"Distance2D vertical", [] { return std::vector<double>{qk::Distance2D(P2(1, 2), P2(1, 7))}; }, {5}, 0},
    {"Distance2D horizontal", [] { return std::vector<double>{qk::Distance2D(P2(-1.5, 2), P2(3.5, 2))}; }, {5}, 0},
    {"Distance2D 3-4-5", [] { return std::vector<double>{qk::Distance2D(P2(0, 0), P2(3, 4))}; }, {5}, 0},
    {"PlaneFromPoints of nothing",
     [] {
         // Both outputs start at 1, so the expected zeros prove that an empty input resets them
         // instead of leaving them as they were.
         P3 origin(1, 1, 1), normal(1, 1, 1);
         const double residual = qk::PlaneFromPoints({}, origin, normal);
         return Flat({origin, normal}, {residual});
     },
     {0, 0, 0, 0, 0, 0, 0},
     0},
    {"PlaneFromPoints of the unit triangle",
     [] {
         P3 origin, normal;
         // The origin is the mean of the three points, (1/3, 1/3, 0). The normal may point either
         // way along z, so only the magnitude of its z is compared.
         const double residual = qk::PlaneFromPoints({P3(0, 0, 0), P3(1, 0, 0), P3(0, 1, 0)}, origin, normal);
         return Flat({origin, P3(normal.x, normal.y, std::fabs(normal.z))}, {residual});
     },
     {0, 1.0 / 3, 1.0 / 3, 0, 0, 0, 1},
     1e-12},
    {"LineFromPoints covers the points",
     [] {
         P3 first, second;
         // The mean is (5, 0, 0) and the points lie 5 to either side, so the ends fall on the
         // points themselves. Which end comes first depends on the sign of the fitted direction,
         // hence the swap by x.
         const bool ok = qk::LineFromPoints({P3(0, 0, 0), P3(10, 0, 0)}, first, second);
         if (first.x > second.x)
             std::swap(first, second);
         return Flat({first, second}, {static_cast<double>(ok)});
     },
     {1, 0, 0, 0, 10, 0, 0},
     1e-12},
    {"LineFromPoints reaches a unit from the mean",
     [] {
         P3 first, second;
         // The mean is at x = 0.1 and the points are only 0.1 away from it. One end stays on its
         // point and the other lies a full unit from the mean: ends at 0 and 1.1, or at 0.2 and
         // -0.9, both give distances 0.1 and 1 on opposite sides.
         qk::LineFromPoints({P3(0, 0, 0), P3(0.2, 0, 0)}, first, second);
         const double a = first.x - 0.1, b = second.x - 0.1;
         const double nearer = std::min(std::fabs(a), std::fabs(b)), farther = std::max(std::fabs(a), std::fabs(b));
         return std::vector<double>{nearer,   farther, static_cast<double>(a * b < 0), first.y, first.z,
                                    second.y, second.z};
     },
     {0.1, 1, 1, 0, 0, 0, 0},
     1e-12},
    {"PointToPlane scales with the normal",
     [] { return Flat({qk::PointToPlane(P3(1, 2, 3), P3(0, 0, 1), P3(0, 0, 2))}); },
     {0, 0, 4},
     1e-12},
    {"Line through the sphere",
     [] {
         P3 a = kUntouched, b = kUntouched;
         // The order of the two crossings matters: the first output is the one farther along from
         // the line's start at x = -5, so x = 1 comes before x = -1.
         const int n = qk::LineIntersectionOfCircle(P3(-5, 0, 0), P3(5, 0, 0), P3(0, 0, 0), 1, a, b);
         return Flat({a, b}, {static_cast<double>(n)});
     },
     {2, 1, 0, 0, -1, 0, 0},
     1e-12},
    {"Line touching the sphere",
     [] {
         P3 a = kUntouched, b = kUntouched;
         // A tangent line counts as one crossing and fills only the first output; the second keeps
         // its 7s.
         const int n = qk::LineIntersectionOfCircle(P3(-5, 1, 0), P3(5, 1, 0), P3(0, 0, 0), 1, a, b);
         return Flat({a, b}, {static_cast<double>(n)});
     },
     {1, 0, 1, 0, 7, 7, 7},
     1e-12},
    {"Line missing the sphere",
     [] {
         P3 a = kUntouched, b = kUntouched;
         // With no crossing neither output is written, so the row can compare exactly.
         const int n = qk::LineIntersectionOfCircle(P3(-5, 2, 0), P3(5, 2, 0), P3(0, 0, 0), 1, a, b);
         return Flat({a, b}, {static_cast<double>(n)});
     },
     {0, 7, 7, 7, 7, 7, 7},
     0},
    {"Planes meeting",
     [] {
         P3 point, direction;
         // The planes z = 0 and x = 2 meet in a line along y. The direction has the sign of the
         // first normal crossed with the second, (0, 0, 1) x (1, 0, 0) = (0, 1, 0), so swapping
         // the planes would turn it round.
         const int n =
             qk::LineIntersectionOfPlanes(P3(0, 0, 0), P3(0, 0, 1), P3(2, 0, 0), P3(1, 0, 0), point, direction);
         return Flat({point, direction}, {static_cast<double>(n)});
     },
     {1, 2, 0, 0, 0, 1, 0},
     1e-12},
    {"Parallel planes",
     [] {
         P3 point, direction;
         // A result of 0 still fills the outputs here: the expected values are the first plane's
         // point (1, 1, 0) and its normal (0, 0, 1), not the second plane's (1, 1, 3) and (0, 0,
         // 2). Callers have to look at the count before using them as a line.
         const int n =
             qk::LineIntersectionOfPlanes(P3(1, 1, 0), P3(0, 0, 1), P3(1, 1, 3), P3(0, 0, 2), point, direction);
         return Flat({point, direction}, {static_cast<double>(n)});
     },
     {0, 1, 1, 0, 0, 0, 1},
     1e-12},
    {"Lines crossing in the x-y plane",
     [] { return Flat({qk::FindIntersection3D(P3(0, 0, 0), P3(2, 0, 0), P3(1, -1, 0), P3(1, 1, 0))}); },
     {1, 0, 0},
     1e-12},
    {"Lines crossing in a tilted plane",
     [] {
         // Both lines lie in a plane with normal (1, 1, 1) and cross at (1, 2, 3).
         const P3 at(1, 2, 3), u(1, -1, 0), v(0, 1, -1);
         // The four points are (0, 3, 3), (3, 0, 3), (1, 1.5, 3.5) and (1, 3, 2), and the crossing
         // lies a third of the way along both pairs. The x-y plane alone would not give the z of
         // 3, so this row covers the general case.
         return Flat({qk::FindIntersection3D(at - u, at + u * 2, at - v * 0.5, at + v)});
     },
     {1, 2, 3},
     1e-12},
    {"Parallel lines",
     [] { return Flat({qk::FindIntersection3D(P3(0, 0, 0), P3(2, 0, 0), P3(0, 1, 0), P3(2, 1, 0))}); },
     {2.0 / 3, 1.0 / 3, 0},
     1e-12},
    {"Point IsNull at the tolerance",
     [] {
         // The tolerance is inclusive and applies per coordinate: the first point is about
         // 1.41e-10 long, yet it is null at 1e-10.
         return std::vector<double>{static_cast<double>(P3(1e-10, -1e-10, 0).IsNull(1e-10)),
                                    static_cast<double>(P3(0, 0, 2e-10).IsNull(1e-10))};
     },
     {1, 0},
     0},
    {"ScaleTo a negative length reverses",
     [] {
         // The length is 5, so scaling to -10 multiplies by -2 and gives (-6, 0, -8). The vector
         // of length 1e-11 is too short to have a usable direction and must stay unchanged.
         P3 v(3, 0, 4);
         v.ScaleTo(-10);
         P3 tiny(1e-11, 0, 0);
         tiny.ScaleTo(5);
         return Flat({v, tiny});
     },
     {-6, 0, -8, 1e-11, 0, 0},
     1e-12},
    {"GetAngle3D right, opposite and clamped",
     [] {
         // For parallel vectors rounding can push the cosine just above 1, where acos would return
         // NaN; the last value must still be 0. Near 1, an error of 1e-16 in the cosine becomes
         // about 1e-8 in the angle, which is why the row allows 1e-7.
         return std::vector<double>{qk::GetAngle3D(P3(2, 0, 0), P3(0, 3, 0)),
                                    qk::GetAngle3D(P3(1, 1, 0), P3(-2, -2, 0)),
                                    qk::GetAngle3D(P3(0.1, 0.1, 0.1), P3(0.3, 0.3, 0.3))};
     },
     {M_PI / 2, M_PI, 0},
     1e-7},
    {"GetDihedral3D signs",
     [] {
         // The axis p2-p3 runs along z and p1 lies on the +x side. A fourth point on the +y side
         // gives +90 degrees, on the -y side -90, and on the same side as p1 zero.
         const P3 p1(1, 0, 0), p2(0, 0, 0), p3(0, 0, 1);
         return std::vector<double>{qk::GetDihedral3D(p1, p2, p3, P3(0, 1, 1)),
                                    qk::GetDihedral3D(p1, p2, p3, P3(0, -1, 1)),
                                    qk::GetDihedral3D(p1, p2, p3, P3(1, 0, 1))};
     },
     {M_PI / 2, -M_PI / 2, 0},
     1e-12},
};

TEST(GeometryTest, Table)
{
    for (const GeometryCase& c : kGeometryCases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> actual = c.compute();
        // Must be an ASSERT, because the loop below indexes the expected list by the actual size.
        // A mismatch ends the whole test, so later rows are not run.
        ASSERT_EQ(actual.size(), c.expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            if (c.tolerance == 0)
                EXPECT_EQ(actual[i], c.expected[i]) << "value " << i;
            else
                EXPECT_NEAR(actual[i], c.expected[i], c.tolerance) << "value " << i;
        }
    }
}

TEST(GeometryTest, MatrixProductAppliesThisMatrixFirst)
{
    // Relies on a new Matrix being the identity, so that setting one entry is enough. Translation
    // sits in the fourth row.
    Matrix shift;  // x + 1
    shift.m[3][0] = 1;
    Matrix scale;  // x * 3
    scale.m[0][0] = 3;
    Matrix shiftThenScale = shift;
    shiftThenScale *= scale;
    // Shifting first gives (1 + 1) * 3 = 6; the other order below gives 1 * 3 + 1 = 4. The two
    // results differ, so a reversed product cannot pass.
    EXPECT_EQ((shiftThenScale * P3(1, 0, 0)).x, 6);
    Matrix scaleThenShift = scale;
    scaleThenShift *= shift;
    EXPECT_EQ((scaleThenShift * P3(1, 0, 0)).x, 4);
}

TEST(GeometryTest, InverseUndoesTheMatrixAndSingularGivesIdentity)
{
    Matrix m;
    // The fourth column is not 0, 0, 0, 1, so an inverse that handles only rotation, scale and
    // shift would fail here.
    const double values[4][4] = {{2, 1, 0, 0.5}, {-1, 3, 2, 0}, {0.5, 0, 1, 1}, {4, -2, 7, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = values[r][c];
    Matrix product = m;
    product *= m.GetInverseMatrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(product.m[r][c], r == c ? 1.0 : 0.0, 1e-12) << r << "," << c;

    // A zero third row makes the determinant 0. The result must be the exact identity, with no
    // trace of the 5 in the shift entry.
    Matrix singular;
    singular.m[2][2] = 0;  // flattens z
    singular.m[3][0] = 5;
    const Matrix inverse = singular.GetInverseMatrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(inverse.m[r][c], r == c ? 1.0 : 0.0) << r << "," << c;
}

TEST(GeometryTest, NormalizeLeavesTinyVectorsAlone)
{
    P3 v(3, 0, 4);
    // Normalize returns the length from before the change, so callers can tell a vector that was
    // too short: the tiny one below reports 1e-11 and keeps its value.
    EXPECT_EQ(v.Normalize(), 5);
    EXPECT_NEAR(v.x, 0.6, 1e-15);
    EXPECT_NEAR(v.z, 0.8, 1e-15);
    P3 tiny(1e-11, 0, 0);
    EXPECT_EQ(tiny.Normalize(), 1e-11);
    EXPECT_EQ(tiny, P3(1e-11, 0, 0));
}

TEST(GeometryTest, FindIntersection2DParallelAndSegmentBounds)
{
    // The directions below are (1, 0) and (1, 5e-8), whose cross product is 5e-8, under the limit.
    P3 out = kUntouched;
    // Nearly parallel: |f| below 1e-7 reports no crossing and leaves the output alone.
    EXPECT_FALSE(qk::FindIntersection2D(P3(0, 0, 0), P3(1, 0, 0), P3(0, 1, 0), P3(1, 1 + 5e-8, 0), &out));
    EXPECT_EQ(out, kUntouched);

    // The crossing is written even off the segments; the result says whether it is on both.
    EXPECT_FALSE(qk::FindIntersection2D(P3(0, 0, 0), P3(1, 0, 2), P3(3, -1, 0), P3(3, 1, 0), &out));
    // The first segment runs from x = 0 to 1, so the crossing at x = 3 is at t = 3, and z is 3 * 2
    // = 6. The second line's z of 0 plays no part.
    EXPECT_NEAR(out.x, 3, 1e-12);
    EXPECT_NEAR(out.z, 6, 1e-12);  // z follows the first line
    // t just past either end, within the tolerance: accepted.
    EXPECT_TRUE(qk::FindIntersection2D(P3(0, 0, 0), P3(1, 0, 0), P3(1 + 5e-10, -1, 0), P3(1 + 5e-10, 1, 0), &out));
    // The first segment has unit length along x, so the crossing's x is t itself. These pairs
    // place the tolerance between 5e-10 and 5e-9 at both ends.
    EXPECT_TRUE(qk::FindIntersection2D(P3(0, 0, 0), P3(1, 0, 0), P3(-5e-10, -1, 0), P3(-5e-10, 1, 0), &out));
    // Beyond the tolerance: rejected.
    EXPECT_FALSE(qk::FindIntersection2D(P3(0, 0, 0), P3(1, 0, 0), P3(1 + 5e-9, -1, 0), P3(1 + 5e-9, 1, 0), &out));
    EXPECT_FALSE(qk::FindIntersection2D(P3(0, 0, 0), P3(1, 0, 0), P3(-5e-9, -1, 0), P3(-5e-9, 1, 0), &out));
    // s, along the second segment, is held to the same bounds.
    EXPECT_TRUE(qk::FindIntersection2D(P3(0, 1 + 5e-10, 0), P3(1, 1 + 5e-10, 0), P3(0.5, 0, 0), P3(0.5, 1, 0), &out));
    // Here t is 0.5, well inside, so s alone decides the result.
    EXPECT_FALSE(qk::FindIntersection2D(P3(0, 1 + 5e-9, 0), P3(1, 1 + 5e-9, 0), P3(0.5, 0, 0), P3(0.5, 1, 0), &out));
}

TEST(GeometryTest, PointBetweenFixedScaleAndSegmentDistance)
{
    // Strictly between: a foot on an end point is outside.
    EXPECT_TRUE(qk::PointBetween(P3(5, 3, 0), P3(0, 0, 0), P3(10, 0, 0)));
    EXPECT_FALSE(qk::PointBetween(P3(0, 3, 0), P3(0, 0, 0), P3(10, 0, 0)));
    EXPECT_FALSE(qk::PointBetween(P3(11, 0, 0), P3(0, 0, 0), P3(10, 0, 0)));

    struct Case {
        P3 p;
        P3 expected;
    };
    // Origin (10, 10), length 5: axis vectors keep axis and sign, a zero vector goes up.
    const Case cases[] = {{P3(10, 30, 7), P3(10, 15, 7)}, {P3(10, 0, 0), P3(10, 5, 0)},
                          {P3(10, 10, 0), P3(10, 5, 0)},  {P3(0, 10, 0), P3(5, 10, 0)},
                          {P3(13, 14, 0), P3(13, 14, 0)}, {P3(16, 18, 0), P3(13, 14, 0)}};
    for (const Case& c : cases) {
        // For (16, 18) the offset from the origin is (6, 8), length 10, so it is halved to (3, 4)
        // and gives (13, 14). Up means smaller y, and z is carried over unchanged.
        const P3 r = qk::FixedScale2D(c.p, P3(10, 10, 0), 5);
        EXPECT_NEAR(r.x, c.expected.x, 1e-12);
        EXPECT_NEAR(r.y, c.expected.y, 1e-12);
        EXPECT_EQ(r.z, c.expected.z);
    }

    // The z of 9 is ignored. Past an end the distance is to that end: (13, 4) is (3, 4) away from
    // (10, 0), hence 5. A segment of no length counts as its point.
    EXPECT_DOUBLE_EQ(qk::DistToLineSegment2D(P3(5, 4, 9), P3(0, 0, 0), P3(10, 0, 0)), 4);
    EXPECT_DOUBLE_EQ(qk::DistToLineSegment2D(P3(13, 4, 0), P3(0, 0, 0), P3(10, 0, 0)), 5);
    EXPECT_DOUBLE_EQ(qk::DistToLineSegment2D(P3(-3, -4, 0), P3(0, 0, 0), P3(10, 0, 0)), 5);
    EXPECT_DOUBLE_EQ(qk::DistToLineSegment2D(P3(3, 4, 0), P3(0, 0, 0), P3(0, 0, 0)), 5);
}

TEST(GeometryTest, RectangleOverlapEqualityAndContainment)
{
    using R = qk::RectTemplate<double>;
    const R a(0, 0, 10, 10);
    struct Case {
        R other;
        bool overlaps;
    };
    // Touching edges or corners is no overlap; a strip 1e-9 wide and high is.
    const Case cases[] = {{R(10, 0, 20, 10), false},       {R(10, 10, 20, 20), false},
                          {R(0, 10, 10, 20), false},       {R(10 - 1e-9, 10 - 1e-9, 20, 20), true},
                          {R(5, 5, 5 + 1e-11, 20), false}, {R(-5, -5, 5, 5), true}};
    for (const Case& c : cases) {
        EXPECT_EQ(a.Overlaps(c.other), c.overlaps) << c.other.top << " " << c.other.left;
        // Overlap has to be symmetric, so the rows are also checked with the rectangles swapped.
        EXPECT_EQ(c.other.Overlaps(a), c.overlaps);
    }
    // A width of 1e-11 counts as empty, and an empty rectangle overlaps nothing, not even itself.
    const R thin(0, 0, 1e-11, 10);
    EXPECT_FALSE(thin.Overlaps(thin));
    EXPECT_TRUE(thin.IsEmpty());
    EXPECT_FALSE(a.IsEmpty());

    EXPECT_TRUE(a.IsEqual(a, 0));
    EXPECT_FALSE(a.IsEqual(R(0, 0, 10, 10 + 1e-12), 0));
    // Comparisons with NaN are false, so such a rectangle is not equal even to itself, however
    // wide the tolerance.
    const R notANumber(0, 0, std::nan(""), 10);
    EXPECT_FALSE(notANumber.IsEqual(notANumber, 1));

    EXPECT_TRUE(R(2, 2, 8, 8).IsWithin(a));
    // Containment includes the edges, unlike overlap.
    EXPECT_TRUE(a.IsWithin(a));
    EXPECT_FALSE(R(2, 2, 12, 8).IsWithin(a));
    EXPECT_FALSE(R(20, 20, 30, 30).IsWithin(a));

    // Beyond the far edge a coordinate comes to the edge less one.
    const qk::PointTemplate2D<double> nearest = a.GetNearestPoint(qk::PointTemplate2D<double>(30, -4));
    EXPECT_EQ(nearest.x, 9);
    // The near edge is itself a valid coordinate, so -4 becomes 0 with nothing added or taken off.
    EXPECT_EQ(nearest.y, 0);

    // A rectangle null within 1e-10 adds nothing to a union.
    const R u = qk::operator|(R(1e-11, 0, 0, -1e-11), R(5, 5, 6, 6));
    // Had the null rectangle counted, the union would reach back to about 0 instead of starting at
    // 5.
    EXPECT_TRUE(u.IsEqual(R(5, 5, 6, 6), 0));
}

TEST(GeometryTest, DistancesToLinesSegmentsAndRectangles)
{
    // Beyond either end of the segment the end counts; beside it the perpendicular.
    EXPECT_DOUBLE_EQ(qk::DistSquaredToLineSegment2D(P3(13, 4, 0), P3(0, 0, 0), P3(10, 0, 0)), 25);
    EXPECT_DOUBLE_EQ(qk::DistSquaredToLineSegment2D(P3(-3, 4, 0), P3(0, 0, 0), P3(10, 0, 0)), 25);
    EXPECT_DOUBLE_EQ(qk::DistSquaredToLineSegment2D(P3(5, 3, 0), P3(0, 0, 0), P3(10, 0, 0)), 9);
    EXPECT_DOUBLE_EQ(qk::DistSquaredToLineSegment2D(P3(3, 4, 0), P3(0, 0, 0), P3(0, 0, 0)), 25);
    // The distance from (5, 3) to the line y = x is 2 / sqrt(2), so its square is 2.
    EXPECT_DOUBLE_EQ(qk::DistSquaredToLine2D(P2(5, 3), P2(0, 0), P2(1, 1)), 2);
    // Ends 0.05 apart make a point of the line.
    EXPECT_DOUBLE_EQ(qk::DistSquaredToLine2D(P2(3, 4), P2(0, 0), P2(0.05, 0)), 25);

    const qk::RectTemplate<double> r(0, 0, 10, 10);
    struct Case {
        P2 p1, p2;
        bool flagOnly;
        double expected;
    };
    // The slanted line is y = x + 10 + 3s. Its distance from the corner (0, 10) is 3s / sqrt(2) =
    // 3; with flagOnly the same line gives 1 in place of the distance.
    const double s = std::sqrt(2.0);
    const Case cases[] = {
        {P2(0, -5), P2(0, 5), false, 0},  // vertical through the left edge
        {P2(15, -5), P2(15, 5), true, 5},  // vertical beside: flagOnly does not apply
        {P2(-5, 20), P2(5, 20), false, 10},  // horizontal below
        {P2(0, 10 + 3 * s), P2(3 * s, 10 + 6 * s), false, 3},  // slanted, nearest corner 3 away
        {P2(0, 10 + 3 * s), P2(3 * s, 10 + 6 * s), true, 1},
        {P2(-1, -1), P2(11, 11), false, 0},  // through the rectangle
    };
    for (const Case& c : cases)
        EXPECT_NEAR(qk::DistRectToLine2D(r, c.p1, c.p2, c.flagOnly), c.expected, 1e-9)
            << c.p1.x << "," << c.p1.y << " " << c.p2.x << "," << c.p2.y;
}

// A noisy cloud of 50 points with reference fits from numpy.linalg.eigh (tools/data/make_fit_cloud.py).
struct FitFixture {
    std::vector<P3> points;
    P3 origin, direction, normal;
    double residual = 0;
    // Kept in file order, which the line check needs when it matches the fitted ends to these.
    std::vector<P3> ends;
};

// Reads lines of a key followed by numbers. Points and ends accumulate, while a repeated origin,
// direction, normal or residual replaces the earlier one. A file that cannot be opened yields an
// empty fixture without an error, so the caller has to check the counts.
FitFixture ReadFitFixture()
{
    FitFixture f;
    std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/fit_cloud.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        P3 p;
        // The residual has a single number and must be handled before the read of three below,
        // which would fail and skip the line.
        if (key == "residual") {
            fields >> f.residual;
            continue;
        }
        // Passes over blank lines and others without three numbers after the key; a line with
        // three numbers but an unknown key falls through the chain below and is dropped.
        if (!(fields >> p.x >> p.y >> p.z))
            continue;
        if (key == "point")
            f.points.push_back(p);
        else if (key == "origin")
            f.origin = p;
        else if (key == "direction")
            f.direction = p;
        else if (key == "normal")
            f.normal = p;
        else if (key == "end")
            f.ends.push_back(p);
    }
    return f;
}

// The tolerance applies per coordinate. Failures are reported but do not stop the test.
void ExpectNear(const P3& actual, const P3& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(GeometryTest, FitsOfANoisyCloudMatchTheReference)
{
    const FitFixture f = ReadFitFixture();
    // These checks catch a missing or short data file, and the second one guards the indexing of
    // the two ends further down.
    ASSERT_EQ(f.points.size(), 50u);
    ASSERT_EQ(f.ends.size(), 2u);

    P3 origin, normal;
    const double residual = qk::PlaneFromPoints(f.points, origin, normal);
    ExpectNear(origin, f.origin, 1e-9);
    // A plane's normal is defined only up to sign, so it is flipped when its dot product with the
    // reference is negative.
    const double sign = normal.x * f.normal.x + normal.y * f.normal.y + normal.z * f.normal.z < 0 ? -1 : 1;
    ExpectNear(normal * sign, f.normal, 1e-9);
    EXPECT_NEAR(residual, f.residual, 1e-9);

    P3 first, second;
    EXPECT_TRUE(qk::LineFromPoints(f.points, first, second));
    // The fitted direction's sign decides which end comes first.
    const P3 along = second - first;
    // A positive dot product of the two end-to-end vectors means both run the same way; otherwise
    // the reference ends are compared in swapped order.
    const bool sameWay = along.x * (f.ends[1].x - f.ends[0].x) + along.y * (f.ends[1].y - f.ends[0].y) +
            along.z * (f.ends[1].z - f.ends[0].z) >
        0;
    ExpectNear(first, sameWay ? f.ends[0] : f.ends[1], 1e-9);
    ExpectNear(second, sameWay ? f.ends[1] : f.ends[0], 1e-9);
}

}  // namespace

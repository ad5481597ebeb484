// 3-D points, lines, planes, centroids, normals and constraints computed from atoms, checked
// against values worked by hand; their deletion with undo as their atoms go; and their exchange
// nodes read into a fresh page and written again.

#include "GeometryObjects.h"
#include "AltGroupObject.h"
#include "ArrowServices.h"
#include "GeometryBasisSet.h"
#include "GraphicObjectServices.h"
#include "TextObjectServices.h"

#include "AtomTestKit.h"
#include "ObjectDeletion.h"
#include "ReadBackKit.h"
#include "RecordingPort.h"
#include "ZVSpline.h"
#include "ZVXTestKit.h"

#include "ZVXDocument.h"
#include "ZVXMLParser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

// The document's settings the constructions read.
constexpr double kObjectsBond = 600;  // "BondLength"
constexpr double kLine = 20;  // "LineWidth"
constexpr double kMargin = 40;  // "MarginWidth"
constexpr double kTolerance = 100;  // 5 pixels at 20 units a pixel

// Compares each coordinate on its own, so the slack bounds the error along one axis and not the
// distance between the points.
void ExpectNear(const Point& actual, const Point& expected, double slack = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, slack);
    EXPECT_NEAR(actual.y, expected.y, slack);
    EXPECT_NEAR(actual.z, expected.z, slack);
}

// The query, arrow and graphics slots filled with the real providers, over the test bed.
struct GeometrySlots {
    // Install hands back the provider it replaces. Emptying the slots first saves the test bed's
    // providers; were the real ones installed before this, the destructor would put the wrong ones
    // back.
    GeometrySlots()
    {
        queries = ZvServices::Queries().Install(nullptr);
        arrows = ZvServices::Arrows().Install(nullptr);
        graphics = ZvServices::Graphics().Install(nullptr);
        InstallAltGroupServices();
        InstallArrowServices();
        InstallGraphicObjectServices();
    }
    // Puts back the three providers saved at construction, so a later test finds the slots as this
    // one did.
    ~GeometrySlots()
    {
        ZvServices::Queries().Install(queries);
        ZvServices::Arrows().Install(arrows);
        ZvServices::Graphics().Install(graphics);
    }
    // Shared ownership keeps the replaced providers alive while they are out of their slots.
    std::shared_ptr<ZvQueryService> queries;
    std::shared_ptr<ZvArrowService> arrows;
    std::shared_ptr<ZvGraphicService> graphics;
};

// Fixture whose helpers build a feature or constraint over given objects and compute it at once,
// so a test can read its position or figure on the next line.
struct Geometry : AtomPageTest {
    ZVAtom* At(double x, double y, double z = 0) { return page.MakeZVAtom(Point(x, y, z), nullptr, -1); }
    // Makes the object empty, then sets its value and basis, and finally computes it with
    // Invalidate and Validate. The order of the basis is kept and matters: it sets the direction
    // of a distance and the side of a plane's normal.
    ZVGeometry* Make(ZVXGeometricFeature feature, const std::vector<ZVObject*>& basis, double value = 0)
    {
        ZVGeometry* made = page.MakeZVGeometry(feature, -1);
        made->SetRelationValue(value);
        BasisOf(made)->AddBasisObjects(basis);
        made->Invalidate();
        made->Validate();
        return made;
    }
    // Same course as Make, with a range in place of the relation value. The limits are the allowed
    // range, not the measured value, so they need not fit the atoms' real distance or angle.
    ZVConstraint* Constrain(ZVXConstraintType kind, const std::vector<ZVObject*>& basis, double low = 0,
                            double high = 1)
    {
        ZVConstraint* made = page.MakeZVConstraint(kind, -1);
        BasisOf(made)->AddBasisObjects(basis);
        made->SetLowerValue(low);
        made->SetUpperValue(high);
        made->Invalidate();
        made->Validate();
        return made;
    }
    // The cast to a reference throws std::bad_cast when the feature is not a line, which fails the
    // test at once instead of passing a null pointer on.
    static ZVGeometryLine& Line(ZVGeometry* g) { return dynamic_cast<ZVGeometryLine&>(*g); }
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot stand in a
    // function that returns one. After a failure the corners mean nothing.
    static std::array<Point, 4> Corners(const ZVObject* plane)
    {
        std::array<Point, 4> corners;
        Point n;
        EXPECT_TRUE(GetPlaneFrame(plane, corners, n));
        return corners;
    }
    // Takes the same frame as Corners and keeps the normal, whose sign depends on the order of the
    // plane's basis.
    static Point Normal(const ZVObject* plane)
    {
        std::array<Point, 4> corners;
        Point n;
        EXPECT_TRUE(GetPlaneFrame(plane, corners, n));
        return n;
    }
    // As a member it is built after the AtomPageTest base and destroyed before it, so the
    // providers are swapped while the test bed exists.
    GeometrySlots slots;
};

// A percentage is a fraction of the way from the first atom to the second; a distance is in
// Angstroms from the first atom towards the second, whatever the gap between them.
TEST_F(Geometry, PointsBetweenTwoAtomsFollowTheRelationValue)
{
    // A 3-4-5 direction, the atoms 1200 units (two bond lengths) apart at one height.
    ZVAtom* a = At(100, 100, 50);
    // 720 and 960 are 0.6 and 0.8 of 1200, so a quarter of the way adds 180 and 240 to A and gives
    // (280, 340).
    ZVAtom* b = At(100 + 720, 100 + 960, 50);
    struct Case {
        ZVXGeometricFeature feature;
        double value;
        Point expected;
    } cases[] = {
        {kZVXGeometricFeature_PointFromPointPointPercentage, 0.5, {460, 580, 50}},
        {kZVXGeometricFeature_PointFromPointPointPercentage, 0.25, {280, 340, 50}},
        // 1.523 Angstrom is one bond length along A-B.
        {kZVXGeometricFeature_PointFromPointPointDistance, kAngstromsPerFixedLen, {100 + 360, 100 + 480, 50}},
    };
    for (const Case& c : cases)
        ExpectNear(Make(c.feature, {a, b}, c.value)->GetPos(), c.expected);
    // The order of the basis gives the direction.
    ExpectNear(Make(kZVXGeometricFeature_PointFromPointPointDistance, {b, a}, kAngstromsPerFixedLen)->GetPos(),
               {100 + 360, 100 + 480, 50});
    // Half a bond length is 300 units, which is 180 in x and 240 in y, taken back from B towards
    // A: (640, 820).
    ExpectNear(Make(kZVXGeometricFeature_PointFromPointPointDistance, {b, a}, kAngstromsPerFixedLen / 2)->GetPos(),
               {820 - 180, 1060 - 240, 50});

    // The midpoint carries z along.
    ZVAtom* high = At(0, 0, 300);
    // The atoms lie at heights 50 and 300, so the middle is at 175.
    ExpectNear(Make(kZVXGeometricFeature_PointFromPointPointPercentage, {a, high}, 0.5)->GetPos(), {50, 50, 175});
}

TEST_F(Geometry, ACentroidFollowsItsAtomsWhenTheyMove)
{
    ZVAtom* a = At(0, 0, 0);
    ZVAtom* b = At(300, 0, 90);
    ZVAtom* c = At(0, 600, 0);
    // The mean of the three atoms: 300 / 3, 600 / 3 and 90 / 3.
    ZVGeometry* centroid = Make(kZVXGeometricFeature_CentroidFromPoints, {a, b, c});
    ExpectNear(centroid->GetPos(), {100, 200, 30});
    {
        // The move is not under test as an undoable change, so recording is off until the end of
        // this block.
        UndoDisabler noUndo(&document);
        c->SetPos(Point(0, 900, 30));
    }
    // No Invalidate here, unlike in Make: the new mean has to come from the atom's move and
    // Validate alone. The y values now add up to 900 and the z values to 120, giving 300 and 40.
    centroid->Validate();
    ExpectNear(centroid->GetPos(), {100, 300, 40});
}

TEST_F(Geometry, ALineThroughCollinearAtomsReachesATenthBeyondBothEnds)
{
    ZVAtom* a = At(100, 200, 0);
    ZVAtom* b = At(400, 200, 0);
    ZVAtom* c = At(1100, 200, 0);
    // The atoms span 1000 units from x = 100 to 1100, so a tenth is 100 and the ends fall at 0 and
    // 1200. The 0.5 is the deviation that the tag shows.
    ZVGeometry* line = Make(kZVXGeometricFeature_LineFromPoints, {a, b, c}, 0.5);
    Point first = Line(line).GetEndPoint1();
    Point second = Line(line).GetEndPoint2();
    // The test does not fix which end comes first, so the ends are sorted by x before they are
    // compared.
    if (first.x > second.x)
        std::swap(first, second);
    ExpectNear(first, {0, 200, 0}, 1e-3);
    ExpectNear(second, {1200, 200, 0}, 1e-3);
    // The position is the middle of the drawn segment, 600, and not the mean of the atoms, which
    // would be about 533.
    ExpectNear(line->GetPos(), {600, 200, 0}, 1e-3);

    // Hit along the segment within the tolerance, not beyond its ends.
    EXPECT_TRUE(line->Near(Point(700, 200 + kTolerance - 1, 0)));
    EXPECT_FALSE(line->Near(Point(700, 200 + kTolerance + 1, 0)));
    // This point lies exactly on the line's extension, so a test against an endless line would
    // accept it; the segment's end has to turn it away.
    EXPECT_FALSE(line->Near(Point(1200 + kTolerance + 1, 200, 0)));
    // Three points on the line: the deviation tag shows the allowed deviation.
    ASSERT_NE(line->GetTag("deviation"), nullptr);
}

TEST_F(Geometry, APlaneThroughThreeAtomsFramesThemAndIsHitOnItsOutlineOnly)
{
    ZVAtom* a = At(0, 0, 0);
    ZVAtom* b = At(300, 0, 0);
    ZVAtom* c = At(0, 200, 0);
    ZVGeometry* plane = Make(kZVXGeometricFeature_PlaneFromPoints, {a, b, c});
    // The frame stands 80 units clear of the atoms on each side, so it runs from -80 to 380 in x
    // and from -80 to 280 in y.
    const double m = 2 * kMargin;
    // Starting values far outside the frame, so the first corner replaces them all. Taking the
    // extremes keeps the check free of the order of the corners.
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const Point& corner : Corners(plane)) {
        EXPECT_NEAR(corner.z, 0, 1e-9);
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    EXPECT_NEAR(left, -m, 1e-9);
    EXPECT_NEAR(right, 300 + m, 1e-9);
    EXPECT_NEAR(top, -m, 1e-9);
    EXPECT_NEAR(bottom, 200 + m, 1e-9);
    // The centre of the frame, not the mean of the atoms, which would be (100, 66.7, 0).
    ExpectNear(plane->GetPos(), {150, 100, 0}, 1e-9);

    // The nearest side is 180 units away, more than the tolerance of 100, so a hit here could come
    // only from counting the inside.
    EXPECT_FALSE(plane->Near(Point(150, 100, 0)));
    EXPECT_TRUE(plane->Near(Point(-m, 100, 0)));
    // 50 units outside the lower edge, still within the tolerance.
    EXPECT_TRUE(plane->Near(Point(150, 200 + m + kTolerance / 2, 0)));

    // (c - a) x (b - a) points down z; the reversed order turns the normal round.
    ExpectNear(Normal(plane), {0, 0, -1}, 1e-9);
    // Starting from c, the product is (a - c) x (b - c) = (0, -200, 0) x (300, -200, 0), whose z
    // is +60000.
    ZVGeometry* reversed = Make(kZVXGeometricFeature_PlaneFromPoints, {c, b, a});
    ExpectNear(Normal(reversed), {0, 0, 1}, 1e-9);
}

// With more points than the shape needs, the result must lie between them, so the expected figures
// come from the points' mean and symmetry.
TEST_F(Geometry, FittedLinesAndPlanesAreLeastSquaresFits)
{
    // Three points off a line: the fit runs through their mean along x.
    ZVGeometry* line = Make(kZVXGeometricFeature_LineFromPoints, {At(0, -10), At(300, 20), At(600, -10)});
    Point first = Line(line).GetEndPoint1();
    Point second = Line(line).GetEndPoint2();
    if (first.x > second.x)
        std::swap(first, second);
    ExpectNear(first, {-60, 0, 0}, 1e-6);
    ExpectNear(second, {660, 0, 0}, 1e-6);

    // Four corners of a saddle: the plane through their mean, square to z.
    ZVGeometry* plane =
        Make(kZVXGeometricFeature_PlaneFromPoints, {At(0, 0, 20), At(600, 0, -20), At(600, 600, 20), At(0, 600, -20)});
    const Point n = Normal(plane);
    // Only the direction of the fitted normal is checked; either sign describes the same plane.
    EXPECT_NEAR(std::fabs(n.z), 1, 1e-9);
    ExpectNear(plane->GetPos(), {300, 300, 0}, 1e-9);
    for (const Point& corner : Corners(plane)) {
        // Each corner lies 380 from the centre in x and in y: half the 600 side plus the margin of
        // 80.
        EXPECT_NEAR(std::fabs(corner.x - 300), 300 + 2 * kMargin, 1e-9);
        EXPECT_NEAR(std::fabs(corner.y - 300), 300 + 2 * kMargin, 1e-9);
    }
}

TEST_F(Geometry, ANormalRunsFiftyLineWidthsFromTheFootOfItsPoint)
{
    // Braced lists are evaluated from left to right, so the atoms enter the basis in the order
    // written and this normal points down z, as in the plane test above.
    ZVGeometry* plane = Make(kZVXGeometricFeature_PlaneFromPoints, {At(0, 0), At(300, 0), At(0, 200)});
    const Point n = Normal(plane);
    // A point on the plane: from 50 line widths out on the side of n down to the point.
    ZVGeometry* onPlane = Make(kZVXGeometricFeature_NormalFromPointPlane, {At(100, 50, 0), plane});
    ExpectNear(Line(onPlane).GetEndPoint2(), {100, 50, 0});
    // 50 line widths of 20 make 1000 units, so with n pointing down the far end is at z = -1000.
    ExpectNear(Line(onPlane).GetEndPoint1(), Point(100, 50, 0) + n * (50 * kLine));
    // A point above it: the foot is under the point, the far end on the other side.
    ZVGeometry* above = Make(kZVXGeometricFeature_NormalFromPointPlane, {plane, At(100, 50, 300)});
    ExpectNear(Line(above).GetEndPoint2(), {100, 50, 0});
    // The length is counted from the foot, so the point's height of 300 does not change it.
    ExpectNear(Line(above).GetEndPoint1(), {100, 50, -50 * kLine});

    // A plane through a point and that normal holds the normal's line.
    ZVGeometry* through = Make(kZVXGeometricFeature_PlaneFromPointLine, {At(400, 50, 0), above});
    const Point m = Normal(through);
    EXPECT_NEAR(m.z, 0, 1e-9);
    EXPECT_NEAR(std::fabs(m.y), 1, 1e-9);
}

TEST_F(Geometry, ConstraintsMeasureBetweenAtomsLinesAndPlanes)
{
    ZVAtom* a = At(0, 0, 0);
    ZVAtom* b = At(600, 0, 0);
    // 600 units are about 1.523 Angstrom, outside the range of 2.5 to 3.5; the constraint is
    // measured and drawn all the same.
    ZVConstraint* distance = Constrain(kZVXConstraintType_Distance, {a, b}, 2.5, 3.5);
    // Entries 1 and 2 are the ends of the measured stretch. Entry 3 matters when one end is a
    // plane or a line, as in the cases below.
    std::array<Point, 4> p = GetDistancePoints(distance);
    ExpectNear(p[1], {0, 0, 0});
    ExpectNear(p[2], {600, 0, 0});
    ExpectNear(distance->GetPos(), {300, 0, 0});
    ASSERT_NE(distance->GetTag("distance"), nullptr);

    // A point over a plane: the perpendicular to its foot, then on to the plane's centre.
    ZVGeometry* plane = Make(kZVXGeometricFeature_PlaneFromPoints, {At(0, 0), At(300, 0), At(0, 200)});
    ZVConstraint* toPlane = Constrain(kZVXConstraintType_Distance, {At(50, 60, 400), plane});
    p = GetDistancePoints(toPlane);
    ExpectNear(p[1], {50, 60, 400});
    ExpectNear(p[2], {50, 60, 0});
    // The centre of the plane's frame, which runs from -80 to 380 and from -80 to 280.
    ExpectNear(p[3], {150, 100, 0});

    // A point beside a line: the foot on the line in the drawing plane, then its middle.
    ZVGeometry* line = Make(kZVXGeometricFeature_LineFromPoints, {At(0, 500), At(1000, 500)});
    p = GetDistancePoints(Constrain(kZVXConstraintType_Distance, {At(200, 100), line}));
    ExpectNear(p[2], {200, 500, 0}, 1e-6);
    // The line reaches from -100 to 1100 with its overhang, so its middle is at x = 500.
    ExpectNear(p[3], {500, 500, 0}, 1e-6);
}

TEST_F(Geometry, AnAngleArcCentresOnTheMiddleAtom)
{
    // Arms of 400 and 200: radius min(600, 600 / 4) = 150.
    std::vector<ZVObject*> basis{At(400, 1000), At(0, 1000), At(0, 800)};
    // Results: a is the centre of the arc and b and c are its ends on the two arms. The points d
    // to g are read in the dihedral test.
    Point a, b, c, d, e, f, g;
    ASSERT_TRUE(CalcAngleFromGeometries(basis, kObjectsBond, a, b, c, d, e, f, g));
    ExpectNear(a, {0, 1000, 0});
    ExpectNear(b, {150, 1000, 0});
    ExpectNear(c, {0, 850, 0});
    EXPECT_NEAR(qk::GetAngle3D(a - b, a - c), M_PI / 2, 1e-12);

    ZVConstraint* angle = Constrain(kZVXConstraintType_Angle, basis, 85, 95);
    ASSERT_NE(GetAngleFigure(angle), nullptr);
    ASSERT_NE(angle->GetTag("angle"), nullptr);
    // The middle of the arc, on the bisector at the radius.
    ExpectNear(angle->GetPos(), {150 * std::sqrt(0.5), 1000 - 150 * std::sqrt(0.5), 0}, 1e-9);
}

// Seen along the central bond, the end atoms' directions form the angle, so the arc is centred on
// the middle of that bond.
TEST_F(Geometry, ADihedralLaysItsArmsAcrossTheCentralBond)
{
    // Bond along x; the end atoms at 90 degrees about it.
    std::vector<ZVObject*> basis{At(0, 300, 0), At(0, 0, 0), At(600, 0, 0), At(600, 0, 300)};
    Point a, b, c, d, e, f, g;
    ASSERT_TRUE(CalcAngleFromGeometries(basis, kObjectsBond, a, b, c, d, e, f, g));
    ExpectNear(a, {300, 0, 0});
    // Both arms must be square to the bond, which runs along x, or the angle between them would
    // not be the dihedral.
    EXPECT_NEAR((b - a).x, 0, 1e-9);
    EXPECT_NEAR((c - a).x, 0, 1e-9);
    EXPECT_NEAR(qk::GetAngle3D(b - a, c - a), M_PI / 2, 1e-9);
    // The last four results carry the dihedral itself. Its sign depends on the sense of turning,
    // so the size alone is compared.
    EXPECT_NEAR(std::fabs(qk::GetDihedral3D(d, e, f, g)), M_PI / 2, 1e-9);
    // Two lines, two planes and four points are figures; two points are not.
    EXPECT_FALSE(CalcAngleFromGeometries({basis[0], basis[1]}, kObjectsBond, a, b, c, d, e, f, g));
}

TEST_F(Geometry, AnExclusionSphereDrawsACircleAndTwoFlattenedEllipses)
{
    ZVConstraint* sphere = Constrain(kZVXConstraintType_ExclusionSphere, {At(1000, 1000)}, 0, 2);
    // The upper limit is the radius in Angstroms: 2 / 1.523 of a bond length of 600, about 788
    // units.
    const double r = 2 * kObjectsBond / kAngstromsPerFixedLen;
    const std::vector<const ZVGraphicEllipse*> figure = GetSphereFigure(sphere);
    ASSERT_EQ(figure.size(), 3u);
    const ZVObject::Rect bounds = sphere->GetBoundsWithoutTags();
    EXPECT_NEAR(bounds.right - bounds.left, 2 * r, 1e-9);
    EXPECT_NEAR(figure[0]->GetBoundsWithoutTags().bottom - figure[0]->GetBoundsWithoutTags().top,
                figure[0]->GetBoundsWithoutTags().right - figure[0]->GetBoundsWithoutTags().left, 1);
    const ZVObject::Rect flat = figure[1]->GetBoundsWithoutTags();
    // The second ellipse is the circle flattened to about 0.4 of its width; the slack leaves room
    // for the line width in its bounds.
    EXPECT_NEAR((flat.bottom - flat.top) / (flat.right - flat.left), 0.4, 0.02);
    EXPECT_TRUE(sphere->Near(Point(1000 + r, 1000, 0)));
    // 200 units outside the rim, twice the tolerance.
    EXPECT_FALSE(sphere->Near(Point(1000 + r + 2 * kTolerance, 1000, 0)));
}

TEST_F(Geometry, EveryKindDrawsOnScreen)
{
    ZVAtom* a = At(0, 0);
    ZVAtom* b = At(600, 0);
    ZVAtom* c = At(0, 600);
    // Made ahead of the list because the normal below needs it as part of its basis.
    ZVGeometry* plane = Make(kZVXGeometricFeature_PlaneFromPoints, {a, b, c});
    const std::vector<ZVObject*> made{
        Make(kZVXGeometricFeature_CentroidFromPoints, {a, b, c}),
        Make(kZVXGeometricFeature_LineFromPoints, {a, b}),
        plane,
        Make(kZVXGeometricFeature_NormalFromPointPlane, {At(100, 100), plane}),
        Constrain(kZVXConstraintType_Distance, {a, b}),
        Constrain(kZVXConstraintType_Angle, {a, b, c}),
        Constrain(kZVXConstraintType_ExclusionSphere, {a}),
    };
    for (ZVObject* object : made) {
        // A new port for each object, so an empty record points to the object that drew nothing.
        RecordingPort port;
        CwPortBase* p = &port;
        object->DrawGraphicQD(p);
        EXPECT_FALSE(port.Names().empty()) << object->GetID();
    }
}

// The deletion runs down a chain: without a the midpoint has one atom left and goes, the distance
// then has only c and goes too, while the sphere can live on c alone.
TEST_F(Geometry, ErasingAnAtomDeletesWhatFallsBelowItsMinimumInOneUndoableStep)
{
    ZVAtom* a = At(0, 0);
    ZVAtom* b = At(600, 0);
    ZVAtom* c = At(0, 600);
    ZVGeometry* point = Make(kZVXGeometricFeature_PointFromPointPointPercentage, {a, b}, 0.5);
    ZVConstraint* distance = Constrain(kZVXConstraintType_Distance, {point, c});
    ZVConstraint* sphere = Constrain(kZVXConstraintType_ExclusionSphere, {point, c});
    // Drops the steps recorded while building, so the undo below reverses the deletion and nothing
    // before it.
    document.undoSteps.clear();

    DoDelete(a, true, false);
    EXPECT_TRUE(page.Geometries().empty());
    EXPECT_TRUE(page.Constraints().size() == 1 && page.Constraints().front() == sphere);
    EXPECT_EQ(sphere->GetBasisObjects(), (std::vector<ZVObject*>{c}));

    document.PerformUndoSteps();
    ASSERT_EQ(page.Geometries().size(), 1u);
    // The same object comes back, not a copy, so pointers taken before the deletion are good
    // again.
    EXPECT_EQ(page.Geometries().front(), point);
    // The order is compared as well, since it gives the direction from the first atom to the
    // second.
    EXPECT_EQ(point->GetBasisObjects(), (std::vector<ZVObject*>{a, b}));
    EXPECT_EQ(distance->GetBasisObjects(), (std::vector<ZVObject*>{point, c}));
    EXPECT_EQ(sphere->GetBasisObjects(), (std::vector<ZVObject*>{point, c}));
    EXPECT_EQ(page.Constraints().size(), 2u);
    // Throws away the position held from before, so 300 has to be worked out again from the
    // restored basis.
    point->Invalidate();
    ExpectNear(point->GetPos(), {300, 0, 0});
}

TEST_F(Geometry, TheBasisRecordsOnlyRealChanges)
{
    ZVAtom* a = At(0, 0);
    ZVAtom* b = At(600, 0);
    ZVAtom* outsider = At(900, 0);
    ZVGeometry* point = Make(kZVXGeometricFeature_PointFromPointPointPercentage, {a, b}, 0.5);
    document.undoSteps.clear();
    // Adding a member again and removing a stranger change nothing, so neither may leave a step
    // behind.
    point->AddBasisObject(a);
    point->RemoveBasisObject(outsider);
    EXPECT_TRUE(document.undoSteps.empty());
    // A list of non-members still records one step.
    BasisOf(point)->RemoveBasisObjects({outsider});
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{207}));
    // Replacing with fewer than the minimum leaves the object alive.
    BasisOf(point)->ReplaceBasisObjects({a});
    EXPECT_EQ(page.Geometries().size(), 1u);
    // Reverses both steps, the list removal that changed nothing and the replacement, and must end
    // at the basis first given.
    document.PerformUndoSteps();
    EXPECT_EQ(point->GetBasisObjects(), (std::vector<ZVObject*>{a, b}));
}

// A set basis that takes atoms only.
struct AtomBasis : ZVBasisSet {
    using ZVBasisSet::ZVBasisSet;
    // Takes classes derived from ZVAtom too, and answers false for null, since the cast of a null
    // pointer is null.
    bool CanAddBasisObject(const ZVObject* o) const override { return dynamic_cast<const ZVAtom*>(o) != nullptr; }
};

TEST_F(Geometry, ASetBasisRecordsRealChangesAndDeletesItsParentWhenEmptied)
{
    // Qualified because the fixture's own Make would otherwise hide the test bed's.
    TestObject* parent = testbed::Make<TestObject>(page);
    ZVAtom* a = At(0, 0);
    ZVAtom* b = At(600, 0);
    ZVAtom* outsider = At(900, 0);
    AtomBasis basis(parent);
    basis.AddBasisObjects({a, b});
    document.undoSteps.clear();
    basis.AddBasisObject(a);
    basis.RemoveBasisObject(outsider);
    // Unlike the ordered basis above, the set records nothing for a list of objects it does not
    // hold.
    basis.RemoveBasisObjects({parent});
    EXPECT_TRUE(document.undoSteps.empty());

    // The members equal the selection's atoms; the parent itself is not addable.
    a->SetLassoed(true);
    b->SetLassoed(true);
    parent->SetLassoed(true);
    // Three objects are selected, yet the basis of two is equal: those that CanAddBasisObject
    // refuses are left out of the comparison.
    EXPECT_TRUE(basis.EqualBasis(page.LassoedOnly()));
    page.NothingLassoed();
    a->SetLassoed(true);
    // With a alone selected, b is missing from the selection, so a mere subset does not count as
    // equal.
    EXPECT_FALSE(basis.EqualBasis(page.LassoedOnly()));

    basis.RemoveBasisObjects({a, b});
    EXPECT_TRUE(parent->IsDeleted());
    document.PerformUndoSteps();
    // One undo has to bring back both members, although the parent was deleted by the same
    // removal.
    EXPECT_EQ(basis.GetBasisObjects(), (ZVObjectSet<ZVObject*>{a, b}));
}

TEST_F(Geometry, ClearingARangeTagDeletesTheConstraintAndUndoBringsItBack)
{
    ZVConstraint* distance = Constrain(kZVXConstraintType_Distance, {At(0, 0), At(600, 0)}, 1, 2);
    document.undoSteps.clear();
    // A null tag clears the range tag, and a distance constraint does not outlive it.
    distance->SetTag("distance", nullptr, false);
    EXPECT_TRUE(page.Constraints().empty());
    // The constraint is out of the page's list but can still be read through its pointer, and undo
    // puts it back.
    EXPECT_TRUE(distance->IsDeleted());
    document.PerformUndoSteps();
    ASSERT_EQ(page.Constraints().size(), 1u);
    EXPECT_FALSE(distance->IsDeleted());
}

// ---- exchange trees ----

// The XML start tags (with their attributes) of the geometry and constraint nodes of a tree.
std::vector<std::string> DerivedNodes(const ZVXObject& tree)
{
    // Collected depth first, a node before its descendants, so two trees compare equal only when
    // their nodes come in the same order.
    std::vector<std::string> heads;
    for (const auto& [tag, child] : tree.Children()) {
        if (tag == kZVXObj_Geometry || tag == kZVXObj_Constraint) {
            const std::string xml = zvxkit::WriteXML(*child);
            // Cutting at the first closing bracket drops the node's content, which keeps the range
            // tags inside a constraint out of the comparison.
            heads.push_back(xml.substr(0, xml.find('>')));
        }
        // Goes into geometry and constraint nodes as well as the others, so nested ones are found.
        for (std::string& head : DerivedNodes(*child))
            heads.push_back(std::move(head));
    }
    return heads;
}

class GeometryReadBack : public ReadBackTest {
protected:
    GeometryReadBack()
    {
        // The active table is shared by all the tests in the process, so it is loaded only when it
        // is still empty.
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        InstallTextObjectServices();
    }
    // Built before the constructor's body runs, so the query, arrow and graphics providers are in
    // place when the text services are installed.
    GeometrySlots slots;
};

TEST_F(GeometryReadBack, GeometryAndConstraintNodesComputeFromTheirAtomsAndWriteBackTheSame)
{
    // Atoms 3 and 4 (0,0 and 60,0 points), a midpoint of them (10), a line (11) through them, a
    // distance (12) from the midpoint to atom 5 and an angle (13) at atom 3.
    ZVXMLParser parser;
    ASSERT_EQ(parser.parseString("<?xml version=\"1.0\"?><ZVXML><page id=\"1\"><fragment id=\"2\">"
                                 "<n id=\"3\" p=\"0 0\"/><n id=\"4\" p=\"60 0\"/><n id=\"5\" p=\"0 40\"/>"
                                 "</fragment>"
                                 "<geometry id=\"10\" GeometricFeature=\"PointFromPointPointPercentage\" "
                                 "RelationValue=\"0.5\" BasisObjects=\"3 4\"/>"
                                 "<geometry id=\"11\" GeometricFeature=\"LineFromPoints\" BasisObjects=\"3 4\"/>"
                                 "<constraint id=\"12\" ConstraintType=\"Distance\" BasisObjects=\"10 5\" "
                                 "ConstraintMin=\"2\" ConstraintMax=\"3\"/>"
                                 "<constraint id=\"13\" ConstraintType=\"Angle\" BasisObjects=\"4 3 5\" "
                                 "ConstraintMin=\"85\" ConstraintMax=\"95\"/>"
                                 "<constraint id=\"14\" ConstraintType=\"ExclusionSphere\" BasisObjects=\"5\" "
                                 "ConstraintMax=\"2\"/>"
                                 "</page></ZVXML>"),
              1);
    // The parser gives up the document, which from here belongs to this pointer.
    const std::unique_ptr<ZVXDocument> source(parser.ReleaseDocument());
    ASSERT_TRUE(source);

    Page& read = Read(*source);
    ASSERT_EQ(read.Geometries().size(), 2u);
    ASSERT_EQ(read.Constraints().size(), 3u);
    ZVGeometry* middle = read.Geometries().front();
    EXPECT_EQ(middle->GetFeatureType(), kZVXGeometricFeature_PointFromPointPointPercentage);
    // Halfway between 0 and 60 points, turned into page units by kScreenScale.
    ExpectNear(middle->GetPos(), {30 * kScreenScale, 0, 0}, 1e-6);
    ZVConstraint* distance = read.Constraints().front();
    // The constraint named its basis by id; this shows that id 10 was resolved to the geometry
    // object itself and not to an atom.
    EXPECT_EQ(distance->GetBasisObjects().front(), middle);
    EXPECT_EQ(distance->GetLowerValue(), 2);
    EXPECT_EQ(distance->GetUpperValue(), 3);
    ExpectNear(GetDistancePoints(distance)[2], {0, 40 * kScreenScale, 0}, 1e-6);
    // The sphere's circle has the radius read, not the one it was made with.
    ZVConstraint* sphere = read.Constraints().back();
    sphere->Validate();
    const std::vector<const ZVGraphicEllipse*> circle = GetSphereFigure(sphere);
    ASSERT_EQ(circle.size(), 3u);
    const ZVObject::Rect r = circle[0]->GetBoundsWithoutTags();
    // The ellipse's bounds take in its line, so half the width is slightly more than the radius of
    // about 788; one line width of slack covers that.
    EXPECT_NEAR((r.right - r.left) / 2, 2 * kObjectsBond / kAngstromsPerFixedLen, kLine);

    const std::unique_ptr<ZVXDocument> first = Written(read);
    ASSERT_TRUE(first);
    const std::string xml = zvxkit::WriteXML(*first);
    EXPECT_NE(xml.find("GeometricFeature=\"PointFromPointPointPercentage\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("ConstraintType=\"Angle\""), std::string::npos) << xml;

    // Read again and written, the geometry and constraint nodes come out the same (their range
    // tags are the text subsystem's and compared elsewhere).
    const std::unique_ptr<ZVXDocument> second = Written(Read(*first));
    ASSERT_TRUE(second);
    EXPECT_EQ(DerivedNodes(*second), DerivedNodes(*first));
    // Two geometries and three constraints, which also rules out that the comparison above matched
    // two empty lists.
    EXPECT_EQ(DerivedNodes(*first).size(), 5u);
    // The binary form reads back too.
    const auto binary = zvxkit::ReadBinary<ZVXDocument>(zvxkit::WriteBinary(*first), zvxkit::StandardFactory());
    ASSERT_TRUE(binary);
    EXPECT_EQ(Read(*binary).Geometries().size(), 2u);
}

// Computing one of these asks for the position of another that depends on it in turn, so the work
// has to stop by itself and still give usable numbers.
TEST_F(GeometryReadBack, GeometryObjectsNamingEachOtherOrThemselvesReadAndDraw)
{
    // 10 and 11 are centroids of each other and an atom; 12 names itself.
    ZVXMLParser parser;
    ASSERT_EQ(parser.parseString("<?xml version=\"1.0\"?><ZVXML><page id=\"1\"><fragment id=\"2\">"
                                 "<n id=\"3\" p=\"0 0\"/><n id=\"4\" p=\"60 0\"/></fragment>"
                                 "<geometry id=\"10\" GeometricFeature=\"CentroidFromPoints\" BasisObjects=\"11 3\"/>"
                                 "<geometry id=\"11\" GeometricFeature=\"CentroidFromPoints\" BasisObjects=\"10 4\"/>"
                                 "<geometry id=\"12\" GeometricFeature=\"CentroidFromPoints\" BasisObjects=\"12 4\"/>"
                                 "</page></ZVXML>"),
              1);
    const std::unique_ptr<ZVXDocument> source(parser.ReleaseDocument());
    ASSERT_TRUE(source);
    Page& read = Read(*source);
    ASSERT_EQ(read.Geometries().size(), 3u);
    for (ZVGeometry* g : read.Geometries()) {
        // Forces a new computation for each object, so no earlier result can hide a loop.
        g->Invalidate();
        const Point p = g->GetPos();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        RecordingPort port;
        CwPortBase* portRef = &port;
        g->DrawGraphicQD(portRef);
    }
    ZVGeometry* itself = read.Geometries().back();
    // The reference to itself is dropped on reading, which leaves atom 4 alone, and the centroid
    // therefore sits on that atom at 60 points.
    EXPECT_EQ(itself->GetBasisObjects().size(), 1u);
    ExpectNear(itself->GetPos(), {60 * kScreenScale, 0, 0}, 1e-6);
}

}  // namespace

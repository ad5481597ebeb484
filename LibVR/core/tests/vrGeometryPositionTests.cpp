/*
 * Checks how positions, lines and planes are worked out from geometry objects, and how large a box
 * a drawing needs. The tests build a small molecule by hand, let later objects refer to earlier
 * ones by index, then read results through a coordinate source or ask for the bounding box.
 * Expected values are simple enough to work out on paper. A counting subclass of the source makes
 * its plane cache visible. The box tests keep adding to one molecule, so the steps within them
 * depend on their order.
 */
#include "vrCoordinateSource.h"
#include "vrDelocAtom.h"
#include "vrGeom3d.h"
#include "vrGeometryPosition.h"
#include "vrSmallestBoundingRect.h"
#include "vrSuperatom.h"

#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(const vrPoint3D& expected, const vrPoint3D& actual, double tolerance = 1e-9)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Returns the new object's index. Atoms and geometry objects share one numbering, so this index
// can serve as a basis or set member for later objects. Objects that are defined by a set instead
// of a basis pass -1 for both basis indexes.
int AddGeom(vrMolecule& mol, vrGeom3d::GeometryType type, int b1, int b2, double v,
            std::initializer_list<int> atoms = {})
{
    auto* g = new vrGeom3d(type);
    g->SetBasis(b1, b2);
    g->SetValue(v);
    // Sized from the atom count before this object is added, with 8 to spare, so members should be
    // atoms that already exist.
    vrSet s(mol.GetNA() + 8);
    for (int a : atoms)
        s.SetMem(a);
    g->SetAtoms(s);
    return mol.AddAtom(g);
}

int AddAtom(vrMolecule& mol, const vrPoint3D& p) { return mol.AddAtom(vrMolecule::MakeAtom(6, p.x, p.y, p.z)); }

// The distance is signed, positive on the side the normal points to. The normal is scaled to
// length 1 first, so a plane may carry a normal of another length.
double DistanceToPlane(const vrPoint3D& p, const vrPlane& plane)
{
    vrPoint3D n = plane.normal;
    n.Normalize();
    return qk::Dot(p - plane.point, n);
}

TEST(GeometryPositionTest, PointsFromBasisObjects)
{
    vrMolecule mol;
    AddAtom(mol, {0, 0, 0});
    AddAtom(mol, {4, 0, 0});
    AddAtom(mol, {1, 1, 0});
    AddAtom(mol, {0, 0, 5});
    // The value is a fraction, not a percentage: 0.25 of the way from x = 0 to x = 4 gives x = 1.
    const int percent = AddGeom(mol, vrGeom3d::kPointFromPointPointPercentage, 0, 1, 0.25);
    const int normal = AddGeom(mol, vrGeom3d::kLineFromPoints, -1, -1, 0, {0, 3});
    // Starts at atom 2, (1, 1, 0), and goes 2 units along the line from atom 0 to atom 3, which
    // runs up z, giving (1, 1, 2).
    const int along = AddGeom(mol, vrGeom3d::kPointFromPointNormalDistance, 2, normal, 2);
    const int line = AddGeom(mol, vrGeom3d::kLineFromPoints, -1, -1, 0, {0, 1});
    const int distance = AddGeom(mol, vrGeom3d::kPointFromPointPointDistance, 0, 1, 1);
    // Both basis points are the same atom, so there is no direction to move in. The expected
    // result is the origin, where that atom lies.
    const int same = AddGeom(mol, vrGeom3d::kPointFromPointPointDistance, 0, 0, 1);
    const int centroid = AddGeom(mol, vrGeom3d::kCentroidFromPoints, -1, -1, 0);
    // A centroid reads its own point set, not the one AddGeom fills. One member is itself a
    // computed point: x is (0 + 4 + 1 + 1) / 4 = 1.5 and y is 1 / 4 = 0.25.
    static_cast<vrGeom3d*>(mol.GetAtom(centroid))->GetCentroidPoints().SetAtoms(MakeSet(16, {0, 1, 2, percent}));
    const int empty = AddGeom(mol, vrGeom3d::kCentroidFromPoints, -1, -1, 0);
    // With no points to average, the position stored on the object is what the source returns.
    mol.GetAtom(empty)->SetPos({7, 8, 9});
    // A chain: the percentage point of a line's midpoint and a centroid.
    const int chained = AddGeom(mol, vrGeom3d::kPointFromPointPointPercentage, line, centroid, 1);

    vrCoordinateSource_Geom_Mol source(mol);
    ExpectNear({1, 0, 0}, source.GetPoint(percent));
    ExpectNear({1, 1, 2}, source.GetPoint(along));
    ExpectNear({2, 0, 0}, source.GetPoint(line));
    ExpectNear({1, 0, 0}, source.GetPoint(distance));
    ExpectNear({0, 0, 0}, source.GetPoint(same));
    ExpectNear({1.5, 0.25, 0}, source.GetPoint(centroid));
    ExpectNear({7, 8, 9}, source.GetPoint(empty));
    ExpectNear({1.5, 0.25, 0}, source.GetPoint(chained));
    ExpectNear({4, 0, 0}, source.GetPoint(1));
}

TEST(GeometryPositionTest, DefinitionsLeadingBackToThemselvesGiveZeros)
{
    vrMolecule mol;
    AddAtom(mol, {3, 3, 3});
    // Object 1 is defined by object 2, added next, and object 2 by object 1, which closes a loop
    // that evaluation has to break off.
    AddGeom(mol, vrGeom3d::kPointFromPointPointPercentage, 2, 0, 0.5);
    AddGeom(mol, vrGeom3d::kPointFromPointPointPercentage, 1, 0, 0.5);
    // Neither 99 nor -5 is an atom index here, and the expected point is all zeros.
    AddGeom(mol, vrGeom3d::kPointFromPointPointPercentage, 99, -5, 0.5);
    vrCoordinateSource_Geom_Mol source(mol);
    const vrPoint3D p = source.GetPoint(1);
    // For the loop only a finite result is required; its value is left open.
    EXPECT_TRUE(std::isfinite(p.x));
    ExpectNear({0, 0, 0}, source.GetPoint(3));
}

TEST(GeometryPositionTest, LinesFromTooFewPointsAreReported)
{
    // Starts with nonzero ends so that the zeros expected after the failure must have been written
    // by the call.
    vrSegment line{{1, 1, 1}, {2, 2, 2}};
    vrErr* errors = nullptr;
    const vrPoint3D one(5, 5, 5);
    EXPECT_FALSE(vrFigureLineFromPoints(&one, 1, line, &errors));
    ASSERT_NE(nullptr, errors);
    EXPECT_NE(std::string::npos, errors->GetText().find("Not enough points"));
    // An error returned through the pointer belongs to the caller.
    delete errors;
    ExpectNear({0, 0, 0}, line.end);

    vrMolecule mol;
    AddAtom(mol, {1, 2, 3});
    const int lonely = AddGeom(mol, vrGeom3d::kLineFromPoints, -1, -1, 0, {0});
    vrCoordinateSource_Geom_Mol source(mol);
    // Must exist before GetLine runs: that call has no error argument, so the message is looked
    // for in the captured output.
    CaptureVrOut shown;
    const vrSegment zero = source.GetLine(lonely);
    ExpectNear({0, 0, 0}, zero.start);
    ExpectNear({0, 0, 0}, zero.end);
    EXPECT_NE(std::string::npos, shown.Text().find("Not enough points"));

    const vrPoint3D many[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    ASSERT_TRUE(vrFigureLineFromPoints(many, 3, line, kvrErrThrow));
    // Only y is checked. The points lie on the x axis, and how far the fitted line reaches along
    // it is not fixed here.
    EXPECT_NEAR(0, line.start.y, 1e-9);
    EXPECT_NEAR(0, line.end.y, 1e-9);
}

TEST(GeometryPositionTest, PlanesAndTheirCorners)
{
    vrMolecule mol;
    AddAtom(mol, {2, 3, 4});
    AddAtom(mol, {0, 0, 0});
    AddAtom(mol, {0, 0, 7});
    const int axis = AddGeom(mol, vrGeom3d::kLineFromPoints, -1, -1, 0, {1, 2});
    // The plane passes through atom 0 and is perpendicular to the line. The axis runs along z, so
    // the plane is z = 4.
    const int square = AddGeom(mol, vrGeom3d::kPlaneFromPointLine, 0, axis, 0);
    // A tilted plane away from the origin: z = x + y + 10.
    const int p0 = AddAtom(mol, {0, 0, 10});
    AddAtom(mol, {4, 0, 14});
    AddAtom(mol, {0, 2, 12});
    AddAtom(mol, {3, 3, 16});
    const int fitted = AddGeom(mol, vrGeom3d::kPlaneFromPoints, -1, -1, 0, {p0, p0 + 1, p0 + 2, p0 + 3});
    const int normal = AddGeom(mol, vrGeom3d::kNormalFromPointPlane, 0, fitted, 0);

    vrCoordinateSource_Geom_Mol source(mol);
    std::vector<vrPoint3D> corners;
    const vrPlane plane = source.GetPlane(square, &corners);
    ExpectNear({2, 3, 4}, plane.point);
    ASSERT_EQ(4u, corners.size());
    for (const vrPoint3D& c : corners) {
        EXPECT_NEAR(4, c.z, 1e-9);
        // The corners form a square of side 3 centred on the plane's point, with x at 0.5 or 3.5
        // and y at 1.5 or 4.5.
        EXPECT_NEAR(1.5, std::fabs(c.x - 2), 1e-9);
        EXPECT_NEAR(1.5, std::fabs(c.y - 3), 1e-9);
    }
    ExpectNear({2, 3, 4}, source.GetPoint(square));

    const vrPlane tilted = source.GetPlane(fitted, &corners);
    ASSERT_EQ(4u, corners.size());
    for (const vrPoint3D& c : corners)
        EXPECT_NEAR(0, DistanceToPlane(c, tilted), 1e-9);
    // All four points satisfy the plane's equation exactly, so the fit must leave no distance at
    // any of them.
    for (int a = p0; a < p0 + 4; ++a)
        EXPECT_NEAR(0, DistanceToPlane(mol.GetAtom(a)->GetPos(), tilted), 1e-9);

    const vrSegment n = source.GetLine(normal);
    ExpectNear({2, 3, 4}, n.start);
    // Writing the plane as x + y - z + 10 = 0 gives the normal (1, 1, -1). The fit may choose
    // either sign, so an angle of 0 or pi is accepted.
    const double angle = vrLineToLine_Angle(n.end - n.start, {1, 1, -1});
    EXPECT_NEAR(0, std::min(angle, M_PI - angle), 1e-6);
    EXPECT_NEAR(0, vrPlaneToPlane_Angle(tilted, tilted), 1e-6);
}

// Counts the points read, so that a test sees when a plane is computed.
class CountingSource : public vrCoordinateSource_Geom_Mol {
public:
    using vrCoordinateSource_Geom_Mol::vrCoordinateSource_Geom_Mol;
    // Counting works because the plane code reads its points through this virtual method. A plane
    // from three atoms costs three reads.
    vrPoint3D GetPoint(int i) override
    {
        ++reads;
        return vrCoordinateSource_Geom_Mol::GetPoint(i);
    }
    int reads = 0;
};

TEST(GeometryPositionTest, PlanesAreCachedOnlyWithTheirCorners)
{
    vrMolecule mol;
    AddAtom(mol, {0, 0, 0});
    AddAtom(mol, {1, 0, 0});
    AddAtom(mol, {0, 1, 0});
    const int plane = AddGeom(mol, vrGeom3d::kPlaneFromPoints, -1, -1, 0, {0, 1, 2});
    CountingSource source(mol);

    source.GetPlane(plane);
    source.GetPlane(plane);
    // Neither call asked for corners, so nothing was cached and the plane was computed twice, at 3
    // reads each.
    EXPECT_EQ(6, source.reads);

    std::vector<vrPoint3D> corners;
    source.GetPlane(plane, &corners);
    EXPECT_EQ(9, source.reads);
    // Emptying the vector shows that the next call fills the corners in again from the cache,
    // without reading points.
    corners.clear();
    EXPECT_NEAR(1.0, std::fabs(source.GetPlane(plane, &corners).normal.z), 1e-9);
    // Once cached with its corners, the plane also serves callers that do not want them.
    source.GetPlane(plane);
    EXPECT_EQ(9, source.reads);
    EXPECT_EQ(4u, corners.size());

    source.Uncache();
    source.GetPlane(plane);
    EXPECT_EQ(12, source.reads);
}

TEST(BoundingRectTest, AtomsGeometryObjectsSuperatomsAndSpheres)
{
    vrMolecule mol;
    // Filled with ones to show that an empty molecule resets the box instead of leaving it as it
    // was.
    vrExtents3D box(1, 1, 1, 1, 1, 1);
    vrSmallestBoundingRect(mol, box, nullptr);
    EXPECT_EQ(vrExtents3D(), box);

    mol.AddAtom(vrMolecule::MakeDelocAtom(MakeSet(4, {0})));
    // A delocalized atom adds nothing to the box, even with a position of its own.
    mol.GetAtom(0)->SetPos({5, 5, 5});
    vrSmallestBoundingRect(mol, box, nullptr);
    EXPECT_EQ(vrExtents3D(), box);

    AddAtom(mol, {3, 0, 0});
    AddAtom(mol, {1, 2, 0});
    const int line = AddGeom(mol, vrGeom3d::kLineFromPoints, -1, -1, 0, {1, 2});
    // This far-off position must not count: a line is measured by its atoms, (3, 0) and (1, 2).
    // The extents are given as top, left, bottom, right, then the z range.
    mol.GetAtom(line)->SetPos({50, 50, 50});
    const vrSet lineOnly = MakeSet(mol.GetNA(), {line});
    vrSmallestBoundingRect(mol, box, &lineOnly);
    EXPECT_EQ(vrExtents3D(0, 1, 2, 3, 0, 0), box);

    vrMolecule inner;
    inner.AddAtom(vrMolecule::MakeAtom(6, -4, 1, 0));
    auto* super = new vrSuperatom(inner, -1);
    super->SetPos({2, 1, 0});
    const int s = mol.AddAtom(super);
    const vrSet superOnly = MakeSet(mol.GetNA(), {s});
    vrSmallestBoundingRect(mol, box, &superOnly);
    // Both the superatom's own position, x = 2, and its inner atom at x = -4 count.
    EXPECT_EQ(vrExtents3D(1, -4, 1, 2, 0, 0), box);

    vrConstraint sphere(vrConstraint::kExclusionSphere);
    sphere.SetBasis(0, 1);
    sphere.SetRange(0, 0.5);
    mol.AddConstraint(sphere);
    vrRect2D rect;
    vrSmallestBoundingRect(mol, rect, nullptr);
    // The sphere sits on atom 1 at (3, 0, 0) with radius 0.5, which gives top 0 - 0.5 and right 3
    // + 0.5. The left edge still comes from the superatom.
    EXPECT_EQ(-0.5, rect.top);
    EXPECT_EQ(-4.0, rect.left);
    EXPECT_EQ(3.5, rect.right);
    // Spheres count only when every atom is asked for.
    vrSmallestBoundingRect(mol, rect, &superOnly);
    EXPECT_EQ(1.0, rect.top);
}

TEST(BoundingRectTest, RoomForBrackets)
{
    vrMolecule mol;
    AddAtom(mol, {0, 0, 0});
    AddAtom(mol, {1, 0, 0});
    AddAtom(mol, {10, 5, 0});
    mol.AddBond(vrMolecule::MakeBond(0, 1, 1));
    auto* all = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
    all->GetAtoms() = MakeSet(3, {0, 1, 2});
    mol.AddProperty(all);

    vrExtents3D box;
    vrSmallestBoundingRect(mol, box, nullptr, true);
    // The bare box of 0, 0, 5, 10 grows by 0.5 at the top, 1 on the left, 0.25 at the bottom and 2
    // on the right. The only bond has length 1.
    EXPECT_EQ(vrExtents3D(-0.5, -1, 5.25, 12, 0, 0), box);
    vrSmallestBoundingRect(mol, box, nullptr);
    EXPECT_EQ(vrExtents3D(0, 0, 5, 10, 0, 0), box);

    // A nested property over the first two atoms adds its own bracketed box first; the atom
    // set of one atom is covered by both properties, neither of which it equals.
    auto* inner = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
    inner->GetAtoms() = MakeSet(3, {0, 1});
    all->GetNested().emplace_back(inner);
    const vrSet first = MakeSet(3, {0});
    vrSmallestBoundingRect(mol, box, &first, true);
    // The left edge moves out by 1 for each bracket, from 0 to -2. The right edge stays at 12,
    // because the inner box ends well short of atom 2 at x = 10.
    EXPECT_EQ(vrExtents3D(-0.75, -2, 5.25, 12, 0, 0), box);

    vrRect2D rect;
    vrExtents3D one(0, 0, 2, 2, 0, 0);
    ExtendBoundsForOneBracket(mol, one, 0, &rect);
    EXPECT_EQ(vrExtents3D(-0.5, -1, 2.25, 4, 0, 0), one);
    // The rectangle is smaller than the extended box: its top is -0.25 against -0.5 and its right
    // edge 3 against 4, while the bottoms agree.
    EXPECT_EQ(-0.25, rect.top);
    EXPECT_EQ(2.25, rect.bottom);
    EXPECT_EQ(3.0, rect.right);

    // No bonds: a fixed bracket size.
    vrMolecule lone;
    AddAtom(lone, {0, 0, 0});
    vrExtents3D point;
    ExtendBoundsForOneBracket(lone, point, 0);
    EXPECT_NEAR(-0.38075, point.top, 1e-12);
    EXPECT_NEAR(2 * 0.38075, point.bottom, 1e-12);
}

}  // namespace

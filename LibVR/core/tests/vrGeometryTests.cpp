/*
 * Checks the plane and space geometry helpers, first on bare points and then on whole molecules.
 * Inputs are chosen so that each result can be worked out by hand, and several cases pin down
 * conventions that callers depend on: angle ranges, the direction of returned vectors, the order
 * of rotations and the results for degenerate input. The molecule functions take an optional atom
 * set, where null stands for every atom.
 */
#include "vrGeometry.h"

#include "vrMolBuilder.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kGeometryPi = std::numbers::pi;

// Atoms of carbon at the given positions, no bonds.
std::unique_ptr<vrMolecule> AtomsAt(std::initializer_list<vrPoint3D> positions)
{
    auto mol = std::make_unique<vrMolecule>();
    for (const vrPoint3D& p : positions)
        mol->AddAtom(vrMolecule::MakeAtom(6, p.x, p.y, p.z));
    mol->Modified();
    return mol;
}

void GeometryExpectNear(const vrPoint3D& expected, const vrPoint3D& actual, double tolerance = 1e-12)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

TEST(GeometryTest, Atan2HasNoDirectionNearTheOrigin)
{
    bool none = false;
    // Both components are too small to give a direction, so the angle is 0 and the flag tells this
    // apart from a real angle of 0.
    EXPECT_EQ(0.0, vrAtan2(0.00005, -0.00005, &none));
    EXPECT_TRUE(none);
    // The arguments are y, then x, and angles run from 0 up to 2 pi, so straight down is 1.5 pi
    // and not -pi / 2. The flag is also cleared again.
    EXPECT_NEAR(1.5 * kGeometryPi, vrAtan2(-1, 0, &none), 1e-12);
    EXPECT_FALSE(none);
    EXPECT_NEAR(kGeometryPi, vrAtan2(0, -1), 1e-12);
}

TEST(GeometryTest, LinesAndSegments)
{
    vrPoint2D crossing(9, 9);
    double t = 9, u = 9;
    // Each line is a point and a direction, not two points. These directions are parallel, so the
    // call fails and leaves the crossing untouched.
    EXPECT_FALSE(vrLinesIntersect2D({0, 0}, {1, 1}, {0, 1}, {2, 2}, &crossing, &t, &u));
    EXPECT_EQ(vrPoint2D(9, 9), crossing);

    ASSERT_TRUE(vrLinesIntersect2D({0, 0}, {2, 0}, {1, -1}, {0, 4}, &crossing, &t, &u));
    EXPECT_NEAR(1, crossing.x, 1e-12);
    EXPECT_NEAR(0, crossing.y, 1e-12);
    // The lines meet at (1, 0): half of (2, 0) from the first start, and a quarter of (0, 4) up
    // from y = -1.
    EXPECT_NEAR(0.5, t, 1e-12);
    EXPECT_NEAR(0.25, u, 1e-12);

    // The second segment's line crosses the first one's 5 % beyond its end (t = 1.05).
    EXPECT_TRUE(vrSegmentsIntersect({0, 0}, {1, 0}, {1.05, -1}, {0, 2}, nullptr, 0.1));
    // The overshoot of 0.05 is within a tolerance of 0.1 but not within 0.01.
    EXPECT_FALSE(vrSegmentsIntersect({0, 0}, {1, 0}, {1.05, -1}, {0, 2}, nullptr, 0.01));
}

TEST(GeometryTest, PerpendicularsAndProjections)
{
    vrPoint2D foot;
    // The result points from the point to the line: from (1, 3) to its foot (1, 0) is (0, -3).
    const vrPoint2D v = vrPointToLine({1, 3}, {0, 0}, {2, 0}, &foot, nullptr, nullptr);
    EXPECT_NEAR(0, v.x, 1e-12);
    EXPECT_NEAR(-3, v.y, 1e-12);
    EXPECT_NEAR(1, foot.x, 1e-12);
    // A zero direction defines no line, and the result is a zero vector.
    EXPECT_EQ(vrPoint2D(), vrPointToLine({1, 3}, {0, 0}, {0, 0}, nullptr, nullptr, nullptr));

    vrPoint3D foot3;
    GeometryExpectNear({0, -2, -3}, vrPointToLine3D({1, 2, 3}, vrLine{{0, 0, 0}, {1, 0, 0}}, &foot3));
    GeometryExpectNear({1, 0, 0}, foot3);

    const vrPlane floor{{5, 5, 1}, {0, 0, 1}};
    GeometryExpectNear({0, 0, -3}, vrPointToPlane({1, 2, 4}, floor));
    const vrSegment s = vrProjectionOfSegmentOntoPlane(vrSegment{{0, 0, 0}, {2, 3, 7}}, floor);
    GeometryExpectNear({0, 0, 1}, s.start);
    GeometryExpectNear({2, 3, 1}, s.end);
}

TEST(GeometryTest, SpaceAngles)
{
    EXPECT_NEAR(kGeometryPi / 2, vrAtoAtoA_Angle(vrPoint3D(1, 0, 0), vrPoint3D(0, 0, 0), vrPoint3D(0, 0, 5)), 1e-12);
    EXPECT_NEAR(kGeometryPi, vrAtoAtoA_Angle(vrPoint3D(1, 1, 1), vrPoint3D(0, 0, 0), vrPoint3D(-2, -2, -2)), 1e-7);
    // The first point coincides with the vertex, so there is no angle. The result 2 pi lies
    // outside the 0 to pi range of real space angles and so marks the failure.
    EXPECT_EQ(2 * kGeometryPi, vrAtoAtoA_Angle(vrPoint3D(1, 0, 0), vrPoint3D(1, 0, 0), vrPoint3D(0, 0, 5)));
    EXPECT_NEAR(kGeometryPi / 4, vrLineToLine_Angle({3, 0, 0}, {1, 1, 0}), 1e-12);

    double phi = 0, theta = 0;
    EXPECT_TRUE(vrGetRotationOfLineToZAxis({0, 2, 2}, phi, theta));
    // Phi is the direction in the xy plane, here along +y, and theta is the tilt away from z.
    EXPECT_NEAR(kGeometryPi / 2, phi, 1e-12);
    EXPECT_NEAR(kGeometryPi / 4, theta, 1e-12);

    double dihedral = 0;
    EXPECT_TRUE(vrDihedral({1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {-1, 0, 1}, dihedral));
    EXPECT_NEAR(kGeometryPi, dihedral, 1e-12);
}

TEST(GeometryTest, RotationsAreRightHandedAboutTheCentre)
{
    std::vector<vrPoint3D> points{{1, 0, 0}};
    vrRotatePoints_Z(points, kGeometryPi / 2);
    GeometryExpectNear({0, 1, 0}, points[0]);
    vrRotatePoints_Y(points = {{0, 0, 1}}, kGeometryPi / 2);
    GeometryExpectNear({1, 0, 0}, points[0]);

    // About y by B first, then about z by A.
    const vrPoint3D centre(1, 1, 1);
    points = {{1, 1, 2}};
    // The offset from the centre, (0, 0, 1), becomes (1, 0, 0) about y and then (0, 1, 0) about z.
    // In the other order the point would end at (2, 1, 1).
    vrRotatePoints(points, kGeometryPi / 2, kGeometryPi / 2, &centre);
    GeometryExpectNear({1, 2, 1}, points[0]);
}

TEST(GeometryTest, AtomAnglesAndDistances)
{
    auto mol = AtomsAt({{0, 0, 0}, {1, 0, 0}, {0, -1, 0}, {3, 4, 12}});
    // With atom indexes the angle is directed, counterclockwise from the first atom to the last,
    // so swapping them gives the rest of the full turn.
    EXPECT_NEAR(1.5 * kGeometryPi, vrAtoAtoA_Angle(*mol, 1, 0, 2), 1e-12);
    EXPECT_NEAR(0.5 * kGeometryPi, vrAtoAtoA_Angle(*mol, 2, 0, 1), 1e-12);
    EXPECT_NEAR(1.5 * kGeometryPi, vrAtoA_Angle(*mol, 0, 2), 1e-12);
    EXPECT_EQ(25.0, vrDistAASquared(*mol, 0, 3, k2Dimensions));
    EXPECT_EQ(169.0, vrDistAASquared(*mol, 0, 3, k3Dimensions));
    mol->AddBond(vrMolecule::MakeBond(0, 3, 1));
    EXPECT_EQ(13.0, vrBondDist(*mol, 0, k3Dimensions));
}

TEST(GeometryTest, AverageSeparation)
{
    auto mol = AtomsAt({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    // The gaps between neighbours are 1 and 2, which average 1.5. The mean over all three pairs
    // would be 2.
    EXPECT_DOUBLE_EQ(1.5, vrGetAverageAtomSeparation(*mol, nullptr, k2Dimensions));
    const vrSet one = MakeSet(3, {2});
    // A single atom has no separation; the tiny result is still not zero.
    EXPECT_EQ(1e-50, vrGetAverageAtomSeparation(*mol, &one, k2Dimensions));
}

TEST(GeometryTest, MovesTurnsAndMirrors)
{
    auto mol = AtomsAt({{5, 1, 2}, {3, 0, 0}});
    const vrSet first = MakeSet(2, {0});
    // Mirrors x about the line x = 2, so 5 becomes -1. Atom 1 is outside the set and stays.
    vrRecflect_Y(*mol, {2, 0}, &first);
    GeometryExpectNear({-1, 1, 2}, mol->GetAtom(0)->GetPos());
    GeometryExpectNear({3, 0, 0}, mol->GetAtom(1)->GetPos());

    vrRotate_Z(*mol, {2, 0}, kGeometryPi / 2, nullptr);
    // Atom 0 is offset (-3, 1) from the centre; a quarter turn makes that (-1, -3), hence (1, -3).
    // Z is kept.
    GeometryExpectNear({1, -3, 2}, mol->GetAtom(0)->GetPos());
    GeometryExpectNear({2, 1, 0}, mol->GetAtom(1)->GetPos());

    vrTranslate(*mol, {1, 1, 1}, &first);
    GeometryExpectNear({2, -2, 3}, mol->GetAtom(0)->GetPos());
    const double x = mol->GetAtom(0)->GetPos().x;
    // A double near 2 could hold a shift this small, so exact equality shows that the move was
    // skipped.
    vrTranslate(*mol, {1e-11, 0, 0}, nullptr);
    EXPECT_EQ(x, mol->GetAtom(0)->GetPos().x);
}

TEST(GeometryTest, ClosestAtom)
{
    auto mol = AtomsAt({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {1, 1, 50}});
    vrPoint2D offset;
    // Atom 3 wins although its z is 50, because only x and y count. The offset runs from the atom
    // to the given point.
    EXPECT_EQ(3, vrClosestAtom(*mol, vrPoint2D(1.2, 1), nullptr, &offset));
    EXPECT_NEAR(0.2, offset.x, 1e-12);
    // A tie goes to the lower index.
    const vrSet corners = MakeSet(4, {1, 2});
    EXPECT_EQ(1, vrClosestAtom(*mol, vrPoint2D(1, 1), &corners));
    const vrSet none = MakeSet(4, {});
    EXPECT_EQ(-1, vrClosestAtom(*mol, vrPoint2D(1, 1), &none));
    // Without a set, an atom counts as closest to itself.
    EXPECT_EQ(3, vrClosestAtom(*mol, 3, nullptr));
    EXPECT_EQ(1, vrClosestAtom(*mol, 3, &corners));
}

}  // namespace

/*
 * Checks how coordinates are scaled: mapping one box onto another, choosing a factor for integer
 * coordinates, and bringing a structure to a given bond length. A scaler is set up first and then
 * applied to points or rectangles, and it can be set up again for another mapping.
 */
#include "vrCoordScaler.h"

#include "vrMolecule.h"

#include <gtest/gtest.h>

namespace {

TEST(CoordScalerTest, WindowToWindow)
{
    vrCoordScaler scaler;
    // The extents list y before x: low y, low x, high y, high x, then z. So x goes from 0..5 to
    // 100..200 with scale 20, and y from 10..20 to 0..50 with scale 5. The flat z axis keeps scale
    // 1.
    scaler.SetUp_WindowToWindow(vrExtents3D(10, 0, 20, 5, 0, 0), vrExtents3D(0, 100, 50, 200, 0, 0), false);
    EXPECT_EQ(20.0, scaler.m_scale[0]);
    EXPECT_EQ(5.0, scaler.m_scale[1]);
    EXPECT_EQ(1.0, scaler.m_scale[2]);
    vrPoint3D p(5, 20, 3);
    scaler.ScalePoint(p);
    EXPECT_EQ(vrPoint3D(200, 50, 3), p);

    // Uniform: the source has no x range, so the y ratio alone decides.
    scaler.SetUp_WindowToWindow(vrExtents3D(0, 5, 2, 5, 0, 0), vrExtents3D(0, 0, 10, 100, 0, 0), true);
    EXPECT_EQ(5.0, scaler.m_scale[0]);
    EXPECT_EQ(5.0, scaler.m_scale[1]);
    EXPECT_EQ(5.0, scaler.m_scale[2]);

    // A mirrored y axis keeps top the smaller edge.
    scaler.SetUp_WindowToWindow(vrExtents3D(0, 0, 10, 10, 0, 0), vrExtents3D(0, 0, 10, 10, 0, 0), false);
    scaler.m_scale[1] = -1;
    vrRect2D rect(2, 1, 4, 3);
    scaler.ScaleRect(rect);
    EXPECT_EQ(-4.0, rect.top);
    EXPECT_EQ(-2.0, rect.bottom);
    EXPECT_EQ(1.0, rect.left);
}

TEST(CoordScalerTest, FactorForIntegerCoordinates)
{
    vrMolecule mol;
    mol.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    mol.AddAtom(vrMolecule::MakeAtom(6, 30000, 100, 0));
    double factor = 0;
    EXPECT_FALSE(vrComputeCoordinateScalingFactor(mol, factor));
    // The largest coordinate, 30000, holds the factor to about 71583, below the ceiling of 100000
    // seen in the later cases. The factor is set although the call returns false.
    EXPECT_DOUBLE_EQ(2147483392.0 / 30000, factor);

    mol.GetAtom(1)->SetPos({1, -1, 0.5});
    EXPECT_TRUE(vrComputeCoordinateScalingFactor(mol, factor));
    EXPECT_EQ(100000.0, factor);

    vrMolecule empty;
    EXPECT_FALSE(vrComputeCoordinateScalingFactor(empty, factor));
    EXPECT_EQ(100000.0, factor);
}

TEST(CoordScalerTest, StandardBondLength)
{
    vrMolecule mol;
    mol.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    mol.AddAtom(vrMolecule::MakeAtom(6, 2, 0, 0));
    mol.AddAtom(vrMolecule::MakeAtom(6, 2, 1, 0));
    // The one bond is 2 long, so a wanted length of 1 gives the factor 0.5. Atom 2 has no bond and
    // merely stretches the box to a height of 1.
    mol.AddBond(vrMolecule::MakeBond(0, 1, 1));
    const double length = 1.0;

    vrCoordScaler_BondLength scaler;
    scaler.SetUp(mol, false, &length);
    EXPECT_EQ(0.5, scaler.GetFactor());
    vrPoint3D p(2, 1, 0);
    scaler.GetScaler().ScalePoint(p);
    EXPECT_EQ(vrPoint3D(1, 0.5, 0), p);

    // Mirrored top to bottom in the same place.
    scaler.SetUp(mol, true, &length);
    p = vrPoint3D(2, 1, 0);
    scaler.GetScaler().ScalePoint(p);
    EXPECT_EQ(vrPoint3D(1, 0, 0), p);
    p = vrPoint3D(0, 0, 0);
    scaler.GetScaler().ScalePoint(p);
    EXPECT_EQ(vrPoint3D(0, 0.5, 0), p);

    // A narrow target limits the factor; the structure starts at its corner.
    const vrExtents3D narrow(10, 5, 30, 5.5, 0, 0);
    // The target is 0.5 wide and the structure 2, so 0.25 replaces the 0.5 that the bond length
    // asks for. Point (2, 1) lands at 5 + 0.5 and 10 + 0.25.
    scaler.SetUp(mol, false, &length, &narrow);
    EXPECT_EQ(0.25, scaler.GetFactor());
    p = vrPoint3D(2, 1, 0);
    scaler.GetScaler().ScalePoint(p);
    EXPECT_EQ(vrPoint3D(5.5, 10.25, 0), p);

    // Without a bond length the box maps onto the target.
    scaler.SetUp(mol, false, nullptr, &narrow);
    // The axes are now scaled separately, x by 0.25 and y by 20, and the factor reported is a
    // plain 1.
    EXPECT_EQ(1.0, scaler.GetFactor());
    p = vrPoint3D(2, 1, 0);
    scaler.GetScaler().ScalePoint(p);
    EXPECT_EQ(vrPoint3D(5.5, 30, 0), p);
}

}  // namespace

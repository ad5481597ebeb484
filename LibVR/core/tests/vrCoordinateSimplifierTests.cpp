#include "vrCoordinateSimplifier.h"

#include <gtest/gtest.h>

namespace {

vrCoordinateSimplifier Simplified(std::initializer_list<vrPoint3D> points)
{
    vrCoordinateSimplifier s;
    for (const vrPoint3D& p : points)
        s.AddPoint(p);
    s.Execute(3, true, true, false, false, 10);
    return s;
}

TEST(CoordinateSimplifierTest, IntegralExponents)
{
    // x is integral one place after the point, y only two: x drops to 1, y keeps its 2 and the
    // digits stay.
    const vrCoordinateSimplifier small = Simplified({{0.5, 0.25, 0}, {1.5, 1.25, 0}});
    EXPECT_TRUE(small.IsReady());
    EXPECT_EQ(1, small.GetExponent(0));
    EXPECT_EQ(2, small.GetExponent(1));
    EXPECT_EQ(3, small.GetDigits());
    EXPECT_EQ(1.0, small.GetMultiplier(2));
    EXPECT_EQ(0.0, small.GetFinalOffset(0));
    EXPECT_EQ(15.0, small.Map(0, 1.5));
    EXPECT_EQ(125.0, small.Map(1, 1.25));

    // Both axes have trailing zeros beyond their digit-based exponents: digits drop by 2.
    const vrCoordinateSimplifier large = Simplified({{1200, 0, 0}, {3400, 10, 0}});
    EXPECT_DOUBLE_EQ(0.01, large.GetMultiplier(0));
    EXPECT_DOUBLE_EQ(0.1, large.GetMultiplier(1));
    EXPECT_EQ(1, large.GetDigits());
}

TEST(CoordinateSimplifierTest, OffsetsAndSingularAxes)
{
    // Clustered at the minimum (spread below a tenth of the range): the offset takes it away.
    vrCoordinateSimplifier s;
    for (int i = 0; i < 199; ++i)
        s.AddPoint({1000, 0, 0});
    s.AddPoint({1002, 0, 0});
    s.Execute(3, true, true, false, false, 10);
    EXPECT_EQ(0.0, s.Map(0, 1000.0));
    EXPECT_EQ(2.0, s.Map(0, 1002.0));
    EXPECT_TRUE(s.IsSingular(1));

    // Without allowing negatives a negative minimum is taken away at once.
    vrCoordinateSimplifier negative;
    negative.AddPoint({-5, 0, 0});
    negative.AddPoint({5, 0, 0});
    negative.Execute(3, false, false, false, false, 10);
    EXPECT_EQ(0.0, negative.Map(0, -5));

    // One point: every axis is singular.
    vrCoordinateSimplifier one;
    one.AddPoint({3.25, 7, 0});
    one.Execute(3, true, true, false, true, 10);
    EXPECT_TRUE(one.IsSingular(0));
    EXPECT_EQ(1.0, one.GetMultiplier(0));
}

}  // namespace

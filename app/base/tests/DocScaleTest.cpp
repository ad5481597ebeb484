/*
 * Checks how DocScale converts between document units and pixels, for points and rectangles, with
 * plain numbers and no services. A coordinate is divided by the scale after the document origin is
 * taken off, and the current origin is then added. Points round to the nearest pixel while
 * rectangles grow outwards, and the last cases cover scale zero, out-of-range values and NaN.
 */
#include "DocScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Rect = qk::RectTemplate<double>;
using PixelRect = qk::RectTemplate<long>;

// Takes the edges in the same order as the rectangle constructor: top, left, bottom, right.
void ExpectRect(const PixelRect& r, long top, long left, long bottom, long right)
{
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.bottom, bottom);
    EXPECT_EQ(r.right, right);
}

TEST(DocScale, RoundsPointsHalfAwayFromZero)
{
    const DocScale scale;  // 20, origins 0
    // 30 / 20 = 1.5 gives 2 and -1.5 gives -2, while 29.9 / 20 = 1.495 gives 1.
    EXPECT_EQ(scale.InternToCurXCoord(30), 2);
    EXPECT_EQ(scale.InternToCurXCoord(-30), -2);
    EXPECT_EQ(scale.InternToCurXCoord(29.9), 1);
    EXPECT_EQ(scale.InternToLCurYCoord(-10), -1);
    EXPECT_DOUBLE_EQ(scale.InternToPortXCoord(30), 1.5);
}

TEST(DocScale, RoundsRectanglesOutwardsWithAHundredthOfAPixelInside)
{
    const DocScale scale;
    // The left edge 20.1 / 20 = 1.005 goes down to 1 and the right edge 39.9 / 20 = 1.995 goes up
    // to 2.
    ExpectRect(scale.InternToCurRect(Rect(0, 20.1, 0, 39.9)), 0, 1, 0, 2);
    EXPECT_EQ(scale.InternToCurRect(Rect(0, 20.3, 0, 0)).left, 1);
    // 40.3 / 20 = 2.015 lies more than a hundredth past 2 and goes up to 3.
    EXPECT_EQ(scale.InternToCurRect(Rect(0, 0, 0, 40.3)).right, 3);
}

TEST(DocScale, AppliesBothOrigins)
{
    DocScale scale(40);
    scale.currentOrigin = {100, 50, 0};
    scale.documentOrigin = {400, 200, 0};
    // (440 - 400) / 40 = 1, plus the current origin 100, is 101; the LCur form leaves that last
    // origin out.
    EXPECT_EQ(scale.InternToCurXCoord(440), 101);
    EXPECT_EQ(scale.InternToLCurXCoord(440), 1);
    EXPECT_DOUBLE_EQ(scale.CurToInternXCoord(101), 440);
    EXPECT_DOUBLE_EQ(scale.CurToInternYCoord(52), 280);
    ExpectRect(scale.InternToCurRect(Rect(200, 400, 280, 480)), 50, 100, 52, 102);
    ExpectRect(scale.InternToLCurRect(Rect(200, 400, 280, 480)), 0, 0, 2, 2);
    const Rect back = scale.CurToInternRect(PixelRect(50, 100, 52, 102));
    EXPECT_DOUBLE_EQ(back.top, 200);
    EXPECT_DOUBLE_EQ(back.right, 480);
}

TEST(DocScale, ScreenRectanglesAtFullSize)
{
    ExpectRect(DocScale(40).CurToScreenRect(PixelRect(1, 2, 3, 4)), 2, 4, 6, 8);
    ExpectRect(DocScale(20).CurToScreenRect(PixelRect(1, 2, 3, 4)), 1, 2, 3, 4);
    // Half size turns 1 and 3 into 0.5 and 1.5, which go outwards to 0 and 2.
    ExpectRect(DocScale(10).CurToScreenRect(PixelRect(1, 1, 3, 3)), 0, 0, 2, 2);
    const Rect r = ScreenToInternRect(PixelRect(1, 2, 3, 4));
    EXPECT_DOUBLE_EQ(r.top, 20);
    EXPECT_DOUBLE_EQ(r.right, 80);
}

TEST(DocScale, ScaleZeroDividesByNothing)
{
    const DocScale unscaled(0);
    EXPECT_EQ(unscaled.InternToCurXCoord(7.4), 7);
    EXPECT_DOUBLE_EQ(unscaled.InternToPortYCoord(3.5), 3.5);
    ExpectRect(unscaled.InternToCurRect(Rect(1.5, 2.5, 3.5, 4.5)), 1, 2, 4, 5);
}

TEST(DocScale, CoordinatesBeyondThePixelRangeSaturate)
{
    const DocScale scale;
    // Converting a double outside the integer's range is undefined in C++, so these values need a
    // limit first. Points stop at the int range, rectangles at the long range.
    EXPECT_EQ(scale.InternToCurXCoord(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(scale.InternToCurXCoord(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(scale.InternToCurXCoord(std::nan("")), 0);
    EXPECT_EQ(scale.InternToCurRect(Rect(0, 0, 0, 1e300)).right, std::numeric_limits<long>::max());
}

TEST(DocScale, NearComparesXAndYWithinTheTolerance)
{
    using P = qk::PointTemplate3D<double>;
    // Z is ignored (0 against 5) and a difference equal to the tolerance still counts as near. NaN
    // is near nothing, however large the tolerance.
    EXPECT_TRUE(Near(P(1, 2, 0), P(1, 2, 5), 0));
    EXPECT_FALSE(Near(P(1, 2.0001, 0), P(1, 2, 0), 0));
    EXPECT_TRUE(Near(P(1.5, 2.5, 0), P(1, 2, 0), 0.5));
    EXPECT_FALSE(Near(P(std::nan(""), 2, 0), P(1, 2, 0), 10));
}

}  // namespace

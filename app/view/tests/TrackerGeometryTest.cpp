/*
 * Checks the geometry behind resizing and dragging: finding the handle under a point, turning a
 * drag into scale factors, and limiting how far a drag may go. For a resize, a ResizeStepInput
 * goes through ComputeResizeFactors, and the result feeds either FinalResizeFactors or the percent
 * label. For a drag, a limit rectangle is computed first and the mouse point is then moved to the
 * nearest point in it. Rectangles are written top, left, bottom, right, but points x, y, and y
 * grows downwards.
 */
#include "TrackerGeometry.h"

#include <gtest/gtest.h>

namespace {

using P = qk::PointTemplate3D<double>;
using R = qk::RectTemplate<double>;

TEST(TrackerGeometry, HandleHitTestIsStrictAndObeysAllowedKinds)
{
    const R box{100, 100, 200, 300};  // top, left, bottom, right
    struct Case {
        P point;
        // Which kinds of handle may be hit. A point on a handle of a forbidden kind finds nothing,
        // not the nearest allowed handle.
        bool sides, corners;
        qk::CornerOrSide expected;
    };
    // Side handles sit at the middle of their edges, so the right one is at 300, 150. A point
    // elsewhere on an edge is not near a handle.
    const Case cases[] = {
        {{298, 102, 0}, true, true, qk::kTopRight},  // 2 from the right edge and the top
        {{297, 103, 0}, true, true, qk::kNoCornerOrSide},  // exactly the tolerance: not near
        {{300, 200, 0}, true, true, qk::kBottomRight},
        {{100, 200, 0}, true, true, qk::kBottomLeft},
        {{100, 100, 0}, true, true, qk::kTopLeft},
        {{300, 150, 0}, true, true, qk::kRightSide},
        {{200, 200, 0}, true, true, qk::kBottomSide},
        {{100, 150, 0}, true, true, qk::kLeftSide},
        {{200, 100, 0}, true, true, qk::kTopSide},
        {{300, 150, 0}, false, true, qk::kNoCornerOrSide},  // cannot be distorted: corners only
        {{300, 100, 0}, false, true, qk::kTopRight},
        {{300, 100, 0}, true, false, qk::kNoCornerOrSide},  // cannot be resized: sides only
        {{200, 100, 0}, true, false, qk::kTopSide},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qk::PointNearRectCornerOrSide2D(c.point, box, 3, c.sides, c.corners), c.expected)
            << c.point.x << "," << c.point.y;
}

TEST(TrackerGeometry, OppositeHandlesAndEdgePoints)
{
    const R box{0, 0, 10, 20};
    // Covers the eight handles by number, relying on the enumerators running from 1 to 8.
    for (int h = 1; h <= 8; ++h) {
        const auto handle = static_cast<qk::CornerOrSide>(h);
        const auto opposite = qk::OppositeCornerOrSide(handle);
        EXPECT_EQ(qk::OppositeCornerOrSide(opposite), handle);
        const P a = qk::EdgePoint(box, handle);
        const P b = qk::EdgePoint(box, opposite);
        EXPECT_DOUBLE_EQ((a.x + b.x) / 2, 10);  // opposite handles mirror through the centre
        EXPECT_DOUBLE_EQ((a.y + b.y) / 2, 5);
    }
    EXPECT_EQ(qk::OppositeCornerOrSide(qk::kNoCornerOrSide), qk::kNoCornerOrSide);
    // Without a handle the edge point is the centre of the box, here 10, 5.
    const P centre = qk::EdgePoint(box, qk::kNoCornerOrSide);
    EXPECT_DOUBLE_EQ(centre.x, 10);
    EXPECT_DOUBLE_EQ(centre.y, 5);
}

TEST(TrackerGeometry, UnionTreatsTheZeroRectangleAsEmpty)
{
    const R a{10, 10, 20, 20};
    // The tiny left-over in the third value still counts as zero. Taken as a real rectangle it
    // would pull the union's top from 10 down to 0.
    const R zero{0, 0, 1e-11, 0};
    const R u = qk::operator|(zero, a);
    EXPECT_EQ(u.top, 10);
    EXPECT_EQ(u.right, 20);
    // Each edge is chosen by itself: the top comes from the second rectangle, the left and bottom
    // from the first.
    const R v = qk::operator|(a, R{-5, 15, 12, 40});
    EXPECT_EQ(v.top, -5);
    EXPECT_EQ(v.left, 10);
    EXPECT_EQ(v.bottom, 20);
    EXPECT_EQ(v.right, 40);
}

TEST(TrackerGeometry, SideDraggedPastTheAnchorStopsAtTheSmallestFactorAndKeepsTheHeight)
{
    ResizeStepInput in;
    in.handle = qk::kRightSide;
    in.anchor = {100, 150, 0};
    in.start = {300, 150, 0};
    in.point = {40, 170, 0};  // well left of the anchor
    in.rect = {100, 100, 200, 300};
    const ResizeFactors f = ComputeResizeFactors(in);
    // The pointer at 40 has passed the anchor at 100 and is held there. That alone would give a
    // factor of 0, so the floor of 0.125 applies and the objects neither vanish nor flip.
    EXPECT_DOUBLE_EQ(f.point.x, 100);  // no margin: held at the anchor
    EXPECT_DOUBLE_EQ(f.horizontal, 0.125);
    EXPECT_DOUBLE_EQ(f.effectiveHorizontal, 0.125);
    // A side handle scales one axis only, so the 20 units the pointer moved down have no effect.
    EXPECT_DOUBLE_EQ(f.effectiveVertical, 1.0);
    const ResizeFactors end = FinalResizeFactors(in.handle, f);
    EXPECT_DOUBLE_EQ(end.effectiveVertical, 1.0);
}

TEST(TrackerGeometry, WideCornerScalesByTheHorizontalFactorUnlessShiftFreesTheAxes)
{
    // The factors are distances from the anchor: 300 over 200 is 1.5 across and 120 over 100 is
    // 1.2 down. The rectangle is 200 wide and 100 high, so the wider axis leads and 1.5 is used
    // for both.
    ResizeStepInput in;
    in.handle = qk::kBottomRight;
    in.anchor = {100, 100, 0};
    in.start = {300, 200, 0};
    in.point = {400, 220, 0};  // x 1.5, y 1.2
    in.rect = {100, 100, 200, 300};  // wider than tall
    ResizeFactors f = ComputeResizeFactors(in);
    EXPECT_DOUBLE_EQ(f.effectiveHorizontal, 1.5);
    EXPECT_DOUBLE_EQ(f.effectiveVertical, 1.5);

    in.nonProportional = true;
    f = ComputeResizeFactors(in);
    EXPECT_DOUBLE_EQ(f.effectiveHorizontal, 1.5);
    EXPECT_DOUBLE_EQ(f.effectiveVertical, 1.2);

    in.nonProportional = false;
    // Now 200 wide and 300 high. The raw factors are unchanged, but the vertical 1.2 is taken for
    // the horizontal axis too.
    in.rect = {100, 100, 400, 300};  // taller than wide: the vertical factor leads
    f = ComputeResizeFactors(in);
    EXPECT_DOUBLE_EQ(f.effectiveHorizontal, 1.2);

    in.point = {50, 220, 0};  // past the anchor horizontally
    in.nonProportional = true;
    f = ComputeResizeFactors(in);
    // The floor for a drag past the anchor also holds for corners, even with the axes freed.
    EXPECT_DOUBLE_EQ(f.horizontal, 0.125);
}

TEST(TrackerGeometry, FactorsRoundToThousandthsAndLabelTheNewSize)
{
    ResizeStepInput in;
    in.handle = qk::kTopRight;
    in.anchor = {0, 300, 0};
    in.start = {300, 0, 0};
    // 450.0001 over 300 is slightly more than 1.5 and is rounded to it, so the label shows a round
    // value.
    in.point = {450.0001, -150, 0};
    in.rect = {0, 0, 300, 300};
    const ResizeFactors f = ComputeResizeFactors(in);
    EXPECT_DOUBLE_EQ(f.horizontal, 1.5);
    EXPECT_EQ(ResizePercentLabel(f, {0, 0, 300, 300}, {-150, 0, 300, 450}), "150.0%");

    // Just one factor is set here and in the next case. The label reports the axis that changed:
    // width 10 to 20 is 200 percent, height 10 to 5 is 50 percent.
    ResizeFactors wide;
    wide.effectiveHorizontal = 2;
    EXPECT_EQ(ResizePercentLabel(wide, {0, 0, 10, 10}, {0, 0, 10, 20}), "200.0%");
    ResizeFactors tall;
    tall.effectiveVertical = 0.5;
    EXPECT_EQ(ResizePercentLabel(tall, {0, 0, 10, 10}, {0, 0, 5, 10}), "50.0%");
}

TEST(TrackerGeometry, ShiftKeepsTheDragToOneAxis)
{
    const P start{0, 0, 0};
    // The axis with the larger movement wins and the other coordinate returns to the start's
    // value.
    const P equal = ShiftConstrainedPoint({10, 10, 0}, start);
    EXPECT_EQ(equal.x, 0);  // a tie is vertical
    EXPECT_EQ(equal.y, 10);
    const P wider = ShiftConstrainedPoint({11, 10, 0}, start);
    EXPECT_EQ(wider.x, 11);
    EXPECT_EQ(wider.y, 0);
}

TEST(TrackerGeometry, DragLimitKeepsVisibleObjectsInThePaneAndOverlappingOnesOnThePage)
{
    const R pane{0, 0, 1000, 1000};
    const R page{-500, -500, 3000, 3000};
    const P start{500, 500, 0};
    // Wholly visible: the objects' edges may reach the pane's edges, no further.
    const R inside = DragLimitRect(pane, page, start, {400, 400, 600, 600});
    EXPECT_EQ(inside.top, 100);
    EXPECT_EQ(inside.left, 100);
    EXPECT_EQ(inside.bottom, 901);
    EXPECT_EQ(inside.right, 901);
    EXPECT_EQ(qk::GetNearestPoint(inside, {500, 2000, 0}).y, 901);
    // Over the bottom edge: down to the page's bottom, but the point stays in the pane.
    const R over = DragLimitRect(pane, page, start, {800, 400, 1200, 600});
    EXPECT_EQ(over.bottom, 1001);
    const R nearPageEdge = DragLimitRect(pane, {-500, -500, 1300, 3000}, start, {800, 400, 1200, 600});
    EXPECT_EQ(nearPageEdge.bottom, 601);  // start y + page bottom - objects bottom, plus 1

    // Objects larger than the pane start with the pane as the limit.
    const R first = InitialDragLimit(pane, start, {-100, -100, 1200, 1200});
    EXPECT_EQ(first.top, 0);
    EXPECT_EQ(first.right, 1000);
}

}  // namespace

// The pens on a page of real curves: new curves and extending them, the hit codes near the
// current curve, deleting and duplicating anchors, dragging handles and anchors, and the
// control bounds.

#include "CurveServices.h"
#include "SplineCurve.h"

#include "AtomTestKit.h"
#include "CurveEditingState.h"
#include "CurveTracking.h"
#include "ToolTrackers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testbed;

namespace {

using Point = ZVObject::Point;

struct CurvePen : AtomPageTest {
    CurvePen()
    {
        ResetCurObjStyle();
        SetExtendSplineMode(nullptr, kExtendSplineOff);
        InstallCurveServices();
        services.tools->currentTool = 8;
    }
    ~CurvePen() override
    {
        ResetCurObjStyle();
        SetExtendSplineMode(nullptr, kExtendSplineOff);
    }
    // A click (no drag) of the pen at the point on the curve under it, if any.
    void Click(const Point& p, ZVSpline* under = nullptr, bool shift = false, bool option = false, int clicks = 0)
    {
        bool handled = false;
        TrackSpline(&page, under, p, clicks, shift, option, false, false, handled);
        EXPECT_TRUE(handled);
    }
    ZVSpline* Current() const { return page.GetCurrentSpline(); }
    // A current curve of sharp corners.
    ZVSpline* Edited(const std::vector<Point>& corners)
    {
        ZVSpline* curve = page.MakeZVSpline(-1);
        curve->SetCorners(corners);
        curve->Select();
        document.undoSteps.clear();
        return curve;
    }
    double Pixel() const { return page.GetScale()->scale; }
};

TEST_F(CurvePen, ClicksOnEmptySpaceMakeAndExtendACurve)
{
    Click(Point(100, 100, 0));
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetControlPoints(), std::vector<Point>(3, Point(100, 100, 0)));
    EXPECT_EQ(GetExtendSplineMode(), kExtendSplineAtEnd);

    Click(Point(600, 100, 0));
    ASSERT_EQ(page.Splines().size(), 1u);
    const std::vector<Point>& p = Current()->GetControlPoints();
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[4], Point(600, 100, 0));

    // A double click ends the edit; the mode stays.
    Click(Point(900, 100, 0), nullptr, false, false, 2);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(page.Splines().front()->GetControlPoints().size(), 9u);
    EXPECT_EQ(GetExtendSplineMode(), kExtendSplineAtEnd);
}

TEST_F(CurvePen, OptionOnTheFirstAnchorExtendsAtTheStart)
{
    ZVSpline* curve = Edited({Point(1000, 1000, 0), Point(2000, 1000, 0)});
    Click(Point(1000, 1000, 0), curve, false, true);
    EXPECT_EQ(GetExtendSplineMode(), kExtendSplineAtStart);
    Click(Point(500, 1000, 0));
    const std::vector<Point>& p = curve->GetControlPoints();
    ASSERT_EQ(p.size(), 9u);
    EXPECT_EQ(p[1], Point(500, 1000, 0));
    EXPECT_EQ(p[4], Point(1000, 1000, 0));
}

TEST_F(CurvePen, OptionOnAnInnerAnchorDuplicatesItHalfWayToTheNext)
{
    ZVSpline* curve = Edited({Point(0, 0, 0), Point(1000, 0, 0), Point(2000, 1000, 0)});
    Click(Point(1000, 0, 0), curve, false, true);
    const std::vector<Point>& p = curve->GetControlPoints();
    ASSERT_EQ(p.size(), 12u);
    EXPECT_EQ(p[4], Point(1000, 0, 0));
    EXPECT_EQ(p[7], Point(1500, 500, 0));
}

TEST_F(CurvePen, HitCodesNearTheCurrentCurve)
{
    ZVSpline* curve = Edited({Point(1000, 1000, 0), Point(2000, 1000, 0)});
    int index = -1;
    // Without modifiers the handle that lies on the anchor is found first; with option the anchor.
    EXPECT_EQ(SplineHit(&page, curve, Point(2000, 1000, 0), false, false, &index), 3);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(SplineHit(&page, curve, Point(2000, 1000, 0), false, true, &index), 4);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(SplineHit(&page, curve, Point(2000, 1000, 0), true, true, &index), 5);
    EXPECT_EQ(SplineHit(&page, curve, Point(5000, 5000, 0), false, false, &index), 1);
    EXPECT_EQ(SplineHit(&page, nullptr, Point(5000, 5000, 0), false, true, &index), -1);
    SetExtendSplineMode(nullptr, kExtendSplineAtEnd);
    EXPECT_EQ(SplineHit(&page, nullptr, Point(5000, 5000, 0), false, false, &index), 2);
    EXPECT_EQ(index, 4);
    // Another curve is made current, except while extending: then the current one grows.
    ZVSpline* other = page.MakeZVSpline(-1);
    other->SetCorners({Point(0, 8000, 0), Point(500, 8000, 0)});
    Click(Point(250, 8000, 0), other);
    EXPECT_EQ(Current(), curve);
    EXPECT_EQ(curve->GetControlPoints().size(), 9u);
    SetExtendSplineMode(nullptr, kExtendSplineOff);
    // (The extension put an anchor where the last click was.)
    Click(Point(50, 8000, 0), other);
    EXPECT_EQ(Current(), other);
}

TEST_F(CurvePen, ShiftOptionDeletesAnchorsAndTheLastTwoDeleteTheCurve)
{
    ZVSpline* curve = Edited({Point(0, 0, 0), Point(1000, 0, 0), Point(2000, 0, 0)});
    Click(Point(1000, 0, 0), curve, true, true);
    EXPECT_EQ(curve->GetControlPoints().size(), 6u);
    EXPECT_EQ(curve->GetControlPoints()[4], Point(2000, 0, 0));
    Click(Point(2000, 0, 0), curve, true, true);
    EXPECT_TRUE(page.Splines().empty());
    EXPECT_EQ(Current(), nullptr);
    // Both steps undo.
    document.PerformUndoSteps();
    ASSERT_EQ(page.Splines().size(), 1u);
    EXPECT_EQ(page.Splines().front()->GetControlPoints().size(), 9u);
}

TEST_F(CurvePen, DraggedHandlesKeepTheAnchorSmoothAndAnchorsSnap)
{
    ZVSpline* curve = Edited({Point(0, 0, 0), Point(2000, 0, 0), Point(4000, 0, 0)});
    std::vector<Point> points = curve->GetControlPoints();
    points[3] = Point(1000, 0, 0);  // incoming handle of the middle anchor, 1000 long
    curve->SetControlPoints(points);

    // The outgoing handle of the middle anchor pulled up and right: the incoming one turns to
    // stay on the line through the anchor, at the length it had.
    SplineTracker handle(points[5], curve, 5, false, nullptr);
    handle.SetNewPoint(Point(2600, -800, 0));
    handle.OnMouseMove();
    const std::vector<Point>& p = curve->GetControlPoints();
    EXPECT_EQ(p[5], Point(2600, -800, 0));
    EXPECT_NEAR(p[3].x, 1400, 1e-9);
    EXPECT_NEAR(p[3].y, 800, 1e-9);
    // Level with the anchor: the other handle goes level on the other side.
    handle.SetNewPoint(Point(2600, 0, 0));
    handle.OnMouseMove();
    EXPECT_EQ(curve->GetControlPoints()[3], Point(1000, 0, 0));

    // An anchor dragged within the tolerance of the next lands on it, with its handles.
    const double near = curve->GetInternTolerance() / 2;
    SplineTracker anchor(p[1], curve, 1, false, nullptr);
    anchor.SetNewPoint(Point(2000 + near, near, 0));
    anchor.OnMouseMove();
    EXPECT_EQ(curve->GetControlPoints()[1], Point(2000, 0, 0));
    EXPECT_EQ(curve->GetControlPoints()[2], Point(2000, 0, 0));
}

TEST_F(CurvePen, ControlBoundsLeaveOutTheHiddenEndHandles)
{
    ZVSpline* curve = Edited({Point(0, 0, 0), Point(2000, 0, 0)});
    std::vector<Point> points = curve->GetControlPoints();
    points[0] = Point(-5000, 0, 0);
    points[5] = Point(9000, 0, 0);
    points[2] = Point(500, 3000, 0);
    curve->SetControlPoints(points);
    const double grow = 4 * Pixel();
    qk::RectTemplate<double> r = ControlBounds(*curve);
    EXPECT_GT(r.left, -5000);
    EXPECT_LT(r.right, 9000);
    // The current curve's bounds hold its shown handles already, grown by 4 pixels too.
    EXPECT_DOUBLE_EQ(r.bottom, 3000 + 2 * grow);
    SetExtendSplineMode(nullptr, kExtendSplineAtEnd);
    r = ControlBounds(*curve);
    EXPECT_DOUBLE_EQ(r.right, 9000 + 2 * grow);
    EXPECT_GT(r.left, -5000);
}

}  // namespace

// Curves on a page: the styles that exclude one another and their undo, the current-object
// style, the drawn polyline of known Bezier segments, the outline builders, hits, bounds,
// transforms, arrow heads, and what a curve draws on a port and a PostScript sink.

#include "SplineCurve.h"
#include "CurveServices.h"
#include "GraphicObjectServices.h"

#include "AtomTestKit.h"
#include "CurveEditingState.h"
#include "RecordingPort.h"
#include "RingKit.h"

#include "CwPoly.h"
#include "ZVXGraphicObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

using namespace testbed;

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

constexpr auto kNone = kZVXArrowHeadPosition_None;
constexpr auto kFull = kZVXArrowHeadPosition_Full;
constexpr auto kHalfLeft = kZVXArrowHeadPosition_HalfLeft;
constexpr auto kHalfRight = kZVXArrowHeadPosition_HalfRight;

struct Curves : AtomPageTest {
    Curves()
    {
        ResetCurObjStyle();
        SetExtendSplineMode(nullptr, kExtendSplineOff);
        InstallCurveServices();
    }
    ~Curves() override
    {
        ResetCurObjStyle();
        SetExtendSplineMode(nullptr, kExtendSplineOff);
    }
    SplineCurve* Curve(const std::vector<Point>& corners = {})
    {
        auto* curve = dynamic_cast<SplineCurve*>(page.MakeZVSpline(-1));
        curve->SetCorners(corners);
        document.undoSteps.clear();
        return curve;
    }
    // A curve of the given control points, three per corner.
    SplineCurve* Bezier(const std::vector<Point>& points)
    {
        SplineCurve* curve = Curve();
        curve->SetControlPoints(points);
        return curve;
    }
    double Pixel() const { return page.GetScale()->scale; }
};

// ---- styles ----

struct StyleCase {
    const char* name;
    std::function<void(SplineCurve&)> setUp;
    std::function<void(SplineCurve&)> change;
    std::function<void(const SplineCurve&)> check;
};

TEST_F(Curves, StyleSettersKeepTheirExclusions)
{
    const StyleCase cases[] = {
        {"filling removes heads and the fade and sets the solid fill type",
         [](SplineCurve& c) {
             c.SetHeadPositionAtStart(kFull);
             c.SetHeadPositionAtEnd(kFull);
             c.SetFadePercent(30);
         },
         [](SplineCurve& c) { c.SetFilled(true); },
         [](const SplineCurve& c) {
             EXPECT_TRUE(c.IsFilled());
             EXPECT_EQ(c.GetFadePercent(), 100);
             EXPECT_EQ(c.GetHeadPositionAtStart(), kNone);
             EXPECT_EQ(c.GetHeadPositionAtEnd(), kNone);
             EXPECT_EQ(c.GetFillType(), kZVXFillType_Solid);
         }},
        {"a head opens a closed shaded curve and removes the shading",
         [](SplineCurve& c) {
             c.SetClosed(true);
             c.SetShaded(true);
         },
         [](SplineCurve& c) { c.SetHeadPositionAtEnd(kFull); },
         [](const SplineCurve& c) {
             EXPECT_FALSE(c.IsClosed());
             EXPECT_FALSE(c.IsShaded());
             EXPECT_EQ(c.GetHeadPositionAtEnd(), kFull);
         }},
        {"closing removes both heads and opening does not bring them back",
         [](SplineCurve& c) {
             c.SetHeadPositionAtStart(kHalfLeft);
             c.SetHeadPositionAtEnd(kFull);
         },
         [](SplineCurve& c) {
             c.SetClosed(true);
             c.SetClosed(false);
         },
         [](const SplineCurve& c) {
             EXPECT_EQ(c.GetHeadPositionAtStart(), kNone);
             EXPECT_EQ(c.GetHeadPositionAtEnd(), kNone);
         }},
        {"shading after filling leaves only shading", [](SplineCurve& c) { c.SetFilled(true); },
         [](SplineCurve& c) { c.SetShaded(true); },
         [](const SplineCurve& c) {
             EXPECT_TRUE(c.IsShaded());
             EXPECT_FALSE(c.IsFilled());
             EXPECT_EQ(c.GetFillType(), kZVXFillType_Shaded);
         }},
        {"fading clears the fill and takes 30 %", [](SplineCurve& c) { c.SetFilled(true); },
         [](SplineCurve& c) { c.SetFaded(true); },
         [](const SplineCurve& c) {
             EXPECT_FALSE(c.IsFilled());
             EXPECT_EQ(c.GetFadePercent(), 30);
         }},
        {"a fade outside 0 to 100 is ignored", [](SplineCurve& c) { c.SetFadePercent(40); },
         [](SplineCurve& c) {
             c.SetFadePercent(101);
             c.SetFadePercent(-1);
         },
         [](const SplineCurve& c) { EXPECT_EQ(c.GetFadePercent(), 40); }},
        {"undashing a dashed doubled curve keeps the dashed flag",
         [](SplineCurve& c) {
             c.SetDashed(true);
             c.SetSpacing(2);
         },
         [](SplineCurve& c) { c.SetDashed(false); },
         [](const SplineCurve& c) {
             EXPECT_TRUE(c.IsDashedFlag());
             EXPECT_FALSE(c.IsDashed());
         }},
        {"plain ignores a curve that is only shadowed", [](SplineCurve& c) { c.SetShadowed(true); },
         [](SplineCurve& c) { c.SetPlain(); }, [](const SplineCurve& c) { EXPECT_TRUE(c.IsShadowed()); }},
        {"plain clears a dashed shadowed curve",
         [](SplineCurve& c) {
             c.SetDashed(true);
             c.SetShadowed(true);
         },
         [](SplineCurve& c) { c.SetPlain(); },
         [](const SplineCurve& c) {
             EXPECT_FALSE(c.IsDashedFlag());
             EXPECT_FALSE(c.IsShadowed());
         }},
        {"flipping swaps half heads and keeps full ones",
         [](SplineCurve& c) {
             c.SetHeadPositionAtStart(kHalfLeft);
             c.SetHeadPositionAtEnd(kHalfRight);
         },
         [](SplineCurve& c) { c.FlipHead(); },
         [](const SplineCurve& c) {
             EXPECT_EQ(c.GetHeadPositionAtStart(), kHalfRight);
             EXPECT_EQ(c.GetHeadPositionAtEnd(), kHalfLeft);
         }},
    };
    for (const StyleCase& test : cases) {
        SCOPED_TRACE(test.name);
        SplineCurve* curve = Curve({Point(0, 0, 0), Point(400, 0, 0)});
        test.setUp(*curve);
        test.change(*curve);
        test.check(*curve);
    }
}

TEST_F(Curves, ANewCurveIsPlainAndTakesTheCurrentObjectStyle)
{
    SplineCurve* plain = Curve();
    EXPECT_TRUE(plain->GetControlPoints().empty());
    EXPECT_EQ(plain->GetHeadPositionAtStart(), kNone);
    EXPECT_EQ(plain->GetHeadPositionAtEnd(), kNone);
    EXPECT_EQ(plain->GetArrowHeadType(), kZVXArrowHeadType_Solid);
    EXPECT_EQ(plain->GetFadePercent(), 100);
    EXPECT_EQ(plain->GetUnitaryShadowVector(), Point(-1, -1, 0));
    EXPECT_EQ(plain->GetFillType(), kZVXFillType_None);

    // Filled after faded leaves only filled; the heads come from the state.
    SetCurObjFaded(true);
    SetCurObjFilled(true);
    EXPECT_FALSE(GetCurObjFaded());
    SetCurObjArrowheadEnd(kFull);
    SetCurObjBold(true);
    SplineCurve* styled = Curve();
    EXPECT_TRUE(styled->IsFilled());
    EXPECT_TRUE(styled->IsBold());
    // Filling came after the head and removed it, as the setters' order decides.
    EXPECT_EQ(styled->GetHeadPositionAtEnd(), kNone);
}

TEST_F(Curves, DoublingStoresTheRatioOfTheWidths)
{
    SplineCurve* curve = Curve({Point(0, 0, 0), Point(400, 0, 0)});
    curve->SetDrawSetting(kZVXProp_LineWidth, ZVVariant(12.0));
    curve->SetDrawSetting(kZVXProp_BoldWidth, ZVVariant(40.0));
    curve->SetDoubled(true);
    EXPECT_NEAR(curve->GetSpacing(), 40.0 / 12.0, 1e-12);
    curve->SetDoubled(false);
    EXPECT_EQ(curve->GetSpacing(), 0);
}

TEST_F(Curves, UndoingAStyleChangeRestoresItAndTheCurrentObjectStyle)
{
    SplineCurve* curve = Curve({Point(0, 0, 0), Point(400, 0, 0)});
    curve->SetHeadPositionAtStart(kFull);
    curve->SetHeadPositionAtEnd(kFull);
    curve->SetFadePercent(30);
    curve->SetHeadSize(2.5);
    page.SetCurrentSpline(curve);
    document.undoSteps.clear();

    curve->SetFilled(true);
    curve->SetHeadSize(4);
    EXPECT_TRUE(GetCurObjFilled());
    ASSERT_FALSE(document.undoSteps.empty());
    for (std::int32_t label : document.UndoLabels())
        EXPECT_EQ(label, kUndoLabelCurveChange);
    document.PerformUndoSteps();

    EXPECT_FALSE(curve->IsFilled());
    EXPECT_EQ(curve->GetFadePercent(), 30);
    EXPECT_EQ(curve->GetHeadPositionAtStart(), kFull);
    EXPECT_EQ(curve->GetHeadPositionAtEnd(), kFull);
    EXPECT_EQ(curve->GetHeadSize(), 2.5);
    EXPECT_FALSE(GetCurObjFilled());
    EXPECT_TRUE(GetCurObjFaded());
    EXPECT_EQ(GetCurObjArrowheadEnd(), kFull);
}

TEST_F(Curves, AShadowRatioIsNotUndone)
{
    SplineCurve* curve = Curve({Point(0, 0, 0), Point(400, 0, 0)});
    curve->SetShadowed(true);
    curve->SetShadowRatio(0.5);
    document.undoSteps.clear();
    curve->SetShadowRatio(0.8);
    ASSERT_EQ(document.undoSteps.size(), 1u);
    document.PerformUndoSteps();
    EXPECT_EQ(curve->GetShadowRatio(), 0.8);
    EXPECT_TRUE(curve->IsShadowed());
}

TEST_F(Curves, DeletingTheCurrentCurveIsUndone)
{
    SplineCurve* curve = Curve({Point(0, 0, 0), Point(400, 0, 0)});
    page.SetCurrentSpline(curve);
    curve->Delete();
    EXPECT_EQ(page.GetCurrentSpline(), nullptr);
    EXPECT_TRUE(page.Splines().empty());
    // A second delete of the held curve does nothing.
    curve->Delete();
    ASSERT_EQ(document.undoSteps.size(), 1u);
    document.PerformUndoSteps();
    ASSERT_EQ(page.Splines().size(), 1u);
    EXPECT_EQ(page.Splines().front(), curve);
    EXPECT_TRUE(page.IsOnPage(curve));
}

TEST_F(Curves, OnlyTheEraserSelectionPensAndMassSpectrumToolsHitACurve)
{
    SplineCurve* curve = Curve({Point(0, 0, 0), Point(400, 0, 0)});
    for (int tool = 0; tool < 60; ++tool) {
        const bool hit = tool == 5 || tool == 6 || tool == 8 || tool == 37 || tool == 39;
        EXPECT_EQ(curve->IsHitByTool(ToolID(tool), Point(), false, false), hit) << tool;
    }
}

// ---- the drawn polyline ----

Point BezierAt(const std::vector<Point>& p, double t)
{
    const double u = 1 - t;
    const auto mix = [&](double a, double b, double c, double d) {
        return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
    };
    return Point(mix(p[0].x, p[1].x, p[2].x, p[3].x), mix(p[0].y, p[1].y, p[2].y, p[3].y), 0);
}

TEST_F(Curves, DrawnPointsLieOnTheSegmentAtItsParameterSteps)
{
    // Control polygons of 15 pixels (steps of 1/8) and of 400 pixels (steps of 1/20).
    const double s = Pixel();
    const struct {
        std::vector<Point> segment;
        int steps;
    } cases[] = {
        {{Point(0, 0, 0), Point(0, 5 * s, 0), Point(5 * s, 5 * s, 0), Point(5 * s, 0, 0)}, 8},
        {{Point(0, 0, 0), Point(0, 150 * s, 0), Point(100 * s, 150 * s, 0), Point(100 * s, 0, 0)}, 20},
    };
    for (const auto& test : cases) {
        const std::vector<Point>& q = test.segment;
        SplineCurve* curve = Bezier({q[0], q[0], q[1], q[2], q[3], q[3]});
        curve->Validate();
        const std::vector<Point>& drawn = curve->GetDrawnPoints();
        ASSERT_GE(drawn.size(), 2u);
        EXPECT_LE(drawn.size(), static_cast<std::size_t>(test.steps + 1));
        EXPECT_EQ(drawn.front(), q[0]);
        EXPECT_EQ(drawn.back(), q[3]);
        // Every drawn point is a sample B(k / steps), in order.
        int last = -1;
        for (const Point& p : drawn) {
            int found = -1;
            for (int k = 0; k <= test.steps; ++k) {
                const Point b = BezierAt(q, static_cast<double>(k) / test.steps);
                if (std::abs(b.x - p.x) < 1e-6 && std::abs(b.y - p.y) < 1e-6)
                    found = k;
            }
            EXPECT_GT(found, last) << p.x << " " << p.y;
            last = found;
        }
    }
    // The long segment keeps (almost) all of its 19 inner samples: it bends everywhere.
    EXPECT_GE(page.Splines().back()->GetDrawnPoints().size(), 15u);
}

TEST_F(Curves, OneCornerCurvesAndStraightRuns)
{
    SplineCurve* single = Curve({Point(100, 100, 0)});
    single->Validate();
    EXPECT_EQ(single->GetDrawnPoints().size(), 1u);

    // A straight run keeps its two ends only.
    SplineCurve* line = Curve({Point(0, 0, 0), Point(40 * Pixel(), 0, 0)});
    line->Validate();
    EXPECT_EQ(line->GetDrawnPoints(), (std::vector<Point>{Point(0, 0, 0), Point(40 * Pixel(), 0, 0)}));

    // A reversal on one pixel row keeps all three points.
    SplineCurve* back = Curve({Point(0, 0, 0), Point(40 * Pixel(), 0, 0), Point(10 * Pixel(), 0, 0)});
    back->Validate();
    EXPECT_EQ(back->GetDrawnPoints().size(), 3u);
}

// ---- outline builders ----

TEST_F(Curves, OvalsArcsAndRoundedRectangles)
{
    const Point c(1000, 2000, 0);
    SplineCurve* oval = Curve();
    oval->ComputeOval(c, c + Point(100, 0, 0), 0.5);
    const std::vector<Point>& o = oval->GetControlPoints();
    ASSERT_EQ(o.size(), 12u);
    const Point corners[] = {Point(c.x, c.y + 50, 0), Point(c.x + 100, c.y, 0), Point(c.x, c.y - 50, 0),
                             Point(c.x - 100, c.y, 0)};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(o[3 * k + 1], corners[k]) << k;
    EXPECT_NEAR(std::abs(o[0].x - o[1].x), 0.55197 * 100, 1e-9);
    EXPECT_NEAR(std::abs(o[3].y - o[4].y), 0.55197 * 50, 1e-9);

    // A circle's first corner lies left of the centre, or right when the point is above it.
    SplineCurve* circle = Curve();
    circle->ComputeOval(c, c + Point(0, 80, 0), 1);
    EXPECT_LT(circle->GetControlPoints()[1].x, c.x);
    circle->ComputeOval(c, c + Point(0, -80, 0), 1);
    EXPECT_GT(circle->GetControlPoints()[1].x, c.x);

    // A quarter arc: two corners, the handle length of a quarter circle, ends on the circle.
    SplineCurve* arc = Curve();
    arc->ComputeArc(c, c + Point(300, 0, 0), 0, 90);
    const std::vector<Point>& a = arc->GetControlPoints();
    ASSERT_EQ(a.size(), 6u);
    EXPECT_NEAR(std::hypot(a[2].x - a[1].x, a[2].y - a[1].y), 0.528954 * 300, 1e-3);
    for (const Point& p : {a[1], a[4]})
        EXPECT_NEAR(std::hypot(p.x - c.x, p.y - c.y), 300, 1e-9);
    // The arc's handle rule (0.528954 r rather than the 0.5523 r of the closest quarter circle)
    // draws the middle of a quarter arc up to 1.3 % inside the circle.
    arc->Validate();
    for (const Point& p : arc->GetDrawnPoints())
        EXPECT_NEAR(std::hypot(p.x - c.x, p.y - c.y), 300, 0.013 * 300);
    // Sweeps of 180, 270 and 300 degrees keep 3, 4 and 5 corners; beyond 360 the circle stays.
    for (const auto& [sweep, count] :
         {std::pair(180.0, 9u), std::pair(270.0, 12u), std::pair(300.0, 15u), std::pair(400.0, 12u)}) {
        arc->ComputeArc(c, c + Point(300, 0, 0), 0, sweep);
        EXPECT_EQ(arc->GetControlPoints().size(), count) << sweep;
    }

    SplineCurve* box = Curve();
    box->ComputeRRect(Rect(0, 0, 200, 400), 0);
    const std::vector<Point>& b = box->GetControlPoints();
    ASSERT_EQ(b.size(), 24u);
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(b[3 * k], b[3 * k + 1]) << k;
        EXPECT_EQ(b[3 * k + 2], b[3 * k + 1]) << k;
    }
    SplineCurve* round = Curve();
    round->ComputeRRect(Rect(0, 0, 200, 400), 500);
    const std::vector<Point>& r = round->GetControlPoints();
    ASSERT_EQ(r.size(), 12u);
    EXPECT_EQ(r[1], Point(0, 100, 0));
    EXPECT_EQ(r[4], Point(200, 0, 0));
    EXPECT_EQ(r[7], Point(400, 100, 0));
    EXPECT_EQ(r[10], Point(200, 200, 0));
}

TEST_F(Curves, AnArcInSpaceRunsFromOneDirectionToTheOther)
{
    const Point c(0, 0, 0);
    SplineCurve* arc = Curve();
    arc->ComputeArc3D(c, Point(0, 200, 0), Point(0, 0, 200), false);
    const std::vector<Point>& a = arc->GetControlPoints();
    ASSERT_EQ(a.size(), 6u);
    const auto near = [](const Point& p, const Point& q) {
        return std::abs(p.x - q.x) < 1e-6 && std::abs(p.y - q.y) < 1e-6 && std::abs(p.z - q.z) < 1e-6;
    };
    EXPECT_TRUE(near(a[1], Point(0, 200, 0)) || near(a[4], Point(0, 200, 0)));
    EXPECT_TRUE(near(a[1], Point(0, 0, 200)) || near(a[4], Point(0, 0, 200)));
    for (const Point& p : a)
        EXPECT_NEAR(p.x, 0, 1e-6);
}

// ---- hits, bounds, transforms ----

TEST_F(Curves, HitsOnNearAndOffALine)
{
    SplineCurve* line = Curve({Point(0, 0, 0), Point(2000, 0, 0)});
    const double t = line->GetInternTolerance();
    EXPECT_TRUE(line->Near(Point(1000, 0, 0)));
    EXPECT_TRUE(line->Near(Point(1000, t, 0)));
    EXPECT_FALSE(line->Near(Point(1000, 3 * t + line->GetPropLineWid(), 0)));
    EXPECT_FALSE(line->Near(Point(3000, 0, 0)));

    // A closed square hits on its outline only, until it is filled.
    const double a = 2000;
    SplineCurve* square = Curve({Point(0, 0, 0), Point(a, 0, 0), Point(a, a, 0), Point(0, a, 0)});
    square->SetClosed(true);
    EXPECT_TRUE(square->Near(Point(0, a / 2, 0)));
    EXPECT_FALSE(square->Near(Point(a / 2, a / 2, 0)));
    square->SetFilled(true);
    EXPECT_TRUE(square->Near(Point(a / 2, a / 2, 0)));

    // Doubled: the two strokes lie the bold width off the line.
    SplineCurve* doubled = Curve({Point(0, 5000, 0), Point(2000, 5000, 0)});
    doubled->SetSpacing(2);
    EXPECT_TRUE(doubled->Near(Point(1000, 5000 + doubled->GetPropBoldWid(), 0)));
    EXPECT_FALSE(doubled->Near(Point(1000, 5000 + 3 * doubled->GetPropBoldWid() + 3 * t, 0)));
}

TEST_F(Curves, BoundsHoldTheStrokeTheHeadsAndTheShadow)
{
    const double s = Pixel();
    SplineCurve* line = Curve({Point(0, 0, 0), Point(2000, 0, 0)});
    const double grow = line->GetPropLineWid() / 2 + s;
    Rect r = line->GetBoundsWithoutTags();
    EXPECT_DOUBLE_EQ(r.left, -grow);
    EXPECT_DOUBLE_EQ(r.right, 2000 + grow);
    EXPECT_DOUBLE_EQ(r.top, -grow);
    EXPECT_DOUBLE_EQ(r.bottom, grow);

    line->SetHeadPositionAtEnd(kFull);
    r = line->GetBoundsWithoutTags();
    EXPECT_GT(r.right, 2000 + grow);
    EXPECT_GT(r.bottom, grow);

    line->SetHeadPositionAtEnd(kNone);
    line->SetShadowed(true);
    line->SetShadowRatio(1);
    const Point v = line->GetShadowVector();
    r = line->GetBoundsWithoutTags();
    EXPECT_DOUBLE_EQ(r.right, 2000 + grow - v.x);
    EXPECT_DOUBLE_EQ(r.bottom, grow - v.y);
    const Rect none = Curve()->GetBoundsWithoutTags();
    EXPECT_EQ(none.right - none.left + none.bottom - none.top, 0);
    EXPECT_EQ(none.left, 0);
}

TEST_F(Curves, RotateFlipScaleAndTheirUndo)
{
    SplineCurve* curve = Curve({Point(100, 0, 0), Point(300, 0, 0)});
    curve->SetHeadPositionAtEnd(kHalfLeft);
    document.undoSteps.clear();

    qk::MatrixTemplate2D<double> turn;  // a quarter turn about the origin
    turn.a = 0;
    turn.b = 1;
    turn.c = -1;
    turn.d = 0;
    curve->Transform(turn);
    EXPECT_EQ(curve->GetControlPoints()[1], Point(0, 100, 0));
    EXPECT_EQ(curve->GetControlPoints()[4], Point(0, 300, 0));

    curve->Flip(FlipType(0), Point(50, 0, 0), false);
    EXPECT_EQ(curve->GetControlPoints()[1], Point(100, 100, 0));
    EXPECT_EQ(curve->GetHeadPositionAtEnd(), kHalfRight);

    qk::MatrixTemplate3D<double> scale;
    scale.m[0][0] = 2;
    scale.m[1][1] = 3;
    curve->Transform(scale);
    EXPECT_EQ(curve->GetControlPoints()[4], Point(200, 900, 0));

    document.PerformUndoSteps();
    EXPECT_EQ(curve->GetControlPoints()[1], Point(100, 0, 0));
    EXPECT_EQ(curve->GetControlPoints()[4], Point(300, 0, 0));
    EXPECT_EQ(curve->GetHeadPositionAtEnd(), kHalfLeft);
}

TEST_F(Curves, ArrowHeadsAreEightLineWidthsLongAndHalfHeadsTakeOppositeSides)
{
    SplineCurve* curve = Curve({Point(0, 0, 0), Point(2000, 0, 0)});
    curve->SetDrawSetting(kZVXProp_LineWidth, ZVVariant(10.0));
    const double s = Pixel();
    const std::vector<Point> full = curve->SplineArrowPoints(kFull, Point(3000, 0, 0), Point(2000, 0, 0), false);
    ASSERT_EQ(full.size(), 4u);
    // The dart from tip to notch: 27/32 of the head length, which is 8 line widths or 8 pixels.
    const double length = std::max(80.0, 8 * s);
    EXPECT_NEAR(full[0].x - full[2].x, length * 27 / 32, 1e-9);
    EXPECT_EQ(full[2], Point(2000, 0, 0));

    const std::vector<Point> left = curve->SplineArrowPoints(kHalfLeft, Point(3000, 0, 0), Point(2000, 0, 0), false);
    const std::vector<Point> right = curve->SplineArrowPoints(kHalfRight, Point(3000, 0, 0), Point(2000, 0, 0), false);
    ASSERT_EQ(left.size(), 3u);
    ASSERT_EQ(right.size(), 3u);
    EXPECT_LT(left[2].y * right[2].y, 0);
}

// ---- chemical readings ----

TEST_F(Curves, ACircleInsideARingMarksItsBondsAromaticAndAnArrowHeadUndoesIt)
{
    // A hexagon of radius 600 about the origin; the bond midpoints lie 519.6 out.
    const std::vector<ZVBond*> bonds = RegularRing(*this, 6, 600);
    double w1 = 0;
    double w2 = 0;
    bonds[0]->GetLogicalWidths(w1, w2);
    // Within the reach of the bonds' midpoints, and nearer to them than to the atoms.
    const double reach = 0.5 * (w1 + w2) + 2 * bonds[0]->GetPropAromaticityDistance();
    const double radius = 600 * std::cos(std::numbers::pi / 6) - reach / 2;
    ASSERT_GT(radius, 0);
    SplineCurve* circle = Curve();
    circle->ComputeOval(Point(0, 0, 0), Point(radius, 0, 0), 1);
    circle->SetClosed(true);
    std::map<ZVBond*, ZVObject*> owner;
    const std::set<ZVBond*> marked = circle->FindAromaticBonds(page.AllObjects(), false, &owner);
    EXPECT_EQ(marked, std::set<ZVBond*>(bonds.begin(), bonds.end()));
    EXPECT_EQ(owner.size(), 6u);
    EXPECT_EQ(owner[bonds[3]], circle);

    // Through the graphics service, as perception asks.
    auto previous = ZvServices::Graphics().Install(nullptr);
    InstallGraphicObjectServices();
    ZVObjectSet<ZVBond*> found;
    ZvServices::Graphics()->FindAromaticBonds(*circle, page.AllObjects(), found);
    EXPECT_EQ(found.size(), 6u);
    ZvServices::Graphics().Install(previous);

    // Filled or doubled circles and open curves with a head mark nothing.
    circle->SetFilled(true);
    EXPECT_TRUE(circle->FindAromaticBonds(page.AllObjects(), false, nullptr).empty());
    circle->SetFilled(false);
    circle->SetHeadPositionAtEnd(kFull);
    EXPECT_TRUE(circle->FindAromaticBonds(page.AllObjects(), false, nullptr).empty());
}

// ---- drawing ----

struct DrawnCurves : Curves {
    RecordingPort port{20};
    std::vector<std::string> Draw(const SplineCurve& curve)
    {
        port.Clear();
        CwPortBase* p = &port;
        curve.DrawGraphicQD(p);
        return port.Names();
    }
};

TEST_F(DrawnCurves, StrokesFillsAndPictureGroups)
{
    SplineCurve* open = Curve({Point(0, 0, 0), Point(2000, 0, 0)});
    open->SetHeadPositionAtEnd(kFull);
    std::vector<std::string> names = Draw(*open);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(port.First("comment")->values.front(), 140);
    EXPECT_EQ(port.ops.back().name, "comment");
    EXPECT_EQ(port.ops.back().values.front(), 141);
    EXPECT_EQ(port.Count("beziers"), 1);
    // The head is painted inside the group.
    EXPECT_EQ(port.Count("paint poly"), 1);

    SplineCurve* filled = Curve({Point(0, 0, 0), Point(2000, 0, 0), Point(2000, 2000, 0)});
    filled->SetClosed(true);
    filled->SetFilled(true);
    Draw(*filled);
    EXPECT_EQ(port.Count("comment"), 0);
    EXPECT_EQ(port.Count("paint poly"), 1);
    EXPECT_EQ(port.First("beziers")->values.back(), 1);  // closed

    // A faded, unfilled curve still paints its interior.
    filled->SetFaded(true);
    Draw(*filled);
    EXPECT_EQ(port.Count("paint poly"), 1);
    EXPECT_EQ(port.Count("comment"), 2);
}

TEST_F(DrawnCurves, DoubledAndDashedStrokes)
{
    SplineCurve* doubled = Curve({Point(0, 0, 0), Point(2000, 0, 0)});
    doubled->SetDrawSetting(kZVXProp_LineWidth, ZVVariant(20.0));
    doubled->SetDrawSetting(kZVXProp_BoldWidth, ZVVariant(40.0));
    doubled->SetDoubled(true);
    Draw(*doubled);
    std::vector<double> pens;
    for (const RecordingPort::Op& op : port.ops)
        if (op.name == "pen size")
            pens.push_back(op.values.front());
    EXPECT_EQ(port.Count("beziers"), 2);
    ASSERT_GE(pens.size(), 3u);
    EXPECT_EQ(pens[pens.size() - 2], 4);
    EXPECT_EQ(pens.back(), 2);

    SplineCurve* dashed = Curve({Point(0, 0, 0), Point(2000, 0, 0)});
    dashed->SetDashed(true);
    dashed->SetDrawSetting(kZVXProp_HashSpacing, ZVVariant(0.4));
    Draw(*dashed);
    EXPECT_EQ(port.Count("dash"), 0);
    dashed->SetDrawSetting(kZVXProp_HashSpacing, ZVVariant(60.0));
    Draw(*dashed);
    ASSERT_NE(port.First("dash"), nullptr);
    EXPECT_EQ(port.First("dash")->values.front(), 3);
}

TEST_F(DrawnCurves, TheCurrentCurveShowsDiamondAnchorsAndRoundHandles)
{
    SplineCurve* curve = Curve({Point(0, 0, 0), Point(2000, 0, 0)});
    RecordingHighlighter highlighter;
    EXPECT_FALSE(curve->DrawAdjustmentPoints(highlighter, false, false));
    page.SetCurrentSpline(curve);
    ASSERT_TRUE(curve->DrawAdjustmentPoints(highlighter, false, false));
    // Shown: anchor, its outgoing handle, the next incoming handle, the anchor.
    int polygons = 0;
    int ovals = 0;
    for (const GraphicPrimitive& p : highlighter.primitives) {
        polygons += p.kind == GraphicPrimitive::kPolygon && p.closed ? 1 : 0;
        ovals += p.kind == GraphicPrimitive::kOval ? 1 : 0;
    }
    EXPECT_EQ(polygons, 2);
    EXPECT_EQ(ovals, 2);
}

TEST_F(DrawnCurves, PostScriptOfOneCornerWithAHeadAndAShadedClosedCurve)
{
    RecordingPsSink sink;
    SplineCurve* dot = Curve({Point(100, 100, 0)});
    dot->DrawGraphicPS(&sink);
    EXPECT_TRUE(sink.log.empty());
    dot->SetHeadPositionAtEnd(kFull);
    dot->DrawGraphicPS(&sink);
    // One segment from the corner to itself, then the head as a filled polygon.
    EXPECT_NE(std::find(sink.log.begin(), sink.log.end(), "num 1"), sink.log.end());
    EXPECT_NE(std::find(sink.log.begin(), sink.log.end(), "fill"), sink.log.end());

    sink.log.clear();
    const double a = 4000;
    SplineCurve* shaded = Curve({Point(0, 0, 0), Point(a, 0, 0), Point(a, a, 0), Point(0, a, 0)});
    shaded->SetClosed(true);
    shaded->SetShaded(true);
    shaded->DrawGraphicPS(&sink);
    const auto count = [&](const std::string& entry) { return std::count(sink.log.begin(), sink.log.end(), entry); };
    EXPECT_EQ(count("op 18"), 1);  // one clip path
    EXPECT_GE(count("op 35"), 2);  // fills, then the outline
    EXPECT_LE(count("op 35"), 34);
}

}  // namespace

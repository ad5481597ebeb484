// The sketch tool: a press makes a new curve, every mouse step refits the whole trail, and a
// press on a curve goes to the curve tool.

#include "SketchTool.h"

#include "ToolTrackersKit.h"

#include "Document.h"
#include "ToolTrackers.h"
#include "ZVSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace trackerkit;
using testbed::Make;
using testbed::TestSpline;

// A curve the curve tool takes.
class TrackedSpline : public TestSpline {
public:
    using TestSpline::TestSpline;
    bool WillTrack(const Point&, int, bool, bool, bool, bool) const override { return true; }
};

struct SketchTool : TrackerPage {
    SketchTool()
    {
        services.preferences->values["splineSmoothing"] = ZVVariant(40.0);
        services.preferences->values["splinePrecision"] = ZVVariant(1.0);
    }
    // Presses at the start and drags along a half circle; the tracker and the curve it drew.
    std::shared_ptr<SketchTracker> Sketch(bool shift, int steps = 40)
    {
        const Point start(2000, 3000, 0);
        bool handled = false;
        TrackerHandle handle = TrackSketch(&page, start, 0, shift, false, false, true, handled);
        EXPECT_TRUE(handled);
        auto tracker = std::dynamic_pointer_cast<SketchTracker>(handle);
        if (tracker == nullptr)
            return nullptr;
        for (int k = 1; k <= steps; ++k) {
            const double a = std::numbers::pi * k / steps;
            MoveTo(*tracker, Point(3000 - 1000 * std::cos(a), 3000 - 1000 * std::sin(a), 0));
        }
        return tracker;
    }
    static ZVSpline* CurveOf(const SketchTracker& tracker) { return dynamic_cast<ZVSpline*>(tracker.GetObject()); }
};

TEST_F(SketchTool, APressMakesANewCurveThatAClickLeavesWithoutPoints)
{
    ZVObject* older = AtomAt(9000, 9000);
    document.NewObjects().insert(older);
    auto tracker = Sketch(false, 1);  // one step: two trail points
    ASSERT_NE(tracker, nullptr);
    ZVSpline* curve = CurveOf(*tracker);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetPage(), &page);
    EXPECT_EQ(document.NewObjects().count(curve), 1u);
    EXPECT_EQ(document.NewObjects().count(older), 0u);  // a fresh gesture
    EXPECT_EQ(tracker->GetTrail().size(), 2u);
    EXPECT_TRUE(curve->GetControlPoints().empty());
}

TEST_F(SketchTool, TheDragIsFittedAnewAtEveryStepFromStartToEnd)
{
    auto tracker = Sketch(false);
    ASSERT_NE(tracker, nullptr);
    const std::vector<Point>& points = CurveOf(*tracker)->GetControlPoints();
    ASSERT_GE(points.size(), 6u);
    EXPECT_EQ(points.size() % 3, 0u);  // three per anchor
    // The first and last anchors lie on the trail's ends, within a window pixel.
    const double pixel = page.GetScale()->scale;  // document units of a window pixel
    EXPECT_NEAR(points[1].x, 2000, 2 * pixel);
    EXPECT_NEAR(points[1].y, 3000, 2 * pixel);
    EXPECT_NEAR(points[points.size() - 2].x, 4000, 2 * pixel);
    EXPECT_NEAR(points[points.size() - 2].y, 3000, 2 * pixel);
    std::vector<Point> again;
    tracker->ComputeSplinePoints(again);
    EXPECT_EQ(again, points);
}

TEST_F(SketchTool, ShiftFitsWithTheFixedValuesWhateverThePreferencesSay)
{
    auto loose = Sketch(false);
    auto fixed = Sketch(true);
    ASSERT_NE(loose, nullptr);
    ASSERT_NE(fixed, nullptr);
    EXPECT_NE(CurveOf(*loose)->GetControlPoints(), CurveOf(*fixed)->GetControlPoints());
    services.preferences->values["splineSmoothing"] = ZVVariant(SketchTracker::kFixedSmoothing);
    services.preferences->values["splinePrecision"] = ZVVariant(SketchTracker::kFixedPrecision);
    auto same = Sketch(false);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(CurveOf(*same)->GetControlPoints(), CurveOf(*fixed)->GetControlPoints());
}

TEST_F(SketchTool, APressOnACurveGoesToTheCurveTool)
{
    auto& curve = *Make<TrackedSpline>(page);
    curve.bounds = {2900, 1900, 3100, 2100};
    curve.nearInBounds = true;
    curve.hitByTools = true;
    const std::size_t splines = page.Splines().size();
    bool handled = false;
    TrackerHandle handle = TrackSketch(&page, Point(2000, 3000, 0), 0, false, false, false, false, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(std::dynamic_pointer_cast<SketchTracker>(handle), nullptr);
    EXPECT_EQ(page.Splines().size(), splines);  // no new curve
}

}  // namespace

// The info palette's tracking statistics: which values each update computes or empties, the
// selection's origin point, the held display and what the listeners hear.

#include "AppModelTestBed.h"

#include "TrackingStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

using namespace testbed;
using Stats = MouseSelectionTrackingStatistics;

// Keeps one entry per notification, so a test can tell both how often the model spoke and which
// paths it named.
class Listener : public ITrackingStatisticsListener {
public:
    void HandleTrackingStatsChanged(const MouseSelectionTrackingStatistics&,
                                    const std::vector<std::string>& paths) override
    {
        heard.push_back(paths);
    }
    std::vector<std::vector<std::string>> heard;
};

class TrackingStatistics : public ::testing::Test {
protected:
    // The body runs after all members are built, so the listener already exists when its address
    // is handed over.
    TrackingStatistics() { model.AddListener(&listener); }

    TestServices services;
    Stats model;  // a model of the test's own, so that no listener outlives it
    Listener listener;
};

TEST_F(TrackingStatistics, AnUpdateComputesTheFlaggedValuesAndEmptiesTheOthers)
{
    // A null listener is ignored: the updates that follow still reach the real one, and only that.
    model.AddListener(nullptr);
    // From (100, 200) to (400, 600); the second rectangle twice the first's diagonal.
    const Stats::Rect a{200, 100, 600, 400};
    // Its diagonal is 1000, twice the 500 of the first.
    const Stats::Rect b{0, 0, 800, 600};
    const Stats::Rect selection{10, 20, 110, 70};
    // 31 sets the five lowest flags, which together fill every value. They are told in one
    // notification with 11 paths: seven for the cursor and tracking, four for the selection.
    model.Update(a, b, selection, 31);
    const auto value = [this](const char* name) { return model.GetValueForPath(std::string("tracking.") + name); };
    EXPECT_DOUBLE_EQ(value("cursorX").AsDouble(), 100);
    EXPECT_DOUBLE_EQ(value("cursorY").AsDouble(), 200);
    EXPECT_DOUBLE_EQ(value("cursorDeltaX").AsDouble(), 300);
    EXPECT_DOUBLE_EQ(value("cursorDeltaY").AsDouble(), 400);
    EXPECT_DOUBLE_EQ(value("trackingAngle").AsDouble(), std::atan2(400, 300));
    EXPECT_DOUBLE_EQ(value("trackingDelta").AsDouble(), 500);
    EXPECT_DOUBLE_EQ(value("resizeFraction").AsDouble(), 2);
    EXPECT_DOUBLE_EQ(value("selectionX").AsDouble(), 20);  // origin 0: top left
    EXPECT_DOUBLE_EQ(value("selectionY").AsDouble(), 10);
    EXPECT_DOUBLE_EQ(value("selectionWidth").AsDouble(), 50);
    EXPECT_DOUBLE_EQ(value("selectionHeight").AsDouble(), 100);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard.back().size(), 11u);

    // Flags 0: everything empty but the selection values, which follow the rectangle.
    model.Update(a, b, selection, 0);
    for (const char* name :
         {"cursorX", "cursorY", "cursorDeltaX", "cursorDeltaY", "trackingAngle", "trackingDelta", "resizeFraction"})
        EXPECT_EQ(value(name).GetKind(), kZVVariantEmpty) << name;
    EXPECT_DOUBLE_EQ(value("selectionWidth").AsDouble(), 50);
    // A null selection empties them whatever the origin.
    services.preferences->SetPrefInteger("infoOrigin", 8);
    model.Update(a, b, {}, 1);
    for (const char* name : {"selectionX", "selectionY", "selectionWidth", "selectionHeight"})
        EXPECT_EQ(value(name).GetKind(), kZVVariantEmpty) << name;
    // A ratio to a point is no number.
    model.Update({5, 5, 5, 5}, b, selection, 16);
    EXPECT_EQ(value("resizeFraction").GetKind(), kZVVariantEmpty);
}

TEST_F(TrackingStatistics, TheOriginCodeChoosesTheSelectionsPointAndTellsOfItAlone)
{
    const Stats::Rect selection{10, 20, 110, 70};
    model.Update({}, {}, selection, 0);
    // Drops the notification of the update, so that what is heard below comes from the change of
    // origin alone.
    listener.heard.clear();
    // Writing the preference's path moves the point at once, without another update: the centre is
    // (20 + 70) / 2 = 45 and (10 + 110) / 2 = 60. Width and height do not depend on the origin, so
    // they are not named to listeners.
    EXPECT_TRUE(model.SetValueForPath(ZVVariant(4), "prefs.infoOrigin"));
    EXPECT_EQ(model.GetValueForPath("prefs.infoOrigin").AsInt(), 4);
    EXPECT_DOUBLE_EQ(model.GetValueForPath("tracking.selectionX").AsDouble(), 45);  // the centre
    EXPECT_DOUBLE_EQ(model.GetValueForPath("tracking.selectionY").AsDouble(), 60);
    EXPECT_EQ(listener.heard, (std::vector<std::vector<std::string>>{{"tracking.selectionX", "tracking.selectionY"}}));
    // 8 the bottom right; 9 the left edge at y 0.
    for (const auto& [code, x, y] : {std::tuple{8, 70.0, 110.0}, std::tuple{9, 20.0, 0.0}}) {
        // Setting the code directly has the same effect on the point as going through the path.
        model.SetSelectionOrigin(code);
        EXPECT_DOUBLE_EQ(model.GetValueForPath("tracking.selectionX").AsDouble(), x) << code;
        EXPECT_DOUBLE_EQ(model.GetValueForPath("tracking.selectionY").AsDouble(), y) << code;
    }
    // The cursor value can be read by its path but not written. Names outside the known tracking
    // values are not handled at all.
    EXPECT_FALSE(model.SetValueForPath(ZVVariant(1.0), "tracking.cursorX"));
    EXPECT_TRUE(model.CanPathBeHandled("tracking.resizeFraction"));
    EXPECT_FALSE(model.CanPathBeHandled("tracking.other"));
}

TEST_F(TrackingStatistics, ADistanceAndAngleStayHeldUntilTheNextUpdate)
{
    // The points are 30 and 40 apart, so the distance is 50. Only the distance and the angle are
    // filled and told; the cursor values stay empty.
    model.UpdateDistanceAndAngle({0, 0, 0}, {30, 40, 0});
    EXPECT_TRUE(model.IsHeld());
    EXPECT_DOUBLE_EQ(model.GetValueForPath("tracking.trackingDelta").AsDouble(), 50);
    EXPECT_EQ(model.GetValueForPath("tracking.cursorX").GetKind(), kZVVariantEmpty);
    EXPECT_EQ(listener.heard.back(), (std::vector<std::string>{"tracking.trackingAngle", "tracking.trackingDelta"}));
    // Any update ends the hold, even one with null rectangles that has nothing to show.
    model.Update({}, {}, {}, 1);
    EXPECT_FALSE(model.IsHeld());

    listener.heard.clear();
    // The argument decides whether listeners are told: false clears in silence, true sends one
    // notification.
    model.Clear(false);
    EXPECT_TRUE(listener.heard.empty());
    model.Clear(true);
    EXPECT_EQ(listener.heard.size(), 1u);
}

}  // namespace

// The info palette's tracking statistics: which values each update computes or empties, the
// selection's origin point, the held display, what the listeners hear and the formatted forms.

#include "PortTestKit.h"

#include "DialogModelPaths.h"
#include "NumberText.h"
#include "TrackingStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace {

using Stats = MouseSelectionTrackingStatistics;

// Keeps the path list of each notification apart, so the tests can check both how often the model
// reports and what it names.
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
    TrackingStatistics() { model.AddListener(&listener); }

    // The integer preferences the model reads ("infoOrigin", "prefUnit").
    class Preferences : public ZvPreferenceService {
    public:
        // A key that was never set reads as 0, so a test that sets nothing runs with origin 0 and
        // unit 0.
        int GetPrefInteger(const char* key) override { return values[key]; }
        void SetPrefInteger(const char* key, int value) override { values[key] = value; }
        std::map<std::string, int> values;
    };
    std::shared_ptr<Preferences> preferences = std::make_shared<Preferences>();
    // Declared before model, so the preferences are in place while the model is built and stay
    // until it is destroyed.
    porttest::Scoped<ZvPreferenceService> slot{ZvServices::Preferences(), preferences};
    Stats model;  // a model of the test's own, so that no listener outlives it
    Listener listener;
};

TEST_F(TrackingStatistics, AnUpdateComputesTheFlaggedValuesAndEmptiesTheOthers)
{
    // A null listener must be ignored: the update below would otherwise call through it.
    model.AddListener(nullptr);
    // From (100, 200) to (400, 600); the second rectangle twice the first's diagonal.
    const Stats::Rect a{200, 100, 600, 400};
    // The fields run top, left, bottom, right. The first rectangle is 300 wide and 400 high, so
    // its diagonal is 500; this one is 800 by 600 with a diagonal of 1000, hence the fraction 2.
    const Stats::Rect b{0, 0, 800, 600};
    const Stats::Rect selection{10, 20, 110, 70};
    // 31 is 1 + 2 + 4 + 8 + 16, so all five flag bits are set. Each group of values is computed if
    // its bit is there and emptied if not.
    model.Update(a, b, selection, 31);
    const auto value = [this](const char* name) { return model.GetValueForPath(std::string("tracking.") + name); };
    EXPECT_DOUBLE_EQ(value("cursorX").AsDouble(), 100);
    EXPECT_DOUBLE_EQ(value("cursorY").AsDouble(), 200);
    EXPECT_DOUBLE_EQ(value("cursorDeltaX").AsDouble(), 300);
    EXPECT_DOUBLE_EQ(value("cursorDeltaY").AsDouble(), 400);
    // The angle is in radians, with y growing downwards, so a drag down and to the right gives a
    // positive angle.
    EXPECT_DOUBLE_EQ(value("trackingAngle").AsDouble(), std::atan2(400, 300));
    EXPECT_DOUBLE_EQ(value("trackingDelta").AsDouble(), 500);
    EXPECT_DOUBLE_EQ(value("resizeFraction").AsDouble(), 2);
    EXPECT_DOUBLE_EQ(value("selectionX").AsDouble(), 20);  // origin 0: top left
    EXPECT_DOUBLE_EQ(value("selectionY").AsDouble(), 10);
    EXPECT_DOUBLE_EQ(value("selectionWidth").AsDouble(), 50);
    EXPECT_DOUBLE_EQ(value("selectionHeight").AsDouble(), 100);
    ASSERT_EQ(listener.heard.size(), 1u);
    // One update gives one notification: seven tracking values and four of the selection.
    EXPECT_EQ(listener.heard.back().size(), 11u);

    // Flags 0: everything empty but the selection values, which follow the rectangle.
    model.Update(a, b, selection, 0);
    for (const char* name :
         {"cursorX", "cursorY", "cursorDeltaX", "cursorDeltaY", "trackingAngle", "trackingDelta", "resizeFraction"})
        EXPECT_EQ(value(name).GetKind(), kZVVariantEmpty) << name;
    EXPECT_DOUBLE_EQ(value("selectionWidth").AsDouble(), 50);
    // A null selection empties them whatever the origin.
    preferences->SetPrefInteger("infoOrigin", 8);
    // Origin code 8 would normally yield the bottom right corner; without a rectangle there is no
    // corner to give.
    model.Update(a, b, {}, 1);
    for (const char* name : {"selectionX", "selectionY", "selectionWidth", "selectionHeight"})
        EXPECT_EQ(value(name).GetKind(), kZVVariantEmpty) << name;
    // A ratio to a point is no number.
    model.Update({5, 5, 5, 5}, b, selection, 16);
    // The first rectangle has a diagonal of 0, so the division has no usable result and the value
    // is emptied, not set to infinity.
    EXPECT_EQ(value("resizeFraction").GetKind(), kZVVariantEmpty);
}

TEST_F(TrackingStatistics, TheOriginCodeChoosesTheSelectionsPointAndTellsOfItAlone)
{
    const Stats::Rect selection{10, 20, 110, 70};
    model.Update({}, {}, selection, 0);
    // Drops the notification of the update, so the comparison below sees just what the change of
    // origin sends.
    listener.heard.clear();
    EXPECT_TRUE(model.SetValueForPath(ZVVariant(4), "prefs.infoOrigin"));
    EXPECT_EQ(model.GetValueForPath("prefs.infoOrigin").AsInt(), 4);
    // The middle of 20 and 70 is 45, the middle of 10 and 110 is 60.
    EXPECT_DOUBLE_EQ(model.GetValueForPath("tracking.selectionX").AsDouble(), 45);  // the centre
    EXPECT_DOUBLE_EQ(model.GetValueForPath("tracking.selectionY").AsDouble(), 60);
    // Width and height do not depend on the origin, so they are not announced.
    EXPECT_EQ(listener.heard, (std::vector<std::vector<std::string>>{{"tracking.selectionX", "tracking.selectionY"}}));
    // 8 the bottom right; 9 the left edge at y 0.
    for (const auto& [code, x, y] : {std::tuple{8, 70.0, 110.0}, std::tuple{9, 20.0, 0.0}}) {
        model.SetSelectionOrigin(code);
        EXPECT_DOUBLE_EQ(model.GetValueForPath("tracking.selectionX").AsDouble(), x) << code;
        EXPECT_DOUBLE_EQ(model.GetValueForPath("tracking.selectionY").AsDouble(), y) << code;
    }
    // A measured value cannot be written through its path; the refusal is a false result, not an
    // exception.
    EXPECT_FALSE(model.SetValueForPath(ZVVariant(1.0), "tracking.cursorX"));
    EXPECT_TRUE(model.CanPathBeHandled("tracking.resizeFraction"));
    EXPECT_FALSE(model.CanPathBeHandled("tracking.other"));
}

TEST_F(TrackingStatistics, ADistanceAndAngleStayHeldUntilTheNextUpdate)
{
    // The points are 30 and 40 apart, so the distance is the root of 900 + 1600, which is 50.
    model.UpdateDistanceAndAngle({0, 0, 0}, {30, 40, 0});
    EXPECT_TRUE(model.IsHeld());
    EXPECT_DOUBLE_EQ(model.GetValueForPath("tracking.trackingDelta").AsDouble(), 50);
    EXPECT_EQ(model.GetValueForPath("tracking.cursorX").GetKind(), kZVVariantEmpty);
    EXPECT_EQ(listener.heard.back(), (std::vector<std::string>{"tracking.trackingAngle", "tracking.trackingDelta"}));
    // Even an update with empty rectangles ends the hold.
    model.Update({}, {}, {}, 1);
    EXPECT_FALSE(model.IsHeld());

    listener.heard.clear();
    // The argument decides whether listeners are told about the clearing.
    model.Clear(false);
    EXPECT_TRUE(listener.heard.empty());
    model.Clear(true);
    EXPECT_EQ(listener.heard.size(), 1u);
}

// Here a rectangle has no width and a height of 1440 twips, which is one inch or 72 points. The
// drag runs straight down, giving 90 degrees, and the fraction is 367.2 / 1440 = 0.255.
TEST_F(TrackingStatistics, FormattedPathsShowTheValueInTheDisplayUnitInDegreesAndInPercent)
{
    // From (0, 0) a quarter turn down, 1440 long; the ratio 0.255.
    model.Update({0, 0, 1440, 0}, {0, 0, 367.2, 0}, {0, 0, 2160, 1440}, 31);
    const auto text = [this](const std::string& path) { return model.GetValueForPath(path).AsString(); };
    preferences->SetPrefInteger("prefUnit", 1);
    // The expected text comes from the same number formatter, so this checks the choice of unit
    // and value and not the spelling of the result.
    EXPECT_EQ(text("tracking.trackingDelta.inDisplayUnits"), InternCoordToString(1, 1440));
    EXPECT_EQ(text("tracking.selectionHeight.inDisplayUnits"), InternCoordToString(1, 2160));
    preferences->SetPrefInteger("prefUnit", 3);
    EXPECT_EQ(text("tracking.trackingDelta.inDisplayUnits"), InternCoordToString(3, 1440));
    preferences->SetPrefInteger("prefUnit", 0);  // read as inches
    EXPECT_EQ(text("tracking.trackingDelta.inDisplayUnits"), InternCoordToString(1, 1440));
    // The text is in Mac Roman, where the byte A1 is the degree sign.
    EXPECT_EQ(text("tracking.trackingAngle.inDegrees"), "90.0\xA1");
    EXPECT_EQ(text("tracking.resizeFraction.inPercent"), "25.50%");
    EXPECT_DOUBLE_EQ(model.GetValueForPath("tracking.trackingDelta.inPointFromTwip").AsDouble(), 72);
    EXPECT_TRUE(model.GetValueForPath("tracking.cursorX.isSet").AsBool());
    EXPECT_TRUE(model.CanPathBeHandled("tracking.cursorX.inDegrees"));
    // Both parts are checked: the value before the suffix must be known, and so must the suffix.
    EXPECT_FALSE(model.CanPathBeHandled("tracking.other.inDegrees"));
    EXPECT_FALSE(model.CanPathBeHandled("tracking.cursorX.inFurlongs"));

    // An empty value reads as an empty text whatever the suffix; enabled still answers.
    model.Update({}, {}, {}, 0);
    for (const char* suffix : {".inDisplayUnits", ".inPercent", ".inDegrees", ".isSet", ".index", ".default"}) {
        const ZVVariant shown = model.GetValueForPath(std::string("tracking.cursorX") + suffix);
        // The kind is text even though the underlying value is empty, so a display can show the
        // result without a special case.
        EXPECT_EQ(shown.GetKind(), kZVVariantText) << suffix;
        EXPECT_EQ(shown.AsString(), "") << suffix;
    }
    // This suffix asks whether the path is known, not whether it has a value.
    EXPECT_TRUE(model.GetValueForPath("tracking.cursorX.isEnabled").AsBool());
    EXPECT_FALSE(model.GetValueForPath("tracking.other.isEnabled").AsBool());
}

TEST(DialogModelPaths, RootsTerminiAndSuffixes)
{
    struct Row {
        const char* path;
        const char* root;
        const char* terminus;
        int request;
    };
    // A path is split at its last dot. A dot in first place does not split, so ".hidden" stays
    // whole with an empty root. Suffixes must match completely: "maximum" is not taken for "max".
    const Row rows[] = {
        {"document.PrintMargins.Left", "document.PrintMargins", "Left", kNoFormatting},
        {"selectedThemeIndex", "", "selectedThemeIndex", kNoFormatting},
        {".hidden", "", ".hidden", kNoFormatting},
        {"prefs.prefUnit.inDisplayUnits", "prefs.prefUnit", "inDisplayUnits", kInDisplayUnits},
        {"a.inPercent", "a", "inPercent", kInPercent},
        {"a.inPointFromTwip", "a", "inPointFromTwip", kInPointFromTwip},
        {"a.inDegrees", "a", "inDegrees", kInDegrees},
        {"a.isEnabled", "a", "isEnabled", kIsEnabled},
        {"a.isSet", "a", "isSet", kIsSet},
        {"a.index", "a", "index", kIndex},
        {"a.default", "a", "default", kDefault},
        {"a.min", "a", "min", kMin},
        {"a.max", "a", "max", kMax},
        {"a.maximum", "a", "maximum", kNoFormatting},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(SGetPathRoot(r.path), r.root) << r.path;
        EXPECT_EQ(SGetPathTerminus(r.path), r.terminus) << r.path;
        EXPECT_EQ(SFindPathFormattingRequest(r.path), r.request) << r.path;
    }
    // A last part is cut off if it is a known formatting suffix; a plain name such as cursorX
    // stays.
    EXPECT_EQ(SGetPathWithoutFormatting("tracking.cursorX.inDegrees"), "tracking.cursorX");
    EXPECT_EQ(SGetPathWithoutFormatting("tracking.cursorX"), "tracking.cursorX");
    EXPECT_TRUE(SIsPreferencePath("prefs.prefUnit"));
    // Neither a preference with a formatting suffix nor the bare root counts as a preference path.
    EXPECT_FALSE(SIsPreferencePath("prefs.prefUnit.inPercent"));
    EXPECT_FALSE(SIsPreferencePath("prefs"));
    // An empty prefix fits any path, while "prefs" lacks the dot that "prefs." asks for.
    EXPECT_TRUE(PathHasPrefix("prefs.prefUnit", ""));
    EXPECT_TRUE(PathHasPrefix("prefs.prefUnit", "prefs."));
    EXPECT_FALSE(PathHasPrefix("prefs", "prefs."));
}

}  // namespace

// The arrow tool: a click, a drag with its horizontal snap, an arrow drawn back to nothing,
// snapping to other arrows, a click on an arrow's body, and the shared geometry.

#include "ToolTrackersKit.h"

#include "ZVArrow.h"
#include "ZvTextLayoutService.h"

#include <numbers>

namespace {

using namespace trackerkit;

// A straight arrow hit within 30 units of its head (0), tail (1) or middle (2).
class HitArrow : public testbed::TestArrow {
public:
    using TestArrow::TestArrow;
    // The loop returns at the first match, so where two circles overlap the lower code wins. On a
    // 100-unit arrow, a point 25 units from the head towards the tail is also 25 units from the
    // middle, yet gives 0. A miss gives -1.
    int GetSubObjectHit(const Point& p) const override
    {
        const Point points[] = {head, tail, (head + tail) * 0.5};
        for (int code = 0; code < 3; ++code)
            if (std::hypot(p.x - points[code].x, p.y - points[code].y) < 30)
                return code;
        return -1;
    }
    std::int32_t GetSubtype() const override { return subtype; }
};

// Cursors change only while no modal window runs.
struct ArrowTrackerNoModalWindow : testbed::TestTextLayout {
    bool IsRunningMocalCocoaWindow() override { return false; }
};

struct ArrowTool : TrackerPage {
    // Sub-type 2 is also what the reversal test gives its arrow, so there the tool and the arrow
    // agree on the preset.
    ArrowTool()
    {
        tools->currentTool = 1;
        tools->currentToolSubType = 2;
    }
    // gtest builds a new fixture for each test, so this replacement service lives as long as one
    // test.
    testbed::ScopedService<ZvTextLayoutService> textSlot{ZvServices::TextLayout(),
                                                         std::make_shared<ArrowTrackerNoModalWindow>()};
    // Passes no arrow, which is the way to a new one. The flag starts false, so the check proves
    // that the call itself set it.
    TrackerHandle Press(const Point& p)
    {
        bool handled = false;
        TrackerHandle tracker = TrackArrow(&page, nullptr, p, 0, false, false, false, true, handled);
        EXPECT_TRUE(handled);
        return tracker;
    }
    // A wrong count is reported without stopping the test, because gtest's fatal ASSERT macros
    // need a function that returns void. With no arrow on the page the result is null.
    ZVArrow* OnlyArrow()
    {
        EXPECT_EQ(page.Arrows().size(), 1u);
        return page.Arrows().empty() ? nullptr : page.Arrows().front();
    }
    // Read from the page, so the expected length of a clicked arrow follows the page's own
    // settings.
    double bondLength() const { return page.GetDrawSetting(kZVXProp_BondLength).AsDouble(); }
};

TEST_F(ArrowTool, AClickMakesARightwardArrowOfTwoBondLengths)
{
    TrackerHandle tracker = Press({1000, 1000, 0});
    ASSERT_NE(tracker, nullptr);
    tracker->FinishTracking();
    ZVArrow* arrow = OnlyArrow();
    EXPECT_EQ(arrow->GetTailPoint(), Point(1000, 1000, 0));
    EXPECT_EQ(arrow->GetHeadPoint(), Point(1000 + 2 * bondLength(), 1000, 0));
    EXPECT_FALSE(arrow->IsDeleted());
}

TEST_F(ArrowTool, ADragNearlyLevelGivesAHorizontalArrow)
{
    TrackerHandle tracker = Press({1000, 1000, 0});
    MoveTo(*tracker, {2000, 1070, 0});  // within 4 points (80 units) of the start's height
    tracker->FinishTracking();
    ZVArrow* arrow = OnlyArrow();
    // The cursor is 70 units off the start's height, under the limit of 80, so y falls back to
    // 1000 while x stays at the cursor's 2000.
    EXPECT_EQ(arrow->GetHeadPoint(), Point(2000, 1000, 0));
    EXPECT_EQ(arrow->GetTailPoint(), Point(1000, 1000, 0));
}

TEST_F(ArrowTool, FixedAnglesSnapTheDirectionButNotTheLength)
{
    TrackerHandle tracker = Press({1000, 1000, 0});
    gFixedAng = true;
    // With steps of 15 degrees, 40 lies between 30 and 45 and is nearer to 45.
    const double a = 40 * std::numbers::pi / 180;
    MoveTo(*tracker, {1000 + 1000 * std::cos(a), 1000 + 1000 * std::sin(a), 0});
    const Point head = OnlyArrow()->GetHeadPoint();
    EXPECT_NEAR(std::atan2(head.y - 1000, head.x - 1000), 45 * std::numbers::pi / 180, 1e-9);
    EXPECT_NEAR(std::hypot(head.x - 1000, head.y - 1000), 1000, 1e-9);
}

TEST_F(ArrowTool, AnArrowDrawnBackToItsStartIsDeleted)
{
    TrackerHandle tracker = Press({1000, 1000, 0});
    // Drawn well away first, so that coming back is a collapse and not the plain click that gives
    // an arrow of two bond lengths.
    MoveTo(*tracker, {2000, 1500, 0});
    MoveTo(*tracker, {1010, 1010, 0});  // within the tolerance of the start: collapses
    tracker->FinishTracking();
    // The arrow may be gone from the page or still listed and marked deleted; both count. The
    // empty check has to come first, since front() needs an element.
    EXPECT_TRUE(page.Arrows().empty() || page.Arrows().front()->IsDeleted());
}

TEST_F(ArrowTool, ANewArrowSnapsToTheEndsOfOthers)
{
    auto* other = testbed::Make<HitArrow>(page);
    other->head = {3000, 1000, 0};
    other->tail = {3000, 3000, 0};
    TrackerHandle tracker = Press({500, 500, 0});
    // About 14 units from the other arrow's tail, so within the 30 that HitArrow accepts, but not
    // on it: only a snap can give the exact coordinates checked below.
    MoveTo(*tracker, {3010, 2990, 0});
    tracker->FinishTracking();
    // The other arrow was there first, so the new one is the last in the list.
    ZVArrow* arrow = page.Arrows().back();
    EXPECT_EQ(arrow->GetHeadPoint(), Point(3000, 3000, 0));  // joined exactly to the tail
}

TEST_F(ArrowTool, AClickOnTheBodyReversesAnArrowOfTheSamePreset)
{
    auto* arrow = testbed::Make<HitArrow>(page);
    arrow->head = {1000, 1000, 0};
    arrow->tail = {2000, 1000, 0};
    // The order is top, left, bottom, right: the arrow runs along y = 1000 from x = 1000 to 2000,
    // with 50 units of room above and below.
    arrow->bounds = {950, 1000, 1050, 2000};
    arrow->nearInBounds = true;
    arrow->subtype = 2;
    // The point is the exact middle, hit code 2. A null tracker means that the click did its work
    // at once and no drag follows.
    EXPECT_EQ(TrackArrow(&page, {1500, 1000, 0}, nullptr, false), nullptr);
    EXPECT_EQ(arrow->head, Point(2000, 1000, 0));
    EXPECT_EQ(arrow->tail, Point(1000, 1000, 0));

    tools->currentToolSubType = 5;  // another preset: taken, the ends kept
    TrackArrow(&page, {1500, 1000, 0}, nullptr, false);
    EXPECT_EQ(arrow->subtype, 5);
    // A second reversal would have put the head back at 1000, so this tells taking a preset from
    // turning the arrow round.
    EXPECT_EQ(arrow->head, Point(2000, 1000, 0));
}

TEST_F(ArrowTool, ShiftWithTheSelectionToolDragsTheEndUnderThePoint)
{
    auto* arrow = testbed::Make<HitArrow>(page);
    arrow->head = {1000, 1000, 0};
    arrow->tail = {2000, 1000, 0};
    tools->currentTool = 6;
    bool handled = false;
    // The point lies on the tail, hit code 1, so the tail must follow the drag and the head must
    // stay.
    TrackerHandle tracker = TrackArrow(&page, arrow, {2000, 1000, 0}, 0, true, false, false, true, handled);
    ASSERT_NE(tracker, nullptr);
    // 600 units off the head's height, far beyond the 80 of the horizontal snap, so the end lands
    // exactly at the cursor.
    MoveTo(*tracker, {2500, 1600, 0});
    tracker->FinishTracking();
    EXPECT_EQ(arrow->tail, Point(2500, 1600, 0));
    EXPECT_EQ(arrow->head, Point(1000, 1000, 0));

    arrow->SetLassoed(true);  // a lassoed arrow is the selection's
    // The flag is not reset between the calls, so if the drag left it true, the refusal itself has
    // to clear it.
    EXPECT_EQ(TrackArrow(&page, arrow, {2000, 1000, 0}, 0, false, false, false, true, handled), nullptr);
    EXPECT_FALSE(handled);
}

TEST(TrackerGeometryB, FixedAnglesSnapToFifteenDegreesAwayFromZero)
{
    const Point origin(0, 0, 0);
    struct ArrowTrackerCase {
        double degrees;
        double snapped;
    };
    // There is no fixture here, so both global switches are set by hand.
    gFixedAng = true;
    gFixedLen = false;
    // The halfway mark is 7.5 degrees: 8 goes up to 15 and 7 down to 0, and the negative angles
    // mirror this.
    for (const ArrowTrackerCase c :
         {ArrowTrackerCase{8, 15}, ArrowTrackerCase{7, 0}, ArrowTrackerCase{-8, -15}, ArrowTrackerCase{-7, 0}}) {
        const double a = c.degrees * std::numbers::pi / 180;
        double anyLength = 0;
        const Point p = FixedAngleScale({100 * std::cos(a), 100 * std::sin(a), 0}, origin, anyLength);
        EXPECT_NEAR(std::atan2(p.y, p.x) * 180 / std::numbers::pi, c.snapped, 1e-9) << c.degrees;
    }
    gFixedLen = true;
    double length = 500;
    // The two points coincide, so there is no direction along which to lay off the 500.
    EXPECT_EQ(FixedAngleScale(origin, origin, length), origin);
    // Later tests run in the same process and would otherwise inherit the switches.
    gFixedAng = gFixedLen = false;
}

TEST(TrackerGeometryB, NearestPointsAndDistances)
{
    const Point a(0, 0, 0);
    // z rises with x, so the z of a result shows how far along the line it lies: x = 5 is halfway
    // and gives z = 5.
    const Point b(10, 0, 10);
    EXPECT_EQ(qk::NearestPointOnLine2D({5, 7, 0}, a, b, false, false), Point(5, 0, 5));
    EXPECT_EQ(qk::NearestPointOnLine2D({-5, 7, 0}, a, b, false, false), a);
    // The first flag lets the result run past the first point: half a length before a gives -5 in
    // both x and z. Without it the result stops at a.
    EXPECT_EQ(qk::NearestPointOnLine2D({-5, 7, 0}, a, b, true, false), Point(-5, 0, -5));
    EXPECT_EQ(qk::NearestPointOnLine2D({15, 7, 0}, a, b, false, false), b);
    EXPECT_EQ(qk::NearestPointOnLine2D({15, 7, 0}, a, a, false, false), a);
    // Both ends coincide, so there is no line to extend; with the flag set the point itself comes
    // back, without it the end.
    EXPECT_EQ(qk::NearestPointOnLine2D({15, 7, 0}, a, a, true, false), Point(15, 7, 0));
    EXPECT_EQ(qk::Distance3D({1, 2, 3}, {1, 2, -4}), 7);
    // 9 + 16 + 144 = 169, whose root is 13.
    EXPECT_DOUBLE_EQ(qk::Distance3D({0, 0, 0}, {3, 4, 12}), 13);
}

}  // namespace

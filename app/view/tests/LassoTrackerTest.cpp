// The lasso and the marquee: which atoms, bonds and objects a region selects, toggling with
// shift, and the rotation knob's pivot.

#include "ToolTrackersKit.h"

#include "CwPoly.h"
#include "ZvSelection.h"

namespace {

using namespace trackerkit;

struct LassoTrackers : TrackerPage {
    // A closed region through the points, as the mouse drew it.
    void Lasso(std::vector<Point> points, bool toggle)
    {
        LassoTracker tracker(points.front(), &page, toggle, {});
        for (std::size_t i = 1; i < points.size(); ++i)
            MoveTo(tracker, points[i]);
        tracker.FinishTracking();
    }
    void Marquee(const Point& from, const Point& to, bool toggle)
    {
        MarqueeTracker tracker(&page, from, toggle, {});
        MoveTo(tracker, to);
        MoveTo(tracker, to);  // the corner is the point of the preceding event
        tracker.FinishTracking();
    }
};

TEST_F(LassoTrackers, ARegionSelectsAtomsByPositionAndBondsByBothAtoms)
{
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1000);
    ZVAtom* c = AtomAt(3000, 1000);  // outside
    ZVBond* ab = Bond(a, b);
    ZVBond* bc = Bond(b, c);
    Lasso({{500, 500, 0}, {2000, 500, 0}, {2000, 1500, 0}, {500, 1500, 0}}, false);
    EXPECT_TRUE(a->IsAnythingLassoed());
    EXPECT_TRUE(b->IsAnythingLassoed());
    EXPECT_FALSE(c->IsAnythingLassoed());
    EXPECT_TRUE(ab->IsAnythingLassoed());
    EXPECT_FALSE(bc->IsAnythingLassoed());
}

TEST_F(LassoTrackers, ShiftFlipsAtomsAndBondsByTheirOwnStates)
{
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1000);
    ZVBond* ab = Bond(a, b);
    a->SetLassoed(true);  // the bond is not
    Marquee({500, 500, 0}, {2000, 1500, 0}, true);
    EXPECT_FALSE(a->IsAnythingLassoed());
    EXPECT_TRUE(b->IsAnythingLassoed());
    EXPECT_TRUE(ab->IsAnythingLassoed());
}

TEST_F(LassoTrackers, AnObjectWhosePositionIsInsideIsSelectedUnlessItIsSubselectable)
{
    auto* whole = testbed::Make<testbed::TestObject>(page);
    whole->bounds = {900, 900, 3000, 3000};  // sticks out of the region
    whole->position = {1000, 1000, 0};
    auto* parts = testbed::Make<testbed::TestObject>(page);
    parts->bounds = {900, 900, 3000, 3000};
    parts->position = {1000, 1000, 0};
    parts->subselectable = true;
    Marquee({500, 500, 0}, {2000, 2000, 0}, false);
    EXPECT_TRUE(whole->IsAnythingLassoed());
    EXPECT_FALSE(parts->IsAnythingLassoed());  // it has no sub-object in the region
}

TEST_F(LassoTrackers, AClickWithoutMovingSelectsNothing)
{
    ZVAtom* a = AtomAt(1000, 1000);
    Marquee({1000, 1000, 0}, {1000, 1000, 0}, false);
    Lasso({{1000, 1000, 0}}, false);
    EXPECT_FALSE(a->IsAnythingLassoed());
}

TEST_F(LassoTrackers, TheMarqueeShowsOnlyBeyondTheTolerance)
{
    MarqueeTracker tracker(&page, {1000, 1000, 0}, false, {});
    MoveTo(tracker, {1004, 1100, 0});
    MoveTo(tracker, {1004, 1100, 0});
    EXPECT_FALSE(tracker.Shown());  // 4 units wide, the tolerance is 5
    MoveTo(tracker, {1100, 1100, 0});
    MoveTo(tracker, {1100, 1100, 0});
    EXPECT_TRUE(tracker.Shown());
    EXPECT_DOUBLE_EQ(tracker.Marquee().right, 1100);
}

TEST_F(LassoTrackers, TheLassoPolygonIsClosedAndGrownByAPixel)
{
    LassoTracker tracker({0, 0, 0}, &page, false, {});
    MoveTo(tracker, {100, 0, 0});
    MoveTo(tracker, {100, 100, 0});
    const auto polygon = tracker.GetCompletionPolygon();
    ASSERT_EQ(polygon->points.size(), 4u);
    const auto bounds = polygon->GetBounds();
    const double pixel = page.GetScale()->scale;
    EXPECT_DOUBLE_EQ(bounds.left, -pixel);
    EXPECT_DOUBLE_EQ(bounds.right, 100 + pixel);
}

}  // namespace

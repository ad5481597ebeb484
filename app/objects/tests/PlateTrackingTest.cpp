// Plate trackers and the placement of a plate by a click.

#include "PlateTracking.h"
#include "ArrowServices.h"
#include "BioObjectServices.h"
#include "PlatePlacement.h"

#include "AppModelTestBed.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;
using Point = ZVObject::Point;
using Rect = qk::RectTemplate<double>;

// Trackers are driven directly, without a window or mouse. Edge handles are bits: 1 is the top, 2
// the right, 4 the bottom and 8 the left, and a corner is the sum of its two edges.
class PlateTracking : public ::testing::Test {
protected:
    PlateTracking()
    {
        InstallBioObjectServices();
        InstallArrowServices();
    }

    // Builds an upright plate with its top-left corner at the origin, y growing downward, and
    // forgets the steps of building it, so that a test sees just its own.
    ZVTLCPlateObject& Plate(double width, double height, int lanes)
    {
        auto& plate = dynamic_cast<ZVTLCPlateObject&>(*page.MakeZVTLCPlate(-1));
        plate.SetCorners({0, 0, 0}, {width, 0, 0}, {width, height, 0}, {0, height, 0});
        for (int i = 0; i < lanes; ++i)
            plate.AppendLane(1);
        document.undoSteps.clear();
        return plate;
    }
    // A complete drag in one move, including FinishTracking. A test that looks at the plate in
    // mid-drag calls the tracker itself.
    template <class Tracker>
    std::int16_t DragTo(Tracker& tracker, const Point& point)
    {
        tracker.SetNewPoint(point);
        tracker.OnMouseMove();
        return tracker.FinishTracking();
    }

    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
};

TEST_F(PlateTracking, AnEdgeDraggedPastTheOppositeOneStopsAtTheMinimumWidth)
{
    ZVTLCPlateObject& plate = Plate(1000, 2000, 2);
    // Handle 2 is the right edge, so y is ignored. A minimum lane is 200 wide and the two borders
    // take 100 each, so two lanes need 600.
    MovePlateHandles(plate, 2, {-500, 700, 0}, plate.GetMinimumWidth(), plate.GetMinimumHeight());
    EXPECT_EQ(plate.TR(), Point(600, 0, 0));
    EXPECT_EQ(plate.BR(), Point(600, 2000, 0));
    EXPECT_EQ(plate.Lanes().size(), 2u);
    // A corner moves two edges; the plate stays a parallelogram.
    MovePlateHandles(plate, 9, {-100, -300, 0}, plate.GetMinimumWidth(), plate.GetMinimumHeight());
    EXPECT_EQ(plate.TL(), Point(-100, -300, 0));
    EXPECT_EQ(plate.BL(), Point(-100, 2000, 0));
    EXPECT_EQ(plate.TR(), Point(600, -300, 0));
}

TEST_F(PlateTracking, AResizeIsOneUndoStepAndANewPlateFitsItsLanes)
{
    ZVTLCPlateObject& plate = Plate(1000, 2000, 2);
    {
        // The block ends the tracker's life before the undo steps are examined and performed.
        PlateResizeTracker tracker(plate, {1000, 1000, 0}, false);
        DragTo(tracker, {1500, 1200, 0});
    }
    EXPECT_EQ(plate.TR(), Point(1500, 0, 0));
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{205}));
    document.PerformUndoSteps();
    EXPECT_EQ(plate.TR(), Point(1000, 0, 0));

    // A new plate dragged up and left has its bottom-right corner at the press; it gains lanes.
    auto& fresh = dynamic_cast<ZVTLCPlateObject&>(*page.MakeZVTLCPlate(-1));
    ConfigurePlate(fresh, {5000, 5000, 0});
    PlateResizeTracker tracker(fresh, {5000, 5000, 0}, true);
    tracker.SetNewPoint(Point(4000, 4000, 0));
    tracker.OnMouseMove();
    EXPECT_EQ(fresh.BR(), Point(5000, 5000, 0));
    EXPECT_EQ(fresh.TL(), Point(4000, 4000, 0));
    // The width of 1000 less 200 for the borders holds four lanes of 200; the width of 400 below
    // leaves room for one.
    EXPECT_EQ(fresh.Lanes().size(), 4u);
    tracker.SetNewPoint(Point(4600, 4000, 0));
    tracker.OnMouseMove();
    EXPECT_EQ(fresh.Lanes().size(), 1u);
}

TEST_F(PlateTracking, TheOriginLineStopsBelowTheSolventFrontAndRecordsItsStep)
{
    ZVTLCPlateObject& plate = Plate(1000, 2000, 1);
    TLCLineTracker tracker(plate, {500, 1800, 0}, kPlateOriginLine);
    DragTo(tracker, {500, -500, 0});
    // The front lies 10 % below the top, at 0.9 of the height from the bottom, and the origin line
    // is kept 0.01 short of it.
    EXPECT_NEAR(plate.GetBottomMarginFraction(), 0.89, 1e-12);
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{255}));
    document.PerformUndoSteps();
    EXPECT_NEAR(plate.GetBottomMarginFraction(), 0.1, 1e-12);
}

TEST_F(PlateTracking, ALaneGoesBeforeTheLaneUnderThePointer)
{
    ZVTLCPlateObject& plate = Plate(1400, 2000, 3);
    const Point l0 = plate.GetLaneBase(0);
    const Point l1 = plate.GetLaneBase(1);
    const Point l2 = plate.GetLaneBase(2);
    const struct {
        int lane;
        Point to;
        int index;
    } rows[] = {{0, l1, 0}, {0, l2, 1}, {2, l0, 0}};
    for (const auto& row : rows) {
        PlateLaneTracker tracker(plate, plate.GetLaneBase(row.lane), row.lane);
        tracker.SetCopying(false);
        // The index counts the lanes with the moved one taken out. Lane 0 dropped on lane 2 goes
        // before it, giving the order 1, 0, 2 and so index 1. No drag is finished here, so the
        // plate is the same for each row.
        EXPECT_EQ(tracker.GetLaneNumber(row.to), row.index) << row.lane;
    }
    PlateLaneBase* first = plate.Lanes()[0];
    PlateLaneTracker tracker(plate, l0, 0);
    tracker.SetCopying(false);
    DragTo(tracker, l2);
    EXPECT_EQ(plate.Lanes()[1], first);
}

TEST_F(PlateTracking, ASpotDraggedAlongItsLaneMovesWithOneStep)
{
    ZVTLCPlateObject& plate = Plate(1000, 2000, 1);
    PlateItem& spot = *plate.Lanes()[0]->Items()[0];
    const Point base = plate.GetLaneBase(0);
    const int hit = plate.GetSubObjectHit(spot.GetItemCenter());
    ASSERT_EQ(hit, 256 + 1);
    TrackerHandle tracker = TrackPlateItem(plate, hit, spot.GetItemCenter(), false);
    auto* items = dynamic_cast<PlateItemTracker*>(tracker.get());
    ASSERT_NE(items, nullptr);
    items->SetCopying(false);
    DragTo(*items, base + Point(0, -800, 0));
    // The origin line is at 1800 and the solvent front at 200, so 800 of 1600 units is half the
    // run.
    EXPECT_NEAR(spot.GetDistanceToBase(), 0.5, 1e-12);
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{257}));
}

TEST_F(PlateTracking, APlacedPlateIsCentredOrCorneredInsideTheVisibleArea)
{
    ZVTLCPlateObject& plate = Plate(0, 0, 0);
    // A visible area 3000 units high makes the plate a quarter of it.
    PlacePlate(plate, 3, {1000, 1000, 0}, Rect{0, 0, 3000, 3000});
    EXPECT_EQ(plate.Lanes().size(), 3u);
    EXPECT_DOUBLE_EQ(plate.BL().y - plate.TL().y, 750);
    EXPECT_DOUBLE_EQ(plate.TR().x - plate.TL().x, 800);
    // A new plate has no border yet: the width grows to the minimum afterwards, from the left.
    EXPECT_EQ(plate.TL(), Point(700, 625, 0));
    // Near the right edge the click becomes the top-right corner.
    Rect out{0, 0, 0, 0};
    // Centred on 2900, a plate 800 wide would reach 3300, past the visible edge at 3000.
    FindRectWithinPage(out, Rect{0, 0, 3000, 3000}, 800, 750, {2900, 1000, 0});
    EXPECT_EQ(out.right, 2900);
    EXPECT_EQ(out.top, 1000);
}

}  // namespace

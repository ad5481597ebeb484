// Plasmid map commands and their enabling, the region and marker dialogs' operations, the
// base-pairs limits, and the trackers of maps, markers and regions.

#include "ArrowServices.h"
#include "BioObjectServices.h"
#include "CurrentTool.h"
#include "EnableVisitor.h"
#include "GraphicObjectServices.h"
#include "LaneLabelRotation.h"
#include "ModelServices.h"
#include "PlasmidDialogs.h"
#include "PlasmidTracking.h"
#include "TextObjectServices.h"

#include "AppModelTestBed.h"

#include "ZVXDrawingSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

constexpr std::int32_t kPlasmidSelectionTool = 6;

// Each test starts with its own document, a page and one map of 1000 base pairs whose ring has
// radius 1000 around (5000, 5000). Numbers run clockwise from the top and y grows downward, so
// position 250 lies at the right of the centre and 500 straight below it. The drags in the tests
// aim at these points.
class PlasmidTools : public ::testing::Test {
protected:
    PlasmidTools()
    {
        InstallBioObjectServices();
        InstallArrowServices();
        InstallTextObjectServices();
        InstallGraphicObjectServices();
        // The fixture is built anew for each test, but a static local is initialised once, so the
        // commands are registered a single time in the process.
        static const bool registered = (RegisterPlasmidMapCommands(), true);
        (void)registered;
        // This is the number a new map starts with: the map dragged out in a later test shows 1000
        // bp without being given a number.
        services.preferences->values["basePairsDefault"] = ZVVariant(1000);
        map = dynamic_cast<ZVPlasmidMapObject*>(page.MakeZVPlasmidMap(-1));
        map->SetPos({5000, 5000, 0});
        map->SetNumberBasePairs(1000);
        map->SetRingRadius(1000);
        // Setting up the map records steps of its own; dropping them lets a test compare the undo
        // labels with exactly what its own actions add.
        document.undoSteps.clear();
    }

    // Runs the enabling pass for one command, as a menu would. The page's lassoed selection is
    // invalidated first, so the answer reflects the selection changes made just before the call.
    SelectionResult Status(CommandNumber command)
    {
        page.LassoedOnly().Invalidate();
        EnableVisitor visitor(&document, &page, nullptr);
        TempEnableable item(command);
        return visitor.FindStatus(&item);
    }

    // Makes one move of a drag. OnMouseMove takes no point and works from the one stored by
    // SetNewPoint, so the order matters. The drag stays open, which lets a test make several moves
    // before FinishTracking.
    template <class Tracker>
    void DragTo(Tracker& tracker, const Point& point)
    {
        tracker.SetNewPoint(point);
        tracker.OnMouseMove();
    }

    TestServices services;
    TestDocument document;
    // Members are initialised in the order they are declared, so the document must stand above the
    // page that it creates.
    Page& page = document.NewPage();
    ZVPlasmidMapObject* map = nullptr;
};

TEST_F(PlasmidTools, CommandsFollowTheSubSelectionAndTheLabelToggles)
{
    // The enabling pass finds the document's selections through the model's own slot.
    const ScopedService<ZvModelService> model(ZvServices::Model(), nullptr);
    // This has to come before the first Status call, which depends on the slot being filled.
    InstallModelServices();
    ZVPlasmidRegion* region = map->AddPlasmidRegion(100, 300, 0);
    ZVPlasmidMarkerObject* marker = map->AddPlasmidMarker(500, 0, nullptr);
    ASSERT_TRUE(region && marker);
    // Nothing is lassoed yet, so even adding a region has no map to work on.
    EXPECT_EQ(Status(kCmdAddPlasmidRegion).enable, kDisabled);
    map->SetLassoed(true);
    EXPECT_EQ(Status(kCmdAddPlasmidRegion).enable, kEnabled);
    EXPECT_EQ(Status(kCmdSetPlasmidBasePairs).enable, kEnabled);
    // The map does hold a region, but none is sub-selected, and the command needs one.
    EXPECT_EQ(Status(kCmdDeletePlasmidRegion).enable, kDisabled);

    // Only markers sub-selected: regions cannot be deleted, markers can.
    map->GetSelectedSet().Insert(marker->Number());
    EXPECT_EQ(Status(kCmdDeletePlasmidRegion).enable, kDisabled);
    EXPECT_EQ(Status(kCmdDeletePlasmidMarker).enable, kEnabled);
    // The same command was enabled while the map as a whole was selected; a sub-selected marker
    // turns it off.
    EXPECT_EQ(Status(kCmdSetPlasmidBasePairs).enable, kDisabled);
    // The set holds object numbers. The marker's number goes out before the region's comes in, so
    // that the region is the sole sub-selection and the two delete commands swap their states.
    map->GetSelectedSet().RemoveNumber(marker->Number());
    map->GetSelectedSet().Insert(region->Number());
    EXPECT_EQ(Status(kCmdDeletePlasmidRegion).enable, kEnabled);
    EXPECT_EQ(Status(kCmdDeletePlasmidMarker).enable, kDisabled);
    ContextPlasmidMapMenu(page.LassoedOnly(), kCmdDeletePlasmidRegion);
    EXPECT_TRUE(map->Regions().empty());
    EXPECT_EQ(map->Markers().size(), 1u);
    map->GetSelectedSet().Clear();
    // The label command is tested on the map as a whole, so the map is lassoed again once the
    // sub-selection is empty.
    map->SetLassoed(true);

    // The label's check mark shows whether it is shown; the command flips it.
    EXPECT_EQ(Status(kCmdShowPlasmidBasePairs).selection, 2);
    ContextPlasmidMapMenu(page.LassoedOnly(), kCmdShowPlasmidBasePairs);
    EXPECT_FALSE(map->GetShowBasePairs());
    EXPECT_EQ(Status(kCmdShowPlasmidBasePairs).selection, 0);
    ContextPlasmidMapMenu(page.LassoedOnly(), kCmdShowPlasmidBasePairs);
    EXPECT_TRUE(map->GetShowBasePairs());
}

TEST_F(PlasmidTools, TheRegionDialogAddsInOrderBracketsAndDeletesOnlyWhatTheFieldsName)
{
    AddPlasmidRegionDialog dialog(&page, map);
    // Typed backwards, the region still runs from the smaller to the larger number.
    ZVPlasmidRegion* wide = dialog.Add("300", "100");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetStart(), 100);
    EXPECT_EQ(wide->GetEnd(), 300);
    // The preference for marking regions is not yet set, so this region comes without markers; the
    // ones added after the next line get a marker at each end.
    EXPECT_TRUE(wide->Markers().empty());
    services.preferences->values["autoMarkRegion"] = ZVVariant(true);
    ZVPlasmidRegion* narrow = dialog.Add("100", "200");
    ZVPlasmidRegion* early = dialog.Add("50", "80");
    ASSERT_TRUE(narrow && early);
    // Rows are ordered by start and then by end, not by the order of adding: 100-300 was added
    // first, yet it comes last because 100-200 shares its start and ends earlier.
    EXPECT_EQ(dialog.Rows(), (std::vector<std::string>{"50-80", "100-200", "100-300"}));
    ASSERT_EQ(narrow->Markers().size(), 2u);
    EXPECT_EQ(narrow->Markers()[0]->GetPosition(), 100);
    EXPECT_EQ(narrow->Markers()[1]->GetPosition(), 200);
    // 1000 document units outside the ring.
    const Point c = map->GetCentre();
    EXPECT_NEAR(std::hypot(narrow->Markers()[0]->GetPlace().x - c.x, narrow->Markers()[0]->GetPlace().y - c.y), 2000,
                1e-6);
    // A refused region adds nothing.
    EXPECT_EQ(dialog.Add("100", "100"), nullptr);
    // The end lies one past the map's 1000 base pairs. The line above is refused for another
    // reason: a region needs two different ends.
    EXPECT_EQ(dialog.Add("900", "1001"), nullptr);

    // The fields in the order typed name the row; 300-100 names none.
    EXPECT_EQ(dialog.Typed("300", "100"), nullptr);
    EXPECT_FALSE(dialog.Delete("300", "100"));
    EXPECT_EQ(map->Regions().size(), 3u);

    // A change without the box deletes the region's markers.
    dialog.Change(narrow, "120", "250", false);
    EXPECT_EQ(narrow->GetStart(), 120);
    EXPECT_EQ(narrow->GetEnd(), 250);
    EXPECT_TRUE(narrow->Markers().empty());
    EXPECT_TRUE(dialog.Delete("120", "250"));
    EXPECT_EQ(dialog.Rows(), (std::vector<std::string>{"50-80", "100-300"}));

    // Large numbers read in the general six-digit form.
    map->SetNumberBasePairs(2000000);
    AddPlasmidRegionDialog big(&page, map);
    big.Add("1500000", "1600000");
    // 1500000 has seven digits, one more than the general form writes out, so it turns to an
    // exponent. The new region has the largest start and is therefore the last row.
    EXPECT_EQ(big.Rows().back(), "1.5e+06-1.6e+06");
}

TEST_F(PlasmidTools, TheMarkerDialogAddsChangesAndDeletesByRowText)
{
    AddPlasmidMarkerDialog dialog(&page, map);
    // The fraction is cut off, not rounded, so 250.7 becomes 250. With no name typed, the label
    // takes the number itself.
    ZVPlasmidMarkerObject* plain = dialog.Add("250.7", "");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetPosition(), 250);
    EXPECT_EQ(plain->GetText(), "250");
    // A second marker at the same position is accepted; the two rows differ by their label.
    ZVPlasmidMarkerObject* named = dialog.Add("250", "EcoRI");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(dialog.Rows(), (std::vector<std::string>{"250 250", "250 EcoRI"}));
    // The plain label follows the value; the name stays.
    dialog.Change(plain, "300", "");
    dialog.Change(named, "400", "");
    EXPECT_EQ(plain->GetText(), "300");
    EXPECT_EQ(named->GetText(), "EcoRI");
    EXPECT_EQ(dialog.Rows(), (std::vector<std::string>{"300 300", "400 EcoRI"}));
    // The whole label has to match; the beginning of a name finds no row.
    EXPECT_FALSE(dialog.Delete("400", "Eco"));
    EXPECT_TRUE(dialog.Delete("400", "EcoRI"));
    EXPECT_EQ(map->Markers(), (std::vector<ZVPlasmidMarkerObject*>{plain}));
}

TEST_F(PlasmidTools, BasePairsCannotDropBelowTheLastRegionEnd)
{
    // The fixture's 1000 base pairs would be too few for a region that ends at 5000.
    map->SetNumberBasePairs(10000);
    ASSERT_NE(map->AddPlasmidRegion(100, 5000, 0), nullptr);
    SetBasePairsDialog dialog(&page, map);
    EXPECT_EQ(dialog.GetMinimum(), 5000);
    // The minimum is the largest region end. 4999 would leave the region reaching past the map and
    // changes nothing, while 5000 itself is accepted.
    EXPECT_FALSE(dialog.Apply(4999));
    EXPECT_EQ(map->GetNumberBasePairs(), 10000);
    EXPECT_TRUE(dialog.Apply(5000));
    EXPECT_EQ(map->GetNumberBasePairs(), 5000);
    EXPECT_EQ(map->GetLabel()->GetText(), "5000 bp");
    // Applying a number also rewrites the map's label and stores the number as the default for new
    // maps.
    EXPECT_EQ(services.preferences->values["basePairsDefault"].AsInt(), 5000);

    // A map placed through its dialog takes the number and keeps it as the next default.
    PlacePlasmidMapDialog place(&page, {100, 200, 0});
    ZVPlasmidMapObject* placed = place.Place(1234);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetCentre(), Point(100, 200, 0));
    EXPECT_EQ(placed->GetLabel()->GetText(), "1234 bp");
    EXPECT_EQ(services.preferences->values["basePairsDefault"].AsInt(), 1234);
    // A map needs at least one base pair, so zero places nothing and gives null.
    EXPECT_EQ(place.Place(0), nullptr);
}

TEST_F(PlasmidTools, DraggingOutAMapGivesARingNoSmallerThanTheBondLength)
{
    services.tools->currentTool = kPlasmidMapTool;
    bool handled = false;
    TrackerHandle tracker = TrackPlasmidMapObject(&page, nullptr, {100, 100, 0}, 0, false, false, false, true, handled);
    auto* made = dynamic_cast<PlasmidMapTracker*>(tracker.get());
    ASSERT_NE(made, nullptr);
    // Starting the tracker has already made the new map, so the page holds the fixture's map and,
    // at the back, the fresh one.
    ASSERT_EQ(page.PlasmidMaps().size(), 2u);
    auto* fresh = dynamic_cast<ZVPlasmidMapObject*>(page.PlasmidMaps().back());
    const double bond = fresh->GetDrawSetting(kZVXProp_BondLength).AsDouble();
    // The radius is the distance from the press to the pointer. Here that is 10, less than the
    // bond length, so the bond length is used instead.
    DragTo(*made, {110, 100, 0});
    EXPECT_DOUBLE_EQ(fresh->GetRingRadius(), bond);
    DragTo(*made, {100, 100 + 3 * bond, 0});
    EXPECT_DOUBLE_EQ(fresh->GetRingRadius(), 3 * bond);
    EXPECT_EQ(fresh->GetCentre(), Point(100, 100, 0));
    EXPECT_EQ(fresh->GetLabel()->GetText(), "1000 bp");
    made->FinishTracking();
    // The radius changes of the drag leave no undo step of their own.
    for (std::int32_t label : document.UndoLabels())
        EXPECT_NE(label, 205);
}

TEST_F(PlasmidTools, AMarkerSlidesByItsTetherAndItsTextStaysOutsideTheRing)
{
    ZVPlasmidMarkerObject* marker = map->AddPlasmidMarker(250, 0, nullptr);
    ASSERT_NE(marker, nullptr);
    // The tether and the text rectangle read below depend on the layout, so the map is validated
    // before the first press.
    map->Validate();
    document.undoSteps.clear();
    const Point c = map->GetCentre();

    // A press on neither text nor tether starts nothing.
    PlasmidMarkerTracker idle(*marker, {c.x - 3000, c.y - 3000, 0}, false);
    idle.PrepareTracking();
    EXPECT_EQ(idle.GetMode(), PlasmidMarkerTracker::kNothing);

    ASSERT_NE(marker->Tether(), nullptr);
    PlasmidMarkerTracker slide(*marker, marker->Tether()->GetMidPoint(), false);
    slide.PrepareTracking();
    ASSERT_EQ(slide.GetMode(), PlasmidMarkerTracker::kSlide);
    // The direction from the centre decides, not the distance: straight below is half a turn, 500
    // of 1000, although the pointer is 1500 away from a ring of radius 1000.
    DragTo(slide, {c.x, c.y + 1500, 0});
    EXPECT_EQ(marker->GetPosition(), 500);
    slide.FinishTracking();
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{203}));
    document.PerformUndoSteps();
    EXPECT_EQ(marker->GetPosition(), 250);

    // The text dragged toward the centre stops at the ring; option keeps it on its radial line.
    map->Validate();
    const auto text = marker->GetTextRect();
    const Point inText((text.left + text.right) / 2, (text.top + text.bottom) / 2, 0);
    PlasmidMarkerTracker label(*marker, inText, false);
    label.PrepareTracking();
    ASSERT_EQ(label.GetMode(), PlasmidMarkerTracker::kFree);
    // The pointer is about 14 units from the centre. The text keeps that diagonal direction but is
    // held at the ring's radius, so its offset is about (707, 707).
    DragTo(label, {c.x + 10, c.y + 10, 0});
    EXPECT_NEAR(std::hypot(marker->GetPositioningOffset().x, marker->GetPositioningOffset().y), 1000, 1e-6);
    label.KeyModifiersChanged(false, true, false, false);
    EXPECT_EQ(label.GetMode(), PlasmidMarkerTracker::kRadial);
    // The text now sits on the diagonal, so the drag follows it.
    DragTo(label, {c.x + 2500, c.y + 700, 0});
    EXPECT_NEAR(marker->GetPositioningOffset().x, 1600, 1e-6);
    EXPECT_NEAR(marker->GetPositioningOffset().y, 1600, 1e-6);
    label.KeyModifiersChanged(false, false, false, false);
    EXPECT_EQ(label.GetMode(), PlasmidMarkerTracker::kFree);
}

TEST_F(PlasmidTools, DraggingARegionStartPastItsEndChangesNothing)
{
    ZVPlasmidRegion* region = map->AddPlasmidRegion(100, 300, 0);
    ASSERT_NE(region, nullptr);
    map->Validate();
    document.undoSteps.clear();
    const Point c = map->GetCentre();
    PlasmidRegionTracker tracker(*region, region->GetHeadPoint());
    tracker.PrepareTracking();
    // Pressing on the head point takes hold of part 0, the region's start.
    ASSERT_EQ(tracker.GetPart(), 0);
    // Position 500, beyond the end at 300.
    DragTo(tracker, {c.x, c.y + 1000, 0});
    EXPECT_EQ(region->GetStart(), 100);
    // Position 250 is before the end: the start follows.
    DragTo(tracker, {c.x + 1000, c.y, 0});
    EXPECT_EQ(region->GetStart(), 250);
    tracker.FinishTracking();
    // Two moves were made, one of them refused, yet the finished drag leaves a single step.
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{203}));
    document.PerformUndoSteps();
    EXPECT_EQ(region->GetStart(), 100);
}

TEST_F(PlasmidTools, TurningGelLaneLabelsIsOneUndoStepThatRedoes)
{
    auto& plate = dynamic_cast<ZVGEPPlateObject&>(*page.MakeZVGEPPlate(-1));
    document.undoSteps.clear();
    const short before = plate.GetLaneLabelAngle();
    // Turning to the angle the labels already have records no step.
    RotateLaneLabels(plate, before);
    EXPECT_TRUE(document.undoSteps.empty());
    RotateLaneLabels(plate, 45);
    EXPECT_EQ(plate.GetLaneLabelAngle(), 45);
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{219}));
    document.PerformUndoSteps();
    EXPECT_EQ(plate.GetLaneLabelAngle(), before);
    // Performing the undo recorded the reverse step, so performing again turns the labels back to
    // 45.
    document.PerformUndoSteps();
    EXPECT_EQ(plate.GetLaneLabelAngle(), 45);
}

}  // namespace

// TLC and gel plates: lane layout and sub-object codes, hits, items, undo of moves and
// deletions, and plates written as exchange trees, read back, drawn and written again.

#include "ArrowServices.h"
#include "BioObjectServices.h"
#include "PlateKinds.h"
#include "PlatePlacement.h"

#include "DialogScriptKit.h"
#include "ReadBackKit.h"
#include "RecordingPort.h"
#include "ZVXTestKit.h"

#include "CwPict.h"
#include "ZVPictDesc.h"

#include "ZVXDocument.h"
#include "ZVXGEPPlate.h"
#include "ZVXTLCPlate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

constexpr ToolID kPlatesSelectionTool = static_cast<ToolID>(6);

// The base fixture supplies the services, new pages and the write and read steps; this one adds
// the plates. Coordinates are in document units with y growing downward, so the bottom of a plate
// has the larger y.
class Plates : public ReadBackTest {
protected:
    Plates()
    {
        InstallBioObjectServices();
        InstallArrowServices();
    }

    // An upright plate from (0, 0) to (width, height) with the lanes, each with one item.
    template <class Plate>
    Plate& Make(Page& page, double width, double height, int lanes)
    {
        ZVObject* made = nullptr;
        // The branch is chosen at compile time from the plate type asked for. The cast to a
        // reference below throws if the page made another kind of object.
        if constexpr (std::is_same_v<Plate, ZVTLCPlateObject>)
            made = page.MakeZVTLCPlate(-1);
        else
            made = page.MakeZVGEPPlate(-1);
        auto& plate = dynamic_cast<Plate&>(*made);
        // Corners are given as top-left, top-right, bottom-right and bottom-left.
        plate.SetCorners({0, 0, 0}, {width, 0, 0}, {width, height, 0}, {0, height, 0});
        for (int i = 0; i < lanes; ++i)
            plate.AppendLane(1);
        return plate;
    }

    // The cast is unchecked, so the page must belong to a test document. The tests need it to
    // reach the undo steps.
    TestDocument& DocumentOf(Page& page) { return static_cast<TestDocument&>(*page.GetDocument()); }
};

TEST_F(Plates, SubObjectCodesDecodeLaneItemSideAndValueLabel)
{
    Page& page = NewPage();
    auto& plate = Make<ZVTLCPlateObject>(page, 1000, 2000, 2);
    struct Row {
        int code, lane, item, side;
        bool label;
    };
    // The low byte holds the item number plus one, the next byte the lane number plus one, and the
    // bits from 16 up the side. So 2 * 256 + 1 is item 0 of lane 1. A code below 256, such as 12,
    // names no lane and gives -1 throughout. Values 9 and 10 in the side bits report side 0, and
    // 10 marks the value label.
    const Row rows[] = {
        {12, -1, -1, -1, false},
        {256, 0, -1, 0, false},
        {2 * 256 + 1, 1, 0, 0, false},
        {(8 << 16) + 256 + 1, 0, 0, 8, false},
        {(9 << 16) + 256 + 1, 0, 0, 0, false},
        {(10 << 16) + 256 + 1, 0, 0, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(plate.GetLaneNumFromSubIndex(row.code), row.lane);
        EXPECT_EQ(plate.GetItemNumberFromSubIndex(row.code), row.item);
        EXPECT_EQ(plate.GetItemSideFromSubIndex(row.code), row.side);
        EXPECT_EQ(plate.IsHittingMarker(row.code), row.label);
    }
    // An item number equal to the lane's item count names no item.
    EXPECT_EQ(plate.ItemFromSubIndex(256 + 2), nullptr);
    EXPECT_NE(plate.ItemFromSubIndex(256 + 1), nullptr);
    // 3 * 256 stands for lane 2, but the plate has lanes 0 and 1.
    EXPECT_EQ(plate.LaneFromSubIndex(3 * 256), nullptr);
}

TEST_F(Plates, LanesAreLaidOutBetweenTheBordersAndSpotsSitOnTheirRf)
{
    Page& page = NewPage();
    auto& plate = Make<ZVTLCPlateObject>(page, 1000, 2000, 2);
    // Half a minimum lane width stays free at each side; the origin line is 10 % up.
    EXPECT_EQ(plate.GetPlateBorder(), Point(100, 0, 0));
    EXPECT_EQ(plate.LaneDelta(), Point(400, 0, 0));
    EXPECT_EQ(plate.GetLaneBase(0), Point(300, 1800, 0));
    EXPECT_EQ(plate.GetLaneBase(1), Point(700, 1800, 0));
    // A lane number out of range gives the base of lane 0.
    EXPECT_EQ(plate.GetLaneBase(7), Point(300, 1800, 0));
    // Two lanes of 200 and two borders of 100.
    EXPECT_EQ(plate.GetMinimumWidth(), 600);

    PlateItem& spot = *plate.Lanes()[1]->Items()[0];
    EXPECT_DOUBLE_EQ(spot.GetDistanceToBase(), 0.15);
    EXPECT_DOUBLE_EQ(spot.GetWidth(), plate.GetPropLineWid() * 5);
    EXPECT_TRUE(spot.IsFilled());
    // Distance runs from 0 on the origin line, at y 1800, to 1 on the solvent front, at y 200,
    // which lies 10 % below the top.
    spot.SetDistance(0);
    EXPECT_EQ(spot.GetItemCenter(), Point(700, 1800, 0));
    spot.SetDistance(1);
    EXPECT_EQ(spot.GetItemCenter(), Point(700, 200, 0));
    // An Rf outside 0 to 1 is refused with an alert.
    spot.SetDistance(1.2);
    EXPECT_DOUBLE_EQ(spot.GetDistanceToBase(), 1);
    EXPECT_EQ(services.platform->stringAlerts.size(), 1u);
}

TEST_F(Plates, HitsFindCornersBeforeEdgesThenLinesLanesAndSpots)
{
    Page& page = NewPage();
    auto& plate = Make<ZVTLCPlateObject>(page, 1000, 2000, 2);
    // The tolerance is asked of the plate, so that the corner point below is within reach of both
    // edges whatever its size.
    const double t = plate.GetInternTolerance();
    ASSERT_GT(t, 0);
    // Codes of edges add up: the top is 1 and the left 8, so their corner is 9. The bottom-right
    // corner is 2 + 4 = 6.
    EXPECT_EQ(plate.GetSubObjectHit({t / 2, t / 2, 0}), 9);
    EXPECT_EQ(plate.GetSubObjectHit({1000, 2000, 0}), 6);
    EXPECT_EQ(plate.GetSubObjectHit({500, 0, 0}), 1);
    EXPECT_EQ(plate.GetSubObjectHit({0, 1000, 0}), 8);
    // Outside the bounds nothing is hit, however near an edge.
    EXPECT_EQ(plate.GetSubObjectHit({-plate.GetBounds().left + 5000, 500, 0}), -1);
    // The origin line away from the spots, then a spot lying on it wins.
    EXPECT_EQ(plate.GetSubObjectHit({500, 1800, 0}), kPlateOriginLine);
    EXPECT_EQ(plate.GetSubObjectHit({500, 200, 0}), kPlateSolventFront);
    const Point spot = plate.Lanes()[1]->Items()[0]->GetItemCenter();
    EXPECT_EQ(plate.GetSubObjectHit(spot), 2 * 256 + 1);
    // This point is on the first lane's line but away from its spot, so the code names the lane
    // and leaves the item byte zero.
    EXPECT_EQ(plate.GetSubObjectHit({300, 1000, 0}), 256);
    EXPECT_TRUE(plate.Near({500, 1000, 0}));
    EXPECT_FALSE(plate.Near({5000, 1000, 0}));
}

TEST_F(Plates, SortingDropsAnItemCrowdingItsNeighbour)
{
    Page& page = NewPage();
    auto& plate = Make<ZVTLCPlateObject>(page, 1000, 2000, 1);
    PlateLaneBase& lane = *plate.Lanes()[0];
    // AddItem takes a raw pointer, and release hands the new item over to the lane, which owns it
    // from then on.
    const auto add = [&](double rf) {
        auto spot = plate.CreateItem(&lane, -1);
        spot->SetDistance(rf);
        lane.AddItem(spot.release());
    };
    add(0.5);
    add(0.155);
    add(0.16);
    // With the first spot at 0.15 the sorted values are 0.15, 0.155, 0.16 and 0.5. The second is
    // 0.005 from its neighbour and is dropped. The third is then compared with 0.15, is 0.01 away,
    // and stays.
    lane.SortItems();
    ASSERT_EQ(lane.Items().size(), 3u);
    EXPECT_DOUBLE_EQ(lane.Items()[0]->GetDistanceToBase(), 0.15);
    EXPECT_DOUBLE_EQ(lane.Items()[1]->GetDistanceToBase(), 0.16);
    EXPECT_DOUBLE_EQ(lane.Items()[2]->GetDistanceToBase(), 0.5);
}

TEST_F(Plates, DashingAFilledDoubledItemClearsBothWithOneStepEach)
{
    Page& page = NewPage();
    auto& plate = Make<ZVTLCPlateObject>(page, 1000, 2000, 1);
    PlateItem& spot = *plate.Lanes()[0]->Items()[0];
    // The spacing is set before the steps are cleared, so its own step is not counted below.
    spot.SetSpacing(2);
    TestDocument& document = DocumentOf(page);
    document.undoSteps.clear();
    spot.SetDashed(true);
    EXPECT_TRUE(spot.IsDashed());
    EXPECT_FALSE(spot.IsFilled());
    EXPECT_EQ(spot.GetSpacing(), 0);
    // One step each for the dashes, the fill and the spacing. They are performed together, so one
    // undo restores the filled, doubled spot.
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{211, 211, 211}));
    document.PerformUndoSteps();
    EXPECT_FALSE(spot.IsDashed());
    EXPECT_TRUE(spot.IsFilled());
    EXPECT_EQ(spot.GetSpacing(), 2);
}

// A custom picture belongs to its item: one undo step per change, a copy for a cloned item, and the
// drawn shape's frame.
TEST_F(Plates, ACustomPictureIsOwnedCopiedFramedAndUndone)
{
    Page& page = NewPage();
    auto& plate = Make<ZVTLCPlateObject>(page, 1000, 2000, 1);
    PlateItem& spot = *plate.Lanes()[0]->Items()[0];
    TestDocument& document = DocumentOf(page);
    document.undoSteps.clear();
    // The item takes ownership of the picture, so the test does not delete it.
    auto* picture = new ZVPictDesc(&page);
    picture->SetPicture(std::make_unique<CwPict>());
    spot.SetCustomPict(picture);
    spot.SetCustomPict(picture);
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{207})) << "the same picture again records nothing";

    ASSERT_EQ(spot.GetCustomPictOrDisplay(), picture);
    // The picture takes its frame from the spot's drawn shape, although the test gives it no size.
    const ZVObject::Rect frame = picture->GetInternalRect();
    const ZVObject::Rect shape = spot.GetDisplay()->GetBounds();
    EXPECT_NEAR(frame.left, shape.left, 1e-9);
    EXPECT_NEAR(frame.bottom, shape.bottom, 1e-9);
    EXPECT_GT(frame.right - frame.left, 0);

    const std::unique_ptr<PlateItem> clone = spot.CloneItem();
    ASSERT_NE(clone->GetCustomPict(), nullptr);
    // Each item owns its picture, so the clone must have an object of its own; sharing one would
    // give it two owners.
    EXPECT_NE(clone->GetCustomPict(), picture);
    ASSERT_NE(clone->GetCustomPict()->GetPicture(), nullptr);

    document.PerformUndoSteps();
    EXPECT_EQ(spot.GetCustomPict(), nullptr);
    // Without a custom picture the item falls back to its normal display.
    EXPECT_EQ(spot.GetCustomPictOrDisplay(), spot.GetDisplay());
}

TEST_F(Plates, MovesFlipsAndLaneRemovalUndo)
{
    Page& page = NewPage();
    auto& plate = Make<ZVTLCPlateObject>(page, 1000, 2000, 2);
    TestDocument& document = DocumentOf(page);
    document.undoSteps.clear();

    // Moving to the present position records no step.
    plate.SetPos(plate.GetPos());
    EXPECT_TRUE(document.undoSteps.empty());
    // The position is the plate's centre. It goes from (500, 1000) to (600, 1000), so the corners
    // shift by 100.
    plate.SetPos({600, 1000, 0});
    EXPECT_EQ(plate.TL(), Point(100, 0, 0));
    // Mirroring about x 600 takes the corner at 100 to 2 * 600 - 100 = 1100.
    plate.Flip(static_cast<FlipType>(0), {600, 0, 0}, false);
    // The corners keep their roles: the corner stored as top-left now lies at the right.
    EXPECT_EQ(plate.TL(), Point(1100, 0, 0));
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{203, 218}));
    // Both steps are performed, the flip first, and the corners come back to where the plate was
    // made.
    document.PerformUndoSteps();
    EXPECT_EQ(plate.TL(), Point(0, 0, 0));
    EXPECT_EQ(plate.TR(), Point(1000, 0, 0));

    // Removing a lane narrows the plate by the lane step taken before; undo puts both back.
    document.undoSteps.clear();
    // The step has to be read before the removal, because it depends on the number of lanes. Here
    // it is 400, which leaves the plate 600 wide.
    const Point delta = plate.LaneDelta();
    PlateLaneBase* second = plate.Lanes()[1];
    plate.RemoveLane(second);
    ASSERT_EQ(plate.Lanes().size(), 1u);
    EXPECT_EQ(plate.TR(), Point(1000, 0, 0) - delta);
    EXPECT_EQ(plate.TL(), Point(0, 0, 0));
    document.PerformUndoSteps();
    ASSERT_EQ(plate.Lanes().size(), 2u);
    // Undo brings back the same lane object with its spot, not a copy, so pointers to a removed
    // lane stay good while its undo step exists.
    EXPECT_EQ(plate.Lanes()[1], second);
    EXPECT_EQ(plate.Lanes()[1]->Items().size(), 1u);
    EXPECT_EQ(plate.TR(), Point(1000, 0, 0));
}

TEST_F(Plates, ATransformScalesItemsOnlyWhenThePlateChangesSize)
{
    Page& page = NewPage();
    auto& plate = Make<ZVTLCPlateObject>(page, 1000, 2000, 1);
    auto& spot = static_cast<TLCSpot&>(*plate.Lanes()[0]->Items()[0]);
    spot.SetTail(10);
    const double width = spot.GetWidth();
    qk::MatrixTemplate3D<double> move;
    // Row 3 of the matrix holds the shift. The plate moves without changing size, so the width
    // must stay exactly as it was.
    move.m[3][0] = 50;
    plate.Transform(move);
    EXPECT_EQ(spot.GetWidth(), width);
    qk::MatrixTemplate3D<double> scale;
    // Width follows the factor across and the tail the factor down: the width doubles and a tail
    // of 10 becomes 30.
    scale.m[0][0] = 2;
    scale.m[1][1] = 3;
    plate.Transform(scale);
    EXPECT_DOUBLE_EQ(spot.GetWidth(), width * 2);
    EXPECT_DOUBLE_EQ(spot.GetTail(), 30);
}

TEST_F(Plates, DeletingTheWholePlateDetachesItAndUndoPutsItBack)
{
    Page& page = NewPage();
    auto& plate = Make<ZVTLCPlateObject>(page, 1000, 2000, 2);
    TestDocument& document = DocumentOf(page);
    document.undoSteps.clear();
    services.tools->currentTool = kPlatesSelectionTool;
    // With the selection tool and the plate lassoed, Delete takes the whole plate, not a lane of
    // it.
    plate.SetLassoed(true);
    plate.Delete();
    // The plate can still be asked here because deletion detaches it from the page and leaves the
    // object alive for undo.
    EXPECT_TRUE(plate.IsDeleted());
    EXPECT_TRUE(page.TLCPlates().empty());
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{207}));
    document.PerformUndoSteps();
    EXPECT_FALSE(plate.IsDeleted());
    ASSERT_EQ(page.TLCPlates().size(), 1u);
    EXPECT_TRUE(page.IsOnPage(&plate));

    // A hit lane without a selection deletes just that lane; the last one takes the plate.
    plate.SetLassoed(false);
    // Code 256 is the first lane without an item.
    plate.SetSubIndexOfHit(SubIndex(256));
    plate.Delete();
    EXPECT_EQ(plate.Lanes().size(), 1u);
    // A plate without lanes does not remain on the page.
    plate.RemoveLane(plate.Lanes()[0]);
    EXPECT_TRUE(page.TLCPlates().empty());
}

TEST_F(Plates, GelBandsFollowTheLogarithmicRangeAndTheUnit)
{
    Page& page = NewPage();
    auto& plate = Make<ZVGEPPlateObject>(page, 3000, 4000, 3);
    auto& band = static_cast<GelBand&>(*plate.Lanes()[0]->Items()[0]);
    EXPECT_EQ(band.GetBandValue(), 56);
    EXPECT_DOUBLE_EQ(band.GetWidth(), 600);
    band.SetSize(1000);
    EXPECT_NEAR(band.GetDistanceToBase(), 0.4, 1e-12);
    band.SetSize(150);
    // In this unit the label shows the logarithm of the weight with two decimals: log10(150) is
    // 2.176.
    EXPECT_EQ(band.GetValueWithUnit(), "2.18");
    plate.SetScaleUnit(2);
    EXPECT_EQ(band.GetValueWithUnit(), "150 kDa");
    plate.SetScaleUnit(3);
    EXPECT_EQ(band.GetValueWithUnit(), "0.76");
    // A new range keeps the weight and moves the band.
    plate.SetRange(100, 1000);
    EXPECT_EQ(band.GetBandValue(), 150);
    EXPECT_NEAR(band.GetDistanceToBase(), std::log10(1.5), 1e-12);
    // The outline has a well for each lane.
    EXPECT_EQ(plate.BorderPoly().points.size(), 22u);
}

TEST_F(Plates, ReadPlatesDrawHitAndWriteBackTheSameNodes)
{
    Page& source = NewPage();
    auto& tlc = Make<ZVTLCPlateObject>(source, 1000, 2000, 2);
    auto& spot = static_cast<TLCSpot&>(*tlc.Lanes()[0]->Items()[0]);
    // The values are set away from those of a new plate, so that one lost in writing or reading
    // shows up as a difference.
    spot.SetDistanceToBase(0.45);
    spot.SetTail(10);
    spot.SetBold(true);
    tlc.Lanes()[1]->Items()[0]->SetDashed(true);
    tlc.SetShowOrigin(false);
    tlc.SetTransparent(true);
    auto& gel = Make<ZVGEPPlateObject>(source, 3000, 4000, 2);
    // The gel plate is moved clear of the TLC plate: centred on x 5000 and 3000 wide, it starts at
    // 3500.
    gel.SetPos({5000, 3000, 0});
    static_cast<GelBand&>(*gel.Lanes()[1]->Items()[0]).SetSize(2000);
    gel.SetScaleUnit(2);
    gel.SetRange(10, 100000);

    const std::unique_ptr<ZVXDocument> first = Written(source);
    ASSERT_TRUE(first);
    const std::string xml = zvxkit::WriteXML(*first);
    // A tail of 10 document units is 32768 in the exchange unit.
    EXPECT_NE(xml.find("Tail=\"32768\""), std::string::npos) << xml;

    // The copy is built from the exchange tree alone, so whatever it shows below must have been
    // written there.
    Page& read = Read(*first);
    ASSERT_EQ(read.TLCPlates().size(), 1u);
    ASSERT_EQ(read.GEPPlates().size(), 1u);
    auto* tlcRead = dynamic_cast<ZVTLCPlateObject*>(read.TLCPlates()[0]);
    auto* gelRead = dynamic_cast<ZVGEPPlateObject*>(read.GEPPlates()[0]);
    ASSERT_TRUE(tlcRead && gelRead);
    EXPECT_EQ(tlcRead->BR(), Point(1000, 2000, 0));
    EXPECT_FALSE(tlcRead->GetShowOrigin());
    EXPECT_TRUE(tlcRead->GetTransparent());
    ASSERT_EQ(tlcRead->Lanes().size(), 2u);
    const auto& spotRead = static_cast<const TLCSpot&>(*tlcRead->Lanes()[0]->Items()[0]);
    EXPECT_DOUBLE_EQ(spotRead.GetDistanceToBase(), 0.45);
    EXPECT_DOUBLE_EQ(spotRead.GetTail(), 10);
    EXPECT_TRUE(spotRead.IsBold());
    EXPECT_TRUE(tlcRead->Lanes()[1]->Items()[0]->IsDashed());
    EXPECT_EQ(gelRead->GetScaleUnit(), 2);
    EXPECT_EQ(gelRead->GetMaximum(), 100000);
    EXPECT_EQ(static_cast<const GelBand&>(*gelRead->Lanes()[1]->Items()[0]).GetBandValue(), 2000);

    // They draw: the TLC plate its outline, lines and lane marks, the gel plate its outline.
    RecordingPort port;
    CwPortBase* portRef = &port;
    tlcRead->DrawGraphicQD(portRef);
    gelRead->DrawGraphicQD(portRef);
    EXPECT_FALSE(port.Names().empty());
    // And they answer hits at the same places as the plates written.
    const Point spotCentre = tlcRead->Lanes()[0]->Items()[0]->GetItemCenter();
    EXPECT_EQ(tlcRead->GetSubObjectHit(spotCentre), 256 + 1);
    EXPECT_EQ(gelRead->GetSubObjectHit(gelRead->TL()), 9);

    const std::unique_ptr<ZVXDocument> second = Written(read);
    ASSERT_TRUE(second);
    // The second writing is compared with the first as text and as bytes, which also covers
    // properties that are not checked one by one above.
    EXPECT_EQ(zvxkit::WriteXML(*second), xml);
    EXPECT_EQ(zvxkit::WriteBinary(*second), zvxkit::WriteBinary(*first));
}

TEST(PlateValueText, TheNumberOfAValueLabel)
{
    const struct {
        const char* text;
        char decimal;
        const char* number;
    } rows[] = {
        {"Rf = 0.45", '.', "0.45"}, {"Rf=0.45", '.', "0.45"}, {"  0.45 cm", '.', "0.45"}, {"Rf", '.', ""},
        {"Rf: 0.45", '.', ""},      {"R f 0.45", '.', ""},    {"12,5", ',', "12,5"},      {"12,5", '.', "12"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PlateItem::GetValString(row.text, row.decimal), row.number) << row.text;
}

}  // namespace

namespace {

TEST_F(Plates, ASpotShowingItsRfHasAValueLabelWrittenWithIt)
{
    Page& page = NewPage();
    auto& plate = Make<ZVTLCPlateObject>(page, 1000, 2000, 2);
    PlateItem& spot = *plate.Lanes()[0]->Items()[0];
    // The distance is set first, and the label's text is read after Validate, which brings it up
    // to date: 0.45 becomes "Rf = 0.45".
    spot.SetDistance(0.45);
    spot.SetShowValue(true);
    ZVObjectTag* label = spot.GetValueLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetName(), "rf");
    // The way back from a tag to its spot; hiding a tag relies on it to find the value to turn
    // off.
    EXPECT_EQ(plate.GetItemForTag(*label), &spot.Face());
    plate.Validate();
    EXPECT_EQ(label->GetText(), "Rf = 0.45");
    // Placed at the spot's corner toward the plate's right and top.
    const Point c = spot.GetItemCenter();
    // Half the height is subtracted because up is the smaller y.
    EXPECT_EQ(label->GetPos(), Point(c.x + spot.GetActualWidth() / 2, c.y - spot.GetActualHeight() / 2, 0));
    // The new spots of a lane whose spots all show their value show it too.
    plate.Lanes()[0]->AddItem(plate.CreateItem(plate.Lanes()[0], -1).release());
    EXPECT_TRUE(plate.Lanes()[0]->Items()[1]->GetShowValue());

    // Hiding the tag hides the value.
    plate.HideTag(label);
    EXPECT_FALSE(spot.GetShowValue());
}

TEST_F(Plates, ThePlacementDialogAsksForTheLanesAndPlacesThePlate)
{
    dialogscript::UseProgramResources();
    const dialogscript::WindowlessDocuments windowless;
    Page& page = NewPage();
    page.SetInternRect({0, 0, 100000, 100000});
    // No window is open, so the visible area that sizes the plate is given by hand.
    DocumentOf(page).drawingPane = {0, 0, 400, 600};
    EXPECT_TRUE(dialogscript::Run(
        [&] {
            // The false asks for a TLC plate; the plate is looked for among the page's TLC plates
            // below.
            RunPlacePlateDialog(page, {3000, 3000, 0}, false);
        },
        {[](compat::DialogRef dialog) {
            ASSERT_NE(dialog, nullptr);
            dialogscript::Type(dialog, kPlacePlateLanesItem, "4");
            // Item 1 confirms the dialog, so the number of lanes must be typed before it is hit.
            compat::HitDialogItem(dialog->Item(1));
        }}));
    ASSERT_EQ(page.TLCPlates().size(), 1u);
    EXPECT_EQ(dynamic_cast<ZVTLCPlateObject&>(*page.TLCPlates().front()).Lanes().size(), 4u);
}

}  // namespace

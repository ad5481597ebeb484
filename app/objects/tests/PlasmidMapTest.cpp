// Plasmid maps: ring geometry, regions and markers with their refusals and overlap rules, hits
// and lasso, colour, undo of edits and deletions, and maps written as exchange trees, read back,
// drawn and written again.

#include "PlasmidMap.h"
#include "ArrowServices.h"
#include "BioObjectServices.h"
#include "CurrentTool.h"
#include "GraphicObjectServices.h"
#include "TextObjectServices.h"

#include "ReadBackKit.h"
#include "RecordingPort.h"
#include "ZVXTestKit.h"

#include "ZVXArrow.h"
#include "ZVXDocument.h"
#include "ZVXDrawingSettings.h"
#include "ZVXGraphic.h"
#include "ZVXPlasmidMap.h"
#include "ZVXText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

constexpr ToolID kSelection = static_cast<ToolID>(6);

// Fonts read back as written, so that a page written again matches.
class SameFontsLayout : public NamedFontLayout {
public:
    std::unique_ptr<FontConversionTable> MakeFontConversionTable() override
    {
        auto fonts = std::make_unique<TestFontConversion>();
        fonts->offset = 0;
        return fonts;
    }
};

// Adds the services that plasmid maps, their arrows, texts and graphics need to the read-back
// fixture. The preference set here is what a new map takes as its number of base pairs until
// SetNumberBasePairs is called.
class PlasmidMaps : public ReadBackTest {
protected:
    PlasmidMaps()
    {
        InstallBioObjectServices();
        InstallArrowServices();
        InstallTextObjectServices();
        InstallGraphicObjectServices();
        services.preferences->values["basePairsDefault"] = ZVVariant(1000);
    }

    // Gives the geometry that the numbers in the tests rest on: centre (5000, 5000), radius 1000
    // and, by default, 1000 base pairs, so that 250 positions are a quarter turn. The undo steps
    // of this setup are dropped, which lets a test compare the recorded steps with its own edits
    // alone.
    ZVPlasmidMapObject& Make(Page& page, long basePairs = 1000)
    {
        auto& map = dynamic_cast<ZVPlasmidMapObject&>(*page.MakeZVPlasmidMap(-1));
        map.SetPos({5000, 5000, 0});
        map.SetNumberBasePairs(basePairs);
        map.SetRingRadius(1000);
        DocumentOf(page).undoSteps.clear();
        return map;
    }

    // Compares x and y only; z is ignored.
    static void ExpectNear(const Point& a, const Point& b)
    {
        EXPECT_NEAR(a.x, b.x, 1e-6);
        EXPECT_NEAR(a.y, b.y, 1e-6);
    }

    // The cast is unchecked and holds only for pages that belong to a TestDocument.
    TestDocument& DocumentOf(Page& page) { return static_cast<TestDocument&>(*page.GetDocument()); }

    ScopedService<ZvTextLayoutService> sameFonts{ZvServices::TextLayout(), std::make_shared<SameFontsLayout>()};
};

TEST_F(PlasmidMaps, ANewMapTakesItsDefaultsAndPlacesPositionsClockwiseFromTheTop)
{
    Page& page = NewPage();
    // Made without Make, which would overwrite the very defaults checked here.
    auto& map = dynamic_cast<ZVPlasmidMapObject&>(*page.MakeZVPlasmidMap(-1));
    EXPECT_EQ(map.GetNumberBasePairs(), 1000);
    EXPECT_DOUBLE_EQ(map.GetRingRadius(), 2 * map.GetDrawSetting(kZVXProp_BondLength).AsDouble());
    const auto r = page.GetPageInternRectInOwnCoords();
    ExpectNear(map.GetCentre(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2, 0});
    EXPECT_EQ(map.GetLabel(), nullptr);

    // The first call gives the label even when N is unchanged; a value below 1 becomes 1.
    map.SetNumberBasePairs(1000);
    ASSERT_NE(map.GetLabel(), nullptr);
    EXPECT_EQ(map.GetLabel()->GetText(), "1000 bp");
    map.SetNumberBasePairs(0);
    EXPECT_EQ(map.GetNumberBasePairs(), 1);
    EXPECT_EQ(map.GetLabel()->GetText(), "1 bp");

    map.SetNumberBasePairs(1000);
    map.SetPos({0, 0, 0});
    map.SetRingRadius(100);
    // The second argument of GetPointOnRing is a distance outside the ring as a share of the
    // radius. With radius 100 and offset 0.5 the point is 100 * 1.5 = 150 from the centre.
    // Position 250 of 1000 is 90 degrees clockwise from the top, so it lies to the right; 500 lies
    // at the bottom, where y is larger because y grows downward.
    const Point c = map.GetCentre();
    ExpectNear(map.GetPointOnRing(0, 0), {c.x, c.y - 100, 0});
    ExpectNear(map.GetPointOnRing(250, 0.5), {c.x + 150, c.y, 0});
    ExpectNear(map.GetPointOnRing(500, 0.5), {c.x, c.y + 150, 0});
}

TEST_F(PlasmidMaps, RegionsOutsideTheRingOrOfNoLengthAreRefusedWithoutUndo)
{
    Page& page = NewPage();
    auto& map = Make(page);
    // The rows are, in turn, a region of no length, an end past the last base pair, a start below
    // 1 and an end before its start.
    struct Row {
        long start, end;
    };
    for (const Row row : {Row{100, 100}, Row{100, 1001}, Row{0, 100}, Row{300, 200}}) {
        SCOPED_TRACE(row.start);
        EXPECT_EQ(map.AddPlasmidRegion(row.start, row.end, 0), nullptr);
    }
    EXPECT_TRUE(DocumentOf(page).undoSteps.empty());
    // The end may equal the number of base pairs, so 1000 is accepted where 1001 was refused. Of
    // all the calls so far this is the only one to record an undo step.
    ZVPlasmidRegion* region = map.AddPlasmidRegion(100, 1000, 0);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->Number(), 2);
    EXPECT_EQ(DocumentOf(page).UndoLabels(), (std::vector<std::int32_t>{202}));
    // The arc starts at its start position and ends at its end.
    ExpectNear(region->GetHeadPoint(), map.GetPointOnRing(100, 0));
    // The region covers 900 of 1000 base pairs, and 0.9 * 360 = 324 degrees.
    EXPECT_NEAR(region->GetArcAngle(), 324, 1e-9);
    // A new region has its arrowhead at the tail only, although GetHeadPoint gives the point at
    // the start position. Keep the two apart when changing how heads are placed.
    EXPECT_EQ(region->GetHeadPositionTail(), kZVXArrowHeadPosition_Full);
    EXPECT_EQ(region->GetHeadPositionStart(), kZVXArrowHeadPosition_None);
}

TEST_F(PlasmidMaps, OverlappingRegionsLiftOutwardAndDisjointOnesStayOnTheRing)
{
    Page& page = NewPage();
    auto& map = Make(page);
    // The first and third regions have only position 300 in common, which is enough to count as an
    // overlap. The second, 500 to 700, touches neither.
    ZVPlasmidRegion* first = map.AddPlasmidRegion(100, 300, 0);
    ZVPlasmidRegion* disjoint = map.AddPlasmidRegion(500, 700, 0);
    ZVPlasmidRegion* sharing = map.AddPlasmidRegion(300, 400, 0);
    ASSERT_TRUE(first && disjoint && sharing);
    EXPECT_EQ(first->GetOffset(), 0);
    EXPECT_EQ(disjoint->GetOffset(), 0);
    // Lifting is expected only when at least one of the two touching regions has some shaft
    // spacing. Otherwise both may stay on the ring with offset 0.
    if (first->GetShaftSpacing() > 0 || sharing->GetShaftSpacing() > 0) {
        EXPECT_GT(sharing->GetOffset(), 0);
        // Regions are lifted in steps of 0.05. The small addition keeps rounding from failing a
        // correct value: 0.15 is stored slightly below three times 0.05, so its plain remainder
        // would be almost 0.05 instead of almost 0.
        EXPECT_NEAR(std::fmod(sharing->GetOffset() + 1e-9, 0.05), 0, 1e-6);
        EXPECT_FALSE(sharing->Overlaps());
    } else {
        EXPECT_EQ(sharing->GetOffset(), 0);
    }
}

TEST_F(PlasmidMaps, MarkersAreClampedIntoTheRingAndMovedOffEachOther)
{
    Page& page = NewPage();
    auto& map = Make(page);
    // Adding refuses a position outside 1 to 1000 and a negative distance, whereas SetMarkerValue
    // further down accepts any position and clamps it.
    EXPECT_EQ(map.AddPlasmidMarker(0, 0, nullptr), nullptr);
    EXPECT_EQ(map.AddPlasmidMarker(1001, 0, nullptr), nullptr);
    EXPECT_EQ(map.AddPlasmidMarker(10, -1, nullptr), nullptr);

    // Distance 0 does not mean on the ring: the marker is placed at offset 1, twice the radius
    // from the centre, which for position 250 is (7000, 5000).
    ZVPlasmidMarkerObject* marker = map.AddPlasmidMarker(250, 0, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetText(), "250");
    // With distance 0 it stays one radius outside the ring, turned to its position.
    ExpectNear(marker->GetPlace(), map.GetPointOnRing(250, 1));
    // The text is rebuilt from the clamped position, not from the value passed in, so 0 shows as
    // "1" and 5000 as "1000".
    marker->SetMarkerValue(0, false, 0);
    EXPECT_EQ(marker->GetPosition(), 1);
    EXPECT_EQ(marker->GetText(), "1");
    marker->SetMarkerValue(5000, false, 0);
    EXPECT_EQ(marker->GetPosition(), 1000);
    EXPECT_EQ(marker->GetText(), "1000");
    // A distance puts the text that far outside the ring point.
    marker->SetMarkerValue(500, false, 300);
    ExpectNear(marker->GetPlace(), map.GetPointOnRing(500, 0.3));

    // Adding a marker does not move it off others, so it lands exactly on the first one and
    // overlaps.
    ZVPlasmidMarkerObject* second = map.AddPlasmidMarker(500, 300, nullptr);
    ASSERT_NE(second, nullptr);
    ExpectNear(second->GetPlace(), map.GetPointOnRing(500, 0.3));
    EXPECT_TRUE(second->Overlaps());
    // Passing true asks for the overlap to be resolved. The call returns true, and the marker ends
    // farther out than the 1300 it shared with the first one.
    EXPECT_TRUE(second->SetMarkerValue(500, true, 0));
    EXPECT_FALSE(second->Overlaps());
    const double out = std::hypot(second->GetPlace().x - 5000, second->GetPlace().y - 5000);
    EXPECT_GT(out, 1300);
}

TEST_F(PlasmidMaps, DeletingARegionTakesItsMarkersAndUndoPutsThemBack)
{
    Page& page = NewPage();
    auto& map = Make(page);
    ZVPlasmidRegion* region = map.AddPlasmidRegion(100, 300, 0);
    // Markers given a region are listed both by that region and by the map, while the free one is
    // listed by the map alone.
    ZVPlasmidMarkerObject* low = map.AddPlasmidMarker(100, 1000, region);
    ZVPlasmidMarkerObject* high = map.AddPlasmidMarker(300, 1000, region);
    ZVPlasmidMarkerObject* free = map.AddPlasmidMarker(700, 1000, nullptr);
    ASSERT_TRUE(region && low && high && free);
    TestDocument& document = DocumentOf(page);
    document.undoSteps.clear();

    map.DeleteRegion(region);
    EXPECT_TRUE(map.Regions().empty());
    EXPECT_EQ(map.Markers(), (std::vector<ZVPlasmidMarkerObject*>{free}));
    // The lists are compared by pointer, so undo has to bring back the same objects, not copies,
    // and put them in their old places: the two bracketing markers return in front of the free one
    // that stayed listed.
    document.PerformUndoSteps();
    EXPECT_EQ(map.Regions(), (std::vector<ZVPlasmidRegion*>{region}));
    EXPECT_EQ(map.Markers(), (std::vector<ZVPlasmidMarkerObject*>{low, high, free}));
    EXPECT_EQ(region->Markers(), (std::vector<ZVPlasmidMarkerObject*>{low, high}));
    EXPECT_FALSE(region->IsDeleted() || low->IsDeleted() || high->IsDeleted());
    // And redo deletes them again.
    document.PerformUndoSteps();
    EXPECT_TRUE(map.Regions().empty());
    EXPECT_EQ(map.Markers(), (std::vector<ZVPlasmidMarkerObject*>{free}));
    // A third call undoes the repeated deletion, leaving the region and its markers in place for
    // the shift below.
    document.PerformUndoSteps();
    EXPECT_EQ(map.Markers().size(), 3u);

    // Moving a bracketed region's end moves its last marker along.
    document.undoSteps.clear();
    // The third argument chooses the end to move: true for the start, false for the end. Here the
    // end goes from 300 to 400.
    map.ShiftPlasmid(region->Number(), 400L, false, 0);
    EXPECT_EQ(region->GetEnd(), 400);
    EXPECT_EQ(high->GetPosition(), 400);
    document.PerformUndoSteps();
    EXPECT_EQ(region->GetEnd(), 300);
    EXPECT_EQ(high->GetPosition(), 300);
}

TEST_F(PlasmidMaps, UndoingAnAdditionRemovesThePart)
{
    Page& page = NewPage();
    auto& map = Make(page);
    TestDocument& document = DocumentOf(page);
    ZVPlasmidRegion* region = map.AddPlasmidRegion(100, 300, 0);
    ZVPlasmidMarkerObject* marker = map.AddPlasmidMarker(50, 0, nullptr);
    ASSERT_TRUE(region && marker);
    // Make cleared the earlier steps, so one call takes back both additions. The next call works
    // as redo and must list the very same objects again.
    document.PerformUndoSteps();
    EXPECT_TRUE(map.Regions().empty());
    EXPECT_TRUE(map.Markers().empty());
    document.PerformUndoSteps();
    EXPECT_EQ(map.Regions(), (std::vector<ZVPlasmidRegion*>{region}));
    EXPECT_EQ(map.Markers(), (std::vector<ZVPlasmidMarkerObject*>{marker}));
    EXPECT_FALSE(region->IsDeleted() || marker->IsDeleted());
}

TEST_F(PlasmidMaps, RegionEndsMoveOnlyWithinTheRingAndBeforeOrAfterTheOtherEnd)
{
    Page& page = NewPage();
    auto& map = Make(page);
    ZVPlasmidRegion* region = map.AddPlasmidRegion(100, 300, 0);
    ASSERT_NE(region, nullptr);
    TestDocument& document = DocumentOf(page);
    document.undoSteps.clear();
    const int n = region->Number();
    // Against a region from 100 to 300, these calls in turn move the start onto the end and past
    // it, the end onto the start and before it, the end past the last base pair, and a part number
    // that does not exist. Each is ignored and leaves no undo step.
    map.ShiftPlasmid(n, 300L, true, 0);
    map.ShiftPlasmid(n, 400L, true, 0);
    map.ShiftPlasmid(n, 100L, false, 0);
    map.ShiftPlasmid(n, 50L, false, 0);
    map.ShiftPlasmid(region, 1001, false, 0);
    map.ShiftPlasmid(-1, 200L, true, 0);
    EXPECT_EQ(region->GetStart(), 100);
    EXPECT_EQ(region->GetEnd(), 300);
    EXPECT_TRUE(document.undoSteps.empty());

    // By point: the clockwise angle from the top, as a share of N.
    const Point c = map.GetCentre();
    // Only the direction from the centre counts, not the distance, so a point 500 away serves for
    // a ring of radius 1000. Right of the centre is 90 degrees, giving 250; left is 270 degrees,
    // giving 750.
    map.ShiftPlasmid(n, Point(c.x + 500, c.y, 0), false, 0);
    EXPECT_EQ(region->GetEnd(), 250);
    map.ShiftPlasmid(n, Point(c.x - 500, c.y, 0), false, 0);
    EXPECT_EQ(region->GetEnd(), 750);
    // The centre has no angle: nothing moves.
    map.ShiftPlasmid(n, c, false, 0);
    EXPECT_EQ(region->GetEnd(), 750);
    // The two real moves record one step each, and the ignored move to the centre records none.
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{203, 203}));
}

TEST_F(PlasmidMaps, AClickOnARegionMovesItsOnlyHeadToTheOtherEnd)
{
    Page& page = NewPage();
    auto& map = Make(page);
    ZVPlasmidRegion* region = map.AddPlasmidRegion(100, 300, 0);
    ASSERT_NE(region, nullptr);
    // The click swaps heads, so the test needs a region that has one to begin with.
    ASSERT_NE(region->GetHeadSize(), 0);
    const Point onArc = region->GetMidPoint();
    // Makes sure that the point really hits the region before it is clicked; otherwise the checks
    // below could fail for a reason unrelated to the heads.
    ASSERT_EQ(map.GetSubObjectHit(onArc), region->Number());
    map.OnMouseClick(onArc);
    EXPECT_EQ(region->GetHeadPositionStart(), kZVXArrowHeadPosition_Full);
    EXPECT_EQ(region->GetHeadPositionTail(), kZVXArrowHeadPosition_None);
    map.OnMouseClick(onArc);
    EXPECT_EQ(region->GetHeadPositionStart(), kZVXArrowHeadPosition_None);
    EXPECT_EQ(region->GetHeadPositionTail(), kZVXArrowHeadPosition_Full);
}

TEST_F(PlasmidMaps, MarkersAreHitBeforeRegionsAndTethersLast)
{
    Page& page = NewPage();
    auto& map = Make(page);
    // The middle of the region, (100 + 400) / 2 = 250, is also the marker's position. Region,
    // tether and text thus lie in the same direction from the centre, which makes the order of the
    // hit tests matter.
    ZVPlasmidRegion* region = map.AddPlasmidRegion(100, 400, 0);
    ZVPlasmidMarkerObject* marker = map.AddPlasmidMarker(250, 0, nullptr);
    ASSERT_TRUE(region && marker);
    map.Validate();
    const auto text = marker->GetTextRect();
    const Point inText((text.left + text.right) / 2, (text.top + text.bottom) / 2, 0);
    EXPECT_EQ(map.GetSubObjectHit(inText), marker->Number());
    EXPECT_EQ(map.GetSubObjectHit(region->GetMidPoint()), region->Number());
    ASSERT_NE(marker->Tether(), nullptr);
    // A tether has no number of its own here: hitting it gives the number of its marker.
    EXPECT_EQ(map.GetSubObjectHit(marker->Tether()->GetMidPoint()), marker->Number());
    // The result is -1 when nothing is hit, and that includes the centre, because the inside of
    // the ring is not part of the map.
    EXPECT_EQ(map.GetSubObjectHit({-10000, -10000, 0}), -1);
    EXPECT_EQ(map.GetSubObjectHit(map.GetCentre()), -1);

    // With the text tool, a region never changes the cursor; a marker's text gives 304.
    short cursor = 1;
    map.UpdateCursor(cursor, kTextTool, region->GetMidPoint(), false, false);
    EXPECT_EQ(cursor, 1);
    map.UpdateCursor(cursor, kTextTool, inText, false, false);
    EXPECT_EQ(cursor, 304);
    map.UpdateCursor(cursor, kSelection, inText, false, true);
    EXPECT_EQ(cursor, 135);
    map.UpdateCursor(cursor, kSelection, inText, false, false);
    EXPECT_EQ(cursor, 128);
}

TEST_F(PlasmidMaps, ALassoAroundTheMapTakesItWholeAndAroundARegionTakesTheRegion)
{
    Page& page = NewPage();
    auto& map = Make(page);
    ZVPlasmidRegion* region = map.AddPlasmidRegion(100, 200, 0);
    ASSERT_NE(region, nullptr);
    // Builds a rectangle enlarged by the given amount on every side, with its corners in order
    // around the outline. The margin keeps the enclosed shape from touching the polygon's edge.
    auto polygon = [](const ZVObject::Rect& r, double grow) {
        return CwPoly({Point(r.left - grow, r.top - grow, 0), Point(r.right + grow, r.top - grow, 0),
                       Point(r.right + grow, r.bottom + grow, 0), Point(r.left - grow, r.bottom + grow, 0)});
    };
    // When everything is enclosed, the result holds the map's own ID alone, not the numbers of its
    // parts. Code that reads these sets must expect either kind of number.
    const SubIndex& whole = map.GetSubObjectsInPolygon(polygon(map.GetBounds(), 10));
    EXPECT_EQ(whole.Numbers(), (std::set<int>{map.GetID()}));
    const SubIndex& part = map.GetSubObjectsInPolygon(polygon(region->GetBounds(), 1));
    EXPECT_EQ(part.Numbers(), (std::set<int>{region->Number()}));
    EXPECT_TRUE(map.IsSubObjectInPolygon(polygon(region->GetBounds(), 1)));
}

TEST_F(PlasmidMaps, ColourGoesToTheSubSelectionOrToEveryPart)
{
    Page& page = NewPage();
    auto& map = Make(page);
    ZVPlasmidRegion* first = map.AddPlasmidRegion(100, 200, 0);
    ZVPlasmidRegion* second = map.AddPlasmidRegion(500, 600, 0);
    ZVPlasmidMarkerObject* marker = map.AddPlasmidMarker(50, 0, nullptr);
    ASSERT_TRUE(first && second && marker);
    const ZVColor before = map.GetColor();
    ZVColor red = before;
    red.red = 0xFFFF;
    red.green = 0;
    red.blue = 0;
    // With a sub-selection, the colour goes to the selected part alone, and neither the other
    // region nor the map itself changes. Once the selection is cleared, the same call recolours
    // the map and all its parts.
    map.GetSelectedSet().Insert(first->Number());
    map.SetColor(red);
    EXPECT_EQ(first->GetColor(), red);
    EXPECT_EQ(second->GetColor(), before);
    EXPECT_EQ(map.GetColor(), before);
    EXPECT_EQ(map.GetSelectedColorSet(), (std::set<ZVColor>{red}));
    map.GetSelectedSet().Clear();
    map.SetColor(red);
    EXPECT_EQ(second->GetColor(), red);
    EXPECT_EQ(marker->GetColor(), red);
    EXPECT_EQ(map.GetColor(), red);
}

TEST_F(PlasmidMaps, ScalingScalesRadiusAndOffsetsAndAMoveShiftsTheCentre)
{
    Page& page = NewPage();
    auto& map = Make(page);
    ZVPlasmidRegion* region = map.AddPlasmidRegion(100, 200, 0);
    ZVPlasmidMarkerObject* marker = map.AddPlasmidMarker(50, 0, nullptr);
    ASSERT_TRUE(region && marker);
    map.OffsetPlasmid(region, 0.1);
    // Read before scaling, as the marker's offset afterwards is compared with twice this value.
    const auto offset = marker->GetPositioningOffset();
    TestDocument& document = DocumentOf(page);
    document.undoSteps.clear();

    qk::MatrixTemplate2D<double> scale;
    scale.a = 2;
    scale.d = 2;
    // Applied to the plain coordinates, this matrix would carry the centre from (5000, 5000) to
    // (10000, 10000). The map instead keeps its centre and doubles its radius.
    map.Transform(scale);
    EXPECT_DOUBLE_EQ(map.GetRingRadius(), 2000);
    EXPECT_DOUBLE_EQ(region->GetOffset(), 0.2);
    EXPECT_DOUBLE_EQ(marker->GetPositioningOffset().x, offset.x * 2);
    ExpectNear(map.GetCentre(), {5000, 5000, 0});

    qk::MatrixTemplate2D<double> move;
    move.e = 100;
    move.f = -50;
    map.Transform(move);
    ExpectNear(map.GetCentre(), {5100, 4950, 0});
    EXPECT_DOUBLE_EQ(map.GetRingRadius(), 2000);
    // Both transforms were recorded since the steps were cleared, so a single call takes back the
    // move and the scaling together.
    document.PerformUndoSteps();
    ExpectNear(map.GetCentre(), {5000, 5000, 0});
    EXPECT_DOUBLE_EQ(map.GetRingRadius(), 1000);
}

TEST_F(PlasmidMaps, DeletingTheMapWithAMarkerSubSelectedDeletesOnlyThatMarker)
{
    Page& page = NewPage();
    auto& map = Make(page);
    ZVPlasmidMarkerObject* marker = map.AddPlasmidMarker(50, 0, nullptr);
    ZVPlasmidRegion* region = map.AddPlasmidRegion(100, 200, 0);
    ASSERT_TRUE(marker && region);
    map.GetSelectedSet().Insert(marker->Number());
    // A sub-selection redirects Delete to the selected parts, which leaves the map and its region
    // alive.
    map.Delete();
    EXPECT_FALSE(map.IsDeleted());
    EXPECT_TRUE(map.Markers().empty());
    EXPECT_EQ(map.Regions().size(), 1u);

    TestDocument& document = DocumentOf(page);
    document.undoSteps.clear();
    services.tools->currentTool = kSelection;
    // Nothing may be sub-selected for the next Delete to reach the map itself. The map then leaves
    // the page's list, with one undo step covering it together with its remaining region.
    map.GetSelectedSet().Clear();
    map.Delete();
    EXPECT_TRUE(map.IsDeleted());
    EXPECT_TRUE(page.PlasmidMaps().empty());
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{207}));
    document.PerformUndoSteps();
    EXPECT_FALSE(map.IsDeleted());
    EXPECT_EQ(page.PlasmidMaps().size(), 1u);
}

TEST_F(PlasmidMaps, WrittenMapsCarryTheirPartsInOrderAndReadBackTheSame)
{
    Page& page = NewPage();
    auto& map = Make(page);
    ZVPlasmidRegion* bracketed = map.AddPlasmidRegion(100, 300, 0);
    ZVPlasmidRegion* plain = map.AddPlasmidRegion(500, 600, 0);
    ASSERT_TRUE(bracketed && plain);
    map.AddPlasmidMarker(100, 1000, bracketed);
    map.AddPlasmidMarker(300, 1000, bracketed);
    ZVPlasmidMarkerObject* free = map.AddPlasmidMarker(800, 0, nullptr);
    ASSERT_NE(free, nullptr);
    // The offset is written in units of 1/65536 with a factor of 20 between page and file: 0.05 *
    // 65536 / 20 = 163.84, which is stored as 163.
    map.OffsetPlasmid(plain, 0.05);
    // Texts are laid out when drawn, as on screen before a save.
    RecordingPort screen;
    CwPortBase* screenRef = &screen;
    map.DrawGraphicQD(screenRef);

    const std::unique_ptr<ZVXDocument> first = Written(page);
    ASSERT_TRUE(first);
    const auto* node = dynamic_cast<const ZVXPlasmidMap*>(first->FindByIDRecursive(map.GetID()));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->NumberBasePairs, 1000);
    EXPECT_EQ(node->RingRadius, 1000 * 65536 / 20);
    // Regions in list order, the bracketed one carrying its two markers; the free marker; the
    // label and the ring; no tick.
    const ZVXObjectsRange regions = node->ContainedObjects(kZVXObj_PlasmidRegion);
    ASSERT_EQ(regions.size(), 2u);
    const auto* regionNode = dynamic_cast<const ZVXPlasmidRegion*>(regions.begin()->second);
    const auto* plainNode = dynamic_cast<const ZVXPlasmidRegion*>(std::next(regions.begin())->second);
    ASSERT_TRUE(regionNode && plainNode);
    EXPECT_EQ(regionNode->RegionStart, 100);
    EXPECT_EQ(regionNode->RegionEnd, 300);
    // Markers of a region are nested in that region's node. This is why the map's own node lists
    // one marker below, although the map holds three.
    EXPECT_EQ(regionNode->ContainedObjects(kZVXObj_PlasmidMarker).size(), 2u);
    EXPECT_EQ(plainNode->RegionOffset, 163);
    const ZVXObjectsRange markers = node->ContainedObjects(kZVXObj_PlasmidMarker);
    ASSERT_EQ(markers.size(), 1u);
    const auto* freeNode = dynamic_cast<const ZVXPlasmidMarker*>(markers.begin()->second);
    ASSERT_NE(freeNode, nullptr);
    // One radius outside the ring.
    EXPECT_EQ(freeNode->MarkerOffset, 3276);
    EXPECT_EQ(node->ContainedObjects(kZVXObj_Text).size(), 1u);
    EXPECT_EQ(node->ContainedObjects(kZVXObj_Graphic).size(), 1u);
    EXPECT_EQ(node->ContainedObjects(kZVXObj_Arrow).size(), 0u);

    Page& read = Read(*first);
    ASSERT_EQ(read.PlasmidMaps().size(), 1u);
    auto* back = dynamic_cast<ZVPlasmidMapObject*>(read.PlasmidMaps()[0]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetNumberBasePairs(), 1000);
    // The radius survives exactly, since 1000 * 65536 / 20 = 3276800 is a whole number.
    EXPECT_DOUBLE_EQ(back->GetRingRadius(), 1000);
    ExpectNear(back->GetCentre(), {5000, 5000, 0});
    ASSERT_EQ(back->Regions().size(), 2u);
    EXPECT_EQ(back->Regions()[0]->Markers().size(), 2u);
    // The fraction lost in writing does not come back: 163 * 20 / 65536 is about 0.04974, not
    // 0.05.
    EXPECT_NEAR(back->Regions()[1]->GetOffset(), 163 * 20.0 / 65536, 1e-12);
    // The map's list again holds all three markers, with the two nested ones ahead of the free
    // one.
    ASSERT_EQ(back->Markers().size(), 3u);
    EXPECT_EQ(back->Markers()[2]->GetPosition(), 800);
    EXPECT_EQ(back->Markers()[2]->GetText(), "800");
    ASSERT_NE(back->GetLabel(), nullptr);
    EXPECT_EQ(back->GetLabel()->GetText(), "1000 bp");

    // It draws and answers hits where the written one did.
    RecordingPort port;
    CwPortBase* portRef = &port;
    back->DrawGraphicQD(portRef);
    EXPECT_FALSE(port.Names().empty());
    EXPECT_EQ(back->GetSubObjectHit(back->Regions()[0]->GetMidPoint()), back->Regions()[0]->Number());

    // Written again, the map is what was read; read and written once more, nothing changes.
    const std::unique_ptr<ZVXDocument> second = Written(read);
    ASSERT_TRUE(second);
    // The node is looked up by the ID of the map that was read, which need not equal the ID of the
    // first map.
    const auto* again = dynamic_cast<const ZVXPlasmidMap*>(second->FindByIDRecursive(back->GetID()));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->NumberBasePairs, node->NumberBasePairs);
    EXPECT_EQ(again->RingRadius, node->RingRadius);
    EXPECT_EQ(again->position2D, node->position2D);
    EXPECT_EQ(again->ContainedObjects(kZVXObj_PlasmidRegion).size(), 2u);
    const auto* freeAgain =
        dynamic_cast<const ZVXPlasmidMarker*>(again->ContainedObjects(kZVXObj_PlasmidMarker).begin()->second);
    ASSERT_NE(freeAgain, nullptr);
    // The fraction is lost only once: the value read from 3276 is written as 3276 again, so
    // repeated saving does not move the marker step by step.
    EXPECT_EQ(freeAgain->MarkerOffset, freeNode->MarkerOffset);
    EXPECT_EQ(freeAgain->PositioningOffset, freeNode->PositioningOffset);
    Page& third = Read(*second);
    ASSERT_EQ(third.PlasmidMaps().size(), 1u);
    // Drawn before it is written, like the two maps before it, so that all the written documents
    // come from maps whose texts have been laid out.
    third.PlasmidMaps()[0]->DrawGraphicQD(portRef);
    const std::unique_ptr<ZVXDocument> fourth = Written(third);
    ASSERT_TRUE(fourth);
    // The whole documents are compared here, in both the XML and the binary form, so a change in
    // any written property, ID or order shows up even where no check above names it.
    EXPECT_EQ(zvxkit::WriteXML(*fourth), zvxkit::WriteXML(*second));
    EXPECT_EQ(zvxkit::WriteBinary(*fourth), zvxkit::WriteBinary(*second));
}

}  // namespace

// The value label of a gel band: justification by its side of the band, the tether once it is
// moved away, the value kept in step with an edited text, deletion with undo, and the exchange
// tree.
#include "BandMarker.h"
#include "ArrowObject.h"
#include "ArrowServices.h"
#include "BioObjectServices.h"
#include "FontConversionTable.h"
#include "PlateKinds.h"

#include "ReadBackKit.h"

#include "ZVXArrow.h"
#include "ZVXGEPPlate.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

// Gives each test a plate with one lane, whose first band has the value 150 and shows it in a
// label. The members depend on their order of declaration: services, then page, then plate; band
// and marker are filled in by the constructor body.
class BandMarkers : public ReadBackTest {
protected:
    BandMarkers()
    {
        plate.SetCorners({0, 0, 0}, {3000, 0, 0}, {3000, 4000, 0}, {0, 4000, 0});
        plate.AppendLane(1);
        // Unchecked cast: the lane just appended must hold an item, and that item must be a
        // GelBand.
        band = static_cast<GelBand*>(plate.Lanes()[0]->Items()[0]);
        band->SetSize(150);
        band->SetShowValue(true);
        // Fetched only after the value is switched on. The cast yields null if the label is
        // missing or of another kind; the first test asserts that it is not.
        marker = dynamic_cast<BandMarker*>(band->GetValueLabel());
        plate.Validate();
    }
    TestDocument& Document() { return static_cast<TestDocument&>(*page.GetDocument()); }
    // Asked of the band on each call, so it stays right after a test changes the band.
    Point BandCentre() const { return band->GetItemCenter(); }

    // The comma expression runs both installers for their effect and stores true. It has to stay
    // above page and plate, whose initialisers create objects that rely on those services.
    const bool installed = (InstallBioObjectServices(), InstallArrowServices(), true);
    Page& page = NewPage();
    ZVGEPPlateObject& plate = dynamic_cast<ZVGEPPlateObject&>(*page.MakeZVGEPPlate(-1));
    GelBand* band = nullptr;
    BandMarker* marker = nullptr;
};

TEST_F(BandMarkers, ABandShowingItsValueGetsAMarkerInItsColourOnThePlate)
{
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetName(), "marker");
    EXPECT_EQ(marker->GetOwner(), &plate);
    EXPECT_EQ(plate.GetTags().count(marker), 1u);
    // The lookup also works backwards, from the marker to the face of its band.
    EXPECT_EQ(plate.GetItemForTag(*marker), &band->Face());
    EXPECT_EQ(marker->GetMarkerValue(), 150);
    ASSERT_EQ(marker->GetStyles().size(), 1u);
    EXPECT_EQ(marker->GetStyles()[0].color, band->GetColor());
    EXPECT_FALSE(marker->IsLassoed());
    // A weight off the plate's range hides it.
    band->SetSize(5);
    EXPECT_FALSE(marker->IsVisible());
    // The same pointer is used again, so going out of range must hide the marker and not delete
    // it.
    band->SetSize(150);
    EXPECT_TRUE(marker->IsVisible());
}

TEST_F(BandMarkers, TheLabelIsJustifiedByItsSideOfTheBand)
{
    // The cases are offsets from this centre, with y growing downwards. Where the sideways offset
    // is the larger, the result is 0 on the right and -1 on the left; where the vertical one is,
    // it is 1 both above and below, as with 1000, -1500.
    const Point c = BandCentre();
    const struct {
        double dx, dy;
        int just;
    } cases[] = {{2000, 0, 0}, {2000, 1500, 0}, {-2000, 0, -1}, {0, -2000, 1}, {0, 2000, 1}, {1000, -1500, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.dx << " " << k.dy);
        marker->SetPos({c.x + k.dx, c.y + k.dy, 0});
        EXPECT_EQ(marker->CalculateJust(), k.just);
        // The justification follows from where the label stood before it was placed.
        marker->UpdateDisplayPosition({c.x + k.dx, c.y + k.dy, 0});
        EXPECT_EQ(marker->GetJustification(), k.just);
        EXPECT_EQ(marker->GetPositioning(), 2);
    }
}

TEST_F(BandMarkers, TheTetherShowsOnlyWhileTheLabelIsFarFromItsBand)
{
    marker->SetText("150", false);
    // The marker already holds 150, so setting it again reports no change, unless the second
    // argument is true, as in the next call.
    EXPECT_FALSE(marker->SetMarkerValue(150, false, 0));
    EXPECT_TRUE(marker->SetMarkerValue(150, true, 0));
    marker->Validate();
    // Placed above the band by the band's height.
    EXPECT_EQ(marker->GetPos(), Point(BandCentre().x, BandCentre().y - band->GetActualHeight(), 0));
    EXPECT_FALSE(marker->ShouldDrawTether());

    const ZVObject::Rect parent = marker->GetParentBounds();
    // Level with the band and 2000 past the right edge of the parent bounds, so the tether's
    // extent can be checked along x alone.
    marker->UpdateDisplayPosition({parent.right + 2000, BandCentre().y, 0});
    marker->Validate();
    ASSERT_TRUE(marker->ShouldDrawTether());
    // From the band's right edge to the label's left edge.
    ZVArrowObject* tether = marker->Tether();
    ASSERT_NE(tether, nullptr);
    const ZVObject::Rect bounds = tether->GetBoundsWithoutTags();
    EXPECT_NEAR(bounds.left, parent.right, 1);
    // The tether must stop short of the label's position, but by less than 200. A range is used so
    // that the width of the text need not be known.
    EXPECT_LT(bounds.right, parent.right + 2000);
    EXPECT_GT(bounds.right, parent.right + 1800);

    // Back at the spot where the first placement put it, the label loses its tether again.
    marker->UpdateDisplayPosition({BandCentre().x, BandCentre().y - band->GetActualHeight(), 0});
    marker->Validate();
    EXPECT_FALSE(marker->ShouldDrawTether());
}

TEST_F(BandMarkers, AnEditedTextSetsTheValueWhileItStillHoldsTheNumber)
{
    // The new number counts only if the words around the old one are unchanged: "MW 50" to "MW
    // 120" gives 120, but "XY 120" leaves the value at 50. A text without a number leaves it at 50
    // too.
    const struct {
        const char* before;
        const char* after;
        long value;
        bool inText;
    } cases[] = {
        {"50", "120", 120, true},       {"MW 50", "MW 120", 120, true}, {"50 kDa", "75 kDa", 75, true},
        {"MW 50", "weight", 50, false}, {"50", "", 50, false},          {"MW 50", "XY 120", 50, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        // The cases share one marker, so each must start again from 50, the number that the
        // earlier text holds.
        marker->SetTagValue(std::int32_t{50});
        marker->SetText(c.after, false);
        marker->OnValueChange(c.before);
        EXPECT_EQ(marker->GetMarkerValue(), c.value);
        EXPECT_EQ(marker->ValueInText(), c.inText);
    }
    // Words alone: later values leave the text alone.
    marker->SetText("weight", false);
    // Leaves the marker in the state where its number is no longer in the text, which the next
    // call depends on.
    marker->OnValueChange("MW 50");
    marker->SetMarkerValue(80, false, 0);
    EXPECT_EQ(marker->GetMarkerValue(), 80);
    EXPECT_EQ(marker->GetText(), "weight");
}

TEST_F(BandMarkers, ANewValueRewritesOnlyTheOldNumber)
{
    marker->SetTagValue(std::int32_t{50});
    marker->SetText("about 60 kDa", false);
    // The value moves to 70 although the text still says 60, and the next step builds on that.
    marker->SetMarkerValue(70, false, 0);
    EXPECT_EQ(marker->GetText(), "about 60 kDa");  // 50 does not occur
    // Now the text holds the current value, so 90 takes the place of 70 and the words around it
    // stay.
    marker->SetText("about 70 kDa", false);
    marker->SetMarkerValue(90, false, 0);
    EXPECT_EQ(marker->GetText(), "about 90 kDa");
    marker->SetText("", false);
    // An empty text has no words to preserve, so it is filled with the bare number.
    marker->SetMarkerValue(95, false, 0);
    EXPECT_EQ(marker->GetText(), "95");
}

TEST_F(BandMarkers, DeletingWithUndoKeepsTheMarkerOnItsBand)
{
    marker->SetText("150", false);
    // Drops the steps recorded during setup, so that the labels checked below come from the
    // deletion alone.
    Document().undoSteps.clear();
    marker->Delete();
    EXPECT_TRUE(marker->IsDeleted());
    // The band goes on naming the deleted marker, and after the undo it is still the same object.
    EXPECT_EQ(band->GetValueLabel(), marker);
    EXPECT_EQ(Document().UndoLabels(), (std::vector<std::int32_t>{207}));
    Document().PerformUndoSteps();
    EXPECT_FALSE(marker->IsDeleted());
    EXPECT_EQ(band->GetValueLabel(), marker);
    EXPECT_EQ(marker->GetMarkerValue(), 150);
    EXPECT_EQ(marker->GetText(), "150");

    // Without undo it is freed and nothing still names it.
    {
        // The inner block limits the disabler to this one deletion. Afterwards marker dangles, so
        // the checks go through the band and the plate.
        UndoDisabler noUndo(&plate);
        marker->Delete();
    }
    EXPECT_EQ(band->GetValueLabel(), nullptr);
    EXPECT_TRUE(plate.GetTags().empty());
}

TEST_F(BandMarkers, AMarkerIsWrittenWithItsTetherAndReadBackOnItsBand)
{
    // Differs from the band's value of 150, so the text read back cannot have been rebuilt from
    // the number.
    marker->SetText("2.18 log", false);
    std::int32_t nextID = 100;
    std::unique_ptr<ZVXObject> tree = plate.WriteZVX(page.AllObjects(), nextID);
    ASSERT_NE(tree, nullptr);
    const ZVXBandMarker* written = nullptr;
    for (const auto& [laneTag, lane] : tree->Children())
        for (const auto& [bandTag, bandNode] : lane->Children())
            for (const auto& [tag, child] : bandNode->Children())
                if (const auto* node = dynamic_cast<const ZVXBandMarker*>(child))
                    written = node;
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->Name, "marker");
    bool tetherWritten = false;
    // The label has not been dragged away here, yet its tether is expected among the children.
    for (const auto& [tag, child] : written->Children())
        tetherWritten = tetherWritten || dynamic_cast<const ZVXArrow*>(child) != nullptr;
    EXPECT_TRUE(tetherWritten);

    // A plate read from the tree gives its band a marker with the written text.
    struct SameFonts : FontConversionTable {
        // Font numbers pass through unchanged, as both plates are on the same page.
        short TranslateFont(short font) const override { return font; }
        void ReadFontList(const ZVXFontTable&) override { }
    } fonts;
    auto& copy = dynamic_cast<ZVGEPPlateObject&>(*page.MakeZVGEPPlate(-1));
    copy.ReadZVX(dynamic_cast<const ZVXGraphicObject*>(tree.get()), fonts);
    ASSERT_EQ(copy.Lanes().size(), 1u);
    auto* read = dynamic_cast<BandMarker*>(copy.Lanes()[0]->Items()[0]->GetValueLabel());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetText(), "2.18 log");
    EXPECT_TRUE(read->IsVisible());

    // A marker ignores a node of another kind.
    ZVXObjectTag plain(1);
    // It bears the marker's name, so only its type sets it apart; had the node been applied, the
    // marker would now be hidden.
    plain.Name = "marker";
    plain.visible = false;
    read->ReadZVX(&plain, fonts);
    EXPECT_TRUE(read->IsVisible());
}

}  // namespace

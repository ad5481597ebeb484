// The plate menus: whole-plate options toggled together, lanes added, copied and deleted at the
// clicked lane, spots and bands added there, item styles, values and their check marks, and the
// tests that offer the lane and item commands.

#include "ContextPlateCommands.h"
#include "ContextTestKit.h"

#include "ArrowServices.h"
#include "BioObjectServices.h"
#include "IdleTimer.h"
#include "PlateKinds.h"
#include "TextObjectServices.h"
#include "ZvDialogService.h"

#include "compatDialogs.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

namespace {

using namespace contextkit;
using Point = qk::PointTemplate3D<double>;

// The numbers dialog answers as scripted.
class ScriptedNumbers : public ZvDialogService {
public:
    std::int16_t AskForDoubleValues(const std::string& title, const std::string& prompt,
                                    std::vector<double>& values) override
    {
        // Title and prompt are joined by a bar so that one comparison covers both. The answer
        // replaces whatever values the caller offered, and it does so even when item stands for a
        // dismissed dialog.
        asked.push_back(title + "|" + prompt);
        values = answer;
        return item;
    }
    std::vector<std::string> asked;
    std::vector<double> answer;
    std::int16_t item = 1;
};

class PlateCommands : public ::testing::Test {
protected:
    PlateCommands()
    {
        InstallBioObjectServices();
        InstallArrowServices();
        InstallTextObjectServices();
    }

    // An upright plate at (x, 0), 3000 wide and 4000 high, with the lanes, each with one item.
    template <class Plate>
    Plate& Make(double x, int lanes)
    {
        // The plate type picks the maker at compile time. The cast to a reference throws if the
        // page made another kind of plate, so a wrong kind cannot go unnoticed.
        ZVObject* made = nullptr;
        if constexpr (std::is_same_v<Plate, ZVTLCPlateObject>)
            made = f.page.MakeZVTLCPlate(-1);
        else
            made = f.page.MakeZVGEPPlate(-1);
        auto& plate = dynamic_cast<Plate&>(*made);
        plate.SetCorners({x, 0, 0}, {x + 3000, 0, 0}, {x + 3000, 4000, 0}, {x, 4000, 0});
        for (int i = 0; i < lanes; ++i)
            plate.AppendLane(1);
        // Called once all lanes are in and before any test asks for a lane's position.
        plate.Validate();
        return plate;
    }
    // Parts are numbered 256 times the lane, counted from 1, plus the item, also from 1: 256 is
    // the first lane, 2 * 256 the second, 256 + 1 the first item of the first lane. -1 is the
    // whole plate.
    void Select(ZVObject& object, const SubIndex& parts = SubIndex(-1))
    {
        object.GetSelectedSet() = parts;
        object.SetLassoed(true);
        // Lassoing can select the whole object, so the parts are set once more to narrow the
        // selection again.
        object.GetSelectedSet() = parts;
        f.page.LassoedOnly().Invalidate();
    }
    // A point on the lane at the fraction of its run.
    static Point OnLane(const PlateCore& plate, int lane, double fraction)
    {
        // The run goes from the bottom margin to the top margin: fraction 0 is the lane's base, 1
        // the top margin and 0.5 halfway.
        return plate.GetLaneBase(lane) + (plate.TopMarginLeft() - plate.BottomMarginLeft()) * fraction;
    }
    // Lane and spot commands take their place from the latest context click, so this has to come
    // before Run.
    void ClickAt(const Point& point) { PrepareContextClick(f.document, point); }
    SelectionResult Status(CommandNumber command) { return StatusOf(f.document, command); }
    void Run(CommandNumber command) { RunCommand(f.page, command); }
    static PlateItem& ItemOf(const PlateCore& plate, int lane, int item)
    {
        return *plate.Lanes()[static_cast<std::size_t>(lane)]->Items()[static_cast<std::size_t>(item)];
    }

    Fixture f;
};

TEST_F(PlateCommands, WholePlateOptionsTurnOnUnlessOnEverywhere)
{
    auto& tlc = Make<ZVTLCPlateObject>(0, 1);
    auto& gel = Make<ZVGEPPlateObject>(5000, 1);
    tlc.SetShowBorders(false);
    Select(tlc);
    Select(gel);
    // The TLC plate has no borders and the gel plate has them, hence the half mark. The first run
    // turns them on for both; with both on, the second turns them off for both.
    EXPECT_EQ(Status(1156), (SelectionResult{kEnabled, 1}));
    Run(1156);
    EXPECT_TRUE(tlc.GetShowBorders());
    EXPECT_TRUE(gel.GetShowBorders());
    EXPECT_EQ(Status(1156).selection, 2);
    Run(1156);
    EXPECT_FALSE(tlc.GetShowBorders());
    EXPECT_FALSE(gel.GetShowBorders());

    // A unit is set, never toggled; its mark follows the unit.
    for (int again = 0; again < 2; ++again) {
        Run(1190);
        EXPECT_EQ(gel.GetScaleUnit(), 2);
        EXPECT_EQ(Status(1190).selection, 2);
        EXPECT_EQ(Status(1189).selection, 0);
    }
    // The TLC lines belong to the TLC plate alone.
    EXPECT_EQ(Status(1154).selection, 2);
    // The mark was full although a gel plate is selected too: plates without the option are left
    // out of the count.
    Run(1154);
    EXPECT_FALSE(tlc.GetShowOrigin());
    Run(2304);
    EXPECT_TRUE(dynamic_cast<GEPLane&>(*gel.Lanes()[0]).GetShowLabel());
}

TEST_F(PlateCommands, LaneCommandsActAtTheClickedLaneOnly)
{
    auto& plate = Make<ZVTLCPlateObject>(0, 2);
    PlateItem& styled = ItemOf(plate, 0, 0);
    styled.SetBold(true);
    styled.SetDashed(true);
    Select(plate, SubIndex(256));
    EXPECT_EQ(Status(1158).enable, kEnabled);
    auto& document = static_cast<testbed::TestDocument&>(f.document);
    // Making the plate may have left undo steps. They are cleared so that the first label is the
    // one the command records.
    document.undoSteps.clear();

    ClickAt(OnLane(plate, 0, 0.5));
    Run(1158);
    // The new lane goes right after the clicked one, at index 1. Its single item takes the bold
    // and dashed styles of the clicked lane's item.
    ASSERT_EQ(plate.Lanes().size(), 3u);
    EXPECT_EQ(document.UndoLabels().front(), 261);
    ASSERT_EQ(plate.Lanes()[1]->Items().size(), 1u);
    EXPECT_TRUE(ItemOf(plate, 1, 0).IsBold());
    EXPECT_TRUE(ItemOf(plate, 1, 0).IsDashed());

    ClickAt(OnLane(plate, 2, 0.5));
    Run(1159);
    // The copy of lane 2 lands at index 3 with as many items as its model.
    ASSERT_EQ(plate.Lanes().size(), 4u);
    EXPECT_EQ(plate.Lanes()[3]->Items().size(), plate.Lanes()[2]->Items().size());

    ClickAt({-5000, -5000, 0});  // in no lane
    // With the click outside every lane, deleting does nothing, even though the first lane is
    // selected.
    Run(1160);
    EXPECT_EQ(plate.Lanes().size(), 4u);
    // Comparing the pointer afterwards proves that the selected first lane survived and that the
    // clicked one was deleted.
    const PlateLaneBase* first = plate.Lanes()[0];
    ClickAt(OnLane(plate, 2, 0.5));
    Run(1160);
    ASSERT_EQ(plate.Lanes().size(), 3u);
    EXPECT_EQ(plate.Lanes()[0], first);
}

TEST_F(PlateCommands, ANewSpotCopiesTheNearestSpotAtTheClickedRf)
{
    auto& plate = Make<ZVTLCPlateObject>(0, 2);
    Select(plate, SubIndex(256));
    PlateLaneBase* lane = plate.Lanes()[0];
    PlateItem& low = ItemOf(plate, 0, 0);
    low.Face().SetDistanceToBase(0.2);
    low.SetBold(true);
    // CreateItem hands over an owning pointer. It is released here because AddItem gives the item
    // to the lane; the raw pointer stays usable for setting the distance.
    auto* high = plate.CreateItem(lane, -1).release();
    high->Face().SetDistanceToBase(0.6);
    lane->AddItem(high);

    ClickAt(OnLane(plate, 0, 0.4));  // as near to both: the earlier one is copied
    Run(1177);
    ASSERT_EQ(lane->Items().size(), 3u);
    // Items are kept in order of their distance from the base, so the spot at 0.4 lands at index
    // 1, between 0.2 and 0.6. It is bold like the one at 0.2.
    EXPECT_NEAR(ItemOf(plate, 0, 1).GetDistanceToBase(), 0.4, 1e-9);
    EXPECT_TRUE(ItemOf(plate, 0, 1).IsBold());
    ClickAt(OnLane(plate, 0, 0.55));
    Run(1177);
    // At 0.55 the spot at 0.6 is only 0.05 away and the one at 0.4 is 0.15 away, so the plain one
    // is copied. The order is now 0.2, 0.4, 0.55, 0.6, with the new spot at index 2.
    EXPECT_FALSE(ItemOf(plate, 0, 2).IsBold());
    EXPECT_NEAR(ItemOf(plate, 0, 2).GetDistanceToBase(), 0.55, 1e-9);

    // An empty lane gets a fresh spot.
    UndoDisabler noUndo(&plate);
    plate.Lanes()[1]->RemoveItem(plate.Lanes()[1]->Items()[0]);
    ClickAt(OnLane(plate, 1, 0.3));
    Run(1177);
    ASSERT_EQ(plate.Lanes()[1]->Items().size(), 1u);
    EXPECT_NEAR(ItemOf(plate, 1, 0).GetDistanceToBase(), 0.3, 1e-9);
}

TEST_F(PlateCommands, BandsAreAddedForEveryTypedMassOrNotAtAll)
{
    auto& plate = Make<ZVGEPPlateObject>(0, 2);
    Select(plate, SubIndex(2 * 256));
    auto numbers = std::make_shared<ScriptedNumbers>();
    testbed::ScopedService<ZvDialogService> dialogs{ZvServices::Dialogs(), numbers};
    ClickAt(OnLane(plate, 1, 0.5));
    // Any item but 1 dismisses the dialog: the typed 20 is ignored and the lane keeps its one
    // band.
    numbers->item = 2;
    numbers->answer = {20};
    Run(1182);
    EXPECT_EQ(plate.Lanes()[1]->Items().size(), 1u);

    numbers->item = 1;
    numbers->answer = {20, 50, 100};
    Run(1182);
    // The dismissed dialog was recorded as well, so two questions are expected.
    ASSERT_EQ(numbers->asked.size(), 2u);
    EXPECT_EQ(numbers->asked[0],
              "Add Bands|Enter one or more band positions in kDa, separated by spaces.\nValues "
              "outside of the current display range [10 to 1e+06] will be added but hidden.");
    // A multiset keeps repeats, so a band added twice would show. The lane's first band and the
    // three typed masses make four values, each mass occurring once.
    std::multiset<std::int32_t> values;
    for (const PlateItem* item : plate.Lanes()[1]->Items())
        values.insert(static_cast<const GelBand*>(item)->GetBandValue());
    EXPECT_EQ(values.size(), 4u);
    for (const std::int32_t mass : {20, 50, 100})
        EXPECT_EQ(values.count(mass), 1u) << mass;
    EXPECT_TRUE(plate.Lanes()[0]->Items().size() == 1u);
}

TEST_F(PlateCommands, ItemStylesTurnOnUnlessEveryChosenItemHasThem)
{
    auto& plate = Make<ZVTLCPlateObject>(0, 3);
    Select(plate);
    ItemOf(plate, 0, 0).SetBold(true);
    // One bold item in three gives the half mark. The first run makes all three bold and the
    // second, finding them all bold, clears them.
    EXPECT_EQ(Status(1172), (SelectionResult{kEnabled, 1}));
    Run(1172);
    for (int lane = 0; lane < 3; ++lane)
        EXPECT_TRUE(ItemOf(plate, lane, 0).IsBold());
    EXPECT_EQ(Status(1172).selection, 2);
    Run(1172);
    EXPECT_FALSE(ItemOf(plate, 1, 0).IsBold());
    EXPECT_EQ(Status(1172).selection, 0);

    // Only the sub-selected lane's items; a double line of spacing 1 without a line width.
    plate.SetDrawSetting(kZVXProp_LineWidth, ZVVariant(0.0));
    Select(plate, SubIndex(2 * 256));
    // The sub-selection is the second lane, so its item gets the spacing while the first lane's
    // item keeps 0.
    Run(1174);
    EXPECT_EQ(ItemOf(plate, 1, 0).GetSpacing(), 1);
    EXPECT_EQ(ItemOf(plate, 0, 0).GetSpacing(), 0);

    // Deletes the chosen lane's items but not the lane, which is still there to be found empty.
    Run(1178);
    EXPECT_TRUE(plate.Lanes()[1]->Items().empty());
    EXPECT_EQ(Status(1180).enable, kDisabled);  // no item carries a picture
}

TEST_F(PlateCommands, TheLaneAndItemCommandsNeedTheirSelection)
{
    auto& tlc = Make<ZVTLCPlateObject>(0, 2);
    auto& gel = Make<ZVGEPPlateObject>(5000, 1);
    // Each row selects one part of one plate and gives the expected status of three commands: 1158
    // for the lane, 1178 for the item and 1184 for the band.
    const struct {
        ZVObject* plate;
        int part;
        EnableStatus lane, item, band;
    } cases[] = {
        {&tlc, 256, kEnabled, kEnabled, kDisabled},  // a lane
        {&tlc, 256 + 1, kEnabled, kEnabled, kDisabled},  // a spot lies in its lane
        {&tlc, -1, kDisabled, kEnabled, kDisabled},  // the whole plate
        {&gel, 256 + 1, kEnabled, kEnabled, kEnabled},  // a band
        {&gel, 256, kEnabled, kEnabled, kEnabled},  // a lane with a band
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        for (ZVObject* other : {static_cast<ZVObject*>(&tlc), static_cast<ZVObject*>(&gel)}) {
            // Both plates are cleared before each row, since a selection left over from the row
            // before would count too.
            other->SetLassoed(false);
            other->GetSelectedSet().Clear();
        }
        Select(*c.plate, SubIndex(c.part));
        EXPECT_EQ(Status(1158).enable, c.lane);
        EXPECT_EQ(Status(1178).enable, c.item);
        EXPECT_EQ(Status(1184).enable, c.band);
    }
    // Two plates: no lane command.
    Select(tlc, SubIndex(256));
    Select(gel, SubIndex(256));
    EXPECT_EQ(Status(1158).enable, kDisabled);
}

TEST_F(PlateCommands, TheValueDialogsStartFromTheChosenItemsAndKeepTheirLimits)
{
    // The dialog is built from the application's resources, so the headless backend and the
    // resource file have to be ready before the command runs.
    compat::UseHeadlessBackend();
    compat::OpenApplicationResourceFile(TOLVARINE_SOURCE_DATA);
    auto& plate = Make<ZVTLCPlateObject>(0, 2);
    ItemOf(plate, 0, 0).Face().SetDistanceToBase(0.7);
    ItemOf(plate, 1, 0).Face().SetDistanceToBase(0.3);
    Select(plate);
    compat::Headless& headless = compat::GetHeadless();
    std::string shown;
    bool stayedOpen = false;
    bool finished = false;
    // The command blocks until its dialog closes, so it runs as the first timed step and the later
    // steps type into the open dialog. finished is set only after the command has returned.
    headless.At(0, [&] {
        Run(1176);
        StopIdleTimer();
        finished = true;
    });
    headless.At(0.1, [&] {
        const compat::DialogRef dialog = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->Item(3)->Text();
        // 1.5 is beyond the allowed range, so hitting item 1 must leave the dialog open for the
        // next step.
        dialog->Item(3)->SetText("1.5");
        compat::HitDialogItem(dialog->Item(1));
    });
    headless.At(0.2, [&] {
        const compat::DialogRef dialog = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow());
        stayedOpen = dialog != nullptr;
        // Had the dialog closed on 1.5, this step stops here and the test fails on stayedOpen, not
        // on a null dialog.
        if (dialog == nullptr)
            return;
        dialog->Item(3)->SetText("0.4");
        compat::HitDialogItem(dialog->Item(1));
    });
    headless.Advance(1);
    EXPECT_TRUE(finished);
    // The items stand at 0.7 and 0.3, and the dialog opens with 0.3. The text is parsed to a
    // number so that its formatting does not matter.
    EXPECT_EQ(std::stod(shown), 0.3);
    EXPECT_TRUE(stayedOpen);
    // The accepted 0.4 goes to both chosen items, whatever each had before.
    EXPECT_NEAR(ItemOf(plate, 0, 0).GetDistanceToBase(), 0.4, 1e-9);
    EXPECT_NEAR(ItemOf(plate, 1, 0).GetDistanceToBase(), 0.4, 1e-9);

    // No band chosen: no dialog at all.
    auto& gel = Make<ZVGEPPlateObject>(5000, 1);
    UndoDisabler noUndo(&gel);
    gel.Lanes()[0]->RemoveItem(gel.Lanes()[0]->Items()[0]);
    // With the TLC plate out of the lasso, only the emptied gel plate is left for the command to
    // look at.
    plate.SetLassoed(false);
    Select(gel);
    // Run directly and not as a timed step: no dialog is expected, so nothing has to be there to
    // close one.
    Run(1184);
    EXPECT_EQ(compat::FrontNonFloatingWindow(), nullptr);
}

}  // namespace

// The gel plate range dialog on a real plate: what OK applies, what the range check refuses,
// Cancel, and the command's enabling.
#include "GelRangeDialog.h"

#include "BioObjectServices.h"
#include "DialogWindowKit.h"
#include "Document.h"
#include "Page.h"
#include "PlateKinds.h"
#include "ZvSelection.h"

#include "compatAlerts.h"
#include "compatResources.h"

#include <gtest/gtest.h>

using namespace dialogwindows;

namespace {

class GelRangeTest : public WindowTest {
protected:
    // The resources and the object services are set up before the plate is made. The plate starts
    // at 20 to 200 with its scale hidden, so an applied range, an untouched one and a scale turned
    // on can be told apart.
    GelRangeTest()
    {
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        InstallBioObjectServices();
        plate = dynamic_cast<ZVGEPPlateObject*>(page.MakeZVGEPPlate(-1));
        plate->SetCorners({0, 0, 0}, {3000, 0, 0}, {3000, 4000, 0}, {0, 4000, 0});
        plate->AppendLane(1);
        plate->SetRange(20, 200);
        plate->SetShowScale(false);
    }

    // The dialog works on the lassoed objects only, so the plate is lassoed before each run. The
    // result is a fixed 0 because the tests read the outcome from the plate itself.
    short Run(std::function<void()> steps)
    {
        plate->SetLassoed(true);
        return RunWith(
            [&] {
                DoAskForRangeDialog(page.LassoedOnly(), 1193);
                return short(0);
            },
            std::move(steps));
    }

    testbed::TestDocument document;
    Page& page = document.NewPage();
    ZVGEPPlateObject* plate = nullptr;
};

TEST_F(GelRangeTest, OKAppliesTheRangeAndShowsTheScale)
{
    // Copied out inside the script, because the item belongs to a dialog that is gone once Run
    // returns.
    std::string shownUnit;
    Run([&] {
        shownUnit = Shown()->Item(5)->Text();
        Type(3, "10");
        Type(4, "250");
        Hit(1);
    });
    EXPECT_EQ(shownUnit, "kDa");
    EXPECT_DOUBLE_EQ(plate->GetMinimum(), 10);
    EXPECT_DOUBLE_EQ(plate->GetMaximum(), 250);
    EXPECT_TRUE(plate->GetShowScale());

    // Without edits OK applies the current range again and turns a hidden scale on.
    plate->SetShowScale(false);
    Run([&] { Hit(1); });
    EXPECT_DOUBLE_EQ(plate->GetMinimum(), 10);
    EXPECT_DOUBLE_EQ(plate->GetMaximum(), 250);
    EXPECT_TRUE(plate->GetShowScale());
}

// Three ranges are refused: a minimum of 0, a minimum equal to the maximum, and 300 against the 50
// left in the maximum field by the row before. An empty second text means that field isn't typed
// into.
TEST_F(GelRangeTest, AnInvalidRangeIsRefusedAndCancelChangesNothing)
{
    localized->texts["INVALID_RANGE_MESSAGE"] = "Bad range";
    std::vector<bool> open;
    Run([&] {
        for (const auto& [minimum, maximum] :
             std::vector<std::pair<const char*, const char*>>{{"0", "100"}, {"50", "50"}, {"300", ""}}) {
            Type(3, minimum);
            if (*maximum)
                Type(4, maximum);
            // The answer is queued before OK is hit, since the alert comes up and is answered
            // within that click.
            headless.PushAnswer(1);
            Hit(1);
            open.push_back(IsOpen());
        }
        Hit(2);
    });
    EXPECT_DOUBLE_EQ(plate->GetMinimum(), 20);
    EXPECT_DOUBLE_EQ(plate->GetMaximum(), 200);
    EXPECT_FALSE(plate->GetShowScale());
    EXPECT_EQ(open, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(compat::ShownAlerts().size(), 3u);
    EXPECT_EQ(compat::ShownAlerts().front().message, "Bad range");
}

TEST_F(GelRangeTest, OnlyTheMaximumChangedIsCheckedAgainstTheCurrentMinimum)
{
    // The model is used without a window. With no pending minimum the check falls back on the
    // plate's 20, so 15 is refused and 25 passes.
    AskForRangeDialogModel model(*plate);
    model.SetValueForPath(ZVVariant(15.0), "document.maxValue");
    EXPECT_FALSE(model.ValidateRange());
    model.SetValueForPath(ZVVariant(25.0), "document.maxValue");
    EXPECT_TRUE(model.ValidateRange());
    // Commits go in path order: the maximum first, then the minimum.
    model.SetValueForPath(ZVVariant(5.0), "document.minValue");
    // "document.maxValue" sorts before "document.minValue", so 25 is written while the minimum is
    // still 20, and then 5. The range is in order after both writes.
    model.Commit();
    EXPECT_DOUBLE_EQ(plate->GetMinimum(), 5);
    EXPECT_DOUBLE_EQ(plate->GetMaximum(), 25);
}

TEST(DialogHelpers, LengthsWithinATenthAreEqualAndItemNumbersAreTags)
{
    // The differences are 0.05 and 0.2, on either side of the tolerance of a tenth.
    EXPECT_TRUE(AreEqualInternCoord(100.05, 100.0));
    EXPECT_FALSE(AreEqualInternCoord(100.2, 100.0));
    EXPECT_EQ(GetItemOffset(7), 7);
}

}  // namespace

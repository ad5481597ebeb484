/*
 * Checks how suggestion text is split into lines, and how the ID term and heading dialogs are
 * filled, placed and closed. The dialogs run modally, so a test cannot act between opening and
 * closing one: Run schedules a step that fires while the dialog is up and then hits the item that
 * ends it. Placement and shown text are captured inside that step, while the window is on screen;
 * the dialog object's title and final text are read after Run returns.
 */
#include "VoskDialogs.h"

#include "AppModelTestBed.h"
#include "DialogTestKit.h"

#include "compatDialogs.h"
#include "compatResources.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(SuggestionLines, EveryLineEndGivesTheSameLinesAndEmptyLinesNone)
{
    const std::pair<const char*, Lines> cases[] = {
        {"1\r\n2a\r\nScheme 1", {"1", "2a", "Scheme 1"}},
        {"1\r2a\rScheme 1\r", {"1", "2a", "Scheme 1"}},
        {"1\n\n2a\n\nScheme 1\n", {"1", "2a", "Scheme 1"}},
        {"", {}},
        {"\r\n\n\r", {}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(SplitSuggestionLines(text), lines) << text;
}

class QuietView : public testbed::TestView {
public:
    void App_IdleTasks(bool) override { }
};

// Dialog 314 from the program's resource file; the support files are the shell double's.
class VoskDialogsTest : public dialogtest::DialogTest {
protected:
    VoskDialogsTest() { compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA); }

    // Runs the dialog; the step sees it up, then the item is hit.
    short Run(VoskAddDialog& dialog, const std::function<void(compat::DialogRef)>& step, int exitItem)
    {
        // Scheduled before the modal call, which does not return until the exit item has been hit.
        headless.At(0.1, [&] {
            const compat::DialogRef front = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow());
            ASSERT_NE(front, nullptr);
            step(front);
            // Hit after the step, so that changes made to the fields are in place when the dialog
            // ends.
            compat::HitDialogItem(front->Item(exitItem));
        });
        return RunModal([&] { return dialog.DoModal(nullptr); });
    }
    static compat::Rect Content(compat::DialogRef dialog)
    {
        return dialog->Window()->Bounds(compat::WindowRegion::Content);
    }

    testbed::TestServices services;
    // Declared after services, so it is destroyed before them.
    testbed::ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<QuietView>()};
};

TEST_F(VoskDialogsTest, IDTermDialogOffersTheSupportFileAndSitsAboveTheGroup)
{
    services.shell->folderFiles[VoskAddIDTermDialog::kSuggestionFileID] = {"1\r\n2a\r\n\r\nScheme 1\r\n", 1.0};
    // A group covering everything below y = 250 on the screen.
    VoskAddIDTermDialog dialog("7", {250, 0, 2000, 3000});
    // The empty line in the file gives no suggestion, which leaves three.
    EXPECT_EQ(dialog.GetSuggestions(), (Lines{"1", "2a", "Scheme 1"}));
    compat::Rect placed{};
    std::string shownText, shownPrompt;
    const short hit = Run(
        dialog,
        [&](compat::DialogRef front) {
            placed = Content(front);
            shownText = front->Item(VoskAddDialog::kTextItem)->Text();
            shownPrompt = front->Item(VoskAddDialog::kPromptItem)->Text();
            EXPECT_EQ(dialog.GetFocus(), VoskAddDialog::kTextItem);
            EXPECT_EQ(dialog.ListGetCount(VoskAddDialog::kSuggestionItem), 3);
            // Choosing the second suggestion fills the field.
            front->Item(VoskAddDialog::kSuggestionItem)->SetValue(2);
            // The hit tells the dialog to act on the value just set. List values count from one,
            // so 2 is "2a", which replaces the initial "7".
            compat::HitDialogItem(front->Item(VoskAddDialog::kSuggestionItem));
        },
        1);
    EXPECT_EQ(hit, 1);
    EXPECT_EQ(dialog.GetTitle(), "Adding ID Terms");
    EXPECT_EQ(shownText, "7");
    EXPECT_EQ(shownPrompt, "ID Term:");
    // The dialog's bottom touches the group's top at 250; being 130 high, it starts at 120.
    EXPECT_EQ(placed.bottom, 250);
    EXPECT_EQ(placed.bottom - placed.top, 130);
    EXPECT_EQ(dialog.GetItemText(VoskAddDialog::kTextItem), "2a");
}

TEST_F(VoskDialogsTest, HeadingDialogStaysInPlaceAndMayBeConfirmedEmpty)
{
    // No support file: no suggestions and no message.
    services.shell->folderFiles.erase(VoskAddHeadingDialog::kSuggestionFileID);
    // An empty rectangle gives no group to avoid, so this dialog shows the normal placement. Its
    // position serves as the reference, which keeps screen coordinates out of the test.
    VoskAddIDTermDialog reference("", {0, 0, 0, 0});
    compat::Rect centred{};
    ASSERT_EQ(Run(
                  reference, [&](compat::DialogRef front) { centred = Content(front); }, 2),
              2);

    VoskAddHeadingDialog dialog("Scheme 1", {0, 0, 0, 0});
    EXPECT_TRUE(dialog.GetSuggestions().empty());
    compat::Rect placed{};
    const short hit = Run(
        dialog,
        [&](compat::DialogRef front) {
            placed = Content(front);
            EXPECT_EQ(front->Item(VoskAddDialog::kPromptItem)->Text(), "Heading:");
            front->Item(VoskAddDialog::kTextItem)->SetText("");
        },
        1);
    // Emptying the field does not block the confirming item: the dialog still ends with 1 and
    // returns the empty text.
    EXPECT_EQ(hit, 1);
    EXPECT_EQ(dialog.GetTitle(), "Adding Heading");
    EXPECT_EQ(placed.top, centred.top);
    EXPECT_EQ(placed.left, centred.left);
    EXPECT_EQ(dialog.GetItemText(VoskAddDialog::kTextItem), "");
    EXPECT_TRUE(compat::ShownAlerts().empty());
}

}  // namespace

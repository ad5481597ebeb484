/*
 * Drives the SciFinder search dialog on a simulated clock: the dialog opens modally at time 0, and
 * timed clicks and looks reach it while its own loop runs. The fixture turns item rectangles into
 * clicks and reads back height and visibility. Steps have to be scheduled before the clock is
 * advanced, since that is when they run. The last test goes through the function that returns kind
 * and proxy by reference.
 */
#include "SciFinderSearchDialog.h"

#include "AppModelTestBed.h"
#include "IdleTimer.h"
#include "PlatformTestSupport.h"

#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

namespace {

using Dialog = SciFinderSearchDialog;

class SearchKindDialog : public ::testing::Test {
protected:
    SearchKindDialog()
        : headless(compat::UseHeadlessBackend())
    {
        platformtest::OpenStagedResourcesOnce(TOLVARINE_SOURCE_DATA);
    }
    // Runs the dialog in the headless loop; `script` runs while it shows.
    short Run(Dialog& dialog, const std::function<void()>& script)
    {
        // Stays -999 if the dialog has not closed when the clock stops, so the caller's comparison
        // with a button fails.
        short result = -999;
        headless.At(0, [&] {
            result = dialog.DoModal(nullptr);
            StopIdleTimer();
        });
        // DoModal returns only once the dialog closes, so the script runs nested inside it. A
        // test's own steps belong after 0.1 and before 2, where the clock stops.
        headless.At(0.1, script);
        headless.Advance(2);
        return result;
    }
    void Click(Dialog& dialog, int item)
    {
        // Item rectangles are relative to the window's content, so the content's origin is added
        // to the item's centre: content.left 300 and an item from 20 to 100 give x = 300 + 60 =
        // 360.
        const CwWindow::LongRect r = dialog.GetItemCurRect(item);
        const compat::Rect content = dialog.GetWindow()->Bounds(compat::WindowRegion::Content);
        headless.Click({static_cast<std::int16_t>(content.left + (r.left + r.right) / 2),
                        static_cast<std::int16_t>(content.top + (r.top + r.bottom) / 2)});
    }
    static int Height(Dialog& dialog) { return dialog.GetWindow()->Bounds(compat::WindowRegion::Content).Height(); }
    static std::vector<bool> Shown(Dialog& dialog)
    {
        // One flag per id, both ends included; a new id inside this range lengthens the vectors
        // the test compares with.
        std::vector<bool> shown;
        for (int item = Dialog::kProxyInstructions; item <= Dialog::kProxyURLExample; ++item)
            shown.push_back(dialog.IsVisible(item));
        return shown;
    }
    compat::Headless& headless;
    testbed::TestServices services;
};

TEST_F(SearchKindDialog, OpensCollapsedWithTheKindAndNoteAndDisclosesTheProxySection)
{
    Dialog dialog("SciFinderSearch", 3, "http://proxy/", "Part of a structure is cut off.");
    std::vector<int> heights;
    std::vector<std::vector<bool>> shown;
    // Filled in by the script before its first look, so the later looks prove that the window
    // grows and shrinks at its bottom edge.
    int top = 0;
    const auto look = [&] {
        heights.push_back(Height(dialog));
        shown.push_back(Shown(dialog));
        EXPECT_EQ(dialog.GetWindow()->Bounds(compat::WindowRegion::Content).top, top);
    };
    // Clicks reach the dialog through the event queue: each step looks at the one before.
    headless.At(0.2, [&] { Click(dialog, Dialog::kDisclosure); });
    headless.At(0.3, look);
    headless.At(0.35, [&] { Click(dialog, Dialog::kDisclosure); });
    headless.At(0.4, look);
    // Kinds count from 1, radio offsets from 0: the 3 passed in checks kFirstRadio + 2, and this
    // click makes UserChoice 4.
    headless.At(0.45, [&] { Click(dialog, Dialog::kFirstRadio + 3); });
    headless.At(0.5, [&] { Click(dialog, Dialog::kOK); });
    const short result = Run(dialog, [&] {
        EXPECT_EQ(dialog.GetCheck(Dialog::kFirstRadio + 2), 1);
        EXPECT_EQ(dialog.GetCheck(Dialog::kFirstRadio + 1), 0);
        EXPECT_EQ(dialog.GetItemText(Dialog::kNote), "Note:\tPart of a structure is cut off.");
        EXPECT_EQ(dialog.GetItemText(Dialog::kProxyURLField), "http://proxy/");
        top = dialog.GetWindow()->Bounds(compat::WindowRegion::Content).top;
        look();
    });
    EXPECT_EQ(result, Dialog::kOK);
    EXPECT_EQ(heights, (std::vector<int>{200, 360, 200}));
    ASSERT_EQ(shown.size(), 3u);
    // Open, the section shows all but the help link, for which there is no address.
    EXPECT_EQ(shown[0], (std::vector<bool>{false, false, false, false, false, false}));
    EXPECT_EQ(shown[1], (std::vector<bool>{true, true, true, false, false, true}));
    EXPECT_EQ(dialog.UserChoice(), 4);
    EXPECT_EQ(dialog.ProxyURL(), "http://proxy/");
}

TEST_F(SearchKindDialog, AKindNoButtonCarriesLeavesTheDialogsOwnChoice)
{
    Dialog dialog("SciFinderSearch", 2, "", "");
    headless.At(0.2, [&] { Click(dialog, Dialog::kOK); });
    const short result = Run(dialog, [&] {
        EXPECT_EQ(dialog.GetCheck(Dialog::kFirstRadio + 1), 1);
        // An empty note drops the "Note:" label too.
        EXPECT_EQ(dialog.GetItemText(Dialog::kNote), "");
    });
    EXPECT_EQ(result, Dialog::kOK);
    EXPECT_EQ(dialog.UserChoice(), 2);
}

TEST_F(SearchKindDialog, OnlyConfirmingHandsTheChoiceBack)
{
    for (const int answer : {Dialog::kOK, Dialog::kCancel}) {
        int kind = 1;
        std::string proxy = "http://old/";
        int result = -999;
        headless.PushAnswer(answer);
        headless.At(0, [&] {
            result = ShowSciFinderSearchDialog("SciFinderSearch", kind, proxy, "");
            StopIdleTimer();
        });
        headless.Advance(2);
        // Nothing edits the dialog here, so only the return value tells the two answers apart.
        EXPECT_EQ(result, answer == Dialog::kOK ? 1 : 0);
        EXPECT_EQ(kind, 1);
        EXPECT_EQ(proxy, "http://old/");
    }
    const AttributedLink link = HyperlinkFromString("Proxy help", "https://help.example.org/proxy");
    EXPECT_EQ(link.link, "https://help.example.org/proxy");
    EXPECT_EQ(link.underline, 1);
    EXPECT_EQ(link.colour[2], 1.0);
}

}  // namespace

/*
 * Follows the status bar through opening, ticking, showing late, stopping and closing, on the
 * headless layer's virtual clock. The free functions share one current bar, so a test must close
 * its bar or leave that to the fixture. Ticks add steps and also decide whether the window
 * appears. A result of -128 means that no new bar was opened or that the user stopped the work.
 * The last test is separate and checks which icon ids a colour bar's items get.
 */
#include "CwStatusBar.h"

#include "AppGlobals.h"
#include "CwColorBarUtil.h"
#include "PaletteTestKit.h"

#include "compatTicks.h"

#include <gtest/gtest.h>

namespace {

using dialogtest::Item;
using palettetest::R;

class StatusBar : public palettetest::PaletteTest {
protected:
    ~StatusBar() override
    {
        // Suppression and the event flag must be cleared first, as CloseStatusBar leaves the bar
        // open while either is set and the next test would inherit it.
        while (CwStatusBar::s_SuppressStatusBar > 0)
            SuppressStatusBar(false);
        gInHighLevelEvent = 0;
        CloseStatusBar(0);
    }
    // Valid only while a bar is open; CurrentStatusBar is null otherwise.
    CwStatusBar& Bar() { return *CurrentStatusBar(); }
    compat::DialogItemRef Progress() { return Bar().GetItemControlRef(CwStatusBar::kProgressItem); }

    // The test's own status window: Stop, the message, the progress bar.
    dialogtest::DialogResources resources{260,
                                          {Item("push", 30, 222, 50, 290, "Stop"), Item("stxt", 8, 10, 24, 290),
                                           Item("prgb", 34, 10, 46, 212, "", 0, 0, 100)},
                                          R(0, 0, 60, 300)};
};

TEST_F(StatusBar, WorkThatEndsWithinASecondShowsNothing)
{
    ASSERT_EQ(NewStatusBar("Saving", 100, kStatusBarNoAbort), 0);
    // Five rounds make 0.75 s, short of the second after which the window may show, and 50 steps.
    for (int i = 0; i < 5; ++i) {
        headless.Advance(0.15);
        EXPECT_EQ(TickStatusBar(10), 0);
    }
    EXPECT_FALSE(StatusBarShowing());
    EXPECT_EQ(Bar().GetStepsDone(), 50);
    // Closing hands back the code it was given, so callers can return it directly.
    EXPECT_EQ(CloseStatusBar(7), 7);
    EXPECT_EQ(CurrentStatusBar(), nullptr);
    EXPECT_EQ(TickStatusBar(1), 0);  // no bar
}

TEST_F(StatusBar, ShowsAfterASecondUnlessTwoThirdsAreDone)
{
    NewStatusBar("Nearly", 90, kStatusBarNoAbort);
    // 60 of 90 is exactly two thirds, which already counts as nearly done.
    TickStatusBar(60);
    headless.Advance(1.1);
    TickStatusBar(0);
    EXPECT_FALSE(StatusBarShowing());  // two thirds done
    CloseStatusBar(0);

    NewStatusBar("Reading", 100, kStatusBarNoAbort);
    TickStatusBar(50);
    headless.Advance(1.1);
    // A tick of 0 steps adds no progress but still makes the check that opens the window.
    TickStatusBar(0);
    ASSERT_TRUE(StatusBarShowing());
    // The bar starts empty and fills over the work left.
    EXPECT_EQ(Progress()->Minimum(), 50);
    EXPECT_EQ(Progress()->Maximum(), 100);
    EXPECT_EQ(Progress()->Value(), 50);
    EXPECT_EQ(Bar().GetItemText(CwStatusBar::kMessageItem), "Reading");
    const compat::Rect content = Bar().GetWindow()->Bounds(compat::WindowRegion::Content);
    EXPECT_EQ(content.left, 30);
    EXPECT_EQ(content.top, 30);
    SetStatusString("Reading page 2");
    EXPECT_EQ(Bar().GetItemText(CwStatusBar::kMessageItem), "Reading page 2");
}

TEST_F(StatusBar, ASecondBarAddsItsStepsToTheOpenOne)
{
    EXPECT_EQ(NewStatusBar("Outer", 100, kStatusBarNoAbort), 0);
    // The inner call reports -128, yet its 50 steps are added: 100 + 50 = 150.
    EXPECT_EQ(NewStatusBar("Inner", 50, kStatusBarNoAbort), -128);
    EXPECT_EQ(Bar().GetTotal(), 150);
    EXPECT_EQ(Progress()->Maximum(), 150);
    TickStatusBar(500);
    EXPECT_EQ(Bar().GetStepsDone(), 150);  // never past the total
}

TEST_F(StatusBar, StopIsHiddenUnlessTheWorkMayBeStopped)
{
    NewStatusBar("Fixed", 100, kStatusBarNoAbort);
    headless.Advance(1.1);
    TickStatusBar(1);
    EXPECT_FALSE(Bar().IsVisible(CwStatusBar::kStopItem));
    // With Stop hidden, the progress bar grows from its own right edge, 212, to Stop's left edge,
    // 222.
    EXPECT_EQ(Bar().GetItemCurRect(CwStatusBar::kProgressItem).right, 222);
    CloseStatusBar(0);

    NewStatusBar("Stoppable", 100, kStatusBarAbortable);
    headless.Advance(1.1);
    TickStatusBar(1);
    ASSERT_TRUE(Bar().IsVisible(CwStatusBar::kStopItem));
    EXPECT_EQ(Bar().GetItemCurRect(CwStatusBar::kProgressItem).right, 212);
    // (250, 40) lies within Stop, which spans 222 to 290 across and 30 to 50 down.
    headless.Click(dialogtest::GlobalOf(Bar(), 250, 40));
    headless.Advance(0.1);
    EXPECT_EQ(TickStatusBar(1), -128);
    // The stop is remembered: later ticks report it again without another click.
    EXPECT_EQ(TickStatusBar(1), -128);
}

TEST_F(StatusBar, ClosingFillsTheBarInEightStepsOneTickApart)
{
    NewStatusBar("Filling", 80, kStatusBarNoAbort);
    headless.Advance(1.1);
    TickStatusBar(0);
    ASSERT_TRUE(StatusBarShowing());
    std::vector<int> shown;
    // Samples may run after the bar has closed, so both the bar and its dialog are checked first.
    // Repeated values are dropped.
    const auto sample = [&] {
        if (CurrentStatusBar() && Bar().GetNativeDialog() && (shown.empty() || shown.back() != Progress()->Value()))
            shown.push_back(Progress()->Value());
    };
    std::uint32_t start = 0, end = 0;
    // Closing runs as a scheduled event so that the samples below can fire while it waits between
    // steps.
    headless.At(0, [&] {
        start = compat::TickCount();
        CloseStatusBar(0);
        end = compat::TickCount();
    });
    for (int half = 1; half < 20; ++half)
        headless.At(half / 120.0, sample);
    headless.Advance(0.5);
    // Closing starts before the first sample, so 0 is not seen. The seven values match the seven
    // ticks that pass.
    EXPECT_EQ(shown, (std::vector<int>{11, 22, 33, 44, 55, 66, 77}));
    EXPECT_EQ(end - start, 7u);
    EXPECT_EQ(CurrentStatusBar(), nullptr);
}

TEST_F(StatusBar, SuppressionNestsAndScriptingEventsKeepItQuiet)
{
    SuppressStatusBar(true);
    SuppressStatusBar(true);
    EXPECT_EQ(NewStatusBar("Quiet", 10, kStatusBarNoAbort), -128);
    SuppressStatusBar(false);
    // Two suppressions need two releases; after one, a new bar is still refused.
    EXPECT_EQ(NewStatusBar("Quiet", 10, kStatusBarNoAbort), -128);
    SuppressStatusBar(false);
    EXPECT_EQ(NewStatusBar("Loud", 10, kStatusBarNoAbort), 0);
    // Suppressed, an open bar neither ticks nor closes.
    SuppressStatusBar(true);
    // A suppressed tick returns 0, not -128, so the work goes on as if nothing had been asked to
    // stop.
    EXPECT_EQ(TickStatusBar(5), 0);
    EXPECT_EQ(Bar().GetStepsDone(), 0);
    EXPECT_EQ(CloseStatusBar(3), 3);
    EXPECT_NE(CurrentStatusBar(), nullptr);
    EXPECT_FALSE(StatusBarShowing());
    SuppressStatusBar(false);
    gInHighLevelEvent = 1;
    EXPECT_EQ(NewStatusBar("Scripted", 10, kStatusBarNoAbort), -128);
    EXPECT_EQ(CloseStatusBar(4), 4);
    EXPECT_NE(CurrentStatusBar(), nullptr);
    gInHighLevelEvent = 0;
}

TEST(ColorBarUtil, LoadsTheColourIconsOfItsItems)
{
    CwWindow bar(-1);
    CwColorBarUtil::SCreate(&bar)->LoadCIconHandleInit();
    // The id follows from the item number, 11500 for item 1 up to 11523 for item 24. Items 25 and
    // 26 have none, and 27 to 29 follow the same rule again.
    for (int item = 1; item <= 24; ++item)
        EXPECT_EQ(bar.GetIconId(item), 11499 + item) << item;
    EXPECT_EQ(bar.GetIconId(25), 0);
    EXPECT_EQ(bar.GetIconId(26), 0);
    EXPECT_EQ(bar.GetIconId(27), 11526);
    EXPECT_EQ(bar.GetIconId(28), 11527);
    EXPECT_EQ(bar.GetIconId(29), 11528);
    ASSERT_TRUE(bar.GetGraphic(2));
    ASSERT_TRUE(bar.GetGraphic(2)->swatch);
    EXPECT_EQ(*bar.GetGraphic(2)->swatch, ZVColor(1, 0, 0, 1));  // 11501: red
    EXPECT_EQ(bar.GetGraphic(27)->name, "cicn_11526");
}

}  // namespace

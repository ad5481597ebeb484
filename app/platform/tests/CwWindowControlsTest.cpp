/*
 * Drives a dialog window through simulated keys, pastes and mouse input and reads the results back
 * from its items. The fixture registers a dialog template, creates the window from it, binds two
 * edit fields to variables and sets the text filters before a test body runs. Keys and clicks are
 * queued on the headless backend, so the tests advance its clock before they check.
 */
#include "CwWindow.h"

#include "DialogTestKit.h"

#include "compatInput.h"

#include <gtest/gtest.h>

namespace {

using dialogtest::Item;

constexpr short kCwWindowControlsDialogId = 320;

class CountingWindow : public CwWindow {
public:
    using CwWindow::CwWindow;
    void OnMouseUp(const LongPoint& point) override
    {
        ++ups;
        CwWindow::OnMouseUp(point);
    }
    void OnMouseDblClick(const LongPoint&) override { ++doubleClicks; }
    int ups = 0;
    int doubleClicks = 0;
};

class CwWindowControls : public dialogtest::DialogTest {
protected:
    CwWindowControls()
    {
        window.CreateAllWindows(0, 0);
        // Items 3 and 4 are the same kind in the template; the variable bound here makes one an
        // integer field and the other a decimal one. Both bindings are in place before the filters
        // are set.
        window.AssignInt(3, &integer);
        window.AssignDouble(4, &decimal);
        window.SetEditTextFilters();
        window.Show(true);
        compat::SelectWindow(window.GetWindow());
    }

    // Types the text into the focused field, one key per character.
    void Type(int item, const std::string& text)
    {
        window.MoveFocus(item);
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t length = 1;
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so they join the key before
            // them: C3 A9 goes out as one key of length 2, not as two keys.
            while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
                ++length;
            headless.TypeKey(0, text.substr(at, length));
            at += length;
        }
        headless.Advance(0);
    }

    dialogtest::DialogResources resources{kCwWindowControlsDialogId,
                                          {
                                              Item("push", 100, 300, 120, 380, "OK"),  // 1
                                              Item("push", 130, 300, 150, 380, "Cancel"),  // 2
                                              Item("etxt", 20, 40, 36, 92),  // 3: gap 12
                                              Item("etxt", 38, 50, 54, 100),  // 4: gap 4
                                              Item("larr", 18, 104, 40, 120),  // 5
                                              Item("etxt", 20, 130, 36, 180),  // 6: on the right
                                              Item("cbox", 60, 10, 76, 120, "Mixed", 2, 0, 2),  // 7
                                              Item("cbox", 80, 10, 96, 120, "Plain"),  // 8
                                          }};
    // Declared after the resources, so it is destroyed before their resource file is closed.
    CountingWindow window{kCwWindowControlsDialogId};
    int integer = 0;
    double decimal = 0;
};

TEST_F(CwWindowControls, IntegerFieldsTakeDigitsControlKeysAndTheMinusSign)
{
    Type(3, "a");
    EXPECT_EQ(window.GetItemText(3), "");
    EXPECT_EQ(headless.Beeps().size(), 1u);
    Type(3, "-7");
    EXPECT_EQ(window.GetItemText(3), "-7");
    Type(3, "\xC3\xA9");  // é: its first byte is above 0x7F
    // The refused character leaves the text alone and, being sent as one key, adds a single beep
    // to the earlier one.
    EXPECT_EQ(window.GetItemText(3), "-7");
    EXPECT_EQ(headless.Beeps().size(), 2u);
    headless.TypeKey(compat::kKeyCodeDelete, "");
    headless.Advance(0);
    EXPECT_EQ(window.GetItemText(3), "-");
}

TEST_F(CwWindowControls, DecimalFieldsTakeTheSeparatorEveryTime)
{
    // Each key is judged by itself, not by the text it makes, so the second point is accepted too.
    Type(4, "1.5.");
    EXPECT_EQ(window.GetItemText(4), "1.5.");
    EXPECT_TRUE(headless.Beeps().empty());
}

TEST_F(CwWindowControls, PastesAreValidated)
{
    compat::InsertDialogItemText(window.GetItemControlRef(3), "12abc");
    EXPECT_EQ(window.GetItemText(3), "12");
    window.SetLimits(3, 1, 100);
    // Emptied first so that the paste is the field's whole text: 150 is above the limit of 100 and
    // becomes 100.
    window.SetItemText(3, "");
    compat::InsertDialogItemText(window.GetItemControlRef(3), "150");
    EXPECT_EQ(window.GetItemText(3), "100");
    window.SetItemText(3, "");
    compat::InsertDialogItemText(window.GetItemControlRef(3), "abc");
    EXPECT_EQ(window.GetItemText(3), "abc");  // no number: left as it is
    compat::InsertDialogItemText(window.GetItemControlRef(4), "1234567.5");
    EXPECT_EQ(window.GetItemText(4), "1.23457e+06");
}

TEST_F(CwWindowControls, CheckBoxesCycle)
{
    window.CollectIndeterminateCheckMarks();
    std::vector<int> mixed, plain;
    for (int i = 0; i < 4; ++i) {
        compat::HitDialogItem(window.GetItemControlRef(7));
        mixed.push_back(window.GetCheck(7));
        compat::HitDialogItem(window.GetItemControlRef(8));
        plain.push_back(window.GetCheck(8));
    }
    // Item 7 starts at its template value 2 and steps 2, 1, 0, 2, 1; item 8 starts at 0 with a
    // maximum of 1 and just alternates.
    EXPECT_EQ(mixed, (std::vector<int>{1, 0, 2, 1}));
    EXPECT_EQ(plain, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(window.GetLastControlItem(), 8);
}

TEST_F(CwWindowControls, LittleArrowsStepTheNearestFieldOnTheirLeft)
{
    EXPECT_EQ(window.FindSpinControlledItem(5), 4);
    window.SetItemText(4, "10");
    window.SetLimits(4, 1, 25);
    // A page part steps by 10: 10 becomes 20, then 30 is held at the limit of 25, and later 25
    // goes down to 15.
    window.TrackControl(5, compat::kControlPageUpPart);
    EXPECT_EQ(window.GetItemText(4), "20");
    window.TrackControl(5, compat::kControlPageUpPart);
    EXPECT_EQ(window.GetItemText(4), "25");
    window.TrackControl(5, compat::kControlUpButtonPart);
    EXPECT_EQ(window.GetItemText(4), "25");  // at the maximum it stays
    EXPECT_EQ(decimal, 25);  // the spin reads the items back
    EXPECT_EQ(window.GetFocus(), 4);
    window.TrackControl(5, compat::kControlPageDownPart);
    EXPECT_EQ(window.GetItemText(4), "15");

    // Held on the up arrow: a step at once, after 0.3 s and every 0.05 s after that.
    const compat::Point up = dialogtest::GlobalOf(window, 110, 20);
    headless.PressButton(up);
    // The release is scheduled before the clock runs. Steps fall at 0, 0.3 and 0.35 s, and 0.37
    // comes before the next at 0.4, so 15 becomes 18.
    headless.At(0.37, [&] { headless.ReleaseButton(up); });
    headless.Advance(1);
    EXPECT_EQ(window.GetItemText(4), "18");

    window.MoveOffScreen(3);
    window.MoveOffScreen(4);
    EXPECT_EQ(window.FindSpinControlledItem(5), -1);  // never the field on the right
}

TEST_F(CwWindowControls, ADoubleClickReachesOnlyTheDoubleClickHook)
{
    // No item covers this point, so the clicks go to the window's own hooks; the second, 0.1 s
    // later, counts as a double click and its release adds no up.
    const compat::Point where = dialogtest::GlobalOf(window, 200, 200);
    headless.Click(where);
    headless.Advance(0.1);
    headless.Click(where);
    headless.Advance(0.1);
    EXPECT_EQ(window.ups, 1);
    EXPECT_EQ(window.doubleClicks, 1);
}

}  // namespace

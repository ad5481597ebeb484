/*
 * Tests dialogs, standard alerts and dialog text wrapping on the headless backend. The fixture
 * encodes a six-item dialog into a resource map, opens it, and records the number of each item
 * that reports a hit. Tests queue clicks and keys, then call Advance to have them handled before
 * they look at the dialog. Rectangles are written top, left, bottom, right, while the At helper
 * takes x before y.
 */
#include "compatDialogs.h"
#include "compatAlerts.h"

#include "compatHeadless.h"
#include "compatInput.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace compat {
namespace {

// The array bound of 5 admits a literal of four characters and its terminator, which is what
// FourCC gets. The range ends at 1 unless a test builds its template by hand.
DialogItemTemplate Item(const char (&kind)[5], Rect bounds, std::string title = {}, std::int16_t value = 0)
{
    DialogItemTemplate item;
    item.kind = FourCC(kind);
    item.bounds = bounds;
    item.title = std::move(title);
    item.value = value;
    item.maximum = 1;
    return item;
}

class DialogsTest : public ::testing::Test {
protected:
    // Item numbers follow the order of this list and start at 1: 1 is the button, 2 and 6 the text
    // fields, 3 the static text, 4 the pop-up and 5 the list. The tests rely on these numbers.
    DialogsTest()
    {
        DialogTemplate frame;
        frame.bounds = Rect{100, 100, 300, 400};
        frame.itemsID = 400;
        ResourceMap map;
        map.Add(kDialogTemplateResType, 400, EncodeDialogTemplate(frame));
        map.Add(kDialogItemListResType, 400,
                EncodeDialogItemList({Item("push", Rect{160, 200, 180, 280}, "OK"), Item("etxt", Rect{10, 10, 26, 100}),
                                      Item("stxt", Rect{30, 10, 46, 200}, "^1 and ^0 ^9"),
                                      Item("popb", Rect{50, 10, 70, 100}, "One;Two;Three", 1),
                                      Item("lbox", Rect{80, 10, 128, 100}, "a;b;c"),
                                      Item("etxt", Rect{10, 120, 26, 200})}));
        // This template names item list 999, which the map does not hold, so that making dialog
        // 401 has to fail.
        map.Add(kDialogTemplateResType, 401,
                EncodeDialogTemplate(DialogTemplate{Rect{0, 0, 10, 10}, 0, false, false, 0, 999, ""}));
        m_file = OpenResourceMap(std::move(map));
        dialog = GetNewDialog(400);
        // The handler captures the fixture, so the destructor disposes the dialog while `hits`
        // still exists.
        InstallEventHandler(dialog->Window()->Target(), {{kEventClassControl, kEventControlHit}},
                            [this](EventHandlerCallRef, Event& event) {
                                hits.push_back(static_cast<DialogItemRef>(event.control)->Number());
                                return noErr;
                            });
        dialog->Window()->Show();
        SelectWindow(dialog->Window());
    }
    ~DialogsTest() override
    {
        DisposeDialog(dialog);
        CloseResFile(m_file);
    }

    // Turns a point in the dialog's content into a global one. The bounds are read at each call,
    // so the result follows the window wherever it was placed.
    Point At(int x, int y) const
    {
        const Rect content = dialog->Window()->Bounds(WindowRegion::Content);
        return Point{static_cast<std::int16_t>(content.left + x), static_cast<std::int16_t>(content.top + y)};
    }

    // Being a member initializer, this selects the headless backend before the constructor body
    // makes the dialog and its window.
    Headless& headless = UseHeadlessBackend();
    std::int16_t m_file = 0;
    DialogRef dialog = nullptr;
    std::vector<int> hits;
};

TEST_F(DialogsTest, MissingResourcesMakeNoDialog)
{
    EXPECT_EQ(GetNewDialog(402), nullptr);  // no template
    EXPECT_EQ(GetNewDialog(401), nullptr);  // no item list
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->CountItems(), 6);
    // Numbers run from 1 to 6 here, so 0 and 7 are the nearest ones outside the range at either
    // end.
    EXPECT_EQ(dialog->Item(0), nullptr);
    EXPECT_EQ(dialog->Item(7), nullptr);
    EXPECT_EQ(GetDialogFromWindow(dialog->Window()), dialog);
}

// The helper leaves the maximum at the template's default, unlike Item, which sets it to 1. The
// check box and radio button must still switch between 0 and 1, while the text field given the
// value 3 reads back 0.
TEST(DialogItems, CheckBoxesAndRadioButtonsWithoutARangeCanBeOn)
{
    UseHeadlessBackend();
    // Many item lists give a check box or radio button its value but no range.
    auto bare = [](const char(&kind)[5], std::int16_t value) {
        DialogItemTemplate item;
        item.kind = FourCC(kind);
        item.bounds = Rect{10, 10, 26, 100};
        item.value = value;
        return item;
    };
    DialogTemplate frame;
    frame.bounds = Rect{100, 100, 300, 400};
    frame.itemsID = 410;
    ResourceMap map;
    map.Add(kDialogTemplateResType, 410, EncodeDialogTemplate(frame));
    map.Add(kDialogItemListResType, 410, EncodeDialogItemList({bare("cbox", 1), bare("rdio", 1), bare("etxt", 3)}));
    const std::int16_t file = OpenResourceMap(std::move(map));
    DialogRef dialog = GetNewDialog(410);
    ASSERT_NE(dialog, nullptr);
    for (int number : {1, 2}) {
        DialogItemRef item = dialog->Item(number);
        EXPECT_EQ(item->Value(), 1) << number;
        item->SetValue(0);
        EXPECT_EQ(item->Value(), 0) << number;
        item->SetValue(1);
        EXPECT_EQ(item->Value(), 1) << number;
    }
    EXPECT_EQ(dialog->Item(3)->Value(), 0);  // other kinds keep the range they are given
    DisposeDialog(dialog);
    CloseResFile(file);
}

TEST_F(DialogsTest, ClicksKeysAndFocus)
{
    // The button spans x 200 to 280 and y 160 to 180, so (210, 170) falls inside it.
    headless.Click(At(210, 170));
    headless.Advance(0);
    EXPECT_EQ(hits, std::vector<int>{1});

    // The choice is queued before the click, because the click opens the pop-up, which then takes
    // its answer from the queue.
    headless.PushMenuChoice(3);
    headless.Click(At(20, 60));
    headless.Advance(0);
    EXPECT_EQ(dialog->Item(4)->Value(), 3);
    // The list starts at y 80, so this click is 20 below its top; rows count from 0, hence the
    // expected 1.
    headless.Click(At(20, 100));  // the second row of the list
    headless.Advance(0);
    EXPECT_EQ(dialog->Item(5)->SelectedRow(), 1);
    EXPECT_EQ(hits, (std::vector<int>{1, 4, 5}));

    headless.Click(At(20, 15));
    headless.Advance(0);
    EXPECT_EQ(dialog->FocusItem(), 2);
    // The last two bytes are one UTF-8 character. Delete has to remove both of them, leaving "h"
    // and no stray byte.
    headless.TypeKey(0, "h\xC3\xA9");
    headless.TypeKey(kKeyCodeDelete, "");
    headless.Advance(0);
    EXPECT_EQ(dialog->Item(2)->Text(), "h");
    // Tab goes from 2 to 5, past the static text and the pop-up, and Shift-Tab comes back the same
    // way.
    headless.TypeKey(kKeyCodeTab, "");
    headless.Advance(0);
    EXPECT_EQ(dialog->FocusItem(), 5);  // the list takes the focus too
    headless.TypeKey(kKeyCodeTab, "", shiftKey);
    headless.Advance(0);
    EXPECT_EQ(dialog->FocusItem(), 2);
    // Return counts as a hit on item 1, the button, although the focus is in a text field.
    headless.TypeKey(kKeyCodeReturn, "");
    headless.Advance(0);
    EXPECT_EQ(hits.back(), 1);

    dialog->Item(2)->SetActive(false);
    dialog->SetFocusItem(2);
    EXPECT_EQ(dialog->FocusItem(), 2);  // it had the focus already
    // An inactive item can keep the focus it has, and advancing from it still finds the next one,
    // item 5.
    dialog->AdvanceFocus(true);
    EXPECT_EQ(dialog->FocusItem(), 5);
}

// A field that takes the focus has its text selected, as a remembered entry: typing, Delete and
// paste replace it; a click in the field puts the caret at its end; Command-A selects it again.
TEST_F(DialogsTest, AFocusedFieldsTextIsReplacedByTyping)
{
    dialog->Item(2)->SetText("old");
    dialog->Item(6)->SetText("kept");
    // Nothing has the focus yet, so advancing takes the first item that accepts it, field 2.
    dialog->AdvanceFocus(true);
    ASSERT_EQ(dialog->FocusItem(), 2);
    EXPECT_TRUE(dialog->Item(2)->IsTextSelected());
    headless.TypeKey(0, "ne");
    headless.TypeKey(0, "w");
    headless.Advance(0);
    EXPECT_EQ(dialog->Item(2)->Text(), "new");

    headless.Click(At(150, 15));  // the other field: a click puts the caret at the end
    headless.Advance(0);
    ASSERT_EQ(dialog->FocusItem(), 6);
    EXPECT_FALSE(dialog->Item(6)->IsTextSelected());
    headless.TypeKey(0, "!");
    headless.Advance(0);
    EXPECT_EQ(dialog->Item(6)->Text(), "kept!");

    headless.TypeKey(0, "a", cmdKey);
    headless.TypeKey(kKeyCodeDelete, "");
    headless.Advance(0);
    EXPECT_EQ(dialog->Item(6)->Text(), "");
}

TEST_F(DialogsTest, ParameterTextsAndSheets)
{
    // The four texts stand for ^0 to ^3, so ^1 gives "y" and ^0 gives "x"; ^9 has no text and
    // stays as written.
    ParamText({"x", "y", "", ""});
    EXPECT_EQ(dialog->DisplayText(3), "y and x ^9");
    EXPECT_EQ(dialog->DisplayText(2), "");

    const WindowRef parent = CreateNewWindow(WindowClass::Document, 0, Rect{50, 50, 450, 650});
    const WindowRef sheet = CreateNewWindow(WindowClass::Sheet, 0, Rect{0, 0, 100, 200});
    ShowSheetWindow(sheet, parent);
    // The sheet hangs centred from the top of its parent's content. The parent is 600 wide from x
    // 50 and the sheet 200 wide, so its left edge is 50 + (600 - 200) / 2 = 250.
    EXPECT_EQ(sheet->Bounds(WindowRegion::Content), (Rect{50, 250, 150, 450}));
    EXPECT_EQ(GetSheetParent(sheet), parent);
    EXPECT_TRUE(sheet->IsVisible());
    HideSheetWindow(sheet);
    EXPECT_FALSE(sheet->IsVisible());
    EXPECT_EQ(GetSheetParent(sheet), nullptr);
}

TEST_F(DialogsTest, StandardAlertsTakeScriptedAnswers)
{
    ClearShownAlerts();
    AlertStdCFStringAlertParamRec params;
    params.cancelText = "No";
    params.cancelButton = kAlertStdAlertCancelButton;
    DialogRef alert = nullptr;
    ASSERT_EQ(CreateStandardAlert(kAlertCautionAlert, "Go?", "Really.", &params, &alert), noErr);
    EXPECT_FALSE(alert->Item(3)->IsVisible());  // no other button
    headless.PushAnswer(2);
    std::int16_t hit = 0;
    // The alert runs from a scheduled callback, so that Advance drives it and the scripted answer
    // 2 ends it.
    headless.At(0, [&] { RunStandardAlert(alert, &hit); });
    headless.Advance(1);
    EXPECT_EQ(hit, 2);
    // Running the alert also disposes it, so the reference must not be used afterwards.
    EXPECT_FALSE(IsValidDialog(alert));
    ASSERT_EQ(ShownAlerts().size(), 1u);
    EXPECT_EQ(ShownAlerts()[0].explanation, "Really.");
    EXPECT_EQ(headless.Alerts().back(), "Go?");
    // With nowhere to put the new alert the call is refused.
    EXPECT_EQ(CreateStandardAlert(kAlertNoteAlert, "", "", nullptr, nullptr), paramErr);
}

TEST(DialogText, WrapsAtLineEndsThenBetweenWordsThenInsideAWordTooWide)
{
    EXPECT_EQ(WrapDialogText("One\rTwo\r\nThree\nFour", 500),
              (std::vector<std::string>{"One", "Two", "Three", "Four"}));
    EXPECT_EQ(WrapDialogText("", 500), std::vector<std::string>{});
    // The width just holds the wider of the two expected lines, so the break must fall between
    // "beta" and "gamma".
    const double width = std::max(DialogTextWidth("alpha beta"), DialogTextWidth("gamma delta")) + 1;
    EXPECT_EQ(WrapDialogText("alpha beta gamma delta", width), (std::vector<std::string>{"alpha beta", "gamma delta"}));
    // One word of 200 letters cannot fit in 100, which forces breaks inside it. Spaces are left
    // out of the comparison below because a line break may swallow them.
    const std::vector<std::string> pieces = WrapDialogText(std::string(200, 'W') + " \xC3\xA9\xC3\xA9", 100);
    ASSERT_GT(pieces.size(), 3u);
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_LE(DialogTextWidth(piece), 100) << piece;
        for (char c : piece)
            if (c != ' ')
                joined += c;
    }
    EXPECT_EQ(joined, std::string(200, 'W') + "\xC3\xA9\xC3\xA9") << "nothing lost, no character split";
}

// Every line of an alert's texts lies inside its item, and the items and buttons inside the alert.
TEST_F(DialogsTest, AnAlertIsAsLargeAsItsTextsNeed)
{
    const std::string path = "/home/chemist/Documents/Tolvarine/Very long folder name/" + std::string(60, 'x') + ".mol";
    const std::string explanation = "The file could not be read because its connection table ends before its "
                                    "last bond. Open the file in a text editor and look at the lines after the "
                                    "counts line, or ask whoever wrote it for a complete copy. " +
        path;
    // `large` says whether the alert must outgrow the 420 by 136 frame that a short text gets.
    struct Case {
        std::string message;
        std::string explanation;
        bool large;
    };
    for (const Case& c :
         {Case{"Go?", "Really.", false}, Case{"The document could not be opened: " + path, explanation, true}}) {
        DialogRef alert = nullptr;
        ASSERT_EQ(CreateStandardAlert(kAlertStopAlert, c.message, c.explanation, nullptr, &alert), noErr);
        const Rect frame = alert->Window()->Bounds(WindowRegion::Content);
        if (c.large) {
            EXPECT_GT(frame.Width(), 420);
            EXPECT_GT(frame.Height(), 136);
        } else {
            EXPECT_EQ(frame.Width(), 420);
            EXPECT_EQ(frame.Height(), 136);
        }
        // Items 4 and 5 carry the message and the explanation. Their text is wrapped again at the
        // item's width, and the line count times the line height must fit its height.
        for (const int number : {4, 5}) {
            const Rect item = alert->Item(number)->Bounds();
            const std::vector<std::string> lines = WrapDialogText(alert->Item(number)->Text(), item.Width());
            EXPECT_LE(static_cast<int>(lines.size()) * kDialogTextLineHeight, item.Height()) << number;
            EXPECT_LE(item.right, frame.Width());
        }
        const Rect button = alert->Item(1)->Bounds();
        EXPECT_GE(button.top, alert->Item(5)->Bounds().bottom) << "the buttons below the texts";
        EXPECT_LE(button.bottom, frame.Height());
        DisposeDialog(alert);
    }
}

}  // namespace
}  // namespace compat

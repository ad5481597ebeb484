/*
 * Runs CwModal dialogs without a screen and checks what they answer, show and leave behind. Input
 * is scripted before DoModal is called, because with a null document the call comes back when an
 * exit item is hit, or at once with 1 when interaction is not allowed. With a document it returns
 * 0 right away and the dialog lives on as a sheet. The tests steer this through process-wide flags
 * and overrides, which the fixture clears again afterwards.
 */
#include "CwModal.h"

#include "AppGlobals.h"
#include "CwPortMacCarbon.h"
#include "DialogTestKit.h"

#include "compatInput.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using dialogtest::Item;

constexpr short kDialogId = 330;
constexpr short kHiddenCancelId = 331;

// Takes the template by value, so the caller's item stays visible and the changed copy can go
// straight into an item list.
compat::DialogItemTemplate Hidden(compat::DialogItemTemplate item)
{
    item.visible = false;
    return item;
}

class CwModalTest : public dialogtest::DialogTest {
protected:
    // These globals outlive a test. A flag left set, for instance by an ASSERT that returns early,
    // would make later dialogs answer 1 without appearing.
    ~CwModalTest() override
    {
        gInHighLevelEvent = 0;
        gSuspended = false;
        Drag_SetDropPoint(std::nullopt);
        SetFrontProcessResultForTesting(std::nullopt);
    }

    // Item numbers are positions in this list counted from 1, and the rectangles run top, left,
    // bottom, right.
    dialogtest::DialogResources resources{kDialogId,
                                          {
                                              Item("push", 100, 300, 120, 380, "OK"),  // 1
                                              Item("push", 130, 300, 150, 380, "Cancel"),  // 2
                                              Item("etxt", 20, 10, 36, 80),  // 3
                                              Item("stxt", 50, 10, 70, 200, "^0|^1"),  // 4
                                          }};
    dialogtest::DialogResources hiddenCancel{kHiddenCancelId,
                                             {
                                                 Item("push", 100, 300, 120, 380, "OK"),
                                                 Hidden(Item("push", 130, 300, 150, 380, "Cancel")),
                                             }};
};

TEST_F(CwModalTest, ParameterTextsFillTheStaticTexts)
{
    CwModal dialog(kDialogId);
    dialog.ParamText("a", "b", "c", "d");
    // The second call appends instead of replacing: eight texts are kept, but the first four are
    // the ones that reach the static texts, so item 4 reads "a|b" and not "e|f".
    dialog.ParamText("e", "f", "g", "h");
    EXPECT_EQ(dialog.GetParamTexts().size(), 8u);
    headless.PushAnswer(2);
    EXPECT_EQ(RunModal([&] { return dialog.DoModal(nullptr); }), 2);
    EXPECT_TRUE(idleRestarted);
    EXPECT_EQ(compat::GetParamTexts(), (std::array<std::string, 4>{"a", "b", "c", "d"}));
    EXPECT_EQ(dialog.GetNativeDialog()->DisplayText(4), "a|b");
    EXPECT_FALSE(dialog.IsVisible());

    CwModal longText(kDialogId);
    // 300 characters are cut to 255, the largest count a single length byte can hold.
    longText.ParamText(std::string(300, 'x'), "", "", "");
    headless.PushAnswer(1);
    EXPECT_EQ(RunModal([&] { return longText.DoModal(nullptr); }), 1);
    EXPECT_EQ(compat::GetParamTexts()[0], std::string(255, 'x'));
}

TEST_F(CwModalTest, AHiddenSecondButtonMakesTheFirstDefaultAndCancel)
{
    CwModal dialog(kHiddenCancelId);
    // No answer is queued here, so Escape itself has to find the cancel item: 1 when Cancel is
    // hidden, 2 in the normal dialog below.
    headless.At(0.2, [] { compat::GetHeadless().TypeKey(compat::kKeyCodeEscape, ""); });
    EXPECT_EQ(RunModal([&] { return dialog.DoModal(nullptr); }), 1);
    EXPECT_EQ(dialog.GetNativeDialog()->DefaultItem(), 1);
    EXPECT_EQ(dialog.GetNativeDialog()->CancelItem(), 1);

    CwModal normal(kDialogId);
    headless.At(0.2, [] { compat::GetHeadless().TypeKey(compat::kKeyCodeEscape, ""); });
    EXPECT_EQ(RunModal([&] { return normal.DoModal(nullptr); }), 2);
    EXPECT_EQ(normal.GetNativeDialog()->CancelItem(), 2);
}

TEST_F(CwModalTest, OKChecksLimitsAndCancelDoesNot)
{
    CwModal dialog(kDialogId);
    int value = 50;
    dialog.AssignInt(3, &value);
    dialog.SetLimits(3, 1, 10);
    // Between two ticks of the timer (which would bring the field within its limits): OK beeps
    // and the dialog stays.
    headless.At(0.1, [&] {
        // The bound value 50 lies above the limit of 10, and a timer tick may already have
        // corrected the field, so 50 is typed again right before OK is hit.
        dialog.SetItemText(3, "50");
        compat::HitDialogItem(dialog.GetItemControlRef(1));
    });
    // Had OK accepted 50, the dialog would have ended with 1 before this event. The single beep
    // counted below belongs to OK; Cancel leaves without one.
    headless.At(0.5, [&] { compat::HitDialogItem(dialog.GetItemControlRef(2)); });
    EXPECT_EQ(RunModal([&] { return dialog.DoModal(nullptr); }), 2);
    EXPECT_EQ(headless.Beeps().size(), 1u);

    CwModal accepted(kDialogId);
    accepted.AssignInt(3, &value);
    accepted.SetLimits(3, 1, 100);
    // 7 lies within 1 to 100, so Return is accepted as OK and the field is written back to the
    // bound int.
    headless.At(0.2, [&] {
        accepted.SetItemText(3, "7");
        compat::GetHeadless().TypeKey(compat::kKeyCodeReturn, "");
    });
    EXPECT_EQ(RunModal([&] { return accepted.DoModal(nullptr); }), 1);
    EXPECT_EQ(value, 7);
}

TEST_F(CwModalTest, NoInteractionAnswersOneWithoutShowing)
{
    gInHighLevelEvent = 1;
    CwModal quiet(kDialogId);
    EXPECT_EQ(RunModal([&] { return quiet.DoModal(nullptr); }), 1);
    EXPECT_FALSE(quiet.GetWindow()->IsVisible());
    EXPECT_TRUE(idleRestarted);

    Drag_SetDropPoint(compat::Point{5, 5});  // a drop in progress may interact
    CwModal dropping(kDialogId);
    // gInHighLevelEvent is still set. Answering 2 tells a dialog that really ran from one that was
    // skipped, which would give 1.
    headless.PushAnswer(2);
    EXPECT_EQ(RunModal([&] { return dropping.DoModal(nullptr); }), 2);
    Drag_SetDropPoint(std::nullopt);
    gInHighLevelEvent = 0;

    gSuspended = true;
    SetFrontProcessResultForTesting(-600);
    ProcessSerialNumber front;
    // Starts out true so that the check below proves InteractWithUser writes it even when it
    // returns an error.
    bool wasFront = true;
    EXPECT_EQ(InteractWithUser(front, wasFront), -600);
    EXPECT_FALSE(wasFront);
    Drag_SetDropPoint(compat::Point{5, 5});
    EXPECT_EQ(ForceFrontProcess(front, wasFront), 0);  // nothing is brought forward during a drop
    // The drop point has to go before the next dialog, since a drop would let it interact despite
    // gSuspended.
    Drag_SetDropPoint(std::nullopt);
    CwModal background(kDialogId);
    EXPECT_EQ(RunModal([&] { return background.DoModal(nullptr); }), 1);
    EXPECT_FALSE(background.GetWindow()->IsVisible());
}

TEST_F(CwModalTest, ASheetAnswersAtOnceAndGoesWithItsExitItem)
{
    const CwWindowRef documentWindow =
        compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{50, 50, 450, 650});
    std::unique_ptr<CwPortMacCarbon> port(CwPortMacCarbon::SCreate(documentWindow));
    Document* document = porttest::DocumentKey(1);
    model->documentPorts[document] = port.get();

    // Reports its destruction through a reference, so the test never has to touch the deleted
    // sheet. The flag must outlive the sheet.
    struct Sheet : CwModal {
        explicit Sheet(bool& gone)
            : CwModal(kDialogId)
            , gone(gone)
        {
        }
        ~Sheet() override { gone = true; }
        bool& gone;
    };
    bool gone = false;
    // Must come from new and has no owner here, because the sheet deletes itself when its exit
    // item is hit.
    auto* sheet = new Sheet(gone);
    EXPECT_EQ(RunModal([&] { return sheet->DoModal(document); }), 0);
    EXPECT_EQ(GetOpenSheets(document).count(sheet), 1u);
    EXPECT_EQ(compat::GetSheetParent(sheet->GetWindow()), documentWindow);
    EXPECT_TRUE(sheet->GetWindow()->IsVisible());
    headless.Click(dialogtest::GlobalOf(*sheet, 340, 140));  // Cancel: the sheet deletes itself
    headless.Advance(0);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(GetOpenSheets(document).empty());
}

TEST_F(CwModalTest, MoveToCenterUsesAThirdOfTheFreeHeight)
{
    // Rectangles start with top, so this screen is 1000 high and 1200 wide. Left becomes 800 / 2 =
    // 400 and top 760 / 3 = 253, rounded down.
    headless.SetScreens({compat::Screen{compat::Rect{0, 0, 1000, 1200}, compat::Rect{0, 0, 1000, 1200}}});
    CwModal dialog(kDialogId);  // 240 high, 400 wide
    headless.PushAnswer(1);
    RunModal([&] { return dialog.DoModal(nullptr); });
    const compat::Rect content = dialog.GetWindow()->Bounds(compat::WindowRegion::Content);
    EXPECT_EQ(content.left, (1200 - 400) / 2);
    EXPECT_EQ(content.top, (1000 - 240) / 3);
}

}  // namespace

namespace {

TEST_F(CwModalTest, AnEmbeddedDialogHandsItsBindingsToItsOwner)
{
    CwWindow owner(kDialogId);
    CwModal embedded(kDialogId);
    embedded.SetOwnerWindow(&owner);
    int number = 0;
    int chosen = 0;
    embedded.AssignInt(3, &number);
    // Binds the radio group 5 to 7. Asking the owner about item 6 later must give the whole range,
    // so the group moves as one.
    embedded.Assign(5, 7, &chosen);
    embedded.SetLimits(3, 2, 8);
    embedded.AddString(9, "row");
    embedded.MoveAssignsToOwner();
    EXPECT_EQ(owner.AssignedAs(3), 2);
    EXPECT_EQ(owner.GetRadioLimits(6), std::make_pair(5, 7));
    // 9 is outside 2 to 8, which shows that the limits moved along with the binding.
    EXPECT_FALSE(owner.WithinLimits(3, 9));
    EXPECT_TRUE(owner.HasListStrings(9));
}

}  // namespace

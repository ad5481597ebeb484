/*
 * Checks the dialogs that place tags and property texts and that set the line height of captions,
 * together with the conversion between degrees and clock texts. The fixture opens the resource
 * file, registers a document and builds tags around owners at the origin. A test then makes a
 * selection, constructs a dialog over it and reads the opening state. To press buttons it
 * schedules a callback that runs inside the modal loop, types values and hits OK or Cancel, after
 * which the stored positions or heights are compared. Lengths are 20 units to the point, and y
 * grows downwards.
 */
#include "TextPlacementDialogs.h"

#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "CommandDispatch.h"
#include "DialogTestKit.h"
#include "EnableVisitor.h"
#include "ModelSlotKit.h"
#include "Page.h"
#include "ZvDialogService.h"
#include "ZvSelection.h"

#include "ZVXDrawingSettings.h"
#include "compatAlerts.h"
#include "compatDialogs.h"
#include "compatResources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace testbed;
using P = ZVObject::Point;

// A full turn is twelve hours, so an hour is 30 degrees and a minute half a degree.
TEST(ClockPositions, DegreesAndClockTextsConvertBothWays)
{
    // 195 degrees is 6.5 hours, hence 6:30. Angles outside one turn wrap: 360 reads as 12:00, and
    // -90 is 270, which is 9:00. The hour zero is written 12 only on the full hour, since 15
    // degrees gives 0:30.
    const std::pair<double, const char*> clocks[] = {{0, "12:00"}, {360, "12:00"}, {90, "3:00"},
                                                     {15, "0:30"}, {195, "6:30"},  {-90, "9:00"}};
    for (const auto& [degrees, text] : clocks)
        EXPECT_EQ(DegreesToClock(degrees), text) << degrees;

    // 3:15:30 adds up to 90 + 7.5 + 0.25 = 97.75. Hours wrap at twelve, so 15:00 is 90 again. A
    // dot separates like a colon: 3.15 means 3:15, or 97.5 degrees, and not 3.15 hours, which
    // would be 94.5.
    const std::pair<const char*, double> read[] = {{"3", 90},    {"3:15", 97.5}, {"3:15:30", 97.75},
                                                   {"12:00", 0}, {"15:00", 90},  {"3.15", 97.5}};
    for (const auto& [text, degrees] : read) {
        // No expected angle is -1, so a conversion that returned true without writing its result
        // would be noticed.
        double value = -1;
        EXPECT_TRUE(ClockToDegrees(text, value)) << text;
        EXPECT_DOUBLE_EQ(value, degrees) << text;
    }
    // Refused are an empty text, a text without digits, and a complete time with something left
    // over behind it.
    for (const char* bad : {"", "3:15:30x", "x"}) {
        double value = -1;
        EXPECT_FALSE(ClockToDegrees(bad, value)) << bad;
    }
}

class QuietView : public TestView {
public:
    void App_IdleTasks(bool) override { }
};

// Dialogs 313 and 269 and alert 633 from our resource file, headless; lengths in points.
class TextPlacementTest : public dialogtest::DialogTest {
protected:
    // The members are complete before this body runs, so the document's address can go into the
    // global list. The resource file has to be open before a test constructs a dialog from it.
    TextPlacementTest()
    {
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        services.preferences->values["prefUnit"] = ZVVariant(3);
        gDocumentList.insert(&document);
    }
    // Runs before the members are destroyed, so the global list never keeps the address of a dead
    // document.
    ~TextPlacementTest() override { gDocumentList.erase(&document); }

    // An owner at the origin with a tag whose box is centred on the point.
    TestTag* TagAt(double x, double y)
    {
        auto* owner = Make<TestObject>(page);
        owner->position = {0, 0, 0};
        TestTag* tag = TestTag::Attach(*owner, "number");
        tag->position = {x, y, 0};
        // The order is top, left, bottom, right, so y comes before x, unlike in the position
        // above.
        tag->bounds = {y - 10, x - 10, y + 10, x + 10};
        return tag;
    }
    // Each call replaces the selection of the call before, so a reference from an earlier call
    // must not be used any more.
    const ZvSelection& All()
    {
        selection = std::make_unique<TestSelection>(&page, [](const ZVObject*) { return true; });
        return *selection;
    }

    TestServices services;
    // Declared after services and thus destroyed before it; keep the two in this order.
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<QuietView>()};
    TestDocument document;
    Page& page = document.NewPage();
    std::unique_ptr<TestSelection> selection;
};

// Above the owner is 0 degrees and to its right is 90, clockwise as on a clock face. Each case has
// a document of its own, so the selection never holds the tag of the other case, whose direction
// would differ.
TEST_F(TextPlacementTest, AnAutomaticTagShowsItsDirectionFromTheOwner)
{
    struct Case {
        P at;
        double degrees;
        const char* clock;
    } cases[] = {{{0, -100, 0}, 0, "12:00"}, {{100, 0, 0}, 90, "3:00"}};
    for (const Case& c : cases) {
        TestDocument own;
        // The fixture registers only its own document, so this one is added and removed by hand.
        // The checks in between are EXPECTs, which do not leave the loop before the erase.
        gDocumentList.insert(&own);
        Page& ownPage = own.NewPage();
        auto* owner = Make<TestObject>(ownPage);
        TestTag* tag = TestTag::Attach(*owner, "number");
        tag->position = c.at;
        tag->bounds = {c.at.y - 10, c.at.x - 10, c.at.y + 10, c.at.x + 10};
        TestSelection all(&ownPage, [](const ZVObject*) { return true; });
        PositionTagDialog dialog(all);
        EXPECT_EQ(dialog.GetChosen(), PositionTagDialog::kAutomatic);
        EXPECT_NEAR(dialog.GetDegrees(), c.degrees, 1e-9);
        EXPECT_EQ(dialog.GetText(PositionTagDialog::kClockItem), c.clock);
        // 100 units are 5 points, giving "5 pt". The cast to int matters, because to_string of a
        // double would write 5.000000.
        EXPECT_EQ(dialog.GetText(PositionTagDialog::kOffsetXItem), std::to_string(int(c.at.x / 20)) + " pt");
        gDocumentList.erase(&own);
    }
}

// An owner that keeps the tags it was asked to hide.
class HidingOwner : public TestObject {
public:
    using TestObject::TestObject;
    // Records the request without passing it to the base class, so the tag stays attached and can
    // still be examined.
    void HideTag(ZVObjectTag* tag) override { hidden.push_back(tag); }
    std::vector<ZVObjectTag*> hidden;
};

// Goes from a selection without tags, where both enabling functions hide their command, to one
// that includes a tag. Only the tag is lassoed, not its owner, so the owner must be found through
// the tag.
TEST_F(TextPlacementTest, HidingTagsLeavesTheLassoAndHidesEachAtItsOwner)
{
    RegisterTagCommands();
    const ModelSlot model;
    auto* owner = Make<HidingOwner>(page);
    auto* plain = Make<TestObject>(page);
    plain->SetLassoed(true);
    // The lasso flag was set on the object itself, so the page's selection is told to gather its
    // objects again before anything reads it.
    page.LassoedOnly().Invalidate();
    EnableVisitor untagged(&document, &page, nullptr);
    EXPECT_EQ(EnableIfTagSelected(&untagged), kHidden);
    EXPECT_EQ(EnableIfTagSelectedOrChemicalPropertiesSelected(&untagged), kHidden);

    TestTag* tag = TestTag::Attach(*owner, "number");
    tag->SetLassoed(true);
    page.LassoedOnly().Invalidate();
    EnableVisitor tagged(&document, &page, nullptr);
    EXPECT_EQ(EnableIfTagSelected(&tagged), kEnabled);
    EXPECT_EQ(EnableIfTagSelectedOrChemicalPropertiesSelected(&tagged), kEnabled);

    HideTags(page.LassoedOnly());
    EXPECT_EQ(owner->hidden, std::vector<ZVObjectTag*>{tag});
    EXPECT_FALSE(tag->IsAnythingLassoed());
    // Hiding takes only the tags out of the lasso; the plain object stays selected.
    EXPECT_TRUE(plain->IsAnythingLassoed());
    for (const CommandNumber command : {kShowCaptionPositionDialog, kHideTags})
        EXPECT_TRUE(CommandStash::Instance().HasHandler(command)) << command;
}

// One tag is placed automatically and the other by an offset, so there is no common kind to show:
// the choice is 0 and the fields are empty. Input is accepted only once a kind is chosen and its
// fields can be read.
TEST_F(TextPlacementTest, MixedKindsChooseNothingAndOKWaitsForAChoice)
{
    TestTag* first = TagAt(0, -100);
    TestTag* second = TagAt(100, 0);
    second->positioning = kPositioningOffset;
    second->positioningOffset = {100, 0, 0};
    PositionTagDialog dialog(All());
    EXPECT_EQ(dialog.GetChosen(), 0);
    EXPECT_EQ(dialog.GetText(PositionTagDialog::kClockItem), "");
    std::vector<bool> answers;
    // Runs while DoModal is waiting. The last step has to hit a button, or the modal loop would
    // not end.
    headless.At(0.1, [&] {
        answers.push_back(dialog.IsInputCorrect(false));
        dialog.SetItemText(PositionTagDialog::kOffsetXItem, "1 pt");
        dialog.OnItemChanged(PositionTagDialog::kOffsetXItem);  // chooses the offset
        dialog.SetItemText(PositionTagDialog::kOffsetYItem, "bad");
        answers.push_back(dialog.IsInputCorrect(false));
        // The answer is queued first because the next check, called with true, opens an alert and
        // waits for it.
        headless.PushAnswer(1);
        answers.push_back(dialog.IsInputCorrect(true));
        dialog.SetItemText(PositionTagDialog::kOffsetYItem, "2");
        answers.push_back(dialog.IsInputCorrect(false));
        compat::HitDialogItem(dialog.GetItemControlRef(1));
    });
    EXPECT_EQ(RunModal([&] { return dialog.DoModal(nullptr); }), 1);
    // In order: nothing chosen, an unreadable offset checked quietly, the same with an alert, and
    // 1 pt with 2. Only the third check shows an alert.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true}));
    ASSERT_EQ(compat::ShownAlerts().size(), 1u);
    EXPECT_NE(compat::ShownAlerts()[0].message.find("bad"), std::string::npos);
    for (TestTag* tag : {first, second}) {
        EXPECT_EQ(tag->positioning, kPositioningOffset);
        // 1 pt becomes 20 units, and the 2 typed without a unit is read as points and becomes 40.
        // OK writes the kind and offset to both tags, including the one that was automatic.
        EXPECT_EQ(tag->positioningOffset.x, 20);
        EXPECT_EQ(tag->positioningOffset.y, 40);
    }
}

TEST_F(TextPlacementTest, AnAngleTypedAsAClockPositionIsStoredInRadians)
{
    TestTag* tag = TagAt(0, -100);
    PositionTagDialog dialog(All());
    std::string degrees;
    headless.At(0.1, [&] {
        dialog.SetItemText(PositionTagDialog::kClockItem, "6:00");
        dialog.OnItemChanged(PositionTagDialog::kClockItem);
        // Read while the dialog is still up, to show that a change of the clock field rewrites the
        // degrees at once, before OK.
        degrees = dialog.GetItemText(PositionTagDialog::kDegreesItem);
        compat::HitDialogItem(dialog.GetItemControlRef(1));
    });
    RunModal([&] { return dialog.DoModal(nullptr); });
    EXPECT_EQ(degrees, "180");
    EXPECT_EQ(tag->positioning, kPositioningAngle);
    // The dialog counts clockwise from the top, the tag from the x axis: 180 - 90 = 90 degrees, or
    // pi / 2.
    EXPECT_NEAR(tag->positioningAngle, std::numbers::pi / 2, 1e-12);  // straight down
}

// A caption that keeps a line height of its own.
TEST_F(TextPlacementTest, APropertyTextIsPlacedAgainstItsStructureAndQueuedForRecomputing)
{
    auto* atom = Make<TestObject>(page);
    atom->bounds = {0, 0, 100, 100};  // centre 50, 50
    auto* display = Make<TestText>(page);
    display->position = {250, 50, 0};
    // The text's centre is 250, 50 and the atom's 50, 50. The offset is therefore 200 units, shown
    // as 10 pt, while the position on the page is 250 units, shown as 12.5 pt.
    display->bounds = {40, 240, 60, 260};  // to the right
    TestChemicalProperty property;
    property.display = display;
    property.basis = {atom};
    page.ChemicalProperties().push_back(&property);
    TestSelection justDisplay(&page, [&](const ZVObject* o) { return o == display; });
    PositionTagDialog dialog(justDisplay);
    EXPECT_EQ(dialog.GetChosen(), PositionTagDialog::kAutomatic);
    EXPECT_NEAR(dialog.GetDegrees(), 90, 1e-9);
    EXPECT_EQ(dialog.GetText(PositionTagDialog::kOffsetXItem), "10 pt");
    EXPECT_EQ(dialog.GetText(PositionTagDialog::kPositionXItem), "12.5 pt");
    headless.At(0.1, [&] {
        dialog.SetRadio(4, 7, PositionTagDialog::kAtPosition);
        compat::HitDialogItem(dialog.GetItemControlRef(1));
    });
    // Deferred updates leave the recomputation queued.
    ++gDeferUpdate;
    RunModal([&] { return dialog.DoModal(nullptr); });
    // The counter is global, so it has to come back down before the test ends.
    --gDeferUpdate;
    EXPECT_EQ(page.ChangedChemistry().count(display), 1u);
    EXPECT_EQ(property.positioning, kPositioningAbsolute);
    // The placement is stored in the property, in page units, and not only in the text that
    // displays it.
    EXPECT_EQ(property.positioningOffset.x, 250);
    EXPECT_EQ(property.positioningOffset.y, 50);
    // The page holds a plain pointer to a property on this test's stack, so it has to let go
    // before the property dies.
    page.ChemicalProperties().clear();
}

// Adds the line height to the settings TestText accepts, so that Text() below can store it as a
// draw setting; other ids are still decided by the base class.
class Caption : public TestText {
public:
    using TestText::TestText;
    bool ValidSetting(ZVXDatumID id) const override
    {
        return id == kZVXProp_CaptionLineHeight || TestText::ValidSetting(id);
    }
};

class LineHeightTest : public TextPlacementTest {
protected:
    // Makes a lassoed caption with one measured line. A setting of 0 or 1 names a kind of line
    // height instead of a length, while tallest is what the dialog can show as the present height.
    Caption* Text(long lineHeight, double tallest)
    {
        auto* text = Make<Caption>(page);
        text->SetDrawSetting(kZVXProp_CaptionLineHeight, ZVVariant(static_cast<int>(lineHeight)));
        text->LineHeights().push_back({tallest, tallest * 0.8});
        text->SetLassoed(true);
        page.LassoedOnly().Invalidate();
        return text;
    }
};

// The settings 1 and 0 have nothing in common, so the dialog opens with -1, which its field shows
// as -1 / 20 = -0.05 pt.
TEST_F(LineHeightTest, DifferentHeightsOpenOnAnExactHeightThatMustBeAtLeastOneUnit)
{
    Caption* a = Text(1, 200);
    Caption* b = Text(0, 300);
    LineHeightDialog dialog(document);
    EXPECT_EQ(dialog.GetLineHeight(), -1);
    EXPECT_EQ(dialog.GetChosen(), LineHeightDialog::kExactHeight);
    std::vector<bool> okEnabled;
    std::string shown;
    headless.At(0.1, [&] {
        shown = dialog.GetItemText(3);
        // 0.04 pt is 0.8 of a unit and keeps OK disabled; 0.05 pt is exactly one unit and enables
        // it. The last entry, 12, stays in the field and is what OK stores: 240 units in both
        // captions.
        for (const char* typed : {shown.c_str(), "0.04", "0.05", "12"}) {
            dialog.SetItemText(3, typed);
            // The state of the OK button is brought up to date by idling, so it is read only after
            // this call.
            dialog.OnIdle();
            okEnabled.push_back(dialog.IsEnabled(1));
        }
        compat::HitDialogItem(dialog.GetItemControlRef(1));
    });
    EXPECT_EQ(RunModal([&] { return dialog.DoModal(nullptr); }), 1);
    EXPECT_EQ(shown, "-0.05 pt");
    EXPECT_EQ(okEnabled, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(a->lineHeight, 240);
    EXPECT_EQ(b->lineHeight, 240);
    // The height is also kept as the last parameter, which a repeated command reads.
    EXPECT_EQ(gLastParam1, 240);
}

// Both captions share the setting 1, so that kind is chosen and the field shows the taller line:
// 300 units, or 15 pt. An enabled OK button is not yet acceptance, since IsInputCorrect still
// refuses 20 units.
TEST_F(LineHeightTest, OneKindShowsTheTallestLineAndAHeightOfOnePixelIsRefused)
{
    Text(1, 200);
    Text(1, 300);
    LineHeightDialog dialog(document);
    EXPECT_EQ(dialog.GetChosen(), LineHeightDialog::kFirstKind);
    std::string shown;
    bool onePixel = true;
    headless.At(0.1, [&] {
        shown = dialog.GetItemText(3);
        dialog.SetItemText(3, "1 pt");  // 20 units: one pixel
        // Reporting the change moves the choice to the exact height, without which the typed value
        // would not be the one checked.
        dialog.OnItemChanged(3);
        headless.PushAnswer(1);
        onePixel = dialog.IsInputCorrect(true);
        compat::HitDialogItem(dialog.GetItemControlRef(2));
    });
    RunModal([&] { return dialog.DoModal(nullptr); });
    EXPECT_EQ(shown, "15 pt");
    EXPECT_FALSE(onePixel);
    EXPECT_EQ(dialog.GetRadio(4, 6), LineHeightDialog::kExactHeight);
    EXPECT_EQ(compat::ShownAlerts().size(), 1u);
    // After the refusal the focus is in the field to be corrected. Cancel leaves both the focus
    // and the choice readable after the dialog has closed.
    EXPECT_EQ(dialog.GetFocus(), 3);
}

TEST_F(LineHeightTest, TheDialogsSlotRunsItAndWithoutTextsNothingChanges)
{
    // Install returns the service it replaces, so installing null is a way to read the slot. The
    // service goes straight back, and InstallTextPlacementDialogs starts from the usual state.
    const std::shared_ptr<ZvDialogService> before = ZvServices::Dialogs().Install(nullptr);
    ZvServices::Dialogs().Install(before);
    InstallTextPlacementDialogs();
    // Queued beforehand, because without a text the call shows an alert that has to be answered.
    headless.PushAnswer(1);
    RunModal([&] {
        ZvServices::Dialogs()->RunLineHeightDialog(document);
        return short(0);
    });
    EXPECT_EQ(headless.Beeps().size(), 1u);  // no text to change
    ZvServices::Dialogs().Install(before);
}

}  // namespace

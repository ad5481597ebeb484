// The modal dialog controller: the conversions of its binding bridge, and a window driven
// headless through OK, Cancel, Apply, Use Defaults, its tabs and its formatters.
#include "ModalDialogController.h"

#include "DialogWindowKit.h"

#include "CommandStash.h"

#include "compatAlerts.h"

#include <gtest/gtest.h>

using namespace dialogwindows;
using dialogtest::Item;

namespace {

// The controller and the test's dialog resource must use the same number, or the window would not
// find its items.
constexpr short kDialog = 9001;

// Item numbers are the one-based places in the fixture's resource list. Items 1 and 2, OK and
// Cancel, have no binding here. "selectedTab" is not a path of the store: the controller answers
// it itself. Items 9 and 10 show the same "doc.name" on different tabs, which the tab test relies
// on.
std::vector<ItemBinding> Bindings()
{
    using K = ItemBindingKind;
    return {ItemBinding::Button(3, ButtonAction::Apply),
            ItemBinding::Button(4, ButtonAction::UseDefaults),
            ItemBinding::Field(5, "doc.flag", K::Check),
            ItemBinding::Field(6, "doc.width", K::Text, std::make_shared<DisplayUnitsFormatter>()),
            ItemBinding::Field(7, "doc.style", K::Popup),
            ItemBinding::Field(8, "selectedTab", K::Tabs),
            ItemBinding::Field(9, "doc.name", K::Text).OnTab(1),
            ItemBinding::Field(10, "doc.name", K::Label).OnTab(0)};
}

class ControllerTest : public WindowTest {
protected:
    ControllerTest()
    {
        // The kind of each stored value decides how the controller converts, so the store holds
        // one path for each kind under test. The two "free" paths exist but are empty: the model
        // handles them without prescribing a kind.
        model->store = {{"doc.flag", ZVVariant(false)},
                        {"doc.width", ZVVariant(1440.0)},
                        {"doc.style", ZVVariant(std::int32_t(1))},
                        {"doc.name", ZVVariant("plate")},
                        {"doc.colour", ZVVariant(ZVColor(1, 0, 0, 1))},
                        {"doc.free", ZVVariant()},
                        {"doc.free2", ZVVariant()}};
        // Only the flag and the width have defaults; the model gives an empty value for the other
        // paths.
        model->defaults = {{"doc.flag", ZVVariant(false)}, {"doc.width", ZVVariant(720.0)}};
        // The refused text takes the place of ^0 in the alert.
        localized->texts["ALERT_STRING_633"] = "\"^0\" is not a length.";
    }

    // The controller shares the fixture's model, so a test can look at the store while the window
    // is open and after it has gone.
    std::unique_ptr<ModalDialogController> Make()
    {
        auto controller = std::make_unique<ModalDialogController>(kDialog, Bindings());
        controller->SetDataModel(model);
        return controller;
    }

    // Runs the window application-modal with the script's steps at 0.1 s.
    short Run(std::function<void()> steps)
    {
        // Make is called inside the call, so each run gets a new controller over the same model,
        // and a second run starts from what the first one committed.
        return RunWith([&] { return ModalDialogController::DisplayModalDialogForDocument(Make(), nullptr); },
                       std::move(steps));
    }

    // The order of this list gives the item numbers, counted from 1. Moving an entry means
    // changing the bindings and the numbers used in the scripts.
    dialogtest::DialogResources resources{
        kDialog,
        {Item("push", 200, 300, 220, 380, "OK"), Item("push", 200, 210, 220, 290, "Cancel"),
         Item("push", 200, 120, 220, 200, "Apply"), Item("push", 200, 10, 220, 110, "Use Defaults"),
         Item("cbox", 40, 10, 56, 200, "Flag", 0, 0, 2), Item("etxt", 70, 10, 86, 200, ""),
         Item("popb", 100, 10, 120, 200, "a;b;c", 1, 1, 3), Item("tabs", 10, 10, 30, 380, "One;Two", 1, 1, 2),
         Item("etxt", 130, 10, 146, 200, ""), Item("stxt", 160, 10, 176, 200, "")}};
    std::shared_ptr<MapModel> model = std::make_shared<MapModel>();
};

// The kind held by the model picks the kind the control gets. A tristate becomes an integer, -1
// when not set and 0 for no, where a plain bool stays a bool. An empty path or value gives nil.
// The suffix ".asImage" turns the colour into a swatch of size 24 without a path of its own in the
// store.
TEST_F(ControllerTest, ReadsConvertByTheModelsKind)
{
    ModalDialogController controller(kDialog, Bindings());
    controller.SetDataModel(model);
    model->store["doc.unset"] = ZVVariant(kTristateNotSet);
    model->store["doc.no"] = ZVVariant(kTristateNo);
    EXPECT_TRUE(IsNil(controller.ValueForKeyPath("")));
    EXPECT_TRUE(IsNil(controller.ValueForKeyPath("doc.free")));
    EXPECT_EQ(controller.ValueForKeyPath("selectedTab"), ControlValue(ControlIndexSet{{0}}));
    EXPECT_EQ(controller.ValueForKeyPath("doc.flag"), ControlValue(ControlNumber::Bool(false)));
    EXPECT_EQ(controller.ValueForKeyPath("doc.width"), ControlValue(ControlNumber::Real(1440)));
    EXPECT_EQ(controller.ValueForKeyPath("doc.name"), ControlValue(std::string("plate")));
    EXPECT_EQ(controller.ValueForKeyPath("doc.unset"), ControlValue(ControlNumber::Integer(-1)));
    EXPECT_EQ(controller.ValueForKeyPath("doc.no"), ControlValue(ControlNumber::Integer(0)));
    EXPECT_EQ(controller.ValueForKeyPath("doc.colour"), ControlValue(ZVColor(1, 0, 0, 1)));
    EXPECT_EQ(controller.ValueForKeyPath("doc.colour.asImage"), ControlValue(ControlSwatch{ZVColor(1, 0, 0, 1), 24}));
}

TEST_F(ControllerTest, WritesConvertToTheKindTheModelHolds)
{
    ModalDialogController controller(kDialog, Bindings());
    controller.SetDataModel(model);
    struct Case {
        ControlValue given;
        const char* path;
        ZVVariant stored;
    } cases[] = {
        {std::string("YES"), "doc.flag", ZVVariant(true)},
        {std::string("true"), "doc.flag", ZVVariant(true)},
        {std::string("1"), "doc.flag", ZVVariant(false)},
        {ControlNumber::Integer(-1), "doc.flag", ZVVariant(true)},
        {std::string("12.5"), "doc.width", ZVVariant(12.5)},
        {ControlNumber::Real(2.9), "doc.style", ZVVariant(std::int32_t(2))},
        {ControlNumber::Integer(7), "doc.name", ZVVariant("7")},
        {ControlNumber::Real(2.5), "doc.free", ZVVariant(2.5)},
        {ControlNumber::Integer(3), "doc.free2", ZVVariant(std::int32_t(3))},
        {ControlValue(), "doc.name", ZVVariant("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        model->SetValueForPath(ZVVariant(), "none");
        controller.SetValueForKeyPath(c.given, c.path);
        // The edits are looked up among the pending values, because a write stays there until a
        // commit.
        const auto pending = model->PendingValues().find(c.path);
        ASSERT_NE(pending, model->PendingValues().end());
        EXPECT_EQ(pending->second, c.stored);
        // The kind is compared as well as the value, so a 2 kept as a real instead of an integer
        // would fail.
        EXPECT_EQ(pending->second.GetKind(), c.stored.GetKind());
    }
    // A check box's mixed state refreshes every binding on the next pass.
    EXPECT_TRUE(controller.IsRevalidationScheduled());
    // The refresh is put off to the next pass; running that pass by hand also clears the flag, so
    // the unit change below is seen to schedule its own.
    controller.RunPendingWork();
    EXPECT_FALSE(controller.IsRevalidationScheduled());

    // A new display unit shows every length again on the next pass.
    model->store["prefs.prefUnit"] = ZVVariant(std::int32_t(1));
    controller.SetValueForKeyPath(ControlNumber::Integer(2), "prefs.prefUnit");
    EXPECT_TRUE(controller.IsRevalidationScheduled());
    controller.RunPendingWork();

    // A colour path takes no number or text; nothing reaches the store before a commit.
    controller.SetValueForKeyPath(ControlNumber::Integer(1), "doc.colour");
    controller.SetValueForKeyPath(std::string("red"), "doc.colour");
    // A value that can't be converted leaves no pending entry, so a later commit has nothing to
    // write for the colour.
    EXPECT_EQ(model->PendingValues().count("doc.colour"), 0u);
    EXPECT_EQ(model->store["doc.flag"], ZVVariant(false));
}

// The width of 1440 shows as "1 in", and 5.08 cm is 2 in, stored as 2880. The run returns 1 for OK
// and 0 for Cancel.
TEST_F(ControllerTest, OKCommitsTheEditsAndCancelLeavesTheStoreAlone)
{
    std::string shown;
    EXPECT_EQ(Run([&] {
                  shown = Shown()->Item(6)->Text();
                  Type(6, "5.08 cm");
                  Hit(5);
                  Hit(1);
              }),
              1);
    EXPECT_EQ(shown, "1 in");
    // The way from centimetres goes through floating point, so a small tolerance is allowed.
    EXPECT_NEAR(model->store["doc.width"].AsDouble(), 2880, 0.01);
    EXPECT_EQ(model->store["doc.flag"], ZVVariant(true));

    // This run starts from the committed 2880 and a set flag; its edits to both must be gone after
    // Cancel.
    EXPECT_EQ(Run([&] {
                  Type(6, "9 in");
                  Hit(5);
                  Hit(2);
              }),
              0);
    EXPECT_NEAR(model->store["doc.width"].AsDouble(), 2880, 0.01);
    EXPECT_EQ(model->store["doc.flag"], ZVVariant(true));
}

// Two separate checks hold the window open. The formatter refuses "12 nm" as text, before the
// model's check comes into it. "0.01 in" is a proper length, but at 14.4 it is under the model's
// limit of 100. "3 in" passes both and Apply stores 4320 without closing the window.
TEST_F(ControllerTest, RefusedTextsAndInvalidModelsKeepTheWindowOpen)
{
    bool openAfterRefusal = false;
    bool openAfterInvalid = false;
    bool openAfterApply = false;
    double applied = 0;
    EXPECT_EQ(Run([&] {
                  Type(6, "12 nm");
                  headless.PushAnswer(1);  // the alert's OK
                  Hit(1);
                  // The refused text must still be in the field, so the user can correct it.
                  openAfterRefusal = IsOpen() && Shown()->Item(6)->Text() == "12 nm";
                  Type(6, "0.01 in");
                  headless.PushAnswer(1);
                  Hit(1);
                  openAfterInvalid = IsOpen();
                  Type(6, "3 in");
                  Hit(3);
                  openAfterApply = IsOpen();
                  // Read before Cancel, to show that Apply itself wrote the value. The check after
                  // the run shows that Cancel does not take it back.
                  applied = model->store["doc.width"].AsDouble();
                  Hit(2);
              }),
              0);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(openAfterInvalid);
    EXPECT_TRUE(openAfterApply);
    EXPECT_NEAR(applied, 4320, 0.01);
    EXPECT_NEAR(model->store["doc.width"].AsDouble(), 4320, 0.01);
    ASSERT_EQ(compat::ShownAlerts().size(), 2u);
    EXPECT_EQ(compat::ShownAlerts()[0].message, "\"12 nm\" is not a length.");
    EXPECT_EQ(compat::ShownAlerts()[1].message, "Too narrow");
}

TEST_F(ControllerTest, UseDefaultsShowsTheDefaultsAsPendingValues)
{
    // The opposite of the default, so that the box going to 0 can only come from Use Defaults. The
    // same true must still be in the store after Cancel, as the defaults are only pending.
    model->store["doc.flag"] = ZVVariant(true);
    int checkAfter = -1;
    std::string widthAfter;
    EXPECT_EQ(Run([&] {
                  Hit(4);
                  checkAfter = Shown()->Item(5)->Value();
                  widthAfter = Shown()->Item(6)->Text();
                  Hit(2);
              }),
              0);
    EXPECT_EQ(checkAfter, 0);
    // The default width of 720 is half of 1440.
    EXPECT_EQ(widthAfter, "0.5 in");
    EXPECT_EQ(model->store["doc.flag"], ZVVariant(true));
}

// Item 9 sits on tab 1 and item 10 on tab 0, so exactly one of them is visible at a time and they
// swap when the tab changes.
TEST_F(ControllerTest, TabsShowTheirOwnItemsAndMixedChecksShowAsMixed)
{
    model->store["doc.flag"] = ZVVariant(kTristateNotSet);
    std::vector<bool> nameField;
    std::vector<bool> nameLabel;
    int mixed = -1;
    EXPECT_EQ(Run([&] {
                  mixed = Shown()->Item(5)->Value();
                  nameField.push_back(Shown()->Item(9)->IsVisible());
                  nameLabel.push_back(Shown()->Item(10)->IsVisible());
                  // The tab control counts from 1 and the bindings from 0: a value of 2 is tab 1.
                  // Setting the value alone tells the window nothing; the hit does.
                  Shown()->Item(8)->SetValue(2);
                  Hit(8);
                  nameField.push_back(Shown()->Item(9)->IsVisible());
                  nameLabel.push_back(Shown()->Item(10)->IsVisible());
                  Hit(2);
              }),
              0);
    EXPECT_EQ(mixed, kCheckMixed);
    EXPECT_EQ(nameField, (std::vector<bool>{false, true}));
    EXPECT_EQ(nameLabel, (std::vector<bool>{true, false}));
}

TEST_F(ControllerTest, AButtonNamingACommandRunsIt)
{
    // Static, so the handler's lambda can count without a capture. It is set back to 0 because it
    // outlives a single run of the test.
    static int runs = 0;
    runs = 0;
    new VoidCommandHandlerVoid(
        9101, "dialogTestCommand", [] { ++runs; }, nullptr, nullptr);
    auto bindings = Bindings();
    // Replaces the entry of item 4, which was Use Defaults; an item has one binding.
    bindings[1] = ItemBinding::Button(4, ButtonAction::Command, "dialogTestCommand");
    // Built outside the run so that an unknown command can be tried on it first. It is moved into
    // the window afterwards and must not be used here again.
    auto controller = std::make_unique<ModalDialogController>(kDialog, bindings);
    controller->SetDataModel(model);
    EXPECT_FALSE(controller->TryToPerform("noSuchCommand"));
    RunWith([&] { return ModalDialogController::DisplayModalDialogForDocument(std::move(controller), nullptr); },
            [&] {
                Hit(4);
                Hit(2);
            });
    EXPECT_EQ(runs, 1);
    // The handler is registered under 9101 beyond this test's scope, so it is taken out by that
    // number before later tests run.
    RemoveHandler(9101);
}

}  // namespace

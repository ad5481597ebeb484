// The view toggles through the program's own command handler: each flips its preference and its
// check mark, and the rulers and cross-hair marks follow the front document.
#include "ProgramRoads.h"

#include "EnableVisitor.h"
#include "GuiMenuBar.h"
#include "ZvPreferenceService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using namespace roads;

SelectionResult StatusOf(CommandNumber command)
{
    Document* document = FrontDocument();
    EnableVisitor visitor(document, document ? document->GetMainPage() : nullptr, nullptr);
    TempEnableable item(command);
    return visitor.FindStatus(&item);
}

bool Pref(const char* key) { return ZvServices::Preferences()->GetPrefBool(key); }

TEST(ViewToggleRoad, EachToggleFlipsItsPreferenceAndCheckMarkAndBack)
{
    const std::size_t alerts = compat::ShownAlerts().size();
    const Opened opened = OpenThroughProgram(Fixture("aspirin_obabel.mol"));
    ASSERT_EQ(opened.status, 0);
    const struct {
        CommandNumber command;
        const char* preference;
    } toggles[] = {
        {81, "showRulers"},           {80, "showXHair"},
        {226, "fixedLength"},         {227, "fixedAngle"},
        {93, "showChemicalWarnings"}, {101, "showRxnInterpretation"},
    };
    for (const auto& t : toggles) {
        const bool before = Pref(t.preference);
        EXPECT_EQ(StatusOf(t.command), (SelectionResult{kEnabled, before ? 2 : 0})) << t.preference;
        EXPECT_EQ(RunCommand(t.command), compat::noErr) << t.preference;
        EXPECT_EQ(Pref(t.preference), !before) << t.preference;
        EXPECT_EQ(StatusOf(t.command), (SelectionResult{kEnabled, before ? 0 : 2})) << t.preference;
        EXPECT_EQ(RunCommand(t.command), compat::noErr) << t.preference;
        EXPECT_EQ(Pref(t.preference), before) << t.preference;
    }
    EXPECT_TRUE(AlertsSince(alerts).empty());
    EXPECT_TRUE(CloseAllWithoutSaving());

    // Without a document the window toggles are disabled and the program-wide ones stay enabled.
    for (const CommandNumber command : {81, 80, 226, 227})
        EXPECT_EQ(StatusOf(command).enable, kDisabled) << command;
    for (const CommandNumber command : {93, 101})
        EXPECT_EQ(StatusOf(command).enable, kEnabled) << command;
}

TEST(ViewToggleRoad, RulersTakeTheirRoomAndTheirCheckMarkFollowsTheFrontDocument)
{
    const Opened first = OpenThroughProgram(Fixture("aspirin_obabel.mol"));
    ASSERT_EQ(first.status, 0);
    ASSERT_FALSE(first.document->ShowRulers());
    const qk::RectTemplate<long> without = first.document->GetDrawingPaneRect();
    ASSERT_EQ(RunCommand(81), compat::noErr);
    EXPECT_TRUE(first.document->ShowRulers());
    EXPECT_TRUE(Pref("showRulers"));
    const qk::RectTemplate<long> with = first.document->GetDrawingPaneRect();
    EXPECT_TRUE(with.top > without.top || with.left > without.left) << "the rulers take room from the pane";

    // A later document starts from the preference; turning its rulers off leaves the first's on.
    const Opened second = OpenThroughProgram(Fixture("ethanol.smi"));
    ASSERT_EQ(second.status, 0);
    ASSERT_NE(second.document, first.document);
    ASSERT_EQ(FrontDocument(), second.document);
    EXPECT_TRUE(second.document->ShowRulers());
    ASSERT_EQ(RunCommand(81), compat::noErr);
    EXPECT_FALSE(Pref("showRulers"));
    EXPECT_EQ(StatusOf(81).selection, 0);
    EnableVisitor firstVisitor(first.document, first.document->GetMainPage(), nullptr);
    TempEnableable item(81);
    EXPECT_EQ(firstVisitor.FindStatus(&item).selection, 2) << "the first document still shows its rulers";
    EXPECT_TRUE(CloseAllWithoutSaving());
}

// Every item of the shipped menu bar is bound to a command the program handles (an item whose
// command the description does not define is dead), and the Object menu carries the six toggles.
TEST(ViewToggleRoad, EveryMenuItemRunsACommandAndTheObjectMenuOffersTheToggles)
{
    const std::vector<DescribedMenu> menus = DescribedMainMenuBar();
    const auto object =
        std::find_if(menus.begin(), menus.end(), [](const DescribedMenu& m) { return m.title == "Object"; });
    ASSERT_NE(object, menus.end());
    std::map<std::string, CommandNumber> items;
    for (const DescribedMenuItem& item : object->items)
        items[item.title] = item.command;
    const std::map<std::string, CommandNumber> expected{
        {"Fixed Lengths", 226}, {"Fixed Angles", 227},          {"Show Rulers", 81},
        {"Show Crosshair", 80}, {"Show Chemical Warnings", 93}, {"Show Reaction Interpretation", 101}};
    for (const auto& [title, command] : expected)
        EXPECT_EQ(items[title], command) << title;
    for (const DescribedMenu& menu : menus)
        for (const DescribedMenuItem& item : menu.items) {
            if (!item.separator) {
                EXPECT_TRUE(CommandStash::Instance().HasHandler(item.command)) << menu.title << " / " << item.title;
            }
        }
}

}  // namespace

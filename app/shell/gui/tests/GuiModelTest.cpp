/*
 * Tests the model behind menus, toolbars and tools without showing a window. Most tests get a
 * fresh current context from the fixture, load small pieces of XML into it and then question the
 * static look-ups, which answer from that context. Commands that are fired land in a recorder read
 * through Sent, so no handler runs. The pool of dynamic numbers and the tool group are not tied to
 * one context, so the tests that rely on them reset them. The last tests check the program's own
 * tool table and what happens when there is no context or when one closes.
 */
#include "AppModelTestBed.h"
#include "CommandStash.h"
#include "EnableVisitor.h"
#include "GuiCommands.h"
#include "GuiContext.h"
#include "GuiMenus.h"
#include "GuiModelServices.h"
#include "GuiTestKit.h"
#include "GuiTools.h"
#include "MenuUtilities.h"
#include "Page.h"
#include "PublishedCommandLists.h"
#include "ToolbarLayout.h"
#include "ZvServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace ToolbarContext;
using guikit::Root;
using guikit::Sent;

namespace {

// Counts notifications, while the base class keeps the toggle state itself. Commands are given the
// listener's address, so a test must remove it before it goes out of scope.
class CountingListener : public StatusListener {
public:
    void HandleToggleChange() override { ++toggles; }
    int toggles = 0;
};

// A fresh current context; commands are sent to a recorder instead of the registry.
class GuiModel : public guikit::ContextTest { };

TEST_F(GuiModel, DynamicNumbersAreSharedByNameAndComeBackWhenFreed)
{
    // Numbers taken by earlier tests would shift the results, and the test expects the range to
    // start at exactly 0x6000.
    Context::SResetDynamicCommandNumbersForTesting();
    const CommandNumber first = kFirstDynamicCommand, last = kLastDynamicCommand;
    // Asking again for "a" returns the same number and adds a second use. The first release below
    // therefore leaves it taken, so "c" gets 0x6002; after the second release 0x6000 is free and
    // goes to "d".
    EXPECT_EQ(Context::SAllocateDynamicCommandNumber("a", first, last), 0x6000u);
    EXPECT_EQ(Context::SAllocateDynamicCommandNumber("b", first, last), 0x6001u);
    EXPECT_EQ(Context::SAllocateDynamicCommandNumber("a", first, last), 0x6000u);
    Context::SDeallocDynamicCommandNumber(0x6000, first);
    EXPECT_EQ(Context::SAllocateDynamicCommandNumber("c", first, last), 0x6002u);  // a still holds one use
    Context::SDeallocDynamicCommandNumber(0x6000, first);
    EXPECT_EQ(Context::SAllocateDynamicCommandNumber("d", first, last), 0x6000u);
    // One number below the range and one at its top that is never handed out: releasing either
    // must be harmless.
    Context::SDeallocDynamicCommandNumber(0x5FFF, first);
    Context::SDeallocDynamicCommandNumber(0x6FFF, first);

    Context::SResetDynamicCommandNumbersForTesting();
    // 4095 names fill 0x6000 to 0x6FFE, since 0x6000 + 4094 is 0x6FFE.
    for (int i = 0; i < 4095; ++i)
        ASSERT_NE(Context::SAllocateDynamicCommandNumber("n" + std::to_string(i), first, last), 0u);
    EXPECT_EQ(Context::SAllocateDynamicCommandNumber("one more", first, last), 0u);  // 0x6FFF is never given
    // A known name is still answered when the range is full, as it needs no new number: n0 got
    // 0x6000, so n7 has 0x6007.
    EXPECT_EQ(Context::SAllocateDynamicCommandNumber("n7", first, last), 0x6007u);
    Context::SResetDynamicCommandNumbersForTesting();
}

TEST_F(GuiModel, SharedMenuChainsEndAndForeignItemsAreMissing)
{
    // m1 and m2 refer to each other in a circle, so loading them must still come to an end. "ref"
    // borrows an item meant for another platform and has to go missing together with it.
    const auto set = Root(R"(<MenuSet>
        <Menu uniqueID="m1" sharedMenu="m2"/><Menu uniqueID="m2" sharedMenu="m1"/>
        <Menu uniqueID="ctx" usage="atomClick"><Title>Atom</Title></Menu>
        <TextMenuItem uniqueID="win" platformSpecific="Windows"/>
        <TextMenuItem uniqueID="ref" sharedMenuItem="win"/>
        <TextMenuItem uniqueID="about" specialLocation="about">About &amp;Us</TextMenuItem>
      </MenuSet>)");
    ASSERT_TRUE(MenuSet::SLoadMenuSet(*set));
    EXPECT_TRUE(Context::SGetMenuForID("m1"));  // ten redirections, then whatever was reached
    EXPECT_EQ(XMLMenu::SGetMenuForUsage("atomClick"), Context::SGetMenuForID("ctx"));
    EXPECT_EQ(XMLMenu::SGetMenuForUsage("atomClick")->GetTitle()->GetUserViewableString(), "Atom");
    EXPECT_FALSE(Context::SGetMenuItemForID("win"));
    EXPECT_FALSE(Context::SGetMenuItemForID("ref"));
    const auto about = TextMenuItem::SGetMenuItemForSpecialLocation("about");
    ASSERT_TRUE(about);
    // An item with a special location is also filed under a name made from that location, beside
    // its own id.
    EXPECT_EQ(Context::SGetMenuItemForID("SPECIAL_MENU_about"), about);
    // The ampersand that marks the shortcut letter is removed from the text that is shown.
    EXPECT_EQ(about->GetUserViewableString(), "About Us");
    EXPECT_FALSE(Context::SGetMenuForID("absent"));
    EXPECT_FALSE(MenuSet::SLoadMenuSet(*Root("<Other/>")));
}

TEST_F(GuiModel, CommandsAreOneObjectPerNumberAndToggleTogether)
{
    // Adding a number twice keeps both names as ways to find it, but the command itself carries
    // the later name.
    Command::SAddCommand({5000, false, 0, "first"});
    Command::SAddCommand({5000, false, 0, "second"});
    EXPECT_EQ(context->GetCommandFromXMLEnumeration("first"), 5000u);
    EXPECT_EQ(context->GetCommandFromXMLEnumeration("second"), 5000u);
    EXPECT_EQ(Command::SGetCommandForID(5000)->GetName(), "second");
    EXPECT_EQ(context->GetCommandFromXMLEnumeration("none"), 0u);

    const auto a = Root(R"(<Command command="second"/>)");
    const auto b = Root(R"(<Command command="second"/>)");
    // Elements that name the same command share one object; this is what lets a single toggle
    // reach the listeners added through it.
    Command* one = Command::SGetCommand(*a);
    EXPECT_EQ(one, Command::SGetCommand(*b));
    EXPECT_FALSE(Command::SGetCommand(*Root(R"(<Command command="unknown"/>)")));
    CountingListener x, y;
    one->AddListener(&x);
    one->AddListener(&y);
    Command::SSetCommandToggle(5000, true);
    EXPECT_TRUE(x.IsToggledOn());
    EXPECT_TRUE(y.IsToggledOn());
    one->RemoveListener(&x);
    one->RemoveListener(&y);

    // Firing: a command object adds the offset; a number without one is still sent.
    EXPECT_TRUE(Command::SFire(5000, "arg", 3, &x));
    // Number 4242 has no command object, so the result is false, yet the number is recorded as
    // sent all the same.
    EXPECT_FALSE(Command::SFire(4242, "", 0, nullptr));
    // The offset is added to the number: 5000 with offset 3 is sent as 5003, and its text is kept
    // under 5003 too.
    EXPECT_EQ(Sent(), (std::vector<std::pair<CommandNumber, std::string>>{{5003, "arg"}, {4242, ""}}));
    EXPECT_EQ(Command::SGetAuxDataForCommand(5003)->GetText(), "arg");
    // The firing object is set only for the time of the call, so no pointer to the listener stays
    // behind.
    EXPECT_EQ(Command::SGetFiringObject(), nullptr);
}

TEST_F(GuiModel, CurrentToolTogglesAndSourcesFollowTheChosenTool)
{
    // The third value is the image source that shows the tool last chosen. 7001 and 7002 share
    // source 40, while 7003 has none.
    Command::SAddCommand({7001, true, 40, "toolA"});
    Command::SAddCommand({7002, true, 40, "toolB"});
    Command::SAddCommand({7003, true, 0, "toolC"});
    CountingListener a, b;
    Command::SGetCommandForID(7001)->AddListener(&a);
    Command::SGetCommandForID(7002)->AddListener(&b);
    Command::SSetCurrentTool(7001);
    EXPECT_TRUE(a.IsToggledOn());
    // Choosing a tool switches the previous one off as well as the new one on.
    Command::SSetCurrentTool(7002);
    EXPECT_FALSE(a.IsToggledOn());
    EXPECT_TRUE(b.IsToggledOn());
    // Choosing the current tool again must not notify its listeners, so the count stays where it
    // was.
    const int toggles = b.toggles;
    Command::SSetCurrentTool(7002);
    EXPECT_EQ(b.toggles, toggles);
    // Number 0 means no tool: the last one is switched off and nothing takes its place.
    Command::SSetCurrentTool(0);
    EXPECT_FALSE(b.IsToggledOn());
    EXPECT_EQ(Command::SGetCurrentToolIdentifier(), "");

    Command::SSetCurrentToolForSource(7001);
    EXPECT_EQ(Command::SGetCurrentToolForSource(40), 7001u);
    Command::SSetCurrentToolForSource(7003);  // image source 0: nothing changes
    EXPECT_EQ(Command::SGetCurrentToolForSource(0), 7003u);  // as SAddCommand recorded it
    EXPECT_EQ(Command::SGetCurrentToolForSource(40), 7001u);
    // Sets the tool by name, replacing 7001, which was recorded for source 40 above.
    Command::SSetInitialToolForSource("toolB", 40);
    EXPECT_EQ(Command::SGetCommandForSource(40)->GetName(), "toolB");
    // Both listeners are local objects and must leave their commands before they are destroyed.
    Command::SGetCommandForID(7001)->RemoveListener(&a);
    Command::SGetCommandForID(7002)->RemoveListener(&b);
}

TEST_F(GuiModel, CommandSetsCarryAcceleratorsTooltipsAndData)
{
    Register(6101, "gui.open");
    Register(6102, "gui.save");
    // In the second definition the key stands before the command, so it is read while the number
    // is still unknown. The third has a key for another platform alone.
    const auto first = Root(R"(<CommandSet>
        <CommandDefinition><Command command="gui.open"/>
          <CommandEquivalent keyCharacter="o" optionDown="true"/>
          <Tooltip>Open a file</Tooltip><Tooltip longForm="true">Opens a file from disk</Tooltip>
          <Data documentRef="7"/></CommandDefinition>
        <CommandDefinition><CommandEquivalent keyCharacter="s"/><Command command="gui.save"/></CommandDefinition>
        <CommandDefinition><Command command="gui.win"/>
          <CommandEquivalent keyCharacter="W" platformSpecific="Windows"/></CommandDefinition>
      </CommandSet>)");
    ASSERT_TRUE(CommandSet::SLoadCommands(*first));
    const auto open = CommandSet::SGetDefinitionForName("gui.open");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->GetCommandNumber(), 6101u);
    ASSERT_TRUE(open->GetAccelerator());
    // The letter is stored in upper case, so "o" gives 0x4F. The command modifier is added
    // although the description asks only for option.
    EXPECT_EQ(open->GetAccelerator()->GetAcceleratorKey(),
              0x4Fu | CommandAccelerator::kOption | CommandAccelerator::kCommand);
    // The name keeps the letter as it was written, unlike the key code.
    EXPECT_EQ(open->GetAccelerator()->GetKeyName(), "o");
    EXPECT_EQ(open->GetAppropriateTooltip(true)->GetUserViewableString(), "Opens a file from disk");
    EXPECT_EQ(open->GetAppropriateTooltip(false)->GetUserViewableString(), "Open a file");
    // The attributes of the Data element become properties that can be read by the command's
    // number.
    EXPECT_EQ(Command::SGetAuxDataForCommand(6101)->GetProperty("documentRef", ""), "7");
    // An equivalent read before its command has no number yet.
    EXPECT_EQ(CommandSet::SGetDefinitionForName("gui.save")->GetAccelerator()->GetCommandNumber(), 0u);
    // The definition itself is loaded; only its key is left out, because it is meant for another
    // platform.
    EXPECT_FALSE(CommandSet::SGetDefinitionForName("gui.win")->GetAccelerator());

    // A later file wins by name and by key.
    const auto second = Root(R"(<CommandSet><CommandDefinition><Command command="gui.save"/>
        <CommandEquivalent keyCharacter="O" optionDown="1"/></CommandDefinition></CommandSet>)");
    // The second file gives gui.save the key that gui.open held. "1" counts as true here, so the
    // modifiers are the same and the keys really collide.
    ASSERT_TRUE(CommandSet::SLoadCommands(*second));
    const auto set = Context::SGetCommandDefinitions();
    const auto claimed = set->FindAccelerator(0x4Fu | CommandAccelerator::kOption | CommandAccelerator::kCommand);
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->GetCommandNumber(), 6102u);
    // Losing its key does not remove the earlier command's definition.
    EXPECT_TRUE(CommandSet::SGetDefinitionForName("gui.open"));
}

TEST_F(GuiModel, KeyNamesAndToolNames)
{
    // Single letters are folded to upper case, so "a" and "A" both give 0x41, but key names must
    // match in case: "space" is known and "Space" is not. Unknown names give 0, and so does ">",
    // which is known only by its name.
    struct Row {
        const char* name;
        std::uint16_t code;
    };
    for (const Row& row : {Row{"A", 0x41}, Row{"a", 0x41}, Row{"z", 0x5A}, Row{"greaterThan", 0x3E}, Row{">", 0},
                           Row{"space", 0x20}, Row{"Space", 0}, Row{"esc", 0x1B}, Row{"ESC", 0}, Row{"pageUp", 0x0B},
                           Row{"PageUp", 0}, Row{"", 0}, Row{"F1", 0}, Row{"tab", 0}, Row{"\"", 0x22}, Row{"7", 0x37}})
        EXPECT_EQ(CommandAccelerator::STranslatePlatformKey(row.name), row.code) << row.name;
    EXPECT_EQ(StringToToolType("bondTool"), 3);
    EXPECT_EQ(StringToToolType("pushElectronTool"), 40);
    // A name that is not known gives kNoTool instead of an ordinary tool number.
    EXPECT_EQ(StringToToolType("ArrowTool"), kNoTool);
}

TEST_F(GuiModel, MenuItemsAnswerForTheirCommandsTitlesAndLists)
{
    Register(6201, "gui.recent");
    // The source exists before the menus are loaded, so that the item with this text source can
    // find it by its tag.
    StatusBroadcaster::SAddSource({0, kDataSourceStringArray, "recentFiles", {}}, false);
    const std::uint32_t list = StatusBroadcaster::SGetDataSourceFromTag("recentFiles");
    // An item's number comes from its command's definition in a command set.
    ASSERT_TRUE(CommandSet::SLoadCommands(
        *Root(R"(<CommandSet><CommandDefinition><Command command="gui.recent"/></CommandDefinition></CommandSet>)")));
    const auto set = Root(R"(<MenuSet><MenuBar><Menu uniqueID="file"><Title>&amp;File</Title>
        <TextMenuItem uniqueID="open" textStyle="Bold Italic" maximumDepth="-2"><Command command="gui.recent"/>Open</TextMenuItem>
        <TextMenuItem uniqueID="recent" textStyle="Bold Fancy"><Title textSource="recentFiles" default="NoRecent"/></TextMenuItem>
        <TextMenuItem isSeparator="true" textStyle="Plain" maximumDepth="2"/>
        <TextMenuItem isSeparator="yes"/>
      </Menu><Menu platformSpecific="Windows" uniqueID="winonly"/></MenuBar></MenuSet>)");
    ASSERT_TRUE(MenuSet::SLoadMenuSet(*set));
    // The bar names no usage and is found under this one, which is therefore the default.
    const auto bar = Context::SGetMenuSet()->GetMenuBar("mainMenuBar");
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->GetMenus().size(), 1u);  // the Windows menu is registered, not shown
    EXPECT_TRUE(Context::SGetMenuForID("winonly"));
    const auto& items = bar->GetMenus()[0]->GetItems();
    // The third entry and the fourth are both kept, so the checks below can index up to 3.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(bar->GetMenus()[0]->GetTitle()->GetUserViewableString(), "File");
    // Styles add up as bits: bold is 1 and italic is 2. In "Bold Fancy" the unknown word adds
    // nothing and leaves 1.
    EXPECT_EQ(items[0]->GetTextStyle(), 3);
    // A negative depth is not taken as written; it means no limit.
    EXPECT_EQ(items[0]->GetMaximumDepth(), INT32_MAX);
    EXPECT_EQ(items[1]->GetTextStyle(), 1);
    EXPECT_EQ(items[2]->GetTextStyle(), 0);
    EXPECT_EQ(items[2]->GetMaximumDepth(), 2);
    EXPECT_TRUE(items[2]->IsSeparator());
    // Only some spellings switch the flag on: "true" does and "yes" does not.
    EXPECT_FALSE(items[3]->IsSeparator());
    EXPECT_EQ(items[0]->GetCommandNumber(0), 6201u);
    EXPECT_EQ(Context::SGetMenuItemWithCommand(6201), items[0]);
    // The command has no title of its own here, so its text is taken from the menu item that uses
    // it.
    EXPECT_EQ(Command::SGetUserViewableString(6201), "Open");

    // The dynamic item stands for its list.
    StatusBroadcaster::SSetSourcedStringArray(list, {{9001, "a.zvx", {}}, {9002, "b.zvx", {}}, {9003, "c.zvx", {}}},
                                              false);
    const auto& recent = items[1];
    EXPECT_TRUE(recent->IsDynamic());
    EXPECT_EQ(recent->GetLineCount(), 3);
    // The menu is declared before its item wrapper, so it is destroyed after it and the wrapper's
    // parent pointer stays valid throughout.
    MenuWrapper menu(bar->GetMenus()[0], 0, true);
    MenuItemWrapper wrapper(recent);
    wrapper.SetParent(&menu);
    // Connected once the parent is known, so that a change in the list can mark the menu as out of
    // date.
    wrapper.ConnectToSources();
    menu.Build(nullptr);
    EXPECT_FALSE(menu.NeedsRebuild());
    EXPECT_EQ(wrapper.GetCommandNumber(1), 9002u);
    EXPECT_EQ(wrapper.GetCommandNumber(5), 0u);
    EXPECT_EQ(wrapper.GetUserViewableString(1, true), "b.zvx");
    EXPECT_EQ(wrapper.GetUserViewableString(5, true), std::nullopt);
    // Building the menu had settled it; the new list alone must be enough to ask for another
    // build.
    StatusBroadcaster::SSetSourcedStringArray(list, {{9004, "d.zvx", {}}}, false);
    EXPECT_TRUE(menu.NeedsRebuild());

    MenuItemWrapper plain(items[0]);
    EXPECT_EQ(plain.GetCommandNumber(0), 6201u);
    // The wrapper treats a fixed item as having one line and answers 0 beyond it, whereas the item
    // itself ignores the line and gives its number.
    EXPECT_EQ(plain.GetCommandNumber(1), 0u);
    EXPECT_EQ(items[0]->GetCommandNumber(1), 6201u);
    EXPECT_EQ(plain.GetUserViewableString(0, false), "Open");
    EXPECT_TRUE(items[0]->FireCommand("x"));
    // A separator has no command, so nothing is sent and the last record is still the one from
    // "Open".
    EXPECT_FALSE(items[2]->FireCommand("x"));
    EXPECT_EQ(Sent().back(), std::make_pair(CommandNumber{6201}, std::string("x")));
}

TEST_F(GuiModel, AppendedMenuSetsReplaceBarsOfTheSameUsage)
{
    // The two sets share the unnamed main bar, and each has one bar of its own. Combined that
    // makes three: main and x from the second set, y from the first.
    const auto first = Root(R"(<MenuSet><MenuBar/><MenuBar usage="y"/></MenuSet>)");
    const auto second = Root(R"(<MenuSet><MenuBar><Menu uniqueID="new"/></MenuBar><MenuBar usage="x"/></MenuSet>)");
    const auto a = MenuSet::SLoadMenuSet(*first);
    const auto b = MenuSet::SLoadMenuSet(*second);
    const auto combined = Context::SGetMenuSet();
    // The result is a new set and not the first one extended, which is why both inputs can be
    // checked unchanged.
    ASSERT_NE(combined, a);
    EXPECT_EQ(combined->GetMenuBars().size(), 3u);
    EXPECT_EQ(combined->GetMenuBar("mainMenuBar"), b->GetMenuBar("mainMenuBar"));
    EXPECT_EQ(combined->GetMenuBar("y"), a->GetMenuBar("y"));
    EXPECT_EQ(a->GetMenuBars().size(), 2u);  // the inputs stay as they were
}

TEST_F(GuiModel, ChoosingAToolPressesItsCommandAndLeavesUnknownKeysAlone)
{
    // The tool group lasts longer than a context, so it is cleared both before and after.
    ClearToolGroupForTesting();
    // Each row gives the image source, tool, sub-tool, name and command number. The last sub-tool
    // does not fit a positive 16-bit value and so becomes negative.
    XMLToolbars::SAddToolDefinitions(
        {{0, 3, 7, "chooseBondTool_Wedged", 7101},
         {29, 9, 0, "chooseTemplateTool", 7102},
         {0, 3, static_cast<std::int16_t>(0xF200), "chooseMultipleBondsTool_DoubleBond", 7103}});
    // The test adds this command itself so that it can listen to it: it is on while the template
    // tool is chosen and goes off with another tool.
    Command::SAddCommand({8216, false, 0, "templateGroup"});
    CountingListener group;
    Command::SGetCommandForID(8216)->AddListener(&group);

    // No tool 3 with sub-tool 99 exists, so the choice is ignored and no command becomes current.
    SelectNewXMLTool(3, 99);
    EXPECT_EQ(context->GetCurrentToolCommand(), 0u);
    SelectNewXMLTool(3, 7);
    EXPECT_EQ(context->GetCurrentToolCommand(), 7101u);
    // Selection 2 stands for a chosen tool and 0 for one that is not; the status passed in comes
    // back unchanged.
    EXPECT_EQ(SelectIfToolChosen(nullptr, 7101, kEnabled), (SelectionResult{kEnabled, 2}));
    EXPECT_EQ(SelectIfToolChosen(nullptr, 7102, kEnabled), (SelectionResult{kEnabled, 0}));
    SelectNewXMLTool(9, 0);
    EXPECT_TRUE(group.IsToggledOn());
    EXPECT_EQ(Command::SGetCurrentToolForSource(29), 7102u);  // recorded when added, untouched by choosing
    SelectNewXMLTool(3, 7);
    EXPECT_FALSE(group.IsToggledOn());
    // The tool goes above the low 16 bits and the sub-tool fills them: 3 gives 0x30000, and with
    // 0xF200 that makes 0x3F200. The negative sub-tool must be cut to 16 bits first, or its sign
    // would overwrite the tool.
    EXPECT_EQ(Command::SGetKeyForCommand(7103), 0x3F200u);
    EXPECT_EQ(Command::SGetCommandForTool(3, static_cast<std::int16_t>(0xF200)), 7103u);
    Command::SGetCommandForID(8216)->RemoveListener(&group);
    ClearToolGroupForTesting();
}

// A window model that only remembers whether it shows.
class ShowingModel : public NativeWindowModel {
public:
    explicit ShowingModel(std::string id) { SetUniqueID(std::move(id)); }
    compat::Rect CalculateRect(ToolbarLayout::Orientation) const override { return {}; }
    void Show(bool show) override { showing = show; }
    bool IsShowing() const override { return showing; }
    void BringToFront() override { }
    bool showing = false;
};

TEST_F(GuiModel, ToolbarTogglesAndColourSourcesFollowTheirAuxiliaryData)
{
    const auto toolbar = std::make_shared<ShowingModel>("main");
    context->AddNativeWindowModel(toolbar);
    // The property names a toolbar by its id: "main" is the model added above, while "gone"
    // matches nothing.
    Command::SSetAuxDataForCommand(7201, AuxData::SCreate(std::nullopt, {{"toolbarID", "main"}}, nullptr));
    Command::SSetAuxDataForCommand(7202, AuxData::SCreate(std::nullopt, {{"toolbarID", "gone"}}, nullptr));
    EXPECT_TRUE(IsToolbarValid(Command::SGetAuxDataForCommand(7201)));
    EXPECT_FALSE(IsToolbarValid(Command::SGetAuxDataForCommand(7202)));
    EXPECT_FALSE(IsToolbarValid(nullptr));
    // The toolbar decides and not the status passed in: one that exists is enabled even from
    // kDisabled, and a missing one is hidden even from kEnabled.
    EXPECT_EQ(SelectIfToolbarShowing(nullptr, 7201, kDisabled), (SelectionResult{kEnabled, 0}));
    ToolbarShowHideToggleHandler(nullptr, 7201);
    EXPECT_TRUE(toolbar->showing);
    EXPECT_EQ(SelectIfToolbarShowing(nullptr, 7201, kDisabled), (SelectionResult{kEnabled, 2}));
    EXPECT_EQ(SelectIfToolbarShowing(nullptr, 7202, kEnabled), (SelectionResult{kHidden, 0}));

    StatusBroadcaster::SAddSource({0, kDataSourceImage, "swatch", {}}, false);
    const std::uint32_t swatch = StatusBroadcaster::SGetDataSourceFromTag("swatch");
    // whichColorSource holds a tag that is looked up, while MenuItemGraphicTag holds the number
    // itself. An unknown tag gives 0.
    EXPECT_EQ(GetEnumeratedGraphicFromAux(AuxData::SCreate(std::nullopt, {{"whichColorSource", "swatch"}}, nullptr)),
              swatch);
    EXPECT_EQ(GetEnumeratedGraphicFromAux(AuxData::SCreate(std::nullopt, {{"MenuItemGraphicTag", "5"}}, nullptr)), 5u);
    EXPECT_EQ(GetEnumeratedGraphicFromAux(AuxData::SCreate(std::nullopt, {{"whichColorSource", "x"}}, nullptr)), 0u);
    EXPECT_TRUE(IsColorAuxDataValid(AuxData::SCreate(std::nullopt, {{"whichColorSource", "swatch"}}, nullptr)));
    // The same data gave graphic 5 above, yet it does not count as colour data.
    EXPECT_FALSE(IsColorAuxDataValid(AuxData::SCreate(std::nullopt, {{"MenuItemGraphicTag", "5"}}, nullptr)));
    EXPECT_TRUE(IsValidOnThisPlatform("Mac"));
    EXPECT_FALSE(IsValidOnThisPlatform("Windows"));
}

TEST_F(GuiModel, AColourCommandColoursTheSelectionAndIsTickedByItsColours)
{
    // The services are declared before the document, so they are still there while the document is
    // destroyed.
    testbed::TestServices services;
    testbed::TestDocument document;
    Page& page = document.NewPage();
    const ZVColor red(1.0, 0.0, 0.0, 1.0);
    const ZVColor blue(0.0, 0.0, 1.0, 1.0);
    StatusBroadcaster::SAddSource({0, kDataSourceImage, "redSwatch", {}}, false);
    // The command holds no colour of its own: it finds this swatch through its auxiliary data and
    // takes the colour from the graphic.
    StatusBroadcaster::SSetSourcedImage(StatusBroadcaster::SGetDataSourceFromTag("redSwatch"), Graphic::SCreate(red));
    Command::SSetAuxDataForCommand(7301, AuxData::SCreate(std::nullopt, {{"whichColorSource", "redSwatch"}}, nullptr));
    Command::SSetAuxDataForCommand(7302, AuxData::SCreate(std::nullopt, {{"whichColorSource", "none"}}, nullptr));

    SetColorToSelection(&document, 7301);
    SetColorToSelection(&document, 7302);  // no swatch: nothing
    // Two commands were run and one colouring arrived, so the command without a swatch did not
    // fall back to some other colour.
    ASSERT_EQ(services.labels->colored.size(), 1u);
    EXPECT_EQ(services.labels->colored[0].first, &document);
    EXPECT_EQ(services.labels->colored[0].second, red);

    EnableVisitor visitor(&document, nullptr, nullptr, EnableVisitor::Point(0, 0, 0));
    // The page hands out the general style type; the test's own type is needed to set which
    // colours the selection reports.
    auto& style = static_cast<testbed::TestStatusStyle&>(page.StatusStyle(false));
    // No answer and an empty set both give 0. Red alone gives 2, red with blue gives 1 for a mixed
    // selection, and blue alone gives 0.
    const struct {
        std::optional<std::set<ZVColor>> colors;
        SelectionStatus state;
    } cases[] = {{std::nullopt, 0},
                 {std::set<ZVColor>{}, 0},
                 {std::set<ZVColor>{red}, 2},
                 {std::set<ZVColor>{red, blue}, 1},
                 {std::set<ZVColor>{blue}, 0}};
    for (const auto& c : cases) {
        style.colors = c.colors;
        EXPECT_EQ(SelectIfColorInSelection(&visitor, 7301, kEnabled), (SelectionResult{kEnabled, c.state}));
    }
    EXPECT_EQ(SelectIfColorInSelection(&visitor, 7302, kEnabled).selection, 0);
    // Without a visitor there is no selection to ask about, so the status passes through unchanged
    // with no tick.
    EXPECT_EQ(SelectIfColorInSelection(nullptr, 7301, kDisabled), (SelectionResult{kDisabled, 0}));
}

TEST(GuiTools, TheProgramsToolTableHasUniqueNamesAndKeys)
{
    const auto& tools = XMLToolbars::ToolDefinitions();
    ASSERT_EQ(tools.size(), 221u);
    EXPECT_STREQ(tools.front().Name(), "chooseQueryTool_AlternativeGroup");
    // A set drops duplicates, so sizes equal to the table's at the end prove that no name and no
    // key occurs twice.
    std::set<std::string> names;
    std::set<std::uint32_t> keys;
    for (const auto& tool : tools) {
        names.insert(tool.Name());
        keys.insert(MakeToolKey(tool.tool, tool.subTool));
        EXPECT_EQ(tool.imageSource, std::string(tool.Name()) == "chooseTemplateTool" ? 29u : 0u);
    }
    EXPECT_EQ(names.size(), tools.size());
    EXPECT_EQ(keys.size(), tools.size());
    // An id made up for an unlisted name must stay the same each time it is asked for, and starts
    // at 1000 or above.
    EXPECT_EQ(XMLToolbars::SubToolIDForName("chooseX"), XMLToolbars::SubToolIDForName("chooseX"));
    EXPECT_GE(XMLToolbars::SubToolIDForName("chooseX"), 1000);
}

TEST(GuiContextNone, StaticsDoNothingWithoutAContext)
{
    Context::SSetCurrentContext(nullptr);
    EXPECT_FALSE(Command::SFire(5, "", 0, nullptr));
    EXPECT_EQ(Context::SGetMenuForID("x"), nullptr);
    EXPECT_EQ(Context::SGetMenuSet(), nullptr);
    EXPECT_EQ(Context::SCountToolbars(), 0);
    EXPECT_EQ(Command::SGetCommandForTool(3, 1), 0u);
    // With no context to hold it the command is dropped, so the look-up that follows finds
    // nothing.
    Command::SAddCommand({1, false, 0, "x"});
    EXPECT_EQ(Context::SGetCommandFromXMLEnumeration("x"), 0u);
    EXPECT_EQ(Context::SGetLocalizedFormattedText(std::optional<std::string>()), std::nullopt);
}

// A window's context that goes gives back the numbers of its lists; cleaning the published list
// afterwards must not give them back a second time, or two commands would later share a number.
TEST(GuiContextLists, NumbersFreedByAClosingContextAreNotFreedAgain)
{
    // The services and the list come before the context, so the context made below already finds
    // the list when the commands are published.
    InstallGuiModelServices();
    static_cast<void>(DataSourceInstaller(0, kDataSourceStringArray, "testClosingContextList"));
    Context::SSetCurrentContext(nullptr);
    Context::SSetCurrentContext(CreateContext());
    std::vector<DynamicCommandDefinition> entries(2);
    // Each entry takes a number from the shared pool, as a real list would; these are the two
    // numbers that must not be released twice.
    for (DynamicCommandDefinition& entry : entries)
        entry.command = MenuMgr_AllocateCommandID();
    PublishCommandList("testClosingContextList", entries, false);
    Context::SSetCurrentContext(nullptr);  // its only owner: cleared

    // The list is cleaned after its context has gone, which is the order that could release the
    // numbers a second time.
    CleanArrayOfCommands("testClosingContextList");
    std::set<std::uint32_t> handedOut;
    // Four numbers are drawn for a list that had two. A number put back twice could come out
    // twice, and insert would then report false.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(handedOut.insert(MenuMgr_AllocateCommandID()).second) << "a number handed out twice";
    // Gives the numbers back, so that other tests find the pool as it was.
    for (const std::uint32_t number : handedOut)
        MenuMgr_DeallocateCommandID(number);
}

}  // namespace

// The main menu bar as platform menus: which XML menus show where, what the enabling pass does
// to the items as a menu opens, and how hidden commands leave and come back.
#include "CarbonMenus.h"
#include "GuiStatusBroadcaster.h"
#include "GuiTestKit.h"
#include "ZvServices.h"
#include "ZvShellService.h"

#include "ZVColor.h"
#include "compatMenus.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace ToolbarContext;
using guikit::Root;

namespace {

// The status each test command's enable callback answers, by command.
EnableStatus gStatus[4] = {kEnabled, kEnabled, kEnabled, kEnabled};
// The constructor registers kFirst to kFirst + 3 in step with the slots of gStatus: kFirst + 1 is
// t.clear and answers gStatus[1]. A new command needs a slot, a registration and a definition in
// the command set.
constexpr CommandNumber kFirst = 6301;

// One callback per command: the pass keeps each callback's answer.
template <int N>
EnableStatus StatusOf(EnableVisitor*)
{
    // Read when the callback runs, not when it is registered, so a test can change a slot between
    // two openings and the next pass sees the new answer.
    return gStatus[N];
}

// Stands in for the shell so that a test can count how often opening a menu asks for the titles to
// be updated.
class MenuShell : public ZvShellService {
public:
    void App_SetMenus(Document*, bool) override { ++updates; }
    int updates = 0;
};

// Item positions count from 1 up to and including the count. Separators become "-", so a
// comparison checks their places as well as the texts.
std::vector<std::string> Titles(compat::MenuRef menu)
{
    std::vector<std::string> titles;
    for (compat::MenuItemIndex i = 1; i <= compat::CountMenuItems(menu); ++i)
        titles.push_back(compat::IsMenuItemSeparator(menu, i) ? "-" : compat::GetMenuItemText(menu, i));
    return titles;
}

// Menus without items are skipped, so a title missing here means that the menu is either absent or
// empty.
std::vector<std::string> BarTitles()
{
    std::vector<std::string> titles;
    for (const compat::MenuRef menu : compat::MenuBarMenus())
        if (compat::CountMenuItems(menu) > 0)
            titles.push_back(compat::GetMenuTitleText(menu));
    return titles;
}

// Compares the title as shown, so a menu written as "&amp;File" is found as "File". Gives the
// first match, or null when there is none.
compat::MenuRef BarMenu(const std::string& title)
{
    for (const compat::MenuRef menu : compat::MenuBarMenus())
        if (compat::GetMenuTitleText(menu) == title)
            return menu;
    return nullptr;
}

// Puts the shell, the commands and the list source in place before a test loads a bar: the items
// get their numbers through the command definitions, and the File menu refers to the list by its
// tag.
class CarbonMenus : public guikit::ContextTest {
protected:
    CarbonMenus()
    {
        // Install gives back the service that was there before; the destructor needs it to undo
        // the swap for later tests.
        previousShell = ZvServices::Shell().Install(shell);
        // The statuses are global and outlive a test, so disabled or hidden answers left by one
        // would leak into the next.
        for (EnableStatus& status : gStatus)
            status = kEnabled;
        Register(kFirst, "t.selectAll", StatusOf<0>);
        Register(kFirst + 1, "t.clear", StatusOf<1>);
        Register(kFirst + 2, "t.deep", StatusOf<2>);
        Register(kFirst + 3, "t.other", StatusOf<3>);
        EXPECT_TRUE(CommandSet::SLoadCommands(*Root(R"(<CommandSet>
            <CommandDefinition><Command command="t.selectAll"/>
              <CommandEquivalent keyCharacter="a" shiftDown="true"/></CommandDefinition>
            <CommandDefinition><Command command="t.clear"/></CommandDefinition>
            <CommandDefinition><Command command="t.deep"/></CommandDefinition>
            <CommandDefinition><Command command="t.other"/></CommandDefinition></CommandSet>)")));
        StatusBroadcaster::SAddSource({0, kDataSourceStringArray, "t.samples", {}}, false);
        samples = StatusBroadcaster::SGetDataSourceFromTag("t.samples");
    }
    ~CarbonMenus() override
    {
        // The root menu is taken away while the test shell is still installed, so the next test
        // does not start with this bar.
        compat::SetRootMenu(nullptr);
        ZvServices::Shell().Install(previousShell);
    }
    // A failed assertion leaves this helper but not the calling test, so Setup is skipped and the
    // test goes on to fail at its own checks. Setup is the step that turns the loaded description
    // into platform menus.
    void Load(const std::string& bar)
    {
        ASSERT_TRUE(MenuSet::SLoadMenuSet(*Root("<MenuSet>" + bar + "</MenuSet>")));
        Context::SGetMenuSet()->Setup();
    }
    std::shared_ptr<MenuShell> shell = std::make_shared<MenuShell>();
    std::shared_ptr<ZvShellService> previousShell;
    std::uint32_t samples = 0;
};

// "more" is used twice, as a menu of the bar and as the submenu of Edit, so one description gives
// two platform menus whose items may differ by depth. The command in Help is defined nowhere,
// which leaves that menu with nothing to run.
const char* const kBar = R"(<MenuBar>
    <Menu uniqueID="FileMenuID"><Title>&amp;File</Title>
      <TextMenuItem><Title textSource="t.samples"/></TextMenuItem>
      <TextMenuItem><Command command="t.other"/>Other</TextMenuItem></Menu>
    <Menu uniqueID="EditMenuID"><Title>Edit</Title>
      <TextMenuItem textStyle="Bold"><Command command="t.selectAll"/>Select All</TextMenuItem>
      <TextMenuItem isSeparator="true"/>
      <TextMenuItem><Command command="t.clear"/>Clear</TextMenuItem>
      <TextMenuItem>No command</TextMenuItem>
      <TextMenuItem subMenuID="more">More</TextMenuItem></Menu>
    <Menu uniqueID="more"><Title>More</Title>
      <TextMenuItem maximumDepth="1"><Command command="t.other"/>Shallow</TextMenuItem>
      <TextMenuItem><Command command="t.deep"/>Deep</TextMenuItem></Menu>
    <Menu uniqueID="structure"><Title>Structure</Title>
      <TextMenuItem><Command command="t.deep"/>Deep</TextMenuItem>
      <TextMenuItem><Command command="t.other"/>Other</TextMenuItem></Menu>
    <Menu uniqueID="MenuBarHelpMenuID"><Title>Help</Title>
      <TextMenuItem><Command command="unknown.command"/>Nothing runs this</TextMenuItem></Menu>
  </MenuBar>)";

TEST_F(CarbonMenus, TheBarTakesTheDescribedMenusIntoTheirPlaces)
{
    // Filled before loading, so the first build already sees two entries: the single item with the
    // text source becomes Benzene and Pyridine, and Other follows them.
    StatusBroadcaster::SSetSourcedStringArray(samples, {{9101, "Benzene", {}}, {9102, "Pyridine", {}}}, false);
    Load(kBar);
    // File and Edit fill the program's own menus; the others are new, before the last menu; a
    // menu nothing can run in is left out.
    EXPECT_EQ(BarTitles(), (std::vector<std::string>{"Tolvarine", "File", "Edit", "More", "Structure"}));
    EXPECT_EQ(compat::GetMenuID(BarMenu("File")), kFileMenuNativeID);
    EXPECT_EQ(Titles(BarMenu("File")), (std::vector<std::string>{"Benzene", "Pyridine", "Other"}));
    const compat::MenuRef edit = BarMenu("Edit");
    // Five items are described and four arrive. "No command" has neither a command, a submenu nor
    // the separator mark; More has no command either but stays for its submenu.
    EXPECT_EQ(Titles(edit), (std::vector<std::string>{"Select All", "-", "Clear", "More"}));
    // The key is not in the menu description: it comes from the command's equivalent, where "a"
    // with shiftDown gives the key 'A' and the shift modifier.
    EXPECT_EQ(compat::GetMenuItemCommandKey(edit, 1), 'A');
    EXPECT_EQ(compat::GetMenuItemModifiers(edit, 1), compat::kMenuShiftModifier);
    EXPECT_EQ(compat::GetItemStyle(edit, 1), compat::kMenuBold);
    // The submenu is one level down: the item admitted only at the top is left out.
    const compat::MenuRef more = compat::GetMenuItemHierarchicalMenu(edit, 4);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(Titles(more), (std::vector<std::string>{"Deep"}));
    EXPECT_EQ(CarbonMenuSet::SGetXMLMenuFromNative(edit), Context::SGetMenuForID("EditMenuID"));
}

TEST_F(CarbonMenus, OpeningAMenuEnablesHidesAndMarksItsItems)
{
    Load(kBar);
    const compat::MenuRef edit = BarMenu("Edit");
    // Slot 1 belongs to t.clear, which is item 3 of Edit, after Select All and the separator.
    gStatus[1] = kDisabled;
    compat::OpenMenu(edit);
    EXPECT_EQ(shell->updates, 1) << "the titles are brought up to date first";
    EXPECT_TRUE(compat::IsMenuItemEnabled(edit, 1));
    EXPECT_FALSE(compat::IsMenuItemEnabled(edit, 3));
    EXPECT_TRUE(compat::ChooseMenuItem(edit, 1));
    EXPECT_FALSE(compat::ChooseMenuItem(edit, 3)) << "a disabled item cannot be chosen";
    EXPECT_FALSE(compat::ChooseMenuItem(edit, 2)) << "nor a separator";

    // A command that becomes hidden leaves the menu; once it shows again, the menu is rebuilt,
    // with a new submenu in place of the old one.
    const compat::MenuRef oldMore = compat::GetMenuItemHierarchicalMenu(edit, 4);
    // The rebuild drops the menu's own hold on the old submenu. This extra reference keeps the
    // handle valid for the look-up below and is given back at the end.
    compat::RetainMenu(oldMore);
    gStatus[1] = kHidden;
    // Clear is removed rather than greyed, so More moves from position 4 to 3.
    compat::OpenMenu(edit);
    EXPECT_EQ(Titles(edit), (std::vector<std::string>{"Select All", "-", "More"}));
    gStatus[1] = kEnabledUncached;
    compat::OpenMenu(edit);
    EXPECT_EQ(Titles(edit), (std::vector<std::string>{"Select All", "-", "Clear", "More"}));
    EXPECT_TRUE(compat::IsMenuItemEnabled(edit, 3));
    // The old submenu still exists through the retained reference, yet it no longer leads to an
    // XML menu; the new one at position 4 does.
    EXPECT_EQ(CarbonMenuSet::SGetXMLMenuFromNative(oldMore), nullptr);
    EXPECT_EQ(CarbonMenuSet::SGetXMLMenuFromNative(compat::GetMenuItemHierarchicalMenu(edit, 4)),
              Context::SGetMenuForID("more"));
    compat::ReleaseMenu(oldMore);
}

TEST_F(CarbonMenus, VisitingStopsAtTheFirstEnabledItemOnlyWithNoLevelsLeft)
{
    Load(kBar);
    const compat::MenuRef structure = BarMenu("Structure");
    // Item 1 of Structure now answers disabled and item 2 enabled. Whether item 1 loses its
    // enabled state therefore shows whether the walk reached it.
    gStatus[2] = kDisabled;
    {
        // From the last item: the enabled one ends the walk before the first is visited.
        EnableVisitor visitor(nullptr, nullptr, nullptr);
        EXPECT_TRUE(CarbonMenuSet::SAccept(structure, visitor, 0));
        EXPECT_TRUE(compat::IsMenuItemEnabled(structure, 1));
    }
    {
        EnableVisitor visitor(nullptr, nullptr, nullptr);
        // With levels left the walk does not stop at item 2, so item 1 is visited and takes its
        // disabled status. The result is still true, because item 2 is enabled.
        EXPECT_TRUE(CarbonMenuSet::SAccept(structure, visitor, INT_MAX));
        EXPECT_FALSE(compat::IsMenuItemEnabled(structure, 1));
    }
    for (EnableStatus& status : gStatus)
        status = kDisabled;
    EnableVisitor visitor(nullptr, nullptr, nullptr);
    EXPECT_FALSE(MenuBar::SAccept(visitor, INT_MAX)) << "nothing in the bar is enabled";
    // The program's own menu has no XML menu: its items are visited by command, and those no
    // handler runs are hidden.
    EXPECT_TRUE(Titles(BarMenu("Tolvarine")).empty());
}

TEST_F(CarbonMenus, AListThatChangesRebuildsItsMenu)
{
    StatusBroadcaster::SSetSourcedStringArray(samples, {}, false);
    Load(kBar);
    EXPECT_EQ(Titles(BarMenu("File")), (std::vector<std::string>{"Other"})) << "an empty list adds no items";
    StatusBroadcaster::SSetSourcedStringArray(samples, {{9103, "Toluene", {}}}, false);
    // The rebuild is asked for directly instead of by opening the menu. The cast is needed because
    // the context hands out the general menu set.
    std::dynamic_pointer_cast<CarbonMenuSet>(Context::SGetMenuSet())->RebuildStale(nullptr);
    EXPECT_EQ(Titles(BarMenu("File")), (std::vector<std::string>{"Toluene", "Other"}));
}

TEST_F(CarbonMenus, ItemsShowThePicturesOfTheirGraphics)
{
    // An item's picture comes from its image source; a list entry's from the source its data
    // names, and a tag that is no number names none.
    StatusBroadcaster::SAddSource({0, kDataSourceImage, "t.swatch", {}}, false);
    // The number is assigned at run time, so the list entry below has to carry it as text made
    // from this value.
    const std::uint32_t swatch = StatusBroadcaster::SGetDataSourceFromTag("t.swatch");
    StatusBroadcaster::SSetSourcedImage(swatch, Graphic::SCreate(ZVColor(1.0, 0.0, 0.0, 1.0)));
    StatusBroadcaster::SSetSourcedStringArray(samples,
                                              {{9101, "Red", {{"MenuItemGraphicTag", std::to_string(swatch)}}},
                                               {9102, "Odd", {{"MenuItemGraphicTag", "3x"}}},
                                               {9103, "Plain", {}}},
                                              false);
    Load(R"(<MenuBar>
        <Menu uniqueID="FileMenuID"><Title>File</Title>
          <TextMenuItem imageSource="t.swatch"><Command command="t.other"/>Colour</TextMenuItem>
          <TextMenuItem><Command command="t.clear"/>Clear</TextMenuItem>
          <TextMenuItem><Title textSource="t.samples"/></TextMenuItem></Menu></MenuBar>)");
    const compat::MenuRef file = BarMenu("File");
    // Stops the test if the count is off, since the loop below reads positions 1 to 5.
    ASSERT_EQ(Titles(file), (std::vector<std::string>{"Colour", "Clear", "Red", "Odd", "Plain"}));
    std::vector<bool> pictures;
    for (compat::MenuItemIndex i = 1; i <= 5; ++i)
        pictures.push_back(compat::GetMenuItemIconSurface(file, i) != nullptr);
    // Colour has an image source and Red a valid tag. Clear and Plain name no picture, and "3x" is
    // refused as a whole instead of being read as 3.
    EXPECT_EQ(pictures, (std::vector<bool>{true, false, true, false, false}));
    cairo_surface_t* red = compat::GetMenuItemIconSurface(file, 1);
    // Cairo may still hold pending drawing; the flush completes it before the pixels are read
    // directly.
    cairo_surface_flush(red);
    // One pixel is a 32-bit value with alpha on top, then red, green and blue: opaque red is FF,
    // FF, 00, 00.
    EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(red))[0], 0xFFFF0000u);
}

}  // namespace

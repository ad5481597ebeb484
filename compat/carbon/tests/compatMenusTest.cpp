// Menus made by the program and the pop-up menu, headless.
#include "compatMenus.h"
#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compat {
namespace {

// Builds menus in code and checks their items, ownership and results when a choice is scripted.
// Choices are queued on the headless backend first, and each pop-up call then takes the next one
// and returns at once, leaving a record of what was shown. Menus are reference counted: the
// fixture holds one reference to its menu, while the bar and parent items hold their own. Items
// can also carry a picture or a view that draws itself and receives the mouse.
class MenusTest : public ::testing::Test {
protected:
    // The body runs after the member initialisers, so the backend is in place and the pointer is
    // already null when the menu is created.
    MenusTest() { CreateNewMenu(200, kMenuAttrCondenseSeparators, menu); }
    ~MenusTest() override { ReleaseMenu(menu); }

    // Reads the titles through the public calls. Item numbers start at 1, so the loop includes the
    // count itself.
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (MenuItemIndex i = 1; i <= CountMenuItems(menu); ++i)
            titles.push_back(GetMenuItemText(menu, i));
        return titles;
    }

    Headless& headless = UseHeadlessBackend();
    MenuRef menu = nullptr;
};

TEST_F(MenusTest, ItemsAreInsertedAfterAnItemAndFoundByCommand)
{
    for (const char* title : {"a", "b", "c"})
        AppendMenuItemText(menu, title, 0, 0);
    // The third argument is the item to insert after, and 0 puts the new item at the front.
    ASSERT_EQ(InsertMenuItemText(menu, "after b", 2, 0, 4100), noErr);
    ASSERT_EQ(InsertMenuItemText(menu, "first", 0, 0, 4101), noErr);
    ASSERT_EQ(InsertMenuItemText(menu, "-", 99, 0, 0), noErr);  // past the end: appended
    EXPECT_EQ(Titles(), (std::vector<std::string>{"first", "a", "b", "after b", "c", "-"}));
    MenuCommand command = 0;
    // "after b" went in as item 3 and moved to 4 when "first" was put before it. With six items,
    // both 0 and 7 are out of range.
    EXPECT_EQ(GetMenuItemCommandID(menu, 4, command), noErr);
    EXPECT_EQ(command, 4100u);
    EXPECT_EQ(GetMenuItemCommandID(menu, 0, command), menuItemNotFoundErr);
    EXPECT_EQ(GetMenuItemCommandID(menu, 7, command), menuItemNotFoundErr);
    EXPECT_TRUE(IsMenuItemEnabled(menu, 1));
    EXPECT_TRUE(IsMenuItemSeparator(menu, 6));
    EnableMenuItem(menu, 6);
    EXPECT_FALSE(IsMenuItemEnabled(menu, 6)) << "a separator is never enabled";
    EXPECT_EQ(GetMenuHandle(200), menu);
    EXPECT_EQ(GetMenuHandle(201), nullptr);
    EXPECT_EQ(DeleteMenuItem(menu, 1), noErr);
    EXPECT_EQ(CountMenuItems(menu), 5);
}

TEST_F(MenusTest, APopUpMenuAnswersTheScriptedChoice)
{
    AppendMenuItemText(menu, "one", 0, 11);
    AppendMenuItemText(menu, "-", 0, 0);
    AppendMenuItemText(menu, "three", 0, 13);
    DisableMenuItem(menu, 3);
    // Each pop-up uses up one scripted choice even when the choice is refused, so three calls
    // match these three and the fourth finds nothing.
    headless.PushMenuChoice(1);
    headless.PushMenuChoice(2);  // a separator cannot be chosen
    headless.PushMenuChoice(3);  // nor a disabled item
    // The result holds the menu id in the high 16 bits and the item number in the low ones: 200 *
    // 65536 + 1 is 13107201. Zero means nothing was chosen.
    EXPECT_EQ(PopUpMenuSelect(menu, 40, 50, 1), (200u << 16) | 1);
    EXPECT_EQ(PopUpMenuSelect(menu, 40, 50, 1), 0u);
    EXPECT_EQ(PopUpMenuSelect(menu, 40, 50, 1), 0u);
    EXPECT_EQ(PopUpMenuSelect(menu, 40, 50, 1), 0u) << "nothing scripted: nothing chosen";
    ASSERT_EQ(headless.ShownMenus().size(), 4u);
    // The call takes the top before the left, while a Point starts with x, so 40, 50 is recorded
    // as {50, 40}.
    EXPECT_EQ(headless.ShownMenus()[0].where, (Point{50, 40}));
    EXPECT_EQ(headless.ShownMenus()[0].items, (std::vector<std::string>{"one", "-", "three"}));
}

TEST_F(MenusTest, APopUpMenuGivesTheCommandChosenInASubmenu)
{
    MenuRef submenu = nullptr;
    ASSERT_EQ(CreateNewMenu(201, 0, submenu), noErr);
    AppendMenuItemText(submenu, "ring", 0, 801);
    AppendMenuItemText(submenu, "chain", 0, 802);
    DisableMenuItem(submenu, 2);
    AppendMenuItemText(menu, "plain", 0, 11);
    AppendMenuItemText(menu, "bonds", 0, 0);
    SetMenuItemHierarchicalMenu(menu, 2, submenu);
    // The parent item keeps the submenu alive from here on, so the test gives up its own
    // reference.
    ReleaseMenu(submenu);
    // The first number is the item in the menu and the second the item in its submenu.
    headless.PushSubmenuChoice(2, 1);
    headless.PushSubmenuChoice(2, 2);  // disabled in the submenu
    headless.PushMenuChoice(2);  // the submenu's own item runs nothing
    headless.PushMenuChoice(1);
    EXPECT_EQ(PopUpMenuCommand(menu, 0, 0, 1), 801u);
    EXPECT_EQ(PopUpMenuCommand(menu, 0, 0, 1), 0u);
    EXPECT_EQ(PopUpMenuCommand(menu, 0, 0, 1), 0u);
    EXPECT_EQ(PopUpMenuCommand(menu, 0, 0, 1), 11u);
    headless.PushSubmenuChoice(2, 1);
    // A choice in a submenu is reported with the submenu's id, 201, and not that of the menu that
    // was popped up.
    EXPECT_EQ(PopUpMenuSelect(menu, 0, 0, 1), (201u << 16) | 1);
}

}  // namespace
}  // namespace compat

namespace compat {
namespace {

// The bar holds its menus in order, before a menu of a given id; submenus live as long as an
// item holds them; opening sends the menu's populate event and choosing posts the command only
// for an enabled item with a command.
TEST_F(MenusTest, TheBarKeepsItsMenusAndChoosingPostsEnabledCommands)
{
    MenuRef root = nullptr;
    CreateNewMenu(0, 0, root);
    EXPECT_FALSE(InsertMenu(menu, 0)) << "no bar yet";
    SetRootMenu(root);
    // The root stays in use as the bar after the test gives up its reference.
    ReleaseMenu(root);
    MenuRef last = nullptr;
    CreateNewMenu(3000, 0, last);
    // No menu has the id 0, and passing it puts the menu at the end of the bar.
    ASSERT_TRUE(InsertMenu(last, 0));
    // Inserted before the menu with id 3000, so it comes first although it was added second.
    ASSERT_TRUE(InsertMenu(menu, 3000));
    EXPECT_EQ(MenuBarMenus(), (std::vector<MenuRef>{menu, last}));
    ReleaseMenu(last);
    EXPECT_EQ(GetMenuHandle(3000), last) << "the bar keeps its menus";

    AppendMenuItemText(menu, "Select All", 0, FourCC("sall"));
    AppendMenuItemText(menu, "Clear", 0, FourCC("clea"));
    AppendMenuItemText(menu, "-", kMenuItemAttrSeparator, 0);
    AppendMenuItemText(menu, "No command", 0, 0);
    int populated = 0;
    // The handler changes the menu as it opens, so item 2 is already disabled when the choices
    // below are tried.
    InstallEventHandler(GetMenuEventTarget(menu), {{kEventClassMenu, kEventMenuPopulate}},
                        [&](EventHandlerCallRef, Event& event) {
                            ++populated;
                            DisableMenuItem(std::any_cast<MenuRef>(event.data), 2);
                            return noErr;
                        });
    std::vector<std::uint32_t> commands;
    InstallEventHandler(GetApplicationEventTarget(), {{kEventClassCommand, kEventCommandProcess}},
                        [&](EventHandlerCallRef, Event& event) {
                            commands.push_back(event.command);
                            return noErr;
                        });
    OpenMenu(menu);
    EXPECT_EQ(populated, 1);
    EXPECT_TRUE(IsMenuItemSeparator(menu, 3));
    // Four reasons to refuse: item 2 was disabled while opening, 3 is a separator, 4 has no
    // command and 9 does not exist.
    for (const MenuItemIndex item : {2, 3, 4, 9})
        EXPECT_FALSE(ChooseMenuItem(menu, item)) << item;
    EXPECT_TRUE(ChooseMenuItem(menu, 1));
    // Choosing posts the command to the queue, so the handler sees it once pending events are
    // processed.
    ProcessPendingEvents();
    EXPECT_EQ(commands, (std::vector<std::uint32_t>{FourCC("sall")}));

    MenuRef submenu = nullptr;
    CreateNewMenu(300, 0, submenu);
    ASSERT_EQ(SetMenuItemHierarchicalMenu(menu, 4, submenu), noErr);
    ReleaseMenu(submenu);
    EXPECT_EQ(GetMenuItemHierarchicalMenu(menu, 4), submenu);
    // The item held the last reference, so deleting it ends the submenu and its id can no longer
    // be found.
    DeleteMenuItem(menu, 4);
    EXPECT_EQ(GetMenuHandle(300), nullptr) << "the submenu goes with its item";

    // Taking the bar away drops its references. Menu 3000 had no other owner and goes with it.
    SetRootMenu(nullptr);
    EXPECT_EQ(GetMenuHandle(3000), nullptr);
    EXPECT_EQ(AcquireRootMenu(), nullptr);
}

// A drawn item that records what reaches it and may close the menu on a press.
class RecordingView : public MenuItemView {
public:
    explicit RecordingView(bool closesOnPress = false)
        : m_closesOnPress(closesOnPress)
    {
    }
    void WillShow() override { ++shows; }
    // Twice as wide as the square that Draw fills, so a rendering has both a painted and an
    // untouched half.
    Size PreferredSize() override { return {20, 10}; }
    void Draw(cairo_t* cr) override
    {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 0, 0, 10, 10);
        cairo_fill(cr);
    }
    void MouseDown(Point where, int) override
    {
        events.push_back("down " + std::to_string(where.x) + "," + std::to_string(where.y));
        // The cancel comes from inside the press callback, so tracking has to notice it before
        // passing on another point.
        if (m_closesOnPress)
            CancelMenuTracking();
    }
    void MouseMoved(Point where) override { events.push_back("move " + std::to_string(where.x)); }
    void MouseUp(Point where) override { events.push_back("up " + std::to_string(where.x)); }

    int shows = 0;
    std::vector<std::string> events;

private:
    bool m_closesOnPress;
};

TEST_F(MenusTest, AnItemKeepsItsPictureUntilItIsRemoved)
{
    AppendMenuItemText(menu, "with picture", 0, 4100);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 24);
    // The item takes a reference of its own, which is why the test can destroy its surface right
    // after this and still read the width.
    ASSERT_EQ(SetMenuItemIconSurface(menu, 1, picture), noErr);
    cairo_surface_destroy(picture);  // the item holds its own reference
    ASSERT_NE(GetMenuItemIconSurface(menu, 1), nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(GetMenuItemIconSurface(menu, 1)), 24);

    // Nothing that is not an image with pixels is taken; a missing item is an error.
    cairo_surface_t* empty = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    EXPECT_EQ(SetMenuItemIconSurface(menu, 1, empty), paramErr);
    cairo_surface_destroy(empty);
    // The menu has one item, so the missing item is the error here. A null surface is accepted for
    // an existing item and removes its picture, as the end of this test shows.
    EXPECT_EQ(SetMenuItemIconSurface(menu, 2, nullptr), menuItemNotFoundErr);

    headless.PushMenuChoice(1);
    EXPECT_EQ(PopUpMenuCommand(menu, 10, 10, 0), 4100u);  // a picture does not change choosing
    ASSERT_EQ(headless.ShownMenus().size(), 1u);
    EXPECT_EQ(headless.ShownMenus()[0].pictures, (std::vector<bool>{true}));

    EXPECT_EQ(SetMenuItemIconSurface(menu, 1, nullptr), noErr);
    EXPECT_EQ(GetMenuItemIconSurface(menu, 1), nullptr);
}

TEST_F(MenusTest, ADrawnItemGetsTheMouseAndIsNeverChosen)
{
    AppendMenuItemText(menu, "drawn", 0, 4100);
    // Ownership is shared with the menu, so the test can read the recorded events after tracking
    // has ended.
    auto view = std::make_shared<RecordingView>();
    ASSERT_EQ(SetMenuItemView(menu, 1, view), noErr);
    EXPECT_EQ(GetMenuItemView(menu, 1), view);

    headless.PushMenuChoice(1);
    // The item is enabled and has a command, but having a view is enough to keep it from being
    // chosen.
    EXPECT_EQ(PopUpMenuCommand(menu, 10, 10, 0), 0u);
    EXPECT_FALSE(ChooseMenuItem(menu, 1));

    // The 0 means the item is in the menu itself and not in a submenu. The first point is the
    // press, the later ones are moves, and the button comes up at the last.
    headless.PushMenuViewClick(1, 0, {{3, 4}, {5, 4}, {7, 4}});
    EXPECT_EQ(PopUpMenuSelect(menu, 10, 10, 0), 0u);
    // Two pop-ups have run by now, but WillShow was called just once.
    EXPECT_EQ(view->shows, 1);
    EXPECT_EQ(view->events, (std::vector<std::string>{"down 3,4", "move 5", "move 7", "up 7"}));
    EXPECT_FALSE(headless.ShownMenus().back().cancelled);
    EXPECT_EQ(headless.ShownMenus().back().views, (std::vector<bool>{true}));

    // Taking the view away makes it an ordinary item again.
    SetMenuItemView(menu, 1, nullptr);
    headless.PushMenuChoice(1);
    EXPECT_EQ(PopUpMenuCommand(menu, 10, 10, 0), 4100u);
}

TEST_F(MenusTest, AViewInASubmenuCanCloseTheMenuOnAPress)
{
    MenuRef submenu = nullptr;
    CreateNewMenu(201, 0, submenu);
    AppendMenuItemText(submenu, "grid", 0, 0);
    auto view = std::make_shared<RecordingView>(true);
    SetMenuItemView(submenu, 1, view);
    AppendMenuItemText(menu, "palette", 0, 0);
    SetMenuItemHierarchicalMenu(menu, 1, submenu);
    ReleaseMenu(submenu);

    // Without the cancel, the second point would add "move 9" and "up 9" to the record.
    headless.PushMenuViewClick(1, 1, {{2, 2}, {9, 9}});
    EXPECT_EQ(PopUpMenuCommand(menu, 10, 10, 0), 0u);
    // The press closed the menu: nothing more reached the view.
    EXPECT_EQ(view->events, (std::vector<std::string>{"down 2,2"}));
    // The cancelled flag tells a menu closed by its view from one whose tracking ran to the end,
    // as in the previous test.
    EXPECT_TRUE(headless.ShownMenus().back().cancelled);
}

TEST_F(MenusTest, ADrawnItemRendersAtItsPreferredSize)
{
    RecordingView view;
    // The view is rendered without belonging to a menu, so an object on the stack will do.
    const SurfacePtr picture = RenderMenuItemView(view);
    ASSERT_TRUE(picture);
    EXPECT_EQ(cairo_image_surface_get_width(picture.get()), 20);
    EXPECT_EQ(cairo_image_surface_get_height(picture.get()), 10);
    const auto* pixels = cairo_image_surface_get_data(picture.get());
    // Rows are reached through the stride, which counts bytes, so it is added to the byte pointer
    // before the cast to 32-bit pixels.
    const int stride = cairo_image_surface_get_stride(picture.get());
    // An ARGB32 pixel is one 32-bit value with alpha in the top byte, so opaque red reads
    // 0xFFFF0000. The next check takes row 5, column 15, which lies right of the 10 painted
    // columns and stays fully transparent.
    EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(pixels)[0], 0xFFFF0000u);  // drawn
    EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(pixels + 5 * stride)[15], 0u);  // left clear
}

}  // namespace
}  // namespace compat

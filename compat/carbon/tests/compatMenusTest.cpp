// Menus made by the program and the pop-up menu, headless.
#include "compatMenus.h"
#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compat {
namespace {

class MenusTest : public ::testing::Test {
protected:
    MenusTest() { CreateNewMenu(200, kMenuAttrCondenseSeparators, menu); }
    ~MenusTest() override { ReleaseMenu(menu); }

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
    ASSERT_EQ(InsertMenuItemText(menu, "after b", 2, 0, 4100), noErr);
    ASSERT_EQ(InsertMenuItemText(menu, "first", 0, 0, 4101), noErr);
    ASSERT_EQ(InsertMenuItemText(menu, "-", 99, 0, 0), noErr);  // past the end: appended
    EXPECT_EQ(Titles(), (std::vector<std::string>{"first", "a", "b", "after b", "c", "-"}));
    MenuCommand command = 0;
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
    headless.PushMenuChoice(1);
    headless.PushMenuChoice(2);  // a separator cannot be chosen
    headless.PushMenuChoice(3);  // nor a disabled item
    EXPECT_EQ(PopUpMenuSelect(menu, 40, 50, 1), (200u << 16) | 1);
    EXPECT_EQ(PopUpMenuSelect(menu, 40, 50, 1), 0u);
    EXPECT_EQ(PopUpMenuSelect(menu, 40, 50, 1), 0u);
    EXPECT_EQ(PopUpMenuSelect(menu, 40, 50, 1), 0u) << "nothing scripted: nothing chosen";
    ASSERT_EQ(headless.ShownMenus().size(), 4u);
    EXPECT_EQ(headless.ShownMenus()[0].where, (Point{50, 40}));
    EXPECT_EQ(headless.ShownMenus()[0].items, (std::vector<std::string>{"one", "-", "three"}));
}

}  // namespace
}  // namespace compat

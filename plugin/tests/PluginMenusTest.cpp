/*
 * Tests the menu readers and the CwMenuStack registry on headless native menus. Menus enter the
 * registry by their ID; DeleteSubMenu records submenus as the browser's, and a CwMenuStack object
 * on the stack guards a stretch of plug-in work, after which those recorded menus are the registry
 * again. The registry is static, so the fixture initialises it before and after each test.
 */
#include "PluginMenus.h"

#include "compatMenus.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

namespace {

class PluginMenusTest : public ::testing::Test {
protected:
    PluginMenusTest()
    {
        compat::UseHeadlessBackend();
        CwMenuStack::Initialize();
    }
    // The registry is emptied first, while the native menus its entries refer to still exist; only
    // then are they released.
    ~PluginMenusTest() override
    {
        CwMenuStack::Initialize();
        for (compat::MenuRef menu : made)
            compat::ReleaseMenu(menu);
    }
    // The native menu is noted in made and released by the fixture, so the returned wrapper must
    // not be used after the test. With items 0 the menu is empty.
    MacMenuPtr Make(compat::MenuID id, int items)
    {
        compat::MenuRef menu = nullptr;
        compat::CreateNewMenu(id, 0, menu);
        for (int i = 0; i < items; ++i)
            compat::AppendMenuItemText(menu, "item", 0, 0, nullptr);
        made.push_back(menu);
        return std::make_shared<MacMenu>(menu, false);
    }
    std::vector<compat::MenuRef> made;
};

}  // namespace

TEST_F(PluginMenusTest, ReadersFindSubmenusByMarkOrAttachment)
{
    const MacMenuPtr top = Make(200, 3);
    const MacMenuPtr sub = Make(201, 1);
    // Item 1 names its submenu only by number, through the command key and the mark; no menu 202
    // exists. As a signed char 202 is stored as -54, so the reader has to take it as unsigned to
    // answer 202.
    compat::SetMenuItemCommandKey(top->GetMenu(), 1, 27);
    compat::SetItemMark(top->GetMenu(), 1, static_cast<char>(202));
    compat::SetMenuItemHierarchicalMenu(top->GetMenu(), 2, sub->GetMenu());
    EXPECT_EQ(Menu_GetMenuID(top), 200);
    EXPECT_EQ(Menu_CountItems(top), 3);
    EXPECT_TRUE(Menu_IsNthItemSubMenu(top, 1));
    EXPECT_EQ(Menu_GetNthItemSubmenuID(top, 1), 202);
    EXPECT_TRUE(Menu_IsNthItemSubMenu(top, 2));
    EXPECT_EQ(Menu_GetNthItemSubmenuID(top, 2), 201);
    EXPECT_FALSE(Menu_IsNthItemSubMenu(top, 3));
    EXPECT_EQ(Menu_GetNthItemSubmenuID(top, 3), 0);

    // Two kinds of nothing: a null wrapper pointer, and a wrapper whose native menu is null. The
    // readers accept both.
    const MacMenuPtr none;
    const auto empty = std::make_shared<MacMenu>(nullptr, false);
    EXPECT_EQ(Menu_GetMenuID(none), 0);
    EXPECT_EQ(Menu_CountItems(empty), 0);
    EXPECT_FALSE(Menu_IsNthItemSubMenu(empty, 1));
}

TEST_F(PluginMenusTest, RegistryKeepsOnlyMenusWithANativeMenu)
{
    const MacMenuPtr menu = Make(300, 0);
    MenuMgr_InsertMenu(menu);
    EXPECT_EQ(CwMenuStack::GetMenu(300), menu);
    // Setting a wrapper without a native menu removes the entry under that ID instead of keeping
    // the earlier menu.
    CwMenuStack::SetMenu(300, std::make_shared<MacMenu>(nullptr, false));
    EXPECT_EQ(CwMenuStack::GetMenu(300), nullptr);
}

// Submenus found below the top level are kept as the browser's; the last guard to go puts them
// back as the registry, and only the outermost guard works.
TEST_F(PluginMenusTest, NestedGuardsRestoreTheRecordedMenusOnce)
{
    const MacMenuPtr top = Make(400, 1);
    const MacMenuPtr sub = Make(401, 0);
    compat::SetMenuItemHierarchicalMenu(top->GetMenu(), 1, sub->GetMenu());
    MenuMgr_InsertMenu(sub);
    // The walk starts at top with depth 0, so top itself is not recorded and only its submenu 401
    // is.
    CwMenuStack::DeleteSubMenu(top, 0);
    EXPECT_EQ(CwMenuStack::BrowserMenus().count(401), 1u);
    EXPECT_EQ(CwMenuStack::BrowserMenus().count(400), 0u);

    const MacMenuPtr own = Make(402, 0);
    {
        const CwMenuStack outer;
        MenuMgr_InsertMenu(own);
        {
            const CwMenuStack inner;
            EXPECT_EQ(CwMenuStack::Depth(), 2);
        }
        // The inner guard has ended, but the menu added under the outer one is still registered.
        EXPECT_EQ(CwMenuStack::GetMenu(402), own);
    }
    EXPECT_EQ(CwMenuStack::Depth(), 0);
    // Menu 402 was added inside the guard and never recorded as the browser's, so it goes; 401 was
    // recorded and comes back.
    EXPECT_EQ(CwMenuStack::GetMenu(402), nullptr);
    EXPECT_EQ(CwMenuStack::GetMenu(401), sub);
}

TEST_F(PluginMenusTest, GuardWithEmptyRegistriesLeavesThemEmpty)
{
    {
        // Created and destroyed at once, with nothing registered or recorded to put back.
        const CwMenuStack guard;
    }
    EXPECT_TRUE(CwMenuStack::PluginMenus().empty());
    EXPECT_TRUE(CwMenuStack::BrowserMenus().empty());
}

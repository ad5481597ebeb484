// Run-time command ids, menu wrappers, menu selections and the context pop-up menu.
#include "MenuUtilities.h"
#include "AppGlobals.h"
#include "EnableVisitor.h"
#include "ZvFrontEndService.h"
#include "ZvGuiModelService.h"
#include "ZvServices.h"

#include "compatHeadless.h"
#include "compatMenus.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The id pool and gQuit are process-wide, so both ends of a test reset the pool, and the
// destructor also clears gQuit in case a test stopped while it was set.
class CommandIDs : public ::testing::Test {
protected:
    CommandIDs() { MenuMgr_ResetCommandIDsForTesting(); }
    ~CommandIDs() override
    {
        gQuit = false;
        MenuMgr_ResetCommandIDsForTesting();
    }
};

// Returned ids are reused newest first: 4097 and then 4098 go back, so 4098 comes out before 4097,
// and the next fresh id is 4099.
TEST_F(CommandIDs, ThePoolHandsOutGivenBackIdsFirstAndEndsAt8191)
{
    EXPECT_EQ(MenuMgr_AllocateCommandID(), 4096u);
    EXPECT_EQ(MenuMgr_AllocateCommandID(), 4097u);
    EXPECT_EQ(MenuMgr_AllocateCommandID(), 4098u);
    MenuMgr_DeallocateCommandID(4097);
    MenuMgr_DeallocateCommandID(4098);
    EXPECT_EQ(MenuMgr_AllocateCommandID(), 4098u);
    EXPECT_EQ(MenuMgr_AllocateCommandID(), 4097u);
    EXPECT_EQ(MenuMgr_AllocateCommandID(), 4099u);

    // Ids outside the pool, never handed out, or given back while quitting are ignored.
    for (const std::uint32_t id : {4095u, 8192u, 5000u, 0u})
        MenuMgr_DeallocateCommandID(id);
    gQuit = true;
    MenuMgr_DeallocateCommandID(4096);
    gQuit = false;
    // Had the return of 4096 during quitting counted, 4096 would come out here. 5000 lies inside
    // the range but had not been handed out, so it was refused as well.
    EXPECT_EQ(MenuMgr_AllocateCommandID(), 4100u);

    MenuMgr_ResetCommandIDsForTesting();
    std::uint32_t last = 0;
    for (int i = 0; i < 4096; ++i)
        last = MenuMgr_AllocateCommandID();
    // The range 4096 to 8191 holds exactly 4096 ids, so the loop takes the last one. After that 0
    // means that none is left, until an id is given back.
    EXPECT_EQ(last, 8191u);
    EXPECT_EQ(MenuMgr_AllocateCommandID(), 0u) << "used up";
    MenuMgr_DeallocateCommandID(8191);
    EXPECT_EQ(MenuMgr_AllocateCommandID(), 8191u);
}

// The headless backend has to be chosen before the menu is created. The fixture made the menu and
// releases it itself; the wrapper is only handed the reference.
class MenuWrappers : public ::testing::Test {
protected:
    MenuWrappers()
    {
        compat::UseHeadlessBackend();
        compat::CreateNewMenu(300, 0, menu);
        wrapper = std::make_shared<MacMenu>(menu, false);
    }
    ~MenuWrappers() override { compat::ReleaseMenu(menu); }

    compat::MenuRef menu = nullptr;
    std::shared_ptr<MacMenu> wrapper;
};

// Position 0 appends, and position n inserts after item n. The items end up as 1, 2, 3, 4100, 4
// and the separator, which is why index 5 reads 4 and index 7 is past the end.
TEST_F(MenuWrappers, ItemsAreAddedAfterAPositionAndReadBackByIndex)
{
    for (std::uint32_t id = 1; id <= 4; ++id)
        Menu_AddItem(wrapper, "item", id, 0);
    Menu_AddItem(wrapper, "after three", 4100, 3);
    Menu_AddItem(wrapper, "-", 0, 0);
    EXPECT_EQ(Menu_GetNthItem(wrapper, 4), 4100u) << "position 3: the new item is the fourth";
    EXPECT_EQ(Menu_GetNthItem(wrapper, 5), 4u);
    EXPECT_TRUE(compat::IsMenuItemEnabled(menu, 4));
    EXPECT_FALSE(compat::IsMenuItemEnabled(menu, 6)) << "a separator";
    EXPECT_EQ(Menu_GetNthItem(wrapper, 7), 0u);
    EXPECT_EQ(Menu_GetNthItem(nullptr, 1), 0u);
    EXPECT_EQ(Menu_GetNthItem(std::make_shared<MacMenu>(nullptr, false), 1), 0u);
    Menu_AddItem(nullptr, "nowhere", 1, 0);
    EXPECT_FALSE(IsMyMenu(wrapper));

    // A selection packs the menu id into the high 16 bits and the item's 1-based index into the
    // low 16, so this one means item 4 of menu 300.
    EXPECT_EQ(MenuMgr_GetItemID((300u << 16) | 4), 4100u);
    EXPECT_EQ(MenuMgr_GetItemID(300u << 16), 0u) << "item 0: nothing chosen";
    EXPECT_EQ(MenuMgr_GetItemID((300u << 16) | 7), 0u) << "past the last item";
    EXPECT_EQ(MenuMgr_GetItemID((301u << 16) | 1), 0u) << "no such menu";
}

// A GUI description with one context menu, built by the front end from three commands.
class GuiWithMenu : public ZvGuiModelService {
public:
    // The returned pointer is a non-null token, not a real object: nothing here may dereference
    // it, and its deleter does nothing. Any usage other than "DocumentWindow" has no menu.
    std::shared_ptr<ToolbarContext::XMLMenu> SGetMenuForUsage(const std::string& usage) override
    {
        asked.push_back(usage);
        if (usage != "DocumentWindow")
            return nullptr;
        return std::shared_ptr<ToolbarContext::XMLMenu>(reinterpret_cast<ToolbarContext::XMLMenu*>(0x1000),
                                                        [](ToolbarContext::XMLMenu*) {});
    }
    std::vector<std::string> asked;
};

class FrontEndBuildingMenus : public ZvFrontEndService {
public:
    // Ignores the description, which is only a token, and adds three fixed commands. The visitor
    // is recorded so the test can see that it was passed through.
    std::shared_ptr<void> BuildPopUpMenu(compat::Menu& menu, const std::shared_ptr<ToolbarContext::XMLMenu>&,
                                         GUIVisitor* visitor) override
    {
        visitors.push_back(visitor);
        for (const std::uint32_t command : {601u, 602u, 603u})
            compat::AppendMenuItemText(&menu, "command", 0, command);
        return std::make_shared<int>(0);
    }
    std::vector<GUIVisitor*> visitors;
};

TEST_F(MenuWrappers, APopUpMenuFromTheGUIDescription)
{
    compat::Headless& headless = compat::UseHeadlessBackend();
    // This has to come before the services are installed, since it checks the answer without them.
    EXPECT_EQ(PopUpMenu_Select(nullptr, "DocumentWindow", 10, 20, 1), 0u) << "no GUI description";

    auto gui = std::make_shared<GuiWithMenu>();
    auto frontEnd = std::make_shared<FrontEndBuildingMenus>();
    const auto previousGui = ZvServices::GuiModel().Install(gui);
    const auto previousFrontEnd = ZvServices::FrontEnd().Install(frontEnd);
    EnableVisitor visitor(nullptr, nullptr, nullptr);
    EXPECT_EQ(PopUpMenu_Select(&visitor, "Palette", 10, 20, 1), 0u) << "no menu for the usage";
    // One choice is queued, for the second item, which carries command 602. The first pop-up uses
    // it up, so the next one ends with nothing chosen and gives 0.
    headless.PushMenuChoice(2);
    EXPECT_EQ(PopUpMenu_Select(&visitor, "DocumentWindow", 10, 20, 1), 602u);
    EXPECT_EQ(PopUpMenu_Select(&visitor, "DocumentWindow", 10, 20, 1), 0u) << "nothing chosen";
    // Three calls were made but two visitors recorded: the "Palette" call ended before the front
    // end was asked to build anything.
    EXPECT_EQ(frontEnd->visitors, (std::vector<GUIVisitor*>{&visitor, &visitor}));
    ASSERT_FALSE(headless.ShownMenus().empty());
    // The call takes the horizontal position first, while Point stores the vertical one first, so
    // 10, 20 becomes {20, 10}.
    EXPECT_EQ(headless.ShownMenus().back().where, (compat::Point{20, 10}));
    EXPECT_EQ(compat::GetMenuHandle(0), nullptr) << "the menu went with the call";
    ZvServices::GuiModel().Install(previousGui);
    ZvServices::FrontEnd().Install(previousFrontEnd);
}

}  // namespace

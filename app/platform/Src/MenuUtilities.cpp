/*
 * Hands out menu command ids and offers helpers that add items, look up their commands and run a
 * pop-up menu. Ids come from a pool that reuses returned ones before taking new ones.
 * PopUpMenu_Select builds a temporary menu from a usage name, lets the user choose, and turns the
 * packed selection into a command id through MenuMgr_GetItemID. The id functions and the look-ups
 * report failure or no choice as 0.
 */
#include "MenuUtilities.h"

#include "AppGlobals.h"
#include "ZvFrontEndService.h"
#include "ZvGuiModelService.h"
#include "ZvServices.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The pool: the next id never handed out and the ids given back, last in first out.
std::uint32_t sNextCommandID = kFirstMenuCommandID;
std::vector<std::uint32_t> sGivenBack;

// The program's own menus; nothing adds to the set on this platform.
std::set<std::shared_ptr<MacMenu>> sMyMenus;

}  // namespace

// After handing out the first two ids and getting the first one back, the next call returns that
// first id again. Callers have to check for 0, which means that the range is used up.
std::uint32_t MenuMgr_AllocateCommandID()
{
    if (!sGivenBack.empty()) {
        const std::uint32_t id = sGivenBack.back();
        sGivenBack.pop_back();
        return id;
    }
    if (sNextCommandID > kLastMenuCommandID)
        return 0;
    return sNextCommandID++;
}

// Ids outside the range or never handed out are ignored, as is everything during quit. An id must
// be given back only once, since a second return would put it in the pool twice.
void MenuMgr_DeallocateCommandID(std::uint32_t id)
{
    if (gQuit || id < kFirstMenuCommandID || id >= sNextCommandID || id > kLastMenuCommandID)
        return;
    sGivenBack.push_back(id);
}

// Ids still in use can be handed out again after this.
void MenuMgr_ResetCommandIDsForTesting()
{
    sNextCommandID = kFirstMenuCommandID;
    sGivenBack.clear();
}

// Counts items from 1 and returns the item's command id, not the item.
std::uint32_t Menu_GetNthItem(const std::shared_ptr<MacMenu>& menu, std::int16_t index)
{
    if (!menu || !menu->GetMenu() || index < 1)
        return 0;
    compat::MenuCommand command = 0;
    if (compat::GetMenuItemCommandID(menu->GetMenu(), static_cast<compat::MenuItemIndex>(index), command) !=
        compat::noErr)
        return 0;
    return command;
}

void Menu_AddItem(const std::shared_ptr<MacMenu>& menu, const std::string& title, std::uint32_t commandId,
                  std::int16_t position)
{
    if (!menu || !menu->GetMenu())
        return;
    const compat::MenuRef ref = menu->GetMenu();
    compat::MenuItemIndex added = 0;
    if (position != 0) {
        const auto after = static_cast<compat::MenuItemIndex>(position);
        if (compat::InsertMenuItemText(ref, title, after, 0, commandId) != compat::noErr)
            return;
        // Inserting past the end appends, so the position is capped at the count before insertion.
        // With three items, position 2 gives item 3 and position 10 gives item 4.
        added = static_cast<compat::MenuItemIndex>(std::min<int>(after, compat::CountMenuItems(ref) - 1) + 1);
    } else if (compat::AppendMenuItemText(ref, title, 0, commandId, &added) != compat::noErr) {
        return;
    }
    // A title of "-" makes a separator, which is not enabled.
    if (title != "-")
        compat::EnableMenuItem(ref, added);
}

// The high word holds the menu id and the low word the item, so 0x00050003 is item 3 of menu 5.
// Item 0 means that nothing was chosen.
std::uint32_t MenuMgr_GetItemID(std::uint32_t selection)
{
    const auto menuID = static_cast<compat::MenuID>(static_cast<std::uint16_t>(selection >> 16));
    const auto item = static_cast<compat::MenuItemIndex>(selection & 0xFFFFu);
    const compat::MenuRef menu = compat::GetMenuHandle(menuID);
    if (!menu || item == 0 || item > compat::CountMenuItems(menu))
        return 0;
    compat::MenuCommand command = 0;
    return compat::GetMenuItemCommandID(menu, item, command) == compat::noErr ? command : 0;
}

std::uint32_t PopUpMenu_Select(GUIVisitor* visitor, const std::string& usage, std::int16_t top, std::int16_t left,
                               std::int16_t item)
{
    const std::shared_ptr<ToolbarContext::XMLMenu> description = ZvServices::GuiModel()->SGetMenuForUsage(usage);
    if (!description)
        return 0;
    compat::MenuRef menu = nullptr;
    if (compat::CreateNewMenu(0, compat::kMenuAttrCondenseSeparators, menu) != compat::noErr || !menu)
        return 0;
    // The wrapper keeps the menu while it lives; the menu goes with the wrapper at the end.
    struct Release {
        compat::MenuRef menu;
        ~Release() { compat::ReleaseMenu(menu); }
    } release{menu};
    // Declared after the release guard so that it is destroyed before the menu is released. The
    // selection is resolved in the return statement, while both still exist.
    const std::shared_ptr<void> wrapper = ZvServices::FrontEnd()->BuildPopUpMenu(*menu, description, visitor);
    const std::uint32_t selection =
        compat::PopUpMenuSelect(menu, top, left, static_cast<compat::MenuItemIndex>(std::max<int>(0, item)));
    return MenuMgr_GetItemID(selection);
}

bool IsMyMenu(const std::shared_ptr<MacMenu>& menu) { return sMyMenus.count(menu) != 0; }

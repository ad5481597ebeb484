// Menus made by the program: items with UTF-8 titles, command ids, an enabled state and a mark,
// and the pop-up menu shown at a point. A menu is reference counted (CreateNewMenu gives the
// first reference); while it lives, GetMenuHandle finds it by its id. Items are numbered from 1.
#pragma once

#include "compatCarbonTypes.h"

#include <cstdint>
#include <string>

namespace compat {

class Menu;
using MenuRef = Menu*;
using MenuID = std::int16_t;
using MenuItemIndex = std::uint16_t;
using MenuCommand = std::uint32_t;

inline constexpr std::uint32_t kMenuAttrCondenseSeparators = 1u << 3;
inline constexpr OSStatus menuItemNotFoundErr = -5620;

// Marks: none, the check mark, the mixed (dash) mark.
inline constexpr char kNoMark = 0;
inline constexpr char kCheckMark = 0x12;
inline constexpr char kDashMark = '-';

OSStatus CreateNewMenu(MenuID id, std::uint32_t attributes, MenuRef& menu);
void RetainMenu(MenuRef menu);
// The menu goes with its last reference.
void ReleaseMenu(MenuRef menu);
MenuID GetMenuID(MenuRef menu);
std::uint32_t GetMenuAttributes(MenuRef menu);
// The live menu of that id (the newest when several have it); null when there is none.
MenuRef GetMenuHandle(MenuID id);

std::uint16_t CountMenuItems(MenuRef menu);
// Inserts an item after `afterItem` (0: before the first); a title "-" makes a separator, which
// is never enabled. Other items start enabled.
OSStatus InsertMenuItemText(MenuRef menu, const std::string& title, MenuItemIndex afterItem, std::uint32_t attributes,
                            MenuCommand command);
OSStatus AppendMenuItemText(MenuRef menu, const std::string& title, std::uint32_t attributes, MenuCommand command,
                            MenuItemIndex* index = nullptr);
OSStatus DeleteMenuItem(MenuRef menu, MenuItemIndex item);

OSStatus GetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand& command);
OSStatus SetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand command);
std::string GetMenuItemText(MenuRef menu, MenuItemIndex item);
OSStatus SetMenuItemText(MenuRef menu, MenuItemIndex item, const std::string& title);
bool IsMenuItemSeparator(MenuRef menu, MenuItemIndex item);
void EnableMenuItem(MenuRef menu, MenuItemIndex item);
void DisableMenuItem(MenuRef menu, MenuItemIndex item);
bool IsMenuItemEnabled(MenuRef menu, MenuItemIndex item);
void SetItemMark(MenuRef menu, MenuItemIndex item, char mark);
char GetItemMark(MenuRef menu, MenuItemIndex item);

// Shows the menu at the global point (top, left) with `popUpItem` under the mouse and waits for
// the choice: the menu id in the high 16 bits and the chosen item in the low 16 bits, 0 when
// nothing was chosen. Disabled items and separators cannot be chosen. Headless, the choice is
// the next scripted menu choice (Headless::PushMenuChoice), none when none is scripted.
std::uint32_t PopUpMenuSelect(MenuRef menu, std::int16_t top, std::int16_t left, MenuItemIndex popUpItem);

}  // namespace compat

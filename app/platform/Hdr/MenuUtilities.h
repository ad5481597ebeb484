// Menu items made while the program runs (recent files, scripts, samples, windows, pop-up menus
// of dialog items): command ids from a fixed pool, menu wrappers, the item of a menu selection
// and the context pop-up menu of the GUI description. Main thread only.
#pragma once

#include "compatMenus.h"

#include <cstdint>
#include <memory>
#include <string>

class GUIVisitor;

// The pool's ids: 4096 to 8191; 0 is no id.
inline constexpr std::uint32_t kFirstMenuCommandID = 4096;
inline constexpr std::uint32_t kLastMenuCommandID = 8191;

// The id given back last, else the next id never handed out; 0 when the pool is used up.
std::uint32_t MenuMgr_AllocateCommandID();
// Gives an id back for reuse; ignored while quitting and for ids outside the pool or never
// handed out. Each id is given back once (not checked).
void MenuMgr_DeallocateCommandID(std::uint32_t id);
// Starts the pool afresh (tests only: the pool lives as long as the process).
void MenuMgr_ResetCommandIDsForTesting();

// A wrapper of a menu, handed around by shared pointer; it does not release the menu.
class MacMenu {
public:
    MacMenu(compat::MenuRef menu, bool flag)
        : m_menu(menu)
        , m_flag(flag)
    {
    }
    virtual ~MacMenu() = default;
    compat::MenuRef GetMenu() const { return m_menu; }
    bool GetFlag() const { return m_flag; }

private:
    compat::MenuRef m_menu;
    bool m_flag;
};

// The command id of the item at the 1-based index; 0 without a wrapper, a menu or such an item.
std::uint32_t Menu_GetNthItem(const std::shared_ptr<MacMenu>& menu, std::int16_t index);
// Adds an item (UTF-8 title) after the item at `position`, or at the end when it is 0; the item is
// enabled unless its title is "-" (a separator). Nothing without a wrapper or a menu.
void Menu_AddItem(const std::shared_ptr<MacMenu>& menu, const std::string& title, std::uint32_t commandId,
                  std::int16_t position);
// The command id of a menu selection (menu id in the high 16 bits, 1-based item in the low 16);
// 0 for an unknown menu, item 0 or an item past the menu's end.
std::uint32_t MenuMgr_GetItemID(std::uint32_t selection);
// Shows the context pop-up menu that the GUI description gives for the usage, enabled and checked
// by the visitor, at the global position with `item` under the mouse; the chosen command id, 0
// for none (and without a GUI description).
std::uint32_t PopUpMenu_Select(GUIVisitor* visitor, const std::string& usage, std::int16_t top, std::int16_t left,
                               std::int16_t item);
// Whether the menu is one of the program's own menus; nothing adds to that set, so false.
bool IsMyMenu(const std::shared_ptr<MacMenu>& menu);

#pragma once
// Menus inside the browser: readers of a menu's items and submenus, and the process-wide
// registries of the plug-in's hierarchical menus, which a scoped guard keeps while the plug-in
// shows menus of its own. Main thread only.

#include "MenuUtilities.h"

#include <cstdint>
#include <map>
#include <memory>

using MacMenuPtr = std::shared_ptr<MacMenu>;

// An empty pointer or a wrapper without a native menu gives 0 or false. Items count from 1.
std::int16_t Menu_GetMenuID(const MacMenuPtr& menu);
std::uint16_t Menu_CountItems(const MacMenuPtr& menu);
// An item with a submenu: marked by the command character 27 (the submenu's id in the mark), or
// attached to it directly.
bool Menu_IsNthItemSubMenu(const MacMenuPtr& menu, std::uint16_t item);
std::int16_t Menu_GetNthItemSubmenuID(const MacMenuPtr& menu, std::uint16_t item);

class CwMenuStack {
public:
    // The outermost guard records the menus of the browser's resource file with their submenus
    // (there is none on this platform) and puts the plug-in's menus in place; the last one to go
    // puts back the recorded ones.
    CwMenuStack();
    ~CwMenuStack();
    CwMenuStack(const CwMenuStack&) = delete;
    CwMenuStack& operator=(const CwMenuStack&) = delete;

    // Empties both registries.
    static void Initialize();
    static MacMenuPtr GetMenu(std::int16_t id);
    // With a native menu stores it under the id; otherwise removes the id.
    static void SetMenu(std::int16_t id, const MacMenuPtr& menu);
    // Walks the submenus recorded for the menu's items; a menu below the top level is kept among
    // the browser's menus.
    static void DeleteSubMenu(const MacMenuPtr& menu, int level);

    static int Depth() { return sMenuRefCounter; }
    static const std::map<std::int16_t, MacMenuPtr>& PluginMenus() { return sPluginMenus; }
    static const std::map<std::int16_t, MacMenuPtr>& BrowserMenus() { return sBrowserMenus; }

private:
    static std::int16_t sMenuRefCounter;
    static std::map<std::int16_t, MacMenuPtr> sPluginMenus;
    static std::map<std::int16_t, MacMenuPtr> sBrowserMenus;
};

// Records the menu under its id. Submenus are attached to their items on this platform, so
// nothing is inserted into the menu bar.
void MenuMgr_InsertMenu(const MacMenuPtr& menu);

#pragma once
// The menu bar "MainMenu" described in code (File, Edit, Help), used while no GUI description
// is loaded, and its keyboard equivalents (Ctrl with the item's letter, Shift for the second item
// on a letter).

#include "CommandStash.h"

#include "compatMenus.h"

#include <cstdint>
#include <string>
#include <vector>

struct MainMenuItem {
    const char* menu;
    const char* title;
    CommandNumber command;
    char key;  // 0: none
    bool shift;
};
const std::vector<MainMenuItem>& MainMenuItems();

// The command of a key with its modifiers (Ctrl reaches the program as the command key); 0 for
// none.
CommandNumber AcceleratorCommand(std::uint32_t keyCode, std::uint32_t modifiers);

// The menu bar's menu of that title once SetUpMenus ran; null otherwise.
compat::MenuRef MainMenuHandle(const std::string& title);

// The menus made from the GUI description whose sources changed take their current titles and
// lists (the menus described here never change).
void RefreshMainMenus();
// Tests: the menu bar SetUpMenus made is gone, so that it makes it again.
void ForgetMainMenusForTesting();

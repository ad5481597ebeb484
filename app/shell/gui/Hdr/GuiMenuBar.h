#pragma once
// What the native menu bar is built from when a GUI description is loaded: the menus of the
// menu set's main bar with their items, and the commands of the description's key equivalents.

#include "CommandStash.h"

#include <cstdint>
#include <string>
#include <vector>

struct DescribedMenuItem {
    std::string title;
    CommandNumber command = 0;
    bool separator = false;
};

struct DescribedMenu {
    std::string title;
    std::vector<DescribedMenuItem> items;
};

// The main bar of the current context's menu set, leaving out what is not for this platform
// and items whose title is missing; empty without a context or a main bar.
std::vector<DescribedMenu> DescribedMainMenuBar();
// Whether a command set of the description carries key equivalents.
bool HasDescribedAccelerators();
// The command whose key equivalent is that character (upper case for letters) with those
// modifiers; 0 for none.
CommandNumber DescribedAcceleratorCommand(std::uint16_t character, bool shift, bool option, bool command);

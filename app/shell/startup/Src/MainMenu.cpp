#include "MainMenu.h"

#include "AppStartup.h"
#include "FontMenu.h"
#include "GuiMenuBar.h"
#include "MenuTitles.h"
#include "PlatformHooks.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "compatCarbonTypes.h"
#include "compatMenus.h"

namespace {

constexpr CommandNumber Code(const char (&text)[5]) { return compat::FourCC(text); }

// Physical keys of the letters the menu bar uses (the platform's virtual key codes).
constexpr std::uint32_t KeyOf(char letter)
{
    switch (letter) {
    case 'A':
        return 0;
    case 'C':
        return 8;
    case 'N':
        return 45;
    case 'O':
        return 31;
    case 'Q':
        return 12;
    case 'S':
        return 1;
    case 'V':
        return 9;
    case 'W':
        return 13;
    case 'X':
        return 7;
    case 'Y':
        return 16;
    case 'Z':
        return 6;
    default:
        return 0xFFFF;
    }
}

// The character of a letter key (the inverse of KeyOf, for every letter); 0 for other keys.
constexpr std::uint16_t LetterOf(std::uint32_t keyCode)
{
    constexpr char kLetters[] = "ASDFHGZXCV\0BQWERYT";
    if (keyCode < 18 && keyCode != 10)
        return static_cast<std::uint16_t>(kLetters[keyCode]);
    switch (keyCode) {
    case 31:
        return 'O';
    case 32:
        return 'U';
    case 34:
        return 'I';
    case 35:
        return 'P';
    case 37:
        return 'L';
    case 38:
        return 'J';
    case 40:
        return 'K';
    case 45:
        return 'N';
    case 46:
        return 'M';
    default:
        return 0;
    }
}

constexpr compat::MenuID kFileMenuID = 129;
constexpr compat::MenuID kEditMenuID = 130;
constexpr compat::MenuID kHelpMenuID = 131;

// The titles of the menus made from the GUI description, with their ids.
std::vector<std::pair<std::string, compat::MenuID>>& DescribedMenuTitles()
{
    static std::vector<std::pair<std::string, compat::MenuID>> titles;
    return titles;
}

void FillMenu(compat::MenuRef menu, const DescribedMenu& description)
{
    for (const DescribedMenuItem& item : description.items)
        compat::AppendMenuItemText(menu, item.separator ? "-" : item.title, 0, item.command, nullptr);
}

}  // namespace

const std::vector<MainMenuItem>& MainMenuItems()
{
    static const std::vector<MainMenuItem> items = {
        {"File", "New", kNewDocumentCommand, 'N', false},
        {"File", "Open...", kOpenDocumentCommand, 'O', false},
        {"File", "Close", kCloseDocumentCommand, 'W', false},
        {"File", "Close All", kCloseAllDocumentsCommand, 'W', true},
        {"File", "Save", kSaveDocumentCommand, 'S', false},
        {"File", "Save As...", kSaveDocumentAsCommand, 'S', true},
        {"File", "Revert", 23, 0, false},
        {"File", "Quit", kQuitCommand, 'Q', false},
        {"Edit", "Undo", Code("undo"), 'Z', false},
        {"Edit", "Redo", Code("redo"), 'Y', false},
        {"Edit", "Cut", Code("cut "), 'X', false},
        {"Edit", "Copy", Code("copy"), 'C', false},
        {"Edit", "Paste", Code("past"), 'V', false},
        {"Edit", "Clear", Code("clea"), 0, false},
        {"Edit", "Select All", Code("sall"), 'A', false},
        {"Help", "Help Contents", 1, 0, false},
        {"Help", "Getting Started", 3, 0, false},
        {"Help", "Tutorials", 6, 0, false},
        {"Help", "Shortcuts and Keys", 2, 0, false},
        {"Help", "What's New", 4, 0, false},
        {"Help", "How to Use Help", 9, 0, false},
    };
    return items;
}

CommandNumber AcceleratorCommand(std::uint32_t keyCode, std::uint32_t modifiers)
{
    // Ctrl comes as the command key; Shift picks the second item on a key.
    if (!(modifiers & compat::cmdKey) || (modifiers & compat::optionKey))
        return 0;
    const bool shift = (modifiers & compat::shiftKey) != 0;
    // The GUI description's key equivalents, when it has any, replace the ones described here.
    if (HasDescribedAccelerators())
        return DescribedAcceleratorCommand(LetterOf(keyCode), shift, false, true);
    for (const MainMenuItem& item : MainMenuItems())
        if (item.key && KeyOf(item.key) == keyCode && item.shift == shift)
            return item.command;
    return 0;
}

void SetUpMenus()
{
    FontMgr_UpdateFontMenuSource();
    if (ShouldApp_SetMenus(7)) {
        // The menu update of a reason that asks for it belongs to the menus' own pass.
    }
    // A menu is populated when it is built, as it would be when it opens: its titles and the
    // lists of the special folders are made current first.
    App_SetMenus(ZvServices::View()->FrontDocument(), false);
    // The GUI description's main bar, in its order from the first menu id on.
    const std::vector<DescribedMenu> described = DescribedMainMenuBar();
    compat::MenuID next = kFileMenuID;
    for (const DescribedMenu& description : described) {
        compat::MenuRef menu = nullptr;
        const compat::MenuID id = next++;
        if (compat::GetMenuHandle(id) || compat::CreateNewMenu(id, 0, menu) != compat::noErr)
            continue;
        DescribedMenuTitles().emplace_back(description.title, id);
        FillMenu(menu, description);
    }
    // No GUI description is loaded: the menu bar described here, "MainMenu" (made once).
    for (const auto& [id, title] : {std::pair{kFileMenuID, "File"}, {kEditMenuID, "Edit"}, {kHelpMenuID, "Help"}}) {
        if (!described.empty())
            break;
        compat::MenuRef menu = nullptr;
        if (compat::GetMenuHandle(id) || compat::CreateNewMenu(id, 0, menu) != compat::noErr)
            continue;
        for (const MainMenuItem& item : MainMenuItems())
            if (std::string(item.menu) == title)
                compat::AppendMenuItemText(menu, item.title, 0, item.command, nullptr);
    }
    // The keyboard equivalents: a key that no window took becomes its item's command. Set-up runs
    // once, so this handler is installed once.
    compat::InstallEventHandler(
        compat::GetApplicationEventTarget(), {{compat::kEventClassKeyboard, compat::kEventRawKeyDown}},
        [](compat::EventHandlerCallRef, compat::Event& event) {
            const CommandNumber command = AcceleratorCommand(event.keyCode, event.modifiers);
            if (!command)
                return compat::eventNotHandledErr;
            compat::Event commandEvent;
            commandEvent.eventClass = kEventClassCommand;
            commandEvent.kind = kEventCommandProcess;
            commandEvent.command = command;
            commandEvent.time = event.time;
            return compat::SendEventToEventTarget(commandEvent, compat::GetApplicationEventTarget());
        });
}

compat::MenuRef MainMenuHandle(const std::string& title)
{
    for (const auto& [described, id] : DescribedMenuTitles())
        if (described == title)
            return compat::GetMenuHandle(id);
    if (!DescribedMenuTitles().empty())
        return nullptr;
    if (title == "File")
        return compat::GetMenuHandle(kFileMenuID);
    if (title == "Edit")
        return compat::GetMenuHandle(kEditMenuID);
    if (title == "Help")
        return compat::GetMenuHandle(kHelpMenuID);
    return nullptr;
}

void RefreshMainMenus()
{
    const std::vector<DescribedMenu> described = DescribedMainMenuBar();
    // The menus were made in the description's order; a description changed since keeps the
    // menus it still matches.
    const auto& made = DescribedMenuTitles();
    for (std::size_t i = 0; i < made.size() && i < described.size(); ++i) {
        const compat::MenuRef menu = compat::GetMenuHandle(made[i].second);
        if (!menu)
            continue;
        while (compat::CountMenuItems(menu) > 0)
            compat::DeleteMenuItem(menu, compat::CountMenuItems(menu));
        FillMenu(menu, described[i]);
    }
}

void ForgetMainMenusForTesting()
{
    std::vector<compat::MenuID> ids{kFileMenuID, kEditMenuID, kHelpMenuID};
    for (const auto& [title, id] : DescribedMenuTitles())
        ids.push_back(id);
    for (const compat::MenuID id : ids)
        // Nobody else keeps these menus: one release each frees them.
        for (compat::MenuRef menu = compat::GetMenuHandle(id); menu; menu = compat::GetMenuHandle(id)) {
            const std::uint16_t before = compat::CountMenuItems(menu);
            compat::ReleaseMenu(menu);
            if (compat::GetMenuHandle(id) == menu && compat::CountMenuItems(menu) == before)
                break;
        }
    DescribedMenuTitles().clear();
}

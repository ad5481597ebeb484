#include "MainMenu.h"

#include "AppStartup.h"
#include "CarbonMenus.h"
#include "FontMenu.h"
#include "GuiContext.h"
#include "GuiMenuBar.h"
#include "MenuTitles.h"
#include "OnlineMenu.h"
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

// The bar of the menus described in code; the root menu keeps them.
void SetUpCodeMenuBar()
{
    compat::MenuRef root = nullptr;
    compat::CreateNewMenu(0, 0, root);
    compat::SetRootMenu(root);
    compat::ReleaseMenu(root);
    for (const auto& [id, title] : {std::pair{kFileMenuID, "File"}, {kEditMenuID, "Edit"}, {kHelpMenuID, "Help"}}) {
        compat::MenuRef menu = nullptr;
        if (compat::GetMenuHandle(id) || compat::CreateNewMenu(id, 0, menu) != compat::noErr)
            continue;
        compat::SetMenuTitleWithText(menu, title);
        for (const MainMenuItem& item : MainMenuItems())
            if (std::string(item.menu) == title) {
                compat::MenuItemIndex index = 0;
                compat::AppendMenuItemText(menu, item.title, 0, item.command, &index);
                if (item.key) {
                    compat::SetMenuItemCommandKey(menu, index, static_cast<std::uint16_t>(item.key));
                    if (item.shift)
                        compat::SetMenuItemModifiers(menu, index, compat::kMenuShiftModifier);
                }
            }
        compat::InsertMenu(menu, 0);
        compat::ReleaseMenu(menu);
    }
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
    // The online menu's entries come from its definitions file, before the menus show them.
    SetupOnlineMenu();
    if (ShouldApp_SetMenus(7)) {
        // The menu update of a reason that asks for it belongs to the menus' own pass.
    }
    // A menu is populated when it is built, as it would be when it opens: its titles and the
    // lists of the special folders are made current first.
    App_SetMenus(ZvServices::View()->FrontDocument(), false);
    // The GUI description's main bar when it has one, else the menus described here.
    const std::shared_ptr<ToolbarContext::MenuSet> set = ToolbarContext::Context::SGetMenuSet();
    if (set && set->GetMenuBar("mainMenuBar")) {
        set->Setup();
    } else {
        compat::MenuRef root = compat::AcquireRootMenu();
        if (!root)
            SetUpCodeMenuBar();
        compat::ReleaseMenu(root);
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
    for (const compat::MenuRef menu : compat::MenuBarMenus())
        if (compat::GetMenuTitleText(menu) == title)
            return menu;
    return nullptr;
}

void RefreshMainMenus()
{
    // The menus whose sources changed take their new titles and lists; hiding and enabling are
    // the enabling pass's.
    if (const auto set =
            std::dynamic_pointer_cast<ToolbarContext::CarbonMenuSet>(ToolbarContext::Context::SGetMenuSet()))
        set->RebuildStale(nullptr);
}

void ForgetMainMenusForTesting()
{
    // The bar holds the only references to the menus described here.
    compat::SetRootMenu(nullptr);
}

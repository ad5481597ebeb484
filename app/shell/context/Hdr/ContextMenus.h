#pragma once
// Context menus of clicked objects. A right (or control) click in a document enters ContextMenu:
// it finds the page and object under the click, makes the clicked thing the selection, chooses
// the GUI description's menu of usage "CONTEXT_MENU_" + usage name, shows it with the commands'
// states and runs the chosen command on the clicked page's lassoed objects. While the menu is in
// progress GetContextMenuPage names that page, so commands run through the registry act on it.
// Main thread only; one context menu at a time.

#include "CommandStash.h"
#include "ZvContextMenuService.h"

#include "qkPointTemplate.h"

#include <cstdint>
#include <memory>
#include <string>

class Document;
class EnableVisitor;
class GUIVisitor;
class Page;
class ZVObject;
class ZvSelection;
class ZvToolBar;
class ZvContextMenuService;

namespace compat {
class Menu;
}

// The popper that fills its menu with the usage's menu and does not show it: its owner shows the
// menu and runs the chosen item (the layer-backed view's context menu).
class NSMenuPopupMenuPopper : public PopupMenuPopper {
public:
    NSMenuPopupMenuPopper();
    ~NSMenuPopupMenuPopper() override;
    NSMenuPopupMenuPopper(const NSMenuPopupMenuPopper&) = delete;
    NSMenuPopupMenuPopper& operator=(const NSMenuPopupMenuPopper&) = delete;
    // A new reference to the menu (the caller releases it).
    compat::Menu* GetMenu() const;
    CommandNumber PopUpMenuSelect(GUIVisitor* visitor, const std::string& usage, bool& runCommand) override;

private:
    compat::Menu* m_menu = nullptr;
};

// The GUI description's menu of the usage, its items enabled and marked by the visitor, shown
// at the global point with its first item under the mouse; the chosen command, 0 for none or
// without such a menu.
CommandNumber PopUpUsageMenu(EnableVisitor& visitor, const std::string& usage, qk::PointTemplate3D<short> global);

// The entry: 0 when it ran, -128 with neither a document nor a toolbar. The point is global
// (screen pixels of the document's port). Errors of the chosen command are reported inside.
std::int16_t ContextMenu(Document* document, qk::PointTemplate3D<short> global, ZvToolBar* toolbar,
                         PopupMenuPopper* popper);

// The page of the context click in progress (null when none) and its point in that page.
Page* GetContextMenuPage();
const qk::PointTemplate3D<double>* GetContextClickPoint();

// Ends the context menu of the document: restores what was lassoed unless the selection tool is
// current, and clears the click state. Nothing when no context menu is pending for it.
void HandleCompletedContextMenu(Document& document);

// What the entry decided for a click, for those who show the menu themselves (and for tests):
// the usage name and the object hit.
struct ContextClick {
    std::string usage;
    ZVObject* hit = nullptr;
};
// Locates the click on the document (local point in port pixels), adjusts the selection and
// chooses the usage; leaves the context menu in progress.
ContextClick PrepareContextClick(Document& document, const qk::PointTemplate3D<double>& pagePoint);

// Runs a command as the context menu does (on the edited caption, else the clicked page's
// lassoed objects), reports its error and completes the menu.
void RunContextCommand(Document& document, CommandNumber command);

// Does nothing (the plug-in's NMR items).
CommandStatus DoNothing(const ZvSelection& selection, CommandNumber command);

// Fills the context-menu slot and registers the context-menu commands (once).
void InstallContextMenus();
// The same table for the plug-in (its NMR items do nothing and stay hidden).
void InstallPluginContextMenus();

// The provider of the context-menu slot.
std::shared_ptr<ZvContextMenuService> MakeContextMenuProvider();
// Registers the command table again (tests make a fresh registry state per test).
void RegisterContextMenuCommandsForTesting(bool plugin);

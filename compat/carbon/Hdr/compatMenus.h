// Menus made by the program: items with UTF-8 titles, command ids, an enabled state and a mark,
// and the pop-up menu shown at a point. A menu is reference counted (CreateNewMenu gives the
// first reference); while it lives, GetMenuHandle finds it by its id. Items are numbered from 1.
#pragma once

#include "compatCarbonTypes.h"
#include "compatEvents.h"
#include "compatPlatform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
// The same for a menu whose items may open submenus: the command of the item chosen in the menu
// or any of its submenus, 0 when nothing (or a disabled item, a separator) was chosen.
MenuCommand PopUpMenuCommand(MenuRef menu, std::int16_t top, std::int16_t left, MenuItemIndex popUpItem);

// ---- a menu shown by another program ----
// A menu handed to another program to show (a browser showing a plug-in's context menu) is
// followed there through its delegate: the item the pointer highlights, the item chosen (whose
// action the delegate runs) and the closing.
class MenuDelegate {
public:
    virtual ~MenuDelegate() = default;
    virtual void MenuWillHighlightItem(MenuRef menu, MenuItemIndex item) = 0;
    virtual void MenuItemChosen(MenuRef menu, MenuItemIndex item) = 0;
    virtual void MenuDidClose(MenuRef menu) = 0;
};
// Not owned; null removes it.
void SetMenuDelegate(MenuRef menu, MenuDelegate* delegate);
MenuDelegate* GetMenuDelegate(MenuRef menu);

// ---- the menu bar ----
// The bar is a root menu whose items hold the bar's menus as their submenus, in order; the GTK
// backend shows it at the top of every document window (a menu without items is not shown), the
// headless one keeps it without a screen. Opening a menu of the bar sends the menu's own target
// kEventMenuPopulate (the menu in Event::data as a MenuRef) so that its handlers bring it up to
// date; choosing an enabled item posts kEventCommandProcess with the item's command to the
// application.

inline constexpr std::uint32_t kMenuItemAttrSeparator = 64;
// Key-equivalent modifiers: the command key is implied unless kMenuNoCommandModifier is set.
inline constexpr std::uint8_t kMenuShiftModifier = 1;
inline constexpr std::uint8_t kMenuOptionModifier = 2;
inline constexpr std::uint8_t kMenuNoCommandModifier = 8;
// Item text styles.
inline constexpr int kMenuBold = 1;
inline constexpr int kMenuItalic = 2;
inline constexpr int kMenuUnderline = 4;
inline constexpr int kMenuOutline = 8;
inline constexpr int kMenuShadow = 16;

inline constexpr EventClass kEventClassMenu = FourCC("menu");
inline constexpr EventKind kEventMenuPopulate = 9;
inline constexpr EventClass kEventClassCommand = FourCC("cmds");
inline constexpr EventKind kEventCommandProcess = 1;

OSStatus SetMenuTitleWithText(MenuRef menu, const std::string& title);
std::string GetMenuTitleText(MenuRef menu);
void ChangeMenuAttributes(MenuRef menu, std::uint32_t setThese, std::uint32_t clearThese);
// The menu's own event target (populate events); it lives as long as the menu.
EventTarget& GetMenuEventTarget(MenuRef menu);

// The item keeps a reference to its submenu until the item or the menu goes.
OSStatus SetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef submenu);
MenuRef GetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item);
// The key equivalent as a character (0: none) and its modifiers.
OSStatus SetMenuItemCommandKey(MenuRef menu, MenuItemIndex item, std::uint16_t character);
std::uint16_t GetMenuItemCommandKey(MenuRef menu, MenuItemIndex item);
OSStatus SetMenuItemModifiers(MenuRef menu, MenuItemIndex item, std::uint8_t modifiers);
std::uint8_t GetMenuItemModifiers(MenuRef menu, MenuItemIndex item);
void SetItemStyle(MenuRef menu, MenuItemIndex item, int style);
int GetItemStyle(MenuRef menu, MenuItemIndex item);

// The root menu becomes the bar (null: no bar); it is retained until replaced.
void SetRootMenu(MenuRef root);
// The bar's root menu with a new reference (release it), or null.
MenuRef AcquireRootMenu();
// Adds the menu to the bar before the bar's menu of that id (at the end when there is none);
// false without a bar.
bool InsertMenu(MenuRef menu, MenuID beforeID);
// The bar's menus, in order.
std::vector<MenuRef> MenuBarMenus();

// ---- pictures and drawn items ----

// The item shows the picture (an image surface) before its title; null removes it. The item keeps
// a reference to the surface. A picture larger than 16 pixels a side is shown scaled down.
OSStatus SetMenuItemIconSurface(MenuRef menu, MenuItemIndex item, cairo_surface_t* picture);
cairo_surface_t* GetMenuItemIconSurface(MenuRef menu, MenuItemIndex item);

// A drawn item: the view takes the item's whole area (no title, mark or key shows) and gets the
// mouse while the pointer is over it; it is never chosen as an item is. Coordinates are the
// view's pixels, origin at its top left, y down.
class MenuItemView {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    virtual ~MenuItemView() = default;
    // The menu holding it is about to show (the view may lay itself out now).
    virtual void WillShow() { }
    virtual Size PreferredSize() = 0;
    virtual void Draw(cairo_t* cr) = 0;
    virtual void MouseDown(Point where, int clickCount)
    {
        (void)where;
        (void)clickCount;
    }
    virtual void MouseUp(Point where) { (void)where; }
    virtual void MouseMoved(Point where) { (void)where; }
    virtual void MouseExited() { }
};

// The item shares the view (null: the item is an ordinary one again).
OSStatus SetMenuItemView(MenuRef menu, MenuItemIndex item, std::shared_ptr<MenuItemView> view);
std::shared_ptr<MenuItemView> GetMenuItemView(MenuRef menu, MenuItemIndex item);
// The view's look changed: the screen draws it again.
void InvalidateMenuItemView(const MenuItemView& view);
// Closes the menu being tracked (a pop-up or an open menu of the bar) with nothing chosen.
void CancelMenuTracking();
// The view drawn at its preferred size, as the screen shows it (tests, and the headless record).
SurfacePtr RenderMenuItemView(MenuItemView& view);

// What a user does with the bar; the GTK bar calls these, headless tests call them directly.
void OpenMenu(MenuRef menu);
// Posts the item's command when the item is enabled, not a separator and has a command; true
// when it did.
bool ChooseMenuItem(MenuRef menu, MenuItemIndex item);

}  // namespace compat

/*
 * Keeps the model behind menus, pop-ups and the menu bar. Menus are counted by reference and
 * listed while they live; items are numbered from 1, and an item holds a reference to its submenu.
 * The bar is itself a menu, the root, whose items carry the visible menus as submenus. Edits that
 * show in the bar go to the backend through Changed, while pop-ups ask the backend for a choice
 * and check it against the model. OpenMenu lets a handler fill a menu, and ChooseMenuItem turns an
 * item into a queued command.
 */
#include "compatBackend.h"

#include <algorithm>
#include <utility>

namespace compat {

namespace {

// Every live menu, oldest first (GetMenuHandle finds the newest of an id). Never destroyed:
// menus held by other statics are released while the program exits, after a list of ours would
// have gone.
std::vector<Menu*>& LiveMenus()
{
    static auto* const menus = new std::vector<Menu*>;
    return *menus;
}

// Compares addresses without reading through the pointer, so it can be asked about a menu that has
// been deleted.
bool IsLive(MenuRef menu)
{
    const auto& menus = LiveMenus();
    return menu && std::find(menus.begin(), menus.end(), menu) != menus.end();
}

// The result points into the item vector, so inserting or deleting items makes it invalid. Index 0
// means no item.
MenuItemData* ItemOf(MenuRef menu, MenuItemIndex item)
{
    if (!IsLive(menu) || item == 0 || item > menu->items.size())
        return nullptr;
    return &menu->items[item - 1u];
}

// The screen's bar follows the model.
void Changed()
{
    // Edits made before any backend exists stay in the model only; this does not start one.
    if (auto& backend = detail::State().backend)
        backend->MenusChanged();
}

// One field of an item set or read; reading an item that is not there gives the field's zero.
template <typename T>
OSStatus SetItemField(MenuRef menu, MenuItemIndex item, T MenuItemData::*field, T value)
{
    MenuItemData* data = ItemOf(menu, item);
    if (!data)
        return menuItemNotFoundErr;
    data->*field = std::move(value);
    Changed();
    return noErr;
}

template <typename T>
T ItemField(MenuRef menu, MenuItemIndex item, T MenuItemData::*field)
{
    const MenuItemData* data = ItemOf(menu, item);
    return data ? data->*field : T{};
}

// The root holds a reference of its own, taken in SetRootMenu.
MenuRef& RootMenu()
{
    static MenuRef root = nullptr;
    return root;
}

}  // namespace

OSStatus CreateNewMenu(MenuID id, std::uint32_t attributes, MenuRef& menu)
{
    menu = new Menu;
    menu->id = id;
    menu->attributes = attributes;
    // Added at the end, so the newest menu wins when GetMenuHandle searches backwards. The backend
    // hears nothing yet, since the menu is in no bar.
    LiveMenus().push_back(menu);
    return noErr;
}

void RetainMenu(MenuRef menu)
{
    // Ignoring null lets callers pass on an absent submenu or root without a test.
    if (IsLive(menu))
        ++menu->references;
}

// Gives up one reference and deletes the menu with the last. Its submenus then lose the reference
// their items held, and each is deleted only if nothing else holds it.
void ReleaseMenu(MenuRef menu)
{
    if (!IsLive(menu) || --menu->references > 0)
        return;
    auto& menus = LiveMenus();
    // Leaves the list before it is deleted, so IsLive already denies it while the submenus are
    // released.
    menus.erase(std::find(menus.begin(), menus.end(), menu));
    if (RootMenu() == menu)
        RootMenu() = nullptr;
    // The items are moved out so that their submenu pointers outlast the menu.
    std::vector<MenuItemData> items = std::move(menu->items);
    delete menu;
    for (const MenuItemData& item : items)
        ReleaseMenu(item.submenu);
    Changed();
}

MenuID GetMenuID(MenuRef menu) { return IsLive(menu) ? menu->id : 0; }

std::uint32_t GetMenuAttributes(MenuRef menu) { return IsLive(menu) ? menu->attributes : 0; }

MenuRef GetMenuHandle(MenuID id)
{
    const auto& menus = LiveMenus();
    const auto found = std::find_if(menus.rbegin(), menus.rend(), [id](const Menu* menu) { return menu->id == id; });
    return found == menus.rend() ? nullptr : *found;
}

std::uint16_t CountMenuItems(MenuRef menu) { return IsLive(menu) ? static_cast<std::uint16_t>(menu->items.size()) : 0; }

OSStatus InsertMenuItemText(MenuRef menu, const std::string& title, MenuItemIndex afterItem, std::uint32_t attributes,
                            MenuCommand command)
{
    if (!IsLive(menu))
        return paramErr;
    // Indexes have 16 bits, so 65535 items is the most that CountMenuItems can report.
    if (menu->items.size() >= 0xFFFF)
        return memFullErr;
    MenuItemData item;
    item.title = title;
    item.command = command;
    item.attributes = attributes;
    // Decided once, at insertion; SetMenuItemText does not change it. A separator starts disabled
    // and EnableMenuItem leaves it so.
    item.separator = title == "-" || (attributes & kMenuItemAttrSeparator) != 0;
    item.enabled = !item.separator;
    // In a menu of 3 items, afterItem 0 puts the new one first, 1 makes it item 2, and 9 is cut to
    // 3 and appends it.
    const std::size_t at = std::min<std::size_t>(afterItem, menu->items.size());
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    Changed();
    return noErr;
}

OSStatus AppendMenuItemText(MenuRef menu, const std::string& title, std::uint32_t attributes, MenuCommand command,
                            MenuItemIndex* index)
{
    // On success the new count is also the index of the new item. On failure the caller's index is
    // not touched.
    const OSStatus status = InsertMenuItemText(menu, title, CountMenuItems(menu), attributes, command);
    if (status == noErr && index)
        *index = CountMenuItems(menu);
    return status;
}

OSStatus DeleteMenuItem(MenuRef menu, MenuItemIndex item)
{
    if (!ItemOf(menu, item))
        return menuItemNotFoundErr;
    // Read before the erase destroys the item. The release waits until the item is gone, because
    // it may notify the backend, which must not find an item with a dead submenu.
    MenuRef submenu = menu->items[item - 1u].submenu;
    menu->items.erase(menu->items.begin() + (item - 1));
    ReleaseMenu(submenu);
    Changed();
    return noErr;
}

OSStatus GetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand& command)
{
    const MenuItemData* data = ItemOf(menu, item);
    if (!data)
        return menuItemNotFoundErr;
    command = data->command;
    return noErr;
}

OSStatus SetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand command)
{
    MenuItemData* data = ItemOf(menu, item);
    if (!data)
        return menuItemNotFoundErr;
    data->command = command;
    Changed();
    return noErr;
}

std::string GetMenuItemText(MenuRef menu, MenuItemIndex item)
{
    const MenuItemData* data = ItemOf(menu, item);
    return data ? data->title : std::string();
}

OSStatus SetMenuItemText(MenuRef menu, MenuItemIndex item, const std::string& title)
{
    MenuItemData* data = ItemOf(menu, item);
    if (!data)
        return menuItemNotFoundErr;
    data->title = title;
    Changed();
    return noErr;
}

bool IsMenuItemSeparator(MenuRef menu, MenuItemIndex item)
{
    const MenuItemData* data = ItemOf(menu, item);
    return data && data->separator;
}

void EnableMenuItem(MenuRef menu, MenuItemIndex item)
{
    // The backend is told only about a real change, so enabling all items again on each update
    // costs no refresh.
    if (MenuItemData* data = ItemOf(menu, item); data && !data->separator && !data->enabled) {
        data->enabled = true;
        Changed();
    }
}

void DisableMenuItem(MenuRef menu, MenuItemIndex item)
{
    if (MenuItemData* data = ItemOf(menu, item); data && data->enabled) {
        data->enabled = false;
        Changed();
    }
}

bool IsMenuItemEnabled(MenuRef menu, MenuItemIndex item)
{
    const MenuItemData* data = ItemOf(menu, item);
    return data && data->enabled;
}

void SetItemMark(MenuRef menu, MenuItemIndex item, char mark)
{
    if (MenuItemData* data = ItemOf(menu, item); data && data->mark != mark) {
        data->mark = mark;
        Changed();
    }
}

char GetItemMark(MenuRef menu, MenuItemIndex item)
{
    const MenuItemData* data = ItemOf(menu, item);
    return data ? data->mark : kNoMark;
}

std::uint32_t PopUpMenuSelect(MenuRef menu, std::int16_t top, std::int16_t left, MenuItemIndex popUpItem)
{
    if (!IsLive(menu) || menu->items.empty())
        return 0;
    RetainMenu(menu);  // the menu stays while it is shown, whatever the program does meanwhile
    Menu* chosenMenu = menu;
    const MenuItemIndex chosen = detail::ActiveBackendImpl().PopUpMenu(*menu, Point{left, top}, popUpItem, chosenMenu);
    if (!IsLive(chosenMenu))
        chosenMenu = menu;
    const MenuItemData* item = ItemOf(chosenMenu, chosen);
    // An item with a submenu or a view is no choice in itself, and index 0 finds no item, so both
    // give 0.
    const bool choosable = item && item->enabled && !item->separator && !item->submenu && !item->view;
    // The menu id fills the upper 16 bits and the item the lower: id 128 with item 3 gives
    // 0x00800003. It is worked out before the release, which may delete the menu.
    const std::uint32_t selection =
        choosable ? (static_cast<std::uint32_t>(static_cast<std::uint16_t>(chosenMenu->id)) << 16) | chosen : 0;
    ReleaseMenu(menu);
    return selection;
}

// Runs like PopUpMenuSelect but returns the item's command. An item whose command is 0 therefore
// looks the same as no choice.
MenuCommand PopUpMenuCommand(MenuRef menu, std::int16_t top, std::int16_t left, MenuItemIndex popUpItem)
{
    if (!IsLive(menu) || menu->items.empty())
        return 0;
    RetainMenu(menu);
    Menu* chosenMenu = menu;
    const MenuItemIndex chosen = detail::ActiveBackendImpl().PopUpMenu(*menu, Point{left, top}, popUpItem, chosenMenu);
    if (!IsLive(chosenMenu))
        chosenMenu = menu;
    const MenuItemData* item = ItemOf(chosenMenu, chosen);
    const MenuCommand command =
        item && item->enabled && !item->separator && !item->submenu && !item->view ? item->command : 0;
    ReleaseMenu(menu);
    return command;
}

// ---- the menu bar ----

OSStatus SetMenuTitleWithText(MenuRef menu, const std::string& title)
{
    if (!IsLive(menu))
        return paramErr;
    menu->title = title;
    Changed();
    return noErr;
}

std::string GetMenuTitleText(MenuRef menu) { return IsLive(menu) ? menu->title : std::string(); }

void ChangeMenuAttributes(MenuRef menu, std::uint32_t setThese, std::uint32_t clearThese)
{
    // Clearing comes last, so a bit named in both masks ends up clear.
    if (IsLive(menu))
        menu->attributes = (menu->attributes | setThese) & ~clearThese;
}

void SetMenuDelegate(MenuRef menu, MenuDelegate* delegate)
{
    // Only the pointer is stored, so the delegate must outlive the menu or be replaced by null
    // first.
    if (IsLive(menu))
        menu->delegate = delegate;
}

MenuDelegate* GetMenuDelegate(MenuRef menu) { return IsLive(menu) ? menu->delegate : nullptr; }

// Makes the target on first use, tied to the application's target. OpenMenu skips menus that never
// had one. The menu must be live.
EventTarget& GetMenuEventTarget(MenuRef menu)
{
    if (!menu->target)
        menu->target = std::make_unique<EventTarget>(&GetApplicationEventTarget());
    return *menu->target;
}

OSStatus SetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef submenu)
{
    MenuItemData* data = ItemOf(menu, item);
    // A null submenu is allowed and detaches the present one; a menu cannot be its own submenu.
    if (!data || (submenu && !IsLive(submenu)) || submenu == menu)
        return menuItemNotFoundErr;
    // The new submenu is retained before the old one is released. If both are the same and the
    // item holds the last reference, the other order would delete the menu just set.
    RetainMenu(submenu);
    MenuRef previous = data->submenu;
    data->submenu = submenu;
    ReleaseMenu(previous);
    Changed();
    return noErr;
}

MenuRef GetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item)
{
    const MenuItemData* data = ItemOf(menu, item);
    return data && IsLive(data->submenu) ? data->submenu : nullptr;
}

OSStatus SetMenuItemCommandKey(MenuRef menu, MenuItemIndex item, std::uint16_t character)
{
    return SetItemField(menu, item, &MenuItemData::commandKey, character);
}

std::uint16_t GetMenuItemCommandKey(MenuRef menu, MenuItemIndex item)
{
    return ItemField(menu, item, &MenuItemData::commandKey);
}

OSStatus SetMenuItemModifiers(MenuRef menu, MenuItemIndex item, std::uint8_t modifiers)
{
    return SetItemField(menu, item, &MenuItemData::keyModifiers, modifiers);
}

std::uint8_t GetMenuItemModifiers(MenuRef menu, MenuItemIndex item)
{
    return ItemField(menu, item, &MenuItemData::keyModifiers);
}

void SetItemStyle(MenuRef menu, MenuItemIndex item, int style)
{
    SetItemField(menu, item, &MenuItemData::style, style);
}

int GetItemStyle(MenuRef menu, MenuItemIndex item) { return ItemField(menu, item, &MenuItemData::style); }

void SetRootMenu(MenuRef root)
{
    // Null is accepted and takes the bar away; a root that is no longer live is ignored.
    if (root && !IsLive(root))
        return;
    // Retained before the previous root is released, so setting the same root again cannot delete
    // it.
    RetainMenu(root);
    MenuRef previous = RootMenu();
    RootMenu() = root;
    ReleaseMenu(previous);
    Changed();
}

// The caller receives a reference and has to give it back with ReleaseMenu. Without a root the
// result is null.
MenuRef AcquireRootMenu()
{
    RetainMenu(RootMenu());
    return RootMenu();
}

bool InsertMenu(MenuRef menu, MenuID beforeID)
{
    MenuRef root = RootMenu();
    if (!IsLive(root) || !IsLive(menu))
        return false;
    MenuItemIndex after = CountMenuItems(root);
    // With menus 1, 2 and 3 in the bar and beforeID 2, the match at i = 2 gives after = 1, and the
    // new menu becomes item 2. The test against 0 is needed because an item without a submenu also
    // yields id 0; a beforeID of 0 or an unknown one appends.
    for (MenuItemIndex i = 1; i <= CountMenuItems(root); ++i)
        if (GetMenuID(GetMenuItemHierarchicalMenu(root, i)) == beforeID && beforeID != 0) {
            after = static_cast<MenuItemIndex>(i - 1);
            break;
        }
    // An untitled menu gets a blank as its title in the bar.
    if (InsertMenuItemText(root, menu->title.empty() ? " " : menu->title, after, 0, 0) != noErr)
        return false;
    return SetMenuItemHierarchicalMenu(root, static_cast<MenuItemIndex>(after + 1), menu) == noErr;
}

// Lists the menus from first to last without retaining them; items of the root that have no
// submenu are left out.
std::vector<MenuRef> MenuBarMenus()
{
    std::vector<MenuRef> menus;
    MenuRef root = RootMenu();
    for (MenuItemIndex i = 1; i <= CountMenuItems(root); ++i)
        if (MenuRef menu = GetMenuItemHierarchicalMenu(root, i))
            menus.push_back(menu);
    return menus;
}

// ---- pictures and drawn items ----

OSStatus SetMenuItemIconSurface(MenuRef menu, MenuItemIndex item, cairo_surface_t* picture)
{
    MenuItemData* data = ItemOf(menu, item);
    if (!data)
        return menuItemNotFoundErr;
    // Only image surfaces with a real area are accepted, since the size calls are meant for image
    // surfaces.
    if (picture &&
        (cairo_surface_get_type(picture) != CAIRO_SURFACE_TYPE_IMAGE || cairo_image_surface_get_width(picture) <= 0 ||
         cairo_image_surface_get_height(picture) <= 0))
        return paramErr;
    // The item takes its own reference, so the caller may destroy theirs; null removes the
    // picture.
    data->icon.reset(picture ? cairo_surface_reference(picture) : nullptr);
    Changed();
    return noErr;
}

// The surface is lent: a caller who keeps it needs a reference of their own, because changing the
// icon drops the item's.
cairo_surface_t* GetMenuItemIconSurface(MenuRef menu, MenuItemIndex item)
{
    const MenuItemData* data = ItemOf(menu, item);
    return data ? data->icon.get() : nullptr;
}

OSStatus SetMenuItemView(MenuRef menu, MenuItemIndex item, std::shared_ptr<MenuItemView> view)
{
    MenuItemData* data = ItemOf(menu, item);
    // A separator cannot carry a view and is reported like a missing item. A null view turns a
    // drawn item back into an ordinary one.
    if (!data || data->separator)
        return menuItemNotFoundErr;
    data->view = std::move(view);
    Changed();
    return noErr;
}

std::shared_ptr<MenuItemView> GetMenuItemView(MenuRef menu, MenuItemIndex item)
{
    const MenuItemData* data = ItemOf(menu, item);
    return data ? data->view : nullptr;
}

void InvalidateMenuItemView(const MenuItemView& view)
{
    if (auto& backend = detail::State().backend)
        backend->MenuViewChanged(view);
}

void CancelMenuTracking()
{
    if (auto& backend = detail::State().backend)
        backend->CancelMenuTracking();
}

SurfacePtr RenderMenuItemView(MenuItemView& view)
{
    // Views are small; a broken size still gives a drawable surface.
    const MenuItemView::Size size = view.PreferredSize();
    // Sizes of 0 or -5 become 1, and 10000 becomes 4096.
    const int width = std::clamp(size.width, 1, 4096);
    const int height = std::clamp(size.height, 1, 4096);
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(surface.get());
    view.Draw(cr);
    cairo_destroy(cr);
    // Finishes pending drawing, so that the pixels can be read directly.
    cairo_surface_flush(surface.get());
    return surface;
}

void OpenMenu(MenuRef menu)
{
    // Without a target nobody has asked for the menu's events, so there is no one to fill it.
    if (!IsLive(menu) || !menu->target)
        return;
    // The handler may release the menu, whose target is still in use until the send returns.
    RetainMenu(menu);
    Event event = detail::NewEvent(kEventClassMenu, kEventMenuPopulate, nullptr);
    event.data = menu;
    SendEventToEventTarget(event, *menu->target);
    ReleaseMenu(menu);
}

bool ChooseMenuItem(MenuRef menu, MenuItemIndex item)
{
    const MenuItemData* data = ItemOf(menu, item);
    // Refuses what PopUpMenuSelect would not count as a choice, and also items without a command.
    if (!data || !data->enabled || data->separator || data->submenu || data->view || data->command == 0)
        return false;
    Event event = detail::NewEvent(kEventClassCommand, kEventCommandProcess, nullptr);
    event.command = data->command;
    // Posted and not sent, so the command is handled later from the event queue; true means only
    // that it was posted.
    PostEventToQueue(std::move(event));
    return true;
}

}  // namespace compat

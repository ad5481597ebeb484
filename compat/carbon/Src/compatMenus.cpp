#include "compatBackend.h"

#include <algorithm>

namespace compat {

namespace {

// Every live menu, oldest first (GetMenuHandle finds the newest of an id).
std::vector<Menu*>& LiveMenus()
{
    static std::vector<Menu*> menus;
    return menus;
}

bool IsLive(MenuRef menu)
{
    const auto& menus = LiveMenus();
    return menu && std::find(menus.begin(), menus.end(), menu) != menus.end();
}

MenuItemData* ItemOf(MenuRef menu, MenuItemIndex item)
{
    if (!IsLive(menu) || item == 0 || item > menu->items.size())
        return nullptr;
    return &menu->items[item - 1u];
}

}  // namespace

OSStatus CreateNewMenu(MenuID id, std::uint32_t attributes, MenuRef& menu)
{
    menu = new Menu;
    menu->id = id;
    menu->attributes = attributes;
    LiveMenus().push_back(menu);
    return noErr;
}

void RetainMenu(MenuRef menu)
{
    if (IsLive(menu))
        ++menu->references;
}

void ReleaseMenu(MenuRef menu)
{
    if (!IsLive(menu) || --menu->references > 0)
        return;
    auto& menus = LiveMenus();
    menus.erase(std::find(menus.begin(), menus.end(), menu));
    delete menu;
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
    if (menu->items.size() >= 0xFFFF)
        return memFullErr;
    MenuItemData item;
    item.title = title;
    item.command = command;
    item.attributes = attributes;
    item.separator = title == "-";
    item.enabled = !item.separator;
    const std::size_t at = std::min<std::size_t>(afterItem, menu->items.size());
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return noErr;
}

OSStatus AppendMenuItemText(MenuRef menu, const std::string& title, std::uint32_t attributes, MenuCommand command,
                            MenuItemIndex* index)
{
    const OSStatus status = InsertMenuItemText(menu, title, CountMenuItems(menu), attributes, command);
    if (status == noErr && index)
        *index = CountMenuItems(menu);
    return status;
}

OSStatus DeleteMenuItem(MenuRef menu, MenuItemIndex item)
{
    if (!ItemOf(menu, item))
        return menuItemNotFoundErr;
    menu->items.erase(menu->items.begin() + (item - 1));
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
    return noErr;
}

bool IsMenuItemSeparator(MenuRef menu, MenuItemIndex item)
{
    const MenuItemData* data = ItemOf(menu, item);
    return data && data->separator;
}

void EnableMenuItem(MenuRef menu, MenuItemIndex item)
{
    if (MenuItemData* data = ItemOf(menu, item); data && !data->separator)
        data->enabled = true;
}

void DisableMenuItem(MenuRef menu, MenuItemIndex item)
{
    if (MenuItemData* data = ItemOf(menu, item))
        data->enabled = false;
}

bool IsMenuItemEnabled(MenuRef menu, MenuItemIndex item)
{
    const MenuItemData* data = ItemOf(menu, item);
    return data && data->enabled;
}

void SetItemMark(MenuRef menu, MenuItemIndex item, char mark)
{
    if (MenuItemData* data = ItemOf(menu, item))
        data->mark = mark;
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
    const MenuItemIndex chosen = detail::ActiveBackendImpl().PopUpMenu(*menu, Point{left, top}, popUpItem);
    const MenuItemData* item = ItemOf(menu, chosen);
    const bool choosable = item && item->enabled && !item->separator;
    const std::uint32_t selection =
        choosable ? (static_cast<std::uint32_t>(static_cast<std::uint16_t>(menu->id)) << 16) | chosen : 0;
    ReleaseMenu(menu);
    return selection;
}

}  // namespace compat

#include "PluginMenus.h"

#include "compatMenus.h"

#include <vector>

namespace {

constexpr std::uint16_t kHierarchicalMark = 27;

compat::MenuRef Native(const MacMenuPtr& menu) { return menu ? menu->GetMenu() : nullptr; }

}  // namespace

std::int16_t CwMenuStack::sMenuRefCounter = 0;
std::map<std::int16_t, MacMenuPtr> CwMenuStack::sPluginMenus;
std::map<std::int16_t, MacMenuPtr> CwMenuStack::sBrowserMenus;

std::int16_t Menu_GetMenuID(const MacMenuPtr& menu)
{
    compat::MenuRef native = Native(menu);
    return native ? static_cast<std::int16_t>(compat::GetMenuID(native)) : 0;
}

std::uint16_t Menu_CountItems(const MacMenuPtr& menu)
{
    compat::MenuRef native = Native(menu);
    return native ? compat::CountMenuItems(native) : 0;
}

bool Menu_IsNthItemSubMenu(const MacMenuPtr& menu, std::uint16_t item)
{
    compat::MenuRef native = Native(menu);
    if (!native || item < 1 || item > compat::CountMenuItems(native))
        return false;
    return compat::GetMenuItemCommandKey(native, item) == kHierarchicalMark ||
        compat::GetMenuItemHierarchicalMenu(native, item) != nullptr;
}

std::int16_t Menu_GetNthItemSubmenuID(const MacMenuPtr& menu, std::uint16_t item)
{
    if (!Menu_IsNthItemSubMenu(menu, item))
        return 0;
    compat::MenuRef native = Native(menu);
    if (compat::GetMenuItemCommandKey(native, item) == kHierarchicalMark)
        return static_cast<std::uint8_t>(compat::GetItemMark(native, item));
    return static_cast<std::int16_t>(compat::GetMenuID(compat::GetMenuItemHierarchicalMenu(native, item)));
}

void CwMenuStack::Initialize()
{
    sPluginMenus.clear();
    sBrowserMenus.clear();
}

MacMenuPtr CwMenuStack::GetMenu(std::int16_t id)
{
    const auto found = sPluginMenus.find(id);
    return found == sPluginMenus.end() ? nullptr : found->second;
}

void CwMenuStack::SetMenu(std::int16_t id, const MacMenuPtr& menu)
{
    if (Native(menu))
        sPluginMenus[id] = menu;
    else
        sPluginMenus.erase(id);
}

void CwMenuStack::DeleteSubMenu(const MacMenuPtr& menu, int level)
{
    if (!menu)
        return;
    const std::uint16_t count = Menu_CountItems(menu);
    for (std::uint16_t item = 1; item <= count; ++item)
        if (Menu_IsNthItemSubMenu(menu, item))
            DeleteSubMenu(GetMenu(Menu_GetNthItemSubmenuID(menu, item)), level + 1);
    if (level > 0)
        sBrowserMenus[Menu_GetMenuID(menu)] = menu;
}

CwMenuStack::CwMenuStack()
{
    if (sMenuRefCounter++ != 0)
        return;
    // The browser's menus would be walked here from its resource file; a browser on this platform
    // has none, so only the plug-in's menus are put in place.
    const std::vector<MacMenuPtr> menus = [] {
        std::vector<MacMenuPtr> list;
        for (const auto& [id, menu] : sPluginMenus)
            list.push_back(menu);
        return list;
    }();
    for (const MacMenuPtr& menu : menus)
        MenuMgr_InsertMenu(menu);
}

CwMenuStack::~CwMenuStack()
{
    if (--sMenuRefCounter != 0)
        return;
    sPluginMenus.clear();
    for (const auto& [id, menu] : sBrowserMenus)
        MenuMgr_InsertMenu(menu);
}

void MenuMgr_InsertMenu(const MacMenuPtr& menu) { CwMenuStack::SetMenu(Menu_GetMenuID(menu), menu); }

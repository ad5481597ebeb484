#pragma once
// The GUI description's main menu bar as the platform's menus (compatMenus.h): the menu set keeps
// which native menu shows which XML menu, the wrappers fill a native menu from its XML menu and,
// before it opens, give each item its enabled state and mark through the enabling pass. Items
// whose command is hidden are left out and rebuilt once the command shows again.

#include "EnableVisitor.h"
#include "GuiMenus.h"

#include "compatMenus.h"

#include <map>
#include <memory>
#include <vector>

namespace ToolbarContext {

class CarbonMenuWrapper;

class CarbonMenuItemWrapper : public MenuItemWrapper {
public:
    CarbonMenuItemWrapper(std::shared_ptr<TextMenuItem> item, bool showAccelerators);

    void AddToMenuBeingBuilt(compat::MenuRef menu, MenuWrapper* wrapper, EnableVisitor* visitor, int depth) const;
    void AddSingleItemToMenuBeingBuilt(compat::MenuRef menu, MenuWrapper* wrapper, EnableVisitor* visitor) const;
    virtual void AddDynamicItemToMenuBeingBuilt(compat::MenuRef menu, MenuWrapper* wrapper, EnableVisitor* visitor,
                                                const DynamicCommandDefinition& definition) const;

private:
    bool m_showAccelerators;
};

class CarbonMenuWrapper : public MenuWrapper {
public:
    // Keeps a reference to the native menu; without an XML menu it only visits the menu's items.
    CarbonMenuWrapper(compat::MenuRef menu, std::shared_ptr<XMLMenu> xmlMenu, int depth, bool showAccelerators);
    ~CarbonMenuWrapper() override;
    CarbonMenuWrapper(const CarbonMenuWrapper&) = delete;
    CarbonMenuWrapper& operator=(const CarbonMenuWrapper&) = delete;

    void Build(EnableVisitor* visitor) override;
    // Empties the native menu (never a menu this wrapper has no XML menu for, unless disposing);
    // disposing also lets the menu go.
    void Clean(bool dispose) override;
    bool Accept(EnableVisitor& visitor, int levels) override;
    void ConnectToSources() override;
    bool IsValid() const override { return m_menu && GetMenu(); }

    virtual void Enable(EnableStatus status, compat::MenuItemIndex index);
    virtual void Select(SelectionStatus status, compat::MenuItemIndex index);
    virtual CommandNumber GetCommandIDForIndex(compat::MenuItemIndex index) const;
    virtual int GetMenuCount() const;
    compat::MenuRef GetSubMenuRefForIndex(compat::MenuItemIndex index) const;
    compat::MenuRef GetNativeMenu() const { return m_menu; }

    static void SCleanANativeMenu(compat::MenuRef menu);

private:
    compat::MenuRef m_menu;
    std::vector<std::shared_ptr<CarbonMenuItemWrapper>> m_items;
};

class CarbonMenuSet : public MenuSet {
public:
    ~CarbonMenuSet() override;

    // Installs the main menu bar.
    void Setup() override;
    std::shared_ptr<MenuSet> Append(const std::shared_ptr<MenuSet>& other) const override;
    virtual bool Accept(compat::MenuRef menu, EnableVisitor& visitor, int levels);

    // Keeps a new wrapper for the pair (replacing any earlier one), builds it without a visitor and
    // connects its items to their sources.
    void AddNativeMenu(compat::MenuRef menu, const std::shared_ptr<XMLMenu>& xmlMenu, int depth, bool showAccelerators);
    std::shared_ptr<XMLMenu> GetXMLMenuFromNative(compat::MenuRef menu) const;
    // The menu's wrapper goes, and with it the submenus it built.
    void ForgetNativeMenu(compat::MenuRef menu);
    // The wrappers of the menus that need a rebuild are rebuilt for the visitor.
    void RebuildStale(EnableVisitor* visitor);

    static bool SAccept(compat::MenuRef menu, EnableVisitor& visitor, int levels);
    static void SAddNativeMenu(compat::MenuRef menu, const std::shared_ptr<XMLMenu>& xmlMenu, int depth,
                               bool showAccelerators);
    static std::shared_ptr<XMLMenu> SGetXMLMenuFromNative(compat::MenuRef menu);

private:
    std::map<compat::MenuRef, std::shared_ptr<CarbonMenuWrapper>> m_natives;
};

class CarbonMenuBar : public MenuBar {
public:
    ~CarbonMenuBar() override;
    // Builds the program's menu bar from the code-described one and this bar's XML menus.
    void Setup() override;
    bool Accept(const std::shared_ptr<MenuSet>& set, EnableVisitor& visitor, int levels) override;

    compat::MenuRef GetNativeMenuBar() const { return m_bar; }

private:
    compat::MenuRef m_bar = nullptr;
};

// The native menus the code describes, which the XML menus fill: the application menu (1000,
// with 'abou' and 'quit'), File (1001), Edit (1002) and the menu (3000) before which new menus
// go. A new root menu holding them (one reference for the caller).
compat::MenuRef LoadMainMenuBar();
inline constexpr compat::MenuID kApplicationMenuID = 1000;
inline constexpr compat::MenuID kFileMenuNativeID = 1001;
inline constexpr compat::MenuID kEditMenuNativeID = 1002;
inline constexpr compat::MenuID kLastMenuNativeID = 3000;

}  // namespace ToolbarContext

// Presents one native item to the enabling pass.
class CarbonMenuItemVisitable : public Enableable {
public:
    CarbonMenuItemVisitable(CommandNumber command, compat::MenuItemIndex index, ToolbarContext::CarbonMenuWrapper& menu)
        : Enableable(command)
        , m_index(index)
        , m_menu(menu)
    {
    }

    void Enable(EnableStatus status) override { m_menu.Enable(status, m_index); }
    void Select(SelectionStatus status) override { m_menu.Select(status, m_index); }

private:
    compat::MenuItemIndex m_index;
    ToolbarContext::CarbonMenuWrapper& m_menu;
};

#pragma once
// The menu model of the GUI description: a menu set holds menu bars by usage, a bar its menus, a
// menu its text items. Menus and items are also entered in the context by id, context menus
// under "CONTEXT_MENU_" plus their usage, special items under "SPECIAL_MENU_" plus their
// location. An item bound to a list source stands for the list's entries (a dynamic item). The
// wrappers give the platform menu builders what they ask of a menu and an item.

#include "GuiCommands.h"
#include "GuiTexts.h"

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EnableVisitor;

namespace ToolbarContext {

class MenuSet;

class TextMenuItem : public UserViewableText {
public:
    enum TextStyle { kBold = 1, kItalic = 2, kUnderlined = 4, kOutlined = 8, kShadowed = 16 };

    // Loaded and registered by special location and id.
    static std::shared_ptr<TextMenuItem> SCreateAndInitialize(const LiteXMLNode& node);
    static std::shared_ptr<TextMenuItem> SCreate(const LiteXMLNode& node);
    static std::shared_ptr<TextMenuItem> SCreate(const std::string& text);
    static std::shared_ptr<TextMenuItem> SGetMenuItemForSpecialLocation(const std::string& location);

    bool SetProperty(const std::string& name, const std::string& value) override;
    bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) override;
    // Mnemonic ampersands are dropped.
    bool SetContent(const std::optional<std::string>& content) override;
    virtual void Validate() { }
    virtual int GetLineCount() const;

    std::shared_ptr<XMLCommand> GetCommmand() const;
    // The entry's own number for a dynamic item inside its list, else the command's.
    CommandNumber GetCommandNumber(int index) const;
    std::shared_ptr<CommandAccelerator> GetCommandAccelerator() const;
    bool FireCommand(const std::string& text);
    std::shared_ptr<Graphic> GetGraphic() const;
    bool IsDynamic() const { return GetSource(kDataSourceStringArray) != nullptr; }

    const std::string& GetSharedItemID() const { return m_sharedItemID; }
    const std::string& GetCommandName() const { return m_commandName; }
    const std::string& GetSubmenuID() const { return m_submenuID; }
    const std::string& GetWindowID() const { return m_windowID; }
    const std::string& GetSpecialLocation() const { return m_specialLocation; }
    const std::string& GetImageSourceTag() const { return m_imageSourceTag; }
    const std::string& GetGraphicName() const { return m_graphicName; }
    bool IsSeparator() const { return m_separator; }
    bool IsForThisPlatform() const { return m_forThisPlatform; }
    int GetTextStyle() const { return m_textStyle; }
    std::int32_t GetMaximumDepth() const { return m_maximumDepth; }
    const std::shared_ptr<Tooltip>& GetTooltip() const { return m_tooltip; }

private:
    std::string m_sharedItemID;
    std::string m_commandName;
    std::string m_submenuID;
    std::string m_windowID;
    std::string m_specialLocation;
    std::string m_imageSourceTag;
    std::string m_graphicName;
    bool m_separator = false;
    bool m_forThisPlatform = true;
    int m_textStyle = 0;
    std::int32_t m_maximumDepth = INT32_MAX;
    std::shared_ptr<Tooltip> m_tooltip;
};

class XMLMenu : public XMLBasedObject {
public:
    enum StandardMenu { kNone = 0, kTemplates = 1, kColor = 2, kFontFaces = 3, kFontSizes = 4 };

    // Loaded and registered by usage and id.
    static std::shared_ptr<XMLMenu> SCreateAndInitialize(const LiteXMLNode& node);
    static std::shared_ptr<XMLMenu> SCreate(const LiteXMLNode& node);
    static std::shared_ptr<XMLMenu> SGetMenuForUsage(const std::string& usage);

    bool SetProperty(const std::string& name, const std::string& value) override;
    bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) override;
    virtual std::shared_ptr<Title> GetTitle() const { return m_title; }

    void SetCommandString(const std::string& name);
    // Fires the menu's own command with the text; false without one.
    bool FireCommands(const std::string& text, int offset);

    const std::vector<std::shared_ptr<TextMenuItem>>& GetItems() const { return m_items; }
    int GetStandardMenu() const { return m_standardMenu; }
    const std::string& GetUsage() const { return m_usage; }
    const std::string& GetSharedMenuID() const { return m_sharedMenuID; }
    bool IsForThisPlatform() const { return m_forThisPlatform; }
    CommandNumber GetCommandNumber() const { return m_commandNumber; }
    const std::string& GetCommandName() const { return m_commandName; }

private:
    std::shared_ptr<Title> m_title;
    std::vector<std::shared_ptr<TextMenuItem>> m_items;
    int m_standardMenu = kNone;
    std::string m_usage;
    std::string m_sharedMenuID;
    bool m_forThisPlatform = true;
    CommandNumber m_commandNumber = 0;
    std::string m_commandName;
};

class MenuBar : public XMLBasedObject {
public:
    static std::shared_ptr<MenuBar> SCreate(const LiteXMLNode& node);
    // The enabling pass over the current menu set's main bar; false without one.
    static bool SAccept(EnableVisitor& visitor, int depth);

    bool SetProperty(const std::string& name, const std::string& value) override;
    bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) override;
    // Installing the bar is the platform's: nothing here.
    virtual void Setup() { }
    virtual void Cleanup() { }
    virtual bool Accept(const std::shared_ptr<MenuSet>&, EnableVisitor&, int) { return false; }

    const std::vector<std::shared_ptr<XMLMenu>>& GetMenus() const { return m_menus; }
    const std::string& GetUsage() const { return m_usage; }

private:
    std::vector<std::shared_ptr<XMLMenu>> m_menus;
    std::string m_usage = "mainMenuBar";
};

class MenuSet : public XMLBasedObject {
public:
    // A new set from a "MenuSet" element, added to the current context's set; none otherwise.
    static std::shared_ptr<MenuSet> SLoadMenuSet(const LiteXMLNode& node);
    static std::shared_ptr<MenuSet> SCreate(const LiteXMLNode& node);

    bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) override;
    virtual void Setup() { }
    virtual void Cleanup();
    // A new set with this one's bars, then the other's replacing bars of the same usage.
    virtual std::shared_ptr<MenuSet> Append(const std::shared_ptr<MenuSet>& other) const;
    // A null bar or one without usage is ignored.
    virtual void SetMenuBar(const std::shared_ptr<MenuBar>& bar);
    virtual void AddAMenu(const std::shared_ptr<XMLMenu>&) { }
    std::shared_ptr<MenuBar> GetMenuBar(const std::string& usage) const;
    const std::map<std::string, std::shared_ptr<MenuBar>>& GetMenuBars() const { return m_bars; }

private:
    std::map<std::string, std::shared_ptr<MenuBar>> m_bars;
};

class MenuWrapper;

class MenuItemWrapper : public StatusListener {
public:
    explicit MenuItemWrapper(std::shared_ptr<TextMenuItem> item);
    ~MenuItemWrapper() override;

    void SetParent(MenuWrapper* parent) { m_parent = parent; }
    void SetShowAccelerators(bool show) { m_showAccelerators = show; }
    CommandNumber GetCommandNumber(int index) const;
    std::string GetSubmenuID() const;
    std::shared_ptr<CommandAccelerator> GetCommandAccelerator() const;
    int GetTextStyle() const;
    std::shared_ptr<Graphic> GetGraphic(int index) const;
    bool IsDynamic() const;
    std::vector<DynamicCommandDefinition> GetTitles() const;
    using StatusListener::GetUserViewableString;
    virtual std::optional<std::string> GetUserViewableString(int index, bool throughItem) const;
    bool IsSeparator() const;
    std::int32_t GetMaximumDepth() const;
    void HandleDataSourceChange(std::uint32_t id, DataSourceType type) override;
    void ConnectToSources();
    const std::shared_ptr<TextMenuItem>& GetItem() const { return m_item; }

private:
    std::shared_ptr<TextMenuItem> m_item;
    MenuWrapper* m_parent = nullptr;
    bool m_showAccelerators = true;
};

class MenuWrapper {
public:
    MenuWrapper(std::shared_ptr<XMLMenu> menu, int depth, bool showAccelerators);
    virtual ~MenuWrapper() = default;

    virtual void SetNeedsRebuild(bool rebuild) { m_needsRebuild = rebuild; }
    // The platform builders add the native items; here the invisible list empties.
    virtual void Build(EnableVisitor* visitor);
    virtual bool WillBuildSubmenus() const { return true; }
    virtual void Clean(bool) { }
    virtual bool Accept(EnableVisitor&, int) { return false; }
    virtual void ConnectToSources() { }
    virtual bool IsValid() const { return m_menu != nullptr; }

    void SetShowAccelerators(bool show) { m_showAccelerators = show; }
    void AddInvisible(CommandNumber number) { m_invisibleCommands.push_back(number); }
    // False as soon as an item left out as hidden would now show.
    bool AreInvisiblesStillInvisible(EnableVisitor* visitor) const;
    bool NeedsRebuild() const { return m_needsRebuild; }
    int GetDepth() const { return m_depth; }
    bool ShowsAccelerators() const { return m_showAccelerators; }
    const std::shared_ptr<XMLMenu>& GetMenu() const { return m_menu; }

private:
    std::shared_ptr<XMLMenu> m_menu;
    bool m_needsRebuild = true;
    int m_depth;
    bool m_showAccelerators;
    std::vector<CommandNumber> m_invisibleCommands;
};

}  // namespace ToolbarContext

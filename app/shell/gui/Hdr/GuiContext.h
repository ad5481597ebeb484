#pragma once
// The one GUI context of the process: what the GUI description defines, here its data sources,
// localized texts and window models, and the idle timer that keeps the GUI current. A theme
// switch makes a new context current; the old one is cleared. Main thread only.

#include "GuiStatusBroadcaster.h"

#include "CommandStash.h"
#include "compatEvents.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AuxData;
class Document;
class FileReference;
namespace XMLToolbars {
class MouseHighlightable;
}

namespace ToolbarContext {

class NativeWindowModel;
class Command;
class CommandSet;
class XMLMenu;
class TextMenuItem;
class MenuSet;
class Theme;

// What the program registered under a command name: its number, whether it chooses a tool, and
// the image source that shows its graphic.
struct CommandDefinition {
    CommandNumber commandNumber = 0;
    bool tool = false;
    std::uint32_t imageSource = 0;
    std::string name;
};

// A tool key: tool id shifted left by 16, or-ed with the sub-tool id as 16 unsigned bits.
inline std::uint32_t MakeToolKey(int tool, std::int16_t subTool)
{
    return (static_cast<std::uint32_t>(tool) << 16) | static_cast<std::uint16_t>(subTool);
}

// Numbers of commands whose handler a factory makes at run time, shared by all contexts.
inline constexpr CommandNumber kFirstDynamicCommand = 0x6000;
inline constexpr CommandNumber kLastDynamicCommand = 0x6FFF;

class Context {
public:
    // Sources registered without an id are numbered from firstSourceID on.
    static std::shared_ptr<Context> SCreate(std::uint32_t firstSourceID);
    static std::shared_ptr<Context> SGetCurrentContext();
    static bool SHasContext();
    // The current context without a new reference (for destructors).
    static Context* SGetCurrentContextPointer();
    // A GUI folder exists for the preferred theme or, failing that, the default theme.
    static bool SHasValidGUIFolder();
    // Clears the current context first when nobody else holds it.
    static void SSetCurrentContext(const std::shared_ptr<Context>& context);

    explicit Context(std::uint32_t firstSourceID);
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The idle timer runs the GUI idle pass every 0.15 s until the context is cleared.
    void StartTimer();
    void KillTimer();
    bool HasTimer() const { return m_timer != nullptr; }
    void Clear();

    void RegisterSource(const DataSourceDefinition& definition);
    // The definition entered under the tag (or empty-submenu text); none when there is none.
    const DataSourceDefinition* FindDefinition(const std::string& tag) const;
    // The first definition, in tag order, with that id.
    const DataSourceDefinition* FindDefinition(std::uint32_t id) const;
    GlobalSource* GetGlobalSource(std::uint32_t id) const;
    // Every definition by its tag, in tag order.
    const std::multimap<std::string, DataSourceDefinition>& GetSourceDefinitions() const { return m_definitions; }
    void SetXMLEnumerationForEmptySubMenu(std::uint32_t id, const std::string& textName);

    static std::optional<std::string> SGetLocalizedText(const std::string& name);
    // The text of the name followed by n in decimal.
    static std::optional<std::string> SGetLocalizedText(const std::string& name, int n);
    std::optional<std::string> GetLocalizedText(const std::string& name) const;
    void SetLocalizedText(const std::string& name, const std::string& text);
    // A name already there keeps its text unless replace is set; none is stored as none.
    void SetLocalizedText(const std::string& name, const std::optional<std::string>& text, bool replace);
    static void SSetLocalizedText(const std::string& name, const std::optional<std::string>& text, bool replace);
    // "^0".."^3" replaced (the first of each) by the arguments, a written "\001" by U+0001; none
    // for no or an empty format.
    static std::optional<std::string> SGetLocalizedFormattedText(const std::optional<std::string>& format,
                                                                 const std::string& p0 = {}, const std::string& p1 = {},
                                                                 const std::string& p2 = {},
                                                                 const std::string& p3 = {});
    static std::optional<std::string> SGetLocalizedFormattedText(const std::string& name, int n,
                                                                 const std::string& p0 = {}, const std::string& p1 = {},
                                                                 const std::string& p2 = {},
                                                                 const std::string& p3 = {});

    // ---- commands ----
    static CommandNumber SGetCommandFromXMLEnumeration(const std::string& name);
    CommandNumber GetCommandFromXMLEnumeration(const std::string& name) const;
    const std::map<std::string, CommandDefinition>& GetCommandDefinitionMap() const { return m_commandDefinitions; }
    std::map<std::string, CommandDefinition>& GetCommandDefinitionMapNonConst() { return m_commandDefinitions; }
    // Owned: at most one command object per number.
    const std::map<CommandNumber, Command*>& GetCommandMap() const { return m_commands; }
    std::map<CommandNumber, Command*>& GetCommandMapNonConst() { return m_commands; }
    const std::map<std::uint32_t, CommandNumber>& GetCommandSourceMap() const { return m_commandOfSource; }
    std::map<std::uint32_t, CommandNumber>& GetCommandSourceMapNonConst() { return m_commandOfSource; }
    // Enters the command under its number, deleting the one it replaces.
    void SetCommand(CommandNumber number, Command* command);
    // Called by a command's destructor: forgets it when the map still points to it.
    void RemoveCommand(Command* command);
    // With a set already held, the merge of both (the new one wins).
    static void SAddCommandDefinitions(const std::shared_ptr<CommandSet>& set);
    void AddCommandDefinitions(const std::shared_ptr<CommandSet>& set);
    static std::shared_ptr<CommandSet> SGetCommandDefinitions();
    const std::shared_ptr<CommandSet>& GetCommandSet() const { return m_commandSet; }

    // The same name keeps its number while in use; 0 when the pool is exhausted.
    static CommandNumber SAllocateDynamicCommandNumber(const std::string& name, CommandNumber first,
                                                       CommandNumber last);
    static void SDeallocDynamicCommandNumber(CommandNumber number, CommandNumber first);
    static void SResetDynamicCommandNumbersForTesting();

    // ---- menus ----
    // Follows shared-menu ids, at most ten times.
    static std::shared_ptr<XMLMenu> SGetMenuForID(const std::string& id);
    static void SSetMenuForID(const std::string& id, const std::shared_ptr<XMLMenu>& menu);
    // Follows shared-item ids; an item for another platform counts as missing.
    static std::shared_ptr<TextMenuItem> SGetMenuItemForID(const std::string& id);
    static void SSetMenuItemForID(const std::string& id, const std::shared_ptr<TextMenuItem>& item);
    static std::shared_ptr<TextMenuItem> SGetMenuItemWithCommand(CommandNumber number);
    std::shared_ptr<TextMenuItem> GetMenuItemWithCommand(CommandNumber number) const;
    static std::shared_ptr<MenuSet> SGetMenuSet();
    static void SAddMenuSet(const std::shared_ptr<MenuSet>& set);
    void AddMenuSet(const std::shared_ptr<MenuSet>& set);
    void SetMenuSet(const std::shared_ptr<MenuSet>& set) { m_menuSet = set; }
    const std::shared_ptr<MenuSet>& GetMenuSet() const { return m_menuSet; }

    // ---- toolbars ----
    static void SAddToolbar(const std::shared_ptr<NativeWindowModel>& toolbar);
    static void SRemoveToolbar(const std::shared_ptr<NativeWindowModel>& toolbar);
    void RemoveToolbar(const std::shared_ptr<NativeWindowModel>& toolbar);
    static int SCountToolbars();
    int CountToolbars() const { return static_cast<int>(m_windowModels.size()); }
    std::shared_ptr<NativeWindowModel> GetNthToolbar(int index) const;
    // The first toolbar of that unique id; none for an empty id or without a context.
    static std::shared_ptr<NativeWindowModel> SGetToolbarByID(const std::string& id);
    // The toolbar item under the mouse (not owned: items clear it when they die).
    void SetRolloverItem(XMLToolbars::MouseHighlightable* item) { m_rolloverItem = item; }
    XMLToolbars::MouseHighlightable* GetRolloverItem() const { return m_rolloverItem; }

    // ---- tools and auxiliary data ----
    static void SAddToolCommand(CommandNumber number, int tool, std::int16_t subTool);
    std::uint32_t GetKeyForCommand(CommandNumber number) const;
    CommandNumber GetCommandForTool(int tool, std::int16_t subTool) const;
    static void SSetAuxDataForCommand(CommandNumber number, const std::shared_ptr<AuxData>& data);
    static std::shared_ptr<AuxData> SGetAuxDataForCommand(CommandNumber number);
    std::shared_ptr<AuxData> GetAuxDataForCommand(CommandNumber number) const;
    void SetCurrentToolCommand(CommandNumber number) { m_currentToolCommand = number; }
    CommandNumber GetCurrentToolCommand() const { return m_currentToolCommand; }
    // Shows the command's graphic in its image source and makes it that source's current command.
    void SetCurrentToolForSource(CommandNumber number);

    // ---- graphics ----
    static std::shared_ptr<Graphic> SGetCachedGraphic(const std::string& id);
    std::shared_ptr<Graphic> GetCachedGraphic(const std::string& id) const;
    void CacheGraphic(const std::shared_ptr<Graphic>& graphic);

    // ---- the GUI folder and themes ----
    // Valid with a Common folder, the configuration folder and the theme (by id or display name)
    // among the themes of both.
    static bool SGUIFolderIsValid(const std::shared_ptr<FileReference>& folder, const std::string& configuration,
                                  const std::string& theme);
    // The whole description; true when it defined a toolbar and a menu id.
    static bool SLoadGUIFolder(const std::shared_ptr<FileReference>& folder, const std::u16string& language,
                               const std::string& configuration, const std::string& theme);
    bool LoadGUIFolder(const std::shared_ptr<FileReference>& folder, const std::u16string& language,
                       const std::string& configuration, const std::string& theme);
    // One part (Common or the configuration folder) with its theme folder.
    void LoadGUIFolder(const std::shared_ptr<FileReference>& folder, const std::u16string& language,
                       const std::string& theme);
    // The XML and images of one folder.
    void LoadGUIFolder(const std::shared_ptr<FileReference>& folder, const std::u16string& language);
    void LoadXMLFile(const std::shared_ptr<FileReference>& file);
    void SetCurrentThemeID(const std::string& id);
    void AddTheme(const std::shared_ptr<Theme>& theme);
    static std::shared_ptr<Theme> SGetCurrentTheme();
    static std::shared_ptr<FileReference> SGetCurrentImageFolder();
    static std::vector<std::shared_ptr<Theme>> SGetAvailableThemes(const std::string& folderName);
    std::vector<std::shared_ptr<Theme>> GetAvailableThemes(const std::string& folderName);
    void CleanUnusedToolbars();
    const std::map<std::string, std::shared_ptr<Theme>>& GetThemes() const { return m_themes; }
    const std::vector<std::string>& GetAvailableThemeIDs() const { return m_availableThemeIDs; }
    void SetAvailableThemeIDs(std::vector<std::string> ids) { m_availableThemeIDs = std::move(ids); }
    const std::string& GetCurrentThemeID() const { return m_currentThemeID; }

    // The window models of the description's toolbars, in the context's order.
    void AddNativeWindowModel(const std::shared_ptr<NativeWindowModel>& model);
    const std::vector<std::shared_ptr<NativeWindowModel>>& GetNativeWindowModels() const { return m_windowModels; }

private:
    compat::EventLoopTimerRef m_timer = nullptr;
    std::map<std::uint32_t, std::unique_ptr<GlobalSource>> m_sources;
    std::multimap<std::string, DataSourceDefinition> m_definitions;
    std::vector<std::shared_ptr<NativeWindowModel>> m_windowModels;
    XMLToolbars::MouseHighlightable* m_rolloverItem = nullptr;
    std::uint32_t m_nextSourceID;
    std::map<std::string, CommandDefinition> m_commandDefinitions;
    std::map<CommandNumber, Command*> m_commands;
    std::map<std::uint32_t, CommandNumber> m_commandOfSource;
    std::map<std::string, std::shared_ptr<Graphic>> m_graphics;
    std::map<std::string, std::shared_ptr<XMLMenu>> m_menus;
    std::map<std::string, std::optional<std::string>> m_localizedTexts;
    std::map<std::string, std::shared_ptr<TextMenuItem>> m_menuItems;
    std::map<std::string, std::shared_ptr<Theme>> m_themes;
    std::map<std::string, std::shared_ptr<Theme>> m_commonThemes;
    std::map<std::string, std::vector<std::shared_ptr<Theme>>> m_availableThemesByFolder;
    std::shared_ptr<MenuSet> m_menuSet;
    std::shared_ptr<CommandSet> m_commandSet;
    CommandNumber m_currentToolCommand = 0;
    std::map<CommandNumber, std::uint32_t> m_toolKeyOfCommand;
    std::map<std::uint32_t, CommandNumber> m_commandOfToolKey;
    std::map<CommandNumber, std::shared_ptr<AuxData>> m_auxData;
    std::shared_ptr<FileReference> m_imageFolder;
    std::shared_ptr<FileReference> m_guiFolder;
    std::shared_ptr<Theme> m_currentTheme;
    std::string m_currentThemeID;
    std::vector<std::string> m_availableThemeIDs;
    std::vector<std::string> m_commonThemeIDs;
};

// Keeps a context alive for a scope without changing the current one.
class StContextGuard {
public:
    explicit StContextGuard(std::shared_ptr<Context> context)
        : m_context(std::move(context))
    {
    }
    const std::shared_ptr<Context>& Get() const { return m_context; }

private:
    std::shared_ptr<Context> m_context;
};

}  // namespace ToolbarContext

namespace ToolbarContext {

// A context with first source id 30 and every installed source, made current.
std::shared_ptr<Context> CreateContext();
// Builds the one context of the program from the GUI description and makes it current; empty
// (and no current context) when no GUI folder serves the preferred or the default theme.
std::shared_ptr<Context> ZVSetupXMLToolbars(bool atStartup);
// The default theme, used whenever the preferred one cannot be found.
inline constexpr const char* kDefaultThemeID = "ZelvaneThemeID";
// The first GUI folder on the items path valid for the theme id, searching every folder for it
// before falling back to the default theme (the id then names the default theme).
std::shared_ptr<FileReference> GetGUIFolder(std::string& themeID);
// Every document is served by the one current context.
std::shared_ptr<Context> GetContextForDocument(const Document* document);
// The restart message shown when the preferred theme changes.
void SyncToPreferredTheme();
// The user's language code, "en" without one.
std::u16string CurrentLanguageCode();

}  // namespace ToolbarContext

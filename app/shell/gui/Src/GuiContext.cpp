/*
 * Holds the current toolbar context and the registries it owns: commands, menus, data sources,
 * tool keys, toolbars, graphics and localized texts. Static members that work on a context look up
 * the current one and pass the call on; with none set they do nothing or return an empty result.
 * ZVSetupXMLToolbars ties it together: it makes a new context current, checks that a GUI folder
 * can be loaded, loads it and starts the idle timer last. Dynamic command numbers live outside any
 * context, in one pool. Clear tears a context down, both when a solely owned one is replaced and
 * on destruction.
 */
#include "GuiContext.h"

#include "CwAlert.h"
#include "DocumentFiles.h"
#include "FileReference.h"
#include "GuiCommands.h"
#include "GuiFolder.h"
#include "GuiMenus.h"
#include "GuiTools.h"
#include "GuiUpdate.h"
#include "MenuUtilities.h"
#include "PublishedCommandLists.h"
#include "SpecialFolders.h"
#include "ToolbarLayout.h"
#include "VersionInfo.h"
#include "ZvPreferenceService.h"
#include "ZvShellService.h"

#include <clocale>
#include <cstdlib>

namespace ToolbarContext {

namespace {

// This static is an owning reference, so the current context stays alive until SSetCurrentContext
// replaces it, even if nobody else holds it.
std::shared_ptr<Context>& Current()
{
    static std::shared_ptr<Context> current;
    return current;
}

constexpr double kIdleInterval = 0.15;

// Dynamic command numbers, shared by every context: a use count per number of the range.
struct DynamicNumbers {
    // Names map to full command numbers, while useCounts is indexed by the number minus the first
    // number of the range.
    std::map<std::string, CommandNumber> numberOfName;
    std::vector<int> useCounts;
};

DynamicNumbers& Dynamic()
{
    static DynamicNumbers numbers;
    return numbers;
}

// Menus and items name stand-ins by id; a chain is followed at most this far.
constexpr int kMaxRedirections = 10;

template <class Map, class Follow>
typename Map::mapped_type Lookup(const Map& map, const std::string& id, Follow follow)
{
    std::string current = id;
    for (int depth = 0;; ++depth) {
        const auto it = map.find(current);
        if (it == map.end() || !it->second)
            return nullptr;
        const std::string next = follow(*it->second);
        // An entry naming itself ends the chain. With a cycle a, b, a, the walk is at a on even
        // depths and b on odd ones, so at depth 10 it stops and returns a.
        if (depth == kMaxRedirections || next.empty() || next == current)
            return it->second;
        current = next;
    }
}

}  // namespace

std::shared_ptr<Context> Context::SCreate(std::uint32_t firstSourceID)
{
    return std::make_shared<Context>(firstSourceID);
}

std::shared_ptr<Context> Context::SGetCurrentContext() { return Current(); }

bool Context::SHasContext() { return static_cast<bool>(Current()); }

Context* Context::SGetCurrentContextPointer() { return Current().get(); }

// Replaces the current context; null leaves none current. Passing the one already current changes
// nothing.
void Context::SSetCurrentContext(const std::shared_ptr<Context>& context)
{
    std::shared_ptr<Context>& current = Current();
    // A use count of 1 means this static is the last owner, so the old context is about to die.
    // Clearing it first lets code reached from the teardown still find it through
    // SGetCurrentContext; the destructor's own Clear then meets emptied containers. A context with
    // other owners is left intact.
    if (current && current != context && current.use_count() == 1)
        current->Clear();
    if (current != context)
        current = context;
}

Context::Context(std::uint32_t firstSourceID)
    : m_nextSourceID(firstSourceID)
{
}

Context::~Context() { Clear(); }

void Context::StartTimer()
{
    // Removing a running timer first keeps a repeated start from leaving two timers, of which only
    // the newer could be removed through m_timer.
    KillTimer();
    m_timer = compat::InstallEventLoopTimer(0, kIdleInterval, [](compat::EventLoopTimerRef) { ToolbarIdle(); });
}

void Context::KillTimer()
{
    // Without a timer this is a no-op, so StartTimer and Clear can call it at any time.
    if (!m_timer)
        return;
    // The handle may belong to a timer that is no longer installed; then it is just forgotten.
    if (compat::IsEventLoopTimerInstalled(m_timer))
        compat::RemoveEventLoopTimer(m_timer);
    m_timer = nullptr;
}

// Can run more than once on the same context: each step leaves its container or handle empty, and
// a second pass finds nothing to do.
void Context::Clear()
{
    KillTimer();
    // The pointer is dropped before commands and toolbars go, so it cannot outlive what it points
    // to.
    m_rolloverItem = nullptr;
    // Sources go in id order, each detaching its listeners; their run-time commands go first.
    while (!m_sources.empty()) {
        // Taking begin() afresh each round, rather than holding an iterator across the loop, keeps
        // the walk valid if destroying a source changes the map.
        auto first = m_sources.begin();
        if (first->second->GetType() == kDataSourceStringArray)
            for (DynamicCommandDefinition& entry : first->second->GetStringArrayNonConst())
                if (entry.command != 0 && entry.command != kDisabledDummyCommand) {
                    // Each number is released in three places: its handler, the menu manager's
                    // allocation and the published command list. The values 0 and
                    // kDisabledDummyCommand are skipped, since they are not numbers to give back.
                    RemoveHandler(entry.command);
                    MenuMgr_DeallocateCommandID(entry.command);
                    ForgetPublishedCommand(entry.command);
                    // Zeroing the entry keeps the source's destruction, which follows, from seeing
                    // a number already released.
                    entry.command = 0;
                }
        m_sources.erase(first);
    }
    // A command's destructor finds the map already empty.
    const std::map<CommandNumber, Command*> commands = std::move(m_commands);
    // A moved-from map is valid but its content is unspecified, so clear() is what makes it
    // certainly empty before the deletes begin.
    m_commands.clear();
    for (const auto& [number, command] : commands)
        delete command;
    m_commandDefinitions.clear();
    m_windowModels.clear();
    m_graphics.clear();
    m_localizedTexts.clear();
}

// The context owns the commands in this map: replacing one deletes it. A null command is allowed
// and leaves an entry holding null, which is why lookups must test the pointer as well as the
// entry.
void Context::SetCommand(CommandNumber number, Command* command)
{
    Command*& slot = m_commands[number];
    Command* old = slot;
    // The slot takes the new pointer before the old command is deleted. If the old one's
    // destructor calls RemoveCommand, the pointer comparison there fails and the new entry
    // survives.
    slot = command;
    if (old && old != command)
        delete old;
}

// Takes the command out of the map without deleting it, so ownership goes back to the caller.
void Context::RemoveCommand(Command* command)
{
    if (!command)
        return;
    const auto it = m_commands.find(command->GetCommandNumber());
    // The number may by now belong to a different command; only an entry holding this very object
    // is erased.
    if (it != m_commands.end() && it->second == command)
        m_commands.erase(it);
}

CommandNumber Context::SGetCommandFromXMLEnumeration(const std::string& name)
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    return context ? context->GetCommandFromXMLEnumeration(name) : 0;
}

// Returns 0 for an unknown name, so 0 cannot serve as a real command number for callers of this
// method.
CommandNumber Context::GetCommandFromXMLEnumeration(const std::string& name) const
{
    const auto it = m_commandDefinitions.find(name);
    return it == m_commandDefinitions.end() ? 0 : it->second.commandNumber;
}

void Context::SAddCommandDefinitions(const std::shared_ptr<CommandSet>& set)
{
    if (const std::shared_ptr<Context> context = SGetCurrentContext())
        context->AddCommandDefinitions(set);
}

void Context::AddCommandDefinitions(const std::shared_ptr<CommandSet>& set)
{
    if (!set)
        return;
    // The first set is shared as it is; later ones are merged, and the set that Merge returns
    // takes its place.
    m_commandSet = m_commandSet ? m_commandSet->Merge(*set) : set;
}

std::shared_ptr<CommandSet> Context::SGetCommandDefinitions()
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    return context ? context->m_commandSet : nullptr;
}

// Hands out a number from first up to but not including last. A name already in the pool gets its
// old number and one more use, so each successful call needs its own SDeallocDynamicCommandNumber.
// With first 100 and last 103, new names get 100, 101 and 102, and a fourth gets 0 until one is
// released.
CommandNumber Context::SAllocateDynamicCommandNumber(const std::string& name, CommandNumber first, CommandNumber last)
{
    DynamicNumbers& pool = Dynamic();
    // The table is sized once, on the first call with a non-empty range. Slots are offsets from
    // first, so later calls must pass the same range.
    if (pool.useCounts.empty() && last > first)
        pool.useCounts.assign(last - first, 0);
    if (const auto it = pool.numberOfName.find(name); it != pool.numberOfName.end()) {
        ++pool.useCounts[it->second - first];
        return it->second;
    }
    // The lowest free slot wins, so a released number is soon given to another name.
    for (size_t slot = 0; slot < pool.useCounts.size(); ++slot)
        if (pool.useCounts[slot] == 0) {
            pool.useCounts[slot] = 1;
            const CommandNumber number = first + static_cast<CommandNumber>(slot);
            pool.numberOfName[name] = number;
            return number;
        }
    return 0;
}

// Drops one use of a number. While other uses remain, the name and the handler stay; they go with
// the last one. The value of first must match the one used to allocate.
void Context::SDeallocDynamicCommandNumber(CommandNumber number, CommandNumber first)
{
    DynamicNumbers& pool = Dynamic();
    // The comparison with first comes before the subtraction, so the offset is not computed for a
    // number below the range. Numbers outside the pool are ignored.
    if (number < first || number - first >= pool.useCounts.size())
        return;
    int& count = pool.useCounts[number - first];
    if (count > 0)
        --count;
    if (count != 0)
        return;
    std::erase_if(pool.numberOfName, [number](const auto& entry) { return entry.second == number; });
    RemoveHandler(number);
}

// Empties the table too, so the next allocation sizes it anew and may use a different range.
void Context::SResetDynamicCommandNumbersForTesting() { Dynamic() = {}; }

std::shared_ptr<XMLMenu> Context::SGetMenuForID(const std::string& id)
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    if (!context)
        return nullptr;
    // A menu can name a shared menu to stand for it; the caller gets the one at the end of that
    // chain.
    return Lookup(context->m_menus, id, [](const XMLMenu& menu) { return menu.GetSharedMenuID(); });
}

void Context::SSetMenuForID(const std::string& id, const std::shared_ptr<XMLMenu>& menu)
{
    if (const std::shared_ptr<Context> context = SGetCurrentContext())
        context->m_menus[id] = menu;
}

std::shared_ptr<TextMenuItem> Context::SGetMenuItemForID(const std::string& id)
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    if (!context)
        return nullptr;
    std::shared_ptr<TextMenuItem> item =
        Lookup(context->m_menuItems, id, [](const TextMenuItem& found) { return found.GetSharedItemID(); });
    return item && item->IsForThisPlatform() ? item : nullptr;
}

void Context::SSetMenuItemForID(const std::string& id, const std::shared_ptr<TextMenuItem>& item)
{
    if (const std::shared_ptr<Context> context = SGetCurrentContext())
        context->m_menuItems[id] = item;
}

std::shared_ptr<TextMenuItem> Context::SGetMenuItemWithCommand(CommandNumber number)
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    return context ? context->GetMenuItemWithCommand(number) : nullptr;
}

// A linear search that returns the first match in the map's order. It compares the items' own
// numbers and does not follow shared ids.
std::shared_ptr<TextMenuItem> Context::GetMenuItemWithCommand(CommandNumber number) const
{
    for (const auto& [id, item] : m_menuItems)
        if (item && item->GetCommandNumber(0) == number)
            return item;
    return nullptr;
}

std::shared_ptr<MenuSet> Context::SGetMenuSet()
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    return context ? context->m_menuSet : nullptr;
}

void Context::SAddMenuSet(const std::shared_ptr<MenuSet>& set)
{
    if (const std::shared_ptr<Context> context = SGetCurrentContext())
        context->AddMenuSet(set);
}

void Context::AddMenuSet(const std::shared_ptr<MenuSet>& set)
{
    // Adding the set already held just stores it again, so a set is not appended to itself.
    if (m_menuSet && m_menuSet != set)
        m_menuSet = m_menuSet->Append(set);
    else
        m_menuSet = set;
}

void Context::SAddToolbar(const std::shared_ptr<NativeWindowModel>& toolbar)
{
    if (const std::shared_ptr<Context> context = SGetCurrentContext())
        context->AddNativeWindowModel(toolbar);
}

void Context::SRemoveToolbar(const std::shared_ptr<NativeWindowModel>& toolbar)
{
    if (const std::shared_ptr<Context> context = SGetCurrentContext())
        context->RemoveToolbar(toolbar);
}

// Erases the first entry that is this same object; an unknown toolbar is ignored. Later toolbars
// move down one place, which changes their index for GetNthToolbar.
void Context::RemoveToolbar(const std::shared_ptr<NativeWindowModel>& toolbar)
{
    const auto it = std::find(m_windowModels.begin(), m_windowModels.end(), toolbar);
    if (it != m_windowModels.end())
        m_windowModels.erase(it);
}

int Context::SCountToolbars()
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    return context ? context->CountToolbars() : 0;
}

std::shared_ptr<NativeWindowModel> Context::GetNthToolbar(int index) const
{
    return index >= 0 && index < CountToolbars() ? m_windowModels[static_cast<size_t>(index)] : nullptr;
}

std::shared_ptr<NativeWindowModel> Context::SGetToolbarByID(const std::string& id)
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    // An empty id is refused up front, as it would otherwise match any model that has no id.
    if (!context || id.empty())
        return nullptr;
    for (const auto& model : context->m_windowModels)
        if (model && model->GetUniqueID() == id)
            return model;
    return nullptr;
}

// Records the pair in both directions, for GetKeyForCommand and GetCommandForTool. A later call
// with the same number or key overwrites that entry in its map.
void Context::SAddToolCommand(CommandNumber number, int tool, std::int16_t subTool)
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    if (!context)
        return;
    const std::uint32_t key = MakeToolKey(tool, subTool);
    context->m_toolKeyOfCommand[number] = key;
    context->m_commandOfToolKey[key] = number;
}

// Returns 0 when the command is not a tool command.
std::uint32_t Context::GetKeyForCommand(CommandNumber number) const
{
    const auto it = m_toolKeyOfCommand.find(number);
    return it == m_toolKeyOfCommand.end() ? 0 : it->second;
}

CommandNumber Context::GetCommandForTool(int tool, std::int16_t subTool) const
{
    const auto it = m_commandOfToolKey.find(MakeToolKey(tool, subTool));
    return it == m_commandOfToolKey.end() ? 0 : it->second;
}

void Context::SSetAuxDataForCommand(CommandNumber number, const std::shared_ptr<AuxData>& data)
{
    if (const std::shared_ptr<Context> context = SGetCurrentContext())
        context->m_auxData[number] = data;
}

std::shared_ptr<AuxData> Context::SGetAuxDataForCommand(CommandNumber number)
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    return context ? context->GetAuxDataForCommand(number) : nullptr;
}

std::shared_ptr<AuxData> Context::GetAuxDataForCommand(CommandNumber number) const
{
    const auto it = m_auxData.find(number);
    return it == m_auxData.end() ? nullptr : it->second;
}

// Makes a tool command the current one of its image source, so that the source shows the tool last
// chosen. Commands that are unknown, null or without an image source (0) are ignored.
void Context::SetCurrentToolForSource(CommandNumber number)
{
    const auto it = m_commands.find(number);
    if (it == m_commands.end() || !it->second || it->second->GetImageSource() == 0)
        return;
    const std::uint32_t source = it->second->GetImageSource();
    // Without a graphic the source keeps its old image, but the command is still recorded below.
    if (const std::shared_ptr<Graphic> graphic = it->second->GetAssociatedGraphic())
        StatusBroadcaster::SSetSourcedImage(source, graphic);
    m_commandOfSource[source] = number;
}

std::shared_ptr<Graphic> Context::SGetCachedGraphic(const std::string& id)
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    return context ? context->GetCachedGraphic(id) : nullptr;
}

std::shared_ptr<Graphic> Context::GetCachedGraphic(const std::string& id) const
{
    // Shared-graphic chains end like menu chains, so a cycle in the description cannot hang.
    return Lookup(m_graphics, id, [](const Graphic& graphic) { return graphic.GetSharedGraphicID(); });
}

// A graphic without an id could not be looked up, so it is not kept. One with a known id replaces
// the earlier graphic.
void Context::CacheGraphic(const std::shared_ptr<Graphic>& graphic)
{
    if (graphic && !graphic->GetUniqueID().empty())
        m_graphics[graphic->GetUniqueID()] = graphic;
}

// Enters a definition under its tag and makes sure a source exists for its id. An id of 0 asks for
// a new one: with the counter at 30, the definition gets 30 and the next gets 31. A known tag
// arriving with another id also gets a new id instead of the one passed in, while repeating a
// known tag and id leaves the stored definition as it is.
void Context::RegisterSource(const DataSourceDefinition& definition)
{
    if (m_definitions.empty())
        m_definitions.emplace("none", DataSourceDefinition{0, kDataSourceNone, "none", {}});
    // Work goes on with a copy because the id may change, and because erasing an entry below could
    // destroy the definition the caller's reference points to.
    DataSourceDefinition copy = definition;
    bool entered = false;
    const auto existing = m_definitions.find(copy.tag);
    if (copy.id == 0 || (existing != m_definitions.end() && existing->second.id != copy.id)) {
        if (existing != m_definitions.end())
            m_definitions.erase(existing);
        copy.id = m_nextSourceID++;
    } else if (existing != m_definitions.end()) {
        entered = true;
    }
    if (!entered) {
        // The key is erased first because emplace does not overwrite an existing entry.
        auto enter = [this, &copy](const std::string& key) {
            m_definitions.erase(key);
            m_definitions.emplace(key, copy);
        };
        enter(copy.tag);
        // The definition is stored a second time under its empty-submenu text, so FindDefinition
        // answers to either name with the same id.
        if (!copy.emptySubMenuText.empty())
            enter(copy.emptySubMenuText);
    }
    // A source that already exists for the id is kept, along with its state.
    if (m_sources.find(copy.id) == m_sources.end())
        m_sources.emplace(copy.id, std::make_unique<GlobalSource>(copy));
}

// The pointer leads into the map, so it must not be kept across a RegisterSource call, which can
// erase the entry.
const DataSourceDefinition* Context::FindDefinition(const std::string& tag) const
{
    const auto it = m_definitions.find(tag);
    return it == m_definitions.end() ? nullptr : &it->second;
}

const DataSourceDefinition* Context::FindDefinition(std::uint32_t id) const
{
    for (const auto& [tag, definition] : m_definitions)
        if (definition.id == id)
            return &definition;
    return nullptr;
}

// The context keeps ownership; the pointer is valid until Clear destroys the source.
GlobalSource* Context::GetGlobalSource(std::uint32_t id) const
{
    const auto it = m_sources.find(id);
    return it == m_sources.end() ? nullptr : it->second.get();
}

void Context::SetXMLEnumerationForEmptySubMenu(std::uint32_t id, const std::string& textName)
{
    // A definition can be stored under two keys. The first match in map order is changed, which is
    // the same entry that FindDefinition by id returns.
    for (auto& [tag, definition] : m_definitions)
        if (definition.id == id) {
            definition.emptySubMenuText = textName;
            return;
        }
}

std::optional<std::string> Context::SGetLocalizedText(const std::string& name)
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    return context ? context->GetLocalizedText(name) : std::nullopt;
}

std::optional<std::string> Context::SGetLocalizedText(const std::string& name, int n)
{
    // Texts of a set are stored under the set's id with a number appended, so name "size" and n 2
    // read "size2".
    return SGetLocalizedText(name + std::to_string(n));
}

// An entry may itself hold no text, so an empty result means either an unknown name or a name
// entered without text.
std::optional<std::string> Context::GetLocalizedText(const std::string& name) const
{
    const auto it = m_localizedTexts.find(name);
    if (it == m_localizedTexts.end())
        return std::nullopt;
    return it->second;
}

void Context::SetLocalizedText(const std::string& name, const std::string& text) { m_localizedTexts[name] = text; }

// With replace false an existing entry wins, even one that holds no text.
void Context::SetLocalizedText(const std::string& name, const std::optional<std::string>& text, bool replace)
{
    const auto it = m_localizedTexts.find(name);
    if (it == m_localizedTexts.end())
        m_localizedTexts.emplace(name, text);
    else if (replace)
        it->second = text;
}

void Context::SSetLocalizedText(const std::string& name, const std::optional<std::string>& text, bool replace)
{
    if (const std::shared_ptr<Context> context = SGetCurrentContext())
        context->SetLocalizedText(name, text, replace);
}

// Fills ^0 to ^3 with the four arguments, the first occurrence of each: "Save ^0 in ^1?" with "a"
// and "b" gives "Save a in b?". A missing or empty format gives no text rather than an empty
// string.
std::optional<std::string> Context::SGetLocalizedFormattedText(const std::optional<std::string>& format,
                                                               const std::string& p0, const std::string& p1,
                                                               const std::string& p2, const std::string& p3)
{
    if (!format || format->empty())
        return std::nullopt;
    std::string text = *format;
    // The button separator of alert texts, written as a backslash sequence.
    for (size_t at = text.find("\\001"); at != std::string::npos; at = text.find("\\001"))
        text.replace(at, 4, 1, '\x01');
    const std::string* arguments[] = {&p0, &p1, &p2, &p3};
    for (int i = 0; i < 4; ++i) {
        const std::string placeholder = "^" + std::to_string(i);
        if (const size_t at = text.find(placeholder); at != std::string::npos)
            text.replace(at, placeholder.size(), *arguments[i]);
    }
    return text;
}

std::optional<std::string> Context::SGetLocalizedFormattedText(const std::string& name, int n, const std::string& p0,
                                                               const std::string& p1, const std::string& p2,
                                                               const std::string& p3)
{
    const std::optional<std::string> format = SGetLocalizedText(name, n);
    return format && !format->empty() ? SGetLocalizedFormattedText(format, p0, p1, p2, p3) : std::nullopt;
}

void Context::AddNativeWindowModel(const std::shared_ptr<NativeWindowModel>& model)
{
    if (model)
        m_windowModels.push_back(model);
}

}  // namespace ToolbarContext

namespace ToolbarContext {

std::shared_ptr<Context> CreateContext()
{
    // New source ids count up from 30, which keeps them clear of the ids 25 to 27 that
    // ZVSetupXMLToolbars uses directly.
    std::shared_ptr<Context> context = Context::SCreate(30);
    // The sources are registered on the context before it becomes current, so code asking for the
    // current context does not see it without them.
    StatusBroadcaster::SRegisterAllSources(context);
    Context::SSetCurrentContext(context);
    return context;
}

// Takes the language from the first of the three variables that is set and not empty, in the usual
// POSIX order of precedence. "de_DE.UTF-8" is cut at the underscore to "de".
std::u16string CurrentLanguageCode()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string code(value);
        code = code.substr(0, code.find_first_of("_.@"));
        // "C" and "POSIX", also in forms such as "C.UTF-8", mean no particular language. The
        // search stops here instead of trying the next variable, and the result is English.
        if (code.empty() || code == "C" || code == "POSIX")
            break;
        return FileReference::SConvertStringToUniString(code);
    }
    return u"en";
}

namespace {

// An unset preference is the default theme.
std::string PreferredThemeID()
{
    std::string theme = ZvServices::Preferences()->GetPrefString("currentThemeName");
    return theme.empty() ? std::string(kDefaultThemeID) : theme;
}

}  // namespace

// Finds the first GUI folder valid for this configuration and theme. The theme id is also an
// output: if no folder has the theme, it becomes the default one, and the caller must use the
// changed value for loading.
std::shared_ptr<FileReference> GetGUIFolder(std::string& themeID)
{
    std::vector<CwFile> folders;
    if (GetSupportingFolders("GUI", folders, false) != 0 || folders.empty())
        return nullptr;
    const std::string configuration = VersionInfo::SCreate()->GetUIConfigFolderName();
    // The second pass retries with the default theme, so it would be pointless when the default
    // was asked for in the first place.
    const int passes = themeID == kDefaultThemeID ? 1 : 2;
    for (int pass = 0; pass < passes; ++pass) {
        for (const CwFile& folder : folders) {
            std::shared_ptr<FileReference> reference = folder.GetReference();
            if (reference && Context::SGUIFolderIsValid(reference, configuration, themeID))
                return reference;
        }
        themeID = kDefaultThemeID;
    }
    return nullptr;
}

bool Context::SHasValidGUIFolder()
{
    // GetGUIFolder may change the id, so it works on a local copy; the preference is untouched.
    std::string theme = PreferredThemeID();
    const std::shared_ptr<FileReference> folder = GetGUIFolder(theme);
    return folder && folder->ActuallyExists();
}

// One context serves all documents, so the argument is ignored.
std::shared_ptr<Context> GetContextForDocument(const Document*) { return Context::SGetCurrentContext(); }

void SyncToPreferredTheme()
{
    // The \001 is character 1, the separator between the message and its button title. An octal
    // escape takes at most three digits, so OK stays text.
    StringAlert(kCautionAlert, "Changes to your theme will not take effect until Zelvane has been restarted.\001OK",
                nullptr);
}

// Returns null, with no current context, if no usable GUI folder is found; otherwise the new
// context, which is also the current one.
std::shared_ptr<Context> ZVSetupXMLToolbars(bool)
{
    std::shared_ptr<Context> context = CreateContext();
    const std::string preferred = PreferredThemeID();
    std::string theme = preferred;
    // Called for its effect on theme: the comparison below tells from it whether the preferred
    // theme had to be given up.
    GetGUIFolder(theme);
    if (!Context::SHasValidGUIFolder()) {
        // The local pointer is still an owner here, so this call does not clear the context. Its
        // destructor does that when the last owner lets go.
        Context::SSetCurrentContext(nullptr);
        return nullptr;
    }
    if (theme != preferred && preferred != kDefaultThemeID)
        StringAlert(kCautionAlert,
                    "Your preferred Toolbar Theme was not found. The default Toolbar Theme will be used.", nullptr);
    ZvServices::Shell()->BuildSamplesMenu();
    ZvServices::Shell()->BuildScriptsMenu();
    // The font list's definition: nothing assigns its number yet, so it goes in as 0.
    Command::SAddCommand({0, false, 0, "setFontFaceFromList"});
    StatusBroadcaster::SAddSources(FixedDataSourceDefinitions());
    StatusBroadcaster::SSetSourcedString(StatusBroadcaster::SGetDataSourceFromTag("customFontSize"), "12");
    StatusBroadcaster::SSetSourcedString(25, "Helvetica");
    StatusBroadcaster::SSetSourcedString(26, "Times");
    StatusBroadcaster::SSetSourcedString(27, "Symbol");
    XMLToolbars::RegisterToolCommands();
    XMLToolbars::SAddToolDefinitions(XMLToolbars::ToolDefinitions());
    std::string loadTheme = PreferredThemeID();
    // The search starts again from the preference, so loadTheme ends up as the theme the returned
    // folder really has.
    const std::shared_ptr<FileReference> folder = GetGUIFolder(loadTheme);
    Context::SLoadGUIFolder(folder, CurrentLanguageCode(), VersionInfo::SCreate()->GetUIConfigFolderName(), loadTheme);
    UpdateNewDocumentTitle();
    UpdateReRunArdentelTitle();
    CommandHandler::SSetLastCommand(0);
    // Started after loading, so idle calls from this timer do not meet a half-filled context.
    context->StartTimer();
    return context;
}

}  // namespace ToolbarContext

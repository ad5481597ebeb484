/*
 * Builds menu items, menus, menu bars and menu sets from XML, and wraps items and menus for
 * display. Loading runs downward: a MenuSet creates its bars, a bar its menus, a menu its items,
 * and items and menus with an ID, usage or special location are also registered in Context for
 * lookup by key. Commands are mostly kept by name and resolved when needed, while titles and lists
 * can come from StatusBroadcaster sources. The wrappers read through to the item and mark their
 * parent menu for rebuilding when a source changes.
 */
#include "GuiMenus.h"

#include "CarbonMenus.h"

#include "EnableVisitor.h"
#include "GuiContext.h"

namespace ToolbarContext {

namespace {

// The prefixes keep usages and special locations apart from plain unique IDs in the Context
// lookups: usage "Text" is stored as "CONTEXT_MENU_Text", so it does not collide with a menu whose
// ID is "Text".
const std::string kContextMenuPrefix = "CONTEXT_MENU_";
const std::string kSpecialMenuPrefix = "SPECIAL_MENU_";

// Combines the style words into one bit mask, so a list of Bold and Italic gives kBold | kItalic.
// Unknown words are ignored and an empty list gives 0.
int StyleBits(const std::string& words)
{
    int style = 0;
    for (const std::string& word : SplitXMLList(words)) {
        if (word == "Bold")
            style |= TextMenuItem::kBold;
        else if (word == "Italic")
            style |= TextMenuItem::kItalic;
        else if (word == "Underlined")
            style |= TextMenuItem::kUnderlined;
        else if (word == "Outlined")
            style |= TextMenuItem::kOutlined;
        else if (word == "Shadowed")
            style |= TextMenuItem::kShadowed;
    }
    return style;
}

}  // namespace

// ---- TextMenuItem ----

std::shared_ptr<TextMenuItem> TextMenuItem::SCreate(const LiteXMLNode& node)
{
    auto item = std::make_shared<TextMenuItem>();
    item->Load(node);
    return item;
}

std::shared_ptr<TextMenuItem> TextMenuItem::SCreate(const std::string& text)
{
    auto item = std::make_shared<TextMenuItem>();
    item->SetContent(text);
    return item;
}

std::shared_ptr<TextMenuItem> TextMenuItem::SCreateAndInitialize(const LiteXMLNode& node)
{
    std::shared_ptr<TextMenuItem> item = SCreate(node);
    // An item with both a special location and a unique ID is registered twice and can be found by
    // either key. One with neither is reachable only through whoever holds the returned pointer.
    if (!item->m_specialLocation.empty())
        Context::SSetMenuItemForID(kSpecialMenuPrefix + item->m_specialLocation, item);
    if (!item->GetUniqueID().empty())
        Context::SSetMenuItemForID(item->GetUniqueID(), item);
    return item;
}

std::shared_ptr<TextMenuItem> TextMenuItem::SGetMenuItemForSpecialLocation(const std::string& location)
{
    return Context::SGetMenuItemForID(kSpecialMenuPrefix + location);
}

bool TextMenuItem::SetProperty(const std::string& name, const std::string& value)
{
    // The base class gets the first chance at each property; false at the end tells the caller
    // that no level recognised the name.
    if (UserViewableText::SetProperty(name, value))
        return true;
    if (name == "sharedMenuItem") {
        m_sharedItemID = value;
    } else if (name == "isSeparator") {
        m_separator = ValueToBoolean(value);
    } else if (name == "specialLocation") {
        m_specialLocation = value;
    } else if (name == "subMenuID") {
        m_submenuID = value;
    } else if (name == "windowID") {
        m_windowID = value;
    } else if (name == "imageSource") {
        m_imageSourceTag = value;
    } else if (name == "platformSpecific") {
        // Only the exact value "Windows" has an effect; any other value leaves the flag as it was.
        if (value == "Windows")
            m_forThisPlatform = false;
    } else if (name == "textStyle") {
        m_textStyle = StyleBits(value);
    } else if (name == "maximumDepth") {
        // A negative depth is ignored and the earlier limit stays, but 0 is accepted.
        if (const int depth = ValueToInt(value); depth >= 0)
            m_maximumDepth = depth;
    } else {
        return false;
    }
    return true;
}

bool TextMenuItem::AddSubelement(const std::shared_ptr<LiteXMLNode>& element)
{
    if (UserViewableText::AddSubelement(element))
        return true;
    const std::string name = element->GetName();
    if (name == "Command") {
        // Only the name is kept here. The result of SGetCommand is not stored, and GetCommmand
        // looks the definition up by this name later.
        m_commandName = element->GetAttributeByTag("command");
        Command::SGetCommand(*element);
    } else if (name == "Tooltip") {
        m_tooltip = Tooltip::SCreate(*element);
    } else if (name == "Title") {
        const std::shared_ptr<Title> title = Title::SCreate(*element);
        SetContent(title->GetContent());
        m_localizationName = title->GetLocalizationName();
        // Source 0 means a fixed title. A string array source is only listened to, since its
        // entries are read when asked for. Any other source also becomes the item's data source,
        // and its current string replaces the title text set just above.
        if (const std::uint32_t source = title->GetTextSource(); source != 0) {
            if (StatusBroadcaster::SGetSourceType(source) == kDataSourceStringArray) {
                StatusBroadcaster::SRegisterListener(source, this);
            } else {
                SetDataSourceID(source);
                SetContent(StatusBroadcaster::SGetSourcedString(source));
                StatusBroadcaster::SRegisterListener(source, this);
            }
            if (!title->GetDefaultTextName().empty())
                StatusBroadcaster::SSetXMLEnumerationForEmptySubMenu(source, title->GetDefaultTextName());
        }
    } else if (name == "Graphic") {
        const std::shared_ptr<Graphic> graphic = Graphic::SCreate(*element);
        // The item stores just the reference name. GetGraphic later asks the Context cache for it,
        // which works because Graphic::SCreate caches what it loads when a context exists.
        m_graphicName = graphic->GetReferenceName();
    } else {
        return false;
    }
    return true;
}

bool TextMenuItem::SetContent(const std::optional<std::string>& content)
{
    // No content at all is passed on as it is, because StripAmpersands needs an actual string.
    if (!content)
        return UserViewableText::SetContent(content);
    return UserViewableText::SetContent(StripAmpersands(*content));
}

// A fixed item takes one line. A list item takes one per entry, so an empty list gives 0 rather
// than 1.
int TextMenuItem::GetLineCount() const
{
    const StatusBroadcaster* source = GetSource(kDataSourceStringArray);
    if (!source)
        return 1;
    return static_cast<int>(StatusBroadcaster::SGetSourcedStringArray(source->GetID()).size());
}

// Looked up again on each call, so the item follows whatever definition the command set currently
// holds under that name. Null is a normal result for an item without a command.
std::shared_ptr<XMLCommand> TextMenuItem::GetCommmand() const
{
    return m_commandName.empty() ? nullptr : CommandSet::SGetDefinitionForName(m_commandName);
}

CommandNumber TextMenuItem::GetCommandNumber(int index) const
{
    if (const StatusBroadcaster* source = GetSource(kDataSourceStringArray)) {
        const auto& entries = StatusBroadcaster::SGetSourcedStringArray(source->GetID());
        // An index outside the list, or an entry whose command is 0, falls back to the item's own
        // named command. With three entries, index 1 gives the second entry's command, while index
        // 5 gives the named one.
        if (index >= 0 && index < static_cast<int>(entries.size()) && entries[static_cast<size_t>(index)].command)
            return entries[static_cast<size_t>(index)].command;
    }
    const std::shared_ptr<XMLCommand> command = GetCommmand();
    return command ? command->GetCommandNumber() : 0;
}

std::shared_ptr<CommandAccelerator> TextMenuItem::GetCommandAccelerator() const
{
    const std::shared_ptr<XMLCommand> command = GetCommmand();
    return command ? command->GetAccelerator() : nullptr;
}

bool TextMenuItem::FireCommand(const std::string& text)
{
    if (m_commandName.empty())
        return false;
    // A name that resolves to 0 fires nothing, yet the method still returns true: the result says
    // that the item has a command name, not that something was sent. The item passes itself along
    // as the last argument of SFire.
    if (const CommandNumber number = GetCommandNumber(0); number != 0)
        Command::SFire(number, text, 0, this);
    return true;
}

std::shared_ptr<Graphic> TextMenuItem::GetGraphic() const
{
    // An image source wins over a named graphic, even when the source yields no image.
    if (!m_imageSourceTag.empty())
        return StatusBroadcaster::SGetSourcedImage(StatusBroadcaster::SGetDataSourceFromTag(m_imageSourceTag));
    if (!m_graphicName.empty())
        return Context::SGetCachedGraphic(m_graphicName);
    return nullptr;
}

// ---- XMLMenu ----

std::shared_ptr<XMLMenu> XMLMenu::SCreate(const LiteXMLNode& node)
{
    auto menu = std::make_shared<XMLMenu>();
    menu->Load(node);
    return menu;
}

std::shared_ptr<XMLMenu> XMLMenu::SCreateAndInitialize(const LiteXMLNode& node)
{
    std::shared_ptr<XMLMenu> menu = SCreate(node);
    // Usage and unique ID are separate keys to the same menu, so context menus can be found by
    // purpose through SGetMenuForUsage.
    if (!menu->m_usage.empty())
        Context::SSetMenuForID(kContextMenuPrefix + menu->m_usage, menu);
    if (!menu->GetUniqueID().empty())
        Context::SSetMenuForID(menu->GetUniqueID(), menu);
    return menu;
}

std::shared_ptr<XMLMenu> XMLMenu::SGetMenuForUsage(const std::string& usage)
{
    return Context::SGetMenuForID(kContextMenuPrefix + usage);
}

bool XMLMenu::SetProperty(const std::string& name, const std::string& value)
{
    if (XMLBasedObject::SetProperty(name, value))
        return true;
    if (name == "standardMenu") {
        static const std::map<std::string, int> kinds = {{"none", kNone},
                                                         {"templates", kTemplates},
                                                         {"color", kColor},
                                                         {"fontFaces", kFontFaces},
                                                         {"fontSizes", kFontSizes}};
        // An unknown kind is accepted as a property but leaves m_standardMenu unchanged.
        if (const auto it = kinds.find(value); it != kinds.end())
            m_standardMenu = it->second;
    } else if (name == "usage") {
        m_usage = value;
    } else if (name == "sharedMenu") {
        m_sharedMenuID = value;
    } else if (name == "platformSpecific") {
        if (value == "Windows")
            m_forThisPlatform = false;
    } else {
        return false;
    }
    return true;
}

bool XMLMenu::AddSubelement(const std::shared_ptr<LiteXMLNode>& element)
{
    if (XMLBasedObject::AddSubelement(element))
        return true;
    const std::string name = element->GetName();
    if (name == "TextMenuItem") {
        // Items are added whatever their platform flag says, so code that walks the menu has to
        // test IsForThisPlatform itself. MenuBar, in contrast, filters whole menus while loading.
        m_items.push_back(TextMenuItem::SCreateAndInitialize(*element));
    } else if (name == "Title") {
        m_title = Title::SCreate(*element);
    } else if (name == "Command") {
        SetCommandString(element->GetAttributeByTag("command"));
        // When no command comes back, the number keeps its earlier value and FireCommands can
        // still resolve the stored name.
        if (const Command* command = Command::SGetCommand(*element))
            m_commandNumber = command->GetCommandNumber();
    } else {
        return false;
    }
    return true;
}

void XMLMenu::SetCommandString(const std::string& name)
{
    if (name != m_commandName)
        m_commandName = name;
}

bool XMLMenu::FireCommands(const std::string& text, int offset)
{
    // The number saved at load time takes precedence, and the name is resolved only while that
    // number is 0. False means that nothing was fired.
    CommandNumber number = m_commandNumber;
    if (number == 0) {
        if (m_commandName.empty())
            return false;
        number = GetCommandForName(m_commandName);
        if (number == 0)
            return false;
    }
    Command::SFire(number, text, offset, nullptr);
    return true;
}

// ---- MenuBar ----

std::shared_ptr<MenuBar> MenuBar::SCreate(const LiteXMLNode& node)
{
    auto bar = std::make_shared<CarbonMenuBar>();
    bar->Load(node);
    return bar;
}

// Starts the visitor at the main menu bar of the current set. False can mean that no set or bar is
// loaded as well as that the bar's own Accept returned false.
bool MenuBar::SAccept(EnableVisitor& visitor, int depth)
{
    const std::shared_ptr<MenuSet> set = Context::SGetMenuSet();
    if (!set)
        return false;
    const std::shared_ptr<MenuBar> bar = set->GetMenuBar("mainMenuBar");
    return bar ? bar->Accept(set, visitor, depth) : false;
}

bool MenuBar::SetProperty(const std::string& name, const std::string& value)
{
    if (XMLBasedObject::SetProperty(name, value))
        return true;
    if (name != "usage")
        return false;
    m_usage = value;
    return true;
}

bool MenuBar::AddSubelement(const std::shared_ptr<LiteXMLNode>& element)
{
    if (XMLBasedObject::AddSubelement(element))
        return true;
    if (element->GetName() != "Menu")
        return false;
    std::shared_ptr<XMLMenu> menu = XMLMenu::SCreateAndInitialize(*element);
    // The menu was registered in Context before this test, so one meant for another platform stays
    // out of the bar but can still be found by its ID or usage. The element counts as handled
    // either way.
    if (menu->IsForThisPlatform())
        m_menus.push_back(std::move(menu));
    return true;
}

// ---- MenuSet ----

std::shared_ptr<MenuSet> MenuSet::SCreate(const LiteXMLNode& node)
{
    auto set = std::make_shared<CarbonMenuSet>();
    set->Load(node);
    // Added to Context after loading, so the set already holds its menu bars when others can look
    // it up.
    Context::SAddMenuSet(set);
    return set;
}

std::shared_ptr<MenuSet> MenuSet::SLoadMenuSet(const LiteXMLNode& node)
{
    return node.GetName() == "MenuSet" ? SCreate(node) : nullptr;
}

bool MenuSet::AddSubelement(const std::shared_ptr<LiteXMLNode>& element)
{
    if (XMLBasedObject::AddSubelement(element))
        return true;
    // Menus and items placed directly in the set are not kept by it. They are created for their
    // registration in Context, so they need an ID, a usage or a special location to be found
    // again.
    const std::string name = element->GetName();
    if (name == "MenuBar")
        SetMenuBar(MenuBar::SCreate(*element));
    else if (name == "Menu")
        XMLMenu::SCreateAndInitialize(*element);
    else if (name == "TextMenuItem")
        TextMenuItem::SCreateAndInitialize(*element);
    else
        return false;
    return true;
}

void MenuSet::Cleanup()
{
    for (const auto& [usage, bar] : m_bars)
        bar->Cleanup();
}

std::shared_ptr<MenuSet> MenuSet::Append(const std::shared_ptr<MenuSet>& other) const
{
    // The result is a new set that shares the bar objects with both sources and leaves their maps
    // unchanged. The other set is copied second, so if both have a "mainMenuBar", its bar replaces
    // this set's.
    auto combined = std::make_shared<MenuSet>();
    for (const auto& [usage, bar] : m_bars)
        combined->SetMenuBar(bar);
    if (other)
        for (const auto& [usage, bar] : other->m_bars)
            combined->SetMenuBar(bar);
    return combined;
}

void MenuSet::SetMenuBar(const std::shared_ptr<MenuBar>& bar)
{
    // A bar is filed under its usage, so it must be loaded before it gets here. One without a
    // usage is silently skipped, and a later bar with the same usage replaces the earlier one.
    if (bar && !bar->GetUsage().empty())
        m_bars[bar->GetUsage()] = bar;
}

std::shared_ptr<MenuBar> MenuSet::GetMenuBar(const std::string& usage) const
{
    const auto it = m_bars.find(usage);
    return it == m_bars.end() ? nullptr : it->second;
}

// ---- MenuItemWrapper ----

MenuItemWrapper::MenuItemWrapper(std::shared_ptr<TextMenuItem> item)
    : m_item(std::move(item))
{
}

MenuItemWrapper::~MenuItemWrapper() = default;

CommandNumber MenuItemWrapper::GetCommandNumber(int index) const
{
    if (!m_item)
        return 0;
    // For a list item the index picks an entry, and past the end the answer is 0, without the
    // fallback to the named command that TextMenuItem uses. A fixed item has only index 0, so
    // index 1 also gives 0.
    if (m_item->IsDynamic()) {
        const std::vector<DynamicCommandDefinition> titles = GetTitles();
        return index >= 0 && index < static_cast<int>(titles.size()) ? titles[static_cast<size_t>(index)].command : 0;
    }
    return index == 0 ? m_item->GetCommandNumber(0) : 0;
}

std::string MenuItemWrapper::GetSubmenuID() const { return m_item ? m_item->GetSubmenuID() : std::string(); }

std::shared_ptr<CommandAccelerator> MenuItemWrapper::GetCommandAccelerator() const
{
    return m_item && m_showAccelerators ? m_item->GetCommandAccelerator() : nullptr;
}

int MenuItemWrapper::GetTextStyle() const { return m_item ? m_item->GetTextStyle() : 0; }

std::shared_ptr<Graphic> MenuItemWrapper::GetGraphic(int) const { return m_item ? m_item->GetGraphic() : nullptr; }

// A wrapper without an item counts as dynamic. GetTitles then returns an empty list, so it stands
// for no entries rather than for one blank line.
bool MenuItemWrapper::IsDynamic() const { return !m_item || m_item->IsDynamic(); }

std::vector<DynamicCommandDefinition> MenuItemWrapper::GetTitles() const
{
    const StatusBroadcaster* source = m_item ? m_item->GetSource(kDataSourceStringArray) : nullptr;
    return source ? StatusBroadcaster::SGetSourcedStringArray(source->GetID())
                  : std::vector<DynamicCommandDefinition>{};
}

std::optional<std::string> MenuItemWrapper::GetUserViewableString(int index, bool throughItem) const
{
    if (!m_item)
        return std::nullopt;
    if (m_item->IsDynamic()) {
        const std::vector<DynamicCommandDefinition> titles = GetTitles();
        if (index < 0 || index >= static_cast<int>(titles.size()))
            return std::nullopt;
        return titles[static_cast<size_t>(index)].text;
    }
    if (index != 0)
        return std::nullopt;
    // The qualified call bypasses virtual dispatch and reads the text as UserViewableText defines
    // it, while throughItem lets an override in the item's class decide.
    return throughItem ? m_item->GetUserViewableString() : m_item->UserViewableText::GetUserViewableString();
}

bool MenuItemWrapper::IsSeparator() const { return m_item && m_item->IsSeparator(); }

// Without an item the depth is effectively unlimited.
std::int32_t MenuItemWrapper::GetMaximumDepth() const { return m_item ? m_item->GetMaximumDepth() : INT32_MAX; }

void MenuItemWrapper::HandleDataSourceChange(std::uint32_t, DataSourceType)
{
    // A change only sets a flag on the parent menu. Nothing is rebuilt here, so several changes in
    // a row cost no more than one mark.
    if (m_parent)
        m_parent->SetNeedsRebuild(true);
}

void MenuItemWrapper::ConnectToSources()
{
    if (!m_item)
        return;
    // The wrapper attaches to the item's own string, list and image sources, and types for which
    // the item has no source are skipped.
    for (const DataSourceType type : {kDataSourceString, kDataSourceStringArray, kDataSourceImage})
        if (StatusBroadcaster* source = m_item->GetSource(type))
            SetSource(source, type);
}

// ---- MenuWrapper ----

MenuWrapper::MenuWrapper(std::shared_ptr<XMLMenu> menu, int depth, bool showAccelerators)
    : m_menu(std::move(menu))
    , m_depth(depth)
    , m_showAccelerators(showAccelerators)
{
}

// Resets the state of the previous build: old hidden commands are forgotten and the rebuild mark
// is cleared. The visitor is not used at this level.
void MenuWrapper::Build(EnableVisitor*)
{
    m_invisibleCommands.clear();
    m_needsRebuild = false;
}

// Tells whether each command recorded as invisible is still hidden, with either hidden status
// counting. If two were recorded and one is now enabled, the result is false. Without a visitor,
// or with nothing recorded, the answer is true.
bool MenuWrapper::AreInvisiblesStillInvisible(EnableVisitor* visitor) const
{
    if (!visitor)
        return true;
    for (const CommandNumber number : m_invisibleCommands) {
        const EnableStatus status = EnableVisitor::SGetCommandStatus(visitor, number);
        if (status != kHidden && status != kHiddenUncached)
            return false;
    }
    return true;
}

}  // namespace ToolbarContext

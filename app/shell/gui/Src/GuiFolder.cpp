/*
 * Reads a GUI folder's XML files into the current context and answers questions about the themes
 * found there. Loading goes from general to specific: the Common folder, then the product's
 * folder, each followed by its subfolder for the chosen theme, so that later definitions can
 * replace earlier ones. Each file's top-level elements are offered to the loaders in turn until
 * one accepts. Set and configuration objects are temporary: their AddSubelement and SetProperty
 * methods receive the XML during Load, and the results end up in the context. Afterwards toolbars
 * the theme does not list are dropped and dynamic sources are linked.
 */
#include "GuiFolder.h"

#include "FileNameText.h"
#include "FileReference.h"
#include "GuiCommands.h"
#include "GuiContext.h"
#include "GuiMenus.h"
#include "GuiToolbars.h"
#include "ToolbarLayout.h"

#include <algorithm>

namespace ToolbarContext {

namespace {

// The set drops duplicates and the order of the list, which is enough for membership tests.
std::set<std::string> IDSet(const std::string& text)
{
    const std::vector<std::string> ids = SplitXMLList(text);
    return {ids.begin(), ids.end()};
}

// Returns null unless the child exists and is a directory. A null parent is accepted, so calls can
// be nested and a missing level simply gives null at the end.
std::shared_ptr<FileReference> SubFolder(const std::shared_ptr<FileReference>& folder, const std::u16string& name)
{
    if (!folder)
        return nullptr;
    std::shared_ptr<FileReference> child = folder->GetNamedSubItem(name);
    return child && child->ActuallyExists() && child->IsDirectory() ? child : nullptr;
}

// Appends to files without clearing it, so one list can gather several folders. A null folder adds
// nothing, which lets callers pass the result of SubFolder unchecked.
void CollectXMLFiles(const std::shared_ptr<FileReference>& folder, std::vector<std::shared_ptr<FileReference>>& files)
{
    if (!folder)
        return;
    std::vector<std::shared_ptr<FileReference>> children;
    folder->GetSubfiles(children);
    for (const auto& file : children)
        if (file && !file->IsDirectory() && file->HasExtension("xml"))
            files.push_back(file);
}

// The theme of that id, else the last one (in id order) whose display name is it.
std::shared_ptr<Theme> FindTheme(const std::map<std::string, std::shared_ptr<Theme>>& themes, const std::string& id)
{
    // An exact id takes precedence over any display name.
    if (const auto it = themes.find(id); it != themes.end())
        return it->second;
    std::shared_ptr<Theme> found;
    for (const auto& [key, theme] : themes)
        if (theme && theme->GetContent() && *theme->GetContent() == id)
            found = theme;
    return found;
}

}  // namespace

// ---- Theme ----

std::shared_ptr<Theme> Theme::SCreate(const LiteXMLNode& node)
{
    auto theme = std::make_shared<Theme>();
    theme->Load(node);
    return theme;
}

// The base class gets the first chance at a property. False means that neither knows the name.
// Toolbar lists stay as text here and are split when asked for.
bool Theme::SetProperty(const std::string& name, const std::string& value)
{
    if (XMLBasedObject::SetProperty(name, value))
        return true;
    if (name == "stdButtonHeight")
        m_buttonHeight = ValueToInt(value);
    else if (name == "stdButtonWidth")
        m_buttonWidth = ValueToInt(value);
    else if (name == "primaryToolbars")
        m_primaryToolbars = value;
    else if (name == "otherToolbars")
        m_otherToolbars = value;
    else if (name == "visibleToolbars")
        m_visibleToolbars = value;
    else
        return false;
    return true;
}

std::set<std::string> Theme::GetMainToolbarIDs() const { return IDSet(m_primaryToolbars); }
std::set<std::string> Theme::GetOtherToolbarIDs() const { return IDSet(m_otherToolbars); }
std::set<std::string> Theme::GetVisibleToolbarIDs() const { return IDSet(m_visibleToolbars); }

int Theme::SGetDefaultToolbarButtonHeight()
{
    const std::shared_ptr<Theme> theme = Context::SGetCurrentTheme();
    // 26 is used only while there is no current theme; a theme supplies its own value.
    return theme ? theme->m_buttonHeight : 26;
}

int Theme::SGetDefaultToolbarButtonWidth()
{
    const std::shared_ptr<Theme> theme = Context::SGetCurrentTheme();
    return theme ? theme->m_buttonWidth : 26;
}

// Adds the themes declared in the folder's XML/Configuration/GUI.xml to the caller's collections.
// It does not touch the current context, so folders can be examined without loading them. A
// missing folder or file leaves the collections as they were.
void Theme::SSearchForThemes(const std::shared_ptr<FileReference>& folder,
                             std::map<std::string, std::shared_ptr<Theme>>& themes, std::vector<std::string>& ids)
{
    const std::shared_ptr<FileReference> configuration = SubFolder(SubFolder(folder, u"XML"), u"Configuration");
    if (!configuration)
        return;
    const std::shared_ptr<FileReference> file = configuration->GetNamedSubItem(u"GUI.xml");
    if (!file || !file->ActuallyExists())
        return;
    const std::shared_ptr<LiteXMLParser> parser = LiteXMLParser::SCreate(file);
    const int count = parser->CountSubElements();
    for (int i = 0; i < count; ++i)
        if (const std::shared_ptr<LiteXMLNode> element = parser->GetNthElement(i))
            GUIConfiguration::SRetrieveThemes(*element, themes, ids);
}

// The id list decides both choice and order: ids without a theme are skipped, and themes whose id
// is not listed are left out. With ids a, b, c and themes a, c, d the list is a, c.
std::vector<std::shared_ptr<Theme>>
Theme::SMakeAvailableThemeList(const std::map<std::string, std::shared_ptr<Theme>>& themes,
                               const std::vector<std::string>& ids)
{
    std::vector<std::shared_ptr<Theme>> list;
    for (const std::string& id : ids)
        if (const auto it = themes.find(id); it != themes.end())
            list.push_back(it->second);
    return list;
}

// ---- GUIConfiguration ----

bool GUIConfiguration::SetProperty(const std::string& name, const std::string& value)
{
    if (XMLBasedObject::SetProperty(name, value))
        return true;
    if (name != "availableThemes")
        return false;
    m_availableThemes = SplitXMLList(value);
    return true;
}

bool GUIConfiguration::AddSubelement(const std::shared_ptr<LiteXMLNode>& element)
{
    if (XMLBasedObject::AddSubelement(element))
        return true;
    if (element->GetName() != "Theme")
        return false;
    std::shared_ptr<Theme> theme = Theme::SCreate(*element);
    // std::move is only a cast here; the pointer is emptied inside the assignment, after the id
    // has been read for the key. A second theme with the same id replaces the first.
    m_themes[theme->GetUniqueID()] = std::move(theme);
    return true;
}

// The return value says whether the element was a GUIConfig, not whether anything was stored, so
// it is true even with no current context.
bool GUIConfiguration::SLoadConfiguration(const LiteXMLNode& node)
{
    if (node.GetName() != "GUIConfig")
        return false;
    GUIConfiguration configuration;
    configuration.Load(node);
    if (const std::shared_ptr<Context> context = Context::SGetCurrentContext()) {
        // A configuration without a list keeps the ids already set, so a product file may add
        // themes without repeating the list.
        if (!configuration.m_availableThemes.empty())
            context->SetAvailableThemeIDs(configuration.m_availableThemes);
        for (const auto& [id, theme] : configuration.m_themes)
            context->AddTheme(theme);
    }
    return true;
}

// The counterpart of SLoadConfiguration that fills the caller's collections instead of the
// context. Themes are merged by id, with later ones replacing earlier ones, while a non-empty id
// list replaces the old list as a whole.
bool GUIConfiguration::SRetrieveThemes(const LiteXMLNode& node, std::map<std::string, std::shared_ptr<Theme>>& themes,
                                       std::vector<std::string>& ids)
{
    if (node.GetName() != "GUIConfig")
        return false;
    GUIConfiguration configuration;
    configuration.Load(node);
    if (!configuration.m_availableThemes.empty())
        ids = configuration.m_availableThemes;
    for (const auto& [id, theme] : configuration.m_themes)
        themes[id] = theme;
    return true;
}

// ---- texts ----

bool TranslationSet::SLoadText(const LiteXMLNode& node)
{
    if (node.GetName() != "TextSet")
        return false;
    // The set is thrown away after loading; its texts have gone into the current context from
    // AddSubelement.
    TranslationSet set;
    set.Load(node);
    return true;
}

bool TranslationSet::AddSubelement(const std::shared_ptr<LiteXMLNode>& element)
{
    if (XMLBasedObject::AddSubelement(element))
        return true;
    const std::string name = element->GetName();
    if (name == "Text") {
        const std::string id = element->GetAttributeByTag("uniqueID");
        // Replacing is what lets a translation loaded after the English text take over its name. A
        // text without an id is accepted but not stored.
        if (!id.empty())
            Context::SSetLocalizedText(id, element->GetContent(), true);
    } else if (name == "TextSet") {
        // A nested set gets its own object and therefore its own counter, so its numbered texts
        // are independent of its siblings.
        TextSet nested;
        nested.Load(*element);
    } else {
        return false;
    }
    return true;
}

// Stores a text under its own id, if it has one, and also under the set's id plus its position. In
// set "size" with the counter at 2, the name is "size2", which SGetLocalizedText("size", 2) finds.
bool TextSet::AddSubelement(const std::shared_ptr<LiteXMLNode>& element)
{
    if (XMLBasedObject::AddSubelement(element))
        return true;
    if (element->GetName() != "Text")
        return false;
    const std::optional<std::string> text = element->GetContent();
    const std::string id = element->GetAttributeByTag("uniqueID");
    if (!id.empty())
        Context::SSetLocalizedText(id, text, true);
    // Attributes come before children, so the set's own id is known here.
    if (!m_uniqueID.empty())
        Context::SSetLocalizedText(m_uniqueID + std::to_string(m_counter), text, true);
    // Counts texts without an id of their own as well, so numbers follow the position in the set.
    ++m_counter;
    return true;
}

bool GraphicSet::SLoadGraphics(const LiteXMLNode& node)
{
    if (node.GetName() != "GraphicSet")
        return false;
    GraphicSet set;
    set.Load(node);
    return true;
}

bool GraphicSet::AddSubelement(const std::shared_ptr<LiteXMLNode>& element)
{
    if (XMLBasedObject::AddSubelement(element))
        return true;
    if (element->GetName() != "Graphic")
        return false;
    Graphic::SCreate(*element);
    return true;
}

// ---- loading into the context ----

bool Context::SGUIFolderIsValid(const std::shared_ptr<FileReference>& folder, const std::string& configuration,
                                const std::string& theme)
{
    if (!folder || !folder->ActuallyExists() || !folder->IsDirectory())
        return false;
    const std::shared_ptr<FileReference> common = SubFolder(folder, u"Common");
    const std::shared_ptr<FileReference> product = SubFolder(folder, FileTextFromBytes(configuration));
    if (!common || !product)
        return false;
    std::map<std::string, std::shared_ptr<Theme>> themes;
    std::vector<std::string> ids;
    Theme::SSearchForThemes(common, themes, ids);
    // The product is searched second, so its themes replace those of Common with the same id, as
    // in a real load.
    Theme::SSearchForThemes(product, themes, ids);
    return FindTheme(themes, theme) != nullptr;
}

bool Context::SLoadGUIFolder(const std::shared_ptr<FileReference>& folder, const std::u16string& language,
                             const std::string& configuration, const std::string& theme)
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    return context && context->LoadGUIFolder(folder, language, configuration, theme);
}

// Returns true if at least one toolbar and one menu are present at the end. A missing Common or
// product folder is skipped rather than treated as an error.
bool Context::LoadGUIFolder(const std::shared_ptr<FileReference>& folder, const std::u16string& language,
                            const std::string& configuration, const std::string& theme)
{
    // Remembered for GetAvailableThemes, which reads other configurations' themes from it later.
    m_guiFolder = folder;
    if (const std::shared_ptr<FileReference> common = SubFolder(folder, u"Common"))
        LoadGUIFolder(common, language, theme);
    // This copy must be taken between the two loads: GetAvailableThemes uses it as the base for
    // any product folder, so it must not contain this product's themes. Once filled, it is kept on
    // later loads.
    if (m_commonThemes.empty()) {
        m_commonThemes = m_themes;
        m_commonThemeIDs = m_availableThemeIDs;
    }
    if (const std::shared_ptr<FileReference> product = SubFolder(folder, FileTextFromBytes(configuration)))
        LoadGUIFolder(product, language, theme);
    // Toolbars are dropped only after both folders are in, since either can supply toolbars or
    // replace the theme that lists them. Linking follows, when the remaining toolbars are settled.
    CleanUnusedToolbars();
    XMLToolbars::ToolbarModel::SLinkDynamicSources();
    return !m_windowModels.empty() && !m_menus.empty();
}

// Loads the folder itself, then the subfolder of Themes that belongs to the theme, so theme files
// come after the general ones.
void Context::LoadGUIFolder(const std::shared_ptr<FileReference>& folder, const std::u16string& language,
                            const std::string& theme)
{
    // The id is set before any file is read, because LoadXMLFile applies it again when a
    // configuration brings in themes.
    SetCurrentThemeID(theme);
    LoadGUIFolder(folder, language);
    if (!SubFolder(folder, u"Themes"))
        return;
    std::shared_ptr<Theme> found = FindTheme(m_themes, theme);
    if (!found)
        return;
    // The theme may have been given by display name, which SetCurrentThemeID cannot find as it
    // looks up ids only. Here it is resolved either way.
    m_currentTheme = found;
    // The subfolder is named after the theme's display name, not its id. A theme without such a
    // folder is still current.
    if (const std::shared_ptr<FileReference> themeFolder =
            SubFolder(SubFolder(folder, u"Themes"), FileTextFromBytes(found->GetDisplayName())))
        LoadGUIFolder(themeFolder, language);
}

// Loads the XML of one folder level. Files are taken from the direct subfolders of XML; Locales is
// special and holds one folder per language.
void Context::LoadGUIFolder(const std::shared_ptr<FileReference>& folder, const std::u16string& language)
{
    if (!folder)
        return;
    const std::shared_ptr<FileReference> xml = SubFolder(folder, u"XML");
    if (const std::shared_ptr<FileReference> images = SubFolder(folder, u"Images")) {
        images->PreLoadNLevels(2);
        // Visible through SGetCurrentImageFolder while this folder's XML is read, and reset at the
        // end, so images are looked up beside the files that name them.
        m_imageFolder = images;
    }
    if (xml) {
        xml->PreLoadNLevels(2);
        std::vector<std::shared_ptr<FileReference>> subfolders;
        xml->GetSubfolders(subfolders);
        std::vector<std::shared_ptr<FileReference>> files;
        for (const auto& subfolder : subfolders) {
            if (subfolder->GetName() == u"Locales") {
                // English is collected first and the wanted language after it. Translated texts
                // then replace the English ones, and names without a translation keep their
                // English text.
                CollectXMLFiles(SubFolder(subfolder, u"en"), files);
                if (language != u"en")
                    CollectXMLFiles(SubFolder(subfolder, language), files);
            } else {
                CollectXMLFiles(subfolder, files);
            }
        }
        for (const auto& file : files)
            LoadXMLFile(file);
    }
    m_imageFolder = nullptr;
}

// Offers each top-level element to the loaders. Each returns true if the element is its own, and
// the || chain stops at the first that does; an element nobody accepts is ignored.
void Context::LoadXMLFile(const std::shared_ptr<FileReference>& file)
{
    const std::shared_ptr<LiteXMLParser> parser = LiteXMLParser::SCreate(file);
    const int count = parser->CountSubElements();
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<LiteXMLNode> element = parser->GetNthElement(i);
        if (!element)
            continue;
        if (XMLToolbars::ToolbarModel::SCreateAToolbar(parser, element) || MenuSet::SLoadMenuSet(*element) ||
            TranslationSet::SLoadText(*element) || GraphicSet::SLoadGraphics(*element) ||
            CommandSet::SLoadCommands(*element))
            continue;
        if (GUIConfiguration::SLoadConfiguration(*element))
            SetCurrentThemeID(m_currentThemeID);
    }
}

// The id is remembered even if no such theme is loaded yet; the current theme then stays as it was
// until a later call finds it.
void Context::SetCurrentThemeID(const std::string& id)
{
    m_currentThemeID = id;
    if (const auto it = m_themes.find(id); it != m_themes.end() && it->second != m_currentTheme)
        m_currentTheme = it->second;
}

void Context::AddTheme(const std::shared_ptr<Theme>& theme)
{
    if (!theme)
        return;
    m_themes[theme->GetUniqueID()] = theme;
    // When the current theme is redefined, the pointer must move to the new object, or sizes and
    // toolbar lists would still come from the old one.
    if (m_currentTheme && m_currentTheme->GetUniqueID() == theme->GetUniqueID())
        m_currentTheme = theme;
}

std::shared_ptr<Theme> Context::SGetCurrentTheme()
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    return context ? context->m_currentTheme : nullptr;
}

std::shared_ptr<FileReference> Context::SGetCurrentImageFolder()
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    return context ? context->m_imageFolder : nullptr;
}

std::vector<std::shared_ptr<Theme>> Context::SGetAvailableThemes(const std::string& folderName)
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    return context ? context->GetAvailableThemes(folderName) : std::vector<std::shared_ptr<Theme>>{};
}

// Lists the themes offered for one product folder: those of Common plus the folder's own. Results
// are cached by folder name, so the files are read once; the empty list given when there is no GUI
// folder is not cached.
std::vector<std::shared_ptr<Theme>> Context::GetAvailableThemes(const std::string& folderName)
{
    if (const auto it = m_availableThemesByFolder.find(folderName); it != m_availableThemesByFolder.end())
        return it->second;
    if (!m_guiFolder || !m_guiFolder->ActuallyExists())
        return {};
    // The search works on copies, since it adds to both collections and the saved Common themes
    // must stay as they are for other folders.
    std::map<std::string, std::shared_ptr<Theme>> themes = m_commonThemes;
    std::vector<std::string> ids = m_commonThemeIDs;
    Theme::SSearchForThemes(SubFolder(m_guiFolder, FileTextFromBytes(folderName)), themes, ids);
    return m_availableThemesByFolder[folderName] = Theme::SMakeAvailableThemeList(themes, ids);
}

// Keeps the toolbars that the current theme lists as primary or other and marks its visible ones
// to start showing. Without a theme or a primary list everything stays, as there is nothing to
// judge by. With primary "a b", other "c" and visible "a c", a toolbar d is removed, while a and c
// start showing.
void Context::CleanUnusedToolbars()
{
    if (!m_currentTheme)
        return;
    const std::set<std::string> primary = m_currentTheme->GetMainToolbarIDs();
    if (primary.empty())
        return;
    const std::set<std::string> other = m_currentTheme->GetOtherToolbarIDs();
    const std::set<std::string> visible = m_currentTheme->GetVisibleToolbarIDs();
    // Null entries go too, which the loop below relies on when it uses each model unchecked.
    std::erase_if(m_windowModels, [&](const std::shared_ptr<NativeWindowModel>& model) {
        return !model || (!primary.count(model->GetUniqueID()) && !other.count(model->GetUniqueID()));
    });
    for (const auto& model : m_windowModels)
        if (visible.count(model->GetUniqueID()))
            model->SetStartShowing(true);
}

}  // namespace ToolbarContext

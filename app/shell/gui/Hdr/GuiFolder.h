#pragma once
// The GUI description is a folder tree: Common, then the product's configuration folder, each
// with XML (every "xml" file of each subfolder; under Locales the English files, then those of
// the user's language), Images (Small, Medium, Large) and Themes (one folder per theme, named by
// its display name, laid out the same way). Later definitions replace earlier ones.

#include "GuiXml.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ToolbarContext {

// The element "Theme" of a "GUIConfig": display name (its text, also its folder's name), default
// button size and the toolbars it uses and shows.
class Theme : public XMLBasedObject {
public:
    static std::shared_ptr<Theme> SCreate(const LiteXMLNode& node);
    // Reads folder/XML/Configuration/GUI.xml; its themes enter the map, a non-empty list of
    // available themes replaces the ids.
    static void SSearchForThemes(const std::shared_ptr<FileReference>& folder,
                                 std::map<std::string, std::shared_ptr<Theme>>& themes, std::vector<std::string>& ids);
    // The themes of the ids, in order, skipping ids without one.
    static std::vector<std::shared_ptr<Theme>>
    SMakeAvailableThemeList(const std::map<std::string, std::shared_ptr<Theme>>& themes,
                            const std::vector<std::string>& ids);
    // The current theme's values; 26 without one.
    static int SGetDefaultToolbarButtonHeight();
    static int SGetDefaultToolbarButtonWidth();

    bool SetProperty(const std::string& name, const std::string& value) override;

    int GetButtonHeight() const { return m_buttonHeight; }
    int GetButtonWidth() const { return m_buttonWidth; }
    std::set<std::string> GetMainToolbarIDs() const;
    std::set<std::string> GetOtherToolbarIDs() const;
    std::set<std::string> GetVisibleToolbarIDs() const;
    std::string GetDisplayName() const { return m_content.value_or(std::string()); }

private:
    int m_buttonHeight = 26;
    int m_buttonWidth = 26;
    std::string m_primaryToolbars;
    std::string m_otherToolbars;
    std::string m_visibleToolbars;
};

class GUIConfiguration : public XMLBasedObject {
public:
    // A top-level "GUIConfig": its themes and available-theme list go to the current context.
    static bool SLoadConfiguration(const LiteXMLNode& node);
    // The same into a map and list of ids (theme search); false for another element.
    static bool SRetrieveThemes(const LiteXMLNode& node, std::map<std::string, std::shared_ptr<Theme>>& themes,
                                std::vector<std::string>& ids);

    bool SetProperty(const std::string& name, const std::string& value) override;
    bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) override;
    const std::vector<std::string>& GetAvailableThemeIDs() const { return m_availableThemes; }
    const std::map<std::string, std::shared_ptr<Theme>>& GetThemes() const { return m_themes; }

private:
    std::vector<std::string> m_availableThemes;
    std::map<std::string, std::shared_ptr<Theme>> m_themes;
};

// A top-level "TextSet": its "Text" children set localized texts by uniqueID; a nested
// "TextSet" with an id also numbers its texts id1, id2 ...
class TranslationSet : public XMLBasedObject {
public:
    static bool SLoadText(const LiteXMLNode& node);
    bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) override;
};

class TextSet : public XMLBasedObject {
public:
    bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) override;

private:
    int m_counter = 1;
};

// A top-level "GraphicSet": each "Graphic" is made and cached in the context.
class GraphicSet : public XMLBasedObject {
public:
    static bool SLoadGraphics(const LiteXMLNode& node);
    bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) override;
};

}  // namespace ToolbarContext

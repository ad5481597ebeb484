#pragma once
// Texts that menus, toolbars and commands show: the element's own text, a localized text by
// name, or the string of a data source; tooltips and titles are its two kinds.

#include "GuiStatusBroadcaster.h"
#include "GuiXml.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ToolbarContext {

class UserViewableText : public XMLBasedObject, public StatusListener {
public:
    bool SetProperty(const std::string& name, const std::string& value) override;
    // Line breaks become spaces.
    bool SetContent(const std::optional<std::string>& content) override;
    // The element's own text is the default of its localized name (a text set's text wins).
    bool Complete(const LiteXMLNode& node) override;
    // The source's string, else the localized text (none when missing), else the content.
    std::optional<std::string> GetUserViewableString() const override;

    void SetDataSourceID(std::uint32_t id) { m_textSource = id; }
    std::uint32_t GetTextSource() const { return m_textSource; }
    const std::string& GetLocalizationName() const { return m_localizationName; }
    const std::string& GetDefaultTextName() const { return m_defaultTextName; }

protected:
    std::string m_localizationName;
    std::uint32_t m_textSource = 0;
    std::string m_defaultTextName;
};

class Tooltip : public UserViewableText {
public:
    static std::shared_ptr<Tooltip> SCreate(const LiteXMLNode& node);
    bool SetProperty(const std::string& name, const std::string& value) override;
    bool IsLongForm() const { return m_longForm; }

private:
    bool m_longForm = false;
};

// The title of a toolbar or menu; its texts lose their mnemonic ampersands.
class Title : public UserViewableText {
public:
    static std::shared_ptr<Title> SCreate(const LiteXMLNode& node);
    static std::shared_ptr<Title> SCreate(const std::string& text);
    bool SetContent(const std::optional<std::string>& content) override;
};

}  // namespace ToolbarContext

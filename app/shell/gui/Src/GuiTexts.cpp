/*
 * Holds the words shown by controls and menus, and resolves them from a live data source, a
 * localized text or the element's own content, in that order. Complete publishes inline content
 * under its localization name, which lets other elements refer to it by name. Title also strips
 * ampersands before storing its content.
 */
#include "GuiTexts.h"

#include "GuiContext.h"

namespace ToolbarContext {

// A textSource tag is turned into an id here, so its source must be registered before the element
// loads; an unknown tag leaves the id at 0.
bool UserViewableText::SetProperty(const std::string& name, const std::string& value)
{
    if (XMLBasedObject::SetProperty(name, value))
        return true;
    if (name == "localizationName")
        m_localizationName = value;
    else if (name == "textSource")
        m_textSource = StatusBroadcaster::SGetDataSourceFromTag(value);
    else if (name == "default")
        m_defaultTextName = value;
    else
        return false;
    return true;
}

bool UserViewableText::SetContent(const std::optional<std::string>& content)
{
    if (!content)
        return XMLBasedObject::SetContent(content);
    std::string folded = *content;
    // Each character is replaced singly, so a carriage return plus line feed becomes two spaces.
    for (char& c : folded)
        if (c == '\r' || c == '\n')
            c = ' ';
    return XMLBasedObject::SetContent(folded);
}

bool UserViewableText::Complete(const LiteXMLNode& node)
{
    if (!m_localizationName.empty() && m_textSource == 0 && m_content && !m_content->empty())
        Context::SSetLocalizedText(m_localizationName, m_content, false);
    return XMLBasedObject::Complete(node);
}

std::optional<std::string> UserViewableText::GetUserViewableString() const
{
    // A bound source is final: if it holds no string, the result is nullopt, with no fallback to
    // the localized text or content.
    if (m_textSource != 0)
        return StatusBroadcaster::SGetSourcedString(m_textSource);
    if (!m_localizationName.empty())
        return Context::SGetLocalizedText(m_localizationName);
    return m_content;
}

std::shared_ptr<Tooltip> Tooltip::SCreate(const LiteXMLNode& node)
{
    auto tooltip = std::make_shared<Tooltip>();
    tooltip->Load(node);
    return tooltip;
}

bool Tooltip::SetProperty(const std::string& name, const std::string& value)
{
    if (UserViewableText::SetProperty(name, value))
        return true;
    if (name != "longForm")
        return false;
    m_longForm = ValueToBoolean(value);
    return true;
}

std::shared_ptr<Title> Title::SCreate(const LiteXMLNode& node)
{
    auto title = std::make_shared<Title>();
    title->Load(node);
    return title;
}

std::shared_ptr<Title> Title::SCreate(const std::string& text)
{
    auto title = std::make_shared<Title>();
    title->SetContent(text);
    return title;
}

bool Title::SetContent(const std::optional<std::string>& content)
{
    if (!content)
        return UserViewableText::SetContent(content);
    return UserViewableText::SetContent(StripAmpersands(*content));
}

}  // namespace ToolbarContext

#include "GuiButtonWrapper.h"

#include "GuiContext.h"

namespace XMLToolbars {

using ToolbarContext::Command;
using ToolbarContext::StatusBroadcaster;

XMLButtonWrapper::XMLButtonWrapper(std::shared_ptr<XMLToolbarItem> item)
    : m_item(std::move(item))
{
}

const XMLToolbarButton* XMLButtonWrapper::Button() const { return dynamic_cast<const XMLToolbarButton*>(m_item.get()); }

CommandNumber XMLButtonWrapper::GetCommandID() const { return m_item ? m_item->GetCommandID() : 0; }

bool XMLButtonWrapper::IsEnabled() const
{
    if (!m_item || !StatusListener::IsEnabled())
        return false;
    const XMLToolbarButton* button = Button();
    if (button && button->GetSubToolbarID().empty() && button->GetTitleMode() == XMLToolbarButton::kTitleHidden)
        return GetAppropriateGraphic() != nullptr;
    return true;
}

bool XMLButtonWrapper::FireCommands(const std::string& text, int offset)
{
    // The native button may lag behind the last enabling pass; a disabled command never runs.
    if (!m_item || !IsEnabled())
        return false;
    Command::SFire(m_item->GetCommandID(), text, offset, m_item.get());
    return true;
}

void XMLButtonWrapper::FireNthCommand(const std::string& text, int line)
{
    const std::shared_ptr<ToolbarContext::XMLMenu> menu = GetAppropriateMenu();
    if (!menu || !IsEnabled())
        return;
    if (line == -1) {
        menu->FireCommands(text, 0);
        return;
    }
    if (line < 0)
        return;
    int first = 0;  // the line of the item's first entry
    for (std::shared_ptr<ToolbarContext::TextMenuItem> item : menu->GetItems()) {
        if (item && !item->GetSharedItemID().empty())
            item = ToolbarContext::Context::SGetMenuItemForID(item->GetSharedItemID());
        if (!item)
            continue;
        if (item->IsDynamic()) {
            const StatusBroadcaster* source = item->GetSource(ToolbarContext::kDataSourceStringArray);
            const auto& entries = StatusBroadcaster::SGetSourcedStringArray(source->GetID());
            if (line - first < static_cast<int>(entries.size())) {
                const ToolbarContext::DynamicCommandDefinition entry = entries[static_cast<size_t>(line - first)];
                Command::SFire(entry.command, entry.text, 0, item.get());
                return;
            }
            first += static_cast<int>(entries.size());
            continue;
        }
        if (line != first++)
            continue;
        if (item->IsSeparator()) {
            // A separator fires nothing; the button's title is refreshed instead.
            HandleDataSourceChange(GetTitleSource(), ToolbarContext::kDataSourceString);
            return;
        }
        const std::optional<std::string> title = item->GetUserViewableString();
        if (!item->FireCommand(title.value_or(std::string())) && title && !title->empty())
            menu->FireCommands(*title, 0);
        return;
    }
}

std::shared_ptr<ToolbarContext::Tooltip> XMLButtonWrapper::GetAppropriateTooltip(bool longForm) const
{
    return m_item ? m_item->GetAppropriateTooltip(longForm) : nullptr;
}

std::shared_ptr<ToolbarContext::XMLMenu> XMLButtonWrapper::GetAppropriateMenu() const
{
    const XMLToolbarButton* button = Button();
    return button ? button->GetAppropriateMenu() : nullptr;
}

std::shared_ptr<ToolbarContext::Title> XMLButtonWrapper::GetAppropriateTitle() const
{
    const XMLToolbarButton* button = Button();
    return button ? button->GetAppropriateTitle() : nullptr;
}

int XMLButtonWrapper::GetTitleMode() const
{
    const XMLToolbarButton* button = Button();
    return button ? button->GetTitleMode() : XMLToolbarButton::kTitleHidden;
}

std::uint32_t XMLButtonWrapper::GetTitleSource() const
{
    const XMLToolbarButton* button = Button();
    return button ? button->GetTitleSource() : 0;
}

std::shared_ptr<ToolbarContext::Graphic> XMLButtonWrapper::GetAppropriateGraphic() const
{
    return m_item ? m_item->GetAppropriateGraphic() : nullptr;
}

std::string XMLButtonWrapper::GetSubToolbarID() const
{
    const XMLToolbarButton* button = Button();
    return button ? button->GetSubToolbarID() : std::string();
}

int XMLButtonWrapper::GetButtonStyle(ToolbarLayout::Orientation orientation) const
{
    const XMLToolbarButton* button = Button();
    if (!button)
        return 0;
    return orientation == ToolbarLayout::kHorizontal ? button->GetButtonStyle() : button->GetVerticalButtonStyle();
}

void XMLButtonWrapper::ConnectToSources()
{
    if (!m_item)
        return;
    for (const ToolbarContext::DataSourceType type :
         {ToolbarContext::kDataSourceString, ToolbarContext::kDataSourceStringArray, ToolbarContext::kDataSourceImage})
        if (StatusBroadcaster* source = m_item->GetSource(type))
            SetSource(source, type);
}

}  // namespace XMLToolbars

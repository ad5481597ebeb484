#pragma once
// Stands between a toolbar item and the native button that shows it: answers what the button
// shows (title, image, tooltip, style, menu, sub-toolbar) and fires the item's commands on a click
// or a choice from its menu. The enabling pass and the data sources reach it as a status listener;
// the toolbar tracks the mouse over it as a highlightable. The platform's subclass owns the button
// and answers its screen rectangle. Main thread only.

#include "GuiToolbars.h"

#include <cstdint>
#include <memory>
#include <string>

namespace XMLToolbars {

class XMLButtonWrapper : public ToolbarContext::StatusListener, public MouseHighlightable {
public:
    explicit XMLButtonWrapper(std::shared_ptr<XMLToolbarItem> item);

    CommandNumber GetCommandID() const override;
    // False while the button may not be enabled: a button that would show nothing (no title, no
    // graphic, no sub-toolbar) stays disabled whatever its command says.
    bool IsEnabled() const override;

    // Fires the item's command with the text and offset; false without an item or while disabled.
    bool FireCommands(const std::string& text, int offset);
    // Line n of the button's menu counted over the entries of its list items; -1 is the menu's
    // own command with the text. Nothing while disabled or beyond the last line.
    virtual void FireNthCommand(const std::string& text, int line);
    virtual void HandlePopupStart(const ToolbarLayout::LayoutPoint&) { }
    virtual void HandlePopupFinish(const ToolbarLayout::LayoutPoint&) { }
    virtual void HandlePopupMove(const ToolbarLayout::LayoutPoint&) { }
    virtual void SetTrackingPopup(bool tracking) { m_trackingPopup = tracking; }
    virtual void SetTrackingClick(bool tracking) { m_trackingClick = tracking; }
    compat::Rect GetScreenRect() const override { return {}; }
    std::shared_ptr<ToolbarContext::Tooltip> GetAppropriateTooltip(bool longForm) const override;
    virtual bool Accept(EnableVisitor&, int) { return false; }
    virtual void Build(EnableVisitor&) { }

    std::shared_ptr<ToolbarContext::XMLMenu> GetAppropriateMenu() const;
    std::shared_ptr<ToolbarContext::Title> GetAppropriateTitle() const;
    int GetTitleMode() const;
    std::uint32_t GetTitleSource() const;
    std::shared_ptr<ToolbarContext::Graphic> GetAppropriateGraphic() const;
    std::string GetSubToolbarID() const;
    // 1 push, 2 toggle, 3 menu, 4 action on push, 5 sub-toolbar; 0 for an item that is no button.
    int GetButtonStyle(ToolbarLayout::Orientation orientation) const;
    // Binds this wrapper to the item's sources, so that new titles and images reach the button.
    void ConnectToSources();

    const std::shared_ptr<XMLToolbarItem>& GetItem() const { return m_item; }
    bool IsTrackingPopup() const { return m_trackingPopup; }
    bool IsTrackingClick() const { return m_trackingClick; }

private:
    const XMLToolbarButton* Button() const;

    std::shared_ptr<XMLToolbarItem> m_item;
    bool m_trackingPopup = false;
    bool m_trackingClick = false;
};

}  // namespace XMLToolbars

#pragma once
// The button views toolbar windows are made of. They are drawn by their window into its surface
// (so every backend shows the same pixels) and know nothing of the toolbar model: their wrapper
// sets their image, title, state, enabled state and tool tip. Frames are local to the window's
// content, y down. Main thread only.

#include "compatCarbonTypes.h"
#include "compatQuartz.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

class ToolbarButtonView {
public:
    // Which mouse event sends the action: the release inside the button, or the press.
    enum class SendOn { MouseUp, MouseDown };

    explicit ToolbarButtonView(const compat::Rect& frame);
    virtual ~ToolbarButtonView();
    ToolbarButtonView(const ToolbarButtonView&) = delete;
    ToolbarButtonView& operator=(const ToolbarButtonView&) = delete;

    const compat::Rect& Frame() const { return m_frame; }
    void SetFrame(const compat::Rect& frame) { m_frame = frame; }
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    const std::string& Title() const { return m_title; }
    void SetTitle(std::string title) { m_title = std::move(title); }
    // The image is retained; null for none.
    compat::CGImageRef Image() const { return m_image; }
    void SetImage(compat::CGImageRef image);
    int State() const { return m_state; }
    virtual void SetState(int state) { m_state = state; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsHidden() const { return m_hidden; }
    void SetHidden(bool hidden) { m_hidden = hidden; }
    bool IsBordered() const { return m_bordered; }
    void SetBordered(bool bordered) { m_bordered = bordered; }
    const std::string& ToolTip() const { return m_toolTip; }
    virtual void SetToolTip(const std::string& text) { m_toolTip = text; }
    // The text shown while the mouse rests on the button.
    virtual std::string ShownToolTip() const { return m_toolTip; }
    SendOn GetSendOn() const { return m_sendOn; }
    void SetSendOn(SendOn sendOn) { m_sendOn = sendOn; }
    // While pressed the button draws darker.
    bool IsPressed() const { return m_pressed; }
    void SetPressed(bool pressed) { m_pressed = pressed; }

    // The action, run with the button as sender.
    std::function<void(ToolbarButtonView&)> action;
    void SendAction();

    // Draws the button at its frame.
    virtual void Draw(cairo_t* cr) const;
    // Whether the local point lies inside the frame.
    bool Contains(compat::Point local) const;

protected:
    compat::Rect m_frame;

private:
    int m_tag = 0;
    std::string m_title;
    compat::CGImageRef m_image = nullptr;
    int m_state = 0;
    bool m_enabled = true;
    bool m_hidden = false;
    bool m_bordered = false;
    bool m_pressed = false;
    std::string m_toolTip;
    SendOn m_sendOn = SendOn::MouseUp;
};

// The ordinary toolbar button: flat, framed thinly in black while the mouse is over it or while
// it is toggled on; its tool tip survives being cleared.
class RollOverButton : public ToolbarButtonView {
public:
    explicit RollOverButton(const compat::Rect& frame);
    // A non-empty text also becomes the latent tip.
    void SetToolTip(const std::string& text) override;
    // The last non-empty tip, even after the tip was cleared.
    std::string ShownToolTip() const override { return m_latentTooltip; }
    // Only stores the flag (and redraws on a change).
    void Highlight(bool on) { m_highlighted = on; }
    bool IsHighlighted() const { return m_highlighted; }
    // A toggled-on button shows its border.
    void SetState(int state) override;
    void Draw(cairo_t* cr) const override;

private:
    bool m_highlighted = false;
    std::string m_latentTooltip;
};

// A button that opens a sub-toolbar, marked by a small triangle in its corner.
class SubToolbarButton : public RollOverButton {
public:
    using RollOverButton::RollOverButton;
    void Draw(cairo_t* cr) const override;
};

// A pop-up button showing only its image, with the corner triangle.
class MenuToolbarButton : public ToolbarButtonView {
public:
    using ToolbarButtonView::ToolbarButtonView;
    void Draw(cairo_t* cr) const override;
};

// The black triangle with a white edge in the far corner of a button's frame, 6 pixels a side.
void DrawCornerTriangle(cairo_t* cr, const compat::Rect& frame);

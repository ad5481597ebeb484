/*
 * Paints tool bar buttons with cairo, back to front: a filled square when bordered or pressed, the
 * image scaled into the room above the title, then the title. The derived buttons run a base Draw
 * first and add their own marks on top, a highlight outline or a corner triangle. A button owns
 * one reference to its image, taken in SetImage and given up on replacement or destruction.
 */
#include "ToolbarButtons.h"

#include <algorithm>

ToolbarButtonView::ToolbarButtonView(const compat::Rect& frame)
    : m_frame(frame)
{
}

ToolbarButtonView::~ToolbarButtonView()
{
    if (m_image)
        compat::CGImageRelease(m_image);
}

void ToolbarButtonView::SetImage(compat::CGImageRef image)
{
    if (image == m_image)
        return;
    // Retaining the new image before releasing the old one keeps it alive even if the old image
    // held the last link to it.
    if (image)
        compat::CGImageRetain(image);
    if (m_image)
        compat::CGImageRelease(m_image);
    m_image = image;
}

void ToolbarButtonView::SendAction()
{
    if (action)
        action(*this);
}

// The point must be in the same coordinates as m_frame, since no offset is subtracted.
bool ToolbarButtonView::Contains(compat::Point local) const { return m_frame.Contains(local); }

void ToolbarButtonView::Draw(cairo_t* cr) const
{
    if (m_hidden)
        return;
    const double x = m_frame.left, y = m_frame.top, w = m_frame.Width(), h = m_frame.Height();
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // Pressed wins over bordered and gives the darker grey.
    if (m_bordered || m_pressed) {
        // Shadowless square look of a button that is on.
        const double grey = m_pressed ? 0.62 : 0.78;
        cairo_set_source_rgb(cr, grey, grey, grey);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
        cairo_set_line_width(cr, 1);
        // The half pixel inset centres the 1 wide line on whole pixels, so it stays sharp and
        // inside the clip.
        cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
        cairo_stroke(cr);
    }
    double textTop = y + h;
    if (!m_title.empty()) {
        cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, m_title.c_str(), &extents);
        // With y 0, h 32 and a text height of 7 the image gets the top 23 units; without a title
        // it gets the full height.
        textTop = y + h - 2 - extents.height;
    }
    if (cairo_surface_t* image = m_image ? compat::CGImageGetSurface(m_image) : nullptr) {
        const double iw = cairo_image_surface_get_width(image), ih = cairo_image_surface_get_height(image);
        const double room = std::max(1.0, textTop - y);
        // Images shrink to fit but never grow: 32 x 32 in a width of 24 and a room of 23 is scaled
        // by 23/32.
        const double scale = std::min({1.0, w / std::max(1.0, iw), room / std::max(1.0, ih)});
        cairo_save(cr);
        cairo_translate(cr, x + (w - iw * scale) / 2, y + (room - ih * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint_with_alpha(cr, m_enabled ? 1.0 : 0.35);
        cairo_restore(cr);
    }
    if (!m_title.empty()) {
        cairo_text_extents_t extents;
        // The font chosen above still applies, because the save and restore around the image came
        // after it.
        cairo_text_extents(cr, m_title.c_str(), &extents);
        const double grey = m_enabled ? 0.0 : 0.55;
        cairo_set_source_rgb(cr, grey, grey, grey);
        cairo_move_to(cr, x + std::max(0.0, (w - extents.x_advance) / 2), y + h - 3);
        cairo_show_text(cr, m_title.c_str());
    }
    cairo_restore(cr);
}

RollOverButton::RollOverButton(const compat::Rect& frame)
    : ToolbarButtonView(frame)
{
}

void RollOverButton::SetToolTip(const std::string& text)
{
    if (!text.empty())
        m_latentTooltip = text;
    ToolbarButtonView::SetToolTip(text);
}

void RollOverButton::SetState(int state)
{
    ToolbarButtonView::SetState(state);
    SetBordered(state != 0);
}

void RollOverButton::Draw(cairo_t* cr) const
{
    ToolbarButtonView::Draw(cr);
    if (!m_highlighted || IsHidden())
        return;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    // One pixel further in than the base outline, so both stay visible.
    cairo_rectangle(cr, m_frame.left + 1.5, m_frame.top + 1.5, m_frame.Width() - 3, m_frame.Height() - 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawCornerTriangle(cairo_t* cr, const compat::Rect& frame)
{
    // The far corner in y-down terms is the bottom right: right angle there, 6 pixels a side.
    const double x = frame.right - 1, y = frame.bottom - 2;
    cairo_save(cr);
    // cairo_save does not cover the current path, so leftovers must be dropped here.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - 6);
    cairo_line_to(cr, x - 6, y);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void SubToolbarButton::Draw(cairo_t* cr) const
{
    RollOverButton::Draw(cr);
    if (IsEnabled() && !IsHidden())
        DrawCornerTriangle(cr, m_frame);
}

void MenuToolbarButton::Draw(cairo_t* cr) const
{
    // Skips RollOverButton::Draw, so no highlight outline appears.
    ToolbarButtonView::Draw(cr);
    if (IsEnabled() && !IsHidden())
        DrawCornerTriangle(cr, m_frame);
}

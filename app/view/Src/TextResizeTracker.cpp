/*
 * Lets the mouse drag the handle of a caption under edit to change its wrap width.
 * TrackCaptionResize converts the press to document units and builds the tracker, whose
 * constructor notes the starting width and how far the handle may go. Mouse moves store a new
 * width in the text and repaint its editor, while DirtyRect gathers the area to redraw.
 * FinishTracking then records a single undo step for the whole drag.
 */
#include "TextResizeTracker.h"

#include "Page.h"
#include "Ter.h"
#include "TextUndo.h"
#include "ToolTrackers.h"
#include "ZVRects.h"
#include "ZVText.h"

#include <cmath>
#include <memory>

namespace {

// The narrowest frame the handle leaves: 20 pixels at 100 %.
constexpr double kMinimumWrapWidth = 400;
constexpr long kHandleMargin = 20;

bool IsEmpty(const qk::RectTemplate<double>& r) { return !(r.right > r.left) || !(r.bottom > r.top); }

}  // namespace

TextResizeTracker::TextResizeTracker(const Point& start, ZVText* text)
    : OneObjectTrackingHandler(text, start, false, false)
    , m_text(text)
    , m_startWidth(text != nullptr ? text->GetWrapWidth() : 0)
    , m_justification(text != nullptr ? text->GetJustificationSetting() : 0)
{
    Ter* editor = Editor();
    if (editor == nullptr)
        return;
    const double margin = kHandleMargin * UnitsPerPixel();
    // With justification -1 the right side stays put, so the limit lies a margin inside it;
    // otherwise it lies a margin inside the left side.
    m_limit = m_justification == -1 ? editor->bounds.right - margin : editor->bounds.left + margin;
    if (m_text->GetWrapWidth() == 0) {
        const qk::RectTemplate<long> pixels = editor->PixelBounds();
        m_text->StoreWrapWidth(static_cast<double>(pixels.right - pixels.left) * UnitsPerPixel());
    }
}

// Null unless the page is editing this very text, which the mouse handlers take as nothing to do.
Ter* TextResizeTracker::Editor() const
{
    Page* page = m_text != nullptr ? m_text->GetPage() : nullptr;
    return page != nullptr && page->GetEditedText() == m_text ? page->GetTextEditor() : nullptr;
}

double TextResizeTracker::UnitsPerPixel() const
{
    Page* page = m_text != nullptr ? m_text->GetPage() : nullptr;
    const DocScale* scale = page != nullptr ? page->GetScale() : nullptr;
    // The difference of two converted points cancels the origin of the scale and leaves the size
    // of one pixel.
    return scale != nullptr ? scale->CurToInternXCoord(1) - scale->CurToInternXCoord(0) : 1;
}

void TextResizeTracker::PrepareMouseMove()
{
    Ter* editor = Editor();
    Page* page = GetPage();
    if (editor == nullptr || page == nullptr || page->GetScale() == nullptr || !IsEmpty(DirtyRect()))
        return;
    const qk::RectTemplate<long> pixels = editor->PixelBounds();
    DirtyRect() =
        page->GetScale()->CurToInternRect({pixels.top - 4, pixels.left - 4, pixels.bottom + 4, pixels.right + 4});
}

void TextResizeTracker::OnMouseMove()
{
    Ter* editor = Editor();
    Page* page = GetPage();
    if (editor == nullptr || page == nullptr || page->GetScale() == nullptr)
        return;
    // The mouse cannot pull the frame past its fixed side.
    double x = GetCurrentPoint().x;
    x = m_justification == -1 ? std::min(x, m_limit) : std::max(x, m_limit);
    const qk::RectTemplate<double>& bounds = editor->bounds;
    double width = 0;
    if (m_justification == -1)
        width = bounds.right - x;
    else if (m_justification == 1)
        width = 2 * std::fabs(x - (bounds.left + bounds.right) / 2);
    else
        width = x - bounds.left;
    if (width < kMinimumWrapWidth)
        width = kMinimumWrapWidth;
    const DocScale& scale = *page->GetScale();
    auto grow = [&] {
        const qk::RectTemplate<double> handle = scale.CurToInternRect(editor->GetInflatedBoundsWithResizeHandle());
        DirtyRect() = IsEmpty(DirtyRect()) ? handle : UnionRect(DirtyRect(), handle);
    };
    // Called before and after the change, so the dirty area covers both the old and the new place
    // of the handle.
    grow();
    m_text->StoreWrapWidth(width);
    editor->SetModified(true, true);
    editor->Repaint();
    grow();
}

std::int16_t TextResizeTracker::FinishTracking()
{
    // The text already holds the new width, so the undo step is given the starting one.
    if (m_text != nullptr && m_text->GetWrapWidth() != m_startWidth) {
        m_text->UndoByObject(std::make_unique<UndoTextWidth>(m_text, static_cast<int>(m_startWidth)));
        InvalEditRec(*m_text);
    }
    if (Page* page = GetPage())
        page->ResetChargedObjects();
    return 0;
}

TrackerHandle TrackCaptionResize(const WindowPoint& where, ZVText& text)
{
    Page* page = text.GetPage();
    if (page == nullptr || page->GetScale() == nullptr)
        return {};
    const DocScale& scale = *page->GetScale();
    const TrackPoint start(scale.CurToInternXCoord(where.x), scale.CurToInternYCoord(where.y), 0);
    return std::make_shared<TextResizeTracker>(start, &text);
}

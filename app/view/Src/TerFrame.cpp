// The caption editor's frame, its resize handle and the repaint cycle that commits the edited
// content into the text object, draws it flicker-free and reloads the rows from its layout.

#include "Ter.h"

#include "Document.h"
#include "Page.h"
#include "PortGuards.h"
#include "ZVObjectTag.h"
#include "ZVText.h"
#include "ZvQueryService.h"

#include "CwOffscreenPort.h"
#include "CwPortBase.h"

#include <algorithm>
#include <cmath>

namespace {

qk::RectTemplate<long> Union(const qk::RectTemplate<long>& a, const qk::RectTemplate<long>& b)
{
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

bool SameRect(const qk::RectTemplate<long>& a, const qk::RectTemplate<long>& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Right and bottom edges are exclusive, so where the resize strip starts at the frame's right
// edge, a point on that edge belongs to the strip alone.
bool Inside(const qk::RectTemplate<long>& r, const qk::PointTemplate3D<long>& p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// An empty string counts as blank too, so Repaint treats an empty text object like one that holds
// only spaces and breaks.
bool OnlyBlanks(const std::string& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
}

// A frame that keeps growing while it is drawn is left to the next update after this many passes.
constexpr int kMaxRepaintPasses = 8;

}  // namespace

// Works in the text's own units, not pixels, and starts from the drawn bounds widened to include
// the anchor. It reads the line heights, so Repaint calls it after drawing.
void Ter::UpdateBounds()
{
    const qk::PointTemplate3D<double> anchor = text->GetPos();
    bounds = text->GetBoundsWithoutTags();
    bounds.left = std::min(bounds.left, anchor.x);
    bounds.right = std::max(bounds.right, anchor.x);
    bounds.top = std::min(bounds.top, anchor.y);
    bounds.bottom = std::max(bounds.bottom, anchor.y);
    const double factor = UnitsPerPixel();
    // Leaves four pixels beyond the caret.
    if (caretPos.col > 0)
        bounds.right = std::max(bounds.right, Scale().CurToInternXCoord(caret.x + 4));
    const double oldBottom = bounds.bottom;
    const std::vector<HeightAscent>& lines = text->LineHeights();
    // With no usable layout, the first font's ascent stands in for the height of the first line.
    if (text->GetText().empty() || lines.empty() || !(bounds.top + 1 < bounds.bottom))
        bounds.top = anchor.y - fonts.front().ascent * factor;
    bounds.bottom = anchor.y;
    // The bottom is summed from the lines: with the anchor at 100, a first ascent of 10 and two
    // heights of 12, it is 90 + 24 = 114. The earlier bottom is kept if it lies lower.
    if (!lines.empty()) {
        bounds.top = std::min(bounds.top, anchor.y - lines.front().ascent);
        bounds.bottom = anchor.y - lines.front().ascent;
        for (const HeightAscent& line : lines)
            bounds.bottom += line.height;
    }
    bounds.bottom = std::max(bounds.bottom, oldBottom);
    const int just = GetJustification();
    const double wrap = text->GetWrapWidth();
    // A wrap width fixes the frame's width. Justification picks what stays put: the right edge for
    // -1, the centre for 1, otherwise the left edge.
    if (wrap > 0) {
        if (just == -1) {
            bounds.left = bounds.right - wrap;
        } else if (just == 1) {
            const double centre = (bounds.left + bounds.right) / 2;
            bounds.left = centre - wrap / 2;
            bounds.right = centre + wrap / 2;
        } else {
            bounds.right = bounds.left + wrap;
        }
    }
    // The frame is at least 20 pixels wide, grown by the same rule. At one unit per pixel, 100 to
    // 110 becomes 90 to 110, 95 to 115 or 100 to 120 for justification -1, 1 or other.
    const double minimum = 20 * factor;
    if (bounds.right - bounds.left < minimum) {
        if (just == -1) {
            bounds.left = bounds.right - minimum;
        } else if (just == 1) {
            const double centre = std::trunc((bounds.left + bounds.right) / 2);
            bounds.left = centre - minimum / 2;
            bounds.right = centre + minimum / 2;
        } else {
            bounds.right = bounds.left + minimum;
        }
    }
}

// Builds one more entry than there are rows, so row r spans entries r and r + 1. Without laid-out
// lines the previous tops are left as they are.
void Ter::UpdateRowMembers()
{
    const std::vector<HeightAscent>& lines = text->LineHeights();
    if (lines.empty())
        return;
    rowTops.clear();
    double y = text->GetPos().y - lines.front().ascent;
    rowTops.push_back(Scale().InternToCurYCoord(y));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows past the laid-out lines take the first font's height.
        const double h = i < lines.size() ? lines[i].height : fonts.front().height * UnitsPerPixel();
        // When this row would start exactly at the frame's bottom, the frame grows by the row's
        // height first; otherwise the clamp below would give the row no height.
        if (i > 0 && rowTops.back() == PixelBounds().bottom)
            bounds.bottom += h;
        y += h;
        rowTops.push_back(std::min(Scale().InternToCurYCoord(y), static_cast<int>(PixelBounds().bottom)));
        // Keeps the first row at least as tall as the first font, even if the clamp cut it
        // shorter.
        if (i == 0 && rowTops[1] - rowTops[0] < fonts.front().height)
            rowTops[1] = rowTops[0] + fonts.front().height;
    }
}

qk::RectTemplate<long> Ter::GetInflatedBounds() const
{
    qk::RectTemplate<long> r = PixelBounds();
    return {r.top - 4, r.left - 4, r.bottom + 4, r.right + 4};
}

// Gives the area that reacts to a click: a strip 5 pixels wide along the full frame edge, on the
// left for justification -1 and otherwise on the right. If it would leave the page, it is moved
// just inside the page edge and cut to 10 pixels high. With a frame edge at 598 and a page edge at
// 600, it spans 595 to 600.
qk::RectTemplate<long> Ter::TextResizeHandleRect() const
{
    const qk::RectTemplate<long> inflated = GetInflatedBounds();
    qk::RectTemplate<long> page;
    if (Page* p = GetPage())
        page = Scale().InternToCurRect(p->GetPageInternRectInOwnCoords());
    qk::RectTemplate<long> strip = inflated;
    if (GetJustification() == -1) {
        strip.left = inflated.left - 5;
        strip.right = inflated.left;
        if (strip.left >= page.left)
            return strip;
        strip.left = page.left;
        strip.right = page.left + 5;
    } else {
        strip.left = inflated.right;
        strip.right = inflated.right + 5;
        if (strip.right <= page.right)
            return strip;
        strip.right = page.right;
        strip.left = page.right - 5;
    }
    const long middle = (inflated.top + inflated.bottom) / 2;
    strip.top = middle - 5;
    strip.bottom = middle + 5;
    return strip;
}

namespace {

// Only a 5 pixel square in the middle of the strip is drawn, so the clickable area is taller than
// the visible handle. A strip from 10 to 31 gives a square from 18 to 23.
qk::RectTemplate<long> PaintedHandle(const qk::RectTemplate<long>& strip)
{
    qk::RectTemplate<long> r = strip;
    r.top = (strip.top + strip.bottom - 5) / 2;
    r.bottom = r.top + 5;
    return r;
}

}  // namespace

// Repaint erases, copies and compares this rectangle, so whatever FrameTitle paints has to stay
// inside it.
qk::RectTemplate<long> Ter::GetInflatedBoundsWithResizeHandle() const
{
    return Union(GetInflatedBounds(), PaintedHandle(TextResizeHandleRect()));
}

bool Ter::PtInTextResizeRect(const qk::PointTemplate3D<long>& p) const { return Inside(TextResizeHandleRect(), p); }

bool Ter::PtInTextViewRect(const qk::PointTemplate3D<long>& p) const { return Inside(GetInflatedBounds(), p); }

void Ter::FrameTitle(CwPortBase*& port)
{
    if (port == nullptr)
        return;
    PenStateRestore pen(port);
    // Anti-aliasing is saved here and put back by hand at the end, separately from the pen state,
    // which its guard object restores.
    const bool antiAliased = port->IsAntiAliased();
    port->DoAntiAliasing(false);
    if (port->GetPenMode() != 11) {
        port->ResetPenState();
        port->SetComplementColor();
    }
    qk::RectTemplate<long> frame = GetInflatedBounds();
    frame.bottom -= 1;
    port->FrameRect(frame);
    port->PaintRect(PaintedHandle(TextResizeHandleRect()));
    port->DoAntiAliasing(antiAliased);
}

// One cycle writes the rows into the text object, draws it, and reads the rows back from the
// resulting layout. It does nothing unless a repaint is due and this editor is the page's current
// one; without a given port it uses the page's.
void Ter::Repaint(CwPortBase*& given)
{
    Page* page = GetPage();
    if (!needsRepaint || page == nullptr || page->GetTextEditor() != this)
        return;
    CwPortBase* port = given != nullptr ? given : page->GetPort();
    if (port == nullptr)
        return;
    // Reloading can wrap the text differently, which changes rows and columns. The highlight and
    // caret are therefore saved in this form first and turned back into positions once the rows
    // are rebuilt.
    const TerWrapAbsPos from(*this, highlight.start);
    const TerWrapAbsPos to(*this, highlight.end);
    const TerWrapAbsPos at(*this, caretPos);
    caret.Hide();
    caretPos.col = std::max(0, caretPos.col);
    const std::string bytes = GetTextAsMBCS();
    // Remembered because the flag itself changes during the passes, while every pass must make the
    // same choice about reloading.
    const bool wasSynced = synced;
    // The rows are also written back when the text object holds only blanks and the rows do not,
    // even if the two were marked as synced.
    if (!synced || (OnlyBlanks(text->GetText()) && !OnlyBlanks(bytes))) {
        port->InvalRect(PixelBounds());
        if (Document* document = page->GetDocument())
            document->AddToPendingRedraw(PixelBounds());
        const std::vector<ScrapTextStyle> runs = GetStyleHandlesOfAll();
        if (!runs.empty()) {
            const double captionSize = text->GetStyles().empty() ? 0 : text->GetStyles().front().size;
            text->SetStyles(page->GetDocument() != nullptr ? ScrpStyleToCaptionStyle(*page->GetDocument(), runs)
                                                           : ScrpStyleToCaptionStyle(captionSize, runs));
        }
        text->SetText(bytes, false);
        // The old line starts were offsets into the previous bytes, so they are dropped along with
        // them.
        text->SetLineStarts({});
        text->Invalidate();
    }
    ZvServices::Queries()->SetFrameRectSize(*text);
    bool stable = false;
    // Drawing and placing the caret can enlarge the frame. A pass counts as stable only if the
    // area it prepared still matches the frame afterwards; otherwise the next pass starts with the
    // larger area.
    for (int pass = 0; pass < kMaxRepaintPasses && !stable; ++pass) {
        qk::RectTemplate<long> area = GetInflatedBoundsWithResizeHandle();
        const bool native = port->IsNativelyDoubleBuffered();
        CwPortBase* drawing = port;
        if (native) {
            // The handle's strip too, so a handle left by a wider frame goes.
            port->EraseRect(area);
        } else {
            drawing = CreateBitmap(port, area);
            drawing->SetPage(page);
            drawing->SetDefaultFGColor(port->GetDefaultFGColor());
            drawing->SetDefaultBGColor(port->GetDefaultBGColor());
            drawing->SetForeColor(port->GetForeColor());
            drawing->SetBackColor(port->GetBackColor());
            drawing->EraseRect(area);
        }
        text->Draw(drawing, nullptr);
        text->Validate();
        if (text->IsObjectTag())
            if (ZVObject* owner = static_cast<ZVObjectTag*>(text)->GetOwner())
                owner->Validate();
        if (!wasSynced) {
            // The order matters: line starts and heights are read after the draw, and the row tops
            // come last because they depend on both the new bounds and the new number of rows.
            UpdateBounds();
            synced = false;
            SetAllText(text->GetText(), CaptionStyleToScrapTextStyle(Scale(), text->GetStyles()),
                       text->GetLineStarts());
            synced = text->IsValid();
            CharRectsToColumns();
            UpdateRowMembers();
        }
        caretPos = at.GetPos(*this);
        if (highlight.on) {
            highlight.start = from.GetPos(*this);
            highlight.end = to.GetPos(*this);
            const TerPos a = highlight.Begin();
            const TerPos b = highlight.End();
            // Stops one short of the last top, since each rectangle needs the next row's top as
            // its bottom. The first row starts at the highlight's column, rows between are covered
            // whole, and the last one ends at the end column.
            for (int r = a.row; r <= b.row && r + 1 < static_cast<int>(rowTops.size()); ++r) {
                if (r >= static_cast<int>(columns.size()) || columns[r].empty())
                    continue;
                const int last = static_cast<int>(columns[r].size()) - 1;
                const int c0 = std::clamp(r == a.row ? a.col : 0, 0, last);
                const int c1 = std::clamp(r == b.row ? b.col : last, 0, last);
                drawing->HiliteRect({rowTops[r], columns[r][c0], rowTops[r + 1], columns[r][c1]});
            }
        } else {
            const StrFont& f = GetFont(caretPos);
            const std::vector<HeightAscent>& lines = text->LineHeights();
            // Exactly one of the two face bits gives a caret of three quarters of the font height,
            // so 12 becomes 9. With neither or both set, the cases below apply.
            if ((f.style.face & 96) == 32 || (f.style.face & 96) == 64) {
                InitCaret(static_cast<int>(0.75 * f.height));
            } else if (lines.empty()) {
                InitCaret(f.height);
            } else {
                double extent = 0;
                if (caretPos.row == 0)
                    extent = text->GetPos().y + lines.front().height - lines.front().ascent - bounds.top;
                else if (caretPos.row < static_cast<int>(lines.size()))
                    extent = lines[caretPos.row].height;
                else
                    extent = f.height * UnitsPerPixel();
                // The caret takes the row's height in pixels but is never taller than its font.
                InitCaret(std::min<int>(f.height, ToPixels(extent)));
            }
            // Widening the bounds to hold the caret can change the frame, and that is one way a
            // pass ends up unstable.
            bounds.left = std::min(bounds.left, Scale().CurToInternXCoord(caret.x));
            bounds.right = std::max(bounds.right, Scale().CurToInternXCoord(caret.x));
            bounds.top = std::min(bounds.top, Scale().CurToInternYCoord(caret.y));
            bounds.bottom = std::max(bounds.bottom, Scale().CurToInternYCoord(caret.y + caret.height));
            caret.Hide();
        }
        stable = SameRect(GetInflatedBoundsWithResizeHandle(), area);
        if (!native) {
            FrameTitle(drawing);
            // Only a stable pass is copied to the port, so intermediate sizes are not shown. The
            // bitmap is released after every pass, copied or not.
            if (stable) {
                PenStateRestore pen(port);
                const ZVColor fore = port->GetDefaultFGColor();
                const ZVColor back = port->GetDefaultBGColor();
                port->SetForeColor(fore);
                port->SetBackColor(back);
                drawing->SetForeColor(fore);
                drawing->SetBackColor(back);
                BitMap_Copy(drawing, port, area, area, 8, nullptr);
            }
            DisposeBitmap(drawing);
        }
    }
    if (!stable)
        port->InvalRect(GetInflatedBoundsWithResizeHandle());  // the next update paints it
    // A natively buffered port gets its frame once, after the loop, because each pass erases the
    // area again.
    if (port->IsNativelyDoubleBuffered())
        FrameTitle(port);
    if (highlight.on)
        StopCursorTimer();
    else
        StartCursorTimer();
    // Set after the passes, so these values stand whatever the reload did to the flags on the way.
    needsRepaint = false;
    synced = true;
    caret.Show();
}

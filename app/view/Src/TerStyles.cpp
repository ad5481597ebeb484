// The caption editor's font table, format bytes, the pending null style and the runs it trades
// with the text object, the clipboard and the style menus.

#include "Ter.h"

#include "FontMetrics.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A format byte is an index into the font table, so 255 entries give the indexes 0 to 254, which
// fit a std::uint8_t.
constexpr std::size_t kMaxFonts = 255;

}  // namespace

// Overwrites just the parts whose bit is set in mode. The face is copied whole, not merged bit by
// bit, so callers that want to add or toggle face bits do that themselves.
void ApplyStyleParts(TerTextStyle& style, SetStyleMode mode, const TerTextStyle& given)
{
    if (mode & kTerStyleFace)
        style.face = given.face;
    if (mode & kTerStyleSize)
        style.size = given.size;
    if (mode & kTerStyleFont)
        style.font = given.font;
    if (mode & kTerStyleColor)
        style.color = given.color;
}

TerTextStyle TerStyleOf(const ScrapTextStyle& run)
{
    TerTextStyle style;
    style.font = run.font;
    style.face = run.face;
    style.size = run.size;
    style.color = run.color;
    return style;
}

void Ter::CreateNewFont(const TerTextStyle& style)
{
    // A full table is left as it is, without an error, and GetNewFont then returns index 254.
    if (fonts.size() >= kMaxFonts)
        return;
    // 0x9F strips bits 32 and 64, so the record describes the full-size face; the scaling for
    // raised and lowered text is done below.
    const FontMetricRec* met = Font_GetMetrics(style.font, style.size, static_cast<std::uint8_t>(style.face & 0x9F));
    if (met == nullptr || met->ascent == 0)
        throw std::runtime_error("Ter::CreateNewFont: met.ascent == 0");
    // Both bits together (96) keep the full size. With ascent 12 and descent 4, face 64 gives a
    // height of ToPixels(12) + ToPixels(6) and an ascent of ToPixels(9) + ToPixels(6).
    const int script = style.face & 96;
    const double k = script == 32 || script == 64 ? 0.75 : 1.0;
    StrFont entry;
    entry.style = style;
    int height = ToPixels((met->ascent + met->descent) * k);
    int ascent = ToPixels(met->ascent * k);
    if (script == 64) {
        // Raised text needs room above the line: half the font's ascent.
        const int raise = ToPixels(0.5 * met->ascent);
        height += raise;
        ascent += raise;
    }
    entry.height = static_cast<std::int16_t>(height);
    entry.ascent = static_cast<std::int16_t>(ascent);
    fonts.push_back(entry);
}

// Tries the hint first, then scans the table, then adds an entry. New entries go to the end, so
// the indexes already stored in the text keep their meaning. Throws through CreateNewFont when the
// font has no usable metrics.
int Ter::GetNewFont(int hint, const TerTextStyle& style)
{
    if (hint >= 0 && hint < static_cast<int>(fonts.size()) && EqualStyles(fonts[hint].style, style))
        return hint;
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (EqualStyles(fonts[i].style, style))
            return static_cast<int>(i);
    // A full table maps every further style to its last entry.
    CreateNewFont(style);
    return static_cast<int>(fonts.size()) - 1;
}

// Finds the format byte for the same style with face bits added or removed. A byte outside the
// table is read as entry 0, and a face of 0 clears the whole face, whatever on says.
std::uint8_t Ter::GetNewFmt(std::uint8_t format, std::uint8_t face, bool on)
{
    TerTextStyle style = fonts[format < fonts.size() ? format : 0].style;
    // Raised and lowered exclude each other: adding 64 to a face of 33 first drops 32 and gives
    // 65. Without this step the result would be 97, which has both bits set and is a different
    // style.
    if (on && (face & 96) != 0)
        style.face &= static_cast<std::uint8_t>(~96);
    if (face == 0)
        style.face = 0;
    else if (on)
        style.face |= face;
    else
        style.face &= static_cast<std::uint8_t>(~face);
    const int index = GetNewFont(format, style);
    return index < 0 ? format : static_cast<std::uint8_t>(index);
}

std::uint8_t Ter::FmtForTypeFace(std::uint8_t format, SetStyleMode mode, const TerTextStyle& given) const
{
    TerTextStyle style = fonts[format < fonts.size() ? format : 0].style;
    ApplyStyleParts(style, mode, given);
    // A lookup may add the entry the style needs; the text itself does not change.
    const int index = const_cast<Ter*>(this)->GetNewFont(format, style);
    return index < 0 ? format : static_cast<std::uint8_t>(index);
}

// formats needs a byte for each character of the row, since GetStyles indexes it by the length of
// the text.
void Ter::SetLineFormat(int row, const std::vector<std::uint8_t>& formats) { rowFormats[row] = formats; }

// Hands change a reference to each selected format byte, up to but not including End. A selection
// from row 2, column 5 to row 4, column 3 covers row 2 from column 5, the whole of row 3 and
// columns 0 to 2 of row 4.
void Ter::ForEachHighlightedFormat(const std::function<void(std::uint8_t&)>& change)
{
    const TerPos a = highlight.Begin();
    const TerPos b = highlight.End();
    for (int r = a.row; r <= b.row && r < static_cast<int>(rows.size()); ++r) {
        const int from = r == a.row ? a.col : 0;
        const int to = r == b.row ? b.col : static_cast<int>(rows[r].size());
        for (int c = std::max(0, from); c < to && c < static_cast<int>(rowFormats[r].size()); ++c)
            change(rowFormats[r][c]);
    }
}

void Ter::SetHighlightedCharFmt(std::uint8_t face, bool on)
{
    if (!highlight.IsHighlighted())
        return;
    ForEachHighlightedFormat([&](std::uint8_t& f) { f = GetNewFmt(f, face, on); });
    SetModified(true, true);
    MarkDocumentModified();
    RepaintWhenConvenient();
}

void Ter::SetCurCharFmt(std::uint8_t face, bool on)
{
    if (highlight.IsHighlighted()) {
        SetHighlightedCharFmt(face, on);
        return;
    }
    // A caret behind the last character of its row has no character to change, so nothing happens.
    if (caretPos.row < 0 || caretPos.row >= static_cast<int>(rows.size()) ||
        caretPos.col >= static_cast<int>(rows[caretPos.row].size()) || caretPos.col < 0)
        return;
    std::uint8_t& f = rowFormats[caretPos.row][caretPos.col];
    f = GetNewFmt(f, face, on);
    SetModified(true, true);
    RepaintWhenConvenient();
}

void Ter::ChangeStyleOfHighlightedCharacters(SetStyleMode mode, const TerTextStyle& style)
{
    if (!highlight.IsHighlighted())
        return;
    // A style that leaves the bytes as they were does not mark the document as modified.
    bool changed = false;
    ForEachHighlightedFormat([&](std::uint8_t& f) {
        const std::uint8_t next = FmtForTypeFace(f, mode, style);
        changed = changed || next != f;
        f = next;
    });
    if (changed) {
        SetModified(true, true);
        MarkDocumentModified();
        RepaintWhenConvenient();
    }
}

// Restyles the selection or, without one, keeps the choice in nullStyle, with nullStyleMask
// telling which parts are set. GetSelectedStyle lays these parts over the style of the text. style
// must not be null.
void Ter::SetStyleOfHighlightedCharacters(SetStyleMode mode, const TerTextStyle* style)
{
    SetModified(true, true);
    if (highlight.IsHighlighted()) {
        if (mode & kTerStyleFace)
            SetCurCharFmt(style->face, true);
        if (mode & (kTerStyleFont | kTerStyleSize | kTerStyleColor))
            ChangeStyleOfHighlightedCharacters(mode, *style);
    } else {
        if (mode & kTerStyleFace) {
            // Choosing a pending face again takes it back: with 1 pending, another 1 gives 0,
            // while 2 gives 3.
            if (style->face != 0 && (nullStyleMask & kTerStyleFace))
                nullStyle.face = static_cast<std::uint8_t>(nullStyle.face ^ style->face);
            else
                nullStyle.face = style->face;
        }
        // The face is left out because a plain copy would undo the toggle above.
        ApplyStyleParts(nullStyle, mode & ~kTerStyleFace, *style);
        nullStyleMask |= mode;
    }
    SetModified(false, true);
}

TerTextStyle Ter::GetSelectedStyle() const
{
    TerPos p = highlight.on ? highlight.start : caretPos;
    p.row = std::clamp(p.row, 0, std::max(0, static_cast<int>(rows.size()) - 1));
    int col = 0;
    // Takes the character left of the position, so column 5 reads column 4; column 0 has no left
    // neighbor and reads itself.
    if (p.col != 0 && p.row < static_cast<int>(rows.size()))
        col = std::min(p.col - 1, static_cast<int>(rows[p.row].size()) - 1);
    const std::uint8_t format = rows.empty() ? 0 : GetFormatChar(p.row, col);
    TerTextStyle style = fonts[format < fonts.size() ? format : 0].style;
    ApplyStyleParts(style, nullStyleMask, nullStyle);
    return style;
}

bool Ter::IsCharacterItalic(const qk::PointTemplate3D<long>& point) const
{
    const TerPos p = ComputeMousePos(point);
    if (p.row < 0 || p.row >= static_cast<int>(rows.size()))
        return false;
    const std::uint8_t format = GetFormatChar(p.row, p.col);
    return format < fonts.size() && (fonts[format].style.face & 2) != 0;
}

// Collects (offset, format) pairs where the format changes and turns them into runs. Offsets count
// from the start of the range. An empty range still yields one run, from the pair pushed first.
std::vector<ScrapTextStyle> Ter::GetStyles(int r0, int c0, int r1, int c1) const
{
    std::vector<std::pair<int, int>> pairs;
    const int first = highlight.on ? GetFormatChar(r0, c0) : TerGetNextFormat(TerPos(r0, c0));
    pairs.emplace_back(0, first);
    int offset = 0;
    int last = first;
    bool previousHigh = false;
    for (int r = r0; r <= r1 && r < static_cast<int>(rows.size()); ++r) {
        const int from = r == r0 ? c0 : 0;
        const int to = r == r1 ? std::min(c1, static_cast<int>(rows[r].size())) : static_cast<int>(rows[r].size());
        for (int c = std::max(0, from); c < to; ++c) {
            const int format = rowFormats[r][c];
            // A character after a code of 128 to 255 also opens a run, even in the same format:
            // 'a', 0xE9, 'b' in format 3 give (0, 3) and (2, 3).
            if (format != pairs.back().second || previousHigh)
                pairs.emplace_back(offset, format);
            last = format;
            const auto code = static_cast<std::uint32_t>(rows[r][c]);
            previousHigh = code >= 128 && code <= 255;
            // A code such as 0x3042 takes two positions, 0x41 takes one.
            offset += (code & 0xFF00u) != 0 ? 2 : 1;
        }
        if (r == r1)
            break;
        if (previousHigh)
            pairs.emplace_back(offset, last);
        previousHigh = false;
        // A hard break takes one position in the text, the end of a wrapped row none.
        if (hardBreaks[r])
            ++offset;
    }
    if (last != pairs.back().second)
        pairs.emplace_back(offset, last);
    return FmtListToScrapTextStyleVector(pairs);
}

std::vector<ScrapTextStyle> Ter::GetStyleHandlesOfSelection() const
{
    if (highlight.IsHighlighted()) {
        const TerPos a = highlight.Begin();
        const TerPos b = highlight.End();
        return GetStyles(a.row, a.col, b.row, b.col);
    }
    const int col = caretPos.col > 0 ? caretPos.col - 1 : 0;
    return GetStyles(caretPos.row, col, caretPos.row, col);
}

std::vector<ScrapTextStyle> Ter::GetStyleHandlesOfAll() const
{
    if (rows.empty())
        return {};
    const int last = static_cast<int>(rows.size()) - 1;
    return GetStyles(0, 0, last, static_cast<int>(rows[last].size()));
}

ScrapTextStyle Ter::FmtToScrp(int format, int start, int end) const
{
    const StrFont& f = fonts[format >= 0 && format < static_cast<int>(fonts.size()) ? format : 0];
    ScrapTextStyle run;
    run.start = start;
    run.end = end;
    run.height = f.height;
    run.ascent = f.ascent;
    run.font = f.style.font;
    run.face = f.style.face;
    run.size = f.style.size;
    run.color = f.style.color;
    return run;
}

std::vector<ScrapTextStyle> Ter::FmtListToScrapTextStyleVector(const std::vector<std::pair<int, int>>& pairs) const
{
    // Run ends are inclusive: the pairs (0, 2) and (5, 3) become 0 to 4 and 5 to
    // kScrapStyleEndOfText.
    std::vector<ScrapTextStyle> runs;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        runs.push_back(FmtToScrp(pairs[i].second, pairs[i].first,
                                 i + 1 < pairs.size() ? pairs[i + 1].first - 1 : kScrapStyleEndOfText));
    return runs;
}

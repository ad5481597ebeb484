// The caption editor's positions (rows and columns, characters, bytes) and its pixel geometry:
// character boundaries, hit tests, row heights and the caret's place.

#include "Ter.h"

#include "Page.h"
#include "ZVText.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Converts between the editor's ways of naming a place: row and column, character offset, byte
// offset and pixel. Offsets count a real break as one character and a soft wrap as none.
// CharRectsToColumns fills columns with character edges from the text's layout, and ColToCurCoord
// and CurCoordToCol read them, so it has to run again once the layout changes. The caret is placed
// from those edges, the row tops and the font of the character before it.
bool IsDoubleByteChar(wchar_t c) { return (static_cast<std::uint32_t>(c) & 0xFF00u) != 0; }

}  // namespace

std::uint8_t Ter::GetFormatChar(int row, int col) const
{
    if (row < 0 || col < 0 || row >= static_cast<int>(rowFormats.size()) || rowFormats[row].empty())
        return 0;
    const std::vector<std::uint8_t>& f = rowFormats[row];
    return col < static_cast<int>(f.size()) ? f[col] : f.back();
}

// Past a row's end its last format is used, and on an empty row the last one of the nearest row
// above with characters: an empty row 2 below formats 0, 3 gives 3. A pending style is then
// applied on top.
std::uint8_t Ter::TerGetNextFormat(const TerPos& p) const
{
    std::uint8_t format = 0;
    const int count = static_cast<int>(rows.size());
    if (p.row >= 0 && p.row < count && p.col >= 0 && p.col < static_cast<int>(rowFormats[p.row].size())) {
        format = rowFormats[p.row][p.col];
    } else {
        for (int r = std::min(p.row, count - 1); r >= 0; --r)
            if (!rowFormats[r].empty()) {
                format = rowFormats[r].back();
                break;
            }
    }
    if (nullStyleMask != 0)
        format = FmtForTypeFace(format, nullStyleMask, nullStyle);
    return format;
}

const StrFont& Ter::GetFont(const TerPos& p) const
{
    // The character to the left of the place decides the font; at column 0 it is the row's first.
    const std::uint8_t format = TerGetNextFormat(TerPos(p.row, p.col > 0 ? p.col - 1 : 0));
    return fonts[format < fonts.size() ? format : 0];
}

// Rows "ab" and "cd": with a real break (1,0) is 3, with a soft wrap it is 2, the same as (0,2).
// The column is not clamped.
int Ter::RowColToAbs(const TerPos& p) const
{
    int position = 0;
    for (int r = 0; r < p.row && r < static_cast<int>(rows.size()); ++r)
        position += static_cast<int>(rows[r].size()) + (hardBreaks[r] ? 1 : 0);
    return position + p.col;
}

TerPos Ter::AbsToRowCol(int absolute) const
{
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const int n = static_cast<int>(rows[r].size()) + (hardBreaks[r] ? 1 : 0);
        // An offset shared by a soft row end and the next row's start goes to the next row;
        // TerWrapAbsPos keeps the difference.
        if (absolute < n)
            return TerPos(r, absolute);
        absolute -= n;
    }
    if (rows.empty())
        return TerPos(0, 0);
    return TerPos(static_cast<int>(rows.size()) - 1, static_cast<int>(rows.back().size()));
}

std::int16_t Ter::CountBytes(int rowCount) const
{
    std::uint16_t total = 0;
    for (int r = 0; r < rowCount && r < static_cast<int>(rows.size()); ++r) {
        for (wchar_t c : rows[r])
            total = static_cast<std::uint16_t>(total + (IsDoubleByteChar(c) ? 2 : 1));
        if (hardBreaks[r])
            ++total;
    }
    // Totals above 32767 come out negative; BuildLineStarts casts them back, so 40000 becomes
    // -25536 and then 40000 again.
    return static_cast<std::int16_t>(total);
}

// Entry i is the byte count through row i, which is where row i + 1 starts.
std::vector<std::uint16_t> Ter::BuildLineStarts() const
{
    std::vector<std::uint16_t> starts;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        starts.push_back(static_cast<std::uint16_t>(CountBytes(i + 1)));
    return starts;
}

int Ter::ConvertByteCountToGlyphCount(int n) const
{
    int count = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (wchar_t c : rows[r]) {
            if (n <= 0)
                return count;
            n -= IsDoubleByteChar(c) ? 2 : 1;
            ++count;
        }
        if (hardBreaks[r]) {
            if (n <= 0)
                return count;
            ++count;
            --n;
        }
    }
    return count;
}

long Ter::JustifiedX() const
{
    const qk::RectTemplate<long> px = PixelBounds();
    const int just = GetJustification();
    if (just == 1) {
        const double middle = (bounds.left + bounds.right) / 2;
        return Scale().InternToCurXCoord(middle);
    }
    return just == -1 ? px.right : px.left;
}

void Ter::CharRectsToColumns()
{
    const std::vector<std::uint16_t> starts = text->GetLineStarts();
    columns.assign(starts.size(), {});
    if (starts.empty()) {
        const auto x = static_cast<std::int32_t>(JustifiedX());
        columns.assign(1, {x, x});
        return;
    }
    const DocScale& scale = Scale();
    const int length = static_cast<int>(text->GetText().size());
    int row = -1;
    int lineEnd = 0;
    for (int j = 0; j < length; ++j) {
        if (row < 0 || j >= lineEnd) {
            ++row;
            if (row >= static_cast<int>(starts.size()))
                break;
            lineEnd = starts[row];
            columns[row].push_back(scale.InternToCurXCoord(text->GetCharRect(j).left));
        }
        const bool full = row < static_cast<int>(rows.size()) && columns[row].size() >= rows[row].size() + 1;
        // A row holds at most one edge more than its characters: two spanning 10 to 16 and 16 to
        // 24 give 10, 16, 24. The cap keeps a break at the row's end from adding another.
        if (!full) {
            const qk::RectTemplate<double> r = text->GetCharRect(j);
            if (r.left != r.right)
                columns[row].push_back(scale.InternToCurXCoord(r.right));
        }
    }
}

// With edges 10, 16, 24, column 1 gives 16 for the left edge, 24 for the right and 20 otherwise. A
// row past the end is taken as the last, and one without characters falls back to JustifiedX.
long Ter::ColToCurCoord(int col, int row, JustificationCode code) const
{
    if (row >= static_cast<int>(rows.size()))
        row = static_cast<int>(rows.size()) - 1;
    if (row >= 0 && row < static_cast<int>(columns.size()) && !rows[row].empty() && !columns[row].empty()) {
        const std::vector<std::int32_t>& b = columns[row];
        const int n = static_cast<int>(b.size());
        col = std::clamp(col, 0, n - 1);
        if (code == kTerLeftEdge)
            return b[col];
        if (code == kTerRightEdge)
            return col + 1 < n ? b[col + 1] : b.back();
        return col + 1 < n ? (b[col] + b[col + 1]) / 2 : b[col];
    }
    return JustifiedX();
}

int Ter::CurCoordToCol(long x, int row) const
{
    if (row < 0 || row >= static_cast<int>(columns.size()) || columns[row].empty())
        return 0;
    const std::vector<std::int32_t>& b = columns[row];
    const int n = static_cast<int>(b.size());
    if (n < 2)
        return n;
    int best = 0;
    long distance = std::labs(x - b[0]);
    // Relies on rising edges: the search stops once the distance no longer shrinks, passing over
    // equal neighbours. When the last edge is nearest the result is n, one more than the row's
    // characters, which MoveVertically clamps.
    for (int i = 1; i < n; ++i) {
        const long d = std::labs(x - b[i]);
        if (d < distance) {
            best = i;
            distance = d;
        } else if (b[i] != b[i - 1]) {
            return best;
        }
    }
    return n;
}

// Returns -1 above the text and the row count below it, with 4 pixels of slack on both sides. With
// tops 100, 120, 140 a y of 125 gives row 1.
int Ter::CurCoordToRow(long y) const
{
    const qk::RectTemplate<long> px = PixelBounds();
    if (px.top - 4 > y)
        return -1;
    for (std::size_t r = 1; r < rowTops.size(); ++r)
        if (rowTops[r] > y)
            return static_cast<int>(r) - 1;
    if (y < px.bottom + 4)
        return static_cast<int>(rows.size()) - 1;
    return static_cast<int>(rows.size());
}

int Ter::GetRowHeight(int row) const
{
    const std::vector<HeightAscent>& lines = text->LineHeights();
    if (row >= 0 && row < static_cast<int>(lines.size()))
        return ToPixels(lines[row].height);
    // Rows past the laid-out lines take the height of the first font.
    return fonts.empty() ? 0 : fonts.front().height;
}

int Ter::GetRowAscent(int row) const
{
    const std::vector<HeightAscent>& lines = text->LineHeights();
    if (row >= 0 && row < static_cast<int>(lines.size()))
        return ToPixels(lines[row].ascent);
    return fonts.empty() ? 0 : fonts.front().ascent;
}

void Ter::InitCaret(int height)
{
    if (height == 0)
        height = !fonts.empty() && fonts.front().height != 0 ? fonts.front().height : 10;
    // Reset must come first because SetCaret may read caret.height.
    caret.Reset(GetPage(), 1, height);
    SetCaret(caretPos);
    caret.Show();
}

void Ter::SetCaret(const TerPos& p)
{
    const StrFont& f = GetFont(p);
    const long x = ColToCurCoord(p.col, p.row, kTerLeftEdge);
    long y = p.row >= 0 && p.row < static_cast<int>(rowTops.size()) ? rowTops[p.row] : 0;
    // One face setting puts the caret's bottom on the row's bottom. Otherwise baselines are
    // matched: a row ascent of 20 and a font ascent of 12 lower the caret by 8.
    if ((f.style.face & 96) == 32)
        y += GetRowHeight(p.row) - caret.height;
    else if (text->GetLineHeight() != 0)
        y += GetRowAscent(p.row) - f.ascent;
    caret.SetPos(static_cast<int>(x), static_cast<int>(y));
}

void Ter::SetCurPos()
{
    if (static_cast<unsigned>(caretPos.row) + 1 > rows.size() && !rows.empty()) {
        caretPos.row = static_cast<int>(rows.size()) - 1;
        caretPos.col = static_cast<int>(rows.back().size());
    }
}

// Returns the baseline point at the right edge of the character at that offset; past the end, the
// left edge below the last row.
qk::PointTemplate3D<long> Ter::GetPoint(short byteOffset) const
{
    const int g = ConvertByteCountToGlyphCount(byteOffset);
    const qk::RectTemplate<long> px = PixelBounds();
    qk::PointTemplate3D<long> point(px.left, px.top, 0);
    int c = 0;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const int e = c + static_cast<int>(rows[r].size()) + (hardBreaks[r] ? 1 : 0);
        if (e > g) {
            point.y += GetRowAscent(r);
            point.x = ColToCurCoord(g - c, r, kTerRightEdge);
            return point;
        }
        point.y += GetRowHeight(r);
        c = e;
    }
    return point;
}

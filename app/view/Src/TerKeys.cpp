// The caption editor's keys and the editing primitives they use.

#include "Ter.h"

#include "Page.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include <algorithm>

namespace {

// Turns key presses into caret moves and edits of the caption editor's rows. TerDoChar sends
// navigation keys to handlers that work out a target, and the rest, once the text proves editable,
// to those that change it. The text lives in three vectors with one entry a row: characters, one
// format index per character, and whether the row ends in a real break, so an edit must change
// them together. Backspace and Delete meet in DeleteChars, which works on character offsets. While
// nullStyleMask is not zero, nullStyle is the pending style for the next typed character.
enum : std::uint16_t {
    kKeyHome = 1,
    kKeyEnd = 4,
    kKeyBackspace = 8,
    kKeyReturn = 13,
    kKeyLeft = 28,
    kKeyRight = 29,
    kKeyUp = 30,
    kKeyDown = 31,
    kKeyDelete = 127,
};

}  // namespace

bool Ter::TerDoChar(std::uint16_t key, bool shift, bool option)
{
    if (Page* page = GetPage()) {
        const qk::RectTemplate<long> pixels = PixelBounds();
        ZvServices::Tools()->ScrAutoScrollRect(*page, qk::PointTemplate3D<long>(pixels.left, pixels.top, 0), pixels);
    }
    SetModified(false, true);
    switch (key) {
    case kKeyHome:
        option ? ProcessBeginFile(shift) : ProcessBeginLine(shift);
        return true;
    case kKeyEnd:
        option ? ProcessEndFile(shift) : ProcessEndLine(shift);
        return true;
    case kKeyLeft:
        ProcessLeftArrowKey(shift, option);
        return true;
    case kKeyRight:
        ProcessRightArrowKey(shift, option);
        return true;
    case kKeyUp:
        ProcessUpArrowKey(shift, option);
        return true;
    case kKeyDown:
        ProcessDownArrowKey(shift, option);
        return true;
    default:
        break;
    }
    // Navigation has returned by now, so a caption that can't be edited still lets the caret move
    // and select.
    if (!ZvServices::TextObjects()->IsTextEditable(*text)) {
        NotifyUserNotEditable();
        return false;
    }
    switch (key) {
    case kKeyBackspace:
        ProcessBackspaceKey();
        break;
    case kKeyReturn:
        ProcessReturnKey();
        break;
    case kKeyDelete:
        ProcessDelKey();
        break;
    default:
        ProcessOtherKey(key);
        break;
    }
    return true;
}

// The argument before must be a copy of the old caret place, not a reference to caretPos: caretPos
// is overwritten first, and before becomes the anchor when Shift starts a new highlight. Without
// Shift the highlight is cleared.
void Ter::MoveCaret(TerPos to, const TerPos& before, bool shift, bool clearNull)
{
    caretPos = to;
    highlight.ExtendHighlighting(shift, before, caretPos);
    if (clearNull) {
        nullStyleMask = 0;
        RepaintWhenConvenient();
    }
}

void Ter::ProcessLeftArrowKey(bool shift, bool option)
{
    const TerPos before = caretPos;
    const int r = caretPos.row;
    const int c = caretPos.col;
    TerPos to = caretPos;
    if (option) {
        const std::wstring& row = rows[r];
        if (c == 0) {
            if (r > 0)
                to = TerPos(r - 1, static_cast<int>(rows[r - 1].size()));
        } else if (row[c - 1] != L' ') {
            to.col = FindWord(TerPos(r, c - 1)).first;
        } else {
            // Steps back over spaces to the word before them: in "one two" from column 4, a stops
            // at 3 and the caret goes to 0.
            int a = c;
            while (a > 0 && row[a - 1] == L' ')
                --a;
            to.col = a == 0 ? 0 : FindWord(TerPos(r, a - 1)).first;
        }
    } else if (highlight.IsHighlighted() && highlight.IsInHighlightedRegion(caretPos) && !shift) {
        to = highlight.Begin();
    } else if (c > 0) {
        to.col = c - 1;
    } else if (r > 0) {
        to = TerPos(r - 1, static_cast<int>(rows[r - 1].size()));
    }
    MoveCaret(to, before, shift, true);
}

void Ter::ProcessRightArrowKey(bool shift, bool option)
{
    const TerPos before = caretPos;
    const int r = caretPos.row;
    const int c = caretPos.col;
    const int length = static_cast<int>(rows[r].size());
    TerPos to = caretPos;
    if (option) {
        const auto [s, e] = FindWord(caretPos);
        if (c < length && rows[r][c] == L' ') {
            to.col = s;
        } else if (c >= length) {
            if (r + 1 < static_cast<int>(rows.size()))
                to = TerPos(r + 1, FindWord(TerPos(r + 1, 0)).first);
            else
                to.col = s;
        } else {
            // e lies past the word's trailing spaces, so looking up e - 1 finds the next word: in
            // "one two" from column 1, e is 4 and the caret goes to 4.
            to.col = FindWord(TerPos(r, e - 1)).first;
        }
        // In the last word the lookup finds that same word again, which would not move the caret
        // forward, so it goes to the row's end.
        if (to.row == r && to.col <= c)
            to.col = length;
    } else if (highlight.IsHighlighted() && highlight.IsInHighlightedRegion(caretPos) && !shift) {
        to = highlight.End();
    } else {
        to.col = c + 1;
    }
    if (to.col > static_cast<int>(rows[to.row].size())) {
        if (to.row + 1 < static_cast<int>(rows.size()))
            to = TerPos(to.row + 1, 0);
        else
            to.col = c;
    }
    MoveCaret(to, before, shift, true);
}

void Ter::ProcessUpArrowKey(bool shift, bool option) { MoveVertically(shift, option, true); }

void Ter::ProcessDownArrowKey(bool shift, bool option) { MoveVertically(shift, option, false); }

void Ter::MoveVertically(bool shift, bool option, bool up)
{
    // Over a shown highlight without Shift, up and down collapse it as left and right do.
    if (highlight.IsHighlighted() && highlight.IsInHighlightedRegion(caretPos) && !shift) {
        up ? ProcessLeftArrowKey(false, option) : ProcessRightArrowKey(false, option);
        return;
    }
    const TerPos before = caretPos;
    TerPos to = caretPos;
    const int last = static_cast<int>(rows.size()) - 1;
    if (up && caretPos.row == 0) {
        to.col = 0;
    } else if (!up && caretPos.row >= last) {
        to = TerPos(last, static_cast<int>(rows[last].size()));
    } else {
        // The column under the caret's x on the new row.
        const long x = ColToCurCoord(caretPos.col, caretPos.row, kTerLeftEdge);
        to.row = option ? (up ? 0 : last) : caretPos.row + (up ? -1 : 1);
        to.col = std::clamp(CurCoordToCol(x, to.row), 0, static_cast<int>(rows[to.row].size()));
    }
    MoveCaret(to, before, shift, true);
}

void Ter::ProcessBeginLine(bool shift)
{
    // A highlight first pulls the caret to its beginning, so Home works on the row where the range
    // starts.
    if (highlight.IsHighlighted())
        caretPos = highlight.Begin();
    const TerPos before = caretPos;
    MoveCaret(TerPos(caretPos.row, 0), before, shift, true);
}

void Ter::ProcessEndLine(bool shift)
{
    const int r = caretPos.row;
    if (r < 0 || r >= static_cast<int>(rows.size()) || rows[r].empty())
        return;
    const TerPos before = caretPos;
    MoveCaret(TerPos(r, static_cast<int>(rows[r].size())), before, shift, true);
}

void Ter::ProcessBeginFile(bool shift)
{
    const TerPos before = caretPos;
    TerPos to(0, 0);
    if (SetCursorPosition(to))
        RepaintWhenConvenient();
    highlight.ExtendHighlighting(shift, before, caretPos);
}

void Ter::ProcessEndFile(bool shift)
{
    const TerPos before = caretPos;
    TerPos to(static_cast<int>(rows.size()) - 1, static_cast<int>(rows.back().size()));
    if (SetCursorPosition(to))
        RepaintWhenConvenient();
    highlight.ExtendHighlighting(shift, before, caretPos);
}

void Ter::ProcessReturnKey(bool)
{
    // The selection goes first, so that replacing text in a full caption frees room before the
    // size is tested.
    DeleteHighlightedText(false);
    if (ByteLength() >= kTerMaxBytes) {
        ZvServices::Platform()->PlayAlertSound();
        return;
    }
    const int r = caretPos.row;
    InsertEmptyLine(r + 1);
    const int c = std::clamp(caretPos.col, 0, static_cast<int>(rows[r].size()));
    if (c < static_cast<int>(rows[r].size())) {
        rows[r + 1] = rows[r].substr(static_cast<std::size_t>(c));
        rows[r].resize(static_cast<std::size_t>(c));
        rowFormats[r + 1].assign(rowFormats[r].begin() + c, rowFormats[r].end());
        rowFormats[r].resize(static_cast<std::size_t>(c));
    }
    // The new row takes over the old row's ending and the old row gets a real break: "hello" split
    // at column 2 gives "he" with a break and "llo" ending as "hello" did.
    hardBreaks[r + 1] = hardBreaks[r];
    hardBreaks[r] = true;
    caretPos = TerPos(r + 1, 0);
    if (!rows[r + 1].empty())
        nullStyleMask = 0;
    SetModified(true, true);
    RepaintWhenConvenient();
}

void Ter::ProcessBackspaceKey()
{
    const int s = GetSelStart();
    const int e = GetSelEnd();
    if (s != e) {
        DeleteChars(s, e);
    } else if (caretPos.col == 0 && caretPos.row > 0) {
        // A real break above counts as a character, so with "ab", break, "cd" f is 3 and g is 2,
        // and the break is deleted. After a soft wrap both are 2, so g drops to 1 and the "b"
        // goes.
        const int f = RowColToAbs(caretPos);
        caretPos = TerPos(caretPos.row - 1, static_cast<int>(rows[caretPos.row - 1].size()));
        int g = RowColToAbs(caretPos);
        if (g == f && g > 0)
            --g;
        DeleteChars(f, g);
    } else if (s > 0) {
        DeleteChars(s - 1, s);
    }
}

// When both offsets are equal, DeleteChars deletes forward from there.
void Ter::ProcessDelKey() { DeleteChars(GetSelStart(), GetSelEnd()); }

void Ter::ProcessOtherKey(std::uint16_t key)
{
    if (key == 0 || key == 21 || key == 22)
        return;
    bool deleted = false;
    std::uint8_t format = 0;
    if (highlight.IsHighlighted()) {
        // Read before the deletion, so that the replacement starts from the format of the first
        // character it replaces.
        format = TerGetNextFormat(highlight.Begin());
        DeleteHighlightedText(false);
        nullStyleMask = 0;
        deleted = true;
    } else {
        format = TerGetNextFormat(TerPos(caretPos.row, caretPos.col > 0 ? caretPos.col - 1 : caretPos.col));
    }
    // A label never starts with a space.
    const bool leadingLabelSpace = text->GetLabelAtom() != nullptr && key == ' ' && caretPos == TerPos(0, 0);
    // Codes from 256 up are stored with their two bytes exchanged, so 0x4182 becomes 0x8241. A
    // high byte that is not zero then costs two bytes of the limit.
    const std::uint16_t code = key >= 256 ? static_cast<std::uint16_t>((key >> 8) | (key << 8)) : key;
    const bool full = ByteLength() + ((code & 0xFF00u) != 0 ? 2 : 1) > kTerMaxBytes;
    if (leadingLabelSpace || full) {
        if (full)
            ZvServices::Platform()->PlayAlertSound();
        // The selection is already gone even though the key is refused, so that must be shown.
        if (deleted)
            RepaintWhenConvenient();
        return;
    }
    // Must finish before row is bound: inserting rows can move the vector's contents and leave the
    // reference dangling.
    while (caretPos.row >= static_cast<int>(rows.size()))
        InsertEmptyLine(static_cast<int>(rows.size()));
    std::wstring& row = rows[caretPos.row];
    const int c = std::clamp(caretPos.col, 0, static_cast<int>(row.size()));
    row.insert(row.begin() + c, static_cast<wchar_t>(code));
    rowFormats[caretPos.row].insert(rowFormats[caretPos.row].begin() + c, format);
    caretPos.col = c + 1;
    SetModified(true, true);
    RepaintWhenConvenient();
}

// Inserts into all three row vectors. A row added at the end is marked as ending in a real break,
// one in the middle is not, so ProcessReturnKey sets the flags itself.
void Ter::InsertEmptyLine(int row)
{
    const bool atEnd = row >= static_cast<int>(rows.size());
    row = std::clamp(row, 0, static_cast<int>(rows.size()));
    rows.insert(rows.begin() + row, std::wstring());
    rowFormats.insert(rowFormats.begin() + row, std::vector<std::uint8_t>());
    hardBreaks.insert(hardBreaks.begin() + row, atEnd);
}

// Takes the offsets in either order; equal ones delete forward. The style found at the lower
// offset becomes the pending style, so typing after a deletion continues it. The mask is zeroed
// first because TerGetNextFormat would otherwise mix in the old pending style. fonts must not be
// empty.
void Ter::DeleteChars(int a, int b)
{
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    caretPos = AbsToRowCol(lo);
    nullStyleMask = 0;
    const StrFont& f = fonts[std::min<std::size_t>(TerGetNextFormat(caretPos), fonts.size() - 1)];
    nullStyle = f.style;
    if (lo == hi) {
        // AbsToRowCol gives a soft wrap's offset as the next row's start, so a caret at a row's
        // end is here before a real break or at the end of the text.
        if (caretPos.col >= static_cast<int>(rows[caretPos.row].size()))
            JoinLine();
        else if (!rows[caretPos.row].empty())
            DeleteCharactersFromLine(caretPos.row, caretPos.col, 1);
        SetModified(true, true);
        RepaintWhenConvenient();
    } else {
        SetSelect(lo, hi);
        DeleteHighlightedText(true);
    }
    nullStyleMask = kTerStyleAll;
}

void Ter::JoinLine()
{
    const int r = caretPos.row;
    if (r + 1 >= static_cast<int>(rows.size()))
        return;
    // The joined row ends as the lower one did. Everything must be taken from row r + 1 before
    // DeleteLines removes it.
    rows[r] += rows[r + 1];
    rowFormats[r].insert(rowFormats[r].end(), rowFormats[r + 1].begin(), rowFormats[r + 1].end());
    hardBreaks[r] = hardBreaks[r + 1];
    DeleteLines(r + 1, 1);
    highlight.RemoveRow(r + 1);
}

void Ter::DeleteCharactersFromLine(int row, int col, int count)
{
    std::wstring& chars = rows[row];
    col = std::clamp(col, 0, static_cast<int>(chars.size()));
    count = std::clamp(count, 0, static_cast<int>(chars.size()) - col);
    chars.erase(static_cast<std::size_t>(col), static_cast<std::size_t>(count));
    rowFormats[row].erase(rowFormats[row].begin() + col, rowFormats[row].begin() + col + count);
    SetModified(true, true);
}

void Ter::DeleteLines(int first, int count)
{
    if (count <= 0)
        return;
    first = std::clamp(first, 0, static_cast<int>(rows.size()));
    const int last = std::min(first + count, static_cast<int>(rows.size()));
    rows.erase(rows.begin() + first, rows.begin() + last);
    rowFormats.erase(rowFormats.begin() + first, rowFormats.begin() + last);
    hardBreaks.erase(hardBreaks.begin() + first, hardBreaks.begin() + last);
    // ProcessEndFile reads rows.back() unchecked, so one empty row is put back.
    if (rows.empty())
        InsertEmptyLine(0);
    if (caretPos.row >= first && caretPos.row < last) {
        TerPos p(first - 1, caretPos.col);
        caretPos = TerPos(-1, -1);  // so that the clamped place always counts as a change
        SetCursorPosition(p);
    }
    SetModified(true, true);
}

void Ter::SetNullStyleByChar(const TerPos& p)
{
    // Cleared so that GetFont reports the text's own style and not the pending one.
    nullStyleMask = 0;
    nullStyle = GetFont(p).style;
    nullStyleMask = kTerStyleAll;
}

// Returns the word's start and the end of its trailing spaces. From a space it looks ahead to the
// next word: in "one two" column 1 gives 0 and 4, column 3 gives 4 and 7. At the row's end, or
// with only spaces left, both are the row's length.
std::pair<int, int> Ter::FindWord(const TerPos& p) const
{
    if (p.row < 0 || p.row >= static_cast<int>(rows.size()))
        return {0, 0};
    const std::wstring& row = rows[p.row];
    const int n = static_cast<int>(row.size());
    if (n == 0)
        return {0, 0};
    if (p.col >= n)
        return {n, n};
    int i = std::max(0, p.col);
    while (i < n && row[i] == L' ')
        ++i;
    if (i == n)
        return {n, n};
    int start = i;
    while (start > 0 && row[start - 1] != L' ')
        --start;
    int end = start;
    while (end < n && row[end] != L' ')
        ++end;
    while (end < n && row[end] == L' ')
        ++end;
    return {start, end};
}

bool Ter::SetCursorPosition(TerPos& p)
{
    // The same place still counts as a change while a style is pending, because moving there drops
    // it.
    if (p == caretPos && nullStyleMask == 0)
        return false;
    SetModified(false, true);
    p.row = std::clamp(p.row, 0, std::max(0, static_cast<int>(rows.size()) - 1));
    p.col = std::clamp(p.col, 0, rows.empty() ? 0 : static_cast<int>(rows[p.row].size()));
    caretPos = p;
    nullStyleMask = 0;
    return true;
}

TerPos Ter::ComputeMousePos(const qk::PointTemplate3D<long>& point) const
{
    const int row = CurCoordToRow(point.y);
    const int count = static_cast<int>(rows.size());
    if (row >= count)
        return TerPos(count - 1, count > 0 ? static_cast<int>(rows.back().size()) : 0);
    if (row < 0)
        return TerPos(0, 0);
    return TerPos(row, std::max(0, CurCoordToCol(point.x, row)));
}

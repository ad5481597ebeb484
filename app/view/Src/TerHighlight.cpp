// The caption editor's caret record, its highlight and positions that survive re-wrapping.

#include "Ter.h"

#include <algorithm>

// Keeps the caption editor's caret place, its selected range and offsets that outlive a new line
// wrapping. The highlight stores start as the anchor and end as the moving side, in either order,
// and BeginRow to EndCol sort them for readers. Each change of the range goes through Changed,
// which marks the editor modified when there is one. TerWrapAbsPos turns a row and column into a
// character offset before rows are wrapped anew, and back again afterwards.
TerCaret::TerCaret()
    : impl(std::make_unique<TerCaretImpl>(this))
{
}

void TerCaret::Reset(Page* onPage, int platformArgument, int newHeight)
{
    page = onPage;
    height = newHeight;
    impl->Reset(platformArgument);
}

void TerCaret::SetPos(int newX, int newY)
{
    if (newX != x || newY != y || stale != 0) {
        x = newX;
        y = newY;
        stale = 0;
    }
    impl->SetPos(newX, newY);
}

void TerHighlight::Changed() const
{
    if (editor != nullptr)
        editor->SetModified(false, true);
}

int TerHighlight::BeginRow() const { return on ? std::min(start.row, end.row) : 0; }

int TerHighlight::EndRow() const { return on ? std::max(start.row, end.row) : 0; }

int TerHighlight::BeginCol() const
{
    if (!on)
        return 0;
    if (start.row == end.row)
        return std::min(start.col, end.col);
    // With start (3,2) and end (1,5) the range begins at row 1, so its column is 5; EndCol gives
    // 2.
    return start.row < end.row ? start.col : end.col;
}

int TerHighlight::EndCol() const
{
    if (!on)
        return 0;
    if (start.row == end.row)
        return std::max(start.col, end.col);
    return start.row > end.row ? start.col : end.col;
}

void TerHighlight::SetStart(const TerPos& p)
{
    start = p;
    if (!on) {
        end = p;
        on = true;
    }
    Changed();
}

void TerHighlight::SetEnd(const TerPos& p)
{
    end = p;
    if (!on) {
        start = p;
        on = true;
    }
    Changed();
}

void TerHighlight::RemoveRow(int row)
{
    if (start.row >= row)
        --start.row;
    if (end.row >= row)
        --end.row;
    Changed();
}

void TerHighlight::SetHighlightingOff()
{
    // Clearing a blank highlight must not mark the editor modified, since plain caret moves come
    // through here each time.
    if (!on && start == TerPos() && end == TerPos())
        return;
    on = false;
    start = TerPos();
    end = TerPos();
    Changed();
}

bool TerHighlight::IsInHighlightedRegion(const TerPos& p) const
{
    if (!IsHighlighted())
        return false;
    if (p.row < BeginRow() || p.row > EndRow())
        return false;
    if (p.row == BeginRow() && p.col < BeginCol())
        return false;
    // The end column itself counts as inside, so a caret resting on either edge of the range is
    // still in it.
    if (p.row == EndRow() && p.col > EndCol())
        return false;
    return true;
}

void TerHighlight::ExtendSelection(TerPos a, TerPos b)
{
    if (b < a)
        std::swap(a, b);
    // A range dragged backwards keeps start as its anchor: start (0,10), end (0,6) and a new piece
    // (0,2) to (0,5) give end (0,2). A forward range moves end to b instead.
    if (on && !(start < end)) {
        end = a;
        Changed();
        return;
    }
    if (!on)
        SetStart(a);
    SetEnd(b);
}

void TerHighlight::ExtendHighlighting(bool extend, const TerPos& from, const TerPos& to)
{
    if (!extend) {
        SetHighlightingOff();
        return;
    }
    if (!on)
        start = from;
    end = to;
    on = true;
    Changed();
}

void TerHighlight::SetAbsBegin(const TerWrapAbsPos& p) { SetStart(p.GetPos(*editor)); }

void TerHighlight::SetAbsEnd(const TerWrapAbsPos& p) { SetEnd(p.GetPos(*editor)); }

void TerHighlight::SetAbsBegin(int absolute) { SetStart(editor->AbsToRowCol(absolute)); }

void TerHighlight::SetAbsEnd(int absolute) { SetEnd(editor->AbsToRowCol(absolute)); }

TerWrapAbsPos::TerWrapAbsPos(const Ter& editor, const TerPos& pos)
{
    const int last = static_cast<int>(editor.rows.size()) - 1;
    const int row = std::clamp(pos.row, 0, std::max(0, last));
    const int length = row <= last ? static_cast<int>(editor.rows[row].size()) : 0;
    const int col = std::clamp(pos.col, 0, length);
    for (int r = 0; r < row; ++r)
        absPos += static_cast<int>(editor.rows[r].size()) + (editor.hardBreaks[r] ? 1 : 0);
    absPos += col;
    // The end of a soft-wrapped row and the start of the next share one offset, so this flag
    // remembers which was meant.
    atRowEnd = row <= last && col == length && length > 0 && !editor.hardBreaks[row];
}

TerPos TerWrapAbsPos::GetPos(const Ter& editor) const
{
    const int count = static_cast<int>(editor.rows.size());
    if (count == 0)
        return TerPos(0, 0);
    int a = absPos;
    int i = 0;
    for (; i < count; ++i) {
        const int n = static_cast<int>(editor.rows[i].size()) + (editor.hardBreaks[i] ? 1 : 0);
        if (a < n)
            break;
        a -= n;
    }
    if (i >= count)
        return TerPos(count - 1, static_cast<int>(editor.rows.back().size()));
    TerPos p(i, a);
    if (a == static_cast<int>(editor.rows[i].size()) && !atRowEnd && i < count - 1 && !editor.hardBreaks[i])
        p = TerPos(i + 1, 0);
    // Rows "abc " and "def" without a break: (0,4) is stored as 4, found as (1,0) and moved back
    // to (0,4) by the flag.
    if (p.col == 0 && atRowEnd && p.row > 0)
        p = TerPos(p.row - 1, static_cast<int>(editor.rows[p.row - 1].size()));
    p.row = std::min(p.row, count - 1);
    return p;
}

// The table tool's tracker. Resizing works on the table's bounds and rescales the grid to them;
// line moving measures every move from the lines as they were at the start.

#include "TableToolTracker.h"

#include "Document.h"
#include "Page.h"
#include "ToolTrackers.h"
#include "UndoCommand.h"
#include "ZVTable.h"
#include "ZvServices.h"
#include "ZvTableService.h"

#include <algorithm>
#include <cmath>

namespace {

// Tiny rounding differences count as equal, which spares the grid a needless rescale.
bool Differs(const qk::RectTemplate<double>& a, const qk::RectTemplate<double>& b)
{
    return std::abs(a.top - b.top) > 1e-10 || std::abs(a.left - b.left) > 1e-10 ||
        std::abs(a.bottom - b.bottom) > 1e-10 || std::abs(a.right - b.right) > 1e-10;
}

}  // namespace

// A null table is accepted: the body stops at once, and the mouse and finish methods test for it
// again. The lines hit by the press decide between resizing and moving inner lines.
TableToolTracker::TableToolTracker(ZVTable* table, const Point& point, bool created, bool shift)
    : OneObjectTrackingHandler(table, point, false, false)
    , m_table(table)
    , m_created(created)
    , m_shift(shift)
{
    if (m_table == nullptr)
        return;
    if (const Document* document = DocumentOf(m_table))
        m_wasModified = document->IsModified();
    // The undo record has to be made before anything changes. FinishTracking cancels it if the
    // table was never dragged.
    if (!m_created)
        m_table->UndoByObject(m_table->MakeTransformUndo());
    m_startPosition = m_table->GetPos();
    // Three copies with different jobs: the start bounds to go back to, the bounds being dragged,
    // and those the grid was last rescaled to.
    m_startBounds = m_bounds = m_applied = m_table->GetBounds();
    m_startColumns = m_table->GetColumnEdges();
    m_startRows = m_table->GetRowEdges();
    m_row = m_table->HittingRowLine(point);
    m_column = m_table->HittingColLine(point);
    const int lastRow = static_cast<int>(m_startRows.size()) - 1;
    const int lastColumn = static_cast<int>(m_startColumns.size()) - 1;
    const int r = m_row;
    const int c = m_column;
    // Resizing needs an outer line. With four row edges lastRow is 3, so rows 1 and 2 are inner
    // lines; if the column hit is not an outer one either, the drag moves lines.
    if (r != 0 && c != 0 && r != lastRow && c != lastColumn) {
        m_resizing = false;
        return;
    }
    // Corners are tested before sides, because a press on a corner would also pass the test for a
    // side.
    if (r == 0 && c == 0)
        m_grab = kTopLeft;
    else if (r == 0 && c == lastColumn)
        m_grab = kTopRight;
    else if (r == lastRow && c == lastColumn)
        m_grab = kBottomRight;
    else if (r == lastRow && c == 0)
        m_grab = kBottomLeft;
    else if (r == 0)
        m_grab = kTop;
    else if (c == lastColumn)
        m_grab = kRight;
    else if (r == lastRow)
        m_grab = kBottom;
    else if (c == 0)
        m_grab = kLeft;
}

// Lets a new table be pulled out in any direction from the press. From (100, 100) to (80, 130) the
// mouse is to the left and below, so the bottom left corner is held. Level with the start on
// either axis the last corner stays, and a side grab is never changed.
void TableToolTracker::UpdateGrabCorner()
{
    if (m_grab == kRight || m_grab == kBottom || m_grab == kLeft || m_grab == kTop)
        return;
    const Point& start = GetStartPoint();
    const Point& now = GetCurrentPoint();
    if (now.x == start.x || now.y == start.y)
        return;
    const bool left = now.x < start.x;
    const bool up = now.y < start.y;
    m_grab = left ? (up ? kTopLeft : kBottomLeft) : (up ? kTopRight : kBottomRight);
}

void TableToolTracker::OnMouseMove()
{
    if (m_table == nullptr)
        return;
    // FinishTracking uses this mark to tell a drag from a click on an existing table.
    SetMoved();
    if (m_resizing)
        Resize();
    else
        MoveLines();
}

void TableToolTracker::Resize()
{
    // Called while the old bounds are still in place, and again at the end with the new ones.
    m_table->ModifiedBounds();
    if (m_created)
        UpdateGrabCorner();
    if (m_grab == kNoGrab) {
        m_table->Invalidate();
        return;
    }
    Point p = GetCurrentPoint();
    const double m = kMinimum;
    Rect& b = m_bounds;
    const bool top = m_grab == kTopRight || m_grab == kTopLeft || m_grab == kTop;
    const bool bottom = m_grab == kBottomRight || m_grab == kBottomLeft || m_grab == kBottom;
    const bool right = m_grab == kTopRight || m_grab == kRight || m_grab == kBottomRight;
    const bool left = m_grab == kBottomLeft || m_grab == kLeft || m_grab == kTopLeft;
    // Each dragged edge stops m short of the opposite one, so the bounds cannot turn inside out. A
    // corner passes two of these four tests, a side just one.
    if (top) {
        p.y = std::min(p.y, b.bottom - m);
        b.top = p.y;
    }
    if (bottom) {
        p.y = std::max(p.y, b.top + m);
        b.bottom = p.y;
    }
    if (right) {
        p.x = std::max(p.x, b.left + m);
        b.right = p.x;
    }
    if (left) {
        p.x = std::min(p.x, b.right - m);
        b.left = p.x;
    }
    // Hands back the limited point, so the current point agrees with the edge and not with the raw
    // mouse.
    SetNewPoint(p);
    if (Differs(b, m_applied)) {
        m_table->Rescale(b);
        m_applied = b;
    }
    m_table->Invalidate();
    m_table->ModifiedBounds();
}

// Shift works the opposite way for rows and columns. With columns at 0, 100, 200 and the middle
// line moved by 50, the result is 0, 150, 200, or 0, 150, 250 with Shift. Rows at 0, 40, 80 moved
// by 10 give 0, 50, 90, or 0, 50, 80 with Shift.
void TableToolTracker::MoveLines()
{
    // Going back to the starting edges first keeps the moves from adding up from one call to the
    // next.
    m_table->SetEdges(m_startColumns, m_startRows);
    std::vector<double> columns = m_startColumns;
    std::vector<double> rows = m_startRows;
    const double tol = m_table->GetInternTolerance();
    const Point& p = GetCurrentPoint();
    double a = 0;
    double b = 0;
    // Leaves out the outer lines and a line that was not hit, so the neighbours c - 1 and c + 1
    // exist.
    if (m_column > 0 && m_column + 1 < static_cast<int>(columns.size())) {
        const auto c = static_cast<std::size_t>(m_column);
        // Edges are relative to the table's position, which is why that is taken off the mouse
        // point first.
        a = p.x - m_startPosition.x - columns[c];
        // Keeps the line at least tol past the one before it. With lines at 0 and 100 and tol 5, a
        // pull of -120 is held to -95 and the line stops at 5.
        a = std::max(a, columns[c - 1] - columns[c] + tol);
        if (!m_shift) {
            a = std::min(a, columns[c + 1] - columns[c] - tol);
            columns[c] += a;
        } else {
            // Shift carries every later column line along: the table widens.
            for (std::size_t k = c; k < columns.size(); ++k)
                columns[k] += a;
        }
    }
    if (m_row > 0 && m_row + 1 < static_cast<int>(rows.size())) {
        const auto r = static_cast<std::size_t>(m_row);
        b = p.y - m_startPosition.y - rows[r];
        b = std::max(b, rows[r - 1] - rows[r] + tol);
        if (m_shift) {
            // For rows Shift moves the single line; without it the rows below follow.
            b = std::min(b, rows[r + 1] - rows[r] - tol);
            rows[r] += b;
        } else {
            for (std::size_t k = r; k < rows.size(); ++k)
                rows[k] += b;
        }
    }
    if (a != 0 || b != 0)
        m_table->SetEdges(columns, rows);
    m_table->Rescale(m_table->GetBounds());
    m_table->Invalidate();
    // Only a move to the right or down can push the outer lines past where they began, so only
    // then does the dirty area grow.
    if (a > 0 || b > 0) {
        const Rect bounds = m_table->GetBounds();
        Rect& dirty = DirtyRect();
        dirty = {std::min(dirty.top, bounds.top), std::min(dirty.left, bounds.left),
                 std::max(dirty.bottom, bounds.bottom), std::max(dirty.right, bounds.right)};
    }
}

std::int16_t TableToolTracker::FinishTracking()
{
    if (m_table == nullptr)
        return 0;
    Document* document = DocumentOf(m_table);
    const std::vector<double>& rows = m_table->GetRowEdges();
    const std::vector<double>& columns = m_table->GetColumnEdges();
    if (m_created) {
        const double height = rows.empty() ? 0 : rows.back() - rows.front();
        const double width = columns.empty() ? 0 : columns.back() - columns.front();
        // Both sides must be small for this to count as a click, so a long flat table is kept.
        if (height < kMinimum && width < kMinimum) {
            // A click: the dialog places a table of the size asked for instead.
            Page* page = GetPage();
            {
                UndoDisabler noUndo(m_table);
                m_table->Delete();
            }
            // The table is gone from here on, and null keeps the other methods from using it.
            m_table = nullptr;
            if (document != nullptr) {
                // Making the table may have marked the document as changed, so a document that was
                // unchanged before is set back.
                if (!m_wasModified)
                    document->SetModifiedFlag(false);
                document->CancelSavedUndo();
            }
            if (page != nullptr)
                ZvServices::Tables()->RunPlaceTableDialog(*page, GetStartPoint().x, GetStartPoint().y);
            return 0;
        }
        if (document != nullptr)
            document->AddNewObject(m_table);
        m_table->ModifiedBounds();
    } else if (Moved()) {
        const Rect b = m_table->GetBounds();
        // For an existing table one side below the minimum is enough, and the starting bounds come
        // back.
        if (b.bottom - b.top < kMinimum || b.right - b.left < kMinimum) {
            m_table->Rescale(m_startBounds);
            m_table->Invalidate();
        }
    } else if (document != nullptr) {
        // Nothing was dragged, so the undo record made by the constructor would stand for no
        // change.
        document->CancelSavedUndo();
    }
    return OneObjectTrackingHandler::FinishTracking();
}

// Sets handled in every case, even when no tracker comes back. Without a table at the point a new
// one is made, and the drag then sizes it.
TrackerHandle TrackTable(Page* page, ZVTable* table, const TrackPoint& point, int, bool shift, bool, bool, bool,
                         bool& handled)
{
    handled = true;
    if (page == nullptr)
        return nullptr;
    if (table == nullptr)
        table = page->FindTable(point);
    bool created = false;
    // Read before a table is made, since the tracker's own reading comes after that; it is passed
    // on below.
    const bool modified = page->GetDocument() != nullptr && page->GetDocument()->IsModified();
    if (table == nullptr) {
        if (Document* document = page->GetDocument())
            document->NewObjects().clear();
        table = page->MakeZVTable(-1);
        if (table == nullptr)
            return nullptr;
        const double width = table->GetColumnEdges().empty() ? 0 : table->GetColumnEdges().back();
        const double height = table->GetRowEdges().empty() ? 0 : table->GetRowEdges().back();
        // Puts the table's lower right corner under the press, so that the tracker grabs that
        // corner. A table 200 wide and 100 high pressed at (500, 400) gets the position (300,
        // 300).
        table->SetPos({point.x - width, point.y - height, point.z});
        created = true;
    }
    auto tracker = std::make_shared<TableToolTracker>(table, point, created, shift);
    tracker->SetModifiedBefore(modified);
    return tracker;
}

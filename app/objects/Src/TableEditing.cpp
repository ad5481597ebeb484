// Changes to a table: rows and columns, deleting and clearing, whole-row and whole-column
// selection, joining two tables, borders, alignment, flipping, transforming and rescaling.
// Every change of edges or origin ends with the cell layout; the cell list always holds
// rows x columns entries in row order.

#include "TableObject.h"

#include "Document.h"
#include "InputPolling.h"
#include "Page.h"
#include "TableUndo.h"
#include "ZVXReader.h"
#include "ZVXWriter.h"
#include "ZvSelection.h"

#include "ZVXDocument.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int16_t kShiftKey = 19;

using Rect = ZVObject::Rect;

// Opposite sides must stay two apart in the numbering: 0 pairs with 2 and 1 with 3.
int Opposite(int side) { return (side + 2) % 4; }

}  // namespace

// The common ending of deletions and joins. The cell layout comes first, then the redraw and the
// page's cached selections; a table without a page needs only the first two.
void ZVTableObject::AfterStructureChange()
{
    UpdatePageBoundingBoxes();
    Invalidate();
    if (Page* page = GetPage()) {
        page->ModifiedLasso();
        if (Document* document = page->GetDocument())
            document->OffscreenInvalidate();
        page->AllObjects().Invalidate();
        page->LassoedOnly().Invalidate();
    }
}

// ---- rows and columns ----

// The pages of a new row or column: those given when there is one per cell (at the table's
// scale), else new ones (the given ones are destroyed).
void ZVTableObject::PrepareLinePages(std::vector<Page*>& pages, int count) const
{
    // Afterwards there are exactly count entries, which lets AddRow and AddCol index the list
    // without checking. A list of the wrong length is not partly reused: all its pages are
    // destroyed and replaced.
    if (static_cast<int>(pages.size()) != count) {
        for (Page* page : pages)
            DestroyTableCellPage(page);
        pages.clear();
        for (int k = 0; k < count; ++k)
            pages.push_back(MakeCellPage());
        return;
    }
    for (Page* page : pages)
        if (page != nullptr)
            GiveTableScale(*page);
}

// Inserts a row before row at; at equal to the row count appends one. The table takes over the
// given pages. copyFrom counts with the new row already in place: to copy old row 2 into a new row
// 0, pass 3. A value of -1 copies no borders.
void ZVTableObject::AddRow(int at, int copyFrom, std::vector<Page*> pages, double height)
{
    const int columns = Columns();
    const int rows = Rows();
    if (columns < 1 || at < 0 || at > rows)
        return;
    // The record is made before anything changes, after the arguments have been checked, so a
    // refused call leaves no undo entry.
    if (Recording())
        UndoByObject(std::make_unique<UndoAddTableRow>(this, at));
    // Without a height the row gets the average of the existing ones, or 1 if there are none.
    if (height <= 0)
        height = rows > 0 ? (m_rowEdges.back() - m_rowEdges.front()) / rows : 1;
    PrepareLinePages(pages, columns);
    // The list is brought to its full length first, so that the insert position exists even if
    // cells at the end were missing.
    m_cells.resize(static_cast<std::size_t>(rows * columns), nullptr);
    m_cells.insert(m_cells.begin() + at * columns, pages.begin(), pages.end());
    const auto edge = static_cast<std::size_t>(at);
    // The new edge goes in after the row's upper edge and all later ones move down. Edges 0, 100,
    // 300 with a row of 150 added at 1 become 0, 100, 250, 450.
    m_rowEdges.insert(m_rowEdges.begin() + static_cast<std::ptrdiff_t>(edge) + 1, m_rowEdges[edge] + height);
    for (std::size_t k = edge + 2; k < m_rowEdges.size(); ++k)
        m_rowEdges[k] += height;
    UpdatePageBoundingBoxes();
    if (copyFrom != -1 && copyFrom >= 0 && copyFrom < Rows()) {
        for (int k = 0; k < columns; ++k) {
            const int source = copyFrom * columns + k;
            // Setting a side also changes the touching side of the neighbouring cell. When the new
            // row lies directly above its source, setting its bottom changes the source's top, so
            // the top must be copied first. Below the source it is the other way round, and the
            // bottom goes first.
            const std::vector<int> order = at < copyFrom
                ? std::vector<int>{kBorderLeft, kBorderRight, kBorderTop, kBorderBottom}
                : std::vector<int>{kBorderLeft, kBorderRight, kBorderBottom, kBorderTop};
            for (const int side : order)
                SetCellBoundaryStyle(at, k, side, GetCellBoundaryStyle(source, side));
        }
    }
    Invalidate();
    if (Page* page = GetPage()) {
        page->AllObjects().Invalidate();
        page->LassoedOnly().Invalidate();
    }
}

// The counterpart of AddRow for columns, with the same rules for pages, undo and copyFrom, which
// again counts with the new column in place.
void ZVTableObject::AddCol(int at, int copyFrom, std::vector<Page*> pages, double width)
{
    const int columns = Columns();
    const int rows = Rows();
    if (rows < 1 || at < 0 || at > columns)
        return;
    if (Recording())
        UndoByObject(std::make_unique<UndoAddTableCol>(this, at));
    if (width <= 0)
        width = columns > 0 ? (m_columnEdges.back() - m_columnEdges.front()) / columns : 1;
    PrepareLinePages(pages, rows);
    m_cells.resize(static_cast<std::size_t>(rows * columns), nullptr);
    // Cells are stored row by row, so a new column touches every row and the list is rebuilt.
    // Cells a b / c d with pages x y added at 1 become a x b / c y d.
    std::vector<Page*> cells;
    cells.reserve(static_cast<std::size_t>(rows * (columns + 1)));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c == at)
                cells.push_back(pages[static_cast<std::size_t>(r)]);
            cells.push_back(m_cells[static_cast<std::size_t>(r * columns + c)]);
        }
        // The inner loop never reaches the index of an appended column, so its page is added at
        // the end of the row here.
        if (at == columns)
            cells.push_back(pages[static_cast<std::size_t>(r)]);
    }
    m_cells = std::move(cells);
    const auto edge = static_cast<std::size_t>(at);
    m_columnEdges.insert(m_columnEdges.begin() + static_cast<std::ptrdiff_t>(edge) + 1, m_columnEdges[edge] + width);
    for (std::size_t k = edge + 2; k < m_columnEdges.size(); ++k)
        m_columnEdges[k] += width;
    UpdatePageBoundingBoxes();
    if (copyFrom != -1 && copyFrom >= 0 && copyFrom < Columns()) {
        for (int k = 0; k < rows; ++k) {
            // Columns() now includes the new column; the older count in columns would point at the
            // wrong cell.
            const int source = k * Columns() + copyFrom;
            // As in AddRow, the side facing the source is set last, because setting it also
            // changes the source's own border.
            const std::vector<int> order = at < copyFrom
                ? std::vector<int>{kBorderTop, kBorderBottom, kBorderLeft, kBorderRight}
                : std::vector<int>{kBorderTop, kBorderBottom, kBorderRight, kBorderLeft};
            for (const int side : order)
                SetCellBoundaryStyle(k, at, side, GetCellBoundaryStyle(source, side));
        }
    }
    Invalidate();
    if (Page* page = GetPage()) {
        page->AllObjects().Invalidate();
        page->LassoedOnly().Invalidate();
    }
}

// Hands the row's pages to the caller, who then owns them. The emptied places stay in the list as
// null, so the other cell indices remain valid until the caller removes the row.
std::vector<Page*> ZVTableObject::TakeRowPages(int row)
{
    std::vector<Page*> pages;
    for (int c = 0; c < Columns(); ++c) {
        const int index = row * Columns() + c;
        if (index >= 0 && index < static_cast<int>(m_cells.size())) {
            pages.push_back(m_cells[static_cast<std::size_t>(index)]);
            m_cells[static_cast<std::size_t>(index)] = nullptr;
        }
    }
    return pages;
}

// Takes one page from each row, from top to bottom, which is the order in which AddCol expects
// them back.
std::vector<Page*> ZVTableObject::TakeColPages(int column)
{
    std::vector<Page*> pages;
    for (int r = 0; r < Rows(); ++r) {
        const int index = r * Columns() + column;
        if (index >= 0 && index < static_cast<int>(m_cells.size())) {
            pages.push_back(m_cells[static_cast<std::size_t>(index)]);
            m_cells[static_cast<std::size_t>(index)] = nullptr;
        }
    }
    return pages;
}

namespace {

// Opens an undo step for a deletion that is not part of a replay.
void OpenUndoStep(ZVObject& table)
{
    Document* document = DocumentOf(&table);
    // A step that is already open is used further, so deleting several lines in one go ends up in
    // a single undo step.
    if (document != nullptr && !table.IsUndoing() && document->GetUndoRecord() == nullptr)
        document->StartNewUndo();
}

}  // namespace

// Removes a row and closes the gap. Rows below move up and the first edge stays where it is.
void ZVTableObject::DeleteRow(int row)
{
    if (row < 0 || row >= Rows())
        return;
    // Erasing the list entries below frees no page. By then the pages must be with the undo record
    // or destroyed, as the other branch does when nothing is recorded.
    if (Recording()) {
        OpenUndoStep(*this);
        UndoByObject(std::make_unique<UndoDeleteTableRow>(this, row));
    } else {
        for (Page* page : TakeRowPages(row))
            DestroyTableCellPage(page);
    }
    const int columns = Columns();
    // The list only grows here. Without the full number of entries, the erase could run past its
    // end.
    m_cells.resize(std::max(m_cells.size(), static_cast<std::size_t>(Cells())), nullptr);
    m_cells.erase(m_cells.begin() + row * columns, m_cells.begin() + (row + 1) * columns);
    // Selected cells are known by index, and the indices after the removed row no longer mean the
    // same cells.
    SetLassoed(false);
    // The height must be read before the edge goes. Deleting row 1 from edges 0, 100, 300, 400
    // takes out the 300 and lowers the 400 by 200, which leaves 0, 100, 200.
    const double height = GetRowHeight(row);
    m_rowEdges.erase(m_rowEdges.begin() + row + 1);
    for (std::size_t k = static_cast<std::size_t>(row) + 1; k < m_rowEdges.size(); ++k)
        m_rowEdges[k] -= height;
    AfterStructureChange();
}

void ZVTableObject::DeleteCol(int column)
{
    if (column < 0 || column >= Columns())
        return;
    if (Recording()) {
        OpenUndoStep(*this);
        UndoByObject(std::make_unique<UndoDeleteTableCol>(this, column));
    } else {
        for (Page* page : TakeColPages(column))
            DestroyTableCellPage(page);
    }
    const int columns = Columns();
    m_cells.resize(std::max(m_cells.size(), static_cast<std::size_t>(Cells())), nullptr);
    // From the last row up, so that an erased entry does not shift those still to be erased. For
    // column 1 of a table with 2 rows and 3 columns, index 4 goes first and then index 1.
    for (int r = Rows() - 1; r >= 0; --r)
        m_cells.erase(m_cells.begin() + r * columns + column);
    SetLassoed(false);
    // Read while both edges of the column still exist; the columns to its right then move left by
    // this width.
    const double width = GetColumnWidth(column);
    m_columnEdges.erase(m_columnEdges.begin() + column + 1);
    for (std::size_t k = static_cast<std::size_t>(column) + 1; k < m_columnEdges.size(); ++k)
        m_columnEdges[k] -= width;
    AfterStructureChange();
}

// ---- deleting and clearing ----

void ZVTableObject::Delete()
{
    if (IsDeleted())
        return;
    // With cells selected, the table itself stays. Shift empties the cells; otherwise only rows
    // and columns that are selected across their full length are deleted, and if there are none,
    // nothing happens.
    if (HasSelectedCells()) {
        if (KB_TestKeyDown(kShiftKey)) {
            ClearContents();
            return;
        }
        const std::set<int>& selected = GetSelectedSet().Numbers();
        // Both lists are complete before the first deletion, because DeleteRow and DeleteCol
        // renumber the cells and take the table out of the lasso.
        std::vector<int> rows;
        std::vector<int> columns;
        for (int r = 0; r < Rows(); ++r) {
            bool all = true;
            for (int c = 0; c < Columns() && all; ++c)
                all = selected.count(r * Columns() + c) != 0;
            if (all)
                rows.push_back(r);
        }
        for (int c = 0; c < Columns(); ++c) {
            bool all = true;
            for (int r = 0; r < Rows() && all; ++r)
                all = selected.count(r * Columns() + c) != 0;
            if (all)
                columns.push_back(c);
        }
        if (rows.empty() && columns.empty())
            return;
        // The highest line goes first, so the lower numbers still to come stay valid: of rows 1
        // and 3, row 3 is deleted first.
        for (auto r = rows.rbegin(); r != rows.rend(); ++r)
            DeleteRow(*r);
        for (auto c = columns.rbegin(); c != columns.rend(); ++c)
            DeleteCol(*c);
        SetLassoed(false);
        return;
    }
    ModifiedBounds();
    SetDeleted(true);
    // Made in either case. When recording, it is handed over and the later reset finds nothing to
    // release. Otherwise it lives until the page has let go of the table. Nothing may use the
    // table after that reset, which must stay the last statement.
    auto record = std::make_unique<UndoDeleteZVTable>(this);
    if (Recording())
        UndoByObject(std::move(record));
    if (Page* page = GetPage())
        page->RemoveObject(this);
    // A deletion nobody can undo takes the table with it.
    record.reset();
}

void ZVTableObject::ClearContents()
{
    // The qualified call runs exactly this version of Clear, even where a derived selection
    // overrides it. Cells without a page are skipped.
    for (const int i : TargetCells())
        if (Page* cell = GetCellPage(i))
            cell->AllObjects().ZvSelection::Clear(true);
}

// ---- selecting rows and columns ----

void ZVTableObject::SelectRow(int row, bool extend, bool toggle) { FillRows(row, extend, toggle, true); }

void ZVTableObject::SelectCol(int column, bool extend, bool toggle) { FillRows(column, extend, toggle, false); }

// Serves rows and columns alike: line is the row or column to select, and across is the number of
// cells in it. extend wins if both flags are set.
void ZVTableObject::FillRows(int line, bool extend, bool toggle, bool rows)
{
    const int lines = rows ? Rows() : Columns();
    const int across = rows ? Columns() : Rows();
    if (line < 0 || line >= lines)
        return;
    // Turns a line and a place along it into a cell index. With 3 columns, place 2 of row 1 is
    // cell 5, and place 2 of column 1 is cell 7.
    const auto cellOf = [&](int l, int k) { return rows ? l * Columns() + k : k * Columns() + l; };
    Page* page = GetPage();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    if (document != nullptr) {
        const ZvLassoedOnly* lasso = document->LassoedOnly();
        // A lasso on another page is dropped even when extending or toggling; on this page only a
        // plain selection drops it.
        Page* lassoPage = lasso != nullptr ? lasso->GetPageOfLasso() : nullptr;
        if (lassoPage != nullptr && lassoPage != page)
            document->NothingLassoed();
        if (!extend && !toggle)
            document->NothingLassoed();
    }
    const auto anySelected = [&](int l) {
        for (int k = 0; k < across; ++k)
            if (IsSubObjectLassoed(cellOf(l, k)))
                return true;
        return false;
    };
    const auto addLine = [&](int l) {
        for (int k = 0; k < across; ++k)
            if (!IsSubObjectLassoed(cellOf(l, k)))
                AddSelected(cellOf(l, k));
    };
    bool whole = true;
    // Only the toggle below uses this: a fully selected line is removed, a partly selected one is
    // completed.
    for (int k = 0; k < across && whole; ++k)
        whole = IsSubObjectLassoed(cellOf(line, k));

    if (extend) {
        // Extending runs from the clicked line to the nearest line with a selected cell, and
        // selects that one fully too. It looks towards higher numbers only if the selection lies
        // solely there.
        bool before = false;
        for (int l = 0; l < line && !before; ++l)
            before = anySelected(l);
        bool after = false;
        for (int l = line + 1; l < lines && !after; ++l)
            after = anySelected(l);
        const int step = !before && after ? 1 : -1;
        for (int l = line; l >= 0 && l < lines; l += step) {
            // This must be read before addLine, which would make the answer true for every line
            // and stop the walk at once.
            const bool held = anySelected(l);
            addLine(l);
            if (held)
                break;
        }
    } else if (toggle) {
        if (whole) {
            for (int k = 0; k < across; ++k)
                RemoveSelected(cellOf(line, k));
        } else {
            addLine(line);
        }
    } else {
        GetSelectedSet().Clear();
        addLine(line);
    }
    if (page != nullptr)
        page->ModifiedLasso();
}

// ---- joining ----

bool ZVTableObject::CanJoin(ZVTableObject* other, bool join)
{
    // With join false this only tests whether the tables fit together. With join true it also
    // moves the cells over and deletes the other table, so the caller should not use that pointer
    // after a true result.
    if (other == nullptr || other == this)
        return false;
    // A quick refusal: tables side by side need equal row counts, and tables one above the other
    // need equal column counts.
    if (m_rowEdges.size() != other->m_rowEdges.size() && m_columnEdges.size() != other->m_columnEdges.size())
        return false;
    const Rect s = GetBoundsWithoutTags();
    const Rect o = other->GetBoundsWithoutTags();
    const double tol = GetInternTolerance();
    const auto near = [tol](double x1, double y1, double x2, double y2) {
        return std::abs(x1 - x2) <= tol && std::abs(y1 - y2) <= tol;
    };
    // Equal counts are not enough, since every edge must agree within the tolerance: 0, 100, 200
    // does not match 0, 150, 200.
    const auto linesMatch = [tol](const std::vector<double>& a, const std::vector<double>& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i] - b[i]) > tol)
                return false;
        return true;
    };
    // The side names where the other table lies as seen from this one. Both corners of the shared
    // side must meet, so tables of different length along it do not join.
    enum Side { kNone, kRight, kLeft, kAbove, kBelow } side = kNone;
    if (near(s.right, s.top, o.left, o.top) && near(s.right, s.bottom, o.left, o.bottom))
        side = kRight;
    else if (near(s.left, s.top, o.right, o.top) && near(s.left, s.bottom, o.right, o.bottom))
        side = kLeft;
    else if (near(s.left, s.top, o.left, o.bottom) && near(s.right, s.top, o.right, o.bottom))
        side = kAbove;
    else if (near(s.left, s.bottom, o.left, o.top) && near(s.right, s.bottom, o.right, o.top))
        side = kBelow;
    if (side == kNone)
        return false;
    const bool sideways = side == kRight || side == kLeft;
    if (sideways ? !linesMatch(m_rowEdges, other->m_rowEdges) : !linesMatch(m_columnEdges, other->m_columnEdges))
        return false;
    if (!join)
        return true;

    // Kept from before the join, because Columns() and Rows() grow with each added line while the
    // index sums below need the old counts.
    const int oldColumns = Columns();
    const int oldRows = Rows();
    const int otherColumns = other->Columns();
    const int otherRows = other->Rows();
    // Receiving cell index -> the other's cell index, filled as the cells are made.
    std::vector<std::pair<int, int>> receiving;
    switch (side) {
    case kRight: {
        // Both arguments are the old column count, which is the index of the new column once it is
        // in place.
        for (int k = 0; k < otherColumns; ++k)
            AddCol(Columns(), Columns());
        // Recorded once the columns exist, but before their edges are overwritten.
        if (Recording())
            UndoByObject(std::make_unique<UndoTransformTable>(this));
        // The added columns had an average width and now get the other table's widths. Own edges
        // 0, 100, 200 and other edges 0, 50, 120 give 0, 100, 200, 250, 320.
        for (int k = 1; k <= otherColumns; ++k)
            m_columnEdges[static_cast<std::size_t>(oldColumns + k)] =
                m_columnEdges[static_cast<std::size_t>(oldColumns)] +
                other->m_columnEdges[static_cast<std::size_t>(k)] - other->m_columnEdges.front();
        // Columns() is already the joined width. With 2 columns on each side, cell 2 of the other
        // table, the first of its row 1, goes to cell 6.
        for (int r = 0; r < oldRows; ++r)
            for (int c = 0; c < otherColumns; ++c)
                receiving.emplace_back(r * Columns() + oldColumns + c, r * otherColumns + c);
        break;
    }
    case kLeft: {
        for (int k = 0; k < otherColumns; ++k)
            AddCol(0, 0);
        if (Recording())
            UndoByObject(std::make_unique<UndoTransformTable>(this));
        const double w = other->m_columnEdges.back() - other->m_columnEdges.front();
        std::vector<double> edges;
        // The other table's edges come first, moved so that they begin at this table's first edge.
        for (const double e : other->m_columnEdges)
            edges.push_back(e - other->m_columnEdges.front() + m_columnEdges.front());
        // The insertions at the front pushed this table's own edges to the end of the list, so the
        // last oldColumns + 1 entries still hold its column widths.
        const std::vector<double> old(m_columnEdges.end() - (oldColumns + 1), m_columnEdges.end());
        const double first = m_columnEdges.front();
        // The own columns follow behind the width w. Own edges 0, 100, 200 and other edges 0, 50,
        // 120 give 0, 50, 120, 220, 320.
        for (std::size_t k = 1; k < old.size(); ++k)
            edges.push_back(first + (old[k] - old.front()) + w);
        m_columnEdges = edges;
        // The table now begins further left by the width of the added columns, which keeps its
        // original cells in place on the page.
        m_origin.x -= w;
        for (int r = 0; r < oldRows; ++r)
            for (int c = 0; c < otherColumns; ++c)
                receiving.emplace_back(r * Columns() + c, r * otherColumns + c);
        break;
    }
    case kAbove: {
        for (int k = 0; k < otherRows; ++k)
            AddRow(0, 0);
        if (Recording())
            UndoByObject(std::make_unique<UndoTransformTable>(this));
        // The same steps as for the left side, with rows: the other table's heights first, then
        // the own rows moved down by h, and the origin raised by h.
        const double h = other->m_rowEdges.back() - other->m_rowEdges.front();
        std::vector<double> edges;
        for (const double e : other->m_rowEdges)
            edges.push_back(e - other->m_rowEdges.front() + m_rowEdges.front());
        const std::vector<double> old(m_rowEdges.end() - (oldRows + 1), m_rowEdges.end());
        const double first = m_rowEdges.front();
        for (std::size_t k = 1; k < old.size(); ++k)
            edges.push_back(first + (old[k] - old.front()) + h);
        m_rowEdges = edges;
        m_origin.y -= h;
        for (int r = 0; r < otherRows; ++r)
            for (int c = 0; c < oldColumns; ++c)
                receiving.emplace_back(r * Columns() + c, r * otherColumns + c);
        break;
    }
    case kBelow: {
        for (int k = 0; k < otherRows; ++k)
            AddRow(Rows(), Rows());
        if (Recording())
            UndoByObject(std::make_unique<UndoTransformTable>(this));
        for (int k = 1; k <= otherRows; ++k)
            m_rowEdges[static_cast<std::size_t>(oldRows + k)] = m_rowEdges[static_cast<std::size_t>(oldRows)] +
                other->m_rowEdges[static_cast<std::size_t>(k)] - other->m_rowEdges.front();
        // Whole rows added at the end keep the cells in one run, and the column counts are equal,
        // so a fixed offset is enough.
        for (int i = 0; i < otherRows * otherColumns; ++i)
            receiving.emplace_back(oldRows * Columns() + i, i);
        break;
    }
    case kNone:
        break;
    }
    std::sort(receiving.begin(), receiving.end());
    UpdatePageBoundingBoxes();
    for (const auto& [to, from] : receiving) {
        Page* target = GetCellPage(to);
        Page* source = other->GetCellPage(from);
        if (target == nullptr || source == nullptr)
            continue;
        // The contents travel as an exchange document, as a paste would.
        std::unique_ptr<ZVXDocument> tree;
        // An empty cell is not exported. If the export does not return 0 or yields no tree,
        // nothing is read in, and the cell still gets its alignment and borders.
        if (!source->AllObjects().GetObjects().empty() &&
            ::WriteZVX(source->AllObjects(), tree, kZVXWriteSelection) == 0 && tree != nullptr)
            ::ReadZVX(target, tree.get(), kZVXReadInsert, 3, nullptr, {});
        target->SetAlignment(source->GetVerticalAlignment(), source->GetHorizontalAlignment());
        if (DocScale* to_scale = target->GetScale(); to_scale != nullptr && source->GetScale() != nullptr) {
            const DocScale& from_scale = *source->GetScale();
            if (to_scale->scale != 0) {
                const double f = from_scale.scale / to_scale->scale;
                to_scale->documentOrigin.x *= f;
                to_scale->documentOrigin.y *= f;
                to_scale->documentOrigin.z *= f;
            }
            to_scale->scale = from_scale.scale;
            to_scale->documentOrigin = from_scale.documentOrigin;
        }
        // Along the seam the incoming border also reaches the touching side of this table's old
        // cells, because SetCellBoundaryStyle changes both.
        for (const int side : {kBorderTop, kBorderBottom, kBorderLeft, kBorderRight})
            SetCellBoundaryStyle(to, side, *source->BorderLines()[static_cast<std::size_t>(side)]);
    }
    AfterStructureChange();
    // The loop above reads from the other table's pages, so it can only be deleted once all cells
    // are done.
    other->Delete();
    return true;
}

// ---- borders ----

BorderLineType ZVTableObject::GetCellBoundaryStyle(int cell, int side) const
{
    const Page* page = GetCellPage(cell);
    // A missing cell or an unknown side gives a newly built line rather than an error, so callers
    // need not check first.
    if (page == nullptr || side < 0 || side > 3)
        return BorderLineType(page);
    return *page->BorderLines()[static_cast<std::size_t>(side)];
}

// An edge between two cells is stored twice, as a side of one and the opposite side of the other,
// and both must change together. With 3 columns, the right side of cell 4 is also the left side of
// cell 5.
void ZVTableObject::SetCellBoundaryStyle(int cell, int side, const BorderLineType& change)
{
    Page* page = GetCellPage(cell);
    if (page == nullptr || side < 0 || side > 3 || Columns() < 1)
        return;
    const int neighbour = GetAdjacentCellIndex(cell / Columns(), cell % Columns(), side);
    Page* across = GetCellPage(neighbour);
    // Both pages are recorded before either is changed, so undo covers both copies of the edge.
    if (Recording()) {
        UndoByObject(std::make_unique<UndoChangeBorder>(page));
        if (across != nullptr)
            UndoByObject(std::make_unique<UndoChangeBorder>(across));
    }
    UpdateBorder(*page->BorderLines()[static_cast<std::size_t>(side)], change);
    if (across != nullptr)
        UpdateBorder(*across->BorderLines()[static_cast<std::size_t>(Opposite(side))], change);
}

void ZVTableObject::SetCellBoundaryStyle(int row, int column, int side, const BorderLineType& change)
{
    // The column must be checked while it is still separate: with 3 columns, row 0 and column 3
    // would become index 3, the first cell of row 1.
    if (row < 0 || column < 0 || column >= Columns())
        return;
    SetCellBoundaryStyle(row * Columns() + column, side, change);
}

// Gives -1 at the rim and for an unknown side, and callers test for a negative result. In a table
// of 3 by 3, the cell at row 1, column 1 has 1 above, 3 to the left, 7 below and 5 to the right.
int ZVTableObject::GetAdjacentCellIndex(int row, int column, int side) const
{
    const int columns = Columns();
    switch (side) {
    case kBorderTop:
        return row <= 0 ? -1 : (row - 1) * columns + column;
    case kBorderLeft:
        return column <= 0 ? -1 : row * columns + column - 1;
    case kBorderBottom:
        return row < Rows() - 1 ? (row + 1) * columns + column : -1;
    case kBorderRight:
        return column < columns - 1 ? row * columns + column + 1 : -1;
    default:
        return -1;
    }
}

void ZVTableObject::ScaleBorders(double factor)
{
    for (Page* cell : m_cells) {
        if (cell == nullptr)
            continue;
        if (Recording())
            UndoByObject(std::make_unique<UndoChangeBorder>(cell));
        // Both copies of a shared edge are scaled once each, as every cell is visited. Going
        // through SetCellBoundaryStyle would touch each of them twice.
        for (auto& line : cell->BorderLines())
            line->width *= factor;
    }
}

// ---- alignment ----

void ZVTableObject::SetAlign(int alignment)
{
    if (Recording())
        UndoByObject(std::make_unique<UndoAlignTable>(this));
    // One number carries either direction: its range tells which one is meant, and the other keeps
    // its value in each cell. Zero lies in neither range and resets both.
    const bool horizontal = alignment == 0 || (alignment >= kAlignLeft && alignment <= kAlignRight);
    const bool vertical = alignment == 0 || (alignment >= kAlignTop && alignment <= kAlignBottom);
    for (const int i : TargetCells()) {
        Page* cell = GetCellPage(i);
        if (cell == nullptr)
            continue;
        cell->SetAlignment(vertical ? alignment : cell->GetVerticalAlignment(),
                           horizontal ? alignment : cell->GetHorizontalAlignment());
    }
}

void ZVTableObject::Align()
{
    // While an undo is being replayed the objects are left where they are.
    if (IsUndoing())
        return;
    for (const int i : TargetCells())
        if (Page* cell = GetCellPage(i))
            cell->AlignObjects();
}

// ---- geometry ----

namespace {

// The edges of bands in reverse order, starting from the same first edge.
std::vector<double> ReversedBands(const std::vector<double>& edges)
{
    // Needs at least one edge. Edges 0, 100, 300 have bands of 100 and 200; reversed they give 0,
    // 200, 300, so the overall size stays the same.
    std::vector<double> out{edges.front()};
    for (std::size_t k = edges.size() - 1; k > 0; --k)
        out.push_back(out.back() + edges[k] - edges[k - 1]);
    return out;
}

}  // namespace

void ZVTableObject::Flip(FlipType type, const Point& centre, bool flag)
{
    if (Rows() < 1 || Columns() < 1)
        return;
    // Taken before the grid changes, because the new position is the mirror image of these bounds.
    const Rect b = GetBounds();
    m_cells.resize(std::max(m_cells.size(), static_cast<std::size_t>(Cells())), nullptr);
    if (static_cast<int>(type) != 0) {
        m_rowEdges = ReversedBands(m_rowEdges);
        // Rows change places from the outside in, and the middle one of an odd number stays. The
        // pages themselves are swapped, so each cell moves together with its contents.
        for (int c = 0; c < Columns(); ++c)
            for (int j = 0; j < Rows() / 2; ++j)
                std::swap(m_cells[static_cast<std::size_t>(j * Columns() + c)],
                          m_cells[static_cast<std::size_t>((Rows() - 1 - j) * Columns() + c)]);
        // The old bottom becomes the new top: bounds from 100 to 150 mirrored about 200 begin at
        // 250.
        SetPos({b.left, 2 * centre.y - b.bottom, m_origin.z});
    } else {
        m_columnEdges = ReversedBands(m_columnEdges);
        for (int r = 0; r < Rows(); ++r)
            for (int j = 0; j < Columns() / 2; ++j)
                std::swap(m_cells[static_cast<std::size_t>(r * Columns() + j)],
                          m_cells[static_cast<std::size_t>(r * Columns() + Columns() - 1 - j)]);
        SetPos({2 * centre.x - b.right, b.top, m_origin.z});
    }
    ZVObject::Flip(type, centre, flag);
}

// The grid itself is not turned. The matrix moves the origin, and only its two scale factors reach
// the rows and columns.
void ZVTableObject::Transform(const qk::MatrixTemplate2D<double>& m)
{
    if (Recording())
        UndoByObject(std::make_unique<UndoTransformTable>(this));
    Invalidate();
    ZVObject::Transform(m);
    SetPos({m.a * m_origin.x + m.c * m_origin.y + m.e, m.b * m_origin.x + m.d * m_origin.y + m.f, m_origin.z});
    // The length that the matrix gives to each direction. A quarter turn yields 1 for both, so it
    // moves the table without resizing it.
    const double sx = std::sqrt(m.a * m.a + m.c * m.c);
    const double sy = std::sqrt(m.b * m.b + m.d * m.d);
    // The small margin keeps rounding in a plain move or turn from triggering a rescale. The
    // bounds are read after SetPos, so the size grows from the new position.
    if (std::abs(sx - 1) > 1e-10 || std::abs(sy - 1) > 1e-10) {
        const Rect b = GetBounds();
        Rescale({b.top, b.left, b.top + (b.bottom - b.top) * sy, b.left + (b.right - b.left) * sx});
    }
}

// Makes the bounds fill the rectangle. It records no undo itself; Transform does that before
// calling it.
void ZVTableObject::Rescale(const Rect& rect)
{
    // The bounds hold the border and line margins, which do not scale with the grid: the grid is
    // scaled so that grid and margins together fill the rectangle.
    const Rect b = GetBounds();
    const auto scale = [](std::vector<double>& edges, double bounds, double wanted) {
        if (edges.size() < 2)
            return;
        const double grid = edges.back() - edges.front();
        // The margin is what the bounds have beyond the grid. With a grid of 200, bounds of 210
        // and 410 wanted, the target is 400 and the edges are doubled.
        const double target = wanted - (bounds - grid);
        // A grid without extent has no factor, and a rectangle smaller than the margins would give
        // zero or negative bands; the edges then stay as they are.
        if (grid <= 0 || target <= 0)
            return;
        for (double& e : edges)
            e *= target / grid;
    };
    scale(m_rowEdges, b.bottom - b.top, rect.bottom - rect.top);
    scale(m_columnEdges, b.right - b.left, rect.right - rect.left);
    // Moved by the distance between the wanted corner and the one measured before scaling.
    m_origin.x += rect.left - b.left;
    m_origin.y += rect.top - b.top;
    UpdatePageBoundingBoxes();
    Invalidate();
}

// The same kind of record that Transform and the joins use, for callers that change the geometry
// themselves.
std::unique_ptr<UndoCommand> ZVTableObject::MakeTransformUndo() { return std::make_unique<UndoTransformTable>(this); }

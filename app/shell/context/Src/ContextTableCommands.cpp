// The table menu: rows and columns added or deleted at the clicked place, contents cleared and
// the table sized to what its cells hold.

#include "ContextCommands.h"
#include "ContextMenus.h"

#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "TableObject.h"
#include "TableUndo.h"
#include "ZvSelection.h"

#include <algorithm>
#include <vector>

namespace contextmenu {

namespace {

using Point = qk::PointTemplate3D<double>;

// SizeToFitContents tests these codes as ranges, 176 to 178 across and 179 to 181 down, so each
// group must stay consecutive with its first and last names at the ends.
constexpr int kAlignLeftCode = 176;
constexpr int kAlignCentreCode = 177;
constexpr int kAlignRightCode = 178;
constexpr int kAlignTopCode = 179;
constexpr int kAlignMiddleCode = 180;
constexpr int kAlignBottomCode = 181;

// Takes the first table in selection order that really is a ZVTableObject and passes over the
// others; null when there is none.
ZVTableObject* FirstTable(const ZvSelection& selection)
{
    for (ZVTable* table : selection.RefreshCachedTables())
        if (ZVTableObject* object = dynamic_cast<ZVTableObject*>(table))
            return object;
    return nullptr;
}

// The row or column under the point, the point put on the table's left or top line first, so
// that a click anywhere in a row (or column) finds it.
int ClickedRow(const ZVTableObject& table, const Point& point)
{
    return table.HittingRow(Point(table.GetPos().x, point.y, point.z), false);
}
int ClickedColumn(const ZVTableObject& table, const Point& point)
{
    return table.HittingCol(Point(point.x, table.GetPos().y, point.z), false);
}

// Measures the cells, keeps the largest width per column and the largest height per row, then
// rebuilds the edges from those sizes. The sizes start at 0, so a row or column whose cells have
// no page collapses to nothing.
void SizeToFitContents(ZVTableObject& table)
{
    Page* page = table.GetPage();
    if (page != nullptr)
        page->ModifiedLasso();
    std::vector<double> heights(static_cast<std::size_t>(table.Rows()), 0.0);
    std::vector<double> widths(static_cast<std::size_t>(table.Columns()), 0.0);
    const SubIndex selected = table.GetSelectedSet();
    // Added once to the width and once to the height of the contents: a clip margin of 0.5 makes
    // each 4 larger.
    const double margin = 8 * table.GetPropClipMargin();
    for (int row = 0; row < table.Rows(); ++row)
        for (int column = 0; column < table.Columns(); ++column) {
            Page* cell = table.GetCellPage(row, column);
            if (cell == nullptr)
                continue;
            // Cells are numbered row by row. In a table of 3 columns, row 1 and column 2 give 1 *
            // 3 + 2 = 5.
            const int number = row * table.Columns() + column;
            double width = 0;
            double height = 0;
            // A cell outside a partial selection counts with its present size, so its row and
            // column do not become smaller than it is. Selected cells, or all cells when the set
            // is the whole table, count with their contents.
            if (!selected.IsAll() && selected.Numbers().count(number) == 0) {
                const ZVObject::Rect r = cell->GetPageInternRectInOwnCoords();
                width = r.right - r.left;
                height = r.bottom - r.top;
            } else {
                const int vertical = cell->GetVerticalAlignment();
                const int horizontal = cell->GetHorizontalAlignment();
                // An alignment already within its range is kept; any other value becomes middle or
                // centre. The two directions are decided separately.
                cell->SetAlignment(
                    vertical >= kAlignTopCode && vertical <= kAlignBottomCode ? vertical : kAlignMiddleCode,
                    horizontal >= kAlignLeftCode && horizontal <= kAlignRightCode ? horizontal : kAlignCentreCode);
                const ZVObject::Rect r = cell->AllObjects().GetObjectsRect();
                width = r.right - r.left + margin;
                height = r.bottom - r.top + margin;
            }
            heights[static_cast<std::size_t>(row)] = std::max(heights[static_cast<std::size_t>(row)], height);
            widths[static_cast<std::size_t>(column)] = std::max(widths[static_cast<std::size_t>(column)], width);
        }
    // Made before SetEdges, while the table still has its old edges.
    table.UndoByObject(std::make_unique<UndoTransformTable>(&table));
    std::vector<double> columns = table.GetColumnEdges();
    std::vector<double> rows = table.GetRowEdges();
    // There is one more edge than there are columns. The first edge stays and each later one
    // builds on the edge just computed: from 10, widths 30 and 50 give 10, 40 and 90. Rows work
    // the same way.
    for (std::size_t i = 0; i < widths.size(); ++i)
        columns[i + 1] = columns[i] + widths[i];
    for (std::size_t i = 0; i < heights.size(); ++i)
        rows[i + 1] = rows[i] + heights[i];
    table.SetEdges(columns, rows);
    table.UpdatePageBoundingBoxes();
    table.Invalidate();
    if (page != nullptr) {
        page->ModifiedLasso();
        if (Document* document = page->GetDocument()) {
            document->SetModified();
            document->OffscreenInvalidate();
        }
        page->AllObjects().Invalidate();
    }
}

// Enabled when the active selection holds one table without selected cells; the answer of the
// table test when that is not on.
EnableStatus TableBase(EnableVisitor* visitor, ZVTableObject*& table)
{
    // The table is also handed back when the answer is kDisabled because cells are selected.
    // AddableAt relies on this to make its own decision in that case.
    table = nullptr;
    const EnableStatus first = visitor->TestCallback(EnableIfTableSelected);
    if (first != kEnabled && first != kEnabledUncached)
        return first;
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr)
        return kDisabled;
    table = FirstTable(*active);
    return active->RefreshCachedTables().size() == 1 && table != nullptr && !table->HasSelectedCells() ? kEnabled
                                                                                                       : kDisabled;
}

// For a table with selected cells TableBase answers kDisabled, but a click on an object can still
// enable the command if it hits a row or column. The hit function returns a negative number when
// there is none. In other cases the answer of TableBase stands.
template <class Hit>
EnableStatus AddableAt(EnableVisitor* visitor, Hit hit)
{
    ZVTableObject* table = nullptr;
    const EnableStatus base = TableBase(visitor, table);
    if (table != nullptr && visitor->GetClickedObject() != nullptr && table->HasSelectedCells())
        return hit(*table, visitor->GetClickPoint()) >= 0 ? kEnabled : kDisabled;
    return base;
}

}  // namespace

// Sizing to contents needs no click and is handled first. The other commands need the row or
// column under the click, and do nothing when the click finds none.
void ContextTableMenu(const ZvSelection& selection, CommandNumber command)
{
    ZVTableObject* table = FirstTable(selection);
    if (table == nullptr)
        return;
    if (command == 1047) {
        SizeToFitContents(*table);
        return;
    }
    const Point& point = *GetContextClickPoint();
    // Chooses the axis for the hit test: 1040, 1041 and 1044 work on rows, the remaining cases of
    // the switch on columns.
    const bool rows = command == 1040 || command == 1041 || command == 1044;
    const int at = rows ? ClickedRow(*table, point) : ClickedColumn(*table, point);
    if (at < 0)
        return;
    switch (command) {
    case 1040:
        // With row 2 clicked this passes 2 and 3, while command 1041 passes 3 and 2. If the table
        // has selected cells, row index 2 is selected afterwards. The column commands follow the
        // same pattern.
        table->AddRow(at, at + 1);
        if (table->HasSelectedCells())
            table->SelectRow(at, false, false);
        break;
    case 1041:
        table->AddRow(at + 1, at);
        break;
    case 1042:
        table->AddCol(at, at + 1);
        if (table->HasSelectedCells())
            table->SelectCol(at, false, false);
        break;
    case 1043:
        table->AddCol(at + 1, at);
        if (table->HasSelectedCells())
            table->SelectCol(at, false, false);
        break;
    case 1044:
        table->DeleteRow(at);
        break;
    case 1045:
        table->DeleteCol(at);
        break;
    default:
        break;
    }
}

// Clears each selected ZVTableObject, not just the first. Without a page or a writable document
// nothing is touched.
void ContextTableMenuClearContents(const ZvSelection& selection)
{
    Page* page = selection.GetPage();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    if (document == nullptr || !document->Writable())
        return;
    for (ZVTable* table : selection.RefreshCachedTables())
        if (ZVTableObject* object = dynamic_cast<ZVTableObject*>(table))
            object->ClearContents();
    // The lasso is reported as modified only when the page has lassoed objects.
    if (!page->LassoedOnly().RefreshCachedObjects().empty())
        page->ModifiedLasso();
}

// Passes the same lookup that ContextTableMenu uses, so enabling and running agree on what counts
// as a clicked row.
EnableStatus EnableIfRowAddable(EnableVisitor* visitor) { return AddableAt(visitor, ClickedRow); }

EnableStatus EnableIfColumnAddable(EnableVisitor* visitor) { return AddableAt(visitor, ClickedColumn); }

// A table's last row cannot be deleted, so fewer than two rows disables the command at once.
// Otherwise, including when no table is found, the rule for adding a row decides.
EnableStatus EnableIfRowDeletable(EnableVisitor* visitor)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    const ZVTableObject* table = active != nullptr ? FirstTable(*active) : nullptr;
    if (table != nullptr && table->Rows() < 2)
        return kDisabled;
    return EnableIfRowAddable(visitor);
}

EnableStatus EnableIfColumnDeletable(EnableVisitor* visitor)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    const ZVTableObject* table = active != nullptr ? FirstTable(*active) : nullptr;
    // Same rule as for rows: the last column has to stay.
    if (table != nullptr && table->Columns() < 2)
        return kDisabled;
    return EnableIfColumnAddable(visitor);
}

}  // namespace contextmenu

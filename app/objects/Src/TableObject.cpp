// The table object: its cell pages, grid geometry, hit tests, cursor, drawing, colours and
// exchange writing.

#include "TableObject.h"

#include "CwPoly.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "TableUndo.h"
#include "UndoCommand.h"
#include "ZVXWriter.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"
#include "ZVXPage.h"
#include "ZVXTable.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

constexpr int kCursorArrow = 2;
constexpr int kCursorColumnLine = 311;
constexpr int kCursorRowLine = 312;
constexpr int kCursorFallingCorner = 313;
constexpr int kCursorRisingCorner = 314;

// Smallest rectangle covering both arguments. Rect is filled in the order top, left, bottom, right
// throughout these methods, so a new initialiser must keep that order.
Rect Union(const Rect& a, const Rect& b)
{
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

// Gives 0 for a null cell, a side outside 0 to 3 or a side with no style set, so callers can add
// half a border width without checks of their own. A result above 0 also proves that the side's
// entry can be dereferenced, which Draw relies on.
double BorderWidth(const Page* cell, int side)
{
    if (cell == nullptr || side < 0 || side > 3 || !cell->BorderLines()[static_cast<std::size_t>(side)])
        return 0;
    return cell->BorderLines()[static_cast<std::size_t>(side)]->width;
}

}  // namespace

// ---- construction ----

ZVTableObject::ZVTableObject(Page* page)
    : ZVTable(page)
{
    for (int i = 0; i < 4; ++i)
        m_cells.push_back(MakeCellPage());
    if (page != nullptr && page->GetDocument() != nullptr) {
        // The base version is called by its qualified name, so it colours the object itself and
        // does not walk the cells as the override does. Undo is held off for the scope because
        // giving a new table its first colour is not an edit.
        UndoDisabler noUndo(page->GetDocument());
        ZVObject::SetColor(page->GetDocument()->GetForegroundColor());
    }
    UpdatePageBoundingBoxes();
}

// The table owns its cell pages, so whatever is still in the list is destroyed with it.
ZVTableObject::~ZVTableObject()
{
    for (Page* cell : m_cells)
        DestroyCellPage(cell);
    m_cells.clear();
}

// The caller receives a raw pointer and must either hand it to the cell list, where the table
// destroys it later, or pass it to DestroyCellPage. A table without a page makes cells with a null
// document.
Page* ZVTableObject::MakeCellPage() const
{
    Page* page = GetPage();
    auto* cell = new Page(page != nullptr ? page->GetDocument() : nullptr, const_cast<ZVTableObject*>(this));
    GiveTableScale(*cell);
    return cell;
}

// Brings a cell to the scale of the table's page and stretches its document origin by the same
// ratio, so that origin divided by scale stays the same. With a table scale of 2, a cell scale of
// 1 and an origin x of 10, the factor is 2 and the origin becomes 20: 10 / 1 equals 20 / 2. A cell
// scale of 0 is left alone because the ratio divides by it.
void ZVTableObject::GiveTableScale(Page& cell) const
{
    const DocScale* own = GetPage() != nullptr ? GetPage()->GetScale() : nullptr;
    DocScale* scale = cell.GetScale();
    if (own == nullptr || scale == nullptr || scale->scale == 0)
        return;
    const double f = own->scale / scale->scale;
    scale->documentOrigin.x *= f;
    scale->documentOrigin.y *= f;
    scale->documentOrigin.z *= f;
    scale->scale = own->scale;
}

void ZVTableObject::DestroyCellPage(Page* cell) const { DestroyTableCellPage(cell); }

// Destroys the cells but leaves the edges alone, so the grid can describe more cells than there
// are pages until new ones are appended. That is why loops elsewhere stop at the smaller of
// Cells() and the size of the list.
void ZVTableObject::ClearPages()
{
    for (Page* cell : m_cells)
        DestroyCellPage(cell);
    m_cells.clear();
}

// Position is decided by the order of the calls: pages must arrive row by row, left to right,
// since lookups use row * columns + column. The table destroys the page later, so the caller gives
// it up here.
void ZVTableObject::AppendCellPage(Page* page) { m_cells.push_back(page); }

// Edges are offsets from the table origin, one more than there are bands, in rising order. The
// cell pages keep their old rectangles until UpdatePageBoundingBoxes runs, so call that once edges
// and pages are both in place.
void ZVTableObject::SetEdges(std::vector<double> columns, std::vector<double> rows)
{
    m_columnEdges = std::move(columns);
    m_rowEdges = std::move(rows);
}

// ---- cells and geometry ----

Page* ZVTableObject::GetCellPage(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_cells.size()))
        return nullptr;
    return m_cells[static_cast<std::size_t>(index)];
}

Page* ZVTableObject::GetCellPage(int row, int column) const
{
    // The column has to be checked here because a column that is too large would slip into the
    // next row: with 3 columns, row 0 column 3 gives index 3, which is row 1 column 0. A row that
    // is too large is caught by the index overload.
    if (row < 0 || column < 0 || column >= Columns())
        return nullptr;
    return GetCellPage(row * Columns() + column);
}

// Replaces the pointer without destroying the page that was there, so a caller that still has to
// dispose of the old page must fetch it first. The index is returned even when it is out of range
// and nothing was stored.
int ZVTableObject::SetCellPage(int row, int column, Page* page)
{
    const int index = row * Columns() + column;
    if (row >= 0 && column >= 0 && column < Columns() && index < static_cast<int>(m_cells.size()))
        m_cells[static_cast<std::size_t>(index)] = page;
    return index;
}

double ZVTableObject::GetRowHeight(int row) const
{
    if (row < 0 || row >= Rows())
        return 0;
    // Row n lies between edges n and n + 1, so edges 0, 10, 25 give row 1 a height of 15.
    return m_rowEdges[static_cast<std::size_t>(row) + 1] - m_rowEdges[static_cast<std::size_t>(row)];
}

double ZVTableObject::GetColumnWidth(int column) const
{
    if (column < 0 || column >= Columns())
        return 0;
    return m_columnEdges[static_cast<std::size_t>(column) + 1] - m_columnEdges[static_cast<std::size_t>(column)];
}

// Cells are numbered row by row: with 3 columns, cell 4 is row 1, column 1. The edges are shifted
// by the origin, so the result is in the coordinates of the table's page. A number outside the
// grid gives an empty rectangle.
Rect ZVTableObject::CellRect(int cell) const
{
    const int columns = Columns();
    if (columns < 1 || cell < 0 || cell >= Cells())
        return {};
    const auto r = static_cast<std::size_t>(cell / columns);
    const auto c = static_cast<std::size_t>(cell % columns);
    return {m_origin.y + m_rowEdges[r], m_origin.x + m_columnEdges[c], m_origin.y + m_rowEdges[r + 1],
            m_origin.x + m_columnEdges[c + 1]};
}

// Copies the grid geometry into the cell pages, which keep their own rectangles. It has to follow
// a change of origin, edges or pages, or the cells' rectangles no longer match CellRect.
void ZVTableObject::UpdatePageBoundingBoxes()
{
    if (Columns() < 1)
        return;
    const int cells = std::min(Cells(), static_cast<int>(m_cells.size()));
    for (int i = 0; i < cells; ++i)
        if (Page* cell = m_cells[static_cast<std::size_t>(i)])
            cell->SetInternRect(CellRect(i));
    Align();
}

void ZVTableObject::SetPos(const Point& position)
{
    m_origin = position;
    UpdatePageBoundingBoxes();
}

Rect ZVTableObject::GetBoundsWithoutTags() const
{
    const double line = GetPropLineWid();
    Rect bounds;
    if (Rows() < 1 || Columns() < 1) {
        bounds = {};
    } else {
        bool first = true;
        // The four corner cells are enough to reach the outer edges. With a single row or column
        // the same cell is visited twice, which does not alter the union.
        for (const int r : {0, Rows() - 1})
            for (const int c : {0, Columns() - 1}) {
                const Page* cell = GetCellPage(r, c);
                const auto ru = static_cast<std::size_t>(r);
                const auto cu = static_cast<std::size_t>(c);
                // A border is centred on its edge, so half its width sticks out. With origin x 10,
                // column edges 0 and 100, and borders 2 wide, left is 10 - 1 = 9 and right is 110
                // + 1 + 0.5 = 111.5. The line width added at the end then widens this on the four
                // sides.
                const Rect one{m_origin.y + m_rowEdges[ru] - BorderWidth(cell, kBorderTop) / 2,
                               m_origin.x + m_columnEdges[cu] - BorderWidth(cell, kBorderLeft) / 2,
                               m_origin.y + m_rowEdges[ru + 1] + BorderWidth(cell, kBorderBottom) / 2 + 0.5,
                               m_origin.x + m_columnEdges[cu + 1] + BorderWidth(cell, kBorderRight) / 2 + 0.5};
                bounds = first ? one : Union(bounds, one);
                first = false;
            }
    }
    return {bounds.top - line, bounds.left - line, bounds.bottom + line, bounds.right + line};
}

// Covers the selected cells with half of their borders, taking the rectangles from the cell pages
// themselves and not from the edges. It adds neither the extra 0.5 nor the line width used for the
// whole table. If the selection holds no usable cell number, the full bounds are returned.
Rect ZVTableObject::GetSubselectionBounds() const
{
    if (!HasSelectedCells())
        return GetBounds();
    Rect bounds;
    bool first = true;
    for (const int i : GetSelectedSet().Numbers()) {
        const Page* cell = GetCellPage(i);
        if (cell == nullptr || i >= Cells())
            continue;
        const Rect r = cell->GetPageInternRectInContainingCoords();
        const Rect one{r.top - BorderWidth(cell, kBorderTop) / 2, r.left - BorderWidth(cell, kBorderLeft) / 2,
                       r.bottom + BorderWidth(cell, kBorderBottom) / 2, r.right + BorderWidth(cell, kBorderRight) / 2};
        bounds = first ? one : Union(bounds, one);
        first = false;
    }
    return first ? GetBounds() : bounds;
}

bool ZVTableObject::ContainsPage(const Page* page) const
{
    // The list may hold null slots, so without the first test a null argument could be reported as
    // a cell of this table.
    return page != nullptr && std::find(m_cells.begin(), m_cells.end(), page) != m_cells.end();
}

// Turns a point on the table's page into the cell's own coordinates by way of whole window pixels.
// A point that cannot be converted, for lack of a cell, a scale or columns, comes back unchanged.
Point ZVTableObject::ConvertToCellCoords(int cellIndex, const Point& point) const
{
    const Page* cell = GetCellPage(cellIndex);
    const DocScale* own = GetScale();
    if (cell == nullptr || own == nullptr || cell->GetScale() == nullptr || Columns() < 1)
        return point;
    const DocScale& inner = *cell->GetScale();
    const auto r = static_cast<std::size_t>(cellIndex / Columns());
    const auto c = static_cast<std::size_t>(cellIndex % Columns());
    const double dx = point.x - (m_origin.x + m_columnEdges[c]);
    const double dy = point.y - (m_origin.y + m_rowEdges[r]);
    // Subtracting the converted 0 removes the fixed offset of the view and leaves a plain distance
    // in pixels. If that is 50 pixels, with a cell scale of 0.5 and a document origin x of 3, the
    // result is 50 * 0.5 + 3 = 28.
    const int px = own->InternToLCurXCoord(dx) - own->InternToLCurXCoord(0);
    const int py = own->InternToLCurYCoord(dy) - own->InternToLCurYCoord(0);
    return {px * inner.scale + inner.documentOrigin.x, py * inner.scale + inner.documentOrigin.y, 0};
}

void ZVTableObject::ChangeScale(double scale)
{
    for (Page* cell : m_cells)
        if (cell != nullptr)
            cell->ChangeScale(scale);
}

void ZVTableObject::NothingLassoed()
{
    for (Page* cell : m_cells)
        if (cell != nullptr)
            cell->NothingLassoed();
}

// The cells an operation applies to: the whole grid when nothing or everything is selected,
// otherwise the selected numbers. SetColor and GetSelectedColorSet both work through this list.
std::vector<int> ZVTableObject::TargetCells() const
{
    std::vector<int> cells;
    const int count = std::min(Cells(), static_cast<int>(m_cells.size()));
    if (!HasSelectedCells() || GetSelectedSet().IsAll()) {
        for (int i = 0; i < count; ++i)
            cells.push_back(i);
        return cells;
    }
    // The range test matters because the set can also hold the table's own ID, put there by
    // GetSubObjectsInPolygon, which need not be a cell number.
    for (const int i : GetSelectedSet().Numbers())
        if (i >= 0 && i < count)
            cells.push_back(i);
    return cells;
}

// ---- hit tests ----

int ZVTableObject::HittingCell(const Point& point) const
{
    if (Rows() < 1 || Columns() < 1)
        return -1;
    // Points exactly on the outer edges count as inside.
    if (point.y < m_origin.y + m_rowEdges.front() || point.y > m_origin.y + m_rowEdges.back() ||
        point.x < m_origin.x + m_columnEdges.front() || point.x > m_origin.x + m_columnEdges.back())
        return -1;
    int row = 0;
    // Counts the inner edges that lie strictly before the point, so a point on an inner edge
    // belongs to the earlier row. With edges 0, 10, 20, an offset of 10 gives row 0 and 10.1 gives
    // row 1. The last edge is left out of the count, which keeps the bottom border in the last
    // row.
    for (std::size_t k = 1; k + 1 < m_rowEdges.size(); ++k)
        if (m_origin.y + m_rowEdges[k] < point.y)
            ++row;
    int column = 0;
    for (std::size_t k = 1; k + 1 < m_columnEdges.size(); ++k)
        if (m_origin.x + m_columnEdges[k] < point.x)
            ++column;
    return row * Columns() + column;
}

namespace {

// The edge nearest to the value within the tolerance (strictly); the first of equals wins.
int NearestEdge(const std::vector<double>& edges, double origin, double value, double tolerance)
{
    int best = -1;
    double distance = 0;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const double d = std::abs(origin + edges[i] - value);
        // With edges 0, 10, 12, a value of 11 and a tolerance of 3, edges 1 and 2 are both 1 away
        // and index 1 is kept. A distance equal to the tolerance is a miss.
        if (d < tolerance && (best < 0 || d < distance)) {
            best = static_cast<int>(i);
            distance = d;
        }
    }
    return best;
}

// The band between two edges that holds the offset, -1 outside.
int Band(const std::vector<double>& edges, double offset)
{
    for (std::size_t i = 0; i + 1 < edges.size(); ++i)
        if (edges[i] <= offset && offset < edges[i + 1])
            return static_cast<int>(i);
    return -1;
}

}  // namespace

// The result is an edge index from 0 to Rows(), outer edges included, and not a row number. Only y
// is compared, so a point far to the side of the table can still hit a line.
int ZVTableObject::HittingRowLine(const Point& point) const
{
    return NearestEdge(m_rowEdges, m_origin.y, point.y, GetInternTolerance());
}

// Column counterpart of HittingRowLine: only x is compared, and the result runs from 0 to
// Columns().
int ZVTableObject::HittingColLine(const Point& point) const
{
    return NearestEdge(m_columnEdges, m_origin.x, point.x, GetInternTolerance());
}

// Answers in two ways. With useSelection, selected cells and a point inside the grid, the row
// counts only if the selection is exactly that row. Otherwise the point must lie close to the left
// edge of the table, on either side of it, and its height picks the row.
int ZVTableObject::HittingRow(const Point& point, bool useSelection) const
{
    const int cell = HittingCell(point);
    if (useSelection && HasSelectedCells() && cell >= 0) {
        const int row = cell / Columns();
        // With 3 columns, a hit on cell 4 asks for exactly 3, 4 and 5; one cell more or less in
        // the selection gives -1.
        std::set<int> wanted;
        for (int c = 0; c < Columns(); ++c)
            wanted.insert(row * Columns() + c);
        return GetSelectedSet().Numbers() == wanted ? row : -1;
    }
    if (std::abs(m_origin.x - point.x) > 1.5 * GetInternTolerance())
        return -1;
    return Band(m_rowEdges, point.y - m_origin.y);
}

// Works like HittingRow with the axes exchanged: the selection must be exactly one column, or the
// point must be close to the top edge. In a grid of 2 rows and 3 columns, column 1 means cells 1
// and 4.
int ZVTableObject::HittingCol(const Point& point, bool useSelection) const
{
    const int cell = HittingCell(point);
    if (useSelection && HasSelectedCells() && cell >= 0) {
        const int column = cell % Columns();
        std::set<int> wanted;
        for (int r = 0; r < Rows(); ++r)
            wanted.insert(r * Columns() + column);
        return GetSelectedSet().Numbers() == wanted ? column : -1;
    }
    if (std::abs(m_origin.y - point.y) > 1.5 * GetInternTolerance())
        return -1;
    return Band(m_columnEdges, point.x - m_origin.x);
}

bool ZVTableObject::IsCellSelected(const Point& point) const
{
    // A full selection answers before the point is looked at, so even a point outside the grid
    // gives true here.
    if (GetSelectedSet().IsAll())
        return true;
    const int cell = HittingCell(point);
    return cell >= 0 && GetSelectedSet().Numbers().count(cell) != 0;
}

// The bounds are widened by the tolerance, and the 1e-10 absorbs rounding when a point sits right
// on the limit.
bool ZVTableObject::Near(const Point& point) const
{
    const double tol = GetInternTolerance();
    const Rect b = GetBounds();
    return b.left - tol <= point.x + 1e-10 && point.x < b.right + tol + 1e-10 && b.top - tol <= point.y + 1e-10 &&
        point.y < b.bottom + tol + 1e-10;
}

bool ZVTableObject::IsInPolygon(const CwPoly& polygon) const { return ZVObject::IsInPolygon(polygon, GetBounds()); }

bool ZVTableObject::IsSubObjectInPolygon(const CwPoly& polygon) const
{
    // The bounds of the whole table are tried first; the cells matter when the table as a whole
    // does not pass.
    if (IsInPolygon(polygon))
        return true;
    for (int i = 0; i < std::min(Cells(), static_cast<int>(m_cells.size())); ++i)
        if (ZVObject::IsInPolygon(polygon, CellRect(i)))
            return true;
    return false;
}

// The returned reference is the live selection, not a copy: the previous selection is lost, and
// later changes to it show through the reference.
const SubIndex& ZVTableObject::GetSubObjectsInPolygon(const CwPoly& polygon) const
{
    // The sub-selection set is the object's own; answering fills it.
    SubIndex& set = const_cast<ZVTableObject*>(this)->GetSelectedSet();
    set.Clear();
    if (IsInPolygon(polygon)) {
        // A table that passes as a whole is recorded by its own ID in place of cell numbers. Both
        // kinds of number share this set, so readers must check that an entry is a valid cell.
        set.Insert(GetID());
        return set;
    }
    for (int i = 0; i < std::min(Cells(), static_cast<int>(m_cells.size())); ++i)
        if (ZVObject::IsInPolygon(polygon, CellRect(i)))
            set.Insert(i);
    return set;
}

// The point plays no part: the answer depends on the tool alone.
bool ZVTableObject::IsHitByTool(ToolID tool, const Point&, bool, bool) const
{
    const int t = static_cast<int>(tool);
    return t == 5 || t == 6 || t == kTableTool;
}

// Picks the cursor from the nearest row line and column line, where -1 means none is close. For
// other tools the caller's cursor is left untouched.
void ZVTableObject::UpdateCursor(short& cursor, ToolID tool, const Point& point, bool, bool) const
{
    if (static_cast<int>(tool) != kTableTool)
        return;
    const int r = HittingRowLine(point);
    const int c = HittingColLine(point);
    const int rows = Rows();
    const int columns = Columns();
    int id = kCursorFallingCorner;
    if (r == -1 && c == -1)
        id = kCursorArrow;
    else if (c == -1)
        id = kCursorRowLine;
    else if (r == -1)
        id = kCursorColumnLine;
    else if ((r == 0 && c == 0) || (r == rows && c == columns))
        id = kCursorFallingCorner;
    else if ((r == 0 && c == columns) || (r == rows && c == 0))
        id = kCursorRisingCorner;
    else if (r > 0 && r < rows && c == 0)
        id = kCursorColumnLine;
    cursor = static_cast<short>(id);
}

// ---- drawing ----

namespace {

// One border line in window pixels, its ends lengthened by half the crossing borders.
void DrawTableLineTo(const Page& page, CwPortBase* port, PostScriptSink* sink, Point start, double startExtra,
                     Point end, double endExtra, const BorderLineType& style)
{
    const DocScale* scale = page.GetScale();
    if (scale == nullptr)
        return;
    const double s = scale->scale;
    // The scale is document units per pixel. A crossing border of up to 1.5 pixels adds nothing; a
    // wider one is rounded to whole pixels and halved. With s = 0.5 and a width of 1.5, that is 3
    // pixels, so the end moves by 0.5 * 3 * 0.5 = 0.75 units.
    const auto lengthen = [s](double extra) {
        if (extra <= 1.5 * s)
            return 0.0;
        const double n = std::trunc(extra / s + (extra >= 0 ? 0.5 : -0.5));
        return s * n * 0.5;
    };
    const double d0 = lengthen(startExtra);
    const double d1 = lengthen(endExtra);
    // A line is horizontal if its end lies to the right of its start, and is otherwise taken as
    // vertical. Callers must therefore pass the ends left to right or top to bottom, or the
    // lengthening goes the wrong way.
    if (end.x > start.x) {
        start.x -= d0;
        end.x += d1;
    } else {
        start.y -= d0;
        end.y += d1;
    }
    // The width is cut down to whole pixels but kept at 1 or more, so a thin border stays visible
    // when zoomed out: 2.6 pixels gives a pen of 2, and 0.3 gives 1. A scale that is not positive
    // is replaced by 1 to avoid the division.
    const long pen = std::max(1L, static_cast<long>(style.width / (s > 0 ? s : 1)));
    if (port != nullptr) {
        const bool antiAliasing = port->IsAntiAliased();
        port->DoAntiAliasing(false);
        PenStateRestore pens(port);
        port->SetForeColor(style.color);
        port->SetPenSize(static_cast<unsigned>(pen));
        // Status 0 is the dashed style, with a dash length tied to the pen. The length is set back
        // to 0 after the line, so later drawing on the port is solid.
        port->UseDashedLine(style.status == 0 ? 2 * pen : 0);
        port->MovePenAbs(static_cast<long>(scale->InternToCurXCoord(start.x)),
                         static_cast<long>(scale->InternToCurYCoord(start.y)));
        port->DrawLineAbs(static_cast<long>(scale->InternToCurXCoord(end.x)),
                          static_cast<long>(scale->InternToCurYCoord(end.y)));
        port->UseDashedLine(0);
        port->DoAntiAliasing(antiAliasing);
    }
    if (sink != nullptr) {
        sink->PSGSave();
        sink->PScolor(style.color);
        sink->MovePenAbs(scale, start);
        sink->DrawLineAbs(scale, end);
        sink->PSGRestore();
    }
}

}  // namespace

// Draws in two passes: first the background and contents of the cells, then the borders. Borders
// straddle the cell edges, so in a single pass the erase of the next cell would wipe half of the
// line just drawn. Port and sink are independent, and either may be null.
void ZVTableObject::Draw(CwPortBase*& port, PostScriptSink* sink) const
{
    if (!WillDraw() || Rows() < 1 || Columns() < 1 || GetPage() == nullptr)
        return;
    const int cells = std::min(Cells(), static_cast<int>(m_cells.size()));
    for (int i = 0; i < cells; ++i) {
        Page* cell = m_cells[static_cast<std::size_t>(i)];
        if (cell == nullptr)
            continue;
        if (sink != nullptr)
            sink->PSGSave();
        qk::RectTemplate<long> r = cell->GetCurRect();
        if (port != nullptr) {
            const qk::RectTemplate<long> clip = port->GetClipRect();
            // An empty clip rectangle is taken as no clip at all, so the cell keeps its full
            // rectangle.
            if (clip.right > clip.left && clip.bottom > clip.top) {
                r = {std::max(r.top, clip.top), std::max(r.left, clip.left), std::min(r.bottom, clip.bottom),
                     std::min(r.right, clip.right)};
                // Never inside out.
                r.bottom = std::max(r.bottom, r.top);
                r.right = std::max(r.right, r.left);
            }
        }
        // Cells outside the clip end here: a cell from 100 to 150 against a clip ending at 80 gets
        // right = 80, which is raised to 100, so the width is 0. The sink's state was already
        // saved above, so this early exit has to restore it to keep the pairs balanced.
        if (r.right - r.left == 0 || r.bottom - r.top == 0) {
            if (sink != nullptr)
                sink->PSGRestore();
            continue;
        }
        if (cell->GetScale() != nullptr)
            cell->GetScale()->currentOrigin = cell->GetPagePosition();
        if (port != nullptr) {
            // The guard restores a native context; other ports get their clip back by hand.
            const qk::RectTemplate<long> previous = port->GetClipRect();
            ClipRegionRestore clip(port);
            port->SetClipRect(r);
            {
                // The inner block ends the pen guard before the contents are drawn, so the back
                // colour set for erasing does not carry over to the cell's objects.
                PenStateRestore pens(port);
                port->SetBackColor(cell->GetPageColor());
                port->EraseRect(r);
            }
            cell->DrawAllObjects(port, nullptr, nullptr, nullptr);
            port->SetClipRect(previous);
        }
        if (sink != nullptr) {
            const auto saved = sink->GetDrawRect();
            sink->SetDrawRect(r);
            cell->DrawAllObjects(nullptr, sink, nullptr, nullptr);
            sink->SetDrawRect(saved);
            sink->PSGRestore();
        }
    }
    for (int i = 0; i < cells; ++i) {
        const Page* cell = m_cells[static_cast<std::size_t>(i)];
        if (cell == nullptr)
            continue;
        const Rect r = CellRect(i);
        // Dereferences the side's style without a check, so it may be called only for a side whose
        // width is above 0.
        const auto style = [cell](int side) -> const BorderLineType& {
            return *cell->BorderLines()[static_cast<std::size_t>(side)];
        };
        const double top = BorderWidth(cell, kBorderTop);
        const double left = BorderWidth(cell, kBorderLeft);
        const double bottom = BorderWidth(cell, kBorderBottom);
        const double right = BorderWidth(cell, kBorderRight);
        CwPortBase* p = port;
        // Vertical lines are lengthened by the top and bottom borders, horizontal ones by the left
        // and right borders, so that thick lines meet in a filled corner instead of leaving a
        // notch.
        if (left > 0)
            DrawTableLineTo(*GetPage(), p, sink, {r.left, r.top, 0}, top, {r.left, r.bottom, 0}, bottom,
                            style(kBorderLeft));
        if (right > 0)
            DrawTableLineTo(*GetPage(), p, sink, {r.right, r.top, 0}, top, {r.right, r.bottom, 0}, bottom,
                            style(kBorderRight));
        if (top > 0)
            DrawTableLineTo(*GetPage(), p, sink, {r.left, r.top, 0}, left, {r.right, r.top, 0}, right,
                            style(kBorderTop));
        if (bottom > 0)
            DrawTableLineTo(*GetPage(), p, sink, {r.left, r.bottom, 0}, left, {r.right, r.bottom, 0}, right,
                            style(kBorderBottom));
    }
}

void ZVTableObject::DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const
{
    if (!HasSelectedCells()) {
        ZVObject::DrawLassoHighlight(highlighter);
        return;
    }
    for (const int i : GetSelectedSet().Numbers())
        if (i >= 0 && i < Cells())
            highlighter.Fill(CellRect(i));
}

// Without a hit cell the table is highlighted as an ordinary object. With one, the cell is framed
// only under tool 6, and only while the last hit point is away from the first row line and first
// column line.
void ZVTableObject::HighlightObject(const ObjectHighlighterBase& highlighter) const
{
    const int hit = GetSubIndexOfHit();
    if (hit < 0) {
        ZVObject::HighlightObject(highlighter);
        return;
    }
    if (ZvServices::Tools()->GetCurrentTool() != 6 || hit >= Cells())
        return;
    // The top and left edges select whole columns and rows: no cell frame there.
    const Point mouse = GetPage() != nullptr ? GetPage()->GetLastHitPoint() : Point();
    if (HittingRowLine(mouse) == 0 || HittingColLine(mouse) == 0)
        return;
    highlighter.Frame(CellRect(hit));
}

// ---- colours and settings ----

ZVColor ZVTableObject::GetColor() const
{
    // The left border of the first cell stands for the colour of the whole table, so that side
    // must have a style whenever the cell exists.
    if (const Page* cell = GetCellPage(0); cell != nullptr && Cells() > 0)
        return cell->BorderLines()[kBorderLeft]->color;
    return ZVObject::GetColor();
}

// Gathers the border colours of the target cells together with what the objects inside them
// report, each colour once.
std::set<ZVColor> ZVTableObject::GetSelectedColorSet() const
{
    std::set<ZVColor> colors;
    for (const int i : TargetCells()) {
        const Page* cell = GetCellPage(i);
        if (cell == nullptr)
            continue;
        for (const int side : {kBorderTop, kBorderLeft, kBorderBottom, kBorderRight})
            colors.insert(cell->BorderLines()[static_cast<std::size_t>(side)]->color);
        for (const ZVObject* object : cell->GetObjects()) {
            const std::set<ZVColor> more = object->GetSelectedColorSet();
            colors.insert(more.begin(), more.end());
        }
    }
    return colors;
}

// Without selected cells the table's own colour changes as well as that of its cells; with a
// selection, only the chosen cells and their contents change.
void ZVTableObject::SetColor(const ZVColor& color)
{
    if (!HasSelectedCells())
        ZVObject::SetColor(color);
    for (const int i : TargetCells()) {
        Page* cell = GetCellPage(i);
        if (cell == nullptr)
            continue;
        bool differs = false;
        for (const int side : {kBorderTop, kBorderLeft, kBorderBottom, kBorderRight})
            differs = differs || cell->BorderLines()[static_cast<std::size_t>(side)]->color != color;
        if (differs) {
            // The undo entry has to be made before the first side changes, and one entry per cell
            // covers its four sides. Cells whose borders already have the colour record nothing
            // here.
            if (Recording())
                UndoByObject(std::make_unique<UndoChangeBorder>(cell));
            for (const int side : {kBorderLeft, kBorderTop, kBorderRight, kBorderBottom}) {
                // Working on a copy of the style keeps the width and status of the side and
                // changes just the colour.
                BorderLineType style = *cell->BorderLines()[static_cast<std::size_t>(side)];
                style.color = color;
                SetCellBoundaryStyle(i, side, style);
            }
        }
        // The loop runs over a copy of the list, so it stays valid even if recolouring an object
        // alters the cell's own list.
        const std::vector<ZVObject*> objects(cell->GetObjects().begin(), cell->GetObjects().end());
        for (ZVObject* object : objects)
            object->SetColor(color);
    }
}

bool ZVTableObject::ValidSetting(ZVXDatumID id) const
{
    switch (static_cast<int>(id)) {
    case 0x0301:
    case 0x0806:
    case 0x0807:
    case 0x0808:
    case 0x081A:
    case 0x081C:
    case 0x081E:
        return true;
    default:
        return false;
    }
}

bool ZVTableObject::CanFlip() const { return !HasSelectedCells(); }

// ---- alignment queries ----

int ZVTableObject::GetCellHAlignment(int column, int row) const
{
    // The arguments come as column, row, the reverse of GetCellPage. A missing cell gives 0, which
    // ScanAlignment treats as a cell without alignment.
    const Page* cell = row < Rows() ? GetCellPage(row, column) : nullptr;
    return cell != nullptr ? cell->GetHorizontalAlignment() : 0;
}

int ZVTableObject::GetCellVAlignment(int column, int row) const
{
    const Page* cell = row < Rows() ? GetCellPage(row, column) : nullptr;
    return cell != nullptr ? cell->GetVerticalAlignment() : 0;
}

namespace {

// 0 at the first cell without alignment, 1 at the first of the asked one, -1 when neither.
template <class Get>
int ScanAlignment(int count, int alignment, Get get)
{
    // The asked value itself decides which axis is compared: the range from kAlignLeft to
    // kAlignRight is horizontal, anything else vertical.
    const bool horizontal = alignment >= kAlignLeft && alignment <= kAlignRight;
    for (int i = 0; i < count; ++i) {
        const int value = get(i, horizontal);
        // The first decisive cell ends the scan, and cells with another alignment are passed over.
        // Asked for 4, the values 5, 4, 0 give 1 at the second cell, while 5, 0, 4 give 0.
        if (value == 0)
            return 0;
        if (value == alignment)
            return 1;
    }
    return -1;
}

}  // namespace

int ZVTableObject::GetRowAlignment(int row, int alignment) const
{
    return ScanAlignment(Columns(), alignment, [&](int c, bool horizontal) {
        return horizontal ? GetCellHAlignment(c, row) : GetCellVAlignment(c, row);
    });
}

int ZVTableObject::GetColAlignment(int column, int alignment) const
{
    return ScanAlignment(Rows(), alignment, [&](int r, bool horizontal) {
        return horizontal ? GetCellHAlignment(column, r) : GetCellVAlignment(column, r);
    });
}

// ---- page membership, tools and writing ----

void ZVTableObject::AddToPage(Page& page) { page.InsertObject(static_cast<ZVTable*>(this)); }

// Takes the table out of the page's list without destroying it; its lifetime stays with the
// caller. The document's hot key object is cleared if it is this table, so that it does not go on
// pointing at an object no longer on the page.
void ZVTableObject::RemoveFromPage()
{
    Page* page = GetPage();
    if (page == nullptr)
        return;
    std::vector<ZVTable*>& tables = page->Tables();
    tables.erase(std::remove(tables.begin(), tables.end(), static_cast<ZVTable*>(this)), tables.end());
    if (Document* document = page->GetDocument(); document != nullptr && document->GetHotKeyObject() == this)
        document->SetHotKeyObject(nullptr);
}

void ZVTableObject::SetPaletteTool() const { ZvServices::Tools()->SetLastTool(kTableTool, 0); }

// Builds the table node with one child page per existing cell, in row order, then adds the common
// object data. The same nextID counter is passed through these writes by reference, so changing
// their order can change the IDs given out.
std::unique_ptr<ZVXObject> ZVTableObject::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    auto node = std::make_unique<ZVXTable>(GetID());
    if (GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(GetIndex()));
    node->boundingBox.Set(zvxwrite::FixedRect(GetBounds()));
    const int cells = std::min(Cells(), static_cast<int>(m_cells.size()));
    for (int i = 0; i < cells; ++i) {
        Page* cell = m_cells[static_cast<std::size_t>(i)];
        if (cell == nullptr)
            continue;
        const Rect rect = CellRect(i);
        node->AddChild(WriteZVXPage(cell->AllObjects(), nextID, &rect, false));
    }
    WriteZVObjectToZVX(selection, nextID, this, node.get());
    return node;
}

// ---- border styles ----

void UpdateBorder(BorderLineType& style, const BorderLineType& change)
{
    // Width -1, a colour without method and status 2 mean "leave as it is". JoinBorder writes the
    // same -1 and 2 where borders differ, so a joined style can be applied back without flattening
    // those differences.
    if (change.width != -1.0) {
        style.width = change.width;
        style.mixed = true;
    }
    if (change.color.method != kColorMethodNone) {
        style.color = change.color;
        style.mixed = true;
    }
    if (change.status != 2) {
        style.status = change.status;
        style.mixed = true;
    }
}

void JoinBorder(BorderLineType& style, const BorderLineType& other)
{
    // An unset mixed flag means nothing has been gathered yet, so the first border is copied whole
    // and later ones are compared with it. Widths 1 and 1.4 keep 1, being within 0.5; a following
    // 2 turns the width into -1, and a further 1 leaves it there.
    if (!style.mixed) {
        style.color = other.color;
        style.width = other.width;
        style.status = other.status;
    } else {
        if (style.color != other.color)
            style.color = ZVColor();
        if (std::abs(style.width - other.width) > 0.5)
            style.width = -1;
        if (style.status != other.status)
            style.status = 2;
    }
    style.mixed = true;
}

// Applies a border, or removes it by setting the width to 0 if the same one is already there.
// Asking twice for width 1 on a bare side gives 1 and then 0, provided kind and colour match.
// Status is written in both cases, and the result is true either way.
bool ToggleBorder(BorderLineType& style, int kind, double width, const ZVColor& color, std::string (*unitText)(double))
{
    // With a unitText function, widths are compared by their text, so two values that print alike
    // count as the same despite small rounding differences.
    const bool sameWidth = unitText != nullptr ? unitText(style.width) == unitText(width) : style.width == width;
    if (style.width > 0 && sameWidth && style.status == kind && style.color == color)
        style.width = 0;
    else
        style.width = width;
    style.status = static_cast<std::int16_t>(kind);
    if (color.method != kColorMethodNone)
        style.color = color;
    style.mixed = true;
    return true;
}

// The decisions of the place-table and table-borders dialogs.

#include "TableDialogs.h"

#include "Document.h"
#include "Page.h"
#include "TableObject.h"
#include "UndoCommand.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using Rect = ZVObject::Rect;

// Click expects the outer lines this far inside the preview rectangle: with a top of 0, the top
// line lies at 12.
constexpr long kInset = 12;
// The farthest a click may be from a line and still hit it; a line at 12 answers from -2 to 26.
constexpr long kReach = 14;

}  // namespace

// Widths are held in twentieths of a point and shown in points, so 20 becomes "1.00" and 15
// becomes "0.75".
std::string TableWidthText(double width)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", width / 20.0);
    return text;
}

// The inverse of TableWidthText: 0 to 1000 points give widths of 0 to 20000. On failure width
// keeps the value the caller put in.
bool ReadTableWidth(const std::string& text, double& width)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const double points = std::strtod(text.c_str(), &end);
    // Text without a number leaves end at the start, and "1.5pt" leaves it at the "p"; both are
    // refused. strtod also reads "inf" and "nan", which isfinite turns away.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(points) || points < 0 || points > 1000)
        return false;
    width = points * 20.0;
    return true;
}

// ---- place table ----

PlaceTableModel::PlaceTableModel(Page& page, const ZVObject::Point& point)
    : rows(std::clamp(ZvServices::Preferences()->GetPrefInteger("tableRowsDefault"), 1, 99))
    , columns(std::clamp(ZvServices::Preferences()->GetPrefInteger("tableColsDefault"), 1, 99))
    , m_page(&page)
    , m_point(point)
{
}

// True means a value had to be corrected: 0 becomes 1 and 150 becomes 99. A valid value or another
// item gives false.
bool PlaceTableModel::OnItemChanged(int item)
{
    int* value = item == kRowsItem ? &rows : item == kColumnsItem ? &columns : nullptr;
    if (value == nullptr || (*value > 0 && *value < 100))
        return false;
    *value = *value <= 0 ? 1 : 99;
    return true;
}

// Works out where the table goes, in the order top, left, bottom, right. Only the part of the page
// that is visible counts for the size.
Rect PlaceTableModel::PlacedRect(const Rect& visible, double lineWidth) const
{
    const Rect page = m_page->GetPageInternRectInContainingCoords();
    // An empty page rectangle would leave nothing to intersect, so the visible area is then used
    // alone.
    const bool hasPage = page.right > page.left && page.bottom > page.top;
    const double top = hasPage ? std::max(page.top, visible.top) : visible.top;
    const double bottom = hasPage ? std::min(page.bottom, visible.bottom) : visible.bottom;
    const double left = hasPage ? std::max(page.left, visible.left) : visible.left;
    const double right = hasPage ? std::min(page.right, visible.right) : visible.right;
    const double visibleHeight = std::max(0.0, bottom - top);
    const double visibleWidth = std::max(0.0, right - left);
    // At most three quarters of the visible height and 500 per row, but never less than three line
    // widths for each horizontal line. With 4000 visible, 3 rows get 1500 and 10 rows get 3000.
    const double height = std::max(std::min(visibleHeight * 0.75, rows * 500.0), (rows + 1) * 3 * lineWidth);
    const double width = std::max(std::min(visibleWidth * 0.75, columns * 800.0), (columns + 1) * 3 * lineWidth);
    // A table that would run past the bottom or right edge of the visible area is moved back until
    // it ends there.
    const double y = std::min(m_point.y, visible.bottom - height);
    const double x = std::min(m_point.x, visible.right - width);
    return {y, x, y + height, x + width};
}

ZVTableObject* PlaceTableModel::Place(const Rect& visible)
{
    // The counts become the next defaults even if no table can be made below.
    ZvServices::Preferences()->SetPrefInteger("tableRowsDefault", rows);
    ZvServices::Preferences()->SetPrefInteger("tableColsDefault", columns);
    Document* document = m_page->GetDocument();
    if (document != nullptr)
        document->NewObjects().clear();
    auto* table = dynamic_cast<ZVTableObject*>(m_page->MakeZVTable(-1));
    if (table == nullptr)
        return nullptr;
    const Rect rect = PlacedRect(visible, table->GetPropLineWid());
    table->Rescale(rect);
    {
        // The fitting is part of making the table, not a step of its own.
        UndoDisabler noUndo(table);
        // The loops bring the new table, whatever its initial size, to the wanted counts. Added
        // lines take the average height or width of the existing ones.
        while (table->Rows() > rows)
            table->DeleteRow(0);
        while (table->Columns() > columns)
            table->DeleteCol(0);
        while (table->Rows() < rows)
            table->AddRow(0, -1);
        while (table->Columns() < columns)
            table->AddCol(0, -1);
    }
    // Deleting and adding lines changed the overall size, so the table is fitted to the rectangle
    // a second time.
    table->Rescale(rect);
    table->ModifiedBounds();
    if (document != nullptr)
        document->SetModified();
    return table;
}

// ---- borders ----

namespace {

bool CellSelected(const ZVTableObject& table, int cell)
{
    // A set that names no cells stands for the whole table, just as one marked as all does.
    const SubIndex& set = table.GetSelectedSet();
    return set.IsAll() || !set.HasNumbers() || set.Numbers().count(cell) != 0;
}

// The dialog's line for the side of a cell.
int LineOf(bool outer, int side)
{
    switch (side) {
    case kBorderTop:
        return outer ? TableBordersModel::kOuterTop : TableBordersModel::kInnerHorizontal;
    case kBorderLeft:
        return outer ? TableBordersModel::kOuterLeft : TableBordersModel::kInnerVertical;
    case kBorderBottom:
        return outer ? TableBordersModel::kOuterBottom : TableBordersModel::kInnerHorizontal;
    default:
        return outer ? TableBordersModel::kOuterRight : TableBordersModel::kInnerVertical;
    }
}

}  // namespace

bool IsCellBorderLine(const ZVTableObject& table, const ZvSelection& selection, int cell, int side)
{
    // The column test also protects the division and remainder below from a zero divisor.
    if (!selection.Contains(&table) || !CellSelected(table, cell) || table.Columns() < 1)
        return false;
    const int across = table.GetAdjacentCellIndex(cell / table.Columns(), cell % table.Columns(), side);
    // A side is outer at the table's rim or where the selection ends. The -1 of the rim must be
    // tested first, because CellSelected accepts any index when the whole table is selected.
    return across < 0 || !CellSelected(table, across);
}

TableBordersModel::TableBordersModel(const ZvSelection& selection)
    : lines{BorderLineType(selection.GetPage()), BorderLineType(selection.GetPage()),
            BorderLineType(selection.GetPage()), BorderLineType(selection.GetPage()),
            BorderLineType(selection.GetPage()), BorderLineType(selection.GetPage())}
    , m_selection(&selection)
{
    // The table pointers and the selection are kept for Apply, so both must outlive the model.
    for (ZVTable* table : selection.RefreshCachedTables())
        if (auto* object = dynamic_cast<ZVTableObject*>(table))
            m_tables.push_back(object);
    for (const ZVTableObject* table : m_tables)
        for (int cell = 0; cell < table->Cells(); ++cell) {
            if (!CellSelected(*table, cell))
                continue;
            // An edge between two selected cells is visited from both, so the styles stored on
            // either side are joined into the same inner line.
            for (const int side : {kBorderTop, kBorderLeft, kBorderBottom, kBorderRight})
                JoinBorder(
                    lines[static_cast<std::size_t>(LineOf(IsCellBorderLine(*table, selection, cell, side), side))],
                    table->GetCellBoundaryStyle(cell, side));
        }
    const BorderLineType overall = Overall();
    // Status 0 ticks the mark, 1 clears it, and any other joined status shows the third state.
    dashedMark = overall.status == 0 ? 1 : overall.status == 1 ? 0 : 2;
    // A joined width of -1 is not a width to display; the first table's line width is shown
    // instead.
    if (overall.width != -1)
        widthText = TableWidthText(overall.width);
    else if (!m_tables.empty())
        widthText = TableWidthText(m_tables.front()->GetPropLineWid());
}

BorderLineType TableBordersModel::Overall() const
{
    BorderLineType overall(nullptr);
    for (const BorderLineType& line : lines)
        JoinBorder(overall, line);
    return overall;
}

double TableBordersModel::FirstTableLineWidth() const
{
    return m_tables.empty() ? 0 : m_tables.front()->GetPropLineWid();
}

bool TableBordersModel::IsInputCorrect() const
{
    double width = 0;
    // An empty field is valid and means that no width was given; Click then passes -1 on.
    return widthText.empty() || ReadTableWidth(widthText, width);
}

bool TableBordersModel::Click(const qk::RectTemplate<long>& preview, long x, long y, const ZVColor& color)
{
    double width = -1;
    if (!widthText.empty() && !ReadTableWidth(widthText, width))
        return false;
    const int status = Status();
    const long midY = (preview.top + preview.bottom) / 2;
    const long midX = (preview.left + preview.right) / 2;
    // The entries are paired with lines by index, so their order must follow the line constants. A
    // click near a corner is close to two lines and toggles both.
    const std::array<bool, 6> near{std::labs(y - (preview.top + kInset)) <= kReach,
                                   std::labs(y - midY) <= kReach,
                                   std::labs(y - (preview.bottom - kInset)) <= kReach,
                                   std::labs(x - (preview.left + kInset)) <= kReach,
                                   std::labs(x - midX) <= kReach,
                                   std::labs(x - (preview.right - kInset)) <= kReach};
    bool any = false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (near[i]) {
            ToggleBorder(lines[i], status, width, color, &TableWidthText);
            any = true;
        }
    if (any)
        preset = kCustom;
    return any;
}

void TableBordersModel::ApplyPreset(int item, const ZVColor& color)
{
    double width = -1;
    if (!widthText.empty() && !ReadTableWidth(widthText, width))
        width = FirstTableLineWidth();
    // Borders that are to be drawn need a positive width. An empty field (-1) and a typed 0 both
    // fall back to the first table's.
    if ((item == kOutline || item == kAllBorders) && width <= 0)
        width = FirstTableLineWidth();
    const auto set = [&](BorderLineType& line, double w) {
        line.width = w;
        line.status = static_cast<std::int16_t>(Status());
        // Without a colour method the line keeps the colour it had.
        if (color.method != kColorMethodNone)
            line.color = color;
        line.mixed = true;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool inner = i == kInnerHorizontal || i == kInnerVertical;
        if (item == kNoBorders)
            lines[i].width = 0;
        else if (item == kOutline)
            inner ? void(lines[i].width = 0) : set(lines[i], width);
        else if (item == kAllBorders)
            set(lines[i], width);
    }
    preset = item;
}

void TableBordersModel::Apply()
{
    if (!IsInputCorrect())
        return;
    for (ZVTableObject* table : m_tables) {
        for (int cell = 0; cell < table->Cells(); ++cell) {
            if (!CellSelected(*table, cell))
                continue;
            // The same test as in the constructor picks the line, so each edge gets back the line
            // it was read into, as long as the selection has not changed.
            for (const int side : {kBorderTop, kBorderLeft, kBorderBottom, kBorderRight})
                table->SetCellBoundaryStyle(
                    cell, side,
                    lines[static_cast<std::size_t>(LineOf(IsCellBorderLine(*table, *m_selection, cell, side), side))]);
        }
        table->Invalidate();
        if (Page* page = table->GetPage()) {
            page->ModifiedLasso();
            if (Document* document = page->GetDocument())
                document->OffscreenInvalidate();
            page->AllObjects().Invalidate();
            page->LassoedOnly().Invalidate();
        }
    }
}

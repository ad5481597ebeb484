// The undo steps of tables.

#include "TableUndo.h"

#include "Document.h"
#include "Page.h"
#include "TableObject.h"
#include "ZVObjectUndo.h"
#include "ZvServices.h"
#include "ZvToolService.h"

namespace {

constexpr std::int32_t kLabelDelete = 207;
constexpr std::int32_t kLabelBorders = 253;
constexpr std::int32_t kLabelTransform = 203;
constexpr std::int32_t kLabelAlign = 216;
constexpr std::int32_t kLabelAddRow = 237;
constexpr std::int32_t kLabelDeleteRow = 238;
constexpr std::int32_t kLabelAddColumn = 239;
constexpr std::int32_t kLabelDeleteColumn = 240;

Document* DocumentOfPage(const Page* page) { return page != nullptr ? page->GetDocument() : nullptr; }

}  // namespace

// Empties the cell first, then deletes the page only if its ID map is empty too. Otherwise the
// page stays alive with its delete-when-empty flag set, because the map still has entries. A null
// cell is ignored.
void DestroyTableCellPage(Page* cell)
{
    if (cell == nullptr)
        return;
    cell->KillAllObjects();
    if (cell->GetIDMap().empty())
        delete cell;
    else
        cell->SetDeleteWhenEmpty(true);
}

// ---- deletion of the whole table ----

UndoDeleteZVTable::UndoDeleteZVTable(ZVTableObject* table)
    : UndoCommand(DocumentOf(table), kLabelDelete)
    , m_table(table)
{
}

// Perform clears m_table, so the table is freed here only when the step is dropped without having
// been undone.
UndoDeleteZVTable::~UndoDeleteZVTable() { delete m_table; }

void UndoDeleteZVTable::Perform()
{
    ZVTableObject* table = m_table;
    // Ownership goes back with the table. If the pointer stayed set, the destructor would delete
    // the table just restored.
    m_table = nullptr;
    table->SetDeleted(false);
    table->UndoByObject(std::make_unique<UndoCreateObject>(table));
    if (Page* page = table->GetPage())
        page->InsertObject(static_cast<ZVTable*>(table));
    table->SetLassoed(ZvServices::Tools()->GetCurrentTool() == 6);
    if (Document* document = DocumentOf(table))
        document->AddNewObject(table);
}

// ---- borders ----

UndoChangeBorder::UndoChangeBorder(Page* cell)
    : UndoCommand(DocumentOfPage(cell), kLabelBorders)
    , m_cell(cell)
{
    // The line styles are copied by value, so later edits to the cell's borders do not reach the
    // saved ones.
    for (const auto& line : cell->BorderLines())
        m_styles.push_back(*line);
}

void UndoChangeBorder::Perform()
{
    // The opposite step reads the borders as they are now, so it must be made before the loop
    // overwrites them; made afterwards, it would save the restored styles and redo would change
    // nothing.
    UndoByObject(std::make_unique<UndoChangeBorder>(m_cell));
    for (std::size_t side = 0; side < m_styles.size(); ++side)
        *m_cell->BorderLines()[side] = m_styles[side];
    if (ZVTable* table = m_cell->GetContainingTable())
        table->Invalidate();
}

// ---- geometry ----

UndoTransformTable::UndoTransformTable(ZVTableObject* table)
    : UndoCommand(DocumentOf(table), kLabelTransform)
    , m_table(table)
    , m_columnEdges(table->GetColumnEdges())
    , m_rowEdges(table->GetRowEdges())
    , m_bounds(table->GetBounds())
{
}

void UndoTransformTable::Perform()
{
    // Captures the present edges and bounds for the opposite step before they are replaced.
    m_table->UndoByObject(std::make_unique<UndoTransformTable>(m_table));
    m_table->SetEdges(m_columnEdges, m_rowEdges);
    m_table->Rescale(m_bounds);
}

// ---- alignment ----

UndoAlignTable::UndoAlignTable(ZVTableObject* table)
    : UndoCommand(DocumentOf(table), kLabelAlign)
    , m_table(table)
{
    for (const Page* cell : table->GetCellPages()) {
        // A missing cell still takes a 0 in both lists, so index i means the same cell here and in
        // Perform.
        m_vertical.push_back(cell != nullptr ? cell->GetVerticalAlignment() : 0);
        m_horizontal.push_back(cell != nullptr ? cell->GetHorizontalAlignment() : 0);
    }
}

void UndoAlignTable::Perform()
{
    m_table->UndoByObject(std::make_unique<UndoAlignTable>(m_table));
    const std::vector<Page*>& cells = m_table->GetCellPages();
    // Stops at the shorter list, so cells beyond the recorded ones keep their alignment.
    for (std::size_t i = 0; i < cells.size() && i < m_vertical.size(); ++i)
        if (cells[i] != nullptr)
            cells[i]->SetAlignment(m_vertical[i], m_horizontal[i]);
}

// ---- rows and columns ----

UndoDeleteTableRow::UndoDeleteTableRow(ZVTableObject* table, int row)
    : UndoCommand(DocumentOf(table), kLabelDeleteRow)
    , m_table(table)
    , m_pages(table->TakeRowPages(row))
    , m_row(row)
    , m_height(table->GetRowHeight(row))
{
}

// Frees the pages of a row that was never put back; after Perform the list is empty and the loop
// does nothing.
UndoDeleteTableRow::~UndoDeleteTableRow()
{
    for (Page* page : m_pages)
        DestroyTableCellPage(page);
}

void UndoDeleteTableRow::Perform()
{
    std::vector<Page*> pages;
    // Swapping empties m_pages, so the destructor cannot destroy pages that are in the table
    // again.
    pages.swap(m_pages);
    m_table->AddRow(m_row, -1, std::move(pages), m_height);
}

UndoDeleteTableCol::UndoDeleteTableCol(ZVTableObject* table, int column)
    : UndoCommand(DocumentOf(table), kLabelDeleteColumn)
    , m_table(table)
    , m_pages(table->TakeColPages(column))
    , m_column(column)
    , m_width(table->GetColumnWidth(column))
{
}

UndoDeleteTableCol::~UndoDeleteTableCol()
{
    for (Page* page : m_pages)
        DestroyTableCellPage(page);
}

void UndoDeleteTableCol::Perform()
{
    std::vector<Page*> pages;
    // As for a row: the pages leave the step before the table takes them.
    pages.swap(m_pages);
    m_table->AddCol(m_column, -1, std::move(pages), m_width);
}

UndoAddTableRow::UndoAddTableRow(ZVTableObject* table, int row)
    : UndoCommand(DocumentOf(table), kLabelAddRow)
    , m_table(table)
    , m_row(row)
{
}

// The stored index must still name the added row, which holds as long as later steps are undone
// first.
void UndoAddTableRow::Perform() { m_table->DeleteRow(m_row); }

UndoAddTableCol::UndoAddTableCol(ZVTableObject* table, int column)
    : UndoCommand(DocumentOf(table), kLabelAddColumn)
    , m_table(table)
    , m_column(column)
{
}

void UndoAddTableCol::Perform() { m_table->DeleteCol(m_column); }

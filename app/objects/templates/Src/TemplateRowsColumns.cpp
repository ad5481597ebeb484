/*
 * Adds and deletes rows and columns of a template document's grid, with undo and the rules for
 * enabling the commands. The grid is a flat, row by row list of pages plus a row and a column
 * count, so with 3 columns the page at row 1, column 2 has index 5. A command first records the
 * old state, then edits a copy of the list, puts it back and brings the current index, the counts
 * and the port into line. An undo record keeps the whole former list and swaps it in, after making
 * its own inverse. Page ownership moves between document and record along the way.
 */
#include "TemplateRowsColumns.h"

#include "CwPortBase.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "PortGuards.h"
#include "TemplateGridPane.h"
#include "ZvServices.h"
#include "ZvShellService.h"

#include <algorithm>
#include <memory>

namespace {

// The main page index and the active template index are kept equal, so change them only together.
void SetCurrent(Document& document, std::int32_t index)
{
    document.SetMainPageIndex(index);
    document.SetActiveTemplateIndex(index);
}

// The port holds its own page, so it has to be set again once the list or the index has changed.
void DrawForMainPage(Document& document)
{
    if (CwPortBase* port = document.GetPort())
        port->SetPage(document.GetMainPage());
}

// Only the counts change; the cell size is read back and passed through unaltered.
void SetGridSize(Document& document, std::int32_t rows, std::int32_t columns)
{
    document.SetTemplateGrid(static_cast<std::int16_t>(rows), static_cast<std::int16_t>(columns),
                             document.GetTemplateCellWidth(), document.GetTemplateCellHeight());
}

// Call this before touching the document, because the record's constructor takes its snapshot from
// the document as it then is. Nothing is recorded while undo is disabled.
void Record(Document& document, std::int32_t label, bool isAdd, bool isRow, std::int32_t index, std::int32_t added = -1)
{
    if (document.GetUndoDisableCount() <= 0)
        document.UndoByObject(std::make_unique<UndoTplAddDel>(&document, label, isAdd, isRow, index, added));
}

// An empty template the size of the main page.
Page* NewTemplate(Document& document)
{
    // The caller owns the new page until it is put into the document's list. Without a main page
    // to copy from, the page keeps the rectangle it was constructed with.
    auto* page = new Page(&document, nullptr);
    if (Page* main = document.GetMainPage())
        page->SetInternRect(main->GetPageInternRectInContainingCoords());
    return page;
}

// Objects and page of a template no record can bring back.
void FreeTemplate(Page* page)
{
    // The objects go before the page that holds them. Callers take the page out of the document's
    // list first.
    page->KillAllObjects();
    delete page;
}

void EraseAndInvalidate(Document& document)
{
    if (CwPortBase* port = document.GetPort()) {
        // The guard restores the clip at the end of this block; clipping to everything lets the
        // erase reach the full port rectangle.
        ClipRegionRestore clip(port);
        port->ClipToAll();
        port->EraseRect(port->GetRect());
        port->InvalAll();
    }
    document.OffscreenInvalidate();
}

void Finish(Document& document)
{
    document.SetModified();
    SetTplScrollBarMax(document);
    ZvServices::Shell()->App_InvalMenus();
}

}  // namespace

// ---- undo ----

UndoTplAddDel::UndoTplAddDel(Document* document, std::int32_t label, bool isAdd, bool isRow, std::int32_t index,
                             std::int32_t added)
    : UndoCommand(document, label)
    , m_document(document)
    , m_isAdd(isAdd)
    , m_isRow(isRow)
    , m_index(index)
    , m_added(added)
{
    InvalAllTemplates(*document);
    // These are the page pointers themselves, not copies of the pages. A record of a delete
    // thereby becomes the last holder of the removed pages, which the destructor relies on.
    m_pages = document->GetTopLevelPages();
    m_rows = document->GetTemplateRows();
    m_columns = document->GetTemplateColumns();
    m_current = document->GetMainPageIndex();
}

// Frees the pages of a deleted row or column once nothing can bring them back. A record of an add
// holds no such pages, and one already performed has an empty list, so both leave at once.
UndoTplAddDel::~UndoTplAddDel()
{
    if (m_isAdd || m_pages.empty() || m_index < 0)
        return;
    const std::vector<Page*>& live = m_document->GetTopLevelPages();
    // A page that is in the document's list again is left alone, as are positions past the end of
    // a short snapshot.
    const auto release = [&](long position) {
        if (position < 0 || static_cast<std::size_t>(position) >= m_pages.size())
            return;
        Page* page = m_pages[static_cast<std::size_t>(position)];
        if (std::find(live.begin(), live.end(), page) == live.end())
            FreeTemplate(page);
    };
    // The positions are counted in the snapshot's own grid. With 2 rows of 3 columns, row 1 covers
    // 5, 4 and 3, and column 1 covers 4 and 1.
    if (m_isRow) {
        for (long p = long(m_columns) * m_index + m_columns - 1; p >= long(m_columns) * m_index; --p)
            release(p);
    } else {
        for (long k = m_rows - 1; k >= 0; --k)
            release(m_index + k * long(m_columns));
    }
}

// Swaps the saved grid in and queues a record for the opposite step, so undo and redo both run
// through here.
void UndoTplAddDel::Perform()
{
    Document& document = *m_document;
    std::unique_ptr<UndoCommand> inverse;
    // A known index serves both directions. A fresh add has index -1, so its inverse, a delete,
    // takes the place stored in m_added: undoing a row added at 1 makes a delete record for row 1,
    // which can then free those pages. With no stored place, the old count is used, which is the
    // index of a row or column appended at the end.
    if (m_index >= 0)
        inverse = std::make_unique<UndoTplAddDel>(&document, GetLabel(), !m_isAdd, m_isRow, m_index);
    else if (m_isAdd)
        inverse = std::make_unique<UndoTplAddDel>(&document, GetLabel(), false, m_isRow,
                                                  m_added >= 0 ? m_added : (m_isRow ? m_rows : m_columns));
    else
        inverse = std::make_unique<UndoTplAddDel>(&document, GetLabel(), true, m_isRow, -1);
    // The inverse is built and handed over before the lines below change the document; built
    // later, it would capture the restored state instead of the one to return to.
    UndoByObject(std::move(inverse));

    document.SetTopLevelPages(m_pages);
    SetGridSize(document, m_rows, m_columns);
    SetCurrent(document, m_current);
    DrawForMainPage(document);
    // The document holds these pages again, so the record lets go of them and its destructor frees
    // nothing.
    m_pages.clear();

    document.SetTemplatePicture(nullptr);
    document.SetModified();
    EraseAndInvalidate(document);
    SetTplScrollBarMax(document);
}

// ---- commands ----

void TplAddRow(Document* document, CommandNumber command)
{
    if (!document || !document->Writable())
        return;
    Document& d = *document;
    const bool after = command == kAddTemplateRowAfter;
    const std::int32_t columns = d.GetTemplateColumns();
    const std::int32_t current = d.GetMainPageIndex();
    // With 3 columns and current index 4, the current row is 1, so the new row goes in at 1 for
    // before and at 2 for after.
    const std::int32_t r = (columns > 0 ? current / columns : 0) + (after ? 1 : 0);
    Record(d, kUndoAddTemplateRowLabel, true, true, -1, r);
    // With no columns there are no pages to insert, and only the row count grows.
    if (columns >= 1) {
        std::vector<Page*> pages = d.GetTopLevelPages();
        // Row 1 of 3 columns starts at 3. A list shorter than the grid is extended at its end
        // rather than overrun.
        const auto at = static_cast<std::size_t>(std::min<long>(long(columns) * r, long(pages.size())));
        std::vector<Page*> fresh;
        for (std::int32_t i = 0; i < columns; ++i)
            fresh.push_back(NewTemplate(d));
        pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(at), fresh.begin(), fresh.end());
        d.SetTopLevelPages(std::move(pages));
    }
    d.SetTemplatePicture(nullptr);
    if (CwPortBase* port = d.GetPort())
        port->InvalAll();
    SetGridSize(d, d.GetTemplateRows() + 1, columns);
    // A row put in front pushes the current page down by one row, from 4 to 7 with 3 columns, so
    // the index follows it. A row put behind leaves the index right.
    if (!after) {
        SetCurrent(d, current + columns);
        DrawForMainPage(d);
    }
    Finish(d);
}

void TplAddColumn(Document* document, CommandNumber command)
{
    if (!document || !document->Writable())
        return;
    Document& d = *document;
    const bool after = command == kAddTemplateColumnAfter;
    const std::int32_t columns = d.GetTemplateColumns();
    const std::int32_t rows = d.GetTemplateRows();
    const std::int32_t current = d.GetMainPageIndex();
    const std::int32_t c = (columns > 0 ? current % columns : 0) + (after ? 1 : 0);
    Record(d, kUndoAddTemplateColumnLabel, true, false, -1, c);
    std::vector<Page*> pages = d.GetTopLevelPages();
    // Goes from the last row up, so that an insertion does not shift the places still to come. For
    // column 1 in 2 rows of 3, pages go in at 4 and then at 1.
    for (std::int32_t k = rows - 1; k >= 0; --k) {
        const auto at = static_cast<std::size_t>(std::min<long>(long(k) * columns + c, long(pages.size())));
        pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(at), NewTemplate(d));
    }
    d.SetTopLevelPages(std::move(pages));
    d.SetTemplatePicture(nullptr);
    if (CwPortBase* port = d.GetPort())
        port->InvalAll();
    // The rows above the current one have grown by one page apiece. Index 4 in 3 columns lies in
    // row 1 and becomes 5; if the new column stands before it, the step further down makes it 6,
    // which is row 1, column 2 of 4.
    SetCurrent(d, current + (columns > 0 ? current / columns : 0));
    DrawForMainPage(d);
    SetGridSize(d, rows, columns + 1);
    if (!after) {
        SetCurrent(d, d.GetMainPageIndex() + 1);
        DrawForMainPage(d);
    }
    Finish(d);
}

void TplDelRow(Document* document)
{
    if (!document || !document->Writable())
        return;
    Document& d = *document;
    const std::int32_t columns = d.GetTemplateColumns();
    // The last remaining row cannot be deleted, which also keeps a page for the main index to
    // name.
    if (columns <= 0 || d.GetTemplateRows() < 2)
        return;
    const std::int32_t current = d.GetMainPageIndex();
    const std::int32_t r = current / columns;
    Record(d, kUndoDeleteTemplateRowLabel, false, true, r);
    d.NothingLassoed();

    std::vector<Page*> pages = d.GetTopLevelPages();
    const auto first = static_cast<std::size_t>(std::min<long>(long(columns) * r, long(pages.size())));
    const auto last = static_cast<std::size_t>(std::min<long>(long(columns) * (r + 1), long(pages.size())));
    const std::vector<Page*> removed(pages.begin() + static_cast<std::ptrdiff_t>(first),
                                     pages.begin() + static_cast<std::ptrdiff_t>(last));
    pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(first), pages.begin() + static_cast<std::ptrdiff_t>(last));
    // The main page must stay valid while the removed pages die.
    if (current >= columns)
        SetCurrent(d, current - columns);
    d.SetTopLevelPages(std::move(pages));
    // With undo on, the record made above still holds these pages and frees them itself; deleting
    // them here would leave it with dead pointers. With undo off there is no record, so they are
    // freed now, after leaving the document's list.
    if (d.IsUndoDisabled())
        for (Page* page : removed)
            FreeTemplate(page);
    SetGridSize(d, d.GetTemplateRows() - 1, columns);
    SetTplScrollBarMax(d);
    DrawForMainPage(d);

    d.SetModified();
    d.SetTemplatePicture(nullptr);
    EraseAndInvalidate(d);
    ZvServices::Shell()->App_InvalMenus();
}

void TplDelColumn(Document* document)
{
    if (!document || !document->Writable())
        return;
    Document& d = *document;
    const std::int32_t columns = d.GetTemplateColumns();
    const std::int32_t rows = d.GetTemplateRows();
    if (columns < 2)
        return;
    const std::int32_t c = d.GetMainPageIndex() % columns;
    Record(d, kUndoDeleteTemplateColumnLabel, false, false, c);
    d.NothingLassoed();

    std::vector<Page*> pages = d.GetTopLevelPages();
    std::vector<Page*> removed;
    // From the last row up, so that an erase does not shift the positions still to be visited.
    // Rows missing from a short list are skipped.
    for (std::int32_t row = rows - 1; row >= 0; --row) {
        const auto at = static_cast<std::size_t>(long(row) * columns + c);
        if (at >= pages.size())
            continue;
        removed.push_back(pages[at]);
        pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(at));
    }
    const std::int32_t newColumns = columns - 1;
    std::int32_t current = d.GetMainPageIndex();
    // When the last column goes, the page to its left takes over. The next step takes off one page
    // for each row above: in 2 rows of 3, index 5 becomes 4 and then 3, which is row 1, column 1
    // of 2.
    if (c == newColumns)
        --current;
    current -= current / (newColumns + 1);
    // The inner max keeps the upper bound from falling below 0 for an empty list, which std::clamp
    // does not allow.
    SetCurrent(d, std::clamp<std::int32_t>(current, 0, std::max<std::int32_t>(0, std::int32_t(pages.size()) - 1)));
    d.SetTopLevelPages(std::move(pages));
    if (d.IsUndoDisabled())
        for (Page* page : removed)
            FreeTemplate(page);
    SetGridSize(d, rows, newColumns);
    SetTplScrollBarMax(d);
    DrawForMainPage(d);

    d.SetModified();
    d.SetTemplatePicture(nullptr);
    EraseAndInvalidate(d);
    ZvServices::Shell()->App_InvalMenus();
}

// ---- enabling ----

EnableStatus EnableIfDocumentIsTemplate(EnableVisitor* visitor)
{
    const Document* d = visitor ? visitor->GetDocument() : nullptr;
    return d && d->IsTemplate() ? kEnabled : kHidden;
}

EnableStatus EnableIfDocumentIsTemplateAndHasRow(EnableVisitor* visitor)
{
    const Document* d = visitor ? visitor->GetDocument() : nullptr;
    // The limit of 2 matches the early return in TplDelRow, so the command is hidden where it
    // would do nothing. Without a visitor or document it is hidden too.
    return d && d->IsTemplate() && d->GetTemplateRows() >= 2 ? kEnabled : kHidden;
}

EnableStatus EnableIfDocumentIsTemplateAndHasColumn(EnableVisitor* visitor)
{
    const Document* d = visitor ? visitor->GetDocument() : nullptr;
    return d && d->IsTemplate() && d->GetTemplateColumns() >= 2 ? kEnabled : kHidden;
}

void RegisterTemplateRowColumnCommands()
{
    CommandStash& stash = CommandStash::Instance();
    stash.Add(&EnableIfDocumentIsTemplate);
    stash.Add(&EnableIfDocumentIsTemplateAndHasRow);
    stash.Add(&EnableIfDocumentIsTemplateAndHasColumn);
    // Before and after share one function, which tells them apart by the command number it is
    // passed.
    const struct {
        CommandNumber number;
        const char* name;
        void (*function)(Document*, CommandNumber);
    } adds[] = {
        {kAddTemplateRowBefore, "addTemplateRowBefore", &TplAddRow},
        {kAddTemplateRowAfter, "addTemplateRowAfter", &TplAddRow},
        {kAddTemplateColumnBefore, "addTemplateColumnBefore", &TplAddColumn},
        {kAddTemplateColumnAfter, "addTemplateColumnAfter", &TplAddColumn},
    };
    for (const auto& row : adds)
        stash.Add(
            row.number, row.name,
            new VoidCommandHandlerDocCmd(row.number, row.name, row.function, &EnableIfDocumentIsTemplate, nullptr));
    stash.Add(kDeleteTemplateRow, "deleteTemplateRow",
              new VoidCommandHandlerDoc(kDeleteTemplateRow, "deleteTemplateRow", &TplDelRow,
                                        &EnableIfDocumentIsTemplateAndHasRow, nullptr));
    stash.Add(kDeleteTemplateColumn, "deleteTemplateColumn",
              new VoidCommandHandlerDoc(kDeleteTemplateColumn, "deleteTemplateColumn", &TplDelColumn,
                                        &EnableIfDocumentIsTemplateAndHasColumn, nullptr));
}

#pragma once
// Growing and shrinking a template document's grid by whole rows and columns of templates, each
// change one undo step that snapshots the page list and the grid size.

#include "CommandStash.h"
#include "UndoCommand.h"

#include <cstdint>
#include <vector>

class Document;
class Page;

inline constexpr std::int32_t kUndoAddTemplateRowLabel = 237;
inline constexpr std::int32_t kUndoDeleteTemplateRowLabel = 238;
inline constexpr std::int32_t kUndoAddTemplateColumnLabel = 239;
inline constexpr std::int32_t kUndoDeleteTemplateColumnLabel = 240;

inline constexpr CommandNumber kAddTemplateRowBefore = 68;
inline constexpr CommandNumber kAddTemplateRowAfter = 69;
inline constexpr CommandNumber kAddTemplateColumnBefore = 70;
inline constexpr CommandNumber kAddTemplateColumnAfter = 71;
inline constexpr CommandNumber kDeleteTemplateRow = 72;
inline constexpr CommandNumber kDeleteTemplateColumn = 73;

class UndoTplAddDel : public UndoCommand {
public:
    // Drops every thumbnail first, then snapshots the document. `added` is where an addition put
    // its row or column, so that undoing it can free those pages later.
    UndoTplAddDel(Document* document, std::int32_t label, bool isAdd, bool isRow, std::int32_t index,
                  std::int32_t added = -1);
    ~UndoTplAddDel() override;
    void Perform() override;
    bool AddsOrDeletesTemplate() const override { return true; }

    bool IsAdd() const { return m_isAdd; }
    bool IsRow() const { return m_isRow; }
    std::int32_t GetIndex() const { return m_index; }

private:
    Document* m_document;
    std::vector<Page*> m_pages;
    std::int32_t m_rows;
    std::int32_t m_columns;
    std::int32_t m_current;
    bool m_isAdd;
    bool m_isRow;
    std::int32_t m_index;
    std::int32_t m_added;
};

void TplAddRow(Document* document, CommandNumber command);
void TplAddColumn(Document* document, CommandNumber command);
void TplDelRow(Document* document);
void TplDelColumn(Document* document);

EnableStatus EnableIfDocumentIsTemplate(EnableVisitor* visitor);
EnableStatus EnableIfDocumentIsTemplateAndHasRow(EnableVisitor* visitor);
EnableStatus EnableIfDocumentIsTemplateAndHasColumn(EnableVisitor* visitor);

void RegisterTemplateRowColumnCommands();

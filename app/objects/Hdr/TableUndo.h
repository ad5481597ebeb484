#pragma once
// The undo steps of tables. Each Perform records its opposite first, then restores.

#include "BorderLineType.h"
#include "UndoCommand.h"
#include "ZVObject.h"

#include <array>
#include <vector>

class Page;
class ZVTableObject;

// Owns a deleted table until the deletion is undone.
class UndoDeleteZVTable : public UndoCommand {
public:
    explicit UndoDeleteZVTable(ZVTableObject* table);
    ~UndoDeleteZVTable() override;
    void Perform() override;
    ZVTableObject* GetTable() const { return m_table; }

private:
    ZVTableObject* m_table;
};

// The four border styles of one cell page.
class UndoChangeBorder : public UndoCommand {
public:
    explicit UndoChangeBorder(Page* cell);
    void Perform() override;

private:
    Page* m_cell;
    std::vector<BorderLineType> m_styles;
};

// The edges and bounds of a table.
class UndoTransformTable : public UndoCommand {
public:
    explicit UndoTransformTable(ZVTableObject* table);
    void Perform() override;

private:
    ZVTableObject* m_table;
    std::vector<double> m_columnEdges;
    std::vector<double> m_rowEdges;
    ZVObject::Rect m_bounds;
};

// The alignments of every cell.
class UndoAlignTable : public UndoCommand {
public:
    explicit UndoAlignTable(ZVTableObject* table);
    void Perform() override;

private:
    ZVTableObject* m_table;
    std::vector<int> m_vertical;
    std::vector<int> m_horizontal;
};

// A deleted row or column: owns its pages until they are put back.
class UndoDeleteTableRow : public UndoCommand {
public:
    UndoDeleteTableRow(ZVTableObject* table, int row);
    ~UndoDeleteTableRow() override;
    void Perform() override;

private:
    ZVTableObject* m_table;
    std::vector<Page*> m_pages;
    int m_row;
    double m_height;
};

class UndoDeleteTableCol : public UndoCommand {
public:
    UndoDeleteTableCol(ZVTableObject* table, int column);
    ~UndoDeleteTableCol() override;
    void Perform() override;

private:
    ZVTableObject* m_table;
    std::vector<Page*> m_pages;
    int m_column;
    double m_width;
};

class UndoAddTableRow : public UndoCommand {
public:
    UndoAddTableRow(ZVTableObject* table, int row);
    void Perform() override;

private:
    ZVTableObject* m_table;
    int m_row;
};

class UndoAddTableCol : public UndoCommand {
public:
    UndoAddTableCol(ZVTableObject* table, int column);
    void Perform() override;

private:
    ZVTableObject* m_table;
    int m_column;
};

// Destroys a cell page the way a table does: emptied, and deleted unless undo steps still hold
// objects of it (then it goes with the last of them).
void DestroyTableCellPage(Page* cell);

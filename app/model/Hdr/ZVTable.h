#pragma once
// A table: every cell holds a page of its own, so pages nest.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"
#include "ZvServices.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

class UndoCommand;

class ZVTable : public ZVObject {
public:
    using ZVObject::ZVObject;

    // Edges from the table's top left.
    virtual const std::vector<double>& GetColumnEdges() const = 0;
    virtual const std::vector<double>& GetRowEdges() const = 0;
    // The cell pages in cell order (a cell may have none). The list comes from files and may be
    // shorter than the edges say.
    virtual const std::vector<Page*>& GetCellPages() const = 0;
    // Follows its page to a new scale (the cell pages with it).
    virtual void ChangeScale(double scale) = 0;
    // The cell under the point (document units) is selected.
    virtual bool IsCellSelected(const qk::PointTemplate3D<double>& point) const = 0;
    // The row or column whose edge lies under the point, -1 for none.
    virtual int HittingRow(const qk::PointTemplate3D<double>& point) const = 0;
    virtual int HittingCol(const qk::PointTemplate3D<double>& point) const = 0;

    // What the exchange reader and the table tool, which sit below the table's own subsystem,
    // ask of it; a table kind that does not answer them refuses (NotBuilt).
    // Deletes every cell page and empties the cell list.
    virtual void ClearPages() { throw NotBuilt("ZVTable::ClearPages"); }
    // Takes over a cell page made for this table, at the end of the cell list.
    virtual void AppendCellPage(Page*) { throw NotBuilt("ZVTable::AppendCellPage"); }
    // Replaces both edge lists (no layout: UpdatePageBoundingBoxes follows).
    virtual void SetEdges(std::vector<double>, std::vector<double>) { throw NotBuilt("ZVTable::SetEdges"); }
    // Gives every cell page its rectangle from the edges and the origin, then aligns the cells.
    virtual void UpdatePageBoundingBoxes() { throw NotBuilt("ZVTable::UpdatePageBoundingBoxes"); }
    // The edge whose line is nearest to the point within the pick tolerance, -1 for none.
    virtual int HittingRowLine(const qk::PointTemplate3D<double>&) const { throw NotBuilt("ZVTable::HittingRowLine"); }
    virtual int HittingColLine(const qk::PointTemplate3D<double>&) const { throw NotBuilt("ZVTable::HittingColLine"); }
    // The cell under the point (document units), -1 for none.
    virtual int HittingCell(const qk::PointTemplate3D<double>&) const { throw NotBuilt("ZVTable::HittingCell"); }
    // Selects the cells of a row or column; extend adds them, toggle flips them.
    virtual void SelectRow(int, bool /*extend*/, bool /*toggle*/) { throw NotBuilt("ZVTable::SelectRow"); }
    virtual void SelectCol(int, bool /*extend*/, bool /*toggle*/) { throw NotBuilt("ZVTable::SelectCol"); }
    // A point of the table's page in the coordinates of a cell page.
    virtual qk::PointTemplate3D<double> ConvertToCellCoords(int, const qk::PointTemplate3D<double>&) const
    {
        throw NotBuilt("ZVTable::ConvertToCellCoords");
    }
    // Scales the edges so that the bounds become the rectangle.
    virtual void Rescale(const qk::RectTemplate<double>&) { throw NotBuilt("ZVTable::Rescale"); }
    // The undo step that gives back the edges and bounds the table has now.
    virtual std::unique_ptr<UndoCommand> MakeTransformUndo() { throw NotBuilt("UndoTransformTable"); }
};

// The cells of a table: (columns - 1) x (rows - 1) by its edges, but never more than its cell
// list holds (tables come from files).
inline std::size_t CellPageCount(const ZVTable& table)
{
    const std::size_t columns = table.GetColumnEdges().size();
    const std::size_t rows = table.GetRowEdges().size();
    if (columns < 2 || rows < 2)
        return 0;
    return std::min((columns - 1) * (rows - 1), table.GetCellPages().size());
}

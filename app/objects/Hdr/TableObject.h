#pragma once
// The table of a drawing: a grid of cells, each a page of its own. The table keeps the grid
// lines as offsets from its origin and derives every cell's rectangle from them; a cell page
// keeps the cell's contents, background, alignment and four border styles.

#include "BorderLineType.h"
#include "ZVTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Sides of a cell, as the cell pages store their border lines.
enum WhichBorder : int { kBorderTop = 0, kBorderLeft = 1, kBorderBottom = 2, kBorderRight = 3 };

// Alignment codes of the cells: the command ids of the six alignment commands.
inline constexpr int kAlignLeft = 176;
inline constexpr int kAlignHCentre = 177;
inline constexpr int kAlignRight = 178;
inline constexpr int kAlignTop = 179;
inline constexpr int kAlignVMiddle = 180;
inline constexpr int kAlignBottom = 181;

inline constexpr int kTableTool = 15;

class ZVTableObject : public ZVTable {
public:
    // Two rows and two columns of one unit each; the creator sizes them at once.
    explicit ZVTableObject(Page* page);
    ~ZVTableObject() override;

    // ---- the model's table ----
    const std::vector<double>& GetColumnEdges() const override { return m_columnEdges; }
    const std::vector<double>& GetRowEdges() const override { return m_rowEdges; }
    const std::vector<Page*>& GetCellPages() const override { return m_cells; }
    void ChangeScale(double scale) override;
    bool IsCellSelected(const Point& windowPoint) const override;
    int HittingRow(const Point& point) const override { return HittingRow(point, false); }
    int HittingCol(const Point& point) const override { return HittingCol(point, false); }
    void ClearPages() override;
    void AppendCellPage(Page* page) override;
    void SetEdges(std::vector<double> columns, std::vector<double> rows) override;
    void UpdatePageBoundingBoxes() override;
    int HittingRowLine(const Point& point) const override;
    int HittingColLine(const Point& point) const override;
    void Rescale(const Rect& rect) override;
    std::unique_ptr<UndoCommand> MakeTransformUndo() override;

    // ---- the drawing object ----
    bool IsSubselectable(const SubIndex& parts) const override { return parts.HasNumbers(); }
    bool ValidSetting(ZVXDatumID id) const override;
    bool CanRotate() const override { return false; }
    bool CanFlip() const override;
    Rect GetBoundsWithoutTags() const override;
    Rect GetSubselectionBounds() const override;
    Point GetPos() const override { return m_origin; }
    void SetPos(const Point& position) override;
    void Draw(CwPortBase*& port, PostScriptSink* sink) const override;
    void DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const override;
    void Delete() override;
    void RemoveFromPage() override;
    bool Near(const Point& point) const override;
    bool IsInPolygon(const CwPoly& polygon) const override;
    bool IsSubObjectInPolygon(const CwPoly& polygon) const override;
    const SubIndex& GetSubObjectsInPolygon(const CwPoly& polygon) const override;
    bool IsHitByTool(ToolID tool, const Point& point, bool, bool) const override;
    int GetSubObjectHit(const Point& point) const override { return HittingCell(point); }
    void UpdateCursor(short& cursor, ToolID tool, const Point& point, bool, bool) const override;
    void Flip(FlipType type, const Point& centre, bool flag) override;
    void Transform(const qk::MatrixTemplate2D<double>& m) override;
    ZVColor GetColor() const override;
    std::set<ZVColor> GetSelectedColorSet() const override;
    void SetColor(const ZVColor& color) override;
    void Select() override { }
    void SetPaletteTool() const override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;
    void AddToPage(Page& page) override;
    void HighlightObject(const ObjectHighlighterBase& highlighter) const override;
    void InvalidateSelectionHighlights() override { ZVObject::InvalidateSelectionHighlights(); }

    // ---- cells and geometry ----
    int Columns() const { return static_cast<int>(m_columnEdges.size()) - 1; }
    int Rows() const { return static_cast<int>(m_rowEdges.size()) - 1; }
    int Cells() const { return Columns() < 1 || Rows() < 1 ? 0 : Rows() * Columns(); }
    Page* GetCellPage(int row, int column) const;
    Page* GetCellPage(int index) const;
    int SetCellPage(int row, int column, Page* page);
    double GetRowHeight(int row) const;
    double GetColumnWidth(int column) const;
    bool ContainsPage(const Page* page) const;
    // A point of the table's page in the internal coordinates of a cell page.
    Point ConvertToCellCoords(int cell, const Point& point) const override;
    void NothingLassoed();
    // The cell rectangle in the table page's coordinates, from the edges.
    Rect CellRect(int cell) const;

    // ---- hit tests ----
    int HittingCell(const Point& point) const override;
    int HittingRow(const Point& point, bool useSelection) const;
    int HittingCol(const Point& point, bool useSelection) const;
    // The selected cells, or all cells when none is selected or the whole table is.
    std::vector<int> TargetCells() const;
    bool HasSelectedCells() const { return GetSelectedSet().HasNumbers(); }

    // ---- rows and columns ----
    void AddRow(int at, int copyFrom) { AddRow(at, copyFrom, {}, -1); }
    void AddCol(int at, int copyFrom) { AddCol(at, copyFrom, {}, -1); }
    // Inserts a row that becomes row `at`: the given pages (one per column) or new ones, a height
    // of 0 or less being the average; the borders of row `copyFrom` are copied to new pages.
    void AddRow(int at, int copyFrom, std::vector<Page*> pages, double height);
    void AddCol(int at, int copyFrom, std::vector<Page*> pages, double width);
    void DeleteRow(int row);
    void DeleteCol(int column);
    // Takes the row's or column's pages out of the cell list (their slots become null).
    std::vector<Page*> TakeRowPages(int row);
    std::vector<Page*> TakeColPages(int column);
    // Empties the selected cells (all cells when none is selected).
    void ClearContents();
    void SelectRow(int row, bool extend, bool toggle) override;
    void SelectCol(int column, bool extend, bool toggle) override;
    // Whether the other table touches this one along a whole side with matching lines; with
    // `join` it is then absorbed into this one and deleted.
    bool CanJoin(ZVTableObject* other, bool join);

    // ---- borders and alignment ----
    BorderLineType GetCellBoundaryStyle(int cell, int side) const;
    void SetCellBoundaryStyle(int cell, int side, const BorderLineType& change);
    void SetCellBoundaryStyle(int row, int column, int side, const BorderLineType& change);
    int GetAdjacentCellIndex(int row, int column, int side) const;
    void ScaleBorders(double factor);
    void SetAlign(int alignment);
    void Align();
    static bool SIsAlignmentHorizontal(int alignment)
    {
        return alignment == 0 || (alignment >= 176 && alignment <= 178);
    }
    int GetCellHAlignment(int column, int row) const;
    int GetCellVAlignment(int column, int row) const;
    int GetRowAlignment(int row, int alignment) const;
    int GetColAlignment(int column, int alignment) const;

private:
    // A new cell page of this table at the table's scale.
    Page* MakeCellPage() const;
    void GiveTableScale(Page& cell) const;
    void PrepareLinePages(std::vector<Page*>& pages, int count) const;
    void DestroyCellPage(Page* cell) const;
    void AfterStructureChange();
    bool Recording() const { return !IsUndoDisabled(); }
    void FillRows(int row, bool extend, bool toggle, bool rows);

    std::vector<double> m_columnEdges{0, 1, 2};
    std::vector<double> m_rowEdges{0, 1, 2};
    std::vector<Page*> m_cells;
    Point m_origin;
    mutable SubIndex m_polygonHits;
};

// The style that a change gives: each part of the change that is not "no change" (width -1,
// colour method 0, kind 2) is copied and marks the style changed.
void UpdateBorder(BorderLineType& style, const BorderLineType& change);
// Folds another style in: the first copies, a later differing colour, width (by more than 0.5)
// or kind becomes mixed.
void JoinBorder(BorderLineType& style, const BorderLineType& other);
// A click on a line in the borders preview: the same line clicked again is switched off.
// `unitText` shows a width in the user's unit.
bool ToggleBorder(BorderLineType& style, int kind, double width, const ZVColor& color, std::string (*unitText)(double));

// Tables: grid geometry and hits, rows and columns with their undo, whole-row selection,
// deleting, joining, flipping, alignment, borders, drawing, and tables written as exchange
// trees, read back and written again.

#include "GraphicObjectServices.h"
#include "GraphicShapes.h"
#include "ModelSlotKit.h"
#include "ShapeFrameKit.h"
#include "TableObject.h"
#include "TableObjectServices.h"

#include "ReadBackKit.h"
#include "RecordingPort.h"
#include "ZVXTestKit.h"

#include "ZVXBorder.h"
#include "ZVXDocument.h"
#include "ZVXPage.h"
#include "ZVXTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace {

using namespace testbed;
using Point = ZVObject::Point;
using Rect = ZVObject::Rect;
using Edges = std::vector<double>;

// The leading space in the pattern limits the match to an attribute called exactly id: in a node
// with id="12" pid="7", the first goes and the second stays. Two writings of the same page can
// then be compared although their nodes are numbered differently.
std::string WithoutIds(const std::string& xml) { return std::regex_replace(xml, std::regex(" id=\"[0-9]+\""), ""); }

// The constructor installs the table and graphic object services before a test body makes its
// first table or rectangle. Cells are numbered row by row from 0, so in a table of two columns row
// 1, column 1 is cell 3; tests use that number and the row and column pair side by side.
class Tables : public ReadBackTest {
protected:
    Tables()
    {
        InstallTableObjectServices();
        InstallGraphicObjectServices();
    }

    // A table at the origin with the given edges.
    ZVTableObject& Make(Page& page, const Edges& columns, const Edges& rows, Point origin = {})
    {
        // A new table starts with two rows and two columns, and the loops below can only add to
        // that. For a shorter list such as {0, 100} they do not run, and SetEdges alone brings the
        // table down to one column.
        auto& table = dynamic_cast<ZVTableObject&>(*page.MakeZVTable(-1));
        {
            // Growing the grid is preparation, so it records no undo steps. The block ends before
            // SetEdges and SetPos, which run with undo enabled; a test that examines the steps
            // therefore clears document.undoSteps after calling Make.
            UndoDisabler noUndo(&table);
            while (table.Columns() < static_cast<int>(columns.size()) - 1)
                table.AddCol(table.Columns(), -1);
            while (table.Rows() < static_cast<int>(rows.size()) - 1)
                table.AddRow(table.Rows(), -1);
        }
        // A list of n + 1 edges describes n columns or rows. The edges are relative to the table's
        // origin, which SetPos places afterwards.
        table.SetEdges(columns, rows);
        table.SetPos(origin);
        return table;
    }

    // The cast is unchecked, so the page must belong to a TestDocument.
    TestDocument& DocumentOf(Page& page) { return static_cast<TestDocument&>(*page.GetDocument()); }

    // A rectangle in the cell, so that the cell's contents can be followed.
    static ZVObject* Fill(Page& cell)
    {
        return Frame(cell.MakeZVRectangle(-1), Point(5, 5, 0), Point(2, 0, 0), Point(0, 2, 0));
    }
};

// Pins the state that Make builds on: edges 0, 1, 2 both ways and four cell pages, which name the
// table as their container and share the scale of the page around it.
TEST_F(Tables, ANewTableHasTwoUnitRowsAndColumnsOfCellsAtTheTableScale)
{
    Page& page = NewPage();
    auto& table = dynamic_cast<ZVTableObject&>(*page.MakeZVTable(-1));
    EXPECT_EQ(table.GetColumnEdges(), (Edges{0, 1, 2}));
    EXPECT_EQ(table.GetRowEdges(), (Edges{0, 1, 2}));
    ASSERT_EQ(table.GetCellPages().size(), 4u);
    for (const Page* cell : table.GetCellPages()) {
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetContainingTable(), &table);
        EXPECT_EQ(cell->GetScale()->scale, page.GetScale()->scale);
    }
    // Cell (1, 1) lies between edges 1 and 2 on both axes, and its page reports that rectangle in
    // the table's coordinates.
    const Rect r = table.GetCellPage(1, 1)->GetPageInternRectInContainingCoords();
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.bottom, 2);
    EXPECT_EQ(r.right, 2);
    // Row 2 is one past the last row. The lookup answers with null and the height with 0, so
    // callers may ask beyond the grid but must check the page they get.
    EXPECT_EQ(table.GetCellPage(2, 0), nullptr);
    EXPECT_EQ(table.GetRowHeight(2), 0);
}

// The points are page coordinates and the table's origin is (1000, 1000), so 1000 comes off both
// before they are compared with the edges.
TEST_F(Tables, CellsLinesAndHeaderZonesAreHitAsTheGridSays)
{
    Page& page = NewPage();
    ZVTableObject& table = Make(page, {0, 100, 300}, {0, 200, 400, 600}, {1000, 1000, 0});
    const double tol = table.GetInternTolerance();
    struct Case {
        Point point;
        int cell;
    };
    // A point on an inner line belongs to the cell above or left of it: (1100, 1200) is local
    // (100, 200) and gives cell 0, while (1101, 1201) is past both lines and gives row 1, column
    // 1, cell 3. The outer edges still count as inside, so (1300, 1600) gives cell 5, but one unit
    // beyond them gives -1.
    for (const Case& c :
         {Case{{1050, 1050, 0}, 0}, Case{{1100, 1200, 0}, 0}, Case{{1101, 1201, 0}, 3}, Case{{1300, 1600, 0}, 5},
          Case{{1000, 1000, 0}, 0}, Case{{1301, 1100, 0}, -1}, Case{{999, 1100, 0}, -1}}) {
        // Packs both coordinates into one number to identify a failing case: (1050, 1050) shows as
        // 10501050.
        SCOPED_TRACE(c.point.x * 10000 + c.point.y);
        EXPECT_EQ(table.HittingCell(c.point), c.cell);
    }
    // Equal distance from two lines: the lower index; beside the table a line still counts.
    ZVTableObject& close = Make(page, {0, 100}, {0, tol, 2 * tol}, {0, 5000, 0});
    EXPECT_EQ(close.HittingRowLine({50, 5000 + tol / 2, 0}), 0);
    EXPECT_EQ(table.HittingRowLine({5000, 1401, 0}), 2);
    EXPECT_EQ(table.HittingColLine({1099, 0, 0}), 1);
    // A distance of exactly one tolerance is already a miss.
    EXPECT_EQ(table.HittingColLine({1100 + tol, 0, 0}), -1);
    // Row and column headers lie along the left and top edges.
    EXPECT_EQ(table.HittingRow({1000 - tol, 1300, 0}, false), 1);
    // The header zone reaches one tolerance outside the left edge, but 1.6 tolerances inside is
    // too far.
    EXPECT_EQ(table.HittingRow({1000 + 1.6 * tol, 1300, 0}, false), -1);
    EXPECT_EQ(table.HittingCol({1200, 1000 + tol, 0}, false), 1);
    // y = 1600 is the table's bottom edge. HittingCell still counts it as the last cell, but the
    // row header does not.
    EXPECT_EQ(table.HittingRow({1000, 1600, 0}, false), -1);
}

// The cursor depends on which lines pass near the point, so the cases cover a cell's inside, one
// line of either direction, outer corners, an inner crossing and an inner line's end on the outer
// edge.
TEST_F(Tables, TheTableToolCursorTellsLinesCornersAndCrossings)
{
    Page& page = NewPage();
    ZVTableObject& table = Make(page, {0, 500, 1000}, {0, 500, 1000});
    const auto cursor = [&](double x, double y) {
        // Starts at 0, a value none of the cases expects, so a cursor that was not set fails the
        // comparison.
        short c = 0;
        table.UpdateCursor(c, static_cast<ToolID>(kTableTool), {x, y, 0}, false, false);
        return c;
    };
    EXPECT_EQ(cursor(250, 250), 2);
    EXPECT_EQ(cursor(250, 500), 312);
    EXPECT_EQ(cursor(500, 250), 311);
    EXPECT_EQ(cursor(0, 0), 313);
    EXPECT_EQ(cursor(1000, 1000), 313);
    EXPECT_EQ(cursor(1000, 0), 314);
    // The left edge and the end of the middle row line meet here. The edge wins: the answer is the
    // one for a column line, not the one for a crossing.
    EXPECT_EQ(cursor(0, 500), 311);
    EXPECT_EQ(cursor(500, 500), 313);
    short untouched = 7;
    // With another tool's id the call must leave the caller's value as it was.
    table.UpdateCursor(untouched, static_cast<ToolID>(6), {0, 0, 0}, false, false);
    EXPECT_EQ(untouched, 7);
}

// The second argument of AddRow names the row to copy borders from; Make passes -1 to copy none.
// The existing heights are 10 and 30, so the new row gets their average of 20 and the last edge
// becomes 40 + 20 = 60.
TEST_F(Tables, ARowAddedBelowIsOfAverageHeightCopiesTheBordersAndUndoes)
{
    Page& page = NewPage();
    TestDocument& document = DocumentOf(page);
    ZVTableObject& table = Make(page, {0, 100, 200}, {0, 10, 40});
    BorderLineType thick(&page);
    thick.width = 30;
    {
        UndoDisabler noUndo(&table);
        table.SetCellBoundaryStyle(1, 0, kBorderBottom, thick);
    }
    // Removes the steps left by Make, so that the label and the undo below concern AddRow alone.
    document.undoSteps.clear();

    table.AddRow(2, 1);
    EXPECT_EQ(table.GetRowEdges(), (Edges{0, 10, 40, 60}));
    ASSERT_EQ(table.GetCellPages().size(), 6u);
    Page* added = table.GetCellPage(2, 0);
    EXPECT_EQ(added->BorderLines()[kBorderBottom]->width, 30);
    // The shared line takes the source's top style last, in both cells.
    EXPECT_EQ(added->BorderLines()[kBorderTop]->width, BorderLineType(&page).width);
    EXPECT_EQ(table.GetCellPage(1, 0)->BorderLines()[kBorderBottom]->width, BorderLineType(&page).width);
    EXPECT_EQ(document.UndoLabels().front(), 237);

    // Undo has to restore the old bottom border as well as the edges, because adding the row
    // overwrote it: the width of 30 must come back.
    document.PerformUndoSteps();
    EXPECT_EQ(table.GetRowEdges(), (Edges{0, 10, 40}));
    EXPECT_EQ(table.GetCellPages().size(), 4u);
    EXPECT_EQ(table.GetCellPage(1, 0)->BorderLines()[kBorderBottom]->width, 30);
    // Redo puts the same row back.
    document.PerformUndoSteps();
    EXPECT_EQ(table.GetRowEdges(), (Edges{0, 10, 40, 60}));
    // Redo must bring back the identical Page object, not an equal new one, or pointers held to it
    // would no longer match the table.
    EXPECT_EQ(table.GetCellPage(2, 0), added);
}

// A deleted row's pages leave the table but survive in the undo, so that contents and identity
// return with them.
TEST_F(Tables, DeletingARowOrColumnAndUndoingItRestoresTheSamePages)
{
    Page& page = NewPage();
    TestDocument& document = DocumentOf(page);
    ZVTableObject& table = Make(page, {0, 100, 300}, {0, 10, 40, 45});
    Page* middle = table.GetCellPage(1, 1);
    Fill(*middle);
    document.undoSteps.clear();

    // Row 1 is 30 high, so the edge at 45 moves up to 15, and two of the six cells go.
    table.DeleteRow(1);
    EXPECT_EQ(table.GetRowEdges(), (Edges{0, 10, 15}));
    EXPECT_EQ(table.GetCellPages().size(), 4u);
    EXPECT_EQ(std::count(table.GetCellPages().begin(), table.GetCellPages().end(), middle), 0);
    document.PerformUndoSteps();
    EXPECT_EQ(table.GetRowEdges(), (Edges{0, 10, 40, 45}));
    EXPECT_EQ(table.GetCellPage(1, 1), middle);
    EXPECT_EQ(middle->GetObjects().size(), 1u);
    // The cell page's own rectangle has to follow the edges back, not just the table's edge list.
    EXPECT_EQ(middle->GetPageInternRectInContainingCoords().top, 10);

    // Undoing left steps of its own for a redo; they are dropped so that the next undo reverts
    // DeleteCol alone.
    document.undoSteps.clear();
    table.DeleteCol(0);
    // Column 0 is 100 wide, which turns 300 into 200 and makes the old column 1 column 0.
    EXPECT_EQ(table.GetColumnEdges(), (Edges{0, 200}));
    EXPECT_EQ(table.GetCellPage(1, 0), middle);
    document.PerformUndoSteps();
    EXPECT_EQ(table.GetColumnEdges(), (Edges{0, 100, 300}));
    EXPECT_EQ(table.GetCellPage(1, 1), middle);
}

// SelectRow takes the row, then the extend flag, then the toggle flag. With two columns, row r
// holds cells 2r and 2r + 1.
TEST_F(Tables, RowSelectionExtendsTogglesAndReplaces)
{
    Page& page = NewPage();
    ZVTableObject& table = Make(page, {0, 100, 200}, {0, 10, 20, 30, 40});
    const auto selected = [&] { return table.GetSelectedSet().Numbers(); };

    // Extending with nothing selected takes the row and every row above it.
    table.SelectRow(2, true, false);
    EXPECT_EQ(selected(), (std::set<int>{0, 1, 2, 3, 4, 5}));
    // A fully selected row toggles off; a partly selected one toggles to whole.
    table.SelectRow(1, false, true);
    EXPECT_EQ(selected(), (std::set<int>{0, 1, 4, 5}));
    // Leaves cell 4 alone in row 2, so toggling that row must complete it to 4 and 5 instead of
    // clearing it.
    table.RemoveSelected(5);
    table.SelectRow(2, false, true);
    EXPECT_EQ(selected(), (std::set<int>{0, 1, 4, 5}));
    // Neither flag: the row alone; a column likewise.
    table.SelectRow(3, false, false);
    EXPECT_EQ(selected(), (std::set<int>{6, 7}));
    table.SelectCol(1, false, false);
    EXPECT_EQ(selected(), (std::set<int>{1, 3, 5, 7}));
    // Extending above a selection fills downward to it.
    table.SelectRow(3, false, false);
    // Row 3 is selected as cells 6 and 7; extending to row 1 adds rows 1 and 2, cells 2 to 5.
    table.SelectRow(1, true, false);
    EXPECT_EQ(selected(), (std::set<int>{2, 3, 4, 5, 6, 7}));
}

// With cells selected, Delete works on the grid and not on the table object. Cells that make up
// neither a whole row nor a whole column are left alone, contents included; ClearContents is the
// call that empties them.
TEST_F(Tables, DeletingSelectedCellsRemovesWholeRowsThenColumnsElseNothing)
{
    Page& page = NewPage();
    ZVTableObject& table = Make(page, {0, 10, 20, 30}, {0, 10, 20, 30});
    // Cell 4 completes column 1, together with cells 1 and 7 from the two whole rows. Removing
    // rows 0 and 2 leaves one row of height 10, and removing column 1 leaves two columns of width
    // 10.
    for (int cell : {0, 1, 2, 6, 7, 8, 4})
        table.AddSelected(cell);
    // Rows 0 and 2 are whole, and column 1 is whole.
    table.Delete();
    EXPECT_EQ(table.GetRowEdges(), (Edges{0, 10}));
    EXPECT_EQ(table.GetColumnEdges(), (Edges{0, 10, 20}));
    EXPECT_FALSE(table.IsDeleted());

    ZVTableObject& other = Make(page, {0, 10, 20}, {0, 10, 20}, {500, 0, 0});
    Fill(*other.GetCellPage(0));
    other.AddSelected(0);
    other.Delete();
    EXPECT_EQ(other.Cells(), 4);
    EXPECT_EQ(other.GetCellPage(0)->GetObjects().size(), 1u);
    other.ClearContents();
    EXPECT_TRUE(other.GetCellPage(0)->GetObjects().empty());
}

// Nothing is selected here, so Delete takes the table itself off the page and records one step.
// The object must outlive its removal, since the undo puts it back and the test still asks it for
// its state.
TEST_F(Tables, DeletingTheWholeTableDetachesItAndUndoPutsItBack)
{
    Page& page = NewPage();
    TestDocument& document = DocumentOf(page);
    ZVTableObject& table = Make(page, {0, 10}, {0, 10});
    document.undoSteps.clear();
    table.Delete();
    EXPECT_TRUE(page.Tables().empty());
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{207}));
    document.PerformUndoSteps();
    ASSERT_EQ(page.Tables().size(), 1u);
    EXPECT_FALSE(table.IsDeleted());
}

// CanJoin with false only answers the question; with true it also carries out the join, after
// which the other table is no longer on the page.
TEST_F(Tables, TablesJoinOnlyAlongMatchingLines)
{
    Page& page = NewPage();
    ZVTableObject& left = Make(page, {0, 100, 200}, {0, 50, 100});
    const Rect b = left.GetBoundsWithoutTags();
    const double line = left.GetPropLineWid();
    // Corners meet, but the row counts differ.
    ZVTableObject& uneven = Make(page, {0, 100}, {0, 100}, {b.right + line + 2, 0, 0});
    // Three rows of 33, 33 and 34 add up to the same height of 100 as the left table's two rows of
    // 50, so only the lines between them differ.
    uneven.SetEdges({0, 100}, {0, 33, 66, 100});
    uneven.UpdatePageBoundingBoxes();
    EXPECT_FALSE(left.CanJoin(&uneven, false));
    uneven.Delete();

    // The row edges now equal the left table's. The position comes from the width of the left
    // table's bounds less two line widths, which puts the two sides together.
    ZVTableObject& right = Make(page, {0, 300}, {0, 50, 100}, {b.right - b.left - 2 * line + left.GetPos().x, 0, 0});
    ASSERT_TRUE(left.CanJoin(&right, false));
    Fill(*right.GetCellPage(1, 0));
    ASSERT_TRUE(left.CanJoin(&right, true));
    EXPECT_EQ(left.Columns(), 3);
    // The left table's last edge of 200 plus the joined column's 300. The filled cell (1, 0)
    // becomes (1, 2), as the old table had two columns.
    EXPECT_EQ(left.GetColumnEdges().back(), 500);
    EXPECT_EQ(left.GetCellPage(1, 2)->GetObjects().size(), 1u);
    EXPECT_EQ(std::count(page.Tables().begin(), page.Tables().end(), &right), 0);
}

// Edge lists start at 0, so rows put in front push the existing edges down and the origin has to
// move up by the same amount for the lower cells to stay in place.
TEST_F(Tables, JoiningATableAboveMovesTheOriginUpAndKeepsTheFirstEdge)
{
    Page& page = NewPage();
    ZVTableObject& below = Make(page, {0, 100, 200, 300}, {0, 50, 100}, {0, 1000, 0});
    ZVTableObject& above = Make(page, {0, 100, 200, 300}, {0, 80}, {0, 0, 0});
    const double line = below.GetPropLineWid();
    // Put the upper table's bottom exactly onto the lower one's top.
    above.SetPos({0, below.GetBoundsWithoutTags().top - (above.GetBoundsWithoutTags().bottom - 0) + 0, 0});
    ASSERT_NEAR(above.GetBoundsWithoutTags().bottom, below.GetBoundsWithoutTags().top, 1e-9) << line;
    for (int c = 0; c < 3; ++c)
        Fill(*above.GetCellPage(0, c));
    const double top = below.GetPos().y;
    ASSERT_TRUE(below.CanJoin(&above, true));
    // The joined row's height of 80 comes first, then the old edges 50 and 100 shifted by 80.
    EXPECT_EQ(below.GetRowEdges(), (Edges{0, 80, 130, 180}));
    EXPECT_EQ(below.GetPos().y, top - 80);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(below.GetCellPage(0, c)->GetObjects().size(), 1u) << c;
    // This is the lower table's former first row, which must not have received the contents meant
    // for the new one.
    EXPECT_TRUE(below.GetCellPage(1, 0)->GetObjects().empty());
}

// Heights 10, 20, 30 become 30, 20, 10, hence edges 0, 30, 50, 60. The same page objects change
// places, and with an odd number of rows the middle one stays.
TEST_F(Tables, AVerticalFlipReversesTheRowsAndSwapsTheOuterCells)
{
    Page& page = NewPage();
    ZVTableObject& table = Make(page, {0, 100}, {0, 10, 30, 60});
    Page* first = table.GetCellPage(0, 0);
    Page* middle = table.GetCellPage(1, 0);
    Page* last = table.GetCellPage(2, 0);
    table.Flip(static_cast<FlipType>(1), {0, 0, 0}, false);
    EXPECT_EQ(table.GetRowEdges(), (Edges{0, 30, 50, 60}));
    EXPECT_EQ(table.GetCellPage(0, 0), last);
    EXPECT_EQ(table.GetCellPage(1, 0), middle);
    EXPECT_EQ(table.GetCellPage(2, 0), first);
}

TEST_F(Tables, AlignmentQueriesScanAndZeroClearsBoth)
{
    Page& page = NewPage();
    ZVTableObject& table = Make(page, {0, 10, 20, 30}, {0, 10});
    // Sets the horizontal alignment cell by cell, with 0 for the vertical one, and then asks about
    // row 0.
    const auto row = [&](std::vector<int> values, int asked) {
        for (int c = 0; c < static_cast<int>(values.size()); ++c)
            table.GetCellPage(0, c)->SetAlignment(0, values[static_cast<std::size_t>(c)]);
        return table.GetRowAlignment(0, asked);
    };
    // A cell with alignment 0 does not spoil a match. Without a match, one such cell still gives
    // 0, and only the row whose cells hold another value throughout gives -1.
    EXPECT_EQ(row({177, 0, 177}, 177), 1);
    EXPECT_EQ(row({178, 0, 178}, 177), 0);
    EXPECT_EQ(row({178, 178, 178}, 177), -1);

    table.GetCellPage(0, 1)->SetAlignment(180, 178);
    table.AddSelected(1);
    table.SetAlign(0);
    EXPECT_EQ(table.GetCellPage(0, 1)->GetVerticalAlignment(), 0);
    EXPECT_EQ(table.GetCellPage(0, 1)->GetHorizontalAlignment(), 0);
    // Cell 0 is not selected, so it keeps the 178 from the last call of row.
    EXPECT_EQ(table.GetCellPage(0, 0)->GetHorizontalAlignment(), 178);
    // A vertical value changes that direction alone; the horizontal one stays cleared.
    table.SetAlign(kAlignVMiddle);
    EXPECT_EQ(table.GetCellPage(0, 1)->GetVerticalAlignment(), kAlignVMiddle);
    EXPECT_EQ(table.GetCellPage(0, 1)->GetHorizontalAlignment(), 0);
}

// A line between two cells is stored in both, so a change on one side has to be written to the
// other and undone in both.
TEST_F(Tables, ABorderIsSharedWithTheCellAcrossAndStylesFoldForTheDialog)
{
    Page& page = NewPage();
    TestDocument& document = DocumentOf(page);
    ZVTableObject& table = Make(page, {0, 10, 20}, {0, 10, 20});
    document.undoSteps.clear();
    BorderLineType change(&page);
    // Width -1 and a default ZVColor mean no change, so only the status is applied. JoinBorder
    // uses the same values below for lines that differ.
    change.width = -1;
    change.color = ZVColor();
    change.status = 0;
    table.SetCellBoundaryStyle(0, 0, kBorderRight, change);
    EXPECT_EQ(table.GetCellPage(0, 0)->BorderLines()[kBorderRight]->status, 0);
    EXPECT_EQ(table.GetCellPage(0, 1)->BorderLines()[kBorderLeft]->status, 0);
    EXPECT_EQ(table.GetCellPage(0, 1)->BorderLines()[kBorderLeft]->width, BorderLineType(&page).width);
    // One step for either cell that shares the line.
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{253, 253}));
    // Column 1 is the last, so there is no cell to its right; above cell (1, 1) lies cell 1.
    EXPECT_EQ(table.GetAdjacentCellIndex(0, 1, kBorderRight), -1);
    EXPECT_EQ(table.GetAdjacentCellIndex(1, 1, kBorderTop), 1);
    document.PerformUndoSteps();
    EXPECT_EQ(table.GetCellPage(0, 1)->BorderLines()[kBorderLeft]->status, 1);

    BorderLineType folded(&page);
    BorderLineType red(&page);
    red.color = ZVColor(1.0, 0.0, 0.0, 1.0);
    red.width = 40;
    JoinBorder(folded, BorderLineType(&page));
    // Colour and width differ between the two lines and become the no-change values, while the
    // status they share is kept.
    JoinBorder(folded, red);
    EXPECT_EQ(folded.color.method, kColorMethodNone);
    EXPECT_EQ(folded.width, -1);
    EXPECT_EQ(folded.status, 1);

    // The same line clicked twice goes off and on again; another width only changes it.
    BorderLineType line(&page);
    const ZVColor colour = line.color;
    ToggleBorder(line, 1, line.width, colour, nullptr);
    EXPECT_EQ(line.width, 0);
    ToggleBorder(line, 1, 20, colour, nullptr);
    EXPECT_EQ(line.width, 20);
    ToggleBorder(line, 1, 30, colour, nullptr);
    EXPECT_EQ(line.width, 30);
}

// The edges are multiplied by the page's scale, so a cell measures 100 units in the port.
TEST_F(Tables, DrawingSkipsCellsOutsideTheClipAndBordersOfNoWidth)
{
    Page& page = NewPage();
    const double scale = page.GetScale()->scale;
    ZVTableObject& table = Make(page, {0, 100 * scale, 200 * scale}, {0, 100 * scale});
    BorderLineType none(&page);
    none.width = 0;
    for (int side : {kBorderTop, kBorderLeft, kBorderBottom, kBorderRight}) {
        UndoDisabler noUndo(&table);
        // Cell 1 loses all four borders, and its left one is also cell 0's right one. That leaves
        // cell 0 with top, left and bottom.
        table.SetCellBoundaryStyle(1, side, none);
    }
    RecordingPort port;
    // The order is top, left, bottom, right: 100 wide, which covers the first column and ends
    // where the second begins.
    port.clip = {0, 0, 600, 100};
    CwPortBase* portRef = &port;
    table.Draw(portRef, nullptr);
    // Only the first cell is erased; its three lines of width are drawn, the shared one not.
    EXPECT_EQ(port.Count("erase rect"), 1);
    EXPECT_EQ(port.Count("line"), 3);
}

// ---- exchange trees ----

TEST_F(Tables, ATableReadsDrawsAndWritesBackTheSame)
{
    Page& source = NewPage();
    ZVTableObject& table = Make(source, {0, 400, 1000}, {0, 300, 500}, {200, 100, 0});
    Fill(*table.GetCellPage(1, 0));
    BorderLineType dashed(&source);
    dashed.status = 0;
    dashed.width = 60;
    {
        UndoDisabler noUndo(&table);
        // The bottom of cell (0, 1) is also the top of cell (1, 1), so the written text must name
        // both sides.
        table.SetCellBoundaryStyle(0, 1, kBorderBottom, dashed);
    }

    const std::unique_ptr<ZVXDocument> first = Written(source);
    ASSERT_TRUE(first);
    const std::string xml = zvxkit::WriteXML(*first);
    EXPECT_NE(xml.find("<table"), std::string::npos) << xml;
    EXPECT_NE(xml.find("Side=\"bottom\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("Side=\"top\""), std::string::npos) << xml;

    Page& read = Read(*first);
    ASSERT_EQ(read.Tables().size(), 1u);
    auto& copy = dynamic_cast<ZVTableObject&>(*read.Tables().front());
    EXPECT_EQ(copy.GetColumnEdges(), table.GetColumnEdges());
    EXPECT_EQ(copy.GetRowEdges(), table.GetRowEdges());
    EXPECT_EQ(copy.GetPos().x, 200);
    EXPECT_EQ(copy.GetCellPage(1, 0)->GetObjects().size(), 1u);
    EXPECT_EQ(copy.GetCellPage(0, 1)->BorderLines()[kBorderBottom]->status, 0);
    EXPECT_EQ(copy.GetCellPage(1, 1)->BorderLines()[kBorderTop]->width, 60);

    ModelSlot model;
    RecordingPort port;
    CwPortBase* portRef = &port;
    copy.Draw(portRef, nullptr);
    // No clip is set on this port, and all four cells are erased.
    EXPECT_EQ(port.Count("erase rect"), 4);
    EXPECT_GT(port.Count("line"), 0);

    // The writer numbers its nodes afresh from the document's largest id, which the read cell
    // pages raise: apart from the numbers the trees are the same.
    const std::unique_ptr<ZVXDocument> second = Written(read);
    ASSERT_TRUE(second);
    EXPECT_EQ(WithoutIds(zvxkit::WriteXML(*second)), WithoutIds(xml));
    // The bytes contain the new numbers too, so only the lengths are compared.
    EXPECT_EQ(zvxkit::WriteBinary(*second).size(), zvxkit::WriteBinary(*first).size());
}

// Borders that equal the default are left out of the tree.
TEST_F(Tables, DefaultBordersWriteNoBorderNodes)
{
    Page& source = NewPage();
    Make(source, {0, 400}, {0, 300});
    const std::string xml = zvxkit::WriteXML(*Written(source));
    EXPECT_NE(xml.find("<table"), std::string::npos);
    EXPECT_EQ(xml.find("<border"), std::string::npos) << xml;
}

// Cell i runs from 65536 * i to 65536 * i + 32768 on both axes, so no two cells share an edge and
// 200 cells need 400 different edges each way. The reader must return an error instead of building
// that grid.
TEST_F(Tables, CellsThatDoNotFormAGridAreRefused)
{
    // Cells strewn along a diagonal would ask for a grid of millions of empty cells.
    ZVXDocument tree(1);
    auto* page = new ZVXPage(2);
    // The tree takes ownership here; the plain pointer stays usable as long as the tree exists.
    tree.AddChild(std::unique_ptr<ZVXObject>(page));
    auto* table = new ZVXTable(3);
    page->AddChild(std::unique_ptr<ZVXObject>(table));
    for (int i = 0; i < 200; ++i) {
        auto cell = std::make_unique<ZVXPage>(10 + i);
        const std::int32_t at = i * 65536;
        cell->BoundingBox.Set(ZVXRectangle{at, at, at + 32768, at + 32768});
        table->AddChild(std::move(cell));
    }
    Page& read = NewPage();
    EXPECT_NE(ReadZVX(&read, &tree, kZVXReadInsert, 0, nullptr, {}), 0);
}

}  // namespace

// The table menu: rows and columns at the clicked place, deletions down to one, clearing and
// sizing the table to what its cells hold.

#include "ContextTestKit.h"

#include "TableObject.h"
#include "TableObjectServices.h"

#include <gtest/gtest.h>

namespace {

using namespace contextkit;
using Edges = std::vector<double>;

class TableCommands : public ::testing::Test {
protected:
    TableCommands() { InstallTableObjectServices(); }

    // Columns at x 0, 1000, 2000 and rows at y 0, 500, 1000 from the origin (1000, 1000).
    ZVTableObject& Table()
    {
        auto& table = dynamic_cast<ZVTableObject&>(*f.page.MakeZVTable(-1));
        {
            UndoDisabler noUndo(&table);
            table.AddCol(table.Columns(), -1);
            table.AddRow(table.Rows(), -1);
        }
        table.SetEdges({0, 1000, 2000}, {0, 500, 1000});
        table.SetPos({1000, 1000, 0});
        table.UpdatePageBoundingBoxes();
        table.SetLassoed(true);
        return table;
    }
    void ClickAt(double x, double y) { PrepareContextClick(f.document, {x, y, 0}); }

    Fixture f;
};

TEST_F(TableCommands, RowsAndColumnsGoInAtTheClickedPlace)
{
    ZVTableObject& table = Table();
    ASSERT_EQ(table.Rows(), 2);
    ASSERT_EQ(table.Columns(), 2);
    ClickAt(1500, 1200);  // first row, first column
    RunCommand(f.page, 1041);
    EXPECT_EQ(table.Rows(), 3);
    RunCommand(f.page, 1040);
    EXPECT_EQ(table.Rows(), 4);
    RunCommand(f.page, 1043);
    EXPECT_EQ(table.Columns(), 3);
    RunCommand(f.page, 1045);
    table.SetLassoed(true);  // a deletion ends the table's selection
    RunCommand(f.page, 1044);
    EXPECT_EQ(table.Rows(), 3);
    EXPECT_EQ(table.Columns(), 2);
    // A click outside the table adds nothing.
    table.SetLassoed(true);
    ClickAt(9000, 9000);
    RunCommand(f.page, 1041);
    EXPECT_EQ(table.Rows(), 3);
}

TEST_F(TableCommands, TheLastRowOrColumnCannotBeDeleted)
{
    ZVTableObject& table = Table();
    ClickAt(1500, 1200);
    RunCommand(f.page, 1045);
    EXPECT_EQ(table.Columns(), 1);
    table.SetLassoed(true);
    EXPECT_EQ(StatusOf(f.document, 1045).enable, kDisabled);
    EXPECT_EQ(StatusOf(f.document, 1044).enable, kEnabled);
    EXPECT_EQ(StatusOf(f.document, 1040).enable, kEnabled);
}

TEST_F(TableCommands, SizingToFitShrinksTheChosenCellsToTheirContentsWithOneUndoStep)
{
    ZVTableObject& table = Table();
    // One cell chosen: the others keep their sizes, so every row and column keeps its largest.
    table.GetSelectedSet().Clear();
    table.GetSelectedSet().Insert(0);
    RunCommand(f.page, 1047);
    EXPECT_EQ(table.GetColumnEdges(), (Edges{0, 1000, 2000}));
    EXPECT_EQ(table.GetRowEdges(), (Edges{0, 500, 1000}));
    EXPECT_EQ(table.GetCellHAlignment(0, 0), 177);
    EXPECT_EQ(table.GetCellVAlignment(0, 0), 180);
    EXPECT_EQ(table.GetCellHAlignment(1, 1), 0);

    // The whole table (lassoed): empty cells shrink to the margin, alike.
    table.SetLassoed(true);
    f.document.undoSteps.clear();
    RunCommand(f.page, 1047);
    const Edges& columns = table.GetColumnEdges();
    const Edges& rows = table.GetRowEdges();
    EXPECT_DOUBLE_EQ(columns[1] - columns[0], columns[2] - columns[1]);
    EXPECT_DOUBLE_EQ(rows[1] - rows[0], rows[2] - rows[1]);
    EXPECT_LT(columns[2], 2000);
    EXPECT_EQ(table.GetCellHAlignment(1, 1), 177);
    EXPECT_FALSE(f.document.undoSteps.empty());
}

}  // namespace

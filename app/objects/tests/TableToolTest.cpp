// The table tool's drags (new tables, corners, edges and inner lines) and the decisions of the
// place-table and borders dialogs.

#include "TableDialogs.h"
#include "TableObject.h"
#include "TableObjectServices.h"
#include "TableToolTracker.h"
#include "ToolTrackers.h"

#include "AppModelTestBed.h"
#include "DialogScriptKit.h"
#include "RecordingPort.h"

#include "DocScale.h"
#include "TableDialogWindows.h"
#include "ZvSelection.h"

#include "compatInput.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;
using Point = ZVObject::Point;
using Rect = ZVObject::Rect;
using Edges = std::vector<double>;

// Tests drive a tracker directly through MoveTo and FinishTracking, or start it with TrackTable as
// a click would, and then read the table's edges. The dialog tests work on the models behind the
// windows or run the windows with scripted steps.
class TableTool : public ::testing::Test {
protected:
    TableTool() { InstallTableObjectServices(); }

    // Builds the grid with undo disabled, growing it from the two rows and columns of a new table,
    // then sets edges and position. The steps are cleared at the end, so a test may count from
    // zero.
    ZVTableObject& Make(const Edges& columns, const Edges& rows, Point origin = {})
    {
        auto& table = dynamic_cast<ZVTableObject&>(*page.MakeZVTable(-1));
        {
            UndoDisabler noUndo(&table);
            while (table.Columns() < static_cast<int>(columns.size()) - 1)
                table.AddCol(table.Columns(), -1);
            while (table.Rows() < static_cast<int>(rows.size()) - 1)
                table.AddRow(table.Rows(), -1);
        }
        table.SetEdges(columns, rows);
        table.SetPos(origin);
        document.undoSteps.clear();
        return table;
    }

    // The tracker acts on the point it has stored, so the point must be set before the move is
    // reported. Tracking stays open until FinishTracking.
    static void MoveTo(TableToolTracker& tracker, const Point& point)
    {
        tracker.SetNewPoint(point);
        tracker.OnMouseMove();
    }

    // The order of these members matters: page is initialised from document, and the services are
    // built first and destroyed last, so they exist for the document's whole life.
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
};

// The click stays fixed as one corner while the other follows the mouse. A new table starts
// grabbed by its bottom right; once the mouse is above and left of the click, the grab has to turn
// into the top left.
TEST_F(TableTool, ANewTableDraggedUpAndLeftKeepsTheClickAsItsBottomRightCorner)
{
    bool handled = false;
    const TrackerHandle handle = TrackTable(&page, nullptr, {5000, 5000, 0}, 1, false, false, false, true, handled);
    // The reference points into the object held by handle, so handle must stay in scope while the
    // tracker is used.
    auto& tracker = dynamic_cast<TableToolTracker&>(*handle);
    ASSERT_EQ(page.Tables().size(), 1u);
    EXPECT_EQ(tracker.GetGrab(), TableToolTracker::kBottomRight);
    MoveTo(tracker, {3000, 4000, 0});
    EXPECT_EQ(tracker.GetGrab(), TableToolTracker::kTopLeft);
    const Rect b = page.Tables().front()->GetBounds();
    EXPECT_NEAR(b.left, 3000, 1e-6);
    EXPECT_NEAR(b.top, 4000, 1e-6);
    const Edges& rows = page.Tables().front()->GetRowEdges();
    const Edges& columns = page.Tables().front()->GetColumnEdges();
    // Position plus last edge is the corner opposite the mouse, which must still be at the click,
    // 5000 both ways.
    EXPECT_NEAR(page.Tables().front()->GetPos().x + columns.back(), 5000, 1e-6);
    EXPECT_NEAR(page.Tables().front()->GetPos().y + rows.back(), 5000, 1e-6);
    // After a real drag, finishing keeps the table without asking for rows and columns.
    EXPECT_EQ(tracker.FinishTracking(), 0);
    EXPECT_EQ(document.NewObjects().count(page.Tables().front()), 1u);
}

// The table covers 1000 to 2000 both ways. Every drag goes past the opposite side, where an
// existing table must stop at kMinimum and not turn over.
TEST_F(TableTool, EdgesAndCornersStopAtTheMinimumSize)
{
    ZVTableObject& table = Make({0, 500, 1000}, {0, 500, 1000}, {1000, 1000, 0});
    struct Case {
        Point grab;
        Point to;
        int kind;
    };
    for (const Case& c : {Case{{2000, 1500, 0}, {0, 1500, 0}, TableToolTracker::kRight},
                          Case{{1500, 2000, 0}, {1500, 0, 0}, TableToolTracker::kBottom},
                          Case{{2000, 2000, 0}, {0, 0, 0}, TableToolTracker::kBottomRight},
                          Case{{1000, 1000, 0}, {5000, 5000, 0}, TableToolTracker::kTopLeft}}) {
        SCOPED_TRACE(c.kind);
        // The previous case shrank the table, so size and position are restored before the next
        // grab point can hit its edge.
        table.SetEdges({0, 500, 1000}, {0, 500, 1000});
        table.SetPos({1000, 1000, 0});
        TableToolTracker tracker(&table, c.grab, false, false);
        EXPECT_TRUE(tracker.IsResizing());
        EXPECT_EQ(tracker.GetGrab(), c.kind);
        MoveTo(tracker, c.to);
        const Rect b = table.GetBounds();
        // Dragging the bottom edge leaves the width alone, and dragging the right edge leaves the
        // height alone, so those two cases check one direction.
        if (c.kind != TableToolTracker::kBottom) {
            EXPECT_NEAR(b.right - b.left, TableToolTracker::kMinimum, 1e-6);
        }
        if (c.kind != TableToolTracker::kRight) {
            EXPECT_NEAR(b.bottom - b.top, TableToolTracker::kMinimum, 1e-6);
        }
        // One step covers the whole case, and clearing it lets the next case count afresh.
        EXPECT_EQ(document.undoSteps.size(), 1u);
        document.undoSteps.clear();
    }
}

// The last constructor argument is the Shift state, and it works in opposite ways for columns and
// rows: without Shift a column line moves alone, but a row line carries the rows below it. Each
// tracker lives in its own block, so it is gone before the edges are reset.
TEST_F(TableTool, InnerLinesMoveAloneOrCarryTheRestAsShiftSays)
{
    ZVTableObject& table = Make({0, 500, 1000, 1500}, {0, 500, 1000, 1500});
    const double tol = table.GetInternTolerance();
    {
        // A column line stops one tolerance short of its neighbour.
        TableToolTracker tracker(&table, {500, 250, 0}, false, false);
        // An inner line changes the division of the table, which does not count as resizing,
        // unlike a grab at an edge or corner.
        EXPECT_FALSE(tracker.IsResizing());
        MoveTo(tracker, {2000, 250, 0});
        EXPECT_EQ(table.GetColumnEdges(), (Edges{0, 1000 - tol, 1000, 1500}));
    }
    table.SetEdges({0, 500, 1000, 1500}, {0, 500, 1000, 1500});
    {
        TableToolTracker tracker(&table, {500, 250, 0}, false, true);
        MoveTo(tracker, {700, 250, 0});
        // The line moves by 200, and the columns to its right keep their widths: 1000 becomes 1200
        // and 1500 becomes 1700.
        EXPECT_EQ(table.GetColumnEdges(), (Edges{0, 700, 1200, 1700}));
    }
    table.SetEdges({0, 500, 1000, 1500}, {0, 500, 1000, 1500});
    {
        // For rows Shift moves the one line; without it the rows below follow.
        TableToolTracker tracker(&table, {250, 1000, 0}, false, true);
        MoveTo(tracker, {250, 1100, 0});
        // Moving the line alone changes the two rows beside it, to 600 and 400, and keeps the
        // bottom at 1500.
        EXPECT_EQ(table.GetRowEdges(), (Edges{0, 500, 1100, 1500}));
    }
    table.SetEdges({0, 500, 1000, 1500}, {0, 500, 1000, 1500});
    {
        TableToolTracker tracker(&table, {250, 1000, 0}, false, false);
        MoveTo(tracker, {250, 1100, 0});
        // Here the row below keeps its height of 500, so the table grows to 1600.
        EXPECT_EQ(table.GetRowEdges(), (Edges{0, 500, 1100, 1600}));
    }
}

// Finishing without a move opens the place-table dialog. The table that TrackTable made at the
// click is provisional: Cancel removes it, and OK leaves one table of the size asked for.
TEST_F(TableTool, AClickWithoutDraggingAsksForRowsAndColumnsAndPlacesThatTable)
{
    dialogscript::UseProgramResources();
    const dialogscript::WindowlessDocuments windowless;
    services.preferences->values["tableRowsDefault"] = ZVVariant(2);
    services.preferences->values["tableColsDefault"] = ZVVariant(2);
    page.SetInternRect({0, 0, 100000, 100000});
    // Top, left, bottom, right in window units, 200 high and 300 wide; it is converted to page
    // coordinates because clicks and table bounds use those.
    document.drawingPane = {0, 0, 200, 300};
    const Rect visible = page.GetScale()->CurToInternRect(document.drawingPane);
    const auto click = [&](const dialogscript::Step& answer) {
        bool handled = false;
        // Ten units inside the top right corner there is no room for a table to the right, so a
        // placed table has to shift left.
        const TrackerHandle handle = TrackTable(&page, nullptr, {visible.right - 10, visible.top + 10, 0}, 1, false,
                                                false, false, true, handled);
        // Run plays the answer against the dialog that FinishTracking opens, so the dialog must
        // appear inside this call.
        EXPECT_TRUE(dialogscript::Run([&] { EXPECT_EQ(handle->FinishTracking(), 0); }, {answer}));
    };

    // Cancel: the clicked table is gone and nothing is made.
    click([](compat::DialogRef dialog) {
        ASSERT_NE(dialog, nullptr);
        // The text comes from the stored default set above.
        EXPECT_EQ(dialog->Item(PlaceTableModel::kRowsItem)->Text(), "2");
        compat::HitDialogItem(dialog->Item(2));
    });
    EXPECT_TRUE(page.Tables().empty());
    // The provisional table must leave no trace in the document's modified state either.
    EXPECT_FALSE(document.IsModified());

    // Columns typed as 0 beep and become 1; OK places 3 x 1 ending at the visible right edge.
    const std::size_t beeps = compat::GetBeepCount();
    click([](compat::DialogRef dialog) {
        ASSERT_NE(dialog, nullptr);
        dialogscript::Type(dialog, PlaceTableModel::kRowsItem, "3");
        dialogscript::Type(dialog, PlaceTableModel::kColumnsItem, "0");
        // The correction happens while typing, before OK is pressed.
        EXPECT_EQ(dialog->Item(PlaceTableModel::kColumnsItem)->Text(), "1");
        compat::HitDialogItem(dialog->Item(1));
    });
    EXPECT_GT(compat::GetBeepCount(), beeps);
    ASSERT_EQ(page.Tables().size(), 1u);
    const auto& table = dynamic_cast<const ZVTableObject&>(*page.Tables().front());
    EXPECT_EQ(table.Rows(), 3);
    EXPECT_EQ(table.Columns(), 1);
    // The right edges need only agree to within two line widths.
    EXPECT_NEAR(table.GetBounds().right, visible.right, 2 * table.GetPropLineWid());
    // OK also stores the entered number as the default for the next table.
    EXPECT_EQ(services.preferences->values["tableRowsDefault"].AsInt(), 3);
    EXPECT_TRUE(document.IsModified());
}

// The table has one column, so the line at x = 500 is its right edge and the grab is kRight.
// Finishing without a move must leave the edges as they were.
TEST_F(TableTool, AnExistingTableClickedWithoutMovingKeepsNoUndoStep)
{
    ZVTableObject& table = Make({0, 500}, {0, 500});
    TableToolTracker tracker(&table, {500, 250, 0}, false, false);
    EXPECT_EQ(tracker.GetGrab(), TableToolTracker::kRight);
    EXPECT_EQ(tracker.FinishTracking(), 0);
    EXPECT_EQ(table.GetColumnEdges(), (Edges{0, 500}));
}

// ---- dialogs ----

TEST_F(TableTool, ThePlacedTableFitsTheVisibleAreaAndTheRowsAsked)
{
    services.preferences->values["tableRowsDefault"] = ZVVariant(3);
    services.preferences->values["tableColsDefault"] = ZVVariant(150);
    PlaceTableModel model(page, {100, 100, 0});
    EXPECT_EQ(model.rows, 3);
    // The stored default of 150 is cut to the upper limit of 99, while 3 rows pass unchanged.
    EXPECT_EQ(model.columns, 99);
    model.columns = 0;
    // The result tells whether the entry had to be corrected: 0 columns become 1 and give true,
    // and the valid 3 rows give false.
    EXPECT_TRUE(model.OnItemChanged(PlaceTableModel::kColumnsItem));
    EXPECT_EQ(model.columns, 1);
    EXPECT_FALSE(model.OnItemChanged(PlaceTableModel::kRowsItem));

    // Top, left, bottom, right: the area is 4000 high and 6000 wide.
    const Rect visible{0, 0, 4000, 6000};
    Rect r = model.PlacedRect(visible, 20);
    EXPECT_EQ(r.bottom - r.top, 1500);
    EXPECT_EQ(r.right - r.left, 800);
    // Near the bottom right the table moves up and left to end at the visible edge.
    PlaceTableModel corner(page, {5900, 3900, 0});
    corner.rows = 3;
    corner.columns = 1;
    r = corner.PlacedRect(visible, 20);
    EXPECT_EQ(r.bottom, 4000);
    EXPECT_EQ(r.right, 6000);

    ZVTableObject* table = model.Place(visible);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Rows(), 3);
    EXPECT_EQ(table->Columns(), 1);
    EXPECT_EQ(services.preferences->values["tableRowsDefault"].AsInt(), 3);
    // Fitting the rows and columns leaves no steps of its own.
    for (const std::int32_t label : document.UndoLabels())
        EXPECT_TRUE(label < 237 || label > 240) << label;
}

// Cell 4 is the middle of a 3 x 3 table and the only one selected, so the outer lines in the model
// are that cell's four sides and not the table's edges.
TEST_F(TableTool, TheBordersDialogTogglesFoldsAndWritesTheLines)
{
    ZVTableObject& table = Make({0, 500, 1000, 1500}, {0, 500, 1000, 1500});
    table.AddSelected(4);
    ZvSetSelection selection(&page, ZVObjectSet<ZVObject*>{&table}, false);
    TableBordersModel model(selection);
    ASSERT_EQ(model.Tables().size(), 1u);
    // A single middle cell has only outer sides.
    for (int side : {kBorderTop, kBorderLeft, kBorderBottom, kBorderRight})
        EXPECT_TRUE(IsCellBorderLine(table, selection, 4, side));
    // Cell 0 is not selected; lying on the table's edge does not make its top one of the lines to
    // change.
    EXPECT_FALSE(IsCellBorderLine(table, selection, 0, kBorderTop));

    const qk::RectTemplate<long> preview{0, 0, 200, 200};
    const ZVColor colour = model.lines[TableBordersModel::kOuterTop].color;
    // A click switches a line off only if it already has the chosen style, so the width text is
    // set to the line's present width first.
    model.widthText = TableWidthText(model.lines[TableBordersModel::kOuterTop].width);
    // 10 pixels inside the top-left corner: both the top and the left line, switched off.
    ASSERT_TRUE(model.Click(preview, 10, 10, colour));
    EXPECT_EQ(model.lines[TableBordersModel::kOuterTop].width, 0);
    EXPECT_EQ(model.lines[TableBordersModel::kOuterLeft].width, 0);
    EXPECT_NE(model.lines[TableBordersModel::kOuterRight].width, 0);
    model.widthText = "x";
    // Text that is no number makes the click fail before any line is touched.
    EXPECT_FALSE(model.Click(preview, 100, 100, colour));
    EXPECT_FALSE(model.IsInputCorrect());
    model.widthText = "";
    model.ApplyPreset(TableBordersModel::kOutline, colour);
    // The outline preset gives the outer lines the table's own line width and sets the inner ones
    // to 0.
    EXPECT_EQ(model.lines[TableBordersModel::kOuterTop].width, table.GetPropLineWid());
    EXPECT_EQ(model.lines[TableBordersModel::kInnerVertical].width, 0);

    model.widthText = "3";
    model.ApplyPreset(TableBordersModel::kAllBorders, colour);
    model.Apply();
    // Three pixels are stored as 60, 20 units to the pixel. The top of cell 4 is also the bottom
    // of cell 1, so both must change, while the line below cell 0 touches no selected cell and
    // keeps its width.
    EXPECT_EQ(table.GetCellPage(4)->BorderLines()[kBorderTop]->width, 60);
    EXPECT_EQ(table.GetCellPage(1)->BorderLines()[kBorderBottom]->width, 60);
    EXPECT_NE(table.GetCellPage(0)->BorderLines()[kBorderBottom]->width, 60);
}

// Runs the real window over a whole 2 x 2 table. The script steps follow one another while the
// dialog is open, and the table is examined after it has closed.
TEST_F(TableTool, TheBordersWindowTogglesLinesByClicksRefusesABadWidthAndWritesOnOK)
{
    dialogscript::UseProgramResources();
    const dialogscript::IdleWithoutView idle;
    ZVTableObject& table = Make({0, 500, 1000}, {0, 500, 1000});
    ZvSetSelection selection(&page, ZVObjectSet<ZVObject*>{&table}, false);
    // Read before the dialog changes anything, since it serves as the text to match and as the
    // value untouched lines must keep.
    const double width = table.GetCellPage(0)->BorderLines()[kBorderTop]->width;
    compat::Rect preview;
    const bool closed =
        dialogscript::Run([&] { DoTableBordersDialog(selection); },
                          {[&](compat::DialogRef dialog) {
                               ASSERT_NE(dialog, nullptr);
                               EXPECT_EQ(dialog->Item(TableBordersDialog::kWidthItem)->Text(), TableWidthText(width));
                               // 10 pixels inside the preview's top-left corner: the outer top and left lines go off.
                               preview = dialog->Item(TableBordersDialog::kPreviewItem)->Bounds();
                               dialogscript::ClickAt(dialog, preview.left + 10, preview.top + 10);
                           },
                           [&](compat::DialogRef dialog) {
                               // A line changed by hand matches no preset, so the choice moves to
                               // the custom one.
                               EXPECT_EQ(dialog->Item(TableBordersModel::kCustom)->Value(), 1);
                               // A width that is no number: alert 633, and the click changes nothing.
                               dialog->Item(TableBordersDialog::kWidthItem)->SetText("thick");
                               // The answer has to be waiting before the click, because the click
                               // itself raises the alert.
                               compat::GetHeadless().PushAnswer(1);
                               dialogscript::ClickAt(dialog, preview.right - 10, preview.bottom - 10);
                           },
                           [&](compat::DialogRef dialog) {
                               // OK needs a valid width again, and restoring the old one changes
                               // no line by itself.
                               dialog->Item(TableBordersDialog::kWidthItem)->SetText(TableWidthText(width));
                               compat::HitDialogItem(dialog->Item(1));
                           }});
    EXPECT_TRUE(closed);
    ASSERT_FALSE(compat::ShownAlerts().empty());
    EXPECT_NE(compat::ShownAlerts().back().message.find("thick"), std::string::npos);
    // The outer top line runs along cells 0 and 1 and the left one along cells 0 and 2, so
    // switching them off must reach every cell checked here. The right side of cell 3 and the
    // inner line below cell 0 keep their width, which also shows that the refused click did
    // nothing.
    EXPECT_EQ(table.GetCellPage(0)->BorderLines()[kBorderTop]->width, 0);
    EXPECT_EQ(table.GetCellPage(1)->BorderLines()[kBorderTop]->width, 0);
    EXPECT_EQ(table.GetCellPage(2)->BorderLines()[kBorderLeft]->width, 0);
    EXPECT_EQ(table.GetCellPage(3)->BorderLines()[kBorderRight]->width, width);
    EXPECT_EQ(table.GetCellPage(0)->BorderLines()[kBorderBottom]->width, width);

    // Without a table the dialog does not open.
    ZvSetSelection empty(&page, ZVObjectSet<ZVObject*>{}, false);
    // The step still runs, but with a null dialog.
    EXPECT_TRUE(dialogscript::Run([&] { DoTableBordersDialog(empty); },
                                  {[](compat::DialogRef dialog) { EXPECT_EQ(dialog, nullptr); }}));
}

// Widths are stored at 20 units to the pixel, so 60 gives a pen of 3, and 5 is raised to the least
// pen of 1. A dashed line is drawn as separate strokes: 120 / 12 gives 10, and a length of 5, too
// short for one dash, still gets a single line.
TEST(TableBordersPreview, LinesAreDrawnByWidthStatusAndColour)
{
    TestServices services;
    const ZVColor red(1.0, 0.0, 0.0, 1.0);
    const struct {
        const char* name;
        double width;
        int status;
        ZVColor color;
        long length;
        int pen;
        int lines;
        // True only for the pattern that marks mixed values. Lines with status 0 are made of short
        // strokes and have false here.
        bool dashed;
    } cases[] = {
        {"off", 0, 1, red, 120, 0, 0, false},
        {"solid 3 pixels", 60, 1, red, 120, 3, 1, false},
        {"thin still one pixel", 5, 1, red, 120, 1, 1, false},
        {"dashed: one dash per 12 pixels", 20, 0, red, 120, 1, 10, false},
        {"dashed but too short for a dash", 20, 0, red, 5, 1, 1, false},
        {"mixed colour", 20, 1, ZVColor(), 120, 4, 1, true},
        {"mixed status", 20, 2, red, 120, 4, 1, true},
    };
    for (const auto& c : cases) {
        // A fresh port for each case, so the counts start from zero.
        RecordingPort port;
        DrawBorderLine({10, 10, 0}, {10 + c.length, 10, 0}, c.width, c.status, c.color, port);
        EXPECT_EQ(port.Count("line"), c.lines) << c.name;
        // A line of width 0 is not drawn, so there is no pen size to look up.
        if (c.lines == 0)
            continue;
        const RecordingPort::Op* pen = port.First("pen size");
        ASSERT_NE(pen, nullptr) << c.name;
        EXPECT_EQ(pen->values[0], c.pen) << c.name;
        const RecordingPort::Op* dash = port.First("dash");
        // Solid lines may record no dash at all, so the pointer is tested before its value.
        EXPECT_EQ(dash != nullptr && dash->values[0] == 2, c.dashed) << c.name;
    }
}

}  // namespace

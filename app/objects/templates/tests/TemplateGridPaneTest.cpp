/*
 * Checks the pane that lays out a template document as a grid: where cells lie, how scrolling
 * shifts them, which template a click picks, which cursor a point gets and what is drawn. The
 * tests build a TemplateDocument from rows and columns, call free functions on it and look at the
 * results, the scroll bar, the page index or a recording port. Cells are 50 wide and 40 tall and
 * are numbered row by row from 0.
 */
#include "TemplateGridPane.h"

#include "Document.h"
#include "RecordingPort.h"
#include "TemplateTestKit.h"
#include "ZvFileTypeService.h"

#include <gtest/gtest.h>

namespace {

using tpltest::TemplateDocument;
using Pixel = qk::PointTemplate3D<long>;

// The order is top, left, bottom, right, so one comparison covers all four edges and a failure
// prints them together.
template <class T>
std::vector<T> Edges(const qk::RectTemplate<T>& r)
{
    return {r.top, r.left, r.bottom, r.right};
}

class TemplateGridPaneTest : public ::testing::Test {
protected:
    testbed::TestServices services;
};

TEST_F(TemplateGridPaneTest, CellsFollowRowsColumnsAndTheScrollOffset)
{
    TemplateDocument document(2, 3);
    // With three columns, index 4 is row 1, column 1. It starts at 1 * 40 and 1 * 50 and ends one
    // pixel before the next cell, at 79 and 99.
    EXPECT_EQ(Edges(GetTplRect(*document.At(4))), (std::vector<long>{40, 50, 79, 99}));
    document.bar->value = 40;
    EXPECT_EQ(Edges(GetTplRect(*document.At(4))), (std::vector<long>{0, 50, 39, 99}));
    // A page not in the list counts as the first.
    Page stray(&document, nullptr);
    // Cell 0 spans 0 to 39, and the scroll value of 40 moves it to -40 to -1.
    EXPECT_EQ(Edges(GetTplRect(stray)), (std::vector<long>{-40, 0, -1, 49}));
}

TEST_F(TemplateGridPaneTest, ArrowScrollingMovesByOneCellAndStaysInRange)
{
    TemplateDocument document(3, 2);
    SetTplScrollBarMax(document);
    EXPECT_EQ(document.bar->max, 3 * 40 + 5);
    EXPECT_EQ(document.bar->viewSize, 200);
    const long before = GetTplRect(*document.At(2)).top;
    HandleTemplateScrollbarDownArrow(document, nullptr);
    EXPECT_EQ(GetTplRect(*document.At(2)).top, before - 40);
    // From 40 the steps reach 80 and 120, then the maximum of 125 stops them.
    for (int i = 0; i < 10; ++i)
        HandleTemplateScrollbarDownArrow(document, nullptr);
    EXPECT_EQ(document.bar->value, 125);
    // Pages step by the whole cells that fit: (200 - 40 - 5) / 40 = 3 cells.
    HandleTemplateScrollbarPageUp(document, nullptr);
    // 125 - 3 * 40 = 5.
    EXPECT_EQ(document.bar->value, 5);
    // A shorter grid lowers a value above its new range.
    document.SetTemplateGrid(1, 2, 50, 40);
    document.bar->value = 100;
    SetTplScrollBarMax(document);
    // One row gives a maximum of 1 * 40 + 5 = 45.
    EXPECT_EQ(document.bar->value, 45);
}

TEST_F(TemplateGridPaneTest, ClickInACellSelectsItsTemplateAndOutsideTheGridNot)
{
    TemplateDocument document(2, 3);
    // Points are given as x, y: 125 / 50 is column 2 and 20 / 40 is row 0, so the index is 0 * 3 +
    // 2 = 2.
    TrackTplPane(document, Pixel(125, 20, 0));
    EXPECT_EQ(document.GetMainPageIndex(), 2);
    EXPECT_EQ(document.GetActiveTemplateIndex(), 2);
    // The shown template takes the old one's page rectangle.
    EXPECT_EQ(Edges(document.At(2)->GetPageInternRectInContainingCoords()), (std::vector<double>{0, 0, 10000, 8000}));
    // Column 3 would compute to index 3, which is a valid cell of the next row, so a check of the
    // index alone would not catch this point.
    TrackTplPane(document, Pixel(160, 20, 0));  // right of the last column
    TrackTplPane(document, Pixel(10, 100, 0));  // below the last row
    EXPECT_EQ(document.GetMainPageIndex(), 2);
    TrackTplPane(document, Pixel(60, 50, 0));
    EXPECT_EQ(document.GetMainPageIndex(), 4);
}

TEST_F(TemplateGridPaneTest, SelectTemplateIgnoresIndicesOutOfRangeAndTheCurrentOne)
{
    TemplateDocument document(1, 2);
    // Valid indices are 0 and 1, so -1 and 2 lie just outside, and 0 is already shown.
    for (int index : {-1, 2, 0})
        SelectTemplate(document, index);
    EXPECT_EQ(document.GetMainPageIndex(), 0);
    EXPECT_TRUE(document.calls.empty());
    SelectTemplate(document, 1);
    EXPECT_EQ(document.GetMainPageIndex(), 1);
    EXPECT_EQ(document.calls, std::vector<std::string>{"NothingLassoed"});
}

TEST_F(TemplateGridPaneTest, CursorAndResizeCorner)
{
    // This value gives the t = 2 of the corner below.
    services.preferences->values["tolerance"] = ZVVariant(4);
    TemplateDocument document(2, 3);
    // Grid 150 x 80; the corner spans x 143..151 and y 73..81 with t = 2.
    EXPECT_TRUE(ResizingPalette(document, Pixel(143, 73, 0)));
    EXPECT_TRUE(ResizingPalette(document, Pixel(151, 81, 0)));
    // 152 and 142 are the first x positions outside the corner on either side, while y stays
    // within it.
    EXPECT_FALSE(ResizingPalette(document, Pixel(152, 80, 0)));
    EXPECT_FALSE(ResizingPalette(document, Pixel(142, 80, 0)));
    EXPECT_EQ(TplCursor(document, Pixel(150, 80, 0), false), kTemplateResizeCursor);
    EXPECT_EQ(TplCursor(document, Pixel(20, 20, 0), false), 0);
    EXPECT_EQ(TplCursor(document, Pixel(20, 195, 0), false), kTemplateSplitCursor);
    EXPECT_EQ(TplCursor(document, Pixel(20, 400, 0), false), kTemplateSplitCursor);
}

TEST_F(TemplateGridPaneTest, GridLinesAndHighlightOfTheCurrentTemplate)
{
    TemplateDocument document(2, 2);
    testbed::RecordingPort port;
    EXPECT_EQ(DrawAllTemplates(document, port, true), 0);
    // Two horizontal and two vertical lines, and the main page's cell highlighted.
    EXPECT_EQ(port.Count("line"), 4);
    // An assertion, because the next line dereferences the recorded call.
    ASSERT_EQ(port.Count("hilite rect"), 1);
    EXPECT_EQ(port.First("hilite rect")->values, (std::vector<double>{0, 0, 39, 49}));
}

TEST_F(TemplateGridPaneTest, LastTemplateWithoutThumbnailLeavesOutTheGridLines)
{
    testbed::ScopedService<ZvFileTypeService> noPdf{ZvServices::FileTypes(), std::make_shared<tpltest::NoPDF>()};
    TemplateDocument document(1, 2);
    document.At(1)->InvalidateTemplatePict();
    testbed::RecordingPort port;
    EXPECT_EQ(DrawTemplate(*document.At(1), port, true), -108);
    // The last cell's error becomes the result of the whole drawing.
    EXPECT_EQ(DrawAllTemplates(document, port, true), -108);
    EXPECT_EQ(port.Count("line"), 0);
    // The first cell was still drawn.
    EXPECT_EQ(port.Count("erase rect"), 1);
}

TEST_F(TemplateGridPaneTest, InvalidatingDropsEveryThumbnailAndTheGridPicture)
{
    TemplateDocument document(1, 2);
    // Without a picture set first, the last check would hold even if nothing were dropped.
    document.SetTemplatePicture(std::make_shared<CwPict>());
    InvalAllTemplates(document);
    EXPECT_FALSE(document.At(0)->HasTemplatePict());
    EXPECT_FALSE(document.At(1)->HasTemplatePict());
    EXPECT_FALSE(document.GetTemplatePicture());
}

}  // namespace

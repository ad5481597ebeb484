// The PDF writer's sink: pages of its own PDF with their media boxes, operators executed on the
// context (paths, colours, fills, splines, bad operands), judged by rendering the PDF with poppler.

#include "PDFSink.h"

#include "AppModelTestBed.h"
#include "PdfReadBack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using testbed::PdfReadBack;

// Draws through a sink of its own and hands back the finished PDF.
template <typename Draw>
std::string MakePdf(const qk::RectTemplate<long>& page, Draw draw)
{
    std::shared_ptr<std::string> pdf;
    {
        // As the PDF of a selection makes it: the sink's rectangle is the page's, origin and all.
        PDFSink sink(compat::CGRectMake(static_cast<double>(page.left), static_cast<double>(page.top),
                                        static_cast<double>(page.right - page.left),
                                        static_cast<double>(page.bottom - page.top)),
                     nullptr);
        sink.StartPage(page, 1.0f / 20);
        draw(sink);
        sink.EndPage();
        pdf = sink.GetPDF();
    }
    return *pdf;
}

TEST(PDFSink, MediaBoxesFollowThePageRectangles)
{
    std::shared_ptr<std::string> pdf;
    {
        PDFSink sink(compat::CGRectMake(0, 0, 200, 100), nullptr);
        sink.StartPage({0, 0, 1, 200}, 1);  // 1 unit high: 1 point
        sink.EndPage();
        sink.StartPage({10, 0, 110, 300}, 1);  // 100 units high: 99 points
        sink.EndPage();
        pdf = sink.GetPDF();
    }
    PdfReadBack reader(*pdf);
    ASSERT_EQ(reader.Pages(), 2);
    const auto boxes = reader.MediaBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_DOUBLE_EQ(boxes[0].first, 200);
    EXPECT_DOUBLE_EQ(boxes[0].second, 1);
    EXPECT_DOUBLE_EQ(boxes[1].first, 300);
    EXPECT_DOUBLE_EQ(boxes[1].second, 99);
}

TEST(PDFSink, FillsRunDownwardInDocumentUnits)
{
    // A red square in the top left quarter of a 100 x 100 point page, drawn in document units; the
    // page anywhere on the drawing (a selection's PDF starts where the selection does).
    for (const auto& [left, top] : {std::pair{0L, 0L}, {250L, 400L}}) {
        const std::string pdf = MakePdf({top, left, top + 101, left + 100}, [&](PDFSink& sink) {
            sink.PSnum(65535);
            sink.PSnum(0);
            sink.PSnum(0);
            sink.PSstrn(33);
            sink.PSstrn(17);
            sink.PSnum(left * 20);
            sink.PSnum(top * 20);
            sink.PSstrn(18);
            for (const auto& [x, y] : {std::pair{1000, 0}, {1000, 1000}, {0, 1000}}) {
                sink.PSnum(left * 20 + x);
                sink.PSnum(top * 20 + y);
                sink.PSstrn(19);
            }
            sink.PSstrn(20);
            sink.PSstrn(36);
        });
        const auto page = PdfReadBack(pdf).Render(1);
        EXPECT_EQ(page.At(20, 20), 0xFF0000u) << left << "," << top;
        EXPECT_EQ(page.At(70, 20), 0xFFFFFFu) << left << "," << top;
        EXPECT_EQ(page.At(20, 70), 0xFFFFFFu) << left << "," << top;
    }
}

TEST(PDFSink, BadOperandsDrawNothingAndNeverThrow)
{
    const std::string pdf = MakePdf({0, 0, 101, 100}, [](PDFSink& sink) {
        // Operators with too few operands, a curve through a point that is not a number, a
        // spline of two points (nothing drawn, the path cleared) and the whole-page fill of
        // operator 67 last in green.
        for (int op : {18, 19, 28, 30, 33, 58, 59, 60, 14, 45, 53})
            sink.PSstrn(op);
        for (double v : {0.0, 0.0, std::nan(""), 10.0, 20.0, 20.0}) {
            sink.PSnum(v);
        }
        sink.PSstrn(58);
        sink.PSnum(0);
        sink.PSnum(65535);
        sink.PSnum(0);
        sink.PSstrn(67);
    });
    PdfReadBack reader(pdf);
    ASSERT_EQ(reader.Pages(), 1);
    // The draw rectangle is empty: nothing is filled.
    EXPECT_EQ(reader.Render(1).At(50, 50), 0xFFFFFFu);
}

TEST(PDFSink, CirclesOfOperator60AreWhole)
{
    const std::string pdf = MakePdf({0, 0, 101, 100}, [](PDFSink& sink) {
        sink.PSnum(0);
        sink.PSnum(0);
        sink.PSnum(65535);
        sink.PSstrn(33);
        sink.PSstrn(17);
        for (double v : {1000.0, 1000.0, 600.0, 0.0, 360.0})
            sink.PSnum(v);
        sink.PSstrn(60);
        sink.PSstrn(20);
        sink.PSstrn(36);
    });
    const auto page = PdfReadBack(pdf).Render(1);
    // The disc of radius 30 points about (50, 50): filled on all four sides of the centre.
    for (const auto& [x, y] : {std::pair{25, 50}, {75, 50}, {50, 25}, {50, 75}})
        EXPECT_EQ(page.At(x, y), 0x0000FFu) << x << "," << y;
}

TEST(PDFSink, TextCoordinatesFollowTheTextScaling)
{
    PDFSink sink(compat::CGRectMake(0, 0, 10, 10), nullptr);
    EXPECT_DOUBLE_EQ(sink.ScaleTextCoordinate(7), 7);
    sink.SetTextScaling(40);
    EXPECT_DOUBLE_EQ(sink.ScaleTextCoordinate(7), 14);
    EXPECT_TRUE(sink.HasTextUnderlining());
    EXPECT_TRUE(sink.IsNonGraphicPostScript());
}

}  // namespace

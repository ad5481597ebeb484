/*
 * Checks a raster image's pixels, its copies, its drawing port and the clip margin measured from
 * its ink. The tests draw through the image's port and read the result back from the bitmap's
 * rows, where a pixel counts as ink once its alpha is not zero. Drawing uses the port's
 * coordinates, which start at the image rectangle's corner, while reading counts rows and columns
 * from 0. Rectangles are in the order top, left, bottom, right. The file type service is installed
 * before each test, and the last tests also reach the margin through that service and the pixels
 * through a Quartz context.
 */
#include "RasterImageMac.h"

#include "FileTypeServices.h"

#include "AppModelTestBed.h"

#include <gtest/gtest.h>

namespace {

using PixelRect = qk::RectTemplate<long>;

struct RasterImageTest : ::testing::Test {
    // Runs after the members are built, so the slot has already been emptied when the services are
    // installed into it.
    void SetUp() override { InstallFileTypeServices(); }

    // A row outside the image yields null and counts as not inked. The column is not checked, so
    // callers must keep it below the width.
    static bool Inked(RasterImage& image, long row, long column)
    {
        const std::uint32_t* pixels = image.GetRowPixels(row);
        return pixels != nullptr && (pixels[column] >> 24) != 0;
    }
    static long InkCount(RasterImage& image)
    {
        long n = 0;
        for (long row = 0; row < image.Height(); ++row)
            for (long column = 0; column < image.Width(); ++column)
                n += Inked(image, row, column) ? 1 : 0;
        return n;
    }
    // Paints the pixel rectangle (in the port's pixels) black, without anti-aliasing.
    static void Paint(RasterImage& image, const PixelRect& rect)
    {
        const std::shared_ptr<CwPortBase> port = image.GetPort();
        // Anti-aliasing would spread partial alpha to neighbouring pixels, and Inked counts the
        // faintest alpha. Switched off, the ink count equals the rectangle's area.
        port->DoAntiAliasing(false);
        port->SetForeColor(ZVColor(RGBColor{0, 0, 0}));
        port->PaintRect(rect);
    }

    testbed::TestServices services;
    testbed::ScopedService<ZvFileTypeService> slot{ZvServices::FileTypes(), nullptr};
};

TEST_F(RasterImageTest, SizeRowsAndThePortsPixels)
{
    // Top 10, left 20, bottom 30, right 60: a rectangle away from the origin, so that mixing up
    // port and bitmap coordinates would show.
    RasterImageMac image(PixelRect(10, 20, 30, 60));
    EXPECT_EQ(image.Width(), 40);
    EXPECT_EQ(image.Height(), 20);
    EXPECT_EQ(image.GetBitsRows(), 20);
    EXPECT_EQ(InkCount(image), 0);
    // Row 20 is one past the last, as rows run from 0 to 19.
    EXPECT_EQ(image.GetRowPixels(20), nullptr);
    EXPECT_EQ(image.GetRowPixels(-1), nullptr);
    EXPECT_EQ(image.GetPort()->GetRect().left, 20);
    // The port's pixel (25, 12) is the bitmap's (5, 2).
    Paint(image, PixelRect(12, 25, 13, 26));
    EXPECT_TRUE(Inked(image, 2, 5));
    EXPECT_EQ(InkCount(image), 1);
}

TEST_F(RasterImageTest, RecreateKeepsAnImageOfTheSameRectangleAndClearsIt)
{
    const PixelRect rect(0, 0, 10, 10);
    std::shared_ptr<RasterImage> image = RasterImage::SRecreateIfNeeded(nullptr, rect);
    ASSERT_NE(image, nullptr);
    Paint(*image, PixelRect(0, 0, 1, 1));
    EXPECT_EQ(InkCount(*image), 1);
    // The same object comes back, but its old pixel is gone: reuse saves the allocation and not
    // the contents.
    EXPECT_EQ(RasterImage::SRecreateIfNeeded(image, rect), image);
    EXPECT_EQ(InkCount(*image), 0);
    // A single extra column is enough to get a new image.
    const auto wider = RasterImage::SRecreateIfNeeded(image, PixelRect(0, 0, 10, 11));
    EXPECT_NE(wider, image);
    EXPECT_EQ(wider->Width(), 11);
}

TEST_F(RasterImageTest, CloneCopiesPixelsAndTheOwnersRectangle)
{
    auto image = std::make_shared<RasterImageMac>(PixelRect(0, 0, 4, 4));
    Paint(*image, PixelRect(1, 1, 2, 3));
    image->SetInternalRect(qk::RectTemplate<double>(1, 2, 3, 4));
    const auto copy = RasterImage::SClone(image);
    ASSERT_NE(copy, image);
    EXPECT_EQ(InkCount(*copy), 2);
    EXPECT_TRUE(Inked(*copy, 1, 2));
    // The fourth value of the internal rectangle is its right edge.
    EXPECT_DOUBLE_EQ(copy->GetInternalRect().right, 4);
    // A null image is a valid argument and gives null back.
    EXPECT_EQ(RasterImage::SClone(nullptr), nullptr);
    // Its own pixels.
    Paint(*copy, PixelRect(3, 3, 4, 4));
    EXPECT_EQ(InkCount(*image), 2);
}

// Copies of an image that nothing draws into (as the drawn labels' cache keeps one) share its
// pixels; whichever draws or clears first, the others keep theirs.
TEST_F(RasterImageTest, CopiesOfAnUndrawnImageKeepTheirPixelsWhenOneOfThemDraws)
{
    auto image = std::make_shared<RasterImageMac>(PixelRect(0, 0, 4, 4));
    Paint(*image, PixelRect(1, 1, 2, 3));
    // The kept image is a clone that has not been drawn into, and both further copies are made
    // from it. That is the state in which pixels may be shared.
    const auto kept = RasterImage::SClone(image);
    const auto first = RasterImage::SClone(kept);
    const auto second = RasterImage::SClone(kept);
    EXPECT_EQ(InkCount(*first), 2);
    Paint(*first, PixelRect(3, 3, 4, 4));
    EXPECT_EQ(InkCount(*first), 3);
    EXPECT_EQ(InkCount(*kept), 2);
    EXPECT_EQ(InkCount(*second), 2);
    // Now the image the copies came from draws, while the second copy is still untouched and must
    // stay at 2.
    Paint(*kept, PixelRect(0, 0, 1, 1));
    EXPECT_EQ(InkCount(*kept), 3);
    EXPECT_EQ(InkCount(*second), 2);
    // Clearing counts as a change just like drawing, so it must not empty the other two.
    second->Clear();
    EXPECT_EQ(InkCount(*second), 0);
    EXPECT_EQ(InkCount(*kept), 3);
    EXPECT_EQ(InkCount(*first), 3);
}

TEST_F(RasterImageTest, DrawIntoPortPlacesTheSourceOnTheDestination)
{
    RasterImageMac source(PixelRect(0, 0, 4, 4));
    Paint(source, PixelRect(0, 0, 1, 1));
    RasterImageMac target(PixelRect(0, 0, 20, 20));
    // Source and destination are both 4 by 4, so nothing is scaled and pixel (0, 0) lands at row
    // 10, column 5.
    source.DrawIntoPort(target.GetPort().get(), source.GetRect(), PixelRect(10, 5, 14, 9), false);
    EXPECT_EQ(InkCount(target), 1);
    EXPECT_TRUE(Inked(target, 10, 5));
}

TEST_F(RasterImageTest, ClipMarginOfTheInkAlongADirection)
{
    // One pixel, 20 units each, whose corner lies 100 units right of the origin.
    RasterImageMac image(PixelRect(0, 0, 1, 10));
    const qk::RectTemplate<double> internal(0, 0, 20, 200);
    const qk::PointTemplate3D<double> origin(-100, 0, 0);
    // An image without ink has a margin of 0, even though its rectangle reaches out along the
    // direction.
    EXPECT_DOUBLE_EQ(image.GetMaxClipMargin(1, 0, 20, internal, origin, 10, 1), 0);
    Paint(image, PixelRect(0, 0, 1, 1));
    EXPECT_DOUBLE_EQ(image.GetMaxClipMargin(1, 0, 20, internal, origin, 10, 1), 100);
    // Outside the band round the line.
    EXPECT_DOUBLE_EQ(image.GetMaxClipMargin(0, 1, 20, internal, origin, 10, 1), 0);
}

// The margin of an undrawn copy, whose inked pixels are kept with its pixels, follows what is drawn
// into it or cleared from it afterwards, and what its copies draw leaves it as it was.
TEST_F(RasterImageTest, TheClipMarginOfACopyFollowsItsOwnPixels)
{
    auto image = std::make_shared<RasterImageMac>(PixelRect(0, 0, 1, 10));
    Paint(*image, PixelRect(0, 0, 1, 1));
    const qk::RectTemplate<double> internal(0, 0, 20, 200);
    const qk::PointTemplate3D<double> origin(-100, 0, 0);
    const auto margin = [&](RasterImage& of) { return of.GetMaxClipMargin(1, 0, 20, internal, origin, 10, 1); };
    const auto kept = RasterImage::SClone(image);
    // The margin is asked for before anything is copied or drawn. If ink remembered from this call
    // outlived a later change, the checks below would see the old 100.
    EXPECT_DOUBLE_EQ(margin(*kept), 100);
    const auto copy = RasterImage::SClone(kept);
    EXPECT_DOUBLE_EQ(margin(*copy), 100);
    Paint(*copy, PixelRect(0, 3, 1, 4));
    // The new pixel is in column 3, which begins at 3 * 20 = 60, and the origin is at -100, so the
    // distance is 160.
    EXPECT_DOUBLE_EQ(margin(*copy), 160);
    EXPECT_DOUBLE_EQ(margin(*kept), 100);
    kept->Clear();
    EXPECT_DOUBLE_EQ(margin(*kept), 0);
    EXPECT_DOUBLE_EQ(margin(*copy), 160);
}

TEST_F(RasterImageTest, TheSlotAnswersForALabelsRaster)
{
    testbed::TestDocument document;
    Page& page = document.NewPage();
    testbed::TestText label(&page);
    const std::optional<double> none =
        ZvServices::FileTypes()->GetMaxClipMargin(label, {0, 0, 0}, {1, 0, 0}, 1, 10, 20);
    // A label without a raster gives no value at all, which is different from a margin of 0.
    EXPECT_FALSE(none.has_value());
    auto raster = std::make_shared<RasterImageMac>(PixelRect(0, 0, 1, 10));
    Paint(*raster, PixelRect(0, 3, 1, 4));
    // Ties the ten pixels to 200 units, 20 for each. The ink in column 3 is then 60 units from an
    // origin at 0.
    raster->SetInternalRect(qk::RectTemplate<double>(0, 0, 20, 200));
    label.SetRasterImage(raster);
    const std::optional<double> margin =
        ZvServices::FileTypes()->GetMaxClipMargin(label, {0, 0, 0}, {1, 0, 0}, 1, 30, 20);
    ASSERT_TRUE(margin.has_value());
    EXPECT_DOUBLE_EQ(*margin, 60);
}

}  // namespace

TEST_F(RasterImageTest, TheFirstContextRunsDownwardsUnlessTheFlipIsOff)
{
    RasterImageMac image(PixelRect(0, 0, 4, 4));
    auto* port = dynamic_cast<RasterImagePort*>(image.GetPort().get());
    ASSERT_NE(port, nullptr);
    // The unit square at the user space's origin, half a pixel in from the corner.
    const auto fillCorner = [&] {
        // The context is fetched on each call, because changing the flip leads to a new one.
        compat::CGContextRef context = port->GetQuartzContext();
        compat::CGContextSetRGBFillColor(context, 0, 0, 0, 1);
        compat::CGContextFillRect(context, compat::CGRectMake(0, 0, 1, 1));
        // The drawing has to be flushed to the bitmap before the rows are read.
        port->FlushBuffer();
    };
    fillCorner();
    // The half-pixel offset spreads the square over neighbouring pixels, so the ink is not counted
    // here. Without the flip it fills exactly one pixel, and the count below is exact.
    EXPECT_TRUE(Inked(image, 0, 0)) << "y down";
    EXPECT_FALSE(Inked(image, 3, 0));
    image.Clear();
    port->SetDontFlip(true);
    fillCorner();
    EXPECT_TRUE(Inked(image, 3, 0)) << "the bitmap's own y-up space";
    EXPECT_FALSE(Inked(image, 0, 0));
    EXPECT_EQ(InkCount(image), 1) << "no half-pixel offset";
    port->SetDontFlip(false);
    image.Clear();
    Paint(image, PixelRect(1, 2, 2, 3));
    EXPECT_TRUE(Inked(image, 1, 2)) << "a fresh flipped context keeps the port's pixels";
}

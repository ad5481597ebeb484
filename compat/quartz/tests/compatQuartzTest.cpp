/*
 * Checks the CG-style drawing calls by painting on very small bitmaps and reading the pixels back.
 * The helpers turn a surface into rows of text, so an expected picture can stand in the assertion
 * itself, and the wrapper around a context turns antialiasing off to keep those pictures exact.
 * The last test goes through a headless window and offscreen worlds to cover the port functions as
 * well.
 */
#include "compatQuartz.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatQuickDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using namespace compat;

namespace {

// ARGB32 pixel (premultiplied) of an image surface; rows from the top.
std::uint32_t Pixel(cairo_surface_t* surface, int x, int y)
{
    // Pending drawing has to reach the memory before it is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
}

// The rows of a small surface as text: '#' opaque black, '.' transparent or white, '?' other.
std::string Picture(cairo_surface_t* surface)
{
    // One line per surface row, top row first, each ended by a newline. Transparent and white
    // share a mark, so a test that must tell them apart reads Pixel instead.
    std::string out;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
            const std::uint32_t p = Pixel(surface, x, y);
            out += p == 0xFF000000u ? '#' : (p == 0 || p == 0xFFFFFFFFu) ? '.' : '?';
        }
        out += '\n';
    }
    return out;
}

// Owns a bitmap context for the length of a test and converts to CGContextRef, so it can be passed
// straight to the drawing calls.
struct Context {
    CGContextRef c;
    explicit Context(int w, int h)
        : c(CGBitmapContextCreate(w, h))
    {
        // Keeps each pixel fully painted or untouched; a partly covered edge would show up as '?'
        // in the rows.
        CGContextSetShouldAntialias(c, false);
    }
    ~Context() { CGContextRelease(c); }
    operator CGContextRef() const { return c; }
    std::string Rows() const { return Picture(CGContextGetSurface(c)); }
};

TEST(CompatQuartz, BitmapsAreYUpAndFlipToYDown)
{
    Context up(4, 3);
    CGContextFillRect(up, CGRectMake(0, 0, 2, 1));
    EXPECT_EQ(up.Rows(), "....\n....\n##..\n");

    Context down(4, 3);
    // The two calls together send y to 3 - y, so the rectangle at y 0 to 1 lands in the top row.
    // Their order matters: scaling first would turn the shift by 3 downwards, off the bitmap.
    CGContextTranslateCTM(down, 0, 3);
    CGContextScaleCTM(down, 1, -1);
    CGContextFillRect(down, CGRectMake(0, 0, 2, 1));
    EXPECT_EQ(down.Rows(), "##..\n....\n....\n");
    const CGAffineTransform ctm = CGContextGetCTM(down);
    EXPECT_DOUBLE_EQ(ctm.d, -1);
    EXPECT_DOUBLE_EQ(ctm.ty, 3);
}

TEST(CompatQuartz, StateIsAStackButThePathIsNot)
{
    Context c(3, 1);
    CGContextSetRGBFillColor(c, 1, 0, 0, 1);
    CGContextSaveGState(c);
    CGContextSetRGBFillColor(c, 0, 0, 1, 1);
    CGContextTranslateCTM(c, 1, 0);
    CGContextAddRect(c, CGRectMake(0, 0, 1, 1));  // made in the inner state, at x 1
    // Lies wholly outside the 3 by 1 surface, so if this clip outlived the restore the fill below
    // would leave no pixel at all.
    CGContextClipToRect(c, CGRectMake(5, 5, 1, 1));
    CGContextRestoreGState(c);
    CGContextRestoreGState(c);  // unmatched: nothing
    EXPECT_FALSE(CGContextIsPathEmpty(c));
    // The shift by 1 was applied when the rectangle was added, so undoing it does not move the
    // path back to x 0; the colour does come from the restored state.
    CGContextFillPath(c);  // red, unclipped, where the path was made
    EXPECT_EQ(Pixel(CGContextGetSurface(c), 1, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(CGContextGetSurface(c), 0, 0), 0u);
    // Filling uses the path up.
    EXPECT_TRUE(CGContextIsPathEmpty(c));
}

TEST(CompatQuartz, BadNumbersDrawNothingAndLeaveTheContextUsable)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    Context c(2, 1);
    CGContextMoveToPoint(c, 0, 0);
    // Without the NaN point only the line from (0, 0) to (2, 1) is left, and that encloses no area
    // to fill.
    CGContextAddLineToPoint(c, nan, 1);
    CGContextAddLineToPoint(c, 2, 1);
    CGContextFillPath(c);
    CGContextFillRect(c, CGRectMake(0, 0, inf, 1));
    CGContextFillEllipseInRect(c, CGRectMake(0, nan, 2, 1));
    CGContextSetLineWidth(c, nan);
    const double dash[] = {nan, 2};
    CGContextSetLineDash(c, 0, dash, 2);
    CGContextSaveGState(c);
    CGContextScaleCTM(c, 0, 0);  // not invertible: nothing until the restore
    CGContextFillRect(c, CGRectMake(0, 0, 2, 1));
    // No later change can make a zero scale invertible again, so this fill must draw nothing too,
    // and the clip box is reported with width 0.
    CGContextTranslateCTM(c, 1, 0);
    CGContextRotateCTM(c, inf);
    CGContextFillRect(c, CGRectMake(0, 0, 2, 1));
    EXPECT_EQ(CGContextGetClipBoundingBox(c).size.width, 0);
    CGContextRestoreGState(c);
    EXPECT_EQ(c.Rows(), "..\n");
    // A cairo context that has met an error stops drawing for good, so a fill that still works
    // shows that none of the bad numbers reached it.
    CGContextFillRect(c, CGRectMake(0, 0, 1, 1));
    EXPECT_EQ(c.Rows(), "#.\n");
    EXPECT_EQ(cairo_surface_status(CGContextGetSurface(c)), CAIRO_STATUS_SUCCESS);
}

TEST(CompatQuartz, ClipsShadowsAndBlends)
{
    Context c(6, 2);
    CGContextTranslateCTM(c, 0, 2);
    CGContextScaleCTM(c, 1, -1);
    // Lets x 1 to 5 through, in a space already flipped to y down.
    CGContextClipToRect(c, CGRectMake(1, 0, 4, 2));
    const CGRect box = CGContextGetClipBoundingBox(c);
    EXPECT_DOUBLE_EQ(box.origin.x, 1);
    EXPECT_DOUBLE_EQ(box.size.width, 4);
    // The shadow's offset is in the default (y-up) space: +1 in y is one row up on the surface.
    CGContextSetShadowWithColor(c, CGSize{2, 1}, 3, CGColorRGBA{0, 0, 1, 1});
    // The fill covers x 0 to 2 in row 1, and its column 0 is cut by the clip. The shadow moves 2
    // right and 1 up, to x 2 to 4 in row 0, and is expected in full blue there despite the blur of
    // 3.
    CGContextFillRect(c, CGRectMake(0, 1, 2, 1));
    EXPECT_EQ(Pixel(CGContextGetSurface(c), 2, 0), 0xFF0000FFu);  // shadow, clipped at x 1
    EXPECT_EQ(Pixel(CGContextGetSurface(c), 1, 1), 0xFF000000u);  // the fill over it
    EXPECT_EQ(Pixel(CGContextGetSurface(c), 0, 1), 0u);  // outside the clip
    // A fully transparent colour turns the shadow off, so the next fill casts none.
    CGContextSetShadowWithColor(c, CGSize{0, 0}, 0, CGColorRGBA{0, 0, 0, 0});
    CGContextSetBlendMode(c, kCGBlendModeLighten);
    CGContextSetRGBFillColor(c, 1, 1, 1, 1);
    CGContextSetAlpha(c, 0.5);
    CGContextFillRect(c, CGRectMake(3, 0, 1, 1));
    // Lighten keeps the lighter of each channel: white at half alpha over the blue shadow.
    const std::uint32_t lightened = Pixel(CGContextGetSurface(c), 3, 0);
    // Red and green go from 0 halfway to 255, which rounds to 0x80, while blue is already at 255
    // and stays.
    EXPECT_EQ(lightened, 0xFF8080FFu) << std::hex << lightened;
}

TEST(CompatQuartz, LayersMapUserSpaceOntoTheDestination)
{
    Context window(5, 4);
    CGContextTranslateCTM(window, 0, 4);
    CGContextScaleCTM(window, 1, -1);
    CGLayerRef layer = CGLayerCreateWithContext(window, CGSize{2, 2});
    ASSERT_NE(layer, nullptr);
    CGContextRef inner = CGLayerGetContext(layer);
    // The layer's context has its own state, so the setting made on the window's context does not
    // count here.
    CGContextSetShouldAntialias(inner, false);
    CGContextFillRect(inner, CGRectMake(0, 0, 1, 1));  // the layer's user-space origin
    CGContextDrawLayerAtPoint(window, CGPoint{3, 1}, layer);
    // The window is y down, so the layer's origin is its top left corner: the filled pixel lands
    // in column 3, row 1. Were the layer upside down it would be in row 2.
    EXPECT_EQ(window.Rows(), ".....\n...#.\n.....\n.....\n");
    CGLayerRelease(layer);
    // An empty side, a side beyond the 32767 pixels a cairo image surface can have, and a NaN side
    // all give null instead of a layer.
    EXPECT_EQ(CGLayerCreateWithContext(window, CGSize{0, 5}), nullptr);
    EXPECT_EQ(CGLayerCreateWithContext(window, CGSize{40000, 5}), nullptr);
    EXPECT_EQ(CGLayerCreateWithContext(window, CGSize{std::nan(""), 5}), nullptr);
}

TEST(CompatQuartz, ImagesStandUprightInAYUpSpace)
{
    CGContextRef source = CGBitmapContextCreate(1, 2);
    CGContextSetShouldAntialias(source, false);
    CGContextFillRect(source, CGRectMake(0, 1, 1, 1));  // the upper pixel in y-up: the first row
    CGImageRef image = CGBitmapContextCreateImage(source);
    // Released before the image is used, so the image has to hold its pixels without the context.
    CGContextRelease(source);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(CGImageGetWidth(image), 1u);
    Context up(1, 2);
    CGContextDrawImage(up, CGRectMake(0, 0, 1, 2), image);
    // The first image row stays on top although y points up, so no flip is needed to draw an image
    // upright.
    EXPECT_EQ(up.Rows(), "#\n.\n");
    CGImageRelease(image);
}

TEST(CompatQuartz, WindowPortsLendContextsOnTheBackingSurface)
{
    // Has to come before the window is created, so that the window is made without a real display.
    UseHeadlessBackend();
    // The order is top, left, bottom, right: 10 high and 20 wide.
    const WindowRef window = CreateNewWindow(WindowClass::Document, 0, Rect{100, 100, 110, 120});
    const CGrafPtr port = GetWindowPort(window);
    // Asking again gives the same port, so callers may compare port pointers.
    EXPECT_EQ(GetWindowPort(window), port);
    EXPECT_EQ(GetWindowFromPort(port), window);
    EXPECT_EQ(GetPortBounds(port), (Rect{0, 0, 10, 20}));
    CGContextRef context = nullptr;
    ASSERT_EQ(QDBeginCGContext(port, &context), noErr);
    CGContextSetShouldAntialias(context, false);
    CGContextFillRect(context, CGRectMake(0, 0, 1, 1));  // y-up: the bottom-left pixel
    QDEndCGContext(port, &context);
    EXPECT_EQ(context, nullptr);
    // y 0 in a y-up space 10 high is row 9 from the top.
    EXPECT_EQ(Pixel(window->Surface(), 0, 9), 0xFF000000u);

    CGrafPtr previous = nullptr;
    GDHandle device = nullptr;
    SetGWorld(port, GetMainDevice());
    GetGWorld(&previous, &device);
    EXPECT_EQ(previous, port);
    const CGrafPtr world = NewGWorld(Rect{0, 0, 4, 4});
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(GetWindowFromPort(world), nullptr);
    EXPECT_TRUE(IsValidPort(world));
    SetGWorld(world, nullptr);
    // Disposing of the current world also clears the current port, so the query that follows gives
    // null and not a dead pointer.
    DisposeGWorld(world);
    GetGWorld(&previous, &device);
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(NewGWorld(Rect{0, 0, 0, 4}), nullptr);

    DisposeWindow(window);
    // The port pointer outlives its window and can still be asked about: it answers with no
    // window, and no context can be opened on it.
    EXPECT_EQ(GetWindowFromPort(port), nullptr);
    EXPECT_NE(QDBeginCGContext(port, &context), noErr);
}

}  // namespace

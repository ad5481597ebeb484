// The layer tree: composition order, flipping and bounds origins in drawing, conversion and hit
// testing, hidden layers, redraw bookkeeping and the delegate's drawing.

#include "compatLayer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using compat::CALayer;
using compat::CGPoint;
using compat::CGRectMake;

constexpr CALayer::Color kRed{1, 0, 0, 1};
constexpr CALayer::Color kBlue{0, 0, 1, 1};
constexpr CALayer::Color kWhite{1, 1, 1, 1};

// The ARGB pixel at (x, y) counted from the top left of the bitmap.
std::uint32_t PixelFromTop(compat::CGContextRef context, int x, int y)
{
    // Flushing first completes pending cairo drawing before the memory is read directly.
    cairo_surface_t* surface = compat::CGContextGetSurface(context);
    cairo_surface_flush(surface);
    // The stride counts bytes, so the row is found on a byte pointer and only then read as 32-bit
    // pixels.
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

constexpr std::uint32_t kRedPixel = 0xFFFF0000, kBluePixel = 0xFF0000FF, kWhitePixel = 0xFFFFFFFF;

std::shared_ptr<CALayer> Filled(const CALayer::Color& color, double x, double y, double w, double h)
{
    auto layer = std::make_shared<CALayer>();
    layer->SetBackground(color);
    layer->SetFrame(CGRectMake(x, y, w, h));
    return layer;
}

// Renders the tree once on construction and owns the resulting bitmap, so a change to the layers
// needs a new Composite to be seen.
struct Composite {
    explicit Composite(CALayer& root)
        : context(CALayer::RenderToBitmap(root))
    {
    }
    ~Composite() { compat::CGContextRelease(context); }
    compat::CGContextRef context;
};

TEST(LayerTree, SublayersCompositeByDepthThenOrderAndFlippingPutsOriginTopLeft)
{
    CALayer root;
    root.SetFrame(CGRectMake(0, 0, 20, 20));
    root.SetBackground(kWhite);
    // Added first but deeper: drawn over the later sibling.
    auto top = Filled(kRed, 0, 0, 10, 10);
    top->SetZPosition(1);
    auto below = Filled(kBlue, 5, 0, 10, 10);
    root.AddSublayer(top);
    root.AddSublayer(below);
    {
        // Both frames span y 0 to 10 of 20, which is bitmap rows 10 to 19. Column 7 lies in red (0
        // to 10) and in blue (5 to 15), so depth decides it; column 12 is in blue alone, and row 5
        // is above both.
        Composite picture(root);
        // y up: frames at y 0 lie along the bitmap's bottom rows.
        EXPECT_EQ(PixelFromTop(picture.context, 7, 15), kRedPixel);
        EXPECT_EQ(PixelFromTop(picture.context, 12, 15), kBluePixel);
        EXPECT_EQ(PixelFromTop(picture.context, 7, 5), kWhitePixel);
    }
    // With the origin at the top left the same frames cover rows 0 to 9, so the red moves from row
    // 15 to row 5 without any frame being changed.
    root.SetFlipped(true);
    below->SetHidden(true);
    {
        Composite picture(root);
        EXPECT_EQ(PixelFromTop(picture.context, 7, 5), kRedPixel);
        // Column 12 would be blue here if the hidden sibling were still drawn.
        EXPECT_EQ(PixelFromTop(picture.context, 12, 5), kWhitePixel) << "a hidden layer draws nothing";
        EXPECT_EQ(PixelFromTop(picture.context, 7, 15), kWhitePixel);
    }
}

TEST(LayerTree, ConversionsAndHitTestsFollowFlipsAndBoundsOrigins)
{
    auto root = std::make_shared<CALayer>();
    root->SetFrame(CGRectMake(0, 0, 100, 80));
    root->SetFlipped(true);
    auto page = Filled(kWhite, 10, 20, 50, 40);
    page->SetBoundsOrigin({10, 20});  // the page's coordinates equal the root's
    root->AddSublayer(page);
    auto mark = Filled(kRed, 30, 30, 4, 4);
    page->AddSublayer(mark);

    // The page sits at (10, 20) and its bounds start at (10, 20), so the two offsets cancel and
    // the point comes through unchanged.
    const CGPoint inPage = root->ConvertPointToLayer({35, 25}, page.get());
    EXPECT_DOUBLE_EQ(inPage.x, 35);
    EXPECT_DOUBLE_EQ(inPage.y, 25);
    // The root's top left is the superlayer's (y up) top left.
    const CGPoint outside = root->ConvertPointToLayer({0, 0}, nullptr);
    // A null target means the superlayer's space, even though this root has no superlayer: y 0
    // from the top of an 80 high layer is 80 from the bottom.
    EXPECT_DOUBLE_EQ(outside.y, 80);
    const CGPoint back = page->ConvertPointFromLayer(inPage, root.get());
    EXPECT_DOUBLE_EQ(back.x, 35);
    EXPECT_DOUBLE_EQ(back.y, 25);

    // Hit tests take the superlayer's (y up) coordinates: root y 32 is 80 - 32 = 48 from the bottom.
    EXPECT_EQ(root->HitTest({31, 80 - 32}), mark.get());
    // Root point (12, 22) is in the page, which starts at (10, 20), but outside the mark, which
    // starts at (30, 30). The next two points miss the page and then the root itself.
    EXPECT_EQ(root->HitTest({12, 80 - 22}), page.get());
    EXPECT_EQ(root->HitTest({5, 80 - 5}), root.get());
    EXPECT_EQ(root->HitTest({150, 10}), nullptr);
    // A hidden layer takes no hits either, so the same point now falls through to the page behind
    // it.
    mark->SetHidden(true);
    EXPECT_EQ(root->HitTest({31, 80 - 32}), page.get());
}

// Records how often and for which layer it was called, and paints far too much on purpose so that
// the clip has something to cut.
class Recorder : public compat::CALayerDelegate {
public:
    void DrawLayerInContext(CALayer& layer, compat::CGContextRef context) override
    {
        ++draws;
        drawn = &layer;
        clip = compat::CGContextGetClipBoundingBox(context);
        // Far past the bounds: the clip keeps it inside.
        compat::CGContextSetRGBFillColor(context, 1, 0, 0, 1);
        compat::CGContextFillRect(context, CGRectMake(-100, -100, 300, 300));
    }
    int draws = 0;
    CALayer* drawn = nullptr;
    compat::CGRect clip{};
};

TEST(LayerTree, DelegateDrawsClippedToBoundsAndDirtyPartsAddUpUntilRendered)
{
    CALayer root;
    root.SetFrame(CGRectMake(0, 0, 30, 30));
    root.SetBackground(kWhite);
    auto child = std::make_shared<CALayer>();
    child->SetFrame(CGRectMake(10, 10, 10, 10));
    Recorder recorder;
    // Handed over by address, so the recorder has to be alive whenever the tree is rendered.
    child->SetDelegate(&recorder);
    root.AddSublayer(child);

    child->SetNeedsDisplayInRect(CGRectMake(1, 1, 2, 2));
    child->SetNeedsDisplayInRect(CGRectMake(5, 6, 1, 1));
    EXPECT_TRUE(child->NeedsDisplay());
    // The dirty area is the box around both parts: x 1 to 3 and 5 to 6 join to 1 to 6, width 5; y
    // 1 to 3 and 6 to 7 join to 1 to 7, height 6.
    EXPECT_DOUBLE_EQ(child->DirtyRect().origin.x, 1);
    EXPECT_DOUBLE_EQ(child->DirtyRect().size.width, 5);
    EXPECT_DOUBLE_EQ(child->DirtyRect().size.height, 6);

    Composite picture(root);
    // Two dirty parts still lead to a single draw call, and rendering resets the dirty state.
    EXPECT_EQ(recorder.draws, 1);
    EXPECT_EQ(recorder.drawn, child.get());
    EXPECT_FALSE(child->NeedsDisplay());
    // The child covers 10 to 20 both ways. The delegate's fill reaches across the whole root, so
    // white at (5, 5) and (25, 25) shows that it was clipped to the child.
    EXPECT_EQ(PixelFromTop(picture.context, 15, 15), kRedPixel);
    EXPECT_EQ(PixelFromTop(picture.context, 5, 5), kWhitePixel);
    EXPECT_EQ(PixelFromTop(picture.context, 25, 25), kWhitePixel);
}

// Fills its layer with blue, then clears a 5 by 5 corner back to transparent.
class Eraser : public compat::CALayerDelegate {
public:
    void DrawLayerInContext(CALayer& layer, compat::CGContextRef context) override
    {
        compat::CGContextSetRGBFillColor(context, 0, 0, 1, 1);
        compat::CGContextFillRect(context, layer.Bounds());
        compat::CGContextClearRect(context, CGRectMake(0, 0, 5, 5));
    }
};

TEST(LayerTree, ClearingInALayersContentLeavesTheLayersBelow)
{
    CALayer root;
    root.SetFrame(CGRectMake(0, 0, 20, 20));
    root.SetBackground(kWhite);
    root.SetFlipped(true);
    auto child = std::make_shared<CALayer>();
    child->SetFrame(CGRectMake(0, 0, 10, 10));
    Eraser eraser;
    child->SetDelegate(&eraser);
    root.AddSublayer(child);
    Composite picture(root);
    // White and not transparent: the clear removes only what the child itself drew, and the root's
    // background shows through the gap.
    EXPECT_EQ(PixelFromTop(picture.context, 2, 2), kWhitePixel);
    EXPECT_EQ(PixelFromTop(picture.context, 7, 7), kBluePixel);
}

TEST(LayerTree, ALayerNeverBecomesItsOwnAncestorAndMovesBetweenParents)
{
    auto a = std::make_shared<CALayer>();
    auto b = std::make_shared<CALayer>();
    a->AddSublayer(b);
    // This would close a loop, since a already holds b; the call is refused and both layers stay
    // as they were.
    b->AddSublayer(a);
    EXPECT_EQ(a->Superlayer(), nullptr);
    EXPECT_TRUE(b->Sublayers().empty());

    auto c = std::make_shared<CALayer>();
    // Adding b to a new parent also takes it out of a, so a layer is never listed under two
    // parents, and its root follows the move.
    c->AddSublayer(b);
    EXPECT_EQ(b->Superlayer(), c.get());
    EXPECT_TRUE(a->Sublayers().empty());
    EXPECT_EQ(b->RootLayer(), c.get());
}

}  // namespace

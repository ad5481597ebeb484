#include "ScrollBarLayer.h"

#include "compatQuickDraw.h"

#include <gtest/gtest.h>

#include <cairo.h>

namespace {

std::shared_ptr<ScrollBarLayer> Bar(bool horizontal, double length, float minimum, float maximum)
{
    auto bar = ScrollBarLayer::Layer();
    bar->SetHorizontal(horizontal);
    bar->SetFrame(horizontal ? compat::CGRectMake(0, 0, length, 15) : compat::CGRectMake(0, 0, 15, length));
    bar->SetMinimumValue(minimum);
    bar->SetMaximumValue(maximum);
    bar->SetHidden(false);
    return bar;
}

}  // namespace

TEST(ScrollBarLayer, ThumbIsSizedByTheProportionAndPlacedByTheValue)
{
    auto bar = Bar(true, 208, 0, 1000);
    bar->SetPercentageValue(0.5f);
    bar->SetCurrentValue(500);
    compat::CGRect thumb = bar->CalculateThumbRect();
    EXPECT_DOUBLE_EQ(thumb.size.width, 100);
    EXPECT_DOUBLE_EQ(thumb.origin.x, 54);
    EXPECT_DOUBLE_EQ(thumb.origin.y, 4);
    EXPECT_DOUBLE_EQ(thumb.size.height, 7);
    bar->SetPercentageValue(0.01f);
    EXPECT_DOUBLE_EQ(bar->CalculateThumbRect().size.width, 20);

    // A vertical bar at its minimum has the thumb at the top, 4 points below the top edge.
    auto vertical = Bar(false, 300, 0, 1000);
    vertical->SetPercentageValue(0.5f);
    thumb = vertical->CalculateThumbRect();
    EXPECT_DOUBLE_EQ(thumb.origin.y + thumb.size.height, 296);
    EXPECT_DOUBLE_EQ(thumb.origin.x, 4);

    auto empty = ScrollBarLayer::Layer();
    EXPECT_DOUBLE_EQ(empty->CalculateThumbRect().size.width, 0);
}

TEST(ScrollBarLayer, RangeValueAndProportionAreKeptInBounds)
{
    auto bar = Bar(true, 208, 10, 5);
    EXPECT_EQ(bar->MaximumValue(), 11);
    bar->SetMaximumValue(100);
    bar->SetCurrentValue(500);
    EXPECT_EQ(bar->CurrentValue(), 100);
    bar->SetCurrentValue(-5);
    EXPECT_EQ(bar->CurrentValue(), 10);

    bar->SetPercentageValue(1.2f);
    EXPECT_EQ(bar->PercentageValue(), 1);
    EXPECT_TRUE(bar->Hidden());
    bar->SetPercentageValue(0.5f);
    EXPECT_EQ(bar->PercentageValue(), 0.5f);
    EXPECT_TRUE(bar->Hidden());
    bar->SetHidden(false);
    EXPECT_FALSE(bar->Hidden());
}

TEST(ScrollBarLayer, ClicksFindTheThumbAndThePagingZones)
{
    auto bar = Bar(true, 208, 0, 1000);
    bar->SetPercentageValue(0.5f);
    bar->SetCurrentValue(500);
    bar->LayoutIfNeeded();
    EXPECT_EQ(bar->PartForClick({100, 7}), ScrollBarLayer::kThumb);
    EXPECT_EQ(bar->PartForClick({20, 7}), ScrollBarLayer::kBeforeThumb);
    EXPECT_EQ(bar->PartForClick({180, 7}), ScrollBarLayer::kAfterThumb);
    EXPECT_EQ(bar->PartForClick({300, 7}), ScrollBarLayer::kNothing);

    // Vertically the zone below the thumb's middle pages toward the maximum.
    auto vertical = Bar(false, 300, 0, 1000);
    vertical->SetPercentageValue(0.5f);
    vertical->LayoutIfNeeded();
    EXPECT_EQ(vertical->PartForClick({7, 20}), ScrollBarLayer::kAfterThumb);

    bar->SetHidden(true);
    EXPECT_EQ(bar->PartForClick({100, 7}), ScrollBarLayer::kNothing);
}

TEST(ScrollBarLayer, PagingMovesByTheBarsLengthAndStopsAtTheEnds)
{
    auto bar = Bar(false, 300, 0, 1000);
    bar->PageDown();
    EXPECT_EQ(bar->CurrentValue(), 300);
    for (int i = 0; i < 4; ++i)
        bar->PageDown();
    EXPECT_EQ(bar->CurrentValue(), 1000);
    bar->PageUp();
    EXPECT_EQ(bar->CurrentValue(), 700);
    bar->SetHidden(true);
    bar->PageUp();
    EXPECT_EQ(bar->CurrentValue(), 700);
}

// The pointer's travel counts over the bar's length less the thumb's; every drag starts again
// from the click's value.
TEST(ScrollBarLayer, DraggingTheThumbMovesTheValueFromTheClick)
{
    auto bar = Bar(true, 208, 0, 1000);
    bar->SetPercentageValue(0.5f);
    bar->LayoutIfNeeded();
    bar->HandleMouseClickAtPoint({60, 7});
    EXPECT_TRUE(bar->HandleMouseDraggedToPoint({87, 7}));
    EXPECT_FLOAT_EQ(bar->CurrentValue(), 250);
    EXPECT_TRUE(bar->HandleMouseDraggedToPoint({114, 7}));
    EXPECT_FLOAT_EQ(bar->CurrentValue(), 500);
    bar->HandleMouseDraggedToPoint({1000, 7});
    EXPECT_FLOAT_EQ(bar->CurrentValue(), 1000);
}

TEST(ScrollBarLayer, WrapperOffsetsValuesByThePageStart)
{
    auto bar = Bar(true, 208, 0, 1000);
    ScrollBarLayerWrapper wrapper(bar.get(), [] { return 40.0; });
    bar->SetCurrentValue(300);
    EXPECT_EQ(wrapper.GetValue(), 260);
    wrapper.SetValue(wrapper.GetValue());
    EXPECT_EQ(bar->CurrentValue(), 300);
    EXPECT_EQ(wrapper.GetMax(), 1000);
    EXPECT_EQ(wrapper.GetMin(), 0);
    EXPECT_FALSE(wrapper.IsVisible());
    EXPECT_TRUE(wrapper.IsHorizontal());
    EXPECT_FALSE(wrapper.HitTest({10, 5, 0}));
}

namespace {

// ARGB32 of a pixel of the context's surface, from the top row down.
std::uint32_t PixelAt(compat::CGContextRef context, int x, int y)
{
    cairo_surface_t* surface = compat::CGContextGetSurface(context);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    return *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface) + x * 4);
}

}  // namespace

// Shown, the bar paints white with a grey thumb; hidden, nothing.
TEST(ScrollBarLayer, RendersItsThumbOnlyWhenShown)
{
    auto bar = Bar(true, 208, 0, 1000);
    bar->SetPercentageValue(0.5f);
    bar->LayoutIfNeeded();
    compat::CGContextRef context = compat::CGBitmapContextCreate(208, 15);
    bar->Render(context);
    EXPECT_FALSE(bar->NeedsDisplay());
    EXPECT_EQ(PixelAt(context, 150, 7), 0xFFFFFFFFu);
    const std::uint32_t thumb = PixelAt(context, 50, 7);
    EXPECT_EQ(thumb >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>(thumb & 0xFF), 178, 3);
    compat::CGContextRelease(context);

    bar->SetHidden(true);
    context = compat::CGBitmapContextCreate(208, 15);
    bar->Render(context);
    EXPECT_EQ(PixelAt(context, 50, 7) >> 24, 0u);
    compat::CGContextRelease(context);
}

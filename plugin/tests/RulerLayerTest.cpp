#include "BrowserHost.h"

#include "RulerLayer.h"

#include <cairo.h>

using namespace browser;

namespace {

// Pixels with ink: opaque and darker than mid grey.
int InkedPixels(compat::CGContextRef context)
{
    cairo_surface_t* surface = compat::CGContextGetSurface(context);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
            const auto pixel =
                *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface) + x * 4);
            if ((pixel >> 24) == 0xFF && (pixel & 0xFF) < 0x80)
                ++count;
        }
    return count;
}

int Render(RulerLayer& ruler, int width, int height)
{
    compat::CGContextRef context = compat::CGBitmapContextCreate(width, height);
    ruler.LayoutIfNeeded();
    ruler.Render(context);
    const int ink = InkedPixels(context);
    compat::CGContextRelease(context);
    return ink;
}

}  // namespace

// Both rulers draw the document's own ruler marks; a hidden one draws nothing.
TEST(RulerLayer, DrawsTheDocumentsRulerUnlessHidden)
{
    Element element(Attributes{{"WIDTH", "400"}, {"HEIGHT", "300"}});
    auto top = RulerLayer::Layer();
    top->SetDocument(element.GetDocument());
    top->SetFrame(compat::CGRectMake(0, 0, 400, 15));
    EXPECT_GT(Render(*top, 400, 15), 0);

    auto left = RulerLayer::Layer();
    left->SetLeft(true);
    left->SetDocument(element.GetDocument());
    left->SetFrame(compat::CGRectMake(0, 0, 15, 300));
    EXPECT_GT(Render(*left, 15, 300), 0);

    top->SetHidden(true);
    EXPECT_EQ(Render(*top, 400, 15), 0);
    EXPECT_EQ(top->Opacity(), 0);
}

TEST(RulerLayer, WithoutADocumentItOnlyClears)
{
    auto ruler = RulerLayer::Layer();
    ruler->SetFrame(compat::CGRectMake(0, 0, 100, 15));
    EXPECT_EQ(Render(*ruler, 100, 15), 0);
}

TEST(RulerLayer, SettingTheSameHiddenFlagAsksForNoLayout)
{
    auto ruler = RulerLayer::Layer();
    const int before = ruler->LayoutRequests();
    ruler->SetHidden(false);
    EXPECT_EQ(ruler->LayoutRequests(), before);
    ruler->SetHidden(true);
    EXPECT_EQ(ruler->LayoutRequests(), before + 1);
}

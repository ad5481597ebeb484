// A document-like window drawn through a window port under GTK: text, a display list and a PNG
// picture. What the X server shows must be the headless drawing of the same window, pixel for
// pixel.
#include "CwPict.h"
#include "GraphicPrimitive.h"
#include "PixelCompare.h"
#include "PortTestKit.h"

#include "compatPlatform.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using pixelcompare::DifferentPixelsKeepingScreenshots;
using pixelcompare::PixelAt;

using LRect = CwPortBase::LongRect;

// Cairo may deliver the PNG in several pieces, so each call adds to the string behind closure. The
// explicit length matters because PNG data contains zero bytes, which would cut short a plain
// C-string append.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A 40 x 30 picture: a blue square on orange.
std::string ColouredPNG()
{
    // In picture pixels the blue square covers x 10 to 30 and y 5 to 25, which leaves orange on
    // every side for the border check in the test.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 0.5, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 10, 5, 20, 20);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string out;
    // The bytes are copied into out during this call, so the surface must live until it returns
    // and can be destroyed right after.
    cairo_surface_write_to_png_stream(s, &Append, &out);
    cairo_surface_destroy(s);
    return out;
}

class PortSmoke : public porttest::PortTest {
protected:
    // Declared before scopedLayout, which takes it as an initialiser: members are built in
    // declaration order. Both drawings share this one layout object, so text is laid out the same
    // way for both backends.
    std::shared_ptr<porttest::TestTextLayout> layout = std::make_shared<porttest::TestTextLayout>();
    porttest::Scoped<ZvTextLayoutService> scopedLayout{ZvServices::TextLayout(), layout};

    // Takes no backend argument: it draws with whichever backend is in use when it is called, so
    // the test must switch backends between its two calls.
    compat::SurfacePtr DrawAndCapture()
    {
        // Rectangles run top, left, bottom, right, so the content is 320 wide and 200 high.
        compat::WindowRef window =
            compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{120, 140, 320, 460});
        window->SetTitle("port smoke");
        window->Show();
        std::unique_ptr<CwPortMacCarbon> port(CwPortMacCarbon::SCreate(window));
        compat::CGContextRef context = port->CreateCGContext();
        // Turns the y axis to run downwards from the top edge: y = 0 lands at 200 and y = 200 at
        // 0. The 200 is the window's height and must change with it.
        compat::CGContextTranslateCTM(context, 0, 200);
        compat::CGContextScaleCTM(context, 1, -1);
        {
            // The block ends the setter before the window is captured, while port and context are
            // still alive.
            StQuartzContextSetter setter(port.get(), context);
            port->EraseRect(LRect(0, 0, 200, 320));
            port->SetFont(1, 18, 0);
            port->DrawText("CH3-CH2-OH", CwPortBase::LongPoint(20, 40, 0), 0);
            const ZVColor red(RGBColor{0xFFFF, 0, 0});
            port->RenderPrimitives({GraphicPrimitive(red, GraphicPrimitive::kSetFillColor),
                                    GraphicPrimitive(GraphicPrimitive::Rect(80, 20, 140, 120), GraphicPrimitive::kFill,
                                                     1, GraphicPrimitive::kOval, 0),
                                    GraphicPrimitive(GraphicPrimitive::Rect(80, 140, 140, 200),
                                                     GraphicPrimitive::kStroke, 1, GraphicPrimitive::kRectangle, 0)},
                                   false);
            CwPict picture;
            // EXPECT rather than ASSERT, since a fatal assertion returns without a value and would
            // not compile in a function that returns a surface.
            EXPECT_EQ(picture.SetPNGData(ColouredPNG()), 0);
            // The target is 80 by 60, twice the picture's size, so the blue square covers x 250 to
            // 290 and y 130 to 170 in the window.
            picture.Draw(port.get(), qk::RectTemplate<short>(120, 230, 180, 310), 0);
        }
        return compat::CaptureWindowFromScreen(window);
    }
};

TEST_F(PortSmoke, TheXServerShowsTheHeadlessDrawingOfTextAListAndAPicture)
{
    if (!compat::UseGtkBackend()) {
        if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
            ADD_FAILURE() << "no X display could be opened";
        GTEST_SKIP() << "no X display";
    }
    const compat::SurfacePtr fromServer = DrawAndCapture();
    ASSERT_TRUE(fromServer);
    compat::UseHeadlessBackend();
    const compat::SurfacePtr headless = DrawAndCapture();
    ASSERT_TRUE(headless);

    const int different = DifferentPixelsKeepingScreenshots(fromServer.get(), headless.get(), "port-smoke");
    EXPECT_EQ(different, 0) << "screenshots written to " << std::filesystem::temp_directory_path();
    // Something of each was drawn: ink on the text's line, the oval's middle, the picture's square
    // and its border.
    int ink = 0;
    for (int y = 20; y < 45; ++y)
        for (int x = 20; x < 200; ++x)
            ink += PixelAt(fromServer.get(), x, y) != 0xFFFFFFu;
    // Two blank windows would also compare equal, so this and the colour checks below prove that
    // something was drawn.
    EXPECT_GT(ink, 100);
    // The oval spans x 20 to 120 and y 80 to 140, which puts its middle at 70, 110.
    EXPECT_EQ(PixelAt(fromServer.get(), 70, 110), 0xFF0000u);
    EXPECT_EQ(PixelAt(fromServer.get(), 270, 150), 0x0000FFu);
    // Three pixels inside the picture's corner, about 1.5 picture pixels, so still orange; the
    // green of 0.5 is stored as 0x80.
    EXPECT_EQ(PixelAt(fromServer.get(), 233, 123), 0xFF8000u);
}

}  // namespace

#include "LiveViewKit.h"

#include "FauxScrollbar.h"
#include "PluginWind.h"

#include "compatNpapiX11.h"

#include <cairo-pdf.h>

#include <cstdio>
#include <fstream>
#include <iterator>

using namespace browser;

namespace {

// A display pointer the windowless area never reaches: without a drawable nothing is copied.
int sNoDisplay = 0;

int Differences(cairo_surface_t* a, cairo_surface_t* b)
{
    int differing = 0;
    for (int y = 0; y < cairo_image_surface_get_height(a); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(a); ++x)
            differing += PixelOf(a, x, y) != PixelOf(b, x, y);
    return differing;
}

compat::NPXEvent Event(compat::NPXEvent::Kind kind, int x = 0, int y = 0, unsigned long time = 0)
{
    compat::NPXEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.time = time;
    return event;
}

}  // namespace

// Under X11 the document's port is a browser port with self-drawn bars, and an expose draws the
// same picture as a browser of the Core Graphics model gets.
TEST(PluginLiveView, AnExposeDrawsTheDocumentAsTheHeadlessRoadDoes)
{
    HeadlessDrawing headless(400, 300);
    X11Element shown(400, 300, NPWindowTypeDrawable, &sNoDisplay);
    PluginX11View* view = shown.View();
    ASSERT_NE(view, nullptr);
    Document* document = shown.element.GetDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_NE(dynamic_cast<PluginWind*>(document->GetPort()), nullptr);
    EXPECT_NE(dynamic_cast<FauxScrollbar*>(document->GetVScrollBar().get()), nullptr);
    EXPECT_NE(dynamic_cast<FauxScrollbar*>(document->GetHScrollBar().get()), nullptr);

    EXPECT_TRUE(view->HandleX(Event(compat::NPXEvent::kExpose)));
    EXPECT_FALSE(view->NeedsRedraw());
    EXPECT_GT(InkIn(view->Image()), 100);
    EXPECT_EQ(Differences(view->Image(), headless.white.image), 0);
}

// Any change to the drawing marks the area for the plug-in's own redraw instead of asking the
// browser; a new size from the browser gives an image of that size, drawn again.
TEST(PluginLiveView, InvalidationAndResizeRedrawTheArea)
{
    X11Element shown(400, 300, NPWindowTypeDrawable, &sNoDisplay);
    PluginX11View* view = shown.View();
    ASSERT_NE(view, nullptr);
    view->Redraw();
    Browser().invalidated.clear();
    shown.element.GetDocument()->GetPort()->InvalAll();
    EXPECT_TRUE(view->NeedsRedraw());
    EXPECT_TRUE(Browser().invalidated.empty());

    shown.element.window.width = 250;
    shown.element.window.height = 180;
    EXPECT_EQ(shown.element.SetWindow(), NPERR_NO_ERROR);
    EXPECT_EQ(cairo_image_surface_get_width(view->Image()), 250);
    EXPECT_EQ(cairo_image_surface_get_height(view->Image()), 180);
    EXPECT_EQ(shown.element.GetDocument()->GetPort()->GetRect().right, 250);
    EXPECT_GT(InkIn(view->Image()), 100);
}

// X focus events and clicks reach the instance as the classic records: a click without the focus
// takes it, and that click is not passed on.
TEST(PluginLiveView, FocusAndTheFirstClick)
{
    X11Element shown(400, 300, NPWindowTypeDrawable, &sNoDisplay);
    PluginX11View* view = shown.View();
    ASSERT_NE(view, nullptr);
    CZVPlugin* plugin = shown.element.Instance();
    view->Redraw();
    EXPECT_TRUE(view->HandleX(Event(compat::NPXEvent::kFocusIn, 0, 0, 1000)));
    EXPECT_TRUE(plugin->HasFocus());
    EXPECT_TRUE(view->HandleX(Event(compat::NPXEvent::kFocusOut)));
    EXPECT_FALSE(plugin->HasFocus());
    compat::NPXEvent press = Event(compat::NPXEvent::kButtonPress, 50, 50, 5000);
    press.button = 1;
    EXPECT_FALSE(view->HandleX(press));
    EXPECT_TRUE(plugin->HasFocus());
    // Other buttons are not the drawing's.
    press.button = 3;
    EXPECT_FALSE(view->HandleX(press));
}

// Embedded printing draws the drawing into the printer's context at the element's place: the
// same pixels as on screen less the bars, and a PDF page on a PDF surface.
TEST(PluginLiveView, PrintingAnEmbeddedDrawing)
{
    HeadlessDrawing headless(400, 300);
    WhiteImage printed(500, 400);
    NPPrint print{};
    print.mode = NP_EMBED;
    print.print.embedPrint.window = NPWindow{nullptr, 50, 60, 400, 300, {0, 0, 300, 400}, nullptr, NPWindowTypeWindow};
    print.print.embedPrint.platformPrint = printed.context;
    Plugin().print(&headless.element.npp, &print);
    EXPECT_GT(InkIn(printed.image), 100);
    // Nothing outside the element's place.
    for (int x = 0; x < 500; x += 7) {
        EXPECT_EQ(printed.Pixel(x, 30), 0xFFFFFFu);
        EXPECT_EQ(printed.Pixel(x, 380), 0xFFFFFFu);
    }
    // What lies inside matches the screen away from the bars.
    int differing = 0;
    for (int y = 0; y < 280; ++y)
        for (int x = 0; x < 380; ++x)
            differing += printed.Pixel(x + 50, y + 60) != headless.white.Pixel(x, y);
    EXPECT_EQ(differing, 0);

    const std::string path = ::testing::TempDir() + "/embedded-print.pdf";
    cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), 500, 400);
    compat::CGContextRef context = compat::CGContextCreateForSurface(pdf, 400, true);
    compat::CGContextTranslateCTM(context, 0, 400);
    compat::CGContextScaleCTM(context, 1, -1);
    print.print.embedPrint.platformPrint = context;
    Plugin().print(&headless.element.npp, &print);
    compat::CGContextRelease(context);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_NE(bytes.find("/Type /Page"), std::string::npos);
    std::remove(path.c_str());
}

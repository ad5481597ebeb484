#include "LiveViewKit.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

using namespace browser;

namespace {

// The test host's own connection and a mapped, white 400 by 300 window on it.
class HostWindow {
public:
    HostWindow()
    {
        display = XOpenDisplay(nullptr);
        if (!display)
            return;
        const int screen = DefaultScreen(display);
        window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 400, 300, 0,
                                     BlackPixel(display, screen), WhitePixel(display, screen));
        XSelectInput(display, window, StructureNotifyMask);
        XMapWindow(display, window);
        XEvent event;
        do
            XNextEvent(display, &event);
        while (event.type != MapNotify);
        XSync(display, False);
    }
    ~HostWindow()
    {
        if (!display)
            return;
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // Pixels of the window that differ from the image.
    int DifferencesFrom(cairo_surface_t* image) const
    {
        XSync(display, False);
        XImage* shot = XGetImage(display, window, 0, 0, 400, 300, AllPlanes, ZPixmap);
        if (!shot)
            return -1;
        int differing = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                differing += (XGetPixel(shot, x, y) & 0xFFFFFF) != PixelOf(image, x, y);
        XDestroyImage(shot);
        return differing;
    }

    Display* display = nullptr;
    Window window = 0;
};

}  // namespace

// The browser hands the plug-in a real X window: what the plug-in shows there is the headless
// drawing of the same document, and a later expose of the window draws it again.
TEST(PluginLiveViewX11, TheWindowShowsTheHeadlessDrawing)
{
    HostWindow host;
    if (!host.display) {
        if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
            FAIL() << "no X display";
        GTEST_SKIP() << "no X display";
    }
    HeadlessDrawing headless(400, 300);
    ASSERT_GT(InkIn(headless.white.image), 100);

    X11Element shown(400, 300, NPWindowTypeWindow, host.display, host.window);
    PluginX11View* view = shown.View();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Connection(), nullptr);
    view->Pump();
    view->Redraw();
    EXPECT_EQ(host.DifferencesFrom(headless.white.image), 0);

    // The host wipes the window; the expose that follows reaches the plug-in's own connection.
    XClearArea(host.display, host.window, 0, 0, 0, 0, True);
    XSync(host.display, False);
    ASSERT_TRUE(view->Connection()->Wait(2.0));
    view->Pump();
    EXPECT_EQ(host.DifferencesFrom(headless.white.image), 0);
}

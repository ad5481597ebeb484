// A pop-up under GTK: the X server maps it as an override-redirect window (no window manager
// frame, no focus) that carries its opacity.
#include "compatEvents.h"
#include "compatPlatform.h"
#include "compatPopupWindows.h"

#include <gtest/gtest.h>

// The X11 headers come last: their macros would clash with the others.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xatom.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace compat {
namespace {

TEST(GtkPopupWindows, APopUpMapsOverrideRedirectWithItsOpacity)
{
    if (!UseGtkBackend()) {
        if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
            ADD_FAILURE() << "no X display could be opened";
        GTEST_SKIP() << "no X display";
    }
    // The sides run top, left, bottom, right: 170 - 70 gives the width of 100 and 80 - 60 the
    // height of 20 expected below.
    WindowRef popup = CreateNewWindow(WindowClass::Plain, kWindowNoActivatesAttribute, Rect{60, 70, 80, 170});
    SetWindowLevel(popup, WindowLevel::ModalPanel);
    SetWindowAlpha(popup, 0.05);
    SetWindowBackgroundColor(popup, 0.5, 0.5, 0.5);
    OrderFrontRegardless(popup);

    GtkWidget* top = static_cast<GtkWidget*>(ToolkitWindowOf(popup));
    ASSERT_NE(top, nullptr);
    // Mapping needs the loop to run, so events are processed for up to 200 rounds of 10 ms, about
    // two seconds.
    for (int i = 0; i < 200 && !gtk_widget_get_mapped(top); ++i) {
        ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(gtk_widget_get_mapped(top));
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    // The X window exists only once the widget is realized, which a mapped widget is.
    const ::Window xid = GDK_WINDOW_XID(gtk_widget_get_window(top));
    XSync(display, False);

    XWindowAttributes attributes{};
    ASSERT_NE(XGetWindowAttributes(display, xid, &attributes), 0);
    EXPECT_TRUE(attributes.override_redirect);
    // GTK's mapped flag is the toolkit's own view; this asks the server whether the window and its
    // ancestors are mapped.
    EXPECT_EQ(attributes.map_state, IsViewable);
    EXPECT_EQ(attributes.width, 100);
    EXPECT_EQ(attributes.height, 20);

    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom opacity = XInternAtom(display, "_NET_WM_WINDOW_OPACITY", False);
    // The length of 1 counts 32-bit units, enough for one cardinal. A missing property also
    // returns Success, with a count of 0, so the count is checked before the data is read.
    ASSERT_EQ(
        XGetWindowProperty(display, xid, opacity, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data),
        Success);
    ASSERT_EQ(count, 1u);
    // Xlib hands back 32-bit items as an array of long, whatever the size of a long. The full
    // range stands for opaque: 0.05 is stored as about 214748365, and dividing by 4294967295 gives
    // 0.05 again.
    const double value = static_cast<double>(*reinterpret_cast<unsigned long*>(data)) / 0xFFFFFFFFu;
    XFree(data);
    EXPECT_NEAR(value, 0.05, 0.001);
    DisposeWindow(popup);
}

}  // namespace
}  // namespace compat

// A document window under GTK: the X server shows its title following the document's name and
// modified state and exactly the headless drawing of the same window, and a close asked by the
// window manager takes the document's close road.

#include "DocumentWindowKit.h"

#include "../../../platform/tests/x11/PixelCompare.h"

#include "AppGlobals.h"

#include "compatEvents.h"
#include "compatResources.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The X11 headers come last: their macros (None, Bool, Status ...) would clash with the others.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

::Window XWindowOf(compat::Window* window)
{
    auto* top = static_cast<GtkWidget*>(compat::ToolkitWindowOf(window));
    GdkWindow* gdkWindow = top ? gtk_widget_get_window(top) : nullptr;
    return gdkWindow ? gdk_x11_window_get_xid(gdkWindow) : 0;
}

Display* XDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

// The title the X server holds for the window (the UTF-8 name window managers show).
std::string ServerTitle(compat::Window* window)
{
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
    gdk_display_sync(gdk_display_get_default());
    Display* display = XDisplay();
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, XWindowOf(window), XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &items, &after,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<const char*>(data), items);
        XFree(data);
    }
    return title;
}

// What a window manager sends when the user closes the window from its frame.
void SendWindowManagerClose(compat::Window* window)
{
    Display* display = XDisplay();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = XWindowOf(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XFlush(display);
}

TEST(DocumentWindowGtk, TheXServerShowsTheTitleAndTheHeadlessDrawingAndAWindowManagerCloseClosesTheDocument)
{
    compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
    if (!compat::UseGtkBackend()) {
        if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
            ADD_FAILURE() << "no X display could be opened";
        GTEST_SKIP() << "no X display";
    }
    testbed::TestServices services;
    auto view = std::make_shared<windowkit::WindowView>();
    testbed::ScopedService<ZvViewService> slot{ZvServices::View(), view};
    DocSettings settings;
    SetDefaultSettings(&settings);

    Document* document = nullptr;
    const compat::SurfacePtr fromServer = windowkit::RenderTwoPageWindow(*view, settings, document);
    ASSERT_TRUE(fromServer);
    ASSERT_NE(document, nullptr);
    compat::Window* window = document->GetWindow();
    EXPECT_EQ(ServerTitle(window), "Two pages");
    document->SetModified();
    document->SetModified();
    EXPECT_EQ(ServerTitle(window), "Two pages *") << "marked once";
    document->ClearModified();
    EXPECT_EQ(ServerTitle(window), "Two pages");

    // An unmodified document closes without a question once the close reaches it.
    compat::InstallEventLoopTimer(0.2, 0, [window](compat::EventLoopTimerRef) { SendWindowManagerClose(window); });
    compat::InstallEventLoopTimer(0.1, 0.1, [document](compat::EventLoopTimerRef timer) {
        static int ticks = 0;
        if (!gDocumentList.count(document) || ++ticks > 30) {
            compat::RemoveEventLoopTimer(timer);
            compat::QuitApplicationEventLoop();
        }
    });
    compat::RunApplicationEventLoop();
    const bool closed = gDocumentList.count(document) == 0;
    EXPECT_TRUE(closed) << "the window manager's close did not close the document";
    if (!closed)
        CloseDocWindow(document);

    compat::UseHeadlessBackend();
    const compat::SurfacePtr headless = windowkit::RenderTwoPageWindow(*view, settings, document);
    ASSERT_TRUE(headless);
    CloseDocWindow(document);

    const int different =
        pixelcompare::DifferentPixelsKeepingScreenshots(fromServer.get(), headless.get(), "document-window");
    EXPECT_EQ(different, 0) << "screenshots written to " << std::filesystem::temp_directory_path();
}

}  // namespace

// Drags under GTK, driven by XTest: between two windows of the program the drop reaches the
// other window's receive handler with the flavours (a promise kept by the send procedure) and the
// drop point; files dragged as a desktop does ("text/uri-list") arrive as one file item each.
#include "compatDrag.h"
#include "compatEvents.h"
#include "compatPlatform.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

// The X11 headers come last: their macros (None, Bool, Status ...) would clash with the others.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace compat {
namespace {

bool StartGtk()
{
    if (UseGtkBackend())
        return true;
    if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
        ADD_FAILURE() << "no X display could be opened";
    return false;
}

Display* XDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

// Why real input cannot be played here; empty when it can.
std::string WhyNoXTest()
{
    if (!StartGtk())
        return "no X display";
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(XDisplay(), &eventBase, &errorBase, &major, &minor))
        return "the X server has no XTest";
    return {};
}

// The pointer's path after the drag has begun: a step every 50 ms, then the button goes up.
struct Script {
    std::vector<Point> points;
    std::size_t next = 0;
};

gboolean Step(gpointer data)
{
    auto* script = static_cast<Script*>(data);
    if (script->next < script->points.size()) {
        const Point p = script->points[script->next++];
        XTestFakeMotionEvent(XDisplay(), -1, p.x, p.y, CurrentTime);
        XFlush(XDisplay());
        return G_SOURCE_CONTINUE;
    }
    XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);
    XFlush(XDisplay());
    return G_SOURCE_REMOVE;
}

TEST(DragGtk, ADragBetweenTwoWindowsDeliversItsFlavoursAndThePoint)
{
    if (const std::string why = WhyNoXTest(); !why.empty())
        GTEST_SKIP() << why;
    WindowRef source = CreateNewWindow(WindowClass::Document, 0, Rect{100, 100, 300, 300});
    WindowRef target = CreateNewWindow(WindowClass::Document, 0, Rect{100, 400, 300, 600});
    source->Show();
    target->Show();
    CaptureWindowFromScreen(source);
    CaptureWindowFromScreen(target);

    std::vector<std::string> received;
    Point dropPoint{};
    InstallReceiveHandler(
        [&](WindowRef, DragRef drag) {
            for (const FlavorType type : {FourCC("TEXT"), FourCC("PDF ")}) {
                std::string bytes;
                received.push_back(GetFlavorData(drag, 1, type, bytes) == noErr ? bytes : "?");
            }
            GetDragMouse(drag, &dropPoint, nullptr);
            return noErr;
        },
        target);

    DragRef drag = nullptr;
    NewDrag(drag);
    AddDragItemFlavor(drag, 1, FourCC("TEXT"), "benzene", 7, 0);
    AddDragItemFlavor(drag, 1, FourCC("PDF "), nullptr, kFlavorSizeUnknown, 0);
    SetDragSendProc(drag, [](FlavorType type, DragItemRef item, DragRef d) {
        return SetDragItemFlavorData(d, item, type, "%PDF-1.4", 8);
    });

    XTestFakeMotionEvent(XDisplay(), -1, 200, 200, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, True, CurrentTime);
    XFlush(XDisplay());
    ProcessPendingEvents();
    Script script{{{230, 200}, {300, 200}, {380, 200}, {450, 210}, {480, 220}, {500, 220}, {500, 220}}};
    g_timeout_add(50, Step, &script);
    const OSStatus status = TrackDrag(drag, Point{200, 200}, 0);
    DisposeDrag(drag);
    XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);  // in case the drag never began
    XFlush(XDisplay());

    EXPECT_EQ(status, noErr);
    EXPECT_EQ(received, (std::vector<std::string>{"benzene", "%PDF-1.4"}));
    EXPECT_EQ(dropPoint, (Point{500, 220}));
    DisposeWindow(source);
    DisposeWindow(target);
}

// A window of another toolkit user that drags two files, an address and a comment as a file
// manager does.
void SupplyURIList(GtkWidget*, GdkDragContext*, GtkSelectionData* selection, guint, guint, gpointer)
{
    const char* list = "file:///tmp/dropped%20one.zvx\r\nhttps://example.org/x.zvx\r\n# note\r\n"
                       "file:///tmp/two.zvx\r\n";
    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                           reinterpret_cast<const guchar*>(list), static_cast<gint>(std::strlen(list)));
}

TEST(DragGtk, FilesDraggedAsTheDesktopDoesArriveAsOneFileItemEach)
{
    if (const std::string why = WhyNoXTest(); !why.empty())
        GTEST_SKIP() << why;
    WindowRef target = CreateNewWindow(WindowClass::Document, 0, Rect{100, 400, 300, 600});
    target->Show();
    CaptureWindowFromScreen(target);

    GtkWidget* files = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_move(GTK_WINDOW(files), 100, 100);
    gtk_window_set_default_size(GTK_WINDOW(files), 200, 200);
    GtkWidget* area = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(files), area);
    const GtkTargetEntry offered[] = {{const_cast<gchar*>("text/uri-list"), 0, 0},
                                      {const_cast<gchar*>("text/plain"), 0, 1}};
    gtk_drag_source_set(area, GDK_BUTTON1_MASK, offered, 2, GDK_ACTION_COPY);
    g_signal_connect(area, "drag-data-get", G_CALLBACK(SupplyURIList), nullptr);
    gtk_widget_show_all(files);

    std::vector<std::string> received;
    bool dropped = false;
    InstallReceiveHandler(
        [&](WindowRef, DragRef drag) {
            std::uint16_t items = 0;
            CountDragItems(drag, items);
            for (std::uint16_t i = 1; i <= items; ++i) {
                std::uint16_t flavours = 0;
                CountDragItemFlavors(drag, i, flavours);
                std::string bytes;
                if (flavours == 1 && GetFlavorData(drag, i, kDragFlavorTypeHFS, bytes) == noErr)
                    received.push_back(HFSFlavorPath(bytes));
            }
            dropped = true;
            return noErr;
        },
        target);

    // Up to the window being shown, then press, drag past the threshold and across.
    const auto until = [](const std::function<bool()>& done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end)
            g_main_context_iteration(nullptr, FALSE);
    };
    until([&] { return gtk_widget_get_mapped(area) != 0; }, 5);
    until([] { return false; }, 0.3);
    XTestFakeMotionEvent(XDisplay(), -1, 200, 200, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, True, CurrentTime);
    XFlush(XDisplay());
    until([] { return false; }, 0.2);
    Script script{{{230, 200}, {300, 200}, {380, 200}, {450, 210}, {480, 220}, {500, 220}, {500, 220}}};
    g_timeout_add(50, Step, &script);
    until([&] { return dropped; }, 10);
    XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);  // in case the drag never began
    XFlush(XDisplay());
    until([] { return false; }, 0.2);

    EXPECT_TRUE(dropped);
    EXPECT_EQ(received, (std::vector<std::string>{"/tmp/dropped one.zvx", "/tmp/two.zvx"}));
    gtk_widget_destroy(files);
    DisposeWindow(target);
}

}  // namespace
}  // namespace compat

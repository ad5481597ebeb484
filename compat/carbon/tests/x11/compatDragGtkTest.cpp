// A drag between two windows of the program under GTK, driven by XTest: the drop reaches the
// other window's receive handler with the flavours (a promise kept by the send procedure) and the
// drop point.
#include "compatDrag.h"
#include "compatPlatform.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

// The X11 headers come last: their macros (None, Bool, Status ...) would clash with the others.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/extensions/XTest.h>

#include <cstdlib>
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
    if (!StartGtk())
        GTEST_SKIP() << "no X display";
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(XDisplay(), &eventBase, &errorBase, &major, &minor))
        GTEST_SKIP() << "the X server has no XTest";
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

}  // namespace
}  // namespace compat

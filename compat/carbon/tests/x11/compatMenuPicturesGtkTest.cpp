// Pictures and drawn items in a GTK pop-up menu, driven by XTest: the picture shows beside its
// title, the drawn item is painted by its view and a press in it reaches the view, which closes
// the menu with nothing chosen.
#include "compatEvents.h"
#include "compatMenus.h"
#include "compatPlatform.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

// The X11 headers come last: their macros (None, Bool, Status ...) would clash with the others.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace compat {
namespace {

Display* XDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

// The timer reads `draws` to learn that the item is on the screen, and the test reads `presses`
// once tracking is over. Both are filled from calls made while PopUpMenuSelect runs.
class PressView : public MenuItemView {
public:
    Size PreferredSize() override { return {60, 40}; }
    void Draw(cairo_t* cr) override
    {
        ++draws;
        cairo_set_source_rgb(cr, 0, 0.5, 0);
        cairo_paint(cr);
    }
    void MouseDown(Point where, int) override
    {
        presses.push_back(where);
        // Ends the tracking from inside the press, so PopUpMenuSelect returns at once with 0
        // instead of waiting for the timer's limit.
        CancelMenuTracking();
    }
    int draws = 0;
    std::vector<Point> presses;
};

// Walks the widget tree depth first and appends each match to `found`, which is not cleared first.
// A submenu is not among its item's container children, so it is followed on its own.
void Collect(GtkWidget* widget, GType type, std::vector<GtkWidget*>& found)
{
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type))
        found.push_back(widget);
    if (GTK_IS_MENU_ITEM(widget))
        if (GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(widget)))
            Collect(submenu, type, found);
    if (!GTK_IS_CONTAINER(widget))
        return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child; child = child->next)
        Collect(GTK_WIDGET(child->data), type, found);
    // The list belongs to the caller, the widgets in it do not: only the list is freed.
    g_list_free(children);
}

std::vector<GtkWidget*> InPopUps(GType type)
{
    std::vector<GtkWidget*> found;
    GList* tops = gtk_window_list_toplevels();
    // Only mapped pop-up windows count. A document window holds a drawing area too, which would
    // otherwise be taken for the drawn item.
    for (GList* top = tops; top; top = top->next)
        if (gtk_window_get_window_type(GTK_WINDOW(top->data)) == GTK_WINDOW_POPUP &&
            gtk_widget_get_mapped(GTK_WIDGET(top->data)))
            Collect(GTK_WIDGET(top->data), type, found);
    g_list_free(tops);
    return found;
}

// What the timer keeps between ticks. It lives on the test's stack, so the timer must be gone
// before the test returns.
struct Driver {
    PressView* view = nullptr;
    int ticks = 0;
    bool pressed = false;
    bool sawPicture = false;
};

TEST(MenuPicturesGtk, APopUpShowsPicturesAndHandsPressesInADrawnItemToItsView)
{
    if (!UseGtkBackend()) {
        if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
            ADD_FAILURE() << "no X display could be opened";
        GTEST_SKIP() << "no X display";
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(XDisplay(), &eventBase, &errorBase, &major, &minor))
        GTEST_SKIP() << "the X server has no XTest";

    // The pop-up opens over a window of the program.
    WindowRef window = CreateNewWindow(WindowClass::Document, 0, Rect{150, 150, 450, 550});
    window->SetTitle("pictures");
    window->Show();
    // Runs the loop until the window can be captured, at most 50 rounds of 0.02 s, about one
    // second.
    for (int i = 0; i < 50 && !CaptureWindowFromScreen(window); ++i) {
        Event ignored;
        ReceiveNextEvent({{FourCC("none"), 0}}, 0.02, false, ignored);
    }

    MenuRef menu = nullptr;
    ASSERT_EQ(CreateNewMenu(300, 0, menu), noErr);
    AppendMenuItemText(menu, "With picture", 0, FourCC("pict"));
    // The picture's pixels do not matter: the test looks for an image widget, not for colours.
    SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32));
    ASSERT_EQ(SetMenuItemIconSurface(menu, 1, picture.get()), noErr);
    AppendMenuItemText(menu, "drawn", 0, FourCC("view"));
    auto view = std::make_shared<PressView>();
    ASSERT_EQ(SetMenuItemView(menu, 2, view), noErr);

    // While the pop-up tracks, a timer finds the drawn item once it is painted and presses in it.
    Driver driver{view.get()};
    const guint timer = g_timeout_add(
        50,
        +[](gpointer data) -> gboolean {
            auto* d = static_cast<Driver*>(data);
            // The way out if no press ever closes the menu: after 100 ticks of 50 ms, about 5 s,
            // tick 101 cancels the tracking so that the test fails rather than hangs.
            if (++d->ticks > 100) {
                CancelMenuTracking();
                return G_SOURCE_REMOVE;
            }
            // Once seen, the picture stays seen, even if a later tick finds the menu already
            // closed.
            if (!d->sawPicture)
                d->sawPicture = !InPopUps(GTK_TYPE_IMAGE).empty();
            const std::vector<GtkWidget*> areas = InPopUps(GTK_TYPE_DRAWING_AREA);
            // An area that exists may not be painted yet, so the press waits for the first Draw.
            // `pressed` keeps later ticks from clicking again.
            if (areas.empty() || d->view->draws == 0 || d->pressed)
                return G_SOURCE_CONTINUE;
            int x = 0;
            int y = 0;
            gdk_window_get_origin(gtk_widget_get_window(areas[0]), &x, &y);
            // The point is 20 across and 10 down in a view that asks for 60 by 40. With the area
            // at (205, 240) the pointer goes to (225, 250), and the view should be told (20, 10).
            XTestFakeMotionEvent(XDisplay(), -1, x + 20, y + 10, CurrentTime);
            XTestFakeButtonEvent(XDisplay(), 1, True, CurrentTime);
            XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);
            XFlush(XDisplay());
            d->pressed = true;
            return G_SOURCE_CONTINUE;
        },
        &driver);
    const std::uint32_t chosen = PopUpMenuSelect(menu, 200, 200, 0);
    // Past 100 ticks the callback has already removed its own source, and removing it a second
    // time would make GLib complain.
    if (driver.ticks <= 100)
        g_source_remove(timer);

    EXPECT_EQ(chosen, 0u) << "a drawn item is never chosen";
    EXPECT_TRUE(driver.sawPicture);
    EXPECT_GT(view->draws, 0);
    // Stops here when no press came, since the checks below read the first one.
    ASSERT_FALSE(view->presses.empty()) << "the press reached the view, which closed the menu";
    EXPECT_NEAR(view->presses[0].x, 20, 2);
    EXPECT_NEAR(view->presses[0].y, 10, 2);

    ReleaseMenu(menu);
    DisposeWindow(window);
    UseHeadlessBackend();
}

}  // namespace
}  // namespace compat

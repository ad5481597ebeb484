// The menu bar under GTK, driven by XTest: a document window shows the bar above its drawing,
// which keeps its place on the screen; a menu opening is brought up to date by its populate
// handler; a click on an enabled item sends its command, a click on a disabled one nothing.
#include "compatEvents.h"
#include "compatMenus.h"
#include "compatPlatform.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

// The X11 headers come last: their macros (None, Bool, Status ...) would clash with the others.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

namespace compat {
namespace {

Display* XDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

// Runs the program's loop until `done`, at most the time limit.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Event ignored;
        ReceiveNextEvent({{FourCC("none"), 0}}, 0.02, false, ignored);
        ProcessPendingEvents();
    }
    return true;
}

GtkWidget* FindMenuBar(GtkWidget* widget)
{
    if (GTK_IS_MENU_BAR(widget))
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GtkWidget* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child && !found; child = child->next)
        found = FindMenuBar(GTK_WIDGET(child->data));
    g_list_free(children);
    return found;
}

GtkWidget* TopLevelTitled(const char* title)
{
    GtkWidget* found = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* top = tops; top && !found; top = top->next)
        if (g_strcmp0(gtk_window_get_title(GTK_WINDOW(top->data)), title) == 0)
            found = GTK_WIDGET(top->data);
    g_list_free(tops);
    return found;
}

std::vector<GtkWidget*> Children(GtkWidget* shell)
{
    std::vector<GtkWidget*> widgets;
    GList* children = gtk_container_get_children(GTK_CONTAINER(shell));
    for (GList* child = children; child; child = child->next)
        widgets.push_back(GTK_WIDGET(child->data));
    g_list_free(children);
    return widgets;
}

// A click of the primary button at the middle of the widget, on the root window.
void ClickOn(GtkWidget* widget)
{
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int x = 0;
    int y = 0;
    gtk_widget_translate_coordinates(widget, top, allocation.width / 2, allocation.height / 2, &x, &y);
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
    XTestFakeMotionEvent(XDisplay(), -1, originX + x, originY + y, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, True, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);
    XFlush(XDisplay());
}

TEST(MenuBarGtk, ADocumentWindowShowsTheBarAndItsEnabledItemsSendTheirCommands)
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

    MenuRef root = nullptr;
    ASSERT_EQ(CreateNewMenu(0, 0, root), noErr);
    SetRootMenu(root);
    MenuRef edit = nullptr;
    ASSERT_EQ(CreateNewMenu(200, 0, edit), noErr);
    SetMenuTitleWithText(edit, "Edit");
    AppendMenuItemText(edit, "Select All", 0, FourCC("sall"));
    AppendMenuItemText(edit, "Clear", 0, FourCC("clea"));
    SetMenuItemCommandKey(edit, 1, 'A');
    ASSERT_TRUE(InsertMenu(edit, 0));
    int populated = 0;
    InstallEventHandler(GetMenuEventTarget(edit), {{kEventClassMenu, kEventMenuPopulate}},
                        [&](EventHandlerCallRef, Event& event) {
                            EXPECT_EQ(std::any_cast<MenuRef>(event.data), edit);
                            ++populated;
                            DisableMenuItem(edit, 2);
                            return noErr;
                        });
    std::vector<std::uint32_t> commands;
    InstallEventHandler(GetApplicationEventTarget(), {{kEventClassCommand, kEventCommandProcess}},
                        [&](EventHandlerCallRef, Event& event) {
                            commands.push_back(event.command);
                            return noErr;
                        });

    const Rect content{200, 150, 400, 550};
    WindowRef window = CreateNewWindow(WindowClass::Document, 0, content);
    window->SetTitle("menus");
    window->Show();
    GtkWidget* top = TopLevelTitled("menus");
    ASSERT_NE(top, nullptr);
    GtkWidget* bar = FindMenuBar(top);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(bar) && gtk_widget_get_allocated_height(bar) > 1; }));
    ASSERT_EQ(Children(bar).size(), 1u);
    EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(Children(bar)[0])), "Edit");

    // The drawing stays where the program put it: the bar is above it.
    GtkWidget* area = nullptr;
    for (GtkWidget* child : Children(gtk_widget_get_parent(bar)))
        if (GTK_IS_DRAWING_AREA(child))
            area = child;
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(area); }));
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(area), &x, &y);
    EXPECT_EQ(x, content.left);
    EXPECT_EQ(y, content.top);
    EXPECT_EQ(window->Bounds(WindowRegion::Content), content);

    ClickOn(Children(bar)[0]);
    GtkWidget* menu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(Children(bar)[0]));
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(menu) && Children(menu).size() == 2; }));
    EXPECT_EQ(populated, 1);
    const std::vector<GtkWidget*> items = Children(menu);
    EXPECT_TRUE(gtk_widget_get_sensitive(items[0]));
    EXPECT_FALSE(gtk_widget_get_sensitive(items[1])) << "the populate handler's state shows";
    // The titles show, not only the items that hold them.
    PumpUntil([&] { return gtk_widget_get_allocated_height(items[1]) > 1; });
    for (GtkWidget* item : items) {
        auto* label = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(item), "compat-label"));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(gtk_widget_get_mapped(label)) << gtk_label_get_text(GTK_LABEL(label));
    }
    // Let the menu settle under the pointer before the clicks on its items.
    PumpUntil([&] { return gtk_widget_get_allocated_height(items[1]) > 1; });

    ClickOn(items[1]);
    PumpUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_TRUE(commands.empty()) << "a disabled item sends nothing";
    if (!gtk_widget_get_mapped(menu)) {
        ClickOn(Children(bar)[0]);
        ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(menu); }));
    }
    ClickOn(items[0]);
    ASSERT_TRUE(PumpUntil([&] { return !commands.empty(); }));
    EXPECT_EQ(commands, (std::vector<std::uint32_t>{FourCC("sall")}));

    DisposeWindow(window);
    SetRootMenu(nullptr);
    ReleaseMenu(edit);
    ReleaseMenu(root);
    UseHeadlessBackend();
}

}  // namespace
}  // namespace compat

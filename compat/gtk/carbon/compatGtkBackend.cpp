// The GTK 3 backend under X11. Each window is a GtkWindow holding one drawing area; the area's
// draw signal copies the window's backing surface, so the X server shows exactly what the program
// drew. GDK input becomes queued events with global coordinates relative to the main monitor.
#include "compatBackend.h"
#include "compatDragImpl.h"

#include "compatX11Keymap.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace compat {

namespace {

// One row of the key table. KeyCodeFor scans the rows from the top and takes the first match,
// while Keys walks them by index. Several keyvals may share a code, as the left and right Shift
// keys do, but a keyval should stand in one row.
struct KeyName {
    guint keyval;
    std::uint32_t code;
};

// GDK key values and the virtual key codes they stand for. Ctrl is the command key and Alt the
// option key; Super stands in for the control key.
const KeyName kKeys[] = {
    {GDK_KEY_a, 0},
    {GDK_KEY_s, 1},
    {GDK_KEY_d, 2},
    {GDK_KEY_f, 3},
    {GDK_KEY_h, 4},
    {GDK_KEY_g, 5},
    {GDK_KEY_z, 6},
    {GDK_KEY_x, 7},
    {GDK_KEY_c, 8},
    {GDK_KEY_v, 9},
    {GDK_KEY_b, 11},
    {GDK_KEY_q, 12},
    {GDK_KEY_w, 13},
    {GDK_KEY_e, 14},
    {GDK_KEY_r, 15},
    {GDK_KEY_y, 16},
    {GDK_KEY_t, 17},
    {GDK_KEY_1, 18},
    {GDK_KEY_2, 19},
    {GDK_KEY_3, 20},
    {GDK_KEY_4, 21},
    {GDK_KEY_6, 22},
    {GDK_KEY_5, 23},
    {GDK_KEY_equal, 24},
    {GDK_KEY_9, 25},
    {GDK_KEY_7, 26},
    {GDK_KEY_minus, 27},
    {GDK_KEY_8, 28},
    {GDK_KEY_0, 29},
    {GDK_KEY_bracketright, 30},
    {GDK_KEY_o, 31},
    {GDK_KEY_u, 32},
    {GDK_KEY_bracketleft, 33},
    {GDK_KEY_i, 34},
    {GDK_KEY_p, 35},
    {GDK_KEY_Return, kKeyCodeReturn},
    {GDK_KEY_l, 37},
    {GDK_KEY_j, 38},
    {GDK_KEY_apostrophe, 39},
    {GDK_KEY_k, 40},
    {GDK_KEY_semicolon, 41},
    {GDK_KEY_backslash, 42},
    {GDK_KEY_comma, 43},
    {GDK_KEY_slash, 44},
    {GDK_KEY_n, 45},
    {GDK_KEY_m, 46},
    {GDK_KEY_period, 47},
    {GDK_KEY_Tab, kKeyCodeTab},
    {GDK_KEY_ISO_Left_Tab, kKeyCodeTab},
    {GDK_KEY_space, kKeyCodeSpace},
    {GDK_KEY_grave, 50},
    {GDK_KEY_BackSpace, kKeyCodeDelete},
    {GDK_KEY_Escape, kKeyCodeEscape},
    {GDK_KEY_Control_L, kKeyCodeCommand},
    {GDK_KEY_Control_R, kKeyCodeCommand},
    {GDK_KEY_Shift_L, kKeyCodeShift},
    {GDK_KEY_Shift_R, kKeyCodeShift},
    {GDK_KEY_Caps_Lock, kKeyCodeCapsLock},
    {GDK_KEY_Alt_L, kKeyCodeOption},
    {GDK_KEY_Alt_R, kKeyCodeOption},
    {GDK_KEY_Super_L, kKeyCodeControl},
    {GDK_KEY_Super_R, kKeyCodeControl},
    {GDK_KEY_Clear, kKeyCodeKeypadClear},
    {GDK_KEY_KP_Enter, kKeyCodeKeypadEnter},
    {GDK_KEY_F1, kKeyCodeF1},
    {GDK_KEY_F2, kKeyCodeF2},
    {GDK_KEY_F3, kKeyCodeF3},
    {GDK_KEY_F4, kKeyCodeF4},
    {GDK_KEY_F5, kKeyCodeF5},
    {GDK_KEY_F6, kKeyCodeF6},
    {GDK_KEY_F7, kKeyCodeF7},
    {GDK_KEY_F8, kKeyCodeF8},
    {GDK_KEY_F9, kKeyCodeF9},
    {GDK_KEY_F10, kKeyCodeF10},
    {GDK_KEY_F11, kKeyCodeF11},
    {GDK_KEY_F12, kKeyCodeF12},
    {GDK_KEY_Help, kKeyCodeHelp},
    {GDK_KEY_Home, kKeyCodeHome},
    {GDK_KEY_Page_Up, kKeyCodePageUp},
    {GDK_KEY_Delete, kKeyCodeForwardDelete},
    {GDK_KEY_End, kKeyCodeEnd},
    {GDK_KEY_Page_Down, kKeyCodePageDown},
    {GDK_KEY_Left, kKeyCodeLeftArrow},
    {GDK_KEY_Right, kKeyCodeRightArrow},
    {GDK_KEY_Down, kKeyCodeDownArrow},
    {GDK_KEY_Up, kKeyCodeUpArrow},
};

// Stands for a keyval that the table lacks. OnKey tests for it before it touches m_down, yet still
// delivers the key, so a character without a code arrives with its text.
inline constexpr std::uint32_t kNoKeyCode = 0xFFFF;

// Letters are looked up in lower case, so that Shift or Caps Lock does not change the code:
// GDK_KEY_A lowers to GDK_KEY_a and gives 0. The unlowered keyval is compared as well.
std::uint32_t KeyCodeFor(guint keyval)
{
    const guint lower = gdk_keyval_to_lower(keyval);
    for (const KeyName& key : kKeys)
        if (key.keyval == lower || key.keyval == keyval)
            return key.code;
    return kNoKeyCode;
}

// The text of keys that type no printable character: the editing and function keys type the
// reserved units the program reads (U+F700 up ... U+F746 help, 16 for the function keys), the
// control keys their control character. Empty for every other key.
std::string SpecialKeyText(std::uint32_t code)
{
    struct Special {
        std::uint32_t code;
        const char* text;
    };
    static constexpr Special kSpecial[] = {
        {kKeyCodeUpArrow, "\uF700"},
        {kKeyCodeDownArrow, "\uF701"},
        {kKeyCodeLeftArrow, "\uF702"},
        {kKeyCodeRightArrow, "\uF703"},
        {kKeyCodeForwardDelete, "\uF728"},
        {kKeyCodeHome, "\uF729"},
        {kKeyCodeEnd, "\uF72B"},
        {kKeyCodePageUp, "\uF72C"},
        {kKeyCodePageDown, "\uF72D"},
        {kKeyCodeKeypadClear, "\uF739"},
        {kKeyCodeHelp, "\uF746"},
        {kKeyCodeEscape, "\x1B"},
        {kKeyCodeReturn, "\r"},
        {kKeyCodeKeypadEnter, "\x03"},
        {kKeyCodeTab, "\t"},
        {kKeyCodeDelete, "\x08"},
        {kKeyCodeF1, "\x10"},
        {kKeyCodeF2, "\x10"},
        {kKeyCodeF3, "\x10"},
        {kKeyCodeF4, "\x10"},
        {kKeyCodeF5, "\x10"},
        {kKeyCodeF6, "\x10"},
        {kKeyCodeF7, "\x10"},
        {kKeyCodeF8, "\x10"},
        {kKeyCodeF9, "\x10"},
        {kKeyCodeF10, "\x10"},
        {kKeyCodeF11, "\x10"},
        {kKeyCodeF12, "\x10"},
    };
    for (const Special& key : kSpecial)
        if (key.code == code)
            return key.text;
    return {};
}

// What a key types, whatever modifiers are held: Ctrl is the command key, which types the key's
// own character (Command-',' zooms out, Command-Return moves between captions), as the key
// handling expects.
std::string KeyText(guint keyval, std::uint32_t code)
{
    const gunichar c = gdk_keyval_to_unicode(keyval);
    // GDK returns 0 for a keyval without a character. That, the control characters and DEL are not
    // printable text, so they fall through to SpecialKeyText, which goes by the key code instead.
    if (c >= 0x20 && c != 0x7F) {
        // g_unichar_to_utf8 writes at most six bytes and no terminator, so the string is built
        // from the returned length.
        char utf8[8] = {};
        const int length = g_unichar_to_utf8(c, utf8);
        return std::string(utf8, static_cast<std::size_t>(length));
    }
    return SpecialKeyText(code);
}

// Translates GDK's modifier state to the program's bits, one test per bit, so combinations add up:
// Ctrl and Shift held together give cmdKey | shiftKey. Key, pointer and drag events use it, as
// does the polled Modifiers, and so they agree.
std::uint32_t ModifiersFrom(guint state)
{
    std::uint32_t modifiers = 0;
    if (state & GDK_CONTROL_MASK)
        modifiers |= cmdKey;
    if (state & GDK_SHIFT_MASK)
        modifiers |= shiftKey;
    if (state & GDK_MOD1_MASK)
        modifiers |= optionKey;
    // Super may show up as its own bit or as Mod4, the X modifier it is usually bound to; either
    // one counts.
    if (state & (GDK_SUPER_MASK | GDK_MOD4_MASK))
        modifiers |= controlKey;
    if (state & GDK_LOCK_MASK)
        modifiers |= alphaLock;
    return modifiers;
}

// GDK numbers the middle button 2 and the right one 3; the program has these two the other way
// round. Further buttons keep their number, so 8 stays 8. Buttons() must use the same order.
std::uint16_t ButtonFrom(guint gdkButton)
{
    switch (gdkButton) {
    case 1:
        return 1;
    case 3:
        return 2;  // the secondary button
    case 2:
        return 3;
    default:
        return static_cast<std::uint16_t>(gdkButton);
    }
}

// Rounds down and then saturates. Flooring keeps pixels evenly spaced across zero, where
// truncation would fold -0.5 and 0.5 into the same pixel: here they give -1 and 0. A value beyond
// the 16-bit range sticks at its end, so 40000 becomes 32767 and does not wrap to a negative
// number.
std::int16_t Clamp16(double value)
{
    return static_cast<std::int16_t>(std::clamp<double>(std::floor(value), std::numeric_limits<std::int16_t>::min(),
                                                        std::numeric_limits<std::int16_t>::max()));
}

// The main monitor's top left, in root window coordinates: the origin of global coordinates.
GdkPoint MainOrigin()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    // X may have no primary monitor set; the first one then serves. Screens makes the same choice,
    // so the first screen it lists is the one whose corner is global (0, 0). With no monitor at
    // all the origin stays at the root window's.
    if (!monitor)
        monitor = gdk_display_get_monitor(display, 0);
    GdkPoint origin{0, 0};
    if (monitor) {
        GdkRectangle geometry;
        gdk_monitor_get_geometry(monitor, &geometry);
        origin = GdkPoint{geometry.x, geometry.y};
    }
    return origin;
}

// Root coordinates become global ones by taking off the main monitor's corner. If that monitor
// starts at x 1920, root x 2000 is global 80, and a monitor to its left has negative coordinates.
Point ToGlobal(double rootX, double rootY)
{
    const GdkPoint origin = MainOrigin();
    return Point{Clamp16(rootX - origin.x), Clamp16(rootY - origin.y)};
}

// GdkRectangle holds x, y, width, height, while Rect takes top, left, bottom, right. With the
// origin at (0, 0), {100, 50, 300, 200} becomes Rect{50, 100, 250, 400}.
Rect ToGlobal(const GdkRectangle& r)
{
    const GdkPoint origin = MainOrigin();
    return Rect{Clamp16(r.y - origin.y), Clamp16(r.x - origin.x), Clamp16(r.y + r.height - origin.y),
                Clamp16(r.x + r.width - origin.x)};
}

// A monotonic clock, so setting the system time cannot stretch or cut short a wait. Just
// differences between two readings mean something.
double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One pass of the GLib loop that blocks at most `seconds`.
void IterateFor(double seconds)
{
    // Rounded up, because a wait of 0.4 ms cut down to 0 would make the callers spin instead of
    // sleeping. Negative times count as 0, and the cap keeps the number within a guint.
    const double ms = std::ceil(std::max(0.0, seconds) * 1000.0);
    GSource* wake = g_timeout_source_new(static_cast<guint>(std::min(ms, 1e9)));
    g_source_set_callback(
        wake, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
    g_source_attach(wake, nullptr);
    // The blocking iteration returns after the first sources it dispatches, be it an X event or
    // the timeout, so it may end well before the time is up. Callers that need a condition have to
    // loop.
    g_main_context_iteration(nullptr, TRUE);
    // When another source ended the wait, the timeout is still attached and would fire in a later
    // iteration. Destroying it is also fine if it already fired; the unref then drops the
    // reference that g_timeout_source_new gave.
    g_source_destroy(wake);
    g_source_unref(wake);
}

class GtkNativeWindow;

// Runs the GLib loop until `done` or the time limit (seconds); false on the limit.
bool IterateUntil(const std::function<bool()>& done, double limit)
{
    const double end = SteadySeconds() + limit;
    while (!done()) {
        if (SteadySeconds() >= end)
            return false;
        // Slices of at most 50 ms make sure `done` is looked at again soon, even when what changes
        // it does not wake the loop. The remaining time may have turned negative since the test
        // above; IterateFor takes that as 0.
        IterateFor(std::min(0.05, end - SteadySeconds()));
    }
    return true;
}

// The cursors made so far, by theme name (the watch is set six times a second).
GdkCursor* NamedCursor(const std::string& name)
{
    // The map keeps its reference to each cursor for the life of the process, so callers borrow
    // the pointer and must add a reference before handing it on.
    static std::map<std::string, GdkCursor*> cursors;
    const auto found = cursors.find(name);
    if (found != cursors.end())
        return found->second;
    GdkDisplay* display = gdk_display_get_default();
    GdkCursor* cursor = gdk_cursor_new_from_name(display, name.c_str());
    if (!cursor)
        cursor = gdk_cursor_new_for_display(display, GDK_LEFT_PTR);
    // A name the theme lacks is stored with the arrow that replaced it, so the failing lookup is
    // not repeated.
    cursors.emplace(name, cursor);
    return cursor;
}

// A new reference to the cursor every window shows now.
GdkCursor* CurrentCursor()
{
    // The first two branches make a new cursor, and the last adds a reference to the cached one.
    // The caller can therefore unref the result whichever branch ran; without the added reference
    // that would eat into the cache's own.
    const auto& state = detail::State();
    GdkDisplay* display = gdk_display_get_default();
    if (!state.cursor.visible)
        return gdk_cursor_new_for_display(display, GDK_BLANK_CURSOR);
    if (state.cursor.name == "image" && state.cursorImage)
        return gdk_cursor_new_from_surface(display, state.cursorImage.get(), state.cursorHotSpot.x,
                                           state.cursorHotSpot.y);
    return GDK_CURSOR(g_object_ref(NamedCursor(state.cursor.name)));
}

// The target under which the desktop drags files.
constexpr const char* kURIListTarget = "text/uri-list";

// A drag crossing the program's windows, from the program itself or from another one.
struct IncomingDrag {
    GdkDragContext* context = nullptr;
    // Borrowed from the outgoing drag when the program drags over its own windows, owned when
    // `foreign` is set. EndIncoming disposes it in the second case alone.
    DragRef drag = nullptr;
    bool foreign = false;
    // Holds a reference to the drag, so it must be destroyed before the drag is.
    std::unique_ptr<detail::DragCrossing> crossing;
    std::vector<std::string> targets;  // what a drag from another program offers
    bool files = false;  // a drag of files from the desktop
    guint pendingLeave = 0;  // the leave is put off: GTK leaves just before a drop
    // The widget and the event time of the latest motion or drop. FetchTarget needs both to ask
    // the source for data.
    GtkWidget* widget = nullptr;
    guint32 time = 0;
};

// The drag the program runs (TrackDrag), while it runs.
struct OutgoingDrag {
    // The record itself lives on TrackDrag's stack, and the signal handlers get its address.
    // TrackDrag disconnects them before it returns.
    Drag* drag = nullptr;
    GtkWidget* source = nullptr;
    bool ended = false;
    bool failed = false;
    // Set when the drop landed in one of the program's own windows; only then does dropStatus hold
    // an answer.
    bool droppedHere = false;
    OSStatus dropStatus = dragNotAcceptedErr;
};

// Drag state common to all windows, since one drag crosses several of them and GTK's callbacks
// arrive at whichever is under the pointer. At most one incoming and one outgoing drag exist at a
// time.
struct GtkShared {
    std::unique_ptr<IncomingDrag> incoming;
    OutgoingDrag* outgoing = nullptr;
    // The answer to a drag data request of a drag from another program.
    bool dataArrived = false;
    // Stays empty when the source answered without data, so dataArrived says that the waiting is
    // over and this says whether it was worth it.
    std::optional<std::string> data;
};

GtkShared& Shared()
{
    static GtkShared shared;
    return shared;
}

void EndIncoming()
{
    auto& shared = Shared();
    if (!shared.incoming)
        return;
    // The timer acts on whatever drag is current when it fires, so left running it could end the
    // next one.
    if (shared.incoming->pendingLeave)
        g_source_remove(shared.incoming->pendingLeave);
    // The record is taken out of the shared state before the leave is told. Whatever runs during
    // the leave finds no incoming drag, and a nested call of this function returns at once.
    std::unique_ptr<IncomingDrag> incoming = std::move(shared.incoming);
    incoming->crossing.reset();  // leaves the window
    if (incoming->foreign && incoming->drag)
        DisposeDrag(incoming->drag);
}

// ---- menu item widgets shared by the bar and the pop-ups ----

// Every bar (so that a view can end the tracking of an open menu) and every drawn item's area.
std::set<GtkWidget*>& LiveMenuBars()
{
    static std::set<GtkWidget*> bars;
    return bars;
}

// The pointers here are not references. The "destroy" handler removes an area from the set, so a
// pointer found in it can still be used, while one kept elsewhere has to be looked up here first.
std::set<GtkWidget*>& LiveViewAreas()
{
    static std::set<GtkWidget*> areas;
    return areas;
}

// The pop-up being tracked, if any.
GtkWidget*& TrackedPopUp()
{
    static GtkWidget* popup = nullptr;
    return popup;
}

// The area's data is a heap-allocated shared_ptr, which keeps the view alive as long as the area.
// The menu item around it stores a bare pointer under the same key, so this must be called with
// the area and not with the item.
MenuItemView* ViewOfArea(GtkWidget* area)
{
    auto* held = static_cast<std::shared_ptr<MenuItemView>*>(g_object_get_data(G_OBJECT(area), "compat-view"));
    return held ? held->get() : nullptr;
}

void SizeViewArea(GtkWidget* area)
{
    if (MenuItemView* view = ViewOfArea(area)) {
        const MenuItemView::Size size = view->PreferredSize();
        // GTK reads -1 as "no request", so a view without a size yet gets 1 by 1; the upper bound
        // keeps an absurd size from reaching X.
        gtk_widget_set_size_request(area, std::clamp(size.width, 1, 4096), std::clamp(size.height, 1, 4096));
    }
}

// A drawn item: a drawing area that the view paints and that hands the mouse to the view, so the
// menu never takes a click in it for a choice.
GtkWidget* MakeViewMenuItem(const std::shared_ptr<MenuItemView>& view)
{
    GtkWidget* item = gtk_menu_item_new();
    GtkWidget* area = gtk_drawing_area_new();
    gtk_widget_add_events(
        area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK | GDK_LEAVE_NOTIFY_MASK);
    // The area owns this copy of the shared_ptr, and the destroy notification deletes it together
    // with the area.
    g_object_set_data_full(G_OBJECT(area), "compat-view", new std::shared_ptr<MenuItemView>(view),
                           [](gpointer held) { delete static_cast<std::shared_ptr<MenuItemView>*>(held); });
    // WillShow comes before sizing because a view may settle its layout there; the size asked for
    // first would be the old one.
    view->WillShow();
    SizeViewArea(area);
    LiveViewAreas().insert(area);
    g_signal_connect(area, "destroy", G_CALLBACK(+[](GtkWidget* widget, gpointer) { LiveViewAreas().erase(widget); }),
                     nullptr);
    // A view that lays itself out when it shows may change its size then.
    g_signal_connect(area, "map", G_CALLBACK(+[](GtkWidget* widget, gpointer) {
                         if (MenuItemView* shown = ViewOfArea(widget)) {
                             shown->WillShow();
                             SizeViewArea(widget);
                         }
                     }),
                     nullptr);
    g_signal_connect(area, "draw", G_CALLBACK(+[](GtkWidget* widget, cairo_t* cr, gpointer) -> gboolean {
                         if (MenuItemView* shown = ViewOfArea(widget))
                             shown->Draw(cr);
                         return TRUE;
                     }),
                     nullptr);
    g_signal_connect(
        area, "button-press-event", G_CALLBACK(+[](GtkWidget* widget, GdkEventButton* event, gpointer) -> gboolean {
            // GDK reports a double click as press, release, press, double press, so the view gets
            // MouseDown with the counts 1, 1 and 2. A triple press is swallowed without reaching
            // it.
            if (event->type != GDK_BUTTON_PRESS && event->type != GDK_2BUTTON_PRESS)
                return TRUE;
            // The shared_ptr is copied, not just read: the view's handler may close the menu and
            // destroy this area, and the copy keeps the view alive until the call returns.
            const auto shared =
                *static_cast<std::shared_ptr<MenuItemView>*>(g_object_get_data(G_OBJECT(widget), "compat-view"));
            shared->MouseDown(Point{static_cast<std::int16_t>(event->x), static_cast<std::int16_t>(event->y)},
                              event->type == GDK_2BUTTON_PRESS ? 2 : 1);
            // TRUE stops the event here, before the menu can take the press as a choice and close.
            return TRUE;
        }),
        nullptr);
    g_signal_connect(
        area, "button-release-event", G_CALLBACK(+[](GtkWidget* widget, GdkEventButton* event, gpointer) -> gboolean {
            // A copy for the same reason as on the press: letting go of the button is a natural
            // moment for the view to end the menu.
            const auto shared =
                *static_cast<std::shared_ptr<MenuItemView>*>(g_object_get_data(G_OBJECT(widget), "compat-view"));
            shared->MouseUp(Point{static_cast<std::int16_t>(event->x), static_cast<std::int16_t>(event->y)});
            return TRUE;
        }),
        nullptr);
    g_signal_connect(
        area, "motion-notify-event", G_CALLBACK(+[](GtkWidget* widget, GdkEventMotion* event, gpointer) -> gboolean {
            if (MenuItemView* shown = ViewOfArea(widget))
                shown->MouseMoved(Point{static_cast<std::int16_t>(event->x), static_cast<std::int16_t>(event->y)});
            // FALSE lets the menu see the motion as well, so it can keep track of the item under
            // the pointer.
            return FALSE;
        }),
        nullptr);
    g_signal_connect(area, "leave-notify-event",
                     G_CALLBACK(+[](GtkWidget* widget, GdkEventCrossing*, gpointer) -> gboolean {
                         if (MenuItemView* shown = ViewOfArea(widget))
                             shown->MouseExited();
                         return FALSE;
                     }),
                     nullptr);
    gtk_container_add(GTK_CONTAINER(item), area);
    // A bare pointer used as an identity: KindOf and UpdateInPlace compare it to tell whether the
    // item still shows the same view. The area holds the ownership.
    g_object_set_data(G_OBJECT(item), "compat-view", view.get());
    return item;
}

// Under a menu's grab the pointer's events come to the menu itself, not to the drawing areas of
// its items: the menu hands those over the area of a drawn item to its view. True when the point
// (root coordinates) is over one; then `local` is the point in the area.
GtkWidget* ViewAreaAt(GtkWidget* gtkMenu, double rootX, double rootY, Point& local)
{
    for (GtkWidget* area : LiveViewAreas()) {
        // Unmapped areas have no place on the screen, and areas of other menus, which share the
        // set, must not answer for this one.
        if (!gtk_widget_get_mapped(area) || !gtk_widget_is_ancestor(area, gtkMenu))
            continue;
        int x = 0;
        int y = 0;
        gdk_window_get_origin(gtk_widget_get_window(area), &x, &y);
        GtkAllocation allocation;
        gtk_widget_get_allocation(area, &allocation);
        // An area with a GDK window of its own is already at that window's origin, so its
        // allocation offset must not be counted twice. Without one, the origin is that of the
        // parent's window and the offset applies. For an area with its origin at (100, 50), the
        // root point (130, 75) is local (30, 25).
        if (gtk_widget_get_has_window(area))
            allocation.x = allocation.y = 0;
        const double lx = rootX - x - allocation.x;
        const double ly = rootY - y - allocation.y;
        // The far edges are excluded, so two adjoining areas do not both claim the pixel between
        // them.
        if (lx >= 0 && ly >= 0 && lx < allocation.width && ly < allocation.height) {
            local = Point{static_cast<std::int16_t>(lx), static_cast<std::int16_t>(ly)};
            return area;
        }
    }
    return nullptr;
}

void RouteViewEvents(GtkWidget* gtkMenu)
{
    // Fill calls this for each drawn item, and again whenever the menu is refilled. Without the
    // mark the handlers would pile up and the view would get every click several times.
    if (g_object_get_data(G_OBJECT(gtkMenu), "compat-view-routing"))
        return;
    g_object_set_data(G_OBJECT(gtkMenu), "compat-view-routing", GINT_TO_POINTER(1));
    auto button = +[](GtkWidget* widget, GdkEventButton* event, gpointer) -> gboolean {
        Point local;
        GtkWidget* area = ViewAreaAt(widget, event->x_root, event->y_root, local);
        // FALSE leaves clicks outside the drawn items to GTK, which chooses ordinary items by
        // them.
        if (!area)
            return FALSE;
        // Copied so that the view outlives a handler that closes the menu and so destroys the
        // area.
        const std::shared_ptr<MenuItemView> view =
            *static_cast<std::shared_ptr<MenuItemView>*>(g_object_get_data(G_OBJECT(area), "compat-view"));
        if (event->type == GDK_BUTTON_PRESS || event->type == GDK_2BUTTON_PRESS)
            view->MouseDown(local, event->type == GDK_2BUTTON_PRESS ? 2 : 1);
        else if (event->type == GDK_BUTTON_RELEASE)
            view->MouseUp(local);
        return TRUE;
    };
    g_signal_connect(gtkMenu, "button-press-event", G_CALLBACK(button), nullptr);
    g_signal_connect(gtkMenu, "button-release-event", G_CALLBACK(button), nullptr);
    g_signal_connect(gtkMenu, "motion-notify-event",
                     G_CALLBACK(+[](GtkWidget* widget, GdkEventMotion* event, gpointer) -> gboolean {
                         Point local;
                         GtkWidget* area = ViewAreaAt(widget, event->x_root, event->y_root, local);
                         auto* last = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(widget), "compat-hover"));
                         // The area hovered last may have been destroyed when the menu was
                         // refilled. The lookup in the live set compares pointers without
                         // following them, so ViewOfArea is not called on a dead widget.
                         if (last && last != area && LiveViewAreas().count(last))
                             if (MenuItemView* left = ViewOfArea(last))
                                 left->MouseExited();
                         // Stored even when null, so that leaving a drawn item for an ordinary one
                         // sends MouseExited once.
                         g_object_set_data(G_OBJECT(widget), "compat-hover", area);
                         if (MenuItemView* over = area ? ViewOfArea(area) : nullptr)
                             over->MouseMoved(local);
                         return FALSE;
                     }),
                     nullptr);
}

// An item with its title and, when it has one, its picture (scaled down to 16 pixels a side);
// `label` gets the title's label.
GtkWidget* MakeTitledMenuItem(const std::string& title, cairo_surface_t* picture, char mark, GtkWidget** label)
{
    GtkWidget* item = mark != kNoMark ? gtk_check_menu_item_new() : gtk_menu_item_new();
    GtkWidget* text = gtk_accel_label_new(title.c_str());
    gtk_label_set_xalign(GTK_LABEL(text), 0);
    gtk_accel_label_set_accel_widget(GTK_ACCEL_LABEL(text), item);
    if (picture) {
        const int width = cairo_image_surface_get_width(picture);
        const int height = cairo_image_surface_get_height(picture);
        // The longer side is brought down to 16 and nothing is enlarged: 64 by 32 gets the scale
        // 0.25 and becomes 16 by 8, and 8 by 8 stays as it is. The lower bound of 1 below covers
        // thin pictures, where 100 by 2 would round to a height of 0.
        const double scale = std::min(1.0, 16.0 / std::max(width, height));
        const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
        cairo_surface_t* shown = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(shown);
        // Scaled by the ratio of the rounded sizes rather than by `scale`, so the picture fills
        // the new surface exactly.
        cairo_scale(cr, static_cast<double>(w) / width, static_cast<double>(h) / height);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        GtkWidget* image = gtk_image_new_from_surface(shown);
        // The image widget holds its own reference to the surface, so this one can go.
        cairo_surface_destroy(shown);
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
        gtk_box_pack_start(GTK_BOX(box), image, FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(box), text, TRUE, TRUE, 0);
        gtk_container_add(GTK_CONTAINER(item), box);
    } else {
        gtk_container_add(GTK_CONTAINER(item), text);
    }
    // The menus show their items one by one (gtk_widget_show), which leaves the content hidden.
    gtk_widget_show_all(gtk_bin_get_child(GTK_BIN(item)));
    if (mark != kNoMark) {
        // Setting a check item active emits "activate". It happens here, before the callers
        // connect their handlers, because otherwise merely building the menu would choose the
        // marked item.
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), TRUE);
        gtk_check_menu_item_set_inconsistent(GTK_CHECK_MENU_ITEM(item), mark == kDashMark);
    }
    g_object_set_data(G_OBJECT(item), "compat-label", text);
    // The bare pointer serves for comparison: UpdateInPlace takes a different surface as a sign
    // that the item must be made again.
    g_object_set_data(G_OBJECT(item), "compat-icon", picture);
    *label = text;
    return item;
}

// The menu bar of a document window: the platform's bar (compatMenus.h) as a GtkMenuBar. The bar's
// titles follow the model when no menu is open; a menu's items are made anew each time it opens,
// after its populate handlers have brought it up to date.
class GtkMenuBarView {
public:
    GtkMenuBarView()
    {
        m_bar = gtk_menu_bar_new();
        // The view keeps a reference of its own, so m_bar stays a valid pointer even after the
        // window has destroyed the box that contains it.
        g_object_ref_sink(m_bar);
        // SetVisible calls gtk_widget_show_all on the window, which would otherwise reveal a bar
        // that has no titles. Its visibility is set by Sync alone.
        gtk_widget_set_no_show_all(m_bar, TRUE);
        g_signal_connect(m_bar, "deactivate", G_CALLBACK(OnDeactivate), this);
        LiveMenuBars().insert(m_bar);
    }

    ~GtkMenuBarView()
    {
        LiveMenuBars().erase(m_bar);
        // The handlers carry `this`, so they go before the object does, whoever else may still
        // hold the widget.
        g_signal_handlers_disconnect_by_data(m_bar, this);
        g_object_unref(m_bar);
    }

    // The signal handlers point at this very object, and the destructor gives up the one reference
    // to the bar; a copy would break both.
    GtkMenuBarView(const GtkMenuBarView&) = delete;
    GtkMenuBarView& operator=(const GtkMenuBarView&) = delete;

    GtkWidget* Widget() const { return m_bar; }
    bool IsOpen() const { return gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(m_bar)) != nullptr; }

    // Remakes the bar's titles when they changed; true when the bar's height may have changed.
    bool Sync()
    {
        // Rebuilding would destroy the widgets GTK is tracking. OnDeactivate asks for another
        // update once the menu has closed.
        if (IsOpen())
            return false;
        std::vector<std::pair<MenuRef, std::string>> shown;
        // Menus without items get no title in the bar.
        for (MenuRef menu : MenuBarMenus())
            if (CountMenuItems(menu) > 0)
                shown.emplace_back(menu, GetMenuTitleText(menu));
        // With the same menus and titles the bar's widgets stay, and just the contents of the
        // menus are brought up to date.
        if (shown == m_shown) {
            FillAll();
            return false;
        }
        const bool wasVisible = !m_shown.empty();
        m_shown = shown;
        Clear(m_bar);
        for (const auto& [menu, title] : shown) {
            GtkWidget* item = gtk_menu_item_new_with_label(title.c_str());
            GtkWidget* submenu = gtk_menu_new();
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), submenu);
            // The item carries its menu, so that FillAll and OnShowSubmenu can get from the widget
            // back to the model.
            g_object_set_data(G_OBJECT(item), "compat-menu", menu);
            g_signal_connect(submenu, "show", G_CALLBACK(OnShowSubmenu), nullptr);
            gtk_menu_shell_append(GTK_MENU_SHELL(m_bar), item);
            gtk_widget_show(item);
        }
        gtk_widget_set_visible(m_bar, !shown.empty());
        FillAll();
        // Different titles leave the height as it is; the bar appearing or going away is what
        // changes the room above the content. The caller then applies the window's bounds again.
        return wasVisible != !shown.empty();
    }

    // The closed menus show the platform's items as they are now.
    void FillAll()
    {
        for (GtkWidget* item : Items(m_bar))
            Fill(gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)),
                 static_cast<MenuRef>(g_object_get_data(G_OBJECT(item), "compat-menu")));
    }

    static std::vector<GtkWidget*> Items(GtkWidget* shell)
    {
        std::vector<GtkWidget*> items;
        GList* children = gtk_container_get_children(GTK_CONTAINER(shell));
        for (GList* child = children; child; child = child->next)
            items.push_back(GTK_WIDGET(child->data));
        // Frees the list that GTK made for the call; the widgets in it belong to the container.
        g_list_free(children);
        return items;
    }

    // The bar's height above the drawing area (0 while it is hidden).
    int Height() const
    {
        if (!gtk_widget_get_visible(m_bar))
            return 0;
        const int allocated = gtk_widget_get_allocated_height(m_bar);
        // A widget that has not been laid out yet reports a height of 1, so before the first
        // layout the natural height is used as the estimate. SetBounds needs it that early to
        // leave room for the bar.
        if (allocated > 1)
            return allocated;
        int minimum = 0;
        int natural = 0;
        gtk_widget_get_preferred_height(m_bar, &minimum, &natural);
        return natural;
    }

    // Fills a GTK menu with the items of the platform's menu.
    static void Fill(GtkWidget* gtkMenu, MenuRef menu)
    {
        // Refilling tries to keep the widgets first. Only when the structure has changed are they
        // destroyed and built again, which also discards the signal handlers tied to them.
        if (UpdateInPlace(gtkMenu, menu))
            return;
        Clear(gtkMenu);
        const MenuItemIndex count = CountMenuItems(menu);
        // Menu items count from 1, and these numbers are what "compat-item" stores and
        // ChooseMenuItem receives.
        for (MenuItemIndex i = 1; i <= count; ++i) {
            GtkWidget* widget = nullptr;
            GtkWidget* label = nullptr;
            const std::string title = GetMenuItemText(menu, i);
            const char mark = GetItemMark(menu, i);
            if (IsMenuItemSeparator(menu, i))
                widget = gtk_separator_menu_item_new();
            else if (const std::shared_ptr<MenuItemView> view = GetMenuItemView(menu, i))
                widget = MakeViewMenuItem(view);
            else
                widget = MakeTitledMenuItem(title, GetMenuItemIconSurface(menu, i), mark, &label);
            if (label) {
                if (const int style = GetItemStyle(menu, i); style && GTK_IS_LABEL(label)) {
                    std::string open;
                    std::string close;
                    for (const auto& [bit, tag] :
                         {std::pair{kMenuBold, "b"}, {kMenuItalic, "i"}, {kMenuUnderline, "u"}})
                        if (style & bit) {
                            open += std::string("<") + tag + ">";
                            // Closing tags are put in front of the earlier ones, so the nesting
                            // comes out right: bold and underline give "<b><u>" before the title
                            // and "</u></b>" after it.
                            close = std::string("</") + tag + ">" + close;
                        }
                    // A title may hold "&" or "<", which the markup parser would take as its own.
                    gchar* escaped = g_markup_escape_text(title.c_str(), -1);
                    gtk_label_set_markup(GTK_LABEL(label), (open + escaped + close).c_str());
                    g_free(escaped);
                }
                // The key equivalent is shown; the program's key handling runs it.
                if (const std::uint16_t key = GetMenuItemCommandKey(menu, i); key && GTK_IS_ACCEL_LABEL(label)) {
                    // The command key is implied and its bit means "without": modifiers of 0 show
                    // Ctrl, and kMenuShiftModifier alone shows Ctrl+Shift.
                    const std::uint8_t modifiers = GetMenuItemModifiers(menu, i);
                    int mask = 0;
                    if (!(modifiers & kMenuNoCommandModifier))
                        mask |= GDK_CONTROL_MASK;
                    if (modifiers & kMenuShiftModifier)
                        mask |= GDK_SHIFT_MASK;
                    if (modifiers & kMenuOptionModifier)
                        mask |= GDK_MOD1_MASK;
                    gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), gdk_unicode_to_keyval(key),
                                              GdkModifierType(mask));
                }
            }
            gtk_widget_set_sensitive(widget, IsMenuItemEnabled(menu, i) && !IsMenuItemSeparator(menu, i));
            g_object_set_data(G_OBJECT(widget), "compat-menu", menu);
            // The number travels inside the pointer itself, so there is nothing to free;
            // OnActivate reads it back the same way.
            g_object_set_data(G_OBJECT(widget), "compat-item", GUINT_TO_POINTER(i));
            // Kept for UpdateInPlace, which rebuilds the menu when an item's key equivalent
            // differs from the one shown.
            g_object_set_data(G_OBJECT(widget), "compat-key", GUINT_TO_POINTER(GetMenuItemCommandKey(menu, i)));
            if (MenuRef submenu = GetMenuItemHierarchicalMenu(menu, i)) {
                // An item with a submenu stays sensitive whatever the model says, so that the
                // submenu can be opened and looked at.
                gtk_widget_set_sensitive(widget, TRUE);
                GtkWidget* child = gtk_menu_new();
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), child);
                // Replaces the parent menu stored above: OnShowSubmenu reads this key to learn
                // which menu is opening, and for this item that is the submenu.
                g_object_set_data(G_OBJECT(widget), "compat-menu", submenu);
                g_signal_connect(child, "show", G_CALLBACK(OnShowSubmenu), nullptr);
            } else if (!GetMenuItemView(menu, i)) {
                // Connected after the item is complete, so the activation emitted while its check
                // mark was set goes unheard. Items with a submenu or a view get no handler, as
                // they are not choices themselves.
                g_signal_connect(widget, "activate", G_CALLBACK(OnActivate), nullptr);
            }
            if (GetMenuItemView(menu, i))
                RouteViewEvents(gtkMenu);
            gtk_menu_shell_append(GTK_MENU_SHELL(gtkMenu), widget);
            gtk_widget_show(widget);
        }
    }

private:
    // What an item is made as: a separator, a drawn item, a check item, an item with a submenu or
    // a plain one.
    static int KindOf(MenuRef menu, MenuItemIndex i)
    {
        // Both overloads must give the same number for the same sort of item and test in the same
        // order: 0 separator, 4 drawn, 1 submenu, 2 marked, 3 plain. An item with both a submenu
        // and a mark counts as 1 on either side.
        if (IsMenuItemSeparator(menu, i))
            return 0;
        if (GetMenuItemView(menu, i))
            return 4;
        if (GetMenuItemHierarchicalMenu(menu, i))
            return 1;
        return GetItemMark(menu, i) != kNoMark ? 2 : 3;
    }

    static int KindOf(GtkWidget* widget)
    {
        if (GTK_IS_SEPARATOR_MENU_ITEM(widget))
            return 0;
        if (g_object_get_data(G_OBJECT(widget), "compat-view"))
            return 4;
        if (gtk_menu_item_get_submenu(GTK_MENU_ITEM(widget)))
            return 1;
        return GTK_IS_CHECK_MENU_ITEM(widget) ? 2 : 3;
    }

    // An open menu keeps its widgets when only titles, states and marks changed, so GTK need not
    // lay it out anew while it shows; false when the items must be made again.
    static bool UpdateInPlace(GtkWidget* gtkMenu, MenuRef menu)
    {
        GList* children = gtk_container_get_children(GTK_CONTAINER(gtkMenu));
        const MenuItemIndex count = CountMenuItems(menu);
        // A differing count settles it without comparing a single item. It also guards the walk
        // below, which pairs the n-th widget with item n.
        bool same = g_list_length(children) == count;
        MenuItemIndex i = 1;
        for (GList* child = children; same && child; child = child->next, ++i) {
            GtkWidget* widget = GTK_WIDGET(child->data);
            const std::shared_ptr<MenuItemView> view = GetMenuItemView(menu, i);
            // Everything that the update below cannot change has to match: the kind, the key
            // equivalent, the view and the picture. A styled item fails the test outright, because
            // its markup is not recorded for comparison, so a menu with one is rebuilt at each
            // refill.
            same = KindOf(widget) == KindOf(menu, i) && GetItemStyle(menu, i) == 0 &&
                GetMenuItemCommandKey(menu, i) == GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(widget), "compat-key")) &&
                g_object_get_data(G_OBJECT(widget), "compat-view") == view.get() &&
                (view || g_object_get_data(G_OBJECT(widget), "compat-icon") == GetMenuItemIconSurface(menu, i));
        }
        if (same) {
            i = 1;
            for (GList* child = children; child; child = child->next, ++i) {
                GtkWidget* widget = GTK_WIDGET(child->data);
                const int kind = KindOf(widget);
                // Separators and drawn items have neither a title label nor a state to refresh; a
                // drawn item paints itself.
                if (kind == 0 || kind == 4)
                    continue;
                const std::string title = GetMenuItemText(menu, i);
                if (auto* label = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(widget), "compat-label"));
                    label && title != gtk_label_get_text(GTK_LABEL(label)))
                    gtk_label_set_text(GTK_LABEL(label), title.c_str());
                gtk_widget_set_sensitive(widget, kind == 1 || IsMenuItemEnabled(menu, i));
                // The kind already guarantees that the item has a mark, so what can differ is
                // whether it is a dash. Activity is left alone, because setting it would emit
                // "activate" and choose the item.
                if (kind == 2)
                    gtk_check_menu_item_set_inconsistent(GTK_CHECK_MENU_ITEM(widget),
                                                         GetItemMark(menu, i) == kDashMark);
                // The item may have been given another submenu while its kind stayed the same.
                if (kind == 1)
                    g_object_set_data(G_OBJECT(widget), "compat-menu", GetMenuItemHierarchicalMenu(menu, i));
            }
        }
        g_list_free(children);
        return same;
    }

    static void Clear(GtkWidget* shell)
    {
        // gtk_container_get_children returns a list of its own, so destroying the widgets while
        // walking it does not disturb the walk.
        GList* children = gtk_container_get_children(GTK_CONTAINER(shell));
        for (GList* child = children; child; child = child->next)
            gtk_widget_destroy(GTK_WIDGET(child->data));
        g_list_free(children);
    }

    // A menu opens: it is brought up to date, then shown as it now is.
    // A menu about to pop up is brought up to date before GTK sizes and places it: items added by
    // its populate handlers (the colour menu's swatches) would otherwise show in a window of the
    // old height, scrolled, until it opened again.
    static void OnShowSubmenu(GtkWidget* submenu, gpointer)
    {
        GtkWidget* item = gtk_menu_get_attach_widget(GTK_MENU(submenu));
        // A menu that hangs from no item has no model to be filled from.
        if (!item)
            return;
        auto* menu = static_cast<MenuRef>(g_object_get_data(G_OBJECT(item), "compat-menu"));
        // OpenMenu runs the populate handlers and so has to come before Fill, which copies
        // whatever the model holds by then.
        OpenMenu(menu);
        Fill(submenu, menu);
    }

    static void OnActivate(GtkMenuItem* item, gpointer)
    {
        auto* menu = static_cast<MenuRef>(g_object_get_data(G_OBJECT(item), "compat-menu"));
        const auto index =
            static_cast<MenuItemIndex>(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), "compat-item")));
        ChooseMenuItem(menu, index);
    }

    // What changed while a menu was open shows once it closes.
    static void OnDeactivate(GtkMenuShell*, gpointer)
    {
        // The backend puts the update off to an idle callback, so the bar's widgets are not
        // destroyed inside their own signal.
        if (auto& backend = detail::State().backend)
            backend->MenusChanged();
    }

    GtkWidget* m_bar = nullptr;
    // The menus and titles the bar was last built from. Empty means that the bar is hidden, which
    // is how Sync knows whether it was visible before.
    std::vector<std::pair<MenuRef, std::string>> m_shown;
};

class GtkNativeWindow : public NativeWindow {
public:
    explicit GtkNativeWindow(Window& window)
        : m_window(window)
    {
        m_top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        // The window holds its own reference, so m_top stays valid until the destructor lets go of
        // it.
        g_object_ref_sink(m_top);
        // Static gravity: the position names the content's top left, whatever frame a window
        // manager adds.
        gtk_window_set_gravity(GTK_WINDOW(m_top), GDK_GRAVITY_STATIC);
        m_area = gtk_drawing_area_new();
        gtk_widget_set_can_focus(m_area, TRUE);
        gtk_widget_add_events(m_area,
                              GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                  GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK);
        if (window.Class() == WindowClass::Document) {
            // Document windows show the program's menu bar above the drawing.
            m_menuBar = std::make_unique<GtkMenuBarView>();
            GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
            gtk_box_pack_start(GTK_BOX(box), m_menuBar->Widget(), FALSE, FALSE, 0);
            gtk_box_pack_start(GTK_BOX(box), m_area, TRUE, TRUE, 0);
            gtk_container_add(GTK_CONTAINER(m_top), box);
            // The menus are filled before SetBounds at the end of the constructor, because that
            // needs the bar's height.
            m_menuBar->Sync();
        } else {
            gtk_container_add(GTK_CONTAINER(m_top), m_area);
        }
        g_signal_connect(m_area, "draw", G_CALLBACK(OnDraw), this);
        g_signal_connect(m_area, "button-press-event", G_CALLBACK(OnButton), this);
        g_signal_connect(m_area, "button-release-event", G_CALLBACK(OnButton), this);
        g_signal_connect(m_area, "motion-notify-event", G_CALLBACK(OnMotion), this);
        g_signal_connect(m_area, "scroll-event", G_CALLBACK(OnScroll), this);
        g_signal_connect(m_top, "key-press-event", G_CALLBACK(OnKey), this);
        g_signal_connect(m_top, "key-release-event", G_CALLBACK(OnKey), this);
        g_signal_connect(m_top, "delete-event", G_CALLBACK(OnDelete), this);
        g_signal_connect(m_top, "configure-event", G_CALLBACK(OnConfigure), this);
        g_signal_connect(m_top, "focus-in-event", G_CALLBACK(OnFocus), this);
        g_signal_connect(m_top, "focus-out-event", G_CALLBACK(OnFocus), this);
        g_signal_connect(m_area, "realize", G_CALLBACK(OnRealize), this);
        g_signal_connect(m_area, "query-tooltip", G_CALLBACK(OnQueryTooltip), this);
        // No default behaviour and no target list are given: the handlers below answer motion and
        // drops themselves, with gdk_drag_status and gtk_drag_finish.
        gtk_drag_dest_set(m_area, GtkDestDefaults(0), nullptr, 0, GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE));
        g_signal_connect(m_area, "drag-motion", G_CALLBACK(OnDragMotion), this);
        g_signal_connect(m_area, "drag-leave", G_CALLBACK(OnDragLeave), this);
        g_signal_connect(m_area, "drag-drop", G_CALLBACK(OnDragDrop), this);
        g_signal_connect(m_area, "drag-data-received", G_CALLBACK(OnDragDataReceived), this);
        // Style comes before the bounds and before the window is realized, since the type hint is
        // set no later than that.
        StyleChanged();
        SetTitle(window.Title());
        SetBounds(window.Bounds(WindowRegion::Content));
    }

    ~GtkNativeWindow() override
    {
        // The timer carries `this` and would fire into a deleted object.
        if (m_settle)
            g_source_remove(m_settle);
        // Destroying the widgets can emit further signals, such as a loss of focus. With the
        // handlers gone first, none of them reaches a half-destroyed window.
        g_signal_handlers_disconnect_by_data(m_area, this);
        g_signal_handlers_disconnect_by_data(m_top, this);
        gtk_widget_destroy(m_top);
        g_object_unref(m_top);
    }

    void SetVisible(bool visible) override
    {
        if (visible) {
            // Nothing is on the screen until the next draw; WaitUntilShown waits for this flag to
            // clear.
            m_drawPending = true;
            gtk_widget_show_all(m_top);
        } else {
            gtk_widget_hide(m_top);
        }
    }

    void SetBounds(const Rect& content) override
    {
        // The menu bar never goes above the screen's work area: the content moves down below it.
        if (const int bar = BarHeight(); bar > 0) {
            const std::vector<Screen> screens = detail::ActiveBackendImpl().Screens();
            const int top = screens.empty() ? 0 : screens.front().visibleFrame.top;
            // With a work area from y 30 and a bar of 25, content asked for at y 40 would put the
            // bar at 15. It is moved down by 30 + 25 - 40 = 15 to y 55, which leaves the bar at
            // 30, so the second pass through here does not move it again.
            if (content.top - bar < top) {
                const auto down = static_cast<std::int16_t>(top + bar - content.top);
                const Rect moved{Clamp16(content.top + down), content.left, Clamp16(content.bottom + down),
                                 content.right};
                m_window.SetBounds(moved);  // comes back here with room for the bar
                return;
            }
        }
        const GdkPoint origin = MainOrigin();
        const int width = std::max(1, content.Width());
        const int height = std::max(1, content.Height());
        // Remembered so that FollowServer can tell configure events caused by this request from a
        // move made by the user.
        m_requested = content;
        m_requestTime = SteadySeconds();
        const bool resizable = m_window.Attributes() & kWindowResizableAttribute;
        // GTK takes the size of a window that cannot be resized from its contents, so the area
        // must ask for the full size. In a resizable window such a request would be a minimum the
        // user could not shrink below, hence 1.
        gtk_widget_set_size_request(m_area, resizable ? 1 : width, resizable ? 1 : height);
        // The menu bar sits above the content, inside the top-level window.
        const int bar = BarHeight();
        gtk_window_resize(GTK_WINDOW(m_top), width, height + bar);
        gtk_window_move(GTK_WINDOW(m_top), content.left + origin.x, content.top - bar + origin.y);
        // A window manager may place the window elsewhere (a title bar kept on the screen) and say
        // so in an event that looks like a late answer to an earlier request: once the request
        // has had time to be granted, the window's real place is taken.
        if (m_settle)
            g_source_remove(m_settle);
        // The timer restarts with each request, so after a run of changes just the last one is
        // settled.
        m_settle = g_timeout_add(kSettleMilliseconds, OnSettle, this);
    }

    void SetTitle(const std::string& title) override { gtk_window_set_title(GTK_WINDOW(m_top), title.c_str()); }

    void StyleChanged() override
    {
        GtkWindow* top = GTK_WINDOW(m_top);
        const WindowClass windowClass = m_window.Class();
        const bool plain = windowClass == WindowClass::Plain || windowClass == WindowClass::Toolbar ||
            windowClass == WindowClass::Overlay || windowClass == WindowClass::Sheet;
        // Plain windows, toolbars, overlays and sheets get no title bar or border from the window
        // manager.
        gtk_window_set_decorated(top, !plain);
        gtk_window_set_resizable(top, (m_window.Attributes() & kWindowResizableAttribute) != 0);
        gtk_window_set_deletable(top, (m_window.Attributes() & kWindowCloseBoxAttribute) != 0);
        const bool dialog = windowClass == WindowClass::Modal || windowClass == WindowClass::MovableModal ||
            windowClass == WindowClass::Alert || windowClass == WindowClass::MovableAlert ||
            windowClass == WindowClass::Sheet;
        // Palettes float above the documents, dialogs and alerts above the palettes: both in the
        // window manager's upper layer, where the dialog, shown later, comes on top.
        gtk_window_set_keep_above(top, m_window.IsFloating() || dialog);
        // A window with kWindowNoActivatesAttribute leaves the keyboard focus where it was when it
        // is shown or clicked.
        gtk_window_set_accept_focus(top, (m_window.Attributes() & kWindowNoActivatesAttribute) == 0);
        gtk_window_set_modal(top, m_window.Modality() != WindowModality::None);
        GdkWindowTypeHint hint = GDK_WINDOW_TYPE_HINT_NORMAL;
        if (m_window.IsFloating())
            hint = GDK_WINDOW_TYPE_HINT_UTILITY;
        else if (dialog && windowClass != WindowClass::Sheet)
            hint = GDK_WINDOW_TYPE_HINT_DIALOG;
        // Window managers read the type hint when the window first appears, so it is left alone
        // once the window is realized.
        if (!gtk_widget_get_realized(m_top))
            gtk_window_set_type_hint(top, hint);
    }

    void SurfaceChanged() override { gtk_widget_queue_draw(m_area); }

    void Present(const Rect& local) override
    {
        // Set before the redraw is queued, so Capture does not read pixels from before this
        // change. Drawing itself happens later, from the main loop.
        m_drawPending = true;
        gtk_widget_queue_draw_area(m_area, local.left, local.top, local.Width(), local.Height());
    }

    Rect StructureBounds(const Rect& content) const override
    {
        GdkWindow* gdkWindow = gtk_widget_get_window(m_top);
        // Before the window is mapped there is no frame to measure, so just the menu bar is added
        // on top of the content.
        if (!gdkWindow || !gtk_widget_get_mapped(m_top))
            return Rect{Clamp16(content.top - BarHeight()), content.left, content.bottom, content.right};
        GdkRectangle frame;
        gdk_window_get_frame_extents(gdkWindow, &frame);
        int x = 0;
        int y = 0;
        gdk_window_get_origin(gdkWindow, &x, &y);
        // The frame's margins around the content, added to the content the program set.
        const int leftMargin = x - frame.x;
        // With the frame at y 70 and the window at y 100, the title bar takes 30. Content at y 200
        // under a bar of 25 then has its structure begin at 200 - 30 - 25 = 145.
        const int topMargin = y - frame.y;
        const int rightMargin = frame.x + frame.width - (x + gdk_window_get_width(gdkWindow));
        const int bottomMargin = frame.y + frame.height - (y + gdk_window_get_height(gdkWindow));
        // Negative margins, from a frame reported inside the window, count as 0, so the structure
        // is not smaller than the content.
        return Rect{Clamp16(content.top - std::max(0, topMargin) - BarHeight()),
                    Clamp16(content.left - std::max(0, leftMargin)),
                    Clamp16(content.bottom + std::max(0, bottomMargin)),
                    Clamp16(content.right + std::max(0, rightMargin))};
    }

    void Raise() override { gtk_window_present(GTK_WINDOW(m_top)); }

    void CursorChanged() override
    {
        GdkWindow* gdkWindow = gtk_widget_get_window(m_area);
        if (!gdkWindow)
            return;  // shown when the area is realized
        GdkCursor* cursor = CurrentCursor();
        gdk_window_set_cursor(gdkWindow, cursor);
        // The GDK window keeps its own reference to the cursor; this drops the one CurrentCursor
        // gave.
        g_object_unref(cursor);
    }

    void RestackBelow(NativeWindow& above) override
    {
        GdkWindow* mine = gtk_widget_get_window(m_top);
        // The cast relies on MakeNative, which makes this class for the windows of this backend. A
        // window that is not realized yet has no GDK window, and the call then does nothing.
        GdkWindow* other = gtk_widget_get_window(static_cast<GtkNativeWindow&>(above).m_top);
        if (mine && other)
            gdk_window_restack(mine, other, FALSE);
    }

    void HelpTagChanged() override { gtk_widget_set_has_tooltip(m_area, m_window.GetHelpTag().has_value()); }
    void* ToolkitWindow() const override { return m_top; }

    Window& CompatWindow() const { return m_window; }

    // Waits (at most a few seconds) until the X window shows the last presented surface.
    bool WaitUntilShown()
    {
        const double limit = SteadySeconds() + 5.0;
        // Both conditions matter: a draw may have cleared the flag while the area is not mapped.
        // The time limit keeps a window that never appears from hanging the program.
        while ((m_drawPending || !gtk_widget_get_mapped(m_area)) && SteadySeconds() < limit)
            IterateFor(0.05);
        // Drawing requests may still be on their way, so the server is made to process them before
        // anyone reads the pixels back.
        gdk_display_sync(gdk_display_get_default());
        return !m_drawPending;
    }

    GtkWidget* Area() const { return m_area; }
    bool Focused() const { return m_focused; }

    // The bar follows the platform's menus; the content keeps its place when the bar comes or goes.
    void MenusChanged()
    {
        // Just document windows have a bar. Applying the unchanged content bounds again resizes
        // and shifts the top-level window by the bar's height, so the drawing stays where it was.
        if (m_menuBar && m_menuBar->Sync())
            SetBounds(m_window.Bounds(WindowRegion::Content));
    }

private:
    static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data)
    {
        auto* self = static_cast<GtkNativeWindow*>(data);
        cairo_set_source_surface(cr, self->m_window.Surface(), 0, 0);
        // The source operator copies the surface, transparency included, where the default one
        // would blend it with what was there.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        // Tells WaitUntilShown that the latest contents have been painted.
        self->m_drawPending = false;
        return TRUE;
    }

    static gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer data)
    {
        // Multiple clicks are counted by the platform layer from the single presses.
        if (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE)
            return TRUE;
        auto* self = static_cast<GtkNativeWindow*>(data);
        const EventKind kind = event->type == GDK_BUTTON_PRESS ? kEventMouseDown : kEventMouseUp;
        detail::DeliverMouse(kind, &self->m_window, self->EventPoint(event->x, event->y), ButtonFrom(event->button),
                             ModifiersFrom(event->state));
        return TRUE;
    }

    static gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer data)
    {
        auto* self = static_cast<GtkNativeWindow*>(data);
        // The state lists the buttons held during the motion; one of the first three is enough to
        // make it a drag. The event itself names no button, so 0 is passed.
        const bool dragging = event->state & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK);
        detail::DeliverMouse(dragging ? kEventMouseDragged : kEventMouseMoved, &self->m_window,
                             self->EventPoint(event->x, event->y), 0, ModifiersFrom(event->state));
        return TRUE;
    }

    static gboolean OnScroll(GtkWidget*, GdkEventScroll* event, gpointer data)
    {
        auto* self = static_cast<GtkNativeWindow*>(data);
        // One notch is one unit: up and left count +1, down and right -1. Other directions, such
        // as GDK's smooth scrolling, deliver nothing.
        std::uint16_t axis = kEventMouseWheelAxisY;
        std::int32_t delta = 0;
        switch (event->direction) {
        case GDK_SCROLL_UP:
            delta = 1;
            break;
        case GDK_SCROLL_DOWN:
            delta = -1;
            break;
        case GDK_SCROLL_LEFT:
            axis = kEventMouseWheelAxisX;
            delta = 1;
            break;
        case GDK_SCROLL_RIGHT:
            axis = kEventMouseWheelAxisX;
            delta = -1;
            break;
        default:
            return TRUE;
        }
        detail::DeliverWheel(&self->m_window, self->EventPoint(event->x, event->y), delta, axis,
                             ModifiersFrom(event->state));
        return TRUE;
    }

    static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data)
    {
        auto* self = static_cast<GtkNativeWindow*>(data);
        std::uint32_t modifiers = ModifiersFrom(event->state);
        if (event->is_modifier) {
            // The event's state is from before the key; the key itself changes it.
            std::uint32_t bit = 0;
            switch (KeyCodeFor(event->keyval)) {
            case kKeyCodeCommand:
                bit = cmdKey;
                break;
            case kKeyCodeShift:
                bit = shiftKey;
                break;
            case kKeyCodeOption:
                bit = optionKey;
                break;
            case kKeyCodeControl:
                bit = controlKey;
                break;
            default:
                break;
            }
            // Pressing Ctrl with nothing else held arrives with an empty state and must report
            // cmdKey; releasing it arrives with Ctrl still in the state and must report 0. A key
            // with no bit here, such as Caps Lock, passes the state on as it is.
            modifiers = event->type == GDK_KEY_PRESS ? (modifiers | bit) : (modifiers & ~bit);
            detail::DeliverKey(kEventRawKeyModifiersChanged, &self->m_window, 0, {}, modifiers);
            return TRUE;
        }
        const std::uint32_t code = KeyCodeFor(event->keyval);
        std::string text = KeyText(event->keyval, code);
        if (event->type == GDK_KEY_PRESS) {
            // A press of a key already marked as down is the auto-repeat of a held key. The
            // remainder keeps the index within the 128 entries, and keys without a code are left
            // out, as they would all share one entry.
            const bool repeat = code != kNoKeyCode && self->m_down[code % 128];
            if (code != kNoKeyCode)
                self->m_down[code % 128] = true;
            detail::DeliverKey(repeat ? kEventRawKeyRepeat : kEventRawKeyDown, &self->m_window, code, std::move(text),
                               modifiers);
        } else {
            if (code != kNoKeyCode)
                self->m_down[code % 128] = false;
            // The release carries no text, so that a character is typed once, by the press.
            detail::DeliverKey(kEventRawKeyUp, &self->m_window, code, {}, modifiers);
        }
        return TRUE;
    }

    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data)
    {
        auto* self = static_cast<GtkNativeWindow*>(data);
        PostEventToQueue(detail::NewEvent(kEventClassWindow, kEventWindowClose, &self->m_window));
        return TRUE;  // the program decides whether the window goes
    }

    static gboolean OnConfigure(GtkWidget*, GdkEventConfigure*, gpointer data)
    {
        // The configure event's own coordinates are ignored; FollowServer asks for the window's
        // present place, which may be newer than the event.
        static_cast<GtkNativeWindow*>(data)->FollowServer(false);
        return FALSE;
    }

    static gboolean OnSettle(gpointer data)
    {
        auto* self = static_cast<GtkNativeWindow*>(data);
        // Cleared first, because returning G_SOURCE_REMOVE ends this source. FollowServer would
        // otherwise try to remove it a second time.
        self->m_settle = 0;
        // A hidden window has no place given by the window manager, and reading one would
        // overwrite the bounds the program asked for.
        if (gtk_widget_get_mapped(self->m_top))
            self->FollowServer(true);
        return G_SOURCE_REMOVE;
    }

    // The window's content where the server has it now, as the program's bounds; a change that
    // is not the program's own request is told as the user's move or resize.
    void FollowServer(bool settled)
    {
        GdkWindow* gdkWindow = gtk_widget_get_window(m_top);
        if (!gdkWindow)
            return;
        int x = 0;
        int y = 0;
        gdk_window_get_origin(gdkWindow, &x, &y);
        const int bar = BarHeight();
        // The top-level window includes the menu bar, the program's bounds do not. A window at y
        // 100 and 425 high with a bar of 25 gives content at y 125 that is 400 high.
        const GdkRectangle now{x, y + bar, gdk_window_get_width(gdkWindow), gdk_window_get_height(gdkWindow) - bar};
        const Rect bounds = ToGlobal(now);
        // Until the server has granted the program's own last request (or it has had the time
        // to), configure events only report that request's way.
        if (m_requested) {
            // A request counts as finished when the server shows exactly those bounds, when the
            // settle timer has fired, or after a second.
            if (bounds == *m_requested || settled || SteadySeconds() - m_requestTime > 1.0)
                m_requested.reset();
            // A configure event returns here even if it has just finished the request, so the
            // program's own change is not reported as the user's. If the window manager chose
            // another place, the settle timer's call goes on to report it.
            if (!settled)
                return;
        }
        const Rect previous = m_window.Bounds(WindowRegion::Content);
        if (bounds == previous)
            return;
        std::uint32_t attributes = kWindowBoundsChangeUserDrag;
        // Dragging the right edge gives a resize with the size changed; dragging the left edge
        // also moves the origin, which the next test adds. A pure move keeps the user-drag bit set
        // above.
        if (bounds.Width() != previous.Width() || bounds.Height() != previous.Height())
            attributes = kWindowBoundsChangeUserResize | kWindowBoundsChangeSizeChanged;
        if (bounds.left != previous.left || bounds.top != previous.top)
            attributes |= kWindowBoundsChangeOriginChanged;
        // The bounds are stored before the events are posted, so handlers that look at the window
        // find the new ones. The old ones travel in the event.
        m_window.SetBounds(bounds);
        m_requested.reset();  // what the user did is not a request to wait for
        if (m_settle) {
            // The program's bounds now are the server's: nothing left to settle.
            g_source_remove(m_settle);
            m_settle = 0;
        }
        // A move comes through the bounds-changing road, as a user's drag does, so that the
        // window's handler takes it for one rather than undoing it.
        if (attributes & kWindowBoundsChangeOriginChanged) {
            // Both events are queued in this order, bounds changing before bounds changed, with
            // the same rectangles and attributes.
            Event changing = detail::NewEvent(kEventClassWindow, kEventWindowBoundsChanging, &m_window);
            changing.previousBounds = previous;
            changing.currentBounds = bounds;
            changing.attributes = attributes;
            PostEventToQueue(std::move(changing));
        }
        Event event = detail::NewEvent(kEventClassWindow, kEventWindowBoundsChanged, &m_window);
        event.previousBounds = previous;
        event.currentBounds = bounds;
        event.attributes = attributes;
        PostEventToQueue(std::move(event));
    }

    static void OnRealize(GtkWidget*, gpointer data) { static_cast<GtkNativeWindow*>(data)->CursorChanged(); }

    // The help tag shows only over its hot rectangle.
    static gboolean OnQueryTooltip(GtkWidget*, gint x, gint y, gboolean keyboard, GtkTooltip* tooltip, gpointer data)
    {
        const Window& window = static_cast<GtkNativeWindow*>(data)->m_window;
        const auto& tag = window.GetHelpTag();
        // A tip asked for by the keyboard has no pointer position to test against the hot
        // rectangle.
        if (!tag || keyboard)
            return FALSE;
        const Rect content = window.Bounds(WindowRegion::Content);
        // The tag's rectangle is global while GTK's position is relative to the area, so the
        // content's corner is taken off. With content at x 100, a hot edge at 130 lies at 30 in
        // the area.
        const Rect hot{Clamp16(tag->hot.top - content.top), Clamp16(tag->hot.left - content.left),
                       Clamp16(tag->hot.bottom - content.top), Clamp16(tag->hot.right - content.left)};
        if (!hot.Contains(Point{Clamp16(x), Clamp16(y)}))
            return FALSE;
        gtk_tooltip_set_text(tooltip, tag->text.c_str());
        const GdkRectangle area{hot.left, hot.top, hot.Width(), hot.Height()};
        // Tells GTK which part of the area this tip belongs to, so it is asked for again once the
        // pointer leaves it.
        gtk_tooltip_set_tip_area(tooltip, &area);
        return TRUE;
    }

    // The global point of a pointer event at (x, y) in the drawing area: taken from the content's
    // own origin, so that the program's local point is the pointer's even while the window's
    // place on the screen is not yet known.
    Point EventPoint(double x, double y) const
    {
        // Rounded down, so a drag just beyond the left edge, at -0.5, is reported at -1 and not as
        // still inside at 0.
        return GlobalPoint(static_cast<gint>(std::floor(x)), static_cast<gint>(std::floor(y)));
    }

    // The global point of a position in the drawing area.
    Point GlobalPoint(gint x, gint y) const
    {
        const Rect content = m_window.Bounds(WindowRegion::Content);
        return Point{Clamp16(content.left + x), Clamp16(content.top + y)};
    }

    // The drag record of the drag under way in the context, made on its first motion.
    IncomingDrag* IncomingFor(GdkDragContext* context, guint32 time)
    {
        auto& shared = Shared();
        // GTK makes a context for each drag, so another context means that the earlier drag is
        // over, even if no leave was seen.
        if (shared.incoming && shared.incoming->context != context)
            EndIncoming();
        if (!shared.incoming) {
            auto incoming = std::make_unique<IncomingDrag>();
            incoming->context = context;
            // A source widget exists just for drags that began in this program. Such a drag uses
            // the original record, whose items and data need no conversion.
            if (shared.outgoing && gtk_drag_get_source_widget(context)) {
                incoming->drag = shared.outgoing->drag;
            } else {
                incoming->foreign = true;
                incoming->drag = detail::NewForeignDrag();
                for (GList* t = gdk_drag_context_list_targets(context); t; t = t->next) {
                    gchar* name = gdk_atom_name(GDK_POINTER_TO_ATOM(t->data));
                    incoming->targets.emplace_back(name);
                    // The name is ours to free, while the list of targets belongs to the context.
                    g_free(name);
                }
                // Files from the desktop come as their list alone (its text forms only name
                // them); the items are made at the drop, one per file. Anything else is one item
                // with the flavours the targets stand for, read on request.
                incoming->files = std::find(incoming->targets.begin(), incoming->targets.end(), kURIListTarget) !=
                    incoming->targets.end();
                std::set<FourCharCode> seen;
                // The size is unknown and the data null for now: this one placeholder lets
                // handlers see during the drag that files are coming. MakeFileItems fills it at
                // the drop.
                if (incoming->files)
                    AddDragItemFlavor(incoming->drag, 1, kDragFlavorTypeHFS, nullptr, kFlavorSizeUnknown, 0);
                else
                    for (const std::string& target : incoming->targets) {
                        const FourCharCode type = detail::TargetFlavor(target);
                        std::vector<FourCharCode> types{type};
                        // Text offered as UTF-8 is also offered as plain text, for handlers that
                        // ask for that flavour alone.
                        if (type == kScrapFlavorTypeUTF8Text)
                            types.push_back(kScrapFlavorTypeText);
                        for (const FourCharCode flavour : types)
                            if (flavour && seen.insert(flavour).second)
                                AddDragItemFlavor(incoming->drag, 1, flavour, nullptr, kFlavorSizeUnknown, 0);
                    }
                // Called when a handler wants the bytes of a promised flavour, which is when the
                // other program is asked for them.
                incoming->drag->fetch = [](DragItemRef, FlavorType type, std::string& bytes) {
                    return FetchIncoming(type, bytes);
                };
            }
            incoming->crossing = std::make_unique<detail::DragCrossing>(*incoming->drag);
            shared.incoming = std::move(incoming);
        }
        // Refreshed on each call, since the drag may have passed into another window and GTK wants
        // the time of the event being answered.
        shared.incoming->widget = m_area;
        shared.incoming->time = time;
        // The drag is evidently still here, so the leave put off by OnDragLeave is called off.
        if (shared.incoming->pendingLeave) {
            g_source_remove(shared.incoming->pendingLeave);
            shared.incoming->pendingLeave = 0;
        }
        return shared.incoming.get();
    }

    // Asks the other program for a flavour and waits (at most a few seconds) for the answer.
    static bool FetchIncoming(FlavorType type, std::string& bytes)
    {
        // A flavour can travel under several target names. They are tried in turn until one both
        // arrives and converts to the flavour wanted.
        for (const std::string& target : detail::FlavorTargets(type))
            if (FetchTarget(target, bytes) && detail::FlavorBytes(target, type, bytes))
                return true;
        return false;
    }

    // The other program's data of one of the targets it offers.
    static bool FetchTarget(const std::string& target, std::string& bytes)
    {
        auto& shared = Shared();
        IncomingDrag* incoming = shared.incoming.get();
        // Asking for a target that was not offered could cost the whole time limit for nothing.
        if (!incoming || !incoming->widget ||
            std::find(incoming->targets.begin(), incoming->targets.end(), target) == incoming->targets.end())
            return false;
        // The previous answer is cleared before the request, so it cannot be taken for the new
        // one.
        shared.dataArrived = false;
        shared.data.reset();
        gtk_drag_get_data(incoming->widget, incoming->context, gdk_atom_intern(target.c_str(), FALSE), incoming->time);
        // Runs the main loop inside the handler until OnDragDataReceived has set the flag, so
        // other events are processed meanwhile. Afterwards a time-out and a refusal look alike: no
        // data.
        IterateUntil([&] { return shared.dataArrived; }, 5.0);
        if (!shared.data)
            return false;
        bytes = *shared.data;
        return true;
    }

    // A drop of files: the list is read, and each local file becomes an item of its own.
    static void MakeFileItems(IncomingDrag& incoming)
    {
        std::string list;
        if (!FetchTarget(kURIListTarget, list))
            return;
        DragItemRef item = 0;
        for (const std::string& path : FilePathsOfURIList(list)) {
            const std::string bytes = MakeHFSFlavor(path);
            // The first file fills item 1, which IncomingFor added as a placeholder; later ones
            // are added. Three files so give items 1, 2 and 3, each with its own path.
            if (++item == 1)
                SetDragItemFlavorData(incoming.drag, item, kDragFlavorTypeHFS, bytes.data(),
                                      static_cast<long>(bytes.size()));
            else
                AddDragItemFlavor(incoming.drag, item, kDragFlavorTypeHFS, bytes.data(),
                                  static_cast<long>(bytes.size()), 0);
        }
    }

    static gboolean OnDragMotion(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time, gpointer data)
    {
        auto* self = static_cast<GtkNativeWindow*>(data);
        IncomingDrag* incoming = self->IncomingFor(context, time);
        GdkModifierType mask{};
        // The drag signal does not say which modifiers are held, so they are read from the pointer
        // device.
        gdk_window_get_device_position(gdk_get_default_root_window(),
                                       gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())),
                                       nullptr, nullptr, &mask);
        incoming->crossing->MoveTo(self->GlobalPoint(x, y), ModifiersFrom(mask), &self->m_window, true);
        // A copy is offered wherever the pointer is, so that GTK delivers the drop. Whether
        // anything accepts it is decided when it lands.
        gdk_drag_status(context, GDK_ACTION_COPY, time);
        return TRUE;
    }

    static gboolean LeaveLater(gpointer)
    {
        auto& shared = Shared();
        if (shared.incoming) {
            // The timer ends with this call, and EndIncoming would otherwise try to remove it
            // again.
            shared.incoming->pendingLeave = 0;
            shared.incoming->crossing->Leave();
            // A drag from another program may be gone for good, so its record goes too. The
            // program's own drag keeps its record, which TrackDrag clears at the end, and can
            // enter a window again.
            if (shared.incoming->foreign)
                EndIncoming();
        }
        return G_SOURCE_REMOVE;
    }

    static void OnDragLeave(GtkWidget*, GdkDragContext* context, guint, gpointer)
    {
        auto& shared = Shared();
        // The drop, if there is one, follows within moments and cancels the timer through
        // IncomingFor. If nothing comes in 50 ms the leave was real. One timer at a time is
        // enough.
        if (shared.incoming && shared.incoming->context == context && !shared.incoming->pendingLeave)
            shared.incoming->pendingLeave = g_timeout_add(50, LeaveLater, nullptr);
    }

    static gboolean OnDragDrop(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time, gpointer data)
    {
        auto* self = static_cast<GtkNativeWindow*>(data);
        // Finds the record of the motion and calls off the pending leave, so the drop goes to a
        // crossing that is still inside the window.
        IncomingDrag* incoming = self->IncomingFor(context, time);
        incoming->crossing->MoveTo(self->GlobalPoint(x, y), incoming->drag->modifiers, &self->m_window, true);
        // The file items have to exist before Drop, because that is where the handlers go through
        // them.
        if (incoming->files)
            MakeFileItems(*incoming);
        const OSStatus status = incoming->crossing->Drop();
        auto& shared = Shared();
        if (shared.outgoing && !incoming->foreign) {
            // GTK tells the source just that the drag ended; TrackDrag reads the handler's verdict
            // from here.
            shared.outgoing->droppedHere = true;
            shared.outgoing->dropStatus = status;
        }
        // Reports success or failure to the source. The FALSE says that the source should not
        // delete its data, so a drop is a copy to it.
        gtk_drag_finish(context, status == noErr, FALSE, time);
        EndIncoming();
        return TRUE;
    }

    static void OnDragDataReceived(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* selection, guint, guint,
                                   gpointer)
    {
        auto& shared = Shared();
        const gint length = gtk_selection_data_get_length(selection);
        // A negative length is GTK's sign that the source could not supply the target, while 0 is
        // a valid, empty answer.
        if (length >= 0) {
            const guchar* bytes = gtk_selection_data_get_data(selection);
            shared.data = std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        }
        // Set on failure too, so FetchTarget stops waiting at once and does not run into its time
        // limit.
        shared.dataArrived = true;
    }

    static gboolean OnFocus(GtkWidget*, GdkEventFocus* event, gpointer data)
    {
        auto* self = static_cast<GtkNativeWindow*>(data);
        self->m_focused = event->in != 0;
        // A floating palette may take the keyboard focus, but the document beneath it stays the
        // active window.
        if (self->m_focused && !self->m_window.IsFloating())
            detail::SetActiveWindow(&self->m_window);
        return FALSE;
    }

    int BarHeight() const { return m_menuBar ? m_menuBar->Height() : 0; }

    Window& m_window;
    GtkWidget* m_top = nullptr;
    GtkWidget* m_area = nullptr;
    std::unique_ptr<GtkMenuBarView> m_menuBar;
    // True from a change of the contents until the next draw signal.
    bool m_drawPending = false;
    bool m_focused = false;
    // The content bounds the program asked for last, kept until the server grants them or has had
    // the time to. While it is set, configure events are not taken for the user's doing.
    std::optional<Rect> m_requested;
    double m_requestTime = 0;
    guint m_settle = 0;
    static constexpr guint kSettleMilliseconds = 300;
    // Which keys are down in this window, by virtual key code; it tells a repeat from a first
    // press.
    bool m_down[128] = {};
};

class GtkBackend : public detail::Backend {
public:
    BackendKind Kind() const override { return BackendKind::Gtk; }
    double Now() const override { return SteadySeconds(); }

    void Poll() override
    {
        while (g_main_context_pending(nullptr))
            g_main_context_iteration(nullptr, FALSE);
        // The application is active while one of its windows has the keyboard focus.
        bool active = false;
        for (const auto& window : detail::State().windows)
            if (auto* native = dynamic_cast<GtkNativeWindow*>(window->Native()))
                active = active || native->Focused();
        // Judged after the loop has been drained, and reported just on a change. A focus that went
        // from one window of the program to another within that drain therefore does not look like
        // the application being left.
        if (active != m_active) {
            m_active = active;
            detail::SetApplicationActive(active);
        }
    }

    void Wait(double until) override
    {
        // One pass in either case, so this may return before `until` as soon as something has been
        // dispatched.
        if (until == detail::kForever)
            g_main_context_iteration(nullptr, TRUE);
        else if (until > Now())
            IterateFor(until - Now());
    }

    std::unique_ptr<NativeWindow> MakeNative(Window& window) override
    {
        return std::make_unique<GtkNativeWindow>(window);
    }

    void WindowDisposed(Window&) override { }

    // Several changes in a row make one update of the bars, once the loop is idle.
    void MenusChanged() override
    {
        // An update is already waiting, and it will read the menus as they are when it runs.
        if (m_menusPending)
            return;
        m_menusPending = g_idle_add(
            +[](gpointer data) -> gboolean {
                auto* self = static_cast<GtkBackend*>(data);
                // Cleared before the windows are updated, so a menu change made during the update
                // schedules another one.
                self->m_menusPending = 0;
                for (const auto& window : detail::State().windows)
                    if (auto* native = dynamic_cast<GtkNativeWindow*>(window->Native()))
                        native->MenusChanged();
                return G_SOURCE_REMOVE;
            },
            this);
    }

    std::vector<Screen> Screens() override
    {
        GdkDisplay* display = gdk_display_get_default();
        GdkMonitor* primary = gdk_display_get_primary_monitor(display);
        std::vector<Screen> screens;
        const int count = gdk_display_get_n_monitors(display);
        for (int i = 0; i < count; ++i) {
            GdkMonitor* monitor = gdk_display_get_monitor(display, i);
            GdkRectangle geometry;
            GdkRectangle workArea;
            gdk_monitor_get_geometry(monitor, &geometry);
            gdk_monitor_get_workarea(monitor, &workArea);
            const Screen screen{ToGlobal(geometry), ToGlobal(workArea),
                                static_cast<double>(gdk_monitor_get_scale_factor(monitor))};
            // The main screen goes to the front whatever its index; SetBounds takes the first
            // screen as the one with the work area to respect. Without a primary monitor the first
            // one is used, as in MainOrigin.
            if (monitor == primary || (!primary && i == 0))
                screens.insert(screens.begin(), screen);
            else
                screens.push_back(screen);
        }
        return screens;
    }

    Point Mouse() override
    {
        int x = 0;
        int y = 0;
        gdk_device_get_position(Pointer(), nullptr, &x, &y);
        return ToGlobal(x, y);
    }

    // Bit n - 1 stands for button n in ButtonFrom's numbering: left is 1, right is 2 and middle is
    // 4. Left and right held together give 3.
    std::uint32_t Buttons() override
    {
        const guint mask = PointerMask();
        std::uint32_t buttons = 0;
        if (mask & GDK_BUTTON1_MASK)
            buttons |= 1;
        if (mask & GDK_BUTTON3_MASK)
            buttons |= 2;
        if (mask & GDK_BUTTON2_MASK)
            buttons |= 4;
        return buttons;
    }

    std::uint32_t Modifiers() override { return ModifiersFrom(PointerMask()); }

    KeyMap Keys() override
    {
        KeyMap map;
        std::vector<unsigned long> keysyms;
        for (const KeyName& key : kKeys)
            keysyms.push_back(key.keyval);
        // The answers come back in the order of the keysyms, so index i is again row i of kKeys.
        // Both Shift keys set the same code, and either one alone is enough.
        const std::vector<bool> down = X11KeysDown(gdk_display_get_default(), keysyms);
        for (std::size_t i = 0; i < down.size(); ++i)
            if (down[i])
                map.set(kKeys[i].code);
        return map;
    }

    double DoubleClickTime() override
    {
        // The value is passed in as a fallback and overwritten with the desktop's setting, which
        // is in milliseconds.
        gint ms = 400;
        g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &ms, nullptr);
        return ms / 1000.0;
    }

    double KeyRepeatDelay() override { return XRepeat().first; }
    double KeyRepeatInterval() override { return XRepeat().second; }

    // The X server's repeat delay and interval, seconds; its own defaults where it cannot be asked.
    static std::pair<double, double> XRepeat()
    {
        // Milliseconds, overwritten when the server answers; Key repeat starts after 0.66 s and
        // goes on every 0.04 s otherwise.
        unsigned delay = 660;
        unsigned interval = 40;
        X11AutoRepeat(gdk_display_get_default(), delay, interval);
        return {delay / 1000.0, interval / 1000.0};
    }

    int DoubleClickDistance() override
    {
        gint distance = 5;
        g_object_get(gtk_settings_get_default(), "gtk-double-click-distance", &distance, nullptr);
        return distance;
    }

    void Beep() override { gdk_display_beep(gdk_display_get_default()); }

    SurfacePtr Capture(Window& window) override
    {
        auto* native = dynamic_cast<GtkNativeWindow*>(window.Native());
        // Pixels read before the last draw would show the old contents, so a window that does not
        // get drawn in time yields no capture.
        if (!native || !native->WaitUntilShown())
            return nullptr;
        GdkWindow* gdkWindow = gtk_widget_get_window(native->Area());
        const Rect content = window.Bounds(WindowRegion::Content);
        // Reads back what is on the screen, not the program's own surface. The sizes are at least
        // 1, since an empty pixbuf cannot be made.
        GdkPixbuf* pixels =
            gdk_pixbuf_get_from_window(gdkWindow, 0, 0, std::max(1, content.Width()), std::max(1, content.Height()));
        if (!pixels)
            return nullptr;
        SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gdk_pixbuf_get_width(pixels),
                                                      gdk_pixbuf_get_height(pixels)));
        cairo_t* cr = cairo_create(surface.get());
        gdk_cairo_set_source_pixbuf(cr, pixels, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        g_object_unref(pixels);
        return surface;
    }

    // A GTK menu of the compat menu and, from their items, of its submenus; activating an item
    // records it and its menu in the choice.
    struct PopUpChoice {
        // Stays 0 when the menu is dismissed, as items count from 1.
        MenuItemIndex chosen = 0;
        Menu* menu = nullptr;
        bool done = false;
    };
    // Builds the whole tree of menus at once, unlike the bar, which fills a submenu when it opens.
    // The handlers store the address of `choice`, so it has to outlive them. The returned menu is
    // still floating: either the parent item or PopUpMenu takes it over.
    static GtkWidget* BuildPopUp(Menu& menu, PopUpChoice& choice, MenuItemIndex popUpItem, GtkWidget** underMouse,
                                 int depth)
    {
        GtkWidget* popup = gtk_menu_new();
        for (std::size_t i = 0; i < menu.items.size(); ++i) {
            const MenuItemData& item = menu.items[i];
            GtkWidget* widget = nullptr;
            GtkWidget* label = nullptr;
            if (item.separator)
                widget = gtk_separator_menu_item_new();
            else if (item.view)
                widget = MakeViewMenuItem(item.view);
            else
                widget = MakeTitledMenuItem(item.title, item.icon.get(), item.mark, &label);
            gtk_widget_set_sensitive(widget, (item.enabled || item.view) && !item.separator);
            // Menus nest only a few levels; a deeper (or circular) chain opens nothing more.
            if (item.submenu && depth < 8) {
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget),
                                          BuildPopUp(*item.submenu, choice, 0, nullptr, depth + 1));
            } else if (!item.view) {
                // Stores i + 1, the number callers use for the item, together with the menu it
                // belongs to, because the same number occurs in the submenus.
                g_object_set_data(G_OBJECT(widget), "compat-item", GUINT_TO_POINTER(i + 1));
                g_object_set_data(G_OBJECT(widget), "compat-menu", &menu);
                g_signal_connect(widget, "activate", G_CALLBACK(+[](GtkMenuItem* widget, gpointer data) {
                                     auto* choice = static_cast<PopUpChoice*>(data);
                                     choice->chosen = static_cast<MenuItemIndex>(
                                         GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(widget), "compat-item")));
                                     choice->menu =
                                         static_cast<Menu*>(g_object_get_data(G_OBJECT(widget), "compat-menu"));
                                 }),
                                 &choice);
            }
            if (item.view)
                RouteViewEvents(popup);
            gtk_menu_shell_append(GTK_MENU_SHELL(popup), widget);
            // Recursive calls pass a null pointer here, so just the outermost menu looks for the
            // item to put under the mouse. A popUpItem of 0 matches none.
            if (underMouse && i + 1 == popUpItem)
                *underMouse = widget;
        }
        return popup;
    }

    // Takes the handlers that point at PopUpMenu's local `choice` off the menu, its items and, by
    // recursion, their submenus, so that none can write to it after it is gone.
    static void DisconnectChoice(GtkWidget* menu, gpointer data)
    {
        g_signal_handlers_disconnect_matched(menu, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, data);
        gtk_container_foreach(
            GTK_CONTAINER(menu),
            [](GtkWidget* widget, gpointer data) {
                g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, data);
                if (GTK_IS_MENU_ITEM(widget))
                    if (GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(widget)))
                        DisconnectChoice(submenu, data);
            },
            data);
    }

    MenuItemIndex PopUpMenu(Menu& menu, Point where, MenuItemIndex popUpItem, Menu*& chosenMenu) override
    {
        PopUpChoice choice;
        GtkWidget* underMouse = nullptr;
        GtkWidget* popup = BuildPopUp(menu, choice, popUpItem, &underMouse, 0);
        g_object_ref_sink(popup);
        g_signal_connect(
            popup, "deactivate",
            G_CALLBACK(+[](GtkMenuShell*, gpointer data) { static_cast<PopUpChoice*>(data)->done = true; }), &choice);
        gtk_widget_show_all(popup);
        // A handler running in the loop below can open a pop-up of its own, so the outer one is
        // remembered and put back at the end.
        GtkWidget* const outer = TrackedPopUp();
        TrackedPopUp() = popup;
        Window* anchor = FindWindowAt(where);
        if (!anchor)
            anchor = FrontWindow();
        auto* native = anchor ? dynamic_cast<GtkNativeWindow*>(anchor->Native()) : nullptr;
        GdkWindow* anchorWindow = native ? gtk_widget_get_window(native->Area()) : nullptr;
        // The press that asked for the menu went through our own event queue, so GTK has no
        // current event to take the pointer grab from: give it one in its place.
        GdkEvent* trigger = gtk_get_current_event();
        if (!trigger) {
            trigger = gdk_event_new(GDK_BUTTON_PRESS);
            GdkWindow* eventWindow = anchorWindow ? anchorWindow : gdk_get_default_root_window();
            // gdk_event_free releases the event's window, hence the added reference.
            trigger->button.window = GDK_WINDOW(g_object_ref(eventWindow));
            trigger->button.button = 1;
            trigger->button.time = gtk_get_current_event_time();
            if (GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(eventWindow)))
                gdk_event_set_device(trigger, gdk_seat_get_pointer(seat));
        }
        if (anchorWindow) {
            const Rect content = anchor->Bounds(WindowRegion::Content);
            // A rectangle of one pixel at the requested point, relative to the anchor window:
            // global (300, 200) over content at (100, 50) gives (200, 150). The menu's top left
            // corner is placed on it.
            const GdkRectangle rect{where.x - content.left, where.y - content.top, 1, 1};
            gtk_menu_popup_at_rect(GTK_MENU(popup), anchorWindow, &rect, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST,
                                   trigger);
        } else {
            gtk_menu_popup_at_pointer(GTK_MENU(popup), trigger);
        }
        gdk_event_free(trigger);
        if (underMouse)
            gtk_menu_shell_select_item(GTK_MENU_SHELL(popup), underMouse);
        // If GTK could not take the pointer grab, the menu does not show and no "deactivate" would
        // come to end the loop, so the loop is skipped and nothing is chosen.
        if (gtk_widget_get_visible(popup)) {
            while (!choice.done)
                g_main_context_iteration(nullptr, TRUE);
            // The chosen item is activated as the menu goes; let that through.
            while (g_main_context_pending(nullptr))
                g_main_context_iteration(nullptr, FALSE);
        }
        TrackedPopUp() = outer;
        // Done while the widgets still exist, before destroying them can emit anything towards
        // `choice`.
        DisconnectChoice(popup, &choice);
        gtk_widget_destroy(popup);
        g_object_unref(popup);
        // Without a choice the menu passed in is reported along with item 0.
        chosenMenu = choice.menu ? choice.menu : &menu;
        return choice.chosen;
    }

    void MenuViewChanged(const MenuItemView& view) override
    {
        // The same view can have an area in the bar of several windows, so the search goes on
        // after the first match.
        for (GtkWidget* area : LiveViewAreas())
            if (ViewOfArea(area) == &view) {
                SizeViewArea(area);
                gtk_widget_queue_draw(area);
            }
    }

    void CancelMenuTracking() override
    {
        // Cancelling emits "deactivate", which sets `done` and so lets the loop in PopUpMenu
        // finish with nothing chosen.
        if (GtkWidget* popup = TrackedPopUp())
            gtk_menu_shell_cancel(GTK_MENU_SHELL(popup));
        for (GtkWidget* bar : LiveMenuBars())
            if (gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(bar)))
                gtk_menu_shell_cancel(GTK_MENU_SHELL(bar));
    }

    // ---- the clipboard ----

    void ClaimScrap(const std::vector<ScrapFlavorType>& flavours) override
    {
        GtkClipboard* clipboard = Clipboard();
        m_ownScrap = true;
        // Runs parallel to `names`: entry i is the flavour offered under target i, and ScrapGet
        // gets i back as `info`. Where two flavours share a target name the first one keeps it.
        m_claimTypes.clear();
        std::vector<std::string> names;
        for (const ScrapFlavorType type : flavours)
            for (const std::string& target : detail::FlavorTargets(type))
                if (std::find(names.begin(), names.end(), target) == names.end()) {
                    names.push_back(target);
                    m_claimTypes.push_back(type);
                }
        if (names.empty()) {
            // An empty clipboard: nobody offers anything; the program still counts as its owner.
            if (gtk_clipboard_get_owner(clipboard) == m_owner) {
                // Clearing calls ScrapClear, which would otherwise conclude that another program
                // had taken the clipboard.
                m_clearing = true;
                gtk_clipboard_clear(clipboard);
                m_clearing = false;
            }
            return;
        }
        std::vector<GtkTargetEntry> entries;
        // The entries borrow the strings' characters, so `names` must not change until GTK has
        // copied the targets below.
        for (std::size_t i = 0; i < names.size(); ++i)
            entries.push_back(GtkTargetEntry{const_cast<gchar*>(names[i].c_str()), 0, static_cast<guint>(i)});
        gtk_clipboard_set_with_owner(clipboard, entries.data(), static_cast<guint>(entries.size()), ScrapGet,
                                     ScrapClear, m_owner);
        // No list means that all the targets may be stored when StoreScrap asks for it.
        gtk_clipboard_set_can_store(clipboard, nullptr, 0);
    }

    bool ForeignScrap(std::uint64_t& owner, std::vector<ScrapFlavorType>& flavours) override
    {
        // While the program owns the clipboard its own scrap is the truth, and the flavours given
        // stay untouched.
        if (m_ownScrap)
            return false;
        // The number goes up whenever ownership passes elsewhere, so a caller can tell a new
        // clipboard from one it has already read.
        owner = m_foreignOwner;
        flavours.clear();
        m_foreignTargets.clear();
        GdkAtom* targets = nullptr;
        gint count = 0;
        // Waits for the owner's answer with the main loop running, so other events may be handled
        // in the meantime. Without an answer the list stays empty, but the result is still true.
        if (gtk_clipboard_wait_for_targets(Clipboard(), &targets, &count)) {
            for (gint i = 0; i < count; ++i) {
                gchar* name = gdk_atom_name(targets[i]);
                // Remembered for ForeignScrapData, which asks just for targets on this list.
                m_foreignTargets.insert(name);
                const FourCharCode type = detail::TargetFlavor(name);
                g_free(name);
                std::vector<FourCharCode> types{type};
                if (type == kScrapFlavorTypeUTF8Text)
                    types.push_back(kScrapFlavorTypeText);
                // Several targets can stand for one flavour, so each is listed once; 0 means that
                // the target has none.
                for (const FourCharCode flavour : types)
                    if (flavour && std::find(flavours.begin(), flavours.end(), flavour) == flavours.end())
                        flavours.push_back(flavour);
            }
            g_free(targets);
        }
        return true;
    }

    bool ForeignScrapData(ScrapFlavorType type, std::string& bytes) override
    {
        for (const std::string& target : detail::FlavorTargets(type)) {
            // Relies on ForeignScrap having been called since the clipboard last changed, as that
            // is what fills the set.
            if (!m_foreignTargets.count(target))
                continue;
            GtkSelectionData* data =
                gtk_clipboard_wait_for_contents(Clipboard(), gdk_atom_intern(target.c_str(), FALSE));
            if (!data)
                continue;
            const gint length = gtk_selection_data_get_length(data);
            // A negative length means that the owner refused; the next target is then tried. The
            // bytes are copied before the selection data is freed.
            if (length >= 0)
                bytes.assign(reinterpret_cast<const char*>(gtk_selection_data_get_data(data)),
                             static_cast<std::size_t>(length));
            gtk_selection_data_free(data);
            if (length >= 0 && detail::FlavorBytes(target, type, bytes))
                return true;
        }
        return false;
    }

    void StoreScrap() override
    {
        // Hands the contents to the desktop's clipboard manager, so they can still be pasted after
        // the program has gone. With nothing claimed there is nothing to store.
        if (m_ownScrap && gtk_clipboard_get_owner(Clipboard()) == m_owner)
            gtk_clipboard_store(Clipboard());
    }

    // ---- drags ----

    OSStatus TrackDrag(Drag& drag, Point start, std::uint32_t) override
    {
        Window* window = drag.sender ? drag.sender : FrontWindow();
        auto* native = window ? dynamic_cast<GtkNativeWindow*>(window->Native()) : nullptr;
        // GTK can start a drag just from a realized widget; otherwise the drag counts as
        // cancelled.
        if (!native || !gtk_widget_get_realized(native->Area()))
            return userCanceledErr;
        GtkWidget* source = native->Area();
        std::vector<std::string> names;
        for (const DragItem& item : drag.items)
            for (const DragFlavor& flavour : item.flavours)
                for (const std::string& target : detail::FlavorTargets(flavour.type))
                    if (std::find(names.begin(), names.end(), target) == names.end())
                        names.push_back(target);
        GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
        for (std::size_t i = 0; i < names.size(); ++i)
            gtk_target_list_add(targets, gdk_atom_intern(names[i].c_str(), FALSE), 0, static_cast<guint>(i));

        OutgoingDrag outgoing;
        outgoing.drag = &drag;
        outgoing.source = source;
        // From here the program's windows recognize the drag as its own, so this must precede the
        // start of the drag.
        Shared().outgoing = &outgoing;
        const gulong get = g_signal_connect(source, "drag-data-get", G_CALLBACK(OnDragDataGet), &outgoing);
        const gulong end =
            g_signal_connect(source, "drag-end", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gpointer data) {
                                 static_cast<OutgoingDrag*>(data)->ended = true;
                             }),
                             &outgoing);
        const gulong failed =
            g_signal_connect(source, "drag-failed",
                             G_CALLBACK(+[](GtkWidget*, GdkDragContext*, GtkDragResult, gpointer data) -> gboolean {
                                 static_cast<OutgoingDrag*>(data)->failed = true;
                                 return FALSE;
                             }),
                             &outgoing);
        const Rect content = window->Bounds(WindowRegion::Content);
        GdkDragContext* context =
            gtk_drag_begin_with_coordinates(source, targets, GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE), 1,
                                            nullptr, start.x - content.left, start.y - content.top);
        gtk_target_list_unref(targets);
        // The call returns when the drag is over, with the main loop running in between. The limit
        // of ten minutes covers a drag whose end is never reported.
        if (context)
            IterateUntil([&] { return outgoing.ended; }, 600.0);
        // The handlers point at the local `outgoing`, so they are taken off before it goes.
        g_signal_handler_disconnect(source, get);
        g_signal_handler_disconnect(source, end);
        g_signal_handler_disconnect(source, failed);
        Shared().outgoing = nullptr;
        // That record borrows `drag`, which belongs to the caller and may not live on after the
        // return.
        if (Shared().incoming && !Shared().incoming->foreign)
            EndIncoming();
        // A failed or unstarted drag is a cancel. A drop in the program's own windows goes by the
        // handler's status, and what remains ended in another program and counts as done.
        if (!context || outgoing.failed)
            return userCanceledErr;
        if (outgoing.droppedHere)
            return outgoing.dropStatus == noErr ? noErr : userCanceledErr;
        return noErr;
    }

    std::optional<std::string> ChooseFolder(const std::string& prompt, const std::string& startFolder) override
    {
        GtkWidget* dialog =
            gtk_file_chooser_dialog_new(prompt.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Cancel",
                                        GTK_RESPONSE_CANCEL, "_Choose", GTK_RESPONSE_ACCEPT, nullptr);
        gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
        gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);  // above the palettes
        if (!startFolder.empty())
            gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), startFolder.c_str());
        std::optional<std::string> folder;
        if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
            // The name is null when the chosen folder has no local path; the result then stays
            // empty, like a cancel.
            if (gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
                folder = chosen;
                g_free(chosen);
            }
        }
        gtk_widget_destroy(dialog);
        // Lets GTK handle the events left over from closing, so the dialog is off the screen
        // before the caller goes on.
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        return folder;
    }

private:
    static GtkClipboard* Clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

    static std::string TargetName(GtkSelectionData* selection)
    {
        gchar* name = gdk_atom_name(gtk_selection_data_get_target(selection));
        std::string target = name ? name : "";
        g_free(name);
        return target;
    }

    static void ScrapGet(GtkClipboard*, GtkSelectionData* selection, guint info, gpointer owner)
    {
        auto* self = static_cast<GtkBackend*>(g_object_get_data(G_OBJECT(owner), "compat-backend"));
        // The backend is null once the destructor has cut the link, and an index beyond the
        // claimed types belongs to no current offer.
        if (!self || info >= self->m_claimTypes.size())
            return;
        std::string bytes;
        const ScrapFlavorType type = self->m_claimTypes[info];
        // Leaving the selection unset is how a request is refused, so a flavour that cannot be
        // read or converted simply yields nothing.
        if (detail::OwnScrapData(type, bytes) && detail::TargetBytes(TargetName(selection), type, bytes))
            gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                                   reinterpret_cast<const guchar*>(bytes.data()), static_cast<gint>(bytes.size()));
    }

    static void ScrapClear(GtkClipboard*, gpointer owner)
    {
        auto* self = static_cast<GtkBackend*>(g_object_get_data(G_OBJECT(owner), "compat-backend"));
        // The program's own clearing is not a loss of ownership.
        if (!self || self->m_clearing)
            return;
        // Another program took the clipboard.
        self->m_ownScrap = false;
        ++self->m_foreignOwner;
    }

    static void OnDragDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* selection, guint, guint, gpointer data)
    {
        auto* outgoing = static_cast<OutgoingDrag*>(data);
        const std::string target = TargetName(selection);
        const FourCharCode requested = detail::TargetFlavor(target);
        for (const DragItem& item : outgoing->drag->items)
            for (const DragFlavor& flavour : item.flavours) {
                const auto names = detail::FlavorTargets(flavour.type);
                // A flavour fits when it travels under the requested target or is the very type
                // the target stands for.
                if (std::find(names.begin(), names.end(), target) == names.end() && flavour.type != requested)
                    continue;
                std::string bytes;
                // The first flavour that can be both read and converted answers the request, and
                // the search ends there. If none can, the receiver gets no data.
                if (GetFlavorData(outgoing->drag, item.reference, flavour.type, bytes) == noErr &&
                    detail::TargetBytes(target, flavour.type, bytes)) {
                    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                                           reinterpret_cast<const guchar*>(bytes.data()),
                                           static_cast<gint>(bytes.size()));
                    return;
                }
            }
    }

    static GdkDevice* Pointer()
    {
        return gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    }

    static guint PointerMask()
    {
        GdkModifierType mask{};
        gdk_window_get_device_position(gdk_get_default_root_window(), Pointer(), nullptr, nullptr, &mask);
        return mask;
    }

    // The state last reported to the application, compared in Poll.
    bool m_active = false;
    guint m_menusPending = 0;
    // The clipboard: the object that owns it for the program, whether the program owns it, the
    // flavour of each offered target, and what another program offers.
    GObject* m_owner = nullptr;
    bool m_ownScrap = false;
    bool m_clearing = false;
    // Counts the times ownership went to another program. ForeignScrap hands it out as the owner's
    // identity.
    std::uint64_t m_foreignOwner = 1;
    std::vector<ScrapFlavorType> m_claimTypes;
    std::set<std::string> m_foreignTargets;

public:
    GtkBackend()
    {
        // GTK needs a GObject as the clipboard's owner, which the backend is not. This empty
        // object stands in for it and points back through its data.
        m_owner = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
        g_object_set_data(m_owner, "compat-backend", this);
        g_signal_connect(Clipboard(), "owner-change",
                         G_CALLBACK(+[](GtkClipboard* clipboard, GdkEvent*, gpointer data) {
                             auto* self = static_cast<GtkBackend*>(data);
                             // The program's own claim, or nobody (after the program emptied it): nothing changes.
                             if (gtk_clipboard_get_owner(clipboard) == self->m_owner ||
                                 !X11SelectionHasOwner(gdk_display_get_default(), "CLIPBOARD"))
                                 return;
                             // This also catches changes between two other programs, for which
                             // ScrapClear is not called because the program was not the owner.
                             self->m_ownScrap = false;
                             ++self->m_foreignOwner;
                         }),
                         this);
    }

    ~GtkBackend() override
    {
        // The idle callback carries `this`, so it is withdrawn first.
        if (m_menusPending)
            g_source_remove(m_menusPending);
        g_signal_handlers_disconnect_by_data(Clipboard(), this);
        GtkClipboard* clipboard = Clipboard();
        if (gtk_clipboard_get_owner(clipboard) == m_owner) {
            // Stays set, as the object is going away: ScrapClear then leaves the state alone.
            m_clearing = true;
            gtk_clipboard_clear(clipboard);
        }
        // Callbacks that still arrive with this owner find no backend and return.
        g_object_set_data(m_owner, "compat-backend", nullptr);
        g_object_unref(m_owner);
        EndIncoming();
    }
};

}  // namespace

namespace detail {

// Ends a blocking pass in Wait, also when called from another thread, so that work queued
// meanwhile is noticed.
void WakeMainLoop() { g_main_context_wakeup(nullptr); }

std::unique_ptr<Backend> MakeGtkBackend()
{
    const char* display = std::getenv("DISPLAY");
    // Without a display, or with an empty one, there is no GTK backend, and the caller gets null
    // before GTK is touched.
    if (!display || !*display)
        return nullptr;
    // X11 only: the pixel read-back and the key map need the X server.
    static const bool once = (gdk_set_allowed_backends("x11"), true);
    (void)once;
    // Unlike gtk_init, this reports failure and does not end the process, so the caller can fall
    // back. The restriction to X11 has to be in place before this call opens the display.
    if (!gtk_init_check(nullptr, nullptr))
        return nullptr;
    return std::make_unique<GtkBackend>();
}

}  // namespace detail
}  // namespace compat

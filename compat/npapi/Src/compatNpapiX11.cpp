/*
 * Turns X events into plain records, watches a browser window over a second connection, and paints
 * Cairo images onto drawables. After Open has selected the input, the host waits on the descriptor
 * or in Wait, then calls Next until it returns false; each event passes through NPXTranslateEvent
 * on its way out. Open learns of a refusal through one static flag, so two calls must not overlap.
 */
#include "compatNpapiX11.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <poll.h>

#include <cmath>

namespace compat {

namespace {

// StructureNotifyMask brings ConfigureNotify, but also kinds such as MapNotify that translate to
// kOther. X lets one client at a time select ButtonPress on a window, hence the BadAccess that
// Open checks for.
constexpr long kWatchedInput = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
    KeyReleaseMask | FocusChangeMask | EnterWindowMask | LeaveWindowMask | StructureNotifyMask;

::Display* AsDisplay(void* display) { return static_cast<::Display*>(display); }

// A refused selection (BadAccess) comes back asynchronously: caught for the one request.
bool sSelectFailed = false;
// Xlib's default handler would end the process; this one notes the failure and returns.
int NoteSelectError(::Display*, XErrorEvent* error)
{
    if (error->error_code == BadAccess || error->error_code == BadWindow)
        sSelectFailed = true;
    return 0;
}

// Pointer, key and crossing events all carry where and when they happened.
template <class XEventFields>
void TakePointer(NPXEvent& out, const XEventFields& event)
{
    out.x = event.x;
    out.y = event.y;
    out.state = event.state;
    out.time = event.time;
}

}  // namespace

NPXEvent NPXTranslateEvent(const void* raw)
{
    NPXEvent out;
    if (!raw)
        return out;
    const XEvent& event = *static_cast<const XEvent*>(raw);
    switch (event.type) {
    case Expose:
        out.kind = NPXEvent::kExpose;
        out.x = event.xexpose.x;
        out.y = event.xexpose.y;
        out.width = event.xexpose.width;
        out.height = event.xexpose.height;
        // The count falls to 0 over a series: three areas arrive with 2, 1, 0, and the last alone
        // sets lastExpose.
        out.lastExpose = event.xexpose.count == 0;
        break;
    case GraphicsExpose:
        out.kind = NPXEvent::kExpose;
        out.x = event.xgraphicsexpose.x;
        out.y = event.xgraphicsexpose.y;
        out.width = event.xgraphicsexpose.width;
        out.height = event.xgraphicsexpose.height;
        out.drawable = event.xgraphicsexpose.drawable;
        out.lastExpose = event.xgraphicsexpose.count == 0;
        break;
    case ButtonPress:
    case ButtonRelease:
        out.kind = event.type == ButtonPress ? NPXEvent::kButtonPress : NPXEvent::kButtonRelease;
        TakePointer(out, event.xbutton);
        out.button = event.xbutton.button;
        break;
    case MotionNotify:
        out.kind = NPXEvent::kMotion;
        TakePointer(out, event.xmotion);
        break;
    case KeyPress:
    case KeyRelease: {
        out.kind = event.type == KeyPress ? NPXEvent::kKeyPress : NPXEvent::kKeyRelease;
        TakePointer(out, event.xkey);
        out.keycode = event.xkey.keycode;
        char buffer[16];
        KeySym keysym = 0;
        // XLookupString takes a non-const event, hence the copy. It adds no terminating zero, so
        // the text is built from the returned length.
        XKeyEvent copy = event.xkey;
        const int length = XLookupString(&copy, buffer, sizeof buffer, &keysym, nullptr);
        if (length > 0)
            out.text.assign(buffer, static_cast<std::size_t>(length));
        break;
    }
    case FocusIn:
    case FocusOut:
        out.kind = event.type == FocusIn ? NPXEvent::kFocusIn : NPXEvent::kFocusOut;
        break;
    case EnterNotify:
    case LeaveNotify:
        out.kind = event.type == EnterNotify ? NPXEvent::kEnter : NPXEvent::kLeave;
        TakePointer(out, event.xcrossing);
        break;
    case ConfigureNotify:
        out.kind = NPXEvent::kConfigure;
        out.width = event.xconfigure.width;
        out.height = event.xconfigure.height;
        break;
    default:
        break;
    }
    return out;
}

std::unique_ptr<NPXWindowConnection> NPXWindowConnection::Open(void* browserDisplay, unsigned long window)
{
    if (!browserDisplay || !window)
        return nullptr;
    ::Display* display = XOpenDisplay(DisplayString(AsDisplay(browserDisplay)));
    if (!display)
        return nullptr;
    XSync(display, False);
    sSelectFailed = false;
    const auto previous = XSetErrorHandler(NoteSelectError);
    XSelectInput(display, window, kWatchedInput);
    // XSelectInput gets no reply, so its error would surface later; this round trip brings it in
    // while NoteSelectError is still installed.
    XSync(display, False);
    XSetErrorHandler(previous);
    if (sSelectFailed) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<NPXWindowConnection>(new NPXWindowConnection(display, window));
}

NPXWindowConnection::~NPXWindowConnection()
{
    if (m_display)
        XCloseDisplay(AsDisplay(m_display));
}

bool NPXWindowConnection::Next(NPXEvent& out)
{
    ::Display* display = AsDisplay(m_display);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        out = NPXTranslateEvent(&event);
        // Unused kinds are skipped, so false means the queue is drained.
        if (out.kind != NPXEvent::kOther)
            return true;
    }
    return false;
}

bool NPXWindowConnection::Wait(double seconds)
{
    ::Display* display = AsDisplay(m_display);
    XFlush(display);
    // Events Xlib has already read from the socket sit in its queue, where poll would not see
    // them.
    if (XPending(display) > 0)
        return true;
    pollfd watched{ConnectionNumber(display), POLLIN, 0};
    // Rounded up so that a short wait does not become a busy loop: 0.0004 s gives 1 ms, not 0. A
    // negative time waits without limit.
    const int timeout = seconds < 0 ? -1 : static_cast<int>(std::ceil(seconds * 1000));
    // Readable bytes need not amount to an event, so the queue is asked again.
    return poll(&watched, 1, timeout) > 0 && XPending(display) > 0;
}

int NPXWindowConnection::FileDescriptor() const { return ConnectionNumber(AsDisplay(m_display)); }

// The server ignores a time older than the last focus change, so a late request cannot take the
// focus back.
void NPXWindowConnection::TakeFocus(unsigned long time)
{
    XSetInputFocus(AsDisplay(m_display), m_window, RevertToParent, time);
    XFlush(AsDisplay(m_display));
}

void NPXPresent(void* display, unsigned long drawable, void* visual, int x, int y, cairo_surface_t* image)
{
    if (!display || !drawable || !image || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS)
        return;
    ::Display* d = AsDisplay(display);
    Visual* v = visual ? static_cast<Visual*>(visual) : DefaultVisual(d, DefaultScreen(d));
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    cairo_surface_flush(image);
    // The target reaches just to the image's far corner: 100 by 50 at (10, 20) gives 110 by 70.
    cairo_surface_t* target = cairo_xlib_surface_create(d, drawable, v, x + width, y + height);
    cairo_t* cr = cairo_create(target);
    // Replaces the pixels, alpha included, instead of blending; the rectangle below confines this
    // to the image's area.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image, x, y);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    XFlush(d);
}

}  // namespace compat

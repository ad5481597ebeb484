// The X11 side of the plug-in interface, without Xlib in the header: the X events a browser hands
// over (or the plug-in's own connection receives for its window) in a plain record, a connection
// of the plug-in's own on the display of the browser's window, and the copy of a drawn image
// onto an X window or drawable. Main thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace compat {

struct NPXEvent {
    enum Kind {
        kOther,
        kExpose,  // Expose, or GraphicsExpose of a windowless area (with its drawable)
        kButtonPress,
        kButtonRelease,
        kMotion,
        kKeyPress,
        kKeyRelease,
        kFocusIn,
        kFocusOut,
        kEnter,
        kLeave,
        kConfigure,  // the window's new size
    };
    Kind kind = kOther;
    int x = 0;  // pointer, or the exposed area's top left; window or drawable coordinates
    int y = 0;
    int width = 0;  // exposed area, or the configured size
    int height = 0;
    unsigned button = 0;  // 1 primary
    unsigned state = 0;  // X modifier and button mask (kNPX... below)
    unsigned keycode = 0;
    std::string text;  // the key's Latin-1 text (XLookupString), empty for a key without one
    unsigned long time = 0;  // X server time, milliseconds
    unsigned long drawable = 0;  // GraphicsExpose: the drawable to draw into
    bool lastExpose = true;  // no further Expose events of this series follow
};

inline constexpr unsigned kNPXShiftMask = 1u << 0;
inline constexpr unsigned kNPXControlMask = 1u << 2;
inline constexpr unsigned kNPXMod1Mask = 1u << 3;
inline constexpr unsigned kNPXButton1Mask = 1u << 8;

// The record of an XEvent (given as the browser's void*); kOther for null or an unused kind.
NPXEvent NPXTranslateEvent(const void* xevent);

// A connection of the plug-in's own to the display of the browser's window, selecting the input
// the plug-in draws and edits by on that window: the browser's connection keeps its own events.
class NPXWindowConnection {
public:
    // Null when the display cannot be opened or the window cannot be watched (another client
    // already takes its button presses).
    static std::unique_ptr<NPXWindowConnection> Open(void* browserDisplay, unsigned long window);
    ~NPXWindowConnection();
    NPXWindowConnection(const NPXWindowConnection&) = delete;
    NPXWindowConnection& operator=(const NPXWindowConnection&) = delete;

    // The next event received so far, without waiting; false when none.
    bool Next(NPXEvent& out);
    // Waits up to the time (seconds) for an event to arrive; true when one is there.
    bool Wait(double seconds);
    // The connection's file descriptor, for the host's main loop to watch.
    int FileDescriptor() const;
    // Gives the window the keyboard (after a click in it).
    void TakeFocus(unsigned long time);
    void* Display() const { return m_display; }
    unsigned long Window() const { return m_window; }

private:
    NPXWindowConnection(void* display, unsigned long window)
        : m_display(display)
        , m_window(window)
    {
    }
    void* m_display;
    unsigned long m_window;
};

// Copies the image (its whole size) onto the drawable at (x, y), through the visual given (the
// display's default visual when null), and pushes it to the server. Nothing without a display,
// drawable or image.
void NPXPresent(void* display, unsigned long drawable, void* visual, int x, int y, cairo_surface_t* image);

}  // namespace compat

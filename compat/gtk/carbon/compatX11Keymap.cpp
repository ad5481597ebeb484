#include "compatX11Keymap.h"

#include <X11/XKBlib.h>
#include <gdk/gdkx.h>

namespace compat {

std::vector<bool> X11KeysDown(GdkDisplay* display, const std::vector<unsigned long>& keysyms)
{
    std::vector<bool> result(keysyms.size(), false);
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return result;
    Display* x = GDK_DISPLAY_XDISPLAY(display);
    char down[32] = {};
    XQueryKeymap(x, down);
    for (std::size_t i = 0; i < keysyms.size(); ++i) {
        const KeyCode code = XKeysymToKeycode(x, keysyms[i]);
        result[i] = code != 0 && (down[code / 8] & (1 << (code % 8))) != 0;
    }
    return result;
}

}  // namespace compat

namespace compat {

bool X11SelectionHasOwner(GdkDisplay* display, const char* selection)
{
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return false;
    Display* x = GDK_DISPLAY_XDISPLAY(display);
    return XGetSelectionOwner(x, XInternAtom(x, selection, False)) != 0;
}

}  // namespace compat

namespace compat {

bool X11AutoRepeat(GdkDisplay* display, unsigned& delayMs, unsigned& intervalMs)
{
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return false;
    unsigned delay = 0;
    unsigned interval = 0;
    if (!XkbGetAutoRepeatRate(GDK_DISPLAY_XDISPLAY(display), XkbUseCoreKbd, &delay, &interval))
        return false;
    delayMs = delay;
    intervalMs = interval;
    return true;
}

}  // namespace compat

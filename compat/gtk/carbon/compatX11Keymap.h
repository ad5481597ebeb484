// The X server's key state, kept in its own file: the X11 headers define macros (None, Bool,
// Status ...) that clash with ordinary names.
#pragma once

#include <gdk/gdk.h>

#include <vector>

namespace compat {

// For each key symbol, whether a key that makes it is held now; all false on a display that is
// not X11.
std::vector<bool> X11KeysDown(GdkDisplay* display, const std::vector<unsigned long>& keysyms);

}  // namespace compat

namespace compat {

// Whether any client of the X server owns the selection (the clipboard: "CLIPBOARD"); false on a
// display that is not X11.
bool X11SelectionHasOwner(GdkDisplay* display, const char* selection);

}  // namespace compat

namespace compat {

// The X server's key repeat: the delay before the first repeat and the interval between repeats,
// milliseconds; false on a display that is not X11 or without the keyboard extension.
bool X11AutoRepeat(GdkDisplay* display, unsigned& delayMs, unsigned& intervalMs);

}  // namespace compat

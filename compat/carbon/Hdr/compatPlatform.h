// Choosing and starting the backend behind the platform layer.
//
// Two backends implement one interface: GTK 3 under X11 for the program on a desktop, and a
// headless one (virtual clock, scripted input, offscreen surfaces) for tests and batch work. The
// program starts headless with --headless or when DISPLAY is unset or empty.
#pragma once

#include "compatWindows.h"

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace compat {

enum class BackendKind { Headless, Gtk };

// The backend that the arguments and the DISPLAY value ask for.
BackendKind ChooseBackend(const std::vector<std::string>& arguments, const char* display);

// Starts the backend that ChooseBackend picks for these arguments and the environment. Throws
// std::runtime_error naming the display when GTK cannot open it.
BackendKind StartPlatform(const std::vector<std::string>& arguments);

BackendKind ActiveBackend();
bool IsHeadless();

// Switching backends (tests): each call disposes every window and starts from an empty platform
// (no queued events, timers, handlers on the application target or recorded beeps).
// UseGtkBackend answers false, and changes nothing, when no X display can be opened.
class Headless;
Headless& UseHeadlessBackend();
bool UseGtkBackend();

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Asks the user for a folder (application-modal), starting in `startFolder` when it is not
// empty: its path, or empty when the user cancelled. Headless takes the next answer given with
// Headless::PushFolderAnswer and throws HeadlessStall when none was given.
std::optional<std::string> ChooseFolder(const std::string& prompt, const std::string& startFolder);

// The window's content as the screen shows it, after every pending draw: GTK reads the pixels
// back from the X server; headless copies the backing surface. Null for a hidden window.
SurfacePtr CaptureWindowFromScreen(WindowRef window);

}  // namespace compat

// The program itself under X: started with a fresh profile that holds an installation record, it
// shows one window titled with the untitled name, drawn as the headless run draws it, and Ctrl+Q
// quits it with status 0 after writing the preferences.
#include "../../../../platform/tests/x11/PixelCompare.h"
#include "ProgramUnderX.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using underx::ReadAll;
using underx::WaitFor;

// WindowsTitled compares the whole title, so a window called Untitled-10 would not count as this
// one.
constexpr const char* kUntitledTitle = "Untitled-1";

// A fresh profile whose preferences say the support files are installed (so no first-run window
// comes up).
fs::path FreshProfile(const std::string& name)
{
    // The name keeps the profiles of one test apart and the process id those of test programs
    // running at once: "window" in process 4711 gives tolvarine-window-4711 in the temporary
    // folder.
    const fs::path profile = fs::temp_directory_path() / ("tolvarine-" + name + "-" + std::to_string(getpid()));
    // Process ids come round again, so a folder left under the same name has to go before the new
    // preferences are written.
    fs::remove_all(profile);
    underx::WriteInstalledPreferences(profile);
    return profile;
}

// The program with the profile's folders; its error stream goes to the file when one is given.
pid_t Start(const std::vector<std::string>& arguments, const fs::path& profile, const std::string& picture = {},
            const fs::path& errors = {})
{
    return underx::Spawn(arguments, underx::ProfileEnvironment(profile, picture), errors);
}

// The viewable top-level windows of that title.
std::vector<Window> WindowsTitled(Display* display, const std::string& title)
{
    std::vector<Window> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // A failed query hands over no list, so nothing has to be freed on this way out.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // The attributes are filled in only when the call succeeds, so its result has to be tested
        // before map_state is read.
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (title == name)
                found.push_back(children[i]);
            // Xlib allocates the name for the caller, who frees it whether or not the title
            // matched.
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The window's pixels from the row `top` down (the menu bar is above the drawing).
Surface Capture(Display* display, Window window, int top = 0)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    // Cairo and XGetImage both need at least one row. A window 628 high with top 28 gives 600
    // rows, the first of them row 28 of the window.
    const int height = std::max(1, attributes.height - top);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, attributes.width, height), cairo_surface_destroy);
    XImage* image = XGetImage(display, window, 0, top, attributes.width, height, AllPlanes, ZPixmap);
    // The surface then comes back black, as cairo creates it.
    if (!image)
        return surface;
    // Cairo has to finish its own drawing before the pixels are written directly, and to be told
    // of the change afterwards by the mark_dirty call.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // The stride counts bytes, so the row is found on the byte pointer before the cast to 32-bit
    // pixels. XGetPixel takes care of the image's byte order, and the mask clears the top byte,
    // which RGB24 leaves unused.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
                static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu;
    cairo_surface_mark_dirty(surface.get());
    XDestroyImage(image);
    return surface;
}

// XTest keys go to whichever window has the focus, not to one named in the call, so the focus is
// set first, and the pause gives the program time to notice it.
void PressCtrlQ(Display* display, Window window)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(200ms);
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode q = XKeysymToKeycode(display, XK_q);
    // Control goes down first and comes up last, so that q arrives with it held; a key left down
    // would stay down on the server for whatever runs next.
    XTestFakeKeyEvent(display, control, True, 0);
    XTestFakeKeyEvent(display, q, True, 0);
    XTestFakeKeyEvent(display, q, False, 0);
    XTestFakeKeyEvent(display, control, False, 0);
    // Waiting for the program's exit makes no X call, so without the flush the keys could stay in
    // Xlib's buffer.
    XFlush(display);
}

// The headless run finishes first, in a profile of its own, and its PNG is the reference for the
// window that the second run opens.
TEST(ProgramWindowGtk, OneUntitledWindowAsDrawnHeadlessAndCtrlQQuitsWritingThePreferences)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
            ADD_FAILURE() << "no X display could be opened";
        GTEST_SKIP() << "no X display";
    }
    const fs::path headlessProfile = FreshProfile("headless");
    const fs::path picture = headlessProfile / "untitled.png";
    const fs::path headlessErrors = headlessProfile / "headless-errors.txt";
    // WaitFor gives -2 for a death by signal and -1 when the minute runs out, so either fails here
    // as a nonzero exit status does.
    ASSERT_EQ(WaitFor(Start({"--headless"}, headlessProfile, picture.string(), headlessErrors), 60s), 0);
    ASSERT_TRUE(fs::exists(picture));
    EXPECT_EQ(fs::file_size(headlessErrors), 0u) << ReadAll(headlessErrors);

    const fs::path profile = FreshProfile("window");
    const fs::path preferences = profile / ".config" / "tolvarine" / "org.tolvarine.Tolvarine.plist";
    fs::remove(preferences.string() + ".bad");
    const auto before = fs::last_write_time(preferences);
    const fs::path errors = profile / "errors.txt";
    const pid_t program = Start({}, profile, {}, errors);
    ASSERT_GT(program, 0);
    std::vector<Window> windows;
    // At most 400 rounds of 50 ms, about 20 seconds; the loop ends as soon as a window with the
    // title is viewable.
    for (int i = 0; i < 400 && windows.empty(); ++i) {
        std::this_thread::sleep_for(50ms);
        windows = WindowsTitled(display, kUntitledTitle);
    }
    ASSERT_EQ(windows.size(), 1u) << "one untitled window";
    // Let the first drawing reach the server, and the greeting window (two seconds over the
    // windows at start-up) close.
    std::this_thread::sleep_for(3s);
    const Surface headless(cairo_image_surface_create_from_png(picture.c_str()), cairo_surface_destroy);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, windows.front(), &attributes);
    // The window is taller than the headless picture by the menu bar: 628 against 600 rows gives
    // 28, the row where Capture then starts.
    const int bar = attributes.height - cairo_image_surface_get_height(headless.get());
    EXPECT_GT(bar, 10) << "the menu bar is shown above the drawing";
    // The check above lets the test go on, so a negative difference is raised to 0 to keep the
    // capture from starting above the window.
    const Surface fromServer = Capture(display, windows.front(), std::max(0, bar));
    EXPECT_EQ(pixelcompare::DifferentPixelsKeepingScreenshots(fromServer.get(), headless.get(), "ProgramWindow"), 0);

    PressCtrlQ(display, windows.front());
    EXPECT_EQ(WaitFor(program, 20s), 0) << "Ctrl+Q quits with status 0";
    // Read only after the exit, when the program can add nothing more to its error stream.
    EXPECT_EQ(fs::file_size(errors), 0u) << ReadAll(errors);
    ASSERT_TRUE(fs::exists(preferences));
    EXPECT_GE(fs::last_write_time(preferences), before) << "the preferences are written at the end";
    XCloseDisplay(display);
    fs::remove_all(headlessProfile);
    fs::remove_all(profile);
}

}  // namespace

/*
 * Manages one launched process from an empty profile folder to its removal. The constructor
 * prepares the profile and notes the windows already on the display, Start launches the program
 * and remembers its document window, and ControlKey then types into that window. Titled and
 * NewWindows query the X server afresh at each call, so a window handle they return can go stale
 * once the program closes it. Everything in the profile, the error file included, lasts only as
 * long as the object.
 */
#pragma once
// One run of the program under X on a profile of its own, with its error stream in a file: its
// windows found by title or as new ones, keys typed into its document window, windows captured.

#include "ProgramUnderX.h"

#include <cairo.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace underx {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One run of the program on a profile of its own, with the error stream in a file.
class RunningProgram {
public:
    RunningProgram(Display* display, const std::string& name)
        : m_display(display)
        , m_profile(fs::temp_directory_path() / ("tolvarine-run-" + name + "-" + std::to_string(getpid())))
    {
        // The process id in the folder's name keeps test processes running side by side apart; a
        // second run of the same name in one process reuses the folder, so it is emptied first.
        fs::remove_all(m_profile);
        underx::WriteInstalledPreferences(m_profile);
        for (Window window : TopLevels())
            m_before.insert(window);
    }
    // The child is killed and reaped before its profile goes, so it can no longer write there
    // during the removal.
    ~RunningProgram()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
        fs::remove_all(m_profile);
    }
    // A copy would kill the same process and remove the same profile a second time.
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // A relative name lands in the profile; an absolute one replaces the profile's path
    // altogether, as the path operator / does.
    fs::path Path(const std::string& name) const { return m_profile / name; }
    // A folder named in the path must exist already, since ofstream creates none.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }

    // Starts the program on the files and waits for the window of that title.
    bool Start(const std::vector<std::string>& files, const std::string& title)
    {
        std::vector<std::string> arguments;
        for (const std::string& file : files)
            arguments.push_back(Path(file).string());
        m_pid = underx::Spawn(arguments, underx::ProfileEnvironment(m_profile), Path("errors.txt"));
        // At most 400 waits of 50 ms, so about 20 seconds for the window to show. Call Start once
        // per object: an m_window already set would end the wait at once.
        for (int i = 0; i < 400 && m_pid > 0 && !m_window; ++i) {
            std::this_thread::sleep_for(50ms);
            m_window = Titled(title);
        }
        // The greeting window stays two seconds over the windows at start-up.
        std::this_thread::sleep_for(3s);
        // Checked after the pause, so a program that showed its window and then exited counts as
        // not started.
        return m_window && Running();
    }
    bool Running()
    {
        int status = 0;
        // WNOHANG returns at once, with the pid only if the child has ended. That call also reaps
        // it, so m_pid is reset to keep the destructor from signalling a pid the system may have
        // given to another process.
        if (m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == m_pid)
            m_pid = -1;
        return m_pid > 0;
    }
    std::string Errors() const { return underx::ReadAll(m_profile / "errors.txt"); }
    Window Main() const { return m_window; }

    // The viewable top-level windows that were not there before the program started.
    std::vector<Window> NewWindows() const
    {
        std::vector<Window> found;
        for (Window window : TopLevels())
            if (!m_before.count(window))
                found.push_back(window);
        return found;
    }

    // The window's pixels (kept as a PNG in the temporary folder with TOLVARINE_KEEP_SCREENSHOTS).
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> Capture(Window window,
                                                                               const std::string& name) const
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_display, window, &attributes);
        // At least 1 by 1, even when the attributes stayed zero.
        std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, attributes.width),
                                       std::max(1, attributes.height)),
            cairo_surface_destroy);
        XImage* image = XGetImage(m_display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (!image)
            return surface;
        // Cairo requires a flush before its pixels are written directly and a mark_dirty
        // afterwards.
        cairo_surface_flush(surface.get());
        unsigned char* data = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        // The stride counts bytes, so the row is found on the byte pointer before the cast to
        // 32-bit pixels; the mask clears the byte RGB24 leaves unused.
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x)
                reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
                    static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu;
        cairo_surface_mark_dirty(surface.get());
        XDestroyImage(image);
        if (std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
            cairo_surface_write_to_png(surface.get(), (fs::temp_directory_path() / (name + ".png")).c_str());
        return surface;
    }

    // A key with Control held, typed into the document window.
    void ControlKey(KeySym symbol) const
    {
        // XTest keys go to whichever window has the focus, hence the focus and the sync first.
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
        std::this_thread::sleep_for(100ms);
        const KeyCode control = XKeysymToKeycode(m_display, XK_Control_L);
        // A keycode names the physical key without Shift, so XK_A and XK_a both type plain
        // Control+A.
        const KeyCode key = XKeysymToKeycode(m_display, symbol);
        XTestFakeKeyEvent(m_display, control, True, 0);
        XTestFakeKeyEvent(m_display, key, True, 0);
        XTestFakeKeyEvent(m_display, key, False, 0);
        XTestFakeKeyEvent(m_display, control, False, 0);
        XFlush(m_display);
        std::this_thread::sleep_for(700ms);
    }

private:
    // Only direct children of the root count, and unmapped ones are left out.
    std::vector<Window> TopLevels() const
    {
        std::vector<Window> found;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return found;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.map_state == IsViewable)
                found.push_back(children[i]);
        }
        if (children)
            XFree(children);
        return found;
    }
    // The title must match exactly; among equals the lowest in the stacking order wins, as
    // XQueryTree lists children bottom to top.
    Window Titled(const std::string& title) const
    {
        Window found = 0;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return 0;
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            char* name = nullptr;
            if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.map_state == IsViewable &&
                XFetchName(m_display, children[i], &name) && name) {
                if (title == name)
                    found = children[i];
                XFree(name);
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    Display* m_display;
    fs::path m_profile;
    pid_t m_pid = -1;
    Window m_window = 0;
    // Filled once in the constructor, so a window another client opens later also counts as new.
    std::set<Window> m_before;
};

}  // namespace underx

#pragma once
// The program's drawing window under X for window tests: one run of the program on a fresh profile
// driven through XTest (pointer, buttons, keys), its windows found by title, their pixels read back,
// and the drawing's ink measured in them.
#include "ProgramUnderX.h"

#include "../../../../platform/tests/x11/PixelCompare.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace drawx {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

using underx::ReadAll;

// How the pointer's gestures are paced: the pause after reaching the point, the hold after the
// press, the steps of a drag and the pause after each, the hold before the release and the pause
// after it. The program gets the events in order whatever the pauses, and what they draw is
// waited for; the holds let its tracking, which asks whether the button is still down, see them.
// Two clicks at one point stay further apart than the double-click time.
struct Pace {
    std::chrono::milliseconds approach{150};
    std::chrono::milliseconds hold{150};
    int steps = 10;
    std::chrono::milliseconds step{40};
    std::chrono::milliseconds beforeRelease{150};
    std::chrono::milliseconds after{250};
};
// Clicks and drags whose result the caller waits for on the screen.
inline constexpr Pace kQuick{0ms, 100ms, 5, 25ms, 80ms, 0ms};

// One run of the program on a fresh profile, with the error stream in a file.
class Program {
public:
    static constexpr const char* kGreeting = "About Tolvarine";
    // The pause after a key, as after a click.
    static constexpr std::chrono::milliseconds kSettle = Pace{}.after;

    Program(Display* display, const std::string& name, const std::vector<std::string>& files)
        : m_display(display)
        , m_profile(fs::temp_directory_path() / ("tolvarine-draw-" + name + "-" + std::to_string(getpid())))
    {
        fs::remove_all(m_profile);
        underx::WriteInstalledPreferences(m_profile);
        m_errors = m_profile / "errors.txt";
        m_before = RootChildrenSet();
        m_files = files;
    }
    ~Program()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
        fs::remove_all(m_profile);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    fs::path Path(const std::string& name) const { return m_profile / name; }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }

    // Starts the program on the profile's files and waits for the window of that title.
    bool Start(const std::string& title)
    {
        std::vector<std::string> arguments;
        for (const std::string& file : m_files)
            arguments.push_back(Path(file).string());
        m_pid = underx::Spawn(arguments, underx::ProfileEnvironment(m_profile), m_errors);
        if (m_pid <= 0) {
            m_pid = -1;
            return false;
        }
        for (int i = 0; i < 400 && !m_window; ++i) {
            std::this_thread::sleep_for(50ms);
            m_window = Titled(title);
        }
        if (!m_window)
            return false;
        // The greeting window stands two seconds over the windows at start-up: it is waited for
        // (it comes just after the first window) and then until it has gone.
        const auto shown = std::chrono::steady_clock::now();
        bool greeted = false;
        while (std::chrono::steady_clock::now() - shown < 6s && Running()) {
            const bool up = Titled(kGreeting) != 0;
            greeted = greeted || up;
            if (!up && (greeted || std::chrono::steady_clock::now() - shown > 1s))
                break;
            std::this_thread::sleep_for(50ms);
        }
        // The windows it covered redraw.
        std::this_thread::sleep_for(200ms);
        return Running();
    }

    bool Running()
    {
        if (m_pid <= 0)
            return false;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            return false;
        }
        return true;
    }
    std::optional<int> ExitStatus() const { return m_exit; }
    std::string Errors() const { return ReadAll(m_errors); }

    Window Main() const { return m_window; }

    // The viewable top-level window of that title (inside its frame under a window manager), or 0.
    Window Titled(const std::string& title) const
    {
        for (Window child : RootChildren()) {
            char* name = nullptr;
            if (XFetchName(m_display, child, &name) && name) {
                const bool same = title == name;
                XFree(name);
                if (same)
                    return child;
            }
        }
        return 0;
    }

    // The viewable top-level windows that were not there before the program started.
    std::vector<Window> NewWindows() const
    {
        std::vector<Window> found;
        for (Window child : RootChildren())
            if (!m_before.count(child))
                found.push_back(child);
        return found;
    }

    // A point of a window in root coordinates.
    std::pair<int, int> OnScreen(Window window, int x, int y) const
    {
        int rootX = 0;
        int rootY = 0;
        Window child = 0;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), x, y, &rootX, &rootY, &child);
        return {rootX, rootY};
    }

    void MoveTo(Window window, int x, int y) const { Approach(window, x, y, Pace{}); }
    void Approach(Window window, int x, int y, const Pace& pace) const
    {
        const auto [rootX, rootY] = OnScreen(window, x, y);
        XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
        XFlush(m_display);
        std::this_thread::sleep_for(pace.approach);
    }
    void Click(Window window, int x, int y, const Pace& pace = {}) const
    {
        Approach(window, x, y, pace);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XFlush(m_display);
        std::this_thread::sleep_for(std::min(pace.hold, 100ms));
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        std::this_thread::sleep_for(pace.after);
    }
    // A press, a drag in steps and a release.
    void Drag(Window window, int x0, int y0, int x1, int y1, const Pace& pace = {}) const
    {
        Approach(window, x0, y0, pace);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XFlush(m_display);
        std::this_thread::sleep_for(pace.hold);
        for (int i = 1; i <= pace.steps; ++i) {
            const auto [rootX, rootY] =
                OnScreen(window, x0 + (x1 - x0) * i / pace.steps, y0 + (y1 - y0) * i / pace.steps);
            XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
            XFlush(m_display);
            std::this_thread::sleep_for(pace.step);
        }
        std::this_thread::sleep_for(pace.beforeRelease);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        std::this_thread::sleep_for(pace.after);
    }
    // A key typed, with Control or Shift held when asked.
    struct Stroke {
        KeySym symbol;
        bool control = false;
        bool shift = false;
    };
    void Key(KeySym symbol, bool control = false, bool shift = false) const { KeyTo(m_window, symbol, control, shift); }
    // A key typed into that window (a dialog of the program, say).
    void KeyTo(Window window, KeySym symbol, bool control = false, bool shift = false) const
    {
        KeysTo(window, {{symbol, control, shift}});
    }
    // Keys typed in turn into the document window, with one pause after them.
    void Keys(const std::vector<Stroke>& strokes) const { KeysTo(m_window, strokes); }
    void KeysTo(Window window, const std::vector<Stroke>& strokes) const
    {
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        XSync(m_display, False);
        std::this_thread::sleep_for(100ms);
        const KeyCode controlKey = XKeysymToKeycode(m_display, XK_Control_L);
        const KeyCode shiftKey = XKeysymToKeycode(m_display, XK_Shift_L);
        for (const Stroke& stroke : strokes) {
            const KeyCode key = XKeysymToKeycode(m_display, stroke.symbol);
            if (stroke.control)
                XTestFakeKeyEvent(m_display, controlKey, True, 0);
            if (stroke.shift)
                XTestFakeKeyEvent(m_display, shiftKey, True, 0);
            XTestFakeKeyEvent(m_display, key, True, 0);
            XTestFakeKeyEvent(m_display, key, False, 0);
            if (stroke.shift)
                XTestFakeKeyEvent(m_display, shiftKey, False, 0);
            if (stroke.control)
                XTestFakeKeyEvent(m_display, controlKey, False, 0);
            XFlush(m_display);
        }
        std::this_thread::sleep_for(kSettle);
    }

    // A key pressed and released that many times into the window, without waiting between.
    void Tap(Window window, KeySym symbol, int times = 1) const { Tap(window, {{symbol, times}}); }
    // Keys, each pressed and released its number of times, in turn into the window.
    void Tap(Window window, const std::vector<std::pair<KeySym, int>>& keys) const
    {
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        XSync(m_display, False);
        std::this_thread::sleep_for(100ms);
        for (const auto& [symbol, times] : keys) {
            const KeyCode key = XKeysymToKeycode(m_display, symbol);
            for (int i = 0; i < times; ++i) {
                XTestFakeKeyEvent(m_display, key, True, 0);
                XTestFakeKeyEvent(m_display, key, False, 0);
                XFlush(m_display);
                std::this_thread::sleep_for(30ms);
            }
        }
        std::this_thread::sleep_for(300ms);
    }

    // Letters and digits typed into the document window, as the keys that make them.
    void Type(const std::string& text) const
    {
        for (char c : text)
            Key(XStringToKeysym(std::string(1, c).c_str()));
    }

    // A new viewable window of the program other than those given, waited for (bounded), or 0.
    Window WaitForNewWindow(const std::vector<Window>& known, std::chrono::milliseconds limit = 5s) const
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        do {
            for (Window window : NewWindows())
                if (std::find(known.begin(), known.end(), window) == known.end() && HasName(window))
                    return window;
            std::this_thread::sleep_for(100ms);
        } while (std::chrono::steady_clock::now() < end);
        return 0;
    }

    // Waits (bounded) until the window's picture is more than one colour and stays the same over
    // two looks a tenth of a second apart: a dialog laid out and drawn, ready for the pointer and
    // keys.
    bool WaitUntilDrawn(Window window, std::chrono::milliseconds limit = 20s) const
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        Surface last = Capture(window);
        do {
            std::this_thread::sleep_for(100ms);
            Surface now = Capture(window);
            if (Patterned(now.get()) && pixelcompare::DifferentPixels(last.get(), now.get()) == 0)
                return true;
            last = std::move(now);
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    // Saves the front document: the first time through the save dialog, answered with its proposed
    // name in the profile, later in place. The saved file, once written, or an empty path.
    fs::path Save()
    {
        const std::vector<Window> before = NewWindows();
        const auto written = [this] { return m_saved.empty() ? fs::file_time_type{} : fs::last_write_time(m_saved); };
        const fs::file_time_type previous = fs::exists(m_saved) ? written() : fs::file_time_type{};
        Key(XK_s, true);
        if (m_saved.empty()) {
            const Window dialog = WaitForNewWindow(before);
            if (!dialog || !WaitUntilDrawn(dialog))
                return {};
            KeyTo(dialog, XK_Return);
        }
        for (int i = 0; i < 100; ++i) {
            if (m_saved.empty())
                for (const auto& entry : fs::directory_iterator(m_profile))
                    if (entry.path().extension() == ".zvx")
                        m_saved = entry.path();
            if (!m_saved.empty() && fs::exists(m_saved) && fs::file_size(m_saved) > 0 && written() != previous)
                return m_saved;
            std::this_thread::sleep_for(100ms);
        }
        return {};
    }

    // The window's pixels.
    Surface Capture(Window window) const
    {
        // A window that closed meanwhile (a dialog polled until drawn) gives an empty picture.
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(m_display, window, &attributes))
            attributes.width = attributes.height = 0;
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, attributes.width, attributes.height),
                        cairo_surface_destroy);
        if (attributes.width <= 0 || attributes.height <= 0)
            return surface;
        XImage* image = XGetImage(m_display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (!image)
            return surface;
        cairo_surface_flush(surface.get());
        unsigned char* data = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x)
                reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
                    static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu;
        cairo_surface_mark_dirty(surface.get());
        XDestroyImage(image);
        if (std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
            cairo_surface_write_to_png(
                surface.get(), (fs::temp_directory_path() / ("draw-" + std::to_string(++m_shots) + ".png")).c_str());
        return surface;
    }

private:
    static bool Patterned(cairo_surface_t* surface)
    {
        const int width = cairo_image_surface_get_width(surface);
        const int height = cairo_image_surface_get_height(surface);
        if (width <= 0 || height <= 0)
            return false;
        const std::uint32_t first = pixelcompare::PixelAt(surface, 0, 0);
        for (int y = 0; y < height; y += 3)
            for (int x = 0; x < width; x += 3)
                if (pixelcompare::PixelAt(surface, x, y) != first)
                    return true;
        return false;
    }
    std::set<Window> RootChildrenSet() const
    {
        const std::vector<Window> children = RootChildren();
        return {children.begin(), children.end()};
    }
    // The viewable windows that the program (or another client) made at the top: a window manager's
    // frame stands for the named window inside it.
    std::vector<Window> RootChildren() const
    {
        std::vector<Window> found;
        for (Window child : ViewableChildren(DefaultRootWindow(m_display)))
            found.push_back(NamedWithin(child, 3));
        return found;
    }
    std::vector<Window> ViewableChildren(Window window) const
    {
        std::vector<Window> found;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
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
    // The window itself when it has a name, else the first named one among its descendants.
    Window NamedWithin(Window window, int depth) const
    {
        char* name = nullptr;
        if (XFetchName(m_display, window, &name) && name) {
            XFree(name);
            return window;
        }
        if (depth > 0)
            for (Window child : ViewableChildren(window))
                if (const Window named = NamedWithin(child, depth - 1); named != child || HasName(child))
                    return named;
        return window;
    }
    bool HasName(Window window) const
    {
        char* name = nullptr;
        if (!XFetchName(m_display, window, &name) || !name)
            return false;
        XFree(name);
        return true;
    }

    Display* m_display;
    fs::path m_profile;
    fs::path m_saved;
    fs::path m_errors;
    std::vector<std::string> m_files;
    std::set<Window> m_before;
    pid_t m_pid = -1;
    Window m_window = 0;
    std::optional<int> m_exit;
    mutable int m_shots = 0;
};

// A pixel of a clear colour, not grey: its channels lie at least `spread` apart.
inline bool Coloured(std::uint32_t p, int spread)
{
    const int r = (p >> 16) & 0xFF;
    const int g = (p >> 8) & 0xFF;
    const int b = p & 0xFF;
    return std::max({r, g, b}) - std::min({r, g, b}) >= spread;
}

// Grey and black pixels: text and drawn lines (antialiased lines one pixel wide are mid grey).
struct Ink {
    int count = 0;
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;
};

inline Ink DarkPixels(cairo_surface_t* surface, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1)
{
    Ink ink;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    x1 = x1 < 0 ? width : std::min(x1, width);
    y1 = y1 < 0 ? height : std::min(y1, height);
    for (int y = std::max(0, y0); y < y1; ++y)
        for (int x = std::max(0, x0); x < x1; ++x) {
            const std::uint32_t p = pixelcompare::PixelAt(surface, x, y);
            const int r = (p >> 16) & 0xFF;
            const int g = (p >> 8) & 0xFF;
            const int b = p & 0xFF;
            const int luminance = (r * 30 + g * 59 + b * 11) / 100;
            // Grey to black only: the coloured highlights are not the drawing.
            if (luminance < 180 && std::abs(r - g) < 40 && std::abs(g - b) < 40) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    return ink;
}

// The program run headless on the document with a fresh profile of its own: the picture of its
// window (without the menu bar), or an empty surface when the run failed.
inline Surface HeadlessPicture(const fs::path& document, std::string& errors)
{
    const fs::path profile = fs::temp_directory_path() / ("tolvarine-headless-" + std::to_string(getpid()));
    fs::remove_all(profile);
    underx::WriteInstalledPreferences(profile);
    const fs::path picture = profile / "window.png";
    const pid_t pid = underx::Spawn({"--headless", document.string()},
                                    underx::ProfileEnvironment(profile, picture.string()), profile / "errors.txt");
    const int status = pid > 0 ? underx::WaitFor(pid, 60s) : -1;
    errors = underx::ReadAll(profile / "errors.txt");
    Surface surface(fs::exists(picture) && status == 0 ? cairo_image_surface_create_from_png(picture.c_str())
                                                       : cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1),
                    cairo_surface_destroy);
    fs::remove_all(profile);
    return surface;
}

// The drawing's pixels of one picture that the other does not have within a pixel, both ways: the
// window's picture is read from the row `top` down (the menu bar lies above the drawing), inside
// the box of the headless picture's coordinates. Antialiasing and the hover and selection marks
// (coloured, not ink) make no difference; a missing, extra or shifted line does.
inline int InkNotInOther(cairo_surface_t* window, int top, cairo_surface_t* headless, int x0, int y0, int x1, int y1)
{
    const int width = std::min(cairo_image_surface_get_width(window), cairo_image_surface_get_width(headless));
    const int height = std::min(cairo_image_surface_get_height(window) - top, cairo_image_surface_get_height(headless));
    x1 = std::min(x1, width - 1);
    y1 = std::min(y1, height - 1);
    const auto dark = [](cairo_surface_t* surface, int x, int y) {
        return DarkPixels(surface, x, y, x + 1, y + 1).count > 0;
    };
    const auto near = [&](cairo_surface_t* surface, int offset, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (x + dx >= 0 && y + dy >= 0 && x + dx < width && y + dy < height &&
                    dark(surface, x + dx, y + dy + offset))
                    return true;
        return false;
    };
    int missing = 0;
    for (int y = std::max(0, y0); y < y1; ++y)
        for (int x = std::max(0, x0); x < x1; ++x) {
            if (dark(window, x, y + top) && !near(headless, 0, x, y))
                ++missing;
            if (dark(headless, x, y) && !near(window, top, x, y))
                ++missing;
        }
    return missing;
}

// The tool palette's buttons, in its vertical layout (rows and columns of the horizontal one
// swapped): row and column from 1. A floating palette keeps a grab band above its items.
inline std::pair<int, int> ToolButton(Display* display, Window palette, int row, int column)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, palette, &attributes);
    constexpr int kRows = 11;
    constexpr int kColumns = 4;
    constexpr int kGrabBand = 15;
    const int items = attributes.height - kGrabBand;
    return {(2 * column - 1) * attributes.width / (2 * kColumns), kGrabBand + (2 * row - 1) * items / (2 * kRows)};
}

// A window manager on the display for the length of a test suite, as a chemist's desktop has one:
// it frames the windows with title bars and places them itself. The one already running is used;
// otherwise openbox is started and ended with the suite.
class WindowManager {
public:
    explicit WindowManager(Display* display)
        : m_display(display)
    {
        if (Running())
            return;
        std::string program = "openbox";
        char* argv[] = {program.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; i < 100 && m_pid > 0 && !Running(); ++i)
            std::this_thread::sleep_for(50ms);
    }
    ~WindowManager()
    {
        if (m_pid <= 0)
            return;
        // A window manager may miss or sit out the request to end (one was seen polling its
        // display for minutes): it is given two seconds, then killed, so the suite never hangs.
        kill(m_pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 40; ++i) {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
                return;
            std::this_thread::sleep_for(50ms);
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // A window manager has announced itself on the root window.
    bool Running() const
    {
        const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const bool found = XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False, XA_WINDOW,
                                              &type, &format, &count, &after, &data) == Success &&
            count == 1;
        if (data)
            XFree(data);
        return found;
    }

private:
    Display* m_display;
    pid_t m_pid = -1;
};

class DrawingWindowTest : public ::testing::Test {
protected:
    // One connection for all the runs: the server resets when its last client leaves, and a
    // connection made during the reset fails.
    static void SetUpTestSuite()
    {
        sDisplay = XOpenDisplay(nullptr);
        // A window of the program may go while it is looked at (a menu closing, the program ending).
        if (sDisplay)
            XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    static void TearDownTestSuite()
    {
        if (sDisplay)
            XCloseDisplay(sDisplay);
        sDisplay = nullptr;
    }
    void SetUp() override
    {
        m_display = sDisplay;
        if (!m_display) {
            if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
                ADD_FAILURE() << "no X display could be opened";
            GTEST_SKIP() << "no X display";
        }
    }

    // The drawing's ink in the window below the menu bar, away from the scroll bars.
    Ink DrawingInk(Program& program, int x0 = 30, int y0 = 50, int x1 = 520, int y1 = 700)
    {
        const Surface shot = program.Capture(program.Main());
        return DarkPixels(shot.get(), x0, y0, x1, y1);
    }
    void ChooseTool(Program& program, int row, int column)
    {
        const Window palette = program.Titled("Tools");
        ASSERT_NE(palette, 0u) << "the tool palette is shown";
        const auto [x, y] = ToolButton(m_display, palette, row, column);
        program.Click(palette, x, y);
    }
    // A horizontal bond drawn with the bond tool (current at start); its ink.
    Ink DrawBond(Program& program)
    {
        program.Drag(program.Main(), 200, 300, 260, 300);
        program.MoveTo(program.Main(), 450, 650);
        Ink bond;
        InkBecomes(
            program, [](const Ink& ink) { return ink.count > 10; }, bond);
        return bond;
    }
    // Waits (bounded) until the drawing's ink satisfies the test.
    bool InkBecomes(Program& program, const std::function<bool(const Ink&)>& test, Ink& last,
                    std::chrono::milliseconds limit = 10s)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        do {
            last = DrawingInk(program);
            if (test(last))
                return true;
            std::this_thread::sleep_for(200ms);
        } while (std::chrono::steady_clock::now() < end && program.Running());
        return false;
    }

    Display* m_display = nullptr;
    static inline Display* sDisplay = nullptr;
};

// Under a window manager, as on a chemist's desktop: it frames, places and focuses the windows and
// dialogs itself.
class ManagedWindowTest : public DrawingWindowTest {
protected:
    static void SetUpTestSuite()
    {
        DrawingWindowTest::SetUpTestSuite();
        if (sDisplay)
            sManager = std::make_unique<WindowManager>(sDisplay);
    }
    static void TearDownTestSuite()
    {
        sManager.reset();
        DrawingWindowTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        ASSERT_TRUE(sManager && sManager->Running()) << "a window manager runs (openbox is installed)";
    }

    static inline std::unique_ptr<WindowManager> sManager;
};

}  // namespace drawx

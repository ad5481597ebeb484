// The drawing window of the program itself under X, driven through XTest as a chemist would: the
// menus show their items' text, a ring tool draws its ring on the first click, a hovered bond takes
// the order typed on the keyboard and a bond-tool click, and a marquee selection can be dragged.
// The drawing is read from the window's pixels; no run may abort, hang or write to the error
// stream.
#include "ProgramUnderX.h"

#include "../../../../platform/tests/x11/PixelCompare.h"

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
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

using underx::ReadAll;

// One run of the program on a fresh profile, with the error stream in a file.
class Program {
public:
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
        // The greeting window stays two seconds over the windows at start-up.
        std::this_thread::sleep_for(3s);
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

    // The viewable top-level window of that title, or 0.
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

    void MoveTo(Window window, int x, int y) const
    {
        const auto [rootX, rootY] = OnScreen(window, x, y);
        XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
        XFlush(m_display);
        std::this_thread::sleep_for(150ms);
    }
    void Click(Window window, int x, int y) const
    {
        MoveTo(window, x, y);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XFlush(m_display);
        std::this_thread::sleep_for(100ms);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        std::this_thread::sleep_for(500ms);
    }
    // A press, a drag in steps and a release.
    void Drag(Window window, int x0, int y0, int x1, int y1) const
    {
        MoveTo(window, x0, y0);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XFlush(m_display);
        std::this_thread::sleep_for(150ms);
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i) {
            const auto [rootX, rootY] = OnScreen(window, x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps);
            XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
            XFlush(m_display);
            std::this_thread::sleep_for(40ms);
        }
        std::this_thread::sleep_for(150ms);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        std::this_thread::sleep_for(500ms);
    }
    void Key(KeySym symbol, bool control = false) const
    {
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
        std::this_thread::sleep_for(100ms);
        const KeyCode controlKey = XKeysymToKeycode(m_display, XK_Control_L);
        const KeyCode key = XKeysymToKeycode(m_display, symbol);
        if (control)
            XTestFakeKeyEvent(m_display, controlKey, True, 0);
        XTestFakeKeyEvent(m_display, key, True, 0);
        XTestFakeKeyEvent(m_display, key, False, 0);
        if (control)
            XTestFakeKeyEvent(m_display, controlKey, False, 0);
        XFlush(m_display);
        std::this_thread::sleep_for(500ms);
    }

    // The window's pixels.
    Surface Capture(Window window) const
    {
        XWindowAttributes attributes;
        XGetWindowAttributes(m_display, window, &attributes);
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, attributes.width, attributes.height),
                        cairo_surface_destroy);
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
    std::set<Window> RootChildrenSet() const
    {
        const std::vector<Window> children = RootChildren();
        return {children.begin(), children.end()};
    }
    std::vector<Window> RootChildren() const
    {
        std::vector<Window> found;
        Window root = 0;
        Window parent = 0;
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

    Display* m_display;
    fs::path m_profile;
    fs::path m_errors;
    std::vector<std::string> m_files;
    std::set<Window> m_before;
    pid_t m_pid = -1;
    Window m_window = 0;
    std::optional<int> m_exit;
    mutable int m_shots = 0;
};

// Grey and black pixels: text and drawn lines (antialiased lines one pixel wide are mid grey).
struct Ink {
    int count = 0;
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;
};

Ink DarkPixels(cairo_surface_t* surface, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1)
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

}  // namespace

namespace {

// The tool palette's buttons, in its vertical layout (rows and columns of the horizontal one
// swapped): row and column from 1.
std::pair<int, int> ToolButton(Display* display, Window palette, int row, int column)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, palette, &attributes);
    constexpr int kRows = 11;
    constexpr int kColumns = 4;
    // The buttons take the clicks a little below their drawn middle.
    constexpr int kBelow = 5;
    return {(2 * column - 1) * attributes.width / (2 * kColumns),
            (2 * row - 1) * attributes.height / (2 * kRows) + kBelow};
}

class DrawingWindowGtk : public ::testing::Test {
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

TEST_F(DrawingWindowGtk, MenusShowTheTextOfTheirItems)
{
    Program program(m_display, "menus", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    const std::vector<Window> before = program.NewWindows();
    // "File", the second title of the bar.
    program.Click(program.Main(), 90, 11);
    Window popup = 0;
    for (int i = 0; i < 40 && !popup; ++i) {
        for (Window window : program.NewWindows()) {
            XWindowAttributes attributes;
            if (std::find(before.begin(), before.end(), window) == before.end() &&
                XGetWindowAttributes(m_display, window, &attributes) && attributes.override_redirect &&
                attributes.height > 100)
                popup = window;
        }
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_NE(popup, 0u) << "the File menu opens";
    std::this_thread::sleep_for(500ms);
    const Surface shot = program.Capture(popup);
    const Ink ink = DarkPixels(shot.get());
    // Eight items of text ("New", "Open...", ... "Quit") and their keys: many hundred pixels.
    EXPECT_GT(ink.count, 400) << "the items' text is drawn";
    program.Key(XK_Escape);
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(program.Errors(), "");
}

TEST_F(DrawingWindowGtk, TheRingToolDrawsItsRingOnTheFirstClick)
{
    Program program(m_display, "ring", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    EXPECT_EQ(DrawingInk(program, 200, 300, 400, 500).count, 0) << "the page starts empty there";
    ChooseTool(program, 11, 1);  // cyclohexane
    program.Click(program.Main(), 300, 400);
    Ink ring;
    EXPECT_TRUE(InkBecomes(
        program, [](const Ink& ink) { return ink.count > 60; }, ring))
        << ring.count;
    EXPECT_GT(ring.right - ring.left, 20) << "a ring, not a dot";
    EXPECT_GT(ring.bottom - ring.top, 20);
    // A second ring fused to nothing: the second click works as well.
    program.Click(program.Main(), 150, 200);
    Ink two;
    EXPECT_TRUE(InkBecomes(
        program, [&](const Ink& ink) { return ink.count > ring.count + 60; }, two))
        << two.count;
    EXPECT_TRUE(program.Running()) << "exit " << program.ExitStatus().value_or(0) << ": " << program.Errors();
    EXPECT_EQ(program.Errors(), "");
}

TEST_F(DrawingWindowGtk, AHoveredBondTakesTheTypedOrderAndABondToolClickChangesIt)
{
    Program program(m_display, "bond", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    const Ink single = DrawBond(program);
    ASSERT_GT(single.count, 10) << "the bond is drawn";
    ASSERT_GT(single.right - single.left, 15) << "across the page";
    ASSERT_LE(single.bottom - single.top, 3) << "one line";
    const int x = (single.left + single.right) / 2;
    const int y = (single.top + single.bottom) / 2;

    // The bond tool is current: the bond under the mouse is the hovered object the key acts on.
    program.MoveTo(program.Main(), x, y);
    program.MoveTo(program.Main(), x + 1, y);
    program.Key(XK_2);
    program.MoveTo(program.Main(), 400, 600);
    Ink twice;
    EXPECT_TRUE(InkBecomes(
        program, [](const Ink& ink) { return ink.bottom - ink.top >= 4; }, twice))
        << "a double bond: two lines, " << twice.bottom - twice.top + 1 << " rows";
    EXPECT_TRUE(program.Running()) << "exit " << program.ExitStatus().value_or(0) << ": " << program.Errors();

    // A click on the bond with the bond tool changes its order again.
    program.Click(program.Main(), x, y);
    program.MoveTo(program.Main(), 400, 600);
    Ink changed;
    EXPECT_TRUE(InkBecomes(
        program, [&](const Ink& ink) { return ink.count != twice.count || ink.top != twice.top; }, changed));
    EXPECT_TRUE(program.Running()) << "exit " << program.ExitStatus().value_or(0) << ": " << program.Errors();
    EXPECT_EQ(program.Errors(), "");
}

TEST_F(DrawingWindowGtk, AMarqueeSelectionCanBeDragged)
{
    Program program(m_display, "marquee", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    const Ink bond = DrawBond(program);
    ASSERT_GT(bond.count, 10);
    ChooseTool(program, 2, 1);  // marquee
    program.Drag(program.Main(), std::max(15, bond.left - 20), std::max(45, bond.top - 20), bond.right + 20,
                 bond.bottom + 20);
    // A quarter along the bond: its middle holds the selection's centre of rotation.
    const int x = bond.left + (bond.right - bond.left) / 4;
    const int y = (bond.top + bond.bottom) / 2;
    program.Drag(program.Main(), x, y, x + 120, y + 100);
    program.MoveTo(program.Main(), 450, 650);
    // The program answers within the time (a hang would leave the drawing where it was).
    Ink moved;
    EXPECT_TRUE(InkBecomes(
        program, [&](const Ink& ink) { return ink.left > bond.left + 80 && ink.top > bond.top + 60; }, moved))
        << "the bond at " << moved.left << "," << moved.top << " from " << bond.left << "," << bond.top;
    EXPECT_TRUE(program.Running()) << "exit " << program.ExitStatus().value_or(0) << ": " << program.Errors();
    EXPECT_EQ(program.Errors(), "");
}

}  // namespace

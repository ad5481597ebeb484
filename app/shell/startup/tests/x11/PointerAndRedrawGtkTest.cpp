// The document window under X, pointer and picture: the eraser takes the bond it is clicked on and
// Undo brings it back; a click draws where the pointer is, in the first window and in a new one;
// a maximized window shows its drawing; new windows cascade; and how soon a click's bond is on
// the screen (printed, never a pass or fail).
#include "DrawingProgram.h"

#include <gtest/gtest.h>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using drawx::Ink;
using drawx::Program;

// Under a window manager, which frames and places the windows itself.
class PointerAndRedraw : public drawx::ManagedWindowTest {
protected:
    // The ink of a window's drawing area, away from the menu bar and the scroll bars.
    Ink WindowInk(Program& program, Window window, int x0 = 30, int y0 = 50, int x1 = 520, int y1 = 700)
    {
        const drawx::Surface shot = program.Capture(window);
        return drawx::DarkPixels(shot.get(), x0, y0, x1, y1);
    }
    // Waits (bounded) for the program's window of that title.
    Window WaitForWindow(Program& program, const std::string& title)
    {
        for (int i = 0; i < 100; ++i) {
            if (const Window window = program.Titled(title))
                return window;
            std::this_thread::sleep_for(50ms);
        }
        return 0;
    }
};

// A bond-tool click draws a bond from an atom at the click: the ink starts at the pointer and goes
// up to the right.
void ExpectBondAtPointer(const Ink& ink, int x, int y)
{
    EXPECT_GT(ink.count, 10) << "a bond is drawn";
    EXPECT_NEAR(ink.left, x, 2) << "the bond starts at the pointer";
    EXPECT_NEAR(ink.bottom, y, 2) << "the bond starts at the pointer";
}

TEST_F(PointerAndRedraw, TheEraserTakesAClickedBondAndUndoBringsItBack)
{
    Program program(m_display, "eraser", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    const Ink bond = DrawBond(program);
    ASSERT_GT(bond.count, 10) << "the bond is drawn";
    ChooseTool(program, 1, 2);  // eraser
    program.Click(program.Main(), (bond.left + bond.right) / 2, (bond.top + bond.bottom) / 2);
    program.MoveTo(program.Main(), 450, 650);
    Ink erased;
    EXPECT_TRUE(InkBecomes(
        program, [](const Ink& ink) { return ink.count == 0; }, erased, 3s))
        << erased.count << " dark pixels left";
    program.Key(XK_z, true);
    Ink back;
    EXPECT_TRUE(InkBecomes(
        program, [&](const Ink& ink) { return ink.count >= bond.count - 2; }, back, 3s))
        << back.count << " of " << bond.count;
    EXPECT_TRUE(program.Running()) << "exit " << program.ExitStatus().value_or(0) << ": " << program.Errors();
    EXPECT_EQ(program.Errors(), "");
}

}  // namespace

TEST_F(PointerAndRedraw, TheEraserTakesTheBondsItIsRubbedOver)
{
    Program program(m_display, "rub", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    program.Click(program.Main(), 150, 300);
    program.Click(program.Main(), 300, 300);
    program.MoveTo(program.Main(), 450, 650);
    Ink two;
    ASSERT_TRUE(InkBecomes(
        program, [](const Ink& ink) { return ink.count > 40; }, two))
        << two.count;
    ChooseTool(program, 1, 2);  // eraser
    // From empty space across both bonds where they are seen (each rises to the right of its click).
    const int y = (two.top + two.bottom) / 2;
    program.Drag(program.Main(), two.left - 30, y, two.right + 30, y);
    program.MoveTo(program.Main(), 450, 650);
    Ink rubbed;
    EXPECT_TRUE(InkBecomes(
        program, [](const Ink& ink) { return ink.count == 0; }, rubbed, 3s))
        << rubbed.count << " dark pixels left";
    EXPECT_TRUE(program.Running()) << "exit " << program.ExitStatus().value_or(0) << ": " << program.Errors();
    EXPECT_EQ(program.Errors(), "");
}

TEST_F(PointerAndRedraw, AClickDrawsAtThePointerInTheFirstWindowAndInANewOne)
{
    Program program(m_display, "pointer", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    program.Click(program.Main(), 200, 300);
    program.MoveTo(program.Main(), 450, 650);
    Ink first;
    InkBecomes(
        program, [](const Ink& ink) { return ink.count > 10; }, first);
    ExpectBondAtPointer(first, 200, 300);

    program.Key(XK_n, true);
    const Window second = WaitForWindow(program, "Untitled-2");
    ASSERT_NE(second, 0u) << "a new window opens";
    std::this_thread::sleep_for(1s);
    program.Click(second, 250, 200);
    program.MoveTo(second, 450, 650);
    std::this_thread::sleep_for(300ms);
    ExpectBondAtPointer(WindowInk(program, second), 250, 200);
    EXPECT_TRUE(program.Running()) << "exit " << program.ExitStatus().value_or(0) << ": " << program.Errors();
    EXPECT_EQ(program.Errors(), "");
}

TEST_F(PointerAndRedraw, NewWindowsCascade)
{
    Program program(m_display, "cascade", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    program.Key(XK_n, true);
    const Window second = WaitForWindow(program, "Untitled-2");
    ASSERT_NE(second, 0u);
    std::this_thread::sleep_for(1s);
    const auto [x1, y1] = program.OnScreen(program.Main(), 0, 0);
    const auto [x2, y2] = program.OnScreen(second, 0, 0);
    EXPECT_GE(y2 - y1, 10) << "the second window lies lower: " << x1 << "," << y1 << " and " << x2 << "," << y2;
    EXPECT_GE(x2 - x1, 5) << "and further right";
    EXPECT_EQ(program.Errors(), "");
}

TEST_F(PointerAndRedraw, ABondIsOnTheScreenSoonAfterTheClick)
{
    Program program(m_display, "latency", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    std::vector<double> delays;
    for (int i = 0; i < 5; ++i) {
        const int x = 100 + 70 * i;
        const int y = 250;
        program.MoveTo(program.Main(), x, y);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XFlush(m_display);
        std::this_thread::sleep_for(60ms);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        const auto released = std::chrono::steady_clock::now();
        double delay = -1;
        while (std::chrono::steady_clock::now() - released < 3s) {
            const drawx::Surface shot = program.Capture(program.Main());
            if (drawx::DarkPixels(shot.get(), x - 3, y - 25, x + 35, y + 3).count > 10) {
                delay = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - released).count();
                break;
            }
        }
        EXPECT_GE(delay, 0) << "the bond at " << x << "," << y << " shows";
        delays.push_back(delay);
        std::this_thread::sleep_for(700ms);  // no double click with the next
    }
    std::sort(delays.begin(), delays.end());
    // Measured, not judged: the release-to-picture time of a bond-tool click.
    std::printf("[ MEASURED ] click release to bond on the screen: median %.0f ms, best %.0f, worst %.0f\n",
                delays[delays.size() / 2], delays.front(), delays.back());
    std::fflush(stdout);
    EXPECT_EQ(program.Errors(), "");
}

namespace {

// Asks the window manager to maximize the window (or to restore it).
void Maximize(Display* display, Window window, bool on)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = on ? 1 : 0;
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 1;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

// The share of white pixels in the part of the picture: the page is white, the window's own
// background grey.
double WhiteShare(cairo_surface_t* surface, int x0, int y0, int x1, int y1)
{
    long white = 0;
    long all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ++all;
            white += (pixelcompare::PixelAt(surface, x, y) & 0xFFFFFFu) == 0xFFFFFFu;
        }
    return all ? static_cast<double>(white) / all : 0;
}

// The dark pixels of the part of the picture that lie in no long line across it: a short bond,
// not the page guides (dashed lines across the window) nor a window lying over it.
Ink ShortInk(cairo_surface_t* surface, int x0, int y0, int x1, int y1)
{
    constexpr int kLong = 150;
    const auto dark = [surface](int x, int y) { return drawx::DarkPixels(surface, x, y, x + 1, y + 1).count > 0; };
    std::vector<int> rows(static_cast<std::size_t>(std::max(0, y1 - y0)));
    std::vector<int> columns(static_cast<std::size_t>(std::max(0, x1 - x0)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (dark(x, y)) {
                ++rows[y - y0];
                ++columns[x - x0];
            }
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (rows[y - y0] < kLong && columns[x - x0] < kLong && dark(x, y)) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST_F(PointerAndRedraw, AMaximizedWindowShowsItsDrawingAtOnce)
{
    Program program(m_display, "maximize", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    ASSERT_GT(DrawBond(program).count, 10);
    const Ink bond = ShortInk(program.Capture(program.Main()).get(), 0, 40, 520, 700);
    ASSERT_GT(bond.count, 10);
    XWindowAttributes before;
    XGetWindowAttributes(m_display, program.Main(), &before);
    Maximize(m_display, program.Main(), true);
    XWindowAttributes after = before;
    for (int i = 0; i < 40 && after.height <= before.height; ++i) {
        std::this_thread::sleep_for(100ms);
        XGetWindowAttributes(m_display, program.Main(), &after);
    }
    ASSERT_GT(after.height, before.height) << "the window manager maximized the window";
    std::this_thread::sleep_for(1s);
    // The page is in the middle of the larger window, with the bond on it; the Tools palette
    // lies over the window's top right.
    const drawx::Surface shot = program.Capture(program.Main());
    const int middle = after.width / 2;
    EXPECT_GT(WhiteShare(shot.get(), middle - 150, after.height / 2, middle + 150, after.height / 2 + 200), 0.9)
        << "the page is drawn, not the grey background";
    const Ink ink = ShortInk(shot.get(), 0, 40, middle, after.height - 30);
    // Its pixels may fall otherwise on the grid (one row or two), never its length.
    EXPECT_GE(ink.count, bond.count / 2) << "with its bond";
    EXPECT_NEAR(ink.right - ink.left, bond.right - bond.left, 2) << "the bond, as long as before";
    EXPECT_LE(ink.bottom - ink.top, 3) << "and nothing else: " << ink.left << "," << ink.top << " - " << ink.right
                                       << "," << ink.bottom;
    EXPECT_TRUE(program.Running()) << "exit " << program.ExitStatus().value_or(0) << ": " << program.Errors();
    EXPECT_EQ(program.Errors(), "");
}

}  // namespace

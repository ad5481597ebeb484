// The drawing window of the program itself under X, driven through XTest as a chemist would: the
// menus show their items' text, a ring tool draws its ring on the first click, a hovered bond takes
// the order typed on the keyboard and a bond-tool click, and a marquee selection can be dragged.
// The drawing is read from the window's pixels; no run may abort, hang or write to the error
// stream.
#include "DrawingProgram.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using drawx::DarkPixels;
using drawx::Ink;
using drawx::Program;
using drawx::Surface;

using DrawingWindowGtk = drawx::DrawingWindowTest;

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

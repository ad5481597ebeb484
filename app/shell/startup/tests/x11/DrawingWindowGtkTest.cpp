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
#include <cstdint>
#include <cstdlib>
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

// One line of a menu as it should look: its title, its keys (or none) and whether it is enabled.
struct MenuLine {
    const char* title;
    const char* keys;
    bool enabled;
};

// The width in pixels of a text drawn in the desktop's sans-serif face at that size.
double TextWidth(const std::string& text, double size)
{
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1), cairo_surface_destroy);
    cairo_t* context = cairo_create(surface.get());
    cairo_select_font_face(context, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, size);
    cairo_text_extents_t extents;
    cairo_text_extents(context, text.c_str(), &extents);
    cairo_destroy(context);
    return extents.width;
}

// One line of text seen in a menu's picture: the ink runs of its title (at the left) and of its
// keys (at the right, or none), and the darkest grey of its title.
struct SeenLine {
    int titleWidth = 0;
    int keysWidth = 0;
    int darkest = 255;
};

std::vector<SeenLine> SeenLines(cairo_surface_t* menu)
{
    const int width = cairo_image_surface_get_width(menu);
    const int height = cairo_image_surface_get_height(menu);
    std::vector<std::pair<int, int>> rows;
    for (int y = 0; y < height; ++y)
        if (DarkPixels(menu, 0, y, width, y + 1).count > 0) {
            if (!rows.empty() && rows.back().second == y - 1)
                rows.back().second = y;
            else
                rows.emplace_back(y, y);
        }
    std::vector<SeenLine> lines;
    for (const auto& [top, bottom] : rows) {
        // The ink's runs along the line, split at gaps wider than a word space.
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < width; ++x)
            if (DarkPixels(menu, x, top, x + 1, bottom + 1).count > 0) {
                if (!runs.empty() && x - runs.back().second <= 12)
                    runs.back().second = x;
                else
                    runs.emplace_back(x, x);
            }
        SeenLine line;
        line.titleWidth = runs.front().second - runs.front().first;
        if (runs.size() > 1 && runs.back().first > width / 2)
            line.keysWidth = runs.back().second - runs.back().first;
        for (int y = top; y <= bottom; ++y)
            for (int x = runs.front().first; x <= runs.front().second; ++x) {
                const std::uint32_t p = pixelcompare::PixelAt(menu, x, y);
                line.darkest = std::min(line.darkest, static_cast<int>((p >> 8) & 0xFF));
            }
        lines.push_back(line);
    }
    return lines;
}

// The File menu of a new document, opened in the window: its lines show, in order, the titles and
// keys that the same texts drawn in the desktop's face measure, enabled items dark and disabled
// ones grey (Save, Revert and Object Settings of an unchanged document without a selection).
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
    const std::vector<SeenLine> seen = SeenLines(shot.get());
    // The sample documents' list stands between Open and Close; the samples that ship may change.
    const std::vector<MenuLine> expected = {
        {"New", "Ctrl+N", true},
        {"Open\u2026", "Ctrl+O", true},
        {"Close", "Ctrl+W", true},
        {"Close All", "Shift+Ctrl+W", true},
        {"Save", "Ctrl+S", false},  // nothing to save yet
        {"Save As\u2026", "Shift+Ctrl+S", true},
        {"Revert", "", false},
        {"Document Settings\u2026", "", true},
        {"Object Settings\u2026", "", false},
        {"Document Annotations\u2026", "", true},
        {"Page Setup\u2026", "Shift+Ctrl+P", true},
        {"Print\u2026", "Ctrl+P", true},
        {"Quit", "Ctrl+Q", true},
    };
    ASSERT_GE(seen.size(), expected.size()) << "the menu's lines of text";
    ASSERT_LE(seen.size(), expected.size() + 3) << "the menu's lines of text";
    // The face's size from the widest title; every other text measures as drawn at that size.
    int widest = 0;
    for (const SeenLine& line : seen)
        widest = std::max(widest, line.titleWidth);
    const double size = 13.0 * widest / TextWidth("Document Annotations\u2026", 13.0);
    EXPECT_NEAR(size, 13.3, 2.5) << "the menu's text size";
    const auto near = [](int seenWidth, double drawn) { return std::abs(seenWidth - drawn) <= 3 + drawn * 0.05; };
    std::size_t at = 0;
    for (const MenuLine& line : expected) {
        SCOPED_TRACE(line.title);
        // The first line on that measures as this one: the lines of the samples are passed over.
        const std::size_t from = at;
        // A disabled item's keys are drawn too faint to count as ink.
        const auto keysShown = [&](const SeenLine& seenLine) {
            if (!line.enabled)
                return true;
            return *line.keys ? near(seenLine.keysWidth, TextWidth(line.keys, size)) : seenLine.keysWidth == 0;
        };
        while (at < seen.size() && !(near(seen[at].titleWidth, TextWidth(line.title, size)) && keysShown(seen[at])))
            ++at;
        if (at == seen.size()) {
            ADD_FAILURE() << "no line shows it after line " << from << " (" << seen[from].titleWidth << " and "
                          << seen[from].keysWidth << " pixels wide, for " << TextWidth(line.title, size) << " and "
                          << TextWidth(line.keys, size) << ")";
            at = from;
            continue;
        }
        EXPECT_LE(at, from + 3) << "the samples' lines at most stand before it";
        EXPECT_EQ(seen[at].darkest < 100, line.enabled) << "its grey " << seen[at].darkest;
        ++at;
    }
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

// The drawing window of the program itself under X, driven through XTest as a chemist would: the
// menus show their items, keys, enabled state and check marks, a ring tool draws its ring on the
// first click, a hovered bond takes the order typed on the keyboard and a bond-tool click, and a
// marquee selection can be dragged. The drawing is read from the window's pixels; no run may
// abort, hang or write to the error stream.
#include "DrawingProgram.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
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

// One line of a menu as it should look: its title, its keys (or none), whether it is enabled and
// whether it carries a check mark.
struct MenuLine {
    const char* title;
    const char* keys;
    bool enabled;
    bool checked = false;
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

// One line of text seen in a menu's picture: the widths of its title's ink (from the titles'
// column) and of its keys' (at the right, or 0), the darkest grey of its title, and whether ink
// stands left of the titles' column (a check mark).
struct SeenLine {
    int titleWidth = 0;
    int keysWidth = 0;
    int darkest = 255;
    bool checked = false;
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
    // A coloured pixel in the box: a swatch before the title.
    const auto coloured = [menu](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (drawx::Coloured(pixelcompare::PixelAt(menu, x, y), 80))
                    return true;
        return false;
    };
    // Each line's ink runs along it, split at gaps wider than a word space.
    std::vector<std::vector<std::pair<int, int>>> runs;
    std::map<int, int> starts;
    std::map<int, int> plainStarts;
    for (const auto& [top, bottom] : rows) {
        std::vector<std::pair<int, int>>& line = runs.emplace_back();
        for (int x = 0; x < width; ++x)
            if (DarkPixels(menu, x, top, x + 1, bottom + 1).count > 0) {
                if (!line.empty() && x - line.back().second <= 12)
                    line.back().second = x;
                else
                    line.emplace_back(x, x);
            }
        ++starts[line.front().first];
        if (!coloured(0, top, line.front().first, bottom + 1))
            ++plainStarts[line.front().first];
    }
    // The titles' column: where most lines without a swatch begin (a swatch moves its title to the
    // right).
    if (!plainStarts.empty())
        starts = plainStarts;
    const int column =
        std::max_element(starts.begin(), starts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    std::vector<SeenLine> lines;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& line = runs[i];
        SeenLine seen;
        seen.checked = line.front().first < column - 4;
        const int left = seen.checked ? column : line.front().first;
        seen.titleWidth = line.front().second - left;
        if (line.size() > 1 && line.back().first > width / 2)
            seen.keysWidth = line.back().second - line.back().first;
        for (int y = rows[i].first; y <= rows[i].second; ++y)
            for (int x = left; x <= line.front().second; ++x) {
                const std::uint32_t p = pixelcompare::PixelAt(menu, x, y);
                seen.darkest = std::min(seen.darkest, static_cast<int>((p >> 8) & 0xFF));
            }
        // A lone pixel's row (the tail of a glyph's antialiasing) is no line of text.
        if (seen.titleWidth > 0 || seen.keysWidth > 0)
            lines.push_back(seen);
    }
    return lines;
}

class MenusGtk : public drawx::DrawingWindowTest {
protected:
    // The menu under the bar's title at that point of the window, opened with a click: its lines
    // show, in order, the titles and keys that the same texts drawn in the desktop's face measure
    // (the face's size taken from the widest title), enabled items dark and disabled ones grey,
    // the check marks where they are due. Up to `skippable` lines that change with what is
    // installed may stand among them.
    void ExpectMenuShows(Program& program, int titleX, const std::vector<MenuLine>& expected, std::size_t skippable)
    {
        const std::vector<Window> before = program.NewWindows();
        program.Click(program.Main(), titleX, 11);
        Window popup = 0;
        for (int i = 0; i < 40 && !popup; ++i) {
            for (Window window : program.NewWindows()) {
                XWindowAttributes attributes;
                if (std::find(before.begin(), before.end(), window) == before.end() &&
                    XGetWindowAttributes(m_display, window, &attributes) && attributes.override_redirect &&
                    attributes.height > 40)
                    popup = window;
            }
            std::this_thread::sleep_for(100ms);
        }
        ASSERT_NE(popup, 0u) << "the menu opens";
        ASSERT_TRUE(program.WaitUntilDrawn(popup)) << "the menu is drawn";
        const std::vector<SeenLine> seen = SeenLines(program.Capture(popup).get());
        program.Key(XK_Escape);
        ASSERT_GE(seen.size(), expected.size()) << "the menu's lines of text";
        ASSERT_LE(seen.size(), expected.size() + skippable) << "the menu's lines of text";
        int widest = 0;
        std::string widestTitle;
        for (const SeenLine& line : seen)
            widest = std::max(widest, line.titleWidth);
        for (const MenuLine& line : expected)
            if (TextWidth(line.title, 13) > TextWidth(widestTitle, 13))
                widestTitle = line.title;
        const double size = 13.0 * widest / TextWidth(widestTitle, 13.0);
        EXPECT_NEAR(size, 13.3, 2.5) << "the menu's text size";
        const auto near = [](int seenWidth, double drawn) { return std::abs(seenWidth - drawn) <= 3 + drawn * 0.05; };
        std::size_t at = 0;
        for (const MenuLine& line : expected) {
            SCOPED_TRACE(line.title);
            // A disabled item's keys are drawn too faint to count as ink.
            const auto keysShown = [&](const SeenLine& seenLine) {
                if (!line.enabled)
                    return true;
                return *line.keys ? near(seenLine.keysWidth, TextWidth(line.keys, size)) : seenLine.keysWidth == 0;
            };
            // The first line on that measures as this one.
            const std::size_t from = at;
            while (at < seen.size() && !(near(seen[at].titleWidth, TextWidth(line.title, size)) && keysShown(seen[at])))
                ++at;
            if (at == seen.size()) {
                ADD_FAILURE() << "no line shows it after line " << from << " (" << seen[from].titleWidth << " and "
                              << seen[from].keysWidth << " pixels wide, for " << TextWidth(line.title, size) << " and "
                              << TextWidth(line.keys, size) << ")";
                at = from;
                continue;
            }
            EXPECT_LE(at, from + skippable) << "only the lines that may change stand before it";
            EXPECT_EQ(seen[at].darkest < 100, line.enabled) << "its grey " << seen[at].darkest;
            EXPECT_EQ(seen[at].checked, line.checked) << "its check mark";
            ++at;
        }
    }
};

// The File menu and the Object menu of a new document, as drawn in the window: titles, keys,
// enabled state (Save, Revert and Object Settings wait for a change or a selection) and the check
// marks of the settings that are on.
TEST_F(MenusGtk, MenusShowTheirItemsKeysEnabledStateAndCheckMarks)
{
    Program program(m_display, "menus", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    // The sample documents' list stands between Open and Close; the samples that ship may change.
    ExpectMenuShows(program, 90,
                    {
                        {"New", "Ctrl+N", true},
                        {"Open\u2026", "Ctrl+O", true},
                        {"Close", "Ctrl+W", true},
                        {"Close All", "Shift+Ctrl+W", true},
                        {"Save", "Ctrl+S", false},
                        {"Save As\u2026", "Shift+Ctrl+S", true},
                        {"Revert", "", false},
                        {"Document Settings\u2026", "", true},
                        {"Object Settings\u2026", "", false},
                        {"Document Annotations\u2026", "", true},
                        {"Page Setup\u2026", "Shift+Ctrl+P", true},
                        {"Print\u2026", "Ctrl+P", true},
                        {"Quit", "Ctrl+Q", true},
                    },
                    3);
    // Nothing is selected: the object commands wait; the switches show their state.
    ExpectMenuShows(program, 257,
                    {
                        {"Group", "Ctrl+G", false},
                        {"Ungroup", "Shift+Ctrl+G", false},
                        {"Join", "", false},
                        {"Bring to Front", "", false},
                        {"Send to Back", "", false},
                        {"Flip Horizontal", "", false},
                        {"Flip Vertical", "", false},
                        {"Rotate 180\u00b0 Horizontal", "", false},
                        {"Rotate 180\u00b0 Vertical", "", false},
                        {"Align Left Edges", "", false},
                        {"Align Left/Right Centers", "", false},
                        {"Align Right Edges", "", false},
                        {"Align Top Edges", "", false},
                        {"Align Top/Bottom Centers", "", false},
                        {"Align Bottom Edges", "", false},
                        {"Distribute Horizontally", "", false},
                        {"Distribute Vertically", "", false},
                        {"Flatten", "", false},
                        {"Center on Page", "", false},
                        {"Fixed Lengths", "", true, true},
                        {"Fixed Angles", "", true, true},
                        {"Show Rulers", "", true},
                        {"Show Crosshair", "", true},
                        {"Show Chemical Warnings", "", true, true},
                        {"Show Reaction Interpretation", "", true},
                        {"Annotate\u2026", "", false},
                    },
                    0);
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(program.Errors(), "");
}

// The program's other menus of a new document, each opened from the bar: titles, keys and enabled
// state as drawn. The Color menu lists the document's colours beside their swatches (made as it
// opens), the Online menu the entries that ship.
TEST_F(MenusGtk, EachOtherMenuShowsItsItems)
{
    struct MenuCase {
        const char* name;
        int titleX;  // the title's middle in the bar
        std::vector<MenuLine> lines;
    };
    const std::vector<MenuCase> menus = {
        {"Tolvarine", 39, {{"About Tolvarine\u2026", "", true}, {"Quit", "", true}}},
        // Nothing done, nothing selected: only the preferences wait for nothing.
        {"Edit",
         135,
         {
             {"Undo", "Ctrl+Z", false},
             {"Redo", "Ctrl+Y", false},
             {"Cut", "Ctrl+X", false},
             {"Copy", "Ctrl+C", false},
             {"Paste", "Ctrl+V", false},
             {"Clear", "", false},
             {"Select All", "Ctrl+A", false},
             {"Preferences\u2026", "", true},
         }},
        {"Structure",
         193,
         {
             {"Clean Up Structure", "", false},
             {"Clean Up Reaction", "", false},
             {"Scale\u2026", "", false},
             {"Rotate\u2026", "", false},
             {"Analyze Stoichiometry", "", false},
             {"Show Stereochemistry", "", true},
             {"R-Logic Query\u2026", "", false},
             {"Expand Label", "", false},
             {"Contract Label", "", false},
             {"Define Nickname\u2026", "", false},
             {"List Nicknames\u2026", "", true},
             {"Check Structure", "", false},
             {"Expand Generic Structure", "", false},
             {"Convert Name to Structure\u2026", "", true},
             {"Convert Structure to Name", "", false},
             {"Map Reaction Atoms", "", false},
             {"Clear Reaction Map", "", false},
             {"Assign Spectrum to Structure", "", false},
             {"Insert Formula", "", false},
             {"Insert Exact Mass", "", false},
             {"Insert Molecular Weight", "", false},
             {"Insert m/z", "", false},
             {"Insert Elemental Analysis", "", false},
             {"Insert Complete Analysis", "", false},
         }},
        // No text is being edited or selected.
        {"Text",
         310,
         {
             {"Plain", "", false},
             {"Bold", "Ctrl+B", false},
             {"Italic", "Ctrl+I", false},
             {"Underline", "Ctrl+U", false},
             {"Subscript", "", false},
             {"Superscript", "", false},
             {"Formula", "", false},
             {"Align Left", "", false},
             {"Center", "", false},
             {"Align Right", "", false},
             {"Justify", "", false},
             {"Stacked", "", false},
             {"Automatic", "", false},
             {"Line Spacing\u2026", "", false},
             {"Font\u2026", "", false},
             {"Size\u2026", "", false},
         }},
        // Nothing is selected for a colour to go to; the swatches are coloured, not ink.
        {"Color",
         356,
         {
             {"Color 1", "", false},
             {"Color 2", "", false},
             {"Color 3", "", false},
             {"Color 4", "", false},
             {"Color 5", "", false},
             {"Color 6", "", false},
             {"Other\u2026", "", false},
         }},
        {"Window",
         415,
         {
             {"Analysis", "", true},
             {"Chemical Properties", "", true},
             {"Character Map", "", true},
             {"Info", "", true},
             {"Periodic Table", "", true},
             {"Clipboard", "", true},
         }},
        {"Online", 478, {{"Search PubChem", "", true}, {"Browse the NIST Chemistry WebBook", "", true}}},
        {"Help",
         531,
         {
             {"Help Contents", "", true},
             {"Getting Started", "", true},
             {"Tutorials", "", true},
             {"Shortcuts and Keys", "", true},
             {"What's New", "", true},
             {"How to Use Help", "", true},
             {"About", "", true},
         }},
    };
    Program program(m_display, "other-menus", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    for (const MenuCase& menu : menus) {
        SCOPED_TRACE(menu.name);
        ExpectMenuShows(program, menu.titleX, menu.lines, 0);
    }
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

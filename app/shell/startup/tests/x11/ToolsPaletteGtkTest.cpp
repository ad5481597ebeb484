// Every tool of the Tools palette driven by the mouse in the program's window under X: a click or
// a drag draws, the hovered atom takes the label key, and what the window shows is what the
// program draws headless from the saved document. A drawing made by a tool is then selected,
// moved, nudged, resized, rotated, erased, undone and redone, each seen on the screen at once. The tools
// of the Rotation palette turn a selection in the plane and in depth, and a template chosen from
// the templates menu is stamped on the page. The pop-out palettes torn off the Tools palette stay
// open, and the tools listed draw with the mouse as the document is drawn.
#include "ClipboardUnderX.h"
#include "DrawingProgram.h"

#include <gtest/gtest.h>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using drawx::DarkPixels;
using drawx::Ink;
using drawx::Program;
using drawx::Surface;

// How a tool is used on the empty page.
enum class Gesture {
    kClick,  // a click at the point
    kDrag,  // a drag from the point down to the right
    kClickOnAtom,  // a click on the first atom of a bond drawn before
    kTypeText,  // a click at the point, then letters typed
    kCurve,  // three corners placed by short drags, then the middle one dragged down
    kDragAcrossBond,  // a drag down across the middle of a bond drawn before
    kPushElectrons,  // a drag from the middle of a bond drawn before to an atom of a second one
    kMapReaction,  // a drag from a reactant's atom to the product's, an arrow drawn between them
};

struct ToolCase {
    const char* name;
    int row;  // of the palette as shown (vertical), from 1
    int column;
    Gesture gesture;
    bool labelKey = false;  // the hovered atom takes the key "o"
};

// The palette's buttons; a palette button chooses the first tool of its palette.
const std::vector<ToolCase>& StructureTools()
{
    static const std::vector<ToolCase> tools = {
        {"solid bond", 3, 1, Gesture::kClick, true},
        {"dashed bond", 4, 1, Gesture::kClick, true},
        {"hashed wedged bond", 5, 1, Gesture::kClick, true},
        {"wedged bond", 6, 1, Gesture::kClick, true},
        {"bold bond", 3, 2, Gesture::kClick, true},
        {"wavy bond", 4, 2, Gesture::kClick, true},
        {"hashed bond", 5, 2, Gesture::kClick, true},
        {"hollow wedged bond (bonds palette)", 3, 3, Gesture::kClick, true},
        {"acyclic chain", 7, 1, Gesture::kDrag, true},
        {"snaking chain", 7, 2, Gesture::kDrag, true},
        {"cyclopropane", 8, 1, Gesture::kClick, true},
        {"cyclobutane", 9, 1, Gesture::kClick, true},
        {"cyclopentane", 10, 1, Gesture::kClick, true},
        {"cyclohexane", 11, 1, Gesture::kClick, true},
        {"cycloheptane", 8, 2, Gesture::kClick, true},
        {"cyclooctane", 9, 2, Gesture::kClick, true},
        {"cyclopentadiene", 10, 2, Gesture::kClick, true},
        {"benzene", 11, 2, Gesture::kClick, true},
        {"chair cyclohexane (rings palette)", 11, 3, Gesture::kClick, true},
        {"charge (charges palette)", 7, 3, Gesture::kClickOnAtom},
        {"text", 2, 2, Gesture::kTypeText},
    };
    return tools;
}

const std::vector<ToolCase>& GraphicTools()
{
    static const std::vector<ToolCase> tools = {
        {"pen", 6, 2, Gesture::kDrag},
        {"arrow (arrows palette)", 4, 3, Gesture::kDrag},
        {"curved arrow (curved arrows palette)", 5, 3, Gesture::kDrag},
        {"line (lines palette)", 6, 3, Gesture::kDrag},
        {"symbol (symbols palette)", 8, 3, Gesture::kClickOnAtom},
        {"bracket (brackets palette)", 9, 3, Gesture::kDrag},
        {"query (query palette)", 10, 3, Gesture::kDrag},
        {"shape (shapes palette)", 1, 4, Gesture::kDrag},
        {"orbital (orbitals palette)", 2, 4, Gesture::kDrag},
        {"biological shape (biological palette)", 3, 4, Gesture::kDrag},
        {"plate (plates palette)", 4, 4, Gesture::kDrag},
        {"biopolymer (biopolymers palette)", 5, 4, Gesture::kTypeText},
        {"edit curve", 2, 3, Gesture::kCurve},
    };
    return tools;
}

// A pop-out palette of the Tools palette: its title, the Tools palette's button that pops it out
// (row and column of the vertical layout, from 1), how its tools are used (but for those named
// apart), and its tools by rows as it lays them out (an empty name: a button not used here).
struct PaletteCase {
    const char* title;
    int row;
    int column;
    Gesture gesture;
    std::vector<std::vector<const char*>> tools;
    bool labelKey = false;  // the first atom drawn takes the key "o" while hovered
    std::vector<std::pair<std::string, Gesture>> usedOtherwise = {};
    // A drag's reach: short, so that a 270° arc keeps clear of the next cell's point (where a
    // press would take hold of it); the biological shapes drawn that small blur into their detail.
    int dragX = 40;
    int dragY = 30;

    Gesture GestureOf(const std::string& tool) const
    {
        for (const auto& [name, gesture] : usedOtherwise)
            if (name == tool)
                return gesture;
        return gesture;
    }
};

void PrintTo(const PaletteCase& palette, std::ostream* out) { *out << palette.title; }

const std::vector<PaletteCase>& PopOutPalettes()
{
    static const std::vector<PaletteCase> palettes = {
        {"Bonds",
         3,
         3,
         Gesture::kClick,
         {{"Hollow wedged bond", "Double bond", "Triple bond", "Quadruple bond", "Bold double bond"},
          {"Dashed double bond", "Double dashed double bond", "Double either bond", "Dative bond"},
          {"Any bond", "Single or double bond", "Single or aromatic bond", "Double or aromatic bond"}},
         true},
        {"Rings",
         11,
         3,
         Gesture::kClick,
         {{"Chair cyclohexane ring 1", "Chair cyclohexane ring 2", "Cyclopentadiene up ring",
           "Cyclopentadiene down ring"},
          {"Right angle cyclopentane up ring", "Right angle cyclopentane down ring", "Cyclopentane up ring",
           "Cyclopropane up ring"}},
         true},
        {"Arrows",
         4,
         3,
         Gesture::kDrag,
         {{"Large solid arrow", "Large bold arrow", "Large dashed arrow", "Large hollow arrow",
           "Large equilibrium arrow", "Large unbalanced equilibrium arrow", "Large resonance arrow",
           "Large retrosynthetic arrow", "Large half-headed left arrow", "Large half-headed right arrow",
           "Large no-go cross arrow", "Large no-go hash arrow"},
          {"Medium solid arrow", "Medium bold arrow", "Medium dashed arrow", "Medium hollow arrow",
           "Medium equilibrium arrow", "Medium unbalanced equilibrium arrow", "Medium resonance arrow",
           "Medium half-headed left arrow", "Medium half-headed right arrow", "Medium no-go cross arrow",
           "Medium no-go hash arrow"},
          {"Small solid arrow", "Small bold arrow", "Small dashed arrow", "Small equilibrium arrow",
           "Small unbalanced equilibrium arrow", "Small resonance arrow", "Small retrosynthetic arrow",
           "Small half-headed left arrow", "Small half-headed right arrow", "Small no-go cross arrow",
           "Small no-go hash arrow"}}},
        {"Curved Arrows",
         5,
         3,
         Gesture::kDrag,
         {{"90\u00b0 clockwise arrow", "90\u00b0 anticlockwise arrow", "90\u00b0 double arrow",
           "90\u00b0 single clockwise arrow", "90\u00b0 single anticlockwise arrow"},
          {"120\u00b0 solid clockwise arrow", "120\u00b0 solid anticlockwise arrow", "120\u00b0 double arrow",
           "120\u00b0 single clockwise arrow", "120\u00b0 single anticlockwise arrow"},
          {"180\u00b0 clockwise arrow", "180\u00b0 anticlockwise arrow", "180\u00b0 double arrow",
           "180\u00b0 single clockwise arrow", "180\u00b0 single anticlockwise arrow"},
          {"270\u00b0 clockwise arrow", "270\u00b0 anticlockwise arrow", "Two-sided 270\u00b0 arrow",
           "270\u00b0 single clockwise arrow", "270\u00b0 single anticlockwise arrow"},
          {"270\u00b0 elliptical clockwise arrow", "270\u00b0 elliptical anticlockwise arrow", "Electron pushing",
           "Radical electron pushing"}},
         false,
         {{"Electron pushing", Gesture::kPushElectrons}, {"Radical electron pushing", Gesture::kPushElectrons}}},
        {"Lines and Arcs",
         6,
         3,
         Gesture::kDrag,
         {{"Line", "Bold line", "Dashed line", "Wavy line"},
          {"90\u00b0 arc", "120\u00b0 arc", "180\u00b0 arc", "270\u00b0 arc"},
          {"Dashed 90\u00b0 arc", "Dashed 120\u00b0 arc", "Dashed 180\u00b0 arc", "Dashed 270\u00b0 arc"}}},
        {"Charges and Radicals",
         7,
         3,
         Gesture::kClickOnAtom,
         {{"Plus", "Minus", "Circled plus", "Circled minus"},
          {"Radical", "Double radical", "Radical cation", "Radical anion"}}},
        {"Symbols",
         8,
         3,
         Gesture::kClickOnAtom,
         {{"H dot", "H dash", "Dagger", "Double dagger"},
          {"Attachment star", "Attachment diamond", "Attachment wavy", "Polymer bead attachment point"}}},
        {"Brackets",
         9,
         3,
         Gesture::kDrag,
         {{"Parenthesis", "Square brackets", "Curly brackets"},
          {"Left parenthesis", "Left square bracket", "Left curly bracket"}}},
        {"Query",
         10,
         3,
         Gesture::kClickOnAtom,
         {{"Alternative group", "Free sites", "Reaction atom-atom map"},
          {"Absolute stereochemistry flag", "Relative stereochemistry flag", "Racemic stereochemistry flag"}},
         false,
         {{"Alternative group", Gesture::kDrag},
          {"Reaction atom-atom map", Gesture::kMapReaction},
          {"Relative stereochemistry flag", Gesture::kClick},
          {"Racemic stereochemistry flag", Gesture::kClick}}},
        {"Shapes",
         1,
         4,
         Gesture::kDrag,
         {{"Hollow rectangle", "Shaded rectangle", "Shadowed rectangle", "Solid rectangle", "Dashed rectangle"},
          {"Hollow rounded rectangle", "Shaded rounded rectangle", "Shadowed rounded rectangle",
           "Solid rounded rectangle", "Dashed rounded rectangle"},
          {"Hollow oval", "Shaded oval", "Shadowed oval", "Solid oval", "Dashed oval"},
          {"Hollow circle", "Shaded circle", "Shadowed circle", "Solid circle", "Dashed circle"}}},
        {"Orbitals",
         2,
         4,
         Gesture::kDrag,
         {{"s open orbital", "s shaded orbital", "s solid orbital", "Sigma open orbital", "Sigma shaded orbital",
           "Sigma solid orbital"},
          {"sp lobe open orbital", "sp lobe shaded orbital", "sp lobe solid orbital", "p shaded orbital",
           "p solid orbital"},
          {"sp3 shaded orbital", "sp3 shaded orbital, second form", "sp3 solid orbital",
           "sp3 solid orbital, second form"},
          {"dz2 shaded orbital", "dz2 shaded orbital, second form", "dz2 solid orbital",
           "dz2 solid orbital, second form", "dxy shaded orbital", "dxy solid orbital"}}},
        {"Biological Shapes",
         3,
         4,
         Gesture::kDrag,
         {{"One-substrate enzyme", "Two-substrate enzyme", "Receptor", "Ion channel", "G protein alpha",
           "G protein beta", "G protein gamma"},
          {"Immunoglobulin", "Golgi", "Endoplasmic reticulum", "Mitochondrion", "Ribosome A", "Ribosome B", "Cloud"},
          {"Membrane line", "Membrane arc", "Membrane ellipse", "Membrane micelle", "DNA", "Helix protein", "tRNA",
           "Plasmid map"}},
         false,
         {},
         55,
         40},
        {"Plates, Tables and Fragments",
         4,
         4,
         Gesture::kDrag,
         {{"TLC plate", "Gel electrophoresis plate", "Table"},
          {"Mass fragmentation", "Mass fragmentation (curved)", "Mass spectrum fragment"},
          {"Synthesis fragmentation", "Retrosynthesis fragmentation"}},
         false,
         {{"Mass fragmentation", Gesture::kDragAcrossBond},
          {"Mass fragmentation (curved)", Gesture::kDragAcrossBond},
          {"Mass spectrum fragment", Gesture::kDragAcrossBond},
          {"Synthesis fragmentation", Gesture::kDragAcrossBond},
          {"Retrosynthesis fragmentation", Gesture::kDragAcrossBond}}},
        {"Biopolymers",
         5,
         4,
         Gesture::kTypeText,
         {{"One-letter amino acids", "Three-letter amino acids", "DNA", "RNA", "Biopolymer text"}}},
    };
    return palettes;
}

// The pixels of the box that differ clearly between two pictures of the window.
int ChangedPixels(cairo_surface_t* before, cairo_surface_t* after, int x0, int y0, int x1, int y1)
{
    const auto luminance = [](std::uint32_t p) -> int {
        return (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
    };
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            changed += std::abs(luminance(pixelcompare::PixelAt(before, x, y)) -
                                luminance(pixelcompare::PixelAt(after, x, y))) > 60;
    return changed;
}

// The selection's marks: coloured pixels (the drawing is grey to black).
Ink Marks(cairo_surface_t* surface, int x0, int y0, int x1, int y1)
{
    Ink marks;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (drawx::Coloured(pixelcompare::PixelAt(surface, x, y), 40)) {
                ++marks.count;
                marks.left = std::min(marks.left, x);
                marks.top = std::min(marks.top, y);
                marks.right = std::max(marks.right, x);
                marks.bottom = std::max(marks.bottom, y);
            }
        }
    return marks;
}

// The box of a picture's drawing: its ink's width and height.
int Width(const Ink& ink) { return ink.right - ink.left; }
int Height(const Ink& ink) { return ink.bottom - ink.top; }

constexpr int kX = 200;
constexpr int kY = 300;

// Under a window manager, as on a chemist's desktop: it frames, places and focuses the dialogs.
class ToolsPaletteGtk : public drawx::ManagedWindowTest {
protected:
    // The page area of the drawing, in the window's coordinates.
    static constexpr int kLeft = 30;
    static constexpr int kTop = 50;
    static constexpr int kRight = 520;
    static constexpr int kBottom = 700;

    // One run of the program serves the suite's tests, each on an emptied page; after a test that
    // failed (which may leave a dialog or a drag behind) the next one starts a fresh run.
    bool StartProgram()
    {
        if (sProgram && sProgram->Running() && !sRestart)
            return Clear();
        sRestart = false;
        sProgram.reset();
        sProgram = std::make_unique<Program>(m_display, "tools-" + std::to_string(++sRuns), std::vector<std::string>{});
        fs::create_directories(sProgram->Path("Documents"));
        return sProgram->Start("Untitled-1");
    }
    Program& P() { return *sProgram; }
    void TearDown() override { sRestart = sRestart || HasFailure(); }
    static void TearDownTestSuite()
    {
        sProgram.reset();
        drawx::ManagedWindowTest::TearDownTestSuite();
    }

    // The page emptied: everything selected and cleared.
    bool Clear()
    {
        P().Keys({{XK_a, true}, {XK_Delete}});
        P().MoveTo(P().Main(), 450, 650);
        Ink ink;
        return InkBecomes(
            P(), [](const Ink& seen) { return seen.count == 0; }, ink, 3s);
    }

    // What the window shows of the saved document differs from the headless drawing of it in
    // at most a few pixels.
    void ExpectDrawnAsHeadless(const std::string& what)
    {
        const fs::path saved = P().Save();
        ASSERT_FALSE(saved.empty()) << what << ": the document is saved";
        std::string errors;
        const Surface headless = drawx::HeadlessPicture(saved, errors);
        EXPECT_EQ(errors, "") << what;
        ASSERT_GT(cairo_image_surface_get_width(headless.get()), 1) << what << ": the headless run drew it";
        P().MoveTo(P().Main(), 450, 650);
        // The window's picture once it has caught up (bounded).
        Surface shot = P().Capture(P().Main());
        const int bar = cairo_image_surface_get_height(shot.get()) - cairo_image_surface_get_height(headless.get());
        ASSERT_GT(bar, 10) << what << ": the menu bar lies above the drawing";
        Ink ink;
        int different = 0;
        for (int i = 0; i < 8; ++i) {
            if (i > 0) {
                std::this_thread::sleep_for(200ms);
                shot = P().Capture(P().Main());
            }
            ink = DarkPixels(shot.get(), kLeft, kTop, kRight, kBottom);
            different = drawx::InkNotInOther(shot.get(), bar, headless.get(), kLeft, kTop - bar, kRight, kBottom - bar);
            if (different <= 10 + ink.count / 50)
                break;
        }
        EXPECT_LE(different, 10 + ink.count / 50) << what << ": of " << ink.count << " dark pixels";
        if (different > 10 + ink.count / 50) {
            const std::string stem = (fs::temp_directory_path() / ("tools-" + std::to_string(sRuns))).string();
            cairo_surface_write_to_png(shot.get(), (stem + "-x11.png").c_str());
            cairo_surface_write_to_png(headless.get(), (stem + "-headless.png").c_str());
        }
    }

    // A bond drawn with the solid bond tool from the point: its first atom is there.
    void DrawABond()
    {
        ChooseTool(P(), 3, 1);
        P().Click(P().Main(), kX, kY);
    }

    void UseTool(const ToolCase& tool)
    {
        SCOPED_TRACE(tool.name);
        if (!P().Running()) {
            ASSERT_TRUE(StartProgram());
        }
        ASSERT_TRUE(Clear()) << "the page is emptied";
        if (tool.gesture == Gesture::kClickOnAtom)
            DrawABond();
        const Surface before = P().Capture(P().Main());
        ChooseTool(P(), tool.row, tool.column);
        const std::vector<Window> windows = P().NewWindows();
        switch (tool.gesture) {
        case Gesture::kClick:
        case Gesture::kClickOnAtom:
            P().Click(P().Main(), kX, kY);
            break;
        case Gesture::kDrag:
        case Gesture::kDragAcrossBond:
        case Gesture::kPushElectrons:  // used on the pop-out palettes only
        case Gesture::kMapReaction:
            P().Drag(P().Main(), kX, kY, kX + 130, kY + 110);
            break;
        case Gesture::kTypeText:
            P().Click(P().Main(), kX, kY);
            P().Type("CH");
            ChooseTool(P(), 2, 1);  // the marquee ends the editing
            break;
        case Gesture::kCurve: {
            for (const int dx : {0, 100, 200})
                P().Drag(P().Main(), kX + dx, kY + (dx == 100 ? 60 : 0), kX + dx + 25, kY + (dx == 100 ? 60 : 0) - 15);
            P().MoveTo(P().Main(), 450, 650);
            Ink placed;
            ASSERT_TRUE(InkBecomes(
                P(), [](const Ink& ink) { return ink.count > 60; }, placed))
                << "the curve through three corners is drawn";
            // The middle corner, an anchor of the curve being edited, pulled down.
            P().Drag(P().Main(), kX + 100, kY + 60, kX + 100, kY + 120);
            P().MoveTo(P().Main(), 450, 650);
            Ink edited;
            EXPECT_TRUE(InkBecomes(
                P(), [&](const Ink& ink) { return ink.bottom >= placed.bottom + 30; }, edited, 3s))
                << "the curve reaches down to " << edited.bottom << " from " << placed.bottom;
            break;
        }
        }
        // A tool that asks for its object's settings shows its dialog (before it draws): its
        // default answer. The drawing is waited for meanwhile, and a late dialog a little longer.
        const auto answer = [&](std::chrono::milliseconds limit) {
            const Window dialog = P().WaitForNewWindow(windows, limit);
            if (dialog) {
                std::this_thread::sleep_for(300ms);
                P().KeyTo(dialog, XK_Return);
            }
            return dialog != 0;
        };
        P().MoveTo(P().Main(), 450, 650);
        Ink drawn;
        int changed = 0;
        bool answered = false;
        for (int i = 0; i < 15 && changed <= 6; ++i) {
            answered = answered || answer(200ms);
            const Surface shot = P().Capture(P().Main());
            changed = ChangedPixels(before.get(), shot.get(), kLeft, kTop, kRight, kBottom);
            drawn = DarkPixels(shot.get(), kLeft, kTop, kRight, kBottom);
        }
        if (!answered)
            answer(300ms);
        EXPECT_GT(changed, 6) << "the tool drew";
        if (tool.labelKey) {
            // The first atom: where the click or drag began (bonds and chains), else the drawing's
            // leftmost corner (rings).
            auto [x, y] = std::pair<int, int>{kX, kY};
            if (tool.gesture == Gesture::kClick && tool.row >= 8)
                std::tie(x, y) = LeftmostCorner(P().Capture(P().Main()).get(), drawn);
            ExpectTakesTheLabelKey(x, y);
        }
        ExpectDrawnAsHeadless(tool.name);
        EXPECT_TRUE(P().Running()) << "exit " << P().ExitStatus().value_or(0) << ": " << P().Errors();
        EXPECT_EQ(P().Errors(), "");
    }

    // The leftmost corner of a drawing: the first dark pixel down the leftmost column of its ink.
    static std::pair<int, int> LeftmostCorner(cairo_surface_t* shot, const Ink& ink)
    {
        int y = ink.top;
        while (y <= ink.bottom && DarkPixels(shot, ink.left, y, ink.left + 2, y + 1).count == 0)
            ++y;
        return {ink.left + 1, y};
    }

    // The atom at the point, hovered, takes the key "o": the label shows there, at once.
    void ExpectTakesTheLabelKey(int x, int y)
    {
        const Surface before = P().Capture(P().Main());
        P().MoveTo(P().Main(), x, y);
        P().MoveTo(P().Main(), x + 1, y);
        P().Key(XK_o);
        P().MoveTo(P().Main(), kRight - 10, kBottom - 10);
        int changed = 0;
        for (int i = 0; i < 30 && changed <= 10; ++i) {
            changed = ChangedPixels(before.get(), P().Capture(P().Main()).get(), x - 8, y - 8, x + 9, y + 9);
            if (changed <= 10)
                std::this_thread::sleep_for(100ms);
        }
        EXPECT_GT(changed, 10) << "the atom at " << x << "," << y << " takes the label O";
    }

    // A cyclohexane ring drawn at the point, as it shows.
    bool DrawARing(Ink& ring)
    {
        ChooseTool(P(), 11, 1);
        P().Click(P().Main(), kX, kY);
        P().MoveTo(P().Main(), 450, 650);
        return InkBecomes(
            P(), [](const Ink& ink) { return ink.count > 60; }, ring);
    }

    // The selection's rotation handle (the mark above its middle) dragged a quarter round the
    // middle of the drawing: true when the drawing's box turns with it, width for height.
    bool TurnedAQuarterByItsHandle(const Ink& drawing, Ink& turned)
    {
        const Ink marks = Marks(P().Capture(P().Main()).get(), kLeft, kTop, kRight, kBottom);
        const int cx = (drawing.left + drawing.right) / 2;
        const int cy = (drawing.top + drawing.bottom) / 2;
        const int hx = (marks.left + marks.right) / 2;
        const int hy = marks.top + 2;
        P().Drag(P().Main(), hx, hy, cx + (cy - hy), cy + (hx - cx));
        P().MoveTo(P().Main(), 450, 650);
        return InkBecomes(
            P(),
            [&](const Ink& ink) {
                return std::abs(Width(ink) - Height(drawing)) <= 3 && std::abs(Height(ink) - Width(drawing)) <= 3;
            },
            turned, 3s);
    }

    // The tool at that place of a torn-off palette chosen with a click, and its button's change
    // (pressed) waited for, a little, after the pointer's hover has shown. Whether the tool was
    // chosen shows in what it draws.
    void ChooseInPalette(Window palette, int x, int y)
    {
        P().MoveTo(palette, x, y);
        const Surface hovered = P().Capture(palette);
        P().Click(palette, x, y, drawx::kQuick);
        for (int i = 0; i < 10; ++i) {
            if (ChangedPixels(hovered.get(), P().Capture(palette).get(), x - 10, y - 10, x + 10, y + 10) > 4)
                return;
            std::this_thread::sleep_for(50ms);
        }
    }

    // The Tools palette's button at that place pressed and held: false without the palette.
    bool PressToolButton(int row, int column)
    {
        const Window tools = P().Titled("Tools");
        if (!tools)
            return false;
        const auto [x, y] = drawx::ToolButton(m_display, tools, row, column);
        P().MoveTo(tools, x, y);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XFlush(m_display);
        return true;
    }

    // The palette popped out of its button in the Tools palette and torn off by its grab band: it
    // stays open as a palette of its own, which is then dragged by that band to the right of the
    // document window, off the page. Its window, or 0.
    Window TearOff(const PaletteCase& palette)
    {
        if (!PressToolButton(palette.row, palette.column))
            return 0;
        Window popup = 0;
        for (int i = 0; i < 60 && !popup; ++i) {
            std::this_thread::sleep_for(50ms);
            popup = P().Titled(palette.title);
        }
        if (popup) {
            XWindowAttributes attributes;
            XGetWindowAttributes(m_display, popup, &attributes);
            P().MoveTo(popup, attributes.width / 2 - 5, 6);
            P().MoveTo(popup, attributes.width / 2, 6);
        }
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        // Torn off, the pop-up itself stays.
        std::this_thread::sleep_for(300ms);
        const Window torn = popup ? P().Titled(palette.title) : 0;
        if (!torn)
            return 0;
        XWindowAttributes main;
        XGetWindowAttributes(m_display, P().Main(), &main);
        const auto [left, top] = P().OnScreen(P().Main(), main.width, 0);
        XWindowAttributes attributes;
        XGetWindowAttributes(m_display, torn, &attributes);
        const auto [x, y] = P().OnScreen(torn, attributes.width / 2, 6);
        P().Drag(torn, attributes.width / 2, 6, attributes.width / 2 + left + 160 - (x - attributes.width / 2),
                 6 + top + 40 - y);
        return P().Titled(palette.title);
    }

    static inline std::unique_ptr<Program> sProgram;
    static inline bool sRestart = false;
    static inline int sRuns = 0;
};

TEST_F(ToolsPaletteGtk, EachStructureToolDrawsWithTheMouseAsTheDocumentIsDrawn)
{
    ASSERT_TRUE(StartProgram()) << P().Errors();
    for (const ToolCase& tool : StructureTools())
        UseTool(tool);
}

TEST_F(ToolsPaletteGtk, EachGraphicToolDrawsWithTheMouseAsTheDocumentIsDrawn)
{
    ASSERT_TRUE(StartProgram()) << P().Errors();
    for (const ToolCase& tool : GraphicTools())
        UseTool(tool);
}

TEST_F(ToolsPaletteGtk, ADrawingIsSelectedMovedNudgedResizedRotatedErasedUndoneAndRedone)
{
    ASSERT_TRUE(StartProgram()) << P().Errors();
    Ink ring;
    ASSERT_TRUE(DrawARing(ring));
    const auto seen = [this](const std::function<bool(const Ink&)>& test, Ink& last) {
        return InkBecomes(P(), test, last, 2s);
    };

    ChooseTool(P(), 2, 1);  // marquee
    P().Drag(P().Main(), ring.left - 20, ring.top - 20, ring.right + 20, ring.bottom + 20);
    P().MoveTo(P().Main(), 450, 650);
    std::this_thread::sleep_for(300ms);
    ASSERT_GT(Marks(P().Capture(P().Main()).get(), kLeft, kTop, kRight, kBottom).count, 10)
        << "the selection is marked";

    // Dragged by its leftmost corner, an atom.
    int y = ring.top;
    {
        const Surface shot = P().Capture(P().Main());
        while (y < ring.bottom && DarkPixels(shot.get(), ring.left, y, ring.left + 1, y + 1).count == 0)
            ++y;
    }
    P().Drag(P().Main(), ring.left + 1, y, ring.left + 101, y + 80);
    P().MoveTo(P().Main(), 450, 650);
    Ink moved;
    EXPECT_TRUE(seen([&](const Ink& ink) { return ink.left >= ring.left + 95 && ink.top >= ring.top + 75; }, moved))
        << "moved to " << moved.left << "," << moved.top << " from " << ring.left << "," << ring.top;

    for (int i = 0; i < 5; ++i)
        P().Key(XK_Right);
    Ink nudged;
    EXPECT_TRUE(seen([&](const Ink& ink) { return ink.left >= moved.left + 3 && ink.top == moved.top; }, nudged))
        << "nudged to " << nudged.left << " from " << moved.left;

    // The frame's bottom right handle dragged outward: the ring grows, keeping its shape.
    {
        const Ink frame = Marks(P().Capture(P().Main()).get(), kLeft, kTop, kRight, kBottom);
        P().Drag(P().Main(), frame.right - 1, frame.bottom - 1, frame.right + 29, frame.bottom + 29);
    }
    P().MoveTo(P().Main(), 450, 650);
    Ink resized;
    EXPECT_TRUE(seen(
        [&](const Ink& ink) {
            return Width(ink) >= Width(nudged) + 15 && Height(ink) >= Height(nudged) + 15 &&
                std::abs(Width(ink) * Height(nudged) - Height(ink) * Width(nudged)) <= 3 * (Width(ink) + Height(ink));
        },
        resized))
        << "resized to " << Width(resized) << " by " << Height(resized) << " at " << resized.left << "," << resized.top
        << " from " << Width(nudged) << " by " << Height(nudged);

    // Turned by the rotation handle.
    Ink rotated;
    EXPECT_TRUE(TurnedAQuarterByItsHandle(resized, rotated))
        << "rotated to " << Width(rotated) << " by " << Height(rotated) << " from " << Width(resized) << " by "
        << Height(resized);
    ExpectDrawnAsHeadless("rotated");
    // A click on empty paper ends the selection, whose frame would stand left of the ring.
    P().Click(P().Main(), 450, 650);
    EXPECT_TRUE(seen([&](const Ink& ink) { return ink.count <= rotated.count; }, rotated));

    // The eraser on the ring's leftmost atom.
    ChooseTool(P(), 1, 2);
    y = rotated.top;
    {
        const Surface shot = P().Capture(P().Main());
        while (y < rotated.bottom && DarkPixels(shot.get(), rotated.left, y, rotated.left + 1, y + 1).count == 0)
            ++y;
    }
    P().Click(P().Main(), rotated.left + 1, y);
    P().MoveTo(P().Main(), 450, 650);
    Ink erased;
    EXPECT_TRUE(seen([&](const Ink& ink) { return ink.count < rotated.count - 20; }, erased))
        << erased.count << " dark pixels of " << rotated.count;

    P().Key(XK_z, true);
    Ink undone;
    EXPECT_TRUE(seen([&](const Ink& ink) { return std::abs(ink.count - rotated.count) <= 5; }, undone))
        << undone.count << " of " << rotated.count;
    P().Key(XK_y, true);
    Ink redone;
    EXPECT_TRUE(seen([&](const Ink& ink) { return std::abs(ink.count - erased.count) <= 5; }, redone))
        << redone.count << " dark pixels, " << erased.count << " after erasing";
    ExpectDrawnAsHeadless("redone");
    EXPECT_TRUE(P().Running()) << "exit " << P().ExitStatus().value_or(0) << ": " << P().Errors();
    EXPECT_EQ(P().Errors(), "");
}

// The lasso drawn round a ring selects it, and the templates button shows its menu.
TEST_F(ToolsPaletteGtk, TheLassoSelectsARingAndTheTemplatesButtonShowsItsMenu)
{
    ASSERT_TRUE(StartProgram()) << P().Errors();
    Ink ring;
    ASSERT_TRUE(DrawARing(ring));

    ChooseTool(P(), 1, 1);  // lasso
    const int x0 = ring.left - 20;
    const int y0 = ring.top - 20;
    const int x1 = ring.right + 20;
    const int y1 = ring.bottom + 20;
    P().MoveTo(P().Main(), x0, y0);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XFlush(m_display);
    const int corners[][2] = {{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    int x = x0;
    int y = y0;
    for (const auto& corner : corners) {
        for (int i = 1; i <= 8; ++i) {
            const auto [rx, ry] = P().OnScreen(P().Main(), x + (corner[0] - x) * i / 8, y + (corner[1] - y) * i / 8);
            XTestFakeMotionEvent(m_display, -1, rx, ry, CurrentTime);
            XFlush(m_display);
            std::this_thread::sleep_for(30ms);
        }
        x = corner[0];
        y = corner[1];
    }
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
    P().MoveTo(P().Main(), 450, 650);
    std::this_thread::sleep_for(300ms);
    EXPECT_GT(Marks(P().Capture(P().Main()).get(), kLeft, kTop, kRight, kBottom).count, 10)
        << "the lassoed ring is marked";

    // The templates button: its menu pops up while the button is held, Escape closes it.
    const std::vector<Window> before = P().NewWindows();
    ASSERT_TRUE(PressToolButton(6, 4));
    Window menu = 0;
    for (int i = 0; i < 20 && !menu; ++i) {
        std::this_thread::sleep_for(100ms);
        for (Window window : P().NewWindows()) {
            XWindowAttributes attributes;
            if (std::find(before.begin(), before.end(), window) == before.end() &&
                XGetWindowAttributes(m_display, window, &attributes) && attributes.override_redirect &&
                attributes.height > 40)
                menu = window;
        }
    }
    EXPECT_NE(menu, 0u) << "the templates menu pops up";
    P().Tap(P().Main(), XK_Escape);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(P().Running()) << "exit " << P().ExitStatus().value_or(0) << ": " << P().Errors();
    EXPECT_EQ(P().Errors(), "");
}

// Each tool of each pop-out palette, chosen from the palette torn off the Tools palette, used in a
// cell of its own on one page: each draws, the atoms drawn take the label key, and the page shows
// as the document is drawn.
class PopOutPaletteGtk : public ToolsPaletteGtk, public ::testing::WithParamInterface<PaletteCase> { };

TEST_P(PopOutPaletteGtk, EachToolDrawsWithTheMouseAsTheDocumentIsDrawn)
{
    const PaletteCase& palette = GetParam();
    ASSERT_TRUE(StartProgram()) << P().Errors();
    const Window torn = TearOff(palette);
    ASSERT_NE(torn, 0u) << "the palette is torn off and stays";
    XWindowAttributes shown;
    XGetWindowAttributes(m_display, torn, &shown);
    std::size_t columns = 0;
    for (const auto& row : palette.tools)
        columns = std::max(columns, row.size());
    const int rows = static_cast<int>(palette.tools.size());
    constexpr int kGrabBand = 15;
    // The page in cells, one a tool, five abreast.
    const auto cell = [](int index) { return std::pair<int, int>{60 + 95 * (index % 5), 80 + 88 * (index / 5)}; };
    // The bonds that tools act on, drawn first with the solid bond tool, each up to the right from
    // its point (offset from the cell's): one on the cell's point; for pushed electrons a second
    // one below it; for a reaction a reactant and a product side by side.
    const auto bondsOf = [](Gesture gesture) -> std::vector<std::pair<int, int>> {
        switch (gesture) {
        case Gesture::kClickOnAtom:
        case Gesture::kDragAcrossBond:
            return {{0, 0}};
        case Gesture::kPushElectrons:
            return {{0, 0}, {45, 30}};
        case Gesture::kMapReaction:
            return {{-12, 20}, {46, 20}};
        default:
            return {};
        }
    };
    const auto eachCell = [&](const std::function<void(Gesture, int, int)>& use) {
        int index = 0;
        for (const auto& row : palette.tools)
            for (const char* tool : row) {
                const auto [x, y] = cell(index++);
                if (*tool)
                    use(palette.GestureOf(tool), x, y);
            }
    };
    bool bonds = false;
    bool reaction = false;
    eachCell([&](Gesture gesture, int, int) {
        bonds = bonds || !bondsOf(gesture).empty();
        reaction = reaction || gesture == Gesture::kMapReaction;
    });
    if (bonds) {
        ChooseTool(P(), 3, 1);
        eachCell([&](Gesture gesture, int x, int y) {
            for (const auto& [dx, dy] : bondsOf(gesture))
                P().Click(P().Main(), x + dx, y + dy);
        });
    }
    // The reaction's arrow, from the reactant to the product.
    if (reaction) {
        ChooseTool(P(), 4, 3);
        eachCell([&](Gesture gesture, int x, int y) {
            if (gesture == Gesture::kMapReaction)
                P().Drag(P().Main(), x + 18, y + 12, x + 40, y + 12);
        });
    }
    const std::vector<Window> windows = P().NewWindows();
    int index = 0;
    for (int r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < palette.tools[r].size(); ++c, ++index) {
            const std::string tool = palette.tools[r][c];
            if (tool.empty())
                continue;
            SCOPED_TRACE(tool);
            const auto [x, y] = cell(index);
            const Surface before = P().Capture(P().Main());
            ChooseInPalette(torn, static_cast<int>((2 * c + 1) * shown.width / (2 * columns)),
                            kGrabBand + (2 * r + 1) * (shown.height - kGrabBand) / (2 * rows));
            switch (palette.GestureOf(tool)) {
            case Gesture::kClick:
            case Gesture::kClickOnAtom:
                P().Click(P().Main(), x, y, drawx::kQuick);
                break;
            case Gesture::kDrag:
            case Gesture::kCurve:
                P().Drag(P().Main(), x, y, x + palette.dragX, y + palette.dragY, drawx::kQuick);
                break;
            case Gesture::kDragAcrossBond:
                // The bond drawn by a click rises about 15 pixels over its 30.
                P().Drag(P().Main(), x + 15, y - 35, x + 15, y + 20, drawx::kQuick);
                break;
            case Gesture::kPushElectrons:
                P().Drag(P().Main(), x + 13, y - 7, x + 45, y + 30, drawx::kQuick);
                break;
            case Gesture::kMapReaction:
                P().Drag(P().Main(), x - 12, y + 20, x + 46, y + 20, drawx::kQuick);
                break;
            case Gesture::kTypeText:
                P().Click(P().Main(), x, y, drawx::kQuick);
                P().Type("CH");
                ChooseTool(P(), 2, 1);  // the marquee ends the editing
                break;
            }
            P().MoveTo(P().Main(), 510, 690);
            int changed = 0;
            bool answered = false;
            // A radical's dot is a few pixels.
            for (int i = 0; i < 30 && changed <= 2; ++i) {
                // A tool that asks for its object's settings: its dialog's default answer.
                if (const Window dialog = answered ? 0 : P().WaitForNewWindow(windows, 0ms)) {
                    answered = true;
                    std::this_thread::sleep_for(300ms);
                    P().KeyTo(dialog, XK_Return);
                }
                changed = ChangedPixels(before.get(), P().Capture(P().Main()).get(), x - 15, y - 40, x + 80, y + 70);
                if (changed <= 2)
                    std::this_thread::sleep_for(100ms);
            }
            EXPECT_GT(changed, 2) << "the tool drew";
            // The hover's marks change pixels too: the map's numbers are ink of their own.
            if (palette.GestureOf(tool) == Gesture::kMapReaction) {
                EXPECT_GT(DarkPixels(P().Capture(P().Main()).get(), x - 15, y - 40, x + 80, y + 70).count,
                          DarkPixels(before.get(), x - 15, y - 40, x + 80, y + 70).count + 20)
                    << "both atoms show their map number";
            }
            if (palette.labelKey) {
                // The first atom: where the click was (bonds), else the ring's leftmost corner.
                auto [ax, ay] = std::pair<int, int>{x, y};
                if (palette.gesture == Gesture::kClick && palette.row >= 8) {
                    const Surface drawn = P().Capture(P().Main());
                    std::tie(ax, ay) =
                        LeftmostCorner(drawn.get(), DarkPixels(drawn.get(), x - 45, y - 45, x + 45, y + 45));
                }
                ExpectTakesTheLabelKey(ax, ay);
            }
        }
    ExpectDrawnAsHeadless(palette.title);
    EXPECT_TRUE(P().Running()) << "exit " << P().ExitStatus().value_or(0) << ": " << P().Errors();
    EXPECT_EQ(P().Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Palettes, PopOutPaletteGtk, ::testing::ValuesIn(PopOutPalettes()),
                         [](const ::testing::TestParamInfo<PaletteCase>& info) {
                             std::string name;
                             for (const char* c = info.param.title; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

}  // namespace

namespace {

// The rows of a picture that hold ink, as runs from top to bottom: the text lines of a menu.
std::vector<std::pair<int, int>> InkRows(cairo_surface_t* surface)
{
    std::vector<std::pair<int, int>> rows;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    for (int y = 0; y < height; ++y) {
        if (DarkPixels(surface, 0, y, width, y + 1).count == 0)
            continue;
        if (!rows.empty() && rows.back().second == y - 1)
            rows.back().second = y;
        else
            rows.emplace_back(y, y);
    }
    return rows;
}

// A new pop-up window (a menu) of the program other than those given, waited for, or 0.
Window WaitForPopup(Display* display, Program& program, const std::vector<Window>& known)
{
    for (int i = 0; i < 30; ++i) {
        for (Window window : program.NewWindows()) {
            XWindowAttributes attributes;
            if (std::find(known.begin(), known.end(), window) == known.end() &&
                XGetWindowAttributes(display, window, &attributes) && attributes.override_redirect &&
                attributes.height > 40)
                return window;
        }
        std::this_thread::sleep_for(100ms);
    }
    return 0;
}

}  // namespace

// The two tools of the Rotation palette, each chosen from the palette it pops out: the rotate tool
// selects with a marquee and its handle turns the selection in the plane; the perspective tool
// turns it in depth when dragged inside it (a ring about the upright axis narrows, keeping its
// height). Each is on the screen at once and as the document is drawn.
TEST_F(ToolsPaletteGtk, TheRotateToolTurnsASelectionInThePlaneAndThePerspectiveToolInDepth)
{
    ASSERT_TRUE(StartProgram()) << P().Errors();
    Ink ring;
    ASSERT_TRUE(DrawARing(ring));
    const auto seen = [this](const std::function<bool(const Ink&)>& test, Ink& last) {
        return InkBecomes(P(), test, last, 3s);
    };
    // Held on the palette's button, the Rotation palette pops out beside it; released over one of
    // its two tools, that tool is chosen.
    const auto choose = [this](int item) {
        ASSERT_TRUE(PressToolButton(1, 3));
        Window palette = 0;
        for (int i = 0; i < 30 && !palette; ++i) {
            std::this_thread::sleep_for(100ms);
            palette = P().Titled("Rotation");
        }
        ASSERT_NE(palette, 0u) << "the Rotation palette pops out";
        XWindowAttributes attributes;
        XGetWindowAttributes(m_display, palette, &attributes);
        constexpr int kGrabBand = 15;
        const int x = (2 * item - 1) * attributes.width / 4;
        const int y = kGrabBand + (attributes.height - kGrabBand) / 2;
        P().MoveTo(palette, x - 5, y);
        P().MoveTo(palette, x, y);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        std::this_thread::sleep_for(300ms);
    };
    const auto select = [&](const Ink& around) {
        P().Drag(P().Main(), around.left - 20, around.top - 20, around.right + 20, around.bottom + 20);
        P().MoveTo(P().Main(), 450, 650);
        std::this_thread::sleep_for(300ms);
        return Marks(P().Capture(P().Main()).get(), kLeft, kTop, kRight, kBottom);
    };

    ASSERT_NO_FATAL_FAILURE(choose(1));  // rotate
    ASSERT_GT(select(ring).count, 10) << "the selection is marked";
    Ink turned;
    EXPECT_TRUE(TurnedAQuarterByItsHandle(ring, turned)) << "turned to " << Width(turned) << " by " << Height(turned)
                                                         << " from " << Width(ring) << " by " << Height(ring);
    P().Key(XK_z, true);
    Ink back;
    EXPECT_TRUE(seen(
        [&](const Ink& ink) {
            return std::abs(Width(ink) - Width(ring)) <= 2 && std::abs(Height(ink) - Height(ring)) <= 2;
        },
        back))
        << "undone to " << Width(back) << " by " << Height(back) << " from " << Width(ring) << " by " << Height(ring);

    ASSERT_NO_FATAL_FAILURE(choose(2));  // structure perspective
    P().Click(P().Main(), 450, 650);  // nothing selected
    ASSERT_GT(select(back).count, 10) << "the perspective tool selects with a marquee";
    // Dragged from its middle to the right.
    const int cx = (back.left + back.right) / 2;
    const int cy = (back.top + back.bottom) / 2;
    P().Drag(P().Main(), cx, cy, cx + 60, cy);
    P().MoveTo(P().Main(), 450, 650);
    Ink inDepth;
    EXPECT_TRUE(
        seen([&](const Ink& ink) { return Width(ink) < Width(back) - 10 && std::abs(Height(ink) - Height(back)) <= 2; },
             inDepth))
        << "turned in depth to " << Width(inDepth) << " by " << Height(inDepth) << " from " << Width(back) << " by "
        << Height(back);
    ExpectDrawnAsHeadless("turned in depth");
    EXPECT_TRUE(P().Running()) << "exit " << P().ExitStatus().value_or(0) << ": " << P().Errors();
    EXPECT_EQ(P().Errors(), "");
}

// A template chosen from the templates button's menu (the Rings templates that ship, their grid
// in a submenu) is stamped where the page is clicked, on the screen and in the document.
TEST_F(ToolsPaletteGtk, ATemplateChosenFromTheTemplatesMenuIsStampedWhereThePageIsClicked)
{
    ASSERT_TRUE(StartProgram()) << P().Errors();
    const std::vector<Window> before = P().NewWindows();
    ASSERT_TRUE(PressToolButton(6, 4));
    const auto release = [this] {
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        std::this_thread::sleep_for(300ms);
    };
    const Window menu = WaitForPopup(m_display, P(), before);
    if (!menu)
        release();
    ASSERT_NE(menu, 0u) << "the templates menu pops up";
    std::this_thread::sleep_for(200ms);
    // Its lines: the template documents (Groups, Rings), then New Templates.
    const std::vector<std::pair<int, int>> lines = InkRows(P().Capture(menu).get());
    if (lines.size() < 3)
        release();
    ASSERT_GE(lines.size(), 3u) << "the menu shows the template documents and New Templates";
    const std::vector<Window> withMenu = P().NewWindows();
    P().MoveTo(menu, 30, (lines[0].first + lines[0].second) / 2);
    P().MoveTo(menu, 40, (lines[1].first + lines[1].second) / 2);
    const Window grid = WaitForPopup(m_display, P(), withMenu);
    if (!grid)
        release();
    ASSERT_NE(grid, 0u) << "the Rings templates show in a submenu";
    std::this_thread::sleep_for(300ms);
    // The grid of four by three templates under its title: the pyridine, first of the last row.
    const Surface cells = P().Capture(grid);
    const Ink shown = DarkPixels(cells.get());
    const int x = shown.left + Width(shown) / 8;
    const int y = shown.bottom - Height(shown) / 6;
    P().MoveTo(grid, x - 10, y - 10);
    P().MoveTo(grid, x, y);
    release();

    P().Click(P().Main(), kX, kY);
    P().MoveTo(P().Main(), 450, 650);
    Ink stamped;
    ASSERT_TRUE(InkBecomes(
        P(), [](const Ink& ink) { return ink.count > 60; }, stamped))
        << "the template is stamped";
    EXPECT_NEAR((stamped.left + stamped.right) / 2, kX, 40) << "where the page was clicked";
    EXPECT_NEAR((stamped.top + stamped.bottom) / 2, kY, 40) << "where the page was clicked";
    ExpectDrawnAsHeadless("template");
    // The stamped ring is pyridine: its copy, as other programs get it, read by the reference
    // toolkit.
    P().Keys({{XK_a, true}, {XK_c, true}});
    underx::ClipboardReader reader;
    ASSERT_TRUE(reader.Open());
    underx::Converted molfile;
    for (int i = 0; i < 20 && !molfile.ok; ++i) {
        std::this_thread::sleep_for(200ms);
        molfile = reader.Convert("chemical/x-mdl-molfile", 2s);
    }
    ASSERT_TRUE(molfile.ok) << "the stamped template is copied as a molfile";
    P().Write("stamped.mol", molfile.bytes);
    std::string inchi;
    if (FILE* pipe =
            popen(("obabel -imol '" + P().Path("stamped.mol").string() + "' -oinchi 2>/dev/null").c_str(), "r")) {
        char line[512] = {};
        if (fgets(line, sizeof line, pipe))
            inchi = line;
        pclose(pipe);
    }
    EXPECT_EQ(inchi.substr(0, inchi.find_first_of("\r\n")), "InChI=1S/C5H5N/c1-2-4-6-5-3-1/h1-5H") << molfile.bytes;
    EXPECT_TRUE(P().Running()) << "exit " << P().ExitStatus().value_or(0) << ": " << P().Errors();
    EXPECT_EQ(P().Errors(), "");
}

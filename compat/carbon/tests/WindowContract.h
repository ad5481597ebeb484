// The window tests that both backends pass: each .cpp that includes this instantiates them for
// its backend (headless in the unit tests, GTK in the X11 tests).
#pragma once

#include "compatEvents.h"
#include "compatPlatform.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace compat {

// Test names and messages show the backend by name.
inline void PrintTo(BackendKind kind, std::ostream* out)
{
    *out << (kind == BackendKind::Headless ? "headless" : "GTK");
}

}  // namespace compat

namespace compat::testing {

// Starts the backend, or skips the test when GTK has no display (a failure instead when
// TOLVARINE_REQUIRE_DISPLAY is set, as under xvfb-run in CI).
inline bool StartBackend(BackendKind kind)
{
    // The headless backend has no failure path here. For GTK, a false result makes SetUp skip the
    // test, and the failure added below is non-fatal, so that skip still follows it.
    if (kind == BackendKind::Headless) {
        UseHeadlessBackend();
        return true;
    }
    if (UseGtkBackend())
        return true;
    if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
        ADD_FAILURE() << "no X display could be opened (DISPLAY="
                      << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") << ")";
    return false;
}

inline std::string BackendName(const ::testing::TestParamInfo<BackendKind>& info)
{
    // This becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    return info.param == BackendKind::Headless ? "Headless" : "Gtk";
}

// Fills local rectangles with opaque colours, without anti-aliasing.
struct Paint {
    Rect where;
    // Components run from 0 to 1, as cairo takes them.
    double r, g, b;
};

// Draws straight onto the window's surface, which by itself marks nothing for redrawing; the
// InvalRect for each rectangle does that. Without anti-aliasing the edge pixels keep the exact
// colour, so tests can compare them for equality.
inline void PaintRects(WindowRef window, const std::vector<Paint>& rects)
{
    cairo_t* cr = cairo_create(window->Surface());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (const Paint& p : rects) {
        cairo_set_source_rgb(cr, p.r, p.g, p.b);
        cairo_rectangle(cr, p.where.left, p.where.top, p.where.Width(), p.where.Height());
        cairo_fill(cr);
        window->InvalRect(p.where);
    }
    cairo_destroy(cr);
}

// The 0xRRGGBB of a pixel of an ARGB32 surface.
inline std::uint32_t PixelAt(cairo_surface_t* surface, int x, int y)
{
    // Pending drawing must reach the memory before it is read directly. Rows are found by the
    // stride, which may be larger than four bytes times the width.
    cairo_surface_flush(surface);
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + 4 * x, 4);
    // ARGB32 keeps alpha in the top byte of a native-endian word, so the mask removes it: opaque
    // red 0xFFFF0000 gives 0xFF0000.
    return pixel & 0xFFFFFF;
}

// The number of pixels whose colour differs (sizes must agree).
inline int DifferentPixels(cairo_surface_t* a, cairo_surface_t* b)
{
    const int width = cairo_image_surface_get_width(a);
    const int height = cairo_image_surface_get_height(a);
    // Surfaces of different sizes give -1, so a test that expects 0 fails instead of reading out
    // of range.
    if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b))
        return -1;
    int different = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            different += PixelAt(a, x, y) != PixelAt(b, x, y);
    return different;
}

// Runs each test once for each backend it is instantiated with. Tests that check the whole window
// list rely on starting with none, so the windows left over are disposed of at the end.
class WindowContract : public ::testing::TestWithParam<BackendKind> {
protected:
    void SetUp() override
    {
        if (!StartBackend(GetParam()))
            GTEST_SKIP() << "no X display";
    }
    void TearDown() override
    {
        // GetWindowList returns a copy, so disposing does not disturb the loop.
        for (WindowRef window : GetWindowList())
            DisposeWindow(window);
    }
};

TEST_P(WindowContract, CreateShowHideAndDispose)
{
    // Rect is given as top, left, bottom, right: this content is 320 wide and 200 high, with its
    // left edge at x 40. That is why the point with x 39 below just misses it.
    WindowRef window = CreateNewWindow(WindowClass::Document, kWindowCloseBoxAttribute, Rect{60, 40, 260, 360});
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(FrontWindow(), nullptr);  // an invisible window is nobody's front
    // The list includes hidden windows; only the front-window lookups skip them.
    EXPECT_EQ(GetWindowList(), std::vector<WindowRef>{window});
    window->Show();
    ProcessPendingEvents();
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(FrontWindow(), window);
    EXPECT_EQ(FindWindowAt(Point{100, 100}), window);
    EXPECT_EQ(FindWindowAt(Point{39, 100}), nullptr);
    window->Hide();
    ProcessPendingEvents();
    EXPECT_EQ(FrontWindow(), nullptr);
    DisposeWindow(window);
    EXPECT_TRUE(GetWindowList().empty());
}

TEST_P(WindowContract, BoundsMoveAndSize)
{
    WindowRef window = CreateNewWindow(WindowClass::Document, 0, Rect{60, 40, 260, 360});
    window->Show();
    ProcessPendingEvents();
    // Steps build on one another, each starting from the bounds the previous one left. Move(90,
    // 80) keeps the 320 by 200 size and gives {80, 90, 280, 410}; Size(100, 100) then keeps that
    // corner and gives {80, 90, 180, 190}.
    struct Step {
        Rect expected;
        void (*change)(WindowRef);
    };
    const Step steps[] = {
        {Rect{60, 40, 260, 360}, [](WindowRef) {}},
        {Rect{80, 90, 280, 410}, [](WindowRef w) { w->Move(90, 80); }},
        {Rect{80, 90, 180, 190}, [](WindowRef w) { w->Size(100, 100); }},
        {Rect{30, 20, 250, 320},
         [](WindowRef w) {
             w->SetBounds(Rect{30, 20, 250, 320});
         }},
    };
    for (const Step& step : steps) {
        step.change(window);
        ProcessPendingEvents();
        const Rect content = window->Bounds(WindowRegion::Content);
        EXPECT_EQ(content, step.expected);
        EXPECT_EQ(cairo_image_surface_get_width(window->Surface()), step.expected.Width());
        EXPECT_EQ(cairo_image_surface_get_height(window->Surface()), step.expected.Height());
        // The frame may have no thickness at all on some backend, so the structure is only
        // required to enclose the content, not to be larger.
        const Rect structure = window->Bounds(WindowRegion::Structure);
        EXPECT_LE(structure.top, content.top);
        EXPECT_LE(structure.left, content.left);
        EXPECT_GE(structure.bottom, content.bottom);
        EXPECT_GE(structure.right, content.right);
    }
}

TEST_P(WindowContract, TitleKindAttributesAndLayers)
{
    WindowRef document = CreateNewWindow(WindowClass::Document, kWindowResizableAttribute, Rect{100, 100, 200, 200});
    WindowRef palette = CreateNewWindow(WindowClass::Floating, 0, Rect{100, 300, 200, 400});
    WindowRef later = CreateNewWindow(WindowClass::Document, 0, Rect{300, 100, 400, 200});
    document->SetTitle("Ünïcode title");
    EXPECT_EQ(document->Title(), "Ünïcode title");
    palette->SetKind(8);
    EXPECT_EQ(palette->Kind(), 8);
    // Starts with only the resizable bit, adds two others and clears the first in a single call.
    document->ChangeAttributes(kWindowCloseBoxAttribute | kWindowNoShadowAttribute, kWindowResizableAttribute);
    EXPECT_EQ(document->Attributes(), kWindowCloseBoxAttribute | kWindowNoShadowAttribute);
    int seen = 0;
    void* refCon = &seen;
    document->SetRefCon(refCon);
    EXPECT_EQ(document->RefCon(), refCon);

    for (WindowRef w : {document, palette, later})
        w->Show();
    ProcessPendingEvents();
    // The floating layer stays in front of the documents, whatever was made later.
    EXPECT_EQ(GetWindowList(), (std::vector<WindowRef>{palette, later, document}));
    EXPECT_EQ(FrontWindow(), palette);
    EXPECT_EQ(FrontNonFloatingWindow(), later);
    // Puts document at the head of the registry, yet palette would still be listed before it
    // because it floats.
    SelectWindow(document);
    EXPECT_EQ(FrontNonFloatingWindow(), document);
    EXPECT_EQ(ActiveWindow(), document);

    // Changes the layer but not the class. The registry order is now document, later, palette, so
    // once palette stops floating it falls behind both and document is in front.
    palette->SetGroup(WindowClass::Document);
    EXPECT_EQ(palette->Class(), WindowClass::Floating);
    EXPECT_FALSE(palette->IsFloating());
    EXPECT_EQ(FrontWindow(), document);
}

TEST_P(WindowContract, InvalidAreasAreDrawnThenValid)
{
    WindowRef window = CreateNewWindow(WindowClass::Document, 0, Rect{100, 100, 300, 400});
    std::vector<Rect> drawn;
    InstallEventHandler(window->Target(), {{kEventClassWindow, kEventWindowDrawContent}},
                        [&](EventHandlerCallRef, Event& event) {
                            drawn.push_back(event.drawRect);
                            return noErr;
                        });
    window->InvalRect(Rect{10, 10, 20, 20});
    window->InvalRect(Rect{-5, 290, 30, 400});  // clipped to the content
    // The box spans both rectangles: the first covers 10 to 20 each way, the second is clipped to
    // top 0, left 290, bottom 30, right 300.
    EXPECT_EQ(window->InvalidBounds(), (Rect{0, 10, 30, 300}));
    EXPECT_TRUE(window->IsInvalid(Point{15, 15}));
    EXPECT_FALSE(window->IsInvalid(Point{100, 15}));
    // Removes exactly the first rectangle, leaving the clipped second one as the whole region.
    window->ValidRect(Rect{10, 10, 20, 20});
    EXPECT_EQ(window->InvalidBounds(), (Rect{0, 290, 30, 300}));

    ProcessPendingEvents();
    // The invalid area is kept while the window is hidden and is drawn after Show, as the next
    // steps check.
    EXPECT_TRUE(drawn.empty());  // hidden windows are not drawn
    window->Show();
    ProcessPendingEvents();
    EXPECT_EQ(drawn, std::vector<Rect>{(Rect{0, 290, 30, 300})});
    EXPECT_FALSE(window->HasInvalidArea());

    window->Size(50, 40);  // a new size redraws everything
    ProcessPendingEvents();
    // Size takes width before height, so 50 by 40 appears as bottom 40 and right 50.
    EXPECT_EQ(drawn.back(), (Rect{0, 0, 40, 50}));
}

TEST_P(WindowContract, SurfaceKeepsItsPixelsWhenResizedAndTheScreenShowsThem)
{
    WindowRef window = CreateNewWindow(WindowClass::Document, 0, Rect{100, 100, 200, 200});
    window->Show();
    PaintRects(window, {{Rect{0, 0, 50, 50}, 1, 0, 0}});
    // Grows the 100 by 100 surface. The pixel at (10, 10) lies in the copied red square, while
    // (120, 100) lies outside the old surface.
    window->Size(150, 120);
    EXPECT_EQ(PixelAt(window->Surface(), 10, 10), 0xFF0000u);
    EXPECT_EQ(PixelAt(window->Surface(), 120, 100), 0xFFFFFFu);  // new area is white
    const SurfacePtr shown = CaptureWindowFromScreen(window);
    ASSERT_TRUE(shown);
    EXPECT_EQ(DifferentPixels(shown.get(), window->Surface()), 0);
    window->Hide();
    // A hidden window has nothing on the screen, and the capture reports that as null.
    EXPECT_FALSE(CaptureWindowFromScreen(window));
}

TEST_P(WindowContract, ScreensStartAtTheMainScreensTopLeft)
{
    const std::vector<Screen> screens = GetScreens();
    ASSERT_FALSE(screens.empty());
    const Screen& main = screens.front();
    EXPECT_EQ(main.frame.top, 0);
    EXPECT_EQ(main.frame.left, 0);
    EXPECT_GT(main.frame.Width(), 0);
    EXPECT_GE(main.visibleFrame.top, main.frame.top);
    EXPECT_LE(main.visibleFrame.bottom, main.frame.bottom);
}

}  // namespace compat::testing

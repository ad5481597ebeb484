/*
 * Exercises pop-up windows and help tags on the headless backend. Both tests select that backend
 * first, create their windows, change them through the free functions and read the result back
 * from getters, the window object or its painted pixels. Rectangles are written top, left, bottom,
 * right, so Rect{120, 130, 140, 190} is 60 wide and 20 high.
 */
#include "compatPopupWindows.h"

#include "compatPlatform.h"

#include <gtest/gtest.h>

namespace compat {
namespace {

// Cairo may hold back drawing, so the surface is flushed before its memory is read. The stride
// counts bytes, hence the row is found on a byte pointer and only then read as 32-bit pixels. The
// mask drops the top byte and leaves 0xRRGGBB.
std::uint32_t PixelAt(WindowRef window, int x, int y)
{
    cairo_surface_t* surface = window->Surface();
    cairo_surface_flush(surface);
    const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

// A pop-up level puts the window above the program's layers, is kept with the window, and the
// window shows in front without taking the activation from the window that has it.
TEST(PopupWindows, LevelOpacityAndBackgroundStayWithTheWindow)
{
    UseHeadlessBackend();
    WindowRef document = CreateNewWindow(WindowClass::Document, 0, Rect{100, 100, 400, 500});
    document->Show();
    SelectWindow(document);
    WindowRef popup = CreateNewWindow(WindowClass::Plain, kWindowNoActivatesAttribute, Rect{120, 130, 140, 190});
    EXPECT_EQ(GetWindowLevel(popup), WindowLevel::Normal);
    EXPECT_EQ(GetWindowAlpha(popup), 1.0);

    SetWindowLevel(popup, WindowLevel::ModalPanel);
    SetWindowAlpha(popup, 0.05);
    SetWindowBackgroundColor(popup, 0.5, 0.5, 0.5);
    OrderFrontRegardless(popup);
    EXPECT_EQ(GetWindowLevel(popup), WindowLevel::ModalPanel);
    EXPECT_TRUE(popup->IsFloating());
    EXPECT_DOUBLE_EQ(GetWindowAlpha(popup), 0.05);
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_EQ(FrontWindow(), popup);
    EXPECT_EQ(ActiveWindow(), document);
    // Half of 255 is 127.5, which rounds up to 128, or 0x80 in each channel. With (59, 19), the
    // last pixel of the 60 by 20 window, this shows the fill reaches both corners.
    EXPECT_EQ(PixelAt(popup, 0, 0), 0x808080u);
    EXPECT_EQ(PixelAt(popup, 59, 19), 0x808080u);
    EXPECT_FALSE(popup->HasInvalidArea());

    // Opacity is clamped to the range 0 to 1: 7 becomes 1 and -1 becomes 0.
    SetWindowAlpha(popup, 7);
    EXPECT_EQ(GetWindowAlpha(popup), 1.0);
    SetWindowAlpha(popup, -1);
    EXPECT_EQ(GetWindowAlpha(popup), 0.0);

    // A window that is gone answers the defaults and is left alone.
    DisposeWindow(popup);
    SetWindowLevel(popup, WindowLevel::HelpTag);
    EXPECT_EQ(GetWindowLevel(popup), WindowLevel::Normal);
    EXPECT_EQ(GetWindowAlpha(popup), 1.0);
}

TEST(PopupWindows, HelpContentNeedsAWindowATextAndAHotRectangle)
{
    UseHeadlessBackend();
    WindowRef window = CreateNewWindow(WindowClass::Plain, 0, Rect{10, 10, 50, 90});
    const Window::HelpTag tag{Rect{10, 10, 50, 90}, "Carbon"};
    EXPECT_EQ(HMSetWindowHelpContent(window, tag), noErr);
    EXPECT_EQ(window->GetHelpTag(), tag);

    struct Case {
        WindowRef window;
        Window::HelpTag tag;
    };
    // One condition fails per case: no window, no text, and a rectangle whose top and bottom are
    // both 10, so it has no height.
    for (const Case& c : {Case{nullptr, tag}, Case{window, {Rect{10, 10, 50, 90}, ""}},
                          Case{window, {Rect{10, 10, 10, 90}, "Carbon"}}}) {
        EXPECT_EQ(HMSetWindowHelpContent(c.window, c.tag), paramErr);
        EXPECT_EQ(window->GetHelpTag(), tag);  // the tag it had stays
    }
    HMRemoveWindowHelpContent(window);
    EXPECT_FALSE(window->GetHelpTag().has_value());

    // A negative delay is accepted and stored as 0, not reported as an error.
    EXPECT_EQ(HMSetTagDelay(-5), noErr);
    EXPECT_EQ(HMGetTagDelay(), 0);
    // The delay belongs to no window, so disposing of the window would not reset it for later
    // tests.
    HMSetTagDelay(kDefaultHelpTagDelay);
    DisposeWindow(window);
}

}  // namespace
}  // namespace compat

// The window tests on GTK under X11, and the pixel check of what the X server shows against the
// headless drawing of the same window; key repeat follows the X server's rate.
#include "WindowContract.h"

#include "compatInput.h"

#include <X11/XKBlib.h>
#include <gdk/gdkx.h>

#include <filesystem>

namespace compat::testing {
namespace {

INSTANTIATE_TEST_SUITE_P(Backend, WindowContract, ::testing::Values(BackendKind::Gtk), BackendName);

// Draws the same picture on whichever backend is active, so calls made before and after a switch
// can be compared. Rectangles read top, left, bottom, right: 460 - 140 gives the width of 320 and
// 320 - 120 the height of 200 that the test expects.
SurfacePtr PaintSmokeWindow()
{
    WindowRef window = CreateNewWindow(WindowClass::Document, 0, Rect{120, 140, 320, 460});
    window->SetTitle("smoke");
    window->Show();
    PaintRects(window,
               {
                   {Rect{0, 0, 100, 160}, 1, 0, 0},
                   {Rect{0, 160, 100, 320}, 0, 0.5, 0},
                   {Rect{100, 0, 200, 160}, 0, 0, 1},
                   {Rect{120, 200, 180, 300}, 0.2, 0.4, 0.6},
               });
    return CaptureWindowFromScreen(window);
}

TEST(GtkSmoke, TheXServerShowsThePaintedSurfacePixelForPixel)
{
    if (!StartBackend(BackendKind::Gtk))
        GTEST_SKIP() << "no X display";
    const SurfacePtr fromServer = PaintSmokeWindow();
    ASSERT_TRUE(fromServer);
    ASSERT_EQ(cairo_image_surface_get_width(fromServer.get()), 320);
    ASSERT_EQ(cairo_image_surface_get_height(fromServer.get()), 200);

    // The screen capture has to come before this switch, because PaintSmokeWindow draws on the
    // backend in force when it runs.
    UseHeadlessBackend();
    const SurfacePtr headless = PaintSmokeWindow();
    ASSERT_TRUE(headless);
    const int different = DifferentPixels(fromServer.get(), headless.get());
    if (different != 0) {
        const auto dir = std::filesystem::temp_directory_path();
        cairo_surface_write_to_png(fromServer.get(), (dir / "smoke-x11.png").c_str());
        cairo_surface_write_to_png(headless.get(), (dir / "smoke-headless.png").c_str());
    }
    EXPECT_EQ(different, 0) << "screenshots written to " << std::filesystem::temp_directory_path();
    // Fixed colours catch both drawings being wrong in the same way. Here x 300, y 50 lies in the
    // second rectangle, whose green of 0.5 * 255 rounds to 128, hex 80.
    EXPECT_EQ(PixelAt(fromServer.get(), 300, 50), 0x008000u);
    EXPECT_EQ(PixelAt(fromServer.get(), 250, 150), 0x336699u);
}

// Key repeat: the thresholds are the X server's own repeat rate in ticks.
TEST(GtkKeyRepeat, ThresholdsAreTheServersRepeatRateInTicks)
{
    if (!StartBackend(BackendKind::Gtk))
        GTEST_SKIP() << "no X display";
    GdkDisplay* display = gdk_display_get_default();
    ASSERT_TRUE(GDK_IS_X11_DISPLAY(display));
    Display* x = GDK_DISPLAY_XDISPLAY(display);
    unsigned delay = 0;
    unsigned interval = 0;
    ASSERT_TRUE(XkbGetAutoRepeatRate(x, XkbUseCoreKbd, &delay, &interval));

    ASSERT_TRUE(XkbSetAutoRepeatRate(x, XkbUseCoreKbd, 400, 50));
    // Waits until the server has handled the request, so the thresholds are read under the new
    // rate.
    XSync(x, False);
    const std::uint32_t threshold = LMGetKeyThresh();
    const std::uint32_t repeat = LMGetKeyRepThresh();
    // The server's clients share this rate, so it is put back before the checks, with no early
    // return in between.
    XkbSetAutoRepeatRate(x, XkbUseCoreKbd, delay, interval);
    XSync(x, False);
    UseHeadlessBackend();

    // At 60 ticks a second, 400 ms is 400 * 60 / 1000 = 24 ticks and 50 ms is 3.
    EXPECT_EQ(threshold, 24u);
    EXPECT_EQ(repeat, 3u);
}

}  // namespace
}  // namespace compat::testing

/*
 * Runs the shared window contract on the headless backend, then tests what that backend adds:
 * scripted screens, a set title bar height and PNG dumps of disposed windows. Further tests cover
 * the disposal event and the choice of backend from arguments and display. The backend is state of
 * the whole process, and selecting it again disposes of the windows that are open. Tests that
 * change environment variables therefore also put them back.
 */
#include "WindowContract.h"

#include "compatHeadless.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace compat::testing {
namespace {

INSTANTIATE_TEST_SUITE_P(Backend, WindowContract, ::testing::Values(BackendKind::Headless), BackendName);

TEST(HeadlessWindows, ScriptedScreensAndTitleBars)
{
    Headless& headless = UseHeadlessBackend();
    // The first rectangle is the whole screen, 1600 by 900; the second is the part left for
    // windows, 40 lines shorter at the bottom. The second screen begins at x = 1600, right beside
    // it.
    const Screen wide{Rect{0, 0, 900, 1600}, Rect{0, 0, 860, 1600}};
    const Screen second{Rect{0, 1600, 768, 2624}, Rect{0, 1600, 768, 2624}};
    headless.SetScreens({wide, second});
    ASSERT_EQ(GetScreens().size(), 2u);
    EXPECT_EQ(GetScreens()[0].visibleFrame, wide.visibleFrame);

    headless.SetTitleBarHeight(30);
    WindowRef document = CreateNewWindow(WindowClass::Document, 0, Rect{100, 100, 200, 200});
    WindowRef toolbar = CreateNewWindow(WindowClass::Toolbar, 0, Rect{100, 100, 200, 200});
    // The title bar lies above the given rectangle, so the structure's top is 100 - 30 = 70. A
    // toolbar gets no such bar and keeps its bounds.
    EXPECT_EQ(document->Bounds(WindowRegion::Structure), (Rect{70, 100, 200, 200}));
    EXPECT_EQ(toolbar->Bounds(WindowRegion::Structure), (Rect{100, 100, 200, 200}));
}

TEST(HeadlessWindows, DisposedWindowsAreDumpedAsPng)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tolvarine-dump-test-" + std::to_string(::getpid()));
    // The folder is removed and not made again, so the backend has to create it.
    std::filesystem::remove_all(dir);
    setenv("TOLVARINE_HEADLESS_DUMP", dir.c_str(), 1);
    UseHeadlessBackend();
    WindowRef first = CreateNewWindow(WindowClass::Document, 0, Rect{0, 0, 20, 30});
    WindowRef second = CreateNewWindow(WindowClass::Document, 0, Rect{0, 0, 20, 30});
    second->SetTitle("smoke test/2");
    PaintRects(second, {{Rect{0, 0, 10, 10}, 0, 0, 1}});
    // Disposed in reverse order on purpose: the files still carry 0001 for the first window and
    // 0002 for the second, so the number follows creation.
    DisposeWindow(second);
    DisposeWindow(first);
    unsetenv("TOLVARINE_HEADLESS_DUMP");

    // The space and the slash of the title become underscores; a slash would otherwise name a
    // subfolder.
    const std::filesystem::path png = dir / "0002-smoke_test_2.png";
    ASSERT_TRUE(std::filesystem::exists(png));
    EXPECT_TRUE(std::filesystem::exists(dir / "0001-.png"));
    cairo_surface_t* read = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(read), 30);
    // (5, 5) lies in the blue 10 by 10 square, and (15, 15) lies outside it on the white
    // background.
    EXPECT_EQ(PixelAt(read, 5, 5), 0x0000FFu);
    EXPECT_EQ(PixelAt(read, 15, 15), 0xFFFFFFu);
    cairo_surface_destroy(read);
    std::filesystem::remove_all(dir);
}

// Its handlers hear of a window's disposal once, while it can still be read, whether its owner
// or a backend switch disposes it; disposing it again from there does nothing.
TEST(HeadlessWindows, DisposalIsAnnouncedToTheWindowsHandlersOnce)
{
    UseHeadlessBackend();
    for (const bool bySwitch : {false, true}) {
        WindowRef window = CreateNewWindow(WindowClass::Document, 0, Rect{10, 10, 110, 210});
        window->SetTitle("going");
        std::vector<std::string> heard;
        InstallEventHandler(window->Target(), {{kEventClassWindow, kEventWindowDispose}},
                            [&](EventHandlerCallRef, Event& event) {
                                heard.push_back(event.window->Title());
                                // Disposes of the window from inside its own disposal event. If
                                // this announced it again, the title would be recorded twice or
                                // the calls would never end.
                                DisposeWindow(event.window);
                                return noErr;
                            });
        if (bySwitch)
            UseHeadlessBackend();
        else
            DisposeWindow(window);
        // By now the window is gone on either path, so this call must do nothing.
        DisposeWindow(window);
        EXPECT_EQ(heard, std::vector<std::string>{"going"}) << bySwitch;
        EXPECT_TRUE(GetWindowList().empty());
    }
}

TEST(Platform, BackendChoice)
{
    struct Row {
        std::vector<std::string> arguments;
        const char* display;
        BackendKind expected;
    };
    // Gtk needs a display that is neither null nor empty and no --headless among the arguments, at
    // whatever position.
    const Row rows[] = {
        {{}, ":0", BackendKind::Gtk},
        {{"file.zvx"}, ":99", BackendKind::Gtk},
        {{"--headless"}, ":0", BackendKind::Headless},
        {{"a.zvx", "--headless"}, ":0", BackendKind::Headless},
        {{}, "", BackendKind::Headless},
        {{}, nullptr, BackendKind::Headless},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ChooseBackend(row.arguments, row.display), row.expected) << (row.display ? row.display : "null");

    const char* display = std::getenv("DISPLAY");
    // Copied because the pointer from getenv may no longer be valid once the variable is removed.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    EXPECT_EQ(StartPlatform({"x.zvx"}), BackendKind::Headless);
    EXPECT_TRUE(IsHeadless());
    // Restored only if it was set before, so an unset variable does not come back as an empty one.
    if (display)
        setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace compat::testing

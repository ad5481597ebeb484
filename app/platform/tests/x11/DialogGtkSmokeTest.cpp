// A modal dialog holding one item of each kind under GTK: the X server shows what the headless
// backend draws for it, keys typed through the X server reach the edit text's key filter, and
// Return ends the dialog with item 1.
#include "CwModal.h"
#include "DialogTestKit.h"
#include "IdleTimer.h"
#include "PixelCompare.h"

#include "compatInput.h"
#include "compatPlatform.h"

#include "XTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// The X11 headers come last: their macros (None, Bool, Status ...) would clash with the others.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using pixelcompare::DifferentPixels;
using pixelcompare::PixelAt;

using dialogtest::Item;

constexpr short kDialogId = 350;

using xtestkit::XDisplay;

void TypeKeySym(KeySym symbol)
{
    const KeyCode code = XKeysymToKeycode(XDisplay(), symbol);
    XTestFakeKeyEvent(XDisplay(), code, True, CurrentTime);
    XTestFakeKeyEvent(XDisplay(), code, False, CurrentTime);
    XFlush(XDisplay());
}

class EveryKind : public CwModal {
public:
    explicit EveryKind(int& value)
        : CwModal(kDialogId)
    {
        AssignInt(3, &value);
    }
    void OnInitDialog() override
    {
        CwModal::OnInitDialog();
        LoadCIconHandle(16, 11503);
        PrepareItemDrawProcs();
    }
};

class DialogGtkSmoke : public dialogtest::DialogTest {
protected:
    dialogtest::DialogResources resources{kDialogId,
                                          {
                                              Item("push", 200, 300, 220, 380, "OK"),  // 1
                                              Item("push", 200, 210, 220, 290, "Cancel"),  // 2
                                              Item("etxt", 10, 10, 26, 80),  // 3
                                              Item("cbox", 10, 100, 26, 200, "Box", 1),  // 4
                                              Item("rdio", 30, 100, 46, 200, "Radio", 1),  // 5
                                              Item("lbox", 50, 10, 98, 90, "one;two;three"),  // 6
                                              Item("popb", 50, 100, 70, 200, "First;Second", 1),  // 7
                                              Item("tabs", 110, 10, 190, 200, "Tab A;Tab B", 1),  // 8
                                              Item("larr", 8, 84, 28, 96),  // 9
                                              Item("prgb", 80, 100, 92, 200, "", 40, 0, 100),  // 10
                                              Item("sepa", 100, 210, 102, 380),  // 11
                                              Item("dist", 10, 220, 22, 232, "", 1),  // 12
                                              Item("stxt", 10, 240, 26, 380, "Static text"),  // 13
                                              Item("pict", 30, 240, 90, 300),  // 14
                                              Item("grpb", 110, 210, 190, 380, "Group"),  // 15
                                              Item("upan", 30, 320, 60, 350),  // 16
                                          }};

    // Shows the dialog, captures it at 0.5 s, then runs `input` and, at 1.5 s, a Return.
    struct Run {
        short result = -1;
        compat::SurfacePtr shown;
    };
    template <typename Input>
    Run RunDialog(EveryKind& dialog, Input input, bool gtk)
    {
        Run run;
        auto capture = [&] { run.shown = compat::CaptureWindowFromScreen(dialog.GetWindow()); };
        auto finish = [&] {
            if (gtk)
                TypeKeySym(XK_Return);
            else
                compat::GetHeadless().TypeKey(compat::kKeyCodeReturn, "");
        };
        compat::InstallEventLoopTimer(0.5, 0, [&](compat::EventLoopTimerRef) {
            capture();
            input();
        });
        compat::InstallEventLoopTimer(1.5, 0, [&](compat::EventLoopTimerRef) { finish(); });
        // A dialog that never ends fails the test instead of holding it.
        compat::InstallEventLoopTimer(20, 0, [&](compat::EventLoopTimerRef) {
            ADD_FAILURE() << "the dialog did not end";
            compat::QuitAppModalLoopForWindow(dialog.GetWindow());
        });
        if (gtk) {
            run.result = dialog.DoModal(nullptr);
            StopIdleTimer();
        } else {
            run.result = RunModal([&] { return dialog.DoModal(nullptr); }, 3);
        }
        return run;
    }
};

TEST_F(DialogGtkSmoke, ItemsShowAsHeadlessKeysReachTheFiltersAndReturnEndsWithOK)
{
    if (const std::string why = xtestkit::WhyXTestIsUnavailable(); !why.empty())
        GTEST_SKIP() << why;

    int value = 0;
    const std::size_t beepsBefore = compat::GetBeepCount();
    EveryKind onScreen(value);
    const Run gtk = RunDialog(
        onScreen,
        [&] {
            // The pointer over the window (away from the self-drawn item) so that keys go there.
            const compat::Point at = dialogtest::GlobalOf(onScreen, 150, 150);
            XTestFakeMotionEvent(XDisplay(), -1, at.x, at.y, CurrentTime);
            for (const KeySym key : {XK_a, XK_4, XK_2})
                TypeKeySym(key);
        },
        true);
    EXPECT_EQ(gtk.result, 1);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(compat::GetBeepCount(), beepsBefore + 1);  // the "a"
    ASSERT_TRUE(gtk.shown);

    // Every item at its rectangle: the same pixels as the headless drawing of the dialog.
    compat::UseHeadlessBackend();
    int headlessValue = 0;
    EveryKind offScreen(headlessValue);
    const Run headless = RunDialog(
        offScreen, [] {}, false);
    EXPECT_EQ(headless.result, 1);
    ASSERT_TRUE(headless.shown);
    const int different = DifferentPixels(gtk.shown.get(), headless.shown.get());
    if (different != 0) {
        const auto dir = std::filesystem::temp_directory_path();
        cairo_surface_write_to_png(gtk.shown.get(), (dir / "dialog-smoke-x11.png").c_str());
        cairo_surface_write_to_png(headless.shown.get(), (dir / "dialog-smoke-headless.png").c_str());
    }
    EXPECT_EQ(different, 0) << "screenshots written to " << std::filesystem::temp_directory_path();
    EXPECT_EQ(PixelAt(headless.shown.get(), 335, 45), 0x00FF00u);  // the green swatch
}

}  // namespace

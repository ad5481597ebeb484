// The periodic table palette under GTK: the X server shows what the headless backend draws for
// it, and an element button pressed through the X server selects that element.
#include "AppModelTestBed.h"
#include "GuiTestKit.h"
#include "NativePalettes.h"
#include "PeriodicTablePalette.h"
#include "PlatformTestSupport.h"

#include "compatHeadless.h"
#include "compatPlatform.h"
#include "qkPeriodicTable.h"

#include "PixelCompare.h"
#include "XTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>

// The X11 headers come last: their macros would clash with the others.
#include <gdk/gdkx.h>

#include <X11/extensions/XTest.h>

namespace {

using namespace palettes;

// Runs the event loop for the given seconds and calls the step once on the way. `at` has to be
// smaller than `seconds`, or the loop ends before the step is due. The step is captured by
// reference, which holds because this call does not return until the loop has quit.
template <typename Step>
void RunFor(double seconds, double at, Step step)
{
    compat::InstallEventLoopTimer(at, 0, [&](compat::EventLoopTimerRef) { step(); });
    compat::InstallEventLoopTimer(seconds, 0, [](compat::EventLoopTimerRef) { compat::QuitApplicationEventLoop(); });
    compat::RunApplicationEventLoop();
}

// No modal window runs, so the element cursor may be shown.
class Layout : public testbed::TestTextLayout {
public:
    bool IsRunningMocalCocoaWindow() override { return false; }
};

class PeriodicTableGtk : public guikit::ContextTest {
protected:
    PeriodicTableGtk()
    {
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
    }
    // Used once for each backend, with the context that is current at the time. The fixed location
    // puts both palettes in the same place.
    std::shared_ptr<NativePaletteModel> Show()
    {
        AddSpecializedToolBars();
        auto model = FindPalette(kPeriodicTablePaletteID);
        model->SetLocation({200, 160}, false);
        model->Show(true);
        return model;
    }

    platformtest::Sandbox sandbox{"periodic-gtk"};
    testbed::TestServices services;
    testbed::ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<Layout>()};
};

TEST_F(PeriodicTableGtk, ShowsAsDrawnHeadlessAndAPressedButtonSelectsItsElement)
{
    // Without a usable XTest extension no press can be sent, so the test is skipped and not
    // failed.
    if (const std::string why = xtestkit::WhyXTestIsUnavailable(); !why.empty())
        GTEST_SKIP() << why;

    auto onScreen = Show();
    PaletteController* controller = onScreen->GetPaletteController();
    compat::WindowRef window = controller->Window();
    ASSERT_TRUE(window && window->IsVisible());

    const PaletteControl* carbon = controller->ControlWithTag(6);
    ASSERT_TRUE(carbon);
    const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
    Display* display = xtestkit::XDisplay();
    // The empty step only lets the loop turn for 0.6 seconds, so that the window can be mapped and
    // drawn before the pointer is sent to it.
    RunFor(0.6, 0.3, [] {});
    // Screen -1 means the one the pointer is on. The control's frame is relative to the content
    // area, so its middle is added to the content origin: a frame from 20 to 40 in content
    // starting at 200 is pressed at 230.
    XTestFakeMotionEvent(display, -1, content.left + (carbon->frame.left + carbon->frame.right) / 2,
                         content.top + (carbon->frame.top + carbon->frame.bottom) / 2, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    // Xlib buffers requests, and nothing here waits for a reply that would send them out.
    XFlush(display);
    compat::SurfacePtr shown;
    // The capture comes one second in, after the loop has had time to handle the press and redraw,
    // and half a second before it quits.
    RunFor(1.5, 1.0, [&] { shown = compat::CaptureWindowFromScreen(window); });
    EXPECT_EQ(static_cast<PeriodicTableMac*>(controller)->SelectedElement(), 6);
    ASSERT_TRUE(shown);

    // The same palette drawn headless, carbon chosen there too.
    onScreen.reset();
    // The old context is first taken out of use, then released, and only then is the backend
    // switched. The captured surface is the one result carried over to the comparison.
    ToolbarContext::Context::SSetCurrentContext(nullptr);
    context.reset();
    compat::UseHeadlessBackend();
    context = ToolbarContext::Context::SCreate(30);
    ToolbarContext::Context::SSetCurrentContext(context);
    auto offScreen = Show();
    // Carbon is chosen directly here, as there is no X server to press through; the button and
    // fields must end up as they did after the press.
    static_cast<PeriodicTableMac*>(offScreen->GetPaletteController())->SetElement(6);
    compat::SurfacePtr drawn;
    // The capture is queued for 0.5 and runs inside Advance(1), so `drawn` is filled only after
    // that call.
    compat::GetHeadless().At(
        0.5, [&] { drawn = compat::CaptureWindowFromScreen(offScreen->GetPaletteController()->Window()); });
    compat::GetHeadless().Advance(1);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(pixelcompare::DifferentPixelsKeepingScreenshots(shown.get(), drawn.get(), "periodic-table-gtk"), 0)
        << "screenshots written to " << std::filesystem::temp_directory_path();
}

}  // namespace

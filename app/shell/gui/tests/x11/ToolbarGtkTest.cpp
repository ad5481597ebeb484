// The tools toolbar under GTK: its window comes up where the model puts it, the X server shows
// what the headless backend draws for it, a button pressed through the X server chooses the
// button's tool, and a menu button's press pops its menu up.
#include "MacXMLToolbar.h"

#include "AppModelTestBed.h"
#include "CurrentTool.h"
#include "GuiContext.h"
#include "GuiModelServices.h"
#include "GuiTestKit.h"
#include "GuiTools.h"

#include "compatHeadless.h"
#include "compatPlatform.h"

#include "PixelCompare.h"
#include "XTestKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

// The X11 headers come last: their macros would clash with the others.
#include <gdk/gdkx.h>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using namespace ToolbarContext;
using namespace XMLToolbars;

const char* const kCommands = R"(<CommandSet>
  <CommandDefinition><Command command="chooseBondTool_Solid"/></CommandDefinition>
  <CommandDefinition><Command command="chooseRingTool_Benzene"/></CommandDefinition>
</CommandSet>)";

const char* const kToolbar = R"(<Toolbar uniqueID="tools" defaultLocation="200,160" columnWidth="30" rowHeight="30">
  <Title>Tools</Title>
  <Button row="1" column="1" buttonStyle="toggle" titleMode="bottom"><Title>B</Title>
    <Command command="chooseBondTool_Solid"/></Button>
  <Button row="1" column="2" buttonStyle="toggle" titleMode="bottom"><Title>R</Title>
    <Command command="chooseRingTool_Benzene"/></Button>
</Toolbar>)";

template <typename Step>
void RunFor(double seconds, double at, Step step)
{
    compat::InstallEventLoopTimer(at, 0, [&](compat::EventLoopTimerRef) { step(); });
    compat::InstallEventLoopTimer(seconds, 0, [](compat::EventLoopTimerRef) { compat::QuitApplicationEventLoop(); });
    compat::RunApplicationEventLoop();
}

class ToolbarGtk : public guikit::ContextTest {
protected:
    ToolbarGtk()
    {
        SetUpContext();
        InstallGuiModelServices();
        ResetCurrentToolForTesting();
    }
    ~ToolbarGtk() override { ResetCurrentToolForTesting(); }

    // The program's tool commands in the current context, sent to the registry.
    static void SetUpContext()
    {
        RegisterToolCommands();
        SAddToolDefinitions(ToolDefinitions());
        CommandSet::SLoadCommands(*guikit::Root(kCommands));
        Command::SSetSender(nullptr);
    }

    std::shared_ptr<MacXMLToolbar> MakeToolbar()
    {
        const auto parser = LiteXMLParser::SCreate(std::string(kToolbar));
        ToolbarModel::SCreateAToolbar(parser, parser->GetNthElement(0));
        auto toolbar = std::dynamic_pointer_cast<MacXMLToolbar>(Context::SGetToolbarByID("tools"));
        if (toolbar)
            toolbar->Show(true);
        return toolbar;
    }

    testbed::TestServices services;
};

TEST_F(ToolbarGtk, ShowsAsDrawnHeadlessAndAPressedButtonChoosesItsTool)
{
    if (const std::string why = xtestkit::WhyXTestIsUnavailable(); !why.empty())
        GTEST_SKIP() << why;

    auto onScreen = MakeToolbar();
    ASSERT_TRUE(onScreen);
    compat::WindowRef window = onScreen->GetNativeWindow();
    ASSERT_TRUE(window && window->IsVisible());
    const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
    EXPECT_EQ(content.left, 200);
    EXPECT_EQ(content.top, 160 - CocoaToolbarModel::kTitleStripHeight);
    compat::SurfacePtr shown;
    RunFor(1.0, 0.6, [&] { shown = compat::CaptureWindowFromScreen(window); });
    ASSERT_TRUE(shown);

    // A click on the ring button through the X server.
    const compat::Rect ring = onScreen->GetButtonWrapperWithTag(2)->GetScreenRect();
    Display* display = xtestkit::XDisplay();
    XTestFakeMotionEvent(display, -1, (ring.left + ring.right) / 2, (ring.top + ring.bottom) / 2, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    RunFor(1.0, 0.5, [] {});
    EXPECT_EQ(GetCurrentTool(), kRingTool);
    EXPECT_EQ(GetCurrentToolSubType(), 12);

    // The same toolbar drawn headless, in a context where no tool was chosen yet. The GTK bar
    // and its window go before the backend changes.
    onScreen.reset();
    Context::SSetCurrentContext(nullptr);
    context.reset();
    compat::UseHeadlessBackend();
    context = Context::SCreate(30);
    Context::SSetCurrentContext(context);
    SetUpContext();
    const auto offScreen = MakeToolbar();
    ASSERT_TRUE(offScreen);
    compat::SurfacePtr drawn;
    compat::GetHeadless().At(0.5, [&] { drawn = compat::CaptureWindowFromScreen(offScreen->GetNativeWindow()); });
    compat::GetHeadless().Advance(1);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(pixelcompare::DifferentPixelsKeepingScreenshots(shown.get(), drawn.get(), "toolbar-gtk"), 0)
        << "screenshots written to " << std::filesystem::temp_directory_path();
}

TEST_F(ToolbarGtk, AMenuButtonPopsItsMenuUpOnPressAndTheReleaseOverAnItemRunsIt)
{
    if (const std::string why = xtestkit::WhyXTestIsUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    CommandSet::SLoadCommands(*guikit::Root(R"(<CommandSet>
        <CommandDefinition><Command command="chooseEdittingTool_Eraser"/></CommandDefinition></CommandSet>)"));
    const auto parser = LiteXMLParser::SCreate(std::string(R"(<Toolbar uniqueID="menus" defaultLocation="200,160"
        columnWidth="30" rowHeight="30"><Button buttonStyle="menu" titleMode="bottom"><Title>M</Title><Menu uniqueID="m">
          <TextMenuItem><Title>Eraser</Title><Command command="chooseEdittingTool_Eraser"/></TextMenuItem>
        </Menu></Button></Toolbar>)"));
    ToolbarModel::SCreateAToolbar(parser, parser->GetNthElement(0));
    const auto toolbar = std::dynamic_pointer_cast<MacXMLToolbar>(Context::SGetToolbarByID("menus"));
    ASSERT_TRUE(toolbar);
    toolbar->Show(true);
    RunFor(0.5, 0.1, [] {});
    const compat::Rect button = toolbar->GetButtonWrapperWithTag(1)->GetScreenRect();
    ASSERT_FALSE(button.IsEmpty());

    // Press on the button, slide into the menu's first item below it, release there; Escape at
    // the end closes a menu left open. The menu runs a loop of its own, so the input comes from
    // a thread on a connection of its own.
    std::thread input([button] {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return;
        const auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
        pause(300);
        XTestFakeMotionEvent(display, -1, (button.left + button.right) / 2, (button.top + button.bottom) / 2,
                             CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XFlush(display);
        pause(700);
        XTestFakeMotionEvent(display, -1, button.left + 20, button.bottom + 12, CurrentTime);
        XFlush(display);
        pause(300);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        pause(800);
        const KeyCode escape = XKeysymToKeycode(display, XK_Escape);
        XTestFakeKeyEvent(display, escape, True, CurrentTime);
        XTestFakeKeyEvent(display, escape, False, CurrentTime);
        XFlush(display);
        XCloseDisplay(display);
    });
    RunFor(2.5, 0, [] {});
    input.join();
    EXPECT_EQ(GetCurrentTool(), kDeleteTool);
}

}  // namespace

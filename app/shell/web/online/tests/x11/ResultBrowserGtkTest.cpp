// The result window under GTK: a page from a local file is laid out by the web engine (a block
// where its style puts it, coloured by its own script) and the page's script reads a string of
// the GUI description through the "Zelvane" object.
#include "MacBrowserModel.h"

#include "FileReference.h"
#include "GuiContext.h"
#include "GuiStatusBroadcaster.h"
#include "PlatformTestSupport.h"

#include "compatEvents.h"
#include "compatPlatform.h"

#include "PixelCompare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using ToolbarContext::StatusBroadcaster;

// Runs the event loop until the condition holds or the time is up; whether it held.
bool RunUntil(const std::function<bool()>& done, double seconds)
{
    bool held = false;
    compat::EventLoopTimerRef poll = compat::InstallEventLoopTimer(0.1, 0.1, [&](compat::EventLoopTimerRef) {
        if (done()) {
            held = true;
            compat::QuitApplicationEventLoop();
        }
    });
    compat::EventLoopTimerRef limit = compat::InstallEventLoopTimer(
        seconds, 0, [](compat::EventLoopTimerRef) { compat::QuitApplicationEventLoop(); });
    compat::RunApplicationEventLoop();
    for (compat::EventLoopTimerRef timer : {poll, limit})
        if (compat::IsEventLoopTimerInstalled(timer))
            compat::RemoveEventLoopTimer(timer);
    return held;
}

// The colour (0xRRGGBB) at a point of the window's content as the X server shows it.
std::uint32_t ShownColour(compat::WindowRef window, int x, int y)
{
    const compat::SurfacePtr shown = compat::CaptureWindowFromScreen(window);
    return shown ? pixelcompare::PixelAt(shown.get(), x, y) & 0xFFFFFFu : 0xFFFFFFFFu;
}

class ResultBrowserGtk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!compat::UseGtkBackend()) {
            if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
                ADD_FAILURE() << "no X display could be opened";
            GTEST_SKIP() << "no X display";
        }
        ToolbarContext::Context::SSetCurrentContext(nullptr);
        context = ToolbarContext::Context::SCreate(30);
        ToolbarContext::Context::SSetCurrentContext(context);
    }
    void TearDown() override { ToolbarContext::Context::SSetCurrentContext(nullptr); }

    std::shared_ptr<ToolbarContext::Context> context;
    // A space in the folder's name: the page's address must escape it.
    platformtest::TempFolder folder{"result browser"};
};

TEST_F(ResultBrowserGtk, ALocalPageIsLaidOutAndItsScriptReadsATagThroughZelvane)
{
    StatusBroadcaster::SAddSource({0, ToolbarContext::kDataSourceString, "t.greeting", {}}, false);
    StatusBroadcaster::SSetSourcedString(StatusBroadcaster::SGetDataSourceFromTag("t.greeting"), "Hello \"Zelvane\"");
    platformtest::WriteFile(folder.Path() / "Start page.htm", R"html(<!DOCTYPE html>
<html><head><title>not yet</title></head>
<body style="margin:0;background:#ffffff">
<div id="block" style="position:absolute;left:40px;top:60px;width:200px;height:100px;background:rgb(255,0,0)"></div>
<script>
var z = window.Zelvane;
var text = z.stringForTag("t.greeting");
var others = z.stringForTag("t.unknown") === "" && z.imageForTag("t.unknown") === null &&
             z.stringArrayForTag("t.unknown").length === 0 && z.setContent === undefined;
if (others)
  document.getElementById("block").style.background = "rgb(0,160,0)";
document.title = text;
</script></body></html>)html");

    MacBrowserModel browser("TESTBROWSERID", "Result Browser Test", "ToolBars:Result Browser Test:Application");
    browser.SetStartFile(
        FileReference::SCreate(FileReference::SConvertStringToUniString((folder.Path() / "Start page.htm").string())));
    browser.SetLocation({120, 100}, false);
    browser.Show(true);
    compat::WebView* view = browser.GetBrowserWindow()->GetWebView();
    ASSERT_TRUE(view);
    compat::WindowRef window = browser.GetBrowserWindow()->Window();
    ASSERT_TRUE(window && window->IsVisible());

    ASSERT_TRUE(RunUntil([&] { return view->Title() == "Hello \"Zelvane\""; }, 20)) << "title: " << view->Title();
    // The engine paints a moment after the script ran.
    EXPECT_TRUE(RunUntil([&] { return ShownColour(window, 140, 110) == 0x00A000; }, 5))
        << std::hex << ShownColour(window, 140, 110);
    EXPECT_EQ(ShownColour(window, 20, 20), 0xFFFFFFu);
    EXPECT_EQ(ShownColour(window, 300, 300), 0xFFFFFFu);

    // HTML content replaces the page, laid out again.
    browser.SetContent("<html><body style=\"margin:0\"><div style=\"margin-left:100px;width:50px;height:300px;"
                       "background:rgb(0,0,200)\"></div><script>document.title = Zelvane.stringForTag('t.greeting') "
                       "+ ' again'</script></body></html>",
                       kMIMETypeHTML);
    ASSERT_TRUE(RunUntil([&] { return view->Title() == "Hello \"Zelvane\" again"; }, 20));
    EXPECT_TRUE(RunUntil([&] { return ShownColour(window, 120, 200) == 0x0000C8; }, 5))
        << std::hex << ShownColour(window, 120, 200);
    EXPECT_EQ(ShownColour(window, 40, 110), 0xFFFFFFu);
    browser.Show(false);
}

}  // namespace

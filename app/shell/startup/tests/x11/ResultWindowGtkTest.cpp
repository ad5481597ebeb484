// The hot-link result window of the program itself under X: left open at the last run, it comes
// back at start with its start page from the user's items folder, laid out by the web engine; the
// page's script reads a string of the GUI description through the "Zelvane" object, a link to a
// folder goes nowhere and a link to a page opens it in the window.
#include "DrawingProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using drawx::Program;

using ResultWindowGtk = drawx::DrawingWindowTest;

// The block is green only when the script got the serif font's name and empty answers for an
// unknown tag; it also writes the name into the page.
constexpr const char* kStartPage = R"html(<!DOCTYPE html>
<html><head><title>start</title></head><body style="margin:0;background:#ffffff">
<div id="block" style="position:absolute;left:40px;top:60px;width:200px;height:100px;background:rgb(255,0,0)"></div>
<p id="name" style="position:absolute;left:40px;top:200px;margin:0"></p>
<a href="." style="position:absolute;left:40px;top:300px;width:150px;height:40px;background:rgb(230,230,0)"></a>
<a href="second.htm" style="position:absolute;left:220px;top:300px;width:150px;height:40px;background:rgb(128,128,128)"></a>
<script>
var name = Zelvane.stringForTag("defaultSerifFont");
document.getElementById("name").textContent = name;
if (name === "Times" && Zelvane.stringForTag("no.such.tag") === "" && Zelvane.imageForTag("no.such.tag") === null &&
    Zelvane.stringArrayForTag("no.such.tag").length === 0)
  document.getElementById("block").style.background = "rgb(0,160,0)";
</script></body></html>)html";

// Where the second link leads: a blue block where the first page had its green one.
constexpr const char* kSecondPage = R"html(<!DOCTYPE html>
<html><body style="margin:0;background:#ffffff">
<div style="position:absolute;left:40px;top:60px;width:200px;height:100px;background:rgb(0,0,200)"></div>
</body></html>)html";

std::uint32_t Colour(const drawx::Surface& shot, int x, int y)
{
    return pixelcompare::PixelAt(shot.get(), x, y) & 0xFFFFFFu;
}

TEST_F(ResultWindowGtk, TheStartPageIsLaidOutReadsATagThroughZelvaneAndFollowsItsLinks)
{
    Program program(m_display, "result-window", {});
    std::filesystem::create_directories(program.Path("MyItems/HotLink"));
    program.Write("MyItems/HotLink/HotLink.htm", kStartPage);
    program.Write("MyItems/HotLink/second.htm", kSecondPage);
    // The items folder of the user's own first, and the result window as it was left.
    program.Write(".config/tolvarine/org.tolvarine.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                  "\t<key>Zelvane 14.0:Zelvane Items Paths</key>\n\t<array><string>file://" +
                      program.Path("MyItems").string() + "/" + "</string></array>\n</dict>\n</plist>\n");
    program.Write(".config/tolvarine/org.tolvarine.Tolvarine.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                  "\t<key>Installation Kind</key>\n\t<integer>1</integer>\n"
                  "\t<key>Installation Folder</key>\n\t<string></string>\n"
                  "\t<key>ToolBars:HOTLINKBROWSERID:Application:Palette Visible</key>\n\t<integer>1</integer>\n"
                  "</dict>\n</plist>\n");
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    Window result = 0;
    for (int i = 0; i < 100 && !result; ++i) {
        result = program.Titled("Derrowind HotLink");
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_NE(result, 0u) << "the result window came back at start";

    // The page's own process lays it out a moment after the window shows.
    std::uint32_t block = 0;
    for (int i = 0; i < 150 && block != 0x00A000; ++i) {
        block = Colour(program.Capture(result), 140, 110);
        std::this_thread::sleep_for(100ms);
    }
    const drawx::Surface shot = program.Capture(result);
    EXPECT_EQ(Colour(shot, 140, 110), 0x00A000u) << "red: the script did not get its answers; other: not laid out";
    EXPECT_EQ(Colour(shot, 20, 20), 0xFFFFFFu) << "the block sits where its style puts it";
    EXPECT_EQ(Colour(shot, 300, 110), 0xFFFFFFu);
    // The name the script wrote is text below the block.
    EXPECT_GT(drawx::DarkPixels(shot.get(), 40, 200, 200, 230).count, 20) << "the script wrote the name";
    EXPECT_EQ(drawx::DarkPixels(shot.get(), 40, 240, 400, 290).count, 0);

    // A link to a folder goes nowhere; a link to a page opens it in the window.
    program.Click(result, 100, 320);
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(Colour(program.Capture(result), 140, 110), 0x00A000u) << "the folder link left the page";
    program.Click(result, 280, 320);
    for (int i = 0; i < 100 && block != 0x0000C8; ++i) {
        std::this_thread::sleep_for(100ms);
        block = Colour(program.Capture(result), 140, 110);
    }
    EXPECT_EQ(block, 0x0000C8u) << "the page link opened its page in the window";
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(program.Errors(), "");
}

}  // namespace

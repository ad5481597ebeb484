/*
 * Checks the browser model first through its policy functions, which need no window, and then
 * through a headless web view that records its loads. Content given to the model is loaded into
 * the view, links pass through the policy and stay, leave by the external opener or do nothing,
 * and page scripts can reach a short list of look-ups. A view exists just while the browser is
 * shown: hiding removes it, and showing again makes a new one that repeats the last content. The
 * idle timer follows the same life, driven here by the headless clock. The fixture supplies a
 * fresh context, a temporary folder and a recording opener.
 */
#include "MacBrowserModel.h"

#include "FileReference.h"
#include "GuiContext.h"
#include "GuiStatusBroadcaster.h"
#include "PlatformTestSupport.h"

#include "compatEvents.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatTicks.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ResultBrowserPolicy, WebPagesStayAndOtherSchemesLeave)
{
    platformtest::TempFolder folder("browser-policy");
    using compat::WebPolicy;
    // The two decisions mirror each other: an address the view may load in place goes outside when
    // a new window is asked for, while a mail link leaves on plain navigation. A relative address
    // has no scheme to judge by and never goes outside.
    const struct {
        std::string url;
        WebPolicy navigation;
        bool navigationOutside;
        WebPolicy newWindow;
        bool newWindowOutside;
    } cases[] = {
        {"http://example.org/", WebPolicy::Use, false, WebPolicy::Ignore, true},
        {"HTTPS://example.org/", WebPolicy::Use, false, WebPolicy::Ignore, true},
        {"about:blank", WebPolicy::Use, false, WebPolicy::Ignore, true},
        {"mailto:someone@example.org", WebPolicy::Ignore, true, WebPolicy::Use, false},
        {"file:///tmp/x.htm", WebPolicy::Use, false, WebPolicy::Ignore, true},
        {"relative/page.htm", WebPolicy::Ignore, false, WebPolicy::Use, false},
    };
    for (const auto& c : cases) {
        // Starts as true so that a function that forgot to write false would be caught. The second
        // call then gets whatever the first one left.
        bool outside = true;
        EXPECT_EQ(DecidePolicyForNavigation(c.url, outside), c.navigation) << c.url;
        EXPECT_EQ(outside, c.navigationOutside) << c.url;
        EXPECT_EQ(DecidePolicyForNewWindow(c.url, outside), c.newWindow) << c.url;
        EXPECT_EQ(outside, c.newWindowOutside) << c.url;
    }
    // An existing folder is refused even though the flag is true, while a path that does not exist
    // is let through. With the flag false, a web address is refused.
    EXPECT_EQ(DecidePolicyForMIMEType(FileURLForPath(folder.Path().string()), true), WebPolicy::Ignore);
    EXPECT_EQ(DecidePolicyForMIMEType(FileURLForPath((folder.Path() / "none.htm").string()), true), WebPolicy::Use);
    EXPECT_EQ(DecidePolicyForMIMEType("http://h/a.pdf", false), WebPolicy::Ignore);
    // A path becomes an address the web view reads back as the same file.
    EXPECT_EQ(FileURLForPath("/a b/Zelvane Items/#1%.htm"), "file:///a%20b/Zelvane%20Items/%231%25.htm");
}

// Counts the calls of OnIdle, which makes the timer's firings visible to the tests.
class Idle : public MacBrowserModel {
public:
    Idle()
        : MacBrowserModel("TESTBROWSERID", "Test Browser", "ToolBars:Test Browser:Application")
    {
    }
    void OnIdle() override { ++idles; }
    int idles = 0;
};

class ResultBrowser : public ::testing::Test {
protected:
    ResultBrowser()
        : headless(compat::UseHeadlessBackend())
    {
        ToolbarContext::Context::SSetCurrentContext(nullptr);
        context = ToolbarContext::Context::SCreate(30);
        ToolbarContext::Context::SSetCurrentContext(context);
        MacBrowserModel::SetExternalOpener([this](const std::string& url) { opened.push_back(url); });
    }
    ~ResultBrowser() override
    {
        // The opener captures this, so it has to be removed before the fixture goes.
        MacBrowserModel::SetExternalOpener(nullptr);
        ToolbarContext::Context::SSetCurrentContext(nullptr);
    }
    // Writes the page into the temporary folder and returns a reference to it, in the form
    // SetStartFile and SetWaitFile take.
    std::shared_ptr<FileReference> Page(const std::string& name, const std::string& html)
    {
        platformtest::WriteFile(folder.Path() / name, html);
        return FileReference::SCreate(FileReference::SConvertStringToUniString((folder.Path() / name).string()));
    }
    compat::Headless& headless;
    std::shared_ptr<ToolbarContext::Context> context;
    platformtest::TempFolder folder{"browser"};
    std::vector<std::string> opened;
};

// Needs a browser that is showing, and throws otherwise because a reference cannot be null. The
// result belongs to the current window: after Show(false) it must be fetched anew.
compat::HeadlessWebView& View(MacBrowserModel& browser)
{
    auto* view = dynamic_cast<compat::HeadlessWebView*>(browser.GetBrowserWindow()->GetWebView());
    if (!view)
        throw std::runtime_error("the window has no headless web view");
    return *view;
}

TEST_F(ResultBrowser, ContentKindsAndTheWaitingPage)
{
    Idle browser;
    // Without a window there is no view to load into.
    browser.SetContent("<p>lost</p>", kMIMETypeHTML);
    browser.Show(true);
    compat::HeadlessWebView& view = View(browser);
    ASSERT_EQ(view.Loads().size(), 1u);  // "Awaiting Content"
    browser.SetContent("<html><p>one</p></html>", kMIMETypeHTML);
    browser.SetContent("<html><p>one</p></html>", kMIMETypePlainText);
    browser.SetContent("<a/>", kMIMETypeXML);
    browser.SetContent("<a/>", 7);
    // Without a waiting page an empty content changes nothing; with one, it shows.
    browser.SetContent("", kMIMETypeHTML);
    // The awaiting text, HTML, plain text and XML make four. The unknown kind 7 and the empty
    // content add none.
    ASSERT_EQ(view.Loads().size(), 4u);
    // HTML is loaded as a string with an empty base address. The other two kinds go in as data,
    // with a MIME type, and plain text is labelled "text/text".
    EXPECT_EQ(view.Loads()[1].kind, compat::WebLoad::kHTMLString);
    EXPECT_EQ(view.Loads()[1].content, "<html><p>one</p></html>");
    EXPECT_EQ(view.Loads()[1].baseURL, "");
    EXPECT_EQ(view.Loads()[2].kind, compat::WebLoad::kData);
    EXPECT_EQ(view.Loads()[2].mimeType, "text/text");
    EXPECT_EQ(view.Loads()[2].encoding, "utf-8");
    EXPECT_EQ(view.Loads()[3].mimeType, "text/xml");
    browser.SetWaitFile(Page("Wait page.htm", "<p>Searching&hellip;</p>"));
    browser.SetContent("", kMIMETypeHTML);
    ASSERT_EQ(view.Loads().size(), 5u);
    // The waiting page is requested by its file address, not read and passed on as text.
    EXPECT_EQ(view.Loads()[4].kind, compat::WebLoad::kRequest);
    EXPECT_EQ(view.Loads()[4].content, FileURLForPath((folder.Path() / "Wait page.htm").string()));
    browser.Show(false);
}

TEST_F(ResultBrowser, TheWindowShowsTheStartPageOrAwaitsContent)
{
    Idle empty;
    empty.Show(true);
    ASSERT_EQ(View(empty).Loads().size(), 1u);
    EXPECT_EQ(View(empty).Loads()[0].content, "Awaiting Content");
    EXPECT_EQ(View(empty).Loads()[0].mimeType, "text/text");
    empty.Show(false);
    // Hiding takes the view away, so whatever the window showed has to be remembered by the model.
    EXPECT_EQ(empty.GetBrowserWindow()->GetWebView(), nullptr);

    Idle browser;
    // Set before the first Show, so it takes the place of the awaiting text as the one load.
    browser.SetStartFile(Page("Start.htm", "<title>Start</title><p>Draw a structure.</p>"));
    browser.Show(true);
    ASSERT_EQ(View(browser).Loads().size(), 1u);
    EXPECT_EQ(View(browser).URL(), FileURLForPath((folder.Path() / "Start.htm").string()));
    browser.SetContent("<p>hits</p>", kMIMETypeHTML);
    // The window is made again when shown again, and shows what it showed last.
    browser.Show(false);
    browser.Show(true);
    // The new view has a single load: the last content comes straight back, without the start page
    // being loaded first.
    ASSERT_EQ(View(browser).Loads().size(), 1u);
    EXPECT_EQ(View(browser).Loads()[0].content, "<p>hits</p>");
    browser.Show(false);
}

TEST_F(ResultBrowser, LinksStayInsideLeaveForTheUsersProgramOrDoNothing)
{
    Idle browser;
    browser.Show(true);
    compat::HeadlessWebView& view = View(browser);
    // The result tells whether the view itself followed the link; where a refused link went is
    // read from the opener's record.
    EXPECT_TRUE(view.FollowLink("http://example.org/hit", false));
    EXPECT_EQ(view.URL(), "http://example.org/hit");
    // An e-mail link goes to the user's mail program; the page stays.
    EXPECT_FALSE(view.FollowLink("mailto:help@example.org", false));
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:help@example.org"});
    // A local folder: nothing happens at all.
    EXPECT_FALSE(view.FollowLink(FileURLForPath(folder.Path().string()), false));
    // The count is unchanged since the mail link, so the folder was not handed to the opener
    // either.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(view.URL(), "http://example.org/hit");
    // A link that asks for a new window opens in the user's browser.
    EXPECT_FALSE(view.FollowLink("http://example.org/new", true));
    EXPECT_EQ(opened.back(), "http://example.org/new");
    EXPECT_EQ(view.URL(), "http://example.org/hit");
    browser.Show(false);
}

TEST_F(ResultBrowser, TheIdleTimerRunsOnlyWhileShownAndCanBeHeldBack)
{
    Idle browser;
    browser.Show(true);
    ASSERT_TRUE(browser.HasIdleTimer());
    headless.Advance(1.0);
    // One second of headless time brings three calls, the rhythm the steps below are measured
    // against.
    EXPECT_EQ(browser.idles, 3);
    // Held back for 5 s: nothing fires before then.
    // The headless clock drives the tick count.
    browser.SetNextCallbackTime(compat::TickCount() / 60.0 + 5);
    headless.Advance(4.9);
    EXPECT_EQ(browser.idles, 3);
    headless.Advance(0.2);
    EXPECT_EQ(browser.idles, 4);
    // A delay shorter than the interval keeps the rhythm.
    browser.SetNextCallbackTime(compat::TickCount() / 60.0 + 0.1);
    headless.Advance(0.41);
    EXPECT_EQ(browser.idles, 5);
    browser.Show(false);
    EXPECT_FALSE(browser.HasIdleTimer());
    headless.Advance(1.0);
    EXPECT_EQ(browser.idles, 5);
    browser.Show(true);
    EXPECT_TRUE(browser.HasIdleTimer());
    // The window's close box stops the timer too; showing again starts a new one.
    compat::Event close;
    close.eventClass = compat::kEventClassWindow;
    close.kind = compat::kEventWindowClose;
    close.window = browser.GetBrowserWindow()->Window();
    // The close event goes to the window itself, not through Show(false), so the model has to
    // notice the closing and stop its timer on its own.
    compat::SendEventToEventTarget(close, browser.GetBrowserWindow()->Window()->Target());
    EXPECT_FALSE(browser.IsShowing());
    EXPECT_FALSE(browser.HasIdleTimer());
    headless.Advance(1.0);
    EXPECT_EQ(browser.idles, 5);
    browser.Show(true);
    EXPECT_TRUE(browser.HasIdleTimer());
    browser.Show(false);
}

TEST_F(ResultBrowser, PageScriptsReachOnlyTheThreeTagLookUps)
{
    using ToolbarContext::StatusBroadcaster;
    StatusBroadcaster::SAddSource({0, ToolbarContext::kDataSourceString, "t.name", {}}, false);
    StatusBroadcaster::SAddSource({0, ToolbarContext::kDataSourceStringArray, "t.list", {}}, false);
    StatusBroadcaster::SAddSource({0, ToolbarContext::kDataSourceImage, "t.swatch", {}}, false);
    StatusBroadcaster::SSetSourcedString(StatusBroadcaster::SGetDataSourceFromTag("t.name"), "Benz\"ene\n");
    StatusBroadcaster::SSetSourcedStringArray(StatusBroadcaster::SGetDataSourceFromTag("t.list"),
                                              {{1, "one", {}}, {2, "two", {}}}, false);
    StatusBroadcaster::SSetSourcedImage(StatusBroadcaster::SGetDataSourceFromTag("t.swatch"),
                                        ToolbarContext::Graphic::SCreate(ZVColor{}));
    Idle browser;
    browser.Show(true);
    const compat::HeadlessWebView& view = View(browser);
    // An answer without a value means that the script cannot call the method at all. A permitted
    // look-up that finds nothing still answers, with an empty string, an empty array or null, and
    // asking for a list as a string counts as nothing found.
    const struct {
        const char* method;
        const char* tag;
        std::optional<std::string> answer;
    } cases[] = {
        {"stringForTag", "t.name", R"("Benz\"ene\u000a")"},
        {"stringForTag", "noSuchTag", R"("")"},
        {"stringForTag", "", R"("")"},
        {"stringForTag", "t.list", R"("")"},
        {"stringArrayForTag", "t.list", R"(["one","two"])"},
        {"stringArrayForTag", "noSuchTag", "[]"},
        // A colour swatch has no file to show.
        {"imageForTag", "t.swatch", "null"},
        {"imageForTag", "noSuchTag", "null"},
        {"setContent", "t.name", std::nullopt},
        {"webView", "", std::nullopt},
        {"stringForTag:", "t.name", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(view.CallScript("Zelvane", c.method, c.tag), c.answer) << c.method << " " << c.tag;
    // The look-ups hang on the object named Zelvane; the same method on another object gets no
    // answer.
    EXPECT_EQ(view.CallScript("window", "stringForTag", "t.name"), std::nullopt);
    for (const char* name : {"stringForTag", "imageForTag", "stringArrayForTag"})
        EXPECT_TRUE(MacBrowserModel::IsSelectorAvailableToScripts(name)) << name;
    // Names are compared whole, so "stringForTag:" with its colon is refused although
    // "stringForTag" is allowed.
    for (const char* name : {"setContent", "webView", "mTheBrowserModel", "stringForTag:"})
        EXPECT_FALSE(MacBrowserModel::IsSelectorAvailableToScripts(name)) << name;
    browser.Show(false);
}

}  // namespace

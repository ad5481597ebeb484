#include "MacBrowserModel.h"

#include "FileReference.h"
#include "GuiContext.h"
#include "GuiStatusBroadcaster.h"
#include "PlatformTestSupport.h"

#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatTicks.h"

#include <gtest/gtest.h>

namespace {

TEST(ResultBrowserPages, HtmlIsReadIntoLinesAndLinks)
{
    const PageText page = ReadHTMLPage(
        "<html><head><title> Hits  &amp; more </title><style>p { color: red }</style>"
        "<script>document.write('<p>no</p>')</script></head>"
        "<body><h1>Results</h1><p>Benzene&nbsp;C<sub>6</sub>H<sub>6</sub> &#233;&#x3b1; &bogus; a &lt; b</p>"
        "<!-- <p>hidden</p> --><ul><li><a href=\"http://example.org/1?a=1&amp;b=2\">First\n  hit</a></li>"
        "<li><A HREF='mailto:x@example.org'>Mail</A><li><a name=top>no link</a><a href=\"#x\"></a></ul>"
        "last line</body></html>");
    EXPECT_EQ(page.title, "Hits & more");
    EXPECT_EQ(page.lines,
              (std::vector<std::string>{"Results",
                                        "Benzene\xc2\xa0"
                                        "C6H6 \xc3\xa9\xce\xb1 &bogus; a < b",
                                        "First hit", "Mail", "no link", "last line"}));
    ASSERT_EQ(page.links.size(), 3u);
    EXPECT_EQ(page.links[0].href, "http://example.org/1?a=1&b=2");
    EXPECT_EQ(page.links[0].text, "First hit");
    EXPECT_EQ(page.links[1].href, "mailto:x@example.org");
    EXPECT_EQ(page.links[2].text, "#x");
}

TEST(ResultBrowserPages, MalformedAndHugePagesStayBounded)
{
    const struct {
        std::string html;
        std::vector<std::string> lines;
    } cases[] = {
        {"<p>open <b", {"open"}},     {"text <!-- never closed", {"text"}},
        {"<script>never closed", {}}, {"&#99999999; &#x110000; &#;", {"&#99999999; \xef\xbf\xbd &#;"}},
        {"<a href=>x</a>", {"x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadHTMLPage(c.html).lines, c.lines) << c.html;
    std::string many;
    for (int i = 0; i < 6000; ++i)
        many += "<p>x</p><a href=\"http://h/\">l</a>";
    const PageText page = ReadHTMLPage(many);
    EXPECT_EQ(page.lines.size(), kMaxPageLines);
    EXPECT_EQ(page.links.size(), kMaxPageLinks);
    EXPECT_EQ(ReadHTMLPage(std::string(kMaxPageBytes + 10, 'a')).lines.at(0).size(), kMaxPageBytes);
    EXPECT_EQ(ReadPlainPage("a\r\nb\rc\n\n").lines, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ResultBrowserPolicy, WebPagesStayAndOtherSchemesLeave)
{
    platformtest::TempFolder folder("browser-policy");
    const struct {
        std::string url;
        NavigationPolicy navigation;
        bool navigationOutside;
        NavigationPolicy newWindow;
        bool newWindowOutside;
    } cases[] = {
        {"http://example.org/", NavigationPolicy::kUse, false, NavigationPolicy::kIgnore, true},
        {"HTTPS://example.org/", NavigationPolicy::kUse, false, NavigationPolicy::kIgnore, true},
        {"mailto:someone@example.org", NavigationPolicy::kIgnore, true, NavigationPolicy::kUse, false},
        {"file:///tmp/x.htm", NavigationPolicy::kUse, false, NavigationPolicy::kIgnore, true},
        {"relative/page.htm", NavigationPolicy::kIgnore, false, NavigationPolicy::kUse, false},
    };
    for (const auto& c : cases) {
        bool outside = true;
        EXPECT_EQ(DecidePolicyForNavigation(c.url, outside), c.navigation) << c.url;
        EXPECT_EQ(outside, c.navigationOutside) << c.url;
        EXPECT_EQ(DecidePolicyForNewWindow(c.url, outside), c.newWindow) << c.url;
        EXPECT_EQ(outside, c.newWindowOutside) << c.url;
    }
    EXPECT_EQ(DecidePolicyForMIMEType("file://" + folder.Path().string(), "text/html"), NavigationPolicy::kIgnore);
    EXPECT_EQ(DecidePolicyForMIMEType("http://h/a.pdf", "application/pdf"), NavigationPolicy::kIgnore);
    EXPECT_EQ(DecidePolicyForMIMEType("http://h/", "text/html; charset=utf-8"), NavigationPolicy::kUse);
}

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
        MacBrowserModel::SetExternalOpener(nullptr);
        ToolbarContext::Context::SSetCurrentContext(nullptr);
    }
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

TEST_F(ResultBrowser, ContentKindsAndTheWaitingPage)
{
    Idle browser;
    browser.SetContent("<html><p>one</p></html>", kMIMETypeHTML);
    EXPECT_EQ(browser.GetMIMEType(), "text/html");
    EXPECT_EQ(browser.GetPage().lines, std::vector<std::string>{"one"});
    browser.SetContent("<html><p>one</p></html>", kMIMETypePlainText);
    EXPECT_EQ(browser.GetMIMEType(), "text/text");
    EXPECT_EQ(browser.GetPage().lines, std::vector<std::string>{"<html><p>one</p></html>"});
    browser.SetContent("<a/>", 7);
    EXPECT_EQ(browser.GetMIMEType(), "text/text");
    // Without a waiting page an empty content changes nothing; with one, it shows.
    browser.SetContent("", kMIMETypeHTML);
    EXPECT_EQ(browser.GetPage().lines, std::vector<std::string>{"<html><p>one</p></html>"});
    browser.SetWaitFile(Page("Wait.htm", "<p>Searching&hellip;</p><p>please wait</p>"));
    browser.SetContent("", kMIMETypeHTML);
    EXPECT_EQ(browser.GetPage().lines, (std::vector<std::string>{"Searching\xe2\x80\xa6", "please wait"}));
    EXPECT_EQ(browser.GetPageURL().rfind("file://", 0), 0u);
}

TEST_F(ResultBrowser, TheWindowShowsTheStartPageOrAwaitsContent)
{
    Idle empty;
    empty.Show(true);
    ASSERT_TRUE(empty.GetBrowserWindow());
    EXPECT_EQ(empty.GetPage().lines, std::vector<std::string>{"Awaiting Content"});
    empty.Show(false);

    Idle browser;
    browser.SetStartFile(Page("Start.htm",
                              "<title>Start</title><p>Draw a structure.</p>"
                              "<a href=\"mailto:help@example.org\">Help</a>"));
    browser.Show(true);
    const auto& controls = browser.GetBrowserWindow()->Controls();
    std::vector<std::string> titles;
    for (const auto& control : controls)
        titles.push_back(control.title);
    // The link's text stays in the text; the link itself follows as a button.
    EXPECT_EQ(titles, (std::vector<std::string>{"Start", "Draw a structure.", "Help", "Help"}));
    // A link the window cannot load leaves it for the user's program; the page stays.
    EXPECT_TRUE(browser.GetBrowserWindow()->ClickAt(controls.back().frame.left + 2, controls.back().frame.top + 2));
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:help@example.org"});
    EXPECT_EQ(browser.GetPage().title, "Start");
    browser.FollowLink("http://example.org/new", true);
    EXPECT_EQ(opened.back(), "http://example.org/new");
    browser.Show(false);
}

TEST_F(ResultBrowser, TheIdleTimerRunsOnlyWhileShownAndCanBeHeldBack)
{
    Idle browser;
    browser.Show(true);
    ASSERT_TRUE(browser.HasIdleTimer());
    headless.Advance(1.0);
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
    browser.Show(false);
}

TEST_F(ResultBrowser, PageScriptsReachOnlyTheThreeTagLookUps)
{
    EXPECT_EQ(MacBrowserModel::StringForTag("noSuchTag"), "");
    EXPECT_EQ(MacBrowserModel::ImageForTag("noSuchTag"), std::nullopt);
    EXPECT_TRUE(MacBrowserModel::StringArrayForTag("noSuchTag").empty());
    EXPECT_EQ(MacBrowserModel::StringForTag(""), "");
    for (const char* name : {"stringForTag", "imageForTag", "stringArrayForTag"})
        EXPECT_TRUE(MacBrowserModel::IsSelectorAvailableToScripts(name)) << name;
    for (const char* name : {"setContent", "webView", "mTheBrowserModel", "stringForTag:"})
        EXPECT_FALSE(MacBrowserModel::IsSelectorAvailableToScripts(name)) << name;
}

}  // namespace

/*
 * Checks how tagged texts and images become script source and script answers, and which policy
 * questions a headless web view puts to its delegate. The first test compares generated source
 * with direct answers from one table, so both must escape alike. The second drives a view through
 * a recording delegate, then compares the ordered log with the view's address and load list.
 */
#include "compatWebView.h"

#include "compatPlatform.h"

#include <gtest/gtest.h>

namespace {

using compat::HeadlessWebView;
using compat::WebPolicy;

TEST(WebScriptObject, TextsOfAnyKindStayLiteralsOfTheScript)
{
    compat::WebScriptTable table;
    table.strings = {{"__proto__", "a\"b\\c\nd\xe2\x80\xa8</script>"}, {"bad", "x\xff\xc0\x80y"}};
    table.images = {{"logo", {"/a \"b\"/logo.png", 16, 8}}};
    table.stringArrays = {{"list", {"one", "t\two"}}};
    const std::string source = compat::WebScriptObjectSource("Zelvane", table);
    // Tags are Map keys, never property names of an object literal.
    EXPECT_NE(source.find(R"(new Map([["__proto__","a\"b\\c\u000ad\u2028</script>"],["bad","x\ufffd\ufffd\ufffdy"]]))"),
              std::string::npos)
        << source;
    EXPECT_NE(source.find(R"(new Map([["logo",["/a \"b\"/logo.png",16,8]]]))"), std::string::npos) << source;
    EXPECT_NE(source.find(R"(new Map([["list",["one","t\u0009wo"]]]))"), std::string::npos) << source;
    EXPECT_NE(source.find(R"(Object.defineProperty(window, "Zelvane")"), std::string::npos) << source;

    const struct {
        const char* method;
        const char* tag;
        // An empty optional means the method is unknown, unlike a known method with a missing tag,
        // which answers "", null or [].
        std::optional<std::string> answer;
    } cases[] = {
        {"stringForTag", "__proto__", R"("a\"b\\c\u000ad\u2028</script>")"},
        {"stringForTag", "logo", R"("")"},
        {"imageForTag", "logo", R"(["/a \"b\"/logo.png",16,8])"},
        {"imageForTag", "list", "null"},
        {"stringArrayForTag", "list", R"(["one","t\u0009wo"])"},
        {"stringArrayForTag", "none", "[]"},
        {"toString", "", std::nullopt},
        {"constructor", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compat::WebScriptAnswer(table, c.method, c.tag), c.answer) << c.method << " " << c.tag;
}

// Keeps all three kinds of question in one list, so their relative order can be checked.
class Recorder : public compat::WebViewDelegate {
public:
    WebPolicy DecideNavigation(const std::string& url) override
    {
        asked.push_back("go " + url);
        return url.rfind("http", 0) == 0 ? WebPolicy::Use : WebPolicy::Ignore;
    }
    WebPolicy DecideNewWindow(const std::string& url) override
    {
        asked.push_back("new " + url);
        return WebPolicy::Use;
    }
    WebPolicy DecideResponse(const std::string& url, const std::string& type, bool canShow) override
    {
        asked.push_back("response " + url + " " + type + (canShow ? " shown" : " not shown"));
        return canShow ? WebPolicy::Use : WebPolicy::Ignore;
    }
    std::vector<std::string> asked;
};

TEST(HeadlessWebView, RequestsAskTheDelegateAsTheEngineWould)
{
    // Must precede Create, since the cast below needs a HeadlessWebView.
    compat::UseHeadlessBackend();
    const std::unique_ptr<compat::WebView> made = compat::WebView::Create(nullptr, {});
    auto* view = dynamic_cast<HeadlessWebView*>(made.get());
    ASSERT_TRUE(view);
    Recorder delegate;
    view->SetPolicyDelegate(&delegate);
    view->LoadHTMLString("<p>x</p>", {});
    EXPECT_EQ(view->URL(), "about:blank");
    EXPECT_TRUE(view->FollowLink("http://h/page", false));
    EXPECT_FALSE(view->FollowLink("http://h/paper.PDF?x=1", false));
    EXPECT_FALSE(view->FollowLink("mailto:a@b", false));
    EXPECT_FALSE(view->FollowLink("http://h/other", true));
    EXPECT_EQ(view->URL(), "http://h/page");
    // The HTML string asks nothing, the refused mailto link never reaches a response question, and
    // the new-window link asks only its own.
    EXPECT_EQ(delegate.asked,
              (std::vector<std::string>{
                  "go http://h/page", "response http://h/page text/html shown", "go http://h/paper.PDF?x=1",
                  "response http://h/paper.PDF?x=1 application/pdf not shown", "go mailto:a@b", "new http://h/other"}));
    // Stops the test here on a wrong size, before index 1 is read.
    ASSERT_EQ(view->Loads().size(), 2u);
    EXPECT_EQ(view->Loads()[1].kind, compat::WebLoad::kRequest);
    // Nothing is published yet: a page script finds no object.
    EXPECT_EQ(view->CallScript("Zelvane", "stringForTag", "x"), std::nullopt);
}

}  // namespace

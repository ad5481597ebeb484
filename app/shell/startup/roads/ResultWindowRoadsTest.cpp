// The hot-link result window in the program as it starts itself: its command shows it with the
// program's own start page in a web view, the page's scripts find the GUI description's strings
// on the "Zelvane" object, its links stay, leave or go nowhere as their kind says, and hiding it
// stops its idle work.
#include "ProgramRoads.h"

#include "GuiContext.h"
#include "MacBrowserModel.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

constexpr CommandNumber kToggleHotlinkWindow = 104;

std::shared_ptr<MacBrowserModel> ResultWindow()
{
    return std::dynamic_pointer_cast<MacBrowserModel>(ToolbarContext::Context::SGetToolbarByID("HOTLINKBROWSERID"));
}

TEST(ResultWindowRoad, ItsCommandShowsTheStartPageWhoseScriptsReadTheGuiAndWhoseLinksFollowTheirKind)
{
    const std::shared_ptr<MacBrowserModel> browser = ResultWindow();
    ASSERT_TRUE(browser) << "start-up made the result window";
    std::vector<std::string> opened;
    MacBrowserModel::SetExternalOpener([&](const std::string& url) { opened.push_back(url); });

    ASSERT_EQ(RunCommand(kToggleHotlinkWindow), compat::noErr);
    ASSERT_TRUE(browser->IsShowing());
    EXPECT_TRUE(browser->HasIdleTimer());
    auto* view = dynamic_cast<compat::HeadlessWebView*>(browser->GetBrowserWindow()->GetWebView());
    ASSERT_TRUE(view);
    ASSERT_FALSE(view->Loads().empty());
    EXPECT_EQ(view->Loads().front().kind, compat::WebLoad::kRequest);
    EXPECT_EQ(view->Loads().front().content,
              FileURLForPath((StagedData() / "SpecialPurpose" / "HotLink" / "HotLink.htm").string()));
    EXPECT_EQ(view->CallScript("Zelvane", "stringForTag", "defaultSerifFont"), "\"Times\"");
    EXPECT_EQ(view->CallScript("Zelvane", "stringForTag", "no.such.tag"), "\"\"");
    EXPECT_EQ(view->CallScript("Zelvane", "handleRightClick", "defaultSerifFont"), std::nullopt);

    // An e-mail link goes to the user's mail program, a folder nowhere; the page stays.
    const std::string start = view->URL();
    EXPECT_FALSE(view->FollowLink("mailto:help@example.org", false));
    EXPECT_FALSE(view->FollowLink(FileURLForPath(StagedData().string()), false));
    EXPECT_EQ(view->URL(), start);
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:help@example.org"});
    // A page that asks for a new window gets the user's browser.
    EXPECT_FALSE(view->FollowLink("https://example.org/hit", true));
    EXPECT_EQ(opened.back(), "https://example.org/hit");

    ASSERT_EQ(RunCommand(kToggleHotlinkWindow), compat::noErr);
    EXPECT_FALSE(browser->IsShowing());
    EXPECT_FALSE(browser->HasIdleTimer());
    EXPECT_EQ(browser->GetBrowserWindow()->GetWebView(), nullptr);
    MacBrowserModel::SetExternalOpener(nullptr);
}

}  // namespace

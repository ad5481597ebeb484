// The layer-backed view: single and double clicks told apart by the double-click interval, the
// scrolling keys left to the base view, zooming to fit and the context menu.

#include "LayerTestKit.h"

#include "ModelServices.h"
#include "ViewServices.h"
#include "ZVDocumentView.h"
#include "ZvContextMenuService.h"

#include "DocScale.h"
#include "Document.h"

#include "compatHeadless.h"
#include "compatInput.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testbed;
using layertest::OwnedPortDocument;

// Notes what the view reports, in order of arrival. A click keeps its x, cut to a whole number, so
// a test can tell whether the press or the release point was passed on.
class Recorder : public ZVDocumentViewEventDelegate {
public:
    bool HandleClick(const compat::CGPoint& p) override
    {
        events.push_back("click " + std::to_string(static_cast<int>(p.x)));
        return true;
    }
    bool HandleDoubleClick(const compat::CGPoint&) override
    {
        events.push_back("double");
        return true;
    }
    std::vector<std::string> events;
};

// A helper local to this file.
ZVAtom* AtomAtPage(Page& page, double x, double y) { return page.MakeZVAtom(ZVObject::Point(x, y, 0), nullptr, -1); }

// Members are built in the order they are declared: page refers into document, and recorder comes
// before view, which is given its address. The constructor body then fills the service slots and
// sizes the document.
class DocumentViewTest : public ::testing::Test {
protected:
    DocumentViewTest()
    {
        compat::UseHeadlessBackend();
        // Install hands back what the slot held, so emptying it first saves the earlier service
        // before InstallModelServices runs; the destructor puts it back. The text layout slot goes
        // the same way.
        m_previousModel = ZvServices::Model().Install(nullptr);
        InstallModelServices();
        m_previousText = ZvServices::TextLayout().Install(nullptr);
        InstallTextLayoutServices();
        document.Settings()[kDocSetting_Width] = ZVVariant(4000.0);
        document.Settings()[kDocSetting_Height] = ZVVariant(2000.0);
        document.Settings()[kDocSetting_WidthPages] = ZVVariant(1.0);
        document.Settings()[kDocSetting_HeightPages] = ZVVariant(1.0);
        view->SetSuperviewFrame(compat::CGRectMake(0, 0, 300, 200));
        view->SetEventDelegate(&recorder);
    }
    ~DocumentViewTest() override
    {
        // The view goes first, while the document, the recorder and the services it was used with
        // are still in place. Left to the member's own destructor, it would go only after the
        // slots were restored.
        view.reset();
        ZvServices::TextLayout().Install(m_previousText);
        ZvServices::Model().Install(m_previousModel);
    }
    // GetDblTime counts sixtieths of a second, so 30 would give 0.5 here, the unit Advance is
    // given.
    double Interval() const { return compat::GetDblTime() / 60.0; }

    TestServices services;
    OwnedPortDocument document;
    Page& page = document.NewPage();
    Recorder recorder;
    std::unique_ptr<ZVDocumentView> view = std::make_unique<ZVDocumentView>();

private:
    decltype(ZvServices::Model().Install(nullptr)) m_previousModel;
    decltype(ZvServices::TextLayout().Install(nullptr)) m_previousText;
};

TEST_F(DocumentViewTest, AClickWaitsForTheDoubleClickIntervalAndADoubleClickComesAlone)
{
    view->SetZVDocument(&document);
    compat::Headless& headless = compat::GetHeadless();

    view->MouseDown({10, 10}, 0, 1);
    view->MouseUp({10, 10}, 0, 1);
    EXPECT_TRUE(recorder.events.empty()) << "held back for the interval";
    headless.Advance(Interval() + 0.01);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"click 10"}));

    recorder.events.clear();
    view->MouseDown({20, 10}, 0, 1);
    view->MouseUp({20, 10}, 0, 1);
    // The second press comes before any Advance, with a click count of 2, and must drop the click
    // still held back; the Advance below would let that click out if it were pending.
    view->MouseDown({20, 10}, 0, 2);
    view->MouseUp({20, 10}, 0, 2);
    headless.Advance(Interval() + 0.01);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"double"}));

    // A press held past the interval clicks at its release.
    recorder.events.clear();
    view->MouseDown({30, 10}, 0, 1);
    headless.Advance(Interval() + 0.01);
    EXPECT_TRUE(recorder.events.empty());
    // No Advance follows this release, so the click has to come at once, and with the release's x
    // of 31 rather than the press's 30.
    view->MouseUp({31, 10}, 0, 1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"click 31"}));
}

TEST_F(DocumentViewTest, ScrollingKeysGoToTheBaseView)
{
    view->SetZVDocument(&document);
    for (char16_t key : {u'\xF729', u'\xF72B', u'\xF72C', u'\xF72D'})
        EXPECT_FALSE(view->KeyDown(std::u16string(1, key), std::u16string(1, key), 0, 0, false)) << int(key);
}

TEST_F(DocumentViewTest, ADrawingThatFitsZoomsToFullSizeWhateverTheZoom)
{
    AtomAtPage(page, 1000, 1000);
    AtomAtPage(page, 1400, 1200);
    // At 50 % this starts below full size, so an unchanged zoom fails the check: 40 must become
    // kScreenScale, which the percentage puts at 80.
    page.GetScale()->scale = 40;  // 50 %
    view->SetZVDocument(&document);
    view->ZoomToFit();
    EXPECT_DOUBLE_EQ(page.GetScale()->scale, kScreenScale);
    // The view is as large as the page bounds, centred on the parent.
    EXPECT_EQ(view->Frame().size.width, 300);
    EXPECT_EQ(view->Frame().size.height, 200);
}

// The context menu slot: a menu of two items (a command and an item without one) and what the
// view asked of it.
class ContextMenus : public ZvContextMenuService {
public:
    // Makes a new menu at each call. The append order sets the item numbers, counted from 1: item
    // 1 carries command 801 and item 2 carries 0.
    compat::MenuRef ContextMenuToShow(Document&, std::int16_t x, std::int16_t y) override
    {
        asked.push_back({x, y});
        compat::MenuRef menu = nullptr;
        compat::CreateNewMenu(0, 0, menu);
        compat::AppendMenuItemText(menu, "No Ring Bonds", 0, 801);
        compat::AppendMenuItemText(menu, "Title", 0, 0);
        return menu;
    }
    void RunContextCommand(Document&, CommandNumber command) override { ran.push_back(command); }
    void HandleCompletedContextMenu(Document&) override { ++cancelled; }
    std::vector<std::pair<int, int>> asked;
    std::vector<CommandNumber> ran;
    int cancelled = 0;
};

TEST_F(DocumentViewTest, ARightPressOnThePageGivesTheContextMenuAndItsEndIsTold)
{
    const auto menus = std::make_shared<ContextMenus>();
    ScopedService<ZvContextMenuService> slot{ZvServices::ContextMenus(), menus};
    view->SetZVDocument(&document);
    view->SyncToPreferredSize();
    const compat::CGPoint inside{150, 100};
    // The checks below need a point that really lies on the page; if the layout put it outside, a
    // null menu would prove nothing about the button.
    ASSERT_TRUE(view->LayerAsDocumentLayer()->PointIsInPage(inside));
    const compat::CGPoint inPage = view->LayerAsDocumentLayer()->PointInPage(inside);

    // Only a right press on the page has one.
    EXPECT_EQ(view->MenuForEvent(inside, 1), nullptr);
    EXPECT_EQ(view->MenuForEvent({-100000, -100000}, 3), nullptr);
    EXPECT_TRUE(menus->asked.empty());

    compat::MenuRef menu = view->MenuForEvent(inside, 3);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menus->asked.size(), 1u);
    EXPECT_EQ(menus->asked[0], std::make_pair(int(inPage.x), int(inPage.y)));
    EXPECT_EQ(view->ActiveContextMenu(), menu);
    // The title is not actionable: closing after it cancels the menu.
    view->MenuWillHighlightItem(menu, 2);
    view->MenuDidClose(menu);
    EXPECT_EQ(menus->cancelled, 1);
    EXPECT_EQ(view->ActiveContextMenu(), nullptr);
    // MenuDidClose makes the view forget the menu but does not end the caller's duty: whoever got
    // it from MenuForEvent releases it.
    compat::ReleaseMenu(menu);

    // A chosen item runs its command, and the close that follows cancels nothing.
    menu = view->MenuForEvent(inside, 3);
    ASSERT_NE(menu, nullptr);
    view->MenuWillHighlightItem(menu, 1);
    view->ContextMenuItemChosen(menu, 1);
    view->MenuDidClose(menu);
    EXPECT_EQ(menus->ran, std::vector<CommandNumber>{801});
    // The 1 is left from the first menu, so an unchanged count shows that a choice told before the
    // close keeps the close from cancelling.
    EXPECT_EQ(menus->cancelled, 1);
    compat::ReleaseMenu(menu);
}

}  // namespace

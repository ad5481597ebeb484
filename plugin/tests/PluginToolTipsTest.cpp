#include "BrowserHost.h"

#include "PluginToolTips.h"

#include "CwPortMacCarbon.h"
#include "ZvPlatformService.h"

#include "compatHeadless.h"
#include "compatPopupWindows.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

namespace {

bool IsListed(compat::WindowRef window)
{
    const std::vector<compat::WindowRef> list = compat::GetWindowList();
    return std::find(list.begin(), list.end(), window) != list.end();
}

std::array<int, 4> Edges(const CwPortBase::ShortRect& r) { return {r.top, r.left, r.bottom, r.right}; }

// A port over a window whose content starts at (200, 100), and the tips made through the
// platform slot the plug-in fills.
class PluginToolTips : public ::testing::Test {
protected:
    PluginToolTips()
    {
        window = compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{100, 200, 400, 600});
        port.reset(CwPortMacCarbon::SCreate(window));
        base = port.get();
    }
    ~PluginToolTips() override
    {
        compat::DisposeWindow(window);
        ResetPluginFrontProcess();
    }

    std::shared_ptr<CwPopupTip> Tip(const CwPortBase::LongRect& rect, const std::vector<std::string>& lines,
                                    std::shared_ptr<CwPopupTip> current = nullptr)
    {
        return ZvServices::Platform()->CreatePopupTip(base, rect, lines, std::move(current));
    }

    // The plug-in is loaded first: loading it starts the headless platform anew.
    bool loaded = (browser::Plugin(), true);
    compat::Headless& headless = compat::GetHeadless();
    compat::WindowRef window = nullptr;
    std::unique_ptr<CwPortMacCarbon> port;
    CwPortBase* base = nullptr;
};

// 1.5 s after the tip is made a nearly invisible pop-up sits just above the anchor, as wide and
// as high, carrying the text as its help tag over its bounds; the tip takes it along.
TEST_F(PluginToolTips, AfterTheDelayTheCarrierSitsAboveTheAnchorWithTheText)
{
    compat::HMSetTagDelay(compat::kDefaultHelpTagDelay);
    std::shared_ptr<CwPopupTip> tip = Tip(CwPortBase::LongRect(40, 30, 60, 90), {"Carbon", "Valence 5"});
    auto* pluginTip = dynamic_cast<PluginPopupTip*>(tip.get());
    ASSERT_NE(pluginTip, nullptr);
    EXPECT_EQ(Edges(pluginTip->GetAnchorRect()), (std::array<int, 4>{140, 230, 160, 290}));
    EXPECT_EQ(tip->GetText(), "Carbon\nValence 5");

    headless.Advance(kPluginToolTipDelay - 0.1);
    EXPECT_EQ(pluginTip->GetCarrierWindow(), nullptr);
    headless.Advance(0.2);
    compat::WindowRef carrier = pluginTip->GetCarrierWindow();
    ASSERT_NE(carrier, nullptr);
    EXPECT_FALSE(pluginTip->IsTimerArmed());
    const compat::Rect above{120, 230, 140, 290};
    EXPECT_EQ(carrier->Bounds(compat::WindowRegion::Content), above);
    EXPECT_EQ(carrier->Bounds(compat::WindowRegion::Structure), above);
    EXPECT_TRUE(carrier->IsVisible());
    EXPECT_EQ(compat::FrontWindow(), carrier);
    EXPECT_NE(compat::ActiveWindow(), carrier);
    EXPECT_EQ(compat::GetWindowLevel(carrier), compat::WindowLevel::ModalPanel);
    EXPECT_DOUBLE_EQ(compat::GetWindowAlpha(carrier), 0.05);
    EXPECT_EQ(compat::HMGetTagDelay(), 0);
    ASSERT_TRUE(carrier->GetHelpTag().has_value());
    EXPECT_EQ(*carrier->GetHelpTag(), (compat::Window::HelpTag{above, "Carbon\nValence 5"}));
    EXPECT_EQ(Edges(pluginTip->GetHelpContent().absHotRect), (std::array<int, 4>{120, 230, 140, 290}));

    // The same text over the same place keeps the tip (and its carrier); another text replaces it.
    EXPECT_EQ(Tip(CwPortBase::LongRect(40, 30, 60, 90), {"Carbon", "Valence 5"}, tip), tip);
    tip = Tip(CwPortBase::LongRect(40, 30, 60, 90), {"Nitrogen"}, tip);
    EXPECT_FALSE(IsListed(carrier));
    tip.reset();
}

TEST_F(PluginToolTips, ATipRemovedBeforeTheDelayShowsNothing)
{
    const std::size_t windows = compat::GetWindowList().size();
    std::shared_ptr<CwPopupTip> tip = Tip(CwPortBase::LongRect(40, 30, 60, 90), {"Carbon"});
    headless.Advance(1.0);
    tip.reset();
    headless.Advance(2.0);
    EXPECT_EQ(compat::GetWindowList().size(), windows);
}

// No carrier can be made over an empty anchor: nothing shows, but tags come at once from now on.
TEST_F(PluginToolTips, WithoutACarrierNothingShowsButTheTagDelayIsZero)
{
    compat::HMSetTagDelay(compat::kDefaultHelpTagDelay);
    const std::size_t windows = compat::GetWindowList().size();
    std::shared_ptr<CwPopupTip> tip = Tip(CwPortBase::LongRect(40, 30, 40, 90), {"Carbon"});
    headless.Advance(kPluginToolTipDelay + 0.1);
    EXPECT_EQ(static_cast<PluginPopupTip*>(tip.get())->GetCarrierWindow(), nullptr);
    EXPECT_EQ(compat::GetWindowList().size(), windows);
    EXPECT_EQ(compat::HMGetTagDelay(), 0);

    for (const auto& [x, y, width, height] :
         {std::array<double, 4>{10, 10, 0, 20}, std::array<double, 4>{10, 10, 20, -1},
          std::array<double, 4>{32760, 10, 20, 20}})
        EXPECT_EQ(CreateWindowRef(x, y, width, height), nullptr) << x << " " << width << " " << height;
}

// The process in front when the carrier came comes back when the pointer, having entered the
// carrier, leaves it; a click or a wheel turn in the carrier does the same. The carrier hides, so
// that it keeps no input from what lies under it.
TEST_F(PluginToolTips, LeavingOrClickingTheCarrierBringsBackTheFrontProcess)
{
    const ProcessSerialNumber browserProcess{0, 77};
    std::vector<ProcessSerialNumber> broughtForward;
    GetPluginFrontProcess() = {[&] { return browserProcess; },
                               [&](const ProcessSerialNumber& p) { broughtForward.push_back(p); }};

    struct Case {
        const char* what;
        std::function<void(compat::Headless&)> act;
    };
    const compat::Point inside{250, 130};
    const compat::Point outside{250, 300};
    for (const Case& c : {Case{"leave", [&](compat::Headless& h) { h.MoveMouse(outside); }},
                          Case{"click", [&](compat::Headless& h) { h.Click(inside); }},
                          Case{"wheel", [&](compat::Headless& h) { h.Wheel(inside, 1); }}}) {
        SCOPED_TRACE(c.what);
        broughtForward.clear();
        headless.MoveMouse(outside);
        compat::WindowRef carrier = CreateWindowRef(230, 120, 60, 20);
        ASSERT_NE(carrier, nullptr);
        PopupWindowHandler* handler = GetPopupWindowHandler(carrier);
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->GetRecordedFrontProcess(), browserProcess);
        // Outside before ever entering: nothing happens.
        headless.Advance(0.2);
        EXPECT_TRUE(handler->IsTracking());
        headless.MoveMouse(inside);
        headless.Advance(0.1);
        EXPECT_TRUE(handler->HasEntered());
        EXPECT_TRUE(broughtForward.empty());
        c.act(headless);
        headless.Advance(0.1);
        EXPECT_FALSE(handler->IsTracking());
        EXPECT_FALSE(carrier->IsVisible());
        EXPECT_EQ(broughtForward, std::vector<ProcessSerialNumber>{browserProcess});
        compat::DisposeWindow(carrier);
        EXPECT_EQ(GetPopupWindowHandler(carrier), nullptr);
    }
}

}  // namespace

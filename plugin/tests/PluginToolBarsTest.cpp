// The toolbars the instances share, the layer-backed view's context menu shown by the browser, and
// the fading of the plug-in's own windows with the browser window's focus.

#include "BrowserHost.h"

#include "CocoaNetscapePlugin.h"
#include "PluginToolTips.h"
#include "ScrollFrameLayer.h"
#include "ToolBarCollection.h"

#include "CwModal.h"
#include "CwToolBar.h"
#include "Document.h"
#include "GuiContext.h"
#include "PreferenceStore.h"
#include "ToolbarLayout.h"
#include "ZvContextMenuService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include "compatMenus.h"
#include "compatPopupWindows.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <functional>

using namespace browser;

namespace {

constexpr const char* kMainTools = "MainToolsToolbarID";

std::shared_ptr<ToolbarContext::NativeWindowModel> MainTools(const ToolBarCollection& collection)
{
    if (!collection.GetContext())
        return nullptr;
    for (const auto& model : collection.GetContext()->GetNativeWindowModels())
        if (model && model->GetUniqueID() == kMainTools)
            return model;
    return nullptr;
}

ToolBarCollection* Shared() { return GetToolBarCollections().GetToolBars(nullptr); }

// ---- toolbars ----

// Every instance shows the one collection; it outlives the first instance and goes with the last,
// which also hides what it showed.
TEST(PluginToolBars, InstancesShareOneCollectionThatGoesWithTheLast)
{
    Plugin();
    auto first = std::make_unique<Element>(Attributes{{"WIDTH", "300"}, {"HEIGHT", "200"}});
    ToolBarCollection* collection = first->Instance()->GetToolBars();
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection, Shared());
    EXPECT_TRUE(collection->IsShown());
    const auto tools = MainTools(*collection);
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->IsShowing());

    auto second = std::make_unique<Element>(Attributes{{"WIDTH", "300"}, {"HEIGHT", "200"}});
    EXPECT_EQ(second->Instance()->GetToolBars(), collection);
    first.reset();
    EXPECT_EQ(Shared(), collection);
    second.reset();
    EXPECT_EQ(Shared(), nullptr);
    EXPECT_FALSE(tools->IsShowing());
}

// View-only shows no toolbars; leaving it shows them and entering it again hides them. The flag
// of showing tools only takes effect once there is a document.
TEST(PluginToolBars, ViewOnlyAndShowToolsFollowTheFlags)
{
    Plugin();
    {
        Element element({{"WIDTH", "300"}, {"HEIGHT", "200"}, {"VIEWONLY", "true"}});
        CZVPlugin* instance = element.Instance();
        ASSERT_NE(instance->GetToolBars(), nullptr);
        EXPECT_FALSE(instance->GetToolBars()->IsShown());
        instance->SetViewOnly(false);
        EXPECT_TRUE(instance->GetToolBars()->IsShown());
        EXPECT_TRUE(MainTools(*instance->GetToolBars())->IsShowing());
        instance->SetViewOnly(true);
        EXPECT_FALSE(instance->GetToolBars()->IsShown());
        EXPECT_FALSE(MainTools(*instance->GetToolBars())->IsShowing());
    }
    {
        Element element({{"WIDTH", "300"}, {"HEIGHT", "200"}}, false);
        element.Instance()->SetShowTools(true);
        EXPECT_TRUE(element.Instance()->ShowTools());
        EXPECT_EQ(element.Instance()->GetToolBars(), nullptr);
    }
}

// Hiding with savePosition keeps the places under "Plugin"; a toolbar moved and saved comes back
// there in the next page's collection. Before the places were restored a collection writes the
// state its toolbars were added with (hidden), not their live state.
TEST(PluginToolBars, PlacesAreSavedUnderPluginAndRestored)
{
    Plugin();
    {
        Element element({{"WIDTH", "300"}, {"HEIGHT", "200"}});
        CZVPlugin* instance = element.Instance();
        const auto tools = MainTools(*instance->GetToolBars());
        ASSERT_NE(tools, nullptr);
        tools->SetLocation({321, 123}, false);
        instance->SetToolsVisibility(false, true, false);
        EXPECT_FALSE(tools->IsShowing());
        const std::string saved = CwToolBar::SGetPreferenceSection(tools->GetPreferenceKey(), "Plugin", true, "");
        EXPECT_EQ(ReadPrefLong("Palette Visible", -1, saved.c_str()), 1);
        EXPECT_EQ(ReadPrefLong("Palette Horizontal Pos", -1, saved.c_str()), 321);
        instance->SetToolsVisibility(true, false, false);
        EXPECT_TRUE(tools->IsShowing());
    }
    // Moved while no page shows it: the next page's collection puts it back.
    if (const auto context = ToolbarContext::Context::SGetCurrentContext())
        for (const auto& model : context->GetNativeWindowModels())
            if (model && model->GetUniqueID() == kMainTools)
                model->SetLocation({0, 0}, false);
    {
        Element element({{"WIDTH", "300"}, {"HEIGHT", "200"}});
        const auto tools = MainTools(*element.Instance()->GetToolBars());
        EXPECT_TRUE(tools->IsShowing());
        EXPECT_EQ(tools->GetLocation(), (ToolbarLayout::LayoutPoint{321, 123}));
    }
    ToolBarCollection fresh(nullptr, nullptr, nullptr, nullptr, nullptr);
    fresh.SaveCurrentPosition("unrestored", false);
    const auto tools = MainTools(fresh);
    ASSERT_NE(tools, nullptr);
    const std::string saved = CwToolBar::SGetPreferenceSection(tools->GetPreferenceKey(), "unrestored", true, "");
    EXPECT_EQ(ReadPrefLong("Palette Visible", -1, saved.c_str()), 0);
}

// ---- the layer-backed view's context menu ----

// What the test browser does with a context menu handed to it.
std::function<NPError(compat::MenuRef)>& MenuBrowser()
{
    static std::function<NPError(compat::MenuRef)> act;
    return act;
}

class LayerContextMenu : public ::testing::Test {
protected:
    LayerContextMenu()
    {
        Plugin();
        Browser().cocoa = true;
        Browser().coreAnimation = true;
        element = std::make_unique<Element>(Attributes{{"WIDTH", "400"}, {"HEIGHT", "300"}}, false);
        instance = dynamic_cast<CZVCocoaNetscapePlugin*>(element->Instance());
        void* layer = nullptr;
        Plugin().getvalue(&element->npp, NPPVpluginCoreAnimationLayer, &layer);
        element->SetWindow();
        funcs = &Plugin();
        view = instance ? dynamic_cast<CZVCoreAnimationPluginView*>(instance->GetView()) : nullptr;
        gEntryFuncs.popupcontextmenu = [](NPP, NPNSMenu* menu) -> NPError {
            return MenuBrowser() ? MenuBrowser()(reinterpret_cast<compat::MenuRef>(menu)) : NPERR_GENERIC_ERROR;
        };
    }
    ~LayerContextMenu() override
    {
        gEntryFuncs.popupcontextmenu = nullptr;
        MenuBrowser() = nullptr;
        element.reset();
        Browser().cocoa = false;
        Browser().coreAnimation = false;
    }

    bool RightClick(int button = 1, std::uint32_t modifiers = 0)
    {
        NPCocoaEvent event{};
        event.type = NPCocoaEventMouseDown;
        event.data.mouse.pluginX = 200;
        event.data.mouse.pluginY = 150;
        event.data.mouse.clickCount = 1;
        event.data.mouse.buttonNumber = button;
        event.data.mouse.modifierFlags = modifiers;
        // Not through Plugin(), which hands the browser's table over again.
        return funcs->event(&element->npp, &event) != 0;
    }

    static Page* Pending() { return ZvServices::ContextMenus()->GetContextMenuPage(); }

    std::unique_ptr<Element> element;
    CZVCocoaNetscapePlugin* instance = nullptr;
    CZVCoreAnimationPluginView* view = nullptr;
    NPPluginFuncs* funcs = nullptr;
};

// A right click and a control-click show the page's menu through the browser, inside the event
// call, with the view busy meanwhile; closing the menu without a choice ends the context click.
TEST_F(LayerContextMenu, TheBrowserShowsTheMenuAndAClosingWithoutChoiceEndsIt)
{
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* what;
        int button;
        std::uint32_t modifiers;
    };
    for (const Case& c : {Case{"right button", 1, 0}, Case{"control-click", 0, 1u << 18}}) {
        SCOPED_TRACE(c.what);
        int shown = 0;
        MenuBrowser() = [&](compat::MenuRef menu) {
            ++shown;
            EXPECT_GT(compat::CountMenuItems(menu), 0);
            EXPECT_TRUE(view->IsBusy());
            EXPECT_EQ(view->ActiveContextMenu(), menu);
            EXPECT_NE(Pending(), nullptr);
            compat::MenuDelegate* delegate = compat::GetMenuDelegate(menu);
            EXPECT_NE(delegate, nullptr);
            if (delegate) {
                // A separator or disabled item highlighted last is no choice.
                delegate->MenuWillHighlightItem(menu, 0);
                delegate->MenuDidClose(menu);
            }
            return NPERR_NO_ERROR;
        };
        EXPECT_TRUE(RightClick(c.button, c.modifiers));
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(view->IsBusy());
        EXPECT_EQ(view->ActiveContextMenu(), nullptr);
        EXPECT_EQ(Pending(), nullptr);
    }
}

// A browser that cannot show the menu does not leave the context click pending.
TEST_F(LayerContextMenu, ARefusedMenuEndsTheContextClick)
{
    ASSERT_NE(view, nullptr);
    MenuBrowser() = [](compat::MenuRef) { return NPERR_GENERIC_ERROR; };
    EXPECT_TRUE(RightClick());
    EXPECT_EQ(Pending(), nullptr);
    EXPECT_FALSE(view->IsBusy());
}

// Highlighting a disabled item is no choice: the closing ends the context click, and the item's
// action, should the browser still send it, runs nothing.
TEST_F(LayerContextMenu, ADisabledItemIsNoChoice)
{
    ASSERT_NE(view, nullptr);
    bool sawDisabled = false;
    MenuBrowser() = [&](compat::MenuRef menu) {
        compat::MenuDelegate* delegate = compat::GetMenuDelegate(menu);
        for (compat::MenuItemIndex i = 1; delegate && i <= compat::CountMenuItems(menu); ++i)
            if (!compat::IsMenuItemEnabled(menu, i) && !compat::IsMenuItemSeparator(menu, i)) {
                sawDisabled = true;
                delegate->MenuWillHighlightItem(menu, i);
                delegate->MenuDidClose(menu);
                EXPECT_EQ(Pending(), nullptr);
                delegate->MenuItemChosen(menu, i);
                break;
            }
        return NPERR_NO_ERROR;
    };
    EXPECT_TRUE(RightClick());
    EXPECT_TRUE(sawDisabled) << "an empty page offers Paste and Select All disabled";
    EXPECT_EQ(Pending(), nullptr);
    EXPECT_TRUE(instance->GetDocument()->LassoedOnly()->GetObjects().empty());
}

// ---- fading ----

class PluginWindowFading : public ::testing::Test {
protected:
    PluginWindowFading()
    {
        Plugin();
        plain = compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{100, 100, 200, 200});
        panel = compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{300, 100, 400, 200});
        compat::SetWindowLevel(panel, compat::WindowLevel::ModalPanel);
        plain->Show();
        panel->Show();
        GetPluginFrontProcess().get = [this] { return front; };
    }
    ~PluginWindowFading() override
    {
        ResetPluginFrontProcess();
        compat::DisposeWindow(plain);
        compat::DisposeWindow(panel);
    }

    compat::WindowRef plain = nullptr;
    compat::WindowRef panel = nullptr;
    ProcessSerialNumber front{0, 77};
};

// Losing the browser's focus fades every window of the process but the modal-panel ones; gaining
// it brings them back.
TEST_F(PluginWindowFading, WindowsFadeOutAndInButNotModalPanels)
{
    ShowHidePluginWindows(false);
    EXPECT_EQ(compat::GetWindowAlpha(plain), 0.0);
    EXPECT_EQ(compat::GetWindowAlpha(panel), 1.0);
    ShowHidePluginWindows(true);
    EXPECT_EQ(compat::GetWindowAlpha(plain), 1.0);
}

// Nothing fades while the plug-in's process is active, and nothing changes while a modal window
// is in front.
TEST_F(PluginWindowFading, ActiveProcessOrModalWindowKeepsThemAsTheyAre)
{
    GetCurrentProcess(front);
    ShowHidePluginWindows(false);
    EXPECT_EQ(compat::GetWindowAlpha(plain), 1.0);

    front = {0, 77};
    compat::SetWindowAlpha(plain, 0.0);
    compat::WindowRef modal = compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{10, 10, 50, 50});
    modal->SetModality(compat::WindowModality::AppModal);
    modal->Show();
    compat::SelectWindow(modal);
    ShowHidePluginWindows(true);
    EXPECT_EQ(compat::GetWindowAlpha(plain), 0.0);
    compat::DisposeWindow(modal);
    compat::SetWindowAlpha(plain, 1.0);
}

}  // namespace

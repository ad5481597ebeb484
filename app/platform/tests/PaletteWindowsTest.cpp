/*
 * Drives CwToolBar as a window: its registry, its bindings to owners, its title, banner and
 * placement, and the tracking of pop-up palettes with the mouse. Dialog palettes take their items
 * from DialogResources set up under the same number; model palettes take theirs from a
 * TestToolbarModel. The tracking tests press the button, schedule steps on the headless clock and
 * then advance it, so checks inside a step see the pop-up while it is open and checks after it see
 * the outcome.
 */
#include "CwToolBar.h"

#include "PaletteTestKit.h"

#include "compatInput.h"

#include <gtest/gtest.h>

namespace {

using dialogtest::Item;
using palettetest::R;
using palettetest::Sides;

// A palette that records what is chosen in it and whether it was torn off.
class TestPalette : public CwToolBar {
public:
    using CwToolBar::CwToolBar;
    // Records the item first and then runs the normal handling, so the owner's remembered item and
    // button graphic still change as they would for a plain CwToolBar.
    void OnItemHit(int item) override
    {
        hits.push_back(item);
        CwToolBar::OnItemHit(item);
    }
    // Only counts; the base is not called, so a torn-off palette does not open as a window of its
    // own here.
    void TearOff() override { ++tornOff; }
    std::vector<int> hits;
    int tornOff = 0;
};

class PaletteWindows : public palettetest::PaletteTest {
protected:
    compat::Rect Content(CwWindow& window) { return window.GetWindow()->Bounds(compat::WindowRegion::Content); }
    compat::Point Global(CwWindow& window, int x, int y) { return dialogtest::GlobalOf(window, x, y); }
};

TEST_F(PaletteWindows, TheRegistryLivesFromTheFirstPaletteToTheLast)
{
    // Holds only if no palette is alive when the test starts, so other tests in this program must
    // destroy theirs.
    EXPECT_FALSE(CwToolBar::SHasRegistry());
    int someObject = 0;
    // The lookup takes the address of any object and must cope with an unrelated one, both without
    // a registry and, below, with one.
    EXPECT_EQ(CwToolBar::FindToolBar(&someObject), nullptr);
    {
        CwToolBar first(palettetest::WideModel("tools"));
        EXPECT_TRUE(CwToolBar::SHasRegistry());
        EXPECT_EQ(CwToolBar::FindToolBar(&first), &first);
        EXPECT_EQ(CwToolBar::FindToolBar(&someObject), nullptr);
        EXPECT_EQ(first.FindToolBarByID("tools", &first), nullptr);  // the only match is the exception
        {
            // Shares the id of the first, so the search that excludes the first now has a match.
            // When this one goes, the registry must stay, because the first is still in it.
            CwToolBar second(palettetest::WideModel("tools"));
            EXPECT_EQ(first.FindToolBarByID("tools", &first), &second);
            EXPECT_EQ(first.FindToolBarByID("other", nullptr), nullptr);
        }
        EXPECT_EQ(CwToolBar::FindToolBar(&first), &first);
    }
    EXPECT_FALSE(CwToolBar::SHasRegistry());
}

TEST_F(PaletteWindows, BindingsFollowTheirPalettesAndOwners)
{
    auto owner = std::make_unique<CwWindow>(-1);
    // Plain new, because AssignPopup with true hands the palette to the owner, which then deletes
    // it.
    auto* kept = new CwToolBar(palettetest::WideModel());
    auto* replaced = new CwToolBar(palettetest::WideModel());
    auto notOwned = std::make_unique<CwToolBar>(palettetest::WideModel());
    owner->AssignPopup(1, replaced, true);
    owner->AssignPopup(1, kept, true);  // the owned palette bound before is deleted
    owner->AssignPopup(2, notOwned.get(), false);
    // Three palettes were made and one has been deleted by the second binding to item 1, which
    // leaves kept and notOwned. The owner is a plain CwWindow and does not count.
    EXPECT_EQ(CwToolBar::SRegisteredToolBars().size(), 2u);
    EXPECT_EQ(owner->GetPopupWindow(1), kept);
    EXPECT_EQ(owner->GetPopupItemHit(kept), -1);  // a model palette's default item
    // The owner was to delete this palette itself. Were the binding left in place, resetting the
    // owner below would delete it a second time.
    delete kept;  // a palette going first unbinds itself
    EXPECT_EQ(owner->GetPopupWindow(1), nullptr);
    // Item 2 was bound with false, so the owner must not delete that palette; the unique pointer
    // still does.
    owner.reset();  // the owner going first leaves the other palette without owner
    EXPECT_EQ(notOwned->GetOwnerWindow(), nullptr);
}

TEST_F(PaletteWindows, ANarrowPaletteHasNoTitle)
{
    // The two resources differ only in width: 199 - 100 = 99 and 200 - 100 = 100. The same title
    // is dropped at 99 and kept at 100, which pins the limit.
    const dialogtest::DialogResources narrow(401, {Item("upan", 5, 5, 25, 25)}, R(100, 100, 150, 199));
    const dialogtest::DialogResources wide(402, {Item("upan", 5, 5, 25, 25)}, R(100, 100, 150, 200));
    CwToolBar a(401), b(402);
    a.SetTitle("Shapes");
    b.SetTitle("Shapes");
    a.InitializeToolBar(true);
    b.InitializeToolBar(true);
    EXPECT_EQ(a.GetWindow()->Title(), "");
    EXPECT_EQ(b.GetWindow()->Title(), "Shapes");
    EXPECT_TRUE(a.GetWindow()->IsFloating());
}

TEST_F(PaletteWindows, APopupPaletteHasABannerStripAboveItsItems)
{
    const dialogtest::DialogResources owner(403, {Item("upan", 5, 5, 35, 35)}, R(100, 100, 140, 400));
    const dialogtest::DialogResources popup(404, {Item("upan", 5, 5, 25, 25), Item("upan", 5, 30, 25, 50)},
                                            R(0, 0, 60, 200));
    CwToolBar tools(403);
    auto* colours = new CwToolBar(404);
    // Binding comes before InitializeToolBar, so the palette already has its owner, and with it
    // the banner, when its items are laid out.
    tools.AssignPopup(1, colours, true);
    EXPECT_EQ(colours->GetOwnerWindow(), &tools);
    EXPECT_TRUE(colours->HasBanner());
    EXPECT_EQ(colours->ChildLevel(), 1);
    colours->InitializeToolBar(true);
    // The template top of 5 becomes 15: the strip pushes the items down by 10 and leaves their
    // left and right sides alone.
    EXPECT_EQ(Sides(colours->GetItemCurRect(1)), (std::vector<long>{15, 5, 35, 25}));
    EXPECT_EQ(colours->GetWindow()->Class(), compat::WindowClass::Plain);
    EXPECT_TRUE(colours->GetWindow()->IsFloating());
    // The margins right of and below the items repeat those left of and above them, but for the
    // banner strip.
    long width = 0, height = 0;
    colours->GetClientSize(width, height);
    // The rightmost item ends at 50, and the left margin of 5 is added again: 55. Downwards the
    // items end at 25 + 10 = 35, and the top margin of 5 makes 40. The 200 by 60 of the resource
    // is not kept.
    EXPECT_EQ(width, 55);
    EXPECT_EQ(height, 40);
    // The sensitive part is smaller than the strip: 4 down is inside, but 9 is not, although the
    // items were moved by 10. Across, 53 is already outside in a palette 55 wide.
    EXPECT_TRUE(colours->IsInBanner(CwWindow::LongPoint(5, 4, 0)));
    EXPECT_FALSE(colours->IsInBanner(CwWindow::LongPoint(5, 9, 0)));
    EXPECT_FALSE(colours->IsInBanner(CwWindow::LongPoint(53, 4, 0)));
    EXPECT_FALSE(tools.IsInBanner(CwWindow::LongPoint(5, 4, 0)));  // no owner, no banner
}

TEST_F(PaletteWindows, APaletteShownAboveTheUsableAreaComesBackOnTheScreen)
{
    const dialogtest::DialogResources resources(405, {Item("upan", 5, 5, 25, 25)}, R(100, 100, 140, 200));
    CwToolBar palette(405);
    palette.SetTitle("Moved");
    // Nothing stored: the fresh place (-100, -100) is off the screen.
    palette.Show(true);
    // The palette is not just pushed to the nearest edge but placed 50 in from the left and the
    // top of the screen.
    EXPECT_EQ(Content(palette).left, 50);
    EXPECT_EQ(Content(palette).top, 50);
    // Wholly inside, it stays.
    palette.Show(false);
    // Moved while hidden, so that the next Show has to judge the place anew. From 300, 200 the
    // small palette lies well inside the 1000 by 800 screen.
    palette.MoveTo(CwWindow::LongPoint(300, 200, 0));
    palette.Show(true);
    EXPECT_EQ(Content(palette).left, 300);
    EXPECT_EQ(Content(palette).top, 200);
}

TEST_F(PaletteWindows, WithoutItsDialogResourceAPaletteHasNoWindowAndDoesNothing)
{
    // No resource 499 is set up, so the palette gets no native dialog, and each call below has to
    // return without one.
    TestPalette palette(499);
    palette.Show(true);
    palette.InitializeToolBar(true);
    EXPECT_EQ(palette.GetNativeDialog(), nullptr);
    EXPECT_FALSE(palette.IsVisible());
    palette.SavePreferences("Application", true, true);
    palette.UpdateWindowNow();
    palette.DrawBanner();
    // Saving without a window must leave no key behind, or a later palette could read a visibility
    // that was never real.
    EXPECT_FALSE(IsPrefSet("Palette Visible", palette.GetPreferenceSection("Application").c_str()));
}

// A palette of two self-drawn buttons whose first opens a pop-up palette of three swatches.
class PopupTracking : public PaletteWindows {
protected:
    // The pop-up is bound before either palette is initialized. The owner is moved to a fixed
    // place on the screen before it is shown.
    PopupTracking()
    {
        tools.SetTitle("Tools");
        colours->SetTitle("Colours");
        tools.AssignPopup(1, colours, true);
        tools.InitializeToolBar(true);
        tools.MoveTo(CwWindow::LongPoint(100, 100, 0));
        tools.Show(true);
        colours->InitializeToolBar(true);
        // The swatches get icons 11501 to 11503 and the button 11507, all different, so comparing
        // graphics later tells which swatch the button has taken over.
        for (int item = 1; item <= 3; ++item)
            colours->LoadCIconHandle(item, 11500 + item);
        tools.LoadCIconHandle(1, 11507);
    }

    // Presses the pop-up button (its window tracks the pop-up) with the steps scheduled meanwhile.
    void Track(const std::function<void()>& steps)
    {
        // The point 20, 20 lies in item 1, which spans 5 to 35 both ways. The steps must be
        // scheduled before Advance, which is what runs them; advancing by 1 leaves room for a step
        // to schedule another 0.05 later.
        headless.PressButton(Global(tools, 20, 20));
        headless.At(0.05, steps);
        headless.Advance(1);
    }

    // The resources stand before the palettes, so they exist when the palettes are built and go
    // after them.
    dialogtest::DialogResources ownerResources{
        406, {Item("upan", 5, 5, 35, 35), Item("upan", 5, 40, 35, 70)}, R(100, 100, 140, 400)};
    dialogtest::DialogResources popupResources{
        407, {Item("upan", 5, 5, 25, 25), Item("upan", 5, 30, 25, 50), Item("upan", 5, 55, 25, 75)}, R(0, 0, 30, 80)};
    TestPalette tools{406};
    // Deleted by tools, since the constructor binds it as owned; the fixture must not delete it.
    TestPalette* colours = new TestPalette(407);
};

TEST_F(PopupTracking, AQuickClickChoosesTheLastItemAgain)
{
    // The release comes over the button itself and the mouse never enters the pop-up, which is
    // what makes this a quick click.
    Track([&] { headless.ReleaseButton(Global(tools, 20, 20)); });
    EXPECT_EQ(colours->hits, std::vector<int>{1});  // none chosen yet: item 1
    EXPECT_EQ(tools.GetPopupItemHit(colours), 1);
    EXPECT_EQ(tools.GetGraphic(1), colours->GetGraphic(1));
    EXPECT_FALSE(colours->IsVisible());

    // Sets the remembered item without a hit, so the 3 in the list below can come only from the
    // second click.
    tools.SetPopupItemHit(colours, 3);
    Track([&] { headless.ReleaseButton(Global(tools, 20, 20)); });
    EXPECT_EQ(colours->hits, (std::vector<int>{1, 3}));
    EXPECT_EQ(tools.GetGraphic(1), colours->GetGraphic(3));
}

TEST_F(PopupTracking, ReleasingOverAnItemChoosesItAndClosesThePopup)
{
    // Filled in during the step, because the pop-up is closed again by the time Track returns.
    compat::Rect shownAt;
    Track([&] {
        // The pop-up of a wide palette opens below the button, overlapping it by 2.
        shownAt = Content(*colours);
        EXPECT_TRUE(colours->IsVisible());
        EXPECT_EQ(tools.GetCurrentPopup(), 1);
        // Below the strip item 2 spans 30 to 50 across and 15 to 35 down, so 40, 25 is its middle.
        const compat::Point over = Global(*colours, 40, 25);  // item 2, 10 below its template place
        headless.MoveMouse(over);
        // The point is captured by value: it is a local of the outer step, which has ended when
        // this one runs.
        headless.At(0.05, [&, over] { headless.ReleaseButton(over); });
    });
    const CwPortBase::ShortRect button = tools.GetPort()->CurToGlobalRect(tools.GetItemCurRect(1));
    EXPECT_EQ(shownAt.top, button.bottom - 2);
    EXPECT_EQ(shownAt.left, button.left);
    EXPECT_EQ(colours->hits, std::vector<int>{2});
    EXPECT_EQ(tools.GetPopupItemHit(colours), 2);
    EXPECT_EQ(tools.GetGraphic(1), colours->GetGraphic(2));
    EXPECT_FALSE(colours->IsVisible());
    // With no pop-up open the current item is -1.
    EXPECT_EQ(tools.GetCurrentPopup(), -1);
    EXPECT_EQ(colours->tornOff, 0);
}

TEST_F(PopupTracking, ReleasingOverTheBannerTearsThePaletteOff)
{
    Track([&] {
        // At 10, 4 the point is inside the banner strip and above the items, which start at 15.
        const compat::Point banner = Global(*colours, 10, 4);
        headless.MoveMouse(banner);
        headless.At(0.05, [&, banner] { headless.ReleaseButton(banner); });
    });
    EXPECT_EQ(colours->tornOff, 1);
    // A tear-off is not a choice, so no item is hit, and the pop-up closes all the same.
    EXPECT_TRUE(colours->hits.empty());
    EXPECT_FALSE(colours->IsVisible());
}

TEST_F(PopupTracking, NoTrackingWithTheButtonUpOrWithoutAPopup)
{
    EXPECT_FALSE(tools.TrackPopup(1));  // the button is up
    // The point 50, 20 lies in item 2, which spans 40 to 70 across. The button is now down, so
    // only the missing pop-up can make the next call fail.
    headless.PressButton(Global(tools, 50, 20));
    EXPECT_FALSE(tools.TrackPopup(2));  // item 2 opens nothing
    headless.ReleaseButton(Global(tools, 50, 20));
}

TEST_F(PopupTracking, DisablingTheShownItemClosesItsPopup)
{
    // Opens the pop-up directly, without the mouse, so the closing below comes from Enable alone.
    tools.ShowPopup(1);
    EXPECT_TRUE(colours->IsVisible());
    tools.Enable(1, false);
    EXPECT_FALSE(colours->IsVisible());
    EXPECT_EQ(tools.GetCurrentPopup(), -1);
}

TEST_F(PaletteWindows, AModelPaletteOpensAPopupOfTheNamedToolBar)
{
    const dialogtest::DialogResources resources(408, {Item("upan", 5, 5, 35, 35)}, R(100, 100, 140, 400));
    auto sub = palettetest::WideModel("sub");
    // Found by this key when the pop-up is asked for; "none" has no entry, so that request is
    // refused.
    gui->toolbars["sub"] = sub;
    CwToolBar palette(palettetest::WideModel("main"));
    EXPECT_FALSE(palette.HandlePopupRequest(R(100, 100, 130, 130), "none"));
    EXPECT_TRUE(palette.HandlePopupRequest(R(100, 100, 130, 130), "sub"));
    ASSERT_TRUE(palette.GetTearPopup());
    // Keeps a reference of its own, since the pop-up is gone after HandlePopupFinish while its
    // location is still part of the checks.
    const auto popupModel = palette.GetTearPopup()->GetNativeModel();
    EXPECT_NE(popupModel, sub);  // a clone
    EXPECT_TRUE(popupModel->IsShowing());
    EXPECT_EQ(palette.GetTearPopup()->GetOwnerWindow(), &palette);
    // The corner itself counts as over the pop-up.
    EXPECT_TRUE(palette.IsMouseOverPopup({popupModel->GetLocation().h, popupModel->GetLocation().v}));

    // Released over its banner while the tool bar of that id is hidden: that one opens there.
    CwToolBar hidden(sub);
    const ToolbarLayout::LayoutPoint banner{popupModel->GetLocation().h + 5, popupModel->GetLocation().v + 4};
    EXPECT_TRUE(palette.HandlePopupMouseMove(banner));
    EXPECT_TRUE(palette.GetTearPopup()->IsBannerActive());
    EXPECT_TRUE(palette.HandlePopupFinish(banner));
    EXPECT_FALSE(palette.GetTearPopup());
    EXPECT_TRUE(sub->IsShowing());
    // Taking off the 5 and 4 by which the pointer stood inside the pop-up puts the original's
    // corner where the clone's was.
    EXPECT_EQ(sub->GetLocation(), (ToolbarLayout::LayoutPoint{banner.h - 5, banner.v - 4}));
}

TEST_F(PaletteWindows, TheTemplatesButtonOfAModelPaletteOpensNoPalette)
{
    // Even a tool bar of that id is not cloned: the templates button has its own road.
    gui->toolbars[CwToolBar::kTemplatesToolBarID] = palettetest::WideModel(CwToolBar::kTemplatesToolBarID);
    // The model registered above would be cloned if this id took the usual way, so a missing
    // pop-up shows that it did not. The request still counts as handled.
    CwToolBar palette(palettetest::WideModel("main"));
    EXPECT_TRUE(palette.HandlePopupRequest(R(100, 100, 130, 130), CwToolBar::kTemplatesToolBarID));
    EXPECT_FALSE(palette.GetTearPopup());
    EXPECT_TRUE(CwToolBar::GetOrderedTemplates().empty());
}

}  // namespace

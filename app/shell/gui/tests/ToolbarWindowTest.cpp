// Toolbars of the GUI description on screen (headless): the panel, its button views at the
// model's cells, a click choosing a tool, the pressed state following the current tool, dragging,
// keeping a window on a screen, menu buttons, and the shipped tools palette with its pop-ups.
#include "MacXMLToolbar.h"

#include "AppModelTestBed.h"
#include "CommandStash.h"
#include "CurrentTool.h"
#include "CwToolBar.h"
#include "EnableVisitor.h"
#include "FileReference.h"
#include "GuiContext.h"
#include "GuiModelServices.h"
#include "GuiTestKit.h"
#include "GuiTools.h"
#include "MacGraphic.h"
#include "ToolSelection.h"
#include "VersionInfo.h"
#include "ZvTemplateService.h"

#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace ToolbarContext;
using namespace XMLToolbars;
using guikit::Root;
namespace fs = std::filesystem;

namespace {

// A bond, a separator, a benzene ring and an eraser; graphics without files enable the buttons.
const char* const kTools = R"(<Toolbar uniqueID="tools" defaultLocation="300,400" columnWidth="30" rowHeight="30">
  <Title>Tools</Title>
  <Button row="1" column="1" buttonStyle="toggle"><Command command="chooseBondTool_Solid"/><Graphic uniqueID="g_bond"/>
    <Tooltip>Solid bond</Tooltip></Button>
  <Separator row="1" column="2" height="1"/>
  <Button row="1" column="2" buttonStyle="toggle"><Command command="chooseRingTool_Benzene"/><Graphic uniqueID="g_benzene"/></Button>
  <Button row="2" column="1" buttonStyle="toggle"><Command command="chooseEdittingTool_Eraser"/><Graphic uniqueID="g_eraser"/></Button>
</Toolbar>)";

// One command set serves the descriptions in these tests, which is why it also defines the
// cyclohexane ring that only the ring palette uses. The fixture's constructor loads it before a
// test describes a bar.
const char* const kToolCommands = R"(<CommandSet>
  <CommandDefinition><Command command="chooseBondTool_Solid"/></CommandDefinition>
  <CommandDefinition><Command command="chooseRingTool_Benzene"/></CommandDefinition>
  <CommandDefinition><Command command="chooseEdittingTool_Eraser"/></CommandDefinition>
  <CommandDefinition><Command command="chooseRingTool_Cyclohexane"/></CommandDefinition>
</CommandSet>)";

// A bar whose buttons pop up a palette of two rings and one of a bond; the ring button has no
// command of its own.
const char* const kBarWithPalette = R"(<ToolbarGroup>
  <Toolbar uniqueID="bar" defaultLocation="300,400" columnWidth="30" rowHeight="30">
    <Button buttonStyle="subToolbar" subToolbarID="rings"><Graphic uniqueID="g_rings"/></Button>
    <Button row="2" buttonStyle="subToolbar" subToolbarID="bonds"><Command command="chooseBondTool_Solid"/>
      <Graphic uniqueID="g_bonds"/></Button>
  </Toolbar>
  <Toolbar uniqueID="bonds" columnWidth="30" rowHeight="30">
    <Button buttonStyle="toggle"><Command command="chooseBondTool_Solid"/><Graphic uniqueID="g_bond"/></Button>
  </Toolbar>
  <Toolbar uniqueID="rings" columnWidth="30" rowHeight="30">
    <Button buttonStyle="toggle"><Command command="chooseRingTool_Benzene"/><Graphic uniqueID="g_benzene"/></Button>
    <Button column="2" buttonStyle="toggle"><Command command="chooseRingTool_Cyclohexane"/><Graphic uniqueID="g_hexane"/></Button>
  </Toolbar>
</ToolbarGroup>)";

// The program's tool commands in a fresh context, sent to the registry as the program does.
class ToolbarWindow : public guikit::ContextTest {
protected:
    ToolbarWindow()
        : headless(compat::UseHeadlessBackend())
    {
        // Rectangles are given as top, left, bottom, right: one screen 1280 wide and 1024 high,
        // whose usable area starts 22 pixels down.
        headless.SetScreens({compat::Screen{{0, 0, 1024, 1280}, {22, 0, 1024, 1280}, 1.0}});
        RegisterToolCommands();
        SAddToolDefinitions(ToolDefinitions());
        CommandSet::SLoadCommands(*Root(kToolCommands));
        Command::SSetSender(nullptr);
        InstallGuiModelServices();
        ResetCurrentToolForTesting();
    }
    // The current tool is global and outlives the test. The reset runs before the members are
    // destroyed, so the test services are still there.
    ~ToolbarWindow() override { ResetCurrentToolForTesting(); }

    // Creating a bar does not hand it back; it is found in the context by its ID. The result is
    // null when no such bar exists or it has another type, so callers assert on it before use.
    std::shared_ptr<MacXMLToolbar> Load(const std::string& text, const std::string& id)
    {
        const std::shared_ptr<LiteXMLParser> parser = LiteXMLParser::SCreate(text);
        ToolbarModel::SCreateAToolbar(parser, parser->GetNthElement(0));
        return std::dynamic_pointer_cast<MacXMLToolbar>(Context::SGetToolbarByID(id));
    }
    // Null has two causes: no item with a wrapper has this tag, as for a separator, or the wrapper
    // was given no button.
    static ToolbarButtonView* View(const MacXMLToolbar& toolbar, int tag)
    {
        const auto wrapper = toolbar.GetButtonWrapperWithTag(tag);
        return wrapper ? wrapper->GetButton() : nullptr;
    }
    // The tag must belong to a wrapper, since the result is used unchecked. The position is read
    // at the time of the call, so it has to be asked again after a bar moves. Edges 300 and 330
    // give 315; the point takes x first although the rectangle starts with its top.
    static compat::Point CentreOf(const MacXMLToolbar& toolbar, int tag)
    {
        const compat::Rect r = toolbar.GetButtonWrapperWithTag(tag)->GetScreenRect();
        return {static_cast<std::int16_t>((r.left + r.right) / 2), static_cast<std::int16_t>((r.top + r.bottom) / 2)};
    }
    // Button states are brought up to date by a visitor and not by the change of tool itself, so
    // tests run this pass after a tool change and before they read State().
    static void EnablingPass(MacXMLToolbar& toolbar)
    {
        EnableVisitor visitor(nullptr, nullptr, nullptr);
        toolbar.Accept(visitor, 2);
    }

    compat::Headless& headless;
    // Members are built before the constructor's body runs, so these services exist by the time
    // the tool commands are registered there.
    testbed::TestServices services;
};

TEST_F(ToolbarWindow, ShowingBuildsAPanelWithAViewPerButtonAtItsCellAndTheGrabBandAbove)
{
    const auto toolbar = Load(kTools, "tools");
    ASSERT_TRUE(toolbar);
    // Loading a description makes no native window; the first showing does.
    EXPECT_FALSE(toolbar->HasNativeWindow());
    toolbar->Show(true);
    ASSERT_TRUE(toolbar->IsShowing());
    compat::WindowRef window = toolbar->GetNativeWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Title(), "Tools");
    EXPECT_TRUE(window->IsFloating());

    // The item area is at the location; the 15-pixel band by which the bar is grabbed is above.
    const compat::Rect size = toolbar->CalculateRect(toolbar->GetOrientation());
    // The content rectangle covers band and items together. With the location at 300,400 and a
    // band of 15 pixels its top is 385, and it is 15 pixels taller than the rectangle calculated
    // for the items.
    const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
    EXPECT_EQ(content.left, 300);
    EXPECT_EQ(content.top, 400 - CocoaToolbarModel::kTitleStripHeight);
    EXPECT_EQ(content.Width(), size.Width());
    EXPECT_EQ(content.Height(), size.Height() + CocoaToolbarModel::kTitleStripHeight);

    // Tags are item positions, the separator counting; each view stands at its item's cell.
    ASSERT_EQ(toolbar->GetButtonWrappers().size(), 3u);
    // The separator takes up tag 2 but gets no wrapper, so four described items leave three
    // wrappers with the tags 1, 3 and 4.
    EXPECT_FALSE(toolbar->GetButtonWrapperWithTag(2));
    const CellGrid grid = toolbar->GetCellGeometries();
    for (const int tag : {1, 3, 4}) {
        ToolbarButtonView* view = View(*toolbar, tag);
        ASSERT_TRUE(view) << tag;
        // Tags start at 1 and the item list at 0: tag 3, the benzene ring, is item 2.
        const ToolbarCellGeometry cell = toolbar->GetItemLocation(grid, toolbar->GetItems()[tag - 1].get());
        EXPECT_EQ(view->Frame().left, cell.x) << tag;
        // Cells are measured from the top of the item area, views from the top of the window, so
        // the band's height is added to y and nothing to x.
        EXPECT_EQ(view->Frame().top, cell.y + CocoaToolbarModel::kTitleStripHeight) << tag;
        EXPECT_EQ(view->Frame().Width(), cell.width) << tag;
        EXPECT_TRUE(view->IsEnabled()) << tag;
    }
    EXPECT_EQ(View(*toolbar, 1)->ShownToolTip(), "Solid bond");
    // Found by a point on screen, and gone from the screen when hidden.
    EXPECT_EQ(toolbar->FindButtonAtPoint({CentreOf(*toolbar, 3).x, CentreOf(*toolbar, 3).y}),
              toolbar->GetButtonWrapperWithTag(3));
    toolbar->Show(false);
    // Hiding does not dispose the window, so the handle fetched earlier can still be asked whether
    // it is visible.
    EXPECT_FALSE(toolbar->IsShowing());
    EXPECT_FALSE(window->IsVisible());
}

// A backend switch disposes every window under a bar that lives on: the bar lets go of its
// window (hiding and moving it touch nothing) and its next showing builds a new one with its views.
TEST_F(ToolbarWindow, AWindowDisposedBeneathTheBarIsLetGoAndTheNextShowingBuildsANewOne)
{
    const auto toolbar = Load(kTools, "tools");
    ASSERT_TRUE(toolbar);
    toolbar->Show(true);
    ASSERT_TRUE(toolbar->IsShowing());
    // The window made by the first showing goes with the old backend, so the test keeps no handle
    // to it across this call and asks the bar's controller instead.
    compat::UseHeadlessBackend();
    EXPECT_FALSE(toolbar->IsShowing());
    EXPECT_EQ(toolbar->GetController()->Window(), nullptr);
    toolbar->Show(false);
    // Without a window the new location is merely remembered. The next showing uses it, which is
    // why the new window's content starts at 200 and no longer at 300.
    toolbar->SetLocation({200, 300}, true);

    toolbar->Show(true);
    ASSERT_TRUE(toolbar->IsShowing());
    compat::WindowRef window = toolbar->GetNativeWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(compat::GetWindowList().front(), window);
    EXPECT_EQ(window->Bounds(compat::WindowRegion::Content).left, 200);
    EXPECT_EQ(toolbar->GetController()->Buttons().size(), 3u);
    // Whoever disposes the new one, the bar lets go of it too.
    compat::DisposeWindow(window);
    EXPECT_EQ(toolbar->GetController()->Window(), nullptr);
}

TEST_F(ToolbarWindow, AClickChoosesTheButtonsToolAndThePressedButtonFollowsTheCurrentTool)
{
    const auto toolbar = Load(kTools, "tools");
    ASSERT_TRUE(toolbar);
    toolbar->Show(true);
    headless.Advance(0.1);

    headless.Click(CentreOf(*toolbar, 3));
    headless.Advance(0.1);
    EXPECT_EQ(GetCurrentTool(), kRingTool);
    // The benzene command stands for ring subtype 12, the one the ring tool reads as ring code 6
    // with aromatic on.
    EXPECT_EQ(GetCurrentToolSubType(), 12);
    EnablingPass(*toolbar);
    EXPECT_EQ(View(*toolbar, 3)->State(), 1);
    EXPECT_EQ(View(*toolbar, 1)->State(), 0);
    EXPECT_EQ(View(*toolbar, 4)->State(), 0);

    // A tool chosen by another road moves the pressed state.
    ZvToolBar::SelectNewTool(kDeleteTool, 0, true);
    // Without this pass the views would still show the state of the previous one: the ring pressed
    // and the eraser released.
    EnablingPass(*toolbar);
    EXPECT_EQ(View(*toolbar, 3)->State(), 0);
    EXPECT_EQ(View(*toolbar, 4)->State(), 1);

    // A press that leaves the button before the release chooses nothing.
    const compat::Point bond = CentreOf(*toolbar, 1);
    headless.PressButton(bond);
    // The bar is two columns of 30 pixels wide, so 200 pixels to the right is clear of it and the
    // release cannot land on a neighbouring button.
    headless.MoveMouse({static_cast<std::int16_t>(bond.x + 200), bond.y});
    headless.ReleaseButton({static_cast<std::int16_t>(bond.x + 200), bond.y});
    headless.Advance(0.1);
    EXPECT_EQ(GetCurrentTool(), kDeleteTool);
}

TEST_F(ToolbarWindow, DraggingTheBandMovesTheBarAndItsLocation)
{
    const auto toolbar = Load(kTools, "tools");
    ASSERT_TRUE(toolbar);
    toolbar->Show(true);
    compat::WindowRef window = toolbar->GetNativeWindow();
    const compat::Rect before = window->Bounds(compat::WindowRegion::Content);
    // Five pixels in from the corner lies inside the 15-pixel band and so on no button.
    const compat::Point grab{static_cast<std::int16_t>(before.left + 5), static_cast<std::int16_t>(before.top + 5)};
    headless.PressButton(grab);
    // Both moves are measured from the grab point. The bar must follow the pointer, ending 40
    // right and 30 down; adding the two offsets up would give 60 and 40.
    headless.MoveMouse({static_cast<std::int16_t>(grab.x + 20), static_cast<std::int16_t>(grab.y + 10)});
    headless.MoveMouse({static_cast<std::int16_t>(grab.x + 40), static_cast<std::int16_t>(grab.y + 30)});
    headless.ReleaseButton({static_cast<std::int16_t>(grab.x + 40), static_cast<std::int16_t>(grab.y + 30)});
    headless.Advance(0.1);
    const compat::Rect after = window->Bounds(compat::WindowRegion::Content);
    EXPECT_EQ(after.left, before.left + 40);
    EXPECT_EQ(after.top, before.top + 30);
    EXPECT_EQ(toolbar->GetDockPosition(), ToolbarLayout::kEdgeNone);
    // The location names the corner of the item area, not of the window, so it lies 15 pixels
    // below the content's top after a drag just as it does after the first showing.
    EXPECT_EQ(toolbar->GetLocation(), (ToolbarLayout::LayoutPoint{after.left, after.top + 15}));
    EXPECT_EQ(GetCurrentTool(), kBondTool) << "a drag fires nothing";
}

TEST_F(ToolbarWindow, ASubToolbarButtonPopsItsPaletteUpBesideItAndTheReleaseChooses)
{
    // The three bars are described in one group and made by one call, so they are fetched from the
    // context by ID afterwards. Load returns a single bar and does not suit here.
    const std::shared_ptr<LiteXMLParser> parser = LiteXMLParser::SCreate(std::string(kBarWithPalette));
    ToolbarModel::SCreateAToolbar(parser, parser->GetNthElement(0));
    const auto bar = std::dynamic_pointer_cast<MacXMLToolbar>(Context::SGetToolbarByID("bar"));
    const auto rings = std::dynamic_pointer_cast<MacXMLToolbar>(Context::SGetToolbarByID("rings"));
    ASSERT_TRUE(bar && rings);
    bar->Show(true);
    ASSERT_TRUE(View(*bar, 1));
    EXPECT_TRUE(dynamic_cast<SubToolbarButton*>(View(*bar, 1)));
    ASSERT_TRUE(View(*bar, 1)->IsEnabled());
    // Taken before the press, since the palette's expected place is worked out from the button's
    // right and top edges.
    const compat::Rect button = bar->GetButtonWrapperWithTag(1)->GetScreenRect();

    // The press pops the palette up right of the button, its items level with the button's top.
    headless.PressButton(CentreOf(*bar, 1));
    headless.Advance(0.1);
    ASSERT_TRUE(rings->IsShowing());
    EXPECT_EQ(rings->GetLocation(), (ToolbarLayout::LayoutPoint{button.right, button.top}));
    // Read after the palette has come up, because its buttons have a place on screen only then.
    const compat::Point benzene = CentreOf(*rings, 1);
    headless.MoveMouse(benzene);
    // Press, move and release form one gesture: the button went down on the bar and comes up over
    // the palette, and that release chooses the tool.
    headless.ReleaseButton(benzene);
    headless.Advance(0.1);
    EXPECT_EQ(GetCurrentTool(), kRingTool);
    EXPECT_EQ(GetCurrentToolSubType(), 12);
    EXPECT_FALSE(rings->IsShowing()) << "the palette goes once a tool is chosen";

    // Sliding onto the other palette's button switches the popup without a release.
    const auto bonds = std::dynamic_pointer_cast<MacXMLToolbar>(Context::SGetToolbarByID("bonds"));
    ASSERT_TRUE(bonds);
    headless.PressButton(CentreOf(*bar, 1));
    // The mouse button is still down from the line above, so moving to the second button is a
    // slide and not a new press.
    headless.MoveMouse(CentreOf(*bar, 2));
    headless.Advance(0.1);
    EXPECT_FALSE(rings->IsShowing());
    ASSERT_TRUE(bonds->IsShowing());
    const compat::Point bond = CentreOf(*bonds, 1);
    headless.MoveMouse(bond);
    headless.ReleaseButton(bond);
    headless.Advance(0.1);
    EXPECT_EQ(GetCurrentTool(), kBondTool);
    EXPECT_FALSE(bonds->IsShowing());

    // Released over the palette's band, the palette is torn off and stays.
    headless.PressButton(CentreOf(*bar, 1));
    headless.Advance(0.1);
    // The palette's screen rectangle begins with its band, so a point five pixels in from the
    // corner is on the band and not on a tool.
    const compat::Rect palette = rings->GetScreenRect();
    const compat::Point band{static_cast<std::int16_t>(palette.left + 5), static_cast<std::int16_t>(palette.top + 5)};
    headless.MoveMouse(band);
    headless.ReleaseButton(band);
    headless.Advance(0.1);
    EXPECT_TRUE(rings->IsShowing());
    // Still the bond tool from the step before: tearing a palette off chooses nothing.
    EXPECT_EQ(GetCurrentTool(), kBondTool);
}

TEST_F(ToolbarWindow, ARightClickOffersTheToolbarMenuNamingTheBar)
{
    const auto toolbar = Load(kTools, "tools");
    ASSERT_TRUE(toolbar);
    toolbar->Show(true);
    const compat::Point bond = CentreOf(*toolbar, 1);
    // Without a menu for toolbar clicks nothing comes up.
    headless.Click(bond, 0, 2);
    headless.Advance(0.1);
    EXPECT_TRUE(headless.ShownMenus().empty());

    ASSERT_TRUE(MenuSet::SLoadMenuSet(*Root(R"(<MenuSet><Menu uniqueID="barMenu" usage="toolbarClick">
        <TextMenuItem><Title>Eraser</Title><Command command="chooseEdittingTool_Eraser"/></TextMenuItem>
      </Menu></MenuSet>)")));
    // The answer is queued before the click because the menu is answered as it comes up. Choices
    // count from 1, so 1 is the eraser item.
    headless.PushMenuChoice(1);
    // A control-click is a right click.
    headless.Click(bond, compat::controlKey);
    headless.Advance(0.1);
    // The earlier right click showed no menu, so this one menu belongs to the control-click.
    EXPECT_EQ(headless.ShownMenus().size(), 1u);
    EXPECT_EQ(GetCurrentTool(), kDeleteTool) << "the chosen item's command ran, not the button's";
    // The docking command's data carries the ID of the clicked bar, which is how a command from a
    // shared menu can tell which bar it is for.
    const auto data = Command::SGetAuxDataForCommand(kToggleToolbarDocking);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetProperty("toolbarID", {}), "tools");
}

TEST_F(ToolbarWindow, AMenuButtonPopsItsMenuUpBelowItselfOnPressAndRunsTheChoice)
{
    // An item whose command has no handler is left out of the menu.
    const auto toolbar = Load(R"(<Toolbar uniqueID="menus" defaultLocation="300,400" columnWidth="30" rowHeight="30">
        <Button buttonStyle="menu"><Graphic uniqueID="g_menu"/><Menu uniqueID="erase">
          <TextMenuItem><Title>Nothing</Title><Command command="noSuchCommand"/></TextMenuItem>
          <TextMenuItem><Title>Eraser</Title><Command command="chooseEdittingTool_Eraser"/></TextMenuItem>
        </Menu></Button>
        <Button column="2" buttonStyle="menu"><Graphic uniqueID="g_none"/></Button>
        <Button column="3" buttonStyle="menu"><Graphic uniqueID="g_off"/><Menu uniqueID="off">
          <TextMenuItem><Title>Nothing</Title><Command command="noSuchCommand"/></TextMenuItem>
        </Menu></Button>
      </Toolbar>)",
                              "menus");
    ASSERT_TRUE(toolbar);
    toolbar->Show(true);
    ASSERT_TRUE(dynamic_cast<MenuToolbarButton*>(View(*toolbar, 1)));
    // The button keeps its tag though it has no view, so the third button is still found under tag
    // 3.
    EXPECT_FALSE(View(*toolbar, 2)) << "a menu button without a menu leaves a gap";
    ASSERT_TRUE(View(*toolbar, 3));
    EXPECT_TRUE(View(*toolbar, 1)->IsEnabled());
    EXPECT_FALSE(View(*toolbar, 3)->IsEnabled()) << "a menu button is as enabled as its menu";

    const compat::Rect button = toolbar->GetButtonWrapperWithTag(1)->GetScreenRect();
    // The choice counts the items that are shown. The one without a handler is left out, so 1
    // means the eraser although it is described second.
    headless.PushMenuChoice(1);
    // The press alone brings the menu up; the release after it fires nothing more.
    headless.PressButton(CentreOf(*toolbar, 1));
    headless.Advance(0.1);
    ASSERT_EQ(headless.ShownMenus().size(), 1u);
    // The menu opens at the button's lower left corner.
    EXPECT_EQ(headless.ShownMenus().back().where, (compat::Point{button.left, button.bottom}));
    EXPECT_EQ(GetCurrentTool(), kDeleteTool);
    headless.ReleaseButton(CentreOf(*toolbar, 1));
    headless.Advance(0.1);
    EXPECT_EQ(headless.ShownMenus().size(), 1u);
    EXPECT_FALSE(View(*toolbar, 1)->IsPressed());

    // Dismissing the menu runs nothing; a disabled menu button shows no menu.
    ZvToolBar::SelectNewTool(kBondTool, 1, true);
    // No choice is queued this time, so the menu is shown and dismissed: the number of shown menus
    // goes from 1 to 2 while the bond tool stays.
    headless.Click(CentreOf(*toolbar, 1));
    headless.Advance(0.1);
    EXPECT_EQ(headless.ShownMenus().size(), 2u);
    EXPECT_EQ(GetCurrentTool(), kBondTool);
    headless.Click(CentreOf(*toolbar, 3));
    headless.Advance(0.1);
    EXPECT_EQ(headless.ShownMenus().size(), 2u);
}

// The templates slot shows the sub-tool menu of the button it knows and answers a choice.
class SubtoolMenus : public ZvTemplateService {
public:
    // An empty result means that there is no menu for this ID, and the button then shows its
    // described menu. A value is the number of the command to run.
    std::optional<std::uint32_t> PopUpSubtoolMenu(const std::string& id, std::int16_t top, std::int16_t left) override
    {
        // Noted before the ID is checked, so IDs without a menu are recorded too and the test can
        // see that the service was asked first.
        asked.push_back(id);
        where = compat::Point{left, top};
        if (id != "TemplatesToolBarID")
            return std::nullopt;
        return answer;
    }
    std::vector<std::string> asked;
    compat::Point where{};
    std::uint32_t answer = 0;
};

TEST_F(ToolbarWindow, AMenuButtonWhoseIdNamesASubtoolMenuShowsThatMenuInstead)
{
    auto menus = std::make_shared<SubtoolMenus>();
    testbed::ScopedService<ZvTemplateService> slot{ZvServices::Templates(), menus};
    const auto toolbar =
        Load(R"(<Toolbar uniqueID="tpl" defaultLocation="300,400" columnWidth="30" rowHeight="30" rows="1" columns="2">
        <Button uniqueID="TemplatesToolBarID" buttonStyle="menu"><Command command="chooseBondTool_Solid"/><Graphic uniqueID="g_t"/><Menu uniqueID="t1">
          <TextMenuItem><Title>Bond</Title><Command command="chooseBondTool_Solid"/></TextMenuItem></Menu></Button>
        <Button uniqueID="otherID" column="2" buttonStyle="menu"><Command command="chooseBondTool_Solid"/><Graphic uniqueID="g_o"/><Menu uniqueID="t2">
          <TextMenuItem><Title>Bond</Title><Command command="chooseBondTool_Solid"/></TextMenuItem></Menu></Button>
      </Toolbar>)",
             "tpl");
    ASSERT_TRUE(toolbar);
    toolbar->Show(true);
    // Starts from the bond tool, which is also what the described menus would choose, so the
    // delete tool afterwards can come only from the service's answer.
    ZvToolBar::SelectNewTool(kBondTool, 1, true);
    // The service answers with a command number, so the eraser's is looked up by name instead of
    // being written out here.
    menus->answer = CommandSet::SGetDefinitionForName("chooseEdittingTool_Eraser")->GetCommandNumber();
    headless.Click(CentreOf(*toolbar, 1));
    headless.Advance(0.1);
    EXPECT_EQ(menus->asked, (std::vector<std::string>{"TemplatesToolBarID"}));
    const compat::Rect button = toolbar->GetButtonWrapperWithTag(1)->GetScreenRect();
    EXPECT_EQ(menus->where, (compat::Point{button.left, button.bottom}));
    EXPECT_TRUE(headless.ShownMenus().empty()) << "the described menu stays away";
    EXPECT_EQ(GetCurrentTool(), kDeleteTool) << "the chosen command runs";

    // An id the slot has no menu for keeps the described menu.
    headless.Advance(1.0);
    // A choice of 0 picks no item: the test needs to see only that the described menu came up.
    headless.PushMenuChoice(0);
    headless.Click(CentreOf(*toolbar, 2));
    headless.Advance(0.1);
    EXPECT_EQ(menus->asked.back(), "otherID");
    // The first click showed no described menu, so the single one counted here comes from the
    // second button.
    EXPECT_EQ(headless.ShownMenus().size(), 1u);
}

TEST_F(ToolbarWindow, AHugeDescribedBarGetsABoundedPanel)
{
    const auto toolbar = Load(R"(<Toolbar uniqueID="huge" columnWidth="100000" rowHeight="100000">
        <Button row="300" column="300"><Command command="chooseBondTool_Solid"/><Graphic uniqueID="g"/></Button>
      </Toolbar>)",
                              "huge");
    ASSERT_TRUE(toolbar);
    toolbar->Show(true);
    // As described, 300 columns of 100000 pixels would make 30,000,000, far more than the 16-bit
    // coordinates of a point can hold. The lower bound below also catches a width that has wrapped
    // to zero or less.
    const compat::Rect content = toolbar->GetNativeWindow()->Bounds(compat::WindowRegion::Content);
    EXPECT_LE(content.Width(), 4096);
    EXPECT_LE(content.Height(), 4096);
    EXPECT_GT(content.Width(), 0);
}

TEST(ToolbarWindowPlace, APaletteGoesWhereItFitsBesideItsButton)
{
    const compat::Rect screen{0, 0, 600, 800};
    // A 30 x 30 button and a 60 x 100 palette (115 tall with its band).
    struct Case {
        compat::Rect button;
        compat::Point expected;
        const char* what;
    };
    // The screen is 800 wide and 600 high. A button ending at 790 leaves no room for 60 more
    // pixels (850), so the palette goes to 760 - 60 = 700. A button at 560 would put the palette's
    // bottom at 660, so it goes up to 560 - 100 = 460. The two directions are decided
    // independently, as the corner case shows.
    const Case cases[] = {
        {{100, 100, 130, 130}, {130, 100}, "right of the button, items level with its top"},
        {{100, 760, 130, 790}, {700, 100}, "near the right edge: to the left"},
        {{560, 100, 590, 130}, {130, 460}, "near the bottom: above"},
        {{560, 760, 590, 790}, {700, 460}, "in the corner: left and above"},
    };
    for (const Case& c : cases) {
        // The size passed is that of the items alone, and the point returned is the corner of the
        // item area; the band comes on top of it.
        const compat::Point at = MacXMLToolbarNative::PopupLocation(c.button, 60, 100, screen);
        EXPECT_EQ(at.x, c.expected.x) << c.what;
        EXPECT_EQ(at.y, c.expected.y) << c.what;
    }
}

TEST(ToolbarWindowPlace, AShownWindowIsKeptOnAScreen)
{
    // The second screen stands to the right of the first and is lower: 800 wide, 600 high and
    // usable from its very top, while the first loses 22 pixels there.
    const std::vector<compat::Screen> screens = {compat::Screen{{0, 0, 800, 1000}, {22, 0, 800, 1000}, 1.0},
                                                 compat::Screen{{0, 1000, 600, 1800}, {0, 1000, 600, 1800}, 1.0}};
    struct Case {
        compat::Rect frame;
        compat::Point expected;
        const char* what;
    };
    // The third frame overlaps each screen by 50 pixels; the first wins the tie and x becomes 1000
    // - 100 = 900. The first and fifth both end at 700 for different reasons: the first is left
    // where it is, while the fifth touches no screen and is placed at 800 - 100.
    const Case cases[] = {
        {{700, 100, 900, 200}, {100, 700}, "the top strip is on screen: the lower part may hang off"},
        {{10, 100, 110, 200}, {100, 22}, "under the top panel: pulled down to the usable area"},
        {{100, 950, 200, 1050}, {900, 100}, "across two screens: wholly onto the first it overlaps most"},
        {{100, 1100, 200, 1200}, {1100, 100}, "on the second screen, whose whole frame is usable"},
        {{900, 100, 1000, 200}, {100, 700}, "below every screen: bottom-aligned on the nearest"},
        {{-300, 1100, -200, 1200}, {1100, 0}, "above every screen: top-aligned on the nearest"},
    };
    for (const Case& c : cases) {
        const compat::Point at = CocoaToolbarModel::KeepOnScreen(c.frame, screens);
        EXPECT_EQ(at.x, c.expected.x) << c.what;
        EXPECT_EQ(at.y, c.expected.y) << c.what;
    }
}

TEST(ToolbarButtons, TheTipSurvivesClearingAndATurnedOnButtonIsBordered)
{
    RollOverButton button({0, 0, 20, 20});
    button.SetToolTip("Bond");
    // Clearing empties the tip that was set but not the one that is shown, which keeps the last
    // text.
    button.SetToolTip("");
    EXPECT_EQ(button.ToolTip(), "");
    EXPECT_EQ(button.ShownToolTip(), "Bond");
    button.SetState(1);
    EXPECT_TRUE(button.IsBordered());
    button.SetState(0);
    EXPECT_FALSE(button.IsBordered());
}

TEST(MacGraphicImages, SwatchesHaveComponentsOfTheHighBytesAndTwoKindsOfImage)
{
    double red = 0, green = 0, blue = 0;
    ZVColor color;
    color.red = 0xFFFF;
    color.green = 0x8000;
    color.blue = 0;
    // A component is the high byte divided by 255. Green 0x8000 has the high byte 0x80, which is
    // 128 / 255, and 0xFFFF gives 255 / 255 = 1.
    MacGraphic::SwatchComponents(color, red, green, blue);
    EXPECT_DOUBLE_EQ(red, 1.0);
    EXPECT_DOUBLE_EQ(green, 128 / 255.0);
    EXPECT_DOUBLE_EQ(blue, 0.0);

    MacGraphic swatch(color);
    EXPECT_EQ(swatch.GetWidth(), 0) << "no image before it is asked for";
    compat::CGImageRef button = swatch.GetNativeImage();
    ASSERT_TRUE(button);
    // The graphic keeps the button image and returns the same one again. The test therefore does
    // not release it, unlike the flat image from GetCGImage, which it releases at the end.
    EXPECT_EQ(swatch.GetNativeImage(), button) << "made once";
    EXPECT_EQ(swatch.GetWidth(), 20);
    compat::CGImageRef flat = swatch.GetCGImage();
    ASSERT_TRUE(flat);
    // The flat image is the colour to its edge; the button image has a bezel there.
    const auto pixel = [](compat::CGImageRef image, int x, int y) {
        // Cairo may hold drawing back, so the surface is flushed before its memory is read
        // directly. Rows are a stride apart and a pixel takes four bytes; x and y must lie inside
        // the image.
        cairo_surface_t* s = compat::CGImageGetSurface(image);
        cairo_surface_flush(s);
        return *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                       y * cairo_image_surface_get_stride(s) + 4 * x);
    };
    // The value reads as alpha FF, red FF, green 80, blue 00: the high bytes of the swatch's
    // colour, fully opaque.
    EXPECT_EQ(pixel(flat, 0, 0), 0xFFFF8000u);
    EXPECT_EQ(pixel(button, 10, 10), 0xFFFF8000u);
    EXPECT_NE(pixel(button, 0, 0), 0xFFFF8000u);
    compat::CGImageRelease(flat);
}

// The program's own GUI description, as the build stages it.
class ShippedTools : public ToolbarWindow {
protected:
    // Loading is done here and not in a constructor because ASSERT macros return from the function
    // they stand in. A fatal failure here also keeps the test body from running without a main
    // bar. The base constructor has registered the tool commands by now.
    void SetUp() override
    {
        const fs::path gui = fs::path(TOLVARINE_STAGED_DATA) / "SpecialPurpose" / "GUI";
        const std::u16string path = FileReference::SConvertStringToUniString(gui.string());
        ASSERT_TRUE(context->LoadGUIFolder(FileReference::SCreate(path), u"en",
                                           VersionInfo::SCreate()->GetUIConfigFolderName(), kDefaultThemeID));
        main = std::dynamic_pointer_cast<MacXMLToolbar>(Context::SGetToolbarByID("MainToolsToolbarID"));
        ASSERT_TRUE(main);
    }
    // Null means that the item opens no palette: it is no button, names no palette, or names one
    // the context does not have. The tests take such an item for a tool of its own.
    static std::shared_ptr<MacXMLToolbar> PaletteOf(const XMLToolbarItem& item)
    {
        const auto* button = dynamic_cast<const XMLToolbarButton*>(&item);
        if (!button || button->GetSubToolbarID().empty())
            return nullptr;
        return std::dynamic_pointer_cast<MacXMLToolbar>(Context::SGetToolbarByID(button->GetSubToolbarID()));
    }
    // Returns the first wrapper whose item has this command, or null. The tests call it once the
    // bar is showing, since showing builds the buttons.
    static std::shared_ptr<MacButtonWrapper> WrapperFor(const MacXMLToolbar& toolbar, const std::string& command)
    {
        for (const auto& wrapper : toolbar.GetButtonWrappers())
            if (wrapper->GetItem()->GetCommandName() == command)
                return wrapper;
        return nullptr;
    }
    static compat::Point Centre(const MacButtonWrapper& wrapper)
    {
        const compat::Rect r = wrapper.GetScreenRect();
        return {static_cast<std::int16_t>((r.left + r.right) / 2), static_cast<std::int16_t>((r.top + r.bottom) / 2)};
    }

    std::shared_ptr<MacXMLToolbar> main;
};

TEST_F(ShippedTools, TheToolsPaletteNamesOnlyRegisteredToolsAndPalettesAndEveryButtonHasItsImage)
{
    EXPECT_TRUE(main->GetStartShowing());
    EXPECT_EQ(main->GetTitle(), "Tools");
    std::vector<std::shared_ptr<MacXMLToolbar>> bars{main};
    for (const auto& item : main->GetItems()) {
        // Zero stands for a name without a command. A number alone is not enough, so the next
        // check also asks for a handler.
        const CommandNumber number = GetCommandForName(item->GetCommandName());
        EXPECT_NE(number, 0u) << item->GetCommandName();
        EXPECT_TRUE(CommandStash::Instance().HasHandler(number)) << item->GetCommandName();
        if (const auto palette = PaletteOf(*item)) {
            // A palette button's command is named like its palette, which is hidden at start.
            EXPECT_EQ(item->GetCommandName(), palette->GetUniqueID());
            EXPECT_FALSE(palette->GetStartShowing()) << palette->GetUniqueID();
            EXPECT_TRUE(palette->GetTitle() && !palette->GetTitle()->empty()) << palette->GetUniqueID();
            bars.push_back(palette);
        } else {
            // A key other than zero marks the command as one that chooses a tool. Palette openers
            // are exempt, since their command names a palette.
            EXPECT_NE(Command::SGetKeyForCommand(item->GetCommandID()), 0u) << item->GetCommandName() << " is no tool";
        }
    }
    // The main bar is counted too, so this asks for at least nine palettes.
    EXPECT_GE(bars.size(), 10u);
    for (const auto& bar : bars) {
        bar->Show(true);
        // Separators and menu buttons without a menu would leave the wrappers or views short, so
        // equal numbers, and a view for each wrapper below, mean that no item is missing from the
        // bar.
        ASSERT_EQ(bar->GetButtonWrappers().size(), bar->GetItems().size()) << bar->GetUniqueID();
        for (const auto& wrapper : bar->GetButtonWrappers()) {
            ASSERT_TRUE(wrapper->GetButton()) << wrapper->GetItem()->GetCommandName();
            EXPECT_TRUE(wrapper->GetButton()->Image()) << wrapper->GetItem()->GetCommandName();
            EXPECT_TRUE(wrapper->GetButton()->IsEnabled()) << wrapper->GetItem()->GetCommandName();
        }
        bar->Show(false);
    }
    // The current tool at start shows pressed.
    main->Show(true);
    const auto bond = WrapperFor(*main, "chooseBondTool_Solid");
    ASSERT_TRUE(bond);
    // Sets the tool explicitly and runs a pass, so the result does not depend on what showing and
    // hiding the palettes did before.
    SelectNewXMLTool(kBondTool, 1);
    EnablingPass(*main);
    EXPECT_EQ(bond->GetButton()->State(), 1);
}

TEST_F(ShippedTools, ThePalettesOfferEveryToolOfTheTableOnce)
{
    std::vector<std::string> offered;
    // Leaves out the openers, whose command names a palette and would turn up as unknown in the
    // comparison with the tool table.
    const auto collect = [&](const MacXMLToolbar& bar) {
        for (const auto& item : bar.GetItems())
            if (!PaletteOf(*item)) {
                offered.push_back(item->GetCommandName());
                EXPECT_NE(Command::SGetKeyForCommand(item->GetCommandID()), 0u) << item->GetCommandName();
            }
    };
    collect(*main);
    for (const auto& item : main->GetItems())
        if (const auto palette = PaletteOf(*item))
            collect(*palette);
    std::vector<std::string> table;
    for (const ToolDefinition& tool : ToolDefinitions())
        table.push_back(tool.Name());
    // Both lists must be sorted: adjacent_find sees duplicates only when they are neighbours, and
    // set_difference requires sorted ranges.
    std::sort(offered.begin(), offered.end());
    std::sort(table.begin(), table.end());
    EXPECT_EQ(std::adjacent_find(offered.begin(), offered.end()), offered.end()) << "a tool offered twice";
    std::vector<std::string> missing, unknown;
    std::set_difference(table.begin(), table.end(), offered.begin(), offered.end(), std::back_inserter(missing));
    std::set_difference(offered.begin(), offered.end(), table.begin(), table.end(), std::back_inserter(unknown));
    // Comparing with an empty list instead of checking for emptiness makes a failure print the
    // names concerned.
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_EQ(unknown, std::vector<std::string>{});
}

// The templates button with two template documents listed.
class ShippedTemplatesButton : public ShippedTools {
protected:
    static constexpr CommandNumber kNewTemplateDocument = 29;
    void SetUp() override
    {
        // Menu items whose command has no handler are left out, so these commands are registered
        // for the entries to appear. That and the data source come before the base SetUp, which
        // loads the description.
        Register(kNewTemplateDocument, "newTemplateDocument");
        Register(0x1301, "toggle_template_pallette_Rings");
        Register(0x1302, "toggle_template_pallette_Sugars");
        context->RegisterSource({0, kDataSourceStringArray, "availableTemplateToolbars", {}});
        // The source is looked up by its tag and so has to be registered first. The numbers are
        // those of the two commands above, which ties the title Rings to 0x1301 and Sugars to
        // 0x1302.
        StatusBroadcaster::SSetSourcedStringArray(StatusBroadcaster::SGetDataSourceFromTag("availableTemplateToolbars"),
                                                  {{0x1301, "Rings", {}}, {0x1302, "Sugars", {}}}, false);
        ShippedTools::SetUp();
    }
};

TEST_F(ShippedTemplatesButton, ItsMenuListsTheTemplatePalettesAndChoosesTheTemplateTool)
{
    constexpr int kTemplateTool = 9;
    main->Show(true);
    const auto button = WrapperFor(*main, "chooseTemplateTool");
    ASSERT_TRUE(button && dynamic_cast<MenuToolbarButton*>(button->GetButton()));
    // The first entry is the template tool itself, so this choice leads to the tool checked at the
    // end.
    headless.PushMenuChoice(1);
    headless.PressButton(Centre(*button));
    headless.Advance(0.1);
    headless.ReleaseButton(Centre(*button));
    headless.Advance(0.1);
    ASSERT_EQ(headless.ShownMenus().size(), 1u);
    // The listed palettes follow the described entries after a separator, which the headless menu
    // records as a dash.
    EXPECT_EQ(headless.ShownMenus().back().items,
              (std::vector<std::string>{"Template Tool", "New Templates\u2026", "-", "Rings", "Sugars"}));
    EXPECT_EQ(GetCurrentTool(), kTemplateTool);
}

TEST_F(ShippedTools, AToolChosenInAPaletteBecomesCurrentAndItsPaletteButtonStandsForIt)
{
    main->Show(true);
    // The opener is found by the palette's ID because a palette button's command is named like its
    // palette.
    const auto opener = WrapperFor(*main, "ArrowToolsToolbarID");
    const auto palette = std::dynamic_pointer_cast<MacXMLToolbar>(Context::SGetToolbarByID("ArrowToolsToolbarID"));
    ASSERT_TRUE(opener && palette && opener->GetButton());
    EXPECT_TRUE(dynamic_cast<SubToolbarButton*>(opener->GetButton()));
    // Kept to be compared by identity later: once another tool stands for the palette, the button
    // must return a different image.
    const compat::CGImageRef first = opener->GetButton()->Image();
    ASSERT_TRUE(first) << "the palette's first tool stands for it at start";

    headless.PressButton(Centre(*opener));
    headless.Advance(0.1);
    ASSERT_TRUE(palette->IsShowing());
    const auto hollow = WrapperFor(*palette, "chooseArrowTool_Medium_Hollow");
    ASSERT_TRUE(hollow);
    headless.MoveMouse(Centre(*hollow));
    headless.ReleaseButton(Centre(*hollow));
    headless.Advance(0.1);
    EXPECT_FALSE(palette->IsShowing());
    EXPECT_EQ(GetCurrentTool(), static_cast<ToolID>(1));
    EXPECT_EQ(GetCurrentToolSubType(), 11);
    // The opener's pressed state and image are read after a pass, like those of a plain button.
    EnablingPass(*main);
    EXPECT_EQ(opener->GetButton()->State(), 1) << "the palette's button shows pressed";
    EXPECT_NE(opener->GetButton()->Image(), first) << "and shows the chosen tool";

    // Another tool releases it; a click on it chooses the palette's last tool again.
    ZvToolBar::SelectNewTool(kBondTool, 1, true);
    EnablingPass(*main);
    EXPECT_EQ(opener->GetButton()->State(), 0);
    // A click presses and releases on the button itself. It takes up the palette's remembered
    // tool, subtype 11, and leaves no palette open, whereas holding the button down brought the
    // palette up.
    headless.Click(Centre(*opener));
    headless.Advance(0.1);
    EXPECT_EQ(GetCurrentTool(), static_cast<ToolID>(1));
    EXPECT_EQ(GetCurrentToolSubType(), 11);
    EXPECT_FALSE(palette->IsShowing());
}

}  // namespace

/*
 * Checks how a palette's place, shape, visibility and chosen tool go to the preferences and come
 * back. Values lie in a section named from a fixed prefix, the palette's title or its model's
 * preference key, and the mode. The tests therefore set the name first, write stored values next,
 * and initialize the palette last, since initialization reads them. Saving is checked in the other
 * direction by reading single keys, with a default that differs from the expected values so a
 * missing key is noticed.
 */
#include "CwToolBar.h"

#include "PaletteTestKit.h"
#include "PreferenceStore.h"

#include <gtest/gtest.h>

namespace {

using dialogtest::Item;
using palettetest::R;

class PalettePositions : public palettetest::PaletteTest {
protected:
    // Writes integers only; keys that hold text, such as the last tool, are written directly by
    // the tests.
    static void Store(const std::string& section, const std::map<std::string, int>& values)
    {
        for (const auto& [key, value] : values)
            WritePref(key.c_str(), value, section.c_str());
    }
};

// An empty section name lets the flag choose between "Application" and "InPlace"; a given name
// wins over the flag, as the third check shows. The last argument leaves no trace in these
// results.
TEST_F(PalettePositions, SectionsAreMadeOfTheNameAndTheSection)
{
    EXPECT_EQ(CwToolBar::SGetPreferenceSection("Shapes", "", true, "x"), "ToolBars:Shapes:Application");
    EXPECT_EQ(CwToolBar::SGetPreferenceSection("Shapes", "", false, ""), "ToolBars:Shapes:InPlace");
    EXPECT_EQ(CwToolBar::SGetPreferenceSection("Shapes", "InPlace", true, "x"), "ToolBars:Shapes:InPlace");
    CwToolBar dialog(410);
    dialog.SetTitle("Shapes");
    EXPECT_EQ(dialog.GetPreferenceSection("Application"), "ToolBars:Shapes:Application");
    // A model without a preference key has an empty name part.
    auto model = palettetest::WideModel();
    CwToolBar unnamed(model);
    EXPECT_EQ(unnamed.GetPreferenceSection("Application"), "ToolBars::Application");
    // The key is looked up at each call, so a change after the palette was built takes effect at
    // once.
    model->SetPreferenceKey("Main Tools");
    EXPECT_EQ(unnamed.GetPreferenceSection("Application"), "ToolBars:Main Tools:Application");
}

TEST_F(PalettePositions, NothingStoredGivesThePalettesOwnState)
{
    CwToolBar palette(palettetest::WideModel());
    ToolBarState state;
    // Each field falls back on its own to the palette's current state when its key is missing, so
    // a partly filled section still gives a complete result.
    palette.ReadSavedPosition("Application", state);
    const ToolBarState& own = palette.GetOwnState();
    EXPECT_EQ(state.visible, own.visible);
    EXPECT_EQ(state.floating, own.floating);
    EXPECT_EQ(state.floatX, 20);
    EXPECT_EQ(state.floatY, 87);
    EXPECT_EQ(state.width, 300);
    EXPECT_EQ(state.height, 40);
    EXPECT_EQ(state.subpaletteItem, -1);
    EXPECT_EQ(state.dockedX, 0);  // a negative docked place reads as 0
    EXPECT_EQ(state.dockedY, 0);

    // A value of another type counts as missing.
    WritePref("Palette Horizontal Pos", std::string("left"), "ToolBars::Application");
    WritePref("Palette Vertical Pos", 300, "ToolBars::Application");
    palette.ReadSavedPosition("Application", state);
    EXPECT_EQ(state.floatX, 20);
    EXPECT_EQ(state.floatY, 300);
}

TEST_F(PalettePositions, ADialogPaletteIsRestoredFromItsSection)
{
    const dialogtest::DialogResources resources(411, {Item("upan", 5, 5, 25, 25)}, R(100, 100, 140, 200));
    Store("ToolBars:Shapes:InPlace", {{"Palette Horizontal Pos", 300}, {"Palette Vertical Pos", 250}});
    Store("ToolBars:Shapes:Application",
          {{"Palette Horizontal Pos", 500}, {"Palette Vertical Pos", 450}, {"Palette Visible", 1}});
    // Both palettes have the same resource and title. Only the main object set below makes the
    // first one read the "InPlace" section.
    CwToolBar inPlace(411), application(411);
    int mainObject = 0;
    inPlace.SetTitle("Shapes");
    application.SetTitle("Shapes");
    inPlace.SetMainWindow(&mainObject, nullptr, nullptr, nullptr);
    inPlace.InitializeToolBar(true);
    application.InitializeToolBar(true);
    const auto topLeft = [](CwToolBar& p) {
        const compat::Rect r = p.GetWindow()->Bounds(compat::WindowRegion::Content);
        return std::pair<int, int>(r.left, r.top);
    };
    EXPECT_EQ(topLeft(inPlace), (std::pair<int, int>(300, 250)));
    EXPECT_EQ(topLeft(application), (std::pair<int, int>(500, 450)));
    // The "InPlace" section stores a place but no visibility, so this palette stays hidden.
    EXPECT_FALSE(inPlace.IsVisible());
    EXPECT_TRUE(application.IsVisible());
}

TEST_F(PalettePositions, OnlyASingleRadioGroupSavesItsChoice)
{
    const dialogtest::DialogResources resources(412,
                                                {Item("upan", 5, 5, 25, 25), Item("upan", 5, 30, 25, 50),
                                                 Item("upan", 5, 55, 25, 75), Item("upan", 5, 80, 25, 100)},
                                                R(100, 100, 140, 220));
    // Declared before the palettes, which are given pointers to these variables and are destroyed
    // first.
    int first = 2, second = 3;
    CwToolBar one(412), two(412);
    one.SetTitle("One");
    two.SetTitle("Two");
    one.Assign(1, 2, &first);
    // Two groups, items 1 to 2 and 3 to 4. The preference has room for one item number, so with
    // two choices nothing is saved under it, while visibility and place still are.
    two.Assign(1, 2, &first);
    two.Assign(3, 4, &second);
    one.InitializeToolBar(true);
    two.InitializeToolBar(true);
    one.SetRadio(1, 2, 2);
    one.SavePreferences("Application", true, true);
    two.SavePreferences("Application", true, true);
    // The default -5 is no expected value, so a key that was never written cannot pass as a match.
    EXPECT_EQ(ReadPrefLong("Subpalette Item", -5, "ToolBars:One:Application"), 2);
    EXPECT_FALSE(IsPrefSet("Subpalette Item", "ToolBars:Two:Application"));
    EXPECT_EQ(ReadPrefLong("Palette Visible", -5, "ToolBars:Two:Application"), 1);
    EXPECT_EQ(ReadPrefLong("Palette Docked", -5, "ToolBars:Two:Application"), 0);
    EXPECT_EQ(ReadPrefLong("Palette Horizontal Pos", -5, "ToolBars:Two:Application"), -100);
}

TEST_F(PalettePositions, TheLastToolIsKeptAndRestored)
{
    auto model = palettetest::WideModel();
    model->SetPreferenceKey("Tools");
    CwToolBar palette(model);
    const char* section = "ToolBars:Tools:Application";
    // Written by hand to show that saving without a selected tool does not erase the earlier name.
    WritePref("Last Selected Palette Tool", std::string("ring"), section);
    palette.SavePreferences("Application", true, true);  // no selected tool: the old one stays
    EXPECT_EQ(ReadPrefString("Last Selected Palette Tool", "", section), "ring");
    model->selectedTool = "bond";
    palette.SavePreferences("Application", true, true);
    EXPECT_EQ(ReadPrefString("Last Selected Palette Tool", "", section), "bond");

    ToolBarState state;
    palette.ReadSavedPosition("Application", state);
    EXPECT_EQ(gui->currentTool, 0u);  // no command of that name: nothing changes
    // The stored name turns into a command number through this table. Until the name is in it,
    // reading the position leaves the current tool at 0; afterwards it selects 77.
    gui->commands["bond"] = 77;
    palette.ReadSavedPosition("Application", state);
    EXPECT_EQ(gui->currentTool, 77u);
}

TEST_F(PalettePositions, TheDockedSideIsWorkedOutFromThePlaceAndShape)
{
    struct Case {
        const char* what;
        compat::Rect horizontal, vertical;
        int x, y, width, height;
        DockRectList::DockPosition side;
    };
    // The side itself is not stored. A bar 40 high at 700 ends at 740, 60 from the bottom of 800
    // but 700 from the top, so it belongs to the bottom. For a square one, x = 0 does not count as
    // being at the left, while x = 5 does. At 380 it is 380 from both top and bottom, and the top
    // is taken.
    const std::vector<Case> cases = {
        {"wide, low", R(0, 0, 40, 300), R(0, 0, 300, 40), 100, 700, 300, 40, DockRectList::kBottom},
        {"wide, high", R(0, 0, 40, 300), R(0, 0, 300, 40), 100, 10, 300, 40, DockRectList::kTop},
        {"tall, left", R(0, 0, 40, 300), R(0, 0, 300, 40), 10, 100, 40, 300, DockRectList::kLeft},
        {"tall, right", R(0, 0, 40, 300), R(0, 0, 300, 40), 950, 100, 40, 300, DockRectList::kRight},
        {"square, as far from top as from bottom", R(0, 0, 40, 40), R(0, 0, 40, 40), 0, 380, 40, 40,
         DockRectList::kTop},
        {"square, nearest the left but at x = 0", R(0, 0, 40, 40), R(0, 0, 40, 40), 0, 300, 40, 40, DockRectList::kTop},
        {"square, nearest the left", R(0, 0, 40, 40), R(0, 0, 40, 40), 5, 300, 40, 40, DockRectList::kLeft},
        {"square, nearest the right", R(0, 0, 40, 40), R(0, 0, 40, 40), 955, 300, 40, 40, DockRectList::kRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto model =
            std::make_shared<palettetest::TestToolbarModel>(c.horizontal, c.vertical, ToolbarLayout::kHorizontal);
        // Each case has its own key and so its own section; values stored for one case cannot
        // reach the next.
        model->SetPreferenceKey(c.what);
        const std::string section = CwToolBar::SGetPreferenceSection(c.what, "Application", true, "");
        Store(section,
              {{"Palette Docked", 1},
               {"Palette Docked Horizontal Pos", c.x},
               {"Palette Docked Vertical Pos", c.y},
               {"Palette Width", c.width},
               {"Palette Height", c.height}});
        CwToolBar palette(model);
        // Reads the stored place and works out the side. It also turns off floating in both the
        // palette and its model, since "Palette Docked" is 1.
        palette.InitializeToolBar(true);
        EXPECT_EQ(palette.GetDockingSide(), c.side);
        EXPECT_FALSE(palette.IsFloating());
        EXPECT_FALSE(model->GetStartFloating());
    }
}

TEST_F(PalettePositions, ADoubleClickDocksAndFloats)
{
    auto model = palettetest::WideModel();
    model->SetPreferenceKey("Tools");
    // Last docked at the left, vertical.
    Store("ToolBars:Tools:Application",
          {{"Palette Docked Horizontal Pos", 0},
           {"Palette Docked Vertical Pos", 100},
           {"Palette Width", 40},
           {"Palette Height", 300}});
    CwToolBar palette(model);
    palette.InitializeToolBar(true);
    // The place the second double click has to bring back, chosen well away from the edges so that
    // nothing snaps.
    palette.MoveTo(CwWindow::LongPoint(400, 300, 0));
    ASSERT_TRUE(palette.IsFloating());

    palette.OnMouseDblClick(CwWindow::LongPoint(5, 5, 0));
    EXPECT_FALSE(palette.IsFloating());
    EXPECT_EQ(palette.GetDockingSide(), DockRectList::kLeft);
    EXPECT_EQ(model->GetOrientation(), ToolbarLayout::kVertical);
    EXPECT_EQ(model->GetLocation(), (ToolbarLayout::LayoutPoint{0, 100}));
    EXPECT_TRUE(model->IsShowing());

    palette.OnMouseDblClick(CwWindow::LongPoint(5, 5, 0));
    EXPECT_TRUE(palette.IsFloating());
    EXPECT_EQ(model->GetLocation(), (ToolbarLayout::LayoutPoint{400, 300}));
    EXPECT_EQ(model->GetOrientation(), ToolbarLayout::kHorizontal);  // rotated back, far from the edges
    // The new state is written to the preferences by the double click itself, without a separate
    // save.
    EXPECT_EQ(ReadPrefLong("Palette Docked", -5, "ToolBars:Tools:Application"), 0);
}

// This palette comes from a dialog resource and has no layout model. A double click on its
// background neither docks it nor writes the docking key.
TEST_F(PalettePositions, ADialogPaletteIgnoresDoubleClicks)
{
    const dialogtest::DialogResources resources(413, {Item("upan", 5, 5, 25, 25)}, R(100, 100, 140, 200));
    CwToolBar palette(413);
    palette.SetTitle("Plain");
    palette.InitializeToolBar(true);
    palette.OnMouseDblClick(CwWindow::LongPoint(30, 30, 0));
    EXPECT_TRUE(palette.IsFloating());
    EXPECT_FALSE(IsPrefSet("Palette Docked", "ToolBars:Plain:Application"));
}

}  // namespace

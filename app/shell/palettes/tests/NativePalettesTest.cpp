/*
 * Tests the palettes as a group: their registration in the toolbar context, the commands that
 * toggle them, and the lifetime of their windows and controllers. Commands are fetched from the
 * shared `CommandStash`, so a toggle travels from handler to model to window, and the select
 * callback reports the result as a mark. Tests that need the built-in palettes call
 * `AddSpecializedToolBars` first; the others start with an empty context or build a model
 * directly.
 */
#include "PaletteKit.h"

#include "AnalysisPalette.h"
#include "CharacterMapPalette.h"
#include "ChemicalPropertiesPalette.h"
#include "ClipboardPalette.h"
#include "InfoPalette.h"
#include "PlatformHooks.h"
#include "TrackingStatistics.h"

using namespace palettes;
using ToolbarContext::Context;

namespace {

// `CommandStash` is a shared instance that outlives the test, so the handlers registered in the
// constructor are removed in the destructor. The plug-in test leaves no clipboard handler behind,
// so the removal also meets a number that is not registered.
class Palettes : public palettekit::PaletteTest {
protected:
    Palettes() { RegisterPaletteCommands(); }
    ~Palettes() override
    {
        for (const CommandNumber number :
             {kToggleAnalysisWindow, kToggleCharacterMapWindow, kToggleInfoWindow, kTogglePeriodicTableWindow,
              kShowClipboardWindow, kToggleChemicalPropertiesWindow, kShowAboutBox})
            RemoveHandler(number);
    }
    static int Mark(CommandNumber number)
    {
        // The enable state passed in must come back unchanged, as the select callback decides the
        // mark alone: 0 for a hidden palette, 2 for a shown one.
        const SelectionResult result =
            CommandStash::Instance().GetHandler(number)->GetSelectCallback()(nullptr, number, kDisabledUncached);
        EXPECT_EQ(result.enable, kDisabledUncached);
        return result.selection;
    }
    static void Run(CommandNumber number) { CommandStash::Instance().GetHandler(number)->Execute(); }
};

TEST_F(Palettes, TheFiveBuiltInPalettesJoinTheContextInOrderWithTheirIdsAndSections)
{
    AddSpecializedToolBars();
    // Asserted, since the loop below fetches toolbars 0 to 4 by index.
    ASSERT_EQ(Context::SCountToolbars(), 5);
    // The first string serves as both the unique ID and the preference key. It need not match the
    // name in the section: "PeriodicTable" has no space, its section does.
    const std::pair<const char*, const char*> expected[] = {
        {"Analysis", "ToolBars:Analysis:Application"},
        {"PeriodicTable", "ToolBars:Periodic Table:Application"},
        {"Character Map", "ToolBars:Character Map:Application"},
        {"Info", "ToolBars:Info:Application"},
        {"Chemical Properties", "ToolBars:Chemical Properties:Application"},
    };
    for (int i = 0; i < 5; ++i) {
        const auto model = std::dynamic_pointer_cast<NativePaletteModel>(context->GetNthToolbar(i));
        ASSERT_TRUE(model) << i;
        EXPECT_EQ(model->GetUniqueID(), expected[i].first);
        EXPECT_EQ(model->GetPreferenceKey(), expected[i].first);
        EXPECT_EQ(model->GetPreferenceSection(), expected[i].second);
        EXPECT_FALSE(model->IsShowing());
    }
    // The clipboard palette is not among the built-in ones; its first toggle makes it.
    EXPECT_FALSE(FindPalette(kClipboardPaletteID));
}

TEST_F(Palettes, TheCommandsAreRegisteredUnderTheirNumbersAndNames)
{
    // The numbers are written out instead of using the constants, so a changed constant makes the
    // test fail.
    const std::pair<CommandNumber, const char*> rows[] = {
        {87, "toggleAnalysisWindow"},          {91, "toggleCharacterMapWindow"}, {89, "toggleInfoWindow"},
        {90, "togglePeriodicTableWindow"},     {67, "showClipboardWindow"},      {88, "toggleChemicalPropertiesWindow"},
        {CommandCode("abou"), "showAboutBox"},
    };
    for (const auto& [number, name] : rows)
        EXPECT_EQ(GetCommandForName(name), number) << name;
    // Without the property engine the chemical properties palette cannot be asked for.
    EXPECT_EQ(CommandStash::Instance().GetHandler(88)->GetEnableCallback()(nullptr), kDisabled);
    EXPECT_EQ(CommandStash::Instance().GetHandler(87)->GetEnableCallback()(nullptr), kEnabled);
}

TEST_F(Palettes, ToggleTwiceReturnsToHiddenAndTheMarkFollowsTheWindow)
{
    AddSpecializedToolBars();
    for (const CommandNumber number : {kToggleAnalysisWindow, kToggleCharacterMapWindow, kToggleInfoWindow,
                                       kTogglePeriodicTableWindow, kToggleChemicalPropertiesWindow}) {
        EXPECT_EQ(Mark(number), 0) << number;
        Run(number);
        EXPECT_EQ(Mark(number), 2) << number;
        Run(number);
        EXPECT_EQ(Mark(number), 0) << number;
    }
    // Toggling shows and hides the existing palettes and adds none to the context.
    EXPECT_EQ(Context::SCountToolbars(), 5);
}

TEST_F(Palettes, AHiddenPaletteLosesItsWindowButKeepsItsController)
{
    AddSpecializedToolBars();
    const auto model = FindPalette(kAnalysisPaletteID);
    model->Show(true);
    PaletteController* controller = model->GetPaletteController();
    ASSERT_TRUE(controller && controller->Window());
    EXPECT_TRUE(controller->IsTicking());
    EXPECT_TRUE(controller->Window()->IsVisible());
    model->Show(false);
    // Hiding destroys the window and stops the ticking, but the controller survives. The same
    // pointer after the next `Show` proves that it is reused with a new window.
    EXPECT_EQ(model->GetPaletteController(), controller);
    EXPECT_FALSE(controller->Window());
    EXPECT_FALSE(controller->IsTicking());
    model->Show(true);
    EXPECT_EQ(model->GetPaletteController(), controller);
    EXPECT_TRUE(controller->Window());
}

TEST_F(Palettes, TheClipboardPaletteIsMadeByItsFirstToggleAndPollsOnlyWhileShown)
{
    // No clipboard palette exists yet, so the select callback has to answer 0 for a missing
    // palette as well.
    EXPECT_EQ(Mark(kShowClipboardWindow), 0);
    Run(kShowClipboardWindow);
    const auto model = FindPalette(kClipboardPaletteID);
    ASSERT_TRUE(model);
    // The built-in palettes were not added in this test, so the new clipboard palette is the only
    // toolbar.
    EXPECT_EQ(Context::SCountToolbars(), 1);
    EXPECT_EQ(Mark(kShowClipboardWindow), 2);
    auto* controller = static_cast<ClipboardWindowMac*>(model->GetController());
    EXPECT_TRUE(controller->IsTicking());
    // Showing the palette reads the clipboard at once, before any time has passed.
    EXPECT_EQ(controller->Reads(), 1);
    Run(kShowClipboardWindow);
    EXPECT_EQ(Mark(kShowClipboardWindow), 0);
    EXPECT_FALSE(controller->IsTicking());
    EXPECT_EQ(Context::SCountToolbars(), 1);
}

TEST_F(Palettes, ThePlugInHasNoClipboardPalette)
{
    // The fixture has already registered the commands as the application does, so the clipboard
    // handler is removed before registering again as a plug-in.
    RemoveHandler(kShowClipboardWindow);
    SetPluginVersion(true);
    RegisterPaletteCommands();
    DoToggleClipboardToolbar();
    // The plug-in flag is global, so it is reset as soon as the calls that depend on it are done;
    // otherwise later tests would run as a plug-in.
    SetPluginVersion(false);
    EXPECT_FALSE(CommandStash::Instance().HasHandler(kShowClipboardWindow));
    EXPECT_TRUE(CommandStash::Instance().HasHandler(kToggleAnalysisWindow));
    EXPECT_FALSE(FindPalette(kClipboardPaletteID));
}

TEST_F(Palettes, ToggleWithoutAContextDoesNothing)
{
    // With no current context there is nowhere to find a palette, so both the toggle and the mark
    // have to cope with that.
    Context::SSetCurrentContext(nullptr);
    Run(kToggleAnalysisWindow);
    EXPECT_EQ(Mark(kToggleAnalysisWindow), 0);
}

TEST_F(Palettes, TheControllerIsMadeOnceAndTheChemicalPaletteGetsItsRows)
{
    MacChemicalPropertiesToolbarModel model;
    model.CreateNativeToolbarController();
    MacToolbarNativeController* first = model.GetController();
    // The second call must keep the existing controller; replacing it would leave `first`
    // dangling.
    model.CreateNativeToolbarController();
    EXPECT_EQ(model.GetController(), first);
    auto* controller = static_cast<ChemicalPropertiesToolbarMac*>(first);
    ASSERT_TRUE(controller->GetDataModel());
    // The rows are there although the model was never shown, so they come with the controller and
    // not with the window.
    EXPECT_EQ(controller->GetDataModel()->Rows().size(), 13u);
}

TEST_F(Palettes, TheInfoPaletteRereadsItsValuesWhenTheNumbersChangeAndForgetsItselfWhenGone)
{
    {
        // The inner scope destroys the model while the statistics live on. The update after it
        // uses other numbers, so it would count as a change and reach a listener that had not been
        // removed.
        InfoToolbarModelMac model;
        model.Show(true);
        auto* controller = static_cast<InfoToolbarMac*>(model.GetController());
        ASSERT_TRUE(model.IsListening());
        const int before = controller->Reloads();
        MouseSelectionTrackingStatistics::SUpdateSize(10, 20);
        // No time is advanced in between: the reload happens within the `SUpdateSize` call.
        EXPECT_EQ(controller->Reloads(), before + 1);
    }
    // The model is gone: the statistics must not reach it.
    MouseSelectionTrackingStatistics::SUpdateSize(30, 40);
}

TEST_F(Palettes, AClickOnAControlRunsItsActionThroughTheWindow)
{
    AddSpecializedToolBars();
    const auto model = FindPalette(kPeriodicTablePaletteID);
    model->Show(true);
    PaletteController* controller = model->GetPaletteController();
    // The buttons are tagged by atomic number, so 6 is carbon.
    const PaletteControl* carbon = controller->ControlWithTag(6);
    ASSERT_TRUE(carbon);
    const compat::Rect content = controller->Window()->Bounds(compat::WindowRegion::Content);
    // Control frames are relative to the window's content, while the click needs screen
    // coordinates. With content at 100 and a frame at 40 the click lands at 143, three units
    // inside the button's edge.
    headless.Click({static_cast<std::int16_t>(content.left + carbon->frame.left + 3),
                    static_cast<std::int16_t>(content.top + carbon->frame.top + 3)});
    headless.Advance(0.1);
    EXPECT_TRUE(controller->ControlWithTag(6)->on);
}

}  // namespace

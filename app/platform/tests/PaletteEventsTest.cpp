/*
 * Sends mouse, window and command events to palettes and checks what comes of them. Most tests
 * share one visible palette built from a dialog resource; timed mouse actions are queued first and
 * take effect while the headless clock advances, so results can be read only after that. Other
 * tests build an event by hand and pass it straight to the palette's event procedure, where the
 * return code and the changed event are the result. The last two go through the tool bar docking
 * command, which finds its tool bar through the data kept for the command.
 */
#include "CwToolBar.h"

#include "CommandStash.h"
#include "PaletteTestKit.h"

#include "compatInput.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using dialogtest::Item;
using palettetest::R;
using palettetest::Sides;

// Notes each mouse-up and double click and then passes it to the base class, so the palette
// behaves as usual while the test can see which point was delivered.
class RecordingPalette : public CwToolBar {
public:
    using CwToolBar::CwToolBar;
    void OnMouseUp(const LongPoint& point) override
    {
        ups.push_back({point.x, point.y});
        CwToolBar::OnMouseUp(point);
    }
    void OnMouseDblClick(const LongPoint& point) override
    {
        ++doubleClicks;
        CwToolBar::OnMouseDblClick(point);
    }
    std::vector<std::pair<long, long>> ups;
    int doubleClicks = 0;
};

// A window that notes the events it gets.
class OwnerWindow : public CwWindow {
public:
    using CwWindow::CwWindow;
    // Answers each event as handled without calling the base class, and keeps the click count of
    // mouse-ups only. This shows whether a pop-up sent a click on to its owner.
    compat::OSStatus EventProc(compat::EventHandlerCallRef, compat::Event& event) override
    {
        if (event.eventClass == compat::kEventClassMouse && event.kind == compat::kEventMouseUp)
            forwardedClicks.push_back(event.clickCount);
        return compat::noErr;
    }
    std::vector<std::uint32_t> forwardedClicks;
};

// 'STR#' bytes: a 16-bit count in host order and the length-prefixed strings.
std::string StringList(const std::vector<std::string>& strings)
{
    // The count is copied as it lies in memory, so it needs no byte swapping, but the reader must
    // use the same order. Two strings, "Lasso" and "Eraser", give 2 + 6 + 7 = 15 bytes.
    const auto count = static_cast<std::int16_t>(strings.size());
    std::string bytes(sizeof count, '\0');
    std::memcpy(bytes.data(), &count, sizeof count);
    for (const std::string& s : strings)
        bytes += std::string(1, static_cast<char>(s.size())) + s;
    return bytes;
}

class PaletteEvents : public palettetest::PaletteTest {
protected:
    PaletteEvents()
    {
        // The title comes before the initialization, because it is part of the name of the section
        // from which a dialog palette restores its place and visibility.
        palette.SetTitle("Events");
        palette.InitializeToolBar(true);
        palette.MoveTo(CwWindow::LongPoint(200, 200, 0));
        palette.Show(true);
    }
    compat::Point Global(CwWindow& window, int x, int y) { return dialogtest::GlobalOf(window, x, y); }

    // Must stay declared before the palette: members are built in this order and destroyed in
    // reverse, so the dialog resource is there for the palette's whole life. Items are numbered
    // from 1, and the two "upan" items and the button end at 25 down, which leaves the strip below
    // them free as background.
    dialogtest::DialogResources resources{
        415,
        {Item("upan", 5, 5, 25, 25), Item("upan", 5, 30, 25, 50), Item("push", 5, 60, 25, 120, "Go")},
        R(100, 100, 140, 200)};
    RecordingPalette palette{415};
};

TEST_F(PaletteEvents, AQuickReleaseOnAButtonCountsAtThePressPoint)
{
    // Both points lie in item 1, which spans 5 to 25 each way, so only the timing decides. The
    // first release comes after 0.05 s, or 3 ticks of a sixtieth of a second, and reports the
    // press point even though the mouse has moved.
    headless.PressButton(Global(palette, 10, 10));
    headless.At(0.02, [&] { headless.MoveMouse(Global(palette, 14, 14)); });
    headless.At(0.05, [&] { headless.ReleaseButton(Global(palette, 14, 14)); });  // 3 ticks
    headless.Advance(0.5);
    // An assertion that ends the test, since reading the last element of an empty list would be
    // undefined.
    ASSERT_EQ(palette.ups.size(), 1u);
    EXPECT_EQ(palette.ups.back(), (std::pair<long, long>(10, 10)));

    headless.PressButton(Global(palette, 10, 10));
    headless.At(0.2, [&] { headless.MoveMouse(Global(palette, 14, 14)); });  // after 6 ticks
    // 0.25 s is 15 ticks, too long for a quick release, so the point where the button was let go
    // is reported.
    headless.At(0.25, [&] { headless.ReleaseButton(Global(palette, 14, 14)); });
    headless.Advance(0.5);
    ASSERT_EQ(palette.ups.size(), 2u);
    EXPECT_EQ(palette.ups.back(), (std::pair<long, long>(14, 14)));
}

TEST_F(PaletteEvents, ARightOrControlClickOpensTheContextMenu)
{
    // A click with the second button and no modifier, at 28 down and so below the items: the menu
    // also opens from the background. The next click is a plain one on item 1 with the control key
    // held.
    headless.Click(Global(palette, 70, 28), 0, 2);
    headless.Advance(0.1);
    headless.Click(Global(palette, 10, 10), compat::controlKey);
    headless.Advance(0.1);
    ASSERT_EQ(contextMenus->calls.size(), 2u);
    EXPECT_EQ(contextMenus->calls[0].document, nullptr);
    EXPECT_EQ(contextMenus->calls[0].where, Global(palette, 70, 28));
    EXPECT_FALSE(palette.IsItemPushed(1));  // the control click pressed nothing
}

TEST_F(PaletteEvents, ADoubleClickOnAPopupItemBelongsToTheOwner)
{
    const dialogtest::DialogResources ownerResources(416, {Item("upan", 5, 5, 35, 35)}, R(400, 100, 440, 400));
    OwnerWindow owner(416);
    owner.CreateAllWindows(0, 0);
    // The pop-up is tied to item 1 of the owner before it is initialized; this link is what sends
    // its double clicks to the owner's event procedure.
    auto* popup = new RecordingPalette(415);
    owner.AssignPopup(1, popup, true);
    popup->InitializeToolBar(true);
    popup->MoveTo(CwWindow::LongPoint(500, 500, 0));
    compat::Event up;
    up.eventClass = compat::kEventClassMouse;
    up.kind = compat::kEventMouseUp;
    up.clickCount = 2;
    up.window = popup->GetWindow();
    // The item's own range of 5 to 25 becomes 15 to 35 in the pop-up, and 20 lies within it.
    up.mouseLocation = Global(*popup, 10, 20);  // item 1, 10 lower in a pop-up
    popup->EventProc(nullptr, up);
    EXPECT_EQ(owner.forwardedClicks, std::vector<std::uint32_t>{2});
    EXPECT_EQ(popup->doubleClicks, 0);
    // Off the items the pop-up takes it itself.
    up.mouseLocation = Global(*popup, 2, 38);
    popup->EventProc(nullptr, up);
    EXPECT_EQ(popup->doubleClicks, 1);
}

TEST_F(PaletteEvents, HelpTagsComeFromThePalettesStringLists)
{
    compat::ResourceMap map;
    map.Add(compat::kStringListResType, 415, StringList({"Lasso", "Eraser"}));
    // The long texts sit in a list whose id is the palette's plus 20000: 415 + 20000 = 20415.
    // Strings are matched to items by position, so the second string belongs to item 2.
    map.Add(compat::kStringListResType, 20415, StringList({"Select with a free line", "Erase what is clicked"}));
    const std::int16_t file = compat::OpenResourceMap(std::move(map));
    const CwWindowRef window = palette.GetWindow();
    const auto tag = myHMWindowContentProcPtr(window, Global(palette, 40, 10));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->item, 2);
    EXPECT_EQ(tag->text, "Eraser");
    EXPECT_EQ(tag->longText, "Erase what is clicked");
    EXPECT_EQ(tag->longListId, 20415);
    EXPECT_EQ(tag->side, 10);
    EXPECT_EQ(Sides(tag->hot), Sides(palette.GetPort()->CurToGlobalRect(palette.GetItemCurRect(2))));
    EXPECT_FALSE(myHMWindowContentProcPtr(window, Global(palette, 70, 10)));  // item 3: beyond the list
    EXPECT_FALSE(myHMWindowContentProcPtr(window, Global(palette, 2, 35)));  // on no item
    EXPECT_FALSE(myHMWindowContentProcPtr(window, Global(palette, 40, 10), 1));  // a dispose request
    EXPECT_FALSE(myHMWindowContentProcPtr(nullptr, Global(palette, 40, 10)));
    // A window whose reference is no registered palette gets none.
    const CwWindowRef stranger = compat::CreateNewWindow(compat::WindowClass::Floating, 0, R(200, 200, 240, 300));
    int notAPalette = 0;
    // The reference points to an ordinary integer. The lookup must compare it with the registered
    // palettes before using it as one.
    stranger->SetRefCon(&notAPalette);
    EXPECT_FALSE(myHMWindowContentProcPtr(stranger, Global(palette, 40, 10)));
    // Moving over an item gives the window its tag.
    headless.MoveMouse(Global(palette, 10, 10));
    headless.Advance(0.1);
    ASSERT_TRUE(window->GetHelpTag());
    EXPECT_EQ(window->GetHelpTag()->text, "Lasso");
    // Has to be closed here, or the long list 20415 would still be found and the fallback below
    // would not be reached.
    compat::CloseResFile(file);
    // Without the long list, both forms come from the palette's own.
    compat::ResourceMap shortOnly;
    shortOnly.Add(compat::kStringListResType, 415, StringList({"Lasso"}));
    const std::int16_t second = compat::OpenResourceMap(std::move(shortOnly));
    const auto plain = myHMWindowContentProcPtr(window, Global(palette, 10, 10));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->longListId, 415);
    EXPECT_EQ(plain->longText, "Lasso");
    compat::CloseResFile(second);
}

TEST_F(PaletteEvents, ADraggedPaletteStopsBelowTheTopOfTheUsableArea)
{
    const compat::Rect content = palette.GetWindow()->Bounds(compat::WindowRegion::Content);
    // The height of the title bar. The content must stay at least this far below the top of the
    // area for the title bar to remain visible.
    const int title = content.top - palette.GetWindow()->Bounds(compat::WindowRegion::Structure).top;
    compat::Event changing;
    changing.eventClass = compat::kEventClassWindow;
    changing.kind = compat::kEventWindowBoundsChanging;
    changing.window = palette.GetWindow();
    // The content is 40 high and starts at -30. The handler corrects the rectangle inside the
    // event, moving it down to the title height with its size unchanged, and reports the event as
    // handled.
    changing.currentBounds = R(-30, 200, 10, 300);
    changing.attributes = compat::kWindowBoundsChangeUserDrag;
    EXPECT_EQ(palette.EventProc(nullptr, changing), compat::noErr);
    EXPECT_EQ(Sides(changing.currentBounds), Sides(R(title, 200, title + 40, 300)));
    // Well inside it is left to the standard handling; a move by the program is left alone.
    changing.currentBounds = R(300, 200, 340, 300);
    EXPECT_EQ(palette.EventProc(nullptr, changing), compat::eventNotHandledErr);
    changing.attributes = 0;
    changing.currentBounds = R(-30, 200, 10, 300);
    EXPECT_EQ(palette.EventProc(nullptr, changing), compat::noErr);
    EXPECT_EQ(changing.currentBounds.top, -30);
}

TEST_F(PaletteEvents, DraggingThePaletteByItsBackgroundKeepsItsTitleBarOnTheScreen)
{
    const CwWindowRef window = palette.GetWindow();
    const int title =
        window->Bounds(compat::WindowRegion::Content).top - window->Bounds(compat::WindowRegion::Structure).top;
    // Grabbed at 2 across and 28 down in the content. Dropped at 150, 20, the content would start
    // at 150 - 2 = 148 and 20 - 28 = -8. The left side is taken as it is, while the top is held at
    // the title height.
    headless.PressButton(Global(palette, 2, 28));  // between the items
    headless.At(0.05, [&] { headless.MoveMouse(Global(palette, 2, 28)); });
    headless.At(0.1, [&] { headless.MoveMouse(compat::Point{150, 20}); });
    headless.At(0.15, [&] { headless.ReleaseButton(compat::Point{150, 20}); });
    headless.Advance(0.5);
    const compat::Rect moved = window->Bounds(compat::WindowRegion::Content);
    EXPECT_EQ(moved.top, title);  // not above the area's top plus the title bar
    EXPECT_EQ(moved.left, 148);
}

TEST_F(PaletteEvents, TheCloseBoxHidesThePalette)
{
    compat::Event close;
    close.eventClass = compat::kEventClassWindow;
    close.kind = compat::kEventWindowClose;
    close.window = palette.GetWindow();
    EXPECT_EQ(palette.EventProc(nullptr, close), compat::noErr);
    EXPECT_FALSE(palette.IsVisible());
    // The dialog still exists after closing; the palette is hidden, not destroyed.
    EXPECT_NE(palette.GetNativeDialog(), nullptr);
}

// The conditions are met one after another: data for the command, a tool bar of the name given
// there, and a model that can be docked. Any one of them missing leaves the command disabled.
TEST_F(PaletteEvents, TheDockingToggleIsEnabledForDockableToolBarsOnly)
{
    EXPECT_EQ(EnableIfToolbarDockable(nullptr), kDisabled);  // no auxiliary data
    gui->auxData[kToggleToolbarDocking] = {"", {{"toolbarID", "tools"}}};
    EXPECT_EQ(EnableIfToolbarDockable(nullptr), kDisabled);  // no such tool bar
    auto model = palettetest::WideModel("tools");
    gui->toolbars["tools"] = model;
    EXPECT_EQ(EnableIfToolbarDockable(nullptr), kEnabled);
    model->SetDockable(false);
    EXPECT_EQ(EnableIfToolbarDockable(nullptr), kDisabled);
}

TEST_F(PaletteEvents, TheDockingCommandDocksAndFloatsAndIsTheLastCommand)
{
    RegisterToolbarDockingCommand();
    ASSERT_NE(CommandStash::Instance().GetHandler(kToggleToolbarDocking), nullptr);
    EXPECT_EQ(CommandStash::Instance().GetHandler(kToggleToolbarDocking)->GetName(), "toggleToolbarDocking");
    auto model = palettetest::WideModel("tools");
    // The command finds the model by this name, so it must be the same object the palette below is
    // built on.
    gui->toolbars["tools"] = model;
    gui->texts = {{"MenuItem_DockToolbar_Float", "Float Tool Bar"}, {"MenuItem_DockToolbar_Dock", "Dock Tool Bar"}};
    gui->auxData[kToggleToolbarDocking] = {"Dock Tool Bar", {{"toolbarID", "tools"}}};
    CwToolBar palette(model);
    palette.InitializeToolBar(true);
    ASSERT_TRUE(palette.IsFloating());

    ToggleToolbarDocking(kToggleToolbarDocking);
    EXPECT_FALSE(palette.IsFloating());
    EXPECT_EQ(palette.GetDockingSide(), DockRectList::kLeft);
    // The menu text names what the next use will do, so it reads "Float" once the bar is docked.
    // The tool bar's id has to survive the change of title, or the second toggle would find no
    // tool bar.
    EXPECT_EQ(gui->auxData[kToggleToolbarDocking].title, "Float Tool Bar");
    EXPECT_EQ(gui->auxData[kToggleToolbarDocking].properties.at("toolbarID"), "tools");
    EXPECT_EQ(CommandHandler::SLastCommand(), kToggleToolbarDocking);

    ToggleToolbarDocking(kToggleToolbarDocking);
    EXPECT_TRUE(palette.IsFloating());
    EXPECT_EQ(gui->auxData[kToggleToolbarDocking].title, "Dock Tool Bar");

    gui->auxData[kToggleToolbarDocking] = {"x", {{"toolbarID", "none"}}};
    ToggleToolbarDocking(kToggleToolbarDocking);  // names no tool bar: nothing happens
    EXPECT_EQ(gui->auxData[kToggleToolbarDocking].title, "x");
    // The last command is static state shared with other tests, so it is set back.
    CommandHandler::SSetLastCommand(0);
}

}  // namespace

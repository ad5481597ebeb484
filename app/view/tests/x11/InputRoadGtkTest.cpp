// The input road with real input through the X server: a drag on a lassoed object moves it as
// one move step, the side handles show their resize cursors, and keys reach the document and the
// caption being edited.

#include "DocumentWindowKit.h"
#include "InputTestKit.h"

#include "CommandDispatch.h"
#include "CommandStash.h"
#include "DragTrackers.h"
#include "HoverCursor.h"
#include "IdleTimer.h"
#include "Ter.h"
#include "ZvContextMenuService.h"
#include "ZvSelectionService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "compatCursors.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include "../../../platform/tests/x11/XTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The X11 headers come last: their macros (None, Bool, Status ...) would clash with the others.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using xtestkit::XDisplay;

using inputkit::Movable;

// The lasso tool's part of TrackWindow: a click on lassoed objects drags them.
class DragTools : public testbed::TestTools {
public:
    // Makes the tracker for a press. The click arrives in port pixels while the handler takes the
    // page's internal coordinates, so both axes go through the page's scale first. The count lets
    // the drag test check that one press starts exactly one tracker.
    std::shared_ptr<TrackingHandlerBase> TrackWindow(Document& document, const qk::PointTemplate3D<long>& at, int, bool,
                                                     bool option, bool, bool) override
    {
        Page* page = document.GetMainPage();
        const DocScale& scale = *page->GetScale();
        ++clicks;
        return std::make_shared<DragTrackingHandler>(
            page, qk::PointTemplate3D<double>{scale.CurToInternXCoord(at.x), scale.CurToInternYCoord(at.y), 0}, option,
            true, false);
    }
    void FinishMovingAtoms(Page&, const std::vector<ZVBond*>&, const std::vector<ZVBond*>&, const std::vector<ZVAtom*>&,
                           bool) override
    {
    }
    void ModifiedLasso(Page&) override { }
    int GetLassoMargin(bool) override { return 0; }
    // The lasso's side handles: the left and right ones at x 100 and 300, the top and bottom
    // ones at y 100 and 300 of the port (4 pixels either way).
    int Resizing(Page&, const qk::PointTemplate3D<long>& p) override
    {
        // Both comparisons are strict, so near(p.x, 100) accepts 97 to 103 and refuses 96 and 104.
        const auto near = [](long v, long at) { return v > at - 4 && v < at + 4; };
        // A side handle needs both axes to match: (300, 200) gives 102 and (100, 201) gives 106,
        // since 201 is still near 200.
        if ((near(p.x, 100) || near(p.x, 300)) && near(p.y, 200))
            return near(p.x, 100) ? 106 : 102;
        // The same test with the axes exchanged: (200, 100) gives 108 and (199, 300) gives 104.
        if ((near(p.y, 100) || near(p.y, 300)) && near(p.x, 200))
            return near(p.y, 100) ? 108 : 104;
        // A corner such as (100, 100) ends here, because neither of its coordinates is near 200.
        return 0;
    }
    int clicks = 0;
};

// The idle pass is not part of this test; the front document is the test's.
class InputView : public windowkit::WindowView {
public:
    void App_IdleTasks(bool) override { }
    // Null until a test sets front; the tests that type keys do so before they start the event
    // loop.
    Document* FrontDocument() override { return front; }
    // The call inside needs its leading colons: without them the name would find this member,
    // which would call itself without end.
    void DocWindow_AdjustCursor(Document& document, const qk::PointTemplate3D<short>& point, bool shift, bool option,
                                bool command, bool shift2) override
    {
        ::DocWindow_AdjustCursor(document, point, shift, option, command, shift2);
    }
    bool DocumentExists(const Document&) override { return true; }
    void CheckDataChange(Document&, bool) override { }
    Document* front = nullptr;
};

// Fills the context menu slot for the Ctrl test with a call that does nothing.
class NoContextMenus : public ZvContextMenuService {
public:
    void HandleCompletedContextMenu(Document&) override { }
};

using inputkit::RecordingCommand;

// The document's key handling, recorded.
class KeyRecorder : public ZvTextObjectService {
public:
    // Records the code alone, without the modifiers, and returns true to report the key as
    // handled, so typeIntoText is left as the caller set it.
    bool HandleKeyEvent(Document&, std::uint16_t c, bool, bool, bool, bool&) override
    {
        keys.push_back(c);
        return true;
    }
    std::vector<std::uint16_t> keys;
};

// No dialog layer window runs here.
class NoModalLayout : public testbed::TestTextLayout {
public:
    bool IsRunningMocalCocoaWindow() override { return false; }
};

// Undo is reported as enabled so that the drag can leave a step, whose label the test then reads
// from the document.
class UndoSelections : public testbed::TestSelections {
public:
    bool UndoEnabled(const Document&) override { return true; }
    void CancelSavedUndo(Document&) override { }
    void EndRecordUndo(Document&) override { }
};

// A shown document window under GTK with the doubles of the neighbours the input road calls.
class InputRoadGtk : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, but TearDown still runs,
    // which is why that one checks the document for null.
    void SetUp() override
    {
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        if (const std::string why = xtestkit::WhyXTestIsUnavailable(); !why.empty())
            GTEST_SKIP() << why;

        DocSettings settings;
        SetDefaultSettings(&settings);
        const qk::RectTemplate<short> frame{60, 60, 560, 760};
        ASSERT_EQ(NewDocWindow(&document, &frame, kDocumentWindowKind, kDocViewNormal, settings, 0), 0);
        // The view needs the document's content area as its drawing pane before the window is
        // shown and can be drawn.
        view->drawingPane = document->GetContentArea();
        window = document->GetWindow();
        window->Show();
    }
    // The order matters: the idle timer stops while the document still exists, and the window is
    // closed while the GTK backend that made it is still in use. The doubles are members, so they
    // stay installed until this has finished.
    void TearDown() override
    {
        StopIdleTimer();
        if (document)
            CloseDocWindow(document);
        compat::UseHeadlessBackend();
    }

    testbed::TestServices services;
    windowkit::RealTextServices fonts;  // the window draws what the events change
    std::shared_ptr<InputView> view = std::make_shared<InputView>();
    // Each slot is declared after the service it installs and after the general test services, so
    // on destruction the slots are restored first, in reverse order.
    testbed::ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    std::shared_ptr<DragTools> tools = std::make_shared<DragTools>();
    testbed::ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    testbed::ScopedService<ZvSelectionService> undoSlot{ZvServices::Selection(), std::make_shared<UndoSelections>()};
    testbed::ScopedService<ZvTextLayoutService> layoutSlot{ZvServices::TextLayout(), std::make_shared<NoModalLayout>()};
    Document* document = nullptr;
    compat::Window* window = nullptr;
};

TEST_F(InputRoadGtk, ADragOnALassoedObjectMovesItAsOneMoveStep)
{
    Page* page = document->GetMainPage();
    Movable& object = *testbed::Make<Movable>(*page);
    const DocScale& scale = *page->GetScale();
    // A square in the middle of the drawing pane.
    const qk::RectTemplate<long> pane = document->GetContentArea();
    const long cx = (pane.left + pane.right) / 2;
    const long cy = (pane.top + pane.bottom) / 2;
    // Rectangles are given as top, left, bottom, right. The square is 40 pixels wide around the
    // centre, converted to internal coordinates, so the press at the centre falls well inside it.
    object.bounds = {scale.CurToInternYCoord(cy - 20), scale.CurToInternXCoord(cx - 20),
                     scale.CurToInternYCoord(cy + 20), scale.CurToInternXCoord(cx + 20)};
    object.position = {object.bounds.left, object.bounds.top, 0};
    object.SetLassoed(true);
    // The start is copied before the loop runs, because the drag changes the object's position in
    // place.
    const double startX = object.position.x;
    const double startY = object.position.y;

    // XTest takes positions on the screen, so the content area's origin is added to the port
    // point.
    const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
    const int gx = content.left + static_cast<int>(cx);
    const int gy = content.top + static_cast<int>(cy);
    // Screen -1 means the one the pointer is on, and CurrentTime is 0, here a delay of no
    // milliseconds. Xlib buffers requests, so without the flush the event might not leave the
    // program in time.
    const auto motion = [](int x, int y) {
        XTestFakeMotionEvent(XDisplay(), -1, x, y, CurrentTime);
        XFlush(XDisplay());
    };
    const auto button = [](bool down) {
        XTestFakeButtonEvent(XDisplay(), 1, down ? True : False, CurrentTime);
        XFlush(XDisplay());
    };
    // The callbacks may capture locals by reference because the loop that fires them runs inside
    // this function.
    compat::InstallEventLoopTimer(0.5, 0, [&](compat::EventLoopTimerRef) { motion(gx, gy); });
    compat::InstallEventLoopTimer(0.8, 0, [&](compat::EventLoopTimerRef) { button(true); });
    // The step is captured by value, since the loop variable is gone when the timers fire. The
    // last step puts the pointer 40 pixels right and 20 pixels down from the press.
    for (int step = 1; step <= 5; ++step)
        compat::InstallEventLoopTimer(1.0 + 0.1 * step, 0,
                                      [&, step](compat::EventLoopTimerRef) { motion(gx + 8 * step, gy + 4 * step); });
    compat::InstallEventLoopTimer(1.9, 0, [&](compat::EventLoopTimerRef) { button(false); });
    // The 0.7 s after the release give the drag time to finish before the loop ends.
    compat::InstallEventLoopTimer(2.6, 0, [](compat::EventLoopTimerRef) { compat::QuitApplicationEventLoop(); });
    compat::RunApplicationEventLoop();

    EXPECT_EQ(tools->clicks, 1);
    // The pointer's 40 pixels are turned into internal units by the scale; the tolerance is one
    // pixel.
    EXPECT_NEAR(object.position.x - startX, 40 * scale.scale, scale.scale);
    EXPECT_NEAR(object.position.y - startY, 20 * scale.scale, scale.scale);
    EXPECT_EQ(document->UndoLabel(), 203);
}

TEST_F(InputRoadGtk, OverTheSideHandlesTheCursorIsTheResizeOne)
{
    tools->currentTool = 6;  // the selection tool
    const compat::Rect content = window->Bounds(compat::WindowRegion::Content);

    // The cursor name after the pointer rests at the port point.
    const auto cursorAt = [&](int x, int y) {
        // The point is captured by value for the delayed move; the 0.4 s until the quit leave time
        // for the motion to arrive and the cursor to change.
        compat::InstallEventLoopTimer(0.3, 0, [&, x, y](compat::EventLoopTimerRef) {
            XTestFakeMotionEvent(XDisplay(), -1, content.left + x, content.top + y, CurrentTime);
            XFlush(XDisplay());
        });
        compat::InstallEventLoopTimer(0.7, 0, [](compat::EventLoopTimerRef) { compat::QuitApplicationEventLoop(); });
        compat::RunApplicationEventLoop();
        return compat::GetCursorState().name;
    };
    // The expected names alternate, so a cursor left over from the previous point would fail the
    // next check.
    EXPECT_EQ(cursorAt(300, 200), "ew-resize");  // right side: 323
    EXPECT_EQ(cursorAt(200, 100), "ns-resize");  // top side: 322
    EXPECT_EQ(cursorAt(100, 201), "ew-resize");  // left side
    EXPECT_EQ(cursorAt(199, 300), "ns-resize");  // bottom side
}

// The keys travel from the X server through the window to the document's key handler, where the
// recorder notes the code each one has become.
TEST_F(InputRoadGtk, EditingKeysTypedThroughTheXServerReachTheDocumentAsEditorCodes)
{
    auto keys = std::make_shared<KeyRecorder>();
    testbed::ScopedService<ZvTextObjectService> keySlot{ZvServices::TextObjects(), keys};
    view->front = document;  // typed text acts on the front document
    // The front document's port comes from the model's own services.
    std::shared_ptr<ZvModelService> previousModel = ZvServices::Model().Install(nullptr);
    // The slot was emptied just above, and the previous service is kept so that it can be put back
    // after the loop.
    InstallModelServices();
    const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
    const auto type = [](KeySym symbol) {
        // XTest sends key codes, not symbols, so the symbol is looked up in the server's current
        // keyboard map.
        const KeyCode code = XKeysymToKeycode(XDisplay(), symbol);
        // Press and release go out as a pair; a key left down would start to repeat.
        XTestFakeKeyEvent(XDisplay(), code, True, CurrentTime);
        XTestFakeKeyEvent(XDisplay(), code, False, CurrentTime);
        XFlush(XDisplay());
    };
    // The pointer is moved into the window first, because when the X focus follows the pointer,
    // keys go to the window beneath it.
    compat::InstallEventLoopTimer(0.3, 0, [&](compat::EventLoopTimerRef) {
        XTestFakeMotionEvent(XDisplay(), -1, content.left + 200, content.top + 200, CurrentTime);
        XFlush(XDisplay());
    });
    compat::InstallEventLoopTimer(0.6, 0, [&](compat::EventLoopTimerRef) {
        for (const KeySym key : {XK_Right, XK_Escape, XK_Home, XK_x})
            type(key);
    });
    compat::InstallEventLoopTimer(1.2, 0, [](compat::EventLoopTimerRef) { compat::QuitApplicationEventLoop(); });
    compat::RunApplicationEventLoop();
    ZvServices::Model().Install(previousModel);
    // Right, Escape and Home arrive as 29, 26 and 1, and x as its own character. Comparing the
    // whole list also checks the order and that no key arrives twice.
    EXPECT_EQ(keys->keys, (std::vector<std::uint16_t>{29, 26, 1, 'x'}));
}

// Typing into the caption being edited: the document types a plain key into the text, and each
// typed key goes to the page's caption editor.
class CaptionTyping : public testbed::TestLabels {
public:
    // Returning false with typeIntoText set reports the key as not handled but meant for the text,
    // so it goes on to TitleKey.
    bool HandleKeyEvent(Document&, std::uint16_t, bool, bool, bool, bool& typeIntoText) override
    {
        typeIntoText = true;
        return false;
    }
    // The page has an editor only between the two SetEditedText calls of the test; at other times
    // the key is dropped.
    void TitleKey(Document& document, std::uint16_t code, bool shift, bool option) override
    {
        if (Ter* editor = document.GetMainPage()->GetTextEditor())
            editor->TerDoChar(code, shift, option);
    }
    // The editor's own redraw is not what this test looks at.
    void DrawEditor(Ter&, CwPortBase&) override { }
};

TEST_F(InputRoadGtk, AKeyTypedIntoAnEditedCaptionAppearsInIt)
{
    testbed::ScopedService<ZvTextObjectService> typing{ZvServices::TextObjects(), std::make_shared<CaptionTyping>()};
    // The editor measures with the text layer's real fonts.
    testbed::ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), nullptr};
    // The fixture's layout double has been taken out of the slot on the line above, so the real
    // service goes in here; the scoped slot brings the double back when the test ends.
    InstallTextLayoutServices();
    view->front = document;
    std::shared_ptr<ZvModelService> previousModel = ZvServices::Model().Install(nullptr);
    InstallModelServices();
    Page& page = *document->GetMainPage();
    windowkit::DrawnCaption& caption = windowkit::AddCaption(page, "ab", {2000, 2000, 0});
    // The test owns the editor and the page is only lent its pointer.
    std::unique_ptr<Ter> editor = Ter::SCreate(&caption);
    page.SetEditedText(&caption, editor.get());
    // Offset 2 lies behind both letters of "ab", so x is added at the end; offset 1 would give
    // "axb".
    editor->caretPos = TerPos(0, 2);
    const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
    compat::InstallEventLoopTimer(0.3, 0, [&](compat::EventLoopTimerRef) {
        XTestFakeMotionEvent(XDisplay(), -1, content.left + 200, content.top + 200, CurrentTime);
        XFlush(XDisplay());
    });
    compat::InstallEventLoopTimer(0.6, 0, [](compat::EventLoopTimerRef) {
        const KeyCode code = XKeysymToKeycode(XDisplay(), XK_x);
        XTestFakeKeyEvent(XDisplay(), code, True, CurrentTime);
        XTestFakeKeyEvent(XDisplay(), code, False, CurrentTime);
        XFlush(XDisplay());
    });
    compat::InstallEventLoopTimer(1.2, 0, [](compat::EventLoopTimerRef) { compat::QuitApplicationEventLoop(); });
    compat::RunApplicationEventLoop();
    // The editor's text ends with a carriage return after the typed letters, so it belongs to the
    // expected string.
    EXPECT_EQ(editor->GetText(), L"abx\r");
    // The page must let go of the editor before it is destroyed, or it would keep a dangling
    // pointer.
    page.SetEditedText(nullptr, nullptr);
    editor.reset();
    ZvServices::Model().Install(previousModel);
}

TEST_F(InputRoadGtk, CtrlWithPunctuationTypedThroughTheXServerRunsTheCommandKeyCommands)
{
    testbed::ScopedService<ZvContextMenuService> menuSlot{ZvServices::ContextMenus(),
                                                          std::make_shared<NoContextMenus>()};
    // The commands add their numbers to this list, so it has to outlive their registration.
    std::vector<CommandNumber> ran;
    for (const CommandNumber c : {97, 96, 135})
        CommandStash::Instance().Add(c, "", new RecordingCommand(c, ran));
    view->front = document;
    std::shared_ptr<ZvModelService> previousModel = ZvServices::Model().Install(nullptr);
    InstallModelServices();
    const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
    compat::InstallEventLoopTimer(0.3, 0, [&](compat::EventLoopTimerRef) {
        XTestFakeMotionEvent(XDisplay(), -1, content.left + 200, content.top + 200, CurrentTime);
        XFlush(XDisplay());
    });
    compat::InstallEventLoopTimer(0.6, 0, [&](compat::EventLoopTimerRef) {
        const KeyCode ctrl = XKeysymToKeycode(XDisplay(), XK_Control_L);
        // Ctrl goes down once, stays down for all three keys and comes up after the last; left
        // down, it would also affect keys typed by later tests.
        XTestFakeKeyEvent(XDisplay(), ctrl, True, CurrentTime);
        for (const KeySym key : {XK_comma, XK_period, XK_equal}) {
            const KeyCode code = XKeysymToKeycode(XDisplay(), key);
            XTestFakeKeyEvent(XDisplay(), code, True, CurrentTime);
            XTestFakeKeyEvent(XDisplay(), code, False, CurrentTime);
        }
        XTestFakeKeyEvent(XDisplay(), ctrl, False, CurrentTime);
        XFlush(XDisplay());
    });
    compat::InstallEventLoopTimer(1.2, 0, [](compat::EventLoopTimerRef) { compat::QuitApplicationEventLoop(); });
    compat::RunApplicationEventLoop();
    ZvServices::Model().Install(previousModel);
    // The stash is a single shared instance, so the commands are taken out again before the list
    // they write to goes away.
    for (const CommandNumber c : {97, 96, 135})
        CommandStash::Instance().Remove(c);
    // Comma, period and equal run 97, 96 and 135, once each and in the order typed.
    EXPECT_EQ(ran, (std::vector<CommandNumber>{97, 96, 135}));
}

}  // namespace

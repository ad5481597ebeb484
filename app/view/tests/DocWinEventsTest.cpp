// The input road of a document window: the key tables, the character decisions, the wait for
// further clicks (keys typed meanwhile are kept), the ideal size and the click routing.

#include "AppModelTestBed.h"
#include "DocumentWindowKit.h"
#include "InputTestKit.h"
#include "RecordingPort.h"

#include "CommandDispatch.h"
#include "CommandStash.h"
#include "DocWinEvents.h"
#include "DocumentWindowLife.h"
#include "IdleTimer.h"
#include "ToolTrackers.h"
#include "TrackingHandler.h"
#include "WindowUtilities.h"
#include "ZvContextMenuService.h"
#include "ZvSelectionService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "compatHeadless.h"
#include "compatInput.h"
#include "compatPlatform.h"

#include "ToolState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testbed;

// The document's key handling and the caption editor's typing, recorded.
class KeyRecorder : public ZvTextObjectService {
public:
    // Records the code before answering, so a refused key is listed too. The two switches script
    // the answer: typeIntoText is set from typeNext, and used is the return value, which
    // CharacterEvent turns into kEventNotHandled when it is false. A key with Command held must
    // not get this far.
    bool HandleKeyEvent(Document&, std::uint16_t c, bool command, bool, bool, bool& typeIntoText) override
    {
        keys.push_back(c);
        EXPECT_FALSE(command);
        typeIntoText = typeNext;
        return used;
    }
    void TitleKey(Document&, std::uint16_t code, bool, bool) override { typed.push_back(code); }
    std::vector<std::uint16_t> keys;
    std::vector<std::uint16_t> typed;
    bool used = true;
    bool typeNext = false;
};

// Commands run on documents that exist.
class ExistingDocumentsView : public TestView {
public:
    // Vouches for every document, because the test's document was never opened through the program
    // and a command could otherwise be refused for it.
    bool DocumentExists(const Document&) override { return true; }
    void CheckDataChange(Document&, bool) override { }
};

class ContextMenuRecorder : public ZvContextMenuService {
public:
    void HandleCompletedContextMenu(Document&) override { }
    short ContextMenu(Document&, short x, short y) override
    {
        shownAt.push_back({x, y});
        return 0;
    }
    std::vector<compat::Point> shownAt;
};

class TitleTabRecorder : public TestTextLayout {
public:
    // Keeps only the direction, which is the whole outcome of a Command key in a caption: 31 for
    // down, 30 for up, 29 for right.
    short TitleTab(Page&, int direction) override
    {
        directions.push_back(direction);
        return 0;
    }
    std::vector<int> directions;
};

using inputkit::RecordingCommand;

class DocWinEvents : public ::testing::Test {
protected:
    DocWinEvents()
    {
        page = &document.NewPage();
        document.SetPort(&port);
        document.SetPageRectOnly({0, 0, 16000, 12000});
    }
    ~DocWinEvents() override
    {
        // The stash is one instance shared by the whole process, and the commands write into this
        // fixture's ran list. Left in place, they would be found by later tests and write into a
        // list that is gone.
        for (CommandNumber c : registered)
            CommandStash::Instance().Remove(c);
        // The port is declared after the document and so is destroyed before it. Clearing it here
        // keeps the document from holding a pointer to a dead port during its own destruction.
        document.ClearPort();
    }
    void Register(std::initializer_list<CommandNumber> numbers)
    {
        for (CommandNumber c : numbers) {
            // The command appends its number to ran when it runs, so the list shows both which
            // commands ran and in what order.
            CommandStash::Instance().Add(c, "", new RecordingCommand(c, ran));
            registered.push_back(c);
        }
    }
    // One character through CharacterEvent without Command.
    compat::OSStatus Plain(std::uint16_t c, std::uint32_t keyCode = 0)
    {
        // CharacterEvent reports through this whether the key should be typed into a caption.
        // These tests look only at the returned status, so the answer is dropped.
        bool type = false;
        return CharacterEvent(&document, nullptr, false, false, false, c, keyCode, type);
    }

    TestServices services;
    std::shared_ptr<KeyRecorder> keys = std::make_shared<KeyRecorder>();
    ScopedService<ZvTextObjectService> keySlot{ZvServices::TextObjects(), keys};
    std::shared_ptr<ContextMenuRecorder> menus = std::make_shared<ContextMenuRecorder>();
    ScopedService<ZvContextMenuService> menuSlot{ZvServices::ContextMenus(), menus};
    ScopedService<ZvViewService> viewSlot{ZvServices::View(), std::make_shared<ExistingDocumentsView>()};
    TestDocument document;
    RecordingPort port;
    Page* page = nullptr;
    std::vector<CommandNumber> ran;
    std::vector<CommandNumber> registered;
};

TEST_F(DocWinEvents, ReservedFunctionKeyUnitsTranslateToEditorCodes)
{
    struct Row {
        char16_t unit;
        std::uint32_t keyCode;
        bool reserved;
        std::uint16_t code;
    };
    // The unit alone settles the code except for 0xF739, where key code 53 gives 26 and 71 gives
    // 27. The last two rows are not reserved and must come back unchanged.
    const Row rows[] = {
        {0xF700, 0, true, 30},      {0xF701, 0, true, 31},  {0xF702, 0, true, 28},  {0xF703, 0, true, 29},
        {0xF728, 0, true, 127},     {0xF729, 0, true, 1},   {0xF72B, 0, true, 4},   {0xF72C, 0, true, 11},
        {0xF72D, 0, true, 12},      {0xF739, 53, true, 26}, {0xF739, 71, true, 27}, {0xF746, 0, true, 14},
        {0xF72A, 0, false, 0xF72A}, {u'a', 0, false, u'a'},
    };
    for (const Row& r : rows) {
        // Starts at 0, which no row expects, so a call that returns without writing the code
        // fails, including the two that answer false.
        std::uint16_t out = 0;
        // The cast to int is needed for the message: a char16_t cannot be streamed to a narrow
        // stream in C++20, and std::hex applies only to integers.
        EXPECT_EQ(ConvertReservedUnicodeToSpecialCharCode(r.unit, r.keyCode, out), r.reserved)
            << std::hex << static_cast<int>(r.unit);
        EXPECT_EQ(out, r.code) << std::hex << static_cast<int>(r.unit);
    }
}

TEST_F(DocWinEvents, CommandKeysAndFunctionKeysRunTheirCommands)
{
    Register(
        {97, 96, 135, compat::FourCC("undo"), compat::FourCC("cut "), compat::FourCC("copy"), compat::FourCC("past")});
    bool type = false;
    // With Command held the comma runs 97, the full stop 96 and the equals sign 135, the order in
    // which ran is compared below.
    for (char c : {',', '.', '='})
        EXPECT_EQ(CharacterEvent(&document, nullptr, true, false, false, c, 0, type), 0);
    // Function keys all arrive as character 16, so only the key code can tell F1 from F4. They run
    // undo, cut, copy and paste in that order, without Command.
    for (std::uint32_t key : {compat::kKeyCodeF1, compat::kKeyCodeF2, compat::kKeyCodeF3, compat::kKeyCodeF4})
        EXPECT_EQ(Plain(16, key), 0);
    EXPECT_EQ(ran,
              (std::vector<CommandNumber>{97, 96, 135, compat::FourCC("undo"), compat::FourCC("cut "),
                                          compat::FourCC("copy"), compat::FourCC("past")}));
    EXPECT_EQ(Plain(16, compat::kKeyCodeF5), kEventNotHandled);  // other function keys pass on
    // Command with anything else and no caption in editing is not ours.
    EXPECT_EQ(CharacterEvent(&document, nullptr, true, false, false, 'k', 0, type), kEventNotHandled);
    // A null document is a valid argument and gives the same not-handled answer.
    EXPECT_EQ(CharacterEvent(nullptr, nullptr, false, false, false, 'k', 0, type), kEventNotHandled);
    // Neither the commands nor the refused keys went through HandleKeyEvent; they were settled
    // before the document's own key handling.
    EXPECT_TRUE(keys->keys.empty());
}

TEST_F(DocWinEvents, EscapeReachesTheDocumentAsClearAndOtherKeysAsTyped)
{
    EXPECT_EQ(Plain(27, compat::kKeyCodeEscape), 0);
    EXPECT_EQ(Plain(27, 0), 0);  // 27 without the Escape key stays 27
    // From here the recorder refuses keys. The refusal must come back as kEventNotHandled, yet 'x'
    // still shows in the list, since it was offered to the document first.
    keys->used = false;
    EXPECT_EQ(Plain('x'), kEventNotHandled);
    EXPECT_EQ(keys->keys, (std::vector<std::uint16_t>{26, 27, 'x'}));
}

TEST_F(DocWinEvents, CommandReturnMovesToTheCaptionBelowAndWithShiftAbove)
{
    auto layout = std::make_shared<TitleTabRecorder>();
    // Installed for this test only, in place of the usual layout service, so the directions can be
    // read without captions being searched or made.
    ScopedService<ZvTextLayoutService> slot{ZvServices::TextLayout(), layout};
    TestText& caption = *Make<TestText>(*page);
    bool type = false;
    // Return is translated to a direction, 31 alone and 30 with Shift, the second flag. The arrow
    // code 29 further down is already a direction and passes through unchanged.
    EXPECT_EQ(CharacterEvent(&document, &caption, true, false, false, '\r', 0, type), 0);
    EXPECT_EQ(CharacterEvent(&document, &caption, true, true, false, '\r', 0, type), 0);
    EXPECT_EQ(CharacterEvent(&document, &caption, true, false, false, 29, 0, type), 0);  // Command-right arrow
    EXPECT_EQ(layout->directions, (std::vector<int>{31, 30, 29}));
}

TEST_F(DocWinEvents, IdealSizeShowsTheWholePageWithItsBorder)
{
    // The page is 12000 units wide and 16000 high. At 20 units per pixel that is 600 by 800, and a
    // border of 20 pixels on each axis makes 620 by 820.
    const compat::Point size = DocumentIdealSize(document);  // scale 20: 100 %
    EXPECT_EQ(size.x, 620);
    EXPECT_EQ(size.y, 820);
    page->GetScale()->scale = 0;  // unscaled: no division
    // With scale 0 the units are taken as they are: 12000 + 20.
    EXPECT_EQ(DocumentIdealSize(document).x, 12020);
}

// ---- the wait for further clicks ----

class ClickWaitTest : public ::testing::Test {
protected:
    ClickWaitTest()
        : headless(compat::UseHeadlessBackend())
    {
        headless.SetDoubleClickTime(0.5);
        // The window covers the point 100, 100 where the tests press, so the clicks land inside
        // it.
        window = compat::CreateNewWindow(compat::WindowClass::Document, 0, {40, 40, 440, 640});
        window->Show();
    }
    // Events are drained before the window goes. One test leaves two in the queue on purpose, and
    // they must neither outlive the window they were aimed at nor reach the next test.
    ~ClickWaitTest() override
    {
        Drain();
        compat::DisposeWindow(window);
    }
    static void Drain()
    {
        compat::Event event;
        // The empty type list accepts every event and true takes it off the queue, which is what
        // lets the loop end. No wait means that an empty queue returns an error at once.
        while (compat::ReceiveNextEvent({}, compat::kEventDurationNoWait, true, event) == compat::noErr) { }
    }
    compat::Headless& headless;
    compat::Window* window = nullptr;
    const compat::Point press{100, 100};
};

TEST_F(ClickWaitTest, CountsClicksAndSeesTheButtonGoUp)
{
    // Nothing is queued, so the wait runs out by itself. That is how a press held in place looks
    // to the caller.
    ClickWait wait = WaitForFurtherClicks(press, compat::GetCurrentEventTime(), 5);
    EXPECT_EQ(wait.clickCount, 0);  // the button is still down: nothing came
    EXPECT_TRUE(wait.buttonDown);

    headless.ReleaseButton(press);
    headless.Click(press);
    wait = WaitForFurtherClicks(press, compat::GetCurrentEventTime(), 5);
    // The count holds the further presses only. The press that started the wait is not in it, so a
    // double click gives 1 and a triple click would give 2.
    EXPECT_EQ(wait.clickCount, 1);  // a double click
    EXPECT_FALSE(wait.buttonDown);
}

TEST_F(ClickWaitTest, AClickWhoseButtonWentUpIsNotHeldForASecondOne)
{
    // Taken before the release is posted, so the difference below covers the whole wait.
    const double start = compat::GetCurrentEventTime();
    headless.ReleaseButton(press);
    const ClickWait wait = WaitForFurtherClicks(press, start, 5);
    EXPECT_FALSE(wait.buttonDown);
    EXPECT_EQ(wait.clickCount, 0);
    // Far less than the double-click time (0.5 s): the click's work follows its release.
    EXPECT_LT(compat::GetCurrentEventTime() - start, 0.1);
}

TEST_F(ClickWaitTest, AMoveOfHalfTheToleranceKeepsWaitingOnePixelMoreEndsIt)
{
    // The distance is tested on each axis against 7 / 2, which is 3 in whole numbers. This point
    // is 3 right and 3 up from the press and still counts as the same place.
    headless.MoveMouse({103, 97});  // tolerance 7: half is 3
    headless.ReleaseButton({103, 97});
    ClickWait wait = WaitForFurtherClicks(press, compat::GetCurrentEventTime(), 7);
    EXPECT_FALSE(wait.buttonDown);  // the move was taken and the wait went on to the mouse-up
    EXPECT_EQ(compat::GetNumEventsInQueue(), 0u);

    // Four pixels to the right is one too many, although the vertical distance is 0.
    headless.MoveMouse({104, 100});
    headless.ReleaseButton({104, 100});
    wait = WaitForFurtherClicks(press, compat::GetCurrentEventTime(), 7);
    EXPECT_TRUE(wait.buttonDown);  // ended by the move: the mouse-up is still queued
    // The move that ended the wait is still there as well as the mouse-up, so whoever handles the
    // drag next sees both.
    EXPECT_EQ(compat::GetNumEventsInQueue(), 2u);
}

TEST_F(ClickWaitTest, KeysTypedDuringTheWaitStayQueuedInOrder)
{
    // One key goes in before the mouse-up and one after it. The wait has to get past the first to
    // find the release and must still leave both for the normal key handling.
    headless.TypeKey(0, "a");
    headless.ReleaseButton(press);
    headless.TypeKey(0, "b");
    const ClickWait wait = WaitForFurtherClicks(press, compat::GetCurrentEventTime(), 5);
    EXPECT_FALSE(wait.buttonDown);
    std::string typed;
    compat::Event event;
    while (compat::ReceiveNextEvent({}, compat::kEventDurationNoWait, true, event) == compat::noErr)
        typed += event.text;
    EXPECT_EQ(typed, "ab");  // nothing was lost or reordered
}

// ---- the handler of a document window ----

class HandlerView : public windowkit::WindowView {
public:
    void App_IdleTasks(bool) override { }
    void SSetupDocumentsMaxZoomSize(Document& document) override { zoomSizes.push_back(&document); }
    std::vector<Document*> zoomSizes;
};

class ClickTools : public TestTools {
public:
    // Keeps the place and the click count and returns no handler, so the window starts no tracking
    // and each click is finished when Send returns.
    std::shared_ptr<TrackingHandlerBase> TrackWindow(Document&, const qk::PointTemplate3D<long>& at, int clickCount,
                                                     bool, bool, bool, bool) override
    {
        tracked.push_back(at);
        clicks.push_back(clickCount);
        return nullptr;
    }
    std::vector<qk::PointTemplate3D<long>> tracked;
    std::vector<int> clicks;
};

class UndoNone : public TestSelections {
public:
    // Reports that there is nothing to undo, which leads the window to drop the record it began
    // for a click. The counter shows that it did.
    bool UndoEnabled(const Document&) override { return false; }
    void CancelSavedUndo(Document&) override { ++cancelled; }
    void EndRecordUndo(Document&) override { }
    int cancelled = 0;
};

class WindowHandler : public ::testing::Test {
protected:
    // The service slots are members and so are in place before this body runs. NewDocWindow needs
    // them, as it already calls into the services while it builds the window.
    WindowHandler()
    {
        compat::UseHeadlessBackend();
        DocSettings settings;
        SetDefaultSettings(&settings);
        const qk::RectTemplate<short> frame{40, 40, 540, 740};
        NewDocWindow(&document, &frame, kDocumentWindowKind, kDocViewNormal, settings, 0);
        window = document->GetWindow();
    }
    ~WindowHandler() override
    {
        // The timer stops while the document still exists, so no idle work can come due during or
        // after the closing.
        StopIdleTimer();
        CloseDocWindow(document);
    }
    // Takes the event by value, so one event can be sent repeatedly without carrying changes over.
    // Anything the handler writes into the event is lost here; a test that wants such an answer
    // must call the handler directly.
    compat::OSStatus Send(compat::Event event)
    {
        event.window = window;
        return DocWinEventHandler(nullptr, event, window);
    }
    compat::Event Click(long x, long y)
    {
        compat::Event event;
        event.eventClass = compat::kEventClassWindow;
        event.kind = compat::kEventWindowClickContentRgn;
        const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
        // Events carry screen coordinates, while the tests think in the window's content. With the
        // content's left edge at 40, an x of 50 becomes 90.
        event.mouseLocation = {static_cast<std::int16_t>(content.left + x), static_cast<std::int16_t>(content.top + y)};
        event.mouseButton = 1;
        return event;
    }

    TestServices services;
    std::shared_ptr<HandlerView> view = std::make_shared<HandlerView>();
    ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    std::shared_ptr<ClickTools> tools = std::make_shared<ClickTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    std::shared_ptr<UndoNone> undo = std::make_shared<UndoNone>();
    ScopedService<ZvSelectionService> undoSlot{ZvServices::Selection(), undo};
    Document* document = nullptr;
    compat::Window* window = nullptr;
};

TEST_F(WindowHandler, TheSecondPressOfADoubleClickTracksAsADoubleClick)
{
    const qk::RectTemplate<long> area = document->GetContentArea();
    compat::Event first = Click(area.left + 50, area.top + 50);
    first.clickCount = 1;
    compat::Event second = first;
    second.clickCount = 2;
    Send(first);
    Send(second);
    // The system counts presses from one and the tools count from zero, so 1 and 2 arrive as 0 and
    // 1. This is the same count that ClickWait gives.
    EXPECT_EQ(tools->clicks, (std::vector<int>{0, 1}));
}

TEST_F(WindowHandler, ClicksInTheContentAreaTrackLeftAndTopInclusiveRightAndBottomExclusive)
{
    const qk::RectTemplate<long> area = document->GetContentArea();
    EXPECT_EQ(Send(Click(area.left, area.top)), 0);
    ASSERT_EQ(tools->tracked.size(), 1u);
    EXPECT_EQ(tools->tracked[0].x, area.left);
    EXPECT_EQ(undo->cancelled, 1);  // nothing to undo: the record of the click is dropped
    // The coordinate area.right is the first one outside the area, and likewise area.bottom below.
    // Neither click may reach a tool, so the count of tracked clicks stays at 1.
    EXPECT_EQ(Send(Click(area.right, area.top + 5)), kEventNotHandled);  // the scroll bar's
    EXPECT_EQ(Send(Click(area.left + 5, area.bottom)), kEventNotHandled);
    EXPECT_EQ(tools->tracked.size(), 1u);
}

// The tool slot's TrackWindow is the dispatcher itself.
class DispatchingTools : public ClickTools {
public:
    std::shared_ptr<TrackingHandlerBase> TrackWindow(Document& document, const qk::PointTemplate3D<long>& at,
                                                     int clicks, bool shift, bool option, bool command,
                                                     bool stillDown) override
    {
        ClickTools::TrackWindow(document, at, clicks, shift, option, command, stillDown);
        // The leading :: is essential. Without it the name would find this member again and the
        // call would recurse without end.
        return ::TrackWindow(document, at, clicks, shift, option, command, stillDown);
    }
};

TEST_F(WindowHandler, AClickReachesTheCurrentToolThroughTheDispatcher)
{
    auto dispatching = std::make_shared<DispatchingTools>();
    // The tool is set on the service installed by this test, as the fixture's own tools are
    // covered while the slot lives.
    dispatching->currentTool = 2;  // the atom tool on empty space: a miss
    gNumMisses = 0;  // the third miss in a row would alert instead of beeping
    ScopedService<ZvToolService> slot{ZvServices::Tools(), dispatching};
    const qk::RectTemplate<long> area = document->GetContentArea();
    const int beeps = services.platform->beeps;
    EXPECT_EQ(Send(Click(area.left + 100, area.top + 100)), 0);
    EXPECT_EQ(dispatching->tracked.size(), 1u);
    EXPECT_EQ(services.platform->beeps, beeps + 1);
}

TEST_F(WindowHandler, CommandWheelZoomsOutAtZeroAndAMoveWithEventsQueuedWaits)
{
    const double before = document->GetMainPage()->GetScale()->scale;
    compat::Event wheel;
    wheel.eventClass = compat::kEventClassMouse;
    wheel.kind = compat::kEventMouseWheelMoved;
    wheel.modifiers = compat::cmdKey;
    // Zero falls on the zoom-out side, so a wheel event without movement still changes the scale
    // when Command is held.
    wheel.wheelDelta = 0;
    EXPECT_EQ(Send(wheel), 0);
    EXPECT_GT(document->GetMainPage()->GetScale()->scale, before);  // more units per pixel: smaller

    compat::Event queued;
    queued.eventClass = compat::kEventClassApplication;
    // Any waiting event will do. With one in the queue the move is answered as handled at once, so
    // a backlog is worked off before moves are followed.
    compat::PostEventToQueue(queued);
    compat::Event moved;
    moved.eventClass = compat::kEventClassMouse;
    moved.kind = compat::kEventMouseMoved;
    EXPECT_EQ(Send(moved), 0);
    compat::Event drained;
    // Takes the posted event out again, so that the next test starts with an empty queue.
    while (compat::ReceiveNextEvent({}, compat::kEventDurationNoWait, true, drained) == compat::noErr) { }
}

TEST_F(WindowHandler, APlainWheelScrollsThirtyPixelsPerUnitAgainstItsDelta)
{
    const auto& bar = document->GetVScrollBar();
    ASSERT_TRUE(bar);
    bar->SetEnabled(true);
    // The maximum is raised before the value is set, so that 200 and the results below lie within
    // the bar's range.
    bar->SetMax(1000);
    bar->SetValue(200);
    compat::Event wheel;
    wheel.eventClass = compat::kEventClassMouse;
    wheel.kind = compat::kEventMouseWheelMoved;
    wheel.wheelAxis = compat::kEventMouseWheelAxisY;
    wheel.wheelDelta = 2;
    EXPECT_EQ(Send(wheel), 0);
    // 200 - 2 * 30 = 140, and the delta of -1 that follows gives 140 + 30 = 170.
    EXPECT_EQ(bar->GetValue(), 140);
    wheel.wheelDelta = -1;
    EXPECT_EQ(Send(wheel), 0);
    EXPECT_EQ(bar->GetValue(), 170);
}

TEST_F(WindowHandler, TheIdealSizeIsAnsweredInTheEvent)
{
    compat::Event ideal;
    ideal.eventClass = compat::kEventClassWindow;
    ideal.kind = kEventWindowGetIdealSize;
    ideal.window = window;
    // Called directly and not through Send, whose copy of the event would swallow the answer. The
    // width comes back in right and the height in bottom.
    EXPECT_EQ(DocWinEventHandler(nullptr, ideal, window), 0);
    const compat::Point size = DocumentIdealSize(*document);
    const compat::Event& answered = ideal;
    EXPECT_EQ(answered.currentBounds.right, size.x);
    EXPECT_EQ(answered.currentBounds.bottom, size.y);
}

TEST_F(WindowHandler, AConstrainRecomputesTheZoomedSize)
{
    compat::Event constrain;
    constrain.eventClass = compat::kEventClassWindow;
    constrain.kind = kEventWindowConstrain;
    // Only the side effect matters here: the view is asked exactly once to work out the maximum
    // zoom size for this document.
    Send(constrain);
    EXPECT_EQ(view->zoomSizes, std::vector<Document*>{document});
}

TEST_F(WindowHandler, AWindowDraggedUnderTheDockedPalettesIsMovedBackBelowThem)
{
    const auto area = Screen_GetRectWithinDockedToolBars();
    const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
    // Move places the content, while the palettes cover the frame, so the title bar's height has
    // to be added. With the area starting at 50 and a title bar of 22, the content goes to 42 and
    // the frame's top to 20, 30 pixels under the palettes. It must come back to 50, with the left
    // edge unchanged.
    const int titleBar = content.top - window->Bounds(compat::WindowRegion::Structure).top;
    window->Move(content.left, static_cast<std::int16_t>(area.top + titleBar - 30));
    compat::Event completed;
    completed.eventClass = compat::kEventClassWindow;
    completed.kind = compat::kEventWindowDragCompleted;
    Send(completed);
    EXPECT_EQ(window->Bounds(compat::WindowRegion::Structure).top, area.top);
    EXPECT_EQ(window->Bounds(compat::WindowRegion::Content).left, content.left);

    window->Move(content.left, static_cast<std::int16_t>(area.top + titleBar + 40));  // below them: stays
    Send(completed);
    EXPECT_EQ(window->Bounds(compat::WindowRegion::Structure).top, area.top + 40);
}

}  // namespace

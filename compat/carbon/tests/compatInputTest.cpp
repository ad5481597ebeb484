// Scripted input, click counting, the handler chain and the standard behaviour, headless.
#include "compatInput.h"
#include "compatEvents.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatTicks.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compat {
namespace {

// Drives scripted mouse and keyboard input through the queue and checks which handlers see it and
// what the polled state reports. Input calls queue events and change the live state at once, while
// handlers run when Advance is called, often with zero to leave the clock alone. The tests share
// one shown window on a freshly installed backend, and a recording handler on it copies the fields
// of interest from events as they pass.
struct Seen {
    EventClass eventClass;
    EventKind kind;
    std::uint32_t clickCount;
};

// The backend is installed by a member initialiser, before SetUp runs, so the window is created on
// the fresh backend.
class InputTest : public ::testing::Test {
protected:
    // The window must be shown, because the tests click into it and expect its handlers to be
    // reached.
    void SetUp() override
    {
        window = CreateNewWindow(WindowClass::Document, 0, Rect{100, 100, 300, 400});
        window->Show();
    }

    // Records every event of the listed types that reaches the window and leaves it unhandled.
    void Record(std::vector<EventTypeSpec> types)
    {
        // Returning eventNotHandledErr lets the event go on to older handlers, the application and
        // the standard behaviour, so recording does not change the outcome.
        InstallEventHandler(window->Target(), std::move(types), [this](EventHandlerCallRef, Event& event) {
            seen.push_back(Seen{event.eventClass, event.kind, event.clickCount});
            return eventNotHandledErr;
        });
    }

    Headless& headless = UseHeadlessBackend();
    WindowRef window = nullptr;
    std::vector<Seen> seen;
};

TEST_F(InputTest, ClicksAreCountedWithinTheDoubleClickTimeAndDistance)
{
    Record({{kEventClassMouse, kEventMouseDown}, {kEventClassMouse, kEventMouseUp}});
    headless.SetDoubleClickTime(0.5);
    struct Step {
        double wait;  // after the previous click
        Point where;
        std::uint32_t count;
    };
    // Time and distance are measured from the previous click, not from the first of the series:
    // the third click comes 0.8 after the first and still counts as 3.
    const Step steps[] = {
        {0.0, {150, 150}, 1}, {0.3, {151, 149}, 2},  // within time and a few pixels
        {0.5, {151, 149}, 3},  // exactly the double-click time after the last press
        {0.6, {151, 149}, 1},  // too late
        {0.1, {200, 200}, 1},  // too far
    };
    for (const Step& step : steps) {
        headless.Advance(step.wait);
        // Earlier clicks are dropped so that the two entries checked below belong to this step.
        seen.clear();
        headless.Click(step.where);
        headless.Advance(0);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].kind, kEventMouseDown);
        EXPECT_EQ(seen[1].kind, kEventMouseUp);
        EXPECT_EQ(seen[0].clickCount, step.count);
        // The release carries the same count as its press.
        EXPECT_EQ(seen[1].clickCount, step.count);
    }
    // The time is reported in ticks of a sixtieth of a second: 0.5 * 60 is 30.
    EXPECT_EQ(GetDblTime(), 30u);
}

TEST_F(InputTest, HandlersRunNewestFirstAndPassOnWhatTheyDoNotHandle)
{
    std::vector<std::string> order;
    const std::vector<EventTypeSpec> down{{kEventClassMouse, kEventMouseDown}};
    InstallEventHandler(GetApplicationEventTarget(), down, [&](EventHandlerCallRef, Event&) {
        order.push_back("application");
        return noErr;
    });
    InstallEventHandler(window->Target(), down, [&](EventHandlerCallRef, Event&) {
        order.push_back("older");
        return noErr;
    });
    // Captured by reference, so changing this variable later changes what the installed handler
    // answers.
    OSStatus newest = eventNotHandledErr;
    EventHandlerRef newer = InstallEventHandler(window->Target(), down, [&](EventHandlerCallRef, Event&) {
        order.push_back("newer");
        return newest;
    });

    headless.PressButton(Point{150, 150});
    headless.Advance(0);
    // The newer handler declines and the older one takes the press, so the application's handler
    // does not run.
    EXPECT_EQ(order, (std::vector<std::string>{"newer", "older"}));

    order.clear();
    newest = noErr;
    headless.PressButton(Point{150, 150});
    headless.Advance(0);
    // Once the newer handler answers noErr the chain stops there.
    EXPECT_EQ(order, (std::vector<std::string>{"newer"}));

    order.clear();
    RemoveEventHandler(newer);
    headless.PressButton(Point{150, 150});
    headless.Advance(0);
    EXPECT_EQ(order, (std::vector<std::string>{"older"}));

    // A control's target passes what it does not take to its window.
    EventTarget control(&window->Target());
    InstallEventHandler(control, down, [&](EventHandlerCallRef, Event&) {
        order.push_back("control");
        return eventNotHandledErr;
    });
    order.clear();
    Event press;
    press.eventClass = kEventClassMouse;
    press.kind = kEventMouseDown;
    press.window = window;
    // The event is sent straight to the target, without the queue or a search by mouse position.
    // The noErr comes from the older window handler, since the control's handler declined.
    EXPECT_EQ(SendEventToEventTarget(press, control), noErr);
    EXPECT_EQ(order, (std::vector<std::string>{"control", "older"}));

    // Outside every window the application's handlers see it.
    order.clear();
    headless.PressButton(Point{10, 10});
    headless.Advance(0);
    EXPECT_EQ(order, (std::vector<std::string>{"application"}));
}

TEST_F(InputTest, CallNextEventHandlerRunsTheRestOfTheChainOnce)
{
    std::vector<std::string> order;
    const std::vector<EventTypeSpec> activated{{kEventClassWindow, kEventWindowActivated}};
    InstallEventHandler(GetApplicationEventTarget(), activated, [&](EventHandlerCallRef, Event&) {
        order.push_back("application");
        return eventNotHandledErr;
    });
    InstallEventHandler(window->Target(), activated, [&](EventHandlerCallRef next, Event& event) {
        order.push_back("before");
        // The rest of the chain, here the application's handler, runs inside this call, and its
        // result comes back to the caller.
        EXPECT_EQ(CallNextEventHandler(next, event), eventNotHandledErr);
        order.push_back("after");
        return eventNotHandledErr;
    });
    SelectWindow(window);
    // The handler itself also answers that it did not handle the event, yet the application's
    // handler is not run a second time. No Advance is needed, because selecting the window sends
    // the event directly.
    EXPECT_EQ(order, (std::vector<std::string>{"before", "application", "after"}));
    EXPECT_EQ(ActiveWindow(), window);
}

TEST_F(InputTest, StandardBehaviourForWhatNoHandlerTakes)
{
    Record(
        {{kEventClassWindow, kEventWindowClickContentRgn}, {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent}});
    // Makes the window active before any key is typed, so that the keyboard events have a window
    // to go to.
    SelectWindow(window);
    headless.Click(Point{120, 130});
    headless.TypeKey(kKeyCodeReturn, "\r");
    headless.TypeKey(kKeyCodeLeftArrow, "");  // types nothing: no text input
    headless.Advance(0);
    // Three inputs give two records: the click becomes a content click and Return becomes text
    // input, while the arrow key has no text to deliver.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, kEventWindowClickContentRgn);
    EXPECT_EQ(seen[0].clickCount, 1u);
    EXPECT_EQ(seen[1].eventClass, kEventClassTextInput);

    Event close;
    close.eventClass = kEventClassWindow;
    close.kind = kEventWindowClose;
    close.window = window;
    // With no handler for the close event, the standard behaviour closes the window, which leaves
    // the window list empty.
    PostEventToQueue(close);
    headless.Advance(0);
    EXPECT_TRUE(GetWindowList().empty());
}

TEST_F(InputTest, LiveStateFollowsTheScriptAtOnce)
{
    // There is no Advance in this test: the polled state must be right before the queued events
    // are delivered.
    headless.MoveMouse(Point{5, 6});
    EXPECT_EQ(GetGlobalMouse(), (Point{5, 6}));
    headless.PressButton(Point{7, 8}, 0, 2);
    EXPECT_EQ(GetCurrentButtonState(), 2u);
    headless.ReleaseButton(Point{7, 8}, 0, 2);
    EXPECT_EQ(GetCurrentButtonState(), 0u);

    headless.SetModifiers(shiftKey | cmdKey);
    headless.PressKey(kKeyCodeUpArrow, {}, shiftKey | cmdKey);
    EXPECT_EQ(GetCurrentKeyModifiers(), shiftKey | cmdKey);
    // Modifiers appear in the key map as keys of their own, so Shift and Command are down there
    // and Option is not.
    const KeyMap keys = GetKeys();
    EXPECT_TRUE(keys.test(kKeyCodeUpArrow));
    EXPECT_TRUE(keys.test(kKeyCodeShift));
    EXPECT_TRUE(keys.test(kKeyCodeCommand));
    EXPECT_FALSE(keys.test(kKeyCodeOption));
    // The release is given no modifiers, and that also clears the ones set earlier, as the last
    // check shows.
    headless.ReleaseKey(kKeyCodeUpArrow);
    EXPECT_FALSE(GetKeys().test(kKeyCodeUpArrow));
    EXPECT_EQ(GetCurrentKeyModifiers(), 0u);
}

TEST_F(InputTest, KeyRepeatThresholdsAreWholeTicksOfAtLeastOne)
{
    EXPECT_EQ(LMGetKeyThresh(), 30u);
    EXPECT_EQ(LMGetKeyRepThresh(), 2u);
    // In ticks, 0.25 * 60 gives 15, while 0.001 * 60 is only 0.06 and is raised to 1.
    headless.SetKeyRepeat(0.25, 0.001);
    EXPECT_EQ(LMGetKeyThresh(), 15u);
    EXPECT_EQ(LMGetKeyRepThresh(), 1u) << "a repeat never waits for no time at all";
    // Zero and negative times are raised to one tick as well.
    headless.SetKeyRepeat(0, -1);
    EXPECT_EQ(LMGetKeyThresh(), 1u);
    EXPECT_EQ(LMGetKeyRepThresh(), 1u);
}

TEST_F(InputTest, AKeyHeldForPollsGoesUpAfterTheLastAndTimeMovesWithEachPoll)
{
    SelectWindow(window);
    Record({{kEventClassKeyboard, kEventRawKeyUp}});
    const std::uint32_t start = TickCount();
    // The key reads as down for three polls, and each of those moves the clock by 2/60 of a
    // second. This lets code that loops on GetKeys finish without anyone calling Advance.
    headless.HoldKeyForPolls(kKeyCodeRightArrow, 3, 2.0 / 60.0);
    for (int poll = 1; poll <= 3; ++poll)
        EXPECT_TRUE(GetKeys().test(kKeyCodeRightArrow)) << "poll " << poll;
    EXPECT_FALSE(GetKeys().test(kKeyCodeRightArrow));
    EXPECT_FALSE(GetKeys().test(kKeyCodeRightArrow));
    EXPECT_EQ(TickCount() - start, 6u) << "two ticks for each of the three polls, none after the release";
    headless.Advance(0);
    // Two polls found the key up, but a single key-up event was queued.
    ASSERT_EQ(seen.size(), 1u);

    // Released by hand before its polls are used up, the key stays up.
    headless.HoldKeyForPolls(kKeyCodeLeftArrow, 5);
    // The release cancels the five polls still due, so the next poll neither shows the key down
    // nor moves the clock.
    headless.ReleaseKey(kKeyCodeLeftArrow);
    const std::uint32_t released = TickCount();
    EXPECT_FALSE(GetKeys().test(kKeyCodeLeftArrow));
    EXPECT_EQ(TickCount(), released);
}

TEST_F(InputTest, BeepsAnswersAndAlertsAreRecorded)
{
    headless.Advance(0.5);
    SysBeep();
    headless.Advance(0.25);
    SysBeep();
    EXPECT_EQ(GetBeepCount(), 2u);
    EXPECT_EQ(headless.Beeps(), (std::vector<double>{0.5, 0.75}));

    headless.PushAnswer(2);
    headless.PushAnswer(1);
    // Answers come out in the order they were pushed, and an empty list gives nullopt instead of
    // waiting.
    EXPECT_EQ(headless.TakeAnswer(), 2);
    EXPECT_EQ(headless.TakeAnswer(), 1);
    EXPECT_EQ(headless.TakeAnswer(), std::nullopt);
    headless.RecordAlert("Disk full");
    EXPECT_EQ(headless.Alerts(), (std::vector<std::string>{"Disk full"}));

    // Installing the backend again starts with a clean record, which keeps one test's beeps out of
    // the next.
    UseHeadlessBackend();
    EXPECT_EQ(GetBeepCount(), 0u);
}

}  // namespace
}  // namespace compat

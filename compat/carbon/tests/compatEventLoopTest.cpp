// The loop, timers, modal loops and the queue, on the headless backend's virtual clock.
#include "compatCalendar.h"
#include "compatEvents.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatTicks.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <thread>
#include <vector>

namespace compat {
namespace {

// Checks how loops, timers and the event queue behave when time passes only by request. A test
// installs timers, scripted actions or posted work, then lets Advance, a loop call or a receive
// call move the virtual clock, and compares the recorded times with exact values. The fixture's
// initialiser installs the backend anew for each test, so the clock starts at zero. Callbacks
// write into the test's local variables by reference, which works because the callbacks run inside
// calls made by the test body.
class EventLoopTest : public ::testing::Test {
protected:
    Headless& headless = UseHeadlessBackend();
};

TEST_F(EventLoopTest, RepeatingTimerWithImmediateFirstFireKeepsItsRhythm)
{
    std::vector<double> fires;
    // The first delay is 0 and the interval 0.1, so a run of 0.25 fires at 0, 0.1 and 0.2. Later
    // fires are counted from the schedule, not from where a run happened to stop.
    InstallEventLoopTimer(0, 0.1, [&](EventLoopTimerRef) { fires.push_back(GetCurrentEventTime()); });
    headless.Advance(0.25);
    ASSERT_EQ(fires.size(), 3u);
    EXPECT_DOUBLE_EQ(fires[0], 0.0);
    EXPECT_DOUBLE_EQ(fires[1], 0.1);
    EXPECT_DOUBLE_EQ(fires[2], 0.2);
    // The clock ends where the run ends, not at the last fire at 0.2.
    EXPECT_DOUBLE_EQ(headless.Now(), 0.25);
    headless.Advance(0.1);  // 0.3 falls in the next run
    EXPECT_EQ(fires.size(), 4u);
}

TEST_F(EventLoopTest, TimerRemovedInItsOwnCallbackStops)
{
    int fires = 0;
    // Fires fall at 0.05 and 0.15, and the second removes the timer while its own callback is
    // still running. Without the removal a run of 1.0 would go on to fire at 0.25, 0.35 and so on.
    InstallEventLoopTimer(0.05, 0.1, [&](EventLoopTimerRef timer) {
        if (++fires == 2)
            RemoveEventLoopTimer(timer);
    });
    headless.Advance(1.0);
    EXPECT_EQ(fires, 2);
}

TEST_F(EventLoopTest, OneShotTimerStaysInstalledAndCanBeRearmed)
{
    std::vector<double> fires;
    // An interval of 0 makes the timer fire once. The reference stays valid after that fire, which
    // is what lets it be armed again below.
    EventLoopTimerRef once =
        InstallEventLoopTimer(0.2, 0, [&](EventLoopTimerRef) { fires.push_back(GetCurrentEventTime()); });
    headless.Advance(1.0);
    // The delay counts from the current time: the clock stands at 1.0, so 0.5 means a fire at 1.5.
    SetEventLoopTimerNextFireTime(once, 0.5);
    headless.Advance(1.0);
    ASSERT_EQ(fires.size(), 2u);
    EXPECT_DOUBLE_EQ(fires[0], 0.2);
    EXPECT_DOUBLE_EQ(fires[1], 1.5);
    RemoveEventLoopTimer(once);
}

TEST_F(EventLoopTest, ModalLoopRunFromATimerReturnsWhenAnotherTimerQuitsIt)
{
    WindowRef dialog = CreateNewWindow(WindowClass::MovableModal, 0, Rect{100, 100, 200, 300});
    double returnedAt = -1;
    WindowModality during = WindowModality::None;
    std::vector<double> idle;
    // This callback does not return until the modal loop ends, so the time stored after the call
    // is the moment of the quit. The loop is nested inside Advance, which must keep serving the
    // other timers meanwhile.
    InstallEventLoopTimer(0, 0, [&](EventLoopTimerRef) {
        EXPECT_EQ(RunAppModalLoopForWindow(dialog), noErr);
        returnedAt = GetCurrentEventTime();
    });
    // Other timers go on firing inside the modal loop.
    InstallEventLoopTimer(0, 0.1, [&](EventLoopTimerRef) { idle.push_back(GetCurrentEventTime()); });
    InstallEventLoopTimer(0.35, 0, [&](EventLoopTimerRef) {
        // The modality is read before the quit because it is back to None once the modal loop has
        // ended.
        during = dialog->Modality();
        EXPECT_EQ(QuitAppModalLoopForWindow(dialog), noErr);
    });
    headless.Advance(1.0);
    EXPECT_DOUBLE_EQ(returnedAt, 0.35);
    EXPECT_EQ(during, WindowModality::AppModal);
    EXPECT_EQ(dialog->Modality(), WindowModality::None);
    EXPECT_EQ(idle.size(), 11u);  // 0, 0.1 ... 1.0: the end of the run is included
    EXPECT_EQ(QuitAppModalLoopForWindow(dialog), paramErr);  // no modal loop runs for it now
}

TEST_F(EventLoopTest, TickCountFollowsTheVirtualClock)
{
    EXPECT_EQ(TickCount(), 0u);
    headless.Advance(1.0);
    EXPECT_EQ(TickCount(), 60u);
    for (int i = 0; i < 7; ++i)
        headless.Advance(0.1);
    // Seven steps of 0.1 bring the clock to 1.7, and 1.7 * 60 is 102. The step has no exact binary
    // form, so this also checks that summing it does not lose a tick.
    EXPECT_EQ(TickCount(), 102u);
    headless.Advance(0.5);
    EXPECT_EQ(TickCount(), 132u);
}

// The time of day stands still with the virtual clock and moves with it, from the wall-clock time
// at which the backend started.
TEST_F(EventLoopTest, AbsoluteTimeFollowsTheVirtualClock)
{
    const double start = AbsoluteTimeNow();
    // The tolerance of five seconds allows for the whole-second resolution of std::time and for
    // time spent since the backend started.
    EXPECT_NEAR(start, static_cast<double>(std::time(nullptr)) - kAbsoluteTimeEpochOffset, 5.0);
    // Real time has to pass here, otherwise the equality below would hold for a plain wall clock
    // too.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(AbsoluteTimeNow(), start);
    headless.Advance(90.0);
    EXPECT_DOUBLE_EQ(AbsoluteTimeNow(), start + 90.0);
}

TEST_F(EventLoopTest, WaitsThatNeedMoreTimeThanTheTestGaveFailInsteadOfHanging)
{
    WindowRef dialog = CreateNewWindow(WindowClass::MovableModal, 0, Rect{0, 0, 10, 10});
    // Nothing ever quits this modal loop. When the granted second is used up inside it, the
    // exception passes through the timer callback and out of Advance, with the clock left at 1.0.
    InstallEventLoopTimer(0, 0, [&](EventLoopTimerRef) { RunAppModalLoopForWindow(dialog); });
    EXPECT_THROW(headless.Advance(1.0), HeadlessStall);
    EXPECT_DOUBLE_EQ(headless.Now(), 1.0);
    EXPECT_EQ(QuitAppModalLoopForWindow(dialog), paramErr);  // the loop was unwound

    Event event;
    // With no timer or scripted input left to wake it, an endless wait could not finish, so it
    // throws.
    EXPECT_THROW(ReceiveNextEvent({}, kEventDurationForever, true, event), HeadlessStall);
    // A wait with a time-out but nothing to wake it simply runs out, outside Advance as well.
    EXPECT_EQ(ReceiveNextEvent({}, 0.5, true, event), eventLoopTimedOutErr);
    // The time-out itself moves the clock: 1.0 plus 0.5.
    EXPECT_DOUBLE_EQ(headless.Now(), 1.5);
}

TEST_F(EventLoopTest, AnErrorLeavingTheLoopKeepsTheQuitAndThePostedWorkAfterIt)
{
    // A quit asked for in the pass that an error ends is still asked for.
    headless.At(1.0, [] { QuitApplicationEventLoop(); });
    // Both actions are due at 1.0 and run in the order they were added, so the quit is already
    // recorded when this one throws.
    headless.At(1.0, [] { throw std::runtime_error("failed"); });
    EXPECT_THROW(RunApplicationEventLoop(), std::runtime_error);
    // The remembered quit ends this second run at once, which is why the clock still reads 1.0.
    RunApplicationEventLoop();
    EXPECT_DOUBLE_EQ(headless.Now(), 1.0);

    std::vector<int> ran;
    PostToMainThread([&] { ran.push_back(1); });
    PostToMainThread([] { throw std::runtime_error("failed"); });
    PostToMainThread([&] { ran.push_back(3); });
    // The first pass runs item 1 and stops at the throwing item, which is used up. Item 3 stays
    // queued for the second pass, and item 1 is not run twice.
    EXPECT_THROW(ProcessPendingEvents(), std::runtime_error);
    ProcessPendingEvents();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(EventLoopTest, ApplicationLoopRunsUntilQuitAndAQuitAskedBeforeEndsItAtOnce)
{
    int ticks = 0;
    InstallEventLoopTimer(0, 0.1, [&](EventLoopTimerRef) { ++ticks; });
    headless.At(2.0, [] { QuitApplicationEventLoop(); });
    RunApplicationEventLoop();
    EXPECT_DOUBLE_EQ(headless.Now(), 2.0);
    // Fires at 0, 0.1 and on to 2.0 make 21: the one due at the very moment of the quit still
    // counts.
    EXPECT_EQ(ticks, 21);
    EXPECT_FALSE(IsApplicationEventLoopRunning());

    QuitApplicationEventLoop();
    RunApplicationEventLoop();
    EXPECT_DOUBLE_EQ(headless.Now(), 2.0);
}

TEST_F(EventLoopTest, ReceiveNextEventPeeksPullsAndWaitsForScriptedInput)
{
    headless.At(0.2, [&] { headless.TypeKey(0, "a"); });
    const std::vector<EventTypeSpec> keyUp{{kEventClassKeyboard, kEventRawKeyUp}};
    Event event;
    // The endless wait is allowed here because the script has input due at 0.2. Passing false for
    // the pull argument leaves the event in the queue.
    ASSERT_EQ(ReceiveNextEvent(keyUp, kEventDurationForever, false, event), noErr);
    EXPECT_DOUBLE_EQ(event.time, 0.2);
    EXPECT_EQ(GetNumEventsInQueue(), 2u);  // peeked: down and up both still queued
    ASSERT_EQ(ReceiveNextEvent(keyUp, kEventDurationNoWait, true, event), noErr);
    ASSERT_EQ(GetNumEventsInQueue(), 1u);  // the key-down, which the type list looked past
    ASSERT_EQ(ReceiveNextEvent({}, kEventDurationNoWait, true, event), noErr);
    EXPECT_EQ(event.kind, kEventRawKeyDown);
    EXPECT_EQ(event.text, "a");
    EXPECT_EQ(ReceiveNextEvent({}, 0.25, true, event), eventLoopTimedOutErr);
    // The queue was empty from 0.2 on, so the wait of 0.25 ran out at 0.45.
    EXPECT_DOUBLE_EQ(headless.Now(), 0.45);
}

TEST_F(EventLoopTest, QueueKeepsPriorityOrderAndRemovesBySerial)
{
    std::vector<int> order;
    // An empty type list takes events of any kind, including the made-up class posted below.
    InstallEventHandler(GetApplicationEventTarget(), {}, [&](EventHandlerCallRef, Event& event) {
        order.push_back(std::any_cast<int>(event.data));
        return noErr;
    });
    auto post = [](int tag, EventPriority priority) {
        Event event;
        event.eventClass = FourCC("test");
        event.data = tag;
        PostEventToQueue(event, priority);
    };
    post(1, EventPriority::Low);
    post(2, EventPriority::Standard);
    post(3, EventPriority::High);
    post(4, EventPriority::Standard);
    post(5, EventPriority::Low);
    Event first;
    // The peek returns a copy of the front event, whose serial then names the queued one for
    // removal.
    ASSERT_EQ(ReceiveNextEvent({}, kEventDurationNoWait, false, first), noErr);
    EXPECT_EQ(std::any_cast<int>(first.data), 3);
    EXPECT_TRUE(RemoveEventFromQueue(first.serial));
    EXPECT_FALSE(RemoveEventFromQueue(first.serial));
    ProcessPendingEvents();
    // Priority decides first and posting order second: the standard events 2 and 4, then the low
    // ones 1 and 5. Event 3 was removed.
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 5}));
}

TEST_F(EventLoopTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadInOrder)
{
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> ran;
    bool onMain = true;
    std::thread worker([&] {
        // The index is captured by value because the work runs after this loop has ended. The
        // vector and the flag need no lock, since the work touches them on the main thread.
        for (int i = 1; i <= 3; ++i)
            PostToMainThread([&, i] {
                ran.push_back(i);
                onMain = onMain && std::this_thread::get_id() == main;
            });
    });
    // Joining first means all three items are queued before anything is checked, so the result
    // does not depend on thread timing.
    worker.join();
    EXPECT_TRUE(ran.empty());  // nothing runs before the loop does
    // A run of zero length delivers what is queued without moving the clock.
    headless.Advance(0);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(onMain);
}

}  // namespace
}  // namespace compat

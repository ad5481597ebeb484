// The idle timer, the watch shown while slow work runs, the cursors and the polled input, on the
// headless backend's virtual clock.
#include "AppGlobals.h"
#include "Cursors.h"
#include "IdleTimer.h"
#include "InputPolling.h"
#include "PlatformHooks.h"
#include "WatchCursorTimer.h"
#include "ZvFrontEndService.h"
#include "ZvModelService.h"
#include "ZvServices.h"
#include "ZvTextLayoutService.h"
#include "ZvViewService.h"

#include "compatCursors.h"
#include "compatHeadless.h"
#include "compatInput.h"
#include "compatPlatform.h"
#include "compatTicks.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Makes a distinct non-null pointer from a small number, for example 0x9000 from 9. It stands for
// an object by its address only, so nothing may read through it; n must not be 0, which would give
// null.
template <class T>
T* Key(int n)
{
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(0x1000 * n));
}

// Plays the view side: it answers from front and window, and records each cursor adjustment and
// idle call for the tests to count. While front is null there is no front document.
class TestView : public ZvViewService {
public:
    Document* FrontDocument() override { return front; }
    bool SIsDocumentAssociatedWithWindow(const Document* document, const compat::Window* w) override
    {
        return document == front && w == window;
    }
    void DocWindow_AdjustCursor(Document&, const qk::PointTemplate3D<short>& point, bool, bool, bool, bool) override
    {
        adjusted.push_back(point);
    }
    void App_IdleTasks(bool) override { idleTimes.push_back(compat::GetCurrentEventTime()); }

    Document* front = nullptr;
    compat::WindowRef window = nullptr;
    std::vector<qk::PointTemplate3D<short>> adjusted;
    std::vector<double> idleTimes;
};

class TestModel : public ZvModelService {
public:
    // Compares addresses only, so a document made by Key is never read. While withPort is null no
    // document has a port.
    CwPortBase* DocumentPort(const Document& document) override
    {
        return &document == withPort ? Key<CwPortBase>(9) : nullptr;
    }
    const Document* withPort = nullptr;
};

class TestTextLayout : public ZvTextLayoutService {
public:
    bool IsRunningMocalCocoaWindow() override { return modal; }
    bool modal = false;
};

class TestFrontEnd : public ZvFrontEndService {
public:
    bool MouseSelectionTrackingStatistics_SIsHeld() override { return held; }
    bool held = false;
};

// Installs a provider in a service slot for its own lifetime. Install hands back the provider it
// replaces, which the destructor puts back, so scopes on one slot must end in the reverse order of
// their start.
template <class Interface>
class Scoped {
public:
    Scoped(ZvService<Interface>& slot, std::shared_ptr<Interface> provider)
        : m_slot(slot)
        , m_previous(slot.Install(std::move(provider)))
    {
    }
    ~Scoped() { m_slot.Install(m_previous); }

private:
    ZvService<Interface>& m_slot;
    std::shared_ptr<Interface> m_previous;
};

// The members are built in order: the backend, the providers, then the scopes that install them.
// Destruction runs the other way, so the slots get their old providers back before the fixture's
// own references go.
class WatchTest : public ::testing::Test {
protected:
    ~WatchTest() override
    {
        // The body runs before the members are destroyed, so the timer stops while the test
        // providers are still installed. gSuspended is global and would otherwise carry over into
        // the next test.
        StopIdleTimer();
        gSuspended = false;
    }

    int CursorChanges() const { return static_cast<int>(compat::GetCursorState().changes); }

    compat::Headless& headless = compat::UseHeadlessBackend();
    std::shared_ptr<TestView> view = std::make_shared<TestView>();
    std::shared_ptr<TestModel> model = std::make_shared<TestModel>();
    std::shared_ptr<TestTextLayout> textLayout = std::make_shared<TestTextLayout>();
    std::shared_ptr<TestFrontEnd> frontEnd = std::make_shared<TestFrontEnd>();
    Scoped<ZvViewService> m_view{ZvServices::View(), view};
    Scoped<ZvModelService> m_model{ZvServices::Model(), model};
    Scoped<ZvTextLayoutService> m_textLayout{ZvServices::TextLayout(), textLayout};
    Scoped<ZvFrontEndService> m_frontEnd{ZvServices::FrontEnd(), frontEnd};
};

TEST_F(WatchTest, TheIdleTimerFiresAtOnceThenEveryTenthOfASecond)
{
    StartIdleTimer();
    StartIdleTimer();  // already running: one timer
    EXPECT_TRUE(IsIdleTimerRunning());
    // Ticks fall at 0, 0.1, 0.2 and 0.3, so 0.35 gives four; a second timer would have doubled
    // them.
    headless.Advance(0.35);
    ASSERT_EQ(view->idleTimes.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(view->idleTimes[i], 0.1 * static_cast<double>(i), 1e-9);

    // Slow work holds a timer: the ticks do nothing.
    {
        // The delay of 10 s is far from over after 0.3 s, so it is the timer's existence, not a
        // visible watch, that holds the ticks back.
        const WatchCursorTimer slow(10.0);
        headless.Advance(0.3);
    }
    EXPECT_EQ(view->idleTimes.size(), 4u);
    StopIdleTimer();
    EXPECT_FALSE(IsIdleTimerRunning());
    headless.Advance(0.5);
    EXPECT_EQ(view->idleTimes.size(), 4u);
}

// A dialog's pause gives the timer back as it found it: running again, or still stopped.
TEST_F(WatchTest, APauseRestartsTheIdleTimerOnlyWhenItRan)
{
    {
        const StIdleTimerPause pause;
    }
    EXPECT_FALSE(IsIdleTimerRunning());
    StartIdleTimer();
    {
        const StIdleTimerPause pause;
        EXPECT_FALSE(IsIdleTimerRunning());
    }
    EXPECT_TRUE(IsIdleTimerRunning());
}

TEST_F(WatchTest, OnlyTheOuterTimersDelayCountsAndTheLastOneRestoresTheCursor)
{
    compat::WindowRef window = compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{0, 0, 400, 400});
    window->Show();
    compat::SelectWindow(window);
    view->front = Key<Document>(1);
    view->window = window;
    model->withPort = Key<Document>(1);
    headless.MoveMouse(compat::Point{50, 60});
    {
        WatchCursorTimer outer(0.5);
        {
            // A delay of 0 would be due at once if the inner timer's own delay were used; the
            // outer 0.5 s still rules.
            const WatchCursorTimer inner(0.0);  // only counts: not due at once
            EXPECT_FALSE(WatchCursorTimer::WatchShowing());
        }
        EXPECT_TRUE(view->adjusted.empty()) << "a timer is left";
        // The number of live timers and the current timer are separate state: ending the inner one
        // leaves one alive, so no cursor is chosen, yet no current timer remains.
        EXPECT_FALSE(WatchCursorTimer::WatchPresent()) << "the current timer is cleared by whichever ends";
    }
    ASSERT_EQ(view->adjusted.size(), 1u) << "the last timer chooses the cursor in the document window";
    EXPECT_EQ(view->adjusted[0], (qk::PointTemplate3D<short>(50, 60, 0)));

    // Not while the mouse button is down, nor while the application is in the background.
    headless.PressButton(compat::Point{50, 60});
    {
        const WatchCursorTimer slow(1.0);
    }
    headless.ReleaseButton(compat::Point{50, 60});
    gSuspended = true;
    {
        const WatchCursorTimer slow(1.0);
    }
    gSuspended = false;
    EXPECT_EQ(view->adjusted.size(), 1u);

    // Outside the document's window: the arrow.
    compat::SetThemeCursor(compat::ThemeCursor::IBeam);
    // The text cursor set first makes the change to the arrow visible, and (500, 500) lies beyond
    // the window's 400 by 400.
    headless.MoveMouse(compat::Point{500, 500});
    {
        const WatchCursorTimer slow(1.0);
    }
    EXPECT_EQ(compat::GetCursorState().name, "default");
    EXPECT_EQ(view->adjusted.size(), 1u);
}

TEST_F(WatchTest, TheWatchShowsWhenDueAndAnimatesAfterMoreThanTenTicks)
{
    // The idle timer has to run here, for the animation goes on only while it does, as the end of
    // this test checks.
    StartIdleTimer();
    WatchCursorTimer slow(0.5);
    EXPECT_FALSE(WatchCursorTimer::WatchShowing());
    headless.Advance(0.4);
    EXPECT_FALSE(WatchCursorTimer::WatchShowing());
    headless.Advance(0.2);  // t = 0.6: past the due time
    EXPECT_TRUE(WatchCursorTimer::WatchShowing());
    // The animation's first step notes the time; then it shows a picture whenever more than 10
    // ticks have passed since the last one: at its 1/6 s steps that is every second step.
    int before = CursorChanges();
    // A step of 1/6 s is 10 ticks of 1/60 s. Counted from the first step, 10 ticks are not more
    // than 10, so the pictures come at 20 and 40 and none at 10 and 30.
    headless.Advance(1.0 / 6.0);
    EXPECT_EQ(CursorChanges(), before) << "exactly 10 ticks after the first step";
    headless.Advance(1.0 / 6.0);
    ASSERT_EQ(CursorChanges(), before + 1);
    EXPECT_EQ(compat::GetCursorState().name, "wait");
    before = CursorChanges();
    headless.Advance(1.0 / 6.0);
    EXPECT_EQ(CursorChanges(), before) << "exactly 10 ticks after the last picture";
    headless.Advance(1.0 / 6.0);
    EXPECT_EQ(CursorChanges(), before + 1);

    // The watch keeps the cursor; no step while a modal window of the dialog layer runs, or while
    // another window than the front document window has the focus.
    Cursor_SetCursor(kIBeamCursor);
    EXPECT_EQ(compat::GetCursorState().name, "wait");
    Cursor_ArrowCursor();
    EXPECT_EQ(compat::GetCursorState().name, "wait");
    const int shown = CursorChanges();
    // A whole second holds six animation steps, so an unchanged count means that they were all
    // skipped.
    textLayout->modal = true;
    headless.Advance(1.0);
    EXPECT_EQ(CursorChanges(), shown);
    textLayout->modal = false;
    compat::WindowRef document =
        compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{0, 0, 100, 100});
    compat::WindowRef palette = compat::CreateNewWindow(compat::WindowClass::Floating, 0, compat::Rect{0, 0, 50, 50});
    document->Show();
    palette->Show();
    compat::SelectWindow(palette);
    headless.Advance(1.0);
    EXPECT_EQ(CursorChanges(), shown);
    compat::SelectWindow(document);
    headless.Advance(1.0);
    EXPECT_GT(CursorChanges(), shown);

    // Stopping the idle timer stops the animation too.
    StopIdleTimer();
    // slow is still alive here, so it is the stopped idle timer that ends the animation and not
    // the end of the watch.
    const int stopped = CursorChanges();
    headless.Advance(1.0);
    EXPECT_EQ(CursorChanges(), stopped);
}

TEST_F(WatchTest, ADisarmedDueTimeCountsAsPassedButNotInTheBackground)
{
    WatchCursorTimer slow(100.0);
    gSuspended = true;
    // The call disarms the due time by making it not a number. Ordered comparisons with such a
    // value are false, so the check for a passed time must be written to come out true for it. The
    // clock does not move in this test, so the delay of 100 s cannot have run out.
    slow.ShowWatchCursor();
    EXPECT_FALSE(WatchCursorTimer::WatchShowing()) << "nothing while in the background";
    gSuspended = false;
    EXPECT_TRUE(WatchCursorTimer::WatchShowing()) << "a due time that is not a number has passed";
    Cursor_SetCursor(kCrosshairCursor);
    EXPECT_NE(compat::GetCursorState().name, "crosshair");
}

TEST_F(WatchTest, CursorsOfTheSystemKinds)
{
    const std::vector<std::pair<std::int16_t, std::string>> kinds = {
        {0, "default"},   {2, "crosshair"},   {128, "grab"},      {304, "text"},
        {317, "pointer"}, {322, "ns-resize"}, {323, "ew-resize"},
    };
    // Each kind is set over the one before, so the order matters later: the last row leaves
    // ew-resize, which the modal check below expects to find unchanged.
    for (const auto& [kind, name] : kinds) {
        Cursor_SetCursor(kind);
        EXPECT_EQ(compat::GetCursorState().name, name) << kind;
    }
    const int changes = CursorChanges();
    SetEnumeratedCocoaCursor(999);
    EXPECT_EQ(CursorChanges(), changes) << "a kind that names no cursor changes nothing";
    textLayout->modal = true;
    Cursor_SetCursor(kIBeamCursor);
    EXPECT_EQ(compat::GetCursorState().name, "ew-resize") << "not under a modal window of the dialog layer";
    textLayout->modal = false;
    Cursor_HideCursor();
    EXPECT_FALSE(compat::GetCursorState().visible);
    Cursor_ShowCursor();
    EXPECT_TRUE(compat::GetCursorState().visible);
}

TEST_F(WatchTest, HeldStatisticsRestoreTheCursorAfterAnIdleTick)
{
    frontEnd->held = true;
    compat::SetThemeCursor(compat::ThemeCursor::IBeam);
    StartIdleTimer();
    // The first tick is due at once, so advancing by nothing is enough to run it.
    headless.Advance(0.0);
    EXPECT_EQ(compat::GetCursorState().name, "default") << "no front document: the arrow";
}

TEST(InputPolling, KeysButtonAndReturn)
{
    compat::Headless& headless = compat::UseHeadlessBackend();
    EXPECT_FALSE(KB_TestKeyDown(65)) << "not a key of the table";
    struct Row {
        std::int16_t key;
        std::uint32_t code;
    };
    const Row rows[] = {{11, 58}, {17, 55}, {18, 59}, {19, 56}, {28, 123}, {29, 124}, {30, 126}, {31, 125}};
    // Each row pairs the number the program asks for with the code the backend presses. The key is
    // released before the next row, so no row sees another's key.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_FALSE(KB_TestKeyDown(row.key));
        headless.PressKey(row.code);
        EXPECT_TRUE(KB_TestKeyDown(row.key));
        headless.ReleaseKey(row.code);
        EXPECT_FALSE(KB_TestKeyDown(row.key));
    }
    headless.SetModifiers(compat::optionKey);
    EXPECT_TRUE(IsCopying());
    headless.SetModifiers(0);
    EXPECT_FALSE(IsCopying());
    EXPECT_FALSE(Mouse_IsDown());
    headless.PressButton(compat::Point{1, 1});
    EXPECT_TRUE(Mouse_IsDown());
    headless.ReleaseButton(compat::Point{1, 1});
    EXPECT_TRUE(IsReturnKey(13));
    EXPECT_TRUE(IsReturnKey(3));
    EXPECT_FALSE(IsReturnKey(10));
}

TEST(PlatformHooks, MenuUpdateReasonsAndFixedAnswers)
{
    for (int reason = -1; reason <= 20; ++reason) {
        // The range runs past both ends of the listed cases: -1 and 13 must be refused, while 14
        // to 20 are accepted.
        const bool expected = reason == 0 || reason == 1 || reason == 5 || reason == 8 || reason == 12 || reason > 13;
        EXPECT_EQ(ShouldApp_SetMenus(reason), expected) << reason;
    }
    std::int16_t result = 0;
    EXPECT_TRUE(CheckError(&result, -43));
    EXPECT_EQ(result, -43);
    // A zero code is stored as well, so an earlier error does not stay in the result.
    EXPECT_FALSE(CheckError(&result, 0));
    EXPECT_EQ(result, 0);
    bool update = false;
    EXPECT_EQ(MustUpdateToolBars(nullptr, false, update), 0);
    EXPECT_TRUE(update);
    EXPECT_EQ(EnableIfFrontDocumentIsOLEEdit(nullptr), kDisabled);
    EXPECT_FALSE(IsPluginVersion());
}

}  // namespace

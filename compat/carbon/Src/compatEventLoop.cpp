/*
 * Delivers events to handlers and runs the loops that feed them. Posted events wait in a queue
 * ordered by priority. A loop pass polls the backend, runs work posted by other threads, fires due
 * timers, sends one event, and draws invalid windows only when the queue is empty, before it
 * waits. Delivery walks from the newest handler of the target up through its parents and ends in
 * the standard behaviour. Handlers, timers and posted work may change the lists they were started
 * from or run a nested loop, so the code works on copies, shared pointers and flags.
 */
#include "compatBackend.h"
#include "compatHeadless.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <mutex>
#include <stdexcept>

namespace compat {

namespace {

// An empty list takes every event.
bool Matches(const std::vector<EventTypeSpec>& types, const Event& event)
{
    if (types.empty())
        return true;
    return std::any_of(types.begin(), types.end(), [&](const EventTypeSpec& wanted) {
        return wanted.eventClass == event.eventClass && wanted.kind == event.kind;
    });
}

}  // namespace

// Shared between the target's list and the deliveries in progress. A delivery that still holds a
// removed record sees the flag and passes over it.
struct EventHandlerRecord {
    EventTarget* target = nullptr;
    std::vector<EventTypeSpec> types;
    EventHandlerProc proc;
    bool removed = false;

    bool Takes(const Event& event) const { return Matches(types, event); }
};

// One delivery of an event: the handlers of the target and its parents, newest first.
struct EventHandlerCall {
    std::vector<std::shared_ptr<EventHandlerRecord>> chain;
    std::shared_ptr<Window> keepAlive;  // a handler may dispose of the window it handles
    // Position of the handler now running. CallNextEventHandler goes on from the one after it.
    std::size_t index = 0;
    bool nextCalled = false;
};

// A repeating timer is due at base + fired * interval. While running is set the timer is neither
// fired nor waited for, so a procedure that runs a nested loop is not entered again.
struct EventLoopTimer {
    double base = 0;  // due time of fire number 0
    double interval = 0;  // 0: one-shot
    std::uint64_t fired = 0;
    double due = 0;
    EventLoopTimerProc proc;
    std::uint64_t order = 0;
    bool removed = false;
    bool running = false;
};

struct EventDispatch {
    static std::vector<std::shared_ptr<EventHandlerRecord>>& Handlers(EventTarget& target) { return target.m_handlers; }

    // The standard behaviour for what no handler took.
    static OSStatus Standard(Event& event)
    {
        // A key that types something goes on as text input, to the same target.
        if (event.eventClass == kEventClassKeyboard &&
            (event.kind == kEventRawKeyDown || event.kind == kEventRawKeyRepeat) && !event.text.empty()) {
            // The copy keeps text, window and other fields and changes only class and kind. Being
            // no longer a keyboard event, it does not come back into this branch.
            Event input = event;
            input.eventClass = kEventClassTextInput;
            input.kind = kEventTextInputUnicodeForKeyEvent;
            return SendEvent(input);
        }
        Window* window = event.window;
        if (!window || window->m_disposed)
            return eventNotHandledErr;
        if (event.eventClass == kEventClassWindow && event.kind == kEventWindowClose) {
            DisposeWindow(window);
            return noErr;
        }
        if (event.eventClass == kEventClassMouse && event.kind == kEventMouseDown &&
            window->Bounds(WindowRegion::Content).Contains(event.mouseLocation)) {
            // A press in the content area that no handler took becomes a window event. Handlers
            // can thus wait for the click alone, and the changed class keeps it from being
            // converted again.
            Event click = event;
            click.eventClass = kEventClassWindow;
            click.kind = kEventWindowClickContentRgn;
            return SendEventToEventTarget(click, window->Target());
        }
        return eventNotHandledErr;
    }

    static OSStatus Run(EventHandlerCall& call, std::size_t from, Event& event)
    {
        // A handler answering eventNotHandledErr passes the event on, and any other status ends
        // the walk. The standard behaviour runs only when the end of the chain is reached, also
        // when that happens through CallNextEventHandler.
        for (std::size_t i = from; i < call.chain.size(); ++i) {
            const auto& record = call.chain[i];
            if (record->removed || !record->Takes(event))
                continue;
            call.index = i;
            call.nextCalled = false;
            const OSStatus status = record->proc(&call, event);
            // A handler that let the rest of the chain run has answered for all of it.
            if (status != eventNotHandledErr || call.nextCalled)
                return status;
        }
        return Standard(event);
    }
};

EventTarget::EventTarget(EventTarget* parent)
    : m_parent(parent)
{
}

EventTarget::~EventTarget()
{
    // A delivery in progress may still hold these records after the target is gone, and the flag
    // makes it skip them.
    for (auto& record : m_handlers)
        record->removed = true;
}

EventTarget& GetApplicationEventTarget()
{
    static EventTarget application;
    return application;
}

EventHandlerRef InstallEventHandler(EventTarget& target, std::vector<EventTypeSpec> types, EventHandlerProc handler)
{
    auto record = std::make_shared<EventHandlerRecord>();
    record->target = &target;
    record->types = std::move(types);
    record->proc = std::move(handler);
    EventDispatch::Handlers(target).push_back(record);
    // The target's list keeps the record alive, so the returned pointer is good until the handler
    // is removed or the target is destroyed.
    return record.get();
}

void RemoveEventHandler(EventHandlerRef handler)
{
    if (!handler || handler->removed)
        return;
    // Marked before it is erased, because a running delivery has its own share of the record. The
    // target is also read before the erase, which may free the record.
    handler->removed = true;
    auto& handlers = EventDispatch::Handlers(*handler->target);
    std::erase_if(handlers, [&](const auto& record) { return record.get() == handler; });
}

OSStatus CallNextEventHandler(EventHandlerCallRef next, Event& event)
{
    if (!next)
        return paramErr;
    next->nextCalled = true;
    const std::size_t resume = next->index + 1;
    // Run moves the index and clears nextCalled for the handlers further down, so both are put
    // back. With the handler at 0 and Run reaching 2, a second call would otherwise resume at 3.
    // With nextCalled left false, a handler returning eventNotHandledErr would have the rest of
    // the chain run twice.
    const std::size_t saved = next->index;
    const OSStatus status = EventDispatch::Run(*next, resume, event);
    next->index = saved;
    next->nextCalled = true;
    return status;
}

OSStatus SendEventToEventTarget(Event& event, EventTarget& target)
{
    EventHandlerCall call;
    if (event.window)
        call.keepAlive = detail::FindShared(event.window);
    // The chain is fixed before the first handler runs, so one installed during the delivery does
    // not see this event. The reverse iterators put the newest handler of each target first.
    for (EventTarget* t = &target; t; t = t->Parent()) {
        const auto& handlers = EventDispatch::Handlers(*t);
        call.chain.insert(call.chain.end(), handlers.rbegin(), handlers.rend());
    }
    return EventDispatch::Run(call, 0, event);
}

OSStatus SendEvent(Event& event)
{
    if (event.window) {
        const auto window = detail::FindShared(event.window);
        if (!window)
            return eventNotHandledErr;  // disposed meanwhile
        return SendEventToEventTarget(event, window->Target());
    }
    return SendEventToEventTarget(event, GetApplicationEventTarget());
}

void PostEventToQueue(Event event, EventPriority priority)
{
    auto& state = detail::State();
    event.serial = state.nextSerial++;
    // A time of 0 means not stamped yet. An event that brings its own time keeps it.
    if (event.time == 0)
        event.time = detail::ActiveBackendImpl().Now();
    // Same priority: first in, first out.
    auto& queue = state.queue;
    // Stops at the first event of strictly lower priority. With priorities 2, 1, 1, 0 queued, a
    // new 1 goes in just before the 0, behind its equals.
    const auto position = std::find_if(queue.begin(), queue.end(), [&](const detail::QueuedEvent& q) {
        return static_cast<int>(q.priority) < static_cast<int>(priority);
    });
    queue.insert(position, detail::QueuedEvent{std::move(event), priority});
}

std::size_t GetNumEventsInQueue() { return detail::State().queue.size(); }

bool RemoveEventFromQueue(std::uint64_t serial)
{
    auto& queue = detail::State().queue;
    const auto it = std::find_if(queue.begin(), queue.end(),
                                 [&](const detail::QueuedEvent& q) { return q.event.serial == serial; });
    if (it == queue.end())
        return false;
    queue.erase(it);
    return true;
}

double GetCurrentEventTime() { return detail::ActiveBackendImpl().Now(); }

OSStatus ReceiveNextEvent(const std::vector<EventTypeSpec>& types, double timeout, bool pull, Event& out)
{
    auto& backend = detail::ActiveBackendImpl();
    // A negative timeout waits without limit. With 0 the loop makes one full pass and then reports
    // the timeout if nothing matched.
    const double deadline = timeout < 0 ? detail::kForever : backend.Now() + timeout;
    for (;;) {
        backend.Poll();
        detail::RunPostedWork();
        detail::FireDueTimers();
        auto& queue = detail::State().queue;
        // Events that do not match stay queued in their order. Without pull the match stays too,
        // so the next call finds it again.
        const auto it = std::find_if(queue.begin(), queue.end(),
                                     [&](const detail::QueuedEvent& q) { return Matches(types, q.event); });
        if (it != queue.end()) {
            out = it->event;
            if (pull)
                queue.erase(it);
            return noErr;
        }
        if (backend.Now() >= deadline)
            return eventLoopTimedOutErr;
        // Waits no longer than to the next timer, because timers are fired at the top of this
        // loop.
        backend.Wait(std::min(deadline, detail::NextTimerDue()));
    }
}

EventLoopTimerRef InstallEventLoopTimer(double firstDelay, double interval, EventLoopTimerProc proc)
{
    auto& state = detail::State();
    auto timer = std::make_shared<EventLoopTimer>();
    timer->base = detail::ActiveBackendImpl().Now() + std::max(0.0, firstDelay);
    timer->due = timer->base;
    timer->interval = std::max(0.0, interval);
    timer->proc = std::move(proc);
    timer->order = state.nextTimerOrder++;
    state.timers.push_back(timer);
    return timer.get();
}

void RemoveEventLoopTimer(EventLoopTimerRef timer)
{
    if (!timer || timer->removed)
        return;
    timer->removed = true;
    std::erase_if(detail::State().timers, [&](const auto& t) { return t.get() == timer; });
}

bool IsEventLoopTimerInstalled(EventLoopTimerRef timer)
{
    const auto& timers = detail::State().timers;
    // Compares addresses only, so it can also be asked about a timer already removed.
    return timer && std::any_of(timers.begin(), timers.end(), [timer](const auto& t) { return t.get() == timer; });
}

void SetEventLoopTimerNextFireTime(EventLoopTimerRef timer, double delay)
{
    if (!timer || timer->removed)
        return;
    timer->base = detail::ActiveBackendImpl().Now() + std::max(0.0, delay);
    // The count starts again with the new base, so a repeating timer takes up its rhythm from
    // here. A one-shot timer that has fired becomes due once more.
    timer->fired = 0;
    timer->due = timer->base;
}

namespace {

std::mutex gPostedMutex;
std::vector<std::function<void()>> gPosted;

}  // namespace

void PostToMainThread(std::function<void()> work)
{
    {
        // The lock covers only the list and is released before the main loop is woken.
        const std::lock_guard<std::mutex> lock(gPostedMutex);
        gPosted.push_back(std::move(work));
    }
    detail::WakeMainLoop();
}

namespace detail {

bool RunPostedWork()
{
    std::vector<std::function<void()>> work;
    {
        const std::lock_guard<std::mutex> lock(gPostedMutex);
        // The list is taken under the lock and run without it, so work may post more work without
        // blocking on the mutex. What it posts waits for the next pass.
        work.swap(gPosted);
    }
    for (std::size_t i = 0; i < work.size(); ++i) {
        if (!work[i])
            continue;
        try {
            work[i]();
        } catch (...) {
            // What was posted after the failing item still runs, at the next pass and first.
            const std::lock_guard<std::mutex> lock(gPostedMutex);
            // With A, B and C taken and B throwing, C goes to the front of the list. B itself is
            // not tried again.
            gPosted.insert(gPosted.begin(), std::make_move_iterator(work.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                           std::make_move_iterator(work.end()));
            throw;
        }
    }
    return !work.empty();
}

void ClearApplicationHandlers()
{
    auto& handlers = EventDispatch::Handlers(GetApplicationEventTarget());
    // Marked as well as cleared, so a delivery in progress skips them too.
    for (auto& record : handlers)
        record->removed = true;
    handlers.clear();
}

double NextTimerDue()
{
    double next = kForever;
    // A running timer is left out. FireDueTimers would not fire it in a nested loop, and if
    // overdue it would cut each wait there short.
    for (const auto& timer : State().timers)
        if (!timer->running)
            next = std::min(next, timer->due);
    return next;
}

bool FireDueTimers()
{
    bool any = false;
    for (;;) {
        // The clock and the list are read afresh for each timer fired, since a procedure may take
        // time and install or remove timers.
        auto& state = State();
        const double now = ActiveBackendImpl().Now();
        // Shares ownership, so a timer that removes itself lives until its procedure has returned.
        std::shared_ptr<EventLoopTimer> due;
        for (const auto& timer : state.timers) {
            if (timer->running || timer->due > now)
                continue;
            // The earliest due time goes first, and equal times go in the order of installation.
            if (!due || timer->due < due->due || (timer->due == due->due && timer->order < due->order))
                due = timer;
        }
        if (!due)
            return any;
        any = true;
        // The next due time is set before the procedure runs, so a SetEventLoopTimerNextFireTime
        // from inside it is not overwritten.
        if (due->interval > 0) {
            // The next fire keeps the timer's rhythm; fires the clock has already passed are
            // dropped rather than run in a burst.
            do {
                // With base 10, interval 2 and the clock at 15, the fire due at 10 runs now, 12
                // and 14 are passed over and 16 is next. Multiplying from the base keeps rounding
                // errors from adding up.
                ++due->fired;
                due->due = due->base + static_cast<double>(due->fired) * due->interval;
            } while (due->due <= now);
        } else {
            due->due = kForever;  // a one-shot timer stays installed but idle
        }
        due->running = true;
        // Clears the flag in a destructor, so a procedure that throws does not leave its timer
        // blocked.
        struct Reset {
            EventLoopTimer& timer;
            ~Reset() { timer.running = false; }
        } reset{*due};
        if (due->proc)
            due->proc(due.get());
    }
}

bool UpdateInvalidWindows()
{
    bool any = false;
    const auto windows = State().windows;  // drawing may open or close windows
    for (const auto& window : windows) {
        if (!window->IsVisible() || !window->HasInvalidArea())
            continue;
        Event draw = NewEvent(kEventClassWindow, kEventWindowDrawContent, window.get());
        draw.drawRect = window->InvalidBounds();
        // Validated before the drawing, so an area the handler invalidates again is kept for
        // another pass.
        window->ValidRect(draw.drawRect);
        SendEvent(draw);
        // Checked again because the draw handler may have hidden or closed the window. The copied
        // list keeps the object alive until then.
        if (window->Native() && window->IsVisible())
            window->Native()->Present(draw.drawRect);
        any = true;
    }
    return any;
}

void RunLoop(double until, const std::function<bool()>& quit)
{
    auto& backend = ActiveBackendImpl();
    for (;;) {
        backend.Poll();
        RunPostedWork();
        FireDueTimers();
        if (quit())
            return;
        auto& queue = State().queue;
        if (!queue.empty()) {
            // Taken out of the queue before it is sent, as its handler may post, remove or run a
            // nested loop.
            Event event = std::move(queue.front().event);
            queue.pop_front();
            SendEvent(event);
            if (quit())
                return;
            continue;
        }
        if (UpdateInvalidWindows())
            continue;
        // The time limit is looked at only once the queue is empty and nothing needs drawing, so
        // pending work is finished even when the limit has passed.
        if (backend.Now() >= until)
            return;
        backend.Wait(std::min(until, NextTimerDue()));
    }
}

}  // namespace detail

void ProcessPendingEvents()
{
    // With the present moment as the limit the loop handles what is pending and returns instead of
    // waiting.
    detail::RunLoop(detail::ActiveBackendImpl().Now(), [] { return false; });
}

void RunApplicationEventLoop()
{
    auto& state = detail::State();
    if (state.appLoopRunning)
        throw std::logic_error("the application event loop is already running");
    state.appLoopRunning = true;
    struct Done {
        ~Done()
        {
            detail::State().appLoopRunning = false;
            // A quit asked for in the pass that an error left stays asked for.
            if (std::uncaught_exceptions() == 0)
                detail::State().appQuitPending = false;
        }
    } done;
    // The quit flag is not cleared at the start, so a quit asked for beforehand ends the loop in
    // its first pass, after polling, posted work and timers.
    detail::RunLoop(detail::kForever, [] { return detail::State().appQuitPending; });
}

void QuitApplicationEventLoop() { detail::State().appQuitPending = true; }

bool IsApplicationEventLoopRunning() { return detail::State().appLoopRunning; }

OSStatus RunAppModalLoopForWindow(Window* window)
{
    const auto shared = detail::FindShared(window);
    if (!shared)
        return paramErr;
    auto& state = detail::State();
    const WindowModality previous = window->Modality();
    window->SetModality(WindowModality::AppModal);
    state.modalLoops.push_back(window);
    struct Done {
        Window* window;
        WindowModality previous;
        ~Done()
        {
            auto& state = detail::State();
            state.modalLoops.erase(std::find(state.modalLoops.begin(), state.modalLoops.end(), window));
            // A quit left behind would end the next modal loop for this window at once.
            const auto quit = std::find(state.modalQuits.begin(), state.modalQuits.end(), window);
            if (quit != state.modalQuits.end())
                state.modalQuits.erase(quit);
            // The window may have been disposed of inside the loop, so it is touched only if it is
            // still registered.
            if (detail::FindShared(window))
                window->SetModality(previous);
        }
    } done{window, previous};
    // Each modal loop watches for its own window. When loops are nested, a quit for the outer one
    // takes effect only after the inner one has returned.
    detail::RunLoop(detail::kForever, [window] {
        const auto& quits = detail::State().modalQuits;
        return std::find(quits.begin(), quits.end(), window) != quits.end();
    });
    return noErr;
}

OSStatus QuitAppModalLoopForWindow(Window* window)
{
    auto& state = detail::State();
    if (std::find(state.modalLoops.begin(), state.modalLoops.end(), window) == state.modalLoops.end())
        return paramErr;
    // Asking twice leaves a single entry, which the loop's cleanup then removes.
    if (std::find(state.modalQuits.begin(), state.modalQuits.end(), window) == state.modalQuits.end())
        state.modalQuits.push_back(window);
    return noErr;
}

}  // namespace compat

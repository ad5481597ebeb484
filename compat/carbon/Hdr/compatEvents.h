// Events, event handlers, the event queue, the application loop, modal loops and timers.
//
// One loop runs on the main thread. Events go to an event target: a window's, or the
// application's when they belong to no window. Each target keeps its handlers newest first; a
// handler answers noErr (handled) or eventNotHandledErr, and then the next handler of the target,
// then those of its parent target (a window's parent is the application) see the event. What no
// handler takes gets the standard behaviour: a close request disposes the window, a mouse-down in
// a window's content becomes a content click (kEventWindowClickContentRgn) sent to that window,
// and a key that types text becomes kEventTextInputUnicodeForKeyEvent.
//
// Time is the backend's event clock in seconds: real monotonic time under GTK, a virtual clock
// that only a test moves in the headless backend (compatHeadless.h).
#pragma once

#include "compatCarbonTypes.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace compat {

class Window;
class EventTarget;

using EventClass = FourCharCode;
using EventKind = std::uint32_t;

inline constexpr EventClass kEventClassMouse = FourCC("mous");
inline constexpr EventClass kEventClassKeyboard = FourCC("keyb");
inline constexpr EventClass kEventClassTextInput = FourCC("text");
inline constexpr EventClass kEventClassApplication = FourCC("appl");
inline constexpr EventClass kEventClassWindow = FourCC("wind");
inline constexpr EventClass kEventClassControl = FourCC("cntl");

inline constexpr EventKind kEventMouseDown = 1;
inline constexpr EventKind kEventMouseUp = 2;
inline constexpr EventKind kEventMouseMoved = 5;
inline constexpr EventKind kEventMouseDragged = 6;
inline constexpr EventKind kEventMouseWheelMoved = 10;

inline constexpr EventKind kEventRawKeyDown = 1;
inline constexpr EventKind kEventRawKeyRepeat = 2;
inline constexpr EventKind kEventRawKeyUp = 3;
inline constexpr EventKind kEventRawKeyModifiersChanged = 4;

// Typed text (Event::text, UTF-8) with the key that produced it (keyCode, modifiers): what a
// kEventRawKeyDown or kEventRawKeyRepeat that types text becomes when no handler takes it.
inline constexpr EventKind kEventTextInputUnicodeForKeyEvent = 2;

// A control was clicked (Event::control, Event::part, Event::command), and an edit field's text
// changed (Event::control).
inline constexpr EventKind kEventControlHit = 1;
inline constexpr EventKind kEventControlValueFieldChanged = 151;
// A click in a control, before it is tracked (Event::control, Event::mouseLocation).
inline constexpr EventKind kEventControlClick = 13;

inline constexpr EventKind kEventAppActivated = 1;
inline constexpr EventKind kEventAppDeactivated = 2;

inline constexpr EventKind kEventWindowDrawContent = 2;
inline constexpr EventKind kEventWindowActivated = 5;
inline constexpr EventKind kEventWindowDeactivated = 6;
inline constexpr EventKind kEventWindowGetClickActivation = 7;
// Sent before a move or resize; a handler may change Event::currentBounds and answer noErr.
inline constexpr EventKind kEventWindowBoundsChanging = 26;
inline constexpr EventKind kEventWindowBoundsChanged = 27;
inline constexpr EventKind kEventWindowDragStarted = 30;
inline constexpr EventKind kEventWindowDragCompleted = 31;
inline constexpr EventKind kEventWindowClickContentRgn = 37;
inline constexpr EventKind kEventWindowClose = 72;
// Sent to the window's handlers as it is disposed, whoever disposes it (its owner, a backend
// switch): whoever keeps its reference lets go here. Disposing it again from a handler does
// nothing.
inline constexpr EventKind kEventWindowDispose = 76;

// Event::attributes of kEventWindowBoundsChanged.
inline constexpr std::uint32_t kWindowBoundsChangeUserDrag = 1u << 0;
inline constexpr std::uint32_t kWindowBoundsChangeUserResize = 1u << 1;
inline constexpr std::uint32_t kWindowBoundsChangeSizeChanged = 1u << 2;
inline constexpr std::uint32_t kWindowBoundsChangeOriginChanged = 1u << 3;

// Event::wheelAxis.
inline constexpr std::uint16_t kEventMouseWheelAxisX = 0;
inline constexpr std::uint16_t kEventMouseWheelAxisY = 1;

// One event. Only the fields its class and kind use are set; the rest keep their defaults.
// Handlers get it by reference and may write answers into it (bounds, sizes) for the sender.
struct Event {
    EventClass eventClass = 0;
    EventKind kind = 0;
    double time = 0;  // event clock, seconds
    Window* window = nullptr;  // the window it belongs to; null for the application

    Point mouseLocation{};  // global
    std::uint32_t modifiers = 0;
    std::uint16_t mouseButton = 0;  // 1 primary, 2 secondary, 3 tertiary
    std::uint32_t clickCount = 0;
    std::uint16_t wheelAxis = kEventMouseWheelAxisY;
    std::int32_t wheelDelta = 0;  // positive: up or left

    std::uint32_t keyCode = 0;  // virtual key code (compatInput.h)
    std::string text;  // typed text, UTF-8

    Rect previousBounds{};  // global content bounds before and after a change
    Rect currentBounds{};
    Rect drawRect{};  // kEventWindowDrawContent: the invalid area's bounds, local
    std::uint32_t attributes = 0;
    void* control = nullptr;  // control events: the control (of the layer that sends them)
    std::int16_t part = 0;
    std::uint32_t command = 0;

    std::any data;  // program-defined events carry what they need here

    // Set when the event is queued; identifies it for RemoveEventFromQueue.
    std::uint64_t serial = 0;
};

struct EventTypeSpec {
    EventClass eventClass = 0;
    EventKind kind = 0;
};

struct EventHandlerCall;
using EventHandlerCallRef = EventHandlerCall*;
struct EventHandlerRecord;
using EventHandlerRef = EventHandlerRecord*;

// A handler: noErr when it took the event, eventNotHandledErr to pass it on, or another status
// for the sender.
using EventHandlerProc = std::function<OSStatus(EventHandlerCallRef next, Event& event)>;

// Where events are sent: the application, a window or (later) a control. Handlers installed on a
// target are removed with it.
class EventTarget {
public:
    explicit EventTarget(EventTarget* parent = nullptr);
    ~EventTarget();
    EventTarget(const EventTarget&) = delete;
    EventTarget& operator=(const EventTarget&) = delete;

    EventTarget* Parent() const { return m_parent; }

private:
    friend struct EventDispatch;
    EventTarget* m_parent;
    std::vector<std::shared_ptr<EventHandlerRecord>> m_handlers;  // oldest first
};

EventTarget& GetApplicationEventTarget();

// Installs a handler for the listed event types (an empty list: every event). The handler stays
// until RemoveEventHandler or until its target goes.
EventHandlerRef InstallEventHandler(EventTarget& target, std::vector<EventTypeSpec> types, EventHandlerProc handler);
void RemoveEventHandler(EventHandlerRef handler);

// From inside a handler: lets the rest of the chain (older handlers, the parent targets, the
// standard behaviour) handle the event now; their answer.
OSStatus CallNextEventHandler(EventHandlerCallRef next, Event& event);

// Sends the event to the target at once, without the queue; the chain's answer
// (eventNotHandledErr when nothing took it).
OSStatus SendEventToEventTarget(Event& event, EventTarget& target);
// Sends to the event's window, or to the application when it has none.
OSStatus SendEvent(Event& event);

// The main queue. High-priority events go before standard ones, low-priority ones after all.
enum class EventPriority { Low, Standard, High };
void PostEventToQueue(Event event, EventPriority priority = EventPriority::Standard);
std::size_t GetNumEventsInQueue();
// Removes the queued event with that serial number; false when it is not queued.
bool RemoveEventFromQueue(std::uint64_t serial);

inline constexpr double kEventDurationForever = -1.0;
inline constexpr double kEventDurationNoWait = 0.0;

// Waits up to the time-out (kEventDurationForever: no limit) for a queued event of one of the
// types (an empty list: any); timers fire meanwhile. noErr with the event in `out`, removed from
// the queue when `pull` is true; eventLoopTimedOutErr when none came in time.
OSStatus ReceiveNextEvent(const std::vector<EventTypeSpec>& types, double timeout, bool pull, Event& out);

// The current time of the event clock, seconds.
double GetCurrentEventTime();

// Runs the application loop until QuitApplicationEventLoop; a quit asked before the loop runs
// ends it at once.
void RunApplicationEventLoop();
void QuitApplicationEventLoop();
bool IsApplicationEventLoopRunning();

// An application-modal loop for a window: runs until QuitAppModalLoopForWindow for that window.
// The window's modality is app-modal while it runs. Loops nest; each returns only when its own
// window's loop was quit.
OSStatus RunAppModalLoopForWindow(Window* window);
OSStatus QuitAppModalLoopForWindow(Window* window);

// Dispatches what is queued, fires due timers and draws invalid windows, without waiting for
// anything new (headless: the clock stays where it is). GTK: also what the X server sent so far.
void ProcessPendingEvents();

// From any thread: runs `work` on the main thread from the event loop (at its next pass, or
// inside a wait, in the order posted), without waiting for it. The only call here that other
// threads may make. Headless: a test lets the thread finish, then advances the clock.
void PostToMainThread(std::function<void()> work);

// Timers. The first fire comes after firstDelay seconds (0: at the next pass of the loop), then
// every `interval` seconds (0: once). A timer never fires while its own callback runs; it may be
// removed from its own callback.
struct EventLoopTimer;
using EventLoopTimerRef = EventLoopTimer*;
using EventLoopTimerProc = std::function<void(EventLoopTimerRef timer)>;

EventLoopTimerRef InstallEventLoopTimer(double firstDelay, double interval, EventLoopTimerProc proc);
void RemoveEventLoopTimer(EventLoopTimerRef timer);
// Whether the timer is still installed (a change of backend removes every timer).
bool IsEventLoopTimerInstalled(EventLoopTimerRef timer);
// The next fire comes `delay` seconds from now; a repeating timer goes on at its interval from
// there.
void SetEventLoopTimerNextFireTime(EventLoopTimerRef timer, double delay);

}  // namespace compat

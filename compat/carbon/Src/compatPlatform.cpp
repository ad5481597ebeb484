#include "compatBackend.h"
#include "compatHeadless.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace compat {

namespace detail {

PlatformState& State()
{
    static PlatformState state;
    return state;
}

Backend& ActiveBackendImpl()
{
    auto& state = State();
    // Code that uses the platform before start-up (tests of single services) gets the headless
    // backend.
    if (!state.backend)
        state.backend = MakeHeadlessBackend();
    return *state.backend;
}

void InstallBackend(std::unique_ptr<Backend> backend)
{
    auto& state = State();
    if (state.appLoopRunning || !state.modalLoops.empty())
        throw std::logic_error("the backend cannot change while an event loop runs");
    while (!state.windows.empty())
        DisposeWindow(state.windows.front().get());
    state.queue.clear();
    const auto timers = state.timers;
    for (const auto& timer : timers)
        RemoveEventLoopTimer(timer.get());
    ClearApplicationHandlers();
    state.appQuitPending = false;
    state.modalQuits.clear();
    state.active = nullptr;
    state.mouseCapture = nullptr;
    state.lastClick = ClickState{};
    state.beeps.clear();
    state.nextWindowSerial = 1;
    state.cursor = CursorState{};
    state.cursorImage.reset();
    ResetScrap();
    ResetDrags();
    // The old backend goes first: the headless one hands the tick count back to the real clock.
    state.backend.reset();
    state.backend = std::move(backend);
}

Event NewEvent(EventClass eventClass, EventKind kind, Window* window)
{
    Event event;
    event.eventClass = eventClass;
    event.kind = kind;
    event.time = ActiveBackendImpl().Now();
    event.window = window;
    return event;
}

void DeliverMouse(EventKind kind, Window* window, Point global, std::uint16_t button, std::uint32_t modifiers)
{
    auto& state = State();
    auto& backend = ActiveBackendImpl();
    if (kind == kEventMouseMoved || kind == kEventMouseDragged)
        MouseMovedForCursor();
    Event event = NewEvent(kEventClassMouse, kind, window);
    event.mouseLocation = global;
    event.modifiers = modifiers;
    event.mouseButton = button;
    if (kind == kEventMouseDown) {
        // A press of the same button close to the last one, within the double-click time of it,
        // continues a multiple click.
        const ClickState& last = state.lastClick;
        const int distance = backend.DoubleClickDistance();
        const bool continues = last.any && last.button == button &&
            event.time - last.time <= backend.DoubleClickTime() && std::abs(global.x - last.where.x) <= distance &&
            std::abs(global.y - last.where.y) <= distance;
        state.lastClick = ClickState{true, event.time, global, button, continues ? last.count + 1 : 1};
        state.mouseCapture = window;
    }
    if (kind == kEventMouseDown || kind == kEventMouseUp)
        event.clickCount = state.lastClick.button == button ? state.lastClick.count : 1;
    if (kind == kEventMouseUp)
        state.mouseCapture = nullptr;
    PostEventToQueue(std::move(event));
}

void DeliverWheel(Window* window, Point global, std::int32_t delta, std::uint16_t axis, std::uint32_t modifiers)
{
    Event event = NewEvent(kEventClassMouse, kEventMouseWheelMoved, window);
    event.mouseLocation = global;
    event.modifiers = modifiers;
    event.wheelDelta = delta;
    event.wheelAxis = axis;
    PostEventToQueue(std::move(event));
}

void DeliverKey(EventKind kind, Window* window, std::uint32_t keyCode, std::string text, std::uint32_t modifiers)
{
    Event event = NewEvent(kEventClassKeyboard, kind, window);
    event.keyCode = keyCode;
    event.text = std::move(text);
    event.modifiers = modifiers;
    PostEventToQueue(std::move(event));
}

void SetApplicationActive(bool active)
{
    PostEventToQueue(NewEvent(kEventClassApplication, active ? kEventAppActivated : kEventAppDeactivated, nullptr));
}

}  // namespace detail

BackendKind ChooseBackend(const std::vector<std::string>& arguments, const char* display)
{
    for (const std::string& argument : arguments)
        if (argument == "--headless")
            return BackendKind::Headless;
    if (!display || !*display)
        return BackendKind::Headless;
    return BackendKind::Gtk;
}

BackendKind StartPlatform(const std::vector<std::string>& arguments)
{
    const char* display = std::getenv("DISPLAY");
    if (ChooseBackend(arguments, display) == BackendKind::Headless) {
        detail::InstallBackend(detail::MakeHeadlessBackend());
        return BackendKind::Headless;
    }
    auto gtk = detail::MakeGtkBackend();
    if (!gtk)
        throw std::runtime_error(std::string("cannot open the X display \"") + display + "\"");
    detail::InstallBackend(std::move(gtk));
    return BackendKind::Gtk;
}

BackendKind ActiveBackend() { return detail::ActiveBackendImpl().Kind(); }

bool IsHeadless() { return ActiveBackend() == BackendKind::Headless; }

Headless& UseHeadlessBackend()
{
    detail::InstallBackend(detail::MakeHeadlessBackend());
    return GetHeadless();
}

bool UseGtkBackend()
{
    auto gtk = detail::MakeGtkBackend();
    if (!gtk)
        return false;
    detail::InstallBackend(std::move(gtk));
    return true;
}

SurfacePtr CaptureWindowFromScreen(WindowRef window)
{
    if (!detail::FindShared(window) || !window->IsVisible())
        return nullptr;
    ProcessPendingEvents();
    return detail::ActiveBackendImpl().Capture(*window);
}

std::optional<std::string> ChooseFolder(const std::string& prompt, const std::string& startFolder)
{
    return detail::ActiveBackendImpl().ChooseFolder(prompt, startFolder);
}

Point GetGlobalMouse() { return detail::ActiveBackendImpl().Mouse(); }
std::uint32_t GetCurrentButtonState() { return detail::ActiveBackendImpl().Buttons(); }
std::uint32_t GetCurrentKeyModifiers() { return detail::ActiveBackendImpl().Modifiers(); }
KeyMap GetKeys() { return detail::ActiveBackendImpl().Keys(); }
double GetDoubleClickTime() { return detail::ActiveBackendImpl().DoubleClickTime(); }

std::uint32_t GetDblTime() { return static_cast<std::uint32_t>(std::lround(GetDoubleClickTime() * 60.0)); }

namespace {

// Seconds as whole ticks, never 0: a loop that waits for the next repeat always moves on.
std::uint32_t AtLeastOneTick(double seconds)
{
    const double ticks = std::round(seconds * 60.0);
    if (!(ticks >= 1))
        return 1;
    return ticks > 1e6 ? 1000000u : static_cast<std::uint32_t>(ticks);
}

}  // namespace

std::uint32_t LMGetKeyThresh() { return AtLeastOneTick(detail::ActiveBackendImpl().KeyRepeatDelay()); }

std::uint32_t LMGetKeyRepThresh() { return AtLeastOneTick(detail::ActiveBackendImpl().KeyRepeatInterval()); }

void SysBeep()
{
    auto& backend = detail::ActiveBackendImpl();
    detail::State().beeps.push_back(backend.Now());
    backend.Beep();
}

std::size_t GetBeepCount() { return detail::State().beeps.size(); }

}  // namespace compat

// The interface each backend implements, and the platform state that both share. Internal to
// CompatCarbon.
#pragma once

#include "compatCursors.h"
#include "compatDrag.h"
#include "compatEvents.h"
#include "compatInput.h"
#include "compatMenus.h"
#include "compatPlatform.h"
#include "compatScrap.h"
#include "compatWindows.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace compat {

// The backend's half of a window. The Window object is the truth (bounds, title, surface);
// the native half follows it.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetBounds(const Rect& content) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // Class, group, attributes or modality changed.
    virtual void StyleChanged() = 0;
    // The surface was replaced (size change).
    virtual void SurfaceChanged() = 0;
    // Shows this part (local coordinates) of the surface on the screen.
    virtual void Present(const Rect& local) = 0;
    virtual Rect StructureBounds(const Rect& content) const = 0;
    // Brings the window to the front and gives it the keyboard.
    virtual void Raise() = 0;
    // Shows the current cursor (detail::State().cursor).
    virtual void CursorChanged() = 0;
    // The window's help tag changed (headless: it is only recorded on the window).
    virtual void HelpTagChanged() { }
    // Puts the window directly below the other one on the screen.
    virtual void RestackBelow(NativeWindow& above) { (void)above; }
    // The toolkit's own top-level window (a GtkWindow), or null when there is none.
    virtual void* ToolkitWindow() const { return nullptr; }
};

// A menu's items, as the menu functions keep them.
struct MenuItemData {
    std::string title;
    MenuCommand command = 0;
    std::uint32_t attributes = 0;
    bool separator = false;
    bool enabled = true;
    char mark = kNoMark;
    Menu* submenu = nullptr;  // holds a reference
    std::uint16_t commandKey = 0;
    std::uint8_t keyModifiers = 0;
    int style = 0;
    SurfacePtr icon;
    std::shared_ptr<MenuItemView> view;
};

class Menu {
public:
    MenuID id = 0;
    std::uint32_t attributes = 0;
    int references = 1;
    std::vector<MenuItemData> items;
    std::string title;
    std::unique_ptr<EventTarget> target;
    MenuDelegate* delegate = nullptr;
};

// The window's creation number (for file names).
std::uint64_t WindowSerialForDump(const Window& window);

namespace detail {

inline constexpr double kForever = std::numeric_limits<double>::infinity();

class Backend {
public:
    virtual ~Backend() = default;
    virtual BackendKind Kind() const = 0;
    // The event clock, seconds.
    virtual double Now() const = 0;
    // Takes what the backend has received so far into the queue, without waiting.
    virtual void Poll() = 0;
    // Blocks until new input may be there or the clock reaches `until` (kForever: no limit).
    virtual void Wait(double until) = 0;
    virtual std::unique_ptr<NativeWindow> MakeNative(Window& window) = 0;
    virtual void WindowDisposed(Window& window) = 0;
    virtual std::vector<Screen> Screens() = 0;
    virtual Point Mouse() = 0;
    virtual std::uint32_t Buttons() = 0;
    virtual std::uint32_t Modifiers() = 0;
    virtual KeyMap Keys() = 0;
    virtual double DoubleClickTime() = 0;
    // How long a held key waits before it repeats, and then between repeats, seconds.
    virtual double KeyRepeatDelay() = 0;
    virtual double KeyRepeatInterval() = 0;
    virtual int DoubleClickDistance() = 0;
    virtual void Beep() = 0;
    virtual SurfacePtr Capture(Window& window) = 0;

    // Shows the pop-up menu, its submenus opening from their items, with `popUpItem` under the
    // global point; the chosen item or 0, and in chosenMenu the menu or submenu it belongs to.
    virtual MenuItemIndex PopUpMenu(Menu& menu, Point where, MenuItemIndex popUpItem, Menu*& chosenMenu) = 0;
    // Some menu changed (items, titles, the bar): the screen's bar follows when it can.
    virtual void MenusChanged() { }
    // A drawn item's look changed; the menu being tracked ends with nothing chosen.
    virtual void MenuViewChanged(const MenuItemView& view) { (void)view; }
    virtual void CancelMenuTracking() { }

    // The program's scrap now has these flavours: offer them as the system clipboard's owner.
    virtual void ClaimScrap(const std::vector<ScrapFlavorType>& flavours) = 0;
    // Whether another program owns the clipboard now; then a number that changes with each new
    // owner and the flavours offered.
    virtual bool ForeignScrap(std::uint64_t& owner, std::vector<ScrapFlavorType>& flavours) = 0;
    // A flavour of the other program's clipboard; false when it cannot be had.
    virtual bool ForeignScrapData(ScrapFlavorType type, std::string& bytes) = 0;
    // Hands the program's clipboard to whatever keeps it after the program ends.
    virtual void StoreScrap() = 0;

    // Runs an outgoing drag (compatDrag.h).
    virtual OSStatus TrackDrag(Drag& drag, Point start, std::uint32_t modifiers) = 0;
    // The folder chooser: a path, or empty when cancelled.
    virtual std::optional<std::string> ChooseFolder(const std::string& prompt, const std::string& startFolder) = 0;
};

struct ClickState {
    bool any = false;
    double time = 0;
    Point where{};
    std::uint16_t button = 0;
    std::uint32_t count = 0;
};

struct QueuedEvent {
    Event event;
    EventPriority priority = EventPriority::Standard;
};

struct PlatformState {
    std::unique_ptr<Backend> backend;
    std::deque<QueuedEvent> queue;
    std::uint64_t nextSerial = 1;
    std::vector<std::shared_ptr<EventLoopTimer>> timers;
    std::uint64_t nextTimerOrder = 1;
    bool appLoopRunning = false;
    bool appQuitPending = false;
    std::vector<Window*> modalLoops;  // windows whose modal loops run, innermost last
    std::vector<Window*> modalQuits;  // of those, the ones asked to quit
    std::vector<std::shared_ptr<Window>> windows;  // front to back
    Window* active = nullptr;
    std::uint64_t nextWindowSerial = 1;
    ClickState lastClick;
    Window* mouseCapture = nullptr;  // the window that got the last mouse-down
    std::vector<double> beeps;
    CursorState cursor;
    SurfacePtr cursorImage;
    Point cursorHotSpot{};
};

PlatformState& State();
Backend& ActiveBackendImpl();
// Replaces the backend after disposing every window and clearing the shared state.
void InstallBackend(std::unique_ptr<Backend> backend);

std::unique_ptr<Backend> MakeHeadlessBackend();
// Null when no display can be opened.
std::unique_ptr<Backend> MakeGtkBackend();

// Runs the loop until the clock reaches `until` with nothing left to do (kForever: until `quit`
// says so). `quit` is checked after every step.
void RunLoop(double until, const std::function<bool()>& quit);

// An event of that class and kind for the window (null: the application), stamped now.
Event NewEvent(EventClass eventClass, EventKind kind, Window* window);

// Runs what other threads posted; true when something ran.
bool RunPostedWork();
// Wakes the main thread's GLib loop (safe from any thread, harmless without GTK).
void WakeMainLoop();

// Fires every due timer; true when one fired.
bool FireDueTimers();
double NextTimerDue();
// Draws every visible window with an invalid area; true when one was drawn.
bool UpdateInvalidWindows();

// Input arriving from a backend: fills the event (time, click count, target window) and queues it.
void DeliverMouse(EventKind kind, Window* window, Point global, std::uint16_t button, std::uint32_t modifiers);
void DeliverWheel(Window* window, Point global, std::int32_t delta, std::uint16_t axis, std::uint32_t modifiers);
void DeliverKey(EventKind kind, Window* window, std::uint32_t keyCode, std::string text, std::uint32_t modifiers);
void SetActiveWindow(Window* window);
void SetApplicationActive(bool active);

std::shared_ptr<Window> FindShared(Window* window);
void ClearApplicationHandlers();

// Every window shows the current cursor; a moving mouse ends an obscured cursor.
void ApplyCursor();
void MouseMovedForCursor();

// The program's own clipboard, for the backend that offers it: the bytes of a flavour (a promise
// is kept first); false when the program has no such flavour.
bool OwnScrapData(ScrapFlavorType type, std::string& bytes);
// The clipboard as a backend starts with it.
void ResetScrap();
// Drag handlers of windows that go, and of every window when the backend changes.
void ForgetDragHandlers(Window* window);
void ResetDrags();

// The GTK clipboard and drag target names of a flavour, most specific first; and the flavour a
// target name stands for (0 for none).
std::vector<std::string> FlavorTargets(FourCharCode type);
FourCharCode TargetFlavor(const std::string& target);
// A flavour's bytes as a target carries them, in place; false when that target cannot carry these.
bool TargetBytes(const std::string& target, FourCharCode type, std::string& bytes);
// What a target carried as the bytes of its flavour, in place; false when they do not fit it.
bool FlavorBytes(const std::string& target, FourCharCode type, std::string& bytes);

}  // namespace detail
}  // namespace compat

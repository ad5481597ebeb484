// The headless backend's script: its virtual clock, screens, input and recorders.
//
// Time stands still until the test moves it. Advance(t) runs the loop over the next t seconds of
// virtual time: queued events are dispatched and every timer fires at its exact due time, in
// order. Loops started inside that run (a modal loop, a wait for an event) move the clock on
// towards the same end; when such a loop would have to wait beyond it, or wait for something that
// nothing scheduled, HeadlessStall is thrown, so a test that forgets an answer fails instead of
// hanging. Outside Advance (for example a batch run calling RunApplicationEventLoop) the clock
// jumps from one timer to the next.
//
// Input goes into the queue at the current virtual time and updates the live state at once, as
// hardware would. Mouse events go to the front visible window whose content holds the point
// (mouse-up and drags to the window that got the mouse-down), key events to the active window,
// otherwise to the application.
#pragma once

#include "compatCarbonTypes.h"
#include "compatWindows.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace compat {

class HeadlessStall : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Headless {
public:
    virtual ~Headless() = default;

    virtual double Now() const = 0;
    virtual void Advance(double seconds) = 0;
    // Runs `action` when the clock reaches now + delay (a script step: it fires inside waits too).
    virtual void At(double delay, std::function<void()> action) = 0;

    // Screens, the main one first (default: one 1280 x 1024 screen, all of it visible).
    virtual void SetScreens(std::vector<Screen> screens) = 0;
    // The title bar height that structure bounds add above the content of titled windows
    // (default 22; plain, toolbar and overlay windows have none).
    virtual void SetTitleBarHeight(int height) = 0;
    virtual void SetDoubleClickTime(double seconds) = 0;

    // Mouse: moves, then presses or releases at the point. Click = press and release.
    virtual void MoveMouse(Point global) = 0;
    virtual void PressButton(Point global, std::uint32_t modifiers = 0, std::uint16_t button = 1) = 0;
    virtual void ReleaseButton(Point global, std::uint32_t modifiers = 0, std::uint16_t button = 1) = 0;
    virtual void Click(Point global, std::uint32_t modifiers = 0, std::uint16_t button = 1) = 0;
    virtual void Wheel(Point global, std::int32_t delta, std::uint16_t axis = 1, std::uint32_t modifiers = 0) = 0;

    // Keyboard: a key with the text it types (empty for keys that type nothing); a change of the
    // held modifiers posts kEventRawKeyModifiersChanged.
    virtual void PressKey(std::uint32_t keyCode, std::string text = {}, std::uint32_t modifiers = 0) = 0;
    virtual void ReleaseKey(std::uint32_t keyCode, std::uint32_t modifiers = 0) = 0;
    virtual void TypeKey(std::uint32_t keyCode, std::string text, std::uint32_t modifiers = 0) = 0;
    virtual void SetModifiers(std::uint32_t modifiers) = 0;
    // Key repeat: the wait before the first repeat and between later ones, seconds (default 0.5
    // and 1/30).
    virtual void SetKeyRepeat(double delay, double interval) = 0;
    // Presses the key now and keeps it down while the program polls the key map (GetKeys) that
    // many times; each of those polls moves the clock on by `secondsPerPoll` (timers do not
    // fire), and the last one releases the key (a key-up event is queued). So a loop that polls
    // a held key until it goes up sees time pass and ends.
    virtual void HoldKeyForPolls(std::uint32_t keyCode, int polls, double secondsPerPoll = 1.0 / 60.0) = 0;

    // Beeps, by virtual time.
    virtual std::vector<double> Beeps() const = 0;

    // Answers that headless dialogs and alerts take in place of a user, first in first out, and
    // the alert texts they showed.
    virtual void PushAnswer(int item) = 0;
    virtual std::optional<int> TakeAnswer() = 0;
    virtual void RecordAlert(std::string text) = 0;
    virtual const std::vector<std::string>& Alerts() const = 0;

    // Pop-up menus: the item the next one chooses (first in, first out; 0 or none scripted:
    // nothing chosen), and every menu shown with its item titles.
    virtual void PushMenuChoice(std::uint16_t item) = 0;
    // The next pop-up chooses the item of the submenu that the menu's item opens.
    virtual void PushSubmenuChoice(std::uint16_t item, std::uint16_t subItem) = 0;
    // The next pop-up presses the mouse at the first point of a drawn item (subItem 0: the
    // menu's own item, else that item of the submenu the menu's item opens), moves it through
    // the others and releases it at the last; the pop-up then ends with nothing chosen (the view
    // does what it does, closing the menu included).
    virtual void PushMenuViewClick(std::uint16_t item, std::uint16_t subItem, std::vector<Point> path) = 0;
    struct ShownMenu {
        std::int16_t menuID = 0;
        Point where{};
        std::uint16_t popUpItem = 0;
        std::vector<std::string> items;
        // Per item: it shows a picture; it is a drawn item.
        std::vector<bool> pictures;
        std::vector<bool> views;
        // A view closed the menu (CancelMenuTracking) while it showed.
        bool cancelled = false;
    };
    virtual const std::vector<ShownMenu>& ShownMenus() const = 0;

    // The clipboard: another program takes it, offering these flavours (type to bytes); the
    // program takes it back with ClearCurrentScrap. How often the program handed its clipboard
    // over for keeping (CallInScrapPromises).
    virtual void SetForeignScrap(std::map<FourCharCode, std::string> flavours) = 0;
    virtual int ScrapStores() const = 0;

    // Drags. The path of the next outgoing drag (TrackDrag): the pointer visits the points; with
    // `drop` the button goes up at the last one, where a window of the program or, outside them, a
    // given folder takes the drop.
    struct DragPath {
        DragPath(std::vector<Point> points, std::string dropFolder = {}, bool drop = true, std::uint32_t modifiers = 0)
            : points(std::move(points))
            , dropFolder(std::move(dropFolder))
            , drop(drop)
            , modifiers(modifiers)
        {
        }
        std::vector<Point> points;
        std::string dropFolder;
        bool drop;
        std::uint32_t modifiers;
    };
    virtual void PushDragPath(DragPath path) = 0;
    // A drag from another program: items of flavours (type and bytes, in order) along the points,
    // dropped at the last one. The receive handler's answer; dragNotAcceptedErr where no window
    // of the program takes it.
    using DragItemFlavours = std::vector<std::pair<FourCharCode, std::string>>;
    virtual OSStatus DropFromOutside(std::vector<DragItemFlavours> items, std::vector<Point> path,
                                     std::uint32_t modifiers = 0) = 0;
    // Files dragged from the desktop along the points: one item per path, as compatDrag.h gives
    // them.
    OSStatus DropFilesFromOutside(const std::vector<std::string>& files, std::vector<Point> path,
                                  std::uint32_t modifiers = 0);
    // Answers of the folder chooser in the same way (empty: the user cancels), and the prompts it
    // showed.
    virtual void PushFolderAnswer(std::optional<std::string> folder) = 0;
    virtual const std::vector<std::string>& FolderPrompts() const = 0;
};

// The headless backend's script; throws std::logic_error when another backend is active.
Headless& GetHeadless();

}  // namespace compat

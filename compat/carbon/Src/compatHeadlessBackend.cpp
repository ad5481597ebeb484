// The headless backend: a virtual clock, scripted screens and input, and windows that exist only
// as their surfaces.
#include "compatBackend.h"
#include "compatCalendar.h"
#include "compatDragImpl.h"
#include "compatHeadless.h"
#include "compatTicks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>

namespace compat {

namespace {

class HeadlessBackend;
// The headless backend constructed last, which GetHeadless hands out. It owns nothing; the
// destructor clears it if it still points at the backend that is going.
HeadlessBackend* gHeadless = nullptr;

bool HasTitleBar(WindowClass windowClass)
{
    switch (windowClass) {
    case WindowClass::Document:
    case WindowClass::Floating:
    case WindowClass::MovableModal:
    case WindowClass::MovableAlert:
    case WindowClass::Utility:
        return true;
    default:
        return false;
    }
}

class HeadlessWindow : public NativeWindow {
public:
    HeadlessWindow(Window& window, const int& titleBar)
        : m_window(window)
        , m_titleBar(titleBar)
    {
    }
    void SetVisible(bool) override { }
    void SetBounds(const Rect&) override { }
    void SetTitle(const std::string&) override { }
    void StyleChanged() override { }
    void SurfaceChanged() override { }
    void Present(const Rect&) override { }
    void Raise() override { }
    void CursorChanged() override { }
    Rect StructureBounds(const Rect& content) const override
    {
        // Only the top edge moves: content whose top is 100 under a 22 high title bar gives a
        // structure top of 78. Classes without a title bar return the content unchanged.
        Rect structure = content;
        if (HasTitleBar(m_window.Class()))
            structure.top = static_cast<std::int16_t>(structure.top - m_titleBar);
        return structure;
    }

private:
    Window& m_window;
    // A reference to the backend's own field, so SetTitleBarHeight also affects windows that
    // already exist. The backend must therefore outlive its native windows.
    const int& m_titleBar;
};

// Builds a file name from the serial and the title: serial 7 with the title "My Doc 1" gives
// "0007-My_Doc_1.png". The title is handled byte by byte, so a character of two bytes outside
// ASCII becomes two underscores.
std::string DumpName(const Window& window)
{
    // Room for the 20 digits of the largest 64-bit serial, the dash and the terminator.
    char number[24];
    std::snprintf(number, sizeof number, "%04llu-", static_cast<unsigned long long>(WindowSerialForDump(window)));
    std::string name = number;
    for (const char c : window.Title()) {
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        name += keep ? c : '_';
    }
    return name + ".png";
}

// Plays both sides of a test: the event loop sees a backend, the script sees Headless. Input calls
// update the mouse, button and key state first and then deliver the event directly, so a handler
// that polls the backend agrees with its event. Answers, menu choices, drags and folders are
// queued ahead and used up in order when the program asks. Time stands still except when SetNow is
// called, from Wait or from a poll of a held key.
class HeadlessBackend : public detail::Backend, public Headless {
public:
    HeadlessBackend()
    {
        m_screens.push_back(Screen{Rect{0, 0, 1024, 1280}, Rect{0, 0, 1024, 1280}});
        SetTickCountForTesting(0u);
        // The date and time of day follow the virtual clock from the moment the backend starts, so
        // that what counts in them (autosave's interval) sees the time the script moves on.
        SetAbsoluteTimeForTesting(std::nullopt);
        // The override was just lifted, so this reads the real time and not a value pinned by an
        // earlier backend. It is then pinned as the start from which SetNow counts.
        m_absoluteStart = AbsoluteTimeNow();
        SetAbsoluteTimeForTesting(m_absoluteStart);
        gHeadless = this;
    }

    ~HeadlessBackend() override
    {
        // A newer headless backend keeps the tick count; any other hands it back to the clock.
        if (gHeadless != this)
            return;
        gHeadless = nullptr;
        SetTickCountForTesting(std::nullopt);
        SetAbsoluteTimeForTesting(std::nullopt);
    }

    // Backend
    BackendKind Kind() const override { return BackendKind::Headless; }
    double Now() const override { return m_now; }
    // There is nothing to fetch, because scripted input is delivered at the moment the script
    // calls for it.
    void Poll() override { }

    // Jumps the clock to the deadline instead of sleeping. With the time at 1.0 and an Advance of
    // 2 seconds the limit is 3.0: a wait until 2.5 sets the clock to 2.5, while a wait until 4
    // sets it to 3.0 and throws.
    void Wait(double until) override
    {
        const double limit = m_advanceTo ? *m_advanceTo : detail::kForever;
        if (until <= limit) {
            // Reached with an endless wait only when no Advance limits the run. Nothing could end
            // such a wait, so it throws instead of hanging the test.
            if (until == detail::kForever)
                throw HeadlessStall("headless: the event loop waits for something that nothing "
                                    "scheduled (no timer, no script step)");
            // A deadline that has already passed must not turn the clock back.
            SetNow(std::max(m_now, until));
            return;
        }
        // The clock is brought to the limit before the throw, so a test that catches the stall
        // finds the time it had asked for.
        SetNow(limit);
        throw HeadlessStall("headless: a loop inside the run needs the clock beyond the time the "
                            "test advanced to");
    }

    std::unique_ptr<NativeWindow> MakeNative(Window& window) override
    {
        return std::make_unique<HeadlessWindow>(window, m_titleBar);
    }

    // Writes the window's last picture as a PNG when the environment names a directory; an unset
    // or empty variable turns this off.
    void WindowDisposed(Window& window) override
    {
        const char* dir = std::getenv("TOLVARINE_HEADLESS_DUMP");
        if (!dir || !*dir)
            return;
        std::error_code error;
        // The overload with an error code keeps a failure to create the directory from throwing
        // while a window is being disposed of.
        std::filesystem::create_directories(dir, error);
        const std::string file = (std::filesystem::path(dir) / DumpName(window)).string();
        cairo_surface_write_to_png(window.Surface(), file.c_str());
    }

    std::vector<Screen> Screens() override { return m_screens; }
    Point Mouse() override { return m_mouse; }
    std::uint32_t Buttons() override { return m_buttons; }
    std::uint32_t Modifiers() override { return m_modifiers; }
    KeyMap Keys() override
    {
        // The map is copied before the countdown, so the poll that ends a hold still reports the
        // key as down. With 3 polls of 0.1 s, three calls see the key, the clock moves 0.3 s, and
        // the fourth call sees it up.
        const KeyMap keys = m_keys;
        if (m_held) {
            SetNow(m_now + m_held->secondsPerPoll);
            if (--m_held->polls <= 0) {
                // The code is copied because the reset ends the object it is read from. ReleaseKey
                // then delivers the key-up event from inside this poll.
                const std::uint32_t code = m_held->keyCode;
                m_held.reset();
                ReleaseKey(code, m_modifiers);
            }
        }
        return keys;
    }
    double DoubleClickTime() override { return m_doubleClickTime; }
    double KeyRepeatDelay() override { return m_keyRepeatDelay; }
    double KeyRepeatInterval() override { return m_keyRepeatInterval; }
    int DoubleClickDistance() override { return 4; }
    void Beep() override { }

    SurfacePtr Capture(Window& window) override
    {
        cairo_surface_t* source = window.Surface();
        SurfacePtr copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(source),
                                                   cairo_image_surface_get_height(source)));
        cairo_t* cr = cairo_create(copy.get());
        cairo_set_source_surface(cr, source, 0, 0);
        // SOURCE copies colour and alpha as they are instead of blending. The result is
        // independent of the window, so later drawing does not change it.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        return copy;
    }

    // Records what the menu showed, then plays the next scripted choice. With no choice left it
    // returns 0, as if the menu had been dismissed. The returned index belongs to chosenMenu,
    // which is the menu itself unless a submenu item was picked.
    MenuItemIndex PopUpMenu(Menu& menu, Point where, MenuItemIndex popUpItem, Menu*& chosenMenu) override
    {
        ShownMenu shown{menu.id, where, popUpItem, {}, {}, {}, false};
        for (const MenuItemData& item : menu.items) {
            shown.items.push_back(item.title);
            shown.pictures.push_back(item.icon != nullptr);
            shown.views.push_back(item.view != nullptr);
        }
        // An index and not a reference: a view clicked below may pop up another menu, which adds a
        // record and can move the vector's elements.
        const std::size_t record = m_shownMenus.size();
        m_shownMenus.push_back(std::move(shown));
        chosenMenu = &menu;
        if (m_menuChoices.empty())
            return 0;
        const MenuChoice choice = m_menuChoices.front();
        m_menuChoices.pop_front();
        // A choice with a path is mouse input for a drawn item. The view does the work itself, so
        // no item is reported as chosen.
        if (!choice.path.empty()) {
            RunViewClick(menu, choice);
            m_shownMenus[record].cancelled = m_cancelled;
            return 0;
        }
        // The index is not checked against the menu here; PopUpMenuSelect and PopUpMenuCommand
        // look it up and turn an unknown one into 0.
        if (choice.subItem == 0)
            return choice.item;
        // For item 3 with sub-item 2, the third item must exist and have a submenu; that submenu
        // becomes chosenMenu and 2 is returned.
        if (choice.item == 0 || choice.item > menu.items.size() || !menu.items[choice.item - 1u].submenu)
            return 0;
        chosenMenu = menu.items[choice.item - 1u].submenu;
        return choice.subItem;
    }

    // Only raises a flag, which RunViewClick tests between its mouse steps.
    void CancelMenuTracking() override { m_cancelled = true; }
    // Once the program claims the scrap, the content set from outside is no longer current.
    void ClaimScrap(const std::vector<ScrapFlavorType>&) override { m_foreignScrap.reset(); }

    bool ForeignScrap(std::uint64_t& owner, std::vector<ScrapFlavorType>& flavours) override
    {
        if (!m_foreignScrap)
            return false;
        // The number goes up with each SetForeignScrap, so a caller can notice new content even
        // when the flavours are the same.
        owner = m_foreignOwner;
        flavours.clear();
        for (const auto& [type, bytes] : *m_foreignScrap)
            flavours.push_back(type);
        return true;
    }

    bool ForeignScrapData(ScrapFlavorType type, std::string& bytes) override
    {
        if (!m_foreignScrap)
            return false;
        const auto found = m_foreignScrap->find(type);
        if (found == m_foreignScrap->end())
            return false;
        bytes = found->second;
        return true;
    }

    void StoreScrap() override { ++m_scrapStores; }

    // Plays the next scripted drag; without one the drag counts as cancelled. The crossing first
    // gets the start point with the drag's own modifiers, then each point of the path with the
    // path's modifiers.
    OSStatus TrackDrag(Drag& drag, Point start, std::uint32_t) override
    {
        if (m_dragPaths.empty())
            return userCanceledErr;
        // Taken off the queue before any handler runs, so a drag started inside a handler gets the
        // next path and not this one again.
        const DragPath path = std::move(m_dragPaths.front());
        m_dragPaths.pop_front();
        detail::DragCrossing crossing(drag);
        crossing.MoveTo(start, drag.modifiers);
        for (const Point point : path.points) {
            // Set before the crossing moves, so a drag handler that asks for the mouse gets the
            // point it is being told about.
            m_mouse = point;
            crossing.MoveTo(point, path.modifiers);
        }
        if (!path.drop)
            return userCanceledErr;
        // Stored before Drop, so that it is already in the drag when the receiver handles it.
        drag.upModifiers = path.modifiers;
        if (crossing.Over())
            return crossing.Drop() == noErr ? noErr : userCanceledErr;
        // A folder counts only when the path ends over no receiver; it then stands for a drop
        // outside the program.
        if (path.dropFolder.empty())
            return userCanceledErr;
        drag.dropFolder = path.dropFolder;
        return noErr;
    }

    // Headless
    void Advance(double seconds) override
    {
        // A nested call would replace the limit of the outer run and clear it on return.
        if (m_advanceTo)
            throw std::logic_error("headless: Advance called from inside a run of the loop");
        // A negative time counts as 0, so the clock never runs backwards and the loop runs with
        // the present moment as its limit.
        m_advanceTo = m_now + std::max(0.0, seconds);
        // Clears the limit on a throw as well. Without that, one HeadlessStall would make every
        // later Advance fail as nested.
        struct Reset {
            std::optional<double>& target;
            ~Reset() { target.reset(); }
        } reset{m_advanceTo};
        // The condition is never true, so only the time limit or an exception ends the run.
        detail::RunLoop(*m_advanceTo, [] { return false; });
    }

    void At(double delay, std::function<void()> action) override
    {
        InstallEventLoopTimer(delay, 0, [action = std::move(action)](EventLoopTimerRef timer) {
            // Removed before the action runs, so an action that throws leaves no timer behind to
            // fire again.
            RemoveEventLoopTimer(timer);
            action();
        });
    }

    void SetScreens(std::vector<Screen> screens) override { m_screens = std::move(screens); }
    void SetTitleBarHeight(int height) override { m_titleBar = height; }
    void SetDoubleClickTime(double seconds) override { m_doubleClickTime = seconds; }

    void MoveMouse(Point global) override
    {
        m_mouse = global;
        // A window that captured the mouse keeps getting moves when the pointer is outside it;
        // otherwise the window under the point gets them.
        Window* target = detail::State().mouseCapture;
        if (!target)
            target = FindWindowAt(global);
        detail::DeliverMouse(m_buttons ? kEventMouseDragged : kEventMouseMoved, target, global, 0, m_modifiers);
    }

    void PressButton(Point global, std::uint32_t modifiers, std::uint16_t button) override
    {
        // Comes first, so a change of modifiers arrives as its own event before the mouse event
        // that carries it.
        SetModifiers(modifiers);
        m_mouse = global;
        m_buttons |= ButtonBit(button);
        detail::DeliverMouse(kEventMouseDown, FindWindowAt(global), global, button, modifiers);
    }

    void ReleaseButton(Point global, std::uint32_t modifiers, std::uint16_t button) override
    {
        SetModifiers(modifiers);
        // The release follows the capture, unlike the press, so a window that began tracking gets
        // the end of it wherever the button comes up.
        Window* target = detail::State().mouseCapture;
        if (!target)
            target = FindWindowAt(global);
        m_mouse = global;
        m_buttons &= ~ButtonBit(button);
        detail::DeliverMouse(kEventMouseUp, target, global, button, modifiers);
    }

    void Click(Point global, std::uint32_t modifiers, std::uint16_t button) override
    {
        PressButton(global, modifiers, button);
        ReleaseButton(global, modifiers, button);
    }

    void Wheel(Point global, std::int32_t delta, std::uint16_t axis, std::uint32_t modifiers) override
    {
        SetModifiers(modifiers);
        m_mouse = global;
        detail::DeliverWheel(FindWindowAt(global), global, delta, axis, modifiers);
    }

    void PressKey(std::uint32_t keyCode, std::string text, std::uint32_t modifiers) override
    {
        SetModifiers(modifiers);
        // A second press without a release in between is delivered as a repeat. Codes beyond the
        // key map cannot be remembered, so each press of one counts as a first press.
        const bool repeat = keyCode < m_keys.size() && m_keys.test(keyCode);
        if (keyCode < m_keys.size())
            m_keys.set(keyCode);
        detail::DeliverKey(repeat ? kEventRawKeyRepeat : kEventRawKeyDown, KeyTarget(), keyCode, std::move(text),
                           modifiers);
    }

    void ReleaseKey(std::uint32_t keyCode, std::uint32_t modifiers) override
    {
        // Ends a hold early; otherwise later polls would count it down and send a second key-up.
        if (m_held && m_held->keyCode == keyCode)
            m_held.reset();
        SetModifiers(modifiers);
        if (keyCode < m_keys.size())
            m_keys.reset(keyCode);
        detail::DeliverKey(kEventRawKeyUp, KeyTarget(), keyCode, {}, modifiers);
    }

    void TypeKey(std::uint32_t keyCode, std::string text, std::uint32_t modifiers) override
    {
        PressKey(keyCode, std::move(text), modifiers);
        ReleaseKey(keyCode, modifiers);
    }

    void SetModifiers(std::uint32_t modifiers) override
    {
        // No event is sent when nothing changes. The modifiers also outlast the call that set
        // them: a Click with cmdKey leaves the command key down until a call passes other
        // modifiers.
        if (modifiers == m_modifiers)
            return;
        m_modifiers = modifiers;
        // The modifier keys themselves show in the key map.
        m_keys.set(kKeyCodeCommand, modifiers & cmdKey);
        m_keys.set(kKeyCodeShift, modifiers & shiftKey);
        m_keys.set(kKeyCodeOption, modifiers & optionKey);
        m_keys.set(kKeyCodeControl, modifiers & controlKey);
        m_keys.set(kKeyCodeCapsLock, modifiers & alphaLock);
        detail::DeliverKey(kEventRawKeyModifiersChanged, KeyTarget(), 0, {}, modifiers);
    }

    void SetKeyRepeat(double delay, double interval) override
    {
        m_keyRepeatDelay = delay;
        m_keyRepeatInterval = interval;
    }

    void HoldKeyForPolls(std::uint32_t keyCode, int polls, double secondsPerPoll) override
    {
        PressKey(keyCode, {}, m_modifiers);
        if (polls <= 0) {
            ReleaseKey(keyCode, m_modifiers);
            return;
        }
        // Set after the press, so polls made by the key-down handler are not counted. A negative
        // time per poll becomes 0, which keeps the clock from going back.
        m_held = HeldKey{keyCode, polls, std::max(0.0, secondsPerPoll)};
    }

    std::vector<double> Beeps() const override { return detail::State().beeps; }

    void PushAnswer(int item) override { m_answers.push_back(item); }

    // An empty result means that the script left no answer; the caller decides what follows.
    std::optional<int> TakeAnswer() override
    {
        if (m_answers.empty())
            return std::nullopt;
        const int item = m_answers.front();
        m_answers.pop_front();
        return item;
    }

    void RecordAlert(std::string text) override { m_alerts.push_back(std::move(text)); }
    const std::vector<std::string>& Alerts() const override { return m_alerts; }

    void PushMenuChoice(std::uint16_t item) override { m_menuChoices.push_back({item, 0, {}}); }
    void PushSubmenuChoice(std::uint16_t item, std::uint16_t subItem) override
    {
        m_menuChoices.push_back({item, subItem, {}});
    }
    void PushMenuViewClick(std::uint16_t item, std::uint16_t subItem, std::vector<Point> path) override
    {
        // An empty path is what marks an ordinary choice, so queuing one here would make PopUpMenu
        // report the item as chosen instead of clicking its view.
        if (!path.empty())
            m_menuChoices.push_back({item, subItem, std::move(path)});
    }
    const std::vector<ShownMenu>& ShownMenus() const override { return m_shownMenus; }

    void SetForeignScrap(std::map<FourCharCode, std::string> flavours) override
    {
        m_foreignScrap = std::move(flavours);
        ++m_foreignOwner;
    }
    int ScrapStores() const override { return m_scrapStores; }

    void PushDragPath(DragPath path) override { m_dragPaths.push_back(std::move(path)); }

    OSStatus DropFromOutside(std::vector<DragItemFlavours> items, std::vector<Point> path,
                             std::uint32_t modifiers) override
    {
        // Both the origin below and the final drop need at least one point.
        if (path.empty())
            return paramErr;
        DragRef drag = detail::NewForeignDrag();
        // Disposes of the drag on every way out, including an exception from a handler.
        struct Dispose {
            DragRef drag;
            ~Dispose() { DisposeDrag(drag); }
        } dispose{drag};
        // References are counted from 1, so the first item gets 1 and the second 2; all flavours
        // of an item share its reference.
        DragItemRef reference = 0;
        for (const DragItemFlavours& item : items) {
            ++reference;
            for (const auto& [type, bytes] : item)
                AddDragItemFlavor(drag, reference, type, bytes.data(), static_cast<long>(bytes.size()), 0);
        }
        drag->origin = path.front();
        drag->downModifiers = modifiers;
        drag->upModifiers = modifiers;
        detail::DragCrossing crossing(*drag);
        for (const Point point : path)
            crossing.MoveTo(point, modifiers);
        return crossing.Drop();
    }

    void PushFolderAnswer(std::optional<std::string> folder) override { m_folders.push_back(std::move(folder)); }
    const std::vector<std::string>& FolderPrompts() const override { return m_folderPrompts; }

    std::optional<std::string> ChooseFolder(const std::string& prompt, const std::string&) override
    {
        // Recorded before the check, so a test can still see the prompt when the missing answer
        // throws.
        m_folderPrompts.push_back(prompt);
        if (m_folders.empty())
            throw HeadlessStall("the folder chooser \"" + prompt + "\" has no scripted answer");
        // A queued empty answer is passed on as it is; only an empty queue is a stall.
        std::optional<std::string> folder = std::move(m_folders.front());
        m_folders.pop_front();
        return folder;
    }

private:
    static std::uint32_t ButtonBit(std::uint16_t button)
    {
        // Button 1 gives bit 0, button 2 gives 2 and button 3 gives 4. Numbers outside 1 to 32
        // give no bit, since a shift by 32 or more is undefined.
        return button >= 1 && button <= 32 ? 1u << (button - 1) : 0u;
    }

    static Window* KeyTarget() { return detail::State().active; }

    // Moves the three clocks together, so ticks and date cannot drift from the virtual time: at
    // 1.5 s the tick count is 90 and the date is the start plus 1.5.
    void SetNow(double now)
    {
        m_now = now;
        // Ticks of 1/60 s follow the virtual clock; the small margin keeps 0.7 s at 42 ticks
        // despite rounding in the sum of intervals.
        SetTickCountForTesting(static_cast<std::uint32_t>(std::floor(now * 60.0 + 1e-6)));
        SetAbsoluteTimeForTesting(m_absoluteStart + now);
    }

    double m_now = 0;
    double m_absoluteStart = 0;
    // Has a value only while Advance runs; Wait takes it as its limit.
    std::optional<double> m_advanceTo;
    std::vector<Screen> m_screens;
    int m_titleBar = 22;
    double m_doubleClickTime = 0.5;
    double m_keyRepeatDelay = 0.5;
    double m_keyRepeatInterval = 1.0 / 30.0;
    // A key that HoldKeyForPolls keeps down for a number of key-map polls.
    struct HeldKey {
        std::uint32_t keyCode = 0;
        int polls = 0;
        double secondsPerPoll = 0;
    };
    std::optional<HeldKey> m_held;
    Point m_mouse{};
    std::uint32_t m_buttons = 0;
    std::uint32_t m_modifiers = 0;
    KeyMap m_keys;
    std::deque<int> m_answers;
    std::vector<std::string> m_alerts;
    struct MenuChoice {
        MenuItemIndex item = 0;
        MenuItemIndex subItem = 0;
        std::vector<Point> path;  // a press, moves and a release in a drawn item
    };
    // The views of the menu that shows get their turn to lay out, then the scripted mouse.
    void RunViewClick(Menu& menu, const MenuChoice& choice)
    {
        // Drops a cancel left over from an earlier menu, which would otherwise cut this click
        // short.
        m_cancelled = false;
        if (choice.item == 0 || choice.item > menu.items.size())
            return;
        Menu* holder = &menu;
        MenuItemIndex index = choice.item;
        if (choice.subItem != 0) {
            // With a sub-item the click goes to the submenu, and the views laid out are the
            // submenu's, not those of the menu above it.
            holder = menu.items[choice.item - 1u].submenu;
            index = choice.subItem;
            if (!holder || index > holder->items.size())
                return;
        }
        // Shared owners: the view may change the menu while it handles the mouse.
        std::vector<std::shared_ptr<MenuItemView>> views;
        for (const MenuItemData& item : holder->items)
            if (item.view)
                views.push_back(item.view);
        for (const auto& view : views)
            view->WillShow();
        const std::shared_ptr<MenuItemView> view = holder->items[index - 1u].view;
        if (!view)
            return;
        view->MouseDown(choice.path.front(), 1);
        // The last point gets both a move and the release: a path of three points gives a press at
        // the first, moves at the second and third, and a release at the third. After a cancel no
        // further mouse call follows.
        for (std::size_t i = 1; i < choice.path.size() && !m_cancelled; ++i)
            view->MouseMoved(choice.path[i]);
        if (!m_cancelled)
            view->MouseUp(choice.path.back());
    }

    std::deque<MenuChoice> m_menuChoices;
    bool m_cancelled = false;
    std::vector<ShownMenu> m_shownMenus;
    // No value means that the scrap is not foreign; an empty map means that it is foreign but
    // holds no flavours.
    std::optional<std::map<FourCharCode, std::string>> m_foreignScrap;
    std::uint64_t m_foreignOwner = 0;
    int m_scrapStores = 0;
    std::deque<DragPath> m_dragPaths;
    std::deque<std::optional<std::string>> m_folders;
    std::vector<std::string> m_folderPrompts;
};

}  // namespace

OSStatus Headless::DropFilesFromOutside(const std::vector<std::string>& files, std::vector<Point> path,
                                        std::uint32_t modifiers)
{
    std::vector<DragItemFlavours> items;
    // Each file becomes a drag item of its own with a single flavour.
    for (const std::string& file : files)
        items.push_back({{kDragFlavorTypeHFS, MakeHFSFlavor(file)}});
    return DropFromOutside(std::move(items), std::move(path), modifiers);
}

Headless& GetHeadless()
{
    detail::ActiveBackendImpl();  // the first use starts headless
    // The pointer alone is not enough: a headless backend can still exist while one of another
    // kind is active.
    if (!gHeadless || detail::ActiveBackendImpl().Kind() != BackendKind::Headless)
        throw std::logic_error("the headless backend is not active");
    return *gHeadless;
}

namespace detail {

// Construction alone already switches the tick count and the date to virtual time.
std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace detail
}  // namespace compat

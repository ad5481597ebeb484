// The events of dialog palette windows, the help tags of their items, and the command that docks
// or floats a tool bar of the GUI description.
#include "CwToolBar.h"

#include "AppGlobals.h"
#include "CommandStash.h"
#include "Cursors.h"
#include "CwModal.h"
#include "CwPortMacCarbon.h"
#include "ErrorReporting.h"
#include "ResourceStrings.h"
#include "WindowUtilities.h"
#include "ZvContextMenuService.h"
#include "ZvGuiModelService.h"

#include "compatInput.h"
#include "compatTicks.h"

namespace {

// Moves within the first 6 ticks of a click on a self-drawn item do not count as a drag.
constexpr std::uint32_t kClickSlopTicks = 6;

// Tests bit 0, the primary button, so holding another button by itself does not keep a drag or a
// tracking loop going.
bool ButtonDown() { return (compat::GetCurrentButtonState() & 1) != 0; }

// Shifts the rectangle without changing its size. The sums are computed as int and cast back, so
// callers must keep results within 16 bits.
void OffsetRect(compat::Rect& r, int dx, int dy)
{
    r.left = static_cast<std::int16_t>(r.left + dx);
    r.right = static_cast<std::int16_t>(r.right + dx);
    r.top = static_cast<std::int16_t>(r.top + dy);
    r.bottom = static_cast<std::int16_t>(r.bottom + dy);
}

// Our own drag of a palette window: it follows the mouse with its structure kept inside limit.
void DragPaletteWindow(CwWindowRef window, CwPortMacCarbon& port, compat::Point start, const compat::Rect& limit)
{
    // Both rectangles are read once, before the loop. Later offsets are measured from the press
    // point against them, so corrections in one pass do not add up in the next.
    const compat::Rect content0 = window->Bounds(compat::WindowRegion::Content);
    const compat::Rect structure0 = window->Bounds(compat::WindowRegion::Structure);
    for (;;) {
        CwWindow::LongPoint local;
        // Waits with no time limit for the next mouse change, so the loop does not spin while the
        // mouse rests.
        const MouseTrackingResult kind = port.TrackMouse(0, compat::kEventDurationForever, local);
        const compat::Point now = compat::GetGlobalMouse();
        int dx = now.x - start.x;
        int dy = now.y - start.y;
        compat::Rect moved = structure0;
        OffsetRect(moved, dx, dy);
        // Right and bottom are corrected first. With limit.right 1000 and a structure from 600 to
        // 900, dx 150 would put the right edge at 1050, so dx becomes 100.
        if (moved.right > limit.right)
            dx -= moved.right - limit.right;
        if (moved.bottom > limit.bottom)
            dy -= moved.bottom - limit.bottom;
        // Repeats the right-hand correction to see where the left edge really lands. If the window
        // is wider than the limit, the left edge wins: limit 0 to 500 and structure 100 to 700
        // with dx 0 gives -200 above, then -100 here, so the left edge ends at 0.
        if (moved.left - (moved.right > limit.right ? moved.right - limit.right : 0) < limit.left)
            dx = limit.left - structure0.left;
        if (moved.top - (moved.bottom > limit.bottom ? moved.bottom - limit.bottom : 0) < limit.top)
            dy = limit.top - structure0.top;
        // The window's handlers may keep the new place off the menu bar and docked palettes.
        compat::Event changing;
        // Announces the move before it happens. The user-drag attribute matters, because the
        // bounds-changing branch of EventProc passes over changes that lack it.
        changing.eventClass = compat::kEventClassWindow;
        changing.kind = compat::kEventWindowBoundsChanging;
        changing.window = window;
        changing.attributes = compat::kWindowBoundsChangeUserDrag | compat::kWindowBoundsChangeOriginChanged;
        changing.previousBounds = window->Bounds(compat::WindowRegion::Content);
        changing.currentBounds = content0;
        OffsetRect(changing.currentBounds, dx, dy);
        compat::SendEventToEventTarget(changing, window->Target());
        // Uses the bounds as they stand after the handlers ran, and just their top left corner, so
        // a handler can shift the window but not resize it here.
        window->Move(changing.currentBounds.left, changing.currentBounds.top);
        // Tested after the move, so the position at release is still applied. The button state is
        // checked as well, which ends the loop if the release was not reported as such.
        if (kind == kMouseTrackingMouseUp || !ButtonDown())
            return;
    }
}

}  // namespace

compat::OSStatus ToolBarEventHandler(compat::EventHandlerCallRef callRef, compat::Event& event, void* userData)
{
    // The user data is looked up instead of cast, so a pointer that matches no palette leaves the
    // event to other handlers.
    CwToolBar* palette = CwToolBar::FindToolBar(userData);
    if (!palette)
        return compat::eventNotHandledErr;
    return palette->EventProc(callRef, event);
}

// Sorts events by class, then by kind. noErr ends the handling of an event, while
// eventNotHandledErr lets the next handler, such as the standard one, go on with it; several
// branches do their work and still return the latter for that reason.
compat::OSStatus CwToolBar::EventProc(compat::EventHandlerCallRef callRef, compat::Event& event)
{
    using namespace compat;
    const CwWindowRef window = GetWindow();
    if (event.eventClass == kEventClassWindow) {
        switch (event.kind) {
        case kEventWindowClose:
            // OnClickCloseBox can refuse by returning false, and the palette then stays visible.
            // noErr is returned either way, since the standard handler would dispose of the window
            // instead of hiding it.
            if (OnClickCloseBox())
                Show(false);
            return noErr;
        case kEventWindowActivated:
        case kEventWindowDeactivated:
            CwWindow::Enable(event.kind == kEventWindowActivated);
            return eventNotHandledErr;
        case kEventWindowDrawContent: {
            // Goes on just when the event is for this window and the current native dialog is the
            // floating one; otherwise no frame is drawn here.
            if (!window || event.window != window || GetNativeDialog() != m_floatingDialog || !m_floatingDialog)
                return eventNotHandledErr;
            // The other handlers draw the contents first, so the frame lands on top of them and is
            // not painted over.
            const OSStatus status = CallNextEventHandler(callRef, event);
            DrawFrame();
            return status == noErr ? noErr : eventNotHandledErr;
        }
        case kEventWindowGetClickActivation:
            // Activate the window and handle the click.
            event.attributes = 3;
            return noErr;
        case kEventWindowBoundsChanging: {
            // Moves and resizes made by the program itself pass unchanged; the correction below is
            // for the user's own.
            if ((event.attributes & (kWindowBoundsChangeUserDrag | kWindowBoundsChangeUserResize)) == 0)
                return noErr;
            compat::Rect b = event.currentBounds;
            const ShortRect area =
                Screen_FindBoundsWithinDockedToolBars(ShortRect(b.top, b.left, b.bottom, b.right), nullptr);
            // The event's bounds describe the content, so the height of the structure above it
            // must be added to the limit.
            const int title =
                window ? window->Bounds(WindowRegion::Content).top - window->Bounds(WindowRegion::Structure).top : 0;
            // With area.top 22 and a title of 16, the content may start no higher than 38; a top
            // of 30 is shifted down by 8. The shift keeps the height, and the other three sides
            // are not tested here.
            if (b.top < area.top + title) {
                OffsetRect(b, 0, area.top + title - b.top);
                event.currentBounds = b;
                return noErr;
            }
            return eventNotHandledErr;
        }
        default:
            return eventNotHandledErr;
        }
    }
    if (event.eventClass == kEventClassMouse) {
        if (gSuspended)
            SetFrontProcess(kCurrentProcess);
        if (!GetPort())
            return eventNotHandledErr;
        // From here on hit tests use the port's coordinates, while event.mouseLocation stays
        // global for menus, help tags and window drags.
        const LongPoint point =
            GetPort()->GlobalToCurPoint(ShortPoint(event.mouseLocation.x, event.mouseLocation.y, 0));
        const LongRect r = GetPort()->GetRect();
        // Left and top belong to the rectangle, right and bottom do not: in a port from 0 to 200,
        // x 199 is inside and x 200 is not.
        if (!(r.left <= point.x && point.x < r.right && r.top <= point.y && point.y < r.bottom))
            return eventNotHandledErr;
        // An event that names no button counts as the primary one, which lets plain moves pass the
        // button test further down.
        const int button = event.mouseButton ? event.mouseButton : 1;
        switch (event.kind) {
        case kEventMouseDown:
            if (button == 2 || (event.modifiers & controlKey)) {
                if (const std::int16_t result = ZvServices::ContextMenus()->ContextMenu(
                        nullptr, event.mouseLocation.x, event.mouseLocation.y, nullptr, nullptr))
                    ReportError(0, result, nullptr);
                return eventNotHandledErr;
            }
            // The items of this system's dialogs get no control-click event of their own: a press
            // on one is that click.
            if (const int item = FindItem(point, false); item != -1)
                return ControlClick(item, event.mouseLocation, event.modifiers);
            // The press hit no item in either search, so it belongs to the background and may
            // start a drag of the whole palette. Palettes with an owner window are not dragged.
            if (FindItem(point, true) == -1) {
                OnMouseDown(point);
                auto* port = dynamic_cast<CwPortMacCarbon*>(GetPort());
                if (!GetOwnerWindow() && ButtonDown() && port && window) {
                    LongPoint now;
                    if (port->TrackMouse(0, compat::kEventDurationForever, now) == kMouseTrackingMouseDragged) {
                        // The limit is widened by one pixel on all sides: top 22, left 0, bottom
                        // 768, right 1024 becomes 21, -1, 769, 1025.
                        ShortRect limit = Screen_FindBoundsWithinDockedToolBars(GetDialogBounds(), nullptr);
                        DragPaletteWindow(window, *port, event.mouseLocation,
                                          compat::Rect{static_cast<std::int16_t>(limit.top - 1),
                                                       static_cast<std::int16_t>(limit.left - 1),
                                                       static_cast<std::int16_t>(limit.bottom + 1),
                                                       static_cast<std::int16_t>(limit.right + 1)});
                    }
                    // Gives the OnMouseDown above its matching call once tracking is over, with
                    // the press point and not the place where the drag ended.
                    OnMouseUp(point);
                }
            }
            return eventNotHandledErr;
        case kEventMouseMoved:
            if (button == 1) {
                Cursor_InitCursor();
                OnMouseMove(point);
                if (window) {
                    // Recomputed on each move handled here; an empty result clears the tag left by
                    // the previous item.
                    const auto tag = myHMWindowContentProcPtr(window, event.mouseLocation);
                    window->SetHelpTag(tag ? std::optional<compat::Window::HelpTag>(*tag) : std::nullopt);
                }
            }
            return eventNotHandledErr;
        case kEventMouseDragged:
            TrackPopup(FindItem(point, true));
            return eventNotHandledErr;
        case kEventMouseUp: {
            CwWindow* owner = GetOwnerWindow();
            if (event.clickCount == 2 && owner && FindItem(point, true) != -1 && owner->GetWindow()) {
                // A double click on an item of a pop-up palette belongs to the owner.
                Event forwarded = event;
                forwarded.window = owner->GetWindow();
                const OSStatus status = SendEventToEventTarget(forwarded, owner->GetWindow()->Target());
                if (status != eventNotHandledErr)
                    return status;
            }
            // The second release of a double click goes to OnMouseDblClick in place of OnMouseUp.
            if (event.clickCount == 2)
                OnMouseDblClick(point);
            else
                OnMouseUp(point);
            return eventNotHandledErr;
        }
        default:
            return eventNotHandledErr;
        }
    }
    if (event.eventClass == kEventClassControl) {
        const auto control = static_cast<DialogItemRef>(event.control);
        const int item = FindItemFromControl(control);
        // Stored before the switch, so the item is already known to the handlers called from it.
        SetLastControlItem(static_cast<std::int16_t>(item));
        switch (event.kind) {
        case kEventControlHit:
            if (item <= 0)
                return eventNotHandledErr;
            HandleControlHit(item, control, event.part);
            return noErr;
        case kEventControlValueFieldChanged:
            // The hit is reported before the change, and the event then stays open to other
            // handlers.
            if (item > 0) {
                OnItemHit(item);
                OnItemChanged(item);
            }
            return eventNotHandledErr;
        case kEventControlClick:
            return ControlClick(item, event.mouseLocation, event.modifiers);
        default:
            return eventNotHandledErr;
        }
    }
    return eventNotHandledErr;
}

// Reached from a mouse press in EventProc and from the control click event. Returns noErr when the
// click is dealt with here, and eventNotHandledErr to leave it to the standard tracking.
compat::OSStatus CwToolBar::ControlClick(int item, compat::Point global, std::uint32_t modifiers)
{
    using namespace compat;
    // Ends a control-click without touching the item. Presses coming through the mouse branch were
    // already turned into a context menu there.
    if (modifiers & controlKey)
        return noErr;
    if (item <= 0 || !GetPort())
        return eventNotHandledErr;
    // Self-drawn and disabled items are tracked here; other controls by the standard tracking.
    const bool tracked = ItemType(item) == ItemTypeUserPane || !IsEnabled(item) || GetGraphic(item);
    if (!tracked)
        return eventNotHandledErr;
    const LongPoint down = GetPort()->GlobalToCurPoint(ShortPoint(global.x, global.y, 0));
    OnMouseDown(down);
    // If a pop-up took the press, the item is done and the tracking loop must not start.
    if (TrackPopup(item))
        return noErr;
    auto* port = dynamic_cast<CwPortMacCarbon*>(GetPort());
    if (ItemType(item) == ItemTypeUserPane && port) {
        // The timer rests while the loop runs and is restarted afterwards just if it was running
        // before, so a palette without one does not gain it.
        const bool timer = HasTimer();
        StopTimer();
        // A press at tick 1000 sets this to 1006. A drag at 1004 is ignored; one at 1008 moves the
        // item and becomes the last position.
        const std::uint32_t noted = compat::TickCount() + kClickSlopTicks;
        LongPoint last = down;
        while (ButtonDown()) {
            LongPoint at;
            const MouseTrackingResult kind = port->TrackMouse(0, compat::kEventDurationForever, at);
            if (kind == kMouseTrackingMouseUp)
                break;
            if (kind == kMouseTrackingMouseDragged && compat::TickCount() >= noted) {
                last = at;
                OnMouseMove(at);
            }
        }
        // A quick click counts where it was pressed.
        OnMouseUp(compat::TickCount() < noted ? down : last);
        if (timer)
            StartTimer();
    }
    return noErr;
}

// Builds the help tag for the item under a global point, or returns nothing if there is no
// palette, item or text for it.
std::optional<PaletteHelpTag> myHMWindowContentProcPtr(CwWindowRef window, compat::Point global, int request)
{
    if (request == 1 || !window)
        return std::nullopt;
    CwToolBar* palette = CwToolBar::FindToolBar(window->RefCon());
    if (!palette || !palette->GetPort())
        return std::nullopt;
    const CwWindow::LongPoint local =
        palette->GetPort()->GlobalToCurPoint(CwPortBase::ShortPoint(global.x, global.y, 0));
    const int item = palette->FindItem(local, false);
    if (item == -1)
        return std::nullopt;
    const std::int16_t id = palette->GetResourceId();
    const std::vector<std::string> strings = Rsrc_GetStringList(id);
    // Item numbers start at 1 and the vector at 0. A list of five strings serves items 1 to 5;
    // item 6 gets no tag.
    if (item < 1 || item > static_cast<int>(strings.size()))
        return std::nullopt;
    // The longer texts sit in the list numbered 20000 higher, so id 200 pairs with 20200. The sum
    // must fit 16 bits, which holds for ids up to 12767.
    const std::int16_t longId = static_cast<std::int16_t>(id + 20000);
    const std::vector<std::string> longStrings = Rsrc_GetStringList(longId);
    PaletteHelpTag tag;
    tag.listId = id;
    // Without a long list, both the id and the text fall back to the short ones. If a long list
    // exists but ends before this item, its id is kept and the long text is empty.
    tag.longListId = longStrings.empty() ? id : longId;
    tag.item = item;
    tag.text = strings[item - 1];
    tag.longText = longStrings.empty()                 ? tag.text
        : item <= static_cast<int>(longStrings.size()) ? longStrings[item - 1]
                                                       : std::string();
    // The item's rectangle is in port coordinates and is converted, because the tag's hot area is
    // global like the point passed in.
    const CwPortBase::ShortRect hot = palette->GetPort()->CurToGlobalRect(palette->GetItemCurRect(item));
    tag.hot = compat::Rect{hot.top, hot.left, hot.bottom, hot.right};
    return tag;
}

// ---- command 103 ------------------------------------------------------------------------------

void RegisterToolbarDockingCommand()
{
    // A function-local static is initialised once, so calling this function again creates no
    // second handler. The object is not deleted here.
    static CommandHandler* const handler = new VoidCommandHandlerCmd(
        kToggleToolbarDocking, "toggleToolbarDocking", &ToggleToolbarDocking, &EnableIfToolbarDockable, nullptr);
    (void)handler;
}

// Enabled when the command's toolbarID names a tool bar the GUI model knows and that one is
// dockable; a gap anywhere in this chain disables the command.
int EnableIfToolbarDockable(EnableVisitor*)
{
    const std::optional<std::string> id =
        ZvServices::GuiModel()->SGetAuxDataProperty(kToggleToolbarDocking, "toolbarID");
    if (!id || id->empty())
        return kDisabled;
    const auto model = ZvServices::GuiModel()->SGetToolbarByID(*id);
    if (!model)
        return kDisabled;
    return model->IsDockable() ? kEnabled : kDisabled;
}

void ToggleToolbarDocking(std::uint32_t command)
{
    ZvGuiModelService& gui = ZvServices::GuiModel().Get();
    const std::optional<std::string> id = gui.SGetAuxDataProperty(command, "toolbarID");
    if (!id || id->empty())
        return;
    const auto model = gui.SGetToolbarByID(*id);
    // The cast gives null for a missing delegate as well as for one of another class, and the
    // command then changes nothing.
    auto* palette = model ? dynamic_cast<CwToolBar*>(model->GetDockingDelegate()) : nullptr;
    if (!palette)
        return;
    std::optional<std::string> title;
    // The title names the next action, not the one just done: after docking, the command offers to
    // float.
    if (palette->IsFloating()) {
        palette->Dock();
        title = gui.SGetLocalizedText("MenuItem_DockToolbar_Float");
    } else {
        palette->Float();
        title = gui.SGetLocalizedText("MenuItem_DockToolbar_Dock");
    }
    // The toolbarID is written back with the new title, because the next toggle and
    // EnableIfToolbarDockable both read it from here. A missing text becomes an empty title.
    gui.SSetAuxDataForCommand(kToggleToolbarDocking, title.value_or(std::string()), {{"toolbarID", *id}});
    // Passing through 0 makes the second call a change of value even if this command was already
    // the last one.
    CommandHandler::SSetLastCommand(0);
    CommandHandler::SSetLastCommand(kToggleToolbarDocking);
}

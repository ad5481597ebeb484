/*
 * Receives a document window's events and routes them to keyboard, mouse, drawing, activation and
 * window geometry code. DocWinEventHandler finds the document, sets up a drawing context and
 * dispatches by event class and kind; its result tells the toolbox whether the event was used.
 * Keys are first offered as commands and only then typed into the text being edited. A press in
 * the content area waits for further clicks before a tool gets it, and may then run a tracker.
 * Bounds events share one global flag, and most handled window changes close the open undo record
 * at the end.
 */
#include "DocWinEvents.h"

#include "CommandDispatch.h"
#include "CwModal.h"
#include "CwPortBase.h"
#include "CwPortMacCarbon.h"
#include "CwStatusBar.h"
#include "CwToolBar.h"
#include "DocScale.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "DocumentRulers.h"
#include "DocumentWindowDraw.h"
#include "DocumentWindowLife.h"
#include "DocumentZoom.h"
#include "ErrorReporting.h"
#include "HoverCursor.h"
#include "IdleTimer.h"
#include "Page.h"
#include "ResourceStrings.h"
#include "Ter.h"
#include "TrackingHandler.h"
#include "ViewUnicode.h"
#include "WindowUtilities.h"
#include "ZVText.h"
#include "ZvContextMenuService.h"
#include "ZvFrontEndService.h"
#include "ZvGuiModelService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvShellService.h"
#include "ZvTemplateService.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "AppGlobals.h"

#include "compatCarbonTypes.h"
#include "compatInput.h"
#include "compatQuartz.h"
#include "compatTextEncoding.h"
#include "compatWindows.h"

#include <cmath>
#include <optional>
#include <vector>

// Set when a bounds-changing event arrives and cleared by the bounds-changed event after it, which
// can thus recognise a move that was not announced.
bool BoundsChangingCalled = false;

namespace {

using compat::Event;
using compat::OSStatus;

constexpr long kMinDocumentBorder = 10;
// Character code that marks a function key; the key code then tells which one.
constexpr std::uint16_t kFunctionKey = 16;

// The 18 event types the handler is installed for.
const std::vector<compat::EventTypeSpec>& DocWinEventTypes()
{
    using namespace compat;
    // An event kind must be listed here as well as handled in DocWinEventHandler, or the handler
    // is never called for it.
    static const std::vector<EventTypeSpec> types = {
        {kEventClassKeyboard, kEventRawKeyModifiersChanged},
        {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
        {kEventClassMouse, kEventMouseMoved},
        {kEventClassMouse, kEventMouseWheelMoved},
        {kEventClassWindow, kEventWindowClickContentRgn},
        {kEventClassWindow, kEventWindowActivated},
        {kEventClassWindow, kEventWindowDeactivated},
        {kEventClassWindow, kEventWindowBoundsChanging},
        {kEventClassWindow, kEventWindowDragCompleted},
        {kEventClassWindow, kEventWindowBoundsChanged},
        {kEventClassWindow, kEventWindowGetIdealSize},
        {kEventClassWindow, kEventWindowZoom},
        {kEventClassWindow, kEventWindowConstrain},
        {kEventClassWindow, kEventWindowClose},
        {kEventClassWindow, kEventWindowDrawContent},
        // The Services menu (get types, copy, paste) has no counterpart on this desktop; its
        // events are never sent, so they are not listed.
    };
    return types;
}

// Answers noErr whatever the command did, so the key counts as used and is not passed on.
OSStatus RunCommand(CommandNumber command, Document* document)
{
    HandleCommand(command, document);
    return compat::noErr;
}

// Closes the open undo record after a window change, unless a modal window runs.
void CloseUndoAfterWindowChange(Document& document)
{
    if (HasModalWindow())
        return;
    ZvServices::Selection()->EndRecordUndo(document);
}

// Preference value that WaitForFurtherClicks halves into the movement allowed during a click.
int Tolerance() { return ZvServices::Preferences()->GetPrefInteger("tolerance"); }

bool InContentArea(const qk::RectTemplate<long>& area, const qk::PointTemplate3D<long>& p)
{
    // Left and top inclusive, right and bottom exclusive.
    return p.x >= area.left && p.x < area.right && p.y >= area.top && p.y < area.bottom;
}

OSStatus HandleWheel(Document& document, const Event& event)
{
    Page* main = document.GetMainPage();
    // With the command key the wheel zooms instead of scrolling. Without a main page the centre is
    // a default point.
    if (event.modifiers & compat::cmdKey) {
        const qk::PointTemplate3D<double> centre = main ? main->FindInterestingCenter() : qk::PointTemplate3D<double>{};
        if (event.wheelDelta > 0)
            MagnifyZoomIn(&document, centre);
        else
            MagnifyZoomOut(&document, centre);
        return compat::noErr;
    }
    const auto& bar =
        event.wheelAxis == compat::kEventMouseWheelAxisY ? document.GetVScrollBar() : document.GetHScrollBar();
    if (bar && bar->IsEnabled()) {
        CwPortBase* port = document.GetPort();
        const auto delta = static_cast<std::int16_t>(event.wheelDelta);
        // Wheel movement is scaled by -30: a delta of 2 scrolls by -60.
        document.DoScroll(port, bar.get(), -30L * delta);
    }
    // The event counts as used even when no enabled scroll bar was there to move.
    return compat::noErr;
}

// Sends a press to the template pane, the drawing area or the scroll bars, in that order. Only a
// press in the drawing area returns MouseDownEvent's result; the other two paths are acted on but
// still report the event as not handled.
OSStatus HandleClickContent(Document& document, const Event& event)
{
    CwPortBase* port = document.GetPort();
    if (!port)
        return kEventNotHandled;
    const qk::PointTemplate3D<short> global{event.mouseLocation.x, event.mouseLocation.y, 0};
    const qk::PointTemplate3D<long> local = port->GlobalToCurPoint(global);
    // An event without a button number is taken as the main button.
    const std::uint16_t button = event.mouseButton ? event.mouseButton : 1;
    // Event time is in seconds and MouseDownEvent expects sixtieths, rounded to nearest: 2.5
    // seconds become 150.
    const auto ticks = static_cast<std::uint32_t>(event.time * 60 + 0.5);
    if (document.IsTemplate()) {
        const qk::RectTemplate<long> portRect = port->GetRect();
        if (local.y < portRect.top + document.GetTemplatePaneHeight() && local.x < portRect.right - 16) {
            ZvServices::Templates()->TrackTplPane(document, local.x, local.y);
            return kEventNotHandled;
        }
    }
    if (InContentArea(document.GetContentArea(), local))
        return MouseDownEvent(&document, global, event.modifiers, button, ticks,
                              event.clickCount > 1 ? static_cast<int>(event.clickCount) - 1 : 0);
    HandleScrollbarClick(document, local, *port);
    return kEventNotHandled;
}

// Keeps the title bar of a moved or resized window below the palettes docked at the top.
OSStatus HandleBoundsChanging(compat::Window& window, Event& event)
{
    // Set even when the proposed bounds are left alone, because it records that the change was
    // announced.
    BoundsChangingCalled = true;
    const auto area = Screen_GetRectWithinDockedToolBars();
    const int titleBar =
        window.Bounds(compat::WindowRegion::Content).top - window.Bounds(compat::WindowRegion::Structure).top;
    compat::Rect proposed = event.currentBounds;
    // The proposed bounds are compared as content bounds, hence the title bar height. With the
    // area at 40 and a title bar of 22, a top of 50 becomes 62 and the bottom moves along, so the
    // height stays the same.
    if (proposed.top < area.top + titleBar) {
        const int height = proposed.Height();
        proposed.top = static_cast<std::int16_t>(area.top + titleBar);
        proposed.bottom = static_cast<std::int16_t>(proposed.top + height);
        event.currentBounds = proposed;
        return compat::noErr;
    }
    return kEventNotHandled;
}

// Takes over a new size and puts back a window that moved without announcement. Answers noErr only
// if it did one of the two, which also decides whether the undo record is closed.
OSStatus HandleBoundsChanged(Document& document, compat::Window& window, const Event& event)
{
    OSStatus result = kEventNotHandled;
    const bool userResize = event.attributes & compat::kWindowBoundsChangeUserResize;
    if (userResize || (event.attributes & compat::kWindowBoundsChangeSizeChanged)) {
        if (CwPortBase* port = document.GetPort()) {
            port->InvalRect(port->GetRect());
            const qk::RectTemplate<long> r = port->GetRect();
            document.SetMySize(r.right - r.left, r.bottom - r.top);
        }
        // The drawing pane's whole area is marked as changed for the offscreen image, even if
        // there is no port.
        document.SetOffscreenChangedArea(document.GetDrawingPaneRect());
        result = compat::noErr;
    }
    // A move with no bounds-changing event before it, and not part of a user's resize, is undone
    // by returning to the previous position.
    if ((event.attributes & compat::kWindowBoundsChangeOriginChanged) && !userResize && !BoundsChangingCalled) {
        const compat::Rect before = event.previousBounds;
        window.Move(before.left, before.top);
        result = compat::noErr;
    }
    // Cleared on each pass, so that one announcement covers one change only.
    BoundsChangingCalled = false;
    return result;
}

OSStatus HandleDragCompleted(compat::Window& window)
{
    const auto area = Screen_GetRectWithinDockedToolBars();
    const compat::Rect structure = window.Bounds(compat::WindowRegion::Structure);
    // Move places the content, while the test is on the outer frame, so the content shifts by the
    // frame's overlap. With the area at 40, the frame at 25 and the content at 47, the content
    // goes to 62.
    if (structure.top < area.top) {
        const compat::Rect content = window.Bounds(compat::WindowRegion::Content);
        window.Move(content.left, static_cast<std::int16_t>(content.top + (area.top - structure.top)));
    }
    return kEventNotHandled;
}

// The typed text in the caret font's encoding; none when a character has no equivalent there.
std::optional<std::string> ToCaretEncoding(const std::u16string& text, const Ter* editor)
{
    const auto utf8 = view::Utf16ToUtf8(text);
    if (!utf8)
        return std::nullopt;
    // Without an editor there is no caret font, and Mac Roman is used.
    const std::uint32_t encoding = editor ? editor->CaretFontEncoding() : compat::kTextEncodingMacRoman;
    return compat::ConvertFromUTF8(encoding, *utf8, utf8->size() * 2 + 2);
}

}  // namespace

// Translates key units that stand for special keys into the character codes used by the key
// handling. Returns true if one was translated. Otherwise out receives the unit unchanged, so it
// is set either way: 'a' gives 97 and false.
bool ConvertReservedUnicodeToSpecialCharCode(char16_t unit, std::uint32_t keyCode, std::uint16_t& out)
{
    struct Reserved {
        char16_t unit;
        std::uint16_t code;
    };
    static constexpr Reserved kReserved[] = {
        {0xF700, 30}, {0xF701, 31}, {0xF702, 28}, {0xF703, 29}, {0xF728, 127},
        {0xF729, 1},  {0xF72B, 4},  {0xF72C, 11}, {0xF72D, 12}, {0xF746, 14},
    };
    if (unit == 0xF739) {  // clear
        out = keyCode == compat::kKeyCodeEscape ? 26 : 27;
        return true;
    }
    for (const Reserved& r : kReserved)
        if (r.unit == unit) {
            out = r.code;
            return true;
        }
    out = unit;
    return false;
}

// Decides what a key does, in order: command shortcuts, function keys, then the text object
// service. Only that last step can set typeIntoText, so the caller must initialise it to false.
OSStatus CharacterEvent(Document* document, ZVText* edited, bool command, bool shift, bool option,
                        std::uint16_t character, std::uint32_t keyCode, bool& typeIntoText)
{
    if (!document)
        return kEventNotHandled;
    // Code 27 is also used for the clear key, so Escape is moved to 26 to keep the two apart.
    if (character == 27 && keyCode == compat::kKeyCodeEscape)
        character = 26;
    if (command) {
        switch (character) {
        case '\t':
            ZvServices::FrontEnd()->DoCommandTab(*document);
            return compat::noErr;
        case ',':
            return RunCommand(97, document);  // zoomOut
        case '.':
            return RunCommand(96, document);  // zoomIn
        case '=':
            return RunCommand(135, document);  // textStyleSuperscript
        default:
            break;
        }
        // Other command keys act only while a title on a page is being edited. The character
        // itself is the direction, except that Return becomes 31, or 30 with shift.
        if (!edited || !edited->GetPage())
            return kEventNotHandled;
        int direction = character;
        if (character == '\r')
            direction = shift ? 30 : 31;
        ZvServices::TextLayout()->TitleTab(*edited->GetPage(), direction);
        return compat::noErr;
    }
    if (character == kFunctionKey) {
        switch (keyCode) {
        case compat::kKeyCodeF1:
            return RunCommand(compat::FourCC("undo"), document);
        case compat::kKeyCodeF2:
            return RunCommand(compat::FourCC("cut "), document);
        case compat::kKeyCodeF3:
            return RunCommand(compat::FourCC("copy"), document);
        case compat::kKeyCodeF4:
            return RunCommand(compat::FourCC("past"), document);
        default:
            return kEventNotHandled;
        }
    }
    const bool used =
        ZvServices::TextObjects()->HandleKeyEvent(*document, character, false, shift, option, typeIntoText);
    return used ? compat::noErr : kEventNotHandled;
}

// Separates the decision from the typing. The first character alone goes to CharacterEvent, and if
// that asks for typing, the whole text is entered into the title.
OSStatus HandleKeyBoardEvent(Document* document, const std::u16string& text, std::uint32_t keyCode,
                             std::uint32_t modifiers)
{
    if (!document || text.empty())
        return kEventNotHandled;
    ZVText* edited = nullptr;
    Ter* editor = nullptr;
    if (ZvSelection* all = document->AllObjects()) {
        edited = all->GetTitleBeingEdited();
        editor = all->GetTer();
        // Typing needs both the title and its editor, so one without the other counts as neither.
        if (!edited || !editor)
            edited = nullptr, editor = nullptr;
    }
    const bool command = modifiers & compat::cmdKey;
    const bool shift = modifiers & compat::shiftKey;
    const bool option = modifiers & compat::optionKey;

    std::uint16_t decision = 0;
    const bool reserved = ConvertReservedUnicodeToSpecialCharCode(text[0], keyCode, decision);
    std::optional<std::string> bytes;
    if (!reserved) {
        bytes = ToCaretEncoding(text, editor);
        // The decision uses the first byte in the caret font's encoding: an e with acute accent in
        // Mac Roman gives 142. If the text cannot be converted, plain ASCII is still used as it
        // is, and other characters leave 0.
        if (bytes && !bytes->empty())
            decision = static_cast<unsigned char>((*bytes)[0]);
        else if (text[0] < 0x80)
            decision = text[0];
    }
    bool typeIntoText = false;
    const OSStatus result = CharacterEvent(document, edited, command, shift, option, decision, keyCode, typeIntoText);
    if (typeIntoText && editor && edited) {
        if (reserved) {
            for (char16_t unit : text) {
                std::uint16_t code = 0;
                ConvertReservedUnicodeToSpecialCharCode(unit, keyCode, code);
                ZvServices::TextObjects()->TitleKey(*document, code, shift, option);
            }
        } else if (!bytes) {
            // A character the caret's font cannot show: refused audibly, nothing typed.
            compat::SysBeep();
        } else {
            const std::int16_t font = editor->GetSelectedStyle().font;
            for (std::size_t i = 0; i < bytes->size(); ++i) {
                std::uint16_t code = static_cast<unsigned char>((*bytes)[i]);
                // A two-byte character is sent as one code with the first byte on top: 0x83 and
                // 0x41 become 0x8341. The extra step of i keeps the second byte from being typed
                // again.
                if (i + 1 < bytes->size() && IsDoubleByte(bytes->c_str() + i, font)) {
                    code = static_cast<std::uint16_t>(code << 8 | static_cast<unsigned char>((*bytes)[i + 1]));
                    ++i;
                }
                ZvServices::TextObjects()->TitleKey(*document, code, shift, option);
            }
        }
        // Typing can change which commands apply, so the menus are refreshed, and the key counts
        // as used whatever CharacterEvent returned.
        ZvServices::Shell()->App_InvalMenus();
        return compat::noErr;
    }
    if (result == compat::noErr)
        ZvServices::Shell()->App_InvalMenus();
    return result;
}

OSStatus KeyDownEvent(Event& event)
{
    // Keys go to the front document, not to the document of the window that received the event.
    Document* document = ZvServices::View()->FrontDocument();
    const auto text = view::Utf8ToUtf16(event.text);
    if (!text)
        return kEventNotHandled;
    return HandleKeyBoardEvent(document, *text, event.keyCode, event.modifiers);
}

// Collects the rest of a click and reports the further presses and whether the button is still
// down. It stops on the double-click timeout, on movement beyond the slack, on a key after the
// release, or when the queue has nothing more for a released button.
ClickWait WaitForFurtherClicks(compat::Point press, double pressTime, int tolerance)
{
    using namespace compat;
    ClickWait wait;
    const double doubleClick = GetDoubleClickTime();
    double deadline = pressTime + doubleClick;
    // Half the tolerance in whole pixels: 5 gives 2, so a movement of 3 on either axis ends the
    // wait.
    const int slack = tolerance / 2;
    bool mouseUpSeen = false;
    static const std::vector<EventTypeSpec> mouseTypes = {
        {kEventClassMouse, kEventMouseDown},
        {kEventClassMouse, kEventMouseUp},
        {kEventClassMouse, kEventMouseMoved},
        {kEventClassMouse, kEventMouseDragged},
    };
    std::vector<EventTypeSpec> afterUp = mouseTypes;
    afterUp.push_back({kEventClassKeyboard, kEventRawKeyDown});
    afterUp.push_back({kEventClassKeyboard, kEventRawKeyRepeat});
    afterUp.push_back({kEventClassTextInput, kEventTextInputUnicodeForKeyEvent});
    for (;;) {
        // With the button up the click is over: a wait for a second one would hold back the
        // first click's work by the double-click time.
        const double left = wait.buttonDown ? deadline - GetCurrentEventTime() : kEventDurationNoWait;
        if (wait.buttonDown && left <= 0)
            break;
        Event next;
        // Only the click's own events are looked for: everything else (keys typed meanwhile
        // among them) stays queued in order and is dispatched after the click.
        if (ReceiveNextEvent(mouseUpSeen ? afterUp : mouseTypes, left, false, next) != noErr)
            break;
        if (next.eventClass != kEventClassMouse)
            break;  // a key after the mouse-up ends the wait; it stays queued
        if (next.kind == kEventMouseUp) {
            RemoveEventFromQueue(next.serial);
            wait.buttonDown = false;
            mouseUpSeen = true;
        } else if (next.kind == kEventMouseDown) {
            RemoveEventFromQueue(next.serial);
            ++wait.clickCount;
            wait.buttonDown = true;
            // A further press starts a new double-click period, so a third click is timed from the
            // second.
            deadline = GetCurrentEventTime() + doubleClick;
        } else {
            // The movement that ends the wait is left in the queue with the button still down,
            // which lets the caller begin a drag.
            if (std::abs(next.mouseLocation.x - press.x) > slack || std::abs(next.mouseLocation.y - press.y) > slack)
                break;
            RemoveEventFromQueue(next.serial);
        }
    }
    return wait;
}

// Window content size that shows the whole page, with the border on both sides. Scale is document
// units per pixel: a right edge of 600 at 0.5 gives 1200 pixels plus 20. Without a scale the page
// size is taken as pixels.
compat::Point DocumentIdealSize(const Document& document)
{
    const Page* main = document.GetMainPage();
    const double scale = main && main->GetScale() ? main->GetScale()->scale : 0;
    const qk::RectTemplate<double>& page = document.GetPageRect();
    const auto pixels = [scale](double v) { return RoundAwayFromZero(scale != 0 ? v / scale : v, v); };
    return {static_cast<std::int16_t>(pixels(page.right) + 2 * kMinDocumentBorder),
            static_cast<std::int16_t>(pixels(page.bottom) + 2 * kMinDocumentBorder)};
}

// Handles a press in the drawing area from start to finish, including a drag. Returns noErr on
// each path, so the press is not passed on.
OSStatus MouseDownEvent(Document* document, const qk::PointTemplate3D<short>& global, std::uint32_t modifiers,
                        std::uint16_t button, std::uint32_t ticks, int earlierClicks)
{
    if (!document)
        return compat::noErr;
    if (gSuspended) {
        ProcessSerialNumber current;
        if (GetCurrentProcess(current) == 0)
            SetFrontProcess(current);
    }
    UpdateObjectHit(*document, nullptr, false, false);
    // A tick of -1 means none is set; otherwise both are reset before the press is worked on.
    if (document->GetRulerTick(0) != -1 || document->GetRulerTick(1) != -1)
        TrackRulers(*document, -1, -1);
    // The idle timer stays paused until this function returns, which covers the context menu and
    // the tracking.
    StIdleTimerPause pause;
    if (button == 2 || (modifiers & compat::controlKey)) {
        ReportError(0, ZvServices::ContextMenus()->ContextMenu(*document, global.x, global.y), document);
        return compat::noErr;
    }
    if (button != 1)
        return compat::noErr;
    // The wait comes before the tool is called, because the tool needs the final click count and
    // whether a drag has begun. Ticks are turned back into seconds.
    ClickWait wait = WaitForFurtherClicks({global.x, global.y}, ticks / 60.0, Tolerance());
    wait.clickCount += earlierClicks;
    CwPortBase* port = document->GetPort();
    if (!port)
        return compat::noErr;
    const qk::PointTemplate3D<long> local = port->GlobalToCurPoint(global);
    std::shared_ptr<TrackingHandlerBase> tracker =
        ZvServices::Tools()->TrackWindow(*document, local, wait.clickCount, modifiers & compat::shiftKey,
                                         modifiers & compat::optionKey, modifiers & compat::cmdKey, wait.buttonDown);
    if (tracker && tracker->IsValid() && tracker->GetError() == 0) {
        tracker->PrepareTracking();
        // Tested again because PrepareTracking can itself leave the tracker invalid or in error.
        if (tracker->IsValid() && tracker->GetError() == 0)
            TrackingHandlerBase::SPerformTracking(tracker);
    }
    // This reference is dropped before the undo state is read, so work done by the tracker's
    // destructor is taken into account.
    tracker.reset();
    // If the click left something to undo, the menus are refreshed; otherwise the saved undo state
    // is discarded.
    if (ZvServices::Selection()->UndoEnabled(*document))
        ZvServices::Shell()->App_InvalMenus();
    else
        ZvServices::Selection()->CancelSavedUndo(*document);
    return compat::noErr;
}

// Entry point for the events of one window. Window events that reach the end of the second switch
// may close the undo record; cases that return directly bypass that step.
OSStatus DocWinEventHandler(compat::EventHandlerCallRef next, Event& event, compat::Window* window)
{
    using namespace compat;
    Document* document = WindowToDocument(window);
    // Closing comes first and returns at once, so no drawing context is held on the port while its
    // window goes away.
    if (event.eventClass == kEventClassWindow && event.kind == kEventWindowClose && document) {
        ErrCheck(0, CloseMyWindow(window), document);
        return noErr;
    }
    if (!document || !window)
        return kEventNotHandled;
    CwPortBase* port = document->GetPort();
    // What the event draws goes to the window: a context on its port for the event's duration,
    // origin at the top left.
    std::optional<StQuartzContextSetter> quartz;
    if (auto* carbon = dynamic_cast<CwPortMacCarbon*>(port); carbon && !carbon->GetRawQuartzContext())
        if (compat::CGContextRef context = carbon->CreateCGContext()) {
            // Quartz puts the origin at the bottom left with y going up. Moving by the height and
            // flipping y puts it at the top left: with a bottom of 600, y 10 lands at 590. An
            // existing context on the port is left as it is.
            compat::CGContextTranslateCTM(context, 0, static_cast<double>(carbon->GetRect().bottom));
            compat::CGContextScaleCTM(context, 1, -1);
            quartz.emplace(carbon, context);
        }
    const bool shift = event.modifiers & shiftKey;
    const bool option = event.modifiers & optionKey;
    const bool command = event.modifiers & cmdKey;

    switch (event.eventClass) {
    case kEventClassTextInput:
        return event.kind == kEventTextInputUnicodeForKeyEvent ? KeyDownEvent(event) : kEventNotHandled;
    case kEventClassMouse:
        if (event.kind == kEventMouseMoved) {
            if (GetNumEventsInQueue() > 0)
                return noErr;  // the cursor catches up on a later move
            if (port) {
                const qk::PointTemplate3D<long> p =
                    port->GlobalToCurPoint({event.mouseLocation.x, event.mouseLocation.y, 0});
                DocWindow_AdjustCursor(*document, {static_cast<short>(p.x), static_cast<short>(p.y), 0}, shift, option,
                                       command, shift);
                DocWindow_UpdateRulers(document, p);
            }
            return noErr;
        }
        if (event.kind == kEventMouseWheelMoved)
            return HandleWheel(*document, event);
        return kEventNotHandled;
    case kEventClassKeyboard:
        // A modifier key can change the cursor without a mouse movement, so the current position
        // is read from the port. The event is still reported as not handled, so others can see it
        // too.
        if (event.kind == kEventRawKeyModifiersChanged && port) {
            const qk::PointTemplate3D<long> p = port->GetMousePos();
            DocWindow_AdjustCursor(*document, {static_cast<short>(p.x), static_cast<short>(p.y), 0}, shift, option,
                                   command, shift);
            DocWindow_UpdateRulers(document, p);
        }
        return kEventNotHandled;
    case kEventClassWindow:
        break;
    default:
        return kEventNotHandled;
    }

    OSStatus result = kEventNotHandled;
    bool closeUndo = false;
    switch (event.kind) {
    case kEventWindowClickContentRgn:
        return HandleClickContent(*document, event);
    case kEventWindowDrawContent:
        if (port) {
            // A redraw is no long operation: no progress window comes up while it runs.
            SuppressStatusBar(true);
            DocWindow_Draw(document, *port);
            SuppressStatusBar(false);
        }
        result = noErr;
        closeUndo = true;
        break;
    case kEventWindowActivated:
        // The next handlers run before the document's own activation. Since they have already been
        // called, noErr is returned so that they do not get the event twice.
        CallNextEventHandler(next, event);
        ZvServices::View()->ActvtMyWindow(*document);
        CwToolBar::DocWindowActivated(document);
        ZvServices::Shell()->App_InvalMenus();
        ZvServices::GuiModel()->App_InvalGUI();
        if (port)
            DocWindow_Draw(document, *port);
        return noErr;
    case kEventWindowDeactivated:
        ZvServices::View()->DeActvtMyWindow(*document);
        ZvServices::Shell()->App_InvalMenus();
        ZvServices::GuiModel()->App_InvalGUI();
        return kEventNotHandled;
    case kEventWindowBoundsChanging:
        result = HandleBoundsChanging(*window, event);
        // Bounds that were accepted unchanged leave the undo record open.
        closeUndo = result == noErr;
        break;
    case kEventWindowDragCompleted:
        return HandleDragCompleted(*window);
    case kEventWindowBoundsChanged:
        result = HandleBoundsChanged(*document, *window, event);
        closeUndo = result == noErr;
        break;
    case kEventWindowZoom: {
        const qk::RectTemplate<short> area = Screen_GetRectWithinDockedToolBars();
        Doc_SetStandardState(document, &area);
        result = noErr;
        closeUndo = true;
        break;
    }
    case kEventWindowGetIdealSize: {
        const compat::Point size = DocumentIdealSize(*document);
        // The answer goes back in the event: the ideal content size as a rectangle at 0, 0.
        event.currentBounds = {0, 0, size.y, size.x};
        result = noErr;
        closeUndo = true;
        break;
    }
    // The maximum zoom size is prepared, but the result stays kEventNotHandled, so the event still
    // goes on to the next handler.
    case kEventWindowConstrain:
        ZvServices::View()->SSetupDocumentsMaxZoomSize(*document);
        closeUndo = true;
        break;
    default:
        return kEventNotHandled;
    }
    if (closeUndo)
        CloseUndoAfterWindowChange(*document);
    return result;
}

void InstallDocWinEventHandler(compat::Window* window)
{
    if (!window)
        return;
    // The callback keeps the bare window pointer, so the window must exist for as long as its
    // event target can call the handler.
    compat::InstallEventHandler(window->Target(), DocWinEventTypes(),
                                [window](compat::EventHandlerCallRef next, compat::Event& event) {
                                    return DocWinEventHandler(next, event, window);
                                });
}

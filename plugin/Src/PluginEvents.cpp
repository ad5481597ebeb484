/*
 * Turns browser events into document actions for one plugin instance and keeps the keyboard focus
 * state that decides which events it accepts. Handle_Event passes an event either to the X11 view
 * or to HandleCarbonEvent, which makes the view's document the global one, installs the event's
 * drawing context and then switches on the event kind. An update records the clip rectangle and
 * transform that later events draw with, because those may arrive with a context that has no
 * transform set. Guard objects undo the context, clip and re-entry changes on every return, so
 * their order of declaration matters.
 */
#include "PluginEvents.h"

#include "PluginCommands.h"
#include "PluginGlobals.h"
#include "PluginWind.h"
#include "PluginX11View.h"
#include "ZVPlugin.h"

#include "CommandDispatch.h"
#include "CwPortMacCarbon.h"
#include "CwStatusBar.h"
#include "DocWinEvents.h"
#include "Document.h"
#include "DocumentRulers.h"
#include "GuiCommands.h"
#include "GuiUpdate.h"
#include "HandleUtilities.h"
#include "InputPolling.h"
#include "PortGuards.h"
#include "WatchCursorTimer.h"
#include "ZvContextMenuService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "compatQuartz.h"

#include <cctype>

namespace {

// Time stamp of the last event that gave an instance the focus. It is shared by all instances, and
// mouse clicks are compared with it.
std::uint32_t sLastGetFocusTime = 0;

constexpr int kPluginSelectionTool = 6;
const ZVColor kRGBBlue(RGBColor{0, 0, 65535});

// The comparison is exact on purpose: it only has to recognise a context whose matrix was never
// changed, not one that is nearly the identity.
bool IsIdentity(const compat::CGAffineTransform& t)
{
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0;
}

// Written as a negated "greater than" so that a NaN size counts as empty along with zero and
// negative ones.
bool IsEmpty(const compat::CGRect& r) { return !(r.size.width > 0) || !(r.size.height > 0); }

// The right and bottom edges are outside: with left 0 and right 100, x = 99 is in and x = 100 is
// out.
bool Contains(const qk::RectTemplate<long>& r, const qk::PointTemplate3D<long>& p)
{
    return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom;
}

qk::PointTemplate3D<short> Global(const PluginEventRecord& event) { return {event.whereH, event.whereV, 0}; }

// Restores a flag on every way out.
class FlagRestore {
public:
    FlagRestore(bool& flag, bool value)
        : m_flag(flag)
        , m_old(flag)
    {
        // The old value was already taken in the initialiser list, so nested uses restore in the
        // right order. The flag is held by reference and must outlive this object.
        m_flag = value;
    }
    ~FlagRestore() { m_flag = m_old; }
    FlagRestore(const FlagRestore&) = delete;
    FlagRestore& operator=(const FlagRestore&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

// The cursor and the ruler marks for the mouse over the document's content.
bool AdjustCursor(Document& document, const PluginEventRecord& event)
{
    // While the button is held the cursor is left alone and the event counts as not handled.
    if (Mouse_IsDown())
        return false;
    CwPortBase* port = document.GetPort();
    if (!port)
        return false;
    const auto local = port->GlobalToCurPoint(Global(event));
    // Outside the content area the event still counts as handled, but neither the cursor nor the
    // ruler marks change.
    if (!Contains(document.GetContentArea(), local))
        return true;
    const bool shift = event.modifiers & kPluginShiftKey;
    const bool option = event.modifiers & kPluginOptionKey;
    const bool command = event.modifiers & kPluginCommandKey;
    ZvServices::View()->DocWindow_AdjustCursor(document, Global(event), shift, option, command, shift);
    DocWindow_UpdateRulers(&document, local);
    return true;
}

}  // namespace

std::uint32_t GetLastGetFocusTime() { return sLastGetFocusTime; }
void SetLastGetFocusTimeForTesting(std::uint32_t ticks) { sLastGetFocusTime = ticks; }

// Frames the port in blue and then narrows its clip to the area inside the frame, so that later
// drawing does not paint over the ring. For a port from 0 to 100 the frame is inset to 1..99 and
// the clip becomes 2..98. The clip stays narrowed on return, so the caller has to restore it;
// without focus neither the drawing nor the clip changes.
void DrawFocusRingForPluginAndPort(CZVPlugin* plugin, CwPortBase* port)
{
    if (!plugin || !port || !plugin->HasFocus())
        return;
    const qk::RectTemplate<long> r = port->GetRect();
    {
        const PenStateRestore pen(port);
        port->SetPenSize(2);
        port->SetForeColor(kRGBBlue);
        port->FrameRect({r.top + 1, r.left + 1, r.bottom - 1, r.right - 1});
    }
    port->SetClipRect({r.top + 2, r.left + 2, r.bottom - 2, r.right - 2});
}

// The view decides how the untyped pointer is read: as an X event when there is an X11 view,
// otherwise as a PluginEventRecord. A null pointer is refused before either cast.
bool CZVPlugin::Handle_Event(void* raw)
{
    const auto* view = dynamic_cast<const CZVPluginView*>(GetView());
    if (!view || !raw)
        return false;
    if (PluginX11View* x11 = view->GetX11View())
        return x11->HandleX(compat::NPXTranslateEvent(raw));
    return HandleCarbonEvent(*static_cast<const PluginEventRecord*>(raw));
}

bool CZVPlugin::HandleCarbonEvent(const PluginEventRecord& event)
{
    const auto* view = dynamic_cast<const CZVPluginView*>(GetView());
    if (!view)
        return false;
    // Handling an event can bring in another one for the same instance, for example during scroll
    // bar tracking. A nested null event is reported as handled without doing anything, and other
    // kinds are refused.
    if (m_inEvent)
        return event.what == kPluginNullEvent;
    const FlagRestore inEvent(m_inEvent, true);
    NPWindow* record = view->GetNPWindow();
    // A clip with no height or no width means nothing of the instance is visible, so the event is
    // dropped before any global state changes.
    if (!record || record->clipRect.top == record->clipRect.bottom || record->clipRect.left == record->clipRect.right)
        return false;
    const auto* drawing = static_cast<const NP_CGContext*>(record->window);
    auto context = drawing ? static_cast<compat::CGContextRef>(drawing->context) : nullptr;
    CwPortBase* port = view->GetPort();
    const void* topWindow = GetPluginList() ? GetPluginList()->GetTopBrowserWnd() : nullptr;

    // Quiet events need a top browser window; the others go on without one. An OS event is quiet
    // unless the top byte of its message is 1: 0x01000000 >> 24 gives 1 and is not quiet, while
    // 0x02000000 gives 2 and is.
    const bool quiet = event.what == kPluginNullEvent || (event.what == kPluginOSEvent && (event.message >> 24) != 1);
    if (!IsPluginSetupComplete() || !port || (quiet && !topWindow))
        return false;

    Document* previous = GetGlobalPluginDocument();
    Document* document = GetViewsDocument();
    SetGlobalPluginDocument(document);
    // Only a null event puts the current document back; after any other the user's drawing stays
    // the one menus, commands and scripts act on.
    struct NullRestore {
        bool active;
        Document* previous;
        // Runs on every return below. Since this object is declared before the drawing guards, it
        // is destroyed after them, when the port's context and clip are already restored.
        ~NullRestore()
        {
            if (!active)
                return;
            SetGlobalPluginDocument(previous);
            ToolbarIdleForDocument(previous);
        }
    } restore{event.what == kPluginNullEvent, previous};

    const compat::CGRect clip = context ? compat::CGContextGetClipBoundingBox(context) : compat::CGRect{};
    auto* browserPort = dynamic_cast<PluginWind*>(port);

    const auto focus = [&](bool gain) {
        if (gain) {
            // Only a real change of state invalidates the port and records the time. A repeated
            // gain must not move the time stamp, or it would cause further clicks to be ignored.
            if (!HasFocus()) {
                m_hasFocus = true;
                if (document && !ZvServices::ContextMenus()->GetContextMenuPage() &&
                    ZvServices::Tools()->GetCurrentTool() != kPluginSelectionTool)
                    ZvServices::Tools()->NothingLassoedInDocument(*document);
                port->InvalAll();
                sLastGetFocusTime = event.when;
            }
            return true;
        }
        // A loss reported while the user drags inside the port is ignored, so the drag keeps its
        // focus and any text editing stays open. The event still counts as handled.
        const bool dragging = Mouse_IsDown() && Contains(port->GetRect(), port->GetMousePos());
        if (HasFocus() && !dragging) {
            m_hasFocus = false;
            if (document)
                ZvServices::TextObjects()->EndDocumentEditing(*document);
            port->InvalAll();
        }
        return true;
    };

    // A missing context also ends up here, because its clip was set to an empty rectangle. Focus
    // changes need no drawing and are still processed; everything below can rely on a context that
    // is not null.
    if (IsEmpty(clip)) {
        if (event.what == kPluginGetFocus || event.what == kPluginLoseFocus)
            return focus(event.what == kPluginGetFocus);
        return false;
    }

    // The setter ends the context it installed, as it would one begun on the port: the browser
    // keeps its own reference.
    compat::CGContextRetain(context);
    const StQuartzContextSetter drawInto(port, context);
    const ClipRegionRestore clipRestore(port);
    if (event.what == kPluginMouseDown || event.what == kPluginAdjustCursor) {
        if (!Contains(port->GetRect(), port->GlobalToCurPoint(Global(event))))
            return false;
    }
    CwPortBase* guarded = port;
    const ZvBrowserStack guard(guarded);
    // An update draws with the context as the browser set it up. Other events get the offset saved
    // at the last update plus a vertical flip, but only if the matrix is still the identity, as
    // otherwise the flip would be applied twice.
    if (event.what != kPluginUpdate) {
        compat::CGRect kept = browserPort ? browserPort->GetPluginClipRect() : clip;
        if (IsIdentity(compat::CGContextGetCTM(context))) {
            compat::CGContextTranslateCTM(context, GetContextTransform().tx, GetContextTransform().ty);
            compat::CGContextScaleCTM(context, 1, -1);
        }
        // Insets the clip by 3 on each side: a 200 by 100 rectangle at the origin becomes 194 by
        // 94 at (3, 3).
        if (!IsEmpty(kept))
            compat::CGContextClipToRect(
                context,
                compat::CGRectMake(kept.origin.x + 3, kept.origin.y + 3, kept.size.width - 6, kept.size.height - 6));
    }

    const bool shift = event.modifiers & kPluginShiftKey;
    const bool option = event.modifiers & kPluginOptionKey;
    const bool command = event.modifiers & kPluginCommandKey;
    const bool control = event.modifiers & kPluginControlKey;

    switch (event.what) {
    case kPluginNullEvent:
        // Done before the focus test, so that a postponed redraw also reaches an instance without
        // focus.
        if (IsDelayingRedraw()) {
            SetDelayRedraw(false);
            port->InvalAll();
        }
        if (!HasFocus() || !document)
            return false;
        if (!WatchCursorTimer::WatchPresent())
            ZvServices::View()->App_IdleTasks(true);
        AdjustCursor(*document, event);
        CheckMemory();
        return true;
    case kPluginMouseDown: {
        // Ignores the click that brought the focus: with focus gained at 100, a click at 102 is
        // dropped and one at 103 is handled.
        if (!HasFocus() || !document || event.when <= sLastGetFocusTime + 2)
            return false;
        const auto local = port->GlobalToCurPoint(Global(event));
        // Scroll bars are tried before the document, so a click on a visible bar never reaches
        // MouseDownEvent. The inner block ends the tracking guards before the focus ring is drawn.
        for (const auto* bar : {&document->GetHScrollBar(), &document->GetVScrollBar()}) {
            if (*bar && (*bar)->IsVisible() && (*bar)->HitTest(local)) {
                {
                    CwPortBase* inner = port;
                    const ZvBrowserStack barGuard(inner);
                    const ClipRegionRestore barClip(port);
                    (*bar)->StartTrack(document, inner, local);
                }
                DrawFocusRingForPluginAndPort(this, port);
                return false;
            }
        }
        {
            CwPortBase* inner = port;
            const ZvBrowserStack clickGuard(inner);
            MouseDownEvent(document, Global(event), event.modifiers, 1, event.when);
            port->InvalAll();
        }
        DrawFocusRingForPluginAndPort(this, port);
        return true;
    }
    case kPluginKeyDown:
    case kPluginAutoKey: {
        if (!document)
            return false;
        // The low byte of the message is the character; the remaining bits are passed on
        // separately to CharacterEvent.
        std::uint16_t character = static_cast<std::uint8_t>(event.message & 0xFF);
        // Command without Control is looked up only as a menu shortcut and never typed as text.
        // Lower-case ASCII is raised first, so 'c' (99) is looked up as 'C' (67), while codes from
        // 128 up stay as they are. With no match the key is reported as not handled.
        if (command && !control) {
            const std::uint16_t key = character < 128 && std::islower(character)
                ? static_cast<std::uint16_t>(std::toupper(character))
                : character;
            if (const auto accelerator = SGetAcceleratorForKeyPress(key, shift, option, command)) {
                HandleCommand(accelerator->GetCommandNumber(), GetGlobalPluginDocument());
                port->InvalAll();
                return true;
            }
            return false;
        }
        ZVText* edited = document->AllObjects() ? document->AllObjects()->GetTitleBeingEdited() : nullptr;
        bool toCaption = false;
        compat::OSStatus status =
            CharacterEvent(document, edited, command, shift, option, character, event.message & ~0xFFu, toCaption);
        // CharacterEvent can hand the key over to the caption being edited. Its own status no
        // longer counts then, and the key is reported as handled.
        if (toCaption) {
            ZvServices::TextObjects()->TitleKey(*document, character, shift, option);
            status = 0;
        }
        ZvServices::Shell()->App_InvalMenus();
        port->InvalAll();
        return status == 0;
    }
    case kPluginUpdate:
        // Stored even if nothing is drawn below, because the following events that are not updates
        // take their clip from it.
        if (browserPort)
            browserPort->SetPluginClipRect(clip);
        if (record->width != 0 && record->height != 0 && document) {
            // Saved before drawing starts; later events use its translation when their context
            // arrives with an identity matrix.
            SetContextTransform(compat::CGContextGetCTM(context));
            if (browserPort)
                browserPort->SetEnvironment(1);
            SuppressStatusBar(true);
            // The ring has to come before the document, since it also sets the clip that keeps the
            // document's drawing inside it.
            DrawFocusRingForPluginAndPort(this, port);
            ZvServices::View()->DocWindow_Draw(*document);
            port->ValidateRect(port->GetRect());
            SuppressStatusBar(false);
            if (browserPort)
                browserPort->SetEnvironment(0);
        }
        return true;
    case kPluginActivate:
        return true;
    case kPluginGetFocus:
    case kPluginLoseFocus:
        return focus(event.what == kPluginGetFocus);
    case kPluginAdjustCursor:
        return HasFocus() && document && AdjustCursor(*document, event);
    default:
        return false;
    }
}

// The native side of a dialog window: making the dialog, its event handler, control hits, little
// arrows, the key filters and validation of edit texts, self-drawn items and the repeating timer.
#include "CwWindow.h"

#include "AppGlobals.h"
#include "Cursors.h"
#include "CwAlert.h"
#include "CwPortMacCarbon.h"
#include "NumberText.h"
#include "PlatformHooks.h"
#include "PortGuards.h"
#include "ResourceStrings.h"
#include "WindowUtilities.h"

#include "compatQuickDraw.h"

#include <locale>
#include <sstream>

namespace {

// The caret blink interval: the classic 32 ticks.
constexpr double kCaretTimeTicks = 32;

// The cast relies on CreateAllWindows having stored the CwWindow pointer as the window's RefCon. A
// null control or one whose dialog is no longer valid gives null, which callers must check.
CwWindow* WindowOfControl(compat::DialogItemRef control)
{
    if (!control || !compat::IsValidDialog(control->Owner()))
        return nullptr;
    return static_cast<CwWindow*>(control->Owner()->Window()->RefCon());
}

// The number at the start of the text as a standard input stream reads it; false when none.
template <typename Number>
bool ReadNumber(const std::string& text, Number& number)
{
    // The classic locale fixes the point as decimal sign, so localized text has to be converted
    // before it gets here. Reading stops at the first character that does not fit: "12abc" gives
    // 12. A number too large for the type counts as a failure.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    return static_cast<bool>(in >> number);
}

// Writes the corrected text back when it differs, and tells the window.
void WriteBack(compat::DialogItemRef control, const std::string& text)
{
    // Equal text ends here, without a redraw or a notification.
    if (text == control->Text())
        return;
    control->SetText(text);
    if (CwWindow* window = WindowOfControl(control))
        window->DrawItem(control->Number());
    CwWindow::NotifyTextFieldChanged(control);
}

// Whether to correct is judged by the value the window reads from the item, and the number passed
// in is then moved to the nearest limit. With truncate the limit loses its fraction: a maximum of
// 99.9 turns 150 into 99. Without a window or limits the number comes back unchanged.
template <typename Number>
Number Clamp(compat::DialogItemRef control, Number number, bool truncate)
{
    CwWindow* window = WindowOfControl(control);
    if (!window)
        return number;
    const int item = window->FindItemFromControl(control);
    if (window->WithinLimits(item, window->GetItemDouble(item)))
        return number;
    double minimum = 0, maximum = 0;
    window->GetLimits(item, minimum, maximum);
    if (minimum > number)
        number = truncate ? static_cast<Number>(static_cast<long long>(minimum)) : static_cast<Number>(minimum);
    if (maximum < number)
        number = truncate ? static_cast<Number>(static_cast<long long>(maximum)) : static_cast<Number>(maximum);
    return number;
}

}  // namespace

// ---- making the dialog ------------------------------------------------------------------------

void CwWindow::CreateAllWindows(int, int)
{
    // Both arguments are ignored; the layout comes from the dialog resource. If it cannot be made,
    // nothing below runs and the old port stays.
    SetNativeDialog(compat::GetNewDialog(m_resourceId));
    if (!m_dialog)
        return;
    const CwWindowRef window = m_dialog->Window();
    // The window owns its port, so one from an earlier call is deleted before the new one takes
    // its place.
    delete m_port;
    m_port = CwPortMacCarbon::SCreate(window);
    // This must be set before a validation runs, since WindowOfControl finds the window through
    // it.
    window->SetRefCon(this);
    PrepareItemDrawProcs();
    CollectDITL();
    // The callback holds a bare this pointer, so the handler must be removed before the window
    // object is destroyed. An event kind handled in EventProc has to be listed here too, or it
    // never arrives.
    m_handler = compat::InstallEventHandler(
        window->Target(),
        {{compat::kEventClassWindow, compat::kEventWindowClose},
         {compat::kEventClassMouse, compat::kEventMouseMoved},
         {compat::kEventClassMouse, compat::kEventMouseDragged},
         {compat::kEventClassMouse, compat::kEventMouseDown},
         {compat::kEventClassMouse, compat::kEventMouseUp},
         {compat::kEventClassControl, compat::kEventControlValueFieldChanged},
         {compat::kEventClassControl, compat::kEventControlHit},
         {compat::kEventClassKeyboard, compat::kEventRawKeyDown}},
        [this](compat::EventHandlerCallRef next, compat::Event& event) { return EventProc(next, event); });
}

// Every user pane draws through the port: its graphic (when it has one), then the window's hook.
void CwWindow::PrepareItemDrawProcs()
{
    std::vector<int> items;
    GetItemIdentifiers(items);
    for (const int item : items)
        if (ItemType(item) == ItemTypeUserPane) {
            const compat::DialogItemRef control = GetItemControlRef(item);
            control->SetReference(this);
            // The item number is captured, so drawing needs no search for the control.
            control->SetDrawProc([this, item](compat::DialogItemRef) { UserItemDrawProc(item); });
        }
}

void CwWindow::CollectDITL()
{
    std::vector<int> items;
    GetItemIdentifiers(items);
    for (const int item : items)
        if (ItemType(item) == ItemTypeLittleArrows) {
            const compat::DialogItemRef control = GetItemControlRef(item);
            control->SetReference(this);
            // This callback captures nothing and gets the window from the control's reference, so
            // SetReference above is required. The item number is looked up again at each call.
            control->SetAction([](compat::DialogItemRef arrows, compat::ControlPartCode part) {
                auto* window = static_cast<CwWindow*>(arrows->Reference());
                window->TrackControl(window->FindItemFromControl(arrows), part);
            });
        }
}

void CwWindow::SetEditTextFilters()
{
    std::vector<int> items;
    GetItemIdentifiers(items);
    for (const int item : items) {
        if (ItemType(item) != ItemTypeEditText)
            continue;
        const compat::DialogItemRef control = GetItemControlRef(item);
        // The choice depends on the bindings, so variables must be assigned before this runs; an
        // edit text bound later keeps the filter it was given here.
        switch (AssignedAs(item)) {
        case 2:
            control->SetValidation(integerValidation);
            control->SetKeyFilter(integerFilter);
            break;
        case 3:
            control->SetValidation(doubleValidation);
            control->SetKeyFilter(doubleFilter);
            break;
        // This takes in both text bindings and edit texts with no binding.
        default:
            control->SetValidation(allCharsValidation);
            control->SetKeyFilter(allCharsFilter);
        }
    }
}

int CwWindow::FindItemFromControl(compat::DialogItemRef control)
{
    // The test of control keeps a null argument from matching an item that has no control; the
    // answer is then -1.
    for (const auto& [item, kind] : m_kinds)
        if (control && GetItemControlRef(item) == control)
            return item;
    return -1;
}

// ---- events -----------------------------------------------------------------------------------

compat::OSStatus CwWindow::EventProc(compat::EventHandlerCallRef, compat::Event& event)
{
    using namespace compat;
    if (event.eventClass == kEventClassWindow && event.kind == kEventWindowClose) {
        // Closing only hides the dialog. Returning noErr marks the event as handled, so the
        // standard close does not dispose of the window and it can be shown again.
        Show(false);
        return noErr;
    }
    if (event.eventClass == kEventClassKeyboard) {
        // Return typed straight after the text: the idle pass that enables the default button may
        // not have run since the last key, and the Return would be lost on a dimmed button.
        if (event.keyCode == kKeyCodeReturn || event.keyCode == kKeyCodeKeypadEnter)
            OnIdle();
        // The key is passed on, so the default button still receives the Return.
        return eventNotHandledErr;
    }
    if (event.eventClass == kEventClassControl) {
        const auto control = static_cast<DialogItemRef>(event.control);
        // This is stored before any hook runs, because OnItemChanged and HandleControlHit read the
        // member rather than rely on their argument. An unknown control gives -1 and is left to
        // others.
        m_lastControlItem = static_cast<std::int16_t>(FindItemFromControl(control));
        if (m_lastControlItem <= 0)
            return eventNotHandledErr;
        if (event.kind == kEventControlHit) {
            // The control's new state is set first, then the change is reported. A hit ends here
            // as handled, while a changed value field is passed on after the hooks.
            HandleControlHit(m_lastControlItem, control, event.part);
            OnItemChanged(m_lastControlItem);
            return noErr;
        }
        if (event.kind == kEventControlValueFieldChanged) {
            OnItemHit(m_lastControlItem);
            OnItemChanged(m_lastControlItem);
        }
        return eventNotHandledErr;
    }
    if (event.eventClass == kEventClassMouse && m_port) {
        if (gSuspended)
            BringToFront();
        LongPoint point =
            m_port->GlobalToCurPoint(CwPortBase::ShortPoint(event.mouseLocation.x, event.mouseLocation.y, 0));
        // The shift comes before the bounds test, so both the test and the hooks see the moved
        // point: y 30 becomes 6.
        if (IsPluginVersion())
            point.y -= 24;
        const LongRect r = m_port->GetRect();
        // Left and top are inside, right and bottom are not: a port from 0 to 200 takes x 199 but
        // not 200.
        if (!(r.left <= point.x && point.x < r.right && r.top <= point.y && point.y < r.bottom))
            return eventNotHandledErr;
        if (event.kind == kEventMouseDown) {
            OnMouseDown(point);
            TrackPopup(FindItem(point, true));
        } else if (event.kind == kEventMouseUp) {
            // The release of the second click reports a double click in place of a mouse up; its
            // press has already gone to OnMouseDown.
            if (event.clickCount == 2)
                OnMouseDblClick(point);
            else
                OnMouseUp(point);
        } else if (event.kind == kEventMouseMoved || event.kind == kEventMouseDragged) {
            // Moves with the button down come as drags here; they are moves to the window.
            Cursor_ArrowCursor();
            OnMouseMove(point);
        }
    }
    // Mouse events are passed on even after the hooks ran, so the standard handling of controls
    // still takes place.
    return eventNotHandledErr;
}

void CwWindow::HandleControlHit(int item, compat::DialogItemRef control, compat::ControlPartCode)
{
    if (item == 0 || !control)
        return;
    switch (ItemType(item)) {
    case ItemTypeRadio:
        SetRadio(item);
        break;
    case ItemTypeCheckBox: {
        const int mark = GetCheck(item);
        // A box that was mixed when CollectIndeterminateCheckMarks ran goes round from mixed to
        // on, off and mixed again. Other boxes switch between on and off, and one that became
        // mixed later leaves that state at the first click.
        const bool openedMixed =
            std::find(m_mixedCheckBoxes.begin(), m_mixedCheckBoxes.end(), item) != m_mixedCheckBoxes.end();
        SetCheck(item,
                 mark == kCheckMixed ? kCheckOn
                                     : (mark == kCheckOn ? kCheckOff : (openedMixed ? kCheckMixed : kCheckOn)));
        break;
    }
    default:
        break;
    }
    // The new mark is already in place, so the model is given the state after the click.
    OnItemHit(item);
    const ItemTypeEnum role = ItemRole(item);
    if (role == ItemTypeButton || role == ItemTypeCheckBox || role == ItemTypeRadio)
        SetPushed(item);
    TrackPopup(m_lastControlItem);
    // The value is stored a second time so that the model has what the item holds after
    // TrackPopup.
    SyncItemToModel(m_lastControlItem);
}

// ---- little arrows ----------------------------------------------------------------------------

void CwWindow::TrackControl(int item, compat::ControlPartCode part)
{
    // The arrows step by 1 and the page parts by 10; a part of another kind returns before
    // anything is changed or drawn.
    int step = 0;
    switch (part) {
    case compat::kControlUpButtonPart:
        step = 1;
        break;
    case compat::kControlDownButtonPart:
        step = -1;
        break;
    case compat::kControlPageUpPart:
        step = 10;
        break;
    case compat::kControlPageDownPart:
        step = -10;
        break;
    default:
        return;
    }
    if (ItemType(item) != ItemTypeLittleArrows)
        return;
    OnSpinControlChanged(item, step);
    // The number has been written by now, so the arrows and their edit text are redrawn at once
    // with the port in place, not at the next update.
    ZvPortStack current(m_port);
    DrawItem(item);
    if (const int edit = FindSpinControlledItem(item); edit > 0)
        DrawItem(edit);
}

int CwWindow::FindSpinControlledItem(int arrows)
{
    // Arrows and edit text are paired by position alone: the nearest edit text to the left at the
    // same height wins. With arrows starting at 100 and edit texts ending at 60 and 90, the gaps
    // are 40 and 10, so the second is taken. Moving items in the layout can therefore change the
    // pairing.
    const compat::Rect a = GetItemRect(arrows);
    int found = -1;
    int bestGap = 0;
    std::vector<int> items;
    GetItemIdentifiers(items);
    for (const int item : items) {
        if (ItemType(item) != ItemTypeEditText)
            continue;
        const compat::Rect r = GetItemRect(item);
        // Touching edges still count, but an edit text reaching past the left edge of the arrows
        // does not.
        if (r.right > a.left || r.top > a.bottom || r.bottom < a.top)
            continue;
        const int gap = a.left - r.right;
        // An equal gap keeps the item found first.
        if (found == -1 || gap < bestGap) {
            found = item;
            bestGap = gap;
        }
    }
    return found;
}

// ---- key filters and validation -----------------------------------------------------------------

void CwWindow::NotifyTextFieldChanged(compat::DialogItemRef control) { compat::NotifyDialogItemChanged(control); }

bool CwWindow::integerFilter(compat::DialogItemRef control, unsigned char character)
{
    // Control characters and delete must pass, or backspace, tab and the arrow keys would stop
    // working in the field.
    if (character < 0x20 || character == 0x7F || (character >= '0' && character <= '9')) {
        NotifyTextFieldChanged(control);
        return true;
    }
    // A minus passes at any position and sends no notification. The validation reads just the
    // leading number, so "1-2" is taken as 1.
    if (character == '-')
        return true;
    PlayMacAlertSound(0);
    return false;
}

bool CwWindow::doubleFilter(compat::DialogItemRef control, unsigned char character)
{
    // The cast makes a separator above 0x7F compare equal where char is signed. Other characters
    // are left to integerFilter, so letters, an exponent's "e" included, are refused with the
    // alert sound.
    if (character == static_cast<unsigned char>(IU_GetIntlChar(0))) {
        NotifyTextFieldChanged(control);
        return true;
    }
    return integerFilter(control, character);
}

bool CwWindow::allCharsFilter(compat::DialogItemRef control, unsigned char)
{
    NotifyTextFieldChanged(control);
    return true;
}

void CwWindow::integerValidation(compat::DialogItemRef control)
{
    int number = 0;
    // A text without a number stays as it is.
    if (!ReadNumber(control->Text().substr(0, 255), number))
        return;
    // The text is rebuilt from the number, which drops leading zeros and trailing characters:
    // "007x" becomes "7" when that is within the limits.
    WriteBack(control, std::to_string(Clamp(control, number, true)));
}

void CwWindow::doubleValidation(compat::DialogItemRef control)
{
    double number = 0;
    // The text is brought into the form the classic stream reads, and converted back before it is
    // written to the control.
    if (!ReadNumber(Uninternationalize(control->Text().substr(0, 255), true, false, false), number))
        return;
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // The stream's default format keeps six significant digits, so 3.14159265 is written back as
    // 3.14159.
    out << Clamp(control, number, false);
    WriteBack(control, Internationalize(out.str(), true, false, false));
}

void CwWindow::allCharsValidation(compat::DialogItemRef control) { NotifyTextFieldChanged(control); }

// ---- drawing ----------------------------------------------------------------------------------

void CwWindow::DrawInWindowContext(const std::function<void(CwPortMacCarbon&)>& draw)
{
    // Drawing needs a Carbon port and a native window; without either, draw is not called.
    auto* port = dynamic_cast<CwPortMacCarbon*>(m_port);
    const CwWindowRef window = GetWindow();
    if (!port || !window)
        return;
    // A context begun here is ended by the setter.
    compat::CGContextRef context = nullptr;
    // A context already set on the port is reused, so drawing may be nested. In that case the
    // local context stays null.
    if (!port->GetQuartzContext()) {
        if (compat::QDBeginCGContext(compat::GetWindowPort(window), &context) != compat::noErr || !context)
            return;
        // Quartz counts y from the bottom and the port from the top. Moving by the content height
        // and then flipping maps y 20 in a window 300 high to 280; the two calls cannot be
        // swapped.
        compat::CGContextTranslateCTM(context, 0, window->Bounds(compat::WindowRegion::Content).Height());
        compat::CGContextScaleCTM(context, 1, -1);
    }
    StQuartzContextSetter setter(port, context);
    draw(*port);
}

void CwWindow::UserItemDrawProc(int item)
{
    // The graphic is painted first because it erases the item's area; the hook then draws on top.
    DrawInWindowContext([this, item](CwPortMacCarbon& port) {
        DoButtonItemDrawProc(item, port);
        DoItemDrawProc(item, port);
    });
}

// ---- self-drawn items ---------------------------------------------------------------------

void CwWindow::LoadCIconHandle(int item, int iconId)
{
    m_iconIds[item] = iconId;
    auto graphic = std::make_shared<ItemGraphic>();
    auto swatch = [](double r, double g, double b) { return ZVColor(r, g, b, 1.0); };
    switch (iconId) {
    case 11501:
        graphic->swatch = swatch(1, 0, 0);
        break;
    case 11502:
        graphic->swatch = swatch(1, 1, 0);
        break;
    case 11503:
        graphic->swatch = swatch(0, 1, 0);
        break;
    case 11504:
        graphic->swatch = swatch(0, 1, 1);
        break;
    case 11505:
        graphic->swatch = swatch(0, 0, 1);
        break;
    case 11506:
        graphic->swatch = swatch(1, 0, 1);
        break;
    case 11507:
    case 11528:
        graphic->swatch = swatch(1, 1, 1);
        break;
    default:
        // The listed ids become plain colour swatches and need no image. Another id only gets a
        // name here, such as "cicn_11600" for 11600, and the image is looked up at each draw.
        if ((iconId >= 11508 && iconId <= 11523) || iconId == 11500 || iconId == 11527)
            graphic->swatch = swatch(0, 0, 0);
        else
            graphic->name = "cicn_" + std::to_string(iconId);
    }
    m_graphics[item] = std::move(graphic);
    // An existing static item is kept, since it holds the enabled, highlighted and pushed state
    // that drawing reads. No redraw is asked for here, unlike in ChangeItemRectColor.
    if (!GetStaticItem(item))
        MakeStaticItem(item);
    m_kinds[item] = ItemTypeUserPane;
}

void CwWindow::ChangeItemRectColor(int item, int left, int top, int right, int bottom, const ZVColor& colour)
{
    auto graphic = std::make_shared<ItemGraphic>();
    graphic->swatch = colour;
    // The four numbers are distances inward from the item's edges, not coordinates: with 10 on the
    // left and right, an item from 0 to 100 is painted from 10 to 90.
    graphic->insetLeft = left;
    graphic->insetTop = top;
    graphic->insetRight = right;
    graphic->insetBottom = bottom;
    // The new graphic replaces an icon loaded before, but m_iconIds is not touched, so GetIconId
    // still gives the old id.
    m_graphics[item] = std::move(graphic);
    if (!GetStaticItem(item))
        MakeStaticItem(item);
    m_kinds[item] = ItemTypeUserPane;
    InvalItem(item);
}

std::shared_ptr<ItemGraphic> CwWindow::GetGraphic(int item)
{
    const auto found = m_graphics.find(item);
    return found == m_graphics.end() ? nullptr : found->second;
}

int CwWindow::GetIconId(int item) const
{
    const auto found = m_iconIds.find(item);
    return found == m_iconIds.end() ? 0 : found->second;
}

void CwWindow::DoButtonItemDrawProc(int item, CwPortBase& port)
{
    const std::shared_ptr<ItemGraphic> graphic = GetGraphic(item);
    auto* quartz = dynamic_cast<CwPortMacCarbon*>(&port);
    if (!graphic || !quartz)
        return;
    ZvPortStack current(&port);
    const compat::Rect r = GetItemRect(item);
    // The erased area is one unit larger on each side because the highlight below covers that same
    // area. Erasing less would leave its edge behind, and the translucent black would darken with
    // each redraw.
    const LongRect grown(r.top - 1, r.left - 1, r.bottom + 1, r.right + 1);
    quartz->SetThemeBrush(1);  // the dialog background
    quartz->EraseRect(grown);
    quartz->SetThemeBrush(0);
    // A swatch takes precedence over a name. If the named image is not found, just the erased
    // background remains.
    if (graphic->swatch) {
        PenStateRestore pen(quartz);
        quartz->SetForeColor(*graphic->swatch);
        quartz->PaintRect(LongRect(r.top + graphic->insetTop, r.left + graphic->insetLeft,
                                   r.bottom - graphic->insetBottom, r.right - graphic->insetRight));
    } else if (const compat::CGImageRef image = GetImageResource(graphic->name)) {
        quartz->RenderNativeImage(image, r, 0);
        // The image belongs to this method once it is returned, so it is released after each draw.
        compat::CGImageRelease(image);
    }
    const StaticItem* state = GetStaticItem(item);
    // A disabled item gets no shading. When an item is both highlighted and pushed, the highlight
    // decides and the lighter 0.25 is used.
    if (state && state->enabled && (state->highlighted || state->pushCount != 0)) {
        PenStateRestore pen(quartz);
        quartz->ResetPenState();
        quartz->SetForeColor(ZVColor(0, 0, 0, state->highlighted ? 0.25 : 0.5));
        quartz->PaintRoundRect(grown, 8, 8);
        quartz->ResetPenState();
    }
}

// ---- the repeating timer ----------------------------------------------------------------------

void CwWindow::StartTimer()
{
    if (!m_dialog)
        return;
    // A timer already running is removed first, so a second call does not leave two of them
    // ticking.
    StopTimer();
    // The first tick comes without delay, then one about every 0.53 seconds (32 / 60). The
    // callback holds a bare this pointer, so StopTimer must run before the window is destroyed.
    m_timer = compat::InstallEventLoopTimer(0, kCaretTimeTicks / 60.0, [this](compat::EventLoopTimerRef) {
        if (!m_port)
            return;
        // OnTimer expects global coordinates and converts them back itself, so the port's local
        // mouse position is converted here.
        const CwPortBase::ShortPoint global = m_port->CurToGlobalPoint(m_port->GetMousePos());
        OnTimer(LongPoint(global.x, global.y, 0));
    });
}

void CwWindow::StopTimer()
{
    if (m_timer && compat::IsEventLoopTimerInstalled(m_timer))
        compat::RemoveEventLoopTimer(m_timer);
    // Clearing the reference lets StopTimer be called again, or before any start, without effect.
    m_timer = nullptr;
}

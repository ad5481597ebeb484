/*
 * Runs dialogs as windows that hold a numbered list of items, and draws those items with cairo.
 * Window events enter through HandleEvent, which passes them to drawing, mouse or key code; a
 * click or key that activates an item leaves through HitDialogItem as a control event sent to the
 * window's own target, where the program's handlers pick it up. One registry shared by the process
 * links windows to dialogs, sheets to parents, and holds the four parameter texts. Dialogs are
 * registered by NewDialogFromTemplates and leave the registry in their destructor, which is what
 * makes IsValidDialog work.
 */
#include "compatDialogs.h"

#include "compatEvents.h"
#include "compatHeadless.h"
#include "compatInput.h"
#include "compatMenus.h"
#include "compatPlatform.h"
#include "compatScrap.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace compat {

namespace {

// The state shared by all dialogs. An entry in byWindow means the dialog is alive; sheetParents
// has an entry only while a sheet is attached to a parent, and parentWatches has at most one
// handler per parent, however many sheets it carries.
struct DialogRegistry {
    std::map<WindowRef, DialogRef> byWindow;
    std::map<WindowRef, WindowRef> sheetParents;
    // Per parent window with sheets: the handler that takes its sheets away when it goes.
    std::map<WindowRef, EventHandlerRef> parentWatches;
    std::array<std::string, 4> paramTexts;
};

DialogRegistry& Registry()
{
    static DialogRegistry registry;
    return registry;
}

// Compares the pointer with the list of open windows without following it, so it can be asked
// about a window that is already gone.
bool WindowExists(WindowRef window)
{
    const auto windows = GetWindowList();
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// The sheet's parent forgotten, and the parent's watch removed when it has no sheet left.
void ForgetSheet(WindowRef sheet)
{
    auto& registry = Registry();
    const auto found = registry.sheetParents.find(sheet);
    if (found == registry.sheetParents.end())
        return;
    // The parent is copied out first, since the erase ends the life of the entry that found points
    // to. With this sheet erased, a match in the loop below can only be another sheet of the same
    // parent, which still needs the watch.
    const WindowRef parent = found->second;
    registry.sheetParents.erase(found);
    for (const auto& [other, otherParent] : registry.sheetParents)
        if (otherParent == parent)
            return;
    if (const auto watch = registry.parentWatches.find(parent); watch != registry.parentWatches.end()) {
        // A window gone takes its handlers with it.
        if (WindowExists(parent))
            RemoveEventHandler(watch->second);
        registry.parentWatches.erase(watch);
    }
}

// Kinds not listed here, such as static text, separators, progress bars and user panes, let a
// click fall through to an item below them or leave the event unhandled for other handlers.
bool TakesClicks(FourCharCode kind)
{
    for (const FourCharCode k :
         {FourCC("push"), FourCC("bevl"), FourCC("cbox"), FourCC("rdio"), FourCC("lbox"), FourCC("popb"),
          FourCC("tabs"), FourCC("etxt"), FourCC("eutx"), FourCC("larr"), FourCC("dist")})
        if (kind == k)
            return true;
    return false;
}

bool IsEditText(FourCharCode kind) { return kind == FourCC("etxt") || kind == FourCC("eutx"); }

// The one test for focus, used by both SetFocusItem and AdvanceFocus: a hidden or inactive item is
// passed over, and of the clickable kinds only edit fields and lists qualify.
bool TakesFocus(const DialogItem& item)
{
    return item.IsVisible() && item.IsActive() && (IsEditText(item.Kind()) || item.Kind() == FourCC("lbox"));
}

bool HasRows(FourCharCode kind) { return kind == FourCC("lbox") || kind == FourCC("popb") || kind == FourCC("tabs"); }

// Every semicolon separates two rows, so empty rows are kept: "a;b;" gives "a", "b" and an empty
// third row. Only a wholly empty text gives no rows.
std::vector<std::string> SplitRows(const std::string& text)
{
    std::vector<std::string> rows;
    if (text.empty())
        return rows;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        rows.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return rows;
        start = end + 1;
    }
}

// The length of the UTF-8 character that ends the text (1 for a stray byte).
std::size_t LastCharacterLength(const std::string& text)
{
    // Walks back over continuation bytes, those of the form 10xxxxxx, to the lead byte. For the
    // bytes 61 C3 A9 the last byte is a continuation and C3 is not, so the length is 2. The limit
    // of 4 is the longest UTF-8 character.
    std::size_t length = 1;
    while (length < text.size() && length < 4 &&
           (static_cast<unsigned char>(text[text.size() - length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// The event carries the item's address in its control field, and handlers cast it back, so the
// item has to be alive when the event is handled, not just when it is made.
Event ControlEvent(EventKind kind, DialogItem& item, ControlPartCode part)
{
    Event event;
    event.eventClass = kEventClassControl;
    event.kind = kind;
    event.time = GetCurrentEventTime();
    event.window = item.Owner()->Window();
    event.control = &item;
    event.part = part;
    event.command = item.Command();
    return event;
}

}  // namespace

// ---- items -----------------------------------------------------------------------------------

DialogItem::DialogItem(DialogRef owner, int number, const DialogItemTemplate& item)
    : m_owner(owner)
    , m_number(number)
    , m_kind(item.kind)
    , m_bounds(item.bounds)
    , m_value(item.value)
    , m_minimum(item.minimum)
    , m_maximum(std::max(item.minimum, item.maximum))
    , m_visible(item.visible)
    , m_active(item.active)
{
    // A check box or radio button is on or off: a template that gives no range (the maximum
    // defaults to 0) must not pin it off.
    if ((m_kind == FourCC("cbox") || m_kind == FourCC("rdio")) && m_maximum <= m_minimum)
        m_maximum = static_cast<std::int16_t>(m_minimum + 1);
    // Kinds with rows take the title as their row list and leave the text empty. A pop-up or tabs
    // control has a value that counts rows from 1, so its maximum is raised to the row count:
    // "A;B;C" with a maximum of 0 gets 3. A list keeps its choice in the selected row instead.
    if (HasRows(m_kind)) {
        m_rows = SplitRows(item.title);
        if (m_kind != FourCC("lbox"))
            m_maximum = std::max<std::int16_t>(m_maximum, static_cast<std::int16_t>(m_rows.size()));
    } else {
        m_text = item.title;
    }
    // Clamped last, after the maximum has settled: a check box with value 1 and range 0 to 0 has
    // by now been widened to 0 to 1 and stays on.
    m_value = std::clamp(m_value, m_minimum, m_maximum);
}

// Asks for a redraw of the item's area plus one unit on each side. The window is looked up first
// because an item can be changed after its window has closed.
void DialogItem::Invalidate()
{
    if (m_owner && WindowExists(m_owner->Window()))
        m_owner->Window()->InvalRect(
            Rect{static_cast<std::int16_t>(m_bounds.top - 1), static_cast<std::int16_t>(m_bounds.left - 1),
                 static_cast<std::int16_t>(m_bounds.bottom + 1), static_cast<std::int16_t>(m_bounds.right + 1)});
}

// Invalidated twice: once for the area the item leaves, once for the area it moves to.
void DialogItem::SetBounds(const Rect& bounds)
{
    Invalidate();
    m_bounds = bounds;
    Invalidate();
}

// Setting a text drops the selection, so the next typed character is added to it and does not
// replace it. TypeCharacter relies on this after the first character of a new entry.
void DialogItem::SetText(std::string text)
{
    m_text = std::move(text);
    m_textSelected = false;
    Invalidate();
}

void DialogItem::SetValue(std::int16_t value)
{
    m_value = std::clamp(value, m_minimum, m_maximum);
    Invalidate();
}

// The range never inverts: with a maximum of 5, a minimum of 10 lifts the maximum to 10 as well,
// and the value follows to 10.
void DialogItem::SetMinimum(std::int16_t minimum)
{
    m_minimum = minimum;
    m_maximum = std::max(m_maximum, m_minimum);
    SetValue(m_value);
}

// A maximum below the minimum is raised to the minimum. Passing the present value through SetValue
// pulls it back into the new range and redraws.
void DialogItem::SetMaximum(std::int16_t maximum)
{
    m_maximum = std::max(maximum, m_minimum);
    SetValue(m_value);
}

// With draw false the flag changes but no redraw is asked for. A hidden item cannot keep the
// focus; the flag is set before AdvanceFocus runs, so the search already passes this item over.
void DialogItem::SetVisible(bool visible, bool draw)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    if (draw)
        Invalidate();
    if (!visible && m_owner && m_owner->FocusItem() == m_number)
        m_owner->AdvanceFocus(true);
}

void DialogItem::SetActive(bool active)
{
    m_active = active;
    Invalidate();
}

// A row index past the end appends.
void DialogItem::InsertRow(std::size_t row, std::string text)
{
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(std::min(row, m_rows.size())), std::move(text));
    Invalidate();
}

// Keeps the selection on the same row content: with row 3 selected, removing row 1 makes it 2, and
// removing row 3 itself leaves -1, no selection. An index out of range changes nothing.
void DialogItem::RemoveRow(std::size_t row)
{
    if (row >= m_rows.size())
        return;
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
    if (m_selectedRow == static_cast<int>(row))
        m_selectedRow = -1;
    else if (m_selectedRow > static_cast<int>(row))
        --m_selectedRow;
    Invalidate();
}

// Any index outside the rows clears the selection, so the stored value is either -1 or an index
// valid at the time of the call.
void DialogItem::SetSelectedRow(int row)
{
    m_selectedRow = row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
    Invalidate();
}

// ---- dialogs ---------------------------------------------------------------------------------

Dialog::Dialog(WindowRef window, const std::vector<DialogItemTemplate>& items)
    : m_window(window)
{
    for (const DialogItemTemplate& item : items)
        AppendItem(item);
    // Installed after the items exist, so no event meets a half-filled dialog. The handler
    // captures this and lives as long as the window, which the destructor closes. HandleEvent
    // sorts out which events matter.
    InstallEventHandler(window->Target(), {}, [this](EventHandlerCallRef, Event& event) { return HandleEvent(event); });
}

// The registry entry goes first, so code that runs while the window closes already finds the
// dialog invalid. The window may have been closed before the dialog, hence the check.
Dialog::~Dialog()
{
    Registry().byWindow.erase(m_window);
    ForgetSheet(m_window);
    if (WindowExists(m_window))
        DisposeWindow(m_window);
}

// Numbers follow the order of appending and start at 1. Each item has its own allocation, so a
// reference handed out earlier stays good when the vector grows.
DialogItemRef Dialog::AppendItem(const DialogItemTemplate& item)
{
    m_items.push_back(std::unique_ptr<DialogItem>(new DialogItem(this, static_cast<int>(m_items.size()) + 1, item)));
    m_items.back()->Invalidate();
    return m_items.back().get();
}

// Gives null for a number out of range. That includes 0, which stands for no item in the focus.
DialogItemRef Dialog::Item(int number) const
{
    return number >= 1 && number <= CountItems() ? m_items[static_cast<std::size_t>(number - 1)].get() : nullptr;
}

// A number that names no item, an item that cannot take the focus, and the item that already has
// it are all ignored. The old and the new item are both redrawn, since the focus mark moves
// between them.
void Dialog::SetFocusItem(int item)
{
    const DialogItem* target = Item(item);
    if (!target || !TakesFocus(*target) || item == m_focus)
        return;
    if (const DialogItemRef old = Item(m_focus))
        old->Invalidate();
    m_focus = item;
    // A field that takes the focus has its whole text selected: a remembered entry is replaced by
    // what is typed, not added to.
    if (IsEditText(target->Kind()))
        Item(item)->SelectWholeText();
    Item(item)->Invalidate();
}

// Tries each item once, wrapping round, and comes to the current one last. Among 5 items, forward
// from 4 tries 5, then (3 + 2) % 5 + 1 = 1; backward from 1 tries 5.
void Dialog::AdvanceFocus(bool forward)
{
    const int count = CountItems();
    for (int step = 1; step <= count; ++step) {
        // With nothing focused, 0 makes the first forward candidate item 1, and 1 makes the first
        // backward candidate the last item.
        const int start = m_focus > 0 ? m_focus : (forward ? 0 : 1);
        // The second "+ count) % count" is needed because % keeps the sign in C++: from item 1
        // backward among 5, (0 - 1) % 5 is -1, which becomes 4 and then item 5.
        const int candidate = ((start - 1 + (forward ? step : -step)) % count + count) % count + 1;
        if (TakesFocus(*Item(candidate))) {
            if (candidate != m_focus) {
                SetFocusItem(candidate);
            } else if (IsEditText(Item(candidate)->Kind())) {
                // Tabbing round to the only field selects its text as well.
                Item(candidate)->SelectWholeText();
            }
            return;
        }
    }
    // Reached only when no item can take the focus, or there are no items.
    m_focus = 0;
}

// Static text has ^0 to ^3 replaced by the parameter texts: "Save ^0?" with the first text "Plan"
// shows "Save Plan?". Any other use of ^ stays as it is, and inserted texts are not searched
// again, so a ^1 inside one is shown literally. Other kinds return their text unchanged.
std::string Dialog::DisplayText(int item) const
{
    const DialogItem* target = Item(item);
    if (!target)
        return {};
    std::string text = target->Text();
    if (target->Kind() != FourCC("stxt"))
        return text;
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3') {
            shown += Registry().paramTexts[static_cast<std::size_t>(text[i + 1] - '0')];
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

OSStatus Dialog::HandleEvent(Event& event)
{
    if (event.eventClass == kEventClassWindow && event.kind == kEventWindowDrawContent) {
        DrawItems();
        // Reported as not handled so that other handlers for the same draw event still get their
        // turn.
        return eventNotHandledErr;
    }
    if (event.eventClass == kEventClassMouse && event.kind == kEventMouseDown && event.mouseButton == 1) {
        // Item bounds count from the content's corner while the mouse position is global: with
        // content at left 200 and top 100, a click at 250, 180 becomes 50, 80.
        const Rect content = m_window->Bounds(WindowRegion::Content);
        return MouseDown(Point{static_cast<std::int16_t>(event.mouseLocation.x - content.left),
                               static_cast<std::int16_t>(event.mouseLocation.y - content.top)});
    }
    if (event.eventClass == kEventClassKeyboard &&
        (event.kind == kEventRawKeyDown || event.kind == kEventRawKeyRepeat)) {
        // A key can hit a button whose handler disposes of this dialog. The result is kept in this
        // local, so nothing of the dialog is read once KeyDown returns.
        bool handled = false;
        KeyDown(event.keyCode, event.text, event.modifiers, handled);
        return handled ? noErr : eventNotHandledErr;
    }
    return eventNotHandledErr;
}

// The last matching item wins, which is the one drawn on top, because DrawItems paints in the same
// order. Edit fields only take the focus and send no hit; the other kinds end in HitDialogItem.
OSStatus Dialog::MouseDown(Point local)
{
    DialogItem* hit = nullptr;
    for (const auto& item : m_items)
        if (item->IsVisible() && item->IsActive() && TakesClicks(item->Kind()) && item->Bounds().Contains(local))
            hit = item.get();
    if (!hit)
        return eventNotHandledErr;
    const FourCharCode kind = hit->Kind();
    if (IsEditText(kind)) {
        SetFocusItem(hit->Number());
        // The click puts the caret at the end of the text.
        hit->m_textSelected = false;
        hit->Invalidate();
        return noErr;
    }
    if (kind == FourCC("lbox")) {
        SetFocusItem(hit->Number());
        // The same row height is used in DrawOne, and the two must agree. A click below the last
        // row keeps the selection but still sends a hit.
        const int row = (local.y - hit->Bounds().top) / kDialogListRowHeight;
        if (row < static_cast<int>(hit->Rows().size()))
            hit->SetSelectedRow(row);
    } else if (kind == FourCC("popb")) {
        MenuRef menu = nullptr;
        if (CreateNewMenu(0, 0, menu) != noErr)
            return noErr;
        for (const std::string& row : hit->Rows())
            AppendMenuItemText(menu, row, 0, 0, nullptr);
        const Rect content = m_window->Bounds(WindowRegion::Content);
        const std::uint32_t chosen = PopUpMenuSelect(menu, static_cast<std::int16_t>(content.top + hit->Bounds().top),
                                                     static_cast<std::int16_t>(content.left + hit->Bounds().left),
                                                     static_cast<MenuItemIndex>(std::max<int>(hit->Value(), 1)));
        // Released before the choice is examined, so both ways out free the menu. The low 16 bits
        // hold the chosen entry, counted from 1 like the item's value; 0 means nothing was chosen,
        // and then neither the value changes nor a hit is sent.
        ReleaseMenu(menu);
        const auto entry = static_cast<std::int16_t>(chosen & 0xFFFF);
        if (entry == 0)
            return noErr;
        hit->SetValue(entry);
    } else if (kind == FourCC("larr")) {
        // TrackArrows sends its own hit when the button is released, so falling through would send
        // a second one.
        TrackArrows(*hit, local);
        return noErr;
    }
    HitDialogItem(hit);
    return noErr;
}

void Dialog::TrackArrows(DialogItem& item, Point local)
{
    // The upper half is the up arrow: with bounds from 10 to 32 the middle is 21, so 20 is up and
    // 21 is down. The part is fixed at the press and does not follow the mouse.
    const ControlPartCode part =
        local.y < (item.Bounds().top + item.Bounds().bottom) / 2 ? kControlUpButtonPart : kControlDownButtonPart;
    const int number = item.Number();
    auto report = [&] {
        if (const DialogItemRef live = Item(number); live && live->m_action)
            live->m_action(live, part);
    };
    report();
    // The action runs once at the press, again after 0.3 seconds, then every 0.05 seconds while
    // the button stays down. The longer first wait lets a short click count as a single step.
    double wait = 0.3;
    for (;;) {
        Event released;
        const OSStatus status = ReceiveNextEvent({{kEventClassMouse, kEventMouseUp}}, wait, true, released);
        // The button state is checked as well as the event, so the loop also ends if the mouse-up
        // was taken from the queue elsewhere.
        if (status == noErr || !(GetCurrentButtonState() & 1))
            break;
        report();
        wait = 0.05;
    }
    if (const DialogItemRef live = Item(number))
        HitDialogItem(live, part);
}

// Return, Enter, Escape and Tab are dealt with before the focused field sees anything, so they
// never become text. What is left needs a focused edit field; without one the key stays unhandled
// and can go on to other handlers.
void Dialog::KeyDown(std::uint32_t keyCode, const std::string& text, std::uint32_t modifiers, bool& handled)
{
    // A missing, hidden or inactive button leaves the key unhandled. Otherwise the key counts as
    // handled, whatever status the hit returns.
    auto hitIfLive = [this](int number) {
        const DialogItemRef item = Item(number);
        if (!item || !item->IsVisible() || !item->IsActive())
            return false;
        HitDialogItem(item);
        return true;
    };
    if (keyCode == kKeyCodeReturn || keyCode == kKeyCodeKeypadEnter) {
        handled = hitIfLive(m_defaultItem);
        return;
    }
    if (keyCode == kKeyCodeEscape) {
        handled = hitIfLive(m_cancelItem);
        return;
    }
    if (keyCode == kKeyCodeTab) {
        AdvanceFocus((modifiers & shiftKey) == 0);
        handled = true;
        return;
    }
    DialogItem* field = Item(m_focus);
    if (!field || !IsEditText(field->Kind()))
        return;
    if (keyCode == kKeyCodeDelete) {
        // The filter sees backspace as 0x08 and may refuse it; the key counts as handled even
        // then. A selected text is removed whole, otherwise the last character goes with all its
        // bytes.
        if (!field->m_keyFilter || field->m_keyFilter(field, 0x08)) {
            std::string shortened = field->IsTextSelected() ? std::string() : field->Text();
            if (!shortened.empty())
                shortened.erase(shortened.size() - LastCharacterLength(shortened));
            field->SetText(std::move(shortened));
        }
        handled = true;
        return;
    }
    // Only paste and select all are taken. Any other command key returns unhandled and types
    // nothing into the field.
    if (modifiers & cmdKey) {
        if (text == "v" || text == "V") {
            ScrapRef scrap = nullptr;
            std::string pasted;
            // UTF-8 text is preferred and plain text is the fallback. The pasted text goes in as a
            // whole through InsertDialogItemText, which validates the field, and does not pass the
            // key filter.
            if (GetCurrentScrap(scrap) == noErr &&
                (GetScrapFlavorData(scrap, kScrapFlavorTypeUTF8Text, pasted) == noErr ||
                 GetScrapFlavorData(scrap, kScrapFlavorTypeText, pasted) == noErr)) {
                if (field->IsTextSelected())
                    field->SetText({});
                InsertDialogItemText(field, pasted);
            }
            handled = true;
        } else if (text == "a" || text == "A") {
            field->SelectWholeText();
            handled = true;
        }
        return;
    }
    if (text.empty())
        return;
    // One event may bring several characters. They are passed on one by one with their
    // continuation bytes: 61 C3 A9 becomes "a" and then the two bytes C3 A9, so the filter is
    // asked once per character.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
            ++length;
        TypeCharacter(*field, text.substr(at, length));
        at += length;
    }
    handled = true;
}

void Dialog::TypeCharacter(DialogItem& item, const std::string& character)
{
    // Taken before the filter runs, because the item cannot be asked for its number if the filter
    // has closed the dialog.
    const int number = item.Number();
    // The filter gets only the first byte, so for a character beyond ASCII it sees the lead byte,
    // for example 0xC3 for the bytes C3 A9.
    if (item.m_keyFilter && !item.m_keyFilter(&item, static_cast<unsigned char>(character[0])))
        return;
    // The filter may have closed the dialog.
    if (IsValidDialog(this) && Item(number)) {
        DialogItem& field = *Item(number);
        // The first character replaces a selected text and SetText clears the selection, so the
        // following ones append: with "old" selected, typing n and e gives "n", then "ne".
        field.SetText(field.IsTextSelected() ? character : field.Text() + character);
    }
}

// ---- drawing ---------------------------------------------------------------------------------

void Dialog::DrawItems()
{
    if (!WindowExists(m_window))
        return;
    cairo_t* cr = cairo_create(m_window->Surface());
    for (const auto& item : m_items)
        if (item->IsVisible())
            DrawOne(cr, *item);
    cairo_destroy(cr);
}

// Draws one item at once instead of waiting for a draw event, then presents only that item's
// bounds. In a hidden window the surface is updated but nothing is presented.
void Dialog::DrawItem(int number)
{
    DialogItem* item = Item(number);
    if (!item || !item->IsVisible() || !WindowExists(m_window))
        return;
    cairo_t* cr = cairo_create(m_window->Surface());
    DrawOne(cr, *item);
    cairo_destroy(cr);
    if (m_window->IsVisible())
        PresentWindowSurface(m_window, item->Bounds());
}

void Dialog::DrawOne(cairo_t* cr, DialogItem& item)
{
    const FourCharCode kind = item.Kind();
    // An item's own drawing function replaces the built-in look entirely, including the white
    // background. A user pane without one is left blank.
    if (item.m_draw || kind == FourCC("upan")) {
        if (item.m_draw)
            item.m_draw(&item);
        return;
    }
    const Rect& r = item.Bounds();
    const double x = r.left, y = r.top, w = r.Width(), h = r.Height();
    // Paired with the restore at the end: the clip keeps long texts inside the item and must not
    // carry over to the next item drawn with the same context.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const double ink = item.IsActive() ? 0.0 : 0.6;
    cairo_set_source_rgb(cr, ink, ink, ink);
    cairo_set_line_width(cr, 1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    auto text = [&](const std::string& s, double left, double baseline) {
        cairo_move_to(cr, left, baseline);
        cairo_show_text(cr, s.c_str());
    };
    auto frame = [&](double fx, double fy, double fw, double fh) {
        // The half unit puts a line of width 1 on whole pixels: at x = 10 its centre is 10.5 and
        // it covers 10 to 11. Without it the line would be smeared over two pixels.
        cairo_rectangle(cr, fx + 0.5, fy + 0.5, fw - 1, fh - 1);
        cairo_stroke(cr);
    };
    auto triangle = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_line_to(cr, x3, y3);
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    // The entry a pop-up or tabs control shows (its value counts from 1).
    auto chosenRow = [&item]() -> std::string {
        const int row = item.Value() - 1;
        return row >= 0 && row < static_cast<int>(item.Rows().size()) ? item.Rows()[static_cast<std::size_t>(row)]
                                                                      : std::string();
    };
    const double baseline = y + h / 2 + 4;
    if (kind == FourCC("push") || kind == FourCC("bevl")) {
        frame(x, y, w, h);
        // A second frame inside the first marks the default button, the one Return hits.
        if (item.Owner()->DefaultItem() == item.Number())
            frame(x + 1, y + 1, w - 2, h - 2);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, item.Text().c_str(), &extents);
        text(item.Text(), x + (w - extents.x_advance) / 2, baseline);
    } else if (kind == FourCC("cbox") || kind == FourCC("rdio")) {
        const double box = std::min(12.0, h), by = y + (h - box) / 2;
        if (kind == FourCC("cbox")) {
            frame(x, by, box, box);
            // Value 1 draws a cross and value 2 a short bar. A radio button below knows only the
            // dot for 1.
            if (item.Value() == 1) {
                cairo_move_to(cr, x + 2, by + 2);
                cairo_line_to(cr, x + box - 2, by + box - 2);
                cairo_move_to(cr, x + box - 2, by + 2);
                cairo_line_to(cr, x + 2, by + box - 2);
                cairo_stroke(cr);
            } else if (item.Value() == 2) {
                cairo_rectangle(cr, x + 3, by + box / 2 - 1, box - 6, 2);
                cairo_fill(cr);
            }
        } else {
            cairo_arc(cr, x + box / 2, by + box / 2, box / 2 - 0.5, 0, 2 * M_PI);
            cairo_stroke(cr);
            if (item.Value() == 1) {
                cairo_arc(cr, x + box / 2, by + box / 2, box / 4, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        }
        text(item.Text(), x + box + 4, baseline);
    } else if (IsEditText(kind)) {
        frame(x, y, w, h);
        const bool focused = item.Owner()->FocusItem() == item.Number();
        if (focused)
            frame(x + 1, y + 1, w - 2, h - 2);
        // Painted before the text so that the text lies on top, and held to the field's inner
        // width. The inner save and restore bring the ink colour back for the text.
        if (focused && item.IsTextSelected() && !item.Text().empty()) {
            cairo_text_extents_t extents;
            cairo_text_extents(cr, item.Text().c_str(), &extents);
            cairo_save(cr);
            cairo_set_source_rgb(cr, 0.7, 0.82, 1.0);
            cairo_rectangle(cr, x + 2, y + 2, std::min(extents.x_advance + 2, w - 4), h - 4);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        text(item.Text(), x + 3, baseline);
    } else if (kind == FourCC("stxt")) {
        double top = y + 11;
        // Wrapped after the parameter texts are put in, as they change the length of the lines.
        for (const std::string& line : WrapDialogText(item.Owner()->DisplayText(item.Number()), w)) {
            text(line, x, top);
            top += kDialogTextLineHeight;
        }
    } else if (kind == FourCC("lbox")) {
        frame(x, y, w, h);
        for (std::size_t row = 0; row < item.Rows().size(); ++row) {
            const double top = y + static_cast<double>(row) * kDialogListRowHeight;
            // The selected row is a bar in the ink colour with white text; the ink is set again
            // after each row so that the next one is not drawn white on white.
            if (static_cast<int>(row) == item.SelectedRow()) {
                cairo_rectangle(cr, x + 1, top + 1, w - 2, kDialogListRowHeight - 1);
                cairo_fill(cr);
                cairo_set_source_rgb(cr, 1, 1, 1);
            }
            text(item.Rows()[row], x + 3, top + 12);
            cairo_set_source_rgb(cr, ink, ink, ink);
        }
    } else if (kind == FourCC("popb")) {
        frame(x, y, w, h);
        text(chosenRow(), x + 4, baseline);
        triangle(x + w - 12, y + h / 2 - 2, x + w - 4, y + h / 2 - 2, x + w - 8, y + h / 2 + 3);
    } else if (kind == FourCC("larr")) {
        frame(x, y, w, h);
        triangle(x + w / 2, y + 2, x + w - 2, y + h / 2 - 2, x + 2, y + h / 2 - 2);
        triangle(x + w / 2, y + h - 2, x + w - 2, y + h / 2 + 2, x + 2, y + h / 2 + 2);
    } else if (kind == FourCC("prgb")) {
        frame(x, y, w, h);
        const int span = item.Maximum() - item.Minimum();
        // An empty range would divide by zero, so it draws only the frame. With a width of 102, a
        // range of 0 to 50 and a value of 25, the bar is 100 * 25 / 50 = 50 wide.
        if (span > 0) {
            cairo_rectangle(cr, x + 1, y + 1, (w - 2) * (item.Value() - item.Minimum()) / span, h - 2);
            cairo_fill(cr);
        }
    } else if (kind == FourCC("sepa")) {
        cairo_move_to(cr, x, y + std::floor(h / 2) + 0.5);
        cairo_line_to(cr, x + w, y + std::floor(h / 2) + 0.5);
        cairo_stroke(cr);
    } else if (kind == FourCC("dist")) {
        // Points down when the value is not 0 and to the right when it is 0.
        if (item.Value())
            triangle(x + 1, y + 3, x + 11, y + 3, x + 6, y + 10);
        else
            triangle(x + 3, y + 1, x + 10, y + 6, x + 3, y + 11);
    } else {
        // Tabs, group boxes and pictures: their frame; a group box's or tab's title at the top.
        frame(x, y + (kind == FourCC("pict") ? 0 : 6), w, h - (kind == FourCC("pict") ? 0 : 6));
        const std::string title = kind == FourCC("tabs") ? chosenRow() : item.Text();
        if (!title.empty())
            text(title, x + 8, y + 10);
    }
    cairo_restore(cr);
}

// ---- text ------------------------------------------------------------------------------------

double DialogTextWidth(const std::string& text)
{
    // One measuring context for the process: the toy font API measures as it draws.
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    // Built on the first call and kept for good. The widths hold for drawn text only while DrawOne
    // uses the same face and size, so a change of font has to be made in both places.
    static cairo_t* cr = [] {
        cairo_t* made = cairo_create(surface);
        cairo_select_font_face(made, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(made, kDialogTextSize);
        return made;
    }();
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // The advance counts trailing spaces, which the ink width would not. That is why
    // WrapDialogText strips them before it measures.
    return extents.x_advance;
}

// Breaks at line ends first, then between words, and last inside words that are too wide. If ten
// characters fit, "hello big world" gives "hello big" and "world". Blank lines between paragraphs
// are kept, those at the end are dropped, and an empty text gives no lines.
std::vector<std::string> WrapDialogText(const std::string& text, double width)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            std::size_t next = paragraph.find(' ', at);
            // A word keeps the space after it, so joining words restores the text, and a run of
            // spaces yields words that are just one space.
            next = next == std::string::npos ? paragraph.size() : next + 1;
            const std::string word = paragraph.substr(at, next - at);
            at = next;
            std::string joined = line + word;
            while (!joined.empty() && joined.back() == ' ')
                joined.pop_back();
            if (line.empty() || DialogTextWidth(joined) <= width) {
                line += word;
            } else {
                while (!line.empty() && line.back() == ' ')
                    line.pop_back();
                lines.push_back(line);
                line = word;
            }
            // A word wider than the item breaks between characters (never inside one's bytes).
            const auto trimmedWidth = [](std::string shown) {
                while (!shown.empty() && shown.back() == ' ')
                    shown.pop_back();
                return DialogTextWidth(shown);
            };
            // Each round moves at least one byte from the line to the result, so the loop ends
            // even when the width is too small for a single character.
            while (trimmedWidth(line) > width && line.size() > 1) {
                std::size_t cut = line.size() - 1;
                while (cut > 1 && DialogTextWidth(line.substr(0, cut)) > width)
                    --cut;
                // A continuation byte at the cut means the cut lies inside a character, so it
                // moves back: for the bytes 61 61 C3 A9 a cut at 3 becomes 2.
                while (cut > 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
                    --cut;
                lines.push_back(line.substr(0, cut));
                line = line.substr(cut);
            }
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        // Also runs for an empty paragraph, which is how "a\n\nb" becomes three lines with an
        // empty one in the middle.
        lines.push_back(line);
        if (end >= text.size())
            break;
        // A carriage return and line feed together end one line.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    // A text ending in a line break has produced an empty last line, which would add height to an
    // alert; "a\n" counts as one line.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// ---- creation --------------------------------------------------------------------------------

DialogRef NewDialogFromTemplates(const DialogTemplate& dialog, const std::vector<DialogItemTemplate>& items,
                                 WindowClass windowClass)
{
    // The caller gets a reference, not ownership to delete by hand: DisposeDialog ends the dialog,
    // and its destructor closes this window. The registry entry is made only after the items are
    // built, so lookups find nothing before then.
    const WindowRef window = CreateNewWindow(windowClass, dialog.goAway ? kWindowCloseBoxAttribute : 0, dialog.bounds);
    window->SetTitle(dialog.title);
    const DialogRef created = new Dialog(window, items);
    Registry().byWindow[window] = created;
    return created;
}

// Builds a dialog from two resources: the template names the item list by its ID. Both are decoded
// before a window is made, so a missing or malformed resource gives null and leaves nothing to
// clean up.
DialogRef GetNewDialog(std::int16_t id)
{
    const Handle templateBytes = GetResource(kDialogTemplateResType, id);
    if (!templateBytes)
        return nullptr;
    const auto dialog = DecodeDialogTemplate(std::string_view(*templateBytes, GetHandleSize(templateBytes)));
    if (!dialog)
        return nullptr;
    const Handle itemBytes = GetResource(kDialogItemListResType, dialog->itemsID);
    if (!itemBytes)
        return nullptr;
    const auto items = DecodeDialogItemList(std::string_view(*itemBytes, GetHandleSize(itemBytes)));
    if (!items)
        return nullptr;
    return NewDialogFromTemplates(*dialog, *items);
}

// A null pointer or one that is not registered is ignored, which allows a call for a dialog that a
// handler has already disposed of.
void DisposeDialog(DialogRef dialog)
{
    if (IsValidDialog(dialog))
        delete dialog;
}

DialogRef GetDialogFromWindow(WindowRef window)
{
    const auto found = Registry().byWindow.find(window);
    return found == Registry().byWindow.end() ? nullptr : found->second;
}

// Only compares addresses and never follows the pointer, so it may be asked about a dialog that is
// gone. It searches the values, as the map is keyed by window.
bool IsValidDialog(DialogRef dialog)
{
    if (!dialog)
        return false;
    for (const auto& entry : Registry().byWindow)
        if (entry.second == dialog)
            return true;
    return false;
}

// Replaces all four texts at once. They are read each time static text is drawn, so an open dialog
// shows the new ones at its next redraw; none is asked for here.
void ParamText(const std::array<std::string, 4>& texts) { Registry().paramTexts = texts; }

const std::array<std::string, 4>& GetParamTexts() { return Registry().paramTexts; }

// Sends the event at once and returns what the handlers answered. The item's visibility and active
// state are not checked here; the mouse and key code do that before calling. A handler may dispose
// of the dialog, so callers should not use the item afterwards without looking it up again.
OSStatus HitDialogItem(DialogItemRef item, ControlPartCode part)
{
    if (!item || !WindowExists(item->Owner()->Window()))
        return paramErr;
    Event event = ControlEvent(kEventControlHit, *item, part);
    return SendEventToEventTarget(event, item->Owner()->Window()->Target());
}

// The counterpart of HitDialogItem for a changed value: same checks and same target, but a
// different event kind and no part.
OSStatus NotifyDialogItemChanged(DialogItemRef item)
{
    if (!item || !WindowExists(item->Owner()->Window()))
        return paramErr;
    Event event = ControlEvent(kEventControlValueFieldChanged, *item, kControlNoPart);
    return SendEventToEventTarget(event, item->Owner()->Window()->Target());
}

// Adds at the end of the text, where the caret is. A selected text is kept, so a caller that wants
// it replaced empties the field first, as the paste code does. Items other than edit fields are
// ignored.
void InsertDialogItemText(DialogItemRef item, const std::string& text)
{
    if (!item || !IsEditText(item->Kind()))
        return;
    item->SetText(item->Text() + text);
    item->Validate();
}

void ShowSheetWindow(WindowRef sheet, WindowRef parent)
{
    if (!sheet || !parent)
        return;
    const Rect content = parent->Bounds(WindowRegion::Content);
    const Rect own = sheet->Bounds(WindowRegion::Content);
    // Centred on the parent and hung from the top of its content: a parent at 100 with width 600
    // and a sheet of 420 give 100 + 180 / 2 = 190.
    sheet->Move(static_cast<std::int16_t>(content.left + (content.Width() - own.Width()) / 2), content.top);
    // A sheet has one parent at a time. Dropping the old link first also removes the old parent's
    // watch if this was its last sheet.
    ForgetSheet(sheet);
    Registry().sheetParents[sheet] = parent;
    // A sheet goes with its window: left shown, it would be taken for a sheet of a later window made
    // where this one was, and keep that window from saving.
    if (!Registry().parentWatches.count(parent))
        Registry().parentWatches[parent] = InstallEventHandler(
            parent->Target(), {{kEventClassWindow, kEventWindowDispose}}, [parent](EventHandlerCallRef, Event&) {
                auto& registry = Registry();
                registry.parentWatches.erase(parent);  // the handler goes with the window
                for (auto it = registry.sheetParents.begin(); it != registry.sheetParents.end();) {
                    if (it->second != parent) {
                        ++it;
                        continue;
                    }
                    // The sheet is copied and its entry erased before Hide is called, so the map
                    // no longer links it to the closing parent by then. Sheets are hidden here,
                    // not disposed of.
                    WindowRef sheet = it->first;
                    it = registry.sheetParents.erase(it);
                    if (WindowExists(sheet))
                        sheet->Hide();
                }
                return eventNotHandledErr;
            });
    sheet->Show();
    SelectWindow(sheet);
}

// A window that is not attached as a sheet is left alone, so a second call does nothing. The
// dialog behind the sheet stays alive and can be shown again.
void HideSheetWindow(WindowRef sheet)
{
    if (!sheet || !Registry().sheetParents.count(sheet))
        return;
    ForgetSheet(sheet);
    sheet->Hide();
}

// Gives null for a window that is not attached as a sheet, including one that was hidden through
// HideSheetWindow or lost its parent.
WindowRef GetSheetParent(WindowRef sheet)
{
    const auto found = Registry().sheetParents.find(sheet);
    return found == Registry().sheetParents.end() ? nullptr : found->second;
}

// Acts only in headless runs. The answer is an item number counted from 1, so for an alert 2 means
// the cancel button. False means nothing was queued: the dialog is not valid, no answer is
// waiting, or no item has that number.
bool PostScriptedAnswer(DialogRef dialog)
{
    if (!IsValidDialog(dialog) || !IsHeadless())
        return false;
    const std::optional<int> answer = GetHeadless().TakeAnswer();
    if (!answer)
        return false;
    DialogItem* item = dialog->Item(*answer);
    if (!item)
        return false;
    // Queued and not sent directly, because RunStandardAlert calls this before its modal loop is
    // running. The event holds the item's address, so the dialog must stay alive until the event
    // has been handled.
    PostEventToQueue(ControlEvent(kEventControlHit, *item, kControlButtonPart));
    return true;
}

}  // namespace compat

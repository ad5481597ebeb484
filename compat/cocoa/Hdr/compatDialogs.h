// Dialogs: a window made from a 'DLOG' template and its 'DITL' item list, whose items are
// controls kept here (kind, rectangle, text, value, limits, rows, visible and active flags).
//
// The item model is the truth in both backends; compat draws the items into the window's surface
// (the same pixels headless and under GTK); an item with a draw procedure (every user pane the
// program draws) is drawn by it instead.
// Items are numbered from 1 in list order. Texts are UTF-8.
//
// The dialog's own event handler, the oldest one on its window (so the program's handlers see
// every event first), does what the system does with a dialog's input:
// - a mouse-down on a visible, active control item sends kEventControlHit (control, part,
//   command) to the window; on an edit text it moves the keyboard focus there; on a list box it
//   selects the row under the point (rows are kDialogListRowHeight high) first; on a pop-up
//   button it shows the entries as a pop-up menu and takes the one chosen; on little arrows it
//   calls the item's action procedure with the part under the mouse (upper half 20, lower half
//   21) at once, after 0.3 s and then every 0.05 s while the button stays down, and sends the hit
//   when it goes up;
// - Return and Enter hit the default item, Escape the cancel item (when visible and active), Tab
//   moves the focus to the next edit text (Shift-Tab: the previous);
// - a typed character goes to the focused edit text: its key filter sees the character's first
//   byte and may refuse it (then nothing is inserted); Delete (backspace) is filtered as 0x08 and
//   removes the last character. Command-V pastes the clipboard's text. The caret is always at the
//   end of the text. A change that is not a typed key (a paste, InsertDialogItemText) runs the
//   item's validation procedure afterwards.
#pragma once

#include "compatCarbonTypes.h"
#include "compatControls.h"
#include "compatResources.h"
#include "compatWindows.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace compat {

class Dialog;
class DialogItem;
using DialogRef = Dialog*;
using DialogItemRef = DialogItem*;

inline constexpr int kDialogListRowHeight = 16;
// The part code of a hit on a button-like control.
inline constexpr ControlPartCode kControlButtonPart = 10;
// Commands of the buttons of standard alerts and sheets.
inline constexpr std::uint32_t kHICommandOK = FourCC("ok  ");
inline constexpr std::uint32_t kHICommandCancel = FourCC("not!");
inline constexpr std::uint32_t kHICommandOther = FourCC("othr");

// True passes the character on to the field; false refuses it.
using KeyFilterProc = std::function<bool(DialogItemRef item, unsigned char character)>;
using ValidationProc = std::function<void(DialogItemRef item)>;
using ItemActionProc = std::function<void(DialogItemRef item, ControlPartCode part)>;
using ItemDrawProc = std::function<void(DialogItemRef item)>;

class DialogItem {
public:
    DialogItem(const DialogItem&) = delete;
    DialogItem& operator=(const DialogItem&) = delete;

    FourCharCode Kind() const { return m_kind; }
    DialogRef Owner() const { return m_owner; }
    int Number() const { return m_number; }

    const Rect& Bounds() const { return m_bounds; }
    void SetBounds(const Rect& bounds);

    // The title or text data.
    const std::string& Text() const { return m_text; }
    void SetText(std::string text);

    // The value stays within minimum and maximum (a maximum below the minimum is raised to it).
    std::int16_t Value() const { return m_value; }
    std::int16_t Minimum() const { return m_minimum; }
    std::int16_t Maximum() const { return m_maximum; }
    void SetValue(std::int16_t value);
    void SetMinimum(std::int16_t minimum);
    void SetMaximum(std::int16_t maximum);

    bool IsVisible() const { return m_visible; }
    // Hiding or showing invalidates the item when `draw` is set.
    void SetVisible(bool visible, bool draw = true);
    bool IsActive() const { return m_active; }
    void SetActive(bool active);

    // Rows of a list box, entries of a pop-up button (from its title, split at ";"), names of tabs.
    const std::vector<std::string>& Rows() const { return m_rows; }
    // At `row` (past the end: appended).
    void InsertRow(std::size_t row, std::string text);
    void RemoveRow(std::size_t row);
    // The selected row of a list box (-1 none).
    int SelectedRow() const { return m_selectedRow; }
    void SetSelectedRow(int row);
    // Whether an edit field's whole text is selected, so that typing replaces it: so it is when the
    // field takes the focus; a click in it, typing or a new text puts the caret at the end.
    bool IsTextSelected() const { return m_textSelected; }

    void* Reference() const { return m_reference; }
    void SetReference(void* reference) { m_reference = reference; }
    std::uint32_t Command() const { return m_command; }
    void SetCommand(std::uint32_t command) { m_command = command; }

    void SetKeyFilter(KeyFilterProc filter) { m_keyFilter = std::move(filter); }
    void SetValidation(ValidationProc validation) { m_validation = std::move(validation); }
    // Runs the validation procedure, when there is one.
    void Validate()
    {
        if (m_validation)
            m_validation(this);
    }
    void SetAction(ItemActionProc action) { m_action = std::move(action); }
    void SetDrawProc(ItemDrawProc draw) { m_draw = std::move(draw); }

    // Marks the item's rectangle invalid in its window.
    void Invalidate();

private:
    friend class Dialog;
    DialogItem(DialogRef owner, int number, const DialogItemTemplate& item);
    // Selects the whole text (typing replaces it) and redraws the field.
    void SelectWholeText()
    {
        m_textSelected = true;
        Invalidate();
    }

    DialogRef m_owner;
    int m_number;
    FourCharCode m_kind;
    Rect m_bounds;
    std::string m_text;
    std::int16_t m_value;
    std::int16_t m_minimum;
    std::int16_t m_maximum;
    bool m_visible;
    bool m_active;
    std::vector<std::string> m_rows;
    int m_selectedRow = -1;
    bool m_textSelected = false;
    void* m_reference = nullptr;
    std::uint32_t m_command = 0;
    KeyFilterProc m_keyFilter;
    ValidationProc m_validation;
    ItemActionProc m_action;
    ItemDrawProc m_draw;
};

class Dialog {
public:
    ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    WindowRef Window() const { return m_window; }
    int CountItems() const { return static_cast<int>(m_items.size()); }
    // Null for a number outside 1 to the count.
    DialogItemRef Item(int number) const;

    // The items Return and Escape hit (0 none).
    int DefaultItem() const { return m_defaultItem; }
    void SetDefaultItem(int item) { m_defaultItem = item; }
    int CancelItem() const { return m_cancelItem; }
    void SetCancelItem(int item) { m_cancelItem = item; }

    // The edit text or list box with the keyboard focus (0 none).
    int FocusItem() const { return m_focus; }
    // Moves the focus to the item when it takes it (a visible, active edit text or list box).
    void SetFocusItem(int item);
    // To the next (previous) item that takes the focus, wrapping around; 0 when none does.
    void AdvanceFocus(bool forward);

    // A static text as shown: its text with "^0" to "^3" replaced by the parameter texts.
    std::string DisplayText(int item) const;

    // Draws every visible item into the surface (user panes through their draw procedures).
    void DrawItems();
    void DrawItem(int item);

private:
    friend DialogRef NewDialogFromTemplates(const DialogTemplate&, const std::vector<DialogItemTemplate>&, WindowClass);
    Dialog(WindowRef window, const std::vector<DialogItemTemplate>& items);
    DialogItemRef AppendItem(const DialogItemTemplate& item);
    OSStatus HandleEvent(Event& event);
    OSStatus MouseDown(Point local);
    void KeyDown(std::uint32_t keyCode, const std::string& text, std::uint32_t modifiers, bool& handled);
    void TypeCharacter(DialogItem& item, const std::string& character);
    void TrackArrows(DialogItem& item, Point local);
    void DrawOne(cairo_t* cr, DialogItem& item);

    WindowRef m_window;
    std::vector<std::unique_ptr<DialogItem>> m_items;
    int m_defaultItem = 1;
    int m_cancelItem = 0;
    int m_focus = 0;
};

// The dialog of the 'DLOG' with that id and its 'DITL' (from the resource chain), invisible, in
// front of the other windows; null when either is missing or the item list does not decode.
DialogRef GetNewDialog(std::int16_t id);
// A dialog from templates, for dialogs that have no resources.
DialogRef NewDialogFromTemplates(const DialogTemplate& dialog, const std::vector<DialogItemTemplate>& items,
                                 WindowClass windowClass = WindowClass::MovableModal);
// Disposes of the dialog and its window. Null is ignored.
void DisposeDialog(DialogRef dialog);
// The dialog whose window this is, or null.
DialogRef GetDialogFromWindow(WindowRef window);
bool IsValidDialog(DialogRef dialog);

// The process-wide replacements of "^0" to "^3" in static texts.
void ParamText(const std::array<std::string, 4>& texts);
const std::array<std::string, 4>& GetParamTexts();

// Sends kEventControlHit for the item to its window, as a click would.
OSStatus HitDialogItem(DialogItemRef item, ControlPartCode part = kControlButtonPart);
// Sends kEventControlValueFieldChanged for the item to its window.
OSStatus NotifyDialogItemChanged(DialogItemRef item);
// Inserts text at the end of an edit text as a paste does: no key filter, then the validation.
void InsertDialogItemText(DialogItemRef item, const std::string& text);

// A sheet: the window shown centred below the top of the parent window's content, without
// blocking; hidden again by HideSheetWindow.
void ShowSheetWindow(WindowRef sheet, WindowRef parent);
void HideSheetWindow(WindowRef sheet);
// The window a shown sheet belongs to, or null.
WindowRef GetSheetParent(WindowRef sheet);

// Static texts are drawn in this font size and line height, wrapped at their item's width.
inline constexpr double kDialogTextSize = 11;
inline constexpr std::int16_t kDialogTextLineHeight = 14;
// The width of a line of text in the dialogs' font, in pixels.
double DialogTextWidth(const std::string& text);
// The text's lines as a static text of that width shows them: broken at line ends, then between
// words (a word wider than the item between its characters).
std::vector<std::string> WrapDialogText(const std::string& text, double width);

// Headless: when an answer is scripted (Headless::PushAnswer), posts the hit of that item to the
// dialog's window, so that a modal loop about to run gets it. False when none was scripted or
// the backend is not headless.
bool PostScriptedAnswer(DialogRef dialog);

}  // namespace compat

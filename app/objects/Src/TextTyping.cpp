/*
 * Routes key presses for a document and makes typing undoable. A key first goes to scrolling, then
 * either to the text being edited or to the lasso, curve and hot keys; two results come back,
 * whether the key was used up and, through typeIt, whether the caller should type it as a
 * character. Keys that change the edited text pass through TitleKey, which takes a snapshot of the
 * whole text before the first key of a run. The global gTypingCharacters marks that a run is open,
 * so later keys add no step; arrow keys and undo close it.
 */
#include "TextTyping.h"

#include "CommandDispatch.h"
#include "CwPortBase.h"
#include "CwScrollbar.h"
#include "DocScale.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "Page.h"
#include "Ter.h"
#include "TextUndo.h"
#include "TrackingHandler.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVObject.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"
#include "compatTicks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::uint16_t kKeyHome = 1;
constexpr std::uint16_t kKeyEnter = 3;
constexpr std::uint16_t kKeyEnd = 4;
constexpr std::uint16_t kKeyBackspace = 8;
constexpr std::uint16_t kKeyTab = 9;
constexpr std::uint16_t kKeyLineFeed = 10;
constexpr std::uint16_t kKeyPageUp = 11;
constexpr std::uint16_t kKeyPageDown = 12;
constexpr std::uint16_t kKeyReturn = 13;
constexpr std::uint16_t kKeyEscape = 26;
constexpr std::uint16_t kKeyClear = 27;
constexpr std::uint16_t kKeyLeft = 28;
constexpr std::uint16_t kKeyRight = 29;
constexpr std::uint16_t kKeyDown = 31;
constexpr std::uint16_t kKeyDelete = 127;
constexpr std::int32_t kTypingBiopolymerTool = 38;
// The hot key answer that means no hot key matched. Every other value counts as handled, zero
// included.
constexpr std::int16_t kHotKeyNone = -128;
constexpr short kErrorKindCaution = 2;

struct Editing {
    ZVText* text = nullptr;
    Ter* editor = nullptr;
};

// The text and its editor are fetched separately and either may be null, so callers test the
// members they use.
Editing EditedIn(const Document& document)
{
    ZvAllObjects* all = document.AllObjects();
    if (all == nullptr)
        return {};
    return {all->GetTitleBeingEdited(), all->GetTer()};
}

// A text that points to an atom is its label only if the atom points back to it; the pointer one
// way is not enough.
bool IsLabel(const ZVText& text)
{
    const auto* atom = dynamic_cast<const ZVAtom*>(text.GetLabelAtom());
    return atom != nullptr && atom->GetLabel() == &text;
}

bool IsErasingKey(std::uint16_t key) { return key == kKeyBackspace || key == kKeyClear || key == kKeyDelete; }

// The rectangle takes its sides in the order top, left, bottom, right. With dx 10 and dy 5, a
// frame of 100, 200, 120, 260 becomes 95, 190, 125, 270.
qk::RectTemplate<long> GrownTypingBounds(const qk::RectTemplate<long>& r, long dx, long dy)
{
    return {r.top - dy, r.left - dx, r.bottom + dy, r.right + dx};
}

void ReportNonZero(std::int16_t result, Document& document)
{
    if (result != 0)
        ReportError(kErrorKindCaution, result, &document);
}

std::int16_t RunHotKey(Document& document, std::uint16_t key, bool& handled)
{
    const std::int16_t result = ZvServices::Preferences()->DoHotKey(document, key);
    document.CheckDataChange(false);
    handled = result != kHotKeyNone;
    return result;
}

// Home and End scroll to the start or the end of every bar the window has.
bool ScrollToEnd(Document& document, bool home)
{
    ICwScrollbar* bars[] = {document.GetHScrollBar().get(), document.GetVScrollBar().get()};
    if (bars[0] == nullptr && bars[1] == nullptr)
        return false;
    for (ICwScrollbar* bar : bars)
        if (bar != nullptr)
            bar->SetValue(home ? bar->GetMin() : bar->GetMax());
    // One scroll after both bars have their new values moves the window in both directions at
    // once.
    CwPortBase* port = document.GetPort();
    document.DoScrolling(port, nullptr, nullptr);
    if (port != nullptr)
        port->InvalAll();
    return true;
}

// True means the key is used up. False with typeIt set asks the caller to type the key, and false
// with typeIt clear means it was refused and nothing is to be typed. Both members of editing must
// be non-null, since they are dereferenced without a test.
bool HandleEditingKey(Document& document, Page& page, const Editing& editing, std::uint16_t key, bool shift,
                      bool option, bool& typeIt)
{
    ZVText& text = *editing.text;
    switch (key) {
    case kKeyEnter:
    case kKeyLineFeed:
    case kKeyReturn: {
        // These two kinds of text end on Return whatever the preference or the Option key says, so
        // a line break never gets typed here.
        if (text.IsAltGroup() || text.IsObjectTag()) {
            page.EndEditing();
            return true;
        }
        const bool endsOnReturn =
            ZvServices::Preferences()->GetPrefBool(IsLabel(text) ? "lblOptReturn" : "ttlOptReturn");
        // Option only matters when the preference is on: it then lets Return in as a character.
        // With the preference off, Return is typed with or without Option.
        if (option || !endsOnReturn) {
            typeIt = true;
            return false;
        }
        page.EndEditing();
        return true;
    }
    case kKeyBackspace:
    case kKeyClear:
    case kKeyDelete: {
        Ter& editor = *editing.editor;
        // A selection is cleared as a whole by the page's own command and never reaches TitleKey.
        if (editor.IsTextSelected()) {
            page.EditTitle(compat::FourCC("clea"));
            return true;
        }
        // Nothing follows the caret for Delete or Clear to take away; Backspace still erases the
        // character before it.
        const int caret = std::min(editor.GetSelStart(), editor.GetSelEnd());
        int length = editor.ByteLength();
        if (!editor.hardBreaks.empty() && editor.hardBreaks.back())
            --length;  // the last row's break is the editor's, not the text's
        // With the text "abc" and a hard break on the last row, ByteLength gives 4 and length
        // becomes 3. A caret at 3 therefore has nothing after it, and Delete only sounds the
        // alert.
        if (key != kKeyBackspace && caret >= length) {
            ZvServices::Platform()->PlayAlertSound();
            return false;
        }
        TitleKey(document, key, shift, option);
        return true;
    }
    case kKeyTab:
        // Tab does not go into the text; the direction is passed on as an arrow key code, left
        // with Shift and right without.
        ZvServices::TextLayout()->TitleTab(page, shift ? kKeyLeft : kKeyRight);
        return true;
    case kKeyEscape:
        page.EndEditing();
        return true;
    default:
        typeIt = true;
        return false;
    }
}

// Erasing keys, Escape and arrows act on lassoed items or the current curve when there are any.
// All other keys, and those same keys when nothing is chosen, are tried as hot keys.
bool HandleIdleKey(Document& document, std::uint16_t key, bool option)
{
    Page* page = document.GetMainPage();
    const bool lassoed = document.LassoedOnly() != nullptr && document.LassoedOnly()->GetNumItemsLassoed() > 0;
    const bool curve = page != nullptr && page->GetCurrentSpline() != nullptr;
    bool handled = false;
    if (lassoed || curve) {
        if (IsErasingKey(key)) {
            const CommandStatus result = HandleCommand(compat::FourCC("clea"), &document);
            document.CheckDataChange(false);
            ReportNonZero(static_cast<std::int16_t>(result), document);
            return true;
        }
        if (key == kKeyEscape) {
            EndDocumentEditing(&document);
            // The curve is looked up after editing has ended, not taken from the flag above. If
            // there is one, Escape drops it and leaves the lasso alone, so clearing the lasso
            // takes a second Escape.
            if (page != nullptr && page->GetCurrentSpline() != nullptr) {
                page->SetCurrentSpline(nullptr);
                page->AllObjects().Invalidate();
                if (CwPortBase* port = document.GetPort())
                    port->InvalAll();
            } else {
                document.NothingLassoed();
            }
            return true;
        }
        // The range covers codes 28 to 31. An arrow is used up even when nothing moves, as in a
        // view-only document or with only a curve chosen, so it does not go on to the hot keys.
        if (key >= kKeyLeft && key <= kKeyDown) {
            if (lassoed && !document.IsViewOnly() && page != nullptr)
                page->NudgeStructure(static_cast<std::int16_t>(key), option, compat::TickCount());
            return true;
        }
    }
    const std::int16_t result = RunHotKey(document, key, handled);
    // The "no hot key" answer is not zero, so it is turned into 0 here; otherwise each unmatched
    // key would be reported as an error.
    ReportNonZero(result == kHotKeyNone ? 0 : result, document);
    return handled;
}

// Keeps the caret in view after it moved: the text's frame scrolls in, a third of the pane at a
// time when the text is larger than the pane.
void KeepCaretVisible(Document& document, Page& page, Ter& editor)
{
    const qk::RectTemplate<long> bounds = GrownTypingBounds(editor.PixelBounds(), 1, 1);
    const qk::RectTemplate<long> pane = document.GetDrawingPaneRect();
    const qk::PointTemplate3D<long> caret = editor.GetPoint(static_cast<short>(editor.GetSelStart()));
    // The caret must be further than this from all four sides of the pane. Nearer than that, or
    // outside, the view scrolls.
    const long margin = std::lround(1440 / kScreenScale);
    if (caret.x > pane.left + margin && caret.x < pane.right - margin && caret.y > pane.top + margin &&
        caret.y < pane.bottom - margin)
        return;
    qk::RectTemplate<long> target = bounds;
    // Cuts one direction of the target down to a pane-sized window around the caret. Text that
    // already fits keeps its full extent, and so does any text when the pane has no size.
    auto along = [](long& low, long& high, long paneLow, long paneHigh, long at) {
        const long paneSize = paneHigh - paneLow;
        if (high - low <= paneSize || paneSize <= 0)
            return;
        const long step = std::max(1L, paneSize / 3);
        // For a pane of 300, a text from 0 to 1000 and a caret at 500, step is 100 and low becomes
        // 500 - 300 + 100 = 300. The window is then 300 to 600, with the caret a step short of its
        // far end.
        low = std::max(low, at - paneSize + step);
        while (at - low > paneSize - step)
            low += step;
        high = low + paneSize;
    };
    along(target.left, target.right, pane.left, pane.right, caret.x);
    along(target.top, target.bottom, pane.top, pane.bottom, caret.y);
    if (ScrAutoScrollRect(caret, target, nullptr, true, page.AllObjects()))
        if (CwPortBase* port = document.GetPort())
            port->InvalRect(pane);
}

}  // namespace

// ---- the typing step ----

UndoTyping::UndoTyping(Document* document, int label)
    : UndoCommand(document, label)
{
    // The snapshot is of the whole text with its styles, line starts and selection, not just the
    // changed part, so undoing does not depend on how many keys the run had.
    if (document == nullptr)
        return;
    const Editing editing = EditedIn(*document);
    m_text = editing.text;
    if (m_text == nullptr)
        return;
    if (editing.editor == nullptr) {
        m_chars = m_text->GetText();
        return;
    }
    Ter& editor = *editing.editor;
    m_selStart = static_cast<std::int16_t>(editor.GetSelStart());
    m_selEnd = static_cast<std::int16_t>(editor.GetSelEnd());
    m_chars = editor.GetTextAsMBCS();
    m_styles = editor.GetStyleHandlesOfAll();
    m_lineStarts = editor.BuildLineStarts();
}

// Needs an open editor on the text. If another text or none is being edited, Select is called
// first, and if that still gives no editor the text stays as it is.
void UndoTyping::Perform()
{
    Page* page = m_text != nullptr ? m_text->GetPage() : nullptr;
    if (page == nullptr)
        return;
    if (page->GetEditedText() != m_text)
        m_text->Select();
    Ter* editor = page->GetEditedText() == m_text ? page->GetTextEditor() : nullptr;
    if (editor == nullptr)
        return;
    auto* document = dynamic_cast<Document*>(GetDocument());
    // The opposite step reads the editor in its constructor, so it has to be made before
    // SetAllText replaces the contents. Made later, it would save the restored text and redo would
    // change nothing.
    UndoByObject(std::make_unique<UndoTyping>(document, GetLabel()));
    {
        // Deferred updating is switched off while the text is put back. The destructor of Restore
        // sets the old value again however the block is left.
        const auto deferral = gDeferUpdate;
        gDeferUpdate = 0;
        struct Restore {
            std::int16_t value;
            ~Restore() { gDeferUpdate = value; }
        } restore{deferral};
        editor->SetAllText(m_chars, m_styles, m_lineStarts);
        editor->SetModified(true, true);
        editor->RepaintWhenConvenient();
        // The selection goes in after the text because its positions count characters of the
        // restored text.
        editor->SetSelect(m_selStart, m_selEnd);
    }
    InvalEditRec(*m_text);
    // Ends the run, so the next key typed saves a step of its own.
    gTypingCharacters = false;
}

void SaveTypingForUndo(Document& document, int label)
{
    ZVText* text = EditedIn(document).text;
    if (text == nullptr)
        return;
    auto step = std::make_unique<UndoTyping>(&document, label);
    // A label's step is filed through its atom, together with the properties of each of the atom's
    // bonds, because typing can shift where a bond is attached along the label.
    auto* atom = IsLabel(*text) ? dynamic_cast<ZVAtom*>(text->GetLabelAtom()) : nullptr;
    if (atom == nullptr) {
        document.UndoByObject(std::move(step));
        return;
    }
    atom->UndoByObject(std::move(step));
    for (ZVBond* bond : atom->GetBonds())
        bond->UndoByObject(std::make_unique<UndoBondProperties>(bond));
}

// ---- keys ----

namespace {

bool DispatchKey(Document& document, std::uint16_t key, bool shift, bool option, bool& typeIt)
{
    const Editing editing = EditedIn(document);
    const bool editingText = editing.text != nullptr && editing.editor != nullptr &&
        ZvServices::Tools()->GetCurrentTool() != kTypingBiopolymerTool;
    // The order of the tests matters. Home and End scroll only when no text is being edited and
    // are otherwise handed back to be typed, while Page Up and Page Down scroll even during
    // editing.
    if ((key == kKeyHome || key == kKeyEnd) && !editingText)
        return ScrollToEnd(document, key == kKeyHome);
    if (key == kKeyPageUp || key == kKeyPageDown) {
        const std::shared_ptr<ICwScrollbar>& bar = document.GetVScrollBar();
        if (bar == nullptr)
            return false;
        CwPortBase* port = document.GetPort();
        if (key == kKeyPageUp)
            document.HandleScrollbarPageUp(port, bar.get());
        else
            document.HandleScrollbarPageDown(port, bar.get());
        return true;
    }
    if (editingText) {
        Page* page = editing.text->GetPage();
        if (page == nullptr)
            return false;
        return HandleEditingKey(document, *page, editing, key, shift, option, typeIt);
    }
    return HandleIdleKey(document, key, option);
}

}  // namespace

// The flag is cleared first so that a caller's old value cannot leak through, and the view is told
// about possible changes whether or not the key was used.
bool HandleDocumentKey(Document& document, std::uint16_t key, bool /*command*/, bool shift, bool option, bool& typeIt)
{
    typeIt = false;
    const bool handled = DispatchKey(document, key, shift, option, typeIt);
    ZvServices::View()->NotifyDataChangedWhenIdle(document);
    return handled;
}

void TitleKey(Document& document, std::uint16_t key, bool shift, bool option)
{
    const Editing editing = EditedIn(document);
    if (editing.text == nullptr || editing.editor == nullptr)
        return;
    Ter& editor = *editing.editor;
    Page* page = editing.text->GetPage();
    const qk::RectTemplate<long> before = editor.PixelBounds();
    if (CwPortBase* port = document.GetPort())
        port->ClipToAll();

    // Arrows only move the caret: they mark nothing as modified and save no undo step, but they
    // close the open run, so typing after a move is undone separately.
    if (key >= kKeyLeft && key <= kKeyDown) {
        gTypingCharacters = false;
        editor.caret.Hide();
        if (editor.TerDoChar(key, shift, option))
            editor.caret.Show();
        if (page != nullptr)
            KeepCaretVisible(document, *page, editor);
        return;
    }

    document.SetModified();
    const std::int32_t label = document.UndoLabel();
    // An open run is not enough. The latest undo label must also still be one of these, or another
    // command has come in between. Typing a, b, c saves one step at a, and b and c join it.
    const bool extends = gTypingCharacters && (label == kUndoLabelTyping || label == 202 || label == 200);
    if (!extends) {
        // Saved before TerDoChar runs, so the step holds the text as it was before this key.
        SaveTypingForUndo(document, kUndoLabelTyping);
        gTypingCharacters = true;
    }
    const int start = editor.GetSelStart();
    const int end = editor.GetSelEnd();
    editor.caret.Hide();
    if (editor.TerDoChar(key, shift, option)) {
        editor.caret.Show();
        const int newLength = std::abs(editor.GetSelEnd() - editor.GetSelStart());
        ZvServices::TextObjects()->AdjustAttachments(*editing.text, start, std::abs(end - start), newLength);
        const qk::RectTemplate<long> after = editor.PixelBounds();
        if (page != nullptr &&
            !(after.left == before.left && after.top == before.top && after.right == before.right &&
              after.bottom == before.bottom)) {
            // Both frames are repainted: the old one to wipe what a shrunken or moved text leaves
            // behind, the new one to show it in its place.
            page->InvalWindowPixels(GrownTypingBounds(before, 10, 5));
            page->InvalWindowPixels(GrownTypingBounds(after, 10, 5));
        }
    }
    document.CheckDataChange(false);
}

// ---- the end of editing ----

void EndDocumentEditing(Document* document)
{
    if (document == nullptr)
        return;
    if (ZvAllObjects* all = document->AllObjects())
        all->RefreshCachedPages();
    for (Page* page : document->GetPages())
        page->EndEditing();
    document->OnIdle(false);
}

// The order counts: the tool is chosen first, then whatever text is still being edited is closed,
// and only then is this text selected, so Select starts with no other text open.
void PerformUndoEndEditing(ZVText& text, std::int32_t tool, std::int16_t subtype)
{
    Document* document = DocumentOf(&text);
    if (document == nullptr)
        return;
    ZvServices::Tools()->SelectNewTool(*document, tool, subtype);
    if (EditedIn(*document).text != nullptr)
        EndDocumentEditing(document);
    text.Select();
}

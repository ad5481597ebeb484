/*
 * Runs the editing commands and decides when they are enabled. The enabling callbacks look at the
 * front document, while EditMenu works on the document it is handed. For the clipboard commands,
 * clear and select all, the first question is whether a caption or label is being edited: if so,
 * the text editor is the target, otherwise the lassoed objects of the drawing. Undo and redo skip
 * that question and go to the selection service.
 */
#include "EditCommands.h"

#include "CommandRows.h"

#include "Document.h"
#include "Page.h"
#include "Ter.h"
#include "ZvDocumentIOService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "compatCarbonTypes.h"
#include "compatScrap.h"

namespace {

constexpr CommandNumber kUndo = compat::FourCC("undo");
constexpr CommandNumber kRedo = compat::FourCC("redo");
constexpr CommandNumber kCut = compat::FourCC("cut ");
constexpr CommandNumber kClear = compat::FourCC("clea");
constexpr CommandNumber kCopy = compat::FourCC("copy");
constexpr CommandNumber kPaste = compat::FourCC("past");
constexpr CommandNumber kSelectAll = compat::FourCC("sall");

Document* Front() { return ZvServices::View()->FrontDocument(); }

// The page whose caption or label is being edited, with its editor; null when none is.
Page* EditingPage(const Document* document)
{
    // A page is returned when it has both an edited text and an editor, so callers may use
    // GetTextEditor() without a null check of their own.
    Page* page = document ? document->GetMainPage() : nullptr;
    return page && page->GetEditedText() && page->GetTextEditor() ? page : nullptr;
}

bool ClipboardHasText()
{
    // A failure of either call counts as no text. The flags are fetched just to learn whether the
    // flavor is there; their value is not looked at.
    compat::ScrapRef scrap = nullptr;
    compat::ScrapFlavorFlags flags = 0;
    return compat::GetCurrentScrap(scrap) == compat::noErr &&
        compat::GetScrapFlavorFlags(scrap, compat::FourCC("TEXT"), flags) == compat::noErr;
}

bool AnythingLassoed(const Document* document)
{
    const ZvLassoedOnly* lasso = document ? document->LassoedOnly() : nullptr;
    return lasso && !lasso->GetObjects().empty();
}

EnableStatus EnableIfUndoable(EnableVisitor*)
{
    const Document* document = Front();
    return document && ZvServices::Selection()->UndoEnabled(*document) ? kEnabled : kDisabled;
}

EnableStatus EnableIfRedoable(EnableVisitor*)
{
    const Document* document = Front();
    return document && ZvServices::Selection()->RedoEnabled(*document) ? kEnabled : kDisabled;
}

EnableStatus EnableIfPasteable(EnableVisitor*)
{
    Document* document = Front();
    if (!document)
        return kDisabled;
    // During text editing the TEXT flavor decides; otherwise the view service judges the clipboard
    // for the document as a whole.
    if (EditingPage(document))
        return ClipboardHasText() ? kEnabled : kDisabled;
    return ZvServices::View()->CanPasteClipBoard(*document, false) ? kEnabled : kDisabled;
}

EnableStatus EnableIfObjectsOrActivelySelectedEditableTextSelected(EnableVisitor*)
{
    const Document* document = Front();
    if (const Page* page = EditingPage(document))
        return page->GetTextEditor()->IsTextSelected() ? kEnabled : kDisabled;
    return AnythingLassoed(document) ? kEnabled : kDisabled;
}

EnableStatus EnableIfObjectsOrActivelySelectedEditableTextOrCurrentSplineSelected(EnableVisitor* visitor)
{
    // The narrower test runs first, and both of its enabled answers are passed on as they are. The
    // current spline is consulted when that test says no.
    const EnableStatus status = EnableIfObjectsOrActivelySelectedEditableTextSelected(visitor);
    if (status == kEnabled || status == kEnabledUncached)
        return status;
    const Document* document = Front();
    const ZvLassoedOnly* lasso = document ? document->LassoedOnly() : nullptr;
    return lasso && lasso->GetCurSpline() ? kEnabled : kDisabled;
}

EnableStatus EnableIfSelectionIncomplete(EnableVisitor*)
{
    const Document* document = Front();
    if (!document)
        return kDisabled;
    if (const Page* page = EditingPage(document)) {
        Ter& editor = *page->GetTextEditor();
        // The text is fully selected when the selection runs from 0 to its length. For five
        // characters, 0 to 5 disables the command and 0 to 4 enables it. An empty text with the
        // caret at 0 is already complete.
        const int length = static_cast<int>(editor.GetText().size());
        return editor.GetSelStart() != 0 || editor.GetSelEnd() != length ? kEnabled : kDisabled;
    }
    const ZvLassoedOnly* lasso = document->LassoedOnly();
    if (!lasso)
        return kDisabled;
    if (!lasso->ContainsAllObjects())
        return kEnabled;
    // Having all objects in the lasso does not settle it: one object whose selected set holds
    // numbers keeps the command enabled.
    for (const ZVObject* object : lasso->GetObjects())
        if (object->GetSelectedSet().HasNumbers())
            return kEnabled;
    return kDisabled;
}

}  // namespace

CommandStatus EditMenu(Document* document, CommandNumber command)
{
    if (!document)
        return 0;
    // Redo and undo are taken before the text editing check, so they reach the selection service
    // during text editing as well.
    if (command == kRedo) {
        ZvServices::Selection()->PerformRedo(*document);
        return 0;
    }
    if (command == kUndo) {
        ZvServices::Selection()->PerformUndo(*document);
        return 0;
    }
    if (Page* page = EditingPage(document)) {
        // A paste the text cannot take ends the editing and drops through to EditStructure below.
        // The other editing commands are finished here. A number outside this group also drops
        // through, but leaves the editing session open.
        if (command == kPaste && !ZvServices::View()->CanPasteClipBoard(*document, true)) {
            // Nothing the text can take: the clipboard goes to the drawing.
            page->EndEditing();
        } else if (command == kPaste || command == kClear || command == kCopy || command == kCut ||
                   command == kSelectAll) {
            ZvServices::View()->EditTitle(*page, command);
            return 0;
        }
    }
    return ZvServices::DocumentIO()->EditStructure(*document, command);
}

CommandStatus SelectAllHandler(Document* document, CommandNumber command) { return EditMenu(document, command); }

void RegisterEditCommands()
{
    // Clear has a wider callback than cut and copy: a current spline with nothing lassoed can be
    // cleared, but not cut or copied.
    RegisterDocCommands({
        {kUndo, "undo", EnableIfUndoable, EditMenu},
        {kRedo, "redo", EnableIfRedoable, EditMenu},
        {kCut, "cut", EnableIfObjectsOrActivelySelectedEditableTextSelected, EditMenu},
        {kClear, "clear", EnableIfObjectsOrActivelySelectedEditableTextOrCurrentSplineSelected, EditMenu},
        {kCopy, "copy", EnableIfObjectsOrActivelySelectedEditableTextSelected, EditMenu},
        {kPaste, "paste", EnableIfPasteable, EditMenu},
        {kSelectAll, "selectAll", EnableIfSelectionIncomplete, SelectAllHandler},
    });
}

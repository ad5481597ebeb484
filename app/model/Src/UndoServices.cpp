// The model's provider of the selection slot's undo members: the slot forwards them to the
// document's own undo history; the text and selection enabling predicates are the model's own
// (TextEnabling.h), with the document and atom-or-bond tests the menus ask; the aromatic marks
// of a selection are worked out by the selection itself.

#include "Document.h"
#include "EnableVisitor.h"
#include "ModelServices.h"
#include "TextEnabling.h"
#include "UndoSettingsCommand.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvTextObjectService.h"
#include "ZvViewService.h"

namespace {

// Holds no state of its own, so one shared instance can serve several documents; the calls act on
// the document or selection passed in.
class UndoServices : public ZvSelectionService {
public:
    // The caller's pointer is passed on by reference without a move, so whether it still holds the
    // step afterwards is decided by AddUndoStep.
    void UndoByObject(Document& document, std::unique_ptr<UndoCommand>& step) override { document.AddUndoStep(step); }
    // Pairs with EndUndoReset: the step reopened here stays open until that call closes it.
    void BeginUndoReset(Document& document) override { document.ReopenLatestUndo(); }
    // Goes through RecordSettingsForUndo, which invalidates the document's objects before it adds
    // the step.
    void SaveSettingsForUndo(Document& document) override { RecordSettingsForUndo(document); }
    void EndUndoReset(Document& document) override { document.CloseReopenedUndo(); }
    bool UndoEnabled(const Document& document) override { return document.UndoEnabled(); }
    bool RedoEnabled(const Document& document) override { return document.RedoEnabled(); }
    void ClearUndoStack(Document& document) override { document.ClearUndoStack(); }
    void PerformUndo(Document& document) override { document.PerformUndo(); }
    void PerformRedo(Document& document) override { document.PerformRedo(); }
    void EndRecordUndo(Document& document) override { document.EndRecordUndo(); }
    // Tells whether a record exists without creating or changing one.
    bool HasOpenUndoRecord(const Document& document) override { return document.GetUndoRecord() != nullptr; }
    void CancelSavedUndo(Document& document) override { document.CancelSavedUndo(); }
    // Pairs with RestoreUndoStacks, which brings back what was set aside.
    void SetUndoStacksAside(Document& document) override { document.SetUndoStacksAside(); }
    void RestoreUndoStacks(Document& document) override { document.RestoreUndoStacks(); }
    // The leading :: is required here and in the next method. Without it the name would find this
    // member first, and the call would recurse without end.
    int EnableIfTextSelected(EnableVisitor* visitor) override { return ::EnableIfTextSelected(visitor); }
    int EnableIfSelection(EnableVisitor* visitor) override { return ::EnableIfSelection(visitor); }
    // The typing step needs the editor, which the text objects own.
    std::unique_ptr<UndoCommand> MakeUndoTyping(Document& document, int label) override
    {
        return ZvServices::TextObjects()->MakeUndoTyping(document, label);
    }
    int EnableIfDocOpen(EnableVisitor* visitor) override
    {
        return visitor && visitor->GetDocument() ? kEnabled : kDisabled;
    }
    int EnableIfAtomOrBondSelected(EnableVisitor* visitor) override
    {
        const ZvSelection* selection = visitor ? visitor->GetActiveSelection(false) : nullptr;
        // One atom or one bond is enough, and bonds are looked up just when there are no atoms.
        return selection && (!selection->RefreshCachedAtoms().empty() || !selection->RefreshCachedBonds().empty())
            ? kEnabled
            : kDisabled;
    }
    void LassoNewObjects(Document& document) override { document.LassoNewObjects(); }
    int EnableIfDocumentCanPaste(EnableVisitor* visitor) override
    {
        Document* document = visitor ? visitor->GetDocument() : nullptr;
        // The tests run from left to right, so the clipboard is not consulted for a missing or
        // view-only document.
        return document && !document->IsViewOnly() && ZvServices::View()->CanPasteClipBoard(*document, false)
            ? kEnabled
            : kDisabled;
    }
    void FindAromaticBonds(const ZvSelection& selection, ZVObjectSet<ZVBond*>& bonds) override
    {
        selection.FindAllAromaticBonds(bonds, nullptr);
    }
    void FindOddSystems(const ZvSelection& selection, ZVObjectSet<ZVObject*>& systems) override
    {
        // The search fills a bond set in any case. It is local and dropped here because this
        // caller wants the systems.
        ZVObjectSet<ZVBond*> bonds;
        selection.FindAllAromaticBonds(bonds, &systems);
    }
};

}  // namespace

// The slot receives shared ownership, so the provider can outlive this function.
void InstallUndoServices() { ZvServices::Selection().Install(std::make_shared<UndoServices>()); }

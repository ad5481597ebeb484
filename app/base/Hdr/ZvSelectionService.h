#pragma once
// Selection, command enabling and undo. The undo members reach the document's own undo history
// (DocumentUndo.cpp), filled by InstallUndoServices. (The selections are the model's own:
// ZvSelection.h.)

#include "ZvServices.h"

#include <memory>

class Document;
class EnableVisitor;
class UndoCommand;
class ZVBond;
class ZVObject;
class ZvSelection;
template <class T>
class ZVObjectSet;

class ZvSelectionService {
public:
    static constexpr const char* kName = "selection, command enabling and undo";
    virtual ~ZvSelectionService() = default;

    // EnableIfTextSelected: the enable callback of commands that act on selected text.
    // (the enable status, as CommandStash.h numbers it).
    virtual int EnableIfTextSelected(EnableVisitor*) { throw MissingService(kName, "EnableIfTextSelected"); }

    // Document::UndoByObject: appends a step to the document's open undo record. A step that is
    // not taken stays with the caller, who frees it.
    virtual void UndoByObject(Document&, std::unique_ptr<UndoCommand>&)
    {
        throw MissingService(kName, "Document::UndoByObject");
    }
    // UndoResetter: takes the document's latest undo (or redo) record off its stack so that the
    // steps recorded meanwhile join it (begin), and puts it back (end).
    virtual void BeginUndoReset(Document&) { throw MissingService(kName, "UndoResetter::UndoResetter"); }
    virtual void EndUndoReset(Document&) { throw MissingService(kName, "UndoResetter::~UndoResetter"); }
    // Document::SaveSettingsForUndo: records the document's settings and page layout as one undo
    // step (label 225) before they change.
    virtual void SaveSettingsForUndo(Document&) { throw MissingService(kName, "Document::SaveSettingsForUndo"); }
    // CwDocument::UndoEnabled, CwDocument::RedoEnabled: the document has an action to undo, or
    // to redo.
    virtual bool UndoEnabled(const Document&) { throw MissingService(kName, "CwDocument::UndoEnabled"); }
    virtual bool RedoEnabled(const Document&) { throw MissingService(kName, "CwDocument::RedoEnabled"); }
    // CwDocument::ClearUndoStack: forgets every undo and redo record of the document.
    virtual void ClearUndoStack(Document&) { throw MissingService(kName, "CwDocument::ClearUndoStack"); }
    // Document::PerformUndo: undoes the latest step.
    virtual void PerformUndo(Document&) { throw MissingService(kName, "Document::PerformUndo"); }
    // Document::PerformRedo: does the latest undone step again.
    virtual void PerformRedo(Document&) { throw MissingService(kName, "Document::PerformRedo"); }
    // ZvSelection::GetAromaticBonds: the selection's bonds drawn as part of an aromatic ring.
    virtual void FindAromaticBonds(const ZvSelection&, ZVObjectSet<ZVBond*>&)
    {
        throw MissingService(kName, "ZvSelection::GetAromaticBonds");
    }
    // ZvSelection::GetOddSystems: the ring circles and curves of the selection whose rings have
    // an odd number of atoms.
    virtual void FindOddSystems(const ZvSelection&, ZVObjectSet<ZVObject*>&)
    {
        throw MissingService(kName, "ZvSelection::GetOddSystems");
    }
    // CwDocument::EndRecordUndo: closes the open undo record, so what follows is a step of its own.
    virtual void EndRecordUndo(Document&) { throw MissingService(kName, "CwDocument::EndRecordUndo"); }
    // The document has an undo record open (being recorded).
    virtual bool HasOpenUndoRecord(const Document&) { throw MissingService(kName, "CwDocument::GetUndoRecord"); }
    // UndoTyping (document, label): the step that undoes typing into a text.
    virtual std::unique_ptr<UndoCommand> MakeUndoTyping(Document&, int /*label*/)
    {
        throw MissingService(kName, "UndoTyping::UndoTyping");
    }
    // CwDocument::CancelSavedUndo: discards the undo record being built.
    virtual void CancelSavedUndo(Document&) { throw MissingService(kName, "CwDocument::CancelSavedUndo"); }
    // Document::LassoNewObjects: the document's new objects become the lasso.
    virtual void LassoNewObjects(Document&) { throw MissingService(kName, "Document::LassoNewObjects"); }
    // While a document autosaves, its undo and redo stacks and open undo record are set aside
    // (the document shows none) and put back afterwards, so that saving cannot disturb them.
    virtual void SetUndoStacksAside(Document&) { throw MissingService(kName, "CwDocument::SetUndoStacksAside"); }
    virtual void RestoreUndoStacks(Document&) { throw MissingService(kName, "CwDocument::RestoreUndoStacks"); }
    // EnableIfDocumentCanPaste: the enable status of commands that paste into the visitor's
    // document.
    virtual int EnableIfDocumentCanPaste(EnableVisitor*) { throw MissingService(kName, "EnableIfDocumentCanPaste"); }
    // The enable tests of commands that need an open document, a selected atom or bond, or any
    // selected object.
    virtual int EnableIfDocOpen(EnableVisitor*) { throw MissingService(kName, "EnableIfDocOpen"); }
    virtual int EnableIfAtomOrBondSelected(EnableVisitor*)
    {
        throw MissingService(kName, "EnableIfAtomOrBondSelected");
    }
    virtual int EnableIfSelection(EnableVisitor*) { throw MissingService(kName, "EnableIfSelection"); }
};

#pragma once
// Selection, command enabling and undo: the selections each page keeps and the document's undo
// record, until the selection kinds and the undo core are built in the model itself.

#include "ZvServices.h"

#include <memory>

class Document;
class Page;
class UndoCommand;
class ZvAllObjects;
class ZvLassoedOnly;

class ZvSelectionService {
public:
    static constexpr const char* kName = "selection, command enabling and undo";
    virtual ~ZvSelectionService() = default;

    // The lassoed objects of the page; with the flag, also those of the pages of its tables.
    virtual std::unique_ptr<ZvLassoedOnly> MakeLassoedOnly(const Page&, bool)
    {
        throw MissingService(kName, "ZvLassoedOnly::ZvLassoedOnly");
    }
    // All objects of the page; with the flag, also those of the pages of its tables.
    virtual std::unique_ptr<ZvAllObjects> MakeAllObjects(const Page&, bool)
    {
        throw MissingService(kName, "ZvAllObjects::ZvAllObjects");
    }
    // Document::UndoByObject: appends a step to the document's open undo record. A step that is
    // not taken stays with the caller, who frees it.
    virtual void UndoByObject(Document&, std::unique_ptr<UndoCommand>&)
    {
        throw MissingService(kName, "Document::UndoByObject");
    }
    // CwDocument::UndoEnabled, CwDocument::RedoEnabled: the document has an action to undo, or
    // to redo.
    virtual bool UndoEnabled(const Document&) { throw MissingService(kName, "CwDocument::UndoEnabled"); }
    virtual bool RedoEnabled(const Document&) { throw MissingService(kName, "CwDocument::RedoEnabled"); }
};

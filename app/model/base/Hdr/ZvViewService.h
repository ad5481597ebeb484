#pragma once
// Document window and view: validation of the page objects at idle time, the document's size,
// its drawing pane and the clearing of a whole document.

#include "ZvServices.h"

#include "qkRectTemplate.h"

class Document;
class ObjectHighlighterBase;
class ZVObject;
namespace compat {
class Window;
}

class ZvViewService {
public:
    static constexpr const char* kName = "document window and view";
    virtual ~ZvViewService() = default;

    // The next idle pass validates the objects of the pages.
    virtual void NeedToValidateObjects() { throw MissingService(kName, "NeedToValidateObjects"); }
    // Document::SetMySize: resizes the document and its window after its page rectangle changed.
    virtual void SetMySize(Document&) { throw MissingService(kName, "Document::SetMySize"); }
    // Document::GetDrawingPaneRect: the visible drawing pane of the window, in window pixels.
    virtual qk::RectTemplate<long> GetDrawingPaneRect(const Document&)
    {
        throw MissingService(kName, "Document::GetDrawingPaneRect");
    }
    // KillStructure: empties the undo stack, deletes every object of every page without undo,
    // closes the file and redraws.
    virtual void KillStructure(Document&) { throw MissingService(kName, "KillStructure"); }
    // CwDocument::SIsDocumentAssociatedWithWindow: the window is the document's own or its port's.
    virtual bool SIsDocumentAssociatedWithWindow(const Document*, const compat::Window*)
    {
        throw MissingService(kName, "CwDocument::SIsDocumentAssociatedWithWindow");
    }
    // Document::DrawObjectAssignmentFlag: draws (or with erase, erases) the flag that links a
    // hovered object to its assigned peaks or objects.
    virtual void DrawObjectAssignmentFlag(Document&, const ObjectHighlighterBase&, ZVObject*, bool)
    {
        throw MissingService(kName, "Document::DrawObjectAssignmentFlag");
    }
};

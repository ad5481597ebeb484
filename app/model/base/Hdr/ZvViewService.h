#pragma once
// Document window and view: validation of the page objects at idle time and the document's size.

#include "ZvServices.h"

class Document;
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
    // CwDocument::SIsDocumentAssociatedWithWindow: the window is the document's own or its port's.
    virtual bool SIsDocumentAssociatedWithWindow(const Document*, const compat::Window*)
    {
        throw MissingService(kName, "CwDocument::SIsDocumentAssociatedWithWindow");
    }
};

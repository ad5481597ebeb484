#pragma once
// Context menus of clicked objects: the page a pending context menu belongs to and finishing a
// context menu in a document.

#include "ZvServices.h"

#include "qkPointTemplate.h"
#include <cstdint>

class Document;
class Page;

class ZvContextMenuService {
public:
    static constexpr const char* kName = "context menus";
    virtual ~ZvContextMenuService() = default;

    // GetContextMenuPage: the page in which the pending context click happened; null without one.
    virtual Page* GetContextMenuPage() { return nullptr; }
    // Document::HandleCompletedContextMenu: restores the selection state saved for a context menu.
    virtual void HandleCompletedContextMenu(Document&)
    {
        throw MissingService(kName, "Document::HandleCompletedContextMenu");
    }
    // ContextMenu: builds and runs the context menu for a click at the global point (x, y); with
    // no document, tool bar or popper the menu of a click outside documents. 0, or the error to
    // report.
    virtual std::int16_t ContextMenu(Document*, std::int16_t, std::int16_t, void* /*toolbar*/, void* /*popper*/)
    {
        throw MissingService(kName, "ContextMenu");
    }
    // ContextMenu: shows the context menu of what lies under the global point in the document's
    // window and runs the chosen item; a status.
    virtual short ContextMenu(Document&, short /*globalX*/, short /*globalY*/)
    {
        throw MissingService(kName, "ContextMenu");
    }
    // GetContextClickPoint: the page point of the pending context click.
    virtual qk::PointTemplate3D<double> GetContextClickPoint() { throw MissingService(kName, "GetContextClickPoint"); }
};

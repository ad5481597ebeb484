#pragma once
// Context menus of clicked objects: the page a pending context menu belongs to and finishing a
// context menu in a document.

#include "ZvServices.h"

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

    // ContextMenu: shows the context menu of what lies under the global point and runs the
    // chosen item; a status.
    virtual short ContextMenu(Document&, short /*globalX*/, short /*globalY*/)
    {
        throw MissingService(kName, "ContextMenu");
    }
};

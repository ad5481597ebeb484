#pragma once
// Context menus of clicked objects: the page a pending context menu belongs to and finishing a
// context menu in a document.

#include "ZvServices.h"

#include "qkPointTemplate.h"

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
    // GetContextClickPoint: the page point of the pending context click.
    virtual qk::PointTemplate3D<double> GetContextClickPoint() { throw MissingService(kName, "GetContextClickPoint"); }
};

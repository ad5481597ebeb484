#pragma once
// Context menus of clicked objects: the page a pending context menu belongs to and finishing a
// context menu in a document.

#include "ZvServices.h"

#include "CommandStash.h"

#include "qkPointTemplate.h"
#include <cstdint>
#include <string>

class Document;
class GUIVisitor;
class Page;

namespace compat {
class Menu;
}

// Shows a menu of a usage and gives the chosen command (0 for none); runCommand tells the entry
// whether it must run that command itself.
class PopupMenuPopper {
public:
    virtual ~PopupMenuPopper() = default;
    virtual CommandNumber PopUpMenuSelect(GUIVisitor* visitor, const std::string& usage, bool& runCommand) = 0;
};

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
    // ContextMenu with a popper that only fills a menu: the context menu of the click at the
    // point as a menu for the caller to show (the caller releases it), the context menu left
    // pending until RunContextCommand or HandleCompletedContextMenu ends it; null when the click
    // has no menu.
    virtual compat::Menu* ContextMenuToShow(Document&, std::int16_t, std::int16_t)
    {
        throw MissingService(kName, "ContextMenu");
    }
    // RunContextCommand: runs the chosen item's command as the context menu does and completes it.
    virtual void RunContextCommand(Document&, CommandNumber) { throw MissingService(kName, "RunContextCommand"); }
    // GetContextClickPoint: the page point of the pending context click.
    virtual qk::PointTemplate3D<double> GetContextClickPoint() { throw MissingService(kName, "GetContextClickPoint"); }
};

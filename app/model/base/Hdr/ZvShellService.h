#pragma once
// Application shell: the menus, the document's modified state and its areas to redraw.

#include "ZvServices.h"

#include "qkRectTemplate.h"

#include <cstdint>

class CwDocument;
class Document;

// The window placement a document read hands to the shell: screen pixels.
struct WindowInfo {
    bool positionGiven = false;
    bool zoomed = false;
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
};

class ZvShellService {
public:
    static constexpr const char* kName = "application shell";
    virtual ~ZvShellService() = default;

    // The menus need an update before they are next shown.
    virtual void App_InvalMenus() { throw MissingService(kName, "App_InvalMenus"); }
    // CwDocument::ModifiedRect: marks the document modified and adds the pixel rectangle to its
    // areas to redraw.
    virtual void ModifiedRect(CwDocument&, const qk::RectTemplate<long>&)
    {
        throw MissingService(kName, "CwDocument::ModifiedRect");
    }
    // UpdateDocWindow: after a document read, recomputes the page rectangle, places and sizes the
    // window from the record when its position is given, and redraws; a status.
    virtual std::int16_t UpdateDocWindow(Document&, const WindowInfo&)
    {
        throw MissingService(kName, "UpdateDocWindow");
    }
};

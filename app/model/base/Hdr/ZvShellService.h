#pragma once
// Application shell: the menus, the document's modified state and its areas to redraw.

#include "ZvServices.h"

#include "qkRectTemplate.h"

class CwDocument;
class Document;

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
};

#pragma once
// The drawing-object model (pages and documents) as the layers below it see them: the window and
// drawing platform layer keeps pages and documents by pointer and asks through here.

#include "ZvServices.h"

class CwPortBase;
class DocScale;
class Document;
class Page;

class ZvModelService {
public:
    static constexpr const char* kName = "drawing object model";
    virtual ~ZvModelService() = default;

    // The page's scale (may be null).
    virtual DocScale* PageScale(const Page&) { throw MissingService(kName, "Page::GetScale"); }
    // Page::GetPort: the drawing port of the page's document (may be null).
    virtual CwPortBase* PagePort(const Page&) { throw MissingService(kName, "Page::GetPort"); }
    // The document's drawing port (null until its view has one).
    virtual CwPortBase* DocumentPort(const Document&) { throw MissingService(kName, "Document::GetPort"); }
    // The scale of the document's main page (null without a main page or scale).
    virtual DocScale* MainPageScale(const Document&) { throw MissingService(kName, "Document::GetMainPage"); }
};

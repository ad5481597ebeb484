#pragma once
// The drawing-object model (pages, documents and their selections) as the layers below it see
// them: the window and drawing platform layer and the command registry keep pages, documents and
// selections by pointer and ask through here.

#include "ZvServices.h"

#include "qkRectTemplate.h"

#include <memory>
#include <vector>

class CwPortBase;
class DocScale;
class Document;
class Page;
class ZVChemicalProperty;
class ZVObject;
class ZvSelection;

class ZvModelService {
public:
    static constexpr const char* kName = "drawing object model";
    virtual ~ZvModelService() = default;

    // Page::ProcessSomeChangedChemistry: the idle share of the page's deferred chemistry work.
    virtual void ProcessSomeChangedChemistry(Page&)
    {
        throw MissingService(kName, "Page::ProcessSomeChangedChemistry");
    }
    // The page's scale (may be null).
    virtual DocScale* PageScale(const Page&) { throw MissingService(kName, "Page::GetScale"); }
    // Page::GetPort: the drawing port of the page's document (may be null).
    virtual CwPortBase* PagePort(const Page&) { throw MissingService(kName, "Page::GetPort"); }
    // The document's drawing port (null until its view has one).
    virtual CwPortBase* DocumentPort(const Document&) { throw MissingService(kName, "Document::GetPort"); }
    // The scale of the document's main page (null without a main page or scale).
    virtual DocScale* MainPageScale(const Document&) { throw MissingService(kName, "Document::GetMainPage"); }
    // The page's rectangle from (0, 0) in its own coordinates (document units).
    virtual qk::RectTemplate<double> PageRectInOwnCoords(const Page&)
    {
        throw MissingService(kName, "Page::GetPageInternRectInOwnCoords");
    }

    // ---- what commands and their enabling ask ----

    // The page's document (may be null).
    virtual Document* PageDocument(const Page&) { throw MissingService(kName, "Page::GetDocument"); }
    // The page's own lassoed-only selection.
    virtual ZvSelection* PageLassoedOnly(const Page&) { throw MissingService(kName, "Page::LassoedOnly"); }
    // Document::LassoedOnly, Document::AllObjects: the selections of the document's main page
    // (null without one).
    virtual ZvSelection* DocumentLassoedOnly(const Document&) { throw MissingService(kName, "Document::LassoedOnly"); }
    virtual ZvSelection* DocumentAllObjects(const Document&) { throw MissingService(kName, "Document::AllObjects"); }
    // ZvSelection::GetObjectsPage: the page of the selection's objects (may be null).
    virtual Page* SelectionPage(const ZvSelection&) { throw MissingService(kName, "ZvSelection::GetObjectsPage"); }
    // ZvSelection::GetTitleBeingEdited: the caption being edited on the selection's page, or null.
    virtual ZVObject* SelectionTitleBeingEdited(const ZvSelection&)
    {
        throw MissingService(kName, "ZvSelection::GetTitleBeingEdited");
    }
    // ZvLassoedOnly::GetNumItemsLassoed of a lassoed-only selection.
    virtual long NumItemsLassoed(const ZvSelection&)
    {
        throw MissingService(kName, "ZvLassoedOnly::GetNumItemsLassoed");
    }
    // ZvSpecificObject: a selection holding exactly the object.
    virtual std::shared_ptr<ZvSelection> MakeSpecificObject(ZVObject&)
    {
        throw MissingService(kName, "ZvSpecificObject::ZvSpecificObject");
    }
    // A lassoed-only selection of no page: empty.
    virtual std::shared_ptr<ZvSelection> MakeEmptyLassoedOnly()
    {
        throw MissingService(kName, "ZvLassoedOnly::ZvLassoedOnly");
    }
    // The number of atoms of the selection (ZvSelection::RefreshCachedAtoms).
    virtual long SelectionAtomCount(const ZvSelection&)
    {
        throw MissingService(kName, "ZvSelection::RefreshCachedAtoms");
    }
    // The 3D geometry objects of the selection (ZvSelection::RefreshCachedGeometries), each by
    // the first kind it is of in this order.
    enum class GeometryKind { Point, NormalFromPointPlane, Line, Plane, Other };
    virtual std::vector<GeometryKind> SelectionGeometryKinds(const ZvSelection&)
    {
        throw MissingService(kName, "ZvSelection::RefreshCachedGeometries");
    }
    // The chemical properties the selection holds (ZvSelection::RefreshCachedProperties).
    virtual std::vector<ZVChemicalProperty*> SelectionChemicalProperties(const ZvSelection&)
    {
        throw MissingService(kName, "ZvSelection::RefreshCachedProperties");
    }
    // The chemical properties of every caption and every atom label of the selection
    // (ZvSelection::RefreshCachedTitles, ZvSelection::RefreshCachedAtomLabels).
    virtual std::vector<ZVChemicalProperty*> TitleChemicalProperties(const ZvSelection&)
    {
        throw MissingService(kName, "ZvSelection::RefreshCachedTitles");
    }
};

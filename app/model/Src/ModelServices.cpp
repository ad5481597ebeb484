/*
 * Implements the model service by forwarding each request to the page, document or selection it
 * concerns, so callers can work through the service's interface. The object holds no state of its
 * own; lists are built anew at each call, and most other answers are pointers into the model.
 * Nothing is available through the service until the installing function at the end has run.
 */
#include "ModelServices.h"

#include "Document.h"
#include "Page.h"
#include "ZVGeometry.h"
#include "ZVText.h"
#include "ZvModelService.h"
#include "ZvSelection.h"

namespace {

class ModelServices : public ZvModelService {
public:
    void ProcessSomeChangedChemistry(Page& page) override { page.ProcessSomeChangedChemistry(); }
    DocScale* PageScale(const Page& page) override { return page.GetScale(); }
    CwPortBase* PagePort(const Page& page) override { return page.GetPort(); }
    CwPortBase* DocumentPort(const Document& document) override { return document.GetPort(); }
    DocScale* MainPageScale(const Document& document) override
    {
        // The main page may be missing; the caller then gets null for the scale.
        const Page* main = document.GetMainPage();
        return main ? main->GetScale() : nullptr;
    }
    qk::RectTemplate<double> PageRectInOwnCoords(const Page& page) override
    {
        return page.GetPageInternRectInOwnCoords();
    }
    Document* PageDocument(const Page& page) override { return page.GetDocument(); }
    // The address of the page's own selection, not a copy.
    ZvSelection* PageLassoedOnly(const Page& page) override { return &page.LassoedOnly(); }
    ZvSelection* DocumentLassoedOnly(const Document& document) override { return document.LassoedOnly(); }
    ZvSelection* DocumentAllObjects(const Document& document) override { return document.AllObjects(); }
    Page* SelectionPage(const ZvSelection& selection) override { return selection.GetObjectsPage(); }
    ZVObject* SelectionTitleBeingEdited(const ZvSelection& selection) override
    {
        return selection.GetTitleBeingEdited();
    }
    long NumItemsLassoed(const ZvSelection& selection) override
    {
        // Counts items for a selection that is a ZvLassoedOnly; another kind gives 0, which does
        // not mean that it is empty.
        const auto* lassoed = dynamic_cast<const ZvLassoedOnly*>(&selection);
        return lassoed ? lassoed->GetNumItemsLassoed() : 0;
    }
    std::shared_ptr<ZvSelection> MakeSpecificObject(ZVObject& object) override
    {
        // The result is shared with the caller, while the object inside is passed by address and
        // not copied.
        return std::make_shared<ZvSpecificObject>(&object);
    }
    std::shared_ptr<ZvSelection> MakeEmptyLassoedOnly() override
    {
        // Built without a page.
        return std::make_shared<ZvLassoedOnly>(nullptr, false);
    }
    long SelectionAtomCount(const ZvSelection& selection) override
    {
        // Goes through the refreshed cache, so the count follows the selection as it stands now.
        return static_cast<long>(selection.RefreshCachedAtoms().size());
    }
    std::vector<GeometryKind> SelectionGeometryKinds(const ZvSelection& selection) override
    {
        // One kind for each geometry, in the order of the set. Duplicates are kept: two lines and
        // a plane give three entries.
        std::vector<GeometryKind> kinds;
        for (ZVGeometry* geometry : selection.RefreshCachedGeometries()) {
            // Tested in this order: a normal is also a line.
            if (dynamic_cast<ZVGeometryPoint*>(geometry))
                kinds.push_back(GeometryKind::Point);
            else if (dynamic_cast<ZVGeometryNormalFromPointPlane*>(geometry))
                kinds.push_back(GeometryKind::NormalFromPointPlane);
            else if (dynamic_cast<ZVGeometryLine*>(geometry))
                kinds.push_back(GeometryKind::Line);
            else if (dynamic_cast<ZVGeometryPlane*>(geometry))
                kinds.push_back(GeometryKind::Plane);
            else
                kinds.push_back(GeometryKind::Other);
        }
        return kinds;
    }
    std::vector<ZVChemicalProperty*> SelectionChemicalProperties(const ZvSelection& selection) override
    {
        // Copies the pointers from the set into a vector; the properties themselves are not
        // copied.
        const auto& properties = selection.RefreshCachedProperties();
        return std::vector<ZVChemicalProperty*>(properties.begin(), properties.end());
    }
    std::vector<ZVChemicalProperty*> TitleChemicalProperties(const ZvSelection& selection) override
    {
        std::vector<ZVChemicalProperty*> properties;
        // Titles come first, then atom labels. A property listed by two of these texts appears
        // twice in the result.
        for (const auto* texts : {&selection.RefreshCachedTitles(), &selection.RefreshCachedAtomLabels()})
            for (const ZVText* text : *texts)
                properties.insert(properties.end(), text->GetProperties().begin(), text->GetProperties().end());
        return properties;
    }
};

}  // namespace

// Has to run before other code asks ZvServices::Model() for one of these answers.
void InstallModelServices() { ZvServices::Model().Install(std::make_shared<ModelServices>()); }

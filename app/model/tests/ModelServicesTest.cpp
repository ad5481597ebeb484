/*
 * Checks what the installed model service answers about pages, documents and selections. Each test
 * takes the registered service out, calls InstallModelServices, asks its questions through
 * ZvServices::Model().Get() and puts the earlier service back as its last step. The expected
 * answers are mostly the page's and document's own selections, so several checks compare pointers
 * and not just contents.
 */
#include "ModelServices.h"
#include "AppModelTestBed.h"
#include "ZVGeometry.h"
#include "ZvModelService.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

// What the command registry asks of pages and documents.
TEST(ModelServicesTest, CommandTargetsOfPagesAndDocuments)
{
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    // Install returns the service it replaces. It is kept because the registration is shared and
    // has to be put back at the end.
    const auto previous = ZvServices::Model().Install(nullptr);
    InstallModelServices();
    ZvModelService& model = ZvServices::Model().Get();
    EXPECT_EQ(model.PageDocument(page), &document);
    EXPECT_EQ(model.PageLassoedOnly(page), &page.LassoedOnly());
    EXPECT_EQ(model.DocumentLassoedOnly(document), document.LassoedOnly());
    EXPECT_EQ(model.DocumentAllObjects(document), document.AllObjects());
    const TestDocument empty;
    // No page was made in this document, and the answer is null rather than an empty selection.
    EXPECT_EQ(model.DocumentLassoedOnly(empty), nullptr);
    EXPECT_EQ(model.DocumentAllObjects(empty), nullptr);
    ZvServices::Model().Install(previous);
}

// What enabling asks of selections: their page, counts, kinds of 3D geometry and properties.
TEST(ModelServicesTest, SelectionFactsForEnabling)
{
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    const auto previous = ZvServices::Model().Install(nullptr);
    InstallModelServices();
    ZvModelService& model = ZvServices::Model().Get();

    auto* atom = Make<TestAtom>(page);
    auto* point = Make<TestBasisOf<ZVGeometryPoint>>(page);
    auto* normal = Make<TestBasisOf<ZVGeometryNormalFromPointPlane>>(page);
    auto* line = Make<TestBasisOf<ZVGeometryLine>>(page);
    auto* plane = Make<TestBasisOf<ZVGeometryPlane>>(page);
    auto* other = Make<TestGeometry>(page);
    auto* fittedLine = Make<TestFittedLine>(page);
    auto* fittedPlane = Make<TestFittedPlane>(page);
    TestChemicalProperty property;
    atom->RegisterProperty(&property);
    for (ZVObject* object :
         std::initializer_list<ZVObject*>{atom, point, normal, line, plane, other, fittedLine, fittedPlane})
        object->SetLassoed(true);
    // The flags were set on the objects one by one, so the page's lassoed selection must be
    // refreshed before it is read.
    page.LassoedOnly().Invalidate();

    const ZvSelection& lassoed = page.LassoedOnly();
    EXPECT_EQ(model.SelectionPage(lassoed), &page);
    EXPECT_EQ(model.NumItemsLassoed(lassoed), 8);
    EXPECT_EQ(model.NumItemsLassoed(page.AllObjects()), 0) << "only a lassoed-only selection counts them";
    EXPECT_EQ(model.SelectionAtomCount(lassoed), 1);
    using Kind = ZvModelService::GeometryKind;
    std::vector<Kind> kinds = model.SelectionGeometryKinds(lassoed);
    // Sorting makes the comparison independent of the order in which the service walks the
    // selection.
    std::sort(kinds.begin(), kinds.end());
    // Eight objects give seven kinds: the atom gives none, and the fitted line and plane count as
    // a second Line and a second Plane.
    EXPECT_EQ(kinds,
              (std::vector<Kind>{Kind::Point, Kind::NormalFromPointPlane, Kind::Line, Kind::Line, Kind::Plane,
                                 Kind::Plane, Kind::Other}));
    EXPECT_EQ(model.SelectionTitleBeingEdited(lassoed), nullptr);

    const std::shared_ptr<ZvSelection> one = model.MakeSpecificObject(*atom);
    EXPECT_EQ(one->Count(), 1);
    EXPECT_TRUE(one->Contains(atom));
    const std::shared_ptr<ZvSelection> empty = model.MakeEmptyLassoedOnly();
    EXPECT_EQ(empty->Count(), 0);
    // With no object to lead to a page, the page is null.
    EXPECT_EQ(model.SelectionPage(*empty), nullptr);
    ZvServices::Model().Install(previous);
}

}  // namespace

/*
 * Exercises the page's object factories: a call picks a class from a type code, files the new
 * object in a list for its sort and adds it to the page's objects under the asked or a newly
 * chosen id. Tables of lambdas drive most of the checks, and since one page serves a whole table,
 * results are judged against counts taken just before each call. Codes that name no class and
 * constructions that throw must leave the page, its ids and the undo steps as they were. The
 * page's separate view of charge symbols is checked against its symbol list through insertions and
 * removals.
 */
#include "AppModelTestBed.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace testbed;

namespace {

// Services come first so that the document and page are created with them present. The framework
// builds a new fixture for each test, so ids and lists start afresh, but they do carry on from
// case to case inside one test.
struct FactoryTest : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();

    // Casting to a reference makes a wrong class throw std::bad_cast instead of giving null. The
    // object itself must not be null, because it is dereferenced before the cast. The result
    // refers into the object and lasts only as long as it does.
    template <class T>
    static const std::string& MadeAs(const ZVObject* object)
    {
        return dynamic_cast<const T&>(*object).madeAs;
    }
    template <class T>
    static std::int32_t MadeKind(const ZVObject* object)
    {
        return dynamic_cast<const T&>(*object).madeKind;
    }
};

// The class each kind is made as ("" for none) and the page's list it is filed in.
TEST_F(FactoryTest, TheKindChoosesTheClass)
{
    struct Case {
        const char* name;
        // The factories return different pointer types, and std::function converts each of them to
        // the common base, so all kinds fit in one table.
        std::function<ZVObject*(Page&)> make;
        // An empty name means that the code must be refused with a null result.
        std::string madeAs;
        std::function<std::size_t(Page&)> listSize;
    };
    const auto graphics = [](Page& p) { return p.Graphics().size(); };
    const auto symbols = [](Page& p) { return p.Symbols().size(); };
    const auto geometries = [](Page& p) { return p.Geometries().size(); };
    const auto constraints = [](Page& p) { return p.Constraints().size(); };
    // Refused codes stand beside accepted ones to pin the edges. Orbitals 516 and 260 share the
    // low byte 4, yet one makes an object and the other null, so the low byte alone cannot decide.
    // Geometry 8 is accepted and 9 refused; constraint 3 is accepted and 4 refused.
    const Case cases[] = {
        {"orbital 2", [](Page& p) { return p.MakeZVOrbital(ZVXOrbitalType(2), -1); }, "ZVGraphicOrbitalSingleLobe",
         graphics},
        {"orbital 515", [](Page& p) { return p.MakeZVOrbital(ZVXOrbitalType(515), -1); }, "ZVGraphicOrbitalP",
         graphics},
        {"orbital 516", [](Page& p) { return p.MakeZVOrbital(ZVXOrbitalType(516), -1); }, "ZVGraphicOrbitalSP",
         graphics},
        {"orbital 7", [](Page& p) { return p.MakeZVOrbital(ZVXOrbitalType(7), -1); }, "ZVGraphicOrbitalDZ2", graphics},
        {"orbital 520", [](Page& p) { return p.MakeZVOrbital(ZVXOrbitalType(520), -1); }, "ZVGraphicOrbitalDXY",
         graphics},
        {"orbital 9", [](Page& p) { return p.MakeZVOrbital(ZVXOrbitalType(9), -1); }, "", graphics},
        {"orbital 260", [](Page& p) { return p.MakeZVOrbital(ZVXOrbitalType(260), -1); }, "", graphics},
        {"orbital 1", [](Page& p) { return p.MakeZVOrbital(ZVXOrbitalType(1), -1); }, "", graphics},
        {"bio shape 18", [](Page& p) { return p.MakeZVBioShapeBase(ZVXBioShapeType(18), -1); }, "ZVBioShape", graphics},
        {"bio shape 12", [](Page& p) { return p.MakeZVBioShapeBase(ZVXBioShapeType(12), -1); }, "ZVOrnamentedShape",
         graphics},
        {"bio shape 15", [](Page& p) { return p.MakeZVBioShapeBase(ZVXBioShapeType(15), -1); }, "ZVGraphicDNA",
         graphics},
        {"bio shape 19", [](Page& p) { return p.MakeZVBioShapeBase(ZVXBioShapeType(19), -1); }, "ZVGraphictRNA",
         graphics},
        {"bio shape 25", [](Page& p) { return p.MakeZVBioShapeBase(ZVXBioShapeType(25), -1); }, "ZVBioShape", graphics},
        {"bio shape 0", [](Page& p) { return p.MakeZVBioShapeBase(ZVXBioShapeType(0), -1); }, "", graphics},
        {"symbol 11", [](Page& p) { return p.MakeZVSymbol(ZVXSymbolType(11), -1); }, "ZVSymbolRelStereo", symbols},
        {"symbol 9", [](Page& p) { return p.MakeZVSymbol(ZVXSymbolType(9), -1); }, "ZVSymbol", symbols},
        {"geometry 4", [](Page& p) { return p.MakeZVGeometry(ZVXGeometricFeature(4), -1); }, "ZVGeometryLineFromPoints",
         geometries},
        {"geometry 8", [](Page& p) { return p.MakeZVGeometry(ZVXGeometricFeature(8), -1); },
         "ZVGeometryNormalFromPointPlane", geometries},
        {"geometry 9", [](Page& p) { return p.MakeZVGeometry(ZVXGeometricFeature(9), -1); }, "", geometries},
        {"constraint 1", [](Page& p) { return p.MakeZVConstraint(ZVXConstraintType(1), -1); }, "ZVConstraintDistance",
         constraints},
        {"constraint 3", [](Page& p) { return p.MakeZVConstraint(ZVXConstraintType(3), -1); }, "ZVConstraintSphere",
         constraints},
        {"constraint 4", [](Page& p) { return p.MakeZVConstraint(ZVXConstraintType(4), -1); }, "", constraints},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, since objects made by earlier rows stay on the page and
        // absolute sizes would depend on the order of the table.
        const std::size_t objects = page.GetObjects().size();
        const std::size_t listed = c.listSize(page);
        const std::size_t steps = document.undoSteps.size();
        ZVObject* made = c.make(page);
        // A refusal must leave no trace: the object list, the list for that sort and the undo
        // steps all keep their sizes. The remaining checks need an object, so the loop moves on.
        if (c.madeAs.empty()) {
            EXPECT_EQ(made, nullptr);
            EXPECT_EQ(page.GetObjects().size(), objects);
            EXPECT_EQ(c.listSize(page), listed);
            EXPECT_EQ(document.undoSteps.size(), steps);
            continue;
        }
        // A failed assertion leaves the test function, so a null result ends the whole table here
        // rather than being dereferenced below.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(dynamic_cast<const TestObjectOf<ZVObject>*>(made), nullptr);  // the kind's own class
        EXPECT_EQ(made->GetPage(), &page);
        EXPECT_EQ(c.listSize(page), listed + 1);
        EXPECT_EQ(page.GetObjects().size(), objects + 1);
    }
}

TEST_F(FactoryTest, TheObjectKeepsTheKindItWasAskedFor)
{
    ZVGraphicOrbital* orbital = page.MakeZVOrbital(ZVXOrbitalType(516), -1);
    ASSERT_NE(orbital, nullptr);
    // The full code comes back, 516 and not some reduced form, even though it has already served
    // to choose the class.
    EXPECT_EQ(orbital->GetOrbitalType(), 516);
    EXPECT_EQ(MadeAs<TestOrbital>(orbital), "ZVGraphicOrbitalSP");

    ZVBioShapeBase* shape = page.MakeZVBioShapeBase(ZVXBioShapeType(18), -1);
    EXPECT_EQ((MadeKind<TestGraphicOf<ZVBioShapeBase>>(shape)), 18);
    ZVSymbol* symbol = page.MakeZVSymbol(ZVXSymbolType(9), -1);
    EXPECT_EQ(MadeKind<TestSymbol>(symbol), 9);
    // Type 12 shares its class with type 11, and 13 is the first code past that pair.
    EXPECT_NE(dynamic_cast<ZVSymbolRelStereo*>(page.MakeZVSymbol(ZVXSymbolType(12), -1)), nullptr);
    EXPECT_EQ(dynamic_cast<ZVSymbolRelStereo*>(page.MakeZVSymbol(ZVXSymbolType(13), -1)), nullptr);
}

// The page's charge and radical symbols, in the order of its symbol list, whichever way a symbol
// is filed or leaves: through the factory, the page's own removal, or the list handed out for
// change.
TEST_F(FactoryTest, ThePageKeepsItsChargesApartFromItsOtherSymbols)
{
    // Types 11 and 6 stay out of the charge list, while 9, 1 and 13 enter it. The expected order
    // is that of creation, not of the type numbers.
    ZVSymbol* mark = page.MakeZVSymbol(ZVXSymbolType(11), -1);
    ZVSymbol* minus = page.MakeZVSymbol(ZVXSymbolType(9), -1);
    ZVSymbol* dagger = page.MakeZVSymbol(ZVXSymbolType(6), -1);
    ZVSymbol* radical = page.MakeZVSymbol(ZVXSymbolType(1), -1);
    ZVSymbol* bar = page.MakeZVSymbol(ZVXSymbolType(13), -1);
    EXPECT_EQ(page.ChargeSymbols(), (std::vector<ZVSymbol*>{minus, radical, bar}));

    page.RemoveSymbol(radical);
    EXPECT_EQ(page.ChargeSymbols(), (std::vector<ZVSymbol*>{minus, bar}));
    // The const access reads the list without taking the one handed out for change, which has its
    // own check at the end of this test.
    EXPECT_EQ(std::as_const(page).Symbols(), (std::vector<ZVSymbol*>{mark, minus, dagger, bar}));

    page.RemoveObject(minus);
    EXPECT_EQ(page.ChargeSymbols(), (std::vector<ZVSymbol*>{bar}));
    // A symbol put back goes to the end and does not regain its old place: the charges were minus,
    // bar and are now bar, minus.
    page.InsertObject(minus);
    EXPECT_EQ(page.ChargeSymbols(), (std::vector<ZVSymbol*>{bar, minus}));
    // The list is changed directly, with no call that tells the page a symbol was added, and the
    // charge list must still follow. The radical was removed but not destroyed, so its pointer can
    // be reused.
    page.Symbols().push_back(radical);
    EXPECT_EQ(page.ChargeSymbols(), (std::vector<ZVSymbol*>{bar, minus, radical}));
}

// Every kind without a choice is made, filed and added with the asked id; the chemical kinds
// enter the page's changed-chemistry set.
TEST_F(FactoryTest, EachFactoryFilesAndAddsItsObject)
{
    struct Case {
        const char* name;
        std::function<ZVObject*(Page&, std::int32_t)> make;
        bool chemistry;
    };
    const Case cases[] = {
        {"arrow", [](Page& p, std::int32_t id) { return p.MakeZVArrow(id); }, true},
        {"bracket", [](Page& p, std::int32_t id) { return p.MakeZVBracket(ZVXBracketType(2), id); }, true},
        {"rectangle", [](Page& p, std::int32_t id) { return p.MakeZVRectangle(id); }, true},
        {"ellipse", [](Page& p, std::int32_t id) { return p.MakeZVEllipse(id); }, true},
        {"orbital", [](Page& p, std::int32_t id) { return p.MakeZVOrbital(ZVXOrbitalType(3), id); }, true},
        {"symbol", [](Page& p, std::int32_t id) { return p.MakeZVSymbol(ZVXSymbolType(1), id); }, true},
        {"spectrum", [](Page& p, std::int32_t id) { return p.MakeZVSpectrum(id); }, false},
        {"table", [](Page& p, std::int32_t id) { return p.MakeZVTable(id); }, false},
        {"TLC plate", [](Page& p, std::int32_t id) { return p.MakeZVTLCPlate(id); }, false},
        {"gel plate", [](Page& p, std::int32_t id) { return p.MakeZVGEPPlate(id); }, false},
        {"grid", [](Page& p, std::int32_t id) { return p.MakeZVStoichiometryGrid(id); }, false},
        {"plasmid map", [](Page& p, std::int32_t id) { return p.MakeZVPlasmidMap(id); }, false},
        {"R-logic", [](Page& p, std::int32_t id) { return p.MakeZVRLogic(id); }, false},
        {"sequence", [](Page& p, std::int32_t id) { return p.MakeZVSequence(id); }, false},
        {"cross-reference", [](Page& p, std::int32_t id) { return p.MakeZVCrossReference(id); }, false},
        {"geometry", [](Page& p, std::int32_t id) { return p.MakeZVGeometry(ZVXGeometricFeature(5), id); }, false},
        {"constraint", [](Page& p, std::int32_t id) { return p.MakeZVConstraint(ZVXConstraintType(2), id); }, false},
        {"curve", [](Page& p, std::int32_t id) { return p.MakeZVSpline(id); }, false},
    };
    // The eighteen rows ask for 500 to 517. Each id has to be free, because a taken one would be
    // replaced by another and the id check would fail.
    std::int32_t askedID = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each call, so that whatever is in the set afterwards was put there by
        // this row.
        page.ChangedChemistry().clear();
        ZVObject* made = c.make(page, askedID);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetID(), askedID);
        EXPECT_EQ(page.GetObjectByID(askedID), made);
        // Checks both directions: an arrow must be in the set, and a table must not be.
        EXPECT_EQ(page.ChangedChemistry().count(made) != 0, c.chemistry);
        ++askedID;
    }
    // The counter has moved on to 518 by now, so one less is 517, the id of the last row. The
    // curve must therefore stay last in the table.
    auto* spline = dynamic_cast<TestSpline*>(page.GetObjectByID(askedID - 1));
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->defaultsSet, 1);
    EXPECT_EQ(page.Arrows().size(), 1u);
    EXPECT_EQ(page.PictLikeThings().size(), 1u);
    EXPECT_EQ(page.Splines().size(), 1u);
}

TEST_F(FactoryTest, AFailedConstructionLeavesThePageUnchanged)
{
    const std::size_t objects = page.GetObjects().size();
    // The next construction throws, and the exception has to reach the caller with nothing filed,
    // added or recorded for undo. The flag covers one construction only, as the arrows made
    // further down succeed.
    services.factories->failNext = true;
    EXPECT_THROW(page.MakeZVTable(-1), std::runtime_error);
    EXPECT_EQ(page.GetObjects().size(), objects);
    EXPECT_TRUE(page.Tables().empty());
    EXPECT_TRUE(document.undoSteps.empty());

    // An id that is taken is not asked twice: the object gets a fresh one.
    ZVArrow* first = page.MakeZVArrow(7);
    // Id 7 belongs to the first arrow by now, so the second gets 8.
    ZVArrow* second = page.MakeZVArrow(7);
    EXPECT_EQ(first->GetID(), 7);
    EXPECT_EQ(second->GetID(), 8);
}

// A kind that names no class uses no id: the next object gets the one it would have had.
TEST_F(FactoryTest, ANullResultUsesNoID)
{
    ZVObject* first = page.MakeZVRectangle(-1);
    // Two refused requests sit between the rectangles. If the first rectangle has id n, the second
    // must get n + 1; had each refusal used up an id, it would be n + 3.
    EXPECT_EQ(page.MakeZVConstraint(ZVXConstraintType(0), -1), nullptr);
    EXPECT_EQ(page.MakeZVOrbital(ZVXOrbitalType(9), -1), nullptr);
    ZVObject* second = page.MakeZVRectangle(-1);
    EXPECT_EQ(second->GetID(), first->GetID() + 1);
}

}  // namespace

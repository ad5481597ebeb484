// Resolving specifiers into tokens, counting, comparing, and what drawing objects answer.
#include "AEHandler.h"
#include "ScriptingObjectModel.h"
#include "ScriptingReading.h"
#include "ScriptingTestKit.h"

#include <gtest/gtest.h>

using namespace scriptkit;
using namespace testbed;

namespace {

ZVObject* ObjectOf(const AEDesc& token)
{
    ZVObjectTokenRecord record;
    return GetAEDescTypedData(record, token).object;
}

// Two structures (a-b and c-d-e, drawn in that order), an arrow, a bracket and two captions.
struct Drawing {
    explicit Drawing(OpenDocument& document)
        : page(document.page)
    {
        a = Make<TestAtom>(page);
        b = Make<TestAtom>(page);
        ab = Connect(page, *a, *b);
        c = Make<TestAtom>(page);
        d = Make<TestAtom>(page);
        e = Make<TestAtom>(page);
        cd = Connect(page, *c, *d);
        de = Connect(page, *d, *e);
        arrow = Make<TestArrow>(page);
        bracket = Make<TestBracket>(page);
        caption = Make<TestText>(page);
        caption->text = "OH";
        other = Make<TestText>(page);
        other->text = "O";
        page.AllObjects().Invalidate();
    }
    Page& page;
    TestAtom *a, *b, *c, *d, *e;
    TestBond *ab, *cd, *de;
    TestArrow* arrow;
    TestBracket* bracket;
    TestText *caption, *other;
};

TEST(ObjectModelTest, ElementsOfADocumentByIndexAndID)
{
    ScriptingFixture fixture;
    OpenDocument document;
    Drawing drawing(document);

    struct Row {
        DescType desiredClass;
        std::int32_t index;
        ZVObject* expected;  // null: errAENoSuchObject
    };
    const Row rows[] = {
        {cAtom, 3, drawing.c},        {cBond, 2, drawing.cd},
        {cArrow, 1, drawing.arrow},   {cArrow, 2, drawing.bracket},  // brackets answer the arrow class
        {cCaption, 2, drawing.other}, {cAtom, 6, nullptr},
        {cAtom, 0, nullptr},          {cObject, 1, nullptr},  // no handler answers the plain object class
    };
    for (const auto& row : rows) {
        AEDesc token;
        const OSErr status = Resolve(Element(row.desiredClass, DocumentByID(document), row.index), &token);
        if (!row.expected) {
            EXPECT_EQ(status, errAENoSuchObject) << FourCCText(row.desiredClass) << row.index;
            continue;
        }
        ASSERT_EQ(status, noErr) << FourCCText(row.desiredClass) << row.index;
        EXPECT_EQ(token.descriptorType, row.desiredClass);
        EXPECT_EQ(ObjectOf(token), row.expected) << FourCCText(row.desiredClass) << row.index;
    }

    // By ID: the object's own, and only with its own class; gone once it is deleted.
    AEDesc token;
    const auto byID = [&](DescType desiredClass, std::int32_t id) {
        return Specifier(desiredClass, DocumentByID(document), formUniqueID, Long(id));
    };
    ASSERT_EQ(Resolve(byID(cBond, drawing.de->GetID()), &token), noErr);
    EXPECT_EQ(ObjectOf(token), drawing.de);
    EXPECT_EQ(Resolve(byID(cAtom, drawing.de->GetID()), &token), errAENoSuchObject);
    const std::int32_t gone = drawing.e->GetID();
    document.page.RemoveObject(drawing.e);
    document.page.AllObjects().Invalidate();
    EXPECT_EQ(Resolve(byID(cAtom, gone), &token), errAENoSuchObject);
    document.page.InsertObject(drawing.e);

    // A document by an ID no open document has; an unsupported key form.
    EXPECT_EQ(Resolve(Specifier(cDocument, Null(), formUniqueID, Long(document.GetRefCon() + 1000)), &token),
              errAENoSuchObject);
    EXPECT_EQ(Resolve(Specifier(cAtom, DocumentByID(document), formName, Text("a")), &token), errAEBadKeyForm);
}

TEST(ObjectModelTest, MoleculesAreConnectedStructuresInDrawingOrder)
{
    ScriptingFixture fixture;
    OpenDocument document;
    Drawing drawing(document);

    AEDesc molecule;
    ASSERT_EQ(Resolve(Element(cMolecule, DocumentByID(document), 2), &molecule), noErr);
    EXPECT_EQ(ObjectOf(molecule), drawing.c) << "an ungrouped structure stands for itself by its first atom";
    AEDesc token;
    ASSERT_EQ(Resolve(Element(cAtom, Element(cMolecule, DocumentByID(document), 2), 3), &token), noErr);
    EXPECT_EQ(ObjectOf(token), drawing.e);
    ASSERT_EQ(Resolve(Element(cBond, Element(cMolecule, DocumentByID(document), 2), 2), &token), noErr);
    EXPECT_EQ(ObjectOf(token), drawing.de);
    EXPECT_EQ(Resolve(Element(cAtom, Element(cMolecule, DocumentByID(document), 1), 3), &token), errAENoSuchObject);
    EXPECT_EQ(Resolve(Element(cMolecule, DocumentByID(document), 3), &token), errAENoSuchObject);

    // Counting: molecules and atoms of a document; the atoms of a molecule are not counted.
    AEDesc docToken;
    ASSERT_EQ(Resolve(DocumentByID(document), &docToken), noErr);
    long count = 0;
    EXPECT_EQ(MyCountProc(cMolecule, cDocument, &docToken, &count), noErr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(MyCountProc(cAtom, cDocument, &docToken, &count), noErr);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(MyCountProc(cArrow, cDocument, &docToken, &count), noErr);
    EXPECT_EQ(count, 1) << "the arrow count holds arrows only";
    EXPECT_EQ(MyCountProc(cAtom, cMolecule, &molecule, &count), errAECantHandleClass);
    EXPECT_EQ(MyCountProc(FourCC("Zzzz"), cDocument, &docToken, &count), errAECantHandleClass);
    EXPECT_EQ(count, 0);
}

TEST(ObjectModelTest, SelectionAndTestClauses)
{
    ScriptingFixture fixture;
    OpenDocument document;
    Drawing drawing(document);
    AEDesc token;

    // Nothing lassoed: no caption in the selection.
    const auto selection = [&] { return Property(DocumentByID(document), pSelection); };
    EXPECT_EQ(Resolve(Element(cCaption, selection(), 1), &token), errAENoSuchObject);
    drawing.other->SetLassoed(true);
    document.page.LassoedOnly().Invalidate();
    ASSERT_EQ(Resolve(Element(cCaption, selection(), 1), &token), noErr);
    EXPECT_EQ(ObjectOf(token), drawing.other);

    // The elements whose class is 'Arow': a comparison of the class property.
    AEDesc examined, classSpec, clause;
    AECreateDesc(typeObjectBeingExamined, nullptr, 0, &examined);
    classSpec = Property(examined, pClass);
    AEDesc arrowClass = Code(typeType, cArrow);
    CreateCompDescriptor(kAEEquals, &classSpec, &arrowClass, false, &clause);
    ASSERT_EQ(Resolve(Specifier(cObject, DocumentByID(document), formTest, clause), &token), errAENoSuchObject)
        << "elements of 'Objt' cannot be reached by index, so neither by test";
    ASSERT_EQ(Resolve(Specifier(cArrow, DocumentByID(document), formTest, clause), &token), noErr);
    ASSERT_TRUE(token.IsList());
    EXPECT_EQ(token.items.size(), 1u) << "a test visits as many elements as are counted: the arrow, not the bracket";

    AEDesc other;
    CreateCompDescriptor(kAEContains, &classSpec, &arrowClass, false, &other);
    EXPECT_EQ(Resolve(Specifier(cArrow, DocumentByID(document), formTest, other), &token), errAEEventNotHandled);
}

TEST(ObjectModelTest, CompareTextsByTheObjectsLength)
{
    // A text compares equal when the compared text begins with the object's own.
    const struct {
        const char* objectText;
        const char* compared;
        bool equal;
    } rows[] = {{"OH", "OH", true}, {"O", "OH", true}, {"OH", "O", false}, {"OH", "HO", false}};
    for (const auto& row : rows) {
        bool result = false;
        const AEDesc object = Text(row.objectText), compared = Text(row.compared);
        ASSERT_EQ(MyCompareTokens(kAEEquals, &object, &compared, &result), noErr);
        EXPECT_EQ(result, row.equal) << row.objectText << " = " << row.compared;
    }
    bool result = false;
    const AEDesc number = Long(3), three = Text("3");
    ASSERT_EQ(MyCompareTokens(kAEEquals, &number, &three, &result), noErr);
    EXPECT_TRUE(result) << "the compared value is converted to the object's type";
    const AEDesc real = AEDesc{};
    EXPECT_EQ(MyCompareTokens(kAEGreaterThan, &number, &three, &result), errAEEventNotHandled);
    (void)real;
}

TEST(ObjectModelTest, HandlersByKind)
{
    ScriptingFixture fixture;
    OpenDocument document;
    Drawing drawing(document);
    auto* table = Make<TestTable>(document.page);
    auto* altGroup = Make<TestAltGroup>(document.page);
    auto* spline = Make<TestSpline>(document.page);
    auto* plain = Make<TestObject>(document.page);
    const struct {
        ZVObject* object;
        DescType aeClass;
    } rows[] = {{drawing.a, cAtom},
                {drawing.ab, cBond},
                {drawing.arrow, cArrow},
                {drawing.bracket, cArrow},
                {drawing.caption, cCaption},
                {altGroup, cAltGroup},
                {spline, cCurve},
                {table, cTable},
                {plain, 0},
                {nullptr, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(OSTypeFactory::GetAEHandler(row.object)->AEClass(), row.aeClass) << FourCCText(row.aeClass);

    // An object names itself by ID in its document by ID; resolving that gives the object again.
    AEDesc self;
    ASSERT_EQ(OSTypeFactory::GetAEHandler(drawing.d)->AEGetData(kSelfProperty, &self), noErr);
    EXPECT_EQ(self.descriptorType, typeObjectSpecifier);
    AEDesc token;
    ASSERT_EQ(Resolve(self, &token), noErr);
    EXPECT_EQ(ObjectOf(token), drawing.d);

    AEDesc out;
    EXPECT_EQ(OSTypeFactory::GetAEHandler(drawing.a)->AEGetData(typePict, &out), kPropertyNotAnswered);
    EXPECT_EQ(OSTypeFactory::GetAEHandler(table)->AEGetData(pClass, &out), noErr);
    EXPECT_EQ(out.descriptorType, typeNull) << "a table answers nothing";
    // Reading a table's property through its token: an empty result, status 0.
    AEDesc tableToken;
    MakeToken(cTable, ZVObjectTokenRecord{pName, &document, table}, &tableToken);
    EXPECT_EQ(TokenDescToData(tableToken, typeWildCard, &out), noErr);
    EXPECT_EQ(out.descriptorType, typeNull);
}

}  // namespace

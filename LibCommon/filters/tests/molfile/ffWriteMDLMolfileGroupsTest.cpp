// Brackets, multiple groups written out, data S-groups and 3D features of connection tables
// built from exchange trees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXChemicalProperty.h"
#include "ZVXDocument.h"
#include "ZVXGeometry.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "ffMDL.h"
#include "ffUtils.h"

namespace {

// Tree coordinates count 65536 to the point. The helpers below take points and scale them with
// this.
constexpr ZVXCoordinate kPt = 65536;

// A page with one fragment; nodes, bonds, brackets, properties and 3D objects by id.
class PageToTable : public WithDefaultElementTable {
protected:
    // The element table is set up first, then the tree. Tests that loop over cases call Reset
    // again themselves.
    void SetUp() override
    {
        WithDefaultElementTable::SetUp();
        Reset();
    }
    void Reset()
    {
        // Assigning the new document destroys the old tree, so page and fragment are set anew
        // right after it. Pointers that a test got from Node, Bond or Group before a Reset must
        // not be used afterwards.
        document = std::make_unique<ZVXDocument>(1);
        page = document->AddChild(std::make_unique<ZVXPage>(2));
        fragment = page->AddChild(std::make_unique<ZVXFragment>(3));
    }
    // Nodes lie on the line y = 0 with x in points, carbon by default. Tables number atoms from 1
    // in the order in which nodes are added, so the first Node call gives atom 1 whatever its id.
    ZVXNode* Node(std::int32_t id, double x, int element = 6)
    {
        auto* node = fragment->AddChild(std::make_unique<ZVXNode>(id));
        node->Element = static_cast<std::uint16_t>(element);
        node->position2D.Set({static_cast<ZVXCoordinate>(x * kPt), 0});
        return node;
    }
    // Bonds are numbered from 1 in the order of these calls, separately from their ids.
    ZVXBond* Bond(std::int32_t id, ZVXNode* begin, ZVXNode* end)
    {
        auto* bond = fragment->AddChild(std::make_unique<ZVXBond>(id));
        bond->Connects(begin, end);
        return bond;
    }
    // Left and right are in points. The box reaches 10 points to either side of y = 0, the line
    // that Node places its nodes on.
    void BracketGraphic(std::int32_t id, double left, double right)
    {
        auto* graphic = page->AddChild(std::make_unique<ZVXGraphic>(id));
        graphic->GraphicType = kZVXGraphicType_Bracket;
        graphic->boundingBox.Set(ZVXRectangle{-10 * kPt, static_cast<ZVXCoordinate>(left * kPt), 10 * kPt,
                                              static_cast<ZVXCoordinate>(right * kPt)});
    }
    // A bracketed group over the ids, with one attachment per (graphic, crossing bonds).
    ZVXBracketedGroup* Group(std::int32_t id, ZVXBracketUsage usage, std::vector<std::int32_t> enclosed,
                             std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> attachments)
    {
        auto* group = page->AddChild(std::make_unique<ZVXBracketedGroup>(id));
        group->BracketUsage = usage;
        group->BracketedObjectIDs = std::move(enclosed);
        // Children get ids counted up from a hundred times the group id, well away from the small
        // ids the tests choose. Group 30 with one crossing bond per bracket gives attachment 3001,
        // bond 3002, attachment 3003, bond 3004.
        std::int32_t next = id * 100;
        for (const auto& [graphicID, crossing] : attachments) {
            auto* attachment = group->AddChild(std::make_unique<ZVXBracketAttachment>(++next));
            attachment->GraphicID = graphicID;
            for (std::int32_t bondID : crossing) {
                auto* bond = attachment->AddChild(std::make_unique<ZVXCrossingBond>(++next));
                bond->BondID = bondID;
            }
        }
        return group;
    }
    // A chemical property on the basis objects, shown by a text on the page.
    ZVXText* Property(std::int32_t id, const std::string& name, const std::string& value,
                      std::vector<std::int32_t> basis)
    {
        // The text takes id + 1, so a caller has to keep that number free: property 40 also uses
        // 41. The text is returned, not the property, so that a test can change how the value is
        // placed.
        auto* text = page->AddChild(std::make_unique<ZVXText>(id + 1, value));
        text->position2D.Set({10 * kPt, 20 * kPt});
        auto* property = page->AddChild(std::make_unique<ZVXChemicalProperty>(id));
        property->Name = name;
        property->ChemicalPropertyDisplayID = id + 1;
        property->BasisObjects = std::move(basis);
        return text;
    }
    // Converts the whole tree as it stands at the moment of the call, so changes have to be made
    // before it. Errors in the tree leave it as ffTextError.
    MDLMolFile Table() const { return MDLMolFile(document.get()); }

    // The document owns the whole tree; page and fragment only point into it.
    std::unique_ptr<ZVXDocument> document;
    ZVXPage* page = nullptr;
    ZVXFragment* fragment = nullptr;
};

// Two atoms between two brackets are converted once per usage. Both copolymer usages share one
// type and differ only in the subtype, an unspecified usage becomes a generic group, and an
// ordered mixture becomes a formulation.
TEST_F(PageToTable, BracketUsagesGiveTypesAndSubtypes)
{
    struct Case {
        ZVXBracketUsage usage;
        MDLSGroupType type;
        MDLPolymerSubtype subtype;
    };
    const Case cases[] = {
        {kZVXBracketUsage_CopolymerRandom, kSGroupCopolymer, kPolymerRandom},
        {kZVXBracketUsage_CopolymerBlock, kSGroupCopolymer, kPolymerBlock},
        {kZVXBracketUsage_Unspecified, kSGroupGeneric, kPolymerNoSubtype},
        {kZVXBracketUsage_SRU, kSGroupRepeatUnit, kPolymerNoSubtype},
        {kZVXBracketUsage_MixtureOrdered, kSGroupFormulation, kPolymerNoSubtype},
    };
    for (const Case& c : cases) {
        Reset();
        Node(10, 0);
        Node(11, 30);
        BracketGraphic(20, -10, -5);
        BracketGraphic(21, 35, 40);
        Group(30, c.usage, {10, 11}, {{20, {}}, {21, {}}});
        const MDLMolFile table = Table();
        ASSERT_EQ(table.sgroups.size(), 1u) << c.usage;
        EXPECT_EQ(table.sgroups[0].type, c.type) << c.usage;
        EXPECT_EQ(table.sgroups[0].subtype, c.subtype) << c.usage;
        // These are atom numbers and not node ids: nodes 10 and 11 are atoms 1 and 2.
        EXPECT_EQ(table.sgroups[0].atoms, (std::vector<int>{1, 2})) << c.usage;
        // Four numbers for each of the two brackets.
        EXPECT_EQ(table.sgroups[0].bracketCoords.size(), 8u) << c.usage;
    }
}

// Out-of-range orders are pulled to the nearest limit instead of being refused: 300 becomes 256
// and -4 becomes 0, while 7 is kept.
TEST_F(PageToTable, ComponentOrderIsClamped)
{
    for (const auto& [order, expected] : {std::pair{300, 256}, std::pair{-4, 0}, std::pair{7, 7}}) {
        Reset();
        Node(10, 0);
        BracketGraphic(20, -10, -5);
        BracketGraphic(21, 5, 10);
        Group(30, kZVXBracketUsage_Component, {10}, {{20, {}}, {21, {}}})->ComponentOrder = order;
        const MDLMolFile table = Table();
        ASSERT_EQ(table.sgroups.size(), 1u);
        EXPECT_EQ(table.sgroups[0].componentNumber, expected) << order;
    }
}

// The unit of two atoms and one bond is written three times, giving 6 atoms and 3 bonds. No bond
// crosses a bracket, so nothing joins the copies.
TEST_F(PageToTable, MultipleGroupIsWrittenOut)
{
    ZVXNode* a = Node(10, 0);
    ZVXNode* b = Node(11, 30);
    Bond(12, a, b);
    BracketGraphic(20, -10, -5);
    BracketGraphic(21, 35, 40);
    Group(30, kZVXBracketUsage_MultipleGroup, {10, 11}, {{20, {}}, {21, {}}})->RepeatCount = 3;
    const MDLMolFile table = Table();
    EXPECT_EQ(table.atomCount, 6);
    EXPECT_EQ(table.bondCount, 3);
    ASSERT_EQ(table.sgroups.size(), 1u);
    const MDLConnTabSGroup& group = table.sgroups[0];
    EXPECT_EQ(group.type, kSGroupMultiple);
    EXPECT_EQ(group.subscript, "3");
    // The parent atoms are the unit as drawn; the group's own atoms are those of all the copies,
    // the drawn ones included.
    EXPECT_EQ(group.parentAtoms, (std::vector<int>{1, 2}));
    EXPECT_EQ(group.atoms.size(), 6u);
}

// Only the left bracket has a crossing bond. The copies therefore cannot be joined in a row, and
// each one is bonded to the outside atom: 1 + 3 * 2 = 7 atoms.
TEST_F(PageToTable, MultipleEthylOnOneOutsideAtom)
{
    ZVXNode* outside = Node(10, 0);
    ZVXNode* c1 = Node(11, 30);
    ZVXNode* c2 = Node(12, 60);
    Bond(13, outside, c1);
    Bond(14, c1, c2);
    BracketGraphic(20, 15, 20);
    BracketGraphic(21, 70, 75);
    Group(30, kZVXBracketUsage_MultipleGroup, {11, 12}, {{20, {13}}, {21, {}}})->RepeatCount = 3;
    const MDLMolFile table = Table();
    ASSERT_EQ(table.atomCount, 7);
    int toOutside = 0, carbonCarbon = 0;
    for (const MDLConnTabBond& bond : table.bonds) {
        // Node 10 was added first, so atom 1 is the outside atom. Each copy should contribute one
        // bond to it and one bond of its own.
        if (bond.atom1 == 1 || bond.atom2 == 1)
            ++toOutside;
        else
            ++carbonCarbon;
    }
    EXPECT_EQ(toOutside, 3);
    EXPECT_EQ(carbonCarbon, 3);
    EXPECT_EQ(table.sgroups.at(0).atoms.size(), 6u);
}

// A count too large or not finite is refused before any copy; the group stays as drawn.
TEST_F(PageToTable, AbsurdRepeatCountsLeaveTheGroupUnexpanded)
{
    // The three values fail in different ways: 1e9 is finite but would make two billion atoms,
    // infinity exceeds every limit, and NaN makes every ordered comparison false, so a plain
    // "greater than the limit" test would let it pass.
    for (double count : {1e9, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        Reset();
        ZVXNode* a = Node(10, 0);
        ZVXNode* b = Node(11, 30);
        Bond(12, a, b);
        BracketGraphic(20, -10, -5);
        BracketGraphic(21, 35, 40);
        Group(30, kZVXBracketUsage_MultipleGroup, {10, 11}, {{20, {}}, {21, {}}})->RepeatCount = count;
        const MDLMolFile table = Table();
        EXPECT_EQ(table.atomCount, 2) << count;
        ASSERT_EQ(table.sgroups.size(), 1u) << count;
        EXPECT_EQ(table.sgroups[0].type, kSGroupMultiple);
    }
}

// Some texts at the start of a value are split off as a query operator. "contains word" becomes
// the operator like with percent signs around the word, and "<5" becomes "<" with data 5, but "=5"
// stays plain data.
TEST_F(PageToTable, DataTextsAndQueryOperators)
{
    struct Case {
        std::string text;
        const char* op;
        std::vector<std::string> data;
        char fieldType;
    };
    // 150 characters need three pieces of at most 69: 69 + 69 + 12.
    const std::string longValue(150, 'x');
    const Case cases[] = {
        {"contains word", "like", {"%word%"}, 'F'},
        {"<5", "<", {"5"}, 'F'},
        {"=5", "", {"=5"}, ' '},
        {longValue, "", {std::string(69, 'x'), std::string(69, 'x'), std::string(12, 'x')}, ' '},
        // Line breaks would end the property line.
        {"two\r\nlines\rand\nmore", "", {"two lines and more"}, ' '},
    };
    for (const Case& c : cases) {
        Reset();
        Node(10, 0);
        Property(40, "note", c.text, {10});
        const MDLMolFile table = Table();
        ASSERT_EQ(table.sgroups.size(), 1u) << c.text;
        const MDLConnTabSGroup& data = table.sgroups[0];
        EXPECT_EQ(data.type, kSGroupData);
        EXPECT_EQ(data.fieldName, "note");
        EXPECT_EQ(data.queryOp, c.op) << c.text;
        // The op is turned into a string to test its text, since comparing the const char* itself
        // would compare addresses. The query type is set only together with an operator.
        EXPECT_EQ(data.queryType, std::string(c.op).empty() ? "" : "IQ") << c.text;
        EXPECT_EQ(data.fieldData, c.data) << c.text;
        EXPECT_EQ(data.fieldType, c.fieldType) << c.text;
        EXPECT_EQ(data.atoms, std::vector<int>{1});
        EXPECT_EQ(data.displayPosition, '5');
    }
}

// Property places the text at x = 10 points, which is also the right edge of the box set here. The
// expected 4 is the left edge, so using the text position instead would fail the check.
TEST_F(PageToTable, RightJustifiedDataTextIsPlacedByItsBoxLeftEdge)
{
    Node(10, 0);
    ZVXText* text = Property(40, "note", "value", {10});
    text->justification = kZVXTextJustification_Right;
    // Top 0, left 4, bottom 30, right 10, in points.
    text->boundingBox.Set(ZVXRectangle{0, 4 * kPt, 30 * kPt, 10 * kPt});
    const MDLMolFile table = Table();
    ASSERT_EQ(table.sgroups.size(), 1u);
    // One atom: the box centre is the atom, no scale; display x is 4 points from the left.
    EXPECT_NEAR(table.sgroups[0].displayX, 4.0, 1e-9);
}

TEST_F(PageToTable, ThreeDObjectsNumberedAfterTheAtoms)
{
    for (std::int32_t id = 10; id < 20; ++id)
        Node(id, id);
    auto* line = page->AddChild(std::make_unique<ZVXGeometry>(50));
    line->GeometricFeature = kZVXGeometricFeature_LineFromPoints;
    line->BasisObjects = {10, 11};
    auto* plane = page->AddChild(std::make_unique<ZVXGeometry>(51));
    plane->GeometricFeature = kZVXGeometricFeature_PlaneFromPoints;
    plane->BasisObjects = {12, 13, 14};
    auto* distance = page->AddChild(std::make_unique<ZVXConstraint>(52));
    distance->ConstraintType = kZVXConstraintType_Distance;
    // The line is named before the atom on purpose. Node 15 is atom 6 and the line is 11, and the
    // table is expected to hold them as 6, 11.
    distance->BasisObjects = {50, 15};
    auto* sphere = page->AddChild(std::make_unique<ZVXConstraint>(53));
    sphere->ConstraintType = kZVXConstraintType_ExclusionSphere;
    // The sphere keeps only its maximum: 2.5 arrives as value1, while the minimum of 1 is dropped
    // and value2 stays 0.
    sphere->ConstraintMin = 1;
    sphere->ConstraintMax = 2.5;
    sphere->IgnoreUnconnectedAtoms = true;
    sphere->BasisObjects = {16};
    auto* normal = page->AddChild(std::make_unique<ZVXGeometry>(54));
    normal->GeometricFeature = kZVXGeometricFeature_NormalFromPointPlane;
    normal->BasisObjects = {51, 17};
    const MDLMolFile table = Table();
    ASSERT_EQ(table.features3D.size(), 5u);
    // Geometries first (line, plane, normal), then the constraints.
    EXPECT_EQ(table.features3D[0].type, -4);
    EXPECT_EQ(table.features3D[0].color, 2);
    EXPECT_EQ(table.features3D[2].type, -8);
    EXPECT_EQ(table.features3D[2].basis, (std::vector<int>{8, 12}));  // the point before the plane
    EXPECT_EQ(table.features3D[3].type, -10);
    EXPECT_EQ(table.features3D[3].basis, (std::vector<int>{6, 11}));  // the atom before the line
    EXPECT_EQ(table.features3D[4].type, -16);
    EXPECT_EQ(table.features3D[4].color, 6);
    EXPECT_EQ(table.features3D[4].value1, 2.5);
    EXPECT_EQ(table.features3D[4].value2, 0);
    EXPECT_TRUE(table.features3D[4].unconnectedOk);
}

// The basis names an atom and a caption. A caption is neither an atom nor a 3D object, so it has
// no number to refer to, and the whole conversion ends with an error.
TEST_F(PageToTable, ThreeDBasisErrors)
{
    Node(10, 0);
    page->AddChild(std::make_unique<ZVXText>(60, "caption"));
    auto* constraint = page->AddChild(std::make_unique<ZVXConstraint>(52));
    constraint->ConstraintType = kZVXConstraintType_Distance;
    constraint->BasisObjects = {10, 60};
    // A plain try block instead of EXPECT_THROW, because the message and the line number are
    // checked too. FAIL ends the test by returning from it.
    try {
        Table();
        FAIL() << "no error";
    } catch (const ffTextError& error) {
        EXPECT_STREQ(error.what(), "3D feature out of range.");
        // The error comes from a tree and not from a line of text, so the line number is -1.
        EXPECT_EQ(error.LineNumber(), -1);
    }
}

// The nesting is taken from the tree: the inner group is a child of the outer one and names it by
// its external index. Parent 0 means no parent.
TEST_F(PageToTable, NestedBracketsNameTheirParent)
{
    Node(10, 0);
    Node(11, 30);
    BracketGraphic(20, -10, -5);
    BracketGraphic(21, 35, 40);
    BracketGraphic(22, -4, -2);
    BracketGraphic(23, 2, 4);
    ZVXBracketedGroup* outer = Group(30, kZVXBracketUsage_Generic, {10, 11}, {{20, {}}, {21, {}}});
    ZVXBracketedGroup* inner = Group(31, kZVXBracketUsage_SRU, {10}, {{22, {}}, {23, {}}});
    // The line break, two characters, has to become one space in the subscript.
    inner->SRULabel = "n\r\nm";
    // Group adds every bracketed group to the page, so the inner one is moved under the outer one
    // afterwards.
    page->TransferChildTo(inner, outer);
    const MDLMolFile table = Table();
    ASSERT_EQ(table.sgroups.size(), 2u);
    EXPECT_EQ(table.sgroups[0].parent, 0);
    EXPECT_EQ(table.sgroups[1].parent, table.sgroups[0].externalIndex);
    EXPECT_EQ(table.sgroups[1].subscript, "n m");
}

// A reaction component is read alone: a bracket that reaches atoms of another one is dropped.
TEST_F(PageToTable, ComponentCheckDropsBracketsReachingOutside)
{
    // Atom 10 lies in the fragment that is read and node 11 in another fragment that is not, while
    // the group encloses both. The check alone decides whether the group is dropped or kept.
    Node(10, 0);
    auto* other = page->AddChild(std::make_unique<ZVXFragment>(4));
    other->AddChild(std::make_unique<ZVXNode>(11));
    BracketGraphic(20, -10, -5);
    BracketGraphic(21, 35, 40);
    Group(30, kZVXBracketUsage_Generic, {10, 11}, {{20, {}}, {21, {}}});
    for (bool check : {true, false}) {
        MDLConnTab component(true);
        MDLIdNumbers bondNumbers, altGroupNumbers;
        MDLIdAtomSets crossingAtoms;
        // The fragment is read before the brackets, as it fills in the atoms and the bond numbers
        // that ReadBrackets works with. A new table is used for each value of check, over the same
        // tree.
        component.ReadFragment(fragment, bondNumbers, crossingAtoms, altGroupNumbers, nullptr, nullptr, false);
        component.ReadBrackets(page, bondNumbers, {}, check);
        EXPECT_EQ(component.sgroups.size(), check ? 0u : 1u) << check;
    }
}

// Properties named Residue give groups with a class instead of data groups. "gly" covers atoms 2
// and 3 in the middle of the chain and gets dAA, while "Ter" on the last atom gets LGRP.
TEST_F(PageToTable, ResidueClassesFromSequenceAndCrossingBonds)
{
    fragment->SequenceType = kZVXSeqType_Peptide3;
    ZVXNode* a = Node(10, 0);
    ZVXNode* b = Node(11, 30);
    ZVXNode* c = Node(12, 60);
    ZVXNode* d = Node(13, 90);
    Bond(14, a, b);
    Bond(15, b, c);
    Bond(16, c, d);
    Property(40, "Residue", "gly", {11, 12});
    Property(50, "Residue", "Ter", {13});
    const MDLMolFile table = Table();
    ASSERT_EQ(table.sgroups.size(), 2u);
    EXPECT_EQ(table.sgroups[0].sgroupClass, "dAA");
    EXPECT_EQ(table.sgroups[0].subscript, "gly");
    // Bonds 14 and 16 cross the border of the residue; bond 15 lies inside it and is not listed.
    EXPECT_EQ(table.sgroups[0].bonds.size(), 2u);
    EXPECT_EQ(table.sgroups[1].sgroupClass, "LGRP");
    EXPECT_EQ(table.sgroups[1].atoms, std::vector<int>{4});
}

// What already refers to the atoms of a multiple group when it is written out follows the
// copies: data groups grow, other S-groups, 3D features and collections are copied per unit.
TEST_F(PageToTable, ExpansionCopiesWhatRefersToTheUnit)
{
    ZVXNode* a = Node(10, 0);
    ZVXNode* b = Node(11, 30);
    Bond(12, a, b);
    BracketGraphic(20, -10, -5);
    BracketGraphic(21, 35, 40);
    Group(30, kZVXBracketUsage_MultipleGroup, {10, 11}, {{20, {}}, {21, {}}})->RepeatCount = 3;
    Property(40, "note", "x", {10});
    auto* sphere = page->AddChild(std::make_unique<ZVXConstraint>(50));
    sphere->ConstraintType = kZVXConstraintType_ExclusionSphere;
    sphere->BasisObjects = {11};

    // The table is built step by step and not with Table(), so that a superatom group and a
    // collection can be put in by hand before the expansion. ReadBrackets comes last because it is
    // what writes the multiple group out, copying what is already in the table.
    MDLConnTab table(true);
    MDLIdNumbers bondNumbers, altGroupNumbers;
    MDLIdAtomSets crossingAtoms;
    table.ReadFragment(fragment, bondNumbers, crossingAtoms, altGroupNumbers, nullptr, nullptr, false);
    table.Read3DFeatures(page);
    table.ReadDataSGroups(page, bondNumbers, {dynamic_cast<const ZVXChemicalProperty*>(page->FindByID(40))});
    // The data group is already number 1, so this one is number 2, the number that the collection
    // refers to below.
    MDLConnTabSGroup unit(static_cast<int>(table.sgroups.size()) + 1, "SUP");
    unit.atoms = {2};
    unit.number = unit.externalIndex = 2;
    table.sgroups.push_back(unit);
    table.FindCollection("MDLV30/STEABS").sgroups.insert(2);
    table.ReadBrackets(page, bondNumbers, {}, false);

    ASSERT_EQ(table.atomCount, 6);
    ASSERT_EQ(table.sgroups[0].type, kSGroupData);
    // The data group is not copied; it grows from one atom to one per unit.
    EXPECT_EQ(table.sgroups[0].atoms.size(), 3u);
    // The superatom group of atom 2 and its two copies, each on another copy of the atom.
    std::vector<int> superatoms;
    for (const MDLConnTabSGroup& group : table.sgroups)
        if (group.type == kSGroupSuperatom)
            superatoms.push_back(group.atoms.at(0));
    EXPECT_EQ(superatoms.size(), 3u);
    // The set merges equal numbers, so a size of 3 means that no two copies sit on the same atom.
    EXPECT_EQ(std::set<int>(superatoms.begin(), superatoms.end()).size(), 3u);
    // The collection named one group and now names it and its two copies.
    EXPECT_EQ(table.collections[0].sgroups.size(), 3u);
    EXPECT_EQ(table.features3D.size(), 3u);
    // Searched by type, because the copied superatom groups make its position in the list
    // uncertain.
    const auto mul = std::find_if(table.sgroups.begin(), table.sgroups.end(),
                                  [](const MDLConnTabSGroup& group) { return group.type == kSGroupMultiple; });
    ASSERT_NE(mul, table.sgroups.end());
    EXPECT_EQ(mul->atoms.size(), 6u);
}

// A variable attachment node makes no atom, so the sphere is left without a usable basis. This
// gives a different error from a basis object of the wrong kind, such as a caption.
TEST_F(PageToTable, BasisOnANodeWithoutAtomIsIncomplete)
{
    ZVXNode* atom = Node(10, 0);
    ZVXNode* attachment = Node(11, 30);
    attachment->NodeType = kZVXNodeType_VariableAttachment;
    Bond(12, atom, attachment);
    auto* sphere = page->AddChild(std::make_unique<ZVXConstraint>(50));
    sphere->ConstraintType = kZVXConstraintType_ExclusionSphere;
    sphere->BasisObjects = {11};
    try {
        Table();
        FAIL() << "no error";
    } catch (const ffTextError& error) {
        EXPECT_STREQ(error.what(), "Incomplete description of basis objects for 3D feature.");
    }
}

// Atom 2 is repeated inside a group that also holds atom 1. The copies become atoms 3 and 4, and
// the enclosing group has to take them in as well, or it would cover only part of what it is drawn
// around.
TEST_F(PageToTable, NestedMultipleGroupFeedsTheEnclosingGroup)
{
    ZVXNode* a = Node(10, 0);
    ZVXNode* b = Node(11, 30);
    Bond(12, a, b);
    BracketGraphic(20, -10, -5);
    BracketGraphic(21, 45, 50);
    BracketGraphic(22, 25, 27);
    BracketGraphic(23, 33, 35);
    ZVXBracketedGroup* outer = Group(30, kZVXBracketUsage_Generic, {10, 11}, {{20, {}}, {21, {}}});
    // Bond 12 crosses only the left bracket of the inner group, so that is the only crossing bond
    // listed.
    ZVXBracketedGroup* inner = Group(31, kZVXBracketUsage_MultipleGroup, {11}, {{22, {12}}, {23, {}}});
    inner->RepeatCount = 3;
    page->TransferChildTo(inner, outer);
    const MDLMolFile table = Table();
    ASSERT_EQ(table.atomCount, 4);
    ASSERT_EQ(table.sgroups.size(), 2u);
    EXPECT_EQ(table.sgroups[0].type, kSGroupGeneric);
    EXPECT_EQ(table.sgroups[0].atoms, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(table.sgroups[1].parentAtoms, std::vector<int>{2});
    EXPECT_EQ(table.sgroups[1].atoms, (std::vector<int>{2, 3, 4}));
}

// A superatom group over the whole unit of a chain x-[a-b]3-y: every unit's copy keeps two
// crossing bonds, each an attachment point whose leaving atom is in the neighbouring unit, and
// only the first and last units still reach x and y.
TEST_F(PageToTable, UnitSuperatomsFollowTheJoiningBonds)
{
    // Atoms are x = 1, a = 2, b = 3, y = 4, and bonds are x-a = 1, a-b = 2, b-y = 3.
    ZVXNode* x = Node(10, 0);
    ZVXNode* a = Node(11, 30);
    ZVXNode* b = Node(12, 60);
    ZVXNode* y = Node(13, 90);
    Bond(14, x, a);
    Bond(15, a, b);
    Bond(16, b, y);
    BracketGraphic(20, 15, 20);
    BracketGraphic(21, 70, 75);
    // Both brackets have a crossing bond, so the units are joined into a chain instead of each
    // hanging from one outside atom. Two outside atoms and three units of two make 8 atoms.
    Group(30, kZVXBracketUsage_MultipleGroup, {11, 12}, {{20, {14}}, {21, {16}}})->RepeatCount = 3;

    MDLConnTab table(true);
    MDLIdNumbers bondNumbers, altGroupNumbers;
    MDLIdAtomSets crossingAtoms;
    table.ReadFragment(fragment, bondNumbers, crossingAtoms, altGroupNumbers, nullptr, nullptr, false);
    MDLConnTabSGroup unit(1, "SUP");
    unit.externalIndex = 1;
    unit.atoms = {2, 3};
    unit.bonds = {1, 3};
    // Each point holds the atom inside the group, the leaving atom outside it and a label. Points
    // and bonds are parallel lists: bond 1 belongs to the point at atom 2 and bond 3 to the point
    // at atom 3.
    unit.attachmentPoints = {{2, 1, "1"}, {3, 4, "2"}};
    table.sgroups.push_back(unit);
    table.ReadBrackets(page, bondNumbers, {}, false);

    ASSERT_EQ(table.atomCount, 8);
    std::vector<int> outsideEnds;
    int superatoms = 0;
    for (const MDLConnTabSGroup& group : table.sgroups) {
        if (group.type != kSGroupSuperatom)
            continue;
        ++superatoms;
        ASSERT_EQ(group.attachmentPoints.size(), 2u);
        ASSERT_EQ(group.bonds.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const MDLSuperatomAttachmentPoint& point = group.attachmentPoints[i];
            const MDLConnTabBond& bond = table.Bond(group.bonds[i]);
            EXPECT_TRUE(group.ContainsAtom(point.atom));
            EXPECT_FALSE(group.ContainsAtom(point.leavingAtom));
            // Compared as sets, since a copied bond may run in either direction.
            EXPECT_EQ(std::set<int>({bond.atom1, bond.atom2}), std::set<int>({point.atom, point.leavingAtom}))
                << "group " << group.number << " point " << i;
            // Of the six points on the three copies, four leave into a neighbouring unit. Only
            // those that leave to x or y are collected, and each of the two atoms must appear
            // exactly once.
            if (point.leavingAtom == 1 || point.leavingAtom == 4)
                outsideEnds.push_back(point.leavingAtom);
        }
    }
    EXPECT_EQ(superatoms, 3);
    // Sorted because the order of the copies among the groups does not matter here.
    std::sort(outsideEnds.begin(), outsideEnds.end());
    EXPECT_EQ(outsideEnds, (std::vector<int>{1, 4}));
}

}  // namespace

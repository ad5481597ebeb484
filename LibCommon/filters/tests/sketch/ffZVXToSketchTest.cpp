// Exchange trees written as sketches: the records made for documents, levels, atoms, bonds,
// graphics, texts, 3D features, S-groups and brackets, and trees that go out as .skc and TGF and
// come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXArrow.h"
#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXCurve.h"
#include "ZVXDocument.h"
#include "ZVXGeometry.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXRLogic.h"
#include "ZVXReactionStep.h"
#include "ZVXText.h"
#include "ZVXTreeUtilities.h"
#include "ffMDLSketch.h"
#include "ffUtils.h"

namespace {

// Tree coordinates are fixed point with 65536 units to the point, while the sketch values expected
// below are tenths of a point. A position of 20 pt is thus 20 * 65536 in the tree and 200 in a
// record.
constexpr ZVXCoordinate kSketchPt = 65536;

// ------------------------------------------------------------------------- reading records

std::vector<const MDLSketchObjObj*> Objects(const MDLSketchObj& level, MDLSketchObjType type)
{
    // Looks at the direct children alone, in the order they were written, so an index into the
    // result is the order of that type within one level. The pointers are borrowed from the level
    // and end with the sketch that owns it.
    std::vector<const MDLSketchObjObj*> found;
    for (const auto& sub : level.subObjs)
        if (const auto* object = dynamic_cast<const MDLSketchObjObj*>(sub.get()); object && object->objType == type)
            found.push_back(object);
    return found;
}

// Throws on none as well as on several, so a use of this helper also asserts that nothing extra of
// that type was written on the level. Tests lean on this to show that something was left out.
const MDLSketchObjObj& Only(const MDLSketchObj& level, MDLSketchObjType type)
{
    const auto found = Objects(level, type);
    if (found.size() != 1)
        throw std::logic_error("expected one object of type " + std::to_string(type) + ", found " +
                               std::to_string(found.size()));
    return *found.front();
}

// A missing record and one of another class end in the same exception, because the cast gives null
// for both. With the default T the cast cannot reject a class, so the call just demands that the
// record is there.
template <class T = MDLSketchObj>
const T& Get(const MDLSketchObj& record, MDLSketchID id)
{
    const auto* sub = dynamic_cast<const T*>(record.HasSubObj(id));
    if (sub == nullptr)
        throw std::logic_error("no record " + MDLSketchObjectIDTranslator::SketchName(id));
    return *sub;
}

// Numbers are stored as words or as bytes depending on the record, and the tests need not know
// which. An absent record throws, so where absence is a legal outcome call HasSubObj first, as the
// dative bond test does.
int Value(const MDLSketchObj& record, MDLSketchID id)
{
    const MDLSketchObj* sub = record.HasSubObj(id);
    if (const auto* word = dynamic_cast<const MDLSketchWord*>(sub))
        return word->value;
    if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub))
        return byte->value;
    throw std::logic_error("no number " + MDLSketchObjectIDTranslator::SketchName(id));
}

// Keeps file order and duplicates, so comparing the result with a list checks the sequence of the
// records as well as their presence.
std::vector<MDLSketchID> IDs(const MDLSketchObj& record)
{
    std::vector<MDLSketchID> ids;
    for (const auto& sub : record.subObjs)
        ids.push_back(sub->id);
    return ids;
}

// In each pair the first number is the object before this one in the reaction and the second the
// object after it, with -1 for none. An object that belongs to two steps carries two pairs.
std::vector<std::pair<int, int>> Links(const MDLSketchObj& record)
{
    std::vector<std::pair<int, int>> links;
    for (const auto& sub : record.subObjs)
        if (const auto* pair = dynamic_cast<const MDLSketchWordPair*>(sub.get()); pair && sub->id == kSketch_RxnAtch)
            links.emplace_back(pair->value1, pair->value2);
    return links;
}

// A molecule object does not hold its atoms directly: they sit one level down, inside its
// BegSketch record. Searching the molecule itself for atoms or bonds would find none.
const MDLSketchObj& Inner(const MDLSketchObj& mol) { return Get(mol, kSketch_BegSketch); }

// ------------------------------------------------------------------------- building trees

class ZVXToSketchTest : public WithDefaultElementTable {
protected:
    // The base fixture goes first, so that its set-up is complete before a tree is built. Reset is
    // kept apart from this because tests with a table of cases call it again for each row.
    void SetUp() override
    {
        WithDefaultElementTable::SetUp();
        Reset();
    }
    // A fresh document with one page and one fragment, for the next row of a table of cases.
    void Reset()
    {
        // Replacing the document frees the whole former tree, so node and bond pointers kept from
        // an earlier row must not be used after this call. IDs restart at 10 because 1, 2 and 3 go
        // to the document, page and fragment made here.
        sketch.reset();
        nextID = 10;
        document = std::make_unique<ZVXDocument>(1);
        page = document->AddChild(std::make_unique<ZVXPage>(2));
        fragment = page->AddChild(std::make_unique<ZVXFragment>(3));
    }

    template <class T>
    T* Make(ZVXObject* parent)
    {
        // The parent takes ownership and hands back a plain pointer that lives as long as the
        // tree. The counter gives objects distinct IDs, which matters because groups, steps and
        // arrows cite each other by ID. IDs set by hand must stay clear of it.
        auto* object = parent->AddChild(std::make_unique<T>(nextID++));
        return object;
    }
    // Takes the position in points, x before y, unlike Graphic, which takes y first. An empty
    // label adds no text child at all, and this is what separates a bare carbon from one whose
    // label is displayed.
    ZVXNode* Node(ZVXObject* parent, int element, double x, double y, const std::string& label = "",
                  ZVXNodeType type = kZVXNodeType_Element)
    {
        auto* node = Make<ZVXNode>(parent);
        node->Element = static_cast<std::uint16_t>(element);
        node->NodeType = type;
        node->position2D.Set({static_cast<ZVXCoordinate>(x * kSketchPt), static_cast<ZVXCoordinate>(y * kSketchPt)});
        if (!label.empty())
            node->AddChild(std::make_unique<ZVXText>(nextID++, label));
        return node;
    }
    ZVXNode* Node(int element, double x = 0, double y = 0, const std::string& label = "",
                  ZVXNodeType type = kZVXNodeType_Element)
    {
        return Node(fragment, element, x, y, label, type);
    }
    // The order is an int so that the plain numbers 1 and 2 and the named dative constant can be
    // passed alike. Both nodes must exist already, since the bond is connected to them at once.
    ZVXBond* Bond(ZVXObject* parent, ZVXNode* begin, ZVXNode* end, int order = 1,
                  ZVXBondDisplay display = kZVXBondDisplay_Solid)
    {
        auto* bond = Make<ZVXBond>(parent);
        bond->Order = static_cast<ZVXBondOrder>(order);
        bond->Display = display;
        bond->Connects(begin, end);
        return bond;
    }
    ZVXBond* Bond(ZVXNode* begin, ZVXNode* end, int order = 1, ZVXBondDisplay display = kZVXBondDisplay_Solid)
    {
        return Bond(fragment, begin, end, order, display);
    }
    // The four numbers are passed on as given and are not sorted. For lines, ovals and arcs they
    // are really two points, (left, top) and (right, bottom): the arc below uses 0, 10, 0, 0 for a
    // start at (10, 0) around a centre at the origin.
    ZVXGraphic* Graphic(ZVXGraphicType type, double top, double left, double bottom, double right)
    {
        auto* graphic = Make<ZVXGraphic>(page);
        graphic->GraphicType = type;
        graphic->boundingBox.Set({ZVXCoordinate(top * kSketchPt), ZVXCoordinate(left * kSketchPt),
                                  ZVXCoordinate(bottom * kSketchPt), ZVXCoordinate(right * kSketchPt)});
        return graphic;
    }
    // Adds a new fragment to the page with carbons 20 pt apart on the line y = 0, joined by single
    // bonds. With one atom there is no previous node and so no bond.
    ZVXFragment* Chain(int atoms, double x)
    {
        auto* chain = Make<ZVXFragment>(page);
        ZVXNode* previous = nullptr;
        for (int i = 0; i < atoms; ++i) {
            ZVXNode* node = Node(chain, 6, x + 20 * i, 0);
            if (previous)
                Bond(chain, previous, node);
            previous = node;
        }
        return chain;
    }
    // Converts the whole document afresh on each call and does not store the result. A sketch made
    // earlier does not follow later edits to the tree, so tests call this again after a change.
    std::unique_ptr<MDLSketchFile> Sketch() const { return std::make_unique<MDLSketchFile>(document.get()); }
    // The sketch's only molecule, and its level.
    const MDLSketchObj& Level(const MDLSketchFile& sketch) const { return Inner(Only(sketch, kSketchObj_mol)); }
    // The record of the atom made for a lone node in the fragment.
    std::unique_ptr<MDLSketchFile> sketch;
    // The result is stored in the member because the returned reference points into it. Another
    // call replaces that sketch and ends the reference, so read what you need first. It throws
    // unless the drawing gives exactly one molecule with one atom.
    const MDLSketchObj& AtomOf()
    {
        sketch = Sketch();
        return Only(Level(*sketch), kSketchObj_atom);
    }

    // Owns the tree. The page and fragment pointers below are borrowed from it, and a test that
    // deletes the default fragment must not use the Node and Bond overloads that add to it.
    std::unique_ptr<ZVXDocument> document;
    ZVXPage* page = nullptr;
    ZVXFragment* fragment = nullptr;
    // The next free ID, used for label texts as well as for the objects from Make, so a labelled
    // node uses up two numbers.
    std::int32_t nextID = 10;
};

// ------------------------------------------------------------------------- driver

TEST_F(ZVXToSketchTest, OnlyADocumentsFirstPageIsWritten)
{
    // A root that is not a document, or no root, gives a file with no records whatever, not even
    // the version and end records that frame a real sketch.
    EXPECT_TRUE(MDLSketchFile(fragment).subObjs.empty());
    EXPECT_TRUE(MDLSketchFile(static_cast<const ZVXObject*>(nullptr)).subObjs.empty());

    Node(6);
    // The second page holds an oxygen and an empty fragment. Were either written, there would be a
    // second molecule or a higher object count than 1.
    auto* second = Make<ZVXPage>(document.get());
    Node(second, 8, 0, 0);
    Make<ZVXFragment>(second);
    sketch = Sketch();
    EXPECT_EQ(Objects(*sketch, kSketchObj_mol).size(), 1u);
    EXPECT_EQ(sketch->subObjs.front()->id, kSketch_Version);
    EXPECT_EQ(sketch->subObjs.back()->id, kSketch_EndSketch);
    EXPECT_EQ(Value(*sketch, kSketch_Totobjs), 1);
}

TEST_F(ZVXToSketchTest, DocumentColourAndLabelFont)
{
    // An untouched document still gets a pen colour, but its font table has no entry to name the
    // label font, so no font record is made.
    sketch = Sketch();
    EXPECT_EQ(Get<MDLSketchColor>(*sketch, kSketch_Pen_RGB2Color).red, 0);
    EXPECT_EQ(sketch->HasSubObj(kSketch_Font), nullptr);

    // Colour parts shrink from 16 bits to their high byte: 0x8000 gives 128, 0xFFFF gives 255 and
    // 0x1234 gives 0x12, which is 18.
    document->colorTable[0] = {0x8000, 0xFFFF, 0x1234};
    document->fontTable.Append({7, kZVXCharSetUnknown, "Arial"});
    // The style names its font by ID 7, which has to be found in the font table to give Arial. The
    // size 200 is halved to 100, and of the face 0x61 only the 1 remains once the 0x60 bits are
    // dropped.
    document->settings.labelStyle.Set({7, 0x61, 200, 3});
    sketch = Sketch();
    const auto& fill = Get<MDLSketchColor>(*sketch, kSketch_Fill_RGB2Color);
    EXPECT_EQ(std::vector<int>({fill.red, fill.green, fill.blue}), std::vector<int>({128, 255, 18}));
    const auto& font = Get<MDLSketchFont>(*sketch, kSketch_Font);
    EXPECT_EQ(font.name, "Arial");
    EXPECT_EQ(font.size, 100);
    EXPECT_EQ(font.style, 1);
}

// A step R1 + R2 -> P by arrow A, then P -> R3 by a second arrow; mapped atoms in both.
TEST_F(ZVXToSketchTest, ReactionStepsLinkTheirMembersInOrder)
{
    // Without this the empty default fragment would be in the way of the numbering from 0 that the
    // links below rely on. The fragment member points to nothing valid from here on.
    page->DeleteChild(fragment);
    ZVXFragment* r1 = Chain(1, 0);
    ZVXFragment* r2 = Chain(1, 40);
    ZVXFragment* p = Chain(1, 120);
    ZVXFragment* r3 = Chain(1, 200);
    auto arrow = [&](double x) {
        auto* a = Make<ZVXArrow>(page);
        a->Head3D.present = a->Tail3D.present = a->Center3D.present = true;
        a->Tail3D.value = {ZVXCoordinate(x * kSketchPt), 0, 0};
        a->Head3D.value = {ZVXCoordinate((x + 30) * kSketchPt), 0, 0};
        a->ArrowheadHead = kZVXArrowHeadPosition_Full;
        a->ArrowheadType = kZVXArrowHeadType_Solid;
        return a;
    };
    ZVXArrow* a = arrow(70);
    ZVXArrow* b = arrow(150);
    // A line graphic that an arrow replaced stands for the arrow in the step.
    ZVXGraphic* old = Graphic(kZVXGraphicType_Line, 0, 70, 0, 100);
    // The step cites this graphic's ID, not the arrow's, so the writer has to follow supersededBy
    // to find arrow number 4 for the links.
    old->supersededBy = a->GetID();
    auto* scheme = Make<ZVXReactionScheme>(page);
    auto* first = Make<ZVXReactionStep>(scheme);
    first->ReactionStepReactants = {r1->GetID(), r2->GetID()};
    first->ReactionStepArrows = {old->GetID()};
    first->ReactionStepProducts = {p->GetID()};
    auto nodeOf = [](ZVXFragment* f) { return f->ContainedObjects(kZVXObj_Node).begin()->second->GetID(); };
    // The numbering of mapped pairs runs on over both steps: 1 and 2 here, 3 in the second step.
    // The r3 atom is cited by pair 2 and again by pair 3 and ends with 3, whereas the p atom, not
    // cited again, keeps 1.
    first->ReactionStepAtomMap = {{nodeOf(r1), nodeOf(p)}, {nodeOf(r2), nodeOf(r3)}};
    auto* second = Make<ZVXReactionStep>(scheme);
    second->ReactionStepReactants = {p->GetID()};
    second->ReactionStepArrows = {b->GetID()};
    second->ReactionStepProducts = {r3->GetID()};
    second->ReactionStepAtomMap = {{nodeOf(r3), nodeOf(r3)}};

    sketch = Sketch();
    const auto mols = Objects(*sketch, kSketchObj_mol);
    ASSERT_EQ(mols.size(), 4u);
    // Fragments are numbered 0 to 3, then the arrows 4 and 5.
    EXPECT_EQ(Links(*mols[0]), (std::vector<std::pair<int, int>>{{-1, 1}}));
    // The links form a chain through reactants, arrow and products. The first step runs 0, 1,
    // arrow 4, 2 and the second runs 2, arrow 5, 3. Fragment 2 is the product of one and the
    // reactant of the other, hence its two pairs, with the reactant pair first.
    EXPECT_EQ(Links(*mols[1]), (std::vector<std::pair<int, int>>{{0, 4}}));
    EXPECT_EQ(Links(*mols[2]), (std::vector<std::pair<int, int>>{{-1, 5}, {4, -1}}));
    EXPECT_EQ(Links(*mols[3]), (std::vector<std::pair<int, int>>{{5, -1}}));
    const auto arrows = Objects(*sketch, kSketchObj_rxnarrow);
    ASSERT_EQ(arrows.size(), 2u);
    // The arrow points back to the last reactant, 1, and on to the first product, 2.
    EXPECT_EQ(Links(*arrows[0]), (std::vector<std::pair<int, int>>{{1, 2}}));
    // The replaced graphic is not written.
    EXPECT_TRUE(Objects(*sketch, kSketchObj_line).empty());
    auto mapOf = [&](int mol) { return Value(Only(Inner(*mols[mol]), kSketchObj_atom), kSketch_Atom_aamap_num); };
    EXPECT_EQ(mapOf(0), 1);
    EXPECT_EQ(mapOf(1), 2);
    EXPECT_EQ(mapOf(2), 1);
    EXPECT_EQ(mapOf(3), 3);
}

// ------------------------------------------------------------------------- one level

TEST_F(ZVXToSketchTest, LevelNumbersAtomsThenBonds)
{
    ZVXNode* a = Node(6, 0, 0);
    ZVXNode* b = Node(6, 20, 0);
    ZVXNode* c = Node(8, 40, 0, "O");
    Bond(a, b);
    Bond(b, c, 2);
    Make<ZVXText>(page)->text = ZVXString("caption");
    Graphic(kZVXGraphicType_Line, 0, 0, 10, 10);
    sketch = Sketch();
    EXPECT_EQ(Value(*sketch, kSketch_Totobjs), 1);
    const MDLSketchObj& level = Level(*sketch);
    // Three atoms take 0 to 2 and two bonds take 3 and 4, making 5. The caption and the line
    // belong to the page, so they go to the top level and do not count here.
    EXPECT_EQ(Value(level, kSketch_Totobjs), 5);
    const auto bonds = Objects(level, kSketchObj_bond);
    ASSERT_EQ(bonds.size(), 2u);
    // Bonds cite atoms by their zero-based number on the level, so the bond from b to c reads 1
    // and 2.
    const auto& atoms = Get<MDLSketchWordPair>(*bonds[1], kSketch_Bond_atoms);
    EXPECT_EQ(atoms.value1, 1);
    EXPECT_EQ(atoms.value2, 2);
    EXPECT_EQ(Value(*bonds[1], kSketch_Bond_type), 2);
    EXPECT_EQ(Objects(*sketch, kSketchObj_text).size(), 1u);
    EXPECT_EQ(Objects(*sketch, kSketchObj_line).size(), 1u);
    // Every top-level object gets a reaction link, R-logic excepted.
    for (const auto* object : Objects(*sketch, kSketchObj_text))
        EXPECT_EQ(Links(*object), (std::vector<std::pair<int, int>>{{-1, -1}}));
}

TEST_F(ZVXToSketchTest, AtomRecords)
{
    // The ids are the expected records in file order. A row may leave out the reaction link and
    // the coordinates, because the loop evens these out, and an atomType of 0 means that no type
    // or symbol is compared.
    struct Case {
        const char* what;
        int element;
        const char* label;
        ZVXNodeType type;
        std::vector<MDLSketchID> ids;
        int atomType;
        const char* symbol;
    };
    const std::vector<Case> cases = {
        {"plain carbon",
         6,
         "",
         kZVXNodeType_Element,
         {kSketch_Atom_dispflags, kSketch_Atom_coords, kSketch_RxnAtch},
         0,
         ""},
        {"methyl",
         6,
         "CH3",
         kZVXNodeType_Element,
         {kSketch_Atom_dispflags, kSketch_Atom_hshow, kSketch_Atom_coords},
         0,
         ""},
        {"deuterium",
         1,
         "D",
         kZVXNodeType_Element,
         {kSketch_Atom_type, kSketch_Atom_symbol, kSketch_Atom_dispflags},
         104,
         "D"},
        {"oxygen",
         8,
         "O",
         kZVXNodeType_Element,
         {kSketch_Atom_type, kSketch_Atom_symbol, kSketch_Atom_dispflags},
         8,
         "O"},
    };
    for (const Case& c : cases) {
        Reset();
        ZVXNode* node = Node(c.element, 1, 2, c.label, c.type);
        // The label D alone does not set the mass of a hydrogen node, so the isotope is given as
        // well.
        if (std::string(c.label) == "D")
            node->Isotope = 2;
        const MDLSketchObj& atom = AtomOf();
        std::vector<MDLSketchID> ids = IDs(atom);
        // The reaction link is taken out of both lists, so this test says nothing about whether an
        // atom has one.
        ids.erase(std::remove(ids.begin(), ids.end(), kSketch_RxnAtch), ids.end());
        std::vector<MDLSketchID> expected = c.ids;
        expected.erase(std::remove(expected.begin(), expected.end(), kSketch_RxnAtch), expected.end());
        // Coordinates left out of a row are added at the end, which also demands that they follow
        // the type, symbol and flag records in the file.
        if (std::find(expected.begin(), expected.end(), kSketch_Atom_coords) == expected.end())
            expected.push_back(kSketch_Atom_coords);
        EXPECT_EQ(ids, expected) << c.what;
        if (c.atomType != 0) {
            EXPECT_EQ(Value(atom, kSketch_Atom_type), c.atomType) << c.what;
            EXPECT_EQ(Get<MDLSketchString>(atom, kSketch_Atom_symbol).text, c.symbol) << c.what;
        }
    }
    // 0x20 marks the carbon's label as shown.
    Reset();
    Node(6, 0, 0, "CH3");
    // 0x24 is the shown-label mark 0x20 on top of the 4 that a bare carbon has, as the last check
    // of this test confirms.
    EXPECT_EQ(Value(AtomOf(), kSketch_Atom_dispflags), 0x24);
    // The 3 is the hydrogen count of the label CH3. As AtomOf writes the tree anew, the flags
    // checked again on the next line also show that writing leaves the tree unchanged.
    EXPECT_EQ(Value(AtomOf(), kSketch_Atom_hshow), 3);
    EXPECT_EQ(Value(AtomOf(), kSketch_Atom_dispflags), 0x24);
    Reset();
    Node(6, 0, 0);
    EXPECT_EQ(Value(AtomOf(), kSketch_Atom_dispflags), 4);
}

TEST_F(ZVXToSketchTest, SpecialAtoms)
{
    ZVXNode* bead = Node(0, 0, 0, "", kZVXNodeType_ExternalConnectionPoint);
    // The node has neither an element nor a label, so the type 159 and the symbol Pol have to come
    // from its connection type.
    bead->ExternalConnectionType = kZVXExternalConnectionType_PolymerBead;
    EXPECT_EQ(Value(AtomOf(), kSketch_Atom_type), 159);
    EXPECT_EQ(Get<MDLSketchString>(AtomOf(), kSketch_Atom_symbol).text, "Pol");

    // A charged generic is written as the generic alone.
    Reset();
    ZVXNode* r = Node(0, 0, 0, "R", kZVXNodeType_GenericNickname);
    r->Charge = ZVXNode::kChargeUnit;
    EXPECT_EQ(Value(AtomOf(), kSketch_Atom_type), 106);
    EXPECT_EQ(Get<MDLSketchString>(AtomOf(), kSketch_Atom_symbol).text, "R");
    // Charges are stored with 16 added, so one unit of positive charge is 17; the dative bond test
    // has 15 for one negative unit. The symbol itself carries no sign.
    EXPECT_EQ(Value(AtomOf(), kSketch_Atom_chg), 17);
}

TEST_F(ZVXToSketchTest, ElementListsOfSixBecomeRGroups)
{
    ZVXNode* list = Node(0, 10, 10, "", kZVXNodeType_ElementList);
    // Five elements still fit in an atom list: the atomic numbers go into the list record and the
    // symbols, in the same order, into the displayed text.
    list->ElementList = std::make_unique<std::vector<std::int16_t>>(std::vector<std::int16_t>{6, 7, 8, 9, 15});
    const MDLSketchObj& atom = AtomOf();
    EXPECT_EQ(Value(atom, kSketch_Atom_type), 270);
    EXPECT_EQ(Get<MDLSketchCountedWords>(atom, kSketch_Atom_list).values, (std::vector<int>{6, 7, 8, 9, 15}));
    EXPECT_EQ(Get<MDLSketchString>(atom, kSketch_Atom_symbol).text, "[C, N, O, F, P]");

    // The sixth element pushes the list over the limit. The atom then becomes a numbered R-group,
    // and the elements move to a separate definition. The atom reference above ends with the next
    // assignment to sketch and is not used after it.
    list->ElementList->push_back(16);
    sketch = Sketch();
    // The definition is its own top-level object, made while the fragment is written.
    EXPECT_EQ(Value(*sketch, kSketch_Totobjs), 2);
    const auto mols = Objects(*sketch, kSketchObj_mol);
    ASSERT_EQ(mols.size(), 2u);
    // The atom type carries the group number in thousands: 1275 is group 1, and the next test has
    // 2275 for group 2.
    EXPECT_EQ(Value(Only(Inner(*mols[1]), kSketchObj_atom), kSketch_Atom_type), 1275);
    const MDLSketchObj& defs = Inner(*mols[0]);
    // One identifier and six one-atom molecules make 7. The identifier is object 0 and the members
    // are 1 to 6, linked as a chain: the first member has 0 before it and 2 after it, the sixth
    // has 5 before it and nothing after.
    EXPECT_EQ(Value(defs, kSketch_Totobjs), 7);
    const auto members = Objects(defs, kSketchObj_mol);
    ASSERT_EQ(members.size(), 6u);
    EXPECT_EQ(Links(Only(defs, kSketchObj_rgroupid)), (std::vector<std::pair<int, int>>{{-1, 1}}));
    EXPECT_EQ(Links(*members[0]), (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(Links(*members[5]), (std::vector<std::pair<int, int>>{{5, -1}}));
    EXPECT_EQ(Value(Only(Inner(*members[5]), kSketchObj_atom), kSketch_Atom_type), 16);
    // Laid out to the right of the drawing.
    const auto drawing = Inner(*mols[1]).BoundsIncludingChildren();
    const auto placed = defs.BoundsIncludingChildren();
    ASSERT_TRUE(drawing && placed);
    // The gap of 100 is 10 pt in tenths of a point.
    EXPECT_EQ(placed->left, drawing->right + 100);
}

// The alternative group is cited before a lower key is registered; each keeps its number.
TEST_F(ZVXToSketchTest, RGroupNumbersStayWithTheirKeys)
{
    auto* group = page->AddChild(std::make_unique<ZVXNamedAlternativeGroup>(500));
    Make<ZVXText>(group)->text = ZVXString("G1");
    Make<ZVXText>(group)->text = ZVXString("not written");
    auto* member = group->AddChild(std::make_unique<ZVXFragment>(501));
    Node(member, 6, 0, 0);
    ZVXNode* cite = Node(0, 0, 0, "G1", kZVXNodeType_NamedAlternativeGroup);
    cite->AltGroupID = 500;
    ZVXNode* list = Node(0, 20, 0, "", kZVXNodeType_ElementList);
    // The ID 30 is lower than the group's 500. The group is cited first, by the node before this
    // one, and so holds number 1 while the list gets 2. Numbers given out in order of ID would
    // swap the two.
    list->SetID(30);
    list->ElementList = std::make_unique<std::vector<std::int16_t>>(std::vector<std::int16_t>{6, 7, 8, 9, 15, 16});
    sketch = Sketch();
    const auto mols = Objects(*sketch, kSketchObj_mol);
    ASSERT_EQ(mols.size(), 3u);  // the list's definition, the fragment, the group
    const auto atoms = Objects(Inner(*mols[1]), kSketchObj_atom);
    ASSERT_EQ(atoms.size(), 2u);
    EXPECT_EQ(Value(*atoms[0], kSketch_Atom_type), 1275);
    EXPECT_EQ(Value(*atoms[1], kSketch_Atom_type), 2275);
    const MDLSketchObj& alternatives = Inner(*mols[2]);
    EXPECT_EQ(Value(*mols[2], kSketch_Mol_type), 2);
    EXPECT_EQ(Value(Only(alternatives, kSketchObj_rgroupid), kSketch_RGroupNo), 1);
    // Neither text goes out: G1 merely names the group, whose number is in the identifier record,
    // and the other text has no place in the definition.
    EXPECT_TRUE(Objects(alternatives, kSketchObj_text).empty());
    EXPECT_EQ(Value(alternatives, kSketch_Totobjs), 2);  // the identifier and the member
}

TEST_F(ZVXToSketchTest, ContractedLabelNextToAnAttachmentPointIsRefused)
{
    ZVXNode* label = Node(6, 0, 0, "Ph", kZVXNodeType_Nickname);
    ZVXNode* point = Node(0, 10, 0, "", kZVXNodeType_ExternalConnectionPoint);
    Bond(label, point);
    // An exception of another type is not caught here and fails the test too. The error arises
    // from a tree and not from a text being read, so its line number is -1.
    try {
        Sketch();
        FAIL() << "no error";
    } catch (const ffTextError& e) {
        EXPECT_STREQ(e.what(), "Attachment points cannot be connected to contracted labels in MDL SKC and TGF files.");
        EXPECT_EQ(e.LineNumber(), -1);
    }
}

// ------------------------------------------------------------------------- bonds

TEST_F(ZVXToSketchTest, BondRecords)
{
    ZVXNode* n5 = Node(6, 0, 0);
    ZVXNode* n9 = Node(6, 20, 0);
    // With the wedge at its end, the bond is written the other way round: its first atom is number
    // 1, which is n9, and the stereo type is the ordinary 1. Atom order therefore carries meaning
    // and cannot be normalised.
    Bond(n5, n9, 1, kZVXBondDisplay_WedgeEnd);
    // Four bonds join the same two atoms, which is enough for checking the records one by one:
    // they are neither merged nor reordered. On a double bond the wavy display gives stereo type
    // 3, while the hashed display gives no stereo record.
    Bond(n5, n9, 2, kZVXBondDisplay_Wavy);
    Bond(n5, n9, 2, kZVXBondDisplay_Hash);
    ZVXBond* change = Bond(n5, n9);
    change->RxnParticipation = kZVXBondRxnParticipation_MakeAndChange;
    sketch = Sketch();
    const auto bonds = Objects(Level(*sketch), kSketchObj_bond);
    ASSERT_EQ(bonds.size(), 4u);
    EXPECT_EQ(Get<MDLSketchWordPair>(*bonds[0], kSketch_Bond_atoms).value1, 1);
    EXPECT_EQ(Value(*bonds[0], kSketch_Bond_stereo_type), 1);
    EXPECT_EQ(Value(*bonds[1], kSketch_Bond_type), 2);
    EXPECT_EQ(Value(*bonds[1], kSketch_Bond_stereo_type), 3);
    EXPECT_EQ(bonds[2]->HasSubObj(kSketch_Bond_stereo_type), nullptr);
    // In MDL reaction centre codes 4 is a bond made or broken and 8 a change of bond order, so
    // both together are 12.
    EXPECT_EQ(Value(*bonds[3], kSketch_Bond_rxncenter), 12);
}

TEST_F(ZVXToSketchTest, DativeBondsBecomeChargesOrDoubleBonds)
{
    // Dative bonds have three outcomes here. Nitrogen to boron becomes a single bond with charges
    // of +1 and -1, stored as 17 and 15. Iron to carbon stays single without charges, but fixes
    // the carbon's valence at 3. Sulphur to oxygen becomes a double bond and changes neither atom.
    struct Case {
        int donor, acceptor;
        std::vector<int> donorRecords;  // charge, valence (-1 when absent)
        std::vector<int> acceptorRecords;
        int bondType;
    };
    const std::vector<Case> cases = {
        {7, 5, {17, -1}, {15, -1}, 1},
        {26, 6, {-1, -1}, {-1, 3}, 1},
        {16, 8, {-1, -1}, {-1, -1}, 2},
    };
    for (const Case& c : cases) {
        Reset();
        // Carbon is left without a label so that it stays a bare carbon; the other elements get
        // their symbol from the element table.
        auto label = [&](int element) { return element == 6 ? std::string() : table.GetSymbol(element); };
        ZVXNode* donor = Node(c.donor, 0, 0, label(c.donor));
        ZVXNode* acceptor = Node(c.acceptor, 20, 0, label(c.acceptor));
        Bond(donor, acceptor, kZVXBondOrder_Dative);
        sketch = Sketch();
        const MDLSketchObj& level = Level(*sketch);
        const auto atoms = Objects(level, kSketchObj_atom);
        auto records = [](const MDLSketchObj& atom) {
            return std::vector<int>{atom.HasSubObj(kSketch_Atom_chg) ? Value(atom, kSketch_Atom_chg) : -1,
                                    atom.HasSubObj(kSketch_Atom_valence) ? Value(atom, kSketch_Atom_valence) : -1};
        };
        EXPECT_EQ(records(*atoms[0]), c.donorRecords) << c.donor;
        EXPECT_EQ(records(*atoms[1]), c.acceptorRecords) << c.donor;
        const auto& bond = Only(level, kSketchObj_bond);
        // A bond without a type record counts as single, so the test accepts either way of writing
        // one.
        EXPECT_EQ(bond.HasSubObj(kSketch_Bond_type) ? Value(bond, kSketch_Bond_type) : 1, c.bondType) << c.donor;
    }
}

// ------------------------------------------------------------------------- graphics

TEST_F(ZVXToSketchTest, LinesAndArrowHeads)
{
    Graphic(kZVXGraphicType_Line, 10, 20, 30, 40);
    ZVXGraphic* arrow = Graphic(kZVXGraphicType_Line, 0, 0, 0, 50);
    arrow->ArrowType = kZVXArrowType_FullHead;
    arrow->lineType = kZVXLineType_Dashed;
    arrow->HeadSize = 100;
    ZVXGraphic* both = Graphic(kZVXGraphicType_Line, 0, 0, 0, 50);
    // Line type 3 gets no pen style record, and its width is 10, the 1 pt line width and not the
    // 20 that the bold width of 2 pt would give.
    both->lineType = ZVXLineType(3);
    // The widths are set after the graphics are made, which works because they are looked up when
    // the sketch is written.
    document->settings.lineWidth.Set(kSketchPt);
    document->settings.boldWidth.Set(2 * kSketchPt);
    sketch = Sketch();
    const auto lines = Objects(*sketch, kSketchObj_line);
    ASSERT_EQ(lines.size(), 3u);
    const auto& box = Get<MDLSketchRect>(*lines[0], kSketch_Obj_coords);
    EXPECT_EQ(std::vector<int>({box.top, box.left, box.bottom, box.right}), std::vector<int>({100, 200, 300, 400}));
    // The whole sequence is compared. The plain line ends with a fill style and a transparency
    // record; the dashed arrow has neither, but gains its arrow records and a pen style.
    EXPECT_EQ(IDs(*lines[0]),
              (std::vector<MDLSketchID>{kSketch_RxnAtch, kSketch_Obj_coords, kSketch_Pen_width, kSketch_Fill_style,
                                        kSketch_Transparent}));
    EXPECT_EQ(
        IDs(*lines[1]),
        (std::vector<MDLSketchID>{kSketch_RxnAtch, kSketch_Obj_coords, kSketch_ArrowDir, kSketch_ArrowStyle,
                                  kSketch_ArrowType, kSketch_ArrowSize, kSketch_Pen_width, kSketch_Pen_style_token}));
    EXPECT_EQ(Get<MDLSketchArrowSize>(*lines[1], kSketch_ArrowSize).values, (std::array<int, 4>{10, 5, 0, 0}));
    EXPECT_EQ(lines[2]->HasSubObj(kSketch_Pen_style_token), nullptr);
    EXPECT_EQ(Value(*lines[2], kSketch_Pen_width), 10);
}

TEST_F(ZVXToSketchTest, ShapesOvalsAndSymbols)
{
    document->settings.lineWidth.Set(kSketchPt);
    ZVXGraphic* circle = Graphic(kZVXGraphicType_Oval, 40, 50, 50, 50);  // radius 10 pt at (50, 50)
    circle->OvalType = kZVXOvalType_Circle;
    // The graphic gives one half-axis only: 10 pt makes a full width of 200 tenths. The height is
    // derived as two fifths of that, the 80 checked below.
    Graphic(kZVXGraphicType_Oval, 50, 40, 50, 50);  // horizontal axis of 10 pt
    Graphic(kZVXGraphicType_Oval, 40, 40, 50, 50);  // tilted
    Graphic(kZVXGraphicType_Orbital, 0, 0, 10, 10)->OrbitalType = kZVXOrbitalType_lobe;
    Graphic(kZVXGraphicType_Rectangle, 0, 0, 10, 10)->RectangleType = kZVXRectangleType_Shaded;
    Graphic(kZVXGraphicType_Rectangle, 0, 0, 10, 10)->RectangleType = kZVXRectangleType_RoundEdge;
    ZVXGraphic* arc = Graphic(kZVXGraphicType_Arc, 0, 10, 0, 0);  // start (10, 0) around the origin
    // Angles are in tenths of a degree, so 900 is a quarter turn.
    arc->AngularSize = 900;
    arc->ArrowType = kZVXArrowType_FullHead;
    Graphic(kZVXGraphicType_Symbol, 0, 0, 10, 10)->SymbolType = kZVXSymbolType_RadicalCation;
    ZVXGraphic* bound = Graphic(kZVXGraphicType_Symbol, 0, 0, 10, 10);
    bound->SymbolType = kZVXSymbolType_RadicalCation;
    // A symbol bound to a property is not drawn. The two symbols are otherwise alike, and the
    // single text object found below belongs to the free one.
    bound->PropertyRepresented(ZVXPropRep{});
    sketch = Sketch();

    const auto ellipses = Objects(*sketch, kSketchObj_ellipse);
    ASSERT_EQ(ellipses.size(), 2u);
    const auto& c = Get<MDLSketchRect>(*ellipses[0], kSketch_Obj_coords);
    // The two points give the centre (50, 50) and a point 10 pt above it, so the box runs from 40
    // to 60 pt both ways, or 400 to 600.
    EXPECT_EQ(std::vector<int>({c.top, c.left, c.bottom, c.right}), std::vector<int>({400, 400, 600, 600}));
    const auto& o = Get<MDLSketchRect>(*ellipses[1], kSketch_Obj_coords);
    EXPECT_EQ(o.right - o.left, 200);
    EXPECT_EQ(o.bottom - o.top, 80);
    const auto& polygon = Only(*sketch, kSketchObj_polygon);
    // The points are held as a flat list of x and y values, so 8 numbers are four points.
    EXPECT_EQ(Get<MDLSketchCountedPoints>(polygon, kSketch_Poly_points).points.size(), 8u);
    EXPECT_NE(polygon.HasSubObj(kSketch_Poly_smoothed), nullptr);
    EXPECT_EQ(polygon.HasSubObj(kSketch_Fill_style), nullptr);

    const auto& shaded = Only(*sketch, kSketchObj_rect);
    EXPECT_EQ(Value(shaded, kSketch_Fill_style), 1);
    EXPECT_EQ(Get<MDLSketchColor>(shaded, kSketch_Fill_RGB2Color).red, 192);
    const auto& curve = Get<MDLSketchPoint>(Only(*sketch, kSketchObj_rounded_rect), kSketch_Roundrect_curve);
    EXPECT_EQ(curve.x, 120);
    EXPECT_EQ(curve.y, 120);

    const auto& points = Get<MDLSketchPointQuad>(Only(*sketch, kSketchObj_circ_arc), kSketch_Circ_Arc_Points);
    EXPECT_EQ(points.coords[2], 0);  // swept +90 degrees to (0, 100)
    EXPECT_EQ(points.coords[3], 100);

    const auto& text = Only(*sketch, kSketchObj_text);
    const auto& edit = Get<MDLSketchEditText>(text, kSketch_MDLEdittext);
    EXPECT_EQ(edit.text, ".+");
    EXPECT_EQ(edit.runs.size(), 2u);
}

TEST_F(ZVXToSketchTest, CurvesTakeEveryThirdPoint)
{
    auto* curve = Make<ZVXCurve>(page);
    curve->CurveType = kZVXCurveType_Closed | kZVXCurveType_ArrowAtStart | kZVXCurveType_ArrowAtEnd;
    // The points are (0, 0), (1, 2), (2, 4) and so on in points. Taking every third one from the
    // second on picks numbers 1 and 4, which gives 10, 20 and 40, 80; the others only shape the
    // curve and are dropped.
    for (int i = 0; i < 7; ++i)
        curve->CurvePoints.push_back({ZVXCoordinate(i * kSketchPt), ZVXCoordinate(i * 2 * kSketchPt)});
    sketch = Sketch();
    const auto& polygon = Only(*sketch, kSketchObj_polygon);
    EXPECT_EQ(Get<MDLSketchCountedPoints>(polygon, kSketch_Poly_points).points, (std::vector<int>{10, 20, 40, 80}));
    EXPECT_EQ(Value(polygon, kSketch_ArrowDir), 2);
    EXPECT_EQ(Get<MDLSketchArrowSize>(polygon, kSketch_ArrowSize).values, (std::array<int, 4>{60, 30, 0, 0}));
}

// ------------------------------------------------------------------------- texts and R-logic

TEST_F(ZVXToSketchTest, FormulaRunsSplitAtDigits)
{
    auto* text = Make<ZVXText>(page);
    text->text = ZVXString("CH3");
    ZVXStyle style;
    style.face = 0x60;
    style.size = 200;
    text->text.Styles().push_back(style);
    sketch = Sketch();
    const auto& edit = Get<MDLSketchEditText>(Only(*sketch, kSketchObj_text), kSketch_MDLEdittext);
    // One style over CH3 becomes two runs, as letters and digits need different faces. The first
    // covers CH from offset 0 and the second starts at offset 2, where the 3 is. The size is
    // halved from 200 to 100, as it is for the label font.
    ASSERT_EQ(edit.runs.size(), 2u);
    EXPECT_EQ(edit.runs[0].face, 32);
    EXPECT_EQ(edit.runs[1].start, 2);
    EXPECT_EQ(edit.runs[1].face, 48);
    EXPECT_EQ(edit.runs[0].size, 100);
}

TEST_F(ZVXToSketchTest, RLogicSharesGroupNumbers)
{
    auto* logic = Make<ZVXRLogic>(page);
    // The same name twice must give two items that both refer to group 1. A second number for a
    // known name would point the rule at a group that does not exist.
    for (const char* group : {"R1", "R1"}) {
        auto* item = Make<ZVXRLogicItem>(logic);
        item->RLogicGroup = group;
        item->RLogicOccurrence = ">0";
    }
    sketch = Sketch();
    const auto& record = Only(*sketch, kSketchObj_rlogic);
    EXPECT_TRUE(Links(record).empty());
    const auto& items = Get<MDLSketchRLogic>(record, kSketch_RLogic).items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].value1, 1);
    EXPECT_EQ(items[1].value1, 1);
    EXPECT_EQ(items[1].value3, 0);
}

// ------------------------------------------------------------------------- 3D features

TEST_F(ZVXToSketchTest, FeaturesGoWithTheirAtoms)
{
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(Node(6, 10 * i, 0)->GetID());
    auto* centroid = Make<ZVXGeometry>(page);
    centroid->GeometricFeature = kZVXGeometricFeature_CentroidFromPoints;
    centroid->BasisObjects = ids;
    // A feature without basis objects is passed over without an error. If it were written, Only
    // would find two centroids and throw.
    Make<ZVXGeometry>(page)->GeometricFeature = kZVXGeometricFeature_CentroidFromPoints;  // no basis
    sketch = Sketch();
    // The feature is a child of the page, but it is written on the level of the fragment that
    // holds its atoms, because it cites them by their numbers on that level.
    const auto& feature = Only(Level(*sketch), kSketchObj_3D_centroid);
    EXPECT_EQ(Value(feature, kSketch_3D_num_basis_objs), 3);
    EXPECT_EQ(Get<MDLSketchWords>(feature, kSketch_3D_basis_objs).values, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Objects(*sketch, kSketchObj_3D_centroid).empty());

    // Over two fragments: one joint molecule holds both.
    ZVXFragment* other = Chain(2, 100);
    centroid->BasisObjects.push_back(other->ContainedObjects(kZVXObj_Node).begin()->second->GetID());
    sketch = Sketch();
    const auto& joint = Inner(Only(*sketch, kSketchObj_mol));
    EXPECT_EQ(Objects(joint, kSketchObj_atom).size(), 5u);
    EXPECT_EQ(Get<MDLSketchWords>(Only(joint, kSketchObj_3D_centroid), kSketch_3D_basis_objs).values,
              (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Value(*sketch, kSketch_Totobjs), 1);
}

TEST_F(ZVXToSketchTest, FeaturesThatCiteEachOtherEnd)
{
    ZVXNode* atom = Node(6);
    auto* a = Make<ZVXGeometry>(page);
    auto* b = Make<ZVXGeometry>(page);
    a->GeometricFeature = b->GeometricFeature = kZVXGeometricFeature_LineFromPoints;
    // The two features depend on each other, so neither can be placed before its basis. The writer
    // has to notice the cycle, stop and drop both, although one of them also cites a real atom.
    a->BasisObjects = {b->GetID(), atom->GetID()};
    b->BasisObjects = {a->GetID()};
    sketch = Sketch();
    EXPECT_TRUE(Objects(Level(*sketch), kSketchObj_3D_line).empty());

    // A basis object that the level does not write.
    auto* c = Make<ZVXGeometry>(page);
    c->GeometricFeature = kZVXGeometricFeature_CentroidFromPoints;
    // No object has the ID 9999. Unlike an empty basis or a cycle, an ID that cannot be resolved
    // is an error and stops the writing.
    c->BasisObjects = {atom->GetID(), 9999};
    try {
        Sketch();
        FAIL() << "no error";
    } catch (const ffTextError& e) {
        EXPECT_STREQ(e.what(), "Invalid description of basis objects for 3D feature.");
    }
}

// ------------------------------------------------------------------------- S-groups and brackets

TEST_F(ZVXToSketchTest, EnhancedStereoLabels)
{
    struct Case {
        ZVXEnhancedStereoType type;
        int group;
        const char* label;
        const char* field;
    };
    // And and or groups put their number in both the label and the field name, so group 2 gives &2
    // and MDL_STERAC2. An absolute centre has no groups to tell apart, and its number 3 appears in
    // neither.
    for (const Case& c :
         {Case{kZVXEnhancedStereo_And, 2, "&2", "MDL_STERAC2"}, Case{kZVXEnhancedStereo_Or, 1, "or1", "MDL_STEREL1"},
          Case{kZVXEnhancedStereo_Absolute, 3, "abs", "MDL_STEABS"}}) {
        Reset();
        ZVXNode* node = Node(6);
        node->EnhancedStereoType = c.type;
        node->EnhancedStereoGroupNum = static_cast<std::int16_t>(c.group);
        sketch = Sketch();
        const MDLSketchObj& level = Level(*sketch);
        ASSERT_EQ(level.subObjs.size(), 4u);
        const auto& data = Only(level, kSketchObj_datasgroup);
        // The position is checked as well: the data group is the third of four records, with one
        // record behind it. Its basis is atom 0, the sole atom on the level.
        EXPECT_EQ(level.subObjs[2].get(), &data) << c.label;
        EXPECT_EQ(Get<MDLSketchEditText>(data, kSketch_MDLEdittext).text, c.label);
        EXPECT_EQ(Get<MDLSketchString>(data, kSketch_DataSgrpFieldName).text, c.field);
        EXPECT_EQ(Get<MDLSketchWords>(data, kSketch_Basis_objs).values, std::vector<int>{0});
    }
}

TEST_F(ZVXToSketchTest, LinkNodesGetRepeatGroupsAfterTheBonds)
{
    ZVXNode* a = Node(6, 0, 0);
    ZVXNode* link = Node(6, 10, 0, "", kZVXNodeType_LinkNode);
    ZVXNode* b = Node(6, 20, 0);
    link->LinkCountHigh = 4;
    Bond(a, link);
    Bond(link, b);
    sketch = Sketch();
    const MDLSketchObj& level = Level(*sketch);
    const auto& sgroup = Only(level, kSketchObj_sgroup);
    // The group is last but one on the level. It has to come after the bonds because it cites them
    // by number.
    EXPECT_EQ(level.subObjs[level.subObjs.size() - 2].get(), &sgroup);
    EXPECT_EQ(Value(sgroup, kSketch_SGroupRepeatCount), 4);
    EXPECT_EQ(Value(sgroup, kSketch_SGroupType), 1);
    const auto& attach = Get<MDLSketchSGroupNewAtch>(sgroup, kSketch_SGroupNewAtch).attachments;
    ASSERT_EQ(attach.size(), 2u);
    // Atoms are 0 to 2 and bonds 3 and 4. Both bonds are cut by the repeat group, and the atom
    // inside it is the link node, number 1. The upper end of the link range, 4, becomes the repeat
    // count.
    EXPECT_EQ(attach[0].value1, 3);
    EXPECT_EQ(attach[1].value1, 4);
    EXPECT_EQ(attach[0].value2, 1);
}

TEST_F(ZVXToSketchTest, MixtureBracketEnclosesTwoFragments)
{
    page->DeleteChild(fragment);
    ZVXFragment* a = Chain(2, 0);
    ZVXFragment* b = Chain(1, 60);
    ZVXGraphic* left = Graphic(kZVXGraphicType_Bracket, 0, -10, 20, -5);
    ZVXGraphic* right = Graphic(kZVXGraphicType_Bracket, 0, 80, 20, 85);
    left->BracketType = right->BracketType = kZVXBracketType_Square;
    right->LipSize = 25;
    auto* group = Make<ZVXBracketedGroup>(page);
    group->BracketUsage = kZVXBracketUsage_MixtureUnordered;
    // One atom of each fragment is enough to bring the whole fragment into the group; the two-atom
    // chain is cited by its first atom alone.
    for (ZVXFragment* f : {a, b})
        group->BracketedObjectIDs.push_back(f->ContainedObjects(kZVXObj_Node).begin()->second->GetID());
    for (ZVXGraphic* g : {left, right})
        Make<ZVXBracketAttachment>(group)->GraphicID = g->GetID();
    auto* component = Make<ZVXBracketedGroup>(group);
    component->BracketUsage = kZVXBracketUsage_Component;
    // The order 300 is above what is written: the record holds 256.
    component->ComponentOrder = 300;
    component->BracketedObjectIDs = {group->BracketedObjectIDs[0]};
    // The component shares the left bracket with the outer group, so one graphic may serve two
    // groups and still must not be drawn by itself.
    Make<ZVXBracketAttachment>(component)->GraphicID = left->GetID();

    sketch = Sketch();
    EXPECT_EQ(Value(*sketch, kSketch_Totobjs), 1);
    const MDLSketchObj& mixture = Level(*sketch);
    // The joint level holds the two fragments as nested molecules and the mixture group. The
    // component encloses only the first fragment, so its group sits inside that fragment, one
    // nesting level down.
    EXPECT_EQ(Value(mixture, kSketch_Totobjs), 3);
    const auto mols = Objects(mixture, kSketchObj_mol);
    ASSERT_EQ(mols.size(), 2u);
    const auto& nested = Inner(*mols[0]);
    const auto& componentGroup = Only(nested, kSketchObj_sgroup);
    EXPECT_EQ(Value(componentGroup, kSketch_SGroupCompOrder), 256);
    EXPECT_EQ(Value(componentGroup, kSketch_SGroupNestLevel), 1);
    EXPECT_EQ(Links(*mols[1]), (std::vector<std::pair<int, int>>{{-1, -1}}));
    const auto& sgroup = Only(mixture, kSketchObj_sgroup);
    EXPECT_EQ(Value(sgroup, kSketch_SGroupType), 14);
    EXPECT_EQ(Value(sgroup, kSketch_SGroupConfig), 0);
    EXPECT_EQ(Value(sgroup, kSketch_SGroupBracketWid), 2);
    const auto& attach = Get<MDLSketchSGroupNewAtch>(sgroup, kSketch_SGroupNewAtch);
    ASSERT_EQ(attach.attachments.size(), 1u);
    // No bond crosses these brackets, so the one attachment entry has -1 in place of a bond
    // number.
    EXPECT_EQ(attach.attachments[0].value1, -1);
    EXPECT_EQ(attach.attachments[0].value5, 1);
    EXPECT_EQ(Get<MDLSketchCountedPointPairs>(sgroup, kSketch_SGroupBrackets).segments.size(), 8u);
    // The bracket graphics are part of the group, not drawn again.
    EXPECT_TRUE(Objects(*sketch, kSketchObj_bracket_rect).empty());
}

TEST_F(ZVXToSketchTest, ContractedLabelsCarryTheirStructure)
{
    ZVXNode* c1 = Node(6, 0, 0);
    ZVXNode* c2 = Node(6, 40, 0);
    // Made after both carbons, the label is atom 2 on the level. Its two bonds then take numbers 3
    // and 4.
    ZVXNode* label = Node(6, 20, 0, "ala", kZVXNodeType_Nickname);
    static_cast<ZVXText*>(label->ContainedObjects(kZVXObj_Text).begin()->second)->justification =
        kZVXTextJustification_Right;
    label->ExternalConnectionType = kZVXExternalConnectionType_Peptide;
    ZVXBond* first = Bond(c1, label);
    ZVXBond* second = Bond(label, c2);
    // The ordering is the reverse of the order in which the bonds were made, so the result 4, 3
    // can only come from this list.
    label->BondOrdering =
        std::make_unique<std::vector<std::int32_t>>(std::vector<std::int32_t>{second->GetID(), first->GetID()});
    auto* inner = Make<ZVXFragment>(label);
    ZVXNode* n = Node(inner, 7, 0, 0);
    // Clears the position that Node has just set. The nitrogen is then written at x = 200, the 20
    // pt of the label it stands under.
    n->position2D = {};
    ZVXNode* point = Node(inner, 0, 30, 0, "", kZVXNodeType_ExternalConnectionPoint);
    Bond(inner, point, n);

    sketch = Sketch();
    const MDLSketchObj& level = Level(*sketch);
    const MDLSketchObj& atom = *Objects(level, kSketchObj_atom)[2];
    EXPECT_EQ(Value(atom, kSketch_Atom_type), 272);
    EXPECT_EQ(Get<MDLSketchString>(atom, kSketch_Atom_alias).text, "ala");
    const auto ids = IDs(atom);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kSketch_Atom_can_reverse), 1);
    // The bonds leaving the label, in the label's bond order: bonds are numbered 3 and 4.
    EXPECT_EQ(Get<MDLSketchCountedWords>(atom, kSketch_Abbrev_atch).values, (std::vector<int>{4, 3}));

    const MDLSketchObj& structure = Get(atom, kSketch_BegSketch);
    const auto innerAtoms = Objects(structure, kSketchObj_atom);
    ASSERT_EQ(innerAtoms.size(), 2u);
    EXPECT_EQ(Get<MDLSketchFloatPair>(*innerAtoms[0], kSketch_Atom_coords).x, 200);
    const auto& sgroup = Only(structure, kSketchObj_sgroup);
    EXPECT_EQ(Get<MDLSketchString>(sgroup, kSketch_SGroupName).text, "ala");
    // The context comes from the label's peptide connection type, not from the name ala.
    EXPECT_EQ(Get<MDLSketchString>(sgroup, kSketch_SGroupContext).text, "dAA");
    const auto& attach = Get<MDLSketchSGroupNewAtch>(sgroup, kSketch_SGroupNewAtch).attachments;
    ASSERT_EQ(attach.size(), 1u);
    // Numbering starts again inside the structure: the nitrogen is 0, the attachment point 1 and
    // the bond between them 2. The entry thus names bond 2 with atom 0 on its inner side.
    EXPECT_EQ(attach[0].value1, 2);
    EXPECT_EQ(attach[0].value2, 0);
}

TEST_F(ZVXToSketchTest, RacemicMarkerLabelsTetrahedralAtoms)
{
    // Of the two carbons only this one is tetrahedral, and one data group is expected. The marker
    // gives no group number, so 0 is used in both the label and the field name, and the marker
    // itself is not drawn as text.
    Node(6)->Geometry = kZVXAtomGeometry_Tetrahedral;
    Node(6, 20, 0);
    Graphic(kZVXGraphicType_Symbol, 0, 0, 5, 5)->SymbolType = kZVXSymbolType_Racemic;
    sketch = Sketch();
    const auto& data = Only(Level(*sketch), kSketchObj_datasgroup);
    EXPECT_EQ(Get<MDLSketchEditText>(data, kSketch_MDLEdittext).text, "&0");
    EXPECT_EQ(Get<MDLSketchString>(data, kSketch_DataSgrpFieldName).text, "MDL_STERAC0");
    EXPECT_TRUE(Objects(*sketch, kSketchObj_text).empty());
}

TEST_F(ZVXToSketchTest, CrossingBracketsListTheirCutBonds)
{
    std::vector<ZVXNode*> atoms;
    for (int i = 0; i < 6; ++i)
        atoms.push_back(Node(6, 10 * i, 0));
    std::vector<ZVXBond*> bonds;
    for (int i = 1; i < 6; ++i)
        bonds.push_back(Bond(atoms[i - 1], atoms[i]));
    auto* group = Make<ZVXBracketedGroup>(page);
    group->BracketUsage = kZVXBracketUsage_MultipleGroup;
    // The count is cut to a whole number, not rounded: 2.7 is written as 2.
    group->RepeatCount = 2.7;
    group->PolymerRepeatPattern = kZVXPolymerRepeatPattern_HeadToHead;
    group->PolymerFlipType = kZVXPolymerFlipType_Flip;
    for (int side = 0; side < 2; ++side) {
        // The left bracket stands between atoms 0 and 1, at 0 and 10 pt, and the right one between
        // atoms 4 and 5, at 40 and 50 pt. They cut the first and the last bond, with atoms 1 and 4
        // on the inner side.
        ZVXGraphic* bracket = Graphic(kZVXGraphicType_Bracket, 0, side ? 45 : 5, 10, side ? 48 : 8);
        auto* attachment = Make<ZVXBracketAttachment>(group);
        attachment->GraphicID = bracket->GetID();
        // Each bracket names its bond twice, and the repeats are kept, which makes four attachment
        // entries: two for the left side, then two for the right.
        for (int k = 0; k < 2; ++k) {
            auto* crossing = Make<ZVXCrossingBond>(attachment);
            crossing->BondID = bonds[side ? 4 : 0]->GetID();
            crossing->InnerAtomID = atoms[side ? 4 : 1]->GetID();
        }
    }
    sketch = Sketch();
    const MDLSketchObj& level = Level(*sketch);
    // Six atoms take 0 to 5, five bonds 6 to 10, and the group is the twelfth object. The cut
    // bonds are therefore 6 and 10 in the attachment entries.
    EXPECT_EQ(Value(level, kSketch_Totobjs), 12);
    const auto& sgroup = Only(level, kSketchObj_sgroup);
    EXPECT_EQ(Value(sgroup, kSketch_SGroupType), 16);
    EXPECT_EQ(Value(sgroup, kSketch_SGroupRepeatCount), 2);
    EXPECT_EQ(Value(sgroup, kSketch_SGroupConfig), 1);
    EXPECT_EQ(Get<MDLSketchByteQuint>(sgroup, kSketch_SGroupCorres).values, (std::array<int, 5>{0, 1, 2, 2, 1}));
    const auto& attach = Get<MDLSketchSGroupNewAtch>(sgroup, kSketch_SGroupNewAtch).attachments;
    ASSERT_EQ(attach.size(), 4u);
    EXPECT_EQ(attach[0].value1, 6);
    EXPECT_EQ(attach[0].value2, 1);
    EXPECT_EQ(attach[2].value1, 10);
    EXPECT_TRUE(Objects(*sketch, kSketchObj_bracket_rect).empty());
}

TEST_F(ZVXToSketchTest, ArrowDirections)
{
    auto arrow = [&](ZVXArrowHeadPosition head, ZVXArrowHeadPosition tail, int angular, int shaft) {
        auto* a = Make<ZVXArrow>(page);
        a->Head3D.present = a->Tail3D.present = a->Center3D.present = true;
        // The head and both axis ends lie 15 pt from the centre, so an arrow with a sweep
        // describes a circle and its box must come out square.
        a->Head3D.value = {30 * kSketchPt, 0, 0};
        a->Center3D.value = {15 * kSketchPt, 0, 0};
        a->MajorAxisEnd3D.value = {30 * kSketchPt, 0, 0};
        a->MinorAxisEnd3D.value = {15 * kSketchPt, 15 * kSketchPt, 0};
        a->ArrowheadHead = head;
        a->ArrowheadTail = tail;
        a->ArrowheadType = kZVXArrowHeadType_Solid;
        a->AngularSize = static_cast<std::int16_t>(angular);
        a->ArrowShaftSpacing = static_cast<std::int16_t>(shaft);
        return a;
    };
    // The angle selects the record: 0 gives a straight line and 900, a quarter turn, gives an arc.
    // The third arrow, half-headed at both ends with spaced shafts, is still a line but has
    // another direction and type. The fourth lacks its centre and is not written.
    arrow(kZVXArrowHeadPosition_Full, kZVXArrowHeadPosition_None, 0, 0);
    arrow(kZVXArrowHeadPosition_Full, kZVXArrowHeadPosition_None, 900, 0);
    arrow(kZVXArrowHeadPosition_HalfLeft, kZVXArrowHeadPosition_HalfLeft, 0, 100);
    arrow(kZVXArrowHeadPosition_Full, kZVXArrowHeadPosition_None, 0, 0)->Center3D.present = false;
    sketch = Sketch();
    const auto lines = Objects(*sketch, kSketchObj_line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Value(*lines[0], kSketch_ArrowDir), 1);
    EXPECT_EQ(Value(*lines[1], kSketch_ArrowDir), 4);
    EXPECT_EQ(Value(*lines[1], kSketch_ArrowType), 4);
    const auto& arc = Only(*sketch, kSketchObj_arc);
    EXPECT_EQ(Value(arc, kSketch_ArrowDir), 2);
    const auto& box = Get<MDLSketchRect>(arc, kSketch_Obj_coords);
    EXPECT_EQ(box.right - box.left, box.bottom - box.top);  // equal radii give a square
    // The fragment and the three arrows written.
    EXPECT_EQ(Value(*sketch, kSketch_Totobjs), 4);
}

// ------------------------------------------------------------------------- out and back

class SketchRoundTrip : public ZVXToSketchTest {
protected:
    // The tree read back from the sketch written in the form.
    std::unique_ptr<ZVXObject> Again(MDLSketchFormat form) const
    {
        // Uses a new sketch and leaves the member alone. The stream keeps its own copy of the
        // written bytes, so nothing in the tree read back depends on the sketch that produced
        // them.
        std::istringstream in(Sketch()->str(form));
        const MDLSketchFile read(in);
        return std::unique_ptr<ZVXObject>(read.MakeDocument());
    }
    // The pointers are borrowed from the tree passed in, which must outlive them. Nodes come in
    // the order the walk meets them, and the test below matches them to its table by that index.
    static std::vector<const ZVXNode*> NodesOf(const ZVXObject* object)
    {
        std::vector<const ZVXNode*> nodes;
        ZvxGetChildrenIgnoringGroups walk(object, kZVXObj_Node);
        while (const ZVXObject* found = walk.NextChild())
            nodes.push_back(static_cast<const ZVXNode*>(found));
        return nodes;
    }
};

TEST_F(SketchRoundTrip, IsotopesLabelsAndReactionCentresSurvive)
{
    struct Isotope {
        int element;
        int mass;
        const char* label;
    };
    const std::vector<Isotope> isotopes = {{6, 13, "C"},   {17, 37, "Cl"}, {35, 81, "Br"},
                                           {29, 65, "Cu"}, {34, 77, "Se"}, {6, 12, "C"}};
    double x = 0;
    // The labels name the element without its mass, so the mass has to survive in a record of its
    // own. The last row sets 12 on carbon explicitly, which must not be dropped as a default.
    for (const Isotope& isotope : isotopes)
        Node(isotope.element, x += 20, 0, isotope.label)->Isotope = static_cast<std::int16_t>(isotope.mass);
    // A carbon with its symbol shown, to be told apart from a bare one on return. It comes right
    // after the isotopes, and its unlabelled neighbour follows it, hence the size plus 2 below.
    ZVXNode* labelled = Node(6, x += 20, 0, "C");
    ZVXBond* bond = Bond(labelled, Node(6, x + 20, 0));
    bond->RxnParticipation = kZVXBondRxnParticipation_MakeAndChange;
    auto* caption = Make<ZVXText>(page);
    // The caption holds a dollar sign, a colon and a brace, so that it resembles markup more than
    // prose. It has to come back as the same characters from the text form too, without ending the
    // record early.
    caption->text = ZVXString("$Obj: atom }x");
    caption->text.Styles().push_back(ZVXStyle{});

    for (MDLSketchFormat form : {kMDLSketchBigEndian, kMDLSketchTGF}) {
        const std::unique_ptr<ZVXObject> tree = Again(form);
        ASSERT_NE(tree, nullptr);
        const std::vector<const ZVXNode*> nodes = NodesOf(tree.get());
        ASSERT_EQ(nodes.size(), isotopes.size() + 2) << form;
        for (std::size_t i = 0; i < isotopes.size(); ++i) {
            EXPECT_EQ(nodes[i]->Element, isotopes[i].element) << form << " " << i;
            EXPECT_EQ(nodes[i]->Isotope, isotopes[i].mass) << form << " " << i;
        }
        EXPECT_EQ(GetNodesText(nodes[isotopes.size()], nullptr), "C") << form;
        ZvxGetChildrenIgnoringGroups bonds(tree.get(), ZVXBond::kTag);
        const auto* back = static_cast<const ZVXBond*>(bonds.NextChild());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->RxnParticipation, kZVXBondRxnParticipation_MakeAndChange) << form;
        std::vector<std::string> captions;
        ZvxGetChildrenIgnoringGroups texts(tree.get(), kZVXObj_Text);
        while (const ZVXObject* text = texts.NextChild())
            captions.push_back(static_cast<const ZVXText*>(text)->text.Text());
        // The comparison is with a list of exactly one, so the walk must return the caption and
        // not the label texts that belong to nodes.
        EXPECT_EQ(captions, std::vector<std::string>{"$Obj: atom }x"}) << form;
    }
}

}  // namespace

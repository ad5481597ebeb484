// Sketches to exchange documents: the drawing settings, atoms, bonds and labels, one level's
// objects and reaction steps, S-groups and brackets, graphics and texts in the three forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXArrow.h"
#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXChemicalProperty.h"
#include "ZVXCurve.h"
#include "ZVXDocument.h"
#include "ZVXGeometry.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXObjectTag.h"
#include "ZVXPage.h"
#include "ZVXRLogic.h"
#include "ZVXReactionStep.h"
#include "ZVXText.h"
#include "ffMDLSketchTestKit.h"

namespace {

// ------------------------------------------------------------------------- building sketches

template <class T, class... Args>
T& Add(MDLSketchObj& parent, Args&&... args)
{
    // The record has just been made as a T, so the static_cast needs no check. The parent takes
    // ownership, and the reference that comes back is good only while the parent keeps the record,
    // which lets the tests go on filling nested records after adding siblings.
    return static_cast<T&>(*parent.AddSubObj(std::make_unique<T>(std::forward<Args>(args)...)));
}

// Every drawable thing in a level goes in as a kSketch_Obj record, told apart by its type. The
// order of these calls matters, because links, bonds and basis lists refer to an object by its
// position in the level.
MDLSketchObj& Obj(MDLSketchObj& level, MDLSketchObjType type) { return Add<MDLSketchObjObj>(level, kSketch_Obj, type); }

MDLSketchObj& Atom(MDLSketchObj& level, double x = 0, double y = 0)
{
    // No type or symbol is written, so an atom made here converts as carbon unless the test adds
    // more records; AtomRecords checks that element 6 is the result.
    MDLSketchObj& atom = Obj(level, kSketchObj_atom);
    Add<MDLSketchFloatPair>(atom, kSketch_Atom_coords, x, y);
    return atom;
}

// The ends are positions among all objects of the level, not among its atoms alone. With atoms and
// bonds added in turn, the second atom is object 1 and the third is object 3.
MDLSketchObj& Bond(MDLSketchObj& level, int from, int to, int type = 1)
{
    MDLSketchObj& bond = Obj(level, kSketchObj_bond);
    Add<MDLSketchWordPair>(bond, kSketch_Bond_atoms, from, to);
    Add<MDLSketchByte>(bond, kSketch_Bond_type, type);
    return bond;
}

// Returns the record that was added, not the one it was added to, so a further call on the result
// would nest inside the value instead of filling the same object.
MDLSketchObj& Byte(MDLSketchObj& record, MDLSketchID id, int value) { return Add<MDLSketchByte>(record, id, value); }
MDLSketchObj& Word(MDLSketchObj& record, MDLSketchID id, int value) { return Add<MDLSketchWord>(record, id, value); }
MDLSketchObj& Text(MDLSketchObj& record, MDLSketchID id, const std::string& text)
{
    return Add<MDLSketchString>(record, true, id, text);
}

// MakeDocument hands over a raw pointer and this wrapper takes ownership of it. The sketch is
// converted as built in memory, without being written and read; ConvertAs adds that round trip.
std::unique_ptr<ZVXObject> Convert(const MDLSketchFile& sketch)
{
    return std::unique_ptr<ZVXObject>(sketch.MakeDocument());
}

// Every nested sketch ends with "$EndSketch:", as read sketches do.
void CloseSketches(MDLSketchObj& record)
{
    // Inner sketches are closed before outer ones, so the loop over a record's children has ended
    // by the time a closing record is appended to that same list.
    for (auto& sub : record.subObjs)
        CloseSketches(*sub);
    // The check on the last sub-record makes a second pass over the same sketch harmless.
    // BinaryPayloads depends on it, since it converts one file in two forms.
    if (record.id == kSketch_BegSketch && (record.subObjs.empty() || record.subObjs.back()->id != kSketch_EndSketch))
        record.AddSubObj(std::make_unique<MDLSketchObj>(kSketch_EndSketch));
}

// Written in the form and read back, so that it converts as a file of that form does.
std::unique_ptr<ZVXObject> ConvertAs(MDLSketchFile& sketch, MDLSketchFormat form)
{
    // The caller's sketch is changed here, not a copy of it, because Molecule and similar helpers
    // leave their nested sketches open.
    CloseSketches(sketch);
    // The sketch that was read back is a temporary that dies with this statement, so the returned
    // tree has to stand without it.
    return Convert(*sketchkit::Read(sketch.str(form)));
}

// Walks depth first and takes an object before its children, so matches come out in tree order.
// The dynamic_cast also accepts classes derived from T.
template <class T>
void Collect(const ZVXObject& object, std::vector<const T*>& out)
{
    if (const auto* typed = dynamic_cast<const T*>(&object))
        out.push_back(typed);
    for (const auto& [tag, child] : object.Children())
        Collect(*child, out);
}

// The pointers are borrowed from the tree and dangle once it is destroyed. Tests index the result
// directly, as in nodes[0] for the first atom added, so they depend on the order in which the
// converter stores children.
template <class T>
std::vector<const T*> All(const std::unique_ptr<ZVXObject>& tree)
{
    std::vector<const T*> out;
    Collect(*tree, out);
    return out;
}

// A root that is not a document makes the reference cast throw std::bad_cast, which fails the test
// without a null check at each use.
const ZVXDocument& Doc(const std::unique_ptr<ZVXObject>& tree) { return dynamic_cast<const ZVXDocument&>(*tree); }

// Takes the first page and dereferences it unchecked, so the tree must hold at least one; even an
// empty sketch is expected to give one.
const ZVXPage& Page(const std::unique_ptr<ZVXObject>& tree)
{
    return dynamic_cast<const ZVXPage&>(*tree->ContainedObjects(kZVXObj_Page).begin()->second);
}

// The text of the node's label, or "" without one.
std::string Label(const ZVXNode* node)
{
    // Only direct children are looked at and the first text wins, so a text held deeper, for
    // example inside an object tag on the node, is not taken for the label.
    for (const auto& [tag, child] : node->Children())
        if (const auto* text = dynamic_cast<const ZVXText*>(child))
            return text->text.Text();
    return "";
}

// The starts of the label's superscript runs.
std::vector<int> Superscripts(const ZVXNode* node)
{
    // The two bits of 0x60 are tested together: 0x40 alone is superscript, while a face with both
    // bits set, as the label style has, gives 0x60 and is left out. For "C+" with a raised sign
    // the result is {1}.
    std::vector<int> starts;
    for (const auto& [tag, child] : node->Children())
        if (const auto* text = dynamic_cast<const ZVXText*>(child))
            for (const ZVXStyle& run : text->text.Styles())
                if ((run.face & 0x60) == 0x40)
                    starts.push_back(run.startChar);
    return starts;
}

// The fixture supplies the element table and keeps the latest sketch and tree alive, so that the
// node pointers OneAtom returns stay usable after it has returned.
class SketchToZVXTest : public WithDefaultElementTable {
protected:
    // One atom in a molecule, with the document's label font set so that faces show.
    const ZVXNode* OneAtom(const std::function<void(MDLSketchObj&)>& fill, int neighbours = 0)
    {
        // Replacing the sketch and, further down, the tree ends the life of the earlier ones. A
        // node from one call must be checked before the next call, which is how the tests below
        // are ordered.
        sketch = std::make_unique<MDLSketchFile>();
        Add<MDLSketchFont>(*sketch, kSketch_Font, "Arial", 10.0, 0);
        // The atom under test has to be object 0: the bonds below name it by that position, and it
        // is the first node found in the finished tree.
        MDLSketchObj& atom = Atom(*sketch, 0, 0);
        fill(atom);
        for (int i = 0; i < neighbours; ++i) {
            Atom(*sketch, 100.0 * (i + 1), 0);
            // Atoms and bonds alternate after the first atom, so neighbour i stands at position 2i
            // + 1. For two neighbours the atoms are objects 1 and 3 and the bonds are objects 2
            // and 4.
            Bond(*sketch, 0, 2 * i + 1);
        }
        tree = Convert(*sketch);
        const std::vector<const ZVXNode*> nodes = All<ZVXNode>(tree);
        // Null tells the caller that no node came out. The first use in AtomRecords asserts on
        // this; later uses dereference at once.
        return nodes.empty() ? nullptr : nodes.front();
    }

    std::unique_ptr<MDLSketchFile> sketch;
    // Owns the nodes that OneAtom hands out; assigning a new tree invalidates the pointers taken
    // from the old one.
    std::unique_ptr<ZVXObject> tree;
};

// ---------------------------------------------------------------------------- the driver

TEST_F(SketchToZVXTest, EmptySketchGivesOneEmptyPageWithoutSettings)
{
    const MDLSketchFile empty;
    const auto document = Convert(empty);
    // Equality with default settings shows that an empty sketch marks no setting as present,
    // rather than writing out zeros or guessed values.
    EXPECT_EQ(Doc(document).settings, ZVXDrawingSettings());
    EXPECT_FALSE(Page(document).HasChildren());
    // The page is the document's sole child, so no stray object is created alongside it.
    EXPECT_EQ(document->Children().size(), 1u);
}

TEST_F(SketchToZVXTest, TopLevelFontsAndColours)
{
    MDLSketchFile file;
    // Two fonts with different faces and sizes show which one the settings follow: the later
    // record supplies the font, face 2 and size, while both names still enter the font table.
    Add<MDLSketchFont>(file, kSketch_Font, "Times", 12.0, 1);
    Add<MDLSketchFont>(file, kSketch_Font, "Arial", 10.5, 2);
    Add<MDLSketchColor>(file, kSketch_Pen_RGB2Color, 255, 0, 0);
    const auto document = Convert(file);
    const ZVXDocument& doc = Doc(document);
    ASSERT_EQ(doc.fontTable.size(), 2u);
    EXPECT_EQ(doc.fontTable[1].name, "Arial");
    EXPECT_EQ(doc.fontTable[1].charSet, kZVXCharSetWindows1252);
    const ZVXFontStyle& label = doc.settings.labelStyle.value;
    EXPECT_TRUE(doc.settings.labelStyle.present);
    EXPECT_EQ(label.font, 1);
    // The label style keeps the record's face 2 and gains both bits of 0x60. The caption style,
    // checked below, takes the same face without them.
    EXPECT_EQ(label.face, 2 | 0x60);
    // The record's 10.5 comes out as 21, twice the value, so the half point is not lost.
    EXPECT_EQ(label.size, 21);
    EXPECT_EQ(doc.settings.captionStyle.value.face, 2);
    // The colour is an index into the table, so its range is asserted before the lookup that
    // follows; an index past the end would otherwise read outside the table.
    ASSERT_LT(label.color, doc.colorTable.size());
    // Eight-bit components are widened to sixteen bits so that full intensity stays full: 255
    // becomes 65535.
    EXPECT_EQ(doc.colorTable[label.color], (ZVXColor{65535, 0, 0}));
}

// Pen widths {10, 10, 20}: the median is the line, the largest the bold width, and the line
// becomes two thirds of that unless an alternative-stereo bond was drawn bold.
TEST_F(SketchToZVXTest, DrawingSettingsFromMedians)
{
    // Both passes build the same drawing apart from the stereo records on the first bond, so a
    // difference in line width can come only from them.
    for (bool boldStereo : {false, true}) {
        SCOPED_TRACE(boldStereo);
        MDLSketchFile file;
        for (int i = 0; i < 4; ++i)
            Atom(file, 100.0 * i, 0);
        const int pens[] = {10, 10, 20};
        for (int i = 0; i < 3; ++i) {
            // The four atoms were added first and hold positions 0 to 3, which is why i and i + 1
            // can serve directly as the bond's ends.
            MDLSketchObj& bond = Bond(file, i, i + 1, 2);
            Byte(bond, kSketch_Pen_width, pens[i]);
            // The spacings are 12, 18 and 24. Their median is 18, which the settings store ten
            // times larger, as 180.
            Word(bond, kSketch_Bond_bond_spacing, 12 + 6 * i);
            // Only one bond gets the stereo records. It is the first one, so the display check at
            // the end can take the front of the bond list.
            if (boldStereo && i == 0) {
                Byte(bond, kSketch_Bond_stereo_type, 1);
                Byte(bond, kSketch_Bond_alt_stereo, 1);
            }
        }
        const auto document = Convert(file);
        const ZVXDrawingSettings& settings = Doc(document).settings;
        // Pen width 10 is one point, 65536 in 16.16 fixed point, and is kept when a bold bond
        // exists. Otherwise two thirds of the bold width 131072 is 87381.33, cut to 87381.
        EXPECT_EQ(settings.lineWidth.value, boldStereo ? 65536 : 87381);
        EXPECT_EQ(settings.boldWidth.value, 131072);
        EXPECT_TRUE(settings.boldWidth.present);
        EXPECT_EQ(settings.bondSpacing.value, 180);
        // Neighbouring atoms lie 100 units apart and ten units make a point, so the length is 10 ×
        // 65536 = 655360.
        EXPECT_EQ(settings.bondLength.value, 655360);
        EXPECT_FALSE(settings.hashSpacing.present);
        if (boldStereo) {
            EXPECT_EQ(All<ZVXBond>(document).front()->Display, kZVXBondDisplay_Bold);
        }
    }
}

TEST_F(SketchToZVXTest, AtomMapNumbersMakeOneStepOfPairs)
{
    MDLSketchFile file;
    // Number 1 occurs twice and gives a pair. Number 2 occurs three times, which names no unique
    // partner, so none of its atoms may enter the map.
    const int numbers[] = {1, 1, 2, 2, 2};
    for (int number : numbers)
        Word(Atom(file), kSketch_Atom_aamap_num, number);
    const auto document = Convert(file);
    const auto steps = All<ZVXReactionStep>(document);
    ASSERT_EQ(steps.size(), 1u);
    const auto nodes = All<ZVXNode>(document);
    ASSERT_EQ(steps[0]->ReactionStepAtomMap.size(), 1u);
    // The pair holds node ids in the order the atoms were added, so the first atom with the number
    // comes first.
    EXPECT_EQ(steps[0]->ReactionStepAtomMap[0], ZVXIDPair(nodes[0]->GetID(), nodes[1]->GetID()));
}

// ------------------------------------------------------------------------ atoms and labels

TEST_F(SketchToZVXTest, AtomRecords)
{
    const ZVXNode* bare = OneAtom([](MDLSketchObj&) {});
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Element, 6);
    EXPECT_EQ(bare->LabelDisplay, kZVXLabelDisplay_Left);
    EXPECT_EQ(bare->position2D.value, (ZVXPoint2D{0, 0}));

    // A type code and a symbol that both show "D" are kept apart: the code leaves the element at
    // carbon and gives only a label, while the symbol in the next case makes real hydrogen with
    // mass 2.
    const ZVXNode* deuteriumType = OneAtom([](MDLSketchObj& a) { Word(a, kSketch_Atom_type, 104); }, 1);
    EXPECT_EQ(deuteriumType->Element, 6);
    EXPECT_EQ(Label(deuteriumType), "D");

    const ZVXNode* deuterium = OneAtom([](MDLSketchObj& a) { Text(a, kSketch_Atom_symbol, "D"); }, 1);
    EXPECT_EQ(deuterium->Element, 1);
    EXPECT_EQ(deuterium->Isotope, 2);
    EXPECT_EQ(Label(deuterium), "D");

    // The nickname is read back from the label: type 3275 has to yield "R3" as text as well as the
    // generic node type.
    const ZVXNode* rgroup = OneAtom([](MDLSketchObj& a) { Word(a, kSketch_Atom_type, 3275); }, 1);
    EXPECT_EQ(rgroup->NodeType, kZVXNodeType_GenericNickname);
    EXPECT_EQ(Label(rgroup), "R3");

    // The type makes this an excluding list. Its values are then split, 7 and 8 going to the
    // elements and 108, which is no element of the list, to the generic entries.
    const ZVXNode* list = OneAtom([](MDLSketchObj& a) {
        Word(a, kSketch_Atom_type, 271);
        Add<MDLSketchCountedWords>(a, kSketch_Atom_list).values = {7, 8, 108};
    });
    EXPECT_EQ(list->NodeType, kZVXNodeType_ElementList);
    EXPECT_TRUE(list->notList);
    EXPECT_EQ(*list->ElementList, (std::vector<std::int16_t>{7, 8}));
    EXPECT_EQ(list->GenericList->size(), 1u);

    const ZVXNode* query = OneAtom([](MDLSketchObj& a) {
        Byte(a, kSketch_Atom_substcount, 3);
        Byte(a, kSketch_Atom_rbcount, 5);
        // This record carries no value; its presence alone asks for unsaturation, so a plain
        // MDLSketchObj is enough.
        Add<MDLSketchObj>(a, kSketch_Atom_unsat);
    });
    EXPECT_EQ(query->substituentsKind, 0);
    EXPECT_EQ(query->RingBondCount, kZVXRingBondCount_SimpleRing);
    EXPECT_EQ(query->UnsaturatedBonds, kZVXUnsaturation_MustBePresent);
}

TEST_F(SketchToZVXTest, ChargesAndMassDifferences)
{
    // Zero in charge or mass means that the record is not written at all, which differs from the
    // stored bytes 16 and 19 that state no charge and no mass difference.
    struct Case {
        int element;
        int charge;  // the stored byte, 0 for none
        int mass;  // the stored byte, 0 for none
        std::int32_t wantCharge;
        int wantIsotope;
    };
    // Mass numbers count from the most common isotope, as the writer does: 81Br, 65Cu, 77Se.
    const Case cases[] = {
        {6, 15, 0, -ZVXNode::kChargeUnit, 0},
        {6, 16, 0, 0, 0},
        {6, 200, 0, 0, 0},
        {6, 0, 19, 0, 0},
        {6, 0, 20, 0, 13},
        {35, 0, 21, 0, 81},
        {29, 0, 21, 0, 65},
        {34, 0, 16, 0, 77},
        {17, 0, 21, 0, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.element << " " << c.charge << " " << c.mass);
        const ZVXNode* node = OneAtom(
            [&](MDLSketchObj& a) {
                Word(a, kSketch_Atom_type, c.element);
                // The byte is added only when the case asks for one, so a missing record and a
                // neutral one are both exercised.
                if (c.charge)
                    Byte(a, kSketch_Atom_chg, c.charge);
                if (c.mass)
                    Byte(a, kSketch_Atom_msdif, c.mass);
            },
            1);
        EXPECT_EQ(node->Charge, c.wantCharge);
        EXPECT_EQ(node->Isotope, c.wantIsotope);
    }
}

TEST_F(SketchToZVXTest, LabelsFromAdjustments)
{
    // A single row states the whole visible result: the label's characters, where its raised runs
    // begin and the stored hydrogen count. A change to one of the three cannot go unnoticed behind
    // the others.
    struct Case {
        const char* name;
        std::function<void(MDLSketchObj&)> fill;
        int neighbours;
        std::string label;
        std::vector<int> superscripts;
        // The -1 is local to this table; the comparison in the loop turns it into the node's own
        // marker for no count.
        int hydrogens;  // -1: not stated
    };
    // The rows' positions matter: rows 0, 9, 10 and 11 are used again by number after the loop, so
    // a new row belongs at the end or those indexes must move with it.
    const Case cases[] = {
        {"C+", [](MDLSketchObj& a) { Byte(a, kSketch_Atom_chg, 17); }, 1, "C+", {1}, -1},
        {"terminal CH3", [](MDLSketchObj& a) { Byte(a, kSketch_Atom_hshow, 3); }, 1, "CH3", {}, 3},
        {"hshow 2, two bonds", [](MDLSketchObj& a) { Byte(a, kSketch_Atom_hshow, 2); }, 2, "", {}, -1},
        {"13C", [](MDLSketchObj& a) { Byte(a, kSketch_Atom_msdif, 20); }, 1, "13C", {0}, 3},
        {"2-", [](MDLSketchObj& a) { Byte(a, kSketch_Atom_chg, 14); }, 1, "C2-", {1}, -1},
        {"singlet", [](MDLSketchObj& a) { Byte(a, kSketch_Atom_rad, 1); }, 1, "C:", {}, -1},
        {"doublet", [](MDLSketchObj& a) { Byte(a, kSketch_Atom_rad, 2); }, 1, "C\xA5", {1}, -1},
        {"Na below",
         [](MDLSketchObj& a) {
             // Sodium's single bond already uses its valence, so no hydrogen is left to show and
             // the count is 0. The label still ends in the line break that placing hydrogens below
             // brings with it.
             Word(a, kSketch_Atom_type, 11);
             Byte(a, kSketch_Atom_hshow, 1);
             Byte(a, kSketch_Atom_hpos, 4);
         },
         1,
         "Na\r",
         {},
         0},
        {"valence 15", [](MDLSketchObj& a) { Byte(a, kSketch_Atom_valence, 15); }, 1, "", {}, 0},
        {"N valence 3",
         [](MDLSketchObj& a) {
             Word(a, kSketch_Atom_type, 7);
             // The count follows from the stated valence less the bonds drawn: 3 - 1 = 2. It is
             // stored on the node without producing a label.
             Byte(a, kSketch_Atom_valence, 3);
         },
         1,
         "",
         {},
         2},
        {"lone Na", [](MDLSketchObj& a) { Word(a, kSketch_Atom_type, 11); }, 0, "Na", {}, 1},
        {"Pol", [](MDLSketchObj& a) { Text(a, kSketch_Atom_alias, "Pol"); }, 1, "", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number of neighbours is part of the case because hydrogens depend on it: carbon with
        // one bond and a mass label gets 4 - 1 = 3, and lone sodium gets 1.
        const ZVXNode* node = OneAtom(c.fill, c.neighbours);
        EXPECT_EQ(Label(node), c.label);
        EXPECT_EQ(Superscripts(node), c.superscripts);
        // Both sides are explicit here, so a count of 0 and no count at all remain different
        // results.
        EXPECT_EQ(node->NumHydrogens, c.hydrogens < 0 ? ZVXNode::kNoHydrogenCount : c.hydrogens);
    }
    // These extra checks convert the rows again, since each call to OneAtom has discarded the node
    // of the one before.
    const ZVXNode* charged = OneAtom(cases[0].fill, 1);
    EXPECT_TRUE(charged->settings.hideImplicitHydrogens.value);
    // The alias "Pol" is taken as a polymer bead, so the node becomes a connection point and the
    // name does not survive as a label.
    const ZVXNode* bead = OneAtom(cases[11].fill, 1);
    EXPECT_EQ(bead->NodeType, kZVXNodeType_ExternalConnectionPoint);
    EXPECT_EQ(bead->ExternalConnectionType, kZVXExternalConnectionType_PolymerBead);
    const ZVXNode* valence = OneAtom(cases[9].fill, 1);
    EXPECT_TRUE(valence->AbnormalValence);
    const ZVXNode* lone = OneAtom(cases[10].fill, 0);
    // The reverse of the charged carbon above: a lone atom has to let its implicit hydrogen show,
    // otherwise it would read as the bare metal.
    EXPECT_FALSE(lone->settings.hideImplicitHydrogens.value);
}

// ----------------------------------------------------------------------------------- bonds

TEST_F(SketchToZVXTest, BondRecords)
{
    MDLSketchFile file;
    Atom(file, 0, 0);
    Atom(file, 100, 0);
    Atom(file, 200, 0);
    // Built by hand instead of through Bond so that the spacing comes before the ends and the
    // type. The bond is expected to keep no spacing of its own, while the crossed bond, whose
    // spacing comes last, keeps 180.
    MDLSketchObj& aromatic = Obj(file, kSketchObj_bond);
    Word(aromatic, kSketch_Bond_bond_spacing, 18);
    Add<MDLSketchWordPair>(aromatic, kSketch_Bond_atoms, 0, 1);
    Byte(aromatic, kSketch_Bond_type, 4);
    MDLSketchObj& crossed = Bond(file, 1, 2, 2);
    Word(crossed, kSketch_Bond_bond_spacing, 18);
    Add<MDLSketchObj>(crossed, kSketch_Bond_crossed);
    // Alternative stereo without a stereo type has no effect on the drawing, so this bond stays
    // solid. DrawingSettingsFromMedians gives both records and gets a bold one.
    Byte(Bond(file, 0, 2), kSketch_Bond_alt_stereo, 1);
    // Three atoms and four bonds fill positions 0 to 6, so 7 points just past the end of the
    // level.
    Bond(file, 0, 7);  // no node: no bond
    const auto document = Convert(file);
    const auto bonds = All<ZVXBond>(document);
    ASSERT_EQ(bonds.size(), 3u);
    EXPECT_EQ(bonds[0]->Order, kZVXBondOrder_OneHalf);
    EXPECT_EQ(bonds[0]->Display, kZVXBondDisplay_Dash);
    EXPECT_EQ(bonds[0]->Display2, kZVXBondDisplay_Dash);
    EXPECT_FALSE(bonds[0]->settings.bondSpacing.present);
    EXPECT_EQ(bonds[1]->settings.bondSpacing.value, 180);
    // Three atoms took z 0 to 2: bonds count on from 10003; a crossed bond takes the counter.
    EXPECT_EQ(bonds[0]->zOrder.value, 10003);
    EXPECT_EQ(bonds[1]->zOrder.value, 5);
    EXPECT_EQ(bonds[2]->Display, kZVXBondDisplay_Solid);
    // The document's spacing is drawn from the same values, 18 and 18, so it is set even though
    // one of the two bonds does not carry it.
    EXPECT_EQ(Doc(document).settings.bondSpacing.value, 180);
    // No bond states a pen width, so there is nothing to take a bold width from and the setting
    // stays absent rather than zero.
    EXPECT_FALSE(Doc(document).settings.boldWidth.present);
}

// ------------------------------------------------------------------------------- one level

TEST_F(SketchToZVXTest, LevelObjectsAndTheirIds)
{
    MDLSketchFile file;
    Atom(file, 0, 0);
    Atom(file, 100, 0);
    Bond(file, 0, 1);
    MDLSketchObj& rect = Obj(file, kSketchObj_rect);
    Add<MDLSketchRect>(rect, kSketch_Obj_coords, 10, 20, 30, 40);
    MDLSketchObj& line = Obj(file, kSketchObj_line);
    // The numbers are two corners, each with its vertical value first: a level line at 20 points,
    // running from 10 to 30 points across.
    Add<MDLSketchRect>(line, kSketch_Obj_coords, 200, 100, 200, 300);
    const auto document = Convert(file);

    const auto fragments = All<ZVXFragment>(document);
    // The two atoms and their bond are gathered into one fragment, while the rectangle and the
    // line stay out of it.
    ASSERT_EQ(fragments.size(), 1u);
    EXPECT_EQ(fragments[0]->ContainedObjects(kZVXObj_Node).size(), 2u);
    EXPECT_EQ(fragments[0]->ContainedObjects(static_cast<ZVXDatumID>(ZVXBond::kTag)).size(), 1u);
    const auto graphics = All<ZVXGraphic>(document);
    ASSERT_EQ(graphics.size(), 2u);
    // Ids: fragment 2, atoms 3 and 4, rectangle 6 (its arrow took 5), the line's arrow 7 and
    // graphic 8, the bond 9.
    EXPECT_EQ(graphics[0]->GetID(), 6);
    EXPECT_EQ(graphics[0]->GraphicType, kZVXGraphicType_Rectangle);
    const auto arrows = All<ZVXArrow>(document);
    // The rectangle used up an id for an arrow, yet just the line's arrow is found in the tree.
    // The gap in the numbering is therefore expected and the ids after it depend on it.
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(graphics[1]->supersededBy, arrows[0]->GetID());
    // The arrow and the graphic it supersedes take neighbouring places in the drawing order, so
    // nothing can come between them.
    EXPECT_EQ(arrows[0]->zOrder.value + 1, graphics[1]->zOrder.value);
    // The line's box runs from its end (top left) to its start; head at the end.
    const ZVXRectangle box = graphics[1]->boundingBox.value;
    // Left is 30 points and right is 10: the corners are not sorted, because their order is what
    // tells the head from the tail. Normalising the box would turn the arrow round.
    EXPECT_EQ(box, (ZVXRectangle{20 * 65536, 30 * 65536, 20 * 65536, 10 * 65536}));
    EXPECT_EQ(arrows[0]->Head3D.value, (ZVXPoint3D{box.left, box.top, 0}));
    EXPECT_EQ(arrows[0]->Tail3D.value, (ZVXPoint3D{box.right, box.bottom, 0}));
}

// A text record with a TGF edit text of the given characters.
MDLSketchObj& TextObject(MDLSketchObj& level, const std::string& characters)
{
    MDLSketchObj& text = Obj(level, kSketchObj_text);
    // The coordinates must stay the first sub-record, because EnhancedStereoDataGroups replaces
    // that entry by position.
    Add<MDLSketchRect>(text, kSketch_Obj_coords, 0, 0, 100, 100);
    auto& edit = Add<MDLSketchEditText>(text);
    edit.text = characters;
    // The fields are the run's first character, font name, face, size and three colour components.
    // One run from 0 covers the whole text.
    edit.runs.push_back({0, "Arial", 0, 100, 0, 0, 0});
    return text;
}

TEST_F(SketchToZVXTest, LoneSignsAreNotChemical)
{
    MDLSketchFile file;
    TextObject(file, "+");
    TextObject(file, "-");
    // The trailing space is the whole difference: this text is no longer a lone sign, so it keeps
    // chemical interpretation. ReactionStepsFromLinks uses the same string for its plus.
    TextObject(file, "+ ");
    const auto document = ConvertAs(file, kMDLSketchTGF);
    const auto texts = All<ZVXText>(document);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_FALSE(texts[0]->settings.interpretChemically.value);
    EXPECT_FALSE(texts[1]->settings.interpretChemically.value);
    EXPECT_TRUE(texts[2]->settings.interpretChemically.value);
    EXPECT_TRUE(texts[2]->settings.interpretChemically.present);
}

// A molecule with one atom, linked by "$RxnAtch:" to the objects before and after it.
MDLSketchObj& Molecule(MDLSketchObj& level, int before, int after)
{
    // The links are positions of objects in the level, with -1 for no neighbour on that side. The
    // outer molecule object is returned, not its nested sketch, so callers can add further records
    // to the molecule itself.
    MDLSketchObj& mol = Obj(level, kSketchObj_mol);
    Add<MDLSketchWordPair>(mol, kSketch_RxnAtch, before, after);
    // The nested sketch is left open; ConvertAs closes it before writing.
    auto& inner = Add<MDLSketchObj>(mol, kSketch_BegSketch);
    Atom(inner);
    return mol;
}

MDLSketchObj& Arrow(MDLSketchObj& level, int before, int after)
{
    MDLSketchObj& arrow = Obj(level, kSketchObj_rxnarrow);
    Add<MDLSketchRect>(arrow, kSketch_Obj_coords, 0, 0, 0, 100);
    // An arrow carries the same pair of links as a molecule, which is what allows one chain to run
    // through molecules, signs and arrows alike.
    Add<MDLSketchWordPair>(arrow, kSketch_RxnAtch, before, after);
    return arrow;
}

// A, "+", D -> arrow 1 -> B -> arrow 2 -> C: chained arrows give C to both steps.
TEST_F(SketchToZVXTest, ReactionStepsFromLinks)
{
    MDLSketchFile file;
    // The numbers after the lines are object positions, and each link must name the position of a
    // real neighbour. Inserting an object means renumbering all links behind it.
    Molecule(file, -1, 1);  // 0: A
    // TextObject returns the text object, so the link lands beside its edit text. Through this
    // link A, which is not next to the arrow, is reached from D.
    Add<MDLSketchWordPair>(TextObject(file, "+ "), kSketch_RxnAtch, 0, 2);  // 1
    Molecule(file, 1, 3);  // 2: D
    Arrow(file, 2, 4);  // 3
    Molecule(file, 3, 5);  // 4: B
    Arrow(file, 4, 6);  // 5
    Molecule(file, 5, -1);  // 6: C
    const auto document = ConvertAs(file, kMDLSketchTGF);
    const auto fragments = All<ZVXFragment>(document);
    // Fragments come out in the order of the molecules, so id(0) to id(3) stand for A, D, B and C.
    ASSERT_EQ(fragments.size(), 4u);
    const auto id = [&](int i) { return fragments[static_cast<std::size_t>(i)]->GetID(); };
    const auto steps = All<ZVXReactionStep>(document);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->ReactionStepReactants, (std::vector<std::int32_t>{id(0), id(1)}));
    // The first arrow leads straight to B. C is reached through the second arrow, and it also
    // remains the product of that arrow's own step.
    EXPECT_EQ(steps[0]->ReactionStepProducts, (std::vector<std::int32_t>{id(2), id(3)}));
    EXPECT_EQ(steps[0]->ReactionStepPlusses.size(), 1u);
    EXPECT_EQ(steps[0]->ReactionStepArrows.size(), 1u);
    // Only the last reactant of the second step is fixed here, the molecule directly before its
    // arrow; the rest of the list is left open.
    EXPECT_EQ(steps[1]->ReactionStepReactants.back(), id(2));
    EXPECT_EQ(steps[1]->ReactionStepProducts, (std::vector<std::int32_t>{id(3)}));
}

TEST_F(SketchToZVXTest, EnhancedStereoDataGroups)
{
    // The number of atoms the data group covers decides the result: for one atom the stereo group
    // moves onto the node, and for two it stays a property with both as its basis.
    for (int atoms : {1, 2}) {
        SCOPED_TRACE(atoms);
        MDLSketchFile file;
        MDLSketchObj& mol = Obj(file, kSketchObj_mol);
        auto& inner = Add<MDLSketchObj>(mol, kSketch_BegSketch);
        Atom(inner, 0, 0);
        Atom(inner, 100, 0);
        Bond(inner, 0, 1);
        MDLSketchObj& data = TextObject(inner, "&2");
        // The text's first sub-record, its coordinates, gives way to an object record of the data
        // group type. The field name and the basis are added after it, so they follow it when the
        // sketch is written and read back.
        data.subObjs.front() = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_datasgroup);
        Text(data, kSketch_DataSgrpFieldName, "MDL_STERAC2");
        // Positions in the inner sketch, where the two atoms were added first and are objects 0
        // and 1.
        Add<MDLSketchWords>(data, kSketch_Basis_objs).values =
            atoms == 1 ? std::vector<int>{0} : std::vector<int>{0, 1};
        const auto document = ConvertAs(file, kMDLSketchTGF);
        const ZVXNode* node = All<ZVXNode>(document).front();
        if (atoms == 1) {
            EXPECT_EQ(node->EnhancedStereoType, kZVXEnhancedStereo_And);
            // The group number 2 is stored on the node together with the kind; the tag checked
            // next carries the visible text.
            EXPECT_EQ(node->EnhancedStereoGroupNum, 2);
            const auto tags = All<ZVXObjectTag>(document);
            ASSERT_EQ(tags.size(), 1u);
            EXPECT_EQ(tags[0]->Name, "enhancedstereo");
            EXPECT_EQ(tags[0]->ContainedObjects(kZVXObj_Text).size(), 1u);
            // The group must not be reported twice: once the node has taken it over, no property
            // may remain.
            EXPECT_TRUE(All<ZVXChemicalProperty>(document).empty());
        } else {
            EXPECT_EQ(node->EnhancedStereoType, kZVXEnhancedStereo_Unspecified);
            const auto properties = All<ZVXChemicalProperty>(document);
            ASSERT_EQ(properties.size(), 1u);
            EXPECT_EQ(properties[0]->Name, "MDL_STERAC2");
            EXPECT_EQ(properties[0]->BasisObjects.size(), 2u);
        }
    }
}

// ------------------------------------------------------------------ S-groups and brackets

// An abbreviation "X" bonded to two outer atoms, whose expansion holds two inner atoms, two
// placeholders and the crossing bonds; one outer atom may be an explicit hydrogen.
struct Abbreviation {
    MDLSketchFile file;
    // Points into the records owned by file, so tests can alter the group after construction but
    // must not outlive or replace the file.
    MDLSketchObj* sgroup = nullptr;

    // The kind goes unchanged into each attachment. ExplicitHydrogenOnAnAbbreviationCollapses
    // shows its effect: with 3 the hydrogen side collapses, with 1 everything stays.
    Abbreviation(bool hydrogen, int kind)
    {
        MDLSketchObj& mol = Obj(file, kSketchObj_mol);
        auto& level = Add<MDLSketchObj>(mol, kSketch_BegSketch);
        MDLSketchObj& label = Atom(level, 0, 0);  // 0
        Text(label, kSketch_Atom_alias, "X");
        // The inner sketch belongs to the label atom and is filled further down. The outer objects
        // added meanwhile do not disturb the reference, as each record is held by its own pointer.
        auto& inner = Add<MDLSketchObj>(label, kSketch_BegSketch);
        MDLSketchObj& outerAtom = Atom(level, -100, 0);  // 1
        if (hydrogen)
            Text(outerAtom, kSketch_Atom_alias, "H");
        Atom(level, 100, 0);  // 2
        Bond(level, 1, 0);  // 3
        Bond(level, 0, 2);  // 4
        // These are the positions of the two outer bonds, so both bonds must already have their
        // final places in the level.
        Add<MDLSketchCountedWords>(label, kSketch_Abbrev_atch).values = {3, 4};

        Atom(inner, -50, 0);  // 0: inner atoms
        Atom(inner, 50, 0);  // 1
        // Each placeholder lies exactly where its outer atom does, at -100 and 100, and stands for
        // that atom inside the expansion.
        Atom(inner, -100, 0);  // 2: placeholders
        Atom(inner, 100, 0);  // 3
        Bond(inner, 0, 1);  // 4
        Bond(inner, 2, 0);  // 5: crossing bonds
        Bond(inner, 1, 3);  // 6
        // The positions restart inside the inner sketch, so the attachments below count from its
        // first atom and have nothing to do with the outer numbering.
        sgroup = &Obj(inner, kSketchObj_sgroup);
        Byte(*sgroup, kSketch_SGroupType, 1);
        auto& attachments = Add<MDLSketchSGroupNewAtch>(*sgroup, kSketch_SGroupNewAtch);
        // Each pair joins a crossing bond to the inner atom it leaves from: bond 5 from atom 0 and
        // bond 6 from atom 1. The placeholder is the bond's other end.
        for (const auto& [bond, atom] : {std::pair{5, 0}, std::pair{6, 1}}) {
            MDLSketchSGroupAtchData data(kSketch_SGroupNewAtch);
            data.value1 = bond;
            data.value2 = atom;
            data.value4 = kind;
            attachments.attachments.push_back(data);
        }
    }
};

TEST_F(SketchToZVXTest, AbbreviationsBecomeFragmentNodes)
{
    Abbreviation abbreviation(false, 1);
    const auto document = Convert(abbreviation.file);
    const auto nodes = All<ZVXNode>(document);
    const auto label =
        std::find_if(nodes.begin(), nodes.end(), [](const ZVXNode* n) { return n->NodeType == kZVXNodeType_Fragment; });
    ASSERT_NE(label, nodes.end());
    // The expansion is nested inside the label's node, so in tree order its fragment comes after
    // the one that holds the label.
    const auto inner = All<ZVXFragment>(document).back();
    ASSERT_EQ(inner->ConnectionOrder.size(), 2u);
    // The order lists ids, which have to resolve within the inner fragment. Each must lead to a
    // placeholder that has become a connection point, since that is where the outer bonds attach.
    for (std::int32_t id : inner->ConnectionOrder) {
        const auto* point = dynamic_cast<const ZVXNode*>(inner->FindByID(id));
        ASSERT_TRUE(point);
        EXPECT_EQ(point->NodeType, kZVXNodeType_ExternalConnectionPoint);
    }
    // The label node orders its outer bonds as well, two of them, to match the two connection
    // points inside.
    EXPECT_EQ((*label)->BondOrdering->size(), 2u);
}

TEST_F(SketchToZVXTest, ExplicitHydrogenOnAnAbbreviationCollapses)
{
    for (int kind : {1, 3}) {
        SCOPED_TRACE(kind);
        Abbreviation abbreviation(true, kind);
        const auto document = Convert(abbreviation.file);
        const auto nodes = All<ZVXNode>(document);
        const auto bonds = All<ZVXBond>(document);
        if (kind == 1) {
            // Nothing is removed for this kind: three outer and four inner atoms make 7 nodes, and
            // two outer and three inner bonds make 5.
            EXPECT_EQ(nodes.size(), 7u);
            EXPECT_EQ(bonds.size(), 5u);
            continue;
        }
        // The placeholder, the crossing bond, the outer bond and the hydrogen have gone, and no
        // survivor still lists one of them.
        EXPECT_EQ(nodes.size(), 5u);
        // Two bonds fewer than the full 5, as one goes on each side of the abbreviation's border.
        EXPECT_EQ(bonds.size(), 3u);
        for (const ZVXNode* node : nodes) {
            // Both lists of a node must shrink together, because each bond entry has a neighbour
            // entry to go with it.
            EXPECT_EQ(node->connectedBonds.size(), node->connectedNodes.size());
            // Only addresses are compared, so a leftover pointer to a deleted bond shows up as
            // missing from the tree without being read.
            for (const ZVXBond* bond : node->connectedBonds)
                EXPECT_NE(std::find(bonds.begin(), bonds.end(), bond), bonds.end());
            for (const ZVXNode* neighbour : node->connectedNodes)
                EXPECT_NE(std::find(nodes.begin(), nodes.end(), neighbour), nodes.end());
        }
        // The other outer bond ends in a carbon: it is only marked as a bridge.
        EXPECT_EQ(std::count_if(bonds.begin(), bonds.end(),
                                [](const ZVXBond* b) { return b->Connectivity == kZVXConnectivity_Bridged; }),
                  1);
    }
}

// A sketch (found by fuzzing) in which an abbreviation atom goes while its own sub-sketch is
// read: the sub-sketch's atoms go with it, and nothing kept for them is applied afterwards (the
// address sanitizer saw their label adjustments read freed nodes).
TEST_F(SketchToZVXTest, ContentsOfAnAbbreviationThatWentWhileTheyWereRead)
{
    const std::string bytes = Hex("03 00 03 0C 13 00 02 03 00 03 21 16 00 0A 00 00 00 00 00 00 00 00 19 00"
                                  "04 01 58 13 00 02 03 00 03 21 16 00 0A C2 48 00 00 00 00 00 00 03 00 03"
                                  "21 16 00 0A 42 48 00 00 00 00 00 00 03 00 03 21 16 00 0A C2 C8 00 00 00"
                                  "00 00 00 03 00 03 21 16 00 0A 42 C8 00 00 00 00 00 00 03 00 03 20 27 00"
                                  "06 00 00 00 01 28 00 03 01 03 00 03 20 27 00 06 00 02 00 00 28 00 03 01"
                                  "03 00 03 20 27 00 06 00 01 00 03 28 00 03 01 03 00 03 22 36 00 03 01 A4"
                                  "00 12 00 00 00 05 00 00 00 03 00 00 06 00 01 00 03 00 14 00 02 3C 00 07"
                                  "02 00 03 00 FE 02 00 03 21 16 00 0A C2 C8 00 00 00 00 00 00 19 00 04 01"
                                  "48 03 00 03 21 16 00 0A 42 C8 00 00 00 00 00 00 03 00 03 20 27 00 06 00"
                                  "01 00 00 28 00 03 01 03 00 03 20 27 00 06 00 00 00 02 28 00 03 01 14 00"
                                  "02");
    // The bytes go to the reader as they are, without CloseSketches, so the nesting stays exactly
    // as in the input. No counts are asserted, since reaching the end of the conversion is already
    // part of the test.
    const auto document = Convert(*sketchkit::Read(bytes));
    const auto nodes = All<ZVXNode>(document);
    const auto bonds = All<ZVXBond>(document);
    for (const ZVXBond* bond : bonds) {
        // Every bond that is left must end in nodes of the tree, so none may survive an atom that
        // was removed with the abbreviation.
        EXPECT_NE(std::find(nodes.begin(), nodes.end(), bond->beginNode), nodes.end());
        EXPECT_NE(std::find(nodes.begin(), nodes.end(), bond->endNode), nodes.end());
    }
}

TEST_F(SketchToZVXTest, LinkNodesAndResidues)
{
    Abbreviation link(false, 1);
    // The repeat count on the group turns the node into a link node, and the count becomes the
    // upper bound of its range.
    Word(*link.sgroup, kSketch_SGroupRepeatCount, 4);
    const auto linked = Convert(link.file);
    const auto nodes = All<ZVXNode>(linked);
    const auto count = std::count_if(nodes.begin(), nodes.end(), [](const ZVXNode* n) {
        return n->NodeType == kZVXNodeType_LinkNode && n->LinkCountHigh == 4;
    });
    EXPECT_EQ(count, 1);

    for (const char* context : {"LGRP", "X"}) {
        SCOPED_TRACE(context);
        Abbreviation residue(false, 1);
        // The constructor put the group's type first. It is removed so that the type added next is
        // the only one in the group.
        residue.sgroup->subObjs.erase(residue.sgroup->subObjs.begin());
        Byte(*residue.sgroup, kSketch_SGroupType, 2);
        Text(*residue.sgroup, kSketch_SGroupContext, context);
        Text(*residue.sgroup, kSketch_SGroupName, "OH");
        const auto document = Convert(residue.file);
        const auto properties = All<ZVXChemicalProperty>(document);
        // The comparison goes through std::string because context is a char pointer, and comparing
        // pointers would not compare the text. The unknown context must leave no property at all.
        if (std::string(context) == "X") {
            EXPECT_TRUE(properties.empty());
            continue;
        }
        ASSERT_EQ(properties.size(), 1u);
        EXPECT_EQ(properties[0]->Name, "Residue");
        // The two inner atoms, not the placeholders beyond the crossing bonds.
        EXPECT_EQ(properties[0]->BasisObjects.size(), 2u);
        // The property refers to its text by id, so the text has to be found from the page. It is
        // kept as data only, which is why it has to be invisible.
        const auto* text =
            dynamic_cast<const ZVXText*>(Page(document).FindByID(properties[0]->ChemicalPropertyDisplayID));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text.Text(), "OH");
        EXPECT_FALSE(text->visible);
    }
}

TEST_F(SketchToZVXTest, BracketsCarryUsageOnTheRightmostBracket)
{
    // A negative number or an empty label means that the record is not written. The last column is
    // the tag expected on the bracket.
    struct Case {
        int repeat;
        int order;
        const char* label;
        std::string tag;
    };
    // A repeat count alone shows as "3". An order shows as "c" with its number, except that 0
    // leaves the bare "c". A label takes the place of both, so 3, 2 and "n" give "n".
    for (const Case& c : {Case{3, -1, "", "3"}, Case{-1, 0, "", "c"}, Case{-1, 2, "", "c2"}, Case{3, 2, "n", "n"}}) {
        SCOPED_TRACE(c.tag);
        MDLSketchFile file;
        Atom(file, 0, 0);
        Atom(file, 100, 0);
        Atom(file, 200, 0);
        Bond(file, 0, 1);
        Bond(file, 1, 2);
        MDLSketchObj& sgroup = Obj(file, kSketchObj_sgroup);
        Byte(sgroup, kSketch_SGroupType, 5);
        if (c.repeat >= 0)
            Word(sgroup, kSketch_SGroupRepeatCount, c.repeat);
        if (c.order >= 0)
            Word(sgroup, kSketch_SGroupCompOrder, c.order);
        if (*c.label)
            Text(sgroup, kSketch_SGroupSRULabel, c.label);
        // Two upright brackets of two points each, at 50 and 150 across: the first cuts the bond
        // between atoms at 0 and 100, the second the bond between 100 and 200.
        Add<MDLSketchCountedPointPairs>(sgroup, kSketch_SGroupBrackets).segments = {50, -20, 50, 20, 150, -20, 150, 20};
        auto& attachments = Add<MDLSketchSGroupNewAtch>(sgroup, kSketch_SGroupNewAtch);
        MDLSketchSGroupAtchData data(kSketch_SGroupNewAtch);
        // The bond 0-1 is object 3, after the three atoms, and atom 1 is its inner end. The bond
        // at the second bracket is not listed as crossing, so atom 2 still counts as inside.
        data.value1 = 3;
        data.value2 = 1;
        attachments.attachments.push_back(data);
        const auto document = Convert(file);
        const auto groups = All<ZVXBracketedGroup>(document);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0]->BracketUsage, kZVXBracketUsage_Mer);
        // The crossing bond 0-1 meets the left bracket only; atoms 1 and 2 are inside.
        EXPECT_EQ(groups[0]->BracketedObjectIDs.size(), 2u);
        const auto graphics = All<ZVXGraphic>(document);
        ASSERT_EQ(graphics.size(), 2u);
        EXPECT_EQ(graphics[0]->BracketUsage, kZVXBracketUsage_Unspecified);
        // Usage goes on one bracket of the pair, so the label is drawn once; a single tag in the
        // whole document confirms it.
        EXPECT_EQ(graphics[1]->BracketUsage, kZVXBracketUsage_Mer);
        const auto tags = All<ZVXObjectTag>(document);
        ASSERT_EQ(tags.size(), 1u);
        // The value is a variant, and std::get throws if the tag holds another kind than text, so
        // a repeat count stored as a number would fail here.
        EXPECT_EQ(std::get<std::optional<std::string>>(tags[0]->Value()), c.tag);
    }
}

TEST_F(SketchToZVXTest, RLogicSequencesAndQueryGeometry)
{
    MDLSketchFile file;
    MDLSketchObj& logic = Obj(file, kSketchObj_rlogic);
    auto& items = Add<MDLSketchRLogic>(logic, kSketch_RLogic);
    MDLSketchRLogicData item(kSketch_RLogic);
    item.value1 = 1;
    item.value2 = 1;
    item.text = ">2";
    items.items.push_back(item);
    Atom(file);
    MDLSketchObj& exclusion = Obj(file, kSketchObj_3D_exclusion);
    Add<MDLSketchFloat>(exclusion, kSketch_3D_exclus_radius, 1.5);
    // Object 1 is the atom, since the R-logic object came first. Position 9 does not exist and is
    // dropped, leaving one basis object instead of failing the conversion.
    Add<MDLSketchWords>(exclusion, kSketch_3D_basis_objs).values = {1, 9};
    const auto document = Convert(file);
    const auto rows = All<ZVXRLogicItem>(document);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->RLogicGroup, "R1");
    EXPECT_EQ(rows[0]->RLogicIfThenGroup, "");
    EXPECT_TRUE(rows[0]->RLogicRestH);
    EXPECT_EQ(rows[0]->RLogicOccurrence, ">2");
    const auto constraints = All<ZVXConstraint>(document);
    ASSERT_EQ(constraints.size(), 1u);
    EXPECT_EQ(constraints[0]->ConstraintType, kZVXConstraintType_ExclusionSphere);
    EXPECT_EQ(constraints[0]->ConstraintMin, 0);
    // The radius is taken over unscaled as the upper limit, with 0 as the lower one, unlike
    // drawing coordinates, which are converted to points.
    EXPECT_EQ(constraints[0]->ConstraintMax, 1.5);
    EXPECT_EQ(constraints[0]->BasisObjects, (std::vector<std::int32_t>{All<ZVXNode>(document)[0]->GetID()}));

    MDLSketchFile named;
    // Molecule returns the outer object, so the type is added to the molecule and not to the
    // sketch nested in it.
    Byte(Molecule(named, -1, -1), kSketch_Mol_type, 2);
    const auto alternatives = Convert(named);
    // The tag is given as a plain number and has to be cast, because ContainedObjects expects the
    // enumeration.
    EXPECT_EQ(Page(alternatives).ContainedObjects(static_cast<ZVXDatumID>(0x800A)).size(), 1u);
}

// -------------------------------------------------------------------------------- graphics

TEST_F(SketchToZVXTest, ArrowsArcsAndCurves)
{
    MDLSketchFile file;
    MDLSketchObj& retro = Obj(file, kSketchObj_line);
    Add<MDLSketchRect>(retro, kSketch_Obj_coords, 200, 100, 200, 300);
    Byte(retro, kSketch_ArrowType, 2);
    Byte(retro, kSketch_ArrowDir, 1);
    // The first value, 40 units, is the 4 points by which the end is moved: the line ends at 30
    // points and the expected edge is 34.
    Add<MDLSketchArrowSize>(retro, kSketch_ArrowSize).values = {40, 20, 0, 0};
    MDLSketchObj& chiral = Obj(file, kSketchObj_chiral);
    Add<MDLSketchRect>(chiral, kSketch_Obj_coords, 0, 10, 20, 50);
    MDLSketchObj& arc = Obj(file, kSketchObj_arc);
    Add<MDLSketchRect>(arc, kSketch_Obj_coords, -100, -100, 100, 100);
    auto& ends = Add<MDLSketchPointPair>(arc, kSketch_Arc_endpts);
    // The end points lie on the circle of radius 100 around the origin, a quarter turn apart. In
    // tenths of a degree this is 900, and the direction record gives it the minus sign.
    ends.x1 = 0;
    ends.y1 = 100;
    ends.x2 = 100;
    ends.y2 = 0;
    Byte(arc, kSketch_ArrowDir, 0);
    MDLSketchObj& polygon = Obj(file, kSketchObj_polygon);
    // Four corners become 12 curve points, three for each corner: the corner itself and its
    // control points.
    Add<MDLSketchCountedPoints>(polygon, kSketch_Poly_points).points = {0, 0, 100, 0, 100, 100, 0, 100};
    Add<MDLSketchObj>(polygon, kSketch_Poly_smoothed);
    Add<MDLSketchColor>(polygon, kSketch_Fill_RGB2Color, 255, 255, 255);
    const auto document = Convert(file);
    const auto graphics = All<ZVXGraphic>(document);
    ASSERT_EQ(graphics.size(), 3u);
    // The end moves 4 points further along the line.
    EXPECT_EQ(graphics[0]->boundingBox.value.left, 34 * 65536);
    EXPECT_EQ(graphics[0]->ArrowType, kZVXArrowType_RetroSynthetic);
    EXPECT_EQ(graphics[1]->GraphicType, kZVXGraphicType_Symbol);
    // The symbol's box shrinks to a single point, so its size is not taken from the sketch
    // rectangle; the text inside it carries the visible form.
    EXPECT_EQ(graphics[1]->boundingBox.value, (ZVXRectangle{65536, 65536, 65536, 65536}));
    EXPECT_EQ(graphics[1]->ContainedObjects(kZVXObj_Text).size(), 1u);
    EXPECT_EQ(graphics[2]->AngularSize, -900);
    const auto curves = All<ZVXCurve>(document);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0]->CurvePoints.size(), 12u);
    EXPECT_EQ(curves[0]->CurveType, kZVXCurveType_Closed | kZVXCurveType_Filled);
    // The fill colour sets the filled flag but must not leak into the foreground, which stays
    // unset for white.
    EXPECT_FALSE(curves[0]->foregroundColor.present);
    // A control point apart from its neighbour shows that the smoothing was applied; straight
    // edges could be written with the points falling together.
    EXPECT_NE(curves[0]->CurvePoints[0], curves[0]->CurvePoints[1]);
}

// ----------------------------------------------------------------------------------- texts

TEST_F(SketchToZVXTest, TextFormPayloads)
{
    // The worked example of the text form: "Ab", a line break and "c" in bold.
    MDLSketchFile file;
    Add<MDLSketchFont>(file, kSketch_Font, "Helvetica", 10.0, 0);
    MDLSketchObj& object = Obj(file, kSketchObj_text);
    Add<MDLSketchRect>(object, kSketch_Obj_coords, 0, 0, 100, 1000);
    auto& edit = Add<MDLSketchEditText>(object);
    // The break is the third character, so the second line begins at 3 and the text ends at 4;
    // these two numbers are the expected line starts.
    edit.text = "Ab\rc";
    edit.runs.push_back({0, "Helvetica", 1, 100, 0, 0, 0});
    MDLSketchObj& escaped = Obj(file, kSketchObj_text);
    Add<MDLSketchRect>(escaped, kSketch_Obj_coords, 0, 0, 100, 1000);
    auto& accents = Add<MDLSketchEditText>(escaped);
    // The backslash and the braces have to be escaped in the written form, and the accented letter
    // lies outside ASCII. The brace after the hex escape also ends it, as it is no hex digit.
    accents.text = "\\caf\xE9{}";
    accents.justification = 1;
    accents.wrapped = true;
    accents.runs.push_back({0, "Helvetica", 0, 240, 0, 0, 0});

    const auto document = ConvertAs(file, kMDLSketchTGF);
    const auto texts = All<ZVXText>(document);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text.Text(), "Ab\rc");
    EXPECT_EQ(texts[0]->lineStarts, (std::vector<std::uint16_t>{3, 4}));
    EXPECT_EQ(texts[0]->justification, kZVXTextJustification_Left);
    EXPECT_EQ(texts[0]->wordWrapWidth, 0);
    const auto& runs = texts[0]->text.Styles();
    // One run was given and two are expected: the text form starts a new run after the line break,
    // and both keep the bold face.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].startChar, 0);
    EXPECT_EQ(runs[1].startChar, 3);
    EXPECT_EQ(runs[0].size, 200);
    EXPECT_EQ(runs[1].face, 1);
    // Escapes read back as the characters; a centred text sits at the middle of its box.
    EXPECT_EQ(texts[1]->text.Text(), "\\caf\xE9{}");
    EXPECT_EQ(texts[1]->justification, kZVXTextJustification_Center);
    // Only wrapped text keeps a width: the box is 1000 units across, which is 100 points. The
    // first text is not wrapped and gets 0.
    EXPECT_EQ(texts[1]->wordWrapWidth, 100 * 65536);
    EXPECT_EQ(texts[1]->position2D.value, (ZVXPoint2D{50 * 65536, 48 * 65536}));
}

TEST_F(SketchToZVXTest, BinaryPayloads)
{
    MDLSketchFile file;
    MDLSketchObj& object = Obj(file, kSketchObj_text);
    Add<MDLSketchRect>(object, kSketch_Obj_coords, 0, 0, 100, 100);
    auto& edit = Add<MDLSketchEditText>(object);
    edit.text = "ab\rcd";
    // The sign picks the side: -1 is right, 1 in the text form's test is centred, and 0 is left.
    edit.justification = -1;
    // The two runs differ in font, face, size and colour, and the second begins at character 1, so
    // a run that took a value from its neighbour would be noticed.
    edit.runs.push_back({0, "Helvetica", MDLSketchEditText::kSuperscript, 120, 0xFFFF, 0, 0});
    edit.runs.push_back({1, "Courier", MDLSketchEditText::kBold, 240, 0, 0, 0});

    for (MDLSketchFormat form : {kMDLSketchBigEndian, kMDLSketchLittleEndian}) {
        SCOPED_TRACE(form);
        const auto document = ConvertAs(file, form);
        const auto texts = All<ZVXText>(document);
        ASSERT_EQ(texts.size(), 1u);
        const ZVXText& text = *texts[0];
        EXPECT_EQ(text.text.Text(), "ab\rcd");
        EXPECT_EQ(text.lineStarts, (std::vector<std::uint16_t>{3, 5}));
        EXPECT_EQ(text.justification, kZVXTextJustification_Right);
        const auto& runs = text.text.Styles();
        // The line break does not split a run here, unlike in the text form, so the count stays at
        // the two runs that were given.
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].face, 0x40);
        EXPECT_EQ(runs[1].face, 1);
        EXPECT_EQ(runs[1].startChar, 1);
        const ZVXDocument& doc = Doc(document);
        // The run names its font by the table's own number, hence LookupFont; the character set
        // checks below go by position instead.
        EXPECT_EQ(doc.fontTable.LookupFont(runs[1].font).name, "Courier");
        if (form == kMDLSketchBigEndian) {
            EXPECT_EQ(runs[0].size, 240);
            EXPECT_EQ(doc.colorTable[runs[0].color], (ZVXColor{0xFFFF, 0, 0}));
            // The byte order also decides the character set: Mac Roman for big-endian sketches and
            // Windows 1252 for little-endian ones, so the same byte above 127 can mean different
            // letters.
            EXPECT_EQ(doc.fontTable[0].charSet, kZVXCharSetMacRoman);
        } else {
            EXPECT_EQ(runs[0].size, 240);
            EXPECT_EQ(doc.fontTable[0].charSet, kZVXCharSetWindows1252);
        }
    }
}

// Run indexes beyond the font entries name no run; a cut payload fails the conversion.
TEST_F(SketchToZVXTest, MalformedBinaryPayloads)
{
    MDLSketchFile file;
    MDLSketchObj& object = Obj(file, kSketchObj_text);
    auto& edit = Add<MDLSketchEditText>(object);
    edit.text = "ab";
    edit.runs.push_back({0, "Helvetica", 0, 120, 0, 0, 0});
    // There is no nested sketch in this file, so it can be written without closing anything first.
    std::string bytes = file.str(kMDLSketchLittleEndian);
    // The second character's run byte names entry 5 of one.
    ASSERT_EQ(bytes.substr(bytes.size() - 4), std::string("a\0b\0", 4));
    // Each character is followed by its run index, so the last byte belongs to "b". The text must
    // still convert, with the first run going on over it.
    bytes[bytes.size() - 1] = 5;
    const auto document = Convert(*sketchkit::Read(bytes));
    EXPECT_EQ(All<ZVXText>(document).front()->text.Styles().size(), 1u);

    const std::string cut = file.str(kMDLSketchBigEndian);
    // The last 40 bytes give way to an end record, so the payload is short but the sketch still
    // ends properly. The explicit length is needed because the literal contains a zero byte.
    const auto truncated = sketchkit::Read(cut.substr(0, cut.size() - 40) + std::string("\x14\x00\x02", 3));
    // Reading has already succeeded at this point. The error appears only when the payload is
    // interpreted, so callers have to expect ffBinaryError from the conversion too.
    EXPECT_THROW(Convert(*truncated), ffBinaryError);
}

}  // namespace

// A legacy Zvt document turned into an exchange tree: containers by group number, ids, the
// records' conversions and the document settings.

#include "ZvtBytes.h"
#include "ffZvt.h"

#include "ZVXBond.h"
#include "ZVXCurve.h"
#include "ZVXDocument.h"
#include "ZVXEmbeddedObject.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXTemplateGrid.h"
#include "ZVXText.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>

namespace {

// An empty one-page 'a' file as read; tests then fill the records.
std::unique_ptr<ZvtDoc> EmptyDoc()
{
    // The document goes through the reading constructor instead of being filled by hand, so the
    // tests start from what reading leaves behind and can rely on pages[0] being there.
    std::istringstream in(ZvtFile('a', ZvtFilePage('a', {}, {})));
    return std::make_unique<ZvtDoc>(in);
}

// Converts the document and hands the tree to the caller, who owns it. The check is an EXPECT
// because gtest's ASSERT macros return without a value and so compile only in void functions; the
// pointer is returned whether or not the check holds.
std::unique_ptr<ZVXDocument> ZvtToZVXTree(const ZvtDoc& doc)
{
    std::unique_ptr<ZVXDocument> document = doc.MakeDocument();
    EXPECT_NE(document, nullptr);
    return document;
}

// The page owns the atom. The returned pointer stays valid when more atoms are added, since the
// vector moves only the unique_ptrs. The atom's place in page.atoms is the zero-based index that
// AddBond takes, and group 0 leaves the atom directly on the page.
ZvtAtom* AddAtom(ZvtPage& page, short group = 0, std::uint8_t code = kZvtCode_Plain)
{
    auto atom = std::make_unique<ZvtAtom>();
    atom->groupNum = group;
    atom->code = code;
    page.atoms.push_back(std::move(atom));
    return page.atoms.back().get();
}

// Both ends are zero-based indices into page.atoms and are stored unchecked, which lets a test
// name an atom that does not exist.
ZvtBond* AddBond(ZvtPage& page, short a, short b)
{
    auto bond = std::make_unique<ZvtBond>();
    bond->atom1 = a;
    bond->atom2 = b;
    page.bonds.push_back(std::move(bond));
    return page.bonds.back().get();
}

// The type is the legacy arrow number, which the graphic test also uses as a row index into
// ZVT2ZVXGraphic.
ZvtArrow* AddArrow(ZvtPage& page, int type, short group = 0)
{
    auto arrow = std::make_unique<ZvtArrow>();
    arrow->type = type;
    arrow->groupNum = group;
    page.arrows.push_back(std::move(arrow));
    return page.arrows.back().get();
}

ZvtCaption* AddCaption(ZvtPage& page, const std::string& text, short group = 0)
{
    auto caption = std::make_unique<ZvtCaption>();
    caption->text = text;
    caption->groupNum = group;
    page.captions.push_back(std::move(caption));
    return page.captions.back().get();
}

// Counts through the page children in tree order. An index past the last page gives nullptr, so a
// test that asks for a later page has to check the result before using it.
const ZVXObject* Page(const ZVXDocument& document, std::size_t index = 0)
{
    std::size_t i = 0;
    for (const auto& [tag, child] : document.ContainedObjects(kZVXObj_Page))
        if (i++ == index)
            return child;
    return nullptr;
}

// Direct children only, in tree order. A child with the tag but another class is kept as a
// nullptr, so the size of the result counts tags and not successful casts.
template <typename T>
std::vector<const T*> Children(const ZVXObject* parent, std::uint16_t tag)
{
    std::vector<const T*> found;
    for (const auto& [t, child] : parent->ContainedObjects(ZVXDatumID(tag)))
        found.push_back(dynamic_cast<const T*>(child));
    return found;
}

// Every id below the object, itself included.
void CollectIDs(const ZVXObject* object, std::set<std::int32_t>& ids)
{
    // The set merges equal ids, so two objects sharing an id show up as a missing entry when a
    // test compares the contents or the size.
    ids.insert(object->GetID());
    for (const auto& [tag, child] : object->Children())
        CollectIDs(child, ids);
}

// Atoms 0 and 1 carry different group numbers, and the bond between them belongs to neither group
// alone. Both containers go, and their contents end up directly on the page.
TEST(ZvtToZVX, BondBetweenTwoGroupsDissolvesBothContainers)
{
    auto doc = EmptyDoc();
    ZvtPage& page = *doc->pages[0];
    AddAtom(page, 3);
    AddAtom(page, 5);
    AddBond(page, 0, 1);
    // The arrow shares group 3 with the first atom, so it shows that other members of a dissolved
    // container also move to the page.
    AddArrow(page, 1, 3);
    auto tree = ZvtToZVXTree(*doc);
    const ZVXObject* p = Page(*tree);
    EXPECT_EQ(p->GetID(), 2);
    EXPECT_TRUE(p->ContainedObjects(kZVXObj_Fragment).empty());
    EXPECT_TRUE(p->ContainedObjects(kZVXObj_Group).empty());
    EXPECT_EQ(p->ContainedObjects(kZVXObj_Node).size(), 2u);
    EXPECT_EQ(p->ContainedObjects(ZVXDatumID(ZVXBond::kTag)).size(), 1u);
    EXPECT_EQ(p->ContainedObjects(kZVXObj_Graphic).size(), 1u);
    // The two fragments took ids 3 and 4 before they were dissolved.
    std::set<std::int32_t> ids;
    CollectIDs(tree.get(), ids);
    // 1 is the document and 2 the page; 5 to 8 are the two nodes, the bond and the graphic. The
    // gap shows that ids of dissolved fragments are not given out again.
    EXPECT_EQ(ids, (std::set<std::int32_t>{1, 2, 5, 6, 7, 8}));
}

// The same group number yields a different container depending on its members: an arrow and a
// caption alone make a group, while one atom among them turns the container into a fragment that
// also takes the arrow and the caption.
TEST(ZvtToZVX, GroupNumbersMakeGroupsOrTheFragmentOfTheirAtoms)
{
    {
        auto doc = EmptyDoc();
        AddArrow(*doc->pages[0], 1, 4);
        AddCaption(*doc->pages[0], "text", 4);
        auto tree = ZvtToZVXTree(*doc);
        const auto groups = Children<ZVXGroup>(Page(*tree), kZVXObj_Group);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0]->ContainedObjects(kZVXObj_Graphic).size(), 1u);
        EXPECT_EQ(groups[0]->ContainedObjects(kZVXObj_Text).size(), 1u);
        EXPECT_TRUE(Page(*tree)->ContainedObjects(kZVXObj_Fragment).empty());
    }
    {
        auto doc = EmptyDoc();
        AddArrow(*doc->pages[0], 1, 4);
        AddCaption(*doc->pages[0], "text", 4);
        // This atom is the only difference from the block above. It is added last, yet it decides
        // the kind of container for the records added before it.
        AddAtom(*doc->pages[0], 4);
        auto tree = ZvtToZVXTree(*doc);
        EXPECT_TRUE(Page(*tree)->ContainedObjects(kZVXObj_Group).empty());
        const auto fragments = Children<ZVXFragment>(Page(*tree), kZVXObj_Fragment);
        ASSERT_EQ(fragments.size(), 1u);
        EXPECT_EQ(fragments[0]->ContainedObjects(kZVXObj_Node).size(), 1u);
        EXPECT_EQ(fragments[0]->ContainedObjects(kZVXObj_Graphic).size(), 1u);
        EXPECT_EQ(fragments[0]->ContainedObjects(kZVXObj_Text).size(), 1u);
    }
}

// One counter runs through the whole document: document 1, first page 2, its node 3, second page
// 4, its node 5. If the empty caption took an id, the second page would get 5.
TEST(ZvtToZVX, IdsContinueOverPagesAndSkipWhatMakesNothing)
{
    auto doc = EmptyDoc();
    AddAtom(*doc->pages[0]);
    AddCaption(*doc->pages[0], "");  // makes nothing, takes no id
    doc->pages.push_back(std::make_unique<ZvtPage>());
    AddAtom(*doc->pages[1]);
    auto tree = ZvtToZVXTree(*doc);
    // Page gives nullptr when the second page is missing, and the lines below dereference it, so
    // the test has to stop here in that case.
    ASSERT_NE(Page(*tree, 1), nullptr);
    EXPECT_EQ(Page(*tree, 0)->GetID(), 2);
    EXPECT_EQ(Children<ZVXNode>(Page(*tree, 0), kZVXObj_Node)[0]->GetID(), 3);
    EXPECT_TRUE(Page(*tree, 0)->ContainedObjects(kZVXObj_Text).empty());
    EXPECT_EQ(Page(*tree, 1)->GetID(), 4);
    EXPECT_EQ(Children<ZVXNode>(Page(*tree, 1), kZVXObj_Node)[0]->GetID(), 5);
}

// An invisible atom makes no node, but bonds to it survive in the fragment. A bond with one
// unusable end loses both ends, even though its other atom, index 1, is visible and has a node.
TEST(ZvtToZVX, InvisibleAtomsAndOutOfRangeBondEnds)
{
    auto doc = EmptyDoc();
    ZvtPage& page = *doc->pages[0];
    AddAtom(page, 2, kZvtCode_Invisible);
    AddAtom(page, 2);
    AddBond(page, 1, 0);
    // Index 7 lies past the two atoms of the page.
    ZvtBond* loose = AddBond(page, 1, 7);  // order 0: its indices were not checked on reading
    loose->order = 0;
    loose->style = 1;
    ZvtAtom* hidden = page.atoms[0].get();
    hidden->labelCaption = std::make_unique<ZvtCaption>();
    // The caption points back to its atom, as the label of a visible atom does in the next test.
    hidden->labelCaption->atom = hidden;
    hidden->labelCaption->text = "C";
    auto tree = ZvtToZVXTree(*doc);
    const auto fragments = Children<ZVXFragment>(Page(*tree), kZVXObj_Fragment);
    ASSERT_EQ(fragments.size(), 1u);
    EXPECT_EQ(fragments[0]->ContainedObjects(kZVXObj_Node).size(), 1u);
    const auto bonds = Children<ZVXBond>(fragments[0], ZVXBond::kTag);
    ASSERT_EQ(bonds.size(), 2u);
    for (const ZVXBond* bond : bonds) {
        EXPECT_EQ(bond->beginNode, nullptr);
        EXPECT_EQ(bond->endNode, nullptr);
    }
    // The label of the invisible atom has nothing to hang from.
    std::set<std::int32_t> ids;
    CollectIDs(tree.get(), ids);
    // A text made from the label would raise the count to 7.
    EXPECT_EQ(ids.size(), 6u);  // document, page, fragment, node, two bonds
}

// Three atoms cover the byte conversions. The first sets nearly every query byte, the second
// carries a label, and the third has both a substituents and a free-sites byte.
TEST(ZvtToZVX, AtomQueryBytesAndLabels)
{
    auto doc = EmptyDoc();
    ZvtPage& page = *doc->pages[0];
    ZvtAtom* a = AddAtom(page, 0, kZvtCode_HDot);
    a->x = 100;
    a->y = -20;
    // 0xFE is -2 when read as a signed byte, which the charge check below expects in units of
    // kChargeUnit.
    a->charge = 0xFE;
    a->radical = 3;
    a->implicitHydrogens = 0;
    a->unsaturation = 3;
    a->rxnChange = 2;
    a->rxnStereo = 2;
    a->substituents = 9;
    a->ringBondCount = 6;
    a->abnormalValence = 2;
    a->z = 4;
    a->colorIndex = 5;
    ZvtAtom* b = AddAtom(page, 0, kZvtCode_Right);
    b->label = "OH";
    b->substituents = 5;
    b->labelCaption = std::make_unique<ZvtCaption>();
    b->labelCaption->atom = b;
    b->labelCaption->text = "OH";
    // The caption gets a position of its own so that the check for an absent position2D shows it
    // being dropped and not merely never set.
    b->labelCaption->x = 40;
    ZvtAtom* c = AddAtom(page, 0, kZvtCode_HDash);
    c->substituents = 5;
    c->freeSites = 4;
    auto tree = ZvtToZVXTree(*doc);
    const auto nodes = Children<ZVXNode>(Page(*tree), kZVXObj_Node);
    ASSERT_EQ(nodes.size(), 3u);
    const ZVXNode& n = *nodes[0];
    // Legacy coordinates are twentieths of a point and tree coordinates are 65536ths: 100 becomes
    // 5 points, or 327680, and -20 becomes -1 point, or -65536.
    EXPECT_EQ(n.position2D.value, (ZVXPoint2D{100 * 65536 / 20, -65536}));
    EXPECT_EQ(n.hydrogenMark, ZVXNode::kZVXProp_Node_HDot);
    EXPECT_EQ(n.NodeType, kZVXNodeType_Element);
    EXPECT_EQ(n.Charge, -2 * ZVXNode::kChargeUnit);
    EXPECT_EQ(n.Radical, kZVXRadical_Doublet);
    // The byte was set to 0 and the property comes out true, while the second atom leaves the byte
    // at its default and gets false.
    EXPECT_TRUE(n.ImplicitHydrogens);
    EXPECT_EQ(n.UnsaturatedBonds, kZVXUnsaturation_MustBePresent);
    EXPECT_TRUE(n.RxnChange);
    EXPECT_EQ(n.RxnStereo, kZVXReactionStereo_Inversion);
    // Substituents byte 9 does not give a substituent count but free sites with count 0; byte 5 on
    // the second atom gives exactly 3 substituents.
    EXPECT_EQ(n.substituentsKind, ZVXNode::kZVXProp_Node_FreeSites);
    EXPECT_EQ(n.substituentsCount, 0);
    EXPECT_EQ(n.RingBondCount, kZVXRingBondCount_AsDrawn);
    EXPECT_TRUE(n.AbnormalValence);
    EXPECT_EQ(n.zOrder.value, 4);
    EXPECT_EQ(n.foregroundColor.value, 5);

    const ZVXNode& labelled = *nodes[1];
    // The atom with label text is not treated as an element, unlike the first atom, which has no
    // label.
    EXPECT_EQ(labelled.NodeType, kZVXNodeType_Unspecified);
    EXPECT_EQ(labelled.LabelDisplay, kZVXLabelDisplay_Right);
    EXPECT_EQ(labelled.substituentsKind, ZVXNode::kZVXProp_Node_SubstituentsExactly);
    EXPECT_EQ(labelled.substituentsCount, 3);
    EXPECT_FALSE(labelled.ImplicitHydrogens);
    EXPECT_FALSE(labelled.zOrder.present);
    const auto labels = Children<ZVXText>(&labelled, kZVXObj_Text);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text.Text(), "OH");
    EXPECT_FALSE(labels[0]->position2D.present);  // a label sits on its atom

    // The free-sites byte replaces what the substituents byte gave.
    EXPECT_EQ(nodes[2]->hydrogenMark, ZVXNode::kZVXProp_Node_HDash);
    EXPECT_EQ(nodes[2]->substituentsKind, ZVXNode::kZVXProp_Node_FreeSites);
    // The count is two below the byte, 4 giving 2. The substituents byte 5 would have given
    // exactly 3.
    EXPECT_EQ(nodes[2]->substituentsCount, 2);
}

// One record of several kinds on one page. They have no group number here, so the results are
// looked up among the direct children of the page.
TEST(ZvtToZVX, BondsCirclesCurvesAndPictures)
{
    auto doc = EmptyDoc();
    ZvtPage& page = *doc->pages[0];
    AddAtom(page);
    AddAtom(page);
    ZvtBond* bond = AddBond(page, 0, 1);
    bond->order = 2;
    bond->style = 0;
    bond->topology = 1;
    bond->rxnParticipation = 2;
    // A bond of this style makes no object, which is why one bond is expected below although two
    // are added between the same atoms.
    AddBond(page, 0, 1)->style = kZvtBondStyle_None;
    page.circles.push_back(std::make_unique<ZvtCircle>(ZvtCircle{20, 40, 20}));
    auto spline = std::make_unique<ZvtSpline>();
    spline->flags = 3;
    spline->points = {{20, 40}, {-20, 0}};
    page.splines.push_back(std::move(spline));
    auto picture = std::make_unique<ZvtPicture>();
    // Both byte strings of the record end up in a single embedded object, data as MacPICT and
    // embedded as WindowsMetafile.
    picture->data = "PICT";
    picture->embedded = "WMF";
    picture->bottom = 20;
    page.pictures.push_back(std::move(picture));
    auto tree = ZvtToZVXTree(*doc);
    const ZVXObject* p = Page(*tree);

    const auto bonds = Children<ZVXBond>(p, ZVXBond::kTag);
    ASSERT_EQ(bonds.size(), 1u);
    EXPECT_EQ(bonds[0]->Order, kZVXBondOrder_Double);
    EXPECT_NE(bonds[0]->beginNode, nullptr);
    EXPECT_EQ(bonds[0]->Topology, kZVXBondTopology_Ring);
    EXPECT_EQ(bonds[0]->RxnParticipation, kZVXBondRxnParticipation_MakeOrBreak);
    // No color is set on the bond above, so 3 is what an untouched record gives.
    EXPECT_EQ(bonds[0]->foregroundColor.value, 3);

    const auto circles = Children<ZVXGraphic>(p, kZVXObj_Graphic);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0]->GraphicType, kZVXGraphicType_Oval);
    EXPECT_EQ(circles[0]->OvalType, kZVXOvalType_Circle);
    // The rectangle runs top, left, bottom, right. The circle's first two numbers are the left and
    // top of its box, not its centre, and the third is the width: 20, 40, 20 gives left 1, top 2,
    // right 2 and bottom 3 points.
    EXPECT_EQ(circles[0]->boundingBox.value, (ZVXRectangle{131072, 65536, 196608, 131072}));

    const auto curves = Children<ZVXCurve>(p, kZVXObj_Curve);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0]->CurveType, 3);
    EXPECT_EQ(curves[0]->CurvePoints, (std::vector<ZVXPoint2D>{{65536, 131072}, {-65536, 0}}));

    const auto pictures = Children<ZVXEmbeddedObject>(p, kZVXObj_EmbeddedObject);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(std::string(pictures[0]->MacPICT.begin(), pictures[0]->MacPICT.end()), "PICT");
    EXPECT_EQ(std::string(pictures[0]->WindowsMetafile.begin(), pictures[0]->WindowsMetafile.end()), "WMF");
    EXPECT_EQ(pictures[0]->boundingBox.value.bottom, 65536);
}

// Types 0, 1 and 42 are compared with their table rows, so a change to the table needs no change
// here. Types 129 and 200 still make a graphic each, but an undefined one, and the loop leaves
// them out so as not to index the table with them.
TEST(ZvtToZVX, ArrowRecordsFollowTheGraphicTable)
{
    auto doc = EmptyDoc();
    ZvtPage& page = *doc->pages[0];
    for (const int type : {0, 1, 42, 129, 200})
        AddArrow(page, type);
    auto tree = ZvtToZVXTree(*doc);
    const auto graphics = Children<ZVXGraphic>(Page(*tree), kZVXObj_Graphic);
    ASSERT_EQ(graphics.size(), 5u);
    for (std::size_t i = 0; i < 3; ++i) {
        const ZvtGraphicRow& row = ZVT2ZVXGraphic[static_cast<std::size_t>(page.arrows[i]->type)];
        EXPECT_EQ(graphics[i]->GraphicType, row.type) << i;
        // A line row packs two values into its subtype: above 255 the high part is the arrow type,
        // so 512 would mean type 2, and extra is the head size. Smaller subtypes carry no arrow
        // type to compare.
        if (row.type == kZVXGraphicType_Line && row.subtype > 255) {
            EXPECT_EQ(graphics[i]->ArrowType, row.subtype >> 8);
            EXPECT_EQ(graphics[i]->HeadSize, row.extra);
        }
    }
    EXPECT_EQ(graphics[2]->GraphicType, kZVXGraphicType_Rectangle);
    EXPECT_EQ(graphics[3]->GraphicType, kZVXGraphicType_Undefined);
    EXPECT_EQ(graphics[4]->GraphicType, kZVXGraphicType_Undefined);
}

// The first caption sets the fields that get converted; the second covers an angle that is already
// positive and a line height of 1.
TEST(ZvtToZVX, CaptionAngleLineHeightAndRuns)
{
    auto doc = EmptyDoc();
    ZvtCaption* c = AddCaption(*doc->pages[0], "H2O");
    c->rotation = -30;
    c->lineHeight = 240;
    c->wrapWidth = 100;
    c->justification = -1;
    c->x = 20;
    c->y = 40;
    c->styles = {ZVXStyle{0, 3, 0, 240, 3}, ZVXStyle{1, 3, 32, 240, 3}};
    ZvtCaption* d = AddCaption(*doc->pages[0], "x");
    d->rotation = 90;
    d->lineHeight = 1;
    auto tree = ZvtToZVXTree(*doc);
    const auto texts = Children<ZVXText>(Page(*tree), kZVXObj_Text);
    ASSERT_EQ(texts.size(), 2u);
    // The angle is unsigned in the tree, so -30 is wrapped to 360 - 30 = 330 degrees before
    // scaling.
    EXPECT_EQ(texts[0]->rotationAngle, 330u * 65536);
    // 240 twentieths are 12 points, and 12 * 65536 = 786432. The wrap width below is in whole
    // points instead, so it is multiplied without dividing by 20.
    EXPECT_EQ(texts[0]->lineHeight, 786432);
    EXPECT_EQ(texts[0]->wordWrapWidth, 100 * 65536);
    EXPECT_EQ(texts[0]->justification, kZVXTextJustification_Right);
    EXPECT_EQ(texts[0]->position2D.value, (ZVXPoint2D{65536, 131072}));
    EXPECT_EQ(texts[0]->text.Styles(), c->styles);
    EXPECT_TRUE(texts[0]->boundingBox.present);
    EXPECT_EQ(texts[1]->rotationAngle, 90u * 65536);
    // A line height of 1 passes through unscaled; treated as twentieths it would give 3276.
    EXPECT_EQ(texts[1]->lineHeight, 1);
}

// The same document is converted twice, with its signature changed in between. The first form
// yields window, magnification and print settings and no bounding box; the second yields the
// bounding box and none of those.
TEST(ZvtToZVX, DocumentSettingsByFormAndVersion)
{
    auto doc = EmptyDoc();
    doc->windowPosition[0] = 20;
    doc->windowSize[0] = 40;
    doc->windowSize[1] = 60;
    doc->viewScale = 10;
    doc->bondSpacing = 13;
    doc->fonts[3] = "Helvetica";
    {
        auto tree = ZvtToZVXTree(*doc);
        EXPECT_FALSE(tree->boundingBox.present);
        EXPECT_EQ(tree->windowPosition.value, (ZVXPoint2D{65536, 0}));
        // The size changes order on the way, 40 and 60 becoming 3 and 2 points, while the position
        // keeps its order.
        EXPECT_EQ(tree->windowSize.value, (ZVXPoint2D{3 * 65536, 2 * 65536}));
        // View scale 10 becomes 500 here, and the bond spacing below is multiplied by ten, 13
        // giving 130.
        EXPECT_EQ(tree->magnification.value, 500);
        EXPECT_EQ(tree->settings.chainAngle.value, 120 * 65536);
        EXPECT_EQ(tree->settings.bondSpacing.value, 130);
        EXPECT_EQ(tree->settings.bondLength.value, 600 * 65536 / 20);
        EXPECT_TRUE(tree->printMargins.present);
        EXPECT_TRUE(tree->printRecord.present);
        ASSERT_EQ(tree->fontTable.size(), 1u);
        EXPECT_EQ(tree->fontTable[0].charSet, kZVXCharSetMacRoman);
        EXPECT_EQ(tree->fontTable[0].name, "Helvetica");
    }
    doc->signature = "STRG";
    doc->bounds[2] = 200;
    doc->chainAngle = 65536 - 30;  // a negative angle stored in 16 bits
    {
        auto tree = ZvtToZVXTree(*doc);
        EXPECT_EQ(tree->boundingBox.value.bottom, 200 * 65536 / 20);
        EXPECT_FALSE(tree->windowPosition.present);
        EXPECT_FALSE(tree->windowSize.present);
        EXPECT_FALSE(tree->magnification.present);
        EXPECT_FALSE(tree->printMargins.present);
        // 65506 is taken as a signed 16-bit number, -30, and then wrapped to 330 degrees.
        EXPECT_EQ(tree->settings.chainAngle.value, 330 * 65536);
    }
}

// The grid hangs from the document and not from a page. It has id 0 and takes no number from the
// counter, so the page still gets 2.
TEST(ZvtToZVX, TemplateGrid)
{
    auto doc = EmptyDoc();
    doc->paneHeight = 200;
    doc->rows = 2;
    doc->columns = 3;
    doc->paneWidth = 400;
    doc->paneExtentHeight = 100;
    auto tree = ZvtToZVXTree(*doc);
    const auto grids = Children<ZVXTemplateGrid>(tree.get(), kZVXObj_TemplateGrid);
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_EQ(grids[0]->GetID(), 0);
    EXPECT_EQ(grids[0]->PaneHeight, 10 * 65536);
    EXPECT_EQ(grids[0]->NumRows, 2);
    EXPECT_EQ(grids[0]->NumColumns, 3);
    // The extent combines two legacy fields, paneWidth 400 as 20 points and paneExtentHeight 100
    // as 5 points.
    EXPECT_EQ(grids[0]->Extent, (ZVXPoint2D{20 * 65536, 5 * 65536}));
    EXPECT_EQ(Page(*tree)->GetID(), 2);
}

}  // namespace

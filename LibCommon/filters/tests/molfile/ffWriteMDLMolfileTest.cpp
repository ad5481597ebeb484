// Connection tables built from exchange trees: the fields of the table, not the text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "ZVXTextEOL.h"
#include "ffMDL.h"
#include "ffUtils.h"
#include "ffWriteMDLMolfile.h"

namespace {

// Builds small exchange trees in memory, converts them to MDL connection tables and checks atoms,
// bonds, S-groups, R-groups and collections by field. The fixture holds one document with a page
// and a fragment; its makers hang nodes and bonds in that tree, and Table() converts the tree as
// it stands at the call, so charges, marks and settings have to be in place before it. Nodes and
// bonds belong to the tree, and the pointers the makers return are borrowed from it. The last two
// tests need no tree and exercise property lines and record helpers directly. Coordinates are
// fixed point, 65536 units to one drawing unit.
constexpr ZVXCoordinate kPt = 65536;

// A document with one page and one fragment, and makers for what goes in them.
class TreeToTable : public WithDefaultElementTable {
protected:
    // The base fixture goes first, then the tree is made, so a test body starts with an empty
    // fragment.
    void SetUp() override
    {
        WithDefaultElementTable::SetUp();
        Reset();
    }
    // A fresh document, for the next row of a table of cases.
    void Reset()
    {
        // Replacing the document destroys the previous tree, so node and bond pointers from before
        // a Reset() are dead. The page and fragment pointers are renewed right here for the same
        // reason. nextID is left running, which keeps ids distinct across the rows of one test.
        document = std::make_unique<ZVXDocument>(1);
        page = document->AddChild(std::make_unique<ZVXPage>(2));
        fragment = page->AddChild(std::make_unique<ZVXFragment>(3));
    }

    // Adds the node under the given parent. The order in which nodes are added matters to callers:
    // the tests expect atom 1 to be the first plain node added, atom 2 the second, and so on.
    ZVXNode* Node(ZVXObject* parent, int element, double x, double y, const std::string& label = "",
                  ZVXNodeType type = kZVXNodeType_Element)
    {
        auto* node = parent->AddChild(std::make_unique<ZVXNode>(nextID++));
        node->Element = static_cast<std::uint16_t>(element);
        node->NodeType = type;
        // Coordinates come in drawing units and are cut to whole fixed-point units: 28.8 becomes
        // 1887436, not 1887436.8. Tests with fractional positions need a tolerance that covers
        // this.
        node->position2D.Set({static_cast<ZVXCoordinate>(x * kPt), static_cast<ZVXCoordinate>(y * kPt)});
        if (!label.empty())
            node->AddChild(std::make_unique<ZVXText>(nextID++, label));
        return node;
    }
    // Shorthand for the main fragment. Nodes of an R-group member or of a label's inner fragment
    // have to use the form with a parent.
    ZVXNode* Node(int element, double x, double y, const std::string& label = "",
                  ZVXNodeType type = kZVXNodeType_Element)
    {
        return Node(fragment, element, x, y, label, type);
    }
    // Both nodes must already exist, since the bond is connected to them here. The order is taken
    // as a plain int and cast, which lets tests pass combined orders such as 3 (single or double)
    // and -1 (any).
    ZVXBond* Bond(ZVXObject* parent, ZVXNode* begin, ZVXNode* end, int order = 1,
                  ZVXBondDisplay display = kZVXBondDisplay_Solid)
    {
        auto* bond = parent->AddChild(std::make_unique<ZVXBond>(nextID++));
        bond->Order = static_cast<ZVXBondOrder>(order);
        bond->Display = display;
        bond->Connects(begin, end);
        return bond;
    }
    ZVXBond* Bond(ZVXNode* begin, ZVXNode* end, int order = 1, ZVXBondDisplay display = kZVXBondDisplay_Solid)
    {
        return Bond(fragment, begin, end, order, display);
    }
    // The element number stays 0 because the choice of elements is in the list. Each such node
    // lands at the origin, so two of them in one test lie on top of each other; the tests that use
    // them check symbols and groups, not places.
    ZVXNode* ElementList(std::vector<std::int16_t> elements, bool negated = false)
    {
        ZVXNode* node = Node(0, 0, 0, "", kZVXNodeType_ElementList);
        node->ElementList = std::make_unique<std::vector<std::int16_t>>(std::move(elements));
        node->notList = negated;
        return node;
    }
    // A contracted label, nickname type.
    ZVXNode* Label(ZVXObject* parent, const std::string& text, double x, double y)
    {
        return Node(parent, 6, x, y, text, kZVXNodeType_Nickname);
    }
    // Gives the label a fragment: a row of carbons from the label's place, the first joined to
    // the first connection point and the last to the second.
    void Expand(ZVXNode* label, int innerAtoms, int points)
    {
        // The inner fragment is a child of the label node, not of the page, which is what makes
        // the label expandable. innerAtoms must be at least 1, because the connection points are
        // bonded to the ends of the chain.
        auto* inner = label->AddChild(std::make_unique<ZVXFragment>(nextID++));
        // Reads the label's place back from fixed point, so the label has to be positioned first.
        // For a label at x = 30 with two inner atoms and two points, the carbons go to 30 and 60
        // and the points to 0 and 60, the points 5 lower.
        const double x = label->position2D.value.x / double(kPt);
        const double y = label->position2D.value.y / double(kPt);
        std::vector<ZVXNode*> chain;
        for (int i = 0; i < innerAtoms; ++i)
            chain.push_back(Node(inner, 6, x + 30 * i, y));
        // The points are created in order, first to the front of the chain and later ones to its
        // back. With a single inner atom front and back are the same node.
        for (int i = 0; i < points; ++i) {
            ZVXNode* point = Node(inner, 0, x - 30 + 60 * i, y + 5, "", kZVXNodeType_ExternalConnectionPoint);
            Bond(inner, point, i == 0 ? chain.front() : chain.back());
        }
        // Joins neighbours in the chain, giving innerAtoms - 1 bonds and none for a single atom.
        for (std::size_t i = 1; i < chain.size(); ++i)
            Bond(inner, chain[i - 1], chain[i]);
    }
    // Makes a new table on each call and leaves the document as it is, so a test may change a
    // setting and convert again. A tree that cannot be expressed throws ffTextError from here.
    MDLMolFile Table() const { return MDLMolFile(document.get()); }

    std::unique_ptr<ZVXDocument> document;
    ZVXPage* page = nullptr;
    ZVXFragment* fragment = nullptr;
    // Starts above the ids 1 to 3 that Reset() gives to the document, page and fragment.
    std::int32_t nextID = 10;
};

TEST_F(TreeToTable, ThreeAtomFragmentInMolfileUnits)
{
    // The scale is 0.825 over the document's bond length, here 0.825 / 30 = 0.0275, so a bond
    // drawn 30 long comes out as 0.825.
    document->settings.bondLength.Set(30 * kPt);
    ZVXNode* c1 = Node(6, 0, 0);
    ZVXNode* c2 = Node(6, 30, 0);
    ZVXNode* o = Node(8, 30, 30, "O");
    // The tree stores charge in multiples of kChargeUnit while the table holds whole charges, so
    // this must come out as -1.
    o->Charge = -ZVXNode::kChargeUnit;
    Bond(c1, c2);
    Bond(c2, o);
    // A fixed time makes the header line predictable.
    qkDateTimeRec when;
    when.year = 2009;
    when.month = 1;
    when.day = 5;
    when.hour = 14;
    when.minute = 30;
    const MDLMolFile table(document.get(), &when);
    ASSERT_EQ(table.atomCount, 3);
    ASSERT_EQ(table.atoms.size(), 3u);
    // The drawing is centred on the origin and y is turned over, as it grows downwards in the tree
    // and upwards in a molfile. The 30 by 30 box becomes 0.825 by 0.825, so the oxygen at (30, 30)
    // lands at (0.4125, -0.4125).
    const double expected[3][2] = {{-0.4125, 0.4125}, {0.4125, 0.4125}, {0.4125, -0.4125}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(table.atoms[i].x, expected[i][0], 1e-9) << i;
        EXPECT_NEAR(table.atoms[i].y, expected[i][1], 1e-9) << i;
        EXPECT_EQ(table.atoms[i].z, 0) << i;
    }
    EXPECT_EQ(table.atoms[2].symbol, "O");
    EXPECT_EQ(table.atoms[2].charge, -1);
    ASSERT_EQ(table.bondCount, 2);
    for (const MDLConnTabBond& bond : table.bonds)
        EXPECT_EQ(bond.type, 1);
    // Bonds name atoms by number counting from 1, so the second bond, from c2 to o, runs from 2 to
    // 3.
    EXPECT_EQ(table.bonds[1].atom1, 2);
    EXPECT_EQ(table.bonds[1].atom2, 3);
    EXPECT_FALSE(table.is3D);
    // Two blanks for the user's initials, eight columns for the program name, then 010509 for the
    // date, 1430 for the time and 2D for the dimension.
    EXPECT_EQ(table.programLine, "  Zelvane 01050914302D");
}

TEST_F(TreeToTable, SymbolsFromLabelsAndElements)
{
    Node(6, 0, 0);
    Node(8, 10, 0, "OH");
    ZVXNode* deuterium = Node(1, 20, 0, "D");
    deuterium->Isotope = 2;
    ZVXNode* carbon13 = Node(6, 30, 0, "C");
    carbon13->Isotope = 13;
    Node(6, 40, 0, "Ph", kZVXNodeType_Nickname);
    const MDLMolFile table = Table();
    ASSERT_EQ(table.atoms.size(), 5u);
    EXPECT_EQ(table.atoms[0].symbol, "C");
    EXPECT_EQ(table.atoms[1].symbol, "O");
    EXPECT_EQ(table.atoms[2].symbol, "D");
    // The symbol D already carries the isotope, so no mass is written beside it. Carbon-13 has no
    // symbol of its own and keeps its mass.
    EXPECT_EQ(table.atoms[2].mass, 0);
    EXPECT_EQ(table.atoms[3].mass, 13);
    // A nickname without an inner fragment cannot be expanded: it becomes one carbon with the
    // label text kept as its alias.
    EXPECT_EQ(table.atoms[4].symbol, "C");
    ASSERT_TRUE(table.atoms[4].alias);
    EXPECT_EQ(*table.atoms[4].alias, "Ph");
}

TEST_F(TreeToTable, ElementListsStayListsUpToFiveOrWhenNegated)
{
    // Five elements is the longest plain list that stays a list. The next one has six but is
    // negated, and an R-group offers alternatives to choose from, which cannot say "none of
    // these".
    ElementList({6, 7, 8, 9, 16});
    ElementList({6, 7, 8, 9, 15, 16}, true);
    const MDLMolFile table = Table();
    ASSERT_EQ(table.atoms.size(), 2u);
    EXPECT_EQ(table.atoms[0].symbol, "L");
    EXPECT_EQ(table.atoms[1].symbol, "L");
    EXPECT_TRUE(table.atoms[1].atomListNot);
    ASSERT_TRUE(table.atoms[1].atomList);
    EXPECT_EQ(table.atoms[1].atomList->size(), 6u);
    EXPECT_EQ(table.atomListCount, 2);
    EXPECT_TRUE(table.rgroups.empty());
}

TEST_F(TreeToTable, LongElementListBecomesRGroupOfOneAtomMembers)
{
    ElementList({6, 7, 8, 9, 15, 16});
    const MDLMolFile table = Table();
    ASSERT_EQ(table.atoms.size(), 1u);
    EXPECT_EQ(table.atoms[0].symbol, "R#");
    EXPECT_EQ(table.atoms[0].rgroup, 1);
    EXPECT_FALSE(table.atoms[0].atomList);
    EXPECT_EQ(table.atomListCount, 0);
    ASSERT_EQ(table.rgroups.size(), 2u);
    // Entry 0 is an empty placeholder, so that a group's number is also its index. One R-group
    // therefore gives a vector of two.
    EXPECT_TRUE(table.rgroups[0].members.empty());
    const MDLConnTabRGroup& rgroup = table.rgroups[1];
    EXPECT_EQ(rgroup.number, 1);
    ASSERT_EQ(rgroup.members.size(), 6u);
    const char* symbols[] = {"C", "N", "O", "F", "P", "S"};
    for (std::size_t i = 0; i < 6; ++i) {
        ASSERT_EQ(rgroup.members[i].atoms.size(), 1u);
        EXPECT_EQ(rgroup.members[i].atoms[0].symbol, symbols[i]);
        // The one atom of a member is where it joins the rest of the structure, so it carries the
        // first attachment point.
        EXPECT_EQ(rgroup.members[i].atoms[0].attachmentPoint, 1);
    }
}

// An anonymous R-group made before the named group is met must not take the named group's
// number; every group sits at the position of its number.
TEST_F(TreeToTable, AnonymousAndNamedRGroupsGetDistinctNumbers)
{
    ElementList({6, 7, 8, 9, 15, 16});
    auto* named = page->AddChild(std::make_unique<ZVXNamedAlternativeGroup>(nextID++));
    auto* member = named->AddChild(std::make_unique<ZVXFragment>(nextID++));
    Node(member, 17, 0, 60, "Cl");
    ZVXNode* r = Node(fragment, 0, 30, 0, "R1", kZVXNodeType_NamedAlternativeGroup);
    // The node finds its group by this id, not by being placed under it; the group itself hangs on
    // the page.
    r->AltGroupID = named->GetID();
    const MDLMolFile table = Table();
    ASSERT_EQ(table.atoms.size(), 2u);
    const int anonymous = table.atoms[0].rgroup;
    const int fromName = table.atoms[1].rgroup;
    EXPECT_EQ(fromName, 1);
    EXPECT_EQ(anonymous, 2);
    ASSERT_EQ(table.rgroups.size(), 3u);
    EXPECT_TRUE(table.rgroups[0].members.empty());
    EXPECT_EQ(table.rgroups[1].number, 1);
    ASSERT_EQ(table.rgroups[1].members.size(), 1u);
    EXPECT_EQ(table.rgroups[1].members[0].atoms[0].symbol, "Cl");
    EXPECT_EQ(table.rgroups[2].number, 2);
    EXPECT_EQ(table.rgroups[2].members.size(), 6u);
}

TEST_F(TreeToTable, ExplicitStereoHydrogens)
{
    // Differs on purpose from the bond drawn below, 30 long, so that the test can tell which of
    // the two lengths sets the distance of an added hydrogen.
    document->settings.bondLength.Set(20 * kPt);
    ZVXNode* dash = Node(6, 0, 0);
    ZVXNode* neighbour = Node(6, 30, 0);
    Bond(dash, neighbour);
    dash->hydrogenMark = ZVXNode::kZVXProp_Node_HDash;
    // Without bonds: along x, one document bond length long.
    ZVXNode* lone = Node(6, 100, 0);
    lone->hydrogenMark = ZVXNode::kZVXProp_Node_HDot;
    const MDLMolFile table = Table();
    // Three drawn atoms and two added hydrogens. An added hydrogen follows its carrier at once, so
    // the order is C, H, neighbour, lone C, H and the lone carbon is number 4.
    ASSERT_EQ(table.atoms.size(), 5u);
    EXPECT_EQ(table.atoms[1].symbol, "H");
    EXPECT_EQ(table.atoms[4].symbol, "H");
    // Scaled by 0.825 / 20: the hydrogen left of its carbon, one median length away.
    EXPECT_NEAR(table.atoms[1].x - table.atoms[0].x, -30 * 0.825 / 20, 1e-9);
    // With no bond to measure, the document's length of 20 is used: 20 * 0.825 / 20 = 0.825.
    EXPECT_NEAR(table.atoms[4].x - table.atoms[3].x, 20 * 0.825 / 20, 1e-9);
    EXPECT_NEAR(table.atoms[4].y - table.atoms[3].y, 0, 1e-9);
    // The bonds to the added hydrogens come before the drawn bond. They start at the carbon, which
    // is the narrow end; the dash mark gives stereo 6 (down) and the dot mark gives 1 (up).
    ASSERT_EQ(table.bonds.size(), 3u);
    EXPECT_EQ(table.bonds[0].atom1, 1);
    EXPECT_EQ(table.bonds[0].atom2, 2);
    EXPECT_EQ(table.bonds[0].stereo, 6);
    EXPECT_EQ(table.bonds[1].stereo, 1);
    EXPECT_EQ(table.bonds[1].atom1, 4);
}

TEST_F(TreeToTable, AtomValuesFollowTheDocumentUnlessTheNodeSays)
{
    document->settings.showAtomNumber.Set(false);
    ZVXNode* hidden = Node(6, 0, 0);
    hidden->AtomNumber = "7";
    ZVXNode* shown = Node(6, 30, 0);
    shown->AtomNumber = "8";
    // The node's own setting overrides the document's, which hides numbers for the other atom.
    shown->settings.showAtomNumber.Set(true);
    const MDLMolFile table = Table();
    EXPECT_FALSE(table.atoms[0].value);
    ASSERT_TRUE(table.atoms[1].value);
    EXPECT_EQ(*table.atoms[1].value, "8");
}

TEST_F(TreeToTable, RacemicMarkerTakesTheFirstFreeGroupNumber)
{
    ZVXNode* enhanced = Node(6, 0, 0);
    // Takes And group 1 explicitly, so the marker below has to move on to the next free number.
    enhanced->EnhancedStereoType = kZVXEnhancedStereo_And;
    enhanced->EnhancedStereoGroupNum = 1;
    ZVXNode* tetrahedral = Node(6, 30, 0);
    tetrahedral->Geometry = kZVXAtomGeometry_Tetrahedral;
    Bond(enhanced, tetrahedral);
    auto* marker = fragment->AddChild(std::make_unique<ZVXGraphic>(nextID++));
    marker->GraphicType = kZVXGraphicType_Symbol;
    marker->SymbolType = kZVXSymbolType_Racemic;
    const MDLMolFile table = Table();
    ASSERT_EQ(table.collections.size(), 2u);
    EXPECT_EQ(table.collections[0].name, "MDLV30/STERAC1");
    EXPECT_EQ(table.collections[1].name, "MDLV30/STERAC2");
    // The marker's group holds the tetrahedral atom. Atom 1 is left out because it already belongs
    // to a group of its own.
    EXPECT_EQ(table.collections[1].atoms, std::set<int>{2});
}

TEST_F(TreeToTable, ScaleFollowsTheDocumentBondLength)
{
    Node(6, 0, 0);
    Node(6, 28.8, 0);
    {
        // With no bond length set in the document, distances pass through unscaled.
        const MDLMolFile unscaled = Table();
        EXPECT_NEAR(unscaled.atoms[1].x - unscaled.atoms[0].x, 28.8, 1e-4);
    }
    document->settings.bondLength.Set(static_cast<std::int32_t>(14.4 * kPt));
    const MDLMolFile scaled = Table();
    // 28.8 * 0.825 / 14.4 = 1.65. The tolerance is wider than elsewhere because 28.8 and 14.4 are
    // both cut to whole fixed-point units.
    EXPECT_NEAR(scaled.atoms[1].x - scaled.atoms[0].x, 28.8 * 0.825 / 14.4, 1e-4);
    EXPECT_NEAR(scaled.atoms[0].x, -scaled.atoms[1].x, 1e-9);
}

TEST_F(TreeToTable, ZwitterionsCollapseToNeutralDoubleBonds)
{
    ZVXNode* n = Node(7, 0, 0, "N");
    n->Charge = ZVXNode::kChargeUnit;
    ZVXNode* o = Node(8, 30, 0, "O");
    o->Charge = -ZVXNode::kChargeUnit;
    // A pair with equal charges: raising its bond order would not neutralise anything, so it has
    // to stay untouched.
    ZVXNode* p1 = Node(7, 0, 30, "N");
    p1->Charge = ZVXNode::kChargeUnit;
    ZVXNode* p2 = Node(7, 30, 30, "N");
    p2->Charge = ZVXNode::kChargeUnit;
    Bond(n, o);
    Bond(p1, p2);
    MDLMolFile table = Table();
    // Changes the table in place, which is why it is not const. The single N-O bond between +1 and
    // -1 becomes a double bond between neutral atoms.
    table.CollapseZwitterions();
    EXPECT_EQ(table.atoms[0].charge, 0);
    EXPECT_EQ(table.atoms[1].charge, 0);
    EXPECT_EQ(table.bonds[0].type, 2);
    EXPECT_EQ(table.atoms[2].charge, 1);
    EXPECT_EQ(table.atoms[3].charge, 1);
    EXPECT_EQ(table.bonds[1].type, 1);
}

TEST_F(TreeToTable, BondCodesAndOrientation)
{
    // The last field tells whether the bond must come out with its atoms exchanged. In a molfile
    // the narrow end of a wedge or hash is the first atom, so a wedge drawn from its end atom has
    // to be turned round.
    struct Case {
        const char* what;
        int order;
        ZVXBondDisplay display;
        bool endTetrahedral;
        int type, stereo;
        bool swapped;
    };
    // A hash has no narrow end of its own, so a tetrahedral end atom is moved to the front as the
    // stereo centre. Wavy bonds have separate codes, 3 for a double and 4 for a single bond.
    // Orders without a molfile type, quadruple and half, fall back to single. Orders are bits: 3
    // is single plus double and gives type 5, and -1 has every bit set and gives type 8.
    const Case cases[] = {
        {"wedge end", 1, kZVXBondDisplay_WedgeEnd, false, 1, 1, true},
        {"hash to a centre", 1, kZVXBondDisplay_Hash, true, 1, 6, true},
        {"plain hash", 1, kZVXBondDisplay_Hash, false, 1, 6, false},
        {"wavy double", 2, kZVXBondDisplay_Wavy, false, 2, 3, false},
        {"wavy single", 1, kZVXBondDisplay_Wavy, false, 1, 4, false},
        {"bold double", 2, kZVXBondDisplay_Bold, false, 2, 0, false},
        {"quadruple", 8, kZVXBondDisplay_Solid, false, 1, 0, false},
        {"half", 64, kZVXBondDisplay_Solid, false, 1, 0, false},
        {"triple", 4, kZVXBondDisplay_Solid, false, 3, 0, false},
        {"aromatic", 128, kZVXBondDisplay_Solid, false, 4, 0, false},
        {"single or double", 3, kZVXBondDisplay_Solid, false, 5, 0, false},
        {"any", -1, kZVXBondDisplay_Solid, false, 8, 0, false},
    };
    for (const Case& c : cases) {
        // Each row needs its own tree, otherwise atoms and bonds of earlier rows would shift the
        // indices checked below.
        Reset();
        ZVXNode* a = Node(6, 0, 0);
        ZVXNode* b = Node(6, 30, 0);
        if (c.endTetrahedral)
            b->Geometry = kZVXAtomGeometry_Tetrahedral;
        Bond(a, b, c.order, c.display);
        const MDLMolFile table = Table();
        ASSERT_EQ(table.bonds.size(), 1u) << c.what;
        EXPECT_EQ(table.bonds[0].type, c.type) << c.what;
        EXPECT_EQ(table.bonds[0].stereo, c.stereo) << c.what;
        EXPECT_EQ(table.bonds[0].atom1, c.swapped ? 2 : 1) << c.what;
    }
}

TEST_F(TreeToTable, ReactionCentreAndTopology)
{
    ZVXNode* a = Node(6, 0, 0);
    ZVXNode* b = Node(6, 30, 0);
    ZVXBond* bond = Bond(a, b);
    bond->RxnParticipation = kZVXBondRxnParticipation_NotReactionCenter;
    bond->Topology = kZVXBondTopology_Chain;
    const MDLMolFile table = Table();
    EXPECT_EQ(table.bonds[0].reactingCenter, 15);
    // 2 is the molfile code for a chain bond; 1 would mean a ring bond.
    EXPECT_EQ(table.bonds[0].topology, 2);
}

TEST_F(TreeToTable, DativeBonds)
{
    struct Case {
        int first, second;
        const char* firstSymbol;
        const char* secondSymbol;
        int type, charge1, charge2, valence2;
    };
    // A molfile of this kind has no dative type here, so the outcome depends on the two elements.
    // Sulfur to oxygen becomes a double bond, nitrogen to boron a single bond with charges +1 and
    // -1, and iron or osmium to carbon a plain single bond with a valence of 3 written on the
    // carbon.
    const Case cases[] = {
        {16, 8, "S", "O", 2, 0, 0, 0},
        {7, 5, "N", "B", 1, 1, -1, 0},
        {26, 6, "Fe", "C", 1, 0, 0, 3},
        {76, 6, "Os", "C", 1, 0, 0, 3},
    };
    for (const Case& c : cases) {
        Reset();
        ZVXNode* a = Node(c.first, 0, 0, c.firstSymbol);
        ZVXNode* b = Node(c.second, 30, 0, c.secondSymbol);
        Bond(a, b, kZVXBondOrder_Dative);
        const MDLMolFile table = Table();
        EXPECT_EQ(table.bonds[0].type, c.type) << c.firstSymbol;
        EXPECT_EQ(table.atoms[0].charge, c.charge1) << c.firstSymbol;
        EXPECT_EQ(table.atoms[1].charge, c.charge2) << c.firstSymbol;
        EXPECT_EQ(table.atoms[1].valence, c.valence2) << c.firstSymbol;
    }
}

// The member fragment of an alternative group: bonds to connection points mark attachments.
TEST_F(TreeToTable, RGroupMemberAttachmentPoints)
{
    // No atom in the drawing refers to this group, and it still gets its R-group in the table.
    auto* named = page->AddChild(std::make_unique<ZVXNamedAlternativeGroup>(nextID++));
    auto* member = named->AddChild(std::make_unique<ZVXFragment>(nextID++));
    ZVXNode* a = Node(member, 6, 0, 0);
    ZVXNode* b = Node(member, 6, 30, 0);
    Bond(member, a, b);
    for (ZVXNode* end : {a, b, b, a}) {
        ZVXNode* point = Node(member, 0, 0, 30, "", kZVXNodeType_ExternalConnectionPoint);
        Bond(member, end, point);
    }
    const MDLMolFile table = Table();
    ASSERT_EQ(table.rgroups.size(), 2u);
    const MDLConnTab& only = table.rgroups[1].members.at(0);
    // First on a, second on b, third (on b again) ignored although it would make b "both".
    EXPECT_EQ(only.atoms[0].attachmentPoint, 1);
    EXPECT_EQ(only.atoms[1].attachmentPoint, 2);

    // The same atom twice gives 3.
    Reset();
    auto* named2 = page->AddChild(std::make_unique<ZVXNamedAlternativeGroup>(nextID++));
    auto* member2 = named2->AddChild(std::make_unique<ZVXFragment>(nextID++));
    ZVXNode* c = Node(member2, 6, 0, 0);
    for (int i = 0; i < 2; ++i)
        Bond(member2, c, Node(member2, 0, 0, 30, "", kZVXNodeType_ExternalConnectionPoint));
    const MDLMolFile twice = Table();
    // The two attachment codes are combined on one atom: 1 + 2 = 3.
    EXPECT_EQ(twice.rgroups.at(1).members.at(0).atoms[0].attachmentPoint, 3);
}

TEST_F(TreeToTable, ContractedLabelBecomesSuperatomGroupWithAttachmentIds)
{
    ZVXNode* left = Node(6, 0, 0);
    ZVXNode* label = Label(fragment, "Ph", 30, 0);
    ZVXNode* right = Node(6, 60, 0);
    // The bond to the left is added before the one to the right, matching the order in which
    // Expand() makes the connection points. Left thus meets the first inner carbon and right the
    // last.
    Bond(left, label);
    Bond(label, right);
    Expand(label, 2, 2);
    const MDLMolFile table = Table();
    // left, right, then the label's two inner atoms.
    ASSERT_EQ(table.atoms.size(), 4u);
    ASSERT_EQ(table.sgroups.size(), 1u);
    const MDLConnTabSGroup& group = table.sgroups[0];
    EXPECT_EQ(group.type, kSGroupSuperatom);
    EXPECT_EQ(group.subscript.find("Ph") != std::string::npos, true);
    // The label node and its connection points are not atoms of the table. The inner carbons are
    // numbered after the plain atoms left and right, hence 3 and 4.
    EXPECT_EQ(group.atoms, (std::vector<int>{3, 4}));
    ASSERT_EQ(group.attachmentPoints.size(), 2u);
    EXPECT_EQ(group.attachmentPoints[0].atom, 3);
    // The leaving atom is the neighbour outside the group, here left for the first point and right
    // for the second.
    EXPECT_EQ(group.attachmentPoints[0].leavingAtom, 1);
    EXPECT_EQ(group.attachmentPoints[0].id, "Al");
    EXPECT_EQ(group.attachmentPoints[1].atom, 4);
    EXPECT_EQ(group.attachmentPoints[1].leavingAtom, 2);
    EXPECT_EQ(group.attachmentPoints[1].id, "Br");
    // One bond per drawn bond: left-inner, inner-inner, inner-right.
    EXPECT_EQ(table.bonds.size(), 3u);
    // The group lists the bonds that cross its border, not the one between its own two atoms.
    EXPECT_EQ(group.bonds.size(), 2u);
}

TEST_F(TreeToTable, PeptideResidueClass)
{
    // The case of the first letter decides the class: a lower-case residue name gives the D form,
    // a capital the ordinary one. The label must also be marked as a peptide connection.
    for (const char* text : {"ala", "Ala"}) {
        Reset();
        ZVXNode* left = Node(6, 0, 0);
        ZVXNode* label = Label(fragment, text, 30, 0);
        label->ExternalConnectionType = kZVXExternalConnectionType_Peptide;
        Bond(left, label);
        Expand(label, 1, 1);
        const MDLMolFile table = Table();
        ASSERT_EQ(table.sgroups.size(), 1u) << text;
        EXPECT_EQ(table.sgroups[0].sgroupClass, text[0] == 'a' ? "dAA" : "AA");
    }
}

TEST_F(TreeToTable, AdjacentExpandedLabelsShareOneBond)
{
    ZVXNode* first = Label(fragment, "Et", 0, 0);
    ZVXNode* second = Label(fragment, "Et", 90, 0);
    // One drawn bond stands between two labels that both get replaced by inner atoms. Its ends
    // must be resolved on both sides and give one bond, not one for each label: 1 + 1 inner bonds
    // and 1 crossing make 3.
    Bond(first, second);
    Expand(first, 2, 1);
    Expand(second, 2, 1);
    const MDLMolFile table = Table();
    ASSERT_EQ(table.atoms.size(), 4u);
    ASSERT_EQ(table.sgroups.size(), 2u);
    ASSERT_EQ(table.bonds.size(), 3u);
    int crossing = 0;
    for (const MDLConnTabBond& bond : table.bonds)
        if (!table.sgroups[0].ContainsAtom(bond.atom1) || !table.sgroups[0].ContainsAtom(bond.atom2)) {
            // The outer test lets through bonds not wholly inside the first group. Those wholly
            // inside the second are skipped, so what is counted joins the two.
            if (table.sgroups[1].ContainsAtom(bond.atom1) && table.sgroups[1].ContainsAtom(bond.atom2))
                continue;
            ++crossing;
            EXPECT_LT(bond.atom1, bond.atom2);
        }
    EXPECT_EQ(crossing, 1);
}

TEST_F(TreeToTable, AttachmentPointOnAContractedLabelIsRefused)
{
    ZVXNode* label = Node(6, 0, 0, "Ph", kZVXNodeType_Nickname);
    ZVXNode* point = Node(0, 30, 0, "", kZVXNodeType_ExternalConnectionPoint);
    Bond(label, point);
    // Caught by hand because the message and line details are checked as well as the type.
    try {
        Table();
        FAIL() << "no error";
    } catch (const ffTextError& error) {
        EXPECT_STREQ(error.what(),
                     "Attachment points cannot be connected to contracted labels in MDL Molfiles and Rxnfiles.");
        // The error comes from a tree, not from a line of text being read, so it has no line
        // number and no line text.
        EXPECT_EQ(error.LineNumber(), -1);
        EXPECT_EQ(error.LineText(), "");
    }
}

TEST_F(TreeToTable, ObjectWithoutPageGivesEmptyTable)
{
    ZVXDocument bare(1);
    const MDLMolFile table(&bare);
    EXPECT_TRUE(table.atoms.empty());
    EXPECT_EQ(table.programLine, "");
    EXPECT_EQ(table.name, "");
    // The cast selects the constructor that takes a tree. A null tree gives an empty table rather
    // than an error.
    const MDLMolFile none(static_cast<const ZVXObject*>(nullptr));
    EXPECT_TRUE(none.atoms.empty());
}

TEST(MDLAtomPropertyText, EightEntriesToALine)
{
    MDLAtomProperty charges{"CHG", 1, 8, {}};
    // Without values there is no line at all, not one with a count of 0.
    EXPECT_EQ(charges.str(), "");
    for (int atom = 1; atom <= 9; ++atom) {
        // Values lie flat as atom, value, atom, value, so nine atoms make 18 numbers and spill one
        // pair onto a second line.
        charges.values.push_back(atom);
        charges.values.push_back(atom % 2 == 0 ? -1 : 1);
    }
    EXPECT_EQ(charges.str(),
              "M  CHG  8   1   1   2  -1   3   1   4  -1   5   1   6  -1   7   1   8  -1\n"
              "M  CHG  1   9   1\n");
    // The first line is 9 characters of head plus 8 pairs of 8, so 73 long. Position 71 is its
    // last two characters, which puts the chosen line ending and the second line in view.
    EXPECT_EQ(charges.str("\r\n").substr(71), "-1\r\nM  CHG  1   9   1\r\n");
}

TEST(MDLRecords, OutOfRangeAtomsShareOneRecordAndCopiesAreDeep)
{
    MDLConnTab table(true);
    table.atoms.resize(2);
    table.atomCount = 2;
    // Valid numbers here are 1 and 2. Both 0 and 3 fall outside and yield the same spare record,
    // so anything written through one would be seen through the other.
    EXPECT_EQ(&table.Atom(0), &table.Atom(3));
    EXPECT_NE(&table.Atom(1), &table.Atom(0));

    MDLConnTabSGroup group(1, "SUP");
    group.atoms = {1, 2};
    MDLConnTabSGroup copy = group;
    copy.atoms.push_back(3);
    EXPECT_EQ(group.atoms.size(), 2u);

    std::vector<MDLConnTabAtom> wide(2);
    wide[1].x = 40000;
    // The x values span 0 to 40000, and 0.75 brings that down to 30000.
    EXPECT_DOUBLE_EQ(RangeFinder<MDLConnTabAtom>(wide, 1, 1, 1, 1, true).Scale(), 0.75);
}

}  // namespace

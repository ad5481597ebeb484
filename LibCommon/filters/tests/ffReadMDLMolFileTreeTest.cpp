// MDL connection tables, molfiles and reaction files into exchange trees: documents, reaction
// steps, atoms, bonds, R-groups, enhanced stereo, 3D features and the chiral flag.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXChemicalProperty.h"
#include "ZVXDocument.h"
#include "ZVXGeometry.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXObjectTag.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "ZVXText.h"
#include "ffMDLInteropKit.h"
#include "ffMDLTestKit.h"
#include "ffReadMDLMolFile.h"

using namespace mdltest;

namespace {

// Every object of class T in the tree, depth first in child order.
template <class T>
std::vector<T*> AllInTree(const ZVXObject* root)
{
    // An explicit stack replaces recursion, so a deep tree can't exhaust the call stack. The root
    // itself is tested too: a search for fragments that starts at a fragment returns that fragment
    // as well.
    std::vector<T*> found;
    std::vector<const ZVXObject*> stack{root};
    while (!stack.empty()) {
        const ZVXObject* object = stack.back();
        stack.pop_back();
        // The cast drops const so that callers get mutable pointers from a const root. The
        // pointers are borrowed from the tree and die with the document that owns it.
        if (auto* match = dynamic_cast<T*>(const_cast<ZVXObject*>(object)))
            found.push_back(match);
        std::vector<const ZVXObject*> children;
        for (const auto& [tag, child] : object->Children())
            children.push_back(child);
        // Children go on in reverse because the stack pops from its end; the first child is then
        // visited first.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    // This sort decides the final order: ascending ID, whatever the position in the tree. The
    // tests index the result as if it followed the table, so nodes[0] stands for atom 1, which
    // holds as long as the conversion hands out rising IDs in table order.
    std::sort(found.begin(), found.end(), [](T* a, T* b) { return a->GetID() < b->GetID(); });
    return found;
}

// Takes the text with the lowest ID at or below the object. Without one it returns "(none)", so a
// comparison fails with a readable message instead of reading the front of an empty vector.
std::string TextOf(const ZVXObject* object)
{
    const auto texts = AllInTree<ZVXText>(object);
    return texts.empty() ? std::string("(none)") : texts.front()->text.Text();
}

// A table built by hand: atoms on a line one unit apart, bonds between them.
struct TableFile : MDLMolFile {
    // Numbers run from 1 and double as the x coordinate, so the third atom is number 3 at x 3. Set
    // further fields through the returned reference before the next Add, which may move the stored
    // atoms.
    MDLConnTabAtom& Add(const char* symbol)
    {
        MDLConnTabAtom atom;
        atom.number = ++atomCount;
        atom.symbol = symbol;
        atom.x = atomCount;
        atoms.push_back(atom);
        return atoms.back();
    }
    // Groups are numbered from 1 in the order of the calls. Members and crossing bonds are given
    // as 1-based table numbers, not as indices, and keep the order in which they are passed.
    MDLConnTabSGroup& Group(const char* type, std::vector<int> members, std::vector<int> crossing = {})
    {
        sgroups.emplace_back(static_cast<int>(sgroups.size()) + 1, type);
        sgroups.back().atoms = std::move(members);
        sgroups.back().bonds = std::move(crossing);
        return sgroups.back();
    }
    // Both atoms must have been added already, since their entries are indexed here at number
    // minus 1. A test that wants a bond to a missing atom has to change the bond afterwards.
    MDLConnTabBond& Bond(int atom1, int atom2, int type = 1, int stereo = 0)
    {
        MDLConnTabBond bond;
        bond.number = ++bondCount;
        bond.atom1 = atom1;
        bond.atom2 = atom2;
        bond.type = type;
        bond.stereo = stereo;
        bonds.push_back(bond);
        // Each end records the bond as well, as the bond list alone doesn't give an atom its
        // neighbours. With bonds 1-2 and 2-3, atom 2 ends up holding bond numbers 1 and 2.
        atoms[static_cast<std::size_t>(atom1 - 1)].bondNumbers.push_back(bond.number);
        atoms[static_cast<std::size_t>(atom2 - 1)].bondNumbers.push_back(bond.number);
        return bonds.back();
    }
};

// The caller owns the returned tree and must keep it in a variable while it uses pointers found in
// it. Taking the base type by reference lets hand-built tables and parsed molfiles share this
// path.
std::unique_ptr<ZVXObject> Convert(const MDLConnTab& table) { return table.MakeDocument(); }

// The empty subclass gives these tests a suite name of their own, while set-up stays in
// WithElementTable.
class MDLTree : public WithElementTable { };

// Even a table without atoms gives a page, with one text on it in place of a fragment.
// ReactionFileAtomMapsAndSteps meets the same text when an empty molfile is a reactant.
TEST_F(MDLTree, EmptyTableGivesNoStructureText)
{
    const auto document = Convert(TableFile());
    const auto pages = AllInTree<ZVXPage>(document.get());
    ASSERT_EQ(pages.size(), 1u);
    // The IDs are pinned as well: the page has 0 and the first object on it has 1.
    EXPECT_EQ(pages[0]->GetID(), 0);
    const auto texts = AllInTree<ZVXText>(document.get());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetID(), 1);
    EXPECT_EQ(texts[0]->text.Text(), "No-Structure");
    EXPECT_TRUE(AllInTree<ZVXFragment>(document.get()).empty());
}

// Each atom here is a component of its own. Types 1 and 2 give one step from reactant to product;
// a type 3 component between them splits the path into two steps; type 0 takes no part, so 1 with
// 0 gives no step.
TEST_F(MDLTree, ReactionRolesOfAPlainMolfile)
{
    const struct {
        std::vector<int> types;
        std::size_t steps;
    } cases[] = {{{1, 2}, 1}, {{1, 3, 2}, 2}, {{1, 0}, 0}};
    for (const auto& c : cases) {
        TableFile table;
        int component = 0;
        for (int type : c.types) {
            MDLConnTabAtom& atom = table.Add("C");
            atom.componentType = type;
            atom.componentNumber = ++component;
        }
        const auto document = Convert(table);
        const auto steps = AllInTree<ZVXReactionStep>(document.get());
        // A fatal check, because the lines below index steps by the expected count.
        ASSERT_EQ(steps.size(), c.steps);
        if (c.steps == 1) {
            EXPECT_EQ(steps[0]->ReactionStepReactants.size(), 1u);
            EXPECT_EQ(steps[0]->ReactionStepProducts.size(), 1u);
        } else if (c.steps == 2) {
            // The type 3 component is the product of the first step and the reactant of the
            // second, so both lists must hold the same ID.
            EXPECT_EQ(steps[0]->ReactionStepProducts, steps[1]->ReactionStepReactants);
        }
        // Components become separate fragments whether or not a step refers to them; the case 1, 0
        // has no step but still two fragments.
        EXPECT_EQ(AllInTree<ZVXFragment>(document.get()).size(), c.types.size());
    }
}

// In MDL tables bond type 4 is aromatic, 5 is single or double and 8 is any. The stereo code is
// read together with the type: a wavy line comes from code 4 on a single bond but from code 3 on a
// double bond.
TEST_F(MDLTree, BondOrdersAndDisplays)
{
    const struct {
        int type, stereo;
        ZVXBondOrder order;
        ZVXBondDisplay display, display2;
    } cases[] = {
        {4, 0, kZVXBondOrder_OneHalf, kZVXBondDisplay_Dash, kZVXBondDisplay_Dash},
        {1, 1, kZVXBondOrder_Single, kZVXBondDisplay_WedgeBegin, kZVXBondDisplay_Solid},
        {1, 6, kZVXBondOrder_Single, kZVXBondDisplay_WedgedHashBegin, kZVXBondDisplay_Solid},
        {1, 4, kZVXBondOrder_Single, kZVXBondDisplay_Wavy, kZVXBondDisplay_Solid},
        {2, 3, kZVXBondOrder_Double, kZVXBondDisplay_Wavy, kZVXBondDisplay_Solid},
        {3, 0, kZVXBondOrder_Triple, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid},
        {5, 0, static_cast<ZVXBondOrder>(3), kZVXBondDisplay_Solid, kZVXBondDisplay_Solid},
        {8, 0, kZVXBondOrder_Any, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid},
    };
    for (const auto& c : cases) {
        TableFile table;
        table.Add("C");
        table.Add("C");
        table.Bond(1, 2, c.type, c.stereo);
        const auto document = Convert(table);
        const auto bonds = AllInTree<ZVXBond>(document.get());
        ASSERT_EQ(bonds.size(), 1u);
        EXPECT_EQ(bonds[0]->Order, c.order) << c.type;
        EXPECT_EQ(bonds[0]->Display, c.display) << c.type << " " << c.stereo;
        EXPECT_EQ(bonds[0]->Display2, c.display2) << c.type;
        const auto nodes = AllInTree<ZVXNode>(document.get());
        // The bond must run from its first table atom to its second. A display such as WedgeBegin
        // is tied to the begin end, so swapping B and E would turn the wedge round and change the
        // stereochemistry.
        EXPECT_EQ(bonds[0]->B, nodes[0]->GetID());
        EXPECT_EQ(bonds[0]->E, nodes[1]->GetID());
    }
}

// The MDL reacting centre is a sum of flags: 13 is 1 + 4 + 8, a centre whose bond is made or
// broken and also changes order. The value 3 has no counterpart in the tree and ends as
// Unspecified.
TEST_F(MDLTree, ReactingCentresAndTopology)
{
    const struct {
        int centre;
        ZVXBondReactionParticipation participation;
    } cases[] = {{13, kZVXBondRxnParticipation_MakeAndChange},
                 {2, kZVXBondRxnParticipation_NoChange},
                 {-1, kZVXBondRxnParticipation_NotReactionCenter},
                 {3, kZVXBondRxnParticipation_Unspecified}};
    for (const auto& c : cases) {
        TableFile table;
        table.Add("C");
        table.Add("C");
        table.Bond(1, 2).reactingCenter = c.centre;
        // The reference returned by Bond was used up in the statement above, so the same bond is
        // reached through the list. Topology 1 stands for a ring bond.
        table.bonds[0].topology = 1;
        const auto document = Convert(table);
        EXPECT_EQ(AllInTree<ZVXBond>(document.get())[0]->RxnParticipation, c.participation) << c.centre;
        EXPECT_EQ(AllInTree<ZVXBond>(document.get())[0]->Topology, kZVXBondTopology_Ring);
    }
}

// A stated valence turns into hydrogens after the bonds are subtracted: carbon with valence 3 and
// two single bonds gets 3 - 2 = 1. Valence 15 is the MDL code for zero valence and gives 0
// hydrogens. Neutral metals get a count without a stated valence: Na gets 1, and Mg with one
// neighbour gets 2 - 1 = 1.
TEST_F(MDLTree, HydrogenCountsAndValences)
{
    const struct {
        const char* symbol;
        int charge, valence, neighbours;
        std::uint16_t hydrogens;
        bool abnormal;
    } cases[] = {
        {"Na", 0, 0, 0, 1, false}, {"Na", 1, 0, 0, ZVXNode::kNoHydrogenCount, false},
        {"Mg", 0, 0, 1, 1, false}, {"C", 0, 3, 2, 1, true},
        {"C", 0, 15, 0, 0, true},  {"C", 0, 0, 0, ZVXNode::kNoHydrogenCount, false},
    };
    for (const auto& c : cases) {
        TableFile table;
        // Charge and valence are set before any neighbour is added, because a later Add may
        // invalidate this reference.
        MDLConnTabAtom& atom = table.Add(c.symbol);
        atom.charge = c.charge;
        atom.valence = c.valence;
        for (int i = 0; i < c.neighbours; ++i) {
            table.Add("C");
            // The new neighbour has just become the last atom, so atomCount is its number.
            table.Bond(1, table.atomCount);
        }
        const auto document = Convert(table);
        // The atom under test was added first and therefore has the lowest node ID; the neighbours
        // come after it.
        const ZVXNode* node = AllInTree<ZVXNode>(document.get()).front();
        // kNoHydrogenCount differs from 0: it marks a node for which no count is stated, as for
        // plain carbon or Na with charge 1, whereas 0 states that there are no hydrogens.
        EXPECT_EQ(node->NumHydrogens, c.hydrogens) << c.symbol << " " << c.valence;
        EXPECT_EQ(node->AbnormalValence, c.abnormal) << c.symbol;
    }
}

// One unbonded atom per field keeps the cases apart, and each node index is the position of its
// Add call.
TEST_F(MDLTree, AtomFields)
{
    TableFile table;
    table.Add("D");
    table.Add("T");
    MDLConnTabAtom& list = table.Add("L");
    list.atomList = std::vector<int>{6, 7};
    // The flag inverts the list: the atom may be anything except carbon and nitrogen. The
    // conversion has to carry it beside the elements, or the query would mean its opposite.
    list.atomListNot = true;
    table.Add("C").substitutionCount = -2;
    table.Add("C").substitutionCount = -1;
    table.Add("C").ringBondCount = -2;
    table.Add("N").charge = -1;
    table.Add("Xx");
    const auto document = Convert(table);
    const auto nodes = AllInTree<ZVXNode>(document.get());
    ASSERT_EQ(nodes.size(), 8u);
    // D and T are not elements of their own in the tree; both become element 1 and differ in the
    // isotope, 2 and 3.
    EXPECT_EQ(nodes[0]->Element, 1);
    EXPECT_EQ(nodes[0]->Isotope, 2);
    EXPECT_EQ(nodes[1]->Isotope, 3);
    EXPECT_EQ(nodes[2]->NodeType, kZVXNodeType_ElementList);
    ASSERT_TRUE(nodes[2]->ElementList);
    EXPECT_EQ(*nodes[2]->ElementList, (std::vector<std::int16_t>{6, 7}));
    EXPECT_TRUE(nodes[2]->notList);
    EXPECT_EQ(nodes[2]->LabelDisplay, kZVXLabelDisplay_Left);
    // A substitution count of -2 means "as drawn". It is expressed as zero free sites, so nothing
    // may be attached beyond the bonds already present. The ring bond count uses the same code for
    // its own AsDrawn value.
    EXPECT_EQ(nodes[3]->substituentsKind, ZVXNode::kZVXProp_Node_FreeSites);
    EXPECT_EQ(nodes[3]->substituentsCount, 0);
    EXPECT_EQ(nodes[4]->substituentsKind, ZVXNode::kZVXProp_Node_SubstituentsExactly);
    EXPECT_EQ(nodes[4]->substituentsCount, -1);
    EXPECT_EQ(nodes[5]->RingBondCount, kZVXRingBondCount_AsDrawn);
    // Charges are held in multiples of kChargeUnit, so a table charge of -1 must be scaled and not
    // compared with -1 directly.
    EXPECT_EQ(nodes[6]->Charge, -ZVXNode::kChargeUnit);
    // A symbol that is no element is kept as a generic nickname and also shown as the node's text,
    // so the label isn't lost.
    EXPECT_EQ(nodes[7]->NodeType, kZVXNodeType_GenericNickname);
    EXPECT_EQ(nodes[7]->GenericNickname, "Xx");
    EXPECT_EQ(TextOf(nodes[7]), "Xx");
}

// Atom 1 refers to R3 and atom 2 to R2, while definitions exist for R1 and R3. One reference can
// therefore be resolved and the other can't, and R1 is defined but used by no atom.
TEST_F(MDLTree, RGroupAtomsReferToTheirNamedGroups)
{
    TableFile table;
    table.Add("R#").rgroup = 3;
    table.Add("R#").rgroup = 2;
    table.Bond(1, 2);
    for (int number : {1, 3}) {
        MDLConnTabRGroup rgroup;
        rgroup.number = number;
        MDLConnTab member;
        MDLConnTabAtom atom;
        atom.number = 1;
        atom.symbol = "Cl";
        // Attachment value 3 combines the first and the second attachment point on the same atom.
        atom.attachmentPoint = 3;
        member.atoms.push_back(atom);
        member.atomCount = 1;
        rgroup.members.push_back(member);
        table.rgroups.push_back(rgroup);
    }
    const auto document = Convert(table);
    const auto groups = AllInTree<ZVXNamedAlternativeGroup>(document.get());
    ASSERT_EQ(groups.size(), 2u);
    // Groups come in ID order, R1 before R3, so index 1 is R3; the text check below confirms it.
    const ZVXNamedAlternativeGroup* r3 = groups[1];
    EXPECT_EQ(TextOf(r3), "R3");

    std::vector<ZVXNode*> rNodes;
    // The document also holds the chlorines and connection points of the group members, so the two
    // R atoms have to be picked out by node type.
    for (ZVXNode* node : AllInTree<ZVXNode>(document.get()))
        if (node->NodeType == kZVXNodeType_NamedAlternativeGroup)
            rNodes.push_back(node);
    ASSERT_EQ(rNodes.size(), 2u);
    EXPECT_EQ(rNodes[0]->AltGroupID, r3->GetID());
    EXPECT_EQ(TextOf(rNodes[0]), "R3");
    // With no definition for R2 the group ID stays 0, but the label still comes from the atom's
    // own number.
    EXPECT_EQ(rNodes[1]->AltGroupID, 0);
    EXPECT_EQ(TextOf(rNodes[1]), "R2");

    // The member's atom attached both ways gets two external connection points.
    int points = 0;
    // The search starts at R3's group. Over the whole document R1's member would add its own two
    // points and the count would be 4.
    for (ZVXNode* node : AllInTree<ZVXNode>(r3))
        if (node->NodeType == kZVXNodeType_ExternalConnectionPoint) {
            ++points;
            // Each point hangs on one atom, the chlorine, through a bond of its own.
            EXPECT_EQ(node->connectedNodes.size(), 1u);
        }
    EXPECT_EQ(points, 2);
}

// Map number 5 occurs once on each side and gives a pair. Number 7 occurs once in the reactant but
// twice in the product, so it has no unique partner and is left out.
TEST_F(MDLTree, ReactionFileAtomMapsAndSteps)
{
    // A chain of carbons with the given map numbers.
    auto component = [](std::vector<int> maps) {
        TableFile chain;
        for (int map : maps) {
            chain.Add("C").mapNumber = map;
            if (chain.atomCount > 1)
                chain.Bond(chain.atomCount - 1, chain.atomCount);
        }
        // This copies only the base part, which loses nothing because TableFile adds methods and
        // no data. The copy also outlives the local chain.
        return MDLMolFile(chain);
    };
    MDLRxnFile rxn;
    rxn.reactants.push_back(component({5, 7}));
    // An empty component must keep its place in the reactant list and not be dropped, or the step
    // would name one reactant instead of two.
    rxn.reactants.push_back(MDLMolFile());
    rxn.products.push_back(component({5, 7, 7}));
    // The reaction's result is wrapped explicitly here, which makes this variable the owner of the
    // tree.
    const std::unique_ptr<ZVXObject> document(rxn.MakeDocument());
    const auto steps = AllInTree<ZVXReactionStep>(document.get());
    ASSERT_EQ(steps.size(), 1u);
    // The step takes the ID right after the page's 0, hence before those of the components it
    // refers to.
    EXPECT_EQ(steps[0]->GetID(), 1);
    ASSERT_EQ(steps[0]->ReactionStepReactants.size(), 2u);
    ASSERT_EQ(steps[0]->ReactionStepProducts.size(), 1u);
    const ZVXObject* page = AllInTree<ZVXPage>(document.get()).front();
    // A participant is stored as an ID and may be a fragment or, for an empty component, a text,
    // so the test looks it up on the page before checking its type.
    EXPECT_NE(dynamic_cast<ZVXFragment*>(page->FindByID(steps[0]->ReactionStepReactants[0])), nullptr);
    EXPECT_EQ(TextOf(page->FindByID(steps[0]->ReactionStepReactants[1])), "No-Structure");
    const auto nodes = AllInTree<ZVXNode>(document.get());
    ASSERT_EQ(steps[0]->ReactionStepAtomMap.size(), 1u);
    // nodes[0] and nodes[1] are the reactant's atoms and the empty reactant adds none, so nodes[2]
    // is the product's first atom. The pair runs from reactant to product.
    EXPECT_EQ(steps[0]->ReactionStepAtomMap[0], ZVXIDPair(nodes[0]->GetID(), nodes[2]->GetID()));
}

// The collection name carries both type and group: STERAC2 gives an And group with number 2,
// STEABS an absolute centre with number 0. HILITE is no stereo collection and must leave atom 1
// unspecified.
TEST_F(MDLTree, ChiralFlagAndEnhancedStereo)
{
    TableFile table;
    table.Add("C");
    table.Add("C");
    table.Add("C");
    table.Bond(1, 2);
    table.Bond(2, 3);
    table.chiral = true;
    table.FindCollection("MDLV30/STERAC2").atoms = {2};
    // Atom 99 doesn't exist in this table of three; the conversion must pass over it and still
    // mark atom 3.
    table.FindCollection("MDLV30/STEABS").atoms = {3, 99};
    table.FindCollection("MDLV30/HILITE").atoms = {1};
    const auto document = Convert(table);
    const auto nodes = AllInTree<ZVXNode>(document.get());
    EXPECT_EQ(nodes[0]->EnhancedStereoType, kZVXEnhancedStereo_Unspecified);
    EXPECT_EQ(nodes[1]->EnhancedStereoType, kZVXEnhancedStereo_And);
    EXPECT_EQ(nodes[1]->EnhancedStereoGroupNum, 2);
    EXPECT_EQ(nodes[2]->EnhancedStereoType, kZVXEnhancedStereo_Absolute);
    EXPECT_EQ(nodes[2]->EnhancedStereoGroupNum, 0);

    const auto graphics = AllInTree<ZVXGraphic>(document.get());
    // The one graphic belongs to the chiral flag; the enhanced stereo groups are stored on the
    // nodes and draw nothing here.
    ASSERT_EQ(graphics.size(), 1u);
    EXPECT_EQ(graphics[0]->GraphicType, kZVXGraphicType_Symbol);
    EXPECT_EQ(graphics[0]->SymbolType, kZVXSymbolType_Absolute);
    EXPECT_EQ(TextOf(graphics[0]), "Chiral");
    // Tree coordinates grow downwards, so the topmost atom has the smallest y. That is why the
    // loop takes a maximum for x and a minimum for y.
    ZVXCoordinate right = nodes[0]->position2D.value.x, top = nodes[0]->position2D.value.y;
    for (const ZVXNode* node : nodes) {
        right = std::max(right, node->position2D.value.x);
        top = std::min(top, node->position2D.value.y);
    }
    // The flag must sit at or beyond the upper right corner of the structure, so that it doesn't
    // cover any atom.
    EXPECT_GE(graphics[0]->boundingBox.value.right, right);
    EXPECT_LE(graphics[0]->boundingBox.value.top, top);
    // The box has no width: the symbol is anchored at a single x, and its text gives the visible
    // extent.
    EXPECT_EQ(graphics[0]->boundingBox.value.left, graphics[0]->boundingBox.value.right);
}

// One feature of each kind that matters: a plane, which other features can refer to, a distance
// measured to that plane, and an exclusion sphere. Planes become geometries, the other two become
// constraints.
TEST_F(MDLTree, ThreeDFeatures)
{
    TableFile table;
    table.Add("C");
    table.Add("C");
    MDLConnTab3DFeature plane;
    plane.type = -5;
    plane.basis = {1, 2};
    plane.value1 = 1.5;
    MDLConnTab3DFeature distance;
    distance.type = -9;
    // Basis numbers above the atom count point to features. With two atoms, 3 means feature 3 - 2
    // = 1, the plane, so this distance runs from atom 1 to the plane. The plane has to come
    // earlier in the list.
    distance.basis = {1, 3};
    distance.value1 = 1;
    distance.value2 = 2;
    MDLConnTab3DFeature sphere;
    sphere.type = -16;
    sphere.basis = {2};
    sphere.value1 = 4;
    sphere.value2 = 3;
    sphere.unconnectedOk = true;
    table.features3D = {plane, distance, sphere};
    const auto document = Convert(table);
    const auto nodes = AllInTree<ZVXNode>(document.get());
    const auto geometries = AllInTree<ZVXGeometry>(document.get());
    const auto constraints = AllInTree<ZVXConstraint>(document.get());
    // The three features split into one geometry and two constraints, so constraints[0] is the
    // distance and constraints[1] the sphere, even though they were features 2 and 3.
    ASSERT_EQ(geometries.size(), 1u);
    ASSERT_EQ(constraints.size(), 2u);
    EXPECT_EQ(geometries[0]->GeometricFeature, kZVXGeometricFeature_PlaneFromPoints);
    EXPECT_EQ(geometries[0]->RelationValue, 1.5);
    // Both kinds of basis number end as tree IDs: 1 as that of the first node, 3 as that of the
    // geometry.
    EXPECT_EQ(constraints[0]->BasisObjects, (std::vector<std::int32_t>{nodes[0]->GetID(), geometries[0]->GetID()}));
    EXPECT_EQ(constraints[0]->ConstraintType, kZVXConstraintType_Distance);
    EXPECT_EQ(constraints[1]->ConstraintType, kZVXConstraintType_ExclusionSphere);
    // For the sphere the larger number is in value1 and the smaller in value2: 4 and 3 become
    // maximum 4 and minimum 3.
    EXPECT_EQ(constraints[1]->ConstraintMin, 3);
    EXPECT_EQ(constraints[1]->ConstraintMax, 4);
    EXPECT_TRUE(constraints[1]->IgnoreUnconnectedAtoms);

    // With two atoms this is 7, which would be feature 5 of a list of three, so the conversion
    // must throw instead of reading past the end.
    table.features3D[1].basis = {1, table.atomCount + 5};
    int line = 0;
    EXPECT_EQ(TextErrorOf([&] { Convert(table); }, &line), "3D feature out of range.");
    // An error found during conversion has no input line to report and gives -1. The variable
    // starts at 0, so the check also shows that the value was really set.
    EXPECT_EQ(line, -1);
}

TEST_F(MDLTree, BondsNamingMissingAtomsAreSkipped)
{
    TableFile table;
    table.Add("C");
    table.Add("C");
    table.Bond(1, 2);
    // The end is changed after the bond was made, because Bond indexes both atoms. Atom 2 still
    // lists bond 1 in its own bond numbers, so the conversion also has to cope with this
    // disagreement.
    table.bonds[0].atom2 = 7;
    const auto document = Convert(table);
    EXPECT_TRUE(AllInTree<ZVXBond>(document.get()).empty());
    EXPECT_EQ(AllInTree<ZVXNode>(document.get()).size(), 2u);
}

TEST_F(MDLTree, MolfileReadAndConverted)
{
    // The fields have fixed column widths, so the spacing must stay as it is. The counts line
    // gives 3 atoms, 2 bonds and, in the fifth field, a chiral flag of 1.
    std::istringstream stream("ethanol\n  prog\n\n"
                              "  3  2  0  0  1  0  0  0  0  0999 V2000\n"
                              "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                              "    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                              "    2.5981    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
                              "  1  2  1  0  0  0  0\n"
                              "  2  3  1  1  0  0  0\n"
                              "M  END\n");
    const MDLMolFile molfile(stream, true, '\n');
    const auto document = Convert(molfile);
    const auto nodes = AllInTree<ZVXNode>(document.get());
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[2]->Element, 8);
    // y points down in the exchange tree: the middle carbon is above its neighbours.
    EXPECT_LT(nodes[1]->position2D.value.y, nodes[0]->position2D.value.y);
    // Index 1 is the second bond line, "2 3 1 1", a single bond from atom 2 with stereo code 1;
    // the wedge begins at the middle carbon.
    EXPECT_EQ(AllInTree<ZVXBond>(document.get())[1]->Display, kZVXBondDisplay_WedgeBegin);
    EXPECT_EQ(AllInTree<ZVXGraphic>(document.get()).size(), 1u);  // chiral flag
    EXPECT_EQ(AllInTree<ZVXFragment>(document.get()).size(), 1u);
}

// ------------------------------------------------------------------------- S-groups

// Methyl (1) bonded to the carboxyl carbon (2) with its oxygens (3, 4).
TableFile AceticAcid()
{
    // The bond numbers matter to the tests below: with atoms 2 to 4 as a group, bond 1 is the one
    // that crosses its border, while bonds 2 and 3 lie inside.
    TableFile table;
    table.Add("C");
    table.Add("C");
    table.Add("O");
    table.Add("O");
    table.Bond(1, 2);
    table.Bond(2, 3, 2);
    table.Bond(2, 4);
    return table;
}

const ZVXNode* OfType(const ZVXObject* root, ZVXNodeType type)
{
    // Nodes are tried in ID order, so the one with the lowest ID wins when several match. The
    // result is null if none does, which some tests expect and others rule out first.
    for (const ZVXNode* node : AllInTree<ZVXNode>(root))
        if (node->NodeType == type)
            return node;
    return nullptr;
}

TEST_F(MDLTree, ContractedSuperatomWithOneCrossingBond)
{
    TableFile table = AceticAcid();
    // The group isn't marked as expanded, so its atoms move into a fragment inside one node, which
    // stands for them in the outer structure.
    MDLConnTabSGroup& group = table.Group("SUP", {2, 3, 4}, {1});
    group.subscript = "CO2H";
    const auto document = Convert(table);
    const ZVXNode* superatom = OfType(document.get(), kZVXNodeType_Fragment);
    ASSERT_NE(superatom, nullptr);
    EXPECT_EQ(superatom->LabelDisplay, kZVXLabelDisplay_Best);
    const auto inner = AllInTree<ZVXFragment>(superatom);
    ASSERT_EQ(inner.size(), 1u);
    // With a single crossing bond there is nothing to tell apart, and no connection order is
    // written.
    EXPECT_TRUE(inner[0]->ConnectionOrder.empty());
    EXPECT_EQ(AllInTree<ZVXNode>(inner[0]).size(), 4u);  // three atoms and one connection point
    // Two bonds are the group's own, 2-3 and 2-4; the third joins the carboxyl carbon to the
    // connection point.
    EXPECT_EQ(AllInTree<ZVXBond>(inner[0]).size(), 3u);
    EXPECT_NE(OfType(inner[0], kZVXNodeType_ExternalConnectionPoint), nullptr);
    // Placed on the attachment atom, and the methyl's bond ends at the superatom.
    const ZVXNode* carboxyl = AllInTree<ZVXNode>(inner[0]).front();
    EXPECT_EQ(superatom->position2D.value, carboxyl->position2D.value);
    ASSERT_EQ(superatom->connectedNodes.size(), 1u);
    EXPECT_EQ(superatom->connectedNodes[0]->Element, 6);
    // The methyl and the superatom are siblings in the outer fragment: the crossing bond stops at
    // the superatom and doesn't reach into the inner fragment.
    EXPECT_EQ(superatom->connectedNodes[0]->GetParent(), superatom->GetParent());
}

TEST_F(MDLTree, ContractedSuperatomWithTwoCrossingBonds)
{
    // 1 - [2 - 3] - 4: the superatom holds 2 and 3.
    TableFile table;
    for (int i = 0; i < 4; ++i)
        table.Add("C");
    // Raising atom 2 gives the attachment atoms different heights, so a superatom placed on just
    // one of them can be told from one placed on their mean.
    table.atoms[1].y = 2;
    table.Bond(1, 2);
    table.Bond(2, 3);
    table.Bond(3, 4);
    // The crossing bonds are listed as 3 before 1, against their numbers, so the checks on order
    // pass only if the conversion follows the list.
    table.Group("SUP", {2, 3}, {3, 1}).subscript = "C2H4";
    const auto document = Convert(table);
    const ZVXNode* superatom = OfType(document.get(), kZVXNodeType_Fragment);
    ASSERT_NE(superatom, nullptr);
    const ZVXFragment* inner = AllInTree<ZVXFragment>(superatom).front();
    ASSERT_EQ(inner->ConnectionOrder.size(), 2u);
    // Connection points in the order of the bond list: towards atom 4 first, then atom 1.
    const auto* towards4 = dynamic_cast<const ZVXNode*>(inner->FindByID(inner->ConnectionOrder[0]));
    const auto* towards1 = dynamic_cast<const ZVXNode*>(inner->FindByID(inner->ConnectionOrder[1]));
    ASSERT_TRUE(towards4 && towards1);
    EXPECT_GT(towards4->position2D.value.x, towards1->position2D.value.x);
    // Mean of the two attachment atoms (x 2.5, y 1).
    const ZVXNode* atom2 = AllInTree<ZVXNode>(inner).front();
    // Atom 2 lies higher than the mean, and y grows downwards in the tree, so the superatom's y
    // must be the larger one.
    EXPECT_GT(superatom->position2D.value.y, atom2->position2D.value.y);
    ASSERT_TRUE(superatom->BondOrdering);
    // BondOrdering lists the outer bonds and ConnectionOrder the inner points, both in the group's
    // order. Position by position they say which outer bond continues at which inner point.
    ASSERT_EQ(superatom->BondOrdering->size(), 2u);
    // The outer bonds belong to the fragment around the superatom, so their IDs are looked up from
    // its parent and not from the superatom.
    const auto* first = dynamic_cast<const ZVXBond*>(superatom->GetParent()->FindByID((*superatom->BondOrdering)[0]));
    ASSERT_NE(first, nullptr);
    // The first listed outer bond is bond 3, towards the right-hand carbon.
    for (std::size_t i = 0; i < superatom->connectedBonds.size(); ++i) {
        // connectedBonds and connectedNodes run in parallel: entry i of one is the bond that leads
        // to entry i of the other.
        if (superatom->connectedBonds[i] == first) {
            EXPECT_GT(superatom->connectedNodes[i]->position2D.value.x, superatom->position2D.value.x);
        }
    }
}

// For class AA the length of the subscript selects the sequence type: "A" gives one-letter peptide
// codes and "Ala" three-letter ones. A leaving group, class LGRP, sets no sequence type and its
// label is hidden.
TEST_F(MDLTree, ExpandedResidues)
{
    const struct {
        const char* sgroupClass;
        const char* subscript;
        ZVXSeqType sequence;
        bool visible;
    } cases[] = {{"AA", "A", kZVXSeqType_Peptide1, true},
                 {"AA", "Ala", kZVXSeqType_Peptide3, true},
                 {"LGRP", "OH", kZVXSeqType_Unknown, false}};
    for (const auto& c : cases) {
        TableFile table = AceticAcid();
        MDLConnTabSGroup& group = table.Group("SUP", {2, 3, 4}, {1});
        // An expanded group keeps its atoms in the outer fragment; the group itself is recorded as
        // a property that refers to them.
        group.expanded = true;
        group.sgroupClass = c.sgroupClass;
        group.subscript = c.subscript;
        const auto document = Convert(table);
        const auto properties = AllInTree<ZVXChemicalProperty>(document.get());
        ASSERT_EQ(properties.size(), 1u);
        EXPECT_EQ(properties[0]->Name, "Residue");
        // Three nodes; each inner bond once per end, the crossing bond never.
        EXPECT_EQ(properties[0]->BasisObjects.size(), 3u + 4u);
        // The property names its label by ID, and the label is found from the page.
        const auto* text = dynamic_cast<const ZVXText*>(
            AllInTree<ZVXPage>(document.get()).front()->FindByID(properties[0]->ChemicalPropertyDisplayID));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text.Text(), c.subscript);
        EXPECT_EQ(text->visible, c.visible);
        // Residue names are plain labels; read as formulas, texts such as "OH" would be formatted
        // as chemistry.
        EXPECT_FALSE(text->settings.interpretChemically.value);
        EXPECT_EQ(AllInTree<ZVXFragment>(document.get()).front()->SequenceType, c.sequence) << c.subscript;
    }
}

TEST_F(MDLTree, DataGroupTexts)
{
    // The first case joins "%a" and "b%" to "%ab%"; under "like", the wildcards at both ends
    // become the word "contains". In the third, a limit of 2 cuts "12345" to "12", while 0 sets no
    // limit. The prefix "SMMX:" hides the text only when a key follows it.
    const struct {
        std::vector<std::string> data;
        const char* op;
        bool showUnits;
        int displayChars;
        const char* name;
        const char* shown;
        bool visible;
    } cases[] = {
        {{"%a", "b%"}, "like", false, 0, "NAME", "contains ab", true},
        {{"5"}, "", true, 0, "MASS  ", "5 mg", true},
        {{"12345"}, "", false, 2, "X", "12", true},
        {{"v"}, "", false, 0, "SMMX:key", "v", false},
        {{"v"}, "", false, 0, "SMMX:", "v", true},
    };
    for (const auto& c : cases) {
        TableFile table = AceticAcid();
        MDLConnTabSGroup& group = table.Group("DAT", {3}, {2});
        group.fieldData = c.data;
        group.queryOp = c.op;
        group.showUnits = c.showUnits;
        // The units are filled in for every case, so their absence from the other texts shows that
        // showUnits controls them.
        group.fieldUnits = "mg";
        group.displayChars = c.displayChars;
        group.fieldName = c.name;
        const auto document = Convert(table);
        const auto properties = AllInTree<ZVXChemicalProperty>(document.get());
        ASSERT_EQ(properties.size(), 1u);
        const std::string name = c.name;
        // Field names lose their trailing blanks: in "MASS  " the last other character is at index
        // 3, so 3 + 1 = 4 characters remain. For a name made of blanks, npos + 1 wraps to 0 and
        // leaves an empty string.
        EXPECT_EQ(properties[0]->Name, name.substr(0, name.find_last_not_of(' ') + 1));
        EXPECT_EQ(properties[0]->BasisObjects.size(), 2u);  // atom 3 and bond 2
        EXPECT_EQ(properties[0]->PositioningType, kZVXPositioningType_Absolute);
        const auto texts = AllInTree<ZVXText>(document.get());
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->text.Text(), c.shown);
        EXPECT_EQ(texts[0]->visible, c.visible) << c.name;
    }
}

TEST_F(MDLTree, MultipleGroupHidesItsCopies)
{
    // Three parents 1-3 and six copies 4-9 (two per parent, drawn elsewhere); atom 10 is bonded
    // to copy 9 by a bond that the group lists.
    TableFile table;
    for (int i = 0; i < 10; ++i)
        table.Add("C");
    table.Bond(1, 2);
    table.Bond(2, 3);
    table.Bond(4, 5);
    table.Bond(5, 6);
    table.Bond(7, 8);
    table.Bond(8, 9);
    table.Bond(9, 10);
    MDLConnTabSGroup& group = table.Group("MUL", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {7});
    // Members that aren't parents count as copies, here atoms 4 to 9.
    group.parentAtoms = {1, 2, 3};
    group.subscript = "3";
    // Eight numbers, read as x and y pairs, make two brackets of two points each: one at x 0.5,
    // the other at x 9.5.
    group.bracketCoords = {0.5, -1, 0.5, 1, 9.5, -1, 9.5, 1};
    const auto document = Convert(table);
    // Ten atoms less six hidden copies leaves the three parents and atom 10.
    EXPECT_EQ(AllInTree<ZVXNode>(document.get()).size(), 4u);
    const auto groups = AllInTree<ZVXBracketedGroup>(document.get());
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->BracketUsage, kZVXBracketUsage_MultipleGroup);
    EXPECT_EQ(groups[0]->RepeatCount, 3.0);
    // The group refers to its parents alone, since the copies have no node to refer to.
    EXPECT_EQ(groups[0]->BracketedObjectIDs.size(), 3u);
    // The listed bond from the copy is drawn to the first parent.
    const auto bonds = AllInTree<ZVXBond>(document.get());
    // Four of the seven bonds join copies to each other and disappear with them. Bonds 1 and 2
    // stay, and bond 7 survives because the group lists it.
    ASSERT_EQ(bonds.size(), 3u);
    const auto nodes = AllInTree<ZVXNode>(document.get());
    EXPECT_EQ(bonds[2]->B, nodes[0]->GetID());
    // The copies take no node, so atom 10 is the fourth node and sits at index 3.
    EXPECT_EQ(bonds[2]->E, nodes[3]->GetID());
}

TEST_F(MDLTree, MultipleGroupsThatCopyEachOtherEndTheWalk)
{
    TableFile table;
    table.Add("C");
    table.Add("C");
    table.Bond(1, 2);
    // Here atom 2 is a copy of atom 1, and in the next group atom 1 is a copy of atom 2. Replacing
    // copies by parents would go round 1, 2, 1 for ever, so the conversion has to notice the loop.
    // Each atom is a copy in one of the groups, which leaves no node.
    table.Group("MUL", {1, 2}, {}).parentAtoms = {1};
    table.Group("MUL", {1, 2}, {}).parentAtoms = {2};
    const auto document = Convert(table);
    EXPECT_TRUE(AllInTree<ZVXNode>(document.get()).empty());
}

TEST_F(MDLTree, BracketLabelsAndUsages)
{
    // The label comes from the subscript for a repeat unit and from the number for a component, so
    // component 2 reads "c2". An empty label means that no tag is expected.
    const struct {
        const char* type;
        const char* subtype;
        const char* subscript;
        int connectivity, component;
        ZVXBracketUsage usage;
        const char* label;
    } cases[] = {
        {"SRU", "", "n", 0, 0, kZVXBracketUsage_SRU, "n"},
        {"COP", "RAN", "", 1, 0, kZVXBracketUsage_CopolymerRandom, ""},
        {"COM", "", "", 1, 2, kZVXBracketUsage_Component, "c2"},
        {"GEN", "", "", 2, 0, kZVXBracketUsage_Generic, ""},
    };
    for (const auto& c : cases) {
        TableFile table = AceticAcid();
        MDLConnTabSGroup& group = table.Group(c.type, {2, 3, 4}, {1});
        // Without a subtype the group keeps its default, and the empty key isn't used for the map
        // lookup.
        if (*c.subtype)
            group.subtype = theSGroupSubtypeMap[c.subtype];
        group.subscript = c.subscript;
        group.connectivity = c.connectivity;
        group.componentNumber = c.component;
        // The brackets stand at x 1.5, between atoms 1 and 2, and at x 4.5, to the right of the
        // last atom at x 4.
        group.bracketCoords = {1.5, -1, 1.5, 1, 4.5, -1, 4.5, 1};
        const auto document = Convert(table);
        const auto groups = AllInTree<ZVXBracketedGroup>(document.get());
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0]->BracketUsage, c.usage) << c.type;
        const auto brackets = AllInTree<ZVXGraphic>(document.get());
        ASSERT_EQ(brackets.size(), 2u);
        EXPECT_EQ(brackets[0]->BracketUsage, kZVXBracketUsage_Unspecified);
        EXPECT_EQ(brackets[1]->BracketUsage, c.usage);  // the right-hand bracket carries the label
        const auto tags = AllInTree<ZVXObjectTag>(document.get());
        if (*c.label) {
            ASSERT_EQ(tags.size(), 1u);
            EXPECT_EQ(tags[0]->Name, "bracketusage");
            EXPECT_EQ(TextOf(tags[0]), c.label);
        } else {
            EXPECT_TRUE(tags.empty());
        }
        // The repeat pattern is checked for the repeat unit alone, on the group and on the
        // labelled bracket, which must agree. Connectivity 0 stands for head to head.
        if (std::string(c.type) == "SRU") {
            EXPECT_EQ(groups[0]->SRULabel, "n");
            EXPECT_EQ(groups[0]->PolymerRepeatPattern, kZVXPolymerRepeatPattern_HeadToHead);
            EXPECT_EQ(brackets[1]->PolymerRepeatPattern, kZVXPolymerRepeatPattern_HeadToHead);
        }
        // The left bracket at x 1.5 crosses the bond from atom 1 (x 1) to atom 2 (x 2).
        const auto attachments = AllInTree<ZVXBracketAttachment>(groups[0]);
        // There is one attachment per bracket, even for the right one, which crosses no bond and
        // therefore has no crossing bond below it.
        ASSERT_EQ(attachments.size(), 2u);
        EXPECT_EQ(AllInTree<ZVXCrossingBond>(attachments[0]).size(), 1u);
        EXPECT_TRUE(AllInTree<ZVXCrossingBond>(attachments[1]).empty());
        // The group's atoms, the last atom of the table included.
        EXPECT_EQ(groups[0]->BracketedObjectIDs.size(), 3u);
    }
}

TEST_F(MDLTree, TemplateAtomsBecomeFragmentNodes)
{
    // Atom 1 names the residue template Ala of class AA and attaches its "Al" point to atom 2;
    // the template's oxygen is the leaving group of that point.
    std::istringstream stream("peptide\n  prog\n\n  0  0  0     0  0            999 V3000\n"
                              "M  V30 BEGIN CTAB\nM  V30 COUNTS 2 1 0 0 0\nM  V30 BEGIN ATOM\n"
                              "M  V30 1 Ala 0 0 0 0 CLASS=AA ATTCHORD=(2 2 Al)\n"
                              "M  V30 2 C 1.5 0 0 0\n"
                              "M  V30 END ATOM\nM  V30 BEGIN BOND\nM  V30 1 1 1 2\nM  V30 END BOND\n"
                              "M  V30 END CTAB\n"
                              "M  V30 BEGIN TEMPLATE\nM  V30 TEMPLATE 1 AA/Ala/A/\n"
                              "M  V30 BEGIN CTAB\nM  V30 COUNTS 2 1 2 0 0\nM  V30 BEGIN ATOM\n"
                              "M  V30 1 N 0 0 0 0\nM  V30 2 O 1.5 0 0 0\nM  V30 END ATOM\n"
                              "M  V30 BEGIN BOND\nM  V30 1 1 1 2\nM  V30 END BOND\n"
                              "M  V30 BEGIN SGROUP\n"
                              "M  V30 1 SUP 1 ATOMS=(1 1) SAP=(3 1 2 Al) CLASS=AA\n"
                              "M  V30 2 SUP 2 ATOMS=(1 2) CLASS=LGRP\n"
                              "M  V30 END SGROUP\nM  V30 END CTAB\n"
                              "M  V30 END TEMPLATE\nM  END\n");
    const MDLMolFile molfile(stream, true, '\n');
    ASSERT_EQ(molfile.templates.size(), 1u);
    const auto document = Convert(molfile);
    const ZVXFragment* outer = AllInTree<ZVXFragment>(document.get()).front();
    // The residue's three-letter name sets the sequence type of the fragment around it, as an
    // expanded residue does.
    EXPECT_EQ(outer->SequenceType, kZVXSeqType_Peptide3);
    const ZVXNode* residue = OfType(document.get(), kZVXNodeType_Fragment);
    ASSERT_NE(residue, nullptr);
    // The template's coordinates have no relation to this drawing, so the node is marked for a
    // later clean-up.
    EXPECT_TRUE(residue->NeedsClean);
    EXPECT_EQ(TextOf(residue), "Ala");
    const auto inner = AllInTree<ZVXFragment>(residue);
    ASSERT_EQ(inner.size(), 1u);
    // Unlike a contracted superatom with one crossing bond, a residue from a template lists its
    // connection order even for a single point.
    ASSERT_EQ(inner[0]->ConnectionOrder.size(), 1u);
    const auto* point = dynamic_cast<const ZVXNode*>(inner[0]->FindByID(inner[0]->ConnectionOrder[0]));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->NodeType, kZVXNodeType_ExternalConnectionPoint);
    EXPECT_EQ(OfType(inner[0], kZVXNodeType_Fragment), nullptr);  // the replaced groups went
    // What remains is the nitrogen and the connection point, which takes the place of the leaving
    // oxygen.
    EXPECT_EQ(AllInTree<ZVXNode>(inner[0]).size(), 2u);
}

// Every record of an SD file, read with ParseMolFile up to its "$$$$" line.
std::vector<MDLMolFile> ReadSDRecords(const std::string& path)
{
    // EXPECT is used because the fatal ASSERT macros need a function that returns void. With a
    // missing file the text stays empty, and the callers stop at their own checks on the number of
    // records.
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return mdlinterop::ReadRecords(text.str());
}

TEST_F(MDLTree, OpenSDRecordsReadAndConvert)
{
    // Two records of open SD sets: a 2D structure with two either-way double bonds, and a 3D one
    // with a cation and an anion ("M  CHG  2  19   1  21  -1").
    const std::vector<MDLMolFile> records = ReadSDRecords(std::string(TOLVARINE_TEST_DATA) + "/mdl_records.sdf");
    // The trees are kept for the whole test, because the nodes and bonds inspected below are owned
    // by them.
    std::vector<std::unique_ptr<ZVXObject>> trees;
    std::vector<int> atomCounts;
    for (const MDLMolFile& molfile : records) {
        atomCounts.push_back(molfile.atomCount);
        trees.push_back(Convert(molfile));
    }
    // Checks the number of records and their atom counts together, and must be fatal since
    // trees[0] and trees[1] are used next.
    ASSERT_EQ(atomCounts, (std::vector<int>{9, 32}));

    int wavy = 0;
    for (const ZVXBond* bond : AllInTree<ZVXBond>(trees[0].get()))
        wavy += bond->Order == kZVXBondOrder_Double && bond->Display == kZVXBondDisplay_Wavy;
    EXPECT_EQ(wavy, 2);

    const auto nodes = AllInTree<ZVXNode>(trees[1].get());
    ASSERT_EQ(nodes.size(), 32u);
    EXPECT_EQ(AllInTree<ZVXBond>(trees[1].get()).size(), 34u);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // The "M  CHG" line counts atoms from 1, so atoms 19 and 21 are the nodes at indices 18
        // and 20.
        const int expected = i == 18 ? 1 : i == 20 ? -1 : 0;
        EXPECT_EQ(nodes[i]->Charge, expected * ZVXNode::kChargeUnit) << "atom " << i + 1;
    }
    EXPECT_TRUE(nodes[0]->position3D.present);
}

// One line of the reference table: atom and bond counts, double bonds drawn either way, and the
// elements and charges in atom order.
struct ReferenceRecord {
    // The zeros matter when a line can't be read in full: fields that aren't reached hold 0 and
    // then fail the comparison instead of holding garbage.
    int atoms = 0, bonds = 0, eitherDoubles = 0;
    std::vector<int> elements, charges;
};

std::vector<int> CommaList(const std::string& text)
{
    std::vector<int> out;
    // The dash marks an empty list. An empty column wouldn't do, because reading by white space
    // would skip it and take the next column in its place.
    if (text == "-")
        return out;
    std::istringstream stream(text);
    // "6,7,8" gives 6, 7 and 8 in order. An item that doesn't start with a number makes stoi
    // throw, which fails the test that reads the table.
    for (std::string item; std::getline(stream, item, ',');)
        out.push_back(std::stoi(item));
    return out;
}

std::vector<ReferenceRecord> ReadReferenceTable(const std::string& path)
{
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::vector<ReferenceRecord> table;
    // Records match the structures by line position, so the order of lines matters. A blank line
    // would add a record of zeros and shift the ones after it; the size check in the test reveals
    // that.
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        ReferenceRecord record;
        std::string elements, charges;
        fields >> record.atoms >> record.bonds >> record.eitherDoubles >> elements >> charges;
        record.elements = CommaList(elements);
        record.charges = CommaList(charges);
        table.push_back(std::move(record));
    }
    return table;
}

TEST_F(MDLTree, OpenSDSetsEqualTheReferenceTable)
{
    // The 47 records of cdk2.sdf (charges as atom-block codes 3/5 and "M  CHG") followed by the
    // 200 of first_200.props.sdf, against the reference table made from the same files.
    const std::vector<MDLMolFile> records =
        ReadSDRecords(std::string(TOLVARINE_TEST_DATA) + "/../../../bench/data/mdl_set.sdf");
    const std::vector<ReferenceRecord> reference =
        ReadReferenceTable(std::string(TOLVARINE_TEST_DATA) + "/mdl_set_reference.txt");
    // 47 + 200 = 247. The two size checks together make reference[r] valid throughout the loop.
    ASSERT_EQ(records.size(), 247u);
    ASSERT_EQ(reference.size(), records.size());

    int wavyInSecondSet = 0;
    for (std::size_t r = 0; r < records.size(); ++r) {
        SCOPED_TRACE("record " + std::to_string(r + 1));
        const ReferenceRecord& expected = reference[r];
        // Declared outside the macro because the assignment happens in a block of its own, and the
        // tree is needed after it.
        std::unique_ptr<ZVXObject> tree;
        ASSERT_NO_THROW(tree = Convert(records[r]));
        const auto nodes = AllInTree<ZVXNode>(tree.get());
        const auto bonds = AllInTree<ZVXBond>(tree.get());
        ASSERT_EQ(static_cast<int>(nodes.size()), expected.atoms);
        EXPECT_EQ(static_cast<int>(bonds.size()), expected.bonds);
        std::vector<int> elements, charges;
        for (const ZVXNode* node : nodes) {
            elements.push_back(node->Element);
            // Tested before the division below, which would drop a remainder and let a fractional
            // charge pass as a whole one.
            EXPECT_EQ(node->Charge % ZVXNode::kChargeUnit, 0);
            charges.push_back(node->Charge / ZVXNode::kChargeUnit);
        }
        EXPECT_EQ(elements, expected.elements);
        EXPECT_EQ(charges, expected.charges);

        int wavy = 0;
        for (const ZVXBond* bond : bonds)
            wavy += bond->Order == kZVXBondOrder_Double && bond->Display == kZVXBondDisplay_Wavy;
        EXPECT_EQ(wavy, expected.eitherDoubles);
        // r counts from 0, so 47 is record 48, the first of the second set.
        if (r >= 47)
            wavyInSecondSet += wavy;
    }
    // A total fixed in the code, apart from the table, so that a wrong column in the table can't
    // hide a loss of the wavy double bonds.
    EXPECT_EQ(wavyInSecondSet, 31);
}

std::unique_ptr<ZVXObject> ConvertFixture(const char* name, bool reaction)
{
    std::ifstream file(std::string(TOLVARINE_TEST_DATA) + "/" + name);
    EXPECT_TRUE(file) << name;
    // The reader is a temporary that is gone when the function returns, so the tree has to stand
    // on its own. The reaction's result is wrapped in an owner here, while Convert already returns
    // one.
    if (reaction)
        return std::unique_ptr<ZVXObject>(MDLRxnFile(file, true, '\n').MakeDocument());
    return Convert(MDLMolFile(file, true, '\n'));
}

TEST_F(MDLTree, V3000AlanineWithHashedBondAndAndGroup)
{
    // Written from "C[C@H](N)C(=O)O |&1:1|": bond "1 1 2 1 CFG=3" hashes from the centre, atom 2,
    // and "MDLV30/STERAC1 ATOMS=(1 2)" puts that atom alone in AND group 1.
    const auto document = ConvertFixture("mdl_alanine_v3000.mol", false);
    const auto nodes = AllInTree<ZVXNode>(document.get());
    const auto bonds = AllInTree<ZVXBond>(document.get());
    ASSERT_EQ(nodes.size(), 6u);
    ASSERT_EQ(bonds.size(), 5u);
    EXPECT_EQ(bonds[0]->Display, kZVXBondDisplay_WedgedHashBegin);
    // The bond line names atom 2 first, so the bond begins at the stereocentre although the methyl
    // is atom 1.
    EXPECT_EQ(bonds[0]->B, nodes[1]->GetID());
    EXPECT_EQ(bonds[0]->E, nodes[0]->GetID());
    // Every atom is checked, not just the centre, so that a group spreading to a neighbour is
    // noticed too.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE("atom " + std::to_string(i + 1));
        EXPECT_EQ(nodes[i]->EnhancedStereoType, i == 1 ? kZVXEnhancedStereo_And : kZVXEnhancedStereo_Unspecified);
        if (i == 1) {
            EXPECT_EQ(nodes[i]->EnhancedStereoGroupNum, 1);
        }
    }
}

TEST_F(MDLTree, MappedReactionFilesOfBothVersions)
{
    // "[CH3:1][NH2:2]>>[CH3:1][OH:2]" written as V2000 and as V3000: one step pairing C with C
    // and N with O.
    for (const char* name : {"mdl_mapped_v2000.rxn", "mdl_mapped_v3000.rxn"}) {
        SCOPED_TRACE(name);
        const auto document = ConvertFixture(name, true);
        const auto steps = AllInTree<ZVXReactionStep>(document.get());
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0]->ReactionStepReactants.size(), 1u);
        EXPECT_EQ(steps[0]->ReactionStepProducts.size(), 1u);
        const auto nodes = AllInTree<ZVXNode>(document.get());
        // Two atoms per side: indices 0 and 1 are the reactant's carbon and nitrogen, 2 and 3 the
        // product's carbon and oxygen.
        ASSERT_EQ(nodes.size(), 4u);
        EXPECT_EQ(nodes[1]->Element, 7);
        EXPECT_EQ(nodes[3]->Element, 8);
        // The pairs are copied and sorted because their order in the map isn't part of what is
        // tested. The expected list is already sorted, as nodes[0] has a lower ID than nodes[1].
        auto pairs = steps[0]->ReactionStepAtomMap;
        std::sort(pairs.begin(), pairs.end());
        EXPECT_EQ(pairs,
                  (decltype(pairs){ZVXIDPair(nodes[0]->GetID(), nodes[2]->GetID()),
                                   ZVXIDPair(nodes[1]->GetID(), nodes[3]->GetID())}));
    }
}

}  // namespace

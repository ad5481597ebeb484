// A parsed line-notation molecule turned into an exchange tree.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "ZVXText.h"
#include "ffLineNotation.h"
#include "qkPeriodicTable.h"

namespace {

class LineNotationTree : public WithDefaultElementTable {
protected:
    // The document for the text, and its page.
    ZVXPage* Build(const std::string& text)
    {
        const LineNotationMol mol(text, SMILES);
        document = mol.MakeDocument();
        EXPECT_EQ(document->GetTag(), ZVXDocument(0).GetTag());
        EXPECT_EQ(document->GetID(), 0);
        ZVXPage* page = nullptr;
        for (const auto& [tag, child] : document->Children())
            page = dynamic_cast<ZVXPage*>(child);
        EXPECT_TRUE(page);
        return page;
    }
    template <class T>
    static std::vector<T*> ChildrenOf(const ZVXObject* parent)
    {
        std::vector<T*> out;
        for (const auto& [tag, child] : parent->Children())
            if (auto* t = dynamic_cast<T*>(child))
                out.push_back(t);
        return out;
    }
    static ZVXNode* Node(const ZVXObject* fragment, int id)
    {
        for (ZVXNode* node : ChildrenOf<ZVXNode>(fragment))
            if (node->GetID() == id)
                return node;
        return nullptr;
    }

    std::unique_ptr<ZVXObject> document;
};

using Ids = std::vector<std::int32_t>;

TEST_F(LineNotationTree, IdsOfNodesBondsAndFragment)
{
    // Three atoms and two bonds: nodes 1 to 3, bonds n + j + 2, the fragment
    // after the counter's start n + m + 2; n + 1 is never used.
    ZVXPage* page = Build("CCO");
    const auto fragments = ChildrenOf<ZVXFragment>(page);
    ASSERT_EQ(fragments.size(), 1u);
    EXPECT_EQ(fragments[0]->GetID(), 8);
    Ids nodes, bonds;
    for (ZVXNode* n : ChildrenOf<ZVXNode>(fragments[0]))
        nodes.push_back(n->GetID());
    for (ZVXBond* b : ChildrenOf<ZVXBond>(fragments[0])) {
        bonds.push_back(b->GetID());
        EXPECT_EQ(b->B, b->GetID() - 4);
        EXPECT_EQ(b->E, b->GetID() - 3);
    }
    EXPECT_EQ(nodes, (Ids{1, 2, 3}));
    EXPECT_EQ(bonds, (Ids{5, 6}));
    EXPECT_EQ(Node(fragments[0], 3)->Element, 8);
    EXPECT_EQ(Node(fragments[0], 3)->NodeType, kZVXNodeType_Element);
    EXPECT_EQ(Node(fragments[0], 2)->connectedBonds.size(), 2u);
}

TEST_F(LineNotationTree, ComponentsOfAMoleculeShareOneFragment)
{
    ZVXPage* page = Build("C.C");
    const auto fragments = ChildrenOf<ZVXFragment>(page);
    ASSERT_EQ(fragments.size(), 1u);
    EXPECT_EQ(ChildrenOf<ZVXNode>(fragments[0]).size(), 2u);
    EXPECT_TRUE(ChildrenOf<ZVXReactionStep>(page).empty());
}

TEST_F(LineNotationTree, ReactionRolesAndAtomMap)
{
    ZVXPage* page = Build("[CH3:1]C>>[CH3:1]O");
    const auto fragments = ChildrenOf<ZVXFragment>(page);
    const auto steps = ChildrenOf<ZVXReactionStep>(page);
    ASSERT_EQ(fragments.size(), 2u);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0]->GetID(), 4 + 2 + 3);
    EXPECT_EQ(steps[0]->ReactionStepReactants, (Ids{fragments[0]->GetID()}));
    EXPECT_EQ(steps[0]->ReactionStepProducts, (Ids{fragments[1]->GetID()}));
    EXPECT_TRUE(steps[0]->ReactionStepObjectsAboveArrow.empty());
    EXPECT_EQ(steps[0]->ReactionStepAtomMap, (std::vector<ZVXIDPair>{{1, 3}}));
    EXPECT_TRUE(Node(fragments[0], 1));
    EXPECT_TRUE(Node(fragments[1], 3));
    // The step comes after the fragments on the page.
    bool stepSeen = false;
    for (const auto& [tag, child] : page->Children()) {
        if (dynamic_cast<ZVXReactionStep*>(child))
            stepSeen = true;
        else
            EXPECT_FALSE(stepSeen);
    }

    page = Build("CN>O>CO");
    const auto withAgent = ChildrenOf<ZVXFragment>(page);
    ASSERT_EQ(withAgent.size(), 3u);
    const ZVXReactionStep* step = ChildrenOf<ZVXReactionStep>(page).at(0);
    EXPECT_EQ(step->ReactionStepReactants, (Ids{withAgent[0]->GetID()}));
    EXPECT_EQ(step->ReactionStepObjectsAboveArrow, (Ids{withAgent[1]->GetID()}));
    EXPECT_EQ(step->ReactionStepProducts, (Ids{withAgent[2]->GetID()}));
    EXPECT_EQ(Node(withAgent[1], 3)->Element, 8);
    // A map number on one atom only, or on three, gives no pair.
    EXPECT_TRUE(ChildrenOf<ZVXReactionStep>(Build("[CH3:1]C>>[CH3:2]O")).at(0)->ReactionStepAtomMap.empty());
    EXPECT_TRUE(ChildrenOf<ZVXReactionStep>(Build("[C:1][C:1]>>[CH3:1]O")).at(0)->ReactionStepAtomMap.empty());
}

TEST_F(LineNotationTree, BondOrdersAndDisplay)
{
    ZVXPage* page = Build("c1ncncn1");
    const auto bonds = ChildrenOf<ZVXBond>(ChildrenOf<ZVXFragment>(page).at(0));
    ASSERT_EQ(bonds.size(), 6u);
    for (const ZVXBond* b : bonds) {
        EXPECT_EQ(b->Order, 128);
        EXPECT_EQ(b->Display, kZVXBondDisplay_Dash);
        EXPECT_EQ(b->Display2, kZVXBondDisplay_Dash);
    }
    const struct {
        const char* text;
        int order;
        int topology;
    } cases[] = {{"C=C", 2, 0},  {"C#C", 4, 0},  {"C-,=C", 3, 0}, {"C-,:C", 0x81, 0}, {"C=,:C", 0x82, 0},
                 {"C~C", -1, 0}, {"C@C", -1, 1}, {"C!@C", -1, 2}, {"C/C", 1, 0},      {"C-C", 1, 0}};
    for (const auto& c : cases) {
        if (std::string(c.text) == "C/C")
            continue;  // an unused mark is refused by the parser
        const ZVXBond* b = ChildrenOf<ZVXBond>(ChildrenOf<ZVXFragment>(Build(c.text)).at(0)).at(0);
        EXPECT_EQ(b->Order, c.order) << c.text;
        EXPECT_EQ(b->Topology, c.topology) << c.text;
        EXPECT_EQ(b->Display, kZVXBondDisplay_Solid) << c.text;
    }
}

TEST_F(LineNotationTree, AtomAttributes)
{
    ZVXPage* page = Build("[NH4+].[13CH3:2][O-2].[CO2Et].[C,N;D3].*");
    const ZVXFragment* f = ChildrenOf<ZVXFragment>(page).at(0);
    const ZVXNode* ammonium = Node(f, 1);
    EXPECT_EQ(ammonium->Charge, 1 << 24);
    EXPECT_EQ(ammonium->NumHydrogens, 4);
    EXPECT_EQ(ammonium->Element, 7);
    const ZVXNode* labelledCarbon = Node(f, 2);
    EXPECT_EQ(labelledCarbon->Isotope, 13);
    EXPECT_EQ(labelledCarbon->NumHydrogens, 3);
    EXPECT_EQ(Node(f, 3)->Charge, -2 * (1 << 24));

    const ZVXNode* text = Node(f, 4);
    EXPECT_EQ(text->NodeType, kZVXNodeType_Unspecified);
    const auto labels = ChildrenOf<ZVXText>(text);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text.Text(), "CO2Et");
    EXPECT_TRUE(labels[0]->text.Styles().empty());

    const ZVXNode* list = Node(f, 5);
    EXPECT_EQ(list->NodeType, kZVXNodeType_ElementList);
    ASSERT_TRUE(list->ElementList);
    EXPECT_EQ(*list->ElementList, (std::vector<std::int16_t>{6, 7}));
    EXPECT_EQ(list->substituentsKind, ZVXNode::kZVXProp_Node_SubstituentsExactly);
    EXPECT_EQ(list->substituentsCount, 3);

    const ZVXNode* any = Node(f, 6);
    EXPECT_EQ(any->NodeType, kZVXNodeType_Unspecified);
    EXPECT_EQ(ChildrenOf<ZVXText>(any).at(0)->text.Text(), "A");

    // A lone carbon is drawn with its label.
    const ZVXNode* methane = Node(ChildrenOf<ZVXFragment>(Build("C")).at(0), 1);
    EXPECT_EQ(methane->NodeType, kZVXNodeType_Unspecified);
    EXPECT_EQ(ChildrenOf<ZVXText>(methane).at(0)->text.Text(), "CH4");
}

TEST_F(LineNotationTree, HydrogenCountsOfUnbracketedAtoms)
{
    // N with bond sum 4, halogens with a bond, and everything else unstated.
    const ZVXFragment* f = ChildrenOf<ZVXFragment>(Build("C=N(C)C.CCl.Br.CO.CN")).at(0);
    const struct {
        int id;
        std::uint16_t hydrogens;
    } cases[] = {{2, 1},
                 {1, ZVXNode::kNoHydrogenCount},
                 {6, 0},
                 {7, ZVXNode::kNoHydrogenCount},
                 {9, ZVXNode::kNoHydrogenCount},
                 {11, ZVXNode::kNoHydrogenCount}};
    for (const auto& c : cases)
        EXPECT_EQ(Node(f, c.id)->NumHydrogens, c.hydrogens) << "node " << c.id;
}

TEST_F(LineNotationTree, StereoOrderingsBecomeBondIds)
{
    // Four atoms, three bonds: bond j has id 4 + j + 2.
    const ZVXFragment* f = ChildrenOf<ZVXFragment>(Build("F[C@@H](Cl)Br")).at(0);
    const ZVXNode* centre = Node(f, 2);
    ASSERT_TRUE(centre->BondOrdering);
    EXPECT_EQ(*centre->BondOrdering, (Ids{6, 7, 8, 0}));
    EXPECT_EQ(centre->Geometry, kZVXAtomGeometry_Tetrahedral);
    EXPECT_EQ(centre->NumHydrogens, ZVXNode::kNoHydrogenCount);  // the stereo hydrogen stays implicit

    // A stated count that is not the implicit one is kept.
    EXPECT_EQ(Node(ChildrenOf<ZVXFragment>(Build("F[C@@H2](Cl)Br")).at(0), 2)->NumHydrogens, 2);

    const ZVXFragment* alkene = ChildrenOf<ZVXFragment>(Build("F/C=C/F")).at(0);
    const auto bonds = ChildrenOf<ZVXBond>(alkene);
    ASSERT_EQ(bonds.size(), 3u);
    const ZVXBond* dbl = bonds[1];
    ASSERT_TRUE(dbl->BondCircularOrdering);
    EXPECT_EQ(*dbl->BondCircularOrdering, (Ids{6, 0, 8, 0}));
    EXPECT_EQ(dbl->Order, kZVXBondOrder_Double);
    EXPECT_EQ(bonds[0]->Order, kZVXBondOrder_Single);
}

// A centre of two bonds, one hydrogen and a lone pair has its hydrogen drawn, in the ordering's
// last place, so that a wedge can show its configuration; a centre of three bonds keeps its
// hydrogen or lone pair implicit.
TEST_F(LineNotationTree, ATwoBondCentresHydrogenIsDrawn)
{
    // Eight atoms and eight bonds (ids 10 to 17); the fragment takes 19, the hydrogen 20, its bond 21.
    const struct {
        const char* smiles;
        Ids ordering;
    } cases[] = {{"C[P@H]c1ccccc1", {10, 0, 11, 21}},
                 {"C[P@@H]c1ccccc1", {10, 11, 0, 21}},
                 {"C[As@H]c1ccccc1", {10, 0, 11, 21}}};
    for (const auto& c : cases) {
        const ZVXFragment* f = ChildrenOf<ZVXFragment>(Build(c.smiles)).at(0);
        const ZVXNode* centre = Node(f, 2);
        ASSERT_TRUE(centre->BondOrdering) << c.smiles;
        EXPECT_EQ(*centre->BondOrdering, c.ordering) << c.smiles;
        EXPECT_EQ(centre->NumHydrogens, 0) << c.smiles;
        const ZVXNode* hydrogen = Node(f, 20);
        ASSERT_TRUE(hydrogen) << c.smiles;
        EXPECT_EQ(hydrogen->Element, 1);
        const auto bonds = ChildrenOf<ZVXBond>(f);
        ASSERT_EQ(bonds.size(), 9u) << c.smiles;
        EXPECT_EQ(bonds.back()->GetID(), 21);
    }
    for (const char* smiles : {"C[P@](CC)c1ccccc1", "C[C@H](N)O", "C[PH]c1ccccc1"}) {
        const ZVXFragment* f = ChildrenOf<ZVXFragment>(Build(smiles)).at(0);
        for (const ZVXNode* node : ChildrenOf<ZVXNode>(f))
            EXPECT_NE(node->Element, 1) << smiles;
    }
}

}  // namespace

// Exchange trees read into the line-notation model, and written from there as SMILES and SLN.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXDocument.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "ZVXText.h"
#include "ffLineNotation.h"
#include "ffUtils.h"
#include "ffWriteLineNotation.h"
#include "qkPeriodicTable.h"

namespace {

class TreeToLineNotation : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static qk::qkPeriodicTable table;
        table.LoadDefault();
        s_previous = qk::qkPeriodicTable::SetPTable(table);
    }
    // The suites after this one find the table they had.
    static void TearDownTestSuite() { qk::qkPeriodicTable::SetPTable(*s_previous); }
    static inline qk::qkPeriodicTable* s_previous = nullptr;

    TreeToLineNotation()
        : doc(new ZVXDocument(0))
        , page(doc->AddChild(std::make_unique<ZVXPage>(NextID())))
    {
    }

    std::int32_t NextID() { return nextID++; }

    ZVXFragment* Fragment(ZVXObject* parent = nullptr)
    {
        return (parent ? parent : page)->AddChild(std::make_unique<ZVXFragment>(NextID()));
    }
    ZVXNode* Node(ZVXObject* fragment, int element, ZVXNodeType type = kZVXNodeType_Element)
    {
        auto* node = fragment->AddChild(std::make_unique<ZVXNode>(NextID()));
        node->Element = static_cast<std::uint16_t>(element);
        node->NodeType = type;
        return node;
    }
    ZVXBond* Bond(ZVXObject* fragment, ZVXNode* begin, ZVXNode* end, std::int32_t order = 1)
    {
        auto* bond = fragment->AddChild(std::make_unique<ZVXBond>(NextID()));
        bond->Order = static_cast<ZVXBondOrder>(order);
        bond->Connects(begin, end);
        return bond;
    }
    // A chain of elements in one new fragment, single bonds unless given.
    std::vector<ZVXNode*> Chain(std::initializer_list<int> elements, std::vector<std::int32_t> orders = {})
    {
        ZVXFragment* fragment = Fragment();
        std::vector<ZVXNode*> nodes;
        for (int e : elements) {
            nodes.push_back(Node(fragment, e));
            if (nodes.size() > 1) {
                const std::size_t i = nodes.size() - 2;
                Bond(fragment, nodes[i], nodes.back(), i < orders.size() ? orders[i] : 1);
            }
        }
        return nodes;
    }
    std::vector<ZVXNode*> Ring(std::initializer_list<int> elements, std::int32_t order = 1)
    {
        std::vector<ZVXNode*> nodes = Chain(elements, std::vector<std::int32_t>(elements.size(), order));
        Bond(nodes.front()->GetParent(), nodes.back(), nodes.front(), order);
        return nodes;
    }
    ZVXReactionStep* Step()
    {
        auto* step = page->AddChild(std::make_unique<ZVXReactionStep>(NextID()));
        return step;
    }

    // A multiple group over the nodes with two bracket graphics; the crossing bonds go to the
    // first and the second bracket.
    ZVXBracketedGroup* Brackets(const std::vector<ZVXNode*>& enclosed, double repeat,
                                const std::vector<ZVXBond*>& firstCrossing, const std::vector<ZVXBond*>& secondCrossing)
    {
        auto* group = page->AddChild(std::make_unique<ZVXBracketedGroup>(NextID()));
        group->BracketUsage = kZVXBracketUsage_MultipleGroup;
        group->RepeatCount = repeat;
        for (ZVXNode* node : enclosed)
            group->BracketedObjectIDs.push_back(node->GetID());
        for (const auto* crossing : {&firstCrossing, &secondCrossing}) {
            auto* graphic = page->AddChild(std::make_unique<ZVXGraphic>(NextID()));
            auto* attachment = group->AddChild(std::make_unique<ZVXBracketAttachment>(NextID()));
            attachment->GraphicID = graphic->GetID();
            for (ZVXBond* bond : *crossing) {
                auto* crossingBond = attachment->AddChild(std::make_unique<ZVXCrossingBond>(NextID()));
                crossingBond->BondID = bond->GetID();
            }
        }
        return group;
    }

    LineNotationMol Read() const { return LineNotationMol(doc.get()); }
    std::string Smiles() const { return Read().AsSMILES(false, nullptr); }

    std::unique_ptr<ZVXDocument> doc;
    ZVXPage* page;
    std::int32_t nextID = 1;
};

TEST_F(TreeToLineNotation, NoPageOrNoTreeGivesAnEmptyMolecule)
{
    EXPECT_TRUE(LineNotationMol(static_cast<const ZVXObject*>(nullptr)).atoms.empty());
    ZVXDocument empty(0);
    const LineNotationMol mol(&empty);
    EXPECT_TRUE(mol.atoms.empty());
    EXPECT_EQ(mol.reactantEnd, -1);
    EXPECT_EQ(mol.productStart, -1);
}

TEST_F(TreeToLineNotation, FragmentsWithoutStepAreComponents)
{
    Chain({6});
    Chain({8});
    const LineNotationMol mol = Read();
    ASSERT_EQ(mol.atoms.size(), 2u);
    EXPECT_EQ(mol.reactantEnd, -1);
    EXPECT_EQ(mol.productStart, -1);
    EXPECT_TRUE(mol.componentAtomStarts.empty());
    EXPECT_EQ(mol.AsSMILES(false, nullptr), "C.O");
}

TEST_F(TreeToLineNotation, WrittenStructures)
{
    {
        ZVXFragment* f = Fragment();  // urea: N, C, O (double bond), N
        ZVXNode* n1 = Node(f, 7);
        ZVXNode* c = Node(f, 6);
        ZVXNode* o = Node(f, 8);
        ZVXNode* n2 = Node(f, 7);
        Bond(f, n1, c);
        Bond(f, c, o, 2);
        Bond(f, c, n2);
        EXPECT_EQ(Smiles(), "NC(N)=O");
        page->DeleteChild(f);
    }
    {
        Chain({8, 6, 6, 7});  // 2-aminoethanol
        EXPECT_EQ(Smiles(), "OCCN");
        EXPECT_EQ(Read().AsSLN(), "OCCN");
        page->DeleteChild(page->ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).begin()->second);
    }
    {
        Ring({6, 8, 6, 6, 8, 6});  // 1,4-dioxane
        EXPECT_EQ(Smiles(), "C1OCCOC1");
        EXPECT_EQ(Read().AsSLN(), "C[1]OCCOC@1");
        page->DeleteChild(page->ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).begin()->second);
    }
    {
        Ring({6, 7, 6, 7, 6, 7}, kZVXBondOrder_OneHalf);  // 1,3,5-triazine from "1.5" bonds
        const LineNotationMol mol = Read();
        for (const LineNotationBond& b : mol.bonds)
            EXPECT_EQ(b.type, 11);
        EXPECT_EQ(mol.AsSMILES(false, nullptr), "c1ncncn1");
        page->DeleteChild(page->ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).begin()->second);
    }
    {
        std::vector<ZVXNode*> pyrrole = Ring({6, 6, 6, 7, 6}, kZVXBondOrder_OneHalf);
        pyrrole[3]->NumHydrogens = 1;
        EXPECT_EQ(Smiles(), "c1c[nH]cc1");
    }
}

TEST_F(TreeToLineNotation, ChargesIsotopesAndHydrogens)
{
    struct Case {
        int element, charge, isotope, hydrogens;
        const char* smiles;
        const char* sln;
    };
    const Case cases[] = {
        {7, 1, 0, 4, "[NH4+]", "N[+]H4"}, {8, -2, 0, 0, "[O-2]", "O[-2]"},    {6, 0, 13, -1, "[13CH4]", "C[I=13]H4"},
        {6, 0, 0, -1, "C", "C"},          {26, 3, 0, -1, "[Fe+3]", "Fe[+3]"},
    };
    for (const Case& c : cases) {
        ZVXFragment* f = Fragment();
        ZVXNode* node = Node(f, c.element);
        node->Charge = c.charge * ZVXNode::kChargeUnit;
        node->Isotope = static_cast<std::int16_t>(c.isotope);
        if (c.hydrogens >= 0)
            node->NumHydrogens = static_cast<std::uint16_t>(c.hydrogens);
        const LineNotationMol mol = Read();
        ASSERT_EQ(mol.atoms.size(), 1u);
        EXPECT_EQ(mol.atoms[0].charge, c.charge);
        EXPECT_EQ(mol.AsSMILES(false, nullptr), c.smiles);
        EXPECT_EQ(mol.AsSLN(), c.sln) << c.smiles;
        page->DeleteChild(f);
    }
}

TEST_F(TreeToLineNotation, RadicalCarbonKeepsItsHydrogens)
{
    // Ethyl radical: the radical centre has two hydrogens, not none.
    std::vector<ZVXNode*> ethyl = Chain({6, 6});
    ethyl[1]->Radical = kZVXRadical_Doublet;
    const LineNotationMol mol = Read();
    EXPECT_EQ(mol.atoms[1].valence, 3);
    EXPECT_EQ(mol.atoms[1].hCount, 2);
    EXPECT_EQ(mol.AsSMILES(false, nullptr), "C[CH2]");

    ethyl[1]->Radical = kZVXRadical_Triplet;  // methylene-like: one hydrogen
    EXPECT_EQ(Smiles(), "C[CH]");
}

TEST_F(TreeToLineNotation, BondOrdersAndDativeBonds)
{
    const std::vector<std::pair<std::int32_t, int>> orders = {
        {1, 1},    {2, 2},     {3, 8},   {4, 3},    {0x100, 3},  {0x80, 11},
        {0x81, 9}, {0x82, 10}, {-1, 12}, {0x40, 1}, {0x2000, 1}, {0x8000, 1},
    };
    for (const auto& [order, type] : orders) {
        Chain({6, 6}, {order});
        const LineNotationMol mol = Read();
        ASSERT_EQ(mol.bonds.size(), 1u);
        EXPECT_EQ(mol.bonds[0].type, type) << std::hex << order;
        page->DeleteChild(page->ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).begin()->second);
    }
    {
        std::vector<ZVXNode*> wavy = Chain({6, 6}, {2});
        dynamic_cast<ZVXBond*>(wavy[0]->connectedBonds[0])->Display = kZVXBondDisplay_Wavy;
        EXPECT_EQ(Read().bonds[0].type, 13);
        page->DeleteChild(wavy[0]->GetParent());
    }

    struct Dative {
        int donor, acceptor, type, donorCharge, acceptorCharge;
        bool valencesRaised;
        int acceptorValence;  // -2: as read without the mark
    };
    const Dative datives[] = {
        {16, 8, 2, 0, 0, true, -2},  // S -> O: a double bond
        {7, 6, 1, 1, -1, false, -2},  // N -> C: charges
        {26, 6, 1, 0, 0, false, -1},  // metal -> C: the carbon's valence marked
    };
    for (const Dative& d : datives) {
        std::vector<ZVXNode*> pair = Chain({d.donor, d.acceptor}, {kZVXBondOrder_Dative});
        const LineNotationMol mol = Read();
        ASSERT_EQ(mol.bonds.size(), 1u);
        EXPECT_EQ(mol.bonds[0].type, d.type);
        EXPECT_EQ(mol.atoms[0].charge, d.donorCharge);
        EXPECT_EQ(mol.atoms[1].charge, d.acceptorCharge);
        const int raise = d.valencesRaised ? 1 : 0;
        EXPECT_EQ(mol.atoms[0].valence, SBO(pair[0], true) + raise);
        if (d.acceptorValence == -1)
            EXPECT_EQ(mol.atoms[1].valence, -1);
        else
            EXPECT_EQ(mol.atoms[1].valence, SBO(pair[1], true) + raise);
        page->DeleteChild(pair[0]->GetParent());
    }
}

TEST_F(TreeToLineNotation, NodeKinds)
{
    ZVXFragment* f = Fragment();
    ZVXNode* heavy = Node(f, 110);  // beyond the elements the model names
    ZVXNode* list = Node(f, 0, kZVXNodeType_ElementList);
    list->ElementList = std::make_unique<std::vector<std::int16_t>>(std::vector<std::int16_t>{7, 8});
    list->notList = true;
    ZVXNode* labelled = Node(f, 0, kZVXNodeType_Unspecified);
    labelled->AddChild(std::make_unique<ZVXText>(NextID(), "CO2Et"));
    ZVXNode* point = Node(f, 0, kZVXNodeType_ExternalConnectionPoint);
    ZVXNode* query = Node(f, 6);
    query->substituentsKind = ZVXNode::kZVXProp_Node_SubstituentsExactly;
    query->substituentsCount = 3;
    query->RingBondCount = kZVXRingBondCount_NoRingBonds;
    (void)heavy;
    (void)point;

    const LineNotationMol mol = Read();
    ASSERT_EQ(mol.atoms.size(), 5u);
    EXPECT_EQ(mol.atoms[0].element, 0);
    EXPECT_EQ(mol.atoms[1].elementList, (std::vector<std::int16_t>{7, 8}));
    EXPECT_TRUE(mol.atoms[1].elementListIsNot);
    EXPECT_EQ(mol.atoms[2].label, "CO2Et");
    EXPECT_EQ(mol.atoms[3].label, "*");  // a connection point outside any node is an atom
    EXPECT_EQ(mol.atoms[4].substituents, 3);
    EXPECT_EQ(mol.atoms[4].ringBondCount, 0);
    EXPECT_EQ(mol.AsSMILES(false, nullptr), "[].[!#7&!#8].[CO2Et].[*].[C;!R;D3]");
}

TEST_F(TreeToLineNotation, FreeSitesCountOnTopOfTheDrawnNeighbours)
{
    for (const auto& [freeSites, substituents] : std::vector<std::pair<int, int>>{{0, 1}, {2, 3}}) {
        std::vector<ZVXNode*> pair = Chain({6, 8});
        pair[0]->substituentsKind = ZVXNode::kZVXProp_Node_FreeSites;
        pair[0]->substituentsCount = static_cast<std::int8_t>(freeSites);
        EXPECT_EQ(Read().atoms[0].substituents, substituents) << freeSites;
        page->DeleteChild(pair[0]->GetParent());
    }
}

TEST_F(TreeToLineNotation, NicknameNodesBecomeTheirInnerAtoms)
{
    // A carbon bonded to a nickname node "OMe" whose fragment holds O, C and the connection
    // point bonded to the O.
    ZVXFragment* outer = Fragment();
    ZVXNode* carbon = Node(outer, 6);
    ZVXNode* nickname = Node(outer, 0, kZVXNodeType_Nickname);
    nickname->AddChild(std::make_unique<ZVXText>(NextID(), "OMe"));
    ZVXFragment* inner = Fragment(nickname);
    ZVXNode* point = Node(inner, 0, kZVXNodeType_ExternalConnectionPoint);
    ZVXNode* oxygen = Node(inner, 8);
    ZVXNode* methyl = Node(inner, 6);
    Bond(inner, point, oxygen);
    Bond(inner, oxygen, methyl);
    Bond(outer, carbon, nickname);

    const LineNotationMol mol = Read();
    ASSERT_EQ(mol.atoms.size(), 3u);
    EXPECT_EQ(mol.atoms[1].element, 8);
    ASSERT_EQ(mol.bonds.size(), 2u);
    EXPECT_EQ(mol.bonds[1].atom1, 0);
    EXPECT_EQ(mol.bonds[1].atom2, 1);  // the outer bond ends on the interior oxygen
    EXPECT_EQ(mol.AsSMILES(false, nullptr), "COC");
}

TEST_F(TreeToLineNotation, ReactionRolesAndAtomMaps)
{
    std::vector<ZVXNode*> reactant = Chain({6, 7});
    std::vector<ZVXNode*> agent = Chain({8});
    std::vector<ZVXNode*> product = Chain({6, 8});
    ZVXReactionStep* step = Step();
    step->ReactionStepReactants = {reactant[0]->GetParent()->GetID()};
    step->ReactionStepObjectsAboveArrow = {agent[0]->GetParent()->GetID(), 999};  // 999: unknown
    step->ReactionStepProducts = {product[0]->GetParent()->GetID()};
    // A pair with a node that is not read takes no number.
    step->ReactionStepAtomMap = {{reactant[0]->GetID(), product[0]->GetID()}, {agent[0]->GetID(), 23456}};
    // A later step sets no roles but adds its pairs.
    ZVXReactionStep* later = Step();
    later->ReactionStepReactants = {product[0]->GetParent()->GetID()};
    later->ReactionStepAtomMap = {{product[1]->GetID(), reactant[1]->GetID()}};

    const LineNotationMol mol = Read();
    ASSERT_EQ(mol.atoms.size(), 5u);
    EXPECT_EQ(mol.reactantEnd, 2);
    EXPECT_EQ(mol.productStart, 3);
    EXPECT_EQ(mol.reactantBondEnd, -1);
    EXPECT_EQ(mol.productBondStart, -1);
    EXPECT_EQ(mol.atoms[0].aaMap, 1);
    EXPECT_EQ(mol.atoms[3].aaMap, 1);
    EXPECT_EQ(mol.atoms[1].aaMap, 2);
    EXPECT_EQ(mol.atoms[4].aaMap, 2);
    EXPECT_EQ(mol.atoms[2].aaMap, -1);
    EXPECT_EQ(mol.AsSMILES(false, nullptr), "[CH3:1][NH2:2]>O>[CH3:1][OH:2]");
    EXPECT_EQ(mol.AsSLN(), "CH3NH2.O.CH3OH");  // SLN writes no maps, but they bracket
}

TEST_F(TreeToLineNotation, StepWithAgentsAloneReadsThemOnce)
{
    std::vector<ZVXNode*> agent = Chain({8});
    Step()->ReactionStepObjectsAboveArrow = {agent[0]->GetParent()->GetID()};
    const LineNotationMol mol = Read();
    EXPECT_EQ(mol.atoms.size(), 1u);
    EXPECT_EQ(mol.reactantEnd, 0);
    EXPECT_EQ(mol.productStart, 1);
    EXPECT_EQ(mol.AsSMILES(false, nullptr), ">O>");
}

TEST_F(TreeToLineNotation, SelfBondsAreDropped)
{
    std::vector<ZVXNode*> pair = Chain({6, 8});
    Bond(pair[0]->GetParent(), pair[0], pair[0]);
    const LineNotationMol mol = Read();
    EXPECT_EQ(mol.bonds.size(), 1u);
    EXPECT_EQ(mol.AsSMILES(false, nullptr), "CO");
}

TEST_F(TreeToLineNotation, MultipleGroupsAreSpelledOut)
{
    {
        // Three hydroxyls on one carbon, drawn once in brackets crossed on one side.
        ZVXFragment* f = Fragment();
        ZVXNode* c = Node(f, 6);
        ZVXNode* o = Node(f, 8);
        ZVXBond* co = Bond(f, c, o);
        Brackets({o}, 3, {co}, {});
        const LineNotationMol mol = Read();
        ASSERT_EQ(mol.atoms.size(), 4u);
        ASSERT_EQ(mol.bonds.size(), 3u);
        for (const LineNotationBond& b : mol.bonds) {
            EXPECT_EQ(b.atom1, 0);
            EXPECT_EQ(mol.atoms[static_cast<std::size_t>(b.atom2)].element, 8);
        }
        EXPECT_EQ(mol.atoms[0].bonds, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(mol.AsSMILES(false, nullptr), "OC(O)O");
        page->DeleteChild(f);
        while (!page->ContainedObjects(kZVXObj_BracketedGroup).empty())
            page->DeleteChild(page->ContainedObjects(kZVXObj_BracketedGroup).begin()->second);
    }
    {
        // A chain unit between two crossed brackets, three times: pentane from C-[C]3-C. A
        // count of 2.5 gives three units too; 1 leaves the drawing as it is.
        for (const auto& [repeat, smiles] :
             std::vector<std::pair<double, std::string>>{{3, "CCCCC"}, {2.5, "CCCCC"}, {2.4, "CCCC"}, {1, "CCC"}}) {
            std::vector<ZVXNode*> chain = Chain({6, 6, 6});
            Brackets({chain[1]}, repeat, {chain[0]->connectedBonds[0]}, {chain[2]->connectedBonds[0]});
            EXPECT_EQ(Smiles(), smiles) << repeat;
            page->DeleteChild(chain[0]->GetParent());
            page->DeleteChild(page->ContainedObjects(kZVXObj_BracketedGroup).begin()->second);
        }
    }
    {
        // Groups that are not multiple groups stay as drawn.
        std::vector<ZVXNode*> chain = Chain({6, 6, 6});
        Brackets({chain[1]}, 3, {chain[0]->connectedBonds[0]}, {chain[2]->connectedBonds[0]})->BracketUsage =
            kZVXBracketUsage_SRU;
        EXPECT_EQ(Smiles(), "CCC");
    }
}

// SMILES read into a tree by the parser and written back from the tree: the same structures
// (checked once against an independent toolkit), stereo included.
TEST_F(TreeToLineNotation, ParsedSmilesWrittenBack)
{
    struct Case {
        const char* read;
        const char* smiles;
        const char* sln;
    };
    const Case cases[] = {
        {"F/C=C/F", "F/C=C/F", "FC=[S=I]CF"},
        {"F/C=C\\F", "F/C=C\\F", "FC=[S=N]CF"},
        {"C/C=C/C=C/C", "C/C=C/C=C/C", "CC=[S=I]CC=[S=I]CC"},
        {"F[C@@H](Cl)Br", "F[C@H](Br)Cl", "FC[S=I]H(Br)Cl"},
        {"[C@@H](F)(Cl)Br", "F[C@@H](Br)Cl", "FC[S=N]H(Br)Cl"},
        {"N[C@@H](C)C(=O)O", "N[C@H](C(O)=O)C", "NC[S=I]H(C(O)=O)C"},
        {"C1CC[C@H]2CCCC[C@@H]2C1", "[C@@H]12CCCC[C@H]1CCCC2", "C[4:S=N]HCCCCC[S=I]H@4CCCC@4"},
        {"c1ccccc1-c1ccccc1", "c1(-c2ccccc2)ccccc1", "C[6](C[7]::C:C:C:C:C@7):C:C:C:C:C:@6"},
        {"[NH4+].[Cl-]", "[NH4+].[Cl-]", "N[+]H4.Cl[-]"},
        {"[13CH4]", "[13CH4]", "C[I=13]H4"},
        {"OC(=O)C[N+](C)(C)C", "OC(C[N+](C)(C)C)=O", "OC(CN[+](C)(C)C)=O"},
        {"C1=C/CCCCCC/1", "C1=C/CCCCCC/1", "C[1]=[S=N]CCCCCCC@1"},
        {"[CH3:1]C>>[CH3:1]O", "[CH3:1]C>>[CH3:1]O", "CH3C.CH3O"},
        {"CN>O>CO", "CN>O>CO", "CN.O.CO"},
        {"C[S](=O)(=O)C", "CS(=O)(C)=O", "CS(=O)(C)=O"},
        {"CS(C)(=O)=O", "CS(C)(=O)=O", "CS(C)(=O)=O"},
        {"O=[N+]([O-])c1ccccc1", "O=[N+](c1ccccc1)[O-]", "O=N[+](C[4]::C:C:C:C:C@4)O[-]"},
        {"c1ccc2[nH]ccc2c1", "c1([nH]cc2)c2cccc1", "C[4](:N:C:C[7]):C:@7:C:C:C:C:@4"},
        {"C#N", "C#N", "C#N"},
        {"[Na+].[O-]C(=O)C", "[O-]C(C)=O.[Na+]", "O[-]C(C)=O.Na[+]"},
        {"C[C@H]1CC[C@@H](C)CC1", "C[C@H]1CC[C@H](CC1)C", "CC[2:S=I]HCCC[S=I]H(CC@2)C"},
        {"Cl/C=C/C(/F)=C/Br", "Cl/C=C/C(F)=C/Br", "ClC=[S=I]CC(F)=[S=I]CBr"},
        {"c1cc[se]c1", "c1c[se]cc1", "C[1]:C:Se:C:C:@1"},
        {"[2H]C([2H])([2H])O", "[2H]C([2H])(O)[2H]", "H[I=2]C(H[I=2])(O)-H[I=2]"},
        {"CC=CC", "CC=CC", "CC=CC"},
    };
    for (const Case& c : cases) {
        const LineNotationMol parsed(c.read, SMILES);
        const std::unique_ptr<ZVXObject> tree(parsed.MakeDocument());
        LineNotationMol mol(tree.get());
        EXPECT_EQ(mol.AsSMILES(false, nullptr), c.smiles) << c.read;
        EXPECT_EQ(mol.AsSMILES(false, nullptr), c.smiles) << "second write of " << c.read;
        EXPECT_EQ(mol.AsSLN(), c.sln) << c.read;
    }
}

// The hydrogen that opening the text drew at a two-bond phosphane, arsane or sulfur centre (for
// its wedge) is written back as the centre's own hydrogen, with the configuration read: "[P@@H]",
// not "[P@@]([H])". A hydrogen the text gave as an atom stays one.
TEST_F(TreeToLineNotation, DrawnCentreHydrogensAreWrittenAsTheCentresOwn)
{
    const struct {
        const char* read;
        const char* smiles;
    } cases[] = {
        {"C[P@@H]c1ccccc1", "C[P@@H]c1ccccc1"},
        {"C[P@H]c1ccccc1", "C[P@H]c1ccccc1"},
        {"[P@@H](C)c1ccccc1", "C[P@@H]c1ccccc1"},
        {"c1ccccc1[P@H]C", "C[P@@H]c1ccccc1"},
        {"CC[As@H]c1ccccc1", "CC[As@H]c1ccccc1"},
        {"C[S@@H+]c1ccccc1", "C[S@@H+]c1ccccc1"},
        {"CC1CC[P@@H]C1", "CC1CC[P@@H]C1"},
        {"C[P@H]C[P@@H]C", "C[P@H]C[P@@H]C"},
        {"[H]P(C)c1ccccc1", "[H]P(c1ccccc1)C"},
        {"C[P@](CC)c1ccccc1", "C[P@@](c1ccccc1)CC"},
        // Two hydrogens at one centre make no stereocentre: neither is folded, none is lost.
        {"C[P@]([H])[H]", "C[P@@]([H])[H]"},
        {"C[P@@H]([H])", "C[P@@]([H])[H]"},
    };
    for (const auto& c : cases) {
        const LineNotationMol parsed(c.read, SMILES);
        const std::unique_ptr<ZVXObject> tree(parsed.MakeDocument());
        const LineNotationMol mol(tree.get());
        EXPECT_EQ(mol.AsSMILES(false, nullptr), c.smiles) << c.read;
    }
}

}  // namespace

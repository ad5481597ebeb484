// The hierarchical digraph: what growth makes of isotopes, aromatic rings, multiple bonds, lone
// pairs, ring closures and terminal atoms, and the orders and questions built on it.

#include "vrStereoCIPTestSupport.h"

#include "vrRingInfo.h"
#include "vrStereoTestSupport.h"

namespace {

using Node = hierarchicalDigraph;

vrStereoCIP Plain(const vrMolecule& mol) { return vrStereoCIP(mol, vrStereoCIP::kSpecifiedOnly, false, false, false); }

std::vector<const Node*> ChildrenWithAtom(const Node& node, int atom)
{
    std::vector<const Node*> out;
    for (const Node* c : node.Children())
        if (c->Atom() == atom)
            out.push_back(c);
    return out;
}

}  // namespace

TEST(vrStereoCIPDigraph, IsotopesCountOnlyAtLevelTwo)
{
    PerceptionsInstalled perceptions;
    // O[C@@H]([12CH3])C and O[C@@H]([13CH3])C: atom 2 is labelled, atom 3 is not.
    for (const auto& [name, sign] : {std::pair{"12C-propan-2-ol", -1}, std::pair{"13C-propan-2-ol", 1}}) {
        SCOPED_TRACE(name);
        std::unique_ptr<vrMolecule> mol = ListDrawing(name);
        // A fresh calculation per level: a difference found at level 2 is remembered for the
        // higher levels, whose values no longer carry the isotope.
        for (vrCIPRuleLevel level : {1, 2, 3, 4, 5}) {
            SCOPED_TRACE(level);
            vrStereoCIP cip = Plain(*mol);
            Node* root = cip.GetDigraph(1, false);
            root->SetRule(level);
            Node* labelled = root->DigraphOf(2);
            Node* plain = root->DigraphOf(3);
            ASSERT_TRUE(labelled && plain);
            EXPECT_EQ(level == 2 ? sign : 0, labelled->Compare(*plain, level));
            EXPECT_EQ(level == 2 ? -sign : 0, plain->Compare(*labelled, level));
            if (level == 2)
                EXPECT_NEAR(6.0 + ((sign > 0 ? 13.0 : 12.0) - 12.011) / 100.0, labelled->Value(), 1e-4);
            else
                EXPECT_EQ(6.0, labelled->Value());
        }
    }
}

TEST(vrStereoCIPDigraph, AromaticNeighboursAreAveragedIntoOneDuplicate)
{
    PerceptionsInstalled perceptions;
    struct Case {
        const char* name;
        int atom;
        double value;
    };
    // A toluene ring CH, and the carbon of pyridine next to the nitrogen.
    for (const Case& c : {Case{"toluene", 2, 6.0}, Case{"pyridine", 2, 6.5}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<vrMolecule> mol = CaseDrawing(c.name);
        vrStereoCIP cip = Plain(*mol);
        const Node& root = *cip.GetDigraph(c.atom, false);
        ASSERT_EQ(4u, root.Children().size());
        int averaged = 0;
        for (const Node* child : root.Children()) {
            if (child->IsLeaf()) {
                EXPECT_EQ(-1, child->Atom()) << "no duplicate of a ring neighbour";
            }
            if (child->Atom() == -1 && child->Value() > 1.0) {
                ++averaged;
                EXPECT_DOUBLE_EQ(c.value, child->Value());
                EXPECT_EQ(1, child->GetDuplicatedDistance());
                ASSERT_EQ(3u, child->Children().size());
                for (const Node* p : child->Children())
                    EXPECT_EQ(0.0, p->Value());
            }
        }
        EXPECT_EQ(1, averaged);
    }
}

TEST(vrStereoCIPDigraph, MultipleBondsAndLonePairs)
{
    PerceptionsInstalled perceptions;
    {
        // CC=O from the carbonyl carbon: a duplicate oxygen two levels further, and the oxygen
        // node's duplicate of the carbon at the oxygen's own depth.
        std::unique_ptr<vrMolecule> mol = CaseDrawing("acetaldehyde");
        vrStereoCIP cip = Plain(*mol);
        const Node& root = *cip.GetDigraph(1, false);
        const std::vector<const Node*> oxygens = ChildrenWithAtom(root, 2);
        ASSERT_EQ(2u, oxygens.size());
        const Node* full = oxygens[0]->IsLeaf() ? oxygens[1] : oxygens[0];
        const Node* duplicate = oxygens[0]->IsLeaf() ? oxygens[0] : oxygens[1];
        EXPECT_FALSE(full->IsLeaf());
        EXPECT_TRUE(duplicate->IsLeaf());
        EXPECT_EQ(2, duplicate->GetDuplicatedDistance());
        const std::vector<const Node*> back = ChildrenWithAtom(*full, 1);
        ASSERT_EQ(1u, back.size());
        EXPECT_EQ(1, back[0]->GetDuplicatedDistance());
    }
    {
        // CS(=O)C: no duplicate for S=O, a lone pair instead, so four branches.
        std::unique_ptr<vrMolecule> mol = CaseDrawing("dimethyl sulfoxide");
        vrStereoCIP cip = Plain(*mol);
        const Node& root = *cip.GetDigraph(1, false);
        ASSERT_EQ(4u, root.Children().size());
        EXPECT_EQ(1u, ChildrenWithAtom(root, 2).size());
        const Node& lowest = *root.Children()[0];
        EXPECT_EQ(-1, lowest.Atom());
        EXPECT_EQ(0.0, lowest.Value());
        EXPECT_EQ(2, lowest.GetDuplicatedDistance());
    }
    {
        // CS(=O)(=O)C: neither duplicates nor a lone pair.
        std::unique_ptr<vrMolecule> mol = CaseDrawing("dimethyl sulfone");
        vrStereoCIP cip = Plain(*mol);
        const Node& root = *cip.GetDigraph(1, false);
        ASSERT_EQ(4u, root.Children().size());
        for (const Node* c : root.Children())
            EXPECT_FALSE(c->IsLeaf());
    }
}

TEST(vrStereoCIPDigraph, RingClosures)
{
    PerceptionsInstalled perceptions;
    {
        // Back at the root of cyclopropane: an ordinary node with three phantoms.
        std::unique_ptr<vrMolecule> mol = CaseDrawing("cyclopropane");
        vrStereoCIP cip = Plain(*mol);
        const Node* closure = cip.GetDigraph(0, false)->DigraphOf(1)->DigraphOf(2)->DigraphOf(0);
        ASSERT_TRUE(closure);
        EXPECT_FALSE(closure->IsLeaf());
        EXPECT_EQ(0, closure->GetDuplicatedDistance());
        EXPECT_EQ(nullptr, closure->Parent());
        ASSERT_EQ(3u, closure->Children().size());
        for (const Node* p : closure->Children())
            EXPECT_EQ(0.0, p->Value());
    }
    {
        // Back at another ancestor (the ring carbon of methylcyclopropane at depth 1): a
        // duplicate leaf at that depth.
        std::unique_ptr<vrMolecule> mol = CaseDrawing("methylcyclopropane");
        vrStereoCIP cip = Plain(*mol);
        const Node* closure = cip.GetDigraph(0, false)->DigraphOf(1)->DigraphOf(2)->DigraphOf(3)->DigraphOf(1);
        ASSERT_TRUE(closure);
        EXPECT_TRUE(closure->IsLeaf());
        EXPECT_EQ(1, closure->GetDuplicatedDistance());
    }
}

TEST(vrStereoCIPDigraph, TerminalHalogensAlkaliMetalsAndHydrogensHaveNoPhantoms)
{
    PerceptionsInstalled perceptions;
    for (const char* name : {"fluorochlorobromomethane", "methylsodium"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<vrMolecule> mol = FixtureDrawing(name[0] == 'f' ? "cip_smiles.json" : "cip_cases.json", name);
        vrStereoCIP cip = Plain(*mol);
        const int centre = name[0] == 'f' ? 1 : 0;
        const Node& root = *cip.GetDigraph(centre, false);
        ASSERT_EQ(4u, root.Children().size());
        for (const Node* c : root.Children())
            EXPECT_TRUE(c->Children().empty()) << c->Atom();
    }
}

TEST(vrStereoCIPDigraph, OverrideChildrenOfAnAxisFlaggedNearRankLow)
{
    PerceptionsInstalled perceptions;
    // ClBrC=C=C(F)I with a wedge to F.
    auto mol =
        Drawn({{6, 0, 0}, {6, 1, 0}, {6, 2, 0}, {17, -0.5, 0.87}, {35, -0.5, -0.87}, {9, 2.5, 0.87}, {53, 2.5, -0.87}},
              {{0, 1, 2}, {1, 2, 2}, {0, 3}, {0, 4}, {2, 5, 1, 1}, {2, 6}});
    vrStereoCIP cip(*mol, vrStereoCIP::kUnspecifiedToo, false, false, false);
    ASSERT_TRUE(cip.GetChildrenOverride(1));
    const Node& root = *cip.GetDigraph(1, false);
    ASSERT_EQ(4u, root.Children().size());
    EXPECT_TRUE(root.Children()[0]->NearPair());
    EXPECT_TRUE(root.Children()[1]->NearPair());
    EXPECT_FALSE(root.Children()[2]->NearPair());
    EXPECT_FALSE(root.Children()[3]->NearPair());
}

TEST(vrStereoCIPDigraph, ZBeforeEAtRuleThree)
{
    PerceptionsInstalled perceptions;
    // C/C=C/[C@@](C)(O)/C=C\C: atom 2 leads to the E bond, atom 6 to the Z bond.
    std::unique_ptr<vrMolecule> mol = ListDrawing("Z-over-E centre");
    vrStereoCIP cip(*mol, vrStereoCIP::kUnspecifiedToo, false, false, true);
    Node& root = *cip.GetDigraph(3, false);
    EXPECT_EQ(3, root.Level());
    EXPECT_EQ(1, root.DigraphOf(6)->Compare(*root.DigraphOf(2), 3));
    EXPECT_EQ(0, root.DigraphOf(6)->Compare(*root.DigraphOf(2), 1));
}

TEST(vrStereoCIPDigraph, SpiroCentreWithTwoAlikeRingsIsOrdered)
{
    PerceptionsInstalled perceptions;
    // CC1CC12CC2C: the spiro atom 3 has a CH2 and a CH(CH3) in each ring.
    std::unique_ptr<vrMolecule> mol = CaseDrawing("dimethylspiropentane");
    vrStereoCIP cip = Plain(*mol);
    Node& root = *cip.GetDigraph(3, false);
    EXPECT_TRUE(root.IsOrdered());
    const std::vector<int> order = root.GetOrderedChildren();  // highest first
    const vrRingInfo& rings = *mol->GetRingInfo(vrRingInfo::kPerceiveAll);
    EXPECT_TRUE(vrAtomsAreInSameRing(rings, order[3], order[1])) << "children 0 and 2 in one ring";
    EXPECT_FALSE(vrAtomsAreInSameRing(rings, order[3], order[2]));
}

TEST(vrStereoCIPDigraph, Prochirality)
{
    PerceptionsInstalled perceptions;
    struct Case {
        const char* name;
        int atom;
        bool prochiral;
    };
    for (const Case& c : {Case{"ethanol", 1, true}, Case{"ethanol", 0, false}, Case{"propane", 1, false}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.atom));
        std::unique_ptr<vrMolecule> mol = CaseDrawing(c.name);
        vrStereoCIP cip = Plain(*mol);
        EXPECT_EQ(c.prochiral, cip.IsProchiral(c.atom));
    }
}

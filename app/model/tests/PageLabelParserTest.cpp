// Rebuilding a contracted label's structure from its nickname's definition page.

#include "AppModelTestBed.h"

#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXNode.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

// The definition as an exchange document: N, a point on N, C, a point on C, N-C; x 30 points
// apart; the point on C is of the connection kind given.
std::unique_ptr<ZVXDocument> Definition(std::int32_t secondPointKind)
{
    auto document = std::make_unique<ZVXDocument>(1);
    const int elements[] = {7, 0, 6, 0};
    for (int i = 0; i < 4; ++i) {
        auto* node = document->AddChild(std::make_unique<ZVXNode>(100 + i));
        if (elements[i] == 0) {
            node->NodeType = kZVXNodeType_ExternalConnectionPoint;
            node->ExternalConnectionType =
                static_cast<ZVXExternalConnectionType>(i == 3 ? secondPointKind : kConnectionUnspecified);
        } else {
            node->Element = static_cast<std::uint16_t>(elements[i]);
        }
        node->position2D.Set({30 * (i + 1) * 65536, 0});
    }
    const std::pair<int, int> bonds[] = {{0, 1}, {2, 3}, {0, 2}};
    std::int32_t id = 200;
    for (const auto& [b, e] : bonds) {
        auto* bond = document->AddChild(std::make_unique<ZVXBond>(id++));
        bond->B = 100 + b;
        bond->E = 100 + e;
    }
    return document;
}

class DefinitionIO : public TestDocumentIO {
public:
    const ZVXDocument* GetZVXDocumentObject(const ZvSelection&) override { return tree.get(); }
    std::unique_ptr<ZVXDocument> tree;
};

class Scaling : public TestTools {
public:
    void ScaleStructure(const ZvSelection&, double k) override { factors.push_back(k); }
    std::vector<double> factors;
};

class Contracting : public TestLabels {
public:
    void ExpandLabel(ZVObjectSet<ZVObject*>& objects, bool keep) override
    {
        expanded.push_back(objects.size());
        EXPECT_TRUE(keep);
    }
    void ContractLabel(ZVText& label, const ZVObjectSet<ZVObject*>& objects, bool) override
    {
        contractedLabel = &label;
        contracted = objects;
    }
    std::vector<std::size_t> expanded;
    ZVText* contractedLabel = nullptr;
    ZVObjectSet<ZVObject*> contracted;
};

struct PageLabelParserTest : ::testing::Test {
    TestServices services;
    std::shared_ptr<DefinitionIO> io = std::make_shared<DefinitionIO>();
    std::shared_ptr<Scaling> tools = std::make_shared<Scaling>();
    std::shared_ptr<Contracting> labels = std::make_shared<Contracting>();
    ScopedService<ZvDocumentIOService> ioSlot{ZvServices::DocumentIO(), io};
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    ScopedService<ZvTextObjectService> labelSlot{ZvServices::TextObjects(), labels};
    TestDocument document;
    Page& definition = document.NewPage();
    Page& target = document.NewPage();
    ZVAtom* labelled = nullptr;
    ZVBond* first = nullptr;
    ZVBond* second = nullptr;

    PageLabelParserTest()
    {
        // The definition page: one bond 300 units long.
        ZVAtom* a = definition.MakeZVAtom({0, 0, 0}, nullptr, -1);
        ZVAtom* b = definition.MakeZVAtom({300, 0, 0}, nullptr, -1);
        definition.MakeZVBond(a, b, 1, 1, -1, -1, -1);
        // The labelled atom with two outside bonds 600 long, in a fragment.
        ZVFragment* fragment = target.MakeZVFragment(-1);
        labelled = target.MakeZVAtom({1000, 1000, 0}, fragment, -1);
        labelled->SetLabel("Xx");
        ZVAtom* left = target.MakeZVAtom({400, 1000, 0}, fragment, -1);
        ZVAtom* right = target.MakeZVAtom({1600, 1000, 0}, fragment, -1);
        first = target.MakeZVBond(labelled, left, 1, 1, -1, -1, -1);
        second = target.MakeZVBond(labelled, right, 1, 1, -1, -1, -1);
        first->SetGroup(fragment);
        second->SetGroup(fragment);
        labelled->SetColor(ZVColor(RGBColor{0xFFFF, 0, 0}));
    }

    // The atoms read in: N carries its symbol as label, C none (the points are not atoms of
    // either kind).
    ZVAtom* NewAtom(bool nitrogen) const
    {
        for (ZVObject* object : target.GetObjects())
            if (auto* atom = dynamic_cast<ZVAtom*>(object); atom && atom != labelled && !atom->IsDeleted())
                if (atom->GetPos().y == 0 && atom->GetAtomType() != kAtomExternalConnection &&
                    atom->IsLabeled() == nitrogen)
                    return atom;
        return nullptr;
    }
};

TEST_F(PageLabelParserTest, TheDefinitionTakesTheOutsideBondsAtItsPointsAndIsContractedIntoTheLabel)
{
    io->tree = Definition(kConnectionDiamond);
    const std::size_t definitionObjects = definition.GetObjects().size();
    definition.UpdateLabelParser(*labelled);

    ASSERT_EQ(labels->expanded.size(), 1u);
    EXPECT_EQ(labels->expanded[0], definitionObjects) << "the definition page's objects";
    ASSERT_EQ(tools->factors.size(), 1u);
    EXPECT_DOUBLE_EQ(tools->factors[0], 2) << "the fragment's median 600 over the definition's 300";
    ASSERT_EQ(io->reads.size(), 1u);
    EXPECT_EQ(io->reads[0].first, 1);
    EXPECT_EQ(io->reads[0].second, 0);

    ZVAtom* n = NewAtom(true);
    ZVAtom* c = NewAtom(false);
    ASSERT_TRUE(n && c);
    // In order: the first outside bond goes to the atom of the first point, the second to the next.
    EXPECT_TRUE(first->GetAtom1() == n || first->GetAtom2() == n);
    EXPECT_TRUE(second->GetAtom1() == c || second->GetAtom2() == c);
    EXPECT_FALSE(first->GetAtom1() == labelled || first->GetAtom2() == labelled);

    // The points and their bonds are gone; what is left is N, C and their bond.
    EXPECT_EQ(labels->contractedLabel, labelled->GetLabel());
    EXPECT_EQ(labels->contracted.size(), 3u);
    for (ZVObject* object : labels->contracted) {
        EXPECT_FALSE(object->IsDeleted());
        EXPECT_EQ(object->GetOwnGroup(), labelled->GetOwnGroup());
        EXPECT_EQ(object->GetColor().red, 0xFFFF);
        if (auto* atom = dynamic_cast<ZVAtom*>(object)) {
            EXPECT_NE(atom->GetAtomType(), kAtomExternalConnection);
        }
    }
}

TEST_F(PageLabelParserTest, APointOfAnotherKindStaysAndTakesNoBond)
{
    // A polymer bead hands no bond on: only the first outside bond moves.
    io->tree = Definition(kConnectionPolymerBead);
    definition.UpdateLabelParser(*labelled);
    EXPECT_TRUE(second->GetAtom1() == labelled || second->GetAtom2() == labelled);
    EXPECT_EQ(labels->contracted.size(), 5u) << "N, C, the bead, their bonds";
}

TEST_F(PageLabelParserTest, ADefinitionWithoutABondLengthIsNotScaled)
{
    // No bonds and a bond length setting of 0: the definition's median is 0.
    Page& bare = document.NewPage();
    document.Settings()[kZVXProp_BondLength] = ZVVariant(0.0);
    io->tree = Definition(kConnectionDiamond);
    bare.UpdateLabelParser(*labelled);
    EXPECT_EQ(tools->factors, std::vector<double>{1});
}

TEST_F(PageLabelParserTest, AnUnlabelledAtomIsLeftAlone)
{
    ZVAtom* plain = target.MakeZVAtom({0, 0, 0}, nullptr, -1);
    io->tree = Definition(kConnectionDiamond);
    definition.UpdateLabelParser(*plain);
    EXPECT_TRUE(labels->expanded.empty());
    EXPECT_TRUE(tools->factors.empty());
    EXPECT_TRUE(io->reads.empty());
}

}  // namespace

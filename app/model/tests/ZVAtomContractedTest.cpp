// Nickname labels folded into contracted labels, the map of their outside bonds, leaving groups
// and tentative attachment points, the stereo of the hidden structure, the attachment points a
// residue keeps, and atoms that go with their last bond.

#include "AtomTestKit.h"

#include "ObjectDeletion.h"

#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXNode.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace testbed;

namespace {

// A small exchange document: nodes (element, or 0 for an attachment point) at x positions in
// points, and bonds between them by node index.
struct NicknameBond {
    int begin;
    int end;
    ZVXBondOrder order = kZVXBondOrder_Single;
    ZVXBondDisplay display = kZVXBondDisplay_Solid;
};

std::unique_ptr<ZVXDocument> Nickname(std::initializer_list<int> elements, std::initializer_list<NicknameBond> bonds)
{
    auto document = std::make_unique<ZVXDocument>(1);
    std::int32_t id = 100;
    int x = 0;
    for (const int element : elements) {
        auto* node = document->AddChild(std::make_unique<ZVXNode>(id++));
        if (element == 0)
            node->NodeType = kZVXNodeType_ExternalConnectionPoint;
        else
            node->Element = static_cast<std::uint16_t>(element);
        node->position2D.Set({(x += 30) * 65536, 0});
    }
    for (const NicknameBond& b : bonds) {
        auto* bond = document->AddChild(std::make_unique<ZVXBond>(id++));
        bond->B = 100 + b.begin;
        bond->E = 100 + b.end;
        bond->Order = b.order;
        bond->Display = b.display;
    }
    return document;
}

struct ContractedTest : AtomPageTest {
    ContractedTest()
    {
        // N with its point; C(=O) with its point; the two joined.
        services.labels->nicknames["Ala"] =
            Nickname({7, 0, 6, 8, 0}, {{0, 1}, {2, 3, kZVXBondOrder_Double}, {2, 4}, {0, 2}});
        // The same with a wedge from N to C.
        services.labels->nicknames["Ser"] = Nickname(
            {7, 0, 6, 8, 0},
            {{0, 1}, {2, 3, kZVXBondOrder_Double}, {2, 4}, {0, 2, kZVXBondOrder_Single, kZVXBondDisplay_WedgeBegin}});
        services.labels->nicknames["NH"] = Nickname({7, 0}, {{0, 1}});
        services.labels->nicknames["CO"] = Nickname({6, 8, 0}, {{0, 1, kZVXBondOrder_Double}, {0, 2}});
        // Amine, carbonyl and a sulfur side chain, each with a point.
        services.labels->nicknames["Cys"] =
            Nickname({7, 0, 6, 8, 0, 16, 0}, {{0, 1}, {2, 3, kZVXBondOrder_Double}, {2, 4}, {0, 2}, {5, 6}, {2, 5}});
        services.labels->nicknames["Me"] = nullptr;
    }
    TestContractedLabel* ContractedOf(const ZVAtom* atom)
    {
        return dynamic_cast<TestContractedLabel*>(atom->GetLabel()->GetParser());
    }
    TestText* LabelOf(const ZVAtom* atom) { return dynamic_cast<TestText*>(atom->GetLabel()); }
    // The hidden atom each point of the map hangs on, and the bond it is given.
    static ZVAtom* Inner(ZVAtom* point) { return point->GetBonds().front()->OtherAtom(point); }
    // A peptide residue, as the sequence code marks them.
    ZVAtom* Residue(double x)
    {
        ZVAtom* atom = AtomAt(x, 0);
        atom->StoreExternalConnectionType(kConnectionPeptide);
        return atom;
    }
};

TEST_F(ContractedTest, ANicknameIsReadAndFoldedIntoTheLabel)
{
    services.preferences->values["enableSequenceEdit"] = ZVVariant(false);
    ZVAtom* atom = AtomAt(0, 0);
    atom->SetAlias("Ala", "", true);

    TestContractedLabel* parser = ContractedOf(atom);
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(services.documentIO->reads, (std::vector<std::pair<int, int>>{{1, 4}}));
    EXPECT_EQ(parser->objects.size(), 9u);  // five atoms, four bonds
    for (ZVObject* hidden : parser->objects) {
        EXPECT_EQ(hidden->GetParent(), atom);
        EXPECT_EQ(page.GetObjects().count(hidden), 0u);
        EXPECT_EQ(hidden->GetOwnGroup(), nullptr);
    }
    for (ZVObject* object : page.GetObjects())  // only the atom and groups stay on the page
        EXPECT_TRUE(object == atom || dynamic_cast<ZVGroupLikeThing*>(object) != nullptr);
    ASSERT_EQ(parser->points.size(), 2u);
    EXPECT_EQ(LabelOf(atom)->text, "Ala");
    EXPECT_EQ(services.labels->styledResidues, std::vector<const ZVText*>{atom->GetLabel()});
    EXPECT_EQ(LabelOf(atom)->editable, 0);

    // Undoing the folding puts the hidden objects back on the page. Each step records one more
    // as it is performed, so the steps are listed first.
    std::vector<UndoCommand*> removals;
    for (const auto& step : document.undoSteps)
        if (dynamic_cast<UndoRemoveObj*>(step.get()) != nullptr)
            removals.push_back(step.get());
    for (UndoCommand* step : removals)
        step->Perform();
    for (ZVObject* hidden : parser->objects)
        EXPECT_EQ(page.GetObjects().count(hidden), 1u);
    parser->owned = false;  // the page has them again
}

TEST_F(ContractedTest, TextsWithoutNicknameContentAreParsedAsTyped)
{
    services.labels->scripts["Me"].classification = 4;
    services.labels->scripts["OMe"].classification = 3;
    services.preferences->values["enableSequenceEdit"] = ZVVariant(true);
    ZVAtom* nickname = AtomAt(0, 0);
    nickname->SetAlias("Me", "", false);
    ZVAtom* typed = AtomAt(0, 0);
    typed->SetAlias("OMe", "", false);

    EXPECT_TRUE(services.documentIO->reads.empty());
    EXPECT_EQ(LabelOf(nickname)->text, "Me");
    EXPECT_EQ(nickname->GetLabel()->GetParser()->Classify(), 4);
    EXPECT_EQ(typed->GetLabel()->GetParser()->Classify(), 5);  // an unexpected kind counts as a fragment
    // Only a nickname is styled as a residue; both follow the preference for editing.
    EXPECT_EQ(services.labels->styledResidues, std::vector<const ZVText*>{nickname->GetLabel()});
    EXPECT_EQ(LabelOf(typed)->editable, 1);
}

// The residue's carbonyl takes the bond to the next residue's nitrogen and its nitrogen the bond
// to the previous carbonyl, whatever the order of the atom's bonds.
TEST_F(ContractedTest, AResidueMapsItsEndsToItsNeighbours)
{
    for (const bool nextFirst : {true, false}) {
        ZVAtom* previous = Residue(-100);
        ZVAtom* atom = Residue(0);
        ZVAtom* next = Residue(100);
        ZVBond* toNext = nullptr;
        ZVBond* toPrevious = nullptr;
        if (nextFirst) {
            toNext = Bond(atom, next);
            toPrevious = Bond(previous, atom);
        } else {
            toPrevious = Bond(previous, atom);
            toNext = Bond(atom, next);
        }
        next->SetAlias("NH", "", false);
        previous->SetAlias("CO", "", false);
        atom->SetAlias("Ala", "", false);

        const TestContractedLabel* parser = ContractedOf(atom);
        ASSERT_EQ(parser->map.size(), 2u);
        for (const auto& [point, bond] : parser->map)
            EXPECT_EQ(bond, Inner(point)->IsCarbonyl() ? toNext : toPrevious) << nextFirst;
        EXPECT_EQ(atom->GetInternalAtomForExternalBond(toNext)->IsCarbonyl(), true);
        EXPECT_TRUE(atom->GetInternalAtomForExternalBond(toPrevious)->IsElement(7, true));
    }
}

TEST_F(ContractedTest, SurplusPointsGetNoBond)
{
    ZVAtom* atom = AtomAt(0, 0);
    ZVAtom* other = AtomAt(100, 0);
    ZVBond* bond = Bond(atom, other);
    atom->SetAlias("Cys", "", false);
    const TestContractedLabel* parser = ContractedOf(atom);
    ASSERT_EQ(parser->points.size(), 3u);
    ASSERT_EQ(parser->map.size(), 1u);
    // The first point in drawing order takes the one bond.
    ZVAtom* first = *std::min_element(parser->points.begin(), parser->points.end(), ZVless());
    EXPECT_EQ(parser->map.front(), std::make_pair(first, bond));
    EXPECT_EQ(atom->GetInternalAtomForExternalBond(bond), Inner(first));
}

TEST_F(ContractedTest, ADResidueIsMirroredOrLosesThePrefix)
{
    struct Case {
        const char* nickname;
        const char* alias;
        std::string shown;
        int hiddenWedge;  // the type of the hidden N-C bond afterwards
    };
    const Case cases[] = {
        {"Ser", "D-Ser", "D-Ser", 4},  // a wedge: the structure is mirrored, the alias keeps "D-"
        {"Ala", "D-Ala", "Ala", 1},  // no wedge: nothing to mirror, the alias loses "D-" too
        {"Ala", "Alanine", "Alanine", 1},
    };
    for (const Case& c : cases) {
        ZVAtom* atom = Residue(0);  // a residue keeps its parser through chemistry changes
        atom->SetAlias(std::string("D-") + c.nickname, c.alias, true);
        EXPECT_EQ(LabelOf(atom)->text, c.shown) << c.alias;
        const TestContractedLabel* parser = ContractedOf(atom);
        ASSERT_NE(parser, nullptr);
        for (ZVObject* hidden : parser->objects) {
            const auto* bond = dynamic_cast<ZVBond*>(hidden);
            if (bond != nullptr && !bond->GetAtom1()->IsAttachmentPoint() && !bond->GetAtom2()->IsAttachmentPoint() &&
                bond->GetOrder() == 1) {
                EXPECT_EQ(bond->GetType(), c.hiddenWedge) << c.alias;
            }
        }
        if (c.shown != c.nickname) {
            EXPECT_EQ(LabelOf(atom)->justification, kAtomLabelAuto);
            EXPECT_EQ(LabelOf(atom)->displayFlag, 1);
        }
    }
}

TEST_F(ContractedTest, InvertingTouchesTheLabelsStructureOnly)
{
    ZVAtom* atom = Residue(0);  // a residue keeps its parser through chemistry changes
    ZVAtom* other = AtomAt(100, 0);
    ZVBond* own = Bond(atom, other, 1, 4);
    TestText& label = Label(atom, "CHMeEt");
    ScriptedStructure s;
    s.bonds = {{0, 1, 1, 10}, {0, 2, 1, 5}, {1, 2, 2, 4}, {0, 3, 1, 1}};
    label.parser = std::make_unique<TestDerivedLabel>(s, "CHMeEt");
    auto& table = static_cast<TestDerivedLabel*>(label.parser.get())->structure.bonds;
    document.undoSteps.clear();

    EXPECT_TRUE(atom->InvertChirality());
    EXPECT_EQ(table[0].type, 7);
    EXPECT_EQ(table[1].type, 8);
    EXPECT_EQ(table[2].type, 4);  // a double bond keeps its type
    EXPECT_TRUE(atom->InvertChirality());
    EXPECT_EQ(table[0].type, 4);  // a hollow wedge ends up hashed, not hollow again
    EXPECT_EQ(table[1].type, 5);
    EXPECT_EQ(own->GetType(), 4);
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{210, 210}));

    label.parser = std::make_unique<TestDerivedLabel>(ScriptedStructure{}, "CHMeEt");
    EXPECT_FALSE(atom->InvertChirality());
}

TEST_F(ContractedTest, StereoBondsAreFoundInTheLabelOrOnTheAtom)
{
    struct Case {
        std::vector<LabelBondEntry> table;
        std::int8_t ownOrder;
        std::int8_t ownType;
        bool expected;
    };
    const Case cases[] = {
        {{{0, 1, 1, 5}}, 1, 1, true},
        {{{0, 1, 2, 5}}, 1, 1, false},  // a double bond is no wedge
        {{{0, 1, 1, 10}}, 1, 1, false},  // nor is a hollow wedge
        {{}, 1, 8, true},
        {{}, 2, 7, false},
    };
    for (const Case& c : cases) {
        ZVAtom* atom = AtomAt(0, 0);
        Bond(atom, AtomAt(100, 0), c.ownOrder, c.ownType);
        ScriptedStructure s;
        s.bonds = c.table;
        Label(atom, "X").parser = std::make_unique<TestDerivedLabel>(s, "X");
        EXPECT_EQ(atom->HasStereoBonds(), c.expected);
    }
    ZVAtom* serine = AtomAt(0, 0);
    serine->SetAlias("Ser", "", false);
    EXPECT_TRUE(serine->HasStereoBonds());
}

// A residue that lost a bond: unconnected points on carbonyls become hydroxyls, others leave the
// hidden structure; a residue with only two points is left alone.
TEST_F(ContractedTest, UnconnectedResiduePointsBecomeHydroxylsOrGo)
{
    ZVAtom* atom = Residue(0);
    ZVBond* bond = Bond(atom, AtomAt(100, 0));
    atom->SetAlias("Cys", "", false);
    TestContractedLabel* parser = ContractedOf(atom);
    ASSERT_EQ(parser->points.size(), 3u);
    std::vector<ZVAtom*> points = parser->points;
    std::sort(points.begin(), points.end(), ZVless());  // amine, carbonyl, sulfur
    parser->map = {{points[0], bond}};  // the amine is connected
    ZVAtom* sulfur = Inner(points[2]);
    ZVBond* sulfurBond = points[2]->GetBonds().front();
    const std::size_t objects = parser->objects.size();

    atom->AdjustAttachmentsInLabel();
    EXPECT_EQ(points[1]->GetAtomType(), kAtomPlain);
    EXPECT_EQ(LabelOf(points[1])->text, "OH");
    const ZVObject::Point carbonyl = Inner(points[1])->GetPos();
    EXPECT_NEAR(std::hypot(points[1]->GetPos().x - carbonyl.x, points[1]->GetPos().y - carbonyl.y),
                page.GetDrawSetting(kZVXProp_BondLength).AsDouble(), 1e-6);
    EXPECT_EQ(parser->objects.size(), objects - 2);
    EXPECT_EQ(parser->objects.count(points[2]), 0u);
    EXPECT_EQ(parser->objects.count(sulfurBond), 0u);
    EXPECT_EQ(std::count(sulfur->GetBonds().begin(), sulfur->GetBonds().end(), sulfurBond), 0);
    EXPECT_EQ(points[2]->GetParent(), nullptr);
    delete sulfurBond;
    delete points[2];

    ZVAtom* two = Residue(0);
    Bond(two, AtomAt(100, 0));
    two->SetAlias("Ala", "", false);
    ContractedOf(two)->map.clear();
    const int resets = ContractedOf(two)->objectResets;
    two->AdjustAttachmentsInLabel();
    EXPECT_EQ(ContractedOf(two)->objectResets, resets);
    EXPECT_EQ(ContractedOf(two)->points[1]->GetAtomType(), kAtomExternalConnection);
}

TEST_F(ContractedTest, AnAtomGoesWithItsLastBondUnlessItMayStandAlone)
{
    ZVAtom* atom = AtomAt(0, 0);
    ZVAtom* other = AtomAt(100, 0);
    ZVAtom* lonely = AtomAt(200, 0);
    lonely->SurvivesWithNoBonds(true);
    ZVBond* first = Bond(atom, other);
    ZVBond* second = Bond(atom, lonely);

    EXPECT_FALSE(DelBondOnAtom(first, atom));  // one bond left
    EXPECT_EQ(atom->GetBonds(), std::vector<ZVBond*>{second});
    EXPECT_FALSE(DelBondOnAtom(second, lonely));
    EXPECT_EQ(page.GetObjects().count(lonely), 1u);

    document.undoSteps.clear();
    EXPECT_TRUE(DelBondOnAtom(second, atom));
    EXPECT_TRUE(atom->IsDeleted());
    EXPECT_EQ(page.GetObjects().count(atom), 0u);
    EXPECT_TRUE(services.reactions->unmapped.empty());  // the page has no reaction maps
    EXPECT_TRUE(std::any_of(document.undoSteps.begin(), document.undoSteps.end(),
                            [](const auto& step) { return dynamic_cast<UndoDeleteAtom*>(step.get()) != nullptr; }));

    document.PerformUndoSteps();  // the atom comes back
    EXPECT_FALSE(atom->IsDeleted());
    EXPECT_EQ(page.GetObjects().count(atom), 1u);
}

TEST_F(ContractedTest, ADeletedAtomLeavesItsLabelNodesAndMaps)
{
    static int alive = 0;  // outlives the page, which frees the node
    ZVAtom* atom = AtomAt(0, 0);
    ZVAtom* other = AtomAt(100, 0);
    auto* node = new TestMultiCenterNode(alive);
    node->attached = {atom, other};
    page.MultiCenterNodes().push_back(node);
    Label(atom, "OH").labelAtom = atom;
    page.SetReactionMappings(reinterpret_cast<RxnMapList*>(&page));

    DelAtomInfo(atom);
    EXPECT_TRUE(atom->IsDeleted());
    EXPECT_EQ(atom->GetLabel(), nullptr);
    EXPECT_EQ(node->attached, std::vector<ZVAtom*>{other});
    EXPECT_EQ(services.reactions->unmapped, std::vector<const ZVAtom*>{atom});
    DelAtomInfo(atom);  // a second time does nothing
    EXPECT_EQ(services.reactions->unmapped.size(), 1u);
    page.SetReactionMappings(nullptr);
}

TEST_F(ContractedTest, ALostBondLeavesTheLabelsMap)
{
    ZVAtom* atom = AtomAt(0, 0);
    ZVBond* a = Bond(atom, AtomAt(100, 0));
    ZVBond* b = Bond(atom, AtomAt(-100, 0));
    atom->SetAlias("Ala", "", false);
    ASSERT_EQ(ContractedOf(atom)->map.size(), 2u);
    EXPECT_FALSE(DelBondOnAtom(a, atom));
    ASSERT_EQ(ContractedOf(atom)->map.size(), 1u);
    EXPECT_EQ(ContractedOf(atom)->map.front().second, b);
}

// A mirrored nickname on an atom that is no residue keeps its hidden structure.
TEST_F(ContractedTest, InvertingKeepsTheParserOfAnyLabel)
{
    ZVAtom* atom = AtomAt(0, 0);
    atom->SetAlias("D-Ser", "D-Ser", false);
    const TestContractedLabel* parser = ContractedOf(atom);
    ASSERT_NE(parser, nullptr);
    int wedges = 0;
    for (ZVObject* hidden : parser->objects)
        if (const auto* bond = dynamic_cast<ZVBond*>(hidden); bond != nullptr && bond->GetType() == 4)
            ++wedges;
    EXPECT_EQ(wedges, 1);  // the solid wedge turned hashed
    EXPECT_EQ(LabelOf(atom)->text, "D-Ser");
}

struct LeavingGroupTest : ContractedTest {
    // An "Ala" label whose hidden oxygen leaves when the label bonds.
    ZVAtom* WithLeavingOxygen(ZVAtom* atom)
    {
        atom->SetAlias("Ala", "", false);
        TestContractedLabel* parser = ContractedOf(atom);
        for (ZVObject* hidden : parser->objects)
            if (auto* inner = dynamic_cast<ZVAtom*>(hidden); inner != nullptr && inner->IsElement(8, false))
                parser->leaving.push_back(inner);
        return parser->leaving.front();
    }
};

TEST_F(LeavingGroupTest, ALeavingGroupBecomesATerminus)
{
    ZVAtom* atom = AtomAt(0, 0);
    ZVAtom* neighbour = AtomAt(-600, 0);
    Bond(atom, neighbour);
    ZVAtom* oxygen = WithLeavingOxygen(atom);
    TestContractedLabel* parser = ContractedOf(atom);
    const std::size_t mapped = parser->map.size();
    EXPECT_TRUE(atom->ContainsLeavingGroup());
    const int swaps = LabelOf(atom)->parserSwaps;

    EXPECT_TRUE(atom->ReplaceLeavingGroups());
    EXPECT_EQ(services.frontEnd->toolLog, (std::vector<std::string>{"3.1", "restore"}));
    ASSERT_EQ(services.tools->droppedBonds.size(), 1u);
    ZVAtom* terminus = services.tools->droppedBonds.front().end;
    EXPECT_EQ(services.tools->droppedBonds.front().begin, atom);
    EXPECT_EQ(terminus->GetPos(), ZVObject::Point(600, 0, 0));
    EXPECT_EQ(terminus->GetExternalConnectionType(), kConnectionTerminus);
    EXPECT_EQ(terminus->GetLabel()->GetText(), "O");
    EXPECT_EQ(terminus->GetOwnGroup(), atom->GetOwnGroup());
    EXPECT_TRUE(terminus->IsLeavingGroup());
    EXPECT_FALSE(atom->IsLeavingGroup());
    // The hidden oxygen is now the point where the terminus's bond enters the label.
    EXPECT_TRUE(oxygen->IsAttachmentPoint());
    ASSERT_EQ(parser->map.size(), mapped + 1);
    const auto entry =
        std::find_if(parser->map.begin(), parser->map.end(), [oxygen](const auto& e) { return e.first == oxygen; });
    ASSERT_NE(entry, parser->map.end());
    EXPECT_EQ(entry->second, terminus->GetBonds().front());
    // The parser stood aside while the bond was made, and is back.
    EXPECT_EQ(LabelOf(atom)->parserSwaps, swaps + 2);
    EXPECT_EQ(ContractedOf(atom), parser);
}

TEST_F(LeavingGroupTest, TwoBondsOrATerminusKeepTheGroups)
{
    ZVAtom* middle = AtomAt(0, 0);
    Bond(middle, AtomAt(-600, 0));
    Bond(middle, AtomAt(600, 0));
    WithLeavingOxygen(middle);
    EXPECT_TRUE(middle->ContainsLeavingGroup());
    EXPECT_FALSE(middle->ReplaceLeavingGroups());
    EXPECT_TRUE(services.frontEnd->toolLog.empty());

    ZVAtom* end = AtomAt(0, 2000);
    WithLeavingOxygen(end);
    end->StoreExternalConnectionType(kConnectionTerminus);
    EXPECT_FALSE(end->ContainsLeavingGroup());
    EXPECT_FALSE(end->ReplaceLeavingGroups());
    EXPECT_TRUE(services.tools->droppedBonds.empty());

    // A terminus on an attachment point is no leaving group.
    ZVAtom* point = AtomAt(0, 4000);
    point->StoreAtomType(kAtomExternalConnection);
    ZVAtom* terminus = AtomAt(600, 4000);
    terminus->StoreExternalConnectionType(kConnectionTerminus);
    Bond(point, terminus);
    EXPECT_FALSE(terminus->IsLeavingGroup());
}

TEST_F(LeavingGroupTest, TentativeAttachmentPoints)
{
    ZVAtom* model = AtomAt(5000, 0);
    Bond(model, AtomAt(5600, 0));
    Bond(model, AtomAt(5000, 600), 2);

    // Red attachment points, one per bond of the model.
    ZVAtom* atom = AtomAt(0, 0);
    EXPECT_TRUE(atom->AddTentativeAttachmentPoint(*model, 0, "", false));
    EXPECT_EQ(services.tools->valenceElements, std::vector<int>{6});
    ASSERT_EQ(atom->GetBonds().size(), 2u);
    for (ZVBond* bond : atom->GetBonds()) {
        const ZVAtom* point = bond->OtherAtom(atom);
        EXPECT_TRUE(point->IsAttachmentPoint());
        EXPECT_EQ(point->GetColor(), ZVColor(RGBColor{0xFFFF, 0, 0}));
        EXPECT_DOUBLE_EQ(std::hypot(point->GetPos().x, point->GetPos().y), 600);
    }
    EXPECT_NE(atom->GetBonds()[0]->OtherAtom(atom)->GetPos(), atom->GetBonds()[1]->OtherAtom(atom)->GetPos());

    // With the label: exactly one atom, labelled.
    ZVAtom* labelled = AtomAt(0, 3000);
    EXPECT_TRUE(labelled->AddTentativeAttachmentPoint(*model, 0, "R1", true));
    ASSERT_EQ(labelled->GetBonds().size(), 1u);
    EXPECT_EQ(labelled->GetBonds().front()->OtherAtom(labelled)->GetLabel()->GetText(), "R1");

    // Bond orders (3) less the count beyond the free valences: nothing.
    services.tools->freeValences = 1;
    ZVAtom* full = AtomAt(0, 6000);
    EXPECT_FALSE(full->AddTentativeAttachmentPoint(*model, 1, "", false));
    EXPECT_TRUE(full->GetBonds().empty());
    services.tools->freeValences = 2;
    EXPECT_TRUE(full->AddTentativeAttachmentPoint(*model, 1, "", false));
    EXPECT_EQ(full->GetBonds().size(), 1u);  // the count already stands for one of the model's bonds
    EXPECT_FALSE(full->AddTentativeAttachmentPoint(*AtomAt(9000, 0), 0, "", false));
}

TEST_F(ContractedTest, WithoutUndoADeletedAtomIsDestroyed)
{
    ZVAtom* atom = AtomAt(0, 0);
    const std::int32_t id = atom->GetID();
    UndoDisabler noUndo(&document);
    DelAtomInfo(atom);
    EXPECT_EQ(page.GetObjectByID(id), nullptr);
}

}  // namespace

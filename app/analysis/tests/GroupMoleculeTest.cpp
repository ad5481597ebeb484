// The core molecules that groups and selections keep of their drawn structure: built once, built
// afresh after a change, none when the drawing cannot be made into a molecule, and the bracket
// reading of a selection.

#include "AnalysisServices.h"
#include "AtomBondTable.h"
#include "AtomTestKit.h"
#include "ElementLabelKit.h"
#include "GroupMoleculeReadings.h"
#include "LineNotationMolecule.h"
#include "ZVGroupLikeThing.h"
#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXDocument.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "ZVXWriterTestKit.h"
#include "ZvAnalysisService.h"
#include "ZvSelection.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace testbed;

namespace {

std::string Formula(const vrMolecule& molecule) { return CoreFormula(molecule); }

// An analysis slot whose table conversion fails the way a drawing the core cannot read does.
class FailingConversion : public ZvAnalysisService {
public:
    void Abt2vrMol(const AtomBondTable&, vrMolecule&) override { throw std::runtime_error("unreadable"); }
};

struct GroupMoleculeTest : AtomPageTest {
    static void SetUpTestSuite()
    {
        vrInstallCoreServices();
        // The core settles its element data at its first conversion; as at the program's
        // start-up, that happens before any test page (whose element table starts empty) exists.
        ConvertOneCarbonThroughTheBridge();
    }
    GroupMoleculeTest() { InstallAnalysisServices(); }
    ~GroupMoleculeTest() override { ZvServices::Analysis().Install(nullptr); }

    // A labelled atom of one element in the structure.
    ZVAtom* Element(double x, double y, const std::string& symbol, int element, int hydrogens)
    {
        ZVAtom* atom = AtomAt(x, y, structure);
        LabelAsElement(*this, atom, symbol, element, hydrogens);
        return atom;
    }
    // CH3-CH2-OH, drawn as a zig-zag.
    void Ethanol()
    {
        first = AtomAt(0, 0);
        structure = first->GetOwnGroup();
        second = AtomAt(520, -300, structure);
        Bond(first, second);
        Bond(second, Element(1040, 0, "OH", 8, 1));
    }

    ZVAtom* first = nullptr;
    ZVAtom* second = nullptr;
    ZVGroupLikeThing* structure = nullptr;
};

TEST_F(GroupMoleculeTest, AFragmentOfEthanolIsC2H6O)
{
    Ethanol();
    const vrMolecule* molecule = structure->GetVrMolecule();
    ASSERT_NE(molecule, nullptr);
    EXPECT_EQ(CoreAtomCount(*molecule), 3);
    EXPECT_EQ(Formula(*molecule), "C2H6O");
    // The table maps the drawn atoms to the molecule's indexes.
    const DerivedAtomBondTable& table = structure->GetDerivedAtomBondTable();
    EXPECT_EQ(table.atomMap[first], 0);
    EXPECT_EQ(table.atomMap[second], 1);
}

TEST_F(GroupMoleculeTest, TheMoleculeIsBuiltOnceAndAfreshAfterAnAtomChanges)
{
    Ethanol();
    const vrMolecule* molecule = structure->GetVrMolecule();
    ASSERT_NE(molecule, nullptr);
    // A conversion that would fail shows whether the cache is asked again.
    const auto real = ZvServices::Analysis().Install(std::make_shared<FailingConversion>());
    EXPECT_EQ(structure->GetVrMolecule(), molecule);
    EXPECT_EQ(&structure->GetDerivedAtomBondTable(), &structure->GetDerivedAtomBondTable());
    ZvServices::Analysis().Install(real);

    // Propanol: a carbon joins the structure.
    Bond(first, AtomAt(-520, -300, structure));
    const vrMolecule* propanol = structure->GetVrMolecule();
    ASSERT_NE(propanol, nullptr);
    EXPECT_EQ(CoreAtomCount(*propanol), 4);
    EXPECT_EQ(Formula(*propanol), "C3H8O");
}

TEST_F(GroupMoleculeTest, AFailedConversionGivesNoneAndIsTriedAgain)
{
    Ethanol();
    const auto real = ZvServices::Analysis().Install(std::make_shared<FailingConversion>());
    EXPECT_EQ(structure->GetVrMolecule(), nullptr);
    ZvServices::Analysis().Install(real);
    ASSERT_NE(structure->GetVrMolecule(), nullptr);
    EXPECT_EQ(Formula(*structure->GetVrMolecule()), "C2H6O");
}

TEST_F(GroupMoleculeTest, AnEmptyAnalysisSlotIsAnErrorNotAnEmptyMolecule)
{
    Ethanol();
    ZvServices::Analysis().Install(nullptr);
    EXPECT_THROW(structure->GetVrMolecule(), MissingService);
    EXPECT_THROW(page.AllObjects().GetVrMolecule(), MissingService);
}

TEST_F(GroupMoleculeTest, ASelectionWithoutBracketsReadsItsAtomBondTable)
{
    Ethanol();
    const ZvSelection& all = page.AllObjects();
    const vrMolecule* molecule = all.GetVrMolecule();
    ASSERT_NE(molecule, nullptr);
    EXPECT_EQ(Formula(*molecule), "C2H6O");
    EXPECT_EQ(all.GetVrMolecule(), molecule);
    EXPECT_FALSE(all.IsNothingCached());

    const auto real = ZvServices::Analysis().Install(std::make_shared<FailingConversion>());
    Bond(first, AtomAt(-520, -300, structure));  // drops the selection's chemistry
    EXPECT_EQ(all.GetVrMolecule(), nullptr);
    ZvServices::Analysis().Install(real);
    ASSERT_NE(all.GetVrMolecule(), nullptr);
    EXPECT_EQ(Formula(*all.GetVrMolecule()), "C3H8O");
}

// An exchange tree of a carbon and a bracketed oxygen repeated, or of a reaction C >> O.
struct Tree {
    Tree()
        : doc(new ZVXDocument(0))
        , page(doc->AddChild(std::make_unique<ZVXPage>(id++)))
    {
    }
    ZVXNode* Node(ZVXObject* fragment, int element)
    {
        auto* node = fragment->AddChild(std::make_unique<ZVXNode>(id++));
        node->Element = static_cast<std::uint16_t>(element);
        node->NodeType = kZVXNodeType_Element;
        return node;
    }
    ZVXFragment* Fragment() { return page->AddChild(std::make_unique<ZVXFragment>(id++)); }
    void RepeatedHydroxyl(double repeat)
    {
        ZVXFragment* f = Fragment();
        ZVXNode* c = Node(f, 6);
        ZVXNode* o = Node(f, 8);
        auto* bond = f->AddChild(std::make_unique<ZVXBond>(id++));
        bond->Order = static_cast<ZVXBondOrder>(1);
        bond->Connects(c, o);
        auto* group = page->AddChild(std::make_unique<ZVXBracketedGroup>(id++));
        group->BracketUsage = kZVXBracketUsage_MultipleGroup;
        group->RepeatCount = repeat;
        group->BracketedObjectIDs.push_back(o->GetID());
        // Two brackets, the bond crossing the first.
        for (int side = 0; side < 2; ++side) {
            auto* graphic = page->AddChild(std::make_unique<ZVXGraphic>(id++));
            auto* attachment = group->AddChild(std::make_unique<ZVXBracketAttachment>(id++));
            attachment->GraphicID = graphic->GetID();
            if (side == 0)
                attachment->AddChild(std::make_unique<ZVXCrossingBond>(id++))->BondID = bond->GetID();
        }
    }
    void Reaction()
    {
        ZVXFragment* left = Fragment();
        Node(left, 6);
        ZVXFragment* right = Fragment();
        Node(right, 8);
        auto* step = page->AddChild(std::make_unique<ZVXReactionStep>(id++));
        step->ReactionStepReactants = {left->GetID()};
        step->ReactionStepProducts = {right->GetID()};
    }

    std::int32_t id = 1;
    std::unique_ptr<ZVXDocument> doc;
    ZVXPage* page;
};

TEST_F(GroupMoleculeTest, TheLineNotationReadingExpandsBracketsAndRefusesReactions)
{
    Tree triol;
    triol.RepeatedHydroxyl(3);
    const std::shared_ptr<vrMolecule> molecule = LineNotationMoleculeOfTree(*triol.doc);
    ASSERT_NE(molecule, nullptr);
    EXPECT_EQ(CoreAtomCount(*molecule), 4);
    EXPECT_EQ(Formula(*molecule), "CH4O3");

    Tree reaction;
    reaction.Reaction();
    EXPECT_EQ(LineNotationMoleculeOfTree(*reaction.doc), nullptr);
}

// The reading of the selection's tree, recorded; the rest as the program does it.
class RecordingReading : public ZvAnalysisService {
public:
    explicit RecordingReading(std::shared_ptr<vrMolecule> answer)
        : answer(std::move(answer))
    {
    }
    std::shared_ptr<vrMolecule> LineNotationMolecule(const ZVXObject& tree) override
    {
        read.push_back(&tree);
        return answer;
    }
    std::shared_ptr<vrMolecule> answer;
    std::vector<const ZVXObject*> read;
};

// The test bed's objects, with a bracket analysis that finds no repeats.
class UnpairedBrackets : public TestFactories {
public:
    void AnalyzeBrackets(const ZvSelection&, BracketMultipliers&) override { }
};

TEST_F(GroupMoleculeTest, ASelectionWithABracketGoesTheLineNotationWay)
{
    // The selection's tree comes from the real writer.
    const ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<NamedFonts>()};
    const ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    const ScopedService<ZvGraphicService> graphics{ZvServices::Graphics(), std::make_shared<UnpairedBrackets>()};
    Ethanol();
    Make<TestBracket>(page);
    Tree triol;
    triol.RepeatedHydroxyl(3);
    const auto reading = std::make_shared<RecordingReading>(LineNotationMoleculeOfTree(*triol.doc));
    ZvServices::Analysis().Install(reading);
    const ZvSelection& all = page.AllObjects();
    const vrMolecule* molecule = all.GetVrMolecule();
    ASSERT_EQ(reading->read.size(), 1u);
    EXPECT_EQ(reading->read.front(), all.GetZVXDocumentObject());
    ASSERT_NE(molecule, nullptr);
    EXPECT_EQ(Formula(*molecule), "CH4O3");

    // A reaction (or nothing) read from the tree gives none.
    reading->answer = nullptr;
    all.InvalidateChemistry();
    EXPECT_EQ(all.GetVrMolecule(), nullptr);
    EXPECT_EQ(reading->read.size(), 2u);
}

}  // namespace

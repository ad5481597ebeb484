// The page pass's steps that tie read objects together: geometries and constraints on their
// basis, contracted labels on their outer bonds, label sizes, charge symbols, sequence bridges,
// chemical-property texts and the crossing check; each skipped while its neighbour is missing.
#include "ZVXReader.h"

#include "AtomTestKit.h"
#include "ZVChemicalProperty.h"
#include "ZVGeometry.h"
#include "ZvAnalysisService.h"
#include "ZvQueryService.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"

#include "ZVXDocument.h"
#include "ZVXMLParser.h"
#include "ZVXPage.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace testbed;

namespace {

using P = ZVObject::Point;

std::unique_ptr<ZVXDocument> ParseZVXML(const std::string& body)
{
    ZVXMLParser parser;
    const std::string text = "<?xml version=\"1.0\"?><ZVXML>" + body + "</ZVXML>";
    EXPECT_EQ(parser.parseString(text.c_str()), 1);
    return std::unique_ptr<ZVXDocument>(parser.ReleaseDocument());
}

const ZVXPage* FirstPage(const ZVXDocument& tree)
{
    for (const auto& [tag, child] : tree.ContainedObjects(ZVXDatumID(ZVXPage::kTag)))
        return static_cast<const ZVXPage*>(child);
    return nullptr;
}

// The charge finder answers what the test says for each symbol; the crossing test records
// whether the page's property was live while it ran.
class StepTools : public TestTools {
public:
    ZVObject* FindClosestChargeableObject(const ZvSelection&, const ZVSymbol& symbol) override
    {
        asked.push_back(&symbol);
        const auto found = owners.find(&symbol);
        return found == owners.end() ? nullptr : found->second;
    }
    bool CrossCheckPoints(const Point& a, const Point& b, const Point& c, const Point& d, double w) override
    {
        if (watched)
            liveDuringCheck = liveDuringCheck || watched->IsActive();
        return TestTools::CrossCheckPoints(a, b, c, d, w);
    }
    std::map<const ZVSymbol*, ZVObject*> owners;
    std::vector<const ZVSymbol*> asked;
    const ZVChemicalProperty* watched = nullptr;
    bool liveDuringCheck = false;
};

// Captions and labels the dispatch can make without scripted parses.
class StepLabels : public TestLabels {
public:
    std::unique_ptr<ZVText> MakeCaptionText(Page* page, const ZVText*) override
    {
        return std::make_unique<TestText>(page);
    }
    void SetLabelFromProperties(ZVAtom&, ZVText& label, int element, int, int, int, int, int, int, bool, bool,
                                const ZvSelection&) override
    {
        dynamic_cast<TestText&>(label).text = ElementSymbol(element);
    }
    void CleanUp(const ZvSelection&, std::int32_t, bool, const std::map<ZVAtom*, int>&, const std::map<ZVBond*, int>&,
                 bool) override
    {
    }
};

// Properties switched on again recompute the page's changed chemistry, CIP labels among it.
class StepAnalysis : public TestAnalysis {
public:
    void CalculateCIPStereochemistry(const ZVObjectSet<ZVObject*>&) override { ++cipUpdates; }
    int cipUpdates = 0;
    // The basis a property had when its display text was handed to it.
    void UpdateOnEditText(ZVChemicalProperty& property, const std::string& from, const std::string& to,
                          bool flag) override
    {
        basisOnEdit = dynamic_cast<TestChemicalProperty&>(property).basis;
        TestAnalysis::UpdateOnEditText(property, from, to, flag);
    }
    std::vector<ZVObject*> basisOnEdit;
};

struct PageReadStepsTest : AtomPageTest {
    std::shared_ptr<StepTools> tools = std::make_shared<StepTools>();
    std::shared_ptr<StepLabels> labels = std::make_shared<StepLabels>();
    std::shared_ptr<StepAnalysis> analysis = std::make_shared<StepAnalysis>();
    ScopedService<ZvToolService> toolsSlot{ZvServices::Tools(), tools};
    ScopedService<ZvTextObjectService> labelsSlot{ZvServices::TextObjects(), labels};
    ScopedService<ZvAnalysisService> analysisSlot{ZvServices::Analysis(), analysis};
    TestFontConversion fonts;
    ZVXAtomMap atoms;

    // The page's properties came from this test's analysis service, which goes first.
    ~PageReadStepsTest() override { page.KillAllObjects(); }

    std::shared_ptr<ZVXReader> Reader(const ZVXReader::Matrix& label = {}, bool labelUnchanged = true)
    {
        return ZVXReader::SCreate(&page, fonts, nullptr, {}, true, label, labelUnchanged, 0, atoms, {});
    }
    // Builds the tree's first page onto the test page as a paste.
    void Build(ZVXReader& reader, const std::string& pageBody)
    {
        const std::unique_ptr<ZVXDocument> tree = ParseZVXML("<page id=\"1\">" + pageBody + "</page>");
        ASSERT_TRUE(tree);
        reader.BuildZVPage(FirstPage(*tree), &page, false, true);
    }
};

const char* const kThreeAtoms =
    "<fragment id=\"2\"><n id=\"3\" p=\"0 0\"/><n id=\"4\" p=\"30 0\"/><n id=\"5\" p=\"0 30\"/></fragment>";

// ---- geometries and constraints ----

TEST_F(PageReadStepsTest, GeometriesAndConstraintsTakeAtomsAndGeometriesInAnyOrderAndNeedTheirBasis)
{
    const std::shared_ptr<ZVXReader> reader = Reader();
    Build(*reader,
          std::string(kThreeAtoms) +
              // 10 names geometry 11, which comes later; 12 and 21 name nothing that was built.
              "<geometry id=\"10\" GeometricFeature=\"PlaneFromPointLine\" BasisObjects=\"5 11\"/>"
              "<geometry id=\"11\" GeometricFeature=\"LineFromPoints\" BasisObjects=\"3 99 4\"/>"
              "<geometry id=\"12\" GeometricFeature=\"CentroidFromPoints\" BasisObjects=\"98\"/>"
              "<constraint id=\"20\" ConstraintType=\"Distance\" ConstraintMin=\"1.5\" ConstraintMax=\"2.5\""
              " BasisObjects=\"3 11\"/>"
              "<constraint id=\"21\" ConstraintType=\"Angle\" BasisObjects=\"97\"/>");
    auto* plane = dynamic_cast<TestGeometry*>(page.GetObjectByID(10));
    auto* line = dynamic_cast<TestGeometry*>(page.GetObjectByID(11));
    auto* distance = dynamic_cast<TestConstraint*>(page.GetObjectByID(20));
    ASSERT_TRUE(plane && line && distance);
    EXPECT_EQ(plane->basis, (std::vector<ZVObject*>{atoms.at(5), line}));
    EXPECT_EQ(line->basis, (std::vector<ZVObject*>{atoms.at(3), atoms.at(4)}));
    EXPECT_EQ(distance->basis, (std::vector<ZVObject*>{atoms.at(3), line}));
    EXPECT_DOUBLE_EQ(distance->lower, 1.5);
    EXPECT_DOUBLE_EQ(distance->upper, 2.5);
    // Too few basis objects: made and deleted again.
    for (const std::int32_t id : {12, 21}) {
        ZVObject* dropped = page.GetObjectByID(id);
        ASSERT_NE(dropped, nullptr) << id;
        EXPECT_TRUE(dropped->IsDeleted()) << id;
        EXPECT_FALSE(page.IsOnPage(dropped)) << id;
    }
    EXPECT_EQ(page.Geometries().size(), 2u);
    EXPECT_EQ(page.Constraints().size(), 1u);
}

TEST_F(PageReadStepsTest, WithoutTheThreeDimensionalSubsystemThePageIsReadWithoutGeometries)
{
    ScopedService<ZvQueryService> none{ZvServices::Queries(), nullptr};
    const std::shared_ptr<ZVXReader> reader = Reader();
    Build(*reader,
          std::string(kThreeAtoms) +
              "<geometry id=\"10\" GeometricFeature=\"LineFromPoints\" BasisObjects=\"3 4\"/>"
              "<constraint id=\"20\" ConstraintType=\"Distance\" BasisObjects=\"3 4\"/>");
    EXPECT_EQ(atoms.size(), 3u);
    EXPECT_TRUE(page.Geometries().empty());
    EXPECT_TRUE(page.Constraints().empty());
}

// ---- contracted labels ----

TEST_F(PageReadStepsTest, ContractedLabelsOfThisPageConnectToTheirOuterBondsAndOtherPagesWait)
{
    const std::shared_ptr<ZVXReader> reader = Reader();
    // A label whose connection map names a built inner atom and outer bond.
    ZVAtom* mapped = AtomAt(0, 0);
    ZVAtom* outside = AtomAt(30, 0);
    ZVBond* outer = Bond(mapped, outside);
    ZVAtom* inner = AtomAt(0, 0);
    TestText& mappedLabel = Label(mapped, "Ph");
    auto* mappedParser = new TestContractedLabel;
    mappedParser->objects.insert(inner);
    mappedLabel.parser.reset(mappedParser);
    (*reader->atoms)[50] = inner;
    reader->bonds[80] = outer;

    // One whose map names nothing built: the atom's own attachment map is taken.
    ZVAtom* fallback = AtomAt(100, 0);
    ZVBond* fallbackBond = Bond(fallback, AtomAt(130, 0));
    ZVAtom* point = AtomAt(100, 0);
    Bond(point, AtomAt(100, 30));
    TestText& fallbackLabel = Label(fallback, "Bz");
    fallbackLabel.labelAtom = fallback;
    auto* fallbackParser = new TestContractedLabel;
    fallbackParser->points = {point};
    fallbackLabel.parser.reset(fallbackParser);

    // A plain label's pair is dropped; another page's is kept.
    TestText& plain = Label(AtomAt(200, 0), "OH");
    Page& other = document.NewPage();
    auto* elsewhere = new TestText(&other);
    other.MakeZVAtom({0, 0, 0}, nullptr, -1)->AdoptLabel(elsewhere);

    reader->nicknameConnections = {
        {&mappedLabel, {{50, 80}}}, {&fallbackLabel, {{51, 81}}}, {&plain, {{50, 80}}}, {elsewhere, {{50, 80}}}};
    Build(*reader, "");

    EXPECT_EQ(mappedParser->map, (LabelParserContracted::ECMap{{inner, outer}}));
    EXPECT_FALSE(page.IsOnPage(inner));
    EXPECT_EQ(fallbackParser->map, fallback->ConstructEcMap({point}));
    EXPECT_EQ(fallbackParser->map, (LabelParserContracted::ECMap{{point, fallbackBond}}));
    ASSERT_EQ(reader->nicknameConnections.size(), 1u);
    EXPECT_EQ(reader->nicknameConnections[0].first, elsewhere);
}

// ---- label sizes ----

TEST_F(PageReadStepsTest, LabelsWithTheirOwnSizesTakeTheLabelTransformOncePerRead)
{
    const ZVXReader::Matrix doubled{2, 0, 0, 2, 0, 0};
    const std::shared_ptr<ZVXReader> reader = Reader(doubled, false);
    TestText& sized = Label(AtomAt(0, 0), "OH");
    TestText& unsized = Label(AtomAt(30, 0), "NH2");
    reader->labelsToResize.insert(&sized);
    // Two tree pages onto one page: the second finds the first's atoms among the new objects.
    Build(*reader, "");
    Build(*reader, "");
    ASSERT_EQ(sized.resizes.size(), 1u);
    EXPECT_DOUBLE_EQ(sized.resizes[0].a, 2);
    EXPECT_DOUBLE_EQ(sized.resizes[0].d, 2);
    EXPECT_TRUE(unsized.resizes.empty());

    // Nothing to resize when neither transform changes anything.
    const std::shared_ptr<ZVXReader> identity = Reader();
    TestText& kept = Label(AtomAt(60, 0), "Cl");
    identity->labelsToResize.insert(&kept);
    Build(*identity, "");
    EXPECT_TRUE(kept.resizes.empty());
}

// ---- charge and radical symbols ----

TEST_F(PageReadStepsTest, ChargeSymbolsMakeAPlainLabelParseAgainButLeaveAContractedOne)
{
    const std::shared_ptr<ZVXReader> reader = Reader();
    ZVAtom* plainAtom = AtomAt(0, 0);
    TestText& plain = Label(plainAtom, "NH3");
    plain.parser = std::make_unique<TestDerivedLabel>();
    ZVAtom* contractedAtom = AtomAt(100, 0);
    TestText& contracted = Label(contractedAtom, "Ph");
    contracted.parser = std::make_unique<TestContractedLabel>();

    TestSymbol* plus = Make<TestSymbol>(page);
    plus->madeKind = 8;
    TestSymbol* radical = Make<TestSymbol>(page);
    radical->madeKind = 1;
    TestSymbol* dagger = Make<TestSymbol>(page);
    dagger->madeKind = 6;
    tools->owners = {{plus, plainAtom}, {radical, contractedAtom}, {dagger, plainAtom}};

    Build(*reader, "");
    // Only charges and radicals are looked up, all of the page's.
    EXPECT_EQ(tools->asked, (std::vector<const ZVSymbol*>{plus, radical}));
    EXPECT_EQ(plain.parserClears, 1);
    EXPECT_EQ(plain.parser, nullptr);
    EXPECT_EQ(contracted.parserClears, 0);
    EXPECT_NE(contracted.parser, nullptr);
}

TEST_F(PageReadStepsTest, WithoutTheToolsChargeFinderTheReadGoesOn)
{
    // The tools double of the test bed has no finder.
    ScopedService<ZvToolService> bare{ZvServices::Tools(), std::make_shared<TestTools>()};
    const std::shared_ptr<ZVXReader> reader = Reader();
    TestText& label = Label(AtomAt(0, 0), "NH3");
    label.parser = std::make_unique<TestDerivedLabel>();
    Make<TestSymbol>(page)->madeKind = 8;
    Build(*reader, kThreeAtoms);
    EXPECT_EQ(atoms.size(), 3u);
    EXPECT_EQ(label.parserClears, 0);
}

// ---- sequences ----

TEST_F(PageReadStepsTest, NewSequenceFragmentsHaveTheirBridgesTidied)
{
    auto handler = std::make_unique<TestSequenceHandler>();
    TestSequenceHandler& sequences = *handler;
    TestFragment* before = Make<TestFragment>(page);
    before->SetSequenceType(1);
    const std::shared_ptr<ZVXReader> reader = Reader();
    TestFragment* sequence = Make<TestFragment>(page);
    sequence->SetSequenceType(1);
    Make<TestFragment>(page);  // no sequence

    Build(*reader, "");  // no handler yet: nothing to tidy
    document.SetSequenceHandler(std::move(handler));
    Build(*reader, "");
    EXPECT_EQ(sequences.bridgesCleaned, (std::vector<ZVFragment*>{sequence}));
}

// ---- chemical properties ----

const char* const kProperties =
    "<t id=\"6\" p=\"0 60\"><s font=\"3\" size=\"10\">C2H6</s></t>"
    "<chemicalproperty id=\"9\" Name=\"Formula\" ChemicalPropertyDisplayID=\"6\" ChemicalPropertyIsActive=\"yes\""
    " ChemicalPropertyType=\"1 4\" PositioningType=\"absolute\" PositioningAngle=\"90\""
    " PositioningOffset=\"10 20\" BasisObjects=\"3 4 96\"/>"
    // Made, then deleted: its basis names nothing built.
    "<chemicalproperty id=\"10\" ChemicalPropertyDisplayID=\"6\" BasisObjects=\"95\"/>"
    // Not made: no display text read, or no basis.
    "<chemicalproperty id=\"11\" ChemicalPropertyDisplayID=\"66\" BasisObjects=\"3\"/>"
    "<chemicalproperty id=\"12\" ChemicalPropertyDisplayID=\"6\"/>";

TEST_F(PageReadStepsTest, PropertyTextsAreMadeOnTheirDisplaysAndBasis)
{
    analysis->makeProperties = true;
    const std::shared_ptr<ZVXReader> reader = Reader();
    Build(*reader, std::string(kThreeAtoms) + kProperties);
    const auto& made = analysis->madeProperties;
    ASSERT_EQ(made.size(), 2u);
    ZVText* display = reader->texts.at(6);
    const TestChemicalProperty& formula = *made[0];
    EXPECT_EQ(formula.types, (std::vector<ZVXChemicalPropertyType>{1, 4}));
    EXPECT_EQ(formula.display, display);
    EXPECT_EQ(formula.id, 9);
    EXPECT_EQ(formula.name, "Formula");
    EXPECT_TRUE(formula.active);
    EXPECT_EQ(formula.positioning, kPositioningAbsolute);
    EXPECT_DOUBLE_EQ(formula.positioningAngle, std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(formula.positioningOffset.x, 200);
    EXPECT_DOUBLE_EQ(formula.positioningOffset.y, 400);
    EXPECT_EQ(analysis->basisOnEdit, (std::vector<ZVObject*>{atoms.at(3), atoms.at(4)}));
    // Switched on again after the crossing check, it recomputed from the changed structures.
    EXPECT_GT(formula.propertyUpdates, 0);
    EXPECT_EQ(formula.boundsResets, 1);
    EXPECT_FALSE(formula.deleted);
    ASSERT_EQ(analysis->editedTexts.size(), 1u);
    EXPECT_EQ(analysis->editedTexts[0].property, made[0].get());
    EXPECT_EQ(analysis->editedTexts[0].to, "C2H6");

    const TestChemicalProperty& unbased = *made[1];
    EXPECT_EQ(unbased.types, (std::vector<ZVXChemicalPropertyType>{0}));
    EXPECT_FALSE(unbased.active);
    EXPECT_TRUE(unbased.deleted);
    EXPECT_EQ(page.ChemicalProperties().size(), 2u);
}

TEST_F(PageReadStepsTest, WithoutThePropertySubsystemTheDisplayStaysACaption)
{
    const std::shared_ptr<ZVXReader> reader = Reader();
    Build(*reader, std::string(kThreeAtoms) + kProperties);
    EXPECT_TRUE(page.ChemicalProperties().empty());
    ASSERT_EQ(reader->texts.count(6), 1u);
    EXPECT_TRUE(page.IsOnPage(reader->texts.at(6)));
}

// ---- crossings ----

TEST_F(PageReadStepsTest, CrossingBondsAreFoundWithLivePropertiesHeldOffMeanwhile)
{
    TestChemicalProperty live;
    TestChemicalProperty idle;
    idle.active = false;
    page.ChemicalProperties() = {&live, &idle};
    tools->watched = &live;
    const std::shared_ptr<ZVXReader> reader = Reader();
    Build(*reader,
          "<fragment id=\"2\"><n id=\"3\" p=\"0 0\"/><n id=\"4\" p=\"30 30\"/>"
          "<n id=\"5\" p=\"0 30\"/><n id=\"6\" p=\"30 0\"/>"
          "<b id=\"7\" B=\"3\" E=\"4\"/><b id=\"8\" B=\"5\" E=\"6\"/></fragment>");
    ZVBond* first = reader->bonds.at(7);
    ZVBond* second = reader->bonds.at(8);
    EXPECT_EQ(first->GetCrossings().count(second), 1u);
    EXPECT_GT(tools->crossTests, 0);
    EXPECT_FALSE(tools->liveDuringCheck);
    EXPECT_TRUE(live.active);
    EXPECT_EQ(live.boundsResets, 1);
    EXPECT_FALSE(idle.active);
    EXPECT_EQ(idle.boundsResets, 0);
    page.ChemicalProperties().clear();
}

// A paste checks its own bonds against everything on the page, from both ends, but never
// checks the page's earlier bonds against each other again: a read costs what it makes.
TEST_F(PageReadStepsTest, APastedBondIsCrossCheckedAgainstTheBondsAlreadyThere)
{
    Build(*Reader(),
          "<fragment id=\"2\"><n id=\"3\" p=\"0 0\"/><n id=\"4\" p=\"30 30\"/>"
          "<n id=\"5\" p=\"60 0\"/><n id=\"6\" p=\"90 30\"/>"
          "<b id=\"7\" B=\"3\" E=\"4\"/><b id=\"8\" B=\"5\" E=\"6\"/></fragment>");
    ASSERT_EQ(page.Bonds().size(), 2u);
    ZVBond* old = page.Bonds()[0];
    const int before = tools->crossTests;
    Build(*Reader(),
          "<fragment id=\"12\"><n id=\"13\" p=\"0 30\"/><n id=\"14\" p=\"30 0\"/>"
          "<b id=\"15\" B=\"13\" E=\"14\"/></fragment>");
    ASSERT_EQ(page.Bonds().size(), 3u);
    ZVBond* pasted = page.Bonds()[2];
    EXPECT_EQ(old->GetCrossings().count(pasted), 1u);
    EXPECT_EQ(pasted->GetCrossings().count(old), 1u);
    EXPECT_TRUE(page.Bonds()[1]->GetCrossings().empty());
    // At most the pasted bond against each of the two, from both ends.
    EXPECT_LE(tools->crossTests - before, 4);
    EXPECT_GT(tools->crossTests - before, 0);
}

TEST_F(PageReadStepsTest, DeferredCrossChecksLeaveTheBondsUncrossed)
{
    tools->deferCrossCheck = true;
    const std::shared_ptr<ZVXReader> reader = Reader();
    Build(*reader,
          "<fragment id=\"2\"><n id=\"3\" p=\"0 0\"/><n id=\"4\" p=\"30 30\"/>"
          "<n id=\"5\" p=\"0 30\"/><n id=\"6\" p=\"30 0\"/>"
          "<b id=\"7\" B=\"3\" E=\"4\"/><b id=\"8\" B=\"5\" E=\"6\"/></fragment>");
    EXPECT_TRUE(reader->bonds.at(7)->GetCrossings().empty());
    EXPECT_EQ(tools->crossTests, 0);
}

}  // namespace

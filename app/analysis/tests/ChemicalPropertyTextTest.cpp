// Property texts below drawn structures: their values as a chemist reads them, following the
// structure as it is edited, deleted and undone, the kinds' labels and engines, and the analysis
// commands with their menu states.

#include "ChemicalPropertyText.h"
#include "AnalysisCommands.h"
#include "AnalysisServices.h"
#include "ChemicalPropertyKinds.h"
#include "ChemistryTestKit.h"
#include "EnableVisitor.h"
#include "ErrorReporting.h"
#include "ModelServices.h"
#include "PropertyTextKit.h"
#include "ZvAnalysisService.h"
#include "ZvModelService.h"
#include "compatAlerts.h"
#include "compatHeadless.h"
#include "compatPlatform.h"

#include "qkCharUtils.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

// Runs the real analysis and model services against the test kit's page. A test draws a structure,
// calls Insert to put a property text below it, and calls Process after each later edit, since the
// text changes in the page's chemistry pass and not at the edit itself. The service slots are
// global, so the fixture saves what they held and restores it.
struct PropertyTextTest : ChemistryTest {
    PropertyTextTest()
    {
        vrInstallCoreServices();
        InstallModelServices();
        compat::UseHeadlessBackend();
        compat::ClearShownAlerts();
        ZvServices::Analysis().Install(nullptr);
        InstallAnalysisServices();
        // The inner Install runs first, as an argument: it empties the slot and hands back the
        // service just installed, which then goes back in wrapped in the kit's Analysis.
        ZvServices::Analysis().Install(std::make_shared<Analysis>(ZvServices::Analysis().Install(nullptr)));
        // Captions made through the page are the kit's Caption type. The test that reads
        // wrapWidths casts to that type and relies on this line.
        services.labels->makeCaption = [](Page* p, const ZVText*) { return std::make_unique<Caption>(p); };
        document.SetPageRectOnly({0, 0, 2000, 2000});
    }
    ~PropertyTextTest() override
    {
        // The slots outlive the fixture, so without this the next test would start with the
        // services of this one.
        ZvServices::Analysis().Install(previousAnalysis);
        ZvServices::Model().Install(previousModel);
    }

    // C-C-OH from (400, 100).
    std::vector<ZVObject*> Ethanol(double x = 400, double y = 100)
    {
        ZVAtom* c1 = AtomAt(x, y);
        ZVAtom* c2 = AtomAt(x + 30, y);
        ZVAtom* o = AtomAt(x + 60, y);
        // The bounds are given as top, left, bottom, right. For the default place the label runs
        // from 92 to 108 down and from 454 to 466 across.
        Scripted(o, "OH", Element(8, "O", 1)).bounds = {y - 8, x + 54, y + 8, x + 66};
        std::vector<ZVObject*> structure{c1, c2, o, Bond(c1, c2), Bond(c2, o)};
        // The fragment double's bounds, as the real one takes them from its members.
        FragmentOf(c1)->bounds = {y - 10, x - 10, y + 10, x + 70};
        return structure;
    }
    // The page's chemistry pass over the structure (the tools slot answers it as one).
    void Process(const std::vector<ZVObject*>& structure)
    {
        // Only the first object is marked as changed. The tools slot supplies the rest of the
        // structure, so it has to be set before the pass runs. The list must not be empty, as its
        // front is read.
        services.tools->structure = structure;
        page.ChangedChemistry().insert(structure.front());
        page.ProcessSomeChangedChemistry();
    }
    // Gives null when no text was made, as when none of the kinds can be computed. Otherwise the
    // chemistry pass has already run, so the text holds its values when the caller gets it.
    ZVChemicalPropertyObject* Insert(const PropertyKinds& kinds, const std::vector<ZVObject*>& structure)
    {
        const ZvSetSelection selection(&page, ZVObjectSet<ZVObject*>(structure.begin(), structure.end()), false);
        ZVChemicalPropertyObject* property = AddTextDisplayPropertyBelow(kinds, selection, nullptr);
        if (property != nullptr)
            Process(structure);
        return property;
    }
    std::vector<std::string> Lines(const ZVChemicalPropertyObject& property)
    {
        std::vector<std::string> lines;
        std::string line;
        // The return added at the end closes the last line. A text without returns therefore gives
        // one line, and an empty text gives one empty line rather than none.
        for (const char c : property.GetDisplay()->GetText() + '\r') {
            if (c == '\r') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return lines;
    }
    static bool Holds(const ZVChemicalPropertyObject& property, const std::vector<ZVObject*>& objects)
    {
        return std::all_of(objects.begin(), objects.end(),
                           [&](const ZVObject* o) { return property.HasBasisObject(o); });
    }
    // Lassoes the objects with their fragments, as the lasso takes a whole structure.
    void Lasso(const std::vector<ZVObject*>& objects)
    {
        for (ZVObject* object : objects) {
            object->SetLassoed(true);
            if (ZVGroupLikeThing* group = object->GetOwnGroup())
                group->SetLassoed(true);
        }
        // The flags were set on the objects directly, so the page's lassoed selection has to be
        // told that its contents changed.
        page.LassoedOnly().Invalidate();
    }
    // A menu item's (enable, tick) in an enabling pass over the document; the commands are
    // registered once for the run.
    SelectionResult StateOf(CommandNumber command)
    {
        static const bool registered = [] {
            RegisterAnalysisCommands();
            return true;
        }();
        (void)registered;
        EnableVisitor visitor(&document, &page, nullptr);
        // A throwaway item that carries the command number into the visitor and brings the enable
        // state and the tick back out.
        TempEnableable item(command);
        visitor.VisitEnableable(&item);
        return {item.GetEnableStatus(), item.GetSelectionStatus()};
    }
    std::string LastAlert() const
    {
        // Empty when no alert was shown since the list was last cleared, which also keeps back()
        // off an empty list.
        return compat::ShownAlerts().empty() ? std::string() : compat::ShownAlerts().back().message;
    }

    // Member initialisers run before the constructor's body, so both slots have been emptied and
    // their services saved here before the body installs its own.
    std::shared_ptr<ZvAnalysisService> previousAnalysis = ZvServices::Analysis().Install(nullptr);
    std::shared_ptr<ZvModelService> previousModel = ZvServices::Model().Install(nullptr);
};

// Checks each listed kind against the implementation it is given: the type, the menu label, the
// setting that holds the label, and whether something is there to compute it. The kinds' numbers
// are written out, so a renumbering shows up here.
TEST(ChemicalPropertyKinds, EveryKindHasItsLabelAndOnlyBuiltEnginesAreOffered)
{
    const PropertyImpls impls;
    struct ChemicalPropertyTextCase {
        ZVXChemicalPropertyType kind;
        const char* label;
        bool available;
    };
    // Naming, the property engine and the fragment logP engine are not installed here.
    const ChemicalPropertyTextCase cases[] = {
        {0, "Unspecified Property: ", false},
        {1, "", false},
        {2, "Chemical Formula: ", true},
        {3, "Exact Mass: ", true},
        {4, "Molecular Weight: ", true},
        {5, "m/z: ", true},
        {6, "Elemental Analysis: ", true},
        {7, "Boiling Point: ", false},
        {13, "Log P: ", false},
        {16, "Heat of Form: ", false},
        {17, "tPSA: ", true},
        {18, "RUdeD: ", false},
        {19, "CMR: ", false},
        {20, "LogS: ", true},
        {21, "PKa: ", true},
    };
    for (const ChemicalPropertyTextCase& c : cases) {
        const ChemicalPropertyImpl* impl = impls.Get(c.kind);
        EXPECT_EQ(impl->GetPropertyType(), c.kind);
        EXPECT_EQ(impl->GetPropertyMenuLabel(), c.label) << c.kind;
        EXPECT_EQ(impl->IsAvailable(), c.available) << c.kind;
        // The label settings run in step with the kinds from 2995 on: kind 4 has 2999 and kind 21
        // has 3016.
        EXPECT_EQ(impl->GetLabelSetting(), ZVXDatumID(c.kind == 0 ? 2995 : 2995 + c.kind));
    }
    // A kind read from a newer file behaves as the unspecified one.
    EXPECT_EQ(impls.Get(22)->GetPropertyType(), kPropertyUnspecified);
    // A number below the range falls back in the same way as one above it.
    EXPECT_EQ(impls.Get(-3)->GetPropertyType(), kPropertyUnspecified);
}

TEST(ChemicalPropertyKinds, EngineReportsGiveTheNumberAfterTheKindsKeyWithItsUnitInTheUsersLocale)
{
    // The lines cover the different shapes an entry can take: a key that comes twice, dots as
    // padding before the colon, a negative number, a trailing zero, and a value that is no number
    // at all.
    const std::string report = "Property report: test\n"
                               "Normal Boiling Point [p=1atm]:  300.123 K (Joback)\n"
                               "Normal Boiling Point [p=1atm]: 351.44 K (Stein)\n"
                               "Critical Pressure: 61.4 Bar\n"
                               "Log(p)........: -0.2\n"
                               "MR............: 12.50\n"
                               "Gibbs Energy [T=298.15K, p=1atm]: n/a\n";
    // Asked for rather than written out, so that the test also holds where the decimal point is a
    // comma.
    const std::string point(1, qk::GetDecimalPoint());
    EXPECT_EQ(GetChemPropertyString(report, kPropertyBoilingPoint), "351" + point + "44 [K]");  // the second one
    EXPECT_EQ(GetChemPropertyString(report, kPropertyCriticalPressure), "61" + point + "4 [Bar]");
    EXPECT_EQ(GetChemPropertyString(report, kPropertyLogP), "-0" + point + "2");
    // The trailing zero of 12.50 is dropped. The report gives no unit on this line, so the one
    // shown comes from the kind.
    EXPECT_EQ(GetChemPropertyString(report, kPropertyMR), "12" + point + "5 [cm3/mol]");
    EXPECT_EQ(GetChemPropertyString(report, kPropertyGibbsEnergy), "");  // no number after the key
    EXPECT_EQ(GetChemPropertyString(report, kPropertyCriticalVolume), "");  // no key
    // Here the number is the last thing in the report, with neither a unit nor a line end after
    // it, and the result is empty.
    EXPECT_EQ(GetChemPropertyString("no colon here\nCritical Pressure: 61.4", kPropertyCriticalPressure), "");
    EXPECT_EQ(GetChemPropertyString("", kPropertyMR), "");
    EXPECT_EQ(GetChemPropertyString(report, kPropertyFormula), "");
}

TEST_F(PropertyTextTest, CompleteAnalysisOfEthanolReadsAsAChemistExpectsInTheUsersLocale)
{
    const auto ethanol = Ethanol();
    // These five kinds are the ones the complete analysis consists of. They share one text, with
    // one line for each kind in the order of the kinds' numbers.
    ZVChemicalPropertyObject* property =
        Insert({kPropertyFormula, kPropertyExactMass, kPropertyMolWeight, kPropertyMOverZ, kPropertyAnalysis}, ethanol);
    ASSERT_NE(property, nullptr);
    const std::string point(1, qk::GetDecimalPoint());
    const std::vector<std::string> lines = Lines(*property);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Chemical Formula: C2H6O");
    // Masses show two decimals unless the preference says otherwise. The exact mass of 46.0419
    // reads 46.04, while the average weight of 46.069 on the next line is rounded up to 46.07.
    EXPECT_EQ(lines[1], "Exact Mass: 46" + point + "04");
    EXPECT_EQ(lines[2], "Molecular Weight: 46" + point + "07");
    // The masses follow the user's decimal point; the m/z list and the analysis keep the point,
    // as their items are separated by commas.
    EXPECT_EQ(lines[3].rfind("m/z: 46.04 (100.0%), 47.05 (2.2%)", 0), 0u) << lines[3];
    // The shares are percentages by mass and add up to 100: 52.14 + 13.13 + 34.73.
    EXPECT_EQ(lines[4], "Elemental Analysis: C, 52.14; H, 13.13; O, 34.73");
    // The full set of five goes by a label of its own instead of that of a single kind.
    EXPECT_EQ(property->GetPropertyMenuLabel(), "Analysis");
    EXPECT_EQ(property->GetFragmentCount(), 1);
    EXPECT_TRUE(property->IsActive());
    // Centred below the structure, clear of it.
    const ZVObject::Rect shown = property->GetDisplay()->GetBounds();
    EXPECT_EQ(property->GetDisplay()->GetJustification(), 1);
    EXPECT_GE(shown.top, 100.0);
    // Ethanol gives its fragment a width from 390 to 470, so the middle is 430.
    EXPECT_NEAR((shown.left + shown.right) / 2, 430.0, 1e-9);

    // The formula's digits are subscripts, its letters in formula style.
    const auto& styles = property->GetDisplay()->GetStyles();
    // The last run that starts at or before the character decides its face. The result is -1 if no
    // run does.
    const auto faceAt = [&styles](std::size_t i) {
        std::int16_t face = -1;
        for (const CaptionStyleElement& run : styles)
            if (static_cast<std::size_t>(run.start) <= i)
                face = run.face;
        return face;
    };
    const std::size_t c = std::string("Chemical Formula: ").size();
    // 96 is the subscript and superscript bits, 32 and 64, set together, which marks formula
    // style. A digit that has been made a subscript keeps only the 32.
    EXPECT_EQ(faceAt(c) & 96, 96);  // C
    EXPECT_EQ(faceAt(c + 1) & 96, 32);  // 2
}

TEST_F(PropertyTextTest, TheTextFollowsAnAtomAddedAndTheDecimalsPreferenceInTheUsersLocale)
{
    auto structure = Ethanol();
    ZVChemicalPropertyObject* property = Insert({kPropertyFormula, kPropertyExactMass, kPropertyMolWeight}, structure);
    ASSERT_NE(property, nullptr);
    // A third carbon bonded to the first turns the ethanol into propanol, C3H8O. Both the atom and
    // its bond have to join the list, as Process hands that list to the tools slot as the
    // structure.
    ZVAtom* c3 = AtomAt(370, 100);
    structure.push_back(c3);
    structure.push_back(Bond(c3, dynamic_cast<ZVAtom*>(structure[0])));
    // Four decimals fill up as well as round: the weight of 60.096 is shown as 60.0960.
    services.preferences->values["analyzeDecimals"] = ZVVariant(4);
    Process(structure);
    const std::string point(1, qk::GetDecimalPoint());
    EXPECT_EQ(Lines(*property),
              (std::vector<std::string>{"Chemical Formula: C3H8O", "Exact Mass: 60" + point + "0575",
                                        "Molecular Weight: 60" + point + "0960"}));
    EXPECT_TRUE(Holds(*property, structure));

    // A static text keeps what it says.
    property->Deactivate();
    ZVAtom* c4 = AtomAt(340, 100);
    structure.push_back(c4);
    structure.push_back(Bond(c4, c3));
    Process(structure);
    // A live text would now read C4H10O. The old formula shows that the pass leaves a deactivated
    // text alone.
    EXPECT_EQ(Lines(*property)[0], "Chemical Formula: C3H8O");
}

TEST_F(PropertyTextTest, OneTextOverTwoFragmentsCountsBothAndTotalsThem)
{
    auto both = Ethanol();
    // A carbon with no bonds counts as CH4, so together with C2H6O the text has to total C3H10O.
    // It lies in a fragment of its own, which makes the count two.
    ZVAtom* methane = AtomAt(400, 300);
    both.push_back(methane);
    ZVChemicalPropertyObject* property = Insert({kPropertyFormula}, both);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->GetFragmentCount(), 2);
    EXPECT_EQ(Lines(*property)[0], "Chemical Formula: C3H10O");
    // A change in one fragment keeps the other in the text.
    Process({methane});
    EXPECT_EQ(Lines(*property)[0], "Chemical Formula: C3H10O");
    EXPECT_TRUE(Holds(*property, both));
}

TEST_F(PropertyTextTest, ADeletedStructureTakesItsTextAlong)
{
    const auto ethanol = Ethanol();
    ZVChemicalPropertyObject* property = Insert({kPropertyFormula}, ethanol);
    ASSERT_NE(property, nullptr);
    // Fetched before the deletion, because afterwards the page no longer lists the property that
    // leads to it.
    ZVText* display = property->GetDisplay();
    const ZvSetSelection structure(&page, ZVObjectSet<ZVObject*>(ethanol.begin(), ethanol.end()), false);
    structure.Clear(false);
    EXPECT_TRUE(page.ChemicalProperties().empty());
    EXPECT_TRUE(display->IsDeleted());
}

TEST_F(PropertyTextTest, RemovingTheLastKindDeletesTheTextAndUndoBringsBackALiveOne)
{
    const auto ethanol = Ethanol();
    ZVChemicalPropertyObject* property = Insert({kPropertyMolWeight}, ethanol);
    ASSERT_NE(property, nullptr);
    ZVText* display = property->GetDisplay();
    // Both are emptied so that the undo steps and the changed objects seen below come from the
    // removal and its undo, not from the insertion.
    document.undoSteps.clear();
    page.ChangedChemistry().clear();

    property->RemovePropertyType(kPropertyMolWeight);
    EXPECT_TRUE(page.ChemicalProperties().empty());
    EXPECT_TRUE(display->GetProperties().empty());

    document.PerformUndoSteps();
    ASSERT_EQ(page.ChemicalProperties().size(), 1u);
    // Undo revives the same object rather than making a new one, so pointers held from before the
    // removal are valid again. Its kinds and its link to the display have to come back with it.
    EXPECT_EQ(page.ChemicalProperties().front(), property);
    EXPECT_FALSE(property->IsDeleted());
    EXPECT_TRUE(property->IsActive());
    EXPECT_EQ(property->GetKinds(), PropertyKinds{kPropertyMolWeight});
    EXPECT_EQ(display->GetProperties().count(property), 1u);
    // Its structure is due for the next chemistry pass, which recomputes it.
    EXPECT_EQ(page.ChangedChemistry().count(ethanol[0]), 1u);
}

TEST_F(PropertyTextTest, UnbuiltKindsAreNamedInAnAlertAndLeftOut)
{
    const auto ethanol = Ethanol();
    // Queues the answer to the alert that the insertion raises. It has to be there beforehand, as
    // the alert comes up inside the call.
    compat::GetHeadless().PushAnswer(1);
    ZVChemicalPropertyObject* property = Insert({kPropertyBoilingPoint, kPropertyFormula, kPropertyLogP}, ethanol);
    ASSERT_NE(property, nullptr);
    // The alert quotes the menu labels whole, with their own colon and trailing space. That is why
    // two spaces stand between the names and one before the full stop.
    EXPECT_EQ(LastAlert(),
              "The following properties are not available and will not be displayed: Boiling Point:  Log P: .");
    EXPECT_EQ(property->GetKinds(), PropertyKinds{kPropertyFormula});
    EXPECT_EQ(Lines(*property), std::vector<std::string>{"Chemical Formula: C2H6O"});

    compat::ClearShownAlerts();
    compat::GetHeadless().PushAnswer(1);
    // With its only kind left out nothing remains to show, so no text is made and the page keeps
    // just the earlier one.
    EXPECT_EQ(Insert({kPropertyName}, ethanol), nullptr);
    EXPECT_EQ(page.ChemicalProperties().size(), 1u);

    // A property read with an unbuilt kind is unsupported: it never recomputes and keeps its text.
    ZVChemicalPropertyObject* read = MakeZVChemicalProperty(page, {kPropertyCriticalTemp}, nullptr, -1);
    ASSERT_NE(read, nullptr);
    // The text is set by hand to stand for a value read from a document. The pass below must not
    // replace it with an empty one.
    read->GetDisplay()->SetText("Critical Temp: 514 [K]", false);
    read->AddBasisObjects(std::vector<ZVObject*>(ethanol.begin(), ethanol.end()));
    EXPECT_FALSE(read->IsSupported());
    Process(ethanol);
    EXPECT_EQ(read->GetDisplay()->GetText(), "Critical Temp: 514 [K]");
}

// Follows one text through the menu commands: 1283 is the formula, 1287 the complete analysis,
// 1280 the name and 488 the auto-update switch. A command whose kind is not ticked adds it to the
// selection's text, and a ticked one takes it away, so each step depends on the state that the one
// before has left.
TEST_F(PropertyTextTest, InsertCommandsTickTheirKindAddToTheTextAndTakeItAwayAgain)
{
    const auto ethanol = Ethanol();
    EXPECT_EQ(StateOf(1283), (SelectionResult{kDisabled, 0}));  // no atoms selected
    EXPECT_EQ(StateOf(1280).enable, kDisabled);  // no naming engine
    Lasso(ethanol);
    EXPECT_EQ(StateOf(1283), (SelectionResult{kEnabled, 0}));
    EXPECT_EQ(StateOf(488).enable, kHidden);  // no property texts yet

    EXPECT_EQ(ContextAnalysisMenu(page.LassoedOnly(), 1283), 0);
    Process(ethanol);
    ASSERT_EQ(page.ChemicalProperties().size(), 1u);
    auto* property = dynamic_cast<ZVChemicalPropertyObject*>(page.ChemicalProperties().front());
    // The insertion changed which property texts belong to the selection, so it is refreshed
    // before the menu is asked again.
    page.LassoedOnly().Invalidate();
    EXPECT_EQ(StateOf(1283), (SelectionResult{kEnabled, 2}));
    // Only the kind that was inserted is ticked, not its neighbours in the menu.
    EXPECT_EQ(StateOf(1281).selection, 0);

    // The complete analysis joins the existing text rather than making a second one.
    EXPECT_EQ(ContextAnalysisMenu(page.LassoedOnly(), 1287), 0);
    Process(ethanol);
    ASSERT_EQ(page.ChemicalProperties().size(), 1u);
    // The formula is there already and kinds are held as a set, so the five kinds of the complete
    // analysis make five and not six.
    EXPECT_EQ(property->GetKinds().size(), 5u);
    page.LassoedOnly().Invalidate();
    EXPECT_EQ(StateOf(1287).selection, 2);

    // Ticked: the command removes its kind.
    EXPECT_EQ(ContextAnalysisMenu(page.LassoedOnly(), 1283), 0);
    EXPECT_EQ(property->GetKinds().count(kPropertyFormula), 0u);

    // The dummy and an id without kinds report the unknown kind.
    EXPECT_EQ(ContextAnalysisMenu(page.LassoedOnly(), 1288), 941);
    // A refused command returns 941 and leaves its reason to be fetched here as a string.
    EXPECT_EQ(GetOneStringError(), "This is an unknown property type.");
    EXPECT_EQ(ContextAnalysisMenu(page.LassoedOnly(), 1285), 941);
    // Without the naming engine a name cannot be made.
    EXPECT_EQ(ContextAnalysisMenu(page.LassoedOnly(), 1280), 941);
    EXPECT_EQ(GetOneStringError(), "Error: Property could not be created.");
}

TEST_F(PropertyTextTest, EachSideOfAReactionKeepsItsOwnText)
{
    const auto reactant = Ethanol(400, 100);
    ZVAtom* a = AtomAt(700, 100);
    ZVAtom* b = AtomAt(730, 100);
    // The product lies well to the right of the reactant, whose fragment ends at 470, so the two
    // texts have separate places.
    FragmentOf(a)->bounds = {90, 690, 110, 740};
    // The bond order of 2 takes one hydrogen from each carbon, which gives C2H4 instead of C2H6.
    const std::vector<ZVObject*> product{a, b, Bond(a, b, 2)};
    ZVChemicalPropertyObject* left = Insert({kPropertyFormula}, reactant);
    ZVChemicalPropertyObject* right = Insert({kPropertyFormula}, product);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(Lines(*left)[0], "Chemical Formula: C2H6O");
    EXPECT_EQ(Lines(*right)[0], "Chemical Formula: C2H4");

    // A change on the product side recomputes the product's text only.
    left->GetDisplay()->SetText("untouched", false);
    Process(product);
    // Had the pass touched the reactant's property as well, its formula would have replaced this
    // marker.
    EXPECT_EQ(left->GetDisplay()->GetText(), "untouched");
    EXPECT_EQ(Lines(*right)[0], "Chemical Formula: C2H4");
}

// An edit is judged line by line against the computed values. As long as each value still stands
// in its line, a changed label is adopted and the text stays live. Once a value no longer matches,
// the text can't be recomputed without losing the edit, so it goes static and the user is told.
TEST_F(PropertyTextTest, EditingALabelKeepsItLiveWhileEditingAValueMakesItStatic)
{
    const auto ethanol = Ethanol();
    ZVChemicalPropertyObject* property = Insert({kPropertyFormula, kPropertyMolWeight}, ethanol);
    ASSERT_NE(property, nullptr);
    const std::string before = property->GetDisplay()->GetText();
    // Taken from the property and not written out, so that the edited text differs from the
    // computed one in its label alone, whatever the locale.
    const std::string weight = property->GetPropertyValue(kPropertyMolWeight);

    std::string relabelled = "Formula: C2H6O\rMolecular Weight: " + weight;
    property->GetDisplay()->SetText(relabelled, false);
    property->UpdateOnEditText(before, relabelled, true);
    EXPECT_TRUE(property->IsActive());
    Process(ethanol);
    EXPECT_EQ(Lines(*property)[0], "Formula: C2H6O");  // the edited label survives recomputing

    compat::ClearShownAlerts();
    compat::GetHeadless().PushAnswer(1);
    const std::string broken = "Formula: C2H5O\rMolecular Weight: " + weight;
    // C2H5O is not the computed C2H6O, so this counts as an edit to a value although the label is
    // the same as before.
    property->UpdateOnEditText(relabelled, broken, true);
    EXPECT_FALSE(property->IsActive());
    EXPECT_EQ(LastAlert(), "This change to the text has caused auto-updating to be disabled.");
}

TEST_F(PropertyTextTest, TheExchangeNodeNamesDisplayKindsAndTheSavedBasisOnly)
{
    const auto ethanol = Ethanol();
    ZVChemicalPropertyObject* property = Insert({kPropertyMolWeight, kPropertyFormula}, ethanol);
    ASSERT_NE(property, nullptr);
    property->SetPositioning(kPositioningOffset);
    // The offset is in page units, and 20 of them make a point: 40 and -20 are written below as 2
    // and -1 points.
    property->SetPositioningOffset({40, -20, 0});
    std::int32_t counter = 0;

    // Two of the five basis objects are saved, together with the display. The node may refer only
    // to what is saved with it, so it has to list these two and leave out the others.
    ZVObjectSet<ZVObject*> saved(ethanol.begin(), ethanol.begin() + 2);
    saved.insert(property->GetDisplay());
    const auto node = property->WriteZVX(ZvSetSelection(&page, saved, false), counter);
    const auto* written = dynamic_cast<const ZVXChemicalProperty*>(node.get());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->ChemicalPropertyDisplayID, property->GetDisplay()->GetID());
    EXPECT_TRUE(written->ChemicalPropertyIsActive);
    // The kinds are written in the order of their numbers, formula 2 before weight 4, although
    // they were inserted the other way round.
    EXPECT_EQ(written->ChemicalPropertyType, (std::vector<ZVXChemicalPropertyType>{2, 4}));
    EXPECT_EQ(written->PositioningType, kZVXPositioningType_Offset);
    EXPECT_EQ(written->PositioningOffset.x, 2 * 65536);  // points in 16.16
    EXPECT_EQ(written->PositioningOffset.y, -65536);
    EXPECT_EQ(written->BasisObjects, (std::vector<std::int32_t>{ethanol[0]->GetID(), ethanol[1]->GetID()}));

    // Without its display, or without any of its basis, nothing is written.
    saved.erase(property->GetDisplay());
    EXPECT_EQ(property->WriteZVX(ZvSetSelection(&page, saved, false), counter), nullptr);
    EXPECT_EQ(property->WriteZVX(ZvSetSelection(&page, {property->GetDisplay()}, false), counter), nullptr);
}

TEST_F(PropertyTextTest, AMovedDisplayReturnsBesideItsStructureAndAFreePlaceStays)
{
    const auto ethanol = Ethanol();
    ZVChemicalPropertyObject* property = Insert({kPropertyFormula}, ethanol);
    ASSERT_NE(property, nullptr);
    ZVText* display = property->GetDisplay();
    // The place that Insert chose. The property has to find the same one again from its structure.
    const ZVObject::Point placed = display->GetPos();

    // Placed again where it stands: no move, no undo step.
    document.undoSteps.clear();
    const auto& basis = property->GetBasisObjects();
    property->RepositionDisplay(ZvSetSelection(&page, ZVObjectSet<ZVObject*>(basis.begin(), basis.end()), false),
                                display->GetBounds(), true);
    EXPECT_EQ(display->GetPos().y, placed.y);
    EXPECT_TRUE(document.undoSteps.empty());

    // Dragged away alone, it comes back next to its structure.
    display->SetPos({1500, 1500, 0});
    property->UpdateOnMove(ZvSpecificObject(display));
    EXPECT_EQ(display->GetPos().x, placed.x);
    EXPECT_EQ(display->GetPos().y, placed.y);

    // An absolutely placed one stays where it was put, and recomputes instead.
    property->SetPositioning(kPositioningAbsolute);
    display->SetPos({1500, 1500, 0});
    // Shows whether the move recomputes: the formula has to replace this text while the position
    // stays as it is.
    display->SetText("stale", false);
    property->UpdateOnMove(ZvSpecificObject(display));
    EXPECT_EQ(display->GetPos().x, 1500);
    EXPECT_EQ(display->GetPos().y, 1500);
    EXPECT_EQ(Lines(*property)[0], "Chemical Formula: C2H6O");
}

TEST_F(PropertyTextTest, TwoLiveTextsOfOneBasisMergeIntoTheLaterOne)
{
    const auto ethanol = Ethanol();
    ZVChemicalPropertyObject* first = Insert({kPropertyFormula}, ethanol);
    ASSERT_NE(first, nullptr);
    // Made on the page directly, so two live properties stand over the same basis until the next
    // chemistry pass merges them.
    ZVChemicalPropertyObject* second = MakeZVChemicalProperty(page, {kPropertyMolWeight}, nullptr, -1);
    ASSERT_NE(second, nullptr);
    second->ReplaceBasisObjects(
        ZVObjectSet<ZVObject*>(first->GetBasisObjects().begin(), first->GetBasisObjects().end()));
    Process(ethanol);
    ASSERT_EQ(page.ChemicalProperties().size(), 1u);
    EXPECT_EQ(page.ChemicalProperties().front(), second);
    // The survivor takes over the kinds of the one that goes. The formula has the lower number, so
    // it becomes the first line.
    EXPECT_EQ(second->GetKinds(), (PropertyKinds{kPropertyFormula, kPropertyMolWeight}));
    EXPECT_EQ(Lines(*second)[0], "Chemical Formula: C2H6O");
}

TEST_F(PropertyTextTest, ANewTextIsLaidOutToThePaneLessTheToleranceAndThenFreed)
{
    document.drawingPane = {0, 0, 400, 600};
    services.preferences->values["tolerance"] = ZVVariant(5);
    ZVText* caption = AddTitleBelow(&page, PropertyText{"Ethanol", {}}, {430, 110, 0});
    ASSERT_NE(caption, nullptr);
    const DocScale& scale = *page.GetScale();
    const auto& widths = static_cast<Caption*>(caption)->wrapWidths;
    ASSERT_EQ(widths.size(), 2u);
    // 595 is the pane's right edge of 600 less the tolerance of 5. Subtracting the converted 0
    // turns the converted coordinate into a width. The second width, 0, lifts the limit again once
    // the text has been laid out.
    EXPECT_DOUBLE_EQ(widths[0], scale.CurToInternXCoord(595) - scale.CurToInternXCoord(0));
    EXPECT_EQ(widths[1], 0);
    EXPECT_EQ(caption->GetJustification(), 1);
    // Two label sizes and a half below the point, as a caption's first baseline.
    EXPECT_GT(caption->GetPos().y, 110);
    // The text is centred on the given point, so its x stays as it was passed in.
    EXPECT_EQ(caption->GetPos().x, 430);
}

TEST_F(PropertyTextTest, AMixOfReadAndPlainCaptionsIsTickedAndSwitchesAllOn)
{
    ZVText* read = page.MakeZVTitle(nullptr, -1);
    ZVText* plain = page.MakeZVTitle(nullptr, -1);
    read->SetDrawSetting(kZVXProp_InterpretChemically, ZVVariant(true));
    plain->SetDrawSetting(kZVXProp_InterpretChemically, ZVVariant(false));
    const ZvSetSelection both(&page, {read, plain}, false);
    // The mark is 45 for a mix, 18 when all the captions are read chemically and 0 when none is. A
    // mix is switched on as a whole, and only a selection that is wholly on is switched off.
    EXPECT_EQ(ShouldInterpretChemically(both), 45);
    InterpretChemically(both);
    EXPECT_TRUE(plain->GetDrawSetting(kZVXProp_InterpretChemically).AsBool());
    EXPECT_EQ(ShouldInterpretChemically(both), 18);
    InterpretChemically(both);
    EXPECT_FALSE(read->GetDrawSetting(kZVXProp_InterpretChemically).AsBool());
    EXPECT_EQ(ShouldInterpretChemically(both), 0);
    // Each switch reaches the labels service once with the new value, true and then false, and not
    // once for each caption.
    EXPECT_EQ(services.labels->interpretChemically, (std::vector<bool>{true, false}));
}

TEST_F(PropertyTextTest, TheSelectedTextsAutoUpdateIsTickedSwitchedAndItsStructureSelected)
{
    const auto ethanol = Ethanol();
    ZVChemicalPropertyObject* property = Insert({kPropertyFormula}, ethanol);
    ASSERT_NE(property, nullptr);
    // Only the text is lassoed, not the structure, so the commands have to find the property
    // through its display.
    Lasso({property->GetDisplay()});
    EXPECT_EQ(StateOf(488), (SelectionResult{kEnabled, 2}));
    EXPECT_EQ(StateOf(464).enable, kEnabled);

    CaptionChemicalPropertiesHandler(page.LassoedOnly(), 488);
    EXPECT_FALSE(property->IsActive());
    EXPECT_EQ(StateOf(488), (SelectionResult{kEnabled, 0}));
    // Emptied so that the entry found after switching on again can only come from that command.
    page.ChangedChemistry().clear();
    CaptionChemicalPropertiesHandler(page.LassoedOnly(), 488);
    EXPECT_TRUE(property->IsActive());
    EXPECT_EQ(page.ChangedChemistry().count(ethanol[0]), 1u);  // recomputed at the next pass

    // 464 goes from the text to the structure it describes and selects the atoms and bonds of its
    // basis.
    CaptionChemicalPropertiesHandler(page.LassoedOnly(), 464);
    EXPECT_TRUE(std::all_of(ethanol.begin(), ethanol.end(), [](const ZVObject* o) { return o->IsAnythingLassoed(); }));
}

TEST_F(PropertyTextTest, PolarSurfaceAreaComesFromTheCoreAndEmptyKindsShowTheirLabelAlone)
{
    const auto ethanol = Ethanol();
    // Both kinds count as available, but only the polar surface area gets a value here. A kind
    // without a value still keeps its line, so the reader sees that it was asked for.
    ZVChemicalPropertyObject* property = Insert({kPropertytPSA, kPropertyLogS}, ethanol);
    ASSERT_NE(property, nullptr);
    // One hydroxyl oxygen: 20.23 square angstroms.
    EXPECT_EQ(Lines(*property), (std::vector<std::string>{"tPSA: 20.23", "LogS: "}));
}

}  // namespace

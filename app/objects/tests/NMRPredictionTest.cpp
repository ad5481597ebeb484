// NMR prediction from a selection: the tag texts and spectrum points, the engine's view of the
// drawing, and the commands with the engine replaced by stand-ins.

#include "NMRPrediction.h"

#include "GraphicObjectServices.h"
#include "ModelSlotKit.h"
#include "ObjectTagObject.h"
#include "TableObjectServices.h"
#include "TextObjectServices.h"

#include "AbtBridge.h"
#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "AtomBondTable.h"
#include "CwDocument.h"
#include "Document.h"
#include "DocumentWindowLife.h"
#include "EnableVisitor.h"
#include "ErrorReporting.h"
#include "FileTypeServices.h"
#include "FontManager.h"
#include "Page.h"
#include "PasteTestKit.h"
#include "Spectrum.h"
#include "ViewServices.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVSpectrum.h"
#include "ZVText.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "vrStartup.h"

#include "compatCFBundle.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"
#include "qkPeriodicTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace testbed;
using Point = ZVObject::Point;
using Nucleus = SpinquillCalculator::Nucleus;
// These are references and not copies, because the heading test tells the nuclei apart by address.
const Nucleus& H1 = SpinquillCalculator::nuc_1H;
const Nucleus& C13 = SpinquillCalculator::nuc_13C;

// The default second shift of 5000 lies outside the valid shifts and so means that there is no
// second one.
Spinquill::ShiftValue Shift(double shift, int quality = 0, double second = 5000)
{
    Spinquill::ShiftValue value;
    value.shift1 = shift;
    value.shift2 = second;
    value.quality = quality;
    return value;
}

TEST(NMRShiftTexts, TagTextsShowTheShiftToTheQualitysDecimals)
{
    // At quality 0 a 1H shift keeps two decimals and a 13C shift one. Poorer qualities drop one:
    // 7.264 becomes "7.3", and 128.46 becomes "128".
    struct Case {
        Spinquill::ShiftValue value;
        const Nucleus* nucleus;
        const char* text;
    } const cases[] = {
        {Shift(7.264, 0), &H1, "7.26"},
        {Shift(7.264, 1), &H1, "7.3"},
        {Shift(128.46, 0), &C13, "128.5"},
        {Shift(128.46, 2), &C13, "128"},
        {Shift(3.10, 0, 3.40), &H1, "3.10;3.40"},
        {Shift(3.10, 0, 3.10), &H1, "3.10"},  // the same second shift is not repeated
        {Shift(3.10, 0, 50), &H1, "3.10"},  // 50 marks a missing 1H shift
        {Shift(31.0, 1, 500), &C13, "31"},  // and 500 a missing 13C shift
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinquillResults::GenerateShiftLabelText(c.value, *c.nucleus), c.text) << c.text;
}

TEST(NMRShiftTexts, TagValuesSpanTheShiftWithTheToleranceOrTheMultiplet)
{
    // Without a width, a single shift is widened by twice the tolerance, 7.26 - 0.02 = 7.24, and a
    // pair by four times, 3.10 - 0.04 = 3.06. A width of 0.04 gives half of itself, again 0.02.
    // Every range ends in a comma.
    struct Case {
        Spinquill::ShiftValue value;
        double width;
        double tolerance;
        const char* range;
    } const cases[] = {
        {Shift(7.26), 0, 0.01, "7.24-7.28,"},
        {Shift(128.5), 0, 0.1, "128.3-128.7,"},
        // A pair: the tolerance is added inside and again outside.
        {Shift(3.10, 0, 3.40), 0, 0.01, "3.06-3.44,"},
        // With a multiplet width only half of it is added on each side.
        {Shift(7.26), 0.04, 0.01, "7.24-7.28,"},
        // Second shifts equal to three decimals count as one.
        {Shift(2.0001, 0, 2.0002), 0, 0.01, "1.98-2.02,"},
        // A shift near zero keeps three significant digits.
        {Shift(0.5), 0, 0.01, "0.48-0.52,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinquillResults::GetShiftRange(c.value, c.width, c.tolerance), c.range) << c.range;
}

TEST(NMRSpectrumData, ShiftRangesCoverEveryValidShift)
{
    // Odd starting values, so the checks below can show that a call without valid shifts leaves
    // both untouched.
    double min = -7;
    double max = 99;
    EXPECT_FALSE(SpinquillResults::FindShiftRanges({{1, Shift(5000)}, {2, Shift(50)}}, H1, min, max));
    EXPECT_EQ(min, -7);
    EXPECT_EQ(max, 99);
    // The first entry's second shift widens the range too; an invalid entry is skipped whole.
    EXPECT_TRUE(SpinquillResults::FindShiftRanges({{1, Shift(5000, 0, 12.0)}, {2, Shift(2.0, 0, 0.5)}, {3, Shift(4.0)}},
                                                  H1, min, max));
    // Entry 1 has an invalid first shift, so its 12.0 does not count. Entry 2 gives 2.0 and 0.5
    // and entry 3 gives 4.0, hence 0.5 to 4.0.
    EXPECT_EQ(min, 0.5);
    EXPECT_EQ(max, 4.0);
}

TEST(NMRSpectrumData, WithoutPlotPointsTheSpectrumIsSticks)
{
    // A plot object without points is not the same as a null plot: null gives no spectrum, while
    // the empty one makes the shifts into sticks.
    Ossen_Plot empty;
    double low = 0, high = 0, step = 0;
    std::vector<double> points;
    // No plot at all: no spectrum.
    EXPECT_EQ(SpinquillResults::CreateSpectrumData({{1, Shift(1.0)}}, nullptr, H1, low, high, step, points), 0);
    EXPECT_TRUE(points.empty());

    const SpinquillResults::ShiftMap shifts = {{1, Shift(7.26)}, {2, Shift(7.264)}, {3, Shift(3.10, 0, 3.40)}};
    const int count = SpinquillResults::CreateSpectrumData(shifts, &empty, H1, low, high, step, points);
    EXPECT_DOUBLE_EQ(step, 0.01);
    EXPECT_DOUBLE_EQ(low, 0);  // the range always holds 0
    // The highest shift, 7.264, is taken up to the next whole ppm, 8, and a tenth is added.
    EXPECT_DOUBLE_EQ(high, 8 * 1.1);
    // Uses the same floating-point expression as the expected range, so rounding cannot make the
    // two differ by one. It must hold before the points are indexed below.
    ASSERT_EQ(count, static_cast<int>(std::floor(8 * 1.1 / 0.01 + 1)));
    ASSERT_EQ(points.size(), static_cast<std::size_t>(count));
    double total = 0;
    for (double p : points)
        total += p;
    // 7.26 one stick, 7.264 none (0.004 from the nearest point), the pair two at 3.10.
    EXPECT_DOUBLE_EQ(total, 3);
    // The range starts at 0, so a shift's index is the shift divided by the step: 7.26 / 0.01 =
    // 726 and 3.10 / 0.01 = 310.
    EXPECT_DOUBLE_EQ(points[726], 1);
    EXPECT_DOUBLE_EQ(points[310], 2);

    // 13C takes tenths; a negative shift opens the range below 0 to the next whole ppm less one.
    SpinquillResults::CreateSpectrumData({{1, Shift(128.5)}, {2, Shift(-2.5)}}, &empty, C13, low, high, step, points);
    EXPECT_DOUBLE_EQ(step, 0.1);
    EXPECT_DOUBLE_EQ(low, -3);
    EXPECT_NEAR(high, 129 * 1.1, 1e-9);
    // Indices now count from -3: (128.5 + 3) / 0.1 = 1315 and (-2.5 + 3) / 0.1 = 5.
    EXPECT_DOUBLE_EQ(points[1315], 1);
    EXPECT_DOUBLE_EQ(points[5], 1);
}

TEST(NMRSpectrumData, APlotIsCutToTheShiftRange)
{
    // 11 points from -1 to 4 ppm, step 0.5.
    Ossen_Plot plot;
    plot.nPoints = 11;
    plot.firstX = -1;
    plot.lastX = 4;
    // Index 2 is 0 ppm and index 8 is 3 ppm. The 0.001 at 0 ppm equals the limit for the negative
    // part and does not exceed it.
    plot.intensities = {0, 0.0005, 0.001, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    double low = 0, high = 0, step = 0;
    std::vector<double> points;

    // Shifts at or below 3 ppm: the range ends at 3; from 0 ppm down the plot holds nothing
    // above 0.001, so it is cut at 0.
    int count =
        SpinquillResults::CreateSpectrumData({{1, Shift(1.0)}, {2, Shift(2.5)}}, &plot, H1, low, high, step, points);
    EXPECT_DOUBLE_EQ(step, 0.5);
    EXPECT_DOUBLE_EQ(low, 0);
    EXPECT_DOUBLE_EQ(high, 3.0);
    // From 0 to 3 ppm in steps of 0.5 makes seven points, which are plot entries 2 to 8.
    ASSERT_EQ(count, 7);
    EXPECT_EQ(points, (std::vector<double>{0.001, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8}));

    // Some intensity below 0 ppm above 0.001 keeps the negative part; a shift above 3 ppm lets
    // the range run to the plot's end.
    plot.intensities[1] = 0.01;
    // Entry 1 lies at -0.5 ppm and now exceeds 0.001, so the cut at 0 is dropped. With 3.5 above
    // the 3 ppm limit as well, all 11 points come back unchanged.
    count = SpinquillResults::CreateSpectrumData({{1, Shift(3.5)}}, &plot, H1, low, high, step, points);
    EXPECT_DOUBLE_EQ(low, -1);
    EXPECT_DOUBLE_EQ(high, 4);
    ASSERT_EQ(count, 11);
    EXPECT_EQ(points, plot.intensities);
}

// ---- the drawing and the commands ----

// The real table bridge and layout behind the analysis slot.
class CoreAnalysis : public TestAnalysis {
public:
    // The leading :: matters: without it the call would find this member again and recurse without
    // end.
    void Abt2vrMol(const AtomBondTable& table, vrMolecule& molecule) override { ::Abt2vrMol(table, molecule); }
    bool SDGCleanUpSelected(AtomBondTable& table, std::uint32_t mode, const std::set<int>& atoms,
                            const std::set<int>& bonds, std::int16_t bondLength, std::int16_t chainAngle,
                            const std::map<int, int>& atomCodes, const std::map<int, int>& bondCodes) override
    {
        return ::SDGCleanUp(table, mode, &atoms, &bonds, bondLength, chainAngle, &atomCodes, &bondCodes);
    }
    // Does nothing, so no stereochemistry is worked out in these tests.
    void CalculateCIPStereochemistry(const ZVObjectSet<ZVObject*>&) override { }
};

// Saving settings for undo is left out. The inherited aromaticBonds set lets a test decide which
// bonds count as aromatic.
class QuietSelections : public TestSelections {
public:
    void SaveSettingsForUndo(Document&) override { }
};

// Swaps real providers into five service slots for as long as it lives. The member initializers
// take the previous providers out before the constructor body installs new ones, and the
// destructor puts them back.
struct RealSlots {
    RealSlots()
    {
        // A static local runs its initializer once per process, so the resource file is opened a
        // single time although every test builds a new fixture.
        static const bool resourcesOpen = [] {
            compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
            return true;
        }();
        (void)resourcesOpen;
        compat::UseHeadlessBackend();
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        vrInstallCoreServices();
        SetFontSystemForTesting(nullptr);
        InstallTextLayoutServices();
        InstallTextObjectServices();
        InstallGraphicObjectServices();
        InstallTableObjectServices();
        InstallFileTypeServices();
    }
    // The slots are restored in the reverse of the order in which they were emptied.
    ~RealSlots()
    {
        SetFontSystemForTesting(nullptr);
        ZvServices::FileTypes().Install(fileTypes);
        ZvServices::Tables().Install(tables);
        ZvServices::Graphics().Install(graphics);
        ZvServices::TextObjects().Install(texts);
        ZvServices::TextLayout().Install(layout);
    }
    // A copy would put the saved providers back a second time when it is destroyed.
    RealSlots(const RealSlots&) = delete;
    RealSlots& operator=(const RealSlots&) = delete;
    // Declared below the constructor but initialized before its body. Done later, these lines
    // would save the new providers in place of the previous ones.
    std::shared_ptr<ZvTextLayoutService> layout = ZvServices::TextLayout().Install(nullptr);
    std::shared_ptr<ZvTextObjectService> texts = ZvServices::TextObjects().Install(nullptr);
    std::shared_ptr<ZvGraphicService> graphics = ZvServices::Graphics().Install(nullptr);
    std::shared_ptr<ZvTableService> tables = ZvServices::Tables().Install(nullptr);
    std::shared_ptr<ZvFileTypeService> fileTypes = ZvServices::FileTypes().Install(nullptr);
};

// What the engine stand-in was asked, and what it answers.
struct EngineCall {
    // The count of calls shows whether a command reached the engine at all. The nucleus flag
    // starts at -1 so that it cannot pass for a recorded 0.
    int calls = 0;
    int is13C = -1;
    double frequency = 0;
    int points = 0;
    double width = 0;
    std::vector<std::string> types;  // by adaptor atom id order
    std::vector<int> bondTypes;
};

class NMRPrediction : public ::testing::Test {
public:
    NMRPrediction()
    {
        // Taken in the body, after the test document has been made, so only documents opened later
        // by a command count as new.
        before = gDocumentList;
        // Clears engine state and hooks left by an earlier test. It has to come before the hooks
        // are set, or it would drop them.
        ResetSpinquillForTesting();
        SpinquillHooks& hooks = GetSpinquillHooks();
        hooks.dataFolder = [] { return std::string("/nmr/"); };
        // Both data hooks read the flag when called, so a test can still change it after the
        // fixture is built.
        hooks.loadData = [this](const std::string&, const std::string&) { return dataLoads; };
        hooks.hasDataFiles = [this](const std::string&) { return dataLoads; };
        hooks.releaseData = [] {};
        hooks.optionKeyDown = [this] { return optionKey; };
        // Notes the proposed value before overwriting it. Each typed value is answered as OK with
        // 1, and an empty list as a cancel with 2.
        hooks.askFrequency = [this](int& value) -> short {
            shown.push_back(value);
            if (typed.empty())
                return 2;
            value = typed.front();
            typed.erase(typed.begin());
            return 1;
        };
        hooks.calc = [this](Spinquill::Molecule* molecule, int is13C, Spinquill::Results* results, double frequency,
                            int, bool, bool, double, double, int points, double width) {
            ++engine.calls;
            engine.is13C = is13C;
            engine.frequency = frequency;
            engine.points = points;
            engine.width = width;
            // The lists are cleared on each call and describe only the latest one, while the call
            // count keeps adding up.
            engine.types.clear();
            engine.bondTypes.clear();
            for (const Spinquill::Atom* atom : molecule->GetAtoms())
                engine.types.push_back(atom->GetType());
            for (const Spinquill::Bond* bond : molecule->GetBonds())
                engine.bondTypes.push_back(bond->GetType());
            // With no answer set, the engine returns neither shifts nor a message.
            return answer ? answer(molecule, results) : std::string();
        };
    }
    // The hooks capture this fixture, so they must be reset before it goes away.
    ~NMRPrediction() override
    {
        ResetSpinquillForTesting();
        // Works on a copy of the list, since closing a document may change the global set and
        // would upset a loop over it.
        const std::set<Document*> open = gDocumentList;
        for (Document* document : open)
            if (before.count(document) == 0)
                CloseDocWindow(document);
    }

    ZVAtom* AtomAt(double x, double y, ZVGroupLikeThing* group = nullptr)
    {
        return page.MakeZVAtom(Point(x, y, 0), group, -1);
    }
    ZVBond* Bond(ZVAtom* a, ZVAtom* b, std::int8_t order = 1) { return page.MakeZVBond(a, b, order, 1, -1, -1, -1); }
    // The label is parsed at once through the slot, so the atom has its table when the selection
    // is converted.
    ZVAtom* Labelled(double x, double y, const std::string& text, ZVGroupLikeThing* group = nullptr)
    {
        ZVAtom* atom = AtomAt(x, y, group);
        atom->MakeLabel(nullptr)->SetText(text, false);
        ZvServices::TextObjects()->ParseLabel(*atom->GetLabel(), *atom);
        return atom;
    }
    // A carbon with four labelled neighbours.
    void Centre(const std::string& neighbour)
    {
        // The four neighbours stand 600 units out along the axes and join the centre's group.
        ZVAtom* c = AtomAt(1000, 1000);
        const double d = 600;
        const double at[4][2] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}};
        for (const auto& p : at)
            Bond(c, Labelled(1000 + p[0], 1000 + p[1], neighbour, c->GetOwnGroup()));
    }
    // A label whose leading mass number is superscript.
    ZVAtom* Isotope(double x, double y, const std::string& mass, const std::string& rest)
    {
        ZVAtom* atom = AtomAt(x, y);
        ZVText* label = atom->MakeLabel(nullptr);
        label->SetText(mass + rest, false);
        std::vector<CaptionStyleElement> runs = label->GetStyles();
        // A label may come without any runs, and front on an empty vector is undefined, so a
        // default run is used then.
        CaptionStyleElement raised = runs.empty() ? CaptionStyleElement() : runs.front();
        raised.start = 0;
        // Copied before the face is changed, so the rest of the label keeps its own style. For
        // mass "13" this run starts at character 2.
        CaptionStyleElement plain = raised;  // the formula face
        raised.face = 0x40;
        plain.start = static_cast<std::int16_t>(mass.size());
        label->SetStyles({raised, plain});
        // Parsed only after the styles are set, because the raised face is what makes the digits a
        // mass number.
        ZvServices::TextObjects()->ParseLabel(*label, *atom);
        return atom;
    }
    // Benzene drawn with alternating double bonds.
    std::vector<ZVAtom*> Benzene()
    {
        std::vector<ZVAtom*> ring;
        for (int i = 0; i < 6; ++i) {
            // Corners every 60 degrees on a circle of radius 600, which makes each bond 600 long
            // too. The first atom opens a group and the others join it.
            const double a = i * M_PI / 3;
            ring.push_back(AtomAt(2000 + 600 * std::cos(a), 2000 + 600 * std::sin(a),
                                  ring.empty() ? nullptr : ring[0]->GetOwnGroup()));
        }
        // Bonds 0, 2 and 4 are double, and the modulo joins the last atom to the first.
        for (int i = 0; i < 6; ++i)
            Bond(ring[i], ring[(i + 1) % 6], i % 2 == 0 ? 2 : 1);
        return ring;
    }
    ZVObjectSet<ZVObject*> All() const
    {
        ZVObjectSet<ZVObject*> all;
        for (ZVObject* object : page.GetObjects())
            all.insert(object);
        return all;
    }
    // Runs the command as if everything on the page were selected, and returns its status.
    std::int16_t Run(CommandNumber command) { return DoSpinquill(ZvSetSelection(&page, All(), false), command); }
    // Leaves out every document that was open when the fixture was set up, so an empty set means
    // that a command left no result behind.
    std::set<Document*> NewDocuments() const
    {
        std::set<Document*> fresh;
        for (Document* document : gDocumentList)
            if (before.count(document) == 0)
                fresh.insert(document);
        return fresh;
    }

    // The order of the members counts: the document and its page are made after the providers
    // above them, and are destroyed before those providers are put back.
    TestServices services;
    ModelSlot model;
    RealSlots slots;
    // Kept under its own type as well as in the slot, so a test can change the aromatic bonds on
    // the installed object.
    std::shared_ptr<QuietSelections> selectionDouble = std::make_shared<QuietSelections>();
    ScopedService<ZvSelectionService> selections{ZvServices::Selection(), selectionDouble};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
    ScopedService<ZvDocumentIOService> io{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ScopedService<ZvAnalysisService> analysis{ZvServices::Analysis(), std::make_shared<CoreAnalysis>()};
    std::set<Document*> before;
    TestDocument document;
    Page& page = document.NewPage();

    bool dataLoads = true;
    bool optionKey = false;
    std::vector<int> typed;  // the values typed into the frequency dialog, OK after each
    std::vector<int> shown;  // the values the dialog showed
    EngineCall engine;
    // Lets a test act as the engine: it may fill in the results, and the returned text is the
    // engine's message.
    std::function<std::string(Spinquill::Molecule*, Spinquill::Results*)> answer;
};

TEST_F(NMRPrediction, ConversionCountsTheObservedNucleiAndTypesTheBonds)
{
    struct Case {
        const char* what;
        std::function<void(NMRPrediction&)> draw;
        int carbons;
        int hydrogens;
    };
    // Only the nuclei that the spectrum can show are counted. Deuterium is not counted as
    // hydrogen, and a carbon with a typed mass of 13 is not counted as a carbon to predict.
    // Benzene's six hydrogens are counted although none is drawn.
    const Case cases[] = {
        {"tetrachloromethane", [](NMRPrediction& t) { t.Centre("Cl"); }, 1, 0},
        {"methane drawn with four labelled hydrogens", [](NMRPrediction& t) { t.Centre("H"); }, 1, 4},
        {"deuterated methane", [](NMRPrediction& t) { t.Centre("D"); }, 1, 0},
        {"a 13C-labelled carbon", [](NMRPrediction& t) { t.Isotope(1000, 1000, "13", "CH4"); }, 0, 4},
        {"benzene", [](NMRPrediction& t) { t.Benzene(); }, 6, 6},
    };
    for (const Case& c : cases) {
        // All() takes the whole page, so the previous drawing has to go first.
        page.KillAllObjects();
        c.draw(*this);
        std::unique_ptr<SpinquillMoleculeImpl> molecule;
        // Starts at -1, so that an expected 0 shows the value was written.
        int carbons = -1;
        int hydrogens = -1;
        ASSERT_EQ(SpinquillCalculator::ConvertForSpinquill(All(), molecule, carbons, hydrogens), 0) << c.what;
        ASSERT_NE(molecule, nullptr) << c.what;
        EXPECT_EQ(carbons, c.carbons) << c.what;
        EXPECT_EQ(hydrogens, c.hydrogens) << c.what;
        // Atom ids count from 1 in table order.
        int id = 1;
        for (const Spinquill::Atom* atom : molecule->GetAtoms())
            EXPECT_EQ(atom->GetId(), id++) << c.what;
    }

    page.KillAllObjects();
    Centre("D");
    std::unique_ptr<SpinquillMoleculeImpl> molecule;
    int carbons = 0;
    int hydrogens = 0;
    SpinquillCalculator::ConvertForSpinquill(All(), molecule, carbons, hydrogens);
    std::multiset<std::string> types;
    for (const Spinquill::Atom* atom : molecule->GetAtoms())
        types.insert(atom->GetType());
    // Deuterium reaches the engine under its own type "D" and not as "H". A multiset compares the
    // types whatever the atom order.
    EXPECT_EQ(types, (std::multiset<std::string>{"C", "D", "D", "D", "D"}));

    // An aromatic ring's bonds reach the engine as type 4, and each joins both its atoms.
    page.KillAllObjects();
    Benzene();
    // The selection double is told which bonds are aromatic; the drawn orders alone do not make
    // them so here.
    for (ZVBond* bond : page.AllObjects().RefreshCachedBonds())
        selectionDouble->aromaticBonds.insert(bond);
    SpinquillCalculator::ConvertForSpinquill(All(), molecule, carbons, hydrogens);
    selectionDouble->aromaticBonds.clear();
    ASSERT_EQ(molecule->GetBonds().size(), 6u);
    for (const Spinquill::Bond* bond : molecule->GetBonds()) {
        // The type is 4 for all six bonds, in place of the alternating 2 and 1 that were drawn.
        EXPECT_EQ(bond->GetType(), 4);
        // The atom's set holds non-const pointers, so the const is cast away only for the lookup.
        EXPECT_EQ(bond->GetAtom1()->GetBonds().count(const_cast<Spinquill::Bond*>(bond)), 1u);
        EXPECT_EQ(bond->GetAtom2()->GetBonds().count(const_cast<Spinquill::Bond*>(bond)), 1u);
    }

    // Nothing selected, nothing to convert.
    EXPECT_EQ(SpinquillCalculator::ConvertForSpinquill({}, molecule, carbons, hydrogens), 0);
    // The pointer still held the benzene molecule, so an empty selection must clear it and not
    // leave the old one.
    EXPECT_EQ(molecule, nullptr);
}

TEST_F(NMRPrediction, NothingToObserveLeavesNoDocument)
{
    Centre("Cl");
    // The command gives up with its own status before the engine is called and before a result
    // document is opened.
    EXPECT_EQ(Run(kPredict1HCommand), kNMRNoHydrogenStatus);
    EXPECT_EQ(engine.calls, 0);
    EXPECT_TRUE(NewDocuments().empty());
}

TEST_F(NMRPrediction, OptionKeyOnlyAsksForTheFrequency)
{
    struct Case {
        std::vector<int> typed;
        std::vector<int> shown;
        // Accepted frequencies run from 60 to 1000, both included. A value outside brings the
        // dialog back with the nearest limit proposed: after 59 it shows 60, and after 1001 it
        // shows 1000.
        int stored;
    } const cases[] = {
        {{59, 60}, {300, 60}, 60}, {{1001, 1000}, {300, 1000}, 1000}, {{60}, {300}, 60}, {{1000}, {300}, 1000},
        {{}, {300}, 300},  // cancelled: nothing stored
    };
    optionKey = true;
    Centre("H");
    for (const Case& c : cases) {
        // Set again for each case, because the case before may have stored another frequency.
        services.preferences->values["nmrHFrequency"] = ZVVariant(300);
        typed = c.typed;
        shown.clear();
        EXPECT_EQ(Run(kPredict1HCommand), 0);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ZvServices::Preferences()->GetPrefInteger("nmrHFrequency"), c.stored);
    }
    EXPECT_EQ(engine.calls, 0);
    EXPECT_TRUE(NewDocuments().empty());
    // The option key does not change the 13C command.
    EXPECT_EQ(Run(kPredict13CCommand), 0);
    EXPECT_EQ(engine.calls, 1);
}

TEST_F(NMRPrediction, MissingDataStopsTheCommands)
{
    dataLoads = false;
    Centre("H");
    // The data are checked before the prediction, so their failure is returned as the status and
    // the engine is not called.
    EXPECT_EQ(Run(kPredict13CCommand), -43);
    EXPECT_EQ(engine.calls, 0);
}

TEST_F(NMRPrediction, AnEngineMessageWithoutShiftsIsTheError)
{
    Benzene();
    answer = [](Spinquill::Molecule*, Spinquill::Results*) { return std::string("No data for 13C!"); };
    // The status is a general one; the engine's own words are fetched separately as the one-string
    // error.
    EXPECT_EQ(Run(kPredict13CCommand), kOneStringError);
    EXPECT_EQ(GetOneStringError(), "No data for 13C!");
    EXPECT_TRUE(NewDocuments().empty());
    // No message and no shifts: no error and no document either.
    answer = nullptr;
    EXPECT_EQ(Run(kPredict13CCommand), 0);
    EXPECT_TRUE(NewDocuments().empty());
}

// What a result page shows: the assignment tags' texts on its atoms, the "H"-labelled atoms,
// the spectrum and the captions.
struct ShownResult {
    explicit ShownResult(Page* page)
    {
        for (ZVObject* object : page->GetObjects()) {
            if (auto* atom = dynamic_cast<ZVAtom*>(object)) {
                // An atom can carry other tags as well, so only the spectrum assignment tags are
                // collected.
                for (const ZVObjectTag* tag : atom->GetTags())
                    if (tag->GetName() == kSpectrumAssignTag)
                        tags[atom->IsLabeled() ? atom->GetLabel()->GetText() : "C"].push_back(tag->GetText());
            }
            // Points into the page and owns nothing, so the result document must stay open while
            // it is used. With more than one spectrum the last is kept.
            if (auto* s = dynamic_cast<const ZVSpectrum*>(object))
                spectrum = s;
            // Atom labels and tags can be text objects too, so both are left out and only
            // free-standing captions remain.
            if (auto* text = dynamic_cast<ZVText*>(object);
                text != nullptr && text->GetLabelAtom() == nullptr && dynamic_cast<ZVObjectTag*>(object) == nullptr)
                captions.insert(text->GetText());
        }
        // Sorted so that the checks do not depend on the order of objects on the page.
        for (auto& [label, texts] : tags)
            std::sort(texts.begin(), texts.end());
    }
    std::map<std::string, std::vector<std::string>> tags;  // by the atom's label ("C" for none)
    const ZVSpectrum* spectrum = nullptr;
    std::set<std::string> captions;
};

TEST_F(NMRPrediction, TheResultDocumentTagsEveryPredictedAtom)
{
    // A ring carbon drawn with a hydrogen dot: its hydrogen has no atom of its own.
    const std::vector<ZVAtom*> ring = Benzene();
    ring[3]->SetType(kAtomHydrogenDot, 0);
    // Remembered for the last check, that predicting adds nothing to the drawing itself.
    const std::size_t drawn = page.GetObjects().size();
    // Plays the engine. The hydrogen of the dot is in the molecule already and gets 4.9; one more
    // is added to the first carbon found with two bonds.
    answer = [](Spinquill::Molecule* molecule, Spinquill::Results* results) {
        int last = 0;
        int carbon = 0;
        for (const Spinquill::Atom* atom : molecule->GetAtoms()) {
            last = std::max(last, atom->GetId());
            if (atom->GetType() == "H")
                results->shifts[atom->GetId()] = Shift(4.9, 2);
            if (atom->GetType() == "C" && atom->GetNumBonds() == 2 && carbon == 0)
                carbon = atom->GetId();
        }
        // A hydrogen the engine adds to a ring CH, with the next id.
        Spinquill::SproutedAtom h;
        h.base = carbon;
        // One past the highest id in the molecule, so the new hydrogen cannot be mistaken for an
        // existing atom.
        h.id = last + 1;
        h.loc = {4000.0, 4000.0, 0.0};
        results->sproutedAtoms.push_back(h);
        // The shift is filed under the new id, which ties it to the added hydrogen and not to its
        // carbon.
        results->shifts[h.id] = Shift(7.264, 0);
        results->protocolText = "Protocol of the prediction\nline 2";
        return std::string();
    };
    ASSERT_EQ(Run(kPredict1HCommand), 0);
    EXPECT_EQ(engine.is13C, 0);
    EXPECT_DOUBLE_EQ(engine.frequency, 300);
    EXPECT_EQ(engine.points, 5001);
    EXPECT_DOUBLE_EQ(engine.width, 0.8);
    // Not aromatic here: the drawn double bonds stay double bonds.
    EXPECT_EQ(std::count(engine.bondTypes.begin(), engine.bondTypes.end(), 2), 3);

    const std::set<Document*> fresh = NewDocuments();
    ASSERT_EQ(fresh.size(), 1u);
    Document* result = *fresh.begin();
    EXPECT_TRUE(CwDocument::SIsDocumentVisible(result));
    const ShownResult shown(result->GetMainPage());
    // The dot's hydrogen is tagged at its carbon; the added one on its own new "H" atom.
    ASSERT_EQ(shown.tags.count("C"), 1u);
    // Quality 2 still shows one decimal for 1H, while the added hydrogen with quality 0 is shown
    // as "7.26".
    EXPECT_EQ(shown.tags.at("C"), std::vector<std::string>{"4.9"});
    ASSERT_EQ(shown.tags.count("H"), 1u);
    EXPECT_EQ(shown.tags.at("H"), std::vector<std::string>{"7.26"});
    ASSERT_NE(shown.spectrum, nullptr);
    ASSERT_NE(shown.spectrum->GetSpect(), nullptr);
    EXPECT_EQ(shown.spectrum->GetSpect()->GetXUnits(), kSpectrumXPartsPerMillion);
    // The spectrum carries one assignment tag per atom tag.
    EXPECT_EQ(shown.spectrum->GetTags().size(), 2u);
    // The protocol's line feed arrives in the caption as a carriage return.
    EXPECT_EQ(shown.captions,
              (std::set<std::string>{"Spinquill 1H Estimation",
                                     "Estimation quality is indicated by color: good, medium, rough",
                                     "Protocol of the prediction\rline 2"}));
    // The drawing the prediction was made from is left as it was.
    EXPECT_EQ(page.GetObjects().size(), drawn);
}

TEST_F(NMRPrediction, TheHeadingRaisesOnlyTheMassNumber)
{
    for (const Nucleus* nucleus : {&C13, &H1}) {
        Benzene();
        // Lives for one pass of the loop, so each hidden document is gone before the final check.
        const SpinquillResults results(ZvSetSelection(&page, All(), false), *nucleus);
        ASSERT_NE(results.GetHeading(), nullptr);
        const std::vector<CaptionStyleElement>& runs = results.GetHeading()->GetStyles();
        ASSERT_EQ(runs.size(), 3u);
        EXPECT_EQ(runs[0].face & 0x40, 0);
        // "Spinquill " is 10 characters long, so the mass number starts at 10. It takes two digits
        // for 13C and one for 1H, and the third run starts right after it.
        EXPECT_EQ(runs[1].start, 10);
        EXPECT_NE(runs[1].face & 0x40, 0);
        EXPECT_EQ(runs[2].start, 10 + (nucleus == &C13 ? 2 : 1));
        EXPECT_EQ(runs[2].face & 0x40, 0);
        page.KillAllObjects();
    }
    // A result that is never shown takes its hidden document with it.
    EXPECT_TRUE(NewDocuments().empty());
}

TEST_F(NMRPrediction, UnreadableSelectionsLeaveTheCommandsDisabled)
{
    // Lassoes the whole page and then drops the cached selections of page and document; without
    // that the visitor could answer from an older selection.
    auto status = [&] {
        for (ZVObject* object : page.GetObjects())
            object->SetLassoed(true);
        page.LassoedOnly().Invalidate();
        document.LassoedOnly()->Invalidate();
        EnableVisitor visitor(&document, &page, nullptr);
        return EnableIfNMRDoableOnSelection(&visitor);
    };
    struct Case {
        const char* what;
        std::function<void(NMRPrediction&, std::vector<ZVAtom*>&)> spoil;
        bool enabled;
    };
    // The untouched ring comes first as the control. Each other case spoils one thing, so a
    // disabled command can be put down to it.
    const Case cases[] = {
        {"benzene", [](NMRPrediction&, std::vector<ZVAtom*>&) {}, true},
        {"a quadruple bond", [](NMRPrediction& t, std::vector<ZVAtom*>& r) { t.Bond(r[0], t.AtomAt(0, 0), 4); }, false},
        {"an attachment point",
         [](NMRPrediction&, std::vector<ZVAtom*>& r) { r[0]->StoreAtomType(kAtomExternalConnection); }, false},
        {"a multi-centre node", [](NMRPrediction&, std::vector<ZVAtom*>& r) { r[0]->SetType(kAtomMultiCenter, 0); },
         false},
        {"a peptide residue",
         [](NMRPrediction&, std::vector<ZVAtom*>& r) { r[0]->StoreExternalConnectionType(kConnectionPeptide); }, false},
        {"an unreadable label",
         [](NMRPrediction& t, std::vector<ZVAtom*>& r) { t.Bond(r[0], t.Labelled(0, 0, "Qq", r[0]->GetOwnGroup())); },
         false},
    };
    for (const Case& c : cases) {
        page.KillAllObjects();
        std::vector<ZVAtom*> ring = Benzene();
        c.spoil(*this, ring);
        const EnableStatus answer = status();
        // Two statuses mean enabled, so either is accepted.
        EXPECT_EQ(answer == kEnabled || answer == kEnabledUncached, c.enabled) << c.what << " " << answer;
    }
    // Without the engine's data files nothing is enabled.
    page.KillAllObjects();
    Benzene();
    // Resetting drops the hooks too, so both data hooks have to be set again, this time reporting
    // no files.
    ResetSpinquillForTesting();
    GetSpinquillHooks().dataFolder = [] { return std::string("/nmr/"); };
    GetSpinquillHooks().hasDataFiles = [](const std::string&) { return false; };
    EXPECT_EQ(status(), kDisabled);
}

}  // namespace

TEST_F(NMRPrediction, TheShippedDataPredictADrawnStructure)
{
    // The engine itself on the data folder the program ships, found as the program finds it,
    // from the command down to the result document: toluene drawn with alternating double
    // bonds and its methyl.
    const bool optionKeyDown = optionKey;
    compat::SetMainBundleFolderForTesting(std::filesystem::path(TOLVARINE_STAGED_DATA));
    // Its destructor undoes the folder setting even when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { compat::SetMainBundleFolderForTesting(std::nullopt); }
    } restore;
    // Drops the hooks set by the fixture, so the program's own engine and folder lookup are used
    // from here on.
    ResetSpinquillForTesting();
    SpinquillHooks& hooks = GetSpinquillHooks();
    // The folder path ends in a separator, so its parent path is the folder itself and the file
    // name of that is "NMR Data".
    ASSERT_EQ(std::filesystem::path(hooks.dataFolder()).parent_path().filename(), "NMR Data");
    // Without this the 1H command would ask the real keyboard, and a key held down would open the
    // frequency dialog.
    hooks.optionKeyDown = [optionKeyDown] { return optionKeyDown; };
    const std::vector<ZVAtom*> ring = Benzene();
    // Ring atom 0 is at x = 2600, so the methyl at 3200 continues outwards with the same bond
    // length of 600.
    Bond(ring[0], AtomAt(2000 + 1200, 2000, ring[0]->GetOwnGroup()));
    ASSERT_EQ(Run(kPredict13CCommand), 0);
    std::set<Document*> fresh = NewDocuments();
    ASSERT_EQ(fresh.size(), 1u);
    const ShownResult carbon((*fresh.begin())->GetMainPage());
    ASSERT_EQ(carbon.tags.count("C"), 1u);
    // Five kinds of carbon, by symmetry seven tags; textbook 21.5, 125.3, 128.3, 129.1, 137.9.
    std::vector<double> shifts;
    for (const std::string& text : carbon.tags.at("C"))
        shifts.push_back(std::stod(text));
    std::sort(shifts.begin(), shifts.end());
    // One methyl, the carbon that bears it, two pairs of equal ring carbons and the one opposite
    // make seven tags.
    ASSERT_EQ(shifts.size(), 7u);
    // Sorting puts the methyl first and the substituted ring carbon last, so the two ends can be
    // checked without knowing which atom each tag is on.
    EXPECT_NEAR(shifts.front(), 21.5, 2.0);
    EXPECT_NEAR(shifts.back(), 137.9, 2.0);
    // Closed so that the next call to NewDocuments finds only the 1H result.
    CloseDocWindow(*fresh.begin());

    ASSERT_EQ(Run(kPredict1HCommand), 0);
    fresh = NewDocuments();
    ASSERT_EQ(fresh.size(), 1u);
    const ShownResult proton((*fresh.begin())->GetMainPage());
    ASSERT_NE(proton.spectrum, nullptr);
    // Methyl 2.36 and ring protons near 7.2.
    std::vector<double> found;
    // Takes the tags of all labels, since a predicted hydrogen may be tagged on an "H" atom of its
    // own or on its carbon.
    for (const auto& [label, texts] : proton.tags)
        for (const std::string& text : texts)
            found.push_back(std::stod(text));
    std::sort(found.begin(), found.end());
    ASSERT_FALSE(found.empty());
    // After sorting, the lowest shift is the methyl's and the highest belongs to the ring.
    EXPECT_NEAR(found.front(), 2.36, 0.2);
    EXPECT_NEAR(found.back(), 7.2, 0.3);
}

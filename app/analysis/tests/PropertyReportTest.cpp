// The property engine's report of structures drawn on a page: the molfile the export road writes
// goes to the engine, and its figures reach the properties dialog's values, the saved report and
// the property texts; the engine's own words where a method fails; no engine, no values.

#include "PropertyReport.h"

#include "AnalysisServices.h"
#include "ChemicalPropertyKinds.h"
#include "ChemicalPropertyText.h"
#include "ChemistryTestKit.h"
#include "CwFile.h"
#include "ErrorReporting.h"
#include "FileTypeServices.h"
#include "ModelServices.h"
#include "PropertyTextKit.h"
#include "SavePanel.h"
#include "SaveRoad.h"
#include "ZVXWriter.h"
#include "ZvAnalysisService.h"
#include "ZvDialogService.h"
#include "ZvModelService.h"

#include "Dunprop1.h"

#include "AnalysisCommands.h"
#include "compatAlerts.h"
#include "compatCFBundle.h"
#include "compatHeadless.h"
#include "compatPlatform.h"

#include "qkCharUtils.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include <unistd.h>

using namespace testbed;

namespace {

namespace fs = std::filesystem;

// One font, in the legacy Roman set, as the exchange writer asks.
class ReportRomanFonts : public TestTextLayout {
public:
    // The answers are the same for any font asked about: character set 0, the name Arial and id 3.
    // Layout that goes through these three calls therefore gives the same result on machines with
    // different fonts.
    int FontGetCharSet(short) override { return 0; }
    std::string FontIDToName(short) override { return "Arial"; }
    short FontNameToID(const std::string&) override { return 3; }
};

// The fixture empties the service slots in its member initialisers, fills them in the constructor
// and hands the old services back in the destructor. A test here can thus replace global services
// without the next one seeing it. The drawing helpers put real atoms and bonds on the fixture's
// page and return them, so a test can select or process one structure among several.
struct PropertyReportTest : ChemistryTest {
    PropertyReportTest()
    {
        vrInstallCoreServices();
        InstallModelServices();
        InstallFileTypeServices();
        compat::UseHeadlessBackend();
        compat::ClearShownAlerts();
        ZvServices::Analysis().Install(nullptr);
        InstallAnalysisServices();
        // The inner call runs first: it takes the service just installed out of its slot and
        // returns it. That service is then wrapped in an Analysis, and the outer call puts the
        // wrapper in the slot. Wrapping has to follow InstallAnalysisServices, or there would be
        // nothing to wrap.
        ZvServices::Analysis().Install(std::make_shared<Analysis>(ZvServices::Analysis().Install(nullptr)));
        InstallPropertyReportServices();
        // The program's own data tree holds the engine's folder.
        compat::SetMainBundleFolderForTesting(fs::path(TOLVARINE_STAGED_DATA));
        // The outcome of the engine's set-up is remembered, even a failed one, so it must be
        // forgotten once the bundle folder is set. Otherwise a test that ran without the engine
        // would decide the result of this one.
        ResetPropertyEngineForTesting();
        services.labels->makeCaption = [](Page* p, const ZVText*) { return std::make_unique<Caption>(p); };
        // At 600 units to a bond the page is about 33 bonds wide, so the structures drawn below,
        // between roughly 1800 and 6600, lie well inside it.
        document.SetPageRectOnly({0, 0, 20000, 20000});
    }
    ~PropertyReportTest() override
    {
        // The engine's state and the folder override are global too and go first, then the three
        // saved services return. The writer and fonts members are destroyed only after this body
        // has run.
        ResetPropertyEngineForTesting();
        compat::SetMainBundleFolderForTesting(std::nullopt);
        ZvServices::Dialogs().Install(previousDialogs);
        ZvServices::Analysis().Install(previousAnalysis);
        ZvServices::Model().Install(previousModel);
    }

    // Drawn at the standard bond of 30 points (600 document units).
    static constexpr double kBond = 600;

    // The order of the result matters to callers: both atoms come first and the bond is at index
    // 2, where a later test picks it up to change its order.
    std::vector<ZVObject*> Ethane(double x = 2000, double y = 2000)
    {
        ZVAtom* c1 = AtomAt(x, y);
        ZVAtom* c2 = AtomAt(x + kBond, y);
        return {c1, c2, Bond(c1, c2)};
    }
    std::vector<ZVObject*> Ethanol(double x = 2000, double y = 2000)
    {
        ZVAtom* c1 = AtomAt(x, y);
        ZVAtom* c2 = AtomAt(x + kBond, y);
        ZVAtom* o = AtomAt(x + 2 * kBond, y);
        // The bounds are given by hand in the order y, x, y, x. With the default position the
        // label covers 1840 to 2160 in y and 3080 to 3320 in x, centred on the oxygen at 3200,
        // 2000.
        Scripted(o, "OH", Element(8, "O", 1)).bounds = {y - 160, x + 2 * kBond - 120, y + 160, x + 2 * kBond + 120};
        std::vector<ZVObject*> structure{c1, c2, o, Bond(c1, c2), Bond(c2, o)};
        // The fragment's box must enclose the label's: by default it runs from 1800 to 3400 in x,
        // which takes in the label's 3080 to 3320.
        FragmentOf(c1)->bounds = {y - 200, x - 200, y + 200, x + 2 * kBond + 200};
        return structure;
    }
    // A Kekulé ring with its methyl group.
    std::vector<ZVObject*> Toluene(double cx = 6000, double cy = 6000)
    {
        std::vector<ZVAtom*> ring;
        for (int i = 0; i < 6; ++i) {
            const double angle = std::numbers::pi / 3 * i;
            // Angle 0 puts ring[0] at cx, cy - 600, the next atom at about cx + 520, cy - 300, and
            // so on round. In a regular hexagon the side equals the radius, so using kBond as
            // radius gives ring bonds of standard length.
            ring.push_back(AtomAt(cx + kBond * std::sin(angle), cy - kBond * std::cos(angle)));
        }
        std::vector<ZVObject*> structure(ring.begin(), ring.end());
        // Even steps are double, so bonds 0-1, 2-3 and 4-5 are double and the others single, which
        // gives each ring atom exactly one double bond. The modulo closes the ring from atom 5
        // back to atom 0.
        for (std::size_t i = 0; i < ring.size(); ++i)
            structure.push_back(Bond(ring[i], ring[(i + 1) % ring.size()], i % 2 == 0 ? 2 : 1));
        // Two bond lengths from the centre is one bond length beyond ring[0], on the same line.
        ZVAtom* methyl = AtomAt(cx, cy - 2 * kBond);
        structure.push_back(methyl);
        structure.push_back(Bond(ring[0], methyl));
        return structure;
    }
    void Process(const std::vector<ZVObject*>& structure)
    {
        // The tools get the whole structure, but only its first object is marked as changed before
        // the page processes the change. The structure must not be empty, since front() is taken
        // from it.
        services.tools->structure = structure;
        page.ChangedChemistry().insert(structure.front());
        page.ProcessSomeChangedChemistry();
    }
    std::string PropertyText(const PropertyKinds& kinds, const std::vector<ZVObject*>& structure)
    {
        // Only the given structure is selected, so others already on the page stay out of the
        // property. The text is read after Process, because that is the step that brings the
        // property up to date with the chemistry.
        const ZvSetSelection selection(&page, ZVObjectSet<ZVObject*>(structure.begin(), structure.end()), false);
        ZVChemicalPropertyObject* property = AddTextDisplayPropertyBelow(kinds, selection, nullptr);
        if (property == nullptr)
            return "(none)";
        Process(structure);
        return property->GetDisplay()->GetText();
    }
    std::string Value(const PropertiesDialogModel::PropertyMap& map, ZVXChemicalPropertyType kind)
    {
        // A missing kind gives "(absent)" and not an empty string, because an empty value is a
        // valid entry: the kinds of an engine that is not installed are present with no text.
        const auto found = map.find(kind);
        return found == map.end() ? "(absent)" : found->second.AsString();
    }
    // The numbers of the text in the user's locale (a point between digits is a decimal point).
    static std::string L(std::string text)
    {
        // The loop leaves out the first and last characters, so both neighbours can be read; a
        // text shorter than three characters is returned as it is. With a decimal comma "245.36
        // [K]" becomes "245,36 [K]", while the full stop of "Missing fragment." stays, having no
        // digits around it.
        for (std::size_t i = 1; i + 1 < text.size(); ++i)
            if (text[i] == '.' && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
                std::isdigit(static_cast<unsigned char>(text[i + 1])))
                text[i] = qk::GetDecimalPoint();
        return text;
    }

    // Installing null returns the service that was there and empties the slot. These initialisers
    // run before the constructor's body, so what is saved is the state from before the fixture
    // installed anything.
    std::shared_ptr<ZvAnalysisService> previousAnalysis = ZvServices::Analysis().Install(nullptr);
    std::shared_ptr<ZvModelService> previousModel = ZvServices::Model().Install(nullptr);
    std::shared_ptr<ZvDialogService> previousDialogs = ZvServices::Dialogs().Install(nullptr);
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ScopedService<ZvTextLayoutService> fonts{ZvServices::TextLayout(), std::make_shared<ReportRomanFonts>()};
};

TEST_F(PropertyReportTest, DrawnEthaneIsReportedWithTheEnginesFiguresInTheUsersLocale)
{
    Ethane();
    ASSERT_TRUE(ZvServices::Dialogs()->IsPropertyEngineAvailable());
    const std::string report = ZvServices::Dialogs()->GetMolString(page.AllObjects());
    // The raw report is compared with a plain decimal point, without L. Only the values taken out
    // of it for the dialog follow the user's locale.
    EXPECT_NE(report.find("Log(p)........:     1.33"), std::string::npos) << report;
    EXPECT_NE(report.find("Normal Boiling Point [p=1atm]: 237.19 [K]"), std::string::npos) << report;

    PropertiesDialogModel model;
    PropertiesDialogModel::PropertyMap values;
    ASSERT_TRUE(model.ExtractChemicalProperties(values, &document));
    EXPECT_TRUE(model.HoldsProperties());
    // V2000 is the version mark on the counts line of a molfile, so finding it shows that the
    // model holds a written molfile and not just the report.
    EXPECT_NE(model.GetMolfileText().find(" V2000"), std::string::npos);
    const std::pair<ZVXChemicalPropertyType, std::string> expected[] = {
        // The second boiling point of the report counts: Joback's own, after Stein's.
        {kPropertyBoilingPoint, L("245.36 [K]")},
        {kPropertyMeltingPoint, L("112.3 [K]")},
        {kPropertyCriticalTemp, L("388.57 [K]")},
        {kPropertyCriticalPressure, L("50.3 [Bar]")},
        {kPropertyCriticalVolume, L("147.5") + kDialogMolarVolumeUnit},
        {kPropertyGibbsEnergy, L("-34.04 [kJ/mol]")},
        {kPropertyLogP, L("1.33")},  // Crippen's, the first of three
        {kPropertyMR, L("11.48") + kDialogMolarVolumeUnit},
        {kPropertyHenrysLaw, L("-1.35")},
        {kPropertyHeatOfForm, L("-84.61 [kJ/mol]")},
        {kPropertytPSA, "0"},  // no polar atom
        {kPropertyRUdeD, ""},  // the fragment logP engine is not installed
        {kPropertyCMR, ""},
    };
    for (const auto& [kind, text] : expected)
        EXPECT_EQ(Value(values, kind), text) << kind;
    // The loop checks the listed kinds only; the count shows that the map holds no others.
    EXPECT_EQ(values.size(), 13u);

    // The same structure again is not reported again.
    PropertiesDialogModel::PropertyMap again;
    // The same model is asked, since it is the one that remembers the last structure. It returns
    // false and leaves the new map untouched.
    EXPECT_FALSE(model.ExtractChemicalProperties(again, &document));
    EXPECT_TRUE(again.empty());
}

TEST_F(PropertyReportTest, PropertyTextsShowTheEnginesValuesAndItsWordsWhereAMethodFailsInTheUsersLocale)
{
    // Ethanol's hydroxyl has no Crippen row: logP says why instead of showing a number.
    EXPECT_EQ(PropertyText({kPropertyBoilingPoint, kPropertyLogP, kPropertyHenrysLaw, kPropertyHeatOfForm}, Ethanol()),
              L("Boiling Point: 337.54 [K]\rLog P: Missing fragment.\rHenry's Law: 3.63\r"
                "Heat of Form: -236.84 [kJ/mol]"));
    const auto toluene = Toluene();
    // The lines follow an order of their own, not that of the request: Gibbs Energy is asked for
    // last but comes second, before MR. The ethanol is still on the page, and the selection keeps
    // it out of these figures.
    EXPECT_EQ(PropertyText({kPropertyCriticalTemp, kPropertyMR, kPropertyHenrysLaw, kPropertyGibbsEnergy}, toluene),
              L("Critical Temp: 617.34 [K]\rGibbs Energy: 120.47 [kJ/mol]\rMR: Missing fragment.\rHenry's Law: 0.61"));
}

// ExtractChemicalProperties returns whether the dialog has something to refresh, not whether there
// are values. It is therefore true when held values are dropped, and false when nothing was held
// and nothing can be computed.
TEST_F(PropertyReportTest, OnlyOneSmallFragmentIsReportedAndDroppedValuesRefreshTheDialogOnceLocale)
{
    PropertiesDialogModel model;
    PropertiesDialogModel::PropertyMap values;
    // Nothing drawn: nothing to compute, nothing held.
    EXPECT_FALSE(model.ExtractChemicalProperties(values, &document));
    EXPECT_FALSE(model.ExtractChemicalProperties(values, nullptr));  // no front document

    const auto ethane = Ethane();
    ASSERT_TRUE(model.ExtractChemicalProperties(values, &document));
    // Drawn 3000 units away from the first and with no bond to it, this ethane is a fragment of
    // its own.
    const auto second = Ethane(2000, 5000);
    // Emptied here, so that the check for an empty map after the call speaks of that call and not
    // of leftovers.
    values.clear();
    // Two fragments: the held values go once, then there is nothing to drop.
    EXPECT_TRUE(model.ExtractChemicalProperties(values, &document));
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(model.HoldsProperties());
    EXPECT_FALSE(model.ExtractChemicalProperties(values, &document));

    // Lassoing one of them reports that one alone; a quadruple bond stops it.
    for (ZVObject* object : ethane)
        object->SetLassoed(true);
    // The lasso flags were set directly on the objects, so the cached lassoed sets have to be
    // invalidated before the selection is read again.
    page.LassoedOnly().Invalidate();
    page.PageWideLassoedOnly().Invalidate();
    ASSERT_EQ(GetDocumentSelection(&document), document.LassoedOnly());
    EXPECT_TRUE(model.ExtractChemicalProperties(values, &document));
    EXPECT_EQ(Value(values, kPropertyLogP), L("1.33")) << model.GetMolfileText() << model.GetReport();
    // Index 2 is the bond in the list Ethane returns. The change is made on the object itself,
    // hence the explicit invalidation after it.
    dynamic_cast<ZVBond*>(ethane[2])->StoreTypeAndOrder(1, 4);
    page.PageWideLassoedOnly().InvalidateDocument();
    // True again because the values held for the single ethane are dropped. The map was not
    // cleared beforehand, so only the model's state is checked.
    EXPECT_TRUE(model.ExtractChemicalProperties(values, &document));
    EXPECT_FALSE(model.HoldsProperties());
}

TEST_F(PropertyReportTest, TheSavedReportIsHeadedTextOpenedAfterwardsAndAnEmptySelectionWritesNothing)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("tolvarine-report-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Declared before restore because the hook captures it by reference. Locals are destroyed in
    // reverse order, so the hook is gone before the vector is.
    std::vector<std::vector<std::string>> launched;
    // The folder goes and the standard hooks come back however the test ends.
    struct Restore {
        fs::path folder;
        FileSystemHooks hooks;
        ~Restore()
        {
            SetFileSystemHooksForTesting(hooks);
            fs::remove_all(folder);
        }
    } restore{folder, SetFileSystemHooksForTesting({{}, {}, [&](const std::vector<std::string>& argv) {
                                                        // The command is only recorded, and 0 is returned as
                                                        // for a successful start, so no program is opened
                                                        // during the test.
                                                        launched.push_back(argv);
                                                        return 0;
                                                    }})};
    const auto read = [](const fs::path& path) {
        // Binary mode keeps the line ends as written. A file that cannot be opened reads as an
        // empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    // Nothing drawn: the engine finds no molecule, and the file is not made.
    CwFile empty;
    empty.SetFullPathName((folder / "empty.txt").string());
    // The code says only that a message was left; the text itself is fetched with
    // GetOneStringError.
    EXPECT_EQ(ZvServices::Dialogs()->SaveReportForDocument(document, empty), kOneStringError);
    EXPECT_EQ(GetOneStringError(), "There is no structure to report.");
    EXPECT_FALSE(fs::exists(folder / "empty.txt"));
    // The save panel's road tells the user so.
    SaveRequest request;
    request.document = &document;
    request.chemicalProperties = true;
    EXPECT_EQ(CompleteSaveReport(request, (folder / "empty.txt").string()), kOneStringError);
    EXPECT_FALSE(fs::exists(folder / "empty.txt"));
    // This has to be an assertion that stops the test, since back() on an empty list is undefined.
    ASSERT_FALSE(compat::ShownAlerts().empty());
    EXPECT_EQ(compat::ShownAlerts().back().message, "There is no structure to report.");

    // A longer file there before is replaced whole.
    std::ofstream(folder / "ethane.txt") << std::string(50000, 'x');
    Ethane();
    CwFile file;
    file.SetFullPathName((folder / "ethane.txt").string());
    ASSERT_EQ(ZvServices::Dialogs()->SaveReportForDocument(document, file), 0);
    const std::string text = read(folder / "ethane.txt");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with the header and a line end.
    EXPECT_EQ(text.rfind(std::string(kPropertyReportHeader) + "\n", 0), 0u);
    EXPECT_NE(text.find("MR............:    11.48"), std::string::npos);
    // The old file held nothing but this letter, so a single one left would betray a remainder.
    // The check relies on the report itself containing no lower-case x.
    EXPECT_EQ(text.find('x'), std::string::npos);
    FinderFileType type = 0;
    FinderFileType creator = 0;
    file.GetFinderInfo(&type, &creator, nullptr);
    EXPECT_EQ(type, FileTypeCode("TEXT"));
    EXPECT_EQ(creator, FileTypeCode("ttxt"));
    // Exactly one launch also shows that the two failed saves above opened nothing.
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", (folder / "ethane.txt").string()}));
}

TEST_F(PropertyReportTest, WithoutTheEnginesFolderNothingIsReportedAndItsKindsAreNotOffered)
{
    const fs::path bundle = fs::temp_directory_path() / ("tolvarine-no-engine-" + std::to_string(::getpid()));
    // The bundle has the items folder but nothing in it, so it is the engine's own folder that is
    // missing and not the whole tree.
    fs::create_directories(bundle / "SpecialPurpose" / "Zelvane Items");
    struct Remove {
        fs::path folder;
        ~Remove() { fs::remove_all(folder); }
    } remove{bundle};
    compat::SetMainBundleFolderForTesting(bundle);
    // The fixture has already reset the engine for the staged folder; a second reset makes the
    // set-up look at the bare bundle.
    ResetPropertyEngineForTesting();
    const auto ethane = Ethane();
    EXPECT_FALSE(ZvServices::Dialogs()->IsPropertyEngineAvailable());
    EXPECT_EQ(ZvServices::Dialogs()->GetMolString(page.AllObjects()), "");
    const PropertyImpls impls;
    EXPECT_FALSE(impls.Get(kPropertyLogP)->IsAvailable());
    // The set-up is not tried again once it failed.
    compat::SetMainBundleFolderForTesting(fs::path(TOLVARINE_STAGED_DATA));
    // The good folder is back, but no reset was made, so the remembered failure still counts.
    EXPECT_FALSE(IsKelmiroAvailable());
}

TEST(PropertyReportText, AValueIsTheNumberAfterTheChosenOccurrenceOfItsLabelOnItsOwnLineInTheUsersLocale)
{
    struct Case {
        const char* text;
        const char* label;
        // Occurrences count from 0, so 1 asks for the second appearance of the label.
        int occurrence;
        // What the string holds before the call, and below it what it must hold afterwards. A
        // string that already has a value is kept, which lets several labels be tried in turn.
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"Bp: 351.456 K", "Bp:", 0, "", "351.46"},
        {"Bp: 300.1\rBp:   351.4", "Bp:", 1, "", "351.4"},  // the second occurrence
        {"Bp: 300.1", "Bp:", 1, "", ""},  // only once: no value
        {"Bp: n/a", "Bp:", 0, "", ""},
        {"Bp: 300", "Bp:", 0, "7", "7"},  // the first value found wins
        {"Bp:\r12.5", "Bp:", 0, "", ""},  // a number on the next line is not the label's
        {"Bp: nan", "Bp:", 0, "", ""},
        {"H = -1.352 log", "H =", 0, "", "-1.35"},
        {"no label", "Bp:", 0, "", ""},
    };
    for (const Case& c : cases) {
        std::string value = c.before;
        // Figures are rounded to at most two decimals: 351.456 gives 351.46 and -1.352 gives
        // -1.35, while 351.4 is not padded.
        CheckForValue(c.text, value, c.label, c.occurrence);
        std::string expected = c.after;
        for (char& ch : expected)
            if (ch == '.')
                ch = qk::GetDecimalPoint();
        EXPECT_EQ(value, expected) << c.text;
    }
}

TEST(PropertyReportText, AFailedMethodIsExplainedInTheEnginesWordsOnlyForItsOwnSection)
{
    const std::string stars = "   *******************************";
    // The sample has three sections, each titled between two rows of stars: one fails with a code
    // line before the reason, one has a value, and one gives its reason after a method number.
    const std::string report = "\r" + stars + "\r Estimation of logarithm of Partition Coefficient Log(p)\r" + stars +
        "\r\r   XXXX  Non available value \r   Missing fragment.\r   by Crippen's fragmentation\r\r" + stars +
        "\r Estimation of Molar Refractivity\r" + stars + "\r\r   MR............:    11.48\r\r" + stars +
        "\r   Estimation of Henry's Constant (H)\r" + stars +
        "\r   1. method: The Method is not usable for this type of molecule\r" + stars + "\r next section\r";
    EXPECT_EQ(GetChemPropertyMissingReason(report, kPropertyLogP), "Missing fragment.");  // past the code list
    EXPECT_EQ(GetChemPropertyMissingReason(report, kPropertyMR), "");  // its method gave a value
    // Only the words after "1. method:" are returned, without the number or the label.
    EXPECT_EQ(GetChemPropertyMissingReason(report, kPropertyHenrysLaw),
              "The Method is not usable for this type of molecule");
    // The sample has no boiling point section, so the reasons of the other sections must not be
    // borrowed for it.
    EXPECT_EQ(GetChemPropertyMissingReason(report, kPropertyBoilingPoint), "");  // not written on failure
    EXPECT_EQ(GetChemPropertyMissingReason("", kPropertyLogP), "");
}

}  // namespace

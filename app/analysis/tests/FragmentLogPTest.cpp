// The program's side of the fragment logP engine: the refusals it makes itself, how the engine's
// levels become values and answers, the recovery from a failed engine, the set-up on the data
// folder, and the selection's values through the dialogs slot. Stand-in routines play the
// engine where a test needs a particular answer of it.

#include "FragmentLogP.h"

#include "ChemistryTestKit.h"
#include "FileTypeServices.h"
#include "ModelServices.h"
#include "SaveRoad.h"
#include "ZVXWriter.h"
#include "ZvDialogService.h"

#include "FlpErrors.h"
#include "FlpWork.h"

#include "compatCFBundle.h"
#include "compatHeadless.h"
#include "compatPlatform.h"

#include "vrStartup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

using namespace testbed;

namespace {

namespace fs = std::filesystem;

// What the stand-in engine saw and answers.
struct StandIn {
    std::string standardized;  // what stdSMILES makes of any text; "=" keeps the text
    int readOk = 1;
    float value = 1.5F;
    int level = 0;
    std::string read;  // the text handed to the reader
    int calls = 0;
    bool fatal = false;
    bool setUpFails = false;
};
StandIn gStandIn;

FragmentLogPRoutines StandInRoutines()
{
    return {
        [] {
            if (gStandIn.setUpFails)
                throw flp::FlpFatal("(FOPEN ) ERROR OPENING FILE");
        },
        [](std::string& s) {
            if (gStandIn.standardized != "=")
                s = gStandIn.standardized;
        },
        [](std::string_view s, int, int& ok) {
            gStandIn.read = std::string(s);
            ok = gStandIn.readOk;
        },
        [](int, float& v, int& level) {
            ++gStandIn.calls;
            if (gStandIn.fatal)
                throw flp::FlpFatal("(DBINIT) DATABASE UNUSABLE");
            v = gStandIn.value;
            level = gStandIn.level;
        },
        [](int, float& v, int& level) {
            ++gStandIn.calls;
            if (gStandIn.fatal)
                throw flp::FlpBoundsError("index");
            v = gStandIn.value + 10.0F;
            level = gStandIn.level;
        },
    };
}

struct FragmentLogPTest : ::testing::Test {
    FragmentLogPTest()
    {
        saved = FragmentLogPEngineRoutines();
        FragmentLogPEngineRoutines() = StandInRoutines();
        gStandIn = StandIn{};
        gStandIn.standardized = "=";
        ResetFragmentLogPForTesting();
    }
    ~FragmentLogPTest() override
    {
        FragmentLogPEngineRoutines() = saved;
        ResetFragmentLogPForTesting();
    }
    FragmentLogPRoutines saved{};
};

}  // namespace

TEST_F(FragmentLogPTest, RefusalsBeforeTheEngineCalculates)
{
    struct Case {
        std::string smiles;
        int logP;
        int cmr;
    };
    const std::string upper150(150, 'C');
    const std::string fluorines51 = std::string(51, 'F');
    const std::vector<Case> cases = {
        {upper150, 0, 0},
        {upper150 + "C", kTooManyUpperCaseLetters, kTooManyUpperCaseLetters},
        {upper150 + "c", 0, 0},  // aromatic letters are lower case
        {"C" + fluorines51, kTooManyFluorines, 0},  // the fluorine count is logP's alone
        {"C" + std::string(50, 'F'), 0, 0},
        {"", kUnreadableSmiles, kUnreadableSmiles},
    };
    for (const Case& c : cases) {
        gStandIn.calls = 0;
        float v = 0;
        EXPECT_EQ(calcLogP(c.smiles.c_str(), &v, nullptr), c.logP) << c.smiles.size();
        EXPECT_EQ(calcCMR(c.smiles.c_str(), &v), c.cmr) << c.smiles.size();
        EXPECT_EQ(gStandIn.calls, (c.logP == 0 ? 1 : 0) + (c.cmr == 0 ? 1 : 0)) << c.smiles.size();
    }

    // Counted on the standardised text: what standardisation removes does not count.
    gStandIn.standardized = "CC";
    float v = 0;
    EXPECT_EQ(calcLogP((upper150 + "CC").c_str(), &v, nullptr), 0);
    EXPECT_EQ(gStandIn.read, "CC");
    // A text that standardises to nothing, and one the reader refuses.
    gStandIn.standardized = "";
    EXPECT_EQ(calcLogP("[2H]", &v, nullptr), kUnreadableSmiles);
    gStandIn.standardized = "=";
    gStandIn.readOk = 0;
    EXPECT_EQ(calcLogP("C(", &v, nullptr), kUnreadableSmiles);
    EXPECT_EQ(calcCMR("C(", &v), kUnreadableSmiles);
}

TEST_F(FragmentLogPTest, EngineLevelsBecomeValuesAndAnswers)
{
    struct Case {
        int level;
        float logP;
        int logPAnswer;
        int cmrAnswer;
    };
    for (const Case& c : std::vector<Case>{{0, 1.5F, 0, 0},
                                           {59, 1.5F, 0, 0},
                                           {60, kNoFragmentLogPValue, 0, 0},
                                           {61, kNoFragmentLogPValue, 61, 61},
                                           {81, kNoFragmentLogPValue, 81, 81}}) {
        gStandIn.level = c.level;
        float v = 7.0F;
        EXPECT_EQ(calcLogP("CCO", &v, nullptr), c.logPAnswer) << c.level;
        EXPECT_EQ(v, c.logP) << c.level;
        float m = 7.0F;
        EXPECT_EQ(calcCMR("CCO", &m), c.cmrAnswer) << c.level;
        // Refractivity keeps the engine's value whatever its level.
        EXPECT_EQ(m, 11.5F) << c.level;
    }
}

TEST_F(FragmentLogPTest, AFailedEngineIsAFailedCalculation)
{
    gStandIn.fatal = true;
    float v = 3.0F;
    EXPECT_EQ(calcLogP("CCO", &v, nullptr), kUnreadableSmiles);
    EXPECT_EQ(calcCMR("CCO", &v), kUnreadableSmiles);
    EXPECT_EQ(v, 3.0F);

    // The real engine without its data folder: logP cannot load its fragment database, while
    // refractivity needs none.
    FragmentLogPEngineRoutines() = saved;
    EXPECT_NE(calcLogP("CCO", &v, nullptr), 0);
}

// One font, in the legacy Roman set, as the exchange writer asks.
class RomanFonts : public TestTextLayout {
public:
    int FontGetCharSet(short) override { return 0; }
    std::string FontIDToName(short) override { return "Arial"; }
    short FontNameToID(const std::string&) override { return 3; }
};

struct FragmentLogPSelectionTest : ChemistryTest {
    FragmentLogPSelectionTest()
    {
        vrInstallCoreServices();
        InstallModelServices();
        InstallFileTypeServices();
        compat::UseHeadlessBackend();
        compat::SetMainBundleFolderForTesting(fs::path(TOLVARINE_STAGED_DATA));
        ZvServices::Dialogs().Install(nullptr);
        InstallFragmentLogPServices();
        saved = FragmentLogPEngineRoutines();
        FragmentLogPEngineRoutines() = StandInRoutines();
        gStandIn = StandIn{};
        gStandIn.standardized = "=";
        ResetFragmentLogPForTesting();
        ::unsetenv("KW_ROOT");
    }
    ~FragmentLogPSelectionTest() override
    {
        FragmentLogPEngineRoutines() = saved;
        ResetFragmentLogPForTesting();
        compat::SetMainBundleFolderForTesting(std::nullopt);
        ZvServices::Dialogs().Install(previousDialogs);
        ZvServices::Model().Install(previousModel);
    }
    void Ethane()
    {
        ZVAtom* c1 = AtomAt(2000, 2000);
        ZVAtom* c2 = AtomAt(2600, 2000);
        services.tools->structure = {c1, c2, Bond(c1, c2)};
    }

    FragmentLogPRoutines saved{};
    std::shared_ptr<ZvModelService> previousModel = ZvServices::Model().Install(nullptr);
    std::shared_ptr<ZvDialogService> previousDialogs = ZvServices::Dialogs().Install(nullptr);
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ScopedService<ZvTextLayoutService> fonts{ZvServices::TextLayout(), std::make_shared<RomanFonts>()};
};

TEST_F(FragmentLogPSelectionTest, SetUpOnTheDataFolderOnceThenTheSelectionsValues)
{
    Ethane();
    ZvDialogService& dialogs = ZvServices::Dialogs().Get();
    ASSERT_TRUE(dialogs.IsFragmentLogPAvailable());
    const char* root = std::getenv("KW_ROOT");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(fs::path(root).filename(), kFragmentLogPFolder);
    EXPECT_TRUE(fs::is_directory(fs::path(root) / "data"));
    EXPECT_EQ(gStandIn.read, "C");  // the trial calculation

    gStandIn.value = 1.09F;
    EXPECT_EQ(dialogs.CalculateRUdeD(page.AllObjects(), false), "1.09");
    EXPECT_EQ(gStandIn.read, "CC");
    EXPECT_EQ(dialogs.CalculateRUdeD(page.AllObjects(), true), "11.09 [10 cm3/mol]");
    // A level the host rejects leaves the text empty; one it keeps with -99.99 shows that.
    gStandIn.level = 61;
    EXPECT_EQ(dialogs.CalculateRUdeD(page.AllObjects(), false), "");
    gStandIn.level = 60;
    EXPECT_EQ(dialogs.CalculateRUdeD(page.AllObjects(), false), "-99.99");
    std::string ruded = "kept", cmr = "kept";
    gStandIn.readOk = 0;
    CalculateRUdeD(page.AllObjects(), &ruded, &cmr);
    EXPECT_EQ(ruded, "kept");
    EXPECT_EQ(cmr, "kept");

    // The answer of the first call stands.
    ::unsetenv("KW_ROOT");
    EXPECT_TRUE(dialogs.IsFragmentLogPAvailable());
    EXPECT_EQ(std::getenv("KW_ROOT"), nullptr);
}

TEST_F(FragmentLogPSelectionTest, TheRealEngineOnTheShippedDataGivesTheDrawnStructuresValues)
{
    Ethane();
    FragmentLogPEngineRoutines() = saved;
    ZvDialogService& dialogs = ZvServices::Dialogs().Get();
    ASSERT_TRUE(dialogs.IsFragmentLogPAvailable());
    // Ethane: measured logP 1.81.
    const std::string logP = dialogs.CalculateRUdeD(page.AllObjects(), false);
    ASSERT_FALSE(logP.empty());
    EXPECT_NEAR(std::stod(logP), 1.81, 0.15);
    // Molar refractivity, in tens of cm3/mol: ethane 1.14 (Lorentz-Lorenz, 11.4 cm3/mol).
    const std::string cmr = dialogs.CalculateRUdeD(page.AllObjects(), true);
    ASSERT_FALSE(cmr.empty());
    EXPECT_NEAR(std::stod(cmr), 1.14, 0.05);
    EXPECT_EQ(cmr.substr(cmr.find(' ')), " [10 cm3/mol]");
}

TEST_F(FragmentLogPSelectionTest, AFailedSetUpMakesTheEngineUnavailable)
{
    Ethane();
    gStandIn.setUpFails = true;
    ZvDialogService& dialogs = ZvServices::Dialogs().Get();
    EXPECT_FALSE(dialogs.IsFragmentLogPAvailable());
    EXPECT_EQ(dialogs.CalculateRUdeD(page.AllObjects(), false), "");
    EXPECT_EQ(gStandIn.calls, 0);
    gStandIn.setUpFails = false;
    EXPECT_FALSE(dialogs.IsFragmentLogPAvailable());  // not tried again

    // The trial logP of "C" failing.
    ResetFragmentLogPForTesting();
    FragmentLogPEngineRoutines() = StandInRoutines();
    gStandIn.level = 61;
    EXPECT_FALSE(IsRUDEDAvailable());
    // Without the data folder there is nothing to set up.
    compat::SetMainBundleFolderForTesting(fs::path(TOLVARINE_STAGED_DATA) / "nowhere");
    ResetFragmentLogPForTesting();
    FragmentLogPEngineRoutines() = StandInRoutines();
    gStandIn.level = 0;
    EXPECT_FALSE(IsRUDEDAvailable());
}

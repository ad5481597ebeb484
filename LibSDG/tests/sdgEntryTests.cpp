// The entry point: mode texts, error messages, mode escalation, retries and error records.

#include "sdgTestSupport.h"

#include "vrErr.h"
#include "vrGeometry.h"

#include <stdexcept>

namespace {

int CountLinesStartingWith(const std::string& text, const std::string& start)
{
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0)
            ++n;
    return n;
}

}  // namespace

TEST(SdgModes, TextNamesFlagsInAscendingValue)
{
    struct Case {
        unsigned mode;
        const char* text;
    };
    const Case cases[] = {
        {0x4600, "kPreserveZigZags,kPreserveChainStyle,kMakeADifference"},
        {0x1001, "kIgnoreCoordinates,<SDG mode values 4096>"},
        {0, ""},
        {kN2S,
         "kIgnoreCoordinates,kIgnoreCoordinatesIncludingStereo,kSimpleRings,kComplexRings,kPerspectiveRings,"
         "kBigRotationsOK,kVertCarbonyl,kTranslateToOrigin,kChangeRingCfs,kAssumeTransChain,"
         "kAssumeCisSmallRing,kLargeRingCisOrTrans,kKeepNonGraphStereo"},
        {0x1000, "<SDG mode values 4096>"},
        {0x80000000u, "<SDG mode values 2147483648>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, SDG_ModeToText(c.mode)) << std::hex << c.mode;
    // Every bit set names the flags only.
    EXPECT_EQ(SDG_ModeToText(0xFFFFFFFFu & ~0xC0021000u), SDG_ModeToText(0xFFFFFFFFu));
}

TEST(SdgModes, EveryCompositeIsMadeOfNamedFlags)
{
    for (unsigned composite : {kTidy, kRedraw, kDeNovo, kAutoTesting, kCleanup, kN2S, kExpandLabel, kContractLabel})
        EXPECT_EQ(std::string::npos, SDG_ModeToText(composite).find('<')) << std::hex << composite;
}

TEST(SdgException, MessagesByType)
{
    struct Case {
        sdgException::Type type;
        const char* detail;
        const char* message;
    };
    const Case cases[] = {
        {2, nullptr, "Took too long"},
        {2, "", "Took too long: "},
        {3, nullptr, "SDG error"},
        {3, "D", "D"},
        {3, "", ""},
        {7, nullptr, "SDG error"},
        {1, "D", "Preemptive bailout to avoid memory corruption: D"},
        {0, "D", "No error"},
        {0, nullptr, "No error"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.message, sdgException::FormMessage(c.type, c.detail)) << c.type;
        const sdgException e(c.type, c.detail);
        EXPECT_STREQ(c.message, e.what());
        EXPECT_EQ(c.type, e.type);
    }
}

class SdgAugmentMode : public SdgTest { };

TEST_F(SdgAugmentMode, EscalatesRingMoleculeInFiveSteps)
{
    auto mol = Smiles("c1ccccc1C");
    unsigned mode = kCleanup;
    std::vector<unsigned> seen;
    while (SDG::AugmentMode(mode, *mol->GetRingInfo(0), nullptr, nullptr))
        seen.push_back(mode);
    EXPECT_EQ((std::vector<unsigned>{0x6630, 0x6670, 0x16670, 0x16870, 0x16871}), seen);
}

TEST_F(SdgAugmentMode, AcyclicMoleculeGetsRingFlagsFirst)
{
    auto mol = Smiles("CCCO");
    unsigned mode = kCleanup;
    ASSERT_TRUE(SDG::AugmentMode(mode, *mol->GetRingInfo(0), nullptr, nullptr));
    EXPECT_EQ(0x6630u, mode);  // 0x30 by the preliminary rule, then the first row adds 0x2000

    // The first row has nothing left to add once the preliminary rule set 0x30 and 0x2000 is
    // there: the next row applies at once.
    mode = kVertCarbonyl;
    ASSERT_TRUE(SDG::AugmentMode(mode, *mol->GetRingInfo(0), nullptr, nullptr));
    EXPECT_EQ(0x2070u, mode);
}

TEST_F(SdgAugmentMode, AtomSetDecidesWhetherRingsCount)
{
    auto mol = Smiles("c1ccccc1CCC");
    unsigned mode = 0;
    const vrSet chain = Members(mol->GetNA(), {7, 8});
    const vrSet ring = Members(mol->GetNA(), {0, 7});
    ASSERT_TRUE(SDG::AugmentMode(mode, *mol->GetRingInfo(0), &chain, nullptr));
    EXPECT_EQ(0x2030u, mode);
    mode = kPerspectiveRings;
    ASSERT_TRUE(SDG::AugmentMode(mode, *mol->GetRingInfo(0), &ring, nullptr));
    EXPECT_EQ(0x2070u, mode);
}

TEST_F(SdgAugmentMode, RefusingDriverEscalatesFiveTimesWithTrace)
{
    auto mol = Smiles("C1CCCCC1");
    SDG::s_dbgFlags = 0x1400;  // the driver refuses at once, trace on
    SdgCaptureOut out;
    sdgException err(7, "untouched");
    EXPECT_FALSE(SDG_CleanUp(mol.get(), kCleanup, nullptr, nullptr, 1.0, nullptr, nullptr, &err));
    EXPECT_EQ(5, CountLinesStartingWith(out.Text(), "AugmentMode: New mode is "));
    EXPECT_NE(std::string::npos,
              out.Text().find("AugmentMode: New mode is 26160 (kSimpleRings,kComplexRings,kPreserveZigZags,"
                              "kPreserveChainStyle,kVertCarbonyl,kMakeADifference)\n"));
    EXPECT_NE(std::string::npos, out.Text().find("SDG_CleanUp:\n"));
    EXPECT_EQ(7, err.type);
    EXPECT_STREQ("untouched", err.what());
}

class SdgEntry : public SdgTest {
protected:
    // A run whose stereo perception throws the given exception.
    bool RunWithStereoThrowing(std::function<void()> thrower, sdgException* err)
    {
        vrServices::Stereo().Install([thrower](const vrMolecule&) -> std::unique_ptr<vrStereo> {
            thrower();
            return nullptr;
        });
        auto mol = Drawn({{6, 0, 0}, {8, 1, 0}}, {{0, 1}});
        return SDG_CleanUp(mol.get(), 0, nullptr, nullptr, 1.0, nullptr, nullptr, err);
    }
};

TEST_F(SdgEntry, ExceptionsBecomeRecords)
{
    struct Case {
        const char* name;
        std::function<void()> thrower;
        int type;
        std::string message;
    };
    const Case cases[] = {
        {"time limit", [] { throw qkTimer::Timeout(); }, 2, "Took too long: "},
        {"standard exception", [] { throw std::logic_error("broken"); }, 3, "broken"},
        {"anything else", [] { throw 42; }, 3, ""},
        {"layout error", [] { throw sdgException(1, "RD"); }, 1, "Preemptive bailout to avoid memory corruption: RD"},
    };
    for (const Case& c : cases) {
        sdgException err(0, nullptr);
        EXPECT_FALSE(RunWithStereoThrowing(c.thrower, &err)) << c.name;
        EXPECT_EQ(c.type, err.type) << c.name;
        EXPECT_EQ(c.message, err.what()) << c.name;
    }
}

TEST_F(SdgEntry, RecordOfTypeZeroLeavesErrUntouched)
{
    sdgException err(3, "before");
    EXPECT_FALSE(RunWithStereoThrowing([] { throw sdgException(0, "ignored"); }, &err));
    EXPECT_EQ(3, err.type);
    EXPECT_STREQ("before", err.what());
    EXPECT_FALSE(RunWithStereoThrowing([] { throw qkTimer::Timeout(); }, nullptr));  // no record wanted
}

TEST_F(SdgEntry, CoreErrorWhilePerceivingStereoGivesItsText)
{
    vrServices::Stereo().Install(nullptr);
    auto mol = Drawn({{6, 0, 0}, {8, 1, 0}}, {{0, 1}});
    std::string expected;
    try {
        Drawn({{6, 0, 0}, {8, 1, 0}}, {{0, 1}})->GetStereo();
    } catch (const vrErr2& e) {
        expected = e.what();
    }
    ASSERT_FALSE(expected.empty());
    sdgException err(0, nullptr);
    EXPECT_FALSE(SDG_CleanUp(mol.get(), 0, nullptr, nullptr, 1.0, nullptr, nullptr, &err));
    EXPECT_EQ(3, err.type);
    EXPECT_EQ(expected, err.what());
}

TEST_F(SdgEntry, TraceOfAnExceptionFollowsTheMode)
{
    SdgCaptureOut out;
    vrServices::Stereo().Install([](const vrMolecule&) -> std::unique_ptr<vrStereo> { throw std::logic_error("x"); });
    auto mol = Drawn({{6, 0, 0}, {8, 1, 0}}, {{0, 1}});
    EXPECT_FALSE(SDG_CleanUp(mol.get(), kTraceDump, nullptr, nullptr, 1.0, nullptr, nullptr, nullptr));
    EXPECT_NE(std::string::npos, out.Text().find("Exception: x\n"));
}

TEST_F(SdgEntry, BadInputFailsWithoutChange)
{
    sdgException err(5, "kept");
    {
        SdgCaptureOut out;
        SDG::s_dbgFlags = SDG::kDbgTraceDump;
        EXPECT_FALSE(SDG_CleanUp(nullptr, 0, nullptr, nullptr, 1.0, nullptr, nullptr, &err));
        EXPECT_EQ("", out.Text());
        SDG::s_dbgFlags = 0;
    }
    vrMolecule empty;
    EXPECT_FALSE(SDG_CleanUp(&empty, kMakeADifference, nullptr, nullptr, 1.0, nullptr, nullptr, &err));

    // A bond to an atom that does not exist: no connection table.
    auto broken = Drawn({{6, 0, 0}, {6, 1, 0}}, {{0, 1}});
    broken->AddBond(vrMolecule::MakeBond(0, 7, 1));
    const auto before = Coordinates(*broken);
    EXPECT_FALSE(SDG_CleanUp(broken.get(), 0, nullptr, nullptr, 3.0, nullptr, nullptr, &err));
    EXPECT_EQ(before, Coordinates(*broken));

    auto mol = Drawn({{6, 0, 0}, {6, 1, 0}}, {{0, 1}});
    SDG::s_dbgFlags = SDG::kDbgRefuse;
    EXPECT_FALSE(SDG_CleanUp(mol.get(), 0, nullptr, nullptr, 3.0, nullptr, nullptr, &err));
    EXPECT_EQ(before, Coordinates(*mol));
    EXPECT_EQ(5, err.type);
    EXPECT_STREQ("kept", err.what());
}

TEST_F(SdgEntry, NonFiniteCoordinatesAreRefused)
{
    for (int axis = 0; axis < 3; ++axis) {
        auto mol = Drawn({{6, 0, 0}, {6, 1, 0}, {8, 2, 0}}, {{0, 1}, {1, 2}});
        vrPoint3D& p = mol->GetAtom(2)->GetPos();
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = axis == 1 ? INFINITY : NAN;
        const vrPoint3D bad = p;
        sdgException err(0, nullptr);
        EXPECT_FALSE(SDG_CleanUp(mol.get(), kMakeADifference, nullptr, nullptr, 2.0, nullptr, nullptr, &err));
        EXPECT_EQ(3, err.type);
        EXPECT_STREQ("Non-finite coordinates", err.what());
        EXPECT_EQ(0.0, mol->GetAtom(0)->GetPos().x);
        EXPECT_EQ(1.0, mol->GetAtom(1)->GetPos().x);
        EXPECT_EQ(bad.y, mol->GetAtom(2)->GetPos().y);
    }
}

TEST_F(SdgEntry, TraceOfTheGivenMode)
{
    auto mol = Smiles("CCO");
    SdgCaptureOut out;
    SDG_CleanUp(mol.get(), kDeNovo | kTraceDump, nullptr, nullptr, 1.4, nullptr, nullptr, nullptr);
    EXPECT_NE(std::string::npos,
              out.Text().find("Given mode = 0x2C2871; deNovo=T; cleanup=F; tidy=F; redraw=F; "
                              "autoTest=F; stdBndLen =   1.400\n"))
        << out.Text();
    EXPECT_EQ(SDG::kDbgTraceDump, SDG::s_dbgFlags & (SDG::kDbgTraceDump | SDG::kDbgTrace));

    // The next run without kTraceDump switches the trace off again.
    SdgCaptureOut quiet;
    SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, 1.4, nullptr, nullptr, nullptr);
    EXPECT_EQ(0, SDG::s_dbgFlags & SDG::kDbgTraceDump);
}

TEST_F(SdgEntry, SuccessScalesToTheBondLengthAndTellsTheMolecule)
{
    auto mol = Drawn({{6, 0, 0}, {6, 1.5, 0}, {8, 1.5, 1.5}}, {{0, 1}, {1, 2}});
    mol->GetStereo();
    ASSERT_NE(nullptr, mol->PeekStereo());
    EXPECT_TRUE(SDG_CleanUp(mol.get(), 0, nullptr, nullptr, 3.0, nullptr, &m_unlimited, nullptr));
    EXPECT_EQ(nullptr, mol->PeekStereo());  // coordinate-dependent data dropped
    EXPECT_NEAR(3.0, vrBondDist(*mol, 0, k2Dimensions), 1e-9);
    EXPECT_NEAR(3.0, vrBondDist(*mol, 1, k2Dimensions), 1e-9);
}

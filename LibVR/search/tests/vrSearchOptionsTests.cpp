/*
 * Checks the rules that decide which stereo codes of a query accept which codes of a target, the
 * search options built on them, and the holder of enhanced stereo data. The table tests start from
 * the four named tables, lay the ignore and literal switches over one, and end with a table that
 * fits no name. The options tests change global flags that new options read, so they share a
 * fixture that resets them.
 */
#include "vrSearchOptions.h"

#include "EnhancedStereoData.h"
#include "vrGlobals.h"

#include <gtest/gtest.h>

namespace {

TEST(TetDbLogic, NamedTablesAndModes)
{
    const vrTetDbLogic::NormalMode modes[] = {vrTetDbLogic::kAny, vrTetDbLogic::kEither, vrTetDbLogic::kSame,
                                              vrTetDbLogic::kIdentity};
    const char* names[] = {"Any", "Either", "Same", "Identity"};
    // Each table reads as one hex digit per query code, code 0 lowest, with the target code as the
    // bit inside it. In 0xF531 query 1 has the digit 3 and accepts targets 0 and 1; in 0x8421 a
    // query accepts its own code alone.
    const uint32_t tables[] = {0xFFFF, 0xF771, 0xF531, 0x8421};
    for (int k = 0; k < 4; ++k) {
        vrTetDbLogic logic;
        logic.m_code = tables[k];
        EXPECT_EQ(modes[k], logic.GetMode(false));
        EXPECT_EQ(names[k], vrTetDbLogic::ModeName(modes[k]));
        // Unspecified and incapable target centres are accepted by some query code in every mode.
        EXPECT_FALSE(TargetCannotBeThis(logic, 0)) << names[k];
        EXPECT_FALSE(TargetCannotBeThis(logic, 3)) << names[k];
        // In 0xF771 queries 1 and 2 have the digit 7, which lacks target 3, so 0xFFFF alone passes
        // for both.
        EXPECT_EQ(k == 0, QueryMatchesEverything(logic, 1) && QueryMatchesEverything(logic, 2)) << names[k];
    }
    EXPECT_EQ("Hybrid", vrTetDbLogic::ModeName(vrTetDbLogic::kHybrid));
}

TEST(TetDbLogic, SwitchesOverrideTheTable)
{
    vrTetDbLogic logic;
    EXPECT_EQ(0xF531u, logic.m_code);
    EXPECT_EQ(vrTetDbLogic::kSame, logic.GetMode(false));
    EXPECT_TRUE(logic.IsActive());
    // The two pairs raise digits 1 and 2 from 3 and 5 to 7, which turns 0xF531 into 0xF771.
    logic.SetMatch(1, 2, true);
    logic.SetMatch(2, 1, true);
    EXPECT_EQ(vrTetDbLogic::kEither, logic.GetMode(false));

    logic.Ignore(true);
    EXPECT_FALSE(logic.IsActive());
    // GetMode(false) names the stored table and GetMode(true) lets the switches count, so Ignore
    // has left the table as it was.
    EXPECT_EQ(vrTetDbLogic::kEither, logic.GetMode(false));
    EXPECT_EQ(vrTetDbLogic::kAny, logic.GetMode(true));
    for (int q = 0; q < 4; ++q)
        for (int t = 0; t < 4; ++t)
            EXPECT_TRUE(logic.QueryMatchesTarget(q, t));

    logic.Literal(true);
    EXPECT_TRUE(logic.IsActive());
    EXPECT_EQ(vrTetDbLogic::kIdentity, logic.GetMode(true));
    EXPECT_TRUE(logic.QueryMatchesTarget(3, 0));  // ignore still wins

    logic.Ignore(false);
    EXPECT_TRUE(logic.QueryMatchesTarget(2, 2));
    EXPECT_FALSE(logic.QueryMatchesTarget(3, 0));  // the table accepts it, literal does not
    EXPECT_FALSE(logic.QueryMatchesTarget(1, 2));
}

TEST(TetDbLogic, HandMadeTableCanRefuseATargetCode)
{
    vrTetDbLogic logic;
    for (int q = 0; q < 4; ++q)
        logic.SetMatch(q, 3, false);
    // With bit 3 cleared in each digit the default 0xF531 is now 0x7531.
    EXPECT_TRUE(TargetCannotBeThis(logic, 3));
    EXPECT_EQ(vrTetDbLogic::kHybrid, logic.GetMode(false));
}

class SearchOptionsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The globals outlive a test, and gtest runs TearDown after a failed assertion too, so a
        // later test starts from false.
        vrGlob().m_relativeTetStereo = false;
        vrGlob().m_chiralFlag = false;
    }
};

TEST_F(SearchOptionsTest, DefaultsFollowFullStructureAndTheGlobalsOfTheMoment)
{
    const vrSearchOptions sub(false);
    const vrSearchOptions full(true);
    EXPECT_EQ(0xC4FC0u, sub.m_flags);
    EXPECT_EQ(0xC48C8u, full.m_flags);
    EXPECT_EQ(90, sub.m_numeric1);
    EXPECT_EQ(60000, sub.m_numeric2);
    EXPECT_EQ(0u, sub.m_numeric3);
    EXPECT_EQ(vrTetDbLogic::kSame, sub.m_tetLogic.GetMode(true));
    EXPECT_EQ(vrTetDbLogic::kSame, sub.m_dbLogic.GetMode(true));

    vrGlob().m_relativeTetStereo = true;
    const vrSearchOptions relative(false);
    EXPECT_EQ(0xC4FC0u | 0x400000u, relative.m_flags);
    vrGlob().m_chiralFlag = true;
    // Both globals are on here: 0xC00000 is the 0x400000 seen above plus 0x800000.
    EXPECT_EQ(0xC48C8u | 0xC00000u, vrSearchOptions(true).m_flags);

    vrGlob().m_relativeTetStereo = false;
    vrGlob().m_chiralFlag = false;
    EXPECT_EQ(0xC4FC0u | 0x400000u, relative.m_flags);  // built earlier: unchanged
    vrSearchOptions copy(true);
    copy = relative;
    EXPECT_EQ(relative.m_flags, copy.m_flags);
}

TEST_F(SearchOptionsTest, TargetFragmentRange)
{
    vrSearchOptions options(false);
    for (int n : {0, 1, 7})
        EXPECT_TRUE(options.AcceptsTargetFragmentCount(n));
    options.m_minTargetFrags = options.m_maxTargetFrags = 1;
    // Both bounds are inclusive: with 1 and 1 a single count passes.
    EXPECT_FALSE(options.AcceptsTargetFragmentCount(0));
    EXPECT_TRUE(options.AcceptsTargetFragmentCount(1));
    EXPECT_FALSE(options.AcceptsTargetFragmentCount(2));
}

TEST(EnhancedStereoDataTest, CopiesAreDeepAndEmptinessCopies)
{
    EnhancedStereoData frame;
    frame.CreateImplIfNeeded();
    frame.GetImpl()->m_flag4ToFlag4[1][2] = -1;
    EnhancedStereoData saved = frame;
    frame.GetImpl()->m_flag4ToFlag4[1][2] = 1;
    frame.GetImpl()->m_flag3ToNone[5] = 1;
    // A fatal assertion, because the next lines dereference the implementation of the copy.
    ASSERT_FALSE(saved.IsEmpty());
    EXPECT_EQ(-1, saved.GetImpl()->m_flag4ToFlag4[1][2]);
    EXPECT_TRUE(saved.GetImpl()->m_flag3ToNone.empty());

    const EnhancedStereoData empty;
    saved = empty;
    EXPECT_TRUE(saved.IsEmpty());

    EnhancedStereoData* heap = new EnhancedStereoData(frame);
    EnhancedStereoData::DeleteAndNull(heap);
    EXPECT_EQ(nullptr, heap);
    // The pointer is already null here, so a repeated call must be harmless.
    EnhancedStereoData::DeleteAndNull(heap);
}

}  // namespace

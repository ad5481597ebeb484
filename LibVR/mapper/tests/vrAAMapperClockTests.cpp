#include "vrAAMapperClock.h"

#include "compatTicks.h"
#include "qkTimer.h"

#include <gtest/gtest.h>

namespace {

// Holds the tick count still for the life of the object; ms are moved in whole ticks, rounded
// up so that the clock reads them back exactly.
class FrozenTicks {
public:
    FrozenTicks() { compat::SetTickCountForTesting(m_start); }
    ~FrozenTicks() { compat::SetTickCountForTesting(std::nullopt); }
    void AtMs(int ms) { compat::SetTickCountForTesting(m_start + static_cast<std::uint32_t>((ms * 60 + 999) / 1000)); }

private:
    std::uint32_t m_start = 600000;
};

TEST(AAMapperClock, DirectivesDefaultToLooseMapping)
{
    using namespace vrAAMapDirectives;
    EXPECT_EQ(kLooseMapping, Settle(0));
    EXPECT_TRUE(IsLoose(Settle(kLooseMapping | kTightMapping)));
    EXPECT_FALSE(IsLoose(Settle(kTightMapping)));
    EXPECT_EQ(kTightMapping | kAvoidVerySlowMode, Settle(kTightMapping | kAvoidVerySlowMode));
    EXPECT_EQ("LooseMapping,AvoidVerySlowMode", Names().GetFlagsText(kLooseMapping | kAvoidVerySlowMode, ""));
}

TEST(AAMapperClock, StrategyByLimit)
{
    struct Case {
        int limit;
        unsigned directives;
        vrAAMapStrategy strategy;
    } cases[] = {
        {800, 0, vrAAMapStrategy::Quick},
        {801, 0, vrAAMapStrategy::Sediment},
        {3000, 0, vrAAMapStrategy::Sediment},
        {3001, 0, vrAAMapStrategy::VerySlow},
        {3001, vrAAMapDirectives::kAvoidVerySlowMode, vrAAMapStrategy::Sediment},
        {800, vrAAMapDirectives::kAvoidVerySlowMode, vrAAMapStrategy::Quick},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.strategy, vrChooseMappingStrategy(c.limit, c.directives)) << c.limit;
    EXPECT_EQ(800, vrFallbackMappingLimit(vrAAMapStrategy::Sediment));
    EXPECT_EQ(3000, vrFallbackMappingLimit(vrAAMapStrategy::VerySlow));
}

TEST(AAMapperClock, GradesAgainstTheLimit)
{
    FrozenTicks ticks;
    qkTimeout limit(2000, false);
    vrAAMapperClock clock;
    clock.Use(&limit);
    EXPECT_EQ(2000, clock.GetLimitMs());
    const std::pair<int, int> cases[] = {{0, 0}, {1583, 0}, {1600, 1}, {1983, 1}, {2000, 2}, {3983, 2}, {4000, 3}};
    for (auto [ms, grade] : cases) {
        ticks.AtMs(ms);
        EXPECT_EQ(ms, clock.TimeElapsed());
        // Past the limit the outer object refuses on its 500th-call check, which only raises
        // the grade to 3; below the limit it never changes the answer.
        const int answer = clock.TimeExpired();
        EXPECT_TRUE(answer == grade || (ms >= 2000 && answer == 3)) << ms << " -> " << answer;
        EXPECT_EQ(answer, clock.GetGrade());
    }
}

TEST(AAMapperClock, OuterLimitIsAskedOnEveryFiveHundredthCall)
{
    // A limit that throws on timeout refuses the same way: the throw never leaves the clock.
    for (const bool throws : {false, true}) {
        FrozenTicks ticks;
        qkTimeout outer(1000, throws);
        vrAAMapperClock clock;
        clock.Use(&outer);
        clock.SetLimitMs(5000);  // graded generously; the object itself has expired
        ticks.AtMs(1500);
        int refusals = 0;
        for (int i = 0; i < vrAAMapperClock::kOuterCheckInterval; ++i) {
            int grade = -1;
            EXPECT_NO_THROW(grade = clock.TimeExpired());
            EXPECT_TRUE(grade == 0 || grade == 3);
            refusals += grade == 3;
        }
        EXPECT_EQ(1, refusals) << throws;
    }
}

TEST(AAMapperClock, MissingOrZeroLimitGradesAgainstTwoSeconds)
{
    FrozenTicks ticks;
    vrAAMapperClock own;
    own.Use(nullptr);
    ASSERT_NE(nullptr, own.GetTimeout());
    EXPECT_EQ(2000, own.GetLimitMs());
    EXPECT_EQ(2000, own.GetTimeout()->GetLimit());

    qkTimeout unlimited(0, false);
    vrAAMapperClock clock;
    clock.Use(&unlimited);
    EXPECT_EQ(2000, clock.GetLimitMs());
    ticks.AtMs(2000);
    EXPECT_EQ(2, clock.TimeExpired());
    ticks.AtMs(60000);
    EXPECT_TRUE(unlimited.KeepGoing(false));  // the object itself never expires
    for (int i = 0; i < vrAAMapperClock::kOuterCheckInterval; ++i)
        EXPECT_EQ(3, clock.TimeExpired());
}

}  // namespace

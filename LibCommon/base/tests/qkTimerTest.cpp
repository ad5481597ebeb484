/*
 * Checks the timer and time limit classes against a tick count that the tests set themselves, so
 * results at exact moments can be compared. The fixture fixes the start tick, a test builds its
 * limit there, moves the count forward and polls with KeepGoing. LoggingCallback notes when it was
 * called in a CallbackLog passed as callback data, and can answer false or throw on request. As
 * the tick count is shared by the whole process, it is released again after each fixture test.
 */
#include "qkTimer.h"

#include "compatTicks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Drives the tick count by hand: no test waits for real time to pass.
class TimeLimitTest : public ::testing::Test {
protected:
    // 6000 ticks is exactly 100000 ms, so k ticks later the clock has moved k * 1000 / 60 ms.
    static constexpr std::uint32_t kStartTick = 6000;

    // Runs before the test body, so a limit built first thing there starts at tick 6000, or 100000
    // ms.
    void SetUp() override { SetTicks(kStartTick); }
    // Passes no value instead of a count, so that later tests without this fixture do not run on a
    // fixed clock.
    void TearDown() override { compat::SetTickCountForTesting(std::nullopt); }

    void SetTicks(std::uint32_t ticks) { compat::SetTickCountForTesting(ticks); }
    void AtTicksAfterStart(std::uint32_t ticks) { SetTicks(kStartTick + ticks); }
};

struct CallbackLog {
    std::vector<int> at;  // milliseconds after the timer's start
    bool answer = true;
    bool throwIt = false;
};

// The callback data must point to a CallbackLog that outlives the polling. The time is noted
// before the throw, so a call that ends in an exception is logged as well.
bool LoggingCallback(qkTimeout_Base& limit)
{
    auto* log = static_cast<CallbackLog*>(limit.GetCallbackData());
    log->at.push_back(qkTimer::ClockSpan(qkTimer::ClockNow(), limit.GetTimer()->GetStart()));
    if (log->throwIt)
        throw std::logic_error("from the callback");
    return log->answer;
}

TEST_F(TimeLimitTest, NoLimitNeverStops)
{
    // A limit of 0 means none. Throwing is switched on, so a wrong stop would show as an exception
    // too.
    qkTimeout limit(0, true);
    EXPECT_FALSE(limit.IsActive());
    for (std::uint32_t ticks : {0u, 1u, 600u, 6000000u}) {
        AtTicksAfterStart(ticks);
        EXPECT_TRUE(limit.KeepGoing(false));
        EXPECT_EQ(limit.FractionConsumed(), 0.0);
    }
}

TEST_F(TimeLimitTest, LimitStopsEveryPollOnceExceeded)
{
    qkTimeout limit(1000, false);
    EXPECT_TRUE(limit.IsActive());
    AtTicksAfterStart(60);  // exactly 1000 ms: not yet more than the limit
    EXPECT_TRUE(limit.KeepGoing(false));
    EXPECT_DOUBLE_EQ(limit.FractionConsumed(), 1.0);
    AtTicksAfterStart(61);  // 1016 ms
    EXPECT_FALSE(limit.KeepGoing(false));
    // Once passed, the limit keeps answering false. The count below is 1 although no callback is
    // set: passing the limit is counted once, and this further poll adds nothing.
    EXPECT_FALSE(limit.KeepGoing(false));
    EXPECT_EQ(limit.GetCallbackCount(), 1);
    EXPECT_GT(limit.FractionConsumed(), 1.0);
}

TEST_F(TimeLimitTest, ThrowingLimitThrowsTimeoutOnFirstLatePoll)
{
    qkTimeout limit(1000, true);
    AtTicksAfterStart(60);
    EXPECT_TRUE(limit.KeepGoing(false));
    AtTicksAfterStart(61);
    try {
        limit.KeepGoing(false);
        FAIL() << "no exception";
    } catch (const qkTimer::Timeout& e) {
        EXPECT_STREQ(e.what(), "timeout");
    }
    // Binding to the base class compiles only while Timeout derives from std::runtime_error, which
    // lets general handlers catch it. The reference keeps the temporary alive to the end of the
    // test.
    const std::runtime_error& asRuntimeError = qkTimer::Timeout();
    EXPECT_STREQ(asRuntimeError.what(), "timeout");
}

TEST_F(TimeLimitTest, PartialResetRestartsAPassedLimitInFull)
{
    qkTimeout limit(1000, false);
    AtTicksAfterStart(120);
    EXPECT_FALSE(limit.KeepGoing(false));
    // A partial reset gives the limit a new reference time, here 2000 ms, but leaves the timer's
    // start alone. At tick 181 the share consumed is therefore 3016 / 1000.
    limit.Reset(false);
    AtTicksAfterStart(180);  // 1000 ms after the reset
    EXPECT_TRUE(limit.KeepGoing(false));
    AtTicksAfterStart(181);
    EXPECT_FALSE(limit.KeepGoing(false));
    // The share consumed still counts from the timer's start.
    EXPECT_GT(limit.FractionConsumed(), 3.0);
}

TEST_F(TimeLimitTest, FullResetRestartsTimerAndClearsCount)
{
    qkTimeout limit(1000, false);
    AtTicksAfterStart(120);
    EXPECT_FALSE(limit.KeepGoing(false));
    // A full reset moves the timer's start as well, so both the count and the share consumed go
    // back to 0.
    limit.Reset(true);
    EXPECT_EQ(limit.GetCallbackCount(), 0);
    EXPECT_EQ(limit.FractionConsumed(), 0.0);
    EXPECT_TRUE(limit.KeepGoing(false));
}

TEST_F(TimeLimitTest, ConstructKeepsTheIntervalOnlyWithACallbackAndCutsItToTheLimit)
{
    CallbackLog log;
    qkTimeout limit(0, false);
    // The first argument is the limit and the third the callback interval. 500 is cut to the limit
    // of 200, because a later call would come after the end. With a limit of 0, as further down,
    // the 500 stands.
    limit.Construct(200, false, 500, LoggingCallback, &log);
    EXPECT_EQ(limit.GetCallbackInterval(), 200);
    EXPECT_TRUE(limit.IsActive());
    limit.Construct(200, false, 500, nullptr, nullptr);
    EXPECT_EQ(limit.GetCallbackInterval(), 0);
    EXPECT_TRUE(limit.IsActive());
    limit.Construct(0, false, 500, LoggingCallback, &log);
    EXPECT_EQ(limit.GetCallbackInterval(), 500);
    EXPECT_TRUE(limit.IsActive());
    // With neither a limit nor a callback there is nothing to watch, so the interval alone does
    // not make it active.
    limit.Construct(0, false, 500, nullptr, nullptr);
    EXPECT_FALSE(limit.IsActive());
}

TEST_F(TimeLimitTest, CallbackAnsweringFalseStopsWithoutThrowing)
{
    CallbackLog log;
    log.answer = false;
    qkTimeout limit(0, true);
    // With an interval of 0 the callback is due at the first poll, before any time has passed. Its
    // answer of false stops the work but is no timeout, so nothing is thrown even though throwing
    // is on.
    limit.Construct(1000, true, 0, LoggingCallback, &log);
    EXPECT_NO_THROW(EXPECT_FALSE(limit.KeepGoing(false)));
    EXPECT_EQ(limit.GetCallbackCount(), 1);
}

TEST_F(TimeLimitTest, CallbackExceptionPassesThroughAfterTheReferenceTimeMoves)
{
    CallbackLog log;
    log.throwIt = true;
    qkTimeout limit(0, false);
    limit.Construct(0, false, 0, LoggingCallback, &log);
    AtTicksAfterStart(30);
    EXPECT_THROW(limit.KeepGoing(false), std::logic_error);
    // At this point 500 ms have passed since the start. A span of 0 shows that the reference time
    // was moved before the callback ran; moved afterwards, the exception would have skipped it.
    EXPECT_EQ(limit.TimeSinceLastCallback(), 0);
    EXPECT_EQ(limit.GetCallbackCount(), 1);
}

TEST_F(TimeLimitTest, CallbackGapsDoubleAndForceCallsAtOnce)
{
    CallbackLog log;
    qkTimeout limit(0, false);
    limit.Construct(0, false, 100, LoggingCallback, &log);
    // Tick 6 is exactly 100 ms, which is not yet more than the interval, so the first call comes
    // at tick 7, 116 ms.
    for (std::uint32_t ticks = 0; ticks <= 120; ++ticks) {  // two seconds of prompt polling
        AtTicksAfterStart(ticks);
        EXPECT_TRUE(limit.KeepGoing(false));
    }
    // About 100, 300, 700 and 1500 ms, each moved on to the next 1/60 s tick, which
    // the doubling carries along.
    EXPECT_EQ(log.at, (std::vector<int>{116, 333, 783, 1683}));

    log.at.clear();
    AtTicksAfterStart(121);
    // Forced, the callback runs without waiting for the grown gap. The log was cleared but the
    // count was not, so the four earlier calls and this one make 5.
    EXPECT_TRUE(limit.KeepGoing(true));
    EXPECT_EQ(log.at, (std::vector<int>{2016}));
    EXPECT_EQ(limit.GetCallbackCount(), 5);
}

TEST_F(TimeLimitTest, SpansAreMeasuredAcrossTheClockWrap)
{
    // This tick count puts the millisecond clock 20 ms short of 2^32.
    constexpr std::uint32_t kNearWrap = 4123168603u;
    SetTicks(kNearWrap);
    ASSERT_EQ(static_cast<std::uint32_t>(qkTimer::ClockNow()), 0xFFFFFFFFu - 19);
    qkTimeout limit(50, false);
    SetTicks(kNearWrap + 2);  // two ticks (33 1/3 ms) later, past the wrap
    // The clock now reads 14 and the start lies 20 short of 2^32, so the span is 34. Comparing the
    // two readings directly would put the present before the start.
    EXPECT_NEAR(limit.TimeSinceLastCallback(), 33, 1);
    EXPECT_TRUE(limit.KeepGoing(false));
    SetTicks(kNearWrap + 4);  // 66 ms later
    EXPECT_FALSE(limit.KeepGoing(false));
}

TEST_F(TimeLimitTest, AssignmentAndCopyTakeTheTimerStart)
{
    qkTimeout source(1000, false);
    AtTicksAfterStart(30);
    qkTimeout target(5000, true);
    target = source;
    EXPECT_EQ(target.GetTimer()->GetStart(), source.GetTimer()->GetStart());
    EXPECT_NE(target.GetTimer(), source.GetTimer());
    EXPECT_EQ(target.GetLimit(), 1000);
    EXPECT_FALSE(target.ThrowsOnTimeout());
    // 1016 ms after the source's start but only 516 ms after the assignment, so the false below
    // can only come from the copied start.
    AtTicksAfterStart(61);
    EXPECT_FALSE(target.KeepGoing(false));  // counts from the source's start, not the assignment

    const qkTimeout copy(source);
    EXPECT_EQ(copy.GetTimer()->GetStart(), source.GetTimer()->GetStart());

    const int startBefore = source.GetTimer()->GetStart();
    qkTimer* timerBefore = source.GetTimer();
    qkTimeout& self = source;
    // Assigning a limit to itself must keep the same timer object, start and limit; freeing the
    // old timer before copying would destroy the source.
    source = self;
    EXPECT_EQ(source.GetTimer(), timerBefore);
    EXPECT_EQ(source.GetTimer()->GetStart(), startBefore);
    EXPECT_EQ(source.GetLimit(), 1000);
}

// Uses no fixture, so the tick count is not set by hand here.
TEST(TimerTest, MeasuresRealTimeOnly)
{
    const qkTimer timer;
    EXPECT_TRUE(timer.MeasuringRealTime());
    EXPECT_FALSE(timer.MeasuringCpuTime());
}

TEST(TimerTest, SleepAndCompactTime)
{
    qkSleep(10000);  // returns at once
    qkCompactTime t;
    t.Load(1700000000L);
    EXPECT_EQ(t.time, 1700000000);
    EXPECT_EQ(t.baseTime, 1700000000);
}

}  // namespace

// The application loop turns an error that escapes a handler, a timer or cleanup into a stop
// alert and goes on; the same error coming straight back is not shown again at once.
#include "AppStartup.h"

#include "AppModelTestBed.h"
#include "IdleTimer.h"
#include "LaterErrors.h"

#include "compatAlerts.h"
#include "compatEvents.h"
#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Gives its error to the loop from its destructor, as the cursor and highlight guards do.
struct FailsWhenDestroyed {
    ~FailsWhenDestroyed()
    {
        try {
            throw std::runtime_error("restoring the cursor failed");
        } catch (...) {
            ReportCurrentErrorLater();
        }
    }
};

class RunApplicationLoopTest : public ::testing::Test {
protected:
    RunApplicationLoopTest()
    {
        compat::UseHeadlessBackend();
        // The idle tasks need a view the test services do not give.
        StopIdleTimer();
        compat::ClearShownAlerts();
        for (int i = 0; i < 16; ++i)
            compat::GetHeadless().PushAnswer(1);
    }
    // A script step at that time from now.
    static void At(double seconds, std::function<void()> work) { compat::GetHeadless().At(seconds, std::move(work)); }
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> messages;
        for (const compat::ShownAlert& alert : compat::ShownAlerts())
            messages.push_back(alert.message + alert.explanation);
        return messages;
    }

    testbed::TestServices services;
};

TEST_F(RunApplicationLoopTest, EscapedErrorsBecomeAlertsAndTheLoopGoesOn)
{
    int ranAfter = 0;
    At(1, [] { throw std::runtime_error("the tools service has no GetCurrentCursor"); });
    // The same failure straight after its alert (a redraw failing each time) is not shown again.
    At(1.5, [] { throw std::runtime_error("the tools service has no GetCurrentCursor"); });
    At(2, [] { FailsWhenDestroyed{}; });
    At(3, [&] { ++ranAfter; });
    // A 16-bit status thrown on the status road: the user's cancel shows nothing.
    At(4, [] { throw std::int16_t{-128}; });
    // Quiet long enough: the first failure is shown again.
    At(10, [] { throw std::runtime_error("the tools service has no GetCurrentCursor"); });
    At(11, [] { compat::QuitApplicationEventLoop(); });

    RunApplicationLoop();

    EXPECT_EQ(ranAfter, 1) << "the loop went on after the errors";
    const auto count = [](const std::string& text) {
        int n = 0;
        for (const std::string& message : Messages())
            n += message.find(text) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count("the tools service has no GetCurrentCursor"), 2);
    EXPECT_EQ(count("restoring the cursor failed"), 1);
    // The test services leave the idle tasks out: the idle timer fails at every tick, and is
    // shown once.
    EXPECT_LE(count("App_IdleTasks"), 1);
    for (const compat::ShownAlert& alert : compat::ShownAlerts())
        EXPECT_EQ(alert.type, compat::kAlertStopAlert);
}

TEST_F(RunApplicationLoopTest, TheExitRequestPassesThrough)
{
    At(1, [] { throw ExitRequest(); });
    EXPECT_THROW(RunApplicationLoop(), ExitRequest);
    EXPECT_TRUE(compat::ShownAlerts().empty());
}

}  // namespace

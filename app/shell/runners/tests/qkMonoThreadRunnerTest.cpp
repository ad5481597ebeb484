/*
 * Checks a runner that handles transactions on its own worker thread and hands the finished ones
 * to listeners when the test calls TimerTick. RecordingRunner stands on the worker side: tests
 * hold it inside a transaction, queue more work while it is stuck, then release it and read what
 * it recorded. RecordingListener stands on the receiving side and is filled only as ticks are
 * made. A typical test therefore adds transactions, waits for the worker with WaitHandled, and
 * then ticks until the deliveries show up.
 */
#include "qkMonoThreadRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A runner whose worker records what it handles and can be held inside a transaction.
class RecordingRunner : public qkMonoThreadRunner {
public:
    // The worker calls the overrides below, which use this class's members, so waiting has to
    // happen here; in a base destructor those members would already be gone.
    ~RecordingRunner() override { WaitForQuit(); }

    bool HandleTransaction(TransactionMap& transaction) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_busy = true;
        m_changed.notify_all();
        // Waiting gives up the mutex, which lets Release, WaitBusy and the other test-side calls
        // in while the worker is held.
        m_changed.wait(lock, [this] { return !m_held; });
        // Thrown before the transaction is recorded, so it never counts as handled; m_busy stays
        // true until a later transaction completes.
        if (transaction.count("throw"))
            throw std::runtime_error("bad work");
        // The copy is taken before "handled" is set, so Handled() shows transactions without that
        // key while listeners see it, numbered from 1.
        m_handled.push_back(transaction);
        m_busy = false;
        m_changed.notify_all();
        transaction["handled"] = static_cast<int>(m_handled.size());
        // Only the presence of "keep" matters, not its value; false withholds the transaction from
        // the listeners.
        return !transaction.count("keep");
    }
    void HandleQuitting() override { m_quitting = true; }

    void Hold()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_held = true;
    }
    void Release()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_held = false;
        m_changed.notify_all();
    }
    // Waits until the worker is inside a transaction.
    bool WaitBusy()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The time limit turns a stuck worker into a failed assertion instead of a test that
        // hangs.
        return m_changed.wait_for(lock, 5s, [this] { return m_busy; });
    }
    // True once enough transactions are recorded and none is in hand. HandleTransaction may not
    // have returned to the runner yet, so a delivery can still need several ticks.
    bool WaitHandled(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, 5s, [&] { return m_handled.size() >= count && !m_busy; });
    }
    std::vector<TransactionMap> Handled()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_handled;
    }
    bool Quitting() const { return m_quitting; }

private:
    // Guards m_held, m_busy and m_handled, which the worker and the test thread share; m_quitting
    // is atomic because it is accessed without the lock.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_busy = false;
    std::vector<TransactionMap> m_handled;
    std::atomic<bool> m_quitting{false};
};

class RecordingListener : public qkTransactionListener {
public:
    void AcceptTransaction(TransactionMap& transaction) override
    {
        received.push_back(transaction);
        if (onAccept)
            onAccept();
    }
    std::vector<TransactionMap> received;
    std::function<void()> onAccept;
};

// The identity is a long long and the value an int; any_cast demands the exact type, so changing
// either breaks the readers.
TransactionMap WithID(long long id, int value = 0) { return {{kUniqueTransactionIDKey, id}, {"value", value}}; }

int Value(const TransactionMap& transaction, const char* key = "value")
{
    return boost::any_cast<int>(transaction.at(key));
}

// Ticks until `count` transactions have arrived (or five seconds passed); no tick delivers more
// than one.
void TickUntil(qkMonoThreadRunner& runner, const RecordingListener& listener, std::size_t count)
{
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (listener.received.size() < count && std::chrono::steady_clock::now() < end) {
        const std::size_t before = listener.received.size();
        runner.TimerTick();
        // A fatal assertion in a helper leaves only the helper, and running out of time fails
        // nothing here, so callers check the count again themselves.
        ASSERT_LE(listener.received.size(), before + 1);
        std::this_thread::sleep_for(1ms);
    }
}

TEST(MonoThreadRunner, FinishedTransactionsReachEveryListenerOnePerTickInOrder)
{
    RecordingRunner runner;
    RecordingListener first, second;
    runner.AddListener(&first);
    // Registers from the listener's side, where the line above registers from the runner's; both
    // must lead to the same deliveries.
    second.AddBroadcaster(&runner);
    for (int i = 0; i < 10; ++i)
        runner.AddTransaction(WithID(200 + i, i), true);
    ASSERT_TRUE(runner.WaitHandled(10));
    TickUntil(runner, first, 10);
    ASSERT_EQ(first.received.size(), 10u);
    ASSERT_EQ(second.received.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Value(first.received[i]), i);
        EXPECT_EQ(Value(first.received[i], "handled"), i + 1);
        EXPECT_EQ(Value(second.received[i]), i);
    }
    // One more tick shows that nothing was left over or delivered twice.
    runner.TimerTick();
    EXPECT_EQ(first.received.size(), 10u);
}

TEST(MonoThreadRunner, AQueuedTransactionIsReplacedByOneOfTheSameIdentity)
{
    RecordingRunner runner;
    // Held before anything is added, so the worker gets stuck on the first transaction and the
    // rest surely stay queued together.
    runner.Hold();
    runner.AddTransaction(WithID(1, 10), true);
    ASSERT_TRUE(runner.WaitBusy());
    // The worker has taken the first 1: that one runs; of the two queued 2s only the later.
    runner.AddTransaction(WithID(1, 11), true);
    runner.AddTransaction(WithID(2, 20), true);
    runner.AddTransaction(WithID(2, 21), true);
    runner.AddTransaction({{"value", 30}}, true);  // no identity: never replaced
    // The number serves as identity and as command, so the second 5 replaces the first. Of seven
    // additions five are handled: values 10, 11, 21 and 30, then command 5.
    runner.AddSimpleMessage(5);
    runner.AddSimpleMessage(5);
    runner.Release();
    ASSERT_TRUE(runner.WaitHandled(5));
    // Gives a sixth transaction, had a replacement failed, time to be recorded before the count is
    // checked.
    std::this_thread::sleep_for(50ms);
    const auto handled = runner.Handled();
    ASSERT_EQ(handled.size(), 5u);
    EXPECT_EQ(Value(handled[0]), 10);
    EXPECT_EQ(Value(handled[1]), 11);
    EXPECT_EQ(Value(handled[2]), 21);
    EXPECT_EQ(Value(handled[3]), 30);
    EXPECT_EQ(boost::any_cast<long long>(handled[4].at(kUniqueTransactionIDKey)), 5);
    EXPECT_EQ(Value(handled[4], kEnumeratedCommandKey), 5);
}

TEST(MonoThreadRunner, FailuresAreWrittenOutAndTheWorkerGoesOn)
{
    RecordingRunner runner;
    testing::internal::CaptureStdout();
    runner.AddTransaction({{kUniqueTransactionIDKey, 7}}, true);  // an int, not a long long
    runner.AddTransaction({{"throw", 1}}, true);
    runner.AddTransaction(WithID(8, 1), true);
    // Only the last of the three is ever recorded, so a count of 1 means the worker got past the
    // throwing one.
    ASSERT_TRUE(runner.WaitHandled(1));
    std::this_thread::sleep_for(20ms);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("AddTransaction(): MonoThread ignored exception: "), std::string::npos) << out;
    EXPECT_NE(out.find("run(): MonoThread ignored exception: bad work\n"), std::string::npos) << out;
    const auto handled = runner.Handled();
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(Value(handled[0]), 1);
}

TEST(MonoThreadRunner, AWithheldTransactionIsNotDelivered)
{
    RecordingRunner runner;
    RecordingListener listener;
    runner.AddListener(&listener);
    TransactionMap kept = WithID(3, 1);
    kept["keep"] = true;
    runner.AddTransaction(kept, true);
    runner.AddTransaction(WithID(4, 2), true);
    ASSERT_TRUE(runner.WaitHandled(2));
    TickUntil(runner, listener, 1);
    // The first delivery alone would not rule out a late one; these extra ticks would bring out
    // the withheld transaction.
    for (int i = 0; i < 5; ++i)
        runner.TimerTick();
    ASSERT_EQ(listener.received.size(), 1u);
    EXPECT_EQ(Value(listener.received[0]), 2);
}

TEST(MonoThreadRunner, QuitWaitsForABusyRunnerAndDeliversNothingAfterwards)
{
    qkMonoThreadRunner::SQuitAllRunners();  // nothing runs: returns at once
    RecordingRunner idle;  // never started: not waited for
    RecordingRunner busy;
    RecordingListener listener;
    busy.AddListener(&listener);
    busy.Hold();
    busy.AddTransaction(WithID(1, 1), true);
    busy.AddTransaction(WithID(2, 2), true);
    ASSERT_TRUE(busy.WaitBusy());
    // Releases after 300 ms while the main thread is blocked in the quit call. The check asks for
    // only 250 ms because the clock is started after this thread.
    std::thread release([&] {
        std::this_thread::sleep_for(300ms);
        busy.Release();
    });
    const auto start = std::chrono::steady_clock::now();
    qkMonoThreadRunner::SQuitAllRunners();
    const auto waited = std::chrono::steady_clock::now() - start;
    // Joined before the checks, since destroying a std::thread that is still joinable terminates
    // the program.
    release.join();
    EXPECT_GE(waited, 250ms);
    EXPECT_TRUE(qkMonoThreadRunner::SIsRunnerListEmpty());
    EXPECT_TRUE(busy.Quitting());
    EXPECT_TRUE(busy.IsQuitting());
    // The transaction in hand was finished, the queued one never taken.
    EXPECT_EQ(busy.Handled().size(), 1u);
    EXPECT_FALSE(idle.HasThread());
}

TEST(MonoThreadRunner, QuitReturnsAsSoonAsAnIdleWorkerLeaves)
{
    RecordingRunner runner;
    runner.AddTransaction(WithID(1, 1), true);
    ASSERT_TRUE(runner.WaitHandled(1));
    const auto start = std::chrono::steady_clock::now();
    // The runner is still alive here, so its worker has to leave because of this call and not
    // because of the destructor.
    qkMonoThreadRunner::SQuitAllRunners();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 900ms);
    EXPECT_TRUE(runner.Quitting());
}

TEST(MonoThreadRunner, RegistrationIsSymmetricAndSurvivesEitherSideDying)
{
    // Declared outside the runner's block so that it outlives the runner, while the other listener
    // dies before it.
    RecordingListener stays;
    {
        RecordingRunner runner;
        {
            RecordingListener gone;
            runner.AddListener(&gone);
            gone.AddBroadcaster(&runner);  // already known: nothing doubles
            EXPECT_EQ(gone.Broadcasters().size(), 1u);
            stays.AddBroadcaster(&runner);
        }
        // The dead listener left the runner's list: a delivery reaches only the live one.
        runner.AddTransaction(WithID(1, 1), true);
        ASSERT_TRUE(runner.WaitHandled(1));
        TickUntil(runner, stays, 1);
        EXPECT_EQ(stays.received.size(), 1u);
        runner.RemoveListener(&stays);
        EXPECT_TRUE(stays.Broadcasters().empty());
        // Registered again so that the runner's destruction has an entry to clear from the
        // surviving listener.
        runner.AddListener(&stays);
    }
    EXPECT_TRUE(stays.Broadcasters().empty());
}

TEST(MonoThreadRunner, AListenerMayLeaveWhileItIsCalled)
{
    RecordingRunner runner;
    RecordingListener first, second;
    // The order matters: the first must be called before the second for its callback to take the
    // second off in time.
    runner.AddListener(&first);
    runner.AddListener(&second);
    // The first takes the second off the list: the second is no longer offered this one.
    first.onAccept = [&] {
        runner.RemoveListener(&second);
        runner.RemoveListener(&first);
    };
    runner.AddTransaction(WithID(1, 1), true);
    ASSERT_TRUE(runner.WaitHandled(1));
    TickUntil(runner, first, 1);
    EXPECT_EQ(first.received.size(), 1u);
    EXPECT_TRUE(second.received.empty());
}

TEST(MonoThreadRunner, TransactionIdentitiesCountUp)
{
    // The count is shared by the whole process, so the test fixes only a lower bound and the step
    // of one, not an exact start.
    const long long first = qkTransactionListener::GetNextTransactionID();
    EXPECT_GE(first, 100000);
    EXPECT_EQ(qkTransactionListener::GetNextTransactionID(), first + 1);
}

TEST(MonoThreadRunner, AQuitMessageToAnIdleRunnerStartsNothing)
{
    RecordingRunner runner;
    runner.AddSimpleMessage(kQuitMessage);
    EXPECT_FALSE(runner.HasThread());
    EXPECT_TRUE(runner.IsQuitting());
    // A later transaction starts a thread that handles nothing.
    runner.AddTransaction(WithID(1, 1), true);
    // Long enough for the new thread to record the transaction if it wrongly handled it, and to be
    // off the runner list when that is checked.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(runner.Handled().empty());
    EXPECT_TRUE(qkMonoThreadRunner::SIsRunnerListEmpty());
}

}  // namespace

// Background runners: a worker with one thread of its own, fed through an incoming queue, whose
// finished transactions come back to the main thread through a timer and are offered to every
// registered listener.
#pragma once

#include <boost/any.hpp>
#include <boost/noncopyable.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <string>

// The unit of work of a runner. Readers take values out with the exact type they were stored
// under (boost::any_cast); it is copied into and out of every queue.
using TransactionMap = std::map<std::string, boost::any>;

// Reserved keys: the identity of a transaction (long long) and the number of a simple message
// (int).
extern const char* const kUniqueTransactionIDKey;
extern const char* const kEnumeratedCommandKey;

// The simple message that stops a runner.
inline constexpr long kQuitMessage = 1000;

class qkTransactionListener;

// Keeps the listeners of a runner. Registration is symmetric: either side may start it.
class qkTransactionBroadcaster : private boost::noncopyable {
public:
    virtual ~qkTransactionBroadcaster();
    virtual std::string GetThreadName() const = 0;
    virtual void AddSimpleMessage(long message) = 0;
    virtual int GetVariation() const = 0;

    // Main thread only.
    void AddListener(qkTransactionListener* listener);
    void RemoveListener(qkTransactionListener* listener);

protected:
    // In registration order, each at most once; not owned.
    std::list<qkTransactionListener*> m_listeners;
    boost::mutex m_listenerMutex;
};

// Receives finished transactions on the main thread; each listener picks its own by
// kUniqueTransactionIDKey.
class qkTransactionListener {
public:
    qkTransactionListener() = default;
    qkTransactionListener(const qkTransactionListener&) = delete;
    qkTransactionListener& operator=(const qkTransactionListener&) = delete;
    virtual ~qkTransactionListener();

    virtual void AcceptTransaction(TransactionMap& transaction) = 0;
    virtual void AddBroadcaster(qkTransactionBroadcaster* broadcaster);
    virtual void RemoveBroadcaster(qkTransactionBroadcaster* broadcaster, bool unregister);

    // A new transaction identity (the first is 100000). Main thread only.
    static long long GetNextTransactionID();

    const std::list<qkTransactionBroadcaster*>& Broadcasters() const { return m_broadcasters; }

protected:
    // Leaves the broadcasters still alive (one that died first has already let go). A derived
    // listener calls it first in its destructor, so that no transaction reaches half of it.
    void LeaveBroadcasters();

private:
    std::list<qkTransactionBroadcaster*> m_broadcasters;
};

class qkMonoThreadRunner;

// What the worker thread runs: the runner's loop.
class qkThreadStarter {
public:
    explicit qkThreadStarter(qkMonoThreadRunner* runner)
        : m_runner(runner)
    {
    }
    virtual ~qkThreadStarter() = default;
    void operator()() const;

private:
    qkMonoThreadRunner* m_runner;
};

// A worker with exactly one thread, started by the first transaction. A subclass must call
// WaitForQuit() in its own destructor: the worker calls its virtual members until it ends.
class qkMonoThreadRunner : public qkTransactionBroadcaster {
public:
    qkMonoThreadRunner();
    ~qkMonoThreadRunner() override;

    std::string GetThreadName() const override { return {}; }
    // 1000 quits (the thread is not started for it); any other number is queued as a small
    // transaction that replaces a queued one of the same number.
    void AddSimpleMessage(long message) override;
    int GetVariation() const override { return 0; }
    // Quits and joins the thread, when there is one.
    virtual void WaitForQuit();
    // On the worker: does the work; true hands the (changed) transaction back.
    virtual bool HandleTransaction(TransactionMap& transaction) = 0;
    // On the main thread, before the listeners see a finished transaction; false withholds it.
    virtual bool HandleOutgoingTransaction(TransactionMap& transaction);
    // On the worker, once, as it stops.
    virtual void HandleQuitting() { }
    virtual void RemoveFromRunnerList();
    virtual void AddToRunnerList();

    // Main thread: queues a copy and wakes the worker. With `replace`, queued transactions of
    // the same identity are dropped first.
    void AddTransaction(const TransactionMap& transaction, bool replace);
    // Main thread: offers at most one finished transaction to the listeners.
    void TimerTick();
    // The worker loop.
    void run();

    // Read without a lock by the worker and by a sender waiting for a reply.
    bool IsQuitting() const { return m_quit.load(); }
    bool HasThread() const { return m_thread != nullptr; }

    // AddSimpleMessage on every running runner; false when none runs.
    static bool SMulticastSimpleMessage(long message);
    // At application quit: stops every runner and returns once none is left running.
    static void SQuitAllRunners();
    static bool SIsRunnerListEmpty();

private:
    void SetQuit();

    std::unique_ptr<boost::thread> m_thread;
    std::list<TransactionMap> m_incoming;
    std::list<TransactionMap> m_outgoing;
    boost::mutex m_incomingMutex;
    boost::mutex m_outgoingMutex;
    boost::condition_variable_any m_condition;
    std::atomic<bool> m_quit{false};

    // The runners whose thread is running; not owned.
    static std::list<qkMonoThreadRunner*> sRunners;
    static boost::mutex sRunnersListMutex;
    static boost::condition_variable_any sRunnersListCondition;
};

/*
 * Carries transactions to a worker thread and brings the finished ones back to the main thread.
 * AddTransaction starts the thread when needed and queues a copy; run() takes one at a time, hands
 * it to HandleTransaction with no lock held, and moves it to the outgoing queue when that returns
 * true. TimerTick then offers one finished transaction per call to the registered listeners. Each
 * queue has its own mutex, and the quit flag is set under the incoming one. A static list of
 * running runners lets the application tell them all to quit and wait until the list is empty.
 */
#include "qkMonoThreadRunner.h"

#include <boost/thread/thread_time.hpp>

#include <algorithm>
#include <exception>
#include <iostream>
#include <utility>
#include <vector>

const char* const kUniqueTransactionIDKey = "kUniqueTransactionIDKey";
const char* const kEnumeratedCommandKey = "kEnumeratedCommandKey";

std::list<qkMonoThreadRunner*> qkMonoThreadRunner::sRunners;
boost::mutex qkMonoThreadRunner::sRunnersListMutex;
boost::condition_variable_any qkMonoThreadRunner::sRunnersListCondition;

namespace {

// Runners never let an exception out of an operation: it is written to standard output and the
// program goes on. Thread errors add the system's error number.
void ReportIgnoredCurrentError(const char* what)
{
    std::string line = what;
    try {
        // Throws the current exception again to sort it by type, so this function may only be
        // called from inside a catch block; elsewhere a bare throw ends the program.
        // thread_exception is itself a std::exception and must be tested first, or its error
        // number would not be written.
        throw;
    } catch (const boost::thread_exception& e) {
        line += std::to_string(e.native_error());
    } catch (const std::exception& e) {
        line += e.what();
    } catch (...) {
        // Not a std::exception: the line says where it was caught.
    }
    std::cout << line << std::endl;
}

// Without an identity it returns 0 and clears `present`; callers must test `present`, since 0 can
// also be a real identity. A value stored under another type, such as int, makes the cast throw.
long long TransactionID(const TransactionMap& transaction, bool& present)
{
    const auto found = transaction.find(kUniqueTransactionIDKey);
    present = found != transaction.end();
    return present ? boost::any_cast<long long>(found->second) : 0;
}

template <class List>
bool Contains(const List& list, const typename List::value_type& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Simple messages use their own number as identity, so starting high keeps generated identities
// away from small message numbers. The counter has no lock.
long long nextTransactionID = 100000;

}  // namespace

// ---- broadcaster and listener --------------------------------------------

qkTransactionBroadcaster::~qkTransactionBroadcaster()
{
    while (!m_listeners.empty()) {
        try {
            // The listener is taken off the list under the lock but called after it is released,
            // because an override may call back into RemoveListener, which takes the same
            // non-recursive mutex. Taking it off first also lets the loop end when a listener
            // throws.
            qkTransactionListener* listener = nullptr;
            {
                const boost::lock_guard<boost::mutex> lock(m_listenerMutex);
                if (m_listeners.empty())
                    break;
                listener = m_listeners.front();
                m_listeners.pop_front();
            }
            listener->RemoveBroadcaster(this, false);
        } catch (...) {
            ReportIgnoredCurrentError("~qkTransactionBroadcaster(): MonoThread ignored exception: ");
        }
    }
}

// Works in step with AddBroadcaster: each side records the other first and then calls it, and a
// side that already has the entry stops. AddListener stores the listener, AddBroadcaster stores
// this broadcaster and calls back, and the second AddListener finds the listener present and does
// nothing.
void qkTransactionBroadcaster::AddListener(qkTransactionListener* listener)
{
    try {
        bool added = false;
        {
            const boost::lock_guard<boost::mutex> lock(m_listenerMutex);
            if (listener && !Contains(m_listeners, listener)) {
                m_listeners.push_back(listener);
                added = true;
            }
        }
        // Must stay outside the lock: AddBroadcaster calls AddListener again, which would block on
        // the mutex this thread already holds.
        if (added)
            listener->AddBroadcaster(this);
    } catch (...) {
        ReportIgnoredCurrentError("AddListener(): MonoThread ignored exception: ");
    }
}

void qkTransactionBroadcaster::RemoveListener(qkTransactionListener* listener)
{
    try {
        bool removed = false;
        {
            const boost::lock_guard<boost::mutex> lock(m_listenerMutex);
            const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
            if (found != m_listeners.end()) {
                m_listeners.erase(found);
                removed = true;
            }
        }
        // Passes false because the entry is already erased here. A null listener never gets this
        // far, as AddListener does not store one.
        if (removed)
            listener->RemoveBroadcaster(this, false);
    } catch (...) {
        ReportIgnoredCurrentError("RemoveListener(): MonoThread ignored exception: ");
    }
}

qkTransactionListener::~qkTransactionListener() { LeaveBroadcasters(); }

void qkTransactionListener::LeaveBroadcasters()
{
    while (!m_broadcasters.empty()) {
        // The entry goes before the call, so the RemoveBroadcaster that comes back from
        // RemoveListener finds nothing to do, and the loop always gets shorter.
        qkTransactionBroadcaster* broadcaster = m_broadcasters.front();
        m_broadcasters.pop_front();
        broadcaster->RemoveListener(this);
    }
}

void qkTransactionListener::AddBroadcaster(qkTransactionBroadcaster* broadcaster)
{
    if (!broadcaster || Contains(m_broadcasters, broadcaster))
        return;
    m_broadcasters.push_back(broadcaster);
    broadcaster->AddListener(this);
}

// `unregister` is true when the listener's side starts the parting, and the broadcaster must then
// drop its entry too. The broadcaster itself passes false, having already done so.
void qkTransactionListener::RemoveBroadcaster(qkTransactionBroadcaster* broadcaster, bool unregister)
{
    const auto found = std::find(m_broadcasters.begin(), m_broadcasters.end(), broadcaster);
    if (found == m_broadcasters.end())
        return;
    m_broadcasters.erase(found);
    if (unregister)
        broadcaster->RemoveListener(this);
}

long long qkTransactionListener::GetNextTransactionID() { return nextTransactionID++; }

// ---- the runner ------------------------------------------------------------

void qkThreadStarter::operator()() const
{
    if (m_runner)
        m_runner->run();
}

qkMonoThreadRunner::qkMonoThreadRunner() = default;

qkMonoThreadRunner::~qkMonoThreadRunner()
{
    // When a subclass destructor has stopped a running thread through WaitForQuit, the flag is set
    // and the thread joined, so neither step here has anything left to do.
    if (!m_quit)
        WaitForQuit();
    if (m_thread && m_thread->joinable())
        m_thread->detach();
}

bool qkMonoThreadRunner::HandleOutgoingTransaction(TransactionMap&) { return true; }

// Quitting does not drain the queue: run() takes nothing more once the flag is set, and
// transactions still waiting are not handled.
void qkMonoThreadRunner::SetQuit()
{
    {
        const boost::lock_guard<boost::mutex> lock(m_incomingMutex);
        m_quit = true;
    }
    m_condition.notify_one();
}

void qkMonoThreadRunner::AddTransaction(const TransactionMap& transaction, bool replace)
{
    try {
        // The thread object is kept after a quit, so a runner starts at most one thread in its
        // life, and what is added later stays in the queue.
        if (!m_thread)
            m_thread = std::make_unique<boost::thread>(qkThreadStarter(this));
        {
            const boost::lock_guard<boost::mutex> lock(m_incomingMutex);
            bool hasID = false;
            const long long id = TransactionID(transaction, hasID);
            // The replacement goes to the back and does not take the old place: with 5, 7, 5
            // queued, a new 5 leaves 7, 5. A transaction without an identity is simply appended.
            if (replace && hasID) {
                // Check every queued identity first, so that a bad one leaves the queue as it was.
                std::vector<std::list<TransactionMap>::iterator> same;
                for (auto it = m_incoming.begin(); it != m_incoming.end(); ++it) {
                    bool queuedHasID = false;
                    // The call fills in queuedHasID before it is read. Without that test, a queued
                    // transaction with no identity would count as 0 and be dropped for a new one
                    // whose identity is 0.
                    if (TransactionID(*it, queuedHasID) == id && queuedHasID)
                        same.push_back(it);
                }
                // Erasing from a std::list leaves the iterators to its other elements valid, so
                // the collected ones can be used in turn.
                for (const auto& it : same)
                    m_incoming.erase(it);
            }
            m_incoming.push_back(transaction);
        }
        m_condition.notify_one();
    } catch (...) {
        ReportIgnoredCurrentError("AddTransaction(): MonoThread ignored exception: ");
    }
}

void qkMonoThreadRunner::AddSimpleMessage(long message)
{
    if (message == kQuitMessage) {
        SetQuit();
        return;
    }
    TransactionMap transaction;
    // The types matter: the identity is read back as long long and the command is an int, and
    // any_cast accepts nothing but the exact type.
    transaction[kUniqueTransactionIDKey] = static_cast<long long>(message);
    transaction[kEnumeratedCommandKey] = static_cast<int>(message);
    AddTransaction(transaction, true);
    m_condition.notify_one();
}

// The worker enters itself in the runner list, so a runner appears there only once its loop is
// about to start.
void qkMonoThreadRunner::run()
{
    AddToRunnerList();
    try {
        while (!m_quit) {
            try {
                TransactionMap work;
                bool taken = false;
                {
                    // The wait is not repeated at this spot. A wake with nothing queued leaves
                    // `taken` false, and the outer loop comes round to wait again.
                    boost::unique_lock<boost::mutex> lock(m_incomingMutex);
                    // The quit flag is written under this mutex, so it cannot be missed here.
                    if (m_incoming.empty() && !m_quit)
                        m_condition.wait(lock);
                    if (!m_quit && !m_incoming.empty()) {
                        work = std::move(m_incoming.front());
                        m_incoming.pop_front();
                        taken = true;
                    }
                }
                // The incoming lock is released by now, so senders can queue while the work runs.
                // The flag is tested again because a quit may have come in between, in which case
                // the transaction taken is dropped.
                if (taken && !m_quit && HandleTransaction(work)) {
                    const boost::lock_guard<boost::mutex> lock(m_outgoingMutex);
                    m_outgoing.push_back(std::move(work));
                }
            } catch (const boost::thread_exception&) {
                // A threading error, for instance from a lock, ends the worker. Other exceptions
                // cost only the transaction being handled, and the loop goes on.
                throw;
            } catch (...) {
                ReportIgnoredCurrentError("run(): MonoThread ignored exception: ");
            }
        }
    } catch (...) {
        ReportIgnoredCurrentError("run(): MonoThread dying: ");
        // Still leave the list, so that the quit wait does not wait for this worker.
        RemoveFromRunnerList();
        return;
    }
    // Runs before the runner leaves the list, so SQuitAllRunners also waits for this last work to
    // finish. A worker that dies of an error does not get here.
    HandleQuitting();
    RemoveFromRunnerList();
}

void qkMonoThreadRunner::TimerTick()
{
    try {
        TransactionMap transaction;
        bool taken = false;
        {
            const boost::lock_guard<boost::mutex> lock(m_outgoingMutex);
            if (!m_outgoing.empty()) {
                // Moved out under the lock and delivered after it, so slow listeners do not keep
                // the worker from handing over its next result.
                transaction = std::move(m_outgoing.front());
                m_outgoing.pop_front();
                taken = true;
            }
        }
        // The transaction has already left the queue, so one that is withheld is gone and is not
        // offered again on a later tick.
        if (!taken || !HandleOutgoingTransaction(transaction))
            return;
        // A listener may unregister itself or another one while it is called: each is offered the
        // transaction only while it is still registered.
        const std::vector<qkTransactionListener*> listeners(m_listeners.begin(), m_listeners.end());
        // The listeners share one map, so a change made by one is seen by those after it. An
        // exception from one ends the round for the rest.
        for (qkTransactionListener* listener : listeners)
            if (Contains(m_listeners, listener))
                listener->AcceptTransaction(transaction);
    } catch (...) {
        ReportIgnoredCurrentError("TimerTick(): MonoThread ignored exception: ");
    }
}

void qkMonoThreadRunner::WaitForQuit()
{
    if (!m_thread)
        return;
    AddSimpleMessage(kQuitMessage);
    // A thread cannot join itself, so a call from the worker only sets the flag. After a join the
    // thread is no longer joinable, which makes a second call harmless.
    if (m_thread->joinable() && m_thread->get_id() != boost::this_thread::get_id())
        m_thread->join();
}

void qkMonoThreadRunner::AddToRunnerList()
{
    try {
        const boost::lock_guard<boost::mutex> lock(sRunnersListMutex);
        // A runner told to quit before its thread got this far is not listed, so nobody waits for
        // it.
        if (!m_quit && !Contains(sRunners, this))
            sRunners.push_back(this);
    } catch (...) {
        ReportIgnoredCurrentError("AddToRunnerList(): MonoThread ignored exception: ");
    }
}

void qkMonoThreadRunner::RemoveFromRunnerList()
{
    try {
        {
            const boost::lock_guard<boost::mutex> lock(sRunnersListMutex);
            const auto found = std::find(sRunners.begin(), sRunners.end(), this);
            if (found != sRunners.end())
                sRunners.erase(found);
        }
        // Wakes SQuitAllRunners, which sleeps on this condition until the list is empty.
        sRunnersListCondition.notify_all();
    } catch (...) {
        ReportIgnoredCurrentError("RemoveFromRunnerList(): MonoThread ignored exception: ");
    }
}

bool qkMonoThreadRunner::SMulticastSimpleMessage(long message)
{
    try {
        // The list lock is held while each runner takes its incoming mutex. The order must stay
        // list first, then incoming: code holding an incoming mutex must not ask for the list
        // lock.
        const boost::lock_guard<boost::mutex> lock(sRunnersListMutex);
        for (qkMonoThreadRunner* runner : sRunners)
            runner->AddSimpleMessage(message);
        return !sRunners.empty();
    } catch (...) {
        ReportIgnoredCurrentError("SMulticastSimpleMessage(): MonoThread ignored exception: ");
    }
    // After a failure the answer is true, so that SQuitAllRunners still goes on to check the list
    // and does not take it for empty.
    return true;
}

void qkMonoThreadRunner::SQuitAllRunners()
{
    if (!SMulticastSimpleMessage(kQuitMessage))
        return;
    for (;;) {
        try {
            boost::unique_lock<boost::mutex> lock(sRunnersListMutex);
            if (sRunners.empty())
                return;
            // A wake or a timeout only leads back to the check above, so a missed notice costs
            // about a second. There is no overall limit: a runner busy in HandleTransaction keeps
            // this waiting until it leaves the list.
            sRunnersListCondition.timed_wait(lock, boost::get_system_time() + boost::posix_time::seconds(1));
            if (sRunners.empty())
                boost::this_thread::yield();
        } catch (...) {
            ReportIgnoredCurrentError("SQuitAllRunners(): MonoThread ignored exception: ");
        }
    }
}

bool qkMonoThreadRunner::SIsRunnerListEmpty()
{
    const boost::lock_guard<boost::mutex> lock(sRunnersListMutex);
    return sRunners.empty();
}

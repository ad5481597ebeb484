// The runner that performs web requests. Main-thread code describes a request as a transaction
// (address, body and its kind, headers, SOAP action, whether to wait); the worker sends it and
// writes the reply or the error into it, and a 0.15 s timer on the main thread hands finished
// transactions to the listeners, one per tick.
#pragma once

#include "SOAPClient.h"
#include "qkMonoThreadRunner.h"

#include "compatEvents.h"

#include <atomic>
#include <mutex>
#include <string>

class WebServiceRunner : public qkMonoThreadRunner {
public:
    // A runner of its own (tests); the program uses Instance().
    WebServiceRunner();
    ~WebServiceRunner() override;

    // The process-wide runner, made on first use.
    static WebServiceRunner& Instance();

    static void SAddListener(qkTransactionListener* listener);
    static void SAddTransaction(const TransactionMap& transaction, bool replace);
    static void SHandleStartup();
    // A new globally unique identifier; any thread.
    static std::string SGetGUID();

    // Queues a request, first noting the proxy preference when its headers ask for it (the
    // worker never reads preferences).
    void AddWebTransaction(const TransactionMap& transaction, bool replace);
    // Starts the timer that delivers finished transactions (once).
    void HandleStartup();
    bool HasIdleTimer() const { return m_idleTimer != nullptr; }

    std::string GetThreadName() const override { return "WebServiceRunner"; }
    int GetVariation() const override { return 0; }
    bool HandleTransaction(TransactionMap& transaction) override;
    bool HandleOutgoingTransaction(TransactionMap& transaction) override;
    void HandleQuitting() override;

    // What the timer does: a tick, or, once the worker has stopped, the timer's removal.
    void IdleTick();

private:
    struct ProcessWide { };
    explicit WebServiceRunner(ProcessWide);
    std::string ProxyURL() const;

    bool m_processWide = false;
    compat::EventLoopTimerRef m_idleTimer = nullptr;
    std::atomic<bool> m_stopTimer{false};
    mutable std::mutex m_proxyMutex;
    std::string m_proxyURL;
};

// The address of a request: "https://" or the whole URL or the protocol, then the domain, the
// port (unless 80) and the path.
std::string WebServiceURL(const TransactionMap& transaction);

// The timer's callback: a tick of the runner given as context (null: the process-wide one).
void MacWebServiceIdleCallback(compat::EventLoopTimerRef timer, void* context);

// Sends one web request of the web-service runner and waits for its answer on the worker thread;
// the reply or the error goes into the transaction.
#pragma once

#include "qkMonoThreadRunner.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The value under the key in its exact type, null when absent; another type throws
// boost::bad_any_cast.
template <class T>
const T* FindTransactionValue(const TransactionMap& transaction, const char* key)
{
    const auto found = transaction.find(key);
    return found == transaction.end() ? nullptr : &boost::any_cast<const T&>(found->second);
}

// Writes "WebServiceErrorKey" and "WebServiceErrorStringKey".
void WriteWebServiceError(TransactionMap& transaction, long code, const std::string& text);

// The kind of a request's body, stored as a 4-byte value: XML is parsed and sent serialised again
// as "text/xml", a form as "application/x-www-form-urlencoded"; other values send the text as it
// is, with no content type of their own.
enum TransactionContentType : std::int32_t { kTransactionContentXML = 0, kTransactionContentForm = 1 };

// Why a connection failed: the HTTP status or the transfer's error code, and the reason when the
// transfer gave one.
struct ConnectionError {
    long code = 0;
    std::string reason;
};

// What is sent: method, address, headers in the order they are set, body.
struct HttpRequest {
    std::string url;
    std::string method = "GET";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    // Sets a header, replacing one of the same name (names compare without regard to case).
    void SetHeader(const std::string& name, const std::string& value);
};

// One HTTP exchange, moved on by the thread that made it.
class MyURLConnection {
public:
    struct Transfer;

    // Starts loading at once. Throws std::runtime_error when the request cannot be started.
    explicit MyURLConnection(const HttpRequest& request);
    MyURLConnection(const MyURLConnection&) = delete;
    MyURLConnection& operator=(const MyURLConnection&) = delete;
    ~MyURLConnection();

    // Lets the transfer run for at most that long.
    void RunFor(double seconds);

    // A response header arrived: a status other than 200 fails the connection.
    void SetResponse(long status, double expectedLength);
    void AppendData(const char* bytes, std::size_t count);

    long StatusCode() const { return m_status; }
    const std::string& Data() const { return m_data; }
    double EstimatedLength() const { return m_estimatedLength; }
    bool IsFinished() const { return m_finished; }
    bool Failed() const { return m_failed; }
    const ConnectionError& FailureError() const { return m_failureError; }

private:
    friend struct ConnectionCallbacks;
    void Done(int result);

    std::unique_ptr<Transfer> m_transfer;
    long m_status = 0;
    std::string m_data;
    double m_estimatedLength = -1;
    bool m_finished = false;
    bool m_failed = false;
    ConnectionError m_failureError;
};

class SOAPClient {
public:
    // The time limits of a request and the largest reply taken; tests shorten them.
    struct Limits {
        double requestTimeout = 30;  // nothing received for that long fails the connection
        double replyWait = 120;  // the wait for the end of loading
        double slice = 0.2;  // how often the wait looks at the clock and the quit flag
        std::size_t maxReplyBytes = std::size_t(64) << 20;
    };
    static Limits SetLimitsForTesting(const Limits& limits);
    // Replaces the reachability test of the host (null: the platform's); returns the previous.
    using Reachability = std::function<bool(const std::string& host)>;
    static Reachability SetReachabilityForTesting(Reachability test);

    // Null when the text is no URL.
    static std::unique_ptr<SOAPClient> InitWithURL(const std::string& url);

    // The value of the proxy placeholder (the "sciFinderProxyURL" preference, read on the main
    // thread when the transaction was queued).
    void SetProxyURL(std::string url) { m_proxyURL = std::move(url); }

    // Sends the data (empty: GET, else POST) and, with `wait`, waits for the answer, writing the
    // reply or the error into the transaction. True when the transaction is to be handed back.
    bool SendMessage(const std::string& data, bool wait, TransactionMap* transaction, const qkMonoThreadRunner* runner);

    // The request that SendMessage would send for the data and the transaction.
    HttpRequest BuildRequest(const std::string& data, const TransactionMap& transaction) const;

    const std::string& URL() const { return m_url; }
    const std::string& Host() const { return m_host; }

private:
    SOAPClient(std::string url, std::string host);

    std::string m_url;
    std::string m_host;
    std::string m_proxyURL;
};

// The signature for a placeholder "sign(NAME|NAME...)KEY": HMAC-SHA256 with the key over the
// named values (the request body for "Request_Body"), in standard Base64. Throws
// std::runtime_error when the placeholder has no "(...)".
std::string GenerateSignature(const std::string& placeholder, const std::string& data,
                              const std::map<std::string, std::string>& headers);

// The capitalised text of an HTTP status, empty for a status without one.
std::string HttpStatusText(long status);

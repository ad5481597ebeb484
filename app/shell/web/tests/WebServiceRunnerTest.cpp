/*
 * Runs web service transactions against a local server and checks both sides: what the server
 * received and what was written back into the transaction. A transaction is a map from key names
 * to typed values; a reply, or an error code with its text, is added to the same map. Most tests
 * call HandleTransaction directly on the test's thread, while the last one queues work and
 * collects it through the idle timer. Limits, the reachability check and the preferences are
 * replaced for all code in the process, so each test that changes them puts the old ones back.
 */
#include "WebServiceRunner.h"
#include "LocalHttpServer.h"

#include "ZvPreferenceService.h"
#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

namespace {

using namespace std::chrono_literals;
using webtest::LocalHttpServer;
using webtest::ReceivedRequest;
using webtest::Response;

std::string Text(const TransactionMap& transaction, const char* key)
{
    const auto found = transaction.find(key);
    return found == transaction.end() ? std::string("<none>") : boost::any_cast<std::string>(found->second);
}

// 0 stands for no error entry at all. The cast needs exactly a long; an int stored under this key
// would throw.
long Code(const TransactionMap& transaction)
{
    const auto found = transaction.find("WebServiceErrorKey");
    return found == transaction.end() ? 0 : boost::any_cast<long>(found->second);
}

// Shorter limits while a test runs, so that time-outs take a moment.
class LimitsScope {
public:
    // Setting the limits returns the previous ones, which the destructor puts back even when a
    // failed ASSERT leaves the test early. Declare it before the call it is meant to affect.
    explicit LimitsScope(SOAPClient::Limits limits)
        : m_old(SOAPClient::SetLimitsForTesting(limits))
    {
    }
    ~LimitsScope() { SOAPClient::SetLimitsForTesting(m_old); }

private:
    SOAPClient::Limits m_old;
};

// Runs a transaction as the worker would and returns it with its answer.
TransactionMap Handle(TransactionMap transaction, bool* handedBack = nullptr)
{
    // The transaction was taken by value, so the caller's map stays as it was and the returned
    // copy holds the additions. handedBack receives whether the runner wants the transaction
    // returned to listeners.
    WebServiceRunner runner;
    const bool back = runner.HandleTransaction(transaction);
    if (handedBack)
        *handedBack = back;
    return transaction;
}

// An empty body leaves the input key out altogether; the tests below see such a request go out as
// GET and one with a body as POST.
TransactionMap Request(const std::string& url, const std::string& body = {})
{
    TransactionMap transaction{{"WebServiceURLKey", url}};
    if (!body.empty())
        transaction["WebServiceInputKey"] = body;
    return transaction;
}

TEST(WebServiceRunner, URLsAreAssembledFromTheirParts)
{
    const struct {
        TransactionMap transaction;
        std::string url;
    } cases[] = {
        {{{"WebServiceProtocolKey", std::string("http://")},
          {"WebServiceDomainKey", std::string("example.org")},
          {"WebServicePortKey", 8080ul},
          {"WebServiceSubPathKey", std::string("/s")}},
         "http://example.org:8080/s"},
        {{{"WebServiceProtocolKey", std::string("http://")},
          {"WebServiceDomainKey", std::string("example.org")},
          {"WebServicePortKey", 80ul},
          {"WebServiceSubPathKey", std::string("/s")}},
         "http://example.org/s"},
        {{{"WebServiceDomainKey", std::string("example.org")}, {"WebServicePortKey", 443ul}},
         "https://example.org:443"},
        {{{"WebServiceDomainKey", std::string("example.org")}}, "https://example.org"},
        {{{"WebServiceURLKey", std::string("http://a/")}, {"WebServiceDomainKey", std::string("b")}}, "http://a/b"},
        {{{"WebServiceURLKey", std::string("http://a/")}, {"WebServiceProtocolKey", std::string("ftp://")}}, "ftp://"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebServiceURL(c.transaction), c.url);
}

TEST(WebServiceRunner, RequestsCarryMethodBodyAndHeaders)
{
    LocalHttpServer server([](const ReceivedRequest& request) {
        // A redirect is followed; only the answer's own body comes back.
        if (request.path == "/get")
            return Response(302, "Found", "moved", "Location: /there\r\n");
        return Response(200, "OK", "fine");
    });
    // Handle works on a copy, so get itself never receives the reply.
    TransactionMap get = Request(server.URL("/get"));
    EXPECT_EQ(Text(Handle(get), "WebServiceReplyKey"), "fine");

    TransactionMap form = Request(server.URL("/form"), "a=1&b=2");
    form["WebServiceContentTypeKey"] = kTransactionContentForm;
    form["WebServiceHeadersKey"] = std::string("User-Agent: Other/1;X-Test: yes");
    form["WebServceSOAPActionKey"] = std::string("urn:act");
    EXPECT_EQ(Text(Handle(form), "WebServiceReplyKey"), "fine");

    auto requests = server.Requests();
    // Two transactions make three requests, because the redirect adds one: /get, /there, /form.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].path, "/there");
    // With the redirect's target removed, index 0 is the GET and index 1 the form.
    requests.erase(requests.begin() + 1);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/get");
    EXPECT_TRUE(requests[0].body.empty());
    EXPECT_EQ(requests[0].Header("user-agent"), "Zelvane/14.0");
    EXPECT_FALSE(requests[0].HasHeader("soapaction"));
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, "a=1&b=2");
    EXPECT_EQ(requests[1].Header("content-type"), "application/x-www-form-urlencoded");
    // A User-Agent among the transaction's headers replaces the default one checked above for the
    // GET.
    EXPECT_EQ(requests[1].Header("user-agent"), "Other/1");
    EXPECT_EQ(requests[1].Header("x-test"), "yes");
    EXPECT_EQ(requests[1].Header("soapaction"), "urn:act");
}

TEST(WebServiceRunner, ASOAPEnvelopeGoesOutAsXMLAndItsAnswerComesBackByteForByte)
{
    const std::string envelope = "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                 "<soapenv:Body><find><query>c1ccccc1</query></find></soapenv:Body>"
                                 "</soapenv:Envelope>";
    // Holds entities and a two-byte UTF-8 character, so a reply that had been parsed or decoded on
    // the way would differ from it.
    const std::string answer = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                               "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                               "<soap:Body><findResponse><payLoad>&lt;html&gt;\xC3\xA9</payLoad></findResponse>"
                               "</soap:Body></soap:Envelope>";
    LocalHttpServer server([&](const ReceivedRequest&) { return Response(200, "OK", answer); });
    TransactionMap soap = Request(server.URL("/soap"), envelope);
    soap["WebServiceContentTypeKey"] = kTransactionContentXML;
    // The quotes belong to the value and must still be there when it reaches the server.
    soap["WebServceSOAPActionKey"] = std::string("\"urn:find\"");
    soap[kUniqueTransactionIDKey] = 123456LL;
    bool back = false;
    const TransactionMap done = Handle(soap, &back);
    EXPECT_TRUE(back);
    EXPECT_EQ(Text(done, "WebServiceReplyKey"), answer);
    EXPECT_EQ(Code(done), 0);
    // The id set by the caller survives the round trip, which is how an answer can be matched to
    // its request.
    EXPECT_EQ(boost::any_cast<long long>(done.at(kUniqueTransactionIDKey)), 123456);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Header("content-type"), "text/xml; charset=UTF-8");
    EXPECT_EQ(requests[0].Header("soapaction"), "\"urn:find\"");
    // Only fragments are looked for, so the XML may be written out somewhat differently from the
    // envelope handed in.
    EXPECT_NE(requests[0].body.find("<query>c1ccccc1</query>"), std::string::npos) << requests[0].body;
    EXPECT_NE(requests[0].body.find("<soapenv:Envelope"), std::string::npos) << requests[0].body;
}

TEST(WebServiceRunner, FailuresComeBackAsCodeAndText)
{
    // The last number caps a reply at 1000 bytes, which the /huge and /chunked answers below
    // exceed.
    const LimitsScope limits({5, 5, 0.05, 1000});
    LocalHttpServer server([](const ReceivedRequest& request) -> std::string {
        if (request.path == "/404")
            return Response(404, "Not Found", "<html>gone</html>");
        if (request.path == "/201")
            return Response(201, "Created", "made");
        if (request.path == "/299")
            return Response(299, "Odd", "");
        if (request.path == "/huge")
            return Response(200, "OK", std::string(5000, 'x'));
        if (request.path == "/chunked") {
            // Chunked encoding announces no total length, so the cap has to be applied to what
            // arrives. Chunk sizes are hexadecimal: 200 is 512 bytes, ten of them make 5120, and
            // the second already passes 1000.
            std::string body = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
            for (int i = 0; i < 10; ++i)
                body += "200\r\n" + std::string(512, 'y') + "\r\n";
            return body + "0\r\n\r\n";
        }
        if (request.path == "/garbage")
            return "this is no answer\r\n\r\n";
        if (request.path == "/latin1")
            return Response(200, "OK", "caf\xE9");
        return Response(200, "OK", "");
    });
    // The text is a regular expression matched against the whole message, so literal dots are
    // escaped and ".+" accepts any non-empty wording. The flag sent tells whether the local server
    // should see the request.
    const struct {
        TransactionMap transaction;
        long code;
        std::string text;  // a regular expression
        bool sent;
    } cases[] = {
        {Request(server.URL("/404")), 404, "Not found", true},
        {Request(server.URL("/201")), 201, "Created", true},
        {Request(server.URL("/299")), 299, "Unknown error connecting to server\\.", true},
        {Request(server.URL("/huge")), -3, "The reply from the server is larger than 1000 bytes\\.", true},
        {Request(server.URL("/chunked")), -3, "The reply from the server is larger than 1000 bytes\\.", true},
        {Request(server.URL("/garbage")), -3, ".+", true},
        {Request("http://127.0.0.1:1/"), -3, ".+", false},
        {Request(""), -1, "Empty URL", false},
        {Request("http://ex\xC3\xA4mple.org/"), -1, "The address holds characters outside ASCII\\.", false},
        {Request("no address at all"), -1, "Invalid URL: no address at all", false},
        {Request(server.URL("/x"), "caf\xE9"), -1, "The request text is not valid UTF-8\\.", false},
        {[&] {
             // XML content is checked before anything is sent: the code is 7 here, not one of the
             // negative ones, and the text names the line.
             TransactionMap t = Request(server.URL("/xml"), "<a><b></a>");
             t["WebServiceContentTypeKey"] = kTransactionContentXML;
             return t;
         }(),
         7, "mismatched tag at line 1", false},
        {[&] {
             // A placeholder that begins with "sign" but has no list in parentheses fails the
             // request, unlike an unknown name such as "[what]", which the header test sees
             // replaced by nothing.
             TransactionMap t = Request(server.URL("/sign"));
             t["WebServiceHeadersKey"] = std::string("X-Sign: [signNothing]");
             return t;
         }(),
         -3, "The signature placeholder \"signNothing\" names nothing to sign\\.", false},
        {[&] {
             // The quotes keep the line break inside the value. Sent as it stands it would start a
             // second header, X-B, so the request is refused.
             TransactionMap t = Request(server.URL("/inject"));
             t["WebServiceHeadersKey"] = std::string("X-A: \"one\r\nX-B: two\"");
             return t;
         }(),
         -3, "The header \"X-A\" holds a line break\\.", false},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        bool back = false;
        const TransactionMap done = Handle(c.transaction, &back);
        const std::string text = Text(done, "WebServiceErrorStringKey");
        // A failed transaction is handed back like a successful one; the error keys are how the
        // listener learns of it.
        EXPECT_TRUE(back) << text;
        EXPECT_EQ(Code(done), c.code) << text;
        EXPECT_TRUE(std::regex_match(text, std::regex(c.text))) << text;
        EXPECT_EQ(Text(done, "WebServiceReplyKey"), "<none>") << text;
        // Counts a case only if its URL begins with this server's address; rfind with position 0
        // is a prefix test. The type is checked first because any_cast throws on any other type.
        // Six cases qualify, from /404 to /garbage.
        sent += c.sent && c.transaction.at("WebServiceURLKey").type() == typeid(std::string) &&
            boost::any_cast<std::string>(c.transaction.at("WebServiceURLKey")).rfind(server.URL(), 0) == 0;
    }
    // Equality also proves that the refused requests to this server, such as /xml and /sign, never
    // reached it.
    EXPECT_EQ(server.Requests().size(), sent);

    // A reply that is not UTF-8 arrives as it was sent.
    EXPECT_EQ(Text(Handle(Request(server.URL("/latin1"))), "WebServiceReplyKey"), "caf\xE9");
}

TEST(WebServiceRunner, AnUnreachableHostIsNotAsked)
{
    std::string asked;
    // The replacement refers to the local variable asked, so it must be taken out again before the
    // test returns.
    const SOAPClient::Reachability old = SOAPClient::SetReachabilityForTesting([&](const std::string& host) {
        asked = host;
        return false;
    });
    const TransactionMap done = Handle(Request("https://service.example.org/x"));
    SOAPClient::SetReachabilityForTesting(old);
    // The check is given the bare host, without scheme or path.
    EXPECT_EQ(asked, "service.example.org");
    EXPECT_EQ(Code(done), -5);
    EXPECT_EQ(Text(done, "WebServiceErrorStringKey"), "Unable to reach the host service.example.org");
}

TEST(WebServiceRunner, ASilentServerTimesOut)
{
    // An empty answer makes the local server hold the connection open in silence.
    LocalHttpServer server([](const ReceivedRequest&) { return std::string(); });
    {
        // The wait for the reply ends first.
        const LimitsScope limits({30, 0.5, 0.05, 1000});
        const auto start = std::chrono::steady_clock::now();
        const TransactionMap done = Handle(Request(server.URL("/wait")));
        // The other limit is 30 seconds, so ending within 5 shows that the 0.5 second wait was the
        // one that applied.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        EXPECT_EQ(Code(done), -4);
        EXPECT_EQ(Text(done, "WebServiceErrorStringKey"), "Timed out awaiting reply from server.");
    }
    {
        // The request's own time-out: nothing received for a second fails the connection.
        const LimitsScope limits({1, 30, 0.05, 1000});
        const TransactionMap done = Handle(Request(server.URL("/idle")));
        // Code -3 reports a failed connection, where giving up the wait for a reply reported -4.
        // The 30 second wait keeps that other limit out of the way.
        EXPECT_EQ(Code(done), -3);
        EXPECT_NE(Text(done, "WebServiceErrorStringKey"), "<none>");
    }
}

TEST(WebServiceRunner, HeaderItemsAndTheirPlaceholders)
{
    LocalHttpServer server([](const ReceivedRequest&) { return Response(200, "OK", "ok"); });
    TransactionMap t = Request(server.URL("/h"), "for nothing?");
    // Semicolons separate the items, and the first colon ends a name. In a sign placeholder the
    // parentheses list what is signed and the key follows them. Single quotes around a value are
    // removed, so 'p:q' arrives as p:q.
    t["WebServiceHeadersKey"] =
        std::string("First: [sign(A|B|Request_Body)Jefe];A: what do;B: 'ya want';C: 'p:q';"
                    "Sig: [sign(A|B|Request_Body)Jefe];Id: [UUID];Other: [what];Kept: [];Proxy: [proxyURL]");
    WebServiceRunner runner;
    struct Prefs : ZvPreferenceService {
        std::string GetPrefString(const char* key) override
        {
            return std::string(key) == "sciFinderProxyURL" ? "https://proxy.example.org/" : "";
        }
    };
    const auto old = ZvServices::Preferences().Install(std::make_shared<Prefs>());
    // Queued on the main thread, where the proxy preference is read; handled here as the worker
    // would.
    runner.AddWebTransaction({}, true);
    runner.AddWebTransaction(t, true);
    // The old preferences are back before the transaction is handled, so the proxy address in the
    // header can only come from the time of queueing.
    ZvServices::Preferences().Install(old);
    runner.HandleTransaction(t);
    EXPECT_EQ(Text(t, "WebServiceReplyKey"), "ok");

    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    const ReceivedRequest& r = requests.back();
    EXPECT_EQ(r.Header("a"), "what do");
    EXPECT_EQ(r.Header("c"), "p:q");
    // Items are applied in order: "First" sees only the body, "Sig" the values before it,
    // without a separator.
    EXPECT_EQ(r.Header("first"), "W3ZoTjhFtpAESwefY8A5LNQORWWfh219sbu+uNIu//o=");
    // HMAC-SHA256 with the key "Jefe" over "what doya wantfor nothing?".
    EXPECT_EQ(r.Header("sig"), "QGsOxTlpS9dg4xXhPoIRM6a4eK2C6bRwx5jXAA3yx2A=");
    EXPECT_TRUE(
        std::regex_match(r.Header("id"), std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
        << r.Header("id");
    // An unknown placeholder becomes an empty value but the header is still sent. Header alone
    // could not show this, since it returns "" for a missing header as well.
    EXPECT_TRUE(r.HasHeader("other"));
    EXPECT_EQ(r.Header("other"), "");
    EXPECT_EQ(r.Header("kept"), "[]");
    EXPECT_EQ(r.Header("proxy"), "https://proxy.example.org/");
}

// The listed parts are joined without a separator, so the body brings its own leading space, and
// the unknown name "Missing" adds nothing. Parentheses in the wrong order throw.
TEST(WebServiceRunner, SignaturesFollowTheStandardVectors)
{
    // HMAC-SHA256 of the key "Jefe" over "what do ya want for nothing?".
    EXPECT_EQ(GenerateSignature("sign(A|Request_Body|Missing)Jefe", " for nothing?", {{"A", "what do ya want"}}),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
    EXPECT_THROW(GenerateSignature("sign)A(Jefe", "", {}), std::runtime_error);
}

TEST(WebServiceRunner, ARequestSentWithoutWaitingIsNeverHandedBack)
{
    // Declared before the server, so it is destroyed after the server's thread has been joined. It
    // is atomic because the handler increments it on that thread.
    std::atomic<int> seen{0};
    LocalHttpServer server([&](const ReceivedRequest&) {
        ++seen;
        return Response(200, "OK", "ignored");
    });
    TransactionMap t = Request(server.URL("/fire"), "x=1");
    t["WebServiceBehaviorKey"] = 1L;
    // Starts as true so that the false expected below must come from the call.
    bool back = true;
    const TransactionMap done = Handle(t, &back);
    EXPECT_FALSE(back);
    EXPECT_EQ(Text(done, "WebServiceReplyKey"), "<none>");
    const auto end = std::chrono::steady_clock::now() + 30s;  // a loaded machine answers late
    // Handle does not wait for an answer, so the request may reach the server only after it has
    // returned.
    while (seen == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(seen, 1);
}

class Collector : public qkTransactionListener {
public:
    // Keeps a copy of each transaction, in the order in which they are handed over.
    void AcceptTransaction(TransactionMap& transaction) override { received.push_back(transaction); }
    std::vector<TransactionMap> received;
};

TEST(WebServiceRunner, TheTimerHandsBackOneFinishedTransactionPerTick)
{
    compat::Headless& headless = compat::UseHeadlessBackend();
    // The reply repeats the path, so each answer shows which request it belongs to.
    LocalHttpServer server([](const ReceivedRequest& request) { return Response(200, "OK", request.path); });
    WebServiceRunner runner;
    Collector collector;
    runner.AddListener(&collector);
    runner.HandleStartup();
    ASSERT_TRUE(runner.HasIdleTimer());
    for (int i = 0; i < 3; ++i) {
        TransactionMap t = Request(server.URL("/" + std::to_string(i)));
        t[kUniqueTransactionIDKey] = static_cast<long long>(i);
        runner.AddWebTransaction(t, true);
    }
    // Each firing hands back at most one, whatever the worker has finished meanwhile.
    const auto end = std::chrono::steady_clock::now() + 30s;  // a loaded machine answers late
    while (collector.received.size() < 3 && std::chrono::steady_clock::now() < end) {
        const std::size_t before = collector.received.size();
        // Moves the simulated clock, on which the timer runs; the worker needs real time, which
        // the short sleep below gives it. The step must not span two firings, or the check after
        // it could fail.
        headless.Advance(0.15);
        ASSERT_LE(collector.received.size(), before + 1);
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(collector.received.size(), 3u);
    // The replies must come back in the order in which the requests were queued.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Text(collector.received[i], "WebServiceReplyKey"), "/" + std::to_string(i));

    // Once the worker has stopped, the timer goes away at its next firing.
    qkMonoThreadRunner::SQuitAllRunners();
    headless.Advance(0.15);
    EXPECT_FALSE(runner.HasIdleTimer());
}

}  // namespace

/*
 * Sends one HTTP request through libcurl and writes the outcome, a reply or an error code with
 * text, back into the caller's transaction map. The sender checks that the host can be reached,
 * builds the request from the body and the transaction, then either hands it to a detached thread
 * or drives a connection in short slices until it ends, runs late or the runner quits. The
 * connection is passive between slices: libcurl's callbacks store status and bytes in it only
 * while a slice runs. Limits and the reachability test are process-wide, guarded by one mutex and
 * copied out before use.
 */
#include "SOAPClient.h"

#include "PlatformGlue.h"
#include "WindowUtilities.h"
#include "ZvPreferenceService.h"
#include "compatErrorLog.h"
#include "qkBase64.h"
#include "qkStringUtils.h"
#include "qkTokenizer.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

constexpr const char* headerItemDelimiters = ";";
constexpr const char* headerDelimiters = ":";
constexpr const char* uuidKey = "UUID";
constexpr const char* proxyURLKey = "proxyURL";
constexpr const char* signKey = "sign";
constexpr char signOpeningDelimiter = '(';
constexpr char signClosingDelimiter = ')';
constexpr const char* signSeparators = "|";
constexpr const char* signDataName = "Request_Body";

constexpr const char* kUserAgent = "Zelvane/14.0";

// Held in a function so that it exists by first use, whatever the order in which other static
// objects are built. It guards both the limits and the reachability test.
std::mutex& LimitsMutex()
{
    static std::mutex mutex;
    return mutex;
}
SOAPClient::Limits& CurrentLimits()
{
    static SOAPClient::Limits limits;
    return limits;
}
SOAPClient::Reachability& ReachabilityTest()
{
    static SOAPClient::Reachability test;
    return test;
}

// Returns a copy, so a request keeps the limits it read even if they are replaced while it runs.
SOAPClient::Limits LimitsNow()
{
    const std::lock_guard<std::mutex> lock(LimitsMutex());
    return CurrentLimits();
}

bool Reachable(const std::string& host)
{
    // The test is copied under the lock and called after it is released: a slow test then blocks
    // nobody, and one that changes the limits itself can't deadlock on this non-recursive mutex.
    SOAPClient::Reachability test;
    {
        const std::lock_guard<std::mutex> lock(LimitsMutex());
        test = ReachabilityTest();
    }
    return test ? test(host) : IsHostReachable(host);
}

void GlobalInit()
{
    // Requests may start on several threads at once; call_once makes the others wait until
    // libcurl's global set-up has ended.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool SameName(const std::string& a, const std::string& b) { return qk::str_compareNoCase(a, b) == 0; }

std::vector<std::string> Tokens(const std::string& text, const char* delimiters)
{
    qk::qkTokenizer tokenizer(text, delimiters, 0);
    std::vector<std::string> tokens;
    std::string token;
    while (tokenizer.Next(token))
        tokens.push_back(token);
    return tokens;
}

// The caller's header items, placeholders filled, in name order.
std::map<std::string, std::string> ApplyHeaderText(const std::string& text, const std::string& data,
                                                   const std::string& proxyURL)
{
    // Items are handled in text order, so a signature sees the headers written before it. With
    // "A:1;B:[sign(A|Request_Body)k]", A is stored as "1", then B becomes the signature of "1"
    // followed by the body, under the key "k".
    std::map<std::string, std::string> headers;
    for (const std::string& item : Tokens(text, headerItemDelimiters)) {
        const std::vector<std::string> parts = Tokens(item, headerDelimiters);
        const std::string name = parts.empty() ? std::string() : parts[0];
        std::string value = parts.size() > 1 ? parts[1] : std::string();
        // The entry is made before its value is known. A map reference stays valid through later
        // insertions, and while a signature is computed its own header is already in the map,
        // empty unless the same name came earlier.
        std::string& stored = headers[name];
        // Three characters are the least that can hold a placeholder: "[]" is sent as it stands,
        // while "[x]", a name not known here, ends as an empty value.
        if (value.size() >= 3 && value.front() == '[' && value.back() == ']') {
            qk::str_trimLeft(value, "[]");
            qk::str_trimRight(value, "[]");
            if (value == uuidKey)
                value = GenerateGUID();
            else if (value == proxyURLKey)
                value = proxyURL;
            else if (value.rfind(signKey, 0) == 0)
                value = GenerateSignature(value, data, headers);
            else
                value.clear();
        }
        // A name that occurs twice keeps its last value. Names are compared exactly here;
        // SetHeader later merges those that differ only in case.
        stored = value;
    }
    return headers;
}

// A colon in the name is refused too, since it would end the name early and turn the rest into the
// value. A colon in the value is allowed.
void RefuseLineBreaks(const std::string& name, const std::string& value)
{
    // Header text comes from menu definitions and other callers: a line break would start a
    // header or a request of its own.
    if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
        throw std::runtime_error("The header \"" + name + "\" holds a line break.");
}

bool IsASCII(const std::string& text)
{
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass
    // the comparison.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

void HttpRequest::SetHeader(const std::string& name, const std::string& value)
{
    // HTTP header names ignore case, so "content-type" replaces the value of "Content-Type". The
    // first spelling and position are kept, and a name is never sent twice by way of this method.
    for (auto& header : headers)
        if (SameName(header.first, name)) {
            header.second = value;
            return;
        }
    headers.emplace_back(name, value);
}

// The map holds typed values: the code goes in as a long and the text as a std::string, and a
// reader has to ask for just these types.
void WriteWebServiceError(TransactionMap& transaction, long code, const std::string& text)
{
    transaction["WebServiceErrorStringKey"] = text;
    transaction["WebServiceErrorKey"] = code;
}

// ---- the connection ------------------------------------------------------------

struct MyURLConnection::Transfer {
    // Owns the libcurl handles of one connection. They start as null so that the destructor can
    // run after a constructor that threw halfway.
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // libcurl writes its message here during the transfer, so the buffer has to live as long as
    // the easy handle.
    char error[CURL_ERROR_SIZE] = {};
    std::size_t maxReplyBytes = 0;
    bool tooLarge = false;

    // The order counts: the easy handle leaves the multi handle before either is closed, and the
    // header list goes last because libcurl uses the list without copying it. Destroying an
    // unfinished transfer this way aborts it.
    ~Transfer()
    {
        if (multi && easy)
            curl_multi_remove_handle(multi, easy);
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
        curl_slist_free_all(headers);
    }
};

// libcurl takes plain function pointers, so these static functions get the connection back from
// the user pointer. That pointer is the object's own address, which therefore must not change
// while the transfer exists.
struct ConnectionCallbacks {
    static size_t Write(char* bytes, size_t size, size_t count, void* user)
    {
        auto* connection = static_cast<MyURLConnection*>(user);
        // Has to run before the flag is read, as it is what sets it. Returning 0 for a block that
        // holds bytes makes libcurl stop with a write error.
        connection->AppendData(bytes, size * count);
        // Too large a reply ends the transfer.
        return connection->m_transfer->tooLarge ? 0 : size * count;
    }
    static size_t Header(char* bytes, size_t size, size_t count, void* user)
    {
        auto* connection = static_cast<MyURLConnection*>(user);
        // libcurl calls this once for each header line, line end included, so a blank line has a
        // length of at most 2.
        const size_t length = size * count;
        // The blank line ends a response's header; interim (1xx) responses are not the answer.
        if (length <= 2 && (length == 0 || bytes[0] == '\r' || bytes[0] == '\n')) {
            long status = 0;
            curl_easy_getinfo(connection->m_transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            // Stays -1 when the server announces no length.
            curl_off_t expected = -1;
            curl_easy_getinfo(connection->m_transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
            if (status >= 200)
                connection->SetResponse(status, static_cast<double>(expected));
        }
        // Any other number than the full length would make libcurl abort the transfer.
        return length;
    }
};

// Prepares the whole transfer but moves no data; that happens only inside RunFor. If anything here
// throws, the Transfer already made releases its handles.
MyURLConnection::MyURLConnection(const HttpRequest& request)
    : m_transfer(std::make_unique<Transfer>())
{
    GlobalInit();
    const SOAPClient::Limits limits = LimitsNow();
    Transfer& t = *m_transfer;
    t.maxReplyBytes = limits.maxReplyBytes;
    t.multi = curl_multi_init();
    t.easy = curl_easy_init();
    if (!t.multi || !t.easy)
        throw std::runtime_error("No connection can be made for the request.");
    for (const auto& [name, value] : request.headers) {
        RefuseLineBreaks(name, value);
        // "Name;" sends a header with an empty value ("Name:" would remove it).
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // libcurl copies the string, so the temporary line may go at the end of each round. The
        // list itself is not copied and stays with the Transfer.
        t.headers = curl_slist_append(t.headers, line.c_str());
    }
    // No "Expect: 100-continue" pause before a large body.
    t.headers = curl_slist_append(t.headers, "Expect:");
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    // Redirects get the same restriction as the first address, so a server can't send the request
    // on to a local file or another protocol.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    // Requests also run on threads of their own, where libcurl's use of signals for time-outs
    // could disturb the rest of the program.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // The user's proxy settings serve every host but this machine's own.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // The transfer is given up when it stays below one byte a second for this many seconds.
    // Rounding could give 0, which would switch the check off: 0.3 becomes 1, 2.6 becomes 3. The
    // connect time-out below takes milliseconds, so 2.5 becomes 2500.
    const long idleSeconds = std::max(1L, std::lround(limits.requestTimeout));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.requestTimeout * 1000));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, idleSeconds);
    // Ends the transfer early when the server announces too large a size. AppendData counts the
    // bytes as well, for replies that come without a length.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, ConnectionCallbacks::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, ConnectionCallbacks::Header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    if (request.method == "POST") {
        // The size has to be set before the body: libcurl then copies exactly that many bytes,
        // where it would otherwise stop at the first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    } else {
        // Every method other than "POST" is sent as a GET, without the body.
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (curl_multi_add_handle(t.multi, e) != CURLM_OK)
        throw std::runtime_error("No connection can be made for the request.");
}

MyURLConnection::~MyURLConnection() = default;

// Runs once for each final response. With a redirect, 302 first marks the connection as failed,
// then the 200 that follows clears it again.
void MyURLConnection::SetResponse(long status, double expectedLength)
{
    // Only 200 counts as success, so 201 or 204 is reported as a failure as well.
    m_status = status;
    m_estimatedLength = expectedLength;
    // The last response wins: a redirect is followed by the answer itself.
    m_failed = status != 200;
    // An HTTP failure is left without a reason; SendMessage takes the empty text as the sign to
    // look the status up.
    m_failureError = m_failed ? ConnectionError{status, {}} : ConnectionError{};
}

void MyURLConnection::AppendData(const char* bytes, std::size_t count)
{
    // The limit itself is still allowed: with 1000 bytes permitted and 900 held, a block of 100 is
    // kept, while one of 101 drops everything received so far.
    if (m_data.size() + count > m_transfer->maxReplyBytes) {
        m_transfer->tooLarge = true;
        m_data.clear();
        return;
    }
    m_data.append(bytes, count);
}

// Takes a libcurl result, not an HTTP status. On CURLE_OK the verdict of SetResponse stands, so a
// transfer that ended well with a 404 is both finished and failed.
void MyURLConnection::Done(int result)
{
    m_finished = true;
    if (result == CURLE_OK)
        return;
    m_failed = true;
    // The buffer holds the detailed message when libcurl wrote one; otherwise the general text for
    // the code serves.
    std::string reason = m_transfer->error[0] ? m_transfer->error : curl_easy_strerror(static_cast<CURLcode>(result));
    // Stopping from the write callback gives only a general write error, so the text is replaced
    // by the real cause.
    if (m_transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        reason = "The reply from the server is larger than " + std::to_string(m_transfer->maxReplyBytes) + " bytes.";
    m_data.clear();
    // The libcurl code takes the place of any HTTP status stored before, and partial data is gone,
    // so a broken transfer can't pass for a short reply.
    m_failureError = ConnectionError{result, reason};
}

// Drives the transfer for about the given time and returns sooner once it has finished. Callers
// repeat it and can look at deadlines or quitting in between; after the end it does nothing.
void MyURLConnection::RunFor(double seconds)
{
    if (m_finished)
        return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int running = 0;
        curl_multi_perform(m_transfer->multi, &running);
        int left = 0;
        // The queue is emptied on each round, as the end of the transfer is announced only through
        // it.
        while (CURLMsg* message = curl_multi_info_read(m_transfer->multi, &left))
            if (message->msg == CURLMSG_DONE)
                Done(message->data.result);
        if (m_finished)
            return;
        // Ends the connection with the size error even if no end message has come out of the
        // queue.
        if (m_transfer->tooLarge) {
            Done(CURLE_WRITE_ERROR);
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= end)
            return;
        // The cast drops fractions: 0.4 ms left would give 0, and a poll of 0 returns at once,
        // making the loop spin. At least 1 ms is waited; network activity wakes the poll earlier.
        const int wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count());
        curl_multi_poll(m_transfer->multi, nullptr, 0, std::max(wait, 1), nullptr);
    }
}

// ---- the sender ----------------------------------------------------------------------

SOAPClient::Limits SOAPClient::SetLimitsForTesting(const Limits& limits)
{
    // The old limits are returned so that the caller can put them back. Requests already running
    // keep their own copies.
    const std::lock_guard<std::mutex> lock(LimitsMutex());
    const Limits old = CurrentLimits();
    CurrentLimits() = limits;
    return old;
}

SOAPClient::Reachability SOAPClient::SetReachabilityForTesting(Reachability test)
{
    const std::lock_guard<std::mutex> lock(LimitsMutex());
    // After the swap the parameter holds the former test, which is returned. Passing an empty
    // function brings back the real reachability check.
    std::swap(ReachabilityTest(), test);
    return test;
}

SOAPClient::SOAPClient(std::string url, std::string host)
    : m_url(std::move(url))
    , m_host(std::move(host))
{
}

// Gives null for an address that doesn't parse or has no host, and throws for one outside ASCII,
// so callers have to handle both.
std::unique_ptr<SOAPClient> SOAPClient::InitWithURL(const std::string& url)
{
    if (!IsASCII(url))
        throw std::runtime_error("The address holds characters outside ASCII.");
    CURLU* parsed = curl_url();
    if (!parsed)
        return nullptr;
    std::unique_ptr<SOAPClient> client;
    char* host = nullptr;
    // Without flags libcurl's parser guesses no scheme, so an address lacking one is refused.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
        std::string name = host;
        // The parser returns an IPv6 host in brackets; the reachability check gets it without
        // them, "[::1]" as "::1".
        if (name.size() > 2 && name.front() == '[' && name.back() == ']')
            name = name.substr(1, name.size() - 2);
        client.reset(new SOAPClient(url, name));
    }
    // The name was copied into a std::string above, so libcurl's buffer can go. It is still null
    // when parsing failed, which curl_free accepts.
    curl_free(host);
    curl_url_cleanup(parsed);
    return client;
}

// Later headers replace earlier ones: the caller's header text can override the user agent and
// content type, and the SOAP action has the last word.
HttpRequest SOAPClient::BuildRequest(const std::string& data, const TransactionMap& transaction) const
{
    HttpRequest request;
    request.url = m_url;
    // Without data the request keeps its default method and has no body.
    if (!data.empty()) {
        request.method = "POST";
        request.body = data;
    }
    request.SetHeader("User-Agent", kUserAgent);
    if (const auto* kind = FindTransactionValue<TransactionContentType>(transaction, "WebServiceContentTypeKey")) {
        if (*kind == kTransactionContentForm)
            request.SetHeader("Content-Type", "application/x-www-form-urlencoded");
        else if (*kind == kTransactionContentXML)
            request.SetHeader("Content-Type", "text/xml; charset=UTF-8");
    }
    // Signatures are computed over the same data that became the body, so both sides sign
    // identical bytes.
    if (const auto* text = FindTransactionValue<std::string>(transaction, "WebServiceHeadersKey"))
        for (const auto& [name, value] : ApplyHeaderText(*text, data, m_proxyURL))
            request.SetHeader(name, value);
    if (const auto* action = FindTransactionValue<std::string>(transaction, "WebServceSOAPActionKey"))
        request.SetHeader("SOAPAction", *action);
    return request;
}

namespace {

// A request sent without waiting runs to its end on a thread of its own; nothing observes it.
void SendDetached(HttpRequest request)
{
    // The thread owns the request and a copy of the limits, so it depends on neither the caller
    // nor the SOAPClient still being there.
    std::thread([request = std::move(request), limits = LimitsNow()] {
        try {
            MyURLConnection connection(request);
            // Bounds the life of the thread: past the deadline the loop ends and the connection's
            // destructor aborts what is left.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limits.replyWait);
            while (!connection.IsFinished() && std::chrono::steady_clock::now() < deadline)
                connection.RunFor(limits.slice);
        } catch (...) {
            // Nothing may leave the thread (it would end the program): the log keeps the failure.
            compat::LogCurrentError("a web request");
        }
    }).detach();
}

}  // namespace

// A waited call returns true. One without waiting returns false once its thread is started, but
// true with an error written when the host can't be reached. Errors are -5 for an unreachable
// host, -4 for a time-out, -3 for a failed transfer or an exception, and the HTTP status
// otherwise. The transaction pointer must not be null.
bool SOAPClient::SendMessage(const std::string& data, bool wait, TransactionMap* transaction,
                             const qkMonoThreadRunner* runner)
{
    const bool result = wait;
    try {
        if (!Reachable(m_host)) {
            WriteWebServiceError(*transaction, -5, "Unable to reach the host " + m_host);
            return true;
        }
        const HttpRequest request = BuildRequest(data, *transaction);
        if (!wait) {
            SendDetached(request);
            return false;
        }
        MyURLConnection connection(request);
        // When the runner quits, here or during the loop, the transaction can come back with
        // neither reply nor error.
        if (runner && runner->IsQuitting())
            return true;
        const Limits limits = LimitsNow();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limits.replyWait);
        bool late = false;
        for (;;) {
            // The slice sets how soon quitting is noticed, while replyWait limits the whole
            // exchange.
            connection.RunFor(limits.slice);
            late = deadline < std::chrono::steady_clock::now();
            if (connection.IsFinished() || late || (runner && runner->IsQuitting()))
                break;
        }
        // Failure is looked at first, so a 404 whose body is still on its way at the deadline is
        // reported as 404 and not as a time-out. A transfer that finished in the last slice still
        // delivers its reply although it is late.
        if (connection.Failed()) {
            const ConnectionError& error = connection.FailureError();
            if (!error.reason.empty()) {
                WriteWebServiceError(*transaction, -3, error.reason);
            } else {
                const std::string text = HttpStatusText(error.code);
                WriteWebServiceError(*transaction, error.code,
                                     text.empty() ? "Unknown error connecting to server." : text);
            }
        } else if (connection.IsFinished()) {
            (*transaction)["WebServiceReplyKey"] = connection.Data();
        } else if (late) {
            WriteWebServiceError(*transaction, -4, "Timed out awaiting reply from server.");
        }
        return result;
    } catch (const std::exception& e) {
        // An exception without text writes no error.
        if (*e.what() == '\0')
            return result;
        WriteWebServiceError(*transaction, -3, e.what());
        return true;
    }
}

// ---- signatures and status texts --------------------------------------------------------

std::string GenerateSignature(const std::string& placeholder, const std::string& data,
                              const std::map<std::string, std::string>& headers)
{
    const std::size_t open = placeholder.find(signOpeningDelimiter);
    // The first closing parenthesis ends the names, so the key may contain one itself: "sign(A)k)"
    // has the key "k)".
    const std::size_t close = placeholder.find(signClosingDelimiter);
    if (open == std::string::npos || close == std::string::npos || close < open)
        throw std::runtime_error("The signature placeholder \"" + placeholder + "\" names nothing to sign.");
    const std::string key = placeholder.substr(close + 1);
    std::string signedBytes;
    // Values are joined in the order of the names with nothing between them: "1" and "2" are
    // signed as "12". A name that matches no earlier header, compared with case, adds nothing.
    for (const std::string& name : Tokens(placeholder.substr(open + 1, close - open - 1), signSeparators)) {
        if (name == signDataName) {
            signedBytes += data;
        } else {
            const auto found = headers.find(name);
            if (found != headers.end())
                signedBytes += found->second;
        }
    }
    // Sized for the largest digest OpenSSL has; SHA-256 fills 32 bytes and reports that in length.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(signedBytes.data()), signedBytes.size(), digest, &length))
        throw std::runtime_error("The request could not be signed.");
    // The encoder hands back an array that is released here with delete[] once copied. A negative
    // count is treated as 0, giving an empty text.
    char* text = nullptr;
    const long count = qkBase64Encode_Ext(reinterpret_cast<const char*>(digest), length, text, 0);
    std::string signature(text, static_cast<std::size_t>(std::max(count, 0L)));
    delete[] text;
    // White space at the ends has to go: a trailing line break would make RefuseLineBreaks reject
    // the whole request.
    return qk::TrimWhitespaceLeftRight(signature);
}

std::string HttpStatusText(long status)
{
    // The reason phrases of the HTTP standard.
    static const std::map<long, const char*> kTexts = {
        {100, "Continue"},
        {101, "Switching Protocols"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "Non-Authoritative Information"},
        {204, "No Content"},
        {205, "Reset Content"},
        {206, "Partial Content"},
        {300, "Multiple Choices"},
        {301, "Moved Permanently"},
        {302, "Found"},
        {303, "See Other"},
        {304, "Not Modified"},
        {305, "Use Proxy"},
        {307, "Temporary Redirect"},
        {308, "Permanent Redirect"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {402, "Payment Required"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {406, "Not Acceptable"},
        {407, "Proxy Authentication Required"},
        {408, "Request Timeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "Length Required"},
        {412, "Precondition Failed"},
        {413, "Content Too Large"},
        {414, "URI Too Long"},
        {415, "Unsupported Media Type"},
        {416, "Range Not Satisfiable"},
        {417, "Expectation Failed"},
        {421, "Misdirected Request"},
        {422, "Unprocessable Content"},
        {426, "Upgrade Required"},
        {428, "Precondition Required"},
        {429, "Too Many Requests"},
        {431, "Request Header Fields Too Large"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
        {505, "HTTP Version Not Supported"},
        {511, "Network Authentication Required"},
    };
    // A status outside the table, such as 418, gives an empty text, and SendMessage then uses its
    // own general message.
    const auto found = kTexts.find(status);
    if (found == kTexts.end())
        return {};
    std::string text = found->second;
    qk::str_capitalize(text);
    return text;
}

/*
 * Takes queued web transactions, sends each through a SOAPClient and leaves the reply or error in
 * the transaction. A transaction enters through AddWebTransaction, is carried out by
 * HandleTransaction on the runner's worker, and an event-loop timer started by HandleStartup keeps
 * the main-thread side going. The proxy address is read from the preferences when a transaction is
 * added and passed to the worker under a mutex. Quitting only sets a flag; the next timer firing
 * removes the timer.
 */
#include "WebServiceRunner.h"

#include "PlatformGlue.h"
#include "ZvPreferenceService.h"
#include "qkStringUtils.h"

#include "CXmlDoc.h"

#include <expat.h>

#include <sstream>
#include <stdexcept>

namespace {

// Seconds between two firings of the timer.
constexpr double kIdleInterval = 0.15;

// Checks form as well as range, and accepts an empty text. Each lead byte gives the sequence
// length and its first bits; each following byte adds six more.
bool IsUTF8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned int code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by length, the least code that needs so many bytes. C0 AF decodes to 0x2F, below
        // 0x80, and is refused as overlong; ED A0 80 gives 0xD800, a surrogate, and is refused
        // too.
        static constexpr unsigned int kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The XML body parsed and serialised again; false with the parser's code and description when
// it does not parse.
bool SerialiseXML(const std::string& text, std::string& out, long& code, std::string& description)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        throw std::runtime_error("The XML parser could not be made.");
    // The final 1 says that this is the whole document, so an unclosed element or an empty body
    // counts as an error. Expat only checks here and supplies the code and line; CXmlDoc does the
    // rewriting below.
    const bool ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    if (!ok) {
        // The error details belong to the parser and have to be read before it is freed.
        const XML_Error error = XML_GetErrorCode(parser);
        code = static_cast<long>(error);
        description = XML_ErrorString(error);
        description += " at line " + std::to_string(XML_GetCurrentLineNumber(parser));
    }
    XML_ParserFree(parser);
    if (!ok)
        return false;
    CXmlDoc document;
    std::istringstream in(text);
    std::ostringstream serialised;
    if (!document.Open(in) || !document.Store(serialised)) {
        // Expat accepted the text but CXmlDoc did not, so there is no parser code to pass on and
        // -1 stands in.
        code = -1;
        description = document.ErrorText().empty() ? "The XML body could not be read." : document.ErrorText();
        return false;
    }
    out = serialised.str();
    return true;
}

}  // namespace

WebServiceRunner::WebServiceRunner() = default;

WebServiceRunner::WebServiceRunner(ProcessWide)
    : m_processWide(true)
{
}

WebServiceRunner::~WebServiceRunner()
{
    // The worker calls this object's members until it ends.
    WaitForQuit();
    // The process-wide runner dies at exit, when the event loop may be gone and nothing fires.
    if (m_idleTimer && !m_processWide && compat::IsEventLoopTimerInstalled(m_idleTimer))
        compat::RemoveEventLoopTimer(m_idleTimer);
}

WebServiceRunner& WebServiceRunner::Instance()
{
    // Built on the first call, which is thread-safe, and destroyed at program exit; the
    // ProcessWide tag makes the destructor leave the timer alone then.
    static WebServiceRunner runner(ProcessWide{});
    return runner;
}

void WebServiceRunner::SAddListener(qkTransactionListener* listener) { Instance().AddListener(listener); }

void WebServiceRunner::SAddTransaction(const TransactionMap& transaction, bool replace)
{
    Instance().AddWebTransaction(transaction, replace);
}

void WebServiceRunner::SHandleStartup() { Instance().HandleStartup(); }

std::string WebServiceRunner::SGetGUID() { return GenerateGUID(); }

void WebServiceRunner::AddWebTransaction(const TransactionMap& transaction, bool replace)
{
    const auto headers = transaction.find("WebServiceHeadersKey");
    if (headers != transaction.end()) {
        // The pointer form of any_cast gives null instead of throwing when the value has another
        // type.
        const std::string* text = boost::any_cast<std::string>(&headers->second);
        if (text && text->find("proxyURL") != std::string::npos) {
            // Read before the lock is taken, so the mutex is held only for the assignment. The
            // address must be stored before AddTransaction below, or the worker could start the
            // transaction with an older one.
            const std::string url = ZvServices::Preferences()->GetPrefString("sciFinderProxyURL");
            const std::lock_guard<std::mutex> lock(m_proxyMutex);
            m_proxyURL = url;
        }
    }
    AddTransaction(transaction, replace);
}

std::string WebServiceRunner::ProxyURL() const
{
    const std::lock_guard<std::mutex> lock(m_proxyMutex);
    return m_proxyURL;
}

void WebServiceRunner::HandleStartup()
{
    // A second call must not install another timer.
    if (m_idleTimer)
        return;
    // Fires at once, then every 0.15 seconds. The callback keeps a pointer to this object, which
    // is why the destructor removes the timer.
    m_idleTimer = compat::InstallEventLoopTimer(
        0, kIdleInterval, [this](compat::EventLoopTimerRef timer) { MacWebServiceIdleCallback(timer, this); });
}

void WebServiceRunner::IdleTick()
{
    if (m_stopTimer) {
        // The worker has stopped: what is still queued is never delivered.
        if (m_idleTimer)
            compat::RemoveEventLoopTimer(m_idleTimer);
        // Cleared so that the destructor doesn't try to remove the timer again.
        m_idleTimer = nullptr;
        return;
    }
    TimerTick();
}

void WebServiceRunner::HandleQuitting()
{
    // Timers belong to the main thread: the next firing removes this one.
    m_stopTimer = true;
}

bool WebServiceRunner::HandleOutgoingTransaction(TransactionMap&) { return true; }

// The protocol replaces a whole URL given before it, while domain, port and path are appended.
// "server", 8080 and "/find" add "server:8080/find"; no separators are put in, so the protocol has
// to bring its "://" and the path its "/".
std::string WebServiceURL(const TransactionMap& transaction)
{
    std::string url = "https://";
    if (const auto* whole = FindTransactionValue<std::string>(transaction, "WebServiceURLKey"))
        url = *whole;
    if (const auto* protocol = FindTransactionValue<std::string>(transaction, "WebServiceProtocolKey"))
        url = *protocol;
    if (const auto* domain = FindTransactionValue<std::string>(transaction, "WebServiceDomainKey"))
        url += *domain;
    if (const auto* port = FindTransactionValue<unsigned long>(transaction, "WebServicePortKey"))
        if (*port != 80)
            url += ":" + std::to_string(*port);
    if (const auto* path = FindTransactionValue<std::string>(transaction, "WebServiceSubPathKey"))
        url += *path;
    return url;
}

// Errors are written into the transaction and not thrown, so a failed request also comes back as
// an answer. A missing input counts as an empty body.
bool WebServiceRunner::HandleTransaction(TransactionMap& transaction)
{
    const std::string url = WebServiceURL(transaction);
    std::string body;
    long behavior = 0;
    if (const auto* value = FindTransactionValue<long>(transaction, "WebServiceBehaviorKey"))
        behavior = *value;
    if (const auto* input = FindTransactionValue<std::string>(transaction, "WebServiceInputKey"))
        body = *input;

    if (url.empty()) {
        WriteWebServiceError(transaction, -1, "Empty URL");
        return true;
    }
    try {
        std::unique_ptr<SOAPClient> client = SOAPClient::InitWithURL(url);
        if (!client) {
            // Reported, so that the listener is not left waiting.
            WriteWebServiceError(transaction, -1, "Invalid URL: " + url);
            return true;
        }
        // Has to be set before sending, since the "[proxyURL]" placeholder is filled while the
        // request is built.
        client->SetProxyURL(ProxyURL());
        const auto* kind = FindTransactionValue<TransactionContentType>(transaction, "WebServiceContentTypeKey");
        std::string data;
        if (kind && *kind == kTransactionContentXML) {
            long code = 0;
            std::string description;
            // The code is expat's own or -1, and nothing is sent.
            if (!SerialiseXML(body, data, code, description)) {
                WriteWebServiceError(transaction, code, description);
                return true;
            }
        } else if (IsUTF8(body)) {
            data = body;
        } else {
            WriteWebServiceError(transaction, -1, "The request text is not valid UTF-8.");
            return true;
        }
        // Behavior 0 waits for the reply; any other value sends without one. Passing this runner
        // lets quitting cut the wait short.
        return client->SendMessage(data, behavior == 0, &transaction, this);
    } catch (const std::exception& e) {
        if (*e.what() == '\0')
            return true;
        WriteWebServiceError(transaction, -1, e.what());
        return true;
    }
}

void MacWebServiceIdleCallback(compat::EventLoopTimerRef, void* context)
{
    // Without a context the process-wide runner is served.
    WebServiceRunner& runner = context ? *static_cast<WebServiceRunner*>(context) : WebServiceRunner::Instance();
    runner.IdleTick();
}

/*
 * Sends web requests for a document, keeps a sheet waiting for the answer, and turns the reply
 * into a browser page, pasted text or a pasted structure. AddTransaction queues the request and
 * DoOnlineTransaction puts up the sheet; the reply enters at Accept, and Handle ends the sheet
 * before it looks at the result. A first-step reply can start a second request that fetches the
 * structure. One non-recursive mutex guards the table of waiting sheets, so code that holds it
 * must not call functions that take it.
 */
#include "OnlineTransactions.h"

#include "AppGlobals.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "MacError.h"
#include "Page.h"
#include "ResourceStrings.h"
#include "SOAPClient.h"
#include "SpecialFolders.h"
#include "WebServiceRunner.h"
#include "ZVVariant.h"
#include "ZVXDrawingSettings.h"
#include "ZVXWriter.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"
#include "ZvViewService.h"

#include "compatCarbonTypes.h"

#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>

#include <cstdlib>
#include <iostream>
#include <map>
#include <vector>

namespace {

// Listener -> the sheet waiting for it. The sheets are owned here until they end.
std::map<const qkTransactionListener*, std::unique_ptr<OnlineQuerySheet>>& WaitingListeners()
{
    static std::map<const qkTransactionListener*, std::unique_ptr<OnlineQuerySheet>> table;
    return table;
}
boost::mutex& WaitingListenersMutex()
{
    static boost::mutex mutex;
    return mutex;
}
// Ended sheets are freed at the next sheet, never inside the callback that ended them.
std::vector<std::unique_ptr<OnlineQuerySheet>>& EndedSheets()
{
    static std::vector<std::unique_ptr<OnlineQuerySheet>> ended;
    return ended;
}

OnlineSheetPresenter& Presenter()
{
    static OnlineSheetPresenter presenter;
    return presenter;
}

OnlineURLOpener& Opener()
{
    static OnlineURLOpener opener;
    return opener;
}

// The pointer form of any_cast gives null when the stored type differs, so a missing key and a
// wrong type look alike. The match is exact: a step stored as long would not be found by Get<int>.
template <class T>
const T* Get(const TransactionMap& transaction, const char* key)
{
    const auto found = transaction.find(key);
    return found == transaction.end() ? nullptr : boost::any_cast<T>(&found->second);
}

std::string Text(const TransactionMap& transaction, const char* key)
{
    const std::string* text = Get<std::string>(transaction, key);
    return text ? *text : std::string();
}

void Alert(Document* document, const std::string& message)
{
    const std::string texts[4] = {message, {}, {}, {}};
    ZvServices::Platform()->StringAlert(0, kOnlineMessageString, document, texts);
}

// Only web pages leave the program: a reply is outside data, and the opener would run anything.
bool IsWebURL(const std::string& url)
{
    const auto startsWith = [&](const char* prefix) {
        const std::string p(prefix);
        if (url.size() <= p.size())
            return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i])
                return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

// ---- the listener ----

OnlineTransactionListener::OnlineTransactionListener()
    : OnlineTransactionListener(WebServiceRunner::Instance())
{
}

OnlineTransactionListener::OnlineTransactionListener(WebServiceRunner& runner)
    : m_runner(&runner)
{
    m_runner->HandleStartup();
    m_runner->AddListener(this);
}

OnlineTransactionListener::~OnlineTransactionListener() { LeaveBroadcasters(); }

// Packs the request together with what the listener needs when the reply comes back. The value
// types are part of the contract: id is long long, step is int and document is Document*, because
// Accept and Handle read them with exactly those types.
TransactionMap MakeOnlineTransaction(const std::string& url, const std::string& body, long long id, int step,
                                     Document* document, const std::string& launchURL,
                                     const std::string& getStructureURL, const std::string& headers,
                                     const std::string& errors)
{
    TransactionMap transaction;
    transaction["WebServiceURLKey"] = url;
    transaction["WebServiceInputKey"] = body;
    transaction[kUniqueTransactionIDKey] = id;
    if (headers.find("Content-Type") == std::string::npos)
        transaction["WebServiceContentTypeKey"] = kTransactionContentForm;
    // Left out when empty, because Handle takes the mere presence of this key as a sign to open
    // the reply in the browser.
    if (!headers.empty())
        transaction["WebServiceHeadersKey"] = headers;
    transaction["WebServiceBehaviorKey"] = 0L;
    transaction[kOnlineTransactionStepKey] = step;
    transaction[kOnlineTransactionDocumentKey] = document;
    transaction[kOnlineTransactionLaunchURLKey] = launchURL;
    transaction[kOnlineTransactionGetStructureURLKey] = getStructureURL;
    transaction[kOnlineTransactionErrorsKey] = errors;
    return transaction;
}

void OnlineTransactionListener::AddTransaction(const std::string& url, const std::string& body, int step,
                                               Document* document, const std::string& launchURL,
                                               const std::string& getStructureURL, const std::string& headers,
                                               const std::string& errors)
{
    // The id is set before the request is queued, since Accept compares the reply's id with it. A
    // second call replaces it, and a reply to the first is then turned away.
    m_id = GetNextTransactionID();
    m_runner->AddWebTransaction(
        MakeOnlineTransaction(url, body, m_id, step, document, launchURL, getStructureURL, headers, errors), true);
}

// Looks the code up in a list such as "404=No#match;500=Busy". Code 404 with message "Failed"
// gives "Failed(404)No" and, on a new line, "match"; an unlisted code gives the message alone.
// Items without an equals sign are skipped, and a repeated number keeps its last text.
std::string OnlineErrorMessage(long code, const std::string& message, const std::string& errors)
{
    std::map<int, std::string> texts;
    std::size_t start = 0;
    while (start <= errors.size()) {
        const std::size_t end = std::min(errors.find(';', start), errors.size());
        const std::string item = errors.substr(start, end - start);
        const std::size_t equals = item.find('=');
        if (equals != std::string::npos) {
            const std::string number = item.substr(0, equals);
            std::string text = item.substr(equals + 1);
            for (char& c : text)
                if (c == '#')
                    c = '\n';
            texts[std::atoi(number.c_str())] = "(" + number + ")" + text;
        }
        start = end + 1;
    }
    const auto found = texts.find(static_cast<int>(code));
    return found != texts.end() && !found->second.empty() ? message + found->second : message;
}

void OnlineTransactionListener::AcceptTransaction(TransactionMap& transaction)
{
    static_cast<void>(Accept(transaction));
}

// Returns 0 for a reply that carries a different id, and otherwise the 1 that Handle returns. A
// reply without an id is accepted.
int OnlineTransactionListener::Accept(TransactionMap& transaction)
{
    if (const long long* id = Get<long long>(transaction, kUniqueTransactionIDKey); id && *id != m_id)
        return 0;
    // While the flag is up, AdoptOnlineListener does not free this listener. Handle has already
    // dropped its sheet and its broadcasters when it adopts a follow-up, so the sweep would
    // otherwise delete the object whose method is running. The destructor lowers the flag after an
    // exception too.
    m_accepting = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_accepting};
    return Handle(transaction);
}

int OnlineTransactionListener::Handle(TransactionMap& transaction)
{
    OnlineTransactionFinished(this);
    const long* errorCode = Get<long>(transaction, "WebServiceErrorKey");
    Document* const* documentValue = Get<Document*>(transaction, kOnlineTransactionDocumentKey);
    Document* document = documentValue ? *documentValue : nullptr;
    // The document may have been closed while the request was out: its answer then has no home.
    if (document && gDocumentList.count(document) == 0)
        document = nullptr;
    if (errorCode && *errorCode != 0) {
        std::string message = Text(transaction, "WebServiceErrorStringKey");
        if (transaction.count(kOnlineTransactionErrorsKey))
            message = OnlineErrorMessage(*errorCode, message, Text(transaction, kOnlineTransactionErrorsKey));
        Alert(document, message);
        return 1;
    }
    const std::string reply = Text(transaction, "WebServiceReplyKey");
    const int* step = Get<int>(transaction, kOnlineTransactionStepKey);
    if (!step)
        return 1;
    if (*step == 2) {
        // A structure with no page to take it has nowhere to go.
        Page* page = document ? document->GetMainPage() : nullptr;
        if (page && !reply.empty()) {
            const std::int16_t status = PasteZVX(page, reply, 0, nullptr, {});
            if (status != 0)
                Alert(document, ErrToString(status));
        }
        return 1;
    }
    if (*step != 1)
        return 1;
    const std::string launch = Text(transaction, kOnlineTransactionLaunchURLKey);
    if (!launch.empty() || transaction.count("WebServiceHeadersKey")) {
        // The answer came through the runner's tick: a browser that does not start is reported
        // here and the answer dropped.
        try {
            OpenOnlineURL(launch + reply);
        } catch (const std::exception& error) {
            Alert(document, error.what());
        }
        return 1;
    }
    if (reply.empty() || !document)
        return 1;
    Page* page = document->LassoedOnly() ? document->LassoedOnly()->GetPageOfLasso() : nullptr;
    if (!page)
        page = document->GetMainPage();
    const std::string structurePrefix = Text(transaction, kOnlineTransactionGetStructureURLKey);
    if (!structurePrefix.empty() || !page) {
        if (reply == "no_records_found") {
            const std::string texts[4];
            ZvServices::Platform()->StringAlert(0, kNoRecordsFoundString, document, texts);
            return 1;
        }
        OnlineTransactionListener* followUp =
            AdoptOnlineListener(std::make_unique<OnlineTransactionListener>(*m_runner));
        followUp->AddTransaction(structurePrefix + reply, {}, 2, document, {}, {}, {}, {});
        DoOnlineTransaction(followUp);
        return 1;
    }
    const ZvSelection::Rect lasso = document->LassoedOnly()->GetLassoRect();
    const double labelSize = document->GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
    // Centred on the lasso, one label size past its bottom edge: left 100, right 200, bottom 50
    // and size 10 give (150, 60).
    const qk::PointTemplate3D<double> point((lasso.left + lasso.right) / 2, lasso.bottom + labelSize, 0);
    document->NothingLassoed();
    // Emptied before the paste, so that LassoNewObjects does not pick up objects left in the list
    // from earlier work.
    document->NewObjects().clear();
    page->PasteText(reply, nullptr, point);
    document->LassoNewObjects();
    return 1;
}

namespace {
std::vector<std::unique_ptr<OnlineTransactionListener>>& KeptListeners()
{
    static std::vector<std::unique_ptr<OnlineTransactionListener>> kept;
    return kept;
}
}  // namespace

// Takes ownership and returns a plain pointer, valid until a later adoption sweeps the listener
// out. An old listener goes once it has no broadcaster, is not inside Accept and has no waiting
// sheet. WaitingSheetFor locks the table mutex, so the caller must not hold it.
OnlineTransactionListener* AdoptOnlineListener(std::unique_ptr<OnlineTransactionListener> listener)
{
    auto& kept = KeptListeners();
    std::erase_if(kept, [](const std::unique_ptr<OnlineTransactionListener>& old) {
        return old->Broadcasters().empty() && !old->IsAccepting() && !WaitingSheetFor(old.get());
    });
    kept.push_back(std::move(listener));
    return kept.back().get();
}

std::size_t CountOnlineListeners() { return KeptListeners().size(); }

// ---- the waiting sheet ----

OnlineQuerySheet::OnlineQuerySheet(qkTransactionListener* listener)
    : m_listener(listener)
{
}

OnlineQuerySheet::~OnlineQuerySheet() = default;

void OnlineQuerySheet::UserCancel() { EndWithCode(0); }

// Ends the sheet once; later calls return at the top. With code 0, a cancel, the sheet locks the
// table and takes itself out. With code 1 the caller is OnlineTransactionFinished, which has
// already removed the entry and still holds the mutex, so locking here again would deadlock.
void OnlineQuerySheet::EndWithCode(int code)
{
    if (m_ended)
        return;
    m_ended = true;
    // Keeps the sheet alive while its own method runs; erasing the table entry without this would
    // destroy the object in the middle of the call.
    std::unique_ptr<OnlineQuerySheet> self;
    if (code == 0) {
        const boost::lock_guard<boost::mutex> lock(WaitingListenersMutex());
        const auto found = WaitingListeners().find(m_listener);
        if (found != WaitingListeners().end() && found->second.get() == this) {
            self = std::move(found->second);
            WaitingListeners().erase(found);
        }
    }
    // A cancelled request still runs to its end, but its answer no longer reaches this listener.
    ReleaseOnlineTransaction(m_listener);
    if (m_showing && Presenter().hide)
        Presenter().hide(*this);
    m_showing = false;
    if (self)
        EndedSheets().push_back(std::move(self));
}

void SetOnlineSheetPresenter(OnlineSheetPresenter presenter) { Presenter() = std::move(presenter); }

void DoOnlineTransaction(qkTransactionListener* listener)
{
    if (!listener)
        return;
    EndedSheets().clear();
    auto sheet = std::make_unique<OnlineQuerySheet>(listener);
    OnlineQuerySheet* shown = sheet.get();
    {
        const boost::lock_guard<boost::mutex> lock(WaitingListenersMutex());
        // The table never holds a listener twice: an earlier sheet for it ends first.
        auto& slot = WaitingListeners()[listener];
        if (slot)
            EndedSheets().push_back(std::move(slot));
        slot = std::move(sheet);
    }
    // Marked first, so that an end arriving during show also calls hide. The lock is released by
    // now, because a cancel in the window leads to EndWithCode(0), which takes it.
    shown->SetShowing(true);
    if (Presenter().show)
        Presenter().show(*shown, ZvServices::View()->FrontDocument());
}

// Holds the lock to its end, so the presenter's hide must not call anything that locks the table.
// A listener with no entry, such as one whose sheet was cancelled, is left alone.
void OnlineTransactionFinished(qkTransactionListener* listener)
{
    const boost::lock_guard<boost::mutex> lock(WaitingListenersMutex());
    const auto found = WaitingListeners().find(listener);
    if (found == WaitingListeners().end())
        return;
    std::unique_ptr<OnlineQuerySheet> sheet = std::move(found->second);
    WaitingListeners().erase(found);
    sheet->EndWithCode(1);
    EndedSheets().push_back(std::move(sheet));
}

void ReleaseOnlineTransaction(qkTransactionListener* listener)
{
    if (!listener)
        return;
    // Whatever runner the listener is registered with lets it go.
    const std::list<qkTransactionBroadcaster*> broadcasters = listener->Broadcasters();
    for (qkTransactionBroadcaster* broadcaster : broadcasters)
        broadcaster->RemoveListener(listener);
}

// The lock is gone when the caller gets the pointer, and the sheet stays owned elsewhere, so the
// pointer is good only until that sheet is freed.
OnlineQuerySheet* WaitingSheetFor(const qkTransactionListener* listener)
{
    const boost::lock_guard<boost::mutex> lock(WaitingListenersMutex());
    const auto found = WaitingListeners().find(listener);
    return found == WaitingListeners().end() ? nullptr : found->second.get();
}

void SetOnlineURLOpener(OnlineURLOpener opener) { Opener() = std::move(opener); }

void OpenOnlineURL(const std::string& url)
{
    // Checked ahead of the opener, so a replaced opener also receives nothing but web addresses.
    if (!IsWebURL(url))
        throw MacError(compat::paramErr);
    if (Opener()) {
        Opener()(url);
        return;
    }
    CICInstance instance(compat::FourCC("ZVTD"));
    std::int32_t start = 0;
    auto end = static_cast<std::int32_t>(url.size());
    instance.LaunchURL(url, &start, &end, {});
}

// The transactions of the online menu: a listener queues one request on the web-service runner,
// a waiting sheet with a Cancel button stands over the document until the answer comes back on
// the main thread, and the listener then shows an error, pastes a structure, opens a page, puts a
// caption under the selection or starts the follow-up request that fetches a structure.
#pragma once

#include "qkMonoThreadRunner.h"

#include <functional>
#include <memory>
#include <string>

class Document;

// Keys the online listener carries through the runner untouched.
inline constexpr const char* kOnlineTransactionStepKey = "onlineTransactionStepKey";
inline constexpr const char* kOnlineTransactionDocumentKey = "onlineTransactionDocumentKey";
inline constexpr const char* kOnlineTransactionLaunchURLKey = "onlineTransactionLaunchURLKey";
inline constexpr const char* kOnlineTransactionGetStructureURLKey = "onlineTransactionGetStructureURLKey";
inline constexpr const char* kOnlineTransactionErrorsKey = "onlineTransactionErrorsKey";

// The alert strings of the listener: no records found, and one free text ("^0").
inline constexpr std::int16_t kNoRecordsFoundString = 95;
inline constexpr std::int16_t kOnlineMessageString = 96;

class OnlineTransactionListener : public qkTransactionListener {
public:
    // Starts the program's web-service runner and registers with it.
    OnlineTransactionListener();
    // For a runner of the caller's (tests); the listener registers with it.
    explicit OnlineTransactionListener(class WebServiceRunner& runner);
    ~OnlineTransactionListener() override;

    // Takes a new identity and queues the request, replacing a queued one of the same identity.
    void AddTransaction(const std::string& url, const std::string& body, int step, Document* document,
                        const std::string& launchURL, const std::string& getStructureURL, const std::string& headers,
                        const std::string& errors);
    void AcceptTransaction(TransactionMap& transaction) override;
    // 0 when the transaction is another listener's, 1 when it was handled here.
    int Accept(TransactionMap& transaction);

    long long GetTransactionID() const { return m_id; }
    class WebServiceRunner& Runner() const { return *m_runner; }

    bool IsAccepting() const { return m_accepting; }

private:
    int Handle(TransactionMap& transaction);

    class WebServiceRunner* m_runner;
    long long m_id = 0;
    bool m_accepting = false;
};

// Keeps a listener of an online command alive until its answer has been taken or its sheet
// cancelled; released listeners are freed here later, never inside their own callback.
OnlineTransactionListener* AdoptOnlineListener(std::unique_ptr<OnlineTransactionListener> listener);
// The listeners still kept (tests).
std::size_t CountOnlineListeners();

// The transaction AddTransaction queues, for a given identity.
TransactionMap MakeOnlineTransaction(const std::string& url, const std::string& body, long long id, int step,
                                     Document* document, const std::string& launchURL,
                                     const std::string& getStructureURL, const std::string& headers,
                                     const std::string& errors);

// The runner's message followed by the item's own text for the code: "(" code ")" and the text
// with each "#" as a line break. Items of `errors` are "code=text", separated by ";".
std::string OnlineErrorMessage(long code, const std::string& message, const std::string& errors);

// The value model of the waiting sheet: the progress indicator spins without end; nothing is
// stored.
class OnlineQueryModel {
public:
    bool IsProgressIndeterminate() const { return true; }
    bool CommitAValue() { return true; }
};

// The waiting sheet over a document: a spinning progress indicator and a Cancel button. It ends
// when its listener's answer has been accepted (code 1) or when the user cancels (code 0).
class OnlineQuerySheet {
public:
    explicit OnlineQuerySheet(qkTransactionListener* listener);
    ~OnlineQuerySheet();
    OnlineQuerySheet(const OnlineQuerySheet&) = delete;
    OnlineQuerySheet& operator=(const OnlineQuerySheet&) = delete;

    qkTransactionListener* GetListener() const { return m_listener; }
    const OnlineQueryModel& GetModel() const { return m_model; }
    // The Cancel button.
    void UserCancel();
    // Detaches the listener from its runner and ends the sheet; 0 also leaves the waiting table.
    void EndWithCode(int code);
    bool IsShowing() const { return m_showing; }
    void SetShowing(bool showing) { m_showing = showing; }

private:
    qkTransactionListener* m_listener;
    OnlineQueryModel m_model;
    bool m_showing = false;
    bool m_ended = false;
};

// What shows the sheet on the screen (the GTK front end installs one; headless has none) and
// takes it down again. Main thread.
struct OnlineSheetPresenter {
    std::function<void(OnlineQuerySheet&, Document*)> show;
    std::function<void(OnlineQuerySheet&)> hide;
};
void SetOnlineSheetPresenter(OnlineSheetPresenter presenter);

// Puts up the waiting sheet for the listener over the front document.
void DoOnlineTransaction(qkTransactionListener* listener);
// Ends the sheet that waits for the listener, if any.
void OnlineTransactionFinished(qkTransactionListener* listener);
// No further transactions reach the listener.
void ReleaseOnlineTransaction(qkTransactionListener* listener);
// The sheet waiting for the listener, or null.
OnlineQuerySheet* WaitingSheetFor(const qkTransactionListener* listener);

// Where the listener opens pages: the user's web browser by default (http and https only).
using OnlineURLOpener = std::function<void(const std::string& url)>;
void SetOnlineURLOpener(OnlineURLOpener opener);
// Opens the page; throws MacError when it cannot be opened.
void OpenOnlineURL(const std::string& url);

// The hot-link palette: whenever the chemistry of the front drawing's selection (or of the whole
// drawing when nothing is selected) changes, the structure goes to a structure-search web
// service as a SOAP request through the web-service runner; the palette shows a waiting page,
// then the page the service answers with. The service also says how long to leave between two
// searches. Main thread only.
#pragma once

#include "MacBrowserModel.h"

#include "qkMonoThreadRunner.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Document;
class ZvSelection;

inline constexpr const char* kHotlinkPaletteID = "HOTLINKBROWSERID";
inline constexpr const char* kHotlinkPaletteName = "Derrowind HotLink";
inline constexpr const char* kHotlinkActivationKey = "Hotlink Activation";
inline constexpr const char* kHotlinkBaseURLKey = "hotlinkBaseURL";
// The identity of every search's transaction.
inline constexpr long long kHotlinkTransactionID = 100000;
// The identifier sent as the serial number: this program sends none.
inline constexpr const char* kHotlinkSerialNumber = "0";
// At most this many fragments are searched.
inline constexpr int kHotlinkMaxFragments = 16;

// Where the service lives: "https" (no "://"), the server and the path from its "/".
struct HotlinkAddress {
    std::string protocol;
    std::string server;
    std::string path;
    unsigned long port = 80;
    // protocol + "://" + server + path.
    std::string Namespace() const { return protocol + "://" + server + path; }
};
// Splits the base URL at its first "://" and at the first "/" after it; the alternatives replace
// the protocol (an alternative "http" takes port 80) and the server when they are not empty. None
// for a base URL without "://".
std::optional<HotlinkAddress> SplitHotlinkBaseURL(const std::string& baseURL, const std::string& alternativeProtocol,
                                                  const std::string& alternativeServer);
// The SOAP request, every line ended by a blank, CR and LF.
std::string MakeHotlinkRequest(const std::string& ns, const std::string& serialNumber, const std::string& queryID,
                               const std::string& sessionID, const std::string& structure);
// The transaction of one search.
TransactionMap MakeHotlinkTransaction(const HotlinkAddress& address, const std::string& request);

// What a reply shows: the text, its kind and the period the service asks for (none when it gave
// none that reads as a number).
struct HotlinkAnswer {
    std::string text;
    int kind = kMIMETypePlainText;
    std::optional<double> period;
};
HotlinkAnswer ReadHotlinkReply(const std::string& reply);

class DatabaseGatewayToolBar;

// The search object: registered with the web-service runner, it takes the answers of transaction
// 100000 and shows them on its palette.
class DBWebServiceThread : public qkTransactionListener {
public:
    explicit DBWebServiceThread(DatabaseGatewayToolBar* palette);
    ~DBWebServiceThread() override;

    void Activate(bool on);
    bool IsActive() const { return m_active; }
    // One look at the document (may be null).
    void Update(Document* document);
    void AcceptTransaction(TransactionMap& transaction) override;
    // 1 when the transaction was this search's, else 0.
    int Accept(TransactionMap& transaction);
    const std::string& GetSessionID() const { return m_sessionID; }

    static std::string SGetPreferencePath();
    static std::string SGetPreferenceSection(const std::string& name);
    // Forgets the selection looked at last.
    static void Reset();

private:
    void Search(const ZvSelection& selection);

    DatabaseGatewayToolBar* m_palette;
    bool m_active = false;
    std::string m_sessionID;
};

class DatabaseGatewayToolBar : public MacBrowserModel {
public:
    DatabaseGatewayToolBar();
    ~DatabaseGatewayToolBar() override;

    // The palette exists and searches only while "Hotlink Activation" is on.
    static bool IsDatabaseGatewayToolBarAvailable();
    // The platform half, with its start and waiting pages when the items folders have them.
    static std::shared_ptr<DatabaseGatewayToolBar> SCreate();

    bool IsDockable() const override { return false; }
    virtual void SetSearchPeriod(double seconds);
    virtual void MarkSearch();
    virtual bool CanResize() const { return true; }
    virtual int GetControlWebBrowser() { return 1; }
    virtual int NavigateToFile(const std::shared_ptr<FileReference>&) { return 0; }
    double GetNextSearch() const { return m_lastSearch + m_searchPeriod; }
    double GetSearchPeriod() const { return m_searchPeriod; }

    DBWebServiceThread& GetSearch() { return *m_search; }

private:
    double m_searchPeriod = 0;
    double m_lastSearch = 0;
    std::unique_ptr<DBWebServiceThread> m_search;
};

class DatabaseGatewayToolBarMac : public DatabaseGatewayToolBar {
public:
    // The idle timer's step: a look at the front document, then the timer is kept back until the
    // next search is due.
    void OnIdle() override;
    void Show(bool show) override;
    void SetContent(const std::string& text, int kind) override;
};

// The HotLink folder's start ("HotLink.htm") and waiting ("Wait.htm") pages; none when missing.
std::shared_ptr<FileReference> GetHotlinkStartFile();
std::shared_ptr<FileReference> GetHotlinkWaitFile();

// Adds the palette to the current GUI context when the preference allows it (start-up).
void AddHotlinkPalette();

#include "DatabaseGatewayToolBar.h"

#include "OnlineMenu.h"

#include "CwFile.h"
#include "Document.h"
#include "FileReference.h"
#include "GuiContext.h"
#include "GuiXml.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "PreferenceStore.h"
#include "SOAPClient.h"
#include "SpecialFolders.h"
#include "WebServiceRunner.h"
#include "ZVGroupLikeThing.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvViewService.h"
#include "qkStringUtils.h"

#include "compatTextEncoding.h"
#include "compatTicks.h"

#include <filesystem>

namespace {

// The chemistry stamp of the selection looked at last (0: none).
std::int32_t sPreviousSelection = 0;

double TickSeconds() { return compat::TickCount() / 60.0; }

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool IsUTF8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 1
            : (byte >> 5) == 6                 ? 2
            : (byte >> 4) == 14                ? 3
            : (byte >> 3) == 30                ? 4
                                               : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2)
                return false;
        i += length;
    }
    return true;
}

std::string Localized(const char* key)
{
    return ToolbarContext::Context::SGetLocalizedText(key).value_or(std::string());
}

std::shared_ptr<FileReference> HotlinkFile(const std::string& name)
{
    std::vector<CwFile> folders;
    if (GetSupportingFolders("HotLink", folders, false) != 0)
        return {};
    for (const CwFile& folder : folders) {
        const std::string path = folder.GetFullPathNameForExternC();
        std::error_code error;
        if (path.empty() || !std::filesystem::is_regular_file(std::filesystem::path(path) / name, error))
            continue;
        return FileReference::SCreate(
            FileReference::SConvertStringToUniString((std::filesystem::path(path) / name).string()));
    }
    return {};
}

}  // namespace

std::optional<HotlinkAddress> SplitHotlinkBaseURL(const std::string& baseURL, const std::string& alternativeProtocol,
                                                  const std::string& alternativeServer)
{
    const std::size_t separator = baseURL.find("://");
    if (separator == std::string::npos)
        return std::nullopt;
    HotlinkAddress address;
    address.protocol = baseURL.substr(0, separator);
    const std::string rest = baseURL.substr(separator + 3);
    const std::size_t slash = rest.find('/');
    address.server = rest.substr(0, slash);
    address.path = slash == std::string::npos ? std::string("/") : rest.substr(slash);
    address.port = address.protocol == "https" ? 443 : 80;
    if (!alternativeProtocol.empty()) {
        address.protocol = alternativeProtocol;
        if (alternativeProtocol == "http")
            address.port = 80;
    }
    if (!alternativeServer.empty())
        address.server = alternativeServer;
    return address;
}

std::string MakeHotlinkRequest(const std::string& ns, const std::string& serialNumber, const std::string& queryID,
                               const std::string& sessionID, const std::string& structure)
{
    static const char* const kLines[] = {
        "<soapenv:Envelope",
        "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"",
        "xmlns:liv=\"NS\">",
        "<soapenv:Header/>",
        "<soapenv:Body>",
        "<liv:doDBStructureSearch>",
        "<liv:clientProgram>ZELVANE</liv:clientProgram>",
        "<liv:version>14.0.0.117</liv:version>",
        "<liv:serialNum>MySerialNumber</liv:serialNum>",
        "<liv:queryID>MyGUID</liv:queryID>",
        "<liv:sessionID>MySessionGUID</liv:sessionID>",
        "<liv:structFormat>BASE64_ZVX</liv:structFormat>",
        "<liv:structString>MyStructure</liv:structString>",
        "<liv:searchType>EXACT</liv:searchType>",
        "</liv:doDBStructureSearch>",
        "</soapenv:Body>",
        "</soapenv:Envelope>",
    };
    std::string request;
    for (const char* line : kLines) {
        std::string text = line;
        if (const std::size_t at = text.find("\"NS\""); at != std::string::npos)
            text.replace(at + 1, 2, ns);
        request += text + " \r\n";
    }
    // Each placeholder at its first occurrence, in this order.
    const std::pair<const char*, const std::string*> replacements[] = {{"MySerialNumber", &serialNumber},
                                                                       {"MyGUID", &queryID},
                                                                       {"MySessionGUID", &sessionID},
                                                                       {"MyStructure", &structure}};
    for (const auto& [placeholder, value] : replacements)
        if (const std::size_t at = request.find(placeholder); at != std::string::npos)
            request.replace(at, std::char_traits<char>::length(placeholder), *value);
    return request;
}

TransactionMap MakeHotlinkTransaction(const HotlinkAddress& address, const std::string& request)
{
    TransactionMap transaction;
    transaction["WebServiceContentTypeKey"] = kTransactionContentXML;
    transaction["WebServiceProtocolKey"] = address.protocol + "://";
    transaction["WebServiceDomainKey"] = address.server;
    transaction["WebServiceSubPathKey"] = address.path + "StructureWService.asmx";
    transaction["WebServicePortKey"] = address.port;
    transaction[kUniqueTransactionIDKey] = kHotlinkTransactionID;
    transaction["WebServiceBehaviorKey"] = 0L;
    transaction["WebServiceInputKey"] = request;
    transaction["WebServceSOAPActionKey"] = "\"" + address.Namespace() + "doDBStructureSearch\"";
    return transaction;
}

HotlinkAnswer ReadHotlinkReply(const std::string& reply)
{
    HotlinkAnswer answer;
    answer.text = reply;
    if (StartsWith(reply, "<?xml")) {
        const std::shared_ptr<LiteXMLParser> parser = LiteXMLParser::SCreate(reply);
        const int count = parser ? parser->CountSubElements() : 0;
        for (int i = 0; i < count; ++i) {
            const std::shared_ptr<LiteXMLNode> element = parser->GetNthElement(i);
            if (!element || element->GetName() != "soap:Envelope")
                continue;
            double period = 0;
            const std::optional<std::string> periodText = element->GetContent("soap:Header.ServerInfo.serverPeriod");
            if (periodText && qk::IsReal(*periodText, &period))
                answer.period = period;
            answer.text = element->GetContent("soap:Body.doDBStructureSearchResponse.doDBStructureSearchResult.payLoad")
                              .value_or(std::string());
            break;
        }
    }
    answer.kind = StartsWith(answer.text, "<html") ? kMIMETypeHTML
        : StartsWith(answer.text, "<?xml")         ? kMIMETypeXML
                                                   : kMIMETypePlainText;
    return answer;
}

// ---- the search object ----

DBWebServiceThread::DBWebServiceThread(DatabaseGatewayToolBar* palette)
    : m_palette(palette)
    , m_sessionID(WebServiceRunner::SGetGUID())
{
    // Every search answers under the first identity the shared counter hands out: take it here,
    // so that no other listener is ever given it.
    while (GetNextTransactionID() < kHotlinkTransactionID) { }
    WebServiceRunner::SAddListener(this);
}

DBWebServiceThread::~DBWebServiceThread() { LeaveBroadcasters(); }

std::string DBWebServiceThread::SGetPreferencePath() { return std::string("ToolBars:") + kHotlinkPaletteName + ":"; }

std::string DBWebServiceThread::SGetPreferenceSection(const std::string& name) { return SGetPreferencePath() + name; }

void DBWebServiceThread::Reset() { sPreviousSelection = 0; }

void DBWebServiceThread::Activate(bool on)
{
    if (!DatabaseGatewayToolBar::IsDatabaseGatewayToolBarAvailable()) {
        m_active = false;
        return;
    }
    if (on == m_active)
        return;
    if (on)
        WebServiceRunner::SHandleStartup();
    m_active = on;
}

void DBWebServiceThread::Update(Document* document)
{
    if (!m_active)
        return;
    if (!document) {
        m_palette->NavigateToFile(GetHotlinkStartFile());
        return;
    }
    if (document->IsEditingTitle())
        return;
    ZvLassoedOnly* lassoed = document->LassoedOnly();
    ZvSelection* all = document->AllObjects();
    if (!lassoed || !all)
        return;
    const ZvSelection* chosen = all;
    if (lassoed->GetNumItemsLassoed() > 0 && !lassoed->ContainsAllObjects())
        chosen = lassoed;
    const std::int32_t stamp = chosen->GetChemistryRefCon();
    if (stamp == sPreviousSelection)
        return;
    sPreviousSelection = stamp;
    if (all->GetObjects().empty()) {
        m_palette->NavigateToFile(GetHotlinkStartFile());
        return;
    }
    if (static_cast<int>(chosen->RefreshCachedFragments().size()) >= kHotlinkMaxFragments) {
        if (sPreviousSelection != 0)
            m_palette->NavigateToFile(GetHotlinkStartFile());
        return;
    }
    const auto& partial = chosen->RefreshCachedPartialFragments();
    if (partial.empty()) {
        Search(*chosen);
        return;
    }
    // A structure is searched whole, even when only part of it is selected.
    ZVObjectSet<ZVObject*> objects = chosen->GetObjects();
    for (const auto& [fragment, held] : partial)
        if (fragment)
            static_cast<const ZVGroupLikeThing*>(fragment)->GetAllContainedObjects(objects);
    const ZvSetSelection whole(chosen->GetObjectsPage(), objects, false);
    Search(whole);
}

void DBWebServiceThread::Search(const ZvSelection& selection)
{
    const std::string structure = CopyAsBase64ZVX(selection, false);
    auto& analyzer = const_cast<MoleculeAnalyzer&>(selection.GetAnalyzer());
    if (structure.empty() || analyzer.GetFormula().empty())
        return;
    const std::optional<HotlinkAddress> address =
        SplitHotlinkBaseURL(ZvServices::Preferences()->GetPrefString(kHotlinkBaseURLKey),
                            Localized("ALTERNATIVE_HOTLINK_PROTOCOL"), Localized("ALTERNATIVE_HOTLINK_SERVER"));
    // A base address that does not split names no service: nothing is sent.
    if (!address)
        return;
    const std::string request = MakeHotlinkRequest(address->Namespace(), kHotlinkSerialNumber,
                                                   WebServiceRunner::SGetGUID(), m_sessionID, structure);
    m_palette->SetContent({}, kMIMETypeHTML);
    m_palette->MarkSearch();
    WebServiceRunner::SAddTransaction(MakeHotlinkTransaction(*address, request), true);
}

void DBWebServiceThread::AcceptTransaction(TransactionMap& transaction) { static_cast<void>(Accept(transaction)); }

int DBWebServiceThread::Accept(TransactionMap& transaction)
{
    const auto id = transaction.find(kUniqueTransactionIDKey);
    const long long* value = id == transaction.end() ? nullptr : boost::any_cast<long long>(&id->second);
    if (!value || *value != kHotlinkTransactionID)
        return 0;
    if (const auto* error = FindTransactionValue<std::string>(transaction, "WebServiceErrorStringKey")) {
        m_palette->SetContent(*error, kMIMETypePlainText);
        return 1;
    }
    const auto* reply = FindTransactionValue<std::string>(transaction, "WebServiceReplyKey");
    if (!reply)
        return 1;
    const HotlinkAnswer answer = ReadHotlinkReply(*reply);
    m_palette->SetContent(answer.text, answer.kind);
    if (answer.period && *answer.period >= 0)
        m_palette->SetSearchPeriod(*answer.period);
    return 1;
}

// ---- the palette ----

DatabaseGatewayToolBar::DatabaseGatewayToolBar()
    : MacBrowserModel(kHotlinkPaletteID, kHotlinkPaletteName, DBWebServiceThread::SGetPreferenceSection("Application"))
    , m_search(std::make_unique<DBWebServiceThread>(this))
{
    SetStartShowing(false);
}

DatabaseGatewayToolBar::~DatabaseGatewayToolBar() = default;

bool DatabaseGatewayToolBar::IsDatabaseGatewayToolBarAvailable()
{
    const std::string section = DBWebServiceThread::SGetPreferenceSection("Application");
    return ReadPrefVariant(kHotlinkActivationKey, ZVVariant(true), section.c_str()).AsBool();
}

std::shared_ptr<DatabaseGatewayToolBar> DatabaseGatewayToolBar::SCreate()
{
    auto palette = std::make_shared<DatabaseGatewayToolBarMac>();
    if (std::shared_ptr<FileReference> wait = GetHotlinkWaitFile())
        palette->SetWaitFile(std::move(wait));
    return palette;
}

void DatabaseGatewayToolBar::SetSearchPeriod(double seconds)
{
    if (seconds != m_searchPeriod)
        m_searchPeriod = seconds;
}

void DatabaseGatewayToolBar::MarkSearch() { m_lastSearch = TickSeconds(); }

void DatabaseGatewayToolBarMac::OnIdle()
{
    GetSearch().Update(ZvServices::View()->FrontDocument());
    SetNextCallbackTime(GetNextSearch());
}

void DatabaseGatewayToolBarMac::Show(bool show)
{
    if (IsShowing() == show)
        return;
    GetSearch().Activate(show);
    MacBrowserModel::Show(show);
    if (show) {
        DBWebServiceThread::Reset();
        OnIdle();
    }
}

void DatabaseGatewayToolBarMac::SetContent(const std::string& text, int kind)
{
    // Answers are UTF-8 already (the XML reader made them so); only text that is not is read in
    // the legacy encoding, which would otherwise double-encode every accented letter.
    std::string utf8 = text;
    if (!IsUTF8(text))
        utf8 = compat::ConvertToUTF8(compat::kTextEncodingMacRoman, text, text.size() * 4 + 16).value_or(std::string());
    MacBrowserModel::SetContent(utf8, kind);
}

std::shared_ptr<FileReference> GetHotlinkStartFile() { return HotlinkFile("HotLink.htm"); }
std::shared_ptr<FileReference> GetHotlinkWaitFile() { return HotlinkFile("Wait.htm"); }

void AddHotlinkPalette()
{
    if (!ToolbarContext::Context::SGetCurrentContext() || !DatabaseGatewayToolBar::IsDatabaseGatewayToolBarAvailable())
        return;
    const std::shared_ptr<DatabaseGatewayToolBar> palette = DatabaseGatewayToolBar::SCreate();
    ToolbarContext::Context::SAddToolbar(palette);
    palette->SetStartFile(GetHotlinkStartFile());
}

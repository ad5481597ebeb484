/*
 * Tests the structure search behind the palette, from splitting the service address and building
 * the SOAP request to reading the reply and showing it. The first tests call the free functions
 * directly. Those on the Hotlink fixture drive a palette's search object, mostly through
 * Recording, which notes what it is asked to show. The last test sends a request over HTTP to a
 * local server and feeds the answered transaction to the palette, joining the steps that the
 * others check apart.
 */
#include "DatabaseGatewayToolBar.h"

#include "AppModelTestBed.h"
#include "GuiContext.h"
#include "LocalHttpServer.h"
#include "PlatformTestSupport.h"
#include "PreferenceStore.h"
#include "SOAPClient.h"
#include "WebServiceRunner.h"

#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatTicks.h"

#include <gtest/gtest.h>

namespace {

using webtest::LocalHttpServer;
using webtest::ReceivedRequest;
using webtest::Response;

TEST(HotlinkAddress, TheBaseURLSplitsAtItsSchemeAndFirstSlash)
{
    const struct {
        const char* base;
        const char* protocol;
        const char* server;
        std::optional<std::string> namespaceText;
        unsigned long port;
        const char* alternativeProtocol;
        const char* alternativeServer;
    } cases[] = {
        {"https://search.example.org/hotlink1.0/", "", "", "https://search.example.org/hotlink1.0/", 443, "", ""},
        {"http://s.example.org/a/", "", "", "http://s.example.org/a/", 80, "", ""},
        // A one-letter host, shorter than the protocol.
        {"https://h/p/", "", "", "https://h/p/", 443, "", ""},
        {"https://h/p/", "http", "mirror.example.org", "http://mirror.example.org/p/", 80, "http",
         "mirror.example.org"},
        {"https://h/p/", "ftp", "", "ftp://h/p/", 443, "ftp", ""},
        {"no scheme here", "", "", std::nullopt, 0, "", ""},
    };
    for (const auto& c : cases) {
        const std::optional<HotlinkAddress> address =
            SplitHotlinkBaseURL(c.base, c.alternativeProtocol, c.alternativeServer);
        // Both sides must agree on whether there is an address before either optional is
        // dereferenced; the row with no address then ends at the continue.
        ASSERT_EQ(address.has_value(), c.namespaceText.has_value()) << c.base;
        if (!address)
            continue;
        EXPECT_EQ(address->Namespace(), *c.namespaceText) << c.base;
        EXPECT_EQ(address->port, c.port) << c.base;
    }
}

// The envelope is compared as one exact string, so the space and CRLF that end each line count
// too. The arguments after the namespace land in serialNum, queryID, sessionID and structString,
// in that order.
TEST(HotlinkRequest, TheEnvelopeCarriesTheIdentifiersAndTheStructure)
{
    const std::string request = MakeHotlinkRequest("https://h/p/", "0", "Q-1", "S-2", "QkFTRTY0");
    const std::string expected = "<soapenv:Envelope \r\n"
                                 "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" \r\n"
                                 "xmlns:liv=\"https://h/p/\"> \r\n"
                                 "<soapenv:Header/> \r\n"
                                 "<soapenv:Body> \r\n"
                                 "<liv:doDBStructureSearch> \r\n"
                                 "<liv:clientProgram>ZELVANE</liv:clientProgram> \r\n"
                                 "<liv:version>14.0.0.117</liv:version> \r\n"
                                 "<liv:serialNum>0</liv:serialNum> \r\n"
                                 "<liv:queryID>Q-1</liv:queryID> \r\n"
                                 "<liv:sessionID>S-2</liv:sessionID> \r\n"
                                 "<liv:structFormat>BASE64_ZVX</liv:structFormat> \r\n"
                                 "<liv:structString>QkFTRTY0</liv:structString> \r\n"
                                 "<liv:searchType>EXACT</liv:searchType> \r\n"
                                 "</liv:doDBStructureSearch> \r\n"
                                 "</soapenv:Body> \r\n"
                                 "</soapenv:Envelope> \r\n";
    EXPECT_EQ(request, expected);

    const TransactionMap transaction = MakeHotlinkTransaction(*SplitHotlinkBaseURL("https://h/p/", "", ""), request);
    // The port is written into the URL that is called, but not into the SOAP action, which is the
    // namespace plus the method name inside quotes.
    EXPECT_EQ(WebServiceURL(transaction), "https://h:443/p/StructureWService.asmx");
    EXPECT_EQ(boost::any_cast<std::string>(transaction.at("WebServceSOAPActionKey")),
              "\"https://h/p/doDBStructureSearch\"");
    // any_cast by value throws on any other stored type, so this checks that the id is a long long
    // as well as its number.
    EXPECT_EQ(boost::any_cast<long long>(transaction.at(kUniqueTransactionIDKey)), kHotlinkTransactionID);
    EXPECT_EQ(boost::any_cast<TransactionContentType>(transaction.at("WebServiceContentTypeKey")),
              kTransactionContentXML);
}

// Both arguments go in as they are, so markup in the payload has to arrive escaped, as
// "&lt;p&gt;", or it would become part of the envelope's own XML.
std::string Envelope(const std::string& period, const std::string& payload)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Header><ServerInfo><serverPeriod>" +
        period +
        "</serverPeriod></ServerInfo></soap:Header><soap:Body><doDBStructureSearchResponse>"
        "<doDBStructureSearchResult><payLoad>" +
        payload + "</payLoad></doDBStructureSearchResult></doDBStructureSearchResponse></soap:Body></soap:Envelope>";
}

// A payload is unescaped and its kind is judged from the resulting text, so "&lt;html&gt;" comes
// out as HTML although the envelope is XML. A period of "2.5" reads as 2.5, while "soon" gives
// none and leaves the payload intact.
TEST(HotlinkReply, ThePayloadAndPeriodAreReadFromTheEnvelope)
{
    const struct {
        std::string reply;
        std::string text;
        int kind;
        std::optional<double> period;
    } cases[] = {
        {Envelope("30", "&lt;html&gt;&lt;p&gt;hit&lt;/p&gt;"), "<html><p>hit</p>", kMIMETypeHTML, 30.0},
        {Envelope("soon", "no hits"), "no hits", kMIMETypePlainText, std::nullopt},
        {Envelope("2.5", "&lt;?xml version=\"1.0\"?&gt;&lt;r/&gt;"), "<?xml version=\"1.0\"?><r/>", kMIMETypeXML, 2.5},
        // Not XML, XML without an envelope, XML that does not parse: the reply itself.
        {"<html>plain page</html>", "<html>plain page</html>", kMIMETypeHTML, std::nullopt},
        {"<?xml version=\"1.0\"?><other/>", "<?xml version=\"1.0\"?><other/>", kMIMETypeXML, std::nullopt},
        {"<?xml version=\"1.0\"?><soap:Envelope><unclosed>", "<?xml version=\"1.0\"?><soap:Envelope><unclosed>",
         kMIMETypeXML, std::nullopt},
        {"Server busy", "Server busy", kMIMETypePlainText, std::nullopt},
    };
    for (const auto& c : cases) {
        const HotlinkAnswer answer = ReadHotlinkReply(c.reply);
        EXPECT_EQ(answer.text, c.text) << c.reply;
        EXPECT_EQ(answer.kind, c.kind) << c.reply;
        EXPECT_EQ(answer.period, c.period) << c.reply;
    }
    std::string deep = "<?xml version=\"1.0\"?>";
    // A hundred thousand open elements that are never closed: reading them must neither exhaust
    // the stack, as one nested call for each level might, nor change the text that is handed back.
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    EXPECT_EQ(ReadHotlinkReply(deep).text, deep);
}

// The palette with what it was asked to show.
class Recording : public DatabaseGatewayToolBar {
public:
    void SetContent(const std::string& text, int kind) override { shown.emplace_back(kind, text); }
    // Counts the request and reports 0 without loading a file, so a test can tell a start page
    // from content passed to SetContent.
    int NavigateToFile(const std::shared_ptr<FileReference>&) override
    {
        ++startPages;
        return 0;
    }
    std::vector<std::pair<int, std::string>> shown;
    int startPages = 0;
};

// Gives each test a headless backend, a preference sandbox, test services and a current toolbar
// context. Member order matters: the backend is chosen first, and the sandbox and services exist
// before the constructor body creates the context.
class Hotlink : public ::testing::Test {
protected:
    Hotlink()
        : headless(compat::UseHeadlessBackend())
    {
        ToolbarContext::Context::SSetCurrentContext(nullptr);
        context = ToolbarContext::Context::SCreate(30);
        ToolbarContext::Context::SSetCurrentContext(context);
    }
    // Clears the global current context while the members still exist, so it does not refer to
    // this test's context once the services and sandbox are gone.
    ~Hotlink() override { ToolbarContext::Context::SSetCurrentContext(nullptr); }
    compat::Headless& headless;
    // "Hotlink Activation" is read from the preference files: the user's own are never seen.
    platformtest::Sandbox sandbox{"hotlink"};
    testbed::TestServices services;
    std::shared_ptr<ToolbarContext::Context> context;
};

// Feeds the search four transactions. One with the next id is refused with 0 and shows nothing. A
// failed one shows its error string as plain text, an answered one shows its payload as HTML, and
// one with neither error nor reply is accepted but shows nothing, which leaves two records.
TEST_F(Hotlink, TheSearchTakesOnlyItsOwnAnswers)
{
    Recording palette;
    // The search's identity is never handed to another listener.
    EXPECT_GT(qkTransactionListener::GetNextTransactionID(), kHotlinkTransactionID);
    TransactionMap other{{kUniqueTransactionIDKey, kHotlinkTransactionID + 1},
                         {"WebServiceReplyKey", std::string("<html>x</html>")}};
    EXPECT_EQ(palette.GetSearch().Accept(other), 0);
    TransactionMap failed{{kUniqueTransactionIDKey, kHotlinkTransactionID}};
    WriteWebServiceError(failed, -5, "The host cannot be reached.");
    EXPECT_EQ(palette.GetSearch().Accept(failed), 1);
    TransactionMap answered{{kUniqueTransactionIDKey, kHotlinkTransactionID},
                            {"WebServiceReplyKey", Envelope("30", "&lt;html&gt;hit")}};
    EXPECT_EQ(palette.GetSearch().Accept(answered), 1);
    TransactionMap empty{{kUniqueTransactionIDKey, kHotlinkTransactionID}};
    EXPECT_EQ(palette.GetSearch().Accept(empty), 1);
    EXPECT_EQ(palette.shown,
              (std::vector<std::pair<int, std::string>>{{kMIMETypePlainText, "The host cannot be reached."},
                                                        {kMIMETypeHTML, "<html>hit"}}));
    EXPECT_EQ(palette.GetSearchPeriod(), 30);
    // The period of 30 came from the answered envelope. Ticks are sixtieths of a second, so a mark
    // at tick 600 puts the next search at 10 + 30 = 40 seconds.
    palette.MarkSearch();
    EXPECT_DOUBLE_EQ(palette.GetNextSearch(), compat::TickCount() / 60.0 + 30);
}

// Follows the start page count through the cases: an inactive search leaves it at 0, an active one
// without a document raises it to 1, and a document with a blank page raises it to 2.
TEST_F(Hotlink, WithoutADrawingTheStartPageIsAsked)
{
    Recording palette;
    palette.GetSearch().Update(nullptr);
    EXPECT_EQ(palette.startPages, 0);  // inactive
    palette.GetSearch().Activate(true);
    // Activation can be refused by a preference, and the counts below would mean nothing with an
    // inactive search, so the test stops here in that case.
    ASSERT_TRUE(palette.GetSearch().IsActive());
    palette.GetSearch().Update(nullptr);
    EXPECT_EQ(palette.startPages, 1);
    testbed::TestDocument document;
    document.NewPage();
    DBWebServiceThread::Reset();
    palette.GetSearch().Update(&document);
    EXPECT_EQ(palette.startPages, 2);
    // The same (unchanged) drawing is not looked at again.
    palette.GetSearch().Update(&document);
    EXPECT_EQ(palette.startPages, 2);
    EXPECT_TRUE(palette.shown.empty());
}

// Uses the Mac palette itself because its Show is what ties the search and the idle timer to
// visibility. The second half writes the preference as false, which lands in the fixture's
// sandbox, and then expects even a direct Activate(true) to be refused.
TEST_F(Hotlink, ShowingThePaletteActivatesTheSearchAndLooksAgain)
{
    DatabaseGatewayToolBarMac palette;
    EXPECT_FALSE(palette.GetSearch().IsActive());
    palette.Show(true);
    EXPECT_TRUE(palette.GetSearch().IsActive());
    EXPECT_TRUE(palette.HasIdleTimer());
    palette.Show(false);
    EXPECT_FALSE(palette.GetSearch().IsActive());
    EXPECT_FALSE(palette.HasIdleTimer());
    // Turned off in its preference, the palette never searches.
    WritePrefVariant(kHotlinkActivationKey, ZVVariant(false),
                     DBWebServiceThread::SGetPreferenceSection("Application").c_str());
    EXPECT_FALSE(DatabaseGatewayToolBar::IsDatabaseGatewayToolBarAvailable());
    palette.GetSearch().Activate(true);
    EXPECT_FALSE(palette.GetSearch().IsActive());
}

TEST_F(Hotlink, TheRequestReachesTheServiceAsSoap)
{
    // Declared before the server, whose handler writes to it by reference, so it is destroyed
    // after the server.
    ReceivedRequest seen;
    LocalHttpServer server([&](const ReceivedRequest& request) {
        seen = request;
        return Response(200, "OK", Envelope("12", "&lt;html&gt;&lt;p&gt;Benzene&lt;/p&gt;"),
                        "Content-Type: text/xml\r\n");
    });
    const std::optional<HotlinkAddress> address =
        SplitHotlinkBaseURL("http://127.0.0.1:" + std::to_string(server.Port()) + "/hotlink/", "", "");
    ASSERT_TRUE(address);
    HotlinkAddress local = *address;
    // The port travels in its own key.
    local.server = "127.0.0.1";
    local.port = static_cast<unsigned long>(server.Port());
    // The namespace is taken after the host has been replaced, so the request body and the
    // soapaction expected below are built from the same text.
    TransactionMap transaction =
        MakeHotlinkTransaction(local, MakeHotlinkRequest(local.Namespace(), "0", "Q", "S", "QUJD"));
    WebServiceRunner runner;
    // Called directly rather than queued: when it returns, the server has filled seen and the
    // reply is in this same transaction, ready for Accept.
    ASSERT_TRUE(runner.HandleTransaction(transaction));
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/hotlink/StructureWService.asmx");
    EXPECT_EQ(seen.Header("soapaction"), "\"" + local.Namespace() + "doDBStructureSearch\"");
    EXPECT_NE(seen.body.find("<liv:structString>QUJD</liv:structString>"), std::string::npos);
    Recording palette;
    EXPECT_EQ(palette.GetSearch().Accept(transaction), 1);
    // Stops the test unless there is exactly one record, since the next line indexes it.
    ASSERT_EQ(palette.shown.size(), 1u);
    EXPECT_EQ(palette.shown[0], std::make_pair(int(kMIMETypeHTML), std::string("<html><p>Benzene</p>")));
    EXPECT_EQ(palette.GetSearchPeriod(), 12);
}

}  // namespace

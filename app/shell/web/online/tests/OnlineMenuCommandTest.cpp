/*
 * Drives OnlineMenu through a whole command: a menu item given as properties, the request it
 * sends, and the alert or web page that follows. Run hangs the properties on one command number
 * and calls OnlineMenu with the fixture's document; Deliver then ticks the shared WebServiceRunner
 * until a visible result appears. The outside world is replaced by objects that record what
 * reaches them, such as alerts, questions, opened addresses and HTTP requests, and the tests
 * compare those records. The opener, the dialog hook, the command data, the current context and
 * the document list are process-wide, so the fixture undoes its changes to them when a test ends.
 */
#include "OnlineMenu.h"
#include "OnlineTransactions.h"

#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "ErrorReporting.h"
#include "GuiCommands.h"
#include "GuiContext.h"
#include "GuiXml.h"
#include "LocalHttpServer.h"
#include "MacError.h"
#include "PlatformTestSupport.h"
#include "PreferenceItems.h"
#include "ResourceStrings.h"
#include "RxnScheme.h"
#include "WebServiceRunner.h"

#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <ostream>
#include <thread>

namespace {

using testbed::Connect;
using testbed::Make;
using testbed::TestAtom;
using webtest::LocalHttpServer;
using webtest::ReceivedRequest;
using webtest::Response;

constexpr CommandNumber kItem = 0x6801;

class Alerts : public testbed::TestPlatform {
public:
    short StringAlert(short kind, short id, CwDocument* document, const std::string (&texts)[4]) override
    {
        // Noted before the call is passed on to the base class; of the four texts just the first
        // is kept, as no test here looks at the others.
        shown.push_back({id, texts[0]});
        return TestPlatform::StringAlert(kind, id, document, texts);
    }
    std::vector<std::pair<short, std::string>> shown;
};

// The text-input dialog answers as told; no answer cancels.
class Input : public testbed::TestDialogs {
public:
    std::string GetInputString(const std::string& initial, const std::string& title, const std::string& prompt) override
    {
        // Noted before the throw, so a cancelled question is recorded as well. The parts are
        // joined as initial text, title and prompt: an empty initial text with "Find" and "Name?"
        // gives "|Find|Name?".
        asked.push_back(initial + "|" + title + "|" + prompt);
        if (!answer)
            throw MacError(-128);
        return *answer;
    }
    std::optional<std::string> answer;
    std::vector<std::string> asked;
};

// The reactions the test sets, and the selection written as "SMI~" text.
class Reactions : public testbed::TestReactions {
public:
    std::vector<std::shared_ptr<const RxnScheme>> GetReactionSchemes(const ZvSelection&) override { return schemes; }
    std::vector<std::shared_ptr<const RxnScheme>> schemes;
};
class Formats : public testbed::TestRasters {
public:
    // Knows one format. Another type gets the error -50 with nothing written; "SMI~" gets a fixed
    // text whatever is selected, and its plus sign is what the form-escaping test depends on.
    std::int16_t ConvertTo(std::uint32_t type, const ZvSelection&, std::ostream* out, long, double, double) override
    {
        if (type != compat::FourCC("SMI~"))
            return -50;
        *out << "C[N+](C)=O";
        return 0;
    }
};

// Builds a scheme of the given number of steps, each with one reactant and one product, so the
// step count is what tells one test scheme from another.
std::shared_ptr<const RxnScheme> Scheme(int steps)
{
    auto scheme = std::make_shared<RxnScheme>();
    // A non-null token, not the address of a real ZVObject. Code that receives these schemes may
    // count the entries, but must not follow the pointers.
    static ZVObject* const something = reinterpret_cast<ZVObject*>(&scheme);
    for (int i = 0; i < steps; ++i) {
        auto step = std::make_unique<RxnReactionStep>();
        step->reactants.push_back(something);
        step->products.push_back(something);
        scheme->steps.push_back(std::move(step));
    }
    return scheme;
}

// A local server that records what it was sent and answers with a fixed text.
class Service {
public:
    // The handler captures this, so a Service must stay where it was built. It takes the lock
    // because a request can arrive while the test thread is polling Requests().
    explicit Service(std::string answer)
        : server([this, answer = std::move(answer)](const ReceivedRequest& request) {
            const std::lock_guard<std::mutex> lock(mutex);
            requests.push_back(request);
            return Response(200, "OK", answer);
        })
    {
    }
    // Returns a copy made under the lock, so a caller can index the result while further requests
    // are being added.
    std::vector<ReceivedRequest> Requests()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }
    std::mutex mutex;
    std::vector<ReceivedRequest> requests;
    // Declared last on purpose: the mutex and the list exist before the server can call the
    // handler, and the server is destroyed before them.
    LocalHttpServer server;
};

class OnlineMenuCommand : public ::testing::Test {
protected:
    // Gives the test a fresh toolbar context, records opened pages instead of launching them, and
    // draws two bonded atoms. Nothing is selected yet; tests lasso one or both atoms, and lassoing
    // one leaves the bond cut off.
    OnlineMenuCommand()
        : m_headless(compat::UseHeadlessBackend())
    {
        platformtest::OpenStagedResourcesOnce(TOLVARINE_SOURCE_DATA);
        ToolbarContext::Context::SSetCurrentContext(nullptr);
        context = ToolbarContext::Context::SCreate(30);
        ToolbarContext::Context::SSetCurrentContext(context);
        SetOnlineURLOpener([this](const std::string& url) { opened.push_back(url); });
        // An answer for a document outside this list is dropped, so the document has to be entered
        // before a reply can be reported for it.
        gDocumentList.insert(&document);
        a = Make<TestAtom>(page);
        b = Make<TestAtom>(page);
        Connect(page, *a, *b);
    }
    // This body runs before the members are destroyed, so the hook that captures this and the
    // list's pointer to the document are gone by the time their targets are.
    ~OnlineMenuCommand() override
    {
        SetOnlineURLOpener(nullptr);
        SetSearchKindDialog(nullptr);
        ToolbarContext::Command::SSetAuxDataForCommand(kItem, nullptr);
        ToolbarContext::Context::SSetCurrentContext(nullptr);
        gDocumentList.erase(&document);
    }
    // Replaces the properties of kItem on each call, so one test can run several different items
    // in turn. The status is OnlineMenu's own: 0, -128 for a cancel, or kOneStringError with the
    // text left in GetOneStringError().
    CommandStatus Run(const AuxData::Properties& properties)
    {
        ToolbarContext::Command::SSetAuxDataForCommand(kItem,
                                                       AuxData::SCreate(std::string("Item"), properties, nullptr));
        return OnlineMenu(&document, kItem);
    }
    // Lets the program's runner deliver until no sheet waits or the service has seen `count`
    // requests and answered them.
    void Deliver()
    {
        // Running out of the 20 seconds is not reported here; the caller's next expectations then
        // fail on the empty records.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            WebServiceRunner::Instance().TimerTick();
            // Counts from the start of the test, not of this call: once an alert or a page has
            // been recorded, a second Deliver would return after a single tick.
            if (alerts->shown.size() + opened.size() > 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    compat::Headless& m_headless;
    testbed::TestServices services;
    std::shared_ptr<Alerts> alerts = std::make_shared<Alerts>();
    std::shared_ptr<Input> input = std::make_shared<Input>();
    std::shared_ptr<Reactions> reactions = std::make_shared<Reactions>();
    std::shared_ptr<Formats> formats = std::make_shared<Formats>();
    // These four scopes come after the objects they install and after services, so they are built
    // from finished objects and end before them.
    testbed::ScopedService<ZvPlatformService> m_alerts{ZvServices::Platform(), alerts};
    testbed::ScopedService<ZvDialogService> m_input{ZvServices::Dialogs(), input};
    testbed::ScopedService<ZvReactionService> m_reactions{ZvServices::Reactions(), reactions};
    testbed::ScopedService<ZvFileTypeService> m_formats{ZvServices::FileTypes(), formats};
    std::shared_ptr<ToolbarContext::Context> context;
    testbed::TestDocument document;
    // Refers into document, so it must stay declared after it; the atoms are then made on this
    // page.
    Page& page = document.NewPage();
    TestAtom* a = nullptr;
    TestAtom* b = nullptr;
    std::vector<std::string> opened;
};

TEST_F(OnlineMenuCommand, ALookUpSendsTheEncodedTextAndReportsNoRecords)
{
    Service service("no_records_found");
    // The hex escape stops at Z, which is no hex digit, so the text holds the single byte E9
    // followed by "Z9". In the body the space becomes %20, the slash %2f, the tab %09 and that
    // byte %e9, while letters and digits stay as they are.
    input->answer = std::string("a b/\t\xe9Z9");
    // A structure prefix makes it a look-up even with post data.
    EXPECT_EQ(Run({{"MenuItem", "Find"},
                   {"Prompt", "Name?"},
                   {"PostURL", service.server.URL("/find")},
                   {"PostData", "name="},
                   {"GetStructureURL", service.server.URL("/structure?id=")}}),
              0);
    Deliver();
    // One request and no more: "no_records_found" ends the look-up with an alert, and the
    // structure address is not asked for.
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(service.Requests()[0].body, "name=a%20b%2f%09%e9Z9");
    EXPECT_EQ(input->asked, std::vector<std::string>{"|Find|Name?"});
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].first, kNoRecordsFoundString);
}

TEST_F(OnlineMenuCommand, CancellingTheInputIsSilent)
{
    // With no answer set, Input throws MacError(-128), and OnlineMenu hands that code back as its
    // status instead of showing an alert.
    EXPECT_EQ(Run({{"GetStructureURL", "http://127.0.0.1:1/s?"}, {"PostURL", "http://127.0.0.1:1/"}}), -128);
    EXPECT_TRUE(alerts->shown.empty());
}

TEST_F(OnlineMenuCommand, ReactionChecksStopTheRequest)
{
    a->SetLassoed(true);
    // Two schemes of one step each are too many reactions; a single scheme of three steps is a
    // multi-step reaction. The two cases must give different messages.
    const struct {
        std::vector<std::shared_ptr<const RxnScheme>> schemes;
        std::int16_t message;
    } cases[] = {
        {{Scheme(1), Scheme(1)}, kTooManyReactionsString},
        {{Scheme(3)}, kMultiStepReactionString},
    };
    for (const auto& c : cases) {
        reactions->schemes = c.schemes;
        EXPECT_EQ(Run({{"PostData", "q="}, {"PostURL", "http://127.0.0.1:1/"}}), kOneStringError);
        EXPECT_EQ(GetOneStringError(), Rsrc_GetString(c.message));
        // Guards the comparison above, which would also hold if the resource text were missing and
        // both sides were empty.
        EXPECT_FALSE(GetOneStringError().empty());
    }
}

TEST_F(OnlineMenuCommand, EncipheredHeadersNeedTheirKey)
{
    a->SetLassoed(true);
    // With the password preference removed, an item that has PostHeaders must end in
    // kNoOnlineKeyString, although an atom is selected.
    services.preferences->values.erase(kOnlineEncryptionPasswordPref);
    EXPECT_EQ(Run({{"PostHeaders", "AAAA"}, {"PostURL", "http://127.0.0.1:1/"}}), kOneStringError);
    EXPECT_EQ(GetOneStringError(), Rsrc_GetString(kNoOnlineKeyString));
}

TEST_F(OnlineMenuCommand, AStructureInItsOwnFormatIsFormEscaped)
{
    Service service("http://results/1");
    a->SetLassoed(true);
    b->SetLassoed(true);
    EXPECT_EQ(Run({{"PostData", "mol="},
                   {"InputType", "SMI~"},
                   {"PostURL", service.server.URL("/post")},
                   {"LaunchURL", "http://browse/?"}}),
              0);
    Deliver();
    ASSERT_EQ(service.Requests().size(), 1u);
    // Of the text C[N+](C)=O just the plus is changed, to %2b, since a bare plus in a form body is
    // read as a space. Brackets and the equals sign go through unchanged.
    EXPECT_EQ(service.Requests()[0].body, "mol=C[N%2b](C)=O");
    // The page opened is the LaunchURL with the service's reply put straight after it.
    EXPECT_EQ(opened, std::vector<std::string>{"http://browse/?http://results/1"});
}

TEST_F(OnlineMenuCommand, TheSearchDialogNotesACutSelectionAndPicksTheTarget)
{
    platformtest::Sandbox sandbox("online-proxy");
    LoadPreferences();
    SetPrefString("sciFinderProxyURL", "http://old-proxy/");
    Service service("");
    a->SetLassoed(true);  // its bond is not selected
    std::vector<std::string> shown;
    // Captured by reference, so the same hook cancels on the first run and accepts on the second
    // once this is set to 1.
    int answer = 0;
    // The kind and the proxy go in as the dialog's starting values and come back as the user's
    // choice; a return of 0 means cancel, and what the arguments hold then is not used.
    SetSearchKindDialog([&](const std::string& nib, int& kind, std::string& proxy, const std::string& note) {
        shown.push_back(nib + "|" + std::to_string(kind) + "|" + proxy + "|" + note);
        if (answer == 0)
            return 0;
        kind = 4;
        proxy = "http://new-proxy/";
        return 1;
    });
    const AuxData::Properties item{{"PostData", "s="},
                                   {"InputType", "SMI~"},
                                   {"PostURL", service.server.URL("/search")},
                                   {"Dialog0", "SciFinderSearch"},
                                   {"Target4", "?kind=reactant"}};
    // Cancelling gives -128 without an alert and leaves the stored proxy alone.
    EXPECT_EQ(Run(item), -128);
    EXPECT_TRUE(alerts->shown.empty());
    EXPECT_EQ(GetPrefString("sciFinderProxyURL"), "http://old-proxy/");
    ASSERT_EQ(shown.size(), 1u);
    // The dialog opens with kind 1 and the stored proxy. The note is there because one atom is
    // selected without its bond.
    EXPECT_EQ(shown[0], "SciFinderSearch|1|http://old-proxy/|" + Rsrc_GetString(kCutOffSelectionString));

    answer = 1;
    EXPECT_EQ(Run(item), 0);
    EXPECT_EQ(GetPrefString("sciFinderProxyURL"), "http://new-proxy/");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls the service rather than calling Deliver, because the request itself is checked here
    // and not what its empty reply leads to. No runner tick is needed for the request to go out.
    while (service.Requests().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(service.Requests().size(), 1u);
    // Kind 4 selects the property Target4, whose text is appended to the PostURL: "/search" plus
    // "?kind=reactant".
    EXPECT_EQ(service.Requests()[0].path, "/search?kind=reactant");
}

TEST_F(OnlineMenuCommand, APlainLinkOpensItsPageAndAnEmptyOneDoesNothing)
{
    EXPECT_EQ(Run({{"LaunchURL", "https://example.org/docs"}}), 0);
    // An empty link counts as success and opens nothing, so the record below still holds the first
    // page alone.
    EXPECT_EQ(Run({{"LaunchURL", ""}}), 0);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/docs"});
    EXPECT_EQ(Run({{"LaunchURL", "javascript:alert(1)"}}), kOneStringError);
    // The item still carries the script link that was just refused, so the 0 shows that a null
    // document is dealt with before the link is judged.
    EXPECT_EQ(OnlineMenu(nullptr, kItem), 0);
}

}  // namespace

/*
 * Checks how an online request is described, waited for and answered. AddTransaction gives a
 * listener its request, DoOnlineTransaction starts it and puts up a waiting sheet, and Accept
 * takes the answer map, ends the wait and then opens a page, shows an alert or starts a follow-up.
 * Most tests skip the network and hand Accept a map they built themselves, with the listener's own
 * transaction ID; the last one sends a real request to a local server. The fixture has its own
 * runner, and it records alerts and opened pages.
 */
#include "OnlineTransactions.h"
#include "OnlineQueryWindow.h"

#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "LocalHttpServer.h"
#include "SOAPClient.h"
#include "WebServiceRunner.h"

#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using webtest::LocalHttpServer;
using webtest::ReceivedRequest;
using webtest::Response;

// Alerts with their texts.
class OnlineTransactionsAlerts : public testbed::TestPlatform {
public:
    short StringAlert(short kind, short id, CwDocument* document, const std::string (&texts)[4]) override
    {
        shown.push_back({id, texts[0]});
        return TestPlatform::StringAlert(kind, id, document, texts);
    }
    std::vector<std::pair<short, std::string>> shown;
};

class OnlineTransactions : public ::testing::Test {
protected:
    // m_alerts is built from alerts and relies on services being there already, so the order of
    // the member declarations matters.
    OnlineTransactions()
        : m_headless(compat::UseHeadlessBackend())
        , alerts(std::make_shared<OnlineTransactionsAlerts>())
        , m_alerts(ZvServices::Platform(), alerts)
    {
        SetOnlineURLOpener([this](const std::string& url) { opened.push_back(url); });
    }
    ~OnlineTransactions() override
    {
        SetOnlineURLOpener(nullptr);
        // A presenter set by a test can refer to that test's local counters, so it must not
        // outlast the test.
        SetOnlineSheetPresenter({});
    }
    // Builds the map a finished request would bring back: the listener's ID, step 1, a launch
    // prefix and the reply text. A listener with a different ID must leave it alone.
    TransactionMap Answer(const OnlineTransactionListener& listener, const std::string& reply) const
    {
        TransactionMap answer = MakeOnlineTransaction("http://127.0.0.1:1/", {}, listener.GetTransactionID(), 1,
                                                      nullptr, "http://launch/?", {}, {}, "");
        answer["WebServiceReplyKey"] = reply;
        return answer;
    }

    compat::Headless& m_headless;
    testbed::TestServices services;
    std::shared_ptr<OnlineTransactionsAlerts> alerts;
    testbed::ScopedService<ZvPlatformService> m_alerts;
    // Separate from the program's shared runner: nothing is delivered from it unless a test ticks
    // it.
    WebServiceRunner runner;
    std::vector<std::string> opened;
};

TEST(OnlineTransactionMap, ContentTypeAndHeadersFollowTheHeaderText)
{
    const TransactionMap form = MakeOnlineTransaction("http://h/", "q=1", 7, 1, nullptr, "L", "G", "X-Key: v", "E");
    // any_cast throws unless the stored type matches exactly, so these lines also fix the types:
    // long long for the ID, long for the behaviour and int for the step.
    EXPECT_EQ(boost::any_cast<TransactionContentType>(form.at("WebServiceContentTypeKey")), kTransactionContentForm);
    EXPECT_EQ(boost::any_cast<std::string>(form.at("WebServiceHeadersKey")), "X-Key: v");
    EXPECT_EQ(boost::any_cast<long long>(form.at(kUniqueTransactionIDKey)), 7);
    EXPECT_EQ(boost::any_cast<long>(form.at("WebServiceBehaviorKey")), 0);
    EXPECT_EQ(boost::any_cast<int>(form.at(kOnlineTransactionStepKey)), 1);
    EXPECT_EQ(boost::any_cast<std::string>(form.at(kOnlineTransactionGetStructureURLKey)), "G");

    // Header text that names its own Content-Type suppresses the key, so that the form type is not
    // set beside it.
    const TransactionMap own =
        MakeOnlineTransaction("http://h/", "", 8, 2, nullptr, "", "", "Content-Type: text/xml", "");
    EXPECT_EQ(own.count("WebServiceContentTypeKey"), 0u);
    // Empty header text leaves the key out altogether instead of storing an empty string.
    const TransactionMap bare = MakeOnlineTransaction("http://h/", "", 9, 2, nullptr, "", "", "", "");
    EXPECT_EQ(bare.count("WebServiceHeadersKey"), 0u);
}

TEST(OnlineErrorMessages, TheItemsTextForTheCodeFollowsTheRunnersText)
{
    // The item's errors are code=text pairs parted by semicolons, with # for a line break. A
    // listed code adds the number in brackets and its text to the runner's message, and "404="
    // with no text still adds "(404)". For an unlisted code or unreadable pairs the runner's
    // message stands alone.
    const struct {
        long code;
        const char* errors;
        const char* message;
    } cases[] = {
        {404, "404=Not there.#Try again;500=Broken", "Not Found(404)Not there.\nTry again"},
        {500, "404=Not there;500=Broken", "Not Found(500)Broken"},
        {403, "404=Not there", "Not Found"},
        {404, "404=", "Not Found(404)"},
        {404, "", "Not Found"},
        {404, "junk;;=x", "Not Found"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OnlineErrorMessage(c.code, "Not Found", c.errors), c.message) << c.errors;
}

TEST_F(OnlineTransactions, EachListenerTakesOnlyItsOwnTransaction)
{
    OnlineTransactionListener first(runner);
    OnlineTransactionListener second(runner);
    first.AddTransaction("http://127.0.0.1:1/", {}, 1, nullptr, "http://launch/?", {}, {}, {});
    second.AddTransaction("http://127.0.0.1:1/", {}, 1, nullptr, "http://launch/?", {}, {}, {});
    DoOnlineTransaction(&first);
    DoOnlineTransaction(&second);
    // Carries the second listener's ID. The first must return 0 and go on waiting; the second
    // returns 1, loses its sheet and opens the launch prefix followed by "two".
    TransactionMap answer = Answer(second, "two");
    EXPECT_EQ(first.Accept(answer), 0);
    EXPECT_TRUE(WaitingSheetFor(&first));
    EXPECT_EQ(second.Accept(answer), 1);
    EXPECT_FALSE(WaitingSheetFor(&second));
    EXPECT_EQ(opened, std::vector<std::string>{"http://launch/?two"});
    // The first request is still waiting, so its sheet is ended here, before the listener goes out
    // of scope.
    WaitingSheetFor(&first)->UserCancel();
}

TEST_F(OnlineTransactions, ACancelledSheetDetachesItsListener)
{
    OnlineTransactionListener listener(runner);
    listener.AddTransaction("http://127.0.0.1:1/", {}, 1, nullptr, "http://launch/?", {}, {}, {});
    int shown = 0;
    int hidden = 0;
    // The first function is called when the wait begins and the second when it ends; the counters
    // show that each ran once.
    SetOnlineSheetPresenter({[&](OnlineQuerySheet& sheet, Document*) {
                                 EXPECT_TRUE(sheet.GetModel().IsProgressIndeterminate());
                                 ++shown;
                             },
                             [&](OnlineQuerySheet&) { ++hidden; }});
    DoOnlineTransaction(&listener);
    ASSERT_TRUE(WaitingSheetFor(&listener));
    // The one broadcaster is the runner. Cancelling must remove this link too, or a late answer
    // could still reach the listener.
    EXPECT_EQ(listener.Broadcasters().size(), 1u);
    WaitingSheetFor(&listener)->UserCancel();
    EXPECT_FALSE(WaitingSheetFor(&listener));
    EXPECT_TRUE(listener.Broadcasters().empty());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(OnlineTransactions, TheSheetWindowsCancelButtonEndsTheWait)
{
    InstallOnlineSheetWindows();
    OnlineTransactionListener listener(runner);
    listener.AddTransaction("http://127.0.0.1:1/", {}, 1, nullptr, {}, {}, {}, {});
    // No document, no window: the wait is still kept.
    DoOnlineTransaction(&listener);
    OnlineQuerySheet* sheet = WaitingSheetFor(&listener);
    ASSERT_TRUE(sheet);
    // Built by hand over the waiting sheet, because a request without a document gets no window of
    // its own.
    OnlineQueryWindow window(sheet);
    // The Cancel item has the same effect as UserCancel on the sheet. The wait is over afterwards,
    // so the sheet pointer must not be used again.
    window.CheckItemForExit(OnlineQueryWindow::kCancel);
    EXPECT_TRUE(window.IsClosingItself());
    EXPECT_FALSE(WaitingSheetFor(&listener));
    EXPECT_TRUE(listener.Broadcasters().empty());
}

TEST_F(OnlineTransactions, ErrorsAndAnswersWithoutAPlaceAreReported)
{
    OnlineTransactionListener listener(runner);
    listener.AddTransaction("http://127.0.0.1:1/", {}, 1, nullptr, {}, "http://structure/", {}, "-5=No network#here");
    TransactionMap failed =
        MakeOnlineTransaction("", {}, listener.GetTransactionID(), 1, nullptr, {}, {}, {}, "-5=No network#here");
    // Puts the code and the runner's text into the map. Accept then joins the text, "(-5)" and the
    // item's own message, in which # has become a line break.
    WriteWebServiceError(failed, -5, "The host cannot be reached.");
    EXPECT_EQ(listener.Accept(failed), 1);
    TransactionMap none =
        MakeOnlineTransaction("", {}, listener.GetTransactionID(), 1, nullptr, {}, "http://s/", {}, {});
    // The explicit std::string matters: a bare literal would be stored in the map under another
    // type, and an any_cast to std::string would not find it.
    none["WebServiceReplyKey"] = std::string("no_records_found");
    // Without a document there is nothing to answer into.
    EXPECT_EQ(listener.Accept(none), 1);
    // The one alert belongs to the failed request. The second answer was accepted with 1 but had
    // no document to report to, so it stayed silent.
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0],
              std::make_pair(kOnlineMessageString, std::string("The host cannot be reached.(-5)No network\nhere")));
    EXPECT_TRUE(opened.empty());
}

TEST_F(OnlineTransactions, ALookUpAnswerStartsTheFollowUpForItsStructure)
{
    testbed::TestDocument document;
    document.NewPage();
    // Being in this list is what makes the document count as open. It is a local of this test, so
    // it must also be taken out again before the test ends.
    gDocumentList.insert(&document);
    OnlineTransactionListener listener(runner);
    listener.AddTransaction("http://127.0.0.1:1/", {}, 1, &document, {}, "http://127.0.0.1:1/structure?id=", {}, {});
    TransactionMap none = MakeOnlineTransaction("", {}, listener.GetTransactionID(), 1, &document, {},
                                                "http://127.0.0.1:1/structure?id=", {}, {});
    none["WebServiceReplyKey"] = std::string("no_records_found");
    EXPECT_EQ(listener.Accept(none), 1);
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].first, kNoRecordsFoundString);

    // The first follow-up also lets go of listeners earlier tests left finished; the second is
    // counted against a list that holds only live ones.
    TransactionMap found = none;
    // A copy that differs in its reply alone: a record instead of "no_records_found", which starts
    // a further request and shows no alert.
    found["WebServiceReplyKey"] = std::string("1234");
    EXPECT_EQ(listener.Accept(found), 1);
    const std::size_t kept = CountOnlineListeners();
    EXPECT_GE(kept, 1u);
    EXPECT_EQ(listener.Accept(found), 1);
    // Each follow-up has its own listener, kept in a list outside this test, so one more answer
    // raises the count by exactly one.
    EXPECT_EQ(CountOnlineListeners(), kept + 1);
    EXPECT_EQ(alerts->shown.size(), 1u);

    // Once the document has closed, an answer for it is dropped.
    gDocumentList.erase(&document);
    // Still returns 1, as the answer belongs to this listener, but the number of alerts stays at
    // one.
    EXPECT_EQ(listener.Accept(none), 1);
    EXPECT_EQ(alerts->shown.size(), 1u);
}

TEST_F(OnlineTransactions, AListenerThatOutlivesItsRunnerLetsGoWithoutTouchingIt)
{
    // As a kept follow-up does at exit when its runner's static went first.
    auto own = std::make_unique<WebServiceRunner>();
    auto listener = std::make_unique<OnlineTransactionListener>(*own);
    ASSERT_EQ(listener->Broadcasters().size(), 1u);
    // The runner's end must clear the listener's link to it. The listener's destructor, run two
    // lines further on, then has no runner left to sign off from.
    own.reset();
    EXPECT_TRUE(listener->Broadcasters().empty());
    listener.reset();
}

TEST_F(OnlineTransactions, OnlyWebPagesAreOpened)
{
    OnlineTransactionListener listener(runner);
    TransactionMap answer;
    // No transaction ID is set, and Accept takes such a map all the same, returning 1.
    answer[kOnlineTransactionStepKey] = 1;
    // A file address is refused with an alert in place of opening it.
    answer[kOnlineTransactionLaunchURLKey] = std::string("file:///etc/passwd");
    EXPECT_EQ(listener.Accept(answer), 1);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(alerts->shown.size(), 1u);
    // The scheme is compared without regard to case, and the address is passed on as it stands,
    // with its capitals and its space.
    answer[kOnlineTransactionLaunchURLKey] = std::string("HTTPS://example.org/a b");
    listener.Accept(answer);
    EXPECT_EQ(opened, std::vector<std::string>{"HTTPS://example.org/a b"});
}

TEST_F(OnlineTransactions, AFormRequestGoesOutAndItsAnswerOpensThePage)
{
    ReceivedRequest seen;
    // The request is stored before the response is returned, so it is complete by the time the
    // answer can end the wait.
    LocalHttpServer server([&](const ReceivedRequest& request) {
        seen = request;
        return Response(200, "OK", "CID-42");
    });
    OnlineTransactionListener listener(runner);
    listener.AddTransaction(server.URL("/lookup"), "name=water%20ice", 1, nullptr, "http://browse/?id=", {}, {}, {});
    DoOnlineTransaction(&listener);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The answer reaches the listener through TimerTick, so the loop has to go on ticking until
    // the sheet has gone or 20 seconds are up.
    while (WaitingSheetFor(&listener) && std::chrono::steady_clock::now() < deadline) {
        runner.TimerTick();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(WaitingSheetFor(&listener));
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, "name=water%20ice");
    // The request was added without headers, so the form type applies by default.
    EXPECT_EQ(seen.Header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(opened, std::vector<std::string>{"http://browse/?id=CID-42"});
}

}  // namespace

// The dialogs slot's page setup and print dialogs run on a printing session: an answer given at
// once or later (a sheet on the document's window) reaches the page setup and the print job, a
// session that cannot open reports its error, and the slot's other dialogs stay with the
// provider installed before.

#include "PrintServices.h"

#include "AppModelTestBed.h"
#include "PdfPrintKit.h"
#include "PdfReadBack.h"
#include "PrintTestSupport.h"

#include "AppGlobals.h"
#include "CwPrint.h"
#include "DocumentLayout.h"

#include "compatPlatform.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

using namespace testbed;

// A session whose dialogs answer at once, or keep their completion for the test to answer.
struct DialogScript {
    // When true, the completion runs inside the Run…Dialog call, before that call has returned.
    // When false, it is parked in one of the pending fields and the test runs it later, as an
    // event loop would.
    bool answerAtOnce = true;
    bool accept = true;
    // An empty optional makes an immediate answer echo what the dialog was opened with. Both
    // optionals are read just for immediate answers; a parked completion gets its values from the
    // test that calls it.
    std::optional<PrintPageFormat> format;
    std::optional<PrintJobSettings> settings;
    // The tests take a pending completion out with std::exchange before running it, so the field
    // is already empty while the answer is being handled and the same answer cannot be given
    // twice.
    StlDialogDoneCallback pendingPageSetup;
    JobDialogDoneCallback pendingJob;
    // One entry per dialog run, in order, with a null entry where the dialog was opened without a
    // window to attach to.
    std::vector<compat::Window*> windows;
};

// The session holds a reference to the script, not a copy. The platform owns the script, so
// windows and parked completions can still be read after the session itself has been destroyed.
class DialogSession : public printtest::FakeSession {
public:
    DialogSession(printtest::PrinterState& state, DialogScript& script)
        : FakeSession(state)
        , m_script(script)
    {
    }
    std::int16_t RunPageSetupDialog(const PrintPageFormat& format, compat::Window* window,
                                    StlDialogDoneCallback done) override
    {
        // Recorded before the answer is given, because an immediate answer runs the whole
        // completion before this method returns.
        m_script.windows.push_back(window);
        if (!m_script.answerAtOnce)
            m_script.pendingPageSetup = std::move(done);
        else
            done(m_script.accept, m_script.format.value_or(format));
        return 0;
    }
    std::int16_t RunJobDialog(const PrintJobSettings& settings, const PrintPageFormat&, compat::Window* window,
                              JobDialogDoneCallback done) override
    {
        m_script.windows.push_back(window);
        if (!m_script.answerAtOnce)
            m_script.pendingJob = std::move(done);
        else
            done(m_script.accept, m_script.settings.value_or(settings));
        return 0;
    }

private:
    DialogScript& m_script;
};

// Sessions are created inside the code under test and the tests do not hold them. Sharing one
// state and one script among them lets a test steer and inspect them through the platform.
class DialogPlatform : public TestPlatform {
public:
    short CreatePrintSession(std::unique_ptr<PrintSession>& session) override
    {
        // Returns before touching the session argument, so the caller has the error code and no
        // new session. The last test expects this same number to come out of the dialog call.
        if (!printer)
            return -30872;
        session = std::make_unique<DialogSession>(state, script);
        return 0;
    }
    bool printer = true;
    printtest::PrinterState state;
    DialogScript script;
};

// Stands for the provider that was installed before the print dialogs. The added suffix proves
// that a call was forwarded to it and not answered elsewhere.
class InputDialogs : public TestDialogs {
public:
    std::string GetInputString(const std::string& initial, const std::string&, const std::string&) override
    {
        return initial + " entered";
    }
};

struct PrintServicesTest : ::testing::Test {
    PrintServicesTest()
    {
        compat::UseHeadlessBackend();
        page = &document.NewPage();
        // A late answer is applied while the document is in this list. The closed-document test
        // erases the entry to show that the answer is then dropped.
        gDocumentList.insert(&document);
        // The process id keeps test processes that run side by side from reading or removing each
        // other's output.
        output = (std::filesystem::temp_directory_path() /
                  ("tolvarine-printservices-" + std::to_string(::getpid()) + ".pdf"))
                     .string();
        window = compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{40, 40, 400, 500});
        document.SetWindow(window);
    }
    ~PrintServicesTest() override
    {
        // Detached before disposal, so the document does not go on pointing at a window that no
        // longer exists.
        document.SetWindow(nullptr);
        compat::DisposeWindow(window);
        gDocumentList.erase(&document);
        // The error_code overload reports a failed removal instead of throwing, which matters
        // because an exception leaving a destructor ends the program.
        std::error_code ignored;
        std::filesystem::remove(output, ignored);
    }

    // Letter paper turned on its side: the sides are 594 + 18 = 612 and 774 + 18 = 792. The page
    // area of 576 by 756 starts at the origin and leaves a margin of 18 on all four sides.
    static PrintPageFormat Landscape()
    {
        PrintPageFormat format = printtest::LetterFormat();
        format.orientation = 2;
        format.paperRect = {-18, -18, 594, 774};
        format.pageRect = {0, 0, 576, 756};
        return format;
    }

    TestServices services;
    std::shared_ptr<DialogPlatform> platform = std::make_shared<DialogPlatform>();
    ScopedService<ZvPlatformService> platformSlot{ZvServices::Platform(), platform};
    ScopedService<ZvFileTypeService> fileTypesSlot{ZvServices::FileTypes(), std::make_shared<PdfFileTypes>()};
    std::shared_ptr<InputDialogs> before = std::make_shared<InputDialogs>();
    // Members are initialised in declaration order, so the provider passed here must be declared
    // above this line. Destruction runs the other way, so the document goes before the services it
    // may use.
    ScopedService<ZvDialogService> dialogsSlot{ZvServices::Dialogs(), std::make_shared<PrintDialogService>(before)};
    TestDocument document;
    Page* page = nullptr;
    compat::Window* window = nullptr;
    std::string output;
};

TEST_F(PrintServicesTest, APageSetupAnsweredAtOnceOrLaterIsInstalledAsOneUndoStep)
{
    DialogScript& script = platform->script;
    // Cancelled at once: a document without a record keeps none.
    script.accept = false;
    ASSERT_EQ(DoPgSetUp(&document, true), 0);
    EXPECT_EQ(document.GetPrintRecord(), nullptr);
    ASSERT_EQ(script.windows.size(), 1u);
    EXPECT_EQ(script.windows[0], window) << "on the document's window when sheets are allowed";

    // Accepted later, from the event loop: nothing changes until the answer comes.
    script.accept = true;
    script.answerAtOnce = false;
    ASSERT_EQ(DoPgSetUp(&document, false), 0);
    EXPECT_EQ(script.windows.back(), nullptr) << "no sheet when sheets are not allowed";
    ASSERT_TRUE(script.pendingPageSetup);
    EXPECT_TRUE(document.UndoLabels().empty());
    // The answer differs from the format the dialog was opened with, so finding orientation 2 in
    // the record below shows that the answer was installed and not the original format.
    std::exchange(script.pendingPageSetup, nullptr)(true, Landscape());
    ASSERT_NE(document.GetPrintRecord(), nullptr);
    EXPECT_EQ(document.GetPrintRecord()->GetPageFormat().orientation, 2);
    EXPECT_EQ(document.UndoLabel(), 225);
    EXPECT_EQ(platform->state.sessionsOpen, 0) << "the dialog's session closes with its answer";
}

TEST_F(PrintServicesTest, TheChosenJobIsPrintedWhenThePrintDialogAnswers)
{
    // Gives the document a print record, which the closed-document test reads straight after the
    // same call.
    ASSERT_EQ(MyPrintDefault(document), 0);
    // Two by two makes four pages. The chosen range of 2 to 3 is a true part of them, so two pages
    // in the PDF show that the dialog's range was used.
    document.SetPagesAcross(2);
    document.SetPagesDown(2);
    CalcPageRect(&document);
    DialogScript& script = platform->script;
    for (bool atOnce : {true, false}) {
        script.answerAtOnce = atOnce;
        PrintJobSettings chosen;
        chosen.defined = true;
        chosen.firstPage = 2;
        chosen.lastPage = 3;
        chosen.outputFile = output;
        // Serves the immediate pass. In the later pass the same settings are handed straight to
        // the parked completion.
        script.settings = chosen;
        ASSERT_EQ(PrintDocument(document, true), 0);
        if (!atOnce) {
            EXPECT_FALSE(std::filesystem::exists(output)) << "nothing printed before the answer";
            ASSERT_TRUE(script.pendingJob);
            std::exchange(script.pendingJob, nullptr)(true, chosen);
        }
        std::ifstream in(output, std::ios::binary);
        const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(testbed::PdfReadBack(printed).Pages(), 2) << (atOnce ? "at once" : "later");
        // Also prepares the next pass, whose first check is that no output exists before the
        // answer.
        std::filesystem::remove(output);
    }
}

TEST_F(PrintServicesTest, APrintSheetAnsweredAfterItsDocumentClosedChangesNothing)
{
    ASSERT_EQ(MyPrintDefault(document), 0);
    DialogScript& script = platform->script;
    script.answerAtOnce = false;
    ASSERT_EQ(PrintDocument(document, true), 0);
    ASSERT_TRUE(script.pendingJob);
    // A copy taken before the answer, to compare with the record afterwards.
    const PrintJobSettings before = document.GetPrintRecord()->PrintSettings();
    // Closing is reduced to leaving the list. The document object stays alive in the fixture, so
    // its record can still be read once the answer has come.
    gDocumentList.erase(&document);
    PrintJobSettings chosen = before;
    chosen.outputFile = output;
    std::exchange(script.pendingJob, nullptr)(true, chosen);
    EXPECT_TRUE(document.GetPrintRecord()->PrintSettings() == before);
    EXPECT_FALSE(std::filesystem::exists(output)) << "nothing printed";
    // Restores what the constructor registered, so that the destructor finds the entry it erases.
    gDocumentList.insert(&document);
}

TEST_F(PrintServicesTest, ADialogWithoutASessionReportsWhyAndTheOtherDialogsStayWithTheirProvider)
{
    platform->printer = false;
    PrintPageFormat format;
    bool isSheet = true, accepted = true, called = false;
    // With no session the error is the return value and the completion is not run, so a caller
    // must not wait for an answer after a nonzero result.
    EXPECT_EQ(ZvServices::Dialogs()->RunPageSetupDialog(
                  document, format, true, [&](bool) { called = true; }, isSheet, accepted),
              -30872);
    EXPECT_FALSE(called);

    EXPECT_EQ(ZvServices::Dialogs()->GetInputString("Name", "", ""), "Name entered");
    // With no earlier provider there is nothing to forward to, and the call throws instead of
    // returning an empty string.
    PrintDialogService alone(nullptr);
    EXPECT_THROW(alone.GetInputString("Name", "", ""), MissingService);
}

}  // namespace

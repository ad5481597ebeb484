// The page-setup and print dialogs under GTK: each comes up non-modal on the document window, and
// its answer reaches the completion from the event loop.
#include "PlatformServices.h"
#include "PrintSession.h"
#include "ZvPlatformService.h"

#include "compatPlatform.h"
#include "compatPrinting.h"
#include "compatWindows.h"

#include "DialogWait.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <optional>

namespace {

// Three rounds follow one pattern: start a dialog, run GTK's loop until it is mapped, send a
// response, then check what the completion received. Page setup is cancelled and then accepted;
// the print dialog is only cancelled.
TEST(PrintDialogsGtk, BothDialogsComeUpNonModalOnTheWindowAndAnswerThroughTheirCompletions)
{
    if (!compat::UseGtkBackend()) {
        if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
            ADD_FAILURE() << "no X display could be opened";
        GTEST_SKIP() << "no X display";
    }
    // Empties the service slot and keeps what was in it, so that it can be put back at the end.
    const auto previous = ZvServices::Platform().Install(nullptr);
    InstallPlatformServices();
    compat::WindowRef window =
        compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{100, 100, 400, 500});
    window->SetTitle("print dialogs");
    window->Show();

    std::unique_ptr<PrintSession> session;
    ASSERT_EQ(ZvServices::Platform()->CreatePrintSession(session), 0);
    PrintPageFormat format;
    ASSERT_EQ(session->DefaultPageFormat(format), 0);

    // Empty means no answer yet, which is distinct from false for a cancelled dialog. Testing the
    // optional itself asks whether an answer came; dereferencing it gives the answer.
    std::optional<bool> pageSetupAccepted;
    PrintPageFormat chosen;
    // The zero result covers only the start of the dialog. The completion writes to these locals
    // by reference, so they must outlive the dialog.
    ASSERT_EQ(session->RunPageSetupDialog(format, window,
                                          [&](bool accepted, const PrintPageFormat& f) {
                                              pageSetupAccepted = accepted;
                                              chosen = f;
                                          }),
              0);
    EXPECT_FALSE(pageSetupAccepted) << "a sheet answers later";
    // Null here means that no dialog attached to this window was mapped within five seconds.
    GtkDialog* pageSetup = dialogwait::WaitForDialogOn(window);
    ASSERT_NE(pageSetup, nullptr);
    EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(pageSetup)));
    EXPECT_TRUE(compat::PrintDialogShowing());
    gtk_dialog_response(pageSetup, GTK_RESPONSE_CANCEL);
    // No loop runs between the response and this check: GTK emits the response signal inside
    // gtk_dialog_response, and the completion has to be called before that returns.
    ASSERT_TRUE(pageSetupAccepted.has_value());
    EXPECT_FALSE(*pageSetupAccepted);
    EXPECT_TRUE(chosen == format) << "a cancelled setup hands the format back unchanged";

    // Accepted, the dialog's paper comes back as a page format of real size.
    pageSetupAccepted.reset();
    ASSERT_EQ(session->RunPageSetupDialog(format, window,
                                          [&](bool accepted, const PrintPageFormat& f) {
                                              pageSetupAccepted = accepted;
                                              chosen = f;
                                          }),
              0);
    pageSetup = dialogwait::WaitForDialogOn(window);
    ASSERT_NE(pageSetup, nullptr);
    gtk_dialog_response(pageSetup, GTK_RESPONSE_OK);
    // This proves a second answer only because the optional was reset before the dialog was
    // started; the false left by the cancelled round would otherwise pass.
    ASSERT_TRUE(pageSetupAccepted.has_value());
    EXPECT_TRUE(*pageSetupAccepted);
    // Lower bounds only, so the test does not pin one particular paper.
    EXPECT_GT(chosen.paperRect.bottom - chosen.paperRect.top, 500);
    EXPECT_GT(chosen.pageRect.right, 0);

    std::optional<bool> jobAccepted;
    PrintJobSettings settings;
    settings.defined = true;
    ASSERT_EQ(session->RunJobDialog(settings, format, window,
                                    [&](bool accepted, const PrintJobSettings&) { jobAccepted = accepted; }),
              0);
    // The search matches any mapped dialog attached to the window, so the page-setup dialog must
    // be gone by now or it could be returned instead.
    GtkDialog* print = dialogwait::WaitForDialogOn(window);
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(print)));
    gtk_dialog_response(print, GTK_RESPONSE_CANCEL);
    ASSERT_TRUE(jobAccepted.has_value());
    EXPECT_FALSE(*jobAccepted);
    // The same query was true while the page-setup dialog was up; once the last dialog is answered
    // it must be false again.
    EXPECT_FALSE(compat::PrintDialogShowing());

    compat::DisposeWindow(window);
    // Puts the earlier service back so that later tests in the same process find the slot as it
    // was.
    ZvServices::Platform().Install(previous);
}

}  // namespace

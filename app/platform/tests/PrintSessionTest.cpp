// The printing stand-in: a session on the print-to-PDF printer with its default format, and none
// without a printer.
#include "PrintSession.h"
#include "PlatformServices.h"
#include "ZvPlatformService.h"

#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatPrinting.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

// The first half asks the installed service for a session and checks what it offers by default;
// the second half takes the printer away and expects an error code and no session.
TEST(PrintSession, TheDefaultFormatHasPaperAndPage)
{
    // The service found here is kept in previous and goes back in the last line, so tests that run
    // later meet the slot as this one did.
    const auto previous = ZvServices::Platform().Install(nullptr);
    InstallPlatformServices();
    std::unique_ptr<PrintSession> session;
    ASSERT_EQ(ZvServices::Platform()->CreatePrintSession(session), 0);
    ASSERT_TRUE(session);
    PrintPageFormat format;
    ASSERT_EQ(session->DefaultPageFormat(format), 0);
    EXPECT_TRUE(format.defined);
    // At 72 units to the inch A4 measures 595 by 842 and US Letter 612 by 792, so the bounds of
    // 700 and 500 below hold for both.
    EXPECT_EQ(format.hRes, 72);
    // A4 or US Letter: the paper encloses the printable page, both of real size.
    EXPECT_GT(format.paperRect.bottom - format.paperRect.top, 700);
    EXPECT_GT(format.paperRect.right - format.paperRect.left, 500);
    EXPECT_GT(format.pageRect.bottom, 0);
    EXPECT_GT(format.pageRect.right, 0);
    EXPECT_LE(format.paperRect.top, format.pageRect.top);
    EXPECT_GE(format.paperRect.bottom, format.pageRect.bottom);
    // A format that was never filled in is not an error: validation turns it into the default
    // format and says so through changed.
    PrintPageFormat empty;
    bool changed = false;
    EXPECT_EQ(session->ValidatePageFormat(empty, changed), 0);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(empty == format);

    // The switch outlives this test's objects, so it is turned back on below before the test ends.
    compat::SetPrinterAvailableForTesting(false);
    std::unique_ptr<PrintSession> none;
    EXPECT_EQ(ZvServices::Platform()->CreatePrintSession(none), compat::kPMNoDefaultPrinter);
    EXPECT_FALSE(none);
    compat::SetPrinterAvailableForTesting(true);
    ZvServices::Platform().Install(previous);
}

}  // namespace

namespace {

TEST(PrintSession, HeadlessDialogsTakeTheScriptedAnswers)
{
    compat::UseHeadlessBackend();
    const auto previous = ZvServices::Platform().Install(nullptr);
    InstallPlatformServices();
    std::unique_ptr<PrintSession> session;
    ASSERT_EQ(ZvServices::Platform()->CreatePrintSession(session), 0);
    PrintPageFormat format;
    ASSERT_EQ(session->DefaultPageFormat(format), 0);

    // Landscape turns paper and page: the width becomes the height.
    compat::PageSetupValues landscape;
    // After the width and height come the margins: top 10, left 20, bottom 30, right 40. The
    // expectations below depend on that order.
    landscape.paper = {"A4", 595, 842, 10, 20, 30, 40, 72};
    landscape.orientation = 2;
    // Answers are queued and used up in order: the first dialog is accepted, the second cancelled,
    // and the third call finds the queue empty.
    compat::PushPageSetupAnswer(true, landscape);
    compat::PushPageSetupAnswer(false);
    std::vector<std::pair<bool, PrintPageFormat>> answers;
    const auto record = [&](bool accepted, const PrintPageFormat& f) { answers.emplace_back(accepted, f); };
    EXPECT_EQ(session->RunPageSetupDialog(format, nullptr, record), 0);
    EXPECT_EQ(session->RunPageSetupDialog(format, nullptr, record), 0);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].first);
    const PrintPageFormat& turned = answers[0].second;
    EXPECT_EQ(turned.orientation, 2);
    EXPECT_EQ(turned.paperRect.right - turned.paperRect.left, 842);
    EXPECT_EQ(turned.paperRect.bottom - turned.paperRect.top, 595);
    // That is 802. The right edge is compared with a bare width, so the page's left edge lies at
    // 0.
    EXPECT_EQ(turned.pageRect.right, 842 - 30 - 10);  // across: the portrait bottom and top margins
    EXPECT_EQ(turned.pageRect.bottom, 595 - 20 - 40);  // down: the portrait left and right margins
    EXPECT_FALSE(answers[1].first);
    // Cancelling still calls back, with the format that was passed in.
    EXPECT_TRUE(answers[1].second == format);
    // Without a scripted answer the headless dialog does not pretend one.
    EXPECT_THROW(session->RunPageSetupDialog(format, nullptr, record), compat::HeadlessStall);

    compat::PrintDialogValues range;
    range.firstPage = 2;
    range.lastPage = 3;
    range.copies = 2;
    compat::PushPrintDialogAnswer(true, range);
    // The job brings a name but no range or copies. The answer supplies pages 2 to 3 and two
    // copies, and the name must survive the merge.
    PrintJobSettings job;
    job.defined = true;
    job.jobName = "Two pages";
    // It stays empty if the callback is not run, which the ASSERT below catches before the values
    // are read.
    std::optional<PrintJobSettings> chosen;
    EXPECT_EQ(session->RunJobDialog(job, format, nullptr,
                                    [&](bool accepted, const PrintJobSettings& s) {
                                        EXPECT_TRUE(accepted);
                                        chosen = s;
                                    }),
              0);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->firstPage, 2u);
    EXPECT_EQ(chosen->lastPage, 3u);
    EXPECT_EQ(chosen->copies, 2u);
    EXPECT_EQ(chosen->jobName, "Two pages");
    ZvServices::Platform().Install(previous);
}

}  // namespace

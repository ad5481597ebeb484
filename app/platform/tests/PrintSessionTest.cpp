// The printing stand-in: a session on the print-to-PDF printer with its default format, and none
// without a printer.
#include "PrintSession.h"
#include "PlatformServices.h"
#include "ZvPlatformService.h"

#include "compatPrinting.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintSession, TheDefaultFormatHasPaperAndPage)
{
    const auto previous = ZvServices::Platform().Install(nullptr);
    InstallPlatformServices();
    std::unique_ptr<PrintSession> session;
    ASSERT_EQ(ZvServices::Platform()->CreatePrintSession(session), 0);
    ASSERT_TRUE(session);
    PrintPageFormat format;
    ASSERT_EQ(session->DefaultPageFormat(format), 0);
    EXPECT_TRUE(format.defined);
    EXPECT_EQ(format.hRes, 72);
    // A4 or US Letter: the paper encloses the printable page, both of real size.
    EXPECT_GT(format.paperRect.bottom - format.paperRect.top, 700);
    EXPECT_GT(format.paperRect.right - format.paperRect.left, 500);
    EXPECT_GT(format.pageRect.bottom, 0);
    EXPECT_GT(format.pageRect.right, 0);
    EXPECT_LE(format.paperRect.top, format.pageRect.top);
    EXPECT_GE(format.paperRect.bottom, format.pageRect.bottom);
    PrintPageFormat empty;
    bool changed = false;
    EXPECT_EQ(session->ValidatePageFormat(empty, changed), 0);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(empty == format);

    compat::SetPrinterAvailableForTesting(false);
    std::unique_ptr<PrintSession> none;
    EXPECT_EQ(ZvServices::Platform()->CreatePrintSession(none), compat::kPMNoDefaultPrinter);
    EXPECT_FALSE(none);
    compat::SetPrinterAvailableForTesting(true);
    ZvServices::Platform().Install(previous);
}

}  // namespace

#include "CwPrint.h"

#include "ErrorReporting.h"
#include "PrintTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

using printtest::PrinterScope;

namespace {

using Rect = qk::RectTemplate<double>;
using Edges = std::array<double, 4>;

Edges E(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

void PutWord(std::string& bytes, std::size_t offset, int value)
{
    bytes[offset] = static_cast<char>((value >> 8) & 0xFF);
    bytes[offset + 1] = static_cast<char>(value & 0xFF);
}

// A classic record: resolutions, page and paper rectangles (top, left, bottom, right), and bytes
// in the private tail that only a byte-for-byte copy keeps.
std::string ClassicRecord(int vRes, int hRes, const Rect& page, const Rect& paper)
{
    std::string bytes(CwPrint::kRecordSize, '\0');
    PutWord(bytes, 0, 3);
    PutWord(bytes, 4, vRes);
    PutWord(bytes, 6, hRes);
    const int edges[8] = {int(page.top),  int(page.left),  int(page.bottom),  int(page.right),
                          int(paper.top), int(paper.left), int(paper.bottom), int(paper.right)};
    for (int i = 0; i < 8; ++i)
        PutWord(bytes, 8 + 2 * i, edges[i]);
    PutWord(bytes, 62, 2);  // first page
    PutWord(bytes, 64, 5);  // last page
    PutWord(bytes, 66, 3);  // copies
    for (std::size_t i = 82; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xA0 + i % 16);
    return bytes;
}

const Rect kPage{0, 0, 730, 552};
const Rect kPaper{-41, -30, 751, 582};

TEST(CwPrint, SaneRecordSeedsTheFormatAndExternalizesItsOwnBytes)
{
    PrinterScope printer;
    const std::string record = ClassicRecord(300, 144, kPage, kPaper);
    CwPrint print(record + "extra bytes beyond the record");
    EXPECT_EQ(print.Externalize(), record);
    EXPECT_EQ(print.GetHRes(), 144);
    EXPECT_EQ(print.GetVRes(), 300);
    EXPECT_EQ(E(print.GetPageRect()), E(kPage));
    EXPECT_EQ(E(print.GetPaperRect()), E(kPaper));
    EXPECT_FALSE(print.GetOrientation());
    EXPECT_EQ(print.GetPrintSettings().firstPage, 2u);
    EXPECT_EQ(print.GetPrintSettings().lastPage, 5u);
    EXPECT_EQ(print.GetPrintSettings().copies, 3u);
    // Converting needed no session.
    EXPECT_EQ(printer.State().sessionsMade, 0);

    // A record read back from what it wrote keeps the bytes again.
    CwPrint again(print.Externalize());
    EXPECT_EQ(again.Externalize(), record);
}

TEST(CwPrint, RecordsThatAreNotSaneGiveThePrinterDefaults)
{
    const std::string sane = ClassicRecord(72, 72, kPage, kPaper);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"one byte short", sane.substr(0, CwPrint::kRecordSize - 1)},
        {"empty", ""},
        {"zero vertical resolution", ClassicRecord(0, 72, kPage, kPaper)},
        {"negative horizontal resolution", ClassicRecord(72, -72, kPage, kPaper)},
        {"resolution beyond any printer", ClassicRecord(72, 20000, kPage, kPaper)},
        {"empty page", ClassicRecord(72, 72, {0, 0, 0, 552}, kPaper)},
        {"page turned inside out", ClassicRecord(72, 72, {730, 0, 0, 552}, kPaper)},
        {"page beyond the paper", ClassicRecord(72, 72, {0, 0, 800, 552}, kPaper)},
        {"all zero", std::string(CwPrint::kRecordSize, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrinterScope printer;
        CwPrint print(c.bytes);
        EXPECT_EQ(print.GetPageFormat(), printtest::LetterFormat());
        EXPECT_EQ(E(print.GetPageRect()), E(printtest::LetterFormat().pageRect));
        EXPECT_EQ(printer.State().sessionsOpen, 0);
        // The record written is the defaults', not the bytes read.
        EXPECT_EQ(print.Externalize(), CwPrint::MakeClassicRecord(printtest::LetterFormat(), print.GetPrintSettings()));
        EXPECT_NE(print.Externalize(), c.bytes);
    }
    PrinterScope printer;
    CwPrint none(nullptr, 500);
    EXPECT_EQ(none.GetPageFormat(), printtest::LetterFormat());
}

TEST(CwPrint, WithoutAPrinterAFormatHasNoValues)
{
    for (const bool slotFilled : {true, false}) {
        SCOPED_TRACE(slotFilled ? "printer refuses" : "no printing system");
        PrinterScope printer(slotFilled);
        if (slotFilled)
            printer.State().openError = -4101;
        CwPrint print(nullptr, 0);
        EXPECT_FALSE(print.GetPageFormat().defined);
        EXPECT_EQ(E(print.GetPaperRect()), E(Rect()));
        EXPECT_EQ(E(print.GetPageRect()), E(Rect()));
        EXPECT_EQ(print.GetHRes(), 0);
        EXPECT_EQ(print.Externalize(), "");
        // Validating cannot judge anything without a session.
        EXPECT_TRUE(print.Validate());

        // A sane record still converts and reports its rectangles.
        CwPrint fromRecord(ClassicRecord(72, 72, kPage, kPaper));
        EXPECT_EQ(E(fromRecord.GetPaperRect()), E(kPaper));
        EXPECT_EQ(E(fromRecord.GetPageRect()), E(kPage));
    }
}

TEST(CwPrint, OpeningNestsAndAFailureLeavesAMessage)
{
    {
        PrinterScope printer;
        CwPrint print;
        EXPECT_EQ(print.MyPrClose(), 0);
        EXPECT_EQ(print.MyPrOpen(), 0);
        EXPECT_EQ(print.MyPrOpen(), 0);
        EXPECT_EQ(printer.State().sessionsMade, 1);
        ASSERT_NE(print.GetCurSession(), nullptr);
        PrMgr_SetError(print, -30871);
        EXPECT_EQ(PrMgr_GetError(print), -30871);
        EXPECT_EQ(print.MyPrClose(), 1);
        EXPECT_EQ(printer.State().sessionsOpen, 1);
        EXPECT_EQ(print.MyPrClose(), 0);
        EXPECT_EQ(printer.State().sessionsOpen, 0);
        EXPECT_EQ(print.GetCurSession(), nullptr);
        EXPECT_EQ(PrMgr_GetError(print), 0);

        // The destructor closes what is still open.
        auto* open = new CwPrint;
        open->MyPrOpen();
        open->MyPrOpen();
        delete open;
        EXPECT_EQ(printer.State().sessionsOpen, 0);

        printer.State().openError = -4101;
        EXPECT_EQ(print.MyPrOpen(), kOneStringError);
        EXPECT_EQ(print.GetOpenCount(), 0);
        EXPECT_NE(GetOneStringError().find("The printing system could not be used:"), std::string::npos);
        EXPECT_NE(GetOneStringError().find("(error -4101)"), std::string::npos);
    }
    PrinterScope noPrintingSystem(false);
    CwPrint print;
    EXPECT_EQ(print.MyPrOpen(), kOneStringError);
    EXPECT_NE(GetOneStringError().find("CreatePrintSession"), std::string::npos);
    EXPECT_NE(GetOneStringError().find("(error 549)"), std::string::npos);
}

TEST(CwPrint, CopiesTakeTheRecordButStartClosed)
{
    PrinterScope printer;
    const std::string record = ClassicRecord(72, 72, kPage, kPaper);
    CwPrint original(record);
    ASSERT_EQ(original.MyPrOpen(), 0);

    CwPrint copy(original);
    EXPECT_EQ(copy.GetCurSession(), nullptr);
    EXPECT_EQ(copy.GetOpenCount(), 0);
    EXPECT_EQ(copy.GetFlattened(), record);
    EXPECT_EQ(copy.GetPageFormat(), original.GetPageFormat());

    CwPrint assigned;
    ASSERT_EQ(assigned.MyPrOpen(), 0);
    assigned = original;
    // Assignment keeps the target's own session: the session is never copied.
    EXPECT_EQ(assigned.GetOpenCount(), 1);
    EXPECT_NE(assigned.GetCurSession(), original.GetCurSession());
    EXPECT_EQ(assigned.Externalize(), record);
    assigned.MyPrClose();
    original.MyPrClose();
    EXPECT_EQ(printer.State().sessionsOpen, 0);
}

TEST(CwPrint, ChangesToTheFormatEmptyTheFlattenedRecord)
{
    PrinterScope printer;
    const std::string record = ClassicRecord(72, 72, kPage, kPaper);

    CwPrint validated(record);
    EXPECT_TRUE(validated.Validate());
    EXPECT_EQ(validated.GetFlattened(), record);
    printer.State().validatedHRes = 300;
    EXPECT_FALSE(validated.Validate());
    EXPECT_EQ(validated.GetFlattened(), "");
    EXPECT_EQ(validated.GetHRes(), 300);
    EXPECT_TRUE(validated.Validate());

    CwPrint turned(record);
    turned.SetOrientation(true);
    EXPECT_TRUE(turned.GetOrientation());
    EXPECT_EQ(turned.GetFlattened(), "");
    EXPECT_EQ(E(turned.GetPageRect()), E(Rect(0, 0, 552, 730)));
    EXPECT_EQ(E(turned.GetPaperRect()), E(Rect(-30, -41, 582, 751)));
    // The record made again describes the turned sheet.
    const std::string remade = turned.Externalize();
    ASSERT_EQ(remade.size(), CwPrint::kRecordSize);
    CwPrint reread(remade);
    EXPECT_EQ(E(reread.GetPageRect()), E(Rect(0, 0, 552, 730)));
    EXPECT_TRUE(reread.GetOrientation());
    EXPECT_EQ(reread.GetPrintSettings().copies, 3u);

    CwPrint defaults(record);
    defaults.SetDefaults();
    EXPECT_EQ(defaults.GetPageFormat(), printtest::LetterFormat());
    EXPECT_EQ(defaults.GetFlattened(), "");
    defaults.InvalidateExternalFormat();
    EXPECT_EQ(printer.State().sessionsOpen, 0);
}

}  // namespace

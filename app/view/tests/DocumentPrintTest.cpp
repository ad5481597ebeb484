// Printing: the sheets of a page layout written to the print-to-PDF printer and read back, sheet
// numbers, trim marks of posters, the default footer, the print road without a printer, the page
// setup with its undo step and its cancelling, and the job's statuses.

#include "DocumentPrint.h"

#include "AppModelTestBed.h"
#include "DocumentWindowKit.h"
#include "PdfPrintKit.h"
#include "PdfReadBack.h"
#include "PrintTestSupport.h"

#include "AppGlobals.h"
#include "CwPrint.h"
#include "DocumentLayout.h"
#include "PrintSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace testbed;

class PrintingPlatform : public TestPlatform {
public:
    // A failing call returns its status and leaves the session pointer as it was. With printer
    // false every call fails; failSessions fails only that many and then lets calls through again.
    short CreatePrintSession(std::unique_ptr<PrintSession>& session) override
    {
        if (!printer)
            return -30872;
        if (failSessions > 0) {
            --failSessions;
            return -30872;
        }
        // Every successful call builds a session from printerState, so a test can change the
        // printer's defaults between two calls.
        session = std::make_unique<printtest::FakeSession>(printerState);
        return 0;
    }
    // The base class still handles the alert; only the returned button is replaced by alertAnswer.
    short StringAlert(short kind, short id, CwDocument* document, const std::string (&texts)[4]) override
    {
        TestPlatform::StringAlert(kind, id, document, texts);
        return alertAnswer;
    }
    bool printer = true;
    // The next sessions that fail to open, as a printer that is briefly unreachable.
    int failSessions = 0;
    short alertAnswer = 1;
    printtest::PrinterState printerState;
};

// The dialogs answer at once; the print dialog sends the job to the test's file and range.
class ScriptedDialogs : public TestDialogs {
public:
    // Without a chosen format the caller's own is left unchanged. The outcome is returned through
    // accepted at once, and the callback is never called.
    std::int16_t RunPageSetupDialog(Document&, PrintPageFormat& format, bool, std::function<void(bool)>, bool& isSheet,
                                    bool& accepted) override
    {
        ++pageSetups;
        if (chosen)
            format = *chosen;
        isSheet = false;
        accepted = acceptPageSetup;
        return 0;
    }
    // Writes the file and the range into the job's settings and always accepts. The defaults below
    // select every sheet.
    std::int16_t RunPrintDialog(Document&, PrintJobSettings& settings, bool, std::function<void(bool)>, bool& isSheet,
                                bool& accepted) override
    {
        ++printDialogs;
        settings.outputFile = output;
        settings.firstPage = first;
        settings.lastPage = last;
        isSheet = false;
        accepted = true;
        return 0;
    }
    int pageSetups = 0;
    int printDialogs = 0;
    std::optional<PrintPageFormat> chosen;
    bool acceptPageSetup = true;
    std::string output;
    std::uint32_t first = 1;
    std::uint32_t last = kPrintAllPages;
};

class Printing : public ::testing::Test {
protected:
    Printing()
    {
        page = &document.NewPage();
        // The list holds the plain address of the document, so the entry must be removed before
        // the document is destroyed.
        gDocumentList.insert(&document);
        // The process id in the name keeps test processes that run at the same time from writing
        // to one file.
        dialogs->output =
            (std::filesystem::temp_directory_path() / ("tolvarine-print-" + std::to_string(::getpid()) + ".pdf"))
                .string();
        EXPECT_EQ(MyPrintDefault(document), 0);
        // Runs last, once the document has its page and its print record.
        CalcPageRect(&document);
    }
    // The body runs before any member is destroyed, so the document still exists when it leaves
    // the list. The error code overload keeps the removal from throwing, and a test that printed
    // nothing has no file to remove.
    ~Printing() override
    {
        gDocumentList.erase(&document);
        std::error_code ignored;
        std::filesystem::remove(dialogs->output, ignored);
    }

    // Sets the layout first and recalculates the page rectangle last, so that it takes in all
    // three values. The drawing space is 1 for a poster and 0 for pages.
    void Layout(int across, int down, bool poster = false)
    {
        document.SetPagesAcross(across);
        document.SetPagesDown(down);
        document.SetNonDrawSetting(kDocSetting_DrawingSpace, ZVVariant(poster ? 1 : 0));
        CalcPageRect(&document);
    }
    // Reads in binary so the PDF's bytes stay unchanged. A file that cannot be opened gives an
    // empty string.
    std::string Printed() const
    {
        std::ifstream in(dialogs->output, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The log of one sheet drawn to a recording sink.
    std::vector<std::string> Sheet(int column, int row)
    {
        // Column and row count from zero. The sheet goes straight to the sink, without the print
        // dialog or the output file.
        RecordingPsSink sink;
        EXPECT_EQ(PrintDocumentContentsToPSSink(document, &sink, column, row), 0);
        return sink.log;
    }

    // Destruction runs in reverse, so the document goes first, then each slot before the double it
    // was given.
    TestServices services;
    std::shared_ptr<PrintingPlatform> platform = std::make_shared<PrintingPlatform>();
    ScopedService<ZvPlatformService> platformSlot{ZvServices::Platform(), platform};
    ScopedService<ZvFileTypeService> fileTypesSlot{ZvServices::FileTypes(), std::make_shared<PdfFileTypes>()};
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    ScopedService<ZvDialogService> dialogsSlot{ZvServices::Dialogs(), dialogs};
    TestDocument document;
    Page* page = nullptr;
};

TEST_F(Printing, EverySheetOfTheLayoutIsOnePageOfThePaper)
{
    struct Case {
        int across, down;
        std::uint32_t first, last;
        int pages;
    };
    // Two by three gives 6 sheets, and a last page of 9999 is cut back to 6. Pages 2 to 4 give 3.
    // A range of 5 to 9 on a single sheet still prints that one sheet.
    for (const Case& c : {Case{1, 1, 1, kPrintAllPages, 1}, Case{2, 3, 1, kPrintAllPages, 6}, Case{2, 3, 1, 9999, 6},
                          Case{2, 3, 2, 4, 3}, Case{1, 1, 5, 9, 1}}) {
        Layout(c.across, c.down);
        dialogs->first = c.first;
        dialogs->last = c.last;
        ASSERT_EQ(PrintDocument(document, true), 0);
        PdfReadBack pdf(Printed());
        EXPECT_EQ(pdf.Pages(), c.pages) << c.across << "x" << c.down << " " << c.first << "-" << c.last;
        // The pdfinfo count checks the test's own reader against a second one.
        EXPECT_EQ(pdf.PdfinfoPages(), c.pages) << c.across << "x" << c.down << " " << c.first << "-" << c.last;
        for (const auto& [w, h] : pdf.MediaBoxes()) {
            // 612 by 792 points is US letter, 8.5 by 11 inches at 72 points to the inch, whatever
            // the layout.
            EXPECT_DOUBLE_EQ(w, 612);
            EXPECT_DOUBLE_EQ(h, 792);
        }
    }
    // One dialog for each of the five cases.
    EXPECT_EQ(dialogs->printDialogs, 5);
}

TEST_F(Printing, SheetsAreNumberedRowByRow)
{
    Layout(3, 2);
    document.SetNonDrawSetting(kDocSetting_Header, ZVVariant("&p"));
    // Row 1, column 0 of a layout three across is 1 * 3 + 0 + 1 = 4. Numbering down the columns
    // would give 2.
    const auto log = Sheet(0, 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "string 4"), log.end());
}

TEST_F(Printing, TrimMarksLieOnTheCornerSheetsOfAPosterOnly)
{
    // Draws the sheet and counts its "op 19" entries; each trimmed corner adds two of them.
    const auto lines = [&](int column, int row) {
        const auto log = Sheet(column, row);
        return std::count(log.begin(), log.end(), "op 19");
    };
    Layout(1, 1, true);
    EXPECT_EQ(lines(0, 0), 8) << "all four corners on the one sheet";
    Layout(2, 2, true);
    // Remainder and quotient turn the index into column and row. In a two by two layout each sheet
    // holds exactly one corner of the poster.
    for (int sheet = 0; sheet < 4; ++sheet)
        EXPECT_EQ(lines(sheet % 2, sheet / 2), 2) << sheet + 1;
    Layout(3, 3, true);
    for (int sheet = 0; sheet < 9; ++sheet) {
        // Three across and three down, the corners are the indexes 0, 2, 6 and 8; the edge sheets
        // and the middle one get no marks.
        const bool corner = sheet == 0 || sheet == 2 || sheet == 6 || sheet == 8;
        EXPECT_EQ(lines(sheet % 3, sheet / 3), corner ? 2 : 0) << sheet + 1;
    }
    // The layout is still the three by three poster, whose first sheet just had two marks, so only
    // the setting can have removed them.
    document.SetNonDrawSetting(kDocSetting_PrintTrimMarks, ZVVariant(false));
    EXPECT_EQ(lines(0, 0), 0);
    Layout(2, 2, false);
    // Switched on again so that the zero below comes from the drawing space and not from this
    // setting.
    document.SetNonDrawSetting(kDocSetting_PrintTrimMarks, ZVVariant(true));
    EXPECT_EQ(lines(0, 0), 0) << "pages have no trim marks";
}

TEST_F(Printing, AnEmptyFooterPrintsTheDefaultOneOnlyWithDrawFooter)
{
    document.SetName("Flask");
    // Draws the first sheet anew on each call, so a changed preference takes effect, and keeps the
    // text after the seven characters of "string ".
    const auto strings = [&]() {
        std::vector<std::string> found;
        for (const std::string& entry : Sheet(0, 0))
            if (entry.rfind("string ", 0) == 0)
                found.push_back(entry.substr(7));
        return found;
    };
    services.preferences->values["drawFooter"] = ZVVariant(false);
    EXPECT_TRUE(strings().empty());
    services.preferences->values["drawFooter"] = ZVVariant(true);
    const auto texts = strings();
    ASSERT_EQ(texts.size(), 1u);
    // The name, two spaces, then the date and the time.
    EXPECT_EQ(texts[0].rfind("Flask  ", 0), 0u) << texts[0];
    // Only asks for more than four characters after the name, because the date and time differ
    // from run to run.
    EXPECT_GT(texts[0].size(), std::string("Flask  ").size() + 4);
}

TEST_F(Printing, TheFooterIsTextOfThePrintedPage)
{
    // Must live through the printing, as the page's text is drawn with these fonts. Its destructor
    // puts the earlier services back at the end of the test.
    windowkit::RealTextServices fonts;
    document.SetName("Beaker");
    services.preferences->values["drawFooter"] = ZVVariant(true);
    ASSERT_EQ(PrintDocument(document, true), 0);
    PdfReadBack pdf(Printed());
    ASSERT_EQ(pdf.Pages(), 1);
    EXPECT_NE(pdf.Text().find("Beaker"), std::string::npos) << pdf.Text();
    EXPECT_NE(pdf.PdftotextText().find("Beaker"), std::string::npos) << pdf.PdftotextText();
}

TEST_F(Printing, WithoutAPrinterNoDialogOpens)
{
    platform->printer = false;
    EXPECT_EQ(CheckValidPrinter(), 592);
    EXPECT_EQ(MenuPrint(&document), 592);
    // The missing document is reported even though there is no printer either, so it is checked
    // before the printer.
    EXPECT_EQ(MenuPrint(nullptr), -50);
    EXPECT_EQ(dialogs->printDialogs, 0);
}

TEST_F(Printing, JobStatusesReachTheCaller)
{
    // Fails at the start of the job with the given status. Were a page begun all the same, it
    // would get a null context and -50.
    struct FailingOutput : PrintJobOutput {
        std::int16_t begin;
        explicit FailingOutput(std::int16_t status)
            : begin(status)
        {
        }
        std::int16_t BeginDocument(const PrintPageFormat&, const PrintJobSettings&) override { return begin; }
        compat::CGContextRef BeginPage(std::int16_t& status) override
        {
            status = -50;
            return nullptr;
        }
        std::int16_t EndPage() override { return 0; }
        std::int16_t EndDocument() override { return 0; }
    };
    // The replaced factory is kept and put back below, so that the last two checks run against the
    // regular output.
    auto previous = SetPrintJobOutputFactory([] { return std::make_unique<FailingOutput>(128); });
    EXPECT_EQ(DoPrint(document), -128) << "the user cancelled";
    SetPrintJobOutputFactory(std::move(previous));
    // The folder does not exist, so the file cannot be created. Only a status other than zero is
    // required, not a particular one.
    document.GetPrintRecord()->PrintSettings().outputFile = "/nonexistent-folder/out.pdf";
    EXPECT_NE(DoPrint(document), 0);
    document.GetPrintRecord()->PrintSettings().outputFile.clear();
    EXPECT_EQ(DoPrint(document), -50) << "no output file chosen";
}

TEST_F(Printing, PageSetupIsOneUndoStepAndCancellingKeepsWhatWasThere)
{
    // Cancelling the first page setup of a document leaves it without a record.
    document.SetPrintRecord(nullptr);
    dialogs->acceptPageSetup = false;
    // Cancelling also returns 0, so the status does not tell it from accepting; the record does.
    EXPECT_EQ(DoPgSetUp(&document, true), 0);
    EXPECT_EQ(document.GetPrintRecord(), nullptr);

    // Accepting installs the chosen format after recording the settings for undo.
    dialogs->acceptPageSetup = true;
    ASSERT_EQ(DoPgSetUp(&document, true), 0);
    ASSERT_NE(document.GetPrintRecord(), nullptr);
    // Forgets the calls made so far, so that the list below holds only those of the next page
    // setup.
    document.calls.clear();
    PrintPageFormat landscape = printtest::LetterFormat();
    landscape.orientation = 2;
    // In the order top, left, bottom, right the paper is 612 high and 792 wide, with a margin of
    // 18 on every side of the 576 by 756 page.
    landscape.paperRect = {-18, -18, 594, 774};
    landscape.pageRect = {0, 0, 576, 756};
    dialogs->chosen = landscape;
    ASSERT_EQ(DoPgSetUp(&document, true), 0);
    EXPECT_EQ(document.calls, std::vector<std::string>{"SaveSettingsForUndo"});
    EXPECT_EQ(document.UndoLabel(), 225);
    EXPECT_TRUE(document.GetPrintRecord()->GetOrientation());
    EXPECT_TRUE(platform->stringAlerts.empty()) << "nothing lies outside the new page";

    // Shrinking below the drawing and answering 2 puts the previous record back.
    auto* atom = Make<TestAtom>(*page);
    // At 20 document units to the point, the landscape page is 15120 by 11520 units and holds the
    // atom. The small page below is 264 points, or 5280 units, each way, and leaves it outside.
    atom->bounds = {9000, 9000, 9400, 9400};
    atom->position = {9200, 9200, 0};
    platform->alertAnswer = 2;
    PrintPageFormat small = printtest::LetterFormat();
    small.paperRect = {-18, -18, 282, 282};
    small.pageRect = {0, 0, 264, 264};
    dialogs->chosen = small;
    // The dialog itself still accepts; it is the answer to the alert that undoes the change, and
    // the status stays 0.
    ASSERT_EQ(DoPgSetUp(&document, true), 0);
    EXPECT_EQ(platform->stringAlerts, std::vector<short>{302});
    EXPECT_TRUE(document.GetPrintRecord()->GetOrientation()) << "the landscape record is back";
}

}  // namespace

// Each case makes a letter record, changes the printer's default width and lets one session fail.
// The record's width then shows whether it was kept or replaced by the printer's defaults.
TEST_F(Printing, APrinterCheckThatFailsKeepsARecordWithinOnePercentOfThePrintersSize)
{
    // The record is letter size; the printer's defaults are narrower by the factor given.
    struct Case {
        double width;
        // Against 576, the widths differ by 2.88, 5.76 and 11.52. The second is exactly one
        // percent of 576 and still passes; the third is replaced by 564.48.
        bool kept;
    } cases[] = {{576 * 0.995, true}, {576 * 1.01, true}, {576 * 0.98, false}};
    for (const Case& c : cases) {
        // Drops the record of the previous case, which may have been replaced, so that each one
        // starts again at 576.
        document.SetPrintRecord(nullptr);
        platform->printerState.defaultFormat = printtest::LetterFormat();
        ASSERT_EQ(MyPrintDefault(document), 0);
        platform->printerState.defaultFormat.pageRect.right = c.width;
        // Just one session fails. The next can open again, which the last case needs to get the
        // printer's defaults.
        platform->failSessions = 1;
        // The status reports the failed check in every case, whether or not the record was kept.
        EXPECT_EQ(MyPrValidate(document, true), 592) << c.width;
        EXPECT_DOUBLE_EQ(document.GetPrintRecord()->GetPageRect().right, c.kept ? 576 : c.width) << c.width;
    }
    EXPECT_TRUE(platform->stringAlerts.empty()) << "nothing lies outside either page";
}

namespace {

TEST_F(Printing, ARecordFromClipboardDataStartsSixBytesInAndAShortOneGivesThePrinterDefaults)
{
    // Works on a copy, so the document's own record stays upright and can be compared at the end.
    CwPrint landscape(*document.GetPrintRecord());
    landscape.SetOrientation(true);
    const std::string record = landscape.Externalize();
    ASSERT_EQ(record.size(), CwPrint::kRecordSize);
    // The length is given because the first byte is zero; without it the string would end there
    // and be empty.
    const std::string header("\x00\x01\x02\x03\x04\x05", 6);
    struct {
        const char* what;
        std::string data;
        bool landscape;
    } cases[] = {
        {"a whole record", header + record, true},
        {"one byte short", header + record.substr(0, record.size() - 1), false},
        {"the header alone", header, false},
        {"not even the header", "\x01\x02", false},
    };
    for (const auto& c : cases) {
        bool created = false;
        const std::unique_ptr<CwPrint> print = CreatePrint(created, c.data);
        // A record is made in every case, so the flag does not tell read data from defaults.
        EXPECT_TRUE(created) << c.what;
        ASSERT_NE(print, nullptr) << c.what;
        // Landscape occurs only in the data, while the printer's defaults are upright, so the
        // orientation tells which of the two was used.
        EXPECT_EQ(print->GetOrientation(), c.landscape) << c.what;
    }
    ASSERT_NE(CreatePrint(document), nullptr);
    // For a document the result equals its own record byte for byte; a document without a record
    // gives null and not the printer's defaults.
    EXPECT_EQ(CreatePrint(document)->Externalize(), document.GetPrintRecord()->Externalize());
    TestDocument without;
    EXPECT_EQ(CreatePrint(without), nullptr);
}

}  // namespace

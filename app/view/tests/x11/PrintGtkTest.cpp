// Printing under GTK: the page setup opens as a non-modal dialog on the document's window and its
// cancel leaves the document as it was, and GTK's print operation exports the same sheets that
// the print-to-PDF printer writes.

#include "PrintServices.h"

#include "AppModelTestBed.h"
#include "PdfPrintKit.h"
#include "PdfReadBack.h"

#include "AppGlobals.h"
#include "CwPrint.h"
#include "DocumentLayout.h"
#include "PlatformServices.h"

#include "compatPlatform.h"
#include "compatPrinting.h"
#include "compatResources.h"
#include "compatWindows.h"

#include "../../../platform/tests/x11/DialogWait.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace testbed;

// Binary mode and stream-buffer iterators keep each byte, whitespace included. A path that can't
// be opened gives an empty string, not an error.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Members are destroyed in reverse order, so the document goes first, while the service slots and
// services declared above it still exist.
struct PrintGtk : ::testing::Test {
    void SetUp() override
    {
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        // The skip returns from SetUp with page and window still null. With
        // TOLVARINE_REQUIRE_DISPLAY set, the missing display is also recorded as a failure, so a
        // machine meant to have one can't pass by skipping.
        if (!compat::UseGtkBackend()) {
            if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
                ADD_FAILURE() << "no X display could be opened";
            GTEST_SKIP() << "no X display";
        }
        InstallPlatformServices();
        page = &document.NewPage();
        gDocumentList.insert(&document);
        window = compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{100, 100, 400, 500});
        window->SetTitle("printing");
        window->Show();
        document.SetWindow(window);
    }
    void TearDown() override
    {
        // The document outlives the window, so it has to let go of the window before that is
        // disposed of.
        document.SetWindow(nullptr);
        // googletest runs TearDown after a skipped SetUp too, and then there is no window.
        if (window)
            compat::DisposeWindow(window);
        gDocumentList.erase(&document);
        compat::UseHeadlessBackend();
    }

    TestServices services;
    ScopedService<ZvPlatformService> platformSlot{ZvServices::Platform(), nullptr};
    ScopedService<ZvFileTypeService> fileTypesSlot{ZvServices::FileTypes(), std::make_shared<PdfFileTypes>()};
    ScopedService<ZvDialogService> dialogsSlot{ZvServices::Dialogs(), std::make_shared<PrintDialogService>(nullptr)};
    TestDocument document;
    Page* page = nullptr;
    compat::WindowRef window = nullptr;
};

TEST_F(PrintGtk, APageSetupCancelledOnTheWindowLeavesTheDocumentWithoutARecord)
{
    ASSERT_EQ(document.GetPrintRecord(), nullptr);
    // The call returns 0 while the dialog is still open; the user's answer arrives later as a GTK
    // response.
    ASSERT_EQ(DoPgSetUp(&document, true), 0);
    GtkDialog* dialog = dialogwait::WaitForDialogOn(window);
    ASSERT_NE(dialog, nullptr) << "the dialog opens on the document's window";
    EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(dialog)));
    // The response signal is emitted synchronously, so its handlers have run before the checks
    // below.
    gtk_dialog_response(dialog, GTK_RESPONSE_CANCEL);
    EXPECT_EQ(document.GetPrintRecord(), nullptr);
    EXPECT_TRUE(document.UndoLabels().empty());
    EXPECT_FALSE(compat::PrintDialogShowing());
}

TEST_F(PrintGtk, ThePrintOperationExportsTheSheetsThePdfPrinterWrites)
{
    // A new document has no print record, and the settings taken below are read through it.
    ASSERT_EQ(MyPrintDefault(document), 0);
    document.SetPagesAcross(2);
    // The page area is read only after this, so that it reflects the two sheets across.
    CalcPageRect(&document);
    const qk::RectTemplate<double> area = document.GetPageRect();
    const double half = (area.right - area.left) / 2;
    // One box per sheet: the first spans 1000 to 3000 from the left edge, the second 3000 to 5000
    // past the middle. Bounds are given as top, left, bottom, right.
    for (double left : {area.left + 1000, area.left + half + 3000}) {
        FilledBox* box = Make<FilledBox>(*page);
        box->bounds = {area.top + 1000, left, area.top + 4000, left + 2000};
        box->drawsGraphic = true;
    }
    const auto temp = std::filesystem::temp_directory_path();
    const std::string pid = std::to_string(::getpid());
    const std::string exported = (temp / ("tolvarine-gtkprint-" + pid + ".pdf")).string();
    const std::string written = (temp / ("tolvarine-pdfprint-" + pid + ".pdf")).string();
    // A reference into the record: changing outputFile between the two jobs redirects the second
    // and leaves the other settings alike.
    PrintJobSettings& settings = document.GetPrintRecord()->PrintSettings();
    settings.outputFile = exported;
    auto previous = SetPrintJobOutputFactory(MakeGtkPrintJobOutput);
    ASSERT_EQ(DoPrint(document), 0);
    settings.outputFile = written;
    SetPrintJobOutputFactory(MakePdfPrintJobOutput);
    ASSERT_EQ(DoPrint(document), 0);
    // The factory in place before the first job goes back; the one returned by the second switch
    // was only the GTK one.
    SetPrintJobOutputFactory(std::move(previous));

    PdfReadBack a(FileBytes(exported)), b(FileBytes(written));
    ASSERT_EQ(a.Pages(), 2);
    ASSERT_EQ(b.Pages(), 2);
    EXPECT_EQ(a.MediaBoxes(), b.MediaBoxes());
    for (int p = 1; p <= 2; ++p) {
        const auto x = a.Render(p), y = b.Render(p);
        // Equal sizes come first because the loop below indexes both images by the length of x.
        ASSERT_EQ(x.width, y.width);
        ASSERT_EQ(x.height, y.height);
        int differ = 0, ink = 0;
        for (std::size_t i = 0; i < x.pixels.size(); ++i) {
            differ += x.pixels[i] != y.pixels[i];
            // Only the PDF printer's non-white pixels are counted. Without this check two blank
            // pages would compare equal and pass; with no differing pixel, the GTK page has the
            // same ink.
            ink += y.pixels[i] != 0xFFFFFFu;
        }
        EXPECT_GT(ink, 1000) << "page " << p << " has its box";
        EXPECT_EQ(differ, 0) << "page " << p;
    }
    std::filesystem::remove(exported);
    std::filesystem::remove(written);
}

}  // namespace

// The File menu's Print command on an opened document: the page setup comes first (a new
// document has no print record), then the print dialog, whose print-to-file answer writes a PDF
// of one page with the drawing on it.
#include "ProgramRoads.h"

#include "DocumentPrint.h"

#include "compatPrinting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace roads;

// A command's standard output.
std::string Output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

TEST(PrintRoad, PrintToAFileWritesOnePageWithTheDrawing)
{
    const Opened opened = OpenThroughProgram(Fixture("aspirin_obabel.mol"));
    ASSERT_EQ(opened.status, 0);
    const fs::path pdf = ScratchFolder() / "printed.pdf";
    fs::remove(pdf);
    compat::PushPageSetupAnswer(true);
    compat::PrintDialogValues values;
    values.printerName = "Print to File";
    values.outputFile = pdf.string();
    compat::PushPrintDialogAnswer(true, values);
    const std::size_t alerts = compat::ShownAlerts().size();
    EXPECT_EQ(RunCommand(kPrintCommand), compat::noErr);
    EXPECT_EQ(AlertsSince(alerts), std::vector<std::string>{});
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(fs::file_size(pdf), 500u);
    const std::string info = Output("pdfinfo '" + pdf.string() + "'");
    const std::size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 1) << info;
    // The page, rendered, holds the structure's lines and labels.
    const fs::path page = ScratchFolder() / "printed-page";
    Output("pdftoppm -png -r 72 -singlefile '" + pdf.string() + "' '" + page.string() + "'");
    const compat::SurfacePtr picture = ReadPicture(page.string() + ".png");
    ASSERT_TRUE(picture);
    EXPECT_GT(InkPixels(picture.get()), 200);
    EXPECT_TRUE(CloseAllWithoutSaving());
}

}  // namespace

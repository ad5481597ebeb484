// Printing from the program's window under X: Ctrl+P brings up the print dialog (with the page
// setup of a new document beside it), and its print-to-file printer writes a PDF of one page with
// the drawing on it.
#include "DrawingProgram.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using drawx::Program;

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

class PrintAndExportGtk : public drawx::DrawingWindowTest {
protected:
    static void SetUpTestSuite()
    {
        DrawingWindowTest::SetUpTestSuite();
        if (sDisplay)
            sManager = std::make_unique<drawx::WindowManager>(sDisplay);
    }
    static void TearDownTestSuite()
    {
        sManager.reset();
        DrawingWindowTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        ASSERT_TRUE(sManager && sManager->Running()) << "a window manager runs (openbox is installed)";
    }

    static inline std::unique_ptr<drawx::WindowManager> sManager;
};

TEST_F(PrintAndExportGtk, PrintToAFileFromTheWindowWritesThePageWithTheDrawing)
{
    Program program(m_display, "print", {});
    // The session's printers are GTK's print-to-file printer only (a desktop's print service is
    // not asked for), and its documents folder is the profile's, where that printer writes.
    fs::create_directories(program.Path(".config/gtk-3.0"));
    program.Write(".config/gtk-3.0/settings.ini", "[Settings]\ngtk-print-backends=file\n");
    program.Write(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    fs::create_directories(program.Path("Documents"));
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    ASSERT_GT(DrawBond(program).count, 10);

    const std::vector<Window> before = program.NewWindows();
    program.Key(XK_p, true);
    // The page setup of a document without a print record, and the print dialog: the larger one.
    Window dialog = 0;
    for (int i = 0; i < 50 && !dialog; ++i) {
        std::this_thread::sleep_for(100ms);
        for (Window window : program.NewWindows()) {
            XWindowAttributes attributes;
            if (std::find(before.begin(), before.end(), window) == before.end() &&
                XGetWindowAttributes(m_display, window, &attributes) && attributes.width > 500 &&
                attributes.height > 400)
                dialog = window;
        }
    }
    ASSERT_NE(dialog, 0u) << "the print dialog opens";
    std::this_thread::sleep_for(1s);
    XWindowAttributes attributes;
    XGetWindowAttributes(m_display, dialog, &attributes);
    // The printer list's first row (the file printer), then the dialog's Print button.
    program.Click(dialog, 80, 85);
    program.Click(dialog, attributes.width - 60, attributes.height - 30);

    const fs::path pdf = program.Path("Documents/output.pdf");
    for (int i = 0; i < 100 && !(fs::exists(pdf) && fs::file_size(pdf) > 0); ++i)
        std::this_thread::sleep_for(100ms);
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(fs::exists(pdf)) << "the file printer wrote its file";
    const std::string info = Output("pdfinfo '" + pdf.string() + "'");
    const std::size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 1) << info;
    const fs::path page = program.Path("page");
    Output("pdftoppm -png -r 72 -singlefile '" + pdf.string() + "' '" + page.string() + "'");
    const drawx::Surface picture(cairo_image_surface_create_from_png((page.string() + ".png").c_str()),
                                 cairo_surface_destroy);
    ASSERT_EQ(cairo_surface_status(picture.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_GT(drawx::DarkPixels(picture.get()).count, 10) << "the bond is on the page";
    EXPECT_TRUE(program.Running()) << "exit " << program.ExitStatus().value_or(0) << ": " << program.Errors();
    EXPECT_EQ(program.Errors(), "");
}

}  // namespace

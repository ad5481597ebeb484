// Printing and saving from the program's window under X: Ctrl+P brings up the print dialog (with
// the page setup of a new document beside it), and its print-to-file printer writes a PDF of one
// page with the drawing on it; every format of the save dialog writes its file.
#include "DrawingProgram.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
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

using PrintAndExportGtk = drawx::ManagedWindowTest;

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

namespace {

// The format at that place of the save dialog's list (from 0, or the last one), and its file:
// the list is walked with the keyboard from its first entry, and the warning about what the
// format keeps is answered with OK. The file written, or an empty path.
fs::path SaveAsFormat(Display* display, Program& program, int index, const fs::path& into)
{
    const std::vector<Window> before = program.NewWindows();
    program.Key(XK_s, true, true);
    Window dialog = 0;
    for (int i = 0; i < 50 && !dialog; ++i) {
        std::this_thread::sleep_for(100ms);
        for (Window window : program.NewWindows()) {
            XWindowAttributes attributes;
            if (std::find(before.begin(), before.end(), window) == before.end() &&
                XGetWindowAttributes(display, window, &attributes) && attributes.width > 600)
                dialog = window;
        }
    }
    if (!dialog || !program.WaitUntilDrawn(dialog))
        return {};
    XWindowAttributes attributes;
    XGetWindowAttributes(display, dialog, &attributes);
    // The format list at the bottom left: a click opens it, Escape leaves it closed but focused.
    program.Click(dialog, 160, attributes.height - 110);
    if (index < 0)
        program.Tap(dialog, {{XK_Escape, 1}, {XK_End, 1}});
    else
        program.Tap(dialog, {{XK_Escape, 1}, {XK_Home, 1}, {XK_Down, index}});
    const std::vector<Window> withDialog = program.NewWindows();
    program.Click(dialog, attributes.width - 50, attributes.height - 25);
    // The file, or first the warning: whichever comes. The time allowed runs from the click and
    // again from the answer; a loaded machine takes longer to write.
    bool warned = false;
    auto end = std::chrono::steady_clock::now() + 8s;
    while (std::chrono::steady_clock::now() < end) {
        for (const auto& entry : fs::directory_iterator(program.Path("")))
            if (entry.is_regular_file() && entry.path().stem() == "Untitled-1" && fs::file_size(entry.path()) > 0) {
                // Taken once it has stopped growing.
                for (std::uintmax_t size = 0; size != fs::file_size(entry.path());) {
                    size = fs::file_size(entry.path());
                    std::this_thread::sleep_for(100ms);
                }
                const fs::path kept = into / (std::to_string(index) + entry.path().extension().string());
                fs::rename(entry.path(), kept);
                return kept;
            }
        if (!warned)
            if (const Window alert = program.WaitForNewWindow(withDialog, 100ms)) {
                warned = true;
                program.WaitUntilDrawn(alert);
                program.KeyTo(alert, XK_Return);
                end = std::chrono::steady_clock::now() + 5s;
                continue;
            }
        std::this_thread::sleep_for(warned ? 100ms : 0ms);
    }
    // A format that cannot hold the document says so: the alert is dismissed.
    for (Window window : program.NewWindows())
        if (std::find(withDialog.begin(), withDialog.end(), window) == withDialog.end())
            program.KeyTo(window, XK_Return);
    return {};
}

// The InChI the reference toolkit reads from the file, or an empty text.
std::string ReferenceInChI(const fs::path& file, const std::string& format = {})
{
    std::string text =
        Output("obabel " + (format.empty() ? "" : "-i" + format + " ") + "'" + file.string() + "' -oinchi 2>/dev/null");
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

// Every format of the save dialog, chosen with the keyboard, writes its file; the chemistry
// formats read back as the drawn ethane, the pictures show it.
TEST_F(PrintAndExportGtk, EachFormatOfTheSaveDialogWritesItsFile)
{
    Program program(m_display, "formats", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    ASSERT_GT(DrawBond(program).count, 10);
    const fs::path saved = program.Path("saved");
    fs::create_directories(saved);

    const fs::path last = SaveAsFormat(m_display, program, -1, saved);
    ASSERT_FALSE(last.empty()) << "the last format of the list writes its file";
    std::vector<fs::path> files;
    for (int index = 1; index < 40; ++index) {
        const fs::path file = SaveAsFormat(m_display, program, index, saved);
        if (!file.empty())
            files.push_back(file);
        if (file.extension() == last.extension())
            break;
    }
    std::set<std::string> extensions;
    for (const fs::path& file : files)
        extensions.insert(file.extension().string());
    for (const char* extension :
         {".zvxml", ".zvt", ".cml", ".ct", ".mol", ".sdf", ".pdf", ".eps", ".png", ".gif", ".tif", ".jpg", ".bmp"})
        EXPECT_EQ(extensions.count(extension), 1u) << extension << " is written";

    const std::string ethane = "InChI=1S/C2H6/c1-2/h1-2H3";
    bool smiles = false;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string extension = file.extension().string();
        if (extension == ".mol" || extension == ".sdf" || extension == ".cml") {
            EXPECT_EQ(ReferenceInChI(file), ethane);
        }
        // SMILES has no extension of its own: the name keeps the one before.
        if (underx::ReadAll(file).rfind("CC", 0) == 0) {
            smiles = true;
            EXPECT_EQ(ReferenceInChI(file, "smi"), ethane);
        }
        if (extension == ".png") {
            const drawx::Surface picture(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
            ASSERT_EQ(cairo_surface_status(picture.get()), CAIRO_STATUS_SUCCESS);
            EXPECT_GT(drawx::DarkPixels(picture.get()).count, 10) << "the bond is in the picture";
        }
        if (extension == ".pdf") {
            const std::string info = Output("pdfinfo '" + file.string() + "'");
            const std::size_t pages = info.find("Pages:");
            ASSERT_NE(pages, std::string::npos) << info;
            EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 1) << info;
        }
    }
    EXPECT_TRUE(smiles) << "SMILES is written";
    EXPECT_TRUE(program.Running()) << "exit " << program.ExitStatus().value_or(0) << ": " << program.Errors();
    EXPECT_EQ(program.Errors(), "");
}

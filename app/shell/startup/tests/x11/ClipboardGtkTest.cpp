// The clipboard of the program itself under X, read and filled as another program does it: a copy
// offers a PDF that renders and the molfile under the targets other programs ask for, a molfile
// another program offers pastes as the structure, and its text as a caption.
#include <cairo.h>
#include <gtest/gtest.h>

// After the test framework: Xlib's macros (None, Bool) clash with its names.
#include "ClipboardUnderX.h"
#include "DrawingProgram.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Nicotinic acid as Open Babel lays it out: a ring, a hetero atom and a double bond outside it.
constexpr const char* kNicotinicAcid = "\n  Drawn\n\n"
                                       "  9  9  0  0  0  0  0  0  0  0999 V2000\n"
                                       "   -1.7321   -2.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                       "   -0.8660   -1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                       "   -0.0000   -2.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                       "   -0.8660   -0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                       "   -1.7321   -0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                       "   -1.7321    1.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                       "   -0.8660    1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                       "   -0.0000    1.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                       "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                       "  1  2  1  0  0  0  0\n  2  3  2  0  0  0  0\n  2  4  1  0  0  0  0\n"
                                       "  4  9  2  0  0  0  0\n  4  5  1  0  0  0  0\n  5  6  2  0  0  0  0\n"
                                       "  6  7  1  0  0  0  0\n  7  8  2  0  0  0  0\n  8  9  1  0  0  0  0\n"
                                       "M  END\n";
constexpr const char* kNicotinicAcidInChI = "InChI=1S/C6H5NO2/c8-6(9)5-2-1-3-7-4-5/h1-4H,(H,8,9)";

std::string Shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
            output.append(buffer.data(), n);
        pclose(pipe);
    }
    return output;
}

bool Have(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

// The InChI Open Babel reads from a molfile.
std::string InChIOf(const fs::path& molfile)
{
    std::string text = Shell("obabel -imol '" + molfile.string() + "' -oinchi 2>/dev/null");
    return text.substr(0, text.find_first_of("\r\n"));
}

// The pixels of a PNG darker than light grey (with their alpha: a transparent page is no ink).
long DarkPixels(const std::string& png)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    long dark = 0;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        const int width = cairo_image_surface_get_width(surface);
        const int height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
                const bool opaque = !alpha || (p >> 24) > 128;
                if (opaque && ((p >> 16) & 0xFF) < 160 && ((p >> 8) & 0xFF) < 160 && (p & 0xFF) < 160)
                    ++dark;
            }
    }
    cairo_surface_destroy(surface);
    return dark;
}

// The bytes of a target once the program offers it (a copy may take a moment).
underx::Converted WaitForTarget(underx::ClipboardReader& reader, const std::string& target)
{
    for (int i = 0; i < 20; ++i) {
        const std::vector<std::string> targets = reader.Targets();
        if (std::find(targets.begin(), targets.end(), target) != targets.end())
            return reader.Convert(target);
        std::this_thread::sleep_for(250ms);
    }
    return {};
}

using ClipboardGtk = drawx::DrawingWindowTest;

TEST_F(ClipboardGtk, ACopyOffersAPDFAndTheMolfileOtherProgramsRead)
{
    drawx::Program program(m_display, "copy", {"nicotinic.mol"});
    program.Write("nicotinic.mol", kNicotinicAcid);
    ASSERT_TRUE(program.Start("nicotinic.mol")) << program.Errors();
    program.Key(XK_a, true);
    program.Key(XK_c, true);

    underx::ClipboardReader reader;
    ASSERT_TRUE(reader.Open());
    const underx::Converted pdf = WaitForTarget(reader, "application/pdf");
    ASSERT_TRUE(pdf.ok) << "the PDF target is offered";
    ASSERT_EQ(pdf.bytes.rfind("%PDF-", 0), 0u) << pdf.bytes.size() << " bytes";
    const std::vector<std::string> targets = reader.Targets();
    EXPECT_NE(std::find(targets.begin(), targets.end(), "chemical/x-mdl-molfile"), targets.end());
    // The program's own flavours stay beside them, for its own paste.
    EXPECT_NE(std::find(targets.begin(), targets.end(), "application/x-tolvarine-scrap-5A564946"), targets.end());

    const underx::Converted molfile = reader.Convert("chemical/x-mdl-molfile");
    ASSERT_TRUE(molfile.ok);
    EXPECT_NE(molfile.bytes.find("V2000"), std::string::npos) << molfile.bytes;
    EXPECT_EQ(molfile.bytes.find('\r'), std::string::npos) << "plain lines with line feeds";
    EXPECT_FALSE(reader.Convert("chemical/x-mdl-rxnfile").ok) << "a molecule is no reaction";
    program.Write("copied.mol", molfile.bytes);
    program.Write("copied.pdf", pdf.bytes);

    if (Have("obabel")) {
        EXPECT_EQ(InChIOf(program.Path("copied.mol")), kNicotinicAcidInChI);
    }
    if (Have("pdftoppm")) {
        const fs::path png = program.Path("copied");
        EXPECT_EQ(std::system(("pdftoppm -r 72 -png -singlefile '" + program.Path("copied.pdf").string() + "' '" +
                               png.string() + "'")
                                  .c_str()),
                  0);
        EXPECT_GT(DarkPixels(png.string() + ".png"), 50) << "the drawing is in the picture";
    }
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(program.Errors(), "");
}

TEST_F(ClipboardGtk, AMolfileAnotherProgramOffersPastesAsTheStructure)
{
    drawx::Program program(m_display, "paste", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    {
        underx::ClipboardOwner other(std::map<std::string, std::string>{{"chemical/x-mdl-molfile", kNicotinicAcid}});
        ASSERT_TRUE(other.Owned());
        std::this_thread::sleep_for(300ms);
        program.Key(XK_v, true);
        for (int i = 0; i < 20 && other.Requests() == 0; ++i)
            std::this_thread::sleep_for(250ms);
        EXPECT_GT(other.Requests(), 0) << "the program read the molfile";
        std::this_thread::sleep_for(500ms);
    }
    // What was pasted goes back out through the program's own copy: the same molecule.
    program.Key(XK_a, true);
    program.Key(XK_c, true);
    underx::ClipboardReader reader;
    const underx::Converted molfile = WaitForTarget(reader, "chemical/x-mdl-molfile");
    ASSERT_TRUE(molfile.ok) << "the pasted structure copies";
    program.Write("pasted.mol", molfile.bytes);
    if (Have("obabel")) {
        EXPECT_EQ(InChIOf(program.Path("pasted.mol")), kNicotinicAcidInChI);
    }
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(program.Errors(), "");
}

// Plain text from another program pastes as a caption; copied again, the caption's text goes out
// as plain text (without the zero byte that ends the program's own) and as RTF.
TEST_F(ClipboardGtk, TextAnotherProgramOffersPastesAsACaptionThatCopiesBackAsTextAndRTF)
{
    drawx::Program program(m_display, "text", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    {
        underx::ClipboardOwner other(std::map<std::string, std::string>{{"UTF8_STRING", "Aspirin tablets"}});
        ASSERT_TRUE(other.Owned());
        std::this_thread::sleep_for(300ms);
        program.Key(XK_v, true);
        for (int i = 0; i < 20 && other.Requests() == 0; ++i)
            std::this_thread::sleep_for(250ms);
        EXPECT_GT(other.Requests(), 0) << "the program read the text";
        std::this_thread::sleep_for(500ms);
    }
    program.Key(XK_a, true);
    program.Key(XK_c, true);
    underx::ClipboardReader reader;
    const underx::Converted text = WaitForTarget(reader, "UTF8_STRING");
    ASSERT_TRUE(text.ok) << "the caption copies as text";
    EXPECT_EQ(text.bytes, "Aspirin tablets");
    const underx::Converted rtf = reader.Convert("text/rtf");
    ASSERT_TRUE(rtf.ok);
    EXPECT_EQ(rtf.bytes.rfind("{\\rtf", 0), 0u) << rtf.bytes;
    EXPECT_NE(rtf.bytes.find("Aspirin tablets"), std::string::npos) << rtf.bytes;
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(program.Errors(), "");
}

// Rich text from another program pastes as a caption with its runs: copied again, its RTF still
// makes the second word bold.
TEST_F(ClipboardGtk, RichTextAnotherProgramOffersPastesWithItsRuns)
{
    drawx::Program program(m_display, "rtf", {});
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0\\fs24 Aspirin \\b tablets\\b0}";
    {
        underx::ClipboardOwner other(
            std::map<std::string, std::string>{{"UTF8_STRING", "Aspirin tablets"}, {"text/rtf", rtf}});
        ASSERT_TRUE(other.Owned());
        std::this_thread::sleep_for(300ms);
        program.Key(XK_v, true);
        for (int i = 0; i < 20 && other.Requests() < 2; ++i)
            std::this_thread::sleep_for(250ms);
        EXPECT_GE(other.Requests(), 2) << "the program read the text and its RTF";
        std::this_thread::sleep_for(500ms);
    }
    program.Key(XK_a, true);
    program.Key(XK_c, true);
    underx::ClipboardReader reader;
    const underx::Converted text = WaitForTarget(reader, "UTF8_STRING");
    ASSERT_TRUE(text.ok) << "the caption copies as text";
    EXPECT_EQ(text.bytes, "Aspirin tablets");
    const underx::Converted copied = reader.Convert("text/rtf");
    ASSERT_TRUE(copied.ok);
    // The bold control word, not the \blue of the colour table.
    std::size_t bold = copied.bytes.find("\\b");
    while (bold != std::string::npos && bold + 2 < copied.bytes.size() &&
           std::isalpha(static_cast<unsigned char>(copied.bytes[bold + 2])))
        bold = copied.bytes.find("\\b", bold + 2);
    ASSERT_NE(bold, std::string::npos) << copied.bytes;
    EXPECT_LT(copied.bytes.find("Aspirin"), bold) << copied.bytes;
    EXPECT_GT(copied.bytes.find("tablets"), bold) << copied.bytes;
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(program.Errors(), "");
}

}  // namespace

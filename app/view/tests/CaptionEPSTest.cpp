// A caption written as EPS through the stream sink reads back as its text: ghostscript's text
// extraction judges the procedure set's text operators.

#include "TextLayoutKit.h"

#include "PostScriptStreamSink.h"
#include "ZVTextDraw.h"

#include "CommandOutput.h"
#include "compatResources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace viewtest {
namespace {

struct CaptionEPS : LayoutTest {
    void SetUp() override
    {
        LayoutTest::SetUp();
        // SetUp runs before each test, but a local static is initialised once, so the resource
        // file is opened a single time in the process.
        static const bool resourcesOpen = [] {
            compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
            return true;
        }();
        (void)resourcesOpen;
        InstallFileTypeServices();
        page.ChangeScale(1);
    }

    // The caption alone as an EPS page, and what ghostscript reads from it as text.
    std::string TextOf(const LaidText& caption, std::string* eps = nullptr)
    {
        std::ostringstream out;
        SetPostScriptStream(&out);
        // The header is written by hand ahead of the sink's output. The box of 200 points matches
        // the 4000 units given to PSInit, at 20 units to the point.
        out << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 200\n%%EndComments\n";
        {
            const std::shared_ptr<PostScriptStreamSink> sink = PostScriptStreamSink::SCreate();
            std::string fonts;
            EXPECT_TRUE(sink->CatFontName(fonts, kFont, 0));
            sink->PSInit(PSSettings(), {0, 0, 4000, 4000});
            DrawNonGraphicPS(caption, sink.get());
            sink->PSDone();
        }
        // The inner block has already let go of the sink, and the stream is a local that ends with
        // this call, so it must not stay registered.
        SetPostScriptStream(nullptr);
        // Handed out before ghostscript runs, so a failing test can print the page it was given.
        if (eps)
            *eps = out.str();
        // Process id and test name together keep runs and tests from sharing a file.
        const auto path = std::filesystem::temp_directory_path() /
            ("tolvarine-caption-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".eps");
        std::ofstream(path, std::ios::binary) << out.str();
        // Error messages are sent to the same output as the text, which is what lets the tests
        // search it for "Error".
        const std::string text = testbed::CommandOutput(
            "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- '" + path.string() + "' 2>&1");
        std::filesystem::remove(path);
        return text;
    }
};

TEST_F(CaptionEPS, CaptionComesOutAsItsText)
{
    std::string eps;
    const std::string text = TextOf(Caption("Benzene (C6H6)", {1000, 1000, 0}), &eps);
    EXPECT_NE(text.find("Benzene (C6H6)"), std::string::npos) << text << "\n" << eps;
    EXPECT_EQ(text.find("Error"), std::string::npos) << text;
}

TEST_F(CaptionEPS, LinesTabsAndJustifiedBlanksKeepTheirWords)
{
    LaidText& caption = Caption("first line\rsecond\tcolumn\rlast words here", {1000, 1000, 0});
    caption.SetJustification(2);
    std::string eps;
    const std::string text = TextOf(caption, &eps);
    EXPECT_EQ(text.find("Error"), std::string::npos) << text << "\n" << eps;
    // Searched word by word, because tabs and stretched blanks may come out as any amount of
    // space.
    for (const char* word : {"first", "line", "second", "column", "last", "words", "here"})
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    // Three lines, top to bottom.
    EXPECT_LT(text.find("first"), text.find("second"));
    // Positions in the extracted text stand for the order of the lines on the page.
    EXPECT_LT(text.find("second"), text.find("last"));
}

}  // namespace
}  // namespace viewtest

// A drawing taller than a sheet gets the pages it needs once: the page grows with them, the saved
// file keeps that grid, and reopening the file asks for nothing and shows the same pages.
#include "ProgramRoads.h"

#include "Document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace roads;

// A zigzag chain of 60 carbons standing upright, about 29.5 bond lengths tall: more than one
// sheet and less than two.
std::string TallChain()
{
    constexpr int kAtoms = 60;
    std::string text = "\n  tall\n\n";
    char line[128];
    std::snprintf(line, sizeof line, "%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", kAtoms, kAtoms - 1);
    text += line;
    for (int i = 0; i < kAtoms; ++i) {
        std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f C   0  0  0  0  0  0  0  0  0  0  0  0\n",
                      i % 2 ? 0.866 : 0.0, i * 0.5, 0.0);
        text += line;
    }
    for (int i = 1; i < kAtoms; ++i) {
        std::snprintf(line, sizeof line, "%3d%3d  1  0  0  0  0\n", i, i + 1);
        text += line;
    }
    return text + "M  END\n";
}

bool AsksForPages(const std::vector<std::string>& alerts)
{
    return std::any_of(alerts.begin(), alerts.end(),
                       [](const std::string& text) { return text.find("Add the pages?") != std::string::npos; });
}

double Height(const qk::RectTemplate<double>& r) { return r.bottom - r.top; }

TEST(PageLayout, PagesAddedForATallDrawingStayTheSameThroughSaveAndReopen)
{
    const Opened opened = OpenThroughProgram(WriteScratchFile("tall-chain.mol", TallChain()));
    ASSERT_EQ(opened.status, 0) << opened.error;
    ASSERT_NE(opened.document, nullptr);
    ASSERT_TRUE(AsksForPages(opened.alerts));
    ASSERT_EQ(opened.document->GetPagesAcross(), 1);
    ASSERT_EQ(opened.document->GetPagesDown(), 2);
    const qk::RectTemplate<double> page = opened.document->GetPageRect();
    const qk::RectTemplate<double> drawn = opened.document->GetMainPage()->AllObjects().GetObjects().GetRect();
    // The added pages are there: the whole drawing lies on the page.
    EXPECT_LE(drawn.bottom, page.bottom);
    EXPECT_GE(drawn.top, page.top);

    const struct {
        const char* name;
        FinderFileType type;
    } formats[] = {{"tall.zvx", compat::FourCC("ZVTS")}, {"tall.zvxml", compat::FourCC("ZvxM")}};
    for (const auto& format : formats) {
        const fs::path saved = ScratchFolder() / format.name;
        fs::remove(saved);
        AnswerNextSaveSheet(saved, SaveFormatIndex(format.type));
        {
            const ScriptedAnswers save{1};
            ASSERT_EQ(RunCommand(GetCommandForName("saveDocumentAs")), 0) << format.name;
        }
        ASSERT_TRUE(fs::exists(saved)) << format.name;
    }
    EXPECT_TRUE(CloseAllWithoutSaving());

    for (const auto& format : formats) {
        SCOPED_TRACE(format.name);
        const Opened again = OpenThroughProgram(ScratchFolder() / format.name);
        ASSERT_EQ(again.status, 0) << again.error;
        ASSERT_NE(again.document, nullptr);
        EXPECT_FALSE(AsksForPages(again.alerts));
        EXPECT_EQ(again.document->GetPagesAcross(), 1);
        EXPECT_EQ(again.document->GetPagesDown(), 2);
        EXPECT_NEAR(Height(again.document->GetPageRect()), Height(page), 1e-6);
        EXPECT_TRUE(CloseAllWithoutSaving());
    }
}

}  // namespace

// SMILES files as chemists keep them: one structure a line, each with its title, opened through the
// program's own open road; aromatic rings read from SMILES, drawn with their circle, raise no
// chemical warning on their heteroatoms; and a centre's hydrogen drawn on opening is written back
// as its own.
#include "AnalysisError.h"
#include "CommandStash.h"
#include "GuiMenus.h"
#include "Page.h"
#include "ProgramRoads.h"
#include "compatScrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using namespace roads;

class SMILESFile : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(CloseAllDocuments()); }
};

TEST_F(SMILESFile, EveryLineBecomesAStructureAndAnUnreadableLineIsNamed)
{
    // Titles after blanks or a tab, a blank line, CR LF line ends, and one line that is no SMILES.
    const fs::path file = WriteScratchFile("several.smi",
                                           "CCO ethanol\n"
                                           "\n"
                                           "c1ccccc1\tbenzene\r\n"
                                           "C1CC(\n"
                                           "CC(=O)O acetic acid\n");
    const Opened opened = OpenThroughProgram(file);
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.status, 0);
    ASSERT_NE(opened.document, nullptr);
    ASSERT_EQ(opened.alerts.size(), 1u);
    EXPECT_NE(opened.alerts[0].find("1 of the 4 lines"), std::string::npos) << opened.alerts[0];
    EXPECT_NE(opened.alerts[0].find("line 4"), std::string::npos) << opened.alerts[0];
    const Counts counts = CountPageObjects(opened.document);
    EXPECT_EQ(counts.atoms, 3 + 6 + 4);
    EXPECT_EQ(counts.bonds, 2 + 6 + 3);
}

TEST_F(SMILESFile, AFileOfNoReadableLineFailsWithTheFirstLinesReason)
{
    const fs::path file = WriteScratchFile("unreadable.smi", "C1CC(\nN(=\n");
    const Opened opened = OpenThroughProgram(file);
    EXPECT_NE(opened.status, 0);
    EXPECT_EQ(opened.document, nullptr);
    ASSERT_FALSE(opened.alerts.empty());
    EXPECT_NE(opened.alerts.back().find("line 1"), std::string::npos) << opened.alerts.back();
}

// The question of a long file belongs to files that read as SMILES: prose under a SMILES name
// fails with the reader's reason and asks nothing; a long SMILES file asks once, and declined it
// opens nothing.
TEST_F(SMILESFile, OnlyAFileThatReadsAsSMILESAsksWhetherToGoOnWithItsLength)
{
    const auto asked = [](const Opened& opened) {
        return std::count_if(opened.alerts.begin(), opened.alerts.end(), [](const std::string& alert) {
            return alert.find("could take a long time") != std::string::npos;
        });
    };
    std::string prose;
    std::string smiles;
    for (int i = 0; i < 120; ++i) {
        prose += "Notes on the weekly meeting, item " + std::to_string(i) + ".\n";
        smiles += "CC" + std::string(static_cast<std::size_t>(i % 5), 'C') + "O alcohol " + std::to_string(i) + "\n";
    }
    const Opened notSMILES = OpenThroughProgram(WriteScratchFile("prose.smi", prose));
    EXPECT_NE(notSMILES.status, 0);
    EXPECT_EQ(notSMILES.document, nullptr);
    EXPECT_EQ(asked(notSMILES), 0);
    ASSERT_FALSE(notSMILES.alerts.empty());
    EXPECT_NE(notSMILES.alerts.back().find("line 1"), std::string::npos) << notSMILES.alerts.back();

    const fs::path file = WriteScratchFile("long.smi", smiles);
    {
        const ScriptedAnswers cancel{2};
        const Opened declined = OpenThroughProgram(file);
        EXPECT_EQ(asked(declined), 1);
        EXPECT_TRUE(declined.document == nullptr || CountPageObjects(declined.document).atoms == 0);
    }
    EXPECT_TRUE(CloseAllWithoutSaving());
    const ScriptedAnswers goOn{1};
    const Opened opened = OpenThroughProgram(file);
    EXPECT_EQ(opened.status, 0) << opened.error;
    EXPECT_EQ(asked(opened), 1);
    ASSERT_NE(opened.document, nullptr);
    EXPECT_EQ(CountPageObjects(opened.document).atoms, 24 * (3 + 4 + 5 + 6 + 7));
}

// A drawing saved in the program's own format under a SMILES name still opens as the drawing.
TEST_F(SMILESFile, ADrawingSavedUnderASMILESNameOpensAsTheDrawing)
{
    const Opened first = OpenThroughProgram(WriteScratchFile("drawing-source.smi", "CCO ethanol\nCCN ethylamine\n"));
    ASSERT_NE(first.document, nullptr);
    const fs::path saved = ScratchFolder() / "drawing.smi";
    AnswerNextSaveSheet(saved, 0);
    ASSERT_EQ(RunCommand(GetCommandForName("saveDocumentAs")), 0);
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_TRUE(CloseAllWithoutSaving());
    const Opened again = OpenThroughProgram(saved);
    EXPECT_EQ(again.status, 0) << again.error;
    ASSERT_NE(again.document, nullptr);
    const Counts counts = CountPageObjects(again.document);
    EXPECT_EQ(counts.atoms, 6);
    EXPECT_EQ(counts.bonds, 4);
}

TEST_F(SMILESFile, TheProgramOpensItHeadlessWithoutComplaint)
{
    const fs::path file = WriteScratchFile("pair.smi", "CC(=O)Oc1ccccc1C(=O)O aspirin\nc1ccncc1 pyridine\n");
    const ProgramRun run = RunProgramHeadless("pair", {file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_GT(InkPixels(ReadPicture(run.picture).get()), 100);
}

// The heteroatoms of aromatic rings, as SMILES writes them: each ring is drawn with a circle and
// single bonds, which the label of N, O or S must count as the ring's alternating bonds.
TEST_F(SMILESFile, AromaticHeterocyclesDrawnWithCirclesRaiseNoValenceWarning)
{
    const char* const rings[] = {"c1ccncc1",       "c1cncnc1",
                                 "c1ccc2ncccc2c1", "c1cc[nH]c1",
                                 "c1ccoc1",        "c1ccsc1",
                                 "c1cnc[nH]1",     "c1ccc2[nH]ccc2c1",
                                 "Cn1ccnc1",       "c1ccc(cc1)-c1ccccn1",
                                 "Cn1ccc2ccccc21", "Cn1cnc2c1c(=O)n(C)c(=O)n2C"};
    for (const char* smiles : rings) {
        SCOPED_TRACE(smiles);
        const Opened opened = OpenThroughProgram(WriteScratchFile("ring.smi", std::string(smiles) + "\n"));
        ASSERT_EQ(opened.status, 0);
        ASSERT_NE(opened.document, nullptr);
        Page* page = opened.document->GetMainPage();
        page->ProcessAllChangedChemistry();
        page->UpdateAnalysisErrors();
        std::string warnings;
        for (const AnalysisError& error : page->GetAnalysisErrors())
            warnings += error.message + "\n";
        EXPECT_EQ(warnings, "");
        EXPECT_TRUE(CloseAllWithoutSaving());
    }
}

// The bytes of one clipboard flavour (empty when the clipboard has none).
std::string ClipboardText(const char (&type)[5])
{
    compat::ScrapRef scrap = nullptr;
    compat::GetCurrentScrap(scrap);
    std::string bytes;
    compat::GetScrapFlavorData(scrap, compat::FourCC(type), bytes);
    return bytes;
}

// A phosphane, arsane or sulfur centre of two bonds opened from SMILES is drawn with its hydrogen
// for the wedge; saved or copied as SMILES, that hydrogen is the centre's own again, with the
// configuration ("[P@@H]", not "[P@@]([H])"), as a carbon centre's is.
TEST_F(SMILESFile, ACentresDrawnHydrogenIsWrittenAsItsOwnWhenSavedOrCopied)
{
    const struct {
        const char* opened;
        const char* written;
    } rows[] = {
        {"C[P@@H]c1ccccc1", "C[P@@H]c1ccccc1"},
        {"C[P@H]c1ccccc1", "C[P@H]c1ccccc1"},
        {"c1ccccc1[P@H]C", "C[P@@H]c1ccccc1"},
        {"CC[As@H]c1ccccc1", "CC[As@H]c1ccccc1"},
        {"C[S@@H+]c1ccccc1", "C[S@@H+]c1ccccc1"},
        {"C[Se@H+]c1ccccc1", "C[Se@H+]c1ccccc1"},
        {"CC1CC[P@@H]C1", "CC1CC[P@@H]C1"},
        {"OC(=O)c1ccc(cc1)[P@H]C", "OC(c1ccc([P@H]C)cc1)=O"},
        {"C[C@@H](O)CC", "C[C@H](CC)O"},
        // Two hydrogens make no stereocentre: neither is folded into it, and none is lost.
        {"C[P@]([H])[H]", "CP([H])[H]"},
    };
    const auto trimmed = [](std::string text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '\0'))
            text.pop_back();
        return text;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.opened);
        const Opened opened = OpenThroughProgram(WriteScratchFile("centre.smi", std::string(row.opened) + "\n"));
        ASSERT_EQ(opened.status, 0) << opened.error;
        ASSERT_NE(opened.document, nullptr);
        const fs::path saved = ScratchFolder() / "centre-saved.smi";
        fs::remove(saved);
        AnswerNextSaveSheet(saved, SaveFormatIndex(compat::FourCC("SMI~")));
        {
            // The warning that the format keeps less than the drawing: save all the same.
            const ScriptedAnswers save{1, 1, 1};
            ASSERT_EQ(RunCommand(GetCommandForName("saveDocumentAs")), 0);
        }
        EXPECT_EQ(trimmed(ReadText(saved)), row.written);
        ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
        ASSERT_EQ(RunCommand(GetCommandForName("copyAsSMILES")), 0);
        EXPECT_EQ(trimmed(ClipboardText("TEXT")), row.written);
        EXPECT_TRUE(CloseAllWithoutSaving());
    }
}

}  // namespace

// SMILES files as chemists keep them: one structure a line, each with its title, opened through the
// program's own open road; and aromatic rings read from SMILES, drawn with their circle, raise no
// chemical warning on their heteroatoms.
#include "AnalysisError.h"
#include "CommandStash.h"
#include "GuiMenus.h"
#include "Page.h"
#include "ProgramRoads.h"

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

}  // namespace

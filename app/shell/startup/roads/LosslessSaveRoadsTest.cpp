// What a chemist opened comes back whole from the saved file: salts and other structures of
// several molecules keep every atom and bond in an SD file, an atom with more bonds than its
// valence allows keeps its element in every format, and obabel reads the saved file to the same
// structure it reads from the original.
#include "ProgramRoads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace roads;

// obabel's canonical SMILES of every record of the file, one line each, titles dropped.
std::string ObabelSmiles(const fs::path& file, const std::string& format)
{
    return CommandOutput("obabel -i" + format + " '" + file.string() + "' -ocan -xn 2>/dev/null");
}

// obabel's formula of the file's first structure; the title, when there is one, comes first.
std::string ObabelFormula(const fs::path& file, const std::string& format)
{
    std::istringstream words(
        CommandOutput("obabel -i" + format + " '" + file.string() + "' -l 1 -otxt --append formula 2>/dev/null"));
    std::string word;
    std::string last;
    while (words >> word)
        last = word;
    return last;
}

// The atom and bond counts of each record's counts line.
std::vector<std::pair<int, int>> RecordCounts(const std::string& sd)
{
    std::vector<std::pair<int, int>> counts;
    std::istringstream in(sd);
    std::string line;
    int row = 0;
    while (std::getline(in, line)) {
        if (++row == 4)
            counts.emplace_back(std::stoi(line.substr(0, 3)), std::stoi(line.substr(3, 3)));
        if (line.rfind("$$$$", 0) == 0)
            row = 0;
    }
    return counts;
}

constexpr const char* kSodiumAcetate = R"(
  salt

  5  3  0  0  0  0  0  0  0  0999 V2000
    2.2321   -2.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.3660   -1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.3660   -0.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    0.5000   -2.0000    0.0000 O   0  5  0  0  0  0  0  0  0  0  0  0
    3.2321   -0.5000    0.0000 Na  0  3  0  0  0  0  0  0  0  0  0  0
  1  2  1  0  0  0  0
  2  3  2  0  0  0  0
  2  4  1  0  0  0  0
M  CHG  2   4  -1   5   1
M  END
)";

constexpr const char* kEthanol = R"(
  one

  3  2  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.8660    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.7321    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0  0  0  0
  2  3  1  0  0  0  0
M  END
)";

TEST(LosslessSave, ASaltOfAnSDFileKeepsEveryAtomAndItsDataInTheSavedSDFile)
{
    ASSERT_EQ(std::system("command -v obabel >/dev/null 2>&1"), 0) << "obabel is missing";
    const fs::path folder = ScratchFolder() / "lossless-sd";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path original = folder / "salts.sdf";
    std::ofstream(original, std::ios::binary)
        << kSodiumAcetate + std::string(">  <ID>\nsalt\n\n$$$$\n") + kEthanol + ">  <ID>\none\n\n$$$$\n";
    const std::string expected = ObabelSmiles(original, "sdf");
    ASSERT_EQ(std::count(expected.begin(), expected.end(), '.'), 1) << expected;

    const Opened opened = OpenThroughProgram(original);
    ASSERT_EQ(opened.status, 0) << opened.error;
    ASSERT_NE(opened.document, nullptr);
    const fs::path saved = folder / "saved.sdf";
    AnswerNextSaveSheet(saved, SaveFormatIndex(compat::FourCC("mSDF")));
    {
        const ScriptedAnswers save{1};
        ASSERT_EQ(RunCommand(GetCommandForName("saveDocumentAs")), 0);
    }
    EXPECT_TRUE(CloseAllWithoutSaving());

    const std::string text = ReadText(saved);
    EXPECT_EQ(RecordCounts(text), (std::vector<std::pair<int, int>>{{5, 3}, {3, 2}})) << text;
    EXPECT_NE(text.find(">  <ID>\nsalt\n"), std::string::npos) << text;
    EXPECT_NE(text.find(">  <ID>\none\n"), std::string::npos) << text;
    EXPECT_EQ(ObabelSmiles(saved, "sdf"), expected);
}

// A molfile of two molecules is one structure to the user and one record in the SD file.
TEST(LosslessSave, AMoleculeFileOfTwoMoleculesSavesAsOneWholeSDRecord)
{
    const fs::path original = WriteScratchFile("salt.mol", kSodiumAcetate);
    const Opened opened = OpenThroughProgram(original);
    ASSERT_EQ(opened.status, 0) << opened.error;
    ASSERT_NE(opened.document, nullptr);
    const fs::path saved = ScratchFolder() / "salt-saved.sdf";
    AnswerNextSaveSheet(saved, SaveFormatIndex(compat::FourCC("mSDF")));
    {
        // The warning that an SD file keeps less than the drawing: save all the same.
        const ScriptedAnswers save{1};
        ASSERT_EQ(RunCommand(GetCommandForName("saveDocumentAs")), 0);
    }
    EXPECT_TRUE(CloseAllWithoutSaving());
    EXPECT_EQ(RecordCounts(ReadText(saved)), (std::vector<std::pair<int, int>>{{5, 3}})) << ReadText(saved);
}

// A nitrogen with two double bonds to oxygen, as a molfile draws it and as the InChI reader
// gives every nitro group, is drawn with the valence warning and saved as the nitrogen it is.
TEST(LosslessSave, ANitrogenWithMoreBondsThanItsValenceStaysNitrogenInEveryFormat)
{
    ASSERT_EQ(std::system("command -v obabel >/dev/null 2>&1"), 0) << "obabel is missing";
    const fs::path folder = ScratchFolder() / "lossless-valence";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "nitromethane.mol") << R"(
  five bonds

  4  3  0  0  0  0  0  0  0  0999 V2000
    1.7321   -0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.8660    0.5000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0
    0.8660    1.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
   -0.0000   -0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0  0  0  0
  2  3  2  0  0  0  0
  2  4  2  0  0  0  0
M  END
)";
    std::ofstream(folder / "nitrobenzene.inchi") << "InChI=1S/C6H5NO2/c8-7(9)6-4-2-1-3-5-6/h1-5H\n";
    const struct {
        const char* file;
        const char* format;
        const char* formula;
    } originals[] = {{"nitromethane.mol", "mol", "CH3NO2"}, {"nitrobenzene.inchi", "inchi", "C6H5NO2"}};
    const struct {
        char code[5];
        const char* extension;
        const char* obabelFormat;
    } formats[] = {{"mMOL", "mol", "mol"},
                   {"m300", "v3.mol", "mol"},
                   {"CML ", "cml", "cml"},
                   {"SMI~", "smi", "smi"},
                   {"InCh", "inchi", "inchi"}};
    for (const auto& original : originals) {
        ASSERT_EQ(ObabelFormula(folder / original.file, original.format), original.formula);
        const Opened opened = OpenThroughProgram(folder / original.file);
        ASSERT_EQ(opened.status, 0) << opened.error;
        ASSERT_NE(opened.document, nullptr);
        for (const auto& format : formats) {
            const fs::path saved = folder / (fs::path(original.file).stem().string() + "." + format.extension);
            AnswerNextSaveSheet(saved, SaveFormatIndex(compat::FourCC(format.code)));
            {
                // The warnings that the format keeps less than the drawing: save all the same.
                const ScriptedAnswers save{1, 1, 1};
                ASSERT_EQ(RunCommand(GetCommandForName("saveDocumentAs")), 0) << saved;
            }
            EXPECT_EQ(ObabelFormula(saved, format.obabelFormat), original.formula) << saved << "\n" << ReadText(saved);
        }
        // The exchange format names the element too.
        const fs::path saved = folder / (fs::path(original.file).stem().string() + ".zvxml");
        AnswerNextSaveSheet(saved, SaveFormatIndex(compat::FourCC("ZvxM")));
        {
            const ScriptedAnswers save{1, 1, 1};
            ASSERT_EQ(RunCommand(GetCommandForName("saveDocumentAs")), 0);
        }
        EXPECT_NE(ReadText(saved).find("Element=\"7\""), std::string::npos) << ReadText(saved);
        EXPECT_TRUE(CloseAllWithoutSaving());
    }
}

}  // namespace

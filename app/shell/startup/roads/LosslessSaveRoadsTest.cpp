// What a chemist opened comes back whole from the saved file: salts and other structures of
// several molecules keep every atom and bond in an SD file, and obabel reads the saved file to
// the same structure it reads from the original.
#include "ProgramRoads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace roads;

std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// obabel's canonical SMILES of every record of the file, one line each, titles dropped.
std::string ObabelSmiles(const fs::path& file, const std::string& format)
{
    const std::string command = "obabel -i" + format + " '" + file.string() + "' -ocan -xn 2>/dev/null";
    std::string lines;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe))
            lines += buffer;
        pclose(pipe);
    }
    return lines;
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

    const std::string text = FileText(saved);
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
    EXPECT_EQ(RecordCounts(FileText(saved)), (std::vector<std::pair<int, int>>{{5, 3}})) << FileText(saved);
}

}  // namespace

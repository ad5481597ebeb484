// Configurations through the program's own layout: a SMILES opened in the program, laid out on
// its page and saved as a molfile of each version, reads back in obabel (Debian openbabel) to the
// InChI obabel gives the SMILES itself.
#include "ProgramRoads.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace roads;

// What obabel writes to its output for the input file in that format, first line.
std::string ObabelInChI(const fs::path& file, const std::string& format)
{
    const std::string command = "obabel -i" + format + " '" + file.string() + "' -oinchi 2>/dev/null";
    std::string line;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        if (std::fgets(buffer, sizeof buffer, pipe))
            line = buffer;
        pclose(pipe);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

TEST(MolfileStereoRoad, ABridgeheadDrawnAsATKeepsItsConfigurationInTheSavedMolfile)
{
    ASSERT_EQ(std::system("command -v obabel >/dev/null 2>&1"), 0) << "obabel is missing";
    const fs::path folder = ScratchFolder() / "molfile-stereo";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A macrolide ketal of the NCI set: the layout draws its bridgehead CH with two ring
    // neighbours in line through it.
    std::ofstream(folder / "ketal.smi")
        << "CNC(=O)[C@@H](C)[C@H]1C(=O)/C(=C(O)/C=C/C(C)=C\\[C@@H](C)[C@H]2O[C@@]3(C)O[C@@H](C=C[C@@]34CO4)[C@H]2C)"
           "C(=O)N1[C@H]1CC[C@H](O)[C@@H](C)O1\n";
    const std::string expected = ObabelInChI(folder / "ketal.smi", "smi");
    ASSERT_NE(expected.find("/t"), std::string::npos) << expected;

    const Opened opened = OpenThroughProgram(folder / "ketal.smi");
    ASSERT_NE(opened.document, nullptr);
    EXPECT_EQ(opened.alerts, std::vector<std::string>{});
    const struct {
        const char* type;
        FinderFileType code;
    } formats[] = {{"V2000", compat::FourCC("mMOL")}, {"V3000", compat::FourCC("m300")}};
    for (const auto& [type, code] : formats) {
        const fs::path saved = folder / (std::string(type) + ".mol");
        AnswerNextSaveSheet(saved, SaveFormatIndex(code));
        {
            // The warning that a molfile keeps less than the document: save anyway.
            const ScriptedAnswers save{1};
            ASSERT_EQ(RunCommand(GetCommandForName("saveDocumentAs")), 0) << type;
        }
        ASSERT_TRUE(fs::exists(saved)) << type;
        EXPECT_EQ(ObabelInChI(saved, "mol"), expected) << type;
    }
    EXPECT_TRUE(CloseAllWithoutSaving());
}

}  // namespace

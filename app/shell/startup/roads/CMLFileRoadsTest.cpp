// CML files opened in the program and saved as molfiles keep what the file says of each atom.
#include "ProgramRoads.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace roads;

// The atom lines of a V2000 molfile: the text after the coordinates.
std::vector<std::string> AtomLines(const fs::path& molfile)
{
    std::ifstream in(molfile);
    std::vector<std::string> lines;
    std::string line;
    for (int n = 0; std::getline(in, line); ++n)
        if (n == 3)
            break;
    const int atoms = line.size() >= 3 ? std::stoi(line.substr(0, 3)) : 0;
    for (int i = 0; i < atoms && std::getline(in, line); ++i)
        lines.push_back(line.size() > 30 ? line.substr(30) : line);
    return lines;
}

TEST(CMLFileRoad, ALoneCarbonKeepsItsHydrogenCount)
{
    const fs::path folder = ScratchFolder() / "cml-lone-carbon";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A methyl radical and, apart from it, a methane without a count.
    std::ofstream(folder / "methyl.cml")
        << R"(<?xml version="1.0"?><cml xmlns="http://www.xml-cml.org/schema">)"
           R"(<molecule id="m1"><atomArray><atom id="a1" elementType="C" hydrogenCount="3" x2="0" y2="0"/>)"
           R"(</atomArray></molecule><molecule id="m2"><atomArray>)"
           R"(<atom id="a2" elementType="C" x2="3" y2="0"/></atomArray></molecule></cml>)";
    const Opened opened = OpenThroughProgram(folder / "methyl.cml");
    ASSERT_NE(opened.document, nullptr);
    EXPECT_EQ(opened.alerts, std::vector<std::string>{});

    const fs::path saved = folder / "methyl.mol";
    AnswerNextSaveSheet(saved, SaveFormatIndex(compat::FourCC("mMOL")));
    {
        // The warning that a molfile keeps less than the document: save anyway.
        const ScriptedAnswers save{1};
        ASSERT_EQ(RunCommand(GetCommandForName("saveDocumentAs")), 0);
    }
    const std::vector<std::string> atoms = AtomLines(saved);
    ASSERT_EQ(atoms.size(), 2u);
    std::vector<std::string> valences;
    for (const std::string& atom : atoms) {
        std::istringstream fields(atom);
        std::string symbol, field;
        fields >> symbol;
        std::vector<std::string> rest;
        while (fields >> field)
            rest.push_back(field);
        ASSERT_GE(rest.size(), 6u) << atom;
        EXPECT_EQ(symbol, "C");
        valences.push_back(rest[5]);
    }
    // The radical's carbon is written with valence 3; methane needs no valence.
    std::sort(valences.begin(), valences.end());
    EXPECT_EQ(valences, (std::vector<std::string>{"0", "3"}));
    EXPECT_TRUE(CloseAllWithoutSaving());
}

}  // namespace

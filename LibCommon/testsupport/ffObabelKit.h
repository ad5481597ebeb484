// Shared by the tests that let obabel (Debian openbabel, installed by scripts/setup.sh) judge what
// we write and write what we read: whole files as text, a scratch folder, and one obabel run.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace obabeltest {

inline std::string Data(const std::string& name) { return std::string(TOLVARINE_TEST_DATA) + "/" + name; }

inline std::string Slurp(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// A scratch folder of the test's own, removed with it.
class Scratch {
public:
    Scratch()
    {
        char name[] = "/tmp/tolvarine-mdl-XXXXXX";
        if (mkdtemp(name) != nullptr)
            path = name;
    }
    ~Scratch()
    {
        if (!path.empty())
            std::system(("rm -rf '" + path + "'").c_str());
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// Runs obabel on the text read in one format; its output, or the reason it failed as a test
// failure. Output options follow the input file, where obabel looks for them.
inline std::string Obabel(const Scratch& scratch, const std::string& input, const std::string& format,
                          const std::string& options)
{
    std::ofstream(scratch.File("in"), std::ios::binary) << input;
    const std::string command = "obabel -i" + format + " '" + scratch.File("in") + "' " + options + " -O '" +
        scratch.File("out") + "' 2>'" + scratch.File("log") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << Slurp(scratch.File("log"));
    return Slurp(scratch.File("out"));
}

// Whether obabel reads each SMILES the same from its own drawn V3000 text as from its own V2000
// text: its V3000 reader leaves out some fields (the valence and the either-way mark of double
// bonds among them), so a V3000 file is judged by it only where it reads its own.
inline std::vector<bool> ObabelReadsItsV3000(const Scratch& scratch, const std::vector<std::string>& smiles)
{
    std::string joined;
    for (const std::string& text : smiles)
        joined += text + "\n";
    const std::vector<std::string> v2000 =
        LinesOf(Obabel(scratch, Obabel(scratch, joined, "smi", "--gen2D -osdf"), "sdf", "-oinchi"));
    const std::vector<std::string> v3000 =
        LinesOf(Obabel(scratch, Obabel(scratch, joined, "smi", "--gen2D -osdf -x3"), "sdf", "-oinchi"));
    std::vector<bool> alike(smiles.size(), false);
    EXPECT_EQ(v2000.size(), smiles.size());
    EXPECT_EQ(v3000.size(), smiles.size());
    for (std::size_t i = 0; i < smiles.size() && i < v2000.size() && i < v3000.size(); ++i)
        alike[i] = v2000[i] == v3000[i];
    return alike;
}

// Fails the test when obabel is missing.
inline void RequireObabel()
{
    ASSERT_EQ(std::system("command -v obabel >/dev/null 2>&1"), 0)
        << "obabel is missing (Debian openbabel, installed by scripts/setup.sh)";
}

}  // namespace obabeltest

// What the interoperability tests of the MDL writers share: the corpus of SD records and small
// molfiles, reading records, InChIs of read records, and running obabel in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "ZVXObject.h"
#include "ffMDL.h"
#include "ffUtils.h"
#include "ffWriteInChI.h"

namespace mdlinterop {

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

inline std::vector<MDLMolFile> ReadRecords(const std::string& text)
{
    std::istringstream stream(text);
    istreamTracker in(stream, '\n');
    std::vector<MDLMolFile> records;
    while (true) {
        MDLMolFile molfile;
        if (!molfile.ParseMolFile(in))
            break;
        records.push_back(std::move(molfile));
        while (!in.eof() && in.getline().compare(0, 4, "$$$$") != 0) { }
    }
    return records;
}

inline std::string InChIOf(const MDLMolFile& molfile)
{
    const std::unique_ptr<ZVXObject> tree(static_cast<ZVXObject*>(molfile));
    return GetInChI(tree.get());
}

// The corpus: the open SD records, then our small molfiles.
inline std::string CorpusText()
{
    return Slurp(Data("../../../bench/data/mdl_set.sdf")) + Slurp(Data("mdl_interop_small.sdf"));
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
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// Runs obabel on the text read in one format; its output, or the reason it failed as a test
// failure. Output options follow the input file, where obabel looks for them.
inline std::string Obabel(const Scratch& scratch, const std::string& input, const std::string& format,
                          const std::string& options)
{
    std::ofstream(scratch.File("in")) << input;
    const std::string command = "obabel -i" + format + " '" + scratch.File("in") + "' " + options + " -O '" +
        scratch.File("out") + "' 2>'" + scratch.File("log") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << Slurp(scratch.File("log"));
    return Slurp(scratch.File("out"));
}

// Fails the test unless obabel is installed.
inline void RequireObabel()
{
    ASSERT_EQ(std::system("command -v obabel >/dev/null 2>&1"), 0)
        << "obabel is missing (Debian openbabel, installed by scripts/setup.sh)";
}

}  // namespace mdlinterop

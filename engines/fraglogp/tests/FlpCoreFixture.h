#pragma once
// A temporary copy of the engine's data folder with KW_ROOT naming it, so that tests read the
// shipped files and whatever they write never lands in the source tree.

#include "FlpErrors.h"
#include "FlpFiles.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace flptest {

namespace fs = std::filesystem;

// The shipped data folder (KW_ROOT of the program).
inline fs::path SourceDataFolder()
{
    const fs::path top = (fs::path(TOLVARINE_TEST_DATA) / ".." / ".." / ".." / "..").lexically_normal();
    return top / "data" / "share" / "tolvarine" / "SpecialPurpose" / "RudeD Data";
}

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "flpcore-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::copy(SourceDataFolder(), root_, fs::copy_options::recursive);
        fs::remove(root_ / "data" / "fragdb.new");
        fs::remove(root_ / "data" / "fragdb.bin");
        setenv("KW_ROOT", root_.c_str(), 1);
        flp::error0_();
        flp::pmcio_(" ", "QUIET");
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path File(const std::string& name) const { return root_ / "data" / name; }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(File(name), std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::vector<std::string> Queue()
    {
        std::vector<std::string> q;
        for (int i = 1; i <= std::min(flp::errbka, 10); ++i)
            q.push_back(flp::QueuedMessage(i));
        return q;
    }

    fs::path root_;
};

}  // namespace flptest

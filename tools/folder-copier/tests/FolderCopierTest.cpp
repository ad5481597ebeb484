/*
 * Tests the argument parser in process and the built tool as a separate program, judged by its
 * standard output, exit status and the folders it leaves behind. The Tool fixture gives each test
 * a scratch folder of its own.
 */
#include "FolderCopier.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(FolderCopier, Arguments)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string source;
        std::string destination;
    };
    // In the last case only the first blank after -destination belongs to the prefix, so the
    // second stays in the path: " /lead".
    const Case cases[] = {
        {{"Vintrell"}, "", ""},
        {{"Vintrell", "-source /a"}, "/a", ""},
        {{"Vintrell", "-source "}, "", ""},
        {{"Vintrell", "-destination /x", "-source /a", "-destination /y z"}, "/a", "/y z"},
        {{"Vintrell", "-sourcefile /a", "source /b", "-destination  /lead"}, "", " /lead"},
    };
    for (const Case& c : cases) {
        const FolderCopierArguments parsed = ParseFolderCopierArguments(c.arguments);
        EXPECT_EQ(parsed.source, c.source) << c.arguments.size();
        EXPECT_EQ(parsed.destination, c.destination);
    }
}

// The built tool itself: its standard output and exit status.
struct ToolRun {
    int status = -1;
    std::string output;
};

// The command goes through a shell. Single quotes keep the blanks inside one argument, so no
// argument may itself hold a single quote.
ToolRun RunVintrell(const std::vector<std::string>& arguments)
{
    std::string command = "'" + std::string(TOLVARINE_VINTRELL) + "'";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, got);
    const int status = ::pclose(pipe);
    // A tool ended by a signal has no exit status and gives -1, which cannot pass for the expected
    // 0.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class Tool : public ::testing::Test {
protected:
    Tool()
    {
        std::random_device random;
        scratch = fs::temp_directory_path() / ("vintrell-" + std::to_string(random()));
        fs::create_directories(scratch);
    }
    ~Tool() override
    {
        // With an error code given, a failed removal does not throw out of the destructor.
        std::error_code error;
        fs::remove_all(scratch, error);
    }
    fs::path scratch;
    // Must be the same folder as the tool's own SpecialPurpose, or the copying test would get the
    // EPERM refusal.
    const std::string special = std::string(TOLVARINE_STAGED_DATA) + "/SpecialPurpose";
};

TEST_F(Tool, WithoutBothPathsItWritesNothing)
{
    for (const auto& arguments : {std::vector<std::string>{}, {"-source " + special}, {"-destination /tmp"}}) {
        const ToolRun run = RunVintrell(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, "");
    }
}

TEST_F(Tool, CopiesItsOwnSpecialFoldersToAPathWithBlanks)
{
    const fs::path destination = scratch / "Shared Items" / "Tolvarine";
    const ToolRun run = RunVintrell({"-source " + special, "-destination " + destination.string()});
    EXPECT_EQ(run.status, 0);
    // Stops the test here on shorter output, since size() - 8 below would wrap round and substr
    // would throw.
    ASSERT_GE(run.output.size(), 8u);
    EXPECT_EQ(run.output.substr(0, 10), "Progress: ");
    EXPECT_EQ(run.output.substr(run.output.size() - 8), "Complete");
    EXPECT_NE(run.output.find("Progress: 1.000000\n"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(destination / "Zelvane Items" / "Elements.txt"));
    struct stat info { };
    ::stat((destination / "Zelvane Items").c_str(), &info);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits, so the
    // mode must match exactly.
    EXPECT_EQ(info.st_mode & 07777, 0775u);
}

TEST_F(Tool, RefusesAnotherSourceAndARelativeDestination)
{
    fs::create_directories(scratch / "Other");
    struct Case {
        std::vector<std::string> arguments;
        int code;
    };
    // The source is checked first, so the relative destination is paired with a valid source to
    // reach its own check.
    const Case cases[] = {
        {{"-source " + (scratch / "Other").string(), "-destination " + (scratch / "To").string()}, EPERM},
        {{"-source " + special, "-destination relative/place"}, EINVAL},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunVintrell(c.arguments);
        EXPECT_EQ(run.status, 0);
        // Comparing the whole output also shows that no progress or "Complete" was reported around
        // the error.
        EXPECT_EQ(run.output, "ErrorNumber: " + std::to_string(c.code) + "\nErrorDomain: POSIX\n");
    }
    // The refusal comes before the installer runs, so not even an empty destination folder may
    // appear.
    EXPECT_FALSE(fs::exists(scratch / "To"));
}

}  // namespace

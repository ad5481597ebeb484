#include "SpecialFoldersInstaller.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Scratch {
public:
    Scratch()
    {
        std::random_device random;
        m_path = fs::temp_directory_path() / ("installer-" + std::to_string(random()));
        fs::create_directories(m_path);
    }
    ~Scratch()
    {
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

mode_t Mode(const fs::path& path)
{
    struct stat info { };
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

struct Recorder : SpecialFoldersInstallerDelegate {
    bool HandleFractionDone(double fraction, SpecialFoldersInstaller&) override
    {
        fractions.push_back(fraction);
        return true;
    }
    void HandleCopyComplete(SpecialFoldersInstaller&) override { ++completions; }
    void HandleCopyError(const InstallError& error, SpecialFoldersInstaller&) override { errors.push_back(error); }
    std::vector<double> fractions;
    int completions = 0;
    std::vector<InstallError> errors;
};

// A resource folder of three top-level items (and a dot file that is never copied).
class Installer : public ::testing::Test {
protected:
    Installer()
    {
        Write(resource / "Zelvane Items" / "Elements.txt", "H 1\n");
        Write(resource / "Templates" / "Rings.zwp", "template");
        Write(resource / "Templates" / "Pad.zws", "pad");
        Write(resource / "Read Me.txt", "read me");
        Write(resource / ".hidden", "never copied");
        installer.SetResourceLocation(resource.string());
        installer.SetDestinationLocation(destination.string());
        installer.SetInstallDelegate(&recorder);
    }

    Scratch scratch;
    fs::path resource = scratch.Path() / "SpecialPurpose";
    fs::path destination = scratch.Path() / "Documents" / "Tolvarine";
    SpecialFoldersInstaller installer;
    Recorder recorder;
};

TEST_F(Installer, CopiesTheTopLevelItemsWithProgressAndPermissions)
{
    // Four entries, the dot file among them, make 2 * 4 + 1 steps.
    installer.Install();
    EXPECT_EQ(installer.MaximumProgress(), 9);
    ASSERT_FALSE(recorder.fractions.empty());
    EXPECT_DOUBLE_EQ(recorder.fractions.front(), 1.0 / 9);
    EXPECT_EQ(recorder.completions, 1);
    EXPECT_TRUE(recorder.errors.empty());
    EXPECT_TRUE(installer.DoesDestinationExist());
    EXPECT_FALSE(fs::exists(destination / ".hidden"));

    const std::pair<fs::path, mode_t> modes[] = {
        {destination / "Templates" / "Pad.zws", 0644}, {destination / "Templates" / "Rings.zwp", 0664},
        {destination / "Read Me.txt", 0644},           {destination / "Templates", 0755},
        {destination / "Zelvane Items", 0775},         {destination / "Zelvane Items" / "Elements.txt", 0644},
    };
    for (const auto& [path, mode] : modes)
        EXPECT_EQ(Mode(path), mode) << path;
}

TEST_F(Installer, ThreeItemsMakeSevenStepsAndTheFirstReportIsOneSeventh)
{
    fs::remove(resource / ".hidden");
    installer.Install();
    EXPECT_EQ(installer.MaximumProgress(), 7);
    EXPECT_DOUBLE_EQ(recorder.fractions.front(), 1.0 / 7);
}

TEST_F(Installer, AnEarlierInstallationLosesItsItemsOfTheSameNamesFirst)
{
    const fs::path earlier = scratch.Path() / "Earlier";
    Write(earlier / "Templates" / "Old.zwp", "old");
    Write(earlier / "Mine.txt", "kept");
    installer.SetCurrentLocation(earlier.string());
    installer.Install();
    EXPECT_FALSE(fs::exists(earlier / "Templates"));
    EXPECT_TRUE(fs::exists(earlier / "Mine.txt"));
    EXPECT_EQ(installer.MaximumProgress(), 4 + 2 * 4 + 1);
    EXPECT_EQ(recorder.completions, 1);
}

TEST_F(Installer, LinksInTheSourceAreNotCopiedAndExistingItemsAreLeftAlone)
{
    fs::create_symlink("/etc/passwd", resource / "Templates" / "passwd");
    Write(destination / "Read Me.txt", "the user's own");
    ::chmod((destination / "Read Me.txt").c_str(), 0600);
    installer.Install();
    EXPECT_FALSE(fs::exists(fs::symlink_status(destination / "Templates" / "passwd")));
    std::ifstream kept(destination / "Read Me.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's own");
    EXPECT_EQ(Mode(destination / "Read Me.txt"), 0600u) << "only what this run made gets attributes";
    EXPECT_EQ(recorder.completions, 1);
}

TEST_F(Installer, ALinkOnTheDestinationPathIsNotFollowed)
{
    const fs::path elsewhere = scratch.Path() / "Elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(destination.parent_path());
    fs::create_directory_symlink(elsewhere, destination);
    installer.Install();
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_EQ(recorder.errors[0].domain, kPOSIXErrorDomain);
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST(InstallerAuthorization, TheNearestExistingFolderDecides)
{
    Scratch scratch;
    EXPECT_FALSE(SpecialFoldersInstaller::DoesDestinationRequireAuthorizationAtPath(""));
    EXPECT_FALSE(
        SpecialFoldersInstaller::DoesDestinationRequireAuthorizationAtPath((scratch.Path() / "not" / "yet").string()));
    // Root may write anywhere, so only an ordinary user sees a folder that needs rights.
    if (::geteuid() != 0) {
        EXPECT_TRUE(SpecialFoldersInstaller::DoesDestinationRequireAuthorizationAtPath("/proc/tolvarine"));
    }
}

// The folder copier's output through a pipe.
struct Output {
    explicit Output(const std::string& text)
    {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        writer = std::thread([text, end = ends[1]] {
            for (std::size_t done = 0; done < text.size();) {
                const ssize_t put = ::write(end, text.data() + done, text.size() - done);
                if (put <= 0)
                    break;
                done += static_cast<std::size_t>(put);
            }
            ::close(end);
        });
        read = ends[0];
    }
    ~Output()
    {
        ::close(read);
        writer.join();
    }
    int read = -1;
    std::thread writer;
};

TEST(FolderCopierOutput, ProtocolLines)
{
    struct Case {
        std::string text;
        std::size_t reports;
        std::optional<double> first;
        bool complete;
        int code;
        std::string domain;
    };
    const std::string longLine = "Progress: " + std::string(3000, '9');
    const Case cases[] = {
        {"Progress: 0.500000\nComplete", 1, 0.5, true, 0, kPOSIXErrorDomain},
        {"Progress: 0.250000\nErrorNumber: 13\nErrorDomain: POSIX\n", 1, 0.25, false, 13, "POSIX"},
        {"Progress: 0.250000\n", 1, 0.25, false, 0, kPOSIXErrorDomain},
        {"Hello: there\n\nErrorNumber: -5\nErrorDomain: OSStatus\n", 0, std::nullopt, false, -5, "OSStatus"},
        // A line longer than the buffer comes in pieces; the rest of it starts with no prefix.
        {longLine + "\nComplete", 1, std::nullopt, true, 0, kPOSIXErrorDomain},
        {"Progress: 0.1\n" + std::string(5000, 'x') + "\nProgress: 0.2\n", 2, 0.1, false, 0, kPOSIXErrorDomain},
        // What follows "Complete" is not read.
        {"Complete\nProgress: 0.9\n", 0, std::nullopt, true, 0, kPOSIXErrorDomain},
    };
    for (const Case& c : cases) {
        SpecialFoldersInstaller installer;
        Recorder recorder;
        ToolOutcome outcome;
        {
            const Output output(c.text);
            outcome = ReadFolderCopierOutput(output.read, installer, &recorder);
        }
        EXPECT_EQ(recorder.fractions.size(), c.reports) << c.text.substr(0, 40);
        if (c.first && !recorder.fractions.empty()) {
            EXPECT_DOUBLE_EQ(recorder.fractions[0], *c.first);
        }
        EXPECT_EQ(outcome.complete, c.complete);
        EXPECT_EQ(recorder.completions, c.complete ? 1 : 0);
        EXPECT_EQ(outcome.errorCode, c.code);
        EXPECT_EQ(outcome.errorDomain, c.domain);
    }
}

// The administrator kind with a scripted tool: its output and exit status.
struct ScriptedTool {
    std::vector<std::pair<std::string, int>> runs;  // output, exit status
    std::vector<std::vector<std::string>> commandLines;
    std::vector<std::unique_ptr<Output>> outputs;

    RunningTool operator()(const std::vector<std::string>& commandLine)
    {
        commandLines.push_back(commandLine);
        const auto [text, status] = runs.at(commandLines.size() - 1);
        outputs.push_back(std::make_unique<Output>(text));
        RunningTool tool;
        tool.output = ::dup(outputs.back()->read);
        tool.wait = [status = status] { return status; };
        return tool;
    }
};

TEST(AdminInstaller, ToolOutcomes)
{
    struct Case {
        std::vector<std::pair<std::string, int>> runs;
        int completions;
        std::string domain;
        int code;  // 0: no error
        std::size_t attempts;
    };
    const Case cases[] = {
        {{{"Progress: 0.500000\nComplete", 0}}, 1, "", 0, 1},
        {{{"ErrorNumber: 13\nErrorDomain: POSIX\n", 0}}, 0, kPOSIXErrorDomain, 13, 1},
        {{{"", 0}}, 0, kPOSIXErrorDomain, kToolEndedWithoutResult, 1},
        {{{"", 126}}, 0, kOSStatusErrorDomain, kAuthorizationCanceled, 1},
        // A refusal is asked again, at most three times.
        {{{"", 127}, {"", 127}, {"", 127}, {"", 127}}, 0, kOSStatusErrorDomain, kAuthorizationDenied, 3},
        {{{"", 127}, {"Complete", 0}}, 1, "", 0, 2},
    };
    for (const Case& c : cases) {
        auto tool = std::make_shared<ScriptedTool>();
        tool->runs = c.runs;
        AdminSpecialFoldersInstaller installer("/opt/tolvarine/bin",
                                               [tool](const std::vector<std::string>& line) { return (*tool)(line); });
        installer.SetResourceLocation("/opt/tolvarine/share/tolvarine/SpecialPurpose");
        installer.SetDestinationLocation("/srv/shared items");
        Recorder recorder;
        installer.SetInstallDelegate(&recorder);
        installer.Install();
        EXPECT_EQ(recorder.completions, c.completions);
        EXPECT_EQ(tool->commandLines.size(), c.attempts);
        if (c.code == 0) {
            EXPECT_TRUE(recorder.errors.empty());
        } else {
            ASSERT_EQ(recorder.errors.size(), 1u);
            EXPECT_EQ(recorder.errors[0].domain, c.domain);
            EXPECT_EQ(recorder.errors[0].code, c.code);
        }
        EXPECT_EQ(tool->commandLines[0],
                  (std::vector<std::string>{"/opt/tolvarine/bin/Vintrell",
                                            "-source /opt/tolvarine/share/tolvarine/SpecialPurpose",
                                            "-destination /srv/shared items"}));
    }
}

}  // namespace

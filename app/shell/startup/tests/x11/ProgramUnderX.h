#pragma once
// Starting the program itself under the X server for a window test: a profile of its own, the
// user's other folders kept out, the error stream to a file, and a bounded wait for its exit.

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace underx {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Preferences that say the support files are installed, so that no first-run window comes up.
inline void WriteInstalledPreferences(const fs::path& profile)
{
    fs::create_directories(profile / ".config" / "tolvarine");
    std::ofstream(profile / ".config" / "tolvarine" / "org.tolvarine.Tolvarine.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "\t<key>Installation Kind</key>\n\t<integer>1</integer>\n"
           "\t<key>Installation Folder</key>\n\t<string></string>\n</dict>\n</plist>\n";
}

// The environment with every variable of those prefixes left out and the given ones added.
inline std::vector<std::string> Environment(const std::vector<std::string>& dropped,
                                            const std::vector<std::string>& added)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool keep = true;
        for (const std::string& prefix : dropped)
            keep = keep && text.rfind(prefix, 0) != 0;
        if (keep)
            environment.push_back(text);
    }
    environment.insert(environment.end(), added.begin(), added.end());
    return environment;
}

// The profile's folders for HOME and the two XDG folders the program reads.
inline std::vector<std::string> ProfileEnvironment(const fs::path& profile, const std::string& picture = {})
{
    // GTK's own settings (the file dialogs keep theirs) stay in memory: the test session has no
    // settings service to write them to, and the user's are left alone.
    std::vector<std::string> added{"HOME=" + profile.string(), "XDG_CONFIG_HOME=" + (profile / ".config").string(),
                                   "XDG_DOCUMENTS_DIR=" + (profile / "Documents").string(), "GSETTINGS_BACKEND=memory"};
    if (!picture.empty())
        added.push_back("TOLVARINE_HEADLESS_PICTURE=" + picture);
    return Environment(
        {"HOME=", "XDG_CONFIG_HOME=", "XDG_DOCUMENTS_DIR=", "TOLVARINE_HEADLESS_PICTURE=", "GSETTINGS_BACKEND="},
        added);
}

// The program with the arguments in that environment; its error stream goes to the file when one
// is given. The process id, or -1.
inline pid_t Spawn(const std::vector<std::string>& arguments, std::vector<std::string> environment,
                   const fs::path& errors = {})
{
    std::vector<std::string> words{TOLVARINE_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errors.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, TOLVARINE_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// The exit status, -2 for a signal, or -1 when the program still runs after the time (it is then
// killed).
inline int WaitFor(pid_t pid, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

}  // namespace underx

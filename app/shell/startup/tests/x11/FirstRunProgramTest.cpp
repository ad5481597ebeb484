// The program's first run under X, for a user without a Documents folder: the window that installs
// the special folders comes up, Return takes its default choice, and the folders land in the
// user's own Documents/Tolvarine (made for it) without administrator rights; Ctrl+Q then quits
// with status 0, the installation recorded.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program with HOME at the profile and no other folder of the user named; its error stream
// goes to the file.
pid_t Start(const fs::path& profile, const fs::path& errors)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("HOME=", 0) != 0 && text.rfind("XDG_", 0) != 0 && text.rfind("TOLVARINE_", 0) != 0)
            environment.push_back(text);
    }
    environment.push_back("HOME=" + profile.string());
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(TOLVARINE_PROGRAM), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, TOLVARINE_PROGRAM, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// The exit status, or -1 when the program still runs after the time (it is then killed).
int WaitFor(pid_t pid, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        std::this_thread::sleep_for(50ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// The first viewable top-level window of that title, waiting up to the time for it; 0 for none.
Window WaitForWindow(Display* display, const std::string& title, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        Window root = 0, parent = 0, found = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !found; ++i) {
                XWindowAttributes attributes;
                char* name = nullptr;
                if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
                    XFetchName(display, children[i], &name) && name) {
                    if (title == name)
                        found = children[i];
                    XFree(name);
                }
            }
            if (children)
                XFree(children);
        }
        if (found)
            return found;
        std::this_thread::sleep_for(50ms);
    }
    return 0;
}

void PressKey(Display* display, Window window, KeySym key, bool control = false)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(200ms);
    const KeyCode controlKey = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode code = XKeysymToKeycode(display, key);
    if (control)
        XTestFakeKeyEvent(display, controlKey, True, 0);
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    if (control)
        XTestFakeKeyEvent(display, controlKey, False, 0);
    XFlush(display);
}

TEST(FirstRunProgram, WithoutADocumentsFolderTheDefaultChoiceInstallsIntoTheUsersOwnFolders)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
            ADD_FAILURE() << "no X display could be opened";
        GTEST_SKIP() << "no X display";
    }
    // A home of its own with nothing in it: no preferences, no installation, no Documents.
    const fs::path profile = fs::temp_directory_path() / ("tolvarine-firstrun-" + std::to_string(getpid()));
    fs::remove_all(profile);
    fs::create_directories(profile);
    const fs::path errors = profile.parent_path() / (profile.filename().string() + "-errors.txt");
    const pid_t program = Start(profile, errors);
    ASSERT_GT(program, 0);

    const Window installer = WaitForWindow(display, "Install Zelvane Items", 20s);
    ASSERT_NE(installer, 0u) << ReadAll(errors);
    PressKey(display, installer, XK_Return);

    const fs::path installed = profile / "Documents" / "Tolvarine";
    for (int i = 0; i < 200 && !fs::exists(installed / "Zelvane Items" / "Elements.txt"); ++i)
        std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(fs::exists(installed / "Zelvane Items" / "Elements.txt")) << ReadAll(errors);
    for (const char* name : {"Templates", "Stationery", "Samples", "Scripts", "Nicknames"})
        EXPECT_TRUE(fs::is_directory(installed / name)) << name;

    const Window untitled = WaitForWindow(display, "Untitled-1", 20s);
    ASSERT_NE(untitled, 0u) << ReadAll(errors);
    // Let the greeting window go and the installation window close before quitting.
    std::this_thread::sleep_for(3s);
    PressKey(display, untitled, XK_q, true);
    EXPECT_EQ(WaitFor(program, 30s), 0) << ReadAll(errors);
    EXPECT_EQ(ReadAll(errors).find("could not be installed"), std::string::npos) << ReadAll(errors);

    const std::string preferences = ReadAll(profile / ".config" / "tolvarine" / "org.tolvarine.Tolvarine.plist");
    EXPECT_NE(preferences.find("<key>Installation Kind</key>\n\t<integer>1</integer>"), std::string::npos)
        << preferences;
    XCloseDisplay(display);
    fs::remove_all(profile);
    fs::remove(errors);
}

}  // namespace

// The program's first run under X, for a user without a Documents folder: the window that installs
// the special folders comes up, Return takes its default choice, and the folders land in the
// user's own Documents/Tolvarine (made for it), the shipped templates among them, without
// administrator rights; Ctrl+Q then quits with status 0, the installation recorded.
#include "ProgramUnderX.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using underx::ReadAll;
using underx::WaitFor;

// The program with HOME at the profile and no other folder of the user named; its error stream
// goes to the file.
pid_t Start(const fs::path& profile, const fs::path& errors)
{
    return underx::Spawn({}, underx::Environment({"HOME=", "XDG_", "TOLVARINE_"}, {"HOME=" + profile.string()}),
                         errors);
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
    // The templates of the common rings and groups come with it.
    for (const char* name : {"Rings.zwp", "Groups.zwp"})
        EXPECT_GT(fs::exists(installed / "Templates" / name) ? fs::file_size(installed / "Templates" / name) : 0, 1000u)
            << name;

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

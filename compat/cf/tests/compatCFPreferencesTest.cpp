/*
 * Checks that preference changes stay in memory until a synchronisation merges them into one
 * property list file per domain. The fixture points the preferences at a folder of its own below
 * the temporary folder and puts the standard one back afterwards. Tests compare two views: the
 * CFPreferences calls, which may answer from memory, and FileValue, which reads the file itself.
 * Calling SetPreferencesFolderForTesting again drops the memory and so stands in for a new
 * process.
 */
#include "compatCFPreferences.h"
#include "compatCFPropertyList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace compat {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart. Neither folder level is
        // created here, so a test can tell whether the code under test made them.
        folder = std::filesystem::temp_directory_path() / ("prefs-" + std::to_string(::getpid())) / "tolvarine";
        // Clears what an earlier run with the same process id may have left; removing a folder
        // that doesn't exist is no error.
        std::filesystem::remove_all(folder.parent_path());
        SetPreferencesFolderForTesting(folder);
    }
    void TearDown() override
    {
        SetPreferencesFolderForTesting(std::nullopt);
        std::filesystem::remove_all(folder.parent_path());
    }

    // Reads a value straight from the domain's file, past the values held in memory.
    CFRef<CFTypeRef> FileValue(const char* domain, CFStringRef key)
    {
        CFRef<CFTypeRef> list(
            CFPropertyListCreateFromFile(folder / (std::string(domain) + ".plist"), kCFPropertyListImmutable));
        // The dictionary lends its value out, and the list is released on return, so the value
        // needs a reference of its own to outlive it.
        return CFRef<CFTypeRef>::Retain(CFDictionaryGetValue(CFCast<CFDictionary>(list.get()), key));
    }

    std::filesystem::path folder;
};

// Follows one value through its life: set, read from memory, written, read back from the file and
// removed.
TEST_F(PreferencesTest, ChangesStayInMemoryUntilSynchronised)
{
    CFRef<CFNumberRef> two(CFNumberCreate(std::int32_t{2}));
    CFPreferencesSetValue(CFSTR("Units"), two.get(), CFSTR("org.tolvarine.Test"), kCFPreferencesCurrentUser,
                          kCFPreferencesCurrentHost);
    // The set call alone must not touch the disk, not even to create the folder.
    EXPECT_FALSE(std::filesystem::exists(folder));
    // Current host and any host are the same values.
    CFRef<CFTypeRef> read(CFPreferencesCopyAppValue(CFSTR("Units"), CFSTR("org.tolvarine.Test")));
    EXPECT_TRUE(CFEqual(read.get(), two.get()));

    ASSERT_TRUE(CFPreferencesAppSynchronize(CFSTR("org.tolvarine.Test")));
    EXPECT_TRUE(CFEqual(FileValue("org.tolvarine.Test", CFSTR("Units")).get(), two.get()));
    struct stat info { };
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the folder is open to its
    // owner only, and the file below has 0600 for the same reason.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat((folder / "org.tolvarine.Test.plist").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    // A new process (here: dropped memory) reads the file; a removal reaches the file too.
    SetPreferencesFolderForTesting(folder);
    // Set for the current host and read for any host, which shows that both lead to the same
    // stored value.
    read.reset(CFPreferencesCopyValue(CFSTR("Units"), CFSTR("org.tolvarine.Test"), kCFPreferencesCurrentUser,
                                      kCFPreferencesAnyHost));
    EXPECT_TRUE(CFEqual(read.get(), two.get()));
    // A null value removes the key, in memory at once and in the file at the next synchronisation.
    CFPreferencesSetAppValue(CFSTR("Units"), nullptr, CFSTR("org.tolvarine.Test"));
    EXPECT_FALSE(CFPreferencesCopyAppValue(CFSTR("Units"), CFSTR("org.tolvarine.Test")));
    ASSERT_TRUE(CFPreferencesAppSynchronize(CFSTR("org.tolvarine.Test")));
    EXPECT_FALSE(FileValue("org.tolvarine.Test", CFSTR("Units")));
}

// Synchronising must bring in only the keys changed here and not write the whole copy from memory,
// or a key added by another process would be lost.
TEST_F(PreferencesTest, SynchronisingKeepsWhatAnotherProcessWrote)
{
    CFPreferencesSetAppValue(CFSTR("Mine"), CFSTR("a"), CFSTR("org.tolvarine.Test"));
    ASSERT_TRUE(CFPreferencesAppSynchronize(CFSTR("org.tolvarine.Test")));
    // Another process adds a key while this one holds an older copy.
    std::ofstream(folder / "org.tolvarine.Test.plist")
        << "<plist><dict><key>Mine</key><string>a</string><key>Theirs</key><string>b</string></dict></plist>";
    // Memory knows nothing of "Theirs" at this point; the file must end up with the new "Mine" and
    // the foreign key.
    CFPreferencesSetAppValue(CFSTR("Mine"), CFSTR("c"), CFSTR("org.tolvarine.Test"));
    ASSERT_TRUE(CFPreferencesAppSynchronize(CFSTR("org.tolvarine.Test")));
    EXPECT_TRUE(CFEqual(FileValue("org.tolvarine.Test", CFSTR("Mine")).get(), CFSTR("c")));
    EXPECT_TRUE(CFEqual(FileValue("org.tolvarine.Test", CFSTR("Theirs")).get(), CFSTR("b")));
    // A synchronisation without changes makes the next read look at the file again.
    std::ofstream(folder / "org.tolvarine.Test.plist")
        << "<plist><dict><key>Mine</key><string>d</string></dict></plist>";
    ASSERT_TRUE(CFPreferencesAppSynchronize(CFSTR("org.tolvarine.Test")));
    CFRef<CFTypeRef> read(CFPreferencesCopyAppValue(CFSTR("Mine"), CFSTR("org.tolvarine.Test")));
    EXPECT_TRUE(CFEqual(read.get(), CFSTR("d")));
}

// Covers two kinds of unusable file: one cut short, which can't be parsed, and one that parses but
// holds an array where a dictionary is needed.
TEST_F(PreferencesTest, AnUnreadableFileIsSetAsideNotOverwritten)
{
    std::filesystem::create_directories(folder);
    for (const std::string& text : {std::string("<plist><dict><key>a</key>"), std::string("<plist><array/></plist>")}) {
        // Without this the second round could find the set-aside file of the first.
        std::filesystem::remove(folder / "org.tolvarine.Test.plist.bad");
        std::ofstream(folder / "org.tolvarine.Test.plist") << text;
        // Drops the values of the round before, so the next read has to open the file just
        // written.
        SetPreferencesFolderForTesting(folder);
        EXPECT_FALSE(CFPreferencesCopyAppValue(CFSTR("a"), CFSTR("org.tolvarine.Test")));
        CFPreferencesSetAppValue(CFSTR("b"), kCFBooleanTrue, CFSTR("org.tolvarine.Test"));
        ASSERT_TRUE(CFPreferencesAppSynchronize(CFSTR("org.tolvarine.Test")));
        std::ifstream bad(folder / "org.tolvarine.Test.plist.bad");
        // The old bytes must survive unchanged under the ".bad" name, while the new value goes
        // into a fresh file.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bad), {}), text);
        // The booleans are shared constants, so comparing the pointers is enough.
        EXPECT_EQ(FileValue("org.tolvarine.Test", CFSTR("b")).get(), kCFBooleanTrue);
    }
}

// A domain becomes a file name, so names that are empty, contain a slash, a space or non-ASCII
// bytes, or start with a dot are refused. Setting a value there is silently ignored, while
// synchronising reports false.
TEST_F(PreferencesTest, DomainsAndUsersWeDoNotKeep)
{
    for (const char* domain : {"", "../evil", ".hidden", "a/b", "white space", "caf\xC3\xA9"}) {
        CFRef<CFStringRef> name = CFStringFromUTF8(domain);
        CFPreferencesSetAppValue(CFSTR("k"), CFSTR("v"), name.get());
        EXPECT_FALSE(CFPreferencesCopyAppValue(CFSTR("k"), name.get())) << domain;
        EXPECT_FALSE(CFPreferencesAppSynchronize(name.get())) << domain;
        EXPECT_FALSE(PreferencesFileOfDomain(name.get())) << domain;
    }
    // Values for any user aren't kept either: the current user can't read them back and no folder
    // appears.
    CFPreferencesSetValue(CFSTR("k"), CFSTR("v"), CFSTR("org.tolvarine.Test"), kCFPreferencesAnyUser,
                          kCFPreferencesAnyHost);
    EXPECT_FALSE(CFPreferencesCopyAppValue(CFSTR("k"), CFSTR("org.tolvarine.Test")));
    EXPECT_FALSE(std::filesystem::exists(folder));
    // The current application is the main bundle's identifier (ours without a bundle).
    EXPECT_EQ(PreferencesFileOfDomain(kCFPreferencesCurrentApplication)->filename(), "org.tolvarine.Tolvarine.plist");
}

TEST_F(PreferencesTest, TheStandardFolderFollowsXdgConfigHome)
{
    // The fixture has set a folder, which would hide the standard one tested here.
    SetPreferencesFolderForTesting(std::nullopt);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The values are copied because a later setenv may invalidate the pointers that getenv
    // returned. The checks below are EXPECT rather than ASSERT, so a failure still reaches the
    // lines that restore the environment.
    const std::string saved = old ? old : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(PreferencesFolder(), "/somewhere/config/tolvarine");
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(PreferencesFolder(), "/home/someone/.config/tolvarine");
    ::setenv("HOME", home.c_str(), 1);
    // The pointer only tells whether the variable was set; an unset one must be unset again, not
    // left empty.
    if (old)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace compat

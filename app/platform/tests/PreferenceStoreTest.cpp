/*
 * Checks the preference store from both ends: values go in through its writers and come back
 * through its typed readers, or are parsed from the property lists on disk after a
 * synchronisation. Keys of the general section go to the application's domain, those of the
 * product section to the maker's domain, which has a user's file and a file shared by
 * administrators. Which of those two is used depends on membership of the group named by an
 * environment variable. That answer is kept for the process, so a test that changes the variable
 * after it was asked for must also reset the flag. Apart from the child test, each test works on
 * the folders of its own Sandbox, and one test starts this program again as a different user.
 */
#include "PreferenceStore.h"

#include "FileReference.h"
#include "PlatformGlue.h"
#include "PlatformTestSupport.h"

#include "ZVXTextEOL.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

using compat::CFRef;
using platformtest::EnvVar;
using platformtest::ReadFile;
using platformtest::Sandbox;
using platformtest::WriteFile;

// Has to equal what GetProfGeneralSection returns. The stored keys further down spell the same
// text out as literals, so they change together with it.
const std::string kProduct = "Zelvane 14.0";

// What the user's file of a domain holds under a stored key, after synchronising.
CFRef<compat::CFTypeRef> Stored(const Sandbox& sandbox, const std::string& domain, const char* key)
{
    // Reads the file itself and not the store's memory, so a value that has not been synchronised
    // is not seen. The dictionary only lends its value, and it is released when this function
    // returns; the extra retain keeps the result alive. A key that is absent gives an empty
    // reference.
    CFRef<compat::CFTypeRef> list(compat::CFPropertyListCreateFromFile(sandbox.Preferences() / (domain + ".plist"),
                                                                       compat::kCFPropertyListImmutable));
    return CFRef<compat::CFTypeRef>::Retain(
        compat::CFDictionaryGetValue(compat::CFCast<compat::CFDictionary>(list.get()), compat::CFSTR(key)));
}

std::filesystem::path SharedFile(const Sandbox& sandbox)
{
    return sandbox.Shared() / "Preferences" / (std::string(kMakerPreferenceDomain) + ".plist");
}

mode_t ModeOf(const std::filesystem::path& path)
{
    // Zeroed first, so a path that cannot be examined reads as mode 0 and fails the comparison.
    // The mask drops the file type and keeps the set-group-ID bit: a folder's 042775 becomes
    // 02775.
    struct stat info { };
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// A general key is stored under its bare name, while any other section is put in front with a
// colon, as in "Recent File List:File1". Two sections can thus use the same name without meeting
// in the file.
TEST(PreferenceStore, KeysAreComposedFromSectionAndName)
{
    Sandbox sandbox("prefs-keys");
    EXPECT_EQ(GetProfGeneralSection(), kProduct);
    // Tells the sections kept in the maker's domain from those kept in the application's: the
    // product section is one, the general section is not.
    EXPECT_TRUE(UseQKPrefFile(kProduct.c_str()));
    EXPECT_FALSE(UseQKPrefFile(kGeneralSection));
    EXPECT_EQ(GetPreferencePathSeparator(), ':');
    EXPECT_EQ(DefaultEOL(), 1);
    EXPECT_EQ(DefaultEOL(), kEOL_LF);

    WritePref("Units", 2, kGeneralSection);
    WritePref("File1", std::string("alias bytes"), "Recent File List");
    WritePref("Caf\xC3\xA9", 1, kGeneralSection);  // not ASCII: not stored
    // The value can be read back before anything is synchronised; the file is only looked at after
    // SyncPrefs.
    EXPECT_EQ(ReadPrefLong("Units", -1, kGeneralSection), 2);
    ASSERT_TRUE(SyncPrefs());
    const std::string domain = compat::kDefaultBundleIdentifier;
    CFRef<compat::CFNumberRef> two(compat::CFNumberCreate(std::int32_t{2}));
    EXPECT_TRUE(compat::CFEqual(Stored(sandbox, domain, "Units").get(), two.get()));
    // The reference is held in a variable because file1 only points into it; a temporary would be
    // gone before Bytes is called. A std::string is stored as data, not as a string, so its bytes
    // come back unchanged.
    const auto file1Value = Stored(sandbox, domain, "Recent File List:File1");
    const auto* file1 = compat::CFCast<compat::CFData>(file1Value.get());
    ASSERT_TRUE(file1);
    EXPECT_EQ(file1->Bytes(), "alias bytes");
    // Without its section the name must be absent, which shows that the prefix is part of the key
    // and not a second entry.
    EXPECT_FALSE(Stored(sandbox, domain, "File1"));
    EXPECT_FALSE(IsPrefSet("Caf\xC3\xA9", kGeneralSection));
    // The bundle's identifier names the application's domain.
    WriteFile(sandbox.Bundle() / "Info.plist",
              "<plist><dict><key>CFBundleIdentifier</key><string>org.tolvarine.Other</string></dict></plist>");
    // The property list is in place before the bundle folder is switched, so the new identifier is
    // there to be found. The next write then creates a file named after it.
    compat::SetMainBundleFolderForTesting(sandbox.Bundle());
    WritePref("Units", 3, kGeneralSection);
    ASSERT_TRUE(SyncPrefs());
    EXPECT_TRUE(std::filesystem::exists(sandbox.Preferences() / "org.tolvarine.Other.plist"));
}

// The store's own file read by another program (Debian's python3 plistlib) as we wrote it.
TEST(PreferenceStore, PythonReadsTheStoredFile)
{
    if (!std::filesystem::exists("/usr/bin/python3"))
        GTEST_SKIP() << "/usr/bin/python3 is not installed";
    Sandbox sandbox("prefs-python");
    // The folder must exist, as a path with nothing behind it has no URL to store. The blank in
    // its name is there to exercise escaping: the script expects %20 and a closing slash.
    std::filesystem::create_directories(sandbox.Root() / "My Items");
    WritePref("Units", 2, kGeneralSection);
    WritePref("File1", std::string("\x01\x02"), "Recent File List");
    WritePrefVector("Zelvane Items Paths", {platformtest::FileAt(sandbox.Root() / "My Items")}, "ToolBars");
    ASSERT_TRUE(SyncPrefs());
    const std::filesystem::path file =
        sandbox.Preferences() / (std::string(compat::kDefaultBundleIdentifier) + ".plist");
    // The script compares the entire dictionary, so a surplus key fails as surely as a wrong
    // value. Given a text, sys.exit prints it and ends with status 1, which the check on the
    // command's result turns into a failure.
    WriteFile(sandbox.Root() / "check.py",
              "import plistlib, sys\n"
              "d = plistlib.load(open(sys.argv[1], 'rb'))\n"
              "expect = {'Units': 2, 'Recent File List:File1': b'\\x01\\x02',\n"
              "          'ToolBars:Zelvane Items Paths': ['file://' + sys.argv[2] + '/My%20Items/']}\n"
              "sys.exit(0 if d == expect else 'differs: %r' % d)\n");
    // The shell splits this line at blanks, so the sandbox path must contain none. The script
    // receives the file as its first argument and the root, used to build the expected URL, as its
    // second.
    const std::string command = "/usr/bin/python3 " + (sandbox.Root() / "check.py").string() + " " + file.string() +
        " " + sandbox.Root().string();
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// Stores one value of each type and asks every reader for all of them. A reader returns its
// default when the key is missing or when the stored type or range does not suit it.
TEST(PreferenceStore, TypedReadersFallBackToTheirDefaults)
{
    Sandbox sandbox("prefs-typed");
    WritePref("Text", std::string("abc"), kGeneralSection);
    SetPrefValue("Name", kGeneralSection,
                 compat::CFStringCreateWithBytes("caf\xC3\xA9", compat::kCFStringEncodingUTF8));
    SetPrefValue("Real", kGeneralSection, compat::CFNumberCreate(2.5));
    // A real number counts as an integer only if it is whole: 7.0 reads as 7, while 2.5 falls
    // back. The next value, 2 to the power 33, is whole but exceeds 32 bits and falls back too.
    SetPrefValue("Whole", kGeneralSection, compat::CFNumberCreate(7.0));
    SetPrefValue("Big", kGeneralSection, compat::CFNumberCreate(std::int64_t{1} << 33));
    // SetPrefValue is handed a reference with each value. The Create calls supply one; the boolean
    // constant is shared, so it is retained first to keep the count even.
    SetPrefValue("Flag", kGeneralSection, compat::CFRetain(compat::kCFBooleanTrue));
    SetPrefValue("Utf8", kGeneralSection, compat::CFDataCreate("\xE2\x98\x83"));
    // The byte FF cannot occur in UTF-8, so this data can never be turned into a string.
    SetPrefValue("NotUtf8", kGeneralSection, compat::CFDataCreate("\xFF"));

    // The expected results for one key. A -1 or "dflt" means that the reader gave back the default
    // passed to it.
    struct Row {
        const char* key;
        std::int32_t number;
        std::string text;
        std::string registryText;
    };
    // The string readers differ on "Name": ReadPrefString accepts a stored string,
    // ReadRegPrefString only data. "Text" was stored as data and suits both.
    const Row rows[] = {
        {"Text", -1, "abc", "abc"},      {"Name", -1, "caf\xC3\xA9", "dflt"}, {"Real", -1, "dflt", "dflt"},
        {"Whole", 7, "dflt", "dflt"},    {"Big", -1, "dflt", "dflt"},         {"Flag", -1, "dflt", "dflt"},
        {"Missing", -1, "dflt", "dflt"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ReadPrefLong(row.key, -1, kGeneralSection), row.number) << row.key;
        EXPECT_EQ(ReadRegPrefLong(row.key, -1, kGeneralSection), row.number) << row.key;
        EXPECT_EQ(ReadPrefString(row.key, "dflt", kGeneralSection), row.text) << row.key;
        EXPECT_EQ(ReadRegPrefString(row.key, "dflt", kGeneralSection), row.registryText) << row.key;
    }

    // The variable is both input and output, with three outcomes: a missing key leaves it alone, a
    // value that converts replaces it, and a value that does not convert sets it to null.
    compat::CFStringRef string = compat::CFStringCreateWithBytes("kept", compat::kCFStringEncodingASCII);
    ReadRegPrefCFString("Missing", &string, kGeneralSection);
    EXPECT_EQ(compat::CFStringToUTF8(string), "kept");
    ReadRegPrefCFString("Utf8", &string, kGeneralSection);
    EXPECT_EQ(compat::CFStringToUTF8(string), "\xE2\x98\x83");
    ReadRegPrefCFString("Name", &string, kGeneralSection);
    EXPECT_EQ(compat::CFStringToUTF8(string), "caf\xC3\xA9");
    ReadRegPrefCFString("Real", &string, kGeneralSection);
    EXPECT_EQ(string, nullptr);
    // Filled again because the step before left null; otherwise the null expected below could
    // simply be the old one.
    string = compat::CFStringCreateWithBytes("kept", compat::kCFStringEncodingASCII);
    ReadRegPrefCFString("NotUtf8", &string, kGeneralSection);
    EXPECT_EQ(string, nullptr);
}

// A single file is stored as an alias, a list of files as an array of URLs. Both depend on the
// file being there: what does not exist cannot be written, and what has gone since is left out on
// reading.
TEST(PreferenceStore, FilesAndFileLists)
{
    Sandbox sandbox("prefs-files");
    WriteFile(sandbox.Root() / "doc.zvx", "x");
    std::filesystem::create_directories(sandbox.Root() / "Items A");
    std::filesystem::create_directories(sandbox.Root() / "Gone");
    const CwFile doc = platformtest::FileAt(sandbox.Root() / "doc.zvx");
    WritePref("Last Used Stationery", &doc, kGeneralSection);
    EXPECT_TRUE(IsPrefSet("Last Used Stationery", kGeneralSection));
    const CwFile read = ReadPrefFile("Last Used Stationery", kGeneralSection);
    EXPECT_TRUE(read == doc);
    // A null file, or one that has no alias because it does not exist, removes the key.
    WritePref("Last Used Stationery", static_cast<const CwFile*>(nullptr), kGeneralSection);
    EXPECT_FALSE(IsPrefSet("Last Used Stationery", kGeneralSection));
    // The key is set again so that the next write has something to remove; otherwise the check
    // after it would pass without proving anything.
    WritePref("Last Used Stationery", &doc, kGeneralSection);
    const CwFile missing = platformtest::FileAt(sandbox.Root() / "missing.zvx");
    WritePref("Last Used Stationery", &missing, kGeneralSection);
    EXPECT_FALSE(IsPrefSet("Last Used Stationery", kGeneralSection));
    EXPECT_TRUE(ReadPrefFile("Last Used Stationery", kGeneralSection).IsNull());
    // Data that is no alias record gives an empty file object.
    WritePref("Broken", std::string("TVAL\x00\x07", 6), kGeneralSection);
    EXPECT_TRUE(ReadPrefFile("Broken", kGeneralSection).IsNull());

    // The file vector keeps non-empty file URLs of things that exist, in order.
    const std::vector<CwFile> folders = {platformtest::FileAt(sandbox.Root() / "Items A"),
                                         platformtest::FileAt(sandbox.Root() / "Gone"),
                                         platformtest::FileAt(sandbox.Root() / "never"), doc};
    WritePrefVector("Paths", folders, kGeneralSection);
    CFRef<compat::CFTypeRef> stored(RetrievePrefValue("Paths", kGeneralSection));
    ASSERT_EQ(compat::CFArrayGetCount(compat::CFCast<compat::CFArray>(stored.get())), 3);  // "never" has no URL
    // A folder's URL ends in a slash and its blank is escaped. The first element is the first
    // folder given, so the order is kept.
    EXPECT_EQ(compat::CFStringToUTF8(compat::CFCast<compat::CFString>(
                  compat::CFArrayGetValueAtIndex(compat::CFCast<compat::CFArray>(stored.get()), 0))),
              "file://" + (sandbox.Root() / "Items%20A/").string());
    // Removed only now, when its URL is already in the stored array, to get an entry that was
    // valid when written and leads nowhere when read.
    std::filesystem::remove(sandbox.Root() / "Gone");
    CFRef<compat::CFMutableArrayRef> mixed(compat::CFArrayCreateMutable());
    // Builds a list of seven: an empty text, one that is no URL, a URL to nothing, a number, and
    // the three stored URLs. Reading drops the first four and the removed folder, so two files
    // remain, still in their order.
    for (const char* element : {"", "not a url", "file:///nowhere/at/all"})
        compat::CFArrayAppendValue(mixed.get(), compat::CFStringFromUTF8(element).get());
    CFRef<compat::CFNumberRef> number(compat::CFNumberCreate(std::int32_t{1}));
    compat::CFArrayAppendValue(mixed.get(), number.get());
    for (std::size_t i = 0; i < 3; ++i)
        compat::CFArrayAppendValue(mixed.get(),
                                   compat::CFArrayGetValueAtIndex(compat::CFCast<compat::CFArray>(stored.get()),
                                                                  static_cast<compat::CFIndex>(i)));
    // release gives up the array without dropping its reference, which SetPrefValue takes over.
    SetPrefValue("Paths", kGeneralSection, mixed.release());
    const auto files = ReadPrefFileVector("Paths", kGeneralSection);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].GetName(), "Items A");
    EXPECT_EQ(files[1].GetName(), "doc.zvx");
    // A value that is not an array reads as an empty list, not as a list of one.
    WritePref("Paths", 5, kGeneralSection);
    EXPECT_TRUE(ReadPrefFileVector("Paths", kGeneralSection).empty());
}

TEST(PreferenceStore, TheItemsSearchPathIsStoredInTheProductSection)
{
    Sandbox sandbox("prefs-items");
    EnvVar group(kAdministratorGroupVariable, "no-such-group-here");
    std::filesystem::create_directories(sandbox.Root() / "Items");
    // No synchronising call follows before the file is read below, so the setter itself has to
    // bring the value to disk.
    SetZVItemsSearchPath({platformtest::FileAt(sandbox.Root() / "Items")});
    ASSERT_EQ(GetZVItemsSearchPath().size(), 1u);
    // Not an administrator: the user's own file of the maker's domain, written at once.
    const auto paths = Stored(sandbox, kMakerPreferenceDomain, "Zelvane 14.0:Zelvane Items Paths");
    const auto* array = compat::CFCast<compat::CFArray>(paths.get());
    ASSERT_TRUE(array);
    EXPECT_EQ(compat::CFArrayGetCount(array), 1);
    // Reads the same key through the store, giving name and section separately where the check on
    // the file needed them joined.
    const auto read = ReadPrefFileVector("Zelvane Items Paths", kProduct.c_str());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].GetName(), "Items");
    EXPECT_TRUE(WriteDirtyPreferences());
}

// The member list of a group usually leaves out users who have it as their primary group, so a
// check of that list alone would miss them. Naming the process's own effective group tests this
// case.
TEST(PreferenceStore, AdministratorsAreMembersEvenByTheirPrimaryGroup)
{
    Sandbox sandbox("prefs-admin");
    const group* primary = ::getgrgid(::getegid());
    ASSERT_TRUE(primary);
    {
        EnvVar administrators(kAdministratorGroupVariable, std::string(primary->gr_name));
        EXPECT_TRUE(AmIAnAdministrator());
        // The answer holds for the process, whatever changes later.
        EnvVar none(kAdministratorGroupVariable, "no-such-group-here");
        EXPECT_TRUE(AmIAnAdministrator());
        ResetAdministratorFlagForTesting();
        EXPECT_FALSE(AmIAnAdministrator());
    }
}

// Follows the shared file through its life: creation with its modes, which value wins for whom,
// repair of unusable content, removal of a key, and names or paths that are refused.
TEST(PreferenceStore, TheSharedFileOfTheAdministrators)
{
    Sandbox sandbox("prefs-shared");
    const group* primary = ::getgrgid(::getegid());
    ASSERT_TRUE(primary);
    EnvVar administrators(kAdministratorGroupVariable, std::string(primary->gr_name));
    const char* key = "Zelvane Items Paths";

    // An administrator's write creates the folders and the file and leaves their own values alone.
    WritePref(key, std::string("shared"), kProduct.c_str());
    ASSERT_TRUE(std::filesystem::exists(SharedFile(sandbox)));
    // 02775 lets the group write and sets the group ID bit, so that what is created inside
    // inherits the folder's group. With the file at 0664, any administrator can change what
    // another one wrote.
    EXPECT_EQ(ModeOf(sandbox.Shared()), 02775u);
    EXPECT_EQ(ModeOf(sandbox.Shared() / "Preferences"), 02775u);
    EXPECT_EQ(ModeOf(SharedFile(sandbox)), 0664u);
    struct stat info { };
    ::stat(SharedFile(sandbox).c_str(), &info);
    EXPECT_EQ(info.st_gid, primary->gr_gid);
    SyncAppPrefs();
    // The user's own file is expected to hold an array under this key while the store returns the
    // text just written, so the two files are seen to differ and the shared one to win for an
    // administrator.
    EXPECT_TRUE(compat::CFCast<compat::CFArray>(
        Stored(sandbox, kMakerPreferenceDomain, "Zelvane 14.0:Zelvane Items Paths").get()));
    EXPECT_EQ(ReadPrefString(key, "", kProduct.c_str()), "shared");

    // An existing folder keeps its mode.
    ::chmod(sandbox.Shared().c_str(), 0755);
    // Writes once more after the folder was set to 0755. Had the store applied its own mode again,
    // 02775 would show up here.
    WritePref(key, std::string("again"), kProduct.c_str());
    EXPECT_EQ(ModeOf(sandbox.Shared()), 0755u);

    // The user's own value: an administrator reads the shared one, anyone else their own.
    CFRef<compat::CFDataRef> own(compat::CFDataCreate("own"));
    // Goes past the store on purpose: as an administrator, WritePref would put the value into the
    // shared file and not into the user's.
    compat::CFPreferencesSetAppValue(compat::CFSTR("Zelvane 14.0:Zelvane Items Paths"), own.get(),
                                     compat::CFSTR(kMakerPreferenceDomain));
    EXPECT_EQ(ReadPrefString(key, "", kProduct.c_str()), "again");
    {
        EnvVar nobody(kAdministratorGroupVariable, "no-such-group-here");
        // Needed because the earlier calls have already fixed the answer to "administrator"; the
        // changed variable alone would have no effect.
        ResetAdministratorFlagForTesting();
        EXPECT_EQ(ReadPrefString(key, "", kProduct.c_str()), "own");
        // A null value removes the user's entry, so the next read has only the shared one to find.
        compat::CFPreferencesSetAppValue(compat::CFSTR("Zelvane 14.0:Zelvane Items Paths"), nullptr,
                                         compat::CFSTR(kMakerPreferenceDomain));
        EXPECT_EQ(ReadPrefString(key, "", kProduct.c_str()), "again");  // none of their own: the shared one
    }
    // Drops the answer found while the variable named no real group, so that it is worked out anew
    // when next asked for.
    ResetAdministratorFlagForTesting();

    // A shared file that holds no dictionary is replaced by one holding only the new key.
    WriteFile(SharedFile(sandbox), "<plist><array><string>x</string></array></plist>");
    // The list at the top level has no keys to merge with, so the new file starts from an empty
    // dictionary. The count of 1 below confirms that nothing was carried over.
    EXPECT_TRUE(CFPreferences_SetSharedAppValue(compat::CFSTR("Fresh"), compat::kCFBooleanTrue,
                                                compat::CFSTR(kMakerPreferenceDomain)));
    CFRef<compat::CFTypeRef> list(
        compat::CFPropertyListCreateFromFile(SharedFile(sandbox), compat::kCFPropertyListImmutable));
    ASSERT_TRUE(compat::CFCast<compat::CFDictionary>(list.get()));
    EXPECT_EQ(compat::CFDictionaryGetCount(compat::CFCast<compat::CFDictionary>(list.get())), 1);
    // Removing a key rewrites the file without it.
    EXPECT_TRUE(
        CFPreferences_SetSharedAppValue(compat::CFSTR("Fresh"), nullptr, compat::CFSTR(kMakerPreferenceDomain)));
    // The file is still there and still holds a dictionary, now empty: removing the last key does
    // not delete the file.
    list.reset(compat::CFPropertyListCreateFromFile(SharedFile(sandbox), compat::kCFPropertyListImmutable));
    EXPECT_EQ(compat::CFDictionaryGetCount(compat::CFCast<compat::CFDictionary>(list.get())), 0);

    // Names that are no plain domain, or a path longer than 1023 bytes, give no file at all.
    for (const char* domain : {"../etc/passwd", "a/b", ""})
        EXPECT_FALSE(CFPreferences_SetSharedAppValue(compat::CFSTR("k"), compat::kCFBooleanTrue,
                                                     compat::CFStringFromUTF8(domain).get()))
            << domain;
    // The name has 194 bytes, 200 with its ending, which is short enough for one file name. The
    // ten folders add 910 bytes, so the path passes 1023 even without the sandbox root, and it is
    // the total length that gets refused.
    const std::string longDomain = "org." + std::string(190, 'x');
    std::filesystem::path deep = sandbox.Root();
    for (int i = 0; i < 10; ++i)
        deep /= std::string(90, 'd');
    SetSharedPreferencesRootForTesting(deep);
    EXPECT_FALSE(CFPreferences_CopySharedCFURLRef(compat::CFStringFromUTF8(longDomain).get()));
    EXPECT_FALSE(CFPreferences_SetSharedAppValue(compat::CFSTR("k"), compat::kCFBooleanTrue,
                                                 compat::CFStringFromUTF8(longDomain).get()));
    // Not even the first of the long folders may exist, so the refusal has to come before any
    // folder is created.
    EXPECT_FALSE(std::filesystem::exists(sandbox.Root() / std::string(90, 'd')));
}

// Another user (uid 65534, "nobody") against files an administrator wrote: run in a child
// process under setpriv, with its own configuration folder. CI runs as root; elsewhere the
// test is skipped.
TEST(PreferenceStore, AnotherUserReadsButCannotChangeTheSharedFile)
{
    // Root is needed to give files to another user and to start a process under that user's ID.
    if (::geteuid() != 0 || !std::filesystem::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "needs root and setpriv to act as another user";
    Sandbox sandbox("prefs-other-user");
    const group* primary = ::getgrgid(::getegid());
    ASSERT_TRUE(primary);
    {
        // The variable is set for these two writes only. "Shared Only" will exist just in the
        // shared file and "Both" in the two files, which covers falling back as well as
        // precedence.
        EnvVar administrators(kAdministratorGroupVariable, std::string(primary->gr_name));
        WritePref("Shared Only", std::string("from the administrator"), kProduct.c_str());
        WritePref("Both", std::string("shared"), kProduct.c_str());
    }
    // The child's own files and a copy of this program it may run.
    const std::filesystem::path home = sandbox.Root() / "nobody";
    std::filesystem::create_directories(home / "config/tolvarine");
    WriteFile(home / "config/tolvarine" / (std::string(kMakerPreferenceDomain) + ".plist"),
              "<plist><dict><key>Zelvane 14.0:Both</key><data>b3du</data></dict></plist>");  // "own"
    const std::filesystem::path program = home / "tests";
    // The link /proc/self/exe leads to the running program, so the child runs the same build
    // wherever it lies.
    std::filesystem::copy_file("/proc/self/exe", program);
    // The iterator visits what is inside the folder but not the folder itself, which is why that
    // gets a call of its own. The sandbox root is then opened to 0755 so that the other user can
    // pass through it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
        ::chown(entry.path().c_str(), 65534, 65534);
    ::chown(home.c_str(), 65534, 65534);
    ::chmod(sandbox.Root().c_str(), 0755);

    // Starts in / because the current folder may be closed to the other user. Clearing the
    // supplementary groups matters: a membership kept from root could make the child an
    // administrator. The filter picks the child test alone, and its output goes to a log that the
    // checks below quote when they fail.
    const std::string command =
        "cd / && env TOLVARINE_PREFERENCE_CHILD=1 TOLVARINE_ADMIN_GROUP=" + std::string(primary->gr_name) +
        " XDG_CONFIG_HOME=" + (home / "config").string() + " CHILD_SHARED=" + sandbox.Shared().string() +
        " /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups " + program.string() +
        " --gtest_filter=PreferenceStoreChild.* > " + (home / "log").string() + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(home / "log");
    // The exit status is not enough: a run that skips its test, or whose filter matches none, also
    // ends with 0. The summary line shows that one test really passed.
    EXPECT_NE(ReadFile(home / "log").find("[  PASSED  ] 1 test"), std::string::npos) << ReadFile(home / "log");
    // The shared file is as the administrator left it.
    EXPECT_EQ(ReadFile(SharedFile(sandbox)).find("child"), std::string::npos);
}

// Runs only as the child of the test above.
TEST(PreferenceStoreChild, AsAnotherUser)
{
    // In an ordinary run the variable is absent and the test is skipped, as it would otherwise
    // work without the files prepared by the parent.
    if (!std::getenv("TOLVARINE_PREFERENCE_CHILD"))
        GTEST_SKIP() << "runs as the child of AnotherUserReadsButCannotChangeTheSharedFile";
    // Checked before anything else, since root would get past the file permissions that the rest
    // depends on.
    ASSERT_EQ(::geteuid(), 65534u);
    // Points the store at the parent's shared folder, while the user's own files are found through
    // the configuration folder set on the command line.
    SetSharedPreferencesRootForTesting(std::filesystem::path(std::getenv("CHILD_SHARED")));
    EXPECT_FALSE(AmIAnAdministrator());
    EXPECT_EQ(ReadPrefString("Shared Only", "", kProduct.c_str()), "from the administrator");
    EXPECT_EQ(ReadPrefString("Both", "", kProduct.c_str()), "own");  // the user's own value wins
    // The shared folder is the administrators': a write there fails, the store falls to the user's.
    EXPECT_FALSE(CFPreferences_SetSharedAppValue(compat::CFSTR("Zelvane 14.0:Both"), compat::CFSTR("child"),
                                                 compat::CFSTR(kMakerPreferenceDomain)));
    // The store accepts the write although the shared file is closed to this user: the value goes
    // to their own file, replaces "own" there, and is what the next read returns.
    WritePref("Both", std::string("child"), kProduct.c_str());
    EXPECT_TRUE(SyncAppPrefs());
    EXPECT_EQ(ReadPrefString("Both", "", kProduct.c_str()), "child");
}

}  // namespace

// Variants are converted on the way in and on the way out. An empty one has no stored form:
// written alone it changes nothing, and within a list it is left out.
TEST(PreferenceStoreVariants, VariantsAndListsOfVariants)
{
    Sandbox sandbox("prefs-variants");
    WritePrefVariant("Scale", ZVVariant(2.5), kGeneralSection);
    WritePrefVariant("Scale", ZVVariant(), kGeneralSection);  // no platform value: the key stays
    EXPECT_DOUBLE_EQ(ReadPrefVariant("Scale", ZVVariant(0.0), kGeneralSection).AsDouble(), 2.5);
    // The same stored 2.5 asked for as an integer gives 2.
    EXPECT_EQ(ReadPrefVariant("Scale", ZVVariant(std::int32_t(0)), kGeneralSection).AsInt(), 2);
    EXPECT_EQ(ReadPrefVariant("Missing", ZVVariant("dflt"), kGeneralSection).AsString(), "dflt");

    WritePrefVariantVector("List", {ZVVariant(std::int32_t(7)), ZVVariant(), ZVVariant("12")}, kGeneralSection);
    // Three were written and two come back. The requested kind applies to each element, so the
    // text "12" arrives as the integer 12.
    const auto read = ReadPrefVariantVector(kZVVariantInt, "List", kGeneralSection);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].AsInt(), 7);
    EXPECT_EQ(read[1].AsInt(), 12);

    // Only the elements whose conversion gives an integer stay: a colour's text reads as its first
    // number, a nested list gives none.
    CFRef<compat::CFMutableArrayRef> mixed(compat::CFArrayCreateMutable());
    // The three elements stay owned by these references; the array keeps its own hold on them, so
    // it can be released to the store while they are still in scope.
    const CFRef<compat::CFTypeRef> number(compat::CFNumberCreate(3.0));
    const CFRef<compat::CFTypeRef> colour(GetNativeFromVariant(ZVVariant(ZVColor(1.0, 0.0, 0.0, 1.0))));
    const CFRef<compat::CFMutableArrayRef> nested(compat::CFArrayCreateMutable());
    compat::CFArrayAppendValue(mixed.get(), number.get());
    compat::CFArrayAppendValue(mixed.get(), colour.get());
    compat::CFArrayAppendValue(mixed.get(), nested.get());
    SetPrefValue("Mixed", kGeneralSection, mixed.release());
    const auto integers = ReadPrefVariantVector(kZVVariantInt, "Mixed", kGeneralSection);
    ASSERT_EQ(integers.size(), 2u);
    EXPECT_EQ(integers[0].AsInt(), 3);
    // Only the kind of the colour's result is checked, not its value; the size of 2 above already
    // shows that the nested list was dropped.
    EXPECT_EQ(integers[1].GetKind(), kZVVariantInt);
    // A whole array cannot be read as one variant, so the default comes back. The reverse holds
    // below: "Scale" is a single number and reads as an empty list.
    EXPECT_EQ(ReadPrefVariant("Mixed", ZVVariant(std::int32_t(-1)), kGeneralSection).AsInt(), -1);
    EXPECT_TRUE(ReadPrefVariantVector(kZVVariantInt, "Scale", kGeneralSection).empty());
}

/*
 * Builds a sandbox with a program bundle and user folders, then checks how supporting files,
 * templates and nicknames are found in both. The stored search path and the user's folders come
 * before the bundle, which serves as the fallback. Most tests write files, call a lookup and
 * compare full paths, so the order of the results matters as much as their content. The remaining
 * tests use the same sandbox for resource replacement, URL launching and closing files.
 */
#include "SpecialFolders.h"

#include "ErrorReporting.h"
#include "FileNameText.h"
#include "PlatformTestSupport.h"
#include "PreferenceStore.h"

#include "MacError.h"
#include "ZvTextObjectService.h"
#include "compatCalendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

using platformtest::FileAt;
using platformtest::WriteFile;

// Turns files into path strings in the same order, so that whole lists can be compared and a
// failure prints readable paths.
std::vector<std::string> Paths(const std::vector<CwFile>& files)
{
    std::vector<std::string> paths;
    for (const CwFile& file : files)
        paths.push_back(file.GetFullPathNameForExternC());
    return paths;
}

// Goes through CwFile so that references are spelled the same way as the files of the other
// overload.
std::vector<std::string> Paths(const std::vector<std::shared_ptr<FileReference>>& references)
{
    std::vector<std::string> paths;
    for (const auto& reference : references)
        paths.push_back(CwFile(reference).GetFullPathNameForExternC());
    return paths;
}

// A bundle with items, GUI and templates (no stationery), nicknames, and the program's strings.
class SpecialFolders : public ::testing::Test {
protected:
    // The layout is chosen for its gaps and extras: there is no stationery folder, "Samples" is
    // not itself a search folder, and readme.txt lies among the nicknames to show that it is not
    // taken for one.
    SpecialFolders()
    {
        WriteFile(special / "Zelvane Items/Elements.txt", "bundle elements");
        std::filesystem::create_directories(special / "GUI");
        WriteFile(special / "Templates/Benzene.zwp", "bundle template");
        std::filesystem::create_directories(special / "Samples");
        for (const char* name : {"Me.zvxml", "Ph.zvxml", "Et.zvxml", "readme.txt"})
            WriteFile(special / "Nicknames" / name, "bundle");
    }

    // Gives an expected path the spelling that MakeFSRef stores, which may differ from the
    // sandbox's own. If no reference can be made, the path stays as given.
    std::string Real(const std::filesystem::path& path)
    {
        FSRef ref;
        return MakeFSRef(path.string(), &ref) == 0 ? ref.path : path.string();
    }

    // Must stay the first member: special, root and documents are initialised from it, and members
    // are built in the order of declaration and destroyed in reverse.
    platformtest::Sandbox sandbox{"special"};
    std::filesystem::path special = sandbox.Bundle() / "SpecialPurpose";
    std::filesystem::path root = sandbox.Root();
    // Points the documents folder into the sandbox, away from the real one. The folder itself is
    // not created, and some tests rely on its absence.
    platformtest::EnvVar documents{"XDG_DOCUMENTS_DIR", (sandbox.Root() / "Documents").string()};
    // 17 and 69 are names looked up by number. 531 is the frame of the error message: ^0 takes the
    // file, ^1 an action such as 532, ^2 a reason such as 580.
    platformtest::Strings strings{{{17, "Zelvane Items"},
                                   {69, "Elements.txt"},
                                   {531, "The file \"^0\" could not be ^1, because ^2."},
                                   {532, "opened"},
                                   {533, "read"},
                                   {580, "The file was not found."}}};
};

TEST_F(SpecialFolders, WithoutAStoredPathOnlyTheBundlesFoldersAreSearched)
{
    // The order is part of the contract: items, GUI, templates. "Samples" and "Nicknames" exist in
    // the bundle but are not search folders.
    EXPECT_EQ(Paths(GetEmbeddedInstallLocation()),
              (std::vector<std::string>{Real(special / "Zelvane Items"), Real(special / "GUI"),
                                        Real(special / "Templates")}));
    EXPECT_EQ(Paths(GetActiveZVItemsSearchPath()), Paths(GetEmbeddedInstallLocation()));
    EXPECT_TRUE(GetSystemDefaultZVItemsSearchPath().empty());
    EXPECT_EQ(GetSpecialPurposeDirectory()->GetName(), u"SpecialPurpose");
    compat::CFRef<compat::CFStringRef> items(GetZelvaneItemsName());
    EXPECT_EQ(compat::CFStringToUTF8(items.get()), "Zelvane Items");
    EXPECT_EQ(GetScriptsName(), "Scripts");
    EXPECT_EQ(GetWideNicknameFolderName(), u"Nicknames");

    // Without "SpecialPurpose" nothing is embedded.
    compat::SetMainBundleFolderForTesting(root / "no-bundle");
    // With no stored path and no bundle there is nowhere left to look, so the lookup must end in
    // an ordinary fnfErr.
    EXPECT_TRUE(GetEmbeddedInstallLocation().empty());
    CwFile file;
    EXPECT_EQ(GetSupportingFile("Elements.txt", &file), compat::fnfErr);
}

TEST_F(SpecialFolders, SupportFilesAndFoldersAlongTheStoredPath)
{
    // Has the same name as the bundle's file but lies in a folder of the stored path, so the path
    // found shows which of the two wins.
    WriteFile(root / "Zelvane Items/Elements.txt", "user elements");
    std::filesystem::create_directories(root / "Samples");
    WriteFile(root / "Other/Samples/a.zvx", "");
    std::filesystem::create_directories(root / "Plain");
    // The entries cover different cases: an items folder, a folder that is itself named "Samples",
    // a parent that contains one, a folder with nothing in it and a folder that does not exist.
    // The last two must be passed over without an error.
    SetZVItemsSearchPath({FileAt(root / "Zelvane Items"), FileAt(root / "Samples"), FileAt(root / "Other"),
                          FileAt(root / "Plain"), FileAt(root / "Missing")});

    CwFile found;
    ASSERT_EQ(GetSupportingFile("Elements.txt", &found), 0);
    EXPECT_EQ(found.GetFullPathNameForExternC(), Real(root / "Zelvane Items/Elements.txt"));  // the user's first
    std::unique_ptr<CwFile> byId;
    // The number is first turned into the name "Elements.txt" by string 69, then searched for like
    // any other name.
    ASSERT_EQ(InitZelvaneFolderFile(69, &byId), 0);
    EXPECT_TRUE(*byId == found);
    EXPECT_EQ(GetSupportingFile("Nothing.txt", &found), compat::fnfErr);
    // A name that spells a path is rejected with its own code, not reported as missing, so callers
    // can tell the two cases apart.
    EXPECT_EQ(GetSupportingFile("a/../b", &found), compat::bdNamErr);

    // An items folder and a folder named "Samples" look beside themselves; the folder reached
    // twice is listed once; the bundle's items folder finds its sibling.
    std::vector<CwFile> samples;
    ASSERT_EQ(GetSupportingFolders("Samples", samples, false), 0);
    // Entry by entry: "Zelvane Items" gives root/Samples, "Samples" gives the same folder again
    // and is dropped, "Other" gives its child, "Plain" and "Missing" give nothing, and the bundle
    // comes last.
    EXPECT_EQ(
        Paths(samples),
        (std::vector<std::string>{Real(root / "Samples"), Real(root / "Other/Samples"), Real(special / "Samples")}));
    samples.clear();
    // With true as the last argument the search stops at the first folder, so one of the three is
    // left.
    ASSERT_EQ(GetSupportingFolders("Samples", samples, true), 0);
    EXPECT_EQ(samples.size(), 1u);
    CwFile first;
    EXPECT_EQ(GetSupportingFolder("Samples", &first), 0);
    EXPECT_EQ(first.GetFullPathNameForExternC(), Real(root / "Samples"));
    std::vector<CwFile> scripts;
    EXPECT_EQ(GetSupportingFolders("Scripts", scripts, false), compat::fnfErr);
    EXPECT_TRUE(scripts.empty());

    CwFile writable;
    // Of the stored folders the items folder is chosen; the bundle's own items folder is not
    // offered for writing.
    ASSERT_EQ(GetWriteableZVItemsFolder(&writable), 0);
    EXPECT_EQ(writable.GetFullPathNameForExternC(), Real(root / "Zelvane Items"));
    // A plain folder offers its "Zelvane Items" child.
    std::filesystem::create_directories(root / "Plain/Zelvane Items");
    // Replaces the whole earlier path, so the items folder used above no longer takes part.
    SetZVItemsSearchPath({FileAt(root / "Plain")});
    ASSERT_EQ(GetWriteableZVItemsFolder(&writable), 0);
    EXPECT_EQ(writable.GetFullPathNameForExternC(), Real(root / "Plain/Zelvane Items"));

    // A null file: the message names the file and the action.
    EXPECT_EQ(InitZelvaneFolderFile("Elements.txt", nullptr), kOneStringError);
    // The reason is string 580 fitted into the sentence: its capital T becomes small and its full
    // stop is dropped, as the frame brings its own.
    EXPECT_EQ(GetOneStringError(), "The file \"Elements.txt\" could not be opened, because the file was not found.");
}

TEST_F(SpecialFolders, SupportTextFilesAreReadOnlyWhenTheyChanged)
{
    bool changed = false;
    // NaN equals no time, so the first call cannot take the file for one already read. The call
    // then stores the file's time here for the next comparison.
    TimeRec lastRead(std::nan(""));
    std::string text = "before";
    ASSERT_EQ(ReadZelvaneFolderTextFile(69, changed, lastRead, text), 0);
    EXPECT_TRUE(changed);
    EXPECT_EQ(text, "bundle elements");
    // The flag works in both directions: on entry true asks for a read in any case, on return it
    // tells whether one took place. It has to be cleared before each call that should depend on
    // the time.
    changed = false;
    text = "kept";
    ASSERT_EQ(ReadZelvaneFolderTextFile(69, changed, lastRead, text), 0);
    EXPECT_FALSE(changed);
    EXPECT_EQ(text, "kept");
    // Touched: a later modification time.
    WriteFile(special / "Zelvane Items/Elements.txt", "edited");
    // The first entry is the access time, left as it is; the second is the modification time, set
    // below.
    struct timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
    // lastRead counts from another epoch than the file system, so the offset is added first. The
    // cast drops less than a second, and the extra 10 keep the new time clearly later even if both
    // writes fall close together.
    times[1].tv_sec = static_cast<time_t>(lastRead.GetAbsoluteTime() + compat::kAbsoluteTimeEpochOffset) + 10;
    ASSERT_EQ(::utimensat(AT_FDCWD, (special / "Zelvane Items/Elements.txt").c_str(), times, 0), 0);
    ASSERT_EQ(ReadZelvaneFolderTextFile(69, changed, lastRead, text), 0);
    EXPECT_TRUE(changed);
    EXPECT_EQ(text, "edited");
    // Asked with changed set, it reads whatever the time.
    text.clear();
    // changed is still true from the call before, so the file is read again although its time has
    // not moved.
    ASSERT_EQ(ReadZelvaneFolderTextFile(69, changed, lastRead, text), 0);
    EXPECT_EQ(text, "edited");
    // A file the path does not hold.
    EXPECT_EQ(ReadZelvaneFolderTextFile(71, changed, lastRead, text), compat::fnfErr);
}

TEST_F(SpecialFolders, TheUsersOwnFoldersAndTheBundlesFallBack)
{
    // With false nothing is created: the result is a valid reference to a folder that may not
    // exist, so callers have to ask ActuallyExists.
    const auto templates = GetUserTemplatesDirectory(false);
    ASSERT_TRUE(templates);
    EXPECT_FALSE(templates->ActuallyExists());  // Documents/Tolvarine is not there
    EXPECT_EQ(templates->GetName(), u"Templates");
    EXPECT_FALSE(std::filesystem::exists(root / "Documents"));
    const auto fallback = FindTemplateFileWide(u"Benzene.zwp");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(CwFile(fallback).GetFullPathNameForExternC(), Real(special / "Templates/Benzene.zwp"));
    EXPECT_FALSE(FindStationeryFileWide(u"Pad.zws"));  // neither has it (the bundle has no stationery)

    // With true the missing levels are made as well: Documents, Tolvarine and Templates.
    const auto made = GetUserTemplatesDirectory(true);
    ASSERT_TRUE(made && made->ActuallyExists());
    EXPECT_TRUE(std::filesystem::is_directory(root / "Documents/Tolvarine/Templates"));
    // The user now has a template of the same name, and it must hide the bundle's.
    WriteFile(root / "Documents/Tolvarine/Templates/Benzene.zwp", "mine");
    EXPECT_EQ(CwFile(FindTemplateFileWide(u"Benzene.zwp")).GetFullPathNameForExternC(),
              Real(root / "Documents/Tolvarine/Templates/Benzene.zwp"));
    EXPECT_TRUE(GetUserStationeryDirectory(true)->ActuallyExists());
    EXPECT_EQ(DefaultDocumentFolder()->GetName(), u"Documents");

    // Without XDG_DOCUMENTS_DIR: the desktop's list, then ~/Documents.
    platformtest::EnvVar unset("XDG_DOCUMENTS_DIR", std::nullopt);
    // HOME has to lie in the sandbox too, since both "~/Documents" and the "$HOME" in the list
    // below are resolved through it.
    platformtest::EnvVar home("HOME", root.string());
    platformtest::EnvVar config("XDG_CONFIG_HOME", (root / "cfg").string());
    // The list file has not been written yet, so this is the last fallback.
    EXPECT_EQ(GetUserDocumentDirectory(false)->GetFilePath(), FileTextFromBytes((root / "Documents").string()));
    // The comment line and the desktop entry must be skipped. "$HOME/Dokumente" becomes
    // root/Dokumente, which is returned although no such folder exists.
    WriteFile(root / "cfg/user-dirs.dirs",
              "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
              "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(GetUserDocumentDirectory(false)->GetFilePath(), FileTextFromBytes((root / "Dokumente").string()));
}

// Counts the requests to clear nicknames, so the test can see that resetting the ignored list
// reaches the text objects.
class RecordingTextObjects : public ZvTextObjectService {
public:
    void ClearNicknames() override { ++cleared; }
    int cleared = 0;
};

TEST_F(SpecialFolders, NicknameFilesTheUsersFirstAndTheIgnoredLeftOut)
{
    const auto user = root / "Documents/Tolvarine/Nicknames";
    // Shares its name with a bundle file and must take that file's place in the list.
    WriteFile(user / "Me.zvxml", "user");
    WriteFile(user / "Own.zvxml", "user");
    // Has the right extension but is a folder, so it must not be listed.
    std::filesystem::create_directories(root / "Documents/Tolvarine/Nicknames/Folder.zvxml");
    compat::CFRef<compat::CFMutableArrayRef> ignored(compat::CFArrayCreateMutable());
    compat::CFArrayAppendValue(ignored.get(), compat::CFSTR("Ph.zvxml"));
    // This name exists among the user's files alone. It stays active below, which shows that the
    // ignored list applies to the bundle's files.
    compat::CFArrayAppendValue(ignored.get(), compat::CFSTR("Own.zvxml"));
    // release gives up the CFRef's hold on the array, so the reference passes on with the call and
    // is not dropped here.
    SetPrefValue("Ignored Embedded Nicknames", kGeneralSection, ignored.release());
    EXPECT_EQ(GetIgnoredEmbeddedNicknames(), (std::set<std::u16string>{u"Ph.zvxml", u"Own.zvxml"}));

    EXPECT_EQ(Paths(GetNicknamesLocations(false)), (std::vector<std::string>{Real(user), Real(special / "Nicknames")}));
    // The user's two files come first. Of the bundle's, Me is hidden by the user's file of that
    // name, Ph is ignored and readme.txt has the wrong extension, which leaves Et.
    EXPECT_EQ(Paths(GetActiveNicknameFiles()),
              (std::vector<std::string>{Real(user / "Me.zvxml"), Real(user / "Own.zvxml"),
                                        Real(special / "Nicknames/Et.zvxml")}));

    // The bundle's file is not deleted but remembered; the user's is deleted.
    std::shared_ptr<FileReference> bundled =
        GetSpecialPurposeDirectory()->GetNamedSubItem(u"Nicknames")->GetNamedSubItem(u"Et.zvxml");
    // Removal puts the name on the ignored list, the same list that was set as a preference above.
    RemoveNicknameFile(bundled);
    EXPECT_TRUE(std::filesystem::exists(special / "Nicknames/Et.zvxml"));
    EXPECT_EQ(GetIgnoredEmbeddedNicknames().count(u"Et.zvxml"), 1u);
    RemoveNicknameFile(FileReference::SCreate(FileTextFromBytes((user / "Own.zvxml").string())));
    EXPECT_FALSE(std::filesystem::exists(user / "Own.zvxml"));
    EXPECT_EQ(Paths(GetActiveNicknameFiles()), std::vector<std::string>{Real(user / "Me.zvxml")});

    const auto textObjects = std::make_shared<RecordingTextObjects>();
    // The counting service is installed just for the one call. Putting previous back leaves the
    // slot empty, which the MissingService check further down needs.
    const auto previous = ZvServices::TextObjects().Install(textObjects);
    ClearIgnoredEmbeddedNicknames();
    ZvServices::TextObjects().Install(previous);
    EXPECT_EQ(textObjects->cleared, 1);
    EXPECT_TRUE(GetIgnoredEmbeddedNicknames().empty());
    // Ph and Et are back, while Own is gone for good because its file was deleted. Et comes before
    // Ph although it was written later: the list goes by name.
    EXPECT_EQ(Paths(GetActiveNicknameFiles()),
              (std::vector<std::string>{Real(user / "Me.zvxml"), Real(special / "Nicknames/Et.zvxml"),
                                        Real(special / "Nicknames/Ph.zvxml")}));
    EXPECT_THROW(ClearIgnoredEmbeddedNicknames(), MissingService);  // nobody to tell

    EXPECT_FALSE(GetNicknameSaveLocation(false) == nullptr);
    std::filesystem::remove_all(user);
    // The bundle's nicknames folder still exists but is not offered for saving: without the user's
    // folder the answer is null unless creation is asked for.
    EXPECT_EQ(GetNicknameSaveLocation(false), nullptr);
    ASSERT_TRUE(GetNicknameSaveLocation(true));
    EXPECT_TRUE(std::filesystem::is_directory(user));
}

TEST_F(SpecialFolders, ReplacingAResourceKeepsTheFirst255BytesOfItsName)
{
    WriteFile(root / "doc.zvx", "document");
    CwFile file = FileAt(root / "doc.zvx");
    compat::Handle first = compat::NewHandle(3);
    // A handle points to the pointer to its data, hence the single dereference. Three bytes are
    // copied, without a terminator.
    std::copy_n("one", 3, *first);
    ASSERT_EQ(ReplaceResource(&file, first, compat::FourCC("PICT"), 256, std::string(300, 'p')), 0);
    compat::Handle second = compat::NewHandle(3);
    std::copy_n("two", 3, *second);
    ASSERT_EQ(ReplaceResource(&file, second, compat::FourCC("PICT"), 256, "Preview"), 0);
    ASSERT_EQ(ReplaceResource(&file, second, compat::FourCC("PICT"), 256, std::string(300, 'q')), 0);
    // The resources are read back from disk below, so the file is closed first.
    EXPECT_EQ(file.CloseRsrc(), 0);

    const auto resources = compat::DecodeResourceFile(platformtest::ReadFile(root / ".doc.zvx.rsrc"));
    ASSERT_TRUE(resources);
    // Type and number identify a resource: three calls with the same pair leave one, with the last
    // bytes and the last name. The name is cut from 300 to 255 bytes, the most a one-byte length
    // can state.
    EXPECT_EQ(resources->Count(), 1u);
    const auto* resource = resources->FindResource(compat::FourCC("PICT"), 256);
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->bytes, "two");
    EXPECT_EQ(resource->name, std::string(255, 'q'));
    EXPECT_EQ(platformtest::ReadFile(root / "doc.zvx"), "document");
    EXPECT_EQ(ReplaceResource(nullptr, second, compat::FourCC("PICT"), 1, ""), compat::paramErr);
}

TEST_F(SpecialFolders, OnlyWebMailAndFileURLsAreHandedToTheOpener)
{
    std::vector<std::vector<std::string>> launched;
    // The third hook receives the command in place of a real start. It returns an errno value:
    // ENOENT for addresses containing "fail", otherwise 0.
    platformtest::HooksScope hooks({nullptr, nullptr, [&](const std::vector<std::string>& argv) {
                                        launched.push_back(argv);
                                        return argv[1].find("fail") != std::string::npos ? ENOENT : 0;
                                    }});
    CICInstance instance(compat::FourCC("ZVTD"));
    // These are in-out positions for a selection; a launch must leave them as they were.
    std::int32_t start = 5, end = 7;
    instance.LaunchURL("https://example.org/search?q=benzene", &start, &end, "");
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 7);
    EXPECT_TRUE(instance.WasUsed());
    for (const char* url :
         {"http://example.org/", "mailto:chemist@example.org", "file:///tmp/x.zvx", "HTTPS://EXAMPLE.ORG"})
        EXPECT_NO_THROW(instance.LaunchURL(url, nullptr, nullptr, ""));
    // Other schemes, a leading dash, a space and an empty text are refused before the hook is
    // reached, so these six add nothing to launched.
    for (const char* url :
         {"javascript:alert(1)", "-e evil", "ftp://example.org/", "https://exa mple.org", "", "smb://server/share"})
        EXPECT_THROW(instance.LaunchURL(url, nullptr, nullptr, ""), MacError) << url;
    // One call at the start plus the four accepted ones of the first loop.
    EXPECT_EQ(launched.size(), 5u);
    // The address is a separate argument and no shell line is built, so characters such as ? and =
    // need no quoting.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/search?q=benzene"}));
    try {
        instance.LaunchURL("https://example.org/fail", nullptr, nullptr, "");
        ADD_FAILURE() << "a failed start was not reported";
    } catch (const MacError& error) {
        // The hook's ENOENT comes back to the caller as the matching Mac error code.
        EXPECT_EQ(error.GetCode(), compat::fnfErr);
    }
}

TEST_F(SpecialFolders, TheFileCloserClosesWhatIsOpen)
{
    WriteFile(root / "doc.zvx", "document");
    CwFile file = FileAt(root / "doc.zvx");
    {
        // The closer is made while the file is still closed. What counts is the state when the
        // block ends: both forks are open then, and both must be closed.
        StFileCloser closer(&file);
        file.SetForWriting(true);
        ASSERT_EQ(file.Open(0), 0);
        ASSERT_EQ(file.OpenRsrc(), 0);
        file.Write("!", 1);
    }
    EXPECT_FALSE(file.IsDataForkOpen());
    EXPECT_EQ(file.GetResourceRefNum(), 0);
    EXPECT_TRUE(std::filesystem::exists(root / ".doc.zvx.rsrc"));
    // Opening for writing does not truncate: one byte is overwritten and the other seven of
    // "document" remain.
    EXPECT_EQ(platformtest::ReadFile(root / "doc.zvx"), "!ocument");
    EXPECT_TRUE(StringHasPrefix(compat::CFSTR("Zelvane Items"), compat::CFSTR("Zelvane")));
}

}  // namespace

/*
 * Exercises file references against real files on disk: folder listing, missing files, write
 * permission, contents and conversion to other reference kinds. The tests first lay out a small
 * tree under a temporary folder or sandbox, turn its paths into UTF-16 with Path16 and then
 * question the references made from them. Several references are kept across a change on disk, so
 * the order of steps decides what is proved: a walked folder keeps its listing, while a lock query
 * follows the current permissions.
 */
#include "FileReference.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using platformtest::TempFolder;
using platformtest::WriteFile;

// The conversion gives an empty string for text with non-ASCII bytes, as
// ContentsPathsAndConversions shows, so the temporary folder's own path has to be plain ASCII for
// these tests to work.
std::u16string Path16(const std::filesystem::path& path)
{
    return FileReference::SConvertStringToUniString(path.string());
}

std::vector<std::u16string> Names(const std::vector<std::shared_ptr<FileReference>>& items)
{
    std::vector<std::u16string> names;
    for (const auto& item : items)
        names.push_back(item->GetName());
    return names;
}

TEST(FileReference, AFolderWalkIsDoneOnceAndKept)
{
    TempFolder dir("walk");
    WriteFile(dir / "b.zvx", "");
    WriteFile(dir / "A.zvxml", "");
    WriteFile(dir / ".hidden", "");
    WriteFile(dir / ".b.zvx.rsrc", "");
    std::filesystem::create_directories(dir / "Sub/Deeper");
    WriteFile(dir / "Sub/Deeper/x", "");
    // The link points at a file in the same folder, so one file is reachable under two names; the
    // lookup before the walk and the listing after it name it differently.
    std::filesystem::create_symlink(dir / "b.zvx", dir / "c-link");

    const auto folder = FileReference::SCreate(Path16(dir.Path()));
    ASSERT_TRUE(folder->ActuallyExists());
    ASSERT_TRUE(folder->IsDirectory());
    // Before the walk a name is looked up on disk, a link leading to its target.
    const auto viaLink = folder->GetNamedSubItem(u"c-link");
    ASSERT_TRUE(viaLink);
    EXPECT_EQ(viaLink->GetName(), u"b.zvx");
    EXPECT_TRUE(viaLink->ActuallyExists());
    // A name that would climb out of the folder gives a null reference.
    EXPECT_FALSE(folder->GetNamedSubItem(u"../escape"));

    std::vector<std::shared_ptr<FileReference>> files, folders;
    EXPECT_TRUE(folder->GetSubfiles(files));
    // The listing gives the link its own name, c-link, where the earlier lookup gave the target's
    // name. Sub is absent because folders are fetched separately. Later checks rely on the
    // positions: files[0] is A.zvxml and files[1] is b.zvx.
    EXPECT_EQ(Names(files), (std::vector<std::u16string>{u"A.zvxml", u"b.zvx", u"c-link"}));  // hidden ones left out
    EXPECT_TRUE(folder->GetSubfolders(folders));
    EXPECT_EQ(Names(folders), std::vector<std::u16string>{u"Sub"});
    // Extensions compare without regard to case but as a whole, so zvx does not pass for zvxml.
    EXPECT_TRUE(files[0]->HasExtension("ZVXML"));
    EXPECT_FALSE(files[1]->HasExtension("zvxml"));
    EXPECT_EQ(files[0]->GetParentFileRefPtr()->GetName(), folder->GetName());

    // After the walk only what it listed is found.
    WriteFile(dir / "later.zvx", "");
    EXPECT_FALSE(folder->GetNamedSubItem(u"later.zvx"));
    // This compares pointers: after the walk a lookup returns the very object that the listing
    // handed out, not a second reference to the same path.
    EXPECT_EQ(folder->GetNamedSubItem(u"b.zvx"), files[1]);
    files.clear();
    folder->GetSubfiles(files);
    // Still three, although later.zvx makes a fourth visible file on disk. The vector was cleared
    // first so that its old entries cannot be counted.
    EXPECT_EQ(files.size(), 3u);

    // A file has no children: false and an emptied vector.
    std::vector<std::shared_ptr<FileReference>> none{folder};
    // The vector goes in holding one entry, which tells an emptied result from an untouched one.
    EXPECT_FALSE(files[1]->GetSubfiles(none));
    EXPECT_TRUE(none.empty());

    // Three levels lead from the folder through Sub and Deeper to x. The Sub reference in folders
    // was fetched before this call and must stay usable after it.
    folder->PreLoadNLevels(3);
    std::vector<std::shared_ptr<FileReference>> deeper;
    folders[0]->GetSubfolders(deeper);
    ASSERT_EQ(deeper.size(), 1u);
    std::vector<std::shared_ptr<FileReference>> inner;
    EXPECT_TRUE(deeper[0]->GetSubfiles(inner));
}

TEST(FileReference, AMissingFileKnowsItsNameAndParent)
{
    TempFolder dir("missing");
    const auto missing = FileReference::SCreate(Path16(dir / "nothing.zvx"));
    EXPECT_FALSE(missing->ActuallyExists());
    EXPECT_FALSE(missing->IsDirectory());
    EXPECT_EQ(missing->GetName(), u"nothing.zvx");
    EXPECT_EQ(missing->GetParentFileRefPtr()->GetName(), Path16(dir.Path().filename()));
    EXPECT_EQ(missing->GetFilePath(), Path16(dir / "nothing.zvx"));  // the text it was made from
    // The parent is still writable here, so the missing file counts as unlocked.
    EXPECT_FALSE(missing->IsLocked());
    // Locked is taken from the parent folder for a file that is not there.
    ::chmod(dir.Path().c_str(), 0555);
    // The same object now answers differently, so the state must not be remembered from the first
    // call. Keep these two checks as EXPECT: a failing ASSERT would leave the test before the
    // folder's mode is put back.
    EXPECT_TRUE(missing->IsLocked());
    EXPECT_FALSE(missing->CanIWriteHere());
    ::chmod(dir.Path().c_str(), 0755);

    // A URL escapes the space in "a b", which gives the decoding check below something to decode.
    // Neither that folder nor the file in it exists.
    compat::CFRef<compat::CFURLRef> url(compat::CFURLCreateWithFileSystemPath((dir / "a b/c.zvx").string(), false));
    MacFileReference fromUrl(url.get());
    EXPECT_FALSE(fromUrl.ActuallyExists());
    EXPECT_EQ(fromUrl.GetName(), u"c.zvx");
    EXPECT_EQ(fromUrl.GetFilePath(), u"file://" + Path16(dir / "a b/c.zvx"));  // escapes decoded
    // A missing folder still names its items.
    const auto item = fromUrl.GetParentFileRefPtr()->GetNamedSubItem(u"d.zvx");
    // A walked folder returns null for a name it did not list; with no folder on disk, a reference
    // is made for the name anyway.
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetName(), u"d.zvx");
    EXPECT_FALSE(item->ActuallyExists());
}

TEST(FileReference, LockedFilesAndTheBundleAreNotWrittenTo)
{
    platformtest::Sandbox sandbox("bundle-write");
    WriteFile(sandbox.Bundle() / "SpecialPurpose/GUI/GUI.xml", "<x/>");
    WriteFile(sandbox.Root() / "own.zvx", "");
    const auto inBundle = FileReference::SCreate(Path16(sandbox.Bundle() / "SpecialPurpose/GUI/GUI.xml"));
    // The file's permissions allow writing. The refusal on the next line comes from its place in
    // the bundle, so the two queries cannot stand in for each other.
    EXPECT_FALSE(inBundle->IsLocked());
    EXPECT_FALSE(inBundle->CanIWriteHere());
    // The bundle folder itself is covered too, not just what lies inside it.
    EXPECT_FALSE(FileReference::SCreate(Path16(sandbox.Bundle()))->CanIWriteHere());
    const auto own = FileReference::SCreate(Path16(sandbox.Root() / "own.zvx"));
    EXPECT_TRUE(own->CanIWriteHere());
    // A sibling whose name only begins like the bundle's is not inside it.
    WriteFile(sandbox.Root() / "share/tolvarine-other/x", "");
    EXPECT_TRUE(FileReference::SCreate(Path16(sandbox.Root() / "share/tolvarine-other/x"))->CanIWriteHere());
    ::chmod((sandbox.Root() / "own.zvx").c_str(), 0444);
    EXPECT_TRUE(own->IsLocked());
    EXPECT_FALSE(own->CanIWriteHere());

    // The folder SpecialPurpose/GUI exists because GUI.xml was written into it above; a resource
    // may thus be a folder, and a name that is not found gives null.
    const auto gui =
        MacFileReference::SMakeBundleResourceReference(compat::CFSTR("GUI"), nullptr, compat::CFSTR("SpecialPurpose"));
    ASSERT_TRUE(gui);
    EXPECT_TRUE(gui->IsDirectory());
    EXPECT_FALSE(MacFileReference::SMakeBundleResourceReference(compat::CFSTR("None"), nullptr, nullptr));
}

TEST(FileReference, ContentsPathsAndConversions)
{
    TempFolder dir("contents");
    WriteFile(dir / "data.txt", "bytes");
    WriteFile(dir / "empty.txt", "");
    const auto data = FileReference::SCreate(Path16(dir / "data.txt"));
    compat::CFRef<compat::CFDataRef> bytes(MacFileReference::SGetContents(data));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(compat::CFDataGetBytes(bytes.get()), "bytes");
    // An empty file gives null just as a missing one does, so a caller cannot tell the two apart
    // from this result.
    EXPECT_FALSE(MacFileReference::SGetContents(FileReference::SCreate(Path16(dir / "empty.txt"))));
    EXPECT_FALSE(MacFileReference::SGetContents(FileReference::SCreate(Path16(dir / "none.txt"))));
    EXPECT_FALSE(MacFileReference::SGetContents(nullptr));
    EXPECT_TRUE(MacFileReference::SGetFSRef(nullptr).path.empty());
    EXPECT_EQ(MacFileReference::SGetCFURL(nullptr, false), nullptr);

    // A reference made from a file system reference computes its path: the decoded URL.
    FSRef ref;
    ASSERT_EQ(MakeFSRef((dir / "data.txt").string(), &ref), 0);
    MacFileReference fromRef(ref);
    EXPECT_EQ(fromRef.GetFilePath(), u"file://" + Path16(dir / "data.txt"));
    EXPECT_EQ(MacFileReference::SGetStringPath(ref), fromRef.GetFilePath());

    EXPECT_EQ(FileReference::SConvertStringToUniString("ascii"), u"ascii");
    // One non-ASCII character empties the whole result; the ASCII part "caf" is not kept.
    EXPECT_EQ(FileReference::SConvertStringToUniString("caf\xC3\xA9"), u"");
    EXPECT_EQ(ConvertCFStringToWString(compat::CFSTR("units")), u"units");
    EXPECT_EQ(ConvertCFStringToWString(nullptr), u"");

    // CwFile and FileReference convert into each other.
    const CwFile file(data);
    EXPECT_EQ(file.GetName(), "data.txt");
    const auto back = file.GetReference();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetName(), u"data.txt");
    const CwFile notYet(FileReference::SCreate(Path16(dir / "new.zvx")));
    EXPECT_EQ(notYet.GetName(), "new.zvx");
    // The name comes from the path alone, so it is known even while the existence check reports
    // file not found.
    EXPECT_EQ(notYet.TestExist(), compat::fnfErr);
    const auto made = CwFile(FileReference::SCreate(Path16(dir.Path()))).CreateSubdirectory(u"Made");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->ActuallyExists());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Made"));
    EXPECT_FALSE(CwFile(data).CreateSubdirectory(u"x"));  // a file holds no folders
}

}  // namespace

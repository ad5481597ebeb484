/*
 * Tests CwFile on real files in temporary folders: naming, aliases, links, Finder information,
 * buffered reading and writing, deletion, exchange and temporary files, then the format lists read
 * from resources. A CwFile can name a file that doesn't exist yet, so many tests first check the
 * failure and then create the file for the same object. Hooks take the place of deletion, pauses
 * and program launches, which makes busy files and retries repeatable without waiting. The buffer
 * tests compare what the caller reads or writes with the fork's position or the size on disk,
 * because the bytes held in between are visible only that way.
 */
#include "CwFile.h"

#include "AliasRecord.h"
#include "FileReference.h"
#include "PlatformTestSupport.h"

#include "TimeRec.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

using compat::FourCC;
using platformtest::FileAt;
using platformtest::ReadFile;
using platformtest::TempFolder;
using platformtest::WriteFile;

// Takes over the reference it is given and releases it on return, so the result of a call can be
// passed in directly. A null string becomes "<null>", which tells it apart from an empty one.
std::string Utf8(compat::CFStringRef text)
{
    compat::CFRef<compat::CFStringRef> owned(text);
    return text ? compat::CFStringToUTF8(text) : "<null>";
}

// Keeps the permission bits and drops the file type. A path that can't be examined gives 0, as the
// structure starts out zeroed.
mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat info { };
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(CwFile, AMissingFileNamedByFolderAndName)
{
    TempFolder dir("cwfile");
    CwFile file;
    FSRef folder;
    ASSERT_EQ(MakeFSRef(dir.Path().string(), &folder), 0);
    file.SetParentFSRef(folder);
    // Naming succeeds without a file; only the later lookups report that it is missing.
    ASSERT_EQ(file.SetName(std::string("missing.zvx")), 0);
    // The result pointer may be null when just the status is wanted.
    EXPECT_EQ(file.GetFileFSRef(nullptr), compat::fnfErr);
    EXPECT_EQ(file.TestExist(), compat::fnfErr);
    EXPECT_EQ(file.GetName(), "missing.zvx");
    EXPECT_EQ(file.GetFullPathName(), "");  // it does not resolve
    EXPECT_FALSE(file.IsDirectory());

    // Once the file is there the same object finds it.
    WriteFile(dir / "missing.zvx", "x");
    // The earlier failure must not be remembered, or the object would stay blind to the new file.
    EXPECT_EQ(file.TestExist(), 0);
    EXPECT_EQ(file.GetFullPathName(), (dir / "missing.zvx").string());
    FSRef parent;
    EXPECT_EQ(file.GetParentFSRef(&parent), 0);
    EXPECT_EQ(parent, folder);

    // A null object answers -43 and empty texts.
    CwFile empty;
    EXPECT_TRUE(empty.IsNull());
    EXPECT_EQ(empty.TestExist(), compat::fnfErr);
    EXPECT_EQ(empty.GetName(), "");
    FinderFileType type = 0;
    EXPECT_EQ(empty.GetFileTypeFromDisk(&type), compat::fnfErr);
    bool stationery = false;
    EXPECT_EQ(empty.TestStationery(&stationery), compat::fnfErr);
    EXPECT_EQ(empty.MakeStationery(true), compat::fnfErr);
    EXPECT_EQ(empty.CloseRsrc(), compat::fnOpnErr);
    // Equality needs two files that can be identified, so a null object isn't equal even to
    // itself.
    EXPECT_FALSE(empty == empty);
    // The file exists here, so the error comes from the null result pointer alone.
    EXPECT_EQ(file.GetFileTypeFromDisk(nullptr), compat::paramErr);
}

TEST(CwFile, NamesThatCannotNameAFileAreRefused)
{
    TempFolder dir("names");
    CwFile file = FileAt(dir / "kept.txt");
    const std::u16string refused[] = {
        u"",
        u".",
        u"..",
        u"a/b",
        std::u16string(u"a\0b", 3),
        std::u16string(256, u'x'),
        std::u16string(128, u'\u00E9'),  // 128 units but 256 bytes on disk
        std::u16string(1, char16_t(0xD800)),  // an unpaired surrogate
    };
    for (const std::u16string& name : refused) {
        // A refused name leaves the earlier one in place, so a caller can go on using the object
        // after the error.
        EXPECT_EQ(file.SetName(name), compat::bdNamErr) << name.size();
        EXPECT_EQ(file.GetName(), "kept.txt");
    }
    EXPECT_EQ(file.SetName(std::string("a/b")), compat::bdNamErr);
    // 255 bytes is the longest name accepted; the 256 characters above are one too many.
    EXPECT_EQ(file.SetName(std::string(255, 'x')), 0);
    // Bytes: UTF-8 when they are, Mac Roman otherwise; the name comes back in Mac Roman.
    EXPECT_EQ(file.SetName(std::string("caf\xC3\xA9.zvx")), 0);
    // The two UTF-8 bytes C3 A9 come back as the single Mac Roman byte 8E, so the name returned
    // need not have the bytes that were set.
    EXPECT_EQ(file.GetName(), "caf\x8E.zvx");
    // 8E cannot start a UTF-8 sequence, so the bytes are read as Mac Roman and give the same
    // letter.
    EXPECT_EQ(file.SetName(std::string("caf\x8E.zvx")), 0);
    std::u16string unicode;
    file.GetNameUnicode(&unicode);
    EXPECT_EQ(unicode, u"caf\u00E9.zvx");
    // Text Mac Roman cannot hold comes as UTF-8.
    EXPECT_EQ(file.SetName(u"\u2603.zvx"), 0);
    EXPECT_EQ(file.GetName(), "\xE2\x98\x83.zvx");
}

TEST(CwFile, CopiesOwnTheirAliasAndSelfAssignmentChangesNothing)
{
    TempFolder dir("alias");
    WriteFile(dir / "doc.zvx", "x");
    CwFile file = FileAt(dir / "doc.zvx");
    compat::Handle alias = nullptr;
    ASSERT_EQ(file.GetAlias(&alias), 0);
    // A handle points to a pointer to the bytes, which carry no terminator, so the length has to
    // come from GetHandleSize.
    const auto record = DecodeAliasRecord(std::string_view(*alias, compat::GetHandleSize(alias)));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->path, (dir / "doc.zvx").string());
    EXPECT_EQ(record->name, u"doc.zvx");

    CwFile copy(file);
    compat::Handle copied = nullptr;
    copy.GetAlias(&copied);
    // Equal contents in separate handles: with a shared one, the end of one object would take the
    // alias from the other.
    EXPECT_NE(copied, alias);
    EXPECT_EQ(std::string(*copied, compat::GetHandleSize(copied)), std::string(*alias, compat::GetHandleSize(alias)));
    // Counted before the self-assignment, so that a handle leaked by it would show as a higher
    // number.
    const std::size_t live = compat::LiveHandleCount();
    const CwFile& same = file;
    file = same;
    compat::Handle after = nullptr;
    file.GetAlias(&after);
    // The very same handle, not merely an equal one: pointers handed out earlier stay valid
    // through self-assignment.
    EXPECT_EQ(after, alias);
    EXPECT_EQ(compat::LiveHandleCount(), live);
    EXPECT_TRUE(copy == file);

    // An alias is found again by its path, also after a safe save replaced the inode.
    CwFile fromAlias;
    fromAlias.SetAlias(alias);
    std::filesystem::remove(dir / "doc.zvx");
    EXPECT_EQ(fromAlias.TestExist(), compat::fnfErr);
    // The name can still be given to the user although the file is gone.
    EXPECT_EQ(fromAlias.GetName(), "doc.zvx");  // the name from the record
    WriteFile(dir / "doc.zvx", "new");
    // A fresh object with the old alias, so nothing found earlier can help; the file must be
    // located from the record.
    CwFile again;
    again.SetAlias(alias);
    EXPECT_EQ(again.TestExist(), 0);
}

TEST(CwFile, BrokenAliasRecordsNameNothing)
{
    AliasRecord record{"/tmp/x", 1, 2, u"x"};
    // Encoding yields nothing for a record it refuses, so the result may be dereferenced only
    // because this record has an absolute path and a short name.
    const std::string good = *EncodeAliasRecord(record);
    EXPECT_TRUE(DecodeAliasRecord(good));
    EXPECT_FALSE(EncodeAliasRecord(AliasRecord{"relative", 0, 0, u""}));
    EXPECT_FALSE(EncodeAliasRecord(AliasRecord{"/a", 0, 0, std::u16string(256, u'n')}));
    std::string later = good;
    later[5] = 2;  // version 2
    std::string relative = good;
    relative[24] = 'x';  // the path no longer starts with "/"
    // In order: no bytes, the tag alone, a wrong tag, a later version, a relative path, and one
    // byte too many at the end.
    const std::string refused[] = {"", "TVAL", "XVAL" + good.substr(4), later, relative, good + "z"};
    for (const std::string& bytes : refused)
        EXPECT_FALSE(DecodeAliasRecord(bytes)) << bytes.size();
    // Each shorter prefix of a good record must be refused, so a decoder that reads a length
    // without checking what is left would be caught at the place where the bytes end.
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(DecodeAliasRecord(good.substr(0, length))) << length;

    compat::Handle broken = compat::NewHandle(later.size());
    std::copy(later.begin(), later.end(), *broken);
    CwFile file;
    file.SetAlias(broken);
    // The caller's handle goes before the file is asked, so the object must not depend on it.
    compat::DisposeHandle(broken);
    EXPECT_EQ(file.TestExist(), compat::fnfErr);
    EXPECT_EQ(file.GetName(), "");
}

TEST(CwFile, ExtensionsAndDisplayPaths)
{
    struct Row {
        std::u16string name;
        std::string extension;
        std::string withoutExtension;
    };
    // The extension is reported only when it is a known one, in the case it was written, but the
    // display name loses an unknown one too: "notes.xyz" has no extension and is shown as "notes".
    // Only the part after the last dot counts, and a dot at the very start begins a name, not an
    // extension.
    const Row rows[] = {
        {u"a.b.zvx", "zvx", "a.b"},    {u"notes.xyz", "", "notes"}, {u"README", "", "README"},
        {u".profile", "", ".profile"}, {u"a.b.c", "", "a.b"},       {u"Picture.PCT", "PCT", "Picture"},
        {u"mol", "mol", "mol"},  // the whole name is a known extension
    };
    TempFolder dir("display");
    FSRef folder;
    MakeFSRef(dir.Path().string(), &folder);
    for (const Row& row : rows) {
        CwFile file;
        file.SetParentFSRef(folder);
        ASSERT_EQ(file.SetName(row.name), 0);
        EXPECT_EQ(file.GetExtension(), row.extension);
        EXPECT_EQ(Utf8(file.GetDisplayPathW(true, false, nullptr, nullptr)), row.withoutExtension);
        // The second flag asks for the full path, which needs an existing file; without one the
        // result is null rather than a partial path.
        EXPECT_EQ(file.GetDisplayPathW(false, true, nullptr, nullptr), nullptr);  // it does not resolve
    }
    WriteFile(dir / "a.b.zvx", "");
    CwFile file = FileAt(dir / "a.b.zvx");
    EXPECT_EQ(Utf8(file.GetDisplayPathW(true, true, nullptr, nullptr)), (dir / "a.b").string());
    // The texts before and after are added as they are: "&1" isn't treated as a placeholder.
    EXPECT_EQ(Utf8(file.GetDisplayPathW(false, false, compat::CFSTR("&1 "), compat::CFSTR("!"))), "&1 a.b.zvx!");
    EXPECT_EQ(file.GetFilter(), 1);
    // The new extension may come without its dot, as here, or with it, as in the call below. A
    // known extension is replaced, so "a.b.zvx" doesn't become "a.b.zvx.zvxml".
    EXPECT_EQ(file.ChangeExtensionTo("zvxml"), 0);
    EXPECT_EQ(file.GetName(), "a.b.zvxml");
    EXPECT_EQ(file.SetName(std::string("README")), 0);
    EXPECT_EQ(file.ChangeExtensionTo(".zvx"), 0);  // no known extension: appended
    EXPECT_EQ(file.GetName(), "README.zvx");
}

TEST(CwFile, FullPathsAndLinks)
{
    TempFolder dir("links");
    WriteFile(dir / "target.zvx", "x");
    std::filesystem::create_symlink(dir / "target.zvx", dir / "link1");
    std::filesystem::create_symlink(dir / "link1", dir / "link2");
    // The target doesn't exist yet, which a symbolic link allows; the next line closes the loop.
    std::filesystem::create_symlink(dir / "loopA", dir / "loopB");
    std::filesystem::create_symlink(dir / "loopB", dir / "loopA");
    CwFile viaChain = FileAt(dir / "link2");
    EXPECT_EQ(viaChain.GetFullPathName(), (dir / "target.zvx").string());  // the chain is followed
    // Equality compares the files reached, not the paths given.
    EXPECT_TRUE(viaChain == FileAt(dir / "target.zvx"));
    CwFile loop = FileAt(dir / "loopA");
    // A loop is reported like a missing file, and the name still comes from the path.
    EXPECT_EQ(loop.TestExist(), compat::fnfErr);
    EXPECT_EQ(loop.GetName(), "loopA");
    // The reference is both input and output: it names the link before the call and its target
    // afterwards.
    FSRef ref{(dir / "link1").string(), 0, 0};
    // Each flag starts with the opposite of the expected value, so a call that leaves them alone
    // would fail.
    bool isFolder = true, wasAlias = false;
    EXPECT_EQ(CwFile::ResolveFileAlias(ref, &isFolder, &wasAlias), 0);
    EXPECT_TRUE(wasAlias);
    EXPECT_FALSE(isFolder);
    EXPECT_EQ(ref.path, (dir / "target.zvx").string());

    // A path that does not exist: its folder and the name after the last "/".
    CwFile later = FileAt(dir / "later.zvx");
    EXPECT_EQ(later.GetName(), "later.zvx");
    EXPECT_EQ(later.TestExist(), compat::fnfErr);
    CwFile inMissingFolder = FileAt(dir / "no/such/file.zvx");
    EXPECT_EQ(inMissingFolder.GetName(), "file.zvx");
    // The name is accepted, but creating the file doesn't create the folders above it.
    EXPECT_NE(inMissingFolder.CreateFile(FourCC("ZVTD")), 0);
    // Without a "/" there is no folder to split off, and the object ends up without a name.
    CwFile bare = FileAt("just-a-name-that-is-not-here");
    EXPECT_EQ(bare.GetName(), "");
}

TEST(CwFile, FinderInformationAndStationery)
{
    TempFolder dir("finder");
    CwFile file = FileAt(dir / "doc.zvx");
    // The type must be set before CreateFile, which receives the creator as its argument and
    // stores both.
    file.type = FourCC("ZVTS");
    ASSERT_EQ(file.CreateFile(FourCC("ZVTD")), 0);
    FinderFileType type = 0, creator = 0;
    // Starts at 1, so the 0 checked below must have been written by the call.
    std::uint16_t flags = 1;
    ASSERT_EQ(file.GetFinderInfo(&type, &creator, &flags), 0);
    // A type of 0 after successful creation means that the attribute wasn't kept, so the remaining
    // checks would have nothing to read.
    if (type == 0)
        GTEST_SKIP() << "the file system keeps no extended attributes here";
    EXPECT_EQ(type, FourCC("ZVTS"));
    EXPECT_EQ(creator, FourCC("ZVTD"));
    EXPECT_EQ(flags, 0);
    bool stationery = true;
    EXPECT_EQ(file.TestStationery(&stationery), 0);
    EXPECT_FALSE(stationery);
    EXPECT_EQ(file.MakeStationery(true), 0);
    EXPECT_EQ(file.TestStationery(&stationery), 0);
    EXPECT_TRUE(stationery);
    EXPECT_EQ(file.MakeStationery(false), 0);
    file.GetFinderInfo(&type, nullptr, &flags);
    EXPECT_EQ(flags, 0);
    // Changing the stationery flag rewrites the shared information, and the type has to survive
    // that.
    EXPECT_EQ(type, FourCC("ZVTS"));

    // By extension: zvs is stationery whatever the attribute says; TEXT and 0 take the table's type.
    WriteFile(dir / "pad.zvs", "");
    EXPECT_EQ(FileAt(dir / "pad.zvs").TestStationery(&stationery), 0);
    EXPECT_TRUE(stationery);
    WriteFile(dir / "m.mol", "");
    CwFile mol = FileAt(dir / "m.mol");
    // TEXT says too little about the contents, so the extension "mol" decides and gives mMOL.
    EXPECT_EQ(mol.SetFinderInfo(FourCC("TEXT"), 0, 0), 0);
    EXPECT_EQ(mol.GetFileTypeFromDisk(&type), 0);
    EXPECT_EQ(type, FourCC("mMOL"));
    mol.GuessFileType();
    EXPECT_EQ(mol.type, FourCC("mMOL"));
    // A cut attribute reads as none.
    ASSERT_EQ(::setxattr((dir / "m.mol").c_str(), "user.tolvarine.finderinfo", "ab", 2, 0), 0);
    // Damaged information isn't an error for the caller: the status is 0 and the type is 0.
    EXPECT_EQ(mol.GetFinderInfo(&type, &creator, &flags), 0);
    EXPECT_EQ(type, 0u);
}

TEST(CwFile, CreateOpenWriteCloseAndModificationTime)
{
    TempFolder dir("forks");
    CwFile file = FileAt(dir / "out.zvx");
    // Open looks at this flag, so it has to be set beforehand; after Close it can be changed and
    // the same object opened for reading.
    file.SetForWriting(true);
    ASSERT_EQ(file.Open(FourCC("ZVTD")), 0);
    // A second Open is refused and leaves the first one usable, as the write below shows.
    EXPECT_EQ(file.Open(FourCC("ZVTD")), compat::opWrErr);
    const std::string text = "hello, file";
    ASSERT_EQ(file.Write(text.data(), static_cast<std::uint32_t>(text.size())), 0);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.Close(), compat::fnOpnErr);
    EXPECT_EQ(ReadFile(dir / "out.zvx"), text);
    TimeRec time;
    ASSERT_EQ(file.GetModTime(&time), 0);
    // A minute of leeway for coarse file times and slow machines.
    EXPECT_NEAR(time.GetAbsoluteTime(), TimeRec::CurrentTime().GetAbsoluteTime(), 60);
    EXPECT_EQ(FileAt(dir / "gone").GetModTime(&time), compat::fnfErr);
    // On failure the time is set to 0, so the value from the call before can't be mistaken for
    // this file's.
    EXPECT_EQ(time.GetAbsoluteTime(), 0);

    file.SetForWriting(false);
    ASSERT_EQ(file.Open(0), 0);
    std::string read(5, '\0');
    // ReadRaw takes the length from the string, so its size must be set before the call.
    EXPECT_EQ(file.ReadRaw(read), 0);
    EXPECT_EQ(read, "hello");
    std::int64_t size = 0;
    EXPECT_EQ(file.GetDataForkSize(&size), 0);
    EXPECT_EQ(size, static_cast<std::int64_t>(text.size()));
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(FileAt(dir.Path()).Open(0), compat::paramErr);  // a folder has no data
}

// The buffer of 4096 bytes between callers and the data fork.
class FileBuffer : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 10000; ++i)
            content += static_cast<char>('a' + i % 26);
    }
    // Writes the file anew and returns it open, so each call starts at position 0 with an empty
    // buffer. The caller closes it.
    CwFile OpenWith(const std::string& bytes, bool forWriting = false)
    {
        WriteFile(dir / "data", bytes);
        CwFile file = FileAt(dir / "data");
        file.SetForWriting(forWriting);
        EXPECT_EQ(file.Open(0), 0);
        return file;
    }
    // The fork's position, seen by reading one byte past the buffer.
    std::string ForkByte(CwFile& file)
    {
        // Reading moves the fork on by one byte without passing through the buffer, so buffered
        // reading shouldn't continue after a successful probe.
        std::string byte(1, '\0');
        return file.ReadRaw(byte) == 0 ? byte : "<end>";
    }

    TempFolder dir{"buffer"};
    std::string content;
};

TEST_F(FileBuffer, ReadsComeFromTheBufferAndTheForkAsSpecified)
{
    CwFile small = OpenWith(content.substr(0, 10));
    std::string four(4, '\0'), six(6, '\0'), one(1, '\0'), none;
    EXPECT_EQ(small.Read(four), 0);
    EXPECT_EQ(four, "abcd");
    EXPECT_EQ(ForkByte(small), "<end>");  // the first read took all 10 bytes ahead
    EXPECT_EQ(small.Read(six), 0);
    EXPECT_EQ(six, "efghij");
    // A read of no bytes succeeds even at the end, while one byte more is an error.
    EXPECT_EQ(small.Read(none), 0);  // nothing at the very end
    EXPECT_EQ(small.Read(one), compat::eofErr);
    EXPECT_EQ(one, std::string(1, '\0'));  // unchanged
    small.Close();

    // Pieces of 3000 from 10000 bytes: 4096 ahead, then 1096 + a new 4096, then 2192 + the 1808
    // left. Where the fork stands after each piece shows what was read ahead.
    const std::string forkAfter[] = {std::string(1, content[4096]), std::string(1, content[8192]), "<end>"};
    for (int pieces = 1; pieces <= 3; ++pieces) {
        // Opened again for each count, since the probe at the end disturbs the position.
        CwFile large = OpenWith(content);
        std::vector<char> bytes(3000);
        for (int i = 0; i < pieces; ++i) {
            ASSERT_EQ(large.Read(bytes.data(), 3000), 0);
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content.substr(3000 * i, 3000));
        }
        EXPECT_EQ(ForkByte(large), forkAfter[pieces - 1]) << pieces;
        large.Close();
    }
    // A fourth piece fails whole and copies nothing, while the last 1000 bytes come from the buffer.
    for (const std::uint32_t fourth : {3000u, 1000u}) {
        CwFile again = OpenWith(content);
        std::vector<char> piece(3000);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(again.Read(piece.data(), 3000), 0);
        std::vector<char> last(fourth, '\0');
        EXPECT_EQ(again.Read(last.data(), fourth), fourth == 3000 ? compat::eofErr : 0);
        EXPECT_EQ(std::string(last.begin(), last.end()),
                  fourth == 3000 ? std::string(3000, '\0') : content.substr(9000));
        char byte = 0;
        // This holds in both cases: after the failed read of 3000 the 1000 bytes that were left
        // can no longer be read either.
        EXPECT_EQ(again.Read(&byte, 1), compat::eofErr);
        again.Close();
    }
}

TEST_F(FileBuffer, WritesReachTheForkInBlocks)
{
    // Asks the file system by path while the file is open, so bytes still in the buffer aren't
    // counted.
    auto diskSize = [&] { return std::filesystem::file_size(dir / "data"); };
    CwFile file = OpenWith("", true);
    ASSERT_EQ(file.Write(content.data(), 5000), 0);  // larger than the buffer: straight through
    EXPECT_EQ(diskSize(), 5000u);
    file.Close();

    file = OpenWith("", true);
    ASSERT_EQ(file.Write(content.data(), 4000), 0);
    EXPECT_EQ(diskSize(), 0u);
    // 4000 + 200 = 4200: the first 96 bytes fill the buffer to 4096.
    ASSERT_EQ(file.Write(content.data() + 4000, 200), 0);
    EXPECT_EQ(diskSize(), 4096u);  // the full buffer went out, 104 bytes wait
    // Sends out the waiting 104 bytes but leaves the file open; Close is still needed.
    file.CloseFileBuffer();
    EXPECT_EQ(diskSize(), 4200u);
    file.Close();
    EXPECT_EQ(ReadFile(dir / "data"), content.substr(0, 4200));

    file = OpenWith("", true);
    ASSERT_EQ(file.Write(content.data(), 4096), 0);  // exactly full: flushed at once
    EXPECT_EQ(diskSize(), 4096u);
    // A read after writes first sends the waiting bytes out; the read buffer takes the new size.
    ASSERT_EQ(file.Write("xyz", 3), 0);
    EXPECT_EQ(diskSize(), 4096u);
    char byte = 0;
    EXPECT_EQ(file.Read(&byte, 1), compat::eofErr);  // the fork stands at the end
    // 4096 + 3 = 4099: the failed read has sent the waiting bytes out all the same.
    EXPECT_EQ(diskSize(), 4099u);
    file.Close();
    EXPECT_EQ(file.Write("x", 1), compat::fnOpnErr);
}

TEST(CwFile, DeletionRetriesABusyFile)
{
    TempFolder dir("busy");
    WriteFile(dir / "doc.zvx", "x");
    WriteFile(dir / ".doc.zvx.rsrc", "r");
    int attempts = 0, pauses = 0;
    bool busy = true;
    // The hooks are, in order, deletion, pause and launch. While busy is set, deletion fails with
    // EBUSY; afterwards it really removes the path.
    platformtest::HooksScope hooks({[&](const std::string& path) {
                                        ++attempts;
                                        return busy ? EBUSY : (::unlink(path.c_str()) == 0 ? 0 : errno);
                                    },
                                    [&](std::chrono::milliseconds pause) {
                                        EXPECT_EQ(pause.count(), 50);
                                        ++pauses;
                                    },
                                    nullptr});
    CwFile file = FileAt(dir / "doc.zvx");
    EXPECT_EQ(file.DeleteFile(), compat::fBsyErr);
    // One attempt and ten repeats, with a pause of 50 milliseconds before each repeat, so a caller
    // may be held up for half a second.
    EXPECT_EQ(attempts, 11);
    EXPECT_EQ(pauses, 10);
    busy = false;
    EXPECT_EQ(file.DeleteFile(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "doc.zvx"));
    EXPECT_FALSE(std::filesystem::exists(dir / ".doc.zvx.rsrc"));  // the resource file goes along
    EXPECT_EQ(file.DeleteFile(), compat::fnfErr);
}

TEST(CwFile, ExchangeReplacesTheTargetInOneStep)
{
    TempFolder dir("exchange");
    WriteFile(dir / "OLD", "old contents");
    WriteFile(dir / ".OLD.rsrc", "old resources");
    ::chmod((dir / "OLD").c_str(), 0640);
    WriteFile(dir / "fresh", "new contents");
    WriteFile(dir / ".fresh.rsrc", "new resources");
    ::chmod((dir / "fresh").c_str(), 0600);
    CwFile fresh = FileAt(dir / "fresh");
    CwFile target = FileAt(dir / "OLD");
    // The type set on the object, not one read from disk, is what the target carries after the
    // exchange.
    fresh.type = FourCC("ZVTS");
    ASSERT_EQ(fresh.Exchange(target), 0);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".OLD.rsrc", "OLD"}));  // no temporary file stays
    EXPECT_EQ(ReadFile(dir / "OLD"), "new contents");
    EXPECT_EQ(ReadFile(dir / ".OLD.rsrc"), "new resources");
    // The target keeps its own permissions, 0640; taking over the 0600 of the new file would shut
    // out the group.
    EXPECT_EQ(ModeOf(dir / "OLD"), 0640u);
    // After the exchange both objects name the target, since the source path is gone.
    EXPECT_TRUE(fresh == target);
    EXPECT_EQ(fresh.GetName(), "OLD");
    FinderFileType type = 0, creator = 0;
    target.GetFinderInfo(&type, &creator, nullptr);
    // Where the file system keeps no extended attributes the type reads as 0 and there is nothing
    // to compare.
    if (type != 0) {
        EXPECT_EQ(type, FourCC("ZVTS"));
        EXPECT_EQ(creator, FourCC("ZVTD"));
    }
    // A new file without resources takes the old ones away.
    WriteFile(dir / "plain", "plain");
    CwFile plain = FileAt(dir / "plain");
    plain.type = FourCC("PNGf");
    ASSERT_EQ(plain.Exchange(target), 0);
    // Resources left behind would otherwise be read as belonging to the new contents.
    EXPECT_FALSE(std::filesystem::exists(dir / ".OLD.rsrc"));
    target.GetFinderInfo(&type, &creator, nullptr);
    if (type != 0) {
        EXPECT_EQ(creator, FourCC("8BIM"));
    }
    // Exchanging a file with itself is refused at the start, because its last step would delete
    // the only copy.
    EXPECT_EQ(target.Exchange(target), compat::paramErr);
    CwFile missing = FileAt(dir / "missing");
    EXPECT_EQ(missing.Exchange(target), compat::fnfErr);
    // Neither failed exchange has touched the target.
    EXPECT_EQ(ReadFile(dir / "OLD"), "plain");
}

TEST(CwFile, ExchangeRetriesTheOldContentsTwentyMoreTimes)
{
    TempFolder dir("exchange-busy");
    WriteFile(dir / "OLD", "old");
    WriteFile(dir / "new", "new");
    int attempts = 0;
    // Deletion never succeeds here, and the empty pause hook lets the retries run without waiting.
    platformtest::HooksScope hooks({[&](const std::string&) {
                                        ++attempts;
                                        return EBUSY;
                                    },
                                    [](std::chrono::milliseconds) {}, nullptr});
    CwFile fresh = FileAt(dir / "new");
    CwFile target = FileAt(dir / "OLD");
    // An error here doesn't mean that the exchange was undone: only the removal of the old
    // contents failed.
    EXPECT_EQ(fresh.Exchange(target), compat::fBsyErr);
    // One attempt and twenty repeats, against ten repeats for a plain deletion.
    EXPECT_EQ(attempts, 21);
    EXPECT_EQ(ReadFile(dir / "OLD"), "new");  // the target holds the new bytes all the same
    EXPECT_EQ(ReadFile(dir / "new"), "old");  // the old ones stay where deletion failed
}

TEST(CwFile, TemporaryFilesAreReservedInAPrivateFolder)
{
    TempFolder dir("runtime");
    platformtest::EnvVar runtime("XDG_RUNTIME_DIR", dir.Path().string());
    FSRef folder;
    // The folder is created on demand, with access for its owner alone.
    ASSERT_EQ(CwFile::GetTemporaryFolder(&folder), 0);
    EXPECT_EQ(folder.path, (dir / "tolvarine").string());
    EXPECT_EQ(ModeOf(dir / "tolvarine"), 0700u);
    WriteFile(dir / "tolvarine/ZV_Temp.0", "");
    WriteFile(dir / "tolvarine/ZV_Temp.1", "");
    CwFile temp;
    ASSERT_EQ(CwFile::GetTempFile(temp), 0);
    // Numbers 0 and 1 are taken, so the first free one is 2.
    EXPECT_EQ(temp.GetName(), "ZV_Temp.2");
    // The file is created together with the choice of its name; otherwise the next call could pick
    // the same number.
    EXPECT_EQ(temp.TestExist(), 0);  // the name is taken at once
    CwFile next;
    ASSERT_EQ(CwFile::GetTempFile(next), 0);
    EXPECT_EQ(next.GetName(), "ZV_Temp.3");

    // A folder others may enter, or a link put in its place, is never used.
    ::chmod((dir / "tolvarine").c_str(), 0755);
    // The folder is checked again on each call, not just when it is created.
    EXPECT_EQ(CwFile::GetTempFile(temp), compat::permErr);
    std::filesystem::remove_all(dir / "tolvarine");
    std::filesystem::create_directories(dir / "elsewhere");
    ::chmod((dir / "elsewhere").c_str(), 0700);
    // The link leads to a folder with the right permissions, so only the link itself can be the
    // reason for the refusal.
    std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "tolvarine");
    EXPECT_EQ(CwFile::GetTemporaryFolder(&folder), compat::permErr);
    // Giving a folder to another user needs root, so this part runs only then. The permissions
    // stay 0700, which leaves the owner as the sole difference.
    if (::geteuid() == 0) {
        std::filesystem::remove(dir / "tolvarine");
        std::filesystem::create_directories(dir / "tolvarine");
        ::chmod((dir / "tolvarine").c_str(), 0700);
        ASSERT_EQ(::chown((dir / "tolvarine").c_str(), 65534, 65534), 0);
        EXPECT_EQ(CwFile::GetTemporaryFolder(&folder), compat::permErr);  // someone else's
    }
}

TEST(CwFile, OpeningInTheDesktopsApplication)
{
    TempFolder dir("open");
    WriteFile(dir / "README", "read me");
    std::vector<std::vector<std::string>> launched;
    // The launch hook records the arguments and reports success, so no program is started.
    platformtest::HooksScope hooks({nullptr, nullptr, [&](const std::vector<std::string>& argv) {
                                        launched.push_back(argv);
                                        return 0;
                                    }});
    CwFile readme = FileAt(dir / "README");
    EXPECT_EQ(OpenFinderFile(&readme), 0);
    ASSERT_EQ(launched.size(), 1u);
    // The path is an argument of its own, so spaces in it need no quoting.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", (dir / "README").string()}));
    CwFile missing = FileAt(dir / "missing");
    EXPECT_EQ(OpenFinderFile(&missing), compat::fnfErr);
    EXPECT_EQ(OpenFinderFile(nullptr), compat::paramErr);
    // Neither of the failed calls reached the launcher.
    EXPECT_EQ(launched.size(), 1u);
}

TEST(CwFile, AskingForAFolder)
{
    TempFolder dir("chooser");
    std::filesystem::create_directories(dir / "Items");
    compat::Headless& headless = compat::UseHeadlessBackend();
    // Answers are used in the order they are queued: a folder, a cancellation, and a folder that
    // doesn't exist.
    headless.PushFolderAnswer((dir / "Items").string());
    headless.PushFolderAnswer(std::nullopt);
    headless.PushFolderAnswer((dir / "vanished").string());
    OSErr status = 1;
    const CwFile start = FileAt(dir.Path());
    auto chosen = AskUserForDirectory("Where are the items?", &start, &status);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(chosen->GetName(), "Items");
    EXPECT_TRUE(chosen->IsDirectory());
    EXPECT_FALSE(AskUserForDirectory("Again", nullptr, &status));
    EXPECT_EQ(status, compat::userCanceledErr);
    EXPECT_FALSE(AskUserForDirectory("Caf\x8E", nullptr, &status));  // Mac Roman text
    // The chosen path is checked after the dialog, so a folder that has vanished gives an error
    // and no result.
    EXPECT_EQ(status, compat::fnfErr);
    // The prompt arrives as UTF-8, so the Mac Roman byte 8E has become C3 A9.
    EXPECT_EQ(headless.FolderPrompts(), (std::vector<std::string>{"Where are the items?", "Again", "Caf\xC3\xA9"}));
    // No answer is left: the headless dialog throws instead of waiting for ever.
    EXPECT_THROW(AskUserForDirectory("Unanswered", nullptr, &status), compat::HeadlessStall);
}

TEST(CwFile, FormatListsFromTheResources)
{
    // Builds one record of 512 bytes: creator at offset 2, type at 6, the name's length at 10 and
    // the name from 11 on. The list is read as such records one after another, so the size must
    // stay exact.
    auto navRecord = [](const char* type, const std::string& name) {
        std::string record(512, '\0');
        record[1] = 1;
        record.replace(2, 4, "ZVTD");
        record.replace(6, 4, type);
        record[10] = static_cast<char>(name.size());
        record.replace(11, name.size(), name);
        return record;
    };
    std::vector<FinderFileType> types;
    {
        // No resource: nothing listed.
        compat::ResourceMap none;
        const std::int16_t file = compat::OpenResourceMap(std::move(none));
        EXPECT_TRUE(GetFileTypeList(true, &types).empty());
        EXPECT_TRUE(GetFileTypeList(false, &types).empty());
        compat::CloseResFile(file);
    }
    compat::ResourceMap map;
    map.Add(FourCC("NavP"), 257, "");  // present without records
    // A count of two zero bytes. The explicit length is needed, since a plain literal would end at
    // the first zero.
    map.Add(FourCC("Otyp"), 1, std::string("\x00\x00", 2));
    std::int16_t file = compat::OpenResourceMap(std::move(map));
    // Once the resource is present the program's own format is listed first, even with no records;
    // without the resource the list is empty.
    EXPECT_EQ(GetFileTypeList(true, &types), std::vector<std::string>{"Zelvane"});
    EXPECT_EQ(types, std::vector<FinderFileType>{FourCC("ZVTS")});
    EXPECT_TRUE(GetFileTypeList(false).empty());
    compat::CloseResFile(file);

    compat::ResourceMap full;
    full.Add(FourCC("NavP"), 257,
             navRecord("ZvxM", "Zelvane XML") + navRecord("SVG ", "SVG") + navRecord("ZTF1", "Questel") +
                 navRecord("CML ", "CML") + std::string(100, 'x'));  // a cut record is not read
    // A count of two bytes, then for each entry a type of four characters, a length byte and the
    // name. The length bytes are separate literals because a hexadecimal escape would swallow a
    // following A or C. The last entry claims 32 characters and has three.
    const std::string open = std::string("\x00\x05", 2) + "****" +
        "\x09"
        "All Files" +
        "ZvxM" + std::string(1, '\0') + "ZVTQ" +
        "\x01"
        "Q" +
        "mMOL" +
        "\x07"
        "Molfile" +
        "CML " +
        "\x20"
        "cut";
    full.Add(FourCC("Otyp"), 1, open);
    file = compat::OpenResourceMap(std::move(full));
    // The own format comes first, then records in their order. SVG and ZTF1 are left out, and so
    // are the 100 bytes at the end.
    EXPECT_EQ(GetFileTypeList(true, &types), (std::vector<std::string>{"Zelvane", "Zelvane XML", "CML"}));
    EXPECT_EQ(types, (std::vector<FinderFileType>{FourCC("ZVTS"), FourCC("ZvxM"), FourCC("CML ")}));
    // The entry with an empty name, ZVTQ and the cut entry are missing, and the good entry between
    // them is still found.
    EXPECT_EQ(GetFileTypeList(false, &types), (std::vector<std::string>{"All Files", "Molfile"}));
    EXPECT_EQ(types, (std::vector<FinderFileType>{FourCC("****"), FourCC("mMOL")}));
    compat::CloseResFile(file);
}

TEST(CwFile, TheShippedFormatListsAndMessages)
{
    const std::int16_t app = compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
    // The lists are looked up in the current resource file, so the application's file is made
    // current first.
    compat::UseResFile(app);
    std::vector<FinderFileType> types;
    const auto saving = GetFileTypeList(true, &types);
    ASSERT_FALSE(saving.empty());
    EXPECT_EQ(saving.front(), "Zelvane");
    EXPECT_EQ(types.front(), FourCC("ZVTS"));
    // SVG must be absent from the shipped list as well, not just from the one built above.
    EXPECT_EQ(std::count(types.begin(), types.end(), FourCC("SVG ")), 0);
    GetFileTypeList(false, &types);
    // Ends the test on an empty list, as front() below would be undefined.
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), FourCC("****"));
}

}  // namespace

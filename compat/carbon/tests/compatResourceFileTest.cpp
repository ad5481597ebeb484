/*
 * Checks resource files at two levels. The first test compares the encoder's output with bytes
 * built by hand and feeds the decoder damaged input. The fixture tests then work on a real file in
 * a temporary folder, through reference numbers and handles, and read the outcome of a call from
 * ResError. A handle passes to the file once AddResource accepts it, and back to the caller when
 * RemoveResource succeeds, which decides who disposes of it.
 */
#include "compatResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace compat {
namespace {

// The length comes from the handle, so zero bytes in the data do not end the string early.
std::string Bytes(Handle handle) { return std::string(*handle, GetHandleSize(handle)); }

// The caller owns the new handle and must dispose of it unless a resource file takes it over.
Handle NewHandleWith(const std::string& bytes)
{
    Handle handle = NewHandle(bytes.size());
    std::copy(bytes.begin(), bytes.end(), *handle);
    return handle;
}

// Big-endian bytes of a number.
std::string Be(std::uint64_t value, int bytes)
{
    std::string out;
    // The highest byte goes first: Be(0xFFFE, 2) shifts by 8, then by 0, and gives FF FE.
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

TEST(ResourceFileBytes, TheLayoutAndWhatIsRefused)
{
    ResourceMap map;
    map.Add(FourCC("PICT"), -2, "\x01\x02", "Preview");
    map.Add(FourCC("ZVTD"), 128, "", "");
    // A resource is its type, a 2-byte id, a name length byte, the name, a 4-byte data length and
    // the data. The id -2 is stored in two's complement as 0xFFFE. This one takes 4 + 2 + 1 + 7 +
    // 4 + 2 = 20 bytes.
    const std::string pict = "PICT" + Be(0xFFFE, 2) + Be(7, 1) + "Preview" + Be(2, 4) + "\x01\x02";
    const std::string zvtd = "ZVTD" + Be(128, 2) + Be(0, 1) + Be(0, 4);
    // The 10-byte header holds the magic, the version 1 and the number of resources, here 2.
    const std::string file = "TVRS" + Be(1, 2) + Be(2, 4) + pict + zvtd;
    EXPECT_EQ(EncodeResourceFile(map), file);
    const auto back = DecodeResourceFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->FindResource(FourCC("PICT"), -2)->name, "Preview");
    EXPECT_EQ(*back->Find(FourCC("PICT"), -2), "\x01\x02");
    EXPECT_EQ(EncodeResourceFile(*back), file);

    const std::string header = "TVRS" + Be(1, 2);
    // The last two rows claim more than is there: a name of 200 bytes with 5 left, and data of
    // 0xFFFFFFFF bytes with 4 left. The second would wrap round if a reader added it to an offset
    // in 32 bits.
    const std::string refused[] = {
        "",
        "TVRX" + Be(1, 2) + Be(0, 4),  // another magic
        "TVRS" + Be(2, 2) + Be(0, 4),  // a later version
        header + Be(1, 4),  // a resource that is not there
        header + Be(2, 4) + pict + pict,  // (type, id) twice
        header + Be(1, 4) + pict + "x",  // bytes after the last resource
        header + Be(1, 4) + "PICT" + Be(1, 2) + Be(200, 1) + "short",
        header + Be(1, 4) + "PICT" + Be(1, 2) + Be(0, 1) + Be(0xFFFFFFFF, 4) + "data",
    };
    for (const std::string& bytes : refused)
        EXPECT_FALSE(DecodeResourceFile(bytes)) << bytes.size();
    // Every cut of a good file is refused.
    for (std::size_t length = 0; length < file.size(); ++length)
        EXPECT_FALSE(DecodeResourceFile(file.substr(0, length))) << length;
}

class ResourceFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("rsrc-" + std::to_string(::getpid()));
        // A folder left by an earlier run under the same process id would make the first open
        // succeed, so it is emptied here.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Only the path is set; each test makes the file itself, or first checks that opening it
        // fails.
        path = dir / ".doc.zvx.rsrc";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::filesystem::path path;
};

TEST_F(ResourceFileTest, ChangesReachTheFileWhenItIsUpdatedOrClosed)
{
    EXPECT_EQ(FSOpenResourceFile(path, false), -1);
    EXPECT_EQ(ResError(), fnfErr);
    ASSERT_EQ(FSCreateResourceFile(path), noErr);
    EXPECT_EQ(FSCreateResourceFile(path), dupFNErr);

    const std::int16_t file = FSOpenResourceFile(path, true);
    ASSERT_GT(file, 0);
    EXPECT_EQ(CurResFile(), file);
    Handle preview = NewHandleWith("picture");
    // From here the file owns this handle, so the test does not dispose of it. The name is 300
    // bytes long to go past what one length byte can hold.
    AddResource(preview, FourCC("PICT"), 256, std::string(300, 'n'));
    ASSERT_EQ(ResError(), noErr);
    EXPECT_TRUE(HGetState(preview) & kHandleIsResourceBit);
    Handle clash = NewHandleWith("again");
    AddResource(clash, FourCC("PICT"), 256, "");
    EXPECT_EQ(ResError(), addResFailed);
    // The refused handle was not taken over and is still the test's to free.
    DisposeHandle(clash);
    std::int16_t id = 0;
    ResType type = 0;
    std::string name;
    GetResInfo(preview, &id, &type, &name);
    EXPECT_EQ(id, 256);
    EXPECT_EQ(type, FourCC("PICT"));
    EXPECT_EQ(name, std::string(255, 'n'));  // names keep their first 255 bytes

    // Writes the changes while the file stays open; the later edits reach the disk through
    // CloseResFile.
    UpdateResFile(file);
    EXPECT_EQ(ResError(), noErr);
    // A change to the handle's bytes counts once it is marked.
    SetHandleSize(preview, 4);
    ChangedResource(preview);
    // Moves the resource from id 256 to 257, so the old id must no longer be found after
    // reopening.
    SetResInfo(preview, 257, "Preview");
    CloseResFile(file);
    EXPECT_EQ(ResError(), noErr);

    const std::int16_t reading = FSOpenResourceFile(path, false);
    ASSERT_GT(reading, 0);
    Handle read = Get1Resource(FourCC("PICT"), 257);
    ASSERT_TRUE(read);
    EXPECT_EQ(Bytes(read), "pict");
    GetResInfo(read, nullptr, nullptr, &name);
    EXPECT_EQ(name, "Preview");
    EXPECT_FALSE(Get1Resource(FourCC("PICT"), 256));
    // A file opened for reading takes no changes.
    Handle extra = NewHandleWith("x");
    AddResource(extra, FourCC("TEXT"), 1, "");
    EXPECT_EQ(ResError(), wrPermErr);
    DisposeHandle(extra);
    RemoveResource(read);
    EXPECT_EQ(ResError(), wrPermErr);
    CloseResFile(reading);

    // Removing gives the caller an ordinary handle and takes the resource out of the file.
    const std::int16_t again = FSOpenResourceFile(path, true);
    Handle removed = Get1Resource(FourCC("PICT"), 257);
    RemoveResource(removed);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_FALSE(HGetState(removed) & kHandleIsResourceBit);
    DisposeHandle(removed);
    Handle plain = NewHandleWith("not a resource");
    RemoveResource(plain);
    EXPECT_EQ(ResError(), rmvResFailed);
    DisposeHandle(plain);
    CloseResFile(again);
    // A map without resources still encodes to a file the decoder accepts.
    EXPECT_EQ(DecodeResourceFile(EncodeResourceFile(ResourceMap()))->Count(), 0u);
    const std::int16_t empty = FSOpenResourceFile(path, false);
    EXPECT_FALSE(Get1Resource(FourCC("PICT"), 257));
    CloseResFile(empty);
}

TEST_F(ResourceFileTest, FilesThatAreNoResourceFiles)
{
    // The header is well formed but promises 5 resources, and none follow.
    std::ofstream(path, std::ios::binary) << "TVRS" << Be(1, 2) << Be(5, 4);
    EXPECT_EQ(FSOpenResourceFile(path, false), -1);
    EXPECT_EQ(ResError(), mapReadErr);
    EXPECT_EQ(FSOpenResourceFile(dir, false), -1);  // a folder
    EXPECT_EQ(ResError(), mapReadErr);
}

}  // namespace
}  // namespace compat

/*
 * Checks the binary form of a set. It consists of an optional four-byte size, a two-byte count of
 * bitmap bytes and the bitmap, with low bytes and low bits first. The two helpers write a set to a
 * byte vector and read one back, so a test can compare exact bytes or feed in damaged ones. A
 * failed read has to leave the target set as it was. Sets beyond the usual maximum are covered
 * too, both with the stream lending its buffer and without.
 */
#include "vrTestSupport.h"

#include "qkBinaryStream.h"
#include "vrSet.h"

#include <stdexcept>
#include <vector>

namespace {

std::vector<uint8_t> Written(const vrSet& s, bool withSize)
{
    qkBinaryStream_OnBuffer_WithEndian<false> out;
    // Serialize serves reading and writing alike and is therefore not const; with an output stream
    // it is used here only to write, which is why the const is cast away.
    const_cast<vrSet&>(s).Serialize(out, withSize);
    return std::vector<uint8_t>(out.GetBuffer(), out.GetBuffer() + out.GetSize());
}

// Reads a set from the bytes into `into`; the stream is left where reading stopped.
void ReadInto(vrSet& into, const std::vector<uint8_t>& bytes, bool withSize)
{
    qkBinaryStream_OnBuffer_WithEndian<false> in(bytes.data(), static_cast<int>(bytes.size()));
    into.Serialize(in, withSize);
}

}  // namespace

TEST(vrSetStream, WritesSizeCountAndBitmap)
{
    vrSet s = MakeSet(-1, {0, 9});
    // The default size 256 is written as 00 01 00 00, followed by a count of 2. Member 0 is bit 0
    // of the first byte, and member 9 is bit 1 of the second.
    EXPECT_EQ((std::vector<uint8_t>{0x00, 0x01, 0x00, 0x00, 0x02, 0x00, 0x01, 0x02}), Written(s, true));
    EXPECT_EQ((std::vector<uint8_t>{0x02, 0x00, 0x01, 0x02}), Written(s, false));
    EXPECT_EQ((std::vector<uint8_t>{0x0A, 0x00, 0x00, 0x00, 0x00, 0x00}), Written(vrSet(10), true));
}

TEST(vrSetStream, ReadsBackSizeAndMembers)
{
    vrSet big = MakeSet(5000, {3, 4096, 4999});
    vrSet back = MakeSet(10, {1});
    // Size and members both come from the data, so the old size 10 and member 1 are gone
    // afterwards.
    ReadInto(back, Written(big, true), true);
    EXPECT_EQ(5000, back.Size());
    EXPECT_TRUE(back == big);

    vrSet same = MakeSet(-1, {100, 200});
    // Without a size in the data the target keeps its own, but its old members 100 and 200 are
    // still replaced.
    ReadInto(same, Written(MakeSet(-1, {0, 9}), false), false);
    EXPECT_EQ("0,9", same.SetToText());

    ReadInto(same, Written(vrSet(), false), false);
    EXPECT_TRUE(same.IsEmpty());

    // Through the stream operators, several sets in a row.
    qkBinaryStream_OnBuffer_WithEndian<false> out;
    out << MakeSet(40, {39}) << vrSet(3);
    // Each read must consume exactly its own bytes, or the second set would start at the wrong
    // place.
    qkBinaryStream_OnBuffer_WithEndian<false> in(out.GetBuffer(), out.GetSize());
    vrSet a, b;
    in >> a >> b;
    EXPECT_EQ(40, a.Size());
    EXPECT_EQ("39", a.SetToText());
    EXPECT_EQ(3, b.Size());
    EXPECT_TRUE(b.IsEmpty());
}

TEST(vrSetStream, RefusesCorruptDataBeforeChangingTheSet)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"size above the limit", {0x21, 0x4E, 0x00, 0x00, 0x00, 0x00}},
        {"negative size", {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {"more bytes than the size covers", {0x0A, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x01}},
        {"a member at the size", {0x0A, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x04}},
        {"a huge byte count", {0x0A, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x01}},
    };
    for (const Case& c : cases) {
        // Starts with known contents, so that any change made before the refusal would show.
        vrSet s = MakeSet(20, {19});
        ThrownError e = CatchVrErr([&] { ReadInto(s, c.bytes, true); });
        EXPECT_TRUE(e.thrown) << c.what;
        EXPECT_EQ(2210, e.code) << c.what;
        EXPECT_EQ("Program error: (Illegal set size)", e.text) << c.what;
        EXPECT_EQ(20, s.Size()) << c.what;
        EXPECT_EQ("19", s.SetToText()) << c.what;
    }
}

TEST(vrSetStream, TrailingZeroBytesDoNotBreakTheHighestMember)
{
    vrSet s(64);
    // Five bytes are announced but only the first has a bit set. The highest member must come from
    // the bits, not from the byte count.
    ReadInto(s, {0x05, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}, false);
    EXPECT_EQ(0, s.LastMem());
    EXPECT_EQ(1, s.Count());
}

TEST(vrSetStream, TruncatedStreamThrowsAndKeepsTheSet)
{
    vrSet s = MakeSet(20, {19});
    // Two bitmap bytes are announced and one follows; the next case ends inside the size field.
    // Both throw before the set is touched.
    EXPECT_THROW(ReadInto(s, {0x14, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01}, true), std::runtime_error);
    EXPECT_THROW(ReadInto(s, {0x14, 0x00}, true), std::runtime_error);
    EXPECT_EQ("19", s.SetToText());
    EXPECT_EQ(20, s.Size());
}

namespace {

// A stream that never lends its buffer, so that the reader copies the bitmap itself.
class CopyingStream : public qkBinaryStream_OnBuffer_WithEndian<false> {
public:
    using qkBinaryStream_OnBuffer_WithEndian<false>::qkBinaryStream_OnBuffer_WithEndian;
    const unsigned char* GetRawBytes() const override { return nullptr; }
};

}  // namespace

TEST(vrSetStream, SetsBeyondTheDefaultMaximumWhileItIsRaised)
{
    const vrSet::MaxSizeRaise raise(600000);
    // 60000 members need 7500 bitmap bytes, more than a small local buffer holds.
    const vrSet big = MakeSet(60000, {0, 59999});
    const std::vector<uint8_t> bytes = Written(big, true);
    vrSet back;
    ReadInto(back, bytes, true);
    EXPECT_TRUE(back == big);
    vrSet copied;
    CopyingStream in(bytes.data(), static_cast<int>(bytes.size()));
    copied.Serialize(in, true);
    EXPECT_TRUE(copied == big);
    EXPECT_EQ(60000, copied.Size());

    // The byte count is 16 bits: a bitmap that needs more is refused, not cut.
    const vrSet huge = MakeSet(600000, {599999});
    ExpectIllegalSize([&] { Written(huge, false); });
    // Member 524279 is the last bit of byte 65535, so this is the largest bitmap that still fits,
    // after the two bytes of the count.
    EXPECT_EQ(static_cast<size_t>(2 + 0xFFFF), Written(MakeSet(600000, {0xFFFF * 8 - 1}), false).size());
}

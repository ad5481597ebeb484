#include "qkBinaryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Stream = qkBinaryStream_OnBuffer;

Bytes Written(const Stream& s) { return Bytes(s.GetBuffer(), s.GetBuffer() + s.GetSize()); }

void ExpectThrowsWithMessage(const std::function<void()>& action, const std::string& message)
{
    try {
        action();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

TEST(BinaryStreamTest, LengthPrefixesAndTheirByteCounts)
{
    struct Case {
        unsigned n;
        Bytes bytes;
        int count;
    };
    const std::vector<Case> cases = {
        {0, {0x00}, 1},
        {254, {0xFE}, 1},
        {255, {0xFF, 0xFF, 0x00}, 3},
        {65533, {0xFF, 0xFD, 0xFF}, 3},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}, 7},
        {0x12345678, {0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Stream out;
        out.WriteLength(c.n);
        EXPECT_EQ(Written(out), c.bytes);
        Stream in(c.bytes.data(), static_cast<int>(c.bytes.size()));
        int count = 0;
        EXPECT_EQ(static_cast<unsigned>(in.ReadLength(&count)), c.n);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(in.GetPosition(), c.count);
    }
    // The two-byte form also carries 65534, though the writer never uses it.
    const Bytes twoByte = {0xFF, 0xFE, 0xFF};
    Stream in(twoByte.data(), 3);
    EXPECT_EQ(in.ReadLength(), 65534);
}

TEST(BinaryStreamTest, TextsAndMarksRoundTrip)
{
    Stream out;
    out << std::string() << std::string("benzene");
    out.Mark("ab");
    std::string longText(300, 'x');
    out << longText;
    const Bytes bytes = Written(out);
    EXPECT_EQ(bytes[0], 0x00);  // the empty text is its length alone
    EXPECT_EQ(Bytes(bytes.begin() + 9, bytes.begin() + 13), (Bytes{0x24, 0x02, 0x61, 0x62}));

    Stream in(bytes.data(), static_cast<int>(bytes.size()));
    std::string empty = "not empty", word, back;
    in >> empty >> word;
    EXPECT_EQ(empty, "");
    EXPECT_EQ(word, "benzene");
    EXPECT_NO_THROW(in.Mark("ab"));
    in >> back;
    EXPECT_EQ(back, longText);
    EXPECT_EQ(in.GetPosition(), static_cast<int>(bytes.size()));
    EXPECT_TRUE(in.good());
}

TEST(BinaryStreamTest, MismatchedOrMissingMarkThrows)
{
    Stream out;
    out.Mark("ab");
    const Bytes bytes = Written(out);
    Stream wrongName(bytes.data(), static_cast<int>(bytes.size()));
    ExpectThrowsWithMessage([&] { wrongName.Mark("ac"); }, "Stream read error (at mark \"ac\")");
    EXPECT_EQ(wrongName.GetPosition(), 4);

    const Bytes noDollar = {0x25, 0x02, 0x61, 0x62};
    Stream wrongByte(noDollar.data(), 4);
    ExpectThrowsWithMessage([&] { wrongByte.Mark("ab"); }, "Stream read error (at mark \"ab\")");

    const Bytes cut = {0x24, 0x05, 0x61};
    Stream truncated(cut.data(), 3);
    ExpectThrowsWithMessage([&] { truncated.Mark("ab"); }, "Stream read error (at mark \"ab\")");
}

TEST(BinaryStreamTest, FormatVersionsAreOneByteAndDeclared)
{
    Stream out;
    EXPECT_EQ(out.ReadOrWriteFormatVersion("rgroups", 300), 300);
    EXPECT_EQ(Written(out), Bytes{0x2C});
    EXPECT_EQ(out.GetDeclaredVersion("rgroups"), 44);
    EXPECT_EQ(out.GetDeclaredVersion("other"), std::nullopt);

    const Bytes bytes = {0x07};
    Stream in(bytes.data(), 1);
    EXPECT_EQ(in.ReadOrWriteFormatVersion("rgroups", 300), 7);
    EXPECT_EQ(in.GetDeclaredVersion("rgroups"), 7);
    in.DeclareVersion("rgroups", 9);
    EXPECT_EQ(in.GetDeclaredVersion("rgroups"), 9);
}

TEST(BinaryStreamTest, ValuesGoBothWaysThroughOneRoutine)
{
    struct Record {
        unsigned char kind = 0;
        short count = 0;
        unsigned long id = 0;
        double weight = 0;
        bool flag = false;
        std::string name;
    };
    // One routine serves both directions, as the serializers use it.
    auto serialize = [](qkBinaryStream& s, Record& r) {
        qkBinaryStream_T<unsigned char>(s) <= r.kind;
        qkBinaryStream_T<short>(s) <= r.count;
        qkBinaryStream_T<unsigned long>(s) <= r.id;
        qkBinaryStream_T<double>(s) <= r.weight;
        s <= r.flag <= r.name;
    };
    Record original{3, -2, 0xDEADBEEF, 78.11, true, "toluene"};
    Stream out;
    serialize(out, original);
    // An unsigned long takes four bytes, whatever the machine's long is.
    EXPECT_EQ(out.GetSize(), 1 + 2 + 4 + 8 + 1 + 1 + 7);

    Record copy;
    Stream in(out.GetBuffer(), out.GetSize());
    serialize(in, copy);
    EXPECT_EQ(copy.kind, 3);
    EXPECT_EQ(copy.count, -2);
    EXPECT_EQ(copy.id, 0xDEADBEEFul);
    EXPECT_EQ(copy.weight, 78.11);
    EXPECT_TRUE(copy.flag);
    EXPECT_EQ(copy.name, "toluene");

    // Any byte but 0 reads as a true flag.
    const Bytes seven = {0x07};
    Stream flagIn(seven.data(), 1);
    bool flag = false;
    flagIn <= flag;
    EXPECT_TRUE(flag);
}

TEST(BinaryStreamTest, BufferGrowthAndPositions)
{
    Stream s;
    EXPECT_TRUE(s.IsWriting());
    EXPECT_EQ(s.GetRawBytes(), nullptr);
    const unsigned char abc[] = {'a', 'b', 'c'};
    s.Write(abc, 0);  // nothing
    EXPECT_EQ(s.GetSize(), 0);
    EXPECT_EQ(s.Skip(2), 2);
    s.Write(abc, 3);  // grows with zero bytes up to the position
    EXPECT_EQ(Written(s), (Bytes{0, 0, 'a', 'b', 'c'}));
    EXPECT_EQ(s.GetPosition(), 5);
    s.Resize(8);
    EXPECT_EQ(Written(s), (Bytes{0, 0, 'a', 'b', 'c', 0, 0, 0}));
    EXPECT_EQ(s.GetPosition(), 5);
    EXPECT_TRUE(s.good());

    s.SetDirection(qkBinaryStream::kReading);
    ASSERT_NE(s.GetRawBytes(), nullptr);
    EXPECT_EQ(*s.GetRawBytes(), 0);
    EXPECT_EQ(s.GetRawBytes() - s.GetBuffer(), 5);
}

TEST(BinaryStreamTest, ReadingPastTheEndFailsCleanly)
{
    const Bytes bytes = {1, 2, 3};
    Stream in(bytes.data(), 3);
    unsigned char two[2];
    EXPECT_TRUE(in.Read_Safe(two, 2));
    EXPECT_FALSE(in.Read_Safe(two, 2));
    EXPECT_EQ(in.GetPosition(), 2);
    ExpectThrowsWithMessage([&] { in.Read(two, 2); }, "Stream read error (past the end)");
    EXPECT_EQ(in.GetPosition(), 2);
    in.Skip(1);
    EXPECT_TRUE(in.good());
    in.Skip(1);
    EXPECT_FALSE(in.good());
    ExpectThrowsWithMessage([&] { in.ReadLength(); }, "Stream read error (past the end)");

    // A text claiming four gigabytes is refused before anything is allocated for it.
    const Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x'};
    Stream hugeIn(huge.data(), static_cast<int>(huge.size()));
    std::string text = "kept";
    ExpectThrowsWithMessage([&] { hugeIn >> text; }, "Stream read error (past the end)");
    EXPECT_EQ(text, "kept");
    const Bytes oneShort = {0x03, 'a', 'b'};
    Stream shortIn(oneShort.data(), 3);
    EXPECT_THROW(shortIn >> text, std::runtime_error);
}

TEST(BinaryStreamTest, FixedBufferNeverGrows)
{
    unsigned char buffer[4] = {9, 9, 9, 9};
    Stream s(buffer, 4, qkBinaryStream::kWriting);
    const unsigned char data[] = {1, 2, 3};
    s.Write(data, 3);
    EXPECT_EQ(buffer[2], 3);
    ExpectThrowsWithMessage([&] { s.Write(data, 2); }, "Stream write error (buffer full)");
    EXPECT_EQ(buffer[3], 9);
    EXPECT_EQ(s.GetPosition(), 3);
}

}  // namespace

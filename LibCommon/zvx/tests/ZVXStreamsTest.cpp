/*
 * Checks the binary stream layer byte by byte: what a sink puts out, and what a source makes of
 * those bytes when they are read back. Written runs a writing callback against an in-memory sink,
 * and comparisons go through ToHex so that a failure prints readable bytes. Sources come in two
 * kinds, one over a block of memory and one over an istream that may or may not be able to seek.
 * Styled strings are covered in both directions, including values too short for the runs they
 * announce. The last tests check coordinates parsed from text and the conversion of line ends.
 */
#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HexBytes.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXString.h"
#include "ZVXTextEOL.h"
#include "ZVXValueTypes.h"

namespace {

// Gives back the bytes that a series of sink calls produces. The string is taken after write
// returns, so an exception from the sink goes straight to the test and no partial output is
// compared.
std::string Written(const std::function<void(ZVXDataSink&)>& write)
{
    std::ostringstream out;
    ZVXostream sink(out);
    write(sink);
    return out.str();
}

// One run covers the whole text: start 0, font 3, face 1, size 200, colour 4. The same function
// supplies the value written and the value expected back.
ZVXString CH3()
{
    ZVXString text("CH3");
    text.Styles().push_back(ZVXStyle{0, 3, 1, 200, 4});
    return text;
}

}  // namespace

// The length is 8 + 4 + 10 = 22 bytes. The sink's own method and the free function are both held
// against one string, so they cannot drift apart unnoticed.
TEST(ZVXStreams, FileHeaderIsTheTwentyTwoFixedBytes)
{
    const std::string expected = Hex("56 6A 5A 56 30 31 30 30 | 04 03 02 01 | 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(ToHex(Written([](ZVXDataSink& s) { s.PutFileHeader(); })), ToHex(expected));
    EXPECT_EQ(ToHex(Written([](ZVXDataSink& s) { ZVXWriteHeader(s); })), ToHex(expected));
}

// Each value type: what the writer puts out, and that reading those bytes gives the value back.
struct EncodingCase {
    const char* name;
    std::function<void(ZVXDataSink&)> write;
    const char* hex;
    // Must read the value to its end, because the loop below checks that no byte is left over.
    std::function<void(ZVXDataSource&)> readBack;  // checks with EXPECT_*
};

TEST(ZVXStreams, ValueEncodingsRoundTrip)
{
    const std::vector<EncodingCase> cases = {
        {"UINT16", [](ZVXDataSink& s) { s.Put(std::uint16_t(0x1234)); }, "34 12",
         [](ZVXDataSource& s) { EXPECT_EQ(s.GetUINT16(), 0x1234); }},
        {"UINT32", [](ZVXDataSink& s) { s.Put(std::uint32_t(0x12345678)); }, "78 56 34 12",
         [](ZVXDataSource& s) { EXPECT_EQ(s.GetUINT32(), 0x12345678u); }},
        {"INT32 object id", [](ZVXDataSink& s) { s.Put(static_cast<std::uint32_t>(-2)); }, "FE FF FF FF",
         [](ZVXDataSource& s) { EXPECT_EQ(s.GetINT(4), -2); }},
        {"FLOAT64", [](ZVXDataSink& s) { s.Put(1.5); }, "00 00 00 00 00 00 F8 3F",
         [](ZVXDataSource& s) { EXPECT_EQ(s.GetFLOAT64(), 1.5); }},
        {"2D point, y first",
         [](ZVXDataSink& s) {
             // The initializer gives x then y, the record holds y then x. In 16.16 fixed point
             // 98304 is 1.5 (00 80 01 00) and -131072 is -2 (00 00 FE FF).
             s.PutAttribute(0x0200, ZVXPoint2D{98304, -131072});
         },
         "00 02 08 00 | 00 00 FE FF | 00 80 01 00",
         [](ZVXDataSource& s) {
             EXPECT_EQ(s.GetUINT16(), 0x0200);
             EXPECT_EQ(s.GetUINT16(), 8);
             EXPECT_EQ(s.GetINT(4), -131072);
             EXPECT_EQ(s.GetINT(4), 98304);
         }},
        {"3D point, x y z",
         [](ZVXDataSink& s) {
             // Put on its own writes neither tag nor length, so the bytes start with x.
             // PutAttribute, used for the 2D point above, puts both in front.
             s.Put(ZVXPoint3D{1, -1, 65536});
         },
         "01 00 00 00 | FF FF FF FF | 00 00 01 00",
         [](ZVXDataSource& s) {
             EXPECT_EQ(s.GetINT(4), 1);
             EXPECT_EQ(s.GetINT(4), -1);
             EXPECT_EQ(s.GetINT(4), 65536);
         }},
        {"rectangle, top left bottom right",
         [](ZVXDataSink& s) {
             s.PutAttribute(0x0204, ZVXRectangle{1, 2, 3, 4});
         },
         "04 02 10 00 | 01 00 00 00 | 02 00 00 00 | 03 00 00 00 | 04 00 00 00",
         [](ZVXDataSource& s) {
             EXPECT_EQ(s.GetUINT16(), 0x0204);
             EXPECT_EQ(s.GetUINT16(), 16);
             for (int expected = 1; expected <= 4; ++expected)
                 EXPECT_EQ(s.GetINT(4), expected);
         }},
        {"font style",
         [](ZVXDataSink& s) {
             s.PutAttribute(0x080A, ZVXFontStyle{3, 1, 200, 4});
         },
         "0A 08 08 00 | 03 00 01 00 C8 00 04 00",
         [](ZVXDataSource& s) {
             // Passes over the tag and the length, two bytes each; the hex comparison has already
             // checked them.
             s.SkipBytes(4);
             for (int expected : {3, 1, 200, 4})
                 EXPECT_EQ(s.GetUINT(2), std::uint32_t(expected));
         }},
        {"plain string keeps zero bytes", [](ZVXDataSink& s) { s.PutAttributeString(0x0008, std::string("a\0b", 3)); },
         "08 00 03 00 | 61 00 62",
         [](ZVXDataSource& s) {
             s.SkipBytes(4);
             EXPECT_EQ(s.GetString(3), std::string("a\0b", 3));
         }},
        {"raw bytes", [](ZVXDataSink& s) { s.PutAttribute(0x0009, "\x01\x02", 2); }, "09 00 02 00 01 02",
         [](ZVXDataSource& s) {
             s.SkipBytes(4);
             EXPECT_EQ(s.GetString(2), "\x01\x02");
         }},
        {"empty value (a presence flag)", [](ZVXDataSink& s) { s.PutAttribute(0x000F, nullptr, 0); }, "0F 00 00 00",
         [](ZVXDataSource& s) { EXPECT_EQ(s.GetUINT32(), 0x0000000Fu); }},
        {"styled string with one run", [](ZVXDataSink& s) { s.PutAttributeZVXString(0x0700, CH3()); },
         "00 07 0F 00 | 01 00 | 00 00 03 00 01 00 C8 00 04 00 | 43 48 33",
         [](ZVXDataSource& s) {
             s.SkipBytes(2);
             const std::uint16_t length = s.GetUINT16();
             ZVXString text;
             // The length is 15: 2 bytes of run count, 10 for the run and 3 for the text. The text
             // carries no length of its own, so Read finds its end from this total.
             text.Read(s, length);
             EXPECT_EQ(text, CH3());
         }},
        {"chemical property texts, one record each",
         [](ZVXDataSink& s) {
             // The vector gets no count or outer record. Each entry becomes a record tagged with
             // its own number, and an empty string still takes 2 bytes for its run count of zero.
             s.PutAttribute(std::vector<ZVXKelmiro>{{0x0BB4, ZVXString("A")}, {0x0BB5, ZVXString("")}});
         },
         "B4 0B 03 00 00 00 41 | B5 0B 02 00 00 00",
         [](ZVXDataSource& s) {
             EXPECT_EQ(s.GetUINT16(), 0x0BB4);
             ZVXString text;
             text.Read(s, s.GetUINT16());
             EXPECT_EQ(text.Text(), "A");
             EXPECT_EQ(s.GetUINT16(), 0x0BB5);
             // Reads into the string that already holds "A", so Read must clear the old text even
             // when the new value has none.
             text.Read(s, s.GetUINT16());
             EXPECT_EQ(text.Text(), "");
         }},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = Written(c.write);
        EXPECT_EQ(ToHex(bytes), ToHex(Hex(c.hex)));
        ZVXMemorySource source(bytes.data(), bytes.size());
        c.readBack(source);
        // Catches a reader that gives the right value but stops short of the end, which would put
        // the next record out of step.
        EXPECT_EQ(source.BytesRemaining(), 0u);
    }
}

// Integer readers: (bytes, signed?, size) -> value, or the error they raise.
TEST(ZVXStreams, IntegerWidths)
{
    struct Case {
        const char* hex;
        bool isSigned;
        std::uint32_t size;
        std::int64_t expected;
        const char* error;  // null when the read succeeds
        // Bytes the source has moved on by, checked after failures too: a refused width must leave
        // the position at 0.
        std::size_t consumed;
    };
    // Unsigned widths above 4 give the value of what follows the first four bytes: for 6 bytes, 01
    // 00 00 00 is passed over and 34 12 gives 0x1234. So 5, 6 and 8 work, while 3 and 7 are
    // refused. Width 0 reads as zero when unsigned and is an error when signed.
    const Case cases[] = {
        {"FE FF", false, 2, 65534, nullptr, 2},
        {"FE FF", true, 2, -2, nullptr, 2},
        {"FF", false, 1, 255, nullptr, 1},
        {"FF", true, 1, -1, nullptr, 1},
        {"FE FF FF FF", true, 4, -2, nullptr, 4},
        {"FE FF FF FF", false, 4, 0xFFFFFFFE, nullptr, 4},
        {"AA", false, 0, 0, nullptr, 0},
        {"01 00 00 00 34 12", false, 6, 0x1234, nullptr, 6},
        {"01 02 03 04 05", false, 5, 0x05, nullptr, 5},
        {"01 02 03 04 05 06 07 08", false, 8, 0x08070605, nullptr, 8},
        {"01 02 03", false, 3, 0, "Invalid integer size", 0},
        {"01 02 03 04 05 06 07", false, 7, 0, "Invalid integer size", 0},
        {"01 02 03", true, 3, 0, "Invalid integer size", 0},
        {"", true, 0, 0, "Invalid integer size", 0},
        {"01 02 03 04 05 06 07 08", true, 8, 0, "Invalid integer size", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hex) + " size " + std::to_string(c.size) + (c.isSigned ? " signed" : " unsigned"));
        const std::string bytes = Hex(c.hex);
        ZVXMemorySource source(bytes.data(), bytes.size());
        auto read = [&]() -> std::int64_t {
            // A 64-bit result keeps the two readers apart: FE FF FF FF is 4294967294 unsigned and
            // -2 signed, which would look alike in 32 bits.
            return c.isSigned ? std::int64_t(source.GetINT(c.size)) : std::int64_t(source.GetUINT(c.size));
        };
        if (c.error) {
            try {
                read();
                ADD_FAILURE() << "no error";
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), c.error);
            }
        } else {
            EXPECT_EQ(read(), c.expected);
        }
        EXPECT_EQ(source.Position(), c.consumed);
    }
}

// The double's bytes are in the same little-endian order as in the round-trip test and must still
// give 1.5 after SetBigEndian. The integers on either side of it show that the setting stays in
// force.
TEST(ZVXStreams, BigEndianSourceSwapsIntegersButNotDoubles)
{
    const std::string bytes = Hex("12 34 | 12 34 56 78 | 00 00 00 00 00 00 F8 3F | FF FE");
    ZVXMemorySource source(bytes.data(), bytes.size());
    source.SetBigEndian(true);
    EXPECT_EQ(source.GetUINT16(), 0x1234);
    EXPECT_EQ(source.GetUINT32(), 0x12345678u);
    EXPECT_EQ(source.GetFLOAT64(), 1.5);
    EXPECT_EQ(source.GetINT(2), -2);
}

TEST(ZVXStreams, StreamSourceReportsEndOfInput)
{
    const char* const message = "Unexpected end of input or other read error";
    {
        // Two bytes are there for a four-byte read, so the stream runs dry in the middle of the
        // value.
        std::istringstream in(Hex("01 02"));
        ZVXistream source(in);
        try {
            source.GetUINT32();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    {
        // Skipping past the end is an error too, not a quiet stop.
        std::istringstream in(Hex("01 02 03"));
        ZVXistream source(in);
        // The first skip leaves one byte, so the second asks for one more than there is.
        source.SkipBytes(2);
        try {
            source.SkipBytes(2);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    {
        // A length beyond the input is refused whole.
        std::istringstream in(std::string(100, 'x'));
        ZVXistream source(in);
        EXPECT_EQ(source.BytesRemaining(), 100u);
        // The request is for 268435455 bytes with 100 left. This stream can seek, so the remaining
        // size is known before the read.
        EXPECT_THROW(source.GetString(0x0FFFFFFF), std::runtime_error);
    }
}

// A stream that cannot seek, so the source cannot tell how much input is left.
class ForwardOnlyBuffer : public std::streambuf {
public:
    explicit ForwardOnlyBuffer(std::string bytes)
        : m_bytes(std::move(bytes))
    {
        // The get area spans the member, not the constructor's argument, which has been moved
        // from. With neither underflow nor the seek functions overridden, the std::streambuf
        // defaults report end of input after the last byte and fail every seek.
        setg(m_bytes.data(), m_bytes.data(), m_bytes.data() + m_bytes.size());
    }

private:
    // Owns the characters the get area points into, so it must not be changed or resized once the
    // constructor has run.
    std::string m_bytes;
};

TEST(ZVXStreams, LongValuesFromForwardOnlyStreams)
{
    // 196609 bytes, one more than three times 65536. Neighbouring bytes differ by 7, so a byte
    // lost, doubled or swapped with its neighbour makes the comparison fail.
    std::string payload(0x30001, '\0');
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i * 7);
    {
        ForwardOnlyBuffer buffer(payload);
        std::istream in(&buffer);
        ZVXistream source(in);
        // An empty optional means the size is unknown, which is different from zero bytes
        // remaining.
        EXPECT_FALSE(source.BytesRemaining().has_value());
        EXPECT_EQ(source.GetString(payload.size()), payload);
    }
    {
        ForwardOnlyBuffer buffer(payload);
        std::istream in(&buffer);
        ZVXistream source(in);
        // The length cannot be checked beforehand here, so the error has to come from the stream
        // ending after 196609 bytes.
        EXPECT_THROW(source.GetByteVector(0x0FFFFFFF), std::runtime_error);
    }
}

TEST(ZVXStreams, StyledStringValues)
{
    struct Case {
        const char* hex;
        std::string text;
        std::size_t runs;
        // False where the value had no usable run count. Such text gains a count of zero when
        // written, so 41 would go out as 00 00 41.
        bool writesBackSame;
    };
    // A count is believed only if the value has room for its runs, at 10 bytes each. In the last
    // case two runs need 2 + 20 bytes but 13 are given, so all 13, the count included, become
    // text.
    const Case cases[] = {
        {"", "", 0, false},
        {"41", "A", 0, false},
        // A count of 0x4241 runs would need far more bytes: the value is plain text.
        {"41 42", "AB", 0, false},
        {"00 00 48 69", "Hi", 0, true},
        {"01 00 | 00 00 03 00 01 00 C8 00 04 00 | 43 48 33", "CH3", 1, true},
        // Exactly the runs, no text.
        {"01 00 | 00 00 03 00 01 00 C8 00 04 00", "", 1, true},
        {"02 00 | 00 00 03 00 01 00 C8 00 04 00 | 43",
         std::string("\x02\x00", 2) + Hex("00 00 03 00 01 00 C8 00 04 00") + "C", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const std::string bytes = Hex(c.hex);
        ZVXMemorySource source(bytes.data(), bytes.size());
        // Starts with other text so that a Read which appends, or leaves the string alone for an
        // empty value, is caught.
        ZVXString text("left over");
        text.Read(source, static_cast<std::uint32_t>(bytes.size()));
        EXPECT_EQ(text.Text(), c.text);
        EXPECT_EQ(text.Styles().size(), c.runs);
        EXPECT_EQ(source.BytesRemaining(), 0u);
        if (c.writesBackSame) {
            // BinarySize must match what PutTo writes, the run count included.
            EXPECT_EQ(text.BinarySize(), bytes.size());
            EXPECT_EQ(ToHex(Written([&](ZVXDataSink& s) { text.PutTo(s); })), ToHex(bytes));
        }
    }
    const ZVXString read = [] {
        const std::string bytes = Hex("01 00 | 00 00 03 00 01 00 C8 00 04 00 | 43 48 33");
        ZVXMemorySource source(bytes.data(), bytes.size());
        ZVXString text;
        text.Read(source, 15);
        return text;
    }();
    // The inner parentheses are needed: the preprocessor would otherwise take the commas between
    // the braces as separators of macro arguments.
    EXPECT_EQ(read.Styles()[0], (ZVXStyle{0, 3, 1, 200, 4}));
}

TEST(ZVXStreams, StyledStringReadsCountInBigEndian)
{
    // The count and all five fields of the run are swapped, not just the count: 00 C8 is size 200,
    // as C8 00 is in the little-endian cases.
    const std::string bytes = Hex("00 01 | 00 00 00 03 00 01 00 C8 00 04 | 43");
    ZVXMemorySource source(bytes.data(), bytes.size());
    source.SetBigEndian(true);
    ZVXString text;
    text.Read(source, static_cast<std::uint32_t>(bytes.size()));
    EXPECT_EQ(text.Text(), "C");
    ASSERT_EQ(text.Styles().size(), 1u);
    EXPECT_EQ(text.Styles()[0], (ZVXStyle{0, 3, 1, 200, 4}));
}

// A run's start counts from the beginning of the whole text, so appended runs move by the length
// of the text before them: start 0 after "ab" becomes 2.
TEST(ZVXStreams, AppendingStyledTextShiftsItsRuns)
{
    ZVXString text("ab");
    ZVXString more("xyz");
    more.Styles().push_back(ZVXStyle{0, 5, 0, 240, 3});
    text += more;
    EXPECT_EQ(text.Text(), "abxyz");
    ASSERT_EQ(text.Styles().size(), 1u);
    EXPECT_EQ(text.Styles()[0].startChar, 2);
    EXPECT_EQ(text.Styles()[0].font, 5);

    text += std::string("!");
    EXPECT_EQ(text.Text(), "abxyz!");
    EXPECT_EQ(text.Styles().size(), 1u);

    // The argument is the object being changed, so its length and runs must be taken before it
    // grows. The old length is 6, which moves the copied run from 2 to 8, and exactly one run is
    // added.
    text += text;  // appending itself
    EXPECT_EQ(text.Text(), "abxyz!abxyz!");
    ASSERT_EQ(text.Styles().size(), 2u);
    EXPECT_EQ(text.Styles()[1].startChar, 8);
}

// Values too long for a 16-bit length take the 32-bit escape instead of being cut off.
TEST(ZVXStreams, LongStringsUseTheLengthEscape)
{
    struct Case {
        std::size_t length;
        const char* header;
    };
    // A 16-bit length of FF FF announces that a 32-bit length follows. The longest short form is
    // therefore 65534, and a value of exactly 65535 bytes already needs the escape.
    const Case cases[] = {
        {0xFFFE, "08 00 FE FF"},
        {0xFFFF, "08 00 FF FF FF FF 00 00"},
        {0x10000, "08 00 FF FF 00 00 01 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string plain(c.length, 'x');
        const std::string bytes = Written([&](ZVXDataSink& s) { s.PutAttributeString(8, plain); });
        const std::string header = Hex(c.header);
        EXPECT_EQ(ToHex(bytes.substr(0, header.size())), ToHex(header));
        EXPECT_EQ(bytes.size(), header.size() + c.length);

        // A styled string: 2 count bytes, no runs, then the text.
        const std::string styled =
            Written([&](ZVXDataSink& s) { s.PutAttributeZVXString(8, ZVXString(plain.substr(2))); });
        // Two characters were dropped to make room for the two count bytes, so the value is as
        // long as the plain one and must have the same header.
        EXPECT_EQ(ToHex(styled.substr(0, header.size())), ToHex(header));
        EXPECT_EQ(styled.size(), header.size() + c.length);
    }
}

TEST(ZVXStreams, TextToFixedPoint)
{
    // Text gives x before y, the order of the struct and not that of the binary record. 1.5 ×
    // 65536 = 98304.
    EXPECT_EQ(StringToZVXPoint2D("1.5 -2"), (ZVXPoint2D{98304, -131072}));
    EXPECT_EQ(StringToZVXPoint3D(" 1\t2\n3 "), (ZVXPoint3D{65536, 131072, 196608}));
    // Text order is left, top, right, bottom, while the struct holds top, left, bottom, right;
    // hence 20 comes before 10 in the expected value.
    EXPECT_EQ(StringToZVXRectangle("10 20 30 40"), (ZVXRectangle{20 * 65536, 10 * 65536, 40 * 65536, 30 * 65536}));

    struct Case {
        const char* text;
        ZVXPoint2D expected;
    };
    // Missing numbers count as zero. 1e-3 × 65536 = 65.536 gives 65, and 40000 × 65536 is beyond
    // 2147483647, so it is held at that limit.
    const Case cases[] = {
        {"", {0, 0}},
        {"+3 junk", {196608, 0}},
        {"junk 3", {0, 0}},  // reading stops at the first text that is not a number
        {"0.00001 1e-3", {0, 65}},  // truncated toward zero
        {"-0.00001 -1e-3", {0, -65}},
        {"40000 -40000", {2147483647, -2147483647 - 1}},  // clamped to 32 bits
        {"1e400 -1e400", {2147483647, -2147483647 - 1}},
        {"1e-400 nan", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringToZVXPoint2D(c.text), c.expected);
    }
}

TEST(ZVXTextEOL, TextsAndNormalizing)
{
    struct Case {
        EOLIndex setting;
        const char* eol;
        const char* normalized;
    };
    // Four line ends in three styles. The \r\n pair has to count as one, or a blank line would
    // appear between c and d.
    const std::string input = "a\nb\rc\r\nd\r";
    const Case cases[] = {
        {kEOL_CR, "\r", "a\rb\rc\rd\r"},
        {kEOL_LF, "\n", "a\nb\nc\nd\n"},
        {kEOL_CRLF, "\r\n", "a\r\nb\r\nc\r\nd\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(EOLText(c.setting), c.eol);
        // NormalizeEOL edits its argument in place, so each setting needs a fresh copy of the
        // input.
        std::string text = input;
        NormalizeEOL(text, c.setting);
        EXPECT_EQ(text, c.normalized);
    }
    // The platform's line feed unless a writer is given another; nonsense gives the default.
    EXPECT_EQ(EOLText(kDefaultEOL), "\n");
    // Values on both sides of the valid range, so a check of the upper bound alone is not enough.
    EXPECT_EQ(EOLText(static_cast<EOLIndex>(7)), "\n");
    EXPECT_EQ(EOLText(static_cast<EOLIndex>(-1)), "\n");
}

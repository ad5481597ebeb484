/*
 * Pins the bit layout that the stream packer and its helper functions produce, mostly by comparing
 * written bits with literal text. Fields go in with their highest bit first and follow one another
 * without gaps unless a byte boundary is asked for. Tables of small cases cover the compact
 * numbers, strings, ranges and sets; further tests cover record ordering, joining streams and
 * handing over the buffer. The last test compares long pseudo-random field sequences with a plain
 * bit-by-bit model.
 */
#include "vrPackerTestSupport.h"
#include "vrTestSupport.h"

#include "vrQueryAtom.h"
#include "vrSetArray.h"

#include <functional>

TEST(vrStreamPacker, WordsFillBytesFromTheTopAndPadTheLastWithZeros)
{
    vrStreamPacker p;
    // 101 followed by 111111 makes nine bits, 10111111 1, so the second byte holds one data bit
    // and seven zeros: BF 80.
    p.Append_Word(3, 5);
    p.Append_Word(6, 63);
    p.DoneWriting();
    EXPECT_EQ("BF 80", Hex(p));

    // Wide fields cross byte boundaries the same way; a word wider than 8 bits has zero high bits.
    vrStreamPacker q;
    q.Append_Word(1, 1);
    q.Append_32(32, 0x80000001u);
    q.Append_Word(10, 0xFF);
    q.Append_16(12, 0xABC);
    EXPECT_EQ("1"
              "10000000000000000000000000000001"
              "0011111111"
              "101010111100",
              Bits(q));
}

TEST(vrStreamPacker, EncodingsOfTheFormat)
{
    // Each case writes into a fresh packer through its own function, so an expected text starts at
    // bit 0 and does not depend on the case before it.
    struct Case {
        const char* name;
        std::function<void(vrStreamPacker&)> write;
        const char* bits;
    };
    // A compact number has a set bit before its value when it fits the current width; each clear
    // bit widens the field by the step. 5 with ceiling 3 and step 1 does not fit two bits, so it
    // becomes 0, 1, 101. 40 with ceiling 31 and step 2 goes from five to seven bits: 0, 1,
    // 0101000. Strings begin with such a length. Their characters take seven bits, but 0xE9 needs
    // eight and is written after seven zero bits.
    const Case cases[] = {
        {"compactly grows by its step", [](vrStreamPacker& p) { p._Compactly(5, 3, 1); }, "01101"},
        {"compactly under the ceiling", [](vrStreamPacker& p) { p._Compactly(0, 31, 2); }, "100000"},
        {"compactly above the ceiling", [](vrStreamPacker& p) { p._Compactly(40, 31, 2); },
         "01"
         "0101000"},
        {"known ceiling 0", [](vrStreamPacker& p) { p._KnownCeiling(0, 0); }, "0"},
        {"known ceiling 9", [](vrStreamPacker& p) { p._KnownCeiling(3, 9); }, "0011"},
        {"ascii A", [](vrStreamPacker& p) { p._AsciiString("A", 1, 0, 0); },
         "100001"
         "1000001"},
        {"ascii high byte", [](vrStreamPacker& p) { p._AsciiString("\xE9", 1, 7, 1); },
         "1001"
         "0000000"
         "11101001"},
        {"binary string",
         [](vrStreamPacker& p) {
             const uint8_t b[] = {0x81};
             p.Append_BinaryString(b, 1, 0, 0);
         },
         "100001"
         "10000001"},
        {"float little-endian", [](vrStreamPacker& p) { p._Float_32(1.0f); },
         "00000000"
         "00000000"
         "10000000"
         "00111111"},
        {"var bits take the top of the last byte",
         [](vrStreamPacker& p) {
             // Eleven bits take the whole of 0x12 and then the top three bits of 0xE0, 111. The
             // single bit written first makes the copy start off a byte boundary.
             const uint8_t b[] = {0x12, 0xE0};
             p.Append_Word(1, 1);
             p.Append_Var(11, b);
         },
         "1"
         "00010010"
         "111"},
        {"atom and bond counts", [](vrStreamPacker& p) { vrSerializeAtomBondCounts(p, 6, 6); },
         "1000110"
         "0"
         "1000"},
        {"more bonds than atoms", [](vrStreamPacker& p) { vrSerializeAtomBondCounts(p, 4, 6); },
         "1000100"
         "1"
         "1010"},
        {"range absent", [](vrStreamPacker& p) { vrPackRange(p, kvrUnsetRange, 0, 2, 2, 7, 5); }, "0"},
        {"range present", [](vrStreamPacker& p) { vrPackRange(p, 1, 5, 2, 2, 7, 5); },
         "1"
         "101"
         "1101"},
    };
    for (const Case& c : cases) {
        vrStreamPacker p;
        c.write(p);
        EXPECT_EQ(c.bits, Bits(p)) << c.name;
    }
    vrStreamPacker p;
    // The return value is the number of bits written: two prefix bits and seven value bits for 40.
    EXPECT_EQ(9, p._Compactly(40, 31, 2));
}

TEST(vrStreamPacker, SetsWriteWhatTheReaderDoesNotKnow)
{
    // The size is either the number of members the reader already knows, -1 to write the set's own
    // size, or -2 to write only up to the last member.
    struct Case {
        const char* name;
        vrSet set;
        int size;
        const char* bits;
    };
    // The first bit is set for an empty set. Within a byte, member 0 is the lowest bit, so {0, 9}
    // gives 00000001 and 00000010. With -2 the set of 300 is cut after member 9, and the length 10
    // is written as a set bit and 001010. An empty set under -2 needs no length at all.
    const Case cases[] = {
        {"empty, known size", vrSet(7), 7, "1"},
        {"empty, own size written", vrSet(7), -1,
         "1"
         "1000111"},
        {"empty, up to the last member", vrSet(7), -2, "1"},
        {"two full bytes", MakeSet(16, {0, 9}), 16,
         "0"
         "1"
         "00000001"
         "00000010"},
        {"one occupied byte of three", MakeSet(24, {1}), 24,
         "0"
         "0"
         "00"
         "00000010"},
        {"small set: no byte-count bit", MakeSet(8, {7}), 8,
         "0"
         "10000000"},
        {"up to the last member", MakeSet(300, {0, 9}), -2,
         "0"
         "1001010"
         "1"
         "00000001"
         "00000010"},
    };
    for (const Case& c : cases) {
        vrStreamPacker p;
        vrPackSet(p, c.set, c.size);
        EXPECT_EQ(c.bits, Bits(p)) << c.name;
    }
    // A set of an array has the array's size whatever the argument says.
    vrSetArray arr(1, 16);
    // The same members and width as the case with two full bytes, so the same bits are expected:
    // -1 writes no size here, unlike for a set that stands alone.
    arr[0].SetMem(0);
    arr[0].SetMem(9);
    vrStreamPacker p;
    vrPackSet(p, arr[0], -1);
    EXPECT_EQ("0"
              "1"
              "00000001"
              "00000010",
              Bits(p));
}

TEST(vrStreamPacker, OrderingsOfPackedRecords)
{
    vrStreamPacker empty, one, oneZero, big;
    one.Append_Word(8, 0x01);
    oneZero.Append_Word(8, 0x01);
    oneZero.Append_Word(8, 0x00);
    big.Append_Word(8, 0xFF);
    // The comparison goes byte by byte and puts a prefix first: 01 comes before 01 00, and 01 00
    // before FF although it is longer.
    EXPECT_TRUE(empty < one);
    EXPECT_FALSE(one < empty);
    EXPECT_TRUE(one < oneZero);
    EXPECT_FALSE(oneZero < one);
    EXPECT_TRUE(oneZero < big);
    // The sorter puts any 1-byte record before any 2-byte one.
    EXPECT_TRUE(BitStreamSorter_sp(big, oneZero));
    EXPECT_FALSE(BitStreamSorter_sp(oneZero, big));
    EXPECT_TRUE(BitStreamSorter_sp(one, big));
}

TEST(vrStreamPacker, StreamsAppendBitExactlyAndHandOverTheirBits)
{
    vrStreamPacker inner;
    inner.Append_Word(5, 0x15);
    vrStreamPacker outer;
    outer.Append_Word(3, 0x7);
    // The first copy starts at bit 3, inside a byte, and ends at bit 8, so the second starts on a
    // byte boundary. Both paths must give the same five bits.
    outer.Append_Stream(inner);
    outer.Append_Stream(inner);
    EXPECT_EQ("111"
              "10101"
              "10101",
              Bits(outer));

    vrStreamPacker p;
    p.Append_Word(3, 5);
    // Three bits are in use, so five zero bits are skipped and the next field starts at bit 8.
    // That gives A0 and then C0, of which only two bits count.
    p.MoveToByteBoundary();
    EXPECT_EQ(8, p.GetPosition());
    p.Append_Word(2, 3);
    vrVecWithBitCount copy;
    // With false the packer keeps its data, which is why the second call can still deliver the
    // same bits. With true the data is handed over, and the packer has no buffer afterwards.
    p.DataAsVectorWithBitCount(copy, false);
    EXPECT_EQ("A0 C0", HexOf(copy.bytes));
    EXPECT_EQ(2, copy.bitsInLastByte);
    vrVecWithBitCount taken;
    p.DataAsVectorWithBitCount(taken, true);
    EXPECT_EQ(copy, taken);
    EXPECT_EQ(nullptr, p.GetDataAsBuffer());

    // A packer that was never written to yields no bytes, a bit count of 0 and a null buffer, so
    // callers have to allow for null.
    vrStreamPacker none;
    vrVecWithBitCount nothing;
    none.DataAsVectorWithBitCount(nothing, true);
    EXPECT_TRUE(nothing.bytes.empty());
    EXPECT_EQ(0, nothing.bitsInLastByte);
    EXPECT_EQ(nullptr, none.Data(true));
}

// Fields of every width from 0 to 40 bits at every offset in a byte, with byte roundings and
// copies taken mid-stream, against the same fields laid down one bit at a time.
TEST(vrStreamPacker, AnyFieldSequenceEqualsItsBitByBitText)
{
    uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps at 32 bits, so the overflow in this generator is well defined.
        seed = seed * 1103515245u + 12345u;
        return seed;
    };
    for (int round = 0; round < 200; ++round) {
        vrStreamPacker p;
        std::string expected;
        for (int field = 0; field < 40; ++field) {
            const uint32_t pick = next() % 16;
            if (pick == 0) {
                p.MoveToByteBoundary();
                // The model pads with zeros up to the next multiple of eight and adds nothing when
                // it already stands on one, which the packer must match.
                while (expected.size() % 8 != 0)
                    expected += '0';
                continue;
            }
            if (pick == 1) {
                vrVecWithBitCount copy;
                // The copy is taken between two fields and must not disturb the stream: later
                // fields are still checked against the whole text from bit 0.
                p.DataAsVectorWithBitCount(copy, false);
                ASSERT_EQ(expected, BitsOf(copy).substr(0, expected.size()));
                continue;
            }
            const int width = static_cast<int>(next() % 41);
            const uint32_t value = next() ^ (next() << 16);
            // Goes from the highest bit down, as the packer writes. For widths above 32 the
            // leading bits are zeros; testing bit < 32 first also avoids a shift by 32 or more,
            // which is undefined for a 32-bit value. Width 0 adds nothing.
            for (int bit = width - 1; bit >= 0; --bit)
                expected += bit < 32 && ((value >> bit) & 1u) ? '1' : '0';
            p.Append_32(width, value);
            // Checking the position after each field stops the test at the first field of wrong
            // length, before the error is buried under later ones.
            ASSERT_EQ(static_cast<int>(expected.size()), p.GetPosition());
        }
        EXPECT_EQ(expected, Bits(p)) << "round " << round;
    }
}

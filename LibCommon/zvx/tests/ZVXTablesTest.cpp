#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HexBytes.h"
#include "XMLDataSink.h"
#include "ZVXColorTable.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXFontTable.h"

namespace {

template <class Table>
std::string Binary(const Table& table)
{
    std::ostringstream out;
    ZVXostream sink(out);
    table.Write(sink);
    return out.str();
}

template <class Table>
std::string XML(const Table& table)
{
    std::ostringstream out;
    XMLDataSink sink(out);
    table.XMLWrite(sink);
    return out.str();
}

// Reads the value of an attribute record written by Write (tag and 16-bit length skipped).
template <class Table>
void ReadValue(Table& table, const std::string& value)
{
    ZVXMemorySource source(value.data(), value.size());
    table.Read(source, static_cast<std::uint32_t>(value.size()));
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Message(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no exception";
}

}  // namespace

TEST(Tables, NewColorTableWritesWhiteAndBlack)
{
    ZVXColorTable table;
    EXPECT_EQ(ToHex(Binary(table)), "00 03 0E 00 02 00 FF FF FF FF FF FF 00 00 00 00 00 00");
    table.Append({0x8080, 0, 0x0101});
    EXPECT_EQ(XML(table), ReadFile(std::string(TOLVARINE_TEST_DATA) + "/colortable.xml"));

    ZVXColorTable reread;
    reread.Truncate(2);
    ReadValue(reread, Binary(table).substr(4));
    EXPECT_EQ(reread, table);
}

TEST(Tables, BinaryColorTableReading)
{
    ZVXColorTable table;
    ReadValue(table, Hex("00 00"));
    EXPECT_EQ(table.size(), 2u);

    ReadValue(table, Hex("01 00 34 12 FF 00 FF FF"));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[2], (ZVXColor{0x1212, 0x0000, 0xFFFF}));
    EXPECT_EQ(table[0], (ZVXColor{0, 0, 0}));
    EXPECT_EQ(table[1], (ZVXColor{65535, 65535, 65535}));

    for (const char* bad : {"", "01", "01 00", "00 00 00 00", "01 00 00 00 00 00 00"}) {
        ZVXColorTable unchanged;
        EXPECT_EQ(Message([&] { ReadValue(unchanged, Hex(bad)); }), "Bad color table") << bad;
        EXPECT_EQ(unchanged, ZVXColorTable()) << bad;
    }
}

TEST(Tables, ColorComponentsFromZVXML)
{
    struct Case {
        const char* text;
        std::uint16_t expected;
    };
    // Components round to the nearest of the 256 steps: the writer's four decimals fall just
    // below some of them (1/255 is written 0.0039).
    const Case cases[] = {{"0.0039", 257}, {"0.0019", 0}, {"1", 65535}, {"0.5020", 128 * 257}, {"0", 0},
                          {"2", 65535},    {"-1", 0},     {"nan", 0},   {"1e400", 65535},      {"junk", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ZVXColorTable::XMLColorComponent(c.text), c.expected) << c.text;
    for (unsigned step = 0; step < 256; ++step)
        EXPECT_EQ(ZVXColorTable::XMLColorComponent(ZVXValueToString(step * 257 / 65535.0, 4)), step * 257) << step;

    const char* attributes[] = {"b", "1", "x", "1", "r", "0.5020", nullptr};
    EXPECT_EQ(ZVXColorTable::XMLReadColor(attributes), (ZVXColor{128 * 257, 0, 65535}));
}

TEST(Tables, ColorIndex)
{
    ZVXColorTable table;
    const ZVXColor black{0, 0, 0}, white{65535, 65535, 65535}, grey{100, 100, 100};
    EXPECT_EQ(table.GetColorsIndex(black, false, false), 0);
    EXPECT_EQ(table.GetColorsIndex(white, false, false), 1);
    EXPECT_EQ(table.GetColorsIndex(black, true, false), 3);
    EXPECT_EQ(table.GetColorsIndex(white, true, true), 2);
    EXPECT_EQ(table.GetColorsIndex(grey, false, false), -1);
    EXPECT_EQ(table.GetColorsIndex(grey, false, true), 0);
    EXPECT_EQ(table.GetColorsIndex(grey, true, true), 3);
    // Squared distance 3 × 148² = 65712 is too far.
    EXPECT_EQ(table.GetColorsIndex({148, 148, 148}, false, true), -1);
    table.Truncate(2);
    EXPECT_EQ(table.GetColorsIndex(black, true, true), -1);
}

TEST(Tables, BinaryFontTable)
{
    // A Japanese name as Shift_JIS bytes is repaired to its UTF-8 name.
    ZVXFontTable table;
    ReadValue(table,
              Hex("01 00 02 00 | 03 00 A4 03 09 00 82 6C 82 72 20 96 BE 92 A9"
                  "| 04 00 00 00 05 00 41 72 69 61 6C"));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0], (ZVXFontTableEntry{3, ZVXCharSet(932), "ＭＳ 明朝"}));
    EXPECT_EQ(table[1], (ZVXFontTableEntry{4, kZVXCharSetUnknown, "Arial"}));
    EXPECT_EQ(table.LookupFont(4).name, "Arial");
    EXPECT_EQ(Message([&] { table.LookupFont(5); }), "font not found in font table");

    ZVXFontTable reread;
    ReadValue(reread, Binary(table).substr(4));
    EXPECT_EQ(reread, table);

    struct Bad {
        const char* bytes;
        std::size_t kept;
    };
    const Bad bad[] = {
        {"", 0},
        {"01 00 01", 0},
        {"01 00 01 00 03 00 00 00", 0},  // entry cut short
        {"01 00 01 00 03 00 00 00 05 00 41", 0},  // name longer than the value
        {"01 00 00 00 00", 0},  // a byte left over
        {"01 00 02 00 03 00 00 00 01 00 41 04 00 00 00", 1},  // the first entry stays
    };
    for (const Bad& b : bad) {
        ZVXFontTable partial;
        EXPECT_EQ(Message([&] { ReadValue(partial, Hex(b.bytes)); }), "Bad font table") << b.bytes;
        EXPECT_EQ(partial.size(), b.kept) << b.bytes;
    }
}

TEST(Tables, FontNamesAreWrittenAsUTF8OncePerName)
{
    // Byte 8E is é in Mac Roman (character set 0) and half a character in Shift_JIS: both entries
    // store the first entry's conversion.
    ZVXFontTable table;
    table.Append({1, kZVXCharSetUnknown, "\x8E"});
    table.Append({2, ZVXCharSet(932), "\x8E"});
    EXPECT_EQ(ToHex(Binary(table)),
              "00 01 14 00 01 00 02 00"
              " 01 00 00 00 02 00 C3 A9"
              " 02 00 A4 03 02 00 C3 A9");

    // In ZVXML each entry is converted for its own character set; the half character that
    // Shift_JIS cannot convert is no UTF-8, and goes out as its Mac Roman reading.
    table.Append({3, ZVXCharSet(9999), "A&B"});
    EXPECT_EQ(XML(table),
              "<fonttable>\n"
              "<font id=\"1\" charset=\"Unknown\" name=\"\xC3\xA9\"/>\n"
              "<font id=\"2\" charset=\"shift_jis\" name=\"\xC3\xA9\"/>\n"
              "<font id=\"3\" charset=\"Unknown\" name=\"A&amp;B\"/>\n"
              "</fonttable>");

    // A symbol font keeps its name: its character set is that of its glyphs.
    ZVXFontTable symbol;
    symbol.Append({4, kZVXCharSetMacSymbol, "Symbol"});
    ZVXFontTable reread;
    ReadValue(reread, Binary(symbol).substr(4));
    EXPECT_EQ(reread, symbol);
    EXPECT_EQ(XML(symbol), "<fonttable>\n<font id=\"4\" charset=\"x-mac-symbol\" name=\"Symbol\"/>\n</fonttable>");
}

TEST(Tables, FontFromZVXML)
{
    struct Case {
        std::vector<const char*> attributes;
        ZVXFontTableEntry expected;
    };
    const Case cases[] = {
        {{"id", "3", "charset", "shift_jis", "name", "ＭＳ 明朝"}, {3, ZVXCharSet(932), "ＭＳ 明朝"}},
        // The Shift_JIS bytes read as Mac Roman characters.
        {{"name", "\xC3\x87\x6C\xC3\x87\x72\x20\xC3\xB1\xC3\xA6\xC3\xAD\xC2\xA9"},
         {0, kZVXCharSetUnknown, "ＭＳ 明朝"}},
        {{"id", "70000", "charset", "windows-9999", "name", "Caf\xC3\xA9"}, {65535, kZVXCharSetUnknown, "Caf\x8E"}},
        {{"charset", "x-mac-turkish", "name", "明"}, {0, ZVXCharSet(10081), "明"}},
        {{}, {0, kZVXCharSetUnknown, ""}},
    };
    for (const Case& c : cases) {
        std::vector<const char*> attributes = c.attributes;
        attributes.push_back(nullptr);
        EXPECT_EQ(ZVXFontTable::XMLReadFont(attributes.data()), c.expected) << c.expected.name;
    }
}

/*
 * Checks the document object's own attributes, tables and texts in binary and in ZVXML. Tables of
 * cases set one thing and compare the exact output, or read one fragment and test the resulting
 * field. The later tests share one richly filled document, which they write, read back and clone.
 * That document also shows how the font table steers the conversion of texts: a text is decoded
 * with the table current in the sink it is written to, so the table belongs to one output at a
 * time and not to the program.
 */
#include <cctype>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "DrawnObjectTestKit.h"
#include "HexBytes.h"
#include "ZVXDocument.h"
#include "ZVXText.h"

namespace {

// 16.16 fixed point: Fixed(30) is 30 * 65536, stored as 00 00 1E 00. Finer fractions are cut off
// by the cast.
constexpr std::int32_t Fixed(double value) { return static_cast<std::int32_t>(value * 65536); }

// White and black, the colours at index 2 and 3 of a new document; the two entries before them are
// not stored.
const char kNewColorTable[] = "00 03 0E 00 02 00 FF FF FF FF FF FF 00 00 00 00 00 00";

// A document read from binary attribute records (its id is 5).
std::unique_ptr<ZVXDocument> ReadAttributes(const std::string& records)
{
    return testkit::ReadBinary<ZVXDocument>(testkit::Record(kZVXObj_Document, records));
}

std::unique_ptr<ZVXDocument> ReadXMLAttributes(const std::string& attributes)
{
    return testkit::ReadXML<ZVXDocument>("<ZVXML " + attributes + "/>");
}

// The attribute records a document writes besides its colour table.
std::string OwnAttributes(const ZVXDocument& d)
{
    std::string bytes = testkit::BinaryAttributes(d);
    const std::string table = Hex(kNewColorTable);
    const std::size_t at = bytes.find(table);
    // Only an unchanged table is cut out. A document with other colours keeps its table record in
    // the result.
    if (at != std::string::npos)
        bytes.erase(at, table.size());
    return bytes;
}

// Set stores a value and marks the field as present, which is what gets it written. The tests of
// fonts, round trips and clones rely on the ids, fonts and caption chosen here.
ZVXDocument Populated()
{
    ZVXDocument d(7);
    d.creationProgram = ZVXString("Tolvarine");
    d.name = ZVXString("Aspirin");
    // A style run on the name is something ZVXML does not carry; the round-trip test relies on it
    // to show the loss.
    d.name.Styles().push_back(ZVXStyle());
    d.comment = ZVXString("a \"quoted\" <comment>");
    // The length is given because the data starts with a zero byte, where a plain literal would
    // end.
    d.cartridgeData = std::string("\x00\x01\xFF", 3);
    d.boundingBox.Set({Fixed(1), Fixed(2), Fixed(3), Fixed(4)});
    d.windowPosition.Set({100, 200});
    d.windowSize.Set({-640, 480});
    d.windowIsZoomed.Set(false);
    // A negative magnification goes into ZVXML as an unsigned 16-bit number, here 65535, and has
    // to read back as -1.
    d.magnification.Set(-1);
    d.settings.showAtomStereo.Set(true);
    d.settings.labelStyle.Set({3, 1, 200, 4});
    d.settings.captionStyle.Set({4, 0, 240, 3});
    d.settings.bondLength.Set(Fixed(30));
    d.settings.bondSpacing.Set(180);
    d.settings.chainAngle.Set(Fixed(120));
    // Line heights of 1 and 0 are not measures: they are written as auto and variable.
    d.settings.labelLineHeight.Set(1);
    d.settings.captionLineHeight.Set(0);
    d.settings.captionJustification.Set(kZVXTextJustification_Center);
    d.settings.residueBlockCount.Set(200);
    d.printMargins.Set({Fixed(36), Fixed(36), Fixed(36), Fixed(36)});
    d.fixInPlaceExtent.Set({Fixed(10), Fixed(20)});
    d.fixInPlaceGap.Set({Fixed(1), Fixed(2)});
    // Lands at index 4, after white and black at 2 and 3, and is the foreground colour chosen
    // below.
    d.colorTable.Append({0xFFFF, 0, 0x8080});
    d.foregroundColor.Set(4);
    d.backgroundColor.Set(2);
    d.foregroundAlpha.Set(32767);
    d.backgroundAlpha.Set(65535);
    d.fontTable.Append({3, kZVXCharSetMacRoman, "Arial"});
    d.fontTable.Append({4, kZVXCharSetShiftJIS, "Osaka"});
    std::array<std::uint8_t, ZVXDocument::kPrintRecordSize> record{};
    // The first and last of the 120 bytes are set, so a record cut short or shifted would show.
    record[0] = 1;
    record[119] = 0xAB;
    d.printRecord.Set(record);
    d.chemicalProperties.push_back({0x0BB5, ZVXString("C9H8O4")});
    d.chemicalProperties.push_back({0x0BB7, ZVXString("180.16")});
    auto* caption = d.AddChild(std::make_unique<ZVXText>(9, "\x96\xBE"));
    // The run names font 4, whose Shift_JIS set turns the caption's two bytes into one character.
    caption->text.Styles().push_back(ZVXStyle{0, 4, 0, 200, 3, 0xFFFF, false});
    return d;
}

}  // namespace

TEST(Document, NewDocument)
{
    ZVXDocument d(0);
    EXPECT_EQ(ToHex(testkit::WriteBinary(d)), ToHex(Hex("00 80 00 00 00 00") + Hex(kNewColorTable) + Hex("00 00")));
    const std::string xml = testkit::WriteXML(d);
    // The tag closes with no attributes, since id 0 and unset fields write none, and the colour
    // table follows at once. An empty font table leaves out its whole element.
    EXPECT_EQ(xml.substr(0, 19), "<ZVXML\n><colortable");
    EXPECT_EQ(xml.find("fonttable"), std::string::npos);
}

TEST(Document, AttributeOrder)
{
    ZVXDocument d(0);
    d.name = ZVXString("N");
    d.windowSize.Set({640, 480});
    d.magnification.Set(100);
    d.settings.showAtomNumber.Set(true);
    d.settings.bondLength.Set(Fixed(30));
    d.settings.labelLineHeight.Set(1);
    d.foregroundColor.Set(3);
    d.fixInPlaceGap.Set({Fixed(1), Fixed(2)});
    d.chemicalProperties.push_back({0x0BB5, ZVXString("C")});
    // The order is fixed but does not follow the tag numbers: 0x080E comes before 0x0805, and the
    // colour 0x0301 before the table 0x0300. The window size is stored height first in plain
    // integers, E0 01 being 480.
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(d)),
              ToHex(Hex("08 00 03 00 00 00 4E | 02 09 08 00 E0 01 00 00 80 02 00 00 | 3C 04 01 00 01 |"
                        "0E 08 02 00 64 00 | 05 08 04 00 00 00 1E 00 | 06 07 02 00 01 00 |"
                        "01 03 02 00 03 00 |") +
                    Hex(kNewColorTable) + Hex("26 08 08 00 00 00 02 00 00 00 01 00 | B5 0B 03 00 00 00 43")));
    // The text has an order of its own, with color last. Window sizes appear as 16.16 values
    // printed as whole numbers, width first: 640 * 65536 = 41943040. Bond length and gap are
    // printed as plain decimals instead.
    EXPECT_EQ(testkit::XMLAttributes(d),
              " Name=\"N\"\n WindowSize=\"41943040 31457280\"\n ShowAtomNumber=\"yes\"\n"
              " Magnification=\"100\"\n BondLength=\"30\"\n LabelLineHeight=\"auto\"\n"
              " FixInPlaceGap=\"1 2\"\n KelmiroFormula=\"C\"\n color=\"3\"\n");
}

TEST(Document, SettingsAsWritten)
{
    struct Case {
        const char* what;
        std::function<void(ZVXDocument&)> set;
        const char* bytes;
        const char* text;
    };
    // Each case gives the bytes and the text expected from one change; empty strings mean that
    // nothing is written. An automatic line height is written for labels but left out for
    // captions. A zoomed window is a record of length 0, while an unzoomed one needs a byte 0.
    // Magnification -2 is FE FF, which the text shows as 65534.
    const Case cases[] = {
        {"automatic label line height", [](ZVXDocument& d) { d.settings.labelLineHeight.Set(1); }, "06 07 02 00 01 00",
         " LabelLineHeight=\"auto\"\n"},
        {"automatic caption line height", [](ZVXDocument& d) { d.settings.captionLineHeight.Set(1); }, "", ""},
        {"variable caption line height", [](ZVXDocument& d) { d.settings.captionLineHeight.Set(0); },
         "07 07 02 00 00 00", " CaptionLineHeight=\"variable\"\n"},
        {"cleared bond length flag",
         [](ZVXDocument& d) {
             d.settings.bondLength.Set(Fixed(30));
             // The value stays but the flag decides: a field not marked as present is written in
             // neither form.
             d.settings.bondLength.present = false;
         },
         "", ""},
        {"label style without font",
         [](ZVXDocument& d) {
             // 0xFFFF means no font, and then the binary record is dropped whole. ZVXML writes the
             // parts one by one: size 200, in twentieths, becomes 10, while face 0 and colour 3
             // are left out.
             d.settings.labelStyle.Set({0xFFFF, 0, 200, 3});
         },
         "", " LabelSize=\"10\"\n"},
        {"label style without font, face or size",
         [](ZVXDocument& d) {
             d.settings.labelStyle.Set({0xFFFF, 1, 0, 6});
         },
         "", " LabelFace=\"1\"\n LabelColor=\"6\"\n"},
        {"label style",
         [](ZVXDocument& d) {
             // A font is enough for the full 8-byte record, where size 0 and colour 0xFFFF are
             // stored as they are. The text leaves both out.
             d.settings.labelStyle.Set({2, 0, 0, 0xFFFF});
         },
         "0A 08 08 00 02 00 00 00 00 00 FF FF", " LabelFont=\"2\"\n"},
        {"colour and alpha",
         [](ZVXDocument& d) {
             d.backgroundColor.Set(5);
             // 32767 out of 65535 is printed with four decimals as 0.5000.
             d.backgroundAlpha.Set(32767);
         },
         "02 03 02 00 05 00 07 03 02 00 FF 7F", " bgcolor=\"5\"\n bgalpha=\"0.5000\"\n"},
        {"zoomed window", [](ZVXDocument& d) { d.windowIsZoomed.Set(true); }, "00 09 00 00",
         " WindowIsZoomed=\"yes\"\n"},
        {"window not zoomed", [](ZVXDocument& d) { d.windowIsZoomed.Set(false); }, "00 09 01 00 00",
         " WindowIsZoomed=\"no\"\n"},
        {"window position",
         [](ZVXDocument& d) {
             // Binary puts the vertical part first, C8 being 200. The text puts the horizontal
             // part first, as 100 * 65536 = 6553600.
             d.windowPosition.Set({100, 200});
         },
         "01 09 08 00 C8 00 00 00 64 00 00 00", " WindowPosition=\"6553600 13107200\"\n"},
        {"residue count above a byte", [](ZVXDocument& d) { d.settings.residueWrapCount.Set(200); },
         "2B 08 02 00 C8 00", " ResidueWrapCount=\"200\"\n"},
        {"magnification", [](ZVXDocument& d) { d.magnification.Set(-2); }, "0E 08 02 00 FE FF",
         " Magnification=\"65534\"\n"},
        {"cartridge data", [](ZVXDocument& d) { d.cartridgeData = "\x01\xAB"; }, "27 08 02 00 01 AB",
         " CartridgeData=\"01AB\"\n"},
        {"repeated property tag",
         [](ZVXDocument& d) {
             // An XML element cannot hold the same attribute twice, so the text keeps the first
             // value only. Binary writes both records in order.
             d.chemicalProperties.push_back({0x0BB5, ZVXString("A")});
             d.chemicalProperties.push_back({0x0BB5, ZVXString("B")});
         },
         "B5 0B 03 00 00 00 41 B5 0B 03 00 00 00 42", " KelmiroFormula=\"A\"\n"},
        {"texts in the default set", [](ZVXDocument& d) { d.comment = ZVXString("\xA5"); }, "09 00 03 00 00 00 A5",
         " Comment=\"\u2022\"\n"},
    };
    for (const Case& c : cases) {
        ZVXDocument d(0);
        c.set(d);
        // Leaving out the new document's colour table saves repeating its 18 bytes in each
        // expected string.
        EXPECT_EQ(ToHex(OwnAttributes(d)), ToHex(Hex(c.bytes))) << c.what;
        EXPECT_EQ(testkit::XMLAttributes(d), c.text) << c.what;
    }
}

TEST(Document, SettingsAsRead)
{
    struct Case {
        const char* what;
        const char* records;  // binary, or ZVXML attributes when it starts with a letter
        std::function<bool(const ZVXDocument&)> check;
    };
    // Binary chain angles are in tenths of a degree, so 2C 01, 300, is 30. In ZVXML they are whole
    // degrees, and -90 comes out as 270. The zoom of five bytes takes its value from the last one;
    // the magnification record behind it shows that the whole value was consumed.
    const Case cases[] = {
        {"line height in twentieths", "06 07 02 00 F0 00",
         [](const ZVXDocument& d) {
             // The stored 240 is in twentieths, so the height is 12, kept as fixed point.
             return d.settings.labelLineHeight == ZVXFlagged<std::int32_t>{Fixed(12), true};
         }},
        {"chain angle in tenths", "03 08 02 00 2C 01",
         [](const ZVXDocument& d) { return d.settings.chainAngle.value == Fixed(30); }},
        {"ZVXML chain angle", "ChainAngle=\"-90\"",
         [](const ZVXDocument& d) { return d.settings.chainAngle.value == Fixed(270); }},
        {"ZVXML alpha", "alpha=\"0.5000\"",
         [](const ZVXDocument& d) {
             // 0.5 * 65535 is 32767.5, which is cut to 32767, the value that is also written as
             // 0.5000.
             return d.foregroundAlpha == ZVXFlagged<std::uint16_t>{32767, true};
         }},
        {"colour in 4 bytes", "01 03 04 00 09 00 00 00",
         [](const ZVXDocument& d) { return d.foregroundColor.value == 9; }},
        {"zero-length zoom", "00 09 00 00",
         [](const ZVXDocument& d) {
             return d.windowIsZoomed == ZVXFlagged<bool>{true, true};
         }},
        {"zoom 0", "00 09 02 00 00 00",
         [](const ZVXDocument& d) {
             return d.windowIsZoomed == ZVXFlagged<bool>{false, true};
         }},
        {"over-long zoom keeps its last byte", "00 09 05 00 00 00 00 00 01 0E 08 01 00 03",
         [](const ZVXDocument& d) { return d.windowIsZoomed.value && d.magnification.value == 3; }},
        {"window position as stored", "WindowPosition=\"6553600 13107200\"",
         [](const ZVXDocument& d) {
             // Undoes the scaling done on writing: 6553600 / 65536 = 100 and 13107200 / 65536 =
             // 200.
             return d.windowPosition == ZVXFlagged<ZVXPoint2D>{{100, 200}, true};
         }},
        {"window size beyond 32 bits", "WindowSize=\"-9223372036854775808 x\"",
         [](const ZVXDocument& d) {
             // The number is -2^63; divided by 65536 it is -2^47, still beyond 32 bits, so it is
             // clamped to the minimum. The second part is not a number and gives 0.
             return d.windowSize.value == ZVXPoint2D{std::numeric_limits<std::int32_t>::min(), 0};
         }},
        {"window point y then x", "01 09 08 00 02 00 00 00 01 00 00 00",
         [](const ZVXDocument& d) {
             return d.windowPosition.value == ZVXPoint2D{1, 2};
         }},
        {"ZVXML label style fields", "LabelFont=\"3\" LabelFace=\"2\"",
         [](const ZVXDocument& d) {
             // The parts missing from the text get size 0 and colour 0xFFFF, and the style as a
             // whole is marked present.
             return d.settings.labelStyle == ZVXFlagged<ZVXFontStyle>{{3, 2, 0, 0xFFFF}, true};
         }},
        {"ZVXML texts without runs", "Name=\"\u2022\"",
         [](const ZVXDocument& d) { return d.name == ZVXString("\xA5"); }},
        {"styled name", "08 00 0D 00 01 00 00 00 01 00 00 00 00 00 03 00 41",
         [](const ZVXDocument& d) { return d.name.Styles().size() == 1 && d.name.Text() == "A"; }},
        {"two texts with one tag", "B5 0B 03 00 00 00 41 B7 0B 03 00 00 00 42 B5 0B 03 00 00 00 43",
         [](const ZVXDocument& d) {
             // Order and repeats are kept: the second 0x0BB5 neither replaces the first nor moves
             // next to it.
             return d.chemicalProperties ==
                 std::vector<ZVXKelmiro>{{0x0BB5, ZVXString("A")}, {0x0BB7, ZVXString("B")}, {0x0BB5, ZVXString("C")}};
         }},
        {"colour table replaced past its first two", "00 03 08 00 01 00 12 34 FF 00 FF FF",
         [](const ZVXDocument& d) {
             // The stored colour takes index 2 and the new document's white and black are gone.
             // Channels are not kept bit for bit: 0x3412 reads as 0x3333 and 0x00FF as 0.
             return d.colorTable.size() == 3 && d.colorTable[2] == ZVXColor{0x3333, 0, 0xFFFF};
         }},
        {"unknown attribute kept raw", "34 12 01 00 07",
         [](const ZVXDocument& d) { return d.GetAttribute(ZVXDatumID(0x1234)) != nullptr; }},
    };
    for (const Case& c : cases) {
        const std::string text = c.records;
        // Hex can begin with a letter too, as B5 0B does, so an equals sign is required as well.
        // The cast keeps the argument of isalpha in its defined range.
        const bool isXML = std::isalpha(static_cast<unsigned char>(text[0])) && text.find('=') != std::string::npos;
        std::unique_ptr<ZVXDocument> d = isXML ? ReadXMLAttributes(text) : ReadAttributes(Hex(text));
        EXPECT_TRUE(c.check(*d)) << c.what;
    }
}

TEST(Document, BadValues)
{
    struct Case {
        const char* records;
        const char* message;
    };
    // Messages give tags in decimal: 32768 is 0x8000, the document, and 2086 is 0x0826, the
    // in-place gap, which takes 8 bytes and gets 16 here. Object ID 5 comes from ReadAttributes. A
    // zoom of 3 bytes is refused although the 5 bytes in the test above are accepted.
    const Case binary[] = {
        {"04 02 08 00 00 00 00 00 00 00 00 00", "Invalid ZVX format in object ID 5 type 32768 attribute 516"},
        {"02 08 0C 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "Invalid ZVX format in object ID 5 type 32768 attribute 2050"},
        {"01 09 04 00 00 00 00 00", "Invalid ZVX format in object ID 5 type 32768 attribute 2305"},
        {"02 09 0C 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "Invalid ZVX format in object ID 5 type 32768 attribute 2306"},
        {"24 08 00 00", "Invalid ZVX format in object ID 5 type 32768 attribute 2084"},
        {"26 08 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "Invalid ZVX format in object ID 5 type 32768 attribute 2086"},
        {"0B 08 04 00 00 00 00 00", "Invalid ZVX format in object ID 5 type 32768 attribute 2059"},
        {"00 08 02 00 00 00", "MacPrintInfo wrong size"},
        {"00 03 04 00 01 00 00 00", "Bad color table"},
        {"23 08 03 00 00 00 00", "Invalid integer size"},
        {"00 09 03 00 00 00 00", "Invalid integer size"},
    };
    for (const Case& c : binary) {
        try {
            ReadAttributes(Hex(c.records));
            ADD_FAILURE() << c.records;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message) << c.records;
        }
    }
    // A print record must decode to exactly 120 bytes, and 00FF gives 2. The single digit 0 is
    // reported for its odd length, not for its size.
    const Case xml[] = {
        {"MacPrintInfo=\"00FF\"", "print record must be exactly 120 bytes"},
        {"MacPrintInfo=\"0\"", "hex strings must have an even number of characters"},
        {"CartridgeData=\"ABC\"", "hex strings must have an even number of characters"},
    };
    for (const Case& c : xml) {
        try {
            ReadXMLAttributes(c.records);
            ADD_FAILURE() << c.records;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message) << c.records;
        }
    }
}

TEST(Document, PrintRecord)
{
    std::string bytes(ZVXDocument::kPrintRecordSize, '\0');
    bytes[0] = 0x12;
    bytes[119] = static_cast<char>(0xEF);
    // The length 78 00 is 120; the record's bytes then follow as they are.
    std::unique_ptr<ZVXDocument> d = ReadAttributes(Hex("00 08 78 00") + bytes);
    ASSERT_TRUE(d->printRecord.present);
    EXPECT_EQ(d->printRecord.value[0], 0x12);
    EXPECT_EQ(d->printRecord.value[119], 0xEF);
    const std::string text = testkit::XMLAttributes(*d);
    // 240 hex digits in all: 12, then 118 zero bytes as 236 zeros, then EF.
    EXPECT_EQ(text, " id=\"5\"\n MacPrintInfo=\"12" + std::string(236, '0') + "EF\"\n");
    EXPECT_EQ(testkit::ReadXML<ZVXDocument>(testkit::WriteXML(*d))->printRecord, d->printRecord);
}

TEST(Document, TextsAreWrittenWithTheDocumentsFonts)
{
    ZVXDocument d = Populated();
    const std::string xml = testkit::WriteXML(d);
    // The caption's Shift_JIS bytes come out as the kanji they stand for.
    EXPECT_NE(xml.find("<s font=\"4\" size=\"10\">\u660e</s>"), std::string::npos);
    // The font table has to precede the first text, so that the character sets are known when the
    // texts are read.
    EXPECT_LT(xml.find("</fonttable>"), xml.find("<t"));
    std::unique_ptr<ZVXDocument> back = testkit::ReadXML<ZVXDocument>(xml);
    const auto* caption = static_cast<const ZVXText*>(back->FindByID(9));
    ASSERT_NE(caption, nullptr);
    // Reading turns the kanji back into the two bytes it has in the set of font 4.
    EXPECT_EQ(ToHex(caption->text.Text()), "96 BE");
}

TEST(Document, FontTablesBelongToTheirOutput)
{
    // A stream that throws once the font table has been made current.
    struct Failing : std::streambuf {
        std::size_t left = 0;
        // No buffer is set up, so each character comes through here. The count in left is how many
        // may still pass; the next one throws.
        int overflow(int c) override
        {
            if (left-- == 0)
                throw std::runtime_error("disk full");
            return c;
        }
    };
    ZVXDocument d = Populated();
    const std::string xml = testkit::WriteXML(d);
    Failing buffer;
    // Lets everything through up to the caption's opening tag, so the throw comes after the font
    // table has been written.
    buffer.left = xml.find("<t");
    std::ostream out(&buffer);
    // Without this the stream would swallow the buffer's exception and merely set badbit. With it
    // the original runtime_error is rethrown and leaves XMLWrite.
    out.exceptions(std::ios::badbit);
    XMLDataSink failed(out);
    EXPECT_THROW(d.XMLWrite(failed), std::runtime_error);
    // The throw leaves the document's table current in the failed sink, the state that must not
    // leak into other outputs.
    EXPECT_EQ(failed.CurrentFontTable(), &d.fontTable);
    // Written meanwhile to another output, the caption knows nothing of that table: its
    // Shift_JIS bytes are taken in the default set.
    const auto* caption = static_cast<const ZVXText*>(d.FindByID(9));
    ASSERT_NE(caption, nullptr);
    // This goes to another sink with no font table. The run still names font 4, but the kanji does
    // not appear.
    const std::string alone = testkit::WriteXML(*caption);
    EXPECT_EQ(alone.find("\u660e"), std::string::npos);
    EXPECT_NE(alone.find("<s font=\"4\" size=\"10\">"), std::string::npos);
    // The failed write has left the document as it was: written in full again, it gives the same
    // text.
    EXPECT_EQ(testkit::WriteXML(d), xml);
}

TEST(Document, RoundTripsAndClones)
{
    const ZVXDocument d = Populated();
    const std::string binary = testkit::WriteBinary(d);
    std::unique_ptr<ZVXDocument> fromBinary = testkit::ReadBinary<ZVXDocument>(binary);
    EXPECT_EQ(ToHex(testkit::WriteBinary(*fromBinary)), ToHex(binary));
    EXPECT_EQ(fromBinary->name, d.name);
    EXPECT_EQ(fromBinary->windowIsZoomed, d.windowIsZoomed);

    const std::string xml = testkit::WriteXML(d);
    std::unique_ptr<ZVXDocument> fromXML = testkit::ReadXML<ZVXDocument>(xml);
    // Writing what was read must repeat the text exactly. The field checks below catch values that
    // the text might show alike.
    EXPECT_EQ(testkit::WriteXML(*fromXML), xml);
    EXPECT_EQ(fromXML->windowPosition, d.windowPosition);
    EXPECT_EQ(fromXML->windowSize, d.windowSize);
    EXPECT_EQ(fromXML->colorTable, d.colorTable);
    EXPECT_EQ(fromXML->fontTable, d.fontTable);
    EXPECT_EQ(fromXML->cartridgeData, d.cartridgeData);
    EXPECT_EQ(fromXML->magnification, d.magnification);
    EXPECT_EQ(fromXML->chemicalProperties, d.chemicalProperties);
    // ZVXML carries the name's characters, not its runs.
    EXPECT_EQ(fromXML->name, ZVXString("Aspirin"));

    std::unique_ptr<ZVXObject> copy(d.Clone());
    EXPECT_EQ(testkit::WriteBinary(*copy), binary);
    EXPECT_EQ(testkit::WriteXML(*copy), xml);
    auto& copied = static_cast<ZVXDocument&>(*copy);
    // The copy gets a third font and a new caption text; a clone that shared its table or children
    // would change the original as well.
    copied.fontTable.Append({5, kZVXCharSetUnknown, "Courier"});
    static_cast<ZVXText*>(copied.FindByID(9))->text.Text() = "x";
    EXPECT_EQ(d.fontTable.size(), 2u);
    EXPECT_EQ(static_cast<const ZVXText*>(d.FindByID(9))->text.Text(), "\x96\xBE");
}

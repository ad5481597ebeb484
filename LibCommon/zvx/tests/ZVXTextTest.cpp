/*
 * Checks the text object in both of its formats, binary records and XML, in each direction and
 * through whole round trips. The tables pair a change to a fresh object with the exact bytes or
 * attributes expected, or an input with a condition on the object read from it. Further tests
 * follow the characters themselves: how runs become s elements, how those elements become runs
 * again, and how the font table in force decides the character conversion. Content and
 * ReadAttribute cut away or add the surrounding element or record, so that a case holds just the
 * part it is about.
 */
#include <cstdint>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DrawnObjectTestKit.h"
#include "HexBytes.h"
#include "XMLDataSink.h"
#include "ZVXFontTable.h"
#include "ZVXText.h"

namespace {

// Converts to 16.16 fixed point and drops any remainder: Fixed(12) is 786432, Fixed(99.6) is
// 6527385. The value must lie within about ±32768 to fit in 32 bits.
constexpr std::int32_t Fixed(double value) { return static_cast<std::int32_t>(value * 65536); }

// Size comes before colour and face here, unlike the order in which ZVXStyle's fields are written
// (font, face, size, colour). Size is in twentieths of a point, so 210 means 10.5. The alpha
// fields keep their defaults.
ZVXStyle StyleRun(std::uint16_t start, std::uint16_t font, std::uint16_t size, std::uint16_t color = 3,
                  std::uint16_t face = 0)
{
    ZVXStyle run;
    run.startChar = start;
    run.font = font;
    run.size = size;
    run.color = color;
    run.face = face;
    return run;
}

// The characters go in as raw bytes without conversion, and the runs replace the whole style list
// without being checked, which lets a test place runs past the end of the text.
ZVXText Styled(std::string chars, std::vector<ZVXStyle> runs)
{
    ZVXText t(0, std::move(chars));
    t.text.Styles() = std::move(runs);
    return t;
}

// What the text writes between its element's tags, against the font table if one is given.
std::string Content(const ZVXText& t, const ZVXFontTable* fonts = nullptr)
{
    std::ostringstream out;
    XMLDataSink sink(out);
    // The table is never popped, as the sink ends with this function. The caller's table has to
    // last until XMLWrite is done.
    if (fonts)
        sink.PushFontTable(*fonts);
    t.XMLWrite(sink);
    const std::string xml = out.str();
    // The start tag ends in a line feed and ">", and the last 4 characters are the closing tag.
    // For "<t\n><s></s></t>" start is 4 and 15 - 4 - 4 = 7 characters remain.
    const std::size_t start = xml.find("\n>") + 2;
    return xml.substr(start, xml.size() - start - 4);
}

// Puts bare attribute bytes inside a text object's record and reads the whole as an object. Errors
// raised by the reader pass through to the caller.
std::unique_ptr<ZVXText> ReadAttribute(const std::string& record)
{
    return testkit::ReadBinary<ZVXText>(testkit::Record(kZVXObj_Text, record));
}

}  // namespace

TEST(Text, EmptyText)
{
    ZVXText t(0);
    // Even with no characters one s element is written. In binary the empty text has no record at
    // all: after the tag and the ID come just the line height and the closing zero tag.
    EXPECT_EQ(testkit::WriteXML(t), "<t\n><s></s></t>");
    // The line height is always written in binary, even when variable.
    EXPECT_EQ(ToHex(testkit::WriteBinary(t)), "06 80 00 00 00 00 02 07 02 00 00 00 00 00");
}

TEST(Text, BinaryAttributesAsWritten)
{
    struct Case {
        const char* what;
        std::function<void(ZVXText&)> set;
        const char* bytes;  // after the graphic object's attributes
    };
    // Line height is written in twentieths of a point, rounded: 12.03 × 20 = 240.6 gives 241, or
    // F1. A height of 1 means automatic and goes out unscaled. Wrap width is in whole points, but
    // 0.25 would round to 0, so it takes a 4-byte 16.16 value instead. Alignment grows from one
    // byte to two when it does not fit: 300 is 2C 01.
    const Case cases[] = {
        {"rotation", [](ZVXText& t) { t.rotationAngle = Fixed(90); }, "05 02 04 00 00 00 5A 00 02 07 02 00 00 00"},
        {"justification", [](ZVXText& t) { t.justification = kZVXTextJustification_Right; },
         "01 07 01 00 FF 02 07 02 00 00 00"},
        {"automatic line height", [](ZVXText& t) { t.lineHeight = 1; }, "02 07 02 00 01 00"},
        {"line height 12 points", [](ZVXText& t) { t.lineHeight = Fixed(12); }, "02 07 02 00 F0 00"},
        {"line height 12.03 points", [](ZVXText& t) { t.lineHeight = Fixed(12.03); }, "02 07 02 00 F1 00"},
        {"wrap width in points", [](ZVXText& t) { t.wordWrapWidth = Fixed(99.6); },
         "02 07 02 00 00 00 03 07 02 00 64 00"},
        {"wrap width below half a point", [](ZVXText& t) { t.wordWrapWidth = Fixed(0.25); },
         "02 07 02 00 00 00 03 07 04 00 00 40 00 00"},
        {"label alignment", [](ZVXText& t) { t.labelAlignment = 4; }, "02 07 02 00 00 00 05 07 01 00 04"},
        {"label alignment beyond a byte", [](ZVXText& t) { t.labelAlignment = 300; },
         "02 07 02 00 00 00 05 07 02 00 2C 01"},
        {"line starts",
         [](ZVXText& t) {
             // A 16-bit count comes before the values, so two starts take 2 + 2 × 2 = 6 bytes.
             t.lineStarts = {0, 5};
         },
         "02 07 02 00 00 00 04 07 06 00 02 00 00 00 05 00"},
        {"styled text",
         [](ZVXText& t) {
             t.text = ZVXString("CH3");
             t.text.Styles().push_back(StyleRun(0, 3, 200, 4, 1));
         },
         "02 07 02 00 00 00 00 07 0F 00 01 00 00 00 03 00 01 00 C8 00 04 00 43 48 33"},
        {"after the graphic attributes",
         [](ZVXText& t) {
             // A position that has been set is written even when both coordinates are zero, so
             // being set is separate from the value.
             t.position2D.Set({0, 0});
             t.text = ZVXString("O");
         },
         "00 02 08 00 00 00 00 00 00 00 00 00 02 07 02 00 00 00 00 07 03 00 00 00 4F"},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that no attribute set by one case shows up in the next
        // one's bytes.
        ZVXText t(5);
        c.set(t);
        EXPECT_EQ(ToHex(testkit::BinaryAttributes(t)), ToHex(Hex(c.bytes))) << c.what;
    }
}

TEST(Text, BinaryAttributesAsRead)
{
    struct Case {
        const char* what;
        const char* record;
        std::function<bool(const ZVXText&)> check;
    };
    // The record's length selects the unit: two bytes F0 00 are 240 twentieths, or 12 points,
    // while four bytes are 16.16 as they stand. Older alignment numbers are mapped to current ones
    // (13 to 4, 7 to 1, 15 to 0), but 11 has no mapping and is kept.
    const Case cases[] = {
        {"line height in twentieths", "02 07 02 00 F0 00", [](const ZVXText& t) { return t.lineHeight == 786432; }},
        {"automatic line height", "02 07 02 00 01 00", [](const ZVXText& t) { return t.lineHeight == 1; }},
        {"line height in 16.16", "02 07 04 00 00 00 0C 00", [](const ZVXText& t) { return t.lineHeight == Fixed(12); }},
        {"wrap width in points", "03 07 02 00 64 00", [](const ZVXText& t) { return t.wordWrapWidth == Fixed(100); }},
        {"wrap width in 16.16", "03 07 04 00 00 80 00 00",
         [](const ZVXText& t) { return t.wordWrapWidth == Fixed(0.5); }},
        {"justification signed", "01 07 01 00 FF",
         [](const ZVXText& t) { return t.justification == kZVXTextJustification_Right; }},
        {"rotation in any width", "05 02 02 00 34 12", [](const ZVXText& t) { return t.rotationAngle == 0x1234; }},
        {"older label alignment 13", "05 07 01 00 0D", [](const ZVXText& t) { return t.labelAlignment == 4; }},
        {"older label alignment 7", "05 07 02 00 07 00", [](const ZVXText& t) { return t.labelAlignment == 1; }},
        {"older label alignment 15", "05 07 01 00 0F", [](const ZVXText& t) { return t.labelAlignment == 0; }},
        {"unnamed label alignment 11", "05 07 01 00 0B", [](const ZVXText& t) { return t.labelAlignment == 11; }},
        {"line starts replace", "04 07 04 00 01 00 07 00 04 07 06 00 02 00 01 00 02 00",
         [](const ZVXText& t) {
             // The second record must replace the list from the first, not add to it.
             return t.lineStarts == std::vector<std::uint16_t>{1, 2};
         }},
        {"empty line starts", "04 07 02 00 00 00", [](const ZVXText& t) { return t.lineStarts.empty(); }},
        {"text", "00 07 04 00 00 00 48 69", [](const ZVXText& t) { return t.text == ZVXString("Hi"); }},
        {"graphic attributes", "11 00 00 00", [](const ZVXText& t) { return !t.visible; }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ZVXText> t = ReadAttribute(Hex(c.record));
        EXPECT_TRUE(c.check(*t)) << c.what;
    }
}

TEST(Text, BadBinaryValues)
{
    // The numbers are decimal: type 32774 is 0x8006, the tag that opens a text object, and
    // attribute 1796 is 0x0704, the line starts.
    const char* const kLineStarts = "Invalid ZVX format in object ID 5 type 32774 attribute 1796";
    // The count must match the length exactly: a count of 2 needs 6 bytes, so 4 and 8 are both
    // refused, as are values too short to hold a count. A three-byte justification fails earlier,
    // in the integer reader, so its message names no object.
    const std::pair<const char*, const char*> cases[] = {
        {"04 07 04 00 02 00 01 00", kLineStarts},
        {"04 07 08 00 02 00 01 00 02 00 03 00", kLineStarts},
        {"04 07 01 00 00", kLineStarts},
        {"04 07 00 00", kLineStarts},
        {"01 07 03 00 00 00 00", "Invalid integer size"},
    };
    for (const auto& [record, message] : cases) {
        try {
            // The result is dropped at once; the call is made for its exception.
            ReadAttribute(Hex(record));
            ADD_FAILURE() << record;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), message) << record;
        }
    }
}

TEST(Text, XMLAttributes)
{
    struct Case {
        std::function<void(ZVXText&)> set;
        const char* text;
    };
    // Variable line height (0) is left out here, though binary always writes it. Alignment 11 goes
    // out as "Auto" despite having no name on the binary side.
    const Case cases[] = {
        {[](ZVXText& t) { t.lineHeight = 1; }, " LineHeight=\"auto\"\n"},
        {[](ZVXText& t) { t.lineHeight = 786432; }, " LineHeight=\"12\"\n"},
        {[](ZVXText& t) { t.lineHeight = 0; }, ""},
        {[](ZVXText& t) { t.labelAlignment = 11; }, " LabelAlignment=\"Auto\"\n"},
        {[](ZVXText& t) { t.labelAlignment = 5; }, " LabelAlignment=\"Below\"\n"},
        {[](ZVXText& t) { t.justification = kZVXTextJustification_Full; }, " Justification=\"Full\"\n"},
        {[](ZVXText& t) {
             // Rotation is written as the raw integer, while the wrap width is turned into points:
             // 5898240 stays as it is although it equals 90 × 65536.
             t.rotationAngle = 5898240;
             t.wordWrapWidth = Fixed(100.25);
             t.lineStarts = {0, 5, 12};
         },
         " RotationAngle=\"5898240\"\n WordWrapWidth=\"100.25\"\n LineStarts=\"0 5 12\"\n"},
        {[](ZVXText& t) {
             t.lineStarts = {3};
             // Visible comes out ahead of the line starts although it is set after them: the order
             // is the writer's, with the graphic attributes first.
             t.visible = false;
         },
         " Visible=\"no\"\n LineStarts=\"3\"\n"},
    };
    for (const Case& c : cases) {
        ZVXText t(0);
        c.set(t);
        EXPECT_EQ(testkit::XMLAttributes(t), c.text) << c.text;
    }

    struct ReadCase {
        const char* attributes;
        std::function<bool(const ZVXText&)> check;
    };
    // A list of line starts ends at the first item that is not a number or exceeds 16 bits, and
    // the items before it are kept: "1 70000 2" gives just 1. Names match by exact case, and an
    // unknown name reads as 0. RotationAngle "90" is the raw value 90, not 90 degrees.
    const ReadCase reads[] = {
        {"LineHeight=\"12\"", [](const ZVXText& t) { return t.lineHeight == 786432; }},
        {"LineHeight=\"auto\"", [](const ZVXText& t) { return t.lineHeight == 1; }},
        {"LineHeight=\"variable\"", [](const ZVXText& t) { return t.lineHeight == 0; }},
        {"LineStarts=\"10 20 x 30\"",
         [](const ZVXText& t) {
             return t.lineStarts == std::vector<std::uint16_t>{10, 20};
         }},
        {"LineStarts=\" 1  2 \"",
         [](const ZVXText& t) {
             return t.lineStarts == std::vector<std::uint16_t>{1, 2};
         }},
        {"LineStarts=\"1 70000 2\"", [](const ZVXText& t) { return t.lineStarts == std::vector<std::uint16_t>{1}; }},
        {"Justification=\"Sideways\"", [](const ZVXText& t) { return t.justification == 0; }},
        {"LabelAlignment=\"Above\"", [](const ZVXText& t) { return t.labelAlignment == 4; }},
        {"LabelAlignment=\"above\"", [](const ZVXText& t) { return t.labelAlignment == 0; }},
        {"WordWrapWidth=\"1.5\" RotationAngle=\"90\"",
         [](const ZVXText& t) { return t.wordWrapWidth == Fixed(1.5) && t.rotationAngle == 90; }},
        // Text is content, never an attribute: kept raw, the characters untouched.
        {"Text=\"x\"", [](const ZVXText& t) { return t.text.Text().empty() && t.GetAttribute(kZVXProp_Text); }},
    };
    for (const ReadCase& c : reads) {
        std::unique_ptr<ZVXText> t = testkit::ReadXML<ZVXText>(std::string("<t ") + c.attributes + "/>");
        EXPECT_TRUE(c.check(*t)) << c.attributes;
    }
}

TEST(Text, ContentAsWritten)
{
    ZVXStyle withAlpha = StyleRun(0, 1, 200, 5);
    withAlpha.alpha = 100;
    withAlpha.alphaSet = true;
    // Alpha is written only together with a colour. Colour 3 is the default and is left out, so
    // this run's alpha does not appear even though alphaSet is true.
    ZVXStyle defaultColourWithAlpha = StyleRun(0, 1, 200);
    defaultColourWithAlpha.alphaSet = true;
    struct Case {
        ZVXText text;
        const char* content;
    };
    // Text before the first run gets an s element without attributes. Font 0xFFFF is written as
    // -1, size is divided by 20 (210 gives 10.5), and face is left out when it is 0. The \r kept
    // in memory becomes a line feed in the XML.
    const Case cases[] = {
        {Styled("abcdef", {StyleRun(3, 2, 210)}), "<s>abc</s><s font=\"2\" size=\"10.5\">def</s>"},
        {Styled("ab", {StyleRun(0, 0xFFFF, 240)}), "<s font=\"-1\" size=\"12\">ab</s>"},
        {Styled("ab", {withAlpha}), "<s font=\"1\" size=\"10\" color=\"5\" alpha=\"100\">ab</s>"},
        {Styled("ab", {defaultColourWithAlpha}), "<s font=\"1\" size=\"10\">ab</s>"},
        {Styled("ab", {StyleRun(0, 1, 200, 3, 96)}), "<s font=\"1\" size=\"10\" face=\"96\">ab</s>"},
        {Styled("H2O", {StyleRun(0, 1, 200), StyleRun(1, 1, 200, 3, 32), StyleRun(2, 1, 200)}),
         "<s font=\"1\" size=\"10\">H</s><s font=\"1\" size=\"10\" face=\"32\">2</s>"
         "<s font=\"1\" size=\"10\">O</s>"},
        // A run at or past the end of the text, or one with no characters, stays empty.
        {Styled("ab", {StyleRun(0, 1, 200), StyleRun(2, 2, 200), StyleRun(2, 3, 200), StyleRun(9, 4, 200)}),
         "<s font=\"1\" size=\"10\">ab</s><s font=\"2\" size=\"10\"></s><s font=\"3\" size=\"10\"></s>"
         "<s font=\"4\" size=\"10\"></s>"},
        {Styled("a<b\rc", {}), "<s>a&lt;b\nc</s>"},
        // Styled characters are converted for their font, here the default set.
        {Styled("\xA5", {StyleRun(0, 7, 200)}), "<s font=\"7\" size=\"10\">\u2022</s>"},
        // Plain characters are not converted; bytes that are no UTF-8 are taken in the default
        // set rather than making the document unreadable.
        {Styled("\u00e9", {}), "<s>\u00e9</s>"},
        {Styled("\xA5", {}), "<s>\u2022</s>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Content(c.text), c.content) << c.content;
}

// Run starts are not in the XML, so the reader has to rebuild them from the lengths of the
// elements before: "abc" puts the second element's run at 3. Text outside any run must come back
// without one.
TEST(Text, ContentReadsBack)
{
    const ZVXText texts[] = {
        Styled("", {}),
        Styled("abcdef", {StyleRun(3, 2, 210)}),
        Styled("ab", {StyleRun(0, 0xFFFF, 240)}),
        Styled("H2O\rx", {StyleRun(0, 1, 200), StyleRun(1, 1, 200, 3, 32), StyleRun(2, 1, 200, 6)}),
    };
    for (const ZVXText& t : texts) {
        std::unique_ptr<ZVXText> back = testkit::ReadXML<ZVXText>(testkit::WriteXML(t));
        EXPECT_EQ(back->text, t.text) << t.text.Text();
    }
}

TEST(Text, StringElementsAsRead)
{
    struct Case {
        std::vector<const char*> attributes;
        std::vector<std::string> data;
        ZVXString expected;
    };
    // Size 211 belongs to the "10.57" below: 10.57 × 20 = 211.4, kept as a whole number.
    ZVXStyle full = StyleRun(0, 2, 211, 5, 1);
    full.alpha = 7;
    full.alphaSet = true;
    ZVXString plain("a\rb\rc");
    ZVXString noFont("x");
    ZVXString withFont("x");
    // Attributes that are absent leave size 0 and the defaults of colour 3 and face 0.
    withFont.Styles().push_back(StyleRun(0, 0xFFFF, 0));
    ZVXString allFields("y");
    allFields.Styles().push_back(full);
    // A run is made only if a valid font is given: size alone makes none, and neither does font
    // 65535, although -1 is stored as that same 16-bit number. Attributes with unknown names are
    // ignored.
    const Case cases[] = {
        {{}, {"a\nb", "\nc"}, plain},
        {{"size", "10"}, {"x"}, noFont},
        {{"font", "65535"}, {"x"}, noFont},
        {{"font", "-1"}, {"x"}, withFont},
        {{"font", "2", "size", "10.57", "face", "1", "color", "5", "alpha", "7", "other", "z"}, {"y"}, allFields},
    };
    for (const Case& c : cases) {
        std::vector<const char*> attributes = c.attributes;
        // The reader takes alternating names and values up to a null pointer, so even an empty
        // list needs this end mark.
        attributes.push_back(nullptr);
        ZVXMLStringReader reader(attributes.data());
        // One element's text can arrive in several pieces, and here the split falls just before a
        // line feed. The pieces must join with nothing added or lost.
        for (const std::string& piece : c.data)
            reader.AddCharacterData(piece);
        EXPECT_EQ(reader.Finish(nullptr), c.expected);
    }
}

TEST(Text, StringElementsConvertWithTheirFont)
{
    ZVXFontTable fonts;
    fonts.Append({4, kZVXCharSetShiftJIS, "Osaka"});
    const char* japanese[] = {"font", "4", nullptr};
    const char* missing[] = {"font", "9", nullptr};
    const char* none[] = {nullptr};
    const std::string utf8 = "\u660e";  // a kanji; Shift_JIS 96 BE

    // Conversion is left to Finish, which must not use up the gathered characters: the same reader
    // is finished again below without a table and has to give the UTF-8 bytes unchanged.
    ZVXMLStringReader a(japanese);
    a.AddCharacterData(utf8);
    EXPECT_EQ(ToHex(a.Finish(&fonts).Text()), "96 BE");
    EXPECT_EQ(a.Finish(nullptr).Text(), utf8);
    // Font 9 is not in the table, so the default set applies. Mac Roman has no such kanji, and the
    // UTF-8 bytes are kept rather than lost.
    ZVXMLStringReader b(missing);
    b.AddCharacterData(utf8);
    EXPECT_EQ(b.Finish(&fonts).Text(), utf8);
    // With no font there is no run and so no conversion, even though a table is given.
    ZVXMLStringReader c(none);
    c.AddCharacterData(utf8);
    EXPECT_EQ(c.Finish(&fonts).Text(), utf8);

    // Writing converts back with the table on top of the output's stack.
    ZVXText t = Styled("\x96\xBE", {StyleRun(0, 4, 200)});
    EXPECT_EQ(Content(t, &fonts), "<s font=\"4\" size=\"10\">" + utf8 + "</s>");
}

TEST(Text, FontMissingFromTheTableConvertsAlikeBothWays)
{
    // Such a run is taken in the default set (Mac Roman, where 8E is é) when written and when
    // read, with a table or without one, so its text comes back the same on every round.
    ZVXFontTable fonts;
    fonts.Append({4, kZVXCharSetShiftJIS, "Osaka"});
    const char* missing[] = {"font", "9", nullptr};
    const ZVXFontTable* tables[] = {&fonts, nullptr};
    // Both tables must give the same byte, which is what keeps reading independent of whether a
    // document has a font table.
    for (const ZVXFontTable* table : tables) {
        ZVXMLStringReader read(missing);
        read.AddCharacterData("\xC3\xA9");
        EXPECT_EQ(ToHex(read.Finish(table).Text()), "8E");
    }

    ZVXText t = Styled("\x8E", {StyleRun(0, 9, 200)});
    EXPECT_EQ(Content(t, &fonts), "<s font=\"9\" size=\"10\">\xC3\xA9</s>");
    // Neither helper is given a font table, so this covers the round without one: 8E goes out as é
    // and has to come back as the same single byte.
    EXPECT_EQ(testkit::ReadXML<ZVXText>(testkit::WriteXML(t))->text.Text(), "\x8E");
}

TEST(Text, FontTableStack)
{
    // Both tables are empty and so equal in content. The stack has to tell them apart by address.
    ZVXFontTable a, b;
    std::ostringstream out;
    // Both sinks write to the same stream, yet each must keep its own stack.
    XMLDataSink sink(out), other(out);
    EXPECT_EQ(sink.CurrentFontTable(), nullptr);
    sink.PushFontTable(a);
    // After the third push the stack is a, b, a. The first pop leaves b, a with a still on top;
    // taking the latest entry instead would bring b to the top.
    sink.PushFontTable(b);
    sink.PushFontTable(a);
    EXPECT_EQ(sink.CurrentFontTable(), &a);
    EXPECT_EQ(other.CurrentFontTable(), nullptr);
    // Pop takes the earliest entry of the table.
    sink.PopFontTable(a);
    EXPECT_EQ(sink.CurrentFontTable(), &a);
    sink.PopFontTable(a);
    EXPECT_EQ(sink.CurrentFontTable(), &b);
    // By now no entry for a is left, so this pop must do nothing; b is still there for the next
    // line to remove.
    sink.PopFontTable(a);
    sink.PopFontTable(b);
    EXPECT_EQ(sink.CurrentFontTable(), nullptr);
}

TEST(Text, RoundTripsAndClones)
{
    // The \r counts as a character, so the second run starts at 4, on the O, which is also the
    // second line start set below.
    ZVXText t = Styled("CH3\rOH", {StyleRun(0, 3, 200, 4, 1), StyleRun(4, 3, 200)});
    t.SetID(12);
    t.position2D.Set({Fixed(1), Fixed(2)});
    t.rotationAngle = Fixed(45);
    t.justification = kZVXTextJustification_Center;
    t.lineHeight = 1;
    t.wordWrapWidth = Fixed(200);
    t.labelAlignment = 3;
    t.lineStarts = {0, 4};
    t.PropertyRepresented({3, 0x0421});

    const std::string binary = testkit::WriteBinary(t);
    // Compares what is written after reading with the first output, so an attribute lost or
    // altered on the way shows up without a check for each field.
    EXPECT_EQ(ToHex(testkit::WriteBinary(*testkit::ReadBinary<ZVXText>(binary))), ToHex(binary));
    const std::string xml = testkit::WriteXML(t);
    std::unique_ptr<ZVXText> fromXML = testkit::ReadXML<ZVXText>(xml);
    EXPECT_EQ(testkit::WriteXML(*fromXML), xml);
    EXPECT_EQ(fromXML->text, t.text);
    EXPECT_EQ(fromXML->RepresentedProperties(), t.RepresentedProperties());

    // The copy is compared in both formats, and the caller owns what Clone returns.
    std::unique_ptr<ZVXObject> copy(t.Clone());
    EXPECT_EQ(testkit::WriteBinary(*copy), binary);
    EXPECT_EQ(testkit::WriteXML(*copy), xml);
    // Changing the copy must leave the original's list at two entries, which shows that the two do
    // not share it.
    static_cast<ZVXText&>(*copy).lineStarts.push_back(9);
    EXPECT_EQ(t.lineStarts.size(), 2u);
}

TEST(Text, LongValuesTakeTheLengthEscape)
{
    ZVXText t(0, std::string(70000, 'x'));
    // 40000 values of two bytes exceed a 16-bit length, though the count itself (40 9C) still fits
    // in 16 bits.
    t.lineStarts.assign(40000, 1);
    const std::string binary = testkit::WriteBinary(t);
    // Line starts: 2 + 80000 bytes; text: 2 + 70000 bytes.
    EXPECT_NE(binary.find(Hex("04 07 FF FF 82 38 01 00 40 9C")), std::string::npos);
    // After the tag and the FF FF mark comes the 32-bit length 72 11 01 00, which is 70002, then
    // the run count of zero and the first x.
    EXPECT_NE(binary.find(Hex("00 07 FF FF 72 11 01 00 00 00 78")), std::string::npos);
    std::unique_ptr<ZVXText> back = testkit::ReadBinary<ZVXText>(binary);
    // The sizes read back show that the reader follows the escape as well and does not take FF FF
    // for a length.
    EXPECT_EQ(back->text.Text().size(), 70000u);
    EXPECT_EQ(back->lineStarts.size(), 40000u);
}

// The object's own method must shift runs just as += does on the string: two characters are
// already there, so start 0 becomes 2.
TEST(Text, AppendText)
{
    ZVXText t(0, "ab");
    ZVXString more("xyz");
    more.Styles().push_back(StyleRun(0, 1, 200));
    t.AppendText(more);
    EXPECT_EQ(t.text.Text(), "abxyz");
    ASSERT_EQ(t.text.Styles().size(), 1u);
    EXPECT_EQ(t.text.Styles()[0].startChar, 2);
}

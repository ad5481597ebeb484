/*
 * Pins down the exact text that ZVX objects and values take in ZVXML, and how such text converts
 * back into bytes, enumeration values, tags and numbers. The writing tests hand a lambda to a
 * helper that gives it a fresh sink over a string stream and returns the result, which is compared
 * byte for byte, line breaks included. A small object class with a free choice of tag and name
 * lets framing, child order and raw attributes be tested without the attributes of a real class.
 * The value tests call the conversion functions directly and concentrate on rounding, range limits
 * and malformed input.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HexBytes.h"
#include "XMLDataSink.h"
#include "XMLPutEnum.h"
#include "ZVXMLNames.h"
#include "ZVXNumberText.h"
#include "ZVXObject.h"
#include "ZVXTextEOL.h"

namespace {

// An object class of any tag and element name that keeps its attributes raw; "content" gives
// it element content of its own.
class Element : public ZVXObject {
public:
    // An id of 0 leaves the id attribute out of the written element, and empty content makes it
    // close with "/>" unless it has children.
    Element(std::uint16_t tag, std::int32_t id, std::string name, std::string content = {})
        : ZVXObject(tag, id)
        , m_tag(tag)
        , m_name(std::move(name))
        , m_content(std::move(content))
    {
    }
    std::string XMLObjectName() const override { return m_name; }
    std::unique_ptr<ZVXObject> Clone() const override { return std::make_unique<Element>(*this); }
    std::uint16_t GetTag() const override { return m_tag; }
    // Without this answer the writer could not choose between "/>" and a separate end tag, since
    // the start tag is finished before any content is written.
    bool XMLNeedToWriteContent() const override { return !m_content.empty(); }
    void XMLWriteContent(XMLDataSink& sink) const override { XMLPutContent(sink, m_content); }
    // Leaves a visible mark after the content, so a test can see that this hook runs before the
    // end tag. Elements without content stay unmarked, which keeps their expected text plain.
    void XMLWriteContentDone(XMLDataSink& sink) const override
    {
        if (!m_content.empty())
            sink << "<!--done-->";
    }

private:
    std::uint16_t m_tag;
    std::string m_name;
    std::string m_content;
};

// Runs the given writer on a sink of its own, so nothing carries over between calls. The text is
// taken while the sink still exists, so a sink that held output back until its destructor would
// fail these tests.
template <class Write>
std::string WrittenXML(Write&& write, EOLIndex eol = kDefaultEOL)
{
    std::ostringstream out;
    XMLDataSink sink(out, eol);
    write(sink);
    return out.str();
}

// Returns a bare new[] array without its size, so the caller must pass the matching length beside
// it, as with the 2 for the bytes 0A FF.
std::uint8_t* Bytes(std::initializer_list<std::uint8_t> bytes)
{
    auto* buffer = new std::uint8_t[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), buffer);
    return buffer;
}

// Coordinates are fixed point with 16 fraction bits: 1.5 becomes 98304. The cast drops what is
// left below 1/65536, so the tests use values that fit exactly, such as -0.25.
constexpr ZVXCoordinate Points(double value) { return static_cast<ZVXCoordinate>(value * 65536); }

}  // namespace

TEST(ZVXMLWriter, ElementFraming)
{
    // With no id, attributes or content, the line break still comes between the name and "/>". It
    // follows the sink's setting: "\r" in the first check, the default "\n" in the second.
    Element empty(0x8004, 0, "n");
    EXPECT_EQ(WrittenXML([&](XMLDataSink& s) { empty.XMLWrite(s); }, kEOL_CR), "<n\r/>");
    EXPECT_EQ(WrittenXML([&](XMLDataSink& s) { empty.XMLWrite(s); }), "<n\n/>");

    Element document(0x8000, 0, "ZVXML");
    auto* root = document.AddChild(std::make_unique<Element>(0x8003, 5, "fragment"));
    // Added before the Comment attribute but written after it, because attributes come out in tag
    // order. Tag 0x7123 has no name, so one is made from "attrib" and its four hex digits.
    root->AddAttribute(0x7123, Bytes({0x0A, 0xFF}), 2);
    // A null pointer with length 0 is a present but empty value. It is written as the bare prefix
    // "|x|", not left out.
    root->AddAttribute(0x0009, nullptr, 0);
    // Children are written by tag, then in order of addition.
    root->AddChild(std::make_unique<Element>(0x8006, 0, "t", "a<b"));
    // A negative id is written like any other; only 0 counts as no id. These two share a tag, so
    // -2 stays ahead of 3 as added, and both precede the "t" added earlier, since 0x8004 is below
    // 0x8006.
    root->AddChild(std::make_unique<Element>(0x8004, -2, "n"));
    root->AddChild(std::make_unique<Element>(0x8004, 3, "n"));
    EXPECT_EQ(WrittenXML([&](XMLDataSink& s) { document.XMLWrite(s); }),
              "<ZVXML\n>"
              "<fragment\n id=\"5\"\n Comment=\"|x|\"\n attrib7123=\"|x|0AFF\"\n>"
              "<n\n id=\"-2\"\n/><n\n id=\"3\"\n/>"
              "<t\n>a&lt;b<!--done--></t>"
              "</fragment>"
              "</ZVXML>");
}

TEST(ZVXMLWriter, DocumentText)
{
    Element document(0x8000, 0, "ZVXML");
    // The line break setting has to reach the XML declaration and the document type line as well
    // as the elements.
    EXPECT_EQ(WrittenXML([&](XMLDataSink& s) { ZVXMLWriteDocument(s, document); }, kEOL_CRLF),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
              "<!DOCTYPE ZVXML SYSTEM \"zvxml.dtd\" >\r\n"
              "<ZVXML\r\n/>");
    // The start is returned without the closing " >" that the full document shows, so the caller
    // has to finish the declaration itself.
    EXPECT_EQ(ZVXMLDocTypeStart(), "<!DOCTYPE ZVXML SYSTEM \"zvxml.dtd\"");
}

TEST(ZVXMLWriter, AttributeValueTexts)
{
    // The text is produced while the table is being built, so one loop can compare values of quite
    // different types.
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {WrittenXML([](XMLDataSink& s) {
             // Whole coordinates lose their decimals and others get two: 98304 / 65536 gives
             // "1.50", while 131072 / 65536 gives just "2".
             ZVXMLPutAttribute(s, 0x0200, ZVXPoint2D{Points(1.5), Points(2)});
         }),
         " p=\"1.50 2\"\n"},
        {WrittenXML([](XMLDataSink& s) {
             ZVXMLPutAttribute(s, 0x0201, ZVXPoint3D{Points(-0.25), 0, Points(1000)});
         }),
         " xyz=\"-0.25 0 1000\"\n"},
        {WrittenXML([](XMLDataSink& s) {
             // The order within each pair is swapped on writing: members 10, 20, 30, 40 come out
             // as "20 10 40 30". Text in member order would describe a different rectangle.
             ZVXMLPutAttribute(s, 0x0204, ZVXRectangle{Points(10), Points(20), Points(30), Points(40)});
         }),
         " BoundingBox=\"20 10 40 30\"\n"},
        {WrittenXML([](XMLDataSink& s) { ZVXMLPutAttribute(s, 0x0011, true); }), " Visible=\"yes\"\n"},
        {WrittenXML([](XMLDataSink& s) { ZVXMLPutAttribute(s, 0x0012, false); }), " Transparent=\"no\"\n"},
        {WrittenXML([](XMLDataSink& s) { ZVXMLPutAttribute(s, 0x0421, std::int32_t(-3)); }), " Charge=\"-3\"\n"},
        {WrittenXML([](XMLDataSink& s) { ZVXMLPutAttribute(s, 0x0A12, std::string("x")); }), " attrib0a12=\"x\"\n"},
        {WrittenXML([](XMLDataSink& s) {
             ZVXMLPutAttribute(s, 0x0A27, std::vector<std::int32_t>{4, -5, 6});
         }),
         " BracketedObjectIDs=\"4 -5 6\"\n"},
        {WrittenXML([](XMLDataSink& s) {
             // The list keeps the order given, not tag order: 0x0BB5 is written before 0x0BB4. Its
             // strings are escaped like other attribute text.
             ZVXMLPutAttribute(s, std::vector<ZVXKelmiro>{{0x0BB5, ZVXString("C<6>")}, {0x0BB4, ZVXString("x")}});
         }),
         " KelmiroFormula=\"C&lt;6&gt;\"\n KelmiroName=\"x\"\n"},
        {WrittenXML([](XMLDataSink& s) {
             // A char is written as a signed 8-bit number, not as a character: 0xFB is 251, and
             // 251 - 256 = -5.
             XMLPut(s, '\xFB');
             s << ' ';
             XMLPut(s, std::int16_t(-1));
             s << ' ';
             XMLPut(s, std::uint16_t(65535));
             s << ' ';
             XMLPut(s, std::uint32_t(4294967295u));
         }),
         "-5 -1 65535 4294967295"},
        {WrittenXML([](XMLDataSink& s) {
             // Doubles keep six significant digits, so 1234567 is rounded to 1.23457e+06. A value
             // that must survive exactly cannot go through this overload.
             XMLPut(s, std::vector<double>{0.1, 1234567.0, 1e-5, 100.0, -2.5});
         }),
         "0.1 1.23457e+06 1e-05 100 -2.5"},
        {WrittenXML([](XMLDataSink& s) {
             const std::uint8_t bytes[] = {0x00, 0x7F, 0xAB};
             XMLPutBytes(s, bytes, 3);
         }),
         "|x|007FAB"},
    };
    // Comparing hex makes control characters visible when a case fails; the expected text is added
    // to the message for reading.
    for (const Case& c : cases)
        EXPECT_EQ(ToHex(c.text), ToHex(c.expected)) << c.expected;
}

TEST(ZVXMLWriter, Escaping)
{
    const std::string text = "<a & \"b\"> 'c'\r\nd";
    // Line breaks in attribute values as character references, since a reader turns literal
    // ones into spaces; in content as the end-of-line string.
    const std::string attribute = "&lt;a &amp; &quot;b&quot;&gt; &apos;c&apos;&#013;&#010;d";
    // Carriage return and line feed are converted one by one, so "\r\n" gives two line breaks
    // here, not one.
    const std::string content = "&lt;a &amp; &quot;b&quot;&gt; &apos;c&apos;\n\nd";
    EXPECT_EQ(WrittenXML([&](XMLDataSink& s) { XMLPut(s, text); }), attribute);
    EXPECT_EQ(WrittenXML([&](XMLDataSink& s) { XMLPutAttributeText(s, text); }), attribute);
    EXPECT_EQ(WrittenXML([&](XMLDataSink& s) { XMLPutContent(s, text); }), content);
}

TEST(ZVXMLWriter, OnlyWhatXMLCanCarryIsWritten)
{
    // Controls other than tab and line breaks, U+FFFE and U+FFFF have no form in XML 1.0 and
    // are left out; a byte that begins no UTF-8 sequence is read in Mac Roman; well-formed
    // UTF-8 passes whole.
    struct Case {
        const char* what;
        std::string text, attribute, content;
    };
    // The length 7 in the first case takes in the literal's own terminating NUL, so two NULs must
    // vanish. The non-character literal is split before "b" because a hex escape would swallow
    // that letter as another digit. In the last case seven bytes are read singly: C0 becomes
    // U+00BF, 80 becomes U+00C4, and so on.
    const Case cases[] = {
        {"NUL and other controls", std::string("a\0b\x01\x1F\x7F", 7), "ab\x7F", "ab\x7F"},
        {"tab", "a\tb", "a&#009;b", "a\tb"},
        {"non-characters",
         "a\xEF\xBF\xBE\xEF\xBF\xBF"
         "b\xEF\xBF\xBD",
         "ab\xEF\xBF\xBD", "ab\xEF\xBF\xBD"},
        {"UTF-8 of two, three and four bytes", "\xC3\xA9\xCE\xB1\xE2\x80\xA2\xF0\x9F\x98\x80",
         "\xC3\xA9\xCE\xB1\xE2\x80\xA2\xF0\x9F\x98\x80", "\xC3\xA9\xCE\xB1\xE2\x80\xA2\xF0\x9F\x98\x80"},
        {"lone legacy bytes", "\x8E<\xA5", "\xC3\xA9&lt;\xE2\x80\xA2", "\xC3\xA9&lt;\xE2\x80\xA2"},
        {"overlong form, surrogate, cut sequence", "\xC0\x80\xED\xA0\x80\xE2\x80",
         "\xC2\xBF\xC3\x84\xC3\x8C\xE2\x80\xA0\xC3\x84\xE2\x80\x9A\xC3\x84",
         "\xC2\xBF\xC3\x84\xC3\x8C\xE2\x80\xA0\xC3\x84\xE2\x80\x9A\xC3\x84"},
    };
    // Both writers must filter alike; the table's two result columns differ only for the tab.
    for (const Case& c : cases) {
        EXPECT_EQ(WrittenXML([&](XMLDataSink& s) { XMLPutAttributeText(s, c.text); }), c.attribute) << c.what;
        EXPECT_EQ(WrittenXML([&](XMLDataSink& s) { XMLPutContent(s, c.text); }), c.content) << c.what;
    }
}

TEST(ZVXMLValueText, ValueToString)
{
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // Decimals are dropped when they are all zero after rounding, so 0.004 with two decimals is
    // "0" and -0.001 keeps its sign as "-0". Zeros before the point must stay, as in 10 and 100.
    // The tie -1.25 is exact in binary and goes to the even digit, -1.2.
    const Case cases[] = {
        {0.5020, 4, "0.5020"}, {1.0, 4, "1"},   {2.5, 2, "2.50"},  {3.0, 2, "3"},      {0.0, 2, "0"},
        {-0.001, 2, "-0"},     {10.0, 2, "10"}, {100.0, 0, "100"}, {-1.25, 1, "-1.2"}, {0.004, 2, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZVXValueToString(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
    // The largest values still come out whole.
    EXPECT_EQ(ZVXValueToString(1e300, 2).size(), 301u);
}

TEST(ZVXMLValueText, Hex)
{
    const std::vector<std::uint8_t> expected = {0x0A, 0xFF};
    EXPECT_EQ(HexToBinary("0aff"), expected);
    EXPECT_EQ(HexToBinary("0AFF"), expected);
    EXPECT_TRUE(HexToBinary("").empty());
    try {
        HexToBinary("0AF");
        // FAIL returns from the test instead of throwing, so the handler below sees only what the
        // conversion threw.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "hex strings must have an even number of characters");
    }
    const std::uint8_t bytes[] = {0x00, 0x9C, 0xFF};
    EXPECT_EQ(BinaryToHex(bytes, 3), "009CFF");
    EXPECT_EQ(HexToBinary(BinaryToHex(bytes, 3)), std::vector<std::uint8_t>(bytes, bytes + 3));
}

TEST(ZVXMLValueText, RawAttributeReadsBack)
{
    // Only the exact prefix "|x|" marks hex. Without it "0AFF" is kept as four characters, and
    // "|X|0A" stays five characters because the capital X does not match.
    struct Case {
        std::string value;
        std::string bytes;
    };
    const Case cases[] = {
        {"|x|0AFF", Hex("0A FF")}, {"|x|", ""}, {"0AFF", "0AFF"}, {"\xC3\xA9", "\xC3\xA9"}, {"|X|0A", "|X|0A"},
    };
    for (const Case& c : cases) {
        Element object(0x8004, 0, "n");
        object.XMLStoreAttribute(0x0200, c.value);
        const ZVXAttribute* attribute = object.GetAttribute(ZVXDatumID(0x0200));
        // Must stop the test here, since the pointer is used next. The bare "|x|" case also shows
        // that an empty value still creates an attribute.
        ASSERT_NE(attribute, nullptr) << c.value;
        EXPECT_EQ(ToHex(std::string(reinterpret_cast<const char*>(attribute->GetData()), attribute->GetLength())),
                  ToHex(c.bytes))
            << c.value;
    }
    Element object(0x8004, 0, "n");
    // One hex digit is left after the prefix, and half a byte cannot be stored.
    EXPECT_THROW(object.XMLStoreAttribute(0x0200, "|x|0"), std::runtime_error);
}

namespace {
// The fixed underlying type lets the tests form values with no enumerator, such as Flags(8).
// kSixteen is a real bit deliberately absent from the name table.
enum Flags : std::uint16_t { kNone = 0, kOne = 1, kTwo = 2, kFour = 4, kSixteen = 16 };
// Order matters: kOne appears twice, the first name is the one written, and "uno" is accepted only
// when reading.
const XMLPutEnum<Flags>::Pair kFlagNames[] = {
    {kOne, "one"}, {kTwo, "two"}, {kFour, "four"}, {kNone, "none"}, {kOne, "uno"}};
const XMLPutEnum<Flags> kFlags(kFlagNames, kNone);

const XMLPutEnum<int>::Pair kColourNames[] = {{1, "red"}, {2, "green"}};
}  // namespace

TEST(ZVXMLValueText, Enumerations)
{
    EXPECT_STREQ(kFlags.lookup(kOne), "one");  // the first pair with the value
    EXPECT_STREQ(kFlags.lookup(Flags(8)), "none");
    EXPECT_EQ(kFlags.lookup("uno"), kOne);
    // Names are case-sensitive, and an unknown name gives the default instead of an error.
    EXPECT_EQ(kFlags.lookup("One"), kNone);
    EXPECT_EQ(kFlags.lookup(""), kNone);

    EXPECT_EQ(kFlags.asTokens(Flags(kOne | kFour)), "one four");
    EXPECT_EQ(kFlags.lookupTokens("four one"), kOne | kFour);
    EXPECT_EQ(kFlags.lookupTokens("  four   one "), kOne | kFour);
    EXPECT_EQ(kFlags.lookupTokens(kFlags.asTokens(Flags(kTwo | kFour))), kTwo | kFour);
    // No bit is set here, so there is nothing to split into tokens and the name of the zero value
    // is used.
    EXPECT_EQ(kFlags.asTokens(kNone), "none");
    // A bit without a name is written with the default's name.
    EXPECT_EQ(kFlags.asTokens(Flags(kSixteen | kOne)), "one none");
    EXPECT_EQ(kFlags.lookupTokens(""), kNone);

    // No pair for the default: values without a name cannot be written.
    const XMLPutEnum<int> colours(kColourNames, 0);
    EXPECT_STREQ(colours.lookup(2), "green");
    EXPECT_EQ(colours.lookup("blue"), 0);
    // The default itself is written as nothing even though it has no name, whereas 3 and 4 below
    // throw.
    EXPECT_EQ(colours.asTokens(0), "");
    try {
        colours.lookup(3);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unknown value for attribute");
    }
    EXPECT_THROW(colours.asTokens(4), std::runtime_error);
}

TEST(ZVXMLNames, AttributeNamesBothWays)
{
    ASSERT_EQ(ZVXMLAttributeNameCount(), 356u);
    int named = 0;
    // Covers the tags below 0x8000, where object tags begin. Tag 0 is skipped because it is the
    // answer for an unknown name.
    for (unsigned tag = 1; tag < 0x8000; ++tag) {
        const std::string& name = ZVXMLAttributeName(static_cast<std::uint16_t>(tag));
        // Made-up names are "attrib" plus four hex digits, 6 + 4 = 10 characters. They work in one
        // direction only: looking one up gives 0.
        if (name.rfind("attrib", 0) == 0 && name.size() == 10) {
            EXPECT_EQ(ZVXMLAttributeID(name), 0) << name;
            continue;
        }
        ++named;
        // Since every named tag must come back from its own name, two tags sharing a name would
        // fail here.
        EXPECT_EQ(ZVXMLAttributeID(name), tag) << name;
    }
    EXPECT_EQ(named, 356);

    EXPECT_EQ(ZVXMLAttributeName(0x0200), "p");
    EXPECT_EQ(ZVXMLAttributeName(0x080C), "CaptionJustification");
    EXPECT_EQ(ZVXMLAttributeName(0x1FF1), "PageDefinition");
    EXPECT_EQ(ZVXMLAttributeName(0x0A12), "attrib0a12");
    // Equal addresses show that a made-up name is stored once and reused, not built afresh for a
    // second call.
    EXPECT_EQ(&ZVXMLAttributeName(0x7123), &ZVXMLAttributeName(0x7123));
    EXPECT_EQ(ZVXMLAttributeID("Charge"), 0x0421);
    EXPECT_EQ(ZVXMLAttributeID("charge"), 0);
    EXPECT_EQ(ZVXMLAttributeID(""), 0);
}

TEST(ZVXMLNames, ElementNames)
{
    const ZVXMLObjectIDTranslator& names = ZVXMLObjectIDTranslator::Get();
    for (unsigned tag = 0x8000; tag <= 0x802F; ++tag) {
        const char* name = ZVXMLElementName(static_cast<std::uint16_t>(tag));
        // The one gap in this range. Its placeholder name must not be looked up, because "unknown"
        // reads as 0x8FFF, the answer for unrecognised names.
        if (tag == 0x8012) {
            EXPECT_STREQ(name, "unknown");
            continue;
        }
        EXPECT_EQ(names.XMLObjectID(name), tag) << name;
    }
    EXPECT_EQ(names.XMLObjectID("regnum"), 0x800C);
    EXPECT_EQ(names.XMLObjectID("unknown"), 0x8FFF);
    EXPECT_EQ(names.XMLObjectID("zvxml"), 0x8FFF);
    EXPECT_EQ(names.XMLObjectID("s"), 0x8FFF);
}

TEST(ZVXMLNumberText, ConversionsSaturate)
{
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* text;
        double scale;
        std::int32_t expected;
    };
    // The fraction is cut toward zero: -0.00001 * 65536 is about -0.66 and gives 0. At the limits,
    // 32768 * 65536 is 2^31, one too many, and saturates, while -32768 lands exactly on the
    // minimum. Text after the number is ignored, and text without a number gives 0.
    const Case scaled[] = {
        {"1.5", 65536, 98304}, {" -2", 65536, -131072},  {"1e300", 65536, kMax}, {"-1e300", 65536, kMin},
        {"nan", 65536, 0},     {"-inf", 16777216, kMin}, {"12abc", 1, 12},       {"abc", 65536, 0},
        {"", 65536, 0},        {"-0.00001", 65536, 0},   {"32768", 65536, kMax}, {"-32768", 65536, kMin},
    };
    for (const Case& c : scaled)
        EXPECT_EQ(ZVXMLTextToScaled<std::int32_t>(c.text, c.scale), c.expected) << c.text;

    EXPECT_EQ(ZVXMLTextToInteger<std::int32_t>("99999999999999999999999"), kMax);
    EXPECT_EQ(ZVXMLTextToInteger<std::int32_t>("-99999999999"), kMin);
    EXPECT_EQ(ZVXMLTextToInteger<std::int32_t>("  -12.7x"), -12);
    EXPECT_EQ(ZVXMLTextToInteger<std::int32_t>("x12"), 0);
    EXPECT_EQ(ZVXMLTextToInteger<std::uint16_t>("70000"), 65535);
    EXPECT_EQ(ZVXMLTextToInteger<std::uint16_t>("-5"), 0);
    EXPECT_EQ(ZVXMLTextToInteger<std::uint16_t>("+12"), 12);
    // 2.0 * 255 is 510, and 510 * 257 = 131070 is twice the 16-bit maximum. Saturating gives full
    // scale, where a wrapped value would be 65534.
    EXPECT_EQ(ZVXSaturate<std::uint16_t>(std::trunc(2.0 * 255.0) * 257), 65535);
    EXPECT_EQ(ZVXSaturate<std::uint16_t>(std::nan("")), 0);
    EXPECT_EQ(ZVXSaturate<std::int64_t>(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_DOUBLE_EQ(ZVXMLTextToDouble("0.5020"), 0.502);
}

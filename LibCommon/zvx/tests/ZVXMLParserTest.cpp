/*
 * Runs ZVXML texts through the parser and inspects the object tree, in some tests writing a tree
 * first and reading it back. Most tests use Parse, which takes the document over from the parser;
 * others keep the parser to look at errors or ownership. Bad input ends in three ways: misplaced
 * or unknown elements are skipped silently, malformed XML makes parseString return 0, and
 * misplaced tables or unreadable attribute values throw.
 */
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HexBytes.h"
#include "XMLDataSink.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXMLNames.h"
#include "ZVXMLParser.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "ZVXTextEOL.h"
#include "ZVXUnknownObject.h"

namespace {

// The document of a complete ZVXML text; fails the test when the text does not parse.
std::unique_ptr<ZVXDocument> Parse(const std::string& text)
{
    // The parser owns the tree and is destroyed when this function returns, so the document has to
    // be released. A failed EXPECT_EQ does not stop the test, and the result can be null, so
    // callers check it.
    ZVXMLParser parser;
    EXPECT_EQ(parser.parseString(text.c_str()), 1) << text;
    return std::unique_ptr<ZVXDocument>(parser.ReleaseDocument());
}

std::string WriteXML(const ZVXObject& root, EOLIndex eol = kDefaultEOL)
{
    std::ostringstream out;
    XMLDataSink sink(out, eol);
    ZVXMLWriteDocument(sink, root);
    return out.str();
}

std::vector<ZVXColor> Colors(const ZVXDocument& document) { return document.colorTable.Colors(); }

const ZVXText* TextWithID(const ZVXDocument& document, std::int32_t id)
{
    // Gives null both when the id is missing and when it belongs to something other than a text,
    // so tests assert before dereferencing.
    return dynamic_cast<const ZVXText*>(document.FindByIDRecursive(id));
}

TEST(ZVXMLParser, ColorTableReplacesTheStoredColors)
{
    const auto document = Parse("<ZVXML><colortable><color r=\"1\" g=\"0\" b=\"0\"/></colortable></ZVXML>");
    ASSERT_NE(document, nullptr);
    // Black and white come first without being in the text, so the first color read lands at index
    // 2. A component of 1 becomes 0xFFFF.
    const std::vector<ZVXColor> expected = {{0, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0, 0}};
    EXPECT_EQ(Colors(*document), expected);
}

TEST(ZVXMLParser, FontTablesAddTheirFontsInDocumentOrder)
{
    const auto document = Parse("<ZVXML>"
                                "<fonttable><font id=\"3\" charset=\"iso-8859-1\" name=\"Arial\"/></fonttable>"
                                "<fonttable><font id=\"4\" charset=\"x-mac-roman\" name=\"Times\"/>"
                                "<font id=\"5\" name=\"Symbol\"/></fonttable>"
                                "</ZVXML>");
    ASSERT_NE(document, nullptr);
    // Fonts from both tables end up in one list. The charset iso-8859-1 maps to code page 1252,
    // x-mac-roman to 10000, and a font without one gets 0.
    const std::vector<ZVXFontTableEntry> expected = {
        {3, ZVXCharSet(1252), "Arial"}, {4, ZVXCharSet(10000), "Times"}, {5, ZVXCharSet(0), "Symbol"}};
    EXPECT_EQ(document->fontTable.Fonts(), expected);
}

// Elements that are not where they belong, and names that are not the format's, are swallowed
// with everything inside them, objects included.
TEST(ZVXMLParser, ElementsOutOfPlaceAreSwallowed)
{
    const auto document = Parse("<ZVXML>"
                                "<other><fragment id=\"3\"><n id=\"4\"/></fragment></other>"
                                "<unknown><page id=\"5\"/></unknown>"
                                "<font id=\"1\" name=\"Lost\"/><color r=\"1\"/>"
                                "<colortable><font id=\"2\" name=\"Lost\"/><page id=\"6\"/></colortable>"
                                "<fonttable><color r=\"1\"/></fonttable>"
                                "<page id=\"7\"><t id=\"8\"><s>a<b>lost</b>c</s></t></page>"
                                "</ZVXML>");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Children().size(), 1u);
    EXPECT_NE(dynamic_cast<ZVXPage*>(document->FindByID(7)), nullptr);
    EXPECT_TRUE(document->fontTable.empty());
    EXPECT_EQ(document->colorTable.size(), 2u);
    ASSERT_NE(TextWithID(*document, 8), nullptr);
    // Only the b element and its text vanish; the run goes on with c.
    EXPECT_EQ(TextWithID(*document, 8)->text.Text(), "ac");
}

TEST(ZVXMLParser, TablesOutsideTheDocumentAreRefused)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Unlike a stray font or color, a table in the wrong place is an error, even when empty or
    // when it is the root.
    const Case cases[] = {
        {"<ZVXML><page><colortable/></page></ZVXML>", "colortable not contained in a document"},
        {"<ZVXML><page><t><fonttable/></t></page></ZVXML>", "fonttable not contained in a document"},
        {"<colortable/>", "colortable not contained in a document"},
        {"<page><fonttable/></page>", "fonttable not contained in a document"},
    };
    for (const Case& c : cases) {
        ZVXMLParser parser;
        try {
            parser.parseString(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error) << c.text;
        }
    }
}

TEST(ZVXMLParser, RepresentAddsThePropertyToADrawnObject)
{
    struct Case {
        const char* element;
        std::vector<ZVXPropRep> expected;
    };
    // An entry needs a usable object id and a known attribute, in either order; 0x0421 is Charge.
    // If one is missing, unknown or negative, nothing is added and the parse still succeeds.
    const Case cases[] = {
        {"<represent object=\"12\" attribute=\"Charge\"/>", {{12, 0x0421}}},
        {"<represent attribute=\"Charge\" object=\"12\" other=\"x\"/>", {{12, 0x0421}}},
        {"<represent object=\"12\" attribute=\"Bogus\"/>", {}},
        {"<represent object=\"12\"/>", {}},
        {"<represent attribute=\"Charge\"/>", {}},
        {"<represent object=\"-1\" attribute=\"Charge\"/>", {}},
        // An unnamed tag, as it is written.
        {"<represent object=\"12\" attribute=\"attrib7123\"/>", {{12, 0x7123}}},
    };
    for (const Case& c : cases) {
        const auto document =
            Parse(std::string("<ZVXML><page id=\"1\"><t id=\"2\">") + c.element + "</t></page></ZVXML>");
        ASSERT_NE(document, nullptr);
        const ZVXText* text = TextWithID(*document, 2);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->RepresentedProperties(), c.expected) << c.element;
    }
    // Inside an object that is not drawn it does nothing.
    const auto document = Parse("<ZVXML><page id=\"1\"><represent object=\"12\" attribute=\"Charge\"/>"
                                "</page></ZVXML>");
    EXPECT_NE(document, nullptr);
}

// A run's characters are converted with its font in the document's table; without the font
// they stay as read.
TEST(ZVXMLParser, StyledRunsAreConvertedWithTheirFont)
{
    // The three texts hold the same two characters, six bytes in UTF-8. Text 2 names font 1, which
    // is in the table; text 3 names font 2, which is not; text 4 names none.
    const auto document = Parse("<ZVXML>"
                                "<fonttable><font id=\"1\" charset=\"shift_jis\" name=\"Osaka\"/></fonttable>"
                                "<page><t id=\"2\"><s font=\"1\" size=\"12\">\xE6\x97\xA5\xE6\x9C\xAC</s></t>"
                                "<t id=\"3\"><s font=\"2\" size=\"12\">\xE6\x97\xA5\xE6\x9C\xAC</s></t>"
                                "<t id=\"4\"><s>\xE6\x97\xA5\xE6\x9C\xAC</s></t></page>"
                                "</ZVXML>");
    ASSERT_NE(document, nullptr);
    ASSERT_NE(TextWithID(*document, 2), nullptr);
    EXPECT_EQ(ToHex(TextWithID(*document, 2)->text.Text()), "93 FA 96 7B");
    ASSERT_EQ(TextWithID(*document, 2)->text.Styles().size(), 1u);
    // Sizes are held in twentieths of a point: 12 * 20 = 240.
    EXPECT_EQ(TextWithID(*document, 2)->text.Styles()[0].size, 240);
    EXPECT_EQ(TextWithID(*document, 3)->text.Text(), "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(TextWithID(*document, 4)->text.Text(), "\xE6\x97\xA5\xE6\x9C\xAC");
}

// Raw attributes of tags without a name are written "attrib" and four lower-case digits; that
// exact form reads back, any other name without a tag is dropped.
TEST(ZVXMLParser, GeneratedAttributeNamesReadBack)
{
    // Only attrib7123 qualifies. Of the rest, 0008 is a tag with a name, 7ABC has upper-case
    // digits, 8001 and 0000 are not accepted as tags, 123 and 01234 have the wrong number of
    // digits, and xattrib7124 has a letter in front.
    const auto document = Parse("<ZVXML attrib7123=\"|x|0AFF\" attrib0008=\"|x|01\" attrib7ABC=\"|x|02\""
                                " attrib8001=\"|x|03\" attrib0000=\"|x|04\" attrib123=\"|x|05\""
                                " attrib01234=\"|x|06\" xattrib7124=\"|x|07\"/>");
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->RawAttributes(), nullptr);
    EXPECT_EQ(document->RawAttributes()->size(), 1u);
    const ZVXAttribute* raw = document->GetAttribute(ZVXDatumID(0x7123));
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(ToHex(std::string(reinterpret_cast<const char*>(raw->GetData()), raw->GetLength())), "0A FF");
    EXPECT_TRUE(document->name.Text().empty());

    ZVXMLParser parser;
    // The parser's lookup also decodes the generated form, which ZVXMLAttributeID does not. A tag
    // that has a name must be written by it, so attrib0421 gives 0 although Charge is 0x0421.
    EXPECT_EQ(parser.getAttributeID("attrib7123"), 0x7123);
    EXPECT_EQ(parser.getAttributeID("Charge"), 0x0421);
    EXPECT_EQ(parser.getAttributeID("attrib0421"), 0);
    EXPECT_EQ(ZVXMLAttributeID("attrib7123"), 0);
}

// Line breaks in attribute values survive a round trip; element content keeps the end-of-line
// rule, under which its reader restores them.
TEST(ZVXMLParser, LineBreaksInAttributeValuesSurvive)
{
    // XML parsers turn a raw line break in an attribute value into a space, so a break must be
    // written escaped to come back. The comment holds a lone CR and the header a CRLF; both must
    // return unchanged whichever ending the sink uses.
    for (const EOLIndex eol : {kEOL_CR, kEOL_LF, kEOL_CRLF}) {
        ZVXDocument document(0);
        document.comment = ZVXString("a\rb");
        auto* page = document.AddChild(std::make_unique<ZVXPage>(1));
        page->Header = ZVXString("x\r\ny");
        page->AddChild(std::make_unique<ZVXText>(2, "one\rtwo"));
        const auto back = Parse(WriteXML(document, eol));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->comment.Text(), "a\rb");
        const auto* pageBack = dynamic_cast<const ZVXPage*>(back->FindByID(1));
        ASSERT_NE(pageBack, nullptr);
        EXPECT_EQ(pageBack->Header.Text(), "x\r\ny");
        ASSERT_NE(TextWithID(*back, 2), nullptr);
        EXPECT_EQ(TextWithID(*back, 2)->text.Text(), "one\rtwo");
    }
}

// The format has no way to name an unknown object's tag, so it is written as "unknown" and
// lost on reading.
TEST(ZVXMLParser, UnknownObjectsAreLostInZVXML)
{
    ZVXDocument document(0);
    auto* unknown = document.AddChild(std::make_unique<ZVXUnknownObject>(0x8123, 9));
    // The node sits inside the unknown object to show that the loss takes its children along,
    // while the page beside it survives.
    unknown->AddChild(std::make_unique<ZVXNode>(10));
    document.AddChild(std::make_unique<ZVXPage>(1));
    const std::string text = WriteXML(document);
    EXPECT_NE(text.find("<unknown"), std::string::npos);
    const auto back = Parse(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Children().size(), 1u);
    EXPECT_NE(back->FindByID(1), nullptr);
    EXPECT_EQ(back->FindByIDRecursive(10), nullptr);
}

TEST(ZVXMLParser, OnlyADocumentIsReleased)
{
    // A fragment parses as a root, but both document calls then give null and the tree stays with
    // the parser.
    ZVXMLParser fragment;
    ASSERT_EQ(fragment.parseString("<fragment id=\"3\"><n id=\"4\"/></fragment>"), 1);
    EXPECT_EQ(fragment.GetDocument(), nullptr);
    EXPECT_EQ(fragment.ReleaseDocument(), nullptr);
    EXPECT_NE(fragment.Root(), nullptr);  // kept, and deleted with the parser

    ZVXMLParser parser;
    ASSERT_EQ(parser.parseString("<ZVXML id=\"4\"/>"), 1);
    ZVXDocument* document = parser.GetDocument();
    ASSERT_NE(document, nullptr);
    // GetDocument only lends the pointer, while ReleaseDocument passes ownership. The parser must
    // then forget the tree, or it would be deleted twice, so a second release gives null.
    std::unique_ptr<ZVXDocument> taken(parser.ReleaseDocument());
    EXPECT_EQ(taken.get(), document);
    EXPECT_EQ(taken->GetID(), 4);
    EXPECT_EQ(parser.Root(), nullptr);
    EXPECT_EQ(parser.ReleaseDocument(), nullptr);
}

TEST(ZVXMLParser, MalformedTextFailsWithExpatsErrorAndLine)
{
    ZVXMLParser parser;
    EXPECT_EQ(parser.parseString("<ZVXML>\n<page id=\"1\">\n<t id=\"2\"><s>x</t>\n</page></ZVXML>"), 0);
    EXPECT_STREQ(XML_ErrorString(parser.XML_GetErrorCode()), "mismatched tag");
    EXPECT_EQ(parser.XML_GetCurrentLineNumber(), 3u);
    // What was built so far stays with the parser, which deletes it.
    EXPECT_NE(parser.GetDocument(), nullptr);

    // An attribute reader's exception leaves the parse call.
    ZVXMLParser failing;
    // The XML is well formed; the trouble is the value |x|0, whose single hex digit is only half a
    // byte. Such an error throws instead of returning 0, so callers must handle both ways of
    // failing.
    EXPECT_THROW(failing.parseString("<ZVXML><page><n Charge=\"1\" attrib7123=\"|x|0\"/></page></ZVXML>"),
                 std::runtime_error);
}

}  // namespace

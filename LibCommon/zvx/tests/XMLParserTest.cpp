/*
 * Feeds short ZVXML texts, and in one test hand-made attribute arrays, to an XMLParser subclass,
 * then inspects the object tree the parser holds. The factory of the subclass makes recording
 * objects for four tags, and these log the attributes, character data and finishing call they
 * receive. The tree belongs to the parser until TakeRoot hands it over, so the pointers that Root
 * and Child return are only borrowed. The later tests cover what remains of the tree when parsing
 * throws, fails or is refused for its depth.
 */
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "XMLParser.h"
#include "ZVXMLNames.h"
#include "ZVXObject.h"
#include "ZVXText.h"

namespace {

// Records what the parser hands it.
class Recording : public ZVXObject {
public:
    Recording(std::uint16_t tag, std::int32_t id)
        : ZVXObject(tag, id)
        , m_tag(tag)
    {
    }
    static std::unique_ptr<ZVXObject> Create(std::uint16_t tag, std::int32_t id)
    {
        return std::make_unique<Recording>(tag, id);
    }

    std::string XMLObjectName() const override { return ZVXMLElementName(m_tag); }
    std::unique_ptr<ZVXObject> Clone() const override { return std::make_unique<Recording>(*this); }
    std::uint16_t GetTag() const override { return m_tag; }
    // The tag is logged in decimal, so the attribute "p" (0x0200) appears as "512=1 2". The call
    // is then passed on to the base class, so that the log is an addition to the normal storing
    // and not a replacement for it.
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override
    {
        log.push_back(std::to_string(tag) + "=" + value);
        ZVXObject::XMLStoreAttribute(tag, value);
    }
    // Appends rather than assigns, because expat may deliver one run of text in several calls, and
    // text before and after a child element comes separately in any case.
    void XMLStoreCharacterData(const std::string& text) override { characters += text; }
    void FinishReading() override { finished = true; }

    std::vector<std::string> log;
    std::string characters;
    bool finished = false;

private:
    std::uint16_t m_tag;
};

// The exchange element names; attribute names of the format; the "Z" attribute (0x000A) is
// refused by IgnoreTag. Objects of the document, page, fragment and node tags are Recording.
class TestParser : public XMLParser {
public:
    TestParser()
        : XMLParser(&ZVXMLObjectIDTranslator::Get())
    {
        // Tags left out here have no factory in this parser; ObjectOfAnUnregisteredTagIsKept
        // relies on 0x8006 being one of them.
        for (std::uint16_t tag : {0x8000, 0x8001, 0x8003, 0x8004})
            m_factory.AddFactory(tag, &Recording::Create);
    }
    std::uint16_t getAttributeID(const XML_Char* name) const override { return ZVXMLAttributeID(name); }
    bool IgnoreTag(std::uint16_t tag, const ZVXObject*) const override { return tag == 0x000A; }

    // Hides the base method to spare the tests a cast. The static_cast holds only while the root
    // element has one of the four registered tags.
    Recording* Root() const { return static_cast<Recording*>(XMLParser::Root()); }
};

// Steps through the contained objects of one tag and returns the one at the zero-based index, or
// null when there are fewer. The parent must not be null, and the tag must be one registered with
// Recording, since the cast is unchecked.
Recording* Child(const ZVXObject* parent, std::uint16_t tag, std::size_t index = 0)
{
    auto range = parent->ContainedObjects(ZVXDatumID(tag));
    auto it = range.begin();
    for (std::size_t i = 0; i < index && it != range.end(); ++i)
        ++it;
    return it == range.end() ? nullptr : static_cast<Recording*>(it->second);
}

}  // namespace

TEST(XMLParser, BuildsObjectsFromKnownElements)
{
    TestParser parser;
    ASSERT_EQ(parser.parseString("<ZVXML id=\"9\" Name=\"doc\" Bogus=\"1\" Z=\"3\">\n"
                                 "  <page id=\"2\"><fragment>"
                                 "<n id=\"10\" p=\"1 2\"/><n id=\"11\"/></fragment></page>\n"
                                 "</ZVXML>"),
              1);
    Recording* root = parser.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetTag(), 0x8000);
    EXPECT_EQ(root->GetID(), 9);
    // Unknown names and refused tags are dropped; "id" gives the id only.
    EXPECT_EQ(root->log, std::vector<std::string>{"8=doc"});
    // The line break and two spaces before the page element, then the line break after it, joined.
    // White space is thus handed on unchanged.
    EXPECT_EQ(root->characters, "\n  \n");
    EXPECT_TRUE(root->finished);

    Recording* page = Child(root, 0x8001);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetID(), 2);
    Recording* fragment = Child(page, 0x8003);
    ASSERT_NE(fragment, nullptr);
    Recording* first = Child(fragment, 0x8004, 0);
    Recording* second = Child(fragment, 0x8004, 1);
    // Stops here if either node is absent, because the lines below dereference both.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetID(), 10);
    EXPECT_EQ(first->log, std::vector<std::string>{"512=1 2"});
    EXPECT_EQ(second->GetID(), 11);
    EXPECT_TRUE(first->finished && second->finished && fragment->finished && page->finished);

    // Ownership moves to the unique_ptr, which frees the tree at the end of the test. The parser
    // must then hold no root, or the tree would be freed twice.
    std::unique_ptr<ZVXObject> taken(parser.TakeRoot());
    EXPECT_EQ(taken.get(), root);
    EXPECT_EQ(parser.XMLParser::Root(), nullptr);
}

TEST(XMLParser, TextElementsReachTheirObjectAsInTheDocumentReader)
{
    // The characters of "s" elements are appended to the innermost object, styled ones converted
    // as the document reader converts them (a font no table holds: Mac Roman, where 8E is é);
    // one inside an element that is swallowed is swallowed with it.
    class TextParser : public XMLParser {
    public:
        TextParser()
            : XMLParser(&ZVXMLObjectIDTranslator::Get())
        {
            m_factory.AddFactory(kZVXObj_Text, [](std::uint16_t, std::int32_t id) -> std::unique_ptr<ZVXObject> {
                return std::make_unique<ZVXText>(id);
            });
        }
        std::uint16_t getAttributeID(const XML_Char* name) const override { return ZVXMLAttributeID(name); }
    } parser;
    // The last "s" holds the two UTF-8 bytes of é, which become the single byte 8E. The text
    // "lost" sits inside the unknown element "x" and must leave no trace.
    ASSERT_EQ(parser.parseString("<t><s>CH4</s><x><s>lost</s></x><s font=\"3\" size=\"10\">\xC3\xA9</s></t>"), 1);
    const auto* text = dynamic_cast<const ZVXText*>(parser.Root());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text.Text(), "CH4\x8E");
    ASSERT_EQ(text->text.Styles().size(), 1u);
    // The style starts after the three characters of "CH4", which come from an "s" without
    // attributes and add no style of their own.
    EXPECT_EQ(text->text.Styles()[0].startChar, 3);
    EXPECT_EQ(text->text.Styles()[0].font, 3);
}

TEST(XMLParser, FirstIdGivesTheIdAndBothAreSkipped)
{
    // Well-formed XML cannot repeat an attribute, but a subclass may pass any array.
    TestParser parser;
    // Names and values alternate and a null pointer ends the array, as expat passes them. The
    // first id, 7, wins; the second neither replaces it nor reaches the log.
    const XML_Char* attributes[] = {"Name", "a", "id", "7", "id", "8", "Comment", "b", nullptr};
    parser.startZVXObject(0x8004, attributes);
    ASSERT_NE(parser.Root(), nullptr);
    EXPECT_EQ(parser.Root()->GetID(), 7);
    EXPECT_EQ(parser.Root()->log, (std::vector<std::string>{"8=a", "9=b"}));

    TestParser huge;
    const XML_Char* hugeID[] = {"id", "99999999999", nullptr};
    huge.startZVXObject(0x8004, hugeID);
    // An id too large for 32 bits is held at the largest value and does not wrap round.
    EXPECT_EQ(huge.Root()->GetID(), 2147483647);
}

TEST(XMLParser, KnownElementsInsideUnknownOnesJoinTheInnermostObject)
{
    TestParser parser;
    // The text stands directly inside "n", but "wrapper" is still open around it, and that decides
    // where character data goes.
    ASSERT_EQ(parser.parseString("<ZVXML><wrapper><n id=\"1\">text<s/></n></wrapper></ZVXML>"), 1);
    Recording* root = parser.Root();
    ASSERT_NE(root, nullptr);
    Recording* node = Child(root, 0x8004);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetID(), 1);
    // Character data inside an unknown element goes to its handler, which drops it.
    EXPECT_EQ(node->characters, "");

    // An unknown root element: its known children still start objects.
    TestParser unknownRoot;
    ASSERT_EQ(unknownRoot.parseString("<wrapper><n id=\"4\"/></wrapper>"), 1);
    ASSERT_NE(unknownRoot.Root(), nullptr);
    EXPECT_EQ(unknownRoot.Root()->GetID(), 4);
}

TEST(XMLParser, ObjectOfAnUnregisteredTagIsKept)
{
    TestParser parser;
    ASSERT_EQ(parser.parseString("<ZVXML><t id=\"3\" Text=\"x\"/></ZVXML>"), 1);
    // Child cannot be used here: without a factory for 0x8006 the object is no Recording, and the
    // cast in Child would be invalid.
    auto range = parser.Root()->ContainedObjects(ZVXDatumID(0x8006));
    ASSERT_EQ(range.size(), 1u);
    EXPECT_EQ(range.begin()->second->GetID(), 3);
    EXPECT_NE(range.begin()->second->GetAttribute(ZVXDatumID(0x0700)), nullptr);
}

TEST(XMLParser, DocumentWithExternalDefinitionIsRead)
{
    TestParser parser;
    EXPECT_EQ(parser.parseString("<!DOCTYPE ZVXML SYSTEM \"x.dtd\"><ZVXML/>"), 1);
    EXPECT_NE(parser.Root(), nullptr);
}

TEST(XMLParser, ReaderExceptionsReachTheCaller)
{
    TestParser parser;
    try {
        // Three hex digits cannot form whole bytes, so storing the Name of the first "n" throws in
        // the middle of the parse.
        parser.parseString("<ZVXML><n Name=\"|x|ABC\"/><n/></ZVXML>");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "hex strings must have an even number of characters");
    }
    // What was built so far stays with the parser and goes with it.
    ASSERT_NE(parser.Root(), nullptr);
    // The exception came before the first "n" had joined the root, and the second "n" was never
    // reached.
    EXPECT_FALSE(parser.Root()->HasChildren());
}

TEST(XMLParser, MalformedTextFailsAndKeepsThePartialTree)
{
    TestParser parser;
    // Bad XML is reported by the return value 0 and an error code, not by an exception. The
    // unclosed "n" is still found under the root, so an object joins its parent at its start tag
    // and not at its end tag.
    EXPECT_EQ(parser.parseString("<ZVXML><n></ZVXML>"), 0);
    EXPECT_EQ(parser.XML_GetErrorCode(), XML_ERROR_TAG_MISMATCH);
    ASSERT_NE(parser.Root(), nullptr);
    EXPECT_NE(Child(parser.Root(), 0x8004), nullptr);
}

TEST(XMLParser, DeepNestingIsRefused)
{
    constexpr int kDepth = 100000;
    std::string text;
    // One level takes seven characters, three to open and four to close, so eight per level avoids
    // any reallocation.
    text.reserve(kDepth * 8);
    for (int i = 0; i < kDepth; ++i)
        text += "<n>";
    for (int i = 0; i < kDepth; ++i)
        text += "</n>";
    TestParser parser;
    try {
        parser.parseString(text.c_str());
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ZVX objects nested too deeply");
    }
    int depth = 0;
    // Follows the first child down from the root, counting the root as level 1. Equality with the
    // limit shows that the deepest permitted object was kept and the next one never attached.
    for (const ZVXObject* o = parser.Root(); o; o = o->HasChildren() ? o->Children().begin()->second : nullptr)
        ++depth;
    EXPECT_EQ(depth, static_cast<int>(ZVXObject::kMaxReadDepth));

    // Unknown elements nest without limit: their handlers are a flat stack.
    std::string swallowed = "<ZVXML>";
    for (int i = 0; i < kDepth; ++i)
        swallowed += "<x>";
    for (int i = 0; i < kDepth; ++i)
        swallowed += "</x>";
    swallowed += "</ZVXML>";
    TestParser deepUnknown;
    EXPECT_EQ(deepUnknown.parseString(swallowed.c_str()), 1);
}

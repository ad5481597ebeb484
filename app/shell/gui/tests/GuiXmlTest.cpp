/*
 * Checks the XML layer from text upwards: parsing into nodes, reading nodes by dotted path, and
 * handing a node to an object through Load. Root supplies the first element for tests that start
 * from a node, while the parser tests use LiteXMLParser directly. Recorder logs the calls Load
 * makes on it, so a test can compare their order and see which parts the base class kept for
 * itself.
 */
#include "GuiXml.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The parser is released on return, so the node has to stay usable without it. Text that does not
// parse has no first element and gives null.
std::shared_ptr<LiteXMLNode> Root(const std::string& text)
{
    const std::shared_ptr<LiteXMLParser> parser = LiteXMLParser::SCreate(text);
    return parser->GetNthElement(0);
}

// Records what Load hands an object, in order.
class Recorder : public XMLBasedObject {
public:
    bool SetProperty(const std::string& name, const std::string& value) override
    {
        // The base class goes first: what it takes, such as uniqueID, is not logged. The rest is
        // logged and refused with false, which does not stop Load.
        if (XMLBasedObject::SetProperty(name, value))
            return true;
        events.push_back("attr " + name + "=" + value);
        return false;
    }
    bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) override
    {
        if (XMLBasedObject::AddSubelement(element))
            return true;
        events.push_back("child " + element->GetName());
        return false;
    }
    bool SetContent(const std::optional<std::string>& content) override
    {
        // Logged before the base class sees it; a "?" would reveal a call without content.
        events.push_back("content " + content.value_or("?"));
        return XMLBasedObject::SetContent(content);
    }
    bool Complete(const LiteXMLNode&) override
    {
        events.push_back("complete");
        return true;
    }
    std::vector<std::string> events;
};

TEST(GuiXml, PathsReachNestedElementsAndAttributesByIndex)
{
    const auto root = Root(R"(<Root title="">
        <Menu><Item title="first"/><Item title="second"/><Separator/><Item/></Menu>
        <Menu><Item title="other"/></Menu>
        <item:3 name="colon"/>
      </Root>)");
    ASSERT_TRUE(root);
    // Indexes after "::" count from 0, and a piece without one means the first match. A path that
    // leads nowhere returns the default passed in.
    EXPECT_EQ(root->GetProperty("Menu.Item::1.title", "x"), "second");
    EXPECT_EQ(root->GetProperty("Menu::1.Item::1.title", "x"), "x");  // the second menu has one item
    EXPECT_EQ(root->GetProperty("Menu::1.Item.title", "x"), "other");
    EXPECT_EQ(root->GetProperty("Menu..Item..title.", "x"), "first");  // empty pieces are dropped
    EXPECT_EQ(root->GetProperty("title", "x"), "");  // present but empty
    EXPECT_EQ(root->GetProperty("missing", "x"), "x");
    EXPECT_EQ(root->GetProperty("", "x"), "x");
    EXPECT_EQ(root->GetProperty("..", "x"), "x");
    // Just the last piece is counted, and the pieces before it pick one element: three items in
    // the first menu, not four over both.
    EXPECT_EQ(root->CountElements("Menu.Item"), 3);
    EXPECT_EQ(root->CountElements("Menu::1.Item"), 1);
    EXPECT_EQ(root->CountElements("Menu"), 2);
    EXPECT_EQ(root->CountElements(""), 0);
    EXPECT_EQ(root->CountElements("Nothing.Item"), 0);
    // One colon is no index pair: the name loses its last character; "item:" and ":5" are names.
    EXPECT_EQ(root->GetProperty("ite:3.name", "x"), "x");
    // "Menux:1" loses its x but keeps the index, so it reads like "Menu::1" and finds the second
    // menu.
    EXPECT_EQ(root->GetProperty("Menux:1.Item.title", "x"), "other");
    EXPECT_EQ(root->GetProperty("item:3.name", "x"), "x");
}

TEST(GuiXml, TheReaderKeepsElementsOnlyAndTheLastTextPiece)
{
    const auto parser = LiteXMLParser::SCreate(std::string(R"(<?xml version="1.0"?>
        <!-- a comment --><?pi data?>
        <Root x="1" y="&amp;two">
          <Indented>
            <Child/>
          </Indented>
          <Split>a<Child/>b</Split>
          <Section><![CDATA[<raw>]]></Section>
        </Root>)"));
    ASSERT_TRUE(parser->Valid());
    // The declaration, the comment and the processing instruction are not counted.
    EXPECT_EQ(parser->CountSubElements(), 1);
    EXPECT_FALSE(parser->GetNthElement(1));
    const auto root = parser->GetNthElement(0);
    EXPECT_EQ(root->CountSubElements(), 3);
    EXPECT_FALSE(root->GetNthElement(3));
    // The line breaks and indentation around the child are not content.
    EXPECT_EQ(root->GetContent("Indented"), std::nullopt);
    EXPECT_EQ(root->GetContent("Split"), "b");
    EXPECT_EQ(root->GetContent("Section"), "<raw>");
    EXPECT_EQ(root->GetAttributeByTag("y"), "&two");
    // Names are case sensitive, and a missing attribute reads as an empty string.
    EXPECT_EQ(root->GetAttributeByTag("X"), "");
    EXPECT_EQ(root->CountAttributes(), 2);
}

TEST(GuiXml, MalformedOrMissingInputGivesAnEmptyDocument)
{
    // Nesting far deeper than any description is refused, not recursed into.
    std::string deep;
    // This text is well formed, so its depth alone must get it refused.
    for (int i = 0; i < 1000; ++i)
        deep += "<a>";
    for (int i = 0; i < 1000; ++i)
        deep += "</a>";
    for (const std::string& text : {std::string(), std::string("<Root>"), std::string("<a></b>"),
                                    std::string("not xml"), std::string("<a/><b/>"), deep}) {
        const auto parser = LiteXMLParser::SCreate(text);
        // Failure does not show in the pointer, so callers have to ask Valid().
        ASSERT_TRUE(parser);
        EXPECT_FALSE(parser->Valid()) << text.substr(0, 20);
        EXPECT_EQ(parser->CountSubElements(), 0);
    }
    const auto missing = LiteXMLParser::SCreate(std::shared_ptr<FileReference>());
    EXPECT_FALSE(missing->Valid());
}

TEST(GuiXml, LoadReadsContentAttributesChildrenThenCompletes)
{
    const auto node =
        Root(R"(<Item uniqueID="i1" other="v">text<Data key="k"><MajorTool>bondTool</MajorTool></Data><Odd/></Item>)");
    Recorder object;
    EXPECT_TRUE(object.Load(*node));
    EXPECT_EQ(object.GetUniqueID(), "i1");
    // uniqueID and Data are absent because the base class took them, Data as the auxiliary data
    // read below.
    EXPECT_EQ(object.events, (std::vector<std::string>{"content text", "attr other=v", "child Odd", "complete"}));
    ASSERT_TRUE(object.GetAuxData());
    EXPECT_EQ(object.GetAuxData()->GetProperty("key", "d"), "k");
    EXPECT_EQ(object.GetAuxData()->GetContent("MajorTool"), "bondTool");

    // White space alone between children is no content.
    Recorder blank;
    blank.Load(*Root("<Item>\n   <Odd/>\n</Item>"));
    EXPECT_EQ(blank.events, (std::vector<std::string>{"child Odd", "complete"}));
}

TEST(GuiXml, ValuesAndAuxiliaryData)
{
    struct Row {
        const char* text;
        bool boolean;
        int integer;
    };
    // Exactly "1" and "true" are true. Integers use the leading number, so "26px" gives 26, text
    // without one gives 0, and too large a number stops at 2147483647.
    for (const Row& row : {Row{"1", true, 1}, Row{"true", true, 0}, Row{"True", false, 0}, Row{"yes", false, 0},
                           Row{"", false, 0}, Row{"TRUE", false, 0}, Row{"26px", false, 26}, Row{"-3", false, -3},
                           Row{"px", false, 0}, Row{"  +7", false, 7}, Row{"99999999999", false, 2147483647}}) {
        EXPECT_EQ(XMLBasedObject::ValueToBoolean(row.text), row.boolean) << row.text;
        EXPECT_EQ(XMLBasedObject::ValueToInt(row.text), row.integer) << row.text;
    }

    const auto node = Root(R"(<Data key="node" other="o"/>)");
    // Values passed in go before the node's attributes, so the empty "key" hides "node", while
    // "other" still comes from the node.
    const auto data = AuxData::SCreate(node, {{"key", ""}}, std::string("&Open"), nullptr);
    EXPECT_EQ(data->GetProperty("key", "d"), "");  // a stored empty value wins
    EXPECT_EQ(data->GetProperty("other", "d"), "o");
    EXPECT_EQ(data->GetProperty("none", "d"), "d");
    EXPECT_EQ(data->GetText(), "Open");
    // Creation drops the ampersand from the text, but SetText stores it as given.
    data->SetText(std::string("&Open"));
    EXPECT_EQ(data->GetText(), "&Open");
    const auto bare = AuxData::SCreate(std::nullopt, {}, nullptr);
    EXPECT_EQ(bare->GetText(), std::nullopt);
    EXPECT_EQ(bare->GetProperty("key", "d"), "d");
    EXPECT_EQ(bare->GetContent("x"), std::nullopt);
    // A run of white space separates once, and none at the ends yields an empty piece.
    EXPECT_EQ(SplitXMLList(" a\tb\n\nc "), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace

/*
 * Pins down how CXmlDoc and CXmlNode write, read and search XML. The documents are built by hand
 * or parsed from strings, and Store's output is compared byte for byte, so a change of layout,
 * escaping or ordering shows up here. Other cases cover path parsing, character conversion,
 * malformed input and a stream that ends exactly on a block boundary. The helpers Stored and Open
 * stand in for file streams.
 */
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CXmlDoc.h"

namespace {

class XmlDocument : public ::testing::Test { };

// Checks Store's return value against expected and gives back the text in either case, as a
// failing Store may still have written something.
std::string Stored(const CXmlDoc& document, bool expected = true)
{
    std::ostringstream out;
    EXPECT_EQ(document.Store(out), expected);
    return out.str();
}

bool Open(CXmlDoc& document, const std::string& text)
{
    std::istringstream in(text);
    return document.Open(in);
}

}  // namespace

TEST_F(XmlDocument, StoredLayout)
{
    CXmlDoc document;
    CXmlNode* a = document.CreateRootNode("a");
    EXPECT_EQ(Stored(document), "<a/>\n");

    a->AddAttribute("b", "1 < 2 & 3");
    a->m_text = "x & \"y\"";
    // Quotes stay literal in element text, whereas the attribute case below expects them as
    // references.
    EXPECT_EQ(Stored(document), "<a b=\"1 &lt; 2 &amp; 3\">x &amp; \"y\"</a>\n");

    a->m_text.clear();
    a->m_attributes.clear();
    a->AddAttribute("q", "say \"hi\"\n'x'\r>");
    a->CreateChild("c");
    // In attribute values both kinds of quotes, line breaks and > are escaped, with three digits
    // for the numeric references. A child puts the tags on separate lines.
    EXPECT_EQ(Stored(document), "<a q=\"say &quot;hi&quot;&#010;&apos;x&apos;&#013;&gt;\">\n<c/>\n</a>\n");

    // Text and comments beside children: each on a line of its own.
    a->m_attributes.clear();
    a->m_text = "t";
    a->m_comments.push_back("note");
    EXPECT_EQ(Stored(document), "<a>\n<!-- note -->\nt\n<c/>\n</a>\n");

    // A root replaced, with a prefix, instructions in target order and a node without a name.
    CXmlNode* molecule = document.CreateRootNode("cml:molecule");
    EXPECT_EQ(molecule->m_prefix, "cml");
    EXPECT_EQ(molecule->m_name, "molecule");
    // Nothing is left after the colon, so this node has no name and is missing from the expected
    // output.
    molecule->CreateChild("x:");
    molecule->CreateChild("atom")->AddAttribute("id", "a1");
    document.AddInstruction("xml", "version=\"1.0\"");
    document.AddInstruction("abc", "d");
    // A second instruction with the same target does not replace the first: version="1.0" is what
    // gets stored.
    document.AddInstruction("xml", "ignored");
    EXPECT_EQ(Stored(document),
              "<?abc d?>\n<?xml version=\"1.0\"?>\n"
              "<cml:molecule>\n<atom id=\"a1\"/>\n</cml:molecule>\n");

    CXmlDoc empty;
    empty.AddInstruction("xml", "v");
    // Without a root Store reports failure, yet the instructions are already written.
    EXPECT_EQ(Stored(empty, false), "<?xml v?>\n");
}

TEST_F(XmlDocument, NestedElementsEndWithTheLineEndAsked)
{
    CXmlDoc document;
    document.AddInstruction("xml", "version=\"1.0\"");
    CXmlNode* root = document.CreateRootNode("a");
    CXmlNode* child = root->CreateChild("b");
    child->m_comments.push_back("c");
    child->CreateChild("d");
    // An element with text alone stays on one line, while b, with a comment and a child, is spread
    // over several.
    root->CreateChild("e")->m_text = "t";
    for (const auto& [eol, text] :
         std::vector<std::pair<EOLIndex, std::string>>{{kEOL_CRLF, "\r\n"}, {kEOL_CR, "\r"}}) {
        std::ostringstream out;
        ASSERT_TRUE(document.Store(out, eol));
        // Each | stands for one line end and is replaced by the sequence under test.
        std::string expected = "<?xml version=\"1.0\"?>|<a>|<b>|<!-- c -->|<d/>|</b>|<e>t</e>|</a>|";
        // The search resumes behind the inserted text, so a replacement is not scanned again.
        for (std::size_t at = expected.find('|'); at != std::string::npos; at = expected.find('|', at + text.size()))
            expected.replace(at, 1, text);
        // The size identifies the failing case: 2 for CRLF, 1 for CR.
        EXPECT_EQ(out.str(), expected) << text.size();
    }
}

TEST_F(XmlDocument, Lookups)
{
    CXmlDoc document;
    ASSERT_TRUE(Open(document,
                     "<?xml version=\"1.0\"?><?style a?><cml><molecule id=\"m1\">"
                     "<atomArray><atom id=\"a1\" elementType=\"C\"/><atom id=\"a2\"/>"
                     "</atomArray><bondArray/></molecule><molecule id=\"m2\"/></cml>"));
    const CXmlNode* root = document.Root();
    ASSERT_NE(root, nullptr);
    std::vector<const CXmlNode*> nodes;
    EXPECT_EQ(root->SelectChildNodes("molecule/atomArray/atom", nodes), 2);
    EXPECT_EQ(nodes[1]->GetAttribute("id"), "a2");
    // An absent attribute reads as an empty string, which is also why the search for an empty
    // title below matches the first molecule.
    EXPECT_EQ(nodes[1]->GetAttribute("elementType"), "");
    // Refills nodes with the two molecules, and the checks that follow rely on nodes[0] being m1
    // and nodes[1] being m2.
    EXPECT_EQ(root->GetChildNodes("molecule", nodes), 2);
    EXPECT_EQ(root->GetFirstChild("molecule", "id", "m2"), nodes[1]);
    EXPECT_EQ(root->GetFirstChild("molecule", "title", ""), nodes[0]);
    EXPECT_EQ(root->GetFirstChild("molecule", "id", "m3"), nullptr);
    EXPECT_EQ(root->SelectFirstChild("molecule/bondArray"), nodes[0]->m_children[1]);
    EXPECT_EQ(root->SelectFirstChild("molecule/none/atom"), nullptr);
    // One null entry serves as a marker: a search without matches must leave the vector's size
    // alone.
    nodes.assign(1, nullptr);
    EXPECT_EQ(root->SelectChildNodes("none/atom", nodes), 0);
    EXPECT_EQ(nodes.size(), 1u);

    std::string name, value;
    const CXmlNode* atom = root->SelectFirstChild("molecule/atomArray/atom");
    EXPECT_TRUE(atom->GetNthAttribute(0, name, value));
    // The id comes first in the text but elementType has index 0, so the index does not follow
    // document order.
    EXPECT_EQ(name + "=" + value, "elementType=C");
    EXPECT_FALSE(atom->GetNthAttribute(2, name, value));
    EXPECT_FALSE(atom->GetNthAttribute(-1, name, value));
    EXPECT_TRUE(document.GetNthInstruction(0, name, value));
    // The XML declaration is not counted among the instructions after Open, so style is the sole
    // entry and index 1 fails.
    EXPECT_EQ(name + " " + value, "style a");
    EXPECT_FALSE(document.GetNthInstruction(1, name, value));
    EXPECT_EQ(document.GetNthComment(0), "");
    EXPECT_EQ(document.GetNthNonComm(0), "");
    EXPECT_EQ(atom->GetNthComment(0), "");
}

// An empty part after the first position makes the count 0 and leaves the parts found before it. A
// leading slash gives an empty first part, a trailing one is ignored, and a backslash separates
// like a slash.
TEST_F(XmlDocument, Paths)
{
    struct Case {
        const char* path;
        int count;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"a//b", 0, {"a"}},      {"/a", 2, {"", "a"}}, {"a/b/", 2, {"a", "b"}},
        {"a\\b", 2, {"a", "b"}}, {"", 0, {}},          {"//a", 0, {""}},
    };
    for (const Case& c : cases) {
        // The old entry shows that ParsePath clears the vector, even for an empty path.
        std::vector<std::string> parts{"old"};
        EXPECT_EQ(CXmlNode::ParsePath(c.path, parts), c.count) << c.path;
        EXPECT_EQ(parts, c.parts) << c.path;
    }
    EXPECT_EQ(CXmlNode::MakePath({"a", "b"}), "a/b");
    EXPECT_EQ(CXmlNode::MakePath({}), "");
}

TEST_F(XmlDocument, RoundTripAndConversion)
{
    CXmlDoc document;
    ASSERT_TRUE(Open(document, "<a t=\"x&#10;y\">caf\xC3\xA9 &amp; \xE6\x98\x8E<b/></a>"));
    const CXmlNode* a = document.Root();
    // Held in Mac Roman where it can be; a piece with an unmappable character stays UTF-8.
    EXPECT_EQ(a->GetAttribute("t"), "x\ny");
    EXPECT_EQ(a->m_text, "caf\x8E & \xE6\x98\x8E");
    // Store converts from Mac Roman byte by byte, so the bytes E6 98 8E that stayed UTF-8 come out
    // as three separate letters.
    EXPECT_EQ(Stored(document), "<a t=\"x&#010;y\">\ncaf\xC3\xA9 &amp; \xC3\x8A\xC3\xB2\xC3\xA9\n<b/>\n</a>\n");

    // Controls that XML cannot carry are left out; tabs and line breaks in attribute values go
    // as references, since literal ones read back as spaces.
    CXmlDoc controls;
    CXmlNode* root = controls.CreateRootNode("a");
    // The explicit length of 6 is needed because the value contains a null character, where a
    // plain C string would end.
    root->AddAttribute("t", std::string("x\ty\0z\x01", 6));
    // The literal is split so that the 2 is not read as another digit of the hex escape.
    root->m_text = std::string("1\x1F"
                               "2\t3",
                               5);
    EXPECT_EQ(Stored(controls), "<a t=\"x&#009;yz\">12\t3</a>\n");
    // Reads the output back into a document that already has a tree, which the new one replaces.
    // The tab in the attribute survives because it was stored as a reference.
    ASSERT_TRUE(Open(document, Stored(controls)));
    EXPECT_EQ(document.Root()->GetAttribute("t"), "x\tyz");

    // A name that starts with a colon keeps it.
    ASSERT_TRUE(Open(document, "<a><:b/></a>"));
    EXPECT_EQ(document.Root()->m_children[0]->m_name, ":b");
    EXPECT_EQ(Stored(document), "<a>\n<:b/>\n</a>\n");

    // Entity references of the internal subset are dropped from the text.
    ASSERT_TRUE(Open(document, "<!DOCTYPE a [<!ENTITY e \"E\">]><a>1&e;2<!--c--></a>"));
    EXPECT_EQ(document.Root()->m_text, "12");
    // Comments in the input are not kept by Open.
    EXPECT_TRUE(document.Root()->m_comments.empty());
    // An external definition is never fetched, and the document is read on.
    EXPECT_TRUE(Open(document, "<!DOCTYPE a SYSTEM \"x.dtd\"><a/>"));
}

TEST_F(XmlDocument, BadInput)
{
    struct Case {
        std::string text;
        const char* error;  // empty: the error text stays as it was
    };
    // Far deeper nesting than the reader accepts. It must end in an ordinary error, not in
    // exhausted call stack.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    const Case cases[] = {
        {"<a><b></a>", "Error: [line:1] mismatched tag"}, {"<a>\n<b/>", "Error: [line:2] no element found"},
        {"", "Error: [line:1] no element found"},         {"<a/><b/>", "Error: [line:1] junk after document element"},
        {"<a/>\n<", "Error: [line:2] unclosed token"},    {deep, "Error: [line:1] elements nested too deeply"},
    };
    for (const Case& c : cases) {
        CXmlDoc document;
        // Old content is put in first, because a failed Open must leave neither the previous root
        // nor its instructions behind.
        document.CreateRootNode("old");
        document.AddInstruction("xml", "v");
        // Failure messages show just the first 20 characters, as the deep case is 300000 long.
        EXPECT_FALSE(Open(document, c.text)) << c.text.substr(0, 20);
        EXPECT_EQ(document.ErrorText(), c.error) << c.text.substr(0, 20);
        EXPECT_EQ(document.Root(), nullptr);
        std::string target, data;
        EXPECT_FALSE(document.GetNthInstruction(0, target, data));
    }
}

TEST_F(XmlDocument, StreamEndingOnABlockBoundaryIsChecked)
{
    // 8192 bytes: whole, then an incomplete tag that only a final block reveals.
    std::string text = "<a>" + std::string(8192 - 9, ' ') + "</a>\n<";
    ASSERT_EQ(text.size(), 8192u);
    CXmlDoc document;
    EXPECT_FALSE(Open(document, text));
    EXPECT_EQ(document.ErrorText(), "Error: [line:2] unclosed token");
    // Same length, but now well formed, so the boundary itself causes no error and the document
    // can be reused after a failure.
    text.back() = '\n';
    EXPECT_TRUE(Open(document, text));
}

#pragma once

#include "ZVXTextEOL.h"

#include <cstddef>
#include <deque>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "expatpp.h"

// An element of an XML document tree: name (with an optional namespace prefix), attributes,
// text, comments and child elements. Attribute values and text are held in the legacy encoding
// (Mac Roman); the XML text is UTF-8.
class CXmlNode {
public:
    // Split at the first colon into prefix and local name; a leading colon belongs to the name.
    explicit CXmlNode(const std::string& qualifiedName);
    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;
    virtual ~CXmlNode();

    // A new node made from the name, appended to the children.
    CXmlNode* CreateChild(const std::string& name);
    // Adds the pair unless the name is already there (the first value stays).
    void AddAttribute(const std::string& name, const std::string& value);
    // The value, or an empty text when the attribute is missing.
    const std::string& GetAttribute(const std::string& name) const;
    // The n-th attribute in name order; false when out of range.
    bool GetNthAttribute(int n, std::string& name, std::string& value) const;
    // Children of that local name, in order; their number.
    int GetChildNodes(const std::string& name, std::vector<const CXmlNode*>& nodes) const;
    // The first child of that local name (and, with an attribute name, whose value of it equals
    // the given value, missing counting as empty), or null.
    CXmlNode* GetFirstChild(const std::string& name, const char* attributeName, const char* attributeValue) const;
    // Path lookups, relative to this node: "atomArray/atom".
    CXmlNode* SelectFirstChild(const std::string& path) const;
    int SelectChildNodes(const std::string& path, std::vector<const CXmlNode*>& nodes) const;
    std::string GetNthComment(int n) const;

    // Splits at "/" and "\": a leading separator gives an empty first part, a trailing one
    // nothing, an empty segment elsewhere fails (0). The number of parts.
    static int ParsePath(const std::string& path, std::vector<std::string>& parts);
    static std::string MakePath(const std::vector<std::string>& parts);

    // Escaped for element text ("&<>") or for an attribute value (also quotes, tab, LF and CR).
    static std::string Encode(const std::string& text, bool elementText);
    // Copies the UTF-8 text as XML can carry it (XMLCarriableText), replacing each character of
    // the escape set (empty: the attribute set).
    static void XMLPut1(std::ostream& sink, const std::string& text, const std::string& escapeSet);

    // The element as text, without indentation; false (nothing written) for an empty name.
    bool Store(std::ostream& stream, EOLIndex eol = kDefaultEOL) const;

    std::string m_prefix;
    std::string m_name;
    std::string m_text;
    std::vector<std::string> m_comments;
    // Owned.
    std::vector<CXmlNode*> m_children;
    std::map<std::string, std::string> m_attributes;
};

// An XML document: processing instructions, declarations, comments and one root element.
class CXmlDoc {
public:
    CXmlDoc() = default;
    CXmlDoc(const CXmlDoc&) = delete;
    CXmlDoc& operator=(const CXmlDoc&) = delete;
    virtual ~CXmlDoc();

    // Parses the stream into this document. On malformed or incomplete text, or nesting deeper
    // than the readers allow, the document is cleared and the result is false; malformed text
    // and nesting set the error text "Error: [line:N] " and the reason.
    bool Open(std::istream& stream);
    // The same with at most maxElements elements (0: no limit): more fails like malformed text,
    // so that a large file cannot cost more memory than its reader allows.
    bool Open(std::istream& stream, std::size_t maxElements);
    // Deletes the tree and empties the instructions and comments.
    void Clear();
    // False without a root (the lines before it are written all the same).
    bool Store(std::ostream& stream, EOLIndex eol = kDefaultEOL) const;

    bool GetNthInstruction(int n, std::string& target, std::string& data) const;
    std::string GetNthComment(int n) const;
    std::string GetNthNonComm(int n) const;

    // Deletes any root and makes a new one from the name.
    CXmlNode* CreateRootNode(const std::string& name);
    // Adds the pair unless the target is already there.
    void AddInstruction(const std::string& target, const std::string& data);

    CXmlNode* Root() const { return m_root; }
    const std::string& ErrorText() const { return m_error; }

private:
    friend class CXmlParser;

    CXmlNode* m_root = nullptr;
    std::map<std::string, std::string> m_instructions;
    std::vector<std::string> m_comments;
    std::vector<std::string> m_declarations;
    std::string m_error;
};

// Builds a CXmlDoc from parser events.
class CXmlParser : public expatpp {
public:
    explicit CXmlParser(CXmlDoc* document, std::size_t maxElements = 0);

    void startElement(const XML_Char* name, const XML_Char** attributes) override;
    void endElement(const XML_Char* name) override;
    void charData(const XML_Char* text, int length) override;
    void processingInstruction(const XML_Char* target, const XML_Char* data) override;
    void defaultHandler(const XML_Char* text, int length) override;
    int notStandaloneHandler() override;

    // Elements still open.
    bool Incomplete() const { return m_depth != 0 || !m_open.empty(); }

private:
    int m_depth = 0;
    CXmlDoc* m_document;
    std::size_t m_maxElements;
    std::size_t m_elements = 0;
    std::deque<CXmlNode*> m_open;
};

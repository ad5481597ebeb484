/*
 * Reads XML into a tree of nodes with an expat-driven parser, finds nodes in it by child name or
 * path, and writes it back as text. CXmlDoc::Open feeds the stream to the parser in blocks; the
 * callbacks build the tree with a stack of open elements, m_open, whose last entry takes the next
 * child, text or comment. A node owns its children and the document owns the root, so node
 * pointers handed out die with the tree. Element text and attribute values are converted from
 * UTF-8 on reading, and back to UTF-8 before escaping on writing.
 */
#include "CXmlDoc.h"

#include <cctype>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "XMLCarriableText.h"
#include "ZVXTextEOL.h"
#include "ZVXTextEncoding.h"

namespace {

// GetAttribute returns a reference to this for a missing attribute, so it has to outlive the call.
const std::string kEmpty;
// Tab, LF and CR too: literal ones in an attribute value read back as spaces.
const char kAttributeEscapes[] = "&<>'\"\n\r\t";
// The deepest nesting read: the limit of the exchange readers.
constexpr std::size_t kMaxDepth = 512;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& text, const char* suffix)
{
    const std::string_view end(suffix);
    // The size test comes first: for a text shorter than the suffix the subtraction would wrap.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// ---- CXmlNode ----

CXmlNode::CXmlNode(const std::string& qualifiedName)
{
    // A colon that opens the name separates no prefix: it stays in the name, which is written
    // back as it came.
    const std::size_t colon = qualifiedName.find(':');
    // Only the first colon splits: "x:a:b" gives the prefix "x" and the name "a:b".
    if (colon == std::string::npos || colon == 0) {
        m_name = qualifiedName;
    } else {
        m_prefix = qualifiedName.substr(0, colon);
        m_name = qualifiedName.substr(colon + 1);
    }
}

CXmlNode::~CXmlNode()
{
    // Without recursion, so that a deep tree cannot exhaust the stack.
    std::vector<CXmlNode*> pending;
    pending.swap(m_children);
    while (!pending.empty()) {
        CXmlNode* node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->m_children.begin(), node->m_children.end());
        // Emptied before the delete: otherwise the node's destructor would delete children that
        // pending now holds, and the loop would delete them again. With child A and grandchild B,
        // pending goes from [A] to [B] to empty.
        node->m_children.clear();
        delete node;
    }
}

// The new node belongs to this one; the caller must not delete the returned pointer.
CXmlNode* CXmlNode::CreateChild(const std::string& name)
{
    // The list grows geometrically, so that n siblings cost linear time; the node is owned
    // before the list can fail to grow.
    auto child = std::make_unique<CXmlNode>(name);
    m_children.push_back(child.get());
    return child.release();
}

void CXmlNode::AddAttribute(const std::string& name, const std::string& value) { m_attributes.emplace(name, value); }

// A missing attribute gives the empty string, so the result does not tell it from one that is
// present but empty.
const std::string& CXmlNode::GetAttribute(const std::string& name) const
{
    const auto it = m_attributes.find(name);
    return it == m_attributes.end() ? kEmpty : it->second;
}

// Counts from 0 in the container's own order and walks there step by step, so a loop over all n
// costs quadratic time. When n is out of range, name and value stay as they were.
bool CXmlNode::GetNthAttribute(int n, std::string& name, std::string& value) const
{
    if (n < 0 || static_cast<std::size_t>(n) >= m_attributes.size())
        return false;
    auto it = m_attributes.begin();
    std::advance(it, n);
    name = it->first;
    value = it->second;
    return true;
}

// Looks at direct children only and compares the name without its prefix, so "x:b" is found as
// "b". The pointers put into nodes are borrowed from the tree.
int CXmlNode::GetChildNodes(const std::string& name, std::vector<const CXmlNode*>& nodes) const
{
    nodes.clear();
    for (const CXmlNode* child : m_children)
        if (child->m_name == name)
            nodes.push_back(child);
    return static_cast<int>(nodes.size());
}

// A null attributeName accepts the first child of that name. A null attributeValue counts as "",
// which also fits a child without the attribute, since GetAttribute returns the empty string for
// it.
CXmlNode* CXmlNode::GetFirstChild(const std::string& name, const char* attributeName, const char* attributeValue) const
{
    for (CXmlNode* child : m_children) {
        if (child->m_name != name)
            continue;
        if (attributeName && child->GetAttribute(attributeName) != (attributeValue ? attributeValue : ""))
            continue;
        return child;
    }
    return nullptr;
}

// Splits at slashes and backslashes alike and returns the number of parts; 0 means that the path
// cannot be used. "a/b" and "a/b/" both give {"a", "b"}, "/a" gives {"", "a"}, and "a//b" gives 0.
int CXmlNode::ParsePath(const std::string& path, std::vector<std::string>& parts)
{
    parts.clear();
    std::string segment;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (c != '/' && c != '\\') {
            segment += c;
            continue;
        }
        if (i == 0) {
            parts.emplace_back();
        } else if (segment.empty()) {
            // parts may already hold the segments before the doubled separator, so callers go by
            // the returned 0.
            return 0;
        } else {
            parts.push_back(segment);
            segment.clear();
        }
    }
    if (!segment.empty())
        parts.push_back(segment);
    return static_cast<int>(parts.size());
}

std::string CXmlNode::MakePath(const std::vector<std::string>& parts)
{
    std::string path;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path += '/';
        path += parts[i];
    }
    return path;
}

// Takes the first child of the wanted name at each level and does not go back: if the first "a"
// holds no "b", "a/b" gives null even when a second "a" has one.
CXmlNode* CXmlNode::SelectFirstChild(const std::string& path) const
{
    std::vector<std::string> parts;
    if (ParsePath(path, parts) == 0)
        return nullptr;
    const CXmlNode* node = this;
    for (const std::string& part : parts) {
        node = node->GetFirstChild(part, nullptr, nullptr);
        if (!node)
            return nullptr;
    }
    return const_cast<CXmlNode*>(node);
}

// Finds one parent by all parts but the last, then lists its children that bear the last name: for
// "a/b/c" the parent is the first match of "a/b". The early returns of 0 leave nodes untouched;
// only GetChildNodes empties it.
int CXmlNode::SelectChildNodes(const std::string& path, std::vector<const CXmlNode*>& nodes) const
{
    std::vector<std::string> parts;
    if (ParsePath(path, parts) == 0)
        return 0;
    // A copy, because pop_back destroys the string that back() refers to.
    const std::string wanted = parts.back();
    const CXmlNode* node = this;
    if (parts.size() > 1) {
        parts.pop_back();
        node = SelectFirstChild(MakePath(parts));
        if (!node)
            return 0;
    }
    return node->GetChildNodes(wanted, nodes);
}

std::string CXmlNode::GetNthComment(int n) const
{
    if (n < 0 || static_cast<std::size_t>(n) >= m_comments.size())
        return {};
    return m_comments[static_cast<std::size_t>(n)];
}

// An empty escapeSet stands for kAttributeEscapes. Characters outside the set go out unchanged,
// once XMLCarriableText has dropped or replaced what XML cannot hold.
void CXmlNode::XMLPut1(std::ostream& sink, const std::string& text, const std::string& escapeSet)
{
    const std::string& set = escapeSet.empty() ? std::string(kAttributeEscapes) : escapeSet;
    // The view looped over may point into this buffer, so it has to live as long as the loop.
    std::string carried;
    for (const char c : XMLCarriableText(text, carried)) {
        if (set.find(c) == std::string::npos) {
            sink << c;
            continue;
        }
        switch (c) {
        case '\n':
            sink << "&#010;";
            break;
        case '\r':
            sink << "&#013;";
            break;
        case '\t':
            sink << "&#009;";
            break;
        case '"':
            sink << "&quot;";
            break;
        case '&':
            sink << "&amp;";
            break;
        case '\'':
            sink << "&apos;";
            break;
        case '<':
            sink << "&lt;";
            break;
        case '>':
            sink << "&gt;";
            break;
        default:
            break;  // a set character without a replacement is dropped
        }
    }
}

// Quotes, tabs and line ends stay themselves in element text. In an attribute value they become
// references, since a literal double quote would end the value.
std::string CXmlNode::Encode(const std::string& text, bool elementText)
{
    std::ostringstream out;
    XMLPut1(out, text, elementText ? "&<>" : kAttributeEscapes);
    return out.str();
}

// Comments come first, then the text, then the children, so text that stood between children on
// reading is written ahead of them. A node without a name writes nothing and returns false.
bool CXmlNode::Store(std::ostream& stream, EOLIndex eolIndex) const
{
    if (m_name.empty())
        return false;
    const std::string& eol = EOLText(eolIndex);
    const std::string qualified = m_prefix.empty() ? m_name : m_prefix + ':' + m_name;
    stream << '<' << qualified;
    for (const auto& [name, value] : m_attributes)
        stream << ' ' << name << "=\"" << Encode(StringToUnicode({}, value, kZVXCharSetUnknown), false) << '"';
    // A node with nothing but text stays on one line: a line end next to the text would be read
    // back as part of it.
    const bool linesOfTheirOwn = !m_children.empty() || !m_comments.empty();
    if (!linesOfTheirOwn) {
        if (m_text.empty()) {
            stream << "/>" << eol;
            return true;
        }
        stream << '>';
    } else {
        stream << '>' << eol;
    }
    for (const std::string& comment : m_comments)
        stream << "<!-- " << comment << " -->" << eol;
    if (!m_text.empty()) {
        stream << Encode(StringToUnicode({}, m_text, kZVXCharSetUnknown), true);
        if (linesOfTheirOwn)
            stream << eol;
    }
    for (const CXmlNode* child : m_children)
        child->Store(stream, eolIndex);
    stream << "</" << qualified << '>' << eol;
    return true;
}

// ---- CXmlDoc ----

CXmlDoc::~CXmlDoc() { Clear(); }

// Node pointers taken from the document dangle afterwards. Open calls this on failure too, so that
// no half-built tree stays behind.
void CXmlDoc::Clear()
{
    delete m_root;
    m_root = nullptr;
    m_instructions.clear();
    m_comments.clear();
}

CXmlNode* CXmlDoc::CreateRootNode(const std::string& name)
{
    delete m_root;
    // Reset before the new node is made: if that throws, Clear would otherwise delete the old root
    // a second time.
    m_root = nullptr;
    m_root = new CXmlNode(name);
    return m_root;
}

void CXmlDoc::AddInstruction(const std::string& target, const std::string& data)
{
    m_instructions.emplace(target, data);
}

bool CXmlDoc::GetNthInstruction(int n, std::string& target, std::string& data) const
{
    if (n < 0 || static_cast<std::size_t>(n) >= m_instructions.size())
        return false;
    auto it = m_instructions.begin();
    std::advance(it, n);
    target = it->first;
    data = it->second;
    return true;
}

std::string CXmlDoc::GetNthComment(int n) const
{
    if (n < 0 || static_cast<std::size_t>(n) >= m_comments.size())
        return {};
    return m_comments[static_cast<std::size_t>(n)];
}

std::string CXmlDoc::GetNthNonComm(int n) const
{
    if (n < 0 || static_cast<std::size_t>(n) >= m_declarations.size())
        return {};
    return m_declarations[static_cast<std::size_t>(n)];
}

// A limit of 0 switches the element count check off.
bool CXmlDoc::Open(std::istream& stream) { return Open(stream, 0); }

bool CXmlDoc::Open(std::istream& stream, std::size_t maxElements)
{
    CXmlParser parser(this, maxElements);
    const auto fail = [&](const std::string& reason) {
        // Put together while the parser still stands at the failing line; only then is the partial
        // tree dropped.
        m_error = "Error: [line:" + std::to_string(parser.XML_GetCurrentLineNumber()) + "] " + reason;
        Clear();
        return false;
    };
    constexpr std::size_t kBlock = 8192;
    char buffer[kBlock];
    bool finalSeen = false;
    try {
        while (stream.good()) {
            stream.read(buffer, kBlock);
            const auto got = static_cast<int>(stream.gcount());
            if (got == 0)
                break;
            // A short read sets eof and so marks its block as the last: 10000 bytes arrive as 8192
            // and then 1808 with finalSeen true. A stream of exactly 8192 bytes leaves it false
            // after the first block, and the next read gets nothing.
            finalSeen = stream.eof();
            if (!parser.XML_Parse(buffer, got, finalSeen))
                return fail(XML_ErrorString(parser.XML_GetErrorCode()));
        }
        // A stream that ends on a block boundary still gets its final block, so that expat
        // checks the end of the document.
        if (!finalSeen && !parser.XML_Parse(buffer, 0, true))
            return fail(XML_ErrorString(parser.XML_GetErrorCode()));
    } catch (const std::exception& e) {
        // startElement reports an exceeded depth or element limit by throwing; here that becomes a
        // message and a false result.
        return fail(e.what());
    }
    if (parser.Incomplete() || !m_root) {
        Clear();
        return false;
    }
    return true;
}

// Without a root the result is false, but the lines that go before it are in the stream by then.
bool CXmlDoc::Store(std::ostream& stream, EOLIndex eolIndex) const
{
    const std::string& eol = EOLText(eolIndex);
    for (const auto& [target, data] : m_instructions)
        stream << "<?" << target << ' ' << data << "?>" << eol;
    for (const std::string& declaration : m_declarations)
        stream << declaration << eol;
    for (const std::string& comment : m_comments)
        stream << "<!-- " << comment << " -->" << eol;
    return m_root && m_root->Store(stream, eolIndex);
}

// ---- CXmlParser ----

CXmlParser::CXmlParser(CXmlDoc* document, std::size_t maxElements)
    : m_document(document)
    , m_maxElements(maxElements)
{
}

// For expat a nonzero result means go on; 0 would end the parse with an error when the document is
// not standalone.
int CXmlParser::notStandaloneHandler() { return 1; }

// m_open holds the ancestors of the new element, so 512 levels are accepted and the next one
// throws.
void CXmlParser::startElement(const XML_Char* name, const XML_Char** attributes)
{
    // The trees are written recursively: their depth stays within what the readers allow.
    if (m_open.size() >= kMaxDepth)
        throw std::runtime_error("elements nested too deeply");
    // With a limit of 3 the fourth start tag throws, before a node is made for it.
    if (m_maxElements != 0 && ++m_elements > m_maxElements)
        throw std::runtime_error("the document is too large: it holds more than " + std::to_string(m_maxElements) +
                                 " elements");
    // With nothing open this element is the root; otherwise the innermost open element becomes its
    // parent and owner. m_open only borrows the pointer.
    CXmlNode* node = m_open.empty() ? m_document->CreateRootNode(name) : m_open.back()->CreateChild(name);
    // expat passes names and values in turn, ended by a null pointer, hence the step of two.
    for (const XML_Char** a = attributes; *a; a += 2)
        node->AddAttribute(a[0], UnicodeToString(a[1]));
    m_open.push_back(node);
    ++m_depth;
}

// The name can be ignored: expat has matched it with its start tag, so the last open element is
// the one that ends.
void CXmlParser::endElement(const XML_Char*)
{
    if (!m_open.empty())
        m_open.pop_back();
    --m_depth;
}

// expat may deliver one run of text in several calls, so each piece is appended. The text has no
// terminating zero; length alone bounds it.
void CXmlParser::charData(const XML_Char* text, int length)
{
    if (!m_open.empty())
        m_open.back()->m_text += UnicodeToString(std::string_view(text, static_cast<std::size_t>(length)));
}

// Goes to the document even when the instruction stands inside an element.
void CXmlParser::processingInstruction(const XML_Char* target, const XML_Char* data)
{
    m_document->AddInstruction(target, data);
}

void CXmlParser::defaultHandler(const XML_Char* text, int length)
{
    // Drops pieces such as line ends between markup. The cast matters because isprint is undefined
    // for negative values other than EOF.
    if (length <= 0 || !std::isprint(static_cast<unsigned char>(text[0])))
        return;
    const std::string piece(text, static_cast<std::size_t>(length));
    // Kept whole, marks included, because CXmlDoc::Store writes declarations as they are.
    if (piece.size() > 4 && StartsWith(piece, "<?") && EndsWith(piece, "?>")) {
        m_document->m_declarations.push_back(piece);
    } else if (piece.size() > 7 && StartsWith(piece, "<!--") && EndsWith(piece, "-->")) {
        // Cuts 4 characters in front and 3 behind, so a piece of 11 leaves 4. The test for more
        // than 7 keeps the two marks from overlapping and passes over an empty comment.
        std::string comment = piece.substr(4, piece.size() - 7);
        if (m_open.empty())
            m_document->m_comments.push_back(std::move(comment));
        else
            m_open.back()->m_comments.push_back(std::move(comment));
    }
}

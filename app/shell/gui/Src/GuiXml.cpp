/*
 * Reads GUI description files into a tree of elements and gives path-based access to it. Text goes
 * through expat into TreeBuilder, which builds Element objects; TreeParser and TreeNode then wrap
 * these as the LiteXMLParser and LiteXMLNode that callers see. The path lookups in LiteXMLNode use
 * only its virtual methods, so they do not depend on the tree behind them. XMLBasedObject::Load
 * pushes a node's content, attributes and children into an object, and AuxData combines a property
 * map with an optional node.
 */
#include "GuiXml.h"

#include "FileReference.h"
#include "GuiStatusBroadcaster.h"

#include "expatpp.h"

#include <cctype>
#include <climits>
#include <vector>

namespace {

// ---- the element tree behind the reader ----

struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    // Unset when the element has no text besides white space.
    std::optional<std::string> content;
    std::vector<std::shared_ptr<Element>> children;
};

// The description's nesting is a few levels; deeper text is refused rather than recursed into.
constexpr int kMaxDepth = 256;
// A GUI description file is kilobytes; a larger one is not read at all.
constexpr compat::CFIndex kMaxFileSize = 16 * 1024 * 1024;

// Keeps a stack of open elements, with the caller's document element at the bottom. The stack
// holds plain pointers, which stay valid because each element is owned by its parent's children
// and the document outlives the builder.
class TreeBuilder : public expatpp {
public:
    explicit TreeBuilder(Element& document) { m_open.push_back(&document); }

    void startElement(const XML_Char* name, const XML_Char** attributes) override
    {
        // Text read so far belongs to the parent, so it is stored before the new element goes on
        // the stack.
        EndPiece();
        // The stack also counts the document element, so 256 nested levels are accepted and the
        // 257th stops the parser for good.
        if (static_cast<int>(m_open.size()) > kMaxDepth) {
            m_tooDeep = true;
            ::XML_StopParser(mParser, XML_FALSE);
            return;
        }
        auto element = std::make_shared<Element>();
        element->name = name;
        // Expat passes names and values alternately and ends the array with a null pointer.
        for (int i = 0; attributes[i]; i += 2)
            element->attributes.emplace_back(attributes[i], attributes[i + 1]);
        m_open.back()->children.push_back(element);
        m_open.push_back(element.get());
    }
    void endElement(const XML_Char*) override
    {
        // Must run before the pop, while the closing element is still on top of the stack.
        EndPiece();
        if (m_open.size() > 1)
            m_open.pop_back();
    }
    // Expat may deliver one run of text in several calls, so the parts are collected here until
    // something ends the run.
    void charData(const XML_Char* text, int length) override { m_piece.append(text, static_cast<size_t>(length)); }
    // A section or a comment splits the text: the last piece is the content.
    void startCdataSection() override { EndPiece(); }
    void endCdataSection() override { EndPiece(); }
    void comment(const XML_Char*) override { EndPiece(); }
    void processingInstruction(const XML_Char*, const XML_Char*) override { EndPiece(); }

    bool TooDeep() const { return m_tooDeep; }

private:
    // Stores the collected text as the content of the open element, replacing an earlier piece.
    // White space alone is dropped and replaces nothing: "one", a child and then "two" leaves
    // "two", but "one", a child and a line break leaves "one". The text itself is not trimmed.
    void EndPiece()
    {
        if (m_piece.empty())
            return;
        bool blank = true;
        for (const char c : m_piece)
            if (!std::isspace(static_cast<unsigned char>(c)))
                blank = false;
        if (!blank && m_open.size() > 1)
            m_open.back()->content = m_piece;
        m_piece.clear();
    }

    std::vector<Element*> m_open;
    std::string m_piece;
    bool m_tooDeep = false;
};

// Parses the text into a document element; none when the text is not well-formed XML.
std::shared_ptr<Element> ParseDocument(const std::string& text)
{
    // A nameless holder, never a real element; the root of the text becomes its only child.
    auto document = std::make_shared<Element>();
    TreeBuilder builder(*document);
    // The parser takes its length as an int, so a longer text is refused before the cast.
    if (text.size() > static_cast<size_t>(INT_MAX))
        return nullptr;
    const int status = builder.XML_Parse(text.data(), static_cast<int>(text.size()), true);
    if (status != 1 || builder.TooDeep() || document->children.empty())
        return nullptr;
    return document;
}

// A light view of one element. Each request for a child makes a new view, so two views of the same
// child are different objects; each shares ownership of its element, which therefore survives the
// parser and the parent view.
class TreeNode : public LiteXMLNode {
public:
    TreeNode(std::shared_ptr<Element> element, std::shared_ptr<FileReference> location)
        : LiteXMLNode(std::move(location))
        , m_element(std::move(element))
    {
    }
    int CountAttributes() const override { return static_cast<int>(m_element->attributes.size()); }
    int CountSubElements() const override { return static_cast<int>(m_element->children.size()); }
    std::shared_ptr<LiteXMLNode> GetNthElement(int index) const override
    {
        if (index < 0 || index >= CountSubElements())
            return nullptr;
        return std::make_shared<TreeNode>(m_element->children[static_cast<size_t>(index)], m_location);
    }
    std::string GetName() const override { return m_element->name; }
    std::optional<std::string> GetContent() const override { return m_element->content; }
    bool GetNthAttribute(int index, std::string& name, std::string& value) const override
    {
        if (index < 0 || index >= CountAttributes())
            return false;
        name = m_element->attributes[static_cast<size_t>(index)].first;
        value = m_element->attributes[static_cast<size_t>(index)].second;
        return true;
    }
    // A missing attribute and an empty one both give an empty string; GetProperty has to tell them
    // apart by other means.
    std::string GetAttributeByTag(const std::string& name) const override
    {
        for (const auto& [key, value] : m_element->attributes)
            if (key == name)
                return value;
        return {};
    }
    void GetAttributes(LiteXMLSink& sink) const override
    {
        for (const auto& [key, value] : m_element->attributes)
            sink.SetProperty(key, value);
    }
    void GetSubElements(LiteXMLSink& sink) const override
    {
        for (const auto& child : m_element->children)
            sink.AddSubelement(std::make_shared<TreeNode>(child, m_location));
    }

private:
    std::shared_ptr<Element> m_element;
};

// The document may be null after a failed read or parse. The parser then still works, but reports
// itself as not valid and has no children.
class TreeParser : public LiteXMLParser {
public:
    TreeParser(std::shared_ptr<Element> document, std::shared_ptr<FileReference> location)
        : LiteXMLParser(std::move(location))
        , m_document(std::move(document))
    {
    }
    bool Valid() const override { return m_document != nullptr; }
    int CountSubElements() const override { return m_document ? static_cast<int>(m_document->children.size()) : 0; }
    std::shared_ptr<LiteXMLNode> GetNthElement(int index) const override
    {
        if (index < 0 || index >= CountSubElements())
            return nullptr;
        return std::make_shared<TreeNode>(m_document->children[static_cast<size_t>(index)], m_location);
    }
    std::optional<std::string> GetContent() const override { return std::nullopt; }
    void GetAttributes(LiteXMLSink&) const override { }
    void GetSubElements(LiteXMLSink& sink) const override
    {
        if (m_document)
            for (const auto& child : m_document->children)
                sink.AddSubelement(std::make_shared<TreeNode>(child, m_location));
    }

private:
    std::shared_ptr<Element> m_document;
};

// Gives nothing for a null reference, a directory, contents that cannot be obtained or a file
// above the size limit; a file of exactly that limit is still accepted.
std::optional<std::string> ReadFile(const std::shared_ptr<FileReference>& file)
{
    if (!file || file->IsDirectory())
        return std::nullopt;
    const compat::CFRef<compat::CFDataRef> data(MacFileReference::SGetContents(file));
    if (!data || compat::CFDataGetLength(data.get()) > kMaxFileSize)
        return std::nullopt;
    return std::string(compat::CFDataGetBytes(data.get()));
}

// ---- paths ----

struct Step {
    std::string name;
    int index = 0;
};

// Splits at the dots and drops empty parts, so "a..b" and ".a.b." both give "a" and "b", and an
// empty path gives no pieces.
std::vector<std::string> Pieces(const std::string& path)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        const size_t end = dot == std::string::npos ? path.size() : dot;
        if (end > start)
            pieces.push_back(path.substr(start, end - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return pieces;
}

// "name::N" names the (N+1)-th child called name: the text before the last colon loses its last
// character, which is the first colon of the pair.
Step ParseStep(const std::string& piece)
{
    const size_t colon = piece.rfind(':');
    // Only a colon with a digit right after it and some text before it marks an index. "item::2"
    // gives the name "item" and index 2, while "item" or "item::x" is kept whole with index 0.
    if (colon != std::string::npos && colon != 0 && colon + 1 < piece.size() &&
        std::isdigit(static_cast<unsigned char>(piece[colon + 1]))) {
        long index = 0;
        for (size_t i = colon + 1; i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i])); ++i)
            index = std::min<long>(index * 10 + (piece[i] - '0'), INT_MAX);
        return {piece.substr(0, colon - 1), static_cast<int>(index)};
    }
    return {piece, 0};
}

// Walks the steps from the node (the node itself, not owned, when there are none); none when a
// step finds no child.
std::shared_ptr<const LiteXMLNode> Walk(const LiteXMLNode& node, const std::vector<std::string>& pieces, size_t count)
{
    // Shares the interface of the owning pointers used for later steps but never deletes the node.
    // If no step is taken, the result is valid only as long as the caller's node.
    std::shared_ptr<const LiteXMLNode> current(std::shared_ptr<const LiteXMLNode>{}, &node);
    for (size_t i = 0; i < count; ++i) {
        const Step step = ParseStep(pieces[i]);
        int skip = step.index;
        std::shared_ptr<LiteXMLNode> next;
        const int children = current->CountSubElements();
        for (int c = 0; c < children && !next; ++c) {
            std::shared_ptr<LiteXMLNode> child = current->GetNthElement(c);
            // The counter goes down only on children with the right name, because the name is
            // tested first. For "item::1" over the children item, label, item, the first item
            // takes it from 1 to 0 and the second is chosen.
            if (child && child->GetName() == step.name && skip-- == 0)
                next = std::move(child);
        }
        if (!next)
            return nullptr;
        current = std::move(next);
    }
    return current;
}

}  // namespace

// ---- LiteXMLNode ----

int LiteXMLNode::CountElements(const std::string& path) const
{
    // The last piece names the children to count and the ones before it lead to their parent. An
    // index on the last piece has no effect: "list.item::3" counts every item in the first list.
    const std::vector<std::string> pieces = Pieces(path);
    if (pieces.empty())
        return 0;
    const auto reached = Walk(*this, pieces, pieces.size() - 1);
    if (!reached)
        return 0;
    const std::string name = ParseStep(pieces.back()).name;
    int count = 0;
    const int children = reached->CountSubElements();
    for (int i = 0; i < children; ++i)
        if (const auto child = reached->GetNthElement(i); child && child->GetName() == name)
            ++count;
    return count;
}

std::optional<std::string> LiteXMLNode::GetContent(const std::string& path) const
{
    const std::vector<std::string> pieces = Pieces(path);
    // An empty path takes no step and so gives the node's own content.
    const auto reached = Walk(*this, pieces, pieces.size());
    return reached ? reached->GetContent() : std::nullopt;
}

std::string LiteXMLNode::GetProperty(const std::string& path, const std::string& defaultValue) const
{
    const std::vector<std::string> pieces = Pieces(path);
    if (pieces.empty())
        return defaultValue;
    const auto reached = Walk(*this, pieces, pieces.size() - 1);
    if (!reached)
        return defaultValue;
    // The last piece is used as the attribute name exactly as written, without looking for an
    // index. In "list::1.size" the second list is found first, then its attribute "size".
    const std::string& name = pieces.back();
    std::string value = reached->GetAttributeByTag(name);
    if (!value.empty())
        return value;
    // An empty value may mean that the attribute is missing or that it is really empty. The search
    // by name decides: an attribute that is present with an empty value gives the empty string,
    // and only a missing one gives the default.
    std::string key;
    const int count = reached->CountAttributes();
    for (int i = 0; i < count; ++i)
        if (reached->GetNthAttribute(i, key, value) && key == name)
            return {};
    return defaultValue;
}

// ---- LiteXMLParser ----

std::shared_ptr<LiteXMLParser> LiteXMLParser::SCreate(const std::shared_ptr<FileReference>& file)
{
    const std::optional<std::string> bytes = ReadFile(file);
    return std::make_shared<TreeParser>(bytes ? ParseDocument(*bytes) : nullptr, file);
}

std::shared_ptr<LiteXMLParser> LiteXMLParser::SCreate(const std::string& text)
{
    return std::make_shared<TreeParser>(ParseDocument(text), nullptr);
}

// ---- AuxData ----

std::shared_ptr<AuxData> AuxData::SCreate(std::shared_ptr<LiteXMLNode> node, const Properties& properties,
                                          const std::optional<std::string>& text, std::shared_ptr<FileReference> file)
{
    auto data = std::make_shared<AuxData>();
    data->m_node = std::move(node);
    data->m_properties = properties;
    // Only the separate text loses its ampersands; content read through the node is returned
    // unchanged.
    if (text)
        data->m_text = ToolbarContext::StripAmpersands(*text);
    data->m_file = std::move(file);
    return data;
}

std::shared_ptr<AuxData> AuxData::SCreate(const std::optional<std::string>& text, const Properties& properties,
                                          std::shared_ptr<FileReference> file)
{
    return SCreate(nullptr, properties, text, std::move(file));
}

std::optional<std::string> AuxData::GetContent(const std::string& path) const
{
    return m_node ? m_node->GetContent(path) : std::nullopt;
}

std::string AuxData::GetProperty(const std::string& name, const std::string& defaultValue) const
{
    // The map wins over the node, even with an empty value. The whole name is the key here, so
    // "a.b" is first looked up as it stands and only then used as a path to attribute b of child
    // a.
    if (const auto it = m_properties.find(name); it != m_properties.end())
        return it->second;
    return m_node ? m_node->GetProperty(name, defaultValue) : defaultValue;
}

// ---- XMLBasedObject ----

bool XMLBasedObject::AddSubelement(const std::shared_ptr<LiteXMLNode>& element)
{
    // Only an element named "Data" is taken; false tells the caller that the element was not
    // handled.
    if (!element || element->GetName() != "Data")
        return false;
    SetAuxData(AuxData::SCreate(element, {}, std::nullopt, nullptr));
    return true;
}

bool XMLBasedObject::SetProperty(const std::string& name, const std::string& value)
{
    if (name != "uniqueID")
        return false;
    m_uniqueID = value;
    return true;
}

// Runs in a fixed order: content, attributes, child elements, then Complete, which can therefore
// count on the rest having been delivered. Empty content is not passed on, and the result depends
// on SetContent alone.
bool XMLBasedObject::Load(const LiteXMLNode& node)
{
    bool result = true;
    if (const std::optional<std::string> content = node.GetContent(); content && !content->empty())
        result = SetContent(content);
    node.GetAttributes(*this);
    node.GetSubElements(*this);
    Complete(node);
    return result;
}

bool XMLBasedObject::SetContent(const std::optional<std::string>& content)
{
    m_content = content;
    return true;
}

bool XMLBasedObject::Complete(const LiteXMLNode&) { return true; }

// Skips leading white space, takes one optional sign and stops at the first character that is not
// a digit: " -12px" gives -12, and text without leading digits gives 0.
int XMLBasedObject::ValueToInt(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    // Capping at each digit keeps long input from overflowing. The cap is one above INT_MAX so
    // that INT_MIN can still be reached after the sign is applied; without a sign the last line
    // brings it back to INT_MAX.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative)
        value = -value;
    return static_cast<int>(std::max<long long>(std::min<long long>(value, INT_MAX), INT_MIN));
}

// The match is exact, so "TRUE", "yes" and " 1" all count as false.
bool XMLBasedObject::ValueToBoolean(const std::string& text) { return text == "true" || text == "1"; }

// Runs of white space count as one separator, so " a  b" gives "a" and "b" with no empty items.
std::vector<std::string> SplitXMLList(const std::string& text)
{
    std::vector<std::string> items;
    std::string current;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!current.empty())
                items.push_back(std::move(current));
            // Needed after the move, which leaves the string in an unspecified state.
            current.clear();
        } else {
            current += c;
        }
    }
    // The last item has no separator behind it when the text ends right there, so it is added
    // here.
    if (!current.empty())
        items.push_back(std::move(current));
    return items;
}

#pragma once
// The reader the GUI model sees of its XML files, and the base of every object read from them.
// A node is one element: child elements in document order (text, comments and instructions are
// not children), its attributes, and its text content (the last text piece; white space alone is
// no text). Paths reach nested elements and attributes: pieces separated by ".", a piece
// "name::N" naming the (N+1)-th child called name. A document that cannot be read or parsed has
// no elements; nothing here reports an error. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FileReference;
class LiteXMLNode;

// Receives what a node reports; true when the receiver knew the element or attribute.
class LiteXMLSink {
public:
    virtual ~LiteXMLSink() = default;
    virtual bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) = 0;
    virtual bool SetProperty(const std::string& name, const std::string& value) = 0;
};

class LiteXMLNode {
public:
    explicit LiteXMLNode(std::shared_ptr<FileReference> location = {})
        : m_location(std::move(location))
    {
    }
    virtual ~LiteXMLNode() = default;

    virtual int CountAttributes() const = 0;
    virtual int CountSubElements() const = 0;
    // Empty when the index is out of range.
    virtual std::shared_ptr<LiteXMLNode> GetNthElement(int index) const = 0;
    virtual std::string GetName() const = 0;
    virtual std::optional<std::string> GetContent() const = 0;
    virtual bool GetNthAttribute(int index, std::string& name, std::string& value) const = 0;
    // Empty when there is no attribute of exactly that name.
    virtual std::string GetAttributeByTag(const std::string& name) const = 0;
    // The file the element was read from; empty for text parsed in memory.
    std::shared_ptr<FileReference> GetTheXMLLocation() const { return m_location; }
    virtual void GetAttributes(LiteXMLSink& sink) const = 0;
    virtual void GetSubElements(LiteXMLSink& sink) const = 0;

    // The number of children named by the path's last piece under the element the other pieces
    // reach; 0 when a step fails or the path is empty.
    int CountElements(const std::string& path) const;
    // The content of the element the path reaches (this one for an empty path); none when a step
    // fails.
    std::optional<std::string> GetContent(const std::string& path) const;
    // The attribute named by the last piece on the element the others reach: its value (empty
    // when present but empty), else the default.
    std::string GetProperty(const std::string& path, const std::string& defaultValue) const;

protected:
    std::shared_ptr<FileReference> m_location;
};

// A parsed document: its children are the top-level elements.
class LiteXMLParser : public LiteXMLNode {
public:
    using LiteXMLNode::LiteXMLNode;
    // Never empty: an unreadable file or malformed text gives a document without elements.
    static std::shared_ptr<LiteXMLParser> SCreate(const std::shared_ptr<FileReference>& file);
    static std::shared_ptr<LiteXMLParser> SCreate(const std::string& text);

    int CountAttributes() const override { return 0; }
    std::string GetName() const override { return {}; }
    bool GetNthAttribute(int, std::string&, std::string&) const override { return false; }
    std::string GetAttributeByTag(const std::string&) const override { return {}; }
    virtual bool Valid() const = 0;
};

// Parameters attached to a command number, a menu item or a toolbar item: a "Data" element, a
// file, a display text and properties that override the element's attributes.
class AuxData {
public:
    using Properties = std::map<std::string, std::string>;
    virtual ~AuxData() = default;

    // The text loses its ampersands (mnemonic marks).
    static std::shared_ptr<AuxData> SCreate(std::shared_ptr<LiteXMLNode> node, const Properties& properties,
                                            const std::optional<std::string>& text,
                                            std::shared_ptr<FileReference> file);
    static std::shared_ptr<AuxData> SCreate(const std::optional<std::string>& text, const Properties& properties,
                                            std::shared_ptr<FileReference> file);

    // Stored as given.
    void SetText(const std::optional<std::string>& text) { m_text = text; }
    const std::optional<std::string>& GetText() const { return m_text; }
    std::optional<std::string> GetContent(const std::string& path) const;
    // A stored property (even empty) wins over the node's attribute, which wins over the default.
    std::string GetProperty(const std::string& name, const std::string& defaultValue) const;
    const std::shared_ptr<LiteXMLNode>& GetNode() const { return m_node; }
    const std::shared_ptr<FileReference>& GetFile() const { return m_file; }
    const Properties& GetProperties() const { return m_properties; }

private:
    std::shared_ptr<LiteXMLNode> m_node;
    std::shared_ptr<FileReference> m_file;
    std::optional<std::string> m_text;
    Properties m_properties;
};

// Every model object of the GUI description: filled once by Load from one element, in the order
// content, attributes, child elements, completion. A subclass's SetProperty and AddSubelement ask
// the base first and answer false for names they do not know, so unknown names are ignored.
class XMLBasedObject : public LiteXMLSink {
public:
    XMLBasedObject() = default;
    XMLBasedObject(const XMLBasedObject&) = delete;
    XMLBasedObject& operator=(const XMLBasedObject&) = delete;
    ~XMLBasedObject() override = default;

    bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) override;
    bool SetProperty(const std::string& name, const std::string& value) override;
    virtual bool Load(const LiteXMLNode& node);
    virtual const std::optional<std::string>& GetContent() const { return m_content; }
    virtual const std::shared_ptr<AuxData>& GetAuxData() const { return m_auxData; }
    virtual void SetAuxData(const std::shared_ptr<AuxData>& data) { m_auxData = data; }
    virtual bool SetContent(const std::optional<std::string>& content);
    virtual bool Complete(const LiteXMLNode& node);

    const std::string& GetUniqueID() const { return m_uniqueID; }

    // Leading blanks and sign, then digits up to the first non-digit; 0 without a digit.
    static int ValueToInt(const std::string& text);
    // Only "true" and "1" are true.
    static bool ValueToBoolean(const std::string& text);

protected:
    std::string m_uniqueID;
    std::optional<std::string> m_content;
    std::shared_ptr<AuxData> m_auxData;
};

// Ids and names in the description's lists are separated by blanks, tabs or line ends.
std::vector<std::string> SplitXMLList(const std::string& text);

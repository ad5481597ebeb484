#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "XMLObjectIDTranslator.h"
#include "ZVXObjectFactory.h"
#include "ZVXText.h"
#include "expatpp.h"

class XMLParser;
class ZVXObject;

// Handles one element that is not an object, from its start tag to its end tag.
class XMLElementHandler {
public:
    explicit XMLElementHandler(XMLParser& parser)
        : m_parser(parser)
    {
    }
    XMLElementHandler(const XMLElementHandler&) = delete;
    XMLElementHandler& operator=(const XMLElementHandler&) = delete;
    virtual ~XMLElementHandler() = default;

    virtual void endElement(const XML_Char* name);
    virtual void charData(const XML_Char* text, int length);
    // A child element: swallowed by a new XMLUnknownHandler pushed for it.
    virtual void startElement(const XML_Char* name, const XML_Char** attributes);

protected:
    XMLParser& m_parser;
};

// Swallows its element and everything inside it.
class XMLUnknownHandler : public XMLElementHandler {
public:
    using XMLElementHandler::XMLElementHandler;
};

// "s": one stretch of a text's characters with at most one style run, appended at its end tag
// to the innermost open object. The run's characters are converted with its font in the font
// table of the document being built. Child elements are swallowed.
class ZVXMLStringHandler : public XMLElementHandler {
public:
    ZVXMLStringHandler(XMLParser& parser, const XML_Char** attributes);

    void endElement(const XML_Char* name) override;
    void charData(const XML_Char* text, int length) override;

private:
    ZVXMLStringReader m_string;
};

// Builds a tree of exchange objects from XML: an element whose name the translator knows
// becomes an object made by the factory, its attributes handed to the object by tag, and it is
// added to the innermost open object. Other elements are handled by a stack of element
// handlers; an "s" element outside them is a stretch of the innermost object's text, read as the
// ZVXML reader reads it. Subclasses supply the attribute names and fill the factory.
class XMLParser : public expatpp {
public:
    // The translator is not owned and must outlive the parser.
    explicit XMLParser(const XMLObjectIDTranslator* translator);
    ~XMLParser() override;

    void startElement(const XML_Char* name, const XML_Char** attributes) override;
    void endElement(const XML_Char* name) override;
    void charData(const XML_Char* text, int length) override;
    // A document with an external document type definition is read on (the definition is
    // never fetched).
    int notStandaloneHandler() override;

    // Makes the object for the tag: id from the first "id" attribute (0 without), the other
    // attributes through XMLStoreAttribute by the tags getAttributeID gives (names without a
    // tag and tags IgnoreTag refuses are dropped); the object becomes the root or a child of
    // the innermost open object. Nesting deeper than ZVXObject::kMaxReadDepth objects throws
    // std::runtime_error.
    virtual void startZVXObject(std::uint16_t tag, const XML_Char** attributes);
    // The attribute tag of a name, or 0 to drop the attribute.
    virtual std::uint16_t getAttributeID(const XML_Char* name) const = 0;
    virtual bool IgnoreTag(std::uint16_t tag, const ZVXObject* object) const;

    // The objects the parse may make (kZVXDefaultReadObjectBudget unless set); one more is
    // refused with std::runtime_error.
    void SetObjectLimit(std::size_t limit) { m_objectLimit = limit; }

    // Takes ownership of the handler and makes it the innermost.
    void PushHandler(XMLElementHandler* handler);
    // The innermost open object, or null.
    ZVXObject* CurrentObject() const { return m_objects.empty() ? nullptr : m_objects.back(); }
    ZVXObject* Root() const { return m_root.get(); }
    // Hands the root to the caller, who owns it from then on.
    std::unique_ptr<ZVXObject> TakeRoot();

protected:
    ZVXObjectFactory m_factory;
    // Open objects, innermost last; not owning.
    std::deque<ZVXObject*> m_objects;
    // Handlers of open elements that are not objects, innermost last; owning.
    std::deque<XMLElementHandler*> m_handlers;
    // The first object made; owned until handed over.
    std::unique_ptr<ZVXObject> m_root;
    const XMLObjectIDTranslator* m_translator;
    std::size_t m_objectLimit;
    std::size_t m_objectCount = 0;
};

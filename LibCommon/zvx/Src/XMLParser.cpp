/*
 * Builds the object tree from XML parser events, using one stack for open objects and one for
 * element handlers. A known element name creates an object, stores its attributes and hangs it
 * below the innermost open object; other names push a handler. Ends and character data go to the
 * top handler first and reach the objects only when no handler is open.
 */
#include "XMLParser.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXNumberText.h"
#include "ZVXObject.h"

// ---- XMLElementHandler ----

void XMLElementHandler::endElement(const XML_Char*) { }

void XMLElementHandler::charData(const XML_Char*, int) { }

void XMLElementHandler::startElement(const XML_Char*, const XML_Char**)
{
    // The nested element gets a handler of its own, so its end pops that one and not the enclosing
    // handler.
    m_parser.PushHandler(new XMLUnknownHandler(m_parser));
}

// ---- ZVXMLStringHandler ----

ZVXMLStringHandler::ZVXMLStringHandler(XMLParser& parser, const XML_Char** attributes)
    : XMLElementHandler(parser)
    , m_string(attributes)
{
}

void ZVXMLStringHandler::charData(const XML_Char* text, int length)
{
    m_string.AddCharacterData(std::string_view(text, static_cast<std::size_t>(length)));
}

void ZVXMLStringHandler::endElement(const XML_Char*)
{
    // Conversion waits for the end because the text arrives in pieces. If the root is not a
    // document there is no font table, and Finish falls back to its default conversion.
    const auto* document = dynamic_cast<const ZVXDocument*>(m_parser.Root());
    const ZVXString text = m_string.Finish(document ? &document->fontTable : nullptr);
    if (ZVXObject* object = m_parser.CurrentObject())
        object->AppendText(text);
}

// ---- XMLParser ----

XMLParser::XMLParser(const XMLObjectIDTranslator* translator)
    : m_translator(translator)
    , m_objectLimit(kZVXDefaultReadObjectBudget)
{
}

XMLParser::~XMLParser()
{
    // Handlers remain here when parsing stops early. The stack holds owning raw pointers, so they
    // are deleted by hand.
    while (!m_handlers.empty()) {
        delete m_handlers.back();
        m_handlers.pop_back();
    }
}

// Expat stops with an error on 0; any other value lets parsing go on.
int XMLParser::notStandaloneHandler() { return 1; }

bool XMLParser::IgnoreTag(std::uint16_t, const ZVXObject*) const { return false; }

void XMLParser::PushHandler(XMLElementHandler* handler)
{
    // Owns the handler while push_back may throw, so a failed push does not leak it.
    std::unique_ptr<XMLElementHandler> owned(handler);
    m_handlers.push_back(owned.get());
    owned.release();
}

std::unique_ptr<ZVXObject> XMLParser::TakeRoot() { return std::move(m_root); }

void XMLParser::startElement(const XML_Char* name, const XML_Char** attributes)
{
    const std::uint16_t tag = m_translator ? m_translator->XMLObjectID(name) : std::uint16_t(kZVXObj_Unknown);
    // "s" counts as styled text only when no handler is open; inside another handler's element it
    // is skipped as unknown.
    if (tag != 0 && tag != kZVXObj_Unknown)
        startZVXObject(tag, attributes);
    else if (m_handlers.empty() && std::strcmp(name, "s") == 0)
        PushHandler(new ZVXMLStringHandler(*this, attributes));
    else
        PushHandler(new XMLUnknownHandler(*this));
}

void XMLParser::startZVXObject(std::uint16_t tag, const XML_Char** attributes)
{
    // The trees are deleted, copied and written recursively: their depth stays bounded.
    if (m_objects.size() >= ZVXObject::kMaxReadDepth)
        throw std::runtime_error("ZVX objects nested too deeply");
    if (m_objectCount >= m_objectLimit)
        ZVXObject::ThrowTooManyObjects(m_objectLimit);
    // Never lowered when an element ends, so this limits the whole parse, whereas the depth test
    // above sees only open objects.
    ++m_objectCount;

    // The id is looked up first because the factory needs it to create the object; without one it
    // is 0.
    std::int32_t id = 0;
    for (const XML_Char** a = attributes; *a; a += 2) {
        if (std::strcmp(a[0], "id") == 0) {
            id = ZVXMLTextToInteger<std::int32_t>(a[1]);
            break;
        }
    }
    std::unique_ptr<ZVXObject> object = m_factory.AllocateObject(id, tag);
    for (const XML_Char** a = attributes; *a; a += 2) {
        if (std::strcmp(a[0], "id") == 0)
            continue;
        const std::uint16_t attributeTag = getAttributeID(a[0]);
        if (attributeTag == 0 || IgnoreTag(attributeTag, object.get()))
            continue;
        // The object is not in the tree yet, so storing an attribute cannot rely on its parent.
        object->XMLStoreAttribute(attributeTag, a[1]);
    }

    // Taken before the move empties the unique_ptr. The stack does not own its objects; the parent
    // or m_root does.
    ZVXObject* added = object.get();
    if (m_objects.empty()) {
        // Every element start pushes an object or a handler and every end pops one, so the
        // object stack only runs empty once the root's element has ended.
        if (m_root)
            throw std::logic_error("a second root object");
        m_root = std::move(object);
    } else {
        m_objects.back()->AddChild(std::move(object));
    }
    m_objects.push_back(added);
}

void XMLParser::endElement(const XML_Char* name)
{
    if (m_handlers.empty()) {
        if (m_objects.empty())
            return;
        ZVXObject* object = m_objects.back();
        m_objects.pop_back();
        // The innermost object is popped first, so children finish before their parent.
        object->FinishReading();
        return;
    }
    // Takes ownership before the pop, so the handler is deleted even if its endElement throws.
    std::unique_ptr<XMLElementHandler> handler(m_handlers.back());
    m_handlers.pop_back();
    handler->endElement(name);
}

void XMLParser::charData(const XML_Char* text, int length)
{
    if (!m_handlers.empty())
        m_handlers.back()->charData(text, length);
    else if (!m_objects.empty())
        m_objects.back()->XMLStoreCharacterData(std::string(text, static_cast<std::size_t>(length)));
}

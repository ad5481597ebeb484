#include "ZVXMLParser.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ZVXColorTable.h"
#include "ZVXDocument.h"
#include "ZVXFontTable.h"
#include "ZVXGraphicObject.h"
#include "ZVXMLNames.h"
#include "ZVXNumberText.h"
#include "ZVXStandardRegistry.h"

namespace {

// The tag of a name written for an attribute tag that has no name of its own: "attrib" and
// exactly four lower-case hexadecimal digits; 0 for any other name.
std::uint16_t GeneratedAttributeID(std::string_view name)
{
    constexpr std::string_view prefix = "attrib";
    if (name.size() != prefix.size() + 4 || name.substr(0, prefix.size()) != prefix)
        return 0;
    unsigned tag = 0;
    for (const char c : name.substr(prefix.size())) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else
            return 0;
        tag = tag << 4 | digit;
    }
    if (tag == 0 || tag > 0x7FFF)
        return 0;
    // A tag with a name of its own is never written under a generated one.
    if (ZVXMLAttributeName(static_cast<std::uint16_t>(tag)) != name)
        return 0;
    return static_cast<std::uint16_t>(tag);
}

ZVXDocument* EnclosingDocument(const XMLParser& parser, const char* table)
{
    auto* document = dynamic_cast<ZVXDocument*>(parser.CurrentObject());
    if (!document)
        throw std::runtime_error(std::string(table) + " not contained in a document");
    return document;
}

}  // namespace

// ---- ZVXMLParser ----

ZVXMLParser::ZVXMLParser()
    : XMLParser(&ZVXMLObjectIDTranslator::Get())
{
    ZVXAddStandardFactories(m_factory);
}

ZVXMLParser::~ZVXMLParser() = default;

void ZVXMLParser::startElement(const XML_Char* name, const XML_Char** attributes)
{
    // Everything inside an element that a handler reads or swallows stays with that handler.
    if (!m_handlers.empty()) {
        m_handlers.back()->startElement(name, attributes);
        return;
    }
    if (std::strcmp(name, "s") == 0) {
        PushHandler(new ZVXMLStringHandler(*this, attributes));
    } else if (std::strcmp(name, "fonttable") == 0) {
        PushHandler(new ZVXMLFontTableHandler(*this));
    } else if (std::strcmp(name, "colortable") == 0) {
        PushHandler(new ZVXMLColorTableHandler(*this));
    } else if (std::strcmp(name, "represent") == 0) {
        PushHandler(new ZVXMLPropRepHandler(*this, attributes));
    } else {
        const std::uint16_t tag = m_translator->XMLObjectID(name);
        if (tag != 0 && tag != kZVXObj_Unknown && !IgnoreObject(tag, CurrentObject()))
            startZVXObject(tag, attributes);
        else
            PushHandler(new XMLUnknownHandler(*this));
    }
}

std::uint16_t ZVXMLParser::getAttributeID(const XML_Char* name) const
{
    if (const std::uint16_t tag = ZVXMLAttributeID(name))
        return tag;
    return GeneratedAttributeID(name);
}

bool ZVXMLParser::IgnoreObject(std::uint16_t, const ZVXObject*) const { return false; }

ZVXDocument* ZVXMLParser::GetDocument() const { return dynamic_cast<ZVXDocument*>(Root()); }

std::unique_ptr<ZVXDocument> ZVXMLParser::ReleaseDocument()
{
    ZVXDocument* document = GetDocument();
    if (!document)
        return nullptr;
    TakeRoot().release();
    return std::unique_ptr<ZVXDocument>(document);
}

// ---- handlers ----

ZVXMLColorTableHandler::ZVXMLColorTableHandler(XMLParser& parser)
    : XMLElementHandler(parser)
    , m_document(EnclosingDocument(parser, "colortable"))
{
    m_document->colorTable.Truncate(2);
}

void ZVXMLColorTableHandler::startElement(const XML_Char* name, const XML_Char** attributes)
{
    if (std::strcmp(name, "color") == 0)
        m_parser.PushHandler(new ZVXMLColorHandler(m_parser, m_document->colorTable, attributes));
    else
        XMLElementHandler::startElement(name, attributes);
}

ZVXMLColorHandler::ZVXMLColorHandler(XMLParser& parser, ZVXColorTable& table, const XML_Char** attributes)
    : XMLElementHandler(parser)
{
    table.Append(ZVXColorTable::XMLReadColor(attributes));
}

ZVXMLFontTableHandler::ZVXMLFontTableHandler(XMLParser& parser)
    : XMLElementHandler(parser)
    , m_document(EnclosingDocument(parser, "fonttable"))
{
}

void ZVXMLFontTableHandler::startElement(const XML_Char* name, const XML_Char** attributes)
{
    if (std::strcmp(name, "font") == 0)
        m_parser.PushHandler(new ZVXMLFontHandler(m_parser, m_document->fontTable, attributes));
    else
        XMLElementHandler::startElement(name, attributes);
}

ZVXMLFontHandler::ZVXMLFontHandler(XMLParser& parser, ZVXFontTable& table, const XML_Char** attributes)
    : XMLElementHandler(parser)
{
    table.Append(ZVXFontTable::XMLReadFont(attributes));
}

ZVXMLPropRepHandler::ZVXMLPropRepHandler(XMLParser& parser, const XML_Char** attributes)
    : XMLElementHandler(parser)
{
    std::uint16_t tag = 0;
    std::int32_t id = -1;
    for (const XML_Char** a = attributes; *a; a += 2) {
        if (std::strcmp(a[0], "attribute") == 0)
            // The parser's names, so that a property of an unnamed tag reads back as written.
            tag = parser.getAttributeID(a[1]);
        else if (std::strcmp(a[0], "object") == 0)
            id = ZVXMLTextToInteger<std::int32_t>(a[1]);
    }
    auto* object = dynamic_cast<ZVXGraphicObject*>(parser.CurrentObject());
    if (tag != 0 && id != -1 && object)
        object->PropertyRepresented(ZVXPropRep{id, tag});
}

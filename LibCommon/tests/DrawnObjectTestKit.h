#pragma once

// Writing and reading exchange objects in both forms for the tests of the drawn-object classes,
// with a local factory and a small ZVXML reader that knows the non-object elements they need.

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "XMLDataSink.h"
#include "XMLParser.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXGraphicObject.h"
#include "ZVXMLNames.h"
#include "ZVXNumberText.h"
#include "ZVXObject.h"
#include "ZVXObjectFactory.h"

namespace testkit {

// A drawn object of a kind that has no attributes beyond the graphic base (tag 0x8007).
class Drawn : public ZVXGraphicObject {
public:
    Drawn(std::uint16_t tag, std::int32_t id) : ZVXGraphicObject(tag, id) {}
    static ZVXObject* Create(std::uint16_t tag, std::int32_t id) { return new Drawn(tag, id); }
    std::string XMLObjectName() const override { return "graphic"; }
    ZVXObject* Clone() const override { return new Drawn(*this); }
    std::uint16_t GetTag() const override { return 0x8007; }
};

inline ZVXObjectFactory& Factory()
{
    static ZVXObjectFactory factory = [] {
        ZVXObjectFactory f;
        f.AddFactory(0x8007, &Drawn::Create);
        return f;
    }();
    return factory;
}

inline std::string WriteBinary(const ZVXObject& object)
{
    std::ostringstream out;
    ZVXostream sink(out);
    object.WriteTo(sink);
    return out.str();
}

// The attribute records of an object written alone (between its tag and id and its end marker).
inline std::string BinaryAttributes(const ZVXObject& object)
{
    const std::string bytes = WriteBinary(object);
    return bytes.substr(6, bytes.size() - 8);
}

template <class T = ZVXObject>
std::unique_ptr<T> ReadBinary(const std::string& bytes)
{
    ZVXMemorySource source(bytes.data(), bytes.size());
    std::unique_ptr<ZVXObject> object(Factory().ReadOneObject(source));
    auto* typed = dynamic_cast<T*>(object.get());
    if (!typed)
        throw std::logic_error("object of an unexpected class");
    object.release();
    return std::unique_ptr<T>(typed);
}

// An object record of the tag and id 5 holding the given attribute records.
inline std::string Record(std::uint16_t tag, const std::string& attributes)
{
    std::string bytes;
    bytes += static_cast<char>(tag & 0xFF);
    bytes += static_cast<char>(tag >> 8);
    bytes += std::string("\x05\0\0\0", 4);
    bytes += attributes;
    bytes += std::string(2, '\0');
    return bytes;
}

inline std::string WriteXML(const ZVXObject& object)
{
    std::ostringstream out;
    XMLDataSink sink(out);
    object.XMLWrite(sink);
    return out.str();
}

// The attribute lines of an element written alone, between its name line and "/>" or ">".
inline std::string XMLAttributes(const ZVXObject& object)
{
    const std::string text = WriteXML(object);
    const std::size_t start = text.find('\n') + 1;
    std::size_t end = start;
    while (end < text.size() && text[end] == ' ')
        end = text.find('\n', end) + 1;
    return text.substr(start, end - start);
}

// "represent": the property a drawn object shows.
class RepresentHandler : public XMLElementHandler {
public:
    RepresentHandler(XMLParser& parser, const XML_Char** attributes) : XMLElementHandler(parser)
    {
        std::uint16_t tag = 0;
        std::int32_t id = -1;
        for (const XML_Char** a = attributes; *a; a += 2) {
            if (std::strcmp(a[0], "attribute") == 0)
                tag = ZVXMLAttributeID(a[1]);
            else if (std::strcmp(a[0], "object") == 0)
                id = ZVXMLTextToInteger<std::int32_t>(a[1]);
        }
        auto* object = dynamic_cast<ZVXGraphicObject*>(parser.CurrentObject());
        if (tag != 0 && id != -1 && object)
            object->PropertyRepresented(ZVXPropRep{id, tag});
    }
};

class Parser : public XMLParser {
public:
    Parser() : XMLParser(&ZVXMLObjectIDTranslator::Get())
    {
        m_factory = Factory();
    }
    std::uint16_t getAttributeID(const XML_Char* name) const override
    {
        return ZVXMLAttributeID(name);
    }
    void startElement(const XML_Char* name, const XML_Char** attributes) override
    {
        if (!m_handlers.empty())
            m_handlers.back()->startElement(name, attributes);
        else if (std::strcmp(name, "represent") == 0)
            PushHandler(new RepresentHandler(*this, attributes));
        else
            XMLParser::startElement(name, attributes);
    }
};

template <class T = ZVXObject>
std::unique_ptr<T> ReadXML(const std::string& text)
{
    Parser parser;
    if (parser.parseString(text.c_str()) != 1)
        throw std::runtime_error("malformed test XML: " + text);
    std::unique_ptr<ZVXObject> root(parser.TakeRoot());
    auto* typed = dynamic_cast<T*>(root.get());
    if (!typed)
        throw std::logic_error("object of an unexpected class");
    root.release();
    return std::unique_ptr<T>(typed);
}

}  // namespace testkit

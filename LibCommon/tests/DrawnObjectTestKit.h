#pragma once

// Writing and reading exchange objects in both forms for the tests of the drawn-object classes,
// with the standard classes and a plain drawn object of its own.

#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXGraphicObject.h"
#include "ZVXMLNames.h"
#include "ZVXMLParser.h"
#include "ZVXObject.h"
#include "ZVXObjectFactory.h"
#include "ZVXStandardRegistry.h"
#include "ZVXText.h"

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

// The standard classes, with Drawn for 0x8007.
inline ZVXObjectFactory& Factory()
{
    static ZVXObjectFactory factory = [] {
        ZVXObjectFactory f;
        ZVXAddStandardFactories(f);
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

// The ZVXML parser with the kit's factory, and whatever classes were added to it.
class Parser : public ZVXMLParser {
public:
    Parser() { m_factory = Factory(); }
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

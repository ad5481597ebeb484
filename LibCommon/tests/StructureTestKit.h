#pragma once

// Writing and reading structure objects (nodes, bonds, fragments, groups, alternative groups
// and pages) in both forms, with a local factory and ZVXML reader of those classes.

#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "XMLDataSink.h"
#include "XMLParser.h"
#include "ZVXBond.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXMLNames.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXObject.h"
#include "ZVXObjectFactory.h"
#include "ZVXPage.h"

namespace structkit {

// An object that is none of the structure classes (tag 0x8006, as a text would be).
class Other : public ZVXObject {
public:
    Other(std::uint16_t, std::int32_t id) : ZVXObject(0x8006, id) {}
    static ZVXObject* Create(std::uint16_t tag, std::int32_t id) { return new Other(tag, id); }
    std::string XMLObjectName() const override { return "t"; }
    ZVXObject* Clone() const override { return new Other(*this); }
    std::uint16_t GetTag() const override { return 0x8006; }
};

template <class T> ZVXObject* Create(std::uint16_t, std::int32_t id) { return new T(id); }

inline void AddStructureCreators(ZVXObjectFactory& factory)
{
    factory.AddFactory(ZVXPage::kTag, &Create<ZVXPage>);
    factory.AddFactory(ZVXGroup::kTag, &Create<ZVXGroup>);
    factory.AddFactory(ZVXFragment::kTag, &Create<ZVXFragment>);
    factory.AddFactory(ZVXNode::kTag, &Create<ZVXNode>);
    factory.AddFactory(ZVXBond::kTag, &Create<ZVXBond>);
    factory.AddFactory(ZVXNamedAlternativeGroup::kTag, &Create<ZVXNamedAlternativeGroup>);
    factory.AddFactory(0x8006, &Other::Create);
}

inline const ZVXObjectFactory& Factory()
{
    static const ZVXObjectFactory factory = [] {
        ZVXObjectFactory f;
        AddStructureCreators(f);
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

// The attribute records of an object written alone (after its tag and id, before its end).
inline std::string BinaryAttributes(const ZVXObject& object)
{
    const std::string bytes = WriteBinary(object);
    return bytes.substr(6, bytes.size() - 8);
}

template <class T = ZVXObject>
std::unique_ptr<T> ReadBinary(const std::string& bytes, const ZVXObjectFactory& factory = Factory())
{
    ZVXMemorySource source(bytes.data(), bytes.size());
    std::unique_ptr<ZVXObject> object(factory.ReadOneObject(source));
    auto* typed = dynamic_cast<T*>(object.get());
    if (!typed)
        throw std::logic_error("object of an unexpected class");
    object.release();
    return std::unique_ptr<T>(typed);
}

// A little-endian object record of the tag and id holding the given content bytes.
inline std::string Record(std::uint16_t tag, std::int32_t id, const std::string& content)
{
    std::string bytes;
    bytes += static_cast<char>(tag & 0xFF);
    bytes += static_cast<char>(tag >> 8);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>(std::uint32_t(id) >> shift & 0xFF);
    bytes += content;
    bytes += std::string(2, '\0');
    return bytes;
}

// Reads the object made of the tag, id 5 and the attribute records, for the tests of one
// attribute reader; the object's own FinishReading is not run.
template <class T> std::unique_ptr<T> ReadAttributes(const std::string& attributes)
{
    return ReadBinary<T>(Record(T::kTag, 5, attributes));
}

inline std::string WriteXML(const ZVXObject& object)
{
    std::ostringstream out;
    XMLDataSink sink(out);
    object.XMLWrite(sink);
    return out.str();
}

// The attribute lines of an element written alone, after its name and id lines and before "/>"
// or ">", with the end of line a CR (the default).
inline std::string XMLAttributes(const ZVXObject& object)
{
    const std::string text = WriteXML(object);
    std::size_t start = text.find('\r') + 1;
    if (text.compare(start, 5, " id=\"") == 0)
        start = text.find('\r', start) + 1;
    std::size_t end = start;
    while (end < text.size() && text[end] == ' ')
        end = text.find('\r', end) + 1;
    return text.substr(start, end - start);
}

class Parser : public XMLParser {
public:
    explicit Parser(const ZVXObjectFactory& factory) : XMLParser(&ZVXMLObjectIDTranslator::Get())
    {
        m_factory = factory;
    }
    std::uint16_t getAttributeID(const XML_Char* name) const override
    {
        return ZVXMLAttributeID(name);
    }
};

template <class T = ZVXObject>
std::unique_ptr<T> ReadXML(const std::string& text, const ZVXObjectFactory& factory = Factory())
{
    Parser parser(factory);
    if (parser.parseString(text.c_str()) != 1)
        throw std::runtime_error("malformed test XML: " + text);
    std::unique_ptr<ZVXObject> root(parser.TakeRoot());
    auto* typed = dynamic_cast<T*>(root.get());
    if (!typed)
        throw std::logic_error("object of an unexpected class");
    root.release();
    return std::unique_ptr<T>(typed);
}

// An element of the name with the attribute text (id 5), read back through the parser.
template <class T>
std::unique_ptr<T> ReadXMLAttributes(const std::string& element, const std::string& attributes)
{
    return ReadXML<T>("<" + element + " id=\"5\" " + attributes + "/>");
}

}  // namespace structkit

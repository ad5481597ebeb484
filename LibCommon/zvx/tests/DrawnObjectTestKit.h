#pragma once

// Writing and reading exchange objects in both forms for the tests of the drawn-object classes,
// with the standard classes and a plain drawn object of its own.

#include <cstdint>
#include <memory>
#include <string>

#include "ZVXDocument.h"
#include "ZVXGraphicObject.h"
#include "ZVXMLNames.h"
#include "ZVXTestKit.h"
#include "ZVXText.h"

namespace testkit {

// A drawn object of a kind that has no attributes beyond the graphic base (tag 0x8007).
class Drawn : public ZVXGraphicObject {
public:
    Drawn(std::uint16_t tag, std::int32_t id)
        : ZVXGraphicObject(tag, id)
    {
    }
    static std::unique_ptr<ZVXObject> Create(std::uint16_t tag, std::int32_t id)
    {
        return std::make_unique<Drawn>(tag, id);
    }
    std::string XMLObjectName() const override { return "graphic"; }
    std::unique_ptr<ZVXObject> Clone() const override { return std::make_unique<Drawn>(*this); }
    std::uint16_t GetTag() const override { return 0x8007; }
};

// The standard classes, with Drawn for 0x8007.
inline ZVXObjectFactory& Factory()
{
    static ZVXObjectFactory factory = [] {
        ZVXObjectFactory f = zvxkit::StandardFactory();
        f.AddFactory(0x8007, &Drawn::Create);
        return f;
    }();
    return factory;
}

using zvxkit::BinaryAttributes;
using zvxkit::WriteBinary;
using zvxkit::WriteXML;

template <class T = ZVXObject>
std::unique_ptr<T> ReadBinary(const std::string& bytes)
{
    return zvxkit::ReadBinary<T>(bytes, Factory());
}

// An object record of the tag and id 5 holding the given attribute records.
inline std::string Record(std::uint16_t tag, const std::string& attributes)
{
    return zvxkit::Record(tag, 5, attributes);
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
class Parser : public zvxkit::Parser {
public:
    Parser()
        : zvxkit::Parser(Factory())
    {
    }
};

template <class T = ZVXObject>
std::unique_ptr<T> ReadXML(const std::string& text)
{
    return zvxkit::ReadXML<T>(text, Factory());
}

}  // namespace testkit

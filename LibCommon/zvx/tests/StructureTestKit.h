#pragma once

// Writing and reading structure objects (nodes, bonds, fragments, groups, alternative groups
// and pages) in both forms, with a factory and ZVXML reader of those classes alone, so that
// tests see how other objects are treated.

#include <cstdint>
#include <memory>
#include <string>

#include "XMLParser.h"
#include "ZVXBond.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXMLNames.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXObject.h"
#include "ZVXObjectFactory.h"
#include "ZVXPage.h"
#include "ZVXTestKit.h"
#include "ZVXTextEOL.h"

namespace structkit {

// An object that is none of the structure classes (tag 0x8006, as a text would be).
class Other : public ZVXObject {
public:
    Other(std::uint16_t, std::int32_t id)
        : ZVXObject(0x8006, id)
    {
    }
    static std::unique_ptr<ZVXObject> Create(std::uint16_t tag, std::int32_t id)
    {
        return std::make_unique<Other>(tag, id);
    }
    std::string XMLObjectName() const override { return "t"; }
    std::unique_ptr<ZVXObject> Clone() const override { return std::make_unique<Other>(*this); }
    std::uint16_t GetTag() const override { return 0x8006; }
};

template <class T>
std::unique_ptr<ZVXObject> Create(std::uint16_t, std::int32_t id)
{
    return std::make_unique<T>(id);
}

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

using zvxkit::BinaryAttributes;
using zvxkit::Record;
using zvxkit::WriteBinary;
// The structure tests write ZVXML with CR line ends, as their expected texts show.
inline std::string WriteXML(const ZVXObject& object) { return zvxkit::WriteXML(object, kEOL_CR); }

template <class T = ZVXObject>
std::unique_ptr<T> ReadBinary(const std::string& bytes, const ZVXObjectFactory& factory = Factory())
{
    return zvxkit::ReadBinary<T>(bytes, factory);
}

// Reads the object made of the tag, id 5 and the attribute records, for the tests of one
// attribute reader; the object's own FinishReading is not run.
template <class T>
std::unique_ptr<T> ReadAttributes(const std::string& attributes)
{
    return ReadBinary<T>(Record(T::kTag, 5, attributes));
}

// The attribute lines of an element written alone, after its name and id lines and before "/>"
// or ">", with the end of line a CR.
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
    explicit Parser(const ZVXObjectFactory& factory)
        : XMLParser(&ZVXMLObjectIDTranslator::Get())
    {
        m_factory = factory;
    }
    std::uint16_t getAttributeID(const XML_Char* name) const override { return ZVXMLAttributeID(name); }
};

template <class T = ZVXObject>
std::unique_ptr<T> ReadXML(const std::string& text, const ZVXObjectFactory& factory = Factory())
{
    Parser parser(factory);
    return zvxkit::ParseRoot<T>(parser, text);
}

// Both forms read back write the same again, ZVXML reads back to the same bytes, and a clone
// writes what the original does and shares no child with it. Returns the clone, for the test's
// checks of what else it must not share.
template <class T>
std::unique_ptr<T> ExpectRoundTrips(const T& object)
{
    zvxkit::ExpectRoundTrips<T, Parser>(object, Factory(), zvxkit::XMLCycle::Exact);
    EXPECT_EQ(WriteBinary(*ReadXML<T>(WriteXML(object))), WriteBinary(object));
    return zvxkit::Typed<T>(std::unique_ptr<ZVXObject>(object.Clone()));
}

// An element of the name (id 5), read back through the parser.
template <class T>
std::unique_ptr<T> ReadXMLAttributes(const std::string& element, const std::string& attributes)
{
    return ReadXML<T>("<" + element + " id=\"5\" " + attributes + "/>");
}

}  // namespace structkit

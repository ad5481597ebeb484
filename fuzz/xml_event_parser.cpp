// Builds an exchange tree from arbitrary XML with the event parser, the ZVXML element and
// attribute names and an object class for every element name. Whatever tree comes out (also of
// a failed parse) must write as ZVXML that parses back without error and writes the same again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "XMLDataSink.h"
#include "XMLParser.h"
#include "ZVXMLNames.h"
#include "ZVXObject.h"

namespace {

class Element : public ZVXObject {
public:
    Element(std::uint16_t tag, std::int32_t id)
        : ZVXObject(tag, id)
        , m_tag(tag)
    {
    }
    static std::unique_ptr<ZVXObject> Create(std::uint16_t tag, std::int32_t id)
    {
        return std::make_unique<Element>(tag, id);
    }

    std::string XMLObjectName() const override { return ZVXMLElementName(m_tag); }
    std::unique_ptr<ZVXObject> Clone() const override { return std::make_unique<Element>(*this); }
    std::uint16_t GetTag() const override { return m_tag; }

private:
    std::uint16_t m_tag;
};

class Parser : public XMLParser {
public:
    Parser()
        : XMLParser(&ZVXMLObjectIDTranslator::Get())
    {
        for (std::uint16_t tag = 0x8000; tag <= 0x802F; ++tag)
            m_factory.AddFactory(tag, &Element::Create);
    }
    std::uint16_t getAttributeID(const XML_Char* name) const override { return ZVXMLAttributeID(name); }
};

std::string Write(const ZVXObject& root)
{
    std::ostringstream out;
    XMLDataSink sink(out);
    ZVXMLWriteDocument(sink, root);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<ZVXObject> root;
    {
        Parser parser;
        try {
            parser.parseString(text.c_str());
        } catch (const std::exception&) {
        }
        root = parser.TakeRoot();
    }
    if (!root)
        return 0;

    const std::string first = Write(*root);
    Parser again;
    if (again.parseString(first.c_str()) != 1 || !again.Root())
        std::abort();
    if (Write(*again.Root()) != first)
        std::abort();
    return 0;
}

// Reads structure objects (pages, groups, fragments, nodes, bonds, alternative groups) from
// arbitrary bytes. The first byte chooses the form: bit 1 set, the rest is ZVXML text;
// otherwise it is a binary object stream, big-endian when bit 0 is set. Whatever reads without
// error must write and read back to the same bytes or text (ZVXML after one round that drops
// what the text form cannot hold), and so must its copy.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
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
#include "ZVXObjectFactory.h"
#include "ZVXPage.h"

namespace {

template <class T> ZVXObject* Create(std::uint16_t, std::int32_t id) { return new T(id); }

const ZVXObjectFactory& Factory()
{
    static const ZVXObjectFactory factory = [] {
        ZVXObjectFactory f;
        f.AddFactory(ZVXPage::kTag, &Create<ZVXPage>);
        f.AddFactory(ZVXGroup::kTag, &Create<ZVXGroup>);
        f.AddFactory(ZVXFragment::kTag, &Create<ZVXFragment>);
        f.AddFactory(ZVXNode::kTag, &Create<ZVXNode>);
        f.AddFactory(ZVXBond::kTag, &Create<ZVXBond>);
        f.AddFactory(ZVXNamedAlternativeGroup::kTag, &Create<ZVXNamedAlternativeGroup>);
        return f;
    }();
    return factory;
}

class Parser : public XMLParser {
public:
    Parser() : XMLParser(&ZVXMLObjectIDTranslator::Get()) { m_factory = Factory(); }
    std::uint16_t getAttributeID(const XML_Char* name) const override
    {
        return ZVXMLAttributeID(name);
    }
};

std::string WriteBinary(const ZVXObject& object)
{
    std::ostringstream out;
    ZVXostream sink(out);
    object.WriteTo(sink);
    return out.str();
}

std::string WriteXML(const ZVXObject& object)
{
    std::ostringstream out;
    XMLDataSink sink(out);
    object.XMLWrite(sink);
    return out.str();
}

std::unique_ptr<ZVXObject> ReadBinary(const std::string& bytes, bool bigEndian)
{
    ZVXMemorySource source(bytes.data(), bytes.size());
    source.SetBigEndian(bigEndian);
    return std::unique_ptr<ZVXObject>(Factory().ReadOneObject(source));
}

std::unique_ptr<ZVXObject> ReadXML(const std::string& text)
{
    Parser parser;
    if (parser.parseString(text.c_str()) != 1)
        return nullptr;
    return std::unique_ptr<ZVXObject>(parser.TakeRoot());
}

void CheckBinary(const std::string& input, bool bigEndian)
{
    std::unique_ptr<ZVXObject> tree;
    try {
        tree = ReadBinary(input, bigEndian);
    } catch (const std::exception&) {
        return;
    }
    const std::string first = WriteBinary(*tree);
    if (WriteBinary(*ReadBinary(first, false)) != first)
        std::abort();
    std::unique_ptr<ZVXObject> copy(tree->Clone());
    if (WriteBinary(*copy) != first)
        std::abort();
}

void CheckXML(const std::string& input)
{
    std::unique_ptr<ZVXObject> tree;
    try {
        tree = ReadXML(input);
    } catch (const std::exception&) {
        return;
    }
    if (!tree)
        return;
    // One round first: objects of classes outside this set, attribute names without a tag and
    // line breaks inside values are dropped or changed by writing and reading back, once.
    tree = ReadXML(WriteXML(*tree));
    if (!tree)
        std::abort();
    const std::string first = WriteXML(*tree);
    std::unique_ptr<ZVXObject> reread = ReadXML(first);
    if (!reread || WriteXML(*reread) != first)
        std::abort();
    std::unique_ptr<ZVXObject> copy(tree->Clone());
    if (WriteXML(*copy) != first)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 2)
        CheckXML(input);
    else
        CheckBinary(input, (data[0] & 1) != 0);
    return 0;
}

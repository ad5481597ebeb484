// Parses arbitrary text as ZVXML with the standard classes. Whatever parses must write ZVXML
// that parses again, and the tree must write, read and write again to the same binary bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXMLNames.h"
#include "ZVXMLParser.h"
#include "ZVXObjectFactory.h"
#include "ZVXStandardRegistry.h"
#include "ZVXText.h"

namespace {

std::unique_ptr<ZVXObject> Parse(const std::string& text)
{
    ZVXMLParser parser;
    try {
        if (parser.XML_Parse(text.data(), static_cast<int>(text.size()), true) != 1)
            return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    return std::unique_ptr<ZVXObject>(parser.TakeRoot());
}

std::string WriteBinary(const ZVXObject& object)
{
    std::ostringstream out;
    ZVXostream sink(out);
    object.WriteTo(sink);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<ZVXObject> tree = Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!tree)
        return 0;

    std::ostringstream xml;
    XMLDataSink sink(xml);
    ZVXMLWriteDocument(sink, *tree);
    if (ZVXCurrentFontTable() != nullptr || !Parse(xml.str()))
        std::abort();

    ZVXObjectFactory factory;
    ZVXAddStandardFactories(factory);
    const std::string first = WriteBinary(*tree);
    std::unique_ptr<ZVXObject> reread;
    try {
        ZVXMemorySource source(first.data(), first.size());
        reread.reset(factory.ReadOneObject(source));
    } catch (const std::exception&) {
        std::abort();
    }
    if (WriteBinary(*reread) != first)
        std::abort();
    return 0;
}

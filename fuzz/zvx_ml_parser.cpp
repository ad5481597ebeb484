// Parses arbitrary text as ZVXML with the standard classes. Whatever parses must write ZVXML
// that parses again. Its binary form, once read back (which may refuse what the text form let
// through, or give defaults for values written only under conditions), must then read and
// write to the same bytes.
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
#include "ZvxFuzzKit.h"

using namespace zvxfuzz;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<ZVXObject> tree = Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!tree)
        return 0;

    std::ostringstream xml;
    XMLDataSink sink(xml);
    ZVXMLWriteDocument(sink, *tree);
    if (sink.CurrentFontTable() != nullptr || !Parse(xml.str()))
        std::abort();

    ZVXObjectFactory factory;
    ZVXAddStandardFactories(factory);
    const auto reread = [&](const std::string& bytes) {
        ZVXMemorySource source(bytes.data(), bytes.size());
        return std::unique_ptr<ZVXObject>(factory.ReadOneObject(source));
    };
    std::string second;
    try {
        second = WriteBinary(*reread(WriteBinary(*tree)));
    } catch (const std::exception&) {
        return 0;
    }
    std::unique_ptr<ZVXObject> again;
    try {
        again = reread(second);
    } catch (const std::exception&) {
        std::abort();
    }
    if (WriteBinary(*again) != second)
        std::abort();
    return 0;
}

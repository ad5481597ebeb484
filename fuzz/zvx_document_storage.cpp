// Reads a binary document, header included, from arbitrary bytes with the standard classes.
// Whatever reads must write bytes that read back, and after one round (some values are written
// only under conditions, so a value read may come back as its default) reading and writing must
// agree; its copy must write what it wrote, and its ZVXML must be well-formed and settle after a
// cycle or two. Font tables are emptied after the first ZVXML check: their names are converted
// on reading and on writing, with character sets that need not match, so they are not expected
// to come back byte for byte.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXMLNames.h"
#include "ZVXMLParser.h"
#include "ZVXStandardRegistry.h"
#include "ZVXText.h"
#include "ZvxFuzzKit.h"

using namespace zvxfuzz;

namespace {

const ZVXObjectFactory& StandardFactory()
{
    static const ZVXObjectFactory factory = [] {
        ZVXObjectFactory f;
        ZVXAddStandardFactories(f);
        return f;
    }();
    return factory;
}

std::string Write(const ZVXDocument& document)
{
    std::ostringstream out;
    ZVXostream sink(out);
    ZVXWriteDocToStorage(&document, sink);
    return out.str();
}

std::unique_ptr<ZVXDocument> Read(const std::string& bytes)
{
    ZVXMemorySource source(bytes.data(), bytes.size());
    return std::unique_ptr<ZVXDocument>(ZVXReadDocFromStorage(source, false));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<ZVXDocument> document = Read(input);
    if (!document)
        return 0;
    // Whatever the fonts and their character sets, the texts give well-formed ZVXML.
    {
        std::ostringstream xml;
        XMLDataSink sink(xml);
        ZVXMLWriteDocument(sink, *document);
        ZVXMLParser parser;
        Require(parser.parseString(xml.str().c_str()) == 1);
    }
    ClearFontTables(*document);
    // A document record nested first keeps its id, which the header swallows on reading.
    document->SetID(0);

    const std::string first = Write(*document);
    const std::unique_ptr<ZVXDocument> reread = Read(first);
    Require(reread != nullptr);
    const std::string second = Write(*reread);
    const std::unique_ptr<ZVXDocument> again = Read(second);
    Require(again && Write(*again) == second);
    const std::unique_ptr<ZVXObject> copy(document->Clone());
    auto* copied = dynamic_cast<ZVXDocument*>(copy.get());
    Require(copied && Write(*copied) == first);

    // Without the font tables the ZVXML reads back to a document that writes the same again.
    std::ostringstream xml;
    XMLDataSink sink(xml);
    ZVXMLWriteDocument(sink, *document);
    Require(sink.CurrentFontTable() == nullptr);
    CheckXMLSettles(StandardFactory(), xml.str());
    return 0;
}

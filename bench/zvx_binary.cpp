// Binary exchange trees: writing and reading a page of fragments with raw node attributes. Then
// whole documents as the program writes them, in both forms: 800 molecules of the NCI set (its
// first 800 readable lines, each laid out and put beside the others in a grid) and a ladder of
// 13,000 atoms. Bytes per second are those of the binary or the XML text; the XML read ends with
// the document tree, as the binary one does.
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXMLNames.h"
#include "ZVXMLParser.h"
#include "ZVXObjectFactory.h"
#include "ZVXUnknownObject.h"
#include "ZvxBenchDocuments.h"

namespace {

std::unique_ptr<ZVXObject> MakePage(int fragments, int nodesPerFragment)
{
    auto page = std::make_unique<ZVXUnknownObject>(kZVXObj_Page, 1);
    std::int32_t id = 2;
    for (int f = 0; f < fragments; ++f) {
        auto* fragment = page->AddChild(std::make_unique<ZVXUnknownObject>(kZVXObj_Fragment, id++));
        for (int n = 0; n < nodesPerFragment; ++n) {
            auto* node = fragment->AddChild(std::make_unique<ZVXUnknownObject>(kZVXObj_Node, id++));
            node->AddAttribute(0x0200, new std::uint8_t[8]{0, 0, 1, 0, 0, 0, 2, 0}, 8);
            node->AddAttribute(0x0402, new std::uint8_t[2]{6, 0}, 2);
        }
    }
    return page;
}

std::string Write(const ZVXObject& object)
{
    std::ostringstream out;
    ZVXostream sink(out);
    object.WriteTo(sink);
    return out.str();
}

void BM_WriteTree(benchmark::State& state)
{
    const auto page = MakePage(static_cast<int>(state.range(0)), 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(Write(*page));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 20);
}
BENCHMARK(BM_WriteTree)->Arg(10)->Arg(100);

void BM_ReadTree(benchmark::State& state)
{
    const std::string bytes = Write(*MakePage(static_cast<int>(state.range(0)), 20));
    const ZVXObjectFactory factory;
    for (auto _ : state) {
        std::istringstream in(bytes);
        ZVXistream source(in);
        std::unique_ptr<ZVXObject> tree(factory.ReadOneObject(source));
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadTree)->Arg(10)->Arg(100);

// ---- Whole documents ----

using zvxbench::Document;
using zvxbench::WriteBinary;

const ZVXDocument* NciDocument()
{
    static const std::unique_ptr<ZVXDocument> document = [] {
        const std::unique_ptr<vrMolecule> mol = zvxbench::NciMolecules();
        return mol ? Document(*mol) : nullptr;
    }();
    return document.get();
}

const ZVXDocument* LadderDocument()
{
    static const std::unique_ptr<ZVXDocument> document = Document(*zvxbench::LadderMolecules());
    return document.get();
}

using DocumentMaker = const ZVXDocument* (*)();

std::string WriteXML(const ZVXDocument& document)
{
    std::ostringstream out;
    XMLDataSink sink(out);
    ZVXMLWriteDocument(sink, document);
    return out.str();
}

void WriteDocument(benchmark::State& state, DocumentMaker make, bool xml)
{
    const ZVXDocument* document = make();
    if (!document) {
        state.SkipWithError("no document (the NCI set is /usr/share/RDKit/Data/NCI/first_5K.smi)");
        return;
    }
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = xml ? WriteXML(*document) : WriteBinary(*document);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
    state.counters["bytes"] = static_cast<double>(size);
}

void ReadDocument(benchmark::State& state, DocumentMaker make, bool xml)
{
    const ZVXDocument* document = make();
    if (!document) {
        state.SkipWithError("no document (the NCI set is /usr/share/RDKit/Data/NCI/first_5K.smi)");
        return;
    }
    const std::string bytes = xml ? WriteXML(*document) : WriteBinary(*document);
    // What is read writes the same records again (the reader gives the document itself id 0:
    // its id stands in the header, which the check skips).
    {
        const std::string binary = WriteBinary(*document);
        ZVXMemorySource source(binary.data(), binary.size());
        const std::unique_ptr<ZVXDocument> read = ZVXReadDocFromStorage(source, true);
        constexpr std::size_t kHeader = 28;
        if (!read || WriteBinary(*read).compare(kHeader, std::string::npos, binary, kHeader) != 0) {
            state.SkipWithError("the document read back differs");
            return;
        }
    }
    for (auto _ : state) {
        std::unique_ptr<ZVXObject> read;
        if (xml) {
            ZVXMLParser parser;
            if (parser.parseString(bytes.c_str()) != 1) {
                state.SkipWithError("the XML read failed");
                return;
            }
            read = parser.ReleaseDocument();
        } else {
            ZVXMemorySource source(bytes.data(), bytes.size());
            read = ZVXReadDocFromStorage(source, true);
        }
        benchmark::DoNotOptimize(read.get());
        // Freeing the tree is not part of the read.
        state.PauseTiming();
        read.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

}  // namespace

BENCHMARK_CAPTURE(WriteDocument, nci800_binary, NciDocument, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadDocument, nci800_binary, NciDocument, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteDocument, nci800_xml, NciDocument, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadDocument, nci800_xml, NciDocument, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteDocument, ladder13000_binary, LadderDocument, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadDocument, ladder13000_binary, LadderDocument, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteDocument, ladder13000_xml, LadderDocument, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadDocument, ladder13000_xml, LadderDocument, true)->Unit(benchmark::kMillisecond);

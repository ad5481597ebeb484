// Writes what the binary readers make of exchange files, so that two builds can be compared
// byte for byte (tools/zvx/compare_rewrites.sh). "--documents" writes the two documents of
// bench_zvx_binary (800 laid-out NCI molecules, a ladder of 13,000 atoms); "--rewrite" reads
// every file given. Each is read as
// a document (from memory and through a stream) and as an object tree with the standard
// classes (from memory and through a stream; the first byte chooses the byte order, as the
// fuzz targets take it, and a document's tree starts after its header). Each read writes the
// binary form and ZVXML, or the text of its error, into one file per input in the output folder.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXMLNames.h"
#include "ZVXObjectFactory.h"
#include "ZVXStandardRegistry.h"
#include "ZvxBenchDocuments.h"

namespace {

using zvxbench::WriteBinary;

std::string TreeBytes(const ZVXObject& object)
{
    std::ostringstream out;
    ZVXostream sink(out);
    object.WriteTo(sink);
    return out.str();
}

std::string TreeXML(const ZVXObject& object)
{
    std::ostringstream out;
    XMLDataSink sink(out);
    if (const auto* document = dynamic_cast<const ZVXDocument*>(&object))
        ZVXMLWriteDocument(sink, *document);
    else
        object.XMLWrite(sink);
    return out.str();
}

// One read's section: what it wrote in both forms, or its error.
template <class Read>
void Section(std::ostream& out, const char* name, Read read)
{
    out << "== " << name << '\n';
    try {
        const std::unique_ptr<ZVXObject> object = read();
        if (!object) {
            out << "(nothing)\n";
            return;
        }
        const auto* document = dynamic_cast<const ZVXDocument*>(object.get());
        const std::string bytes = document ? WriteBinary(*document) : TreeBytes(*object);
        out << "binary " << bytes.size() << '\n' << bytes << "\nxml\n" << TreeXML(*object) << '\n';
    } catch (const std::exception& error) {
        out << "error: " << error.what() << '\n';
    }
}

void Rewrite(const std::string& bytes, const std::filesystem::path& output)
{
    std::ofstream out(output, std::ios::binary);
    ZVXObjectFactory factory;
    ZVXAddStandardFactories(factory);
    Section(out, "document from memory", [&] {
        ZVXMemorySource source(bytes.data(), bytes.size());
        return std::unique_ptr<ZVXObject>(ZVXReadDocFromStorage(source, true));
    });
    Section(out, "document from a stream", [&] {
        std::istringstream in(bytes);
        ZVXistream source(in);
        return std::unique_ptr<ZVXObject>(ZVXReadDocFromStorage(source, true));
    });
    // A document's tree after its header (signature, byte order, document tag and id).
    const bool isDocument = bytes.compare(0, 8, "VjZV0100") == 0 && bytes.size() >= 28;
    const std::size_t start = isDocument ? 28 : 1;
    const bool bigEndian =
        isDocument ? bytes.compare(8, 4, "\x01\x02\x03\x04") == 0 : !bytes.empty() && (bytes[0] & 1) != 0;
    const std::string tree = bytes.size() > start ? bytes.substr(start) : std::string();
    Section(out, "tree from memory", [&] {
        ZVXMemorySource source(tree.data(), tree.size());
        source.SetBigEndian(bigEndian);
        return factory.ReadOneObject(source);
    });
    Section(out, "tree from a stream", [&] {
        std::istringstream in(tree);
        ZVXistream source(in);
        source.SetBigEndian(bigEndian);
        return factory.ReadOneObject(source);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || (std::string(argv[1]) != "--documents" && std::string(argv[1]) != "--rewrite")) {
        std::cerr << "usage: zvx_rewrites --documents FOLDER | --rewrite OUTPUT-FOLDER FILE...\n";
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    std::filesystem::create_directories(folder);
    if (std::string(argv[1]) == "--documents") {
        // Made once and read by both builds: a document records when it was made.
        std::pair<const char*, std::unique_ptr<vrMolecule>> molecules[] = {
            {"bench_nci800", zvxbench::NciMolecules()}, {"bench_ladder13000", zvxbench::LadderMolecules()}};
        if (!molecules[0].second) {
            std::cerr << "zvx_rewrites: no NCI set at /usr/share/RDKit/Data/NCI/first_5K.smi\n";
            return 1;
        }
        for (const auto& [name, mol] : molecules) {
            const std::unique_ptr<ZVXDocument> document = zvxbench::Document(*mol);
            std::ofstream(folder / (std::string(name) + ".zvx"), std::ios::binary) << WriteBinary(*document);
        }
        return 0;
    }
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string name = std::filesystem::path(argv[i]).parent_path().filename().string() + "_" +
            std::filesystem::path(argv[i]).filename().string();
        Rewrite(bytes, folder / (name + ".out"));
    }
    return 0;
}

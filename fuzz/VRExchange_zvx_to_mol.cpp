// Reads arbitrary bytes as an exchange document and that document into the chemistry core. The
// first byte chooses: bit 1 set, the rest is ZVXML text, else a binary document with its header;
// bits 2 to 4 are reader options (strict, bracket expansion, no renumbering). Whatever reads
// must come back as a structure or a null with an error, never a crash; every atom and bond
// the out-maps name must exist, and the molecule kept with the document must be valid. What
// reads is written back as a document that is valid, passes through binary storage and reads again.
#include "LibVRFuzzKit.h"
#include "VrMoleculeToZvx.h"
#include "ZvxMol.h"
#include "ZvxToVrMolecule.h"

#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXMLParser.h"
#include "ZVXTreeUtilities.h"
#include "ZvxFuzzKit.h"
#include "vrErr.h"
#include "vrMolecule.h"

#include <sstream>

using namespace zvxfuzz;

namespace {

std::unique_ptr<ZVXDocument> ReadDocument(const Input& input)
{
    try {
        if (input.xml) {
            ZVXMLParser parser;
            if (parser.parseString(input.bytes.c_str()) != 1)
                return nullptr;
            return std::unique_ptr<ZVXDocument>(parser.ReleaseDocument());
        }
        ZVXMemorySource source(input.bytes.data(), input.bytes.size());
        return std::unique_ptr<ZVXDocument>(ZVXReadDocFromStorage(source, false));
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string WriteStored(const ZVXDocument& document)
{
    std::ostringstream out;
    ZVXostream sink(out);
    ZVXWriteDocToStorage(&document, sink);
    return out.str();
}

// The structure written as a new document must be valid, pass through binary storage and read
// into the core again.
void WriteBack(const vrMoleculeOrReaction& structure, unsigned flags)
{
    vrZvxIdsPerMolecule atomIds, bondIds;
    const std::unique_ptr<ZVXDocument> written(
        VrMoleculeToZvx(structure, "fuzz", &atomIds, &bondIds, flags, false, nullptr, nullptr));
    Require(written != nullptr && ZVXIsValid(written.get()));
    const std::string bytes = WriteStored(*written);
    ZVXMemorySource source(bytes.data(), bytes.size());
    const std::unique_ptr<ZVXDocument> reread(ZVXReadDocFromStorage(source, false));
    Require(reread != nullptr);
    vrZvxAtomMap atoms;
    vrZvxBondMap bonds;
    std::vector<std::string> messages;
    vrErr* error = nullptr;
    const std::unique_ptr<vrMoleculeOrReaction> again(
        ZvxToVrMolecule(reread.get(), &atoms, &bonds, 8, &messages, &error));
    delete error;
    Require(again != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool installed = [] {
        fuzzkit::InstallCoreServices();
        return true;
    }();
    (void)installed;
    if (size < 1)
        return 0;
    const Input input = Split(data, size);
    const std::unique_ptr<ZVXDocument> document = ReadDocument(input);
    if (!document)
        return 0;

    unsigned options = 8;
    if (data[0] & 4)
        options = 4;
    if (data[0] & 8)
        options |= 0x40;
    if (data[0] & 16)
        options |= 0x20;
    vrPushNonInteractive quiet;
    vrZvxAtomMap atoms;
    vrZvxBondMap bonds;
    std::vector<std::string> messages;
    vrErr* error = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> result(
        ZvxToVrMolecule(document.get(), &atoms, &bonds, options, &messages, &error));
    if (!result) {
        Require(error != nullptr && atoms.empty() && bonds.empty());
    } else {
        for (const auto& [id, a] : atoms)
            Require(a.IsLegal());
        for (const auto& [id, b] : bonds)
            Require(b.m_mol && b.m_index >= 0 && b.m_index < b.m_mol->GetNB());
        int total = 0;
        for (const vrMolecule* c = result->GetNextComponent(nullptr); c; c = result->GetNextComponent(c))
            total += c->GetNA();
        Require(total == result->GetNA());
        WriteBack(*result, data[0] & 1);
    }
    delete error;

    ZvxMol pair;
    pair.SetDocument(ZVXClone(*document));
    pair.SetReadingOptions(static_cast<int>(options));
    pair.CreateMolFromZvx(kvrErrDiscard, nullptr);
    // A document that breaks the tree's own rules (two nodes of one id) makes the pair invalid.
    Require(pair.IsValid() || !ZVXIsValid(pair.GetDocument()));
    return 0;
}

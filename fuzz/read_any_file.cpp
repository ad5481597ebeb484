// Reads any bytes through the one reading entry, under every MIME type it knows and with a chosen
// list of other acceptable types, options and start position. Byte 0: the caller's type (low five
// bits) and the option bits 2 and 4 (bits 5 and 6); byte 1: which other types are acceptable;
// byte 2: bit 0 starts reading at byte 3 of the data instead of 0. A read must either succeed with
// a canonical type or leave the caller's tree untouched; a document read writes as binary ZVX.
// (Each reader's own target checks what its trees read back as.)
// The InChI types are left out: their library runs in a child process per text.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ZVXDataSink.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZvxFuzzKit.h"
#include "ffReadAnyFile.h"
#include "qkPeriodicTable.h"

namespace {

using zvxfuzz::Require;

const std::vector<std::string> kTypes = {
    "text/xml",
    "chemical/x-zvxml",
    "chemical/zvxml",
    "chemical/x-zelvane",
    "chemical/x-zvx",
    "chemical/zvx",
    "chemical/x-mdl-isis",
    "chemical/mdl-isis",
    "chemical/x-mdl-molfile",
    "chemical/mdl-molfile",
    "chemical/x-mdl-tgf",
    "chemical/mdl-tgf",
    "chemical/x-mdl-rxn",
    "chemical/mdl-rxn",
    "chemical/x-daylight-smiles",
    "chemical/daylight-smiles",
    "chemical/x-smiles",
    "chemical/smiles",
    "chemical/x-cml",
    "chemical/cml",
    "chemical/x-msi-molfile",
    "chemical/msi-molfile",
    "chemical/x-smd",
    "chemical/smd",
    "chemical/x-ct",
    "chemical/ct",
    "chemical/x-mdl-molfile-v3000",
};

const std::vector<std::string> kCanonical = {
    "text/xml",
    "chemical/x-zelvane",
    "chemical/x-zvx",
    "chemical/x-mdl-molfile",
    "chemical/x-mdl-rxn",
    "chemical/x-daylight-smiles",
    "chemical/x-cml",
    "chemical/x-msi-molfile",
    "chemical/x-smd",
    "chemical/x-ct",
    "chemical/x-mdl-isis",
    "chemical/x-mdl-tgf",
};

const std::vector<std::string> kOthers = {
    "chemical/x-zelvane",         "chemical/x-zvx", "text/xml",           "chemical/x-mdl-molfile",
    "chemical/x-daylight-smiles", "chemical/x-cml", "chemical/x-mdl-rxn", "chemical/x-ct",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool loaded = (qk::qkPeriodicTable::m_defaultTable.LoadDefault(), true);
    (void)loaded;
    if (size < 3)
        return 0;
    const std::string& type = kTypes[(data[0] & 0x1F) % kTypes.size()];
    const int options = (data[0] >> 4) & 6;
    std::vector<std::string> acceptable;
    for (std::size_t i = 0; i < kOthers.size(); ++i)
        if (data[1] & (1u << i))
            acceptable.push_back(kOthers[i]);
    const std::string bytes(reinterpret_cast<const char*>(data) + 3, size - 3);
    std::istringstream in(bytes);
    if ((data[2] & 1) && bytes.size() >= 3)
        in.seekg(3);

    auto* sentinel = new ZVXDocument(12345);
    std::unique_ptr<ZVXObject> result(sentinel);
    std::string error;
    const std::string read = ffReadAnyFile(&in, type, acceptable, result, options, &error);
    if (read.empty()) {
        Require(result.get() == sentinel);
        return 0;
    }
    Require(std::find(kCanonical.begin(), kCanonical.end(), read) != kCanonical.end());
    Require(result.get() != sentinel);
    if (const auto* document = dynamic_cast<const ZVXDocument*>(result.get())) {
        std::ostringstream out;
        ZVXostream sink(out);
        ZVXWriteDocToStorage(document, sink);
        Require(!out.str().empty());
    }
    return 0;
}

// Reads arbitrary bytes as a legacy Zvt document: either a clean ffBinaryError or a document
// whose indices and pointers all stay inside their lists. What reads is converted to a tree and
// written back in every written version, and that reads again with the same records.
#include "FuzzCheck.h"
#include "ZVXObject.h"
#include "ffUtils.h"
#include "ffZvt.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {

using fuzzkit::Check;

bool OnPage(const ZvtPage& page, const ZvtAtom* atom)
{
    for (const auto& a : page.atoms)
        if (a.get() == atom)
            return true;
    return false;
}

// Writing the tree in each version gives data that reads again with as many records.
void WriteBack(const ZVXObject* tree)
{
    for (const char* signature : {"VY", "Va", "STRG", "STRH", "STRI"}) {
        ZvtDoc written(tree);
        written.signature = signature;
        const std::string bytes = written.str();
        if (written.pages.empty()) {
            Check(bytes.empty());
            continue;
        }
        // Clipboard data comes behind a six-byte wrapper that the reader's caller skips.
        std::istringstream in(written.IsScrap() ? bytes.substr(6) : bytes);
        try {
            ZvtDoc again(in);
            Check(!again.pages.empty());
            const ZvtPage& before = *written.pages.front();
            const ZvtPage& after = *again.pages.front();
            Check(after.atoms.size() == before.atoms.size());
            Check(after.bonds.size() == before.bonds.size());
            Check(after.splines.size() == before.splines.size());
            Check(after.pictures.size() == before.pictures.size());
            std::unique_ptr<ZVXObject> reread(again.MakeDocument());
        } catch (const ffBinaryError&) {
            Check(false);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        ZvtDoc doc(in);
        Check(doc.ValidSignature());
        for (const auto& page : doc.pages) {
            const std::size_t atoms = page->atoms.size();
            const std::size_t bonds = page->bonds.size();
            for (const auto& atom : page->atoms)
                if (atom->labelCaption)
                    Check(atom->labelCaption->atom == atom.get());
            for (const auto& bond : page->bonds)
                if (bond->order > 0)
                    Check(bond->atom1 >= 0 && bond->atom2 >= 0 && static_cast<std::size_t>(bond->atom1) < atoms &&
                          static_cast<std::size_t>(bond->atom2) < atoms);
            for (const auto& cut : page->cutOuts)
                Check(cut->upper >= 0 && cut->lower >= 0 && static_cast<std::size_t>(cut->upper) < bonds &&
                      static_cast<std::size_t>(cut->lower) < bonds);
            for (const auto& caption : page->captions) {
                Check(!caption->atom || OnPage(*page, caption->atom));
                for (const ZVXStyle& run : caption->styles)
                    Check(run.startChar == 0 || run.startChar < caption->text.size());
            }
        }
        std::unique_ptr<ZVXObject> tree(doc.MakeDocument());
        WriteBack(tree.get());
    } catch (const ffBinaryError&) {
    }
    return 0;
}

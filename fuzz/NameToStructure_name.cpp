// Names from arbitrary text through the engine's clean-up and parser over the shipped lexicon:
// every name ends in a molecule or a non-empty message, never in a crash or a hang.
#include "FuzzCheck.h"
#include "nomManager.h"
#include "vrMolecule.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static nomManager* engine = [] {
        auto* loaded = new nomManager;
        loaded->LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON);
        return loaded;
    }();
    const std::string name(reinterpret_cast<const char*>(data), size);
    std::string cleaned;
    std::string message;
    std::unique_ptr<vrMolecule> molecule(engine->NameToMolecule(name, cleaned, message, false, true, false, nullptr));
    fuzzkit::Check(molecule != nullptr || !message.empty());
    return 0;
}

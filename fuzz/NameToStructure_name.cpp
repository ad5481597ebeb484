// Names from arbitrary text through the engine's clean-up, parser and passes over the shipped
// lexicon, with the layout of the result: every name ends in a molecule or a non-empty message,
// never in a crash or a hang.
#include "LibVRFuzzKit.h"
#include "nomManager.h"
#include "vrMolecule.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static nomManager* engine = [] {
        fuzzkit::SilenceCoreOutput();
        fuzzkit::InstallCoreServices();
        auto* loaded = new nomManager;
        loaded->LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON);
        return loaded;
    }();
    const std::string name(reinterpret_cast<const char*>(data), size);
    std::string cleaned;
    std::string message;
    std::unique_ptr<vrMolecule> molecule(engine->NameToMolecule(name, cleaned, message, true, true, false, nullptr));
    fuzzkit::Check(molecule != nullptr || !message.empty());
    return 0;
}

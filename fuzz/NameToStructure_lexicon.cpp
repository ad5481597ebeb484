// Lexicon files from arbitrary bytes: loading never fails to finish, and every token completes
// into a connection table whose bonds join atoms of the table; lookups over the damaged lexicon
// and a parse through it end without a crash.
#include "FuzzCheck.h"
#include "NameToStruct.h"
#include "nomManager.h"
#include "vrBond.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string& ScratchPath()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/fuzz-name-lexiconXXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0)
            close(fd);
        return std::string(pattern);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream out(ScratchPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    nomManager engine;
    if (!engine.LoadLexiconFromBinaryFile(ScratchPath().c_str()))
        return 0;
    for (auto& entry : engine.lexicon.tokens) {
        const nomToken* token = engine.lexicon.LookForFirstLigand(entry.first);
        fuzzkit::Check(token != nullptr);
        for (int b = 0; b < token->mol.GetNB(); ++b) {
            const vrBond* bond = token->mol.GetBond(b);
            fuzzkit::Check(bond->GetAtom1() >= 0 && bond->GetAtom1() < token->mol.GetNA());
            fuzzkit::Check(bond->GetAtom2() >= 0 && bond->GetAtom2() < token->mol.GetNA());
        }
        engine.lexicon.LookForNextLigand(token);
    }
    std::string cleaned;
    std::string message;
    delete engine.NameToMolecule("2-methyl-cyclohexan-1-ol (cas)", cleaned, message, false, false, false, nullptr);
    fuzzkit::Check(!message.empty());
    return 0;
}

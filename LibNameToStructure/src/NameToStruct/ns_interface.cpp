// The facade of the name engine and its first steps on every name.
#include "NameToStruct.h"
#include "nomManager.h"

#include <cctype>

NameToStruct::NameToStruct()
    : mManager(std::make_unique<nomManager>())
{
}

NameToStruct::~NameToStruct() = default;

bool NameToStruct::LoadLexiconFromBinaryFile(const char* path) { return mManager->LoadLexiconFromBinaryFile(path); }

vrMolecule* NameToStruct::NameToMolecule(const std::string& name, std::string& cleanedName, std::string& message,
                                         bool cleanUp, bool verbose, bool lenient, bool* ambiguous)
{
    if (!mManager->IsLoaded()) {
        message = "Lexicon must be loaded";
        return nullptr;
    }
    return mManager->NameToMolecule(name, cleanedName, message, cleanUp, verbose, lenient, ambiguous);
}

vrMolecule* NameToStruct::NameToMoleculeCorrectingTypos(const std::string& name, std::vector<std::string>& corrections,
                                                        std::string& message, bool cleanUp, bool verbose,
                                                        int minimumLength, std::ostream* log, bool* ambiguous)
{
    if (!mManager->IsLoaded()) {
        message = "Lexicon must be loaded";
        return nullptr;
    }
    return mManager->NameToMoleculeCorrectingTypos(name, corrections, message, cleanUp, verbose, minimumLength, log,
                                                   ambiguous);
}

vrMolecule* nomManager::NameToMolecule(const std::string& name, std::string& cleanedName, std::string& message,
                                       bool cleanUp, bool verbose, bool lenient, bool* ambiguous)
{
    cleanedName = name;
    std::string working = name;
    for (char& c : working)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    FixTypos(working, cleanedName);
    FixTypoLikeStrings(working);
    Uninvert(working);
    return NameCleanedToMolecule(working, message, cleanUp, verbose, lenient, ambiguous);
}

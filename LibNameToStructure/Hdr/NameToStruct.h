#pragma once
// The application's entry to the name engine: load the lexicon once, then ask for molecules by
// name, directly or with typo correction. Every result molecule belongs to the caller.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class nomManager;
class vrMolecule;

class NameToStruct {
public:
    NameToStruct();
    NameToStruct(const NameToStruct&) = delete;
    NameToStruct& operator=(const NameToStruct&) = delete;
    ~NameToStruct();

    bool LoadLexiconFromBinaryFile(const char* path);
    // Why the last load failed; empty after a good one.
    const std::string& LexiconError() const;

    // Null with a message when the name gives no structure; "Lexicon must be loaded" before a
    // successful load, leaving the other outputs alone.
    vrMolecule* NameToMolecule(const std::string& name, std::string& cleanedName, std::string& message, bool cleanUp,
                               bool verbose, bool lenient, bool* ambiguous);
    vrMolecule* NameToMoleculeCorrectingTypos(const std::string& name, std::vector<std::string>& corrections,
                                              std::string& message, bool cleanUp, bool verbose, int minimumLength,
                                              std::ostream* log, bool* ambiguous);

    nomManager& Manager() { return *mManager; }

private:
    std::unique_ptr<nomManager> mManager;
};

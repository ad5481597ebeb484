#pragma once
// The name engine: the lexicon with its two typo maps, the name clean-up, the segment parsers,
// the parse driver and the typo-correcting parse.

#include "nomLexicon.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

class vrMolecule;

class nomManager {
public:
    nomManager();
    nomManager(const nomManager&) = delete;
    nomManager& operator=(const nomManager&) = delete;
    virtual ~nomManager();

    // False, with lexiconError saying why, for a missing, malformed or cut-short file; nothing of
    // such a file stays loaded.
    bool LoadLexiconFromBinaryFile(const char* path);
    bool IsLoaded() const { return !lexicon.IsEmpty(); }

    vrMolecule* NameToMolecule(const std::string& name, std::string& cleanedName, std::string& message, bool cleanUp,
                               bool verbose, bool lenient, bool* ambiguous);
    vrMolecule* NameToMoleculeCorrectingTypos(const std::string& name, std::vector<std::string>& corrections,
                                              std::string& message, bool cleanUp, bool verbose, int minimumLength,
                                              std::ostream* log, bool* ambiguous);
    // One cleaned, lower-case name through the parser and the passes. Virtual so that tests of
    // the typo search can stand in for whole parses.
    virtual vrMolecule* NameCleanedToMolecule(const std::string& name, std::string& message, bool cleanUp, bool verbose,
                                              bool lenient, bool* ambiguous);
    void ParseWithTypoCorrection(std::ostream* log, const std::string& name, std::string& workingName,
                                 std::string& cleanedName, std::string& message, bool verbose, int start, int end,
                                 std::map<int, int>& stretches);
    vrMolecule* ParseWithTypoCorrectionNoParens(std::ostream* log, const std::string& name, std::string& workingName,
                                                std::vector<std::string>& corrections, std::string& message,
                                                bool verbose, int start, int range,
                                                const std::map<int, int>& stretches);

    Segment ParseSegmentWithoutParens(const char* text, int start);
    Segment ParseSegmentAtDelims(const char* text, int start);
    Segment ParseSegmentWithPossibleParens(const char* text, int start, bool passOn, bool polymer);

    void FixTypos(std::string& workingName, std::string& cleanedName) const;
    void FixTypoLikeStrings(std::string& workingName) const;
    void Uninvert(std::string& workingName) const;

    // Phane parent words, which no cut into lexicon words reads: each is built whole and left in
    // the name as a two-character mark that the segment parser turns into its token. The parents
    // hold until the next name.
    std::string PlacePhaneParents(const std::string& name);
    LigandNode* PhaneParentAt(const std::string& text, size_t at) const;

    Lexicon lexicon;
    std::string lexiconError;  // why the last load failed; empty after a good one
    std::map<std::string, std::string> typos;
    std::map<std::string, std::string> typoLikeStrings;

    static constexpr int kMaxBracketDepth = 64;
    // The longest name read: the many-component names the namer writes run to a few thousand
    // characters; a longer text is refused as a whole, never read cut short.
    static constexpr size_t kMaxNameLength = 8191;

private:
    int mBracketDepth = 0;
    // The acid hydrogens each copy of the anion keeps, read off the name by the phrase step
    // (Segment::keptAnionHydrogens); they hold for one name.
    int mKeptAnionHydrogens = 0;
    std::vector<std::unique_ptr<LigandNode>> phaneParents;
};

// Small routines the passes share.
// Lays the molecule out in two dimensions for the name engine; s1 to s4 are the atoms to put at
// the top, bottom, left and right of the main ring block, and polygonsOnly keeps every ring a
// plain polygon.
bool InvokeSdg(vrMolecule& molecule, int s1, int s2, int s3, int s4, bool polygonsOnly);

// A phosphorothioate name with a group on the sulfur ("S-methyl"), which the reader refuses.
bool nomHasSulfurEsterLetter(const std::string& lowerCaseName);

// "tetraethyl ethane-1,2-diylbis(phosphonate)" is written as "ethane-1,2-diylbis(diethyl
// phosphonate)", whose ester groups the reader places on each phosphonate; false for a
// bis(phosphonate) without its four ester groups, which the reader refuses.
bool nomRewriteBisPhosphonate(std::string& lowerCaseName);
int LCM(int a, int b);
void AdjustSetForDeletedMember(vrSet& set, int deleted);

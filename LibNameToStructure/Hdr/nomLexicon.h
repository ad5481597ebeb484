#pragma once
// The lexicon: every chemical word the engine knows, read from the lexicon file. At load only
// each token's name, codes, value and locants are kept; its attachment lists and connection
// table are read from the still-open file the first time the token is handed out.

#include "nomToken.h"

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

class qkTimeout_Base;

class Lexicon {
public:
    using TokenMap = std::multimap<std::string, std::unique_ptr<nomToken>>;
    using Path = std::vector<const nomToken*>;

    Lexicon();
    Lexicon(const Lexicon&) = delete;
    Lexicon& operator=(const Lexicon&) = delete;
    ~Lexicon();

    // Files the token under its name, after any tokens of the same name.
    void Insert(std::unique_ptr<nomToken> token);
    // Deletes every token; the file stays as it is.
    void Unload();
    // Reads the rest of a lazily loaded token from the lexicon file.
    void LoadSingleMolecule(nomToken& token);

    bool IsEmpty() const { return tokens.empty(); }
    bool IsKey(const std::string& text) const { return tokens.count(text) > 0; }
    size_t EntryCount(const std::string& text) const { return tokens.count(text); }
    // True when one reading of the text is an alkane stem ("non" the chain, not only the count).
    bool IsAlkaneStem(const std::string& text) const;

    // The preferred reading of an exact key (largest type code, first in file order on ties);
    // the text must be a key. Null for an empty lexicon.
    nomToken* LookForFirstLigand(const std::string& text);
    // The reading of the token's text with the next lower type code, or null.
    nomToken* LookForNextLigand(const nomToken* token);
    // The token for the first word piece of the text, such that the rest of the word can be
    // cut into lexicon words too; the path receives the tokens of that rest, the nearest at the
    // back. Null when no reading exists or the time limit (1000 ms when none is given) passed.
    const nomToken* LookUpToken(const std::string& text, Path& path, qkTimeout_Base* limit, int depth);

    TokenMap tokens;
    std::ifstream file;

private:
    const nomToken* Candidate(const std::string& s, const std::string& key, const nomToken& token, size_t wordEnd,
                              Path& path, qkTimeout_Base* limit, int depth);
    const nomToken* CheckFollowing(const std::string& s, const std::string& key, const std::string& m,
                                   const nomToken& token, const nomToken* following, Path& path);
    // An amino acid ending ("ine", "yl") is read so only after an amino acid skeleton; after
    // any other word the ending's next reading stands.
    const nomToken* SkipStrayAminoAcidEnding(const nomToken* before, const nomToken* ending);
    // The first reading of a key that more of the word follows: never a residue symbol.
    nomToken* LookForFirstLigandInWord(const std::string& text);
};

// Reads a record of the lexicon file into the token; full reads the attach lists and the
// connection table too, otherwise they are skipped by their length. The 16-bit numbers of the
// file are read by ReadLexiconNumber.
void ReadLexiconToken(std::istream& in, nomToken& token, bool full);
int ReadLexiconNumber(std::istream& in);
std::string ReadLexiconString(std::istream& in);

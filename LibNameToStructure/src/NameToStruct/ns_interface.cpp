// The facade of the name engine and its first steps on every name.
#include "NameToStruct.h"
#include "nomManager.h"

#include <cctype>

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
}

// "1,8-naphthyridine" is 1,8-diazanaphthalene with the same numbering; its locants name the two
// nitrogens, one in each ring. Without such a pair the word stays unknown, since the name would
// not say which isomer it is.
void ExpandNaphthyridines(std::string& working)
{
    static const std::string stem = "naphthyridin";
    static const char* const kIsomers[] = {"1,5", "1,6", "1,7", "1,8", "2,6", "2,7"};
    for (size_t p = working.find(stem); p != std::string::npos; p = working.find(stem, p + 1)) {
        // The pair stands before the stem ("1,6-naphthyridine"), or in brackets when the ring is
        // the base of a fusion name ("benzo[b][1,6]naphthyridine").
        const bool bracketed = p >= 5 && working[p - 1] == ']' && working[p - 5] == '[';
        if (p < 4 || (working[p - 1] != '-' && !bracketed))
            continue;
        const std::string pair = working.substr(p - 4, 3);
        if (!bracketed && p > 4 && std::isalnum(static_cast<unsigned char>(working[p - 5])))
            continue;
        bool known = false;
        for (const char* isomer : kIsomers)
            known = known || pair == isomer;
        if (known)
            working.replace(p, stem.size(), "diazanaphthalen");
    }
}

// Word groups that stand for one word of the lexicon, and the salt-of order, made into the forms
// the passes read.
void JoinPhraseWords(std::string& working, Lexicon& lexicon)
{
    // The Greek lambda of a bonding number, in UTF-8 ("1\u03bb6-thiolane-1,1-dione"), is the word
    // "lambda".
    ReplaceAll(working, "\xce\xbb", "lambda");
    // A suffix multiplied in brackets is the same suffix counted ("propane-1,3-bis(aminium)").
    ReplaceAll(working, "-bis(aminium)", "-diaminium");
    ReplaceAll(working, "-tris(aminium)", "-triaminium");
    ReplaceAll(working, ", compound with ", " compoundwith ");
    ReplaceAll(working, " compound with ", " compoundwith ");
    // After "compound with", "and" joins a further component ("A compound with B and C (1:1:1)");
    // elsewhere it stays a word about the sample.
    if (const size_t with = working.find(" compoundwith "); with != std::string::npos)
        for (size_t p = working.find(" and ", with); p != std::string::npos; p = working.find(" and ", p + 1))
            working.replace(p, 5, " compoundand ");
    ReplaceAll(working, ", ester with ", " esterwith ");
    ReplaceAll(working, " ester with ", " esterwith ");
    // "... inner salt": one word, so that its parent is built before the charges are balanced.
    if (working.size() > 11 && working.compare(working.size() - 11, 11, " inner salt") == 0)
        working.replace(working.size() - 11, 11, " innersalt");
    // "potassium hydrogen carbonate", "sodium dihydrogen phosphate": one anion word; so too in the
    // brackets of a multiplied anion ("ethane-1,2-diyl bis(hydrogen sulfate)").
    for (const char* count : {"dihydrogen ", "hydrogen "}) {
        const std::string key = count;
        for (size_t p = working.find(key); p != std::string::npos; p = working.find(key, p + 1)) {
            if (p == 0 || (working[p - 1] != ' ' && working[p - 1] != '(' && working[p - 1] != '['))
                continue;
            const size_t begin = p + key.size();
            size_t end = begin;
            while (end < working.size() && std::isalpha(static_cast<unsigned char>(working[end])))
                ++end;
            const std::string joined = key.substr(0, key.size() - 1) + working.substr(begin, end - begin);
            if (end > begin && lexicon.LookForFirstLigand(joined))
                working.erase(begin - 1, 1);
        }
    }
    // "carbon dioxide", "nitric oxide", "carbonyl chloride", "sulfuric diamide", "carbonic
    // dihydrazide": one word where the lexicon has the joined form; the first word alone reads as
    // something else (an acid stem, a metal ligand).
    for (const std::string head : {"carbon ", "carbonyl ", "nitric ", "nitrous ", "nitrogen ", "sulfuric ",
                                   "phosphoric ", "phosphorothioic ", "carbonic ", "carbonothioic ",
                                   "imidodicarbonimidic ", "phosphonic ", "phosphoramidic ", "phosphoramidothioic "}) {
        for (size_t p = working.find(head); p != std::string::npos; p = working.find(head, p + 1)) {
            // The acid words take their groups as prefixes ("N,N'-diethylsulfuric diamide").
            const bool prefixed = head.rfind("sulfuric", 0) == 0 || head.rfind("phosph", 0) == 0;
            if (p > 0 && working[p - 1] != ' ' && !prefixed)
                continue;
            size_t end = p + head.size();
            while (end < working.size() && std::isalpha(static_cast<unsigned char>(working[end])))
                ++end;
            std::string joined = working.substr(p, end - p);
            joined.erase(head.size() - 1, 1);
            if (end > p + head.size() && lexicon.LookForFirstLigand(joined))
                working.erase(p + head.size() - 1, 1);
        }
    }
    // "tert-butoxy", "sec-butoxy", "tert-butoxide": one word, as the shape prefix reshapes only
    // chain stems.
    for (const std::string head : {"tert-", "sec-"})
        for (const std::string stem : {"butoxy", "butoxide"}) {
            for (size_t p = working.find(head + stem); p != std::string::npos; p = working.find(head + stem, p + 1)) {
                if (p > 0 && std::isalpha(static_cast<unsigned char>(working[p - 1])))
                    continue;
                const std::string joined = head.substr(0, head.size() - 1) + stem;
                if (lexicon.LookForFirstLigand(joined))
                    working.erase(p + head.size() - 1, 1);
            }
        }
    // "sodium salt of acetic acid" is "acetic acid sodium salt".
    const std::string saltOf = " salt of ";
    const size_t s = working.find(saltOf);
    if (s != std::string::npos && s > 0 && s + saltOf.size() < working.size())
        working = working.substr(s + saltOf.size()) + " " + working.substr(0, s) + " salt";
}

}  // namespace

// A phosphorothioate ester with a group on its sulfur ("O,O-diethyl S-methyl
// phosphorothioate"): the anion word holds the sulfur doubly bonded, and the letter "S" would
// otherwise be taken for a stereodescriptor and the group put on an oxygen.
bool nomHasSulfurEsterLetter(const std::string& working)
{
    if (working.find("phosphorothioate") == std::string::npos)
        return false;
    for (size_t i = 0; i + 1 < working.size(); ++i)
        if (working[i] == 's' && (i == 0 || working[i - 1] == ' ' || working[i - 1] == ',') &&
            (working[i + 1] == '-' || working[i + 1] == ',' || working[i + 1] == '\''))
            return true;
    return false;
}

bool nomRewriteBisPhosphonate(std::string& working)
{
    const std::string tail = "bis(phosphonate)";
    if (working.size() < tail.size() || working.compare(working.size() - tail.size(), tail.size(), tail) != 0)
        return working.find(tail) == std::string::npos;
    const size_t space = working.find(' ');
    if (space == std::string::npos || working.find(' ', space + 1) != std::string::npos)
        return false;
    std::string esters = working.substr(0, space);
    if (esters.rfind("tetrakis(", 0) == 0)
        esters = "bis(" + esters.substr(9);
    else if (esters.rfind("tetra", 0) == 0 && esters.size() > 5 && std::isalpha(static_cast<unsigned char>(esters[5])))
        esters = "di" + esters.substr(5);
    else
        return false;
    working = working.substr(space + 1, working.size() - space - 1 - tail.size()) + "bis(" + esters + " phosphonate)";
    return true;
}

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
    if (nomHasSulfurEsterLetter(working)) {
        message = "Parse error: S-esters of phosphorothioic acid are not read";
        return nullptr;
    }
    if (!nomRewriteBisPhosphonate(working)) {
        message = "Parse error: a bis(phosphonate) is read only with its four ester groups";
        return nullptr;
    }
    FixTypos(working, cleanedName);
    FixTypoLikeStrings(working);
    Uninvert(working);
    JoinPhraseWords(working, lexicon);
    ExpandNaphthyridines(working);
    return NameCleanedToMolecule(working, message, cleanUp, verbose, lenient, ambiguous);
}

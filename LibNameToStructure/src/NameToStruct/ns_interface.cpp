// The facade of the name engine and its first steps on every name.
#include "ChemNameException.h"
#include "NameToStruct.h"
#include "nomIsotopes.h"
#include "nomManager.h"
#include "nomMultiplierWords.h"
#include "vrAdj.h"
#include "vrFormula.h"
#include "vrFragInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Whether the word that ends at `end` (a space) is an ester group ("tetraethyl") or a cation
// word: an onium or metal word, counted or not, with or without its charge in brackets
// ("tetrasodium", "calcium", "diammonium", "aluminium(iii)", "zinc(ii)"). `counted` tells whether
// the word carries a count ("tricalcium").
bool NomCationOrEsterGroupWordBefore(const std::string& working, size_t end, Lexicon& lexicon, bool* counted = nullptr)
{
    while (end > 0 && (working[end - 1] == ')' || working[end - 1] == ']' || working[end - 1] == '}')) {
        // A charge in brackets after a metal's word: "(ii)", "(iii)", "(2+)".
        const size_t open = working.find_last_of("([{", end - 1);
        if (open == std::string::npos || open == 0)
            break;
        const std::string inside = working.substr(open + 1, end - 2 - open);
        const bool charge = !inside.empty() && inside.find_first_not_of("ivx+0123456789") == std::string::npos;
        if (!charge)
            break;
        end = open;
    }
    while (end > 0 && (working[end - 1] == ')' || working[end - 1] == ']' || working[end - 1] == '}'))
        --end;
    size_t start = end;
    while (start > 0 && std::isalpha(static_cast<unsigned char>(working[start - 1])))
        --start;
    std::string word = working.substr(start, end - start);
    for (int count = 10; count >= 2; --count) {
        const std::string m = nomcount::MultiplierWord(count);
        if (word.size() > m.size() + 2 && word.compare(0, m.size(), m) == 0) {
            word.erase(0, m.size());
            if (counted)
                *counted = true;
            break;
        }
    }
    if (end >= 2 && working.compare(end - 2, 2, "yl") == 0)
        return true;
    if (end >= 3 && working.compare(end - 3, 3, "ium") == 0)
        return true;
    if (start > 0 && working[start - 1] != ' ' && working[start - 1] != '(')
        return false;
    const nomToken* token = word.empty() ? nullptr : lexicon.LookForFirstLigand(word);
    return token && token->IsMetal();
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
}

// "1,8-naphthyridine" is 1,8-diazanaphthalene with the same numbering; its locants name the two
// nitrogens, one in each ring. Without such a pair the word stays unknown, since the name would
// not say which isomer it is.
// The Greek letters of locants, residue words and bonding numbers, in UTF-8 ("L-\u03b3-glutamyl",
// "\u03b2-alanine", "1\u03bb6-thiolane", histidine's "N\u03c4"), are their words; read before the typo passes, which
// take a lone byte of them for a sign.
void ReadGreekLettersAsWords(std::string& working)
{
    static const char* const kLetters[][2] = {{"\xce\xb1", "alpha"}, {"\xce\xb2", "beta"},    {"\xce\xb3", "gamma"},
                                              {"\xce\xb4", "delta"}, {"\xce\xb5", "epsilon"}, {"\xce\xbb", "lambda"},
                                              {"\xcf\x80", "pi"},    {"\xcf\x84", "tau"}};
    for (const auto& letter : kLetters)
        ReplaceAll(working, letter[0], letter[1]);
}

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
        int known = -1;
        for (int k = 0; k < 6; ++k)
            if (pair == kIsomers[k])
                known = k;
        if (known < 0)
            continue;
        // As a fusion prefix ("[1,6]naphthyridino[3,4-h]quinazoline") the pair and the word become
        // the one prefix word of that isomer.
        const size_t end = p + stem.size();
        if (bracketed && end + 1 < working.size() && working[end] == 'o' && working[end + 1] == '[') {
            static const char* const kPrefixes[] = {"onefive", "onesix", "oneseven", "oneeight", "twosix", "twoseven"};
            working.replace(p - 5, end + 1 - (p - 5), std::string("naphthyridino") + kPrefixes[known]);
            p -= 5;
            continue;
        }
        working.replace(p, stem.size(), "diazanaphthalen");
    }
}

// Word groups that stand for one word of the lexicon, and the salt-of order, made into the forms
// the passes read. With `condensedAfterCounts` false a counted anion word after a counted metal's
// word stays that many simple anions; `countedCondensed` tells whether the word was read as one
// condensed anion there.
void JoinPhraseWords(std::string& working, Lexicon& lexicon, int& keptAnionHydrogens, bool condensedAfterCounts,
                     bool& countedCondensed)
{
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
    // "sodium salt of acetic acid": one word between the cations and the anion part.
    ReplaceAll(working, " salt of ", " saltof ");
    // "... inner salt": one word, so that its parent is built before the charges are balanced.
    if (working.size() > 11 && working.compare(working.size() - 11, 11, " inner salt") == 0)
        working.replace(working.size() - 11, 11, " innersalt");
    // A polyol's xanthic acids, "bis(S-hydrogen carbonodithioate)": the hydrogen word's own
    // carbonodithioate holds its hydrogen on the sulfur, the letter says no more.
    ReplaceAll(working, "(s-hydrogen carbonodithioate)", "(hydrogen carbonodithioate)");
    // "potassium hydrogen carbonate", "sodium dihydrogen phosphate", "methyl trihydrogen
    // diphosphate": one anion word; so too in the brackets of a multiplied anion ("ethane-1,2-diyl
    // bis(hydrogen sulfate)").
    for (const char* count : {"tetrahydrogen ", "trihydrogen ", "dihydrogen ", "hydrogen "}) {
        const std::string key = count;
        for (size_t p = working.find(key); p != std::string::npos; p = working.find(key, p + 1)) {
            if (p == 0 || (working[p - 1] != ' ' && working[p - 1] != '(' && working[p - 1] != '['))
                continue;
            // A component begins after the joining words as a name begins: "compound with
            // hydrogen sulfide" is the hydride, not the HS- word.
            if (working[p - 1] == ' ') {
                const size_t space = p >= 2 ? working.rfind(' ', p - 2) : std::string::npos;
                const size_t start = space == std::string::npos ? 0 : space + 1;
                const std::string before = working.substr(start, p - 1 - start);
                if (before == "compoundwith" || before == "compoundand")
                    continue;
            }
            const size_t begin = p + key.size();
            size_t end = begin;
            while (end < working.size() && std::isalpha(static_cast<unsigned char>(working[end])))
                ++end;
            const std::string joined = key.substr(0, key.size() - 1) + working.substr(begin, end - begin);
            if (end > begin && lexicon.LookForFirstLigand(joined)) {
                working.erase(begin - 1, 1);
            } else if (p >= 2 && working[p - 1] == ' ') {
                // An anion word with no hydrogen form of its own closing the name after ester
                // groups ("ethyl hydrogen methylphosphonate"): the ester groups leave the other
                // acid site the acid's, which the hydrogen word names. After one singly charged
                // cation ("sodium hydrogen phenylphosphonate") the cation's count is stated, so
                // that the anion keeps its other site.
                // A multiplied anion word ends in its bracket ("bis(4-oxobutanoate)").
                std::string anion = working.substr(begin);
                if (anion.size() > 4 && anion.back() == ')')
                    anion.pop_back();
                if (anion.size() <= 3 || anion.find(' ') != std::string::npos ||
                    (anion.compare(anion.size() - 3, 3, "ate") != 0 && anion.compare(anion.size() - 3, 3, "ite") != 0))
                    continue;
                const size_t wordEnd = p - 1;
                size_t wordStart = wordEnd;
                while (wordStart > 0 && working[wordStart - 1] != ' ')
                    --wordStart;
                const std::string word = working.substr(wordStart, wordEnd - wordStart);
                // A metal's word with its charge in brackets ("zinc(ii)") is no group word.
                const size_t open = word.rfind('(');
                const bool charged = !word.empty() && word.back() == ')' && open != std::string::npos &&
                    word.find_first_not_of("ivx+0123456789", open + 1) == word.size() - 1;
                // So too with two or three sites left ("O-ethyl dihydrogen phosphorothioate").
                if ((word.size() > 2 && word.compare(word.size() - 2, 2, "yl") == 0) ||
                    (!word.empty() && word.back() == ')' && !charged)) {
                    working.erase(p, key.size());
                } else if (key == "hydrogen " &&
                           (word == "lithium" || word == "sodium" || word == "potassium" || word == "rubidium" ||
                            word == "caesium" || word == "cesium" || word == "ammonium")) {
                    working.replace(wordStart, begin - wordStart, "mono" + word + " ");
                } else if (keptAnionHydrogens == 0 && NomCationOrEsterGroupWordBefore(working, wordEnd, lexicon)) {
                    // After a metal of charge two or more, uncounted ("calcium hydrogen
                    // phenylphosphonate", "calcium dihydrogen diphosphate"), each anion keeps
                    // those sites: the charges then count the anions (two for calcium), as after
                    // "calcium hydrogen carbonate".
                    working.erase(p, key.size());
                    keptAnionHydrogens = key == "hydrogen " ? 1
                        : key == "dihydrogen "              ? 2
                        : key == "trihydrogen "             ? 3
                                                            : 4;
                }
            }
        }
    }
    // The anion of a polynuclear acid after its ester groups or cations ("tetraethyl diphosphate",
    // "tetrasodium diphosphate", "calcium diphosphate", "aluminium(iii) diphosphate", "dimethyl
    // disulfate"), also counted in brackets ("pentacalcium bis(triphosphate)"): the everyday word
    // of that anion, as the counted word names one condensed anion and not that many simple ones
    // ("bis(phosphate)" names those). After a locant or another parent the count is of anions
    // ("fructose 1,6-diphosphate").
    for (const auto& [counted, whole] : {std::pair<std::string, std::string>{"diphosphate", "pyrophosphate"},
                                         {"triphosphate", "tripolyphosphate"},
                                         {"disulfate", "pyrosulfate"}}) {
        for (size_t p = working.find(counted); p != std::string::npos; p = working.find(counted, p + 1)) {
            const size_t after = p + counted.size();
            if (p == 0 || (after < working.size() && working[after] != ' ' && working[after] != ')'))
                continue;
            // The word before: straight before a space, or before "bis(" and the like.
            size_t end = p - 1;
            if (working[end] == '(') {
                size_t m = end;
                while (m > 0 && std::isalpha(static_cast<unsigned char>(working[m - 1])))
                    --m;
                const std::string multiplier = working.substr(m, end - m);
                if (multiplier != "bis" && multiplier != "tris" && multiplier != "tetrakis")
                    continue;
                if (m == 0 || working[m - 1] != ' ')
                    continue;
                end = m - 1;
            } else if (working[end] != ' ') {
                continue;
            }
            bool countedCation = false;
            if (!NomCationOrEsterGroupWordBefore(working, end, lexicon, &countedCation))
                continue;
            // Counted metal ions that one condensed anion does not balance may be that many
            // simple anions ("tricalcium diphosphate", an everyday name of Ca3(PO4)2): the caller
            // reads the name again so when the charges ask for it.
            countedCation = countedCation && working[p - 1] == ' ';
            if (countedCation && !condensedAfterCounts)
                continue;
            countedCondensed = countedCondensed || countedCation;
            working.replace(p, counted.size(), whole);
        }
    }
    // "carbon dioxide", "nitric oxide", "carbonyl chloride", "carbonothioyl dichloride", "sulfuric diamide", "carbonic
    // dihydrazide": one word where the lexicon has the joined form; the first word alone reads as
    // something else (an acid stem, a metal ligand).
    for (const std::string head : {"carbon ",
                                   "carbonyl ",
                                   "carbonothioyl ",
                                   "nitric ",
                                   "nitrous ",
                                   "nitrogen ",
                                   "sulfuric ",
                                   "sulfurous ",
                                   "phosphoric ",
                                   "phosphorothioic ",
                                   "carbonic ",
                                   "carbonothioic ",
                                   "imidodicarbonimidic ",
                                   "phosphonic ",
                                   "phosphoramidic ",
                                   "phosphoramidothioic ",
                                   "phosphonothioic ",
                                   "phosphinic ",
                                   "arsonic ",
                                   "phosphonous ",
                                   "phosphinous ",
                                   "arsonous "}) {
        for (size_t p = working.find(head); p != std::string::npos; p = working.find(head, p + 1)) {
            // The acid words take their groups as prefixes ("N,N'-diethylsulfuric diamide").
            const bool prefixed =
                head.rfind("sulfuric", 0) == 0 || head.rfind("phosph", 0) == 0 || head.rfind("arson", 0) == 0;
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
    // "tert-butoxy", "sec-butoxy", "tert-butoxide", "tert-pentyloxy": one word, as the shape prefix
    // reshapes only chain stems.
    for (const std::string head : {"tert-", "sec-"})
        for (const std::string stem : {"butoxy", "butoxide", "pentyloxy"}) {
            for (size_t p = working.find(head + stem); p != std::string::npos; p = working.find(head + stem, p + 1)) {
                if (p > 0 && std::isalpha(static_cast<unsigned char>(working[p - 1])))
                    continue;
                const std::string joined = head.substr(0, head.size() - 1) + stem;
                if (lexicon.LookForFirstLigand(joined))
                    working.erase(p + head.size() - 1, 1);
            }
        }
}

// Counts of the components of a several-component substance as the namer writes them: the first
// component, with "bis(...)", "tris(...)" and so on for more than one of it, then the water and
// hydrogen halide words ("dihydrate", "hemihydrochloride"). "hemi" is one for two of the first
// component and "sesqui" three for two, so the whole structure is doubled and every count stays
// whole: "ethanol hemihydrate" is two ethanol and one water.
struct nomHalfCountReading {
    std::string base;  // the first component's name
    int baseCopies = 1;  // copies of it in the doubled structure
    std::string wholeName;  // the base once, with the addend words at whole counts
    std::string fractionalWord;  // the first "hemi" or "sesqui" word, for a refusal
    bool unmakeable = false;  // a count with no whole reading
    // An acid's anion word counted in halves after a base ("pyridine hemisulfate"): the acid
    // that the base's salt of that word holds, in this many copies to two of the base.
    std::string acidWord;
    int acidCopies = 0;
};

// The count of an addend word ("trihydrate" 3, "hydrochloride" 1), 0 when it is none.
int nomHalfCountAddend(const std::string& word, std::string& stem)
{
    static const char* const kAddends[] = {"hydrate", "hydrochloride", "hydrobromide", "hydroiodide", "hydrofluoride"};
    for (const char* addend : kAddends) {
        const std::string a = addend;
        if (word.size() < a.size() || word.compare(word.size() - a.size(), a.size(), a) != 0)
            continue;
        const std::string prefix = word.substr(0, word.size() - a.size());
        for (int count = 1; count <= 10; ++count)
            if (prefix == (count == 1 ? "mono" : nomcount::MultiplierWord(count)) || (count == 1 && prefix.empty())) {
                stem = a;
                return count;
            }
    }
    return 0;
}

// Splits the name into the first component and the addend words; false when it has no such form.
// plainCount: the name read as a whole left a count before its first word with nothing to count
// ("triethanol dihydrate"), so a numeral in front of a one-word first component counts its copies.
bool nomSplitHalfCounts(const std::string& working, nomHalfCountReading& reading, bool plainCount)
{
    // Words at the outermost level: an enclosed anion word ("hemi(hydrogen phosphate)") is one.
    std::vector<std::string> words(1);
    int depth = 0;
    for (const char c : working) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (c == ' ' && depth == 0)
            words.emplace_back();
        else
            words.back() += c;
    }
    // The trailing addend words, with their counts in halves.
    size_t first = words.size();
    std::vector<std::pair<std::string, int>> addends;
    bool halves = false;
    while (first > 1) {
        std::string word = words[first - 1], stem;
        int twice = 2;
        if (word.rfind("hemi", 0) == 0) {
            word = word.substr(4);
            twice = 1;
        } else if (word.rfind("sesqui", 0) == 0) {
            word = word.substr(6);
            twice = 3;
        }
        const int count = nomHalfCountAddend(word, stem);
        if (count == 0) {
            if (twice == 2)
                break;
            reading.fractionalWord = words[first - 1];
            // Another word counted in halves after the first component is an acid's anion
            // word, which the acid's copies say ("pyridine hemisulfate" is two pyridine to one
            // sulfuric acid); it is refused by its name where the base's salt of that word has no
            // such acid.
            if (word.empty()) {
                reading.unmakeable = true;
                return true;
            }
            if (word.size() > 2 && word.front() == '(' && word.back() == ')')
                word = word.substr(1, word.size() - 2);
            reading.acidWord = word;
            reading.acidCopies = twice;
            halves = true;
            --first;
            break;
        }
        if (twice != 2) {
            halves = true;
            reading.fractionalWord = words[first - 1];
        }
        addends.insert(addends.begin(), {stem, count * twice});
        --first;
    }
    if (addends.empty() && reading.acidWord.empty())
        return false;
    reading.base.clear();
    for (size_t i = 0; i < first; ++i)
        reading.base += (i ? " " : "") + words[i];
    // "tris(ethanol)": three of the component in the brackets.
    static const char* const kKis[] = {"bis(", "tris(", "tetrakis(", "pentakis(", "hexakis("};
    int copies = 1;
    for (int k = 0; k < 5; ++k) {
        const std::string kis = kKis[k];
        if (reading.base.size() > kis.size() + 1 && reading.base.rfind(kis, 0) == 0 && reading.base.back() == ')') {
            int depth = 0;
            size_t close = std::string::npos;
            for (size_t i = kis.size() - 1; i < reading.base.size() && close == std::string::npos; ++i) {
                depth += reading.base[i] == '(' ? 1 : reading.base[i] == ')' ? -1 : 0;
                if (depth == 0)
                    close = i;
            }
            if (close == reading.base.size() - 1) {
                reading.base = reading.base.substr(kis.size(), close - kis.size());
                copies = k + 2;
            }
            break;
        }
    }
    if (copies == 1 && plainCount && reading.base.find_first_of(" ()") == std::string::npos) {
        for (int count = 10; count >= 2 && copies == 1; --count) {
            const std::string numeral = nomcount::MultiplierWord(count);
            if (reading.base.size() > numeral.size() + 2 && reading.base.rfind(numeral, 0) == 0) {
                reading.base = reading.base.substr(numeral.size());
                copies = count;
            }
        }
    }
    if (!halves && copies == 1)
        return false;
    reading.baseCopies = copies * (halves ? 2 : 1);
    reading.wholeName = reading.base;
    for (const auto& [stem, twice] : addends) {
        // Counts are in halves; a name without a half count is not doubled.
        const int count = halves ? twice : twice / 2;
        if (count > 10) {
            reading.unmakeable = true;
            return true;
        }
        reading.wholeName += " " + std::string(count == 1 ? "mono" : nomcount::MultiplierWord(count)) + stem;
    }
    return true;
}

// The two reads were laid out each from the same origin: every further copy of the first
// component goes to the right of what is drawn, one bond length apart, so none covers another.
void nomPlaceHalfCountCopies(vrMolecule& whole, vrMolecule& base, int copies)
{
    double bondSum = 0;
    for (int b = 0; b < base.GetNB(); ++b) {
        const vrPoint3D& p = base.GetAtom(base.GetBond(b)->GetAtom1())->GetPos();
        const vrPoint3D& q = base.GetAtom(base.GetBond(b)->GetAtom2())->GetPos();
        bondSum += std::hypot(p.x - q.x, p.y - q.y);
    }
    const double gap = base.GetNB() > 0 && bondSum > 0 ? bondSum / base.GetNB() : 1.4;
    for (int copy = 0; copy < copies; ++copy) {
        double right = 0, left = 0;
        for (int i = 0; i < whole.GetNA(); ++i)
            right = i == 0 ? whole.GetAtom(i)->GetPos().x : std::max(right, whole.GetAtom(i)->GetPos().x);
        for (int i = 0; i < base.GetNA(); ++i)
            left = i == 0 ? base.GetAtom(i)->GetPos().x : std::min(left, base.GetAtom(i)->GetPos().x);
        const int first = whole.GetNA();
        whole.Merge(base, 0);
        for (int i = first; i < whole.GetNA(); ++i)
            whole.GetAtom(i)->GetPos().x += right + gap - left;
    }
    whole.Modified();
}

// The acid of a base's salt read from its anion word ("pyridine sulfate"): the one fragment
// beside the copies of the base, both uncharged; null when the salt is no such pair (an ester,
// ions). A copy has the base's formula with its hydrogens: an acid of the same heavy atoms is
// none ("piperidine-2-carboxylic acid hemi(pyridine-2-carboxylate)").
std::unique_ptr<vrMolecule> nomAcidBesideBaseCopies(const vrMolecule& salt, const vrMolecule& base)
{
    const vrFormula own(base, nullptr);
    if (own.GetCharge() != 0 || base.GetAdjInfo()->GetFragInfo()->GetNumFrags() != 1)
        return nullptr;
    const vrFragInfo& frags = *salt.GetAdjInfo()->GetFragInfo();
    int baseCopies = 0, acidFrag = -1;
    for (int f = 0; f < frags.GetNumFrags(); ++f) {
        const vrFormula piece(salt, &frags.AtomsOfFrags()[f]);
        if (piece == own)
            ++baseCopies;
        else if (acidFrag >= 0 || piece.GetCharge() != 0)
            return nullptr;
        else
            acidFrag = f;
    }
    if (baseCopies == 0 || acidFrag < 0)
        return nullptr;
    return std::make_unique<vrMolecule>(salt, frags.AtomsOfFrags()[acidFrag]);
}

}  // namespace

// A phosphorothioate ester with a group on its sulfur ("O,O-diethyl S-methyl
// phosphorothioate"): its letters choose the atoms that take the groups, which the typo search
// must not change into other words (an "S" read as a stereodescriptor put the group on oxygen).
bool nomHasSulfurEsterLetter(const std::string& working)
{
    if (working.find("phosphorothioate") == std::string::npos &&
        working.find("phosphoramidothioate") == std::string::npos)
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
const std::string& NameToStruct::LexiconError() const { return mManager->lexiconError; }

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
    if (name.size() > kMaxNameLength) {
        message = ChemNameException("Name longer than " + std::to_string(kMaxNameLength) + " characters", 0).ErrMsg();
        return nullptr;
    }
    nomRememberDescriptorCases(name);
    std::string working = name;
    for (char& c : working)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ReadGreekLettersAsWords(working);
    if (!nomRewriteBisPhosphonate(working)) {
        message = "Parse error: a bis(phosphonate) is read only with its four ester groups";
        return nullptr;
    }
    // The acid's own hydrogens cited after its word are placed once the acid is read.
    int acidHydrogenMass = 0, acidHydrogens = 0;
    const bool acidHydrogenLabels = nomSplitAcidHydrogenDescriptor(working, acidHydrogenMass, acidHydrogens);
    // So is an acid halide's labelled halogen cited after the halide's word.
    int halogen = 0, halogenMass = 0;
    const bool halogenLabel = !acidHydrogenLabels && nomSplitHalideIsotopeDescriptor(working, halogen, halogenMass);
    // And the one carboxylic acid's oxygen or carbon labelled before the acid's word.
    int acidGroupElement = 0, acidGroupMass = 0;
    const bool acidGroupLabel =
        !acidHydrogenLabels && !halogenLabel && nomSplitAcidGroupDescriptor(working, acidGroupElement, acidGroupMass);
    nomMoveAcidWordIsotopeDescriptor(working);
    nomMoveHalideWordIsotopeDescriptor(working);
    FixTypos(working, cleanedName);
    FixTypoLikeStrings(working);
    Uninvert(working);
    const std::string unjoined = working;
    mKeptAnionHydrogens = 0;
    bool countedCondensed = false;
    JoinPhraseWords(working, lexicon, mKeptAnionHydrogens, true, countedCondensed);
    ExpandNaphthyridines(working);
    vrMolecule* read = NameCleanedToMolecule(working, message, cleanUp, verbose, lenient, ambiguous);
    mKeptAnionHydrogens = 0;
    if (!read && countedCondensed) {
        // Counted metal ions that one condensed anion leaves unbalanced: the counted word as that
        // many simple anions, taken only when their charges balance the metal's; otherwise the
        // first refusal stands.
        std::string simple = unjoined, simpleMessage;
        JoinPhraseWords(simple, lexicon, mKeptAnionHydrogens, false, countedCondensed);
        ExpandNaphthyridines(simple);
        std::unique_ptr<vrMolecule> again(
            NameCleanedToMolecule(simple, simpleMessage, cleanUp, verbose, lenient, ambiguous));
        mKeptAnionHydrogens = 0;
        int charge = 0;
        for (int i = 0; again && i < again->GetNA(); ++i)
            charge += again->GetAtom(i)->GetCharge();
        if (again && charge == 0) {
            read = again.release();
            message = simpleMessage;
            working = simple;
        }
    }
    // A label split off before the reading goes onto the structure read, or the name fails.
    auto labelled = [&](bool placed, const char* failure) -> vrMolecule* {
        std::unique_ptr<vrMolecule> owned(read);
        if (owned && !placed) {
            message = failure;
            return nullptr;
        }
        return owned.release();
    };
    if (acidHydrogenLabels)
        return labelled(read && nomLabelAcidHydrogens(*read, acidHydrogenMass, acidHydrogens),
                        "Parse error: the label does not cite every acid hydrogen of the acid");
    if (halogenLabel)
        return labelled(read && nomLabelAcylHalogen(*read, halogen, halogenMass),
                        "Parse error: the label names no one acid halide's halogen");
    if (acidGroupLabel)
        return labelled(read && nomLabelAcidGroup(*read, acidGroupElement, acidGroupMass),
                        "Parse error: the label names no one carboxylic acid's atom");
    if (read)
        return read;
    // Whether the whole read left a count before its first word with nothing to count; a quiet
    // read does not say, so a name of several words that starts with a numeral is read again in
    // full, once.
    bool plainCount = message.find("has nothing to count") != std::string::npos;
    bool numeralFirst = false;
    for (int count = 2; count <= 10; ++count)
        numeralFirst = numeralFirst || working.rfind(nomcount::MultiplierWord(count), 0) == 0;
    if (!plainCount && !verbose && numeralFirst && working.find(' ') != std::string::npos) {
        std::string verboseMessage;
        std::unique_ptr<vrMolecule> again(
            NameCleanedToMolecule(working, verboseMessage, cleanUp, true, lenient, nullptr));
        plainCount = !again && verboseMessage.find("has nothing to count") != std::string::npos;
    }
    nomHalfCountReading counts;
    if (!nomSplitHalfCounts(working, counts, plainCount))
        return read;
    const std::string refusal = ChemNameException(counts.fractionalWord, 15).ErrMsg();
    if (counts.unmakeable) {
        message = refusal;
        return nullptr;
    }
    // The base once with its addends, and the further copies of the base merged in.
    std::string wholeMessage, baseMessage;
    std::unique_ptr<vrMolecule> whole(
        NameCleanedToMolecule(counts.wholeName, wholeMessage, cleanUp, verbose, lenient, ambiguous));
    const bool addends = counts.wholeName != counts.base;
    // Without addends the whole name is the base's: it is read once.
    std::unique_ptr<vrMolecule> base(
        !whole        ? nullptr
            : addends ? NameCleanedToMolecule(counts.base, baseMessage, cleanUp, verbose, lenient, nullptr)
                      : new vrMolecule(*whole));
    std::unique_ptr<vrMolecule> acid;
    if (whole && base && !counts.acidWord.empty()) {
        std::string saltMessage;
        std::unique_ptr<vrMolecule> salt(NameCleanedToMolecule(counts.base + " " + counts.acidWord, saltMessage,
                                                               cleanUp, verbose, lenient, nullptr));
        acid = salt ? nomAcidBesideBaseCopies(*salt, *base) : nullptr;
    }
    if (!whole || !base || (addends && whole->GetNA() <= base->GetNA()) || (!counts.acidWord.empty() && !acid)) {
        if (!counts.fractionalWord.empty())
            message = refusal;
        return nullptr;
    }
    nomPlaceHalfCountCopies(*whole, *base, counts.baseCopies - 1);
    if (acid)
        nomPlaceHalfCountCopies(*whole, *acid, counts.acidCopies);
    message = wholeMessage;
    return whole.release();
}

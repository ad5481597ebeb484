// Name clean-up from the lexicon's typo maps, and the typo-correcting parse.
#include "ChemNameException.h"
#include "nomManager.h"

#include "qkCharUtils.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "nomChars.h"

using nomchar::IsDigit;

namespace {

// An "o-" at p that reads as ortho: before a ring group that two places of a benzene make
// ("o-tolyl", "o-chlorophenyl"), unlike the ester locant of "O-phenyl" or "O-(4-nitrophenyl)".
bool ReadsAsOrtho(const std::string& text, size_t p)
{
    const size_t end = std::min(text.find(' ', p), text.size());
    const std::string word = text.substr(p + 2, end - p - 2);
    for (const char* group : {"tolyl", "xylyl", "anisyl", "cresyl", "phenylene"})
        if (word.compare(0, std::strlen(group), group) == 0)
            return true;
    const size_t phenyl = word.find("phenyl");
    return phenyl != std::string::npos && phenyl > 0 && std::isalpha(static_cast<unsigned char>(word[0]));
}

// "S-methyl ethanethioate": the "S" of a thioacid ester names the sulfur that takes the group,
// where the ester word puts it anyway. Read bare, "S-" would be taken for a configuration of the
// group ("S-(2-bromopropyl) ethanethioate" would gain a stereocentre). "O-ethyl ethanethioate"
// puts the group on the oxygen and keeps the sulfur double-bonded: the ending becomes the
// "thionoate" word, whose oxygen takes the group.
void ReadThioEsterWordLetters(std::string& text);

// A word after the ester's that leaves its letters alone: a ring oxide term ("1-oxide",
// "1,4-dioxide"), an acid of a salt ("hydrochloride") or the ratio of an adduct ("(1:1)").
bool IsTrailingTermAfterEster(const std::string& word)
{
    if (word.size() >= 5 && word.front() == '(' && word.back() == ')' &&
        word.find_first_not_of("0123456789:", 1) == word.size() - 1 && word.find(':') != std::string::npos)
        return true;
    for (const char* acid : {"hydrochloride", "hydrobromide", "hydroiodide", "dihydrochloride"})
        if (word == acid)
            return true;
    const size_t dash = word.find('-');
    if (dash == std::string::npos || dash == 0 || word.find_first_not_of("0123456789,'") != dash)
        return false;
    const std::string term = word.substr(dash + 1);
    return term == "oxide" || term == "dioxide" || term == "trioxide";
}

void ReadThioEsterChalcogenLocants(std::string& text)
{
    // The trailing terms stand aside while the ester's words are read.
    std::string trailing;
    for (size_t space = text.rfind(' ');
         space != std::string::npos && space > 0 && IsTrailingTermAfterEster(text.substr(space + 1));
         space = text.rfind(' ')) {
        trailing = text.substr(space) + trailing;
        text.erase(space);
    }
    ReadThioEsterWordLetters(text);
    text += trailing;
}

// The length of "s,s'-", "s,s',s''-" ... at p (each letter primed once more than the one before
// it), else 0.
size_t MultipliedSulfurLetters(const std::string& text, size_t p)
{
    size_t at = p;
    for (size_t k = 0;; ++k) {
        if (at >= text.size() || text[at] != 's')
            return 0;
        ++at;
        for (size_t prime = 0; prime < k; ++prime, ++at)
            if (at >= text.size() || text[at] != '\'')
                return 0;
        if (at < text.size() && text[at] == '-' && k >= 1)
            return at + 1 - p;
        if (at >= text.size() || text[at] != ',')
            return 0;
        ++at;
    }
}

void ReadThioEsterWordLetters(std::string& text)
{
    size_t lastSpace = text.rfind(' ');
    static const std::string kEnding = "thioate";
    if (lastSpace == std::string::npos || text.size() - lastSpace - 1 < kEnding.size() ||
        text.compare(text.size() - kEnding.size(), kEnding.size(), kEnding) != 0)
        return;
    // The letters before a thio carbonate ("O-ethyl S-methyl carbonodithioate") or a thio
    // phosphate ("O,O-diethyl S-methyl phosphorothioate", "O-ethyl S-methyl
    // N-methylphosphoramidothioate", "S-butyl O-ethyl ethylphosphonodithioate") choose among its
    // oxygen and sulfur atoms; the ester step reads them.
    if (text.compare(lastSpace + 1, 7, "carbono") == 0 || text.compare(lastSpace + 1, 9, "phosphoro") == 0 ||
        text.find("phosphoramido", lastSpace) != std::string::npos ||
        text.find("phosphono", lastSpace) != std::string::npos)
        return;
    const bool dithio = text.size() - lastSpace - 1 >= kEnding.size() + 2 &&
        text.compare(text.size() - kEnding.size() - 2, 2, "di") == 0;
    // The O-locants of a phosphorothioate name its own oxygens.
    const bool carbonAcid = text.find("phosph", lastSpace) == std::string::npos;
    bool oxygenEster = false;
    for (size_t p = 0; p < lastSpace;) {
        // The group's configuration may stand in front ("(R)-S-(2-bromopropyl) ethanethioate").
        size_t at = p;
        const size_t close = text[p] == '(' ? text.find(")-", p) : std::string::npos;
        if (close != std::string::npos && close < lastSpace &&
            text.find_first_not_of("0123456789rsez,'", p + 1) == close)
            at = close + 2;
        if (text.compare(at, 2, "s-") == 0 && at + 2 < lastSpace && text[at + 2] != ' ') {
            text.erase(at, 2);
            lastSpace -= 2;
            continue;
        }
        // The sulfur letters of a multiplied S-ester ("S,S'-ethane-1,2-diyl diethanethioate"),
        // one primed letter for each acid word of the multiplier.
        if (const size_t letters = MultipliedSulfurLetters(text, at); letters > 0 && at + letters < lastSpace) {
            text.erase(at, letters);
            lastSpace -= letters;
            continue;
        }
        // One O-ester group of a monothio acid; counted oxygens ("O,O-diethyl") name another kind
        // of ester.
        if (!dithio && carbonAcid && !oxygenEster && text.compare(at, 2, "o-") == 0 && at + 2 < lastSpace &&
            text[at + 2] != ' ' && !ReadsAsOrtho(text, at)) {
            text.erase(at, 2);
            lastSpace -= 2;
            oxygenEster = true;
            continue;
        }
        p = text.find(' ', p);
        if (p == std::string::npos || p >= lastSpace)
            break;
        ++p;
    }
    if (oxygenEster)
        text.insert(text.size() - 3, "no");
}

// The thioacids of acetic and benzoic acid by their retained names ("thioacetic acid", "potassium
// thioacetate", "S-ethyl thioacetate") are the systematic thioic words. Only a word that begins
// with them: inside a word the "thio" is a group's link ("methylthioacetic acid" is
// (methylsulfanyl)acetic acid).
void RewriteRetainedThioacids(std::string& text)
{
    static const std::pair<const char*, const char*> kWords[] = {
        {"thioacetic", "ethanethioic"},          {"thioacetate", "ethanethioate"},
        {"thioacetamide", "ethanethioamide"},    {"thiobenzoic", "benzenecarbothioic"},
        {"thiobenzoate", "benzenecarbothioate"}, {"thiobenzamide", "benzenecarbothioamide"},
    };
    bool changed = false;
    for (size_t p = 0; p < text.size(); ++p) {
        if (p > 0 && text[p - 1] != ' ')
            continue;
        for (const auto& [word, systematic] : kWords) {
            const size_t n = std::char_traits<char>::length(word);
            const size_t end = p + n;
            if (text.compare(p, n, word) == 0 && (end == text.size() || text[end] == ' ')) {
                text.replace(p, n, systematic);
                changed = true;
                break;
            }
        }
    }
    // The rewritten ester word now ends in "thioate".
    if (changed)
        ReadThioEsterChalcogenLocants(text);
}

using TypoMap = std::map<std::string, std::string>;

struct Match {
    const std::string* key = nullptr;
    const std::string* replacement = nullptr;
};

// The one-character key at i, else the longest key of two or more characters that begins at i.
Match FindTypo(const TypoMap& map, const std::string& text, size_t i, bool& single)
{
    single = false;
    const auto one = map.find(std::string(1, text[i]));
    if (one != map.end()) {
        single = true;
        return {&one->first, &one->second};
    }
    Match match;
    if (i + 1 >= text.size())
        return match;
    const std::string head = text.substr(i, 2);
    for (auto it = map.lower_bound(head); it != map.end() && it->first.compare(0, 2, head) == 0; ++it)
        if (text.compare(i, it->first.size(), it->first) == 0)
            match = {&it->first, &it->second};
    return match;
}

}  // namespace

void nomManager::FixTypos(std::string& working, std::string& cleaned) const
{
    if (working.empty())
        return;
    size_t offset = 0;  // cleaned position minus working position
    while (working.size() > 2 && (working[0] == '(' || working[0] == '[' || working[0] == '{')) {
        const char* close = qk::CloseForFirstParen(working.c_str());
        if (!close || static_cast<size_t>(close - working.c_str()) != working.size() - 1)
            break;
        working = working.substr(1, working.size() - 2);
        ++offset;
    }
    size_t i = 0;
    // Replacements can make new keys (a to bb, b to aa ...), so a damaged typo list could grow the
    // name without end: the scan stops after a few replacements per letter of the name.
    size_t budget = 64 + 4 * working.size();
    while (i < working.size() && budget > 0) {
        while (i + 2 < working.size() && IsDigit(working[i]) && working[i + 1] == '-' &&
               std::isspace(static_cast<unsigned char>(working[i + 2]))) {
            working.erase(i + 2, 1);
            ++offset;
        }
        bool single = false;
        const Match match = FindTypo(typos, working, i, single);
        if (!match.key) {
            ++i;
            continue;
        }
        const size_t length = match.key->size();
        --budget;
        working.replace(i, length, *match.replacement);
        if (i + offset <= cleaned.size())
            cleaned.replace(i + offset, length, *match.replacement);
        // A one-letter key whose replacement holds it again would be found without end, so the
        // scan passes that replacement; an empty replacement leaves the scan where it is, on a
        // shorter text.
        if (single && match.replacement->find(*match.key) == std::string::npos)
            i += 1;
        else
            i += match.replacement->size();
    }
}

namespace {

// Acid addition and hydrate words may follow the anion word ("... hydrochloride", "... dihydrate").
bool OnlyAdditionWordsAfter(const std::string& text, size_t from)
{
    if (from == std::string::npos)
        return true;
    for (size_t at = from; at < text.size();) {
        const size_t end = std::min(text.find(' ', at + 1), text.size());
        const std::string word = text.substr(at + 1, end - at - 1);
        const bool hydrate = word.size() >= 7 && word.compare(word.size() - 7, 7, "hydrate") == 0;
        // "hydrochloride", "dihydrobromide"; not "hydroxide" or "hydrazide".
        const size_t hydro = word.find("hydro");
        const bool acidSalt = hydro != std::string::npos && word.size() > hydro + 8 &&
            word.compare(word.size() - 3, 3, "ide") == 0 && word.find("hydroxide") == std::string::npos;
        if (!(hydrate || acidSalt) || word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
            return false;
        at = end;
    }
    return true;
}

// "2-hydroxypropyl (R,Z)-12-hydroxyoctadec-9-enoate": a list of descriptors without locants after
// an ester's group word describes the word after it. Read as one bracket after the space, the
// list would be taken for the anion word's locants, and moved in front of the name its R would go
// to the highest-ranked open centre, the propyl's; written one bracket each, every descriptor
// stays with the anion word, as a lone one does. So it is after the cation and another anion's
// word of a salt ("titanium(IV) trichloride (S,Z)-...-olate").
void SplitEsterDescriptorList(std::string& text)
{
    size_t space = text.find(' ');
    while (space != std::string::npos && !OnlyAdditionWordsAfter(text, text.find(' ', space + 1)))
        space = text.find(' ', space + 1);
    if (space == std::string::npos || space == 0 || text.compare(space + 1, 1, "(") != 0)
        return;
    const size_t close = text.find(")-", space);
    if (close == std::string::npos || text.find(',', space) > close ||
        text.find_first_not_of("rsez,", space + 2) != close)
        return;
    std::string split;
    for (size_t at = space + 2; at < close; ++at) {
        if (text[at] == ',')
            continue;
        if (at > space + 2 && text[at - 1] != ',')
            return;
        split += '(';
        split += text[at];
        split += ")-";
    }
    text = text.substr(0, space + 1) + split + text.substr(close + 2);
}

// The text after a closing bracket that lets an enclosed composite bridge go: its parent's name,
// or a locant of that name and then the name ("3a,7-(epoxymethano)-1-benzofuran",
// "1,4-(epoxymethano)-1H-indene").
bool ParentFollows(const std::string& text, size_t after)
{
    if (after >= text.size())
        return false;
    if (std::isalpha(static_cast<unsigned char>(text[after])))
        return true;
    if (text[after] != '-' || after + 1 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[after + 1])))
        return false;
    size_t at = after + 1;
    while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == ','))
        ++at;
    return at + 1 < text.size() && text[at] == '-' && std::isalpha(static_cast<unsigned char>(text[at + 1]));
}

// Where the text goes on after a bracket of locants that opens at `from` ("[1,3]"), npos when
// none opens there.
size_t AfterLocantBracket(const std::string& text, size_t from)
{
    if (from >= text.size() || text[from] != '[')
        return std::string::npos;
    const size_t close = text.find(']', from);
    if (close == std::string::npos || close == from + 1 || text.find_first_not_of("0123456789,", from + 1) != close)
        return std::string::npos;
    return close + 1;
}

// The length of an unsaturated chain bridge word at a place in the text ("prop[1]eno",
// "buta[1,3]dieno"), 0 when none stands there.
size_t ChainEnoWordLength(const std::string& text, size_t at)
{
    size_t end = std::string::npos;
    for (const char* stem : {"prop", "but", "pent"})
        if (text.compare(at, std::strlen(stem), stem) == 0)
            end = at + std::strlen(stem);
    if (end == std::string::npos)
        return 0;
    if (end < text.size() && text[end] == 'a')
        ++end;
    end = AfterLocantBracket(text, end);
    if (end == std::string::npos)
        return 0;
    for (const char* ending : {"eno", "dieno", "trieno"})
        if (text.compare(end, std::strlen(ending), ending) == 0)
            return end + std::strlen(ending) - at;
    return 0;
}

// The length of a chain bridge word with its double bond to a bridgehead, as the first piece of
// a composite bridge writes it ("epiethan[2]yl[1]ylidene", "epiprop[1]en[3]yl[1]ylidene"), 0
// when none stands there.
size_t FirstYlidenePieceLength(const std::string& text, size_t at)
{
    if (text.compare(at, 3, "epi") != 0)
        return 0;
    size_t end = std::string::npos;
    for (const char* stem : {"eth", "prop", "but", "pent"})
        if (text.compare(at + 3, std::strlen(stem), stem) == 0)
            end = at + 3 + std::strlen(stem);
    if (end == std::string::npos)
        return 0;
    if (text.compare(end, 2, "an") == 0) {
        end += 2;
    } else {
        if (end < text.size() && text[end] == 'a')
            ++end;
        end = AfterLocantBracket(text, end);
        if (end == std::string::npos)
            return 0;
        if (text.compare(end, 2, "di") == 0)
            end += 2;
        if (text.compare(end, 2, "en") != 0)
            return 0;
        end += 2;
    }
    end = AfterLocantBracket(text, end);
    if (end == std::string::npos || text.compare(end, 2, "yl") != 0)
        return 0;
    end = AfterLocantBracket(text, end + 2);
    if (end == std::string::npos || text.compare(end, 7, "ylidene") != 0)
        return 0;
    return end + 7 - at;
}

// "4a,1-(epoxymethano)phenanthrene", "8a,4-(epiminomethano)quinoline", "9,10-(episelenomethano)anthracene": a composite
// bridge is enclosed to show its pieces form one bridge; the bridge pass joins pieces that stand side by side, which
// the brackets would hide. A one-atom link joins two pieces only between them ("4a,8a-(methanooxymethano)naphthalene",
// "(methanoiminomethano)", "(methanothiomethano)"); the links other than "oxy" become the bridge piece of their atom
// ("methanoepiminomethano"), since their bare words are read as other groups; after a lone
// heteroatom piece one may end the bridge ("epoxythio" read as "epoxyepithio"). "azeno" stands
// beside "metheno" here, the words "azenometheno" (-N=CH-) and "methenoazeno" (-CH=N-).
void UnbracketCompositeBridges(std::string& text)
{
    static const char* const kPieces[] = {"epoxy",  "epithio", "episeleno", "epitelluro", "epimino", "methano",
                                          "ethano", "propano", "butano",    "metheno",    "etheno",  "azeno"};
    static const char* const kLinks[] = {"oxy", "thio", "seleno", "telluro", "imino"};
    for (size_t open = text.find("-("); open != std::string::npos; open = text.find("-(", open + 1)) {
        const size_t close = text.find(')', open);
        if (close == std::string::npos || !ParentFollows(text, close + 1))
            continue;
        int pieces = 0;
        bool linkLast = false;
        std::vector<size_t> links;
        size_t at = open + 2;
        while (at < close) {
            size_t taken = 0;
            for (const char* piece : kPieces)
                if (text.compare(at, std::strlen(piece), piece) == 0)
                    taken = std::strlen(piece);
            if (taken == 0)
                taken = ChainEnoWordLength(text, at);
            if (taken == 0 && pieces == 0)
                taken = FirstYlidenePieceLength(text, at);
            const bool mayLink = taken == 0 && pieces > 0 && !linkLast;
            linkLast = false;
            for (const char* link : kLinks)
                if (mayLink && text.compare(at, std::strlen(link), link) == 0) {
                    taken = std::strlen(link);
                    linkLast = true;
                    if (std::strcmp(link, "oxy") != 0)
                        links.push_back(at);
                }
            if (taken == 0)
                break;
            at += taken;
            ++pieces;
        }
        // A link ends the bridge only after a heteroatom piece alone: two heteroatoms have no
        // other composite name ("(epoxythio)", -O-S-, its sulfur on the second bridgehead).
        const bool heteroPair = pieces == 2 && text.compare(open + 2, 2, "ep") == 0 && !links.empty();
        // Nor may one end a bridge of three pieces or more ("(epoxymethanoimino)", -O-CH2-NH-):
        // its other pieces already make it composite.
        const bool longEnd = pieces >= 3 && linkLast && !links.empty() && links.back() + 5 >= close;
        if (at != close || pieces < 2 || (linkLast && !heteroPair && !longEnd))
            continue;
        text.erase(close, 1);
        for (auto link = links.rbegin(); link != links.rend(); ++link)
            text.insert(*link, text.compare(*link, 5, "imino") == 0 ? "ep" : "epi");
        text.erase(open + 1, 1);
    }
}

}  // namespace

void nomManager::FixTypoLikeStrings(std::string& working) const
{
    UnbracketCompositeBridges(working);
    SplitEsterDescriptorList(working);
    ReadThioEsterChalcogenLocants(working);
    size_t p = working.find("<sup>");
    while (p != std::string::npos) {
        const size_t close = working.find("</sup>", p);
        const size_t nextOpen = working.find("<sup>", p + 1);
        if (close != std::string::npos && (nextOpen == std::string::npos || close < nextOpen)) {
            const bool digitAround =
                p > 0 && IsDigit(working[p - 1]) && p + 5 < working.size() && IsDigit(working[p + 5]);
            if (!digitAround) {
                working.erase(close, 6);
                working.erase(p, 5);
                p = working.find("<sup>", p + 1);
                continue;
            }
            // A secondary bridge's superscript bridgeheads inside a von Baeyer descriptor
            // ("1<sup>3,7</sup>") take the plain-text form "1^{3,7}" the descriptor reader knows.
            const size_t open = working.rfind('[', p);
            const size_t shut = working.rfind(']', p);
            if (open != std::string::npos && (shut == std::string::npos || shut < open)) {
                working.replace(close, 6, "}");
                working.replace(p, 5, "^{");
                p = working.find("<sup>", p + 1);
                continue;
            }
        }
        p = nextOpen;
    }

    // Passes until one changes nothing that could match again; the cap guards against a map
    // whose replacements keep producing their own keys.
    // Replacements may also make each other's keys, so all passes share a bound on replacements.
    size_t budget = 64 + 4 * working.size();
    for (int pass = 0; pass < 64 && budget > 0; ++pass) {
        bool again = false;
        size_t i = 0;
        while (i < working.size() && budget > 0) {
            bool single = false;
            const Match match = FindTypo(typoLikeStrings, working, i, single);
            if (!match.key) {
                ++i;
                continue;
            }
            // A replacement that holds its own key is made in the first pass only, or every
            // later pass would grow it again.
            const bool holdsKey = match.replacement->find(*match.key) != std::string::npos;
            if (holdsKey && pass > 0) {
                i += match.key->size();
                continue;
            }
            if (single || *match.replacement != *match.key) {
                --budget;
                working.replace(i, match.key->size(), *match.replacement);
                again = again || !holdsKey;
            }
            i += single && !holdsKey ? 1 : match.replacement->size();
        }
        if (!again)
            break;
    }
    RewriteRetainedThioacids(working);
}

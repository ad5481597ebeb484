// Peroxides and hydroperoxides by their functional class names: the groups on the two oxygens
// cited in alphabetical order before "peroxide" ("di-tert-butyl peroxide"), the one group before
// "hydroperoxide" ("tert-butyl hydroperoxide"); a diacyl peroxide is the peroxyanhydride of its
// acids ("benzoic peroxyanhydride"). Beside a senior group the peroxy group is a prefix
// ("4-hydroperoxycyclohexane-1-carboxylic acid", "2-(tert-butylperoxy)propanoic acid").

#include "sn_atomHelpers.h"
#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_seleniumStandIn.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using snatoms::ChargeOf;
using snatoms::ElementOf;
using snatoms::EndsWith;
using snatoms::HydrogenCount;

// What stops this road, for the refusal text.
const char* const kUnsupportedPeroxide = "a peroxide with these groups";

bool IsHalogen(int e) { return e == 9 || e == 17 || e == 35 || e == 53; }

vrSet OneOxygen(int atom)
{
    vrSet set;
    set.SetMem(atom);
    return set;
}

// An alkyl or aryl group names well as a class word only when it holds no characteristic group
// that would outrank the peroxide or need a place of its own: carbon, hydrogen, halogens, nitro
// groups and the heteroatoms of rings.
bool IsPlainGroup(const vrMolecule& mol, const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (snatoms::IsChargedNitroAtom(mol, a))
            continue;
        if (ChargeOf(mol, a) != 0 ||
            !(e == 1 || e == 6 || IsHalogen(e) || (vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a))))
            return false;
    }
    return true;
}

// An uncharged open-chain nitrogen of three bonds on another such nitrogen (N-N or N=N).
bool IsOpenHydrazineNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || ChargeOf(mol, n) != 0 || vrValence(mol, n) != 3)
        return false;
    for (int k = 0; k < vrNatch(mol, n); ++k)
        if (const int y = vrAatch(mol, n, k);
            ElementOf(mol, y) == 7 && !vrIsAtomInRing(mol, y) && ChargeOf(mol, y) == 0 && vrValence(mol, y) == 3)
            return true;
    return false;
}

// The carbon of an acyl group on the oxygen: it holds an oxo oxygen and, besides the peroxide
// oxygen, carbon only, or an open-chain hydrazine's nitrogen (a hydrazine's carboperoxoic acid).
bool IsAcylCarbon(const vrMolecule& mol, int c, int peroxy)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c))
        return false;
    int oxo = 0, carbons = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (x == peroxy)
            continue;
        if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && SNBondOrder(mol, vrBatch(mol, c, k)) == 2)
            ++oxo;
        else if ((ElementOf(mol, x) == 6 || IsOpenHydrazineNitrogen(mol, x)) &&
                 SNBondOrder(mol, vrBatch(mol, c, k)) == 1)
            ++carbons;
        else if (ElementOf(mol, x) != 1)
            return false;
    }
    return oxo == 1 && carbons <= 1;
}

// The peroxy acid word of the acid a copy names with its hydroxy oxygens in place of the O-O
// chains, `count` of them: "benzene-1,2-dicarboxylic acid" gives "benzene-1,2-dicarboperoxo",
// "hexanoic acid" "hexaneperoxo", "hexanedioic acid" "hexanediperoxo"; the ending ("ate",
// "ic acid") follows. "" where the acid's name is of no such form.
std::string PeroxyAcidStem(const std::string& acid, int count)
{
    const std::string ring = "carboxylic acid";
    if (EndsWith(acid, ring)) {
        const std::string stem = acid.substr(0, acid.size() - ring.size());
        // Each acid group of the copy must be a peroxy one: the multiplier before the suffix
        // says how many there are ("-1,2-di").
        const std::string multiplier = count > 1 ? "-" + GetMultiplicityPrefix(count, false) : std::string();
        const bool counted = count == 1 ? !EndsWith(stem, "i") && !EndsWith(stem, "a") : EndsWith(stem, multiplier);
        return counted && stem.find("carboxy") == std::string::npos ? stem + "carboperoxo" : std::string();
    }
    // Benzoic acid keeps its name where retained names are off; its peroxy acid has none.
    if (acid == "benzoic acid" && count == 1)
        return "benzenecarboperoxo";
    // With prefixes its ring takes the locant of the acid group ("4-chlorobenzene-1-carboperoxoic acid").
    const std::string benzoic = "benzoic acid";
    if (count == 1 && EndsWith(acid, benzoic) && acid.find(' ') == acid.size() - 5 &&
        acid.find("carboxy") == std::string::npos)
        return acid.substr(0, acid.size() - benzoic.size()) + "benzene-1-carboperoxo";
    const std::string chain = "noic acid";
    if (count == 1 && EndsWith(acid, chain) && !EndsWith(acid, "dioic acid") &&
        acid.find("carboxy") == std::string::npos)
        return acid.substr(0, acid.size() - std::string("oic acid").size()) + "eperoxo";
    // A chain's two acid groups, both peroxy ones: "hexanedioic acid" gives "hexanediperoxo".
    const std::string diacid = "dioic acid";
    if (count == 2 && EndsWith(acid, diacid) && acid.find("carboxy") == std::string::npos)
        return acid.substr(0, acid.size() - diacid.size()) + "diperoxo";
    return {};
}

// The top-level pieces of a word between hyphens outside marks ("4-chloro-2-methylcyclohexane"
// gives "4", "chloro", "2", "methylcyclohexane"); false where `find` stands inside marks.
bool TopLevelHyphenPieces(const std::string& word, size_t find, std::vector<std::string>& pieces)
{
    pieces.assign(1, std::string());
    int depth = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (i == find && depth != 0)
            return false;
        depth += c == '(' || c == '[' || c == '{' ? 1 : c == ')' || c == ']' || c == '}' ? -1 : 0;
        if (c == '-' && depth == 0)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return true;
}

// The alphanumerical key of a piece of a name: its letters, a simple prefix's without its
// multiplier (marks make a compound one).
std::string PeroxyPieceKey(const std::string& piece)
{
    std::string key = SNLettersOfCompoundPrefix(piece);
    if (piece.find_first_of("([{") == std::string::npos)
        for (const char* multiplier : {"hexa", "penta", "tetra", "tri", "di"})
            if (key.rfind(multiplier, 0) == 0) {
                key.erase(0, std::string(multiplier).size());
                break;
            }
    return key;
}

// Whether a piece of a name is the indicated hydrogen of the parent that follows it ("9<i>H</i>",
// "4a<i>H</i>"): no prefix, whatever its letter.
bool IsIndicatedHydrogenPiece(const std::string& piece)
{
    const std::string tail = "<i>H</i>";
    if (piece.size() <= tail.size() || piece.compare(piece.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    for (size_t i = 0; i + tail.size() < piece.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(piece[i])) &&
            !std::islower(static_cast<unsigned char>(piece[i])) && piece[i] != '\'')
            return false;
    return std::isdigit(static_cast<unsigned char>(piece[0])) != 0;
}

// Whether a piece of a name is a multiplied hydro prefix ("tetrahydro", "dihydropyrimidine"):
// cited with the parent after the alphabetized prefixes, not among them.
bool IsHydroPiece(const std::string& piece)
{
    for (const char* multiplier : {"di", "tri", "tetra", "penta", "hexa", "hepta", "octa", "nona", "deca"})
        if (piece.rfind(multiplier, 0) == 0) {
            const std::string rest = piece.substr(std::string(multiplier).size());
            return rest.rfind("hydro", 0) == 0 && rest.rfind("hydroxy", 0) != 0 && rest.rfind("hydroperoxy", 0) != 0;
        }
    return false;
}

// A hydroperoxide whose group holds a senior characteristic group: the hydroperoxy prefix of
// the rest's name ("4-hydroperoxycyclohexane-1-carboxylic acid"). A chlorine in the O-O-H's
// place numbers the rest the same way where "chloro" and "hydroperoxy" stand in the same
// alphabetical place among the other prefixes of the word; "" where they would not.
std::string HydroperoxyPrefixName(const vrMolecule& mol, int nearOxygen, int farOxygen)
{
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ElementOf(mol, a) == 17)
            return {};
    vrSet kept;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != farOxygen)
            kept.SetMem(a);
    const std::string chloro = SNNameChangedCopy(mol, kept, {{nearOxygen, 17}}, true);
    const size_t at = chloro.find("chloro");
    if (chloro.empty() || chloro[0] == '%' || at == std::string::npos ||
        chloro.find("chlor", at + 1) != std::string::npos)
        return {};
    // The word holding the prefix, without the suffix and its locants.
    const size_t begin = chloro.rfind(' ', at) == std::string::npos ? 0 : chloro.rfind(' ', at) + 1;
    const size_t end = std::min(chloro.find(' ', at), chloro.size());
    const std::string word = chloro.substr(begin, end - begin);
    std::vector<std::string> pieces;
    if (!TopLevelHyphenPieces(word, at - begin, pieces))
        return {};
    const std::string kChloroKey = "chloro", kHydroperoxyKey = "hydroperoxy";
    for (const std::string& piece : pieces) {
        if (piece.rfind("chloro", 0) == 0)
            continue;
        const std::string key = PeroxyPieceKey(piece);
        if ((key < kChloroKey) != (key < kHydroperoxyKey) || key == kHydroperoxyKey)
            return {};
    }
    return chloro.substr(0, at) + "hydroperoxy" + chloro.substr(at + 6);
}

// Whether `replacement` in place of the `length` letters at `at` leaves every prefix of the
// enclosing word in the same alphanumerical place, at the stand-in's own level and at each level
// of marks around it (a substituent's numbering and the parent's both follow that order).
// With `skipReplaced`, pieces already led by the replacement's letters (other places of the same
// stand-in, replaced first) keep their order to it as the stand-in's did.
bool PeroxyPrefixOrderHolds(const std::string& name, size_t at, size_t length, const std::string& replacement,
                            bool skipReplaced = false)
{
    const size_t begin = name.rfind(' ', at) == std::string::npos ? 0 : name.rfind(' ', at) + 1;
    const size_t end = std::min(name.find(' ', at), name.size());
    // The marks open around the stand-in, innermost last.
    std::vector<size_t> opens;
    for (size_t i = begin; i < at; ++i) {
        const char c = name[i];
        if (c == '(' || c == '[' || c == '{')
            opens.push_back(i);
        else if ((c == ')' || c == ']' || c == '}') && !opens.empty())
            opens.pop_back();
    }
    for (size_t level = opens.size() + 1; level-- > 0;) {
        size_t from = begin, to = end;
        if (level > 0) {
            from = opens[level - 1] + 1;
            int depth = 0;
            for (to = from; to < end; ++to) {
                const char c = name[to];
                if ((c == ')' || c == ']' || c == '}') && depth-- == 0)
                    break;
                depth += c == '(' || c == '[' || c == '{' ? 1 : 0;
            }
            if (to >= end)
                return false;
        }
        // The level's top pieces between hyphens; the one holding the stand-in, with it and
        // with the replacement.
        // Where the stand-in's text ends at this level: after it, or after the marks holding it.
        size_t regionEnd = at + length;
        if (level < opens.size()) {
            int inner = 0;
            for (regionEnd = opens[level] + 1; regionEnd < end; ++regionEnd) {
                const char c = name[regionEnd];
                if ((c == ')' || c == ']' || c == '}') && inner-- == 0)
                    break;
                inner += c == '(' || c == '[' || c == '{' ? 1 : 0;
            }
            ++regionEnd;
        }
        std::string held, replaced;
        std::vector<std::string> others;
        int depth = 0;
        size_t pieceStart = from;
        bool parentHeld = false;
        for (size_t i = from; i <= to; ++i) {
            const char c = i < to ? name[i] : '-';
            if (c == '-' && depth == 0) {
                const std::string piece = name.substr(pieceStart, i - pieceStart);
                if (pieceStart <= at && at < i) {
                    held = piece;
                    replaced = piece.substr(0, at - pieceStart) + replacement + piece.substr(at - pieceStart + length);
                    // A parent's stem after the stand-in: the pieces that follow are its
                    // locants and endings, not prefixes.
                    for (size_t k = regionEnd; k < i && !parentHeld; ++k)
                        parentHeld = std::isalpha(static_cast<unsigned char>(name[k])) != 0;
                } else if (!parentHeld) {
                    others.push_back(piece);
                }
                pieceStart = i + 1;
            }
            depth += c == '(' || c == '[' || c == '{' ? 1 : c == ')' || c == ']' || c == '}' ? -1 : 0;
        }
        if (held.empty())
            return false;
        const std::string before = PeroxyPieceKey(held), after = PeroxyPieceKey(replaced);
        for (const std::string& piece : others) {
            if (IsIndicatedHydrogenPiece(piece) || IsHydroPiece(piece))
                continue;
            const std::string key = PeroxyPieceKey(piece);
            if (skipReplaced && key.rfind(PeroxyPieceKey(replacement), 0) == 0)
                continue;
            if (key == before || key == after || (key < before) != (key < after))
                return false;
        }
    }
    return true;
}

// The prefixes of a stand-in copy (the kept atoms, `element` on the near oxygen) as (ordering
// letters, cited text) entries, the parent word and the descriptors in front; false where the
// copy's name is not `expected` (when given) or does not split into its cited prefixes.
bool StandInEntries(const vrMolecule& mol, const vrSet& kept, int nearOxygen, int element, const std::string* expected,
                    std::vector<std::pair<std::string, std::string>>& entries, std::string& parentWord,
                    std::string& descriptors)
{
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, {{nearOxygen, element}});
    try {
        const SNStereoCopies free(nullptr);
        SNNamedObject plain(*copy, copy.get(), nullptr);
        std::string text = plain.GetStructureName(false, nullptr, nullptr, nullptr);
        if (text.empty() || text[0] == '%' || (expected && text != *expected))
            return false;
        const SNCitedPrefixes cited = plain.GetCitedPrefixes();
        // Descriptors stand in front of the whole name, the prefixes after them.
        descriptors.clear();
        if (text.rfind('(', 0) == 0) {
            const size_t close = text.find(")-");
            if (close == std::string::npos || text.find_first_of("([", 1) < close)
                return false;
            descriptors = text.substr(0, close + 2);
            text.erase(0, close + 2);
        }
        return SNSplitCitedPrefixes(cited, text, entries, parentWord);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
}

// The one entry citing `word` at a single locant, or -1.
int StandInEntry(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& word)
{
    int found = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& cited = entries[i].second;
        const size_t dash = cited.find('-');
        if (dash == std::string::npos || cited.compare(dash + 1, std::string::npos, word) != 0)
            continue;
        if (found >= 0 || cited.find(',') != std::string::npos)
            return -1;
        found = static_cast<int>(i);
    }
    return found;
}

// The stand-in copy's name `named` with the peroxy prefix in the stand-in's place among the
// copy's own prefixes and moved to its alphanumerical place there ("2,5-dimethyl-6-
// (methylperoxy)oxane-3,4-diol" from "6-fluoro-2,5-dimethyloxane-3,4-diol"); empty where the
// stand-in is no top-level prefix of its own locant, or the prefixes do not split so. The
// halogen sorts before prefixes the peroxy group sorts after, so where their order could choose
// the numbering the name would be wrong: a sulfanyl stand-in, which sorts after them as the
// peroxy group does, must number the copy alike (where it also sorts after prefixes that the
// peroxy group sorts before, alike numberings show that no such choice arose there either).
std::string PeroxyPrefixResorted(const vrMolecule& mol, const vrSet& kept, int nearOxygen, int element,
                                 const std::string& word, const std::string& named, const std::string& prefix)
{
    std::vector<std::pair<std::string, std::string>> entries, check;
    std::string parentWord, descriptors, checkParent, checkDescriptors;
    if (!StandInEntries(mol, kept, nearOxygen, element, &named, entries, parentWord, descriptors))
        return {};
    const int at = StandInEntry(entries, word);
    if (at < 0)
        return {};
    // The others keep their order, which must be that of their letters.
    std::string last;
    for (size_t i = 0; i < entries.size(); ++i)
        if (static_cast<int>(i) != at) {
            if (entries[i].first < last)
                return {};
            last = entries[i].first;
        }
    const std::string letters = SNLettersOfCompoundPrefix(prefix);
    if (!StandInEntries(mol, kept, nearOxygen, 16, nullptr, check, checkParent, checkDescriptors) ||
        checkParent != parentWord || check.size() != entries.size())
        return {};
    const int checkAt = StandInEntry(check, "sulfanyl");
    if (checkAt < 0)
        return {};
    // Alike locants: the stand-in's and each other prefix's.
    auto locantsOf = [](const std::string& cited) { return cited.substr(0, cited.find('-')); };
    if (locantsOf(check[static_cast<size_t>(checkAt)].second) != locantsOf(entries[static_cast<size_t>(at)].second))
        return {};
    for (size_t i = 0; i < entries.size(); ++i) {
        if (static_cast<int>(i) == at)
            continue;
        if (std::none_of(check.begin(), check.end(), [&](const auto& other) { return other == entries[i]; }))
            return {};
    }
    auto& [standInLetters, cited] = entries[static_cast<size_t>(at)];
    standInLetters = letters;
    cited = locantsOf(cited) + "-" + prefix;
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return descriptors + SNCiteWithNPrefixes(SNCitedPrefixes{}, parentWord, std::move(entries));
}

// A peroxy group beside a senior characteristic group as a prefix ("hydroperoxy",
// "(tert-butylperoxy)"): the rest's name with a halogen absent from the molecule on the near
// oxygen's carbon in the group's place, its prefix replaced, where every prefix keeps its
// alphanumerical place.
std::string PeroxyPrefixByStandIn(const vrMolecule& mol, int nearOxygen, const vrSet& removed,
                                  const std::string& prefix)
{
    for (const SNHalogenStandIn& standIn : SNAbsentHalogenStandIns(mol)) {
        vrSet kept;
        for (int a = 0; a < mol.GetNA(); ++a)
            if (!removed.IsMem(a))
                kept.SetMem(a);
        std::string named;
        try {
            named = SNNameChangedCopy(mol, kept, {{nearOxygen, standIn.element}}, true, &kept);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return {};
        }
        const size_t at = named.find(standIn.word);
        if (named.empty() || named[0] == '%' || at == std::string::npos ||
            named.find(standIn.stem, at + 1) != std::string::npos || named.find(standIn.stem) != at ||
            named.find("peroxy") != std::string::npos)
            return {};
        const size_t length = std::string(standIn.word).size();
        if (!PeroxyPrefixOrderHolds(named, at, length, prefix)) {
            if (std::string resorted =
                    PeroxyPrefixResorted(mol, kept, nearOxygen, standIn.element, standIn.word, named, prefix);
                !resorted.empty())
                return resorted;
            continue;
        }
        return named.substr(0, at) + prefix + named.substr(at + length);
    }
    return {};
}

// Peroxy esters and peroxy acids of carbon: the acid's name with "peroxo" for the O-O-R or O-O-H
// of each of its acid groups, the groups on the far oxygens cited before it as an ester's are
// ("tert-butyl benzenecarboperoxoate", "dibutyl benzene-1,2-dicarboperoxoate",
// "hexaneperoxoic acid"). False where the molecule holds another O-O link or acid group.
bool PeroxyEsterOfCarbonName(const vrMolecule& mol, std::string& name)
{
    struct Chain {
        int near, far, group;  // the oxygen on the acyl carbon, the other, the carbon on it (-1: none)
    };
    std::vector<Chain> chains;
    for (int b = 0; b < mol.GetNB(); ++b) {
        const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
        if (ElementOf(mol, a1) != 8 || ElementOf(mol, a2) != 8)
            continue;
        if (SNBondOrder(mol, b) != 1 || vrIsBondInRing(mol, b) || ChargeOf(mol, a1) != 0 || ChargeOf(mol, a2) != 0)
            return false;
        Chain chain{-1, -1, -1};
        for (const auto& [o, other] : {std::pair{a1, a2}, std::pair{a2, a1}}) {
            if (vrNatch(mol, o) != 2)
                continue;
            const int x = vrAatch(mol, o, vrAatch(mol, o, 0) == other ? 1 : 0);
            if (ElementOf(mol, x) == 6 && IsAcylCarbon(mol, x, o) && chain.near < 0) {
                chain.near = o;
                chain.far = other;
            }
        }
        if (chain.near < 0)
            return false;
        if (vrNatch(mol, chain.far) == 2) {
            chain.group = vrAatch(mol, chain.far, vrAatch(mol, chain.far, 0) == chain.near ? 1 : 0);
            if (ElementOf(mol, chain.group) != 6 || IsAcylCarbon(mol, chain.group, chain.far))
                return false;
        } else if (HydrogenCount(mol, chain.far) != 1) {
            return false;
        }
        chains.push_back(chain);
    }
    if (chains.empty())
        return false;
    const bool acid = chains.front().group < 0;
    vrSet cut;
    for (const Chain& chain : chains) {
        if ((chain.group < 0) != acid)
            ThrowSNUnsupported("a peroxy acid or peroxy ester");
        cut.SetMem(chain.far);
    }
    // Another acid or ester group of carbon would share the acid's suffix; a lactone's ring
    // oxygen is its ring's, the oxo group a prefix ("2-((2-oxo-2H-chromen-7-yl)oxy)").
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6)
            continue;
        int oxo = 0, singleOxygens = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            if (ElementOf(mol, x) != 8)
                continue;
            if (SNBondOrder(mol, vrBatch(mol, c, k)) == 2)
                ++oxo;
            else if (vrIsBondInRing(mol, vrBatch(mol, c, k)))
                continue;
            else if (!cut.IsMem(vrAatch(mol, x, 0)) && (vrNatch(mol, x) < 2 || !cut.IsMem(vrAatch(mol, x, 1))))
                ++singleOxygens;
        }
        if (oxo > 0 && singleOxygens > 0)
            ThrowSNUnsupported("a peroxy acid or peroxy ester");
    }
    // The acid: each near oxygen its hydroxy oxygen.
    vrSet kept;
    for (int a = 0; a < mol.GetNA(); ++a)
        kept.SetMem(a);
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<std::string> groups;
    std::string key;
    for (const Chain& chain : chains) {
        kept.SetMem(chain.far, false);
        if (chain.group < 0)
            continue;
        const vrSet atoms = vrPath_AA(mol, chain.group, OneOxygen(chain.far));
        if (atoms.IsMem(chain.near) || !IsPlainGroup(mol, atoms))
            ThrowSNUnsupported("a peroxy acid or peroxy ester");
        kept -= atoms;
        std::unique_ptr<SNParentSubstituent> group(SNParentHydride::BuildSubstituentFromAtom(
            &root, chain.group, OneOxygen(chain.far), SNFindBond(mol, chain.far, chain.group)));
        if (!group)
            ThrowSNUnsupported("a peroxy acid or peroxy ester");
        groups.push_back(group->GetStructureName());
        const auto* named = dynamic_cast<const SNNamedObject*>(group.get());
        if (named && named->HasSubstituents())
            key = "(";
    }
    // The ester groups' words cite their own descriptors: the acid copy keeps the acid's.
    std::optional<SNHydrazineAcidCopies> hydrazineAcids;
    if (acid)
        hydrazineAcids.emplace();
    const std::string acidName = SNNameChangedCopy(mol, kept, {}, false, &kept);
    hydrazineAcids.reset();
    const std::string stem = PeroxyAcidStem(acidName, static_cast<int>(chains.size()));
    if (stem.empty())
        ThrowSNUnsupported("a peroxy acid or peroxy ester");
    if (acid) {
        name = stem + "ic acid";
        return true;
    }
    for (const std::string& group : groups)
        if (group != groups.front() || group.empty() || group[0] == '%')
            ThrowSNUnsupported("a peroxy acid or peroxy ester");
    const std::string& word = groups.front();
    if (groups.size() == 1)
        name = word;
    else if (!key.empty() || SNNeedsEnclosing(word))
        name = GetKisMultiplicityPrefix(static_cast<int>(groups.size())) + "(" + word + ")";
    else
        name = GetMultiplicityPrefix(static_cast<int>(groups.size()), false) + (word[0] == '<' ? "-" : "") + word;
    name += " " + stem + "ate";
    return true;
}

// The peroxy prefix of the group on `ends[prefixed]` (its atoms `side`) on the stand-in name of
// the rest; "" where the stand-in gives no such name. A plain group's word takes marks only for
// its locants, and none of its own: those would need marks of another kind around the prefix.
std::string PeroxyPrefixOnOtherSide(const vrMolecule& mol, SNNamedObject& root,
                                    const std::vector<std::pair<int, int>>& ends, const vrSet& peroxy,
                                    const vrSet& side, size_t prefixed, bool plainWord = false)
{
    const auto& [groupOxygen, groupCarbon] = ends[prefixed];
    std::unique_ptr<SNParentSubstituent> group(SNParentHydride::BuildSubstituentFromAtom(
        &root, groupCarbon, peroxy, SNFindBond(mol, groupOxygen, groupCarbon)));
    if (!group)
        return {};
    const std::string word = group->GetStructureName();
    const bool marks = word.find_first_of("()[]{}") != std::string::npos;
    if (word.empty() || word[0] == '%' || word.find(' ') != std::string::npos || (plainWord && marks))
        return {};
    const auto* named = dynamic_cast<const SNNamedObject*>(group.get());
    // A group word with locants is enclosed before "peroxy": "((4-methyloxan-2-yl)peroxy)".
    const bool enclosed = SNNeedsEnclosing(word) || (!plainWord && ((named && named->HasSubstituents()) || marks));
    vrSet removed = side;
    removed.SetMem(groupOxygen);
    return PeroxyPrefixByStandIn(mol, ends[1 - prefixed].first, removed,
                                 enclosed ? "((" + word + ")peroxy)" : "(" + word + "peroxy)");
}

// A peroxide of a plain group and a group holding a senior characteristic group: the plain
// group's peroxy prefix on the other's name ("2-(tert-butylperoxy)propanoic acid"); "" where the
// groups are of other kinds.
std::string AlkylperoxyPrefixName(const vrMolecule& mol, SNNamedObject& root,
                                  const std::vector<std::pair<int, int>>& ends, const vrSet& peroxy)
{
    if (ends.size() != 2)
        return {};
    int plain = -1;
    for (size_t i = 0; i < 2; ++i) {
        if (IsAcylCarbon(mol, ends[i].second, ends[i].first))
            return {};
        if (IsPlainGroup(mol, vrPath_AA(mol, ends[i].second, peroxy))) {
            if (plain >= 0)
                return {};
            plain = static_cast<int>(i);
        }
    }
    if (plain < 0)
        return {};
    const size_t p = static_cast<size_t>(plain);
    return PeroxyPrefixOnOtherSide(mol, root, ends, peroxy, vrPath_AA(mol, ends[p].second, peroxy), p, true);
}

size_t CommonEndLength(const std::string& a, const std::string& b)
{
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

// A peroxide of two groups neither of which names alone as a class word: the junior group's
// peroxy prefix on the senior one's name ("2-((4-(methanesulfonyl)phenyl)peroxy)-1,5-dimethyl-
// ..."). An ether's oxy prefix and a peroxy prefix choose the parent alike: the senior side is
// the one the engine's name of the ether copy (the O-O link made one oxygen) has its parent on,
// the side whose peroxy name ends as the ether's name does; alike units on the one oxygen are
// multiplied as the ether's are. "" where the ether copy is refused, the two sides end its name
// alike or the stand-in gives no such name.
std::string TwoGroupPeroxyPrefixName(const vrMolecule& mol, SNNamedObject& root,
                                     const std::vector<std::pair<int, int>>& ends, const vrSet& peroxy)
{
    if (ends.size() != 2)
        return {};
    vrSet sides[2];
    for (size_t i = 0; i < 2; ++i) {
        if (IsAcylCarbon(mol, ends[i].second, ends[i].first))
            return {};
        sides[i] = vrPath_AA(mol, ends[i].second, peroxy);
    }
    if (sides[0].Intersects(sides[1]))
        return {};
    // The ether copy: the far oxygen of side 1 left out, side 1's carbon bonded to side 0's oxygen.
    vrSet kept;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != ends[1].first)
            kept.SetMem(a);
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, {}, &toCopy);
    copy->AddBond(vrMolecule::MakeBond(toCopy[static_cast<size_t>(ends[0].first)],
                                       toCopy[static_cast<size_t>(ends[1].second)], vrBondCodes::Single));
    copy->Modified();
    // Where the molecule's stereo is cited, the ether's name is read for its parent alone, unless
    // the ether keeps every descriptor: then its multiplied name cites them as the peroxide's.
    const bool guarded = SNStereoCopies::Guarded() != nullptr;
    std::string ether;
    bool keepsStereo = false;
    {
        const SNStereoCopies free(nullptr);
        if (guarded) {
            vrMolecule aligned(*copy);
            keepsStereo = SNAlignCopyStereo(mol, aligned, toCopy);
            if (keepsStereo)
                ether = SNWholeNameOfStandIn(aligned);
        }
        if (!keepsStereo)
            ether = SNWholeNameOfStandIn(*copy);
    }
    if (ether.empty() || ether[0] == '%')
        return {};
    // "2,2'-oxybis(...)", "4,4'-oxydibenzonitrile", after the units' descriptors where it cites them.
    std::string marker;
    if (const size_t close = keepsStereo && ether[0] == '(' ? ether.find(")-") : std::string::npos;
        close != std::string::npos && ether.substr(0, close).find("<i>") != std::string::npos)
        marker = ether.substr(0, close + 2);
    const std::string multiplied = ether.substr(marker.size());
    for (const std::string link : {"'-oxybis(", "'-oxydi"}) {
        const size_t at = multiplied.find(link);
        if (at != std::string::npos && multiplied.find(link, at + 1) == std::string::npos &&
            multiplied.find_first_of("(-") > at && sides[0].Count() == sides[1].Count() &&
            (!guarded || (keepsStereo && SNNameCitesEveryDescriptor(mol, ether)))) {
            const size_t oxy = at + link.find("oxy");
            return marker + multiplied.substr(0, oxy) + "per" + multiplied.substr(oxy);
        }
    }
    std::string names[2];
    size_t ending[2] = {0, 0};
    for (size_t i = 0; i < 2; ++i) {
        names[i] = PeroxyPrefixOnOtherSide(mol, root, ends, peroxy, sides[1 - i], 1 - i);
        ending[i] = names[i].empty() ? 0 : CommonEndLength(names[i], ether);
    }
    if (ending[0] == ending[1]) {
        // Sides alike drawn flat, told apart by their descriptors: the ether copy's name, its
        // parent chosen by them, with its oxy word made peroxy
        // ("(<i>R</i>)-1-(((<i>S</i>)-4-aminooctyl)peroxy)octan-4-amine").
        if (!keepsStereo)
            return {};
        for (const std::string& named : names)
            for (size_t at = ether.find("oxy"); !named.empty() && at != std::string::npos;
                 at = ether.find("oxy", at + 1))
                if (named.size() == ether.size() + 3 && named.compare(0, at, ether, 0, at) == 0 &&
                    named.compare(at, 3, "per") == 0 && named.compare(at + 3, std::string::npos, ether, at) == 0 &&
                    SNNameCitesEveryDescriptor(mol, named))
                    return named;
        return {};
    }
    return names[ending[0] > ending[1] ? 0 : 1];
}

}  // namespace

std::vector<SNHalogenStandIn> SNAbsentHalogenStandIns(const vrMolecule& mol)
{
    std::vector<SNHalogenStandIn> absent;
    for (const SNHalogenStandIn& standIn :
         {SNHalogenStandIn{9, "fluoro", "fluor"}, SNHalogenStandIn{35, "bromo", "brom"},
          SNHalogenStandIn{53, "iodo", "iod"}}) {
        bool present = false;
        for (int a = 0; a < mol.GetNA() && !present; ++a)
            present = ElementOf(mol, a) == standIn.element;
        if (!present)
            absent.push_back(standIn);
    }
    return absent;
}

bool SNStandInPrefixOrderHolds(const std::string& name, size_t at, size_t length, const std::string& replacement)
{
    return PeroxyPrefixOrderHolds(name, at, length, replacement);
}

bool SNOxoAcidUnitName(const vrMolecule& mol, const vrSet& part, std::string& locant, std::string& unit)
{
    // The part alone holds the acyl carbon as an aldehyde, which beside the acid is its oxo
    // prefix at the end of the chain ("4-oxobutanoic acid"); on a ring it would be a formyl
    // group, and the unit is not of this form.
    std::string name;
    try {
        name = SNNameChangedCopy(mol, part, {}, false);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    const size_t oxo = name.find("-oxo");
    if (name.empty() || oxo == std::string::npos || oxo == 0 || name.find("oxo", oxo + 4) != std::string::npos ||
        !EndsWith(name, "oic acid") || EndsWith(name, "dioic acid") || name.find(' ') != name.size() - 5 ||
        name.find_first_of("()[]<>") != std::string::npos)
        return false;
    size_t start = oxo;
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9')
        --start;
    if (start == oxo || (start > 0 && name[start - 1] != '-'))
        return false;
    locant = name.substr(start, oxo - start);
    unit = name;
    return true;
}

namespace {

// A peroxy acid of phosphorus, its hydroperoxy oxygen `o` on the phosphorus `p` beside an oxo
// group, hydroxy groups and carbon groups only, the molecule's one phosphorus and no charge
// anywhere: the acid without the outer oxygen names it, "peroxo" before its ending
// ("phenylphosphonoperoxoic acid", "phosphoroperoxoic acid", "diphenylphosphinoperoxoic acid").
bool PeroxyPhosphorusAcidName(const vrMolecule& mol, int p, int o, int outer, std::string& name)
{
    if (ElementOf(mol, p) != 15 || vrValence(mol, p) != 5 || HydrogenCount(mol, outer) != 1)
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ChargeOf(mol, a) != 0 || (a != p && ElementOf(mol, a) == 15))
            return false;
    int oxo = 0, hydroxy = 0, carbons = 0;
    for (int k = 0; k < vrNatch(mol, p); ++k) {
        const int x = vrAatch(mol, p, k);
        const int order = SNBondOrder(mol, vrBatch(mol, p, k));
        if (x == o || ElementOf(mol, x) == 1)
            continue;
        if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && order == 2)
            ++oxo;
        else if (ElementOf(mol, x) == 8 && order == 1 && vrNatch(mol, x) == 1 && HydrogenCount(mol, x) == 1)
            ++hydroxy;
        else if (ElementOf(mol, x) == 6 && order == 1)
            ++carbons;
        else
            return false;
    }
    if (oxo != 1 || hydroxy + carbons != 2)
        return false;
    static const char* const kAcid[] = {"phosphoric acid", "phosphonic acid", "phosphinic acid"};
    static const char* const kPeroxyAcid[] = {"phosphoroperoxoic acid", "phosphonoperoxoic acid",
                                              "phosphinoperoxoic acid"};
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept.SetMem(outer, false);
    std::string acid;
    if (!SNRoadOrLeave(acid, [&] {
            acid = SNNameChangedCopy(mol, kept, {}, true, &kept);
            return true;
        }))
        return false;
    const std::string word = kAcid[carbons];
    if (!EndsWith(acid, word) || acid.find(word) != acid.size() - word.size())
        return false;
    name = acid.substr(0, acid.size() - word.size()) + kPeroxyAcid[carbons];
    return true;
}

}  // namespace

namespace {

// Several hydroperoxides, each C-O-O-H: the hydroperoxy prefixes of the rest's name, multiplied
// where they stand on one parent ("1,2-dihydroperoxycyclohexane", "3,5-dihydroperoxy-2H-pyran-
// 2-one"): a halogen absent from the molecule on each near oxygen's carbon in the groups' place,
// its one multiplied prefix replaced where every prefix keeps its alphanumerical place. False
// where the molecule holds another O-O link or the stand-ins do not give such a name.
bool SeveralHydroperoxidesName(const vrMolecule& mol, std::string& name, int fewest = 2)
{
    vrSet nears, fars;
    int count = 0;
    for (int b = 0; b < mol.GetNB(); ++b) {
        int near = mol.GetBond(b)->GetAtom1(), far = mol.GetBond(b)->GetAtom2();
        if (ElementOf(mol, near) != 8 || ElementOf(mol, far) != 8)
            continue;
        if (vrNatch(mol, near) == 1)
            std::swap(near, far);
        if (SNBondOrder(mol, b) != 1 || vrIsBondInRing(mol, b) || ChargeOf(mol, near) != 0 || ChargeOf(mol, far) != 0 ||
            vrNatch(mol, far) != 1 || HydrogenCount(mol, far) != 1 || vrNatch(mol, near) != 2 ||
            ElementOf(mol, vrOtherAtom(mol, near, far, nullptr)) != 6)
            return false;
        nears.SetMem(near);
        fars.SetMem(far);
        ++count;
    }
    if (count < fewest || count > 4)
        return false;
    std::vector<SNHalogenStandIn> standIns = SNAbsentHalogenStandIns(mol);
    bool chlorine = false;
    for (int a = 0; a < mol.GetNA() && !chlorine; ++a)
        chlorine = ElementOf(mol, a) == 17;
    if (!chlorine)
        standIns.insert(standIns.begin(), SNHalogenStandIn{17, "chloro", "chlor"});
    for (const SNHalogenStandIn& standIn : standIns) {
        vrSet kept;
        for (int a = 0; a < mol.GetNA(); ++a)
            if (!fars.IsMem(a))
                kept.SetMem(a);
        SNElementChanges changes;
        for (int o = nears.NextMem(-1); o >= 0; o = nears.NextMem(o))
            changes.emplace_back(o, standIn.element);
        std::string named = SNNameChangedCopyOrEmpty(mol, kept, changes, true);
        if (named.empty() || named[0] == '%' || named.find("peroxy") != std::string::npos)
            return false;
        // Each place the stand-in is cited, with its multiplier: (start, length, groups).
        std::vector<std::array<size_t, 3>> places;
        int cited = 0;
        const std::string word = standIn.word, stem = standIn.stem;
        for (size_t at = named.find(stem); at != std::string::npos; at = named.find(stem, at + 1)) {
            if (named.compare(at, word.size(), word) != 0)
                return false;
            size_t start = at;
            int groups = 1;
            for (int n = 4; n >= 2; --n)
                if (const std::string m = GetMultiplicityPrefix(n, false);
                    at >= m.size() && named.compare(at - m.size(), m.size(), m) == 0) {
                    start = at - m.size();
                    groups = n;
                    break;
                }
            places.push_back({start, at + word.size() - start, static_cast<size_t>(groups)});
            // A lone stand-in leading a compound prefix stands once in each of its multiplied
            // groups ("1,4-bis(chloromethyl)benzene").
            int enclosing = 1;
            size_t open = start;
            while (open > 0 &&
                   (std::isdigit(static_cast<unsigned char>(named[open - 1])) || named[open - 1] == ',' ||
                    named[open - 1] == '-' || named[open - 1] == '\''))
                --open;
            if (groups == 1 && open > 0 && named[open - 1] == '(')
                for (int n = 4; n >= 2; --n)
                    if (const std::string m = GetKisMultiplicityPrefix(n);
                        open - 1 >= m.size() && named.compare(open - 1 - m.size(), m.size(), m) == 0) {
                        enclosing = n;
                        break;
                    }
            cited += groups * enclosing;
        }
        if (cited != count)
            return false;
        // The name with every place replaced, and where each replacement stands in it.
        auto replacementOf = [](size_t groups) {
            return (groups > 1 ? GetMultiplicityPrefix(static_cast<int>(groups), false) : std::string()) +
                "hydroperoxy";
        };
        std::string replaced = named;
        std::vector<size_t> starts(places.size());
        for (size_t i = places.size(); i-- > 0;)
            replaced.replace(places[i][0], places[i][1], replacementOf(places[i][2]));
        for (size_t i = 0, shift = 0; i < places.size(); ++i) {
            starts[i] = places[i][0] + shift;
            shift += replacementOf(places[i][2]).size() - places[i][1];
        }
        // Each place is checked among the others as replaced, which sort as they will stand.
        bool holds = true;
        for (size_t i = 0; i < places.size() && holds; ++i) {
            const std::string replacement = replacementOf(places[i][2]);
            std::string partial = replaced;
            partial.replace(starts[i], replacement.size(), named.substr(places[i][0], places[i][1]));
            holds = PeroxyPrefixOrderHolds(partial, starts[i], places[i][1], replacement, true);
        }
        if (!holds)
            continue;
        named = std::move(replaced);
        name = std::move(named);
        return true;
    }
    return false;
}

}  // namespace

bool SNNameHydroperoxidesBesideOxime(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    // An oxime's C=N-O: a nitrogen on a double bond to carbon and a single bond to oxygen.
    bool oxime = false;
    for (int n = 0; n < mol.GetNA() && !oxime; ++n) {
        if (ElementOf(mol, n) != 7 || ChargeOf(mol, n) != 0 || vrNatch(mol, n) != 2)
            continue;
        bool toCarbon = false, toOxygen = false;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, n, k), order = SNBondOrder(mol, vrBatch(mol, n, k));
            toCarbon = toCarbon || (ElementOf(mol, x) == 6 && order == 2);
            toOxygen = toOxygen || (ElementOf(mol, x) == 8 && order == 1 && ChargeOf(mol, x) == 0);
        }
        oxime = toCarbon && toOxygen;
    }
    return oxime && SeveralHydroperoxidesName(mol, name, 1);
}

bool SNNamePeroxide(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1 ||
        mol.GetNA() < 3)
        return false;
    if (PeroxyEsterOfCarbonName(mol, name) || SeveralHydroperoxidesName(mol, name))
        return true;
    // The one O-O bond, outside rings, between uncharged oxygens.
    int first = -1, second = -1;
    for (int b = 0; b < mol.GetNB(); ++b) {
        const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
        if (ElementOf(mol, a1) != 8 || ElementOf(mol, a2) != 8)
            continue;
        if (first >= 0 || SNBondOrder(mol, b) != 1 || vrIsBondInRing(mol, b) || ChargeOf(mol, a1) != 0 ||
            ChargeOf(mol, a2) != 0)
            return false;
        first = a1;
        second = a2;
    }
    if (first < 0)
        return false;
    vrSet peroxy;
    peroxy.SetMem(first);
    peroxy.SetMem(second);
    // The atom on each oxygen beyond the other one; a hydroperoxide's hydroxy end has none.
    std::vector<std::pair<int, int>> ends;  // (oxygen, carbon)
    for (const int o : {first, second}) {
        const vrSet beyond = vrAlpha_AA(mol, o) - peroxy;
        int heavy = -1, count = 0;
        for (int x = beyond.NextMem(-1); x >= 0; x = beyond.NextMem(x))
            if (ElementOf(mol, x) != 1) {
                heavy = x;
                ++count;
            }
        if (count > 1)
            return false;
        if (count == 1) {
            // A peroxy arm of a phosphorus group that a senior acid takes as its prefix is that
            // prefix's word ("(ethoxy(methylperoxy)phosphoryl)").
            if ((ElementOf(mol, heavy) == 15 || ElementOf(mol, heavy) == 33) && SNPhosphorusPrefixesFor::Allowed(mol) &&
                !SNHeteroAcidPrefixArms(mol, heavy).IsEmpty())
                return false;
            if (ElementOf(mol, heavy) == 15 && ends.empty() &&
                PeroxyPhosphorusAcidName(mol, heavy, o, o == first ? second : first, name))
                return true;
            if (ElementOf(mol, heavy) != 6)
                ThrowSNUnsupported(kUnsupportedPeroxide);
            ends.emplace_back(o, heavy);
        } else if (HydrogenCount(mol, o) != 1) {
            return false;
        }
    }
    if (ends.empty())
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    // (citation key, word, compound) of each group.
    struct Word {
        std::string key;
        std::string text;
        bool compound;
    };
    std::vector<Word> words;
    // Two alike acyl groups holding an acid are the acids' units joined by the peroxy link
    // ("4,4'-peroxybis(4-oxobutanoic acid)"), which the peroxyanhydride would hide.
    if (ends.size() == 2 && IsAcylCarbon(mol, ends[0].second, ends[0].first) &&
        IsAcylCarbon(mol, ends[1].second, ends[1].first)) {
        std::string locants[2], units[2];
        bool both = true;
        for (size_t i = 0; i < 2; ++i)
            both = both && SNOxoAcidUnitName(mol, vrPath_AA(mol, ends[i].second, peroxy), locants[i], units[i]);
        if (both && units[0] == units[1] && locants[0] == locants[1]) {
            name = locants[0] + "," + locants[0] + "'-peroxybis(" + units[0] + ")";
            return true;
        }
    }
    int acyls = 0;
    for (const auto& [o, c] : ends) {
        if (IsAcylCarbon(mol, c, o)) {
            // A diacyl peroxide is the peroxyanhydride of its acids: each acid is its oxygen with
            // everything on its carbon's side, named alone, and cited without "acid".
            ++acyls;
            vrSet other = peroxy;
            other.SetMem(o, false);
            const vrSet part = vrPath_AA(mol, o, other);
            // A second acid group in the part would be read as the anhydride's own.
            for (int a = part.NextMem(-1); a >= 0; a = part.NextMem(a))
                if (a != c && ElementOf(mol, a) == 6)
                    for (int k = 0; k < vrNatch(mol, a); ++k)
                        if (ElementOf(mol, vrAatch(mol, a, k)) == 8 && SNBondOrder(mol, vrBatch(mol, a, k)) == 2)
                            ThrowSNUnsupported(kUnsupportedPeroxide);
            // Under a stereo guard the acid copy keeps the part's descriptors, which its word cites.
            const std::string acid = SNNameChangedCopy(mol, part, {}, true, &part);
            const size_t space = acid.rfind(' ');
            if (acid.size() < 4 || space == std::string::npos || !snatoms::EndsWith(acid, "acid"))
                ThrowSNUnsupported(kUnsupportedPeroxide);
            std::string stem = acid.substr(0, space);
            if (stem.find(' ') != std::string::npos)
                stem = "(" + stem + ")";
            // The acids stand in the order of their words drawn flat: a marker in front is no part
            // of it.
            std::string unmarked = stem;
            if (const size_t end = stem.find(")-");
                stem[0] == '(' && end != std::string::npos && stem.find("<i>") < end)
                unmarked = stem.substr(end + 2);
            words.push_back({SNCitationOrderKey(unmarked), stem, false});
            continue;
        }
        if (!IsPlainGroup(mol, vrPath_AA(mol, c, peroxy))) {
            if (ends.size() == 1) {
                if (std::string prefixed = HydroperoxyPrefixName(mol, o, o == first ? second : first);
                    !prefixed.empty()) {
                    name = std::move(prefixed);
                    return true;
                }
                if (std::string prefixed =
                        PeroxyPrefixByStandIn(mol, o, OneOxygen(o == first ? second : first), "hydroperoxy");
                    !prefixed.empty()) {
                    name = std::move(prefixed);
                    return true;
                }
            }
            if (std::string prefixed = AlkylperoxyPrefixName(mol, root, ends, peroxy); !prefixed.empty()) {
                name = std::move(prefixed);
                return true;
            }
            if (std::string prefixed = TwoGroupPeroxyPrefixName(mol, root, ends, peroxy); !prefixed.empty()) {
                name = std::move(prefixed);
                return true;
            }
            ThrowSNUnsupported(kUnsupportedPeroxide);
        }
        std::unique_ptr<SNParentSubstituent> group(
            SNParentHydride::BuildSubstituentFromAtom(&root, c, peroxy, SNFindBond(mol, o, c)));
        if (!group)
            ThrowSNUnsupported(kUnsupportedPeroxide);
        const auto* named = dynamic_cast<const SNNamedObject*>(group.get());
        const std::string text = group->GetStructureName();
        words.push_back({group->GetAlphabetizationName(), text, named && named->HasSubstituents()});
    }
    // A peroxy acid or peroxy ester takes a name of the acid family, which is not written here.
    if (acyls > 0 && (acyls != 2 || words.size() != 2))
        ThrowSNUnsupported("a peroxy acid or peroxy ester");
    if (acyls == 2) {
        if (words[0].text == words[1].text) {
            name = words[0].text + " peroxyanhydride";
            return true;
        }
        if (words[1].key < words[0].key)
            std::swap(words[0], words[1]);
        name = words[0].text + " " + words[1].text + " peroxyanhydride";
        return true;
    }
    // The class word follows the group words as an ester's does: no marks around a single group
    // ("propan-2-yl hydroperoxide"), "di" or "bis" before two alike ones.
    if (words.size() == 1) {
        name = words[0].text + " hydroperoxide";
        return true;
    }
    if (words[0].text == words[1].text) {
        const Word& word = words[0];
        name = word.compound || SNNeedsEnclosing(word.text)
            ? GetKisMultiplicityPrefix(2) + "(" + word.text + ")"
            : GetMultiplicityPrefix(2, false) + (word.text[0] == '<' ? "-" : "") + word.text;
        name += " peroxide";
        return true;
    }
    if (words[1].key < words[0].key)
        std::swap(words[0], words[1]);
    name = words[0].text + " " + words[1].text + " peroxide";
    return true;
}

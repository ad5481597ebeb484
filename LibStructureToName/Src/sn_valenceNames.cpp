// Pentavalent phosphorus centres that the ester roads leave, named by functional class around
// their one phosphorus atom: the diamides, amide esters and dihalides of a phosphonic acid
// ("N,N'-diethyl-P-phenylphosphonic diamide", "ethyl P-phenylphosphonamidate", "phenylphosphonic
// dichloride"), phosphinic halides, phosphonohalidic acids and their esters ("propan-2-yl
// methylphosphonofluoridate"), the esters of phosphoramidohalidic acids, the dichlorides of
// phosphoramidic and phosphoramidothioic acid
// ("N-heptylphosphoramidothioic dichloride") and the diester acids of phosphorodithioic acid
// ("O,O-diethyl S-hydrogen phosphorodithioate"); a phosphoryl centre on ring nitrogens takes them as
// prefixes ("butyl bis(morpholin-4-yl)phosphinate").

#include "sn_atomHelpers.h"
#include "sn_baseGroupFinder.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_isotopes.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "vrAtom.h"
#include "vrAtomCodes.h"
#include "vrMolecule.h"
#include "vrStereoCIP.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using snatoms::ChargeOf;
using snatoms::ElementOf;
using snatoms::HeavyNeighbourCount;
using snatoms::HydrogenCount;

// What stops this road, for the refusal text.
const char* const kUnsupportedPhosphorusCentre = "a phosphorus amide or thio acid in this arrangement";
const char* const kUnsupportedSilanamine = "an amine on silicon in this arrangement";
const char* const kUnsupportedPhosphanamine = "an amine on phosphorus in this arrangement";

// The arms of a phosphorus centre by kind.
struct PhosphorusArms {
    int centre = -1;
    int chalcogen = 0;  // the doubly bonded O or S
    std::vector<int> amino;  // amide nitrogens: NH2, NHR, NR2 with open-chain carbon groups
    std::vector<int> halides;  // F, Cl or Br, all of one element
    std::vector<int> hydroxy;  // the acid's OH
    std::vector<int> esterOxygens;  // O bonded to one carbon beyond
    std::vector<int> thiols;  // SH
    std::vector<int> carbons;  // carbon groups on the centre
    std::vector<int> ringNitrogens;  // ring nitrogens with no hydrogen, cited as ring prefixes
};

bool ReadPhosphorusArms(const vrMolecule& mol, int p, PhosphorusArms& arms)
{
    if (ElementOf(mol, p) != 15 || vrIsAtomInRing(mol, p) || ChargeOf(mol, p) != 0 || HydrogenCount(mol, p) != 0 ||
        vrNatch(mol, p) != 4 || vrValence(mol, p) != 5)
        return false;
    arms = PhosphorusArms();
    arms.centre = p;
    for (int k = 0; k < vrNatch(mol, p); ++k) {
        const int x = vrAatch(mol, p, k);
        const int order = SNBondOrder(mol, vrBatch(mol, p, k));
        const int ex = ElementOf(mol, x);
        if (ChargeOf(mol, x) != 0 || mol.GetAtom(x)->GetMassNumber() != 0)
            return false;
        const int heavy = HeavyNeighbourCount(mol, x);
        if (order == 2 && (ex == 8 || ex == 16) && heavy == 1 && arms.chalcogen == 0)
            arms.chalcogen = ex;
        else if (order == 1 && ex == 7 && !vrIsAtomInRing(mol, x) && vrValence(mol, x) == 3 &&
                 HydrogenCount(mol, x) + heavy == 3)
            arms.amino.push_back(x);
        else if (order == 1 && ex == 7 && vrIsAtomInRing(mol, x) && vrValence(mol, x) == 3 &&
                 HydrogenCount(mol, x) == 0 && heavy == 3)
            arms.ringNitrogens.push_back(x);
        else if (order == 1 && (ex == 9 || ex == 17 || ex == 35) && heavy == 1 &&
                 (arms.halides.empty() || ElementOf(mol, arms.halides[0]) == ex))
            arms.halides.push_back(x);
        else if (order == 1 && ex == 8 && heavy == 1 && HydrogenCount(mol, x) == 1)
            arms.hydroxy.push_back(x);
        else if (order == 1 && ex == 16 && heavy == 1 && HydrogenCount(mol, x) == 1)
            arms.thiols.push_back(x);
        else if (order == 1 && ex == 8 && heavy == 2 && !vrIsAtomInRing(mol, x))
            arms.esterOxygens.push_back(x);
        else if (order == 1 && ex == 6)
            arms.carbons.push_back(x);
        else
            return false;
    }
    return arms.chalcogen != 0;
}

// A group of carbon, hydrogen, halogens and ring heteroatoms: nothing in it outranks the acid or
// needs a prefix the functional class name has no place for.
bool IsHydrocarbonLikeGroup(const vrMolecule& mol, const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (ChargeOf(mol, a) != 0 || mol.GetAtom(a)->GetMassNumber() != 0 || mol.GetAtom(a)->GetRadical() != 0)
            return false;
        if (e != 1 && e != 6 && !IsHalogenElement(e) && !(vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a)))
            return false;
    }
    return true;
}

// The prefix name of the group from its first atom up to the centre, and whether it must be
// enclosed after a locant or multiplier.
std::string PhosphorusGroupName(SNNamedObject& root, const vrMolecule& mol, int start, const vrSet& barrier, int from,
                                bool& enclose)
{
    std::unique_ptr<SNParentSubstituent> group(
        SNParentHydride::BuildSubstituentFromAtom(&root, start, barrier, SNFindBond(mol, from, start)));
    if (!group)
        ThrowSNUnsupported(kUnsupportedPhosphorusCentre);
    const std::string name = group->GetStructureName();
    const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(group.get());
    enclose = (named && named->HasSubstituents()) || name.find_first_of("-0123456789 ()[]{}") != std::string::npos;
    return name;
}

std::string EnclosedPhosphorusWord(const std::string& word)
{
    const int mark = GetEnclosingMarkType(word);
    return std::string(ENCLOSING_MARK::GetOpen(mark)) + word + ENCLOSING_MARK::GetClose(mark);
}

// The carbon beyond an ester oxygen, or -1.
int CarbonBeyond(const vrMolecule& mol, int oxygen, int centre)
{
    for (int k = 0; k < vrNatch(mol, oxygen); ++k)
        if (const int y = vrAatch(mol, oxygen, k); y != centre && ElementOf(mol, y) != 1)
            return ElementOf(mol, y) == 6 && SNBondOrder(mol, vrBatch(mol, oxygen, k)) == 1 ? y : -1;
    return -1;
}

// Whether an ester oxygen's carbon is an acyl carbon (doubly bonded to a heteroatom outside its
// rings): the centre is then a mixed anhydride of the two acids, not an ester.
bool AcylBeyondEsterOxygen(const vrMolecule& mol, const PhosphorusArms& arms)
{
    for (int o : arms.esterOxygens) {
        const int c = CarbonBeyond(mol, o, arms.centre);
        for (int k = 0; c >= 0 && k < vrNatch(mol, c); ++k)
            if (const int x = vrAatch(mol, c, k); ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1 &&
                !vrIsAtomInRing(mol, x) && SNBondOrder(mol, vrBatch(mol, c, k)) == 2)
                return true;
    }
    return false;
}

// The groups beyond the ester oxygens and the carbon groups on the centre, each as its first atom
// and the atom of the acid it hangs on; false where an ester oxygen leads to no carbon.
bool AddEsterAndCarbonGroups(const vrMolecule& mol, const PhosphorusArms& arms,
                             std::vector<std::pair<int, int>>& groups)
{
    for (int o : arms.esterOxygens) {
        const int carbon = CarbonBeyond(mol, o, arms.centre);
        if (carbon < 0)
            return false;
        groups.emplace_back(carbon, o);
    }
    for (int c : arms.carbons)
        groups.emplace_back(c, arms.centre);
    return true;
}

// The unlabelled oxo oxygen of a ketone: doubly bonded to a carbon whose other neighbours are
// carbons (stricter than the inorganic esters' oxo prefix oxygen).
bool IsCarbonOnlyKetoneOxygen(const vrMolecule& mol, int o)
{
    if (ElementOf(mol, o) != 8 || HeavyNeighbourCount(mol, o) != 1 || ChargeOf(mol, o) != 0 ||
        mol.GetAtom(o)->GetMassNumber() != 0)
        return false;
    int c = -1;
    for (int k = 0; k < vrNatch(mol, o); ++k)
        if (ElementOf(mol, vrAatch(mol, o, k)) != 1) {
            c = vrAatch(mol, o, k);
            if (ElementOf(mol, c) != 6 || SNBondOrder(mol, vrBatch(mol, o, k)) != 2)
                return false;
        }
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (const int y = vrAatch(mol, c, k); y != o && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1)
            return false;
    return true;
}

// An unlabelled amine nitrogen or hydroxy oxygen on carbon: an amino or hydroxy prefix.
bool IsAmineOrHydroxy(const vrMolecule& mol, int a)
{
    return mol.GetAtom(a)->GetMassNumber() == 0 &&
        (snatoms::IsAmineNitrogen(mol, a) || snatoms::IsHydroxyOxygen(mol, a));
}

// Adds each group beyond the acid to `covered`; false where one is not plain or meets another.
// With ketones, a group may hold ketone oxygens, oxo prefixes junior to the acid's ester; with
// amines, amino and hydroxy groups, junior to the amides, and the carbon groups on the centre
// what the amide outranks besides (nitriles, aldehydes, ketones, sulfides). With esters, the groups
// on ester oxygens may hold what the ester of an acid without acid hydrogen outranks, as a
// phosphate triester's.
bool CoverPlainGroups(const vrMolecule& mol, const std::vector<std::pair<int, int>>& groups, const vrSet& acid,
                      vrSet& covered, bool ketones = false, bool amines = false, bool esters = false)
{
    for (const auto& [start, from] : groups) {
        const vrSet group = vrPath_AA(mol, start, acid);
        if ((esters && ElementOf(mol, from) == 8) || (amines && ElementOf(mol, from) == 15)) {
            if (group.Intersects(covered) || !SNIsPlainPhosphorusEsterGroup(mol, group, !amines))
                return false;
            covered += group;
            continue;
        }
        vrSet judged = group;
        for (int a = group.NextMem(-1); (ketones || amines) && a >= 0; a = group.NextMem(a))
            if ((ketones && IsCarbonOnlyKetoneOxygen(mol, a)) || (amines && IsAmineOrHydroxy(mol, a)))
                judged.SetMem(a, false);
        if (group.Intersects(covered) || !IsHydrocarbonLikeGroup(mol, judged))
            return false;
        covered += group;
    }
    return true;
}

// Whether the word's first opening mark closes at its end: "(2-ethylhexanoyl)", not
// "(2-methylpropyl)(phenyl)".
bool OneEnclosure(const std::string& word)
{
    if (word.size() < 3 || word.front() != '(' || word.back() != ')')
        return false;
    int depth = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        depth += word[i] == '(' || word[i] == '[' || word[i] == '{' ? 1 : 0;
        depth -= word[i] == ')' || word[i] == ']' || word[i] == '}' ? 1 : 0;
        if (depth == 0)
            return i + 1 == word.size();
    }
    return false;
}

// An open-chain carbonyl carbon on the ester oxygen `o`, its other neighbour a carbon or a
// hydrogen: an acyl group, the acid's anhydride with a carboxylic acid.
bool IsAcylEsterCarbon(const vrMolecule& mol, int c, int o)
{
    if (ElementOf(mol, c) != 6 || ChargeOf(mol, c) != 0 || vrIsAtomInRing(mol, c) || vrValence(mol, c) != 4)
        return false;
    int oxo = 0, others = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int y = vrAatch(mol, c, k);
        if (y == o)
            continue;
        if (ElementOf(mol, y) == 8 && SNBondOrder(mol, vrBatch(mol, c, k)) == 2 && HeavyNeighbourCount(mol, y) == 1 &&
            ChargeOf(mol, y) == 0 && mol.GetAtom(y)->GetMassNumber() == 0)
            ++oxo;
        else if ((ElementOf(mol, y) == 6 || ElementOf(mol, y) == 1) && SNBondOrder(mol, vrBatch(mol, c, k)) == 1)
            ++others;
        else
            return false;
    }
    return oxo == 1 && others + HydrogenCount(mol, c) == 1;
}

// An acyl group's atoms beyond its carbonyl: carbon, hydrogen, halogens and ring heteroatoms
// with ketone oxygens, amino, hydroxy and sulfanyl groups, all junior to the anhydride.
bool IsPlainAcylGroup(const vrMolecule& mol, const vrSet& atoms, int carbon)
{
    vrSet judged = atoms;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (IsCarbonOnlyKetoneOxygen(mol, a) || IsAmineOrHydroxy(mol, a) ||
            (ElementOf(mol, a) == 8 && HeavyNeighbourCount(mol, a) == 1 && (vrAlpha_AA(mol, a).IsMem(carbon))) ||
            (ElementOf(mol, a) == 16 && HeavyNeighbourCount(mol, a) == 1 && HydrogenCount(mol, a) == 1 &&
             ChargeOf(mol, a) == 0 && vrValence(mol, a) == 2))
            judged.SetMem(a, false);
    // A sulfonyl group between carbons is a sulfonyl prefix ("4-(methanesulfonyl)butanoyl").
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (SNIsCarbonSulfinylOrSulfonyl(mol, a)) {
            judged.SetMem(a, false);
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (ElementOf(mol, vrAatch(mol, a, k)) == 8)
                    judged.SetMem(vrAatch(mol, a, k), false);
        }
    return IsHydrocarbonLikeGroup(mol, judged);
}

}  // namespace

namespace {

// A prefix of the acid word with its letter locant ("N", "N'", "P").
struct LetterPrefix {
    std::string locant;
    std::string word;
    bool enclose = false;
};

// The prefixes in alphanumerical order, alike ones multiplied with their locants joined
// ("N,N'-diethyl-P-phenyl"); without locants when none is given.
std::string CiteLetterPrefixes(const std::vector<LetterPrefix>& prefixes)
{
    std::map<std::pair<std::string, std::string>, std::pair<std::vector<std::string>, bool>> sorted;
    for (const LetterPrefix& prefix : prefixes) {
        auto& entry = sorted[{SNLettersOfCompoundPrefix(prefix.word), prefix.word}];
        entry.first.push_back(prefix.locant);
        entry.second = entry.second || prefix.enclose;
    }
    std::string text;
    for (const auto& [key, entry] : sorted) {
        const auto& [locants, enclose] = entry;
        const int count = static_cast<int>(locants.size());
        std::string cited;
        for (const std::string& locant : locants)
            if (!locant.empty())
                cited += (cited.empty() ? "" : ",") + locant;
        const std::string& word = key.second;
        const std::string multiplied = count == 1 ? (enclose && !cited.empty() ? EnclosedPhosphorusWord(word) : word)
            : enclose                             ? GetKisMultiplicityPrefix(count) + EnclosedPhosphorusWord(word)
                                                  : GetMultiplicityPrefix(count, false) + word;
        if (!text.empty() && !cited.empty())
            text += "-";
        // Without a locant a compound prefix is enclosed even when first, so that its own locants
        // are not read as the acid's ("(2-chloroethyl)phosphonic dichloride").
        text += cited.empty() ? (count == 1 && enclose ? EnclosedPhosphorusWord(word) : multiplied)
                              : cited + "-" + multiplied;
    }
    return text;
}

}  // namespace

namespace {

// The prefixes of a centre without letter locants, in alphanumerical order, alike ones multiplied;
// a compound prefix and every lone prefix after the first are enclosed so that none runs into the
// next ("bis(aziridin-1-yl)(morpholino)", "phenyl(piperidin-1-yl)"); with encloseMultiplied a
// multiplied simple prefix after the first is enclosed too ("imino(dimethyl)").
std::string CitePhosphorusRingPrefixes(const std::vector<LetterPrefix>& prefixes, bool encloseMultiplied = false)
{
    std::map<std::pair<std::string, std::string>, std::pair<int, bool>> sorted;
    for (const LetterPrefix& prefix : prefixes) {
        auto& entry = sorted[{SNLettersOfCompoundPrefix(prefix.word), prefix.word}];
        ++entry.first;
        entry.second = entry.second || prefix.enclose;
    }
    std::string text;
    for (const auto& [key, entry] : sorted) {
        const auto& [count, enclose] = entry;
        const std::string& word = key.second;
        if (count > 1 && !enclose && encloseMultiplied && !text.empty())
            text += "(" + GetMultiplicityPrefix(count, false) + word + ")";
        else if (count > 1)
            text += enclose ? GetKisMultiplicityPrefix(count) + EnclosedPhosphorusWord(word)
                            : GetMultiplicityPrefix(count, false) + word;
        else
            text += enclose || !text.empty() ? EnclosedPhosphorusWord(word) : word;
    }
    return text;
}

// A phosphoryl centre bearing ring nitrogens, which no amide name reaches: the ring groups are
// prefixes of the centre like carbon groups, giving a phosphinate ester of two groups ("butyl
// bis(morpholin-4-yl)phosphinate") or a phosphane oxide of three
// ("bis(aziridin-1-yl)(morpholin-4-yl)phosphane oxide").
bool NamePhosphorylRingNitrogens(const vrMolecule& mol, const PhosphorusArms& arms, std::string& name)
{
    const int p = arms.centre;
    const size_t groupsOnCentre = arms.carbons.size() + arms.ringNitrogens.size();
    const bool oxide = groupsOnCentre == 3;
    const bool phosphinate = groupsOnCentre == 2 && arms.esterOxygens.size() == 1;
    // One ring nitrogen and two ester groups: a phosphonate ("diethyl morpholin-4-ylphosphonate").
    const bool phosphonate = groupsOnCentre == 1 && arms.carbons.empty() && arms.esterOxygens.size() == 2;
    if (arms.chalcogen != 8 || !arms.amino.empty() || (!oxide && !phosphinate && !phosphonate))
        return false;
    vrSet acid;
    acid.SetMem(p);
    for (int k = 0; k < vrNatch(mol, p); ++k)
        if (const int x = vrAatch(mol, p, k); ElementOf(mol, x) == 8)
            acid.SetMem(x);
    vrSet covered = acid;
    std::vector<std::pair<int, int>> groups;
    if (!AddEsterAndCarbonGroups(mol, arms, groups))
        return false;
    for (int n : arms.ringNitrogens)
        groups.emplace_back(n, p);
    // The ester groups of an ester may hold what it outranks.
    if (!CoverPlainGroups(mol, groups, acid, covered, false, false, !oxide))
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!covered.IsMem(a) && ElementOf(mol, a) != 1)
            return false;
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<LetterPrefix> prefixes;
    std::string ester;
    std::vector<std::string> esters;
    for (const auto& [start, from] : groups) {
        bool enclose = false;
        const std::string word = PhosphorusGroupName(root, mol, start, acid, from, enclose);
        if (from == p)
            prefixes.push_back({"", word, enclose});
        else
            ester = enclose ? EnclosedPhosphorusWord(word) : word;
        if (from != p)
            esters.push_back(word);
    }
    const std::string cited = CitePhosphorusRingPrefixes(prefixes);
    if (phosphonate) {
        name = SNCiteCountedWords(esters) + " " + cited + "phosphonate";
        return true;
    }
    name = oxide ? cited + "phosphane oxide" : ester + " " + cited + "phosphinate";
    return true;
}

// Whether two amide nitrogens hold the same groups: their words are compared as sets, so the order
// in which the atoms were drawn does not decide whether the letters can be cited.
bool SameNitrogenGroups(std::vector<std::string> first, std::vector<std::string> second)
{
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    return first == second;
}

// The anion word of one phosphorus ester centre of a multiplied name, its groups cited with their
// letters: a phosphorodiamidate ("N,N,N',N'-tetramethylphosphorodiamidate"), a phosphonamidate
// ("P-phenylphosphonamidate") or a phosphinate on two ring nitrogens ("bis(morpholin-4-yl)phosphinate").
// The groups join `acid`; empty where the centre is none of these or a group holds more than carbon
// groups or meets a link.
std::string AlikeCentreWord(SNNamedObject& root, const vrMolecule& mol, const PhosphorusArms& arms, const vrSet& links,
                            vrSet& acid)
{
    if (arms.chalcogen != 8 || arms.esterOxygens.size() != 1 || !arms.hydroxy.empty() || !arms.halides.empty() ||
        !arms.thiols.empty())
        return {};
    const bool diamidate = arms.amino.size() == 2 && arms.carbons.empty() && arms.ringNitrogens.empty();
    const bool amidate = arms.amino.size() == 1 && arms.carbons.size() == 1 && arms.ringNitrogens.empty();
    const bool ringPhosphinate = arms.amino.empty() && arms.carbons.empty() && arms.ringNitrogens.size() == 2;
    if ((!diamidate && !amidate && !ringPhosphinate) || (!diamidate && AcylBeyondEsterOxygen(mol, arms)))
        return {};
    // Groups on the centre itself: its carbon group or ring nitrogens, cited with the letter P or,
    // on ring nitrogens, without letters.
    std::vector<LetterPrefix> prefixes;
    std::vector<int> onCentre = arms.carbons;
    onCentre.insert(onCentre.end(), arms.ringNitrogens.begin(), arms.ringNitrogens.end());
    vrSet own;
    for (int start : onCentre) {
        const vrSet group = vrPath_AA(mol, start, acid);
        if (group.Intersects(links) || group.Intersects(own) || !IsHydrocarbonLikeGroup(mol, group))
            return {};
        own += group;
    }
    for (int start : onCentre) {
        bool enclose = false;
        const std::string word = PhosphorusGroupName(root, mol, start, acid, arms.centre, enclose);
        prefixes.push_back({ringPhosphinate ? "" : "<i>P</i>", word, enclose});
    }
    // The first amide nitrogen with groups is N, the next N'; alike ones cite theirs alike.
    std::vector<int> letterOrder = arms.amino;
    if (letterOrder.size() == 2 && HeavyNeighbourCount(mol, letterOrder[0]) < HeavyNeighbourCount(mol, letterOrder[1]))
        std::swap(letterOrder[0], letterOrder[1]);
    std::vector<std::string> nitrogenWords[2];
    for (size_t i = 0; i < letterOrder.size(); ++i) {
        const int n = letterOrder[i];
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int c = vrAatch(mol, n, k);
            if (c == arms.centre || ElementOf(mol, c) == 1)
                continue;
            const vrSet group = vrPath_AA(mol, c, acid);
            if (ElementOf(mol, c) != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1 || group.Intersects(links) ||
                group.Intersects(own) || !IsHydrocarbonLikeGroup(mol, group))
                return {};
            own += group;
            bool enclose = false;
            const std::string groupWord = PhosphorusGroupName(root, mol, c, acid + own - group, n, enclose);
            nitrogenWords[i].push_back(groupWord);
            prefixes.push_back({i == 0 ? "<i>N</i>" : "<i>N</i>'", groupWord, enclose});
        }
    }
    if (diamidate && HeavyNeighbourCount(mol, letterOrder[0]) == HeavyNeighbourCount(mol, letterOrder[1]) &&
        HeavyNeighbourCount(mol, letterOrder[0]) > 1 && !SameNitrogenGroups(nitrogenWords[0], nitrogenWords[1]))
        return {};
    acid += own;
    if (ringPhosphinate)
        return CitePhosphorusRingPrefixes(prefixes) + "phosphinate";
    return CiteLetterPrefixes(prefixes) + (diamidate ? "phosphorodiamidate" : "phosphonamidate");
}

// Several alike phosphorus ester centres on one group of carbons: the group with a free valence
// per ester oxygen before the multiplied anion word, as the alike phosphinates are named
// ("1,4-phenylene bis(N,N,N',N'-tetramethylphosphorodiamidate)", "propane-1,1-diyl
// bis(P-phenylphosphonamidate)", "1,3-phenylene bis[bis(morpholin-4-yl)phosphinate]"). False where
// the molecule is none, the centres differ or their groups hold more than carbon groups. A
// stereogenic centre has no place for its descriptor in the multiplied word.
bool NameAlikeDiamidates(const vrMolecule& mol, const std::vector<PhosphorusArms>& centres, std::string& name)
{
    if (centres.size() < 2 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty())
        return false;
    vrSet links, acid;
    for (const PhosphorusArms& arms : centres) {
        if (arms.esterOxygens.size() != 1)
            return false;
        links.SetMem(arms.esterOxygens[0]);
        acid.SetMem(arms.centre);
        for (int k = 0; k < vrNatch(mol, arms.centre); ++k)
            if (const int x = vrAatch(mol, arms.centre, k); x != arms.esterOxygens[0] && ElementOf(mol, x) != 6 &&
                std::find(arms.ringNitrogens.begin(), arms.ringNitrogens.end(), x) == arms.ringNitrogens.end())
                acid.SetMem(x);
    }
    SNNamedObject root(mol, &mol, nullptr);
    bool stereogenic = false;
    if (SNStereoCopies::Guarded() == &mol)
        for (const PhosphorusArms& arms : centres)
            stereogenic = stereogenic || vrIsRealCIPDescriptor(root.GetOrigCIP().GetAtomStereo(arms.centre, true));
    std::string word;
    for (const PhosphorusArms& arms : centres) {
        const std::string mine = AlikeCentreWord(root, mol, arms, links, acid);
        if (mine.empty() || (!word.empty() && mine != word))
            return false;
        word = mine;
    }
    const std::string groupName = SNAlikeEstersGroupName(mol, links, acid);
    if (groupName.empty())
        return false;
    if (!stereogenic) {
        name = groupName + " " + GetKisMultiplicityPrefix(links.Count()) + EnclosedPhosphorusWord(word);
        return true;
    }
    // Each centre's descriptor stands in its anion word: one multiplied word where all are
    // alike ("ethane-1,2-diyl bis((<i>R</i>)-<i>P</i>-phenylphosphonamidate)"), else one word
    // per centre, which only a group that its flat symmetry turns end for end leaves unambiguous.
    const char* const refusal =
        "alike phosphorus ester centres with configurations, which the multiplied anion word has no place for";
    // The group's word cites none of its own centres: they may be left open, not given.
    vrSet phosphorus;
    for (const PhosphorusArms& arms : centres)
        phosphorus.SetMem(arms.centre);
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!phosphorus.IsMem(a) && vrIsRealCIPDescriptor(root.GetOrigCIP().GetAtomStereo(a, true)))
            ThrowSNUnsupported(refusal);
    for (int b = 0; b < mol.GetNB(); ++b)
        if (root.GetOrigCIP().GetBondStereo(b, true) != vrCIPBondTypes::None && SNBondTakesDescriptor(mol, b))
            ThrowSNUnsupported(refusal);
    std::vector<vrCIPAtomType> codes;
    for (const PhosphorusArms& arms : centres) {
        const vrCIPAtomType code = root.GetOrigCIP().GetAtomStereo(arms.centre, true);
        if (code != vrCIPAtomTypes::R && code != vrCIPAtomTypes::S)
            ThrowSNUnsupported(refusal);
        codes.push_back(code);
    }
    if (std::count(codes.begin(), codes.end(), codes.front()) == static_cast<long>(codes.size()))
        name = groupName + " " + GetKisMultiplicityPrefix(links.Count()) +
            EnclosedPhosphorusWord("(" + GetAtomStereoString(codes.front()) + ")-" + word);
    else {
        const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(mol);
        const vrSymmetry* symmetry = flat
            ? flat->GetSymmetry(vrEquivalence::kIsotopy | vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo, 0)
            : nullptr;
        if (centres.size() != 2 || !symmetry || !symmetry->IsAvailable() ||
            !symmetry->AtomsEquivalentTo(centres[0].esterOxygens[0]).IsMem(centres[1].esterOxygens[0]))
            ThrowSNUnsupported(refusal);
        std::sort(codes.begin(), codes.end());
        name = groupName;
        for (const vrCIPAtomType code : codes)
            name += " (" + GetAtomStereoString(code) + ")-" + word;
    }
    if (!SNNameCitesEveryDescriptor(mol, name))
        ThrowSNUnsupported(refusal);
    return true;
}

}  // namespace

bool SNNamePhosphorusAmideOrThioAcid(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    PhosphorusArms arms;
    std::vector<PhosphorusArms> centres;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ElementOf(mol, a) == 15) {
            if (!ReadPhosphorusArms(mol, a, arms))
                return false;
            centres.push_back(arms);
        }
    if (centres.size() > 1)
        return NameAlikeDiamidates(mol, centres, name);
    if (centres.size() != 1)
        return false;
    if (!arms.ringNitrogens.empty()) {
        if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
            vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
            return false;
        return NamePhosphorylRingNitrogens(mol, arms, name);
    }
    const int p = arms.centre;
    const size_t amides = arms.amino.size(), esters = arms.esterOxygens.size(), carbons = arms.carbons.size();
    // Phosphonic and phosphonothioic diamides, the amide esters of phosphonic acid and phosphonic dichlorides: one
    // carbon group on the centre.
    const bool diamide = carbons == 1 && amides == 2;
    // The dihydrazides: both amide nitrogens lead on to a bare NH2 and hold nothing else.
    std::vector<int> hydrazinoEnds;
    for (int n : arms.amino)
        for (int k = 0; k < vrNatch(mol, n) && HeavyNeighbourCount(mol, n) == 2; ++k)
            if (const int y = vrAatch(mol, n, k); ElementOf(mol, y) == 7 && ChargeOf(mol, y) == 0 &&
                mol.GetAtom(y)->GetMassNumber() == 0 && !vrIsAtomInRing(mol, y) && HeavyNeighbourCount(mol, y) == 1 &&
                HydrogenCount(mol, y) == 2 && SNBondOrder(mol, vrBatch(mol, n, k)) == 1)
                hydrazinoEnds.push_back(y);
    const bool dihydrazide = diamide && hydrazinoEnds.size() == 2;
    const size_t halides = arms.halides.size(), hydroxy = arms.hydroxy.size();
    const bool amidate = arms.chalcogen == 8 && carbons == 1 && amides == 1 && esters == 1;
    // The free acid of the amidate, its acid hydrogen in the ester group's place
    // ("N-ethyl-P-methylphosphonamidic acid").
    const bool amidicAcid = arms.chalcogen == 8 && carbons == 1 && amides == 1 && hydroxy == 1 && esters == 0;
    // Phosphinic amides: two carbon groups and one amide nitrogen.
    const bool phosphinicAmide = arms.chalcogen == 8 && carbons == 2 && amides == 1 && esters == 0;
    const int halogen = halides > 0 ? ElementOf(mol, arms.halides[0]) : 0;
    const bool phosphonicDihalide = arms.chalcogen == 8 && carbons == 1 && halides == 2;
    // Phosphinic halides: two carbon groups and one halogen ("diphenylphosphinic chloride").
    const bool phosphinicHalide = arms.chalcogen == 8 && carbons == 2 && halides == 1;
    // The dichlorides of phosphoramidic and phosphoramidothioic acid.
    const bool amidicDichloride = carbons == 0 && amides == 1 && halides == 2 && halogen == 17;
    // One halogen in place of an oxygen of phosphonic acid, beside its ester group or its acid
    // hydrogen: phosphonohalidic acid ("propan-2-yl methylphosphonofluoridate", "methylphosphono-
    // chloridic acid"); beside an amide nitrogen and an ester group, phosphoramidohalidic acid's
    // ester ("methyl N,N-diethylphosphoramidofluoridate").
    const bool phosphonoHalidate = arms.chalcogen == 8 && carbons == 1 && halides == 1 && esters + hydroxy == 1;
    // Its thio analogue's O-ester, the sulfur doubly bonded ("O-methyl methylphosphonofluoridothioate").
    const bool phosphonoHalidothioate = arms.chalcogen == 16 && carbons == 1 && halides == 1 && esters == 1;
    const bool amidoHalidate = arms.chalcogen == 8 && carbons == 0 && amides == 1 && halides == 1 && esters == 1;
    // Phosphorodithioic acid O,O-diesters.
    const bool dithioAcid = arms.chalcogen == 16 && arms.thiols.size() == 1 && esters == 2;
    // The esters of phosphorodiamidic acid: two amide nitrogens and one ester group.
    const bool diamidate = arms.chalcogen == 8 && carbons == 0 && amides == 2 && esters == 1;
    if (!diamide && !amidate && !amidicAcid && !phosphinicAmide && !phosphonicDihalide && !phosphinicHalide &&
        !amidicDichloride && !phosphonoHalidate && !phosphonoHalidothioate && !amidoHalidate && !dithioAcid &&
        !diamidate)
        return false;
    // Only these forms leave an acid hydrogen to the name.
    if (hydroxy > 0 && !phosphonoHalidate && !amidicAcid)
        return false;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    // The centre and its heteroatoms; the carbon groups begin beyond them.
    vrSet acid;
    acid.SetMem(p);
    for (int k = 0; k < vrNatch(mol, p); ++k)
        if (ElementOf(mol, vrAatch(mol, p, k)) != 6)
            acid.SetMem(vrAatch(mol, p, k));
    for (int n : hydrazinoEnds)
        if (dihydrazide)
            acid.SetMem(n);
    vrSet covered = acid;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ElementOf(mol, a) == 1 && (vrAlpha_AA(mol, a) & acid).Count() > 0)
            covered.SetMem(a);
    // Every group: its first atom and the atom of the acid it hangs on. They must be plain and
    // apart from each other; where one is not, the roads after this one judge the molecule.
    std::vector<std::pair<int, int>> groups;
    if (!AddEsterAndCarbonGroups(mol, arms, groups))
        return false;
    // An acyl group on the amidate's ester oxygen makes a mixed anhydride, named as the acyl
    // ester of the amidic acid ("pentanoyl P-phenylphosphonamidate").
    std::string acylWord;
    if (amidate && IsAcylEsterCarbon(mol, groups.front().first, groups.front().second)) {
        const auto [carbon, oxygen] = groups.front();
        const vrSet acyl = vrPath_AA(mol, carbon, acid);
        if (acyl.Intersects(covered) || !IsPlainAcylGroup(mol, acyl, carbon))
            return false;
        covered += acyl;
        acylWord = SNAcylWord(mol, carbon, oxygen);
        // A word of its own needs no marks ("2-ethyl-3-oxohexanoyl P-phenylphosphonamidate").
        if (OneEnclosure(acylWord))
            acylWord = acylWord.substr(1, acylWord.size() - 2);
        groups.erase(groups.begin());
    }
    // The first amide nitrogen with groups is N, the next N'.
    std::vector<int> letterOrder = arms.amino;
    if (letterOrder.size() == 2 && HeavyNeighbourCount(mol, letterOrder[0]) < HeavyNeighbourCount(mol, letterOrder[1]))
        std::swap(letterOrder[0], letterOrder[1]);
    // A diamidate's N groups are cited before its N' groups ("N,N,N'-trimethyl").
    for (int n : diamidate ? letterOrder : arms.amino)
        for (int k = 0; k < vrNatch(mol, n); ++k)
            if (const int c = vrAatch(mol, n, k); c != p && ElementOf(mol, c) != 1 && !acid.IsMem(c)) {
                if (ElementOf(mol, c) != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1)
                    return false;
                groups.emplace_back(c, n);
            }
    // The ester groups of an amidate or dithio acid may hold what the ester outranks; an acyl group
    // in their place makes a mixed anhydride, which is not named here.
    const bool juniorEsterGroups = (amidate || dithioAcid) && !AcylBeyondEsterOxygen(mol, arms);
    if (!CoverPlainGroups(mol, groups, acid, covered, diamidate, diamide && !dihydrazide,
                          diamidate || juniorEsterGroups))
        return false;
    if (covered.Count() != mol.GetNA())
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    // Labels in the ester group are cited in its word, as in the phosphate esters'.
    std::optional<SNIsotopeDescriptorsCited> labelsCited;
    std::optional<SNSubstituentIsotopesCited> groupLabelsCited;
    if (diamidate && !GetNonStandardIsotopes(mol, 0).IsEmpty()) {
        labelsCited.emplace(root);
        groupLabelsCited.emplace();
    }
    std::vector<std::pair<std::string, bool>> esterWords;
    std::vector<LetterPrefix> prefixes;
    bool nitrogenGroups = false;
    for (const auto& [start, from] : groups) {
        bool enclose = false;
        const std::string word = PhosphorusGroupName(root, mol, start, acid, from, enclose);
        if (ElementOf(mol, from) == 8) {
            esterWords.emplace_back(word, enclose);
        } else if (from == p) {
            prefixes.push_back({"<i>P</i>", word, enclose});
        } else {
            nitrogenGroups = true;
            prefixes.push_back({from == letterOrder[0] ? "<i>N</i>" : "<i>N</i>'", word, enclose});
        }
    }
    // Groups on two nitrogens alike, or on one: their letters follow the order of citation.
    if (amides == 2 && HeavyNeighbourCount(mol, letterOrder[0]) == HeavyNeighbourCount(mol, letterOrder[1]) &&
        HeavyNeighbourCount(mol, letterOrder[0]) > 1) {
        std::vector<std::string> first, second;
        for (const auto& [start, from] : groups)
            if (from == letterOrder[0] || from == letterOrder[1]) {
                bool enclose = false;
                (from == letterOrder[0] ? first : second)
                    .push_back(PhosphorusGroupName(root, mol, start, acid, from, enclose));
            }
        if (!SameNitrogenGroups(first, second))
            return false;
    }
    // Without groups on nitrogen the carbon group needs no letter ("phenylphosphonic diamide"); the
    // two of a phosphinic amide keep theirs ("P,P-diphenylphosphinic amide").
    if (!nitrogenGroups && !amidate && !amidicAcid && !phosphinicAmide)
        for (LetterPrefix& prefix : prefixes)
            prefix.locant.clear();
    const std::string cited = CiteLetterPrefixes(prefixes);
    if (diamide) {
        name = cited + (arms.chalcogen == 16 ? "phosphonothioic " : "phosphonic ") +
            (dihydrazide ? "dihydrazide" : "diamide");
        return true;
    }
    if (phosphinicAmide) {
        name = cited + "phosphinic amide";
        return true;
    }
    const std::string halideWord = halogen != 0 ? GetHalogenFunctionalClassName(halogen) : std::string();
    if (phosphonicDihalide) {
        name = cited + "phosphonic di" + halideWord;
        return true;
    }
    // A stereogenic centre beside other stereo elements: its descriptor before the acid word, for
    // the forms named here with it; the older forms leave it to the general road.
    const bool citesMarker =
        phosphinicHalide || phosphonoHalidate || phosphonoHalidothioate || amidoHalidate || amidicAcid || amidate;
    const std::string marker = citesMarker ? SNPhosphorusCentreMarker(root, mol, p) : std::string();
    // Two unlike carbon groups are told apart by enclosing the second ("methyl(phenyl)phosphinic
    // chloride").
    if (phosphinicHalide) {
        name = marker + CitePhosphorusRingPrefixes(prefixes) + "phosphinic " + halideWord;
        return true;
    }
    // The halide's infix is its class word's stem ("fluorid").
    if (phosphonoHalidate || phosphonoHalidothioate || amidoHalidate) {
        const std::string infix = halideWord.substr(0, halideWord.size() - 1);
        if (phosphonoHalidothioate) {
            const auto& [ester, encloseEster] = esterWords[0];
            name = "<i>O</i>-" + (encloseEster ? EnclosedPhosphorusWord(ester) : ester) + " " + marker + cited +
                "phosphono" + infix + "othioate";
            return true;
        }
        if (amidoHalidate) {
            name = esterWords[0].first + " " + marker + cited + "phosphoramido" + infix + "ate";
            return true;
        }
        const std::string stem = marker + cited + "phosphono" + infix;
        name = hydroxy > 0 ? stem + "ic acid" : esterWords[0].first + " " + stem + "ate";
        return true;
    }
    if (amidicDichloride) {
        name = cited + (arms.chalcogen == 16 ? "phosphoramidothioic dichloride" : "phosphoramidic dichloride");
        return true;
    }
    if (amidicAcid) {
        name = marker + cited + "phosphonamidic acid";
        return true;
    }
    if (amidate && !acylWord.empty()) {
        name = acylWord + " " + marker + cited + "phosphonamidate";
        return true;
    }
    if (amidate) {
        const auto& [ester, encloseEster] = esterWords[0];
        name = (encloseEster ? EnclosedPhosphorusWord(ester) : ester) + " " + marker + cited + "phosphonamidate";
        return true;
    }
    // The ester group is a word of its own, as in the phosphate esters ("4-nitrophenyl
    // N,N,N',N'-tetramethylphosphorodiamidate").
    if (diamidate) {
        name = esterWords[0].first + " " + cited + "phosphorodiamidate";
        return true;
    }
    // The diester acid of phosphorodithioic acid is the full assembly's: the acid pass files it
    // as a phosphorus ester, and the ester locants cite the groups and the acid hydrogen each
    // with the letter of its atom ("O,O-diethyl S-hydrogen phosphorodithioate").
    name = SNCarbonAcidByAssembly(mol, baseTypePhosphorusEster, nullptr);
    return !name.empty();
}

bool SNNameRingSulfonicAcidsBesidePhosphorus(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    SNElementChanges carboxy;
    bool phosphorus = false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int e = ElementOf(mol, a);
        phosphorus = phosphorus || e == 15;
        if (e == 6 && ChargeOf(mol, a) == 0) {
            // A carboxylic acid of its own would stand beside the stand-in's.
            int oxo = 0, hydroxy = 0;
            for (int k = 0; k < vrNatch(mol, a); ++k) {
                const int x = vrAatch(mol, a, k);
                oxo += ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, a, k)) == 2 ? 1 : 0;
                hydroxy += ElementOf(mol, x) == 8 && HeavyNeighbourCount(mol, x) == 1 ? 1 : 0;
            }
            if (oxo == 1 && hydroxy == 2)
                return false;
        }
        if (e != 16)
            continue;
        // Every sulfur a plain sulfonic acid on a ring carbon.
        int ringCarbons = 0, hydroxy = 0;
        std::vector<int> oxo;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            if (ElementOf(mol, x) == 6 && order == 1 && vrIsAtomInRing(mol, x))
                ++ringCarbons;
            else if (ElementOf(mol, x) == 8 && order == 2 && HeavyNeighbourCount(mol, x) == 1 && ChargeOf(mol, x) == 0)
                oxo.push_back(x);
            else if (ElementOf(mol, x) == 8 && order == 1 && HeavyNeighbourCount(mol, x) == 1 &&
                     HydrogenCount(mol, x) == 1 && ChargeOf(mol, x) == 0)
                ++hydroxy;
            else if (ElementOf(mol, x) != 1)
                return false;
        }
        if (ChargeOf(mol, a) != 0 || vrIsAtomInRing(mol, a) || ringCarbons != 1 || oxo.size() != 2 || hydroxy != 1 ||
            mol.GetAtom(a)->GetMassNumber() != 0)
            return false;
        kept.SetMem(oxo[1], false);
        carboxy.emplace_back(a, 6);
    }
    if (!phosphorus || carboxy.empty())
        return false;
    std::vector<int> molToCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, carboxy, &molToCopy);
    std::string copyName;
    {
        const SNStereoCopies free(nullptr);
        if (SNStereoCopies::Guarded() != nullptr && !SNAlignCopyStereo(mol, *copy, molToCopy))
            return false;
        const SNPhosphorusPrefixesFor prefixes(copy.get(), true);
        // Where the copy is refused, the molecule's own refusal says what stopped it.
        try {
            copyName = SNNameCopy(*copy, false);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return false;
        }
    }
    // The suffix in the copy's name turns into the sulfonic acid's; a benzoic acid cites its
    // locant then, as the other sulfonic acids of benzene do. A carboxy prefix would be a sulfo
    // group the parent does not hold.
    for (const auto& [ending, sulfonic] : {std::pair<const char*, const char*>{"carboxylic acid", "sulfonic acid"},
                                           {"benzoic acid", "benzene-1-sulfonic acid"}})
        if (EndsWith(copyName, ending)) {
            const std::string stem = copyName.substr(0, copyName.size() - std::strlen(ending));
            if (stem.find("carbox") != std::string::npos || stem.find("%Failure%") != std::string::npos)
                return false;
            name = stem + sulfonic;
            return true;
        }
    return false;
}

bool SNNameIodanylRadical(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    int iodine = -1;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetElement() == 53) {
            if (iodine >= 0)
                return false;
            iodine = a;
        } else if (atom->GetRadical() != 0) {
            return false;
        }
    }
    // Two bonds and no hydrogen leave the iodine one unpaired electron, drawn or not.
    if (iodine < 0 || ChargeOf(mol, iodine) != 0 || mol.GetAtom(iodine)->GetMassNumber() != 0 ||
        HydrogenCount(mol, iodine) != 0 || vrNatch(mol, iodine) != 2 || vrValence(mol, iodine) != 2 ||
        vrIsAtomInRing(mol, iodine))
        return false;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    vrSet centre;
    centre.SetMem(iodine);
    vrSet covered = centre;
    int haloArms = 0;
    for (int k = 0; k < 2; ++k) {
        const int c = vrAatch(mol, iodine, k);
        const vrSet group = vrPath_AA(mol, c, centre);
        // Two lone chlorine, bromine or fluorine atoms are halo prefixes ("dichloro-λ3-iodanyl").
        const int element = ElementOf(mol, c);
        const bool halo = (element == 9 || element == 17 || element == 35) && group.Count() == 1 &&
            ChargeOf(mol, c) == 0 && mol.GetAtom(c)->GetMassNumber() == 0;
        if (!halo && element != 6)
            return false;
        if (group.Intersects(covered) || (!halo && !IsHydrocarbonLikeGroup(mol, group)))
            return false;
        haloArms += halo ? 1 : 0;
        covered += group;
    }
    // A halogen beside a carbon group is left to the other roads.
    if (haloArms == 1)
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<LetterPrefix> prefixes;
    for (int k = 0; k < 2; ++k) {
        bool enclose = false;
        const std::string word = PhosphorusGroupName(root, mol, vrAatch(mol, iodine, k), centre, iodine, enclose);
        prefixes.push_back({"", word, enclose});
    }
    std::string lambda;
    GetLambda(3, lambda);
    name = CitePhosphorusRingPrefixes(prefixes) + "-" + lambda + "-iodanyl";
    return true;
}

namespace {

// The descriptor of a sulfur centre named under the stereo guard where the molecule has further
// set stereo elements, which its substituent words cite as their own: "(<i>R</i>)-"; empty where
// it has none, the name's own front descriptor then. A centre beside elements drawn without their
// configuration, or whose R or S is not known, cannot be cited so.
std::string SulfurCentreMarker(SNNamedObject& root, const vrMolecule& mol, int atom)
{
    if (SNStereoCopies::Guarded() != &mol)
        return {};
    vrStereoCIP& cip = root.GetOrigCIP();
    const vrCIPAtomType code = cip.GetAtomStereo(atom, true);
    if (code < vrCIPAtomTypes::R || code > vrCIPAtomTypes::s)
        return {};
    bool others = false, unset = false;
    std::string own;  // the descriptor of the sulfur's own double bond to the nitrogen
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrCIPAtomType other = cip.GetAtomStereo(a, true);
        others = others || (a != atom && other >= vrCIPAtomTypes::R && other <= vrCIPAtomTypes::s);
        unset = unset || other == vrCIPAtomTypes::UnspecifiedEven || other == vrCIPAtomTypes::UnspecifiedOdd;
    }
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrCIPBondType other = cip.GetBondStereo(b, true);
        if (!SNBondTakesDescriptor(mol, b))
            continue;
        if (mol.GetBond(b)->GetAtom1() == atom || mol.GetBond(b)->GetAtom2() == atom) {
            if (other == vrCIPBondTypes::E || other == vrCIPBondTypes::Z)
                own = other == vrCIPBondTypes::E ? ",<i>E</i>" : ",<i>Z</i>";
            continue;
        }
        others = others || other == vrCIPBondTypes::E || other == vrCIPBondTypes::Z;
        unset =
            unset || other == vrCIPBondTypes::UnspecifiedCrossed || other == vrCIPBondTypes::UnspecifiedCorresponding;
    }
    if (!others)
        return {};
    if (unset || (code != vrCIPAtomTypes::R && code != vrCIPAtomTypes::S))
        ThrowSNUnsupported("a sulfur stereocentre beside other stereo elements in this arrangement");
    return "(" + GetAtomStereoString(code) + own + ")-";
}

// The ylidene word of an open-chain sulfur (two carbon groups, at most one oxo: λ4 or λ6) or
// phosphorus (three carbon groups: λ5) double bonded to `nitrogen`; false for any other centre. With `nitrogen`
// -1 (a substituent's own molecule) the double bond to it is outside.
bool HeteroYlideneOnNitrogenWord(const vrMolecule& mol, int sulfur, int nitrogen, vrSet& group, std::string& word,
                                 bool citeCentre = false)
{
    const int element = ElementOf(mol, sulfur);
    if ((element != 16 && element != 15) || ChargeOf(mol, sulfur) != 0 || HydrogenCount(mol, sulfur) != 0 ||
        vrIsAtomInRing(mol, sulfur) || mol.GetAtom(sulfur)->GetMassNumber() != 0 ||
        (nitrogen >= 0 && SNBondOrder(mol, SNFindBond(mol, sulfur, nitrogen)) != 2))
        return false;
    vrSet centre;
    centre.SetMem(sulfur);
    group = centre;
    std::vector<int> carbons;
    int oxo = 0;
    for (int k = 0; k < vrNatch(mol, sulfur); ++k) {
        const int x = vrAatch(mol, sulfur, k);
        const int order = SNBondOrder(mol, vrBatch(mol, sulfur, k));
        if (x == nitrogen || ElementOf(mol, x) == 1)
            continue;
        if (element == 16 && ElementOf(mol, x) == 8 && order == 2 && HeavyNeighbourCount(mol, x) == 1 &&
            ChargeOf(mol, x) == 0 && oxo == 0) {
            ++oxo;
            group.SetMem(x);
            continue;
        }
        if (ElementOf(mol, x) != 6 || order != 1)
            return false;
        const vrSet arm = vrPath_AA(mol, x, centre);
        if (arm.Intersects(group) || arm.IsMem(nitrogen))
            return false;
        // Hydroxy, ether, amino and oxo groups on the arms rank below the sulfonamide that
        // takes the ylidene: they are the arm's own prefixes.
        for (int a = arm.NextMem(-1); a >= 0; a = arm.NextMem(a)) {
            vrSet one;
            one.SetMem(a);
            if (!IsHydrocarbonLikeGroup(mol, one) && !SNIsJuniorToSulfurAmide(mol, a))
                return false;
        }
        group += arm;
        carbons.push_back(x);
    }
    const int bonding = element == 15 ? 5 : oxo ? 6 : 4;
    if (carbons.size() != (element == 15 ? 3u : 2u) || vrValence(mol, sulfur) + (nitrogen >= 0 ? 0 : 2) != bonding)
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<LetterPrefix> prefixes;
    for (int c : carbons) {
        bool enclose = false;
        const std::string text = PhosphorusGroupName(root, mol, c, centre, sulfur, enclose);
        prefixes.push_back({"", text, enclose});
    }
    if (oxo)
        prefixes.push_back({"", "oxo", false});
    std::string lambda;
    GetLambda(bonding, lambda);
    word = (citeCentre ? SulfurCentreMarker(root, mol, sulfur) : std::string()) +
        CitePhosphorusRingPrefixes(prefixes, true) + "-" + lambda +
        (element == 15 ? "-phosphanylidene" : "-sulfanylidene");
    return true;
}

}  // namespace

bool SNIsRingSulfanylideneOnNitrogen(const vrMolecule& mol, int sulfur, int nitrogen)
{
    if (ElementOf(mol, sulfur) != 16 || ChargeOf(mol, sulfur) != 0 || !vrIsAtomInRing(mol, sulfur) ||
        vrIsAtomInRing(mol, nitrogen) || vrNatch(mol, sulfur) != 3 || vrValence(mol, sulfur) != 4 ||
        mol.GetAtom(sulfur)->GetMassNumber() != 0 || SNBondOrder(mol, SNFindBond(mol, sulfur, nitrogen)) != 2)
        return false;
    // Both ring bonds single, to saturated carbons: the ring's sulfur carries the double bond
    // (a mancude ring around it, "1λ4-thiophene", is left to other roads).
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, sulfur, k);
        if (x == nitrogen)
            continue;
        if (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, sulfur, k)) != 1)
            return false;
        for (int j = 0; j < vrNatch(mol, x); ++j)
            if (SNBondOrder(mol, vrBatch(mol, x, j)) != 1)
                return false;
    }
    return true;
}

bool SNSulfanylideneOnNitrogenWord(const vrMolecule& mol, int sulfur, int nitrogen, vrSet& group, std::string& word,
                                   bool citeCentre)
{
    return ElementOf(mol, sulfur) == 16 && HeteroYlideneOnNitrogenWord(mol, sulfur, nitrogen, group, word, citeCentre);
}

bool SNPhosphanylideneOnNitrogenWord(const vrMolecule& mol, int phosphorus, int nitrogen, vrSet& group,
                                     std::string& word)
{
    return ElementOf(mol, phosphorus) == 15 && HeteroYlideneOnNitrogenWord(mol, phosphorus, nitrogen, group, word);
}

bool SNNameSulfanone(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    int sulfur = -1;
    for (int a = 0; a < mol.GetNA() && sulfur < 0; ++a)
        if (ElementOf(mol, a) == 16 && vrNatch(mol, a) == 4 && !vrIsAtomInRing(mol, a))
            sulfur = a;
    if (sulfur < 0 || ChargeOf(mol, sulfur) != 0 || mol.GetAtom(sulfur)->GetMassNumber() != 0 ||
        vrValence(mol, sulfur) != 6)
        return false;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    vrSet centre;
    centre.SetMem(sulfur);
    vrSet covered = centre;
    std::vector<int> carbons;
    int oxo = 0, imino = 0;
    for (int k = 0; k < vrNatch(mol, sulfur); ++k) {
        const int x = vrAatch(mol, sulfur, k);
        const int order = SNBondOrder(mol, vrBatch(mol, sulfur, k));
        const bool lone = HeavyNeighbourCount(mol, x) == 1 && ChargeOf(mol, x) == 0 &&
            mol.GetAtom(x)->GetMassNumber() == 0 && order == 2;
        if (ElementOf(mol, x) == 8 && lone && oxo == 0) {
            ++oxo;
        } else if (ElementOf(mol, x) == 7 && lone && HydrogenCount(mol, x) == 1 && imino == 0) {
            ++imino;
        } else if (ElementOf(mol, x) == 6 && order == 1) {
            const vrSet arm = vrPath_AA(mol, x, centre);
            if (arm.Intersects(covered) || !IsHydrocarbonLikeGroup(mol, arm))
                return false;
            covered += arm;
            carbons.push_back(x);
            continue;
        } else {
            return false;
        }
        covered.SetMem(x);
    }
    if (oxo != 1 || imino != 1 || carbons.size() != 2)
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!covered.IsMem(a) && ElementOf(mol, a) != 1)
            return false;
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<LetterPrefix> prefixes{{"", "imino", false}};
    for (int c : carbons) {
        bool enclose = false;
        const std::string text = PhosphorusGroupName(root, mol, c, centre, sulfur, enclose);
        prefixes.push_back({"", text, enclose});
    }
    std::string lambda;
    GetLambda(6, lambda);
    name = CitePhosphorusRingPrefixes(prefixes, true) + "-" + lambda + "-sulfanone";
    return true;
}

namespace {

// A group beside a sulfine that no suffix outranks: carbon, hydrogen, halogens and ring
// heteroatoms, ether and sulfide links between carbons, and sulfonyl or sulfinyl links with
// their oxo atoms.
bool IsSulfinePrefixGroup(const vrMolecule& mol, const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        vrSet one;
        one.SetMem(a);
        if (IsHydrocarbonLikeGroup(mol, one))
            continue;
        const int e = ElementOf(mol, a);
        if (ChargeOf(mol, a) != 0 || mol.GetAtom(a)->GetMassNumber() != 0 || (e != 8 && e != 16))
            return false;
        int carbons = 0, oxo = 0, other = 0;
        bool onLink = false;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            if (ElementOf(mol, x) == 1)
                continue;
            if (ElementOf(mol, x) == 6 && order == 1)
                ++carbons;
            else if (e == 16 && ElementOf(mol, x) == 8 && order == 2 && HeavyNeighbourCount(mol, x) == 1)
                ++oxo;
            else if (e == 8 && ElementOf(mol, x) == 16 && order == 2 && HeavyNeighbourCount(mol, a) == 1)
                onLink = true;
            else
                ++other;
        }
        const bool link = other == 0 && carbons == 2 && vrValence(mol, a) == 2 + 2 * oxo;
        if (!link && !(onLink && other == 0 && carbons == 0))
            return false;
    }
    return true;
}

}  // namespace

bool SNNameSulfine(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    int sulfur = -1, oxygen = -1, carbon = -1;
    for (int a = 0; a < mol.GetNA() && sulfur < 0; ++a) {
        if (ElementOf(mol, a) != 16 || vrNatch(mol, a) != 2 || vrIsAtomInRing(mol, a) || ChargeOf(mol, a) != 0 ||
            mol.GetAtom(a)->GetMassNumber() != 0 || vrValence(mol, a) != 4)
            continue;
        int o = -1, c = -1;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, a, k);
            if (SNBondOrder(mol, vrBatch(mol, a, k)) != 2)
                break;
            if (ElementOf(mol, x) == 8 && HeavyNeighbourCount(mol, x) == 1 && ChargeOf(mol, x) == 0)
                o = x;
            else if (ElementOf(mol, x) == 6 && ChargeOf(mol, x) == 0)
                c = x;
        }
        if (o >= 0 && c >= 0) {
            sulfur = a;
            oxygen = o;
            carbon = c;
        }
    }
    if (sulfur < 0 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    vrSet centre;
    centre.SetMem(sulfur);
    const vrSet group = vrPath_AA(mol, carbon, centre);
    if (group.IsMem(oxygen) || !IsSulfinePrefixGroup(mol, group))
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    bool enclose = false;
    const std::string word = PhosphorusGroupName(root, mol, carbon, centre, sulfur, enclose);
    std::string lambda;
    GetLambda(4, lambda);
    name = (enclose ? EnclosedPhosphorusWord(word) : word) + "-" + lambda + "-sulfanone";
    return true;
}

std::vector<vrSet> SNNamedObject::ChooseSilanamineChains(const std::vector<vrSet>& chains)
{
    // Amines are the principal group of the silicon chain that is the parent, each nitrogen on a
    // chain silicon: "1,1,1-trimethyl-N-(trimethylsilyl)silanamine"; so on a chain of trivalent
    // phosphorus ("N,N-diethyl-1,1-diphenylphosphanamine"). Amines on carbon beside them, or on a
    // siloxane, have no name here (the amino prefix is not written for a principal group).
    const vrMolecule& mol = m_ownMolecule;
    vrSet chainAtoms;
    bool silicon = true, phosphorus = true;
    for (const vrSet& chain : chains)
        for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a)) {
            silicon = silicon && ElementOf(mol, a) == 14;
            phosphorus = phosphorus && ElementOf(mol, a) == 15 && vrValence(mol, a) == 3;
            chainAtoms.SetMem(a);
        }
    const char* const refusal = phosphorus ? kUnsupportedPhosphanamine : kUnsupportedSilanamine;
    // Most heteroatom chains hold no nitrogen: the groups are not looked for.
    bool nitrogen = false;
    const vrSet around = vrAlpha_AA(mol, chainAtoms);
    for (int a = around.NextMem(-1); a >= 0 && !nitrogen; a = around.NextMem(a))
        nitrogen = ElementOf(mol, a) == 7;
    if (!nitrogen)
        return chains;
    SNNamedObjectFinder finder(this, false);
    molecularBaseType kind = baseTypeNone;
    std::vector<SNQueryMatch> matches;
    if (!finder.ChoosePrincipalGroup(kind, matches) || kind != baseTypeAmine || matches.empty())
        return chains;
    vrSet nitrogens;
    bool allOnChain = true;
    for (const SNQueryMatch& m : matches) {
        const vrSet on = vrAlpha_AA(mol, m.atoms) & chainAtoms;
        allOnChain = allOnChain && on.Count() > 0;
        if (on.Count() > 0)
            nitrogens += m.atoms;
    }
    if (nitrogens.Count() == 0)
        return chains;
    if ((!silicon && !phosphorus) || !allOnChain)
        ThrowSNUnsupported(refusal);
    // The parent carries the most amines.
    std::vector<vrSet> carriers;
    int most = 0;
    for (const vrSet& chain : chains) {
        const int count = (vrAlpha_AA(mol, chain) & nitrogens).Count();
        if (count > most)
            carriers.clear();
        if (count >= most) {
            most = count;
            carriers.push_back(chain);
        }
    }
    // Amines left to a phosphanyl prefix would be cited as amino groups beside the principal
    // ones: the alike units want a multiplicative name, not built here.
    if (phosphorus && (carriers.size() > 1 || most < nitrogens.Count()))
        ThrowSNUnsupported(refusal);
    // Our reader takes two amines on a lone silicon ("N,N'-dimethyl-1-phenylsilanediamine"), not
    // three or four, nor two on one silicon of a longer chain.
    for (const vrSet& chain : carriers)
        for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
            if (const int amines = (vrAlpha_AA(mol, a) & nitrogens).Count();
                amines > 2 || (amines == 2 && chain.Count() > 1))
                ThrowSNUnsupported(refusal);
    m_principalKind = kind;
    m_principalMatches = std::move(matches);
    return carriers;
}

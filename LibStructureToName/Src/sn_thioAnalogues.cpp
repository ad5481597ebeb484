// Sulfur analogues of a carboxylic acid, its amide and its aldehyde, named by functional
// replacement: "ethanethioic S-acid", "cyclohexanecarbodithioic acid", "ethanethioamide",
// "benzenecarbothialdehyde". The group's sulfur atoms are put back as oxygen, the copy is named
// by the assembly without retained names (thioacetic and thiobenzamide-style names are not
// preferred names), and the suffix of the oxygen group takes the "thio" infix. Each analogue
// ranks next to its oxygen parent class, so the copy chooses and numbers its parent as the
// analogue would as long as no other group of the acid family stands beside it.

#include "sn_atomHelpers.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_namedObject.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolToSmiles.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using snatoms::ElementOf;
using snatoms::EndsWith;
using snatoms::HeavyNeighbourCount;
using snatoms::HydrogenCount;

// What stops this road, for the refusal text.
const char* const kUnsupportedThioAnalogue = "a thio acid, hydrazide or amidine in this arrangement";

enum class Kind { Acid, Amide, Aldehyde };

struct Group {
    int carbon = -1;
    Kind kind = Kind::Acid;
    vrSet sulfurs;
    // The centre with its chalcogens and amino nitrogen: the atoms of its acid group.
    vrSet atoms;
    // An imidic or hydrazonic acid's =NH or =N-NH2 in the oxo place, and the hydrazone's outer
    // nitrogen.
    int imino = -1;
    int outerNitrogen = -1;
    // The carbon of an imidic acid's group on its imino nitrogen (C-C(OH)=N-R), named as its
    // N-prefix.
    int iminoGroup = -1;
};

// The replacement words the acid syntax of the group's kind gives it: the infix ("thio",
// "dithio") and the letter of the atom that carries the acid hydrogen where both chalcogens are
// present ("<i>S</i>").
struct ThioSyntaxWords {
    std::string infix;
    std::string positions;
};

ThioSyntaxWords ThioWordsFromSyntax(const vrMolecule& mol, int carbon, const vrSet& atoms, molecularBaseType kind)
{
    const std::unique_ptr<SNFunctionalNameSyntax, void (*)(SNFunctionalNameSyntax*)> syntax(
        GetFunctionalGroupImplementation(kind), DeleteFunctionalGroupImplementation);
    const auto* acid = dynamic_cast<const SNFGAcid*>(syntax.get());
    const SNFunctionalGroupMatches matches{SNFunctionalGroupMatch(carbon, carbon, atoms)};
    if (!acid || !acid->IsFunctionalAnalog(mol, matches))
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    const SNNamedObject named(mol, &mol, nullptr);
    ThioSyntaxWords words;
    words.infix = acid->GetAnalogInfix(named, matches);
    words.positions = acid->GetAnalogPositions(named, matches);
    if (words.infix.empty())
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    return words;
}

// An atom of a nitro group drawn charge-separated, C-[N+](=O)[O-]: its nitrogen or either
// oxygen. The group is neutral and always a prefix ("nitro"), so the oxygen copy names it as any.
bool IsNitroAtom(const vrMolecule& mol, int a)
{
    auto nitrogen = [&](int n) {
        if (ElementOf(mol, n) != 7 || mol.GetAtom(n)->GetCharge() != 1 || vrNatch(mol, n) != 3 ||
            vrIsAtomInRing(mol, n))
            return false;
        int oxide = 0, oxo = 0, carbon = 0;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int x = vrAatch(mol, n, k);
            const int order = SNBondOrder(mol, vrBatch(mol, n, k));
            if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && order == 1 && mol.GetAtom(x)->GetCharge() == -1)
                ++oxide;
            else if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && order == 2 && mol.GetAtom(x)->GetCharge() == 0)
                ++oxo;
            else if (ElementOf(mol, x) == 6 && order == 1)
                ++carbon;
        }
        return oxide == 1 && oxo == 1 && carbon == 1;
    };
    if (ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1)
        return nitrogen(vrAatch(mol, a, 0));
    return nitrogen(a);
}

// The oxygen copy's name without retained names (no retained parent may stand in for the
// analogue's), except that an unsubstituted acetyl group keeps its retained prefix, as everywhere
// else: the copy is named again with retained names and that name is taken where it differs
// only by those words and the order they take among the prefixes, its locants the same
// ("4-acetyl-2-bromobenzene-1-carbothioamide", not "2-bromo-4-ethanoyl...").
std::string OxygenCopyName(const vrMolecule& mol, const vrSet& kept, const SNElementChanges& changes)
{
    const std::string plain = SNNameChangedCopy(mol, kept, changes, false);
    if (plain.find("ethanoyl") == std::string::npos)
        return plain;
    std::string retained;
    try {
        retained = SNNameChangedCopy(mol, kept, changes, true);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return plain;
    }
    std::string back = retained;
    for (size_t at = back.find("acetyl"); at != std::string::npos; at = back.find("acetyl", at + 8))
        back.replace(at, 6, "ethanoyl");
    std::string before = plain;
    std::sort(back.begin(), back.end());
    std::sort(before.begin(), before.end());
    return back == before && retained != plain ? retained : plain;
}

// An uncharged atom bonded to nothing but the given carbon (hydrogens aside).
bool IsTerminal(const vrMolecule& mol, int x)
{
    return HeavyNeighbourCount(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0;
}

// The acid-family centre of an acyclic carbon with one carbon or hydrogen arm: its oxo or thioxo
// atom, hydroxy or sulfanyl atom, or amino nitrogen. False for other carbons.
// The =NH of an imidic acid, or the =N-NH2 of a hydrazonic acid (its outer nitrogen returned in
// `outer`), on the carbon.
bool IsImidicNitrogen(const vrMolecule& mol, int c, int n, int& outer, int* carbonGroup = nullptr)
{
    outer = -1;
    if (ElementOf(mol, n) != 7 || mol.GetAtom(n)->GetCharge() != 0 || vrIsAtomInRing(mol, n))
        return false;
    if (IsTerminal(mol, n))
        return HydrogenCount(mol, n) == 1;
    // A carbon group on the imino nitrogen of an acid: its N-prefix.
    if (carbonGroup && HeavyNeighbourCount(mol, n) == 2 && HydrogenCount(mol, n) == 0)
        for (int k = 0; k < vrNatch(mol, n); ++k)
            if (const int y = vrAatch(mol, n, k);
                y != c && ElementOf(mol, y) == 6 && SNBondOrder(mol, vrBatch(mol, n, k)) == 1) {
                *carbonGroup = y;
                return true;
            }
    if (HeavyNeighbourCount(mol, n) != 2 || HydrogenCount(mol, n) != 0)
        return false;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int y = vrAatch(mol, n, k);
        if (y == c || ElementOf(mol, y) == 1)
            continue;
        if (ElementOf(mol, y) != 7 || !IsTerminal(mol, y) || HydrogenCount(mol, y) != 2 ||
            SNBondOrder(mol, vrBatch(mol, n, k)) != 1)
            return false;
        outer = y;
    }
    return outer >= 0;
}

bool ReadCentre(const vrMolecule& mol, int c, Group& group, int& oxygenCount)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    int arms = HydrogenCount(mol, c), doubleChalcogen = -1, singleChalcogen = -1, nitrogen = -1, imino = -1, outer = -1,
        iminoGroup = -1;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int e = ElementOf(mol, x);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (e == 1)
            continue;
        if (e == 6 && order == 1)
            ++arms;
        else if ((e == 8 || e == 16) && order == 2 && IsTerminal(mol, x) && doubleChalcogen < 0)
            doubleChalcogen = x;
        else if ((e == 8 || e == 16) && order == 1 && IsTerminal(mol, x) && HydrogenCount(mol, x) == 1 &&
                 singleChalcogen < 0)
            singleChalcogen = x;
        else if (e == 7 && order == 1 && mol.GetAtom(x)->GetCharge() == 0 && nitrogen < 0)
            nitrogen = x;
        else if (e == 7 && order == 2 && imino < 0 && doubleChalcogen < 0 &&
                 IsImidicNitrogen(mol, c, x, outer, &iminoGroup))
            imino = x;
        else
            return false;
    }
    // The imino forms are acids only: with an amino group they are amidines, which have their own
    // road.
    if ((doubleChalcogen < 0) == (imino < 0) || (imino >= 0 && (singleChalcogen < 0 || nitrogen >= 0)))
        return false;
    group = Group();
    group.carbon = c;
    group.atoms.SetMem(c);
    group.imino = imino;
    group.outerNitrogen = outer;
    group.iminoGroup = iminoGroup;
    for (const int x : {imino, outer})
        if (x >= 0)
            group.atoms.SetMem(x);
    oxygenCount = 0;
    for (const int x : {doubleChalcogen, singleChalcogen, nitrogen}) {
        if (x >= 0)
            group.atoms.SetMem(x);
        if (x < 0 || ElementOf(mol, x) == 7)
            continue;
        if (ElementOf(mol, x) == 16)
            group.sulfurs.SetMem(x);
        else
            ++oxygenCount;
    }
    if (singleChalcogen >= 0 && nitrogen < 0 && arms == 1) {
        group.kind = Kind::Acid;
        return true;
    }
    if (nitrogen >= 0 && singleChalcogen < 0 && arms == 1) {
        group.kind = Kind::Amide;
        return true;
    }
    if (singleChalcogen < 0 && nitrogen < 0 && HydrogenCount(mol, c) >= 1 && arms == 2) {
        group.kind = Kind::Aldehyde;
        return true;
    }
    return false;
}

// The seniority of an acid-family centre a carbon makes, lower first: acids and their
// derivatives (two heteroatoms, one multiply bonded), amides among them, then nitriles, then
// aldehydes; a large number for other carbons. An analogue ranks next to its oxygen class, so
// a group of its own class or above beside it would rank differently against the copy.
int Rank(Kind kind) { return kind == Kind::Acid ? 0 : kind == Kind::Amide ? 1 : 3; }

int AcidFamilyRank(const vrMolecule& mol, int c)
{
    const int other = 100;
    if (ElementOf(mol, c) != 6)
        return other;
    int multiple = 0, hetero = 0;
    bool triple = false;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int e = ElementOf(mol, x);
        if (e == 1 || e == 6 || IsParentHeteroatom(mol, x))
            continue;
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        ++hetero;
        multiple += order > 1 ? 1 : 0;
        triple = triple || order == 3;
    }
    if (multiple == 0)
        return other;
    // The cumulated carbon of an isocyanate or isothiocyanate, -N=C=X, is a prefix only.
    if (vrNatch(mol, c) == 2 && multiple == 2 && !triple) {
        int nitrogen = 0, chalcogen = 0;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, c, k);
            nitrogen += ElementOf(mol, x) == 7 && vrNatch(mol, x) == 2 ? 1 : 0;
            chalcogen += (ElementOf(mol, x) == 8 || ElementOf(mol, x) == 16) && vrNatch(mol, x) == 1 ? 1 : 0;
        }
        if (nitrogen == 1 && chalcogen == 1)
            return other;
    }
    // An acid, ester, amide or halide counts as the most senior: the rank of a derivative
    // against an analogue acid or amide is left to the roads that name it.
    if (hetero > 1)
        return 0;
    if (triple)
        return 2;
    return HydrogenCount(mol, c) > 0 ? 3 : other;
}

// Whether the suffix of the oxygen copy `kept` (the group's sulfurs turned into oxygen by
// `changes`) stands for the analogue's own carbon, so that its word may take the infix: where
// another acid-family carbon stands beside the group, the copy's named object, which must give the
// copy's name, holds the oxygen of each of the group's sulfurs among the atoms of its principal
// groups and no multiply bonded heteroatom of the other carbon. A copy may choose a urea's carbon
// as the "methanamide" beside a formamide, or multiply its suffix over a second hydrazide; the
// analogue's word would then stand on the other carbon. Where a road of its own names the copy,
// the suffix is the group's only where every other carbon is `junior` to it (the roads of the
// copy's groups leave it to a senior group), and false otherwise: the copy cannot tell.
bool CopySuffixIsGroup(const vrMolecule& mol, const vrSet& kept, const SNElementChanges& changes, const Group& group,
                       const std::function<bool(int)>& junior)
{
    std::vector<int> others;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != group.carbon && kept.IsMem(a) && AcidFamilyRank(mol, a) <= 3)
            others.push_back(a);
    if (others.empty())
        return true;
    std::vector<int> molToCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, changes, &molToCopy);
    const bool guarded = SNStereoCopies::Guarded() != nullptr;
    const SNStereoCopies free(nullptr);
    if (guarded && !SNAlignCopyStereo(mol, *copy, molToCopy))
        return false;
    auto mapped = [&](int atom) {
        return atom >= 0 && static_cast<size_t>(atom) < molToCopy.size() ? molToCopy[static_cast<size_t>(atom)] : -1;
    };
    try {
        const std::string expected = SNNameCopy(*copy, false);
        const SNFinderMultipliedChains oneChain(false);
        const SNRetainedNamesOff off;
        SNNamedObject named(*copy, copy.get(), nullptr);
        std::string bare;
        try {
            bare = named.GetStructureName(false, nullptr, nullptr, nullptr);
        } catch (const SNException& e) {
            // A hydrazide's copy is named by its own road only, not the bare assembly: which
            // carbon its suffix stands on is then left to the other carbons' ranks, as below.
            if (e.m_code == 1240)
                throw;
            return std::all_of(others.begin(), others.end(), junior);
        }
        if (bare != expected)
            return std::all_of(others.begin(), others.end(), junior);
        const vrSet principal = named.GetParentBaseChain().GetAllPrincipalAtoms();
        for (int s = group.sulfurs.NextMem(-1); s >= 0; s = group.sulfurs.NextMem(s))
            if (const int o = mapped(s); o < 0 || !principal.IsMem(o))
                return false;
        for (const int a : others)
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (const int x = vrAatch(mol, a, k); ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1 &&
                    SNBondOrder(mol, vrBatch(mol, a, k)) > 1 && mapped(x) >= 0 && principal.IsMem(mapped(x)))
                    return false;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    return true;
}

// "ethan" + "thioamide" keeps the "e" of the hydride before the consonant: "ethanethioamide".
std::string ChainStem(const std::string& name, const std::string& ending)
{
    if (!EndsWith(name, ending))
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    // A carbon chain's stem ends in "an", "en" or "yn"; a sulfur acid's "sulfon" ("...sulfonamide",
    // the copy's principal group another acid's) is none.
    const std::string stem = name.substr(0, name.size() - ending.size());
    if (!EndsWith(stem, "an") && !EndsWith(stem, "en") && !EndsWith(stem, "yn"))
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    return stem + "e";
}

std::vector<std::string> LocantItems(const std::string& name);

// Whether the prefixes in front of a benzene parent stand on its group's nitrogens alone (after
// the descriptors in front): the ring then has one group, whose locant is not cited
// ("<i>N</i>-phenylbenzenecarbothioamide").
bool OnlyNPrefixes(const std::string& prefixes)
{
    if (prefixes.empty())
        return true;
    for (const std::string& item : LocantItems(prefixes)) {
        const bool descriptors =
            item.size() > 2 && item.front() == '(' && item.back() == ')' && item.compare(1, 3, "<i>") == 0;
        if (!descriptors && item.rfind("<i>N</i>", 0) != 0)
            return false;
    }
    return true;
}

// The analogue's suffix in place of the oxygen group's: "carboxylic acid" and "oic acid",
// "carboxamide" and "amide", "carbaldehyde" and "al".
std::string Rewrite(const vrMolecule& mol, std::string oxygenName, const Group& group)
{
    const molecularBaseType kind = group.kind == Kind::Acid ? baseTypeCarboxylicAcid
        : group.kind == Kind::Amide                         ? baseTypeCarboxylicAmide
                                                            : baseTypeAldehyde;
    const ThioSyntaxWords words = ThioWordsFromSyntax(mol, group.carbon, group.atoms, kind);
    const std::string& infix = words.infix;
    // Benzoic acid, benzamide and benzaldehyde keep their names, their analogues take the
    // benzene name with the carbon in the suffix, which cites its locant beside prefixes.
    for (const auto& [retained, systematic] : {std::pair<const char*, const char*>{"benzoic acid", "carboxylic acid"},
                                               {"benzamide", "carboxamide"},
                                               {"benzohydrazide", "carbohydrazide"},
                                               {"benzaldehyde", "carbaldehyde"}})
        if (EndsWith(oxygenName, retained)) {
            const std::string prefixes = oxygenName.substr(0, oxygenName.size() - std::string(retained).size());
            oxygenName = prefixes + "benzene" + (OnlyNPrefixes(prefixes) ? "" : "-1-") + systematic;
        }
    switch (group.kind) {
    case Kind::Acid: {
        // The letter of the atom that holds the acid hydrogen when both chalcogens are present.
        const std::string ending = words.positions.empty() ? "ic acid" : "ic " + words.positions + "-acid";
        // "carbox" and "ethan" before an infix that begins with a vowel ("carboximidic",
        // "ethanimidic").
        const bool vowel = !infix.empty() && std::strchr("aeiou", infix[0]) != nullptr;
        if (EndsWith(oxygenName, "carboxylic acid"))
            return oxygenName.substr(0, oxygenName.size() - std::string("carboxylic acid").size()) +
                (vowel ? "carbox" : "carbo") + infix + ending;
        std::string stem = ChainStem(oxygenName, "oic acid");
        if (vowel)
            stem.pop_back();
        return stem + infix + ending;
    }
    case Kind::Amide:
        // A hydrazide keeps its class word after the infix ("ethanethiohydrazide").
        for (const char* word : {"hydrazide", "amide"}) {
            const std::string carbo = std::string(word) == "amide" ? "carboxamide" : "carbohydrazide";
            if (EndsWith(oxygenName, carbo))
                return oxygenName.substr(0, oxygenName.size() - carbo.size()) + "carbo" + infix + word;
            // A chain's "pentanohydrazide" gives "pentanethiohydrazide".
            if (std::string(word) == "hydrazide" && EndsWith(oxygenName, "ohydrazide"))
                return ChainStem(oxygenName, "ohydrazide") + infix + word;
            if (std::string(word) == "amide" && EndsWith(oxygenName, word))
                return ChainStem(oxygenName, word) + infix + word;
        }
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    case Kind::Aldehyde:
        if (EndsWith(oxygenName, "carbaldehyde"))
            return oxygenName.substr(0, oxygenName.size() - std::string("carbaldehyde").size()) + "carbothialdehyde";
        return ChainStem(oxygenName, "al") + "thial";
    }
    ThrowSNUnsupported(kUnsupportedThioAnalogue);
}

// The oxygen acid's anion word with the infix: "benzoate" and "carboxylate" give
// "benzenecarbothioate", "ethanoate" gives "ethanethioate".
std::string ThioAcidWord(std::string acid, const std::string& infix)
{
    if (EndsWith(acid, "benzoate")) {
        const std::string prefixes = acid.substr(0, acid.size() - std::string("benzoate").size());
        acid = prefixes + "benzene" + (prefixes.empty() ? "" : "-1-") + "carboxylate";
    }
    if (EndsWith(acid, "carboxylate"))
        return acid.substr(0, acid.size() - std::string("carboxylate").size()) + "carbo" + infix + "ate";
    return ChainStem(acid, "oate") + infix + "ate";
}

// An ester or anion of a thio acid: an acyclic carbon with one carbon or hydrogen arm, a doubly
// bonded terminal chalcogen and a singly bonded one that carries a carbon group or the negative
// charge, sulfur among them. The copy with oxygen in place of the sulfur is named as the ester
// or salt, and its anion word takes the infix; the ester's group word takes the letter of the
// atom it sits on when both chalcogens are there ("S-methyl ethanethioate"). The anion's charge
// is shared by both chalcogens, so a salt cites no letter ("sodium ethanethioate").
bool ThioEstersOnOneGroup(const vrMolecule& mol, const std::vector<std::array<int, 3>>& esters, std::string& name);

bool ThioEsterOrAnion(const vrMolecule& mol, std::string& name)
{
    int found = 0, single = -1, doubled = -1, centre = -1;
    bool anion = false, anyAnion = false;
    std::vector<std::array<int, 3>> esters;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
            continue;
        int arms = HydrogenCount(mol, c), d = -1, x = -1, others = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int y = vrAatch(mol, c, k);
            const int e = ElementOf(mol, y);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (e == 1)
                continue;
            if (e == 6 && order == 1)
                ++arms;
            else if ((e == 8 || e == 16) && order == 2 && IsTerminal(mol, y) && d < 0)
                d = y;
            else if ((e == 8 || e == 16) && order == 1 && x < 0)
                x = y;
            else
                ++others;
        }
        if (d < 0 || x < 0 || others != 0 || arms != 1 || (ElementOf(mol, d) != 16 && ElementOf(mol, x) != 16))
            continue;
        const int q = mol.GetAtom(x)->GetCharge();
        const bool isAnion = q == -1 && HeavyNeighbourCount(mol, x) == 1;
        bool isEster = false;
        if (q == 0 && HeavyNeighbourCount(mol, x) == 2)
            for (int k = 0; k < vrNatch(mol, x); ++k) {
                const int y = vrAatch(mol, x, k);
                isEster = isEster || (y != c && ElementOf(mol, y) == 6 && SNBondOrder(mol, vrBatch(mol, x, k)) == 1);
            }
        if (!isAnion && !isEster)
            continue;
        ++found;
        single = x;
        doubled = d;
        centre = c;
        anion = isAnion;
        anyAnion = anyAnion || isAnion;
        esters.push_back({c, x, d});
    }
    if (found == 0)
        return false;
    if (found > 1 && (anyAnion || !ThioEstersOnOneGroup(mol, esters, name)))
        ThrowSNUnsupported("several thioester or thio acid anion groups");
    if (found > 1)
        return true;
    // Beside a carboxylic acid or ester, which outranks it, the thio ester is a prefix, never the
    // ester of the copy, which would hold two: the assembly names S-esters of oxo acids only.
    if (!anion && (SNIsThioesterBesideOxygenAcid(mol, centre) || SNIsThioxoEsterBesideOxygenAcid(mol, centre)))
        return false;
    if (!anion && SNCarboxylicAcidOrEsterBesides(mol, centre))
        ThrowSNUnsupported(ElementOf(mol, single) == 16
                               ? "a thioacyl group on a sulfanyl beside a carboxylic acid or ester"
                               : "an O-ester of a thio acid beside a carboxylic acid or ester");
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    std::vector<int> toCopy;
    SNElementChanges oxygens;
    for (const int x : {single, doubled})
        if (ElementOf(mol, x) == 16)
            oxygens.emplace_back(x, 8);
    const auto copy = SNChangedCopy(mol, all, oxygens, &toCopy);
    if (anion) {
        copy->GetAtom(toCopy[static_cast<size_t>(single)])->SetCharge(-1);
        copy->Modified();
    }
    // Under a stereo guard the oxygen copy keeps the molecule's descriptors, turned where the
    // oxygens rank its centres otherwise; its words cite them.
    const bool guarded = SNStereoCopies::Guarded() != nullptr;
    const SNStereoCopies free(nullptr);
    if (guarded && !SNAlignCopyStereo(mol, *copy, toCopy, nullptr))
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    const std::string oxygenName = SNNameCopy(*copy, false);
    const size_t space = oxygenName.rfind(' ');
    std::string words = space == std::string::npos ? std::string() : oxygenName.substr(0, space + 1);
    std::string acid = space == std::string::npos ? oxygenName : oxygenName.substr(space + 1);
    if (acid.rfind("%Failure%", 0) == 0 || words.find("hydrogen") != std::string::npos)
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    vrSet groupAtoms;
    for (const int a : {centre, single, doubled})
        groupAtoms.SetMem(a);
    const std::string infix =
        ThioWordsFromSyntax(mol, centre, groupAtoms, anion ? baseTypeCarboxylicAcidAnion : baseTypeCarboxylicEster)
            .infix;
    acid = ThioAcidWord(acid, infix);
    // One carbon group before the anion word; a second word would be another ester or a salt.
    if (!anion) {
        if (words.empty() || words.find(' ') != words.size() - 1)
            ThrowSNUnsupported(kUnsupportedThioAnalogue);
        // A group word with locants or marks of its own stands in marks behind the letter, a
        // compound one too ("S-[cyano(cyclohexyl)methyl]", "S-[(4-chlorophenyl)methyl]"): bare,
        // the letter would seem to locate its first part only.
        // So does a perhalogenated group, whose bare "O-perfluorophenyl" reads as ortho.
        const std::string group = words.substr(0, words.size() - 1);
        const bool marks = (SNNeedsEnclosing(group) || group.rfind("per", 0) == 0) && !WhollyEnclosed(group);
        if (oxygens.size() == 1)
            words = std::string("<i>") + (ElementOf(mol, single) == 16 ? "S" : "O") + "</i>-" +
                (marks ? "(" + group + ") " : words);
    }
    name = words + acid;
    return true;
}

// Alike S-esters or dithio esters of one thio acid on one multivalent group: the copy's
// multiplied ester ("ethane-1,2-diyl diacetate") with the infix in each acid word and, where both
// chalcogens are there, the letters of the sulfur atoms that carry the group
// ("S,S'-ethane-1,2-diyl diethanethioate"). O-esters of a monothio acid, unlike acids and esters
// beside a carboxylic acid or ester are left to the other roads (false).
bool ThioEstersOnOneGroup(const vrMolecule& mol, const std::vector<std::array<int, 3>>& esters, std::string& name)
{
    const int singleElement = ElementOf(mol, esters.front()[1]);
    const int doubledElement = ElementOf(mol, esters.front()[2]);
    if (singleElement != 16 || esters.size() > 4)
        return false;
    SNElementChanges oxygens;
    vrSet centres;
    for (const auto& [c, x, d] : esters) {
        if (ElementOf(mol, x) != singleElement || ElementOf(mol, d) != doubledElement ||
            SNIsThioesterBesideOxygenAcid(mol, c) || SNIsThioxoEsterBesideOxygenAcid(mol, c) ||
            SNCarboxylicAcidOrEsterBesides(mol, c))
            return false;
        centres.SetMem(c);
        for (const int a : {x, d})
            if (ElementOf(mol, a) == 16)
                oxygens.emplace_back(a, 8);
    }
    // Any other acid-family group would share the copy's ester words.
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!centres.IsMem(a) && AcidFamilyRank(mol, a) <= Rank(Kind::Amide))
            return false;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetCharge() != 0 && !SNIsRingNitrogenOxideAtom(mol, a) && !IsNitroAtom(mol, a))
            return false;
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    std::vector<int> toCopy;
    const auto copy = SNChangedCopy(mol, all, oxygens, &toCopy);
    const bool guarded = SNStereoCopies::Guarded() != nullptr;
    const SNStereoCopies free(nullptr);
    if (guarded && !SNAlignCopyStereo(mol, *copy, toCopy, nullptr))
        return false;
    const std::string oxygenName = SNNameCopy(*copy, false);
    const size_t space = oxygenName.rfind(' ');
    if (space == std::string::npos || oxygenName.rfind("%Failure%", 0) == 0 || oxygenName.find(' ') != space ||
        oxygenName.find("hydrogen") != std::string::npos)
        return false;
    const std::string group = oxygenName.substr(0, space);
    std::string acid = oxygenName.substr(space + 1);
    // The copy's multiplied acid word: "diacetate", "bis(4-chlorobenzoate)".
    const std::string multiplier = GetMultiplicityPrefix(static_cast<int>(esters.size()), false);
    const std::string enclosing = esters.size() == 2 ? "bis(" : esters.size() == 3 ? "tris(" : "tetrakis(";
    bool enclosed = false;
    if (acid.rfind(enclosing, 0) == 0 && EndsWith(acid, ")")) {
        acid = acid.substr(enclosing.size(), acid.size() - enclosing.size() - 1);
        enclosed = true;
    } else if (acid.rfind(multiplier, 0) == 0) {
        acid = acid.substr(multiplier.size());
    } else {
        return false;
    }
    if (acid.find_first_of("() ") != std::string::npos)
        return false;
    vrSet groupAtoms;
    for (const int a : esters.front())
        groupAtoms.SetMem(a);
    const std::string infix = ThioWordsFromSyntax(mol, esters.front()[0], groupAtoms, baseTypeCarboxylicEster).infix;
    if (!EndsWith(acid, "oate") && !EndsWith(acid, "carboxylate"))
        return false;
    acid = ThioAcidWord(acid, infix);
    acid = enclosed ? enclosing + acid + ")" : multiplier + acid;
    std::string letters;
    if (oxygens.size() == esters.size()) {
        for (size_t k = 0; k < esters.size(); ++k)
            letters += std::string(k ? "," : "") + "<i>S</i>" + std::string(k, '\'');
        const bool marks = SNNeedsEnclosing(group) && !WhollyEnclosed(group);
        name = letters + "-" + (marks ? "(" + group + ")" : group) + " " + acid;
    } else {
        name = group + " " + acid;
    }
    return true;
}

// Two thioamide groups: the diamide of the copy with the infix on each, multiplied with "bis"
// so that the pair does not read as one dithio group ("butanebis(thioamide)").
bool ThioamidePair(const vrMolecule& mol, const std::vector<Group>& groups, std::string& name)
{
    for (const Group& g : groups)
        if (g.kind != Kind::Amide || g.sulfurs.Count() != 1)
            return false;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    for (int a = 0; a < mol.GetNA(); ++a)
        if ((mol.GetAtom(a)->GetCharge() != 0 && !IsNitroAtom(mol, a)) ||
            (a != groups[0].carbon && a != groups[1].carbon && AcidFamilyRank(mol, a) <= Rank(Kind::Amide)))
            ThrowSNUnsupported(kUnsupportedThioAnalogue);
    SNElementChanges oxygens;
    for (const Group& g : groups)
        oxygens.emplace_back(g.sulfurs.NextMem(-1), 8);
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    const std::string oxygenName = OxygenCopyName(mol, all, oxygens);
    // N-substituted pairs (superscript N locants) are not written as thioamides here.
    if (oxygenName.find("<sup>") != std::string::npos)
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    if (EndsWith(oxygenName, "dicarboxamide")) {
        name = oxygenName.substr(0, oxygenName.size() - std::string("dicarboxamide").size()) + "bis(carbothioamide)";
        return true;
    }
    if (EndsWith(oxygenName, "diamide") && !EndsWith(oxygenName, "-diamide")) {
        name = oxygenName.substr(0, oxygenName.size() - std::string("diamide").size()) + "bis(thioamide)";
        return true;
    }
    // Alike units on a link, multiplied: each unit's suffix takes the infix, a benzamide unit the
    // benzene name with its suffix locant ("4,4'-oxydi(benzene-1-carbothioamide)",
    // "4,4'-oxybis(<i>N</i>-methylbenzene-1-carbothioamide)").
    if (oxygenName.find('\'') != std::string::npos) {
        std::string head, unit;
        if (EndsWith(oxygenName, "dibenzamide")) {
            head = oxygenName.substr(0, oxygenName.size() - std::string("benzamide").size());
            unit = "benzamide";
        } else if (EndsWith(oxygenName, ")")) {
            for (const char* multiplier : {"di(", "bis("})
                if (const size_t at = oxygenName.rfind(multiplier); at != std::string::npos && unit.empty()) {
                    const size_t open = at + std::strlen(multiplier);
                    head = oxygenName.substr(0, open - 1);
                    unit = oxygenName.substr(open, oxygenName.size() - open - 1);
                }
            // The unit is one parenthesised name: no bracket opens or closes inside it.
            if (unit.find_first_of("()") != std::string::npos)
                unit.clear();
        }
        if (!unit.empty()) {
            if (EndsWith(unit, "benzamide"))
                unit = unit.substr(0, unit.size() - std::string("benzamide").size()) + "benzene-1-carboxamide";
            name = head + "(" + Rewrite(mol, unit, groups[0]) + ")";
            return true;
        }
    }
    // One amide a carbamoyl prefix of the other's parent: that prefix takes the sulfur too
    // ("4-(4-carbamothioylphenoxy)benzene-1-carbothioamide"). No other word begins so, so the
    // prefixes keep their order.
    if (const size_t at = oxygenName.find("carbamoyl");
        at != std::string::npos && oxygenName.find("carbamo", at + 1) == std::string::npos) {
        name = Rewrite(mol, oxygenName.substr(0, at) + "carbamothioyl" + oxygenName.substr(at + 9), groups[0]);
        return true;
    }
    ThrowSNUnsupported(kUnsupportedThioAnalogue);
}

// The amidine centre on an acyclic carbon: a terminal =NH, an amino nitrogen that carries
// carbon groups or hydrogen only, and one carbon or hydrogen arm. Returns the =NH nitrogen, or
// -1. Guanidines, amidrazones and N'-substituted amidines have other names.
int AmidineImino(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return -1;
    int arms = HydrogenCount(mol, c), imino = -1, amino = -1;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int e = ElementOf(mol, x);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (e == 1)
            continue;
        if (e == 6 && order == 1)
            ++arms;
        else if (e == 7 && order == 2 && IsTerminal(mol, x) && HydrogenCount(mol, x) == 1 && imino < 0)
            imino = x;
        else if (e == 7 && order == 1 && mol.GetAtom(x)->GetCharge() == 0 && amino < 0)
            amino = x;
        else
            return -1;
    }
    if (imino < 0 || amino < 0 || arms != 1 || vrIsAtomInRing(mol, amino))
        return -1;
    for (int k = 0; k < vrNatch(mol, amino); ++k) {
        const int y = vrAatch(mol, amino, k);
        if (y != c && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1 && !SNIsSulfonylOnAmidineAmino(mol, amino, y))
            return -1;
    }
    return imino;
}

// The imino and amino nitrogens of an amidine-shaped centre on an acyclic uncharged carbon:
// one C=N, one C-N and one carbon or hydrogen arm, both nitrogens acyclic and uncharged; or
// {-1, -1}.
std::pair<int, int> AcyclicAmidineNitrogens(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return {-1, -1};
    int arms = HydrogenCount(mol, c), imino = -1, amino = -1;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int e = ElementOf(mol, x);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (e == 1)
            continue;
        if (e == 6 && order == 1)
            ++arms;
        else if (e == 7 && order == 2 && imino < 0)
            imino = x;
        else if (e == 7 && order == 1 && amino < 0)
            amino = x;
        else
            return {-1, -1};
    }
    if (imino < 0 || amino < 0 || arms != 1 || vrIsAtomInRing(mol, amino) || vrIsAtomInRing(mol, imino) ||
        mol.GetAtom(amino)->GetCharge() != 0 || mol.GetAtom(imino)->GetCharge() != 0)
        return {-1, -1};
    return {imino, amino};
}

// An amidine whose =N nitrogen carries a carbon group or an oxygen, C(=N-R)NH2 on an acyclic carbon with one
// carbon or hydrogen arm: the imino nitrogen and the group's atom, or {-1, -1}. The amino
// nitrogen may carry no group, so that the N' group is the only N-prefix of the amide copy.
std::pair<int, int> SubstitutedAmidineImino(const vrMolecule& mol, int c)
{
    const auto [imino, amino] = AcyclicAmidineNitrogens(mol, c);
    if (imino < 0 || HydrogenCount(mol, amino) != 2 || vrValence(mol, amino) != 3 || HydrogenCount(mol, imino) != 0 ||
        vrValence(mol, imino) != 3)
        return {-1, -1};
    const int group = vrOtherAtom(mol, imino, c, nullptr);
    if (group < 0 || mol.GetAtom(group)->GetCharge() != 0 || SNBondOrder(mol, SNFindBond(mol, imino, group)) != 1)
        return {-1, -1};
    // An amidoxime's hydroxy or alkoxy group outside rings ("N'-hydroxy", "N'-(benzyloxy)").
    if (ElementOf(mol, group) == 8) {
        if (vrIsAtomInRing(mol, group))
            return {-1, -1};
        for (int k = 0; k < vrNatch(mol, group); ++k)
            if (const int y = vrAatch(mol, group, k); y != imino && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1)
                return {-1, -1};
        return {imino, group};
    }
    if (ElementOf(mol, group) != 6)
        return {-1, -1};
    return {imino, group};
}

// An amidine on a ring nitrogen, C(=N-R)NH2 on an acyclic carbon whose third bond goes to an
// uncharged three-valent ring nitrogen ("morpholine-4-carboximidamide"): the imino nitrogen and
// its group's atom (-1 for =NH), or {-1, -1}. The group is a carbon group or, for an amidoxime,
// a hydroxy or alkoxy oxygen, as on chain amidines.
std::pair<int, int> RingNitrogenAmidineImino(const vrMolecule& mol, int c)
{
    const std::pair<int, int> none{-1, -1};
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || vrNatch(mol, c) != 3)
        return none;
    int ring = -1, imino = -1, amino = -1;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (ElementOf(mol, x) != 7 || mol.GetAtom(x)->GetCharge() != 0 || vrValence(mol, x) != 3)
            return none;
        if (order == 2 && !vrIsAtomInRing(mol, x) && imino < 0)
            imino = x;
        else if (order == 1 && vrIsAtomInRing(mol, x) && ring < 0 && vrNatch(mol, x) == 3)
            ring = x;
        else if (order == 1 && !vrIsAtomInRing(mol, x) && HydrogenCount(mol, x) >= 1 && amino < 0)
            amino = x;
        else
            return none;
    }
    if (ring < 0 || imino < 0 || amino < 0)
        return none;
    for (int k = 0; k < vrNatch(mol, ring); ++k)
        if (SNBondOrder(mol, vrBatch(mol, ring, k)) != 1)
            return none;
    // A carbon group on the amino nitrogen beside a bare imino one: the carboxamide copy cites
    // it with its N locant ("N-phenylpiperidine-1-carboximidamide").
    if (HydrogenCount(mol, amino) == 1) {
        const int group = vrOtherAtom(mol, amino, c, nullptr);
        if (HydrogenCount(mol, imino) != 1 || group < 0 || ElementOf(mol, group) != 6 ||
            mol.GetAtom(group)->GetCharge() != 0 || SNBondOrder(mol, SNFindBond(mol, amino, group)) != 1)
            return none;
        return {imino, -1};
    }
    if (HydrogenCount(mol, imino) == 1)
        return {imino, -1};
    const int group = vrOtherAtom(mol, imino, c, nullptr);
    if (group < 0 || mol.GetAtom(group)->GetCharge() != 0 || SNBondOrder(mol, SNFindBond(mol, imino, group)) != 1)
        return none;
    if (ElementOf(mol, group) == 8) {
        if (vrIsAtomInRing(mol, group))
            return none;
        for (int k = 0; k < vrNatch(mol, group); ++k)
            if (const int y = vrAatch(mol, group, k); y != imino && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1)
                return none;
        return {imino, group};
    }
    return ElementOf(mol, group) == 6 ? std::pair<int, int>{imino, group} : none;
}

// The outer nitrogen of a hydrazide on an acyclic carbon: C(=O)-N-NH2 with a terminal oxo
// oxygen, one carbon or hydrogen arm, an inner nitrogen carrying carbon groups or hydrogen and
// an unsubstituted outer one. -1 for other carbons.
// Whether the ring atom's rings hold single bonds only (its own double bond leaves the ring).
bool OnSaturatedRingOnly(const vrMolecule& mol, int atom)
{
    vrSet seen, todo;
    todo.SetMem(atom);
    while (todo.Count() > 0) {
        const int a = todo.NextMem(-1);
        todo.SetMem(a, false);
        seen.SetMem(a);
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            if (!vrIsBondInRing(mol, vrBatch(mol, a, k)))
                continue;
            if (mol.GetBond(vrBatch(mol, a, k))->GetCode() != vrBondCodes::Single)
                return false;
            if (!seen.IsMem(x))
                todo.SetMem(x);
        }
    }
    return true;
}

// Whether the ring carbon has an uncharged ring nitrogen, oxygen or sulfur beside it on a ring
// bond.
bool IsRingYlideneBesideRingHeteroatom(const vrMolecule& mol, int g)
{
    for (int k = 0; k < vrNatch(mol, g); ++k) {
        const int y = vrAatch(mol, g, k);
        const int e = ElementOf(mol, y);
        if ((e == 7 || e == 8 || e == 16) && vrIsBondInRing(mol, vrBatch(mol, g, k)) &&
            mol.GetAtom(y)->GetCharge() == 0)
            return true;
    }
    return false;
}

int HydrazideOuterNitrogen(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return -1;
    int arms = HydrogenCount(mol, c), oxo = -1, inner = -1;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int e = ElementOf(mol, x);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (e == 1)
            continue;
        if (e == 6 && order == 1)
            ++arms;
        else if (e == 8 && order == 2 && IsTerminal(mol, x) && oxo < 0)
            oxo = x;
        else if (e == 7 && order == 1 && mol.GetAtom(x)->GetCharge() == 0 && !vrIsAtomInRing(mol, x) && inner < 0)
            inner = x;
        else
            return -1;
    }
    if (oxo < 0 || inner < 0 || arms != 1)
        return -1;
    int outer = -1;
    for (int k = 0; k < vrNatch(mol, inner); ++k) {
        const int y = vrAatch(mol, inner, k);
        const int e = ElementOf(mol, y);
        if (y == c || e == 1 || (e == 6 && SNBondOrder(mol, vrBatch(mol, inner, k)) == 1))
            continue;
        if (e != 7 || outer >= 0 || SNBondOrder(mol, vrBatch(mol, inner, k)) != 1)
            return -1;
        outer = y;
    }
    if (outer < 0 || vrIsAtomInRing(mol, outer) || mol.GetAtom(outer)->GetCharge() != 0 || vrValence(mol, outer) != 3)
        return -1;
    // Groups on the outer nitrogen (N'): carbon groups, or one chain ylidene (a hydrazone), none of
    // them an acyl group.
    int doubles = 0, hydroxy = 0;
    for (int k = 0; k < vrNatch(mol, outer); ++k) {
        const int g = vrAatch(mol, outer, k);
        const int order = SNBondOrder(mol, vrBatch(mol, outer, k));
        if (g == inner || ElementOf(mol, g) == 1)
            continue;
        // One hydroxy group, which the amide copy cites as its N-hydroxy prefix ("N'-hydroxy-N'-methyl").
        if (ElementOf(mol, g) == 8 && order == 1 && vrNatch(mol, g) == 1 && mol.GetAtom(g)->GetCharge() == 0 &&
            HydrogenCount(mol, g) == 1 && ++hydroxy == 1)
            continue;
        // A ring ylidene only on a ring of single bonds, whose ylidene word extends its yl word
        // ("cyclohexylidene"), or beside a ring heteroatom, whose ring's hydro prefixes the ylidene
        // word carries ("3-methyl-2,3-dihydro-1,3-benzothiazol-2-ylidene").
        if (ElementOf(mol, g) != 6 || mol.GetAtom(g)->GetCharge() != 0 || order > 2 ||
            (order == 2 && vrIsAtomInRing(mol, g) && !OnSaturatedRingOnly(mol, g) &&
             !IsRingYlideneBesideRingHeteroatom(mol, g)))
            return -1;
        doubles += order == 2 ? 1 : 0;
        for (int j = 0; j < vrNatch(mol, g); ++j) {
            const int y = vrAatch(mol, g, j);
            if (y != outer && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1 && !IsParentHeteroatom(mol, y) &&
                (order == 2 || SNBondOrder(mol, vrBatch(mol, g, j)) != 1))
                return -1;
        }
    }
    return doubles <= 1 ? outer : -1;
}

// Whether the nitrogen carries a carbon group besides the given carbonyl carbon.
bool HasCarbonGroup(const vrMolecule& mol, int n, int except)
{
    for (int k = 0; k < vrNatch(mol, n); ++k)
        if (vrAatch(mol, n, k) != except && ElementOf(mol, vrAatch(mol, n, k)) == 6)
            return true;
    return false;
}

// The number of times the text occurs in the name.
int Occurrences(const std::string& name, const std::string& text)
{
    int count = 0;
    for (size_t at = name.find(text); at != std::string::npos; at = name.find(text, at + text.size()))
        ++count;
    return count;
}

// Where the one occurrence of the prefix word begins in the name that starts a word there (no
// letter before it, or only a multiplier: "diethyl"), not inside another ("ethyl" in "methyl");
// with `afterNLocant`, only one right after an N-locant ("<i>N</i>-methyl",
// "<i>N</i>,<i>N</i>-dimethyl"). npos where none or several do.
size_t PrefixWordAt(const std::string& name, const std::string& word, bool afterNLocant = false)
{
    static const std::string locant = "<i>N</i>-";
    size_t found = std::string::npos;
    int count = 0;
    for (size_t at = name.find(word); at != std::string::npos; at = name.find(word, at + 1)) {
        size_t start = at;
        while (start > 0 && std::isalpha(static_cast<unsigned char>(name[start - 1])) != 0)
            --start;
        const std::string before = name.substr(start, at - start);
        if ((before.empty() || before == "di" || before == "tri" || before == "tetra") &&
            (!afterNLocant ||
             (start >= locant.size() && name.compare(start - locant.size(), locant.size(), locant) == 0))) {
            found = at;
            ++count;
        }
    }
    return count == 1 ? found : std::string::npos;
}

// The entries that the named object of the acid copy `kept` (its amide nitrogens turned into
// oxygens by `changes`) cites in its prefix: an amide or amidine is named by the roads from its
// acid, which choose, number and cite the parent's prefixes as the acid's name does. The copy is
// made and aligned as SNNameChangedCopy makes it; with `retainedNames`, a retained acid name
// that covers the prefixes is tried again without ("4-methylbenzoic acid"). None where the
// copy's stereo cannot be aligned.
SNCitedPrefixes AcidCopyCitedPrefixes(const vrMolecule& mol, const vrSet& kept, const SNElementChanges& changes,
                                      bool retainedNames)
{
    std::vector<int> molToCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, changes, &molToCopy);
    const bool guarded = SNStereoCopies::Guarded() != nullptr;
    const SNStereoCopies free(nullptr);
    if (guarded && !SNAlignCopyStereo(mol, *copy, molToCopy))
        return {};
    const SNFinderMultipliedChains oneChain(false);
    auto cite = [&] {
        SNNamedObject named(*copy, copy.get(), nullptr);
        named.GetStructureName(false, nullptr, nullptr, nullptr);
        return named.GetCitedPrefixes();
    };
    if (retainedNames)
        if (SNCitedPrefixes cited = cite(); !cited.empty())
            return cited;
    const SNRetainedNamesOff off;
    return cite();
}

// The amide's name with the suffix of a group derived from it: "carboxamide" gives way to
// `carboSuffix`, a chain's "amide" after "an", "en" or "yn" to `chainSuffix`; any other ending
// is not one such a group is named from.
std::string WithAmideSuffix(const std::string& amide, const std::string& carboSuffix, const std::string& chainSuffix)
{
    if (EndsWith(amide, "carboxamide"))
        return amide.substr(0, amide.size() - std::string("carboxamide").size()) + carboSuffix;
    if (EndsWith(amide, "anamide") || EndsWith(amide, "enamide") || EndsWith(amide, "ynamide"))
        return amide.substr(0, amide.size() - std::string("amide").size()) + chainSuffix;
    ThrowSNUnsupported(kUnsupportedThioAnalogue);
}

// Several bare hydrazide groups: the amide copy without their outer nitrogens multiplies the
// suffix as the hydrazides would ("propanediamide" gives "propanedihydrazide",
// "cyclopropane-1,2,3-tricarboxamide" "cyclopropane-1,2,3-tricarbohydrazide"). Groups on either
// nitrogen would need N, N' and N'' locants the copy cannot give, and are refused.
// A group on a hydrazide's outer nitrogen, moved onto the inner one in the amide copy.
struct MovedGroup {
    int inner, outer, group;
};

// Whether a name opens with a stereo marker that holds an E or Z ("(3<i>E</i>,5<i>R</i>)-"), or
// with `anyDescriptor` any descriptor ("(1<i>S</i>,2<i>S</i>)-").
bool OpensWithDoubleBondMarker(const std::string& name, bool anyDescriptor = false)
{
    const size_t end = name.find(")-");
    if (name.empty() || name[0] != '(' || end == std::string::npos)
        return false;
    bool descriptor = false;
    for (size_t at = 1; at < end;) {
        if (name.compare(at, 3, "<i>") == 0 && at + 8 <= end && name.compare(at + 4, 4, "</i>") == 0 &&
            std::strchr("RSrsEZ", name[at + 3]) && name[at + 3] != '\0') {
            descriptor = descriptor || anyDescriptor || name[at + 3] == 'E' || name[at + 3] == 'Z';
            at += 8;
        } else if (std::isdigit(static_cast<unsigned char>(name[at])) || name[at] == ',' || name[at] == '\'' ||
                   std::islower(static_cast<unsigned char>(name[at]))) {
            ++at;
        } else {
            return false;
        }
    }
    return descriptor;
}

// A copy whose moved N' groups cannot keep their stereo elements (an ylidene's C=N is not in the
// copy, and its centres rank otherwise on the inner nitrogen): the groups' own words, taken from
// the molecule, cite their centres, so the copy keeps them flat and aligns only the rest of its
// stereo with the molecule's. The one C=N of an ylidene group stands in front of the whole name
// ("(<i>E</i>)-...-<i>N</i>'-((2<i>R</i>,3<i>S</i>)-...hexylidene)..."); its marker is returned,
// empty where there is none, and also given as its group's (`groupMarkers`, one for each moved
// group) for a copy that cites markers in front of its own. Refused where the rest of the copy
// cannot be aligned, where more than one such C=N is drawn, or where the molecule's stereo is one
// lone marker in front, which names it without the copy's stereo.
std::string HydrazoneCopyFrontMarker(const vrMolecule& mol, vrMolecule& copy, const std::vector<int>& toCopy,
                                     const std::vector<MovedGroup>& moved, std::vector<std::string>& groupMarkers)
{
    if (!SNLoneStereoMarker(mol).empty())
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    vrSet within;
    within.FillRange(0, mol.GetNA() - 1);
    std::string marker;
    groupMarkers.assign(moved.size(), std::string());
    SNNamedObject root(mol, &mol, nullptr);
    vrStereoCIP& cip = root.GetOrigCIP();
    for (size_t i = 0; i < moved.size(); ++i) {
        const MovedGroup& m = moved[i];
        vrSet stop;
        stop.SetMem(m.outer);
        const vrSet branch = vrPath_AA(mol, m.group, stop);
        within -= branch;
        within.SetMem(m.outer, false);
        const int bond = SNFindBond(mol, m.outer, m.group);
        if (bond >= 0 && SNBondTakesDescriptor(mol, bond)) {
            const vrCIPBondType code = cip.GetBondStereo(bond, true);
            if (code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z)
                ThrowSNUnsupported(kUnsupportedThioAnalogue);
            // Alike groups of several hydrazide groups each cite theirs in their word.
            const std::string own = std::string("(<i>") + (code == vrCIPBondTypes::E ? "E" : "Z") + "</i>)-";
            // Two unlike ones each take their own word, the copy's multiplied word split.
            if (!marker.empty() && own != marker && moved.size() != 2)
                ThrowSNUnsupported(kUnsupportedThioAnalogue);
            if (marker.empty())
                marker = own;
            groupMarkers[i] = own;
        }
        // The group's centres and double bonds are the molecule's to cite: flat in the copy.
        for (int a = 0; a < mol.GetNA(); ++a)
            if (branch.IsMem(a) && toCopy[static_cast<size_t>(a)] >= 0)
                copy.GetAtom(toCopy[static_cast<size_t>(a)])->GetFlags().SetStereoNG(0);
        for (int b = 0; b < copy.GetNB(); ++b) {
            vrBond* bond = copy.GetBond(b);
            bool inBranch = false;
            for (int a = 0; a < mol.GetNA(); ++a)
                if (branch.IsMem(a) &&
                    (toCopy[static_cast<size_t>(a)] == bond->GetAtom1() ||
                     toCopy[static_cast<size_t>(a)] == bond->GetAtom2()))
                    inBranch = true;
            if (!inBranch)
                continue;
            bond->GetFlags().SetStereoNG(0);
            bond->SetGStereo(SNBondOrder(copy, b) == 2 ? vrGStereo::Either : vrGStereo::NoStereo);
        }
    }
    copy.Modified();
    if (!SNAlignCopyStereo(mol, copy, toCopy, &within))
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    return marker;
}

// Two alike ylidene groups of two hydrazide groups that differ by their C=N alone: the copy's one
// multiplied word ("<i>N</i><sup>2</sup>,<i>N</i><sup>6</sup>-dibenzyl") becomes a word for each
// at its locant, the Z group at the lower ("<i>N</i><sup>2</sup>-((<i>Z</i>)-benzylidene)-
// <i>N</i><sup>6</sup>-((<i>E</i>)-benzylidene)"), which holds only where the copy's symmetry
// exchanges the two; `words` is left empty once done. Refused otherwise.
void SplitUnlikeHydrazoneWords(vrMolecule& copy, const std::vector<int>& toCopy, const std::vector<MovedGroup>& moved,
                               std::vector<std::array<std::string, 3>>& words, std::string& amide)
{
    const std::string n = "<i>N</i>";
    const auto& [standWord, plainWord, firstMarked] = words[0];
    const std::string& secondMarked = words[1][2];
    const vrSymmetry* symmetry = copy.GetSymmetry(8, 0);
    const int a = toCopy[static_cast<size_t>(moved[0].inner)], b = toCopy[static_cast<size_t>(moved[1].inner)];
    if (words[1][0] != standWord || words[1][1] != plainWord || firstMarked.empty() || secondMarked.empty() ||
        !symmetry || !symmetry->IsAvailable() || !symmetry->AtomsEquivalentTo(a).IsMem(b) ||
        SNLettersOfCompoundPrefix(plainWord).rfind(SNLettersOfCompoundPrefix(standWord), 0) != 0)
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    size_t at = amide.find("-di" + standWord);
    size_t length = 3 + standWord.size();
    if (at == std::string::npos || Occurrences(amide, standWord) != 1) {
        at = amide.find("-bis(" + standWord + ")");
        length = 6 + standWord.size();
    }
    // "<i>N</i><sup>2</sup>,<i>N</i><sup>6</sup>" before it.
    const size_t second = at == std::string::npos ? std::string::npos : amide.rfind(n, at);
    const size_t first = second == std::string::npos || second < 2 ? std::string::npos : amide.rfind(n, second - 2);
    if (first == std::string::npos || Occurrences(amide, standWord) != 1 || amide[second - 1] != ',' ||
        (first > 0 && amide[first - 1] != '-'))
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    const std::string firstLocant = amide.substr(first, second - 1 - first),
                      secondLocant = amide.substr(second, at - second);
    const bool zFirst = firstMarked.find("(<i>Z</i>)-") != std::string::npos;
    amide.replace(first, at + length - first,
                  firstLocant + "-" + (zFirst ? firstMarked : secondMarked) + "-" + secondLocant + "-" +
                      (zFirst ? secondMarked : firstMarked));
    words.clear();
}

// The name of the amide copy (`kept`, without the outer nitrogens) with the N' groups: they are
// named on the inner nitrogens of the copy, joined by single bonds, where the inner nitrogens
// have no groups of their own to tell them from: the copy then cites them in their alphabetical
// places as N-prefixes, which become N'-prefixes with the group's own word ("N'-benzylidene" for
// the copy's "N-benzyl").
std::string AmideCopyNameWithNPrimeGroups(const vrMolecule& mol, const vrSet& kept,
                                          const std::vector<MovedGroup>& moved)
{
    std::vector<int> toCopy;
    auto makeCopy = [&] {
        auto made = SNChangedCopy(mol, kept, {}, &toCopy);
        for (const MovedGroup& m : moved)
            made->AddBond(vrMolecule::MakeBond(toCopy[static_cast<size_t>(m.inner)],
                                               toCopy[static_cast<size_t>(m.group)], vrBondCodes::Single));
        made->Modified();
        return made;
    };
    auto copy = makeCopy();
    // With descriptors the copy and its groups are named with the molecule's own: the copy's
    // centres are turned where its N-groups rank them the other way.
    const bool guarded = SNStereoCopies::Guarded() != nullptr;
    const SNStereoCopies free(nullptr);
    std::string frontMarker;
    std::vector<std::string> groupMarkers(moved.size());
    if (guarded && !SNAlignCopyStereo(mol, *copy, toCopy)) {
        copy = makeCopy();
        frontMarker = HydrazoneCopyFrontMarker(mol, *copy, toCopy, moved, groupMarkers);
    }
    SNNamedObject root(mol, &mol, nullptr);
    SNNamedObject copyRoot(*copy, copy.get(), nullptr);
    // (copy's word, the group's word, the word with its C=N's marker)
    std::vector<std::array<std::string, 3>> words;
    for (size_t i = 0; i < moved.size(); ++i) {
        const MovedGroup& m = moved[i];
        vrSet core;
        core.SetMem(m.inner);
        core.SetMem(m.outer);
        const int copyInner = toCopy[static_cast<size_t>(m.inner)];
        const int copyGroup = toCopy[static_cast<size_t>(m.group)];
        vrSet copyCore;
        copyCore.SetMem(copyInner);
        std::unique_ptr<SNParentSubstituent> original(
            SNParentHydride::BuildSubstituentFromAtom(&root, m.group, core, SNFindBond(mol, m.outer, m.group)));
        std::unique_ptr<SNParentSubstituent> stand(SNParentHydride::BuildSubstituentFromAtom(
            &copyRoot, copyGroup, copyCore, SNFindBond(*copy, copyInner, copyGroup)));
        const auto* named = dynamic_cast<const SNNamedObject*>(original.get());
        const std::string plain = original->GetStructureName();
        std::string word = plain;
        if ((named && named->HasSubstituents()) || word.find_first_of("0123456789-(") != std::string::npos)
            word = "(" + word + ")";
        std::string markedWord = groupMarkers[i].empty() ? word : "(" + groupMarkers[i] + plain + ")";
        // A group citing its own chain's markers in front merges its C=N's into them, each at its
        // locant ("((1<i>E</i>,2<i>Z</i>)-2-chloro-3-phenylprop-2-en-1-ylidene)"); empty where it cannot.
        if (const size_t end = plain.find(")-"); !groupMarkers[i].empty() && named && plain.rfind("(<i>", 0) == 0) {
            const std::string own = plain.substr(0, end + 2);
            const std::string link = groupMarkers[i].substr(1, groupMarkers[i].size() - 3);
            const std::string merged = SNYlideneWordMarkerWithLink(*named, own, m.group, link);
            markedWord = merged.empty() ? std::string() : "(" + merged + plain.substr(own.size()) + ")";
        }
        // Alike groups of several hydrazide groups are one multiplied word of the copy.
        const std::array<std::string, 3> entry{stand->GetStructureName(), word, markedWord};
        if (std::find(words.begin(), words.end(), entry) == words.end())
            words.push_back(entry);
    }
    std::string amide = SNNameCopy(*copy, true);
    const std::string n = "<i>N</i>";
    // Alike units of a multiplied copy cite their N-prefixes once, in the units' word
    // ("bis(<i>N</i>-benzylbenzamide)"): each group then stands for one on every unit.
    const int cited = Occurrences(amide, n), groups = static_cast<int>(moved.size());
    if (cited != groups &&
        (cited == 0 || groups % cited != 0 || words.size() != 1 ||
         amide.find(GetKisMultiplicityPrefix(groups / cited) + "(") > amide.find(n)))
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    // The C=N stands in front unless the copy cites markers there, unlocated or holding an E or
    // Z (an unlocated E before "(3<i>E</i>)-" is read as that bond's); then the group's word
    // carries it ("(<i>Z</i>)-<i>N</i>'-((<i>Z</i>)-(1<i>H</i>-indol-3-yl)methylene)-
    // ...prop-2-enohydrazide", "(3<i>E</i>)-...-<i>N</i>'-((1<i>E</i>,2<i>S</i>)-...ylidene)...").
    // Nor in front of the copy's own located marker ("(<i>Z</i>)-(1<i>S</i>,2<i>S</i>)-"): two
    // markers in a row are no form a reader expects.
    const bool inWords = !frontMarker.empty() &&
        (amide.rfind("(<i>", 0) == 0 || OpensWithDoubleBondMarker(amide, true) ||
         std::count_if(groupMarkers.begin(), groupMarkers.end(), [](const std::string& m) { return !m.empty(); }) > 1);
    if (inWords)
        frontMarker.clear();
    if (inWords && words.size() == 2 && groupMarkers[0] != groupMarkers[1])
        SplitUnlikeHydrazoneWords(*copy, toCopy, moved, words, amide);
    for (const auto& [standWord, plainWord, markedWord] : words) {
        const std::string& word = inWords ? markedWord : plainWord;
        if (word.empty())
            ThrowSNUnsupported(kUnsupportedThioAnalogue);
        // The word must be found once, after its locant. An ylidene's word replaces the copy's
        // only where it extends the copy's letters ("benzyl", "benzylidene"), so that no other
        // prefix, none of which holds the copy's word, is ordered between the two.
        size_t at = PrefixWordAt(amide, standWord);
        // A word met elsewhere too ("methyl" of the link's "methylene") is the one cited after
        // its N-locant.
        if (at == std::string::npos)
            at = PrefixWordAt(amide, standWord, true);
        size_t length = standWord.size();
        // As the copy's only prefix it has no other to be ordered against; so in the multiplied
        // units' word, right after its opening, the parent's stem right after it ("bis(<i>N</i>-
        // isopropylbenzamide)", "bis(<i>N</i>-isopropylnaphthalene-2-carboxamide)"): a prefix of
        // the ring after it would stand behind its locant's hyphen.
        const std::string unitOpening = cited != groups ? GetKisMultiplicityPrefix(groups / cited) + "(" + n + "-" : "";
        const bool onlyInUnits = at != std::string::npos && !unitOpening.empty() && at >= unitOpening.size() &&
            amide.compare(at - unitOpening.size(), unitOpening.size(), unitOpening) == 0 &&
            at + length < amide.size() && std::islower(static_cast<unsigned char>(amide[at + length])) != 0 &&
            amide.find_first_of("([", at + length) == std::string::npos;
        const bool only = onlyInUnits ||
            (at != std::string::npos && amide.compare(0, at, n + "-(") == 0 && at + length + 1 < amide.size() &&
             amide[at + length] == ')' && amide[at + length + 1] != '-');
        if (at == std::string::npos || amide.rfind(n, at) == std::string::npos ||
            (!only && SNLettersOfCompoundPrefix(word).rfind(SNLettersOfCompoundPrefix(standWord), 0) != 0))
            ThrowSNUnsupported(kUnsupportedThioAnalogue);
        // The copy's marks around its word give way to those the group's word needs.
        if (at > 0 && amide[at - 1] == '(' && at + length < amide.size() && amide[at + length] == ')') {
            --at;
            length += 2;
        }
        // A multiplied word in marks takes "bis" ("<i>N</i>2,<i>N</i>6-bis((<i>E</i>)-benzylidene)").
        if (word[0] == '(' && at >= 2 && amide.compare(at - 2, 2, "di") == 0 && (at == 2 || amide[at - 3] == '-')) {
            amide.replace(at - 2, 2, "bis");
            ++at;
        }
        amide.replace(at, length, word);
    }
    // The copy's p primes tell its amide groups apart; each hydrazide group has two nitrogens,
    // the outer one after the inner, so the outer nitrogen of the copy's group p takes 2p + 1
    // primes ("N',N'''" for groups on the outer nitrogens of two hydrazides on one carbon, where
    // "N''" would be the second hydrazide's inner nitrogen).
    for (size_t at = amide.find(n); at != std::string::npos; at = amide.find(n, at + n.size())) {
        const size_t from = at + n.size(), end = amide.find_first_not_of('\'', from);
        amide.insert(from, (end == std::string::npos ? amide.size() : end) - from + 1, '\'');
    }
    if (!frontMarker.empty()) {
        // The copy cites no marker of its own in front, or the two would need to be merged.
        if (amide.rfind("(<i>", 0) == 0)
            ThrowSNUnsupported(kUnsupportedThioAnalogue);
        amide = frontMarker + amide;
    }
    return amide;
}

// Where the bracket that closes `text` opens; npos where the brackets do not pair.
size_t OpeningOfLastMark(const std::string& text)
{
    int depth = 0;
    for (size_t i = text.size(); i-- > 0;) {
        if (text[i] == ')')
            ++depth;
        else if (text[i] == '(' && --depth == 0)
            return i;
    }
    return std::string::npos;
}

bool NameMultipleHydrazide(const vrMolecule& mol, std::string& name)
{
    vrSet kept, carbons;
    kept.FillRange(0, mol.GetNA() - 1);
    std::vector<MovedGroup> moved;
    for (int c = 0; c < mol.GetNA(); ++c) {
        const int outer = HydrazideOuterNitrogen(mol, c);
        if (outer < 0)
            continue;
        carbons.SetMem(c);
        kept.SetMem(outer, false);
        int inner = -1;
        for (int k = 0; k < vrNatch(mol, outer); ++k)
            if (ElementOf(mol, vrAatch(mol, outer, k)) == 7)
                inner = vrAatch(mol, outer, k);
        if (inner < 0 || HasCarbonGroup(mol, inner, c))
            ThrowSNUnsupported(kUnsupportedThioAnalogue);
        for (int k = 0; k < vrNatch(mol, outer); ++k) {
            const int x = vrAatch(mol, outer, k);
            if (ElementOf(mol, x) == 1)
                kept.SetMem(x, false);
            else if (x != inner)
                moved.push_back({inner, outer, x});
        }
    }
    for (int a = 0; a < mol.GetNA(); ++a)
        if ((mol.GetAtom(a)->GetCharge() != 0 && !SNInChargeSeparatedGroup(mol, a)) ||
            (!carbons.IsMem(a) && AcidFamilyRank(mol, a) <= Rank(Kind::Amide)))
            ThrowSNUnsupported(kUnsupportedThioAnalogue);
    const std::string amide =
        moved.empty() ? SNNameChangedCopy(mol, kept, {}, true) : AmideCopyNameWithNPrimeGroups(mol, kept, moved);
    const std::string multiplier = GetMultiplicityPrefix(carbons.Count(), false);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"carboxamide", "carbohydrazide"},
                                   std::pair<std::string, std::string>{"amide", "hydrazide"}}) {
        const std::string ending = multiplier + from;
        if (EndsWith(amide, ending)) {
            name = amide.substr(0, amide.size() - from.size()) + to;
            return true;
        }
    }
    // Alike benzamide units of a multiplicative name, one hydrazide group each, keep the retained
    // stem as the single hydrazide does ("2,2'-disulfanediyldibenzohydrazide").
    if (const std::string units = multiplier + "benzamide"; EndsWith(amide, units)) {
        name = amide.substr(0, amide.size() - std::string("amide").size()) + "ohydrazide";
        return true;
    }
    // Units with N'-prefixes are cited whole, the ring's amide word their last
    // ("2,2'-disulfanediylbis(<i>N</i>'-benzylidenebenzohydrazide)").
    const std::string opening = GetKisMultiplicityPrefix(carbons.Count()) + "(";
    const size_t open = EndsWith(amide, ")") ? OpeningOfLastMark(amide) : std::string::npos;
    if (open != std::string::npos && open + 1 >= opening.size() &&
        amide.compare(open + 1 - opening.size(), opening.size(), opening) == 0)
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"carboxamide)", "carbohydrazide)"},
                                       std::pair<std::string, std::string>{"benzamide)", "benzohydrazide)"}})
            if (EndsWith(amide, from)) {
                name = amide.substr(0, amide.size() - from.size()) + to;
                return true;
            }
    ThrowSNUnsupported(kUnsupportedThioAnalogue);
}

}  // namespace

// The acyl carbon of an open-chain carbohydrazide, C(=O)-N(H or C)-N: whatever the outer nitrogen
// carries (an aryl, a heteroaryl, a ring amidine's carbon), the hydrazide ranks below the amides,
// so a thioamide outranks it and its oxygen copy names it as a prefix
// ("2-(6-chloropyridazin-3-yl)hydrazine-1-carbonyl").
bool SNIsOpenHydrazideCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    int oxo = 0, inner = -1, carbons = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++oxo;
        else if (ElementOf(mol, x) == 7 && order == 1 && inner < 0 && !vrIsAtomInRing(mol, x) &&
                 mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3)
            inner = x;
        else if ((ElementOf(mol, x) == 6 && order == 1) || ElementOf(mol, x) == 1)
            ++carbons;
        else
            return false;
    }
    if (oxo != 1 || inner < 0 || carbons > 1)
        return false;
    int outer = 0;
    for (int k = 0; k < vrNatch(mol, inner); ++k) {
        const int y = vrAatch(mol, inner, k);
        if (y == c || ElementOf(mol, y) == 1)
            continue;
        if (ElementOf(mol, y) == 7 && SNBondOrder(mol, vrBatch(mol, inner, k)) == 1 &&
            mol.GetAtom(y)->GetCharge() == 0 && !vrIsAtomInRing(mol, y))
            ++outer;
        else if (ElementOf(mol, y) != 6 || SNBondOrder(mol, vrBatch(mol, inner, k)) != 1)
            return false;
    }
    return outer == 1;
}

std::string SNHydrazideNameFromAmideCopy(const vrMolecule& mol, const vrSet& kept,
                                         const std::vector<std::array<int, 3>>& moved)
{
    std::vector<MovedGroup> groups;
    for (const auto& [inner, outer, group] : moved)
        groups.push_back({inner, outer, group});
    return AmideCopyNameWithNPrimeGroups(mol, kept, groups);
}

namespace {

// A nitrogen cation with four bonds and no hydrogen (a quaternary ammonium or a ring's
// N-substituted onium nitrogen) that is no atom of the hydrazide on `carbon`, or a ring oxygen or
// sulfur cation of three bonds, which names its ring ("phenoxazin-5-ium", "pyrylium").
bool SNIsOniumCationOutsideHydrazide(const vrMolecule& mol, int a, int carbon)
{
    const int e = ElementOf(mol, a);
    if (mol.GetAtom(a)->GetCharge() != 1 || vrNumImplicitHydrogens(mol, a) > 1)
        return false;
    if (e == 8 || e == 16)
        return vrIsAtomInRing(mol, a) && vrValence(mol, a) == 3 && vrNatch(mol, a) == 2 &&
            mol.GetAtom(a)->GetMassNumber() == 0;
    if (e != 7 || vrValence(mol, a) != 4)
        return false;
    for (int k = 0; k < vrNatch(mol, a); ++k)
        if (vrAatch(mol, a, k) == carbon || ElementOf(mol, vrAatch(mol, a, k)) == 1)
            return false;
    return true;
}

bool DiacylHydrazineAtoms(const vrMolecule& mol, std::array<int, 2>& carbons, std::array<int, 2>& nitrogens,
                          std::vector<std::array<int, 2>>* others = nullptr);

// The hydrazide's name, and with `cited` the entries of its prefix as the named object of its
// amide copy cited them (none where groups on its outer nitrogen are moved into that copy).
// `only`, where not -1, is the acyl carbon of the one hydrazide to name, the molecule's others
// its prefixes (the caller has found it the senior one).
bool NameHydrazide(const vrMolecule& prepared, std::string& name, SNCitedPrefixes* cited, int only = -1)
{
    // A hydrazide ranks just below the amides: the amide left when the outer nitrogen is taken
    // away chooses and numbers the parent as the hydrazide would, and its ending gives the
    // hydrazide's ("benzohydrazide", "pyridine-4-carbohydrazide", "hexanohydrazide").
    const vrMolecule& mol = prepared;
    int carbon = -1, outer = -1, found = 0;
    for (int c = 0; c < mol.GetNA(); ++c)
        if (const int x = HydrazideOuterNitrogen(mol, c); x >= 0) {
            carbon = c;
            outer = x;
            ++found;
        }
    if (only >= 0) {
        carbon = only;
        outer = HydrazideOuterNitrogen(mol, only);
        if (outer < 0)
            return false;
        found = 1;
    }
    if (found == 0) {
        // Beside a carboxylic acid, ester or amide the diacylhydrazine is its prefix
        // ("4-(2-benzoylhydrazinyl)-4-oxobutanoic acid"): a carbon outside rings with its oxo
        // oxygen, one carbon or hydrogen arm and one hydroxy, ether oxygen or nitrogen of no
        // hydrazine, neither in a ring (an acyl group on a ring's nitrogen is the ring's prefix).
        for (int a = 0; a < mol.GetNA(); ++a) {
            if (ElementOf(mol, a) != 6 || vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetCharge() != 0)
                continue;
            int oxo = 0, link = -1, others = 0;
            for (int k = 0; k < vrNatch(mol, a); ++k) {
                const int x = vrAatch(mol, a, k);
                const int e = ElementOf(mol, x);
                const int order = SNBondOrder(mol, vrBatch(mol, a, k));
                if (e == 8 && order == 2 && vrNatch(mol, x) == 1)
                    ++oxo;
                else if ((e == 8 || e == 7) && order == 1 && mol.GetAtom(x)->GetCharge() == 0 && link < 0 &&
                         !vrIsAtomInRing(mol, x))
                    link = x;
                else if (e != 6 && e != 1)
                    ++others;
            }
            if (oxo != 1 || link < 0 || others != 0)
                continue;
            bool hydrazine = false;
            for (int k = 0; k < vrNatch(mol, link); ++k)
                hydrazine = hydrazine || ElementOf(mol, vrAatch(mol, link, k)) == 7;
            if (!hydrazine &&
                (ElementOf(mol, link) == 7 || vrNatch(mol, link) == 1 ||
                 ElementOf(mol, vrOtherAtom(mol, link, a, nullptr)) == 6))
                return false;
        }
        return SNNameDiacylHydrazine(mol, name);
    }
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    // A diacyl hydrazine beside these hydrazides, on the senior parent of them all: its hydrazide
    // with the other acyl group its N'-prefix ("N'-acetyl-4-(2-acetylhydrazinyl)benzohydrazide").
    if (std::array<int, 2> pair{-1, -1}, pairNitrogens{-1, -1}; !cited && only < 0) {
        std::vector<std::array<int, 2>> others;
        if (DiacylHydrazineAtoms(mol, pair, pairNitrogens, &others) && !others.empty()) {
            try {
                if (SNNameDiacylHydrazine(mol, name))
                    return true;
            } catch (const SNException& e) {
                if (e.m_code == 1240)
                    throw;
            }
            name.clear();
        }
    }
    if (found > 1)
        return SNNameAcylHydrazonesOnOneLink(mol, name) || NameMultipleHydrazide(mol, name);
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetCharge() != 0 && !SNInChargeSeparatedGroup(mol, a)) {
            // An onium cation outranks the hydrazide, its 2-hydrazinyl-2-oxoethyl prefix.
            if (SNIsOniumCationOutsideHydrazide(mol, a, carbon))
                return false;
            ThrowSNUnsupported(kUnsupportedThioAnalogue);
        }
    // Beside a senior acid, ester or amide the hydrazide is not the principal group: its carbon
    // is an oxo group with a hydrazinyl prefix ("6-hydrazinyl-6-oxohexanoic acid"), which the
    // substitutive roads name.
    // The other hydrazides beside the one the caller chose are its prefixes.
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != carbon && AcidFamilyRank(mol, a) <= Rank(Kind::Amide) &&
            (only < 0 || HydrazideOuterNitrogen(mol, a) < 0))
            return false;
    int inner = -1;
    for (int k = 0; k < vrNatch(mol, outer); ++k)
        if (ElementOf(mol, vrAatch(mol, outer, k)) == 7)
            inner = vrAatch(mol, outer, k);
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept.SetMem(outer, false);
    std::vector<MovedGroup> moved;
    for (int k = 0; k < vrNatch(mol, outer); ++k) {
        const int x = vrAatch(mol, outer, k);
        if (ElementOf(mol, x) == 1)
            kept.SetMem(x, false);
        else if (x != inner)
            moved.push_back({inner, outer, x});
    }
    std::string amide;
    if (!moved.empty()) {
        if (HasCarbonGroup(mol, inner, carbon))
            ThrowSNUnsupported(kUnsupportedThioAnalogue);
        amide = AmideCopyNameWithNPrimeGroups(mol, kept, moved);
    } else {
        amide = SNNameChangedCopy(mol, kept, {}, true);
        // An amino acid's amide word ("L-tryptophanamide", "L-alaninamide") gives no hydrazide
        // word: the acid's name does not end in "ic acid", so there is no "-ohydrazide" of it.
        // The hydrazide takes the amide's systematic name, as with groups on its nitrogens
        // ("(S)-2-amino-3-(1H-indol-3-yl)propanohydrazide").
        if (EndsWith(amide, "inamide") || EndsWith(amide, "tryptophanamide")) {
            const SNRetainedNamesOff off;
            amide = SNNameChangedCopy(mol, kept, {}, true);
        }
        if (cited)
            *cited = AcidCopyCitedPrefixes(mol, kept, {{inner, 8}}, true);
    }
    // The retained acids whose hydrazides keep their stems; any other retained amide name would
    // give a hydrazide word that is not used.
    for (const char* stem : {"acet", "benz", "form"})
        if (EndsWith(amide, std::string(stem) + "amide")) {
            name = amide.substr(0, amide.size() - 5) + "ohydrazide";
            return true;
        }
    name = WithAmideSuffix(amide, "carbohydrazide", "ohydrazide");
    return true;
}

}  // namespace

bool SNNameHydrazide(const vrMolecule& prepared, std::string& name) { return NameHydrazide(prepared, name, nullptr); }

// An open-chain urea, thiourea or guanidine carbon, C(=X)(N)N with nitrogens outside rings
// holding no heteroatom: an amide of carbonic acid, junior to an amidine beside it, whose
// carbamoylamino or carbamimidoylamino prefix it is. A urea or thiourea may hold one hydrazine
// nitrogen or one sulfonyl group on a nitrogen (a semicarbazide, a sulfonylurea), cited as
// "(hydrazinecarbonyl)amino" or "((methanesulfonyl)carbamoyl)amino".
static bool IsOpenCarbonicAmideCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || vrNatch(mol, c) != 3)
        return false;
    int doubles = 0, chalcogens = 0, heteroGroups = 0, ringNitrogens = 0;
    for (int k = 0; k < 3; ++k) {
        const int n = vrAatch(mol, c, k);
        if ((ElementOf(mol, n) == 8 || ElementOf(mol, n) == 16) && SNBondOrder(mol, vrBatch(mol, c, k)) == 2 &&
            vrNatch(mol, n) == 1) {
            ++doubles;
            ++chalcogens;
            continue;
        }
        if (ElementOf(mol, n) != 7 || mol.GetAtom(n)->GetCharge() != 0)
            return false;
        // A ring nitrogen's urea is its ring's carbonyl prefix ("(piperidine-1-carbothioyl)").
        if (vrIsAtomInRing(mol, n)) {
            if (SNBondOrder(mol, vrBatch(mol, c, k)) != 1 || vrValence(mol, n) != 3 || ++ringNitrogens > 1)
                return false;
            continue;
        }
        doubles += SNBondOrder(mol, vrBatch(mol, c, k)) == 2 ? 1 : 0;
        for (int j = 0; j < vrNatch(mol, n); ++j) {
            const int y = vrAatch(mol, n, j);
            const int e = ElementOf(mol, y);
            if (e == 1 || e == 6)
                continue;
            vrSet oxo;
            const bool hydrazine = e == 7 && SNBondOrder(mol, vrBatch(mol, n, j)) == 1 && !vrIsAtomInRing(mol, y) &&
                mol.GetAtom(y)->GetCharge() == 0 && vrValence(mol, y) == 3 && [&] {
                    for (int i = 0; i < vrNatch(mol, y); ++i)
                        if (const int z = vrAatch(mol, y, i); z != n && ElementOf(mol, z) != 1 &&
                            (ElementOf(mol, z) != 6 || SNBondOrder(mol, vrBatch(mol, y, i)) != 1))
                            return false;
                    return true;
                }();
            if (!hydrazine && !(e == 16 && snatoms::IsSulfonylOnNitrogen(mol, y, n, oxo)))
                return false;
            ++heteroGroups;
        }
    }
    return doubles == 1 && (heteroGroups == 0 || (heteroGroups == 1 && chalcogens == 1));
}

bool SNIsAcyclicAmidineCarbon(const vrMolecule& mol, int c) { return AcyclicAmidineNitrogens(mol, c).first >= 0; }

// A sulfamoyl group on an amidine's imino nitrogen, C(=N-SO2-NR2) on an open-chain carbon with one
// amine nitrogen more, the sulfamoyl nitrogen holding hydrogens or carbons only: the amidine
// outranks the sulfamide, whose sulfamoyl group is its N'-prefix ("N'-sulfamoylpropanimidamide").
bool SNIsSulfamoylOnAmidineImino(const vrMolecule& mol, int imino, int sulfur)
{
    if (ElementOf(mol, imino) != 7 || vrIsAtomInRing(mol, imino) || mol.GetAtom(imino)->GetCharge() != 0 ||
        ElementOf(mol, sulfur) != 16 || vrIsAtomInRing(mol, sulfur) || mol.GetAtom(sulfur)->GetCharge() != 0 ||
        SNBondOrder(mol, SNFindBond(mol, imino, sulfur)) != 1)
        return false;
    int oxo = 0, amino = -1;
    for (int k = 0; k < vrNatch(mol, sulfur); ++k) {
        const int x = vrAatch(mol, sulfur, k);
        const int order = SNBondOrder(mol, vrBatch(mol, sulfur, k));
        if (x == imino)
            continue;
        if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++oxo;
        else if (ElementOf(mol, x) == 7 && order == 1 && amino < 0 && !vrIsAtomInRing(mol, x) &&
                 mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3)
            amino = x;
        else
            return false;
    }
    if (oxo != 2 || amino < 0)
        return false;
    // Its carbons hold no multiple bond to a heteroatom (an acyl group makes another class).
    auto plainCarbon = [&](int y) {
        for (int j = 0; j < vrNatch(mol, y); ++j)
            if (ElementOf(mol, vrAatch(mol, y, j)) != 6 && SNBondOrder(mol, vrBatch(mol, y, j)) != 1)
                return false;
        return true;
    };
    for (int k = 0; k < vrNatch(mol, amino); ++k)
        if (const int y = vrAatch(mol, amino, k); y != sulfur && ElementOf(mol, y) != 1 &&
            (ElementOf(mol, y) != 6 || SNBondOrder(mol, vrBatch(mol, amino, k)) != 1 || !plainCarbon(y)))
            return false;
    // The imino nitrogen's double bond goes to an open-chain carbon with one amine nitrogen more.
    for (int k = 0; k < vrNatch(mol, imino); ++k) {
        const int c = vrAatch(mol, imino, k);
        if (ElementOf(mol, c) != 6 || SNBondOrder(mol, vrBatch(mol, imino, k)) != 2 || vrIsAtomInRing(mol, c))
            continue;
        int amine = 0;
        for (int j = 0; j < vrNatch(mol, c); ++j)
            amine += vrAatch(mol, c, j) != imino && ElementOf(mol, vrAatch(mol, c, j)) == 7 &&
                    SNBondOrder(mol, vrBatch(mol, c, j)) == 1
                ? 1
                : 0;
        return amine == 1;
    }
    return false;
}

namespace {

// A heteroatom group on an amidine's imino nitrogen that names as its N'-prefix: a hydroxy or
// alkoxy oxygen outside rings (the amidoximes, "N'-hydroxy-N-methylethanimidamide"), or an
// uncharged ring nitrogen, its ring's group ("N'-(4-oxoquinazolin-3(4H)-yl)").
bool IsHeteroatomGroupOnAmidineImino(const vrMolecule& mol, int imino, int y)
{
    if (mol.GetAtom(y)->GetCharge() != 0 || SNBondOrder(mol, SNFindBond(mol, imino, y)) != 1)
        return false;
    if (ElementOf(mol, y) == 7)
        return vrIsAtomInRing(mol, y) && vrValence(mol, y) == 3 && vrNatch(mol, y) == 3;
    if (SNIsSulfonylOnAmidineImino(mol, imino, y) || SNIsSulfamoylOnAmidineImino(mol, imino, y))
        return true;
    if (ElementOf(mol, y) != 8 || vrIsAtomInRing(mol, y))
        return false;
    for (int k = 0; k < vrNatch(mol, y); ++k)
        if (const int z = vrAatch(mol, y, k); z != imino && ElementOf(mol, z) != 6 && ElementOf(mol, z) != 1)
            return false;
    return true;
}

// An amidine with carbon groups on both nitrogens, C(=N-R)NR'R'' on an acyclic carbon with one
// carbon or hydrogen arm, neither nitrogen in a ring ("N,N-dimethyl-N'-phenylmethanimidamide"):
// the imino nitrogen, the amino nitrogen, or -1 for both.
std::pair<int, int> NGroupedAmidineNitrogens(const vrMolecule& mol, int c)
{
    const auto [imino, amino] = AcyclicAmidineNitrogens(mol, c);
    if (imino < 0 || vrValence(mol, amino) != 3 || vrValence(mol, imino) != 3 || HydrogenCount(mol, imino) != 0)
        return {-1, -1};
    // A bare amino nitrogen is the road of SubstitutedAmidineImino, but beside a sulfonyl or
    // sulfamoyl group, which that road's amide copy would make an N-acylsulfonamide.
    const int onImino = vrOtherAtom(mol, imino, c, nullptr);
    if (HydrogenCount(mol, amino) == 2 && !SNIsSulfamoylOnAmidineImino(mol, imino, onImino) &&
        !SNIsSulfonylOnAmidineImino(mol, imino, onImino))
        return {-1, -1};
    for (const int n : {imino, amino})
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int y = vrAatch(mol, n, k);
            if (y != c && ElementOf(mol, y) != 1 &&
                (ElementOf(mol, y) != 6 || mol.GetAtom(y)->GetCharge() != 0 ||
                 SNBondOrder(mol, vrBatch(mol, n, k)) != 1) &&
                !(n == imino && IsHeteroatomGroupOnAmidineImino(mol, n, y)))
                return {-1, -1};
        }
    return {imino, amino};
}

std::vector<int> DiacylChainAtoms(const vrMolecule& mol, int c, int n);

// The retained "benzamide" of an amide copy as the carboxamide of benzene, numbered alike (the
// amide's ring carbon is 1 in both), so that the imino infix can go in: "benzenecarboxamide",
// "4-chlorobenzene-1-carboxamide". Any other name is returned as it is.
std::string SystematicBenzamide(const std::string& amide)
{
    static const std::string benzamide = "benzamide";
    if (amide == benzamide)
        return "benzenecarboxamide";
    if (!EndsWith(amide, benzamide))
        return amide;
    return amide.substr(0, amide.size() - benzamide.size()) + "benzene-1-carboxamide";
}

// The ring system of the ring atom on the acyl or amidine carbon c, away from its nitrogen n:
// 1 with the system's atoms, 0 where c holds no ring atom, -1 where the ring perception gives it
// no ring block.
int AcylCarbonRingSystem(const vrMolecule& mol, int c, int n, vrSet& atoms)
{
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (x == n || ElementOf(mol, x) != 6 || !vrIsAtomInRing(mol, x))
            continue;
        const vrRingInfo* rings = vrGetRingInfo(mol);
        const int block = rings ? rings->GetAtomsRBlock(x) : -1;
        if (block < 0)
            return -1;
        atoms = rings->GetRBlocksAtoms(block);
        return 1;
    }
    return 0;
}

// Whether the amidine name `word` of a copy holds prefixes before the bare amidine, named from
// the parent (the ring system or the chain of the amidine carbon), the carbon and its nitrogens,
// the imino one as oxygen, with "imid" put in ("ethanimidamide", "cyclohexanecarboximidamide").
// False in `prefixed` where the word is that amidine; false where the word does not end in it
// after a prefix.
bool AmidineWordPrefixed(const vrMolecule& mol, int carbon, int imino, int amino, const std::string& word,
                         bool& prefixed)
{
    vrSet kept;
    const int ring = AcylCarbonRingSystem(mol, carbon, amino, kept);
    if (ring < 0)
        return false;
    if (ring == 0)
        for (const int a : DiacylChainAtoms(mol, carbon, amino))
            if (a != carbon)
                kept.SetMem(a);
    if (kept.Count() == 0)
        return false;
    kept.SetMem(carbon);
    kept.SetMem(imino);
    kept.SetMem(amino);
    std::string bare;
    try {
        bare = WithAmideSuffix(SystematicBenzamide(SNNameChangedCopy(mol, kept, {{imino, 8}}, false)),
                               "carboximidamide", "imidamide");
    } catch (const SNException&) {
        return false;
    }
    // A ring's bare name carries no locant for its one suffix; with prefixes it does
    // ("cyclohexanecarboximidamide", "4-methylcyclohexane-1-carboximidamide").
    const std::string carbo = "carboximidamide";
    if (EndsWith(bare, carbo) && !EndsWith(bare, "-" + carbo) && !EndsWith(word, bare))
        bare.insert(bare.size() - carbo.size(), "-1-");
    // A parent whose name holds locants but no prefixes ("naphthalene-2-carboximidamide").
    prefixed = bare != word;
    if (!prefixed)
        return true;
    if (bare.empty() || bare.size() >= word.size() || !EndsWith(word, bare))
        return false;
    const char before = word[word.size() - bare.size() - 1];
    const bool locantLed = before == '-' && std::isdigit(static_cast<unsigned char>(bare[0]));
    return std::isalpha(static_cast<unsigned char>(before)) || before == ')' || before == ']' || locantLed;
}

// The N-prefix entries of the groups on an amidine's or amidrazone's two nitrogens (`starts`:
// each nitrogen with its group's first atom), those on `primed` with N' locants; alike groups on
// both share one entry ("N,N'-dimethyl"), the primed locants last. Empty where a group has no name.
std::optional<std::vector<std::pair<std::string, std::string>>>
NPrimedGroupEntries(const vrMolecule& mol, const std::vector<std::pair<int, int>>& starts, int primed)
{
    SNNamedObject root(mol, &mol, nullptr);
    std::map<std::pair<std::string, std::string>, std::pair<int, int>> counts;  // unprimed, primed
    for (const auto& [n, y] : starts) {
        vrSet barrier;
        barrier.SetMem(n);
        std::unique_ptr<SNParentSubstituent> group(
            SNParentHydride::BuildSubstituentFromAtom(&root, y, barrier, SNFindBond(mol, n, y)));
        const std::string groupName = group ? group->GetStructureName() : std::string();
        if (groupName.empty() || groupName[0] == '%')
            return std::nullopt;
        // A group with groups of its own is enclosed ("N,N'-bis(chloromethyl)"), and so is an acyl group
        // of a sulfonic acid, as on other nitrogens ("N'-(benzenesulfonyl)"). So is a sulfamoyl group with groups of
        // its own ("N'-(dimethylsulfamoyl)"), and a carbamoyl or carbamothioyl group ("N-(methylcarbamothioyl)").
        const bool enclose = groupName.find_first_of("0123456789-(),[]' ") != std::string::npos ||
            SNIsCompoundGroupWord(group.get(), groupName) || EndsWith(groupName, "sulfonyl") ||
            (EndsWith(groupName, "sulfamoyl") && groupName != "sulfamoyl") ||
            (EndsWith(groupName, "carbamoyl") && groupName != "carbamoyl") ||
            (EndsWith(groupName, "carbamothioyl") && groupName != "carbamothioyl");
        auto& count = counts[{SNLettersOfCompoundPrefix(groupName), enclose ? "(" + groupName + ")" : groupName}];
        ++(n == primed ? count.second : count.first);
    }
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, count] : counts) {
        std::string text = SNNLocantedWord(key.second, count.first + count.second);
        size_t at = 0;
        for (int i = 0; i < count.first + count.second; ++i, at += 8) {
            at = text.find("<i>N</i>", at);
            if (i >= count.first)
                text.insert(at++ + 8, "'");
        }
        entries.emplace_back(key.first, text);
    }
    return entries;
}

// Set while an amidine beside other stereo elements is named (SNNameAmidineBesideStereo): the
// amide copy, which has no C=N, keeps the molecule's other elements, and cites them in its words
// where the molecule would. Naming runs on the main thread only.
struct AmidineBesideStereo {
    const vrMolecule* mol = nullptr;
    bool embeds = false;
    int carbon = -1;
    int imino = -1;
};
thread_local AmidineBesideStereo g_amidineBesideStereo;

// The amide copy's name (`molToCopy` maps the molecule's atoms to the copy's); beside other stereo
// elements the copy must keep all of them but the amidine's C=N.
std::string AmidineCopyName(const vrMolecule& mol, vrMolecule& copy, const std::vector<int>& molToCopy, int carbon,
                            int imino, bool retainedNames, const vrSet* kept = nullptr)
{
    if (g_amidineBesideStereo.mol != &mol)
        return SNNameCopy(copy, retainedNames);
    g_amidineBesideStereo.carbon = carbon;
    g_amidineBesideStereo.imino = imino;
    // A copy without the nitrogens' groups keeps the elements of its own atoms; the groups' words
    // cite theirs.
    vrSet within;
    within.FillRange(0, mol.GetNA() - 1);
    if (kept)
        within = *kept;
    within.SetMem(imino, false);
    const SNStereoCopies free(nullptr);
    if (!SNAlignCopyStereo(mol, copy, molToCopy, &within))
        ThrowSNUnsupported("stereo descriptors that a copy of the structure does not keep");
    std::optional<SNAcylCopyEmbedsStereo> embeds;
    if (g_amidineBesideStereo.embeds)
        embeds.emplace(&copy);
    return SNNameCopy(copy, retainedNames);
}

// The amide copy of the `kept` atoms, the nitrogen `imino` its oxo oxygen, named without retained
// names; beside other stereo elements it keeps those of its own atoms.
std::string BareAmideCopyName(const vrMolecule& mol, const vrSet& kept, int carbon, int imino)
{
    if (g_amidineBesideStereo.mol != &mol)
        return SNNameChangedCopy(mol, kept, {{imino, 8}}, false);
    std::vector<int> toCopy;
    const auto copy = SNChangedCopy(mol, kept, {{imino, 8}}, &toCopy);
    return AmidineCopyName(mol, *copy, toCopy, carbon, imino, false, &kept);
}

// The amidine of NGroupedAmidineNitrogens named from its bare amide copy, the groups of both
// nitrogens cited in one alphabetical order, those of the imino nitrogen with N' locants. Where
// the copy's name carries prefixes of its own, whose order the nitrogens' groups would join, it
// is refused.
bool NameNGroupedAmidine(const vrMolecule& mol, int carbon, int imino, int amino, std::string& name)
{
    vrSet stop;
    stop.SetMem(imino);
    stop.SetMem(amino);
    vrSet groups;
    std::vector<std::pair<int, int>> starts;  // (nitrogen, group atom)
    for (const int n : {imino, amino})
        for (int k = 0; k < vrNatch(mol, n); ++k)
            if (const int y = vrAatch(mol, n, k); y != carbon && ElementOf(mol, y) != 1) {
                const vrSet side = vrPath_AA(mol, y, stop);
                if (side.Intersects(groups) || side.IsMem(carbon))
                    ThrowSNUnsupported(kUnsupportedThioAnalogue);
                groups += side;
                starts.emplace_back(n, y);
            }
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= groups;
    std::string amide = SystematicBenzamide(BareAmideCopyName(mol, kept, carbon, imino));
    // A copy with prefixes of its own: the nitrogens' groups join them in one order
    // ("2-(4-fluorophenyl)-N'-hydroxy-2-phenyl-N-methylethanimidamide").
    bool prefixed = false;
    if (!amide.empty() && amide.find_first_of("-(),[]' %<") != std::string::npos &&
        (EndsWith(amide, "benzamide") || amide[0] == '%' ||
         !AmidineWordPrefixed(mol, carbon, imino, amino, WithAmideSuffix(amide, "carboximidamide", "imidamide"),
                              prefixed)))
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    if (amide.empty())
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    // The copy's prefixes as its named object cited them, which the N-prefixes join.
    SNCitedPrefixes cited;
    if (prefixed) {
        cited = AcidCopyCitedPrefixes(mol, kept, {{imino, 8}, {amino, 8}}, false);
        if (cited.empty())
            ThrowSNUnsupported(kSNAcidPrefixesBesideNPrefixes);
    }
    const auto entries = NPrimedGroupEntries(mol, starts, imino);
    if (!entries)
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    name = SNCiteWithNPrefixes(cited, WithAmideSuffix(amide, "carboximidamide", "imidamide"), *entries);
    return true;
}

// In the amide copy of an amidine (its imino nitrogen the copy's oxo oxygen), moves the imino
// nitrogen's group to the amino nitrogen, where the copy names it as an N-prefix.
void MoveIminoGroupToAmino(vrMolecule& copy, const std::vector<int>& toCopy, int imino, int group, int amino)
{
    const int oxygen = toCopy[static_cast<size_t>(imino)];
    const int g = toCopy[static_cast<size_t>(group)];
    vrSet cut;
    cut.SetMem(SNFindBond(copy, oxygen, g));
    copy.DeleteAB(vrSet(), cut, 0, 1);
    copy.AddBond(vrMolecule::MakeBond(toCopy[static_cast<size_t>(amino)], g, vrBondCodes::Single));
}

// The copy's name without retained names; empty where it has none (the timeout passes).
std::string CopyNameOrEmpty(const vrMolecule& copy)
{
    try {
        return SNNameCopy(copy, false);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
    }
    return {};
}

// Whether mol is one connected molecule without counts or properties, and no other molecule's
// stereo is guarded while it is named (its copies' names would not carry it).
bool IsOneUnguardedMolecule(const vrMolecule& mol)
{
    const vrMolecule* guarded = SNStereoCopies::Guarded();
    return !mol.HasNonStoichiometryMoleculeProperty() && mol.GetProperties().empty() &&
        vrPath_AA(mol, 0, vrSet()).Count() == mol.GetNA() && (!guarded || guarded == &mol);
}

// The marker two alike units cite for their C=N bonds b1 and b2, which the copy naming them has
// not: empty without stereo, "(<i>E</i>)-" where both have that letter and the molecule no other
// stereo double bond; none where the letters differ or either has none.
std::optional<std::string> AlikeUnitsCNMarker(const vrMolecule& mol, int b1, int b2)
{
    SNNamedObject root(mol, &mol, nullptr);
    if (!SNHasStereoDescriptors(root))
        return std::string();
    const vrCIPBondType code = root.GetOrigCIP().GetBondStereo(b1, true);
    if (code != root.GetOrigCIP().GetBondStereo(b2, true) || (code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z))
        return std::nullopt;
    for (int b = 0; b < mol.GetNB(); ++b)
        if (const vrCIPBondType other = root.GetOrigCIP().GetBondStereo(b, true); b != b1 && b != b2 &&
            other != vrCIPBondTypes::None && other != vrCIPBondTypes::SmallRingCis && SNBondTakesDescriptor(mol, b))
            return std::nullopt;
    return std::string("(<i>") + (code == vrCIPBondTypes::E ? "E" : "Z") + "</i>)-";
}

// The suffix word of an amidrazone from its amide copy's ("ethanamide" gives
// "ethanehydrazonamide", "cyclohexanecarboxamide" "cyclohexanecarbohydrazonamide"); empty for
// other words.
std::string HydrazonamideWord(const std::string& amide)
{
    const std::string carbo = "carboxamide";
    if (EndsWith(amide, carbo))
        return amide.substr(0, amide.size() - carbo.size()) + "carbohydrazonamide";
    if (EndsWith(amide, "anamide") || EndsWith(amide, "enamide") || EndsWith(amide, "ynamide"))
        return amide.substr(0, amide.size() - std::string("amide").size()) + "ehydrazonamide";
    return {};
}

// Two amidines whose imino nitrogens each carry the one group of SubstitutedAmidineImino, as
// multiplied units: named from the copy with each amidine an amide and its group moved to the
// amino nitrogen, each unit's N locant then primed and its suffix given the "imid" infix
// ("4,4'-(...)bis(N'-hydroxybenzene-1-carboximidamide)"). False where the copy's name is not
// of that form.
bool NameTwoNPrimedAmidines(const vrMolecule& mol, std::string& name)
{
    if (!IsOneUnguardedMolecule(mol))
        return false;
    std::vector<std::array<int, 4>> units;  // carbon, imino, group, amino
    for (int c = 0; c < mol.GetNA(); ++c)
        if (const auto [x, y] = SubstitutedAmidineImino(mol, c); x >= 0)
            units.push_back({c, x, y, AcyclicAmidineNitrogens(mol, c).second});
    if (units.size() != 2)
        return false;
    // The amide copy has no C=N to carry a drawn configuration: each unit cites its own C=N's
    // letter, where the two alike units have the same one and the molecule no other stereo
    // element ("bis((<i>E</i>)-<i>N</i>'-hydroxybenzene-1-carboximidamide)").
    const auto marker =
        AlikeUnitsCNMarker(mol, SNFindBond(mol, units[0][0], units[0][1]), SNFindBond(mol, units[1][0], units[1][1]));
    if (!marker)
        return false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (a != units[0][0] && a != units[1][0] && AcidFamilyRank(mol, a) <= Rank(Kind::Amide))
            return false;
        if (mol.GetAtom(a)->GetCharge() != 0 || AmidineImino(mol, a) >= 0)
            return false;
    }
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    std::vector<int> toCopy;
    auto copy = SNChangedCopy(mol, all, {{units[0][1], 8}, {units[1][1], 8}}, &toCopy);
    for (const auto& [c, imino, group, amino] : units)
        MoveIminoGroupToAmino(*copy, toCopy, imino, group, amino);
    copy->Modified();
    // Where the copy has no name, the single amidine's road gives the refusal.
    const std::string amide = CopyNameOrEmpty(*copy);
    // Alike units: "bis(N-...benzamide)" with one N locant inside.
    const std::string n = "<i>N</i>";
    const size_t open = EndsWith(amide, ")") ? OpeningOfLastMark(amide) : std::string::npos;
    if (amide.empty() || amide[0] == '%' || open == std::string::npos || open < 3 ||
        amide.compare(open - 3, 4, "bis(") != 0 || amide.compare(open + 1, n.size() + 1, n + "-") != 0 ||
        Occurrences(amide, n) != 1)
        return false;
    std::string unit = amide.substr(open + 1, amide.size() - open - 2);
    unit.insert(n.size(), "'");
    if (EndsWith(unit, "benzamide"))
        unit = unit.substr(0, unit.size() - std::string("benzamide").size()) + "benzene-1-carboximidamide";
    else if (EndsWith(unit, "carboxamide"))
        unit = unit.substr(0, unit.size() - std::string("carboxamide").size()) + "carboximidamide";
    else if (EndsWith(unit, "anamide"))
        unit = unit.substr(0, unit.size() - std::string("amide").size()) + "imidamide";
    else
        return false;
    name = amide.substr(0, open + 1) + *marker + unit + ")";
    // The copy keeps no stereo centre: with descriptors the name must cite them all.
    return marker->empty() || SNNameCitesEveryDescriptor(mol, name);
}

// Whether the amidine carbons c and d, bonded to each other, each hold a bare imino group and an
// NH whose other bond is to an amide's acyl carbon: the link of the two amides.
bool IsDiimidoylLinkOfAmides(const vrMolecule& mol, int c, int d)
{
    if (SNFindBond(mol, c, d) < 0 || SNBondOrder(mol, SNFindBond(mol, c, d)) != 1)
        return false;
    for (const int x : {c, d}) {
        int imino = 0, acylAmino = 0;
        for (int k = 0; k < vrNatch(mol, x); ++k) {
            const int n = vrAatch(mol, x, k);
            if (n == c || n == d || ElementOf(mol, n) == 1)
                continue;
            if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0)
                return false;
            const int order = SNBondOrder(mol, vrBatch(mol, x, k));
            if (order == 2 && vrNatch(mol, n) == 1) {
                ++imino;
                continue;
            }
            if (order != 1 || vrNatch(mol, n) != 2)
                return false;
            const int acyl = vrOtherAtom(mol, n, x, nullptr);
            if (acyl < 0 || ElementOf(mol, acyl) != 6 || vrIsAtomInRing(mol, acyl))
                return false;
            bool oxo = false;
            for (int j = 0; j < vrNatch(mol, acyl); ++j)
                oxo = oxo ||
                    (ElementOf(mol, vrAatch(mol, acyl, j)) == 8 && SNBondOrder(mol, vrBatch(mol, acyl, j)) == 2 &&
                     vrNatch(mol, vrAatch(mol, acyl, j)) == 1);
            acylAmino += oxo ? 1 : 0;
        }
        if (imino != 1 || acylAmino != 1)
            return false;
    }
    return true;
}

// Two bare amidine groups, named from the diamide copy with the "imid" infix in each suffix
// ("ethanediimidamide", "<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-dipentylethanediimidamide"):
// the copy numbers and cites the amino nitrogens' groups as the diamidine would. False where
// the molecule holds anything the copy could not stand for.
bool NameDiamidine(const vrMolecule& mol, const std::vector<int>& carbons, const SNElementChanges& oxygens,
                   std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (std::find(carbons.begin(), carbons.end(), a) == carbons.end() &&
            AcidFamilyRank(mol, a) <= Rank(Kind::Amide))
            return false;
        // A nitro group is the diamide copy's prefix as it is the diamidine's.
        if (mol.GetAtom(a)->GetCharge() != 0 && !IsNitroAtom(mol, a))
            return false;
    }
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    std::string amide = SNNameChangedCopy(mol, all, oxygens, false);
    if (amide.empty() || amide[0] == '%')
        return false;
    if (EndsWith(amide, "dicarboxamide"))
        name = amide.substr(0, amide.size() - std::string("carboxamide").size()) + "carboximidamide";
    else if (EndsWith(amide, "anediamide") || EndsWith(amide, "enediamide") || EndsWith(amide, "ynediamide"))
        name = amide.substr(0, amide.size() - std::string("amide").size()) + "imidamide";
    else
        return false;
    return true;
}

}  // namespace

namespace {

// The amidrazone carbon c, C(=N-N<)N< outside rings with one carbon or hydrogen arm, its nitrogens
// uncharged, three-valent and outside rings but the one between: that nitrogen (-1 where c is none).
int AmidrazoneMiddleNitrogen(const vrMolecule& mol, int c, int& amino, int& outer)
{
    amino = outer = -1;
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return -1;
    int middle = -1, arms = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (ElementOf(mol, x) == 7 && order == 2 && middle < 0)
            middle = x;
        else if (ElementOf(mol, x) == 7 && order == 1 && amino < 0)
            amino = x;
        else if ((ElementOf(mol, x) == 6 || ElementOf(mol, x) == 1) && order == 1)
            ++arms;
        else
            return -1;
    }
    if (middle < 0 || amino < 0 || arms + vrNumImplicitHydrogens(mol, c) != 1 || vrNatch(mol, middle) != 2)
        return -1;
    outer = vrOtherAtom(mol, middle, c, nullptr);
    for (const int n : {middle, amino, outer})
        if (n < 0 || ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
            vrValence(mol, n) != 3)
            return -1;
    if (SNBondOrder(mol, SNFindBond(mol, middle, outer)) != 1)
        return -1;
    return middle;
}

// Two alike amidrazones joined at their amino nitrogens, as multiplied units: named from the
// diamide copy without the hydrazones' outer nitrogens, whose link cites the amino nitrogens.
// Each unit has its own N and N' locants, so the second unit's amino nitrogen is N''; the outer
// nitrogens' groups are each unit's N'-prefixes ("<i>N</i>,<i>N</i>''-(1,4-phenylene)bis(<i>N</i>'-
// (1,3-benzothiazol-2-yl)ethanehydrazonamide)"). False where the copy's name is not of that form.
bool NameTwoAmidrazones(const vrMolecule& mol, std::string& name)
{
    if (!IsOneUnguardedMolecule(mol))
        return false;
    std::vector<std::array<int, 4>> units;  // carbon, middle, amino, outer
    for (int c = 0; c < mol.GetNA(); ++c) {
        int amino = -1, outer = -1;
        if (const int middle = AmidrazoneMiddleNitrogen(mol, c, amino, outer); middle >= 0)
            units.push_back({c, middle, amino, outer});
    }
    if (units.size() != 2)
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if ((a != units[0][0] && a != units[1][0] &&
             (AcidFamilyRank(mol, a) <= Rank(Kind::Amide) || AmidineImino(mol, a) >= 0)) ||
            (mol.GetAtom(a)->GetCharge() != 0 && !SNInChargeSeparatedGroup(mol, a)))
            return false;
    vrSet stop;
    for (const auto& unit : units)
        for (size_t i = 1; i < 4; ++i)
            stop.SetMem(unit[i]);
    vrSet groups;
    std::array<std::vector<std::pair<int, int>>, 2> starts;  // per unit: (outer nitrogen, group atom)
    for (size_t u = 0; u < 2; ++u) {
        const auto [carbon, middle, amino, outer] = units[u];
        // The amino nitrogen holds the link alone.
        int links = 0;
        for (int k = 0; k < vrNatch(mol, amino); ++k)
            if (const int y = vrAatch(mol, amino, k); y != carbon && ElementOf(mol, y) != 1)
                links += ElementOf(mol, y) == 6 && SNBondOrder(mol, vrBatch(mol, amino, k)) == 1 ? 1 : 2;
        if (links != 1)
            return false;
        for (int k = 0; k < vrNatch(mol, outer); ++k) {
            const int y = vrAatch(mol, outer, k);
            if (y == middle || ElementOf(mol, y) == 1)
                continue;
            if (ElementOf(mol, y) != 6 || SNBondOrder(mol, vrBatch(mol, outer, k)) != 1)
                return false;
            const vrSet side = vrPath_AA(mol, y, stop);
            if (side.Intersects(groups) || side.IsMem(units[0][0]) || side.IsMem(units[1][0]))
                return false;
            groups += side;
            starts[u].emplace_back(outer, y);
        }
    }
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= groups;
    kept.SetMem(units[0][3], false);
    kept.SetMem(units[1][3], false);
    // The diamide copy has no C=N to carry a drawn configuration; the units cite theirs below.
    const std::string amide = CopyNameOrEmpty(*SNChangedCopy(mol, kept, {{units[0][1], 8}, {units[1][1], 8}}));
    const std::string n = "<i>N</i>";
    const std::string lead = n + "," + n + "'-";
    if (amide.compare(0, lead.size(), lead) != 0 || Occurrences(amide, n) != 2)
        return false;
    // The link, then the unit counted by "di".
    std::string head, unit;
    if (EndsWith(amide, ")")) {
        const size_t open = OpeningOfLastMark(amide);
        if (open == std::string::npos || open < 2 || amide.compare(open - 2, 3, "di(") != 0)
            return false;
        head = amide.substr(0, open - 2);
        unit = amide.substr(open + 1, amide.size() - open - 2);
    } else {
        const size_t close = amide.rfind(')');
        if (close == std::string::npos || amide.compare(close + 1, 2, "di") != 0)
            return false;
        head = amide.substr(0, close + 1);
        unit = amide.substr(close + 3);
    }
    unit = SystematicBenzamide(unit);
    if (unit.empty() || unit.find_first_of("-(),[]' %<") != std::string::npos || head.size() <= lead.size())
        return false;
    const std::string stem = HydrazonamideWord(unit);
    if (stem.empty())
        return false;
    const auto one = NPrimedGroupEntries(mol, starts[0], units[0][3]);
    const auto two = NPrimedGroupEntries(mol, starts[1], units[1][3]);
    if (!one || !two || *one != *two)
        return false;
    // Each unit cites its own C=N's letter, where both have the same one and the molecule no other
    // stereo element.
    const auto marker =
        AlikeUnitsCNMarker(mol, SNFindBond(mol, units[0][0], units[0][1]), SNFindBond(mol, units[1][0], units[1][1]));
    if (!marker)
        return false;
    const std::string word = one->empty() ? stem : SNCiteWithNPrefixes(SNCitedPrefixes{}, stem, *one);
    name = n + "," + n + "''-" + head.substr(lead.size()) +
        (one->empty() && marker->empty() ? "di" + stem : "bis(" + *marker + word + ")");
    // The copy keeps no stereo centre: with descriptors the name must cite them all.
    return marker->empty() || SNNameCitesEveryDescriptor(mol, name);
}

// An amidrazone, the amide with a hydrazinylidene group for its oxo oxygen, ranks just below
// the amidines: the amide copy without the nitrogens' groups chooses and numbers the parent, its
// suffix takes "hydrazon" ("ethanehydrazonamide", "benzenecarbohydrazonamide"); the amino
// nitrogen's groups take N locants, those of the hydrazone's outer nitrogen N'
// ("N'-(1,3-benzothiazol-2-yl)-N-(4-methylphenyl)ethanehydrazonamide"). False where the
// molecule holds none, a senior group, a charge, or a copy whose name holds prefixes.
bool NameAmidrazone(const vrMolecule& mol, std::string& name)
{
    int carbon = -1, middle = -1, amino = -1, outer = -1;
    for (int c = 0; c < mol.GetNA(); ++c) {
        int a = -1, o = -1;
        if (const int m = AmidrazoneMiddleNitrogen(mol, c, a, o); m >= 0) {
            if (carbon >= 0)
                return NameTwoAmidrazones(mol, name);
            carbon = c;
            middle = m;
            amino = a;
            outer = o;
        }
    }
    if (carbon < 0 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if ((a != carbon && (AcidFamilyRank(mol, a) <= Rank(Kind::Amide) || AmidineImino(mol, a) >= 0)) ||
            (mol.GetAtom(a)->GetCharge() != 0 && !SNInChargeSeparatedGroup(mol, a)))
            return false;
    // The groups on the amino and the outer nitrogen, each bonded by a single bond from carbon.
    vrSet stop;
    for (const int n : {middle, amino, outer})
        stop.SetMem(n);
    vrSet groups;
    std::vector<std::pair<int, int>> starts;  // (nitrogen, group atom)
    for (const int n : {amino, outer})
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int y = vrAatch(mol, n, k);
            if (y == carbon || y == middle || ElementOf(mol, y) == 1)
                continue;
            if (ElementOf(mol, y) != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1)
                return false;
            const vrSet side = vrPath_AA(mol, y, stop);
            if (side.Intersects(groups) || side.IsMem(carbon))
                return false;
            groups += side;
            starts.emplace_back(n, y);
        }
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= groups;
    kept.SetMem(outer, false);
    std::string amide;
    try {
        // Beside other stereo elements the copy keeps those of its own atoms, as an amidine's does;
        // the C=N's letter is the caller's.
        amide = SystematicBenzamide(BareAmideCopyName(mol, kept, carbon, middle));
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    // A copy with prefixes of its own: the nitrogens' groups join them in one order, as the
    // amidine's do ("2-chloro-N'-phenylethanehydrazonamide").
    bool prefixed = false;
    SNCitedPrefixes cited;
    try {
        if (amide.empty() || amide[0] == '%' ||
            (amide.find_first_of("-(),[]' %<") != std::string::npos &&
             (EndsWith(amide, "benzamide") ||
              !AmidineWordPrefixed(mol, carbon, middle, amino, WithAmideSuffix(amide, "carboximidamide", "imidamide"),
                                   prefixed))))
            return false;
        if (prefixed) {
            cited = AcidCopyCitedPrefixes(mol, kept, {{middle, 8}, {amino, 8}}, false);
            if (cited.empty())
                return false;
        }
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    const std::string stem = HydrazonamideWord(amide);
    if (stem.empty())
        return false;
    const auto entries = NPrimedGroupEntries(mol, starts, outer);
    if (!entries)
        return false;
    name = SNCiteWithNPrefixes(cited, stem, *entries);
    return true;
}

}  // namespace

namespace {

}  // namespace

bool SNNameAmidine(const vrMolecule& prepared, std::string& name)
{
    // An amidine is the amide with =NH for its oxygen and ranks just below the amides: the amide
    // copy chooses and numbers the parent as the amidine would, and its suffix takes "imid"
    // ("ethanimidamide", "benzenecarboximidamide").
    const vrMolecule& mol = prepared;
    int carbon = -1, imino = -1, found = 0;
    std::vector<int> carbons;
    SNElementChanges oxygens;
    for (int c = 0; c < mol.GetNA(); ++c)
        if (const int x = AmidineImino(mol, c); x >= 0) {
            carbon = c;
            imino = x;
            ++found;
            carbons.push_back(c);
            oxygens.emplace_back(x, 8);
        }
    if (found == 2 && NameDiamidine(mol, carbons, oxygens, name))
        return true;
    // Two bonded amidine carbons between the nitrogens of two amides, which outrank them: the
    // amides' "ethanediimidoyl" link.
    if (found == 2 && IsDiimidoylLinkOfAmides(mol, carbons[0], carbons[1]))
        return false;
    // The centres of one amidine shape: its carbon, imino nitrogen and the shape's second atom.
    auto scan = [&](std::pair<int, int> (*shape)(const vrMolecule&, int), int& second) {
        for (int c = 0; c < mol.GetNA(); ++c)
            if (const auto [x, y] = shape(mol, c); x >= 0) {
                carbon = c;
                imino = x;
                second = y;
                ++found;
            }
    };
    // An N'-group: named on the amino nitrogen of the amide copy, its N locant then primed
    // ("N'-phenylethanimidamide").
    int group = -1;
    if (found == 0)
        scan(SubstitutedAmidineImino, group);
    // Groups on both nitrogens: cited on the bare amide copy.
    int aminoWithGroups = -1;
    if (found == 0)
        scan(NGroupedAmidineNitrogens, aminoWithGroups);
    // On a ring nitrogen: named from the ring's carboxamide copy ("morpholine-4-carboximidamide").
    if (found == 0)
        scan(RingNitrogenAmidineImino, group);
    if (found == 0)
        return NameAmidrazone(mol, name);
    if (found == 2 && group >= 0 && NameTwoNPrimedAmidines(mol, name))
        return true;
    if (found > 1 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        ThrowSNUnsupported(kUnsupportedThioAnalogue);
    // Acids, their derivatives and amides beside it outrank it: it is their carbamimidoyl prefix.
    // A urea or guanidine does not: it is the amidine's "(carbamoylamino)" or
    // "(diaminomethylene)amino" prefix; nor does a carbohydrazide, a kind below the amides, whose
    // oxygen copy's amide names it as its hydrazinecarbonyl prefix.
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != carbon && AcidFamilyRank(mol, a) <= Rank(Kind::Amide) && !IsOpenCarbonicAmideCarbon(mol, a) &&
            !SNIsOpenHydrazideCarbon(mol, a))
            return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetCharge() != 0 && !SNInChargeSeparatedGroup(mol, a)) {
            // A ring nitrogen oxide is its ring's oxido prefix once the assembly files it so: the
            // ring oxide road names the molecule again that way.
            if (SNIsRingNitrogenOxideAtom(mol, a)) {
                if (!SNRingNitrogenOxidesAsPrefixes::On())
                    return false;
                continue;
            }
            ThrowSNUnsupported(kUnsupportedThioAnalogue);
        }
    if (aminoWithGroups >= 0)
        return NameNGroupedAmidine(mol, carbon, imino, aminoWithGroups, name);
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    std::string amide;
    if (group < 0) {
        // On a ring nitrogen the carboxamide copy has no retained name to leave out, and its
        // nitrogen's groups keep theirs ("N-benzylpiperidine-1-carboximidamide").
        bool onRingNitrogen = false;
        for (int k = 0; k < vrNatch(mol, carbon); ++k)
            onRingNitrogen = onRingNitrogen ||
                (ElementOf(mol, vrAatch(mol, carbon, k)) == 7 && vrIsAtomInRing(mol, vrAatch(mol, carbon, k)));
        if (g_amidineBesideStereo.mol == &mol) {
            std::vector<int> toCopy;
            const auto copy = SNChangedCopy(mol, all, {{imino, 8}}, &toCopy);
            amide = AmidineCopyName(mol, *copy, toCopy, carbon, imino, onRingNitrogen);
        } else {
            amide = SNNameChangedCopy(mol, all, {{imino, 8}}, onRingNitrogen);
        }
    } else {
        int amino = -1;
        for (int k = 0; k < vrNatch(mol, carbon); ++k)
            if (ElementOf(mol, vrAatch(mol, carbon, k)) == 7 && vrAatch(mol, carbon, k) != imino &&
                !vrIsAtomInRing(mol, vrAatch(mol, carbon, k)))
                amino = vrAatch(mol, carbon, k);
        std::vector<int> toCopy;
        auto copy = SNChangedCopy(mol, all, {{imino, 8}}, &toCopy);
        MoveIminoGroupToAmino(*copy, toCopy, imino, group, amino);
        copy->Modified();
        // Under a stereo guard the copy keeps the molecule's descriptors beyond the amidine, as a
        // changed copy does; beside other stereo elements the copy's own road places them.
        const bool besideStereo = g_amidineBesideStereo.mol == &mol;
        const bool guarded = !besideStereo && SNStereoCopies::Guarded() != nullptr;
        const SNStereoCopies free(nullptr);
        if (besideStereo) {
            amide = AmidineCopyName(mol, *copy, toCopy, carbon, imino, false);
        } else {
            vrSet beyond = all;
            for (int a : {carbon, imino, amino, group})
                beyond.SetMem(a, false);
            if (guarded && !SNAlignCopyStereo(mol, *copy, toCopy, &beyond))
                ThrowSNUnsupported("stereo descriptors that a copy of the structure does not keep");
            amide = SNNameCopy(*copy, false);
        }
        const std::string n = "<i>N</i>";
        const size_t at = amide.find(n);
        if (at == std::string::npos || amide.find(n, at + 1) != std::string::npos)
            ThrowSNUnsupported(kUnsupportedThioAnalogue);
        amide.insert(at + n.size(), "'");
        // The copy's amide has no C=N: a drawn configuration of it stands in front of the name,
        // before the descriptors the copy's prefixes cite in their own words.
        if (const int bond = SNFindBond(mol, carbon, imino); guarded && SNBondTakesDescriptor(mol, bond)) {
            // An E or Z the copy cites in front, without a locant, would be read as the amidine's
            // own C=N, which the copy does not have: another double bond's letter stands there.
            const std::string front = amide.front() == '(' ? amide.substr(0, amide.find(")-") + 1) : "";
            if (front.find("<i>E</i>") != std::string::npos || front.find("<i>Z</i>") != std::string::npos)
                ThrowSNUnsupported(kUnsupportedThioAnalogue);
            const SNNamedObject root(mol, &mol, nullptr);
            const vrCIPBondType code = root.GetOrigCIP().GetBondStereo(bond, true);
            if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) {
                if (amide.front() == '(')
                    ThrowSNUnsupported(kUnsupportedThioAnalogue);
                // A bare letter is the C=N's only where no other double bond could take one;
                // else the road beside other stereo elements gives each its locant.
                for (int b = 0; b < mol.GetNB(); ++b) {
                    const vrCIPBondType other = root.GetOrigCIP().GetBondStereo(b, true);
                    if (b != bond && other != vrCIPBondTypes::None && other != vrCIPBondTypes::SmallRingCis &&
                        SNBondTakesDescriptor(mol, b))
                        ThrowSNUnsupported(kUnsupportedThioAnalogue);
                }
                amide = std::string("(<i>") + (code == vrCIPBondTypes::E ? "E" : "Z") + "</i>)-" + amide;
            }
        }
    }
    if (EndsWith(amide, "benzamide")) {
        const std::string prefixes = amide.substr(0, amide.size() - std::string("benzamide").size());
        amide = prefixes + "benzene" + (OnlyNPrefixes(prefixes) ? "" : "-1-") + "carboxamide";
    }
    name = WithAmideSuffix(amide, "carboximidamide", "imidamide");
    return true;
}

namespace {

// The stereo marker a name begins with, "(...)-" of descriptors and their locants only, and the
// rest; an empty marker where it begins with none.
std::pair<std::string, std::string> LeadingStereoMarker(const std::string& name)
{
    if (name.empty() || name[0] != '(')
        return {{}, name};
    const size_t close = name.find(")-");
    if (close == std::string::npos)
        return {{}, name};
    const std::string inside = name.substr(1, close - 1);
    size_t start = 0;
    while (start <= inside.size()) {
        size_t end = inside.find(',', start);
        if (end == std::string::npos)
            end = inside.size();
        const std::string item = inside.substr(start, end - start);
        const size_t open = item.find("<i>");
        if (open == std::string::npos || item.size() != open + 8 || item.compare(open + 4, 4, "</i>") != 0 ||
            std::string("RSrsEZ").find(item[open + 3]) == std::string::npos ||
            !std::all_of(item.begin(), item.begin() + static_cast<std::ptrdiff_t>(open),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '\''; }))
            return {{}, name};
        start = end + 1;
    }
    return {inside, name.substr(close + 2)};
}

}  // namespace

bool SNNameAmidineBesideStereo(const vrMolecule& prepared, std::string& name)
{
    SNNamedObject root(prepared, &prepared, nullptr);
    // The mode is put back as it was, also where the naming throws.
    struct Mode {
        explicit Mode(AmidineBesideStereo now) { g_amidineBesideStereo = now; }
        ~Mode() { g_amidineBesideStereo = before; }
        Mode(const Mode&) = delete;
        Mode& operator=(const Mode&) = delete;
        const AmidineBesideStereo before = g_amidineBesideStereo;
    };
    std::string named;
    AmidineBesideStereo met;
    {
        const Mode mode({&prepared, SNEmbedsStereo(root), -1, -1});
        if (!SNNameAmidine(prepared, named))
            return false;
        met = g_amidineBesideStereo;
    }
    if (met.carbon < 0)
        return false;
    vrStereoCIP& cip = root.GetOrigCIP();
    const int link = SNFindBond(prepared, met.carbon, met.imino);
    const vrCIPBondType code =
        link >= 0 && SNBondTakesDescriptor(prepared, link) ? cip.GetBondStereo(link, true) : vrCIPBondTypes::None;
    const bool given = code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z;
    const bool possible =
        code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding;
    // A lone element beside a C=N without configuration: the one marker in front, which the
    // caller's last road places.
    if (!given && !met.embeds)
        return false;
    auto [marker, rest] = LeadingStereoMarker(named);
    // The marker's items: centres without locants first, then located ones in locant order.
    std::vector<std::string> items;
    for (size_t start = 0; !marker.empty() && start <= marker.size();) {
        const size_t end = std::min(marker.find(',', start), marker.size());
        items.push_back(marker.substr(start, end - start));
        start = end + 1;
    }
    bool locatedBond = false;
    for (const std::string& item : items) {
        const bool bond = item.find("<i>E</i>") != std::string::npos || item.find("<i>Z</i>") != std::string::npos;
        // A double bond the parent's marker cites bare: the copy, short of the C=N, counted one
        // bond fewer among those that call for locants.
        if (bond && item.compare(0, 3, "<i>") == 0 && (given || possible))
            return false;
        locatedBond = locatedBond || bond;
    }
    if (given) {
        const std::string letter = "<i>" + std::string(code == vrCIPBondTypes::E ? "E" : "Z") + "</i>";
        // The C=N's letter needs no locant where no other double bond could take one outside the
        // words, which cite their own; it follows the parent's centres, located or not.
        bool locate = locatedBond;
        for (int b = 0; b < prepared.GetNB(); ++b) {
            if (b == link || !SNBondTakesDescriptor(prepared, b))
                continue;
            const vrCIPBondType other = cip.GetBondStereo(b, true);
            locate = locate || other == vrCIPBondTypes::UnspecifiedCrossed ||
                other == vrCIPBondTypes::UnspecifiedCorresponding;
        }
        if (!locate) {
            name = "(" + (marker.empty() ? std::string() : marker + ",") + letter + ")-" + rest;
        } else {
            // Located, the letter stands at the carbon's locant: 1 for a chain's amidine, the
            // lowest of the chain; a ring's carbo- suffix carbon has none of its own.
            if (!EndsWith(rest, "imidamide") || EndsWith(rest, "carboximidamide") || EndsWith(rest, "diimidamide"))
                return false;
            std::string cited;
            bool placed = false;
            for (const std::string& item : items) {
                if (!placed && item.compare(0, 3, "<i>") != 0) {
                    cited += (cited.empty() ? "" : ",") + ("1" + letter);
                    placed = true;
                }
                cited += (cited.empty() ? "" : ",") + item;
            }
            if (!placed)
                cited += (cited.empty() ? "" : ",") + ("1" + letter);
            name = "(" + cited + ")-" + rest;
        }
    } else {
        name = named;
    }
    return SNNameCitesEveryDescriptor(prepared, name) && !SNNameCitesTooManyDescriptors(prepared, name);
}

namespace {

// A thioamide or thiohydrazide on a ring beside a group of the acid family that outranks it: its
// carbamothioyl, carbothioyl or hydrazinecarbonothioyl prefix. The oxygen copy cites the amide as
// "carbamoyl" ("2-carbamoylbenzoic acid", "(methylcarbamoyl)"), on a ring nitrogen as the ring's
// "carbonyl" ("(piperidine-1-carbonyl)"), and the hydrazide, a kind below the amides, as
// "hydrazinecarbonyl" beside an amide too ("4-(hydrazinecarbonyl)benzamide"); the sulfur word
// takes its place where that is the copy's one such stem, so that no other prefix shares the
// letters that change and the copy's order and numbering hold.
bool ThioamidePrefixFromCopy(const vrMolecule& mol, const Group& group, std::string& name)
{
    bool onRing = false, ringNitrogen = false, hydrazide = false;
    for (int k = 0; k < vrNatch(mol, group.carbon); ++k) {
        const int x = vrAatch(mol, group.carbon, k);
        onRing = onRing || (ElementOf(mol, x) == 6 && vrIsAtomInRing(mol, x));
        ringNitrogen = ringNitrogen || (ElementOf(mol, x) == 7 && vrIsAtomInRing(mol, x));
        for (int j = 0; ElementOf(mol, x) == 7 && !vrIsAtomInRing(mol, x) && j < vrNatch(mol, x); ++j)
            hydrazide = hydrazide ||
                (ElementOf(mol, vrAatch(mol, x, j)) == 7 && SNBondOrder(mol, vrBatch(mol, x, j)) == 1 &&
                 !vrIsAtomInRing(mol, vrAatch(mol, x, j)));
    }
    if (!onRing || (hydrazide && ringNitrogen))
        return false;
    // Another amide carbon off the rings gives the copy a carbamoyl or acylamino word of its own,
    // which the one stem need not be the thioamide's ("5-carbamoyl-2-benzamido...": the thioamide
    // the benzamido group). The hydrazide's word is its own where it is the copy's one.
    for (int c = 0; c < mol.GetNA() && !hydrazide; ++c) {
        if (c == group.carbon || ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c))
            continue;
        bool oxo = false, nitrogen = false;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            oxo = oxo || (ElementOf(mol, x) == 8 && order == 2);
            nitrogen = nitrogen || (ElementOf(mol, x) == 7 && order == 1);
        }
        if (oxo && nitrogen)
            return false;
    }
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    const std::string copyName = SNNameChangedCopyOrEmpty(mol, all, {{group.sulfurs.NextMem(-1), 8}});
    const std::string oxygenWord = hydrazide ? "hydrazinecarbonyl" : ringNitrogen ? "carbonyl" : "carbamoyl";
    const size_t at = copyName.find(oxygenWord);
    if (copyName.empty() || copyName[0] == '%' || at == std::string::npos ||
        Occurrences(copyName,
                    hydrazide          ? "carbon"
                        : ringNitrogen ? "carbo"
                                       : "carbamo") != 1 ||
        (hydrazide && Occurrences(copyName, "hydrazin") != 1))
        return false;
    name = copyName.substr(0, at) +
        (hydrazide          ? "hydrazinecarbonothioyl"
             : ringNitrogen ? "carbothioyl"
                            : "carbamothioyl") +
        copyName.substr(at + oxygenWord.size());
    return true;
}

// Whether `c` is the carbonyl carbon of a carbamoyl group on the thioamide's nitrogen: an oxo
// oxygen and two nitrogens (an acylurea), which the thioamide outranks as a carboxylic amide
// outranks a urea, and whose oxygen copy cites it as the amide's N-prefix
// ("<i>N</i>-(piperidine-1-carbonyl)benzamide").
bool IsCarbamoylOnAmideNitrogen(const vrMolecule& mol, int c, const Group& group)
{
    if (ElementOf(mol, c) != 6)
        return false;
    int oxo = 0, nitrogens = 0, others = 0;
    bool onAmide = false;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int e = ElementOf(mol, x), order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (e == 8 && order == 2 && vrNatch(mol, x) == 1)
            ++oxo;
        else if (e == 7 && order == 1) {
            ++nitrogens;
            onAmide = onAmide || (group.atoms.IsMem(x) && x != group.carbon);
        } else if (e != 1)
            ++others;
    }
    return oxo == 1 && nitrogens == 2 && others == 0 && onAmide;
}

// Whether `c` is an open-chain urea or thiourea carbon (an oxo or thioxo atom and two nitrogens)
// or an amidine carbon (an imino nitrogen, an amino nitrogen and one carbon): the amides of
// carbonic acid and the imidamides rank below a carbothioamide as below the carboxamide of its
// oxygen copy, which cites them as its prefixes ("piperidine-1-carbothioamido",
// "amino(hydroxyimino)methyl").
bool IsUreaOrAmidineCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    int chalcogen = 0, imino = 0, amino = 0, carbons = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int e = ElementOf(mol, x), order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (mol.GetAtom(x)->GetCharge() != 0)
            return false;
        if ((e == 8 || e == 16) && order == 2 && vrNatch(mol, x) == 1)
            ++chalcogen;
        else if (e == 7 && order == 2 && !vrIsAtomInRing(mol, x))
            ++imino;
        else if (e == 7 && order == 1)
            ++amino;
        else if (e == 6 && order == 1)
            ++carbons;
        else if (e != 1)
            return false;
    }
    return (chalcogen == 1 && amino == 2 && imino == 0 && carbons == 0) ||
        (imino == 1 && amino == 1 && carbons == 1 && chalcogen == 0);
}

// Whether a hyphen outside marks at `at` opens a locant: a digit or an italic element letter.
bool OpensLocant(const std::string& name, size_t at)
{
    return at + 1 < name.size() &&
        (std::isdigit(static_cast<unsigned char>(name[at + 1])) != 0 || name.compare(at + 1, 3, "<i>") == 0);
}

// The items of a substitutive name, each its locants and its prefix, the last one with the
// parent after it: "2-(benzylamino)", "2-imino", "<i>N</i>-phenylethanamide". Empty where
// the marks do not pair up.
std::vector<std::string> LocantItems(const std::string& name)
{
    std::vector<std::string> items;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}') {
            if (--depth < 0)
                return {};
        } else if (c == '-' && depth == 0 && i > start && OpensLocant(name, i)) {
            // A hyphen between locants and their prefix stands after a locant.
            const char before = name[i - 1];
            if (before == ')' || before == ']' || std::isalpha(static_cast<unsigned char>(before)) != 0) {
                items.push_back(name.substr(start, i - start));
                start = i + 1;
            }
        }
    }
    if (depth != 0)
        return {};
    items.push_back(name.substr(start));
    return items;
}

// The prefix of an item without its locants ("(benzylamino)" of "2-(benzylamino)"); empty
// where it has none.
std::string ItemPrefix(const std::string& item)
{
    size_t at = 0;
    while (at < item.size()) {
        if (item.compare(at, 3, "<i>") == 0) {
            const size_t end = item.find("</i>", at);
            if (end == std::string::npos)
                return {};
            at = end + 4;
        } else if (std::isdigit(static_cast<unsigned char>(item[at])) != 0 || item[at] == ',' || item[at] == '\'') {
            ++at;
        } else {
            break;
        }
    }
    return at < item.size() && item[at] == '-' ? item.substr(at + 1) : std::string();
}

// The letters a prefix is put in order by: a simple one's multiplier does not count
// ("dimethyl" under m), a compound one's first letter does ("(dimethylamino)" under d).
std::string OrderLetters(const std::string& prefix)
{
    if (!prefix.empty() && (prefix[0] == '(' || prefix[0] == '['))
        return SNLettersOfCompoundPrefix(prefix);
    for (const char* multiplier : {"tetrakis", "tris", "bis", "tetra", "tri", "di"})
        if (prefix.rfind(multiplier, 0) == 0 && prefix.size() > std::strlen(multiplier) &&
            (prefix[std::strlen(multiplier)] == '(' || prefix[std::strlen(multiplier)] == '['))
            return SNLettersOfCompoundPrefix(prefix.substr(std::strlen(multiplier)));
    for (const char* multiplier : {"tetra", "tri", "di"})
        if (prefix.rfind(multiplier, 0) == 0)
            return SNLettersOfCompoundPrefix(prefix.substr(std::strlen(multiplier)));
    return SNLettersOfCompoundPrefix(prefix);
}

// The closing mark that pairs with the opening one at `open`; npos where there is none.
size_t MatchingClose(const std::string& text, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        depth += text[i] == '(' || text[i] == '[' ? 1 : text[i] == ')' || text[i] == ']' ? -1 : 0;
        if (depth == 0)
            return i;
    }
    return std::string::npos;
}

// Where the prefix ends that the last item puts in front of its amide parent: after its
// enclosing marks (a multiplier before them), or after the "yl" of a simple group word; npos
// where the parent cannot be told apart. The parent is a chain's or a ring's whose name begins
// as these do ("ethanamide", "propanamide", "benzamide").
size_t GluedPrefixEnd(const std::string& prefix)
{
    size_t at = 0;
    for (const char* multiplier : {"tetrakis", "tris", "bis", "tetra", "tri", "di"})
        if (prefix.rfind(multiplier, 0) == 0) {
            at = std::strlen(multiplier);
            break;
        }
    size_t end = std::string::npos;
    if (at < prefix.size() && (prefix[at] == '(' || prefix[at] == '[')) {
        if (const size_t close = MatchingClose(prefix, at); close != std::string::npos)
            end = close + 1;
    } else if (const size_t yl = prefix.find("yl", at); yl != std::string::npos) {
        end = yl + 2;
    }
    if (end == std::string::npos || end >= prefix.size())
        return std::string::npos;
    for (const char* stem : {"meth", "eth", "prop", "but", "pent", "hex", "hept", "oct", "non", "dec", "acet", "benz",
                             "cyclo", "naphth", "pyr", "thioph", "fur"})
        if (prefix.compare(end, std::strlen(stem), stem) == 0)
            return end;
    return std::string::npos;
}

// The acyl word of the thioamide's carbon with its own groups, from the thioamide of that acid
// alone ("ethanethioyl", "benzenecarbothioyl", "4-chlorobenzene-1-carbothioyl"); empty where
// that thioamide has no such name.
std::string ThioacylWord(const vrMolecule& mol, const Group& group)
{
    // The acid's own thioamide may sit beside another amide as the whole one did, whose road
    // would ask for its acyl word again, on and on: the word is not sought within its own search.
    static thread_local bool seeking = false;
    if (seeking)
        return {};
    struct Seeking {
        Seeking() { seeking = true; }
        ~Seeking() { seeking = false; }
    } guard;
    int nitrogen = -1;
    for (int a = group.atoms.NextMem(-1); a >= 0; a = group.atoms.NextMem(a))
        if (ElementOf(mol, a) == 7)
            nitrogen = a;
    if (nitrogen < 0)
        return {};
    vrSet stop;
    stop.SetMem(nitrogen);
    vrSet kept = vrPath_AA(mol, group.carbon, stop);
    kept.SetMem(nitrogen);
    const std::string amide = SNNameChangedCopyOrEmpty(mol, kept, {}, false);
    for (const char* ending : {"carbothioamide", "thioamide"})
        if (EndsWith(amide, ending) && amide.find_first_of("%<( ") == std::string::npos)
            return amide.substr(0, amide.size() - std::strlen("amide")) + "yl";
    return {};
}

// The thioamide's nitrogen holds an amide's carbonyl carbon too: the two make an imide.
bool OnAmideNitrogen(const vrMolecule& mol, const Group& group)
{
    for (int a = group.atoms.NextMem(-1); a >= 0; a = group.atoms.NextMem(a)) {
        if (ElementOf(mol, a) != 7)
            continue;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int c = vrAatch(mol, a, k);
            if (c == group.carbon || ElementOf(mol, c) != 6)
                continue;
            for (int j = 0; j < vrNatch(mol, c); ++j)
                if (ElementOf(mol, vrAatch(mol, c, j)) == 8 && SNBondOrder(mol, vrBatch(mol, c, j)) == 2)
                    return true;
        }
    }
    return false;
}

// A parent or group word with no prefix of its own: letters, and one locant set before its
// ending ("ethyl", "propan-2-yl", "benzamide", "butane-1,4-diamide").
bool PlainWord(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::islower(static_cast<unsigned char>(text[i])))
        ++i;
    if (i == 0)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != '-')
        return false;
    size_t j = i + 1;
    while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == ','))
        ++j;
    if (j == i + 1 || j + 1 >= text.size() || text[j] != '-')
        return false;
    for (size_t k = j + 1; k < text.size(); ++k)
        if (!std::islower(static_cast<unsigned char>(text[k])))
            return false;
    return true;
}

// The copy's imidoyl group on an amino nitrogen that is the one prefix of its group or of the
// parent ("N-(2-((1-iminopropyl)amino)ethyl)benzamide", "4-((1-iminoethyl)amino)benzamide"):
// the thioacyl word takes its place ("N-(2-((propanethioyl)amino)ethyl)benzamide"). As the one
// prefix there it keeps its place in the order. Empty where the copy has no such word.
std::string ThioacylaminoInGroupWord(const vrMolecule& mol, const Group& group, const std::string& copyName)
{
    // A chain's imidoyl word ("(1-iminopropyl)") or a ring's ("(imino(phenyl)methyl)").
    const size_t chain = copyName.find("(1-imino");
    const size_t at = chain != std::string::npos ? chain : copyName.find("(imino(");
    if (at == std::string::npos || at < 3 || copyName[at - 1] != '(' || copyName[at - 2] != '-' ||
        Occurrences(copyName, "imino") != 1 || OnAmideNitrogen(mol, group))
        return {};
    const size_t close = MatchingClose(copyName, at);
    if (close == std::string::npos || copyName.compare(close + 1, 6, "amino)") != 0 ||
        (chain == std::string::npos && copyName.compare(close - 7, 7, ")methyl") != 0))
        return {};
    // The locant before it opens its group ("(2-((...)amino)ethyl)") or the name.
    size_t start = at - 2;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(copyName[start - 1])))
        --start;
    if (start == at - 2 || (start > 0 && copyName[start - 1] != '('))
        return {};
    const size_t groupClose = start == 0 ? copyName.size() : MatchingClose(copyName, start - 1);
    const size_t word = close + 7;
    if (groupClose == std::string::npos || word >= groupClose || !PlainWord(copyName.substr(word, groupClose - word)))
        return {};
    const std::string acyl = ThioacylWord(mol, group);
    if (acyl.empty())
        return {};
    return copyName.substr(0, at) + "(" + acyl + ")" + copyName.substr(close + 1);
}

// A thioamide C(=S)N on the chain or ring of an amide, which outranks it: the copy with the
// sulfur drawn as an imino nitrogen keeps the amide as its principal group, and its imino
// prefix gives way to thioxo in its own place of the order ("2-(benzylamino)-<i>N</i>-phenyl-
// 2-thioxoacetamide"), a bare carbamimidoyl group to carbamothioyl. False where the copy does
// not cite the imino group alone or the parent cannot be told apart from the last prefix.
bool ThioamideBesideAmideFromIminoCopy(const vrMolecule& mol, const Group& group, std::string& name)
{
    // The amidine of the copy ranks against carboxamides as the thioamide does; a urea,
    // carbamate or other carbonic derivative beside it would not. Without another amide the
    // copy's amidine is its principal group and cites no imino prefix: no copy is named.
    int amides = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (a == group.carbon || AcidFamilyRank(mol, a) > Rank(Kind::Amide))
            continue;
        int oxo = 0, amino = 0, others = 0;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int e = ElementOf(mol, x), order = SNBondOrder(mol, vrBatch(mol, a, k));
            oxo += e == 8 && order == 2 ? 1 : 0;
            amino += e == 7 && order == 1 ? 1 : 0;
            others += e != 1 && e != 6 && !(e == 8 && order == 2) && !(e == 7 && order == 1) ? 1 : 0;
        }
        if (oxo != 1 || amino != 1 || others != 0)
            return false;
        ++amides;
    }
    if (amides == 0)
        return false;
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    const std::string copyName = SNNameChangedCopyOrEmpty(mol, all, {{group.sulfurs.NextMem(-1), 7}});
    if (copyName.empty() || copyName[0] == '%' || !EndsWith(copyName, "amide") ||
        copyName.find(' ') != std::string::npos || Occurrences(copyName, "imi") != 1)
        return false;
    if (Occurrences(copyName, "carbamimidoyl") == 1) {
        const size_t at = copyName.find("carbamimidoyl");
        // Only the bare group: the amidine's nitrogens are not the thioamide's.
        if (at > 0 && copyName[at - 1] != '-' && copyName[at - 1] != '(' && copyName[at - 1] != ')')
            return false;
        name = copyName.substr(0, at) + "carbamothioyl" + copyName.substr(at + std::strlen("carbamimidoyl"));
        return true;
    }
    if (const std::string nested = ThioacylaminoInGroupWord(mol, group, copyName); !nested.empty()) {
        name = nested;
        return true;
    }
    std::vector<std::string> items = LocantItems(copyName);
    // A parent that cites locants of its own ("thiophene-2-carboxamide", "but-2-enamide") would
    // be cut into items; only those without are taken.
    if (items.empty())
        return false;
    for (const char* suffix : {"carboxamide", "dicarboxamide", "tricarboxamide", "amide", "diamide", "triamide",
                               "enamide", "ynamide", "dienamide", "enediamide", "ynediamide"})
        if (ItemPrefix(items.back()) == suffix)
            return false;
    // The item that cites the imino group, and the prefix that takes its place: thioxo for a bare
    // imino prefix, "(methylcarbamothioyl)" for the amidine carbon's "(imino(methylamino)methyl)"
    // or "((dimethylamino)(imino)methyl)".
    size_t target = items.size(), oldLength = 0;
    std::string replacement;
    for (size_t i = 0; i < items.size() && target == items.size(); ++i) {
        const std::string prefix = ItemPrefix(items[i]);
        std::string amino;
        if (items[i].rfind("<i>N</i>-(", 0) == 0 && prefix.find("imin") != std::string::npos) {
            // The thioacyl group on the amide's nitrogen (an imide): its acyl word, from the
            // thioamide of its own acid ("ethanethioamide" gives "ethanethioyl").
            // Only where the thioamide's nitrogen is the amide's: an imino group further out
            // on that prefix ("(2-((1-iminopropyl)amino)ethyl)") is no imide, and its chain would
            // be lost.
            const size_t close = MatchingClose(prefix, 0);
            const std::string acyl =
                close == std::string::npos || !OnAmideNitrogen(mol, group) ? std::string() : ThioacylWord(mol, group);
            if (acyl.empty())
                return false;
            replacement = "(" + acyl + ")";
            oldLength = close + 1;
            target = i;
            break;
        }
        if (prefix.rfind("imino", 0) == 0 && (prefix.size() == 5 || i + 1 == items.size())) {
            replacement = "thioxo";
            oldLength = 5;
        } else if (prefix.rfind("(imino(", 0) == 0) {
            const size_t close = MatchingClose(prefix, 6);
            if (close == std::string::npos || prefix.compare(close + 1, 7, "methyl)") != 0)
                return false;
            amino = prefix.substr(7, close - 7);
            oldLength = close + 8;
        } else if (prefix.rfind("((", 0) == 0 && prefix.find("(imino)methyl)") != std::string::npos) {
            const size_t close = MatchingClose(prefix, 1);
            if (close == std::string::npos || prefix.compare(close + 1, 14, "(imino)methyl)") != 0)
                continue;
            amino = prefix.substr(2, close - 2);
            oldLength = close + 15;
        } else {
            continue;
        }
        if (replacement.empty()) {
            // The thioamide's nitrogen with its groups.
            if (!EndsWith(amino, "amino") || amino.size() == 5)
                return false;
            replacement = "(" + amino.substr(0, amino.size() - 5) + "carbamothioyl)";
        }
        target = i;
    }
    if (target == items.size())
        return false;
    const std::string oldPrefix = ItemPrefix(items[target]);
    const std::string locants = items[target].substr(0, items[target].size() - oldPrefix.size() - 1);
    if (locants.find_first_not_of("0123456789") != std::string::npos && locants != "<i>N</i>")
        return false;
    const std::string item = locants + "-" + replacement;
    const std::string key = OrderLetters(replacement);
    const bool glued = target + 1 == items.size();
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(target));
    if (glued) {
        // It stood last, in front of the parent: the others keep their order before it.
        const std::string parent = oldPrefix.substr(oldLength);
        if (parent.empty() || !std::isalpha(static_cast<unsigned char>(parent[0])))
            return false;
        size_t at = 0;
        while (at < items.size() && OrderLetters(ItemPrefix(items[at])) < key)
            ++at;
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), item);
        items.back() += parent;
    } else {
        size_t at = target;
        while (at + 1 < items.size() && OrderLetters(ItemPrefix(items[at])) < key)
            ++at;
        const std::string last = ItemPrefix(items.back());
        if (at + 1 == items.size() && OrderLetters(last) < key) {
            // After the last prefix, in front of the parent.
            const size_t end = GluedPrefixEnd(last);
            if (end == std::string::npos || end >= last.size() || OrderLetters(last.substr(0, end)) >= key)
                return false;
            const std::string head = items.back().substr(0, items.back().size() - last.size() + end);
            const std::string parent = last.substr(end);
            if (!std::isalpha(static_cast<unsigned char>(parent[0])))
                return false;
            items.back() = head;
            items.push_back(item + parent);
        } else {
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), item);
        }
    }
    name.clear();
    for (size_t i = 0; i < items.size(); ++i)
        name += (i ? "-" : "") + items[i];
    return true;
}

// Whether every thioamide group is a thioacyl group on an open-chain NH that holds another group,
// R-C(=S)-NH-R', beside a group of the acid family that outranks the thioamides (a free acid, an
// oxygen amide): they are then the senior group's "(phenyl(thioxo)methyl)amino" prefixes or its
// amide's N-prefixes, which the general assembly cites as it cites one of them
// ("<i>N</i>-(phenyl(thioxo)methyl)-DL-alanine").
// Whether every group is a thioacyl group R-C(=S)-NH-R' on an open-chain NH between carbons;
// their carbons go into `carbons`.
bool PlainThioacylAminoGroups(const vrMolecule& mol, const std::vector<Group>& groups, vrSet& carbons)
{
    for (const Group& g : groups) {
        if (g.kind != Kind::Amide || g.sulfurs.Count() != 1 || g.imino >= 0 || g.outerNitrogen >= 0 ||
            vrNatch(mol, g.carbon) != 3)
            return false;
        int nitrogen = -1, carbon = -1;
        for (int k = 0; k < 3; ++k) {
            const int x = vrAatch(mol, g.carbon, k);
            const int order = SNBondOrder(mol, vrBatch(mol, g.carbon, k));
            if (ElementOf(mol, x) == 7 && order == 1)
                nitrogen = x;
            else if (ElementOf(mol, x) == 6 && order == 1)
                carbon = x;
        }
        if (nitrogen < 0 || carbon < 0 || vrIsAtomInRing(mol, nitrogen) || mol.GetAtom(nitrogen)->GetCharge() != 0 ||
            snatoms::HydrogenCount(mol, nitrogen) != 1 || vrNatch(mol, nitrogen) != 2)
            return false;
        const int beyond = vrOtherAtom(mol, nitrogen, g.carbon, nullptr);
        if (beyond < 0 || ElementOf(mol, beyond) != 6)
            return false;
        carbons.SetMem(g.carbon);
    }
    return true;
}

// Thioacyl groups on open-chain NH beside a ring or ammonium cation, which outranks them: the
// cation's "(phenyl(thioxo)methyl)amino" prefixes, which the general assembly cites.
bool ThioacylAminoBesideCation(const vrMolecule& mol, const std::vector<Group>& groups)
{
    vrSet carbons;
    if (!PlainThioacylAminoGroups(mol, groups, carbons))
        return false;
    bool cation = false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (mol.GetAtom(a)->GetCharge() == 0 || IsNitroAtom(mol, a))
            continue;
        if (!SNIsOniumCationOutsideHydrazide(mol, a, -1))
            return false;
        cation = true;
    }
    return cation;
}

bool ThioacylAminoPrefixesOnly(const vrMolecule& mol, const std::vector<Group>& groups)
{
    vrSet carbons;
    if (!PlainThioacylAminoGroups(mol, groups, carbons))
        return false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (mol.GetAtom(a)->GetCharge() != 0 && !IsNitroAtom(mol, a))
            return false;
        if (!carbons.IsMem(a) && AcidFamilyRank(mol, a) <= Rank(Kind::Amide)) {
            // An oxygen acid, ester or amide: no sulfur, selenium or tellurium on its carbon.
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (const int e = ElementOf(mol, vrAatch(mol, a, k)); e == 16 || e == 34 || e == 52)
                    return false;
            return true;
        }
    }
    return false;
}

}  // namespace

bool SNNameThioAnalogue(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (ThioEsterOrAnion(mol, name))
        return true;
    Group group;
    int found = 0;
    std::vector<Group> groups;
    for (int c = 0; c < mol.GetNA(); ++c) {
        Group candidate;
        int oxygens = 0;
        if (ElementOf(mol, c) == 6 && ReadCentre(mol, c, candidate, oxygens) &&
            (candidate.sulfurs.Count() > 0 || candidate.imino >= 0)) {
            group = candidate;
            groups.push_back(candidate);
            ++found;
        }
    }
    if (found == 0)
        return false;
    // Thioacyl groups on ring nitrogens are thiones, not amides ("1-(piperidin-1-yl)ethane-1-
    // thione"): several of them the assembly names as it names ketones, multiplied or with the
    // senior one's prefixes ("2,2'-(naphthalene-1,4-diyl)bis(1-morpholinoethane-1-thione)").
    if (found > 1 && std::all_of(groups.begin(), groups.end(), [&](const Group& g) {
            if (g.kind != Kind::Amide || g.sulfurs.Count() != 1 || g.imino >= 0 || g.outerNitrogen >= 0)
                return false;
            for (int n = g.atoms.NextMem(-1); n >= 0; n = g.atoms.NextMem(n))
                if (ElementOf(mol, n) == 7)
                    return vrIsAtomInRing(mol, n) && mol.GetAtom(n)->GetCharge() == 0;
            return false;
        }))
        return false;
    if (found >= 2 && ThioacylAminoPrefixesOnly(mol, groups))
        return false;
    if (ThioacylAminoBesideCation(mol, groups))
        return false;
    if (found == 2 && ThioamidePair(mol, groups, name))
        return true;
    // Two analogue groups need multiplied infixes ("bis(thioamide)"); a charged or counted
    // structure, another acid-family group or an acyl group on the amide's nitrogen (an imide)
    // takes other names.
    if (found > 1 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        ThrowSNUnsupported(found > 1 ? "several thio acid, thioamide or imidic acid groups" : kUnsupportedThioAnalogue);
    // A ring N-oxide is named in the oxygen copy as the oxide term ("pyridine-4-carboxamide 1-oxide").
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetCharge() != 0 && !SNIsRingNitrogenOxideAtom(mol, a) && !IsNitroAtom(mol, a))
            ThrowSNUnsupported(kUnsupportedThioAnalogue);
    if (group.kind == Kind::Amide && group.sulfurs.Count() == 1 && group.outerNitrogen < 0 &&
        SNCarboxylicAcidOrEsterBesides(mol, group.carbon)) {
        if (ThioamidePrefixFromCopy(mol, group, name))
            return true;
        // A thioacyl group on an open-chain NH beside a free acid: the acid's prefix, which the
        // general assembly cites.
        if (SNHasFreeCarboxylicAcid(mol) && ThioacylAminoPrefixesOnly(mol, {group}))
            return false;
        ThrowSNUnsupported("a thioamide beside a carboxylic acid or ester, other than a carbamothioyl group on a ring");
    }
    // Another group of the acid family that the analogue does not outrank.
    if (group.kind == Kind::Amide && group.sulfurs.Count() == 1 && group.outerNitrogen < 0 &&
        ThioamideBesideAmideFromIminoCopy(mol, group, name))
        return true;
    // A carbohydrazide ranks below the amides, the thioamide's oxygen copy naming it as its prefix.
    const vrSet hydrazides = group.kind == Kind::Amide ? SNCarbohydrazideCarbons(mol) : vrSet();
    // A carbothioamide whose nitrogen holds carbons or hydrogen alone outranks the hydrazides,
    // ureas and amidines as its copy's carboxamide does; a thiohydrazide's or thiohydroxamic
    // acid's copy ranks otherwise and is left to their roads.
    const bool plainThioamide =
        group.kind == Kind::Amide && group.sulfurs.Count() == 1 && group.outerNitrogen < 0 && group.imino < 0 && [&] {
            for (int n = group.atoms.NextMem(-1); n >= 0; n = group.atoms.NextMem(n))
                if (ElementOf(mol, n) == 7)
                    for (int k = 0; k < vrNatch(mol, n); ++k)
                        if (const int y = vrAatch(mol, n, k);
                            y != group.carbon && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1)
                            return false;
            return true;
        }();
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != group.carbon && AcidFamilyRank(mol, a) <= Rank(group.kind) &&
            !(group.kind == Kind::Amide && IsCarbamoylOnAmideNitrogen(mol, a, group)) && !hydrazides.IsMem(a) &&
            !(plainThioamide && (SNIsOpenHydrazideCarbon(mol, a) || IsUreaOrAmidineCarbon(mol, a)))) {
            // An acid halide or an amide outranks a thioamide or thiohydrazide on a ring as an
            // acid does: its prefix ("4-carbamothioylbenzoyl chloride",
            // "4-(hydrazinecarbonothioyl)benzamide").
            if (group.kind == Kind::Amide && group.sulfurs.Count() == 1 && group.outerNitrogen < 0 && group.imino < 0 &&
                ThioamidePrefixFromCopy(mol, group, name))
                return true;
            // An N-substituted imidic acid beside another acid is most often an amide drawn as
            // its tautomer (a peptide drawn so at every link).
            ThrowSNUnsupported(
                group.iminoGroup >= 0 ? "an imidic acid carbon (an amide drawn as its N=C-OH tautomer) in this position"
                    : group.kind == Kind::Acid ? "a thio, imidic or hydrazonic acid beside another acid group"
                    : group.kind == Kind::Amide
                    ? "a thioamide or thiohydrazide beside an amide or acid group it does not outrank"
                    : "a thioaldehyde beside an acid, amide, nitrile or aldehyde group");
        }
    SNElementChanges oxygens;
    for (int s = group.sulfurs.NextMem(-1); s >= 0; s = group.sulfurs.NextMem(s))
        oxygens.emplace_back(s, 8);
    if (group.imino >= 0)
        oxygens.emplace_back(group.imino, 8);
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    // The hydrazone's outer nitrogen is left out of the oxygen copy.
    if (group.outerNitrogen >= 0)
        all.SetMem(group.outerNitrogen, false);
    // So is the group on an imidic acid's nitrogen: its N-prefix is cited in one alphabetical
    // order with the acid's own prefixes ("N-phenylethanimidic acid").
    if (group.iminoGroup >= 0) {
        const vrSet nGroup = vrPath_AA(mol, group.iminoGroup, vrMakeSet(group.imino));
        if (nGroup.IsMem(group.carbon) || group.kind != Kind::Acid)
            ThrowSNUnsupported(kUnsupportedThioAnalogue);
        all -= nGroup;
        const auto copy = SNChangedCopy(mol, all, oxygens);
        const std::string word = Rewrite(mol, SNNameCopy(*copy, false), group);
        name = SNNameWithNPrefixes(mol, group.imino, {group.iminoGroup}, vrMakeSet(group.imino), *copy, false, word,
                                   kUnsupportedThioAnalogue);
        return true;
    }
    const std::string oxygenName = OxygenCopyName(mol, all, oxygens);
    // An amide on a ring nitrogen is named as a ketone ("1-(piperidin-1-yl)ethan-1-one"), its
    // analogue as the thione. The ending is the group's only where no other carbon carries a
    // double bond to a heteroatom; beside a ketone, which outranks the thione, the assembly names
    // the group as its prefix ("2-morpholino-2-thioxoethyl", "piperidine-1-carbothioyl").
    if (group.kind == Kind::Amide && group.sulfurs.Count() == 1 && EndsWith(oxygenName, "one")) {
        for (int c = 0; c < mol.GetNA(); ++c) {
            if (c == group.carbon || ElementOf(mol, c) != 6)
                continue;
            for (int k = 0; k < vrNatch(mol, c); ++k)
                if (ElementOf(mol, vrAatch(mol, c, k)) != 6 && SNBondOrder(mol, vrBatch(mol, c, k)) > 1 &&
                    !IsParentHeteroatom(mol, vrAatch(mol, c, k)))
                    return false;
        }
        std::string stem = oxygenName.substr(0, oxygenName.size() - 3);
        std::string locant;
        if (EndsWith(stem, "-")) {
            const size_t open = stem.rfind('-', stem.size() - 2);
            if (open == std::string::npos)
                ThrowSNUnsupported(kUnsupportedThioAnalogue);
            locant = stem.substr(open);
            stem.resize(open);
            if (locant.find_first_not_of("-0123456789") != std::string::npos)
                ThrowSNUnsupported(kUnsupportedThioAnalogue);
        }
        if (!EndsWith(stem, "n"))
            ThrowSNUnsupported(kUnsupportedThioAnalogue);
        name = stem + "e" + locant + "thione";
        return true;
    }
    // Nitriles and aldehydes rank below the group's class; a carbothioamide's copy leaves the
    // hydrazides, plain ureas and amidines to its carboxamide, but a semicarbazide's road may take
    // its urea carbon as the parent instead.
    auto junior = [&](int a) {
        if (AcidFamilyRank(mol, a) > Rank(group.kind) ||
            (group.kind == Kind::Amide && IsCarbamoylOnAmideNitrogen(mol, a, group)))
            return true;
        if (!plainThioamide)
            return false;
        if (hydrazides.IsMem(a) || SNIsOpenHydrazideCarbon(mol, a))
            return true;
        if (!IsUreaOrAmidineCarbon(mol, a))
            return false;
        // A semicarbazide's carboxamide ranks with the group's, on a hydrazine chain that the
        // group's ring or chain outranks: the copy's own carboxamide is its suffix unless the
        // copy's name ends in the hydrazine's or a methanamide's (a formamide's copy may be
        // named on the urea carbon).
        const bool onCarbon = [&] {
            for (int k = 0; k < vrNatch(mol, group.carbon); ++k)
                if (ElementOf(mol, vrAatch(mol, group.carbon, k)) == 6)
                    return true;
            return false;
        }();
        if (onCarbon && !EndsWith(oxygenName, "hydrazine-1-carboxamide") &&
            !EndsWith(oxygenName, "hydrazinecarboxamide") && !EndsWith(oxygenName, "semicarbazide") &&
            !EndsWith(oxygenName, "hydrazine-1-carbothioamide") && !EndsWith(oxygenName, "methanamide") &&
            !EndsWith(oxygenName, "urea"))
            return true;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (const int n = vrAatch(mol, a, k); ElementOf(mol, n) == 7 && !vrIsAtomInRing(mol, n))
                for (int j = 0; j < vrNatch(mol, n); ++j)
                    if (ElementOf(mol, vrAatch(mol, n, j)) == 7)
                        return false;
        return true;
    };
    if (!CopySuffixIsGroup(mol, all, oxygens, group, junior))
        ThrowSNUnsupported("a thioamide or thiohydrazide whose oxygen copy names another group as its suffix");
    try {
        name = Rewrite(mol, oxygenName, group);
    } catch (const SNException& e) {
        // The copy's suffix is a senior group of another element (a sulfonamide): the group on
        // a ring is its prefix there.
        if (e.m_code == 1240 || group.kind != Kind::Amide || group.sulfurs.Count() != 1 || group.imino >= 0 ||
            !ThioamidePrefixFromCopy(mol, group, name))
            throw;
    }
    return true;
}

// Hydrazides whose outer nitrogen carries the acyl group of the same acid, R-C(=O)-NH-NH-C(=O)-R:
// the hydrazide of the acid with that acyl group as its N'-prefix ("N'-benzoylbenzohydrazide",
// "N'-acetylacetohydrazide"). Unlike acids would need a choice between the two hydrazides, and
// are left to the other roads.
namespace {

// The carbon group on the diacyl hydrazine's nitrogen n besides the acyl carbon c and the other
// nitrogen, one carbon on a single bond holding no heteroatom on a multiple bond outside its ring
// (an alkyl or aryl N-prefix: "N-ethyl"), with n's three bonds; -1 for any other.
int DiacylNitrogenGroup(const vrMolecule& mol, int n, int c)
{
    int group = -1, nitrogens = 0;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        if (x == c)
            continue;
        if (ElementOf(mol, x) == 7) {
            ++nitrogens;
            continue;
        }
        if (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1 || group >= 0)
            return -1;
        for (int j = 0; j < vrNatch(mol, x); ++j)
            if (const int y = vrAatch(mol, x, j); ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1 &&
                SNBondOrder(mol, vrBatch(mol, x, j)) != 1 && !vrIsBondInRing(mol, vrBatch(mol, x, j)))
                return -1;
        group = x;
    }
    return nitrogens == 1 ? group : -1;
}

// The hydrazide nitrogen of an acyl carbon outside rings: a terminal oxo oxygen, one carbon or
// hydrogen arm and an NH nitrogen outside rings, or one with a carbon N-prefix, or -1.
int DiacylHydrazineNitrogen(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return -1;
    int oxo = 0, arms = vrNumImplicitHydrogens(mol, c), nitrogen = -1;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++oxo;
        else if (ElementOf(mol, x) == 6 && order == 1)
            ++arms;
        else if (ElementOf(mol, x) == 7 && order == 1 && !vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 &&
                 ((vrNatch(mol, x) == 2 && vrNumImplicitHydrogens(mol, x) == 1) ||
                  (vrNatch(mol, x) == 3 && vrNumImplicitHydrogens(mol, x) == 0 && DiacylNitrogenGroup(mol, x, c) >= 0)))
            nitrogen = x;
        else if (ElementOf(mol, x) != 1)
            return -1;
    }
    return oxo == 1 && arms == 1 ? nitrogen : -1;
}

// The nitrogen of the hydrazine on the nitrogen n beside the acyl carbon c, or -1.
int DiacylPartnerNitrogen(const vrMolecule& mol, int n, int c)
{
    int partner = -1;
    for (int k = 0; k < vrNatch(mol, n); ++k)
        if (const int x = vrAatch(mol, n, k); x != c && ElementOf(mol, x) == 7)
            partner = partner < 0 ? x : -2;
    return partner >= 0 ? partner : -1;
}

// The two acyl carbons on the two nitrogens of one N-N bond, and those nitrogens; false where
// the molecule has not exactly two such. With `others`, further acyl carbons on hydrazine
// nitrogens may stand elsewhere (an acylhydrazinyl or acylhydrazone group), each there with its
// nitrogen, where one pair alone shares an N-N bond.
bool DiacylHydrazineAtoms(const vrMolecule& mol, std::array<int, 2>& carbons, std::array<int, 2>& nitrogens,
                          std::vector<std::array<int, 2>>* others)
{
    std::vector<std::array<int, 2>> found;
    for (int c = 0; c < mol.GetNA(); ++c) {
        const int n = DiacylHydrazineNitrogen(mol, c);
        if (n < 0 || DiacylPartnerNitrogen(mol, n, c) < 0)
            continue;
        if (!others && found.size() == 2)
            return false;
        found.push_back({c, n});
    }
    int pairs = 0;
    for (size_t i = 0; i < found.size(); ++i)
        for (size_t j = i + 1; j < found.size(); ++j)
            if (SNFindBond(mol, found[i][1], found[j][1]) >= 0 && ++pairs == 1) {
                carbons = {found[i][0], found[j][0]};
                nitrogens = {found[i][1], found[j][1]};
            }
    if (pairs != 1)
        return false;
    if (others)
        for (const auto& entry : found)
            if (entry[0] != carbons[0] && entry[0] != carbons[1])
                others->push_back(entry);
    // One carbon N-prefix at most: a group on each nitrogen is not weighed here.
    return carbons[1] >= 0 && SNFindBond(mol, nitrogens[0], nitrogens[1]) >= 0 &&
        vrNatch(mol, nitrogens[0]) + vrNatch(mol, nitrogens[1]) <= 5;
}

// Of the two unlike acyl groups of a diacyl hydrazine, the one (0 or 1) whose carbon sits on the
// senior parent: a ring before a chain; of two ring systems the nitrogenous one, else the one
// with the earlier heteroatom (O, S, Se, Te, others), then more rings, then more ring atoms.
// -1 where these do not decide.
int DiacylHydrazineRingHalf(const vrMolecule& mol, const std::array<int, 2>& carbons,
                            const std::array<int, 2>& nitrogens)
{
    const vrRingInfo* rings = vrGetRingInfo(mol);
    std::array<std::array<int, 5>, 2> keys{};
    for (size_t i = 0; i < 2; ++i)
        for (int k = 0; k < vrNatch(mol, carbons[i]); ++k) {
            const int x = vrAatch(mol, carbons[i], k);
            if (x == nitrogens[i] || ElementOf(mol, x) != 6 || !vrIsAtomInRing(mol, x))
                continue;
            const int block = rings ? rings->GetAtomsRBlock(x) : -1;
            if (block < 0)
                return -1;
            const vrSet atoms = rings->GetRBlocksAtoms(block);
            int nitrogen = 0, hetero = 0;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
                const int e = ElementOf(mol, a);
                nitrogen = nitrogen || e == 7;
                const int rank = e == 8 ? 5 : e == 16 ? 4 : e == 34 ? 3 : e == 52 ? 2 : e != 6 && e != 7 ? 1 : 0;
                hetero = std::max(hetero, rank);
            }
            keys[i] = {1, nitrogen, nitrogen ? 0 : hetero, rings->GetRBlocksRings(block, vrRingInfo::kSSSR).Count(),
                       atoms.Count()};
        }
    if (keys[0] == keys[1])
        return -1;
    return keys[0] > keys[1] ? 0 : 1;
}

// The parent word at the end of the hydrazide's name on the acyl carbon c: "benzohydrazide", or
// the bare name of the ring block the carbon sits on with its locant and "-carbohydrazide"
// ("pyridine-3-carbohydrazide"); empty where the name ends otherwise.
std::string DiacylHydrazideParentWord(const vrMolecule& mol, int c, int n, const std::string& hydrazide)
{
    if (EndsWith(hydrazide, "benzohydrazide"))
        return "benzohydrazide";
    const vrRingInfo* rings = vrGetRingInfo(mol);
    for (int k = 0; k < vrNatch(mol, c) && rings; ++k) {
        const int x = vrAatch(mol, c, k);
        if (x == n || !vrIsAtomInRing(mol, x))
            continue;
        const int block = rings->GetAtomsRBlock(x);
        if (block < 0)
            return {};
        // Only its text is matched: the block is named flat, as a copy of it keeps no centre that
        // the acyl group made.
        const std::string bare = SNNameCopy(*SNWithoutStereo(*SNChangedCopy(mol, rings->GetRBlocksAtoms(block))), true);
        if (bare.empty() || bare[0] == '%' || bare.find_first_of(" ") != std::string::npos)
            return {};
        const std::string end = "-carbohydrazide";
        const size_t at = hydrazide.rfind(bare);
        if (at == std::string::npos || at == 0 || !EndsWith(hydrazide, end))
            return {};
        const std::string locant = hydrazide.substr(at + bare.size(), hydrazide.size() - end.size() - at - bare.size());
        if (locant.size() < 2 || locant[0] != '-' || locant.find_first_not_of("0123456789", 1) != std::string::npos)
            return {};
        return hydrazide.substr(at);
    }
    return {};
}

}  // namespace

bool SNNameDiacylHydrazineWithStereo(const vrMolecule& prepared, std::string& name)
{
    // The acids' units of a diacyl hydrazine, each holding one C=C that takes a descriptor and the
    // molecule no other stereo element: alike descriptors are cited in each unit ("bis((<i>Z</i>)-
    // 4-oxobut-2-enoic acid)"), unlike ones in front at primed locants, Z unprimed.
    const vrMolecule& mol = prepared;
    std::array<int, 2> carbons{-1, -1}, nitrogens{-1, -1};
    if (!DiacylHydrazineAtoms(mol, carbons, nitrogens))
        return false;
    std::string flatName;
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(mol);
    if (!SNNameDiacylHydrazine(*flat, flatName))
        return false;
    const std::string link = "'-(hydrazine-1,2-diyl)bis(";
    const size_t at = flatName.find(link);
    if (at == std::string::npos || flatName.back() != ')')
        return false;
    const std::string unit = flatName.substr(at + link.size(), flatName.size() - at - link.size() - 1);
    // The unit's one double bond locant ("but-2-enoic acid").
    std::string bondLocant;
    for (size_t k = 0; k + 3 < unit.size(); ++k)
        if (unit[k] == '-' && std::isdigit(static_cast<unsigned char>(unit[k + 1]))) {
            size_t e = k + 1;
            while (e < unit.size() && std::isdigit(static_cast<unsigned char>(unit[e])))
                ++e;
            if (unit.compare(e, 3, "-en") != 0)
                continue;
            if (!bondLocant.empty())
                return false;
            bondLocant = unit.substr(k + 1, e - k - 1);
        }
    if (bondLocant.empty() || unit.find("yn") != std::string::npos)
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    if (!SNHasStereoDescriptors(root))
        return false;
    vrStereoCIP& cip = root.GetOrigCIP();
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const vrCIPAtomType code = cip.GetAtomStereo(a, true);
            code != vrCIPAtomTypes::None && code != vrCIPAtomTypes::Undetermined)
            return false;
    std::array<char, 2> letters{0, 0};
    std::array<int, 2> carbonDoubleBonds{0, 0};
    vrSet stop;
    stop.SetMem(nitrogens[0]);
    stop.SetMem(nitrogens[1]);
    const vrSet first = vrPath_AA(mol, carbons[0], stop);
    for (int b = 0; b < mol.GetNB(); ++b) {
        const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
        const size_t half = first.IsMem(a1) ? 0 : 1;
        if (SNBondOrder(mol, b) == 2 && ElementOf(mol, a1) == 6 && ElementOf(mol, a2) == 6)
            ++carbonDoubleBonds[half];
        if (!SNBondTakesDescriptor(mol, b))
            continue;
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        if (code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z) {
            if (code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding)
                return false;
            continue;
        }
        if (letters[half] != 0 || ElementOf(mol, a1) != 6 || ElementOf(mol, a2) != 6)
            return false;
        letters[half] = code == vrCIPBondTypes::E ? 'E' : 'Z';
    }
    if (letters[0] == 0 || letters[1] == 0 || carbonDoubleBonds[0] != 1 || carbonDoubleBonds[1] != 1)
        return false;
    if (letters[0] == letters[1]) {
        name = flatName.substr(0, at + link.size()) + "(<i>" + letters[0] + "</i>)-" + unit + ")";
        return true;
    }
    name = "(" + bondLocant + "<i>Z</i>," + bondLocant + "'<i>E</i>)-" + flatName;
    return true;
}

namespace {

// One way of naming a diacyl hydrazine: the hydrazide of one acid with the other's group as
// its N'-prefix, the parent word at its end and the cited prefixes in their order.
struct DiacylHydrazideCandidate {
    std::string name;
    std::string parentWord;
    std::vector<std::pair<std::string, std::string>> entries;
};

// The acyclic carbon chain of the acyl carbon c, away from its nitrogen n: the longest, and of
// those the one with more multiple bonds, as its atoms in order from c; empty where two unlike
// chains tie.
std::vector<int> DiacylChainAtoms(const vrMolecule& mol, int c, int n)
{
    struct Walk {
        std::vector<int> atoms;
        int multiple = 0;
        std::vector<int> orders;
    };
    std::vector<Walk> done;
    std::vector<Walk> open{{{c}, 0, {}}};
    while (!open.empty()) {
        Walk walk = std::move(open.back());
        open.pop_back();
        const int at = walk.atoms.back();
        bool extended = false;
        for (int k = 0; k < vrNatch(mol, at); ++k) {
            const int x = vrAatch(mol, at, k);
            if (x == n || ElementOf(mol, x) != 6 || vrIsAtomInRing(mol, x) ||
                std::find(walk.atoms.begin(), walk.atoms.end(), x) != walk.atoms.end())
                continue;
            Walk next = walk;
            const int order = SNBondOrder(mol, vrBatch(mol, at, k));
            next.atoms.push_back(x);
            next.multiple += order > 1 ? 1 : 0;
            next.orders.push_back(order);
            open.push_back(std::move(next));
            extended = true;
        }
        if (!extended)
            done.push_back(std::move(walk));
    }
    const Walk* best = nullptr;
    bool tie = false;
    for (const Walk& walk : done) {
        if (best && walk.atoms.size() == best->atoms.size() && walk.multiple == best->multiple) {
            tie = tie || walk.orders != best->orders;
            continue;
        }
        if (!best || walk.atoms.size() > best->atoms.size() ||
            (walk.atoms.size() == best->atoms.size() && walk.multiple > best->multiple)) {
            best = &walk;
            tie = false;
        }
    }
    return best && !tie ? best->atoms : std::vector<int>{};
}

// The bare hydrazide of the acyl carbon c's parent, its ring system or its chain, at the end of
// that acid's hydrazide name ("acetohydrazide", "prop-2-enohydrazide",
// "cyclohex-2-ene-1-carbohydrazide", the whole name where it has no prefixes); named from the
// parent's atoms, the oxo oxygen and both nitrogens, with retained names and without. Empty
// where the name does not end in it after a prefix.
std::string DiacylBareHydrazideWord(const vrMolecule& mol, int c, int n, int outer, const std::string& hydrazide)
{
    vrSet kept;
    const int ring = AcylCarbonRingSystem(mol, c, n, kept);
    if (ring < 0)
        return {};
    if (ring == 0)
        for (const int a : DiacylChainAtoms(mol, c, n))
            kept.SetMem(a);
    if (kept.Count() == 0)
        return {};
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (ElementOf(mol, vrAatch(mol, c, k)) == 8)
            kept.SetMem(vrAatch(mol, c, k));
    kept.SetMem(c);
    kept.SetMem(n);
    kept.SetMem(outer);
    // Only its text is matched: the parent is named flat, as a copy of it keeps no centre that
    // its prefixes made.
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(*SNChangedCopy(mol, kept));
    const SNStereoCopies free(nullptr);
    for (const bool retained : {true, false}) {
        std::string bare;
        try {
            bare = SNNameCopy(*flat, retained);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            continue;
        }
        if (bare.empty() || bare[0] == '%' || !EndsWith(bare, "hydrazide") || !EndsWith(hydrazide, bare))
            continue;
        if (bare.size() == hydrazide.size())
            return bare;
        const char before = hydrazide[hydrazide.size() - bare.size() - 1];
        if (std::isalpha(static_cast<unsigned char>(before)) || before == ')' || before == ']' ||
            (before == '-' && std::isdigit(static_cast<unsigned char>(bare[0]))))
            return bare;
    }
    return {};
}

// What decides between the parents of two unlike acyl halves once ring against chain and the
// ring systems' kinds tie: for chains their length, then their multiple bonds; for ring systems
// their heteroatom count, then (their heteroatoms alike) their multiple bonds. Empty where the
// half is neither, or two ring systems differ in their heteroatoms' kinds.
std::vector<int> DiacylHalfKey(const vrMolecule& mol, int c, int n, std::vector<int>* heteroatoms)
{
    vrSet atoms;
    if (const int ring = AcylCarbonRingSystem(mol, c, n, atoms); ring < 0) {
        return {};
    } else if (ring == 1) {
        int multiple = 0;
        for (int b = 0; b < mol.GetNB(); ++b)
            if (atoms.IsMem(mol.GetBond(b)->GetAtom1()) && atoms.IsMem(mol.GetBond(b)->GetAtom2()) &&
                SNBondOrder(mol, b) > 1)
                ++multiple;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (ElementOf(mol, a) != 6)
                heteroatoms->push_back(ElementOf(mol, a));
        std::sort(heteroatoms->begin(), heteroatoms->end());
        return {1, static_cast<int>(heteroatoms->size()), multiple};
    }
    const std::vector<int> chain = DiacylChainAtoms(mol, c, n);
    if (chain.empty())
        return {};
    int multiple = 0;
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        multiple += SNBondOrder(mol, SNFindBond(mol, chain[i], chain[i + 1])) > 1 ? 1 : 0;
    return {0, static_cast<int>(chain.size()), multiple};
}

// The locants of the cited prefixes, in citation order, nitrogen locants after the numbers and
// the primed one last ("N" as 999, "N'" as 1000).
std::vector<int> DiacylCitedLocants(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::vector<int> locants;
    for (const auto& [letters, text] : entries) {
        if (text.rfind("<i>N</i>'", 0) == 0 || text.rfind("<i>N</i>-", 0) == 0) {
            locants.push_back(text.rfind("<i>N</i>'", 0) == 0 ? 1000 : 999);
            continue;
        }
        size_t at = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            size_t e = at;
            while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e])))
                ++e;
            locants.push_back(std::stoi(text.substr(at, e - at)));
            if (e >= text.size() || text[e] != ',')
                break;
            at = e + 1;
        }
    }
    return locants;
}

// Of two names of the same parent word, the one (0 or 1) the rules for alike parents choose:
// more prefixes, then the lower locant set, then lower locants in citation order, then the
// prefix first in alphanumerical order; -1 where they tie.
int DiacylPreferredByPrefixes(const std::array<DiacylHydrazideCandidate, 2>& candidates)
{
    std::array<std::vector<int>, 2> cited, sorted;
    for (size_t i = 0; i < 2; ++i) {
        cited[i] = DiacylCitedLocants(candidates[i].entries);
        sorted[i] = cited[i];
        std::sort(sorted[i].begin(), sorted[i].end());
    }
    if (cited[0].size() != cited[1].size())
        return cited[0].size() > cited[1].size() ? 0 : 1;
    if (sorted[0] != sorted[1])
        return sorted[0] < sorted[1] ? 0 : 1;
    if (cited[0] != cited[1])
        return cited[0] < cited[1] ? 0 : 1;
    for (size_t k = 0; k < candidates[0].entries.size() && k < candidates[1].entries.size(); ++k)
        if (candidates[0].entries[k].first != candidates[1].entries[k].first)
            return candidates[0].entries[k].first < candidates[1].entries[k].first ? 0 : 1;
    return -1;
}

// The name with the acid of half `own` as the hydrazide; false where this road cannot form it.
// With `otherWord`, the other acyl group's word as given.
bool NameDiacylOnParent(const vrMolecule& mol, const std::array<int, 2>& carbons, const std::array<int, 2>& nitrogens,
                        size_t own, const vrSet& ownHalf, DiacylHydrazideCandidate& out,
                        const std::string* otherWord = nullptr)
{
    const size_t other = 1 - own;
    // The hydrazide: the molecule without the second acyl group. A carbon group on either
    // nitrogen is left out of it too and cited as an N- or N'-prefix beside the acyl group
    // ("N-ethyl-N'-(2-hydroxy-2,2-diphenylethanoyl)benzohydrazide").
    const int ownGroup = DiacylNitrogenGroup(mol, nitrogens[own], carbons[own]);
    const int group = ownGroup >= 0 ? ownGroup : DiacylNitrogenGroup(mol, nitrogens[other], carbons[other]);
    const int groupN = ownGroup >= 0 ? nitrogens[own] : nitrogens[other];
    vrSet kept = ownHalf;
    kept.SetMem(nitrogens[other]);
    std::pair<std::string, std::string> groupEntry;
    if (group >= 0) {
        vrSet stop;
        stop.SetMem(groupN);
        kept -= vrPath_AA(mol, group, stop);
        try {
            SNNamedObject root(mol, &mol, nullptr);
            const std::unique_ptr<SNParentSubstituent> sub(
                SNParentHydride::BuildSubstituentFromAtom(&root, group, stop, SNFindBond(mol, groupN, group)));
            std::string word = sub ? sub->GetStructureName() : std::string();
            if (word.empty() || word[0] == '%')
                return false;
            if (SNIsCompoundGroupWord(sub.get(), word))
                word = "(" + word + ")";
            groupEntry = {SNLettersOfCompoundPrefix(word), (ownGroup >= 0 ? "<i>N</i>-" : "<i>N</i>'-") + word};
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return false;
        }
    }
    // The prefixes of a parent that cites none of its own, in their alphabetical order.
    auto entriesBefore = [&](const std::string& parent) {
        std::sort(out.entries.begin(), out.entries.end());
        std::string prefixes;
        for (const auto& entry : out.entries)
            prefixes += (prefixes.empty() ? "" : "-") + entry.second;
        return SNPrefixedName(prefixes, parent);
    };
    std::string hydrazide;
    SNCitedPrefixes cited;
    try {
        std::vector<int> toCopy;
        const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, {}, &toCopy);
        // The copy cites the descriptors of the hydrazide's half, where it keeps them; its own
        // copies are checked against it. A lone stereo element there is left to the marker in
        // front of the flat molecule's name.
        if (SNStereoCopies::Guarded()) {
            const SNStereoCopies free(nullptr);
            SNNamedObject copyRoot(*copy, copy.get(), nullptr);
            if (SNHasStereoDescriptors(copyRoot) &&
                (!SNLoneStereoMarker(mol).empty() || !SNAlignCopyStereo(mol, *copy, toCopy, &kept)))
                return false;
        }
        const SNStereoCopies guard(SNStereoCopies::Guarded() ? copy.get() : nullptr);
        // Beside other hydrazide units, which the caller has found junior, the copy names the
        // pair's own as its hydrazide.
        bool besideOthers = false;
        for (int a = kept.NextMem(-1); a >= 0 && !besideOthers; a = kept.NextMem(a))
            besideOthers = a != carbons[0] && a != carbons[1] && DiacylHydrazineNitrogen(mol, a) >= 0;
        bool named = false;
        try {
            named = !besideOthers && NameHydrazide(*copy, hydrazide, &cited);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
        }
        if (!named) {
            hydrazide.clear();
            cited = {};
            if (!NameHydrazide(*copy, hydrazide, &cited, toCopy[carbons[own]]))
                return false;
        }
    } catch (const SNException& e) {
        // The hydrazide alone has no name here; the other roads refuse the molecule. A naming
        // out of time is no refusal of this road.
        if (e.m_code == 1240)
            throw;
        return false;
    }
    if (hydrazide.empty() || hydrazide[0] == '%' || !snatoms::EndsWith(hydrazide, "hydrazide") ||
        hydrazide.find(' ') != std::string::npos)
        return false;
    // The hydrazide's own descriptors stand in front of the whole name, before its N'-prefix
    // ("(<i>R</i>)-<i>N</i>'-(...)piperidine-2-carbohydrazide"); the words below match its text without them.
    std::string marker;
    if (const size_t close = hydrazide[0] == '(' ? hydrazide.find(")-") : std::string::npos;
        close != std::string::npos && hydrazide.find_first_of("(-", 1) == close + 1 &&
        hydrazide.substr(0, close).find("<i>") != std::string::npos) {
        marker = hydrazide.substr(0, close + 2);
        hydrazide.erase(0, close + 2);
    }
    auto acylEntry = [&] {
        const std::string acyl = otherWord ? *otherWord : SNAcylWord(mol, carbons[other], nitrogens[other]);
        out.entries = {{SNLettersOfCompoundPrefix(acyl), "<i>N</i>'-" + acyl}};
        if (group >= 0)
            out.entries.push_back(groupEntry);
        return acyl;
    };
    // A bare parent takes the N'-prefix in front ("benzohydrazide", "pyridine-4-carbohydrazide").
    std::string stem = hydrazide.substr(0, hydrazide.size() - std::string("hydrazide").size());
    if (const size_t dash = stem.find('-'); dash != std::string::npos && EndsWith(stem, "-carbo") &&
        stem.find_first_not_of("0123456789", dash + 1) == stem.size() - 6)
        stem.erase(dash);
    if (stem.find_first_of("0123456789-()[]<> ") == std::string::npos) {
        const std::string acyl = acylEntry();
        out.name = group >= 0 ? entriesBefore(hydrazide) : "<i>N</i>'-" + acyl + hydrazide;
        out.parentWord = hydrazide;
        out.name = marker + out.name;
        return true;
    }
    // Otherwise it joins the hydrazide's own prefixes in their alphabetical order
    // ("4-chloro-N'-(furan-2-carbonyl)benzohydrazide").
    // Acids, esters, amides and sulfur or phosphorus oxo groups elsewhere outrank the hydrazide
    // or would need its rank against them: left to the roads that name them.
    // Acyl groups of other hydrazine units are the caller's to weigh: they stand as prefixes.
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (a != carbons[0] && a != carbons[1] && AcidFamilyRank(mol, a) == 0 && DiacylHydrazineNitrogen(mol, a) < 0)
            return false;
        if (ElementOf(mol, a) == 16 || ElementOf(mol, a) == 15)
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (ElementOf(mol, vrAatch(mol, a, k)) == 8 && SNBondOrder(mol, vrBatch(mol, a, k)) == 2)
                    return false;
    }
    acylEntry();
    std::string parentWord = DiacylHydrazideParentWord(mol, carbons[own], nitrogens[own], hydrazide);
    if (parentWord.empty())
        parentWord = DiacylBareHydrazideWord(mol, carbons[own], nitrogens[own], nitrogens[other], hydrazide);
    // A hydrazide that cites no prefix is its parent word whole ("[1,1'-biphenyl]-4-carbohydrazide").
    if (parentWord.empty() && cited.empty())
        parentWord = hydrazide;
    if (parentWord.empty())
        return false;
    if (parentWord == hydrazide) {
        out.name = entriesBefore(hydrazide);
        out.parentWord = hydrazide;
        out.name = marker + out.name;
        return true;
    }
    // The hydrazide's prefixes as its amide copy's named object cited them.
    std::vector<std::pair<std::string, std::string>> split = out.entries;
    std::string citedParent;
    if (!SNSplitCitedPrefixes(cited, hydrazide, split, citedParent) || citedParent != parentWord)
        return false;
    out.name = SNCiteWithNPrefixes(cited, hydrazide, out.entries);
    std::sort(split.begin(), split.end());
    out.entries = std::move(split);
    out.parentWord = parentWord;
    out.name = marker + out.name;
    return true;
}

}  // namespace

namespace {

// A carbamoyl or carbamothioyl group of a ring nitrogen on the outer nitrogen of a carboxylic
// acid's hydrazide, R-C(=O)-NH-NH-C(=X)-N<ring>: the carboxylic acid outranks the ring's carbamic
// acid, whose acyl word is the hydrazide's N'-prefix ("N'-(morpholine-4-carbothioyl)pyrazine-2-
// carbohydrazide"). False where the molecule is not of that form.
bool NameRingCarbamoylHydrazide(const vrMolecule& mol, std::string& name)
{
    int centre = -1, chalcogen = -1, ringN = -1, outer = -1;
    for (int k = 0; k < mol.GetNA(); ++k) {
        if (ElementOf(mol, k) != 6 || vrIsAtomInRing(mol, k) || mol.GetAtom(k)->GetCharge() != 0 ||
            vrNatch(mol, k) != 3)
            continue;
        int x = -1, ring = -1, open = -1;
        for (int j = 0; j < 3; ++j) {
            const int y = vrAatch(mol, k, j);
            const int order = SNBondOrder(mol, vrBatch(mol, k, j));
            if ((ElementOf(mol, y) == 8 || ElementOf(mol, y) == 16) && order == 2 && vrNatch(mol, y) == 1)
                x = y;
            else if (ElementOf(mol, y) == 7 && order == 1 && vrIsAtomInRing(mol, y) &&
                     mol.GetAtom(y)->GetCharge() == 0 && vrValence(mol, y) == 3)
                ring = y;
            else if (ElementOf(mol, y) == 7 && order == 1 && !vrIsAtomInRing(mol, y) &&
                     mol.GetAtom(y)->GetCharge() == 0 &&
                     ((vrNatch(mol, y) == 2 && vrNumImplicitHydrogens(mol, y) == 1) ||
                      (vrNatch(mol, y) == 3 && vrNumImplicitHydrogens(mol, y) == 0 &&
                       DiacylNitrogenGroup(mol, y, k) >= 0)))
                open = y;
        }
        if (x < 0 || ring < 0 || open < 0)
            continue;
        if (centre >= 0)
            return false;
        centre = k;
        chalcogen = x;
        ringN = ring;
        outer = open;
    }
    if (centre < 0)
        return false;
    const int inner = DiacylPartnerNitrogen(mol, outer, centre);
    int acyl = -1;
    for (int k = 0; inner >= 0 && k < vrNatch(mol, inner); ++k)
        if (const int c = vrAatch(mol, inner, k); c != outer && DiacylHydrazineNitrogen(mol, c) == inner)
            acyl = c;
    // One carbon group on either nitrogen is cited as its N- or N'-prefix
    // ("N'-phenyl-N'-(piperidine-1-carbonyl)acetohydrazide"); one on each is not weighed here.
    if (acyl < 0 || vrNatch(mol, inner) + vrNatch(mol, outer) > 5)
        return false;
    const char* suffix = ElementOf(mol, chalcogen) == 16 ? "-carbothioyl" : "-carbonyl";
    std::string word = SNRingNitrogenAcylWord(mol, ringN, centre, chalcogen, suffix);
    // A ring whose groups outrank its amine copy's amino group (a hydroxy, an oxo group) is named
    // as the substituent on that nitrogen ("N'-(4-hydroxypiperidine-1-carbonyl)").
    if (word.empty())
        word = SNRingNitrogenSubstituentWord(mol, ringN, centre, suffix);
    if (word.empty() || word[0] == '%')
        return false;
    vrSet stop;
    stop.SetMem(inner);
    vrSet half = vrPath_AA(mol, acyl, stop);
    half.SetMem(inner);
    const std::string enclosed = "(" + word + ")";
    DiacylHydrazideCandidate candidate;
    if (!NameDiacylOnParent(mol, {acyl, centre}, {inner, outer}, 0, half, candidate, &enclosed))
        return false;
    name = candidate.name;
    return true;
}

}  // namespace

namespace {

// Two diacyl hydrazine units on one diacid, R-C(=O)-NH-NH-C(=O)-X-C(=O)-NH-NH-C(=O)-R': the
// diacid's dihydrazide holds two of the principal groups, the outer acyl groups its N'-prefixes
// ("N'1,N'2-bis(4-chlorobenzoyl)ethanedihydrazide"). Written here for a bare chain or ring
// parent, with alike outer groups on a ring; false where the molecule is not of that form.
bool NameDiacylHydrazinesOnDiacid(const vrMolecule& mol, std::string& name)
{
    // With descriptors, the diacid's copy and each acyl group's word cite their own, where they
    // keep them; a lone stereo element is left to the marker in front of the flat molecule's name.
    const bool guarded = SNStereoCopies::Guarded() != nullptr;
    if (guarded && !SNLoneStereoMarker(mol).empty())
        return false;
    // Each unit's inner nitrogen (on the diacid's carbon), outer nitrogen and outer acyl carbon.
    std::vector<std::array<int, 3>> units;
    for (int c = 0; c < mol.GetNA(); ++c) {
        const int n = DiacylHydrazineNitrogen(mol, c);
        const int m = n < 0 || vrNatch(mol, n) != 2 ? -1 : vrOtherAtom(mol, n, c, nullptr);
        if (m < 0 || ElementOf(mol, m) != 7 || m < n || vrNatch(mol, m) != 2)
            continue;
        const int d = vrOtherAtom(mol, m, n, nullptr);
        if (d < 0 || DiacylHydrazineNitrogen(mol, d) != m)
            continue;
        units.push_back({n, m, d});
    }
    if (units.size() != 2)
        return false;
    // Of each N-N bond, the side that holds the other unit is the diacid's.
    std::array<vrSet, 2> outerGroups;
    std::array<int, 2> inner{}, outer{}, outerCarbon{};
    for (size_t u = 0; u < 2; ++u) {
        const auto& [n, m, d] = units[u];
        const int otherN = units[1 - u][0];
        vrSet stopM, stopN;
        stopM.SetMem(m);
        stopN.SetMem(n);
        const bool nSide = vrPath_AA(mol, n, stopM).IsMem(otherN);
        const bool mSide = vrPath_AA(mol, m, stopN).IsMem(otherN);
        if (nSide == mSide)
            return false;
        inner[u] = nSide ? n : m;
        outer[u] = nSide ? m : n;
        // The acyl carbon on the outer nitrogen.
        outerCarbon[u] = -1;
        for (int k = 0; k < vrNatch(mol, outer[u]); ++k)
            if (const int x = vrAatch(mol, outer[u], k); x != inner[u] && ElementOf(mol, x) == 6)
                outerCarbon[u] = x;
        vrSet stop;
        stop.SetMem(outer[u]);
        outerGroups[u] = vrPath_AA(mol, outerCarbon[u], stop);
    }
    if (outerGroups[0].Intersects(outerGroups[1]))
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetCharge() != 0)
            return false;
    // No acid, ester or sulfur or phosphorus oxo group in the acyl groups that would outrank the
    // hydrazide or need its rank against it.
    for (const vrSet& group : outerGroups)
        for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a)) {
            if (a != outerCarbon[0] && a != outerCarbon[1] && AcidFamilyRank(mol, a) == 0)
                return false;
            if (ElementOf(mol, a) == 16 || ElementOf(mol, a) == 15)
                return false;
        }
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= outerGroups[0];
    kept -= outerGroups[1];
    std::string parent;
    std::array<std::string, 2> words;
    try {
        parent = SNNameChangedCopy(mol, kept, {}, true, guarded ? &kept : nullptr);
        for (size_t u = 0; u < 2; ++u)
            words[u] = SNAcylWord(mol, outerCarbon[u], outer[u]);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    // The diacid's own descriptors stand in front of the whole name, before its N'-prefixes
    // ("(<i>Z</i>)-<i>N</i>'1,<i>N</i>'4-bis(...)but-2-enedihydrazide").
    std::string marker;
    if (const size_t close = parent[0] == '(' ? parent.find(")-") : std::string::npos; close != std::string::npos &&
        parent.substr(0, close).find("<i>") != std::string::npos && parent.find_first_of("(-", 1) == close + 1) {
        marker = parent.substr(0, close + 2);
        parent.erase(0, close + 2);
    }
    if (parent.empty() || (!guarded && !marker.empty()))
        return false;
    // The parent's two hydrazide locants: the ends of a bare chain, or the ring's, cited.
    std::array<std::string, 2> locants;
    const bool letters = parent.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    // An unbranched chain with multiple bonds: "but-2-enedihydrazide", "hexa-2,4-dienedihydrazide".
    const bool unsaturated = [&] {
        const size_t first = parent.find('-');
        const size_t second = first == std::string::npos ? first : parent.find('-', first + 1);
        if (second == std::string::npos || first == 0 ||
            parent.substr(0, first).find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos ||
            second == first + 1 ||
            parent.substr(first + 1, second - first - 1).find_first_not_of("0123456789,") != std::string::npos)
            return false;
        const std::string rest = parent.substr(second + 1);
        return rest.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos &&
            (EndsWith(rest, "enedihydrazide") || EndsWith(rest, "ynedihydrazide"));
    }();
    if ((letters && EndsWith(parent, "anedihydrazide")) || unsaturated) {
        int carbons = 0;
        for (int a = kept.NextMem(-1); a >= 0; a = kept.NextMem(a))
            carbons += ElementOf(mol, a) == 6 ? 1 : 0;
        locants = {"1", std::to_string(carbons)};
    } else if (const std::string ending = "-dicarbohydrazide"; EndsWith(parent, ending) && words[0] == words[1]) {
        const std::string head = parent.substr(0, parent.size() - ending.size());
        const size_t dash = head.rfind('-');
        const size_t comma = head.rfind(',');
        if (dash == std::string::npos || comma == std::string::npos || comma < dash ||
            head.substr(0, dash).find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
            return false;
        locants = {head.substr(dash + 1, comma - dash - 1), head.substr(comma + 1)};
        for (const std::string& locant : locants)
            if (locant.empty() || locant.find_first_not_of("0123456789") != std::string::npos)
                return false;
    } else {
        return false;
    }
    const std::string n = "<i>N</i>'";
    auto at = [&](const std::string& locant) { return n + "<sup>" + locant + "</sup>"; };
    if (words[0] == words[1]) {
        const std::string multiplier = words[0][0] == '(' ? "bis" : words[0][0] == '<' ? "di-" : "di";
        name = marker + at(locants[0]) + "," + at(locants[1]) + "-" + multiplier + words[0] + parent;
        return true;
    }
    // Unlike groups on a bare chain: the first cited takes the lower locant; of alike letters the
    // word with the lower locants of its own ("(pyridine-3-carbonyl)" before "(pyridine-4-carbonyl)").
    if (std::make_pair(SNLettersOfCompoundPrefix(words[1]), words[1]) <
        std::make_pair(SNLettersOfCompoundPrefix(words[0]), words[0]))
        std::swap(words[0], words[1]);
    name = marker + at(locants[0]) + "-" + words[0] + "-" + at(locants[1]) + "-" + words[1] + parent;
    return true;
}

}  // namespace

bool SNNameDiacylHydrazine(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    std::array<int, 2> carbons{-1, -1}, nitrogens{-1, -1};
    std::vector<std::array<int, 2>> others;
    if (!DiacylHydrazineAtoms(mol, carbons, nitrogens, &others))
        return NameRingCarbamoylHydrazide(mol, name) || NameDiacylHydrazinesOnDiacid(mol, name);
    // A cation outranks the hydrazide, which is then its prefix.
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetCharge() > 0 && !SNInChargeSeparatedGroup(mol, a))
            return false;
    // Other acyl hydrazine units: the pair's half chosen below must be the senior parent of them
    // all, a ring beside their chains or the longest chain. Their units are its prefixes.
    auto outranksOthers = [&](size_t own) {
        std::vector<int> heteroatoms;
        const std::vector<int> key = DiacylHalfKey(mol, carbons[own], nitrogens[own], &heteroatoms);
        if (key.empty())
            return false;
        // None on the parent itself, which would then hold several hydrazide groups.
        vrSet parentAtoms;
        if (key[0] == 1)
            AcylCarbonRingSystem(mol, carbons[own], nitrogens[own], parentAtoms);
        else
            for (const int a : DiacylChainAtoms(mol, carbons[own], nitrogens[own]))
                parentAtoms.SetMem(a);
        for (const auto& [c, n] : others) {
            // An acyl group on a ring's N-amino nitrogen is an amide's, N-(ring-yl), which
            // outranks the hydrazide.
            const int partner = DiacylPartnerNitrogen(mol, n, c);
            if (partner < 0 || vrIsAtomInRing(mol, partner) || parentAtoms.IsMem(c) ||
                parentAtoms.Intersects(vrAlpha_AA(mol, c)))
                return false;
            std::vector<int> otherHeteroatoms;
            const std::vector<int> other = DiacylHalfKey(mol, c, n, &otherHeteroatoms);
            if (other.empty() || other[0] != 0 || (key[0] == 0 && key[1] <= other[1]))
                return false;
        }
        return true;
    };
    // Alike acids: each half, its own nitrogen standing for the other, reads the same.
    // With the carbon N-prefix on its nitrogen.
    auto half = [&](size_t i) {
        vrSet stop;
        stop.SetMem(nitrogens[i]);
        vrSet atoms = vrPath_AA(mol, carbons[i], stop);
        if (const int group = DiacylNitrogenGroup(mol, nitrogens[i], carbons[i]); group >= 0)
            atoms += vrPath_AA(mol, group, stop);
        atoms.SetMem(nitrogens[i]);
        return atoms;
    };
    auto code = [&](size_t i) {
        const auto copy = SNChangedCopy(mol, half(i));
        return vrGetSmilesForMolecule_Priv(copy.get(), nullptr, kvrSmilesCanonical);
    };
    // Unlike acids: the one on the senior parent is the hydrazide, and the other acid's group its
    // N'-acyl prefix ("N'-acetylbenzohydrazide").
    const bool alike = code(0) == code(1);
    if (alike && !others.empty())
        return false;
    int parent = alike ? 0 : DiacylHydrazineRingHalf(mol, carbons, nitrogens);
    // Alike acyl groups holding an acid are the acids' units on the hydrazine-1,2-diyl link
    // ("4,4'-(hydrazine-1,2-diyl)bis(4-oxobutanoic acid)").
    if (alike) {
        std::string locants[2], units[2];
        bool both = true;
        for (size_t i = 0; i < 2; ++i) {
            vrSet part = half(i);
            part.SetMem(nitrogens[i], false);
            both = both && SNOxoAcidUnitName(mol, part, locants[i], units[i]);
        }
        if (both && units[0] == units[1] && locants[0] == locants[1]) {
            name = locants[0] + "," + locants[0] + "'-(hydrazine-1,2-diyl)bis(" + units[0] + ")";
            return true;
        }
    }
    if (parent < 0) {
        // Two chains, or two ring systems of one kind: the longer chain or the ring system with
        // more heteroatoms, then more multiple bonds; on one parent word the prefixes decide.
        std::array<std::vector<int>, 2> keys, heteroatoms;
        for (size_t i = 0; i < 2; ++i) {
            keys[i] = DiacylHalfKey(mol, carbons[i], nitrogens[i], &heteroatoms[i]);
            if (keys[i].empty())
                return false;
        }
        if (keys[0] != keys[1]) {
            // Ring systems with as many heteroatoms of other kinds are not compared here.
            if (keys[0][0] == 1 && keys[0][1] == keys[1][1] && heteroatoms[0] != heteroatoms[1])
                return false;
            parent = keys[0] > keys[1] ? 0 : 1;
        } else {
            if (heteroatoms[0] != heteroatoms[1])
                return false;
            std::array<DiacylHydrazideCandidate, 2> candidates;
            try {
                for (size_t i = 0; i < 2; ++i)
                    if (!NameDiacylOnParent(mol, carbons, nitrogens, i, half(i), candidates[i]))
                        return false;
            } catch (const SNException& e) {
                // An acyl group that has no prefix name here: the other roads refuse the molecule.
                if (e.m_code == 1240)
                    throw;
                return false;
            }
            // Acetic acid's hydrazide is "acetohydrazide" bare and "ethanohydrazide" with prefixes
            // of its own: one parent.
            auto parentOf = [](const std::string& word) {
                return word == "acetohydrazide" ? std::string("ethanohydrazide") : word;
            };
            if (parentOf(candidates[0].parentWord) != parentOf(candidates[1].parentWord))
                return false;
            int chosen = DiacylPreferredByPrefixes(candidates);
            if (chosen < 0)
                chosen = SNPreferredByDescriptors(candidates[0].name, candidates[1].name);
            if (chosen < 0 || (!others.empty() && !outranksOthers(static_cast<size_t>(chosen))))
                return false;
            name = candidates[static_cast<size_t>(chosen)].name;
            return true;
        }
    }
    const size_t own = static_cast<size_t>(parent);
    if (!others.empty() && !outranksOthers(own))
        return false;
    DiacylHydrazideCandidate candidate;
    if (!NameDiacylOnParent(mol, carbons, nitrogens, own, half(own), candidate))
        return false;
    name = candidate.name;
    return true;
}

namespace {

// The acyl carbon `carbon` on the sulfur s: acyclic, with a terminal oxo or thioxo atom and one
// carbon or amine-nitrogen arm (acyclic, or the saturated ring nitrogen of a carbodithioate,
// "piperidine-1-carbothioyl"); the arm, or -1 where the carbon is no such acyl carbon.
int AcylArmOnSulfur(const vrMolecule& mol, int s, int carbon)
{
    if (carbon < 0 || ElementOf(mol, carbon) != 6 || vrIsAtomInRing(mol, carbon) ||
        mol.GetAtom(carbon)->GetCharge() != 0 || HeavyNeighbourCount(mol, carbon) != 3 ||
        HydrogenCount(mol, carbon) != 0)
        return -1;
    int chalcogen = -1, arm = -1;
    for (int k = 0; k < vrNatch(mol, carbon); ++k) {
        const int x = vrAatch(mol, carbon, k);
        const int e = ElementOf(mol, x);
        const int order = SNBondOrder(mol, vrBatch(mol, carbon, k));
        if (x == s || e == 1)
            continue;
        if ((e == 8 || e == 16) && order == 2 && IsTerminal(mol, x))
            chalcogen = x;
        else if (order == 1 &&
                 (e == 6 ||
                  (e == 7 && vrValence(mol, x) == 3 && mol.GetAtom(x)->GetCharge() == 0 &&
                   (!vrIsAtomInRing(mol, x) || vrNatch(mol, x) == 3))))
            arm = x;
        else
            return -1;
    }
    if (chalcogen >= 0 && arm >= 0 && ElementOf(mol, arm) == 7 && vrIsAtomInRing(mol, arm) &&
        ElementOf(mol, chalcogen) != 16)
        return -1;
    return chalcogen >= 0 ? arm : -1;
}

// The other heavy neighbour of the sulfur s than `other`, or -1.
int OtherOnSulfur(const vrMolecule& mol, int s, int other)
{
    for (int k = 0; k < vrNatch(mol, s); ++k)
        if (const int x = vrAatch(mol, s, k); x != other && ElementOf(mol, x) != 1)
            return x;
    return -1;
}

}  // namespace

bool SNNameAcylDisulfide(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    // The sulfurs between the two acyl carbons: a chain of two to four (a disulfide, trisulfide or
    // tetrasulfide), or one for a thioanhydride. firstNext and secondNext are the chain's sulfurs
    // beside its ends.
    int first = -1, second = -1, firstNext = -1, secondNext = -1, length = 0;
    auto plainSulfur = [&](int a) {
        return ElementOf(mol, a) == 16 && HeavyNeighbourCount(mol, a) == 2 && mol.GetAtom(a)->GetCharge() == 0 &&
            !vrIsAtomInRing(mol, a);
    };
    for (int s = 0; s < mol.GetNA() && first < 0; ++s) {
        if (!plainSulfur(s))
            continue;
        // From an end of the chain (one sulfur beside it) along it to the other end.
        int sulfurs = 0, next = -1;
        for (int k = 0; k < vrNatch(mol, s); ++k)
            if (ElementOf(mol, vrAatch(mol, s, k)) == 16) {
                ++sulfurs;
                next = vrAatch(mol, s, k);
            }
        if (sulfurs == 1) {
            int from = s, at = next, count = 2;
            for (bool more = plainSulfur(at); more && count <= 5;) {
                more = false;
                for (int k = 0; k < vrNatch(mol, at); ++k)
                    if (const int x = vrAatch(mol, at, k); x != from && ElementOf(mol, x) == 16) {
                        more = plainSulfur(x);
                        from = at;
                        at = x;
                        ++count;
                        break;
                    }
            }
            if (plainSulfur(at) && count <= 4 && at > s) {
                first = s;
                second = at;
                firstNext = next;
                secondNext = from;
                length = count;
            }
        }
        if (first < 0) {
            const int a = OtherOnSulfur(mol, s, -1);
            const int b = a >= 0 ? OtherOnSulfur(mol, s, a) : -1;
            if (AcylArmOnSulfur(mol, s, a) >= 0 && AcylArmOnSulfur(mol, s, b) >= 0)
                first = second = s;
        }
    }
    if (first < 0)
        return false;
    int carbonA = OtherOnSulfur(mol, first, first == second ? -1 : firstNext);
    int carbonB = OtherOnSulfur(mol, second, first == second ? carbonA : secondNext);
    int armB = AcylArmOnSulfur(mol, second, carbonB);
    if (AcylArmOnSulfur(mol, first, carbonA) < 0 || armB < 0 || mol.HasNonStoichiometryMoleculeProperty() ||
        !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetCharge() != 0 && !snatoms::IsChargedNitroAtom(mol, a))
            return false;
    const bool sulfide = first == second;
    // Each half as the thio ester of its acid with the other acyl group a methyl group (on the
    // disulfide, the other sulfur): alike halves give the same name.
    auto halfEster = [&](int ownSulfur, int ownCarbon, int nextSulfur, int otherCarbon) {
        vrSet stop;
        stop.SetMem(ownSulfur);
        vrSet kept = vrPath_AA(mol, ownCarbon, stop);
        kept.SetMem(ownSulfur);
        const int methyl = sulfide ? otherCarbon : nextSulfur;
        kept.SetMem(methyl);
        // Under a stereo guard each half keeps its own elements; the other half's acyl word cites
        // the rest.
        const bool guarded = SNStereoCopies::Guarded() == &mol;
        return SNNameChangedCopy(mol, kept, {{methyl, 6}}, false, guarded ? &kept : nullptr);
    };
    std::string ester = halfEster(first, carbonA, firstNext, carbonB);
    if (ester.empty() || ester[0] == '%')
        return false;
    if (const std::string other = halfEster(second, carbonB, secondNext, carbonA); other != ester) {
        // Halves alike but for their descriptors: the one with the senior descriptors is the acid.
        if (SNNameWithoutStereoDescriptors(other) != SNNameWithoutStereoDescriptors(ester))
            return false;
        if (SNPreferredByDescriptors(ester, other) == 1) {
            std::swap(first, second);
            std::swap(firstNext, secondNext);
            std::swap(carbonA, carbonB);
            armB = AcylArmOnSulfur(mol, second, carbonB);
            ester = other;
        }
    }
    std::string acid;
    bool lettered = false;
    for (const char* methyl : {"<i>S</i>-methyl ", "methyl "})
        if (ester.rfind(methyl, 0) == 0) {
            acid = ester.substr(std::string(methyl).size());
            lettered = methyl[0] == '<';
            break;
        }
    if (acid.empty() || acid.find(' ') != std::string::npos)
        return false;
    // The other half's acyl group: from its acid, or the carbamoyl word of its nitrogen.
    const bool thioxo = [&] {
        for (int k = 0; k < vrNatch(mol, carbonB); ++k)
            if (ElementOf(mol, vrAatch(mol, carbonB, k)) == 16 && vrAatch(mol, carbonB, k) != second)
                return true;
        return false;
    }();
    // A thioanhydride of oxo acids stays with the anhydrides ("S-acetyl ethanethioate" would
    // read as an ester).
    if (sulfide && !thioxo)
        return false;
    std::string acyl;
    if (ElementOf(mol, armB) == 7 && vrIsAtomInRing(mol, armB)) {
        // The ring's own acyl word, from the ester's acid: "piperidine-1-carbodithioate" gives
        // "piperidine-1-carbothioyl".
        static const std::string dithioate = "carbodithioate";
        if (!thioxo || !EndsWith(acid, dithioate) || acid.find('(') != std::string::npos)
            return false;
        acyl = "(" + acid.substr(0, acid.size() - dithioate.size()) + "carbothioyl)";
    } else if (ElementOf(mol, armB) == 7) {
        acyl = SNCarbamoylWord(mol, carbonB, armB);
        if (acyl.size() > 2 && acyl.front() == '(' && acyl.back() == ')')
            acyl = acyl.substr(1, acyl.size() - 2);
        if (!EndsWith(acyl, "carbamoyl"))
            return false;
        if (thioxo)
            acyl.insert(acyl.size() - 2, "thio");
        if (acyl != "carbamoyl" && acyl != "carbamothioyl")
            acyl = "(" + acyl + ")";
    } else {
        if (thioxo)
            return false;
        acyl = SNAcylWord(mol, carbonB, second);
    }
    // On a thioanhydride the thioacyl group itself is the ester group ("dimethylcarbamothioyl"),
    // on a disulfide the acyl group on a sulfanyl.
    const bool compound = acyl.front() == '(';
    if (sulfide) {
        const std::string bare = compound ? acyl.substr(1, acyl.size() - 2) : acyl;
        name = (lettered ? "<i>S</i>-" + acyl : bare) + " " + acid;
    } else {
        // The rest of the chain after the ester's sulfur: "sulfanyl", "disulfanyl", "trisulfanyl".
        static const char* const chains[] = {"sulfanyl", "disulfanyl", "trisulfanyl"};
        const std::string group = acyl + chains[length - 2];
        name = (lettered ? "<i>S</i>-(" + group + ")" : compound ? group : "(" + group + ")") + " " + acid;
    }
    return true;
}

bool SNIsThiocyanicUnit(const vrMolecule& mol, const vrSet& atoms, int sulfurHydrogens, int chalcogen)
{
    if (atoms.Count() != 3)
        return false;
    int s = -1, c = -1, n = -1;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetMassNumber() != 0 || atom->GetRadical() != 0)
            return false;
        const int element = atom->GetElement();
        if (element == chalcogen)
            s = a;
        else if (element == 6)
            c = a;
        else if (element == 7)
            n = a;
        else
            return false;
    }
    if (s < 0 || c < 0 || n < 0 || vrNatch(mol, c) != 2 || vrNatch(mol, s) != 1 || vrNatch(mol, n) != 1)
        return false;
    const int sulfurCharge = sulfurHydrogens == 0 ? -1 : 0;
    return SNBondOrder(mol, SNFindBond(mol, c, s)) == 1 && SNBondOrder(mol, SNFindBond(mol, c, n)) == 3 &&
        HydrogenCount(mol, s) == sulfurHydrogens && mol.GetAtom(s)->GetCharge() == sulfurCharge &&
        mol.GetAtom(c)->GetCharge() == 0 && mol.GetAtom(n)->GetCharge() == 0;
}

// ---- Functional replacement infixes of the acid syntax ----

namespace {

bool SNIsReplacementChalcogen(int element)
{
    return element == 8 || element == 16 || element == 34 || element == 52 || element == 84;
}

bool SNIsReplacementHalogen(int element)
{
    return element == 9 || element == 17 || element == 35 || element == 53 || element == 85;
}

bool SNIsInfixVowel(char c) { return std::strchr("aeiouyAEIOUY", c) != nullptr; }

// The first neighbour of `atom` in the group's atoms other than `skipped`; -1 for none.
int SNNextInGroup(const vrMolecule& mol, int atom, int skipped, const vrSet& atoms)
{
    if (atom < 0)
        return -1;
    for (int k = 0; k < vrNatch(mol, atom); ++k) {
        const int x = vrAatch(mol, atom, k);
        if (x != skipped && atoms.IsMem(x))
            return x;
    }
    return -1;
}

}  // namespace

std::string SNFGAcid::GetAnalogInfix(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    if (matches.empty())
        return {};
    const vrMolecule& mol = named.GetMolecule();
    const int centre = matches.front().centralAtom;
    const vrSet& atoms = matches.front().memberAtoms;
    const int central = centre >= 0 ? ElementOf(mol, centre) : 6;
    std::map<std::string, int> tally;
    int hydroxy = 0, halogens = 0, amides = 0, hydrazides = 0, imides = 0, pseudohalides = 0;
    for (int k = 0; centre >= 0 && k < vrNatch(mol, centre); ++k) {
        const int n = vrAatch(mol, centre, k);
        if (!atoms.IsMem(n))
            continue;
        const int order = SNBondOrder(mol, vrBatch(mol, centre, k));
        const int x = SNNextInGroup(mol, n, centre, atoms);
        const int y = SNNextInGroup(mol, x, n, atoms);
        const int en = ElementOf(mol, n), ex = x >= 0 ? ElementOf(mol, x) : 0, ey = y >= 0 ? ElementOf(mol, y) : 0;
        std::string key;
        if (SNIsReplacementChalcogen(en) && x < 0) {
            key = GetChalcogenBaseName(en);
            hydroxy += order == 1 ? 1 : 0;
        } else if (SNIsReplacementHalogen(en)) {
            key = GetHalogenInfixName(en);
            ++halogens;
        } else if (SNIsReplacementChalcogen(en) && SNIsReplacementChalcogen(ex)) {
            if (en == 8 && ex == 8)
                key = "peroxo";
            else if (en == ex)
                key = "di" + GetChalcogenBaseName(en) + "peroxo";
            else
                key = std::min(GetChalcogenBaseName(en), GetChalcogenBaseName(ex)) +
                    std::max(GetChalcogenBaseName(en), GetChalcogenBaseName(ex)) + "peroxo";
            hydroxy += order == 1 ? 1 : 0;
        } else if (en == 7 && order == 1 && x < 0) {
            key = "amid";
            ++amides;
        } else if (en == 7 && order == 1 && ex == 7 && y < 0) {
            key = "hydrazid";
            ++hydrazides;
        } else if (en == 7 && order == 2 && x < 0) {
            key = "imid";
            ++imides;
        } else if (en == 7 && order == 2 && ex == 7) {
            key = "hydrazon";
        } else if (en == 7 && ex == 7 && ey == 7) {
            key = "azid";
            ++pseudohalides;
        } else if (en == 7 && ex == 6 && (y < 0 || ey == 8 || ey == 16 || ey == 34 || ey == 52)) {
            static const std::map<int, const char*> words = {{0, "isocyanid"},
                                                             {8, "isocyanatid"},
                                                             {16, "isothiocyanatid"},
                                                             {34, "isoselenocyanatid"},
                                                             {52, "isotellurocyanatid"}};
            key = words.at(ey);
            ++pseudohalides;
        } else if (en == 7 && order == 3 && central != 6) {
            key = "nitrid";
        } else if (en == 6 && ex == 7 && y < 0) {
            key = "cyanid";
            ++pseudohalides;
        } else {
            continue;
        }
        if (!key.empty())
            ++tally[key];
    }
    const bool carbonOrChalcogen = central == 6 || SNIsReplacementChalcogen(central);
    if (carbonOrChalcogen && (hydrazides > 1 || (hydrazides == 1 && halogens + amides + pseudohalides + hydroxy > 0)))
        ThrowSNException(1173);
    // Without a singly bonded chalcogen for the acid hydrogen, one kind of replacement is said by
    // the class word (a chloride, an amide) rather than by an infix.
    auto clear = [&](std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            if (tally.count(k))
                tally[k] = 0;
    };
    if (hydroxy == 0) {
        if (halogens >= 1)
            clear({"fluorido", "chlorido", "bromido", "iodido"});
        else if (pseudohalides >= 1)
            clear({"azid", "cyanid", "isocyanid", "isocyanatid", "isothiocyanatid", "isoselenocyanatid",
                   "isotellurocyanatid"});
        else if (amides >= 1 && !(amides == 1 && carbonOrChalcogen))
            clear({"amid"});
        else if (hydrazides >= 1)
            clear({"hydrazid"});
    }
    if (auto amid = tally.find("amid"); amid != tally.end() && amid->second == 1) {
        bool leaveOut = central == 6;
        if (central == 16) {
            int oxygens = 0;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                oxygens += ElementOf(mol, a) == 8 ? 1 : 0;
            const bool alone =
                std::count_if(tally.begin(), tally.end(), [](const auto& e) { return e.second > 0; }) == 1;
            if (alone && vrNatch(mol, centre) == 3 && baseType == baseTypeChalcogenAcid && oxygens == 2) {
                leaveOut = false;
            } else {
                const int others = halogens + pseudohalides + hydroxy;
                bool decided = false;
                if (amides == 1 && imides == 0) {
                    int chalcogens = 0;
                    const vrSet near = vrAlpha_AA(mol, centre);
                    for (int a = near.NextMem(-1); a >= 0; a = near.NextMem(a))
                        chalcogens += GetChalcogenSet().IsMem(ElementOf(mol, a)) ? 1 : 0;
                    const int valence = vrValence(mol, centre);
                    if (valence == 6)
                        decided =
                            named.IsSubstituent() ? chalcogens == 2 && others == 0 : chalcogens >= 2 && others == 1;
                    else if (valence == 4)
                        decided = named.IsSubstituent();
                }
                leaveOut = decided || (!named.IsSubstituent() && amides == 1 && baseType == baseTypeChalcogenAmide);
            }
        }
        if (leaveOut)
            amid->second = 0;
    }
    std::string infix;
    for (const auto& [key, count] : tally) {
        if (count == 0 || key.size() < 2)
            continue;
        std::string text = key;
        if (count >= 2)
            text = key.rfind("di", 0) == 0 ? GetMultiplicityPrefix(count, false) + "(" + key + ")"
                                           : GetMultiplicityPrefix(count, false) + key;
        if (text.back() != ')' && key.find("perox") != std::string::npos && key != "peroxo")
            text = "(" + text + ")";
        if (!infix.empty() && !SNIsInfixVowel(text.front()) && std::isalpha(static_cast<unsigned char>(infix.back())) &&
            !SNIsInfixVowel(infix.back()))
            infix += "o";
        infix += text;
    }
    return infix;
}

bool SNFGAcid::IsFunctionalAnalog(const vrMolecule& mol, const SNFunctionalGroupMatches& matches) const
{
    if (matches.empty())
        return false;
    const AcidRanker r(mol, matches.front().centralAtom, matches.front().memberAtoms, nullptr, true);
    const bool chalcogenArm = r.hydroxyChalcogens > 0 || r.anionicChalcogens > 0 || r.substitutedChalcogens > 0;
    if (r.sulfurCount > r.sulfurBridges || r.seleniumCount > r.seleniumBridges || r.telluriumCount > r.telluriumBridges)
        return true;
    if (r.chalcogenPairs > r.peroxyBridges)
        return true;
    if (r.iminoNitrogens > 0 || r.hydrazonoNitrogens > 0 || r.nitrileNitrogens > 0)
        return true;
    if (r.hydrazinoNitrogens > 0 && (chalcogenArm || r.halogens > 0 || r.pseudohalides > 0 || r.aminoNitrogens > 0))
        return true;
    if (r.halogens > 0 && chalcogenArm)
        return true;
    if (r.pseudohalides > 0 && (chalcogenArm || r.halogens > 0))
        return true;
    return r.aminoNitrogens > r.aminoBridges && (chalcogenArm || r.halogens > 0 || r.pseudohalides > 0);
}

bool SNFGAcid::IsMixedFunctionalAnalog(const vrMolecule& mol, const SNFunctionalGroupMatches& matches,
                                       bool& mixed) const
{
    mixed = false;
    if (matches.empty())
        return false;
    const int centre = matches.front().centralAtom;
    const int central = centre >= 0 ? ElementOf(mol, centre) : 6;
    vrSet rest = matches.front().memberAtoms;
    if (centre >= 0)
        rest.SetMem(centre, false);
    // On a carbon only an imino nitrogen that carries a group counts, not an amide nitrogen.
    bool nitrogenCounts = central != 6;
    for (int n = rest.NextMem(-1); n >= 0 && !nitrogenCounts; n = rest.NextMem(n)) {
        if (ElementOf(mol, n) != 7)
            continue;
        vrSet outside = vrAlpha_AA(mol, n) - rest;
        if (centre >= 0)
            outside.SetMem(centre, false);
        const int bond = centre >= 0 ? SNFindBond(mol, centre, n) : -1;
        nitrogenCounts = outside.Count() > 0 && (bond < 0 || SNBondOrder(mol, bond) != 1);
    }
    std::map<int, int> counted;
    int total = 0;
    for (int a = rest.NextMem(-1); a >= 0; a = rest.NextMem(a)) {
        const int element = ElementOf(mol, a);
        if (SNIsReplacementHalogen(element) || (element == 7 && !nitrogenCounts))
            continue;
        ++counted[element];
        ++total;
    }
    if (total == 0 || (total == 1 && GetChalcogenSet().IsMem(counted.begin()->first)))
        return false;
    int chalcogenKinds = 0;
    for (int element : {8, 16, 34, 52})
        chalcogenKinds += counted.count(element) ? 1 : 0;
    mixed = chalcogenKinds >= 2;
    return true;
}

std::string SNFGAcid::GetAnalogPositions(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    const vrMolecule& mol = named.GetMolecule();
    std::set<int> seen;
    std::map<std::string, std::vector<int>> acidic;
    for (const SNFunctionalGroupMatch& match : matches) {
        vrSet atoms = match.memberAtoms;
        if (match.centralAtom >= 0)
            atoms.SetMem(match.centralAtom, false);
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
            const int element = ElementOf(mol, a);
            if (!GetChalcogenSet().IsMem(element))
                continue;
            seen.insert(element);
            const vrSet bonds = vrAlpha_AB(mol, a);
            if (bonds.Count() == 1 && SNBondOrder(mol, bonds.NextMem(-1)) == 1)
                acidic[GetElementSymbol(element)].push_back(a);
        }
    }
    std::string positions;
    if (seen.size() < 2)
        return positions;
    for (const auto& [symbol, list] : acidic)
        for (size_t i = 0; i < list.size(); ++i)
            positions += (positions.empty() ? "<i>" : ",<i>") + symbol + "</i>";
    return positions;
}

void SNFGAcid::GetAnalogName(const SNNamedObject& named, const SNLocantMatchMap& matches, std::string& multiplier,
                             std::string& replacement, std::string& positions) const
{
    const vrMolecule& mol = named.GetMolecule();
    auto wordOf = [](int element) {
        return GetChalcogenSet().IsMem(element) ? GetChalcogenBaseName(element) : GetHalogenInfixName(element);
    };
    bool first = true;
    for (const auto& [locant, match] : matches) {
        (void)locant;
        const int c = match.centralAtom;
        const vrSet& atoms = match.memberAtoms;
        std::map<int, int> counts;
        const vrSet near = c >= 0 ? vrAlpha_AA(mol, c) : vrSet();
        for (int n = near.NextMem(-1); n >= 0; n = near.NextMem(n)) {
            if (!atoms.IsMem(n))
                continue;
            const int element = ElementOf(mol, n);
            if (GetChalcogenSet().IsMem(element) || (UseHalogenInfixes() && GetHalogenSet().IsMem(element)))
                ++counts[element];
            if (SNBondOrder(mol, SNFindBond(mol, c, n)) != 1 || vrNatch(mol, n) != 2)
                continue;
            const int w = vrAatch(mol, n, 0) == c ? vrAatch(mol, n, 1) : vrAatch(mol, n, 0);
            if (atoms.IsMem(w) && GetChalcogenSet().IsMem(ElementOf(mol, w))) {
                replacement = "peroxo";
                ++counts[ElementOf(mol, w)];
            }
        }
        const size_t kinds = counts.size();
        const bool lone = kinds == 1 && counts.begin()->first != 8;
        if (lone && first && !AlwaysHasAnalogPrefix()) {
            multiplier = replacement + GetMultiplicityPrefix(counts.begin()->second, false);
            replacement = wordOf(counts.begin()->first);
        } else if (kinds > 1 || lone) {
            if (first) {
                std::vector<std::pair<std::string, int>> words;
                for (const auto& [element, count] : counts)
                    if (element != 8)
                        words.emplace_back(wordOf(element), count);
                std::sort(words.begin(), words.end());
                for (const auto& [word, count] : words)
                    replacement += GetMultiplicityPrefix(count, false) + word;
            }
            if (UsePositionalLocants() && kinds >= 2) {
                vrSet rest = atoms;
                rest.SetMem(c, false);
                std::set<int> elements;
                vrSet chalcogens;
                for (int a = rest.NextMem(-1); a >= 0; a = rest.NextMem(a))
                    if (GetChalcogenSet().IsMem(ElementOf(mol, a))) {
                        elements.insert(ElementOf(mol, a));
                        chalcogens.SetMem(a);
                    }
                for (int t = chalcogens.NextMem(-1); t >= 0 && elements.size() >= 2; t = chalcogens.NextMem(t)) {
                    if (vrNatch(mol, t) != 1 || SNBondOrder(mol, vrBatch(mol, t, 0)) != 1)
                        continue;
                    // The chain from the centre out to the terminal atom, nearest the centre first.
                    std::vector<int> chain{t};
                    if (vrAatch(mol, t, 0) != c) {
                        vrSet visited;
                        visited.SetMem(t);
                        for (int at = t;;) {
                            const vrSet next = (vrAlpha_AA(mol, at) & rest) - visited;
                            if (next.Count() != 1)
                                break;
                            at = next.NextMem(-1);
                            visited.SetMem(at);
                            chain.insert(chain.begin(), at);
                        }
                    }
                    positions += positions.empty() ? "<i>" : ",<i>";
                    for (const int a : chain)
                        positions += GetElementSymbol(ElementOf(mol, a));
                    positions += "</i>";
                }
            }
        }
        first = false;
    }
    if (ElideTrailingVowel() && !replacement.empty() && std::strchr("AEIOUaeiou", replacement.back()) != nullptr) {
        const std::string next = GetAlkaneRootSuffixSecondWord(named, 1);
        if (!next.empty() && SNIsInfixVowel(next.front()))
            replacement.pop_back();
    }
}

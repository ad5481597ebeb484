// Sulfur analogues of a carboxylic acid, its amide and its aldehyde, named by functional
// replacement: "ethanethioic S-acid", "cyclohexanecarbodithioic acid", "ethanethioamide",
// "benzenecarbothialdehyde". The group's sulfur atoms are put back as oxygen, the copy is named
// by the assembly without retained names (thioacetic and thiobenzamide-style names are not
// preferred names), and the suffix of the oxygen group takes the "thio" infix. Each analogue
// ranks next to its oxygen parent class, so the copy chooses and numbers its parent as the
// analogue would as long as no other group of the acid family stands beside it.

#include "sn_atomHelpers.h"
#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrMolecule.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using snatoms::ElementOf;
using snatoms::EndsWith;
using snatoms::HeavyNeighbourCount;
using snatoms::HydrogenCount;

const char* const kUnsupported = "This structure cannot be named yet; too complex";

enum class Kind { Acid, Amide, Aldehyde };

struct Group {
    int carbon = -1;
    Kind kind = Kind::Acid;
    vrSet sulfurs;
    // The lone chalcogen carrying the acid hydrogen ("S" in an S-acid).
    int hydroxy = -1;
    bool mixed = false;
};

// An uncharged atom bonded to nothing but the given carbon (hydrogens aside).
bool IsTerminal(const vrMolecule& mol, int x)
{
    return HeavyNeighbourCount(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0;
}

// The acid-family centre of an acyclic carbon with one carbon or hydrogen arm: its oxo or thioxo
// atom, hydroxy or sulfanyl atom, or amino nitrogen. False for other carbons.
bool ReadCentre(const vrMolecule& mol, int c, Group& group, int& oxygenCount)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    int arms = HydrogenCount(mol, c), doubleChalcogen = -1, singleChalcogen = -1, nitrogen = -1;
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
        else
            return false;
    }
    if (doubleChalcogen < 0)
        return false;
    group = Group();
    group.carbon = c;
    oxygenCount = 0;
    for (const int x : {doubleChalcogen, singleChalcogen, nitrogen}) {
        if (x < 0 || ElementOf(mol, x) == 7)
            continue;
        if (ElementOf(mol, x) == 16)
            group.sulfurs.SetMem(x);
        else
            ++oxygenCount;
    }
    if (singleChalcogen >= 0 && nitrogen < 0 && arms == 1) {
        group.kind = Kind::Acid;
        group.hydroxy = singleChalcogen;
        group.mixed = ElementOf(mol, singleChalcogen) != ElementOf(mol, doubleChalcogen);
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
    // An acid, ester, amide or halide counts as the most senior: the rank of a derivative
    // against an analogue acid or amide is left to the roads that name it.
    if (hetero > 1)
        return 0;
    if (triple)
        return 2;
    return HydrogenCount(mol, c) > 0 ? 3 : other;
}

// "ethan" + "thioamide" keeps the "e" of the hydride before the consonant: "ethanethioamide".
std::string ChainStem(const std::string& name, const std::string& ending)
{
    if (!EndsWith(name, ending))
        ThrowSNException(kUnsupported);
    const std::string stem = name.substr(0, name.size() - ending.size());
    if (!EndsWith(stem, "n"))
        ThrowSNException(kUnsupported);
    return stem + "e";
}

// The analogue's suffix in place of the oxygen group's: "carboxylic acid" and "oic acid",
// "carboxamide" and "amide", "carbaldehyde" and "al".
std::string Rewrite(std::string oxygenName, const Group& group)
{
    const std::string infix = group.sulfurs.Count() == 2 ? "dithio" : "thio";
    // Benzoic acid, benzamide and benzaldehyde keep their names, their analogues take the
    // benzene name with the carbon in the suffix, which cites its locant beside prefixes.
    for (const auto& [retained, systematic] : {std::pair<const char*, const char*>{"benzoic acid", "carboxylic acid"},
                                               {"benzamide", "carboxamide"},
                                               {"benzaldehyde", "carbaldehyde"}})
        if (EndsWith(oxygenName, retained)) {
            const std::string prefixes = oxygenName.substr(0, oxygenName.size() - std::string(retained).size());
            oxygenName = prefixes + "benzene" + (prefixes.empty() ? "" : "-1-") + systematic;
        }
    switch (group.kind) {
    case Kind::Acid: {
        // The letter of the atom that holds the acid hydrogen when both chalcogens are present.
        const std::string ending = group.mixed
            ? std::string("ic <i>") + (group.sulfurs.IsMem(group.hydroxy) ? "S" : "O") + "</i>-acid"
            : "ic acid";
        if (EndsWith(oxygenName, "carboxylic acid"))
            return oxygenName.substr(0, oxygenName.size() - std::string("carboxylic acid").size()) + "carbo" + infix +
                ending;
        return ChainStem(oxygenName, "oic acid") + infix + ending;
    }
    case Kind::Amide:
        if (EndsWith(oxygenName, "carboxamide"))
            return oxygenName.substr(0, oxygenName.size() - std::string("carboxamide").size()) + "carbothioamide";
        return ChainStem(oxygenName, "amide") + "thioamide";
    case Kind::Aldehyde:
        if (EndsWith(oxygenName, "carbaldehyde"))
            return oxygenName.substr(0, oxygenName.size() - std::string("carbaldehyde").size()) + "carbothialdehyde";
        return ChainStem(oxygenName, "al") + "thial";
    }
    ThrowSNException(kUnsupported);
}

// An ester or anion of a thio acid: an acyclic carbon with one carbon or hydrogen arm, a doubly
// bonded terminal chalcogen and a singly bonded one that carries a carbon group or the negative
// charge, sulfur among them. The copy with oxygen in place of the sulfur is named as the ester
// or salt, and its anion word takes the infix; the ester's group word takes the letter of the
// atom it sits on when both chalcogens are there ("S-methyl ethanethioate"). The anion's charge
// is shared by both chalcogens, so a salt cites no letter ("sodium ethanethioate").
bool ThioEsterOrAnion(const vrMolecule& mol, std::string& name)
{
    int found = 0, single = -1, doubled = -1;
    bool anion = false;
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
        anion = isAnion;
    }
    if (found == 0)
        return false;
    if (found > 1)
        ThrowSNException(kUnsupported);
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
    const std::string oxygenName = SNNameCopy(*copy, false);
    const size_t space = oxygenName.rfind(' ');
    std::string words = space == std::string::npos ? std::string() : oxygenName.substr(0, space + 1);
    std::string acid = space == std::string::npos ? oxygenName : oxygenName.substr(space + 1);
    if (acid.rfind("%Failure%", 0) == 0 || words.find("hydrogen") != std::string::npos)
        ThrowSNException(kUnsupported);
    const std::string infix = oxygens.size() == 2 ? "dithio" : "thio";
    if (EndsWith(acid, "benzoate")) {
        const std::string prefixes = acid.substr(0, acid.size() - std::string("benzoate").size());
        acid = prefixes + "benzene" + (prefixes.empty() ? "" : "-1-") + "carboxylate";
    }
    if (EndsWith(acid, "carboxylate"))
        acid = acid.substr(0, acid.size() - std::string("carboxylate").size()) + "carbo" + infix + "ate";
    else
        acid = ChainStem(acid, "oate") + infix + "ate";
    // One carbon group before the anion word; a second word would be another ester or a salt.
    if (!anion) {
        if (words.empty() || words.find(' ') != words.size() - 1)
            ThrowSNException(kUnsupported);
        // A group word with locants of its own stands in marks behind the letter.
        const std::string group = words.substr(0, words.size() - 1);
        const bool marks = group.find_first_of("0123456789-,'") != std::string::npos && group.front() != '(';
        if (oxygens.size() == 1)
            words = std::string("<i>") + (ElementOf(mol, single) == 16 ? "S" : "O") + "</i>-" +
                (marks ? "(" + group + ") " : words);
    }
    name = words + acid;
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
        ThrowSNException(kUnsupported);
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetCharge() != 0 ||
            (a != groups[0].carbon && a != groups[1].carbon && AcidFamilyRank(mol, a) <= Rank(Kind::Amide)))
            ThrowSNException(kUnsupported);
    SNElementChanges oxygens;
    for (const Group& g : groups)
        oxygens.emplace_back(g.sulfurs.NextMem(-1), 8);
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    const std::string oxygenName = SNNameChangedCopy(mol, all, oxygens, false);
    // N-substituted pairs (superscript N locants) are not written as thioamides here.
    if (oxygenName.find("<sup>") != std::string::npos)
        ThrowSNException(kUnsupported);
    if (EndsWith(oxygenName, "dicarboxamide"))
        name = oxygenName.substr(0, oxygenName.size() - std::string("dicarboxamide").size()) + "bis(carbothioamide)";
    else if (EndsWith(oxygenName, "diamide") && !EndsWith(oxygenName, "-diamide"))
        name = oxygenName.substr(0, oxygenName.size() - std::string("diamide").size()) + "bis(thioamide)";
    else
        ThrowSNException(kUnsupported);
    return true;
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
        if (ElementOf(mol, c) == 6 && ReadCentre(mol, c, candidate, oxygens) && candidate.sulfurs.Count() > 0) {
            group = candidate;
            groups.push_back(candidate);
            ++found;
        }
    }
    if (found == 0)
        return false;
    if (found == 2 && ThioamidePair(mol, groups, name))
        return true;
    // Two analogue groups need multiplied infixes ("bis(thioamide)"); a charged or counted
    // structure, another acid-family group or an acyl group on the amide's nitrogen (an imide)
    // takes other names.
    if (found > 1 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        ThrowSNException(kUnsupported);
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetCharge() != 0 || (a != group.carbon && AcidFamilyRank(mol, a) <= Rank(group.kind)))
            ThrowSNException(kUnsupported);
    SNElementChanges oxygens;
    for (int s = group.sulfurs.NextMem(-1); s >= 0; s = group.sulfurs.NextMem(s))
        oxygens.emplace_back(s, 8);
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    name = Rewrite(SNNameChangedCopy(mol, all, oxygens, false), group);
    return true;
}

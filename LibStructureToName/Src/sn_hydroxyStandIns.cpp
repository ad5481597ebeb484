// Hydroxy groups on silicon and boron named through a stand-in copy. Silanols through their
// silanamine analogue: an amino group on the silicon takes the place of each hydroxy, the same
// principal group on the same silane parent, and "amine" becomes "ol" ("trimethylsilanamine" ->
// "trimethylsilanol"). Borinic acids through their borane, whose prefixes are the acid's groups
// ("diphenylborane" -> "diphenylborinic acid"), or through their phosphinous acid.

#include "sn_hydroxyStandIns.h"

#include "sn_atomHelpers.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_seleniumStandIn.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "qkStringUtils.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrMolecule.h"

#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using snatoms::ElementOf;
using snatoms::HydrogenCount;

// A plain hydroxy oxygen on a silicon atom.
bool IsSilanolOxygen(const vrMolecule& mol, int o)
{
    const vrAtom* atom = mol.GetAtom(o);
    return atom->GetElement() == 8 && atom->GetCharge() == 0 && atom->GetMassNumber() == 0 && atom->GetRadical() == 0 &&
        vrNatch(mol, o) == 1 && HydrogenCount(mol, o) == 1 && ElementOf(mol, vrAatch(mol, o, 0)) == 14 &&
        SNBondOrder(mol, vrBatch(mol, o, 0)) == 1;
}

// A nitrogen that could be an amine: no multiple bond of its own.
bool MayBeAmine(const vrMolecule& mol, int n)
{
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int code = mol.GetBond(vrBatch(mol, n, k))->GetCode();
        if (code == vrBondCodes::Double || code == vrBondCodes::Triple || code == vrBondCodes::Deloc)
            return false;
    }
    return true;
}

// A hydroxy oxygen on a carbon that holds no double bond to a heteroatom: an alcohol or phenol.
bool IsAlcoholOxygen(const vrMolecule& mol, int o)
{
    const vrAtom* atom = mol.GetAtom(o);
    if (atom->GetCharge() != 0 || atom->GetMassNumber() != 0 || vrNatch(mol, o) != 1 || HydrogenCount(mol, o) != 1)
        return false;
    const int c = vrAatch(mol, o, 0);
    if (ElementOf(mol, c) != 6)
        return false;
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (SNBondOrder(mol, vrBatch(mol, c, k)) > 1 && ElementOf(mol, vrAatch(mol, c, k)) != 6)
            return false;
    return true;
}

// The chloro words of the stand-in alcohols back to hydroxy ("(2-chloroethyl)" ->
// "(2-hydroxyethyl)"); empty where another prefix sorts between a word and its twin, which would
// then be cited elsewhere. A multiplier at the head of a word that follows no locant or bracket
// counts simple prefixes and is passed over in the order ("dimethylsilanol" sorts at "methyl").
std::string HydroxyForChloro(const std::string& name)
{
    auto twin = [](std::string word) {
        qk::str_replace_ip(word, "chloro", "hydroxy", qk::kMatchCase, false);
        return word;
    };
    std::vector<std::string> keys;
    for (auto& [at, word] : SNLetterRuns(name)) {
        const char before = at > 0 ? name[at - 1] : ' ';
        std::string key = word;
        if (before != '-' && before != '(' && before != '[')
            for (const char* count : {"tetra", "tri", "di"})
                if (key.rfind(count, 0) == 0) {
                    key.erase(0, std::char_traits<char>::length(count));
                    break;
                }
        keys.push_back(key);
    }
    bool swapped = false;
    for (const std::string& key : keys) {
        const std::string other = twin(key);
        if (other == key)
            continue;
        swapped = true;
        for (const std::string& between : keys)
            if (between > key && between < other && twin(between) == between)
                return {};
    }
    return swapped ? twin(name) : std::string();
}

// Every wedge of the drawing starts at one of the atoms: no other stereocentre is drawn.
bool WedgesOnlyAt(const vrMolecule& mol, const vrSet& atoms)
{
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        const vrGStereoCode code = bond->GetGStereo();
        if (code != vrGStereo::NoStereo && !atoms.IsMem(bond->GetAtom1()))
            return false;
    }
    return true;
}

}  // namespace

std::string SNSilanolNameByAmineAnalogue(const vrMolecule& mol)
{
    vrSet all;
    vrSet silicons;
    SNElementChanges changes;
    // Alcohols on carbon beside the silanols are of their class, and the silane is the parent,
    // silicon coming before carbon, where no carbon parent holds more of them: chloro prefixes
    // stand in for them.
    SNElementChanges carbonHydroxy;
    bool chlorine = false;
    // The amino groups rank below the hydroxy groups they stand for: a rank beside another
    // nitrogen or oxygen atom could move.
    bool otherNitrogenOrOxygen = false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        all.SetMem(a);
        const int e = ElementOf(mol, a);
        chlorine = chlorine || e == 17;
        if (e == 8 && IsSilanolOxygen(mol, a)) {
            changes.emplace_back(a, 7);
            silicons.SetMem(vrAatch(mol, a, 0));
            continue;
        }
        if (e == 8 && IsAlcoholOxygen(mol, a)) {
            carbonHydroxy.emplace_back(a, 17);
            continue;
        }
        // An amine of the molecule would join the copy's principal groups.
        if (e == 7 && MayBeAmine(mol, a))
            return {};
        otherNitrogenOrOxygen = otherNitrogenOrOxygen || e == 7 || e == 8;
    }
    if (changes.empty())
        return {};
    // On the silicon itself the hydroxy and the amino group both outrank its carbon arms; another
    // nitrogen or oxygen there ranks between them.
    bool centresSure = true;
    for (int si = silicons.NextMem(-1); si >= 0; si = silicons.NextMem(si))
        for (int k = 0; k < vrNatch(mol, si); ++k) {
            const int x = vrAatch(mol, si, k);
            const int e = ElementOf(mol, x);
            if ((e == 7 || e == 8) && !IsSilanolOxygen(mol, x))
                centresSure = false;
        }
    if (!carbonHydroxy.empty() && (chlorine || carbonHydroxy.size() > changes.size()))
        return {};
    SNElementChanges allChanges = changes;
    allChanges.insert(allChanges.end(), carbonHydroxy.begin(), carbonHydroxy.end());
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, all, allChanges);
    std::string name = SNWholeNameOfStandIn(*copy);
    if (name.empty())
        return {};
    const bool cites = SNNameCitesDescriptorLetter(name);
    // Chlorine ranks above nearly every arm the hydroxy ranked below.
    if (!carbonHydroxy.empty() && cites)
        return {};
    // Beside other nitrogen or oxygen atoms, only the silicon centres' own descriptors are sure.
    if (otherNitrogenOrOxygen && cites &&
        (!centresSure || SNNameCitesDoubleBondLetter(name) || !WedgesOnlyAt(mol, silicons)))
        return {};
    // The amines must be the suffix of a silane parent, and no other word may name a nitrogen.
    static const std::regex silanamine(R"(^(.*silan)(e?-[0-9,]+-|e|)(di|)amine$)");
    std::smatch parts;
    if (!std::regex_match(name, parts, silanamine))
        return {};
    const std::string front = parts[1].str() + parts[2].str();
    if (front.find("amin") != std::string::npos || front.find("N") != std::string::npos)
        return {};
    // Every stand-in amine must be in the suffix: one, or two with "di".
    if (changes.size() != (parts[3].length() > 0 ? 2u : 1u))
        return {};
    const std::string silanol = front + parts[3].str() + "ol";
    return carbonHydroxy.empty() ? silanol : HydroxyForChloro(silanol);
}

namespace {

// The hydroxy oxygen of a borinic acid: on a chain boron whose other two arms are carbon atoms.
bool IsBorinicOxygen(const vrMolecule& mol, int o)
{
    const vrAtom* atom = mol.GetAtom(o);
    if (atom->GetElement() != 8 || atom->GetCharge() != 0 || atom->GetMassNumber() != 0 || atom->GetRadical() != 0 ||
        vrNatch(mol, o) != 1 || HydrogenCount(mol, o) != 1 || SNBondOrder(mol, vrBatch(mol, o, 0)) != 1)
        return false;
    const int b = vrAatch(mol, o, 0);
    const vrAtom* boron = mol.GetAtom(b);
    if (boron->GetElement() != 5 || boron->GetCharge() != 0 || boron->GetMassNumber() != 0 ||
        boron->GetRadical() != 0 || vrIsAtomInRing(mol, b) || vrNatch(mol, b) != 3)
        return false;
    for (int k = 0; k < 3; ++k)
        if (const int x = vrAatch(mol, b, k);
            x != o && (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, b, k)) != 1))
            return false;
    return true;
}

}  // namespace

namespace {

// The name ends in the parent word, and the words before it hold no such parent of their own.
bool SplitParent(const std::string& name, const std::string& parent, const char* own, std::string& front)
{
    if (name.size() <= parent.size() || name.compare(name.size() - parent.size(), parent.size(), parent) != 0)
        return false;
    front = name.substr(0, name.size() - parent.size());
    return front.find(own) == std::string::npos && front.find(' ') == std::string::npos;
}

// An acid hydroxy other than the borinic one: on a heteroatom, or on a carbonyl carbon.
bool HoldsOtherAcidHydroxy(const vrMolecule& mol, int borinic)
{
    for (int o = 0; o < mol.GetNA(); ++o) {
        if (o == borinic || ElementOf(mol, o) != 8 || HydrogenCount(mol, o) == 0 || vrNatch(mol, o) != 1)
            continue;
        const int x = vrAatch(mol, o, 0);
        if (ElementOf(mol, x) != 6)
            return true;
        for (int k = 0; k < vrNatch(mol, x); ++k)
            if (const int y = vrAatch(mol, x, k);
                y != o && SNBondOrder(mol, vrBatch(mol, x, k)) == 2 && ElementOf(mol, y) != 6)
                return true;
    }
    return false;
}

}  // namespace

std::string SNBorinicAcidNameByBoraneAnalogue(const vrMolecule& mol)
{
    // One boron: the hydroxy's removal moves no rank, which only another boron could tie with.
    vrSet kept;
    vrSet all;
    int hydroxy = -1;
    int borons = 0;
    bool phosphorus = false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        all.SetMem(a);
        borons += ElementOf(mol, a) == 5 ? 1 : 0;
        phosphorus = phosphorus || ElementOf(mol, a) == 15;
        if (IsBorinicOxygen(mol, a))
            hydroxy = a;
        else
            kept.SetMem(a);
    }
    if (hydroxy < 0 || borons != 1)
        return {};
    std::string front;
    // The borane is the parent where nothing else takes the principal group: its prefixes are the
    // acid's groups.
    if (SplitParent(SNWholeNameOfStandIn(*SNChangedCopy(mol, kept, {})), "borane", "boran", front))
        return front + "borinic acid";
    // Beside an alcohol, ketone, ester, nitrile or ring nitrogen, which the acid outranks, the
    // phosphinous acid with phosphorus for the boron is the acid parent with the same groups
    // ("(4-acetylphenyl)(phenyl)phosphinous acid"). Another acid could rank between the two, and
    // phosphorus ranks above carbon where boron ranks below: no descriptor is sure.
    if (phosphorus || HoldsOtherAcidHydroxy(mol, hydroxy))
        return {};
    const int boron = vrAatch(mol, hydroxy, 0);
    const std::string name = SNWholeNameOfStandIn(*SNChangedCopy(mol, all, {{boron, 15}}));
    if (SNNameCitesDescriptorLetter(name) || !SplitParent(name, "phosphinous acid", "phosph", front))
        return {};
    return front + "borinic acid";
}

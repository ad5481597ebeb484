// Carbodiimides, R-N=C=N-R': the two imine groups of methanediimine, their carbon groups
// N-prefixes with N and N' locants ("N,N'-dicyclohexylmethanediimine"); cyanamides, R2N-C#N,
// with the groups of their amino nitrogen ("N,N-dimethylcyanamide"); esters of imidic acids and
// carbonimidic dihalides, named by functional class ("ethyl benzenecarboximidate",
// "N-phenylcarbonimidic dichloride").

#include "sn_atomHelpers.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "vrAtom.h"
#include "vrMolecule.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using snatoms::ElementOf;

// What stops this road, for the refusal text.
const char* const kUnsupportedCarbodiimide = "a carbodiimide in this arrangement";

// Only carbon, hydrogen and halogens (a group with a characteristic group of its own would
// outrank or join the imines), and what only prefixes name, which no suffix of the molecule's
// parent outranks: ether and sulfide links between carbons ("4-methoxyphenyl"), nitro and
// isocyano groups ("4-isocyanophenyl").
bool IsPlainGroupWithPrefixesOnly(const vrMolecule& mol, const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        const int charge = mol.GetAtom(a)->GetCharge();
        if ((e == 1 || e == 6 || e == 9 || e == 17 || e == 35 || e == 53) && charge == 0)
            continue;
        if (e == 6 && charge == -1 && vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 3 &&
            ElementOf(mol, vrAatch(mol, a, 0)) == 7 && mol.GetAtom(vrAatch(mol, a, 0))->GetCharge() == 1)
            continue;
        if ((e == 7 || e == 8) && snatoms::IsChargedNitroAtom(mol, a))
            continue;
        if (e == 8 && vrNatch(mol, a) == 1 && snatoms::IsChargedNitroAtom(mol, vrAatch(mol, a, 0)))
            continue;
        if (e == 7 && charge == 1 && vrNatch(mol, a) == 2) {
            // The nitrogen of an isocyano group: a carbon on a single bond, C- on the triple one.
            bool isocyano = false;
            for (int k = 0; k < 2; ++k)
                isocyano = isocyano ||
                    (SNBondOrder(mol, vrBatch(mol, a, k)) == 3 && mol.GetAtom(vrAatch(mol, a, k))->GetCharge() == -1);
            if (isocyano)
                continue;
        }
        bool link = (e == 8 || e == 16) && charge == 0 && vrNatch(mol, a) == 2 && vrValence(mol, a) == 2;
        for (int k = 0; k < vrNatch(mol, a) && link; ++k)
            link = ElementOf(mol, vrAatch(mol, a, k)) == 6 && SNBondOrder(mol, vrBatch(mol, a, k)) == 1;
        if (!link)
            return false;
    }
    return true;
}

// The group on a carbonimidic dihalide's nitrogen: as above, and besides what the acid halide
// outranks and the group's own word cites as prefixes: ring heteroatoms, hydroxy and amino groups
// and ring oxo groups. Open-chain acyl groups and doubly bound heteroatoms outside rings are left
// to the later roads. With `belowNitrile`, for a parent that is a nitrile's amide (cyanamide),
// neither a cyano group nor a carboxamide, which would compete with it or outrank it.
bool IsDihalideNitrogenGroup(const vrMolecule& mol, const vrSet& atoms, bool belowNitrile = false)
{
    vrSet rest;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (mol.GetAtom(a)->GetCharge() != 0 || mol.GetAtom(a)->GetMassNumber() != 0) {
            rest.SetMem(a);
            continue;
        }
        if ((e == 7 || e == 8 || e == 16) && vrIsAtomInRing(mol, a))
            continue;
        if ((e == 7 || e == 8) && vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 1 &&
            ElementOf(mol, vrAatch(mol, a, 0)) == 6)
            continue;
        // An amine nitrogen between carbons ("anilino", "(methylamino)").
        bool amine = e == 7 && vrValence(mol, a) == 3 && vrSumOfBondOrdersToAtom(mol, a) == vrNatch(mol, a);
        for (int k = 0; k < vrNatch(mol, a) && amine; ++k)
            amine = ElementOf(mol, vrAatch(mol, a, k)) == 6 || ElementOf(mol, vrAatch(mol, a, k)) == 1;
        if (amine)
            continue;
        // A cyano group, which the acid halide outranks.
        if (e == 7 && vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 3 &&
            ElementOf(mol, vrAatch(mol, a, 0)) == 6 && vrNatch(mol, vrAatch(mol, a, 0)) == 2 && !belowNitrile)
            continue;
        if (e == 8 && vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 2 &&
            ElementOf(mol, vrAatch(mol, a, 0)) == 6) {
            // Oxo on a ring carbon, or on an open-chain carbon between two carbons (a ketone);
            // an open-chain carbon with any other heteroatom would be an acyl group.
            const int c = vrAatch(mol, a, 0);
            int carbons = 0, nitrogens = 0, others = 0;
            for (int k = 0; k < vrNatch(mol, c); ++k)
                if (const int x = vrAatch(mol, c, k); x != a)
                    ++(ElementOf(mol, x) == 6 ? carbons : (ElementOf(mol, x) == 7 ? nitrogens : others));
            // Besides, a carboxamide whose nitrogen is an amine one above: "acetamido", "carbamoyl".
            if (vrIsAtomInRing(mol, c) ||
                (others == 0 && carbons + nitrogens == 2 && nitrogens <= (belowNitrile ? 0 : 1)))
                continue;
            return false;
        }
        rest.SetMem(a);
    }
    return IsPlainGroupWithPrefixesOnly(mol, rest);
}

// The atoms of `atoms` but the oxygens of aldehyde groups and the nitrogens of azo groups between
// carbons: an ester outranks both, which its alcohol part cites as prefixes ("2-oxoethyl",
// "4-formylphenyl", "4-(phenyldiazenyl)phenyl").
vrSet WithoutAldehydeAndAzoAtoms(const vrMolecule& mol, const vrSet& atoms)
{
    vrSet rest = atoms;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (mol.GetAtom(a)->GetCharge() != 0 || mol.GetAtom(a)->GetMassNumber() != 0 || vrIsAtomInRing(mol, a))
            continue;
        if (e == 8 && vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 2) {
            const int c = vrAatch(mol, a, 0);
            if (ElementOf(mol, c) == 6 && !vrIsAtomInRing(mol, c) && mol.GetAtom(c)->GetCharge() == 0 &&
                snatoms::HydrogenCount(mol, c) == 1 && snatoms::HeavyNeighbourCount(mol, c) == 2)
                rest.SetMem(a, false);
            continue;
        }
        if (e != 7 || vrNatch(mol, a) != 2)
            continue;
        bool azo = false, carbon = false;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, a, k);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            carbon = carbon || (ElementOf(mol, x) == 6 && order == 1);
            azo = azo ||
                (ElementOf(mol, x) == 7 && order == 2 && mol.GetAtom(x)->GetCharge() == 0 && vrNatch(mol, x) == 2 &&
                 !vrIsAtomInRing(mol, x));
        }
        if (azo && carbon)
            rest.SetMem(a, false);
    }
    return rest;
}

// The descriptor a group on a nitrogen cites in front of its word ("(<i>E</i>)-"): its one double
// bond, which takes a descriptor given in the drawing, needs no locant. Empty where the group has
// no stereo element; where it has others (centres, more double bonds) the group's word cites none
// and the name is refused for the descriptors it leaves out.
std::string CarbodiimideGroupDescriptor(const SNNamedObject& root, const vrMolecule& mol, const vrSet& atoms)
{
    vrStereoCIP& cip = root.GetOrigCIP();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (const vrCIPAtomType code = cip.GetAtomStereo(a, true);
            code != vrCIPAtomTypes::None && code != vrCIPAtomTypes::Undetermined)
            return {};
    int doubleBonds = 0;
    char letter = 0;
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (!atoms.IsMem(bond->GetAtom1()) || !atoms.IsMem(bond->GetAtom2()))
            continue;
        doubleBonds += SNBondOrder(mol, b) == 2 && !vrIsBondInRing(mol, b) ? 1 : 0;
        if (!SNBondTakesDescriptor(mol, b))
            continue;
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) {
            if (letter != 0)
                return {};
            letter = code == vrCIPBondTypes::E ? 'E' : 'Z';
        } else if (code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding)
            return {};
    }
    if (letter == 0 || doubleBonds != 1)
        return {};
    return std::string("(<i>") + letter + "</i>)-";
}

// (alphabetization, word) of the carbon group on nitrogen `n` through its k-th bond, a compound
// prefix in marks ("(diphenylmethyl)"); throws where the group holds more than carbon, halogens
// and prefix-only groups (with acidHalide, what IsDihalideNitrogenGroup allows). With citeBondDescriptor a group whose
// word cites no descriptor cites that of its one double bond.
std::pair<std::string, std::string> NitrogenGroupWord(const SNNamedObject& root, const vrMolecule& mol, int n, int k,
                                                      const vrSet& core, const char* unsupported,
                                                      bool citeBondDescriptor = false, bool acidHalide = false,
                                                      bool cyanamide = false)
{
    const int b = vrAatch(mol, n, k);
    const vrSet atoms = vrPath_AA(mol, b, core);
    if (ElementOf(mol, b) != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1 ||
        !(acidHalide || cyanamide ? IsDihalideNitrogenGroup(mol, atoms, cyanamide)
                                  : IsPlainGroupWithPrefixesOnly(mol, atoms)))
        ThrowSNUnsupported(unsupported);
    std::unique_ptr<SNParentSubstituent> group(
        SNParentHydride::BuildSubstituentFromAtom(const_cast<SNNamedObject*>(&root), b, core, vrBatch(mol, n, k)));
    const std::string word = group->GetStructureName();
    const std::string descriptor = citeBondDescriptor && word.find("<i>") == std::string::npos
        ? CarbodiimideGroupDescriptor(root, mol, vrPath_AA(mol, b, core))
        : std::string();
    const bool compound = !descriptor.empty() || SNIsCompoundGroupWord(group.get(), word);
    return {group->GetAlphabetizationName(), compound ? "(" + descriptor + word + ")" : word};
}

// Whether the carbon group `atoms` on a cyanamide's amino nitrogen holds what outranks the
// cyanamide: an acyl carbon on that nitrogen, a carboxylic acid, ester or amide, a nitrile, or a
// cation other than a nitro or isocyano nitrogen.
bool OutranksCyanamide(const vrMolecule& mol, int amino, const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        const int charge = mol.GetAtom(a)->GetCharge();
        if (charge > 0 && !snatoms::IsChargedNitroAtom(mol, a) && !(e == 7 && vrNatch(mol, a) == 2))
            return true;
        if (e != 6 || vrIsAtomInRing(mol, a))
            continue;
        int oxo = 0, heteroatoms = 0, nitrile = 0;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k), order = SNBondOrder(mol, vrBatch(mol, a, k));
            const int ex = ElementOf(mol, x);
            oxo += (ex == 8 || ex == 16) && order == 2 ? 1 : 0;
            heteroatoms += (ex == 7 || ex == 8) && order == 1 ? 1 : 0;
            nitrile += ex == 7 && order == 3 ? 1 : 0;
        }
        if (nitrile > 0 || (oxo > 0 && (heteroatoms > 0 || vrAlpha_AA(mol, a).IsMem(amino))))
            return true;
    }
    return false;
}

// Two alike words on the nitrogen(s) with their locants: "bis" before a word in marks.
std::string TwiceCited(const std::string& locants, const std::string& word)
{
    return locants +
        (word[0] == '(' ? GetKisMultiplicityPrefix(2) : GetMultiplicityPrefix(2, false) + (word[0] == '<' ? "-" : "")) +
        word;
}

}  // namespace

bool SNNameCyanamide(const vrMolecule& prepared, std::string& name)
{
    // Cyanamide, H2N-C#N, whose amino nitrogen carries the carbon groups as N-prefixes
    // ("N,N-dimethylcyanamide"); only plain groups, so that nothing outranks it.
    const vrMolecule& mol = prepared;
    int carbon = -1, amino = -1, nitrile = -1;
    for (int c = 0; c < mol.GetNA() && carbon < 0; ++c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 ||
            vrNatch(mol, c) != 2)
            continue;
        int n3 = -1, n1 = -1;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (ElementOf(mol, x) != 7 || mol.GetAtom(x)->GetCharge() != 0 || vrIsAtomInRing(mol, x))
                continue;
            if (order == 3 && vrNatch(mol, x) == 1)
                n3 = x;
            else if (order == 1 && vrValence(mol, x) == 3)
                n1 = x;
        }
        if (n3 >= 0 && n1 >= 0) {
            carbon = c;
            amino = n1;
            nitrile = n3;
        }
    }
    if (carbon < 0 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    vrSet core;
    core.SetMem(carbon);
    core.SetMem(amino);
    core.SetMem(nitrile);
    const char* const unsupported = "a cyanamide in this arrangement";
    // On the carbamimidoyl carbon of an acylguanidine the group is cyanoamino, a prefix of the
    // amide that outranks it ("N-((cyanoamino)(imino)methyl)acetamide").
    for (int k = 0; k < vrNatch(mol, amino); ++k)
        if (const int b = vrAatch(mol, amino, k);
            b != carbon && ElementOf(mol, b) == 6 && SNIsAcylGuanidineCarbon(mol, b))
            return false;
    // An imine nitrogen is no amino one: an N-cyano imine, named by the roads of its carbon.
    for (int k = 0; k < vrNatch(mol, amino); ++k)
        if (SNBondOrder(mol, vrBatch(mol, amino, k)) == 2)
            return false;
    // A group that outranks the cyanamide (an acyl, sulfonyl, acid or amide group, a ring
    // cation) makes it a cyano prefix of that group's name ("N-cyano-N-acetylacetamide",
    // "2,2'-(cyanoazanediyl)diacetic acid"): the roads of the whole molecule name it.
    for (int k = 0; k < vrNatch(mol, amino); ++k)
        if (const int b = vrAatch(mol, amino, k); b != carbon && ElementOf(mol, b) == 6 &&
            SNBondOrder(mol, vrBatch(mol, amino, k)) == 1 && OutranksCyanamide(mol, amino, vrPath_AA(mol, b, core)))
            return false;
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<std::pair<std::string, std::string>> groups;
    for (int k = 0; k < vrNatch(mol, amino); ++k)
        if (const int b = vrAatch(mol, amino, k); b != carbon && ElementOf(mol, b) != 1)
            groups.push_back(NitrogenGroupWord(root, mol, amino, k, core, unsupported, false, false, true));
    if (groups.empty())
        return false;
    if (groups.size() == 1)
        name = "<i>N</i>-" + groups[0].second;
    else if (groups[0] == groups[1])
        name = TwiceCited("<i>N</i>,<i>N</i>-", groups[0].second);
    else {
        std::sort(groups.begin(), groups.end());
        name = "<i>N</i>-" + groups[0].second + "-<i>N</i>-" + groups[1].second;
    }
    name += "cyanamide";
    return true;
}

namespace {

// The one open-chain carbon of a molecule of one part with an imino nitrogen `imine` (=NH or
// =N-R) and at least one heteroatom among `others`, its other heavy neighbours on single bonds;
// -1 where none or several.
// The carbon on a double bond of the uncharged open-chain nitrogen n; -1 where n is no such
// imine nitrogen.
int ImineCarbonOfNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || mol.GetAtom(n)->GetCharge() != 0 || vrIsAtomInRing(mol, n))
        return -1;
    for (int k = 0; k < vrNatch(mol, n); ++k)
        if (const int x = vrAatch(mol, n, k); ElementOf(mol, x) == 6 && SNBondOrder(mol, vrBatch(mol, n, k)) == 2)
            return x;
    return -1;
}

int ImidicCarbon(const vrMolecule& mol, int& imine, std::vector<int>& others)
{
    int found = -1;
    // From the nitrogens, which are few: an open-chain N on a double bond to an open-chain carbon.
    for (int n = 0; n < mol.GetNA(); ++n) {
        const int c = ImineCarbonOfNitrogen(mol, n);
        if (c < 0 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || vrValence(mol, n) != 3 ||
            vrValence(mol, c) != 4)
            continue;
        std::vector<int> rest;
        int heteroatoms = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (const int x = vrAatch(mol, c, k); x != n && ElementOf(mol, x) != 1) {
                rest.push_back(x);
                heteroatoms += ElementOf(mol, x) != 6 ? 1 : 0;
            }
        if (rest.size() != 2 || heteroatoms == 0)
            continue;
        if (found >= 0)
            return -1;
        found = c;
        imine = n;
        others = rest;
    }
    if (found >= 0 &&
        (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1))
        return -1;
    return found;
}

// The carbon on the far side of an imidic ester's oxygen, its group (cut at the oxygen) of
// carbon, hydrogen and halogens and what only prefixes name there ("2-methoxyethyl"), not
// reaching back to the imidic carbon c; -1 otherwise. With `belowEster`, for a lone imidic
// ester that is the principal group, besides what the ester outranks and its alcohol part's word
// cites as prefixes ("2-hydroxyethyl", "2-cyanoethyl", "4-aminopentyl", "1,3-thiazol-2-yl").
int ImidicEsterAlkylCarbon(const vrMolecule& mol, int c, int oxygen, vrSet& group, bool belowEster = false)
{
    const int alkyl = vrOtherAtom(mol, oxygen, c, nullptr);
    if (alkyl < 0 || ElementOf(mol, alkyl) != 6 || SNBondOrder(mol, SNFindBond(mol, oxygen, alkyl)) != 1)
        return -1;
    vrSet stop;
    stop.SetMem(oxygen);
    group = vrPath_AA(mol, alkyl, stop);
    if (group.IsMem(c))
        return -1;
    if (belowEster && IsDihalideNitrogenGroup(mol, WithoutAldehydeAndAzoAtoms(mol, group)))
        return alkyl;
    // A trialkylsilyl group on an ether oxygen is a (trialkylsilyl)oxy prefix of it.
    auto silyl = [&](int si) { return snatoms::IsTrialkylsilylAtom(mol, si); };
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a)) {
        vrSet one;
        one.SetMem(a);
        if (silyl(a) || IsPlainGroupWithPrefixesOnly(mol, one))
            continue;
        bool silylEther = ElementOf(mol, a) == 8 && mol.GetAtom(a)->GetCharge() == 0 && vrNatch(mol, a) == 2;
        for (int k = 0; k < vrNatch(mol, a) && silylEther; ++k)
            silylEther = SNBondOrder(mol, vrBatch(mol, a, k)) == 1 &&
                (ElementOf(mol, vrAatch(mol, a, k)) == 6 || silyl(vrAatch(mol, a, k)));
        if (!silylEther)
            return -1;
    }
    return alkyl;
}

// The word of a carbamimidic ester whose nitrogens hold carbon groups, H2N-C(=NH)-O-R with
// the amino nitrogen N and the imino nitrogen N' ("N,N'-dicyclohexylcarbamimidate"): the groups
// in alphabetical order, alike ones together with their locants. Empty where a nitrogen holds
// another kind of group or a group of more than carbon, halogens and prefix-only groups.
std::string SubstitutedCarbamimidateWord(const vrMolecule& mol, int c, int imine, int amino, int oxygen)
{
    if (vrIsAtomInRing(mol, amino) || mol.GetAtom(amino)->GetCharge() != 0 || vrValence(mol, amino) != 3 ||
        SNBondOrder(mol, SNFindBond(mol, c, amino)) != 1)
        return {};
    vrSet core;
    for (const int a : {c, imine, amino, oxygen})
        core.SetMem(a);
    SNNamedObject root(mol, &mol, nullptr);
    // (alphabetization, word) of each group with its locant.
    std::vector<std::pair<std::pair<std::string, std::string>, std::string>> groups;
    for (const int n : {amino, imine})
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int b = vrAatch(mol, n, k);
            if (core.IsMem(b) || ElementOf(mol, b) == 1)
                continue;
            if (ElementOf(mol, b) != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1 ||
                !IsPlainGroupWithPrefixesOnly(mol, vrPath_AA(mol, b, core)))
                return {};
            groups.emplace_back(NitrogenGroupWord(root, mol, n, k, core, kUnsupportedCarbodiimide),
                                n == amino ? "<i>N</i>" : "<i>N</i>'");
        }
    if (groups.empty())
        return {};
    std::sort(groups.begin(), groups.end());
    std::string word;
    for (size_t i = 0; i < groups.size();) {
        size_t j = i;
        std::string locants;
        for (; j < groups.size() && groups[j].first == groups[i].first; ++j)
            locants += (j > i ? "," : "") + groups[j].second;
        const int count = static_cast<int>(j - i);
        const std::string& alike = groups[i].first.second;
        word += (word.empty() ? "" : "-") + locants + "-" +
            (count == 1            ? alike
                 : alike[0] == '(' ? GetKisMultiplicityPrefix(count) + alike
                                   : GetMultiplicityPrefix(count, false) + (alike[0] == '<' ? "-" : "") + alike);
        i = j;
    }
    return word + "carbamimidate";
}

// The acid's stem from its amidine, the copy of `acid` with the ester atoms put back as NH2,
// before its one "imidamide" ending ("benzenecarbox"); false where the copy is named otherwise.
bool ImidamideStem(const vrMolecule& mol, const vrSet& acid, const SNElementChanges& changes, std::string& stem)
{
    std::string amidine;
    // The ester groups' descriptors are their own words'; the copy answers for the acid's.
    if (!SNRoadOrLeave(amidine, [&] {
            amidine = SNNameChangedCopy(mol, acid, changes, false, &acid);
            return true;
        }))
        return false;
    const size_t at = amidine.rfind("imidamide");
    if (at == std::string::npos || at + 9 != amidine.size() || amidine.find("imidamide") != at)
        return false;
    stem = amidine.substr(0, at);
    return true;
}

// The ester atom of the open-chain imidic carbon c on the =NH nitrogen n, C(=NH)-X-R with one
// carbon arm: an oxygen, or with `sulfur` also a sulfur; -1 where c is of another kind.
int PlainImidicEsterLink(const vrMolecule& mol, int n, int c, bool sulfur)
{
    if (vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || vrValence(mol, c) != 4 ||
        snatoms::HydrogenCount(mol, n) != 1 || snatoms::HeavyNeighbourCount(mol, n) != 1)
        return -1;
    int link = -1, carbons = 0, heavy = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (x == n || ElementOf(mol, x) == 1)
            continue;
        ++heavy;
        const bool single = SNBondOrder(mol, vrBatch(mol, c, k)) == 1;
        if (single && mol.GetAtom(x)->GetCharge() == 0 && snatoms::HeavyNeighbourCount(mol, x) == 2 &&
            (ElementOf(mol, x) == 8 || (sulfur && ElementOf(mol, x) == 16 && vrValence(mol, x) == 2)))
            link = x;
        else if (ElementOf(mol, x) == 6 && single)
            ++carbons;
    }
    return heavy == 2 && carbons == 1 ? link : -1;
}

// Several alike esters of carboximidic acids on one parent, each C(=NH)-O-R on an open-chain
// carbon with one carbon arm ("dimethyl oxirane-2,2-dicarboximidate"): the amidine with every
// ester oxygen put back as NH2 names the acid, and the alike alkyl groups take a multiplying
// prefix. False where any imidic carbon is of another kind or the alkyl groups differ.
bool NameAlikeImidicEsters(const vrMolecule& mol, std::string& name)
{
    std::vector<std::pair<int, int>> esters;  // (ester oxygen, alkyl carbon)
    vrSet groups;
    for (int n = 0; n < mol.GetNA(); ++n) {
        const int c = ImineCarbonOfNitrogen(mol, n);
        if (c < 0)
            continue;
        const int oxygen = PlainImidicEsterLink(mol, n, c, false);
        if (oxygen < 0)
            return false;
        vrSet group;
        const int alkyl = ImidicEsterAlkylCarbon(mol, c, oxygen, group);
        if (alkyl < 0)
            return false;
        groups += group;
        esters.emplace_back(oxygen, alkyl);
    }
    if (esters.size() < 2 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrNumFrags(mol) != 1)
        return false;
    vrSet acid;
    acid.FillRange(0, mol.GetNA() - 1);
    acid -= groups;
    std::vector<std::pair<int, int>> changes;
    for (const auto& [oxygen, alkyl] : esters)
        changes.emplace_back(oxygen, 7);
    std::string stem;
    if (!ImidamideStem(mol, acid, changes, stem))
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    std::string alike;
    bool compound = false;
    for (const auto& [oxygen, alkyl] : esters) {
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, alkyl, acid, SNFindBond(mol, oxygen, alkyl)));
        if (!built)
            return false;
        const std::string word = built->GetStructureName();
        if (word.empty() || word[0] == '%' || (!alike.empty() && word != alike))
            return false;
        alike = word;
        compound = compound || SNIsCompoundGroupWord(built.get(), word);
    }
    const int count = static_cast<int>(esters.size());
    name =
        (compound ? GetKisMultiplicityPrefix(count) + "(" + alike + ")" : GetMultiplicityPrefix(count, false) + alike) +
        " " + stem + "imidate";
    return true;
}

// The group of a polyol on rings that the ring polyol's own name does not give (units joined
// through a link, "diazenediylbis(3,1-phenylene)"): the one of the carboxylic esters' copy, the
// imino nitrogens made oxo oxygens, whose name cites the group in front of the multiplied acid
// word ("diazenediylbis(3,1-phenylene) dibenzoate"). False where the copy is named otherwise.
bool CopysPolyolGroupName(const vrMolecule& mol, const std::vector<int>& imines, std::string& groupName)
{
    SNElementChanges oxygens;
    for (int n : imines)
        oxygens.emplace_back(n, 8);
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    const std::string copyName = SNNameChangedCopyOrEmpty(mol, all, oxygens);
    const size_t space = copyName.rfind(' ');
    if (copyName.empty() || copyName[0] == '%' || space == std::string::npos || copyName.find(' ') != space ||
        copyName.find("hydrogen") != std::string::npos)
        return false;
    const std::string word = copyName.substr(space + 1);
    const int count = static_cast<int>(imines.size());
    const std::string kis = GetKisMultiplicityPrefix(count) + "(";
    if (!((word.rfind(kis, 0) == 0 && EndsWith(word, "ate)")) ||
          (word.rfind(GetMultiplicityPrefix(count, false), 0) == 0 && EndsWith(word, "ate"))))
        return false;
    groupName = copyName.substr(0, space);
    return !groupName.empty();
}

// Alike esters of one carboximidic acid on one polyol, each C(=NH)-X-R on an open-chain carbon
// with one carbon arm and every X (all oxygen or all sulfur) bonded to one group that holds only
// what the esters outrank: the polyol's group with a free valence per ester atom, then the
// multiplied acid word ("cyclohexane-1,4-diyl bis(3-chloropropanimidothioate)", "1,4-phenylene
// dibenzenecarboximidate"). False where the molecule is not of that form.
bool NamePolyolImidicEsters(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    std::vector<std::pair<int, vrSet>> esters;  // (ester atom, its acid with it)
    std::vector<int> imines;
    int firstImine = -1;
    vrSet links, acids;
    int chalcogen = 0;
    for (int n = 0; n < mol.GetNA(); ++n) {
        const int c = ImineCarbonOfNitrogen(mol, n);
        if (c < 0)
            continue;
        const int link = PlainImidicEsterLink(mol, n, c, true);
        if (link < 0 || (chalcogen != 0 && ElementOf(mol, link) != chalcogen))
            return false;
        chalcogen = ElementOf(mol, link);
        vrSet stop;
        stop.SetMem(link);
        vrSet acid = vrPath_AA(mol, c, stop);
        acid.SetMem(link);
        if (acid.Intersects(acids))
            return false;
        acids += acid;
        links.SetMem(link);
        esters.emplace_back(link, acid);
        imines.push_back(n);
        firstImine = firstImine < 0 ? n : firstImine;
    }
    if (esters.size() < 2)
        return false;
    // The rest is one group bonded once to each ester atom.
    const int first = esters.front().first;
    int from = -1;
    for (int k = 0; k < vrNatch(mol, first); ++k)
        if (!acids.IsMem(vrAatch(mol, first, k)))
            from = vrAatch(mol, first, k);
    if (from < 0 || ElementOf(mol, from) != 6)
        return false;
    const vrSet group = vrPath_AA(mol, from, links);
    if (group.Intersects(acids) || group.Count() + acids.Count() != mol.GetNA() ||
        !IsDihalideNitrogenGroup(mol, WithoutAldehydeAndAzoAtoms(mol, group)))
        return false;
    bool onRing = false;
    for (const auto& [link, acid] : esters) {
        if ((acid & links).Count() != 1)
            return false;
        for (int k = 0; k < vrNatch(mol, link); ++k)
            if (const int g = vrAatch(mol, link, k); group.IsMem(g))
                onRing = onRing || vrIsAtomInRing(mol, g);
    }
    std::string stem;
    for (const auto& [link, acid] : esters) {
        std::string own;
        if (!ImidamideStem(mol, acid, {{link, 7}}, own) || (!stem.empty() && own != stem))
            return false;
        stem = own;
    }
    // Whether the acid's word cites prefixes ("trichloroethanimidate"), which then takes "bis"
    // and marks, so that the multiplier cannot read as part of it: as its carboxylic acid's does.
    bool prefixed = false;
    {
        const std::unique_ptr<vrMolecule> copy =
            SNChangedCopy(mol, esters.front().second, {{first, 8}, {firstImine, 8}});
        const SNStereoCopies free(nullptr);
        SNNamedObject plain(*copy, copy.get(), nullptr);
        if (!SNRoadOrLeave(stem, [&] {
                plain.GetStructureName(false, nullptr, nullptr, nullptr);
                return true;
            }))
            return false;
        prefixed = plain.CitesSubstituentPrefixes();
    }
    std::string groupName;
    const bool named =
        SNRoadOrLeave(groupName,
                      [&] {
                          if (onRing) {
                              groupName = SNRingPolyolGroupName(mol, group, links);
                              return true;
                          }
                          SNNamedObject root(mol, &mol, nullptr);
                          std::unique_ptr<SNParentSubstituent> built(SNParentHydride::BuildSubstituentFromAtom(
                              &root, from, links, SNFindBond(mol, from, first)));
                          auto* polyol = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
                          if (!polyol || polyol->GetFreeValenceCount() != links.Count())
                              return false;
                          groupName = polyol->GetStructureName(false, nullptr, nullptr, nullptr);
                          return true;
                      }) &&
        !groupName.empty() && groupName[0] != '%';
    if (!named && !(onRing && chalcogen == 8 && CopysPolyolGroupName(mol, imines, groupName)))
        return false;
    const std::string word = stem + (chalcogen == 16 ? "imidothioate" : "imidate");
    const int count = static_cast<int>(esters.size());
    name = groupName + " " +
        (prefixed || word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos
             ? GetKisMultiplicityPrefix(count) + "(" + word + ")"
             : GetMultiplicityPrefix(count, false) + word);
    return true;
}

}  // namespace

bool SNNameImidicEster(const vrMolecule& prepared, std::string& name)
{
    // Esters of carboximidic acids, R-C(=NH)-O-R' ("ethyl benzenecarboximidate"), and of
    // carbamimidic acid ("methyl carbamimidate"): the amidine with the ester oxygen put back as
    // NH2 names the acid, whose "imidamide" ending becomes "imidate". With sulfur in place of the
    // oxygen the ending is "imidothioate" ("ethyl propanimidothioate"); S-esters of
    // carbamimidothioic acid are isothioureas, named on their own road.
    const vrMolecule& mol = prepared;
    int imine = -1;
    std::vector<int> others;
    const int c = ImidicCarbon(mol, imine, others);
    if (c < 0)
        return NameAlikeImidicEsters(mol, name) || NamePolyolImidicEsters(mol, name);
    int oxygen = -1, third = -1;
    for (int x : others) {
        if ((ElementOf(mol, x) == 8 || ElementOf(mol, x) == 16) && oxygen < 0)
            oxygen = x;
        else
            third = x;
    }
    const bool sulfur = oxygen >= 0 && ElementOf(mol, oxygen) == 16;
    // Only a carbamimidate's imino nitrogen may hold a group: it has a locant of its own.
    const bool carbamimidate = !sulfur && ElementOf(mol, third) == 7;
    if (snatoms::HydrogenCount(mol, imine) != 1 && !carbamimidate)
        return false;
    if (oxygen < 0 || snatoms::HeavyNeighbourCount(mol, oxygen) != 2 || mol.GetAtom(oxygen)->GetCharge() != 0)
        return false;
    vrSet group;
    const int carbon = ImidicEsterAlkylCarbon(mol, c, oxygen, group, true);
    if (carbon < 0)
        return false;
    vrSet acid;
    acid.FillRange(0, mol.GetNA() - 1);
    acid -= group;
    std::string word;
    if (carbamimidate && snatoms::HydrogenCount(mol, third) == 2 && acid.Count() == 4) {
        word = "carbamimidate";
    } else if (carbamimidate) {
        word = SubstitutedCarbamimidateWord(mol, c, imine, third, oxygen);
        if (word.empty())
            return false;
    } else {
        if (ElementOf(mol, third) != 6)
            return false;
        std::string stem;
        if (!ImidamideStem(mol, acid, {{oxygen, 7}}, stem))
            return false;
        word = stem + (sulfur ? "imidothioate" : "imidate");
    }
    SNNamedObject root(mol, &mol, nullptr);
    std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(&root, carbon, acid, SNFindBond(mol, oxygen, carbon)));
    if (!built)
        return false;
    name = built->GetStructureName() + " " + word;
    return true;
}

bool SNNameImidateAnion(const vrMolecule& prepared, std::string& name)
{
    // The anion of a carboximidic acid, R-C(=N-R')-O- ("N-phenylethanimidate"), or of a
    // carbamimidic acid ("N'-phenylcarbamimidate"), whose one charge is that oxygen's: the amidine
    // with the oxygen put back as NH2 names the acid, its imino nitrogen's N' becoming the
    // imidate's N; the carbamimidate takes the word of its esters. Charges that cancel within a
    // nitro group may stand beside it.
    const vrMolecule& mol = prepared;
    int imine = -1;
    std::vector<int> others;
    const int c = ImidicCarbon(mol, imine, others);
    if (c < 0)
        return false;
    int oxygen = -1, third = -1;
    for (int x : others) {
        if (ElementOf(mol, x) == 8 && mol.GetAtom(x)->GetCharge() == -1 && vrNatch(mol, x) == 1)
            oxygen = x;
        else
            third = x;
    }
    if (oxygen < 0 || third < 0 || mol.GetAtom(third)->GetCharge() != 0)
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != oxygen && mol.GetAtom(a)->GetCharge() != 0 && !SNInChargeSeparatedGroup(mol, a))
            return false;
    if (ElementOf(mol, third) == 7) {
        if (snatoms::HydrogenCount(mol, third) == 2 && snatoms::HydrogenCount(mol, imine) == 1 && mol.GetNA() == 4) {
            name = "carbamimidate";
            return true;
        }
        name = SubstitutedCarbamimidateWord(mol, c, imine, third, oxygen);
        return !name.empty();
    }
    if (ElementOf(mol, third) != 6)
        return false;
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    std::string stem;
    if (!ImidamideStem(mol, all, {{oxygen, 7}}, stem))
        return false;
    // The amidine's own amino nitrogen is the oxygen's stand-in and holds nothing: every N-locant
    // of its name is the imino nitrogen's primed one, outside the marks of its prefixes (a
    // nitrogen letter inside one is that prefix's own).
    static const std::string kN = "<i>N</i>";
    for (size_t at = stem.find(kN); at != std::string::npos; at = stem.find(kN, at + 1)) {
        int depth = 0;
        for (size_t i = 0; i < at; ++i)
            depth += stem[i] == '(' || stem[i] == '[' ? 1 : (stem[i] == ')' || stem[i] == ']' ? -1 : 0);
        if (depth != 0 || at + kN.size() >= stem.size() || stem[at + kN.size()] != '\'' ||
            (at + kN.size() + 1 < stem.size() && stem[at + kN.size() + 1] == '\''))
            return false;
    }
    for (size_t at = stem.find(kN + "'"); at != std::string::npos; at = stem.find(kN + "'", at))
        stem.erase(at + kN.size(), 1);
    name = stem + "imidate";
    return true;
}

bool SNNameCarbonimidicDihalide(const vrMolecule& prepared, std::string& name)
{
    // Two alike halogens on the carbon of an imine, C(X)2=N-R: "N-phenylcarbonimidic dichloride".
    const vrMolecule& mol = prepared;
    int imine = -1;
    std::vector<int> others;
    const int c = ImidicCarbon(mol, imine, others);
    if (c < 0 || ElementOf(mol, others[0]) != ElementOf(mol, others[1]) || ElementOf(mol, others[0]) == 85 ||
        !IsHalogenElement(ElementOf(mol, others[0])) || snatoms::HeavyNeighbourCount(mol, imine) != 2)
        return false;
    // A free acid outranks the acid halide, which is then its ylideneamino prefix.
    if (SNHasFreeCarboxylicAcid(mol))
        return false;
    vrSet core;
    core.SetMem(c);
    core.SetMem(imine);
    for (int x : others)
        core.SetMem(x);
    SNNamedObject root(mol, &mol, nullptr);
    for (int k = 0; k < vrNatch(mol, imine); ++k)
        if (const int b = vrAatch(mol, imine, k); b != c && ElementOf(mol, b) != 1) {
            name = "<i>N</i>-" +
                NitrogenGroupWord(root, mol, imine, k, core, "a carbonimidic dihalide in this arrangement", false, true)
                    .second +
                "carbonimidic di" + GetHalogenFunctionalClassName(ElementOf(mol, others[0]));
            return true;
        }
    return false;
}

bool SNNameCarbodiimide(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    int centre = -1;
    std::vector<int> nitrogens;
    for (int c = 0; c < mol.GetNA() && centre < 0; ++c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
            continue;
        std::vector<int> doubles;
        int others = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            if (ElementOf(mol, x) == 7 && SNBondOrder(mol, vrBatch(mol, c, k)) == 2 && !vrIsAtomInRing(mol, x) &&
                mol.GetAtom(x)->GetCharge() == 0)
                doubles.push_back(x);
            else
                ++others;
        }
        if (doubles.size() == 2 && others == 0) {
            centre = c;
            nitrogens = doubles;
        }
    }
    if (centre < 0)
        return false;
    vrSet core;
    core.SetMem(centre);
    for (const int n : nitrogens)
        core.SetMem(n);
    // (alphabetization, word) of each nitrogen's group.
    std::vector<std::pair<std::string, std::string>> groups;
    SNNamedObject root(mol, &mol, nullptr);
    for (const int n : nitrogens) {
        if (vrValence(mol, n) != 3)
            ThrowSNUnsupported(kUnsupportedCarbodiimide);
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int b = vrAatch(mol, n, k);
            if (b == centre || ElementOf(mol, b) == 1)
                continue;
            groups.push_back(NitrogenGroupWord(root, mol, n, k, core, kUnsupportedCarbodiimide, true));
        }
    }
    if (groups.empty())
        return false;
    const std::string parent = "methanediimine";
    if (groups.size() == 1) {
        name = "<i>N</i>-" + groups[0].second + parent;
    } else if (groups[0] == groups[1]) {
        name = TwiceCited("<i>N</i>,<i>N</i>'-", groups[0].second) + parent;
    } else {
        // The group cited first takes the unprimed locant.
        std::sort(groups.begin(), groups.end());
        name = "<i>N</i>-" + groups[0].second + "-<i>N</i>'-" + groups[1].second + parent;
    }
    return true;
}

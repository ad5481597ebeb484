// Hydrazine as the parent: its carbon groups, and a hydrazone's ylidene group, are prefixes with
// the locants 1 and 2 of its nitrogens ("phenylhydrazine", "1,2-diphenylhydrazine",
// "(propan-2-ylidene)hydrazine"). It is the parent only where no suffix group and no
// nitrogenous ring outranks it. Hydroxylamine and triazene parents follow the same seniority.

#include "sn_atomHelpers.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_isotopes.h"
#include "sn_namedObject.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "vrAtom.h"
#include "vrAtomCodes.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrMolToSmiles.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using snatoms::ElementOf;

struct Group {
    std::string alphabetization;
    std::string word;
    int end;  // 0 or 1: which nitrogen of the pair carries it
};

// The two nitrogens of the molecule's one unit that `partnerOf` pairs; false where it holds none
// or a senior group makes hydrazine a prefix. Two units, or other heteroatom groups that would
// need their own seniority, are not written here; the general assembly refuses them.
bool FindUnit(const vrMolecule& mol, int (*partnerOf)(const vrMolecule&, int), std::array<int, 2>& ends)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    int units = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const int partner = partnerOf(mol, a); partner > a) {
            ends = {a, partner};
            ++units;
        }
    if (units == 0 || SNHydrazineIsPrefix(mol))
        return false;
    if (units > 1)
        ThrowSNUnsupported("a hydrazine or hydrazide in this arrangement");
    return true;
}

// The group on the unit's nitrogen n across its k-th bond, as (ordering letters, cited word); a
// group with groups of its own is a compound prefix: "(diphenylmethylene)".
std::pair<std::string, std::string> GroupOnUnit(const SNNamedObject& root, const vrMolecule& mol, int n, int k,
                                                const vrSet& core)
{
    std::unique_ptr<SNParentSubstituent> group(
        SNParentHydride::BuildSubstituentFromAtom(&root, vrAatch(mol, n, k), core, vrBatch(mol, n, k)));
    const auto* named = dynamic_cast<const SNNamedObject*>(group.get());
    const std::string word = group->GetStructureName();
    const bool compound = SNNeedsEnclosing(word) || (named && named->HasSubstituents());
    return {group->GetAlphabetizationName(), compound ? "(" + word + ")" : word};
}

// The multiplier of a group word cited count times; an italic descriptor keeps its hyphen after
// it ("di-<i>tert</i>-butyl").
std::string MultiplierFor(const std::string& word, int count)
{
    return word[0] == '(' ? GetKisMultiplicityPrefix(count)
                          : GetMultiplicityPrefix(count, false) + (word[0] == '<' ? "-" : "");
}

// An uncharged three-valent nitrogen outside rings.
bool IsPlainHydrazineEnd(const vrMolecule& mol, int n)
{
    return ElementOf(mol, n) == 7 && !vrIsAtomInRing(mol, n) && mol.GetAtom(n)->GetCharge() == 0 &&
        vrValence(mol, n) == 3 && mol.GetAtom(n)->GetMassNumber() == 0;
}

// A carbon group on a hydroxylamine's nitrogen or oxygen, bound by a single bond, that names as a
// plain substituent: no acyl, imidoyl or other carbon bound to a heteroatom by a multiple bond
// (those make hydroxamic acids, oximes and esters, named elsewhere).
bool IsHydroxylamineGroup(const vrMolecule& mol, int end, int c)
{
    if (ElementOf(mol, c) != 6 || mol.GetAtom(c)->GetCharge() != 0 || SNBondOrder(mol, SNFindBond(mol, end, c)) != 1)
        return false;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int y = vrAatch(mol, c, k);
        const int e = ElementOf(mol, y);
        if (y != end && e != 6 && e != 1 && !IsParentHeteroatom(mol, y) && SNBondOrder(mol, vrBatch(mol, c, k)) != 1)
            return false;
    }
    return true;
}

// A nitroso group N=O outside rings on the nitrogen `end`: an N-prefix ("nitroso"), as on amines.
bool IsNitrosoOnNitrogen(const vrMolecule& mol, int end, int x)
{
    if (ElementOf(mol, x) != 7 || vrIsAtomInRing(mol, x) || mol.GetAtom(x)->GetCharge() != 0 ||
        SNBondOrder(mol, SNFindBond(mol, end, x)) != 1 || vrNatch(mol, x) != 2)
        return false;
    for (int k = 0; k < 2; ++k) {
        const int y = vrAatch(mol, x, k);
        if (y != end)
            return ElementOf(mol, y) == 8 && vrNatch(mol, y) == 1 && mol.GetAtom(y)->GetCharge() == 0 &&
                SNBondOrder(mol, vrBatch(mol, x, k)) == 2;
    }
    return false;
}

// The oxygen of a hydroxylamine N-O outside rings whose nitrogen is the given atom, with carbon
// groups (or hydrogen) on both ends, at least one group in all or none (hydroxylamine itself), or -1.
int HydroxylamineOxygen(const vrMolecule& mol, int n)
{
    if (!IsPlainHydrazineEnd(mol, n))
        return -1;
    int oxygen = -1, groups = 0;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        if (ElementOf(mol, x) == 1)
            continue;
        if (ElementOf(mol, x) == 8 && oxygen < 0 && SNBondOrder(mol, vrBatch(mol, n, k)) == 1)
            oxygen = x;
        else if (IsHydroxylamineGroup(mol, n, x) || IsNitrosoOnNitrogen(mol, n, x))
            ++groups;
        else
            return -1;
    }
    if (oxygen < 0 || vrIsAtomInRing(mol, oxygen) || mol.GetAtom(oxygen)->GetCharge() != 0 ||
        vrValence(mol, oxygen) != 2 || mol.GetAtom(oxygen)->GetMassNumber() != 0)
        return -1;
    for (int k = 0; k < vrNatch(mol, oxygen); ++k) {
        const int x = vrAatch(mol, oxygen, k);
        if (x == n || ElementOf(mol, x) == 1)
            continue;
        if (!IsHydroxylamineGroup(mol, oxygen, x))
            return -1;
        ++groups;
    }
    return groups > 0 || vrNatch(mol, n) + vrNatch(mol, oxygen) == 2 ? oxygen : -1;
}

// The triazene N1=N2-N3 outside rings whose middle nitrogen is the given atom, as {N1, N3}, with
// one carbon group on N1 and carbon groups or hydrogen on N3; {-1, -1} otherwise.
std::array<int, 2> TriazeneEnds(const vrMolecule& mol, int middle)
{
    const std::array<int, 2> none{-1, -1};
    if (ElementOf(mol, middle) != 7 || vrIsAtomInRing(mol, middle) || mol.GetAtom(middle)->GetCharge() != 0 ||
        vrNatch(mol, middle) != 2)
        return none;
    int one = -1, three = -1;
    for (int k = 0; k < 2; ++k) {
        const int x = vrAatch(mol, middle, k);
        const int order = SNBondOrder(mol, vrBatch(mol, middle, k));
        if (ElementOf(mol, x) != 7 || vrIsAtomInRing(mol, x) || mol.GetAtom(x)->GetCharge() != 0 ||
            mol.GetAtom(x)->GetMassNumber() != 0)
            return none;
        if (order == 2 && one < 0)
            one = x;
        else if (order == 1 && three < 0 && vrValence(mol, x) == 3)
            three = x;
        else
            return none;
    }
    if (one < 0 || three < 0 || vrValence(mol, one) != 3)
        return none;
    int onOne = 0;
    for (const int end : {one, three})
        for (int k = 0; k < vrNatch(mol, end); ++k) {
            const int x = vrAatch(mol, end, k);
            if (x == middle || ElementOf(mol, x) == 1)
                continue;
            if (!IsHydroxylamineGroup(mol, end, x))
                return none;
            onOne += end == one ? 1 : 0;
        }
    return onOne == 1 ? std::array<int, 2>{one, three} : none;
}

// The ester carbonyl C(=O)-O-C on nitrogen n across its k-th bond, with the ester oxygen's carbon,
// or {-1, -1}; with `thio`, also its sulfur analogues, whose kind `thio` then gets.
std::array<int, 2> HydrazineEsterCarbonyl(const vrMolecule& mol, int n, int k, std::string* thio = nullptr)
{
    const std::array<int, 2> none{-1, -1};
    const int c = vrAatch(mol, n, k);
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || vrNatch(mol, c) != 3 ||
        SNBondOrder(mol, vrBatch(mol, n, k)) != 1 || mol.GetAtom(c)->GetCharge() != 0)
        return none;
    int oxo = -1, ether = -1;
    for (int j = 0; j < 3; ++j) {
        const int x = vrAatch(mol, c, j);
        if (x == n)
            continue;
        const int order = SNBondOrder(mol, vrBatch(mol, c, j));
        // Sulfur for either oxygen only where the caller names the thio ester.
        if ((ElementOf(mol, x) != 8 && !(thio && ElementOf(mol, x) == 16)) || mol.GetAtom(x)->GetCharge() != 0)
            return none;
        if (order == 2 && vrNatch(mol, x) == 1)
            oxo = x;
        else if (order == 1 && vrNatch(mol, x) == 2 && !vrIsAtomInRing(mol, x))
            ether = x;
    }
    if (oxo < 0 || ether < 0)
        return none;
    // The alcohol atom: a carbon, an oxime's nitrogen ("(propan-2-ylideneamino) ...") or an
    // N-hydroxy ring's ("1H-benzotriazol-1-yl ...").
    const int carbon = vrOtherAtom(mol, ether, c, nullptr);
    if (carbon < 0 || SNBondOrder(mol, SNFindBond(mol, ether, carbon)) != 1 ||
        (ElementOf(mol, carbon) != 6 &&
         !(ElementOf(mol, ether) == 8 &&
           (SNIsOximeEsterNitrogen(mol, carbon, ether) || SNIsRingNitrogenEsterNitrogen(mol, carbon)))))
        return none;
    if (thio) {
        // The ending and the letter of the ester's chalcogen: "carbodithioate", "S-" and
        // "carbothioate", "O-" and "carbothioate"; "" for the oxygen ester.
        const bool sulfurOxo = ElementOf(mol, oxo) == 16, sulfurEther = ElementOf(mol, ether) == 16;
        *thio = sulfurOxo && sulfurEther ? "dithio" : sulfurEther ? "S-thio" : sulfurOxo ? "O-thio" : "";
    }
    return {c, carbon};
}

// The carboxy carbon C(=O)-OH on nitrogen n across its k-th bond, the acid named on the
// hydrazine as its ester is but for the ending; false for others.
bool IsHydrazineCarboxyCarbon(const vrMolecule& mol, int n, int k)
{
    const int c = vrAatch(mol, n, k);
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || vrNatch(mol, c) != 3 ||
        SNBondOrder(mol, vrBatch(mol, n, k)) != 1 || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    int oxo = 0, hydroxy = 0;
    for (int j = 0; j < 3; ++j) {
        const int x = vrAatch(mol, c, j);
        if (x == n)
            continue;
        if (ElementOf(mol, x) != 8 || mol.GetAtom(x)->GetCharge() != 0 || mol.GetAtom(x)->GetMassNumber() != 0 ||
            vrNatch(mol, x) != 1)
            return false;
        const int order = SNBondOrder(mol, vrBatch(mol, c, j));
        oxo += order == 2 ? 1 : 0;
        hydroxy += order == 1 && vrValence(mol, x) == 2 ? 1 : 0;
    }
    return oxo == 1 && hydroxy == 1;
}

// Whether the atoms hold only what a hydrazine carboxylate's groups may: carbon, hydrogen and
// halogens, heteroatoms only as ring members or as open-chain ethers, sulfides and hydroxy
// groups, no charges and no multiple bond out of a carbon to a heteroatom outside its ring, so
// that no group outranks the ester.
// The terminal oxo oxygen of an acyl carbon outside rings on nitrogen n whose one other arm is a
// carbon, or -1.
int HydrazineAcylOxo(const vrMolecule& mol, int c, int n)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || vrNatch(mol, c) != 3)
        return -1;
    int oxo = -1, carbons = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (x == n)
            continue;
        if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            oxo = x;
        else if (ElementOf(mol, x) == 6 && order == 1)
            ++carbons;
    }
    return carbons == 1 ? oxo : -1;
}

// The carbon of an open-chain amide or thioamide group (an oxo or thioxo, the rest carbons and
// nitrogens that bear only carbons), which ranks below the ester: its prefix ("carbamoyl",
// "carbamothioyl", "amino...oxo"). Carbamate and acid carbons are not.
bool IsCarbazateAmideCarbon(const vrMolecule& mol, const vrSet& atoms, int c)
{
    if (ElementOf(mol, c) != 6 || mol.GetAtom(c)->GetCharge() != 0 || vrIsAtomInRing(mol, c))
        return false;
    int chalcogens = 0, amideNitrogens = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        const int e = ElementOf(mol, x);
        if ((e == 8 || e == 16) && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0) {
            ++chalcogens;
            continue;
        }
        // The atom the group hangs on (the hydrazine's nitrogen) lies outside it.
        if (!atoms.IsMem(x) && order == 1)
            continue;
        if (order != 1 || (e != 6 && e != 7))
            return false;
        if (e == 7) {
            if (vrIsAtomInRing(mol, x) || mol.GetAtom(x)->GetCharge() != 0 || vrValence(mol, x) != 3)
                return false;
            for (int j = 0; j < vrNatch(mol, x); ++j)
                if (ElementOf(mol, vrAatch(mol, x, j)) != 6 || SNBondOrder(mol, vrBatch(mol, x, j)) != 1)
                    return false;
            ++amideNitrogens;
        }
    }
    return chalcogens == 1 && amideNitrogens > 0;
}

// The (ordering letters, cited word) of an open-chain carbamoyl group C(=O)-N on a hydrazine
// carboxylate's nitrogen 2 whose nitrogen holds hydrocarbon groups only, or empty words.
std::pair<std::string, std::string> CarbazateCarbamoylWord(const vrMolecule& mol, int c, const vrSet& atoms)
{
    if (!IsCarbazateAmideCarbon(mol, atoms, c))
        return {};
    int nitrogen = -1, oxygens = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (!atoms.IsMem(x))
            continue;
        if (ElementOf(mol, x) == 7)
            nitrogen = x;
        oxygens += ElementOf(mol, x) == 8 ? 1 : 0;
    }
    if (nitrogen < 0 || oxygens != 1)
        return {};
    vrSet barrier;
    barrier.SetMem(c);
    const vrSet groups = vrPath_AA(mol, nitrogen, barrier);
    for (int a = groups.NextMem(-1); a >= 0; a = groups.NextMem(a))
        if (a != nitrogen && ElementOf(mol, a) != 6 && ElementOf(mol, a) != 1 && !IsHalogenElement(ElementOf(mol, a)))
            return {};
    std::string word;
    try {
        word = SNCarbamoylWord(mol, c, nitrogen);
    } catch (const SNException&) {
        return {};
    }
    if (word.empty() || word[0] == '%' || word.find('<') != std::string::npos)
        return {};
    std::string letters;
    for (const char ch : word)
        if (ch != '(' && ch != ')' && ch != '[' && ch != ']')
            letters += ch;
    return {letters, word == "carbamoyl" ? word : "(" + word + ")"};
}

// An oxo oxygen of a ketone or aldehyde carbon, or of a ring carbon (lactams, lactones and
// imides of a ring are oxo prefixes of the ring's group): an oxo prefix, junior to the ester
// ("2-(2-oxo-1,2-dihydro-3H-indol-3-ylidene)").
bool IsOxoBelowEster(const vrMolecule& mol, const vrSet& atoms, int o)
{
    if (ElementOf(mol, o) != 8 || vrNatch(mol, o) != 1 || mol.GetAtom(o)->GetCharge() != 0)
        return false;
    const int c = vrAatch(mol, o, 0);
    if (ElementOf(mol, c) != 6 || !atoms.IsMem(c) || SNBondOrder(mol, vrBatch(mol, o, 0)) != 2 ||
        mol.GetAtom(c)->GetCharge() != 0)
        return false;
    if (vrIsAtomInRing(mol, c))
        return true;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (x != o && (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, c, k)) != 1))
            return false;
    }
    return true;
}

// A sulfonyl or sulfinyl sulfur between carbons and nitrogens, its oxygens terminal ("(N-phenyl-
// sulfamoyl)", "(methanesulfonyl)"): a prefix, the sulfonamide junior to the ester.
bool IsSulfonylBelowEster(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || mol.GetAtom(s)->GetCharge() != 0 || vrIsAtomInRing(mol, s))
        return false;
    int oxo = 0;
    for (int k = 0; k < vrNatch(mol, s); ++k) {
        const int x = vrAatch(mol, s, k), e = ElementOf(mol, x), order = SNBondOrder(mol, vrBatch(mol, s, k));
        if (e == 8 && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++oxo;
        else if ((e != 6 && e != 7) || order != 1)
            return false;
    }
    return (oxo == 2 && vrValence(mol, s) == 6) || (oxo == 1 && vrValence(mol, s) == 4);
}

// An open-chain amine or sulfonamide nitrogen whose carbons hold no heteroatom on a multiple bond
// (an amide's nitrogen is asked apart): an amino prefix of its group, junior to the ester.
bool IsAmineBelowEster(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || mol.GetAtom(n)->GetCharge() != 0 || vrIsAtomInRing(mol, n) || vrValence(mol, n) != 3)
        return false;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k), e = ElementOf(mol, x);
        if (e == 1 || IsSulfonylBelowEster(mol, x))
            continue;
        if (e != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1)
            return false;
        for (int j = 0; j < vrNatch(mol, x); ++j) {
            const int y = vrAatch(mol, x, j), ey = ElementOf(mol, y);
            if (ey != 6 && ey != 1 && SNBondOrder(mol, vrBatch(mol, x, j)) != 1 &&
                !vrIsBondInRing(mol, vrBatch(mol, x, j)))
                return false;
        }
    }
    return true;
}

// The nitrogen or hydroxy oxygen of an oxime C=N-OH on a carbon of the group: its hydroxyimino
// prefix, junior to the ester.
bool IsHydroxyiminoAtom(const vrMolecule& mol, const vrSet& atoms, int a)
{
    int n = a;
    if (ElementOf(mol, a) == 8) {
        if (vrNatch(mol, a) != 1 || snatoms::HydrogenCount(mol, a) != 1 || SNBondOrder(mol, vrBatch(mol, a, 0)) != 1)
            return false;
        n = vrAatch(mol, a, 0);
    }
    if (ElementOf(mol, n) != 7 || vrNatch(mol, n) != 2 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0)
        return false;
    bool carbon = false, hydroxy = false;
    for (int k = 0; k < 2; ++k) {
        const int x = vrAatch(mol, n, k), order = SNBondOrder(mol, vrBatch(mol, n, k));
        carbon = carbon || (ElementOf(mol, x) == 6 && order == 2 && atoms.IsMem(x));
        hydroxy = hydroxy ||
            (ElementOf(mol, x) == 8 && order == 1 && vrNatch(mol, x) == 1 && snatoms::HydrogenCount(mol, x) == 1);
    }
    return carbon && hydroxy;
}

// A nitrogen of an open-chain N-N or N=N pair within the group, its other bonds to carbon and
// hydrogen: a hydrazinyl, hydrazinylidene or hydrazide unit of a prefix, junior to the ester.
bool IsGroupHydrazineNitrogen(const vrMolecule& mol, const vrSet& atoms, int n)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 || vrValence(mol, n) != 3)
        return false;
    int pair = 0;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        const int e = ElementOf(mol, x);
        if (e == 7 && atoms.IsMem(x) && !vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() != 0)
            return false;
        if (e == 7 && atoms.IsMem(x) && !vrIsAtomInRing(mol, x))
            ++pair;
        else if (e != 6 && e != 1)
            return false;
    }
    return pair == 1;
}

// The chalcogen of an acyl carbon on such a nitrogen, or a nitrogen of carbon and hydrogen on
// that carbon: the hydrazide's oxo group, a semicarbazide's amide nitrogen
// ("(2-carbamoylhydrazinylidene)methyl", "2-acetylhydrazinyl").
bool IsGroupHydrazideAtom(const vrMolecule& mol, const vrSet& atoms, int a)
{
    const int e = ElementOf(mol, a);
    if ((e != 7 && e != 8 && e != 16) || vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetCharge() != 0)
        return false;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int c = vrAatch(mol, a, k);
        if (ElementOf(mol, c) != 6 || !atoms.IsMem(c) || vrIsAtomInRing(mol, c))
            continue;
        const int order = SNBondOrder(mol, vrBatch(mol, a, k));
        if ((e == 7) != (order == 1) || (e != 7 && (order != 2 || vrNatch(mol, a) != 1)))
            continue;
        bool onHydrazine = false, oxo = e != 7;
        for (int j = 0; j < vrNatch(mol, c); ++j) {
            const int y = vrAatch(mol, c, j);
            onHydrazine =
                onHydrazine || (SNBondOrder(mol, vrBatch(mol, c, j)) == 1 && IsGroupHydrazineNitrogen(mol, atoms, y));
            oxo = oxo ||
                ((ElementOf(mol, y) == 8 || ElementOf(mol, y) == 16) && SNBondOrder(mol, vrBatch(mol, c, j)) == 2 &&
                 vrNatch(mol, y) == 1);
        }
        if (!onHydrazine || !oxo)
            continue;
        if (e != 7)
            return true;
        bool plain = vrValence(mol, a) == 3;
        for (int j = 0; j < vrNatch(mol, a) && plain; ++j)
            plain = (ElementOf(mol, vrAatch(mol, a, j)) == 6 || ElementOf(mol, vrAatch(mol, a, j)) == 1) &&
                SNBondOrder(mol, vrBatch(mol, a, j)) == 1;
        return plain;
    }
    return false;
}

bool IsCarboxylateGroupBelowEster(const vrMolecule& mol, const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        // A nitro group is a nitro prefix ("2,4-dinitrophenyl").
        if (snatoms::IsChargedNitroAtom(mol, a) || IsHydroxyiminoAtom(mol, atoms, a) ||
            IsGroupHydrazineNitrogen(mol, atoms, a) || IsGroupHydrazideAtom(mol, atoms, a))
            continue;
        if (mol.GetAtom(a)->GetCharge() != 0 || mol.GetAtom(a)->GetMassNumber() != 0 ||
            mol.GetAtom(a)->GetRadical() != 0)
            return false;
        if (e == 6 || e == 1 || IsHalogenElement(e))
            continue;
        // An open-chain ether or sulfide between carbons is a prefix of its group ("phenoxy",
        // "(trifluoromethoxy)"), junior to the ester.
        bool link = (e == 8 || e == 16) && !vrIsAtomInRing(mol, a) && vrNatch(mol, a) == 2 && vrValence(mol, a) == 2;
        for (int k = 0; k < vrNatch(mol, a) && link; ++k)
            link = ElementOf(mol, vrAatch(mol, a, k)) == 6 && SNBondOrder(mol, vrBatch(mol, a, k)) == 1;
        // So is a hydroxy group on a carbon ("2-hydroxy-2-methylpropanoyl").
        const bool hydroxy = e == 8 && vrNatch(mol, a) == 1 && vrValence(mol, a) == 2 &&
            ElementOf(mol, vrAatch(mol, a, 0)) == 6 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 1;
        // Nitriles, amines and sulfonyl groups are cyano, amino and sulfonyl prefixes.
        const bool nitrile = e == 7 && vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 3 &&
            ElementOf(mol, vrAatch(mol, a, 0)) == 6;
        // So is the oxygen of a sulfonyl group, and of a ring's S-oxide ("5-oxo-5λ4-phenothiazin-10-yl").
        const bool sulfonylOxygen = e == 8 && vrNatch(mol, a) == 1 && atoms.IsMem(vrAatch(mol, a, 0)) &&
            (IsSulfonylBelowEster(mol, vrAatch(mol, a, 0)) ||
             (ElementOf(mol, vrAatch(mol, a, 0)) == 16 && vrIsAtomInRing(mol, vrAatch(mol, a, 0)) &&
              IsParentHeteroatom(mol, vrAatch(mol, a, 0))));
        if (link || hydroxy || nitrile || sulfonylOxygen || IsOxoBelowEster(mol, atoms, a) ||
            IsSulfonylBelowEster(mol, a) || IsAmineBelowEster(mol, a))
            continue;
        // An amide nitrogen or the chalcogen of an amide carbon (see above).
        bool amide = false;
        for (int k = 0; k < vrNatch(mol, a) && !amide; ++k)
            amide = ((e == 7 && !vrIsAtomInRing(mol, a)) || ((e == 8 || e == 16) && vrNatch(mol, a) == 1)) &&
                atoms.IsMem(vrAatch(mol, a, k)) && IsCarbazateAmideCarbon(mol, atoms, vrAatch(mol, a, k));
        if (amide)
            continue;
        if ((e != 7 && e != 8 && e != 16) || !vrIsAtomInRing(mol, a) || !IsParentHeteroatom(mol, a))
            return false;
    }
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            if (atoms.IsMem(x) && ElementOf(mol, a) == 6 && ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1 &&
                SNBondOrder(mol, vrBatch(mol, a, k)) != 1 && !vrIsBondInRing(mol, vrBatch(mol, a, k)) &&
                !IsCarbazateAmideCarbon(mol, atoms, a) && !IsOxoBelowEster(mol, atoms, x) &&
                !IsHydroxyiminoAtom(mol, atoms, x) && !IsGroupHydrazineNitrogen(mol, atoms, x) &&
                !IsGroupHydrazideAtom(mol, atoms, x) &&
                !(ElementOf(mol, x) == 7 && vrNatch(mol, x) == 1 && SNBondOrder(mol, vrBatch(mol, a, k)) == 3))
                return false;
        }
    return true;
}

}  // namespace

std::string SNCiteNumberedPrefixes(std::map<std::pair<std::string, std::string>, std::vector<int>>& cited)
{
    std::string text;
    for (auto& [key, locants] : cited) {
        std::sort(locants.begin(), locants.end());
        std::string part;
        for (size_t i = 0; i < locants.size(); ++i)
            part += (i ? "," : "") + std::to_string(locants[i]);
        part += "-";
        if (locants.size() > 1)
            part += MultiplierFor(key.second, static_cast<int>(locants.size()));
        text += (text.empty() ? "" : "-") + part + key.second;
    }
    return text;
}

// The word of the group that links the given atoms, numbered as an ester's alcohol part is (as a
// multiplied parent's link is): the copy without the `removed` atoms (and their hydrogens), each
// linked atom an oxygen carrying an acetyl group, is named as the ester ("pentane-1,5-diyl
// diacetate"); the empty text where its name is of another form.
std::string SNLinkWordFromEsterCopy(const vrMolecule& mol, const std::vector<int>& linked, const vrSet& removed)
{
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    SNElementChanges changes;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (removed.IsMem(a) ||
            (ElementOf(mol, a) == 1 && vrNatch(mol, a) == 1 &&
             (removed.IsMem(vrAatch(mol, a, 0)) ||
              std::find(linked.begin(), linked.end(), vrAatch(mol, a, 0)) != linked.end())))
            kept.SetMem(a, false);
    for (const int a : linked)
        if (ElementOf(mol, a) != 8)
            changes.emplace_back(a, 8);
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, changes, &toCopy);
    for (const int a : linked) {
        const int ester = toCopy[static_cast<size_t>(a)];
        const int acyl = copy->AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
        const int oxo = copy->AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
        const int methyl = copy->AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
        copy->AddBond(vrMolecule::MakeBond(ester, acyl, vrBondCodes::Single));
        copy->AddBond(vrMolecule::MakeBond(acyl, oxo, vrBondCodes::Double));
        copy->AddBond(vrMolecule::MakeBond(acyl, methyl, vrBondCodes::Single));
    }
    copy->Modified();
    const bool guarded = SNStereoCopies::Guarded() != nullptr;
    const SNStereoCopies free(nullptr);
    if (guarded && !SNAlignCopyStereo(mol, *copy, toCopy, nullptr))
        return {};
    std::string esterName;
    try {
        esterName = SNNameCopy(*copy, false);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return {};
    }
    const size_t space = esterName.find(' ');
    if (space == std::string::npos || esterName.rfind(' ') != space || esterName[0] == '%')
        return {};
    const std::string acid = esterName.substr(space + 1);
    const std::string multiplier = GetMultiplicityPrefix(static_cast<int>(linked.size()), false);
    if (acid != multiplier + "acetate" && acid != multiplier + "ethanoate")
        return {};
    return esterName.substr(0, space);
}

namespace {

// Alike bare hydrazinyl units, each on a carbon of one linking group: hydrazine is the parent,
// multiplied ("1,1'-([1,1'-biphenyl]-4,4'-diyl)dihydrazine"); false where the molecule is not of
// that form.
bool NameMultipliedHydrazines(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    vrSet links, others;
    int units = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int partner = SNHydrazinePartner(mol, a);
        if (partner <= a)
            continue;
        ++units;
        // One end bare (NH2), the other on one carbon by a single bond.
        int linked = -1;
        for (const int end : {a, partner}) {
            const int heavy = vrNatch(mol, end) - 1;
            if (heavy == 0)
                continue;
            const int c = vrAatch(mol, end, vrAatch(mol, end, 0) == (end == a ? partner : a) ? 1 : 0);
            if (heavy != 1 || linked >= 0 || ElementOf(mol, c) != 6 || SNBondOrder(mol, SNFindBond(mol, end, c)) != 1)
                return false;
            linked = end;
        }
        if (linked < 0)
            return false;
        links.SetMem(linked);
        others.SetMem(linked == a ? partner : a);
    }
    if (units < 2 || units > 3 || SNHydrazineIsPrefix(mol))
        return false;
    std::string locants, link;
    if (!SNNumberedNitrogenLinkerText(mol, links, others, locants, link)) {
        // A link the amine copy does not name so: its ester copy's word, enclosed where it cites
        // locants or prefixes ("1,1',1''-((1,3-dioxane-4,5,6-triyl)tris(4,1-phenylene))trihydrazine").
        std::vector<int> linked;
        for (int a = links.NextMem(-1); a >= 0; a = links.NextMem(a))
            linked.push_back(a);
        link = SNLinkWordFromEsterCopy(mol, linked, others);
        if (link.empty())
            return false;
        if (SNNeedsEnclosing(link) && !WhollyEnclosed(link))
            link = "(" + link + ")";
        locants.clear();
        for (int i = 0; i < units; ++i)
            locants += std::string(i ? "," : "") + "1" + std::string(static_cast<size_t>(i), '\'');
    }
    name = locants + "-" + link + GetMultiplicityPrefix(units, false) + "hydrazine";
    return true;
}

// Alike hydrazone units whose ylidene ends lie on one carbon group: hydrazine is the parent,
// multiplied on the group's diylidene name ("1,1'-(5,5-dimethylcyclohexane-1,3-diylidene)bis(2-
// phenylhydrazine)"). The group's name is its dione's, the units' nitrogens drawn as oxygens,
// with the same locants; false where the molecule is not of that form or the dione's name is
// not a plain "-a,b-dione" one.
bool NameMultipliedHydrazones(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1 ||
        SNStereoCopies::Guarded())
        return false;
    vrSet core, ylideneEnds;
    std::vector<std::array<int, 2>> units;  // {ylidene end, other end}
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int partner = SNHydrazinePartner(mol, a);
        if (partner <= a)
            continue;
        std::array<int, 2> unit{-1, -1};
        for (const int end : {a, partner})
            for (int k = 0; k < vrNatch(mol, end); ++k)
                if (SNBondOrder(mol, vrBatch(mol, end, k)) == 2 && ElementOf(mol, vrAatch(mol, end, k)) == 6)
                    unit = {end, end == a ? partner : a};
        if (unit[0] < 0 || vrNatch(mol, unit[0]) != 2)
            return false;
        units.push_back(unit);
        core.SetMem(a);
        core.SetMem(partner);
        ylideneEnds.SetMem(unit[0]);
    }
    if (units.size() < 2 || units.size() > 3 || SNHydrazineIsPrefix(mol))
        return false;
    // The other ends' groups, alike in every unit.
    auto side = [&](const std::array<int, 2>& unit) {
        vrSet atoms;
        atoms.SetMem(unit[1]);
        for (int k = 0; k < vrNatch(mol, unit[1]); ++k)
            if (const int x = vrAatch(mol, unit[1], k); !core.IsMem(x))
                atoms += vrPath_AA(mol, x, core);
        return vrGetSmilesForMolecule_Priv(SNChangedCopy(mol, atoms, {}).get(), nullptr, kvrSmilesCanonical);
    };
    const std::string firstSide = side(units[0]);
    for (size_t u = 1; u < units.size(); ++u)
        if (side(units[u]) != firstSide)
            return false;
    // The linking group: what the ylidene carbons reach without the units, every unit on it once.
    int start = -1;
    for (int k = 0; k < vrNatch(mol, units[0][0]); ++k)
        if (!core.IsMem(vrAatch(mol, units[0][0], k)))
            start = vrAatch(mol, units[0][0], k);
    const vrSet linker = vrPath_AA(mol, start, core);
    if ((vrAlpha_AA(mol, linker) & core) != ylideneEnds)
        return false;
    SNElementChanges changes;
    for (const auto& unit : units)
        changes.push_back({unit[0], 8});
    const std::unique_ptr<vrMolecule> dione = SNChangedCopy(mol, linker + ylideneEnds, changes);
    const std::string dioneName = SNNameCopy(*dione, false);
    // "...-a,b-dione" or "...-a,b,c-trione", its locants plain numbers.
    if (dioneName.empty() || dioneName[0] == '%' || dioneName.find_first_of(" <") != std::string::npos)
        return false;
    const std::string link = SNYlideneNameOfKetone(dioneName, static_cast<int>(units.size()));
    if (link.empty())
        return false;
    // The unit: its other end's groups, numbered 2 ("2-phenylhydrazine"), or bare hydrazine.
    SNNamedObject root(mol, &mol, nullptr);
    std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
    for (int k = 0; k < vrNatch(mol, units[0][1]); ++k)
        if (const int x = vrAatch(mol, units[0][1], k); !core.IsMem(x) && ElementOf(mol, x) != 1) {
            if (SNBondOrder(mol, vrBatch(mol, units[0][1], k)) != 1)
                return false;
            auto [letters, word] = GroupOnUnit(root, mol, units[0][1], k, core);
            cited[{letters, word}].push_back(2);
        }
    std::string locants;
    for (size_t u = 0; u < units.size(); ++u)
        locants += std::string(u ? "," : "") + "1" + std::string(u, '\'');
    const std::string unit = SNCiteNumberedPrefixes(cited) + "hydrazine";
    name = locants + "-(" + link + ")" +
        (cited.empty() ? GetMultiplicityPrefix(static_cast<int>(units.size()), false) + unit
                       : GetKisMultiplicityPrefix(static_cast<int>(units.size())) + "(" + unit + ")");
    return true;
}

}  // namespace

namespace {

// One acyl hydrazone unit R-C(=O)-NH-N=C: its acyl carbon, the nitrogen on it, the N' nitrogen
// and the ylidene carbon on that.
struct AcylHydrazoneUnit {
    int acyl, inner, outer, ylidene;
};

// The acyl hydrazone unit of hydrazide carbon c whose nitrogens carry nothing but each other, a
// hydrogen on the inner one and the ylidene carbon on the N' one; false for any other.
bool FindAcylHydrazoneUnit(const vrMolecule& mol, int c, AcylHydrazoneUnit& unit)
{
    unit = {c, -1, -1, -1};
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (const int n = vrAatch(mol, c, k); ElementOf(mol, n) == 7)
            unit.inner = unit.inner < 0 ? n : -2;
    if (unit.inner < 0 || snatoms::HeavyNeighbourCount(mol, unit.inner) != 2 ||
        snatoms::HydrogenCount(mol, unit.inner) != 1)
        return false;
    for (int k = 0; k < vrNatch(mol, unit.inner); ++k)
        if (const int n = vrAatch(mol, unit.inner, k); ElementOf(mol, n) == 7)
            unit.outer = n;
    if (unit.outer < 0 || snatoms::HeavyNeighbourCount(mol, unit.outer) != 2)
        return false;
    for (int k = 0; k < vrNatch(mol, unit.outer); ++k)
        if (const int y = vrAatch(mol, unit.outer, k);
            y != unit.inner && ElementOf(mol, y) == 6 && SNBondOrder(mol, vrBatch(mol, unit.outer, k)) == 2)
            unit.ylidene = y;
    return unit.ylidene >= 0;
}

// An uncharged oxygen on carbons by single bonds alone, a hydroxy or ether group.
bool IsHydroxyOrEtherOnCarbon(const vrMolecule& mol, int o)
{
    if (ElementOf(mol, o) != 8 || mol.GetAtom(o)->GetCharge() != 0 || vrValence(mol, o) != 2)
        return false;
    for (int k = 0; k < vrNatch(mol, o); ++k) {
        const int x = vrAatch(mol, o, k);
        if ((ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1) || SNBondOrder(mol, vrBatch(mol, o, k)) != 1)
            return false;
        // Not an acyl or imidoyl carbon's (an ester or acid group).
        for (int j = 0; ElementOf(mol, x) == 6 && j < vrNatch(mol, x); ++j)
            if (const int y = vrAatch(mol, x, j);
                ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1 && SNBondOrder(mol, vrBatch(mol, x, j)) != 1)
                return false;
    }
    return true;
}

// Whether no stereo element but the bonds `first` and `second` (-1 for none) takes a descriptor.
bool DescriptorsOnTheseBondsOnly(vrStereoCIP& cip, const vrMolecule& mol, int first, int second)
{
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const vrCIPAtomType code = cip.GetAtomStereo(a, true);
            code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s)
            return false;
    for (int b = 0; b < mol.GetNB(); ++b)
        if (const vrCIPBondType code = cip.GetBondStereo(b, true);
            (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) && b != first && b != second &&
            SNBondTakesDescriptor(mol, b))
            return false;
    return true;
}

// The hydrazide ending for the ending of the amide copy named in its place ("benzamide" gives
// "benzohydrazide", "pyridine-4-carboxamide" "pyridine-4-carbohydrazide", "propanamide"
// "propanohydrazide"); empty for any other ending.
std::string HydrazideEndingOfAmide(const std::string& amide)
{
    for (const char* stem : {"acetamide", "benzamide", "formamide"})
        if (snatoms::EndsWith(amide, stem))
            return amide.substr(0, amide.size() - 5) + "ohydrazide";
    if (snatoms::EndsWith(amide, "carboxamide"))
        return amide.substr(0, amide.size() - std::string("carboxamide").size()) + "carbohydrazide";
    for (const char* chain : {"anamide", "enamide", "ynamide"})
        if (snatoms::EndsWith(amide, chain))
            return amide.substr(0, amide.size() - 5) + "ohydrazide";
    return {};
}

// Whether the digits a ring's word begins with are the parent's own, not a prefix's locants that
// would be ordered with other prefixes: its indicated hydrogen ("10<i>H</i>-phenothiazine") or
// its hydro prefixes, which stand next to the parent ("9,10-dihydroacridine").
bool StartsWithParentsOwnHydrogen(const std::string& ring)
{
    const size_t digits = ring.find_first_not_of("0123456789");
    if (digits == std::string::npos || digits == 0)
        return false;
    if (ring.compare(digits, 9, "<i>H</i>-") == 0)
        return true;
    const size_t dash = ring.find_first_not_of("0123456789,");
    if (dash == std::string::npos || ring[dash] != '-')
        return false;
    for (const char* hydro : {"dihydro", "tetrahydro", "hexahydro", "octahydro", "decahydro"})
        if (const size_t size = std::strlen(hydro); ring.compare(dash + 1, size, hydro) == 0)
            if (dash + 1 + size < ring.size() && std::islower(static_cast<unsigned char>(ring[dash + 1 + size]))) {
                // Nothing but the suffix's locant between the hydro prefix and the suffix.
                const size_t suffix = ring.find("-carbo", dash + 1);
                return suffix != std::string::npos &&
                    std::count(ring.begin() + static_cast<std::ptrdiff_t>(dash + 1),
                               ring.begin() + static_cast<std::ptrdiff_t>(suffix), '-') == 1;
            }
    return false;
}

}  // namespace

bool SNNameRingCarbohydrazide(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    // A nitro group drawn charge-separated is a prefix as any.
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetCharge() != 0 && !snatoms::IsChargedNitroAtom(mol, a))
            return false;
    // The carbon C(=X) between the ring nitrogen and the NH of the hydrazine outside rings.
    int centre = -1, chalcogen = -1, ringN = -1, inner = -1;
    for (int c = 0; c < mol.GetNA(); ++c) {
        int x = -1, ring = -1, open = -1;
        if (!SNRingCarboxamidoCentre(mol, c, -1, &x, &ring, &open))
            continue;
        if (centre >= 0)
            return false;
        centre = c;
        chalcogen = x;
        ringN = ring;
        inner = open;
    }
    if (centre < 0 || !IsPlainHydrazineEnd(mol, inner) || snatoms::HeavyNeighbourCount(mol, inner) != 2)
        return false;
    const int outer = vrOtherAtom(mol, inner, centre, nullptr);
    if (outer < 0 || ElementOf(mol, outer) != 7 || vrIsAtomInRing(mol, outer) ||
        SNBondOrder(mol, SNFindBond(mol, inner, outer)) != 1)
        return false;
    // The ring and the outer nitrogen's groups hold carbon, hydrogen, halogens, ring heteroatoms
    // and hydroxy or ether oxygens on carbon only (nothing that outranks the hydrazide or would be
    // its prefix of another kind); no group on the inner nitrogen. The ring's carbons may hold
    // oxo and sulfanylidene groups, ketones junior to the hydrazide ("2,5-dioxopyrrolidine-1-
    // carbohydrazide").
    vrSet stop;
    stop.SetMem(centre);
    const vrSet ringSide = vrPath_AA(mol, ringN, stop);
    vrSet groups = vrPath_AA(mol, outer, vrMakeSet(inner));
    groups.SetMem(outer, false);
    auto ringChalcogenOxo = [&](int a) {
        if ((ElementOf(mol, a) != 8 && ElementOf(mol, a) != 16) || vrNatch(mol, a) != 1 ||
            SNBondOrder(mol, vrBatch(mol, a, 0)) != 2)
            return false;
        const int c = vrAatch(mol, a, 0);
        return ElementOf(mol, c) == 6 && vrIsAtomInRing(mol, c);
    };
    for (const vrSet* side : std::array<const vrSet*, 2>{&ringSide, &groups})
        for (int a = side->NextMem(-1); a >= 0; a = side->NextMem(a)) {
            const int e = ElementOf(mol, a);
            if (!(e == 1 || e == 6 || e == 9 || e == 17 || e == 35 || e == 53 ||
                  (vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a)) || IsHydroxyOrEtherOnCarbon(mol, a) ||
                  snatoms::IsChargedNitroAtom(mol, a) || (side == &ringSide && ringChalcogenOxo(a))))
                return false;
        }
    // The ring's word with the hydrazide ending; a ring with prefixes of its own would need them
    // ordered with the N'-prefixes, which is not written here.
    const bool thio = ElementOf(mol, chalcogen) == 16;
    SNCitedPrefixes tail;
    const char* suffix = thio ? "-carbothiohydrazide" : "-carbohydrazide";
    std::string ring = SNRingNitrogenAcylWord(mol, ringN, centre, chalcogen, suffix, nullptr, &tail);
    // A ring whose oxo groups outrank its amine copy's: named as the substituent on that nitrogen,
    // its prefixes cited ("2,5-dioxopyrrolidine-1-carbohydrazide").
    if (ring.empty() && SNStereoCopies::Guarded() != &mol)
        ring = SNRingNitrogenSubstituentWord(mol, ringN, centre, suffix, nullptr, &tail);
    if (ring.empty() || ring[0] == '%' || ring[0] == '(' ||
        (std::isdigit(static_cast<unsigned char>(ring[0])) && tail.empty() && !StartsWithParentsOwnHydrogen(ring)))
        return false;
    // The outer nitrogen's groups: carbon groups on single bonds, or one ylidene.
    SNNamedObject root(mol, &mol, nullptr);
    std::map<std::pair<std::string, std::string>, int> cited;
    int ylideneBond = -1;
    for (int k = 0; k < vrNatch(mol, outer); ++k) {
        const int y = vrAatch(mol, outer, k);
        if (y == inner || ElementOf(mol, y) == 1)
            continue;
        const int order = SNBondOrder(mol, vrBatch(mol, outer, k));
        if (ElementOf(mol, y) != 6 || order > 2)
            return false;
        if (order == 2)
            ylideneBond = vrBatch(mol, outer, k);
        const auto [letters, word] = GroupOnUnit(root, mol, outer, k, vrMakeSet(outer) + vrMakeSet(inner));
        ++cited[{letters, word}];
    }
    std::string marker;
    if (SNHasStereoDescriptors(root)) {
        // The C=N is the one stereo element cited, in front.
        vrStereoCIP& cip = root.GetOrigCIP();
        if (!DescriptorsOnTheseBondsOnly(cip, mol, ylideneBond, -1))
            return false;
        if (ylideneBond >= 0)
            if (const vrCIPBondType code = cip.GetBondStereo(ylideneBond, true);
                code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
                marker = "(" + GetBondStereoString(code) + ")-";
    }
    // The N'-prefixes, among the ring's own in their alphabetical order.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, count] : cited) {
        std::string locants;
        for (int i = 0; i < count; ++i)
            locants += std::string(i ? "," : "") + "<i>N</i>'";
        entries.emplace_back(key.first, locants + "-" + MultiplierFor(key.second, count) + key.second);
    }
    try {
        name = marker + SNCiteWithNPrefixes(tail, ring, entries);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    return true;
}

bool SNNameAcylHydrazonesOnOneLink(const vrMolecule& mol, std::string& name)
{
    const vrMolecule* guarded = SNStereoCopies::Guarded();
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1 ||
        (guarded && guarded != &mol))
        return false;
    const vrSet carbons = SNCarbohydrazideCarbons(mol);
    if (carbons.Count() != 2)
        return false;
    std::array<AcylHydrazoneUnit, 2> units{};
    vrSet nitrogens;
    for (int c = carbons.NextMem(-1), i = 0; c >= 0; c = carbons.NextMem(c), ++i) {
        if (!FindAcylHydrazoneUnit(mol, c, units[static_cast<size_t>(i)]))
            return false;
        nitrogens.SetMem(units[static_cast<size_t>(i)].inner);
        nitrogens.SetMem(units[static_cast<size_t>(i)].outer);
    }
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetCharge() != 0)
            return false;
    // The ylidene carbons lie on one linking group apart from the acyl sides, and the symmetry
    // exchanges the units, their C=N geometry aside: either is the parent. Of unlike units the
    // parent is the one whose acyl group is on a ring beside one on a chain (rings before chains),
    // or on the ring system the ring rules rank first.
    const vrSet link = vrPath_AA(mol, units[0].ylidene, nitrogens);
    const vrSymmetry* symmetry =
        mol.GetSymmetry(vrEquivalence::kUnspecifiedDbd | vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo, 0);
    if (!link.IsMem(units[1].ylidene) || link.IsMem(units[0].acyl) || link.IsMem(units[1].acyl) || !symmetry)
        return false;
    const bool alike = symmetry->AtomsOrbitNumber(units[0].acyl) == symmetry->AtomsOrbitNumber(units[1].acyl);
    auto acylRing = [&](const AcylHydrazoneUnit& unit) {
        for (int k = 0; k < vrNatch(mol, unit.acyl); ++k)
            if (const int x = vrAatch(mol, unit.acyl, k); ElementOf(mol, x) == 6 && vrIsAtomInRing(mol, x))
                return vrGetRingInfo(mol)->GetRBlocksAtoms(vrGetRingInfo(mol)->GetAtomsRBlock(x));
        return vrSet();
    };
    if (!alike) {
        const std::array<vrSet, 2> rings{acylRing(units[0]), acylRing(units[1])};
        int parent = rings[0].Count() > 0 ? 0 : 1;
        if ((rings[0].Count() > 0) == (rings[1].Count() > 0))
            parent =
                rings[0].Count() > 0 && !(rings[0] == rings[1]) ? SNSeniorRingSystemOf(mol, {rings[0], rings[1]}) : -1;
        if (parent < 0)
            return false;
        if (parent == 1)
            std::swap(units[0], units[1]);
    }
    // The two C=N are the only stereo elements named here: the parent's is cited in front of the
    // name, the prefix's in front of its word. With a choice, the parent's takes Z (the senior
    // descriptor takes the lower locant), else the one with a descriptor.
    std::array<vrCIPBondType, 2> codes{vrCIPBondTypes::None, vrCIPBondTypes::None};
    if (SNNamedObject root(mol, &mol, nullptr); SNHasStereoDescriptors(root)) {
        vrStereoCIP& cip = root.GetOrigCIP();
        std::array<int, 2> bonds{};
        for (size_t u = 0; u < 2; ++u) {
            bonds[u] = SNFindBond(mol, units[u].outer, units[u].ylidene);
            codes[u] = cip.GetBondStereo(bonds[u], true);
        }
        if (!DescriptorsOnTheseBondsOnly(cip, mol, bonds[0], bonds[1]))
            return false;
        auto rank = [](vrCIPBondType code) {
            return code == vrCIPBondTypes::Z ? 2 : code == vrCIPBondTypes::E ? 1 : 0;
        };
        if (alike && rank(codes[1]) > rank(codes[0])) {
            std::swap(units[0], units[1]);
            std::swap(codes[0], codes[1]);
        }
    }
    const bool given = codes[0] == vrCIPBondTypes::E || codes[0] == vrCIPBondTypes::Z;
    const bool prefixGiven = codes[1] == vrCIPBondTypes::E || codes[1] == vrCIPBondTypes::Z;
    // The N-acyl imine copy: the first unit's N' nitrogen taken out, its ylidene carbon on the
    // amide nitrogen. Its amide outranks the other unit, which is cited as its
    // (2-acylhydrazinylidene) prefix, and its N-ylidene group is the hydrazide's N' group.
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept.SetMem(units[0].outer, false);
    for (int k = 0; k < vrNatch(mol, units[0].inner); ++k)
        if (ElementOf(mol, vrAatch(mol, units[0].inner, k)) == 1)
            kept.SetMem(vrAatch(mol, units[0].inner, k), false);
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, {}, &toCopy);
    const int imineN = toCopy[static_cast<size_t>(units[0].inner)];
    const int imineC = toCopy[static_cast<size_t>(units[0].ylidene)];
    // The new C=N takes no geometry from where its atoms happen to lie (a laid-out drawing); its
    // descriptor is the molecule's, cited in front of the name.
    vrBond* imine = copy->GetBond(copy->AddBond(vrMolecule::MakeBond(imineN, imineC, vrBondCodes::Double)));
    imine->GetFlags().SetStereoNG(0);
    imine->SetGStereo(vrGStereo::Either);
    copy->Modified();
    // The copy keeps the prefix's C=N as drawn; its name may cite that one descriptor, and only
    // where it reads as the molecule's.
    const int prefixBond =
        SNFindBond(*copy, toCopy[static_cast<size_t>(units[1].outer)], toCopy[static_cast<size_t>(units[1].ylidene)]);
    std::string amide;
    {
        const SNStereoCopies free(nullptr);
        if (prefixGiven) {
            SNNamedObject copyRoot(*copy, copy.get(), nullptr);
            if (prefixBond < 0 || copyRoot.GetOrigCIP().GetBondStereo(prefixBond, true) != codes[1])
                return false;
        }
        amide = SNNameCopy(*copy, true);
    }
    const std::string n = "<i>N</i>";
    const std::string hydrazide = HydrazideEndingOfAmide(amide);
    const std::string prefixMarker = prefixGiven ? "(" + GetBondStereoString(codes[1]) + ")-" : std::string();
    auto count = [&](const std::string& text) {
        size_t found = 0;
        for (size_t at = amide.find(text); at != std::string::npos; at = amide.find(text, at + 1))
            ++found;
        return found;
    };
    // The prefix's descriptor in front of its own word, once, and no other.
    if (hydrazide.empty() || amide.rfind(n + "-", 0) != 0 || amide.find(n, n.size()) != std::string::npos ||
        count("<i>E</i>") + count("<i>Z</i>") != (prefixGiven ? 1 : 0) ||
        (prefixGiven && count("(" + prefixMarker) != 1))
        return false;
    name = (given ? "(" + GetBondStereoString(codes[0]) + ")-" : std::string()) + n + "'" + hydrazide.substr(n.size());
    return true;
}

bool SNNameHydrazine(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    // Hydrazine itself, which carries no group for the unit search to find; N=N and N#N are
    // diazene and dinitrogen, not it.
    if (mol.GetNA() == 2 && vrNumFrags(mol) == 1 && mol.GetProperties().empty() && IsPlainHydrazineEnd(mol, 0) &&
        IsPlainHydrazineEnd(mol, 1) && vrNatch(mol, 0) == 1 && vrNatch(mol, 1) == 1 && mol.GetNB() == 1 &&
        SNBondOrder(mol, 0) == 1) {
        name = "hydrazine";
        return true;
    }
    // N#N is the element itself, "dinitrogen"; a charged pair has no such name.
    if (mol.GetNA() == 2 && mol.GetNB() == 1 && mol.GetProperties().empty() && SNBondOrder(mol, 0) == 3 &&
        mol.GetAtom(0)->GetElement() == 7 && mol.GetAtom(1)->GetElement() == 7) {
        if (mol.GetAtom(0)->GetCharge() != 0 || mol.GetAtom(1)->GetCharge() != 0)
            ThrowSNException(1013);
        name = "dinitrogen";
        return true;
    }
    if (NameMultipliedHydrazines(mol, name) || NameMultipliedHydrazones(mol, name))
        return true;
    std::array<int, 2> ends{-1, -1};
    if (!FindUnit(mol, SNHydrazinePartner, ends))
        return false;
    vrSet core;
    core.SetMem(ends[0]);
    core.SetMem(ends[1]);
    std::vector<Group> groups;
    SNNamedObject root(mol, &mol, nullptr);
    for (int e = 0; e < 2; ++e) {
        const int n = ends[static_cast<size_t>(e)];
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int b = vrAatch(mol, n, k);
            if (core.IsMem(b) || ElementOf(mol, b) == 1)
                continue;
            auto [letters, word] = GroupOnUnit(root, mol, n, k, core);
            groups.push_back({std::move(letters), std::move(word), e});
        }
    }
    // Nitrogen 1 carries more groups; with as many on each, the group cited first.
    std::array<int, 2> counts{0, 0};
    for (const Group& g : groups)
        ++counts[static_cast<size_t>(g.end)];
    int first = counts[0] >= counts[1] ? 0 : 1;
    if (counts[0] == counts[1]) {
        std::map<std::pair<std::string, std::string>, std::array<int, 2>> byName;
        for (const Group& g : groups)
            ++byName[{g.alphabetization, g.word}][static_cast<size_t>(g.end)];
        for (const auto& [key, perEnd] : byName)
            if (perEnd[0] != perEnd[1]) {
                first = perEnd[0] > perEnd[1] ? 0 : 1;
                break;
            }
    }
    std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
    for (const Group& g : groups)
        cited[{g.alphabetization, g.word}].push_back(g.end == first ? 1 : 2);
    const bool withLocants = groups.size() > 1;
    std::string text;
    for (auto& [key, locants] : cited) {
        const std::string& word = key.second;
        std::sort(locants.begin(), locants.end());
        const int count = static_cast<int>(locants.size());
        std::string part;
        if (withLocants) {
            for (size_t i = 0; i < locants.size(); ++i)
                part += (i ? "," : "") + std::to_string(locants[i]);
            part += "-";
        }
        if (count > 1)
            part += MultiplierFor(word, count);
        part += word;
        if (!text.empty() && withLocants)
            text += "-";
        text += part;
    }
    name = text + "hydrazine";
    return true;
}

namespace {

// The atoms of the one hydrazonothioate ester group R-C(=N-N<)-S-R'' outside rings.
struct Hydrazonothioate {
    int carbon = -1, imine = -1, outer = -1, sulfur = -1, alkyl = -1;
};

// The other heavy neighbour of the atom than `from`, where it has exactly two; -1 otherwise.
int OtherHeavyNeighbour(const vrMolecule& mol, int atom, int from)
{
    int other = -1, count = 0;
    for (int k = 0; k < vrNatch(mol, atom); ++k)
        if (const int x = vrAatch(mol, atom, k); ElementOf(mol, x) != 1) {
            ++count;
            if (x != from)
                other = x;
        }
    return count == 2 ? other : -1;
}

// An uncharged open-chain atom of the element with the valence.
bool IsPlainChainAtom(const vrMolecule& mol, int a, int element, int valence)
{
    return ElementOf(mol, a) == element && !vrIsAtomInRing(mol, a) && mol.GetAtom(a)->GetCharge() == 0 &&
        vrValence(mol, a) == valence;
}

// The one carbon of the molecule with an imino nitrogen whose only other group is a nitrogen, an
// S-alkyl group and at most one carbon arm; false for none or several.
bool FindHydrazonothioate(const vrMolecule& mol, Hydrazonothioate& unit)
{
    int found = 0;
    for (int n = 0; n < mol.GetNA(); ++n) {
        if (!IsPlainChainAtom(mol, n, 7, 3) || snatoms::HydrogenCount(mol, n) != 0)
            continue;
        int c = -1, outer = -1;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int x = vrAatch(mol, n, k);
            const int order = SNBondOrder(mol, vrBatch(mol, n, k));
            if (ElementOf(mol, x) == 6 && order == 2)
                c = x;
            else if (order == 1 && IsPlainChainAtom(mol, x, 7, 3))
                outer = x;
        }
        if (c < 0 || outer < 0 || !IsPlainChainAtom(mol, c, 6, 4))
            continue;
        int sulfur = -1, arms = 0, others = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (x == n || ElementOf(mol, x) == 1)
                continue;
            if (order == 1 && sulfur < 0 && IsPlainChainAtom(mol, x, 16, 2))
                sulfur = x;
            else if (order == 1 && ElementOf(mol, x) == 6)
                ++arms;
            else
                ++others;
        }
        const int alkyl = sulfur >= 0 ? OtherHeavyNeighbour(mol, sulfur, c) : -1;
        if (alkyl < 0 || ElementOf(mol, alkyl) != 6 || arms > 1 || others > 0)
            continue;
        ++found;
        unit = {c, n, outer, sulfur, alkyl};
    }
    return found == 1;
}

// Whether the carbon holds a multiple bond to a heteroatom.
bool HoldsHeteroMultipleBond(const vrMolecule& mol, int carbon)
{
    for (int k = 0; k < vrNatch(mol, carbon); ++k)
        if (const int y = vrAatch(mol, carbon, k);
            ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1 && SNBondOrder(mol, vrBatch(mol, carbon, k)) > 1)
            return true;
    return false;
}

// Whether c, on the nitrogen n, is the carbon of an acyl group whose acid holds carbon,
// hydrogen and halogens only: one terminal oxo oxygen and otherwise carbons on c, no multiple
// bond to a heteroatom beyond it.
bool IsPlainAcylCarbon(const vrMolecule& mol, int c, int n)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    int oxo = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int y = vrAatch(mol, c, k);
        if (y == n || ElementOf(mol, y) == 1 || ElementOf(mol, y) == 6)
            continue;
        if (ElementOf(mol, y) != 8 || SNBondOrder(mol, vrBatch(mol, c, k)) != 2 || vrNatch(mol, y) != 1 ||
            mol.GetAtom(y)->GetCharge() != 0 || oxo++ > 0)
            return false;
    }
    if (oxo != 1)
        return false;
    vrSet barrier;
    barrier.SetMem(n);
    barrier.SetMem(c);
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int y = vrAatch(mol, c, k);
        if (y == n || ElementOf(mol, y) != 6)
            continue;
        const vrSet rest = vrPath_AA(mol, y, barrier);
        for (int a = rest.NextMem(-1); a >= 0; a = rest.NextMem(a))
            if (const int e = ElementOf(mol, a); (e != 6 && e != 1 && e != 9 && e != 17 && e != 35 && e != 53) ||
                mol.GetAtom(a)->GetCharge() != 0 || (e == 6 && HoldsHeteroMultipleBond(mol, a)))
                return false;
    }
    return true;
}

// Whether any carbon on the nitrogen (`except` aside) holds a multiple bond to a heteroatom: an
// acyl group, whose hydrazide copy could take the other acid as its parent.
bool HoldsAcylGroup(const vrMolecule& mol, int n, int except)
{
    for (int k = 0; k < vrNatch(mol, n); ++k)
        if (const int x = vrAatch(mol, n, k); x != except && ElementOf(mol, x) == 6 && HoldsHeteroMultipleBond(mol, x))
            return true;
    return false;
}

// The S-alkyl group on the sulfur s beside the carbon c: its carbon, its atoms in `group`, all
// carbon, hydrogen and halogens; -1 otherwise.
int SulfanylAlkyl(const vrMolecule& mol, int c, int s, vrSet& group)
{
    const int alkyl = OtherHeavyNeighbour(mol, s, c);
    if (alkyl < 0 || ElementOf(mol, alkyl) != 6 || SNBondOrder(mol, SNFindBond(mol, s, alkyl)) != 1)
        return -1;
    vrSet stop;
    stop.SetMem(s);
    group = vrPath_AA(mol, alkyl, stop);
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (a == c || (e != 1 && e != 6 && e != 9 && e != 17 && e != 35 && e != 53) || mol.GetAtom(a)->GetCharge() != 0)
            return -1;
    }
    return alkyl;
}

// Whether the chain carbon c is a ketone's or a nitrile's: its one multiple bond to a heteroatom
// a terminal oxo oxygen with carbons else on c, or a terminal nitrile nitrogen.
bool IsKetoneOrNitrileCarbon(const vrMolecule& mol, int c)
{
    int multiple = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int y = vrAatch(mol, c, k);
        const int e = ElementOf(mol, y), order = SNBondOrder(mol, vrBatch(mol, c, k));
        // An acyl group on a ring nitrogen is the ring's ketone prefix ("1-benzoyl...").
        if (e == 1 || (e == 6 && order == 1) ||
            (e == 7 && order == 1 && vrIsAtomInRing(mol, y) && mol.GetAtom(y)->GetCharge() == 0))
            continue;
        if (snatoms::HeavyNeighbourCount(mol, y) != 1 || mol.GetAtom(y)->GetCharge() != 0 ||
            !((e == 8 && order == 2) || (e == 7 && order == 3)) || multiple++ > 0)
            return false;
    }
    return multiple == 1;
}

// Whether the atoms hold nothing that outranks the ester group or joins it: carbon, hydrogen,
// halogens, ring heteroatoms, ether oxygens between plain carbons, the oxo oxygen of the acyl
// carbon `acyl`, and the groups cited as prefixes only (hydroxy, amino on plain carbons, oxo on
// a ring or ketone carbon, cyano).
bool HoldsOnlyPrefixAtoms(const vrMolecule& mol, const vrSet& atoms, int acyl)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        // A nitro group on a carbon of the atoms is its nitro prefix.
        if (snatoms::IsChargedNitroAtom(mol, a))
            continue;
        if (mol.GetAtom(a)->GetCharge() != 0)
            return false;
        if (e == 1 || e == 9 || e == 17 || e == 35 || e == 53 || a == acyl)
            continue;
        if (e == 6 && (vrIsAtomInRing(mol, a) || !HoldsHeteroMultipleBond(mol, a) || IsKetoneOrNitrileCarbon(mol, a)))
            continue;
        // An amine between carbons that are no acyl carbons: its amino or alkylamino prefix.
        if (e == 7 && !vrIsAtomInRing(mol, a) && vrValence(mol, a) == 3 && [&] {
                for (int k = 0; k < vrNatch(mol, a); ++k)
                    if (const int y = vrAatch(mol, a, k); ElementOf(mol, y) != 1 &&
                        (ElementOf(mol, y) != 6 || !atoms.IsMem(y) || SNBondOrder(mol, vrBatch(mol, a, k)) != 1 ||
                         (!vrIsAtomInRing(mol, y) && HoldsHeteroMultipleBond(mol, y))))
                        return false;
                return true;
            }())
            continue;
        // A terminal oxygen or nitrogen on a carbon of the atoms: hydroxy, oxo, amino or cyano.
        if ((e == 8 || e == 7) && !vrIsAtomInRing(mol, a) && snatoms::HeavyNeighbourCount(mol, a) == 1) {
            const int c = [&] {
                for (int k = 0; k < vrNatch(mol, a); ++k)
                    if (ElementOf(mol, vrAatch(mol, a, k)) != 1)
                        return vrAatch(mol, a, k);
                return -1;
            }();
            const int order = c >= 0 ? SNBondOrder(mol, SNFindBond(mol, a, c)) : 0;
            if (c >= 0 && ElementOf(mol, c) == 6 && atoms.IsMem(c) &&
                (order == 1 ? !HoldsHeteroMultipleBond(mol, c)
                            : vrIsAtomInRing(mol, c) || IsKetoneOrNitrileCarbon(mol, c)))
                continue;
        }
        if ((e == 7 || e == 8 || e == 16) && vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a))
            continue;
        if (e == 8 && vrNatch(mol, a) == 1 && acyl >= 0 && vrAatch(mol, a, 0) == acyl)
            continue;
        // An ether oxygen between carbons of no acyl group (a ring's bonds aside).
        auto etherCarbon = [&](int c) {
            return ElementOf(mol, c) == 6 && (vrIsAtomInRing(mol, c) || !HoldsHeteroMultipleBond(mol, c));
        };
        if (e == 8 && vrNatch(mol, a) == 2 && vrValence(mol, a) == 2 && etherCarbon(vrAatch(mol, a, 0)) &&
            etherCarbon(vrAatch(mol, a, 1)))
            continue;
        return false;
    }
    return true;
}

// The acyl carbon on the nitrogen n (`except` aside): a carbon on a single bond with a terminal
// oxo oxygen; -1 where none.
int AcylCarbonOn(const vrMolecule& mol, int n, int except)
{
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        if (x == except || ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1)
            continue;
        for (int j = 0; j < vrNatch(mol, x); ++j)
            if (const int y = vrAatch(mol, x, j);
                ElementOf(mol, y) == 8 && vrNatch(mol, y) == 1 && SNBondOrder(mol, vrBatch(mol, x, j)) == 2)
                return x;
    }
    return -1;
}

// The ester of carbonohydrazonodithioic acid, (R-S)2C=N-NR'2: its alkyl groups, then the
// hydrazone's groups with N' locants, an acyl group among them, as the ester outranks the
// hydrazide ("dimethyl N'-benzoylcarbonohydrazonodithioate").
bool NameCarbonohydrazonodithioate(const vrMolecule& mol, std::string& name)
{
    int c = -1, imine = -1, outer = -1;
    std::array<int, 2> sulfurs{-1, -1};
    for (int n = 0; n < mol.GetNA() && c < 0; ++n) {
        if (!IsPlainChainAtom(mol, n, 7, 3) || snatoms::HydrogenCount(mol, n) != 0)
            continue;
        int carbon = -1, far = -1;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int x = vrAatch(mol, n, k);
            if (ElementOf(mol, x) == 6 && SNBondOrder(mol, vrBatch(mol, n, k)) == 2)
                carbon = x;
            else if (SNBondOrder(mol, vrBatch(mol, n, k)) == 1 && IsPlainChainAtom(mol, x, 7, 3))
                far = x;
        }
        if (carbon < 0 || far < 0 || !IsPlainChainAtom(mol, carbon, 6, 4))
            continue;
        int count = 0, others = 0;
        for (int k = 0; k < vrNatch(mol, carbon); ++k)
            if (const int x = vrAatch(mol, carbon, k); x != n && ElementOf(mol, x) != 1) {
                if (count < 2 && SNBondOrder(mol, vrBatch(mol, carbon, k)) == 1 && IsPlainChainAtom(mol, x, 16, 2))
                    sulfurs[static_cast<size_t>(count++)] = x;
                else
                    ++others;
            }
        if (count == 2 && others == 0) {
            c = carbon;
            imine = n;
            outer = far;
        }
    }
    if (c < 0)
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    vrSet core;
    core.SetMem(c);
    core.SetMem(imine);
    core.SetMem(outer);
    vrSet rest;
    rest.FillRange(0, mol.GetNA() - 1);
    rest -= core;
    std::vector<std::string> esters;
    for (const int s : sulfurs) {
        vrSet group;
        const int alkyl = SulfanylAlkyl(mol, c, s, group);
        if (alkyl < 0)
            return false;
        rest -= group;
        rest.SetMem(s, false);
        vrSet barrier = core;
        barrier.SetMem(s);
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, alkyl, barrier, SNFindBond(mol, s, alkyl)));
        if (!built)
            return false;
        const auto* named = dynamic_cast<const SNNamedObject*>(built.get());
        const std::string word = built->GetStructureName();
        if (word.empty() || word[0] == '%')
            return false;
        esters.push_back((named && named->HasSubstituents()) || SNNeedsEnclosing(word) ? "(" + word + ")" : word);
    }
    const int acyl = AcylCarbonOn(mol, outer, imine);
    if (!HoldsOnlyPrefixAtoms(mol, rest, acyl))
        return false;
    // The groups of the outer nitrogen, by their ordering letters.
    std::map<std::pair<std::string, std::string>, int> groups;
    for (int k = 0; k < vrNatch(mol, outer); ++k) {
        const int x = vrAatch(mol, outer, k);
        if (x == imine || ElementOf(mol, x) == 1)
            continue;
        if (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, outer, k)) != 1)
            return false;
        if (x == acyl) {
            const std::string word = SNAcylWord(mol, x, outer);
            ++groups[{word[0] == '(' ? SNLettersOfCompoundPrefix(word) : word, word}];
        } else {
            auto [letters, word] = GroupOnUnit(root, mol, outer, k, core);
            ++groups[{letters, word}];
        }
    }
    const std::string n = "<i>N</i>'";
    std::string prefixes;
    for (const auto& [key, count] : groups)
        prefixes += (prefixes.empty() ? "" : "-") + n + (count > 1 ? "," + n : "") + "-" +
            (count > 1 ? MultiplierFor(key.second, count) : "") + key.second;
    std::sort(esters.begin(), esters.end(), [](const std::string& a, const std::string& b) {
        return SNLettersOfCompoundPrefix(a) < SNLettersOfCompoundPrefix(b);
    });
    name = (esters[0] == esters[1] ? MultiplierFor(esters[0], 2) + esters[0] : esters[0] + " " + esters[1]) + " " +
        prefixes + "carbonohydrazonodithioate";
    return true;
}

}  // namespace

bool SNNameHydrazonothioate(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    // One N-N bond in the molecule: other hydrazine units would need their own seniority.
    int nitrogenPairs = 0;
    // A ring's own N-N bonds (a pyrazole's) are the ring's.
    for (int b = 0; b < mol.GetNB(); ++b)
        nitrogenPairs += ElementOf(mol, mol.GetBond(b)->GetAtom1()) == 7 &&
                ElementOf(mol, mol.GetBond(b)->GetAtom2()) == 7 && !vrIsBondInRing(mol, b)
            ? 1
            : 0;
    if (nitrogenPairs != 1)
        return false;
    try {
        if (NameCarbonohydrazonodithioate(mol, name))
            return true;
    } catch (const SNException&) {
        return false;
    }
    Hydrazonothioate unit;
    if (!FindHydrazonothioate(mol, unit) || HoldsAcylGroup(mol, unit.outer, unit.imine))
        return false;
    // The ester group on the sulfur: carbon, hydrogen and halogens only.
    vrSet group;
    if (SulfanylAlkyl(mol, unit.carbon, unit.sulfur, group) != unit.alkyl)
        return false;
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= group;
    // The hydrazide of the same acid, its sulfur an oxo oxygen and its imino nitrogen an NH,
    // chooses, numbers and cites the parent and the hydrazone's groups as the ester's name does.
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, {{unit.sulfur, 8}}, &toCopy);
    const int c = toCopy[static_cast<size_t>(unit.carbon)];
    copy->GetBond(SNFindBond(*copy, c, toCopy[static_cast<size_t>(unit.imine)]))->SetCode(vrBondCodes::Single);
    copy->GetBond(SNFindBond(*copy, c, toCopy[static_cast<size_t>(unit.sulfur)]))->SetCode(vrBondCodes::Double);
    copy->Modified();
    std::string hydrazide;
    try {
        hydrazide = SNNameCopy(*copy, false);
    } catch (const SNException&) {
        return false;
    }
    const size_t at = hydrazide.find("hydrazide");
    if (at == std::string::npos || at + 9 != hydrazide.size() ||
        hydrazide.rfind("hydrazide", at - 1) != std::string::npos || hydrazide.find(' ') != std::string::npos)
        return false;
    std::string stem = hydrazide.substr(0, at);
    // A chain's "propano" is "propane" before the hydrazono ending, the retained "benzo"
    // "benzenecarbo"; "carbo" stays.
    if (snatoms::EndsWith(stem, "ano") || snatoms::EndsWith(stem, "eno") || snatoms::EndsWith(stem, "yno"))
        stem.back() = 'e';
    else if (snatoms::EndsWith(stem, "benzo"))
        stem = stem.substr(0, stem.size() - 1) + "enecarbo";
    else if (!snatoms::EndsWith(stem, "carbo"))
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(&root, unit.alkyl, kept, SNFindBond(mol, unit.sulfur, unit.alkyl)));
    if (!built)
        return false;
    const std::string ester = built->GetStructureName();
    if (ester.empty() || ester[0] == '%')
        return false;
    name = ester + " " + stem + "hydrazonothioate";
    return true;
}

bool SNNameHydrazinium(const vrMolecule& prepared, std::string& name)
{
    // A hydrazine with a fourth group on one nitrogen, the cation as the parent: that nitrogen is
    // 1, its groups and the other nitrogen's cited with their locants, each nitrogen's label after
    // the ending ("1,1,1-trimethylhydrazin-1-ium", "...hydrazin-1-ium-1-15N").
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    int cation = -1;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (mol.GetAtom(a)->GetCharge() == 0)
            continue;
        if (cation >= 0 || ElementOf(mol, a) != 7 || mol.GetAtom(a)->GetCharge() != 1 || vrIsAtomInRing(mol, a) ||
            vrValence(mol, a) != 4)
            return false;
        cation = a;
    }
    if (cation < 0)
        return false;
    int other = -1;
    for (int k = 0; k < vrNatch(mol, cation); ++k) {
        const int x = vrAatch(mol, cation, k);
        if (ElementOf(mol, x) == 1)
            continue;
        if (SNBondOrder(mol, vrBatch(mol, cation, k)) != 1)
            return false;
        if (ElementOf(mol, x) == 7 && other < 0)
            other = x;
        else if (ElementOf(mol, x) != 6)
            return false;
    }
    if (other < 0 || !IsPlainChainAtom(mol, other, 7, 3))
        return false;
    vrSet core;
    core.SetMem(cation);
    core.SetMem(other);
    // The groups: plain carbon groups on single bonds, none reaching back to the unit.
    std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
    SNNamedObject root(mol, &mol, nullptr);
    int groups = 0;
    for (const auto& [n, locant] : {std::pair<int, int>{cation, 1}, {other, 2}})
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int x = vrAatch(mol, n, k);
            if (core.IsMem(x) || ElementOf(mol, x) == 1)
                continue;
            // An acyl group on the other nitrogen: the cation outranks its hydrazide, an acyl
            // prefix ("2-acetyl-1,1,1-trimethylhydrazin-1-ium").
            const bool acyl = n == other && IsPlainAcylCarbon(mol, x, other);
            if (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1 ||
                (HoldsHeteroMultipleBond(mol, x) && !acyl) ||
                vrPath_AA(mol, x, core).IsMem(n == cation ? other : cation))
                return false;
            cited[GroupOnUnit(root, mol, n, k, core)].push_back(locant);
            ++groups;
        }
    if (groups == 0)
        return false;
    name = SNCiteNumberedPrefixes(cited) + "hydrazin-1-ium";
    for (const auto& [n, locant] : {std::pair<int, int>{cation, 1}, {other, 2}})
        if (const int mass = mol.GetAtom(n)->GetMassNumber(); mass != 0)
            name += "-" + std::to_string(locant) + "-" + GetNuclideText(7, mass);
    return true;
}

namespace {

// Alike units (their atoms in order of their locants, from 1), each with one end on a group joining
// them all: the parent multiplied on that group, with the linked ends' locants and each unit's
// groups at theirs ("1,1'-(ethane-1,2-diyl)bis(2-phenyldiazene)"). A unit that `turns` numbers
// from whichever end is linked; otherwise an end of each unit alike is. The descriptor the units
// share stands in front of the unit's name ("bis((<i>E</i>)-2-...)"). False where no choice of
// ends gives a joining group and alike units.
bool MultipliedUnitsOnLink(const vrMolecule& mol, const std::vector<std::vector<int>>& units, bool turns,
                           const std::string& parent, const std::string& descriptor, std::string& name)
{
    vrSet cores;
    for (const auto& unit : units)
        for (const int a : unit)
            cores.SetMem(a);
    SNNamedObject root(mol, &mol, nullptr);
    for (unsigned choice = 0; choice < (1u << units.size()); ++choice) {
        vrSet links, others;
        std::string unitName;
        size_t linkLocant = 0;
        bool alike = true;
        for (size_t u = 0; u < units.size() && alike; ++u) {
            std::vector<int> atoms = units[u];
            const bool back = ((choice >> u) & 1u) != 0;
            if (turns && back)
                std::reverse(atoms.begin(), atoms.end());
            const size_t at = !turns && back ? atoms.size() - 1 : 0;
            alike = u == 0 || at + 1 == linkLocant;
            linkLocant = at + 1;
            const int linked = atoms[at];
            links.SetMem(linked);
            vrSet unit;
            for (const int a : atoms)
                unit.SetMem(a);
            others += unit - links;
            // Every group on the ends but the linked end's one toward the other units is cited.
            std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
            int toLink = 0;
            for (const size_t i : {size_t{0}, atoms.size() - 1})
                for (int k = 0; k < vrNatch(mol, atoms[i]) && alike; ++k) {
                    const int b = vrAatch(mol, atoms[i], k);
                    if (unit.IsMem(b) || ElementOf(mol, b) == 1)
                        continue;
                    vrSet group = vrPath_AA(mol, b, unit);
                    group.SetMem(b);
                    if (group.Intersects(cores - unit)) {
                        alike = i == at && ++toLink == 1;
                        continue;
                    }
                    others += group;
                    cited[GroupOnUnit(root, mol, atoms[i], k, unit)].push_back(static_cast<int>(i + 1));
                }
            const std::string text = SNCiteNumberedPrefixes(cited) + parent;
            alike = alike && toLink == 1 && (u == 0 || text == unitName);
            unitName = text;
        }
        std::string locants, link;
        if (!alike || links.Intersects(others) || !SNNumberedNitrogenLinkerText(mol, links, others, locants, link))
            continue;
        if (linkLocant != 1) {
            locants.clear();
            for (size_t u = 0; u < units.size(); ++u)
                locants += (u ? "," : "") + std::to_string(linkLocant) + std::string(u, '\'');
        }
        name = locants + "-" + link + GetKisMultiplicityPrefix(static_cast<int>(units.size())) + "(" + descriptor +
            unitName + ")";
        return true;
    }
    return false;
}

// Alike diazene units on one joining group (see above); false where the molecule holds other
// nitrogen units or charges, or a senior group makes the units prefixes.
bool MultipliedDiazeneName(const vrMolecule& mol, std::string& name, const std::string& descriptor = "")
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    std::vector<std::vector<int>> units;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (SNHydrazinePartner(mol, a) >= 0 || HydroxylamineOxygen(mol, a) >= 0 ||
            (mol.GetAtom(a)->GetCharge() != 0 && !SNInChargeSeparatedGroup(mol, a)))
            return false;
        if (const int partner = SNDiazenePartner(mol, a); partner > a)
            units.push_back({a, partner});
    }
    return units.size() >= 2 && units.size() <= 3 && !SNHydrazineIsPrefix(mol) &&
        MultipliedUnitsOnLink(mol, units, true, "diazene", descriptor, name);
}

}  // namespace

bool SNNameDiazene(const vrMolecule& prepared, std::string& name)
{
    // Diazene as the parent: the group on each nitrogen, alphabetical, the second in marks when
    // they differ ("diphenyldiazene", "methyl(phenyl)diazene").
    const vrMolecule& mol = prepared;
    // Diazene itself, HN=NH, has no group for the unit search to find.
    if (mol.GetNA() == 2 && mol.GetNB() == 1 && mol.GetProperties().empty() && ElementOf(mol, 0) == 7 &&
        ElementOf(mol, 1) == 7 && SNBondOrder(mol, 0) == 2 && mol.GetAtom(0)->GetCharge() == 0 &&
        mol.GetAtom(1)->GetCharge() == 0 && vrValence(mol, 0) == 3 && vrValence(mol, 1) == 3) {
        name = "diazene";
        return true;
    }
    if (MultipliedDiazeneName(mol, name))
        return true;
    std::array<int, 2> ends{-1, -1};
    if (!FindUnit(mol, SNDiazenePartner, ends))
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != ends[0] && a != ends[1] && SNHydrazinePartner(mol, a) >= 0)
            ThrowSNUnsupported("a hydrazine or hydrazide in this arrangement");
    vrSet core;
    core.SetMem(ends[0]);
    core.SetMem(ends[1]);
    std::vector<std::pair<std::string, std::string>> groups;  // (letters, cited word)
    SNNamedObject root(mol, &mol, nullptr);
    for (const int n : ends)
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int b = vrAatch(mol, n, k);
            if (core.IsMem(b) || ElementOf(mol, b) == 1)
                continue;
            groups.push_back(GroupOnUnit(root, mol, n, k, core));
        }
    std::sort(groups.begin(), groups.end());
    if (groups.size() == 1)
        name = groups[0].second + "diazene";
    else if (groups[0] == groups[1])
        name = MultiplierFor(groups[0].second, 2) + groups[0].second + "diazene";
    else
        name = groups[0].second + (groups[1].second[0] == '(' ? groups[1].second : "(" + groups[1].second + ")") +
            "diazene";
    return true;
}

namespace {

// Of an N+ outside rings with `degree` neighbours: its oxide oxygen O- and its uncharged partner
// of `element` on a bond of `order` (a nitrogen outside rings), each -1 where it has none.
std::array<int, 2> OxideAndPartner(const vrMolecule& mol, int n, int degree, int element, int order)
{
    std::array<int, 2> found{-1, -1};
    if (ElementOf(mol, n) != 7 || mol.GetAtom(n)->GetCharge() != 1 || vrIsAtomInRing(mol, n) ||
        vrNatch(mol, n) != degree)
        return found;
    for (int k = 0; k < degree; ++k) {
        const int x = vrAatch(mol, n, k);
        const int bond = SNBondOrder(mol, vrBatch(mol, n, k));
        if (ElementOf(mol, x) == 8 && bond == 1 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == -1)
            found[0] = x;
        else if (ElementOf(mol, x) == element && bond == order && mol.GetAtom(x)->GetCharge() == 0 &&
                 (element != 7 || !vrIsAtomInRing(mol, x)))
            found[1] = x;
    }
    return found;
}

// An azoxy compound with unlike groups: the oxidized nitrogen takes locant 1, which the oxide
// word cites, each group the locant of its nitrogen, in alphanumerical order
// ("1-methyl-2-phenyldiazene 1-oxide", "1-methyldiazene 1-oxide").
bool NameUnlikeAzoxy(const vrMolecule& mol, int oxidized, int other, int oxide, std::string& name)
{
    vrSet core;
    core.SetMem(oxidized);
    core.SetMem(other);
    core.SetMem(oxide);
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<std::pair<std::string, std::string>> groups;  // (letters, locant and word)
    for (const auto& [n, locant] : {std::pair{oxidized, "1-"}, std::pair{other, "2-"}}) {
        int found = 0;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int b = vrAatch(mol, n, k);
            if (core.IsMem(b) || ElementOf(mol, b) == 1)
                continue;
            if (++found > 1 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1)
                ThrowSNUnsupported("an azoxy compound in this arrangement");
            auto [letters, word] = GroupOnUnit(root, mol, n, k, core);
            groups.emplace_back(letters, locant + word);
        }
    }
    if (groups.empty())
        return false;
    std::sort(groups.begin(), groups.end());
    std::string prefixes;
    for (const auto& [letters, word] : groups)
        prefixes += (prefixes.empty() ? "" : "-") + word;
    name = prefixes + "diazene 1-oxide";
    return true;
}

// Alike azoxy units between a link and the units that hold the principal groups: the diazene
// copy's multiplied name cites the units' diazene words, "bis(diazene-2,1-diyl)" (locant 2 on the
// link's side), and each takes its oxide there, on the link's side ("2-oxidodiazen-2-ium-2,1-
// diyl") or on the unit's ("1-oxidodiazen-1-ium-2,1-diyl"). A drawn N=N letter alike on every
// unit, the molecule's only stereo, is cited in the word ("bis((<i>Z</i>)-2-oxidodiazen-2-ium-2,1-
// diyl)"); `diazene` is then the copy drawn flat.
bool AzoxyUnitsOnALinkName(const vrMolecule& diazene, int count, bool oxideAtLink, std::string& name, char letter = 0)
{
    std::string copyName = SNKeptCopyAnswer(diazene, 'M', [&] { return SNAssembleName(diazene).name; });
    const std::string word = "diazene-2,1-diyl";
    const std::string multiplied = count == 2 ? "bis(" : "tris(";
    const size_t at = copyName.find(multiplied + word + ")");
    if (copyName.empty() || copyName[0] == '%' || at == std::string::npos ||
        copyName.find("diazen") != at + multiplied.size() ||
        copyName.find("diazen", at + multiplied.size() + word.size()) != std::string::npos ||
        copyName.find("<i>E</i>") != std::string::npos || copyName.find("<i>Z</i>") != std::string::npos)
        return false;
    const std::string marker = letter ? std::string("(<i>") + letter + "</i>)-" : std::string();
    name = copyName.replace(at + multiplied.size(), word.size(),
                            marker + (oxideAtLink ? "2-oxidodiazen-2-ium-2,1-diyl" : "1-oxidodiazen-1-ium-2,1-diyl"));
    return true;
}

// Several azoxy groups, the multiplied diazene units of one link, each oxidized at its linked
// nitrogen (locant 1) or each at its far one (locant 2): the oxides follow the diazene's name
// ("1,1'-([1,1'-biphenyl]-4,4'-diyl)bis(2-phenyldiazene) 1,1'-dioxide").
bool AzoxyPrefixName(const vrMolecule& diazene, const std::vector<int>& toCopy,
                     const std::vector<std::array<int, 3>>& azoxy, const std::string& copyName, std::string& name);

bool MultipliedAzoxyName(const vrMolecule& mol, const vrMolecule& diazene, const std::vector<std::array<int, 3>>& azoxy,
                         const std::vector<int>& toCopy, std::string& name)
{
    // The N=N descriptors as the oxides make them (the oxygen outranks the nitrogen's group), one
    // letter alike on every unit, which each unit cites.
    SNNamedObject root(mol, &mol, nullptr);
    std::string letters;
    for (const auto& [n, partner, o] : azoxy) {
        const int b = SNFindBond(mol, n, partner);
        const vrCIPBondType code = root.GetOrigCIP().GetBondStereo(b, true);
        if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
            letters += code == vrCIPBondTypes::E ? 'E' : 'Z';
    }
    const bool cited = !letters.empty() && letters == std::string(letters.size(), letters[0]);
    // A ring heteroatom could take the oxide locants for its own ("1'" on a thiophene sulfur):
    // such units are refused rather than read as another compound.
    bool ringHeteroatom = false;
    for (int a = 0; a < mol.GetNA() && !ringHeteroatom; ++a)
        ringHeteroatom = vrIsAtomInRing(mol, a) && ElementOf(mol, a) != 6;
    vrSet units;
    for (const auto& [n, partner, o] : azoxy) {
        units.SetMem(n);
        units.SetMem(partner);
    }
    int atLink = 0;
    for (const auto& [n, partner, o] : azoxy) {
        vrSet core;
        core.SetMem(n);
        core.SetMem(partner);
        // The oxidized nitrogen is the linked one where its group reaches the other units.
        for (int k = 0; k < vrNatch(mol, n); ++k)
            if (const int x = vrAatch(mol, n, k); x != partner && x != o) {
                vrSet group = vrPath_AA(mol, x, core);
                group.SetMem(x);
                atLink += group.Intersects(units - core) ? 1 : 0;
            }
    }
    // Two units oxidized one at its linked nitrogen, the other at its far one: the units are
    // alike as diazenes, either taking the oxide at 1 ("... 1,2'-dioxide").
    const bool unlike = atLink != 0 && atLink != static_cast<int>(azoxy.size());
    if (unlike && azoxy.size() != 2)
        ThrowSNUnsupported("an azoxy compound in this arrangement");
    std::string diazeneName;
    // The units are named without stereo, the letter standing for it.
    if (azoxy.size() > 3 || ringHeteroatom ||
        !MultipliedDiazeneName(*SNWithoutStereo(diazene), diazeneName,
                               cited ? std::string("(<i>") + letters[0] + "</i>)-" : "")) {
        // Groups the copy cites as nested diazenyl prefixes take their oxides there.
        if (letters.empty()) {
            std::string copyName;
            try {
                copyName = SNKeptCopyAnswer(diazene, 'M', [&] { return SNAssembleName(diazene).name; });
            } catch (const SNException& e) {
                if (e.m_code == 1240)
                    throw;
            }
            if (AzoxyPrefixName(diazene, toCopy, azoxy, copyName, name))
                return true;
        }
        if (unlike)
            ThrowSNUnsupported("an azoxy compound in this arrangement");
        if (letters.empty() && AzoxyUnitsOnALinkName(diazene, static_cast<int>(azoxy.size()), atLink != 0, name))
            return true;
        // Every unit's N=N drawn alike, and nothing else drawn with stereo: the letter in the word.
        int elements = 0;
        for (int a = 0; a < mol.GetNA(); ++a)
            if (const vrCIPAtomType code = root.GetOrigCIP().GetAtomStereo(a, true);
                code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s)
                ++elements;
        for (int b = 0; b < mol.GetNB(); ++b)
            if (const vrCIPBondType code = root.GetOrigCIP().GetBondStereo(b, true);
                code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
                ++elements;
        if (cited && letters.size() == azoxy.size() && elements == static_cast<int>(azoxy.size()) &&
            AzoxyUnitsOnALinkName(*SNWithoutStereo(diazene), static_cast<int>(azoxy.size()), atLink != 0, name,
                                  letters[0]))
            return true;
        ThrowSNUnsupported("an azoxy compound in this arrangement");
    }
    std::string locants;
    for (size_t u = 0; u < azoxy.size(); ++u)
        locants += (u ? "," : "") +
            std::string(unlike       ? (u == 0 ? "1" : "2")
                            : atLink ? "1"
                                     : "2") +
            std::string(u, '\'');
    name = diazeneName + " " + locants + "-" + GetMultiplicityPrefix(static_cast<int>(azoxy.size()), false) + "oxide";
    return true;
}

namespace {

// The first letter a prefix is alphabetized by: past locants, enclosing marks, italic letters and,
// for a simple prefix, its multiplier; 0 where there is none.
char AlphabetizingLetter(std::string word, bool simple)
{
    if (simple)
        for (const char* multiplier : {"tetra", "tri", "di", "bis", "tris"})
            if (word.rfind(multiplier, 0) == 0 && word.size() > std::strlen(multiplier)) {
                word.erase(0, std::strlen(multiplier));
                break;
            }
    for (size_t k = 0; k < word.size(); ++k) {
        if (word.compare(k, 3, "<i>") == 0) {
            const size_t close = word.find("</i>", k);
            if (close == std::string::npos)
                return 0;
            k = close + 3;
        } else if (std::islower(static_cast<unsigned char>(word[k]))) {
            return word[k];
        }
    }
    return 0;
}

// The diazenyl prefix whose word ends at `at` ("(4-chlorophenyl)diazenyl", "phenyldiazenyl") with
// its oxide at nitrogen `locant` ("2-(4-chlorophenyl)-1-oxidodiazen-1-ium-1-yl", "2-oxido-2-
// phenyldiazen-2-ium-1-yl"), written into `name`; the start of the group on nitrogen 2 in
// `start`. False where the prefix is not enclosed or "oxido" would move it before a prefix
// cited ahead of it.
bool OxidizeDiazenylPrefix(std::string& name, size_t at, const std::string& locant, size_t& start)
{
    start = at;
    if (at == 0)
        return false;
    if (name[at - 1] == ')') {
        for (int depth = 0; start-- > 0;) {
            depth += name[start] == ')' ? 1 : name[start] == '(' ? -1 : 0;
            if (depth == 0)
                break;
        }
        if (start >= at)
            return false;
    } else {
        while (start > 0 && std::isalpha(static_cast<unsigned char>(name[start - 1])))
            --start;
    }
    const std::string group = name.substr(start, at - start);
    if (group.empty() || start == 0 || name[start - 1] != '(')
        return false;
    const char first = AlphabetizingLetter(group, false);
    if (first == 0 || first == 'o')
        return false;
    if (first > 'o') {
        // Every prefix cited before it at its level must still come first.
        size_t level = start - 1;
        for (int depth = 0; level > 0; --level) {
            depth += name[level - 1] == ')' ? 1 : name[level - 1] == '(' ? -1 : 0;
            if (depth < 0)
                break;
        }
        const std::string before = name.substr(level, start - 1 - level);
        for (size_t k = 0; k < before.size();) {
            size_t end = k;
            for (int depth = 0; end < before.size(); ++end) {
                depth += before[end] == '(' ? 1 : before[end] == ')' ? -1 : 0;
                if (depth == 0 && before[end] == '-')
                    break;
            }
            const std::string token = before.substr(k, end - k);
            k = end + 1;
            if (token.empty() || std::isdigit(static_cast<unsigned char>(token[0])))
                continue;
            const char letter = AlphabetizingLetter(token, token[0] != '(');
            if (letter == 0 || letter >= 'o')
                return false;
        }
    }
    const std::string word = first < 'o' ? "2-" + group + "-" + locant + "-oxidodiazen-" + locant + "-ium-1-yl"
                                         : locant + "-oxido-2-" + group + "diazen-" + locant + "-ium-1-yl";
    name.replace(start, at + 8 - start, word);
    return true;
}

}  // namespace

// Azoxy groups whose diazene copy cites them as diazenyl prefixes, each nitrogen 1 on the side of
// the parent: each prefix takes the oxide at its oxidized nitrogen's locant ("(2-(4-chlorophenyl)-
// 1-oxidodiazen-1-ium-1-yl)"). Several must stand each within the group of the next, the
// farthest from the parent cited first; a copy whose N=N bonds carry descriptors is not used.
bool AzoxyPrefixName(const vrMolecule& diazene, const std::vector<int>& toCopy,
                     const std::vector<std::array<int, 3>>& azoxy, const std::string& copyName, std::string& name)
{
    if (copyName.empty() || copyName[0] == '%' || copyName.find("<i>E</i>") != std::string::npos ||
        copyName.find("<i>Z</i>") != std::string::npos)
        return false;
    std::vector<size_t> words;
    for (size_t at = copyName.find("diazen"); at != std::string::npos; at = copyName.find("diazen", at + 1)) {
        if (copyName.compare(at, 8, "diazenyl") != 0)
            return false;
        words.push_back(at);
    }
    if (words.size() != azoxy.size() || words.empty())
        return false;
    // Each azoxy group's nitrogens in the copy, the oxidized one first.
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [n, partner, o] : azoxy) {
        const int one = toCopy[static_cast<size_t>(n)], two = toCopy[static_cast<size_t>(partner)];
        if (one < 0 || two < 0)
            return false;
        pairs.emplace_back(one, two);
    }
    auto sideAtoms = [&](int n, int other) {
        vrSet pair;
        pair.SetMem(n);
        pair.SetMem(other);
        vrSet atoms;
        for (int k = 0; k < vrNatch(diazene, n); ++k)
            if (const int x = vrAatch(diazene, n, k); !pair.IsMem(x))
                atoms += vrPath_AA(diazene, x, pair);
        return atoms;
    };
    // A lone group with sides alike but for the oxide names the parent on either: the oxidized
    // nitrogen is 1.
    std::vector<std::string> locants(pairs.size(), "1");
    std::vector<size_t> order(pairs.size(), 0);
    const auto sideKey = [&](int n, int other) {
        vrSet atoms = sideAtoms(n, other);
        atoms.SetMem(n);
        return vrGetSmilesForMolecule_Priv(SNChangedCopy(diazene, atoms).get(), nullptr, kvrSmilesCanonical);
    };
    if (pairs.size() > 1 || sideKey(pairs[0].first, pairs[0].second) != sideKey(pairs[0].second, pairs[0].first)) {
        SNNamedObject root(diazene, &diazene, nullptr);
        try {
            if (root.GetStructureName(false, nullptr, nullptr, nullptr) != copyName)
                return false;
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return false;
        }
        const vrSet chain = root.GetParentBaseChain().GetChainAtoms();
        // Each group's side away from the parent, and the groups ordered from the farthest.
        std::vector<vrSet> far(pairs.size());
        for (size_t i = 0; i < pairs.size(); ++i) {
            const auto [one, two] = pairs[i];
            const bool oneNear = sideAtoms(one, two).Intersects(chain), twoNear = sideAtoms(two, one).Intersects(chain);
            if (oneNear == twoNear)
                return false;
            locants[i] = oneNear ? "1" : "2";
            far[i] = oneNear ? sideAtoms(two, one) : sideAtoms(one, two);
        }
        for (size_t i = 0; i < pairs.size(); ++i)
            order[i] = i;
        // Nested: of two groups, the farther lies within the other's far side.
        std::sort(order.begin(), order.end(), [&](size_t x, size_t y) { return far[x].Count() < far[y].Count(); });
        for (size_t i = 1; i < order.size(); ++i)
            if (!far[order[i]].IsMem(pairs[order[i - 1]].first) || !far[order[i]].IsMem(pairs[order[i - 1]].second))
                return false;
    }
    // The words from the first (the farthest group) on; each later word stands after the text
    // the earlier ones changed, and its group holds them.
    name = copyName;
    std::ptrdiff_t shift = 0;
    size_t innermost = 0;
    for (size_t w = 0; w < words.size(); ++w) {
        const size_t at = static_cast<size_t>(static_cast<std::ptrdiff_t>(words[w]) + shift);
        const size_t before = name.size();
        size_t start = 0;
        if (!OxidizeDiazenylPrefix(name, at, locants[order[w]], start) || (w > 0 && start > innermost))
            return false;
        innermost = start;
        shift += static_cast<std::ptrdiff_t>(name.size()) - static_cast<std::ptrdiff_t>(before);
    }
    return true;
}

// One azoxy group linking alike units that hold the principal group: the azo link of the diazene's
// multiplicative name is "azoxy", whichever nitrogen the oxide is on, for the units are alike
// ("4,4'-azoxydibenzoic acid").
bool AzoxyLinkName(const vrMolecule& diazene, std::string& name)
{
    int azo = 0;
    for (int a = 0; a < diazene.GetNA(); ++a)
        azo += SNDiazenePartner(diazene, a) > a ? 1 : 0;
    // The copy is named as the molecule would be, multiplied chains and all.
    std::string copyName =
        azo == 1 ? SNKeptCopyAnswer(diazene, 'M', [&] { return SNAssembleName(diazene).name; }) : std::string();
    // The link itself ("4,4'-diazenediyldi...", "4',4'''-diazenediylbis(...)") or the centre of a multiplied link
    // ("(diazenediylbis(4,1-phenylene))"): both sides alike either way.
    const size_t at = copyName.empty() || copyName[0] == '%' ? std::string::npos : copyName.find("diazenediyl");
    const bool link = at != std::string::npos && at > 0 && copyName.find("diazenediyl", at + 1) == std::string::npos &&
        ((copyName[at - 1] == '-' &&
          (copyName.compare(at + 11, 2, "di") == 0 || copyName.compare(at + 11, 4, "bis(") == 0)) ||
         ((copyName[at - 1] == '(' || copyName[at - 1] == '[') && copyName.compare(at + 11, 4, "bis(") == 0));
    if (!link)
        ThrowSNUnsupported("an azoxy compound in this arrangement");
    name = copyName.replace(at, 11, "azoxy");
    return true;
}

}  // namespace

bool SNNameAzoxy(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    // The oxidized nitrogens: N+ with an oxide and a double bond to an uncharged nitrogen outside
    // rings, each with its partner and its oxide.
    std::vector<std::array<int, 3>> azoxy;
    for (int n = 0; n < mol.GetNA(); ++n)
        if (const auto [o, partner] = OxideAndPartner(mol, n, 3, 7, 2); o >= 0 && partner >= 0)
            azoxy.push_back({n, partner, o});
    if (azoxy.empty())
        return false;
    // The diazene drawn without the oxides names the molecule.
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    SNElementChanges plain;
    for (const auto& [n, partner, o] : azoxy) {
        kept.SetMem(o, false);
        plain.emplace_back(n, 7);
    }
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> diazene = SNChangedCopy(mol, kept, plain, &toCopy);
    if (azoxy.size() > 1)
        return MultipliedAzoxyName(mol, *diazene, azoxy, toCopy, name);
    // Plain names: a lambda below captures them.
    const int oxidized = azoxy.front()[0], other = azoxy.front()[1], oxide = azoxy.front()[2];
    std::string diazeneName;
    if (!SNNameDiazene(*diazene, diazeneName)) {
        std::string copyName;
        try {
            if (AzoxyLinkName(*diazene, name))
                return true;
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            copyName = SNKeptCopyAnswer(*diazene, 'M', [&] { return SNAssembleName(*diazene).name; });
            if (!AzoxyPrefixName(*diazene, toCopy, azoxy, copyName, name))
                throw;
        }
        return true;
    }
    // The two sides, each with its own nitrogen, must be alike.
    vrSet core;
    core.SetMem(oxidized);
    core.SetMem(other);
    auto side = [&](int n) {
        vrSet atoms;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int x = vrAatch(mol, n, k);
            if (!core.IsMem(x) && x != oxide)
                atoms += vrPath_AA(mol, x, core);
        }
        atoms.SetMem(n);
        return vrGetSmilesForMolecule_Priv(SNChangedCopy(mol, atoms, {{n, 7}}).get(), nullptr, kvrSmilesCanonical);
    };
    if (side(oxidized) != side(other))
        return NameUnlikeAzoxy(mol, oxidized, other, oxide, name);
    name = diazeneName + " oxide";
    return true;
}

bool SNNameNitrileOxide(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    // The nitrile oxide's nitrogen: N+ outside rings, on a triple bond to a carbon and a single
    // bond to an oxide oxygen.
    int nitrogen = -1, oxide = -1;
    for (int n = 0; n < mol.GetNA(); ++n) {
        const auto [o, carbon] = OxideAndPartner(mol, n, 2, 6, 3);
        if (o < 0 || carbon < 0)
            continue;
        if (nitrogen >= 0)
            ThrowSNUnsupported("a nitrile oxide in this arrangement");
        nitrogen = n;
        oxide = o;
    }
    if (nitrogen < 0)
        return false;
    // The oxide word follows the nitrile's suffix only where that nitrile is the one nitrile
    // and the molecule holds no other charge (an ion form would be needed).
    int nitriles = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (a != nitrogen && a != oxide && mol.GetAtom(a)->GetCharge() != 0)
            ThrowSNUnsupported("a nitrile oxide in this arrangement");
        for (int k = 0; k < vrNatch(mol, a) && ElementOf(mol, a) == 7; ++k)
            nitriles += SNBondOrder(mol, vrBatch(mol, a, k)) == 3 ? 1 : 0;
    }
    if (nitriles != 1 || vrNumFrags(mol) != 1 || mol.HasNonStoichiometryMoleculeProperty())
        ThrowSNUnsupported("a nitrile oxide in this arrangement");
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept.SetMem(oxide, false);
    const std::unique_ptr<vrMolecule> nitrile = SNChangedCopy(mol, kept, {{nitrogen, 7}});
    // Hydrogen cyanide's oxide takes the nitrile name of its one carbon (fulminic acid).
    const std::string nitrileName = nitrile->GetNA() == 2 && nitrile->GetProperties().empty() &&
            nitrile->GetAtom(0)->GetMassNumber() == 0 && nitrile->GetAtom(1)->GetMassNumber() == 0
        ? std::string("formonitrile")
        : SNNameCopy(*nitrile, true);
    // A name of one word whose suffix is the nitrile ("...carbonitrile", "acetonitrile"); beside a
    // senior group the nitrile is a cyano prefix, whose oxide has no prefix name here.
    if (nitrileName.empty() || nitrileName[0] == '%' || nitrileName.find(' ') != std::string::npos ||
        !snatoms::EndsWith(nitrileName, "nitrile"))
        ThrowSNUnsupported("a nitrile oxide in this arrangement");
    name = nitrileName + " oxide";
    return true;
}

namespace {

// A hydrazone R-NH-N=C< of two groups (`flatName` its name drawn flat, "1-...-2-...hydrazine")
// whose groups hold stereo elements of their own: each group's word cites its own, and the one
// C=N stands in front at its nitrogen's locant ("(2<i>E</i>)-1-((<i>R</i>)-<i>sec</i>-butyl)-2-
// ((<i>E</i>)-pent-2-en-1-ylidene)hydrazine"). False where the molecule is not of that form or
// the name does not cite every descriptor.
bool NameHydrazoneWithGroupDescriptors(const vrMolecule& mol, const SNNamedObject& root, const std::string& flatName,
                                       std::string& name)
{
    if (flatName.rfind("1-", 0) != 0 || flatName.rfind("1,2-", 0) == 0 || !snatoms::EndsWith(flatName, "hydrazine") ||
        !SNEmbedsStereo(root))
        return false;
    vrStereoCIP& cip = root.GetOrigCIP();
    int imino = -1, carbon = -1;
    char letter = 0;
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        const int a1 = bond->GetAtom1(), a2 = bond->GetAtom2();
        const int n = ElementOf(mol, a1) == 7 ? a1 : ElementOf(mol, a2) == 7 ? a2 : -1;
        if (n < 0 || SNBondOrder(mol, b) != 2 || SNHydrazinePartner(mol, n) < 0 || !SNBondTakesDescriptor(mol, b))
            continue;
        if (imino >= 0)
            return false;
        imino = n;
        carbon = n == a1 ? a2 : a1;
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        letter = code == vrCIPBondTypes::E ? 'E' : code == vrCIPBondTypes::Z ? 'Z' : 0;
    }
    if (imino < 0 || ElementOf(mol, carbon) != 6)
        return false;
    std::string own;
    if (!SNNameHydrazine(mol, own) || own.empty() || own[0] != '1')
        return false;
    // A C=N drawn without its configuration: the groups' words alone.
    if (!letter) {
        name = own;
        return SNNameCitesEveryDescriptor(mol, name) && !SNNameCitesTooManyDescriptors(mol, name);
    }
    // The ylidene group's word and the locant it stands at.
    vrSet core;
    core.SetMem(imino);
    core.SetMem(SNHydrazinePartner(mol, imino));
    std::string word;
    for (int k = 0; k < vrNatch(mol, imino); ++k)
        if (vrAatch(mol, imino, k) == carbon)
            word = GroupOnUnit(root, mol, imino, k, core).second;
    if (word.empty())
        return false;
    std::string locant;
    for (const char* at : {"1-", "2-"})
        if (own.rfind(at + word, 0) == 0 || own.find("-" + std::string(at) + word) != std::string::npos)
            locant = locant.empty() ? std::string(1, at[0]) : "?";
    if (locant.size() != 1)
        return false;
    name = "(" + locant + "<i>" + letter + "</i>)-" + own;
    return SNNameCitesEveryDescriptor(mol, name) && !SNNameCitesTooManyDescriptors(mol, name);
}

}  // namespace

bool SNNameNitrogenParentWithStereo(const vrMolecule& prepared, std::string& name)
{
    // The one stereo element of a hydrazone's C=N or an azo group's N=N is cited in front of the
    // name of the molecule drawn without it ("(E)-diphenyldiazene"); where other stereo elements
    // are drawn, or another double bond could take a descriptor, locants would be needed.
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(prepared);
    std::string flatName;
    if (!SNNameHydrazine(*flat, flatName) && !SNNameDiazene(*flat, flatName))
        return false;
    // A sulfonic or sulfinic acid outranks the nitrogen parent, as in the flat molecule's road
    // ("4-(phenyldiazenyl)benzene-1-sulfonic acid").
    if (std::string acid; SNNameSulfurAcid(*flat, acid))
        return false;
    SNNamedObject root(prepared, &prepared, nullptr);
    vrStereoCIP& cip = root.GetOrigCIP();
    bool centres = false;
    for (int a = 0; a < prepared.GetNA(); ++a) {
        const vrCIPAtomType code = cip.GetAtomStereo(a, true);
        centres = centres || (code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s);
    }
    if (centres) {
        if (std::string own; NameHydrazoneWithGroupDescriptors(prepared, root, flatName, own)) {
            name = std::move(own);
            return true;
        }
        // Centres in the groups alone: the groups, named as substituents of the molecule as drawn,
        // cite them in their own words.
        if (std::string own; SNNameHydrazine(prepared, own) || SNNameDiazene(prepared, own)) {
            if (SNNameCitesEveryDescriptor(prepared, own) && !SNNameCitesTooManyDescriptors(prepared, own)) {
                name = std::move(own);
                return true;
            }
            // A diazene's N=N, which no group holds, stands in front of the groups' words.
            std::string letters;
            for (int b = 0; b < prepared.GetNB(); ++b) {
                const vrBond* bond = prepared.GetBond(b);
                const vrCIPBondType code = cip.GetBondStereo(b, true);
                if (SNDiazenePartner(prepared, bond->GetAtom1()) == bond->GetAtom2() &&
                    (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) && SNBondTakesDescriptor(prepared, b))
                    letters += code == vrCIPBondTypes::E ? 'E' : 'Z';
            }
            if (letters.size() == 1 && SNEmbedsStereo(root)) {
                name = "(<i>" + letters + "</i>)-" + own;
                if (SNNameCitesEveryDescriptor(prepared, name) && !SNNameCitesTooManyDescriptors(prepared, name))
                    return true;
            }
        }
        ThrowSNUnsupported("a hydrazine or hydrazide in this arrangement");
    }
    int elements = 0;
    char letter = 0;
    std::vector<std::pair<int, char>> unitBonds;  // (nitrogen, descriptor)
    for (int b = 0; b < prepared.GetNB(); ++b) {
        if (!SNBondTakesDescriptor(prepared, b))
            continue;
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        const bool given = code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z;
        const bool potential =
            code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding;
        elements += given || potential ? 1 : 0;
        if (!given)
            continue;
        const vrBond* bond = prepared.GetBond(b);
        const int a1 = bond->GetAtom1(), a2 = bond->GetAtom2();
        const bool unitBond = (ElementOf(prepared, a1) == 7 &&
                               (SNHydrazinePartner(prepared, a1) >= 0 || SNDiazenePartner(prepared, a1) >= 0)) ||
            (ElementOf(prepared, a2) == 7 &&
             (SNHydrazinePartner(prepared, a2) >= 0 || SNDiazenePartner(prepared, a2) >= 0));
        // Another double bond is cited by its group's own name, where the groups cite theirs.
        if (!unitBond)
            continue;
        letter = code == vrCIPBondTypes::E ? 'E' : 'Z';
        unitBonds.emplace_back(ElementOf(prepared, a1) == 7 ? a1 : a2, letter);
    }
    // Alike diazenes multiplied on a group, their N=N bonds the molecule's only double bonds
    // drawn with stereo and all of one kind: each unit cites it.
    if (unitBonds.size() >= 2 && static_cast<int>(unitBonds.size()) == elements) {
        bool alike = true;
        for (const auto& [n, code] : unitBonds)
            alike = alike && code == unitBonds[0].second && SNDiazenePartner(prepared, n) >= 0;
        const std::string descriptor = std::string("(<i>") + unitBonds[0].second + "</i>)-";
        if (std::string own; alike && MultipliedDiazeneName(*flat, own, descriptor) &&
            SNNameCitesEveryDescriptor(prepared, own) && !SNNameCitesTooManyDescriptors(prepared, own)) {
            name = std::move(own);
            return true;
        }
    }
    // Alike diazenes on a link that holds stereo elements of its own: the link's word, named on
    // the molecule as drawn, cites them ("bis((<i>E</i>)-ethene-2,1-diyl)").
    if (unitBonds.size() >= 2 && static_cast<int>(unitBonds.size()) < elements) {
        bool alike = true;
        for (const auto& [n, code] : unitBonds)
            alike = alike && code == unitBonds[0].second && SNDiazenePartner(prepared, n) >= 0;
        const std::string descriptor = std::string("(<i>") + unitBonds[0].second + "</i>)-";
        std::string own;
        try {
            alike = alike && MultipliedDiazeneName(prepared, own, descriptor);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            alike = false;
        }
        if (alike && SNNameCitesEveryDescriptor(prepared, own) && !SNNameCitesTooManyDescriptors(prepared, own)) {
            name = std::move(own);
            return true;
        }
    }
    // Two alike diazenes of unlike letters on a link that the molecule drawn flat exchanges: each
    // unit cites its letter at its N=N's locant, the Z one unprimed ("(1Z,1'E)-").
    if (unitBonds.size() == 2 && elements == 2 && unitBonds[0].second != unitBonds[1].second) {
        const int n0 = unitBonds[0].first, n1 = unitBonds[1].first;
        const int p1 = SNDiazenePartner(prepared, n1);
        const vrSymmetry* symmetry =
            prepared.GetSymmetry(vrEquivalence::kIsotopy | vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo, 0);
        const bool exchanged = SNDiazenePartner(prepared, n0) >= 0 && p1 >= 0 && symmetry &&
            (symmetry->AtomsEquivalentTo(n0).IsMem(n1) || symmetry->AtomsEquivalentTo(n0).IsMem(p1));
        if (std::string own; exchanged && MultipliedDiazeneName(*flat, own)) {
            own = "(1<i>Z</i>,1'<i>E</i>)-" + own;
            if (SNNameCitesEveryDescriptor(prepared, own) && !SNNameCitesTooManyDescriptors(prepared, own)) {
                name = std::move(own);
                return true;
            }
        }
    }
    // Alike hydrazones multiplied on a diylidene group cite their descriptors with the group's
    // locants ("1,1'-((1E,3E)-...-1,3-diylidene)"). Two unlike ones are cited where the molecule
    // drawn flat exchanges the two ends, Z at the lower locant; otherwise which end takes which
    // locant is the group's numbering, not written here.
    if (flatName.rfind("1,1'-(", 0) == 0 &&
        (flatName.find("diylidene)") != std::string::npos || flatName.find("triylidene)") != std::string::npos)) {
        const size_t close = flatName.find("ylidene)");
        const size_t ending = flatName.rfind('-', close);
        const size_t start = ending == std::string::npos ? ending : flatName.rfind('-', ending - 1);
        std::string letters;
        for (const auto& unitBond : unitBonds)
            letters += unitBond.second;
        std::sort(letters.begin(), letters.end(), std::greater<>());  // Z before E
        bool citable = !unitBonds.empty() && static_cast<int>(unitBonds.size()) == elements;
        if (citable && letters.front() != letters.back()) {
            const vrSymmetry* flat = prepared.GetSymmetry(
                vrEquivalence::kIsotopy | vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo, 0);
            citable =
                unitBonds.size() == 2 && flat && flat->AtomsEquivalentTo(unitBonds[0].first).IsMem(unitBonds[1].first);
        }
        if (citable && start != std::string::npos) {
            const std::string locants = flatName.substr(start + 1, ending - start - 1);
            std::string cited;
            size_t count = 0;
            for (size_t at = 0; at <= locants.size() && count < letters.size(); ++count) {
                const size_t comma = std::min(locants.find(',', at), locants.size());
                cited += (at ? "," : "") + locants.substr(at, comma - at) + "<i>" + letters[count] + "</i>";
                at = comma + 1;
            }
            name = "1,1'-((" + cited + ")-" + flatName.substr(6);
            if (count == unitBonds.size() &&
                std::count(locants.begin(), locants.end(), ',') + 1 == static_cast<long>(count) &&
                SNNameCitesEveryDescriptor(prepared, name) && !SNNameCitesTooManyDescriptors(prepared, name))
                return true;
        }
        ThrowSNUnsupported("a hydrazine or hydrazide in this arrangement");
    }
    if (unitBonds.size() == 1 && elements == 1) {
        name = std::string("(<i>") + letter + "</i>)-" + flatName;
        return true;
    }
    if (std::string own; unitBonds.size() == 1 && NameHydrazoneWithGroupDescriptors(prepared, root, flatName, own)) {
        name = std::move(own);
        return true;
    }
    // An azine: one alike ylidene group on each nitrogen of the hydrazine, their double bonds
    // located by the nitrogens' locants; where the two differ, Z takes the lower one.
    const bool alike = flatName.rfind("1,2-bis(", 0) == 0 || flatName.rfind("1,2-di", 0) == 0;
    if (unitBonds.size() == 2 && elements == 2 && alike && unitBonds[0].first != unitBonds[1].first &&
        SNHydrazinePartner(prepared, unitBonds[0].first) == unitBonds[1].first) {
        char first = unitBonds[0].second, second = unitBonds[1].second;
        if (first == 'E' && second == 'Z')
            std::swap(first, second);
        name = std::string("(1<i>") + first + "</i>,2<i>" + second + "</i>)-" + flatName;
        return true;
    }
    // An azine whose alike ylidene groups hold double bonds of their own: each group cites its
    // own, the C=N bonds stand in front as above.
    if (unitBonds.size() == 2 && alike && unitBonds[0].first != unitBonds[1].first &&
        SNHydrazinePartner(prepared, unitBonds[0].first) == unitBonds[1].first && SNEmbedsStereo(root)) {
        std::string own;
        if (SNNameHydrazine(prepared, own) && (own.rfind("1,2-bis(", 0) == 0 || own.rfind("1,2-di", 0) == 0)) {
            char first = unitBonds[0].second, second = unitBonds[1].second;
            if (first == 'E' && second == 'Z')
                std::swap(first, second);
            name = std::string("(1<i>") + first + "</i>,2<i>" + second + "</i>)-" + own;
            if (SNNameCitesEveryDescriptor(prepared, name) && !SNNameCitesTooManyDescriptors(prepared, name))
                return true;
        }
    }
    // An azine whose ylidene groups differ by their own descriptors: each group cites its own at
    // its nitrogen's locant, and the C=N bonds stand in front at the same locants.
    if (unitBonds.size() == 2 && alike && unitBonds[0].first != unitBonds[1].first &&
        SNHydrazinePartner(prepared, unitBonds[0].first) == unitBonds[1].first && SNEmbedsStereo(root)) {
        std::string own;
        vrSet core;
        core.SetMem(unitBonds[0].first);
        core.SetMem(unitBonds[1].first);
        std::array<std::string, 2> words;
        for (size_t i = 0; i < 2; ++i)
            for (int k = 0; k < vrNatch(prepared, unitBonds[i].first); ++k)
                if (const int x = vrAatch(prepared, unitBonds[i].first, k);
                    !core.IsMem(x) && ElementOf(prepared, x) != 1)
                    words[i] = GroupOnUnit(root, prepared, unitBonds[i].first, k, core).second;
        if (words[0] != words[1] && SNNameHydrazine(prepared, own)) {
            const size_t one = own == "1-" + words[0] + "-2-" + words[1] + "hydrazine" ? 0
                : own == "1-" + words[1] + "-2-" + words[0] + "hydrazine"              ? 1
                                                                                       : 2;
            if (one < 2) {
                name = std::string("(1<i>") + unitBonds[one].second + "</i>,2<i>" + unitBonds[1 - one].second +
                    "</i>)-" + own;
                if (SNNameCitesEveryDescriptor(prepared, name) && !SNNameCitesTooManyDescriptors(prepared, name))
                    return true;
            }
        }
    }
    // One ylidene group on a hydrazine nitrogen, holding double bonds of its own (a formazan's
    // diazenyl group): the group cites its own, the hydrazine's C=N stands in front.
    if (unitBonds.size() >= 2 && SNEmbedsStereo(root)) {
        int onHydrazine = 0;
        char hydrazineLetter = 0;
        for (const auto& [n, code] : unitBonds)
            if (SNHydrazinePartner(prepared, n) >= 0) {
                ++onHydrazine;
                hydrazineLetter = code;
            }
        std::string own;
        if (onHydrazine == 1 && SNNameHydrazine(prepared, own)) {
            name = std::string("(<i>") + hydrazineLetter + "</i>)-" + own;
            if (SNNameCitesEveryDescriptor(prepared, name) && !SNNameCitesTooManyDescriptors(prepared, name))
                return true;
        }
    }
    // A diazene whose groups hold double bonds of their own (an aryl styryl diazene): the groups
    // cite theirs in their words, the N=N stands in front.
    if (unitBonds.size() == 1 && elements > 1 && SNDiazenePartner(prepared, unitBonds[0].first) >= 0 &&
        SNEmbedsStereo(root)) {
        if (std::string own; SNNameDiazene(prepared, own)) {
            name = std::string("(<i>") + unitBonds[0].second + "</i>)-" + own;
            if (SNNameCitesEveryDescriptor(prepared, name) && !SNNameCitesTooManyDescriptors(prepared, name))
                return true;
        }
    }
    ThrowSNUnsupported("a hydrazine or hydrazide in this arrangement");
}

namespace {

// Alike hydroxylamine units on one linking group, each bonded to it through the same atom, its
// other end bare: the multiplied parent with the letters of the linked atoms
// ("<i>O</i>,<i>O</i>'-(pentane-1,5-diyl)bis(hydroxylamine)",
// "<i>N</i>,<i>N</i>'-(1,3-phenylenebis(propane-2,2-diyl))bis(hydroxylamine)"). The linking group's word, numbered as a
// multiplied parent's link is, comes from its ester: the copy with an acetyl group on each linked atom turned into
// oxygen ("pentane-1,5-diyl diacetate"). False for other units.
bool MultipliedHydroxylamines(const vrMolecule& mol, std::string& name)
{
    std::vector<std::pair<int, int>> units;  // (linked atom, bare atom)
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int o = HydroxylamineOxygen(mol, a);
        if (o < 0)
            continue;
        auto carbons = [&](int end, int partner) {
            int count = 0;
            for (int k = 0; k < vrNatch(mol, end); ++k)
                if (const int x = vrAatch(mol, end, k); x != partner && ElementOf(mol, x) != 1)
                    count += ElementOf(mol, x) == 6 && SNBondOrder(mol, vrBatch(mol, end, k)) == 1 ? 1 : 100;
            return count;
        };
        const int onN = carbons(a, o), onO = carbons(o, a);
        if (onN == 1 && onO == 0)
            units.emplace_back(a, o);
        else if (onO == 1 && onN == 0)
            units.emplace_back(o, a);
        else
            return false;
    }
    if (units.size() < 2 || units.size() > 4)
        return false;
    const int linkElement = ElementOf(mol, units.front().first);
    for (const auto& unit : units)
        if (ElementOf(mol, unit.first) != linkElement)
            return false;
    std::vector<int> linked;
    vrSet bare;
    for (const auto& unit : units) {
        linked.push_back(unit.first);
        bare.SetMem(unit.second);
    }
    const std::string group = SNLinkWordFromEsterCopy(mol, linked, bare);
    if (group.empty())
        return false;
    std::string letters;
    const std::string letter = linkElement == 7 ? "<i>N</i>" : "<i>O</i>";
    for (size_t k = 0; k < units.size(); ++k)
        letters += (k ? "," : "") + letter + std::string(k, '\'');
    const std::string multiplied = units.size() == 2 ? "bis(" : units.size() == 3 ? "tris(" : "tetrakis(";
    const bool marks = SNNeedsEnclosing(group) && !WhollyEnclosed(group);
    name = letters + "-" + (marks ? "(" + group + ")" : group) + multiplied + "hydroxylamine)";
    return true;
}

}  // namespace

bool SNNameHydroxylamine(const vrMolecule& prepared, std::string& name)
{
    // Hydroxylamine as the parent, where nothing outranks it as it would outrank hydrazine: its
    // groups are cited by the atom that carries them ("<i>O</i>-benzylhydroxylamine",
    // "<i>N</i>,<i>O</i>-dimethylhydroxylamine").
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    int n = -1, o = -1, units = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const int x = HydroxylamineOxygen(mol, a); x >= 0) {
            n = a;
            o = x;
            ++units;
        }
    if (units == 0)
        return false;
    bool cation = false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (SNHydrazinePartner(mol, a) >= 0 || (mol.GetAtom(a)->GetCharge() < 0 && !SNInChargeSeparatedGroup(mol, a)))
            ThrowSNUnsupported("a hydrazine or hydrazide in this arrangement");
        cation = cation || (mol.GetAtom(a)->GetCharge() > 0 && !SNInChargeSeparatedGroup(mol, a));
    }
    // Beside a senior group, a cation among them, the units are amino prefixes of the general
    // assembly ("3-(aminooxy)-1,1-dimethylpiperidin-1-ium").
    if (cation || SNHydrazineIsPrefix(mol))
        return false;
    if (units > 1) {
        if (MultipliedHydroxylamines(mol, name))
            return true;
        ThrowSNUnsupported("a hydrazine or hydrazide in this arrangement");
    }
    vrSet core;
    core.SetMem(n);
    core.SetMem(o);
    SNNamedObject root(mol, &mol, nullptr);
    // Groups by their ordering letters and word, each with the locants of the atoms carrying it.
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> cited;
    for (const int end : {n, o})
        for (int k = 0; k < vrNatch(mol, end); ++k) {
            const int b = vrAatch(mol, end, k);
            if (core.IsMem(b) || ElementOf(mol, b) == 1)
                continue;
            if (end == n && IsNitrosoOnNitrogen(mol, n, b)) {
                cited[{"nitroso", "nitroso"}].push_back("<i>N</i>");
                continue;
            }
            auto [letters, word] = GroupOnUnit(root, mol, end, k, core);
            cited[{letters, word}].push_back(end == n ? "<i>N</i>" : "<i>O</i>");
        }
    std::string text;
    for (auto& [key, locants] : cited) {
        std::sort(locants.begin(), locants.end());
        std::string part;
        for (size_t i = 0; i < locants.size(); ++i)
            part += (i ? "," : "") + locants[i];
        part += "-";
        if (locants.size() > 1)
            part += MultiplierFor(key.second, static_cast<int>(locants.size()));
        text += (text.empty() ? "" : "-") + part + key.second;
    }
    name = text + "hydroxylamine";
    return true;
}

namespace {

// The oxygen of the hydroxylamine unit on the nitrogen n whose other groups are carbon ones: an
// OH (`alkoxy` false) or an O-carbon (`alkoxy` true); -1 where n is no such unit. A
// nitroso group beside the OH is the amino prefix's too ("(hydroxy(nitroso)amino)").
int AminoPrefixOxygenOfUnit(const vrMolecule& mol, int n, bool alkoxy)
{
    const int o = HydroxylamineOxygen(mol, n);
    if (o < 0 || snatoms::HydrogenCount(mol, o) != (alkoxy ? 0 : 1))
        return -1;
    for (int k = 0; k < vrNatch(mol, n); ++k)
        if (const int x = vrAatch(mol, n, k);
            x != o && ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1 && (alkoxy || !IsNitrosoOnNitrogen(mol, n, x)))
            return -1;
    return o;
}

}  // namespace

int SNHydroxyaminoPrefixOxygen(const vrMolecule& mol, int n) { return AminoPrefixOxygenOfUnit(mol, n, false); }

int SNAlkoxyaminoPrefixOxygen(const vrMolecule& mol, int n) { return AminoPrefixOxygenOfUnit(mol, n, true); }

int SNAminooxyPrefixOxygen(const vrMolecule& mol, int n)
{
    const int o = HydroxylamineOxygen(mol, n);
    if (o < 0 || snatoms::HydrogenCount(mol, o) != 0)
        return -1;
    for (int k = 0; k < vrNatch(mol, n); ++k)
        if (const int x = vrAatch(mol, n, k); x != o && ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1)
            return -1;
    return o;
}

int SNTriazeneMiddle(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7)
        return -1;
    if (TriazeneEnds(mol, n)[0] >= 0)
        return n;
    for (int k = 0; k < vrNatch(mol, n); ++k)
        if (const int m = vrAatch(mol, n, k); ElementOf(mol, m) == 7) {
            const std::array<int, 2> ends = TriazeneEnds(mol, m);
            if (ends[0] == n || ends[1] == n)
                return m;
        }
    return -1;
}

namespace {

// Whether any atom of the molecule takes a stereo descriptor, which multiplied units do not cite.
bool HoldsCentreDescriptor(vrStereoCIP& cip, const vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const vrCIPAtomType code = cip.GetAtomStereo(a, true);
            code != vrCIPAtomTypes::None && code != vrCIPAtomTypes::Undetermined)
            return true;
    return false;
}

// Two alike triazenes on a bare ring group that joins the same end of each: the ring group's
// name with their locants, then the multiplied unit ("1,1'-([1,1'-biphenyl]-4,4'-diyl)bis(3,3-
// dimethyltriaz-1-ene)"). False where the molecule is not of that form.
bool MultipliedTriazeneName(const vrMolecule& mol, const std::array<std::array<int, 3>, 2>& units, std::string& name)
{
    SNNamedObject root(mol, &mol, nullptr);
    vrSet cores, links;
    for (const auto& unit : units)
        for (int a : unit)
            cores.SetMem(a);
    // The end of each unit bonded to a ring atom: the first such end, N1 before N3.
    int start = -1;
    std::array<int, 2> linkLocant{0, 0};
    for (size_t u = 0; u < 2; ++u) {
        for (const auto& [end, locant] : {std::pair<int, int>{units[u][0], 1}, {units[u][2], 3}}) {
            for (int k = 0; k < vrNatch(mol, end) && linkLocant[u] == 0; ++k) {
                const int x = vrAatch(mol, end, k);
                if (!cores.IsMem(x) && vrIsAtomInRing(mol, x)) {
                    links.SetMem(end);
                    linkLocant[u] = locant;
                    start = x;
                }
            }
            if (linkLocant[u] != 0)
                break;
        }
        if (linkLocant[u] == 0)
            return false;
    }
    if (linkLocant[0] != linkLocant[1])
        return false;
    const vrSet linker = vrPath_AA(mol, start, links);
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
        if (ElementOf(mol, a) != 6 || !vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetCharge() != 0)
            return false;
    if ((vrAlpha_AA(mol, linker) & cores) != links)
        return false;
    // Each unit's own groups, cited as for one triazene: alike units only.
    std::string unitName;
    for (size_t u = 0; u < 2; ++u) {
        vrSet core;
        for (int a : units[u])
            core.SetMem(a);
        std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
        for (const auto& [end, locant] : {std::pair<int, int>{units[u][0], 1}, {units[u][2], 3}})
            for (int k = 0; k < vrNatch(mol, end); ++k) {
                const int b = vrAatch(mol, end, k);
                if (core.IsMem(b) || ElementOf(mol, b) == 1 || linker.IsMem(b))
                    continue;
                const vrSet group = vrPath_AA(mol, b, core);
                if (group.Intersects(linker) || group.Intersects(cores))
                    return false;
                auto [letters, word] = GroupOnUnit(root, mol, end, k, core);
                cited[{letters, word}].push_back(locant);
            }
        const std::string text = SNCiteNumberedPrefixes(cited) + "triaz-1-ene";
        if (u == 1 && text != unitName)
            return false;
        unitName = text;
    }
    // Drawn with stereo, the units' N=N bonds the molecule's only stereo elements: alike, each
    // unit cites its own ("bis((<i>E</i>)-3,3-dimethyltriaz-1-ene)"); unlike, they stand in front,
    // Z unprimed ("(1<i>Z</i>,1'<i>E</i>)-"), where the molecule drawn flat exchanges the units,
    // so that either may be primed.
    std::string marker;
    if (SNHasStereoDescriptors(root)) {
        vrStereoCIP& cip = root.GetOrigCIP();
        if (HoldsCentreDescriptor(cip, mol))
            return false;
        std::array<int, 2> unitBonds{SNFindBond(mol, units[0][0], units[0][1]),
                                     SNFindBond(mol, units[1][0], units[1][1])};
        const vrCIPBondType code = cip.GetBondStereo(unitBonds[0], true);
        const vrCIPBondType second = cip.GetBondStereo(unitBonds[1], true);
        auto given = [](vrCIPBondType c) { return c == vrCIPBondTypes::E || c == vrCIPBondTypes::Z; };
        if (!given(code) || !given(second))
            return false;
        if (second != code) {
            const vrSymmetry* flat =
                mol.GetSymmetry(vrEquivalence::kIsotopy | vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo, 0);
            if (!flat || !flat->AtomsEquivalentTo(units[0][1]).IsMem(units[1][1]))
                return false;
            marker =
                "(1" + GetBondStereoString(vrCIPBondTypes::Z) + ",1'" + GetBondStereoString(vrCIPBondTypes::E) + ")-";
        }
        for (int b = 0; b < mol.GetNB(); ++b)
            if (const vrCIPBondType other = cip.GetBondStereo(b, true); b != unitBonds[0] && b != unitBonds[1] &&
                SNBondTakesDescriptor(mol, b) && other >= vrCIPBondTypes::E &&
                other <= vrCIPBondTypes::UnspecifiedCorresponding)
                return false;
        if (marker.empty())
            unitName = "(" + GetBondStereoString(code) + ")-" + unitName;
    }
    std::string group = SNRingPolyolGroupName(mol, linker, links);
    if (group.empty())
        return false;
    const std::string locant = std::to_string(linkLocant[0]);
    name = marker + locant + "," + locant + "'-(" + group + ")bis(" + unitName + ")";
    return true;
}

// Two alike triazenes on any group joining the same end of each ("1,1'-(sulfanediylbis(4,1-
// phenylene))bis(3,3-dimethyltriaz-1-ene)"). Drawn with stereo, the units' N=N bonds must be the
// only stereo elements and of one kind, cited in each unit. False where the molecule is not of
// that form.
bool MultipliedTriazenesOnLink(const vrMolecule& mol, const std::array<std::array<int, 3>, 2>& units, std::string& name)
{
    std::string descriptor;
    SNNamedObject root(mol, &mol, nullptr);
    if (SNHasStereoDescriptors(root)) {
        vrStereoCIP& cip = root.GetOrigCIP();
        if (HoldsCentreDescriptor(cip, mol))
            return false;
        const std::array<int, 2> unitBonds{SNFindBond(mol, units[0][0], units[0][1]),
                                           SNFindBond(mol, units[1][0], units[1][1])};
        const vrCIPBondType code = cip.GetBondStereo(unitBonds[0], true);
        if ((code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z) || cip.GetBondStereo(unitBonds[1], true) != code)
            return false;
        for (int b = 0; b < mol.GetNB(); ++b)
            if (const vrCIPBondType other = cip.GetBondStereo(b, true); b != unitBonds[0] && b != unitBonds[1] &&
                SNBondTakesDescriptor(mol, b) && other >= vrCIPBondTypes::E &&
                other <= vrCIPBondTypes::UnspecifiedCorresponding)
                return false;
        descriptor = "(" + GetBondStereoString(code) + ")-";
    }
    const std::vector<std::vector<int>> atoms{{units[0].begin(), units[0].end()}, {units[1].begin(), units[1].end()}};
    return MultipliedUnitsOnLink(mol, atoms, false, "triaz-1-ene", descriptor, name);
}

}  // namespace

bool SNNameTriazene(const vrMolecule& prepared, std::string& name)
{
    // Triaz-1-ene as the parent where nothing outranks it, as for hydrazine: the double bond
    // fixes the numbering, so every group cites 1 or 3 ("3,3-dimethyl-1-phenyltriaz-1-ene").
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    int middle = -1, units = 0;
    std::array<int, 2> ends{-1, -1};
    std::array<std::array<int, 3>, 2> both{};
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const auto found = TriazeneEnds(mol, a); found[0] >= 0) {
            middle = a;
            ends = found;
            if (units < 2)
                both[static_cast<size_t>(units)] = {found[0], a, found[1]};
            ++units;
        }
    if (units == 0)
        return false;
    bool cation = false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (SNHydrazinePartner(mol, a) >= 0 || HydroxylamineOxygen(mol, a) >= 0 ||
            (mol.GetAtom(a)->GetCharge() < 0 && !SNInChargeSeparatedGroup(mol, a)))
            ThrowSNUnsupported("a hydrazine or hydrazide in this arrangement");
        cation = cation || (mol.GetAtom(a)->GetCharge() > 0 && !SNInChargeSeparatedGroup(mol, a));
    }
    // A cation outranks them: the triazenes are its triazenyl prefixes.
    if (cation)
        return false;
    if (units == 2 && !SNHydrazineIsPrefix(mol) && MultipliedTriazeneName(mol, both, name))
        return true;
    if (units == 2 && !SNHydrazineIsPrefix(mol) && MultipliedTriazenesOnLink(mol, both, name))
        return true;
    // Beside a senior group the triazenes are triazenyl prefixes of the general assembly.
    if (SNHydrazineIsPrefix(mol))
        return false;
    if (units > 1)
        ThrowSNUnsupported("a hydrazine or hydrazide in this arrangement");
    vrSet core;
    core.SetMem(ends[0]);
    core.SetMem(middle);
    core.SetMem(ends[1]);
    SNNamedObject root(mol, &mol, nullptr);
    std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
    for (size_t e = 0; e < 2; ++e)
        for (int k = 0; k < vrNatch(mol, ends[e]); ++k) {
            const int b = vrAatch(mol, ends[e], k);
            if (core.IsMem(b) || ElementOf(mol, b) == 1)
                continue;
            auto [letters, word] = GroupOnUnit(root, mol, ends[e], k, core);
            cited[{letters, word}].push_back(e == 0 ? 1 : 3);
        }
    name = SNCiteNumberedPrefixes(cited) + "triaz-1-ene";
    return true;
}

namespace {

// H2N-C(=X)-NH-NH-C(=X)-NH2 with one chalcogen X on both carbons, oxygen or sulfur:
// "hydrazine-1,2-dicarboxamide", "hydrazine-1,2-dicarbothioamide".
bool BareHydrazineDicarboxamide(const vrMolecule& mol, const std::array<int, 2>& ends, std::string& name)
{
    if (mol.GetNA() != 8 || SNBondOrder(mol, SNFindBond(mol, ends[0], ends[1])) != 1)
        return false;
    int chalcogen = 0;
    for (const int n : ends) {
        if (vrNatch(mol, n) != 2)
            return false;
        const int c =
            vrAatch(mol, n, 0) == (n == ends[0] ? ends[1] : ends[0]) ? vrAatch(mol, n, 1) : vrAatch(mol, n, 0);
        if (ElementOf(mol, c) != 6 || vrNatch(mol, c) != 3 || mol.GetAtom(c)->GetCharge() != 0)
            return false;
        int amino = 0;
        for (int k = 0; k < 3; ++k) {
            const int x = vrAatch(mol, c, k);
            const int e = ElementOf(mol, x);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (x == n)
                continue;
            if ((e == 8 || e == 16) && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0 &&
                (chalcogen == 0 || chalcogen == e))
                chalcogen = e;
            else if (e == 7 && order == 1 && vrNatch(mol, x) == 1 && vrNumImplicitHydrogens(mol, x) == 2 &&
                     mol.GetAtom(x)->GetCharge() == 0)
                ++amino;
            else
                return false;
        }
        if (amino != 1)
            return false;
    }
    name = chalcogen == 16 ? "hydrazine-1,2-dicarbothioamide" : "hydrazine-1,2-dicarboxamide";
    return true;
}

}  // namespace

namespace {

// The word of an ester's group `carbon`, on the chalcogen between it and the ester carbonyl:
// "" where the group holds one the ester does not outrank, or has no word; `compound` where it
// is enclosed when multiplied ("bis(2-chloroethyl)").
std::string HydrazineEsterGroupWord(const SNNamedObject& root, const vrMolecule& mol, int carbonyl, int carbon,
                                    bool& compound)
{
    vrSet stop;
    for (int j = 0; j < vrNatch(mol, carbon); ++j)
        if (const int x = vrAatch(mol, carbon, j);
            (ElementOf(mol, x) == 8 || ElementOf(mol, x) == 16) && vrOtherAtom(mol, x, carbon, nullptr) == carbonyl)
            stop.SetMem(x);
    const vrSet groupAtoms = vrPath_AA(mol, carbon, stop);
    // An oxime's nitrogen is the group's ylideneamino word; the groups on its carbon are judged.
    vrSet judged = groupAtoms;
    if (ElementOf(mol, carbon) == 7 && !vrIsAtomInRing(mol, carbon)) {
        judged.SetMem(carbon, false);
        // An amidoxime's amino group on that carbon is an amino prefix of its ylidene
        // ("(amino(pyridin-4-yl)methylidene)amino").
        for (int k = 0; k < vrNatch(mol, carbon); ++k)
            if (const int c = vrAatch(mol, carbon, k); ElementOf(mol, c) == 6)
                for (int j = 0; j < vrNatch(mol, c); ++j) {
                    const int n = vrAatch(mol, c, j);
                    bool amino = ElementOf(mol, n) == 7 && !vrIsAtomInRing(mol, n) &&
                        mol.GetAtom(n)->GetCharge() == 0 && vrValence(mol, n) == 3 &&
                        SNBondOrder(mol, vrBatch(mol, c, j)) == 1;
                    for (int i = 0; i < vrNatch(mol, n) && amino; ++i)
                        amino = vrAatch(mol, n, i) == c || ElementOf(mol, vrAatch(mol, n, i)) == 1;
                    if (amino)
                        judged.SetMem(n, false);
                }
    }
    if (groupAtoms.IsMem(carbonyl) || !IsCarboxylateGroupBelowEster(mol, judged))
        return {};
    const int chalcogen = stop.NextMem(-1);
    std::unique_ptr<SNParentSubstituent> group(
        SNParentHydride::BuildSubstituentFromAtom(&root, carbon, stop, SNFindBond(mol, chalcogen, carbon)));
    const auto* named = dynamic_cast<const SNNamedObject*>(group.get());
    std::string word = group->GetStructureName();
    if (word.empty() || word[0] == '%')
        return {};
    compound = SNNeedsEnclosing(word) || (named && named->HasSubstituents());
    return word;
}

// Esters of the carboxylic acids of an open-chain triazene, N=N-N, or pentaaz-1,4-diene,
// N=N-N-N=N, alike ester groups on the end nitrogens, carbon groups on the others:
// "diethyl 3-methylpentaaz-1,4-diene-1,5-dicarboxylate", "ethyl 3,3-dimethyltriaz-1-ene-1-
// carboxylate". The esters take the lowest locants before the double bonds ("ethyl
// 3-methyltriaz-2-ene-1-carboxylate"), then the groups, then Z before E. False where the
// molecule is not of that form.
bool NameNitrogenChainCarboxylate(const vrMolecule& mol, std::string& name)
{
    // The chain: every open-chain nitrogen bonded to another, one unbranched path.
    vrSet chain;
    for (int b = 0; b < mol.GetNB(); ++b) {
        const int x = mol.GetBond(b)->GetAtom1(), y = mol.GetBond(b)->GetAtom2();
        if (ElementOf(mol, x) == 7 && ElementOf(mol, y) == 7) {
            if (vrIsBondInRing(mol, b))
                return false;
            chain.SetMem(x);
            chain.SetMem(y);
        }
    }
    if (chain.Count() != 3 && chain.Count() != 5)
        return false;
    auto inChain = [&](int n) {
        int count = 0;
        for (int k = 0; k < vrNatch(mol, n); ++k)
            count += chain.IsMem(vrAatch(mol, n, k)) ? 1 : 0;
        return count;
    };
    std::vector<int> path;
    for (int n = chain.NextMem(-1); n >= 0 && path.empty(); n = chain.NextMem(n))
        if (inChain(n) == 1)
            path.push_back(n);
    if (path.empty())
        return false;
    while (static_cast<int>(path.size()) < chain.Count()) {
        int next = -1;
        for (int k = 0; k < vrNatch(mol, path.back()); ++k)
            if (const int x = vrAatch(mol, path.back(), k);
                chain.IsMem(x) && (path.size() < 2 || x != path[path.size() - 2]))
                next = next == -1 ? x : -2;
        if (next < 0)
            return false;
        path.push_back(next);
    }
    for (const int n : path)
        if (vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 || mol.GetAtom(n)->GetMassNumber() != 0 ||
            vrValence(mol, n) != 3 || inChain(n) > 2)
            return false;
    auto order = [&](size_t i) { return SNBondOrder(mol, SNFindBond(mol, path[i], path[i + 1])); };
    // Double bonds first: N1=N2 of the triazene, N1=N2 and N4=N5 of the diene.
    if (order(0) != 2)
        std::reverse(path.begin(), path.end());
    const bool diene = path.size() == 5;
    if (order(0) != 2 || order(1) != 1 || (diene && (order(2) != 1 || order(3) != 2)))
        return false;
    // The ester groups on the ends and the carbon groups on any nitrogen.
    vrSet core(chain);
    std::vector<std::pair<int, int>> esters, others;  // (chain position, bond index k)
    std::string esterWord;
    SNNamedObject root(mol, &mol, nullptr);
    for (size_t i = 0; i < path.size(); ++i)
        for (int k = 0; k < vrNatch(mol, path[i]); ++k) {
            const int x = vrAatch(mol, path[i], k);
            if (chain.IsMem(x) || ElementOf(mol, x) == 1)
                continue;
            if (const auto ester = HydrazineEsterCarbonyl(mol, path[i], k); ester[0] >= 0) {
                if (i != 0 && i != path.size() - 1)
                    return false;
                esters.emplace_back(static_cast<int>(i), k);
                core.SetMem(ester[0]);
                continue;
            }
            if (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, path[i], k)) != 1 ||
                !IsCarboxylateGroupBelowEster(mol, vrPath_AA(mol, x, vrMakeSet(path[i]))))
                return false;
            others.emplace_back(static_cast<int>(i), k);
        }
    if (esters.empty())
        return false;
    for (const auto& [i, k] : esters) {
        const auto [c, carbon] = HydrazineEsterCarbonyl(mol, path[static_cast<size_t>(i)], k);
        bool compound = false;
        std::string word = HydrazineEsterGroupWord(root, mol, c, carbon, compound);
        if (word.empty())
            return false;
        if (esters.size() == 2)
            word = compound ? GetKisMultiplicityPrefix(2) + "(" + word + ")" : MultiplierFor(word, 2) + word;
        if (!esterWord.empty() && esterWord != word)
            return false;
        esterWord = word;
    }
    // The locant of each chain position in the order the rules choose.
    const int last = static_cast<int>(path.size()) - 1;
    std::vector<std::pair<std::string, std::string>> words;
    for (const auto& [i, k] : others)
        words.push_back(GroupOnUnit(root, mol, path[static_cast<size_t>(i)], k, core));
    // With the stereo guard on, the N=N bonds' descriptors, Z first.
    const bool stereo = SNStereoCopies::Guarded() == &mol;
    std::vector<vrCIPBondType> codes;
    if (stereo)
        for (size_t i = 0; i + 1 < path.size(); ++i)
            if (order(i) == 2)
                codes.push_back(root.GetOrigCIP().GetBondStereo(SNFindBond(mol, path[i], path[i + 1]), true));
    auto citedFor = [&](bool reversed) {
        std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
        for (size_t w = 0; w < words.size(); ++w) {
            const int i = others[w].first;
            cited[words[w]].push_back((reversed ? last - i : i) + 1);
        }
        return cited;
    };
    std::vector<int> esterLocants;
    bool reversed = false;
    if (diene) {
        // Esters lowest, then the groups' locants, then the groups in alphanumerical order, then Z.
        auto key = [&](bool r) {
            std::vector<int> e, g;
            for (const auto& [i, k] : esters)
                e.push_back((r ? last - i : i) + 1);
            for (const auto& [i, k] : others)
                g.push_back((r ? last - i : i) + 1);
            std::sort(e.begin(), e.end());
            std::sort(g.begin(), g.end());
            auto cited = citedFor(r);
            const std::string text = SNCiteNumberedPrefixes(cited);
            const int z = codes.size() == 2 ? (codes[r ? 1 : 0] == vrCIPBondTypes::Z ? 0 : 1) : 0;
            return std::make_tuple(e, g, text, z);
        };
        reversed = key(true) < key(false);
    } else if (esters.size() == 1 && esters.front().first == last) {
        // A triazene's ester on its NH end is its 1-carboxylate; the double bond is then 2-ene.
        reversed = true;
    }
    for (const auto& [i, k] : esters)
        esterLocants.push_back((reversed ? last - i : i) + 1);
    std::sort(esterLocants.begin(), esterLocants.end());
    auto cited = citedFor(reversed);
    std::string stem = diene ? "pentaaz-1,4-diene" : reversed ? "triaz-2-ene" : "triaz-1-ene";
    std::string marker;
    if (!codes.empty()) {
        auto given = [](vrCIPBondType c) { return c == vrCIPBondTypes::E || c == vrCIPBondTypes::Z; };
        if (!std::all_of(codes.begin(), codes.end(), given))
            return false;
        if (reversed)
            std::reverse(codes.begin(), codes.end());
        if (diene)
            marker = "(1" + GetBondStereoString(codes[0]) + ",4" + GetBondStereoString(codes[1]) + ")-";
        else
            marker = "(" + GetBondStereoString(codes[0]) + ")-";
    }
    std::string locants;
    for (const int l : esterLocants)
        locants += (locants.empty() ? "" : ",") + std::to_string(l);
    name = esterWord + " " + marker + SNCiteNumberedPrefixes(cited) + stem + "-" + locants + "-" +
        (esters.size() == 2 ? "dicarboxylate" : "carboxylate");
    return true;
}

}  // namespace

namespace {

thread_local bool g_hydrazineAcidCopies = false;

}  // namespace

SNHydrazineAcidCopies::SNHydrazineAcidCopies()
    : m_before(g_hydrazineAcidCopies)
{
    g_hydrazineAcidCopies = true;
}

SNHydrazineAcidCopies::~SNHydrazineAcidCopies() { g_hydrazineAcidCopies = m_before; }

bool SNHydrazineAcidCopies::On() { return g_hydrazineAcidCopies; }

bool SNNameHydrazineCarboxylate(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    if (NameNitrogenChainCarboxylate(mol, name))
        return true;
    // The one N-N or N=N pair outside rings; a ring's own pair belongs to the ring's name
    // ("2-phenyl-2,4-dihydro-3H-pyrazol-4-yl").
    // Of several, the one pair that holds an ester carbonyl; the others are units of its groups.
    std::array<int, 2> ends{-1, -1};
    int pairs = 0, withEster = 0;
    for (int b = 0; b < mol.GetNB(); ++b) {
        const int x = mol.GetBond(b)->GetAtom1(), y = mol.GetBond(b)->GetAtom2();
        if (ElementOf(mol, x) != 7 || ElementOf(mol, y) != 7 || vrIsBondInRing(mol, b))
            continue;
        bool ester = false;
        for (const int n : {x, y})
            for (int k = 0; k < vrNatch(mol, n) && !ester; ++k)
                ester = vrAatch(mol, n, k) != (n == x ? y : x) && HydrazineEsterCarbonyl(mol, n, k)[0] >= 0;
        ++pairs;
        if (pairs == 1 || (ester && withEster == 0))
            ends = {x, y};
        withEster += ester ? 1 : 0;
    }
    if (pairs > 1 && withEster != 1)
        return false;
    if (ends[0] < 0)
        return false;
    const int pairBond = SNFindBond(mol, ends[0], ends[1]);
    const int pairOrder = SNBondOrder(mol, pairBond);
    for (const int n : ends)
        if (vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 || mol.GetAtom(n)->GetMassNumber() != 0 ||
            vrValence(mol, n) != 3 || pairOrder > 2)
            return false;
    if (BareHydrazineDicarboxamide(mol, ends, name))
        return true;
    // The ester carbonyls on each nitrogen, and the other groups.
    struct Ester {
        int end, carbonyl, carbon;
    };
    std::vector<Ester> esters;
    std::vector<std::pair<int, int>> others;  // (end, bond index k on that end)
    std::string thio;
    // A free carboxy group in an ester's place, in a peroxy acid's copy: the acid
    // ("2-ethylidenehydrazine-1-carboxylic acid").
    bool acid = false;
    for (int e = 0; e < 2; ++e) {
        const int n = ends[static_cast<size_t>(e)];
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int x = vrAatch(mol, n, k);
            if (x == ends[static_cast<size_t>(1 - e)] || ElementOf(mol, x) == 1)
                continue;
            std::string kind;
            if (const auto ester = HydrazineEsterCarbonyl(mol, n, k, &kind); ester[0] >= 0) {
                esters.push_back({e, ester[0], ester[1]});
                thio += kind;
            } else if (!acid && SNHydrazineAcidCopies::On() && IsHydrazineCarboxyCarbon(mol, n, k)) {
                acid = true;
                esters.push_back({e, x, -1});
            } else {
                others.emplace_back(e, k);
            }
        }
    }
    if (esters.empty() || esters.size() > 2 || (esters.size() == 2 && esters[0].end == esters[1].end))
        return false;
    if (acid && esters.size() != 1)
        return false;
    // A thio ester is written for one ester group only.
    if (!thio.empty() && esters.size() != 1)
        return false;
    // Diazene carries an ester on each nitrogen and nothing else, or one ester and a group on
    // its other nitrogen; a diester of hydrazine may carry carbon groups on its nitrogens by
    // single bonds.
    if (esters.size() == 2 && pairOrder == 2 && !others.empty())
        return false;
    vrSet core;
    core.SetMem(ends[0]);
    core.SetMem(ends[1]);
    SNNamedObject root(mol, &mol, nullptr);
    // The ester groups: alike where there are two, or two words of their own, each with its
    // ordering letters and whether it stands in marks after a locant.
    std::string esterWord;
    std::vector<std::array<std::string, 3>> unlike;
    for (const Ester& ester : esters) {
        if (acid)
            break;
        bool compound = false;
        std::string word = HydrazineEsterGroupWord(root, mol, ester.carbonyl, ester.carbon, compound);
        if (word.empty())
            return false;
        unlike.push_back({SNLettersOfCompoundPrefix(word), word, compound || word[0] == '<' ? "(" + word + ")" : word});
        if (esters.size() == 2)
            word = compound ? GetKisMultiplicityPrefix(2) + "(" + word + ")" : MultiplierFor(word, 2) + word;
        if (!esterWord.empty() && esterWord != word)
            esterWord = "-";
        else if (esterWord.empty())
            esterWord = word;
    }
    if (esterWord == "-" && (esters.size() != 2 || unlike[0][1] == unlike[1][1]))
        return false;
    if (esters.size() == 2) {
        // The groups on the nitrogens, cited with their nitrogen's number: the one whose first
        // group in alphanumerical order comes first is 1 ("diethyl 1-methyl-2-phenylhydrazine-").
        core.SetMem(esters[0].carbonyl);
        core.SetMem(esters[1].carbonyl);
        std::array<std::vector<std::pair<std::string, std::string>>, 2> groups;
        for (const auto& [e, k] : others) {
            const int n = ends[static_cast<size_t>(e)];
            const int b = vrAatch(mol, n, k);
            vrSet barrier;
            barrier.SetMem(n);
            if (ElementOf(mol, b) != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1 ||
                !IsCarboxylateGroupBelowEster(mol, vrPath_AA(mol, b, barrier)))
                return false;
            auto group = GroupOnUnit(root, mol, n, k, core);
            if (group.second.empty() || group.second[0] == '%' || group.second.find('%') != std::string::npos)
                return false;
            groups[static_cast<size_t>(e)].push_back(std::move(group));
        }
        for (auto& list : groups)
            std::sort(list.begin(), list.end());
        // Unlike esters: where the groups tie, the ester word first in alphanumerical order takes
        // nitrogen 1, and neither word needs its locant ("ethyl methyl hydrazine-1,2-dicarboxylate");
        // otherwise each word takes its nitrogen's ("1-ethyl 2-methyl 1-methylhydrazine-").
        const bool tie = groups[0] == groups[1];
        size_t first = groups[1].empty() || (!groups[0].empty() && groups[0] <= groups[1]) ? 0 : 1;
        if (esterWord == "-" && tie) {
            const size_t senior = unlike[0] <= unlike[1] ? 0 : 1;
            first = static_cast<size_t>(esters[senior].end);
        }
        std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
        for (size_t e = 0; e < 2; ++e)
            for (const auto& group : groups[e])
                cited[group].push_back(e == first ? 1 : 2);
        if (esterWord == "-") {
            std::vector<std::pair<std::array<std::string, 3>, int>> words;
            for (size_t i = 0; i < 2; ++i)
                words.emplace_back(unlike[i], static_cast<size_t>(esters[i].end) == first ? 1 : 2);
            std::sort(words.begin(), words.end());
            esterWord.clear();
            for (const auto& [word, locant] : words)
                esterWord += (esterWord.empty() ? "" : " ") + (tie ? word[1] : std::to_string(locant) + "-" + word[2]);
        }
        name = esterWord + " " + SNCiteNumberedPrefixes(cited) +
            (pairOrder == 2 ? "diazene-1,2-dicarboxylate" : "hydrazine-1,2-dicarboxylate");
        return true;
    }
    // The carboxylate's nitrogen is 1, the other 2; their groups are carbon groups ranking below
    // the ester, an ylidene group only on nitrogen 2.
    const int one = ends[static_cast<size_t>(esters[0].end)];
    std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
    core.SetMem(esters[0].carbonyl);
    // The C=N to an ylidene group on nitrogen 2 is the hydrazine's, cited in front of it where
    // the molecule has further stereo elements ("ethyl (<i>Z</i>)-2-((<i>E</i>)-...ylidene)hydrazine-").
    std::string ylideneMarker;
    for (const auto& [e, k] : others) {
        const int n = ends[static_cast<size_t>(e)];
        const int b = vrAatch(mol, n, k);
        const int order = SNBondOrder(mol, vrBatch(mol, n, k));
        if (ElementOf(mol, b) != 6 || order > 2 || (order == 2 && n == one))
            return false;
        vrSet barrier;
        barrier.SetMem(n);
        vrSet groupAtoms = vrPath_AA(mol, b, barrier);
        // An acyl group of a carbon acid on nitrogen 2 makes a hydrazide, which the ester
        // outranks: its acyl prefix ("ethyl 2-acetylhydrazine-1-carboxylate").
        if (const int oxo = HydrazineAcylOxo(mol, b, n); oxo >= 0 && n != one)
            groupAtoms.SetMem(oxo, false);
        if (!IsCarboxylateGroupBelowEster(mol, groupAtoms))
            return false;
        // A carbamoyl group on nitrogen 2 is named from its own nitrogen's groups
        // ("ethyl 2-(methylcarbamoyl)hydrazine-1-carboxylate").
        auto [letters, word] =
            n != one && order == 1 ? CarbazateCarbamoylWord(mol, b, groupAtoms) : std::pair<std::string, std::string>();
        if (word.empty())
            std::tie(letters, word) = GroupOnUnit(root, mol, n, k, core);
        if (word.empty() || word[0] == '%')
            return false;
        cited[{std::move(letters), std::move(word)}].push_back(n == one ? 1 : 2);
        if (order == 2 && SNStereoCopies::Guarded() == &mol)
            ylideneMarker = SNCiteLinkBondStereo(root, vrBatch(mol, n, k));
    }
    // A thio ester's letter says which chalcogen holds its group ("S-methyl ...carbothioate").
    const std::string letter =
        thio == "S-thio" || thio == "O-thio" ? "<i>" + thio.substr(0, 1) + "</i>-" : std::string();
    const std::string ending = acid ? "carboxylic acid"
        : thio.empty()              ? "carboxylate"
        : thio == "dithio"          ? "carbodithioate"
                                    : "carbothioate";
    // On diazene the N=N's own configuration stands in front ("ethyl (E)-2-phenyldiazene-1-").
    const std::string pairMarker = pairOrder == 2 ? SNParentYlideneBondMarker(mol, {{one, 1}}) : std::string();
    // The bare acid needs no locant ("hydrazinecarboxylic acid").
    const std::string parent = pairOrder == 2 ? "diazene-1-" : acid && cited.empty() ? "hydrazine" : "hydrazine-1-";
    name = letter + esterWord + (esterWord.empty() ? "" : " ") + pairMarker + ylideneMarker +
        SNCiteNumberedPrefixes(cited) + parent + ending;
    if (pairOrder == 2 && SNStereoCopies::Guarded() == &mol && !SNNameCitesEveryDescriptor(mol, name))
        return false;
    return true;
}

// Substituents that are a characteristic group cited as a prefix (hydroxy, oxo, amino, cyano,
// formyl, carboxy, nitro, methoxy), and the refusal of the heteroatom arrangements whose names
// are not built yet.

#include "sn_atomHelpers.h"
#include "sn_principalGroup.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_isotopes.h"
#include "sn_lambdaNames.h"
#include "sn_metalParents.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "qkPeriodicTable.h"
#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrStereoModel.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace {

using snatoms::ElementOf;
using snatoms::HydrogenCount;
using snatoms::IsRingCarbonOxo;

// What stops this road, for the refusal text.
const char* const kUnsupportedGroupPrefix = "a characteristic group that has no prefix name here";
// A sulfur centre whose configuration the group's word would have to cite as r or s.
const char* const kSulfurCentreUncited = "a sulfur centre whose descriptor the name cannot cite";

// Neighbours other than hydrogen.
vrSet HeavyNeighbours(const vrMolecule& mol, int atom)
{
    vrSet heavy;
    const vrAdj::Atchs& atchs = mol.GetAdjInfo(kvrErrThrow, kvrErrDiscard)->GetAtchs(atom);
    for (int i = 0; i < atchs.Count(); ++i) {
        const int x = atchs.Atom(i);
        if (ElementOf(mol, x) != 1)
            heavy.SetMem(x);
    }
    return heavy;
}

vrSet Set1(int atom)
{
    vrSet set;
    set.SetMem(atom);
    return set;
}

int Order(const vrMolecule& mol, int a, int b) { return SNBondOrder(mol, SNFindBond(mol, a, b)); }

// A nitro nitrogen: one carbon and two oxygens, as N(=O)=O or [N+](=O)[O-].
bool IsNitroNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n))
        return false;
    const vrSet heavy = HeavyNeighbours(mol, n);
    int oxygens = 0, doubles = 0, oxides = 0, carbons = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1) {
            ++oxygens;
            doubles += Order(mol, n, x) == 2 ? 1 : 0;
            oxides += Order(mol, n, x) == 1 && mol.GetAtom(x)->GetCharge() == -1 ? 1 : 0;
        } else if ((ElementOf(mol, x) == 6 || (ElementOf(mol, x) == 7 && mol.GetAtom(x)->GetCharge() == 0) ||
                    SNIsLoneMetalParent(mol, x)) &&
                   Order(mol, n, x) == 1) {
            // On a carbon, or on an amine nitrogen as the nitroso group may be ("N-nitroaniline"),
            // or on a metal parent ("tetraamino(dinitro)cobalt").
            ++carbons;
        }
    }
    const int charge = mol.GetAtom(n)->GetCharge();
    return heavy.Count() == oxygens + carbons && oxygens == 2 && carbons <= 1 &&
        ((charge == 1 && doubles == 1 && oxides == 1) || (charge == 0 && doubles == 2));
}

// A nitroso nitrogen outside rings: an uncharged N=O on one carbon or amine nitrogen.
bool IsNitrosoNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, n);
    if (heavy.Count() != 2 || HydrogenCount(mol, n) != 0)
        return false;
    int oxygens = 0, others = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int e = ElementOf(mol, x);
        if (e == 8 && Order(mol, n, x) == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++oxygens;
        else if ((e == 6 || e == 7) && Order(mol, n, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++others;
    }
    return oxygens == 1 && others == 1;
}

// The sulfur of an S-nitroso group C-S-N=O whose nitroso nitrogen is n: its "nitrososulfanyl"
// prefix. -1 where n is no such nitrogen.
int NitrososulfanylSulfur(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
        HydrogenCount(mol, n) != 0)
        return -1;
    const vrSet heavy = HeavyNeighbours(mol, n);
    if (heavy.Count() != 2)
        return -1;
    int oxygen = -1, sulfur = -1;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) == 8 && Order(mol, n, x) == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            oxygen = x;
        else if (ElementOf(mol, x) == 16 && Order(mol, n, x) == 1)
            sulfur = x;
    }
    if (oxygen < 0 || sulfur < 0 || mol.GetAtom(sulfur)->GetCharge() != 0 || vrIsAtomInRing(mol, sulfur) ||
        vrValence(mol, sulfur) != 2)
        return -1;
    const vrSet around = HeavyNeighbours(mol, sulfur);
    const int other = (around - Set1(n)).NextMem(-1);
    return around.Count() == 2 && other >= 0 && ElementOf(mol, other) == 6 && Order(mol, sulfur, other) == 1 ? sulfur
                                                                                                             : -1;
}

// Whether a ring holding the atom has a multiple bond.
bool InUnsaturatedRing(const vrMolecule& mol, int atom)
{
    const vrRingInfo* rings = vrGetRingInfo(mol);
    for (int r = 0; r < rings->GetNumRings(); ++r) {
        const auto& ring = rings->GetRing(r);
        if (!ring.atoms.IsMem(atom))
            continue;
        for (int b = ring.bonds.NextMem(-1); b >= 0; b = ring.bonds.NextMem(b))
            if (SNBondOrder(mol, b) != 1)
                return true;
    }
    return false;
}

// An acyclic carbonyl carbon with the amide nitrogen and one carbon or hydrogen besides its
// oxygen.
bool IsAcylCarbonOfAmide(const vrMolecule& mol, int c, int n)
{
    if (vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    int carbons = 0, oxygens = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (x == n)
            continue;
        carbons += ElementOf(mol, x) == 6 && Order(mol, c, x) == 1 ? 1 : 0;
        oxygens += ElementOf(mol, x) == 8 && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1 ? 1 : 0;
    }
    return oxygens == 1 && carbons + oxygens + 1 == heavy.Count() && carbons <= 1;
}

bool HasDoubleOxygen(const vrMolecule& mol, int c);

// The nitrogen of an imide's two acyl groups on a carbon that is no acyl carbon: open-chain,
// uncharged, its three bonds single, the prefix word "diacetylamino" or "acetyl(benzoyl)amino".
bool IsDiacylaminoNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
        vrValence(mol, n) != 3 || vrNatch(mol, n) != 3)
        return false;
    int acyls = 0, carbons = 0;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, n, k);
        if (ElementOf(mol, x) != 6 || Order(mol, n, x) != 1)
            return false;
        if (HasDoubleOxygen(mol, x)) {
            if (!IsAcylCarbonOfAmide(mol, x, n))
                return false;
            ++acyls;
        } else {
            ++carbons;
        }
    }
    return acyls == 2 && carbons == 1;
}

// The nitrogen of an oxime C=N-OH outside rings, its carbon no ring atom of an unsaturated ring.
bool IsOximeNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, n);
    if (heavy.Count() != 2 || HydrogenCount(mol, n) != 0)
        return false;
    int carbons = 0, hydroxy = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) == 6 && Order(mol, n, x) == 2 && !(vrIsAtomInRing(mol, x) && InUnsaturatedRing(mol, x)))
            ++carbons;
        else if (ElementOf(mol, x) == 8 && Order(mol, n, x) == 1 && vrNatch(mol, x) == 1 &&
                 mol.GetAtom(x)->GetCharge() == 0 && HydrogenCount(mol, x) == 1)
            ++hydroxy;
    }
    return carbons == 1 && hydroxy == 1;
}

// The oxygen of an oxime ether between its imine nitrogen and one carbon, C=N-O-C, cited beside
// a senior group as an (ylideneamino)oxy prefix of that carbon's parent.
bool IsIminooxyOxygen(const vrMolecule& mol, int o)
{
    if (ElementOf(mol, o) != 8 || mol.GetAtom(o)->GetCharge() != 0 || vrValence(mol, o) != 2 || vrIsAtomInRing(mol, o))
        return false;
    const vrSet heavy = HeavyNeighbours(mol, o);
    if (heavy.Count() != 2)
        return false;
    int nitrogen = -1, carbon = -1;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        (ElementOf(mol, x) == 7 ? nitrogen : carbon) = x;
    if (nitrogen < 0 || carbon < 0 || ElementOf(mol, carbon) != 6 || vrIsAtomInRing(mol, nitrogen) ||
        mol.GetAtom(nitrogen)->GetCharge() != 0 || HydrogenCount(mol, nitrogen) != 0)
        return false;
    const vrSet around = HeavyNeighbours(mol, nitrogen);
    const int ylidene = (around - Set1(o)).NextMem(-1);
    return around.Count() == 2 && ElementOf(mol, ylidene) == 6 && Order(mol, nitrogen, ylidene) == 2;
}

bool IsIminooxyNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, n);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        if (ElementOf(mol, x) == 8 && IsIminooxyOxygen(mol, x))
            return true;
    return false;
}

// A nitrogen of an azido group on one carbon, drawn C-N=[N+]=[N-] or C-[N-]-[N+]#N: the two
// outer nitrogens end the group, the charges cancel.
bool IsAzideNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n))
        return false;
    // Walk to the middle nitrogen of the three.
    int middle = -1;
    if (mol.GetAtom(n)->GetCharge() == 1)
        middle = n;
    for (int i = 0; i < vrNatch(mol, n) && middle < 0; ++i) {
        const int x = vrAatch(mol, n, i);
        if (ElementOf(mol, x) == 7 && mol.GetAtom(x)->GetCharge() == 1)
            middle = x;
    }
    if (middle < 0 || vrNatch(mol, middle) != 2 || vrIsAtomInRing(mol, middle))
        return false;
    const int a = vrAatch(mol, middle, 0), b = vrAatch(mol, middle, 1);
    if (ElementOf(mol, a) != 7 || ElementOf(mol, b) != 7 || Order(mol, middle, a) + Order(mol, middle, b) != 4)
        return false;
    // One end bears the carbon, the other nothing; the end charges make the group neutral.
    int carbonEnd = -1, bareEnd = -1;
    for (const int end : {a, b}) {
        if (vrNatch(mol, end) == 1 && HydrogenCount(mol, end) == 0)
            bareEnd = end;
        else if (vrNatch(mol, end) == 2 && HydrogenCount(mol, end) == 0) {
            const int other = vrAatch(mol, end, 0) == middle ? vrAatch(mol, end, 1) : vrAatch(mol, end, 0);
            if (ElementOf(mol, other) == 6 && Order(mol, end, other) == 1)
                carbonEnd = end;
        }
    }
    return carbonEnd >= 0 && bareEnd >= 0 && carbonEnd != bareEnd &&
        mol.GetAtom(carbonEnd)->GetCharge() + mol.GetAtom(bareEnd)->GetCharge() == -1;
}

}  // namespace

namespace {

// The substituent's atom (in its own molecule sub) of the middle nitrogen of a triazene whose N1
// (with `byNitrogen3`, N3) is the attached atom `at`, found in the whole molecule; -1 for none.
int TriazenylMiddle(const vrMolecule& whole, const vrMolecule& sub, int at, const std::vector<int>& subToWhole,
                    bool byNitrogen3 = false)
{
    if (at < 0 || static_cast<size_t>(at) >= subToWhole.size())
        return -1;
    const int n1 = subToWhole[static_cast<size_t>(at)];
    const int middle = SNTriazeneMiddle(whole, n1);
    if (middle < 0 || middle == n1 || Order(whole, n1, middle) != (byNitrogen3 ? 1 : 2))
        return -1;
    for (int k = 0; k < vrNatch(sub, at); ++k)
        if (const int x = vrAatch(sub, at, k);
            static_cast<size_t>(x) < subToWhole.size() && subToWhole[static_cast<size_t>(x)] == middle)
            return x;
    return -1;
}

// The (ordering letters, cited word) of the group on nitrogen `nitrogen` across to atom x, the
// barrier holding the unit's nitrogens; false where the group has no substituent name.
bool NitrogenGroupKey(const SNParentOwner* owner, const vrMolecule& mol, int nitrogen, int x, const vrSet& barrier,
                      std::pair<std::string, std::string>& key)
{
    std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(owner, x, barrier, SNFindBond(mol, nitrogen, x)));
    auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
    if (!group)
        return false;
    const std::string groupName = group->GetStructureName(false, nullptr, nullptr, nullptr);
    const bool enclose = group->HasSubstituents() || groupName.find_first_of("-0123456789(") != std::string::npos;
    key = {enclose ? SNLettersOfCompoundPrefix(groupName) + " " + groupName : groupName,
           enclose ? "(" + groupName + ")" : groupName};
    return true;
}

// The groups of a nitrogen unit cited with the locants of the nitrogens carrying them, in
// alphabetical order ("2,2-dimethyl", "3,3-bis(2-hydroxyethyl)").
std::string CiteNitrogenUnitGroups(const std::map<std::pair<std::string, std::string>, std::vector<int>>& groups)
{
    std::string name;
    for (const auto& [key, locants] : groups) {
        const std::string& groupName = key.second;
        const int count = static_cast<int>(locants.size());
        std::string text;
        for (const int l : locants)
            text += (text.empty() ? "" : ",") + std::to_string(l);
        // An italic descriptor keeps its hyphen after the multiplier ("2,2-di-<i>tert</i>-butyl").
        const std::string multiplier = count > 1 && groupName[0] == '('
            ? GetKisMultiplicityPrefix(count)
            : GetMultiplicityPrefix(count, false) + (count > 1 && groupName[0] == '<' ? "-" : "");
        name += (name.empty() ? "" : "-") + text + "-" + multiplier + groupName;
    }
    return name;
}

// The chalcogen (8 or 16) of a carbamoyl or carbamothioyl carbon c on the hydrazine nitrogen
// end: a terminal =O or =S and one open-chain amine nitrogen with carbon groups only; else 0.
// The NH2 of a bare hydrazinyl group on nitrogen n, NH-NH2 ("hydrazinylcarbonothioyl").
bool IsBareHydrazinylEnd(const vrMolecule& mol, int n, int y)
{
    return ElementOf(mol, y) == 7 && Order(mol, n, y) == 1 && !vrIsAtomInRing(mol, y) &&
        mol.GetAtom(y)->GetCharge() == 0 && vrNatch(mol, y) == 1 && vrValence(mol, y) == 3 &&
        HeavyNeighbours(mol, n).Count() == 2;
}

// A nitrogen y on the nitrogen x holding two hydroxy groups besides: "(dihydroxyamino)".
bool IsDihydroxyaminoNitrogen(const vrMolecule& mol, int y, int x)
{
    if (ElementOf(mol, y) != 7 || vrIsAtomInRing(mol, y) || mol.GetAtom(y)->GetCharge() != 0 ||
        HeavyNeighbours(mol, y).Count() != 3 || Order(mol, x, y) != 1)
        return false;
    const vrSet around = HeavyNeighbours(mol, y) - Set1(x);
    for (int o = around.NextMem(-1); o >= 0; o = around.NextMem(o))
        if (ElementOf(mol, o) != 8 || vrNatch(mol, o) != 1 || mol.GetAtom(o)->GetCharge() != 0 || Order(mol, y, o) != 1)
            return false;
    return true;
}

int CarbamoylOnHydrazine(const vrMolecule& mol, int c, int end)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || Order(mol, end, c) != 1)
        return 0;
    const vrSet heavy = HeavyNeighbours(mol, c);
    if (heavy.Count() != 3)
        return 0;
    int chalcogen = 0, amines = 0;
    // The amino nitrogen of a carbamimidoyl group, whose imino nitrogen may come later in the
    // neighbour order: one H at least and at most one carbon or dihydroxyamino group.
    bool imino = false;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        imino = imino || (ElementOf(mol, x) == 7 && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1);
    auto chalcogenAfterImino = [&](int x) {
        if (!imino || vrIsAtomInRing(mol, x) || mol.GetAtom(x)->GetCharge() != 0 || vrValence(mol, x) != 3 ||
            HeavyNeighbours(mol, x).Count() > 2)
            return false;
        const vrSet around = HeavyNeighbours(mol, x) - Set1(c);
        const int y = around.NextMem(-1);
        return y < 0 || (ElementOf(mol, y) == 6 && Order(mol, x, y) == 1) || IsDihydroxyaminoNitrogen(mol, y, x);
    };
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (x == end)
            continue;
        const int e = ElementOf(mol, x);
        if ((e == 8 || e == 16) && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0) {
            chalcogen = e;
        } else if (e == 7 && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1 && !vrIsAtomInRing(mol, x) &&
                   mol.GetAtom(x)->GetCharge() == 0) {
            // An aminoguanidine's carbamimidoyl group, the imide analogue ("2-carbamimidoylhydrazinylidene"),
            // its amino nitrogen an NH2 or holding one carbon or dihydroxyamino group.
            chalcogen = 7;
        } else if (e == 7 && Order(mol, c, x) == 1 && imino) {
            if (!chalcogenAfterImino(x))
                return 0;
            ++amines;
        } else if (e == 7 && Order(mol, c, x) == 1 && !vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 &&
                   vrValence(mol, x) == 3) {
            const vrSet around = HeavyNeighbours(mol, x);
            for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
                if (y != c && (ElementOf(mol, y) != 6 || Order(mol, x, y) != 1) && !IsBareHydrazinylEnd(mol, x, y))
                    return 0;
            ++amines;
        }
    }
    return amines == 1 ? chalcogen : 0;
}

// A carbamimidoyl carbon on a hydrazine's nitrogen: an aminoguanidine hydrazone's.
bool IsHydrazineCarbamimidoylCarbon(const vrMolecule& mol, int c)
{
    const vrSet around = HeavyNeighbours(mol, c);
    for (int end = around.NextMem(-1); end >= 0; end = around.NextMem(end))
        if (ElementOf(mol, end) == 7 && CarbamoylOnHydrazine(mol, c, end) == 7 && SNHydrazinePartner(mol, end) >= 0)
            return true;
    return false;
}

// A dihydroxyamino nitrogen y on the amino nitrogen of such a carbamimidoyl group.
bool IsCarbamimidoylDihydroxyamino(const vrMolecule& mol, int y)
{
    const vrSet around = HeavyNeighbours(mol, y);
    for (int x = around.NextMem(-1); x >= 0; x = around.NextMem(x))
        if (ElementOf(mol, x) == 7 && IsDihydroxyaminoNitrogen(mol, y, x)) {
            const vrSet carbons = HeavyNeighbours(mol, x);
            for (int c = carbons.NextMem(-1); c >= 0; c = carbons.NextMem(c))
                if (IsHydrazineCarbamimidoylCarbon(mol, c))
                    return true;
        }
    return false;
}

// The carbonyl or thiocarbonyl carbon c of a carbonohydrazone's H2N-NH-C(=X)-NH-N= on its
// nitrogen `end` of the bare hydrazinyl end.
bool IsHydrazinylcarbonylOn(const vrMolecule& mol, int c, int end)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || Order(mol, end, c) != 1 ||
        HeavyNeighbours(mol, c).Count() != 3)
        return false;
    bool bare = false;
    for (int y = HeavyNeighbours(mol, end).NextMem(-1); y >= 0; y = HeavyNeighbours(mol, end).NextMem(y))
        bare = bare || IsBareHydrazinylEnd(mol, end, y);
    if (!bare)
        return false;
    int chalcogen = 0, hydrazone = 0;
    const vrSet heavy = HeavyNeighbours(mol, c);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (x == end)
            continue;
        const int e = ElementOf(mol, x);
        if ((e == 8 || e == 16) && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            chalcogen = e;
        else if (e == 7 && Order(mol, c, x) == 1 && !vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 &&
                 HeavyNeighbours(mol, x).Count() == 2 && vrValence(mol, x) == 3)
            for (int y = HeavyNeighbours(mol, x).NextMem(-1); y >= 0; y = HeavyNeighbours(mol, x).NextMem(y))
                hydrazone += y != c && ElementOf(mol, y) == 7 && Order(mol, x, y) == 1 ? 1 : 0;
    }
    return chalcogen != 0 && hydrazone == 1;
}

}  // namespace

// The other nitrogen of a hydrazine unit N-N outside rings, or -1: both nitrogens uncharged with
// three bonds, carrying hydrogen, carbon groups on single bonds whose carbons hold no multiple
// bond to a heteroatom (acyl groups make hydrazides), or on one nitrogen a chain carbon on a
// double bond (a hydrazone). The unit holds at least one carbon: hydrazine itself is no group.
namespace {

// A formazan arm on carbon c: the nitrogen y on a bond of order `order` to c, its other nitrogen
// on a bond of the other order and carrying one carbon group (a diazenyl group for order 1, a
// hydrazinylidene group for order 2).
bool IsFormazanArm(const vrMolecule& mol, int c, int y, int order)
{
    if (ElementOf(mol, y) != 7 || vrIsAtomInRing(mol, y) || mol.GetAtom(y)->GetCharge() != 0 ||
        Order(mol, c, y) != order || vrNatch(mol, y) != 2)
        return false;
    const int n = vrOtherAtom(mol, y, c, nullptr);
    if (n < 0 || ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
        Order(mol, y, n) != 3 - order || vrValence(mol, n) != 3 || HeavyNeighbours(mol, n).Count() != 2)
        return false;
    const int r = vrOtherAtom(mol, n, y, nullptr);
    return r >= 0 && ElementOf(mol, r) == 6 && Order(mol, n, r) == 1;
}

}  // namespace

namespace {

bool IsHydrazideAcylCarbon(const vrMolecule& mol, int c, int n);
bool IsAmmonioAcylCarbon(const vrMolecule& mol, int c, int n);

// The other nitrogen of an open-chain N-N unit, both nitrogens uncharged with three bonds and n
// bonded to no third nitrogen; -1 otherwise.
int PlainHydrazineNeighbour(const vrMolecule& mol, int n)
{
    auto plain = [&](int x) {
        return ElementOf(mol, x) == 7 && !vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 &&
            vrValence(mol, x) == 3;
    };
    if (!plain(n))
        return -1;
    int partner = -1;
    const vrSet heavy = HeavyNeighbours(mol, n);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        if (ElementOf(mol, x) == 7) {
            if (partner >= 0 || !plain(x) || Order(mol, n, x) != 1)
                return -1;
            partner = x;
        }
    return partner;
}

bool SulfinylOrSulfonylLink(const vrMolecule& mol, int s);

// The carbon c of an S-alkyl isothiourea on the hydrazine nitrogen `end` by its C=N,
// end=C(NH2)-S-C: its "(amino(methylsulfanyl)methylene)" group, an isothiosemicarbazone's.
bool IsIsothioureaYlideneOn(const vrMolecule& mol, int c, int end)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || Order(mol, end, c) != 2)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    if (heavy.Count() != 3)
        return false;
    int sulfide = 0, amino = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (x == end)
            continue;
        if (Order(mol, c, x) != 1 || vrIsAtomInRing(mol, x) || mol.GetAtom(x)->GetCharge() != 0)
            return false;
        const vrSet around = HeavyNeighbours(mol, x);
        if (ElementOf(mol, x) == 16 && around.Count() == 2 && vrValence(mol, x) == 2) {
            for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
                if (y != c && (ElementOf(mol, y) != 6 || Order(mol, x, y) != 1))
                    return false;
            ++sulfide;
        } else if (ElementOf(mol, x) == 7 && around.Count() == 1 && HydrogenCount(mol, x) == 2) {
            ++amino;
        } else {
            return false;
        }
    }
    return sulfide == 1 && amino == 1;
}

// Whether the carbon c, bonded to the hydrazine nitrogen `end` with `order`, holds no heteroatom
// group of its own: no multiple bond to one, and on a hydrazone's carbon none at all but a
// formazan's diazenyl arm and a sulfinyl or sulfonyl link, its own prefix.
bool SulfonylOnNitrogenArms(const vrMolecule& mol, int s, int n, int& carbons);

// Whether the nitrogen y, double bonded to the carbon c whose other groups are the hydrazine
// end and carbons, is a sulfonamide's: the sulfonamide takes c as its N-ylidene group.
bool IsSulfonamideNitrogenOfYlidene(const vrMolecule& mol, int c, int y, int end)
{
    if (ElementOf(mol, y) != 7 || Order(mol, c, y) != 2 || vrIsAtomInRing(mol, y) ||
        HeavyNeighbours(mol, y).Count() != 2)
        return false;
    const vrSet around = HeavyNeighbours(mol, c);
    for (int x = around.NextMem(-1); x >= 0; x = around.NextMem(x))
        if (x != y && x != end && ElementOf(mol, x) != 6)
            return false;
    int carbons = 0;
    return SulfonylOnNitrogenArms(mol, vrOtherAtom(mol, y, c, nullptr), y, carbons) && carbons == 1;
}

bool IsPlainHydrazineCarbon(const vrMolecule& mol, int c, int end, int order)
{
    const vrSet beyond = HeavyNeighbours(mol, c);
    for (int y = beyond.NextMem(-1); y >= 0; y = beyond.NextMem(y))
        if (y != end && ElementOf(mol, y) != 6 && !IsParentHeteroatom(mol, y) &&
            (Order(mol, c, y) != 1 || order == 2) && !(order == 2 && IsFormazanArm(mol, c, y, 1)) &&
            !(order == 2 && Order(mol, c, y) == 1 && SulfinylOrSulfonylLink(mol, y)) &&
            !(order == 1 && IsSulfonamideNitrogenOfYlidene(mol, c, y, end)))
            return false;
    return true;
}

// Whether the open-chain uncharged sulfur s is a sulfonyl group on the nitrogen n by a single
// bond: two oxo oxygens, and carbons on single bonds besides, counted in `carbons`.
bool SulfonylOnNitrogenArms(const vrMolecule& mol, int s, int n, int& carbons)
{
    carbons = 0;
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 || Order(mol, s, n) != 1)
        return false;
    int oxo = 0;
    const vrSet heavy = HeavyNeighbours(mol, s);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (x == n)
            continue;
        if (ElementOf(mol, x) == 6 && Order(mol, s, x) == 1)
            ++carbons;
        else if (ElementOf(mol, x) == 8 && Order(mol, s, x) == 2 && HeavyNeighbours(mol, x).Count() == 1 &&
                 mol.GetAtom(x)->GetCharge() == 0)
            ++oxo;
        else
            return false;
    }
    return oxo == 2 && heavy.Count() == vrNatch(mol, s);
}

// A sulfonyl group on the nitrogen `end`: one carbon besides, or none where the sulfur is a
// substituent's attachment atom.
bool SulfonylOnHydrazineEnd(const vrMolecule& mol, int s, int end)
{
    int carbons = 0;
    return SulfonylOnNitrogenArms(mol, s, end, carbons) && carbons <= 1;
}

// SNHydrazinePartner, where `sulfonyl` lets one end carry one sulfonyl group besides its carbons
// and `isothiourea` an S-alkyl isothiourea carbon on a C=N.
int HydrazinePartner(const vrMolecule& mol, int n, bool sulfonyl, bool isothiourea = false)
{
    const int partner = PlainHydrazineNeighbour(mol, n);
    if (partner < 0)
        return -1;
    int carbons = 0, doubles = 0, sulfonyls = 0, acyls = 0;
    for (const int end : {n, partner}) {
        const vrSet around = HeavyNeighbours(mol, end);
        for (int c = around.NextMem(-1); c >= 0; c = around.NextMem(c)) {
            if (c == n || c == partner)
                continue;
            if (sulfonyl && SulfonylOnHydrazineEnd(mol, c, end)) {
                ++sulfonyls;
                continue;
            }
            // A trivalent ring phosphorus is the ring's atom the unit is a hydrazinyl prefix on
            // ("1-(2-benzylidene-1-methylhydrazinyl)phosphinane").
            if (ElementOf(mol, c) == 15 && vrIsAtomInRing(mol, c) && mol.GetAtom(c)->GetCharge() == 0 &&
                Order(mol, end, c) == 1 && vrValence(mol, c) == 3) {
                ++carbons;
                continue;
            }
            if (ElementOf(mol, c) != 6 || mol.GetAtom(c)->GetCharge() != 0)
                return -1;
            // The acyl carbon of an N'-sulfonyl carbohydrazide is the unit's acyl group
            // ("2-benzoylhydrazine-1-sulfonyl").
            if (sulfonyl && IsHydrazideAcylCarbon(mol, c, end)) {
                ++acyls;
                ++carbons;
                continue;
            }
            const int order = Order(mol, end, c);
            doubles += order == 2 ? 1 : 0;
            ++carbons;
            // A semicarbazone's carbamoyl group, beside the senior group that makes it a prefix,
            // and the bare hydrazinyl end of a carbonohydrazone's ("hydrazinylcarbonothioyl").
            if (CarbamoylOnHydrazine(mol, c, end) != 0 || IsHydrazinylcarbonylOn(mol, c, end))
                continue;
            // The oxo carbon of a hydrazide beside a senior free acid, cited as oxo and hydrazinyl.
            if (order == 1 && SNIsCarbamoylPrefixBesideAcid(mol, c, end))
                continue;
            if (!IsPlainHydrazineCarbon(mol, c, end, order) && !(isothiourea && IsIsothioureaYlideneOn(mol, c, end)))
                return -1;
        }
    }
    return carbons > 0 && doubles <= 2 && sulfonyls <= 1 && acyls <= sulfonyls ? partner : -1;
}

}  // namespace

int SNHydrazinePartner(const vrMolecule& mol, int n) { return HydrazinePartner(mol, n, false); }

namespace {

// Whether the nitrogen `at` of the group and its hydrazine partner both belong to the group: a
// hydrazone's nitrogen on an aminoguanidine parent's own NH is its ylideneamino group, not a
// hydrazinyl one.
bool HydrazinePartnerInGroup(const SNNamedObjectSubstituent& group, int at)
{
    const std::vector<int>& toParent = group.GetSubToMoleculeAtoms();
    const int partner = SNHydrazinePartner(group.GetParent()->GetMolecule(), toParent[static_cast<size_t>(at)]);
    return partner >= 0 && std::find(toParent.begin(), toParent.end(), partner) != toParent.end();
}

}  // namespace

namespace {

// The other azine nitrogen of an isothiosemicarbazone, C=N-N=C(NH2)-S-C, or -1. Only beside a
// group senior to it is the unit a prefix ("(amino(methylsulfanyl)methylene)hydrazinylidene");
// alone the isothiourea is the parent ester, so the plain hydrazine test keeps refusing it.
int IsothiosemicarbazonePartner(const vrMolecule& mol, int n)
{
    const int partner = HydrazinePartner(mol, n, false, true);
    if (partner < 0)
        return -1;
    for (const int end : {n, partner})
        for (int k = 0; k < vrNatch(mol, end); ++k)
            if (IsIsothioureaYlideneOn(mol, vrAatch(mol, end, k), end))
                return partner;
    return -1;
}

// The nitrogen of the sulfonyl group `s` of a substituent, two oxo oxygens on it and nothing
// else, that begins a hydrazine unit; -1 otherwise.
int HydrazineOnSulfonyl(const vrMolecule& mol, int s)
{
    for (int k = 0; k < vrNatch(mol, s); ++k)
        if (const int n = vrAatch(mol, s, k); ElementOf(mol, n) == 7) {
            int carbons = 0;
            return SulfonylOnNitrogenArms(mol, s, n, carbons) && carbons == 0 ? n : -1;
        }
    return -1;
}

// The partner of a hydrazine or hydrazone nitrogen whose unit carries a sulfonyl group on one
// end, a prefix beside a group senior to hydrazides ("2-(benzenesulfonyl)hydrazinylidene"); -1
// for a unit without one.
int SulfonylHydrazinePartner(const vrMolecule& mol, int n)
{
    const int partner = HydrazinePartner(mol, n, true);
    return partner >= 0 && HydrazinePartner(mol, n, false) < 0 ? partner : -1;
}

}  // namespace

// Whether a group or parent outranks hydrazine, so that it is cited as "hydrazinyl": a suffix
// group (acids and their derivatives, aldehydes, ketones, alcohols, thiols, amines, imines) or a
// nitrogenous heterocycle.
bool SNHydrazineIsPrefix(const vrMolecule& mol)
{
    // A ring cation outranks every neutral parent ("4-(4-hydrazinylphenyl)pyrylium").
    if (SNMoleculeHasGroupSeniorToThiol(mol) || SNHoldsRingCation(mol))
        return true;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int e = ElementOf(mol, a);
        if (e == 7 && IsParentHeteroatom(mol, a) && vrIsAtomInRing(mol, a))
            return true;
        if ((e != 7 && e != 16) || IsParentHeteroatom(mol, a) || SNHydrazinePartner(mol, a) >= 0 ||
            mol.GetAtom(a)->GetCharge() != 0)
            continue;
        const vrSet heavy = HeavyNeighbours(mol, a);
        bool carbonsOnly = heavy.Count() > 0;
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
            carbonsOnly = carbonsOnly && ElementOf(mol, x) == 6;
        if (carbonsOnly && ((e == 7 && vrValence(mol, a) == 3) || (e == 16 && HydrogenCount(mol, a) == 1)))
            return true;
    }
    return false;
}

// The other nitrogen of an azo group C-N=N-C (or C-N=NH) outside rings, or -1.
int SNDiazenePartner(const vrMolecule& mol, int n)
{
    auto plain = [&](int x) {
        return ElementOf(mol, x) == 7 && !vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 &&
            vrValence(mol, x) == 3 && HeavyNeighbours(mol, x).Count() <= 2;
    };
    if (!plain(n))
        return -1;
    int partner = -1;
    const vrSet heavy = HeavyNeighbours(mol, n);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        if (ElementOf(mol, x) == 7 && Order(mol, n, x) == 2)
            partner = x;
    if (partner < 0 || !plain(partner))
        return -1;
    int carbons = 0;
    for (const int end : {n, partner}) {
        const vrSet around = HeavyNeighbours(mol, end);
        for (int c = around.NextMem(-1); c >= 0; c = around.NextMem(c)) {
            if (c == n || c == partner)
                continue;
            if (ElementOf(mol, c) != 6 || Order(mol, end, c) != 1 || mol.GetAtom(c)->GetCharge() != 0)
                return -1;
            ++carbons;
            // An acyl group on the azo nitrogen makes another class; a formazan's hydrazinylidene
            // on the same carbon does not.
            const vrSet beyond = HeavyNeighbours(mol, c);
            for (int y = beyond.NextMem(-1); y >= 0; y = beyond.NextMem(y))
                if (y != end && ElementOf(mol, y) != 6 && !IsParentHeteroatom(mol, y) && Order(mol, c, y) != 1 &&
                    !IsFormazanArm(mol, c, y, 2))
                    return -1;
        }
    }
    return carbons > 0 ? partner : -1;
}

namespace {

// An atom of an isocyanato group, -N=C=O, on one carbon: the nitrogen, the carbon or the oxygen.
bool IsIsocyanatoAtom(const vrMolecule& mol, int a)
{
    int n = -1;
    if (ElementOf(mol, a) == 7)
        n = a;
    else if (ElementOf(mol, a) == 6 && vrNatch(mol, a) == 2)
        for (int k = 0; k < 2; ++k)
            n = ElementOf(mol, vrAatch(mol, a, k)) == 7 ? vrAatch(mol, a, k) : n;
    else if (ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1)
        // The carbon is tested first: an oxygen on an oxygen (hydrogen peroxide) must not recurse.
        return ElementOf(mol, vrAatch(mol, a, 0)) == 6 && IsIsocyanatoAtom(mol, vrAatch(mol, a, 0));
    if (n < 0 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 || vrNatch(mol, n) != 2)
        return false;
    int carbon = -1, centre = -1;
    for (int k = 0; k < 2; ++k) {
        const int x = vrAatch(mol, n, k);
        if (ElementOf(mol, x) == 6 && Order(mol, n, x) == 1)
            carbon = x;
        else if (ElementOf(mol, x) == 6 && Order(mol, n, x) == 2 && vrNatch(mol, x) == 2)
            centre = x;
    }
    if (carbon < 0 || centre < 0 || mol.GetAtom(centre)->GetCharge() != 0)
        return false;
    const int oxygen = vrOtherAtom(mol, centre, n, nullptr);
    return oxygen >= 0 && ElementOf(mol, oxygen) == 8 && vrNatch(mol, oxygen) == 1 &&
        mol.GetAtom(oxygen)->GetCharge() == 0 && Order(mol, centre, oxygen) == 2;
}

// The atom on the parent of a thiocyanato or selenocyanato group C-S-C#N, C-Se-C#N, or an
// isothiocyanato or isoselenocyanato group C-N=C=S, C-N=C=Se, outside rings, with the group's
// two other atoms; -1 when the atom heads none.
int ThiocyanateHead(const vrMolecule& mol, int head, vrSet* groupAtoms = nullptr)
{
    const int element = ElementOf(mol, head);
    const bool chalcogenHead = element == 16 || element == 34;
    if ((!chalcogenHead && element != 7) || vrIsAtomInRing(mol, head) || mol.GetAtom(head)->GetCharge() != 0 ||
        vrNatch(mol, head) != 2 || HydrogenCount(mol, head) != 0)
        return -1;
    // The head's order to the middle carbon, and the far atom's element and order.
    const int toMiddle = chalcogenHead ? 1 : 2, toFar = chalcogenHead ? 3 : 2;
    auto farOf = [&](int x) {
        if (Order(mol, head, x) != toMiddle || vrNatch(mol, x) != 2 || vrIsAtomInRing(mol, x))
            return -1;
        const int y = vrOtherAtom(mol, x, head, nullptr);
        const int e = y >= 0 ? ElementOf(mol, y) : 0;
        const bool farFits = chalcogenHead ? e == 7 : (e == 16 || e == 34);
        return farFits && Order(mol, x, y) == toFar && vrNatch(mol, y) == 1 && mol.GetAtom(y)->GetCharge() == 0 &&
                HydrogenCount(mol, y) == 0
            ? y
            : -1;
    };
    int middle = -1, far = -1, parent = -1;
    for (int k = 0; k < 2; ++k) {
        const int x = vrAatch(mol, head, k);
        // A thiocyanato ligand of a metal parent ("diaminotetrakis(thiocyanato)chromium").
        if (chalcogenHead && Order(mol, head, x) == 1 && SNIsLoneMetalParent(mol, x)) {
            parent = x;
            continue;
        }
        if (ElementOf(mol, x) != 6 || mol.GetAtom(x)->GetCharge() != 0)
            return -1;
        if (middle < 0 && farOf(x) >= 0) {
            middle = x;
            far = farOf(x);
        } else if (Order(mol, head, x) == 1) {
            parent = x;
        }
    }
    if (middle < 0 || parent < 0)
        return -1;
    if (groupAtoms) {
        groupAtoms->SetMem(head);
        groupAtoms->SetMem(middle);
        groupAtoms->SetMem(far);
    }
    return parent;
}

// The prefix of the group ThiocyanateHead finds at the head: "thiocyanato", "selenocyanato",
// "isothiocyanato", "isoselenocyanato".
std::string ThiocyanatePrefix(const vrMolecule& mol, int head)
{
    const int element = ElementOf(mol, head);
    if (element != 7)
        return GetChalcogenBaseName(element) + "cyanato";
    vrSet atoms;
    ThiocyanateHead(mol, head, &atoms);
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (ElementOf(mol, a) == 16 || ElementOf(mol, a) == 34)
            return "iso" + GetChalcogenBaseName(ElementOf(mol, a)) + "cyanato";
    return {};
}

// An atom of an isocyano group, -[N+]#[C-], on one carbon.
bool IsIsocyanoAtom(const vrMolecule& mol, int a)
{
    if (vrIsAtomInRing(mol, a))
        return false;
    const int element = ElementOf(mol, a);
    int n = element == 7 ? a : -1;
    if (element == 6 && mol.GetAtom(a)->GetCharge() == -1 && vrNatch(mol, a) == 1 &&
        ElementOf(mol, vrAatch(mol, a, 0)) == 7)
        n = vrAatch(mol, a, 0);
    if (n < 0 || mol.GetAtom(n)->GetCharge() != 1 || vrNatch(mol, n) != 2)
        return false;
    int terminal = 0, carbon = 0;
    for (int k = 0; k < 2; ++k) {
        const int x = vrAatch(mol, n, k);
        if (ElementOf(mol, x) != 6)
            return false;
        if (Order(mol, n, x) == 3 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == -1)
            ++terminal;
        else if (Order(mol, n, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++carbon;
    }
    return terminal == 1 && carbon == 1;
}

// Whether the nitrogen x on the carbon c by a bond of `order` is open-chain, uncharged and of
// three bonds, its other heavy neighbours carbons on single bonds.
bool IsCarbonGroupNitrogenOn(const vrMolecule& mol, int c, int x, int order)
{
    if (ElementOf(mol, x) != 7 || Order(mol, c, x) != order || vrIsAtomInRing(mol, x) ||
        mol.GetAtom(x)->GetCharge() != 0 || vrValence(mol, x) != 3)
        return false;
    const vrSet around = HeavyNeighbours(mol, x);
    for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
        if (y != c && (ElementOf(mol, y) != 6 || Order(mol, x, y) != 1))
            return false;
    return true;
}

// An amidrazone's carbon, R-C(=N-NH-R')-NH-R'': its hydrazone nitrogen uncharged and open-chain,
// the far nitrogen a plain hydrazinylidene end, the amino nitrogen an NH between the carbon and
// another carbon, which the amidrazone's (1-hydrazinylidenealkyl)amino prefix is on.
bool IsAmidrazoneCarbonOnChain(const vrMolecule& mol, int c, const vrSet& heavy)
{
    int hydrazone = 0, amino = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) != 7)
            continue;
        if (Order(mol, c, x) == 1) {
            amino += IsCarbonGroupNitrogenOn(mol, c, x, 1) && HeavyNeighbours(mol, x).Count() == 2 ? 1 : 0;
            continue;
        }
        const vrSet around = HeavyNeighbours(mol, x);
        const int far = (around - Set1(c)).NextMem(-1);
        if (around.Count() != 2 || vrIsAtomInRing(mol, x) || mol.GetAtom(x)->GetCharge() != 0 ||
            ElementOf(mol, far) != 7 || Order(mol, x, far) != 1 || mol.GetAtom(far)->GetCharge() != 0 ||
            vrIsAtomInRing(mol, far) || HydrogenCount(mol, far) < 1)
            return false;
        const vrSet beyond = HeavyNeighbours(mol, far) - Set1(x);
        for (int y = beyond.NextMem(-1); y >= 0; y = beyond.NextMem(y))
            if (ElementOf(mol, y) != 6 || Order(mol, far, y) != 1)
                return false;
        ++hydrazone;
    }
    return hydrazone == 1 && amino == 1;
}

// Whether the nitrogen n is the C=N nitrogen of such an amidrazone carbon on a chain.
bool IsAmidrazoneImineNitrogen(const vrMolecule& mol, int n)
{
    const vrSet around = HeavyNeighbours(mol, n);
    for (int c = around.NextMem(-1); c >= 0; c = around.NextMem(c))
        if (ElementOf(mol, c) == 6 && Order(mol, n, c) == 2 && !vrIsAtomInRing(mol, c) &&
            mol.GetAtom(c)->GetCharge() == 0 && HeavyNeighbours(mol, c).Count() == 3 &&
            IsAmidrazoneCarbonOnChain(mol, c, HeavyNeighbours(mol, c)))
            return true;
    return false;
}

// Whether the nitrogen n is either nitrogen of the hydrazone on such an amidrazone carbon.
bool OnAmidrazoneCarbonOnChain(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n))
        return false;
    if (IsAmidrazoneImineNitrogen(mol, n))
        return true;
    const vrSet around = HeavyNeighbours(mol, n);
    for (int x = around.NextMem(-1); x >= 0; x = around.NextMem(x))
        if (ElementOf(mol, x) == 7 && Order(mol, n, x) == 1 && IsAmidrazoneImineNitrogen(mol, x))
            return true;
    return false;
}

// The carbon of a carbodiimide, N=C=N, both nitrogens uncharged, outside rings and carrying a
// carbon group or hydrogen.
bool IsCarbodiimideCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    if (heavy.Count() != 2)
        return false;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        if (!IsCarbonGroupNitrogenOn(mol, c, x, 2))
            return false;
    return true;
}

// The carbon of an amidoxime, -C(=N-OH)NH2 on one carbon, outside rings, its amino nitrogen bare
// or holding carbon groups only.
bool IsAmidoximeCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    if (heavy.Count() != 3)
        return false;
    int oxime = 0, amino = 0, carbons = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int order = Order(mol, c, x);
        if (ElementOf(mol, x) == 6 && order == 1) {
            ++carbons;
        } else if (ElementOf(mol, x) == 7 && order == 2 && !vrIsAtomInRing(mol, x) &&
                   mol.GetAtom(x)->GetCharge() == 0) {
            const vrSet around = HeavyNeighbours(mol, x) - Set1(c);
            const int o = around.Count() == 1 ? around.NextMem(-1) : -1;
            if (o < 0 || ElementOf(mol, o) != 8 || HeavyNeighbours(mol, o).Count() != 1 || HydrogenCount(mol, o) != 1 ||
                mol.GetAtom(o)->GetCharge() != 0)
                return false;
            ++oxime;
        } else if (IsCarbonGroupNitrogenOn(mol, c, x, 1)) {
            ++amino;
        } else {
            return false;
        }
    }
    return oxime == 1 && amino == 1 && carbons == 1;
}

// The carbon of a carbamimidoyl group, -C(=NH)NH2 on one carbon, outside rings.
bool IsCarbamimidoylCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    int imino = 0, amino = 0, carbons = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int order = Order(mol, c, x);
        const bool terminal = HeavyNeighbours(mol, x).Count() == 1 && mol.GetAtom(x)->GetCharge() == 0;
        if (ElementOf(mol, x) == 7 && terminal && order == 2 && HydrogenCount(mol, x) == 1)
            ++imino;
        else if (ElementOf(mol, x) == 7 && terminal && order == 1 && HydrogenCount(mol, x) == 2)
            ++amino;
        else if (ElementOf(mol, x) == 6 && order == 1)
            ++carbons;
    }
    return imino == 1 && amino == 1 && carbons == 1 && heavy.Count() == 3;
}

bool HasDoubleOxygen(const vrMolecule& mol, int c);
bool IsHydrocarbonGroup(const vrMolecule& mol, const vrSet& atoms);

// The name of the group that begins at g on the atom `from` of the group `self`, and its letters
// for the alphabetical order: in marks where it holds prefixes, locants or marks of its own
// ("benzylidene", "(3,4,5-trimethoxybenzylidene)"); false where it has no name.
bool LinkedGroupWord(SNNamedObjectSubstituent* self, const vrMolecule& mol, int g, int from, std::string& word,
                     std::string* letters = nullptr)
{
    vrSet barrier;
    barrier.SetMem(from);
    std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(self, g, barrier, SNFindBond(mol, from, g)));
    auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
    if (!group)
        return false;
    const std::string groupName = group->GetStructureName(false, nullptr, nullptr, nullptr);
    if (groupName.empty() || groupName[0] == '%')
        return false;
    const bool enclose = group->HasSubstituents() || groupName.find_first_of("-0123456789(") != std::string::npos;
    word = enclose ? "(" + groupName + ")" : groupName;
    if (letters)
        *letters = SNLettersOfCompoundPrefix(groupName);
    return true;
}

// The group on the nitrogen x of the carbon c through its other bond: -1 where there is none, the
// carbon of a cyano group or of a group of carbon, hydrogen and halogens only, -2 for any other.
int AmidineNitrogenGroupOf(const vrMolecule& mol, int c, int x)
{
    const vrSet around = HeavyNeighbours(mol, x);
    if (around.Count() == 1)
        return -1;
    if (around.Count() != 2)
        return -2;
    const int g = (around - Set1(c)).NextMem(-1);
    if (ElementOf(mol, g) != 6 || Order(mol, x, g) != 1 || mol.GetAtom(g)->GetCharge() != 0)
        return -2;
    const vrSet beyond = HeavyNeighbours(mol, g);
    if (beyond.Count() == 2) {
        const int end = (beyond - Set1(x)).NextMem(-1);
        if (ElementOf(mol, end) == 7 && Order(mol, g, end) == 3 && HeavyNeighbours(mol, end).Count() == 1)
            return g;
    }
    vrSet barrier;
    barrier.SetMem(x);
    const vrSet atoms = vrPath_AA(mol, g, barrier);
    return atoms.IsMem(c) || !IsHydrocarbonGroup(mol, atoms) ? -2 : g;
}

// The carbon of an isothiourea's S-ester C(=N-R)(-NH-R')-S- outside rings with a cyano or plain
// carbon group on at least one nitrogen, the sulfur a link to a carbon (or, with `cutSulfur`, the
// group's end): its imino and amino nitrogens, or false. Beside a senior group it is the
// substituted carbamimidoylsulfanyl prefix ("((N'-cyano-N-phenylcarbamimidoyl)sulfanyl)").
bool IsSubstitutedCarbamimidoylSulfanylCarbon(const vrMolecule& mol, int c, bool cutSulfur, int* iminoOut = nullptr,
                                              int* aminoOut = nullptr)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    int sulfur = -1, imino = -1, amino = -1;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (mol.GetAtom(x)->GetCharge() != 0 || vrIsAtomInRing(mol, x))
            return false;
        if (ElementOf(mol, x) == 16 && Order(mol, c, x) == 1 && vrValence(mol, x) == 2)
            sulfur = x;
        else if (ElementOf(mol, x) == 7 && Order(mol, c, x) == 2)
            imino = x;
        else if (ElementOf(mol, x) == 7 && Order(mol, c, x) == 1 && vrValence(mol, x) == 3 &&
                 HydrogenCount(mol, x) >= 1)
            amino = x;
        else
            return false;
    }
    if ((sulfur < 0 && !cutSulfur) || imino < 0 || amino < 0 || heavy.Count() != (sulfur < 0 ? 2 : 3))
        return false;
    if (sulfur >= 0) {
        const vrSet around = HeavyNeighbours(mol, sulfur);
        const int link = (around - Set1(c)).NextMem(-1);
        if (around.Count() != (cutSulfur ? 1 : 2) || (!cutSulfur && ElementOf(mol, link) != 6))
            return false;
    }
    const int onImino = AmidineNitrogenGroupOf(mol, c, imino), onAmino = AmidineNitrogenGroupOf(mol, c, amino);
    if (onImino == -2 || onAmino == -2 || (onImino < 0 && onAmino < 0))
        return false;
    if (iminoOut)
        *iminoOut = imino;
    if (aminoOut)
        *aminoOut = amino;
    return true;
}

// Whether the carbon is such an isothiourea's centre or the cyano carbon on one of its nitrogens.
bool IsOnSubstitutedCarbamimidoylSulfanyl(const vrMolecule& mol, int a)
{
    // Most carbons are passed over here, before the sets are built.
    int nitrogens = 0;
    for (int k = 0; k < vrNatch(mol, a); ++k)
        nitrogens += ElementOf(mol, vrAatch(mol, a, k)) == 7 ? 1 : 0;
    if (nitrogens == 0)
        return false;
    if (nitrogens >= 2 && IsSubstitutedCarbamimidoylSulfanylCarbon(mol, a, false))
        return true;
    const vrSet heavy = HeavyNeighbours(mol, a);
    if (heavy.Count() != 2)
        return false;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) != 7 || Order(mol, a, x) != 1)
            continue;
        const vrSet around = HeavyNeighbours(mol, x);
        for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
            if (y != a && IsSubstitutedCarbamimidoylSulfanylCarbon(mol, y, false))
                return true;
    }
    return false;
}

// Whether the nitrogen n holds, besides the atom `except`, carbons alone on single bonds (or
// hydrogen), none an acyl carbon where `noAcyl`.
bool SNCarbonGroupsOnlyBeside(const vrMolecule& mol, int n, int except, bool noAcyl)
{
    const vrSet around = HeavyNeighbours(mol, n) - Set1(except);
    for (int z = around.NextMem(-1); z >= 0; z = around.NextMem(z))
        if (ElementOf(mol, z) != 6 || Order(mol, n, z) != 1 || (noAcyl && HasDoubleOxygen(mol, z)))
            return false;
    return true;
}

// The imino (C=N-C) and amino (carbon groups or hydrogen) nitrogens on the acyclic carbon c,
// all acyclic and uncharged, their carbons on single bonds (no acyl carbon where `noAcyl`);
// false where c holds any other heavy atom.
bool CountAmidineNitrogensOf(const vrMolecule& mol, int c, bool noAcyl, int& imino, int& amino)
{
    imino = amino = 0;
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) != 7 || vrIsAtomInRing(mol, x) || mol.GetAtom(x)->GetCharge() != 0)
            return false;
        if (!SNCarbonGroupsOnlyBeside(mol, x, c, noAcyl))
            return false;
        if (Order(mol, c, x) == 2 && HeavyNeighbours(mol, x).Count() == 2)
            ++imino;
        else if (Order(mol, c, x) == 1 && vrValence(mol, x) == 3)
            ++amino;
        else
            return false;
    }
    return true;
}

// The CH of a formamidine beside a senior group, cited from its imino nitrogen as an
// (aminomethylidene)amino prefix ("((dimethylamino)methylidene)amino"): an acyclic CH with a
// C=N to an acyclic nitrogen that carries one carbon, and an acyclic amino nitrogen with carbon
// groups or hydrogen.
bool IsAminomethylideneAminoCarbon(const vrMolecule& mol, int c)
{
    int imino = 0, amino = 0;
    return ElementOf(mol, c) == 6 && HydrogenCount(mol, c) == 1 &&
        CountAmidineNitrogensOf(mol, c, false, imino, amino) && imino == 1 && amino == 1 &&
        HeavyNeighbours(mol, c).Count() == 2;
}

// The carbon of a guanidine drawn with its C=N to the substituted nitrogen, (H2N)2C=N-R, both
// amino nitrogens acyclic with carbon groups or hydrogen: beside a free acid, which outranks it,
// cited from the imino nitrogen as a (diaminomethylidene)amino prefix.
bool IsDiaminomethylideneAminoCarbon(const vrMolecule& mol, int c)
{
    int imino = 0, amino = 0;
    return vrNatch(mol, c) == 3 && CountAmidineNitrogensOf(mol, c, true, imino, amino) && imino == 1 && amino == 2;
}

// The carbon of a bare carbamimidoyl group, -C(=NH)NH2, on an acyclic amino nitrogen that holds
// carbon or hydrogen otherwise, or on a sulfide's sulfur: that nitrogen or sulfur, or -1. In a
// group's own molecule, where the sulfur's bond to the parent is cut, `cutSulfur` lets it end
// there.
int IsCarbamimidoylOnAmino(const vrMolecule& mol, int c, bool cutSulfur = false)
{
    if (ElementOf(mol, c) != 6 || vrNatch(mol, c) != 3 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return -1;
    // Most carbons are passed over here, before the sets below are built.
    int nitrogens = 0;
    for (int k = 0; k < 3; ++k)
        nitrogens += ElementOf(mol, vrAatch(mol, c, k)) == 7 ? 1 : 0;
    if (nitrogens < 2)
        return -1;
    const vrSet heavy = HeavyNeighbours(mol, c);
    int imino = 0, amino = 0, link = -1;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int order = Order(mol, c, x);
        if (ElementOf(mol, x) == 16 && order == 1 && mol.GetAtom(x)->GetCharge() == 0 && !vrIsAtomInRing(mol, x) &&
            HeavyNeighbours(mol, x).Count() == (cutSulfur ? 1 : 2) && link < 0) {
            link = x;
            continue;
        }
        if (ElementOf(mol, x) != 7 || mol.GetAtom(x)->GetCharge() != 0 || vrIsAtomInRing(mol, x))
            return -1;
        const bool terminal = HeavyNeighbours(mol, x).Count() == 1;
        if (terminal && order == 2 && HydrogenCount(mol, x) == 1)
            ++imino;
        else if (terminal && order == 1 && HydrogenCount(mol, x) == 2)
            ++amino;
        else if (!terminal && order == 1 && vrValence(mol, x) == 3)
            link = x;
    }
    if (imino != 1 || amino != 1 || link < 0 || heavy.Count() != 3)
        return -1;
    const vrSet around = HeavyNeighbours(mol, link);
    for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
        if (y != c && (ElementOf(mol, y) != 6 || Order(mol, link, y) != 1))
            return -1;
    return link;
}

// The far amino nitrogen of a carbamimidoyl carbon c entered from the amino nitrogen `from`,
// -C(=NH)-NH-: c acyclic and uncharged with a terminal =NH, both amino nitrogens acyclic,
// uncharged and on single bonds (the far one with its hydrogens; `from` may be a group's cut
// attachment); -1 for any other carbon.
int CarbamimidoylFarNitrogen(const vrMolecule& mol, int c, int from)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return -1;
    const vrSet heavy = HeavyNeighbours(mol, c);
    if (heavy.Count() != 3 || !heavy.IsMem(from))
        return -1;
    int imino = 0, far = -1;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) != 7 || mol.GetAtom(x)->GetCharge() != 0 || vrIsAtomInRing(mol, x))
            return -1;
        const int order = Order(mol, c, x);
        if (order == 2 && HeavyNeighbours(mol, x).Count() == 1 && HydrogenCount(mol, x) == 1)
            ++imino;
        else if (order == 1 && vrValence(mol, x) == 3 && x != from)
            far = x;
        else if (x != from || order != 1)
            return -1;
    }
    return imino == 1 ? far : -1;
}

// A carbon with a multiple bond to a heteroatom outside its own ring: an acyl, imidoyl or
// thioacyl carbon, whose group outranks or changes a chain of carbamimidoyl groups on it. A
// heteroaryl ring's own C=N does not count.
bool IsAcylOrImineCarbon(const vrMolecule& mol, int g)
{
    const vrSet beyond = HeavyNeighbours(mol, g);
    for (int y = beyond.NextMem(-1); y >= 0; y = beyond.NextMem(y))
        if (ElementOf(mol, y) != 6 && Order(mol, g, y) != 1 && !(vrIsAtomInRing(mol, g) && vrIsAtomInRing(mol, y)))
            return true;
    return false;
}

// The group on the far nitrogen of a carbamimidoyl carbon c entered from `from`: -1 where it is
// NH2, the group's carbon where it holds one carbon on a single bond (a plain group or another
// carbamimidoyl carbon, as in a biguanide), -2 for anything else. A plain group holds no acyl or
// imine carbon there, whose group would outrank or change the chain.
int CarbamimidoylChainGroup(const vrMolecule& mol, int c, int from, int* farOut = nullptr)
{
    const int far = CarbamimidoylFarNitrogen(mol, c, from);
    if (far < 0)
        return -2;
    if (farOut)
        *farOut = far;
    const vrSet around = HeavyNeighbours(mol, far) - Set1(c);
    if (around.Count() == 0)
        return -1;
    const int g = around.NextMem(-1);
    if (around.Count() != 1 || ElementOf(mol, g) != 6 || Order(mol, far, g) != 1 || mol.GetAtom(g)->GetCharge() != 0)
        return -2;
    if (CarbamimidoylFarNitrogen(mol, g, far) >= 0)
        return g;
    return IsAcylOrImineCarbon(mol, g) ? -2 : g;
}

// A carbon of a chain of carbamimidoyl groups between two amino nitrogens that hold carbon
// groups or hydrogen, -NH-C(=NH)-NH-R, R also -C(=NH)-NH-R' (a biguanide): beside the acid, ester
// or amide that outranks it the chain is an N-substituted carbamimidoyl word on the amino prefix
// ("((N-(N-(4-chlorophenyl)carbamimidoyl)carbamimidoyl)amino)"). Read from either end.
// An amidine carbon C(=N-R)(-NH-R')-X outside rings, R hydrogen or a carbon group, R' a carbon
// group that is no acyl or imine carbon, and X a carbon or an amino nitrogen with carbon groups
// alone (a guanidine): beside a senior acid, the "(1-iminoalkyl)amino" or "(carbamimidoyl)amino"
// prefix of the amino nitrogen's group ("3-((1-iminoethyl)amino)propanoic acid",
// "3-((N,N-dimethylcarbamimidoyl)amino)propanoic acid").
bool IsIminoalkylAminoCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrNatch(mol, c) != 3 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    int imino = 0, amino = 0, third = 0;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (ElementOf(mol, x) == 6 && order == 1) {
            ++third;
            continue;
        }
        if (ElementOf(mol, x) != 7 || vrIsAtomInRing(mol, x) || mol.GetAtom(x)->GetCharge() != 0 ||
            vrValence(mol, x) != 3)
            return false;
        const vrSet others = HeavyNeighbours(mol, x) - Set1(c);
        for (int g = others.NextMem(-1); g >= 0; g = others.NextMem(g))
            if (ElementOf(mol, g) != 6 || Order(mol, x, g) != 1 || IsAcylOrImineCarbon(mol, g))
                return false;
        if (order == 2 && others.Count() <= 1)
            ++imino;
        else if (order == 1 && others.Count() == 1 && HydrogenCount(mol, x) == 1 && amino == 0)
            ++amino;
        else if (order == 1 && others.Count() >= 1)
            ++third;
        else
            return false;
    }
    return imino == 1 && amino == 1 && third == 1;
}

bool IsCarbamimidoylChainCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrNatch(mol, c) != 3)
        return false;
    // Most carbons are passed over here, before the sets below are built.
    for (int k = 0; k < 3; ++k)
        if (ElementOf(mol, vrAatch(mol, c, k)) != 7)
            return false;
    if (vrIsAtomInRing(mol, c))
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    for (int from = heavy.NextMem(-1); from >= 0; from = heavy.NextMem(from)) {
        // The entry nitrogen holds the parent's carbon.
        const vrSet entry = HeavyNeighbours(mol, from) - Set1(c);
        const int e = entry.NextMem(-1);
        if (ElementOf(mol, from) != 7 || CarbamimidoylFarNitrogen(mol, c, from) < 0 || entry.Count() != 1 ||
            ElementOf(mol, e) != 6 || Order(mol, from, e) != 1 || IsAcylOrImineCarbon(mol, e))
            continue;
        for (int at = c, in = from, steps = 0; steps < 8; ++steps) {
            int far = -1;
            const int g = CarbamimidoylChainGroup(mol, at, in, &far);
            if (g == -2)
                break;
            if (g == -1 || CarbamimidoylFarNitrogen(mol, g, far) < 0)
                return true;
            at = g;
            in = far;
        }
    }
    return false;
}

// The word of the chain of carbamimidoyl groups entered at the carbon c from the amino nitrogen
// `from`: "carbamimidoyl" on NH2, else the far nitrogen's group with its N-locant in front
// ("N-phenylcarbamimidoyl", "N-(N-(4-chlorophenyl)carbamimidoyl)carbamimidoyl"). False where
// the chain or its end group has no such word.
bool CarbamimidoylChainWord(SNNamedObjectSubstituent* self, const vrMolecule& mol, int c, int from, std::string& word,
                            int depth = 0)
{
    int far = -1;
    const int g = depth < 8 ? CarbamimidoylChainGroup(mol, c, from, &far) : -2;
    if (g == -2)
        return false;
    if (g == -1) {
        word = "carbamimidoyl";
        return true;
    }
    std::string inner;
    if (CarbamimidoylFarNitrogen(mol, g, far) >= 0) {
        if (!CarbamimidoylChainWord(self, mol, g, far, inner, depth + 1))
            return false;
        if (inner != "carbamimidoyl")
            inner = "(" + inner + ")";
    } else if (!LinkedGroupWord(self, mol, g, far, inner)) {
        return false;
    }
    word = "<i>N</i>-" + inner + "carbamimidoyl";
    return true;
}

int OpenChainAcylNitrogen(const vrMolecule& mol, int c);

bool HasDoubleOxygen(const vrMolecule& mol, int c)
{
    const vrSet heavy = HeavyNeighbours(mol, c);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        if (ElementOf(mol, x) == 8 && Order(mol, c, x) == 2)
            return true;
    return false;
}

// Beside the carboxamides filed as the principal groups (which outrank them), an open-chain
// carbon with a doubly bonded oxygen, sulfur or nitrogen and two nitrogens on single bonds (a
// urea, thiourea or guanidine carbon), or an imine nitrogen, an amine nitrogen and a carbon (an
// amidine's), is a prefix of the amide's parent or of its nitrogen: "N-(morpholine-4-carbothioyl)",
// "1-(phenylcarbamoyl)", "N-(4-(amino(hydroxyimino)methyl)phenyl)".
// Not a urea on a ring nitrogen whose ring carries a carboxamide: the ring's dicarboxamide, with
// its N-locants, is not read back yet.
bool IsCarbamoylLikeBesideFiledCarboxamides(const vrMolecule& mol, int c)
{
    const int kind = SNAmideGroupsFiled::Kind();
    if ((kind != baseTypeCarboxylicAmide && kind != baseTypeCarboxylicHydrazide && kind != baseTypeChalcogenAmide) ||
        ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || vrNatch(mol, c) != 3)
        return false;
    int singleNitrogens = 0, carbons = 0, doubled = 0, chalcogen = 0, ringNitrogen = -1;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int e = ElementOf(mol, x);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (mol.GetAtom(x)->GetCharge() != 0)
            return false;
        if (e == 7 && order == 1) {
            ++singleNitrogens;
            if (vrIsAtomInRing(mol, x))
                ringNitrogen = x;
        } else if (e == 6 && order == 1) {
            ++carbons;
        } else if (order == 2 && (e == 7 || e == 8 || e == 16)) {
            ++doubled;
            chalcogen = e == 7 ? 0 : e;
        } else
            return false;
    }
    if (doubled != 1 || !(singleNitrogens == 2 || (singleNitrogens == 1 && carbons == 1 && chalcogen == 0)))
        return false;
    // Beside sulfonamides, only an amidine's carbon (the ureas there have roads of their own).
    if (kind == baseTypeChalcogenAmide && !(singleNitrogens == 1 && carbons == 1))
        return false;
    // Beside hydrazides, an acyl group on its nitrogen makes a carboxamide, which outranks them.
    for (int k = 0; kind == baseTypeCarboxylicHydrazide && k < vrNatch(mol, c); ++k)
        if (const int x = vrAatch(mol, c, k); ElementOf(mol, x) == 7)
            for (int j = 0; j < vrNatch(mol, x); ++j)
                if (const int y = vrAatch(mol, x, j); y != c && OpenChainAcylNitrogen(mol, y) == x)
                    return false;
    if (chalcogen == 8 && ringNitrogen >= 0) {
        const vrRingInfo* rings = vrGetRingInfo(mol);
        const int block = rings->GetAtomsRBlock(ringNitrogen);
        const vrSet amides = SNCarboxamideCarbons(mol);
        for (int a = amides.NextMem(-1); a >= 0; a = amides.NextMem(a))
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (const int y = vrAatch(mol, a, k); vrIsAtomInRing(mol, y) && rings->GetAtomsRBlock(y) == block)
                    return false;
    }
    return true;
}

// A urea's carbonyl carbon outside rings: a doubly bonded oxygen (a thiourea's sulfur where the
// chalcogen asked is 16) and two amine nitrogens holding carbon groups only.
bool IsUreaCarbon(const vrMolecule& mol, int c, int chalcogen = 8)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    if (heavy.Count() != 3)
        return false;
    int oxygens = 0, nitrogens = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int e = ElementOf(mol, x);
        if (e == chalcogen && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1) {
            ++oxygens;
        } else if (e == 7 && Order(mol, c, x) == 1 && !vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 &&
                   vrValence(mol, x) == 3) {
            const vrSet around = HeavyNeighbours(mol, x);
            for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
                if (ElementOf(mol, y) != 6 || Order(mol, x, y) != 1)
                    return false;
            ++nitrogens;
        }
    }
    return oxygens == 1 && nitrogens == 2;
}

// Only carbon, hydrogen and halogens: the groups a carbamoyl nitrogen may carry without another
// characteristic group that would compete for the parent.
bool IsHydrocarbonGroup(const vrMolecule& mol, const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (e != 1 && e != 6 && e != 9 && e != 17 && e != 35 && e != 53)
            return false;
    }
    return true;
}

// A group whose heteroatoms take no suffix and no prefix of their own beside the carbons': halogens,
// nitrile nitrogens (cyano) and uncharged ring heteroatoms (named by their ring), on carbons
// with no other multiple bond to a heteroatom. With `ringOxo`, the oxo groups of ring carbons
// too (a ring ketone, lactam or imide of the group is its oxo prefix); with `imines`, the
// nitrogens and hydroxy oxygen of an oxime or hydrazone outside rings, the hydrazone's far
// nitrogen on carbons only (its hydroxyimino or hydrazinylidene prefix).
bool IsGroupOfPrefixesOnly(const vrMolecule& mol, const vrSet& atoms, bool ringOxo = false, bool imines = false)
{
    auto isRingOxo = [&](int o) { return ringOxo && IsRingCarbonOxo(mol, o, 8); };
    // The hydroxy oxygen or far nitrogen on the imine nitrogen `n` of C=N-OH or C=N-NR2.
    auto imineEnd = [&](int n) {
        if (!imines || ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
            HeavyNeighbours(mol, n).Count() != 2 || vrValence(mol, n) != 3)
            return -1;
        int carbon = 0, end = -1;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int x = vrAatch(mol, n, k);
            if (ElementOf(mol, x) == 6 && Order(mol, n, x) == 2 && atoms.IsMem(x))
                ++carbon;
            else if (ElementOf(mol, x) == 8 && Order(mol, n, x) == 1 && HydrogenCount(mol, x) == 1 &&
                     HeavyNeighbours(mol, x).Count() == 1 && mol.GetAtom(x)->GetCharge() == 0)
                end = x;
            else if (ElementOf(mol, x) == 7 && Order(mol, n, x) == 1 && atoms.IsMem(x) && !vrIsAtomInRing(mol, x) &&
                     mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3 && [&] {
                         const vrSet around = HeavyNeighbours(mol, x);
                         for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
                             if (y != n && (ElementOf(mol, y) != 6 || HasDoubleOxygen(mol, y)))
                                 return false;
                         return true;
                     }())
                end = x;
        }
        return carbon == 1 ? end : -1;
    };
    auto isImineAtom = [&](int a) {
        if (imineEnd(a) >= 0)
            return true;
        const vrSet around = HeavyNeighbours(mol, a);
        for (int n = around.NextMem(-1); n >= 0; n = around.NextMem(n))
            if (imineEnd(n) == a)
                return true;
        return false;
    };
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (e == 1 || e == 9 || e == 17 || e == 35 || e == 53 || isRingOxo(a) || ((e == 7 || e == 8) && isImineAtom(a)))
            continue;
        if (mol.GetAtom(a)->GetCharge() != 0)
            return false;
        const vrSet heavy = HeavyNeighbours(mol, a);
        if (e == 7 && heavy.Count() == 1 && Order(mol, a, heavy.NextMem(-1)) == 3)
            continue;
        if ((e == 7 || e == 8 || e == 16) && vrIsAtomInRing(mol, a) && vrValence(mol, a) == (e == 7 ? 3 : 2)) {
            for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                if (!vrIsAtomInRing(mol, x) && !(e == 7 && ElementOf(mol, x) == 6 && Order(mol, a, x) == 1))
                    return false;
            continue;
        }
        if (e != 6)
            return false;
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
            if (ElementOf(mol, x) != 6 && Order(mol, a, x) != 1 &&
                !(vrIsAtomInRing(mol, x) && vrIsAtomInRing(mol, a)) &&
                !(ElementOf(mol, x) == 7 && HeavyNeighbours(mol, x).Count() == 1) && !isRingOxo(x) && imineEnd(x) < 0)
                return false;
    }
    return true;
}

// The group without its hydroxy, ether, sulfide and open-chain amine atoms between carbons on
// single bonds, which rank below an amide and are prefixes of the carbamoyl or sulfamoyl
// nitrogen's groups ("(2-hydroxy-1-phenylethyl)sulfamoyl", "(4-(diethylamino)phenyl)sulfamoyl").
vrSet WithoutAlcoholsAndEthers(const vrMolecule& mol, const vrSet& atoms)
{
    vrSet rest = atoms;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (mol.GetAtom(a)->GetCharge() != 0 ||
            !(((e == 8 || e == 16) && vrValence(mol, a) == 2) ||
              (e == 7 && vrValence(mol, a) == 3 && !vrIsAtomInRing(mol, a))))
            continue;
        bool carbons = true;
        for (int k = 0; k < vrNatch(mol, a) && carbons; ++k)
            carbons = ElementOf(mol, vrAatch(mol, a, k)) == 1 ||
                (ElementOf(mol, vrAatch(mol, a, k)) == 6 && SNBondOrder(mol, vrBatch(mol, a, k)) == 1 &&
                 !HasDoubleOxygen(mol, vrAatch(mol, a, k)));
        if (carbons)
            rest.SetMem(a, false);
    }
    return rest;
}

// The NH2 nitrogen on the amide nitrogen `n` of a sulfonyl group `s`, when `n` holds nothing
// else: the far end of a hydrazinylsulfonyl prefix. -1 otherwise.
int SulfonohydrazideEnd(const vrMolecule& mol, int s, int n)
{
    const vrSet around = HeavyNeighbours(mol, n);
    if (around.Count() != 2 || HydrogenCount(mol, n) != 1)
        return -1;
    const int y = (around - Set1(s)).NextMem(-1);
    if (y < 0 || ElementOf(mol, y) != 7 || Order(mol, n, y) != 1 || vrIsAtomInRing(mol, y) ||
        mol.GetAtom(y)->GetCharge() != 0 || HeavyNeighbours(mol, y).Count() != 1 || HydrogenCount(mol, y) != 2)
        return -1;
    return y;
}

// A ring nitrogen of no hydrogen on the NH of a sulfamoyl group: the ring's yl group before
// "sulfamoyl" ("morpholinosulfamoyl", "(4H-1,2,4-triazol-4-yl)sulfamoyl").
bool IsRingNitrogenOnSulfamoylNH(const vrMolecule& mol, int n, int y)
{
    return ElementOf(mol, y) == 7 && Order(mol, n, y) == 1 && HydrogenCount(mol, n) == 1 &&
        HeavyNeighbours(mol, n).Count() == 2 && vrIsAtomInRing(mol, y) && IsParentHeteroatom(mol, y) &&
        mol.GetAtom(y)->GetCharge() == 0 && HydrogenCount(mol, y) == 0 && HeavyNeighbours(mol, y).Count() == 3;
}

bool HasCarboxylicAcidFamily(const vrMolecule& mol, bool freeOnly, int skip = -1);

// A sulfamide's sulfur outside rings between the open-chain amine nitrogen `n` and a second one,
// two oxo atoms besides, both nitrogens holding hydrogens or plain carbon groups only.
bool IsSulfamideOnAmine(const vrMolecule& mol, int n, int s)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 ||
        ElementOf(mol, n) != 7 || Order(mol, s, n) != 1)
        return false;
    int oxo = 0, nitrogens = 0;
    const vrSet heavy = HeavyNeighbours(mol, s);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) == 8 && Order(mol, s, x) == 2 && HeavyNeighbours(mol, x).Count() == 1 &&
            mol.GetAtom(x)->GetCharge() == 0) {
            ++oxo;
            continue;
        }
        if (ElementOf(mol, x) != 7 || Order(mol, s, x) != 1 || vrIsAtomInRing(mol, x) ||
            mol.GetAtom(x)->GetCharge() != 0 || vrValence(mol, x) != 3)
            return false;
        const vrSet around = HeavyNeighbours(mol, x);
        for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
            if (y != s && (ElementOf(mol, y) != 6 || Order(mol, x, y) != 1 || !IsPlainHydrazineCarbon(mol, y, x, 1)))
                return false;
        ++nitrogens;
    }
    return oxo == 2 && nitrogens == 2 && heavy.Count() == vrNatch(mol, s);
}

// Such a sulfamide beside a carboxylic acid, ester or amide, which outrank it: `n`'s sulfamoyl
// group ("4-(sulfamoylamino)benzoic acid").
bool IsSulfamideOnAminePrefix(const vrMolecule& mol, int n, int s)
{
    return IsSulfamideOnAmine(mol, n, s) && HasCarboxylicAcidFamily(mol, false);
}

// A sulfenamide's sulfur on the amine nitrogen `n`: uncharged, divalent, outside rings, its other
// arm a carbon on a single bond.
bool SulfenylOnAmino(const vrMolecule& mol, int s, int n)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 ||
        vrValence(mol, s) != 2 || HeavyNeighbours(mol, s).Count() != 2 || Order(mol, s, n) != 1)
        return false;
    const int far = vrOtherAtom(mol, s, n, nullptr);
    return far >= 0 && ElementOf(mol, far) == 6 && Order(mol, s, far) == 1;
}

bool IsHeteroGroupOfCarbamoylPrefix(const vrMolecule& mol, int nitrogen, int x);

// A sulfonyl group on one carbon outside rings: two oxo atoms and, as its fourth arm, a hydroxy
// oxygen (sulfo), an amine nitrogen with hydrocarbon bonds only (sulfamoyl) or the NH of an
// unsubstituted hydrazide (hydrazinylsulfonyl). Answers that arm, or -1. The amine nitrogen may
// hold a second sulfonyl group, the disulfonylimide's, its N-prefix ("(methanesulfonyl)sulfamoyl").
int SulfonylPrefixArm(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0)
        return -1;
    int carbons = 0, oxo = 0, arm = -1;
    const vrSet heavy = HeavyNeighbours(mol, s);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int e = ElementOf(mol, x);
        const int order = Order(mol, s, x);
        const bool lone = HeavyNeighbours(mol, x).Count() == 1 && mol.GetAtom(x)->GetCharge() == 0;
        if (e == 6 && order == 1) {
            ++carbons;
        } else if (e == 8 && order == 2 && lone) {
            ++oxo;
        } else if (arm < 0 && e == 8 && order == 1 && lone && HydrogenCount(mol, x) == 1) {
            arm = x;
        } else if (arm < 0 && e == 7 && order == 1 && mol.GetAtom(x)->GetCharge() == 0 && !vrIsAtomInRing(mol, x) &&
                   vrValence(mol, x) == 3) {
            const vrSet around = HeavyNeighbours(mol, x);
            for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
                if (y != s && (ElementOf(mol, y) != 6 || Order(mol, x, y) != 1) && SulfonohydrazideEnd(mol, s, x) < 0 &&
                    !IsRingNitrogenOnSulfamoylNH(mol, x, y) &&
                    !(ElementOf(mol, y) == 16 && IsHeteroGroupOfCarbamoylPrefix(mol, x, y)))
                    return -1;
            arm = x;
        } else {
            return -1;
        }
    }
    return carbons == 1 && oxo == 2 ? arm : -1;
}

// The group without its sulfamoyl groups, each with an acyl group its nitrogen may hold
// ("(4-(acetylsulfamoyl)phenyl)"): what is left must be of the kind the caller asks.
vrSet WithoutSulfamoylGroups(const vrMolecule& mol, const vrSet& atoms)
{
    vrSet rest = atoms;
    for (int s = atoms.NextMem(-1); s >= 0; s = atoms.NextMem(s)) {
        const int arm = ElementOf(mol, s) == 16 ? SulfonylPrefixArm(mol, s) : -1;
        if (arm < 0 || ElementOf(mol, arm) != 7 || !atoms.IsMem(arm))
            continue;
        rest -= HeavyNeighbours(mol, s) - atoms;
        rest.SetMem(s, false);
        for (int x = HeavyNeighbours(mol, s).NextMem(-1); x >= 0; x = HeavyNeighbours(mol, s).NextMem(x))
            if (ElementOf(mol, x) == 8)
                rest.SetMem(x, false);
        rest.SetMem(arm, false);
        const vrSet around = HeavyNeighbours(mol, arm);
        for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y)) {
            if (y == s || !HasDoubleOxygen(mol, y) || !IsAcylCarbonOfAmide(mol, y, arm))
                continue;
            const vrSet acyl = vrPath_AA(mol, y, Set1(arm));
            if (!IsHydrocarbonGroup(mol, acyl - Set1(y) - (HeavyNeighbours(mol, y) - Set1(arm))))
                return atoms;
            rest -= acyl;
        }
    }
    return rest;
}

// The group without the ester and sulfone groups that a senior free acid makes prefixes of the
// carbamoyl nitrogen's groups ("(2-(methoxycarbonyl)phenyl)carbamoyl",
// "(6-(methanesulfonyl)-1,3-benzothiazol-2-yl)carbamoyl"): an open-chain C(=O)-O-C between
// carbons or on a ring nitrogen ("(1-(ethoxycarbonyl)piperidin-4-yl)carbamoyl"), and an open-chain
// SO2 between two carbons.
vrSet WithoutEstersAndSulfonesBesideAcid(const vrMolecule& mol, const vrSet& atoms)
{
    vrSet rest = atoms;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if ((e != 6 && e != 16) || vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetCharge() != 0)
            continue;
        const vrSet heavy = HeavyNeighbours(mol, a);
        int oxo = 0, ether = -1, carbons = 0, ringNitrogen = -1;
        bool plain = true;
        for (int x = heavy.NextMem(-1); x >= 0 && plain; x = heavy.NextMem(x)) {
            const int ex = ElementOf(mol, x);
            if (ex == 8 && Order(mol, a, x) == 2 && vrNatch(mol, x) == 1)
                ++oxo;
            else if (ex == 8 && e == 6 && ether < 0 && Order(mol, a, x) == 1 && !vrIsAtomInRing(mol, x) &&
                     mol.GetAtom(x)->GetCharge() == 0 && HeavyNeighbours(mol, x).Count() == 2 &&
                     ElementOf(mol, (HeavyNeighbours(mol, x) - Set1(a)).NextMem(-1)) == 6)
                ether = x;
            else if (ex == 6 && Order(mol, a, x) == 1)
                ++carbons;
            else if (ex == 7 && ringNitrogen < 0 && Order(mol, a, x) == 1 && vrIsAtomInRing(mol, x) &&
                     mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3)
                ringNitrogen = x;
            else
                plain = false;
        }
        const bool ester = e == 6 && plain && oxo == 1 && ether >= 0 && carbons + (ringNitrogen >= 0 ? 1 : 0) == 1 &&
            heavy.Count() == 3;
        // A sulfonyl group between a carbon and a ring nitrogen is the ring's sulfonyl prefix
        // ("morpholinosulfonyl").
        const bool sulfone = e == 16 && plain && oxo == 2 && carbons + (ringNitrogen >= 0 ? 1 : 0) == 2 &&
            carbons >= 1 && vrValence(mol, a) == 6;
        if (!ester && !sulfone)
            continue;
        rest.SetMem(a, false);
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
            if (ElementOf(mol, x) == 8 || (sulfone && x == ringNitrogen))
                rest.SetMem(x, false);
    }
    return rest;
}

// One sulfur of an open-chain disulfide between two carbons, C-S-S-C.
bool IsDisulfideSulfur(const vrMolecule& mol, int s)
{
    auto arm = [&](int atom, int& partner) {
        if (ElementOf(mol, atom) != 16 || vrIsAtomInRing(mol, atom) || mol.GetAtom(atom)->GetCharge() != 0 ||
            vrNatch(mol, atom) != 2 || vrValence(mol, atom) != 2)
            return false;
        int carbons = 0;
        partner = -1;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, atom, k);
            if (SNBondOrder(mol, vrBatch(mol, atom, k)) != 1)
                return false;
            if (ElementOf(mol, x) == 6)
                ++carbons;
            else if (ElementOf(mol, x) == 16)
                partner = x;
        }
        return carbons == 1 && partner >= 0;
    };
    int partner = -1, back = -1;
    return arm(s, partner) && arm(partner, back) && back == s;
}

// The sulfurs, from the end nearest `s`, of the open chain C-S-S-S-C or C-S-S-S-S-C that holds
// s, else empty: each sulfur on two single bonds, the end ones on a carbon.
std::vector<int> PolysulfaneChain(const vrMolecule& mol, int s)
{
    auto plain = [&](int atom) {
        if (ElementOf(mol, atom) != 16 || vrIsAtomInRing(mol, atom) || mol.GetAtom(atom)->GetCharge() != 0 ||
            vrNatch(mol, atom) != 2 || vrValence(mol, atom) != 2)
            return false;
        for (int k = 0; k < 2; ++k)
            if (SNBondOrder(mol, vrBatch(mol, atom, k)) != 1)
                return false;
        return true;
    };
    if (!plain(s))
        return {};
    // Walk to one end, then along the chain to the other.
    int from = -1, at = s;
    for (int steps = 0; steps < 5; ++steps) {
        int next = -1;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, at, k);
            if (x != from && ElementOf(mol, x) == 16)
                next = x;
        }
        if (next < 0 || !plain(next))
            break;
        from = at;
        at = next;
    }
    std::vector<int> chain{at};
    from = -1;
    for (int steps = 0; steps < 5; ++steps) {
        int next = -1;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, chain.back(), k);
            if (x != from && ElementOf(mol, x) == 16)
                next = x;
        }
        if (next < 0 || !plain(next))
            break;
        from = chain.back();
        chain.push_back(next);
    }
    if (chain.size() < 3 || chain.size() > 4)
        return {};
    auto onCarbon = [&](int end, int inner) {
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, end, k);
            if (x != inner)
                return ElementOf(mol, x) == 6;
        }
        return false;
    };
    if (!onCarbon(chain.front(), chain[1]) || !onCarbon(chain.back(), chain[chain.size() - 2]))
        return {};
    if (std::find(chain.begin(), chain.end(), s) - chain.begin() >= static_cast<long>(chain.size() + 1) / 2)
        std::reverse(chain.begin(), chain.end());
    return chain;
}

// The oxygen of an open-chain sulfenate ester C-S-O-C when s is its sulfur, else -1: the two
// carbon groups are named as an ether's are, with the sulfur and oxygen as one compound prefix
// ("((methylsulfanyl)oxy)", "(methoxysulfanyl)").
int SulfenateEsterOxygen(const vrMolecule& mol, int s)
{
    auto plain = [&](int atom) {
        return !vrIsAtomInRing(mol, atom) && mol.GetAtom(atom)->GetCharge() == 0 &&
            HeavyNeighbours(mol, atom).Count() == 2 && HydrogenCount(mol, atom) == 0 && vrValence(mol, atom) == 2 &&
            mol.GetAtom(atom)->GetMassNumber() == 0;
    };
    if (ElementOf(mol, s) != 16 || !plain(s))
        return -1;
    int oxygen = -1, carbons = 0;
    const vrSet heavy = HeavyNeighbours(mol, s);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        if (ElementOf(mol, x) == 6)
            ++carbons;
        else if (ElementOf(mol, x) == 8 && plain(x))
            oxygen = x;
    if (carbons != 1 || oxygen < 0)
        return -1;
    const vrSet beyond = HeavyNeighbours(mol, oxygen);
    for (int y = beyond.NextMem(-1); y >= 0; y = beyond.NextMem(y))
        if (y != s && ElementOf(mol, y) != 6)
            return -1;
    return oxygen;
}

// An open-chain sulfoxide or sulfone sulfur between two carbons or between a carbon and a ring
// nitrogen ("1-(methanesulfonyl)piperidine", "4-(benzenesulfinyl)morpholine"): a sulfinyl or
// sulfonyl prefix.
// The ester oxygen of a hydrogen sulfate ester C-O-SO2-OH outside rings when s is its sulfur, else
// -1: beside a free carboxylic acid, which outranks it, the "(sulfooxy)" prefix of the carbon.
int SulfooxyEsterOxygen(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 ||
        HeavyNeighbours(mol, s).Count() != 4 || HydrogenCount(mol, s) != 0)
        return -1;
    int oxo = 0, hydroxy = 0, ester = -1;
    const vrSet heavy = HeavyNeighbours(mol, s);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const vrSet around = HeavyNeighbours(mol, x);
        if (ElementOf(mol, x) != 8 || mol.GetAtom(x)->GetCharge() != 0 || mol.GetAtom(x)->GetMassNumber() != 0)
            return -1;
        if (Order(mol, s, x) == 2 && around.Count() == 1)
            ++oxo;
        else if (Order(mol, s, x) == 1 && around.Count() == 1 && HydrogenCount(mol, x) == 1)
            ++hydroxy;
        else if (Order(mol, s, x) == 1 && around.Count() == 2 && !vrIsAtomInRing(mol, x) && ester < 0 &&
                 ElementOf(mol, (around - Set1(s)).NextMem(-1)) == 6)
            ester = x;
        else
            return -1;
    }
    return oxo == 2 && hydroxy == 1 ? ester : -1;
}

// A sulfur other than `own` with an uncharged hydroxy group beside an oxo oxygen: a free
// sulfonic or sulfinic acid group.
bool OtherFreeSulfurAcid(const vrMolecule& mol, int own)
{
    for (int s = 0; s < mol.GetNA(); ++s) {
        if (s == own || ElementOf(mol, s) != 16)
            continue;
        bool hydroxy = false, oxo = false;
        for (int k = 0; k < vrNatch(mol, s); ++k) {
            const int x = vrAatch(mol, s, k);
            if (ElementOf(mol, x) != 8 || mol.GetAtom(x)->GetCharge() != 0 || vrNatch(mol, x) != 1)
                continue;
            const int order = SNBondOrder(mol, vrBatch(mol, s, k));
            hydroxy = hydroxy || order == 1;
            oxo = oxo || order == 2;
        }
        if (hydroxy && oxo)
            return true;
    }
    return false;
}

bool SulfinylOrSulfonylLink(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0)
        return false;
    int carbons = 0, oxo = 0, ringNitrogens = 0;
    const vrSet heavy = HeavyNeighbours(mol, s);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) == 6 && Order(mol, s, x) == 1)
            ++carbons;
        else if (ElementOf(mol, x) == 7 && Order(mol, s, x) == 1 && vrIsAtomInRing(mol, x) &&
                 (mol.GetAtom(x)->GetCharge() == 0 || (mol.GetAtom(x)->GetCharge() == 1 && vrValence(mol, x) == 4)) &&
                 IsParentHeteroatom(mol, x))
            // A ring ammonium nitrogen takes the sulfonyl group as its cation's prefix
            // ("4-(benzenesulfonyl)morpholin-4-ium"), as it takes an acyl group.
            ++ringNitrogens;
        else if (ElementOf(mol, x) == 8 && Order(mol, s, x) == 2 && HeavyNeighbours(mol, x).Count() == 1 &&
                 mol.GetAtom(x)->GetCharge() == 0)
            ++oxo;
        else
            return false;
    }
    return heavy.Count() == vrNatch(mol, s) &&
        ((carbons == 2 && (oxo == 1 || oxo == 2)) || (carbons == 1 && ringNitrogens == 1 && (oxo == 1 || oxo == 2)) ||
         (carbons == 0 && ringNitrogens == 2 && oxo == 2));
}

// Whether a carboxylic acid (free when freeOnly) or, otherwise, also one of its esters, halides
// or amides stands outside the parent: the groups that outrank sulfonic acids and sulfonamides.
bool HasCarboxylicAcidFamily(const vrMolecule& mol, bool freeOnly, int skip)
{
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (c == skip || ElementOf(mol, c) != 6 || IsUreaCarbon(mol, c))
            continue;
        const vrSet heavy = HeavyNeighbours(mol, c);
        bool oxo = false, other = false;
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
            const int e = ElementOf(mol, x);
            const int order = Order(mol, c, x);
            if (e == 8 && order == 2 && !oxo)
                oxo = true;
            else if (order == 1 && !IsParentHeteroatom(mol, x) &&
                     (freeOnly ? e == 8 && HydrogenCount(mol, x) == 1
                               : e == 8 || e == 7 || e == 9 || e == 17 || e == 35 || e == 53))
                other = true;
        }
        if (oxo && other)
            return true;
    }
    return false;
}

// The whole molecule a group of it belongs to.
const vrMolecule& WholeMoleculeOfGroup(const SNNamedObject& group)
{
    const SNNamedObject* level = &group;
    while (level->IsSubstituent() && level->GetParent())
        level = level->GetParent();
    return level->GetMolecule();
}

// A sulfonate ester C-S(=O)(=O)-O-C on carbons outside rings' own atoms, where a carboxylic acid,
// anhydride or ester outranks it: a (sulfonyl)oxy prefix ("2-((methanesulfonyl)oxy)benzoic
// acid").
bool SulfonateEsterBesideSeniorEster(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 || vrNatch(mol, s) != 4)
        return false;
    int carbons = 0, oxo = 0, esters = 0;
    const vrSet heavy = HeavyNeighbours(mol, s);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int e = ElementOf(mol, x);
        const int order = Order(mol, s, x);
        if (e == 6 && order == 1) {
            ++carbons;
        } else if (e == 8 && order == 2 && HeavyNeighbours(mol, x).Count() == 1 && mol.GetAtom(x)->GetCharge() == 0) {
            ++oxo;
        } else if (e == 8 && order == 1 && !vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 &&
                   HeavyNeighbours(mol, x).Count() == 2) {
            const int c = vrOtherAtom(mol, x, s, nullptr);
            if (c < 0 || ElementOf(mol, c) != 6 || Order(mol, x, c) != 1 || HasDoubleOxygen(mol, c))
                return false;
            ++esters;
        } else {
            return false;
        }
    }
    if (carbons != 1 || oxo != 2 || esters != 1)
        return false;
    // The senior group: a carboxy carbon with its oxo atom and a hydroxy or ester oxygen, a
    // cation ("1,1-dimethyl-3-((methanesulfonyl)oxy)piperidin-1-ium") or a sulfur or phosphorus
    // acid ("2-((methanesulfonyl)oxy)ethyl hydrogen sulfate").
    if (SNHoldsCation(mol) || SNHoldsSulfurOrPhosphorusEster(mol, true))
        return true;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || IsUreaCarbon(mol, c) || !HasDoubleOxygen(mol, c))
            continue;
        const vrSet around = HeavyNeighbours(mol, c);
        for (int x = around.NextMem(-1); x >= 0; x = around.NextMem(x))
            if (ElementOf(mol, x) == 8 && Order(mol, c, x) == 1 && !IsParentHeteroatom(mol, x) &&
                mol.GetAtom(x)->GetCharge() == 0)
                return true;
    }
    return false;
}

// A sulfonyl halide C-S(=O)(=O)-X outside rings where a carboxylic acid, anhydride, ester or acid
// halide outranks it, or a cation: a halosulfonyl prefix ("4-(chlorosulfonyl)benzoic acid"). Answers the
// halogen's element, or 0.
int SulfonylHalideBesideSeniorGroup(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 || vrNatch(mol, s) != 4)
        return 0;
    int carbons = 0, oxo = 0, halogen = 0;
    const vrSet heavy = HeavyNeighbours(mol, s);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int e = ElementOf(mol, x);
        const int order = Order(mol, s, x);
        if (e == 6 && order == 1)
            ++carbons;
        else if (e == 8 && order == 2 && HeavyNeighbours(mol, x).Count() == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++oxo;
        else if ((e == 9 || e == 17 || e == 35) && order == 1 && halogen == 0 && mol.GetAtom(x)->GetCharge() == 0)
            halogen = e;
        else
            return 0;
    }
    if (carbons != 1 || oxo != 2 || halogen == 0)
        return 0;
    // A cation outranks it as well, and so does an ester of a sulfur or phosphorus acid.
    if (SNHoldsCation(mol) || SNHoldsSulfurOrPhosphorusEster(mol))
        return halogen;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || IsUreaCarbon(mol, c) || !HasDoubleOxygen(mol, c))
            continue;
        const vrSet around = HeavyNeighbours(mol, c);
        for (int x = around.NextMem(-1); x >= 0; x = around.NextMem(x)) {
            const int e = ElementOf(mol, x);
            if (Order(mol, c, x) == 1 && !IsParentHeteroatom(mol, x) && mol.GetAtom(x)->GetCharge() == 0 &&
                (e == 8 || e == 9 || e == 17 || e == 35 || e == 53))
                return halogen;
        }
    }
    return 0;
}

}  // namespace

// A nitrogen of a diazo group drawn C=[N+]=[N-] on a carbon outside unsaturated rings: its
// "diazo" prefix.
bool IsDiazoNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n))
        return false;
    int middle = mol.GetAtom(n)->GetCharge() == 1 ? n : -1;
    if (middle < 0 && mol.GetAtom(n)->GetCharge() == -1 && vrNatch(mol, n) == 1)
        middle = vrAatch(mol, n, 0);
    if (middle < 0 || ElementOf(mol, middle) != 7 || mol.GetAtom(middle)->GetCharge() != 1 || vrNatch(mol, middle) != 2)
        return false;
    int carbon = -1, end = -1;
    for (int i = 0; i < 2; ++i) {
        const int x = vrAatch(mol, middle, i);
        if (Order(mol, middle, x) != 2)
            return false;
        (ElementOf(mol, x) == 6 ? carbon : end) = x;
    }
    return carbon >= 0 && end >= 0 && ElementOf(mol, end) == 7 && mol.GetAtom(end)->GetCharge() == -1 &&
        vrNatch(mol, end) == 1 && HydrogenCount(mol, end) == 0 && mol.GetAtom(carbon)->GetCharge() == 0 &&
        !(vrIsAtomInRing(mol, carbon) && InUnsaturatedRing(mol, carbon));
}

// Whether a ring carbon shares a ring with a nitrogen cation not bonded to it.
static bool SNRingCationBesideOlate(const vrMolecule& mol, int c)
{
    const vrRingInfo* info = vrGetRingInfo(mol);
    for (int r = 0; r < info->GetNumRings(); ++r) {
        const vrSet& ring = info->GetRing(r).atoms;
        if (!ring.IsMem(c))
            continue;
        for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
            if (ElementOf(mol, a) == 7 && mol.GetAtom(a)->GetCharge() == 1 && !vrAlpha_AA(mol, c).IsMem(a))
                return true;
    }
    return false;
}

bool SNIsAlcoholateOxygen(const vrMolecule& mol, int o)
{
    if (ElementOf(mol, o) != 8 || mol.GetAtom(o)->GetCharge() != -1 || vrNatch(mol, o) != 1 || vrIsAtomInRing(mol, o))
        return false;
    const int carbon = vrAatch(mol, o, 0);
    if (ElementOf(mol, carbon) != 6 || mol.GetAtom(carbon)->GetCharge() != 0 || Order(mol, o, carbon) != 1)
        return false;
    // Every charge of the structure is such an oxygen: the anion is the principal group.
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (mol.GetAtom(a)->GetCharge() == 0)
            continue;
        // A ring nitrogen cation beside it makes the zwitterion ("1-methylpyridin-1-ium-3-olate").
        if (ElementOf(mol, a) == 7 && mol.GetAtom(a)->GetCharge() == 1 && vrIsAtomInRing(mol, a) &&
            vrValence(mol, a) == 4 && !IsNitrogenOxide(mol, a, nullptr))
            continue;
        if (ElementOf(mol, a) != 8 || mol.GetAtom(a)->GetCharge() != -1 || vrNatch(mol, a) != 1)
            return false;
        const int c = vrAatch(mol, a, 0);
        if (ElementOf(mol, c) != 6 || Order(mol, a, c) != 1)
            return false;
        // The carbon bears no other oxygen or nitrogen: not a carboxylate, hemiacetal or
        // amide oxygen. The ring oxygen of a mesoionic ring whose nitrogen cation stands apart
        // from this carbon is the ring's ("3-phenyl-1,2,3-oxadiazol-3-ium-5-olate").
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            const bool mesoionicRingOxygen = ElementOf(mol, x) == 8 && vrIsAtomInRing(mol, x) &&
                vrIsAtomInRing(mol, c) && SNRingCationBesideOlate(mol, c);
            // The ring nitrogen cation itself beside the olate carbon ("1-methylpyridin-1-ium-2-olate").
            const bool ringCation = ElementOf(mol, x) == 7 && mol.GetAtom(x)->GetCharge() == 1 &&
                vrIsBondInRing(mol, vrBatch(mol, c, k)) && vrValence(mol, x) == 4;
            if (x != a && !mesoionicRingOxygen && !ringCation &&
                (ElementOf(mol, x) == 8 || ElementOf(mol, x) == 7 || ElementOf(mol, x) == 16))
                return false;
        }
    }
    return true;
}

bool SNIsDiazoniumNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n))
        return false;
    const int middle = mol.GetAtom(n)->GetCharge() == 1 ? n : vrNatch(mol, n) == 1 ? vrAatch(mol, n, 0) : -1;
    if (middle < 0 || ElementOf(mol, middle) != 7 || mol.GetAtom(middle)->GetCharge() != 1 || vrNatch(mol, middle) != 2)
        return false;
    int carbon = -1, end = -1;
    for (int i = 0; i < 2; ++i) {
        const int x = vrAatch(mol, middle, i);
        if (ElementOf(mol, x) == 6 && Order(mol, middle, x) == 1)
            carbon = x;
        else if (ElementOf(mol, x) == 7 && Order(mol, middle, x) == 3)
            end = x;
    }
    return carbon >= 0 && end >= 0 && mol.GetAtom(end)->GetCharge() == 0 && vrNatch(mol, end) == 1 &&
        mol.GetAtom(carbon)->GetCharge() == 0;
}

bool SNHoldsRingCation(const vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a)
        if (vrIsAtomInRing(mol, a) && mol.GetAtom(a)->GetCharge() > 0 && !SNInChargeSeparatedGroup(mol, a))
            return true;
    return false;
}

bool SNHoldsCation(const vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetCharge() > 0 && !SNInChargeSeparatedGroup(mol, a) &&
            !snatoms::IsChargedNitroAtom(mol, a) && [&] {
                for (int k = 0; k < vrNatch(mol, a); ++k)
                    if (mol.GetAtom(vrAatch(mol, a, k))->GetCharge() < 0)
                        return false;
                return true;
            }())
            return true;
    return false;
}

bool SNInChargeSeparatedGroup(const vrMolecule& mol, int a)
{
    if (IsNitroNitrogen(mol, a) || IsAzideNitrogen(mol, a) || IsIsocyanoAtom(mol, a) || IsDiazoNitrogen(mol, a))
        return true;
    // The oxide oxygen of a nitro group.
    if (ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1 && IsNitroNitrogen(mol, vrAatch(mol, a, 0)))
        return true;
    // A nitrooxy group, and its oxide oxygen, where it may be a prefix: beside carboxylic acids,
    // their esters and salts. Its ester outranks an amide, which is no parent for it.
    const int n = ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1 ? vrAatch(mol, a, 0) : a;
    return snatoms::IsNitrooxyNitrogen(mol, n) && SNCarboxamideCarbons(mol).IsEmpty();
}

namespace {

// The groups on the far nitrogen of a hydrazinyl prefix: groups of prefixes only, hydroxy and
// nitro groups and the carbon of an ylidene ("2-(4-hydroxybenzylidene)hydrazinyl").
bool IsHydrazinylGroupOfPrefixesOnly(const vrMolecule& mol, int far, const vrSet& group)
{
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a)) {
        const vrSet heavy = HeavyNeighbours(mol, a);
        const bool hydroxy = ElementOf(mol, a) == 8 && heavy.Count() == 1 && HydrogenCount(mol, a) == 1 &&
            mol.GetAtom(a)->GetCharge() == 0 && Order(mol, a, heavy.NextMem(-1)) == 1;
        // The ylidene's carbon is judged as a carbon of the group without its bond to the nitrogen.
        const bool ylidene = ElementOf(mol, a) == 6 && heavy.IsMem(far) && Order(mol, a, far) == 2 &&
            mol.GetAtom(a)->GetCharge() == 0 && [&] {
                for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                    if (x != far && ElementOf(mol, x) != 6 && Order(mol, a, x) != 1)
                        return false;
                return true;
            }();
        const bool nitro = IsNitroNitrogen(mol, a) ||
            (ElementOf(mol, a) == 8 && heavy.Count() == 1 && IsNitroNitrogen(mol, heavy.NextMem(-1)));
        if (!hydroxy && !ylidene && !nitro && !IsGroupOfPrefixesOnly(mol, Set1(a)))
            return false;
    }
    return true;
}

// A heteroatom group on a carbamoyl nitrogen that its prefix names: a hydroxy oxygen
// ("hydroxycarbamoyl"), or a ring nitrogen of a ring whose other atoms take prefixes only
// ("(3,5-dimethyl-4H-1,2,4-triazol-4-yl)carbamoyl").
bool IsHeteroGroupOfCarbamoylPrefix(const vrMolecule& mol, int nitrogen, int x)
{
    if (Order(mol, nitrogen, x) != 1 || mol.GetAtom(x)->GetCharge() != 0)
        return false;
    if (ElementOf(mol, x) == 8)
        return HeavyNeighbours(mol, x).Count() == 1 && HydrogenCount(mol, x) == 1;
    // A sulfonyl group on one carbon group of prefixes only: the acylsulfonamide is the
    // carboxamide's, the sulfonyl its N-prefix ("(methanesulfonyl)carbamoyl").
    if (ElementOf(mol, x) == 16) {
        if (vrIsAtomInRing(mol, x) || vrValence(mol, x) != 6)
            return false;
        int oxo = 0, carbon = -1;
        const vrSet heavy = HeavyNeighbours(mol, x);
        for (int y = heavy.NextMem(-1); y >= 0; y = heavy.NextMem(y)) {
            if (ElementOf(mol, y) == 8 && Order(mol, x, y) == 2 && HeavyNeighbours(mol, y).Count() == 1 &&
                mol.GetAtom(y)->GetCharge() == 0)
                ++oxo;
            else if (ElementOf(mol, y) == 6 && Order(mol, x, y) == 1 && carbon < 0)
                carbon = y;
            else if (y != nitrogen)
                return false;
        }
        return oxo == 2 && carbon >= 0 && heavy.Count() == 4 &&
            IsGroupOfPrefixesOnly(mol, WithoutAlcoholsAndEthers(mol, vrPath_AA(mol, carbon, Set1(x))));
    }
    // An open-chain nitrogen makes the group a hydrazinyl prefix with oxo on its carbon
    // ("6-(2-benzylidenehydrazinyl)-6-oxohexanoic acid").
    const bool hydrazinyl = ElementOf(mol, x) == 7 && !vrIsAtomInRing(mol, x) && vrValence(mol, x) == 3;
    if (ElementOf(mol, x) != 7 || (!vrIsAtomInRing(mol, x) && !hydrazinyl) || vrValence(mol, x) != 3)
        return false;
    vrSet group = vrPath_AA(mol, x, Set1(nitrogen));
    group.SetMem(x, false);
    if (hydrazinyl)
        return IsHydrazinylGroupOfPrefixesOnly(mol, x, group);
    // The ring's oxo groups are prefixes of its group ("(1,3-dioxoisoindolin-2-yl)amino").
    return IsGroupOfPrefixesOnly(mol, group, true);
}

// Whether `c` on the nitrogen `n` is an open-chain carbamoyl carbon whose other nitrogen holds
// carbon groups only, on single bonds: with `n` a urea, named from `n` as its carbamoyl group.
bool IsCarbamoylOnNitrogen(const vrMolecule& mol, int c, int n)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || Order(mol, c, n) != 1)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    if (heavy.Count() != 3 || !HasDoubleOxygen(mol, c))
        return false;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        if (x != n && !(ElementOf(mol, x) == 8 && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1) &&
            !IsCarbonGroupNitrogenOn(mol, c, x, 1))
            return false;
    return true;
}

// An open-chain imine nitrogen on `c` whose other bond is a double bond to a ring carbon: the
// thiourea's far nitrogen drawn as its ring's ylidene ("(3-methyl-1,3-benzothiazol-2(3H)-
// ylidene)carbamothioyl").
bool IsRingYlideneNitrogenOn(const vrMolecule& mol, int c, int x)
{
    if (ElementOf(mol, x) != 7 || Order(mol, c, x) != 1 || vrIsAtomInRing(mol, x) || mol.GetAtom(x)->GetCharge() != 0)
        return false;
    const vrSet around = HeavyNeighbours(mol, x);
    if (around.Count() != 2)
        return false;
    for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
        if (y != c && (ElementOf(mol, y) != 6 || Order(mol, x, y) != 2 || !vrIsAtomInRing(mol, y)))
            return false;
    return true;
}

// Whether `c` on the amide nitrogen `n` is the open-chain carbonyl or thiocarbonyl carbon of a
// urea or thiourea whose far nitrogen holds carbon groups only: beside a senior acid or ester the
// acylurea is the carboxamide's carbamoyl prefix with this group on its nitrogen
// ("((methylcarbamothioyl)carbamoyl)").
bool IsUreaCarbonOnAcylNitrogen(const vrMolecule& mol, int c, int n)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || Order(mol, c, n) != 1)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    if (heavy.Count() != 3)
        return false;
    int chalcogen = 0, far = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (x == n)
            continue;
        const int e = ElementOf(mol, x);
        if ((e == 8 || e == 16) && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++chalcogen;
        else if (IsCarbonGroupNitrogenOn(mol, c, x, 1) || IsRingYlideneNitrogenOn(mol, c, x))
            ++far;
        else
            return false;
    }
    return chalcogen == 1 && far == 1;
}

// A urea carbon as IsUreaCarbon asks, or one whose far nitrogen (not `from`, when given) carries
// a sulfonyl group beside its carbon groups: beside a senior group the sulfonylurea is a
// carbamoylamino prefix with the sulfonyl on its carbamoyl nitrogen
// ("((methanesulfonyl)carbamoyl)amino").
bool IsUreaCarbonOfPrefix(const vrMolecule& mol, int c, int chalcogen = 8, int from = -1)
{
    if (IsUreaCarbon(mol, c, chalcogen))
        return true;
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    if (heavy.Count() != 3)
        return false;
    int oxo = 0, nitrogens = 0, sulfonylNitrogens = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) == chalcogen && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1) {
            ++oxo;
            continue;
        }
        if (ElementOf(mol, x) != 7 || Order(mol, c, x) != 1 || vrIsAtomInRing(mol, x) ||
            mol.GetAtom(x)->GetCharge() != 0 || vrValence(mol, x) != 3)
            return false;
        ++nitrogens;
        int sulfonyl = 0;
        const vrSet around = HeavyNeighbours(mol, x);
        for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y)) {
            if (y == c)
                continue;
            if (ElementOf(mol, y) == 16 && x != from && IsHeteroGroupOfCarbamoylPrefix(mol, x, y))
                ++sulfonyl;
            else if (ElementOf(mol, y) != 6 || Order(mol, x, y) != 1)
                return false;
        }
        sulfonylNitrogens += sulfonyl == 1 ? 1 : 0;
        if (sulfonyl > 1)
            return false;
    }
    return oxo == 1 && nitrogens == 2 && sulfonylNitrogens == 1;
}

// A urea's or thiourea's carbon on a ring nitrogen of the parent, its other nitrogen open-chain
// with carbon groups only, in a molecule holding a sulfonamide on a carbon, which the finder makes
// the parent: the ring's carbamoyl or carbamothioyl prefix ("1-(phenylcarbamothioyl)piperidin-4-
// yl"); false for any other carbon.
bool IsRingUreaCarbonBesideSulfonamide(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    if (heavy.Count() != 3)
        return false;
    int chalcogen = 0, ring = 0, open = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int e = ElementOf(mol, x);
        if ((e == 8 || e == 16) && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++chalcogen;
        else if (e == 7 && Order(mol, c, x) == 1 && vrIsAtomInRing(mol, x) && IsParentHeteroatom(mol, x) &&
                 mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3 && vrNatch(mol, x) == 3)
            ++ring;
        else if (IsCarbonGroupNitrogenOn(mol, c, x, 1))
            ++open;
        else
            return false;
    }
    if (chalcogen != 1 || ring != 1 || open != 1)
        return false;
    for (int s = 0; s < mol.GetNA(); ++s) {
        if (ElementOf(mol, s) != 16 || vrValence(mol, s) != 6 || mol.GetAtom(s)->GetCharge() != 0)
            continue;
        int oxo = 0, nitrogen = 0, carbon = 0;
        for (int k = 0; k < vrNatch(mol, s); ++k) {
            const int x = vrAatch(mol, s, k);
            oxo += ElementOf(mol, x) == 8 && Order(mol, s, x) == 2 ? 1 : 0;
            nitrogen += ElementOf(mol, x) == 7 && Order(mol, s, x) == 1 ? 1 : 0;
            carbon += ElementOf(mol, x) == 6 ? 1 : 0;
        }
        if (oxo == 2 && nitrogen == 1 && carbon == 1)
            return true;
    }
    return false;
}

// The carbon of an open-chain isothiourea's S-ester, RN=C(NR2)-S-R: uncharged, one nitrogen on a
// double bond and one on a single bond, both open-chain and uncharged with carbon groups only,
// and a sulfide sulfur to a carbon; false for any other atom.
bool IsIsothioureaEsterCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    if (heavy.Count() != 3)
        return false;
    int imino = 0, amino = 0, sulfide = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (IsCarbonGroupNitrogenOn(mol, c, x, 2))
            ++imino;
        else if (IsCarbonGroupNitrogenOn(mol, c, x, 1))
            ++amino;
        else if (ElementOf(mol, x) == 16 && Order(mol, c, x) == 1 && !vrIsAtomInRing(mol, x) &&
                 mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 2 && HeavyNeighbours(mol, x).Count() == 2 &&
                 ElementOf(mol, vrOtherAtom(mol, x, c, nullptr)) == 6)
            ++sulfide;
        else
            return false;
    }
    return imino == 1 && amino == 1 && sulfide == 1;
}

// The two nitrogens of an open-chain uncharged carbon O=C(N)N, each on a single bond, outside
// rings, uncharged with three bonds; false for any other carbon.
bool OpenUreaNitrogens(const vrMolecule& mol, int c, int& first, int& second, int chalcogen = 8)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    if (heavy.Count() != 3)
        return false;
    int oxo = 0;
    std::vector<int> nitrogens;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) == chalcogen && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1 &&
            mol.GetAtom(x)->GetCharge() == 0) {
            ++oxo;
            continue;
        }
        if (ElementOf(mol, x) != 7 || Order(mol, c, x) != 1 || vrIsAtomInRing(mol, x) ||
            mol.GetAtom(x)->GetCharge() != 0 || vrValence(mol, x) != 3)
            return false;
        nitrogens.push_back(x);
    }
    if (oxo != 1 || nitrogens.size() != 2)
        return false;
    first = nitrogens[0];
    second = nitrogens[1];
    return true;
}

// A urea carbon O=C(N)N (S=C(N)N with `chalcogen` 16) beside a senior group whose one nitrogen,
// NH, sits on a saturated ring's nitrogen and whose other holds carbon groups only: the ring's
// carbamoylamino or carbamothioylamino prefix ("4-((phenylcarbamoyl)amino)-1-methylpiperazin-1-
// ium"); false for any other carbon.
bool IsUreaCarbonOnRingAmine(const vrMolecule& mol, int c, int chalcogen = 8)
{
    int first = -1, second = -1;
    if (!OpenUreaNitrogens(mol, c, first, second, chalcogen))
        return false;
    int onRing = 0, plain = 0;
    for (const int x : {first, second}) {
        int ringNitrogens = 0, carbons = 0;
        const vrSet around = HeavyNeighbours(mol, x);
        for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y)) {
            if (y == c)
                continue;
            if (ElementOf(mol, y) == 7 && vrIsAtomInRing(mol, y) && mol.GetAtom(y)->GetCharge() == 0 &&
                vrValence(mol, y) == 3 && vrNatch(mol, y) == 3 && Order(mol, x, y) == 1)
                ++ringNitrogens;
            else if (ElementOf(mol, y) == 6 && Order(mol, x, y) == 1)
                ++carbons;
            else
                return false;
        }
        if (ringNitrogens == 1 && carbons == 0)
            ++onRing;
        else if (ringNitrogens == 0)
            ++plain;
        else
            return false;
    }
    return onRing == 1 && plain == 1;
}

// The kind of a nitrogen of a urea carbon c by its other groups: 1 with carbon groups on single
// bonds only (an amino end), 2 with one carbon on a double bond and nothing else (an imine end),
// 3 with one bare NH2 and nothing else (a hydrazine end), 0 for any other.
int UreaNitrogenEnd(const vrMolecule& mol, int c, int n)
{
    const vrSet around = HeavyNeighbours(mol, n);
    int singleCarbons = 0, doubleCarbons = 0, bareNitrogens = 0;
    for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y)) {
        if (y == c)
            continue;
        if (ElementOf(mol, y) == 6)
            ++(Order(mol, n, y) == 2 ? doubleCarbons : singleCarbons);
        else if (ElementOf(mol, y) == 7 && Order(mol, n, y) == 1 && HeavyNeighbours(mol, y).Count() == 1 &&
                 mol.GetAtom(y)->GetCharge() == 0 && vrValence(mol, y) == 3)
            ++bareNitrogens;
        else
            return 0;
    }
    const int others = around.Count() - 1;
    if (doubleCarbons == 0 && bareNitrogens == 0 && singleCarbons == others)
        return 1;
    if (doubleCarbons == 1 && others == 1)
        return 2;
    return bareNitrogens == 1 && others == 1 ? 3 : 0;
}

// Whether the urea carbon's two nitrogens are of the two kinds of UreaNitrogenEnd, in either order.
bool IsUreaCarbonWithEnds(const vrMolecule& mol, int c, int one, int other, int chalcogen = 8)
{
    int n1 = -1, n2 = -1;
    if (!OpenUreaNitrogens(mol, c, n1, n2, chalcogen))
        return false;
    const int e1 = UreaNitrogenEnd(mol, c, n1), e2 = UreaNitrogenEnd(mol, c, n2);
    return (e1 == one && e2 == other) || (e1 == other && e2 == one);
}

// A urea carbon on an imine nitrogen of the parent, O=C(N)-N=C (S=C with `chalcogen` 16), its
// other nitrogen holding hydrogen or carbon groups on single bonds: beside a senior group the
// carbamoyl or carbamothioyl group of an imino prefix ("(carbamoylimino)",
// "((phenylcarbamothioyl)imino)").
bool IsUreaCarbonOnImino(const vrMolecule& mol, int c, int chalcogen = 8)
{
    return IsUreaCarbonWithEnds(mol, c, 1, 2, chalcogen);
}

// A semicarbazide's carbon O=C(NH-NH2)-N (S=C with `chalcogen` 16) on an open-chain amine
// nitrogen whose other groups are carbons on single bonds (at least one), its hydrazine end bare.
bool IsBareSemicarbazideCarbonOnAmine(const vrMolecule& mol, int c, int chalcogen = 8)
{
    int n1 = -1, n2 = -1;
    if (!IsUreaCarbonWithEnds(mol, c, 1, 3, chalcogen) || !OpenUreaNitrogens(mol, c, n1, n2, chalcogen))
        return false;
    const int amino = UreaNitrogenEnd(mol, c, n1) == 1 ? n1 : n2;
    return HeavyNeighbours(mol, amino).Count() >= 2;
}

}  // namespace

bool SNIsCarbamoylPrefixBesideAcid(const vrMolecule& mol, int carbon, int nitrogen);
bool SNIsSulfamoylOnAmidineImino(const vrMolecule& mol, int imino, int sulfur);
const vrMolecule* SNSwapRingCarboxylateParent(const vrMolecule* mol);

namespace {

// Whether `c` on `nitrogen` is an open-chain alkoxycarbonyl carbon whose ester group is a
// hydrocarbon group: a carbamate on that nitrogen.
bool IsAlkoxycarbonylOnNitrogen(const vrMolecule& mol, int c, int nitrogen)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 ||
        Order(mol, c, nitrogen) != 1)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    int oxo = -1, ether = -1;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const bool plain = ElementOf(mol, x) == 8 && mol.GetAtom(x)->GetCharge() == 0 && !vrIsAtomInRing(mol, x);
        if (plain && Order(mol, c, x) == 2 && HeavyNeighbours(mol, x).Count() == 1)
            oxo = x;
        else if (plain && Order(mol, c, x) == 1 && HeavyNeighbours(mol, x).Count() == 2)
            ether = x;
    }
    if (heavy.Count() != 3 || oxo < 0 || ether < 0)
        return false;
    const int alkyl = vrOtherAtom(mol, ether, c, nullptr);
    return ElementOf(mol, alkyl) == 6 && IsHydrocarbonGroup(mol, vrPath_AA(mol, alkyl, Set1(ether)));
}

// Whether the nitrogen is that of a carbamoyl prefix beside the molecule's free acid.
bool IsNitrogenOfCarbamoylPrefix(const vrMolecule& mol, int nitrogen)
{
    if (ElementOf(mol, nitrogen) != 7)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, nitrogen);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        if (ElementOf(mol, x) == 6 && SNIsCarbamoylPrefixBesideAcid(mol, x, nitrogen))
            return true;
    return false;
}

// The group without its sulfonyl links between carbons or to a ring nitrogen (with that nitrogen,
// whose ring is checked as any other) and its alkoxycarbonyl groups: beside the acid or ester
// that outranks the amide they are prefixes of the carbamoyl nitrogen's group
// ("(4-(morpholinosulfonyl)phenyl)carbamoyl", "(2-(methoxycarbonyl)phenyl)carbamoyl").
vrSet WithoutSulfonylAndEsterPrefixesOfCarbamoyl(const vrMolecule& mol, const vrSet& atoms)
{
    vrSet rest = atoms;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrSet heavy = HeavyNeighbours(mol, a);
        if (ElementOf(mol, a) == 16 && SulfinylOrSulfonylLink(mol, a)) {
            rest.SetMem(a, false);
            for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                if (ElementOf(mol, x) != 6)
                    rest.SetMem(x, false);
            continue;
        }
        if (ElementOf(mol, a) != 6 || vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetCharge() != 0 || heavy.Count() != 3)
            continue;
        int oxo = -1, ether = -1, carbons = 0;
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
            const bool plain = ElementOf(mol, x) == 8 && mol.GetAtom(x)->GetCharge() == 0;
            if (plain && Order(mol, a, x) == 2 && HeavyNeighbours(mol, x).Count() == 1)
                oxo = x;
            else if (plain && Order(mol, a, x) == 1 && HeavyNeighbours(mol, x).Count() == 2 &&
                     ElementOf(mol, vrOtherAtom(mol, x, a, nullptr)) == 6 &&
                     !HasDoubleOxygen(mol, vrOtherAtom(mol, x, a, nullptr)))
                ether = x;
            else if (ElementOf(mol, x) == 6 && Order(mol, a, x) == 1)
                ++carbons;
        }
        if (oxo < 0 || ether < 0 || carbons != 1)
            continue;
        const int alkyl = vrOtherAtom(mol, ether, a, nullptr);
        if (!IsHydrocarbonGroup(mol, vrPath_AA(mol, alkyl, Set1(ether))))
            continue;
        rest.SetMem(a, false);
        rest.SetMem(oxo, false);
        rest.SetMem(ether, false);
    }
    return rest;
}

// A carbamoyl nitrogen's group that is a prefix beside the group that outranks the amide: its
// sulfonyl links and alkoxycarbonyl groups are prefixes of it, and beside the whole molecule's
// free acid so are its esters and sulfones.
bool IsPrefixGroupOfCarbamoylNitrogen(const vrMolecule& mol, const vrSet& group, const vrMolecule& whole)
{
    return IsGroupOfPrefixesOnly(mol, WithoutSulfonylAndEsterPrefixesOfCarbamoyl(mol, group), false, true) ||
        (IsGroupOfPrefixesOnly(mol, WithoutEstersAndSulfonesBesideAcid(mol, group), false, true) &&
         SNHasFreeCarboxylicAcid(whole));
}

// Whether an open-chain carbamate ester N-C(=O)-O-C other than on `except` stands in the
// molecule: the amide assembly names it, and it outranks the carboxamides beside it.
bool HoldsCarbamateEsterBesides(const vrMolecule& mol, int except)
{
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (c == except || ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
            continue;
        const vrSet heavy = HeavyNeighbours(mol, c);
        if (heavy.Count() != 3)
            continue;
        int oxo = 0, ester = 0, amine = 0;
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
            const bool plain = mol.GetAtom(x)->GetCharge() == 0 && !vrIsAtomInRing(mol, x);
            if (ElementOf(mol, x) == 8 && Order(mol, c, x) == 2 && plain && HeavyNeighbours(mol, x).Count() == 1)
                ++oxo;
            else if (ElementOf(mol, x) == 8 && Order(mol, c, x) == 1 && plain && HeavyNeighbours(mol, x).Count() == 2 &&
                     ElementOf(mol, vrOtherAtom(mol, x, c, nullptr)) == 6 &&
                     !HasDoubleOxygen(mol, vrOtherAtom(mol, x, c, nullptr)))
                ++ester;
            else if (ElementOf(mol, x) == 7 && Order(mol, c, x) == 1 && plain && vrValence(mol, x) == 3)
                ++amine;
        }
        if (oxo == 1 && ester == 1 && amine == 1)
            return true;
    }
    return false;
}

// A ring oxygen or sulfur cation of three bonds (pyrylium, thiopyrylium), which names the parent.
bool HoldsRingChalcogenCation(const vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a)
        if ((ElementOf(mol, a) == 8 || ElementOf(mol, a) == 16) && mol.GetAtom(a)->GetCharge() == 1 &&
            vrIsAtomInRing(mol, a) && vrValence(mol, a) == 3)
            return true;
    return false;
}

// Whether an ammonium or ring cation nitrogen, no nitro group's and no N-oxide's, stands in the
// molecule: the cation is senior to amides as to esters.
bool HoldsNitrogenCation(const vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ElementOf(mol, a) == 7 && mol.GetAtom(a)->GetCharge() == 1 && vrValence(mol, a) == 4 &&
            !snatoms::IsChargedNitroAtom(mol, a)) {
            bool oxide = false;
            for (int k = 0; k < vrNatch(mol, a); ++k)
                oxide = oxide || mol.GetAtom(vrAatch(mol, a, k))->GetCharge() < 0;
            if (!oxide)
                return true;
        }
    return false;
}

}  // namespace

namespace {

// The molecule whose ring carboxylate ester is the parent while its ring is named as the
// substituent on that nitrogen (the ring's copies named meanwhile included): the ester outranks
// the ring's amides, which are carbamoyl prefixes as beside a free acid.
thread_local const vrMolecule* g_ringCarboxylateParent = nullptr;

}  // namespace

const vrMolecule* SNRingCarboxylateParent() { return g_ringCarboxylateParent; }

const vrMolecule* SNSwapRingCarboxylateParent(const vrMolecule* mol)
{
    const vrMolecule* before = g_ringCarboxylateParent;
    g_ringCarboxylateParent = mol;
    return before;
}

bool SNIsCarbamoylPrefixBesideAcid(const vrMolecule& mol, int carbon, int nitrogen)
{
    if (ElementOf(mol, carbon) != 6 || ElementOf(mol, nitrogen) != 7 || vrIsAtomInRing(mol, nitrogen) ||
        mol.GetAtom(nitrogen)->GetCharge() != 0 || vrValence(mol, nitrogen) != 3 ||
        !IsAcylCarbonOfAmide(mol, carbon, nitrogen))
        return false;
    // The nitrogen's other groups are carbon groups on single bonds whose heteroatoms name no
    // group of their own (halogens, nitriles, ring heteroatoms: "(pyridin-2-yl)carbamoyl"), no
    // second acyl group, or one heteroatom group its prefix names; sulfamoyl groups on them are
    // their prefixes ("(4-sulfamoylphenyl)carbamoyl"), and so are hydroxy, ether, sulfide and
    // amine groups ("(2-methoxyphenyl)carbamoyl").
    const vrSet around = HeavyNeighbours(mol, nitrogen);
    int hetero = 0;
    bool acylcarbamate = false;
    for (int x = around.NextMem(-1); x >= 0; x = around.NextMem(x)) {
        if (x == carbon)
            continue;
        vrSet stop;
        stop.SetMem(nitrogen);
        if (IsHeteroGroupOfCarbamoylPrefix(mol, nitrogen, x) && hetero++ == 0) {
            // A hydrazide's carbon is named only as a chain's oxo carbon here: on a ring it is
            // a hydrazinecarbonyl group, which has a road of its own.
            if (ElementOf(mol, x) == 7 && !vrIsAtomInRing(mol, x))
                for (int k = 0; k < vrNatch(mol, carbon); ++k)
                    if (vrIsAtomInRing(mol, vrAatch(mol, carbon, k)))
                        return false;
            continue;
        }
        if (ElementOf(mol, x) != 6 || Order(mol, nitrogen, x) != 1)
            return false;
        // An alkoxycarbonyl group there makes the acylcarbamate, whose carbamate the acid or ester
        // outranks: an N-prefix of the carbamoyl word ("(ethoxycarbonyl)carbamoyl").
        if (IsAlkoxycarbonylOnNitrogen(mol, x, nitrogen)) {
            acylcarbamate = true;
            continue;
        }
        // So does a urea's or thiourea's carbon, the acylurea junior to the acid or ester:
        // "((methylcarbamothioyl)carbamoyl)". An amide's carbonyl holds the urea there.
        if (HasDoubleOxygen(mol, carbon) && IsUreaCarbonOnAcylNitrogen(mol, x, nitrogen) &&
            !IsUreaCarbonOnAcylNitrogen(mol, carbon, nitrogen)) {
            acylcarbamate = true;
            continue;
        }
        const vrSet group = WithoutSulfamoylGroups(mol, WithoutAlcoholsAndEthers(mol, vrPath_AA(mol, x, stop)));
        if (!IsPrefixGroupOfCarbamoylNitrogen(mol, group, mol))
            return false;
    }
    // A carboxylic ester that the assembly names as the principal group outranks the amide too
    // ("1-(phenylcarbamoyl)cyclohexyl benzoate"), and so does a carbamate ester
    // ("methyl (2-carbamoylphenyl)carbamate") and a cation ("4-(benzylcarbamoyl)-1-methylpyridin-1-ium").
    // The acylcarbamate's own carbamate is no group beside it.
    return SNHasFreeCarboxylicAcid(mol) || g_ringCarboxylateParent != nullptr ||
        (SNEsterGroupsFiled::On() && SNCarboxylicEsterOxygens(mol).Count() > 0) ||
        (!acylcarbamate && HoldsCarbamateEsterBesides(mol, carbon)) || HoldsNitrogenCation(mol);
}

// Whether `a` sits on a nitrogen x that `onNitrogen(x)` accepts and that holds another atom y
// for which `beside(y, x)` holds.
template <class OnNitrogen, class Beside>
bool OnNitrogenBeside(const vrMolecule& mol, int a, OnNitrogen onNitrogen, Beside beside)
{
    const vrSet heavy = HeavyNeighbours(mol, a);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        if (ElementOf(mol, x) == 7 && onNitrogen(x)) {
            const vrSet around = HeavyNeighbours(mol, x) - Set1(a);
            for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
                if (beside(y, x))
                    return true;
        }
    return false;
}

// Whether `a` is a group's carbon (as `group` asks of it and a nitrogen) on the nitrogen of a
// carbamoyl prefix beside a senior acid or ester, which that prefix cites
// ("(ethoxycarbonyl)carbamoyl", "((methylcarbamothioyl)carbamoyl)").
bool IsOnCarbamoylPrefixNitrogen(const vrMolecule& mol, int a, bool (*group)(const vrMolecule&, int, int))
{
    return OnNitrogenBeside(
        mol, a, [&](int x) { return group(mol, a, x); },
        [&](int y, int x) { return ElementOf(mol, y) == 6 && SNIsCarbamoylPrefixBesideAcid(mol, y, x); });
}

namespace {

// The oxo oxygen, nitrogen and ether oxygen of a carbamate carbon N-C(=O)-O-R outside rings, all
// uncharged and outside rings; false when the carbon is none.
bool FindCarbamateCentreAtoms(const vrMolecule& mol, int carbon, int& oxo, int& nitrogen, int& ether)
{
    if (ElementOf(mol, carbon) != 6 || vrIsAtomInRing(mol, carbon) || mol.GetAtom(carbon)->GetCharge() != 0 ||
        vrNatch(mol, carbon) != 3)
        return false;
    oxo = nitrogen = ether = -1;
    const vrSet heavy = HeavyNeighbours(mol, carbon);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (mol.GetAtom(x)->GetCharge() != 0 || vrIsAtomInRing(mol, x))
            return false;
        if (ElementOf(mol, x) == 8 && Order(mol, carbon, x) == 2 && vrNatch(mol, x) == 1)
            oxo = x;
        else if (ElementOf(mol, x) == 8 && Order(mol, carbon, x) == 1 && HeavyNeighbours(mol, x).Count() == 2)
            ether = x;
        else if (ElementOf(mol, x) == 7 && Order(mol, carbon, x) == 1 && vrValence(mol, x) == 3)
            nitrogen = x;
    }
    return oxo >= 0 && ether >= 0 && nitrogen >= 0;
}

}  // namespace

bool SNIsCarbamoyloxyCarbon(const vrMolecule& mol, int carbon)
{
    int oxo = -1, nitrogen = -1, ether = -1;
    if (!FindCarbamateCentreAtoms(mol, carbon, oxo, nitrogen, ether) ||
        ElementOf(mol, (HeavyNeighbours(mol, ether) - Set1(carbon)).NextMem(-1)) != 6)
        return false;
    // The nitrogen's other groups are hydrocarbon groups on single bonds, as on a carbamoyl prefix.
    const vrSet around = HeavyNeighbours(mol, nitrogen);
    for (int x = around.NextMem(-1); x >= 0; x = around.NextMem(x)) {
        if (x == carbon)
            continue;
        if (ElementOf(mol, x) != 6 || Order(mol, nitrogen, x) != 1 ||
            !IsHydrocarbonGroup(mol, vrPath_AA(mol, x, Set1(nitrogen))))
            return false;
    }
    return true;
}

namespace {

// The alkoxy oxygen on the nitrogen n of an N-alkoxy amide outside rings, R-C(=O)-N(R')-O-R'',
// with carbon groups or hydrogen otherwise on the nitrogen: where the amide is a prefix its
// nitrogen is an alkoxyamino group ("2-(methoxyamino)-2-oxoethyl"); -1 otherwise.
int AlkoxyOfAcylAminoNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 || vrValence(mol, n) != 3)
        return -1;
    int oxygen = -1, acyls = 0;
    const vrSet heavy = HeavyNeighbours(mol, n);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (Order(mol, n, x) != 1)
            return -1;
        if (ElementOf(mol, x) == 8 && oxygen < 0)
            oxygen = x;
        else if (ElementOf(mol, x) == 6 && HasDoubleOxygen(mol, x) && IsAcylCarbonOfAmide(mol, x, n))
            ++acyls;
        else if (ElementOf(mol, x) != 6 || HasDoubleOxygen(mol, x))
            return -1;
    }
    if (oxygen < 0 || acyls != 1 || vrIsAtomInRing(mol, oxygen) || mol.GetAtom(oxygen)->GetCharge() != 0 ||
        HeavyNeighbours(mol, oxygen).Count() != 2 || vrValence(mol, oxygen) != 2)
        return -1;
    const int far = vrOtherAtom(mol, oxygen, n, nullptr);
    return far >= 0 && ElementOf(mol, far) == 6 && !HasDoubleOxygen(mol, far) && mol.GetAtom(far)->GetCharge() == 0
        ? oxygen
        : -1;
}

}  // namespace

bool SNIsAcylAminoPrefixNitrogen(const vrMolecule& mol, int n)
{
    if (SNIsAcylaminoNitrogen(mol, n))
        return true;
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
        vrValence(mol, n) != 3 || vrNatch(mol, n) != 3)
        return false;
    int acyls = 0, carbons = 0, hydroxy = 0, ringNitrogens = 0;
    const vrSet heavy = HeavyNeighbours(mol, n);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (Order(mol, n, x) != 1)
            return false;
        if (ElementOf(mol, x) == 6 && HasDoubleOxygen(mol, x))
            acyls += IsAcylCarbonOfAmide(mol, x, n) ? 1 : 2;
        else if (ElementOf(mol, x) == 6)
            ++carbons;
        else if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && HydrogenCount(mol, x) == 1 &&
                 mol.GetAtom(x)->GetCharge() == 0)
            ++hydroxy;
        // An uncharged ring nitrogen takes the group as its ring's prefix
        // ("4-(acetyl(methyl)amino)-5-thioxo-4,5-dihydro-1H-1,2,4-triazol-1-yl").
        else if (ElementOf(mol, x) == 7 && vrIsAtomInRing(mol, x) && IsParentHeteroatom(mol, x) &&
                 mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3)
            ++ringNitrogens;
    }
    return heavy.Count() == 3 && acyls == 1 && carbons >= 1 && carbons + hydroxy + ringNitrogens == 2;
}

bool SNIsAcyliminoNitrogen(const vrMolecule& mol, int nitrogen, int carbon)
{
    if (ElementOf(mol, nitrogen) != 7 || vrIsAtomInRing(mol, nitrogen) || mol.GetAtom(nitrogen)->GetCharge() != 0 ||
        vrNatch(mol, nitrogen) != 2 || vrValence(mol, nitrogen) != 3 || !IsAcylCarbonOfAmide(mol, carbon, nitrogen))
        return false;
    const int other = vrOtherAtom(mol, nitrogen, carbon, nullptr);
    return other >= 0 && ElementOf(mol, other) == 6 && Order(mol, nitrogen, other) == 2 &&
        mol.GetAtom(other)->GetCharge() == 0;
}

bool SNIsImidePrefixBesideAcid(const vrMolecule& mol, int carbon, int nitrogen)
{
    if (!SNHasFreeCarboxylicAcid(mol) || ElementOf(mol, nitrogen) != 7 || SNFindBond(mol, carbon, nitrogen) < 0)
        return false;
    if (IsDiacylaminoNitrogen(mol, nitrogen))
        return true;
    // The carbamoyl form: of the two acyl carbons, the one whose acid the prefix cites is the
    // carbamoyl carbon, the other its nitrogen's acyl group.
    if (vrIsAtomInRing(mol, nitrogen) || mol.GetAtom(nitrogen)->GetCharge() != 0 || vrValence(mol, nitrogen) != 3)
        return false;
    const vrSet around = HeavyNeighbours(mol, nitrogen);
    for (int x = around.NextMem(-1); x >= 0; x = around.NextMem(x))
        if (x != carbon && ElementOf(mol, x) == 6 && HasDoubleOxygen(mol, x) && IsAcylCarbonOfAmide(mol, x, nitrogen) &&
            IsAcylCarbonOfAmide(mol, carbon, nitrogen))
            return true;
    return false;
}

bool SNHasAcylthiourea(const vrMolecule& mol)
{
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (!IsUreaCarbon(mol, c, 16))
            continue;
        const vrSet heavy = HeavyNeighbours(mol, c);
        for (int n = heavy.NextMem(-1); n >= 0; n = heavy.NextMem(n)) {
            if (ElementOf(mol, n) != 7)
                continue;
            const vrSet around = HeavyNeighbours(mol, n);
            for (int x = around.NextMem(-1); x >= 0; x = around.NextMem(x))
                if (x != c && HasDoubleOxygen(mol, x) && IsAcylCarbonOfAmide(mol, x, n))
                    return true;
        }
    }
    return false;
}

namespace {

// The arms of an open-chain ester carbon with a terminal chalcogen `doubled` on its double bond:
// the sulfurs on single bonds to a carbon group that is no acyl group, and the carbon arms;
// false where it holds anything else.
bool ReadThioEsterCentre(const vrMolecule& mol, int c, int doubled, int& sulfides, int& carbons)
{
    sulfides = carbons = 0;
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || vrNatch(mol, c) != 3 || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    bool terminal = false;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = Order(mol, c, x);
        const int group = ElementOf(mol, x) == 16 ? vrOtherAtom(mol, x, c, nullptr) : -1;
        bool carbonGroup = group >= 0 && ElementOf(mol, group) == 6 && order == 1 && vrNatch(mol, x) == 2 &&
            vrValence(mol, x) == 2 && mol.GetAtom(x)->GetCharge() == 0;
        for (int j = 0; carbonGroup && j < vrNatch(mol, group); ++j)
            carbonGroup = ElementOf(mol, vrAatch(mol, group, j)) == 6 ||
                Order(mol, group, vrAatch(mol, group, j)) == 1 || IsParentHeteroatom(mol, vrAatch(mol, group, j));
        if (ElementOf(mol, x) == doubled && order == 2 && vrNatch(mol, x) == 1 && !terminal)
            terminal = true;
        else if (carbonGroup)
            ++sulfides;
        else if (ElementOf(mol, x) == 6 && order == 1)
            ++carbons;
        else
            return false;
    }
    return terminal;
}

// The ether oxygen of an open-chain xanthate R-O-C(=S)-S-R' whose sulfide holds a carbon and whose R
// is no acyl group, or -1.
int XanthateEtherOxygen(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || vrNatch(mol, c) != 3 || mol.GetAtom(c)->GetCharge() != 0)
        return -1;
    int thione = -1, sulfide = -1, ether = -1;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        if (mol.GetAtom(x)->GetCharge() != 0)
            return -1;
        if (ElementOf(mol, x) == 16 && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1)
            thione = x;
        else if (ElementOf(mol, x) == 16 && Order(mol, c, x) == 1 && vrNatch(mol, x) == 2 && vrValence(mol, x) == 2 &&
                 ElementOf(mol, vrOtherAtom(mol, x, c, nullptr)) == 6)
            sulfide = x;
        else if (ElementOf(mol, x) == 8 && Order(mol, c, x) == 1 && vrNatch(mol, x) == 2 && !vrIsAtomInRing(mol, x) &&
                 ElementOf(mol, vrOtherAtom(mol, x, c, nullptr)) == 6)
            ether = x;
    }
    if (thione < 0 || sulfide < 0 || ether < 0)
        return -1;
    // On an acyl carbon the oxygen is an anhydride's, no ether.
    const int beyond = vrOtherAtom(mol, ether, c, nullptr);
    for (int k = 0; k < vrNatch(mol, beyond); ++k)
        if (const int y = vrAatch(mol, beyond, k); ElementOf(mol, y) != 6 && Order(mol, beyond, y) >= 2)
            return -1;
    return ether;
}

// The free carboxy groups among atoms, each carbon with its two oxygens.
vrSet FreeCarboxyAtoms(const vrMolecule& mol, const vrSet& atoms)
{
    vrSet found;
    for (int c = atoms.NextMem(-1); c >= 0; c = atoms.NextMem(c)) {
        if (ElementOf(mol, c) != 6 || mol.GetAtom(c)->GetCharge() != 0 || vrIsAtomInRing(mol, c) ||
            !HasDoubleOxygen(mol, c))
            continue;
        vrSet oxygens;
        bool hydroxy = false;
        const vrSet heavy = HeavyNeighbours(mol, c);
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
            if (ElementOf(mol, x) == 8 && HeavyNeighbours(mol, x).Count() == 1 && mol.GetAtom(x)->GetCharge() == 0) {
                oxygens.SetMem(x);
                hydroxy = hydroxy || (Order(mol, c, x) == 1 && HydrogenCount(mol, x) == 1);
            }
        if (hydroxy && oxygens.Count() == 2 && heavy.Count() == 3)
            found += oxygens + Set1(c);
    }
    return found;
}

}  // namespace

bool SNIsThioesterBesideOxygenAcid(const vrMolecule& mol, int c)
{
    int sulfides = 0, carbons = 0;
    return ReadThioEsterCentre(mol, c, 8, sulfides, carbons) && sulfides == 1 && carbons == 1 &&
        SNCarboxylicAcidOrEsterBesides(mol, c);
}

bool SNIsThioxoEsterBesideOxygenAcid(const vrMolecule& mol, int c)
{
    // A trithiocarbonate between two sulfides, or a dithioester whose senior group lies on its
    // carbon's side: the "(methylsulfanyl)carbonothioyl" group. On the sulfur's side it would be
    // a thioacyl group on a sulfanyl, whose acyl word ("ethanethioyl") is not written here.
    int sulfides = 0, carbons = 0;
    if (const int ether = XanthateEtherOxygen(mol, c); ether >= 0) {
        // A xanthate whose oxygen leads to the senior group: "((methylsulfanyl)carbonothioyl)oxy".
        const int beyond = vrOtherAtom(mol, ether, c, nullptr);
        const vrSet side = vrPath_AA(mol, beyond, Set1(ether));
        // So does an ammonium cation there, which outranks the acids and their esters.
        for (int a = side.NextMem(-1); a >= 0; a = side.NextMem(a))
            if (ElementOf(mol, a) == 7 && mol.GetAtom(a)->GetCharge() == 1 && !snatoms::IsChargedNitroAtom(mol, a) &&
                vrValence(mol, a) == 4)
                return true;
        return SNCarboxylicAcidOrEsterBesides(mol, c, &side);
    }
    if (!ReadThioEsterCentre(mol, c, 16, sulfides, carbons) || sulfides < 1 || sulfides + carbons != 2)
        return false;
    if (carbons == 0)
        return SNCarboxylicAcidOrEsterBesides(mol, c);
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (const int x = vrAatch(mol, c, k); ElementOf(mol, x) == 6) {
            const vrSet side = vrPath_AA(mol, x, Set1(c));
            return SNCarboxylicAcidOrEsterBesides(mol, c, &side);
        }
    return false;
}

bool SNCarboxylicAcidOrEsterBesides(const vrMolecule& mol, int c, const vrSet* within)
{
    // An oxo and a singly bonded oxygen on an open-chain carbon whose other arms are carbons or
    // hydrogen (carbamates and carbonates are left to their roads; a lactone is its ring's oxo).
    for (int d = 0; d < mol.GetNA(); ++d) {
        if (d == c || (within && !within->IsMem(d)) || ElementOf(mol, d) != 6 || vrIsAtomInRing(mol, d) ||
            !HasDoubleOxygen(mol, d) || mol.GetAtom(d)->GetCharge() != 0)
            continue;
        int oxygens = 0, others = 0;
        for (int k = 0; k < vrNatch(mol, d); ++k) {
            const int x = vrAatch(mol, d, k);
            if (ElementOf(mol, x) == 8)
                ++oxygens;
            else if (ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1)
                ++others;
        }
        if (oxygens == 2 && others == 0)
            return true;
    }
    return false;
}

namespace {

// The carbamate esters N-C(=O)-O-R among atoms, whole, whose nitrogen stands outside rings and
// whose R is a hydrocarbon group: beside a carboxylic acid or ester, which outranks them,
// "(alkoxycarbonyl)amino" prefixes.
vrSet CarbamateEsterAtoms(const vrMolecule& mol, const vrSet& atoms)
{
    vrSet found;
    for (int c = atoms.NextMem(-1); c >= 0; c = atoms.NextMem(c)) {
        int oxo = -1, nitrogen = -1, ether = -1;
        if (ElementOf(mol, c) != 6 || !FindCarbamateCentreAtoms(mol, c, oxo, nitrogen, ether) ||
            vrIsAtomInRing(mol, nitrogen) || !atoms.IsMem(nitrogen))
            continue;
        const int alkyl = (HeavyNeighbours(mol, ether) - Set1(c)).NextMem(-1);
        if (alkyl >= 0 && ElementOf(mol, alkyl) == 6 && IsHydrocarbonGroup(mol, vrPath_AA(mol, alkyl, Set1(ether))))
            found += Set1(c) + Set1(oxo) + Set1(ether) + Set1(nitrogen) + vrPath_AA(mol, alkyl, Set1(ether));
    }
    return found;
}

}  // namespace

bool SNHasFreeCarboxylicAcid(const vrMolecule& mol)
{
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || mol.GetAtom(c)->GetCharge() != 0 || !HasDoubleOxygen(mol, c))
            continue;
        const vrSet heavy = HeavyNeighbours(mol, c);
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
            if (ElementOf(mol, x) == 8 && Order(mol, c, x) == 1 && vrNatch(mol, x) == 1 && HydrogenCount(mol, x) == 1 &&
                mol.GetAtom(x)->GetCharge() == 0)
                return true;
    }
    return false;
}

bool SNHasOlateOxygen(const vrMolecule& mol)
{
    for (int o = 0; o < mol.GetNA(); ++o)
        if (ElementOf(mol, o) == 8 && mol.GetAtom(o)->GetCharge() == -1 && vrNatch(mol, o) == 1 &&
            ElementOf(mol, vrAatch(mol, o, 0)) == 6 && !HasDoubleOxygen(mol, vrAatch(mol, o, 0)))
            return true;
    return false;
}

namespace {

// A hydrazide nitrogen n on the centre: its one other heavy neighbour an open-chain nitrogen whose
// other neighbours are carbons on single bonds, or one carbon on a double bond, none of them an
// acyl carbon.
bool HydrazinylArm(const vrMolecule& mol, int centre, int n)
{
    const vrSet around = HeavyNeighbours(mol, n) - Set1(centre);
    if (around.Count() != 1)
        return false;
    const int m = around.NextMem(-1);
    if (ElementOf(mol, m) != 7 || Order(mol, n, m) != 1 || vrIsAtomInRing(mol, m) || mol.GetAtom(m)->GetCharge() != 0 ||
        mol.GetAtom(m)->GetMassNumber() != 0)
        return false;
    const vrSet beyond = HeavyNeighbours(mol, m) - Set1(n);
    for (int c = beyond.NextMem(-1); c >= 0; c = beyond.NextMem(c)) {
        if (ElementOf(mol, c) != 6 || (Order(mol, m, c) == 2 && beyond.Count() != 1) || Order(mol, m, c) > 2)
            return false;
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (const int y = vrAatch(mol, c, k); y != m && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1 &&
                SNBondOrder(mol, vrBatch(mol, c, k)) != 1 && !vrIsBondInRing(mol, vrBatch(mol, c, k)))
                return false;
    }
    return true;
}

// A hydrazinyl arm n of a phosphorus or arsenic centre beside it (see HydrazinylArm).
bool HydrazinylArmOnParent(const vrMolecule& mol, int n)
{
    if (n < 0 || ElementOf(mol, n) != 7)
        return false;
    for (int k = 0; k < vrNatch(mol, n); ++k)
        if (const int p = vrAatch(mol, n, k);
            (ElementOf(mol, p) == 15 || ElementOf(mol, p) == 33) && HydrazinylArm(mol, p, n))
            return true;
    return false;
}

}  // namespace

bool SNIsIsocyanatoAtom(const vrMolecule& mol, int a) { return IsIsocyanatoAtom(mol, a); }

bool SNIsSulfoGroupOn(const vrMolecule& mol, int s, int c)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 || vrNatch(mol, s) != 4)
        return false;
    int oxo = 0, hydroxy = 0;
    for (int k = 0; k < 4; ++k) {
        const int x = vrAatch(mol, s, k);
        if (x == c)
            continue;
        const bool lone =
            ElementOf(mol, x) == 8 && HeavyNeighbours(mol, x).Count() == 1 && mol.GetAtom(x)->GetCharge() == 0;
        oxo += lone && Order(mol, s, x) == 2 ? 1 : 0;
        hydroxy += lone && Order(mol, s, x) == 1 && HydrogenCount(mol, x) == 1 ? 1 : 0;
    }
    return oxo == 2 && hydroxy == 1;
}

vrSet SNHeteroAcidPrefixArms(const vrMolecule& mol, int centre)
{
    const int e = ElementOf(mol, centre);
    // Antimony's "stibono" word our reader does not read.
    // Phosphites and their like (three arms, no oxo group) are phosphanyl prefixes
    // ("(dimethoxyphosphanyl)oxy").
    const int valence = vrValence(mol, centre);
    if ((e != 15 && e != 33) || vrIsAtomInRing(mol, centre) || mol.GetAtom(centre)->GetCharge() != 0 ||
        mol.GetAtom(centre)->GetMassNumber() != 0 || HydrogenCount(mol, centre) != 0 || (valence != 5 && valence != 3))
        return vrSet();
    const vrSet heavy = HeavyNeighbours(mol, centre);
    if (heavy.Count() != (valence == 5 ? 4 : 3))
        return vrSet();
    // A carbon with a multiple bond to a heteroatom would make the group an anhydride's or an acyl
    // phosphonate's; a ring's own bond does not ("(pyridin-2-yl)oxy").
    auto acyl = [&](int c) {
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (const int y = vrAatch(mol, c, k); ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1 &&
                SNBondOrder(mol, vrBatch(mol, c, k)) != 1 && !vrIsBondInRing(mol, vrBatch(mol, c, k)))
                return true;
        return false;
    };
    vrSet arms;
    int oxo = 0, hydroxy = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int ex = ElementOf(mol, x);
        const int order = Order(mol, centre, x);
        if (mol.GetAtom(x)->GetCharge() != 0 || mol.GetAtom(x)->GetMassNumber() != 0)
            return vrSet();
        if (ex == 6 && order == 1 && !acyl(x))
            continue;
        // A hydrazide nitrogen whose second nitrogen holds carbon groups or an ylidene group
        // only: its hydrazinyl word ("(2-(propan-2-ylidene)hydrazinyl)").
        if (ex == 7 && order == 1 && vrValence(mol, x) == 3 && !vrIsAtomInRing(mol, x) &&
            HydrazinylArm(mol, centre, x)) {
            arms.SetMem(x);
            continue;
        }
        // An amide nitrogen with carbon groups or hydrogen only: its amino word before the oxo
        // group's ("bis(dimethylamino)phosphoryl").
        if (ex == 7 && order == 1 && vrValence(mol, x) == 3) {
            const vrSet around = HeavyNeighbours(mol, x) - Set1(centre);
            for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
                if (ElementOf(mol, y) != 6 || Order(mol, x, y) != 1 || acyl(y))
                    return vrSet();
            arms.SetMem(x);
            continue;
        }
        // A halogen, the acid's halide: its "chloro" word among the arms'.
        if ((ex == 9 || ex == 17 || ex == 35) && order == 1 && HeavyNeighbours(mol, x).Count() == 1) {
            arms.SetMem(x);
            continue;
        }
        if (ex != 8 && ex != 16)
            return vrSet();
        const vrSet around = HeavyNeighbours(mol, x);
        if (order == 2 && around.Count() == 1) {
            ++oxo;
        } else if (order == 1 && around.Count() == 1 && HydrogenCount(mol, x) == 1 && ex == 8) {
            ++hydroxy;
        } else if (order == 1 && around.Count() == 2 && !vrIsAtomInRing(mol, x)) {
            int near = x, far = vrOtherAtom(mol, x, centre, nullptr);
            // A peroxy arm, O-O-C: its far oxygen is the arm's too ("(ethylperoxy)").
            if (far >= 0 && ex == 8 && ElementOf(mol, far) == 8 && Order(mol, x, far) == 1 &&
                !vrIsAtomInRing(mol, far) && mol.GetAtom(far)->GetCharge() == 0 &&
                mol.GetAtom(far)->GetMassNumber() == 0 && HeavyNeighbours(mol, far).Count() == 2) {
                arms.SetMem(far);
                near = far;
                far = vrOtherAtom(mol, far, x, nullptr);
            }
            if (far < 0 || ElementOf(mol, far) != 6 || Order(mol, near, far) != 1 || acyl(far))
                return vrSet();
        } else {
            return vrSet();
        }
        arms.SetMem(x);
    }
    if (oxo != (valence == 5 ? 1 : 0))
        return vrSet();
    // A phosphorus amide (amide and carbon arms only) ranks below a carboxamide too.
    bool amideCentre = false;
    for (int x = arms.NextMem(-1); x >= 0; x = arms.NextMem(x))
        amideCentre = amideCentre || ElementOf(mol, x) == 7;
    for (int x = arms.NextMem(-1); x >= 0 && amideCentre; x = arms.NextMem(x))
        amideCentre = ElementOf(mol, x) == 7 || Order(mol, centre, x) == 2;
    if (amideCentre && hydroxy == 0 && !SNCarboxamideCarbons(mol).IsEmpty())
        return arms;
    // A cation outranks every acid and ester ("1,1-dimethyl-3-(phosphonooxy)piperidin-1-ium"); a
    // phosphane oxide or sulfide, carbon arms only, is no acid.
    if (SNHoldsCation(mol) && arms.Count() > oxo)
        return arms;
    // The acids outrank every ester; a carboxylic ester outranks the esters of these centres.
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || mol.GetAtom(c)->GetCharge() != 0 || !HasDoubleOxygen(mol, c))
            continue;
        const vrSet around = HeavyNeighbours(mol, c);
        for (int o = around.NextMem(-1); o >= 0; o = around.NextMem(o)) {
            if (ElementOf(mol, o) != 8 || Order(mol, c, o) != 1 || mol.GetAtom(o)->GetCharge() != 0)
                continue;
            const vrSet far = HeavyNeighbours(mol, o) - Set1(c);
            if ((far.IsEmpty() && HydrogenCount(mol, o) == 1) ||
                (hydroxy == 0 && far.Count() == 1 && ElementOf(mol, far.NextMem(-1)) == 6 && !vrIsAtomInRing(mol, o)))
                return arms;
        }
    }
    return vrSet();
}

// An uncharged oxygen between two carbons on single bonds.
static bool IsEtherBetweenCarbons(const vrMolecule& mol, int o)
{
    if (ElementOf(mol, o) != 8 || mol.GetAtom(o)->GetCharge() != 0 || vrValence(mol, o) != 2)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, o);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        if (ElementOf(mol, x) != 6 || Order(mol, o, x) != 1)
            return false;
    return heavy.Count() == 2;
}

bool SNIsCarbamatePrefixBesideAcid(const vrMolecule& mol, int carbon, bool needAcid)
{
    int oxo = -1, nitrogen = -1, ether = -1;
    if (!FindCarbamateCentreAtoms(mol, carbon, oxo, nitrogen, ether))
        return false;
    // The ester group's ethers are its alkoxy prefixes ("(4-methoxyphenoxy)carbonyl").
    const int alkyl = (HeavyNeighbours(mol, ether) - Set1(carbon)).NextMem(-1);
    const vrSet group = ElementOf(mol, alkyl) == 6 ? vrPath_AA(mol, alkyl, Set1(ether)) : vrSet();
    if (group.IsEmpty() || group.IsMem(carbon))
        return false;
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
        if (!IsHydrocarbonGroup(mol, Set1(a)) && !IsEtherBetweenCarbons(mol, a))
            return false;
    // The nitrogen's other groups are carbons on single bonds, none of them an acyl carbon but a
    // second alkoxycarbonyl group ("bis(tert-butoxycarbonyl)amino").
    const vrSet around = HeavyNeighbours(mol, nitrogen);
    for (int x = around.NextMem(-1); x >= 0; x = around.NextMem(x))
        if (x != carbon && (ElementOf(mol, x) != 6 || Order(mol, nitrogen, x) != 1 || HasDoubleOxygen(mol, x)) &&
            !IsAlkoxycarbonylOnNitrogen(mol, x, nitrogen))
            return false;
    return !needAcid || SNHasFreeCarboxylicAcid(mol);
}

bool SNInSelenocyanateGroup(const vrMolecule& mol, int atom)
{
    if (ElementOf(mol, atom) != 34 || vrNatch(mol, atom) == 0)
        return false;
    if (ThiocyanateHead(mol, atom) >= 0)
        return true;
    const int middle = vrAatch(mol, atom, 0);
    const int head = vrNatch(mol, atom) == 1 ? vrOtherAtom(mol, middle, atom, nullptr) : -1;
    return head >= 0 && ThiocyanateHead(mol, head) >= 0;
}

bool SNIsSulfonylOnAmidineAmino(const vrMolecule& mol, int n, int sulfur)
{
    int carbons = 0;
    if (!SulfonylOnNitrogenArms(mol, sulfur, n, carbons) || carbons != 1)
        return false;
    const vrSet around = HeavyNeighbours(mol, n);
    if (around.Count() != 2 || HydrogenCount(mol, n) != 1)
        return false;
    const int c = (around - Set1(sulfur)).NextMem(-1);
    if (c < 0 || ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 ||
        Order(mol, n, c) != 1)
        return false;
    int imino = 0, others = 0;
    const vrSet arms = HeavyNeighbours(mol, c);
    for (int x = arms.NextMem(-1); x >= 0; x = arms.NextMem(x)) {
        if (x == n)
            continue;
        if (ElementOf(mol, x) == 7 && Order(mol, c, x) == 2 && HeavyNeighbours(mol, x).Count() == 1 &&
            HydrogenCount(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++imino;
        else if (ElementOf(mol, x) == 6 && Order(mol, c, x) == 1)
            ++others;
        else
            return false;
    }
    return imino == 1 && others <= 1;
}

// A free sulfinic acid's sulfur on one carbon outside rings, C-S(=O)-OH, all uncharged.
static bool IsFreeSulfinicAcidSulfur(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 || vrNatch(mol, s) != 3 ||
        vrValence(mol, s) != 4)
        return false;
    int carbons = 0, oxo = 0, hydroxy = 0;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, s, k);
        const int order = Order(mol, s, x);
        const bool lone = HeavyNeighbours(mol, x).Count() == 1 && mol.GetAtom(x)->GetCharge() == 0;
        carbons += ElementOf(mol, x) == 6 && order == 1 ? 1 : 0;
        oxo += ElementOf(mol, x) == 8 && order == 2 && lone ? 1 : 0;
        hydroxy += ElementOf(mol, x) == 8 && order == 1 && lone && HydrogenCount(mol, x) == 1 ? 1 : 0;
    }
    return carbons == 1 && oxo == 1 && hydroxy == 1;
}

bool SNSulfonylGroupIsPrefix(const vrMolecule& mol, int sulfur)
{
    const int arm = SulfonylPrefixArm(mol, sulfur);
    if (arm < 0)
        return SulfonateEsterBesideSeniorEster(mol, sulfur) || SulfonylHalideBesideSeniorGroup(mol, sulfur) > 0;
    // A ring nitrogen's carbonyl on the sulfonamide's nitrogen is a sulfonylurea's urea, an
    // acylurea's, which the sulfonamide cites as its N-prefix ("N-(piperidine-1-carbonyl)").
    int ringUrea = -1;
    for (int k = 0; ElementOf(mol, arm) == 7 && k < vrNatch(mol, arm); ++k)
        if (const int c = vrAatch(mol, arm, k); ElementOf(mol, c) == 6 && !vrIsAtomInRing(mol, c) && [&] {
                bool oxo = false, ringN = false;
                for (int j = 0; j < vrNatch(mol, c); ++j) {
                    const int y = vrAatch(mol, c, j);
                    oxo = oxo || (ElementOf(mol, y) == 8 && Order(mol, c, y) == 2 && vrNatch(mol, y) == 1);
                    ringN = ringN || (ElementOf(mol, y) == 7 && Order(mol, c, y) == 1 && IsParentHeteroatom(mol, y));
                }
                return oxo && ringN && HeavyNeighbours(mol, c).Count() == 3;
            }())
            ringUrea = c;
    if (HasCarboxylicAcidFamily(mol, ElementOf(mol, arm) == 8, ringUrea))
        return true;
    auto ammonium = [&](int a) {
        return ElementOf(mol, a) == 7 && mol.GetAtom(a)->GetCharge() == 1 && vrValence(mol, a) == 4 &&
            !snatoms::IsChargedNitroAtom(mol, a);
    };
    // A free sulfonic acid is junior to a cation, which then takes it as its "sulfo" prefix
    // ("N,N,N-trimethyl-3-sulfopropan-1-aminium"), and to a carboxylate anion of a metal salt
    // ("sodium 4-sulfobenzoate"); another anion of its own component outranks them all. A
    // counter-ion apart is the salt's. An acid drawn neutral beside a neutral base keeps its
    // adduct name: which of its acids would give up the proton the structure does not say.
    if (ElementOf(mol, arm) == 8) {
        const vrSet component = vrPath_AA(mol, sulfur, vrSet());
        bool metal = false;
        for (int a = 0; a < mol.GetNA() && !metal; ++a)
            metal = !component.IsMem(a) && mol.GetAtom(a)->GetCharge() > 0 &&
                qk::qkPeriodicTable::IsMetal(ElementOf(mol, a));
        bool senior = false;
        for (int a = component.NextMem(-1); a >= 0; a = component.NextMem(a)) {
            if (mol.GetAtom(a)->GetCharge() < 0) {
                const vrSet carbon = HeavyNeighbours(mol, a);
                if (!metal || ElementOf(mol, a) != 8 || carbon.Count() != 1 ||
                    ElementOf(mol, carbon.NextMem(-1)) != 6 || vrIsAtomInRing(mol, carbon.NextMem(-1)) ||
                    !HasDoubleOxygen(mol, carbon.NextMem(-1)))
                    return false;
                senior = true;
            }
            senior = senior || ammonium(a);
        }
        return senior;
    }
    if (ElementOf(mol, arm) != 7)
        return false;
    // The amidine whose amino nitrogen it sits on outranks it.
    if (SNIsSulfonylOnAmidineAmino(mol, arm, sulfur))
        return true;
    // A sulfonamide is junior to every free acid and to cations.
    if (SNHasFreePhosphorusOrArsenicAcid(mol))
        return true;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (a == sulfur)
            continue;
        if (const int other = SulfonylPrefixArm(mol, a); other >= 0 && ElementOf(mol, other) == 8)
            return true;
        if (ammonium(a) || IsFreeSulfinicAcidSulfur(mol, a))
            return true;
    }
    return false;
}

bool SNIsSulfonylOnAmidineImino(const vrMolecule& mol, int imino, int sulfur)
{
    int carbons = 0;
    if (ElementOf(mol, imino) != 7 || vrIsAtomInRing(mol, imino) ||
        !SulfonylOnNitrogenArms(mol, sulfur, imino, carbons) || carbons != 1)
        return false;
    // The imino nitrogen's double bond goes to an open-chain carbon with one amine nitrogen more.
    const vrSet around = HeavyNeighbours(mol, imino);
    for (int c = around.NextMem(-1); c >= 0; c = around.NextMem(c)) {
        if (c == sulfur || ElementOf(mol, c) != 6 || Order(mol, imino, c) != 2 || vrIsAtomInRing(mol, c))
            continue;
        int amino = 0;
        const vrSet arms = HeavyNeighbours(mol, c);
        for (int n = arms.NextMem(-1); n >= 0; n = arms.NextMem(n))
            amino += n != imino && ElementOf(mol, n) == 7 && Order(mol, c, n) == 1 ? 1 : 0;
        return amino == 1;
    }
    return false;
}

bool SNHasFreePhosphorusOrArsenicAcid(const vrMolecule& mol)
{
    for (int c = 0; c < mol.GetNA(); ++c) {
        if ((ElementOf(mol, c) != 15 && ElementOf(mol, c) != 33) || vrIsAtomInRing(mol, c) ||
            mol.GetAtom(c)->GetCharge() != 0)
            continue;
        bool oxo = false, hydroxy = false;
        const vrSet heavy = HeavyNeighbours(mol, c);
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
            const bool lone = ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0;
            oxo = oxo || (lone && Order(mol, c, x) == 2);
            hydroxy = hydroxy || (lone && Order(mol, c, x) == 1 && HydrogenCount(mol, x) == 1);
        }
        if (oxo && hydroxy)
            return true;
    }
    return false;
}

bool SNIsDisulfideSulfur(const vrMolecule& mol, int s) { return IsDisulfideSulfur(mol, s); }

bool SNIsAcylGuanidineCarbon(const vrMolecule& mol, int c)
{
    // A guanidine's carbon, C(=N)(N)N outside rings, one of whose nitrogens holds an acyl carbon.
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    int doubles = 0, acylated = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) != 7 || mol.GetAtom(x)->GetCharge() != 0 || vrIsAtomInRing(mol, x))
            return false;
        doubles += Order(mol, c, x) == 2 ? 1 : 0;
        const vrSet around = HeavyNeighbours(mol, x);
        for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
            acylated += y != c && ElementOf(mol, y) == 6 && HasDoubleOxygen(mol, y) ? 1 : 0;
    }
    return heavy.Count() == 3 && doubles == 1 && acylated > 0;
}

int SNNitrososulfanylSulfur(const vrMolecule& mol, int nitrogen) { return NitrososulfanylSulfur(mol, nitrogen); }

bool SNIsSulfanylOnAmine(const vrMolecule& mol, int nitrogen, int sulfur)
{
    // A sulfenamide's sulfur between the amine nitrogen and one carbon, named as a sulfanyl
    // prefix on the nitrogen ("N-(phenylsulfanyl)cyclohexanamine").
    if (ElementOf(mol, sulfur) != 16 || mol.GetAtom(sulfur)->GetCharge() != 0 || vrValence(mol, sulfur) != 2 ||
        IsParentHeteroatom(mol, sulfur) || ElementOf(mol, nitrogen) != 7 || mol.GetAtom(nitrogen)->GetCharge() != 0)
        return false;
    const vrSet around = HeavyNeighbours(mol, sulfur);
    const int other = (around - Set1(nitrogen)).NextMem(-1);
    return around.Count() == 2 && around.IsMem(nitrogen) && ElementOf(mol, other) == 6 &&
        Order(mol, sulfur, other) == 1;
}

namespace {

// Appends a carbamoyl nitrogen's group, cited `count` times, to the groups before it in `word`: an
// enclosed group takes "bis" ("bis(4-chlorophenyl)carbamoyl", never "di(...)"), a bare one after
// others is enclosed ("ethyl(methyl)carbamoyl").
void AppendCarbamoylNitrogenGroup(std::string& word, const std::string& cited, int count)
{
    const bool mark = !word.empty() && cited[0] != '(';
    const std::string multiplier = count > 1 && cited[0] == '('
        ? GetKisMultiplicityPrefix(count)
        : GetMultiplicityPrefix(count, false) + (count > 1 && cited.rfind("<i>", 0) == 0 ? "-" : "");
    word += multiplier + (mark ? "(" + cited + ")" : cited);
}

// The group without its ketone and ring pseudoketone carbons and their oxo oxygens, and without
// the sulfonyl sulfurs of its rings: these rank below the amide and are oxo prefixes of the
// carbamoyl or sulfamoyl nitrogen's groups ("(4-butanoylphenyl)sulfamoyl",
// "(2-oxothiolan-3-yl)sulfamoyl", "(1,1-dioxo-1lambda6-thiolan-3-yl)carbamothioyl"). So is an
// open-chain carbonyl between a carbon and a ring nitrogen, the oxo prefix beside the ring's yl
// group ("(2-oxo-2-(piperidin-1-yl)ethyl)sulfamoyl"). A carbonyl carbon with an open-chain
// heteroatom beside it (an acid, ester or amide) stays.
vrSet SNWithoutOxoPrefixAtoms(const vrMolecule& mol, const vrSet& atoms)
{
    vrSet rest = atoms;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if ((e != 6 && !(e == 16 && vrIsAtomInRing(mol, a))) || mol.GetAtom(a)->GetCharge() != 0)
            continue;
        vrSet oxo;
        bool plain = true;
        int ringNitrogens = 0;
        const vrSet heavy = HeavyNeighbours(mol, a);
        for (int x = heavy.NextMem(-1); x >= 0 && plain; x = heavy.NextMem(x)) {
            if (ElementOf(mol, x) == 8 && Order(mol, a, x) == 2 && HeavyNeighbours(mol, x).Count() == 1 &&
                mol.GetAtom(x)->GetCharge() == 0)
                oxo.SetMem(x);
            else if (e == 6 && !vrIsAtomInRing(mol, a) && ElementOf(mol, x) == 7 && Order(mol, a, x) == 1 &&
                     atoms.IsMem(x) && vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 &&
                     vrValence(mol, x) == 3 && HeavyNeighbours(mol, x).Count() == 3)
                plain = ++ringNitrogens == 1;
            else
                plain = Order(mol, a, x) == 1 &&
                    (ElementOf(mol, x) == 6 || (vrIsAtomInRing(mol, x) && vrIsAtomInRing(mol, a)));
        }
        plain = plain && (ringNitrogens == 0 || heavy.Count() == 3);
        const int wanted = e == 6 ? 1 : 2;
        if (!plain || oxo.Count() != wanted || (e == 16 && heavy.Count() != 4))
            continue;
        rest.SetMem(a, false);
        rest -= oxo;
    }
    return rest;
}

}  // namespace

namespace {
std::pair<std::string, std::string> SNAcylWordKey(SNNamedObjectSubstituent& self, const vrMolecule& mol, int carbon,
                                                  int nitrogen);

// A carbonyl on `n` whose other nitrogen is an uncharged ring nitrogen: the acyl group of that
// ring's carboxylic acid ("piperidine-1-carbonyl").
bool IsRingNitrogenCarbonylOn(const vrMolecule& mol, int c, int n)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || !HasDoubleOxygen(mol, c) || Order(mol, c, n) != 1)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    if (heavy.Count() != 3)
        return false;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        if (x != n && ElementOf(mol, x) == 7)
            return Order(mol, c, x) == 1 && vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 &&
                HeavyNeighbours(mol, x).Count() == 3 && vrValence(mol, x) == 3;
    return false;
}
}  // namespace

// The carbamoyl word of a urea's carbonyl met from one of its nitrogens: the groups on the
// other nitrogen in alphabetical order before it ("methylcarbamoyl", "ethyl(methyl)carbamoyl").
std::string SNNamedObjectSubstituent::CarbamoylName(int carbon, int from)
{
    const vrMolecule& mol = GetMolecule();
    int n = -1;
    const vrSet heavy = HeavyNeighbours(mol, carbon);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        if (x != from && ElementOf(mol, x) == 7)
            n = x;
    vrSet barrier;
    barrier.SetMem(carbon);
    barrier.SetMem(n);
    std::map<std::pair<std::string, std::string>, int> groups;
    const vrSet around = HeavyNeighbours(mol, n);
    for (int x = around.NextMem(-1); x >= 0; x = around.NextMem(x)) {
        if (x == carbon)
            continue;
        vrSet stop;
        stop.SetMem(n);
        // An acyl group on a sulfamoyl nitrogen: "acetylsulfamoyl"; so on a urea's or thiourea's
        // far nitrogen. The acylurea is a prefix only where its amide lost the parent's choice, to
        // an acid or ester ("benzoylcarbamothioyl") or to an amide that outranks it: one with more
        // prefixes, "N-(4-((acetylcarbamoyl)amino)phenyl)-N-methylacetamide".
        if (ElementOf(mol, x) == 6 && HasDoubleOxygen(mol, x) && IsAcylCarbonOfAmide(mol, x, n) &&
            (ElementOf(mol, carbon) == 16 || ElementOf(mol, carbon) == 6)) {
            const std::string acyl = SNAcylWord(mol, x, n, nullptr, nullptr);
            ++groups[{SNLettersOfCompoundPrefix(acyl), acyl}];
            continue;
        }
        // A urea's carbonyl on a sulfamoyl nitrogen, the sulfonylurea junior to the amide or
        // acid beside it: its carbamoyl group, "(cyclohexylcarbamoyl)sulfamoyl"; on a ring's
        // nitrogen, that ring's acyl group, "(piperidine-1-carbonyl)sulfamoyl".
        if (ElementOf(mol, carbon) == 16 && IsRingNitrogenCarbonylOn(mol, x, n)) {
            ++groups[SNAcylWordKey(*this, mol, x, n)];
            continue;
        }
        if (ElementOf(mol, carbon) == 16 && IsCarbamoylOnNitrogen(mol, x, n)) {
            const std::string carbamoyl = CarbamoylName(x, n);
            ++groups[{SNLettersOfCompoundPrefix(carbamoyl) + " " + carbamoyl,
                      carbamoyl == "carbamoyl" ? carbamoyl : "(" + carbamoyl + ")"}];
            continue;
        }
        // A urea's or thiourea's carbon on a carboxamide's nitrogen beside a senior acid or ester:
        // the acylurea is its carbamoyl prefix, the urea's group on that nitrogen
        // ("((methylcarbamothioyl)carbamoyl)", "(carbamoylcarbamoyl)").
        if (ElementOf(mol, carbon) == 6 && IsUreaCarbonOnAcylNitrogen(mol, x, n)) {
            std::string urea = CarbamoylName(x, n);
            if (!HasDoubleOxygen(mol, x))
                urea = urea.substr(0, urea.size() - 9) + "carbamothioyl";
            const bool bare = urea == "carbamoyl" || urea == "carbamothioyl";
            ++groups[{SNLettersOfCompoundPrefix(urea) + " " + urea, bare ? urea : "(" + urea + ")"}];
            continue;
        }
        // A sulfonyl group there is named from its sulfonic acid: "(methanesulfonyl)carbamoyl".
        if (ElementOf(mol, x) == 16 && IsHeteroGroupOfCarbamoylPrefix(mol, n, x)) {
            const std::string sulfonyl = SNSulfonylWordOnNitrogen(mol, x, n);
            if (sulfonyl.empty())
                ThrowSNUnsupported(kUnsupportedGroupPrefix);
            ++groups[{SNLettersOfCompoundPrefix(sulfonyl) + " " + sulfonyl, "(" + sulfonyl + ")"}];
            continue;
        }
        vrSet prefixAtoms = SNWithoutOxoPrefixAtoms(
            mol, WithoutSulfamoylGroups(mol, WithoutAlcoholsAndEthers(mol, vrPath_AA(mol, x, stop))));
        // On a sulfamoyl nitrogen a free carboxylic acid is a carboxy prefix where the parent
        // holds one of its own, the principal group ("(4-carboxyphenyl)sulfamoyl").
        if (ElementOf(mol, carbon) == 16) {
            const vrSet carboxy = FreeCarboxyAtoms(mol, prefixAtoms);
            const vrMolecule& whole = WholeMoleculeOfGroup(*this);
            vrSet everything;
            everything.FillRange(0, whole.GetNA() - 1);
            if (!carboxy.IsEmpty() && FreeCarboxyAtoms(whole, everything).Count() > carboxy.Count())
                prefixAtoms -= carboxy;
            // So is a carbamate ester there beside a carboxylic acid or ester.
            if (SNHasFreeCarboxylicAcid(whole) || !SNCarboxylicEsterOxygens(whole).IsEmpty())
                prefixAtoms -= CarbamateEsterAtoms(mol, prefixAtoms);
        }
        // A thiourea's far nitrogen drawn as a ring's ylidene, the ring's other atoms prefixes
        // only: "((3-methyl-1,3-benzothiazol-2(3H)-ylidene)carbamothioyl)".
        vrSet ringPart = prefixAtoms;
        ringPart.SetMem(x, false);
        const bool ylidene = IsRingYlideneNitrogenOn(mol, carbon, n) && IsGroupOfPrefixesOnly(mol, ringPart, true);
        // An alkoxycarbonyl group makes the acylcarbamate, whose carbamate the senior group
        // outranks: "(ethoxycarbonyl)carbamoyl".
        if (!ylidene && !IsHeteroGroupOfCarbamoylPrefix(mol, n, x) && !IsAlkoxycarbonylOnNitrogen(mol, x, n) &&
            !IsPrefixGroupOfCarbamoylNitrogen(mol, prefixAtoms, WholeMoleculeOfGroup(*this)))
            ThrowSNUnsupported(kUnsupportedGroupPrefix);
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(this, x, barrier, SNFindBond(mol, n, x)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!group)
            ThrowSNUnsupported(kUnsupportedGroupPrefix);
        const std::string groupName = group->GetStructureName(false, nullptr, nullptr, nullptr);
        const bool enclose = group->HasSubstituents() || groupName.find_first_of("-0123456789") != std::string::npos;
        // Ordered by their letters: "methyl(2-(pyridin-2-yl)ethyl)carbamoyl".
        ++groups[{SNLettersOfCompoundPrefix(groupName) + " " + groupName, enclose ? "(" + groupName + ")" : groupName}];
    }
    std::string word;
    for (const auto& [key, count] : groups)
        AppendCarbamoylNitrogenGroup(word, key.second, count);
    return word + "carbamoyl";
}

namespace {

// A ring nitrogen with a chalcogen across its six-membered ring (two ring carbons on each side):
// the prefix words call its group "morpholino", which an ester's word writes "morpholin-4-yl";
// those esters keep the older road's word.
bool IsMorpholineNitrogen(const vrMolecule& mol, int n)
{
    std::vector<int> across;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int a = vrAatch(mol, n, k);
        if (!vrIsBondInRing(mol, vrBatch(mol, n, k)) || ElementOf(mol, a) != 6)
            continue;
        for (int j = 0; j < vrNatch(mol, a); ++j) {
            const int b = vrAatch(mol, a, j);
            if (b == n || ElementOf(mol, b) != 6 || !vrIsBondInRing(mol, vrBatch(mol, a, j)))
                continue;
            for (int i = 0; i < vrNatch(mol, b); ++i) {
                const int x = vrAatch(mol, b, i);
                const int e = ElementOf(mol, x);
                if (x != a && (e == 8 || e == 16 || e == 34 || e == 52) && vrIsBondInRing(mol, vrBatch(mol, b, i)))
                    across.push_back(x);
            }
        }
    }
    std::sort(across.begin(), across.end());
    return std::adjacent_find(across.begin(), across.end()) != across.end();
}

}  // namespace

// An oxime's nitrogen as an ester's alcohol atom: open-chain, uncharged, its one other bond
// double to a carbon ("(propan-2-ylideneamino) acetate").
bool SNIsOximeEsterNitrogen(const vrMolecule& mol, int n, int oxygen)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 || vrNatch(mol, n) != 2)
        return false;
    const int c = vrAatch(mol, n, vrAatch(mol, n, 0) == oxygen ? 1 : 0);
    return ElementOf(mol, c) == 6 && SNBondOrder(mol, SNFindBond(mol, n, c)) == 2;
}

bool SNIsRingNitrogenEsterNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || !vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 || vrNatch(mol, n) != 3 ||
        vrValence(mol, n) != 3)
        return false;
    int ringAtoms = 0;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int e = ElementOf(mol, vrAatch(mol, n, k));
        ringAtoms += (e == 6 || e == 7) && vrIsBondInRing(mol, vrBatch(mol, n, k)) ? 1 : 0;
    }
    return ringAtoms == 2;
}

vrSet SNCarboxylicEsterOxygens(const vrMolecule& mol, int* groups, std::vector<std::pair<int, int>>* pairs)
{
    // An open-chain carbon with its oxo oxygen, one ether oxygen to a carbon that is no acyl
    // carbon (an anhydride is another class) or to an N-hydroxy ring's nitrogen, and a carbon or
    // hydrogen arm.
    vrSet oxygens;
    int count = 0;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
            continue;
        const vrSet heavy = HeavyNeighbours(mol, c);
        int oxo = -1, ether = -1, others = 0;
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
            const int e = ElementOf(mol, x);
            if (e == 8 && Order(mol, c, x) == 2 && HeavyNeighbours(mol, x).Count() == 1 && oxo < 0)
                oxo = x;
            else if (e == 8 && Order(mol, c, x) == 1 && HeavyNeighbours(mol, x).Count() == 2 && ether < 0 &&
                     mol.GetAtom(x)->GetCharge() == 0 &&
                     (ElementOf(mol, vrOtherAtom(mol, x, c, nullptr)) == 6 ||
                      (SNIsRingNitrogenEsterNitrogen(mol, vrOtherAtom(mol, x, c, nullptr)) &&
                       !IsMorpholineNitrogen(mol, vrOtherAtom(mol, x, c, nullptr)))))
                ether = x;
            else if (e == 6)
                ++others;
            else
                others += 2;
        }
        if (oxo < 0 || ether < 0 || others > 1)
            continue;
        const int far = vrOtherAtom(mol, ether, c, nullptr);
        bool acyl = false;
        for (int k = 0; k < vrNatch(mol, far) && !acyl; ++k)
            acyl = ElementOf(mol, vrAatch(mol, far, k)) != 6 && Order(mol, far, vrAatch(mol, far, k)) == 2;
        if (acyl)
            continue;
        oxygens.SetMem(oxo);
        oxygens.SetMem(ether);
        ++count;
        if (pairs)
            pairs->emplace_back(oxo, ether);
    }
    if (groups)
        *groups = count;
    return oxygens;
}

namespace {

// The open-chain nitrogen of an open-chain acyl carbon that holds an oxo oxygen, that nitrogen
// on a single bond and a carbon or hydrogen arm; -1 where the carbon is no such amide carbon.
int OpenChainAcylNitrogen(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return -1;
    const vrSet heavy = HeavyNeighbours(mol, c);
    int oxo = -1, nitrogen = -1, others = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int e = ElementOf(mol, x);
        if (e == 8 && Order(mol, c, x) == 2 && HeavyNeighbours(mol, x).Count() == 1 && oxo < 0)
            oxo = x;
        else if (e == 7 && Order(mol, c, x) == 1 && nitrogen < 0 && !vrIsAtomInRing(mol, x) &&
                 mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3)
            nitrogen = x;
        else if (e == 6)
            ++others;
        else
            others += 2;
    }
    return oxo < 0 || others > 1 ? -1 : nitrogen;
}

// Whether the open-chain carbon `y` on the amide nitrogen `nitrogen` is a urea's or thiourea's
// carbon: its terminal oxo or thioxo atom and one amine nitrogen beside. The carbonic amide it
// makes ranks below the carboxamide, which cites it as a carbamoyl or carbamothioyl N-prefix
// ("N-(phenylcarbamothioyl)benzamide", "N-carbamoylacetamide").
bool IsCarbamoylCarbonOnAmide(const vrMolecule& mol, int y, int nitrogen)
{
    if (ElementOf(mol, y) != 6 || vrIsAtomInRing(mol, y) || mol.GetAtom(y)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, y);
    int chalcogen = 0, amine = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (x == nitrogen)
            continue;
        const int e = ElementOf(mol, x);
        if ((e == 8 || e == 16) && Order(mol, y, x) == 2 && HeavyNeighbours(mol, x).Count() == 1 &&
            mol.GetAtom(x)->GetCharge() == 0)
            ++chalcogen;
        else if (e == 7 && Order(mol, y, x) == 1 && mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3)
            ++amine;
        else
            return false;
    }
    return chalcogen == 1 && amine == 1;
}

// Whether the open-chain carbon `c` on the oxygen `o` is a carboxylic acyl carbon: its oxo
// oxygen and at most one carbon or hydrogen arm (benzoyl, formyl), no carbamoyl or alkoxycarbonyl
// group, which would make a carbamate or carbonate.
bool OpenChainAcylOxygenArm(const vrMolecule& mol, int c, int o)
{
    if (vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    int oxo = 0, others = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (x == o || ElementOf(mol, x) == 1)
            continue;
        if (ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, c, k)) == 2 && vrNatch(mol, x) == 1)
            ++oxo;
        else if (ElementOf(mol, x) == 6 && SNBondOrder(mol, vrBatch(mol, c, k)) == 1)
            ++others;
        else
            return false;
    }
    return oxo == 1 && others <= 1;
}

// Whether the heteroatom `y` on the amide nitrogen is one of its N-prefixes, the carboxamide
// being senior to the hydroxylamine, hydrazine or sulfonamide it makes: one hydroxy or alkoxy
// oxygen ("N-hydroxybenzamide", "N-methoxy"), an uncharged ring nitrogen ("N-(morpholin-4-yl)")
// or an open-chain sulfonyl group of one carbon, its sulfonic acid's acyl prefix
// ("N-(methanesulfonyl)acetamide").
// `oxygens` counts the oxygens met on the nitrogen. So is an acyloxy oxygen, the ester of the
// hydroxamic acid, which the amide cites as its "N-(benzoyloxy)" prefix: an ester whose alcohol
// part is an amide's nitrogen is not filed as an ester.
bool AmideNitrogenHeteroPrefix(const vrMolecule& mol, int nitrogen, int y, int& oxygens)
{
    if (Order(mol, nitrogen, y) != 1 || mol.GetAtom(y)->GetCharge() != 0)
        return false;
    if (ElementOf(mol, y) == 7)
        return vrIsAtomInRing(mol, y) && vrValence(mol, y) == 3;
    if (int carbons = 0; ElementOf(mol, y) == 16)
        return SulfonylOnNitrogenArms(mol, y, nitrogen, carbons) && carbons == 1;
    if (ElementOf(mol, y) != 8 || vrIsAtomInRing(mol, y) || oxygens++ > 0)
        return false;
    const vrSet beyond = HeavyNeighbours(mol, y) - Set1(nitrogen);
    if (beyond.Count() == 0)
        return true;
    const int c = beyond.NextMem(-1);
    if (beyond.Count() != 1 || ElementOf(mol, c) != 6)
        return false;
    if (OpenChainAcylOxygenArm(mol, c, y))
        return true;
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (ElementOf(mol, vrAatch(mol, c, k)) != 6 && SNBondOrder(mol, vrBatch(mol, c, k)) != 1)
            return false;
    return true;
}

// Whether the amide nitrogen of the acyl atom `acyl` holds, beside it, only carbons on single
// bonds or one ylidene carbon, none of them bearing a heteroatom on a multiple bond outside an
// aromatic ring (an imide's second acyl group, an amidine's or a thioacyl carbon) but a urea's
// or thiourea's carbon, and the heteroatom N-prefixes of AmideNitrogenHeteroPrefix. A heteroaryl
// carbon's own ring bond to its heteroatom ("N-(1,3-thiazol-2-yl)acetamide") leaves the amide plain.
bool PlainAmideNitrogen(const vrMolecule& mol, int nitrogen, int acyl)
{
    const vrSet around = HeavyNeighbours(mol, nitrogen);
    int oxygens = 0;
    // An open-chain imide: each acyl is an amide with the other acyl group on its nitrogen, and
    // the rules choose the parent between them ("N-acetyl-4-methyl-1,3-oxazole-5-carboxamide");
    // of two alike acids either is the parent ("N-benzoylbenzamide"). A third group on the
    // nitrogen is an N-prefix of both, as on any amide nitrogen ("N-acetyl-N-methylbenzamide").
    int partner = -1;
    for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
        if (y != acyl && OpenChainAcylNitrogen(mol, y) == nitrogen)
            partner = partner < 0 ? y : -2;
    if (partner == -2)
        return false;
    if (partner >= 0 && around.Count() == 2)
        return true;
    for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y)) {
        if (y == partner || (y != acyl && AmideNitrogenHeteroPrefix(mol, nitrogen, y, oxygens)))
            continue;
        // An ylidene carbon, the nitrogen's one group: its N-ylidene prefix
        // ("N-(4-oxocyclohexa-2,5-dien-1-ylidene)benzamide").
        const bool ylidene = Order(mol, nitrogen, y) == 2 && around.Count() == 2 && mol.GetAtom(y)->GetCharge() == 0;
        if ((ElementOf(mol, y) != 6 && y != acyl) || (Order(mol, nitrogen, y) != 1 && !ylidene))
            return false;
        if (y == acyl || IsCarbamoylCarbonOnAmide(mol, y, nitrogen))
            continue;
        for (int k = 0; k < vrNatch(mol, y); ++k)
            if (const int z = vrAatch(mol, y, k); z != nitrogen && ElementOf(mol, z) != 6 &&
                SNBondOrder(mol, vrBatch(mol, y, k)) != 1 && !vrIsBondInRing(mol, vrBatch(mol, y, k)))
                return false;
    }
    return true;
}

}  // namespace

vrSet SNCarboxamideCarbons(const vrMolecule& mol, int* groups)
{
    vrSet carbons;
    for (int c = 0; c < mol.GetNA(); ++c) {
        const int nitrogen = OpenChainAcylNitrogen(mol, c);
        if (nitrogen < 0)
            continue;
        // Carbons or hydrogen on the nitrogen, on single bonds, or a heteroatom N-prefix, and no
        // second acyl carbon there (an imide is another class).
        if (PlainAmideNitrogen(mol, nitrogen, c))
            carbons.SetMem(c);
    }
    if (groups)
        *groups = carbons.Count();
    return carbons;
}

// Whether the sulfur `s` is a sulfonyl N-prefix on the nitrogen `n` of a carboxamide the finder
// files: its sulfonic acid's acyl prefix there ("N-(methanesulfonyl)benzamide").
static bool SNSulfonylOnFiledCarboxamideNitrogen(const vrMolecule& mol, int s, int n)
{
    if (SNAmideGroupsFiled::Kind() != baseTypeCarboxylicAmide || n < 0 || SNFindBond(mol, s, n) < 0)
        return false;
    int oxygens = 0;
    if (ElementOf(mol, s) != 16 || !AmideNitrogenHeteroPrefix(mol, n, s, oxygens))
        return false;
    for (int k = 0; k < vrNatch(mol, n); ++k)
        if (const int c = vrAatch(mol, n, k); OpenChainAcylNitrogen(mol, c) == n && PlainAmideNitrogen(mol, n, c))
            return true;
    return false;
}

// A sulfonyl group of one carbon on the outer nitrogen of a carbohydrazide: the acyl prefix of
// its sulfonic acid there ("N'-(4-methylbenzene-1-sulfonyl)benzohydrazide"), the carbon acid's
// hydrazide being senior.
static bool SNSulfonylOnHydrazideOuterNitrogen(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 ||
        HeavyNeighbours(mol, s).Count() != vrNatch(mol, s))
        return false;
    int oxo = 0, carbons = 0, outer = -1;
    const vrSet heavy = HeavyNeighbours(mol, s);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) == 8 && Order(mol, s, x) == 2 && HeavyNeighbours(mol, x).Count() == 1 &&
            mol.GetAtom(x)->GetCharge() == 0)
            ++oxo;
        else if (ElementOf(mol, x) == 6 && Order(mol, s, x) == 1)
            ++carbons;
        else if (ElementOf(mol, x) == 7 && Order(mol, s, x) == 1 && outer < 0 && !vrIsAtomInRing(mol, x) &&
                 mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3)
            outer = x;
        else
            return false;
    }
    if (oxo != 2 || carbons != 1 || outer < 0)
        return false;
    int inner = -1;
    const vrSet around = HeavyNeighbours(mol, outer);
    for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
        if (y != s && ElementOf(mol, y) == 7 && Order(mol, outer, y) == 1)
            inner = inner < 0 ? y : -2;
        else if (y != s)
            return false;
    if (inner < 0)
        return false;
    for (int k = 0; k < vrNatch(mol, inner); ++k)
        if (OpenChainAcylNitrogen(mol, vrAatch(mol, inner, k)) == inner)
            return true;
    return false;
}

// An imidoyl carbon C(=N)-R on the hydrazide nitrogen n: outside rings, its imino nitrogen
// bearing carbons or hydrogen, carbons on its other single bonds ("N'-(imino(phenyl)methyl)").
static bool SNIsImidoylOnHydrazideNitrogen(const vrMolecule& mol, int y, int n)
{
    if (ElementOf(mol, y) != 6 || vrIsAtomInRing(mol, y) || mol.GetAtom(y)->GetCharge() != 0 || Order(mol, n, y) != 1)
        return false;
    int imine = -1;
    const vrSet heavy = HeavyNeighbours(mol, y) - Set1(n);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        if (ElementOf(mol, x) == 7 && Order(mol, y, x) == 2 && imine < 0)
            imine = x;
        else if (ElementOf(mol, x) != 6 || Order(mol, y, x) != 1)
            return false;
    return imine >= 0 && !vrIsAtomInRing(mol, imine) && mol.GetAtom(imine)->GetCharge() == 0 &&
        vrValence(mol, imine) == 3 && SNCarbonGroupsOnlyBeside(mol, imine, y, true);
}

vrSet SNCarbohydrazideCarbons(const vrMolecule& mol)
{
    vrSet carbons;
    for (int c = 0; c < mol.GetNA(); ++c) {
        const int nitrogen = OpenChainAcylNitrogen(mol, c);
        if (nitrogen < 0)
            continue;
        // One nitrogen on the amide nitrogen, and carbons or hydrogen else on both, none an acyl
        // carbon; the outer nitrogen may hold an ylidene carbon ("N'-benzylidene").
        int outer = -1;
        bool plain = true;
        auto carbonsOnly = [&](int n, int skip) {
            const vrSet around = HeavyNeighbours(mol, n);
            for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y)) {
                if (y == skip || (n != nitrogen && SNSulfonylOnHydrazideOuterNitrogen(mol, y)) ||
                    (n != nitrogen && SNIsImidoylOnHydrazideNitrogen(mol, y, n)))
                    continue;
                if (ElementOf(mol, y) != 6 || (Order(mol, n, y) != 1 && (Order(mol, n, y) != 2 || n == nitrogen)))
                    return false;
                for (int k = 0; k < vrNatch(mol, y); ++k)
                    if (vrAatch(mol, y, k) != n && ElementOf(mol, vrAatch(mol, y, k)) != 6 &&
                        Order(mol, y, vrAatch(mol, y, k)) != 1)
                        return false;
            }
            return true;
        };
        const vrSet around = HeavyNeighbours(mol, nitrogen);
        for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
            if (ElementOf(mol, y) == 7)
                outer = outer < 0 ? y : -2;
        plain = outer >= 0 && Order(mol, nitrogen, outer) == 1 && !vrIsAtomInRing(mol, outer) &&
            mol.GetAtom(outer)->GetCharge() == 0 && vrValence(mol, outer) == 3;
        if (plain) {
            vrSet ends;
            ends.SetMem(c);
            ends.SetMem(outer);
            for (int y = around.NextMem(-1); y >= 0 && plain; y = around.NextMem(y))
                if (!ends.IsMem(y))
                    plain = ElementOf(mol, y) == 6 && Order(mol, nitrogen, y) == 1;
            plain = plain && carbonsOnly(outer, nitrogen);
        }
        if (plain)
            carbons.SetMem(c);
    }
    return carbons;
}

// A saturated ring nitrogen bonded to carbons of its ring alone: on a sulfonamide's nitrogen it
// is an N-group ("N-morpholino"), not the far end of a hydrazide. A ring carbon beside it may
// hold an oxo group: the lactam's ring is the group ("N-(2-oxopyrrolidin-1-yl)").
static bool SNIsRingAminoNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || !vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
        HeavyNeighbours(mol, n).Count() != 3 || vrValence(mol, n) != 3)
        return false;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        if (ElementOf(mol, x) == 1)
            continue;
        if (vrIsBondInRing(mol, vrBatch(mol, n, k)) && ElementOf(mol, x) != 6)
            return false;
        if (vrIsBondInRing(mol, vrBatch(mol, n, k)))
            for (int j = 0; j < vrNatch(mol, x); ++j)
                if (const int y = vrAatch(mol, x, j); Order(mol, x, y) != 1 &&
                    !(ElementOf(mol, y) == 8 && Order(mol, x, y) == 2 && HeavyNeighbours(mol, y).Count() == 1))
                    return false;
    }
    return true;
}

// The carbon of an ylidene on a sulfonamide's nitrogen (N=C, carbons alone on that carbon):
// "N-(4-oxocyclohexa-2,5-dien-1-ylidene)"; an amidine's or imidate's carbon is another class.
static bool SNIsSulfonylImineCarbon(const vrMolecule& mol, int nitrogen, int c)
{
    if (ElementOf(mol, c) != 6 || Order(mol, nitrogen, c) != 2 || HeavyNeighbours(mol, nitrogen).Count() != 2 ||
        mol.GetAtom(c)->GetCharge() != 0)
        return false;
    const vrSet around = HeavyNeighbours(mol, c);
    for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
        if (y != nitrogen && ElementOf(mol, y) != 6)
            return false;
    return true;
}

// An ether oxygen between the sulfonamide's nitrogen and a carbon: an alkoxy N-group
// ("N-((4-methoxybenzyl)oxy)").
// The oxygen of an acyloxy group on an imino nitrogen (an oxime ester, "(acetyloxy)imino"): a
// carbonyl carbon bonded to carbon or hydrogen only besides the two oxygens, or to a ring's
// nitrogen, the acyl group of that ring's acid ("((piperidine-1-carbonyl)oxy)imino").
static bool SNIsAcyloxyOnNitrogen(const vrMolecule& mol, int nitrogen, int o)
{
    if (ElementOf(mol, o) != 8 || Order(mol, nitrogen, o) != 1 || mol.GetAtom(o)->GetCharge() != 0 ||
        HeavyNeighbours(mol, o).Count() != 2 || vrValence(mol, o) != 2)
        return false;
    const int acyl = (HeavyNeighbours(mol, o) - Set1(nitrogen)).NextMem(-1);
    if (acyl < 0 || ElementOf(mol, acyl) != 6 || vrIsAtomInRing(mol, acyl) || !HasDoubleOxygen(mol, acyl))
        return false;
    int others = 0;
    const vrSet around = HeavyNeighbours(mol, acyl);
    for (int x = around.NextMem(-1); x >= 0; x = around.NextMem(x))
        others += x != o && !(ElementOf(mol, x) == 8 && Order(mol, acyl, x) == 2) && ElementOf(mol, x) != 6 &&
                !(ElementOf(mol, x) == 7 && around.Count() == 3 && IsRingNitrogenCarbonylOn(mol, acyl, o))
            ? 1
            : 0;
    return others == 0;
}

static bool SNIsAlkoxyOnNitrogen(const vrMolecule& mol, int nitrogen, int o)
{
    if (ElementOf(mol, o) != 8 || Order(mol, nitrogen, o) != 1 || mol.GetAtom(o)->GetCharge() != 0 ||
        HeavyNeighbours(mol, o).Count() != 2 || vrValence(mol, o) != 2)
        return false;
    const int far = (HeavyNeighbours(mol, o) - Set1(nitrogen)).NextMem(-1);
    return far >= 0 && ElementOf(mol, far) == 6 && !HasDoubleOxygen(mol, far);
}

vrSet SNSulfonamideSulfurs(const vrMolecule& mol)
{
    vrSet sulfurs;
    for (int s = 0; s < mol.GetNA(); ++s) {
        if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0)
            continue;
        const vrSet heavy = HeavyNeighbours(mol, s);
        int oxo = 0, nitrogen = -1, carbons = 0, others = 0;
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
            const int e = ElementOf(mol, x);
            if (e == 8 && Order(mol, s, x) == 2 && HeavyNeighbours(mol, x).Count() == 1)
                ++oxo;
            else if (e == 7 && Order(mol, s, x) == 1 && nitrogen < 0 && !vrIsAtomInRing(mol, x) &&
                     mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3)
                nitrogen = x;
            else if (e == 6 && Order(mol, s, x) == 1)
                ++carbons;
            else
                ++others;
        }
        if (oxo != 2 || nitrogen < 0 || carbons != 1 || others != 0)
            continue;
        // Carbons or hydrogen on the nitrogen, none of them an acyl carbon (an imide), and no
        // second sulfonyl group there.
        bool plain = true;
        const vrSet around = HeavyNeighbours(mol, nitrogen);
        for (int y = around.NextMem(-1); y >= 0 && plain; y = around.NextMem(y)) {
            plain = (ElementOf(mol, y) == 6 || y == s || SNIsRingAminoNitrogen(mol, y)) && Order(mol, nitrogen, y) == 1;
            plain = plain || SNIsSulfonylImineCarbon(mol, nitrogen, y) || SNIsAlkoxyOnNitrogen(mol, nitrogen, y);
            // A ring's own C=N is no amidine: N-(pyridin-2-yl).
            for (int k = 0; k < vrNatch(mol, y) && plain && y != s; ++k)
                plain = ElementOf(mol, vrAatch(mol, y, k)) == 6 || Order(mol, y, vrAatch(mol, y, k)) == 1 ||
                    (ElementOf(mol, vrAatch(mol, y, k)) == 7 && vrIsBondInRing(mol, vrBatch(mol, y, k))) ||
                    vrAatch(mol, y, k) == nitrogen;
        }
        if (plain)
            sulfurs.SetMem(s);
    }
    return sulfurs;
}

namespace {

bool HasGroupSeniorToHydrazide(const vrMolecule& mol);
int SNHydrazidePrefixPartner(const vrMolecule& mol, int n, bool seniorGroup);
bool SNIsHydrazidePrefixCarbon(const vrMolecule& mol, int c, bool seniorGroup);
bool SNIsRingNitrogenAmineWithGroup(const vrMolecule& mol, int n);
bool SNIsDisubstitutedAminoOnRingNitrogen(const vrMolecule& mol, int n);
bool SNIsAminoOnPhosphorusParent(const vrMolecule& mol, int n);
bool SNIsAcylaminoOnRingNitrogenBesideEster(const vrMolecule& mol, int n);
bool SNIsCarbamoylNitrogenOnRingNitrogen(const vrMolecule& mol, int n);
bool SNIsUnsaturatedRingOximeNitrogen(const vrMolecule& mol, int n, bool alkoxy = false);
bool SNIsRingNitrogenOfImino(const vrMolecule& mol, int x);
bool SNIsHydroxyiminomethylAminoCarbon(const vrMolecule& mol, int c);
bool SNIsAminalCarbon(const vrMolecule& mol, int c);
bool SNIsHydrazidePrefixNitrogen(const SNNamedObjectSubstituent* sub, int atom);

}  // namespace

// A sulfonyl group between a ring nitrogen (`base`, or any where -1) and a second nitrogen, two
// oxo atoms besides: a sulfamoyl prefix of the ring beside a senior carbon acid group
// ("1-(diethylsulfamoyl)piperidine", "1-((piperidin-1-yl)sulfonyl)piperidine"). Answers the far
// nitrogen: an open-chain one with carbons and hydrogen only, or another ring's; -1 otherwise.
static int SNSulfamoylOnRingNitrogenArm(const vrMolecule& mol, int s, int base)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0)
        return -1;
    int oxo = 0;
    std::vector<int> nitrogens;
    const vrSet heavy = HeavyNeighbours(mol, s);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const bool lone = HeavyNeighbours(mol, x).Count() == 1 && mol.GetAtom(x)->GetCharge() == 0;
        if (ElementOf(mol, x) == 8 && Order(mol, s, x) == 2 && lone)
            ++oxo;
        else if (ElementOf(mol, x) == 7 && Order(mol, s, x) == 1 && mol.GetAtom(x)->GetCharge() == 0 &&
                 vrValence(mol, x) == 3 && HeavyNeighbours(mol, x).Count() == 3)
            nitrogens.push_back(x);
        else
            return -1;
    }
    if (oxo != 2 || nitrogens.size() != 2)
        return -1;
    for (const int far : {nitrogens[1], nitrogens[0]}) {
        const int near = far == nitrogens[0] ? nitrogens[1] : nitrogens[0];
        if ((base >= 0 && near != base) || !vrIsAtomInRing(mol, near))
            continue;
        bool plain = true;
        const vrSet around = HeavyNeighbours(mol, far);
        for (int y = around.NextMem(-1); y >= 0 && plain; y = around.NextMem(y))
            plain = y == s || (ElementOf(mol, y) == 6 && Order(mol, far, y) == 1);
        if (plain)
            return far;
    }
    return -1;
}

// A carbon with an oxide oxygen on a double bond to a carbon that holds a diazonium group:
// the enolate form of a diazo ester or ketone.
static bool SNIsDiazoniumEnolateCarbon(const vrMolecule& mol, int c)
{
    bool oxide = false;
    int alkene = -1;
    const vrSet heavy = HeavyNeighbours(mol, c);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        oxide = oxide || (ElementOf(mol, x) == 8 && Order(mol, c, x) == 1 && mol.GetAtom(x)->GetCharge() == -1);
        alkene = ElementOf(mol, x) == 6 && Order(mol, c, x) == 2 ? x : alkene;
    }
    if (!oxide || alkene < 0)
        return false;
    const vrSet around = HeavyNeighbours(mol, alkene);
    for (int n = around.NextMem(-1); n >= 0; n = around.NextMem(n))
        if (ElementOf(mol, n) == 7 && mol.GetAtom(n)->GetCharge() == 1 && HeavyNeighbours(mol, n).Count() == 2) {
            const int end = (HeavyNeighbours(mol, n) - Set1(alkene)).NextMem(-1);
            if (end >= 0 && ElementOf(mol, end) == 7 && Order(mol, n, end) == 3)
                return true;
        }
    return false;
}

namespace {

// The carbon of C(X)2=N-C, two alike halogens on it, its nitrogen on a carbon on a single bond.
bool IsCarbonimidicDihalideOnImine(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    int imine = -1, halogen = -1, halogens = 0;
    const vrSet heavy = HeavyNeighbours(mol, c);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int e = ElementOf(mol, x);
        if (e == 7 && Order(mol, c, x) == 2 && mol.GetAtom(x)->GetCharge() == 0 && !vrIsAtomInRing(mol, x))
            imine = x;
        else if ((e == 9 || e == 17 || e == 35 || e == 53) && Order(mol, c, x) == 1 && (halogen < 0 || e == halogen)) {
            halogen = e;
            ++halogens;
        }
    }
    if (imine < 0 || halogens != 2 || HeavyNeighbours(mol, imine).Count() != 2)
        return false;
    const int carbon = vrOtherAtom(mol, imine, c, nullptr);
    return carbon >= 0 && ElementOf(mol, carbon) == 6 && Order(mol, imine, carbon) == 1;
}

// Whether the atom is nitrogen 1 or 2 of a semicarbazone's or acyl semicarbazide's centre on
// the NH of a group (SNHydrazoneCarboxamidoCentre), or the acyl carbon on its nitrogen 1: atoms
// of that centre's hydrazine-1-carboxamido prefix.
bool OnHydrazoneCarboxamidoCentre(const vrMolecule& mol, int a)
{
    // Nitrogens 1 and 2 and the acyl carbon each have a nitrogen beside them; most atoms have none.
    bool besideNitrogen = false;
    for (int k = 0; k < vrNatch(mol, a) && !besideNitrogen; ++k)
        besideNitrogen = ElementOf(mol, vrAatch(mol, a, k)) == 7;
    if (!besideNitrogen)
        return false;
    const vrSet near = HeavyNeighbours(mol, a);
    for (int x = near.NextMem(-1); x >= 0; x = near.NextMem(x)) {
        if (ElementOf(mol, x) == 6 && SNHydrazoneCarboxamidoCentre(mol, x, 1))
            return ElementOf(mol, a) == 7;
        if (ElementOf(mol, x) != 7)
            continue;
        const vrSet far = HeavyNeighbours(mol, x);
        for (int y = far.NextMem(-1); y >= 0; y = far.NextMem(y)) {
            if (y == a)
                continue;
            if (ElementOf(mol, y) == 6 && SNHydrazoneCarboxamidoCentre(mol, y, 1))
                return ElementOf(mol, a) == 7;
            // From the acyl carbon on nitrogen 1, the centre lies beyond nitrogen 2.
            if (ElementOf(mol, a) != 6 || ElementOf(mol, y) != 7)
                continue;
            const vrSet beyond = HeavyNeighbours(mol, y);
            for (int z = beyond.NextMem(-1); z >= 0; z = beyond.NextMem(z))
                if (z != x && ElementOf(mol, z) == 6 && SNHydrazoneCarboxamidoCentre(mol, z, 1))
                    return true;
        }
    }
    return false;
}

// Whether the molecule holds a carboxylic ester C(=O)-O-C whose oxygen lies outside rings (a
// lactone is named as its ring's ketone).
bool HoldsOpenCarboxylicEster(const vrMolecule& mol)
{
    for (int o = 0; o < mol.GetNA(); ++o) {
        if (ElementOf(mol, o) != 8 || vrIsAtomInRing(mol, o) || mol.GetAtom(o)->GetCharge() != 0 ||
            vrNatch(mol, o) != 2)
            continue;
        for (int k = 0; k < 2; ++k) {
            const int c = vrAatch(mol, o, k);
            const int far = vrAatch(mol, o, 1 - k);
            if (ElementOf(mol, c) != 6 || ElementOf(mol, far) != 6)
                continue;
            for (int j = 0; j < vrNatch(mol, c); ++j)
                if (const int x = vrAatch(mol, c, j); x != o && ElementOf(mol, x) == 8 &&
                    SNBondOrder(mol, vrBatch(mol, c, j)) == 2 && vrNatch(mol, x) == 1)
                    return true;
        }
    }
    return false;
}

}  // namespace

namespace {

// A carbamic acid carbon HO-C(=O)-N on an uncharged open-chain nitrogen whose other groups are
// carbons on single bonds that hold no multiple bond to a heteroatom, in a molecule that holds a
// free carboxylic acid on carbon.
bool IsCarbamicAcidBesideCarbonAcid(const vrMolecule& mol, int c)
{
    if (vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    int oxo = -1, hydroxy = -1, nitrogen = -1;
    const vrSet heavy = HeavyNeighbours(mol, c);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int e = ElementOf(mol, x);
        if (e == 8 && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1)
            oxo = x;
        else if (e == 8 && Order(mol, c, x) == 1 && vrNatch(mol, x) == 1 && HydrogenCount(mol, x) == 1 &&
                 mol.GetAtom(x)->GetCharge() == 0)
            hydroxy = x;
        else if (e == 7 && Order(mol, c, x) == 1)
            nitrogen = x;
    }
    if (oxo < 0 || hydroxy < 0 || nitrogen < 0 || heavy.Count() != 3 || vrIsAtomInRing(mol, nitrogen) ||
        mol.GetAtom(nitrogen)->GetCharge() != 0 || vrValence(mol, nitrogen) != 3)
        return false;
    const vrSet around = HeavyNeighbours(mol, nitrogen) - Set1(c);
    for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
        if (ElementOf(mol, y) != 6 || Order(mol, nitrogen, y) != 1 || HasDoubleOxygen(mol, y))
            return false;
    for (int k = 0; k < mol.GetNA(); ++k) {
        if (k == c || ElementOf(mol, k) != 6 || mol.GetAtom(k)->GetCharge() != 0 || !HasDoubleOxygen(mol, k))
            continue;
        int carbons = 0, acidHydroxy = 0, others = 0;
        const vrSet on = HeavyNeighbours(mol, k);
        for (int x = on.NextMem(-1); x >= 0; x = on.NextMem(x)) {
            if (ElementOf(mol, x) == 6 && Order(mol, k, x) == 1)
                ++carbons;
            else if (ElementOf(mol, x) == 8 && Order(mol, k, x) == 1 && vrNatch(mol, x) == 1 &&
                     HydrogenCount(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
                ++acidHydroxy;
            else if (!(ElementOf(mol, x) == 8 && Order(mol, k, x) == 2))
                ++others;
        }
        if (carbons == 1 && acidHydroxy == 1 && others == 0)
            return true;
    }
    return false;
}

// An open-chain carbon C(=N-R)-O-C on a chain carbon: an uncharged imino nitrogen with hydrogen or
// one carbon on a single bond, and an ether oxygen outside rings.
bool IsImidicEsterCarbonOnChain(const vrMolecule& mol, int c)
{
    if (vrIsAtomInRing(mol, c))
        return false;
    int imine = -1, ether = -1, chain = -1;
    const vrSet heavy = HeavyNeighbours(mol, c);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int e = ElementOf(mol, x);
        if (e == 7 && Order(mol, c, x) == 2)
            imine = x;
        else if (e == 8 && Order(mol, c, x) == 1)
            ether = x;
        else if (e == 6 && Order(mol, c, x) == 1 && !vrIsAtomInRing(mol, x))
            chain = x;
    }
    if (imine < 0 || ether < 0 || chain < 0 || heavy.Count() != 3 || vrIsAtomInRing(mol, imine) ||
        mol.GetAtom(imine)->GetCharge() != 0 || vrValence(mol, imine) != 3 || vrIsAtomInRing(mol, ether) ||
        mol.GetAtom(ether)->GetCharge() != 0 || vrValence(mol, ether) != 2)
        return false;
    const vrSet onImine = HeavyNeighbours(mol, imine) - Set1(c);
    for (int x = onImine.NextMem(-1); x >= 0; x = onImine.NextMem(x))
        if (ElementOf(mol, x) != 6 || Order(mol, imine, x) != 1)
            return false;
    const int far = (HeavyNeighbours(mol, ether) - Set1(c)).NextMem(-1);
    return far >= 0 && ElementOf(mol, far) == 6 && Order(mol, ether, far) == 1 && !HasDoubleOxygen(mol, far);
}

// An imidic or imidothioic ester's carbon, R-C(=NH)-X-R' with X oxygen or sulfur on a carbon
// that is no acyl carbon and an unsubstituted or N-carbon imine, or an O-ester of dithiocarbonic
// acid, R'-O-C(=S)-SH: beside a carboxylic acid, which outranks them, they are its alkoxy or
// sulfanyl prefixes with imino or thioxo words ("6-(imino(phenyl)methoxy)hexanoic acid",
// "2-((1-iminoethyl)sulfanyl)propanoic acid", "6-(sulfanyl(thioxo)methoxy)hexanoic acid").
bool IsImidoylOrXanthateEsterCarbon(const vrMolecule& mol, int c)
{
    if (vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    // The acid that outranks them is a carboxylic acid on carbon, not a carbonic acid's half
    // ester (which a thiocarbonate road's oxygen copy may hold).
    const bool carbonAcid = [&] {
        for (int a = 0; a < mol.GetNA(); ++a) {
            if (ElementOf(mol, a) != 6 || mol.GetAtom(a)->GetCharge() != 0 || !HasDoubleOxygen(mol, a))
                continue;
            int hydroxy = 0, carbons = 0, others = 0;
            const vrSet around = HeavyNeighbours(mol, a);
            for (int x = around.NextMem(-1); x >= 0; x = around.NextMem(x))
                if (ElementOf(mol, x) == 8 && Order(mol, a, x) == 1 && vrNatch(mol, x) == 1 &&
                    HydrogenCount(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
                    ++hydroxy;
                else if (ElementOf(mol, x) == 6 && Order(mol, a, x) == 1)
                    ++carbons;
                else if (!(ElementOf(mol, x) == 8 && Order(mol, a, x) == 2))
                    ++others;
            if (hydroxy == 1 && others == 0)
                return true;
        }
        return false;
    }();
    if (!carbonAcid)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    if (heavy.Count() != 3)
        return false;
    int imine = -1, thione = -1, thiol = -1, link = -1, arm = -1;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int e = ElementOf(mol, x);
        const int order = Order(mol, c, x);
        const bool neutral = mol.GetAtom(x)->GetCharge() == 0 && !vrIsAtomInRing(mol, x);
        if (e == 7 && order == 2 && neutral && vrValence(mol, x) == 3 && imine < 0)
            imine = x;
        else if (e == 16 && order == 2 && neutral && HeavyNeighbours(mol, x).Count() == 1 && thione < 0)
            thione = x;
        else if (e == 16 && order == 1 && neutral && HeavyNeighbours(mol, x).Count() == 1 &&
                 HydrogenCount(mol, x) == 1 && thiol < 0)
            thiol = x;
        else if ((e == 8 || e == 16) && order == 1 && neutral && HeavyNeighbours(mol, x).Count() == 2 &&
                 vrValence(mol, x) == 2 && link < 0)
            link = x;
        else if (e == 6 && order == 1 && arm < 0)
            arm = x;
        else
            return false;
    }
    if (link < 0)
        return false;
    const int far = (HeavyNeighbours(mol, link) - Set1(c)).NextMem(-1);
    if (far < 0 || ElementOf(mol, far) != 6 || Order(mol, link, far) != 1 || HasDoubleOxygen(mol, far))
        return false;
    for (int k = 0; k < vrNatch(mol, far); ++k)
        if (ElementOf(mol, vrAatch(mol, far, k)) != 6 && ElementOf(mol, vrAatch(mol, far, k)) != 1 &&
            SNBondOrder(mol, vrBatch(mol, far, k)) > 1)
            return false;
    if (thione >= 0) {
        if (thiol < 0 || ElementOf(mol, link) != 8 || imine >= 0 || arm >= 0)
            return false;
        // A thione or acyl carbon on an acyl oxygen elsewhere makes the molecule an anhydride,
        // which the assembly would cite as an ester of the thio acid's group.
        for (int o = 0; o < mol.GetNA(); ++o)
            if (ElementOf(mol, o) == 8 && HeavyNeighbours(mol, o).Count() == 2) {
                int acyl = 0;
                bool thioxo = false;
                const vrSet around = HeavyNeighbours(mol, o);
                for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y)) {
                    acyl += HasDoubleOxygen(mol, y) ? 1 : 0;
                    for (int k = 0; k < vrNatch(mol, y); ++k)
                        thioxo = thioxo ||
                            (ElementOf(mol, vrAatch(mol, y, k)) == 16 && SNBondOrder(mol, vrBatch(mol, y, k)) == 2);
                }
                if ((acyl > 0 && thioxo) || acyl == 2)
                    return false;
            }
        return true;
    }
    if (imine < 0 || arm < 0 || thiol >= 0)
        return false;
    const vrSet onImine = HeavyNeighbours(mol, imine) - Set1(c);
    for (int x = onImine.NextMem(-1); x >= 0; x = onImine.NextMem(x))
        if (ElementOf(mol, x) != 6 || Order(mol, imine, x) != 1)
            return false;
    return true;
}

// A thioacyl carbon on an open-chain NH that holds a carbon group, R-C(=S)-NH-R' with R a
// carbon: the thioamide whose thioacyl group is a prefix of R' beside a senior group.
bool IsThioacylOnOpenAmine(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || vrNatch(mol, c) != 3)
        return false;
    int thione = -1, nitrogen = -1, carbon = -1;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = Order(mol, c, x);
        if (ElementOf(mol, x) == 16 && order == 2 && vrNatch(mol, x) == 1)
            thione = x;
        else if (ElementOf(mol, x) == 7 && order == 1)
            nitrogen = x;
        else if (ElementOf(mol, x) == 6 && order == 1)
            carbon = x;
    }
    if (thione < 0 || nitrogen < 0 || carbon < 0 || vrIsAtomInRing(mol, nitrogen) ||
        mol.GetAtom(nitrogen)->GetCharge() != 0 || HydrogenCount(mol, nitrogen) != 1 || vrNatch(mol, nitrogen) != 2)
        return false;
    const int beyond = vrOtherAtom(mol, nitrogen, c, nullptr);
    return beyond >= 0 && ElementOf(mol, beyond) == 6 && Order(mol, nitrogen, beyond) == 1 &&
        !HasDoubleOxygen(mol, beyond);
}

// The group a carbon with several heteroatoms makes, for a refusal that names it: "" where its
// heteroatoms make none of these.
std::string HeteroCarbonGroupWord(const vrMolecule& mol, int c)
{
    int oxo = 0, imino = 0, singleOxygens = 0, hydroxy = 0, singleNitrogens = 0, hydrazine = 0, cations = 0;
    const vrSet heavy = HeavyNeighbours(mol, c);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int e = ElementOf(mol, x);
        const int order = Order(mol, c, x);
        cations += e == 7 && mol.GetAtom(x)->GetCharge() > 0 ? 1 : 0;
        oxo += e == 8 && order == 2 ? 1 : 0;
        imino += e == 7 && order == 2 ? 1 : 0;
        singleOxygens += e == 8 && order == 1 ? 1 : 0;
        hydroxy += e == 8 && order == 1 && vrNatch(mol, x) == 1 && HydrogenCount(mol, x) == 1 ? 1 : 0;
        singleNitrogens += e == 7 && order == 1 ? 1 : 0;
        for (int k = 0; e == 7 && k < vrNatch(mol, x); ++k)
            hydrazine += ElementOf(mol, vrAatch(mol, x, k)) == 7 ? 1 : 0;
    }
    if (imino == 1 && singleNitrogens >= 1 && hydrazine > 0)
        return "an amidrazone (hydrazonamide) carbon";
    // An amide drawn as its N=C-OH tautomer is named as the amide, not here.
    if (imino == 1 && hydroxy >= 1)
        return "an imidic acid carbon (an amide drawn as its N=C-OH tautomer)";
    if (imino == 1 && singleOxygens >= 1)
        return singleNitrogens >= 1 ? "an isourea carbon" : "an imidate carbon";
    if (imino == 1 && singleNitrogens >= 1)
        return "an amidine or guanidine carbon";
    if (oxo == 1 && singleNitrogens >= 1 && hydrazine > 0)
        return "a hydrazide carbon";
    if (oxo == 1 && singleNitrogens == 2)
        return "a urea carbon";
    if (oxo == 1 && cations > 0)
        return "an acyl group on a charged nitrogen";
    // Where a hydroxy group or a halogen stands, it may hold the place of another group's atom
    // in a stand-in copy; the two ester kinds without either are told apart.
    if (oxo == 1 && hydroxy == 0 && heavy.Count() == 3 && singleOxygens == 2)
        return "a carbonate ester carbon";
    if (oxo == 1 && hydroxy == 0 && heavy.Count() == 3 && singleOxygens == 1 && singleNitrogens == 1)
        return "a carbamate ester carbon";
    return {};
}

// The kind of nitrogen the prefixes do not name, for its refusal.
std::string UnnamedNitrogenWord(const vrMolecule& mol, int n)
{
    int sulfonyl = 0, lowSulfur = 0, phosphorus = 0, oxygens = 0, nitrogens = 0, doubleNitrogens = 0, doubleCarbons = 0;
    const vrSet heavy = HeavyNeighbours(mol, n);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int e = ElementOf(mol, x);
        sulfonyl += e == 16 && vrValence(mol, x) >= 6 ? 1 : 0;
        lowSulfur += e == 16 && vrValence(mol, x) < 6 ? 1 : 0;
        phosphorus += e == 15 ? 1 : 0;
        oxygens += e == 8 ? 1 : 0;
        nitrogens += e == 7 ? 1 : 0;
        doubleNitrogens += e == 7 && Order(mol, n, x) == 2 ? 1 : 0;
        doubleCarbons += e == 6 && Order(mol, n, x) == 2 ? 1 : 0;
    }
    const int charge = mol.GetAtom(n)->GetCharge();
    if (charge < 0)
        return "an anionic nitrogen";
    if (charge > 0 && oxygens > 0)
        return "a charged nitrogen oxide";
    if (charge > 0 && doubleCarbons > 0)
        return "an iminium nitrogen outside a ring";
    if (phosphorus > 0)
        return "a nitrogen on phosphorus";
    if (lowSulfur > 0)
        return "a sulfenamide, sulfinamide or sulfinylamine nitrogen";
    if (sulfonyl >= 2)
        return "a nitrogen with two sulfonyl groups";
    if (sulfonyl == 1 && nitrogens > 0)
        return "a sulfonyl group on a hydrazine or diazene";
    if (sulfonyl == 1 && doubleCarbons > 0)
        return "a sulfonyl group on an imine or amidine nitrogen";
    if (nitrogens >= 2)
        return "a nitrogen bound to two nitrogens";
    if (doubleNitrogens > 0)
        return "an azo, azine or triazene nitrogen";
    if (nitrogens == 1)
        return "a hydrazine or hydrazone nitrogen";
    return "a nitrogen that is neither amino, imino nor cyano";
}

// The sulfur of a sulfine on a carbon, C=S=O outside rings: the carbon's "(oxo-λ4-sulfanylidene)"
// prefix beside a senior group. -1 where s is none.
int SulfineOxygen(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 || vrNatch(mol, s) != 2 ||
        vrValence(mol, s) != 4 || mol.GetAtom(s)->GetMassNumber() != 0)
        return -1;
    int o = -1, c = -1;
    for (int k = 0; k < 2; ++k) {
        const int x = vrAatch(mol, s, k);
        if (SNBondOrder(mol, vrBatch(mol, s, k)) != 2 || mol.GetAtom(x)->GetCharge() != 0)
            return -1;
        if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetMassNumber() == 0)
            o = x;
        else if (ElementOf(mol, x) == 6)
            c = x;
    }
    return c >= 0 ? o : -1;
}

// A group that outranks ketones and so a sulfine, its heterone kin: a carbon acid or its
// derivative (a doubly bonded chalcogen beside an open-chain heteroatom), a nitrile, an
// aldehyde, or a sulfonic or sulfinic acid or amide. Beside a ketone which parent is senior is
// left open: the sulfine stays unnamed there.
bool HoldsGroupSeniorToSulfine(const vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int e = ElementOf(mol, a);
        if ((e != 6 && e != 16) || vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetCharge() != 0)
            continue;
        int oxo = 0, hetero = 0, nitrile = 0, heavy = 0;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int ex = ElementOf(mol, x), order = SNBondOrder(mol, vrBatch(mol, a, k));
            heavy += ex != 1 ? 1 : 0;
            if ((ex == 8 || (e == 6 && ex == 16)) && order == 2 && vrNatch(mol, x) == 1)
                ++oxo;
            else if (ex == 7 && order == 3)
                ++nitrile;
            else if (order == 1 && ex != 6 && ex != 1 && !vrIsAtomInRing(mol, x))
                ++hetero;
        }
        if (e == 6 && (nitrile == 1 || (oxo == 1 && (hetero > 0 || heavy == 2))))
            return true;
        if (e == 16 && oxo >= 1 && hetero > 0)
            return true;
    }
    return false;
}

// The sulfur of a sulfilimine or sulfoximine on the nitrogen n of an amino prefix, C-N=S(R)(R')
// and C-N=S(=O)(R)(R') with carbon groups on the open-chain sulfur: its
// "(...-λ4-sulfanylidene)amino" prefix. -1 where n holds no such sulfur.
int SulfanylideneOnAminoSulfur(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || mol.GetAtom(n)->GetCharge() != 0 || vrIsAtomInRing(mol, n) ||
        HydrogenCount(mol, n) != 0)
        return -1;
    const vrSet heavy = HeavyNeighbours(mol, n);
    if (heavy.Count() != 2)
        return -1;
    int sulfur = -1, carbon = -1;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) == 16 && Order(mol, n, x) == 2)
            sulfur = x;
        else if (ElementOf(mol, x) == 6 && Order(mol, n, x) == 1)
            carbon = x;
    }
    if (sulfur < 0 || carbon < 0 || mol.GetAtom(sulfur)->GetCharge() != 0 || vrIsAtomInRing(mol, sulfur) ||
        HydrogenCount(mol, sulfur) != 0)
        return -1;
    int carbons = 0, oxo = 0;
    const vrSet arms = HeavyNeighbours(mol, sulfur);
    for (int x = arms.NextMem(-1); x >= 0; x = arms.NextMem(x)) {
        if (x == n)
            continue;
        if (ElementOf(mol, x) == 6 && Order(mol, sulfur, x) == 1)
            ++carbons;
        else if (ElementOf(mol, x) == 8 && Order(mol, sulfur, x) == 2 && HeavyNeighbours(mol, x).Count() == 1 &&
                 mol.GetAtom(x)->GetCharge() == 0)
            ++oxo;
        else
            return -1;
    }
    return carbons == 2 && oxo <= 1 && vrValence(mol, sulfur) == (oxo ? 6 : 4) ? sulfur : -1;
}

// A cyanide carbon on an open-chain sulfur with two oxo groups and one hydroxy, oxido or ester
// oxygen: the pseudohalide of sulfurocyanidic acid.
bool IsSulfurocyanidicCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrNatch(mol, c) != 2 || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    int s = -1, n = -1;
    for (int k = 0; k < 2; ++k) {
        const int x = vrAatch(mol, c, k);
        if (ElementOf(mol, x) == 16 && Order(mol, c, x) == 1)
            s = x;
        else if (ElementOf(mol, x) == 7 && Order(mol, c, x) == 3 && vrNatch(mol, x) == 1)
            n = x;
    }
    if (s < 0 || n < 0 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 || vrNatch(mol, s) != 4)
        return false;
    int oxo = 0, single = 0;
    for (int k = 0; k < vrNatch(mol, s); ++k) {
        const int x = vrAatch(mol, s, k);
        if (x == c)
            continue;
        if (ElementOf(mol, x) != 8)
            return false;
        if (Order(mol, s, x) == 2 && vrNatch(mol, x) == 1)
            ++oxo;
        else if (Order(mol, s, x) == 1)
            ++single;
    }
    return oxo == 2 && single == 1;
}

// The kind of sulfur-sulfur bond the prefixes do not name (they name disulfanyl groups and
// plain chains of two to four sulfurs between carbons only), for its refusal: by the bond's
// order, then the oxidized or branched sulfurs on it, then another sulfur chain.
std::string SulfurOnSulfurWord(const vrMolecule& mol, int s)
{
    bool thioxo = false, oxidized = false, chain = false, ringSulfur = false;
    for (int k = 0; k < vrNatch(mol, s); ++k) {
        const int x = vrAatch(mol, s, k);
        if (ElementOf(mol, x) != 16)
            continue;
        thioxo = thioxo || Order(mol, s, x) == 2;
        ringSulfur = ringSulfur || vrIsAtomInRing(mol, x);
        for (const int y : {s, x})
            for (int j = 0; j < vrNatch(mol, y); ++j) {
                const int z = vrAatch(mol, y, j);
                oxidized = oxidized || (ElementOf(mol, z) == 8 && Order(mol, y, z) == 2);
                chain = chain || (z != s && z != x && ElementOf(mol, z) == 16);
            }
    }
    if (thioxo)
        return "a sulfur double-bonded to sulfur";
    if (oxidized)
        return "a sulfinyl or sulfonyl group bound to sulfur";
    if (ringSulfur)
        return "a sulfur group on a ring sulfur";
    for (int k = 0; k < vrNatch(mol, s); ++k)
        if (ElementOf(mol, vrAatch(mol, s, k)) == 7)
            return "a disulfide on a nitrogen";
    if (chain)
        return "a chain of three or more sulfurs";
    return "a sulfur bound to sulfur";
}

// The kind of oxygen on the nitrogen n that the prefixes do not name, for its refusal: by the
// nitrogen's charge and bonds, then by the oxygen's other atom.
std::string OxygenOnNitrogenWord(const vrMolecule& mol, int o, int n)
{
    const int other = HeavyNeighbours(mol, o).Count() == 2 ? vrOtherAtom(mol, o, n, nullptr) : -1;
    bool onNitrogen = false, acyl = false;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        onNitrogen = onNitrogen || ElementOf(mol, x) == 7;
        for (int j = 0; ElementOf(mol, x) == 6 && j < vrNatch(mol, x); ++j) {
            const int y = vrAatch(mol, x, j);
            acyl = acyl || (ElementOf(mol, y) == 8 && Order(mol, x, y) == 2);
        }
    }
    if (mol.GetAtom(n)->GetCharge() != 0)
        return "an oxygen on a charged nitrogen in this position";
    if (onNitrogen)
        return acyl ? "an oxygen on a hydrazide nitrogen" : "an oxygen on a hydrazine or diazene nitrogen";
    if (other >= 0 && ElementOf(mol, other) != 6)
        return "an oxygen between nitrogen and " + GetElementName(ElementOf(mol, other));
    return "oxygen bound to nitrogen in this position";
}

// The kind of sulfur group the prefixes do not name, from the sulfur's own bonds, for its refusal.
std::string UnnamedSulfurWord(const vrMolecule& mol, int s)
{
    int sulfurs = 0, phosphorus = 0, nitrogens = 0, hydrazides = 0, sulfurNitrogens = 0, doubleNitrogens = 0,
        doubleCarbons = 0, etherOxygens = 0;
    const vrSet heavy = HeavyNeighbours(mol, s);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int e = ElementOf(mol, x);
        sulfurs += e == 16 ? 1 : 0;
        phosphorus += e == 15 ? 1 : 0;
        nitrogens += e == 7 ? 1 : 0;
        doubleNitrogens += e == 7 && Order(mol, s, x) == 2 ? 1 : 0;
        doubleCarbons += e == 6 && Order(mol, s, x) == 2 ? 1 : 0;
        etherOxygens += e == 8 && Order(mol, s, x) == 1 && HeavyNeighbours(mol, x).Count() == 2 ? 1 : 0;
        for (int k = 0; e == 7 && k < vrNatch(mol, x); ++k) {
            const int y = vrAatch(mol, x, k);
            hydrazides += ElementOf(mol, y) == 7 ? 1 : 0;
            sulfurNitrogens += y != s && ElementOf(mol, y) == 16 ? 1 : 0;
        }
    }
    if (mol.GetAtom(s)->GetCharge() == 1) {
        // The oniums the roads do not name: S+ with an oxo group, and S+ that keeps a hydrogen.
        int oxo = 0;
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
            oxo += ElementOf(mol, x) == 8 && Order(mol, s, x) == 2 && HeavyNeighbours(mol, x).Count() == 1 ? 1 : 0;
        if (oxo == 1 && heavy.Count() == 4)
            return "a sulfoxonium centre";
        if (oxo == 0 && HydrogenCount(mol, s) > 0 && vrValence(mol, s) == 3)
            return "a sulfonium centre with a hydrogen on it";
    }
    if (mol.GetAtom(s)->GetCharge() != 0)
        return "a charged sulfur group";
    if (sulfurs > 0)
        return SulfurOnSulfurWord(mol, s);
    if (phosphorus > 0)
        return "a sulfur bound to phosphorus";
    if (doubleNitrogens > 0)
        return "a sulfoximine, sulfilimine or sulfonimidoyl sulfur";
    if (doubleCarbons > 0)
        return "a sulfine or thiocarbonyl S-oxide sulfur";
    if (hydrazides > 0)
        return "a sulfonyl or sulfinyl group on a hydrazine";
    if (sulfurNitrogens > 0)
        return "a sulfur group on a nitrogen bound to sulfur";
    if (nitrogens >= 2)
        return "a sulfuric diamide (sulfamide) sulfur";
    if (etherOxygens > 0)
        return "a sulfenate, sulfinate or sulfonate ester sulfur";
    return "a sulfur group";
}

// What stops a carbon with sulfur and other heteroatoms that no prefix names, by what it
// holds, ring atoms among them (a ring nitrogen's thiourea is one): the thiocarbonyl classes by
// the atoms beside the thione, then the sulfur on a single bond beside an imino or oxo group,
// then sulfur groups that are no thio acid at all.
std::string SulfurCarbonRefusal(const vrMolecule& mol, int c)
{
    int thione = 0, imino = 0, oxo = 0, nitrile = 0, oxidized = 0, hydroxy = 0, sulfides = 0, nitrogens = 0,
        hydrazines = 0, oxygens = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int e = ElementOf(mol, x), order = Order(mol, c, x);
        if (e == 1)
            continue;
        bool oxidizedSulfur = false, hydroxySulfur = false, onNitrogen = false;
        for (int j = 0; j < vrNatch(mol, x); ++j) {
            const int y = vrAatch(mol, x, j);
            oxidizedSulfur = oxidizedSulfur || (e == 16 && ElementOf(mol, y) == 8 && Order(mol, x, y) == 2);
            hydroxySulfur = hydroxySulfur || (e == 16 && ElementOf(mol, y) == 8 && Order(mol, x, y) == 1);
            onNitrogen = onNitrogen || (e == 7 && y != c && ElementOf(mol, y) == 7);
        }
        if (e == 16 && order == 2)
            ++thione;
        else if (e == 16 && oxidizedSulfur)
            ++oxidized;
        else if (e == 16 && hydroxySulfur)
            ++hydroxy;
        else if (e == 16)
            ++sulfides;
        else if (e == 7 && order == 3)
            ++nitrile;
        else if (e == 7 && order == 2)
            imino += 1 + (onNitrogen ? 10 : 0);
        else if (e == 7)
            nitrogens += 1 + (onNitrogen ? 10 : 0);
        else if (e == 8 && order == 2)
            ++oxo;
        else if (e == 8)
            ++oxygens;
    }
    hydrazines = imino / 10 + nitrogens / 10;
    imino %= 10;
    nitrogens %= 10;
    std::string what;
    if (thione > 0 && nitrogens + imino >= 2)
        what = hydrazines > 0 ? "a thiosemicarbazide or thiocarbohydrazide carbon" : "a thiourea carbon";
    else if (thione > 0 && nitrogens == 1 && sulfides + oxygens > 0)
        what = sulfides > 0 ? "a dithiocarbamate carbon" : "a thiocarbamate carbon";
    else if (thione > 0 && nitrogens == 1)
        what = hydrazines > 0 ? "a thiohydrazide carbon" : "a thioamide carbon";
    else if (thione > 0 && sulfides + oxygens >= 2)
        what = oxygens > 0 ? "a thiocarbonate or xanthate carbon" : "a trithiocarbonate carbon";
    else if (thione > 0)
        what = "a thio acid or thioester carbon";
    else if (imino > 0 && sulfides > 0)
        what = hydrazines > 0                     ? "a hydrazonothioate carbon"
            : nitrogens + sulfides + oxygens >= 2 ? "an isothiourea or carbonimidothioate carbon"
                                                  : "an imidothioate carbon";
    else if (oxo > 0 && sulfides > 0)
        what = nitrogens + sulfides + oxygens >= 2 ? "a thiocarbonate or thiocarbamate S-ester carbon"
                                                   : "a thioester carbon";
    else if (nitrile > 0 && sulfides + oxidized > 0)
        what = "a cyano group on sulfur";
    else if (oxidized > 0)
        what = "a sulfonyl or sulfinyl group on a carbon with other heteroatoms";
    else if (hydroxy > 0)
        what = "a sulfur with hydroxy or alkoxy groups on a carbon with other heteroatoms";
    else
        return "a thio acid, thioester or thioamide carbon in this position";
    return what + " in this position";
}

// The sulfide sulfur of a thioxo carbon with two heavy neighbours in a group (its attachment
// aside): a terminal thione and a sulfur on a carbon group; -1 for other carbons.
int ThioxoEsterSulfide(const vrMolecule& mol, int at, const vrSet& heavy)
{
    if (heavy.Count() != 2)
        return -1;
    int thione = -1, sulfide = -1;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) != 16 || mol.GetAtom(x)->GetCharge() != 0)
            return -1;
        if (Order(mol, at, x) == 2 && HeavyNeighbours(mol, x).Count() == 1)
            thione = x;
        else if (Order(mol, at, x) == 1 && HeavyNeighbours(mol, x).Count() == 2 && vrValence(mol, x) == 2 &&
                 ElementOf(mol, vrOtherAtom(mol, x, at, nullptr)) == 6)
            sulfide = x;
    }
    return thione >= 0 ? sulfide : -1;
}

// The ylidene carbon of an amidrazone on a filed hydrazide's outer nitrogen: C(=N')-NR2 with
// carbons or hydrogen on the amino nitrogen and at most one carbon arm, its (amino)methylene
// prefix there ("N'-((dimethylamino)methylene)"); the hydrazide outranks the amidine. So is the
// aminal carbon on a single bond to a filed amide nitrogen ("N-((dimethylamino)methyl)").
bool AminoYlideneOnFiledHydrazide(const vrMolecule& mol, int c, const vrSet& filed)
{
    if (vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    int imine = -1, amino = -1;
    const vrSet heavy = HeavyNeighbours(mol, c);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int e = ElementOf(mol, x);
        if (e == 7 && Order(mol, c, x) <= 2 && filed.IsMem(x) && imine < 0)
            imine = x;
        else if (e == 7 && Order(mol, c, x) == 1 && amino < 0 && !filed.IsMem(x) && !vrIsAtomInRing(mol, x) &&
                 mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3)
            amino = x;
        else if (e != 6 || Order(mol, c, x) != 1)
            return false;
    }
    return imine >= 0 && amino >= 0 && SNCarbonGroupsOnlyBeside(mol, amino, c, true);
}

}  // namespace

// An open-chain carbon of single bonds whose two nitrogens outside the parent are ylideneamino
// groups, each N=C to an open-chain carbon of carbon and hydrogen neighbours.
bool IsBisYlideneAminoCarbon(const vrMolecule& mol, int c)
{
    if (vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || vrValence(mol, c) != 4)
        return false;
    int ylidene = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int n = vrAatch(mol, c, k);
        if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n))
            continue;
        if (SNBondOrder(mol, vrBatch(mol, c, k)) != 1 || mol.GetAtom(n)->GetCharge() != 0 || vrNatch(mol, n) != 2 ||
            vrValence(mol, n) != 3)
            return false;
        const int y = vrAatch(mol, n, vrAatch(mol, n, 0) == c ? 1 : 0);
        if (ElementOf(mol, y) != 6 || SNBondOrder(mol, SNFindBond(mol, n, y)) != 2 || vrIsAtomInRing(mol, y))
            return false;
        for (int j = 0; j < vrNatch(mol, y); ++j)
            if (const int z = vrAatch(mol, y, j); z != n && ElementOf(mol, z) != 6 && ElementOf(mol, z) != 1)
                return false;
        ++ylidene;
    }
    return ylidene == 2;
}

// The carbon of a cyano group on an uncharged open-chain amine nitrogen (a cyanamide's N-C#N)
// whose other bonds are single ones to carbon or hydrogen: the cyano prefix of a group that
// outranks the cyanamide ("(cyanoamino)", "(cyano(methyl)amino)", "cyanoazanediyl").
bool IsCyanoOnAmineNitrogen(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || vrNatch(mol, c) != 2)
        return false;
    int amine = -1, nitrile = -1;
    for (int k = 0; k < 2; ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (ElementOf(mol, x) == 7 && order == 3 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            nitrile = x;
        else if (ElementOf(mol, x) == 7 && order == 1)
            amine = x;
    }
    if (amine < 0 || nitrile < 0 || vrIsAtomInRing(mol, amine) || mol.GetAtom(amine)->GetCharge() != 0 ||
        vrValence(mol, amine) != 3 || vrSumOfBondOrdersToAtom(mol, amine) != vrNatch(mol, amine))
        return false;
    for (int k = 0; k < vrNatch(mol, amine); ++k)
        if (const int x = vrAatch(mol, amine, k); x != c && ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1)
            return false;
    return true;
}

void SNRefuseUnnamedGroups(const vrMolecule& mol, bool heteroAcidPrefixes)
{
    // What the molecule holds as a whole is asked once, not for each atom it decides on.
    const bool thiolIsPrefix = SNMoleculeHasGroupSeniorToThiol(mol);
    const bool freeAcid = SNHasFreeCarboxylicAcid(mol);
    // A nitrogen cation is senior to amides, which are then its prefixes, as beside a free acid:
    // a hydroxamic acid's "(hydroxyamino)-oxo" or "hydroxycarbamoyl" group with them. The charges
    // of a nitro group or an N-oxide make no cation.
    const bool nitrogenCation = HoldsNitrogenCation(mol);
    const bool ringChalcogenCation = HoldsRingChalcogenCation(mol);
    const bool amidesArePrefixes = freeAcid || nitrogenCation;
    // A hydrogen sulfate ester is the sulfooxy prefix of a senior acid, anion or nitrogen cation.
    const bool sulfooxyPrefixes = freeAcid || SNHasOlateOxygen(mol) || nitrogenCation;
    int hydrazinePrefix = -1;  // unknown until a hydrazine or azo unit asks
    auto hydrazineIsPrefix = [&] {
        if (hydrazinePrefix < 0)
            hydrazinePrefix = SNHydrazineIsPrefix(mol) ? 1 : 0;
        return hydrazinePrefix == 1;
    };
    // A carbonyl, thione or nitrile carbon: a principal group senior to alcohols. Cumulated
    // carbons (isocyanates) and cyano groups on a heteroatom (cyanates) are prefixes only.
    int carbonyl = -1;  // unknown until a hydroxy on silicon asks
    auto carbonylOrNitrile = [&] {
        if (carbonyl >= 0)
            return carbonyl == 1;
        carbonyl = 0;
        for (int c = 0; c < mol.GetNA() && carbonyl == 0; ++c) {
            if (ElementOf(mol, c) != 6 || mol.GetAtom(c)->GetCharge() != 0)
                continue;
            int multiple = 0, senior = 0, heteroSingle = 0;
            for (int k = 0; k < vrNatch(mol, c); ++k) {
                const int x = vrAatch(mol, c, k);
                const int e = ElementOf(mol, x);
                const int order = SNBondOrder(mol, vrBatch(mol, c, k));
                multiple += order > 1 ? 1 : 0;
                heteroSingle += order == 1 && e != 6 && e != 1 ? 1 : 0;
                senior +=
                    mol.GetAtom(x)->GetCharge() == 0 && ((order == 2 && (e == 8 || e == 16)) || (order == 3 && e == 7))
                    ? 1
                    : 0;
            }
            const bool nitrile = senior == 1 && vrNatch(mol, c) == 2 && multiple == 1;
            carbonyl = senior == 1 && multiple == 1 && (!nitrile || heteroSingle == 0) ? 1 : 0;
        }
        return carbonyl == 1;
    };
    int seniorToHydrazide = -1;  // unknown until a hydrazide unit asks
    auto groupSeniorToHydrazide = [&] {
        if (seniorToHydrazide < 0)
            seniorToHydrazide = HasGroupSeniorToHydrazide(mol) ? 1 : 0;
        return seniorToHydrazide == 1;
    };
    // Where the finder files carboxylic esters, their oxygens are the ester group's.
    const vrSet filedEsterOxygens =
        SNEsterGroupsFiled::On() ? SNCarboxylicEsterOxygens(mol) + SNOximeEsterOxygens(mol) : vrSet();
    // An ammonium or ring cation is senior to esters, which are then its acyloxy or alkoxy prefixes.
    bool cation = nitrogenCation;
    // A free carboxylic acid outranks esters the same way.
    cation = cation || freeAcid;
    // The ester oxygen of a carboxy carbon beside such a cation: one carbon on its far side that
    // is no acyl carbon (an anhydride is another class).
    // A filed carboxylic ester outranks the carbamates on an open-chain amine or carbon beside it:
    // their alkoxycarbonyl or carbamoyl prefixes ("methyl 2-((tert-butoxycarbonyl)amino)propanoate").
    const bool seniorEster = !filedEsterOxygens.IsEmpty();
    auto esterPrefix = [&](int carboxy, int oxygen) {
        if (!cation || HeavyNeighbours(mol, oxygen).Count() != 2 || vrValence(mol, oxygen) != 2)
            return false;
        const int far = vrOtherAtom(mol, oxygen, carboxy, nullptr);
        if (far < 0 || (ElementOf(mol, far) != 6 && !SNIsOximeEsterNitrogen(mol, far, oxygen)))
            return false;
        // A ring's double bond to its heteroatom makes a heteroaryl group ("(acetyloxy)pyridin-2-yl").
        for (int k = 0; k < vrNatch(mol, far); ++k)
            if (ElementOf(mol, vrAatch(mol, far, k)) != 6 && Order(mol, far, vrAatch(mol, far, k)) == 2 &&
                !vrIsBondInRing(mol, vrBatch(mol, far, k)))
                return false;
        return true;
    };
    // Sulfo and sulfamoyl prefixes beside the carboxylic acid groups that outrank them.
    vrSet sulfonylPrefixes;
    for (int s = 0; s < mol.GetNA(); ++s) {
        if (!SNSulfonylGroupIsPrefix(mol, s))
            continue;
        const vrSet heavy = HeavyNeighbours(mol, s);
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
            if (ElementOf(mol, x) != 6) {
                sulfonylPrefixes.SetMem(x);
                if (const int end = ElementOf(mol, x) == 7 ? SulfonohydrazideEnd(mol, s, x) : -1; end >= 0)
                    sulfonylPrefixes.SetMem(end);
                // A disulfonylimide's second sulfonyl group is the sulfamoyl group's N-prefix.
                for (int k = 0; ElementOf(mol, x) == 7 && k < vrNatch(mol, x); ++k)
                    if (const int y = vrAatch(mol, x, k);
                        y != s && ElementOf(mol, y) == 16 && IsHeteroGroupOfCarbamoylPrefix(mol, x, y)) {
                        sulfonylPrefixes.SetMem(y);
                        for (int j = 0; j < vrNatch(mol, y); ++j)
                            if (ElementOf(mol, vrAatch(mol, y, j)) == 8)
                                sulfonylPrefixes.SetMem(vrAatch(mol, y, j));
                    }
            }
        sulfonylPrefixes.SetMem(s);
    }
    for (int s = 0; s < mol.GetNA(); ++s)
        if (const int far = SNSulfamoylOnRingNitrogenArm(mol, s, -1); far >= 0 && HasCarboxylicAcidFamily(mol, false))
            sulfonylPrefixes += (HeavyNeighbours(mol, s) - vrAlpha_AA(mol, far)) + Set1(far) + Set1(s);
    // The sulfonyl group on a filed carbohydrazide's outer nitrogen is an acyl prefix there.
    for (int s = 0; s < mol.GetNA() && SNAmideGroupsFiled::Kind() == baseTypeCarboxylicHydrazide; ++s)
        if (SNSulfonylOnHydrazideOuterNitrogen(mol, s))
            for (int k = 0; k < vrNatch(mol, s); ++k)
                if (ElementOf(mol, vrAatch(mol, s, k)) == 8)
                    sulfonylPrefixes += Set1(vrAatch(mol, s, k)) + Set1(s);
    // The arms of phosphorus and arsenic acid groups that a senior acid takes as prefixes.
    for (int a = 0; a < mol.GetNA() && heteroAcidPrefixes; ++a) {
        const vrSet arms = SNHeteroAcidPrefixArms(mol, a);
        sulfonylPrefixes += arms;
        // A hydrazinyl arm's word names its second nitrogen too.
        for (int x = arms.NextMem(-1); x >= 0; x = arms.NextMem(x))
            if (ElementOf(mol, x) == 7 && HydrazinylArm(mol, a, x))
                sulfonylPrefixes += HeavyNeighbours(mol, x) - Set1(a);
    }
    // A sulfonyl group on a hydrazine or hydrazone beside a group senior to hydrazides belongs to
    // that unit's prefix ("2-(benzenesulfonyl)hydrazinylidene").
    for (int s = 0; s < mol.GetNA(); ++s)
        for (int k = 0; ElementOf(mol, s) == 16 && k < vrNatch(mol, s); ++k)
            if (const int x = vrAatch(mol, s, k); ElementOf(mol, x) == 7 && SulfonylOnHydrazineEnd(mol, s, x) &&
                SulfonylHydrazinePartner(mol, x) >= 0 && groupSeniorToHydrazide()) {
                vrSet oxo;
                snatoms::IsSulfonylOnNitrogen(mol, s, x, oxo);
                sulfonylPrefixes += oxo + Set1(s);
            }
    // A sulfamide beside a senior acid group: its sulfamoylamino prefix.
    for (int s = 0; s < mol.GetNA(); ++s)
        for (int k = 0; ElementOf(mol, s) == 16 && k < vrNatch(mol, s); ++k)
            if (IsSulfamideOnAminePrefix(mol, vrAatch(mol, s, k), s)) {
                sulfonylPrefixes += HeavyNeighbours(mol, s) + Set1(s);
                break;
            }
    // Thiocyanato and isothiocyanato groups are always prefixes.
    for (int a = 0; a < mol.GetNA(); ++a)
        ThiocyanateHead(mol, a, &sulfonylPrefixes);
    // Where the finder files carboxamides, their acyl carbons are the amide group's; where it
    // files sulfonamides, their sulfurs with the oxo oxygens and the nitrogen.
    vrSet filedAmideAtoms;
    if (SNAmideGroupsFiled::Kind() == baseTypeCarboxylicAmide) {
        const vrSet carbons = SNCarboxamideCarbons(mol);
        filedAmideAtoms = carbons;
        // A nitrogen bearing a hydroxy, alkoxy, acyloxy, ring-nitrogen or sulfonyl N-prefix is the
        // amide's too, with that oxygen: the prefix is named from the group on it ("N-hydroxy",
        // "N-(benzyloxy)", "N-(benzoyloxy)", "N-(methanesulfonyl)").
        for (int c = carbons.NextMem(-1); c >= 0; c = carbons.NextMem(c))
            if (const int n = OpenChainAcylNitrogen(mol, c); n >= 0) {
                int oxygens = 0;
                const vrSet around = HeavyNeighbours(mol, n);
                for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
                    if (y != c && AmideNitrogenHeteroPrefix(mol, n, y, oxygens)) {
                        filedAmideAtoms.SetMem(n);
                        if (ElementOf(mol, y) == 8)
                            filedAmideAtoms.SetMem(y);
                    }
            }
    } else if (SNAmideGroupsFiled::Kind() == baseTypeCarboxylicHydrazide) {
        // A hydrazide's carbon with both its nitrogens.
        const vrSet carbons = SNCarbohydrazideCarbons(mol);
        filedAmideAtoms = carbons;
        for (int c = carbons.NextMem(-1); c >= 0; c = carbons.NextMem(c))
            for (int k = 0; k < vrNatch(mol, c); ++k)
                if (const int n = vrAatch(mol, c, k); ElementOf(mol, n) == 7) {
                    filedAmideAtoms.SetMem(n);
                    for (int j = 0; j < vrNatch(mol, n); ++j)
                        if (ElementOf(mol, vrAatch(mol, n, j)) == 7)
                            filedAmideAtoms.SetMem(vrAatch(mol, n, j));
                }
    } else if (SNAmideGroupsFiled::Kind() == baseTypeChalcogenAmide) {
        // With the oxygens and nitrogens reached from them through one another (the oxygen of an
        // N-alkoxy group), all of them whatever the atom order.
        filedAmideAtoms = SNSulfonamideSulfurs(mol);
        for (vrSet reached = filedAmideAtoms; !reached.IsEmpty();) {
            vrSet next;
            for (int a = reached.NextMem(-1); a >= 0; a = reached.NextMem(a))
                for (int k = 0; k < vrNatch(mol, a); ++k)
                    if (const int x = vrAatch(mol, a, k);
                        (ElementOf(mol, x) == 8 || ElementOf(mol, x) == 7) && !filedAmideAtoms.IsMem(x))
                        next.SetMem(x);
            filedAmideAtoms += next;
            reached = next;
        }
    }
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        const int element = atom->GetElement();
        const vrSet heavy = HeavyNeighbours(mol, a);
        const int charge = atom->GetCharge();
        // Heteroatoms of rings and heteroatom chains are the parent's to name.
        if (IsParentHeteroatom(mol, a) || sulfonylPrefixes.IsMem(a) || IsIsocyanatoAtom(mol, a) ||
            filedEsterOxygens.IsMem(a) || filedAmideAtoms.IsMem(a))
            continue;
        // A labelled hydrogen is the isotope descriptor's (the caller lets through only those).
        if (element == 1 && atom->GetMassNumber() != 0)
            continue;
        if (element == 8) {
            // A charged oxygen belongs to a nitro group only.
            if (heavy.Count() == 0)
                ThrowSNUnsupported(kUnsupportedGroupPrefix);
            const int first = heavy.NextMem(-1);
            // The oxygens of a sulfooxy prefix beside a senior acid.
            if (sulfooxyPrefixes && [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (SulfooxyEsterOxygen(mol, x) >= 0)
                            return true;
                    return false;
                }())
                continue;
            if (heavy.Count() == 1 && Order(mol, a, first) == 2 && charge == 0 && SulfinylOrSulfonylLink(mol, first))
                continue;
            if (ElementOf(mol, first) == 7 && (IsNitroNitrogen(mol, first) || IsNitrosoNitrogen(mol, first)) &&
                heavy.Count() == 1)
                continue;
            // The oxo and oxide oxygens of a nitrooxy or nitrosooxy prefix beside a senior acid.
            if (freeAcid && heavy.Count() == 1 && snatoms::IsNitrooxyNitrogen(mol, first))
                continue;
            // The hydroxy of an oxime beside a senior group: a hydroxyimino prefix.
            if (ElementOf(mol, first) == 7 && heavy.Count() == 1 && IsOximeNitrogen(mol, first) && charge == 0 &&
                HydrogenCount(mol, a) == 1)
                continue;
            if (ElementOf(mol, first) == 7 && heavy.Count() == 1 && charge == 0 && HydrogenCount(mol, a) == 1 &&
                thiolIsPrefix && SNIsUnsaturatedRingOximeNitrogen(mol, first))
                continue;
            // The hydroxy group of an N-acyl-N-hydroxyamino prefix, or of a hydroxycarbamoyl one.
            if (ElementOf(mol, first) == 7 && heavy.Count() == 1 && charge == 0 && HydrogenCount(mol, a) == 1 &&
                (SNIsAcylAminoPrefixNitrogen(mol, first) || IsNitrogenOfCarbamoylPrefix(mol, first)) &&
                amidesArePrefixes)
                continue;
            if (ElementOf(mol, first) == 7 && SNHydroxyaminoPrefixOxygen(mol, first) == a && hydrazineIsPrefix())
                continue;
            // The oxide of a ring nitrogen in a ring that is not the parent: its oxido prefix.
            if (charge == -1 && heavy.Count() == 1 && ElementOf(mol, first) == 7 && vrIsAtomInRing(mol, first) &&
                SNRingNitrogenOxidesAsPrefixes::On() && IsNitrogenOxide(mol, first, nullptr))
                continue;
            if (charge != 0 && !SNIsAlcoholateOxygen(mol, a))
                ThrowSNUnsupported("a charged oxygen outside a nitro group");
            if (charge != 0)
                continue;
            // Oxygen on another heteroatom, named here only as a hydroxy group on a ring nitrogen
            // ("2-hydroxy-1H-isoindole-1,3(2H)-dione"), an oxo group on an arsane parent
            // ("4-(oxoarsanyl)phenol") and an alkoxy group on a silane parent ("tetraethoxysilane").
            if (IsIminooxyOxygen(mol, a))
                continue;
            auto namedOnHeteroatom = [&](int x) {
                const int ex = ElementOf(mol, x);
                // A hydroxy group of an aminoguanidine hydrazone's dihydroxyamino group.
                if (ex == 7 && heavy.Count() == 1 && hydrazineIsPrefix() && IsCarbamimidoylDihydroxyamino(mol, x))
                    return true;
                // A nitric or nitrous acid ester beside a senior acid, which outranks it: the
                // "nitrooxy" or "nitrosooxy" prefix (alone, the ester names it: "butyl nitrate").
                if (ex == 7 && freeAcid && snatoms::NitrooxyNitrogen(mol, a) == x)
                    return true;
                // A hypohalite's halogen beside a senior acid: the "chlorooxy", "bromooxy" or
                // "iodooxy" prefix (alone, the ester names it: "phenyl hypochlorite").
                if (ex == 17 || ex == 35 || ex == 53)
                    return freeAcid && charge == 0 && mol.GetAtom(x)->GetCharge() == 0 && heavy.Count() == 2 &&
                        vrValence(mol, a) == 2 && vrValence(mol, x) == 1 &&
                        ElementOf(mol, vrOtherAtom(mol, a, x, nullptr)) == 6;
                // The oxygen of a sulfenate ester: its sulfanyloxy or alkoxysulfanyl prefix.
                if (ex == 16 && SulfenateEsterOxygen(mol, x) == a)
                    return true;
                // The oxygen of an S-nitroso group: its nitrososulfanyl prefix.
                if (ex == 7 && NitrososulfanylSulfur(mol, x) >= 0)
                    return true;
                // The oxygens of a sulfite or sulfate diester between units that hold a senior
                // acid: the acid's "sulfinylbis(oxy)" or "sulfonylbis(oxy)" link.
                if (ex == 16 && freeAcid && SNIsSulfiteOrSulfateLinkSulfur(mol, x))
                    return true;
                // A hydroxy or ether group on a ring iminium nitrogen is the cation's hydroxy or
                // alkoxy prefix ("1-hydroxypyridin-1-ium", "1-methoxypyridin-1-ium"), as a methyl
                // group is there.
                if (ex == 7 && charge == 0 && mol.GetAtom(x)->GetCharge() == 1 && IsParentHeteroatom(mol, x))
                    return ((heavy.Count() == 1 && HydrogenCount(mol, a) == 1) ||
                            (heavy.Count() == 2 && vrValence(mol, a) == 2 &&
                             ElementOf(mol, vrOtherAtom(mol, a, x, nullptr)) == 6)) &&
                        vrIsAtomInRing(mol, x) && vrValence(mol, x) == 4 && vrNatch(mol, x) == 3;
                // The oxo group of a sulfine: "(oxo-λ4-sulfanylidene)".
                if (ex == 16 && heavy.Count() == 1 && SulfineOxygen(mol, x) == a)
                    return true;
                // The oxo group of a sulfoximine on an amino prefix: "oxo-λ6-sulfanylidene".
                if (ex == 16 && heavy.Count() == 1 && Order(mol, a, x) == 2 && [&] {
                        for (int k = 0; k < vrNatch(mol, x); ++k)
                            if (SulfanylideneOnAminoSulfur(mol, vrAatch(mol, x, k)) == x)
                                return true;
                        return false;
                    }())
                    return true;
                if (charge != 0 || mol.GetAtom(x)->GetCharge() != 0 || !IsParentHeteroatom(mol, x))
                    return false;
                // On a ring nitrogen an ether names the carbon side as the ring's alkoxy prefix
                // ("1-(benzyloxy)pyridin-2(1H)-one"), as a hydroxy group is named there.
                if (ex == 7)
                    return ((heavy.Count() == 1 && HydrogenCount(mol, a) == 1) ||
                            (heavy.Count() == 2 && vrValence(mol, a) == 2 &&
                             ElementOf(mol, vrOtherAtom(mol, a, x, nullptr)) == 6)) &&
                        vrIsAtomInRing(mol, x) && vrValence(mol, x) == 3 && vrNatch(mol, x) == 3;
                // The oxo group of an open-chain trivalent arsenic or phosphorus ("oxo(phenyl)arsane",
                // "(oxophosphanyl)methanenitrile").
                if ((ex == 33 || ex == 15) && heavy.Count() == 1 && Order(mol, a, x) == 2 && !vrIsAtomInRing(mol, x) &&
                    vrValence(mol, x) == 3)
                    return true;
                if (ex == 33)
                    return false;
                if (ex == 16)
                    return heavy.Count() == 1 && Order(mol, a, x) == 2 && vrIsAtomInRing(mol, x) &&
                        SNIsLambdaBondingAtom(mol, x);
                // A hydroxy on a chain silicon where a group senior to alcohols is the principal
                // one: the silyl prefix's hydroxy ("4-(hydroxydimethylsilyl)benzoic acid").
                if (ex == 14 && heavy.Count() == 1 && Order(mol, a, x) == 1 && HydrogenCount(mol, a) == 1)
                    return !vrIsAtomInRing(mol, x) && carbonylOrNitrile();
                if (ex == 14)
                    return heavy.Count() == 2 && vrValence(mol, a) == 2 &&
                        ElementOf(mol, vrOtherAtom(mol, a, x, nullptr)) == 6;
                // A hydroxy or ether oxygen on a trivalent ring phosphorus: the ring's "ol" suffix
                // or its alkoxy prefix ("2-methoxy-1,3,2-dioxaphospholane"), as on a ring carbon;
                // on a ring phosphorus cited with its bonding number, beside an oxo prefix there
                // ("2-hydroxy-2-oxo-1,3,2lambda5-dioxaphospholan-4-yl").
                if (ex == 15 && !vrIsAtomInRing(mol, x) && SNPhosphanyloxyPrefixes::On() && heavy.Count() == 2 &&
                    vrValence(mol, a) == 2 && ElementOf(mol, vrOtherAtom(mol, a, x, nullptr)) == 6 &&
                    vrValence(mol, x) == 3 && HydrogenCount(mol, x) == 0 && [&] {
                        for (int k = 0; k < vrNatch(mol, x); ++k)
                            if (const int y = vrAatch(mol, x, k);
                                y != a && (ElementOf(mol, y) != 6 || SNBondOrder(mol, vrBatch(mol, x, k)) != 1))
                                return false;
                        return true;
                    }())
                    return true;
                if (ex == 15) {
                    const bool lambda = SNIsLambdaBondingAtom(mol, x);
                    return vrIsAtomInRing(mol, x) && ((vrValence(mol, x) == 3 && vrNatch(mol, x) == 3) || lambda) &&
                        ((heavy.Count() == 1 && HydrogenCount(mol, a) == 1) ||
                         (heavy.Count() == 1 && Order(mol, a, x) == 2 && lambda) ||
                         (heavy.Count() == 2 && vrValence(mol, a) == 2 &&
                          ElementOf(mol, vrOtherAtom(mol, a, x, nullptr)) == 6));
                }
                // An ether between a ring boron and a carbon: the ring's aryloxy prefix
                // ("2-phenoxy-1,3,2-dioxaborolane"), or the ring's oxy prefix of the carbon's
                // parent ("2-((1,3,2-dioxaborolan-2-yl)oxy)phenol").
                if (ex == 5)
                    return heavy.Count() == 2 && vrValence(mol, a) == 2 && vrIsAtomInRing(mol, x) &&
                        ElementOf(mol, vrOtherAtom(mol, a, x, nullptr)) == 6;
                return false;
            };
            // The alkoxy group of an alkoxyamino prefix ("(methoxyamino)"), the oxygen of an
            // aminooxy one, or the alkoxy group of an alkoxyimino one on a ring with multiple bonds.
            if (heavy.Count() == 2 && charge == 0 && [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (ElementOf(mol, x) == 7)
                            return ((SNAlkoxyaminoPrefixOxygen(mol, x) == a || SNAminooxyPrefixOxygen(mol, x) == a) &&
                                    hydrazineIsPrefix()) ||
                                (amidesArePrefixes && !filedAmideAtoms.IsMem(x) &&
                                 AlkoxyOfAcylAminoNitrogen(mol, x) == a) ||
                                (thiolIsPrefix && SNIsUnsaturatedRingOximeNitrogen(mol, x, true));
                    return false;
                }())
                continue;
            bool onHeteroatom = false;
            for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
                if (ElementOf(mol, x) == 6)
                    continue;
                if (!namedOnHeteroatom(x))
                    ThrowSNUnsupported(ElementOf(mol, x) == 8       ? std::string("a peroxide in this position")
                                           : ElementOf(mol, x) == 7 ? OxygenOnNitrogenWord(mol, a, x)
                                                                    : "oxygen bound to " +
                                               GetElementName(ElementOf(mol, x)) + " in this position");
                onHeteroatom = true;
            }
            if (onHeteroatom)
                continue;
            const bool carbonyl = heavy.Count() == 1 && Order(mol, a, first) == 2;
            const bool hydroxy = heavy.Count() == 1 && Order(mol, a, first) == 1 && HydrogenCount(mol, a) == 1;
            const bool ether = heavy.Count() == 2 && vrValence(mol, a) == 2;
            if (!carbonyl && !hydroxy && !ether)
                ThrowSNUnsupported("an oxygen that is neither oxo, hydroxy nor ether");
        } else if (element == 7) {
            if (IsNitroNitrogen(mol, a) || IsOximeNitrogen(mol, a) || IsAzideNitrogen(mol, a) ||
                IsIminooxyNitrogen(mol, a) || IsDiazoNitrogen(mol, a) || SNIsDiazoniumNitrogen(mol, a) ||
                ((SNIsAcylAminoPrefixNitrogen(mol, a) || AlkoxyOfAcylAminoNitrogen(mol, a) >= 0) &&
                 amidesArePrefixes) ||
                (snatoms::IsNitrooxyNitrogen(mol, a) && freeAcid))
                continue;
            // The oxime nitrogen of a filed O-acyl oxime: the ester's ylideneamino word.
            if (heavy.Intersects(filedEsterOxygens))
                continue;
            // The hydroxyimino prefix on a ring with multiple bonds, whose position it saturates as
            // an oxo prefix does ("3-(hydroxyimino)-2-oxoindolin-1-yl").
            if (thiolIsPrefix &&
                (SNIsUnsaturatedRingOximeNitrogen(mol, a) || SNIsUnsaturatedRingOximeNitrogen(mol, a, true)))
                continue;
            if (SNHydrazinePartner(mol, a) >= 0 && hydrazineIsPrefix())
                continue;
            // The hydrazone of an amidrazone carbon the senior group makes a prefix (above).
            if (OnAmidrazoneCarbonOnChain(mol, a) && (cation || ringChalcogenCation))
                continue;
            if ((freeAcid || seniorEster) && IsothiosemicarbazonePartner(mol, a) >= 0)
                continue;
            if (SulfonylHydrazinePartner(mol, a) >= 0 && groupSeniorToHydrazide())
                continue;
            if (freeAcid && OnHydrazoneCarboxamidoCentre(mol, a))
                continue;
            if (SNDiazenePartner(mol, a) >= 0 && hydrazineIsPrefix())
                continue;
            if (SNTriazeneMiddle(mol, a) >= 0 && hydrazineIsPrefix())
                continue;
            if (IsIsocyanoAtom(mol, a) || SNIsAminoOnLoneMetal(mol, a))
                continue;
            // A nitroso group on a carbon or on an amine nitrogen is a prefix, and so on a
            // hydroxyamino prefix's nitrogen ("(hydroxy(nitroso)amino)").
            if (NitrososulfanylSulfur(mol, a) >= 0)
                continue;
            if (IsNitrosoNitrogen(mol, a)) {
                bool onCarbonOrAmine = true;
                for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                    if (ElementOf(mol, x) == 7 && !IsParentHeteroatom(mol, x) &&
                        !(SNHydroxyaminoPrefixOxygen(mol, x) >= 0 && hydrazineIsPrefix())) {
                        int carbons = 0;
                        const vrSet around = HeavyNeighbours(mol, x);
                        for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
                            carbons += ElementOf(mol, y) == 6 && Order(mol, x, y) == 1 ? 1 : 0;
                        onCarbonOrAmine = onCarbonOrAmine && carbons + 1 == around.Count() && vrValence(mol, x) == 3;
                    }
                if (onCarbonOrAmine)
                    continue;
                ThrowSNUnsupported(kUnsupportedGroupPrefix);
            }
            const int first = heavy.Count() == 1 ? heavy.NextMem(-1) : -1;
            const bool nitrile = first >= 0 && charge == 0 && ElementOf(mol, first) == 6 && Order(mol, a, first) == 3;
            // Amines: carbons on single bonds only.
            bool amine = heavy.Count() > 0 &&
                ((charge == 0 && vrValence(mol, a) == 3) || (charge == 1 && vrValence(mol, a) == 4));
            int nitroso = 0;
            for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
                nitroso += IsNitrosoNitrogen(mol, x) ? 1 : 0;
                amine = amine &&
                    (ElementOf(mol, x) == 6 || IsNitrosoNitrogen(mol, x) || IsNitroNitrogen(mol, x) ||
                     SNIsSulfanylOnAmine(mol, a, x) || (ElementOf(mol, x) == 14 && !vrIsAtomInRing(mol, x))) &&
                    Order(mol, a, x) == 1;
            }
            amine = amine && nitroso < heavy.Count();
            // An amino group on a ring nitrogen: the ring's amine ("pyrrolidin-1-amine").
            const bool ringNAmine = charge == 0 && first >= 0 && HydrogenCount(mol, a) == 2 &&
                ElementOf(mol, first) == 7 && Order(mol, a, first) == 1 && IsParentHeteroatom(mol, first) &&
                vrIsAtomInRing(mol, first) && mol.GetAtom(first)->GetCharge() == 0;
            amine = amine || ringNAmine || SNIsRingNitrogenAmineWithGroup(mol, a) ||
                SNIsDisubstitutedAminoOnRingNitrogen(mol, a) ||
                (!thiolIsPrefix && SNIsAminoOnPhosphorusParent(mol, a)) ||
                SNIsAcylaminoOnRingNitrogenBesideEster(mol, a) || SNIsCarbamoylNitrogenOnRingNitrogen(mol, a) || [&] {
                    // The NH of a urea on a ring nitrogen, the ring's carbamoylamino prefix.
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (ElementOf(mol, x) == 6 &&
                            (IsUreaCarbonOnRingAmine(mol, x) || IsUreaCarbonOnRingAmine(mol, x, 16)))
                            return charge == 0 && heavy.Count() == 2;
                    return false;
                }();
            // Imines C=NH and C=NR: one carbon on a double bond, a carbon group or hydrogen.
            bool imine = charge == 0 && vrValence(mol, a) == 3 && heavy.Count() >= 1 && heavy.Count() <= 2;
            int doubles = 0;
            for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
                // A halogen on the nitrogen of an imino prefix ("(chloroimino)").
                const int ex = ElementOf(mol, x);
                const bool halogen =
                    (ex == 9 || ex == 17 || ex == 35 || ex == 53) && Order(mol, a, x) == 1 && thiolIsPrefix;
                // A nitro group on it: "(nitroimino)", or the imine's N-nitro group.
                const bool nitro = ex == 7 && Order(mol, a, x) == 1 && IsNitroNitrogen(mol, x);
                imine = imine && ((ex == 6 && !IsParentHeteroatom(mol, x)) || halogen || nitro);
                doubles += Order(mol, a, x) == 2 ? 1 : 0;
            }
            // An imine nitrogen on a ring nitrogen: an ylideneamino prefix of the ring
            // ("1-(benzylideneamino)imidazolidine-2,4-dione").
            if (charge == 0 && vrValence(mol, a) == 3 && heavy.Count() == 2 && doubles == 1 && !imine &&
                !vrIsAtomInRing(mol, a)) {
                bool onRingNitrogen = false, ylidene = false, ringYlidene = false;
                for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
                    if (Order(mol, a, x) == 1) {
                        onRingNitrogen = ElementOf(mol, x) == 7 && IsParentHeteroatom(mol, x) &&
                            vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0;
                    } else {
                        ylidene = ElementOf(mol, x) == 6 && !vrIsAtomInRing(mol, x);
                        ringYlidene = ElementOf(mol, x) == 6 && vrIsAtomInRing(mol, x);
                    }
                }
                // On a ring carbon beside a senior group it is the imino prefix of that ring, the
                // ring nitrogen's ring its group ("3-((piperidin-1-yl)imino)indolin-2-one").
                imine = onRingNitrogen && (ylidene || (ringYlidene && thiolIsPrefix));
            }
            imine = imine && doubles == 1 && !vrIsAtomInRing(mol, a);
            // On a ring with multiple bonds the imine takes the added hydrogen ring ketones take,
            // on monocycles and ring systems alike ("pyridin-4(1H)-imine",
            // "3,4-dihydroisoquinolin-1(2H)-imine"); beside a senior group it is an imino prefix,
            // whose ring position is saturated as an ylidene's is.
            // A hydroxylamine beside a senior group is its hydroxyamino prefix.
            // The outer nitrogen of a hydrazinyl group on such a carbamoyl carbon.
            const bool carbamoylHydrazinyl = freeAcid && [&] {
                for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                    if (ElementOf(mol, x) == 7 && Order(mol, a, x) == 1 && !vrIsAtomInRing(mol, a) &&
                        IsNitrogenOfCarbamoylPrefix(mol, x))
                        return true;
                return false;
            }();
            if (SulfanylideneOnAminoSulfur(mol, a) >= 0)
                continue;
            // The dihydroxyamino group of an aminoguanidine hydrazone's carbamimidoyl prefix and the
            // nitrogen it stands on ("(N-(dihydroxyamino)carbamimidoyl)").
            if (hydrazineIsPrefix() && [&] {
                    if (IsCarbamimidoylDihydroxyamino(mol, a))
                        return true;
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (ElementOf(mol, x) == 7 && IsCarbamimidoylDihydroxyamino(mol, x))
                            return true;
                    return false;
                }())
                continue;
            if (!nitrile && !amine && !imine && !(amidesArePrefixes && IsNitrogenOfCarbamoylPrefix(mol, a)) &&
                !carbamoylHydrazinyl && !(SNHydroxyaminoPrefixOxygen(mol, a) >= 0 && hydrazineIsPrefix()) &&
                !((SNAlkoxyaminoPrefixOxygen(mol, a) >= 0 || SNAminooxyPrefixOxygen(mol, a) >= 0) &&
                  hydrazineIsPrefix()) &&
                SNHydrazidePrefixPartner(mol, a, groupSeniorToHydrazide()) < 0)
                ThrowSNUnsupported(UnnamedNitrogenWord(mol, a) + " here");
        } else if (element == 6 && IsIsocyanoAtom(mol, a)) {
            continue;
        } else if (element == 6 &&
                   (IsCarbamimidoylCarbon(mol, a) || IsCarbamimidoylOnAmino(mol, a) >= 0 ||
                    IsCarbamimidoylChainCarbon(mol, a))) {
            // An amidine beside the acid, ester or amide that outranks it, and a guanidine, a
            // biguanide or an isothiourea there (carbamimidoylamino, carbamimidoylsulfanyl).
            continue;
        } else if (element == 6 && freeAcid && IsIminoalkylAminoCarbon(mol, a)) {
            // An amidine on an amine beside a free acid, which outranks it: its iminoalkyl group.
            continue;
        } else if (element == 6 && (freeAcid || seniorEster) && IsAmidoximeCarbon(mol, a)) {
            // So is an amidoxime beside a carboxylic acid or ester ("4-(N'-hydroxycarbamimidoyl)").
            continue;
        } else if (element == 6 && thiolIsPrefix && IsOnSubstitutedCarbamimidoylSulfanyl(mol, a)) {
            continue;
        } else if (element == 6 && IsAminomethylideneAminoCarbon(mol, a)) {
            continue;
        } else if (element == 6 && (freeAcid || seniorEster) && [&] {
                       for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                           if (IsIsothioureaYlideneOn(mol, a, x) && IsothiosemicarbazonePartner(mol, x) >= 0)
                               return true;
                       return false;
                   }()) {
            // An isothiosemicarbazone beside a senior acid or ester: its azine's ylidene group.
            continue;
        } else if (element == 6 && freeAcid && IsDiaminomethylideneAminoCarbon(mol, a)) {
            continue;
        } else if (element == 6 && thiolIsPrefix && SNIsHydroxyiminomethylAminoCarbon(mol, a)) {
            // A formamidoxime on an amino nitrogen beside a senior group: "((hydroxyimino)methyl)amino".
            continue;
        } else if (element == 6 && IsCarbodiimideCarbon(mol, a)) {
            // Two imine groups on one carbon: "methanediimine".
            continue;
        } else if (element == 6 && IsCyanoOnAmineNitrogen(mol, a)) {
            continue;
        } else if (element == 6) {
            int oxygens = 0, nitrogens = 0, carbonyls = 0, halogens = 0, carbons = 0, sulfurs = 0, sulfo = 0;
            bool nitrileCarbon = false;
            for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                nitrileCarbon = nitrileCarbon || (ElementOf(mol, x) == 7 && Order(mol, a, x) == 3);
            for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
                if (IsParentHeteroatom(mol, x))
                    continue;
                const int e = ElementOf(mol, x);
                oxygens += e == 8 && !IsNitroNitrogen(mol, x) ? 1 : 0;
                carbonyls += (e == 8 || e == 7) && Order(mol, a, x) == 2 ? 1 : 0;
                nitrogens += e == 7 && !IsNitroNitrogen(mol, x) && !IsNitrosoNitrogen(mol, x) ? 1 : 0;
                halogens += e == 9 || e == 17 || e == 35 || e == 53 || e == 85 ? 1 : 0;
                carbons += e == 6 ? 1 : 0;
                // A sulfinyl or sulfonyl link on the carbon is a prefix of its own ("1-(benzenesulfonyl)
                // ethan-1-one"), no thio acid sulfur; on a nitrile carbon it makes the acid's cyanide.
                sulfurs +=
                    e == 16 && !(Order(mol, a, x) == 1 && SulfinylOrSulfonylLink(mol, x) && !nitrileCarbon) ? 1 : 0;
                sulfo += e == 16 && Order(mol, a, x) == 1 && !nitrileCarbon && SNIsSulfoGroupOn(mol, x, a) ? 1 : 0;
            }
            // So is a sulfo group beside halogens only ("2-fluoro-2-sulfoethanoyl").
            if (halogens > 0 && oxygens + nitrogens == 0)
                sulfurs -= sulfo;
            if (IsCarbamoylLikeBesideFiledCarboxamides(mol, a))
                continue;
            if (AminoYlideneOnFiledHydrazide(mol, a, filedAmideAtoms))
                continue;
            if (SNAmideGroupsFiled::Kind() == baseTypeCarboxylicHydrazide && [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (filedAmideAtoms.IsMem(x) && ElementOf(mol, x) == 7 &&
                            SNIsImidoylOnHydrazideNitrogen(mol, a, x))
                            return true;
                    return false;
                }())
                continue;
            // Thioacids, thioamides and thiocarbonic derivatives are other classes; sulfides,
            // sulfoxides and sulfones on a carbon that holds only single bonds to heteroatoms
            // (thioacetals, halomethyl groups) are prefixes, beside ethers and amines as acetals are.
            bool thioacetal = carbonyls == 0 && (halogens == 0 || oxygens + nitrogens == 0);
            for (int x = heavy.NextMem(-1); x >= 0 && thioacetal; x = heavy.NextMem(x)) {
                if (IsParentHeteroatom(mol, x) || ElementOf(mol, x) == 6)
                    continue;
                thioacetal = Order(mol, a, x) == 1;
                if (ElementOf(mol, x) == 16) {
                    const vrSet around = HeavyNeighbours(mol, x);
                    bool sulfide = around.Count() == 2 && vrValence(mol, x) == 2 && mol.GetAtom(x)->GetCharge() == 0;
                    for (int y = around.NextMem(-1); y >= 0 && sulfide; y = around.NextMem(y))
                        sulfide = ElementOf(mol, y) == 6;
                    // A thiol beside halogens only is a sulfanyl prefix ("3-fluoro-3-sulfanylpropanoic acid").
                    const bool thiol = halogens > 0 && oxygens + nitrogens == 0 && around.Count() == 1 &&
                        vrValence(mol, x) == 2 && HydrogenCount(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0;
                    thioacetal = thioacetal &&
                        (sulfide || thiol || SulfinylOrSulfonylLink(mol, x) || SulfenateEsterOxygen(mol, x) >= 0);
                }
            }
            // A semicarbazone's carbamoyl group beside a senior group: "(2-carbamoylhydrazinylidene)";
            // so an aminoguanidine hydrazone's carbamimidoyl group ("(2-carbamimidoylhydrazinylidene)").
            if ((nitrogens == 2 || nitrogens == 3) && [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (const int kind = ElementOf(mol, x) == 7 ? CarbamoylOnHydrazine(mol, a, x) : 0;
                            kind != 0 && (nitrogens == 2) == (kind != 7)) {
                            if (SNHydrazinePartner(mol, x) >= 0)
                                return hydrazineIsPrefix();
                            // So is a semicarbazide's on a hydrazide prefix: "(2-carbamoylhydrazine-1-carbonyl)".
                            return SNHydrazidePrefixPartner(mol, x, groupSeniorToHydrazide()) >= 0;
                        }
                    return false;
                }())
                continue;
            // A urea or thiourea with one nitrogen in a ring on the NH of a group beside a free
            // acid: the ring's amido prefix ("2-(piperidine-1-carboxamido)benzoic acid").
            if ((freeAcid || seniorEster) && SNRingCarboxamidoCentre(mol, a, 1))
                continue;
            // A urea's or thiourea's carbonyl on a ring nitrogen whose open nitrogen holds a
            // sulfonyl group: the ring's (sulfonyl)carbamoyl or carbamothioyl prefix beside a free
            // acid or ester ("4-((benzenesulfonyl)carbamothioyl)piperazin-1-yl").
            if ((freeAcid || seniorEster) && [&] {
                    int ring = -1, open = -1;
                    if (!SNRingCarboxamidoCentre(mol, a, -1, nullptr, &ring, &open) || !IsParentHeteroatom(mol, ring))
                        return false;
                    int sulfonyls = 0;
                    const vrSet around = HeavyNeighbours(mol, open) - Set1(a);
                    for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
                        if (ElementOf(mol, y) == 16 && IsHeteroGroupOfCarbamoylPrefix(mol, open, y))
                            ++sulfonyls;
                        else
                            return false;
                    return sulfonyls == 1;
                }())
                continue;
            // So is a semicarbazone's centre on that NH: "(2-benzylidenehydrazine-1-carbothioamido)".
            if (freeAcid && (SNHydrazoneCarboxamidoCentre(mol, a, 1) || OnHydrazoneCarboxamidoCentre(mol, a)))
                continue;
            // An S-ester beside a carboxylic acid or ester, which outranks it: its
            // "((methylsulfanyl)carbonyl)" prefix, or oxo and sulfanyl prefixes on a chain.
            if (sulfurs > 0 && (SNIsThioesterBesideOxygenAcid(mol, a) || SNIsThioxoEsterBesideOxygenAcid(mol, a)))
                continue;
            // The cyanide of sulfurocyanidic acid, NC-S(=O)(=O)-O: the acid's own word names it.
            if (sulfurs == 1 && IsSulfurocyanidicCarbon(mol, a))
                continue;
            // An isothiourea's S-ester beside a free carboxylic acid or ester, which outranks it, is
            // cited by its sulfanyl and imino or amino prefixes ("((methylsulfanyl)(phenylimino)
            // methyl)amino").
            if ((freeAcid || seniorEster) && sulfurs == 1 && IsIsothioureaEsterCarbon(mol, a))
                continue;
            // A thiourea beside a senior group is cited as carbamothioylamino, on a ring nitrogen
            // beside a sulfonamide as the ring's carbamothioyl prefix.
            if (sulfurs == 1 && IsRingUreaCarbonBesideSulfonamide(mol, a))
                continue;
            if (freeAcid && IsImidoylOrXanthateEsterCarbon(mol, a))
                continue;
            // A thioacyl group on an open-chain NH beside a free acid, which outranks the
            // thioamide: its "(phenyl(thioxo)methyl)amino" prefix.
            if (sulfurs == 1 && IsThioacylOnOpenAmine(mol, a) && (freeAcid || nitrogenCation || ringChalcogenCation))
                continue;
            if (sulfurs > 0 && oxygens + nitrogens + halogens + sulfurs > 1 && !thioacetal &&
                !IsUreaCarbonOfPrefix(mol, a, 16) && !IsOnCarbamoylPrefixNitrogen(mol, a, IsUreaCarbonOnAcylNitrogen) &&
                !IsUreaCarbonOnRingAmine(mol, a, 16) && !IsUreaCarbonOnImino(mol, a, 16) &&
                !(IsBareSemicarbazideCarbonOnAmine(mol, a, 16) && HasGroupSeniorToHydrazide(mol)))
                ThrowSNUnsupported(SulfurCarbonRefusal(mol, a));
            const bool carboxy = carbonyls == 1 && oxygens == 2 && nitrogens == 0 && halogens == 0;
            if (carboxy) {
                // On a ring nitrogen with its hydroxy it is the ring's carboxylic acid
                // ("pyrrolidine-1-carboxylic acid"), whose acyl group the ring's prefix names
                // ("2-(piperidine-1-carbonyl)benzoic acid"); its esters are alkoxycarbonyl
                // prefixes beside a group senior to esters ("1-(tert-butoxycarbonyl)piperidine-
                // 4-carboxylic acid"), and the roads that name an amide on an acid copy refuse them.
                bool onRingNitrogen = false, hydroxy = false, prefixEster = false;
                for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
                    onRingNitrogen = onRingNitrogen || ElementOf(mol, x) == 7;
                    hydroxy = hydroxy ||
                        (ElementOf(mol, x) == 8 && Order(mol, a, x) == 1 && HydrogenCount(mol, x) == 1 &&
                         mol.GetAtom(x)->GetCharge() == 0);
                    prefixEster = prefixEster || (ElementOf(mol, x) == 8 && Order(mol, a, x) == 1 && esterPrefix(a, x));
                }
                // So are they beside a filed carboxylic ester, which outranks the carbamate.
                if (onRingNitrogen && !hydroxy && seniorEster)
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        prefixEster = prefixEster ||
                            (ElementOf(mol, x) == 8 && Order(mol, a, x) == 1 && HeavyNeighbours(mol, x).Count() == 2 &&
                             ElementOf(mol, vrOtherAtom(mol, x, a, nullptr)) == 6);
                if (onRingNitrogen && !hydroxy && !prefixEster)
                    ThrowSNUnsupported(kUnsupportedGroupPrefix);
                // The second oxygen must be a hydroxy: esters and anhydrides are other classes,
                // but for a filed amide's oxygen, whose acyloxy prefix this carbon is.
                for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                    if (ElementOf(mol, x) == 8 && Order(mol, a, x) == 1 &&
                        (HydrogenCount(mol, x) != 1 || carbons > 1) && !esterPrefix(a, x) &&
                        !filedEsterOxygens.IsMem(x) && !filedAmideAtoms.IsMem(x) && !(onRingNitrogen && prefixEster))
                        ThrowSNUnsupported(kUnsupportedGroupPrefix);
                continue;
            }
            // A urea beside a senior group is cited as carbamoylamino, on an imine nitrogen as
            // carbamoylimino.
            const bool oneOxo = carbonyls == 1 && oxygens == 1 && halogens == 0 && sulfurs == 0;
            if (IsUreaCarbonOfPrefix(mol, a) || IsUreaCarbonOfPrefix(mol, a, 16) ||
                (oneOxo && IsUreaCarbonOnImino(mol, a)) || (oneOxo && IsUreaCarbonOnRingAmine(mol, a)) ||
                (oneOxo && IsRingUreaCarbonBesideSulfonamide(mol, a)) || IsUreaCarbonOnRingAmine(mol, a, 16) ||
                IsUreaCarbonOnImino(mol, a, 16))
                continue;
            // Nor is a urea, carbamate or carbamic acid whose NH sits on a ring nitrogen a hydrazide:
            // the ring is the N-yl group of its carbamoyl word ("((4H-1,2,4-triazol-4-yl)carbamoyl)amino").
            if (carbonyls == 1 && oxygens + nitrogens <= 3 && halogens == 0 && sulfurs == 0 && [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (ElementOf(mol, x) == 7 && SNIsCarbamoylNitrogenOnRingNitrogen(mol, x))
                            return true;
                    return false;
                }())
                continue;
            // A bare semicarbazide on an amino nitrogen beside a group senior to hydrazides:
            // "((hydrazinecarbonyl)amino)", "((hydrazinecarbothioyl)amino)".
            if (((oneOxo && IsBareSemicarbazideCarbonOnAmine(mol, a)) ||
                 IsBareSemicarbazideCarbonOnAmine(mol, a, 16)) &&
                HasGroupSeniorToHydrazide(mol))
                continue;
            // On a ring nitrogen, its other nitrogen open-chain, it is the ring's carbamoyl prefix
            // beside a free acid or ester ("1-(dimethylcarbamoyl)piperidine-4-carboxylic acid"); the
            // ring nitrogen is the parent's, not counted. Beside a carboxamide the amide road makes
            // both the ring's carboxamides ("piperidine-1,4-dicarboxamide"), which the reader does
            // not read with groups on both amide nitrogens.
            if (carbonyls == 1 && oxygens == 1 && nitrogens == 1 && halogens == 0 && sulfurs == 0 &&
                (freeAcid || HoldsOpenCarboxylicEster(mol)) && [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (ElementOf(mol, x) == 7 && vrIsAtomInRing(mol, x) && IsParentHeteroatom(mol, x) &&
                            mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3 &&
                            IsCarbamoylOnNitrogen(mol, a, x))
                            return true;
                    return false;
                }())
                continue;
            // An open-chain carbonate diester beside a senior carboxylic acid or ester is cited as
            // an (alkoxycarbonyl)oxy prefix ("2-((methoxycarbonyl)oxy)propanoic acid").
            if ((freeAcid || seniorEster) && carbonyls == 1 && oxygens == 3 && heavy.Count() == 3 &&
                !vrIsAtomInRing(mol, a) && [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (Order(mol, a, x) == 1 &&
                            (vrIsAtomInRing(mol, x) || HeavyNeighbours(mol, x).Count() != 2 ||
                             mol.GetAtom(x)->GetCharge() != 0 || ElementOf(mol, vrOtherAtom(mol, x, a, nullptr)) != 6))
                            return false;
                    return true;
                }())
                continue;
            // So is a carbamate on a carbon, as a (carbamoyl)oxy prefix ("2-((phenylcarbamoyl)oxy)ethyl").
            if ((freeAcid || seniorEster) && carbonyls == 1 && oxygens == 2 && nitrogens == 1 &&
                SNIsCarbamoyloxyCarbon(mol, a))
                continue;
            // An acylamino group beside a senior acid is cited as an amido prefix; so is a
            // carbamate beside a cation ("4-((ethoxycarbonyl)amino)anilinium").
            if (carbonyls == 1 && oxygens == 2 && nitrogens == 1 &&
                SNIsCarbamatePrefixBesideAcid(mol, a, !cation && !seniorEster))
                continue;
            if (carbonyls == 1 && oxygens == 1 && nitrogens == 1 && halogens == 0 && sulfurs == 0 && [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (ElementOf(mol, x) == 7)
                            return SNIsAcylaminoNitrogen(mol, x) ||
                                (SNIsAcylAminoPrefixNitrogen(mol, x) && (cation || seniorEster)) ||
                                (AlkoxyOfAcylAminoNitrogen(mol, x) >= 0 && cation) || IsDiacylaminoNitrogen(mol, x);
                    return false;
                }())
                continue;
            if (carbonyls == 1 && oxygens == 1 && nitrogens == 1 && halogens == 0 && sulfurs == 0 && [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (ElementOf(mol, x) == 7)
                            return SNIsCarbamoylPrefixBesideAcid(mol, a, x) || SNIsImidePrefixBesideAcid(mol, a, x);
                    return false;
                }())
                continue;
            if (carbonyls == 1 && oxygens == 1 && nitrogens == 1 &&
                SNIsHydrazidePrefixCarbon(mol, a, groupSeniorToHydrazide()))
                continue;
            // An acyl group on an imine nitrogen beside a senior acid or ester: "(acetylimino)".
            if (carbonyls == 1 && oxygens == 1 && nitrogens == 1 && halogens == 0 && sulfurs == 0 &&
                (freeAcid || seniorEster) && [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (ElementOf(mol, x) == 7)
                            return SNIsAcyliminoNitrogen(mol, x, a);
                    return false;
                }())
                continue;
            // The alkoxycarbonyl group on such a carbamoyl prefix's nitrogen belongs to it
            // ("(ethoxycarbonyl)carbamoyl").
            if (carbonyls == 1 && oxygens == 2 && nitrogens == 1 &&
                IsOnCarbamoylPrefixNitrogen(mol, a, IsAlkoxycarbonylOnNitrogen))
                continue;
            // So does the urea's or thiourea's carbon on it ("((methylcarbamothioyl)carbamoyl)").
            if (IsOnCarbamoylPrefixNitrogen(mol, a, IsUreaCarbonOnAcylNitrogen))
                continue;
            // Whether the carbon sits on the nitrogen of a sulfamoyl prefix, as a urea's carbonyl
            // (`urea`) or an acyl carbon.
            auto onSulfamoylPrefix = [&](bool urea) {
                return OnNitrogenBeside(
                    mol, a, [&](int x) { return !urea || IsCarbamoylOnNitrogen(mol, a, x); },
                    [&](int y, int) { return ElementOf(mol, y) == 16 && SNSulfonylGroupIsPrefix(mol, y); });
            };
            // A urea's carbonyl on the nitrogen of a sulfamoyl prefix belongs to that prefix: the
            // sulfonylurea is junior to the acid or amide that makes the sulfonyl a prefix
            // ("(cyclohexylcarbamoyl)sulfamoyl").
            if (carbonyls == 1 && oxygens == 1 && nitrogens == 2 && halogens == 0 && sulfurs == 0 &&
                onSulfamoylPrefix(true))
                continue;
            // An acyl group on a sulfamoyl nitrogen beside a senior acid belongs to that prefix
            // ("acetylsulfamoyl").
            if (carbonyls == 1 && oxygens == 1 && nitrogens == 1 && halogens == 0 && sulfurs == 0 && freeAcid &&
                onSulfamoylPrefix(false))
                continue;
            // An acyl group on a quaternary ammonium nitrogen: the cation is the principal group
            // and the carbonyl an oxo prefix of its parent ("N,N,N-trimethyl-1-oxo...aminium").
            if (carbonyls == 1 && oxygens == 1 && nitrogens == 1 && halogens == 0 && sulfurs == 0 && [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (ElementOf(mol, x) == 7) {
                            const vrSet around = HeavyNeighbours(mol, x);
                            bool carbons =
                                around.Count() == 4 && mol.GetAtom(x)->GetCharge() == 1 && !vrIsAtomInRing(mol, x);
                            for (int y = around.NextMem(-1); y >= 0 && carbons; y = around.NextMem(y))
                                carbons = ElementOf(mol, y) == 6 && Order(mol, x, y) == 1;
                            return carbons;
                        }
                    return false;
                }())
                continue;
            // So is one between the cation and a hydrazine unit, whose hydrazinyl group is the
            // parent carbon's prefix ("1-hydrazinyl-N,N,N-trimethyl-1-oxomethanaminium").
            // (A ring's cation nitrogen is a parent atom, not counted.)
            if (carbonyls == 1 && oxygens == 1 && (nitrogens == 1 || nitrogens == 2) && halogens == 0 && sulfurs == 0 &&
                [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (IsAmmonioAcylCarbon(mol, a, x) && SNHydrazidePrefixPartner(mol, x, true) >= 0)
                            return true;
                    return false;
                }())
                continue;
            // A formazan's carbon, between a hydrazinylidene and a diazenyl group, beside the
            // senior group that makes both prefixes ("1-(phenyldiazenyl)-1-(2-phenylhydrazinylidene)").
            if (oxygens == 0 && halogens == 0 && sulfurs == 0 && nitrogens == 2 && hydrazineIsPrefix() && [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (ElementOf(mol, x) == 7 && SNHydrazinePartner(mol, x) < 0 && SNDiazenePartner(mol, x) < 0)
                            return false;
                    return true;
                }())
                continue;
            // Acetals, ketals and orthoesters are ethers, their groups alkoxy prefixes, and so is
            // an ether beside an amine on one carbon; so are the hemiacetals and hemiaminals, one
            // hydroxy group beside them, an alcohol with alkoxy or amino prefixes
            // ("1-methoxyethan-1-ol"). Acid halides, amides, carbonic acid derivatives and
            // aminals are other classes.
            // Beside a senior group, an amide or an imine, two nitrogens on one carbon are its amino,
            // amido or ylideneamino prefixes ("2-(amino(benzylamino)methylidene)propanedioate").
            // So are two ylideneamino groups on one carbon ("bis(benzylideneamino)methyl").
            bool ethers = carbonyls == 0 && halogens == 0 &&
                (nitrogens <= 1 ||
                 (nitrogens == 2 && oxygens == 0 && (SNIsAminalCarbon(mol, a) || IsBisYlideneAminoCarbon(mol, a))));
            int hydroxyBeside = 0;
            for (int x = heavy.NextMem(-1); x >= 0 && ethers; x = heavy.NextMem(x)) {
                if (IsParentHeteroatom(mol, x))
                    continue;
                if (ElementOf(mol, x) == 8 && Order(mol, a, x) == 1 && HeavyNeighbours(mol, x).Count() == 1 &&
                    mol.GetAtom(x)->GetCharge() == 0 && HydrogenCount(mol, x) == 1)
                    ethers = ++hydroxyBeside == 1;
                else if (ElementOf(mol, x) == 8)
                    ethers = Order(mol, a, x) == 1 && HeavyNeighbours(mol, x).Count() == 2 && vrValence(mol, x) == 2;
                else if (ElementOf(mol, x) == 7)
                    ethers = Order(mol, a, x) == 1;
            }
            // Hydroxy groups alone on one carbon are a gem-diol, named as any diol
            // ("2,2,2-trichloroethane-1,1-diol").
            bool hydroxyOnly = carbonyls == 0 && nitrogens == 0 && sulfurs == 0 && oxygens > 1;
            for (int x = heavy.NextMem(-1); x >= 0 && hydroxyOnly; x = heavy.NextMem(x))
                if (ElementOf(mol, x) == 8)
                    hydroxyOnly = Order(mol, a, x) == 1 && HeavyNeighbours(mol, x).Count() == 1 &&
                        mol.GetAtom(x)->GetCharge() == 0 && HydrogenCount(mol, x) == 1;
            ethers = ethers || hydroxyOnly;
            // A carbonimidic dihalide's carbon on an imine nitrogen beside a free acid or a
            // carboxylic ester, which outrank the acid halide: the nitrogen's
            // ((dichloromethylidene)amino) prefix.
            if (carbonyls == 1 && halogens == 2 && heavy.Count() == 3 && nitrogens == 1 &&
                IsCarbonimidicDihalideOnImine(mol, a) && (freeAcid || HoldsOpenCarboxylicEster(mol)))
                continue;
            // A carbamic acid on an open-chain amine beside a carboxylic acid on carbon, which
            // outranks it: the amine's carboxy prefix ("3-(carboxy(methyl)amino)propanoic acid").
            if (freeAcid && carbonyls == 1 && oxygens == 2 && nitrogens == 1 && halogens == 0 && sulfurs == 0 &&
                IsCarbamicAcidBesideCarbonAcid(mol, a))
                continue;
            // An imidic ester's carbon on a chain beside a free acid or a cation, which outrank
            // it: its alkoxy and imino prefixes ("3-ethoxy-3-iminopropanoic acid",
            // "1-(3-imino-3-methoxypropyl)pyridin-1-ium").
            if (cation && carbonyls == 1 && oxygens == 1 && nitrogens == 1 && halogens == 0 && sulfurs == 0 &&
                IsImidicEsterCarbonOnChain(mol, a))
                continue;
            // An amidoxime ether's carbon beside a free acid or a carboxylic ester, which outrank
            // it: its amino and (ylideneamino)oxy words ("2-(((amino(phenyl)methylene)amino)oxy)acetic acid").
            if ((freeAcid || seniorEster) && carbonyls == 1 && nitrogens == 2 && oxygens == 0 && halogens == 0 &&
                sulfurs == 0 && heavy.Count() == 3 && !vrIsAtomInRing(mol, a) && [&] {
                    int ether = 0, amino = 0;
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
                        ether += ElementOf(mol, x) == 7 && Order(mol, a, x) == 2 && IsIminooxyNitrogen(mol, x) ? 1 : 0;
                        amino += ElementOf(mol, x) == 7 && IsCarbonGroupNitrogenOn(mol, a, x, 1) ? 1 : 0;
                    }
                    return ether == 1 && amino == 1;
                }())
                continue;
            // An amidrazone's carbon on a chain beside a free acid or a cation, which outrank it:
            // its amino and hydrazinylidene words ("4-((1-hydrazinylideneethyl)amino)butanoic acid").
            if (carbonyls == 1 && nitrogens == 2 && oxygens == 0 && halogens == 0 && sulfurs == 0 &&
                heavy.Count() == 3 && !vrIsAtomInRing(mol, a) && IsAmidrazoneCarbonOnChain(mol, a, heavy) &&
                (cation || ringChalcogenCation))
                continue;
            // An amidoxime's or imidate's carbon whose oxime is a filed ester's alcohol part: its
            // amino or alkoxy group and the ylideneamino group make the ester's word
            // ("(amino(phenyl)methylene)amino acetate", "(1-ethoxyethylidene)amino acetate").
            if (carbonyls == 1 && oxygens + nitrogens == 2 && nitrogens >= 1 && halogens == 0 && sulfurs == 0 && [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (ElementOf(mol, x) == 7 && Order(mol, a, x) == 2)
                            return vrAlpha_AA(mol, x).Intersects(filedEsterOxygens);
                    return false;
                }())
                continue;
            if ((oxygens + nitrogens > 1 && !ethers) || (carbonyls > 0 && halogens > 0)) {
                // A diazo ester drawn as its diazonium enolate, C(-O-)=C-N#N+: the structure
                // to name is the neutral diazo compound, C=[N+]=[N-].
                if (SNIsDiazoniumEnolateCarbon(mol, a))
                    ThrowSNUnsupported("a diazo compound drawn as a diazonium enolate");
                const std::string kind = HeteroCarbonGroupWord(mol, a);
                ThrowSNUnsupported(kind.empty() ? std::string("a carbon with these heteroatoms as a prefix")
                                                : kind + " in this position");
            }
        } else if (element == 16) {
            // Sulfur is named as a thione on a carbon with no other heteroatom (thioaldehydes
            // take suffixes of their own), as a sulfide between carbons, and as a thiol beside a
            // senior group: both are sulfanyl prefixes. A thiol that is the principal group has
            // its own road.
            const int first = heavy.Count() >= 1 ? heavy.NextMem(-1) : -1;
            bool carbonsOnly = heavy.Count() > 0;
            for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                carbonsOnly = carbonsOnly && ElementOf(mol, x) == 6 && Order(mol, a, x) == 1;
            // A nitrogen cation outranks the thiol too ("1-methyl-4-(2-sulfanylethyl)quinolin-1-ium").
            const bool sulfanyl = charge == 0 && carbonsOnly && vrValence(mol, a) == 2 &&
                (heavy.Count() == 2 || (HydrogenCount(mol, a) == 1 && (thiolIsPrefix || nitrogenCation)));
            if (sulfanyl || SulfinylOrSulfonylLink(mol, a) || IsDisulfideSulfur(mol, a) ||
                !PolysulfaneChain(mol, a).empty() || SulfenateEsterOxygen(mol, a) >= 0 ||
                (sulfooxyPrefixes && SulfooxyEsterOxygen(mol, a) >= 0) ||
                (freeAcid && SNIsSulfiteOrSulfateLinkSulfur(mol, a)))
                continue;
            if (heavy.Count() == 4 && [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (SNIsSulfonylOnAmidineImino(mol, x, a) || SNIsSulfamoylOnAmidineImino(mol, x, a))
                            return true;
                    return false;
                }())
                continue;
            if ([&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (SulfanylideneOnAminoSulfur(mol, x) == a || NitrososulfanylSulfur(mol, x) == a)
                            return true;
                    return false;
                }())
                continue;
            if (heavy.Count() == 2 && [&] {
                    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                        if (SNIsSulfanylOnAmine(mol, x, a))
                            return true;
                    return false;
                }())
                continue;
            // A sulfine's sulfur is the carbon's "(oxo-λ4-sulfanylidene)" prefix beside a group
            // that outranks it.
            if (SulfineOxygen(mol, a) >= 0 && HoldsGroupSeniorToSulfine(mol))
                continue;
            if (first < 0 || heavy.Count() != 1 || charge != 0 || ElementOf(mol, first) != 6 ||
                Order(mol, a, first) != 2 || HydrogenCount(mol, a) != 0 || HydrogenCount(mol, first) != 0)
                ThrowSNUnsupported(UnnamedSulfurWord(mol, a) + " in this position");
        } else if (element != 9 && element != 17 && element != 35 && element != 53 && !SNIsLoneMetalParent(mol, a)) {
            ThrowSNUnsupported(GetElementName(element) + " in a characteristic group");
        }
    }
}

namespace {

// The configuration, R or S, of the centre `at` that a group's word cites in front of it, the
// centre then recorded as cited; "" where it has none. A pseudo-asymmetric centre has no place
// there: refused with `pseudo`, or where that is null, nullopt.
std::optional<std::string> CitedCentreDescriptor(const SNNamedObject& group, int at, const char* pseudo)
{
    const vrCIPAtomType code = SNOutermostAtomStereo(group, at);
    if (code == vrCIPAtomTypes::R || code == vrCIPAtomTypes::S) {
        SNRecordCitedStereoAtom(group, at);
        return GetAtomStereoString(code);
    }
    if (code == vrCIPAtomTypes::r || code == vrCIPAtomTypes::s) {
        if (pseudo)
            ThrowSNUnsupported(pseudo);
        return std::nullopt;
    }
    return std::string();
}

// The prefix of an open-chain phosphorus or arsenic acid group that a senior carboxylic group
// outranks, from the acid syntax of its centre: "phosphono" for the bare acid group, else its
// other arms cited before the oxo group's acyl word ("diethoxyphosphoryl",
// "hydroxy(methyl)phosphoryl", "dimethoxyphosphorothioyl"), a compound prefix. Empty where the
// centre is not such a group.
std::string HeteroAcidPrefixWord(SNNamedObjectSubstituent* self, int at, bool& compound)
{
    const vrMolecule& mol = self->GetMolecule();
    const int outer = SNOutermostNumber(*self, at, false);
    if (outer < 0 || !self->GetOutermostMolecule() ||
        !SNPhosphorusPrefixesFor::Allowed(*self->GetOutermostMolecule()) ||
        SNHeteroAcidPrefixArms(WholeMoleculeOfGroup(*self), outer).IsEmpty())
        return {};
    const int e = ElementOf(mol, at);
    int oxo = -1;
    std::vector<int> hydroxy, others;
    const vrSet heavy = HeavyNeighbours(mol, at);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (Order(mol, at, x) == 2)
            oxo = x;
        else if (ElementOf(mol, x) == 8 && HeavyNeighbours(mol, x).Count() == 1)
            hydroxy.push_back(x);
        else
            others.push_back(x);
    }
    if (oxo < 0 || heavy.Count() != 3)
        return {};
    // A configuration of the centre stands before the group's word ("(R)-ethoxy(methyl)phosphoryl");
    // a pseudo-asymmetric one has no place there.
    std::string restate =
        *CitedCentreDescriptor(*self, at, "a phosphorus centre whose descriptor the name cannot cite");
    if (!restate.empty())
        restate = "(" + restate + ")-";
    const SNFunctionalNameSyntax* syntax =
        StructName::Instance()->GetFunctionalGroupImpl(e == 15 ? baseTypePhosphorusAcid : baseTypeArsenicAcid);
    vrSet atoms;
    atoms.SetMem(oxo);
    // The acid group alone keeps its hydroxy groups in its word: "phosphono", "arsono".
    if (hydroxy.size() == 2 && ElementOf(mol, oxo) == 8) {
        for (int o : hydroxy)
            atoms.SetMem(o);
        compound = !restate.empty();
        return restate + syntax->GetSubstituentName(*self, {SNFunctionalGroupMatch(at, -1, atoms)});
    }
    // Otherwise the oxo atom is the group's and every other arm is its prefix.
    others.insert(others.begin(), hydroxy.begin(), hydroxy.end());
    std::vector<std::pair<std::string, bool>> words;
    for (int x : others) {
        // A peroxy arm is its carbon group's word before "peroxy" ("bis(ethylperoxy)phosphoryl").
        const int peroxy = ElementOf(mol, x) == 8 ? vrOtherAtom(mol, x, at, nullptr) : -1;
        const bool onPeroxy = peroxy >= 0 && ElementOf(mol, peroxy) == 8;
        const int start = onPeroxy ? vrOtherAtom(mol, peroxy, x, nullptr) : x;
        const int from = onPeroxy ? peroxy : at;
        if (start < 0 || (onPeroxy && ElementOf(mol, start) != 6))
            return {};
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(self, start, Set1(from), SNFindBond(mol, from, start)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!group)
            return {};
        const std::string word = group->GetStructureName(false, nullptr, nullptr, nullptr);
        if (word.empty() || word[0] == '%')
            return {};
        if (!onPeroxy)
            words.emplace_back(word, group->HasSubstituents());
        else if (group->HasSubstituents() || word.find_first_of("-0123456789 ()[]{},") != std::string::npos)
            words.emplace_back("(" + word + ")peroxy", true);
        else
            words.emplace_back(word + "peroxy", true);
    }
    compound = true;
    return restate + SNCitedGroupWords(words) +
        syntax->GetSubstituentName(*self, {SNFunctionalGroupMatch(at, -1, atoms)});
}

// The prefix of a thiocarbamoyl carbon outside rings, a thioxo sulfur and one amine nitrogen
// beside it: the nitrogen's groups before "carbamothioyl" ("phenylcarbamothioyl",
// "ethyl(methyl)carbamothioyl"), or on a ring nitrogen the ring's "carbothioyl"
// ("piperidine-1-carbothioyl", "4-methylpiperidine-1-carbothioyl"); with oxygen for the
// chalcogen the carbamoyl and carbonyl words. Empty for any other carbon, and for a ring whose
// groups its amine would not number.
std::string CarbamothioylPrefixWord(SNNamedObjectSubstituent* self, const vrMolecule& mol, int c, int chalcogen = 16)
{
    if (vrIsAtomInRing(mol, c))
        return {};
    const vrSet heavy = HeavyNeighbours(mol, c);
    int thioxo = -1, n = -1;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (mol.GetAtom(x)->GetCharge() != 0)
            return {};
        if (ElementOf(mol, x) == chalcogen && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1)
            thioxo = x;
        else if (ElementOf(mol, x) == 7 && Order(mol, c, x) == 1 && vrValence(mol, x) == 3)
            n = x;
    }
    if (heavy.Count() != 2 || thioxo < 0 || n < 0)
        return {};
    vrSet stop;
    stop.SetMem(c);
    if (vrIsAtomInRing(mol, n)) {
        const char* const suffix = chalcogen == 16 ? "-carbothioyl" : "-carbonyl";
        // A ring whose groups outrank its amine (a sulfonamide) is named as its substituent;
        // a ring cation's substituent name ends in no "yl" that the acyl word could take.
        const std::string word = SNRingNitrogenAcylWord(mol, n, c, thioxo, suffix);
        if (!word.empty())
            return word;
        const vrSet ringSide = vrPath_AA(mol, n, stop);
        for (int a = ringSide.NextMem(-1); a >= 0; a = ringSide.NextMem(a))
            if (mol.GetAtom(a)->GetCharge() != 0)
                return {};
        return SNRingNitrogenSubstituentWord(mol, n, c, suffix);
    }
    std::map<std::string, std::pair<std::string, int>> groups;
    stop.SetMem(n);
    const vrSet around = HeavyNeighbours(mol, n);
    for (int x = around.NextMem(-1); x >= 0; x = around.NextMem(x)) {
        if (x == c)
            continue;
        // A sulfonyl group there, named from its sulfonic acid as on a sulfonylurea's carbamoyl
        // ("(benzenesulfonyl)carbamothioyl").
        if (ElementOf(mol, x) == 16 && IsHeteroGroupOfCarbamoylPrefix(mol, n, x)) {
            const std::string sulfonyl = SNSulfonylWordOnNitrogen(mol, x, n);
            if (sulfonyl.empty())
                return {};
            auto& entry = groups[SNLettersOfCompoundPrefix(sulfonyl) + " " + sulfonyl];
            entry.first = "(" + sulfonyl + ")";
            ++entry.second;
            continue;
        }
        if (ElementOf(mol, x) != 6 || Order(mol, n, x) != 1)
            return {};
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(self, x, stop, SNFindBond(mol, n, x)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!group)
            return {};
        const std::string groupName = group->GetStructureName(false, nullptr, nullptr, nullptr);
        if (groupName.empty() || groupName[0] == '%')
            return {};
        const bool enclose = group->HasSubstituents() || groupName.find_first_of("-0123456789") != std::string::npos;
        auto& entry = groups[SNLettersOfCompoundPrefix(groupName) + " " + groupName];
        entry.first = enclose ? "(" + groupName + ")" : groupName;
        ++entry.second;
    }
    std::string word;
    for (const auto& [key, entry] : groups)
        AppendCarbamoylNitrogenGroup(word, entry.first, entry.second);
    return word + (chalcogen == 16 ? "carbamothioyl" : "carbamoyl");
}

// Whether the nitrogen n carries a carbamate's carbonyl: the carbamate names its groups in words
// it encloses by their marks alone, which would leave a compound prefix bare.
bool IsCarbamateNitrogenOf(const vrMolecule& mol, int n)
{
    if (n < 0 || ElementOf(mol, n) != 7)
        return false;
    const vrSet around = HeavyNeighbours(mol, n);
    for (int x = around.NextMem(-1); x >= 0; x = around.NextMem(x)) {
        int oxo = -1, nitrogen = -1, ether = -1;
        if (FindCarbamateCentreAtoms(mol, x, oxo, nitrogen, ether) && nitrogen == n)
            return true;
    }
    return false;
}

}  // namespace

// Whether the sulfur of a sulfonyl prefix holds a ring nitrogen of the prefix: two oxo atoms and
// that nitrogen, the parent's atom besides.
static bool SNSulfonylHoldsRingNitrogen(const vrMolecule& sub, int s)
{
    if (ElementOf(sub, s) != 16 || vrIsAtomInRing(sub, s) || HeavyNeighbours(sub, s).Count() != 3)
        return false;
    int oxo = 0, ringNitrogens = 0;
    const vrSet heavy = HeavyNeighbours(sub, s);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
        if (ElementOf(sub, x) == 8 && Order(sub, s, x) == 2 && HeavyNeighbours(sub, x).Count() == 1)
            ++oxo;
        else if (ElementOf(sub, x) == 7 && Order(sub, s, x) == 1 && vrIsAtomInRing(sub, x) &&
                 sub.GetAtom(x)->GetCharge() == 0 && HeavyNeighbours(sub, x).Count() == 3)
            ++ringNitrogens;
    return oxo == 2 && ringNitrogens == 1;
}

std::string SNNamedObjectSubstituent::SulfamoylOnRingNitrogenName(int sulfur)
{
    const vrMolecule& mol = GetMolecule();
    int far = -1;
    for (int k = 0; k < vrNatch(mol, sulfur); ++k)
        if (ElementOf(mol, vrAatch(mol, sulfur, k)) == 7)
            far = vrAatch(mol, sulfur, k);
    if (far < 0)
        ThrowSNUnsupported(kUnsupportedGroupPrefix);
    // The groups of an open-chain nitrogen stand before "sulfamoyl" as before "carbamoyl".
    if (!vrIsAtomInRing(mol, far)) {
        const std::string word = CarbamoylName(sulfur, -1);
        return word.substr(0, word.size() - std::string("carbamoyl").size()) + "sulfamoyl";
    }
    std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(this, far, Set1(sulfur), SNFindBond(mol, sulfur, far)));
    auto* ring = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
    if (!ring)
        ThrowSNUnsupported(kUnsupportedGroupPrefix);
    const std::string ringName = ring->GetStructureName(false, nullptr, nullptr, nullptr);
    const bool enclose = ring->HasSubstituents() || ringName.find_first_of("-0123456789") != std::string::npos;
    return (enclose ? "(" + ringName + ")" : ringName) + "sulfonyl";
}

namespace {

// Whether the parent at the top of the tree that holds this group outranks a free acid (a cation,
// an acid): an acyl group of the group then cites its own free acid as a carboxy prefix.
// The named object the group's chain of parents ends in.
const SNNamedObject& TopOfGroup(const SNNamedObject& group)
{
    const SNNamedObject* top = &group;
    while (top->IsSubstituent() && top->GetParent() && top->GetParent() != top)
        top = top->GetParent();
    return *top;
}

bool ParentOutranksAcylAcids(const SNNamedObject& group)
{
    const molecularBaseType principal = TopOfGroup(group).GetBaseType();
    return principal > 0 && principal <= baseTypeCarboxylicAcid;
}

// The (ordering letters, cited word) of the acyl group on `nitrogen` at `carbon`, the acid copy's
// stereo cited for the acyl atoms ("acetyl", "(4-methoxybenzoyl)"); under a parent that outranks
// its free acid, that acid is its carboxy prefix ("2-(2-((carboxymethyl)sulfanyl)ethanoyl)").
std::pair<std::string, std::string> SNAcylWordKey(SNNamedObjectSubstituent& self, const vrMolecule& mol, int carbon,
                                                  int nitrogen)
{
    std::unique_ptr<vrMolecule> acid;
    std::vector<int> toAcid;
    std::optional<SNCarboxyAcylPrefixScope> carboxyPrefix;
    if (ParentOutranksAcylAcids(self))
        carboxyPrefix.emplace(&TopOfGroup(self).GetMolecule());
    const std::string acylWord = SNAcylWord(mol, carbon, nitrogen, &acid, &toAcid);
    vrSet acylAtoms;
    for (size_t a = 0; a < toAcid.size(); ++a)
        if (toAcid[a] >= 0 && static_cast<int>(a) != nitrogen)
            acylAtoms.SetMem(static_cast<int>(a));
    SNCitePrefixCopyStereo(self, acylAtoms, *acid, toAcid);
    return {acylWord[0] == '(' ? SNLettersOfCompoundPrefix(acylWord) + " " + acylWord : acylWord, acylWord};
}

// The (ordering letters, cited word) of the sulfonyl group `s` on the hydrazine nitrogen
// `nitrogen`: the acyl word of its sulfonic acid ("(benzenesulfonyl)"), the barrier holding the
// unit's atoms.
std::pair<std::string, std::string> SulfonylOnHydrazineKey(SNNamedObjectSubstituent& self, const vrMolecule& mol, int s,
                                                           int nitrogen, const vrSet& barrier)
{
    std::vector<int> toAcid;
    const std::unique_ptr<vrMolecule> copy =
        SNChangedCopy(mol, vrPath_AA(mol, s, barrier) + Set1(nitrogen), {{nitrogen, 8}}, &toAcid);
    std::string acid;
    if (!SNNameSulfurAcidAt(*copy, toAcid[static_cast<size_t>(s)], acid) || !snatoms::EndsWith(acid, "ic acid"))
        ThrowSNUnsupported(kUnsupportedGroupPrefix);
    SNCitePrefixCopyStereo(self, vrPath_AA(mol, s, barrier), *copy, toAcid);
    const std::string word = acid.substr(0, acid.size() - 7) + "yl";
    return {SNLettersOfCompoundPrefix(word) + " " + word, "(" + word + ")"};
}

}  // namespace

bool SNNamedObjectSubstituent::NameGroupForm()
{
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    if (attachment.Count() != 1 || GetParentAttachmentAtoms().Count() != 1)
        return false;
    const int at = attachment.NextMem(-1);
    // A phosphorus or arsenic acid centre of the whole molecule taken as a prefix.
    auto acidPrefixCentre = [&](int x) {
        const int e = ElementOf(mol, x);
        if (e != 15 && e != 33)
            return false;
        const int outer = SNOutermostNumber(*this, x, false);
        return outer >= 0 && GetOutermostMolecule() && SNPhosphorusPrefixesFor::Allowed(*GetOutermostMolecule()) &&
            !SNHeteroAcidPrefixArms(WholeMoleculeOfGroup(*this), outer).IsEmpty();
    };
    const int order = GetBaseBondOrder(at);
    const int element = ElementOf(mol, at);
    const int n = mol.GetNA();
    // A sulfilimine, sulfoximine or phosphazene centre on a nitrogen of the parent is its ylidene
    // group with the bonding number ("(dimethyl(oxo)-λ6-sulfanylidene)", "(triphenyl-λ5-
    // phosphanylidene)"); read on the parent, where the nitrogen is.
    std::string ylideneOnNitrogen;
    if ((element == 16 || element == 15) && order == 2 && n > 2 &&
        ElementOf(m_parent->GetMolecule(), GetParentAttachmentAtoms().NextMem(-1)) == 7) {
        const vrMolecule& parentMol = m_parent->GetMolecule();
        const int centre = GetSubToMoleculeAtoms()[static_cast<size_t>(at)];
        const int nitrogen = GetParentAttachmentAtoms().NextMem(-1);
        vrSet covered;
        const bool found = element == 16
            ? SNSulfanylideneOnNitrogenWord(parentMol, centre, nitrogen, covered, ylideneOnNitrogen)
            : SNPhosphanylideneOnNitrogenWord(parentMol, centre, nitrogen, covered, ylideneOnNitrogen);
        if (!found || covered.Count() != n)
            ylideneOnNitrogen.clear();
        // The sulfur's configuration and its double bond's stand before the word
        // ("((S)-methyl(phenyl)-λ4-sulfanylidene)", "((R,Z)-...)").
        std::string descriptors;
        if (!ylideneOnNitrogen.empty()) {
            const std::optional<std::string> centre = CitedCentreDescriptor(*this, at, nullptr);
            if (centre)
                descriptors = *centre;
            else
                ylideneOnNitrogen.clear();
        }
        if (!ylideneOnNitrogen.empty())
            if (const std::string bond = SNCiteLinkBondStereo(*m_parent, SNFindBond(parentMol, centre, nitrogen));
                bond.size() > 3)
                descriptors += (descriptors.empty() ? "" : ",") + bond.substr(1, bond.size() - 3);
        if (!descriptors.empty())
            ylideneOnNitrogen = "(" + descriptors + ")-" + ylideneOnNitrogen;
    }
    // A ring nitrogen joined by its free valence is a ring substituent (pyrrol-1-yl, morpholino).
    if (IsParentHeteroatom(mol, at) && !acidPrefixCentre(at) && ylideneOnNitrogen.empty())
        return false;
    // The attachment atom's hydrogens are read where it keeps its bond to the parent.
    const int hydrogens = HydrogenCount(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]);
    StructName* engine = StructName::Instance();
    auto one = [&](int atom) {
        vrSet atoms;
        atoms.SetMem(atom);
        return SNFunctionalGroupMatches{SNFunctionalGroupMatch(-1, -1, atoms)};
    };
    auto groupMatch = [&](int central) {
        vrSet atoms;
        atoms.FillRange(0, n - 1);
        atoms.SetMem(central, false);
        return SNFunctionalGroupMatches{SNFunctionalGroupMatch(central, -1, atoms)};
    };
    // The group on a linking sulfur, cited before it: enclosed when it holds groups or marks.
    auto groupOnSulfur = [&](int carbon, const vrSet& barrier, int sulfur, std::string& text) {
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(this, carbon, barrier, SNFindBond(mol, sulfur, carbon)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!group)
            return false;
        const std::string groupName = group->GetStructureName(false, nullptr, nullptr, nullptr);
        const bool enclose = group->HasSubstituents() || groupName.find_first_of("-0123456789([") != std::string::npos;
        text = enclose ? "(" + groupName + ")" : groupName;
        return true;
    };
    // The atom alone with its drawn hydrogens (labelled ones: "(amino-d2)", "(hydroxy-d)") is a
    // one-atom group as its implicit-hydrogen form is.
    const bool lone = n == 1 + (HydrogenCount(mol, at) - vrNumImplicitHydrogens(mol, at));
    std::string name;
    std::string alphabetization;
    bool compoundAcid = false;
    bool oxygenLabelOnly = false;
    if (lone && element == 8 && order == 1 && hydrogens == 1) {
        name = engine->GetFunctionalGroupImpl(baseTypeAlcohol)->GetSubstituentName(*this, one(at));
    } else if (n == 1 && element == 8 && order == 1 && mol.GetAtom(at)->GetCharge() == -1 &&
               SNRingNitrogenOxidesAsPrefixes::On() && [&] {
                   const int onParent = GetParentAttachmentAtoms().NextMem(-1);
                   return ElementOf(m_parent->GetMolecule(), onParent) == 7 &&
                       vrIsAtomInRing(m_parent->GetMolecule(), onParent) &&
                       IsNitrogenOxide(m_parent->GetMolecule(), onParent, nullptr);
               }()) {
        // The oxide of a ring nitrogen in a ring that is not the parent: "1-oxido".
        name = engine->GetFunctionalGroupImpl(baseTypeHeteroatomOxide)->GetSubstituentName(*this, one(at));
    } else if (lone && element == 16 && order == 1 && hydrogens == 1) {
        name = "sulfanyl";
    } else if (n == 1 && (element == 8 || element == 16) && order == 2) {
        name = engine->GetFunctionalGroupImpl(baseTypeKetone)->GetSubstituentName(*this, one(at));
    } else if (lone && element == 7 && order == 1 && hydrogens == 2) {
        name = engine->GetFunctionalGroupImpl(baseTypeAmine)->GetSubstituentName(*this, one(at));
    } else if (lone && element == 7 && order == 2 && hydrogens == 1) {
        name = engine->GetFunctionalGroupImpl(baseTypeImine)->GetSubstituentName(*this, one(at));
    } else if ((element == 15 || element == 33) && order == 1 && n > 1 &&
               !(name = HeteroAcidPrefixWord(this, at, compoundAcid)).empty()) {
        if (compoundAcid) {
            m_baseChain = std::make_unique<SNParentHydride>(this);
            m_baseChain->SetHasSubstituentsMark();
        }
    } else if (n == 3 && order == 1 &&
               ThiocyanateHead(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) >= 0) {
        name = ThiocyanatePrefix(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]);
    } else if (element == 7 && n == 2 && order == 2 &&
               (IsOximeNitrogen(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) ||
                SNIsUnsaturatedRingOximeNitrogen(m_parent->GetMolecule(),
                                                 GetSubToMoleculeAtoms()[static_cast<size_t>(at)]))) {
        // A compound prefix, enclosed where it is cited: "3-(hydroxyimino)".
        name = "hydroxyimino";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 16 && n == 2 && order == 2 &&
               SulfineOxygen(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) >= 0) {
        // A sulfine's sulfur on the parent's carbon: its oxo group before the bonding number, a
        // compound prefix ("4-(1-(oxo-λ4-sulfanylidene)ethyl)benzoic acid").
        std::string lambda;
        GetLambda(4, lambda);
        name = "oxo-" + lambda + "-sulfanylidene";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 7 && order == 2 && n == 2 && mol.GetAtom(at)->GetCharge() == 0 && hydrogens == 0 &&
               vrNatch(mol, at) == 1 && Order(mol, at, vrAatch(mol, at, 0)) == 1 && [&] {
                   const int e = ElementOf(mol, vrAatch(mol, at, 0));
                   return e == 9 || e == 17 || e == 35 || e == 53;
               }()) {
        // A halogen on an imino nitrogen: "(chloroimino)", a compound prefix.
        static const std::map<int, const char*> words{{9, "fluoro"}, {17, "chloro"}, {35, "bromo"}, {53, "iodo"}};
        name = std::string(words.at(ElementOf(mol, vrAatch(mol, at, 0)))) +
            engine->GetFunctionalGroupImpl(baseTypeImine)->GetSubstituentName(*this, one(at));
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 7 && order == 2 && n > 1 && mol.GetAtom(at)->GetCharge() == 0 && hydrogens == 0 &&
               vrNatch(mol, at) == 1 &&
               (ElementOf(mol, vrAatch(mol, at, 0)) == 6 || SNIsRingNitrogenOfImino(mol, vrAatch(mol, at, 0)) ||
                SNIsAlkoxyOnNitrogen(mol, at, vrAatch(mol, at, 0)) ||
                SNIsAcyloxyOnNitrogen(mol, at, vrAatch(mol, at, 0)) || IsNitroNitrogen(mol, vrAatch(mol, at, 0))) &&
               Order(mol, at, vrAatch(mol, at, 0)) == 1) {
        // A substituted imine on the parent: its nitrogen's group, then "imino"
        // ("(phenylimino)", on a ring nitrogen the ring's group: "((piperidin-1-yl)imino)", an
        // oxime ether's alkoxy group: "(methoxyimino)", a nitro group: "(nitroimino)");
        // always a compound prefix. An isocyanate's nitrogen is never cited as an imine of its
        // carbon.
        if (IsIsocyanatoAtom(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]))
            ThrowSNUnsupported(kUnsupportedGroupPrefix);
        const int carbon = vrAatch(mol, at, 0);
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(this, carbon, Set1(at), SNFindBond(mol, at, carbon)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!group)
            return false;
        const std::string groupName = group->GetStructureName(false, nullptr, nullptr, nullptr);
        // A leading italic descriptor needs no marks: "(<i>tert</i>-butylimino)".
        std::string rest = groupName;
        for (const char* italic : {"<i>sec</i>-", "<i>tert</i>-", "<i>o</i>-", "<i>m</i>-", "<i>p</i>-"})
            if (rest.rfind(italic, 0) == 0)
                rest.erase(0, std::strlen(italic));
        const bool enclose = group->HasSubstituents() || rest.find_first_of("-0123456789") != std::string::npos;
        name = (enclose ? "(" + groupName + ")" : groupName) +
            engine->GetFunctionalGroupImpl(baseTypeImine)->GetSubstituentName(*this, one(at));
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 7 && order == 1 && n > 3 &&
               SulfanylideneOnAminoSulfur(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) >=
                   0) {
        // A sulfilimine or sulfoximine sulfur on an amino prefix: its groups, the oxo group
        // among them, before "λ4-" or "λ6-sulfanylidene", then "amino", a compound prefix
        // ("((4-chlorophenyl)(methyl)oxo-λ6-sulfanylidene)amino"). The sulfur's configuration
        // stands in front of its word.
        int sulfur = -1;
        for (int k = 0; k < vrNatch(mol, at); ++k)
            if (ElementOf(mol, vrAatch(mol, at, k)) == 16)
                sulfur = vrAatch(mol, at, k);
        vrSet group;
        std::string word;
        if (sulfur < 0 || !SNSulfanylideneOnNitrogenWord(mol, sulfur, at, group, word))
            return false;
        // Its S=N has no E or Z: the sulfur is pyramidal.
        std::string restate = *CitedCentreDescriptor(*this, sulfur, kSulfurCentreUncited);
        if (!restate.empty())
            restate = "(" + restate + ")-";
        name = "(" + restate + word + ")amino";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (vrSet covered; element == 16 && order == 2 && n > 2 && ylideneOnNitrogen.empty() &&
               SNSulfanylideneOnNitrogenWord(mol, at, -1, covered, name)) {
        // A sulfilimine or sulfoximine sulfur on a nitrogen of the parent: its groups before
        // "λ4-" or "λ6-sulfanylidene" ("(dimethyl(oxo)-λ6-sulfanylidene)"), a compound prefix,
        // its configuration in front.
        if (const std::string centre = *CitedCentreDescriptor(*this, at, kSulfurCentreUncited); !centre.empty())
            name = "(" + centre + ")-" + name;
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 7 && IsNitroNitrogen(mol, at) && n == 3 && order == 1) {
        name = "nitro";
    } else if (element == 7 && n == 2 && order == 1 &&
               IsIsocyanoAtom(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)])) {
        name = "isocyano";
    } else if (element == 7 && n == 3 && order == 1 &&
               IsIsocyanatoAtom(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)])) {
        name = "isocyanato";
    } else if (const int middle = element == 7 && order == 1 && n > 2
                   ? TriazenylMiddle(m_parent->GetMolecule(), mol, at, GetSubToMoleculeAtoms())
                   : -1,
               middle3 = middle < 0 && element == 7 && order == 1 && n > 2 && mol.GetAtom(at)->GetCharge() == 0
                   ? TriazenylMiddle(m_parent->GetMolecule(), mol, at, GetSubToMoleculeAtoms(), true)
                   : -1;
               middle >= 0 || middle3 >= 0) {
        // A triazene on the parent by its N1: the groups on N3, then "triaz-1-en-1-yl"
        // ("3,3-diethyltriaz-1-en-1-yl"); by its N3, which is then numbered 1, the groups on both
        // ends, then "triaz-2-en-1-yl" ("1-ethyl-3-phenyltriaz-2-en-1-yl"). Always enclosed, as it
        // holds locants.
        const int centre = middle >= 0 ? middle : middle3;
        int far = -1;
        for (int k = 0; k < vrNatch(mol, centre); ++k)
            if (vrAatch(mol, centre, k) != at)
                far = vrAatch(mol, centre, k);
        if (far < 0)
            return false;
        vrSet barrier;
        barrier.SetMem(at);
        barrier.SetMem(centre);
        barrier.SetMem(far);
        // By N1 the attached end holds no group but the parent.
        std::map<std::pair<std::string, std::string>, std::vector<int>> groups;
        for (const auto& [nitrogen, locant] : {std::pair<int, int>{at, 1}, {far, 3}})
            for (int k = 0; k < vrNatch(mol, nitrogen); ++k) {
                const int x = vrAatch(mol, nitrogen, k);
                if (x == centre || ElementOf(mol, x) == 1)
                    continue;
                std::pair<std::string, std::string> key;
                if (!NitrogenGroupKey(this, mol, nitrogen, x, barrier, key))
                    return false;
                groups[key].push_back(locant);
            }
        // The N=N's E or Z, where the name's descriptors stand in its words, before the group's
        // own ("(E)-3,3-dimethyltriaz-1-en-1-yl"), as the diazenyl prefix cites its link's.
        name = SNCiteLinkBondStereo(*this, middle >= 0 ? SNFindBond(mol, at, centre) : SNFindBond(mol, centre, far)) +
            CiteNitrogenUnitGroups(groups);
        name += middle >= 0 ? "triaz-1-en-1-yl" : "triaz-2-en-1-yl";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 7 && order == 1 && n > 1 &&
               SNDiazenePartner(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) >= 0) {
        // An azo group on the parent: the far nitrogen's group, then "diazenyl" ("phenyldiazenyl").
        int far = -1;
        for (int k = 0; k < vrNatch(mol, at); ++k)
            if (ElementOf(mol, vrAatch(mol, at, k)) == 7)
                far = vrAatch(mol, at, k);
        if (far < 0)
            return false;
        int carbon = -1;
        for (int k = 0; k < vrNatch(mol, far); ++k)
            if (ElementOf(mol, vrAatch(mol, far, k)) == 6)
                carbon = vrAatch(mol, far, k);
        name = "diazenyl";
        if (carbon >= 0) {
            vrSet barrier;
            barrier.SetMem(at);
            barrier.SetMem(far);
            std::unique_ptr<SNParentSubstituent> built(
                SNParentHydride::BuildSubstituentFromAtom(this, carbon, barrier, SNFindBond(mol, far, carbon)));
            auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
            if (!group)
                return false;
            const std::string groupName = group->GetStructureName(false, nullptr, nullptr, nullptr);
            const bool enclose =
                group->HasSubstituents() || groupName.find_first_of("-0123456789(") != std::string::npos;
            name = SNCiteLinkBondStereo(*this, SNFindBond(mol, at, far)) +
                (enclose ? "(" + groupName + ")" : groupName) + name;
            m_baseChain = std::make_unique<SNParentHydride>(this);
            m_baseChain->SetHasSubstituentsMark();
        }
    } else if (element == 7 && (order == 1 || order == 2) && n > 1 &&
               (HydrazinePartnerInGroup(*this, at) ||
                (order == 2 &&
                 IsothiosemicarbazonePartner(m_parent->GetMolecule(),
                                             GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) >= 0) ||
                SulfonylHydrazinePartner(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) >=
                    0 ||
                SNIsHydrazidePrefixNitrogen(this, at) ||
                HydrazinylArmOnParent(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]))) {
        // On a double bond to the parent the group is "hydrazinylidene" ("2-phenylhydrazinylidene").
        // The nitrogen on the parent is 1, the other 2; their groups stand before "hydrazinyl" in
        // alphabetical order ("2-(propan-2-ylidene)hydrazinyl", "2,2-dimethylhydrazinyl").
        int far = -1;
        for (int k = 0; k < vrNatch(mol, at); ++k)
            if (ElementOf(mol, vrAatch(mol, at, k)) == 7)
                far = vrAatch(mol, at, k);
        if (far < 0)
            return false;
        vrSet barrier;
        barrier.SetMem(at);
        barrier.SetMem(far);
        // (letters, cited word) of each group, with the locants of its nitrogens.
        std::map<std::pair<std::string, std::string>, std::vector<int>> groups;
        int ylideneBond = -1;
        for (const auto& [nitrogen, locant] : {std::pair<int, int>{at, 1}, {far, 2}})
            for (int k = 0; k < vrNatch(mol, nitrogen); ++k) {
                const int x = vrAatch(mol, nitrogen, k);
                // A sulfonyl group on the nitrogen: the acyl word of its sulfonic acid.
                if (SulfonylOnHydrazineEnd(mol, x, nitrogen)) {
                    groups[SulfonylOnHydrazineKey(*this, mol, x, nitrogen, barrier)].push_back(locant);
                    continue;
                }
                if (ElementOf(mol, x) != 6)
                    continue;
                if (Order(mol, nitrogen, x) == 2)
                    ylideneBond = SNFindBond(mol, nitrogen, x);
                std::pair<std::string, std::string> key;
                if (!CarbamoylOnHydrazineKey(x, nitrogen, key) && !HydrazideAcylKey(x, nitrogen, key) &&
                    !NitrogenGroupKey(this, mol, nitrogen, x, barrier, key))
                    return false;
                groups[key].push_back(locant);
            }
        if (const std::string cited = CiteNitrogenUnitGroups(groups); !cited.empty())
            name += (name.empty() ? "" : "-") + cited;
        name += order == 2 ? "hydrazinylidene" : "hydrazinyl";
        // The C=N to an ylidene group is this word's: "((E)-2-benzylidenehydrazinylidene)"; where
        // the ylidene groups cite their links, the group's ("2-((E)-benzylidene)hydrazinyl").
        if (ylideneBond >= 0 && !SNYlideneLinkCitations::Active())
            name = SNCiteLinkBondStereo(*this, ylideneBond) + name;
        if (!groups.empty()) {
            m_baseChain = std::make_unique<SNParentHydride>(this);
            m_baseChain->SetHasSubstituentsMark();
        }
    } else if (element == 7 && n == 3 && order == 1 &&
               IsAzideNitrogen(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)])) {
        name = "azido";
    } else if (element == 7 && n == 2 && order == 2 &&
               IsDiazoNitrogen(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)])) {
        name = "diazo";
    } else if (element == 7 && n == 2 && order == 1 &&
               IsNitrosoNitrogen(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)])) {
        name = "nitroso";
    } else if (element == 7 && order == 1 && n > 1 && mol.GetAtom(at)->GetCharge() == 0 && hydrogens == 0 &&
               vrNatch(mol, at) == 1 && ElementOf(mol, vrAatch(mol, at, 0)) == 6 &&
               Order(mol, at, vrAatch(mol, at, 0)) == 2) {
        // An imine nitrogen on the parent: the ylidene group on its carbon, then "amino"
        // ("(benzylideneamino)"); always a compound prefix.
        const int carbon = vrAatch(mol, at, 0);
        vrSet barrier;
        barrier.SetMem(at);
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(this, carbon, barrier, SNFindBond(mol, at, carbon)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!group)
            return false;
        const std::string groupName = group->GetStructureName(false, nullptr, nullptr, nullptr);
        const bool enclose = group->HasSubstituents() || groupName.find_first_of("-0123456789") != std::string::npos;
        // Where the ylidene groups cite their links, the group's word cites the C=N alone
        // ("(((<i>Z</i>)-1-aminoethylidene)amino)oxy").
        name = (SNYlideneLinkCitations::Active() ? std::string()
                                                 : SNCiteLinkBondStereo(*this, SNFindBond(mol, at, carbon))) +
            (enclose ? "(" + groupName + ")" : groupName) +
            engine->GetFunctionalGroupImpl(baseTypeAmine)->GetSubstituentName(*this, one(at));
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 7 && order == 1 && n > 1 && mol.GetAtom(at)->GetCharge() == 0 &&
               hydrogens + vrNatch(mol, at) == 2) {
        // A substituted amino prefix: its carbon groups in alphabetical order, then "amino"; a
        // urea's carbonyl on it is a carbamoyl group ("carbamoylamino").
        std::map<std::pair<std::string, std::string>, int> groups;
        const vrSet heavy = HeavyNeighbours(mol, at);
        vrSet barrier;
        barrier.SetMem(at);
        // An acylamino group: the amido word of its acid ("acetamido").
        const int acyl = heavy.Count() == 1 ? heavy.NextMem(-1) : -1;
        if (const std::string ringAmido =
                acyl >= 0 && hydrogens == 1 ? SNRingCarboxamidoWord(mol, acyl) : std::string();
            !ringAmido.empty()) {
            m_oneAtomForm = true;
            m_fullName = m_baseName = m_namePrefix = m_alphabetizationName = ringAmido;
            m_baseChain = std::make_unique<SNParentHydride>(this);
            m_baseChain->SetHasSubstituentsMark();
            m_initialized = m_prefixReady = true;
            return true;
        }
        // A semicarbazone's centre: its ylidene group on nitrogen 2 of the hydrazine, the C=N's
        // descriptor in front ("(E)-2-benzylidenehydrazine-1-carbothioamido").
        if (int n1 = -1, chalcogen = -1;
            acyl >= 0 && hydrogens == 1 && SNHydrazoneCarboxamidoCentre(mol, acyl, 0, &n1, &chalcogen, true)) {
            int ylidene = -1, acyl1 = -1, plain = -1, plain2 = -1;
            for (int k = 0; k < vrNatch(mol, n1); ++k) {
                const int y = vrAatch(mol, n1, k);
                if (Order(mol, n1, y) == 2)
                    ylidene = y;
                else if (ElementOf(mol, y) == 6 && HasDoubleOxygen(mol, y))
                    acyl1 = y;
                else if (ElementOf(mol, y) == 6)
                    (plain < 0 ? plain : plain2) = y;
            }
            const std::string ending =
                ElementOf(mol, chalcogen) == 16 ? "hydrazine-1-carbothioamido" : "hydrazine-1-carboxamido";
            // The word is a compound prefix of one atom's form, always enclosed.
            auto take = [&](const std::string& word) {
                m_oneAtomForm = true;
                m_fullName = m_baseName = m_namePrefix = word;
                m_alphabetizationName = SNLettersOfCompoundPrefix(word);
                m_baseChain = std::make_unique<SNParentHydride>(this);
                m_baseChain->SetHasSubstituentsMark();
                m_initialized = m_prefixReady = true;
                return true;
            };
            // An acyl group on nitrogen 1: its acyl word ("2-(pyridine-4-carbonyl)hydrazine-1-carbothioamido").
            if (ylidene < 0 && acyl1 >= 0)
                return take("2-" + SNAcylWord(mol, acyl1, n1) + ending);
            // Two carbon groups there: their words in alphabetical order, alike ones multiplied
            // ("2,2-dimethylhydrazine-1-carboxamido", "2-ethyl-2-methylhydrazine-1-carboxamido").
            if (std::string a, b, lettersA, lettersB; ylidene < 0 && acyl1 < 0 && plain2 >= 0) {
                if (!LinkedGroupWord(this, mol, plain, n1, a, &lettersA) ||
                    !LinkedGroupWord(this, mol, plain2, n1, b, &lettersB))
                    return false;
                if (a == b)
                    return take("2,2-" + (a[0] == '(' ? GetKisMultiplicityPrefix(2) : GetMultiplicityPrefix(2, false)) +
                                a + ending);
                if (lettersB < lettersA)
                    std::swap(a, b);
                return take("2-" + a + "-2-" + b + ending);
            }
            // A carbon group there: its substituent word ("2-phenylhydrazine-1-carbothioamido").
            if (std::string groupWord; ylidene < 0 && plain >= 0 && LinkedGroupWord(this, mol, plain, n1, groupWord))
                return take("2-" + groupWord + ending);
            if (ylidene < 0)
                return false;
            std::string groupWord;
            if (!LinkedGroupWord(this, mol, ylidene, n1, groupWord))
                return false;
            // Where the ylidene groups cite their links, the group's word cites the C=N alone
            // ("2-((E)-benzylidene)hydrazine-1-carboxamido").
            const std::string front = SNYlideneLinkCitations::Active()
                ? std::string()
                : SNCiteLinkBondStereo(*this, SNFindBond(mol, n1, ylidene));
            return take(front + "2-" + groupWord + ending);
        }
        if (acyl >= 0 && hydrogens == 1 && ElementOf(mol, acyl) == 6 && HasDoubleOxygen(mol, acyl) &&
            IsAcylCarbonOfAmide(mol, acyl, at)) {
            // An amino acid's residue on an amino prefix ("<i>L</i>-alanylamino") states its
            // configuration itself.
            const std::string residue = ResidueAmidoWord(acyl, at);
            name = residue.empty() ? SNAmidoWord(mol, acyl, at) : "(" + residue + "amino)";
            if (residue.empty()) {
                // The word is named from the acid's copy, as the stereo check sees it.
                std::vector<int> toAcid;
                const std::unique_ptr<vrMolecule> acid =
                    SNChangedCopy(mol, vrPath_AA(mol, acyl, barrier) + Set1(at), {{at, 8}}, &toAcid);
                SNCitePrefixCopyStereo(*this, vrPath_AA(mol, acyl, barrier), *acid, toAcid);
            }
            // A word built on a ring's or chain's name is a compound prefix, enclosed where cited.
            if (name[0] == '(') {
                name = name.substr(1, name.size() - 2);
                m_baseChain = std::make_unique<SNParentHydride>(this);
                m_baseChain->SetHasSubstituentsMark();
            }
            m_oneAtomForm = true;
            m_fullName = m_baseName = m_namePrefix = m_alphabetizationName = name;
            // A label on the amido nitrogen alone follows the word, where the reader puts it on
            // that nitrogen: the group's one nitrogen after an amido word ("(acetamido-15N)"), any
            // after "amino" ("((3-oxobutanoyl)amino-15N)").
            if (const vrSet& labelled = GetLabelledAtoms(); labelled.Count() == 1 && labelled.IsMem(at)) {
                if (mol.GetAtomsOfType(7, false).Count() == 1)
                    m_fullName += SNGroupWordIsotopeDescriptor(*this);
                else if (snatoms::EndsWith(name, ")amino"))
                    m_fullName += SNAminoPrefixIsotopeDescriptor(*this, at);
            }
            m_initialized = m_prefixReady = true;
            return true;
        }
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
            // A sulfonamide whose nitrogen sits on the parent: the acyl prefix of its sulfonic
            // acid on the amino group ("(4-methylbenzene-1-sulfonyl)amino").
            if (ElementOf(mol, x) == 16 && Order(mol, at, x) == 1 && SulfonylPrefixArm(mol, x) == at) {
                std::string acid;
                std::vector<int> toAcid;
                const std::unique_ptr<vrMolecule> copy =
                    SNChangedCopy(mol, vrPath_AA(mol, x, barrier) + Set1(at), {{at, 8}}, &toAcid);
                // Where the acid's group holds a carboxylic acid, that would be the copy's
                // principal group: the word keeps the sulfonyl suffix and cites it as carboxy.
                if ((!SNNameSulfurAcidAt(*copy, toAcid[static_cast<size_t>(x)], acid) ||
                     !snatoms::EndsWith(acid, "ic acid")) &&
                    !(SNHasFreeCarboxylicAcid(*copy) &&
                      SNNameSulfonylPrefixAcid(*copy, toAcid[static_cast<size_t>(x)], acid)))
                    ThrowSNUnsupported(kUnsupportedGroupPrefix);
                // The acid's word cites its centres, as the stereo check sees it.
                SNCitePrefixCopyStereo(*this, vrPath_AA(mol, x, barrier), *copy, toAcid);
                const std::string groupName = acid.substr(0, acid.size() - 7) + "yl";
                ++groups[{SNLettersOfCompoundPrefix(groupName) + " " + groupName, "(" + groupName + ")"}];
                continue;
            }
            // A sulfamide on it beside the senior group: "(sulfamoylamino)", "((phenylsulfamoyl)amino)".
            if (ElementOf(mol, x) == 16 && Order(mol, at, x) == 1 && IsSulfamideOnAmine(mol, at, x)) {
                const std::string word = CarbamoylName(x, at);
                const std::string groupName =
                    word.substr(0, word.size() - std::string("carbamoyl").size()) + "sulfamoyl";
                ++groups[{SNLettersOfCompoundPrefix(groupName) + " " + groupName,
                          groupName == "sulfamoyl" ? groupName : "(" + groupName + ")"}];
                continue;
            }
            // The acyl and hydroxy groups of an N-acylamino prefix: "acetyl(hydroxy)amino".
            if (ElementOf(mol, x) == 8 && Order(mol, at, x) == 1 && vrNatch(mol, x) == 1 &&
                HydrogenCount(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0) {
                ++groups[{"hydroxy", "hydroxy"}];
                continue;
            }
            if (ElementOf(mol, x) == 6 && Order(mol, at, x) == 1 && HasDoubleOxygen(mol, x) &&
                IsAcylCarbonOfAmide(mol, x, at)) {
                ++groups[SNAcylWordKey(*this, mol, x, at)];
                continue;
            }
            // The nitroso group of an N-nitrosamine beside a senior group: "methyl(nitroso)amino".
            if (ElementOf(mol, x) == 7 && Order(mol, at, x) == 1 &&
                IsNitrosoNitrogen(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(x)])) {
                ++groups[{"nitroso", "nitroso"}];
                continue;
            }
            // The nitro group of an N-nitroamine: "(nitroamino)", "methyl(nitro)amino".
            if (ElementOf(mol, x) == 7 && Order(mol, at, x) == 1 &&
                IsNitroNitrogen(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(x)])) {
                ++groups[{"nitro", "nitro"}];
                continue;
            }
            // The alkoxy group of an alkoxyamino prefix is named as any group ("(methoxyamino)").
            const bool alkoxy = ElementOf(mol, x) == 8 &&
                (SNAlkoxyaminoPrefixOxygen(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) ==
                     GetSubToMoleculeAtoms()[static_cast<size_t>(x)] ||
                 AlkoxyOfAcylAminoNitrogen(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) ==
                     GetSubToMoleculeAtoms()[static_cast<size_t>(x)]);
            // A ring nitrogen on it is named by its ring's group ("((piperidin-1-yl)amino)").
            const bool ringNitrogen = ElementOf(mol, x) == 7 && IsParentHeteroatom(mol, x) && vrIsAtomInRing(mol, x) &&
                mol.GetAtom(x)->GetCharge() == 0;
            // A sulfenamide's sulfur on it is a sulfanyl group ("((phenylsulfanyl)amino)").
            const bool sulfanyl = ElementOf(mol, x) == 16 && SulfenylOnAmino(mol, x, at);
            if ((ElementOf(mol, x) != 6 && !alkoxy && !ringNitrogen && !sulfanyl) || Order(mol, at, x) != 1)
                ThrowSNUnsupported(kUnsupportedGroupPrefix);
            std::string groupName;
            bool enclose = false;
            if (const bool thio = !alkoxy && IsUreaCarbonOfPrefix(mol, x, 16, at);
                thio || (!alkoxy && IsUreaCarbonOfPrefix(mol, x, 8, at))) {
                groupName = CarbamoylName(x, at);
                if (thio)
                    groupName.insert(groupName.size() - 2, "thio");
                enclose = groupName != "carbamoyl" && groupName != "carbamothioyl";
            } else if (const auto& toMolecule = GetSubToMoleculeAtoms();
                       IsCarbamimidoylOnAmino(m_parent->GetMolecule(), toMolecule[static_cast<size_t>(x)]) ==
                       toMolecule[static_cast<size_t>(at)]) {
                groupName = "carbamimidoyl";
            } else if (CarbamimidoylChainWord(this, mol, x, at, groupName)) {
                enclose = groupName != "carbamimidoyl";
            } else if (const int c = GetSubToMoleculeAtoms()[static_cast<size_t>(x)];
                       IsBareSemicarbazideCarbonOnAmine(m_parent->GetMolecule(), c) ||
                       IsBareSemicarbazideCarbonOnAmine(m_parent->GetMolecule(), c, 16)) {
                // A bare semicarbazide's carbonyl: "((hydrazinecarbonyl)amino)".
                groupName = IsBareSemicarbazideCarbonOnAmine(m_parent->GetMolecule(), c) ? "hydrazinecarbonyl"
                                                                                         : "hydrazinecarbothioyl";
                enclose = true;
            } else {
                std::unique_ptr<SNParentSubstituent> built(
                    SNParentHydride::BuildSubstituentFromAtom(this, x, barrier, SNFindBond(mol, at, x)));
                auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
                if (!group)
                    return false;
                groupName = group->GetStructureName(false, nullptr, nullptr, nullptr);
                enclose = group->HasSubstituents() || groupName.find_first_of("-0123456789") != std::string::npos;
            }
            // Ordered by their letters: "ethyl(3-methylbutyl)amino".
            ++groups[{enclose ? SNLettersOfCompoundPrefix(groupName) + " " + groupName : groupName,
                      enclose ? "(" + groupName + ")" : groupName}];
        }
        std::string prefix;
        for (const auto& [key, count] : groups) {
            const std::string& groupName = key.second;
            // Enclosed groups take bis, tris: "bis(2-hydroxyethyl)amino".
            // An italic descriptor keeps its hyphen after the multiplier ("di-<i>tert</i>-butylamino").
            const std::string multiplier = count > 1 && groupName[0] == '('
                ? GetKisMultiplicityPrefix(count)
                : GetMultiplicityPrefix(count, false) + (count > 1 && groupName[0] == '<' ? "-" : "");
            // The second of two different groups stands in marks: ethyl(methyl)amino.
            const bool mark = !prefix.empty() && groupName[0] != '(';
            prefix += multiplier + (mark ? "(" + groupName + ")" : groupName);
        }
        name = prefix + engine->GetFunctionalGroupImpl(baseTypeAmine)->GetSubstituentName(*this, one(at)) +
            SNAminoPrefixIsotopeDescriptor(*this, at);
        // A compound prefix: enclosed where it is cited, bis rather than di.
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 6 && order == 1 && mol.GetAtom(at)->GetCharge() == 0) {
        const vrSet heavy = HeavyNeighbours(mol, at);
        const int oxo = [&] {
            for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                if (ElementOf(mol, x) == 8 && Order(mol, at, x) == 2)
                    return x;
            return -1;
        }();
        // The chalcogen beside the oxo oxygen of an ester or S-ester: uncharged, on one carbon of
        // its own; -1 for other groups.
        const auto esterChalcogen = [&](int element) {
            const int other = oxo >= 0 && heavy.Count() == 2 ? (heavy - Set1(oxo)).NextMem(-1) : -1;
            return other >= 0 && ElementOf(mol, other) == element && Order(mol, at, other) == 1 &&
                    HeavyNeighbours(mol, other).Count() == 2 && vrValence(mol, other) == 2 &&
                    mol.GetAtom(other)->GetCharge() == 0
                ? other
                : -1;
        };
        // On a carbon, or on a sulfanyl group's sulfur ("carbamimidoylsulfanyl"); both its
        // neighbours in the group are its nitrogens (an ethanimidoyl group on an amino nitrogen
        // has its methyl there and is no carbamimidoyl group).
        const auto carbamimidoyl = [&] {
            for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                if (ElementOf(mol, x) != 7)
                    return false;
            const vrMolecule& whole = m_parent->GetMolecule();
            const int inMolecule = GetSubToMoleculeAtoms()[static_cast<size_t>(at)];
            const int link = IsCarbamimidoylOnAmino(whole, inMolecule, true);
            return IsCarbamimidoylCarbon(whole, inMolecule) || (link >= 0 && ElementOf(whole, link) == 16);
        };
        const vrMolecule& parentMol = m_parent->GetMolecule();
        const int parentAtom = GetParentAttachmentAtoms().NextMem(-1);
        // On a ring nitrogen a urea's carbonyl is that nitrogen's carbamoyl group
        // ("1-(phenylcarbamoyl)piperidine-4-carboxylic acid").
        const bool onRingNitrogen = parentAtom >= 0 && ElementOf(parentMol, parentAtom) == 7 &&
            vrIsAtomInRing(parentMol, parentAtom) && oxo >= 0;
        // So is it on a carboxamide's nitrogen, an acylurea's, its open-chain nitrogen's groups
        // enclosed as on a thiourea's ("N-((o-tolyl)carbamoyl)benzamide"); a ring's carbonyl
        // word there cites its descriptors in the general way.
        const bool onAmideNitrogen = parentAtom >= 0 && oxo >= 0 && ElementOf(parentMol, parentAtom) == 7 && [&] {
            for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
                if (ElementOf(mol, x) == 7 && vrIsAtomInRing(mol, x))
                    return false;
            const vrSet around = HeavyNeighbours(parentMol, parentAtom);
            for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
                if (IsAcylCarbonOfAmide(parentMol, y, parentAtom) && HasDoubleOxygen(parentMol, y))
                    return true;
            return false;
        }();
        if (const std::string thio = IsCarbamateNitrogenOf(parentMol, parentAtom) ? std::string()
                : onRingNitrogen || onAmideNitrogen ? CarbamothioylPrefixWord(this, mol, at, 8)
                                                    : CarbamothioylPrefixWord(this, mol, at);
            !thio.empty()) {
            name = thio;
            if (name != "carbamothioyl" && name != "carbamoyl") {
                m_baseChain = std::make_unique<SNParentHydride>(this);
                m_baseChain->SetHasSubstituentsMark();
            }
        } else if (n == 3 && heavy.Count() == 2 && carbamimidoyl()) {
            name = "carbamimidoyl";
        } else if (int imino = -1, amino = -1; parentAtom >= 0 && ElementOf(parentMol, parentAtom) == 16 &&
                   IsSubstitutedCarbamimidoylSulfanylCarbon(mol, at, true, &imino, &amino)) {
            // The nitrogens' groups, N' on the imino one, in alphabetical order
            // ("N'-cyano-N-phenylcarbamimidoyl").
            std::vector<std::pair<std::string, std::string>> cited;
            std::vector<std::string> locants;
            for (const int x : {imino, amino}) {
                const int g = AmidineNitrogenGroupOf(mol, at, x);
                if (g < 0)
                    continue;
                std::string word = "cyano", letters = "cyano";
                if ((HeavyNeighbours(mol, g).Count() != 2 ||
                     ElementOf(mol, (HeavyNeighbours(mol, g) - Set1(x)).NextMem(-1)) != 7) &&
                    !LinkedGroupWord(this, mol, g, x, word, &letters))
                    return false;
                cited.emplace_back(letters, word);
                locants.push_back(x == imino ? "<i>N</i>'" : "<i>N</i>");
            }
            name.clear();
            if (cited.size() == 2 && cited[0].second == cited[1].second) {
                // Alike groups on both nitrogens: "N,N'-dimethylcarbamimidoyl".
                const std::string& word = cited[0].second;
                name = "<i>N</i>,<i>N</i>'-" +
                    (word[0] == '(' ? GetKisMultiplicityPrefix(2) : GetMultiplicityPrefix(2, false)) + word;
            } else {
                std::vector<std::pair<std::string, std::string>> ordered;
                for (size_t i = 0; i < cited.size(); ++i)
                    ordered.emplace_back(cited[i].first, locants[i] + "-" + cited[i].second);
                std::sort(ordered.begin(), ordered.end());
                for (const auto& [letters, word] : ordered)
                    name += (name.empty() ? "" : "-") + word;
            }
            name += "carbamimidoyl";
            // Where the name's descriptors stand in its words, the imino C=N's E or Z opens the
            // word ("((E)-N,N'-dimethylcarbamimidoyl)sulfanyl").
            name = SNCiteLinkBondStereo(*this, SNFindBond(mol, at, imino)) + name;
            m_baseChain = std::make_unique<SNParentHydride>(this);
            m_baseChain->SetHasSubstituentsMark();
        } else if (n == 2 && heavy.Count() == 1 && ElementOf(mol, heavy.NextMem(-1)) == 7 &&
                   Order(mol, at, heavy.NextMem(-1)) == 3) {
            name = engine->GetFunctionalGroupImpl(baseTypeCarboxylicNitrile)->GetSubstituentName(*this, groupMatch(at));
        } else if (n == 2 && oxo >= 0 && heavy.Count() == 1) {
            name = engine->GetFunctionalGroupImpl(baseTypeAldehyde)->GetSubstituentName(*this, groupMatch(at));
        } else if (n == 3 && oxo >= 0 && heavy.Count() == 2 && [&] {
                       const int other = (heavy - Set1(oxo)).NextMem(-1);
                       return ElementOf(mol, other) == 8 && Order(mol, at, other) == 1 &&
                           HydrogenCount(mol, other) == 1;
                   }()) {
            name = engine->GetFunctionalGroupImpl(baseTypeCarboxylicAcid)->GetSubstituentName(*this, groupMatch(at));
        } else if (oxo >= 0 && heavy.Count() == 2 &&
                   SNIsCarbamatePrefixBesideAcid(m_parent->GetMolecule(),
                                                 GetSubToMoleculeAtoms()[static_cast<size_t>(at)], false)) {
            // The ester carbonyl of a carbamate on an amino prefix: "tert-butoxycarbonyl",
            // "(benzyloxy)carbonyl", always a compound prefix.
            const int ether = (heavy - Set1(oxo)).NextMem(-1);
            std::unique_ptr<SNParentSubstituent> built(
                SNParentHydride::BuildSubstituentFromAtom(this, ether, Set1(at), SNFindBond(mol, at, ether)));
            auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
            if (!group)
                return false;
            name = group->GetStructureName(false, nullptr, nullptr, nullptr);
            if (name.empty() || name[0] == '%')
                ThrowSNUnsupported(kUnsupportedGroupPrefix);
            name = (group->HasSubstituents() ? "(" + name + ")" : name) + "carbonyl";
            m_baseChain = std::make_unique<SNParentHydride>(this);
            m_baseChain->SetHasSubstituentsMark();
        } else if (const int ester = esterChalcogen(8); ester >= 0) {
            // An ester beside a senior cation: its alkoxy word and "carbonyl", a compound prefix
            // ("(methoxycarbonyl)", "((benzyloxy)carbonyl)").
            const std::unique_ptr<SNParentSubstituent> built(
                SNParentHydride::BuildSubstituentFromAtom(this, ester, Set1(at), SNFindBond(mol, at, ester)));
            auto* alkoxy = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
            if (!alkoxy)
                return false;
            const std::string word = alkoxy->GetStructureName(false, nullptr, nullptr, nullptr);
            if (word.size() < 3 || word.compare(word.size() - 3, 3, "oxy") != 0)
                ThrowSNUnsupported(kUnsupportedGroupPrefix);
            // The hyphen of an italic "tert" or "sec" asks for no marks, as on the carbamate
            // prefix ("tert-butoxycarbonyl").
            std::string marks = word;
            for (const char* italic : {"<i>tert</i>-", "<i>sec</i>-"})
                if (marks.rfind(italic, 0) == 0)
                    marks.erase(0, std::strlen(italic));
            const bool enclose = marks.find_first_of("-0123456789( ") != std::string::npos || alkoxy->HasSubstituents();
            name = (enclose ? "(" + word + ")" : word) + "carbonyl";
            m_baseChain = std::make_unique<SNParentHydride>(this);
            m_baseChain->SetHasSubstituentsMark();
        } else if (const int thioxoSulfide = ThioxoEsterSulfide(mol, at, heavy),
                   sulfur = thioxoSulfide >= 0                                    ? thioxoSulfide
                       : parentAtom >= 0 && ElementOf(parentMol, parentAtom) == 6 ? esterChalcogen(16)
                                                                                  : -1;
                   sulfur >= 0) {
            // A thioester beside the acid or ester that outranks it, on a carbon of the parent (on
            // an oxygen it is a thiocarbonate's), and a dithioester or trithiocarbonate there: the
            // sulfanyl word and "carbonyl" or "carbonothioyl" ("((methylsulfanyl)carbonyl)").
            const std::unique_ptr<SNParentSubstituent> built(
                SNParentHydride::BuildSubstituentFromAtom(this, sulfur, Set1(at), SNFindBond(mol, at, sulfur)));
            const std::string word = built ? built->GetStructureName() : std::string();
            if (word.empty() || word[0] == '%')
                ThrowSNUnsupported(kUnsupportedGroupPrefix);
            name = "(" + word + (thioxoSulfide >= 0 ? ")carbonothioyl" : ")carbonyl");
            m_baseChain = std::make_unique<SNParentHydride>(this);
            m_baseChain->SetHasSubstituentsMark();
        } else if (oxo >= 0 && heavy.Count() == 2 && NameHydrazineCarbonyl(at, (heavy - Set1(oxo)).NextMem(-1), name)) {
            m_baseChain = std::make_unique<SNParentHydride>(this);
            m_baseChain->SetHasSubstituentsMark();
        } else if (oxo >= 0 && heavy.Count() == 2 && [&] {
                       const int other = (heavy - Set1(oxo)).NextMem(-1);
                       if (ElementOf(mol, other) != 7)
                           return false;
                       // The senior acid may sit on any level above this group ("(2-carbamoylphenoxy)"):
                       // the question goes to the whole molecule.
                       int carbon = at, nitrogen = other;
                       const SNNamedObject* level = this;
                       while (level->IsSubstituent()) {
                           const auto* sub = dynamic_cast<const SNNamedObjectSubstituent*>(level);
                           if (!sub)
                               return false;
                           carbon = sub->GetSubToMoleculeAtoms()[static_cast<size_t>(carbon)];
                           nitrogen = sub->GetSubToMoleculeAtoms()[static_cast<size_t>(nitrogen)];
                           if (carbon < 0 || nitrogen < 0)
                               return false;
                           level = level->GetParent();
                       }
                       const vrMolecule& whole = level->GetMolecule();
                       return SNIsCarbamoylPrefixBesideAcid(whole, carbon, nitrogen) ||
                           SNIsCarbamoyloxyCarbon(whole, carbon) || SNIsImidePrefixBesideAcid(whole, carbon, nitrogen);
                   }()) {
            // An amide on a ring beside a senior acid: "carbamoyl", "(dimethylcarbamoyl)"; an
            // imide there is the carbamoyl word of one acyl group, the other its nitrogen's acyl
            // prefix ("(acetyl(methyl)carbamoyl)").
            name = CarbamoylName(at, -1);
            if (name != "carbamoyl") {
                m_baseChain = std::make_unique<SNParentHydride>(this);
                m_baseChain->SetHasSubstituentsMark();
            }
        } else if (oxo >= 0 && HasDoubleOxygen(mol, at) && heavy.Count() <= 2) {
            // Acyl prefixes (acetyl, benzoyl) are named from their acids; one built on a ring's
            // name is a compound prefix, enclosed where cited ("(cyclohexanecarbonyl)").
            std::unique_ptr<vrMolecule> acid;
            std::vector<int> toAcid;
            // Under a parent that outranks a free acid of the acyl group (a cation, an acid), that
            // acid is the group's carboxy prefix ("((carboxymethyl)carbamoyl)imino").
            std::optional<SNCarboxyAcylPrefixScope> carboxyPrefix;
            if (ParentOutranksAcylAcids(*this))
                carboxyPrefix.emplace(&TopOfGroup(*this).GetMolecule());
            const int acylCarbon = GetSubToMoleculeAtoms()[static_cast<size_t>(at)];
            const int parentAtom = GetParentAttachmentAtoms().NextMem(-1);
            // An amino acid's residue states its configuration itself ("(<i>L</i>-alanyl)").
            // The word the residue's own amino acid gives; where the acyl word of the molecule's
            // own atoms states another configuration (the group's copy may not carry a centre's
            // configuration), or the residue has none, the acyl word.
            std::string residue = SNAminoAcidSubstituentWord(*this);
            if (const std::string acyl = SNResidueWordIn(*m_parent, acylCarbon, parentAtom); residue.empty() ||
                (!acyl.empty() && acyl != residue) || (acyl.empty() && residue.find("DL") != std::string::npos))
                residue = acyl;
            if (!residue.empty()) {
                vrSet own;
                if (mol.GetNA() > 0)
                    own.FillRange(0, mol.GetNA() - 1);
                CiteResidueStereo(own);
                name = residue == "glycyl" ? residue : "(" + residue + ")";
            } else {
                name = SNAcylWord(m_parent->GetMolecule(), acylCarbon, parentAtom, &acid, &toAcid);
                vrSet acylAtoms;
                for (int i = 0; i < mol.GetNA(); ++i)
                    acylAtoms.SetMem(GetSubToMoleculeAtoms()[static_cast<size_t>(i)]);
                SNCitePrefixCopyStereo(*m_parent, acylAtoms, *acid, toAcid);
            }
            carboxyPrefix.reset();
            if (name[0] == '(') {
                name = name.substr(1, name.size() - 2);
                m_baseChain = std::make_unique<SNParentHydride>(this);
                m_baseChain->SetHasSubstituentsMark();
            }
        } else if (oxo >= 0 && HasDoubleOxygen(mol, at)) {
            ThrowSNUnsupported(kUnsupportedGroupPrefix);
        } else {
            return false;
        }
    } else if (element == 8 && order == 1 && n == 2 && vrNatch(mol, at) == 1 && hydrogens == 0 &&
               (ElementOf(mol, vrAatch(mol, at, 0)) == 17 || ElementOf(mol, vrAatch(mol, at, 0)) == 35 ||
                ElementOf(mol, vrAatch(mol, at, 0)) == 53)) {
        // A hypohalite on the parent: the halogen's prefix before "oxy" ("iodooxy"), a compound
        // prefix.
        static const std::map<int, std::string> halo = {{17, "chloro"}, {35, "bromo"}, {53, "iodo"}};
        name = halo.at(ElementOf(mol, vrAatch(mol, at, 0))) + "oxy";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 8 && order == 1 && n == 5 && vrNatch(mol, at) == 1 &&
               ElementOf(mol, vrAatch(mol, at, 0)) == 16 &&
               SulfooxyEsterOxygen(m_parent->GetMolecule(),
                                   GetSubToMoleculeAtoms()[static_cast<size_t>(vrAatch(mol, at, 0))]) ==
                   GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) {
        // A hydrogen sulfate ester's oxygen on the parent beside a senior acid: "(sulfooxy)".
        name = "sulfooxy";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 8 && order == 1 && n > 2 && vrNatch(mol, at) == 1 &&
               ElementOf(mol, vrAatch(mol, at, 0)) == 16 &&
               SulfenateEsterOxygen(m_parent->GetMolecule(),
                                    GetSubToMoleculeAtoms()[static_cast<size_t>(vrAatch(mol, at, 0))]) ==
                   GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) {
        // A sulfenate ester's oxygen on the parent: its sulfanyl group before "oxy", always a
        // compound prefix ("((trichloromethyl)sulfanyl)oxy").
        if (!groupOnSulfur(vrAatch(mol, at, 0), Set1(at), at, name))
            return false;
        name += "oxy";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 16 && order == 1 && n > 2 && vrNatch(mol, at) == 1 &&
               ElementOf(mol, vrAatch(mol, at, 0)) == 8 &&
               SulfenateEsterOxygen(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) ==
                   GetSubToMoleculeAtoms()[static_cast<size_t>(vrAatch(mol, at, 0))]) {
        // A sulfenate ester's sulfur on the parent: its alkoxy group before "sulfanyl"
        // ("(methoxysulfanyl)").
        if (!groupOnSulfur(vrAatch(mol, at, 0), Set1(at), at, name))
            return false;
        name += "sulfanyl";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 16 && order == 1 && n == 3 && vrNatch(mol, at) == 1 &&
               NitrososulfanylSulfur(m_parent->GetMolecule(),
                                     GetSubToMoleculeAtoms()[static_cast<size_t>(vrAatch(mol, at, 0))]) ==
                   GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) {
        // An S-nitroso group: "(nitrososulfanyl)", a compound prefix.
        name = "nitrososulfanyl";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 16 && order == 1 && n > 1 && vrNatch(mol, at) == 1 &&
               ElementOf(mol, vrAatch(mol, at, 0)) == 7 &&
               SNIsSulfanylOnAmine(m_parent->GetMolecule(),
                                   GetSubToMoleculeAtoms()[static_cast<size_t>(vrAatch(mol, at, 0))],
                                   GetSubToMoleculeAtoms()[static_cast<size_t>(at)])) {
        // A sulfenamide's sulfur on the parent's carbon: its amino group before "sulfanyl"
        // ("((1,3-thiazol-2-yl)amino)sulfanyl", "aminosulfanyl").
        if (!groupOnSulfur(vrAatch(mol, at, 0), Set1(at), at, name))
            return false;
        name += "sulfanyl";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 8 && order == 1 && n > 2 && vrNatch(mol, at) == 1 &&
               ElementOf(mol, vrAatch(mol, at, 0)) == 16 && [&] {
                   // The senior ester or acid may sit on any level above this group: the
                   // question goes to the whole molecule.
                   const int sulfur = SNOutermostNumber(*this, vrAatch(mol, at, 0), false);
                   return sulfur >= 0 && SulfonateEsterBesideSeniorEster(WholeMoleculeOfGroup(*this), sulfur);
               }()) {
        // A sulfonate ester junior to the molecule's carboxylic ester or acid: the acyl prefix of
        // its sulfonic acid before "oxy" ("(methanesulfonyl)oxy"), the acid named from the
        // group with its oxygen as the hydroxy.
        vrSet acidAtoms;
        for (int i = 0; i < n; ++i)
            acidAtoms.SetMem(GetSubToMoleculeAtoms()[static_cast<size_t>(i)]);
        std::vector<int> toCopy;
        const std::unique_ptr<vrMolecule> copy = SNChangedCopy(m_parent->GetMolecule(), acidAtoms, {}, &toCopy);
        SNCitePrefixCopyStereo(*m_parent, acidAtoms, *copy, toCopy);
        std::string acid;
        const int sulfur =
            toCopy[static_cast<size_t>(GetSubToMoleculeAtoms()[static_cast<size_t>(vrAatch(mol, at, 0))])];
        if (!SNNameSulfurAcidAt(*copy, sulfur, acid) || !snatoms::EndsWith(acid, "sulfonic acid") ||
            snatoms::EndsWith(acid, "disulfonic acid") || acid.find("<i>") != std::string::npos)
            ThrowSNUnsupported(kUnsupportedGroupPrefix);
        name = "(" + acid.substr(0, acid.size() - 7) + "yl)oxy";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 8 && order == 1 && n > 1 && vrNatch(mol, at) == 1 &&
               ElementOf(mol, vrAatch(mol, at, 0)) == 7 &&
               snatoms::NitrooxyNitrogen(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) >=
                   0) {
        // A nitric or nitrous acid ester on the parent's oxygen: a compound prefix, "(nitrooxy)".
        // Its ester outranks an amide, which is then no parent for it.
        if (!SNCarboxamideCarbons(GetOrigMolecule()).IsEmpty())
            ThrowSNUnsupported("a nitrooxy or nitrosooxy group beside an amide, which it outranks");
        name = mol.GetAtom(vrAatch(mol, at, 0))->GetCharge() == 1 ? "nitrooxy" : "nitrosooxy";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 8 && order == 1 && n > 1 && vrNatch(mol, at) == 1 &&
               ElementOf(mol, vrAatch(mol, at, 0)) == 7 &&
               (IsIminooxyOxygen(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) ||
                SNAminooxyPrefixOxygen(m_parent->GetMolecule(),
                                       GetSubToMoleculeAtoms()[static_cast<size_t>(vrAatch(mol, at, 0))]) ==
                    GetSubToMoleculeAtoms()[static_cast<size_t>(at)])) {
        // An oxime ether's nitrogen on the parent's oxygen, or an O-substituted hydroxylamine's:
        // its group before "oxy" ("((propan-2-ylidene)amino)oxy", "aminooxy", "(dimethylamino)oxy").
        const int nitrogen = vrAatch(mol, at, 0);
        vrSet barrier;
        barrier.SetMem(at);
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(this, nitrogen, barrier, SNFindBond(mol, at, nitrogen)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!group)
            return false;
        const std::string amino = group->GetStructureName(false, nullptr, nullptr, nullptr);
        const std::string oxy = engine->GetFunctionalGroupImpl(baseTypeAlcohol)->GetSubstituentBaseName(*this, one(at));
        name = amino == "amino" ? amino + oxy : "(" + amino + ")" + oxy;
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 8 && order == 1 && n > 1 && vrNatch(mol, at) == 1 &&
               (ElementOf(mol, vrAatch(mol, at, 0)) == 6 || acidPrefixCentre(vrAatch(mol, at, 0)) ||
                (ElementOf(mol, vrAatch(mol, at, 0)) == 5 && vrIsAtomInRing(mol, vrAatch(mol, at, 0))) ||
                (ElementOf(mol, vrAatch(mol, at, 0)) == 15 && SNPhosphanyloxyPrefixes::On() &&
                 !vrIsAtomInRing(mol, vrAatch(mol, at, 0)) && mol.GetAtom(vrAatch(mol, at, 0))->GetCharge() == 0 &&
                 vrValence(mol, vrAatch(mol, at, 0)) == 3) ||
                (ElementOf(mol, vrAatch(mol, at, 0)) == 14 && mol.GetAtom(vrAatch(mol, at, 0))->GetCharge() == 0 &&
                 GetParentAttachmentAtoms().NextMem(-1) >= 0 &&
                 ElementOf(m_parent->GetMolecule(), GetParentAttachmentAtoms().NextMem(-1)) == 6) ||
                (ElementOf(mol, vrAatch(mol, at, 0)) == 7 && vrIsAtomInRing(mol, vrAatch(mol, at, 0)) &&
                 mol.GetAtom(vrAatch(mol, at, 0))->GetCharge() == 0 && vrNatch(mol, vrAatch(mol, at, 0)) == 3 &&
                 vrValence(mol, vrAatch(mol, at, 0)) == 3))) {
        // An alkoxy or aryloxy prefix: the group on the oxygen, shortened before "oxy"; a ring
        // boron's or ring nitrogen's group too ("(1,3,2-dioxaborolan-2-yl)oxy",
        // "(1H-benzo[d][1,2,3]triazol-1-yl)oxy"), and a silyl group on a
        // carbon parent ("(trimethylsilyl)oxy"); on a silicon parent the siloxane chain is weighed.
        const int carbon = vrAatch(mol, at, 0);
        vrSet barrier;
        barrier.SetMem(at);
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(this, carbon, barrier, SNFindBond(mol, at, carbon)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!group)
            return false;
        const std::string groupName = group->GetStructureName(false, nullptr, nullptr, nullptr);
        std::string shortened = groupName;
        const SNFunctionalNameSyntax* alcohol = engine->GetFunctionalGroupImpl(baseTypeAlcohol);
        alcohol->AlterBaseName(shortened, *this, one(at));
        const std::string oxy = alcohol->GetSubstituentBaseName(*this, one(at));
        alphabetization = shortened + oxy;
        const bool enclose = shortened == groupName &&
            (group->HasSubstituents() || groupName.find_first_of("-0123456789") != std::string::npos);
        name = enclose ? "(" + groupName + ")" + oxy : shortened + oxy;
        // The oxygen's own label, the group's only one, follows the word ("(methoxy-18O)").
        oxygenLabelOnly = GetLabelledAtoms().Count() == 1 && GetLabelledAtoms().IsMem(at);
        // Only the contracted alkoxy words (methoxy, propoxy, phenoxy) are simple prefixes;
        // "(pentyloxy)", "(cyclohexylmethoxy)" and "[(naphthalen-1-yl)oxy]" are compound ones.
        if (shortened == groupName || group->HasSubstituents()) {
            m_baseChain = std::make_unique<SNParentHydride>(this);
            m_baseChain->SetHasSubstituentsMark();
        }
    } else if (element == 16 && order == 1 && n > 1 &&
               (SNSulfamoylOnRingNitrogenArm(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)],
                                             GetParentAttachmentAtoms().NextMem(-1)) >= 0 ||
                SNSulfonylHoldsRingNitrogen(mol, at))) {
        // A sulfonyl group between the parent's carbon and a ring nitrogen is that ring's yl
        // group before "sulfonyl" too: the ring's sulfonic acid has no name here.
        name = SulfamoylOnRingNitrogenName(at);
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (const int arm = element == 16 && order == 1 && n > 2 ? HydrazineOnSulfonyl(mol, at) : -1; arm >= 0 &&
               SulfonylHydrazinePartner(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(arm)]) >=
                   0) {
        // A sulfonohydrazide's sulfonyl group on the parent beside a group senior to hydrazides:
        // the acyl group of the hydrazine unit's sulfonic acid ("2-benzylidenehydrazine-1-sulfonyl").
        std::string unit;
        if (!groupOnSulfur(arm, Set1(at), at, unit))
            return false;
        if (unit.size() > 2 && unit.front() == '(' && unit.back() == ')')
            unit = unit.substr(1, unit.size() - 2);
        if (!snatoms::EndsWith(unit, "hydrazinyl"))
            ThrowSNUnsupported(kUnsupportedGroupPrefix);
        name = unit.substr(0, unit.size() - std::string("hydrazinyl").size()) + "hydrazine-1-sulfonyl";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 16 && order == 1 && n == 4 && [&] {
                   // The senior group may sit on any level above this one: the whole molecule
                   // answers.
                   const int sulfur = SNOutermostNumber(*this, at, false);
                   return sulfur >= 0 && SulfonylHalideBesideSeniorGroup(WholeMoleculeOfGroup(*this), sulfur) > 0;
               }()) {
        // A sulfonyl halide junior to the molecule's carboxylic group: "chlorosulfonyl".
        int halogen = 0;
        const vrSet heavy = HeavyNeighbours(mol, at);
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
            if (ElementOf(mol, x) != 8)
                halogen = ElementOf(mol, x);
        name = std::string(halogen == 9 ? "fluoro" : halogen == 17 ? "chloro" : "bromo") + "sulfonyl";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 16 && order == 1 && n > 1 &&
               (SulfonylPrefixArm(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) >= 0 ||
                SNIsSulfamoylOnAmidineImino(m_parent->GetMolecule(), GetParentAttachmentAtoms().NextMem(-1),
                                            GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) ||
                IsSulfamideOnAminePrefix(m_parent->GetMolecule(), GetParentAttachmentAtoms().NextMem(-1),
                                         GetSubToMoleculeAtoms()[static_cast<size_t>(at)])) &&
               !SNSulfonylOnFiledCarboxamideNitrogen(m_parent->GetMolecule(),
                                                     GetSubToMoleculeAtoms()[static_cast<size_t>(at)],
                                                     GetParentAttachmentAtoms().NextMem(-1))) {
        // "sulfo", "sulfamoyl", and the groups of a sulfamoyl nitrogen before it ("diethylsulfamoyl").
        int arm = -1;
        const vrSet heavy = HeavyNeighbours(mol, at);
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x))
            if (Order(mol, at, x) == 1 && ElementOf(mol, x) != 6)
                arm = x;
        if (arm < 0)
            return false;
        if (ElementOf(mol, arm) == 8) {
            name = "sulfo";
        } else if (SulfonohydrazideEnd(mol, at, arm) >= 0) {
            name = "hydrazinylsulfonyl";
            m_baseChain = std::make_unique<SNParentHydride>(this);
            m_baseChain->SetHasSubstituentsMark();
        } else {
            const std::string word = CarbamoylName(at, -1);
            name = word.substr(0, word.size() - std::string("carbamoyl").size()) + "sulfamoyl";
            if (name != "sulfamoyl") {
                m_baseChain = std::make_unique<SNParentHydride>(this);
                m_baseChain->SetHasSubstituentsMark();
            }
        }
    } else if (element == 16 && order == 1 && n > 1 && NameRingNitrogenSulfonyl(at, name, alphabetization)) {
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 16 && order == 1 && n > 1 &&
               (SulfinylOrSulfonylLink(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) ||
                SNIsSulfonylOnAmidineImino(m_parent->GetMolecule(), GetParentAttachmentAtoms().NextMem(-1),
                                           GetSubToMoleculeAtoms()[static_cast<size_t>(at)]) ||
                (SNAmideGroupsFiled::Kind() == baseTypeCarboxylicHydrazide &&
                 SNSulfonylOnHydrazideOuterNitrogen(m_parent->GetMolecule(),
                                                    GetSubToMoleculeAtoms()[static_cast<size_t>(at)])) ||
                SNSulfonylOnFiledCarboxamideNitrogen(m_parent->GetMolecule(),
                                                     GetSubToMoleculeAtoms()[static_cast<size_t>(at)],
                                                     GetParentAttachmentAtoms().NextMem(-1)))) {
        // The acyl prefix of the sulfonic or sulfinic acid on the far group ("methanesulfonyl",
        // "4-methylbenzene-1-sulfonyl"), named from that acid with the parent's carbon as its
        // hydroxy oxygen.
        const vrMolecule& whole = m_parent->GetMolecule();
        vrSet acidAtoms;
        for (int i = 0; i < n; ++i)
            acidAtoms.SetMem(GetSubToMoleculeAtoms()[static_cast<size_t>(i)]);
        const int base = GetParentAttachmentAtoms().NextMem(-1);
        acidAtoms.SetMem(base);
        std::string acid;
        std::vector<int> toCopy;
        const std::unique_ptr<vrMolecule> copy = SNChangedCopy(whole, acidAtoms, {{base, 8}}, &toCopy);
        vrSet ownAtoms = acidAtoms;
        ownAtoms.SetMem(base, false);
        // A sulfinyl sulfur ranks its stand-in hydroxy oxygen apart from the parent's carbon:
        // where it is the acid's one stereo element, its descriptor is restated from the molecule.
        const int sulfur = GetSubToMoleculeAtoms()[static_cast<size_t>(at)];
        const vrCIPAtomType wholeSulfur = SNOutermostAtomStereo(*m_parent, sulfur);
        std::string restate;
        bool enclosed = false;
        // A pseudo-asymmetric sulfur (r or s, between groups alike but for their descriptors) is
        // restated so too: the acid's copy makes it a true centre.
        const bool pseudo = wholeSulfur == vrCIPAtomTypes::r || wholeSulfur == vrCIPAtomTypes::s;
        if (wholeSulfur == vrCIPAtomTypes::R || wholeSulfur == vrCIPAtomTypes::S || pseudo) {
            const SNNamedObject copyRoot(*copy, copy.get(), nullptr);
            vrStereoCIP& copyCIP = copyRoot.GetOrigCIP();
            const int copySulfur = toCopy[static_cast<size_t>(sulfur)];
            // The stand-in hydroxy oxygen beside the sulfinyl oxygen leaves the acid's sulfur no
            // configuration of its own (the two are one by tautomerism): the molecule's is restated.
            const bool standIn = vrIsTautomericAcidCentre(*copy, *copy->GetValenceInfo(), copySulfur);
            int elements = standIn ? 1 : 0;
            for (int a = 0; a < copy->GetNA(); ++a) {
                const vrCIPAtomType code = copyCIP.GetAtomStereo(a, true);
                elements += code != vrCIPAtomTypes::None && code != vrCIPAtomTypes::Undetermined;
            }
            // A double bond of the acid with its descriptor is one of its elements too
            // ("(<i>R</i>)-((1<i>E</i>)-prop-1-ene-1-sulfinyl)").
            for (int b = 0; b < copy->GetNB(); ++b) {
                const vrCIPBondType code = copyCIP.GetBondStereo(b, true);
                elements += code >= vrCIPBondTypes::E && code <= vrCIPBondTypes::UnspecifiedCorresponding &&
                    SNBondTakesDescriptor(*copy, b);
            }
            if (elements == 1 && !pseudo &&
                (standIn || copyCIP.GetAtomStereo(copySulfur, true) == vrCIPAtomTypes::R ||
                 copyCIP.GetAtomStereo(copySulfur, true) == vrCIPAtomTypes::S))
                restate = GetAtomStereoString(wholeSulfur);
            else if (elements > 1) {
                // Beside centres of the acid's own chain the sulfur has no locant to cite its
                // descriptor at: it stands before the acid's prefix, which cites the others at
                // their locants with the sulfur left open ("(<i>S</i>)-((2<i>S</i>)-butane-2-sulfinyl)").
                copy->GetAtom(copySulfur)->GetFlags().SetStereoNG(0);
                for (int k = 0; k < vrNatch(*copy, copySulfur); ++k)
                    if (vrBond* bond = copy->GetBond(vrBatch(*copy, copySulfur, k)); bond->GetAtom1() == copySulfur)
                        bond->SetGStereo(vrGStereo::NoStereo);
                copy->Modified();
                restate = GetAtomStereoString(wholeSulfur);
                enclosed = true;
            }
        }
        // Another free sulfur acid group of the copy may take the suffix in its name ("butane-2-
        // sulfonic acid" with a "(4-sulfophenyl)amino" prefix), whose acyl word would then sit on
        // the wrong sulfur; that one acid is named on its own then, where no descriptor is restated.
        if (OtherFreeSulfurAcid(*copy, toCopy[static_cast<size_t>(sulfur)]) && !restate.empty())
            ThrowSNUnsupported(kUnsupportedGroupPrefix);
        SNCitePrefixCopyStereo(*m_parent, ownAtoms, *copy, toCopy, restate.empty() ? -1 : sulfur);
        bool named = false;
        // A label on the acid's ring or chain hydrogens stands after the acid's word, which its
        // road cannot write: the word is named without the labels and takes their descriptor.
        std::string labelledWord;
        {
            const std::optional<SNLocatedStereoMarkers> located =
                enclosed ? std::optional<SNLocatedStereoMarkers>(std::in_place, true) : std::nullopt;
            try {
                named = SNNameSulfurAcidAt(*copy, toCopy[static_cast<size_t>(sulfur)], acid);
            } catch (const SNException& e) {
                if (e.m_code == 1240 || !restate.empty() || GetNonStandardIsotopes(*copy, 0).IsEmpty())
                    throw;
                labelledWord = SNLabelledSulfonylWord(*copy);
                if (labelledWord.empty())
                    throw;
            }
        }
        if (labelledWord.empty() && (!named || !snatoms::EndsWith(acid, "ic acid")))
            ThrowSNUnsupported(kUnsupportedGroupPrefix);
        if (enclosed) {
            // The acid's own descriptors all stand at locants or inside its prefix words
            // ("((1<i>S</i>,2<i>R</i>)-2-methylcyclopentyl)"): an unlocated one in front would
            // be read as the sulfur's.
            auto digit = [&](size_t at) {
                return at < acid.size() && std::isdigit(static_cast<unsigned char>(acid[at]));
            };
            if (acid.rfind("(", 0) != 0 || !(digit(1) || (acid[1] == '(' && digit(2))))
                ThrowSNUnsupported(kUnsupportedGroupPrefix);
        } else if (!restate.empty()) {
            // The acid's name cites the sulfur alone, or nothing where its road drops it.
            if (acid.rfind("(<i>", 0) == 0) {
                if (acid.find(")-") != 9)
                    ThrowSNUnsupported(kUnsupportedGroupPrefix);
                acid.erase(0, 11);
            }
            acid = "(" + restate + ")-" + acid;
        }
        name = labelledWord.empty() ? acid.substr(0, acid.size() - 7) + "yl" : labelledWord;
        if (enclosed)
            name = "(" + restate + ")-(" + name + ")";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 16 && order == 1 && n > 2 && vrNatch(mol, at) == 1 &&
               IsDisulfideSulfur(m_parent->GetMolecule(), GetSubToMoleculeAtoms()[static_cast<size_t>(at)])) {
        // A disulfide's far group: "methyldisulfanyl", always a compound prefix.
        const int far = vrAatch(mol, at, 0);
        int carbon = -1;
        for (int k = 0; k < vrNatch(mol, far); ++k)
            if (ElementOf(mol, vrAatch(mol, far, k)) == 6)
                carbon = vrAatch(mol, far, k);
        if (carbon < 0)
            return false;
        vrSet barrier;
        barrier.SetMem(at);
        barrier.SetMem(far);
        if (!groupOnSulfur(carbon, barrier, far, name))
            return false;
        name += "disulfanyl";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 16 && order == 1 && vrNatch(mol, at) == 1 && [&] {
                   const int whole = GetSubToMoleculeAtoms()[static_cast<size_t>(at)];
                   const std::vector<int> chain = PolysulfaneChain(m_parent->GetMolecule(), whole);
                   return !chain.empty() && chain.size() < static_cast<size_t>(n) && chain.front() == whole;
               }()) {
        // The same on a chain of three or four sulfurs: "methyltrisulfanyl".
        vrSet barrier;
        barrier.SetMem(at);
        int far = at, from = -1;
        for (bool more = true; more;) {
            more = false;
            for (int k = 0; k < vrNatch(mol, far) && !more; ++k) {
                const int x = vrAatch(mol, far, k);
                if (x != from && ElementOf(mol, x) == 16) {
                    from = far;
                    far = x;
                    barrier.SetMem(far);
                    more = true;
                }
            }
        }
        const int length = barrier.Count();
        int carbon = -1;
        for (int k = 0; k < vrNatch(mol, far); ++k)
            if (ElementOf(mol, vrAatch(mol, far, k)) == 6)
                carbon = vrAatch(mol, far, k);
        if (carbon < 0 || (length != 3 && length != 4))
            return false;
        if (!groupOnSulfur(carbon, barrier, far, name))
            return false;
        name += length == 3 ? "trisulfanyl" : "tetrasulfanyl";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (element == 16 && order == 1 && n > 1 && vrNatch(mol, at) == 1 &&
               (ElementOf(mol, vrAatch(mol, at, 0)) == 6 || acidPrefixCentre(vrAatch(mol, at, 0))) &&
               mol.GetAtom(at)->GetCharge() == 0) {
        // A sulfide's group: "methylsulfanyl", "phenylsulfanyl", always a compound prefix.
        const int carbon = vrAatch(mol, at, 0);
        vrSet barrier;
        barrier.SetMem(at);
        if (!groupOnSulfur(carbon, barrier, at, name))
            return false;
        name += "sulfanyl";
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else if (!ylideneOnNitrogen.empty()) {
        name = ylideneOnNitrogen;
        m_baseChain = std::make_unique<SNParentHydride>(this);
        m_baseChain->SetHasSubstituentsMark();
    } else {
        return false;
    }
    m_oneAtomForm = true;
    m_fullName = m_baseName = m_namePrefix = name;
    // These words name their whole group, which no parent of the tree holds: they cite its
    // labels themselves, as a halogen's prefix does ("(cyano-13C)", "(amino-15N)", "(hydroxy-18O)").
    if ((name == "cyano" || name == "carbamoyl" || name == "carbamimidoyl" || name == "amino" || name == "hydroxy" ||
         name == "sulfanyl" || name == "oxo" || name == "imino" || name == "nitro" || name == "nitroso" ||
         oxygenLabelOnly || SNLabelsOnlyOnGroupSulfur(mol, GetLabelledAtoms(), name)) &&
        !GetLabelledAtoms().IsEmpty())
        m_fullName += SNGroupWordIsotopeDescriptor(*this);
    m_alphabetizationName = alphabetization.empty() ? name : alphabetization;
    m_groupFormAlphabetization = alphabetization;
    m_initialized = m_prefixReady = true;
    return true;
}

bool SNNamedObjectSubstituent::NameRingNitrogenSulfonyl(int at, std::string& name, std::string& alphabetization)
{
    const vrMolecule& mol = GetMolecule();
    if (ElementOf(mol, at) != 16 || mol.GetAtom(at)->GetCharge() != 0 || vrIsAtomInRing(mol, at))
        return false;
    // Two oxo atoms and the ring nitrogen are the sulfur's only arms in the group: a sulfinyl
    // sulfur would be a stereocentre, which the acid's road sees to.
    int oxo = 0, ringNitrogen = -1;
    const vrSet heavy = HeavyNeighbours(mol, at);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) == 8 && Order(mol, at, x) == 2 && vrNatch(mol, x) == 1 &&
            mol.GetAtom(x)->GetCharge() == 0)
            ++oxo;
        else if (ElementOf(mol, x) == 7 && Order(mol, at, x) == 1 && ringNitrogen < 0 && vrIsAtomInRing(mol, x) &&
                 IsParentHeteroatom(mol, x) && mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3)
            ringNitrogen = x;
        else
            return false;
    }
    if (oxo != 2 || ringNitrogen < 0 || heavy.Count() != vrNatch(mol, at))
        return false;
    std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(this, ringNitrogen, Set1(at), SNFindBond(mol, at, ringNitrogen)));
    auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
    if (!group)
        return false;
    const std::string groupName = group->GetStructureName(false, nullptr, nullptr, nullptr);
    // The name reader bonds the sulfonyl of "(...-2-yl)sulfonyl" to the ring's locant 1 where that
    // atom can take it: only a nitrogen at locant 1, or a ring whose oxygen or sulfur holds it, is
    // written until it reads such names.
    if (groupName.find_first_of("0123456789") != std::string::npos && !snatoms::EndsWith(groupName, "-1-yl")) {
        vrSet ring = Set1(ringNitrogen), front = ring;
        bool chalcogen = false;
        while (front.Count() > 0 && !chalcogen) {
            vrSet next;
            for (int a = front.NextMem(-1); a >= 0; a = front.NextMem(a))
                for (int k = 0; k < vrNatch(mol, a); ++k)
                    if (const int y = vrAatch(mol, a, k); !ring.IsMem(y) && vrIsBondInRing(mol, vrBatch(mol, a, k))) {
                        chalcogen = chalcogen || ElementOf(mol, y) == 8 || ElementOf(mol, y) == 16;
                        next.SetMem(y);
                    }
            ring += next;
            front = next;
        }
        if (!chalcogen)
            return false;
    }
    const bool enclose = group->HasSubstituents() || groupName.find_first_of("-0123456789([") != std::string::npos;
    name = (enclose ? "(" + groupName + ")" : groupName) + "sulfonyl";
    alphabetization = groupName + "sulfonyl";
    return true;
}

namespace {

// Whether the carbon is the acyl carbon C(=O) of a hydrazide on nitrogen n: its oxo atom, the
// nitrogen and at most one carbon.
bool IsHydrazideAcylCarbon(const vrMolecule& mol, int c, int n)
{
    return ElementOf(mol, c) == 6 && Order(mol, c, n) == 1 && HasDoubleOxygen(mol, c) && IsAcylCarbonOfAmide(mol, c, n);
}

// Whether the carbon is an oxo carbon between the hydrazine nitrogen n and a quaternary ammonium
// nitrogen, N+(R)3-C(=O)-NH-N: the cation's parent carbon, its hydrazinyl group a prefix
// ("1-hydrazinyl-N,N,N-trimethyl-1-oxomethanaminium"), or on a ring's the hydrazinecarbonyl
// prefix of the ring ("1-(hydrazinecarbonyl)-1-methylpiperidin-1-ium").
bool IsAmmonioAcylCarbon(const vrMolecule& mol, int c, int n)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 ||
        ElementOf(mol, n) != 7 || Order(mol, c, n) != 1 || !HasDoubleOxygen(mol, c))
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c) - Set1(n);
    if (heavy.Count() != 2)
        return false;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) == 8 && Order(mol, c, x) == 2)
            continue;
        if (ElementOf(mol, x) != 7 || mol.GetAtom(x)->GetCharge() != 1 || HeavyNeighbours(mol, x).Count() != 4 ||
            Order(mol, c, x) != 1)
            return false;
        const vrSet around = HeavyNeighbours(mol, x);
        for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
            if (ElementOf(mol, y) != 6 || Order(mol, x, y) != 1)
                return false;
    }
    return true;
}

// A carbamic acid's or carbamate ester's carbon off the rings, O=C(N)O: its ester outranks a
// hydrazide and a semicarbazide as any ester does ("tert-butyl (2-hydrazinyl-2-oxoethyl)carbamate").
bool IsCarbamateCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    int oxo = 0, oxygens = 0, nitrogens = 0;
    const vrSet heavy = HeavyNeighbours(mol, c);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        const int ex = ElementOf(mol, x), order = Order(mol, c, x);
        if (mol.GetAtom(x)->GetCharge() != 0)
            return false;
        if (ex == 8 && order == 2 && vrNatch(mol, x) == 1)
            ++oxo;
        else if (ex == 8 && order == 1 && !vrIsAtomInRing(mol, x) && vrValence(mol, x) == 2)
            ++oxygens;
        else if (ex == 7 && order == 1 && vrValence(mol, x) == 3 && [&] {
                     for (int k = 0; k < vrNatch(mol, x); ++k)
                         if (const int y = ElementOf(mol, vrAatch(mol, x, k)); y != 1 && y != 6)
                             return false;
                     return true;
                 }())
            ++nitrogens;
        else
            return false;
    }
    return oxo == 1 && oxygens == 1 && nitrogens == 1;
}

// Whether a group that outranks hydrazides stands in the molecule: a carboxylic acid, its ester,
// anhydride, halide or amide on an open-chain nitrogen, a carbamate ester, a sulfonic acid or
// sulfonamide, or a sulfuric or sulfamic acid ester or amide. An acyl group on a ring nitrogen
// makes a ketone here, and one on a hydrazine nitrogen a hydrazide.
bool HasGroupSeniorToHydrazide(const vrMolecule& mol)
{
    auto amideNitrogen = [&](int x) {
        if (vrIsAtomInRing(mol, x) || mol.GetAtom(x)->GetCharge() != 0)
            return false;
        for (int k = 0; k < vrNatch(mol, x); ++k)
            if (ElementOf(mol, vrAatch(mol, x, k)) != 6 && ElementOf(mol, vrAatch(mol, x, k)) != 1 &&
                ElementOf(mol, vrAatch(mol, x, k)) != 16)
                return false;
        return true;
    };
    for (int c = 0; c < mol.GetNA(); ++c) {
        const int e = ElementOf(mol, c);
        if ((e != 6 && e != 16) || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
            continue;
        int oxo = 0, senior = 0, others = 0;
        const vrSet heavy = HeavyNeighbours(mol, c);
        for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
            const int ex = ElementOf(mol, x);
            if (ex == 8 && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1)
                ++oxo;
            else if (Order(mol, c, x) == 1 &&
                     ((ex == 8 && !vrIsAtomInRing(mol, x)) || (ex == 7 && amideNitrogen(x)) ||
                      (e == 6 && (ex == 9 || ex == 17 || ex == 35 || ex == 53))))
                ++senior;
            else if (ex != 6 || Order(mol, c, x) != 1)
                ++others;
        }
        // On sulfur both single bonds may be ester oxygens or amide nitrogens: a sulfate diester,
        // a sulfamate ester or a sulfamide.
        if ((senior == 1 || (e == 16 && senior == 2)) && others == 0 && oxo == (e == 6 ? 1 : 2))
            return true;
        if (IsCarbamateCarbon(mol, c))
            return true;
        // A urea, thiourea or guanidine carbon, or a semicarbazide's, apart from bare hydrazides.
        if (SNCarbonAmideSeniorToHydrazides(mol, c))
            return true;
    }
    // An onium cation without hydrogen on its nitrogen (a quaternary ammonium, an N-substituted
    // pyridinium) outranks the hydrazide: "1-(2-hydrazinyl-2-oxoethyl)pyridin-1-ium"; so does a
    // protonated tertiary amine ("4-(2-hydrazinyl-2-oxoethyl)morpholin-4-ium").
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (ElementOf(mol, a) != 7 || mol.GetAtom(a)->GetCharge() != 1 || vrValence(mol, a) != 4 ||
            HydrogenCount(mol, a) > 1 || snatoms::IsChargedNitroAtom(mol, a))
            continue;
        bool oxide = false;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            oxide = oxide || mol.GetAtom(vrAatch(mol, a, k))->GetCharge() < 0;
        if (!oxide)
            return true;
    }
    // So does a ring oxygen or sulfur cation ("3-(hydrazinecarbonyl)phenoxazin-5-ium").
    return HoldsRingChalcogenCation(mol);
}

// The other nitrogen of a hydrazide unit beside a group that outranks it, or -1: two open-chain
// nitrogens N-N, uncharged with three bonds, at least one holding an acyl carbon C(=O)R, the other
// groups carbons as on a plain hydrazine (a hydrazone's on a double bond); the unit is then a
// prefix ("2-acetylhydrazinyl", "2-benzoylhydrazinylidene", and with its acyl carbon in the
// parent, "2-(2-benzylidenehydrazinyl)-2-oxoethyl"). seniorGroup: HasGroupSeniorToHydrazide(mol),
// asked once for the molecule.
int SNHydrazidePrefixPartner(const vrMolecule& mol, int n, bool seniorGroup)
{
    const int partner = PlainHydrazineNeighbour(mol, n);
    if (partner < 0)
        return -1;
    int acyls = 0, doubles = 0, sulfonyls = 0, carbamoyls = 0;
    for (const int end : {n, partner}) {
        int endAcyls = 0;
        const vrSet around = HeavyNeighbours(mol, end);
        for (int c = around.NextMem(-1); c >= 0; c = around.NextMem(c)) {
            if (c == n || c == partner)
                continue;
            // One sulfonyl group on the far end: an N'-sulfonyl hydrazide
            // ("2-(benzenesulfonyl)hydrazine-1-carbonyl").
            if (SulfonylOnHydrazineEnd(mol, c, end) && ++sulfonyls == 1)
                continue;
            if (ElementOf(mol, c) != 6 || mol.GetAtom(c)->GetCharge() != 0)
                return -1;
            if (IsHydrazideAcylCarbon(mol, c, end) || IsAmmonioAcylCarbon(mol, c, end)) {
                ++endAcyls;
                continue;
            }
            // A semicarbazide's carbamoyl group on the far end ("2-carbamothioylhydrazine-1-carbonyl").
            if (CarbamoylOnHydrazine(mol, c, end) != 0 && ++carbamoyls > 0)
                continue;
            const int order = Order(mol, end, c);
            doubles += order == 2 ? 1 : 0;
            if (!IsPlainHydrazineCarbon(mol, c, end, order))
                return -1;
        }
        if (endAcyls > 1)
            return -1;
        acyls += endAcyls;
    }
    // Or a carbamoyl group on each end, a hydrazine-1,2-dicarboxamide ("((2-(methylcarbamothioyl)
    // hydrazine-1-carbonyl)amino)").
    if ((acyls == 0 && carbamoyls != 2) || doubles > 1 || !seniorGroup)
        return -1;
    // Beside an amide only, the semicarbazide keeps its own name, the amide's acyl group its prefix.
    if (carbamoyls > 0 && !SNHasFreeCarboxylicAcid(mol) && SNCarboxylicEsterOxygens(mol).IsEmpty() && [&] {
            for (int c = 0; c < mol.GetNA(); ++c)
                if (IsCarbamateCarbon(mol, c))
                    return false;
            return true;
        }())
        return -1;
    return partner;
}

bool SNIsHydrazidePrefixCarbon(const vrMolecule& mol, int c, bool seniorGroup)
{
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (const int n = vrAatch(mol, c, k); ElementOf(mol, n) == 7 && IsHydrazideAcylCarbon(mol, c, n) &&
            (SNHydrazidePrefixPartner(mol, n, seniorGroup) >= 0 ||
             (seniorGroup && SulfonylHydrazinePartner(mol, n) >= 0)))
            return true;
    return false;
}

bool SNIsHydrazidePrefixNitrogen(const SNNamedObjectSubstituent* sub, int atom)
{
    // The senior group may sit on any level above the group: the unit is judged in the whole
    // molecule.
    const SNNamedObject* level = sub;
    const SNNamedObjectSubstituent* top = nullptr;  // the group on the whole molecule's parent
    while (level->IsSubstituent()) {
        const auto* group = dynamic_cast<const SNNamedObjectSubstituent*>(level);
        if (!group || atom < 0 || static_cast<size_t>(atom) >= group->GetSubToMoleculeAtoms().size())
            return false;
        atom = group->GetSubToMoleculeAtoms()[static_cast<size_t>(atom)];
        top = group;
        level = level->GetParent();
    }
    // The senior group asked last, as the unit's own tests are cheaper.
    const vrMolecule& mol = level->GetMolecule();
    const int partner = atom >= 0 ? SNHydrazidePrefixPartner(mol, atom, true) : -1;
    if (partner < 0)
        return false;
    if (HasGroupSeniorToHydrazide(mol))
        return true;
    // Where the finder files carbohydrazides, a unit reached as a group is not the parent's own;
    // two hydrazones with E or Z too, each C=N cited at its ylidene word.
    if (SNAmideGroupsFiled::Kind() == baseTypeCarboxylicHydrazide)
        return true;
    // Beside another hydrazide outside the group on the parent, which the parent took as its
    // principal group, the unit wholly in that group is its prefix
    // ("2-(1-(2-benzoylhydrazinylidene)ethyl)phenoxy").
    if (!top)
        return false;
    vrSet inGroup;
    for (const int a : top->GetSubToMoleculeAtoms())
        if (a >= 0)
            inGroup.SetMem(a);
    if (!inGroup.IsMem(atom) || !inGroup.IsMem(partner))
        return false;
    // Not with E or Z double bonds: the principal unit's descriptor would not be cited.
    for (int b = 0; b < mol.GetNB(); ++b)
        if (SNBondTakesDescriptor(mol, b)) {
            const vrCIPBondType code = level->GetOrigCIP().GetBondStereo(b, true);
            if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
                return false;
        }
    for (int n = 0; n < mol.GetNA(); ++n)
        if (!inGroup.IsMem(n) && ElementOf(mol, n) == 7) {
            const int other = SNHydrazidePrefixPartner(mol, n, true);
            if (other >= 0 && !inGroup.IsMem(other))
                return true;
        }
    return false;
}

}  // namespace

bool SNNamedObjectSubstituent::HydrazideAcylKey(int carbon, int nitrogen, std::pair<std::string, std::string>& key)
{
    const vrMolecule& mol = GetMolecule();
    if (!IsHydrazideAcylCarbon(mol, carbon, nitrogen))
        return false;
    key = SNAcylWordKey(*this, mol, carbon, nitrogen);
    return true;
}

bool SNNamedObjectSubstituent::CarbamoylOnHydrazineKey(int carbon, int nitrogen,
                                                       std::pair<std::string, std::string>& key)
{
    const int chalcogen = CarbamoylOnHydrazine(GetMolecule(), carbon, nitrogen);
    if (chalcogen == 0)
        return false;
    std::string word;
    if (chalcogen == 7) {
        // The amino nitrogen's one group, at its locant: "N-methylcarbamimidoyl",
        // "N-(dihydroxyamino)carbamimidoyl".
        const vrMolecule& mol = GetMolecule();
        int amino = -1;
        for (int k = 0; k < vrNatch(mol, carbon); ++k)
            if (const int x = vrAatch(mol, carbon, k);
                x != nitrogen && ElementOf(mol, x) == 7 && Order(mol, carbon, x) == 1)
                amino = x;
        const vrSet around = HeavyNeighbours(mol, amino) - Set1(carbon);
        if (around.IsEmpty()) {
            word = "carbamimidoyl";
        } else if (const int y = around.NextMem(-1); ElementOf(mol, y) == 7) {
            word = "<i>N</i>-(dihydroxyamino)carbamimidoyl";
        } else {
            word = CarbamoylName(carbon, nitrogen);
            word = "<i>N</i>-" + word.substr(0, word.size() - 9) + "carbamimidoyl";
        }
    } else {
        word = CarbamoylName(carbon, nitrogen);
    }
    if (chalcogen == 16)
        word.insert(word.size() - 2, "thio");
    // A bare hydrazinyl group on the carbonyl: the carbonohydrazone's "hydrazinylcarbonyl" and
    // "hydrazinylcarbonothioyl".
    if (word == "aminocarbamoyl" || word == "aminocarbamothioyl")
        word = chalcogen == 16 ? "hydrazinylcarbonothioyl" : "hydrazinylcarbonyl";
    const bool bare = word == "carbamoyl" || word == "carbamothioyl" || word == "carbamimidoyl";
    key = {bare ? word : SNLettersOfCompoundPrefix(word) + " " + word, bare ? word : "(" + word + ")"};
    return true;
}

bool SNNamedObjectSubstituent::NameHydrazineCarbonyl(int at, int n1, std::string& name)
{
    const vrMolecule& mol = GetMolecule();
    if (ElementOf(mol, n1) != 7 || !IsHydrazideAcylCarbon(mol, at, n1))
        return false;
    if (!SNIsHydrazidePrefixNitrogen(this, n1))
        return false;
    int n2 = -1;
    for (int k = 0; k < vrNatch(mol, n1); ++k)
        if (ElementOf(mol, vrAatch(mol, n1, k)) == 7)
            n2 = vrAatch(mol, n1, k);
    if (n2 < 0)
        return false;
    // Nitrogen 1 holds the carbonyl, 2 the far end; their groups stand before the word in
    // alphabetical order ("2-benzylidenehydrazine-1-carbonyl", "2-acetylhydrazine-1-carbonyl").
    vrSet barrier = Set1(at);
    barrier.SetMem(n1);
    barrier.SetMem(n2);
    std::map<std::pair<std::string, std::string>, std::vector<int>> groups;
    for (const auto& [nitrogen, locant] : {std::pair<int, int>{n1, 1}, {n2, 2}})
        for (int k = 0; k < vrNatch(mol, nitrogen); ++k) {
            const int x = vrAatch(mol, nitrogen, k);
            if (!barrier.IsMem(x) && SulfonylOnHydrazineEnd(mol, x, nitrogen)) {
                groups[SulfonylOnHydrazineKey(*this, mol, x, nitrogen, barrier)].push_back(locant);
                continue;
            }
            if (barrier.IsMem(x) || ElementOf(mol, x) != 6)
                continue;
            std::pair<std::string, std::string> key;
            if (!CarbamoylOnHydrazineKey(x, nitrogen, key) && !HydrazideAcylKey(x, nitrogen, key) &&
                !NitrogenGroupKey(this, mol, nitrogen, x, barrier, key))
                return false;
            groups[key].push_back(locant);
        }
    const std::string cited = CiteNitrogenUnitGroups(groups);
    name = cited.empty() ? "hydrazinecarbonyl" : cited + "hydrazine-1-carbonyl";
    return true;
}

namespace {

// The carbon c on the nitrogen n of an open-chain urea, carbamate or carbamic acid: its oxo
// oxygen and one more nitrogen or oxygen on a single bond.
bool IsCarbamoylCarbonOn(const vrMolecule& mol, int c, int n)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || HeavyNeighbours(mol, c).Count() != 3)
        return false;
    int oxo = 0, ends = 0;
    const vrSet around = HeavyNeighbours(mol, c) - Set1(n);
    for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y)) {
        const int e = ElementOf(mol, y);
        if (mol.GetAtom(y)->GetCharge() != 0)
            return false;
        if (e == 8 && Order(mol, c, y) == 2 && vrNatch(mol, y) == 1)
            ++oxo;
        else if (Order(mol, c, y) == 1 && (e == 7 || e == 8))
            ++ends;
    }
    return oxo == 1 && ends == 1;
}

// The kind of carbon group SNIsGroupedAminoOnRingNitrogen asks for.
enum class RingAminoGroup { Plain, Acyl, Carbamoyl };

// A nitrogen outside rings on a ring nitrogen, with `hydrogens` hydrogens (1 or 0) and one or two
// carbon groups of its own on single bonds, no acyl carbon; with `kind` Acyl, its carbon an
// amide's acyl carbon instead, with Carbamoyl a urea's, carbamate's or carbamic acid's carbonyl.
bool SNIsGroupedAminoOnRingNitrogen(const vrMolecule& mol, int n, int hydrogens,
                                    RingAminoGroup kind = RingAminoGroup::Plain)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
        vrValence(mol, n) != 3 || HydrogenCount(mol, n) != hydrogens)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, n);
    int ringNitrogens = 0, carbons = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (Order(mol, n, x) != 1 || mol.GetAtom(x)->GetCharge() != 0)
            return false;
        if (ElementOf(mol, x) == 7 && vrIsAtomInRing(mol, x) && IsParentHeteroatom(mol, x))
            ++ringNitrogens;
        else if (ElementOf(mol, x) == 6 &&
                 (kind == RingAminoGroup::Acyl ? OpenChainAcylNitrogen(mol, x) == n
                      : kind == RingAminoGroup::Carbamoyl
                      ? IsCarbamoylCarbonOn(mol, x, n)
                      : IsPlainHydrazineCarbon(mol, x, n, 1) && !HasDoubleOxygen(mol, x)))
            ++carbons;
    }
    return heavy.Count() == 3 - hydrogens && ringNitrogens == 1 && carbons == 2 - hydrogens;
}

// An NH on a ring nitrogen with one carbon group of its own on a single bond, no acyl carbon: the
// ring's amine with an N-group ("N-benzyl-4H-1,2,4-triazol-4-amine").
bool SNIsRingNitrogenAmineWithGroup(const vrMolecule& mol, int n) { return SNIsGroupedAminoOnRingNitrogen(mol, n, 1); }

// A nitrogen on a ring nitrogen with two carbon groups of its own on single bonds, no acyl
// carbon: a substituted amino prefix of the ring ("1-(dimethylamino)pyrrolidine-2,5-dione").
bool SNIsDisubstitutedAminoOnRingNitrogen(const vrMolecule& mol, int n)
{
    return SNIsGroupedAminoOnRingNitrogen(mol, n, 0);
}

// An amino group outside rings on a ring phosphorus, its other groups carbons without a multiple
// bond to a heteroatom: the ring's amine, as on a ring carbon ("1,3,2-oxazaphosphinan-2-amine"),
// the phosphorus trivalent or with the oxo or sulfanylidene atom that the ring oxide road cites
// ("... 2-oxide"); and on a trivalent phosphorus of a chain, the phosphane's amine
// ("N,N-diethyl-1,1-diphenylphosphanamine"). The caller asks it only where no group senior to the
// amine stands beside it: the phosphorus parent's amino prefix is not named.
bool SNIsAminoOnPhosphorusParent(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 || vrValence(mol, n) != 3)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, n);
    int phosphorus = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (Order(mol, n, x) != 1 || mol.GetAtom(x)->GetCharge() != 0)
            return false;
        if (ElementOf(mol, x) == 15 && IsParentHeteroatom(mol, x) &&
            (vrIsAtomInRing(mol, x) ||
             (vrValence(mol, x) == 3 && vrNatch(mol, x) + vrNumImplicitHydrogens(mol, x) == 3)))
            ++phosphorus;
        else if (ElementOf(mol, x) != 6 || !IsPlainHydrazineCarbon(mol, x, n, 1))
            return false;
    }
    return phosphorus == 1;
}

// An amide's NH on a ring nitrogen where the finder files the esters that outrank the amide: the
// amide is the ester's amino and oxo prefixes, the NH an amino group whose group is the ring
// ("methyl 4-((1,3-dioxoisoindolin-2-yl)amino)-4-oxobutanoate"), or on the ring its acylamino
// prefix ("2-((2-chloropyridine-3-carbonyl)amino)-1-oxo-1,2-dihydroisoquinoline").
bool SNIsAcylaminoOnRingNitrogenBesideEster(const vrMolecule& mol, int n)
{
    if (!SNEsterGroupsFiled::On())
        return false;
    if (SNIsGroupedAminoOnRingNitrogen(mol, n, 1, RingAminoGroup::Acyl))
        return true;
    // So is the amide's nitrogen with a carbon group of its own: the ring's
    // acyl(alkyl)amino prefix ("4-(acetyl(methyl)amino)").
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
        vrValence(mol, n) != 3 || HydrogenCount(mol, n) != 0)
        return false;
    int ringNitrogens = 0, acyls = 0, carbons = 0;
    const vrSet heavy = HeavyNeighbours(mol, n);
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (Order(mol, n, x) != 1 || mol.GetAtom(x)->GetCharge() != 0)
            return false;
        if (ElementOf(mol, x) == 7 && vrIsAtomInRing(mol, x) && IsParentHeteroatom(mol, x))
            ++ringNitrogens;
        else if (ElementOf(mol, x) == 6 && OpenChainAcylNitrogen(mol, x) == n)
            ++acyls;
        else if (ElementOf(mol, x) == 6 && IsPlainHydrazineCarbon(mol, x, n, 1) && !HasDoubleOxygen(mol, x))
            ++carbons;
    }
    return heavy.Count() == 3 && ringNitrogens == 1 && acyls == 1 && carbons == 1;
}

// The NH of a urea, carbamate or carbamic acid on a ring nitrogen, ring>N-NH-C(=O)-N or -O: an
// amine whose group is the ring's N-yl (the ring's N-amine), cited in the carbamoyl word of the
// prefix that holds it ("((3,5-dimethyl-4H-1,2,4-triazol-4-yl)carbamoyl)amino"), no hydrazine.
bool SNIsCarbamoylNitrogenOnRingNitrogen(const vrMolecule& mol, int n)
{
    return SNIsGroupedAminoOnRingNitrogen(mol, n, 1, RingAminoGroup::Carbamoyl);
}

// The nitrogen of an oxime C=N-OH outside rings whose carbon is a ring atom of a ring with other
// multiple bonds (the oximes that IsOximeNitrogen leaves to the ring's own imine rules); with
// `alkoxy`, of its ether C=N-O-C instead, the oxygen outside rings.
bool SNIsUnsaturatedRingOximeNitrogen(const vrMolecule& mol, int n, bool alkoxy)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
        HydrogenCount(mol, n) != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, n);
    if (heavy.Count() != 2)
        return false;
    int carbons = 0, hydroxy = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) == 6 && Order(mol, n, x) == 2 && vrIsAtomInRing(mol, x) && InUnsaturatedRing(mol, x) &&
            mol.GetAtom(x)->GetCharge() == 0)
            ++carbons;
        else if (ElementOf(mol, x) == 8 && Order(mol, n, x) == 1 && mol.GetAtom(x)->GetCharge() == 0 &&
                 (alkoxy ? SNIsAlkoxyOnNitrogen(mol, n, x) : vrNatch(mol, x) == 1 && HydrogenCount(mol, x) == 1))
            ++hydroxy;
    }
    return carbons == 1 && hydroxy == 1;
}

// The CH carbon of a formamidoxime HO-N=CH-NH-R outside rings, its amino nitrogen carrying one
// carbon group: a (hydroxyimino)methyl group on that amino prefix.
bool SNIsHydroxyiminomethylAminoCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 ||
        HydrogenCount(mol, c) != 1)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    int oxime = 0, amino = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) != 7 || vrIsAtomInRing(mol, x) || mol.GetAtom(x)->GetCharge() != 0)
            return false;
        if (Order(mol, c, x) == 2 && IsOximeNitrogen(mol, x)) {
            ++oxime;
            continue;
        }
        const vrSet around = HeavyNeighbours(mol, x);
        for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
            if (y != c && (ElementOf(mol, y) != 6 || Order(mol, x, y) != 1))
                return false;
        if (Order(mol, c, x) != 1 || vrValence(mol, x) != 3 || HydrogenCount(mol, x) != 1)
            return false;
        ++amino;
    }
    return oxime == 1 && amino == 1 && heavy.Count() == 2;
}

// An uncharged open-chain nitrogen y on nitrogen x whose only other group is a carbon on a double
// bond: the ylidene end of an ylidenehydrazinyl group on x.
static bool IsYlideneNitrogenOfHydrazone(const vrMolecule& mol, int y, int x)
{
    if (vrIsAtomInRing(mol, y) || mol.GetAtom(y)->GetCharge() != 0 || vrValence(mol, y) != 3)
        return false;
    const vrSet around = HeavyNeighbours(mol, y) - Set1(x);
    const int z = around.NextMem(-1);
    return around.Count() == 1 && ElementOf(mol, z) == 6 && Order(mol, y, z) == 2;
}

// A carbon with two nitrogens outside rings on single bonds, each an amine (carbon groups or
// hydrogen on single bonds), an amide's nitrogen (one acyl carbon), the nitrogen of an
// ylideneamino group (one chain carbon on a double bond) or the first nitrogen of an
// ylidenehydrazinyl group. The carbon is a prefix of the senior group, of its amide or of its
// imine ("N-((benzylideneamino)(phenyl)methyl)-1-phenylmethanimine"); two amines alone on it are
// a methanediamine ("ethane-1,1-diamine", "((diaminomethyl)sulfanyl)").
bool SNIsAminalCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    const vrSet heavy = HeavyNeighbours(mol, c);
    int nitrogens = 0, aminium = 0;
    for (int x = heavy.NextMem(-1); x >= 0; x = heavy.NextMem(x)) {
        if (ElementOf(mol, x) != 7)
            continue;
        // One of them may be an aminium nitrogen, the cation's suffix or its azaniumyl prefix
        // ("1-acetamido-N,N-dimethylcyclohexan-1-aminium").
        const bool cation = mol.GetAtom(x)->GetCharge() == 1 && vrValence(mol, x) == 4 && aminium++ == 0;
        if (Order(mol, c, x) != 1 || vrIsAtomInRing(mol, x) ||
            (!cation && (mol.GetAtom(x)->GetCharge() != 0 || vrValence(mol, x) != 3)))
            return false;
        if (cation) {
            const vrSet around = HeavyNeighbours(mol, x);
            for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
                if (ElementOf(mol, y) != 6 || Order(mol, x, y) != 1 || HasDoubleOxygen(mol, y))
                    return false;
            ++nitrogens;
            continue;
        }
        int acyl = 0, ylidene = 0;
        const vrSet around = HeavyNeighbours(mol, x);
        for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y)) {
            if (y == c)
                continue;
            if (ElementOf(mol, y) == 7 && Order(mol, x, y) == 1 && IsYlideneNitrogenOfHydrazone(mol, y, x))
                continue;
            if (ElementOf(mol, y) != 6)
                return false;
            if (Order(mol, x, y) == 2 && !vrIsAtomInRing(mol, y))
                ++ylidene;
            else if (Order(mol, x, y) == 1 && HasDoubleOxygen(mol, y))
                ++acyl;
            else if (Order(mol, x, y) != 1)
                return false;
        }
        if (acyl + ylidene > 1)
            return false;
        ++nitrogens;
    }
    return nitrogens == 2;
}

// An uncharged three-valent ring nitrogen on an imino nitrogen, whose ring is that imino
// prefix's group.
bool SNIsRingNitrogenOfImino(const vrMolecule& mol, int x)
{
    return ElementOf(mol, x) == 7 && vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 &&
        vrValence(mol, x) == 3 && vrNatch(mol, x) == 3;
}

}  // namespace

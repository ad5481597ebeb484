// The carbon-centred amide parents with retained names: urea (isourea, uronium and their
// chalcogen analogues), guanidine and guanidinium, semicarbazide, carbonohydrazide; and ureas, thioureas and
// guanidines carrying groups on their nitrogens, which take the parent's fixed numbering (the
// two amino nitrogens 1 and 3, the imino nitrogen of guanidine 2).

#include "sn_atomHelpers.h"
#include "sn_baseGroupFinder.h"
#include "sn_exception.h"
#include "sn_isotopes.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"
#include "sn_unitSeniority.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrStereoCIP.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The carbon of a bare carbohydrazide group, C(=O)NHNH2, on a carbon: a kind below the carbon
// amides, their hydrazinecarbonyl prefix. One whose nitrogens hold groups may make one unit with
// the parent (an acyl semicarbazide) and is left to the hydrazide's road.
bool SNIsBareHydrazideCarbon(const vrMolecule& mol, int a)
{
    if (!SNIsOpenHydrazideCarbon(mol, a))
        return false;
    for (int k = 0; k < vrNatch(mol, a); ++k)
        if (const int n = vrAatch(mol, a, k); ElementOf(mol, n) == 7) {
            if (snatoms::HeavyNeighbourCount(mol, n) != 2)
                return false;
            const int outer = vrOtherAtom(mol, n, a, nullptr);
            return outer >= 0 && ElementOf(mol, outer) == 7 && snatoms::HeavyNeighbourCount(mol, outer) == 1;
        }
    return false;
}

bool SNCarbonAmideSeniorToHydrazides(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || snatoms::HeavyNeighbourCount(mol, c) != 3)
        return false;
    int terminal = 0, nitrogens = 0, plain = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int e = ElementOf(mol, x);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (e == 1)
            continue;
        if (mol.GetAtom(x)->GetCharge() != 0)
            return false;
        if ((e == 8 || e == 16 || e == 7) && order == 2 && vrNatch(mol, x) == 1)
            ++terminal;
        else if (e == 7 && order == 1 && !vrIsAtomInRing(mol, x) && vrValence(mol, x) == 3) {
            ++nitrogens;
            bool carbonsOnly = true;
            for (int j = 0; j < vrNatch(mol, x); ++j) {
                const int y = vrAatch(mol, x, j);
                carbonsOnly = carbonsOnly && (ElementOf(mol, y) == 6 || ElementOf(mol, y) == 1);
                // A semicarbazone's C=N (or an azo group) beyond: the hydrazone's road.
                if (SNBondOrder(mol, vrBatch(mol, x, j)) != 1)
                    return false;
                for (int i = 0; ElementOf(mol, y) == 7 && i < vrNatch(mol, y); ++i)
                    if (SNBondOrder(mol, vrBatch(mol, y, i)) != 1)
                        return false;
            }
            plain += carbonsOnly ? 1 : 0;
        }
    }
    if (terminal != 1 || nitrogens != 2 || plain == 0)
        return false;
    const vrSet hydrazides = SNCarbohydrazideCarbons(mol);
    if (hydrazides.IsEmpty())
        return false;
    // The atoms within three bonds of the centre.
    vrSet near = vrMakeSet(c);
    for (int step = 0; step < 3; ++step) {
        vrSet next = near;
        for (int a = near.NextMem(-1); a >= 0; a = near.NextMem(a))
            for (int k = 0; k < vrNatch(mol, a); ++k)
                next.SetMem(vrAatch(mol, a, k));
        near = next;
    }
    for (int h = hydrazides.NextMem(-1); h >= 0; h = hydrazides.NextMem(h))
        if (near.IsMem(h) || !SNIsBareHydrazideCarbon(mol, h))
            return false;
    return true;
}

namespace {

using snatoms::ElementOf;
using snatoms::IsSulfonylOnNitrogen;

// What stops this road, for the refusal text.
const char* const kUnsupportedCarbonAmide = "a urea, thiourea, guanidine or semicarbazide with these substituents";
const char* const kUncitedGroupOnCarbonAmide =
    "a group on a urea, thiourea, guanidine or semicarbazide nitrogen that ranks above it or has no prefix name here";
const char* const kGuanidineBondBesideStereo = "a guanidine's C=N configuration beside other stereo elements";
const char* const kTriazeneOnAmideNitrogen = "a triazene on a urea, thiourea or guanidine nitrogen";
const char* const kAzoOnAmideNitrogen = "an azo (N=N) group on a urea, thiourea or guanidine nitrogen";
const char* const kIsothioureaBondBesideStereo = "an isothiourea's C=N configuration beside other stereo elements";

// The descriptor of a C=N to a numbered nitrogen, cited at that nitrogen's locant: "(2<i>Z</i>)-".
std::string LocatedBondMarker(int nitrogenLocant, vrCIPBondType code)
{
    return "(" + std::to_string(nitrogenLocant) + GetBondStereoString(code) + ")-";
}

const char* ChalcogenWord(int element)
{
    switch (element) {
    case 8:
        return "";
    case 16:
        return "thio";
    case 34:
        return "seleno";
    case 52:
        return "telluro";
    default:
        return nullptr;
    }
}

// HN=N-C(=X)-NH2, the dehydro form of semicarbazide (and of aminoguanidine): a carboxamide,
// carbothioamide or carboximidamide of diazene, uncharged; the locant as the namer writes it on
// hydrazine ("hydrazine-1-carboxylate"). Throws for the other chalcogens, whose amide words the
// reader lacks.
bool NameDiazeneCarboxamide(const vrMolecule& mol, int carbon, int chalcogen, int nitrogens, int doubleNitrogen,
                            int charge, std::string& name)
{
    if (charge != 0)
        return false;
    std::string word;
    if (nitrogens == 2 && chalcogen >= 0 && doubleNitrogen < 0) {
        if (SNBondOrder(mol, SNFindBond(mol, carbon, chalcogen)) != 2)
            return false;
        const int element = ElementOf(mol, chalcogen);
        if (element != 8 && element != 16)
            ThrowSNUnsupported(kAzoOnAmideNitrogen);
        word = element == 8 ? "carboxamide" : "carbothioamide";
    } else if (nitrogens == 3 && chalcogen < 0 && doubleNitrogen >= 0) {
        word = "carboximidamide";
    } else {
        return false;
    }
    name = "diazene-1-" + word;
    return true;
}

bool NameUnsubstituted(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty())
        return false;
    // Heavy atoms only: one carbon and its neighbours, nothing beyond a hydrazine nitrogen.
    int carbon = -1, heavy = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetElement() == 1)
            continue;
        ++heavy;
        if (atom->GetMassNumber() != 0 || atom->GetRadical() != 0)
            return false;
        if (atom->GetElement() == 6) {
            if (carbon >= 0)
                return false;
            carbon = a;
        }
    }
    if (carbon < 0 || (heavy != 4 && heavy != 5) || vrNatch(mol, carbon) != 3 || mol.GetAtom(carbon)->GetCharge() != 0)
        return false;
    int nitrogens = 0, doubleNitrogen = -1, chalcogen = -1, charge = 0, hydrazine = -1, hydrazineOrder = 0;
    int bondOrders = 0;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, carbon, k);
        const int order = SNBondOrder(mol, vrBatch(mol, carbon, k));
        const int element = ElementOf(mol, x);
        bondOrders += order;
        if (element == 7) {
            ++nitrogens;
            if (order == 2)
                doubleNitrogen = x;
            // The only heavy atom past the centre may be the hydrazine nitrogen of semicarbazide
            // (or the diazene nitrogen of its dehydro form).
            for (int j = 0; j < vrNatch(mol, x); ++j) {
                const int y = vrAatch(mol, x, j);
                if (y == carbon || ElementOf(mol, y) == 1)
                    continue;
                if (ElementOf(mol, y) != 7 || hydrazine >= 0 || order != 1 || vrNatch(mol, y) != 1)
                    return false;
                hydrazine = y;
                hydrazineOrder = SNBondOrder(mol, vrBatch(mol, x, j));
            }
        } else if (ChalcogenWord(element) && chalcogen < 0 && vrNatch(mol, x) == 1) {
            chalcogen = x;
        } else {
            return false;
        }
    }
    // Every retained name here has a centre without hydrogen and one double bond at it
    // (HC(NH2)2OH is no isourea, HC(NH2)3 no guanidine).
    if (bondOrders != 4)
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        charge += mol.GetAtom(a)->GetCharge();
    // Every atom keeps its standard valence; the one allowed charge sits where the retained
    // cation names put it.
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int element = ElementOf(mol, a);
        const int valence = vrValence(mol, a) - mol.GetAtom(a)->GetCharge();
        if ((element == 7 && valence != 3) || (element != 7 && element != 1 && element != 6 && valence != 2))
            return false;
    }
    if (heavy == 5 && hydrazineOrder == 2)
        return NameDiazeneCarboxamide(mol, carbon, chalcogen, nitrogens, doubleNitrogen, charge, name);
    if (heavy == 5) {
        // Semicarbazide: H2N-NH-C(=X)-NH2, uncharged; its hydrazine is N-N single.
        if (hydrazine < 0 || hydrazineOrder != 1 || nitrogens != 2 || chalcogen < 0 || charge != 0 ||
            doubleNitrogen >= 0 || mol.GetAtom(hydrazine)->GetCharge() != 0)
            return false;
        const bool iso = SNBondOrder(mol, SNFindBond(mol, carbon, chalcogen)) == 1;
        name = std::string(iso ? "iso" : "") + ChalcogenWord(ElementOf(mol, chalcogen)) + "semicarbazide";
        return true;
    }
    if (hydrazine >= 0)
        return false;
    if (nitrogens == 3) {
        if (doubleNitrogen < 0 || charge < 0 || charge > 1)
            ThrowSNException(1013);
        name = charge == 1 ? "guanidinium" : "guanidine";
        return true;
    }
    if (nitrogens != 2 || chalcogen < 0)
        return false;
    // Either the chalcogen or one nitrogen takes the double bond (urea, isourea).
    const bool doubleChalcogen = SNBondOrder(mol, SNFindBond(mol, carbon, chalcogen)) == 2;
    if (doubleChalcogen == (doubleNitrogen >= 0))
        return false;
    if (charge < 0 || charge > 1)
        ThrowSNException(1013);
    const bool iso = !doubleChalcogen && mol.GetAtom(chalcogen)->GetCharge() == 0;
    // Urea protonated on its chalcogen is the uronium cation.
    name =
        std::string(iso ? "iso" : "") + ChalcogenWord(ElementOf(mol, chalcogen)) + (charge == 1 ? "uronium" : "urea");
    return true;
}

// One group on a nitrogen of the parent: its words and the nitrogen it sits on.
struct Prefix {
    std::string alphabetization;
    std::string word;
    int nitrogen;
};

bool IsAcyclicUncharged(const vrMolecule& mol, int a)
{
    return !vrIsAtomInRing(mol, a) && mol.GetAtom(a)->GetCharge() == 0;
}

// A ketone's carbon (its oxo oxygen x, two carbons beside it) or a nitrile's (its nitrogen x):
// classes below the amides, cited as oxo and cyano prefixes of a urea or guanidine.
bool IsOxoOrCyanoBond(const vrMolecule& mol, int a, int x)
{
    if (mol.GetAtom(x)->GetCharge() != 0 || vrNatch(mol, x) != 1)
        return false;
    const int order = SNBondOrder(mol, SNFindBond(mol, a, x));
    if (ElementOf(mol, x) == 7)
        return order == 3;
    if (ElementOf(mol, x) != 8 || order != 2)
        return false;
    int carbons = 0;
    for (int k = 0; k < vrNatch(mol, a); ++k)
        carbons += ElementOf(mol, vrAatch(mol, a, k)) == 6 ? 1 : 0;
    return carbons == 2;
}

bool IsAcylCarbon(const vrMolecule& mol, int c);
bool SNRingNitrogenAcylCarbon(const vrMolecule& mol, int c);
bool IsPlainHydrazoneBond(const vrMolecule& mol, int a, int x);
bool IsAldehydeBond(const vrMolecule& mol, int a, int x);

// An uncharged open-chain nitrogen of an amine or a hydrazine, on single bonds only but a plain
// hydrazone's C=N: its groups' amino, hydrazinyl or ylidenehydrazinyl prefixes rank below an
// ester (an acyl carbon beside it is judged by its own C=O).
bool IsAmineOrHydrazoneNitrogen(const vrMolecule& mol, int a)
{
    if (ElementOf(mol, a) != 7 || !IsAcyclicUncharged(mol, a) || vrValence(mol, a) != 3)
        return false;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int y = vrAatch(mol, a, k);
        const int order = SNBondOrder(mol, vrBatch(mol, a, k));
        if (order != 1 && !(order == 2 && ElementOf(mol, y) == 6 && IsPlainHydrazoneBond(mol, y, a)))
            return false;
    }
    return true;
}

// A group on the parent may hold only what ranks below the amide: no carbon doubly bonded to a
// heteroatom (acids, esters, acyl groups, which would make the molecule an amide of another
// acid or a senior parent) but a ketone's or a nitrile's, no charges but a nitro group's (or a ring
// nitrogen oxide's, see below), no second amide centre. A ring's own C=N, as in pyridine, belongs to the ring's name
// and ranks below the amide. With `ringOxo`, a ring carbon's oxo or thioxo group (a lactam's, named as the ring's
// ketone or thione) is its oxo or thioxo prefix as well. With `ureaChalcogen`, a second urea centre
// whose chalcogen is that element or a junior one (its element number no lower) ranks with the
// parent, which the caller chooses among the centres.
bool IsUreaCentreOfChalcogen(const vrMolecule& mol, int c, int chalcogenAtLeast);

// A hydrazone's C=N from the group carbon a to the open-chain nitrogen x, whose far nitrogen
// holds carbon groups or hydrogen and no acyl or thioacyl group (a hydrazide's), or the azine's
// second C=N: the group's ylidenehydrazinyl or hydrazinylidene prefix, which ranks below the
// carbon amides ("2-(2-benzylidenehydrazinyl)phenyl").
bool IsPlainHydrazoneBond(const vrMolecule& mol, int a, int x)
{
    if (ElementOf(mol, x) != 7 || !IsAcyclicUncharged(mol, x) || vrNatch(mol, x) != 2 ||
        SNBondOrder(mol, SNFindBond(mol, a, x)) != 2)
        return false;
    const int far = vrOtherAtom(mol, x, a, nullptr);
    if (far < 0 || ElementOf(mol, far) != 7 || mol.GetAtom(far)->GetCharge() != 0 ||
        SNBondOrder(mol, SNFindBond(mol, x, far)) != 1)
        return false;
    for (int k = 0; k < vrNatch(mol, far); ++k) {
        const int z = vrAatch(mol, far, k);
        if (z == x || ElementOf(mol, z) == 1)
            continue;
        if (ElementOf(mol, z) != 6)
            return false;
        for (int j = 0; j < vrNatch(mol, z); ++j) {
            const int e = ElementOf(mol, vrAatch(mol, z, j));
            if ((e == 8 || e == 16) && SNBondOrder(mol, vrBatch(mol, z, j)) == 2)
                return false;
        }
    }
    return true;
}

// The C=N of an open-chain oxime or oxime ether on a carbon that holds no other heteroatom (a the
// carbon, x the nitrogen), C=N-OH or C=N-O-C with no acyl carbon on the oxygen: its
// hydroxyimino or alkoxyimino prefix ranks below the amides.
bool IsOximeOrOximeEtherBond(const vrMolecule& mol, int a, int x, bool ringCarbon = false)
{
    if (ElementOf(mol, a) != 6 || (vrIsAtomInRing(mol, a) && !ringCarbon) || ElementOf(mol, x) != 7 ||
        !IsAcyclicUncharged(mol, x) || vrNatch(mol, x) != 2 || SNBondOrder(mol, SNFindBond(mol, a, x)) != 2)
        return false;
    for (int k = 0; k < vrNatch(mol, a); ++k)
        if (const int e = ElementOf(mol, vrAatch(mol, a, k)); vrAatch(mol, a, k) != x && e != 6 && e != 1)
            return false;
    const int o = vrOtherAtom(mol, x, a, nullptr);
    if (o < 0 || ElementOf(mol, o) != 8 || mol.GetAtom(o)->GetCharge() != 0 || vrIsAtomInRing(mol, o) ||
        SNBondOrder(mol, SNFindBond(mol, x, o)) != 1)
        return false;
    if (vrNatch(mol, o) == 1)
        return vrNumImplicitHydrogens(mol, o) == 1;
    const int c = vrOtherAtom(mol, o, x, nullptr);
    return vrNatch(mol, o) == 2 && c >= 0 && ElementOf(mol, c) == 6 && SNBondOrder(mol, SNFindBond(mol, o, c)) == 1 &&
        !IsAcylCarbon(mol, c) && [&] {
            for (int k = 0; k < vrNatch(mol, c); ++k)
                if (SNBondOrder(mol, vrBatch(mol, c, k)) == 2 && ElementOf(mol, vrAatch(mol, c, k)) != 6 &&
                    !vrIsBondInRing(mol, vrBatch(mol, c, k)))
                    return false;
            return true;
        }();
}

// The C=N of an imine whose nitrogen, outside rings, holds a carbon group (a the carbon, x the
// nitrogen), C=N-C, both carbons on carbons or hydrogen alone and the nitrogen's carbon no acyl
// or imidoyl one: its (R-imino)methyl or (R-ylidene)amino prefix ranks below the amides.
bool IsSchiffBaseBond(const vrMolecule& mol, int a, int x)
{
    if (ElementOf(mol, a) != 6 || mol.GetAtom(a)->GetCharge() != 0 || ElementOf(mol, x) != 7 ||
        !IsAcyclicUncharged(mol, x) || vrNatch(mol, x) != 2 || SNBondOrder(mol, SNFindBond(mol, a, x)) != 2)
        return false;
    const int c = vrOtherAtom(mol, x, a, nullptr);
    if (c < 0 || ElementOf(mol, c) != 6 || mol.GetAtom(c)->GetCharge() != 0 ||
        SNBondOrder(mol, SNFindBond(mol, x, c)) != 1)
        return false;
    for (const int end : {a, c})
        for (int k = 0; k < vrNatch(mol, end); ++k) {
            const int y = vrAatch(mol, end, k);
            if (y == x || ElementOf(mol, y) == 1)
                continue;
            if (ElementOf(mol, y) != 6 &&
                (end == a || SNBondOrder(mol, vrBatch(mol, end, k)) != 1 || !vrIsBondInRing(mol, vrBatch(mol, end, k))))
                return false;
        }
    return true;
}

// An imine's or a ring oxime's C=N on a group carbon a, beside ring oxo groups: the imine's
// prefix, or the ring's hydroxyimino or alkoxyimino prefix ("2-(hydroxyimino)cyclohexyl").
bool IsImineOrRingOximeBond(const vrMolecule& mol, int a, int x)
{
    return IsSchiffBaseBond(mol, a, x) || (vrIsAtomInRing(mol, a) && IsOximeOrOximeEtherBond(mol, a, x, true));
}

// The nitrogen of such an imine or of an oxime or oxime ether (on a ring carbon too), or that
// oxime's oxygen: an atom of a prefix below the amides.
bool IsJuniorImineOrOximeAtom(const vrMolecule& mol, int a)
{
    const auto imineNitrogen = [&](int n) {
        for (int k = 0; ElementOf(mol, n) == 7 && k < vrNatch(mol, n); ++k)
            if (const int y = vrAatch(mol, n, k); SNBondOrder(mol, vrBatch(mol, n, k)) == 2)
                return IsSchiffBaseBond(mol, y, n) || IsOximeOrOximeEtherBond(mol, y, n, true);
        return false;
    };
    if (ElementOf(mol, a) == 8)
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (imineNitrogen(vrAatch(mol, a, k)))
                return true;
    return imineNitrogen(a);
}

// An open-chain guanidine carbon, C(=NH)(N)N, its nitrogens uncharged, outside rings and on
// carbons or hydrogen alone.
bool IsOpenGuanidineCentre(const vrMolecule& mol, int c, bool hydrazinyl = false)
{
    if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3)
        return false;
    int imino = 0, amino = 0;
    for (int k = 0; k < 3; ++k) {
        const int n = vrAatch(mol, c, k);
        if (ElementOf(mol, n) != 7 || !IsAcyclicUncharged(mol, n) || vrValence(mol, n) != 3)
            return false;
        for (int j = 0; j < vrNatch(mol, n); ++j)
            if (const int y = vrAatch(mol, n, j); y != c && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1 &&
                !(hydrazinyl && ElementOf(mol, y) == 7 && IsAcyclicUncharged(mol, y) &&
                  SNBondOrder(mol, vrBatch(mol, n, j)) == 1))
                return false;
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        imino += order == 2 && vrNatch(mol, n) == 1 ? 1 : 0;
        amino += order == 1 ? 1 : 0;
    }
    return imino == 1 && amino == 2;
}

// An open-chain urea or thiourea carbon whose nitrogens hold no second nitrogen (no second
// semicarbazide, which the centres' own order ranks): a carbon amide below a semicarbazide.
bool IsPlainUreaCentre(const vrMolecule& mol, int c)
{
    if (!IsUreaCentreOfChalcogen(mol, c, 8))
        return false;
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (const int n = vrAatch(mol, c, k); ElementOf(mol, n) == 7)
            for (int j = 0; j < vrNatch(mol, n); ++j)
                if (ElementOf(mol, vrAatch(mol, n, j)) == 7)
                    return false;
    return true;
}

// An imine's C=NH on an open-chain carbon x whose other arms are carbon or hydrogen (its bare
// imino nitrogen x): a class below the amides, cited as an imino prefix of a urea, guanidine or
// semicarbazide group.
bool IsOpenImineBond(const vrMolecule& mol, int a, int x)
{
    if (ElementOf(mol, a) != 6 || vrIsAtomInRing(mol, a) || ElementOf(mol, x) != 7 || vrNatch(mol, x) != 1 ||
        mol.GetAtom(x)->GetCharge() != 0 || vrNumImplicitHydrogens(mol, x) != 1 ||
        SNBondOrder(mol, SNFindBond(mol, a, x)) != 2 || vrNumImplicitHydrogens(mol, a) + vrNatch(mol, a) != 3)
        return false;
    for (int j = 0; j < vrNatch(mol, a); ++j)
        if (vrAatch(mol, a, j) != x && ElementOf(mol, vrAatch(mol, a, j)) != 6)
            return false;
    return true;
}

// The `ureaChalcogen` of IsJuniorGroup for a guanidine parent: no urea ranks below it, other
// guanidines do.
constexpr int kGuanidineParent = -1;

bool IsJuniorGroup(const vrMolecule& mol, const vrSet& atoms, int hydrazoneNitrogen = -1, bool ringOxo = false,
                   int ureaChalcogen = 0, const vrSet* hydrazoneNitrogens = nullptr)
{
    // Charges only as a nitro group's, which is a prefix, and as a ring nitrogen oxide's where
    // the assembly files those as their rings' oxido prefixes.
    const bool oxidoPrefixes = SNRingNitrogenOxidesAsPrefixes::On();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        if (mol.GetAtom(a)->GetCharge() != 0 && !snatoms::IsChargedNitroAtom(mol, a) &&
            !(oxidoPrefixes && SNIsRingNitrogenOxideAtom(mol, a)))
            return false;
        if (ElementOf(mol, a) != 6)
            continue;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            if (ElementOf(mol, x) == 6 || SNBondOrder(mol, vrBatch(mol, a, k)) == 1)
                continue;
            if (ElementOf(mol, x) == 7 &&
                (mol.GetAtom(x)->GetCharge() == 0 || (oxidoPrefixes && SNIsRingNitrogenOxideAtom(mol, x))) &&
                vrIsBondInRing(mol, vrBatch(mol, a, k)))
                continue;
            // An aldehyde ranks below the carbon amides: its formyl or oxo prefix.
            if (x == hydrazoneNitrogen || (hydrazoneNitrogens && hydrazoneNitrogens->IsMem(x)) ||
                IsOxoOrCyanoBond(mol, a, x) || IsPlainHydrazoneBond(mol, a, x) || IsOximeOrOximeEtherBond(mol, a, x) ||
                IsAldehydeBond(mol, a, x))
                continue;
            if (ringOxo && vrIsAtomInRing(mol, a) && (ElementOf(mol, x) == 8 || ElementOf(mol, x) == 16) &&
                vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
                continue;
            // So is an open-chain carbon's bare imino group ("(iminomethyl)"), an imine's C=N-C
            // and a ring oxime's C=N.
            if (ringOxo && (IsOpenImineBond(mol, a, x) || IsImineOrRingOximeBond(mol, a, x)))
                continue;
            // So is a ring carbon's imino group, an imine ranking below the amides ("4-imino").
            if (ringOxo && vrIsAtomInRing(mol, a) && ElementOf(mol, x) == 7 && vrNatch(mol, x) == 1 &&
                mol.GetAtom(x)->GetCharge() == 0 && vrNumImplicitHydrogens(mol, x) == 1)
                continue;
            // The carbonyl of a ring nitrogen is named as a ketone, the ring's acyl prefix
            // ("4-(piperidine-1-carbonyl)phenyl"), below the urea.
            if (ringOxo && ElementOf(mol, x) == 8 && IsAcylCarbon(mol, a) && SNRingNitrogenAcylCarbon(mol, a))
                continue;
            // A carbohydrazide ranks below the carbon amides: its hydrazinecarbonyl prefix.
            if (ringOxo && ElementOf(mol, x) == 8 && SNIsBareHydrazideCarbon(mol, a))
                continue;
            if (ureaChalcogen > 0 && IsUreaCentreOfChalcogen(mol, a, ureaChalcogen))
                continue;
            // And such a urea's ylidene carbon, the C=N to one of its nitrogens: the group's
            // imino prefix ("((carbamothioylimino)methyl)"), beside stereocentres too
            // ("3-((1E)-(4-((3R,5R)-...)phenyl)methylene)thiourea").
            if (ureaChalcogen > 0 && ElementOf(mol, x) == 7 && IsAcyclicUncharged(mol, x) && vrNatch(mol, x) == 2 &&
                IsUreaCentreOfChalcogen(mol, vrOtherAtom(mol, x, a, nullptr), ureaChalcogen))
                continue;
            // So is a guanidine, the imide analogue, below every chalcogen one: its
            // carbamimidoylamino prefix ("(4-(carbamimidoylamino)phenyl)urea"); beside a guanidine
            // parent, another guanidine is its prefix too.
            if ((ureaChalcogen > 0 || ureaChalcogen == kGuanidineParent) && ElementOf(mol, x) == 7 &&
                IsOpenGuanidineCentre(mol, a, ureaChalcogen == kGuanidineParent))
                continue;
            return false;
        }
    }
    return true;
}

// The prefix of the group that begins at b on the parent's atom n (its bond `bond`), whose atoms
// `checked` must rank below the parent (IsJuniorGroup with `ylidene` and ring oxo groups); throws
// where they do not or the group has no name.
Prefix JuniorGroupPrefix(const vrMolecule& mol, const SNNamedObject& root, int b, int n, int bond, const vrSet& core,
                         const vrSet& checked, int ylidene, int ureaChalcogen = 0)
{
    if (!IsJuniorGroup(mol, checked, ylidene, true, ureaChalcogen))
        ThrowSNUnsupported(kUncitedGroupOnCarbonAmide);
    std::unique_ptr<SNParentSubstituent> group(SNParentHydride::BuildSubstituentFromAtom(&root, b, core, bond));
    const std::string word = group->GetStructureName();
    if (word.empty() || word[0] == '%')
        ThrowSNUnsupported(kUncitedGroupOnCarbonAmide);
    return {group->GetAlphabetizationName(), word, n};
}

// A carbon with a terminal oxo oxygen and otherwise only carbon or hydrogen beside the nitrogen.
bool IsAcylCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c))
        return false;
    int oxo = 0, nitrogens = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++oxo;
        else if (ElementOf(mol, x) == 7 && order == 1)
            ++nitrogens;
        else if (ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1)
            return false;
    }
    return oxo == 1 && nitrogens == 1;
}

// An open-chain urea carbon, C(=X)(N)N with both nitrogens open-chain amino nitrogens, whose
// chalcogen X has an element number of at least `chalcogenAtLeast` (the same or a junior analogue).
bool IsUreaCentreOfChalcogen(const vrMolecule& mol, int c, int chalcogenAtLeast)
{
    if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3)
        return false;
    int nitrogens = 0, chalcogen = 0;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (ElementOf(mol, x) == 7 && order == 1 && IsAcyclicUncharged(mol, x) && vrValence(mol, x) == 3)
            ++nitrogens;
        else if (ChalcogenWord(ElementOf(mol, x)) && order == 2 && vrNatch(mol, x) == 1 &&
                 mol.GetAtom(x)->GetCharge() == 0)
            chalcogen = ElementOf(mol, x);
    }
    return nitrogens == 2 && chalcogen >= chalcogenAtLeast && chalcogen > 0;
}

bool HasCarboxylicAcid(const vrMolecule& mol, const vrSet& atoms)
{
    for (int c = atoms.NextMem(-1); c >= 0; c = atoms.NextMem(c)) {
        if (ElementOf(mol, c) != 6)
            continue;
        int carbonyl = 0, hydroxy = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            if (ElementOf(mol, x) != 8 || mol.GetAtom(x)->GetCharge() != 0)
                continue;
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            carbonyl += order == 2 ? 1 : 0;
            hydroxy += order == 1 && vrNatch(mol, x) == 1 ? 1 : 0;
        }
        if (carbonyl == 1 && hydroxy == 1)
            return true;
    }
    return false;
}

// A carboxylic acid or ester carbon among the atoms: an oxo and a singly bonded oxygen, no
// nitrogen.
bool HasCarboxyOrEster(const vrMolecule& mol, const vrSet& atoms)
{
    for (int c = atoms.NextMem(-1); c >= 0; c = atoms.NextMem(c)) {
        if (ElementOf(mol, c) != 6)
            continue;
        int oxo = 0, single = 0, others = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (ElementOf(mol, x) == 8 && mol.GetAtom(x)->GetCharge() == 0)
                (order == 2 && vrNatch(mol, x) == 1 ? oxo : single) += 1;
            else if (ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1)
                ++others;
        }
        // A lactone is named as its ring's ketone, an oxo prefix below the urea.
        if (oxo == 1 && single == 1 && others == 0 && !vrIsAtomInRing(mol, c))
            return true;
    }
    return false;
}

// Whether the acyl carbon's nitrogen is a ring atom.
bool SNRingNitrogenAcylCarbon(const vrMolecule& mol, int c)
{
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (ElementOf(mol, vrAatch(mol, c, k)) == 7 && vrIsAtomInRing(mol, vrAatch(mol, c, k)))
            return true;
    return false;
}

// Whether the ylidene group on nitrogen 1 of a semicarbazide holds a free acid, an ester or an
// amide, each of which outranks the semicarbazide.
bool SemicarbazoneBesideSeniorGroup(const vrMolecule& mol, const vrSet& core, int n1)
{
    for (int k = 0; k < vrNatch(mol, n1); ++k) {
        const int b = vrAatch(mol, n1, k);
        if (core.IsMem(b) || ElementOf(mol, b) != 6 || SNBondOrder(mol, vrBatch(mol, n1, k)) != 2)
            continue;
        vrSet barrier;
        barrier.SetMem(n1);
        const vrSet group = vrPath_AA(mol, b, barrier);
        if (HasCarboxylicAcid(mol, group) || HasCarboxyOrEster(mol, group))
            return true;
        // The carbonyl of a ring nitrogen is the ring's acyl prefix, no amide that outranks the
        // semicarbazide: the ketone parent left would take the urea carbon ("amino(...)methanone").
        for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
            if (IsAcylCarbon(mol, a) && !SNRingNitrogenAcylCarbon(mol, a))
                return true;
    }
    return false;
}

// Whether the carbon is a semicarbazone's or an acyl semicarbazide's centre whose nitrogen 4
// carries a group with a free carboxylic acid or its ester, which outrank it: the semicarbazide
// is then the acid's (2-ylidenehydrazine-1-carboxamido) prefix.
bool HydrazoneCarboxamidoBesideAcid(const vrMolecule& mol, int c)
{
    int n1 = -1, chalcogen = -1;
    if (!SNHydrazoneCarboxamidoCentre(mol, c, 1, &n1, &chalcogen))
        return false;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int n = vrAatch(mol, c, k);
        const int group = n == chalcogen ? -1 : vrOtherAtom(mol, n, c, nullptr);
        if (group < 0 || ElementOf(mol, group) != 6)
            continue;
        vrSet barrier;
        barrier.SetMem(n);
        const vrSet atoms = vrPath_AA(mol, group, barrier);
        return HasCarboxylicAcid(mol, atoms) || HasCarboxyOrEster(mol, atoms);
    }
    return false;
}

// Whether the semicarbazide on the centre c keeps its nitrogens 1 and 2 bare (hydrogens only, or
// one carbon group on nitrogen 1) while the one group on its nitrogen 4 holds a free carboxylic acid, an ester, an
// amide or an amidine, each of which outranks it: the semicarbazide is that group's
// ((hydrazinecarbonyl)amino) prefix.
bool BareSemicarbazideBesideSeniorGroup(const vrMolecule& mol, int c, const vrSet& core, int n1, int n2, int n4)
{
    // Or one carbon group on nitrogen 1, which the prefix cites ("(2-phenylhydrazine-1-carbothioamido)").
    const bool plainOnN1 = snatoms::HeavyNeighbourCount(mol, n1) == 2 &&
        SNHydrazoneCarboxamidoCentre(mol, c, 1, nullptr, nullptr, true) &&
        !IsAcylCarbon(mol, vrOtherAtom(mol, n1, n2, nullptr));
    if ((snatoms::HeavyNeighbourCount(mol, n1) != 1 && !plainOnN1) || snatoms::HeavyNeighbourCount(mol, n2) != 2 ||
        snatoms::HeavyNeighbourCount(mol, n4) != 2)
        return false;
    const int group = vrOtherAtom(mol, n4, c, nullptr);
    if (group < 0 || ElementOf(mol, group) != 6 || core.IsMem(group))
        return false;
    vrSet barrier;
    barrier.SetMem(n4);
    const vrSet atoms = vrPath_AA(mol, group, barrier);
    if (HasCarboxylicAcid(mol, atoms) || HasCarboxyOrEster(mol, atoms))
        return true;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if ((IsAcylCarbon(mol, a) && !SNRingNitrogenAcylCarbon(mol, a)) || SNIsAcyclicAmidineCarbon(mol, a))
            return true;
    return false;
}

bool ReadSemicarbazideCentre(const vrMolecule& mol, int c, int& chalcogen, int& n1, int& n2, int& n4);

// Whether c is a semicarbazide's centre that BareSemicarbazideBesideSeniorGroup leaves to its
// senior group.
bool SemicarbazideBesideSeniorGroup(const vrMolecule& mol, int c)
{
    int chalcogen = -1, n1 = -1, n2 = -1, n4 = -1;
    if (!ReadSemicarbazideCentre(mol, c, chalcogen, n1, n2, n4))
        return false;
    vrSet core;
    for (const int a : {c, chalcogen, n1, n2, n4})
        core.SetMem(a);
    return BareSemicarbazideBesideSeniorGroup(mol, c, core, n1, n2, n4);
}

// An aldehyde's carbon outside rings (its oxo oxygen x, one carbon beside it): below the
// semicarbazide, its oxo prefix ("1-(2-methyl-1-oxopropan-2-yl)"), and the stand-in the oxime
// road gives a hydroxyimino group.
bool IsAldehydeBond(const vrMolecule& mol, int a, int x)
{
    if (ElementOf(mol, x) != 8 || mol.GetAtom(x)->GetCharge() != 0 || vrNatch(mol, x) != 1 ||
        SNBondOrder(mol, SNFindBond(mol, a, x)) != 2 || vrIsAtomInRing(mol, a))
        return false;
    int carbons = 0, others = 0;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int e = ElementOf(mol, vrAatch(mol, a, k));
        carbons += e == 6 ? 1 : 0;
        others += e != 6 && e != 1 && vrAatch(mol, a, k) != x ? 1 : 0;
    }
    return carbons == 1 && others == 0;
}

// A nitro nitrogen, [N+](=O)[O-] or N(=O)=O, singly bonded to the given nitrogen.
bool IsNitroOnNitrogen(const vrMolecule& mol, int x, int from)
{
    if (ElementOf(mol, x) != 7 || vrIsAtomInRing(mol, x) || SNBondOrder(mol, SNFindBond(mol, x, from)) != 1)
        return false;
    int doubles = 0, oxides = 0, others = 0;
    for (int k = 0; k < vrNatch(mol, x); ++k) {
        const int o = vrAatch(mol, x, k);
        if (o == from)
            continue;
        const int order = SNBondOrder(mol, vrBatch(mol, x, k));
        if (ElementOf(mol, o) != 8 || vrNatch(mol, o) != 1)
            ++others;
        else if (order == 2 && mol.GetAtom(o)->GetCharge() == 0)
            ++doubles;
        else if (order == 1 && mol.GetAtom(o)->GetCharge() == -1)
            ++oxides;
        else
            ++others;
    }
    const int charge = mol.GetAtom(x)->GetCharge();
    return others == 0 && ((charge == 1 && doubles == 1 && oxides == 1) || (charge == 0 && doubles == 2));
}

// A nitrogen x outside rings singly bonded to the parent's nitrogen n that names as an amino-type
// prefix: a hydrazone's N=C to a chain or ring carbon, or two hydroxy groups.
bool IsAminoPrefixNitrogen(const vrMolecule& mol, int x, int n)
{
    if (ElementOf(mol, x) != 7 || vrIsAtomInRing(mol, x) || mol.GetAtom(x)->GetCharge() != 0 ||
        SNBondOrder(mol, SNFindBond(mol, x, n)) != 1 || vrValence(mol, x) != 3)
        return false;
    int ylidene = 0, hydroxy = 0, others = 0;
    for (int k = 0; k < vrNatch(mol, x); ++k) {
        const int y = vrAatch(mol, x, k);
        const int order = SNBondOrder(mol, vrBatch(mol, x, k));
        if (y == n || ElementOf(mol, y) == 1)
            continue;
        if (ElementOf(mol, y) == 6 && order == 2 && mol.GetAtom(y)->GetCharge() == 0)
            ++ylidene;
        else if (ElementOf(mol, y) == 8 && order == 1 && vrNatch(mol, y) == 1 && mol.GetAtom(y)->GetCharge() == 0)
            ++hydroxy;
        else
            ++others;
    }
    return others == 0 && ((ylidene == 1 && hydroxy == 0) || (ylidene == 0 && hydroxy == 2));
}

// Whether c is the carbon of an isothiourea's S-ester, -C(=NH)-S-R, on the nitrogen n: an
// open-chain carbon with an unsubstituted imino group and a sulfur bonded to one carbon.
bool IsCarbamimidothioateCarbonOn(const vrMolecule& mol, int c, int n, int chalcogen = 16)
{
    if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3 ||
        SNBondOrder(mol, SNFindBond(mol, c, n)) != 1)
        return false;
    int imino = 0, sulfur = 0;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        if (x == n || !IsAcyclicUncharged(mol, x))
            continue;
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (ElementOf(mol, x) == 7 && order == 2 && vrNatch(mol, x) == 1)
            ++imino;
        else if (ElementOf(mol, x) == chalcogen && order == 1 && vrNatch(mol, x) == 2 && vrValence(mol, x) == 2 &&
                 ElementOf(mol, vrOtherAtom(mol, x, c, nullptr)) == 6)
            ++sulfur;
    }
    return imino == 1 && sulfur == 1;
}

// Whether c is the carbon of an S-alkyl isothiourea bonded to the nitrogen n by either of its
// C-N bonds: an open-chain carbon with one other nitrogen and a sulfur bonded to one carbon, one
// of its two C-N bonds double.
bool IsIsothioureaEsterCarbonOn(const vrMolecule& mol, int c, int n)
{
    if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3)
        return false;
    int doubles = SNBondOrder(mol, SNFindBond(mol, c, n)) == 2 ? 1 : 0, nitrogens = 0, sulfur = 0;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        if (x == n)
            continue;
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (ElementOf(mol, x) == 7 && IsAcyclicUncharged(mol, x)) {
            ++nitrogens;
            doubles += order == 2 ? 1 : 0;
        } else if (ElementOf(mol, x) == 16 && IsAcyclicUncharged(mol, x) && order == 1 && vrNatch(mol, x) == 2 &&
                   vrValence(mol, x) == 2 && ElementOf(mol, vrOtherAtom(mol, x, c, nullptr)) == 6)
            ++sulfur;
    }
    return doubles == 1 && nitrogens == 1 && sulfur == 1;
}

// Which of the two amino nitrogens is 1: the one with more groups (lowest locants for all
// prefixes together), then the one whose groups come first in the alphabetical citation order;
// alike nitrogens are interchangeable.
int FirstNitrogen(const std::array<int, 2>& free, const std::vector<Prefix>& prefixes)
{
    std::array<int, 2> counts{0, 0};
    std::map<std::pair<std::string, std::string>, std::array<int, 2>> byName;
    for (const Prefix& p : prefixes)
        for (int i = 0; i < 2; ++i)
            if (p.nitrogen == free[static_cast<size_t>(i)]) {
                ++counts[static_cast<size_t>(i)];
                ++byName[{p.alphabetization, p.word}][static_cast<size_t>(i)];
            }
    if (counts[0] != counts[1])
        return counts[0] > counts[1] ? free[0] : free[1];
    for (const auto& [name, perAtom] : byName)
        if (perAtom[0] != perAtom[1])
            return perAtom[0] > perAtom[1] ? free[0] : free[1];
    return free[0];
}

// Whether c is the carbon of a bare carbamimidoyl group, -C(=NH)NH2, on the nitrogen n.
bool IsBareCarbamimidoylOn(const vrMolecule& mol, int c, int n)
{
    if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3)
        return false;
    int imino = 0, amino = 0;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        if (x == n)
            continue;
        if (ElementOf(mol, x) != 7 || !IsAcyclicUncharged(mol, x) || vrNatch(mol, x) != 1)
            return false;
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        imino += order == 2 && vrNumImplicitHydrogens(mol, x) == 1 ? 1 : 0;
        amino += order == 1 && vrNumImplicitHydrogens(mol, x) == 2 ? 1 : 0;
    }
    return imino == 1 && amino == 1 && SNBondOrder(mol, SNFindBond(mol, c, n)) == 1;
}

// Whether c is the carbon of a bare carbamothioyl group, -C(=S)NH2, on the nitrogen n.
bool IsBareCarbamothioylOn(const vrMolecule& mol, int c, int n)
{
    if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3 ||
        SNBondOrder(mol, SNFindBond(mol, c, n)) != 1)
        return false;
    int thioxo = 0, amino = 0;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        if (x == n)
            continue;
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        thioxo += ElementOf(mol, x) == 16 && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0;
        amino += ElementOf(mol, x) == 7 && order == 1 && IsAcyclicUncharged(mol, x) && vrNatch(mol, x) == 1 &&
            vrNumImplicitHydrogens(mol, x) == 2;
    }
    return thioxo == 1 && amino == 1;
}

// "carbamoyl" for a carbon c outside rings on the nitrogen n with a terminal oxo oxygen and an
// NH2, "hydrazinecarbonyl" for one with NH-NH2 in its place; null for any other atom.
const char* CarbamoylOrHydrazinecarbonyl(const vrMolecule& mol, int c, int n)
{
    if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3 ||
        SNBondOrder(mol, SNFindBond(mol, c, n)) != 1)
        return nullptr;
    int oxo = 0, amino = -1;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (x == n)
            continue;
        if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++oxo;
        else if (ElementOf(mol, x) == 7 && order == 1 && IsAcyclicUncharged(mol, x) && vrValence(mol, x) == 3)
            amino = x;
    }
    if (oxo != 1 || amino < 0)
        return nullptr;
    if (vrNatch(mol, amino) == 1)
        return "carbamoyl";
    const int end = vrOtherAtom(mol, amino, c, nullptr);
    if (vrNatch(mol, amino) == 2 && end >= 0 && ElementOf(mol, end) == 7 && IsAcyclicUncharged(mol, end) &&
        vrNatch(mol, end) == 1 && vrValence(mol, end) == 3)
        return "hydrazinecarbonyl";
    return nullptr;
}

// The word of the group that begins at `start` on the atom `from`, cut at `core`, in marks where
// it needs them or holds prefixes of its own ("benzyl", "(azepan-1-yl)"); empty where it reaches
// the core, holds what ranks above the parent (IsJuniorGroup, a ring's oxo group its prefix) or
// has no name.
std::string JuniorGroupWord(const vrMolecule& mol, const SNNamedObject& root, int start, int from, const vrSet& core)
{
    vrSet barrier;
    barrier.SetMem(from);
    if (const vrSet atoms = vrPath_AA(mol, start, barrier);
        atoms.Intersects(core) || !IsJuniorGroup(mol, atoms, -1, true))
        return {};
    std::unique_ptr<SNParentSubstituent> group(
        SNParentHydride::BuildSubstituentFromAtom(&root, start, core, SNFindBond(mol, from, start)));
    const std::string word = group ? group->GetStructureName() : std::string();
    if (word.empty() || word[0] == '%')
        return {};
    const auto* named = dynamic_cast<const SNNamedObject*>(group.get());
    return SNNeedsEnclosing(word) || (named && named->HasSubstituents()) ? "(" + word + ")" : word;
}

// The word of a carbamimidoyl group on the nitrogen n, -C(=NH)-NHR with a carbon group that
// holds nothing senior on its far nitrogen: "N-", the group, then "carbamimidoyl"
// ("N-phenylcarbamimidoyl", "N-(4-chlorophenyl)carbamimidoyl"; N' would be the imino nitrogen),
// or two there ("N,N-dimethylcarbamimidoyl", "N-ethyl-N-methylcarbamimidoyl"). A carbon group on the imino
// nitrogen, the amino one bare, -C(=NR)-NH2, is written with N' ("N'-benzylcarbamimidoyl").
// Empty for any other atom.
std::string SubstitutedCarbamimidoylWord(const vrMolecule& mol, const SNNamedObject& root, int c, int n)
{
    if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3 ||
        SNBondOrder(mol, SNFindBond(mol, c, n)) != 1)
        return {};
    int imino = -1, far = -1, iminoWithGroup = -1, bareAmino = -1;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        if (x == n)
            continue;
        if (ElementOf(mol, x) != 7 || !IsAcyclicUncharged(mol, x))
            return {};
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        const int hydrogens = vrNumImplicitHydrogens(mol, x);
        if (order == 2 && vrNatch(mol, x) == 1 && hydrogens == 1)
            imino = x;
        else if (order == 1 && ((vrNatch(mol, x) == 2 && hydrogens == 1) || (vrNatch(mol, x) == 3 && hydrogens == 0)))
            far = x;
        else if (order == 2 && vrNatch(mol, x) == 2 && hydrogens == 0)
            iminoWithGroup = x;
        else if (order == 1 && vrNatch(mol, x) == 1 && hydrogens == 2)
            bareAmino = x;
    }
    if (iminoWithGroup >= 0 && bareAmino >= 0) {
        const int g = vrOtherAtom(mol, iminoWithGroup, c, nullptr);
        // Beside other stereo elements, the word cites its C=N' descriptor itself, the only one
        // in it ("(<i>E</i>)-<i>N</i>'-nitrocarbamimidoyl").
        const std::string marker = vrStereoCIP::GivesNoDescriptors(mol)
            ? std::string()
            : SNCiteLinkBondStereo(root, SNFindBond(mol, c, iminoWithGroup));
        // A nitro group there ("N'-nitrocarbamimidoyl").
        if (g >= 0 && IsNitroOnNitrogen(mol, g, iminoWithGroup))
            return marker + "<i>N</i>'-nitrocarbamimidoyl";
        if (g < 0 || ElementOf(mol, g) != 6 || SNBondOrder(mol, SNFindBond(mol, iminoWithGroup, g)) != 1)
            return {};
        vrSet core;
        for (const int a : {c, n, iminoWithGroup, bareAmino})
            core.SetMem(a);
        const std::string word = JuniorGroupWord(mol, root, g, iminoWithGroup, core);
        return word.empty() ? std::string() : marker + "<i>N</i>'-" + word + "carbamimidoyl";
    }
    if (imino < 0 || far < 0)
        return {};
    vrSet core;
    for (const int a : {c, n, imino, far})
        core.SetMem(a);
    std::map<std::pair<std::string, std::string>, int> groups;
    for (int k = 0; k < vrNatch(mol, far); ++k) {
        const int g = vrAatch(mol, far, k);
        if (g == c || ElementOf(mol, g) == 1)
            continue;
        vrSet barrier;
        barrier.SetMem(far);
        if (ElementOf(mol, g) != 6 || SNBondOrder(mol, vrBatch(mol, far, k)) != 1 ||
            !IsJuniorGroup(mol, vrPath_AA(mol, g, barrier)) || IsBareCarbamimidoylOn(mol, g, far))
            return {};
        std::unique_ptr<SNParentSubstituent> group(
            SNParentHydride::BuildSubstituentFromAtom(&root, g, core, vrBatch(mol, far, k)));
        const auto* named = dynamic_cast<const SNNamedObject*>(group.get());
        const std::string word = group->GetStructureName();
        if (word.empty() || word[0] == '%')
            return {};
        const bool enclose = SNNeedsEnclosing(word) || (named && named->HasSubstituents());
        ++groups[{group->GetAlphabetizationName(), enclose ? "(" + word + ")" : word}];
    }
    std::string text;
    for (const auto& [key, count] : groups) {
        std::string locants;
        for (int i = 0; i < count; ++i)
            locants += std::string(i ? "," : "") + "<i>N</i>";
        const std::string multiplier = count > 1 && key.second[0] == '('
            ? GetKisMultiplicityPrefix(count)
            : GetMultiplicityPrefix(count, false) + (count > 1 && key.second.rfind("<i>", 0) == 0 ? "-" : "");
        text += (text.empty() ? "" : "-") + locants + "-" + multiplier + key.second;
    }
    return text + "carbamimidoyl";
}

// The word of a guanidine centre c on the nitrogen n whose other nitrogens are a bare imino
// group and a ring nitrogen: that ring's carboximidoyl group ("morpholine-4-carboximidoyl"). Empty
// for any other atom, and where the ring's name is not of that form.
std::string RingCarboximidoylWord(const vrMolecule& mol, int c, int n)
{
    if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3 ||
        SNBondOrder(mol, SNFindBond(mol, c, n)) != 1)
        return {};
    int imino = -1, ringN = -1;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (x == n || ElementOf(mol, x) != 7)
            continue;
        if (order == 2 && IsAcyclicUncharged(mol, x) && vrNatch(mol, x) == 1 && vrNumImplicitHydrogens(mol, x) == 1)
            imino = x;
        else if (order == 1 && vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3)
            ringN = x;
    }
    if (imino < 0 || ringN < 0)
        return {};
    return SNRingNitrogenAcylWord(mol, ringN, c, imino, "-carboximidoyl");
}

// A carboxylate carbon among the atoms: an oxo oxygen and an oxide anion, the anion's parent
// acid outranking the urea as the free acid does.
bool HasCarboxylate(const vrMolecule& mol, const vrSet& atoms)
{
    for (int c = atoms.NextMem(-1); c >= 0; c = atoms.NextMem(c)) {
        if (ElementOf(mol, c) != 6 || mol.GetAtom(c)->GetCharge() != 0)
            continue;
        int oxo = 0, oxide = 0, others = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && order == 2 && mol.GetAtom(x)->GetCharge() == 0)
                ++oxo;
            else if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && order == 1 && mol.GetAtom(x)->GetCharge() == -1)
                ++oxide;
            else if (ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1)
                ++others;
        }
        if (oxo == 1 && oxide == 1 && others == 0)
            return true;
    }
    return false;
}

// Whether a group on a nitrogen of the centre (the core: the centre and its neighbours) holds a
// free carboxylic acid, its anion or an ester apart from the core.
bool SeniorGroupOnNitrogens(const vrMolecule& mol, int centre, const vrSet& core)
{
    for (int n = core.NextMem(-1); n >= 0; n = core.NextMem(n)) {
        if (n == centre || ElementOf(mol, n) != 7)
            continue;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int b = vrAatch(mol, n, k);
            if (b == centre || ElementOf(mol, b) == 1)
                continue;
            vrSet barrier;
            barrier.SetMem(n);
            const vrSet atoms = vrPath_AA(mol, b, barrier);
            if (!atoms.Intersects(core) &&
                (HasCarboxylicAcid(mol, atoms) || HasCarboxyOrEster(mol, atoms) || HasCarboxylate(mol, atoms)))
                return true;
        }
    }
    return false;
}

// The refusal for the group beginning at b on the parent's nitrogen n, which no prefix of this
// road names: the azo, triazene and sulfur links by their kind, the others in the road's text.
std::string NitrogenGroupRefusal(const vrMolecule& mol, int n, int b)
{
    const int order = SNBondOrder(mol, SNFindBond(mol, n, b));
    if (ElementOf(mol, b) == 7 && order == 2)
        return kAzoOnAmideNitrogen;
    if (ElementOf(mol, b) == 7 && order == 1)
        for (int k = 0; k < vrNatch(mol, b); ++k)
            if (const int y = vrAatch(mol, b, k);
                y != n && ElementOf(mol, y) == 7 && SNBondOrder(mol, vrBatch(mol, b, k)) == 2)
                return kTriazeneOnAmideNitrogen;
    if (ElementOf(mol, b) == 16 && order == 2)
        return "a sulfilimine (N=S) on a urea, thiourea or guanidine nitrogen";
    return kUnsupportedCarbonAmide;
}

// Urea, thiourea (and the other chalcogen analogues) and guanidine with groups on their
// nitrogens ("1,3-dimethylurea", "phenylurea", "tetramethylurea", "1,2,3-triphenylguanidine"),
// named on the given centre; `prefixCount` counts the prefixes. False when the molecule is no such
// parent; throws where a group would need another name.
std::string SemicarbazideCarbamoylWord(const vrMolecule& mol, const SNNamedObject& root, int c, int n);

bool NameSubstitutedOn(const vrMolecule& mol, int centre, std::string& name, size_t& prefixCount)
{
    std::vector<int> amino;
    int imino = -1, chalcogen = -1;
    vrSet core;
    core.SetMem(centre);
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, centre, k);
        core.SetMem(x);
        if (ElementOf(mol, x) != 7)
            chalcogen = x;
        else if (SNBondOrder(mol, vrBatch(mol, centre, k)) == 2)
            imino = x;
        else
            amino.push_back(x);
    }
    // A free acid, its anion or an ester on any nitrogen outranks the parent, whatever stands on the other
    // nitrogens: the assembly names the molecule from it with this centre as a prefix
    // ("4-(((methanesulfonyl)carbamoyl)amino)butanoic acid"). Looked at before the groups one by
    // one, since a group this road cannot cite, met first, would refuse the molecule.
    if (SeniorGroupOnNitrogens(mol, centre, core))
        return false;
    // Every nitrogen keeps its standard valence and carries only carbon groups; an acyl group
    // on a nitrogen makes the molecule an amide of its acid (N-carbamoyl...), a heteroatom on it
    // another parent (semicarbazide, hydroxyurea).
    std::vector<Prefix> prefixes;
    std::set<std::string> compound;
    SNNamedObject root(mol, &mol, nullptr);
    for (int n = core.NextMem(-1); n >= 0; n = core.NextMem(n)) {
        if (n == centre || ElementOf(mol, n) != 7)
            continue;
        if (vrValence(mol, n) != 3)
            return false;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int b = vrAatch(mol, n, k);
            if (b == centre)
                continue;
            // A nitro group on a guanidine nitrogen ("1-nitroguanidine").
            if (chalcogen < 0 && IsNitroOnNitrogen(mol, b, n)) {
                prefixes.push_back({"nitro", "nitro", n});
                continue;
            }
            // A hydroxy group on a nitrogen ("hydroxyurea", "2-hydroxyguanidine").
            if (ElementOf(mol, b) == 8 && IsAcyclicUncharged(mol, b) && vrNatch(mol, b) == 1 &&
                SNBondOrder(mol, vrBatch(mol, n, k)) == 1) {
                prefixes.push_back({"hydroxy", "hydroxy", n});
                continue;
            }
            // A guanidine's hydrazone nitrogen is its ylideneamino prefix ("1-(benzylideneamino)guanidine"),
            // a nitrogen with two hydroxy groups its dihydroxyamino prefix.
            if (chalcogen < 0 && IsAminoPrefixNitrogen(mol, b, n)) {
                vrSet barrier;
                barrier.SetMem(n);
                // The ylidene of a ring ketone, a lactam's among them ("(2-oxoindolin-3-ylidene)amino").
                prefixes.push_back(JuniorGroupPrefix(mol, root, b, n, vrBatch(mol, n, k), core,
                                                     vrPath_AA(mol, b, barrier), b, kGuanidineParent));
                // The amino word with groups of its own is a compound prefix.
                compound.insert(prefixes.back().word);
                continue;
            }
            // A bare amino group on a guanidine nitrogen ("1-aminoguanidine"); on a urea it would
            // make a semicarbazide.
            if (chalcogen < 0 && ElementOf(mol, b) == 7 && IsAcyclicUncharged(mol, b) && vrNatch(mol, b) == 1 &&
                vrValence(mol, b) == 3 && SNBondOrder(mol, vrBatch(mol, n, k)) == 1) {
                prefixes.push_back({"amino", "amino", n});
                continue;
            }
            // A ring bonded through its nitrogen ("1-(3,5-dimethyl-4H-1,2,4-triazol-4-yl)-3-phenylurea").
            if (ElementOf(mol, b) == 7 && vrIsAtomInRing(mol, b) && mol.GetAtom(b)->GetCharge() == 0 &&
                vrValence(mol, b) == 3 && SNBondOrder(mol, vrBatch(mol, n, k)) == 1) {
                vrSet barrier;
                barrier.SetMem(n);
                if (!IsJuniorGroup(mol, vrPath_AA(mol, b, barrier), -1, true,
                                   chalcogen >= 0 ? ElementOf(mol, chalcogen) : kGuanidineParent))
                    ThrowSNUnsupported(kUnsupportedCarbonAmide);
                std::unique_ptr<SNParentSubstituent> group(
                    SNParentHydride::BuildSubstituentFromAtom(&root, b, core, vrBatch(mol, n, k)));
                const std::string word = group->GetStructureName();
                if (word.empty() || word[0] == '%')
                    ThrowSNUnsupported(kUnsupportedCarbonAmide);
                prefixes.push_back({group->GetAlphabetizationName(), word, n});
                continue;
            }
            // An ether oxygen on a nitrogen, its carbon group holding nothing senior: its oxy
            // prefix ("1-(benzyloxy)-1-(2-phenylethyl)urea").
            if (ElementOf(mol, b) == 8 && IsAcyclicUncharged(mol, b) && vrNatch(mol, b) == 2 &&
                vrValence(mol, b) == 2 && SNBondOrder(mol, vrBatch(mol, n, k)) == 1) {
                const int carbon = vrOtherAtom(mol, b, n, nullptr);
                vrSet barrier;
                barrier.SetMem(b);
                if (carbon < 0 || ElementOf(mol, carbon) != 6)
                    ThrowSNUnsupported(kUnsupportedCarbonAmide);
                prefixes.push_back(
                    JuniorGroupPrefix(mol, root, b, n, vrBatch(mol, n, k), core, vrPath_AA(mol, carbon, barrier), -1));
                // The contracted alkoxy names are simple prefixes; the others are compound.
                if (const std::string& word = prefixes.back().word;
                    word != "methoxy" && word != "ethoxy" && word != "propoxy" && word != "butoxy" && word != "phenoxy")
                    compound.insert(word);
                continue;
            }
            // A semicarbazone left to the general assembly beside its senior group.
            if (chalcogen >= 0 && ElementOf(mol, b) == 7 && SNBondOrder(mol, vrBatch(mol, n, k)) == 1 &&
                (SemicarbazoneBesideSeniorGroup(mol, core, b) || HydrazoneCarboxamidoBesideAcid(mol, centre)))
                return false;
            // An isothiourea's S-ester on a guanidine's nitrogen outranks it: the guanidine is
            // its carbamimidoyl prefix ("methyl N'-(N'-nitrocarbamimidoyl)carbamimidothioate").
            if (chalcogen < 0 && IsIsothioureaEsterCarbonOn(mol, b, n))
                return false;
            // A sulfilimine, sulfoximine or phosphazene centre on a urea nitrogen is its ylidene
            // prefix with the bonding number ("1-phenyl-3-(1λ4-thiolan-1-ylidene)urea").
            if (chalcogen >= 0 && SNBondOrder(mol, vrBatch(mol, n, k)) == 2 && vrNatch(mol, n) == 2 && [&] {
                    vrSet covered;
                    std::string word;
                    return SNSulfanylideneOnNitrogenWord(mol, b, n, covered, word) ||
                        SNPhosphanylideneOnNitrogenWord(mol, b, n, covered, word) ||
                        (SNIsRingSulfanylideneOnNitrogen(mol, b, n) && [&] {
                               vrSet barrier;
                               barrier.SetMem(n);
                               return IsJuniorGroup(mol, vrPath_AA(mol, b, barrier));
                           }());
                }()) {
                std::unique_ptr<SNParentSubstituent> group(
                    SNParentHydride::BuildSubstituentFromAtom(&root, b, core, vrBatch(mol, n, k)));
                const std::string word = group->GetStructureName();
                if (word.empty() || word[0] == '%')
                    ThrowSNUnsupported(NitrogenGroupRefusal(mol, n, b));
                compound.insert(word);
                prefixes.push_back({group->GetAlphabetizationName(), word, n});
                continue;
            }
            // An imine carbon on a urea nitrogen is its ylidene prefix ("1-propylidenethiourea").
            const bool ylidene = chalcogen >= 0 && SNBondOrder(mol, vrBatch(mol, n, k)) == 2 && vrNatch(mol, n) == 2;
            if (ElementOf(mol, b) != 6 || (SNBondOrder(mol, vrBatch(mol, n, k)) != 1 && !ylidene)) {
                // An acyl group on the same nitrogen makes the molecule an amide of its acid,
                // whichever of the nitrogen's groups the drawing lists first.
                for (int j = 0; j < vrNatch(mol, n); ++j)
                    if (const int c = vrAatch(mol, n, j); c != centre && IsAcylCarbon(mol, c) &&
                        !CarbamoylOrHydrazinecarbonyl(mol, c, n) && !IsBareCarbamothioylOn(mol, c, n) &&
                        !IsBareCarbamimidoylOn(mol, c, n))
                        return false;
                // So is a semicarbazide whose group outranks it, the general assembly citing it
                // as a prefix ("2-(2-methylhydrazine-1-carboxamido)ethanamide").
                if (SemicarbazideBesideSeniorGroup(mol, centre))
                    return false;
                for (int c = 0; c < mol.GetNA(); ++c)
                    if (c != centre && SemicarbazideBesideSeniorGroup(mol, c))
                        return false;
                ThrowSNUnsupported(NitrogenGroupRefusal(mol, n, b));
            }
            // A second thiourea centre with a bare amino group on a thiourea is its carbamothioyl
            // prefix ("1-carbamothioylthiourea").
            if (chalcogen >= 0 && ElementOf(mol, chalcogen) == 16 && IsBareCarbamothioylOn(mol, b, n)) {
                prefixes.push_back({"carbamothioyl", "carbamothioyl", n});
                continue;
            }
            // A second guanidine centre on a nitrogen is its carbamimidoyl prefix
            // ("1-carbamimidoyl-3-phenylguanidine", "carbamimidoylurea"), the groups on its far
            // nitrogen in the word ("1-(phenylcarbamimidoyl)guanidine").
            if (IsBareCarbamimidoylOn(mol, b, n)) {
                prefixes.push_back({"carbamimidoyl", "carbamimidoyl", n});
                continue;
            }
            // A second urea centre with a bare amino group is its carbamoyl prefix ("carbamoylurea").
            if (const char* carbamoyl = CarbamoylOrHydrazinecarbonyl(mol, b, n); chalcogen >= 0 &&
                ElementOf(mol, chalcogen) == 8 && carbamoyl && std::string(carbamoyl) == "carbamoyl") {
                prefixes.push_back({"carbamoyl", "carbamoyl", n});
                continue;
            }
            // A second urea centre with groups on its far nitrogen, its chalcogen the parent's or
            // a junior one, is its substituted carbamoyl prefix ("1-methyl-3-(methylcarbamoyl)urea");
            // of the centres the one whose name cites more prefixes is the parent (NameSubstituted).
            if (chalcogen >= 0 && IsUreaCentreOfChalcogen(mol, b, ElementOf(mol, chalcogen)))
                if (const std::string word = SemicarbazideCarbamoylWord(mol, root, b, n); !word.empty()) {
                    if (word != "carbamothioyl")
                        compound.insert(word);
                    prefixes.push_back({SNLettersOfCompoundPrefix(word), word, n});
                    continue;
                }
            if (const std::string word = SubstitutedCarbamimidoylWord(mol, root, b, n); !word.empty()) {
                compound.insert(word);
                prefixes.push_back({SNLettersOfCompoundPrefix(word), word, n});
                continue;
            }
            // A guanidine centre on a ring nitrogen, its imino nitrogen bare, is that ring's
            // carboximidoyl prefix of a urea ("1-(morpholine-4-carboximidoyl)-3-(prop-2-en-1-yl)thiourea").
            if (const std::string word = chalcogen >= 0 ? RingCarboximidoylWord(mol, b, n) : std::string();
                !word.empty()) {
                compound.insert(word);
                prefixes.push_back({SNLettersOfCompoundPrefix(word), word, n});
                continue;
            }
            // A cyano group on a nitrogen ("2-cyanoguanidine").
            if (vrNatch(mol, b) == 2 && mol.GetAtom(b)->GetCharge() == 0) {
                const int end = vrOtherAtom(mol, b, n, nullptr);
                if (end >= 0 && ElementOf(mol, end) == 7 && vrNatch(mol, end) == 1 &&
                    mol.GetAtom(end)->GetCharge() == 0 && SNBondOrder(mol, SNFindBond(mol, b, end)) == 3) {
                    prefixes.push_back({"cyano", "cyano", n});
                    continue;
                }
            }
            vrSet barrier;
            barrier.SetMem(n);
            const vrSet groupAtoms = vrPath_AA(mol, b, barrier);
            // A free carboxylic acid outranks the urea, which is then its carbamoylamino prefix;
            // an acyl group makes it the N-carbamoyl amide of its acid.
            // So does an amide in the group, which names the molecule with the urea as its
            // carbamoylamino prefix, and an ester. A guanidine is the carbamimidoylamino prefix
            // of such a group.
            bool amide = false;
            for (int a = groupAtoms.NextMem(-1); a >= 0 && !amide; a = groupAtoms.NextMem(a))
                amide = IsAcylCarbon(mol, a) && !SNRingNitrogenAcylCarbon(mol, a) && !SNIsBareHydrazideCarbon(mol, a);
            // A thiourea is the carbamothioylamino prefix of such a group; on the acyl carbon
            // itself it is the N-carbamothioyl group of that amide ("N-(phenylcarbamothioyl)benzamide").
            if (HasCarboxylicAcid(mol, groupAtoms) || IsAcylCarbon(mol, b) || amide ||
                HasCarboxyOrEster(mol, groupAtoms))
                return false;
            // An isothiourea's S-ester on a thiourea's nitrogen outranks it: the thiourea is its
            // carbamothioyl prefix ("methyl N-(phenylcarbamothioyl)carbamimidothioate").
            // So does its O-ester ("methyl N-(phenylcarbamothioyl)carbamimidate"), and the S-ester
            // a urea's carbamoyl prefix ("methyl N-carbamoyl-N'-phenylcarbamimidothioate").
            if (chalcogen >= 0 &&
                (IsCarbamimidothioateCarbonOn(mol, b, n) ||
                 (ElementOf(mol, chalcogen) == 16 && IsCarbamimidothioateCarbonOn(mol, b, n, 8)) ||
                 (ElementOf(mol, chalcogen) == 8 && IsIsothioureaEsterCarbonOn(mol, b, n))))
                return false;
            // A lactam's oxo group is its ring's prefix ("3-(2-oxopyrrolidin-1-yl)propyl"). A ring
            // nitrogen oxide is its ring's oxido prefix once the assembly files it so: the ring
            // oxide road names the molecule again that way.
            if (!IsJuniorGroup(mol, groupAtoms, ylidene ? n : -1, true,
                               chalcogen >= 0 ? ElementOf(mol, chalcogen) : kGuanidineParent)) {
                if (!SNRingNitrogenOxidesAsPrefixes::On() && [&] {
                        for (int a = groupAtoms.NextMem(-1); a >= 0; a = groupAtoms.NextMem(a))
                            if (SNIsRingNitrogenOxideAtom(mol, a))
                                return true;
                        return false;
                    }())
                    return false;
                ThrowSNUnsupported(kUncitedGroupOnCarbonAmide);
            }
            std::unique_ptr<SNParentSubstituent> group(
                SNParentHydride::BuildSubstituentFromAtom(&root, b, core, vrBatch(mol, n, k)));
            const std::string word = group->GetStructureName();
            // A group with prefixes of its own is a compound prefix ("1-(cyanomethyl)urea").
            const auto* named = dynamic_cast<const SNNamedObject*>(group.get());
            if (named && named->HasSubstituents() && !SNNeedsEnclosing(word))
                compound.insert(word);
            prefixes.push_back({group->GetAlphabetizationName(), word, n});
        }
    }
    if (prefixes.empty())
        return false;
    if (amino.size() != 2)
        ThrowSNUnsupported(kUnsupportedCarbonAmide);

    // Locants: the imino nitrogen is 2; of the amino nitrogens, the one FirstNitrogen picks is 1.
    const int first = FirstNitrogen({amino[0], amino[1]}, prefixes);
    std::map<int, int> locant{{first, 1}, {first == amino[0] ? amino[1] : amino[0], 3}};
    if (imino >= 0)
        locant[imino] = 2;
    const int hydrogens = chalcogen >= 0 ? 4 : 5;
    std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
    for (const Prefix& p : prefixes)
        cited[{p.alphabetization, p.word}].push_back(locant.at(p.nitrogen));
    // No locants where they tell nothing: one group on urea, whose hydrogens are all alike, or
    // one kind of group in place of every hydrogen.
    const bool withLocants = !((chalcogen >= 0 && prefixes.size() == 1) ||
                               (cited.size() == 1 && static_cast<int>(prefixes.size()) == hydrogens));
    std::string text;
    for (auto& [key, locants] : cited) {
        const std::string& word = key.second;
        std::sort(locants.begin(), locants.end());
        const bool enclose = SNNeedsEnclosing(word) || compound.count(word) > 0;
        const int count = static_cast<int>(locants.size());
        std::string part;
        if (withLocants) {
            for (size_t i = 0; i < locants.size(); ++i)
                part += (i ? "," : "") + std::to_string(locants[i]);
            part += "-";
        }
        if (count > 1)
            part += enclose ? GetKisMultiplicityPrefix(count)
                            : GetMultiplicityPrefix(count, false) + (word.rfind("<i>", 0) == 0 ? "-" : "");
        part += enclose ? "(" + word + ")" : word;
        if (!text.empty() && withLocants)
            text += "-";
        text += part;
    }
    const std::string parent =
        chalcogen >= 0 ? std::string(ChalcogenWord(ElementOf(mol, chalcogen))) + "urea" : std::string("guanidine");
    name = text + parent;
    // The guanidine's own C=N descriptor: alone in the molecule, the road for one element puts
    // it in front; beside others, whose words cite their own, it takes its imino nitrogen's
    // locant ("(2<i>Z</i>)-1-(((<i>E</i>)-...ethylidene)amino)-2-hydroxyguanidine").
    if (imino >= 0 && SNHasStereoDescriptors(root) && SNLoneStereoMarker(mol).empty()) {
        const vrCIPBondType code = root.GetOrigCIP().GetBondStereo(SNFindBond(mol, centre, imino), true);
        if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) {
            name = LocatedBondMarker(locant.at(imino), code) + name;
            if (!SNNameCitesEveryDescriptor(mol, name))
                ThrowSNUnsupported(kGuanidineBondBesideStereo);
        }
    }
    prefixCount = prefixes.size();
    return true;
}

// The centres of NameSubstitutedOn: an acyclic carbon with two amino nitrogens and a doubly
// bonded terminal chalcogen, or three nitrogens, one of them doubly bonded. Of several, the
// urea centre is the parent before a guanidine one, then the centre with the most prefixes, the
// others being its carbamimidoyl prefixes ("1-carbamimidoyl-3-phenylguanidine"); where none
// names the molecule, the first centre gives the answer or the refusal.
bool NameSubstituted(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    std::vector<int> centres;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3)
            continue;
        int nitrogens = 0, doubles = 0, chalcogens = 0;
        for (int k = 0; k < 3; ++k) {
            const int x = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            doubles += order == 2 ? 1 : 0;
            if (order > 2 || !IsAcyclicUncharged(mol, x))
                break;
            if (ElementOf(mol, x) == 7)
                ++nitrogens;
            else if (ChalcogenWord(ElementOf(mol, x)) && order == 2 && vrNatch(mol, x) == 1)
                ++chalcogens;
        }
        if (doubles == 1 && ((nitrogens == 2 && chalcogens == 1) || nitrogens == 3))
            centres.push_back(c);
    }
    if (centres.empty())
        return false;
    size_t cited = 0;
    if (centres.size() == 1)
        return NameSubstitutedOn(mol, centres.front(), name, cited);
    // Alike centres apart from each other call for one multiplied parent (NameAlikeNLinkedCentres
    // names those it can before this road); where its link has no name, one of them is the parent
    // and the others its prefixes, as for any centres.
    // The element of a urea centre's chalcogen; 0 for a guanidine.
    auto chalcogenOf = [&](int c) {
        for (int k = 0; k < 3; ++k)
            if (ElementOf(mol, vrAatch(mol, c, k)) != 7)
                return ElementOf(mol, vrAatch(mol, c, k));
        return 0;
    };
    std::string best;
    bool bestUrea = false;
    int bestChalcogen = 0;
    size_t bestCited = 0;
    for (int c : centres) {
        std::string candidate;
        try {
            if (!NameSubstitutedOn(mol, c, candidate, cited))
                continue;
        } catch (const SNException&) {
            // This centre cannot be the parent; another may be, and the first one's refusal
            // stands where none is.
            continue;
        }
        const int element = chalcogenOf(c);
        const bool urea = element != 0;
        // A urea before its chalcogen analogues (the oxygen amide is the senior class); of
        // centres alike in kind and count, the name that comes first alphabetically, so that
        // the atom order does not choose.
        const bool alike = urea == bestUrea && element == bestChalcogen;
        if (best.empty() || (urea && !bestUrea) || (urea == bestUrea && element < bestChalcogen) ||
            (alike && cited > bestCited) || (alike && cited == bestCited && candidate < best)) {
            best = candidate;
            bestUrea = urea;
            bestChalcogen = element;
            bestCited = cited;
        }
    }
    if (!best.empty()) {
        name = best;
        return true;
    }
    return NameSubstitutedOn(mol, centres.front(), name, cited);
}

// The sulfonyl word of an open-chain sulfonyl sulfur s on nitrogen n with one carbon group,
// named from its sulfonic acid ("benzenesulfonyl"); empty where it is no such group or its acid
// has a senior group of its own.
std::string SulfonylWordOn(const vrMolecule& mol, int s, int n)
{
    if (vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 || vrNatch(mol, s) != 4)
        return {};
    int oxo = 0, carbons = 0;
    for (int k = 0; k < vrNatch(mol, s); ++k) {
        const int x = vrAatch(mol, s, k);
        const int order = SNBondOrder(mol, vrBatch(mol, s, k));
        if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++oxo;
        else if (ElementOf(mol, x) == 6 && order == 1)
            ++carbons;
        else if (x != n)
            return {};
    }
    if (oxo != 2 || carbons != 1)
        return {};
    vrSet barrier;
    barrier.SetMem(n);
    vrSet acidAtoms = vrPath_AA(mol, s, barrier);
    acidAtoms.SetMem(n);
    std::string acid;
    std::vector<int> toAcid;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, acidAtoms, {{n, 8}}, &toAcid);
    if (!SNNameSulfurAcidAt(*copy, toAcid[static_cast<size_t>(s)], acid) || !snatoms::EndsWith(acid, "sulfonic acid"))
        return {};
    return acid.substr(0, acid.size() - std::string("ic acid").size()) + "yl";
}

// The nitrogen beyond nitrogen y of the centre c (a hydrazine's other nitrogen): -1 where there
// is none, -2 where there are several.
int HydrazineEnd(const vrMolecule& mol, int y, int c)
{
    int end = -1, count = 0;
    for (int k = 0; k < vrNatch(mol, y); ++k) {
        const int z = vrAatch(mol, y, k);
        if (z != c && ElementOf(mol, z) == 7) {
            end = z;
            ++count;
        }
    }
    return count == 1 ? end : count == 0 ? -1 : -2;
}

// An oxime C=N-OH outside rings on the carbon c of a hydrazone's ylidene group: its hydroxyimino
// prefix ("1-(3-(hydroxyimino)butan-2-ylidene)thiosemicarbazide").
bool IsHydroxyiminoOnHydrazoneGroup(const vrMolecule& mol, int c, int y)
{
    if (ElementOf(mol, y) != 7 || !IsAcyclicUncharged(mol, y) || vrNatch(mol, y) != 2 ||
        SNBondOrder(mol, SNFindBond(mol, c, y)) != 2)
        return false;
    const int o = vrOtherAtom(mol, y, c, nullptr);
    return o >= 0 && ElementOf(mol, o) == 8 && IsAcyclicUncharged(mol, o) && vrNatch(mol, o) == 1 &&
        vrNumImplicitHydrogens(mol, o) == 1;
}

// The open-chain carbon c of a carbamoyl or carbamothioyl group on the nitrogen n: its terminal
// oxygen or sulfur and its far nitrogen, an open-chain amine nitrogen (with `ringFar`, a ring's
// nitrogen: the ring's carbonyl or carbothioyl group); false for any other atom.
bool ReadCarbamoylOn(const vrMolecule& mol, int c, int n, int& chalcogen, int& far, bool ringFar = false)
{
    if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3 ||
        SNBondOrder(mol, SNFindBond(mol, c, n)) != 1)
        return false;
    chalcogen = far = -1;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (x == n)
            continue;
        if ((ElementOf(mol, x) == 8 || ElementOf(mol, x) == 16) && order == 2 && vrNatch(mol, x) == 1 &&
            mol.GetAtom(x)->GetCharge() == 0)
            chalcogen = x;
        else if (ElementOf(mol, x) == 7 && order == 1 && vrIsAtomInRing(mol, x) == ringFar &&
                 mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3)
            far = x;
    }
    return chalcogen >= 0 && far >= 0;
}

// The word of a carbamoyl or carbamothioyl group on the nitrogen n of a semicarbazide whose
// far nitrogen carries carbon groups, or whose sulfur makes it the thio analogue: the groups on
// that nitrogen, then the acyl word ("methylcarbamothioyl", "(cyclohexylcarbamoyl)",
// "carbamothioyl", "dimethylcarbamoyl", "ethyl(methyl)carbamothioyl"). Empty for any other atom.
std::string SemicarbazideCarbamoylWord(const vrMolecule& mol, const SNNamedObject& root, int c, int n)
{
    int chalcogen = -1, far = -1;
    if (!ReadCarbamoylOn(mol, c, n, chalcogen, far))
        return {};
    vrSet core;
    for (const int a : {c, n, chalcogen, far})
        core.SetMem(a);
    std::vector<std::pair<std::string, std::string>> groups;  // alphabetization, word
    for (int k = 0; k < vrNatch(mol, far); ++k) {
        const int g = vrAatch(mol, far, k);
        if (g == c || ElementOf(mol, g) == 1)
            continue;
        vrSet barrier;
        barrier.SetMem(far);
        const vrSet groupAtoms = vrPath_AA(mol, g, barrier);
        if (ElementOf(mol, g) != 6 || SNBondOrder(mol, vrBatch(mol, far, k)) != 1 || groupAtoms.Intersects(core) ||
            !IsJuniorGroup(mol, groupAtoms, -1, true))
            return {};
        std::unique_ptr<SNParentSubstituent> group(
            SNParentHydride::BuildSubstituentFromAtom(&root, g, core, vrBatch(mol, far, k)));
        const auto* named = dynamic_cast<const SNNamedObject*>(group.get());
        const std::string text = group->GetStructureName();
        if (text.empty() || text[0] == '%')
            return {};
        const bool enclose = SNNeedsEnclosing(text) || (named && named->HasSubstituents());
        groups.emplace_back(group->GetAlphabetizationName(), enclose ? "(" + text + ")" : text);
    }
    const std::string acyl = ElementOf(mol, chalcogen) == 16 ? "carbamothioyl" : "carbamoyl";
    // The bare oxygen group is the carbamoyl prefix of the caller's own.
    if (groups.empty())
        return acyl == "carbamoyl" ? std::string() : acyl;
    // Unlike groups in alphabetical order, the later ones enclosed ("cyclohexyl(methyl)carbamoyl").
    if (groups.size() == 2 && groups[0] != groups[1]) {
        std::sort(groups.begin(), groups.end());
        const std::string& second = groups[1].second;
        return groups[0].second + (second[0] == '(' ? second : "(" + second + ")") + acyl;
    }
    const std::string& g = groups[0].second;
    if (groups.size() == 1)
        return g + acyl;
    return (g[0] == '(' ? GetKisMultiplicityPrefix(2) : GetMultiplicityPrefix(2, false)) + g + acyl;
}

// The word of a carbamoyl group on the nitrogen n whose far nitrogen carries one saturated ring
// nitrogen, C(=O)-NH-N<ring, its ring holding nothing senior: "((azepan-1-yl)carbamoyl)". Empty
// for any other atom.
std::string RingNitrogenCarbamoylWord(const vrMolecule& mol, const SNNamedObject& root, int c, int n)
{
    int oxo = -1, far = -1;
    if (!ReadCarbamoylOn(mol, c, n, oxo, far) || ElementOf(mol, oxo) != 8 || vrNatch(mol, far) != 2 ||
        vrNumImplicitHydrogens(mol, far) != 1)
        return {};
    const int ringN = vrOtherAtom(mol, far, c, nullptr);
    if (ringN < 0 || ElementOf(mol, ringN) != 7 || !vrIsAtomInRing(mol, ringN) ||
        mol.GetAtom(ringN)->GetCharge() != 0 || vrValence(mol, ringN) != 3 ||
        SNBondOrder(mol, SNFindBond(mol, far, ringN)) != 1)
        return {};
    vrSet core;
    for (const int a : {c, n, oxo, far})
        core.SetMem(a);
    const std::string word = JuniorGroupWord(mol, root, ringN, far, core);
    return word.empty() ? std::string() : word + "carbamoyl";
}

// The word of a ring nitrogen's carbonyl or carbothioyl group c on the nitrogen n of a
// hydrazide-type parent, its ring holding groups junior to the parent only: the ring's acyl
// prefix, a carbamic acid's acyl group ("piperidine-1-carbothioyl", "morpholine-4-carbonyl").
// Empty for any other atom.
std::string RingNitrogenAcylWordOn(const vrMolecule& mol, int c, int n, const vrSet& core)
{
    int chalcogen = -1, ringN = -1;
    if (!ReadCarbamoylOn(mol, c, n, chalcogen, ringN, true))
        return {};
    vrSet stop;
    stop.SetMem(c);
    const vrSet ringSide = vrPath_AA(mol, ringN, stop);
    if (ringSide.Intersects(core) || !IsJuniorGroup(mol, ringSide, -1, true))
        return {};
    const std::string word = SNRingNitrogenAcylWord(
        mol, ringN, c, chalcogen, ElementOf(mol, chalcogen) == 16 ? "-carbothioyl" : "-carbonyl", nullptr, nullptr);
    if (word.empty() || word[0] == '%' || word[0] == '(')
        return {};
    return word;
}

// A hydrazone's C=N from the group carbon a to the open-chain nitrogen x whose far nitrogen is
// the hydrazine end of one of `prefixCentres`: a junior semicarbazone the group's name cites
// ("((2-carbamothioylhydrazinylidene)methyl)").
bool IsPrefixSemicarbazoneBond(const vrMolecule& mol, int a, int x, const vrSet* prefixCentres)
{
    if (!prefixCentres || ElementOf(mol, x) != 7 || !IsAcyclicUncharged(mol, x) || vrNatch(mol, x) != 2 ||
        SNBondOrder(mol, SNFindBond(mol, a, x)) != 2)
        return false;
    const int far = vrOtherAtom(mol, x, a, nullptr);
    if (far < 0 || ElementOf(mol, far) != 7 || SNBondOrder(mol, SNFindBond(mol, x, far)) != 1)
        return false;
    for (int k = 0; k < vrNatch(mol, far); ++k)
        if (prefixCentres->IsMem(vrAatch(mol, far, k)))
            return true;
    return false;
}

// A ring carbon's imino group, =NH or =N-R on a carbon, outside the ring: an imine, ranking below
// the amides, the ring's imino prefix ("5-imino-4,5-dihydro-1H-tetrazol-1-yl", "(phenylimino)").
bool IsRingImineBond(const vrMolecule& mol, int a, int x)
{
    if (!vrIsAtomInRing(mol, a) || ElementOf(mol, x) != 7 || !IsAcyclicUncharged(mol, x) || vrValence(mol, x) != 3 ||
        SNBondOrder(mol, SNFindBond(mol, a, x)) != 2)
        return false;
    for (int k = 0; k < vrNatch(mol, x); ++k)
        if (const int y = vrAatch(mol, x, k);
            y != a && ElementOf(mol, y) != 1 && (ElementOf(mol, y) != 6 || SNBondOrder(mol, vrBatch(mol, x, k)) != 1))
            return false;
    return true;
}

// The carbon groups on the numbered nitrogens of a hydrazide-type parent (semicarbazide,
// carbonohydrazide), each with the nitrogen it sits on; a double bond only from the nitrogens
// that may carry an ylidene group (a hydrazone's carbonyl compound), to a chain or ring carbon
// ("cyclohexylidene", "2-oxoindolin-3-ylidene"). The centres of `prefixCentres` are junior
// semicarbazides in the groups, which their names cite. Throws where a group would need another
// name.
std::vector<Prefix> HydrazideNitrogenGroups(const vrMolecule& mol, const vrSet& core, const std::vector<int>& nitrogens,
                                            const std::vector<int>& ylideneNitrogens, int acylNitrogen = -1,
                                            bool* carbamoylWords = nullptr, const vrSet* prefixCentres = nullptr)
{
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<Prefix> prefixes;
    for (const int n : nitrogens)
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int b = vrAatch(mol, n, k);
            const int order = SNBondOrder(mol, vrBatch(mol, n, k));
            if (core.IsMem(b) || ElementOf(mol, b) == 1)
                continue;
            // A second carbonyl centre there with a bare amino or hydrazinyl group: its carbamoyl or
            // hydrazinecarbonyl prefix ("4-carbamoylsemicarbazide", "1,5-dicarbamoylcarbonohydrazide").
            if (const char* word = CarbamoylOrHydrazinecarbonyl(mol, b, n)) {
                const std::string cited = std::string(word) == "carbamoyl" ? word : "(" + std::string(word) + ")";
                prefixes.push_back({word, cited, n});
                continue;
            }
            // A second centre with groups on its far nitrogen, or a thio one beside an oxygen
            // parent: its carbamoyl or carbamothioyl word ("1-(methylcarbamothioyl)thiosemicarbazide").
            if (carbamoylWords) {
                if (const std::string word = SemicarbazideCarbamoylWord(mol, root, b, n); !word.empty()) {
                    const std::string cited = word == "carbamothioyl" ? word : "(" + word + ")";
                    prefixes.push_back({SNLettersOfCompoundPrefix(word), cited, n});
                    *carbamoylWords = true;
                    continue;
                }
            }
            // A guanidine there ranks below the parent, a carbonic acid's amide: its carbamimidoyl
            // prefix ("4-carbamimidoyl-1-propylidenesemicarbazide").
            if (n != acylNitrogen && IsBareCarbamimidoylOn(mol, b, n)) {
                prefixes.push_back({"carbamimidoyl", "carbamimidoyl", n});
                continue;
            }
            if (n != acylNitrogen) {
                if (const std::string word = SubstitutedCarbamimidoylWord(mol, root, b, n); !word.empty()) {
                    prefixes.push_back({SNLettersOfCompoundPrefix(word), "(" + word + ")", n});
                    continue;
                }
            }
            // A ring nitrogen's carbonyl or carbothioyl group is the ring's acyl prefix
            // ("1-(methylcarbamothioyl)-4-(piperidine-1-carbothioyl)semicarbazide").
            if (const std::string word = RingNitrogenAcylWordOn(mol, b, n, core); !word.empty()) {
                prefixes.push_back({SNLettersOfCompoundPrefix(word), "(" + word + ")", n});
                continue;
            }
            // A sulfonyl group there makes a sulfonohydrazide, which ranks below the parent too:
            // its sulfonyl prefix ("1-(benzenesulfonyl)thiosemicarbazide").
            if (n == acylNitrogen && ElementOf(mol, b) == 16) {
                if (const std::string word = SulfonylWordOn(mol, b, n); !word.empty()) {
                    prefixes.push_back({SNLettersOfCompoundPrefix(word), "(" + word + ")", n});
                    continue;
                }
            }
            // An acyl group there makes a hydrazide, which ranks below the parent: an acyl prefix.
            if (n == acylNitrogen && IsAcylCarbon(mol, b)) {
                const std::string word = SNAcylWord(mol, b, n);
                prefixes.push_back({SNLettersOfCompoundPrefix(word), word, n});
                continue;
            }
            const bool ylidene =
                std::find(ylideneNitrogens.begin(), ylideneNitrogens.end(), n) != ylideneNitrogens.end();
            // An N=N on the hydrazine's nitrogen makes a triazene chain.
            if (ElementOf(mol, b) == 7 && order == 2)
                ThrowSNUnsupported(kTriazeneOnAmideNitrogen);
            if (ElementOf(mol, b) != 6 || order > 2 || (order == 2 && !ylidene))
                ThrowSNUnsupported(kUnsupportedCarbonAmide);
            // No multiple bond from a group carbon to a heteroatom but the ring's own and the
            // hydrazone's C=N.
            vrSet barrier;
            barrier.SetMem(n);
            const vrSet groupAtoms = vrPath_AA(mol, b, barrier);
            for (int a = groupAtoms.NextMem(-1); a >= 0; a = groupAtoms.NextMem(a)) {
                // Charges only as a nitro group's.
                if (const int q = mol.GetAtom(a)->GetCharge(); q != 0) {
                    bool partner = false;
                    for (int j = 0; j < vrNatch(mol, a); ++j) {
                        const int y = vrAatch(mol, a, j);
                        partner = partner ||
                            (mol.GetAtom(y)->GetCharge() == -q && ElementOf(mol, q > 0 ? a : y) == 7 &&
                             ElementOf(mol, q > 0 ? y : a) == 8);
                    }
                    if (!partner)
                        ThrowSNUnsupported(kUnsupportedCarbonAmide);
                }
                if (ElementOf(mol, a) != 6 || (prefixCentres && prefixCentres->IsMem(a)))
                    continue;
                for (int j = 0; j < vrNatch(mol, a); ++j) {
                    const int y = vrAatch(mol, a, j);
                    // A ring's oxo or thioxo group, as in a lactam or a cyclic thiourea, is the
                    // ring's prefix.
                    const bool ringOxo = vrIsAtomInRing(mol, a) &&
                        (ElementOf(mol, y) == 8 || ElementOf(mol, y) == 16) && vrNatch(mol, y) == 1 &&
                        mol.GetAtom(y)->GetCharge() == 0;
                    // The carbonyl of a ring nitrogen ranks below the parent too (the ring's acyl
                    // prefix, "(4-methylpiperidine-1-carbonyl)"), the ketone it would be named as.
                    const bool ringNitrogenAcyl =
                        ElementOf(mol, y) == 8 && IsAcylCarbon(mol, a) && SNRingNitrogenAcylCarbon(mol, a);
                    if (ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1 && y != n && !IsParentHeteroatom(mol, y) &&
                        SNBondOrder(mol, vrBatch(mol, a, j)) != 1 && !IsOxoOrCyanoBond(mol, a, y) && !ringOxo &&
                        !ringNitrogenAcyl && !IsRingImineBond(mol, a, y) &&
                        !IsHydroxyiminoOnHydrazoneGroup(mol, a, y) && !IsAldehydeBond(mol, a, y) &&
                        !IsPlainHydrazoneBond(mol, a, y) && !IsOpenImineBond(mol, a, y) &&
                        !IsImineOrRingOximeBond(mol, a, y) && !IsOximeOrOximeEtherBond(mol, a, y) &&
                        !IsPrefixSemicarbazoneBond(mol, a, y, prefixCentres) &&
                        !(ElementOf(mol, y) == 8 && SNIsBareHydrazideCarbon(mol, a)) &&
                        !(a != b && (IsPlainUreaCentre(mol, a) || IsOpenGuanidineCentre(mol, a))))
                        ThrowSNUnsupported(kUncitedGroupOnCarbonAmide);
                }
            }
            std::unique_ptr<SNParentSubstituent> group(
                SNParentHydride::BuildSubstituentFromAtom(&root, b, core, vrBatch(mol, n, k)));
            const auto* named = dynamic_cast<const SNNamedObject*>(group.get());
            std::string word = group->GetStructureName();
            if (SNNeedsEnclosing(word) || (named && named->HasSubstituents()))
                word = "(" + word + ")";
            prefixes.push_back({group->GetAlphabetizationName(), word, n});
        }
    return prefixes;
}

// The prefixes of a hydrazide-type parent in alphabetical order, each with all its locants.
std::string HydrazidePrefixText(const std::vector<Prefix>& prefixes, const std::map<int, int>& locant)
{
    std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
    for (const Prefix& p : prefixes)
        cited[{p.alphabetization, p.word}].push_back(locant.at(p.nitrogen));
    return SNCiteNumberedPrefixes(cited);
}

// The centre of a semicarbazide or carbonohydrazide: an acyclic carbon with a doubly bonded
// terminal chalcogen and two singly bonded acyclic nitrogens; false for any other atom.
bool ReadHydrazideCentre(const vrMolecule& mol, int c, int& chalcogen, std::vector<int>& nitrogens)
{
    if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3)
        return false;
    chalcogen = -1;
    nitrogens.clear();
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (ElementOf(mol, x) == 7 && order == 1 && IsAcyclicUncharged(mol, x))
            nitrogens.push_back(x);
        else if (ChalcogenWord(ElementOf(mol, x)) && order == 2 && vrNatch(mol, x) == 1 &&
                 mol.GetAtom(x)->GetCharge() == 0)
            chalcogen = x;
    }
    return chalcogen >= 0 && nitrogens.size() == 2;
}

// The centre c of a semicarbazide, H2N(1)-NH(2)-C(3)(=X)-NH2(4): its chalcogen and its numbered
// nitrogens; false for any other atom.
bool ReadSemicarbazideCentre(const vrMolecule& mol, int c, int& chalcogen, int& n1, int& n2, int& n4)
{
    std::vector<int> nitrogens;
    if (!ReadHydrazideCentre(mol, c, chalcogen, nitrogens))
        return false;
    const int e0 = HydrazineEnd(mol, nitrogens[0], c), e1 = HydrazineEnd(mol, nitrogens[1], c);
    if ((e0 >= 0) == (e1 >= 0) || e0 == -2 || e1 == -2)
        return false;
    n2 = e0 >= 0 ? nitrogens[0] : nitrogens[1];
    n1 = e0 >= 0 ? e0 : e1;
    n4 = e0 >= 0 ? nitrogens[1] : nitrogens[0];
    return true;
}

// One name of NameSubstitutedSemicarbazide, with what chooses between centres.
struct SemicarbazideCandidate {
    std::string name;
    bool carbamoylWords = false;  // a second centre cited as its carbamoyl or carbamothioyl word
    int chalcogen = 8;
    std::vector<int> locants;
};

// Whether a is the better of two names of one molecule on different centres: the one citing no
// second centre's word (as the bare carbamoyl prefix was always written), then the oxygen parent
// before its chalcogen analogues, then more prefixes, lower locants, and the name first in order,
// so that the atom order does not choose.
bool BetterSemicarbazide(const SemicarbazideCandidate& a, const SemicarbazideCandidate& b)
{
    if (a.carbamoylWords != b.carbamoylWords)
        return !a.carbamoylWords;
    if (a.chalcogen != b.chalcogen)
        return a.chalcogen < b.chalcogen;
    if (a.locants.size() != b.locants.size())
        return a.locants.size() > b.locants.size();
    if (a.locants != b.locants)
        return a.locants < b.locants;
    return a.name < b.name;
}

// The nitrogen double bonded to n1 outside rings, uncharged, with one carbon beyond it: the far
// end of a triazene R-N=N-NH- on a semicarbazide centre's nitrogen 2; -1 where there is none.
int TriazeneEndOn(const vrMolecule& mol, int n1, int n2)
{
    for (int k = 0; k < vrNatch(mol, n1); ++k) {
        const int n3 = vrAatch(mol, n1, k);
        if (n3 == n2 || ElementOf(mol, n3) != 7 || SNBondOrder(mol, vrBatch(mol, n1, k)) != 2)
            continue;
        if (!IsAcyclicUncharged(mol, n3) || vrValence(mol, n3) != 3 || vrNatch(mol, n3) != 2)
            return -1;
        const int r = vrOtherAtom(mol, n3, n1, nullptr);
        return r >= 0 && ElementOf(mol, r) == 6 && SNBondOrder(mol, SNFindBond(mol, n3, r)) == 1 ? n3 : -1;
    }
    return -1;
}

// A urea or thiourea whose nitrogen holds an R-N=N- group: the triazene is the parent hydride
// of the carboxamide, as hydrazine is of a semicarbazide's ("3-phenyltriaz-2-ene-1-carboxamide",
// "3-cyclohexyl-1-methyltriaz-2-ene-1-carbothioamide"), numbered from the nitrogen on the
// carbonyl. Throws where a group would need another name, a senior group or groups on the amide
// nitrogen among them.
void NameTriazeneCarboxamide(const vrMolecule& mol, int c, int chalcogen, int n1, int n2, int n3, int n4,
                             std::string& name)
{
    const int element = ElementOf(mol, chalcogen);
    if (element != 8 && element != 16)
        ThrowSNUnsupported(kTriazeneOnAmideNitrogen);
    vrSet core;
    for (const int a : {c, chalcogen, n1, n2, n3, n4})
        core.SetMem(a);
    for (const int n : {n2, n3, n4})
        for (int k = 0; k < vrNatch(mol, n); ++k)
            if (const int b = vrAatch(mol, n, k); !core.IsMem(b) && ElementOf(mol, b) != 1) {
                vrSet barrier;
                barrier.SetMem(n);
                // The amide nitrogen's own groups: its N locant would be read on the triazene.
                if (n == n4 || !IsJuniorGroup(mol, vrPath_AA(mol, b, barrier)))
                    ThrowSNUnsupported(kTriazeneOnAmideNitrogen);
            }
    const std::vector<Prefix> prefixes = HydrazideNitrogenGroups(mol, core, {n2, n3}, {});
    // Each prefix with its locants on the triazene.
    const std::string text = HydrazidePrefixText(prefixes, {{n2, 1}, {n3, 3}});
    name = SNParentYlideneBondMarker(mol, {{n1, 2}}) + text + "triaz-2-ene-1-" +
        (element == 8 ? "carboxamide" : "carbothioamide");
}

// A urea or thiourea whose nitrogen holds an N=N: the carboxamide or carbothioamide of diazene,
// numbered from the nitrogen on the carbonyl, the far nitrogen's group at 2 and the amide
// nitrogen's groups at N ("N-methyl-2-phenyldiazene-1-carboxamide"). A second carbonyl centre on
// the far nitrogen is its carbamoyl word ("N-phenyl-2-(phenylcarbamoyl)diazene-1-carboxamide"):
// with groups on both amide nitrogens the dicarboxamide's N1 and N2 locants would be read on the
// diazene. Throws where a group would need another name: an ester or acyl group on the diazene
// outranks the amide or is another class.
int NameDiazeneCarboxamideOn(const vrMolecule& mol, int c, int chalcogen, int n1, int n2, int n4,
                             SemicarbazideCandidate& out)
{
    const int element = ElementOf(mol, chalcogen);
    if ((element != 8 && element != 16) || !IsAcyclicUncharged(mol, n1) || !IsAcyclicUncharged(mol, n2) ||
        vrValence(mol, n1) != 3 || vrValence(mol, n2) != 3 || vrValence(mol, n4) != 3 || vrNatch(mol, n2) != 2)
        ThrowSNUnsupported(kAzoOnAmideNitrogen);
    vrSet core;
    for (const int a : {c, chalcogen, n1, n2, n4})
        core.SetMem(a);
    bool carbamoylWords = false;
    for (const int n : {n1, n4})
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int b = vrAatch(mol, n, k);
            if (core.IsMem(b) || ElementOf(mol, b) == 1)
                continue;
            vrSet barrier;
            barrier.SetMem(n);
            if (vrPath_AA(mol, b, barrier).Intersects(core))
                ThrowSNUnsupported(kAzoOnAmideNitrogen);
            const bool carbamoyl = n == n1 && CarbamoylOrHydrazinecarbonyl(mol, b, n) != nullptr;
            if (!carbamoyl && (ElementOf(mol, b) != 6 || IsAcylCarbon(mol, b)) &&
                !(n == n1 && !SemicarbazideCarbamoylWord(mol, SNNamedObject(mol, &mol, nullptr), b, n).empty()))
                ThrowSNUnsupported(kAzoOnAmideNitrogen);
        }
    const std::vector<Prefix> prefixes = HydrazideNitrogenGroups(mol, core, {n1, n4}, {}, -1, &carbamoylWords);
    // Each prefix with its locants, the amide nitrogen's N before the diazene's 2.
    std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
    for (const Prefix& p : prefixes)
        cited[{p.alphabetization, p.word}].push_back(p.nitrogen == n4 ? 1 : 2);
    // The bare carbamoyl on the far nitrogen of a bare carboxamide makes the dicarboxamide.
    if (element == 8 && prefixes.size() == 1 && prefixes[0].word == "carbamoyl" && prefixes[0].nitrogen == n1) {
        out = SemicarbazideCandidate();
        out.name = SNParentYlideneBondMarker(mol, {{n2, 1}}) + "diazene-1,2-dicarboxamide";
        return 1;
    }
    // The reader takes an N locant after a numbered one on the diazene's own nitrogen: the amide
    // nitrogen's prefixes must come first in alphabetical order.
    bool numbered = false;
    for (const auto& [key, locants] : cited) {
        const bool onAmide = std::find(locants.begin(), locants.end(), 1) != locants.end();
        if (onAmide && (numbered || locants.size() > 1))
            ThrowSNUnsupported(kAzoOnAmideNitrogen);
        numbered = numbered || !onAmide;
    }
    std::string text;
    for (auto& entry : cited) {
        std::map<std::pair<std::string, std::string>, std::vector<int>> one{entry};
        std::string part = SNCiteNumberedPrefixes(one);
        if (part.rfind('1', 0) == 0)
            part = "<i>N</i>" + part.substr(1);
        text += (text.empty() ? "" : "-") + part;
    }
    out = SemicarbazideCandidate();
    out.name = SNParentYlideneBondMarker(mol, {{n2, 1}}) + text + "diazene-1-" +
        (element == 8 ? "carboxamide" : "carbothioamide");
    if (SNStereoCopies::Guarded() == &mol && !SNNameCitesEveryDescriptor(mol, out.name))
        ThrowSNUnsupported(kAzoOnAmideNitrogen);
    out.carbamoylWords = carbamoylWords;
    out.chalcogen = element;
    for (const Prefix& p : prefixes)
        out.locants.push_back(p.nitrogen == n4 ? 1 : 2);
    std::sort(out.locants.begin(), out.locants.end());
    return 1;
}

// The semicarbazide on the centre c: 0 where c is no semicarbazide centre, -1 where this road
// leaves the molecule to others, 1 with the name; throws where a group would need another name.
int NameSemicarbazideOn(const vrMolecule& mol, int c, SemicarbazideCandidate& out, const vrSet* prefixCentres = nullptr)
{
    int chalcogen = -1, n1 = -1, n2 = -1, n4 = -1;
    if (!ReadSemicarbazideCentre(mol, c, chalcogen, n1, n2, n4))
        return 0;
    // A ring nitrogen in place of nitrogen 1 is a ring group of a urea.
    if (vrIsAtomInRing(mol, n1))
        return 0;
    // A double bond between nitrogens 1 and 2 is a diazene, not a semicarbazide.
    if (SNBondOrder(mol, SNFindBond(mol, n1, n2)) == 2)
        return NameDiazeneCarboxamideOn(mol, c, chalcogen, n1, n2, n4, out);
    // An N=N on nitrogen 1 makes a triazene, the carboxamide's parent.
    if (const int n3 = TriazeneEndOn(mol, n1, n2); n3 >= 0 && vrNatch(mol, n1) == 2) {
        out = SemicarbazideCandidate();
        NameTriazeneCarboxamide(mol, c, chalcogen, n1, n2, n3, n4, out.name);
        return 1;
    }
    if (!IsAcyclicUncharged(mol, n1) || vrValence(mol, n1) != 3 || vrValence(mol, n2) != 3 || vrValence(mol, n4) != 3 ||
        SNBondOrder(mol, SNFindBond(mol, n1, n2)) != 1)
        ThrowSNUnsupported(kUnsupportedCarbonAmide);
    vrSet core;
    for (const int a : {c, chalcogen, n1, n2, n4})
        core.SetMem(a);
    // A free acid, an ester or an amide in the carbonyl compound of a semicarbazone outranks
    // it: the semicarbazide is its (2-carbamoylhydrazinylidene) prefix.
    if (SemicarbazoneBesideSeniorGroup(mol, core, n1) || HydrazoneCarboxamidoBesideAcid(mol, c) ||
        BareSemicarbazideBesideSeniorGroup(mol, c, core, n1, n2, n4))
        return -1;
    bool carbamoylWords = false;
    const std::vector<Prefix> prefixes =
        HydrazideNitrogenGroups(mol, core, {n1, n2, n4}, {n1}, n1, &carbamoylWords, prefixCentres);
    if (prefixes.empty())
        return -1;
    const std::map<int, int> locant{{n1, 1}, {n2, 2}, {n4, 4}};
    out.name = SNParentYlideneBondMarker(mol, {{n1, 1}}) + HydrazidePrefixText(prefixes, locant) +
        ChalcogenWord(ElementOf(mol, chalcogen)) + "semicarbazide";
    out.carbamoylWords = carbamoylWords;
    out.chalcogen = ElementOf(mol, chalcogen);
    out.locants.clear();
    for (const Prefix& p : prefixes)
        out.locants.push_back(locant.at(p.nitrogen));
    std::sort(out.locants.begin(), out.locants.end());
    return 1;
}

// Semicarbazides on several hydrazines, whose groups hold the others: each centre is tried with
// the other hydrazines' centres as its prefixes, and BetterSemicarbazide chooses among the names
// ("4-(2-((2-(methylcarbamothioyl)hydrazine-1-carbonyl)amino)-1,3-benzothiazol-6-yl)-...");
// false where none names the molecule. Alike units on a link have a multiplied name, not one
// unit's; with `alike` one unit is the parent all the same, for a link the multiplied name
// cannot cite ("1-(3-(3-(5-((2-carbamothioylhydrazinylidene)methyl)-2-hydroxyphenyl)-2-
// oxopropyl)-4-hydroxybenzylidene)thiosemicarbazide").
bool SemicarbazideOnSeniorCentre(const vrMolecule& mol, SemicarbazideCandidate& best, bool alike = false)
{
    vrSet centres;
    std::map<int, int> chalcogenOf;
    int senior = 0;  // the most senior chalcogen of a centre, the lowest element
    for (int c = 0; c < mol.GetNA(); ++c)
        if (int chalcogen = -1, n1 = -1, n2 = -1, n4 = -1; ReadSemicarbazideCentre(mol, c, chalcogen, n1, n2, n4)) {
            centres.SetMem(c);
            chalcogenOf[c] = ElementOf(mol, chalcogen);
            senior = senior == 0 ? ElementOf(mol, chalcogen) : std::min(senior, ElementOf(mol, chalcogen));
        }
    if (centres.Count() < 2)
        return false;
    bool found = false;
    int chosen = -1;
    for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c)) {
        vrSet others = centres;
        others.SetMem(c, false);
        SemicarbazideCandidate candidate;
        // A centre of the senior chalcogen left unnamed might be the senior parent: none is chosen.
        try {
            if (NameSemicarbazideOn(mol, c, candidate, &others) <= 0) {
                if (chalcogenOf[c] == senior)
                    return false;
                continue;
            }
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            if (chalcogenOf[c] == senior)
                return false;
            continue;
        }
        if (!found || BetterSemicarbazide(candidate, best)) {
            best = candidate;
            found = true;
            chosen = c;
        }
    }
    if (!found || best.chalcogen != senior)
        return false;
    // Alike units on a link have a multiplied name, not one unit's.
    const SNNamedObject root(mol, &mol, nullptr);
    const vrSymmetry& symmetry = root.GetSymmetryIgnoringStereo();
    for (int c = centres.NextMem(-1); !alike && c >= 0; c = centres.NextMem(c))
        if (c != chosen && symmetry.AtomsOrbitNumber(c) == symmetry.AtomsOrbitNumber(chosen))
            return false;
    return true;
}

// One unit of a multiplied semicarbazide: its centre, chalcogen and numbered nitrogens, the
// nitrogen bonded to the linking group with the linking atom there, and the unit's atoms (its
// own groups with it).
struct SemicarbazideUnit {
    int c = -1, chalcogen = -1, n1 = -1, n2 = -1, n4 = -1;
    int n5 = -1;  // the far hydrazine's end of a carbonohydrazide unit, whose n4 is its inner nitrogen
    int link = -1, linkAtom = -1;
    vrSet atoms;
};

// The units of alike semicarbazides that one linking group joins, each on one nitrogen, with the
// linking group; false where the molecule is not of that form: another group on the centres'
// side of a link, units of other chalcogens or other groups, centres that the molecule's symmetry
// does not exchange (a unit named as the others' prefix), a linking group holding a group that
// outranks them.
bool FindMultipliedSemicarbazides(const vrMolecule& mol, const SNNamedObject& root,
                                  std::vector<SemicarbazideUnit>& units, vrSet& linker)
{
    units.clear();
    vrSet cores;
    for (int c = 0; c < mol.GetNA(); ++c) {
        SemicarbazideUnit u;
        std::vector<int> nitrogens;
        if (ReadSemicarbazideCentre(mol, c, u.chalcogen, u.n1, u.n2, u.n4)) {
            if (vrIsAtomInRing(mol, u.n1))
                continue;
        } else if (ReadHydrazideCentre(mol, c, u.chalcogen, nitrogens)) {
            // A carbonohydrazide: a hydrazine on either side, open-chain; which is 1,2 the link
            // decides below.
            u.n2 = nitrogens[0];
            u.n4 = nitrogens[1];
            u.n1 = HydrazineEnd(mol, u.n2, c);
            u.n5 = HydrazineEnd(mol, u.n4, c);
            if (u.n1 < 0 || u.n5 < 0 || !IsAcyclicUncharged(mol, u.n1) || !IsAcyclicUncharged(mol, u.n5))
                continue;
        } else {
            continue;
        }
        u.c = c;
        for (const int a : {u.c, u.chalcogen, u.n1, u.n2, u.n4, u.n5})
            if (a >= 0)
                u.atoms.SetMem(a);
        cores += u.atoms;
        units.push_back(u);
    }
    if (units.size() < 2 || units.size() > 4)
        return false;
    // Units of one parent only: semicarbazides or carbonohydrazides.
    for (const SemicarbazideUnit& u : units)
        if ((u.n5 >= 0) != (units[0].n5 >= 0))
            return false;
    const vrSymmetry& symmetry = root.GetSymmetryIgnoringStereo();
    for (SemicarbazideUnit& u : units) {
        if (ElementOf(mol, u.chalcogen) != ElementOf(mol, units[0].chalcogen) ||
            symmetry.AtomsOrbitNumber(u.c) != symmetry.AtomsOrbitNumber(units[0].c))
            return false;
        const vrSet core = u.atoms;
        for (const int n : {u.n1, u.n2, u.n4, u.n5})
            for (int k = 0; n >= 0 && k < vrNatch(mol, n); ++k) {
                const int b = vrAatch(mol, n, k);
                if (core.IsMem(b) || ElementOf(mol, b) == 1)
                    continue;
                const vrSet side = vrPath_AA(mol, b, core);
                if (!side.Intersects(cores)) {
                    u.atoms += side;
                    continue;
                }
                // One link per unit, by one bond from one nitrogen.
                if (u.link >= 0)
                    return false;
                u.link = n;
                u.linkAtom = b;
            }
        if (u.link < 0 || u.atoms.Intersects(cores - core))
            return false;
        // A carbonohydrazide is numbered from the hydrazine of the link.
        if (u.n5 >= 0 && (u.link == u.n4 || u.link == u.n5)) {
            std::swap(u.n1, u.n5);
            std::swap(u.n2, u.n4);
        }
    }
    linker.FillRange(0, mol.GetNA() - 1);
    for (const SemicarbazideUnit& u : units) {
        if (!linker.IsMem(u.linkAtom) || (linker & u.atoms) != u.atoms)
            return false;
        linker -= u.atoms;
        // Every unit on the same nitrogen by the same bond.
        const SemicarbazideUnit& first = units[0];
        const int locant = u.link == u.n1 ? 1 : u.link == u.n2 ? 2 : 4;
        const int firstLocant = first.link == first.n1 ? 1 : first.link == first.n2 ? 2 : 4;
        if (locant != firstLocant ||
            SNBondOrder(mol, SNFindBond(mol, u.link, u.linkAtom)) !=
                SNBondOrder(mol, SNFindBond(mol, first.link, first.linkAtom)))
            return false;
    }
    // Alike units: the same atoms and groups on each.
    std::string firstUnit;
    for (const SemicarbazideUnit& u : units) {
        const std::string smiles =
            vrGetSmilesForMolecule_Priv(SNChangedCopy(mol, u.atoms, {}).get(), nullptr, kvrSmilesCanonical);
        if (!firstUnit.empty() && smiles != firstUnit)
            return false;
        firstUnit = smiles;
    }
    // The linking group holds nothing that outranks the units; its atoms on the units' nitrogens
    // may hold their hydrazones' C=N.
    vrSet linkAtoms;
    for (const SemicarbazideUnit& u : units) {
        linkAtoms.SetMem(u.linkAtom);
        if (ElementOf(mol, u.linkAtom) != 6 || !IsJuniorGroup(mol, vrMakeSet(u.linkAtom), u.link, true))
            return false;
    }
    return IsJuniorGroup(mol, linker - linkAtoms, -1, true);
}

// Whether each unit's linking atom is an open-chain carbon with no hydrogen between a ring atom
// and an open-chain alkyl carbon: the carbon of a ring's alkyl ketone.
bool KetoneCarbonEnds(const vrMolecule& mol, const std::vector<SemicarbazideUnit>& units)
{
    for (const SemicarbazideUnit& u : units) {
        int ring = 0, chain = 0;
        for (int k = 0; k < vrNatch(mol, u.linkAtom); ++k) {
            const int x = vrAatch(mol, u.linkAtom, k);
            if (x == u.link || ElementOf(mol, x) == 1)
                continue;
            if (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, u.linkAtom, k)) != 1)
                return false;
            (vrIsAtomInRing(mol, x) ? ring : chain) += 1;
        }
        if (vrIsAtomInRing(mol, u.linkAtom) || ring != 1 || chain != 1 || snatoms::HydrogenCount(mol, u.linkAtom) != 0)
            return false;
    }
    return true;
}

// The linking group's text of multiplied semicarbazides, as a group joining their nitrogens
// ("(ethane-1,2-diyl)"); on double bonds, named as the same group on single bonds, whose free
// valences take the same locants, each turned into an ylidene: a chain's or ring's own
// ("(propane-1,3-diylidene)"), CH ends on a ring ("((1,4-phenylene)bis(methanylylidene))").
// False where the group has no such name.
bool MultipliedSemicarbazideLinkText(const vrMolecule& mol, const std::vector<SemicarbazideUnit>& units,
                                     std::string& link)
{
    vrSet all, links, others;
    all.FillRange(0, mol.GetNA() - 1);
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, all, {}, &toCopy);
    bool ylidene = false, ringEnds = true;
    for (const SemicarbazideUnit& u : units) {
        const int b = SNFindBond(*copy, toCopy[static_cast<size_t>(u.link)], toCopy[static_cast<size_t>(u.linkAtom)]);
        if (b < 0)
            return false;
        if (SNBondOrder(*copy, b) == 2) {
            ylidene = true;
            copy->GetBond(b)->SetCode(vrBondCodes::Single);
        }
        links.SetMem(toCopy[static_cast<size_t>(u.link)]);
        for (int a = u.atoms.NextMem(-1); a >= 0; a = u.atoms.NextMem(a))
            if (a != u.link)
                others.SetMem(toCopy[static_cast<size_t>(a)]);
        // A CH end: one hydrogen, its other neighbour a ring atom.
        int ring = 0, heavy = 0;
        for (int k = 0; k < vrNatch(mol, u.linkAtom); ++k)
            if (const int x = vrAatch(mol, u.linkAtom, k); x != u.link && ElementOf(mol, x) != 1) {
                ++heavy;
                ring += vrIsAtomInRing(mol, x) && SNBondOrder(mol, vrBatch(mol, u.linkAtom, k)) == 1 ? 1 : 0;
            }
        ringEnds = ringEnds && !vrIsAtomInRing(mol, u.linkAtom) && heavy == 1 && ring == 1 &&
            snatoms::HydrogenCount(mol, u.linkAtom) == 1;
    }
    copy->Modified();
    std::string locants;
    if (!SNNumberedNitrogenLinkerText(*copy, links, others, locants, link))
        return false;
    if (!ylidene)
        return true;
    // The copy's plain group, its free valences all on the link atoms: "-1,3-diyl" or
    // "-1,3,5-triyl" at its end, or methylene ends on a ring.
    const std::string multiplier = GetKisMultiplicityPrefix(static_cast<int>(units.size()));
    const std::string methylenes = multiplier + "(methylene))";
    if (ringEnds && snatoms::EndsWith(link, methylenes)) {
        link = link.substr(0, link.size() - methylenes.size()) + multiplier + "(methanylylidene))";
        return true;
    }
    // A ketone's carbon on a ring, its chain's own: "bis(ethane-1,1-diyl)", "bis(ethan-1-yl-1-ylidene)".
    const std::string ketoneEnds = "ane-1,1-diyl))";
    if (snatoms::EndsWith(link, ketoneEnds) && KetoneCarbonEnds(mol, units)) {
        const size_t open = link.rfind(multiplier + "(");
        if (open != std::string::npos &&
            link.find_first_of("(),-", open + multiplier.size() + 1) == link.size() - ketoneEnds.size() + 3) {
            link = link.substr(0, link.size() - ketoneEnds.size()) + "an-1-yl-1-ylidene))";
            return true;
        }
    }
    const std::string ending = GetMultiplicityPrefix(static_cast<int>(units.size()), false) + "yl)";
    if (link.find("bis(") != std::string::npos || link.find("tris(") != std::string::npos || link.size() < 2 ||
        link[0] != '(' || !snatoms::EndsWith(link, ending))
        return false;
    link = link.substr(0, link.size() - 1) + "idene)";
    return true;
}

// The descriptors of multiplied semicarbazones' C=N bonds to the linking group, at the units'
// nitrogen locants, Z first ("(1<i>Z</i>,1'<i>E</i>)-"), or with `locant` 0 alike ones without
// locants; empty where the molecule has another stereo element, which the linking group's word
// would have to cite, or a C=N without one.
std::string MultipliedSemicarbazoneMarker(const SNNamedObject& root, const std::vector<SemicarbazideUnit>& units,
                                          char locant)
{
    const vrMolecule& mol = root.GetMolecule();
    vrStereoCIP& cip = root.GetOrigCIP();
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const vrCIPAtomType code = cip.GetAtomStereo(a, true);
            code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s)
            return {};
    vrSet links;
    std::vector<vrCIPBondType> codes;
    for (const SemicarbazideUnit& u : units) {
        const int b = SNFindBond(mol, u.link, u.linkAtom);
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        if (SNBondOrder(mol, b) != 2 || (code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z))
            return {};
        links.SetMem(b);
        codes.push_back(code);
    }
    for (int b = 0; b < mol.GetNB(); ++b)
        if (const vrCIPBondType code = cip.GetBondStereo(b, true);
            !links.IsMem(b) && (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z))
            return {};
    std::sort(codes.begin(), codes.end(),
              [](vrCIPBondType a, vrCIPBondType b) { return a == vrCIPBondTypes::Z && b != vrCIPBondTypes::Z; });
    // Without locants only alike descriptors tell which bond has which ("(<i>E</i>,<i>E</i>)-"),
    // or unlike ones on units that the molecule's symmetry exchanges.
    if (locant == '\0' && codes.front() != codes.back()) {
        const vrSymmetry& symmetry = root.GetSymmetryIgnoringStereo();
        for (const SemicarbazideUnit& u : units)
            if (u.c < 0 || symmetry.AtomsOrbitNumber(u.c) != symmetry.AtomsOrbitNumber(units.front().c))
                return {};
    }
    std::string marker = "(";
    for (size_t i = 0; i < codes.size(); ++i)
        marker += std::string(i ? "," : "") + (locant == '\0' ? std::string() : locant + std::string(i, '\'')) + "<i>" +
            (codes[i] == vrCIPBondTypes::Z ? "Z" : "E") + "</i>";
    return marker + ")-";
}

// Alike semicarbazides (or chalcogen analogues) that one linking group joins, each on the same
// numbered nitrogen: the locants of that nitrogen, primed in each unit, the linking group, then
// the multiplied parent with its own groups ("1,1'-(propane-1,3-diylidene)disemicarbazide",
// "1,1'-((1,4-phenylene)bis(methanylylidene))bis(thiosemicarbazide)",
// "4,4'-(1,4-phenylene)bis(1-methylsemicarbazide)"); false where the molecule is not of that form
// or the linking group has no name.
bool NameMultipliedSemicarbazides(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<SemicarbazideUnit> units;
    vrSet linker;
    if (!FindMultipliedSemicarbazides(mol, root, units, linker))
        return false;
    const int count = static_cast<int>(units.size());
    const SemicarbazideUnit& first = units[0];
    std::string link;
    try {
        if (!MultipliedSemicarbazideLinkText(mol, units, link))
            return false;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    // The first unit's own groups, numbered in it.
    vrSet core;
    for (const int a : {first.c, first.chalcogen, first.n1, first.n2, first.n4, first.n5, first.linkAtom})
        if (a >= 0)
            core.SetMem(a);
    const bool carbonohydrazide = first.n5 >= 0;
    std::vector<int> ylidene = first.link == first.n1 ? std::vector<int>{} : std::vector<int>{first.n1};
    std::vector<int> nitrogens{first.n1, first.n2, first.n4};
    std::map<int, int> numbers{{first.n1, 1}, {first.n2, 2}, {first.n4, 4}};
    if (carbonohydrazide) {
        // The far hydrazine's end may hold an ylidene group too, but no acyl group: the unit is
        // then a hydrazide of it.
        ylidene.push_back(first.n5);
        nitrogens.push_back(first.n5);
        numbers[first.n5] = 5;
    }
    std::vector<Prefix> prefixes;
    try {
        prefixes = HydrazideNitrogenGroups(mol, core, nitrogens, ylidene,
                                           first.link == first.n1 || carbonohydrazide ? -1 : first.n1);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    const std::string unit = HydrazidePrefixText(prefixes, numbers) + ChalcogenWord(ElementOf(mol, first.chalcogen)) +
        (carbonohydrazide ? "carbonohydrazide" : "semicarbazide");
    const char locant = first.link == first.n1 ? '1' : first.link == first.n2 ? '2' : '4';
    std::string locants;
    for (int i = 0; i < count; ++i)
        locants += std::string(i ? "," : "") + locant + std::string(static_cast<size_t>(i), '\'');
    // A bare unit takes the plain multiplier, as the multiplied C=N units of other roads do
    // ("dithiosemicarbazide"); one with groups is enclosed.
    // A thiocarbonohydrazide is enclosed all the same: "dithiocarbonohydrazide" would read as
    // two sulfurs on one.
    const bool plain = prefixes.empty() && !(carbonohydrazide && ElementOf(mol, first.chalcogen) != 8);
    const std::string multiplied =
        plain ? GetMultiplicityPrefix(count, false) + unit : GetKisMultiplicityPrefix(count) + "(" + unit + ")";
    name = locants + "-" + link + multiplied;
    if (SNHasStereoDescriptors(root)) {
        const std::string marker = MultipliedSemicarbazoneMarker(root, units, locant);
        if (marker.empty())
            return false;
        name = marker + name;
        if (!SNNameCitesEveryDescriptor(mol, name))
            return false;
    }
    return true;
}

// Semicarbazide and its chalcogen analogues with groups on their nitrogens: H2N(1)-NH(2)-C(3)(=X)-
// NH2(4), the numbering fixed by the structure; a semicarbazone's carbonyl compound is an
// ylidene group on nitrogen 1 ("1-benzylidenesemicarbazide", "4-phenylthiosemicarbazide"), and
// an acyl group there an acyl prefix ("1-benzoylthiosemicarbazide"). The first centre decides,
// unless it cites a second centre as its carbamoyl word or cannot name the molecule: then each
// centre is tried and BetterSemicarbazide chooses ("4-cyclohexyl-1-(methylcarbamothioyl)-
// thiosemicarbazide"), the first centre's refusal standing where none names it.
bool NameSubstitutedSemicarbazide(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    int first = 0;
    SemicarbazideCandidate best;
    bool found = false;
    std::exception_ptr refusal;
    for (; first < mol.GetNA(); ++first) {
        try {
            const int result = NameSemicarbazideOn(mol, first, best);
            if (result == 0)
                continue;
            if (result < 0)
                return false;
            if (!best.carbamoylWords) {
                name = best.name;
                return true;
            }
            found = true;
        } catch (const SNException&) {
            refusal = std::current_exception();
        }
        break;
    }
    if (first >= mol.GetNA())
        return false;
    for (int c = first + 1; c < mol.GetNA(); ++c) {
        SemicarbazideCandidate other;
        try {
            // A centre that leaves the molecule to a senior group beside it leaves it whole: the
            // first centre is then a prefix too, whichever comes first in the atom order.
            const int result = NameSemicarbazideOn(mol, c, other);
            if (result < 0 && SemicarbazideBesideSeniorGroup(mol, c))
                return false;
            if (result <= 0)
                continue;
        } catch (const SNException&) {
            continue;
        }
        if (!found || BetterSemicarbazide(other, best)) {
            best = other;
            found = true;
        }
    }
    if (!found && !SemicarbazideOnSeniorCentre(mol, best))
        std::rethrow_exception(refusal);
    name = best.name;
    return true;
}

// Carbonohydrazide and its chalcogen analogues, H2N(1)-NH(2)-C(3)(=X)-NH(4)-NH2(5), bare or with
// groups on their nitrogens; a hydrazone's carbonyl compound is an ylidene group on an outer
// nitrogen. Of the two ends, the one giving the groups the lower locants is 1,2, then the one
// whose group comes first in alphabetical order ("1-benzylidenethiocarbonohydrazide",
// "1,5-diphenylcarbonohydrazide").
// With `only`, that centre alone, the other centres of `prefixCentres` junior carbonohydrazones
// in its groups, which their names cite; `cited` takes the locants of the prefixes named.
bool NameCarbonohydrazide(const vrMolecule& mol, std::string& name, int only = -1, const vrSet* prefixCentres = nullptr,
                          std::vector<int>* cited = nullptr)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    for (int c = only < 0 ? 0 : only; c < (only < 0 ? mol.GetNA() : only + 1); ++c) {
        int chalcogen = -1;
        std::vector<int> inner;
        if (!ReadHydrazideCentre(mol, c, chalcogen, inner))
            continue;
        const int outer0 = HydrazineEnd(mol, inner[0], c), outer1 = HydrazineEnd(mol, inner[1], c);
        if (outer0 < 0 || outer1 < 0)
            continue;
        // An N=N between an inner and an outer nitrogen makes a carbazone, two make a
        // carbodiazone: H2N(1)-NH(2)-C(3)(=X)-N(4)=NH(5), its diazene end always 4,5.
        const bool diazene0 = SNBondOrder(mol, SNFindBond(mol, inner[0], outer0)) == 2;
        const bool diazene1 = SNBondOrder(mol, SNFindBond(mol, inner[1], outer1)) == 2;
        for (const int n : {inner[0], inner[1], outer0, outer1}) {
            const bool side0 = n == outer0 || n == inner[0];
            const int partner = n == outer0 ? inner[0] : n == outer1 ? inner[1] : c;
            const int order = partner != c && (side0 ? diazene0 : diazene1) ? 2 : 1;
            if (!IsAcyclicUncharged(mol, n) || vrValence(mol, n) != 3 ||
                SNBondOrder(mol, SNFindBond(mol, n, partner)) != order)
                ThrowSNUnsupported(kUnsupportedCarbonAmide);
        }
        vrSet core;
        for (const int a : {c, chalcogen, inner[0], inner[1], outer0, outer1})
            core.SetMem(a);
        // A free acid, an ester or an amide in a hydrazone's carbonyl compound outranks it: the
        // carbonohydrazide is its (hydrazinylcarbonyl)hydrazinylidene prefix.
        if (SemicarbazoneBesideSeniorGroup(mol, core, outer0) || SemicarbazoneBesideSeniorGroup(mol, core, outer1))
            return false;
        const std::string parent = std::string(ChalcogenWord(ElementOf(mol, chalcogen))) +
            (diazene0 && diazene1       ? "carbodiazone"
                 : diazene0 || diazene1 ? "carbazone"
                                        : "carbonohydrazide");
        const std::vector<Prefix> prefixes = HydrazideNitrogenGroups(mol, core, {outer0, inner[0], inner[1], outer1},
                                                                     {outer0, outer1}, -1, nullptr, prefixCentres);
        // Either end may be 1,2: the lower locant set wins, then the earlier prefix in
        // alphabetical order.
        const std::map<int, int> forward{{outer0, 1}, {inner[0], 2}, {inner[1], 4}, {outer1, 5}};
        const std::map<int, int> backward{{outer1, 1}, {inner[1], 2}, {inner[0], 4}, {outer0, 5}};
        auto locantsOf = [&](const std::map<int, int>& locant) {
            std::vector<int> all;
            for (const Prefix& p : prefixes)
                all.push_back(locant.at(p.nitrogen));
            std::sort(all.begin(), all.end());
            std::vector<std::pair<std::string, int>> ordered;
            for (const Prefix& p : prefixes)
                ordered.emplace_back(p.alphabetization, locant.at(p.nitrogen));
            std::sort(ordered.begin(), ordered.end());
            return std::make_pair(all, ordered);
        };
        const auto a = locantsOf(forward), b = locantsOf(backward);
        std::vector<int> firstCited, otherCited;
        for (const auto& [word, locant] : a.second)
            firstCited.push_back(locant);
        for (const auto& [word, locant] : b.second)
            otherCited.push_back(locant);
        bool useForward = a.first != b.first ? a.first < b.first : firstCited <= otherCited;
        if (diazene0 != diazene1)
            useForward = diazene1;
        // Ends alike but for their hydrazones' descriptors: Z takes the lower locant.
        const std::string forwardMarker = SNParentYlideneBondMarker(mol, {{outer0, 1}, {outer1, 5}});
        const std::string backwardMarker = SNParentYlideneBondMarker(mol, {{outer1, 1}, {outer0, 5}});
        if (diazene0 == diazene1 && a.first == b.first && firstCited == otherCited && forwardMarker != backwardMarker)
            useForward = forwardMarker.find("1<i>Z</i>") != std::string::npos;
        name = (useForward ? forwardMarker : backwardMarker) +
            HydrazidePrefixText(prefixes, useForward ? forward : backward) + parent;
        if (cited)
            *cited = useForward ? a.first : b.first;
        return true;
    }
    return false;
}

// Carbonohydrazides of one chalcogen whose link no road names: one of them is the parent, the
// others its groups' carbonohydrazone prefixes ("1-(4-(cyano(4-((2-(hydrazinylcarbonothioyl)-
// hydrazinylidene)methyl)phenyl)methyl)benzylidene)thiocarbonohydrazide"); as among semicarbazide
// centres, more prefixes, then lower locants, then the name first in order choose the centre.
bool NameAlikeCarbonohydrazides(const vrMolecule& mol, std::string& name)
{
    vrSet centres;
    int element = 0;
    for (int c = 0; c < mol.GetNA(); ++c) {
        int chalcogen = -1;
        std::vector<int> inner;
        if (!ReadHydrazideCentre(mol, c, chalcogen, inner) || HydrazineEnd(mol, inner[0], c) < 0 ||
            HydrazineEnd(mol, inner[1], c) < 0)
            continue;
        if (element != 0 && element != ElementOf(mol, chalcogen))
            return false;
        element = ElementOf(mol, chalcogen);
        centres.SetMem(c);
    }
    if (centres.Count() < 2)
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    const bool stereo = SNHasStereoDescriptors(root);
    SemicarbazideCandidate best;
    bool found = false;
    for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c)) {
        vrSet others = centres;
        others.SetMem(c, false);
        SemicarbazideCandidate candidate;
        candidate.chalcogen = element;
        try {
            if (!NameCarbonohydrazide(mol, candidate.name, c, &others, &candidate.locants))
                continue;
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            continue;
        }
        // Each C=N descriptor stands at its own word, the prefixes' in their names.
        if (stereo && !SNNameCitesEveryDescriptor(mol, candidate.name))
            continue;
        if (!found || BetterSemicarbazide(candidate, best)) {
            best = candidate;
            found = true;
        }
    }
    if (found)
        name = best.name;
    return found;
}

}  // namespace

std::string SNSulfonylWordOnNitrogen(const vrMolecule& mol, int s, int n) { return SulfonylWordOn(mol, s, n); }

bool SNHydrazoneCarbonylLinkText(const vrMolecule& mol, const vrSet& links, const vrSet& others, std::string& text)
{
    if (links.Count() < 2)
        return false;
    std::vector<SemicarbazideUnit> units;
    int chalcogen = 0;
    for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l)) {
        SemicarbazideUnit u;
        for (int k = 0; k < vrNatch(mol, l); ++k)
            if (const int x = vrAatch(mol, l, k); !others.IsMem(x) && !links.IsMem(x)) {
                if (u.c >= 0)
                    return false;
                u.c = x;
            }
        if (u.c < 0 || ElementOf(mol, u.c) != 6 || !IsAcyclicUncharged(mol, u.c) || vrNatch(mol, u.c) != 3)
            return false;
        // The centre: its oxo or thioxo atom, the amide nitrogen and the hydrazine's NH.
        int n1 = -1;
        for (int k = 0; k < 3; ++k) {
            const int y = vrAatch(mol, u.c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, u.c, k));
            if (y == l)
                continue;
            if ((ElementOf(mol, y) == 8 || ElementOf(mol, y) == 16) && order == 2 && vrNatch(mol, y) == 1 &&
                mol.GetAtom(y)->GetCharge() == 0 && (chalcogen == 0 || chalcogen == ElementOf(mol, y)))
                chalcogen = ElementOf(mol, y);
            else if (ElementOf(mol, y) == 7 && order == 1 && IsAcyclicUncharged(mol, y) && vrNatch(mol, y) == 2 &&
                     vrNumImplicitHydrogens(mol, y) == 1)
                n1 = y;
            else
                return false;
        }
        if (n1 < 0 || chalcogen == 0)
            return false;
        // The hydrazone's =N- and its carbon, whose C=N takes no descriptor here.
        u.link = vrOtherAtom(mol, n1, u.c, nullptr);
        if (u.link < 0 || ElementOf(mol, u.link) != 7 || !IsAcyclicUncharged(mol, u.link) || vrNatch(mol, u.link) != 2)
            return false;
        for (int k = 0; k < 2; ++k)
            if (SNBondOrder(mol, vrBatch(mol, u.link, k)) == 2 && ElementOf(mol, vrAatch(mol, u.link, k)) == 6)
                u.linkAtom = vrAatch(mol, u.link, k);
        if (u.linkAtom < 0)
            return false;
        vrSet stop;
        stop.SetMem(u.link);
        u.atoms = vrPath_AA(mol, u.c, stop);
        u.atoms.SetMem(u.link);
        units.push_back(u);
    }
    std::string link;
    if (!MultipliedSemicarbazideLinkText(mol, units, link) || link.size() < 3 || link.front() != '(' ||
        link.back() != ')')
        return false;
    // The C=N configurations, alike, at each methanylylidene end of the link
    // ("(1,4-phenylene)bis((E)-methanylylidene)"); other links cite none here.
    const SNNamedObject root(mol, &mol, nullptr);
    vrCIPBondType code = vrCIPBondTypes::None;
    for (const SemicarbazideUnit& u : units) {
        const vrCIPBondType own = root.GetOrigCIP().GetBondStereo(SNFindBond(mol, u.link, u.linkAtom), true);
        const bool given = own == vrCIPBondTypes::E || own == vrCIPBondTypes::Z;
        if (&u != &units.front() && own != code && (given || code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z))
            return false;
        code = own;
    }
    if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) {
        const std::string ends = GetKisMultiplicityPrefix(static_cast<int>(units.size())) + "(methanylylidene))";
        if (!snatoms::EndsWith(link, ends))
            return false;
        link = link.substr(0, link.size() - ends.size()) + GetKisMultiplicityPrefix(static_cast<int>(units.size())) +
            "((" + GetBondStereoString(code) + ")-methanylylidene))";
    }
    std::string nitrogens, hydrazines;
    for (size_t i = 0; i < units.size(); ++i) {
        nitrogens += std::string(i ? "," : "") + "<i>N</i>" + std::string(i, '\'');
        hydrazines += std::string(i ? "," : "") + "2" + std::string(i, '\'');
    }
    text = nitrogens + "-(" + hydrazines + "-" + link + GetKisMultiplicityPrefix(static_cast<int>(units.size())) +
        (chalcogen == 16 ? "(hydrazine-1-carbonothioyl))" : "(hydrazine-1-carbonyl))");
    return true;
}

bool SNRingNitrogenLocant(const vrMolecule& mol, const vrSet& ringSide, int centre, int oxo, std::string& ringName,
                          std::string& locant)
{
    // The bare ring, which must carry no prefix, and its nitroso copy for the locant. An atom off
    // the rings is a group of the ring, whose suffix would stand before the carbonyl's
    // ("piperidin-4-ol-1-carboxamide" is no name).
    for (int a = ringSide.NextMem(-1); a >= 0; a = ringSide.NextMem(a))
        if (ElementOf(mol, a) != 1 && !vrIsAtomInRing(mol, a))
            return false;
    const std::unique_ptr<vrMolecule> bare = SNChangedCopy(mol, ringSide);
    SNNamedObject bareRoot(*bare, bare.get(), nullptr);
    const std::string bareName = bareRoot.GetStructureName(false, nullptr, nullptr, nullptr);
    if (bareRoot.CitesSubstituentPrefixes() || bareName.empty() || bareName.find_first_of(" %") != std::string::npos)
        return false;
    vrSet nitrosoAtoms = ringSide;
    nitrosoAtoms.SetMem(centre);
    nitrosoAtoms.SetMem(oxo);
    // A thioxo sulfur stands as the nitroso oxygen, the copy being numbered alike. Only its
    // locant is read: the copy keeps the descriptors of the ring alone.
    const std::string nitroso = ElementOf(mol, oxo) == 8
        ? SNNameChangedCopy(mol, nitrosoAtoms, {{centre, 7}}, true, &ringSide)
        : SNNameChangedCopy(mol, nitrosoAtoms, {{centre, 7}, {oxo, 8}}, true, &ringSide);
    // A ring name led by locants follows the prefix after a hyphen ("1-nitroso-2,5-dihydro-1H-pyrrole").
    const std::string word = std::isdigit(static_cast<unsigned char>(bareName[0])) ? "-nitroso-" : "-nitroso";
    const size_t at = nitroso.find(word);
    if (at == std::string::npos || at == 0 || nitroso.substr(at + word.size()) != bareName ||
        nitroso.substr(0, at).find_first_not_of("0123456789") != std::string::npos)
        return false;
    ringName = bareName;
    locant = nitroso.substr(0, at);
    return true;
}

namespace {

// The stereo marker a word opens with ("(1<i>R</i>,2<i>S</i>)-"), taken off it into `marker`;
// false, both left alone, where the word opens with none.
bool TakeFrontStereoMarker(std::string& word, std::string& marker)
{
    const size_t end = word.find(")-");
    if (word.empty() || word[0] != '(' || end == std::string::npos || word.find("<i>") >= end)
        return false;
    marker = word.substr(0, end + 2);
    word.erase(0, end + 2);
    return true;
}

// A ring with prefixes of its own under the carboxamide of its nitrogen: the copy with an amino
// group on that nitrogen in the centre's place, whose suffix ranks and numbers as the
// carboxamide would ("4-methylpiperazin-1-amine" for "4-methylpiperazine-1-carboxamide"). Its
// name with the carboxamide ending, and the prefix text of that name; false where the amine is
// not the copy's principal group. Given `marker`, a ring with two or more stereo elements has the
// copy keep them, turned where its amino group ranks them the other way, and their marker, taken
// off its name, goes there for the front of the whole name.
bool RingAmineStandIn(const vrMolecule& mol, const vrSet& ringSide, int centre, const char* suffix, std::string& word,
                      SNCitedPrefixes& tail, std::string* marker = nullptr)
{
    // An amine on a ring of the ring side, or two on its chains, would rival the stand-in's amino
    // group for the suffix and may take it on another parent
    // ("1-(1-aminopiperidin-4-yl)piperazin-2-amine"): the substituent stand-in names that ring
    // side. One amine on a chain leaves the suffix to the ring.
    int amines = 0;
    bool onRing = false;
    for (int a = ringSide.NextMem(-1); a >= 0; a = ringSide.NextMem(a)) {
        bool amine = ElementOf(mol, a) == 7 && !vrIsAtomInRing(mol, a) && mol.GetAtom(a)->GetCharge() == 0;
        bool ringCarbon = false;
        for (int k = 0; amine && k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            amine = x != centre && SNBondOrder(mol, vrBatch(mol, a, k)) == 1 &&
                (ElementOf(mol, x) == 6 || ElementOf(mol, x) == 1);
            ringCarbon = ringCarbon || vrIsAtomInRing(mol, x);
        }
        amines += amine ? 1 : 0;
        onRing = onRing || (amine && ringCarbon);
    }
    if (onRing || amines > 1)
        return false;
    // The amine copy's assembly cites no ring cation: an oxidised ring nitrogen of the ring side
    // would take the amine's locant ("1-methyl-1-oxidopiperazin-1-amine"). A nitro group is a
    // prefix there as anywhere.
    for (int a = ringSide.NextMem(-1); a >= 0; a = ringSide.NextMem(a))
        if (mol.GetAtom(a)->GetCharge() != 0 && !snatoms::IsChargedNitroAtom(mol, a))
            return false;
    vrSet atoms = ringSide;
    atoms.SetMem(centre);
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, atoms, {{centre, 7}}, &toCopy);
    const bool ringStereo = marker && SNStereoCopies::Guarded() == &mol && SNLoneStereoMarker(mol).empty();
    std::string amine;
    {
        const SNStereoCopies free(nullptr);
        if (ringStereo && !SNAlignCopyStereo(mol, *copy, toCopy, &ringSide))
            return false;
        const SNRetainedNamesOff off;
        // A ring group senior to the amine (a sulfonamide) may leave the copy no name here:
        // the stand-in is then no amine's.
        try {
            SNNamedObject root(*copy, copy.get(), nullptr);
            amine = root.GetStructureName(false, nullptr, nullptr, nullptr);
            tail = root.GetCitedPrefixes();
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return false;
        }
    }
    if (ringStereo)
        TakeFrontStereoMarker(amine, *marker);
    const size_t dash = amine.rfind('-', amine.size() >= 7 ? amine.size() - 7 : 0);
    if (tail.empty() || !snatoms::EndsWith(amine, "-amine") || dash == std::string::npos || dash == 0 ||
        amine.find_first_of(" %") != std::string::npos || amine.find("amine") != amine.size() - 5)
        return false;
    const std::string locant = amine.substr(dash + 1, amine.size() - 6 - dash - 1);
    if (locant.empty() || locant.find_first_not_of("0123456789") != std::string::npos)
        return false;
    word = amine.substr(0, dash) + "e-" + locant + suffix;
    return true;
}

// Whether the ring's groups under a ring carboxamide all rank below it: ketones, nitriles and
// the acyl groups of other ring nitrogens (named as acyl prefixes, an amide whose nitrogen lies
// in a ring having no suffix of its own), ring carbons' oxo groups (a lactam's or cyclic urea's,
// oxo prefixes of the ring) and what IsJuniorGroup takes; no acid, ester or carbon amide, which
// would outrank or rival the carboxamide.
bool RingSideBelowCarboxamide(const vrMolecule& mol, const vrSet& ringSide, int ringN)
{
    vrSet rest = ringSide;
    for (int a = ringSide.NextMem(-1); a >= 0; a = ringSide.NextMem(a)) {
        if (ElementOf(mol, a) != 6 || vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetCharge() != 0 ||
            vrNatch(mol, a) != 3)
            continue;
        int oxo = 0, ringNitrogens = 0, carbons = 0;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
                ++oxo;
            else if (ElementOf(mol, x) == 7 && order == 1 && x != ringN && vrIsAtomInRing(mol, x) &&
                     mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3)
                ++ringNitrogens;
            else if (ElementOf(mol, x) == 6 && order == 1)
                ++carbons;
        }
        if (oxo == 1 && ringNitrogens == 1 && carbons == 1)
            rest.SetMem(a, false);
    }
    return IsJuniorGroup(mol, rest, -1, true);
}

// A ring whose groups outrank an amine under the carboxamide of its nitrogen: the ring named as
// the substituent on that nitrogen, whose free valence takes the lowest locant as the suffix
// would ("4-acetylpiperazin-1-yl" for "4-acetylpiperazine-1-carboxamide"). Its name with the
// carboxamide ending and its prefix text; false where the ring's name carries added hydrogen
// at the attachment or is no plain ring substituent.
bool RingSubstituentStandIn(const vrMolecule& mol, const vrSet& ringSide, int ringN, int centre, const char* suffix,
                            std::string& word, SNCitedPrefixes& tail)
{
    if (!RingSideBelowCarboxamide(mol, ringSide, ringN))
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    vrSet barrier;
    barrier.SetMem(centre);
    std::unique_ptr<SNParentSubstituent> group(
        SNParentHydride::BuildSubstituentFromAtom(&root, ringN, barrier, SNFindBond(mol, centre, ringN)));
    auto* named = dynamic_cast<SNNamedObject*>(group.get());
    if (!named)
        return false;
    const std::string text = group->GetStructureName();
    tail = named->GetCitedPrefixes();
    const size_t dash = text.size() > 4 ? text.rfind('-', text.size() - 4) : std::string::npos;
    if (tail.empty() || text.empty() || text[0] == '%' || !snatoms::EndsWith(text, "-yl") ||
        dash == std::string::npos || dash == 0 || text.find_first_of(" %") != std::string::npos)
        return false;
    const std::string locant = text.substr(dash + 1, text.size() - 3 - dash - 1);
    const char last = text[dash - 1];
    if (locant.empty() || locant.find_first_not_of("0123456789") != std::string::npos ||
        !std::islower(static_cast<unsigned char>(last)) || last == 'e')
        return false;
    word = text.substr(0, dash) + "e-" + locant + suffix;
    return true;
}

// The groups on the amide nitrogen of a ring carboxamide where they hold more than carbon and
// halogens: every one ranks below the amide (IsJuniorGroup; a lactam's oxo an oxo prefix), no
// acid or ester of sulfur or phosphorus among them and no element past those.
bool RingCarboxamideJuniorSide(const vrMolecule& mol, const vrSet& side)
{
    if (!IsJuniorGroup(mol, side, -1, true))
        return false;
    for (int a = side.NextMem(-1); a >= 0; a = side.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (e != 6 && e != 7 && e != 8 && e != 16 && e != 9 && e != 17 && e != 35 && e != 53)
            return false;
        if (e != 16)
            continue;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            if (ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, a, k)) == 1)
                return false;
        }
    }
    return true;
}

}  // namespace

bool SNRingCarboxamidoCentre(const vrMolecule& mol, int c, int links, int* chalcogen, int* ringN, int* openN)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || vrNatch(mol, c) != 3)
        return false;
    int x = -1, ring = -1, open = -1;
    for (int k = 0; k < 3; ++k) {
        const int y = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (mol.GetAtom(y)->GetCharge() != 0)
            return false;
        if ((ElementOf(mol, y) == 8 || ElementOf(mol, y) == 16) && order == 2 && vrNatch(mol, y) == 1)
            x = y;
        else if (ElementOf(mol, y) == 7 && order == 1 && vrIsAtomInRing(mol, y) && vrValence(mol, y) == 3)
            ring = y;
        else if (ElementOf(mol, y) == 7 && order == 1 && !vrIsAtomInRing(mol, y) && vrValence(mol, y) == 3)
            open = y;
    }
    if (x < 0 || ring < 0 || open < 0)
        return false;
    // The open nitrogen's other groups are carbons on single bonds, as many as asked: an NH link.
    int others = 0;
    for (int k = 0; k < vrNatch(mol, open) && links >= 0; ++k) {
        const int y = vrAatch(mol, open, k);
        if (y == c || ElementOf(mol, y) == 1)
            continue;
        if (ElementOf(mol, y) != 6 || SNBondOrder(mol, vrBatch(mol, open, k)) != 1)
            return false;
        ++others;
    }
    if (links >= 0 && others != links)
        return false;
    if (chalcogen)
        *chalcogen = x;
    if (ringN)
        *ringN = ring;
    if (openN)
        *openN = open;
    return true;
}

bool SNHydrazoneCarboxamidoCentre(const vrMolecule& mol, int c, int links, int* n1, int* chalcogen, bool plainGroup)
{
    int x = -1, first = -1, second = -1, fourth = -1;
    // With plainGroup, two carbon groups on nitrogen 1 too ("2,2-dimethylhydrazine-1-carboxamido").
    if (!ReadSemicarbazideCentre(mol, c, x, first, second, fourth) || !IsAcyclicUncharged(mol, first) ||
        (vrNatch(mol, first) != 2 && !(plainGroup && vrNatch(mol, first) == 3)) || vrNatch(mol, second) != 2 ||
        vrValence(mol, first) != 3 || vrValence(mol, second) != 3 || vrValence(mol, fourth) != 3 ||
        SNBondOrder(mol, SNFindBond(mol, first, second)) != 1)
        return false;
    // The open nitrogen's other heavy groups: one carbon on a single bond in the molecule (the
    // link), none in the group begun there.
    int others = 0;
    for (int k = 0; k < vrNatch(mol, fourth); ++k) {
        const int y = vrAatch(mol, fourth, k);
        if (y == c || ElementOf(mol, y) == 1)
            continue;
        if (ElementOf(mol, y) != 6 || SNBondOrder(mol, vrBatch(mol, fourth, k)) != 1)
            return false;
        ++others;
    }
    if (others != links)
        return false;
    // Nitrogen 1's ylidene group, or its acyl group (a hydrazide, which ranks below the acid too),
    // holding nothing that outranks the hydrazone.
    if (vrNatch(mol, first) == 3) {
        vrSet barrier;
        barrier.SetMem(first);
        vrSet groups;
        for (int k = 0; k < vrNatch(mol, first); ++k)
            if (const int y = vrAatch(mol, first, k); y != second) {
                if (ElementOf(mol, y) != 6 || SNBondOrder(mol, vrBatch(mol, first, k)) != 1 ||
                    mol.GetAtom(y)->GetCharge() != 0 || IsAcylCarbon(mol, y))
                    return false;
                groups += vrPath_AA(mol, y, barrier);
            }
        vrSet core;
        for (const int a : {c, x, first, second, fourth})
            core.SetMem(a);
        if (groups.Intersects(core) || !IsJuniorGroup(mol, groups, first, true) || HasCarboxylicAcid(mol, groups) ||
            HasCarboxyOrEster(mol, groups))
            return false;
        if (n1)
            *n1 = first;
        if (chalcogen)
            *chalcogen = x;
        return true;
    }
    const int ylidene = vrOtherAtom(mol, first, second, nullptr);
    if (ylidene < 0 || ElementOf(mol, ylidene) != 6)
        return false;
    const int order = SNBondOrder(mol, SNFindBond(mol, first, ylidene));
    const bool acyl = order == 1 && IsAcylCarbon(mol, ylidene);
    // With plainGroup, a carbon group on a single bond too ("2-phenylhydrazine-1-carbothioamido").
    if (order != 2 && !acyl && !(plainGroup && order == 1 && mol.GetAtom(ylidene)->GetCharge() == 0))
        return false;
    vrSet core;
    for (const int a : {c, x, first, second, fourth})
        core.SetMem(a);
    vrSet barrier;
    barrier.SetMem(first);
    vrSet group = vrPath_AA(mol, ylidene, barrier);
    if (group.Intersects(core))
        return false;
    // The acyl group's own carbon and oxygen are the acyl word's; the rest ranks below the hydrazide.
    if (acyl)
        for (int k = 0; k < vrNatch(mol, ylidene); ++k)
            if (const int y = vrAatch(mol, ylidene, k); ElementOf(mol, y) == 8 || y == ylidene)
                group.SetMem(y, false);
    if (acyl)
        group.SetMem(ylidene, false);
    // With plainGroup, a second centre of the same or a junior chalcogen there, the semicarbazide's
    // carbamoyl or carbamothioyl group ("2-(methylcarbamothioyl)hydrazine-1-carboxamido").
    const int ureaChalcogen =
        plainGroup && order == 1 && IsUreaCentreOfChalcogen(mol, ylidene, ElementOf(mol, x)) ? ElementOf(mol, x) : 0;
    if (!IsJuniorGroup(mol, group, first, true, ureaChalcogen) || HasCarboxylicAcid(mol, group) ||
        HasCarboxyOrEster(mol, group))
        return false;
    if (n1)
        *n1 = first;
    if (chalcogen)
        *chalcogen = x;
    return true;
}

std::string SNRingNitrogenAcylWord(const vrMolecule& mol, int ringN, int c, int chalcogen, const char* suffix,
                                   std::string* marker, SNCitedPrefixes* tailOut)
{
    vrSet stop;
    stop.SetMem(c);
    const vrSet ringSide = vrPath_AA(mol, ringN, stop);
    std::string bareName, locant, word;
    SNCitedPrefixes tail;
    if (SNRingNitrogenLocant(mol, ringSide, c, chalcogen, bareName, locant))
        return bareName + "-" + locant + suffix;
    if (RingAmineStandIn(mol, ringSide, c, suffix, word, tail, marker)) {
        if (tailOut)
            *tailOut = tail;
        return word;
    }
    if (marker)
        marker->clear();
    return {};
}

std::string SNRingNitrogenSubstituentWord(const vrMolecule& mol, int ringN, int c, const char* suffix,
                                          std::string* marker, SNCitedPrefixes* tail)
{
    // The substituent stand-in keeps no ring centres: a ring with stereo is left alone, unless the
    // caller cites the substituent's own marker.
    vrSet stop;
    stop.SetMem(c);
    std::string word;
    SNCitedPrefixes ownTail;
    const bool guarded = SNStereoCopies::Guarded() == &mol;
    if ((guarded && !marker) ||
        !RingSubstituentStandIn(mol, vrPath_AA(mol, ringN, stop), ringN, c, suffix, word, tail ? *tail : ownTail))
        return {};
    if (guarded)
        TakeFrontStereoMarker(word, *marker);
    return word;
}

std::string SNRingCarboxamidoWord(const vrMolecule& mol, int c)
{
    int chalcogen = -1, ringN = -1;
    if (!SNRingCarboxamidoCentre(mol, c, 0, &chalcogen, &ringN))
        return {};
    return SNRingNitrogenAcylWord(mol, ringN, c, chalcogen,
                                  ElementOf(mol, chalcogen) == 16 ? "-carbothioamido" : "-carboxamido");
}

namespace {

// A urea or thiourea with one nitrogen in a ring: the carboxamide or carbothioamide of that ring
// nitrogen ("pyrrolidine-1-carboxamide", "N-cyclohexylmorpholine-4-carboxamide",
// "N-phenylpiperidine-1-carbothioamide"); two such centres are NameRingDicarboxamide's. The ring's locant
// comes from its nitroso copy, which the assembly numbers the same way; a ring with groups of
// its own is named from its amine copy, or from its substituent copy where a ring group outranks
// the amine.
bool NameRingDicarboxamide(const vrMolecule& mol, std::string& name);

// A ring's urea beside a thiourea on another nitrogen of its ring, which the urea outranks: the
// thiourea's carbamothioyl prefix there, named from the copy with a halogen absent from the
// molecule on that ring nitrogen in its place, where the prefix keeps the stand-in's
// alphanumerical place ("2-((2-(cyclohex-1-en-1-yl)ethyl)carbamothioyl)-N-(2,6-
// dimethylphenyl)pyrazolidine-1-carboxamide").
bool NameRingCarboxamideBesideRingThiourea(const vrMolecule& mol, std::string& name)
{
    int urea = -1, thiourea = -1, thioRing = -1, ureaRing = -1, thione = -1;
    for (int c = 0; c < mol.GetNA(); ++c) {
        int o = -1, ring = -1;
        if (!SNRingCarboxamidoCentre(mol, c, -1, &o, &ring))
            continue;
        int& slot = ElementOf(mol, o) == 8 ? urea : thiourea;
        if (slot >= 0)
            return false;
        slot = c;
        (ElementOf(mol, o) == 16 ? thioRing : ureaRing) = ring;
        if (ElementOf(mol, o) == 16)
            thione = o;
    }
    if (urea < 0 || thiourea < 0 || !mol.GetProperties().empty() || mol.HasNonStoichiometryMoleculeProperty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    // The thiourea's group beyond its ring nitrogen, and its word.
    const vrSet group = vrPath_AA(mol, thiourea, vrMakeSet(thioRing));
    if (group.IsMem(urea))
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    std::string word;
    try {
        std::unique_ptr<SNParentSubstituent> built(SNParentHydride::BuildSubstituentFromAtom(
            &root, thiourea, vrMakeSet(thioRing), SNFindBond(mol, thioRing, thiourea)));
        word = built ? built->GetStructureName() : std::string();
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    if (word.empty() || word[0] == '%' || word.find("carbamothioyl") == std::string::npos)
        return false;
    if (word != "carbamothioyl")
        word = "(" + word + ")";
    // The bare ring system of the urea's nitrogen, whose name ends the prefixes.
    std::string ringName;
    try {
        ringName = SNNameChangedCopy(mol, SNRingSystemOf(mol, ureaRing), {}, true);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    if (ringName.empty() || ringName[0] == '%' || ringName.find_first_of(" ()") != std::string::npos)
        return false;
    // A nitroso group stands in last, its letters after the halogens' ("N-methyl-4-nitroso...").
    std::vector<SNHalogenStandIn> standIns = SNAbsentHalogenStandIns(mol);
    standIns.push_back({7, "nitroso", "nitros"});
    for (const SNHalogenStandIn& standIn : standIns) {
        const bool nitroso = standIn.element == 7;
        vrSet kept;
        kept.FillRange(0, mol.GetNA() - 1);
        kept -= group;
        kept.SetMem(thiourea);
        if (nitroso)
            kept.SetMem(thione);
        std::string named;
        try {
            named = nitroso ? SNNameChangedCopy(mol, kept, {{thiourea, 7}, {thione, 8}}, true)
                            : SNNameChangedCopy(mol, kept, {{thiourea, standIn.element}}, true);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return false;
        }
        const size_t at = named.find(standIn.word);
        if (named.empty() || named[0] == '%' || at == std::string::npos || named.find(standIn.stem) != at ||
            named.find(standIn.stem, at + 1) != std::string::npos || !snatoms::EndsWith(named, "-carboxamide"))
            return false;
        // The prefixes are weighed without the suffix and its locant, the ring's own name set
        // apart from the last of them ("N-methylpiperazine").
        const size_t suffix = named.rfind('-', named.size() - std::string("-carboxamide").size() - 1);
        const size_t length = std::string(standIn.word).size();
        if (suffix == std::string::npos || suffix <= at + length || ringName.empty() ||
            named.compare(suffix - std::min(suffix, ringName.size()), ringName.size(), ringName) != 0 ||
            suffix < at + length + ringName.size())
            return false;
        std::string prefixes = named.substr(0, suffix - ringName.size());
        if (!prefixes.empty() && prefixes.back() != '-')
            prefixes += '-';
        if (!SNStandInPrefixOrderHolds(prefixes + ringName, at, length, word))
            continue;
        name = named.substr(0, at) + word + named.substr(at + length);
        return true;
    }
    return false;
}

bool NameRingCarboxamide(const vrMolecule& mol, std::string& name)
{
    // An amino group on the open nitrogen makes the ring's carbohydrazide.
    if (SNNameRingCarbohydrazide(mol, name))
        return true;
    if (NameRingCarboxamideBesideRingThiourea(mol, name))
        return true;
    int centre = -1, ringN = -1, amideN = -1, oxo = -1;
    for (int c = 0; c < mol.GetNA(); ++c) {
        int o = -1, ring = -1, open = -1;
        if (!SNRingCarboxamidoCentre(mol, c, -1, &o, &ring, &open))
            continue;
        if (centre >= 0)
            return NameRingDicarboxamide(mol, name);
        centre = c;
        ringN = ring;
        amideN = open;
        oxo = o;
    }
    if (centre < 0 || !mol.GetProperties().empty() || mol.HasNonStoichiometryMoleculeProperty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    vrSet stop;
    stop.SetMem(centre);
    const vrSet ringSide = vrPath_AA(mol, ringN, stop);
    const vrSet amideSide = vrPath_AA(mol, amideN, stop);
    if (ringSide.Intersects(amideSide) || ringSide.Count() + amideSide.Count() + 2 != mol.GetNA())
        return false;
    // A sulfonyl group on the open nitrogen makes a sulfonylurea, an acylurea: the sulfonamide
    // is the parent, the ring's carbonyl or carbothioyl group its N-prefix.
    for (int k = 0; k < vrNatch(mol, amideN); ++k)
        if (vrSet oxo; IsSulfonylOnNitrogen(mol, vrAatch(mol, amideN, k), amideN, oxo))
            return false;
    // The amide nitrogen's groups hold carbon, halogens and ring heteroatoms only, or groups
    // that rank below the amide.
    const bool thioamide = ElementOf(mol, oxo) == 16;
    // Where the assembly files ring nitrogen oxides as their rings' oxido prefixes, such a ring
    // is a group of the amide nitrogen as any other ("N-(1-oxidopyridin-1-ium-4-yl)").
    const bool oxidoPrefixes = SNRingNitrogenOxidesAsPrefixes::On();
    const auto plain = [&](const vrSet& side) {
        for (int a = side.NextMem(-1); a >= 0; a = side.NextMem(a)) {
            const int e = ElementOf(mol, a);
            if (a != amideN && !(oxidoPrefixes && SNIsRingNitrogenOxideAtom(mol, a)) &&
                (mol.GetAtom(a)->GetCharge() != 0 ||
                 !(e == 6 || e == 9 || e == 17 || e == 35 || e == 53 ||
                   (vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a)))))
                return false;
        }
        return true;
    };
    bool plainSide = plain(amideSide);
    // A bare carbamimidoyl group on the open nitrogen, which the urea outranks
    // ("N-carbamimidoylpiperidine-1-carboxamide").
    int carbamimidoyl = -1;
    for (int k = 0; k < vrNatch(mol, amideN) && !plainSide; ++k)
        if (const int x = vrAatch(mol, amideN, k); x != centre && IsBareCarbamimidoylOn(mol, x, amideN))
            carbamimidoyl = x;
    if (carbamimidoyl >= 0 && amideSide.Count() == 4 && snatoms::HeavyNeighbourCount(mol, amideN) == 2)
        plainSide = true;
    else
        carbamimidoyl = -1;
    // A carbamoyl group on the open nitrogen, its far nitrogen holding junior carbon groups: the
    // biuret is named from the ring's carboxamide with it as an N-prefix ("N-carbamoylpiperidine-
    // 1-carboxamide", "N-(dimethylcarbamoyl)morpholine-4-carboxamide").
    SNNamedObject root(mol, &mol, nullptr);
    int carbamoyl = -1;
    std::string carbamoylWord;
    for (int k = 0; k < vrNatch(mol, amideN) && !plainSide && carbamimidoyl < 0 && !thioamide && carbamoyl < 0; ++k) {
        int chalcogen = -1, far = -1;
        const int x = vrAatch(mol, amideN, k);
        if (x == centre || !ReadCarbamoylOn(mol, x, amideN, chalcogen, far) || ElementOf(mol, chalcogen) != 8)
            continue;
        const char* bare = CarbamoylOrHydrazinecarbonyl(mol, x, amideN);
        carbamoylWord = bare && std::string(bare) == "carbamoyl" ? std::string(bare)
                                                                 : SemicarbazideCarbamoylWord(mol, root, x, amideN);
        if (carbamoylWord.empty())
            continue;
        carbamoyl = x;
        // The rest of the open nitrogen's groups are plain as before.
        vrSet barrier;
        barrier.SetMem(amideN);
        plainSide = plain(amideSide - vrPath_AA(mol, x, barrier));
        if (!plainSide)
            return false;
    }
    if (!plainSide && !RingCarboxamideJuniorSide(mol, amideSide))
        return false;
    const char* suffix = thioamide ? "-carbothioamide" : "-carboxamide";
    std::string bareName, locant, ringWord, ringMarker;
    SNCitedPrefixes ringTail;
    bool ringNamed = SNRingNitrogenLocant(mol, ringSide, centre, oxo, bareName, locant) ||
        RingAmineStandIn(mol, ringSide, centre, suffix, ringWord, ringTail, &ringMarker);
    // The substituent stand-in is the molecule's own ring: with stereo its word cites the ring's
    // descriptors in front, which go to the front of the whole name.
    if (!ringNamed) {
        ringMarker.clear();
        ringWord = SNRingNitrogenSubstituentWord(mol, ringN, centre, suffix, &ringMarker, &ringTail);
        ringNamed = !ringWord.empty();
    }
    if (!ringNamed)
        return false;
    if (SNStereoCopies::Guarded() == &mol && ringMarker.empty())
        TakeFrontStereoMarker(ringWord, ringMarker);
    // The N-prefixes, alphabetized by their letters.
    std::map<std::pair<std::string, std::string>, int> counts;
    for (int k = 0; k < vrNatch(mol, amideN); ++k) {
        const int x = vrAatch(mol, amideN, k);
        if (x == centre || ElementOf(mol, x) == 1)
            continue;
        if (x == carbamimidoyl) {
            ++counts[{"carbamimidoyl", "carbamimidoyl"}];
            continue;
        }
        if (x == carbamoyl) {
            // Enclosed unless the word stands in marks as a whole: "((4-methylcyclohexyl)carbamoyl)".
            const bool whole = carbamoylWord[0] == '(' && [&] {
                int depth = 0;
                for (size_t i = 0; i < carbamoylWord.size(); ++i) {
                    depth += carbamoylWord[i] == '(' ? 1 : carbamoylWord[i] == ')' ? -1 : 0;
                    if (depth == 0)
                        return i + 1 == carbamoylWord.size();
                }
                return false;
            }();
            const bool enclose = carbamoylWord != "carbamoyl" && !whole;
            ++counts[{SNLettersOfCompoundPrefix(carbamoylWord), enclose ? "(" + carbamoylWord + ")" : carbamoylWord}];
            continue;
        }
        vrSet barrier;
        barrier.SetMem(amideN);
        std::unique_ptr<SNParentSubstituent> group(
            SNParentHydride::BuildSubstituentFromAtom(&root, x, barrier, SNFindBond(mol, amideN, x)));
        const std::string groupName = group ? group->GetStructureName() : std::string();
        if (groupName.empty() || groupName[0] == '%')
            ThrowSNUnsupported(kUnsupportedCarbonAmide);
        // A substituted amino group is a compound prefix ("N-(methylamino)"), as is every
        // substituted group ("N,N-bis(chloromethyl)").
        const bool enclose = groupName.find_first_of("0123456789-(),[]' ") != std::string::npos ||
            (ElementOf(mol, x) == 7 && groupName != "amino") || SNIsCompoundGroupWord(group.get(), groupName);
        ++counts[{SNLettersOfCompoundPrefix(groupName), enclose ? "(" + groupName + ")" : groupName}];
    }
    if (!ringWord.empty()) {
        // The ring's own prefixes and the N-prefixes in one alphabetical order.
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& [key, count] : counts)
            entries.emplace_back(key.first, SNNLocantedWord(key.second, count));
        name = ringMarker + SNCiteWithNPrefixes(ringTail, ringWord, entries);
        return true;
    }
    std::string prefixes;
    for (const auto& [key, count] : counts)
        prefixes += (prefixes.empty() ? "" : "-") + SNNLocantedWord(key.second, count);
    const bool locantLed = !prefixes.empty() && std::isdigit(static_cast<unsigned char>(bareName[0]));
    name = prefixes + (locantLed ? "-" : "") + bareName + "-" + locant + suffix;
    return true;
}

// The stem of the ring's dicarboxylic acid copy (`kept`, its amide or ester atoms made hydroxy
// groups by `hydroxy`), which names and numbers the ring as its two groups would
// ("piperazine-1,4-"), and the prefixes the copy's named object cites; false where the copy is
// not named as one dicarboxylic acid. The stereo elements the copy must keep are those of the
// atoms in `within` (all where null): the caller cites the others. Given `ringAtoms`, `locants`
// gets the copy's locant of each of those atoms of the molecule.
bool RingDicarboxylicCopy(const vrMolecule& mol, const vrSet& kept, const SNElementChanges& hydroxy, std::string& stem,
                          SNCitedPrefixes& cited, const vrSet* within = nullptr,
                          const std::vector<int>* ringAtoms = nullptr, std::vector<SNLocant>* locants = nullptr)
{
    // One copy for the name and for the prefixes; under a stereo guard it keeps the molecule's
    // stereo elements, as any named copy does.
    std::vector<int> molToCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, hydroxy, &molToCopy);
    const bool guarded = SNStereoCopies::Guarded() != nullptr;
    const SNStereoCopies free(nullptr);
    if (guarded && !SNAlignCopyStereo(mol, *copy, molToCopy, within))
        ThrowSNUnsupported("stereo descriptors that a copy of the structure does not keep");
    const std::string acid = SNNameCopy(*copy, true);
    static const std::string acidEnding = "dicarboxylic acid";
    if (!snatoms::EndsWith(acid, acidEnding) || acid.find_first_of("%") != std::string::npos ||
        acid.find(' ') != acid.size() - 5)
        return false;
    stem = acid.substr(0, acid.size() - acidEnding.size());
    SNNamedObject named(*copy, copy.get(), nullptr);
    named.GetStructureName(false, nullptr, nullptr, nullptr);
    cited = named.GetCitedPrefixes();
    if (ringAtoms && locants) {
        locants->clear();
        for (const int a : *ringAtoms)
            locants->push_back(named.GetAtomLocant(molToCopy[static_cast<size_t>(a)]));
    }
    return true;
}

// Two alike ureas on the ring nitrogens of one parent, each amide nitrogen holding hydrogen or
// the same plain groups (carbon, halogens, ring heteroatoms): the ring's dicarboxamide, chosen
// and numbered as its dicarboxylic acid copy is, the second amide nitrogen's groups with primed
// locants ("N,N,N',N',2-pentamethylpiperazine-1,4-dicarboxamide"; the reader takes no N1 and N4
// beside ring nitrogens 1 and 4).
bool NameRingDicarboxamide(const vrMolecule& mol, std::string& name)
{
    if (!mol.GetProperties().empty() || mol.HasNonStoichiometryMoleculeProperty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    std::vector<int> centres, amideNs, oxos;
    int chalcogen = 0;
    for (int c = 0; c < mol.GetNA(); ++c) {
        int o = -1, ring = -1, open = -1;
        if (!SNRingCarboxamidoCentre(mol, c, -1, &o, &ring, &open))
            continue;
        // Two thioureas make the ring's dicarbothioamide; a urea beside a thiourea is left out.
        if ((ElementOf(mol, o) != 8 && ElementOf(mol, o) != 16) || (chalcogen && ElementOf(mol, o) != chalcogen) ||
            centres.size() == 2)
            return false;
        chalcogen = ElementOf(mol, o);
        oxos.push_back(o);
        centres.push_back(c);
        amideNs.push_back(open);
    }
    if (centres.size() != 2)
        return false;
    vrSet stop;
    stop.SetMem(centres[0]);
    stop.SetMem(centres[1]);
    vrSet sides[2];
    for (int i = 0; i < 2; ++i) {
        sides[i] = vrPath_AA(mol, amideNs[i], stop);
        for (int a = sides[i].NextMem(-1); a >= 0; a = sides[i].NextMem(a)) {
            const int e = ElementOf(mol, a);
            if (a != amideNs[i] &&
                (mol.GetAtom(a)->GetCharge() != 0 ||
                 !(e == 6 || e == 9 || e == 17 || e == 35 || e == 53 ||
                   (vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a)))))
                return false;
        }
    }
    if (sides[0].Intersects(sides[1]) || sides[0].IsMem(centres[1]) || sides[1].IsMem(centres[0]))
        return false;
    // The groups of each amide nitrogen, which must be alike.
    SNNamedObject root(mol, &mol, nullptr);
    std::map<std::pair<std::string, std::string>, int> counts[2];
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < vrNatch(mol, amideNs[i]); ++k) {
            const int x = vrAatch(mol, amideNs[i], k);
            if (x == centres[i] || ElementOf(mol, x) == 1)
                continue;
            vrSet barrier;
            barrier.SetMem(amideNs[i]);
            std::unique_ptr<SNParentSubstituent> group(
                SNParentHydride::BuildSubstituentFromAtom(&root, x, barrier, SNFindBond(mol, amideNs[i], x)));
            const std::string groupName = group ? group->GetStructureName() : std::string();
            if (groupName.empty() || groupName[0] == '%')
                return false;
            const bool enclose = groupName.find_first_of("0123456789-(),[]' ") != std::string::npos ||
                SNIsCompoundGroupWord(group.get(), groupName);
            ++counts[i][{SNLettersOfCompoundPrefix(groupName), enclose ? "(" + groupName + ")" : groupName}];
        }
    if (counts[0] != counts[1])
        return false;
    // The acid copy: each amide nitrogen an oxygen, its groups left out.
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    for (int i = 0; i < 2; ++i) {
        kept -= sides[i];
        kept.SetMem(amideNs[i]);
    }
    // A thiourea's copy is the oxygen acid's: the ring's numbering does not see the chalcogen.
    SNElementChanges hydroxy{{amideNs[0], 8}, {amideNs[1], 8}};
    if (chalcogen == 16)
        hydroxy.insert(hydroxy.end(), {{oxos[0], 8}, {oxos[1], 8}});
    std::string stem;
    SNCitedPrefixes cited;
    if (!RingDicarboxylicCopy(mol, kept, hydroxy, stem, cited))
        return false;
    const std::string word = stem + (chalcogen == 16 ? "dicarbothioamide" : "dicarboxamide");
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, count] : counts[0]) {
        std::string text = SNNLocantedWord(key.second, 2 * count);
        size_t at = 0;
        for (int i = 0; i < 2 * count; ++i, at += 8) {
            at = text.find("<i>N</i>", at);
            if (at == std::string::npos)
                return false;
            if (i >= count)
                text.insert(at++ + 8, "'");
        }
        entries.emplace_back(key.first, text);
    }
    name = SNCiteWithNPrefixes(cited, word, entries);
    return true;
}

// The sulfur, imino and amino nitrogens of an isothiourea centre c, C(=N)(-N)-S- outside rings:
// the amino nitrogen outside rings too or, with `ringAmino`, an uncharged ring nitrogen; false for
// any other atom.
bool ReadIsothioureaCentre(const vrMolecule& mol, int c, bool ringAmino, int& s, int& im, int& am)
{
    if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3)
        return false;
    s = im = am = -1;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        const bool open = IsAcyclicUncharged(mol, x);
        const bool nitrogen = ElementOf(mol, x) == 7 && vrValence(mol, x) == 3;
        if (ElementOf(mol, x) == 16 && open && order == 1 && vrNatch(mol, x) == 2 && vrValence(mol, x) == 2)
            s = x;
        else if (nitrogen && open && order == 2)
            im = x;
        else if (nitrogen && order == 1 &&
                 (ringAmino ? vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 : open))
            am = x;
        else
            return false;
    }
    return s >= 0 && im >= 0 && am >= 0;
}

// Only carbon, hydrogen and halogens, uncharged: a group with nothing that would outrank or join
// the parent's characteristic group.
bool IsCarbonHalogenGroup(const vrMolecule& mol, const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (const int e = ElementOf(mol, a);
            (e != 1 && e != 6 && e != 9 && e != 17 && e != 35 && e != 53) || mol.GetAtom(a)->GetCharge() != 0)
            return false;
    return true;
}

// The words of an isothiourea centre on a ring nitrogen, R-S-C(=N-X)-N<ring: the sulfur's
// carbon group (carbon and halogens only) and the imino nitrogen's group (none, a cyano group or
// such a carbon group, enclosed where it needs it); false where either is of another kind. With
// `esterCompound`, whether the sulfur's group is enclosed where it is multiplied.
bool RingImidothioateWords(const vrMolecule& mol, SNNamedObject& root, int centre, int sulfur, int imino,
                           const vrSet& core, std::string& esterWord, std::string& iminoWord,
                           bool* esterCompound = nullptr)
{
    const int alkyl = vrOtherAtom(mol, sulfur, centre, nullptr);
    if (alkyl < 0 || ElementOf(mol, alkyl) != 6)
        return false;
    vrSet stop;
    stop.SetMem(sulfur);
    if (const vrSet esterSide = vrPath_AA(mol, alkyl, stop);
        esterSide.Intersects(core) || !IsCarbonHalogenGroup(mol, esterSide))
        return false;
    iminoWord.clear();
    for (int k = 0; k < vrNatch(mol, imino); ++k) {
        const int b = vrAatch(mol, imino, k);
        if (b == centre || ElementOf(mol, b) == 1)
            continue;
        if (ElementOf(mol, b) != 6 || SNBondOrder(mol, vrBatch(mol, imino, k)) != 1)
            return false;
        vrSet barrier;
        barrier.SetMem(imino);
        const vrSet side = vrPath_AA(mol, b, barrier);
        if (side.Intersects(core) || !IsCarbonHalogenGroup(mol, side)) {
            const int end = vrOtherAtom(mol, b, imino, nullptr);
            if (vrNatch(mol, b) != 2 || mol.GetAtom(b)->GetCharge() != 0 || end < 0 || ElementOf(mol, end) != 7 ||
                vrNatch(mol, end) != 1 || mol.GetAtom(end)->GetCharge() != 0 ||
                SNBondOrder(mol, SNFindBond(mol, b, end)) != 3)
                return false;
            iminoWord = "cyano";
            continue;
        }
        std::unique_ptr<SNParentSubstituent> group(
            SNParentHydride::BuildSubstituentFromAtom(&root, b, core, vrBatch(mol, imino, k)));
        const std::string word = group ? group->GetStructureName() : std::string();
        if (word.empty() || word[0] == '%')
            return false;
        iminoWord = SNIsCompoundGroupWord(group.get(), word) ? "(" + word + ")" : word;
    }
    std::unique_ptr<SNParentSubstituent> ester(
        SNParentHydride::BuildSubstituentFromAtom(&root, alkyl, core, SNFindBond(mol, sulfur, alkyl)));
    esterWord = ester ? ester->GetStructureName() : std::string();
    if (esterCompound)
        *esterCompound = SNIsCompoundGroupWord(ester.get(), esterWord);
    return !esterWord.empty() && esterWord[0] != '%';
}

// Two such centres on the nitrogens of one ring, their ester and imino groups alike: the diester
// of the ring's dicarboximidothioic acid, named and numbered as its dicarboxylic acid copy is, the
// second imino nitrogen primed ("dimethyl <i>N</i>,<i>N</i>'-dicyanopiperazine-1,4-
// dicarboximidothioate").
bool NameRingDicarboximidothioate(const vrMolecule& mol, const std::vector<std::array<int, 4>>& centres,
                                  std::string& name)
{
    if (centres.size() != 2)
        return false;
    vrSet core;
    for (const auto& centre : centres)
        for (int i = 0; i < 3; ++i)
            core.SetMem(centre[i]);
    SNNamedObject root(mol, &mol, nullptr);
    std::array<std::string, 2> esters, iminos;
    bool enclose = false;
    for (int i = 0; i < 2; ++i)
        if (!RingImidothioateWords(mol, root, centres[i][0], centres[i][1], centres[i][2], core, esters[i], iminos[i],
                                   &enclose))
            return false;
    if (esters[0] != esters[1] || iminos[0] != iminos[1])
        return false;
    // The acid copy: each sulfur's group left out, the sulfur and the imino nitrogen oxygens.
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    SNElementChanges hydroxy;
    for (const auto& centre : centres) {
        vrSet stop;
        stop.SetMem(centre[1]);
        kept -= vrPath_AA(mol, vrOtherAtom(mol, centre[1], centre[0], nullptr), stop);
        vrSet barrier;
        barrier.SetMem(centre[2]);
        for (int k = 0; k < vrNatch(mol, centre[2]); ++k)
            if (const int b = vrAatch(mol, centre[2], k); b != centre[0])
                kept -= vrPath_AA(mol, b, barrier);
        hydroxy.insert(hydroxy.end(), {{centre[1], 8}, {centre[2], 8}});
    }
    // The C=N bonds become the acid copy's C=O: their descriptors are cited here, the copy keeps
    // the rest.
    std::array<vrCIPBondType, 2> codes{vrCIPBondTypes::None, vrCIPBondTypes::None};
    vrSet rest;
    rest.FillRange(0, mol.GetNA() - 1);
    const bool guarded = SNStereoCopies::Guarded() == &mol;
    for (int i = 0; i < 2 && guarded; ++i) {
        rest.SetMem(centres[i][0], false);
        rest.SetMem(centres[i][2], false);
        const int b = SNFindBond(mol, centres[i][0], centres[i][2]);
        if (const vrCIPBondType code = root.GetOrigCIP().GetBondStereo(b, true);
            (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) && SNBondTakesDescriptor(mol, b))
            codes[static_cast<size_t>(i)] = code;
    }
    // The ring nitrogens, then the centres of the molecule, whose locants a lone one needs where
    // it joins the C=N descriptors.
    std::vector<int> ringNs{centres[0][3], centres[1][3]};
    for (int a = 0; a < mol.GetNA() && guarded; ++a)
        if (const vrCIPAtomType code = root.GetOrigCIP().GetAtomStereo(a, true);
            code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s)
            ringNs.push_back(a);
    std::vector<SNLocant> ringLocants;
    std::string stem;
    SNCitedPrefixes cited;
    if (!RingDicarboxylicCopy(mol, kept, hydroxy, stem, cited, guarded ? &rest : nullptr, &ringNs, &ringLocants) ||
        ringLocants.size() != ringNs.size())
        return false;
    const std::string word = stem + "dicarboximidothioate";
    std::vector<std::pair<std::string, std::string>> entries;
    if (!iminos[0].empty()) {
        std::string text = SNNLocantedWord(iminos[0], 2);
        const size_t second = text.find("<i>N</i>", 1);
        if (second == std::string::npos)
            return false;
        text.insert(second + 8, "'");
        entries.emplace_back(SNLettersOfCompoundPrefix(iminos[0]), text);
    }
    std::string acid = SNCiteWithNPrefixes(cited, word, entries);
    // The imino nitrogen of the group on the lower ring locant is N, the other N'.
    const size_t first = ringLocants[1] < ringLocants[0] ? 1 : 0;
    std::string marker;
    for (const size_t i : {first, 1 - first})
        if (codes[i] != vrCIPBondTypes::None)
            marker += (marker.empty() ? "" : ",") + std::string("<i>N</i>") + (i == first ? "" : "'") +
                GetBondStereoString(codes[i]);
    if (!marker.empty()) {
        // The ring's own descriptors join these in one marker, numerals first
        // ("(2<i>S</i>,<i>N</i><i>E</i>,<i>N</i>'<i>Z</i>)-"); each must stand at its locant, or
        // the reader would give a bare one to another element.
        if (std::string ringMarker; TakeFrontStereoMarker(acid, ringMarker)) {
            std::string inner = ringMarker.substr(1, ringMarker.size() - 3);
            // A lone centre's descriptor, cited bare by the copy, takes its locant here.
            if (ringNs.size() == 3 && inner.find(',') == std::string::npos && !ringLocants[2].IsEmpty() &&
                ringLocants[2].number > 0 && !std::isdigit(static_cast<unsigned char>(inner[0])))
                inner = ringLocants[2].Get() + inner;
            for (size_t at = 0; at != std::string::npos; at = inner.find(',', at + 1))
                if (const size_t from = at == 0 ? 0 : at + 1;
                    from >= inner.size() || !std::isdigit(static_cast<unsigned char>(inner[from])))
                    ThrowSNUnsupported("stereo descriptors that a copy of the structure does not keep");
            marker = inner + "," + marker;
        }
        acid = "(" + marker + ")-" + acid;
    }
    name = SNMultipliedWord(2, esters[0], enclose) + " " + acid;
    return true;
}

// The S-ester of a ring nitrogen's carboximidothioic acid, R-S-C(=N-X)-N<ring: an isothiourea
// whose amino nitrogen lies in a ring is named from that ring, as its carboxamide is ("methyl
// N-cyanopiperidine-1-carboximidothioate", "methyl 4-benzoyl-N-cyanopiperidine-1-carboximidothioate"),
// the imino nitrogen's cyano or carbon group its N-prefix. The sulfur's and the imino nitrogen's
// groups hold carbon and halogens only. False where the molecule is not of that form.
bool NameRingCarboximidothioate(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    std::vector<std::array<int, 4>> centres;
    for (int c = 0; c < mol.GetNA(); ++c) {
        int s = -1, im = -1, rn = -1;
        if (ReadIsothioureaCentre(mol, c, true, s, im, rn))
            centres.push_back({c, s, im, rn});
    }
    if (centres.size() > 1)
        return NameRingDicarboximidothioate(mol, centres, name);
    if (centres.empty())
        return false;
    const auto [centre, sulfur, imino, ringN] = centres[0];
    vrSet core;
    for (const int a : {centre, sulfur, imino})
        core.SetMem(a);
    SNNamedObject root(mol, &mol, nullptr);
    std::string esterWord, iminoWord;
    if (!RingImidothioateWords(mol, root, centre, sulfur, imino, core, esterWord, iminoWord))
        return false;
    vrSet stop;
    stop.SetMem(centre);
    const vrSet ringSide = vrPath_AA(mol, ringN, stop);
    if (ringSide.Intersects(core))
        return false;
    const char* suffix = "-carboximidothioate";
    std::string bareName, locant, ringWord;
    SNCitedPrefixes ringTail;
    // The imino nitrogen stands in as the nitroso copy's oxygen.
    const bool bare = SNRingNitrogenLocant(mol, ringSide, centre, imino, bareName, locant);
    if (!bare && !RingAmineStandIn(mol, ringSide, centre, suffix, ringWord, ringTail)) {
        ringWord = SNRingNitrogenSubstituentWord(mol, ringN, centre, suffix, nullptr, &ringTail);
        if (ringWord.empty())
            return false;
    }
    std::string acid;
    if (!bare) {
        std::vector<std::pair<std::string, std::string>> entries;
        if (!iminoWord.empty())
            entries.emplace_back(SNLettersOfCompoundPrefix(iminoWord), SNNLocantedWord(iminoWord, 1));
        acid = SNCiteWithNPrefixes(ringTail, ringWord, entries);
    } else {
        const std::string prefix = iminoWord.empty() ? std::string() : SNNLocantedWord(iminoWord, 1);
        const bool locantLed = !prefix.empty() && std::isdigit(static_cast<unsigned char>(bareName[0]));
        acid = prefix + (locantLed ? "-" : "") + bareName + "-" + locant + suffix;
    }
    name = esterWord + " " + acid;
    return true;
}

// An uncharged oxygen or sulfur outside rings with single bonds to carbons only: a hydroxy group
// (oxygen only), an ether or a sulfide link.
bool IsHydroxyEtherOrSulfideLink(const vrMolecule& mol, int a)
{
    const int e = ElementOf(mol, a);
    if ((e != 8 && e != 16) || vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetCharge() != 0 || vrValence(mol, a) != 2)
        return false;
    int carbons = 0;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int x = vrAatch(mol, a, k);
        if (ElementOf(mol, x) == 1)
            continue;
        if (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, a, k)) != 1)
            return false;
        ++carbons;
    }
    return carbons == 2 || (carbons == 1 && e == 8);
}

// The prefix of the group that begins at b on the parent's nitrogen n (its bond `bond`), enclosed
// where it needs it or holds prefixes of its own; false where the group has no name.
bool EnclosedGroupPrefix(const SNNamedObject& root, int b, int n, const vrSet& core, int bond, Prefix& prefix)
{
    std::unique_ptr<SNParentSubstituent> group(SNParentHydride::BuildSubstituentFromAtom(&root, b, core, bond));
    const auto* named = dynamic_cast<const SNNamedObject*>(group.get());
    std::string word = group ? group->GetStructureName() : std::string();
    if (word.empty() || word[0] == '%')
        return false;
    if (SNNeedsEnclosing(word) || (named && named->HasSubstituents()))
        word = "(" + word + ")";
    prefix = {group->GetAlphabetizationName(), word, n};
    return true;
}

// An uncharged open-chain nitrogen y on a single bond to the nitrogen n and a double bond to a
// carbon: the =N- of a hydrazone whose NH is n.
bool IsHydrazoneEnd(const vrMolecule& mol, int y, int n)
{
    if (ElementOf(mol, y) != 7 || mol.GetAtom(y)->GetCharge() != 0 || vrIsAtomInRing(mol, y) || vrNatch(mol, y) != 2 ||
        SNBondOrder(mol, SNFindBond(mol, y, n)) != 1)
        return false;
    for (int k = 0; k < 2; ++k)
        if (const int c = vrAatch(mol, y, k);
            c != n && ElementOf(mol, c) == 6 && SNBondOrder(mol, vrBatch(mol, y, k)) == 2)
            return true;
    return false;
}

// "carbamoyl" or "carbamothioyl" for the carbon c of a bare such group, -C(=O)NH2 or -C(=S)NH2,
// on the nitrogen n; null otherwise.
const char* BareCarbamoylWord(const vrMolecule& mol, int c, int n)
{
    if (IsBareCarbamothioylOn(mol, c, n))
        return "carbamothioyl";
    const char* word = CarbamoylOrHydrazinecarbonyl(mol, c, n);
    return word && std::string(word) == "carbamoyl" ? word : nullptr;
}

// The joining group of alike units on double bonds to their link nitrogens: named as the
// multiplied semicarbazones' ylidene link is ("((1,4-phenylene)bis(methanylylidene))"), with the
// units' locants 1,1'... and the C=N descriptors at them; false where it has no such name.
bool YlideneLinksText(SNNamedObject& root, const std::vector<std::array<int, 3>>& units, const vrSet& links,
                      const vrSet& others, std::string& locants, std::string& link, std::string& marker)
{
    const vrMolecule& mol = root.GetMolecule();
    std::vector<SemicarbazideUnit> ylidenes;
    for (const auto& unit : units) {
        SemicarbazideUnit u;
        u.c = unit[0];
        for (int k = 0; k < vrNatch(mol, unit[0]); ++k)
            if (const int n = vrAatch(mol, unit[0], k); links.IsMem(n))
                u.link = n;
        for (int k = 0; u.link >= 0 && k < vrNatch(mol, u.link); ++k)
            if (SNBondOrder(mol, vrBatch(mol, u.link, k)) == 2)
                u.linkAtom = vrAatch(mol, u.link, k);
        if (u.linkAtom < 0)
            return false;
        vrSet stop;
        stop.SetMem(u.link);
        u.atoms = vrPath_AA(mol, unit[0], stop) & others;
        u.atoms.SetMem(u.link);
        ylidenes.push_back(u);
    }
    if (!MultipliedSemicarbazideLinkText(mol, ylidenes, link))
        return false;
    marker = SNHasStereoDescriptors(root) ? MultipliedSemicarbazoneMarker(root, ylidenes, '1') : std::string();
    locants.clear();
    for (size_t i = 0; i < units.size(); ++i)
        locants += std::string(i ? "," : "") + "1" + std::string(i, '\'');
    return true;
}

// The joining group of alike units whose link nitrogens each hold a hydrazone's =N- (`ends`): the
// group between those ends named as the multiplied semicarbazones' ylidene link is, each end then
// its azanylylidene ("(1,4-phenylenebis(methanylylideneazanylylidene))",
// "(propane-1,2-diylidenebis(azanylylidene))"), with the units' locants 1,1'...; false where
// that group has no such name.
bool HydrazoneEndsLinkText(SNNamedObject& root, const std::vector<std::array<int, 3>>& units, const vrSet& links,
                           const vrSet& ends, std::string& locants, std::string& link, std::string& marker)
{
    const vrMolecule& mol = root.GetMolecule();
    std::vector<SemicarbazideUnit> ylidenes;
    for (const auto& unit : units) {
        SemicarbazideUnit u;
        u.c = unit[0];
        for (int k = 0; k < vrNatch(mol, u.c); ++k)
            if (const int n = vrAatch(mol, u.c, k); links.IsMem(n))
                for (int j = 0; j < vrNatch(mol, n); ++j)
                    if (const int y = vrAatch(mol, n, j); ends.IsMem(y)) {
                        u.link = y;
                        u.atoms.SetMem(n);
                    }
        if (u.link < 0)
            return false;
        for (int k = 0; k < vrNatch(mol, u.link); ++k)
            if (const int x = vrAatch(mol, u.link, k); SNBondOrder(mol, vrBatch(mol, u.link, k)) == 2)
                u.linkAtom = x;
        // The unit's centre, doubled atom, far nitrogen and its groups, beside the link nitrogen.
        vrSet stop;
        stop.SetMem(u.link);
        u.atoms += vrPath_AA(mol, u.c, stop);
        u.atoms.SetMem(u.link);
        ylidenes.push_back(u);
    }
    if (!MultipliedSemicarbazideLinkText(mol, ylidenes, link) || link.size() < 3 || link.front() != '(' ||
        link.back() != ')')
        return false;
    // The C=N descriptors, alike, in front of the name: the units' locants do not reach them.
    marker = SNHasStereoDescriptors(root) ? MultipliedSemicarbazoneMarker(root, ylidenes, '\0') : std::string();
    const std::string inner = link.substr(1, link.size() - 2);
    // "...bis(methanylylidene)": each ylidene takes its nitrogen; a chain's own "-diylidene" takes
    // them multiplied.
    if (snatoms::EndsWith(inner, "ylidene)") && inner.find('(') != std::string::npos)
        link = "(" + inner.substr(0, inner.size() - 1) + "azanylylidene))";
    else if (snatoms::EndsWith(inner, "ylidene"))
        link = "(" + inner + GetKisMultiplicityPrefix(static_cast<int>(units.size())) + "(azanylylidene))";
    else
        return false;
    locants.clear();
    for (size_t i = 0; i < units.size(); ++i)
        locants += std::string(i ? "," : "") + "1" + std::string(i, '\'');
    return true;
}

// Alike ureas, thioureas or guanidines, R2N-C(=X)-NH-, on the nitrogens of one joining group:
// the group with primed locants 1, then the multiplied parent, the far nitrogen's groups at 3 in
// each unit ("1,1'-(ethane-1,2-diyl)diurea", "1,1'-(methylenebis(4,1-phenylene))diguanidine",
// "1,1'-(1,4-phenylene)bis(3-methylurea)", "1,1'-(octane-1,8-diyl)bis(3-nitroguanidine)"); false
// where the molecule is not of that form, the units' groups differ, or the joining group holds a
// group that outranks them.
bool NameAlikeNLinkedCentres(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    // The centres: a terminal doubled atom and two open-chain nitrogens on single bonds.
    std::vector<std::array<int, 3>> candidates;  // {centre, doubled atom, kind}
    vrSet centres;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3)
            continue;
        int doubled = -1, nitrogens = 0;
        for (int k = 0; k < 3; ++k) {
            const int x = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (!IsAcyclicUncharged(mol, x))
                break;
            if (order == 2 && vrNatch(mol, x) == 1 && (ElementOf(mol, x) == 7 || ChalcogenWord(ElementOf(mol, x))))
                doubled = x;
            else if (order == 1 && ElementOf(mol, x) == 7 && vrValence(mol, x) == 3)
                ++nitrogens;
        }
        if (doubled >= 0 && nitrogens == 2) {
            candidates.push_back({c, doubled, ElementOf(mol, doubled)});
            centres.SetMem(c);
        }
    }
    // A bare carbamoyl or carbamothioyl group on another centre's nitrogen is that unit's group
    // ("1,1'-(...)bis(3-carbamothioylthiourea)").
    std::erase_if(candidates, [&](const std::array<int, 3>& candidate) {
        const int c = candidate[0];
        for (int k = 0; k < 3; ++k)
            if (const int n = vrAatch(mol, c, k); BareCarbamoylWord(mol, c, n))
                for (int j = 0; j < vrNatch(mol, n); ++j)
                    if (const int other = vrAatch(mol, n, j); other != c && centres.IsMem(other)) {
                        centres.SetMem(c, false);
                        return true;
                    }
        return false;
    });
    // Of each centre's nitrogens, the link is the one whose side reaches another centre, on the
    // joining group by one bond; the other is the far nitrogen.
    vrSet links, others;
    std::vector<std::array<int, 3>> units;  // {centre, far nitrogen, doubled atom}
    int kind = -1;  // the chalcogen's element, 7 for guanidine
    for (const auto& [c, doubled, element] : candidates) {
        int link = -1, far = -1;
        for (int k = 0; k < 3; ++k) {
            const int x = vrAatch(mol, c, k);
            if (x == doubled)
                continue;
            const vrSet side = vrPath_AA(mol, x, vrMakeSet(c));
            (side.Intersects(centres) ? link : far) = x;
        }
        if (link < 0 || far < 0 || vrNatch(mol, link) != 2)
            continue;
        if (kind >= 0 && kind != element)
            return false;
        kind = element;
        links.SetMem(link);
        units.push_back({c, far, doubled});
    }
    const int count = links.Count();
    if (count < 2 || count > 3 || static_cast<int>(units.size()) != count)
        return false;
    // Each unit's atoms: the centre, its doubled atom, the far nitrogen and its groups.
    SNNamedObject root(mol, &mol, nullptr);
    std::string firstSide;
    for (const auto& [c, far, doubled] : units) {
        vrSet unit;
        for (const int a : {c, far, doubled})
            unit.SetMem(a);
        for (int k = 0; k < vrNatch(mol, far); ++k)
            if (const int b = vrAatch(mol, far, k); b != c && ElementOf(mol, b) != 1)
                unit += vrPath_AA(mol, b, vrMakeSet(far));
        if (unit.Intersects(links))
            return false;
        others += unit;
        const std::string side =
            vrGetSmilesForMolecule_Priv(SNChangedCopy(mol, unit, {}).get(), nullptr, kvrSmilesCanonical);
        if (!firstSide.empty() && side != firstSide)
            return false;
        firstSide = side;
    }
    // The joining group holds nothing that outranks the units.
    vrSet linker;
    linker.FillRange(0, mol.GetNA() - 1);
    linker = linker - others - links;
    // The joining group's C=N on a link nitrogen makes each unit an aminoguanidine or aminourea
    // hydrazone: the group's ylidene ends ("1,1'-(1,4-phenylenebis(methanylylideneazanylylidene))
    // diguanidine").
    // A link nitrogen on a double bond to the joining group is its ylidene's (the units'
    // "1-benzylidene" multiplied).
    vrSet ylideneEnds, ylideneLinks;
    for (int n = links.NextMem(-1); n >= 0; n = links.NextMem(n))
        for (int k = 0; k < vrNatch(mol, n); ++k)
            if (const int y = vrAatch(mol, n, k); linker.IsMem(y) && IsHydrazoneEnd(mol, y, n))
                ylideneEnds.SetMem(y);
            else if (linker.IsMem(y) && SNBondOrder(mol, vrBatch(mol, n, k)) == 2)
                ylideneLinks.SetMem(n);
    if ((ylideneEnds.Count() != 0 && ylideneEnds.Count() != count) ||
        (ylideneLinks.Count() != 0 && (ylideneLinks.Count() != count || ylideneEnds.Count() != 0)) ||
        !IsJuniorGroup(mol, linker, -1, true, 0, ylideneEnds.Count() ? &ylideneEnds : &ylideneLinks))
        return false;
    std::string locants, link, marker;
    if (ylideneLinks.Count() != 0) {
        if (!YlideneLinksText(root, units, links, others, locants, link, marker))
            return false;
    } else if (ylideneEnds.Count() == 0) {
        if (!SNNumberedNitrogenLinkerText(mol, links, others, locants, link))
            return false;
    } else if (!HydrazoneEndsLinkText(root, units, links, ylideneEnds, locants, link, marker)) {
        return false;
    }
    // The first unit's far nitrogen groups, at 3: nitro, or carbon groups below the parent.
    const auto& [centre, far, doubled] = units.front();
    vrSet core;
    for (const int a : {centre, far, doubled})
        core.SetMem(a);
    std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
    for (int k = 0; k < vrNatch(mol, far); ++k) {
        const int b = vrAatch(mol, far, k);
        if (b == centre || ElementOf(mol, b) == 1)
            continue;
        if (kind == 7 && IsNitroOnNitrogen(mol, b, far)) {
            cited[{"nitro", "nitro"}].push_back(3);
            continue;
        }
        if (const char* word = BareCarbamoylWord(mol, b, far)) {
            cited[{word, word}].push_back(3);
            continue;
        }
        // On a guanidine's far nitrogen, the amino-type groups of its single unit: a bare amino
        // group, a hydrazone's ylideneamino and a dihydroxyamino group.
        if (kind == 7 && ElementOf(mol, b) == 7 && IsAcyclicUncharged(mol, b) && vrNatch(mol, b) == 1 &&
            vrValence(mol, b) == 3 && SNBondOrder(mol, vrBatch(mol, far, k)) == 1) {
            cited[{"amino", "amino"}].push_back(3);
            continue;
        }
        const vrSet groupAtoms = vrPath_AA(mol, b, vrMakeSet(far));
        const bool aminoType = kind == 7 && IsAminoPrefixNitrogen(mol, b, far);
        if ((ElementOf(mol, b) != 6 && !aminoType) || SNBondOrder(mol, vrBatch(mol, far, k)) != 1 ||
            !IsJuniorGroup(mol, groupAtoms, aminoType ? b : -1, true))
            return false;
        Prefix prefix;
        if (!EnclosedGroupPrefix(root, b, far, core, vrBatch(mol, far, k), prefix))
            return false;
        cited[{prefix.alphabetization, prefix.word}].push_back(3);
    }
    const std::string parent = kind == 7 ? "guanidine" : std::string(ChalcogenWord(kind)) + "urea";
    std::string multiplied;
    if (cited.empty())
        // "dithiourea" would read as a urea with two sulfurs.
        multiplied = kind == 7 || kind == 8 ? GetMultiplicityPrefix(count, false) + parent
                                            : GetKisMultiplicityPrefix(count) + "(" + parent + ")";
    else
        multiplied = GetKisMultiplicityPrefix(count) + "(" + SNCiteNumberedPrefixes(cited) + parent + ")";
    name = marker + locants + "-" + link + multiplied;
    if (SNHasStereoDescriptors(root) && !SNNameCitesEveryDescriptor(mol, name))
        return false;
    return true;
}

// Alike isothioureas on the sulfur ends of one group: the group with primed locants 2, then the
// multiplied parent, each unit's nitrogen groups at 1 and 3 as the single unit numbers them
// ("2,2'-(pentane-1,5-diyl)bis(isothiourea)", "2,2'-(2-hydroxypropane-1,3-diyl)bis(1,3-
// dimethylisothiourea)"); false where the molecule is not of that form, the units differ, their
// locants would not tell the imino nitrogen, or the joining group holds a group that outranks them.
bool NameAlikeIsothioureas(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    struct Unit {
        int c = -1, s = -1, imino = -1, amino = -1;
        vrSet atoms;  // the centre, its nitrogens and their groups
    };
    std::vector<Unit> units;
    vrSet sulfurs, centres;
    for (int c = 0; c < mol.GetNA(); ++c) {
        Unit u;
        if (!ReadIsothioureaCentre(mol, c, false, u.s, u.imino, u.amino))
            continue;
        u.c = c;
        units.push_back(u);
        sulfurs.SetMem(u.s);
        centres.SetMem(c);
    }
    const int count = sulfurs.Count();
    if (count < 2 || count > 3 || static_cast<int>(units.size()) != count)
        return false;
    vrSet core;
    std::string firstUnit;
    SNNamedObject root(mol, &mol, nullptr);
    for (Unit& u : units) {
        for (const int a : {u.c, u.imino, u.amino})
            u.atoms.SetMem(a);
        for (const int n : {u.imino, u.amino})
            for (int k = 0; k < vrNatch(mol, n); ++k)
                if (const int b = vrAatch(mol, n, k); b != u.c && ElementOf(mol, b) != 1) {
                    // Carbon groups on single bonds only, each reaching no other part.
                    if (ElementOf(mol, b) != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1)
                        return false;
                    const vrSet side = vrPath_AA(mol, b, vrMakeSet(n));
                    if (side.Intersects(sulfurs) || side.Intersects(centres) || !IsJuniorGroup(mol, side, -1, true))
                        return false;
                    u.atoms += side;
                }
        core += u.atoms;
        core.SetMem(u.s);
        // Units alike but for their C=N configuration are alike units: the marker in front cites
        // each unit's C=N at its own primed locant. Any other configuration must match.
        const int iminoBond = SNFindBond(mol, u.c, u.imino);
        bool otherBondStereo = false;
        for (int b = 0; b < mol.GetNB() && !otherBondStereo; ++b) {
            const vrCIPBondType code = b == iminoBond ? vrCIPBondTypes::None : root.GetOrigCIP().GetBondStereo(b, true);
            otherBondStereo = (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) &&
                u.atoms.IsMem(mol.GetBond(b)->GetAtom1()) && u.atoms.IsMem(mol.GetBond(b)->GetAtom2());
        }
        const std::string smiles = vrGetSmilesForMolecule_Priv(
            SNChangedCopy(mol, u.atoms, {}).get(), nullptr,
            otherBondStereo ? kvrSmilesCanonical : kvrSmilesCanonical | kvrSmilesNoDoubleBondStereo);
        if (!firstUnit.empty() && smiles != firstUnit)
            return false;
        firstUnit = smiles;
    }
    // The rest: one group bonded once to each sulfur, holding nothing that outranks the units.
    const int first = sulfurs.NextMem(-1);
    const int start = snatoms::CarbonBeyondLink(mol, first, centres);
    if (start < 0)
        return false;
    const vrSet linker = vrPath_AA(mol, start, sulfurs);
    int heavy = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        heavy += ElementOf(mol, a) == 1 || linker.IsMem(a) || core.IsMem(a) ? 0 : 1;
    if (heavy != 0 || linker.Intersects(core) || !IsJuniorGroup(mol, linker, -1, true))
        return false;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a)) {
        const int e = ElementOf(mol, a);
        const bool plain = e == 6 || e == 9 || e == 17 || e == 35 || e == 53;
        // Ring heteroatoms, hydroxy, ether and sulfide links, ketone and ring oxo groups are the
        // group's own words and prefixes.
        const bool oxo = e == 8 && vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 2;
        if ((!plain && !oxo && !(vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a)) &&
             !IsHydroxyEtherOrSulfideLink(mol, a) && !IsAmineOrHydrazoneNitrogen(mol, a)) ||
            mol.GetAtom(a)->GetCharge() != 0)
            return false;
    }
    for (int s = sulfurs.NextMem(-1); s >= 0; s = sulfurs.NextMem(s)) {
        vrSet one;
        one.SetMem(s);
        if ((vrAlpha_AA(mol, one) & linker).Count() != 1)
            return false;
    }
    // The first unit's nitrogen groups, numbered as the single unit numbers them.
    const Unit& unit = units.front();
    std::vector<Prefix> prefixes;
    std::array<int, 2> onNitrogen{0, 0};
    vrSet unitCore;
    for (const int a : {unit.c, unit.s, unit.imino, unit.amino})
        unitCore.SetMem(a);
    for (const int n : {unit.imino, unit.amino})
        for (int k = 0; k < vrNatch(mol, n); ++k)
            if (const int b = vrAatch(mol, n, k); b != unit.c && ElementOf(mol, b) != 1) {
                Prefix prefix;
                if (!EnclosedGroupPrefix(root, b, n, unitCore, vrBatch(mol, n, k), prefix))
                    return false;
                prefixes.push_back(prefix);
                ++onNitrogen[n == unit.imino ? 0 : 1];
            }
    // Where the locants would not tell the imino nitrogen, the single unit's ester form does.
    const bool clear = prefixes.empty() || onNitrogen[1] == 2 ||
        (onNitrogen[0] == 1 && onNitrogen[1] == 1 && prefixes[0].word == prefixes[1].word);
    if (!clear)
        return false;
    std::map<int, int> locant;
    const int one = FirstNitrogen({unit.amino, unit.imino}, prefixes);
    locant[one] = 1;
    locant[one == unit.imino ? unit.amino : unit.imino] = 3;
    std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
    for (const Prefix& p : prefixes)
        cited[{p.alphabetization, p.word}].push_back(locant.at(p.nitrogen));
    // A link whose sulfurs sit on ring atoms is named from its polyol ("2-methyl-1,4-phenylene").
    bool onRing = true;
    for (int s = sulfurs.NextMem(-1); s >= 0; s = sulfurs.NextMem(s))
        for (int k = 0; k < vrNatch(mol, s); ++k)
            if (const int x = vrAatch(mol, s, k); linker.IsMem(x))
                onRing = onRing && vrIsAtomInRing(mol, x);
    std::string linkName;
    bool substituted = false;
    if (onRing) {
        try {
            linkName = SNRingPolyolGroupName(mol, linker, sulfurs);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            linkName.clear();
        }
        substituted = !linkName.empty() && linkName[0] != '%';
    }
    if (!substituted) {
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, start, sulfurs, SNFindBond(mol, first, start)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!group || group->GetFreeValenceCount() != count)
            return false;
        try {
            linkName = group->GetStructureName(false, nullptr, nullptr, nullptr);
        } catch (const SNException& e) {
            // A ring group with several free valences has no name here; the single form refuses.
            if (e.m_code == 1240)
                throw;
            return false;
        }
        substituted = group->HasSubstituents();
    }
    if (linkName.empty() || linkName[0] == '%')
        return false;
    std::string locants;
    for (int i = 0; i < count; ++i)
        locants += std::string(i ? "," : "") + "2" + std::string(static_cast<size_t>(i), '\'');
    const bool enclose = substituted || linkName.find_first_of("-0123456789") != std::string::npos;
    name = locants + "-" + (enclose ? "(" + linkName + ")" : linkName) + GetKisMultiplicityPrefix(count) + "(" +
        SNCiteNumberedPrefixes(cited) + "isothiourea)";
    if (!SNHasStereoDescriptors(root))
        return true;
    // The units' C=N descriptors in front, at their imino nitrogens' primed locants, Z first; a
    // mix of them only where the molecule's symmetry exchanges the units, so that any unit may
    // take the unprimed locant.
    std::vector<vrCIPBondType> codes;
    const vrSymmetry& symmetry = root.GetSymmetryIgnoringStereo();
    bool exchanged = true;
    for (const Unit& u : units) {
        const vrCIPBondType code = root.GetOrigCIP().GetBondStereo(SNFindBond(mol, u.c, u.imino), true);
        if (code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z)
            return false;
        codes.push_back(code);
        exchanged = exchanged && symmetry.AtomsOrbitNumber(u.c) == symmetry.AtomsOrbitNumber(units.front().c);
    }
    if (!exchanged && std::count(codes.begin(), codes.end(), codes.front()) != count) {
        // A link that tells the units apart primes them as its own locants order their sulfurs.
        std::vector<int> linkAtoms, unitSulfurs;
        for (const Unit& u : units) {
            unitSulfurs.push_back(u.s);
            for (int k = 0; k < vrNatch(mol, u.s); ++k)
                if (linker.IsMem(vrAatch(mol, u.s, k)))
                    linkAtoms.push_back(vrAatch(mol, u.s, k));
        }
        std::vector<size_t> primes;
        const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(mol);
        if (linkAtoms.size() != units.size() || !SNUnitPrimesByLinkAtoms(*flat, linker, linkAtoms, unitSulfurs, primes))
            return false;
        std::vector<vrCIPBondType> byPrimes(codes.size());
        for (size_t i = 0; i < codes.size(); ++i)
            byPrimes[primes[i]] = codes[i];
        codes = byPrimes;
    } else {
        std::sort(codes.begin(), codes.end(),
                  [](vrCIPBondType a, vrCIPBondType b) { return a == vrCIPBondTypes::Z && b != vrCIPBondTypes::Z; });
    }
    std::string marker = "(";
    for (size_t i = 0; i < codes.size(); ++i)
        marker += std::string(i ? "," : "") + std::to_string(locant.at(unit.imino)) + std::string(i, '\'') + "<i>" +
            (codes[i] == vrCIPBondTypes::Z ? "Z" : "E") + "</i>";
    name = marker + ")-" + name;
    return SNNameCitesEveryDescriptor(mol, name);
}

// The prefix text of the groups cited on a parent's atoms, in their alphabetical order: each
// word after its sorted locants, alike ones multiplied ("1,3-dimethyl", "N,N'-bis(2-chloroethyl)").
// A word is enclosed where it needs it, or where it is one of `alsoEnclosed` (compound words).
std::string LocantedPrefixText(std::map<std::pair<std::string, std::string>, std::vector<std::string>>& cited,
                               const std::set<std::string>* alsoEnclosed)
{
    std::string text;
    for (auto& [key, locants] : cited) {
        const std::string& word = key.second;
        std::sort(locants.begin(), locants.end());
        const bool enclose = SNNeedsEnclosing(word) || (alsoEnclosed && alsoEnclosed->count(word) > 0);
        const int count = static_cast<int>(locants.size());
        std::string part;
        for (size_t i = 0; i < locants.size(); ++i)
            part += (i ? "," : "") + locants[i];
        part += "-";
        part += count > 1 ? SNMultipliedWord(count, word, enclose) : enclose ? "(" + word + ")" : word;
        text += (text.empty() ? "" : "-") + part;
    }
    return text;
}

// The S-ester of carbamimidothioic acid with the groups of an isothiourea: the sulfur's group,
// then the nitrogens' prefixes in alphabetical order, N on the amino nitrogen and N' on the imino
// one ("benzyl N-cyclohexyl-N'-methylcarbamimidothioate").
std::string CarbamimidothioateEsterName(const std::vector<Prefix>& prefixes, const std::set<std::string>& compound,
                                        int sulfur, int imino)
{
    std::string ester;
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> cited;
    for (const Prefix& p : prefixes) {
        if (p.nitrogen == sulfur)
            ester = p.word;
        else
            cited[{p.alphabetization, p.word}].push_back(p.nitrogen == imino ? "<i>N</i>'" : "<i>N</i>");
    }
    return ester + " " + LocantedPrefixText(cited, &compound) + "carbamimidothioate";
}

// The acylamino word of an open-chain NH x on the parent's nitrogen n with one acyl group whose
// other groups rank below the amides, as the assembly names it ("acetamido", "benzamido",
// "(4-chlorobenzoyl)amino"); empty where x is no such nitrogen.
// Whether the atoms rank below an ester: as IsJuniorGroup asks, or besides that holding amide,
// urea and hydrazide carbons (C=O or C=S on a nitrogen, no oxygen on a single bond) and the C=N
// of hydrazones, acyl ones among them.
bool IsBelowEsterGroup(const vrMolecule& mol, const vrSet& atoms)
{
    if (IsJuniorGroup(mol, atoms, -1, true))
        return true;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        if (mol.GetAtom(a)->GetCharge() != 0 && !snatoms::IsChargedNitroAtom(mol, a))
            return false;
        if (ElementOf(mol, a) != 6)
            continue;
        int nitrogens = 0, singleChalcogens = 0, doubleChalcogens = 0, others = 0;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int e = ElementOf(mol, x);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            if (e == 6 || e == 1)
                continue;
            if (e == 7 && order == 1)
                ++nitrogens;
            else if ((e == 8 || e == 16) && order == 1)
                ++singleChalcogens;
            else if ((e == 8 || e == 16) && order == 2 && vrNatch(mol, x) == 1)
                ++doubleChalcogens;
            else if (order > 1 && !(e == 7 && vrIsBondInRing(mol, vrBatch(mol, a, k))) &&
                     !IsOxoOrCyanoBond(mol, a, x) && !IsPlainHydrazoneBond(mol, a, x) && !(e == 7 && order == 2 && [&] {
                         for (int j = 0; j < vrNatch(mol, x); ++j)
                             if (vrAatch(mol, x, j) != a && ElementOf(mol, vrAatch(mol, x, j)) == 7)
                                 return true;
                         return false;
                     }()))
                ++others;
        }
        if (others > 0 || (doubleChalcogens > 0 && (nitrogens == 0 || singleChalcogens > 0)))
            return false;
    }
    return true;
}

std::string AcylaminoWordOn(const vrMolecule& mol, const SNNamedObject& root, int x, int n, const vrSet& core,
                            bool amidesBelow)
{
    if (ElementOf(mol, x) != 7 || !IsAcyclicUncharged(mol, x) || vrValence(mol, x) != 3 || vrNatch(mol, x) != 2 ||
        SNBondOrder(mol, SNFindBond(mol, x, n)) != 1)
        return {};
    const int acyl = vrOtherAtom(mol, x, n, nullptr);
    if (acyl < 0 || !IsAcylCarbon(mol, acyl) || SNBondOrder(mol, SNFindBond(mol, x, acyl)) != 1)
        return {};
    vrSet barrier;
    barrier.SetMem(acyl);
    for (int k = 0; k < vrNatch(mol, acyl); ++k)
        if (const int y = vrAatch(mol, acyl, k); ElementOf(mol, y) == 6 &&
            !(amidesBelow ? IsBelowEsterGroup(mol, vrPath_AA(mol, y, barrier))
                          : IsJuniorGroup(mol, vrPath_AA(mol, y, barrier), -1, true)))
            return {};
    std::unique_ptr<SNParentSubstituent> group(
        SNParentHydride::BuildSubstituentFromAtom(&root, x, core, SNFindBond(mol, x, n)));
    const std::string word = group ? group->GetStructureName() : std::string();
    return word.empty() || word[0] == '%' ? std::string() : word;
}

// An uncharged sulfur on a double bond to a ring carbon, its only bond: a ring's thioxo group.
bool IsRingThioxoSulfur(const vrMolecule& mol, int a)
{
    return ElementOf(mol, a) == 16 && vrNatch(mol, a) == 1 && mol.GetAtom(a)->GetCharge() == 0 &&
        SNBondOrder(mol, vrBatch(mol, a, 0)) == 2 && ElementOf(mol, vrAatch(mol, a, 0)) == 6 &&
        vrIsAtomInRing(mol, vrAatch(mol, a, 0));
}

// Isothiourea with a carbon group on its sulfur, H2N-C(=NH)-S-R, the sulfur numbered 2 and the
// nitrogens 1 and 3 ("2-methylisothiourea", "2-dodecyl-1,3-dimethylisothiourea"). The locants
// do not tell the imino nitrogen from the amino one, so only groups that leave no doubt are
// written: none on either nitrogen, alike single groups on both, or two on the amino nitrogen.
bool NameSulfurSubstitutedIsothioureaOn(const vrMolecule& mol, int centre, const vrSet& others, std::string& name);

bool NameSulfurSubstitutedIsothiourea(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    vrSet centres;
    for (int c = 0; c < mol.GetNA(); ++c)
        if (int s = -1, im = -1, am = -1; ReadIsothioureaCentre(mol, c, false, s, im, am))
            centres.SetMem(c);
    if (centres.IsEmpty())
        return false;
    if (centres.Count() == 1)
        return NameSulfurSubstitutedIsothioureaOn(mol, centres.NextMem(-1), vrSet(), name);
    // Several isothioureas that no multiplied name joins: each may be the parent, the others its
    // carbamimidoylsulfanyl prefixes; of the names, the shortest, then the first in order, so
    // that the atom order does not choose. The first centre's refusal stands where none names it.
    std::exception_ptr refusal;
    std::string best;
    for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c)) {
        vrSet others = centres;
        others.SetMem(c, false);
        std::string candidate;
        try {
            if (!NameSulfurSubstitutedIsothioureaOn(mol, c, others, candidate))
                return false;
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            if (!refusal)
                refusal = std::current_exception();
            continue;
        }
        if (best.empty() || candidate.size() < best.size() || (candidate.size() == best.size() && candidate < best))
            best = candidate;
    }
    if (best.empty())
        std::rethrow_exception(refusal);
    name = best;
    return true;
}

// The isothiourea on `centre`, its groups' prefixes; the isothiourea centres `others` in them are
// their carbamimidoylsulfanyl prefixes ("2-(4-((N,N'-dimethylcarbamimidoyl)sulfanyl)phenyl)-1,3-
// dimethylisothiourea").
bool NameSulfurSubstitutedIsothioureaOn(const vrMolecule& mol, int centre, const vrSet& others, std::string& name)
{
    int sulfur = -1, imino = -1, amino = -1;
    if (!ReadIsothioureaCentre(mol, centre, false, sulfur, imino, amino))
        return false;
    // The other centres' nitrogens are their prefixes' own.
    vrSet otherNitrogens;
    for (int c = others.NextMem(-1); c >= 0; c = others.NextMem(c))
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (ElementOf(mol, vrAatch(mol, c, k)) == 7)
                otherNitrogens.SetMem(vrAatch(mol, c, k));
    vrSet core;
    for (const int a : {centre, sulfur, imino, amino})
        core.SetMem(a);
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<Prefix> prefixes;
    std::set<std::string> compound;
    for (const int at : {sulfur, imino, amino})
        for (int k = 0; k < vrNatch(mol, at); ++k) {
            const int b = vrAatch(mol, at, k);
            if (b == centre || ElementOf(mol, b) == 1)
                continue;
            // A hydrazone's nitrogen on a nitrogen, its carbonyl compound holding nothing senior:
            // its ylideneamino prefix ("methyl N'-(benzylideneamino)carbamimidothioate").
            if (at != sulfur && IsAminoPrefixNitrogen(mol, b, at)) {
                vrSet barrier;
                barrier.SetMem(at);
                prefixes.push_back(
                    JuniorGroupPrefix(mol, root, b, at, vrBatch(mol, at, k), core, vrPath_AA(mol, b, barrier), b));
                compound.insert(prefixes.back().word);
                continue;
            }
            // A sulfonyl group on a nitrogen, which the S-ester outranks as it does the
            // sulfonamide: its sulfonyl prefix ("methyl N'-(benzenesulfonyl)carbamimidothioate").
            if (at != sulfur && ElementOf(mol, b) == 16) {
                if (const std::string word = SulfonylWordOn(mol, b, at); !word.empty()) {
                    prefixes.push_back({SNLettersOfCompoundPrefix(word), word, at});
                    compound.insert(word);
                    continue;
                }
                // A sulfide sulfur there, its carbon group holding nothing senior: its sulfanyl
                // prefix ("methyl N'-(phenylsulfanyl)carbamimidothioate").
                if (IsAcyclicUncharged(mol, b) && vrNatch(mol, b) == 2 && vrValence(mol, b) == 2 &&
                    SNBondOrder(mol, vrBatch(mol, at, k)) == 1) {
                    const int carbon = vrOtherAtom(mol, b, at, nullptr);
                    vrSet barrier;
                    barrier.SetMem(b);
                    if (carbon < 0 || ElementOf(mol, carbon) != 6)
                        ThrowSNUnsupported(kUnsupportedCarbonAmide);
                    prefixes.push_back(JuniorGroupPrefix(mol, root, b, at, vrBatch(mol, at, k), core,
                                                         vrPath_AA(mol, carbon, barrier), -1));
                    compound.insert(prefixes.back().word);
                    continue;
                }
            }
            // A hydrazide's NH on the amino nitrogen, which the S-ester outranks: its acylamino
            // prefix ("methyl N-(benzoylamino)carbamimidothioate").
            if (at == amino) {
                // Amides and hydrazides in the acyl group rank below the S-ester too.
                if (const std::string word = AcylaminoWordOn(mol, root, b, at, core, true); !word.empty()) {
                    prefixes.push_back({SNLettersOfCompoundPrefix(word), word, at});
                    // A ring's carboxamido word is enclosed as the assembly encloses it
                    // ("(cyclohexanecarboxamido)"), a chain's is not ("acetamido").
                    if (word.find("carbox") != std::string::npos || word.find("carbothio") != std::string::npos)
                        compound.insert(word);
                    continue;
                }
            }
            if (ElementOf(mol, b) != 6 || SNBondOrder(mol, vrBatch(mol, at, k)) != 1)
                ThrowSNUnsupported(kUnsupportedCarbonAmide);
            // A cyano group on a nitrogen, and a thiourea there, which the S-ester outranks: its
            // carbamothioyl word ("methyl N'-cyano-N-methylcarbamimidothioate").
            if (at != sulfur && vrNatch(mol, b) == 2 && mol.GetAtom(b)->GetCharge() == 0) {
                const int end = vrOtherAtom(mol, b, at, nullptr);
                if (end >= 0 && ElementOf(mol, end) == 7 && vrNatch(mol, end) == 1 &&
                    mol.GetAtom(end)->GetCharge() == 0 && SNBondOrder(mol, SNFindBond(mol, b, end)) == 3) {
                    prefixes.push_back({"cyano", "cyano", at});
                    continue;
                }
            }
            // A guanidine centre on a nitrogen, which the S-ester outranks: its carbamimidoyl
            // prefix ("methyl N'-(N'-nitrocarbamimidoyl)carbamimidothioate").
            if (at != sulfur && IsBareCarbamimidoylOn(mol, b, at)) {
                prefixes.push_back({"carbamimidoyl", "carbamimidoyl", at});
                continue;
            }
            if (at != sulfur) {
                if (const std::string word = SubstitutedCarbamimidoylWord(mol, root, b, at); !word.empty()) {
                    prefixes.push_back({SNLettersOfCompoundPrefix(word), word, at});
                    compound.insert(word);
                    continue;
                }
            }
            if (const char* bare = at != sulfur ? CarbamoylOrHydrazinecarbonyl(mol, b, at) : nullptr;
                bare && std::string(bare) == "carbamoyl") {
                prefixes.push_back({"carbamoyl", "carbamoyl", at});
                continue;
            }
            if (at != sulfur) {
                if (const std::string word = SemicarbazideCarbamoylWord(mol, root, b, at); !word.empty() &&
                    (word.find("carbamothioyl") != std::string::npos || word.find("carbamoyl") != std::string::npos)) {
                    prefixes.push_back({SNLettersOfCompoundPrefix(word), word, at});
                    if (word != "carbamothioyl" && word != "carbamoyl")
                        compound.insert(word);
                    continue;
                }
            }
            vrSet barrier;
            barrier.SetMem(at);
            const vrSet groupAtoms = vrPath_AA(mol, b, barrier);
            if (groupAtoms.Intersects(core))
                ThrowSNUnsupported(kUnsupportedCarbonAmide);
            // An acid, ester or amide in the sulfur's group outranks the S-ester, which is then
            // its carbamimidoylsulfanyl prefix ("3-(carbamimidoylsulfanyl)propanoic acid").
            bool amide = false;
            for (int a = groupAtoms.NextMem(-1); a >= 0 && !amide; a = groupAtoms.NextMem(a))
                amide = IsAcylCarbon(mol, a);
            if (at == sulfur && (amide || HasCarboxyOrEster(mol, groupAtoms)))
                return false;
            // So does a carboxylic acid or ester in a nitrogen's group: the isothiourea is its
            // ((alkylsulfanyl)(imino)methyl)amino prefix.
            if (at != sulfur && (HasCarboxylicAcid(mol, groupAtoms) || HasCarboxyOrEster(mol, groupAtoms)))
                return false;
            // Carbon groups with halogens, ring heteroatoms and nitro groups only; they may also
            // hold hydroxy, ether and sulfide links, which the S-ester outranks
            // ("2-(2-phenoxyethyl)isothiourea"), and ketones and oxo groups of rings, its oxo
            // prefixes.
            for (int a = groupAtoms.NextMem(-1); a >= 0; a = groupAtoms.NextMem(a)) {
                const int e = ElementOf(mol, a);
                if (SNInChargeSeparatedGroup(mol, a) && (e == 7 || e == 8))
                    continue;
                if (IsHydroxyEtherOrSulfideLink(mol, a))
                    continue;
                // An oxo oxygen or a nitrile's nitrogen: its carbon below decides. A thiol ranks
                // below the S-ester too, its sulfanyl prefix.
                if (e == 8 && vrNatch(mol, a) == 1 && ElementOf(mol, vrAatch(mol, a, 0)) == 6 &&
                    SNBondOrder(mol, vrBatch(mol, a, 0)) == 2 && mol.GetAtom(a)->GetCharge() == 0)
                    continue;
                if (e == 7 && vrNatch(mol, a) == 1 && ElementOf(mol, vrAatch(mol, a, 0)) == 6 &&
                    SNBondOrder(mol, vrBatch(mol, a, 0)) == 3 && mol.GetAtom(a)->GetCharge() == 0)
                    continue;
                if (e == 16 && a != sulfur && IsAcyclicUncharged(mol, a) && vrNatch(mol, a) == 1 &&
                    vrValence(mol, a) == 2 && ElementOf(mol, vrAatch(mol, a, 0)) == 6 &&
                    SNBondOrder(mol, vrBatch(mol, a, 0)) == 1)
                    continue;
                // A ring carbon's thioxo group, as its oxo group, is the ring's prefix
                // ("2-(4-thioxocyclohexyl)isothiourea").
                if (IsRingThioxoSulfur(mol, a))
                    continue;
                if (otherNitrogens.IsMem(a) || IsJuniorImineOrOximeAtom(mol, a))
                    continue;
                if (mol.GetAtom(a)->GetCharge() != 0 ||
                    (e != 1 && e != 6 && e != 9 && e != 17 && e != 35 && e != 53 &&
                     !(vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a)) && !IsAmineOrHydrazoneNitrogen(mol, a)))
                    ThrowSNUnsupported(kUncitedGroupOnCarbonAmide);
                for (int j = 0; e == 6 && !others.IsMem(a) && j < vrNatch(mol, a); ++j)
                    if (const int y = vrAatch(mol, a, j); ElementOf(mol, y) != 6 && !IsParentHeteroatom(mol, y) &&
                        SNBondOrder(mol, vrBatch(mol, a, j)) != 1 && !IsOxoOrCyanoBond(mol, a, y) &&
                        !IsPlainHydrazoneBond(mol, a, y) && !IsAldehydeBond(mol, a, y) &&
                        !IsImineOrRingOximeBond(mol, a, y) && !IsOximeOrOximeEtherBond(mol, a, y) &&
                        !(vrIsAtomInRing(mol, a) && ElementOf(mol, y) == 8 && vrNatch(mol, y) == 1 &&
                          mol.GetAtom(y)->GetCharge() == 0) &&
                        !IsRingThioxoSulfur(mol, y))
                        ThrowSNUnsupported(kUncitedGroupOnCarbonAmide);
            }
            std::unique_ptr<SNParentSubstituent> group(
                SNParentHydride::BuildSubstituentFromAtom(&root, b, core, vrBatch(mol, at, k)));
            prefixes.push_back({group->GetAlphabetizationName(), group->GetStructureName(), at});
            // A group with prefixes of its own is a compound prefix of the ester form.
            if (const auto* named = dynamic_cast<const SNNamedObject*>(group.get()); named && named->HasSubstituents())
                compound.insert(prefixes.back().word);
        }
    std::array<std::vector<std::string>, 2> onNitrogen;  // imino, amino
    int onSulfur = 0;
    for (const Prefix& p : prefixes) {
        if (p.nitrogen == sulfur)
            ++onSulfur;
        else
            onNitrogen[p.nitrogen == imino ? 0 : 1].push_back(p.word);
    }
    const bool clear = (onNitrogen[0].empty() && onNitrogen[1].empty()) || onNitrogen[1].size() == 2 ||
        (onNitrogen[0].size() == 1 && onNitrogen[1].size() == 1 && onNitrogen[0][0] == onNitrogen[1][0]);
    if (onSulfur != 1)
        ThrowSNUnsupported(kUnsupportedCarbonAmide);
    // Where the isothiourea's locants would not tell the imino nitrogen, the S-ester of
    // carbamimidothioic acid does: N for the amino nitrogen, N' for the imino one.
    if (!clear) {
        name = CarbamimidothioateEsterName(prefixes, compound, sulfur, imino);
        if (SNHasStereoDescriptors(root)) {
            // A lone descriptor stands in front of the whole name, by the road for one.
            if (!SNLoneStereoMarker(mol).empty())
                ThrowSNUnsupported(kUnsupportedCarbonAmide);
            // Beside others the C=N' of the acid cites its descriptor in front of the anion's
            // word, the groups their own in their words ("methyl (<i>E</i>)-<i>N</i>'-((<i>Z</i>)-
            // ...amino)carbamimidothioate").
            const vrCIPBondType code = root.GetOrigCIP().GetBondStereo(SNFindBond(mol, centre, imino), true);
            if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) {
                const size_t space = name.rfind(' ');
                name.insert(space + 1, std::string("(<i>") + (code == vrCIPBondTypes::E ? "E" : "Z") + "</i>)-");
            }
            if (!SNNameCitesEveryDescriptor(mol, name))
                ThrowSNUnsupported(kUnsupportedCarbonAmide);
        }
        return true;
    }
    std::map<int, int> locant{{sulfur, 2}};
    // On a tie the amino nitrogen is 1 and the imino nitrogen 3, the numbering our reader gives
    // isothiourea: a C=N descriptor at "1" named a single bond there.
    const int first = FirstNitrogen({amino, imino}, prefixes);
    locant[first] = 1;
    locant[first == imino ? amino : imino] = 3;
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> cited;
    for (const Prefix& p : prefixes)
        cited[{p.alphabetization, p.word}].push_back(std::to_string(locant.at(p.nitrogen)));
    name = LocantedPrefixText(cited, &compound) + "isothiourea";
    // The isothiourea's C=N descriptor likewise: beside other stereo elements at the locant of
    // its imino nitrogen.
    if (SNHasStereoDescriptors(root) && SNLoneStereoMarker(mol).empty()) {
        const vrCIPBondType code = root.GetOrigCIP().GetBondStereo(SNFindBond(mol, centre, imino), true);
        if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) {
            name = LocatedBondMarker(locant.at(imino), code) + name;
            if (!SNNameCitesEveryDescriptor(mol, name))
                ThrowSNUnsupported(kIsothioureaBondBesideStereo);
        }
    }
    return true;
}

// The name of an amide `amide` with the N-prefix `word`, cited with the prefixes of `copy` (a
// stand-in that names and numbers as the amide does, its retained names off) in one
// alphabetical order; false where its prefixes do not split so. With `keepPrefixRefusal`, the
// refusal of prefixes cited without locants (a fully substituted ring's) stands instead.
bool CiteNPrefixWithCopysOwn(const vrMolecule& copy, const std::string& amide, const std::string& word,
                             std::string& name, bool keepPrefixRefusal = false,
                             std::vector<std::pair<std::string, std::string>> more = {})
{
    try {
        SNCitedPrefixes tail;
        {
            const SNRetainedNamesOff off;
            SNNamedObject plain(copy, &copy, nullptr);
            plain.GetStructureName(false, nullptr, nullptr, nullptr);
            tail = plain.GetCitedPrefixes();
        }
        more.emplace_back(SNLettersOfCompoundPrefix(word), SNNLocantedWord(word, 1));
        name = SNCiteWithNPrefixes(tail, amide, more);
    } catch (const SNException& e) {
        if (keepPrefixRefusal && e.m_text.find(kSNAcidPrefixesBesideNPrefixes) != std::string::npos)
            throw;
        return false;
    }
    return true;
}

// An amino group, NH2, on a ring carbon: a prefix of the sulfonamide and of its phenol alike.
bool IsRingAminoGroup(const vrMolecule& mol, int a)
{
    return ElementOf(mol, a) == 7 && IsAcyclicUncharged(mol, a) && vrNatch(mol, a) == 1 && vrValence(mol, a) == 3 &&
        vrIsAtomInRing(mol, vrAatch(mol, a, 0)) && ElementOf(mol, vrAatch(mol, a, 0)) == 6 &&
        SNBondOrder(mol, vrBatch(mol, a, 0)) == 1;
}

// The word of a urea carbon c on the nitrogen n whose far nitrogen, NH, holds a second urea
// centre: that centre's carbamoyl word, then "carbamoyl" ("carbamoylcarbamoyl",
// "((2-methoxyphenyl)carbamoyl)carbamoyl"); empty for any other atom.
std::string CarbamoylCarbamoylWord(const vrMolecule& mol, const SNNamedObject& root, int c, int n)
{
    int oxo = -1, far = -1;
    if (!ReadCarbamoylOn(mol, c, n, oxo, far) || ElementOf(mol, oxo) != 8 || vrNatch(mol, far) != 2)
        return {};
    const int second = vrOtherAtom(mol, far, c, nullptr);
    if (second < 0 || !IsUreaCentreOfChalcogen(mol, second, 8))
        return {};
    if (const char* bare = CarbamoylOrHydrazinecarbonyl(mol, second, far); bare && std::string(bare) == "carbamoyl")
        return "carbamoylcarbamoyl";
    const std::string inner = SemicarbazideCarbamoylWord(mol, root, second, far);
    if (inner.empty())
        return {};
    return (inner == "carbamothioyl" ? inner : "(" + inner + ")") + "carbamoyl";
}

// The ylidene word of a guanidine carbon c doubly bonded to the nitrogen n, its two amino
// nitrogens open-chain and carrying groups that rank below the amides ("diaminomethylene",
// "amino(phenylamino)methylene"); empty where c is no such carbon.
std::string GuanidineYlideneWordOn(const vrMolecule& mol, const SNNamedObject& root, int c, int n)
{
    if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3 ||
        SNBondOrder(mol, SNFindBond(mol, c, n)) != 2)
        return {};
    vrSet core;
    core.SetMem(c);
    core.SetMem(n);
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        if (x == n)
            continue;
        if (ElementOf(mol, x) != 7 || !IsAcyclicUncharged(mol, x) || vrValence(mol, x) != 3 ||
            SNBondOrder(mol, vrBatch(mol, c, k)) != 1)
            return {};
        core.SetMem(x);
    }
    for (int x = core.NextMem(-1); x >= 0; x = core.NextMem(x)) {
        if (x == c || x == n)
            continue;
        for (int k = 0; k < vrNatch(mol, x); ++k) {
            const int b = vrAatch(mol, x, k);
            if (core.IsMem(b) || ElementOf(mol, b) == 1)
                continue;
            vrSet barrier;
            barrier.SetMem(x);
            if (ElementOf(mol, b) != 6 || SNBondOrder(mol, vrBatch(mol, x, k)) != 1 ||
                !IsJuniorGroup(mol, vrPath_AA(mol, b, barrier)))
                return {};
        }
    }
    vrSet stop;
    stop.SetMem(n);
    std::unique_ptr<SNParentSubstituent> group(
        SNParentHydride::BuildSubstituentFromAtom(&root, c, stop, SNFindBond(mol, c, n)));
    const std::string word = group ? group->GetStructureName() : std::string();
    return word.empty() || word[0] == '%' || !snatoms::EndsWith(word, "methylene") ? std::string() : word;
}

// The word of a semicarbazide's centre c on the nitrogen n, cited from its carbonyl as a
// hydrazinecarbonyl or hydrazinecarbothioyl group: the groups of its hydrazine nitrogens before
// "hydrazine-1-carbonyl",
// an ylidene group (a semicarbazone's carbonyl compound) on nitrogen 2 ("(2,2-dimethylhydrazine-
// 1-carbonyl)", "(2-benzylidenehydrazine-1-carbonyl)"), an acyl group there its acyl prefix;
// empty for any other centre or where a group would need another name.
std::string HydrazineCarbonylWordOn(const vrMolecule& mol, int c, int n)
{
    int chalcogen = -1, n1 = -1, n2 = -1, n4 = -1;
    if (!ReadSemicarbazideCentre(mol, c, chalcogen, n1, n2, n4) || n4 != n ||
        (ElementOf(mol, chalcogen) != 8 && ElementOf(mol, chalcogen) != 16) || !IsAcyclicUncharged(mol, n1) ||
        vrValence(mol, n1) != 3 || vrValence(mol, n2) != 3 || SNBondOrder(mol, SNFindBond(mol, n1, n2)) != 1)
        return {};
    vrSet core;
    for (const int a : {c, chalcogen, n1, n2, n4})
        core.SetMem(a);
    std::vector<Prefix> prefixes;
    // A second centre on nitrogen 1 is its carbamoyl or carbamothioyl word
    // ("(2-(methylcarbamothioyl)hydrazine-1-carbonyl)").
    bool carbamoylWords = false;
    try {
        prefixes = HydrazideNitrogenGroups(mol, core, {n2, n1}, {n1}, n1, &carbamoylWords);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return {};
    }
    // The semicarbazide's nitrogen 2 is the carbonyl's hydrazine nitrogen 1.
    const std::string carbonyl = ElementOf(mol, chalcogen) == 8 ? "carbonyl" : "carbothioyl";
    return prefixes.empty() ? "hydrazine" + carbonyl
                            : HydrazidePrefixText(prefixes, {{n2, 1}, {n1, 2}}) + "hydrazine-1-" + carbonyl;
}

// A sulfonamide with a urea's or a guanidine's carbon on its NH: the sulfonamide, which
// outranks them, with that centre as its N-carbamoyl or N-carbamimidoyl prefix
// ("N-carbamimidoyl-3,4-dichlorobenzene-1-sulfonamide", "N-(phenylcarbamoyl)benzenesulfonamide").
// The sulfonyl side holds carbon, halogens, ring heteroatoms and amino groups on rings only, so that its phenol-type
// copy, the sulfur standing in as the hydroxy oxygen, numbers and cites its prefixes as the
// sulfonamide does. False where the molecule is not of that form.
bool NameSulfonylCarbonAmide(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    int sulfur = -1, nitrogen = -1, centre = -1, third = -1;
    for (int n = 0; n < mol.GetNA(); ++n) {
        if (ElementOf(mol, n) != 7 || !IsAcyclicUncharged(mol, n) || (vrNatch(mol, n) != 2 && vrNatch(mol, n) != 3) ||
            vrValence(mol, n) != 3)
            continue;
        // The sulfur, the centre and, on a nitrogen of three, a carbon group of its own.
        int s = -1, c = -1, g = -1, others = 0;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int x = vrAatch(mol, n, k);
            if (ElementOf(mol, x) == 16 && s < 0)
                s = x;
            else if (ElementOf(mol, x) == 6 && IsUreaCentreOfChalcogen(mol, x, 8) && c < 0)
                c = x;
            else if (ElementOf(mol, x) == 6 && g < 0)
                g = x;
            else
                ++others;
        }
        if (vrNatch(mol, n) == 2 && c < 0 && g >= 0) {
            c = g;
            g = -1;
        }
        vrSet oxo;
        if (others != 0 || s < 0 || c < 0 || !IsSulfonylOnNitrogen(mol, s, n, oxo) ||
            SNBondOrder(mol, SNFindBond(mol, s, n)) != 1)
            continue;
        if (sulfur >= 0)
            return false;
        sulfur = s;
        nitrogen = n;
        centre = c;
        third = g;
    }
    if (sulfur < 0)
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    // The nitrogen's own carbon group, below the sulfonamide: a second N-prefix.
    std::vector<std::pair<std::string, std::string>> more;
    if (third >= 0) {
        vrSet barrier;
        barrier.SetMem(nitrogen);
        const vrSet groupAtoms = vrPath_AA(mol, third, barrier);
        if (groupAtoms.IsMem(sulfur) || groupAtoms.IsMem(centre) || !IsJuniorGroup(mol, groupAtoms, -1, true))
            return false;
        vrSet core;
        for (const int a : {nitrogen, sulfur, centre})
            core.SetMem(a);
        std::unique_ptr<SNParentSubstituent> group(
            SNParentHydride::BuildSubstituentFromAtom(&root, third, core, SNFindBond(mol, nitrogen, third)));
        const auto* named = dynamic_cast<const SNNamedObject*>(group.get());
        std::string text = group->GetStructureName();
        if (text.empty() || text[0] == '%')
            return false;
        if (SNNeedsEnclosing(text) || (named && named->HasSubstituents()))
            text = "(" + text + ")";
        more.emplace_back(group->GetAlphabetizationName(), SNNLocantedWord(text, 1));
    }
    // The centre's word: a bare or substituted carbamimidoyl group, or a carbamoyl one.
    std::string word;
    if (IsBareCarbamimidoylOn(mol, centre, nitrogen))
        word = "carbamimidoyl";
    else if (const std::string carbamimidoyl = SubstitutedCarbamimidoylWord(mol, root, centre, nitrogen);
             !carbamimidoyl.empty())
        word = "(" + carbamimidoyl + ")";
    else if (const char* bare = CarbamoylOrHydrazinecarbonyl(mol, centre, nitrogen);
             bare && std::string(bare) == "carbamoyl")
        word = bare;
    else if (const std::string carbamoyl = SemicarbazideCarbamoylWord(mol, root, centre, nitrogen); !carbamoyl.empty())
        // A thiourea's centre as well, which the sulfonamide outranks too ("N-(methylcarbamothioyl)").
        word = carbamoyl == "carbamothioyl" ? carbamoyl : "(" + carbamoyl + ")";
    else if (const std::string ringCarbamoyl = RingNitrogenCarbamoylWord(mol, root, centre, nitrogen);
             !ringCarbamoyl.empty())
        word = "(" + ringCarbamoyl + ")";
    else if (const std::string ylidene = GuanidineYlideneWordOn(mol, root, centre, nitrogen); !ylidene.empty())
        word = "(" + ylidene + ")";
    else if (const std::string chain = CarbamoylCarbamoylWord(mol, root, centre, nitrogen); !chain.empty())
        word = "(" + chain + ")";
    else if (const std::string hydrazine = HydrazineCarbonylWordOn(mol, centre, nitrogen); !hydrazine.empty())
        word = "(" + hydrazine + ")";
    if (word.empty())
        return false;
    vrSet stop;
    stop.SetMem(nitrogen);
    const vrSet half = vrPath_AA(mol, sulfur, stop);
    if (half.IsMem(centre))
        return false;
    bool plainHalf = true;
    for (int a = half.NextMem(-1); a >= 0 && plainHalf; a = half.NextMem(a))
        if (const int e = ElementOf(mol, a); a != sulfur && e != 1 && e != 6 && e != 9 && e != 17 && e != 35 &&
            e != 53 && !(vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a)) &&
            !(e == 8 && vrNatch(mol, a) == 1 && vrAatch(mol, a, 0) == sulfur) && !IsRingAminoGroup(mol, a))
            plainHalf = false;
    vrSet amideAtoms = half;
    amideAtoms.SetMem(nitrogen);
    std::string amide;
    try {
        if (!SNNameSulfurAcid(*SNChangedCopy(mol, amideAtoms), amide) || !snatoms::EndsWith(amide, "sulfonamide"))
            return false;
    } catch (const SNException&) {
        return false;
    }
    vrSet kept = half;
    for (int k = 0; k < vrNatch(mol, sulfur); ++k)
        if (const int x = vrAatch(mol, sulfur, k); ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1)
            kept.SetMem(x, false);
    // Other groups on the sulfonyl half that the sulfonamide outranks (a ketone, a hydroxy or
    // alkylamino group) are read from the sulfonamide road's own stand-in.
    if (!plainHalf)
        return more.empty() && SNCiteSulfonamideNPrefix(mol, sulfur, kept, amide, word, name);
    return CiteNPrefixWithCopysOwn(*SNChangedCopy(mol, kept, {{sulfur, 8}}), amide, word, name, true, more);
}

// The amide of the acyl group whose carbon acyl4 sits on a semicarbazide's nitrogen 4 (the
// centre's atoms `core`), with the rest as the N-prefix `word`; false where it does not name so.
bool NameAmideOfAcylOnSemicarbazide(const vrMolecule& mol, int acyl4, int n4, const vrSet& core,
                                    const std::string& word, std::string& name)
{
    vrSet stop;
    stop.SetMem(n4);
    vrSet amideAtoms = vrPath_AA(mol, acyl4, stop);
    if (amideAtoms.Intersects(core))
        return false;
    amideAtoms.SetMem(n4);
    // The amide's prefixes are its acid's, the nitrogen standing in as the hydroxy oxygen.
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, amideAtoms);
    std::string amide;
    try {
        amide = SNNameCopy(*copy, true);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    if (amide.empty() || amide[0] == '%' || !snatoms::EndsWith(amide, "amide"))
        return false;
    return CiteNPrefixWithCopysOwn(*SNChangedCopy(mol, amideAtoms, {{n4, 8}}), amide, word, name);
}

// A thiosemicarbazide with acyl groups on nitrogens 1 and 4: the amide of nitrogen 4's acyl
// group, which outranks the hydrazide of nitrogen 1's, with the rest as its N-prefix
// ("2,4-dichloro-N-(2-(phenoxyacetyl)hydrazine-1-carbothioyl)benzamide"). The amide's own
// prefixes are those of its bare copy, cited with the N-prefix in one alphabetical order. False
// where the molecule is not of that form.
bool NameDiacylThiosemicarbazide(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    for (int c = 0; c < mol.GetNA(); ++c) {
        int chalcogen = -1, n1 = -1, n2 = -1, n4 = -1;
        if (!ReadSemicarbazideCentre(mol, c, chalcogen, n1, n2, n4) || ElementOf(mol, chalcogen) != 16)
            continue;
        if (!IsAcyclicUncharged(mol, n1) || vrNatch(mol, n1) != 2 || vrNatch(mol, n2) != 2 || vrNatch(mol, n4) != 2 ||
            vrValence(mol, n1) != 3 || vrValence(mol, n2) != 3 || vrValence(mol, n4) != 3)
            return false;
        const int acyl1 = vrOtherAtom(mol, n1, n2, nullptr), acyl4 = vrOtherAtom(mol, n4, c, nullptr);
        if (acyl1 < 0 || acyl4 < 0 || !IsAcylCarbon(mol, acyl1) || !IsAcylCarbon(mol, acyl4))
            return false;
        // Nothing senior to the amide on either acyl group.
        for (const int acyl : {acyl1, acyl4})
            for (int k = 0; k < vrNatch(mol, acyl); ++k) {
                const int x = vrAatch(mol, acyl, k);
                if (ElementOf(mol, x) != 6)
                    continue;
                vrSet barrier;
                barrier.SetMem(acyl);
                if (!IsJuniorGroup(mol, vrPath_AA(mol, x, barrier), -1, true))
                    return false;
            }
        SNNamedObject root(mol, &mol, nullptr);
        vrSet core;
        for (const int a : {c, chalcogen, n1, n2, n4})
            core.SetMem(a);
        std::string acylWord;
        try {
            acylWord = SNAcylWord(mol, acyl1, n1);
        } catch (const SNException&) {
            std::unique_ptr<SNParentSubstituent> group(
                SNParentHydride::BuildSubstituentFromAtom(&root, acyl1, core, SNFindBond(mol, n1, acyl1)));
            acylWord = group->GetStructureName();
            if (acylWord.empty() || acylWord[0] == '%')
                return false;
            acylWord = "(" + acylWord + ")";
        }
        const std::string word = "(2-" + acylWord + "hydrazine-1-carbothioyl)";
        return NameAmideOfAcylOnSemicarbazide(mol, acyl4, n4, core, word, name);
    }
    return false;
}

// A semicarbazide or thiosemicarbazide with an acyl group on nitrogen 4 and no acyl group on
// nitrogen 1: the amide of that acyl group, which outranks the semicarbazide, with the rest as
// its hydrazinecarbonyl or hydrazinecarbothioyl N-prefix, the semicarbazide's nitrogen 2 being
// the hydrazine's 1 ("N-(2-phenylhydrazine-1-carbothioyl)acetamide", "N-(hydrazinecarbonyl)-
// benzamide"). Nothing on either side may outrank the amide. False where the molecule is not of
// that form.
bool NameAcylSemicarbazide(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    for (int c = 0; c < mol.GetNA(); ++c) {
        int chalcogen = -1, n1 = -1, n2 = -1, n4 = -1;
        if (!ReadSemicarbazideCentre(mol, c, chalcogen, n1, n2, n4))
            continue;
        const int element = ElementOf(mol, chalcogen);
        if ((element != 8 && element != 16) || !IsAcyclicUncharged(mol, n1) || vrIsAtomInRing(mol, n1) ||
            vrNatch(mol, n4) != 2 || vrValence(mol, n1) != 3 || vrValence(mol, n2) != 3 || vrValence(mol, n4) != 3 ||
            SNBondOrder(mol, SNFindBond(mol, n1, n2)) != 1)
            continue;
        const int acyl4 = vrOtherAtom(mol, n4, c, nullptr);
        if (acyl4 < 0 || !IsAcylCarbon(mol, acyl4) || SNRingNitrogenAcylCarbon(mol, acyl4))
            continue;
        vrSet core;
        for (const int a : {c, chalcogen, n1, n2, n4})
            core.SetMem(a);
        // Nothing senior to the amide on the acyl group, and on the hydrazine only groups that
        // rank below it (an acyl group on nitrogen 1 makes a diacyl compound, a road of its own).
        bool junior = true;
        for (int k = 0; k < vrNatch(mol, acyl4) && junior; ++k) {
            const int x = vrAatch(mol, acyl4, k);
            if (ElementOf(mol, x) != 6)
                continue;
            vrSet barrier;
            barrier.SetMem(acyl4);
            const vrSet atoms = vrPath_AA(mol, x, barrier);
            junior = !atoms.Intersects(core) && IsJuniorGroup(mol, atoms, -1, true);
        }
        for (const int n : {n1, n2})
            for (int k = 0; k < vrNatch(mol, n) && junior; ++k) {
                const int x = vrAatch(mol, n, k);
                if (core.IsMem(x) || ElementOf(mol, x) == 1)
                    continue;
                vrSet barrier;
                barrier.SetMem(n);
                const vrSet atoms = vrPath_AA(mol, x, barrier);
                junior = ElementOf(mol, x) == 6 && !atoms.IsMem(acyl4) && !IsAcylCarbon(mol, x) &&
                    IsJuniorGroup(mol, atoms, n == n1 ? n1 : -1, true);
            }
        if (!junior)
            return false;
        std::vector<Prefix> prefixes;
        try {
            prefixes = HydrazideNitrogenGroups(mol, core, {n2, n1}, {n1});
        } catch (const SNException&) {
            return false;
        }
        const std::string carbonyl = element == 8 ? "carbonyl" : "carbothioyl";
        const std::string word = prefixes.empty()
            ? "(hydrazine" + carbonyl + ")"
            : "(" + HydrazidePrefixText(prefixes, {{n2, 1}, {n1, 2}}) + "hydrazine-1-" + carbonyl + ")";
        return NameAmideOfAcylOnSemicarbazide(mol, acyl4, n4, core, word, name);
    }
    return false;
}

// Whether the acid pass finds a group that outranks every carbon amide (urea, guanidine,
// semicarbazide) by the order of the group kinds: an acid of another element than carbon or its
// anion, an anhydride or an acid halide, an ammonium cation, or an open-chain amidine. The
// molecule is then named on that group's parent, the carbon amide being its prefix
// ("4-(carbamoylamino)benzene-1-sulfonic acid"). The road's own tests keep the esters and amides,
// and a centre with two nitrogens (an isourea) is the road's own parent; with `carboxylic`, a
// carboxylic acid or its anion counts too (the road's refusals for them stand, its names citing a
// carboxy prefix do not).
// The acid pass's matches of the molecule; false where it refuses one of its centres.
bool AcidMatchesOf(const vrMolecule& mol, SNGroupMatches& acids)
{
    SNNamedObject root(mol, &mol, nullptr);
    SNNamedObjectFinder finder(&root, false);
    try {
        finder.GetAcidMatches(mol, acids);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    return true;
}

bool SeniorGroupBesideCarbonAmide(const vrMolecule& mol, bool carboxylic)
{
    // An open-chain amidine, C(=N)N on one carbon: a carboxamide analogue, senior to the carbon
    // amides ("N'-sulfamoylpropanimidamide" beside a guanidine).
    for (int c = 0; c < mol.GetNA(); ++c)
        if (SNIsAcyclicAmidineCarbon(mol, c))
            return true;
    // The copies that name an acid through its cation ask for the cation's name.
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ElementOf(mol, a) == 7 && mol.GetAtom(a)->GetCharge() == 1 && !vrIsAtomInRing(mol, a) &&
            vrValence(mol, a) == 4 && vrNatch(mol, a) + vrNumImplicitHydrogens(mol, a) == 4)
            return true;
    // So does a ring's onium nitrogen without hydrogen that is no N-oxide
    // ("5-(carbamoylimino)-3-methyl-4,5-dihydro-1,2,3-oxadiazol-3-ium"), and a saturated ring's
    // protonated amine nitrogen ("1-methyl-4-((phenylcarbamoyl)amino)piperazin-1-ium").
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (ElementOf(mol, a) != 7 || mol.GetAtom(a)->GetCharge() != 1 || !vrIsAtomInRing(mol, a) ||
            vrValence(mol, a) != 4 ||
            (vrNumImplicitHydrogens(mol, a) != 0 && (vrNumImplicitHydrogens(mol, a) != 1 || vrNatch(mol, a) != 3)))
            continue;
        bool plain = true;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            plain =
                plain && ElementOf(mol, vrAatch(mol, a, k)) != 1 && mol.GetAtom(vrAatch(mol, a, k))->GetCharge() >= 0;
        if (plain)
            return true;
    }
    SNGroupMatches acids;
    // A centre the pass cannot classify (a charged arm, a dihydrazide) is the road's own to
    // refuse or name.
    if (!AcidMatchesOf(mol, acids))
        return false;
    auto nitrogens = [&](int c) {
        int count = 0;
        for (int k = 0; c >= 0 && k < vrNatch(mol, c); ++k)
            count += ElementOf(mol, vrAatch(mol, c, k)) == 7 ? 1 : 0;
        return count;
    };
    // A chalcogen amide whose nitrogen carries the centre is named by the road itself, on the
    // sulfonamide ("N-carbamimidoyl-4-chlorobenzene-1-sulfonamide"); a hydrazide of a chalcogen
    // acid ranks below the carbon amide ("1-(benzenesulfonyl)thiosemicarbazide").
    auto onCentre = [&](const SNQueryMatch& m) {
        const int s = m.firstAtom;
        for (int j = 0; s >= 0 && j < vrNatch(mol, s); ++j)
            for (int n = vrAatch(mol, s, j), k = 0; ElementOf(mol, n) == 7 && k < vrNatch(mol, n); ++k)
                if (const int c = vrAatch(mol, n, k);
                    ElementOf(mol, c) == 7 || (ElementOf(mol, c) == 6 && !vrIsAtomInRing(mol, c) && nitrogens(c) >= 2))
                    return true;
        return false;
    };
    for (const auto& [kind, hits] : acids) {
        if (kind == baseTypeChalcogenAmide && std::any_of(hits.begin(), hits.end(), [&](const SNQueryMatch& m) {
                return nitrogens(m.firstAtom) < 2 && !onCentre(m);
            }))
            return true;
        const bool senior = (kind > baseTypeCarboxylicAcidAnion && kind <= baseTypeHeteroAcidAnion) ||
            (kind > baseTypeCarboxylicAcid && kind <= baseTypeAnhydride) ||
            (carboxylic && (kind == baseTypeCarboxylicAcid || kind == baseTypeCarboxylicAcidAnion)) ||
            (kind >= baseTypeCarboxylicAcidHalide && kind <= baseTypeHeteroPseudoHalide);
        if (senior &&
            std::any_of(hits.begin(), hits.end(), [&](const SNQueryMatch& m) { return nitrogens(m.firstAtom) < 2; }))
            return true;
    }
    return false;
}

// Two or more sulfonyl groups on the nitrogens of one open-chain urea, thiourea or guanidine
// centre: alike sulfonamides joined by the centre, which the sulfonamides' road names
// ("N,N'-carbonyldi(methanesulfonamide)"); the road here cites one sulfonamide only.
bool SulfonylsOnOneCentre(const vrMolecule& mol)
{
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3)
            continue;
        int sulfonyls = 0, nitrogens = 0;
        for (int k = 0; k < 3; ++k) {
            const int n = vrAatch(mol, c, k);
            if (ElementOf(mol, n) != 7)
                continue;
            ++nitrogens;
            for (int j = 0; j < vrNatch(mol, n); ++j) {
                vrSet oxo;
                if (const int s = vrAatch(mol, n, j); ElementOf(mol, s) == 16 && IsSulfonylOnNitrogen(mol, s, n, oxo))
                    ++sulfonyls;
            }
        }
        if (nitrogens >= 2 && sulfonyls >= 2)
            return true;
    }
    return false;
}

// An ester of any kind (a carboxylic ester or thioester, a phosphate or phosphonate) whose acid
// centre holds no nitrogen, which outranks the carbon amides as an ester outranks an amide: where
// this road cannot cite it, the ester's own road names the molecule with the urea or
// semicarbazone as its prefix ("S-(4-((2-carbamoylhydrazinylidene)methyl)phenyl) ethanethioate",
// "bis(4-(1-(2-carbamothioylhydrazinylidene)ethyl)phenyl) hydrogen phosphate"). An isothiourea's
// S-ester has two nitrogens on its centre.
bool EsterBesideCarbonAmide(const vrMolecule& mol)
{
    SNGroupMatches acids;
    if (!AcidMatchesOf(mol, acids))
        return false;
    for (const auto& [kind, hits] : acids) {
        if (kind < baseTypeCarboxylicEster || kind > baseTypeHeteroEster)
            continue;
        if (std::any_of(hits.begin(), hits.end(), [&](const SNQueryMatch& m) {
                const int c = m.firstAtom;
                if (c < 0)
                    return false;
                for (int k = 0; k < vrNatch(mol, c); ++k)
                    if (ElementOf(mol, vrAatch(mol, c, k)) == 7)
                        return false;
                return true;
            }))
            return true;
    }
    return false;
}

// A carboxamide, carbothioamide or carboximidamide on a carbon of the molecule, whose kind the
// acid pass ranks above the carbon amides: where this road cannot cite it, the amide's own road
// names the molecule with the urea, guanidine or semicarbazide as its prefix
// ("4-(2-carbamoylhydrazinyl)benzamide"). The split copy of a semicarbazide, filed as a
// carboxamide too, sits on no carbon.
bool CarboxylicAmideBesideCarbonAmide(const vrMolecule& mol)
{
    SNGroupMatches acids;
    if (!AcidMatchesOf(mol, acids))
        return false;
    // A more senior kind (an acid, an ester such as an isothiourea's S-ester) leaves the refusal.
    for (const auto& [kind, hits] : acids)
        if (kind < baseTypeCarboxylicAmide && !hits.empty())
            return false;
    const auto found = acids.find(baseTypeCarboxylicAmide);
    return found != acids.end() && std::any_of(found->second.begin(), found->second.end(), [&](const SNQueryMatch& m) {
               const int c = m.firstAtom;
               if (c < 0 || ElementOf(mol, c) != 6)
                   return false;
               for (int k = 0; k < vrNatch(mol, c); ++k)
                   if (ElementOf(mol, vrAatch(mol, c, k)) == 6)
                       return true;
               return false;
           });
}

bool NameCarbonAmideParent(const vrMolecule& prepared, std::string& name);

}  // namespace

// The road names or refuses the molecule on its carbon amide centre only where no senior group
// stands beside it; otherwise the senior group's road names it.
bool SNNameCarbonAmideParent(const vrMolecule& prepared, std::string& name)
{
    std::string own;
    try {
        if (!NameCarbonAmideParent(prepared, own))
            return false;
    } catch (const SNException& e) {
        // A labelled molecule keeps the road's answer: the senior group's road would cite a
        // label of the urea's groups in no word of its own.
        const bool labelled = !GetNonStandardIsotopes(prepared, 0).IsEmpty();
        if (e.m_code == 1240 || labelled ||
            (!SeniorGroupBesideCarbonAmide(prepared, false) && !SeniorGroupBesideCarbonAmide(prepared, true) &&
             !CarboxylicAmideBesideCarbonAmide(prepared) && !EsterBesideCarbonAmide(prepared) &&
             !SulfonylsOnOneCentre(prepared)))
            throw;
        return false;
    }
    if (SeniorGroupBesideCarbonAmide(prepared, true)) {
        if (!GetNonStandardIsotopes(prepared, 0).IsEmpty())
            ThrowSNUnsupported("an isotope label in this position");
        return false;
    }
    name = std::move(own);
    return true;
}

namespace {

// The O-ester of carbamimidic acid with a thiourea on its amino nitrogen, which it outranks as an
// ester outranks an amide: named as its S-ester is, the copy with the ester oxygen drawn as
// sulfur, whose acid word loses its infix ("methyl N-(phenylcarbamothioyl)carbamimidate"). False
// where the molecule holds no such ester or the copy is not named as a carbamimidothioate.
bool NameCarbamimidateOnThiourea(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    int oxygen = -1, found = 0;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || !IsAcyclicUncharged(mol, c) || vrNatch(mol, c) != 3)
            continue;
        for (int k = 0; k < 3; ++k) {
            const int n = vrAatch(mol, c, k);
            if (ElementOf(mol, n) != 7 || SNBondOrder(mol, vrBatch(mol, c, k)) != 1 ||
                !IsCarbamimidothioateCarbonOn(mol, c, n, 8))
                continue;
            bool thiourea = false;
            for (int j = 0; j < vrNatch(mol, n); ++j)
                if (const int t = vrAatch(mol, n, j); t != c && ElementOf(mol, t) == 6) {
                    int sulfur = 0, nitrogens = 0;
                    for (int i = 0; i < vrNatch(mol, t); ++i) {
                        const int y = vrAatch(mol, t, i);
                        sulfur += ElementOf(mol, y) == 16 && SNBondOrder(mol, vrBatch(mol, t, i)) == 2 ? 1 : 0;
                        nitrogens += ElementOf(mol, y) == 7 && SNBondOrder(mol, vrBatch(mol, t, i)) == 1 ? 1 : 0;
                    }
                    thiourea = thiourea || (sulfur == 1 && nitrogens == 2);
                }
            if (!thiourea)
                continue;
            for (int i = 0; i < 3; ++i)
                if (ElementOf(mol, vrAatch(mol, c, i)) == 8)
                    oxygen = vrAatch(mol, c, i);
            ++found;
        }
    }
    if (found != 1 || oxygen < 0)
        return false;
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    std::string copyName;
    try {
        copyName = SNNameChangedCopy(mol, all, {{oxygen, 16}});
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    const std::string word = "carbamimidothioate";
    if (copyName.empty() || copyName[0] == '%' || !snatoms::EndsWith(copyName, word) ||
        copyName.find(word) != copyName.size() - word.size())
        return false;
    name = copyName.substr(0, copyName.size() - word.size()) + "carbamimidate";
    return true;
}

bool NameCarbonAmideParent(const vrMolecule& prepared, std::string& name)
{
    if (NameRingCarboxamide(prepared, name) || NameUnsubstituted(prepared, name) ||
        NameSulfonylCarbonAmide(prepared, name) || NameDiacylThiosemicarbazide(prepared, name) ||
        NameAcylSemicarbazide(prepared, name))
        return true;
    if (NameMultipliedSemicarbazides(prepared, name))
        return true;
    // Where a semicarbazide centre cannot name the molecule, a carbonohydrazide one may
    // ("1,5-dicarbamoylcarbonohydrazide"); the first refusal stands where it cannot either.
    try {
        if (NameSubstitutedSemicarbazide(prepared, name))
            return true;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        if (NameCarbonohydrazide(prepared, name))
            return true;
        // Alike semicarbazides whose link neither road names: one of them is the parent.
        if (SemicarbazideCandidate one; SemicarbazideOnSeniorCentre(prepared, one, true)) {
            name = one.name;
            return true;
        }
        throw;
    }
    // Alike carbonohydrazides whose link the multiplied road does not name: one of them is the
    // parent; the first refusal stands where it cannot be.
    try {
        if (NameCarbonohydrazide(prepared, name))
            return true;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        if (NameAlikeCarbonohydrazides(prepared, name))
            return true;
        throw;
    }
    return NameAlikeNLinkedCentres(prepared, name) || NameSubstituted(prepared, name) ||
        NameAlikeIsothioureas(prepared, name) || NameSulfurSubstitutedIsothiourea(prepared, name) ||
        NameRingCarboximidothioate(prepared, name) || NameCarbamimidateOnThiourea(prepared, name);
}

}  // namespace

bool SNIsRingNitrogenOxideAtom(const vrMolecule& mol, int a)
{
    int oxygen = -1;
    // The oxygen's neighbour must be a nitrogen before it is asked (two lone oxygens bonded to
    // each other would ask each other for ever).
    if (ElementOf(mol, a) == 8)
        return vrNatch(mol, a) == 1 && ElementOf(mol, vrAatch(mol, a, 0)) == 7 &&
            SNBondOrder(mol, vrBatch(mol, a, 0)) == 1 && SNIsRingNitrogenOxideAtom(mol, vrAatch(mol, a, 0));
    return vrIsAtomInRing(mol, a) && IsNitrogenOxide(mol, a, &oxygen) && ElementOf(mol, oxygen) == 8 &&
        vrNatch(mol, oxygen) == 1 && SNBondOrder(mol, SNFindBond(mol, a, oxygen)) == 1;
}

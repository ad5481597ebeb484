// Heteroatom parents. Heteromonocycles: the numbering rules for their heteroatoms and indicated
// hydrogen, the retained names of five- and six-membered rings (pyridine, furan, morpholine ...),
// the Hantzsch-Widman names of rings of 3 to 10 members (oxolane, 1,4-dioxane, 1,3,5-triazine)
// and replacement names with "cyclo" for larger saturated rings. Acyclic chains: homogeneous
// hydrides (silane, diphosphane) and chains alternating with a chalcogen (disiloxane).

#include "sn_namedObject.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_ions.h"
#include "sn_lambdaNames.h"
#include "sn_numerals.h"
#include "sn_parentHydrideBridgedRing.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_parentHydrideSpiro.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrRingInfo.h"
#include "vrSet.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace {

// What stops this road, for the refusal text.
const char* const kUnsupportedHetero = "heteroatoms in this arrangement";

bool IsNameVowel(char c) { return c != '\0' && std::strchr("aeiouyAEIOUY", c) != nullptr; }

bool IsChalcogen(int element) { return element == 8 || element == 16 || element == 34 || element == 52; }

// Hantzsch-Widman classes: A takes the "ane" form of six-membered saturated rings, C the "ine"
// forms of six-membered rings.
bool IsClassA(int element) { return IsChalcogen(element) || element == 83 || element == 80; }
bool IsClassB(int element) { return element == 7 || element == 14 || element == 32 || element == 50 || element == 82; }
bool IsClassC(int element)
{
    return element == 5 || element == 9 || element == 17 || element == 35 || element == 53 || element == 15 ||
        element == 33 || element == 51;
}

// Whether the atom of a parent hydride may carry a double bond (its bonding number is 3 or more).
// A charged atom counts as the element it is isoelectronic with (pyrylium's O+).
bool MayCarryDoubleBond(const vrMolecule& mol, int atom)
{
    const vrAtom* a = mol.GetAtom(atom);
    return GetHeteroatomStandardBondingNumber(a->GetElement() - a->GetCharge()) >= 3;
}

// The ring atoms in ring order.
std::vector<int> RingOrder(const SNParentHydride& parent)
{
    const SNNumberingChoices& choices = parent.GetNumberingChoices();
    if (choices.empty())
        ThrowSNUnsupported(kUnsupportedHetero);
    return choices.front().GetAtomOrder();
}

// The most non-cumulative double bonds the ring can hold: every run of atoms that may carry one
// holds half its length, rounded down (the whole ring when no atom breaks it).
int MancudeDoubleBonds(const vrMolecule& mol, const std::vector<int>& ring)
{
    const int n = static_cast<int>(ring.size());
    int start = -1;
    for (int i = 0; i < n && start < 0; ++i)
        if (!MayCarryDoubleBond(mol, ring[static_cast<size_t>(i)]))
            start = i;
    if (start < 0)
        return n / 2;
    int total = 0;
    int run = 0;
    for (int k = 1; k <= n; ++k) {
        const int atom = ring[static_cast<size_t>((start + k) % n)];
        if (MayCarryDoubleBond(mol, atom)) {
            ++run;
        } else {
            total += run / 2;
            run = 0;
        }
    }
    return total + run / 2;
}

}  // namespace

// ---- The lambda convention for parent atoms of a non-standard bonding number ----

namespace {

// Elements whose higher bonding numbers the parents here cite: the nitrogen group below
// nitrogen and the chalcogens below oxygen (as ring members).
bool LambdaCitingElement(int element)
{
    return (IsPnictogenElement(element) && element != 7) ||
        (IsChalcogenElement(element) && element != 8 && element != 84);
}

// Atoms of the skeleton beside a lambda atom: a ring's members and a chain of the same element.
bool IsLambdaSkeletalNeighbour(const vrMolecule& mol, int atom, int neighbour)
{
    const int element = mol.GetAtom(neighbour)->GetElement();
    if (element == mol.GetAtom(atom)->GetElement())
        return true;
    const vrSet bonds = vrAlpha_AB(mol, atom) & vrAlpha_AB(mol, neighbour);
    return bonds.Count() > 0 && vrIsBondInRing(mol, bonds.NextMem(-1));
}

// An oxo group on a ring sulfur, selenium or tellurium, cited as a prefix where the ring is not
// the parent ("1,1-dioxo-1lambda6-thiolan-3-yl"); as a parent the ring's oxide road names it
// first.
bool IsLambdaRingOxo(const vrMolecule& mol, int atom, int neighbour)
{
    if (const int e = mol.GetAtom(atom)->GetElement(); (e != 15 && e != 16 && e != 34 && e != 52) ||
        !vrIsAtomInRing(mol, atom) || mol.GetAtom(neighbour)->GetElement() != 8 ||
        mol.GetAtom(neighbour)->GetCharge() != 0 || vrNatch(mol, neighbour) != 1)
        return false;
    const vrSet bonds = vrAlpha_AB(mol, atom) & vrAlpha_AB(mol, neighbour);
    return bonds.Count() == 1 && SNBondOrder(mol, bonds.NextMem(-1)) == 2;
}

// A hydroxy group or an ether oxygen to carbon on a ring phosphorus, cited beside its oxo
// prefix ("2-methoxy-2-oxo-1,3,2lambda5-dioxaphospholan-4-yl").
bool IsLambdaRingPhosphorusOxygen(const vrMolecule& mol, int atom, int neighbour)
{
    const vrAtom* o = mol.GetAtom(neighbour);
    if (mol.GetAtom(atom)->GetElement() != 15 || !vrIsAtomInRing(mol, atom) || o->GetElement() != 8 ||
        o->GetCharge() != 0 || vrValence(mol, neighbour) != 2)
        return false;
    int heavy = 0;
    for (int k = 0; k < vrNatch(mol, neighbour); ++k) {
        const int x = vrAatch(mol, neighbour, k);
        const int e = mol.GetAtom(x)->GetElement();
        if (x == atom || e == 1)
            continue;
        if (e != 6 || SNBondOrder(mol, vrBatch(mol, neighbour, k)) != 1)
            return false;
        ++heavy;
    }
    return heavy <= 1;
}

}  // namespace

bool SNIsLambdaBondingAtom(const vrMolecule& mol, int atom)
{
    const vrAtom* a = mol.GetAtom(atom);
    const int element = a->GetElement();
    if (!LambdaCitingElement(element) || a->GetCharge() != 0 || a->GetRadical() != 0)
        return false;
    const int standard = GetHeteroatomStandardBondingNumber(element);
    const int valence = vrValence(mol, atom);
    if (valence <= standard || (valence - standard) % 2 != 0)
        return false;
    for (int k = 0; k < vrNatch(mol, atom); ++k) {
        const int n = vrAatch(mol, atom, k);
        const int e = mol.GetAtom(n)->GetElement();
        if (e != 1 && e != 6 && !IsHalogenElement(e) && !IsLambdaSkeletalNeighbour(mol, atom, n) &&
            !IsLambdaRingOxo(mol, atom, n) && !IsLambdaRingPhosphorusOxygen(mol, atom, n))
            return false;
    }
    return true;
}

void SNCheckLambdaCited(const vrMolecule& mol, const std::string& name)
{
    int atoms = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        atoms += SNIsLambdaBondingAtom(mol, a) ? 1 : 0;
    if (atoms == 0)
        return;
    const std::string lambda = GetLambdaPrefix();
    int cited = 0;
    for (size_t at = name.find(lambda); at != std::string::npos; at = name.find(lambda, at + lambda.size()))
        ++cited;
    if (cited != atoms)
        ThrowSNException(1036);
}

std::string SNLambdaDescriptor(const vrMolecule& mol, int atom)
{
    if (!SNIsLambdaBondingAtom(mol, atom))
        return {};
    std::string text;
    GetLambda(vrValence(mol, atom), text);
    return text;
}

std::string SNNamedObject::GetLambdaDescriptor(int atom) const
{
    // The element, the same in every copy, rules out most atoms before the copies are walked.
    if (atom < 0 || atom >= m_ownMolecule.GetNA() || !LambdaCitingElement(m_ownMolecule.GetAtom(atom)->GetElement()))
        return {};
    if (const auto* substituent = dynamic_cast<const SNParentSubstituent*>(this); substituent && GetParent() != this &&
        atom >= 0 && static_cast<size_t>(atom) < substituent->GetSubToMoleculeAtoms().size())
        return GetParent()->GetLambdaDescriptor(substituent->GetSubToMoleculeAtoms()[static_cast<size_t>(atom)]);
    return SNLambdaDescriptor(m_ownMolecule, atom);
}

int SNNamedObject::GetIndicatedHydrogenAtom() const
{
    const SNParentHydride& parent = GetParentBaseChain();
    if (const auto* bridged = dynamic_cast<const SNParentHydrideBridgedFusedRing*>(&parent))
        return bridged->GetIndicatedHydrogenAtom();
    if (parent.GetBaseType() == baseTypeFusedRing) {
        const auto* fused = dynamic_cast<const SNParentHydrideFusedRing*>(&parent);
        return fused ? fused->GetIndicatedHydrogenAtom() : -1;
    }
    // A spiro union of components places indicated hydrogen in each component's numbering.
    if (const auto* spiro = dynamic_cast<const SNParentHydrideSpiro*>(&parent); spiro && spiro->HasComponents())
        return -1;
    if (!parent.IsRing() || parent.GetHeteroatoms().Count() == 0 || parent.GetTripleBondCount() > 0)
        return -1;
    if (const int paired = GetMonocyclePairedKetoneHydrogen(); paired > -2)
        return paired;
    if (const MonocycleHydro hydro = GetMonocycleHydro(); hydro.usable)
        return hydro.indicated;
    const vrMolecule& mol = m_ownMolecule;
    const std::vector<int> ring = RingOrder(parent);
    if (parent.GetDoubleBondCount() == 0 || parent.GetDoubleBondCount() != MancudeDoubleBonds(mol, ring))
        return -1;
    const vrSet& bonds = parent.GetChainBonds();
    int found = -1, isolated = -1;
    const size_t size = ring.size();
    for (size_t i = 0; i < size; ++i) {
        const int atom = ring[i];
        if (!MayCarryDoubleBond(mol, atom))
            continue;
        bool doubled = false;
        const vrSet atBonds = vrAlpha_AB(mol, atom) & bonds;
        for (int b = atBonds.NextMem(-1); b >= 0 && !doubled; b = atBonds.NextMem(b))
            doubled = SNBondOrder(mol, b) > 1;
        if (doubled)
            continue;
        // An atom between two that carry none (the C2 of 1,3-dioxine) is saturated in every
        // mancude form: beside another saturated atom that one takes the indicated hydrogen
        // (4H-1,3-dioxine). Alone it keeps it (2H-1,3-dioxole).
        if (isolated < 0 && !MayCarryDoubleBond(mol, ring[(i + 1) % size]) &&
            !MayCarryDoubleBond(mol, ring[(i + size - 1) % size])) {
            isolated = atom;
            continue;
        }
        // Two other saturated atoms in a mancude ring cannot happen; guard against a miscount.
        if (found >= 0)
            ThrowSNUnsupported(kUnsupportedHetero);
        found = atom;
    }
    return found >= 0 ? found : isolated;
}

namespace {

// The ring's positions that may carry a double bond, split into ketone positions (an exocyclic
// double bond to a chalcogen and none in the ring) and the others without a ring double bond.
// Ketones cited as oxo prefixes stand on positions of the hydro parent: they count among the bare
// positions and are also kept apart.
struct RingKetoneScan {
    vrSet ketones;
    vrSet bare;
    vrSet oxo;
    int carriers = 0;
    bool usable = false;
};

// With imineSuffix an exocyclic C=N of the ring is a suffix position like a ketone
// ("thiazol-2(3H)-imine").
RingKetoneScan ScanRingKetones(const SNParentHydride& parent, const vrMolecule& mol, bool oxoPrefixes, bool imineSuffix)
{
    RingKetoneScan scan;
    if (parent.GetBaseType() != baseTypeHeteroMonocycle || !parent.IsRing() || parent.IsRingAssembly() ||
        parent.GetTripleBondCount() > 0 || parent.GetDoubleBondCount() == 0)
        return scan;
    const vrSet& ringAtoms = parent.GetChainAtoms();
    const vrSet& bonds = parent.GetChainBonds();
    // Beside a ring ketone a ring thione is a thioxo prefix, as the ketone outranks it
    // (2-thioxo-2,3-dihydropyrimidin-4(1H)-one).
    bool ringKetone = false;
    for (int atom : RingOrder(parent))
        for (int k = 0; k < vrNatch(mol, atom) && !oxoPrefixes && !ringKetone; ++k)
            ringKetone = !ringAtoms.IsMem(vrAatch(mol, atom, k)) && SNBondOrder(mol, vrBatch(mol, atom, k)) == 2 &&
                mol.GetAtom(vrAatch(mol, atom, k))->GetElement() == 8 && vrNatch(mol, vrAatch(mol, atom, k)) == 1;
    for (int atom : RingOrder(parent)) {
        if (!MayCarryDoubleBond(mol, atom))
            continue;
        ++scan.carriers;
        bool inRing = false, outside = false, imine = false, thione = false;
        for (int k = 0; k < vrNatch(mol, atom); ++k) {
            if (SNBondOrder(mol, vrBatch(mol, atom, k)) < 2)
                continue;
            if (bonds.IsMem(vrBatch(mol, atom, k)))
                inRing = true;
            else if (!ringAtoms.IsMem(vrAatch(mol, atom, k)) &&
                     IsChalcogenElement(mol.GetAtom(vrAatch(mol, atom, k))->GetElement())) {
                outside = true;
                thione = mol.GetAtom(vrAatch(mol, atom, k))->GetElement() != 8;
            } else if (imineSuffix && !ringAtoms.IsMem(vrAatch(mol, atom, k)) &&
                       mol.GetAtom(vrAatch(mol, atom, k))->GetElement() == 7)
                imine = true;
        }
        if (imine && !inRing) {
            scan.ketones.SetMem(atom);
            continue;
        }
        if (outside && !inRing && (oxoPrefixes || (thione && ringKetone))) {
            scan.oxo.SetMem(atom);
            scan.bare.SetMem(atom);
        } else if (outside && !inRing)
            scan.ketones.SetMem(atom);
        else if (!inRing)
            scan.bare.SetMem(atom);
    }
    scan.usable = true;
    return scan;
}

}  // namespace

bool SNNamedObject::RingKetonesArePrefixes() const
{
    // Ring ketones name the suffix only when a ketone is the principal group; beside a senior
    // group, and in a substituent group, they are oxo or thioxo prefixes.
    return IsSubstituent() || (m_principalKind != baseTypeNone && m_principalKind != baseTypeKetone);
}

bool SNNamedObject::RingIminesAreSuffixes() const { return !IsSubstituent() && m_principalKind == baseTypeImine; }

namespace {

bool RingCarriersPairUp(const std::vector<int>& ring, const vrSet& carriers);
std::vector<const SNHydrideNumberingChoice*> LowestHeteroatomNumberings(const SNParentHydride& parent);

// The locants of the atoms in one numbering, in ascending order.
std::vector<SNLocant> ChoiceLocants(const SNParentHydride& parent, const SNHydrideNumberingChoice& choice,
                                    const vrSet& atoms)
{
    std::vector<SNLocant> list;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        list.push_back(choice.GetAtomLocant(parent, a));
    std::sort(list.begin(), list.end());
    return list;
}

// Ring ketones that stand for double bonds of the mancude ring: the atom with indicated hydrogen
// (-1 for none, -2 when the ketones do not stand so) and the ring atoms with added hydrogen.
struct PairedKetones {
    int indicated = -2;
    vrSet added;
};

PairedKetones FindPairedKetones(const SNParentHydride& parent, const vrMolecule& mol, const RingKetoneScan& scan)
{
    PairedKetones result;
    const int k = static_cast<int>(scan.ketones.Count());
    if (!scan.usable || k == 0)
        return result;
    const std::vector<int> ring = RingOrder(parent);
    const int mancude = MancudeDoubleBonds(mol, ring);
    vrSet carriers;
    for (int atom : ring)
        if (MayCarryDoubleBond(mol, atom))
            carriers.SetMem(atom);
    // Ketones in pairs take the place of double bonds of the mancude ring; a ring of even count
    // is left with no saturated position.
    if (k % 2 == 0 && scan.carriers % 2 == 0) {
        if (parent.GetDoubleBondCount() + k / 2 == mancude && scan.bare.Count() == 0)
            result.indicated = -1;
        return result;
    }
    // A ring of odd count keeps one indicated hydrogen, only where the mancude parent has it
    // (no 3H-pyran exists): at the one position left over, the ketones pairing up
    // (1H-pyrrole-2,5-dione), or at a ketone's own position, the other ketone citing added
    // hydrogen (2H-pyran-2,4(3H)-dione). A lone ketone whose own position cannot take it leaves
    // it to a saturated position and cites added hydrogen at the other (2H-pyran-3(4H)-one).
    const int bare = static_cast<int>(scan.bare.Count());
    if (scan.carriers % 2 == 0 || parent.GetDoubleBondCount() + (k + 1) / 2 != mancude || bare != 1 + k % 2 ||
        (k % 2 == 1 && (k > 1 || RingCarriersPairUp(ring, carriers - scan.ketones))))
        return result;
    std::vector<std::pair<int, vrSet>> candidates;
    const vrSet places = k % 2 == 0 ? scan.ketones | scan.bare : scan.bare;
    for (int i = places.NextMem(-1); i >= 0; i = places.NextMem(i)) {
        vrSet parentCarriers = carriers;
        parentCarriers.SetMem(i, false);
        if (!RingCarriersPairUp(ring, parentCarriers))
            continue;
        vrSet added = scan.bare;
        added.SetMem(i, false);
        // A thioxo position is a hydro position, never one of added hydrogen.
        if ((added & scan.oxo).Count() == 0)
            candidates.emplace_back(i, added);
    }
    // The lowest locant for the indicated hydrogen, then for the ketones, then for the added
    // hydrogen, in the numberings the heteroatoms keep; all numberings are weighed so the choice
    // stays as they are filtered.
    auto locantsOf = [&](const SNHydrideNumberingChoice& choice, const vrSet& atoms) {
        return ChoiceLocants(parent, choice, atoms);
    };
    using Key = std::vector<std::vector<SNLocant>>;
    std::optional<Key> best;
    const std::vector<const SNHydrideNumberingChoice*> kept =
        candidates.size() > 1 ? LowestHeteroatomNumberings(parent) : std::vector<const SNHydrideNumberingChoice*>();
    for (const auto& [place, added] : candidates)
        for (const SNHydrideNumberingChoice* choice : kept) {
            const Key key{
                {choice->GetAtomLocant(parent, place)}, locantsOf(*choice, scan.ketones), locantsOf(*choice, added)};
            if (!best || key < *best) {
                best = key;
                result.indicated = place;
                result.added = added;
            }
        }
    if (candidates.size() == 1) {
        result.indicated = candidates.front().first;
        result.added = candidates.front().second;
    }
    return result;
}

}  // namespace

vrSet SNNamedObject::GetMonocycleAddedHydrogenAtoms() const
{
    const SNParentHydride& parent = GetParentBaseChain();
    const RingKetoneScan scan =
        ScanRingKetones(parent, m_ownMolecule, RingKetonesArePrefixes(), RingIminesAreSuffixes());
    if (!scan.usable)
        return vrSet();
    // Each ketone takes one added hydrogen elsewhere; the mancude parent itself needs no
    // indicated hydrogen (six-membered rings of nitrogen and carbon), or it would be named with
    // indicated hydrogen and hydro prefixes instead.
    const int mancude = MancudeDoubleBonds(m_ownMolecule, RingOrder(parent));
    const int k = static_cast<int>(scan.ketones.Count());
    if (k == 0 || 2 * mancude != scan.carriers || static_cast<int>(scan.bare.Count()) != k ||
        parent.GetDoubleBondCount() + k != mancude)
        return FindPairedKetones(parent, m_ownMolecule, scan).added;
    return scan.bare;
}

int SNNamedObject::GetMonocyclePairedKetoneHydrogen() const
{
    const SNParentHydride& parent = GetParentBaseChain();
    return FindPairedKetones(parent, m_ownMolecule,
                             ScanRingKetones(parent, m_ownMolecule, RingKetonesArePrefixes(), RingIminesAreSuffixes()))
        .indicated;
}

namespace {

// Whether the given carriers of a ring (in ring order) pair up into double bonds: every run of
// them between atoms left out must be of even length.
bool RingCarriersPairUp(const std::vector<int>& ring, const vrSet& carriers)
{
    const int n = static_cast<int>(ring.size());
    int start = -1;
    for (int i = 0; i < n && start < 0; ++i)
        if (!carriers.IsMem(ring[static_cast<size_t>(i)]))
            start = i;
    if (start < 0)
        return n % 2 == 0;
    int run = 0;
    for (int k = 1; k <= n; ++k) {
        if (carriers.IsMem(ring[static_cast<size_t>((start + k) % n)])) {
            ++run;
        } else if (run % 2 != 0) {
            return false;
        } else {
            run = 0;
        }
    }
    return run % 2 == 0;
}

}  // namespace

namespace {

int HeavyAtomCount(const vrMolecule& mol)
{
    int count = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        count += mol.GetAtom(a)->GetElement() != 1 ? 1 : 0;
    return count;
}

// The parent's numberings that give the ring heteroatoms the lowest locants, all together and
// then by element in the order of seniority.
std::vector<const SNHydrideNumberingChoice*> LowestHeteroatomNumberings(const SNParentHydride& parent)
{
    const vrMolecule& mol = parent.GetMolecule();
    const vrSet& hetero = parent.GetHeteroatoms();
    using Key = std::vector<std::vector<SNLocant>>;
    auto locants = [&](const SNHydrideNumberingChoice& choice, int element) {
        std::vector<SNLocant> list;
        for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h))
            if (element == 0 || mol.GetAtom(h)->GetElement() == element)
                list.push_back(choice.GetAtomLocant(parent, h));
        std::sort(list.begin(), list.end());
        return list;
    };
    std::optional<Key> best;
    std::vector<const SNHydrideNumberingChoice*> kept;
    for (const SNHydrideNumberingChoice& choice : parent.GetNumberingChoices()) {
        Key key{locants(choice, 0)};
        for (const auto& [seniority, element] : GetHeterocycleHeteroatomPriority())
            key.push_back(locants(choice, element));
        if (!best || key < *best) {
            best = key;
            kept.clear();
        }
        if (key == *best)
            kept.push_back(&choice);
    }
    return kept;
}

int OxoHydroIndicatedPlace(const SNParentHydride& parent, const vrSet& places, const vrSet& bare, const vrSet& cited);

// Of several carbon places for the indicated hydrogen of a partly hydrogenated ring, the one
// that takes the lowest locant the heteroatoms' lowest numberings allow (3,4-dihydro-2H-pyran,
// not 5,6-dihydro-4H-); -1 when two places can take it, which would leave the choice to each
// numbering. The numberings the heteroatom rules keep are worked out here, so the answer is the
// same before and after those rules have filtered the parent's numberings.
int LowestIndicatedPlace(const SNParentHydride& parent, const vrSet& places, const vrSet& bare, bool bareRing)
{
    const std::vector<const SNHydrideNumberingChoice*> kept = LowestHeteroatomNumberings(parent);
    std::optional<SNLocant> lowest;
    int place = -1;
    bool tie = false;
    for (int a = places.NextMem(-1); a >= 0; a = places.NextMem(a))
        for (const SNHydrideNumberingChoice* choice : kept) {
            const SNLocant locant = choice->GetAtomLocant(parent, a);
            if (!lowest || locant < *lowest) {
                lowest = locant;
                place = a;
                tie = false;
            } else if (locant == *lowest && a != place) {
                tie = true;
            }
        }
    if (!tie)
        return place;
    // Places that tie leave the choice to the hydro prefixes, which rank next: the place whose
    // numbering gives the other saturated atoms the lowest locants (3,6-dihydro-2H-pyran, not
    // 5,6-). Principal groups and prefixes rank between them and are not weighed here, so only
    // a bare ring is decided this way.
    if (!bareRing)
        return -1;
    return OxoHydroIndicatedPlace(parent, places, bare, vrSet());
}

// Of several places for the indicated hydrogen of a ring with oxo prefixes and hydro prefixes,
// the one the numbering rules prefer, each place with its best numbering among those the
// heteroatoms keep: the lowest locant for the indicated hydrogen, then for the principal groups
// and free valences (the cited ring atoms), then for the hydro prefixes
// (1,5-dimethyl-3-oxo-2-phenyl-2,3-dihydro-1H-pyrazol-4-yl, not 2,3-dimethyl-5-oxo-1-phenyl-2,5-
// dihydro-1H-); -1 when two places tie all through.
int OxoHydroIndicatedPlace(const SNParentHydride& parent, const vrSet& places, const vrSet& bare, const vrSet& cited)
{
    auto locantsOf = [&](const SNHydrideNumberingChoice& choice, const vrSet& atoms) {
        return ChoiceLocants(parent, choice, atoms);
    };
    using Key = std::vector<std::vector<SNLocant>>;
    const std::vector<const SNHydrideNumberingChoice*> kept = LowestHeteroatomNumberings(parent);
    std::optional<Key> best;
    int place = -1;
    bool tie = false;
    for (int a = places.NextMem(-1); a >= 0; a = places.NextMem(a)) {
        vrSet hydro = bare;
        hydro.SetMem(a, false);
        for (const SNHydrideNumberingChoice* choice : kept) {
            const Key key{{choice->GetAtomLocant(parent, a)}, locantsOf(*choice, cited), locantsOf(*choice, hydro)};
            if (!best || key < *best) {
                best = key;
                place = a;
                tie = false;
            } else if (key == *best && a != place) {
                tie = true;
            }
        }
    }
    return tie ? -1 : place;
}

}  // namespace

SNNamedObject::MonocycleHydro SNNamedObject::GetMonocycleHydro() const
{
    MonocycleHydro result;
    const SNParentHydride& parent = GetParentBaseChain();
    const vrMolecule& mol = m_ownMolecule;
    const RingKetoneScan scan = ScanRingKetones(parent, mol, RingKetonesArePrefixes(), RingIminesAreSuffixes());
    if (!scan.usable)
        return result;
    const std::vector<int> ring = RingOrder(parent);
    if (parent.GetDoubleBondCount() == MancudeDoubleBonds(mol, ring) || GetMonocycleAddedHydrogenAtoms().Count() > 0 ||
        GetMonocyclePairedKetoneHydrogen() > -2)
        return result;
    vrSet carriers;
    for (int atom : ring)
        if (MayCarryDoubleBond(mol, atom))
            carriers.SetMem(atom);
    const int k = static_cast<int>(scan.ketones.Count());
    int indicated = -1;
    // Where the indicated hydrogen of a ring with oxo prefixes and hydro prefixes goes is settled
    // here only when one ring heteroatom is its one heteroatom place, which is numbered 1
    // (5-oxo-4,5-dihydro-1H-pyrazol-1-yl).
    const bool oxoHydro = carriers.Count() % 2 == 1 && scan.oxo.Count() > 0;
    if (oxoHydro && scan.ketones.Count() > 0)
        return result;
    if (carriers.Count() % 2 == 1) {
        // One ketone of a ring that needs indicated hydrogen takes it (1,3-dihydro-2H-imidazol-2-one);
        // without a ketone the indicated hydrogen must have one place only.
        if (k == 1) {
            indicated = scan.ketones.NextMem(-1);
        } else if (k == 0) {
            // With one or two heteroatoms a ring heteroatom can always be numbered 1, so a lone
            // heteroatom among the places takes it (2,3-dihydro-1H-pyrrole).
            vrSet places, heteroPlaces;
            for (int a = scan.bare.NextMem(-1); a >= 0; a = scan.bare.NextMem(a)) {
                vrSet rest = carriers;
                rest.SetMem(a, false);
                if (!RingCarriersPairUp(ring, rest))
                    continue;
                places.SetMem(a);
                if (mol.GetAtom(a)->GetElement() != 6)
                    heteroPlaces.SetMem(a);
            }
            if (oxoHydro && (heteroPlaces.Count() != 1 || parent.GetHeteroatoms().Count() > 2)) {
                // Several places: the numbering rules choose, the principal groups and free
                // valences ranking between the indicated hydrogen and the hydro prefixes.
                vrSet cited = IsSubstituent() ? GetAttachmentAtoms() & parent.GetChainAtoms() : vrSet();
                const vrSet principal = parent.GetAllPrincipalAtoms();
                for (int atom : ring)
                    for (int i = 0; i < vrNatch(mol, atom); ++i)
                        if (principal.IsMem(atom) || principal.IsMem(vrAatch(mol, atom, i)))
                            cited.SetMem(atom);
                if ((indicated = OxoHydroIndicatedPlace(parent, places, scan.bare, cited)) < 0)
                    return result;
            } else if (places.Count() == 1)
                indicated = places.NextMem(-1);
            else if (heteroPlaces.Count() == 1 && parent.GetHeteroatoms().Count() <= 2)
                indicated = heteroPlaces.NextMem(-1);
            else if ((indicated = LowestIndicatedPlace(parent, places, scan.bare,
                                                       HeavyAtomCount(mol) == static_cast<int>(ring.size()))) < 0)
                return result;
        } else {
            return result;
        }
    }
    vrSet added;
    if (carriers.Count() % 2 == 0 && k > 0) {
        // Ketones of an even ring with hydro prefixes take added hydrogen as well: one bare place
        // per ketone where the rest of the mancude ring pairs up, the lowest the numbering allows;
        // added and hydro places together are the bare ones, so the choice does not move the
        // numbering.
        if (k > 2)
            return result;
        const SNNumberingChoices& choices = parent.GetNumberingChoices();
        // A thioxo position is a hydro position, never one of added hydrogen.
        std::vector<int> bare;
        for (int a = scan.bare.NextMem(-1); a >= 0; a = scan.bare.NextMem(a))
            if (!scan.oxo.IsMem(a))
                bare.push_back(a);
        std::optional<std::vector<SNLocant>> lowest;
        for (size_t i = 0; i < bare.size(); ++i)
            for (size_t j = k == 2 ? i + 1 : i; j < bare.size(); ++j) {
                vrSet pick;
                pick.SetMem(bare[i]);
                pick.SetMem(bare[j]);
                vrSet rest = carriers - scan.ketones - pick;
                if (!RingCarriersPairUp(ring, rest))
                    continue;
                std::vector<SNLocant> locants;
                for (int a = pick.NextMem(-1); a >= 0; a = pick.NextMem(a))
                    locants.push_back(choices.front().GetAtomLocant(parent, a));
                std::sort(locants.begin(), locants.end());
                if (!lowest || locants < *lowest) {
                    lowest = locants;
                    added = pick;
                }
            }
        if (added.Count() == 0)
            return result;
    }
    vrSet rest = carriers - added;
    if (indicated >= 0)
        rest.SetMem(indicated, false);
    vrSet hydro = scan.bare - added;
    if (indicated >= 0)
        hydro.SetMem(indicated, false);
    if (added.Count() > 0)
        rest -= scan.ketones;
    if (hydro.Count() == 0 || hydro.Count() % 2 != 0 || !RingCarriersPairUp(ring, rest))
        return result;
    result.usable = true;
    result.indicated = indicated;
    result.hydro = hydro;
    result.ketones = scan.ketones;
    result.added = added;
    return result;
}

void SNNamedObject::FindLowestHeteroatomLocants()
{
    SNParentHydride& parent = GetParentBaseChain();
    // The ketones decide the fused parent's hydrogenation state, which its numbering follows.
    if (auto* fusedParent = dynamic_cast<SNParentHydrideFusedRing*>(&parent))
        fusedParent->SetKetonesArePrefixes(RingKetonesArePrefixes(), RingIminesAreSuffixes());
    else if (auto* bridgedParent = dynamic_cast<SNParentHydrideBridgedFusedRing*>(&parent))
        bridgedParent->SetKetonesArePrefixes(RingKetonesArePrefixes());
    const vrSet& hetero = parent.GetHeteroatoms();
    // An assembly's junctions take the lowest locants its components' numberings allow.
    if (parent.IsRingAssembly()) {
        std::map<int, int> junctions;
        const vrSet& atoms = parent.GetChainAtoms();
        const vrRingInfo* rings = vrGetRingInfo(m_ownMolecule);
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (((vrAlpha_AA(m_ownMolecule, a) & atoms) - rings->GetRBlocksAtoms(rings->GetAtomsRBlock(a))).Count() > 0)
                junctions[a] = 1;
        parent.FindLowestAtomLocants(junctions, true);
    }
    auto* fused = dynamic_cast<SNParentHydrideFusedRing*>(&parent);
    if (!parent.IsRing() || (hetero.Count() == 0 && !fused && !dynamic_cast<SNParentHydrideBridgedFusedRing*>(&parent)))
        return;
    const vrMolecule& mol = m_ownMolecule;
    std::map<int, int> all;
    for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h))
        all[h] = 1;
    if (!all.empty())
        parent.FindLowestAtomLocants(all, false);
    for (const auto& [seniority, element] : GetHeterocycleHeteroatomPriority()) {
        std::map<int, int> ofElement;
        for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h))
            if (mol.GetAtom(h)->GetElement() == element)
                ofElement[h] = 1;
        if (!ofElement.empty())
            parent.FindLowestAtomLocants(ofElement, false);
    }
    // A fused parent's indicated hydrogen may sit at one of several saturated positions.
    if (auto* bridged = dynamic_cast<SNParentHydrideBridgedFusedRing*>(&parent))
        bridged->FindLowestIndicatedHydrogen();
    else if (fused)
        fused->FindLowestIndicatedHydrogen();
    else if (const int hydrogen = GetIndicatedHydrogenAtom(); hydrogen >= 0)
        parent.FindLowestAtomLocants({{hydrogen, 1}}, false);
}

std::string SNNamedObject::GetHantzschWidmanName(const vrSet& heteroatoms, bool& endingFlag, std::string& locants)
{
    SNParentHydride& parent = GetParentBaseChain();
    const vrMolecule& mol = m_ownMolecule;
    const int size = GetNumAtoms();
    const bool saturated = parent.IsSaturated();
    bool nitrogen = false;
    bool allNitrogen = true;
    for (int h = heteroatoms.NextMem(-1); h >= 0; h = heteroatoms.NextMem(h)) {
        const int element = mol.GetAtom(h)->GetElement();
        if (!IsClassA(element) && !IsClassB(element) && !IsClassC(element))
            ThrowSNException(1112);
        nitrogen = nitrogen || element == 7;
        allNitrogen = allNitrogen && element == 7;
    }
    std::string stem;
    switch (size) {
    case 3:
        stem = saturated ? (nitrogen ? "iridi" : "ira") : (allNitrogen ? "iri" : "ire");
        break;
    case 4:
        stem = saturated ? (nitrogen ? "etidi" : "eta") : "ete";
        break;
    case 5:
        stem = saturated ? (nitrogen ? "olidi" : "ola") : "ole";
        break;
    case 6: {
        // The last-cited heteroatom decides the six-membered forms.
        const int least = mol.GetAtom(GetLeastPreferredHeteroatom(mol, heteroatoms))->GetElement();
        stem = saturated ? (IsClassA(least) ? "a" : "ina") : (IsClassC(least) ? "ini" : "i");
        break;
    }
    case 7:
        stem = saturated ? "epa" : "epi";
        break;
    case 8:
        stem = saturated ? "oca" : "oci";
        break;
    case 9:
        stem = saturated ? "ona" : "oni";
        break;
    case 10:
        stem = saturated ? "eca" : "eci";
        break;
    default:
        ThrowSNException(1104);
    }
    if (!saturated && (size == 4 || size == 5))
        endingFlag = false;

    std::string prefix, locantText;
    bool singleLocantOne = false;
    vrSet left = heteroatoms;
    while (left.Count() > 0) {
        const int element = mol.GetAtom(GetPreferredHeteroatom(mol, left))->GetElement();
        vrSet ofElement;
        for (int h = heteroatoms.NextMem(-1); h >= 0; h = heteroatoms.NextMem(h))
            if (mol.GetAtom(h)->GetElement() == element)
                ofElement.SetMem(h);
        const int count = ofElement.Count();
        // A ring of one element's atoms, or of them and one carbon, needs no locants, unless
        // they cite bonding numbers.
        bool lambda = false;
        for (int h = ofElement.NextMem(-1); h >= 0; h = ofElement.NextMem(h))
            lambda = lambda || !GetLambdaDescriptor(h).empty();
        const bool skipLocants =
            !lambda && prefix.empty() && ofElement == heteroatoms && (count == size || count == size - 1);
        if (!skipLocants) {
            std::multimap<SNLocant, int> cited;
            for (int h = ofElement.NextMem(-1); h >= 0; h = ofElement.NextMem(h))
                cited.emplace(GetAtomLocant(h), h);
            for (const auto& [locant, atom] : cited) {
                if (!locantText.empty())
                    locantText += ",";
                locantText += locant.Get() + GetLambdaDescriptor(atom);
                singleLocantOne = singleLocantOne || (locant == 1 && !lambda);
            }
            if (cited.size() > 1)
                singleLocantOne = false;
        }
        std::string multiplier = GetMultiplicityPrefix(count, false);
        const std::string& replacement = GetHeteroatomReplacementName(element, false);
        if (!multiplier.empty() && !replacement.empty() && multiplier.back() == replacement.front())
            multiplier.pop_back();  // "tetra" + "aza": "tetraza"
        const std::string word = multiplier + replacement;
        if (!prefix.empty() && !word.empty() && prefix.back() == word.front())
            prefix.pop_back();  // "oxa" + "aza": "oxaza"
        prefix += word;
        left = left - ofElement;
    }
    if (!prefix.empty() && IsNameVowel(prefix.back()) && IsNameVowel(stem.front()))
        prefix.pop_back();
    if (singleLocantOne && heteroatoms.Count() == 1)
        locantText.clear();
    locants = locantText.empty() ? std::string() : locantText + "-";
    m_hantzschWidmanName = true;
    return prefix + stem;
}

std::string SNNamedObject::GetHeteroMonocycleStem(bool& endingFlag, std::string& front)
{
    SNParentHydride& parent = GetParentBaseChain();
    if (parent.IsRingAssembly() || parent.GetNumRingBlocks() > 1)
        ThrowSNUnsupported(kUnsupportedHetero);
    const vrMolecule& mol = m_ownMolecule;
    const vrSet& ringAtoms = parent.GetChainAtoms();
    const vrSet& ringBonds = parent.GetChainBonds();
    const vrSet& hetero = parent.GetHeteroatoms();
    const int n = ringAtoms.Count();

    // Ring checks: no cumulated double bonds, no triple bonds.
    for (int b = ringBonds.NextMem(-1); b >= 0; b = ringBonds.NextMem(b)) {
        if (SNBondOrder(mol, b) < 2)
            continue;
        const vrBond* bond = mol.GetBond(b);
        const vrSet around =
            ((vrAlpha_AB(mol, bond->GetAtom1()) | vrAlpha_AB(mol, bond->GetAtom2())) & ringBonds) - vrMakeSet(b);
        for (int o = around.NextMem(-1); o >= 0; o = around.NextMem(o))
            if (SNBondOrder(mol, o) >= 2)
                ThrowSNException(1110);
    }
    if (parent.GetTripleBondCount() > 0)
        ThrowSNException(1109);

    const bool saturated = parent.IsSaturated();
    // A saturated ring's name (retained, Hantzsch-Widman or replacement) cites no indicated
    // hydrogen: the parent is numbered again without it before any locant is read.
    if (saturated) {
        m_noIndicatedHydrogen = true;
        parent.AssignIndicatedHydrogens();
        ForceRecalculationOfLocants();
    }
    const std::vector<int> ring = RingOrder(parent);
    // Ring ketones with added hydrogen leave the mancude name (pyrimidine-2,4(1H,3H)-dione).
    const bool mancude = !saturated &&
        (parent.GetDoubleBondCount() == MancudeDoubleBonds(mol, ring) || GetMonocycleAddedHydrogenAtoms().Count() > 0 ||
         GetMonocyclePairedKetoneHydrogen() > -2);
    // Partly hydrogenated rings take hydro prefixes on the mancude name where they can
    // (2,3-dihydrofuran, 1,3-dihydro-2H-imidazol-2-one).
    const MonocycleHydro hydro = saturated || mancude ? MonocycleHydro() : GetMonocycleHydro();
    if (!saturated && !mancude && !hydro.usable)
        ThrowSNUnsupported(kUnsupportedHetero);
    // A ring ketone cited as an oxo prefix would be a hydro position itself, which is not
    // written yet.
    if (hydro.usable) {
        const vrSet principal = parent.GetAllPrincipalAtoms();
        for (int a = hydro.ketones.NextMem(-1); a >= 0; a = hydro.ketones.NextMem(a)) {
            bool cited = principal.IsMem(a);
            for (int i = 0; i < vrNatch(mol, a) && !cited; ++i)
                cited = principal.IsMem(vrAatch(mol, a, i)) && !ringAtoms.IsMem(vrAatch(mol, a, i));
            if (!cited)
                ThrowSNUnsupported(kUnsupportedHetero);
        }
    }
    // Hydro prefixes stand next to the parent, after the alphabetized prefixes, as on fused
    // parents; only their locants are set aside in front. The indicated hydrogen, the bonding
    // number and the heterocycle's locants stand between them and the stem, each kept apart.
    std::string indicated, bondingNumber, heteroLocants;
    auto withHydro = [&](std::string stem) {
        m_indicatedHydrogenPrefix = indicated;
        m_lambdaPrefix = bondingNumber;
        m_heterocycleLocants = heteroLocants;
        if (!hydro.usable)
            return stem;
        std::vector<SNLocant> locants;
        for (int a = hydro.hydro.NextMem(-1); a >= 0; a = hydro.hydro.NextMem(a))
            locants.push_back(GetAtomLocant(a));
        std::sort(locants.begin(), locants.end());
        std::string cited;
        for (const SNLocant& locant : locants)
            cited += (cited.empty() ? "" : ",") + locant.Get();
        const std::string word = GetMultiplicityPrefix(hydro.hydro.Count(), false) + "hydro";
        const bool hyphen = !front.empty() && std::isdigit(static_cast<unsigned char>(front[0]));
        stem = word + (hyphen ? "-" : "") + front + stem;
        front = cited + "-";
        return stem;
    };

    const int hydrogen = GetIndicatedHydrogenAtom();
    if (hydrogen >= 0) {
        indicated = GetAtomLocant(hydrogen).Get() + "<i>H</i>-";
        front = indicated;
    }
    // Bonding numbers are cited in Hantzsch-Widman and replacement names, on rings that need no
    // indicated or added hydrogen.
    bool lambdaRing = false;
    for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h))
        lambdaRing = lambdaRing || !GetLambdaDescriptor(h).empty();
    // A partly hydrogenated ring of one heteroatom keeps its own name, the bonding number on that
    // atom's locant after the hydro prefixes and indicated hydrogen
    // ("2,3-dihydro-1lambda6-thiophen-3-yl", "3,6-dihydro-2H-1lambda6-thiopyran-3-yl").
    // The mancude five-membered rings of one sulfur, selenium or tellurium keep their retained
    // names too ("1,1-dioxo-1lambda6-thiophen-3-yl"): "thiole" is not their name.
    const auto retainedLambdaChalcogenRing = [&]() {
        if (!mancude || ringAtoms.Count() != 5 || hetero.Count() != 1)
            return false;
        const int e = mol.GetAtom(hetero.NextMem(-1))->GetElement();
        return e == 16 || e == 34 || e == 52;
    };
    const bool lambdaHydro = lambdaRing && (hydro.usable || retainedLambdaChalcogenRing()) && hetero.Count() == 1 &&
        GetMonocycleAddedHydrogenAtoms().Count() == 0;
    if (lambdaRing && !lambdaHydro && (hydrogen >= 0 || hydro.usable || GetMonocycleAddedHydrogenAtoms().Count() > 0))
        ThrowSNException(1036);
    if (lambdaHydro) {
        const int h = hetero.NextMem(-1);
        bondingNumber = GetAtomLocant(h).Get() + GetLambdaDescriptor(h) + "-";
        front += bondingNumber;
    }

    if (n > 10) {
        // Replacement names: "1,4,7,10-tetraoxacyclododecane".
        if (!saturated)
            ThrowSNUnsupported(kUnsupportedHetero);
        vrSet atoms = ringAtoms;
        const std::string prefixes = NameHeteroatoms(atoms, true, true, endingFlag, false);
        std::string stem = prefixes + "cyclo" + GetMultiplicityPrefix(n, false);
        size_t firstLetter = 0;
        while (firstLetter < stem.size() && !std::isalpha(static_cast<unsigned char>(stem[firstLetter])))
            ++firstLetter;
        heteroLocants = stem.substr(0, firstLetter);
        front += heteroLocants;
        return withHydro(stem.substr(firstLetter));
    }

    // Heteroatoms at the two ends of the ring numbering and how far apart they are.
    const int h1 = hetero.NextMem(-1);
    int h2 = h1;
    for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h))
        h2 = h;
    const vrSet near1 = vrAlpha_AA(mol, h1) & ringAtoms;
    const vrSet near2 = vrAlpha_AA(mol, h2) & ringAtoms;
    const bool adjacent = near1.IsMem(h2);
    const bool meta = !adjacent && (near1 & near2).Count() == 1;
    const bool para = !adjacent && (near1 & near2).Count() == 0;
    int nitrogens = 0, chalcogens = 0, oxygens = 0, sulfurs = 0;
    int lone = 0;
    for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h)) {
        lone = mol.GetAtom(h)->GetElement();
        nitrogens += lone == 7 ? 1 : 0;
        chalcogens += IsChalcogen(lone) ? 1 : 0;
        oxygens += lone == 8 ? 1 : 0;
        sulfurs += lone == 16 ? 1 : 0;
    }
    const int count = hetero.Count();
    auto chalcogenPrefix = [&]() -> std::string {
        for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h))
            if (const int e = mol.GetAtom(h)->GetElement(); IsChalcogen(e) && e != 8)
                return GetChalcogenBaseName(e);
        return {};
    };

    std::string stem;
    if (lambdaRing && !lambdaHydro) {
        // No retained name cites a bonding number: the Hantzsch-Widman name below does.
    } else if (saturated && n == 6) {
        if (count == 1 && nitrogens == 1)
            stem = "piperidi";
        else if (count == 2 && nitrogens == 2 && para)
            stem = "piperazi";
        else if (count == 2 && nitrogens == 1 && chalcogens == 1 && para) {
            stem = chalcogenPrefix() + "morpholi";
            // Bound through its nitrogen, the prefix is morpholino (thiomorpholino ...).
            if (IsSubstituent()) {
                vrSet ringNitrogen;
                for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h))
                    if (mol.GetAtom(h)->GetElement() == 7)
                        ringNitrogen.SetMem(h);
                if (GetAttachmentAtoms() == ringNitrogen) {
                    stem += "no";
                    endingFlag = false;
                }
            }
        }
    } else if (saturated && n == 5) {
        if (count == 1 && nitrogens == 1)
            stem = "pyrrolidi";
        else if (count == 2 && nitrogens == 2)
            stem = adjacent ? "pyrazolidi" : "imidazolidi";
        else if (count == 2 && nitrogens == 1 && (oxygens == 1 || sulfurs == 1))
            stem = std::string(adjacent ? (oxygens ? "isoxazol" : "isothiazol") : (oxygens ? "oxazol" : "thiazol")) +
                "idi";
    } else if ((mancude || hydro.usable) && n == 6) {
        if (count == 1 && nitrogens == 1)
            stem = "pyridi";
        else if (count == 1 && IsChalcogen(lone)) {
            stem = chalcogenPrefix() + "pyran";
            endingFlag = false;
        } else if (count == 2 && nitrogens == 2)
            stem = adjacent ? "pyridazi" : meta ? "pyrimidi" : "pyrazi";
    } else if ((mancude || hydro.usable) && n == 5) {
        if (count == 1) {
            switch (lone) {
            case 7:
                stem = "pyrrole";
                endingFlag = false;
                break;
            case 8:
                stem = "furan";
                endingFlag = false;
                break;
            case 16:
                stem = "thiophe";
                break;
            case 34:
                stem = "selenophe";
                break;
            case 52:
                stem = "tellurophe";
                break;
            default:
                break;
            }
        } else if (count == 2 && nitrogens == 2) {
            stem = adjacent ? "pyrazole" : "imidazole";
            endingFlag = false;
        } else if (count == 2 && nitrogens == 1 && (oxygens == 1 || sulfurs == 1)) {
            stem =
                std::string(adjacent ? (oxygens ? "isoxazol" : "isothiazol") : (oxygens ? "oxazol" : "thiazol")) + "e";
            endingFlag = false;
        }
    }
    if (!stem.empty())
        return withHydro(stem);

    stem = GetHantzschWidmanName(hetero, endingFlag, heteroLocants);
    front += heteroLocants;
    return withHydro(stem);
}

bool IsAcyclicParentElement(int element)
{
    switch (element) {
    case 5:
    case 14:
    case 15:
    case 32:
    case 33:
    case 50:
    case 51:
    case 82:
        return true;
    default:
        return false;
    }
}

std::string SNNamedObject::NameHeteroatoms(vrSet& atoms, bool useReplacementNames, bool omitLocantOne, bool& ending,
                                           bool acceptChargedAtoms, bool ringCations) const
{
    (void)ending;
    const vrMolecule& mol = m_ownMolecule;
    // Seniority, then the word, then the locants of the atoms it names.
    std::map<int, std::map<std::string, std::multimap<SNLocant, int>>> entries;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        const int element = atom->GetElement();
        if (element == 6 || element == 1)
            continue;
        // Ions and radicals take names of their own, which are not written here; a ring nitrogen
        // with a fourth bond, or a ring chalcogen with a third, is the parent's cationic centre,
        // whose "ium" ending the principal group writes ("1-azabicyclo[2.2.2]octan-1-ium",
        // "1-methylthiolan-1-ium").
        const bool ringCation = ringCations &&
            ((element == 7 && atom->GetCharge() == 1 && atom->GetRadical() == 0 && vrValence(mol, a) == 4) ||
             SNIsRingOniumChalcogen(mol, a));
        const bool lambda = !ringCation && !GetLambdaDescriptor(a).empty();
        if (!ringCation && !lambda &&
            ((atom->GetCharge() != 0 && !acceptChargedAtoms) || atom->GetRadical() != 0 ||
             vrValence(mol, a) != GetHeteroatomStandardBondingNumber(element)))
            ThrowSNUnsupported(kUnsupportedHetero);
        std::string word;
        if (useReplacementNames || IsHalogenElement(element))
            word = GetHeteroatomReplacementName(element, IsSubstituent());
        else if (element == 13)
            word = "aluma";
        else if (element == 49)
            word = "indiga";
        else
            word = GetHeteroatomSubstitutionName(element, IsSubstituent());
        entries[GetHeterocycleHeteroatomSeniority(element)][word].emplace(GetAtomLocant(a), a);
    }
    const SNParentHydride& parent = GetParentBaseChain();
    std::string text;
    for (const auto& [seniority, words] : entries)
        for (const auto& [word, cited] : words) {
            const int count = static_cast<int>(cited.size());
            // A lone heteroatom at position 1 of a single ring needs no locant.
            const bool omit = count == GetNumAtoms() ||
                (omitLocantOne && entries.size() == 1 && words.size() == 1 && count == 1 && cited.begin()->first == 1 &&
                 !parent.IsRingAssembly());
            std::string locants;
            if (!omit)
                for (const auto& [locant, atom] : cited) {
                    locants += (locants.empty() ? "" : ",") + locant.Get() + GetLambdaDescriptor(atom);
                    atoms.SetMem(atom, false);
                }
            else if (count == 1)
                // A one-atom parent cites its bonding number without a locant ("lambda5-stibane").
                locants = GetLambdaDescriptor(cited.begin()->second);
            else
                for (const auto& [locant, atom] : cited)
                    if (!GetLambdaDescriptor(atom).empty())
                        ThrowSNException(1036);
            if (!text.empty())
                text += "-";
            if (!locants.empty())
                locants += "-";
            text += locants + (count >= 2 ? GetMultiplicityPrefix(count, false) : std::string()) + word;
        }
    return text;
}

std::string SNNamedObject::GetHeterochainStem(bool& endingFlag)
{
    const SNParentHydride& parent = GetParentBaseChain();
    const vrMolecule& mol = m_ownMolecule;
    const vrSet& chain = parent.GetChainAtoms();
    if (chain.Count() == 0)
        ThrowSNException(1186);
    const int first = chain.NextMem(-1);
    const int element = mol.GetAtom(first)->GetElement();
    bool homogeneous = true;
    for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
        homogeneous = homogeneous && mol.GetAtom(a)->GetElement() == element;
    const int n = chain.Count();
    if (!homogeneous) {
        for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
            if (!GetLambdaDescriptor(a).empty())
                ThrowSNException(1036);
        return GetAlternatingChainStem();
    }
    if (n == 1) {
        vrSet atoms = chain;
        std::string text = NameHeteroatoms(atoms, false, false, endingFlag, false);
        // An acyclic pnictogen hydride is "phosphane", not "phosphine".
        for (const auto& [from, to] : {std::pair<const char*, const char*>{"phosphi", "phospha"},
                                       {"arsi", "arsa"},
                                       {"stibi", "stiba"},
                                       {"bismuthi", "bismutha"}})
            if (const size_t at = text.size() - std::min(text.size(), std::strlen(from));
                text.compare(at, std::string::npos, from) == 0 && (at == 0 || text[at - 1] == '-'))
                text.replace(at, std::string::npos, to);
        // The bonding number of the lone atom ("lambda5-" of "lambda5-phosphanyl") stands in front of
        // the stem, as the text cited right before the parent's name.
        if (const std::string lambda = GetLambdaDescriptor(first) + "-";
            lambda.size() > 1 && text.rfind(lambda, 0) == 0) {
            m_lambdaPrefix = lambda;
            text.erase(0, lambda.size());
        }
        return text;
    }
    // Chains of several atoms cite no bonding numbers here.
    for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
        if (!GetLambdaDescriptor(a).empty())
            ThrowSNException(1036);
    if (!IsAcyclicParentElement(element))
        ThrowSNUnsupported(kUnsupportedHetero);
    if (element == 5)
        ThrowSNException(1198);
    std::string text = GetMultiplicityPrefix(n, false) + GetHeteroatomSubstitutionName(element, IsSubstituent());
    if (IsNameVowel(text.back()))
        text.back() = 'a';
    return text;
}

std::vector<vrSet> SNNamedObject::GetSeniorHeterochains(const vrMolecule& mol) const
{
    int best = 999;
    int bestElement = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int element = mol.GetAtom(a)->GetElement();
        if (!vrIsAtomInRing(mol, a) && IsAcyclicParentElement(element) &&
            GetBaseChainHeteroatomSeniority(element) < best) {
            best = GetBaseChainHeteroatomSeniority(element);
            bestElement = element;
        }
    }
    if (bestElement == 0)
        return {};
    // A ring holding an element as senior wins: rings are senior to chains.
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int element = mol.GetAtom(a)->GetElement();
        if (element != 6 && vrIsAtomInRing(mol, a) && GetBaseChainHeteroatomSeniority(element) <= best)
            return {};
    }
    std::vector<vrSet> chains = GetLongestChains(mol, -1, bestElement);
    // An alternating chain (Si-O-Si-O-Si) wins only with more skeletal atoms: at equal length
    // the chain with more atoms of the senior element does.
    const std::vector<vrSet> alternating = GetLongestAlternatingChains(mol, bestElement);
    if (!alternating.empty() && (chains.empty() || alternating.front().Count() > chains.front().Count()))
        return alternating;
    return chains;
}

bool IsAlternatingChainBridge(const vrMolecule& mol, int atom)
{
    const int element = mol.GetAtom(atom)->GetElement();
    if (!IsChalcogen(element) || vrIsAtomInRing(mol, atom) || vrNatch(mol, atom) != 2 || vrValence(mol, atom) != 2)
        return false;
    const int one = vrAatch(mol, atom, 0);
    const int two = vrAatch(mol, atom, 1);
    const int partner = mol.GetAtom(one)->GetElement();
    return partner == mol.GetAtom(two)->GetElement() && IsAcyclicParentElement(partner) && !vrIsAtomInRing(mol, one) &&
        !vrIsAtomInRing(mol, two) && AlternatingHeteroPriority(partner) > AlternatingHeteroPriority(element) &&
        SNBondOrder(mol, SNFindBond(mol, atom, one)) == 1 && SNBondOrder(mol, SNFindBond(mol, atom, two)) == 1;
}

std::vector<vrSet> SNNamedObject::GetLongestAlternatingChains(const vrMolecule& mol, int element)
{
    std::vector<vrSet> chains;
    size_t longest = 3;  // at least terminal, inner, terminal
    for (const int inner : {8, 16, 34, 52}) {
        // The chain atoms outside rings form a forest: one path joins two ends.
        vrSet members;
        for (int a = 0; a < mol.GetNA(); ++a) {
            const int e = mol.GetAtom(a)->GetElement();
            if ((e == element && !vrIsAtomInRing(mol, a)) ||
                (e == inner && IsAlternatingChainBridge(mol, a) &&
                 mol.GetAtom(vrAatch(mol, a, 0))->GetElement() == element))
                members.SetMem(a);
        }
        // Only bonds between the two elements belong to an alternating chain.
        auto next = [&](int a) {
            vrSet out;
            const vrSet near = vrAlpha_AA(mol, a) & members;
            for (int b = near.NextMem(-1); b >= 0; b = near.NextMem(b))
                if (mol.GetAtom(b)->GetElement() != mol.GetAtom(a)->GetElement())
                    out.SetMem(b);
            return out;
        };
        for (int from = members.NextMem(-1); from >= 0; from = members.NextMem(from)) {
            if (mol.GetAtom(from)->GetElement() != element)
                continue;
            std::vector<int> previous(static_cast<size_t>(mol.GetNA()), -2);
            std::vector<int> queue{from};
            previous[static_cast<size_t>(from)] = -1;
            for (size_t i = 0; i < queue.size(); ++i) {
                const vrSet out = next(queue[i]);
                for (int b = out.NextMem(-1); b >= 0; b = out.NextMem(b))
                    if (previous[static_cast<size_t>(b)] == -2) {
                        previous[static_cast<size_t>(b)] = queue[i];
                        queue.push_back(b);
                    }
            }
            for (int to : queue) {
                if (to <= from || mol.GetAtom(to)->GetElement() != element)
                    continue;
                vrSet path;
                for (int a = to; a != -1; a = previous[static_cast<size_t>(a)])
                    path.SetMem(a);
                const size_t size = static_cast<size_t>(path.Count());
                if (size < longest)
                    continue;
                if (size > longest) {
                    longest = size;
                    chains.clear();
                }
                chains.push_back(path);
            }
        }
    }
    return chains;
}

std::string SNNamedObject::GetAlternatingChainStem() const
{
    // Two elements in turn, the less senior one at both ends: "disiloxa", "trisilathia".
    const SNParentHydride& parent = GetParentBaseChain();
    const vrMolecule& mol = m_ownMolecule;
    const vrSet& chain = parent.GetChainAtoms();
    std::map<int, int> counts;
    for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
        ++counts[mol.GetAtom(a)->GetElement()];
    if (counts.size() != 2 || chain.Count() % 2 == 0)
        ThrowSNUnsupported(kUnsupportedHetero);
    auto terminal = counts.begin();
    auto inner = std::next(terminal);
    if (AlternatingHeteroPriority(terminal->first) < AlternatingHeteroPriority(inner->first))
        std::swap(terminal, inner);
    if (inner->first == 7 || terminal->first == 7 || AlternatingHeteroPriority(inner->first) == 0 ||
        terminal->second != inner->second + 1)
        ThrowSNUnsupported(kUnsupportedHetero);
    const vrSet& bonds = parent.GetChainBonds();
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        const vrBond* bond = mol.GetBond(b);
        if (mol.GetAtom(bond->GetAtom1())->GetElement() == mol.GetAtom(bond->GetAtom2())->GetElement())
            ThrowSNUnsupported(kUnsupportedHetero);
    }
    std::string t = GetHeteroatomReplacementName(terminal->first, IsSubstituent());
    const std::string i = GetHeteroatomReplacementName(inner->first, IsSubstituent());
    if (!t.empty() && !i.empty() && std::strchr("aeiouAEIOU", t.back()) && std::strchr("aeiouAEIOU", i.front()))
        t.pop_back();
    return GetMultiplicityPrefix(terminal->second, false) + t + i;
}

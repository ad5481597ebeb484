// Primitive edits of a token's connection table and the valence queries the merges rest on.
// Every edit keeps the side data (locants, attach lists, held stereo, atom sets) in step.
#include "ChemNameException.h"
#include "nomManager.h"
#include "nomToken.h"

#include "qkPeriodicTable.h"
#include "vrAdj.h"
#include "vrAtom.h"
#include "vrAtomCodes.h"
#include "vrBond.h"
#include "vrMoleculeProperty.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"
#include "vrVal.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Highest valence used for a metal; -1: free valences come from implicit hydrogens.
using ElementTable = std::array<int, 104>;

// Indices are atomic numbers from 0 to 103; the subscript is unchecked, so a larger number would
// write past the table.
constexpr void Put(ElementTable& t, std::initializer_list<int> elements, int v)
{
    for (int n : elements)
        t[static_cast<size_t>(n)] = v;
}

// The metals take the highest state the core's element data gives them; every other element's
// free valences come from its implicit hydrogens.
ElementTable MakeMetalMax()
{
    // Entry 0 keeps the value 0, not -1. FreeValences uses element 0 for an atom index outside the
    // molecule, so such an atom takes the metal path and starts from no free valence.
    ElementTable t{};
    for (int e = 1; e < static_cast<int>(t.size()); ++e) {
        const int state = vrPeriodicTable::HighestMetalState(e);
        t[static_cast<size_t>(e)] = state > 0 ? state : -1;
    }
    // Silver and gold bond once when their open bonds are counted ("silver chloride" is AgCl); a
    // stated state or charge gives them more.
    t[47] = 1;
    t[79] = 1;
    return t;
}
const ElementTable kMetalMax = MakeMetalMax();

// Maximum valence by (atomic number - charge): the metals' highest states, and the nonmetals'
// (and tin's, lead's) highest valences.
ElementTable MakeMaxAnion()
{
    // Indexing by atomic number minus charge lets an ion borrow the valence of the neutral element
    // with as many electrons: N+ reads entry 7 - 1 = 6 and gets 4, O- reads entry 8 + 1 = 9 and
    // gets 1.
    ElementTable t{};
    for (int e = 1; e < static_cast<int>(t.size()); ++e)
        t[static_cast<size_t>(e)] = vrPeriodicTable::HighestMetalState(e);
    // These entries must come after the loop, since they overwrite what it stored, as for tin (50)
    // and lead (82).
    auto set = [&t](std::initializer_list<int> ns, int v) { Put(t, ns, v); };
    set({1, 9}, 1);
    set({8, 82}, 2);
    set({5, 7}, 3);
    set({6, 14, 32, 50, 84}, 4);
    set({15, 33, 51, 53, 83}, 5);
    set({16, 34, 52}, 6);
    set({17, 35, 85}, 7);
    return t;
}
const ElementTable kMaxAnion = MakeMaxAnion();

// Does not return. Callers use it as a guard and go on to index atoms and bonds without an else
// branch.
void Fail(const char* detail, int code) { throw ChemNameExceptionVerbose(detail, code); }

// Brings an attach list in step with the removal of one atom: its entries go, and higher numbers
// move down. With atoms 2, 5, 7 listed, dropping 5 leaves 2 and 6. Erasing comes first, because a
// shifted 6 would otherwise be taken for the dropped 5.
void DropFromMap(BondOrderMap& list, int atom)
{
    list.erase(std::remove_if(list.begin(), list.end(), [atom](const auto& p) { return p.first == atom; }), list.end());
    for (auto& p : list)
        if (p.first > atom)
            --p.first;
}

// P, S, Cl, As, Se, Br, Sb, Te, I.
bool IsGroup15To17OfPeriod3To5(int e) { return (e >= 15 && e <= 17) || (e >= 33 && e <= 35) || (e >= 51 && e <= 53); }

bool InList(const BondOrderMap& list, int atom)
{
    return std::any_of(list.begin(), list.end(), [atom](const auto& p) { return p.first == atom; });
}

}  // namespace

// ---- Small queries

int nomToken::Batch(int atom, int i) const
{
    // The fallback 0 is also the index of a real bond, so the result cannot signal a miss. Keep i
    // below Natch(atom), as the loops here do.
    if (atom < 0 || atom >= mol.GetNA())
        return 0;
    const auto& atchs = Adjacency().GetAtchs(atom);
    return i >= 0 && i < atchs.Count() ? atchs.Bond(i) : 0;
}

int nomToken::BondOrder(int bond) const
{
    // A missing bond counts as single; callers that must know whether the bond exists use FindBond
    // and test for a negative result.
    return bond >= 0 && bond < mol.GetNB() && mol.GetBond(bond) ? mol.GetBond(bond)->GetCode() : 1;
}

int nomToken::FindBond(int a, int b) const
{
    if (a < 0 || b < 0 || a >= mol.GetNA() || b >= mol.GetNA())
        return -1;
    for (int i = 0; i < Natch(a); ++i)
        if (Aatch(a, i) == b)
            return Batch(a, i);
    return -1;
}

int nomToken::FindHetero(int element, const int& after) const
{
    // The search starts just past the given atom: pass -1 to start at atom 0, then the last hit to
    // continue. A negative element matches anything but carbon and hydrogen.
    for (int i = std::max(after + 1, 0); i < mol.GetNA(); ++i) {
        const int e = mol.GetAtom(i)->GetElement();
        if (element < 0 ? (e != 6 && e != 1) : e == element)
            return i;
    }
    return -1;
}

bool nomToken::HasAtomStereo(int atom) const
{
    if (atom < 0 || atom >= mol.GetNA())
        return false;
    const int code = mol.GetAtom(atom)->GetFlags().GetStereoNG();
    return code == vrStereoCodesNG::P1 || code == vrStereoCodesNG::P2;
}

bool nomToken::IsBareHydrogen(int atom) const
{
    if (atom < 0 || atom >= mol.GetNA())
        return false;
    // A hydrogen with a mass number, charge, radical or second neighbour carries information of
    // its own. The test keeps it out, because the callers that delete bare hydrogens would lose
    // that information.
    const vrAtom* a = mol.GetAtom(atom);
    return a->GetElement() == 1 && Natch(atom) == 1 && a->GetCharge() == 0 && a->GetMassNumber() == 0 &&
        a->GetRadical() == 0;
}

// The largest number of neighbours an aromatic atom may have and still take an indicated hydrogen.
// Callers pass atomic number minus charge, so N+ is looked up as carbon and gets 3 where neutral
// nitrogen gets 2. Zero means the element takes none.
int nomToken::MaxAromBonds(int element)
{
    switch (element) {
    case 5:
    case 7:
        return 2;
    case 6:
    case 14:
    case 32:
    // Tin takes its ring's double bond as silicon and germanium do ("stannine" is stannabenzene).
    case 50:
        return 3;
    case 83:
        return 4;
    default:
        return IsGroup15To17OfPeriod3To5(element) ? 4 : 0;
    }
}

bool nomToken::IsLikeSulfur(int atom) const
{
    if (atom < 0 || atom >= mol.GetNA())
        return false;
    const vrAtom* a = mol.GetAtom(atom);
    // Charge shifts the element to its isoelectronic one: P- gives 15 + 1 = 16 and Cl+ gives 17 -
    // 1 = 16, so both count as sulfur. A stated valence rules the atom out.
    const int iso = a->GetElement() - a->GetCharge();
    return a->GetValenceOverride() == 0 && (iso == 16 || iso == 34 || iso == 52);
}

int nomToken::MaxValence(int atom, int chargeOffset) const
{
    int n = 0;
    // The offset asks what the atom could hold if its charge were that much higher: neutral
    // nitrogen with offset 1 gives 7 - 1 - 0 = 6, hence 4. Out-of-range atoms and indices end at
    // 0.
    if (atom >= 0 && atom < mol.GetNA())
        n = mol.GetAtom(atom)->GetElement() - chargeOffset - mol.GetAtom(atom)->GetCharge();
    return n >= 0 && n < 104 ? kMaxAnion[static_cast<size_t>(n)] : 0;
}

int nomToken::SumOfBondOrdersToAtom(int atom) const
{
    if (atom < 0 || atom >= mol.GetNA())
        return 0;
    return mol.GetValenceInfo()->SumOfBondOrders(atom);
}

int nomToken::NumImplicitHydrogens(int atom) const
{
    if (atom < 0 || atom >= mol.GetNA())
        return 0;
    int h = mol.GetValenceInfo()->NumImplicitHydrogens(atom);
    const vrAtom* a = mol.GetAtom(atom);
    // The valence model does not count an indicated hydrogen, so it is added here while the atom
    // has room for it. A ring nitrogen with two neighbours gets one more (2 >= 2); once
    // substituted, with three neighbours, it does not.
    if (indicatedHydrogens.IsMem(atom) && MaxAromBonds(a->GetElement() - a->GetCharge()) >= Natch(atom))
        ++h;
    return h;
}

int nomToken::TotalNumHydrogens(int atom) const
{
    if (atom < 0 || atom >= mol.GetNA())
        return 0;
    const vrVal* val = mol.GetValenceInfo();
    // Unlike NumImplicitHydrogens, this also counts hydrogens drawn as atoms. The
    // indicated-hydrogen rule below is the same in both methods and has to be changed in both
    // together.
    int h = val->NumImplicitHydrogens(atom) + val->NumHydrogenNeighbours(atom);
    const vrAtom* a = mol.GetAtom(atom);
    if (indicatedHydrogens.IsMem(atom) && MaxAromBonds(a->GetElement() - a->GetCharge()) >= Natch(atom))
        ++h;
    return h;
}

int nomToken::NumAttachedBondsOfType(int atom, int order) const
{
    int count = 0;
    for (int i = 0; i < Natch(atom); ++i)
        if (BondOrder(Batch(atom, i)) == order)
            ++count;
    return count;
}

int nomToken::HasAttachedAtomtype(int atom, int element, int order, int maxNeighbours, int exclude) const
{
    // Returns the neighbour's index, not a yes or no: atom 0 is a valid hit, so test for >= 0.
    // Element 0 matches any element, and maxNeighbours 1 limits the search to terminal atoms.
    if (atom == -1)
        return -1;
    for (int i = 0; i < Natch(atom); ++i) {
        const int n = Aatch(atom, i);
        if (n == exclude || (element != 0 && mol.GetAtom(n)->GetElement() != element))
            continue;
        if (BondOrder(Batch(atom, i)) == order && Natch(n) <= maxNeighbours)
            return n;
    }
    return -1;
}

int nomToken::NumRingsOfAtom(int atom) const
{
    if (atom < 0 || atom >= mol.GetNA())
        return 0;
    const vrRingInfo* rings = mol.GetRingInfo(0);
    int count = 0;
    for (int r = 0; rings && r < rings->GetNumRings(); ++r)
        if (rings->GetRing(r).atoms.IsMem(atom))
            ++count;
    return count;
}

int nomToken::SmallestRingSizeOfAtom(int atom) const
{
    if (mol.GetNA() == 0 || atom < 0 || atom >= mol.GetNA())
        return 0;
    // The first ring in list order that holds the atom decides, so the answer rests on the ring
    // list running from small rings to large ones.
    const vrRingInfo* rings = mol.GetRingInfo(0);
    for (int r = 0; rings && r < rings->GetNumRings(); ++r)
        if (rings->GetRing(r).atoms.IsMem(atom))
            return rings->GetRing(r).Size();
    return 0;
}

bool nomToken::IsInRing(int atom) const { return NumRingsOfAtom(atom) > 0; }

bool nomToken::IsSimpleRing(bool rootOnly) const
{
    if (mol.GetNA() == 0)
        return false;
    const vrRingInfo* rings = mol.GetRingInfo(0);
    if (!rings)
        return false;
    // Without root atoms there is nothing to restrict to, so the whole molecule is judged even
    // when rootOnly is set.
    if (!rootOnly || rootAtoms.IsEmpty())
        return rings->GetNumRings() == 1;
    // A ring counts when all its atoms are root atoms, so a ring brought in by a substituent does
    // not stop the root from being a simple ring.
    int count = 0;
    for (int r = 0; r < rings->GetNumRings(); ++r)
        if (rootAtoms.Contains(rings->GetRing(r).atoms))
            ++count;
    return count == 1;
}

bool nomToken::IsSimpleMonoelementalRing(bool rootOnly) const
{
    // When the root spans the whole molecule both questions are the same, and the whole-molecule
    // branch answers without building a bond set.
    if (rootOnly && rootAtoms.Count() >= mol.GetNA())
        return IsSimpleMonoelementalRing(false);
    if (!attachOut.empty() || !IsSimpleRing(rootOnly))
        return false;
    if (!rootOnly) {
        // Atom 0 exists here, since IsSimpleRing has already refused an empty molecule. Every atom
        // and bond is compared, side chains included: a ring of six carbons with equal bonds
        // passes, and one nitrogen in it fails.
        const int e = mol.GetAtom(0)->GetElement();
        for (int i = 1; i < mol.GetNA(); ++i)
            if (mol.GetAtom(i)->GetElement() != e)
                return false;
        for (int b = 1; b < mol.GetNB(); ++b)
            if (BondOrder(b) != BondOrder(0))
                return false;
        return true;
    }
    const int first = rootAtoms.NextMem(-1);
    if (first < 0)
        return false;
    const int e = mol.GetAtom(first)->GetElement();
    for (int a = first; a >= 0; a = rootAtoms.NextMem(a))
        if (a < mol.GetNA() && mol.GetAtom(a)->GetElement() != e)
            return false;
    // Taking the bonds that join root atoms keeps a substituent's bond, which may have another
    // order, out of the comparison.
    const vrSet bonds = mol.GetAdjInfo()->JoiningBonds(rootAtoms);
    const int b0 = bonds.NextMem(-1);
    if (b0 < 0)
        return false;
    for (int b = b0; b >= 0; b = bonds.NextMem(b))
        if (BondOrder(b) != BondOrder(b0))
            return false;
    return true;
}

bool nomToken::AtomsShareOrbit(const vrSet& atoms, int ignored) const
{
    // An empty set or a single atom is trivially equivalent. For larger sets, missing symmetry
    // data counts as not equivalent, so the caller does not merge choices that could not be shown
    // to be the same.
    if (atoms.Count() <= 1)
        return true;
    const vrSymmetry* symmetry = mol.GetSymmetry(ignored, 0);
    const int first = atoms.NextMem(-1);
    if (!symmetry || first >= mol.GetNA())
        return false;
    for (int a = atoms.NextMem(first); a >= 0; a = atoms.NextMem(a))
        if (a >= mol.GetNA() || symmetry->AtomsOrbitNumber(a) != symmetry->AtomsOrbitNumber(first))
            return false;
    return true;
}

bool nomToken::AtomsAreEquivalent(const vrSet& atoms, int, int) const
{
    if (!AtomsShareOrbit(atoms, vrEquivalence::kIsotopy))
        return false;
    // Attach-out points colour their atoms: two atoms are equivalent only with the same number.
    auto outs = [this](int a) {
        return std::count_if(attachOut.begin(), attachOut.end(), [a](const auto& p) { return p.first == a; });
    };
    const int first = atoms.NextMem(-1);
    for (int a = atoms.NextMem(first); a >= 0; a = atoms.NextMem(a))
        if (outs(a) != outs(first))
            return false;
    return true;
}

bool nomToken::AtomsAreEquivalent(const BondOrderMap& list, int count, int step) const
{
    vrSet atoms;
    // Collecting into a set merges repeats: a list naming atom 3 twice becomes one atom and is
    // reported as equivalent.
    for (const auto& p : list)
        atoms.SetMem(p.first);
    return AtomsAreEquivalent(atoms, count, step);
}

void nomToken::CheckIfMergingAmbig(nomToken& other, const int& atom, const std::string& locant, bool flag)
{
    // Matters only when no locant settles the position. A matching preferredAttach resolves the
    // choice and is used up, so a second merge at that atom finds the parent ambiguous again.
    // Otherwise the listed parent kinds with functional groups throw, and the rest record that the
    // position was picked arbitrarily.
    if (ambiguous && locant.empty()) {
        if (other.preferredAttach == atom) {
            other.preferredAttach = -1;
        } else if (flag && !functionalGroupAtoms.IsEmpty() &&
                   (type == kTypeNucleotide || subtype == kSubNucleotide || subtype == kSubSteroid ||
                    subtype == kSubNatural || subtype == kSubMonofunc)) {
            throw ChemNameExceptionVerbose("Multiple functional groups on monofunctional parent", 1);
        } else {
            arbitraryChoice = true;
        }
    }
    // Runs even when a locant was given, so an arbitrary choice made inside the merged token is
    // not lost.
    arbitraryChoice = arbitraryChoice || other.arbitraryChoice;
}

// ---- Valences

int nomToken::FreeValences(int atom, bool ignoreAttachIn, bool ignoreAttachOut) const
{
    // Works in stages: capacity from the metal table or implicit hydrogens, less what the attach
    // lists reserve, plus explicit hydrogens that could make way, and last a step up to a higher
    // valence. The result is not negative.
    if (atom == -1)
        return 0;
    const bool inside = atom >= 0 && atom < mol.GetNA();
    const int e = inside ? mol.GetAtom(atom)->GetElement() : 0;
    const int metalMax = e >= 0 && e < 104 ? kMetalMax[static_cast<size_t>(e)] : -1;
    int f = 0;
    if (metalMax == -1) {
        f = NumImplicitHydrogens(atom);
    } else {
        // A metal's charge uses up valence as bonds do: uncharged silver with one single bond has
        // 1 - 0 - 1 = 0 left. Below zero the table does not fit this atom, and the implicit
        // hydrogens decide instead.
        f = metalMax - (inside ? mol.GetAtom(atom)->GetCharge() : 0) - SumOfBondOrdersToAtom(atom);
        if (f < 0)
            f = NumImplicitHydrogens(atom);
    }
    // Each attach-in entry reserves one valence whatever its order, while an attach-out entry
    // below takes its full order.
    if (!ignoreAttachIn && f > 0)
        f -= static_cast<int>(
            std::count_if(attachIn.begin(), attachIn.end(), [atom](const auto& p) { return p.first == atom; }));
    if (!ignoreAttachOut)
        for (const auto& p : attachOut)
            if (p.first == atom)
                f -= p.second;
    // An explicit hydrogen on a stereocentre counts as free, as
    // RemoveExplicitHydrogenFromTetracoordinateStereocenter can delete it to make room for a bond.
    if (Natch(atom) >= 4 && HasAtomStereo(atom))
        for (int i = 0; i < 4; ++i)
            if (IsBareHydrogen(Aatch(atom, i)))
                ++f;
    // A sulfur with two single bonds has no hydrogens left; an attach-out of order 1 brings it to
    // -1. Going from valence 2 to 4 adds two, so one valence is free: -1 + 2 = 1.
    if (f >= 0)
        return f;
    // The next valence of these elements is two higher.
    return f == -1 && IsGroup15To17OfPeriod3To5(e) ? 1 : 0;
}

int nomToken::TotalFreeValences(bool includeGroupAtoms, vrSet* atoms, int multiple) const
{
    if (multiple <= 0)
        multiple = 1;
    int total = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (!rootAtoms.IsMem(a) && !(includeGroupAtoms && functionalGroupAtoms.IsMem(a)))
            continue;
        int v = FreeValences(a, false, false);
        // Rounds down to whole bonds of the wanted order: with multiple 2, an atom with 3 free
        // valences adds 2 and one with 1 adds nothing. Atoms that contribute are added to the
        // caller's set, which is not cleared first.
        v -= v % multiple;
        total += v;
        if (v > 0 && atoms)
            atoms->SetMem(a);
    }
    return total;
}

bool nomToken::CanAcceptBond(const int& order, int atom, bool aromaticCarbonAccepts) const
{
    if (atom < 0 || atom >= mol.GetNA())
        return false;
    // FreeValences has taken off the attach-in points, but those are places meant to receive a
    // bond, so they are added back.
    const int ins = static_cast<int>(
        std::count_if(attachIn.begin(), attachIn.end(), [atom](const auto& p) { return p.first == atom; }));
    const int room = FreeValences(atom, false, false) + ins;
    if (room >= order)
        return true;
    const int e = mol.GetAtom(atom)->GetElement();
    const int sum = SumOfBondOrdersToAtom(atom);
    if (order == 2) {
        switch (e) {
        // A ring carbon with two neighbours and an aromatic bond may take a double bond if the
        // caller allows it. Otherwise both neighbours must be O, S, Se, Te or Po, as in the carbon
        // between the two oxygens of a dioxole ring.
        case 6: {
            if (Natch(atom) != 2 || NumAttachedBondsOfType(atom, vrBondCodes::Deloc) == 0)
                return false;
            if (aromaticCarbonAccepts)
                return true;
            for (int i = 0; i < 2; ++i) {
                const int n = mol.GetAtom(Aatch(atom, i))->GetElement();
                if (n != 8 && n != 16 && n != 34 && n != 52 && n != 84)
                    return false;
            }
            return true;
        }
        case 15:
        case 33:
        case 51:
            // The limits leave room for two more: bond orders up to 3 here become 5, up to 4 for
            // sulfur and its kin become 6, and up to 5 for the halogens become 7.
            return sum < 4;
        case 16:
        case 34:
        case 52:
            return sum < 5;
        case 17:
        case 35:
        case 53:
            return sum < 6;
        default:
            return false;
        }
    }
    // For the other orders an atom may be exactly one valence short if all its bonds are aromatic:
    // a ring nitrogen with two such bonds and room 0 still takes a single bond. An attach-out
    // point, or a third neighbour when the order is 1, rules this out.
    if (InList(attachOut, atom) || (order == 1 && Natch(atom) >= 3) || room != order - 1)
        return false;
    return Natch(atom) >= 2 && (e == 6 || e == 7 || e == 15 || e == 33) &&
        NumAttachedBondsOfType(atom, vrBondCodes::Deloc) == Natch(atom);
}

// ---- Edits

void nomToken::SetAtomValence(int atom, int valence)
{
    if (atom < 0 || atom >= mol.GetNA())
        return;
    mol.GetAtom(atom)->SetValenceOverride(valence);
    mol.Modified();
}

void nomToken::SetBondOrder(int bond, int order)
{
    if (bond < 0 || bond >= mol.GetNB())
        return;
    mol.GetBond(bond)->SetCode(order);
    // A bond that becomes double has no stated geometry yet, so any earlier stereo code on it is
    // reset.
    if (order == 2)
        mol.GetBond(bond)->GetFlags().SetStereoNG(vrStereoCodesNG::Unspecified);
    mol.Modified();
}

void nomToken::InvertAtomStereo(int atom)
{
    if (atom < 0 || atom >= mol.GetNA())
        return;
    bool changed = false;
    vrAtomFlags& flags = mol.GetAtom(atom)->GetFlags();
    if (flags.GetStereoNG() == vrStereoCodesNG::P1 || flags.GetStereoNG() == vrStereoCodesNG::P2) {
        flags.SetStereoNG(flags.GetStereoNG() == vrStereoCodesNG::P1 ? vrStereoCodesNG::P2 : vrStereoCodesNG::P1);
        changed = true;
    }
    for (int i = 0; i < Natch(atom); ++i) {
        vrBond* bond = mol.GetBond(Batch(atom, i));
        // The mark on a bond belongs to its first atom, so bonds that start at the neighbour are
        // left alone. Swapping both the atom code and these marks keeps the two in agreement, and
        // a second call restores the first state.
        if (bond->GetAtom1() == atom && (bond->GetGStereo() == 1 || bond->GetGStereo() == 2)) {
            bond->SetGStereo(bond->GetGStereo() == 1 ? 2 : 1);
            changed = true;
        }
    }
    if (changed)
        mol.Modified();
}

// Side data is renumbered first, while the molecule still has the atom and its neighbours can be
// read; the molecule is edited last. With renumberOnly the molecule stays as it is, and just the
// side data moves to the new numbering. Atom numbers held by the caller above the deleted one must
// be lowered by one.
void nomToken::DeleteAtom(int atom, bool renumberOnly)
{
    if (atom == -1)
        Fail("Could not identify locant", 2);
    // For this subtype value holds an atom position, so it shifts like any other index.
    if (subtype == kSubDiacid && HasRootType() && atom < value)
        --value;

    // Locants: the orientation locants move to a neighbour that does not carry their partner.
    static const std::map<std::string, std::string> kPartner = {
        {"a-t", "a-b"}, {"a-b", "a-t"}, {"a-l", "a-r"}, {"a-r", "a-l"}};
    for (auto it = locants.begin(); it != locants.end();) {
        if (it->second > atom) {
            --it->second;
        } else if (it->second == atom) {
            const auto partner = kPartner.find(it->first);
            int moved = -1;
            if (partner != kPartner.end()) {
                const auto other = locants.find(partner->second);
                if (other != locants.end()) {
                    // The map is walked in key order, so the partner's number may be in the new
                    // numbering already or still in the old one. Say a-t sits on deleted atom 5
                    // with neighbours 4 and 6, and a-b on 4: atom 4 is refused, and a-t moves to
                    // 6, stored as 5.
                    const bool renumbered = other->first < it->first;  // visited earlier
                    for (int i = 0; i < Natch(atom) && moved < 0; ++i) {
                        const int n = Aatch(atom, i);
                        const int newIndex = n > atom ? n - 1 : n;
                        if (other->second != (renumbered ? newIndex : n))
                            moved = newIndex;
                    }
                }
            }
            // An ordinary locant, or an orientation locant with no usable neighbour, disappears
            // with its atom. erase returns the next entry, so the increment is skipped.
            if (moved < 0) {
                it = locants.erase(it);
                continue;
            }
            it->second = moved;
        }
        ++it;
    }
    DropFromMap(attachIn, atom);
    DropFromMap(attachOut, atom);
    for (StereoObj& s : heldStereo)
        for (int32_t* a : {&s.atom1, &s.atom2}) {
            // Held stereo survives the loss of an end atom; -1 marks that end as gone.
            if (*a == atom)
                *a = -1;
            else if (*a > atom)
                --*a;
        }
    AdjustSetForDeletedMember(rootAtoms, atom);
    if (lastComponentEnd == atom)
        lastComponentEnd = -1;
    else if (lastComponentEnd > atom)
        --lastComponentEnd;
    if (!functionalGroupAtoms.IsEmpty())
        AdjustSetForDeletedMember(functionalGroupAtoms, atom);
    if (!indicatedHydrogens.IsEmpty())
        AdjustSetForDeletedMember(indicatedHydrogens, atom);
    if (renumberOnly)
        return;
    // Stereo codes depend on neighbour order. Losing a neighbour acts like moving it to the end of
    // the list, and an odd number of swaps inverts the code. Of four neighbours, place 0 needs 3
    // swaps and place 2 needs 1, so both invert; places 1 and 3 need 2 and 0. This has to run
    // before the deletion, while the places can be read.
    for (int i = 0; i < Natch(atom); ++i) {
        const int n = Aatch(atom, i);
        const int count = Natch(n);
        if (HasAtomStereo(n) && ((count >= 2 && Aatch(n, count - 2) == atom) || (count == 4 && Aatch(n, 0) == atom)))
            InvertAtomStereo(n);
    }
    vrSet atoms;
    atoms.SetMem(atom);
    mol.DeleteAB(atoms, vrSet(), 1, 1);
    mol.Modified();
}

void nomToken::FuseAtoms(int keep, int drop, bool moveLocants)
{
    // The bonds are copied first because CreateBond edits the molecule during the walk. The two
    // atoms must not be bonded to each other or share a neighbour: CreateBond throws on a bond to
    // itself or a repeated one.
    const int count = Natch(drop);
    std::vector<std::pair<int, int>> bonds;
    for (int i = 0; i < count; ++i)
        bonds.emplace_back(Aatch(drop, i), BondOrder(Batch(drop, i)));
    for (const auto& [n, order] : bonds) {
        // A bond moved to the kept atom is no new bond: the neighbour keeps its added hydrogen.
        const bool hydrogen = indicatedHydrogens.IsMem(n);
        CreateBond(n, keep, static_cast<short>(order), false);
        if (hydrogen)
            indicatedHydrogens.SetMem(n);
    }
    // Locants must move before DeleteAtom, which would erase them along with the dropped atom. Its
    // attach points and set memberships are not carried over.
    if (moveLocants)
        for (auto& entry : locants)
            if (entry.second == drop)
                entry.second = keep;
    // If keep is greater than drop, the kept atom's number is one lower after this call.
    DeleteAtom(drop, false);
}

void nomToken::CreateBond(int a, int b, short order, bool joinUnits)
{
    if (a == b)
        Fail("Atom bonded to itself ", 0);
    if (mol.GetNA() > 10000)
        Fail("Atom count exceeds 10000 -- probable parsing error", 1);
    if (a < 0 || b < 0 || a >= mol.GetNA() || b >= mol.GetNA())
        Fail("Could not create bond", 1);
    if (FindBond(a, b) >= 0)
        Fail("Could not create bond between atoms already bonded", 1);
    // A polymer unit must not be cut by a bond with one end outside it. With joinUnits the outside
    // atom is taken into the unit; without it the edit stops before any bond is added.
    for (auto& unit : mol.GetProperties()) {
        vrSet& atoms = unit->GetAtoms();
        if (atoms.IsMem(a) != atoms.IsMem(b)) {
            if (!joinUnits)
                Fail("Could not create bond to polymeric unit", 1);
            atoms.SetMem(a);
            atoms.SetMem(b);
        }
    }
    vrBond* bond = vrMolecule::MakeBond(a, b, order);
    if (order == 2)
        bond->GetFlags().SetStereoNG(vrStereoCodesNG::Unspecified);
    mol.AddBond(bond);
    mol.Modified();
    // When a stereocentre gets its fourth neighbour, the code flips if the newcomer has the lowest
    // number. With neighbours 3, 5 and 8, adding 2 inverts it and adding 9 does not.
    for (const auto& [x, other] : {std::pair{a, b}, std::pair{b, a}}) {
        if (Natch(x) != 4 || !HasAtomStereo(x))
            continue;
        int lowest = Aatch(x, 0);
        for (int i = 1; i < 4; ++i)
            lowest = std::min(lowest, Aatch(x, i));
        if (lowest == other)
            InvertAtomStereo(x);
    }
    // Comes after the bond is in the molecule, because the valence repair reads bond sums that
    // must include it.
    PreserveValenceAfterCreatingBond(a, order);
    PreserveValenceAfterCreatingBond(b, order);
    // Each bond to atom 0 uses up part of its charge: a metal at +3 that gets a single bond goes
    // to +2, and a double bond would take it to +1.
    if (value >= 1 && (a == 0 || b == 0) && (mol.GetAtom(0)->GetCharge() > 0 || IsMetallicElement()))
        SetAtomCharge(0, mol.GetAtom(0)->GetCharge() - order, 0);
}

void nomToken::CreateBond(const std::string& locantA, const std::string& locantB, short order)
{
    int atoms[2] = {-1, -1};
    const std::string* texts[2] = {&locantA, &locantB};
    for (int k = 0; k < 2; ++k) {
        atoms[k] = LocantToAtomNum(*texts[k], false, false, nullptr);
        if (atoms[k] == -1)
            throw ChemNameExceptionVerbose("Could not identify locant '" + *texts[k] + "'", 2);
    }
    CreateBond(atoms[0], atoms[1], order, false);
}

void nomToken::PreserveValenceAfterCreatingBond(int atom, int order)
{
    if (atom < 0 || atom >= mol.GetNA())
        return;
    vrAtom* a = mol.GetAtom(atom);
    const int v = a->GetValenceOverride();
    if (v != 0) {
        const int s = SumOfBondOrdersToAtom(atom);
        const int arom = NumAttachedBondsOfType(atom, vrBondCodes::Deloc);
        // A stated valence is outgrown when the bonds exceed it, or just fill it without two
        // aromatic bonds. Nitrogen with two aromatic bonds and a stated 5 is also reset.
        if (s > v || (s == v && arom < 2) || (a->GetElement() == 7 && arom == 2 && v == 5)) {
            if ((order <= 1 && arom != 0) || subtype == kSubMetal || subtype == kSubNonmetal) {
                a->SetValenceOverride(s + 1);
            } else {
                a->SetValenceOverride(0);
                // The molecule must be told of the cleared override before the hydrogens are
                // counted, so that the count reflects the default valence. A new override is set
                // only if that default would add hydrogens.
                mol.Modified();
                if (mol.GetValenceInfo()->NumImplicitHydrogens(atom) > 0)
                    a->SetValenceOverride(s + order);
            }
            mol.Modified();
        }
    }
    const int e = a->GetElement();
    // A double or higher bond on one of these elements takes the place of the added hydrogen, as
    // when a ring CH2 becomes C=O. Nitrogen is not listed and keeps its entry.
    if (order >= 2 && indicatedHydrogens.IsMem(atom) && (e == 6 || e == 14 || e == 32 || e == 50 || e == 82))
        indicatedHydrogens.SetMem(atom, false);
}

void nomToken::SetAtomCharge(int atom, int charge, int hydrogenChange)
{
    if (atom < 0 || atom >= mol.GetNA())
        return;
    vrAtom* a = mol.GetAtom(atom);
    // Counted before the charge changes, since the new charge alters the implicit hydrogens and
    // the old number would be lost.
    const int h = TotalNumHydrogens(atom);
    const bool explicitValence = a->GetValenceOverride() != 0;
    const int old = a->GetCharge();
    a->SetCharge(charge);
    mol.Modified();
    // An atom that is or was charged no longer serves as an attach-in point.
    if (old != 0 || charge != 0)
        attachIn.Erase(atom);
    bool keep = false;
    int wanted = h;
    // A requested change is normally fixed by a valence override: nitrogen with three bonds,
    // charge +1 and one added hydrogen gets wanted = 0 + 1. The exception is adding hydrogen to an
    // atom with no override whose bonds already exceed its normal valence. With no change
    // requested, just a stated valence or an aluminium anion keeps its hydrogen count.
    if (hydrogenChange != 0) {
        keep = !(hydrogenChange > 0 && !explicitValence &&
                 SumOfBondOrdersToAtom(atom) > kvrPTable.GetIntendedValence(a->GetElement(), 0));
        wanted = h + hydrogenChange;
    } else {
        keep = explicitValence || (a->GetElement() == 13 && charge < 0);
    }
    if (keep && mol.GetValenceInfo()->SetValenceOverrideForImplicitHydrogenCount(&mol, atom, std::max(wanted, 0)))
        mol.Modified();
}

void nomToken::BreakBond(int a, int b)
{
    if (FindBond(a, b) < 0)
        Fail("Could not identify locant ", 2);
    // Bare hydrogens on non-metal ends are removed first. Each deletion can renumber both ends, so
    // end is a reference and a and b are passed on to be updated; the opposite end is spared even
    // if it is a hydrogen itself.
    for (int k = 0; k < 2; ++k) {
        int& end = k == 0 ? a : b;
        if (vrPeriodicTable::IsMetal(mol.GetAtom(end)->GetElement()))
            continue;
        while (DeleteBareHydrogenOf(end, k == 0 ? b : a, a, b)) { }
    }
    // Looked up again because deleting hydrogens may have renumbered atoms and bonds since the
    // first check.
    const int bond = FindBond(a, b);
    mol.ReplaceBond(bond, nullptr);
    mol.Compress();
    mol.Modified();
}

void nomToken::BreakBond(const std::string& locantA, const std::string& locantB)
{
    // An unknown locant comes back as -1, for which FindBond finds nothing, so the other overload
    // throws.
    BreakBond(LocantToAtomNum(locantA, true, true, nullptr), LocantToAtomNum(locantB, true, true, nullptr));
}

void nomToken::RemoveExplicitHydrogenFromTetracoordinateStereocenter(int atom, int* index1, int* index2, int offset2,
                                                                     int* count)
{
    if (atom < 0 || atom >= mol.GetNA() || !HasAtomStereo(atom) || Natch(atom) != 4)
        return;
    for (int i = 0; i < 4; ++i) {
        const int h = Aatch(atom, i);
        if (!IsBareHydrogen(h))
            continue;
        DeleteAtom(h, false);
        if (index1 && h < *index1)
            --*index1;
        // index2 counts from offset2: with offset 10 and index 3 it means atom 13, so deleting
        // hydrogen 12 lowers it to 2.
        if (index2 && h < offset2 + *index2)
            --*index2;
        if (count)
            --*count;
        // One hydrogen at most is removed; after the deletion atom itself may have a new number,
        // so the loop must not go on.
        return;
    }
}

// Moves a double bond from a terminal atom to a terminal O, S, Se or Te on the same partner,
// turning S=C-OH into HS-C=O. The receiving atom must have a free valence to give up, counted
// without its attach points. False means nothing was changed.
bool nomToken::TautomerizeToSingle(int atom)
{
    if (Natch(atom) != 1 || BondOrder(Batch(atom, 0)) != 2)
        return false;
    const int partner = Aatch(atom, 0);
    int y = -1;
    for (int element : {8, 16, 34, 52})
        if ((y = HasAttachedAtomtype(partner, element, 1, 1, atom)) >= 0)
            break;
    if (y < 0 || FreeValences(y, true, true) <= 0)
        return false;
    // If the double-bonded atom is itself an attach-out point, the point moves to the other atom
    // and the bonds stay as they are.
    if (attachOut.Erase(atom)) {
        CreateAttachOut(y, true, false);
        return true;
    }
    SetBondOrder(Batch(atom, 0), 1);
    const int yBond = FindBond(partner, y);
    if (BondOrder(yBond) != vrBondCodes::Deloc)
        SetBondOrder(yBond, 2);
    // The free valence has moved to the first atom, so an attach-in point must follow it. The
    // order is saved before erase makes the iterator invalid.
    const auto in = std::find_if(attachIn.begin(), attachIn.end(), [y](const auto& p) { return p.first == y; });
    if (in != attachIn.end()) {
        const int order = in->second;
        attachIn.erase(in);
        CreateAttachIn(atom, order, false);
    }
    mol.Modified();
    return true;
}

StereoObj* nomToken::FindUnusedTetStereo()
{
    if (!owner)
        return nullptr;
    for (StereoObj& s : owner->stereo) {
        if (s.used || s.locant.empty() || (s.kind != 2 && s.kind != 3))
            continue;
        const int atom = LocantToAtomNum(s.locant, false, false, nullptr);
        // Two neighbours and a free valence describe a centre still waiting for a substituent. The
        // result points into the owner's list and is not marked used here, so the caller has to do
        // that.
        if (atom >= 0 && Natch(atom) == 2 && FreeValences(atom, false, false) > 0)
            return &s;
    }
    return nullptr;
}

// Deletes one hydrogen per call, because the neighbour list and atom numbers change with it. True
// tells the caller to call again with the updated atom number; a and b are corrected here.
bool nomToken::DeleteBareHydrogenOf(int atom, int except, int& a, int& b)
{
    for (int i = 0; i < Natch(atom); ++i) {
        const int h = Aatch(atom, i);
        if (h == except || !IsBareHydrogen(h))
            continue;
        DeleteAtom(h, false);
        if (a > h)
            --a;
        if (b > h)
            --b;
        return true;
    }
    return false;
}

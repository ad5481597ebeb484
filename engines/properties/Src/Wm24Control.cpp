/*
 * Checks the atom types of one molecule against its bonds and repairs them by rule until the check
 * passes or the rules run out. Controll_of_dorudo_types drives this: bond records first, then
 * types, then bond completion, then the repair passes, with the check repeated between stages. The
 * stages communicate through Mark: the bond check sets it on both ends of a mismatch, All_atoms_ok
 * counts the marked atoms, and the passes for bad atoms choose their targets by it. Apart from
 * deletions and plain type changes, repairs go through Bond_change, which writes a bond at both of
 * its ends.
 */
#include "Wm24.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "Tab.h"
#include "Wm01.h"
#include "Wm159.h"
#include "Wm214.h"
#include "Wm24Atoms.h"

using PropertyEngine::AtomRecord;
using PropertyEngine::CBaseFunc;

namespace Wm24 {

namespace {

// Atom types by their table names.
enum : int16_t {
    // These numbers are the AtomType values stored in the records and also the row indexes into
    // the Wm214 tables, so they cannot be renumbered here alone.
    kC3 = 1,
    kO3 = 2,
    kN3 = 3,
    kH = 4,
    kCAR = 5,
    kC2 = 6,
    kC1 = 7,
    kO2 = 8,
    kN2 = 9,
    kNAR = 11,
    kNAM = 12,
    kNPL3 = 13,
    kP3D = 17,
    kS3 = 19,
    kS2 = 20,
    kSI = 32,
    kLP = 34,
    kN2plus = 37,
    kB3 = 38,
    kC22 = 40,
    kO3minus = 42,
    kP3D2 = 43,
    kP3plus = 45,
    kC3plus = 46,
};

using detail::In;
using detail::Slot;

int16_t TypeOf(CBaseFunc const& object, int16_t atom) { return object.Atom(atom).AtomType; }

// The neighbour's type in a's slot s.
int16_t NeighbourType(CBaseFunc const& object, AtomRecord const& a, int s)
{
    return TypeOf(object, a.Neighbours[Slot(s)]);
}

// The bond type b records for a: its last entry naming a, 0 when it lists no such entry.
int16_t RecordedBond(AtomRecord const& b, int16_t a)
{
    // Slots run from 1. The 0 for a missing entry matters to Validity_of_dorudo_bonds: a bond of
    // order 1 that the far atom does not list compares as 1 against 0 and is marked.
    int16_t type = 0;
    for (int s = 1; s <= b.NeighbourCount; ++s)
        if (b.Neighbours[Slot(s)] == a)
            type = b.BondOrders[Slot(s)];
    return type;
}

// A type outside the table gives -1, which no neighbour count can equal.
// Through_bad_connectivities skips such atoms outright, and Through_bad_isolated_atoms drops them
// because the counts differ.
int MaxNeighbours(int16_t type) { return type >= 1 && type <= Wm214::kLastType ? Wm214::Max_n_bond[Slot(type)] : -1; }

double DoubleBondRadius(int16_t type)
{
    // The radius comes from the element behind the type, so two types of one element share it. It
    // is in thousandths of the distance unit, which is why the caller divides by 1000; an element
    // outside the table adds 0.
    int16_t const element = Element_of_type(type);
    return element >= 0 && element <= Wm159::kLastElement ? Wm159::Atom_inf[Slot(element)].Covalent_radius[2] : 0.0;
}

int MarkedNeighbours(CBaseFunc const& object, int16_t atom)
{
    // Each slot adds 1 or 0, so a result of 0 means that no neighbour is marked, which is how
    // Through_bad_isolated_atoms recognises an atom that is wrong on its own.
    AtomRecord const& a = object.Atom(atom);
    int count = 0;
    for (int s = 1; s <= a.NeighbourCount; ++s)
        count += object.Atom(a.Neighbours[Slot(s)]).Mark != 0;
    return count;
}

// A neighbour of x other than a whose type is C2 or N2.
bool HasOtherC2OrN2(CBaseFunc const& object, int16_t x, int16_t a)
{
    AtomRecord const& r = object.Atom(x);
    for (int s = 1; s <= r.NeighbourCount; ++s)
        if (r.Neighbours[Slot(s)] != a && In(NeighbourType(object, r, s), {kC2, kN2}))
            return true;
    return false;
}

// Neither neighbour holds a bond above single.
bool BothSaturated(CBaseFunc const& object, int16_t x, int16_t y)
{
    return !Double_bond_from_atom(object, x) && !Double_bond_from_atom(object, y);
}

// Bonds of x other than to a whose type is double become single.
void Single_all_doubles_but(CBaseFunc& object, int16_t x, int16_t a)
{
    // Bond_change rewrites types and orders but not the neighbour list, so the count taken here
    // stays valid through the loop. Passing the present types back means that only the order
    // changes. Orders other than 2 are left alone.
    int const count = object.Atom(x).NeighbourCount;
    for (int s = 1; s <= count; ++s) {
        AtomRecord const& r = object.Atom(x);
        int16_t const c = r.Neighbours[Slot(s)];
        if (c != a && r.BondOrders[Slot(s)] == 2)
            Bond_change(object, x, c, r.AtomType, TypeOf(object, c), 1);
    }
}

bool NeighbourOfType(CBaseFunc const& object, int16_t atom, std::initializer_list<int> types)
{
    AtomRecord const& a = object.Atom(atom);
    for (int s = 1; s <= a.NeighbourCount; ++s)
        if (In(NeighbourType(object, a, s), types))
            return true;
    return false;
}

// The C2 neighbours that carry an O2 or S2 (carbonyl) or that do not.
int16_t C2Neighbours(CBaseFunc const& object, int16_t atom, bool carbonyl)
{
    // For a nitrogen between two C2 atoms of which one carries an O2, the count is 1 with carbonyl
    // true and 1 with it false. A C2 therefore falls into exactly one of the two groups.
    AtomRecord const& a = object.Atom(atom);
    int16_t count = 0;
    for (int s = 1; s <= a.NeighbourCount; ++s)
        if (NeighbourType(object, a, s) == kC2 && O2_or_s2_is_connected_to(object, a.Neighbours[Slot(s)]) == carbonyl)
            ++count;
    return count;
}

void Type_check(CBaseFunc& object, int16_t molecule) { Validity_of_dorudo_types(object, molecule); }

bool Completed_and_valid(CBaseFunc& object, int16_t molecule)
{
    // Completion comes first so that the type check judges the bonds as completed. The result also
    // refreshes the inconsistency count, through All_atoms_ok.
    object.Doublebondscomplement(molecule, false);
    Type_check(object, molecule);
    return All_atoms_ok(object, molecule);
}

}  // namespace

void Validity_of_dorudo_bonds(CBaseFunc& object, int16_t molecule)
{
    // Marks are cleared in a pass of their own because a mismatch at j also marks c, which comes
    // later. Clearing each atom on reaching it in the main loop would wipe that mark.
    int const first = object.FirstAtom(molecule), last = object.LastAtom(molecule);
    for (int i = first; i <= last; ++i)
        object.Atom(i).Mark = 0;
    for (int j = first; j <= last; ++j) {
        AtomRecord& a = object.Atom(j);
        for (int k = 1; k <= a.NeighbourCount; ++k) {
            int16_t const c = a.Neighbours[Slot(k)];
            // Each pair is compared from its lower-numbered atom, so a bond is not examined twice.
            if (c <= j)
                continue;
            if (RecordedBond(object.Atom(c), static_cast<int16_t>(j)) != a.BondOrders[Slot(k)]) {
                a.Mark = 1;
                object.Atom(c).Mark = 1;
            }
        }
    }
}

bool All_atoms_ok(CBaseFunc const& object, int16_t molecule)
{
    // The count is published in Wm01 on each call, replacing the previous one. After the driver
    // returns, it therefore describes the last check that was made.
    int32_t marked = 0;
    for (int i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i)
        marked += object.Atom(i).Mark != 0;
    Wm01::Number_of_atom_inconsistencies = marked;
    return marked == 0;
}

void Controll_of_dorudo_types(CBaseFunc& object, int16_t molecule, int16_t& error)
{
    // On return, error is 0 when the last check found no marked atom and 1 otherwise. A molecule
    // whose two ends disagree about a bond is given up at once, because the repairs read a bond
    // from one end only and would have no reliable order to work from.
    error = 0;
    Validity_of_dorudo_bonds(object, molecule);
    if (!All_atoms_ok(object, molecule)) {
        error = 1;
        return;
    }
    Type_check(object, molecule);
    if (All_atoms_ok(object, molecule))
        return;
    if (Completed_and_valid(object, molecule))
        return;
    // The passes do not recompute the marks, so this pair works from those of the check just
    // before it. Surplus bonds go first, which lets the pass for ending atoms see the reduced
    // neighbour counts.
    Through_bad_connectivities(object, molecule);
    Through_bad_determined_ending_atoms(object, molecule);
    if (Completed_and_valid(object, molecule))
        return;
    // Marks are fresh again here. Pairs of wrong atoms are settled before single ones, and the
    // pass that ignores marks runs last, followed by one final completion and check.
    Through_bad_isolated_bonds(object, molecule);
    Through_bad_isolated_atoms(object, molecule);
    Through_other_atoms(object, molecule);
    if (Completed_and_valid(object, molecule))
        return;
    error = 1;
}

void Bond_deleting(CBaseFunc& object, int16_t a, int16_t b)
{
    // Both lists lose the bond, so the records stay symmetric. If the atoms are not bonded,
    // neither loop finds an entry and nothing changes.
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        AtomRecord& r = object.Atom(from);
        for (int s = 1; s <= r.NeighbourCount; ++s)
            if (r.Neighbours[Slot(s)] == to)
                r.BondOrders[Slot(s)] = 0;
    }
    // The entry removed is the one naming the other atom: a bond type left unset elsewhere in
    // the list must not take its place.
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        AtomRecord& r = object.Atom(from);
        for (int s = 1; s <= r.NeighbourCount; ++s) {
            if (r.Neighbours[Slot(s)] != to)
                continue;
            // Later entries move down one slot, neighbour and order together, so the list keeps
            // its sequence and has no gap. With neighbours 7, 9, 4, removing 9 gives 7, 4, 0 and a
            // count of 2.
            for (int t = s; t < r.NeighbourCount; ++t) {
                r.Neighbours[Slot(t)] = r.Neighbours[Slot(t + 1)];
                r.BondOrders[Slot(t)] = r.BondOrders[Slot(t + 1)];
            }
            r.Neighbours[Slot(r.NeighbourCount)] = 0;
            r.BondOrders[Slot(r.NeighbourCount)] = 0;
            --r.NeighbourCount;
            break;
        }
    }
}

bool Double_bond_from_atom(CBaseFunc const& object, int16_t atom)
{
    // Anything above 1 counts, so a triple bond or an aromatic bond of type 5 answers true as well
    // as a double one.
    AtomRecord const& a = object.Atom(atom);
    for (int s = 1; s <= a.NeighbourCount; ++s)
        if (a.BondOrders[Slot(s)] > 1)
            return true;
    return false;
}

bool O2_or_s2_is_connected_to(CBaseFunc const& object, int16_t atom)
{
    // The answer rests on the neighbour's type, not on the order recorded for the bond.
    return NeighbourOfType(object, atom, {kO2, kS2});
}

bool Hydrogen_is_connected(CBaseFunc const& object, int16_t atom) { return NeighbourOfType(object, atom, {kH}); }

bool Oxygen_is_connected(CBaseFunc const& object, int16_t atom) { return NeighbourOfType(object, atom, {kO3, kO2}); }

int16_t Number_of_c2_types_are_connected(CBaseFunc const& object, int16_t atom)
{
    return C2Neighbours(object, atom, false);
}

int16_t Number_of_co_groups_are_connected(CBaseFunc const& object, int16_t atom)
{
    return C2Neighbours(object, atom, true);
}

int16_t Number_of_connected_atoms(CBaseFunc const& object, int16_t atom)
{
    // Lone pairs occupy neighbour slots like atoms, so they are left out before the count is
    // compared with the maximum for the type.
    AtomRecord const& a = object.Atom(atom);
    int16_t count = 0;
    for (int s = 1; s <= a.NeighbourCount; ++s)
        if (NeighbourType(object, a, s) != kLP)
            ++count;
    return count;
}

bool Isolated_wrong_bond_between(CBaseFunc const& object, int16_t a, int16_t b)
{
    // True when x has a marked neighbour and y is the only one. The test has to hold from both
    // ends: if a's only marked neighbour is b, but b also touches a marked c, the error is not
    // confined to the bond a-b and the answer is false. An empty list gives false.
    auto const onlyMarked = [&](int16_t x, int16_t y) {
        AtomRecord const& r = object.Atom(x);
        bool holds = false;
        for (int s = 1; s <= r.NeighbourCount; ++s) {
            int16_t const n = r.Neighbours[Slot(s)];
            if (object.Atom(n).Mark == 0)
                continue;
            if (n != y)
                return false;
            holds = true;
        }
        return holds;
    };
    return onlyMarked(a, b) && onlyMarked(b, a);
}

void Through_bad_connectivities(CBaseFunc& object, int16_t molecule)
{
    for (int i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i) {
        auto const a = static_cast<int16_t>(i);
        AtomRecord const& r = object.Atom(a);
        int const most = MaxNeighbours(r.AtomType);
        // Only a marked atom with more real neighbours than its type allows is touched, and a type
        // without a table row is passed over.
        if (r.Mark == 0 || most < 0 || Number_of_connected_atoms(object, a) <= most)
            continue;
        int const count = std::clamp<int>(r.NeighbourCount, 0, PropertyEngine::kMaxNeighbours);
        // The neighbours are copied first because Bond_deleting shifts the live list down, and
        // walking that list would skip the entry after each deletion. The count is clamped to the
        // record's capacity so that the copied range stays inside the array.
        std::vector<int16_t> const neighbours(r.Neighbours.begin() + 1, r.Neighbours.begin() + 1 + count);
        for (int16_t const b : neighbours)
            if (RecordedBond(object.Atom(a), b) == 1 && In(TypeOf(object, b), {kC3, kSI, kB3, kN3}))
                Bond_deleting(object, a, b);
    }
}

void Through_bad_determined_ending_atoms(CBaseFunc& object, int16_t molecule)
{
    for (int i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i) {
        auto const a = static_cast<int16_t>(i);
        AtomRecord& r = object.Atom(a);
        if (r.Mark == 0 || r.NeighbourCount != 1)
            continue;
        int16_t const b = r.Neighbours[1];
        // The order is read again at each test, because an earlier rule in the same case may have
        // changed it. An oxygen just given a double bond then fails the later tests for order 1,
        // so at most one of the rules applies.
        auto const t = [&] { return object.Atom(a).BondOrders[1]; };
        auto const bMarked = [&] { return object.Atom(b).Mark != 0; };
        switch (r.AtomType) {
        // A marked neighbour suggests that the bond between the two is wrong, so it becomes
        // double. With an unmarked neighbour the fault lies in the oxygen, which becomes O3minus,
        // unless it sits on an aromatic carbon, where the distance decides.
        case kO3:
            if (bMarked() && t() == 1)
                Bond_change(object, a, b, kO2, TypeOf(object, b), 2);
            if (!bMarked() && t() == 1 && TypeOf(object, b) == kCAR) {
                // The limit is the sum of the two double-bond radii plus 15 percent. If the radii
                // summed to 1240, it would be 1.426: an oxygen further away stays single-bonded as
                // O3minus, and one at or below it becomes O2 on a C2.
                double const limit = 1.15 * (DoubleBondRadius(kO3) + DoubleBondRadius(kCAR)) / 1000;
                if (object.Distancebetweenatoms(a, b) > limit)
                    Bond_change(object, a, b, kO3minus, TypeOf(object, b), 1);
                else
                    Bond_change(object, a, b, kO2, kC2, 2);
            }
            if (!bMarked() && t() == 1 && TypeOf(object, b) != kCAR)
                Bond_change(object, a, b, kO3minus, TypeOf(object, b), 1);
            break;
        case kO2:
            // The bond is already single, so changing the type is enough.
            if (!bMarked() && t() == 1)
                r.AtomType = kO3minus;
            break;
        case kS3:
            if (bMarked() && t() == 1)
                Bond_change(object, a, b, kS2, TypeOf(object, b), 2);
            if (!bMarked() && t() == 1 && TypeOf(object, b) == kCAR)
                Bond_change(object, a, b, kS2, kC2, 2);
            break;
        default:
            break;
        }
    }
}

void Through_bad_isolated_bonds(CBaseFunc& object, int16_t molecule)
{
    struct Rule {
        int16_t typeA, typeB;
        // A count of -1 cannot occur in a record, so a row with -1 here accepts nB alone.
        int nA, nB, nBOther;  // neighbour counts; nBOther -1 when b has one count only
        int16_t newA, newB, bond;
    };
    // Rows are directional: typeA belongs to the atom being visited. A pair met in the wrong
    // direction is matched when the loop reaches its other end, since the marks stay set. A bond
    // of -1, as for two NAR atoms, makes Bond_change set the types and leave the order alone.
    static constexpr Rule rules[] = {
        {kC3, kC3, 3, 3, -1, kC2, kC2, 2},  {kC3, kN3, 3, 2, -1, kC2, kN2, 2},    {kN3, kC2, 2, 3, -1, kN2, kC2, 2},
        {kC2, kC3, 3, 2, 3, kC2, kC2, 2},   {kC2, kO3, 3, 1, -1, kC2, kO2, 2},    {kC2, kS3, 3, 1, -1, kC2, kS2, 2},
        {kC2, kNAM, 3, 2, -1, kC2, kN2, 2}, {kNAR, kNAR, 2, 2, -1, kN2, kN2, -1},
    };
    for (int i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i) {
        auto const a = static_cast<int16_t>(i);
        if (object.Atom(a).Mark == 0)
            continue;
        for (int s = 1; s <= object.Atom(a).NeighbourCount; ++s) {
            int16_t const b = object.Atom(a).Neighbours[Slot(s)];
            if (object.Atom(b).Mark == 0 || !Isolated_wrong_bond_between(object, a, b))
                continue;
            // A marked C3 with three neighbours, next to a marked N3 with two, becomes C2
            // double-bonded to N2. No row matches a pair of types that the table produces, so
            // visiting the pair from its other end does not change it again.
            for (Rule const& rule : rules)
                if (TypeOf(object, a) == rule.typeA && TypeOf(object, b) == rule.typeB &&
                    object.Atom(a).NeighbourCount == rule.nA &&
                    In(object.Atom(b).NeighbourCount, {rule.nB, rule.nBOther})) {
                    Bond_change(object, a, b, rule.newA, rule.newB, rule.bond);
                    break;
                }
        }
    }
}

void Through_bad_isolated_atoms(CBaseFunc& object, int16_t molecule)
{
    for (int i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i) {
        auto const a = static_cast<int16_t>(i);
        AtomRecord& r = object.Atom(a);
        // Only an atom that is wrong while its neighbours are all in order belongs here, and it
        // must have exactly the neighbour count of its type. The sum of its bond orders then shows
        // which type fits.
        if (r.Mark == 0 || MarkedNeighbours(object, a) != 0)
            continue;
        int const n = r.NeighbourCount;
        if (n != MaxNeighbours(r.AtomType))
            continue;
        int sum = 0;
        for (int s = 1; s <= n; ++s)
            sum += r.BondOrders[Slot(s)];
        switch (r.AtomType) {
        case kC2:
            for (int s = 1; s <= n; ++s) {
                int16_t const b = object.Atom(a).Neighbours[Slot(s)];
                int16_t const typeB = TypeOf(object, b);
                if (typeB == kNAM || typeB == kNPL3) {
                    Bond_change(object, a, b, kC2, kN2plus, 2);
                } else if (typeB == kN2plus) {
                    AtomRecord const& nb = object.Atom(b);
                    for (int k = 1; k <= nb.NeighbourCount; ++k) {
                        int16_t const c = object.Atom(b).Neighbours[Slot(k)];
                        // The double bond moves from the terminal oxygen to the carbon:
                        // O2=N2plus-C2 becomes O3minus-N2plus=C2. The nitrogen keeps its type and
                        // the sum of its orders.
                        if (object.Atom(c).NeighbourCount == 1 && object.Atom(b).BondOrders[Slot(k)] == 2 &&
                            TypeOf(object, c) == kO2) {
                            Bond_change(object, b, c, kN2plus, kO3minus, 1);
                            Bond_change(object, a, b, kC2, kN2plus, 2);
                        }
                    }
                } else if (sum == 3 && n == 3) {
                    object.Atom(a).AtomType = kC3plus;
                }
            }
            break;
        case kC1:
            if (r.BondOrders[1] == 2 && r.BondOrders[2] == 2)
                r.AtomType = kC22;
            break;
        case kN2:
            if (n == 2 && r.BondOrders[1] == 1 && r.BondOrders[2] == 1)
                r.AtomType = kNAM;
            break;
        case kP3D:
            // Four neighbours with a sum of 5 mean one double bond and three single ones, as in
            // 2+1+1+1.
            if (n == 4 && sum == 5)
                r.AtomType = kP3D2;
            break;
        case kN2plus:
            // A sum of 3 leaves the nitrogen with no double bond, so it takes the type NPL3.
            if (sum == 3)
                r.AtomType = kNPL3;
            break;
        case kP3D2:
            if (sum == 4 && n == 4) {
                r.AtomType = kP3plus;
            } else if (sum == 5) {
                for (int s = 1; s <= n; ++s) {
                    int16_t const b = object.Atom(a).Neighbours[Slot(s)];
                    if (TypeOf(object, b) == kO3minus)
                        Bond_change(object, a, b, kP3D2, kO2, 2);
                }
            }
            break;
        default:
            break;
        }
    }
}

void Through_other_atoms(CBaseFunc& object, int16_t molecule)
{
    // Unlike the passes before it, this one does not look at Mark: atoms are chosen by type and
    // surroundings alone.
    for (int i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i) {
        auto const a = static_cast<int16_t>(i);
        AtomRecord& r = object.Atom(a);
        int const n = r.NeighbourCount;
        int16_t const b1 = r.Neighbours[1], b2 = r.Neighbours[2];
        switch (r.AtomType) {
        case kC1:
            if (n == 2 && r.BondOrders[1] == 1 && r.BondOrders[2] == 1 &&
                In(TypeOf(object, b1), {kC2, kO2, kN2, kS2}) && In(TypeOf(object, b2), {kC2, kO2, kN2, kS2})) {
                // The result is b1=a=b2 with a as C22. The two clearing calls skip the bond to a,
                // so the double bond just set to b1 survives while the other double bonds of b1
                // and b2 become single.
                Bond_change(object, a, b1, r.AtomType, TypeOf(object, b1), 2);
                Single_all_doubles_but(object, b1, a);
                Single_all_doubles_but(object, b2, a);
                Bond_change(object, a, b2, r.AtomType, TypeOf(object, b2), 2);
                r.AtomType = kC22;
            }
            break;
        case kN2:
            if (n != 2)
                break;
            // A nitrogen between two carbonyl carbons becomes NAM. Between two other C2 atoms it
            // becomes NPL3 only if neither holds a bond above single and each has another C2 or N2
            // to pair with.
            if (Number_of_co_groups_are_connected(object, a) == 2)
                r.AtomType = kNAM;
            else if (Number_of_c2_types_are_connected(object, a) == 2 && BothSaturated(object, b1, b2) &&
                     HasOtherC2OrN2(object, b1, a) && HasOtherC2OrN2(object, b2, a))
                r.AtomType = kNPL3;
            break;
        case kNAM:
        case kNPL3:
            if (Number_of_c2_types_are_connected(object, a) != 2)
                break;
            // Only the type changes here. The driver then calls Completed_and_valid, whose
            // completion step runs over the new types.
            if (n == 2) {
                if (BothSaturated(object, b1, b2))
                    r.AtomType = kN2;
            } else if (n == 3 && (Hydrogen_is_connected(object, a) || Oxygen_is_connected(object, a))) {
                // Two C2 or N2 neighbours, both without a bond above single, are enough to make
                // the nitrogen N2plus, so the search ends at the first such pair.
                bool pair = false;
                for (int j = 1; j <= n && !pair; ++j)
                    for (int k = j + 1; k <= n && !pair; ++k) {
                        int16_t const x = r.Neighbours[Slot(j)], y = r.Neighbours[Slot(k)];
                        pair = In(TypeOf(object, x), {kC2, kN2}) && In(TypeOf(object, y), {kC2, kN2}) &&
                            BothSaturated(object, x, y);
                    }
                if (pair)
                    r.AtomType = kN2plus;
            }
            break;
        default:
            break;
        }
    }
}

void Labelling_wrong_atom_types(CBaseFunc& object, int16_t molecule)
{
    // Relies on the marks of the latest check. Each call appends another star, within the label's
    // capacity.
    for (int i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i) {
        AtomRecord& r = object.Atom(i);
        if (r.Mark != 0)
            r.Label = Wm01::Capped(r.Label + "*", AtomRecord::kLabelCapacity);
    }
}

}  // namespace Wm24

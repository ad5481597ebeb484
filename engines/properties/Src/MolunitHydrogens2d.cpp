// Hydrogen completion in 2D: every atom gets as many new atoms as its type lacks, and added
// hydrogens that stand for a multiple bond the type calls for become free-valence markers.

#include "Molunit.h"

#include "Tab.h"
#include "Wm01.h"
#include "Wm214.h"

#include <utility>

namespace PropertyEngine {

namespace {

constexpr int16_t kHydrogenType2d = 4;
constexpr int16_t kLonePair = 34;
constexpr int16_t kMarkerType2d = 35;
constexpr int16_t kTooManyAtoms2d = 2;  // engine message

size_t SlotOfHydrogens2d(int s) { return static_cast<size_t>(s); }

// TypeValue must follow AtomType, so code here that changes a type also stores this table entry.
int32_t TypeColourOf(int16_t type) { return Wm01::Atomdef->Type_colour[SlotOfHydrogens2d(type)]; }

// Types below 100 that are completed; the plain element types (100 and up) and the
// undetermined type are not.
bool Completed(int16_t t) { return t >= 1 && t < 100 && t != 15; }

bool TerminalHydrogenOrMarker(AtomRecord const& a)
{
    return a.NeighbourCount == 1 && (a.AtomType == kHydrogenType2d || a.AtomType == kMarkerType2d);
}

}  // namespace

// Returns the index the last atom will have, not the number added: with the last atom at 10 and
// one atom lacking three neighbours, the result is 13. The test for atoms to complete must match
// the one in Addhydrogens_or_valencies_2d, or the reserved slots and the added atoms would differ.
int16_t CMolUnit::Number_of_atoms_after_h_addition(int16_t m) const
{
    int sum = 0;
    for (int16_t i = FirstAtom(m); i <= LastAtom(m); ++i) {
        AtomRecord const& a = Atom(i);
        if (Completed(a.AtomType) && a.NeighbourCount <= Wm214::Max_bnd[SlotOfHydrogens2d(a.AtomType)])
            sum += Wm214::Max_bnd[SlotOfHydrogens2d(a.AtomType)] - a.NeighbourCount;
    }
    return static_cast<int16_t>(sum + LastAtom(m));
}

// Appends one atom bonded to a, right after the molecule's last atom. The slot must already be
// reserved, because in any molecule but the last it would otherwise belong to the next one. Moving
// the molecule's end makes LastAtom(m) name the new atom, which the 3D overload relies on.
void CMolUnit::Changes_in_matrix_of_conectivity(int16_t m, int16_t a, int16_t order, int16_t newType)
{
    int16_t const j = static_cast<int16_t>(LastAtom(m) + 1);
    // The free slot may hold a copy of a moved atom: nothing of it carries over.
    AtomRecord& added = Atom(j);
    added = AtomRecord{};
    added.AtomType = newType;
    added.TypeValue = TypeColourOf(newType);
    added.Neighbours[1] = a;
    added.BondOrders[1] = order;
    added.NeighbourCount = 1;
    AtomRecord& atom = Atom(a);
    // Slots count from 1, so the raised count is itself the new slot: an atom with two neighbours
    // gets its third in slot 3.
    auto const s = SlotOfHydrogens2d(++atom.NeighbourCount);
    atom.Neighbours[s] = j;
    atom.BondOrders[s] = order;
    (*MoleculeEnds)[SlotOfHydrogens2d(m)] = j;
}

// Retypes both atoms and, unless order is negative, rewrites the bond order. Each bond is stored
// at both of its ends, so both lists have to be updated together.
void CMolUnit::Bond_change(int16_t a, int16_t b, int16_t typeA, int16_t typeB, int16_t order)
{
    AtomRecord& atomA = Atom(a);
    AtomRecord& atomB = Atom(b);
    atomA.TypeValue = TypeColourOf(typeA);
    atomB.TypeValue = TypeColourOf(typeB);
    atomA.AtomType = typeA;
    atomB.AtomType = typeB;
    if (order < 0)
        return;
    for (auto [from, to] : {std::pair{&atomA, b}, std::pair{&atomB, a}}) {
        for (int s = 1; s <= from->NeighbourCount; ++s) {
            if (from->Neighbours[SlotOfHydrogens2d(s)] == to) {
                from->BondOrders[SlotOfHydrogens2d(s)] = order;
                break;
            }
        }
    }
}

// Follows paths a-p-q-r and returns the size of the first small ring met, or 0. An atom in both a
// 3-ring and a 4-ring gets whichever the neighbour order reaches first.
int16_t CMolUnit::_3_4_membered_cycles(int16_t a) const
{
    AtomRecord const& atom = Atom(a);
    for (int s = 1; s <= atom.NeighbourCount; ++s) {
        int16_t const p = atom.Neighbours[SlotOfHydrogens2d(s)];
        AtomRecord const& ap = Atom(p);
        for (int t = 1; t <= ap.NeighbourCount; ++t) {
            int16_t const q = ap.Neighbours[SlotOfHydrogens2d(t)];
            if (q == a)
                continue;
            AtomRecord const& aq = Atom(q);
            for (int u = 1; u <= aq.NeighbourCount; ++u) {
                int16_t const r = aq.Neighbours[SlotOfHydrogens2d(u)];
                if (r == a)
                    return 3;
                // p is bonded to a as well, so without r != p a step back from q to p would pass
                // for a 4-ring.
                if (r != p && Are_connected(r, a))
                    return 4;
            }
        }
    }
    return 0;
}

// Lists in chosen, from slot 1, the neighbours of i that should become markers if i had type t,
// and returns how many. It changes no atom; order is written only for the types handled below.
int16_t CMolUnit::Marker_candidates(int16_t i, int16_t t, std::array<int16_t, kMaxNeighbours + 1>& chosen,
                                    int16_t& order) const
{
    if (t < 1 || t > Wm214::kLastType)
        return 0;
    AtomRecord const& atom = Atom(i);
    int const c = atom.NeighbourCount;
    int const M = Wm214::Max_bnd[SlotOfHydrogens2d(t)];
    int S = 0;
    for (int s = 1; s <= c; ++s)
        S += atom.BondOrders[SlotOfHydrogens2d(s)];
    int16_t taken = 0;
    auto neighbour = [&](int s) -> AtomRecord const& { return Atom(atom.Neighbours[SlotOfHydrogens2d(s)]); };
    // From the last neighbour down, the terminal hydrogens or markers, at most limit of them.
    auto takeFromLast = [&](int limit) {
        // Added atoms sit at the end of the neighbour list, so going downwards picks them before
        // the ones that were drawn.
        for (int s = c; s >= 1 && taken < limit; --s)
            if (TerminalHydrogenOrMarker(neighbour(s)))
                chosen[SlotOfHydrogens2d(++taken)] = atom.Neighbours[SlotOfHydrogens2d(s)];
    };
    switch (t) {
    case 5: {  // CAR: all hydrogens but the first-listed one
        order = 1;
        int hydrogens = 0;
        for (int s = 1; s <= c; ++s)
            hydrogens += neighbour(s).AtomType == kHydrogenType2d;
        for (int s = c; s >= 1 && hydrogens > 1; --s) {
            if (neighbour(s).AtomType == kHydrogenType2d) {
                chosen[SlotOfHydrogens2d(++taken)] = atom.Neighbours[SlotOfHydrogens2d(s)];
                --hydrogens;
            }
        }
        break;
    }
    case 6:
    case 8:
    case 9:
    case 20:
    case 21:
    case 37:
    case 43:
        order = 2;
        // A full neighbour list whose orders sum to M has only single bonds, so the multiple bond
        // is still absent. For M = 3, three single bonds give S = 3 and one neighbour is taken;
        // with a double bond drawn, S is 4 and none is.
        if (c == M && S == M)
            takeFromLast(1);
        break;
    case 7:
    case 10:
    case 44:
        order = 3;
        if (c == M && S == M)
            takeFromLast(1);
        break;
    case 11:  // NAR: every hydrogen
        order = 1;
        for (int s = 1; s <= c; ++s)
            if (neighbour(s).AtomType == kHydrogenType2d)
                chosen[SlotOfHydrogens2d(++taken)] = atom.Neighbours[SlotOfHydrogens2d(s)];
        break;
    case 17:
    case 22:
        order = 2;
        // Room for two double bonds: with M = 4, four single bonds (S = 4) give two markers, and
        // one double bond already present (S = 5) leaves one to mark.
        if (c == M && S == M)
            takeFromLast(2);
        else if (c == M && S == M + 1)
            takeFromLast(1);
        break;
    case 40:
    case 41:
        order = 2;
        for (int s = 1; s <= c; ++s)
            if (TerminalHydrogenOrMarker(neighbour(s)))
                chosen[SlotOfHydrogens2d(++taken)] = atom.Neighbours[SlotOfHydrogens2d(s)];
        break;
    default:
        break;
    }
    return taken;
}

// Looks first for any atom with candidates and rewrites bonds only if there is one. It has to run
// after completion, because several types yield candidates only once their neighbour list is full.
void CMolUnit::Free_valence_markers(int16_t m)
{
    std::array<int16_t, kMaxNeighbours + 1> chosen{};
    int16_t order = 0;
    bool needed = false;
    int16_t const end = LastAtom(m);
    for (int16_t i = FirstAtom(m); i <= end && !needed; ++i) {
        int16_t const t = Atom(i).AtomType;
        needed = t < 100 && Marker_candidates(i, t, chosen, order) > 0;
    }
    if (needed) {
        for (int16_t i = FirstAtom(m); i <= end; ++i) {
            int16_t const t = Atom(i).AtomType;
            if (t >= 100)
                continue;
            int16_t const taken = Marker_candidates(i, t, chosen, order);
            for (int16_t h = 1; h <= taken; ++h)
                Bond_change(i, chosen[SlotOfHydrogens2d(h)], t, kMarkerType2d, order);
        }
    }
}

// Makes room for n atoms behind molecule m and returns n, or -1 if the molecule number is out of
// range, it holds a lone pair or the atom limit would be passed. These refusals come before any
// atom is moved. The count comes from the caller's 2D or 3D method.
int CMolUnit::Reserve_completion_slots(int16_t m, int16_t (CMolUnit::*completedEnd)(int16_t) const)
{
    if (m < 1 || m > NumberOfMolecules)
        return -1;
    for (int16_t i = FirstAtom(m); i <= LastAtom(m); ++i)
        if (Atom(i).AtomType == kLonePair)
            return -1;
    int const n = (this->*completedEnd)(m)-LastAtom(m);
    if (n > kMaxAtoms - NumberOfAtoms) {
        Wm01::Ferror = kTooManyAtoms2d;
        return -1;
    }
    if (n > 0) {
        // Atoms of later molecules must move up to open the gap; behind the last molecule it is
        // enough to extend the array.
        if (m < NumberOfMolecules)
            Shift_of_indexes_before_atoms_addition(m, static_cast<int16_t>(n));
        else
            Basefunc::Newatom_error = Newatom(static_cast<int16_t>(n));
    }
    return n;
}

int16_t CMolUnit::Addhydrogens_or_valencies_2d(int16_t m, int16_t newType)
{
    int16_t const e0 = m >= 1 && m <= NumberOfMolecules ? LastAtom(m) : 0;
    int const n = Reserve_completion_slots(m, &CMolUnit::Number_of_atoms_after_h_addition);
    if (n < 0)
        return -1;

    // Stops at the old end e0, so the atoms appended in this loop are not completed themselves.
    for (int16_t i = FirstAtom(m); i <= e0; ++i) {
        int16_t const t = Atom(i).AtomType;
        if (!Completed(t) || Atom(i).NeighbourCount > Wm214::Max_bnd[SlotOfHydrogens2d(t)])
            continue;
        // A marker on a bond of order 1, 4 or 5 turns back into a hydrogen, while one of order 2
        // or 3 stays. Free_valence_markers may pick it again below. t keeps the old type, so the
        // count of missing neighbours still agrees with the reservation.
        if (newType == kHydrogenType2d && t == kMarkerType2d) {
            int16_t const first = Atom(i).BondOrders[1];
            if (first == 1 || first == 4 || first == 5) {
                Atom(i).AtomType = kHydrogenType2d;
                Atom(i).TypeValue = TypeColourOf(kHydrogenType2d);
            }
        }
        int const missing = Wm214::Max_bnd[SlotOfHydrogens2d(t)] - Atom(i).NeighbourCount;
        for (int k = 0; k < missing; ++k)
            Changes_in_matrix_of_conectivity(m, i, 1, newType);
    }

    Free_valence_markers(m);
    return static_cast<int16_t>(n);
}

int16_t CMolUnit::Addhydrogens_2d(int16_t m)
{
    int16_t const n = Addhydrogens_or_valencies_2d(m, kHydrogenType2d);
    if (n < 0)
        return n;
    // The new atoms are the last n of the molecule: with LastAtom at 13 and n = 3, atoms 11 to 13.
    for (int16_t i = static_cast<int16_t>(LastAtom(m) - n + 1); i <= LastAtom(m); ++i)
        Atom(i).Element = 1;
    return n;
}

}  // namespace PropertyEngine

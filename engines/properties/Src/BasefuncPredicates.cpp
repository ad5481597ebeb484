/*
 * Answers structure questions about one atom by walking its neighbour slots, which start at 1, and
 * testing types, elements, neighbour counts and bond codes. The counting queries pass a test to
 * Count, which adds up hits and reports a matching neighbour; the two-level ones nest SlotsOf
 * inside it to look one bond further. Cycle and aromaticity tests read Cycles and BondKinds, both
 * rewritten by the ring analysis, so their answers depend on that having run for the molecule.
 * Atom indexes run across molecules, and only the cycle tests need the molecule number, to turn an
 * index into a position within its molecule. The rest sorts text codes, builds a neighbourhood
 * code from them and prints a set.
 */
#include "Basefunc.h"

#include "Wm01.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace PropertyEngine {

namespace {

size_t SlotOfPredicates(int s) { return static_cast<size_t>(s); }

// Adds up hits(slot, neighbour) over the atom's slots; each neighbour with hits becomes found.
template <class Hits>
int16_t Count(CBaseFunc const& m, int16_t atom, int16_t& found, Hits hits)
{
    AtomRecord const& a = m.Atom(atom);
    int16_t count = 0;
    for (int s = 1; s <= a.NeighbourCount; ++s) {
        int16_t const n = a.Neighbours[SlotOfPredicates(s)];
        int const h = hits(s, m.Atom(n), n);
        // With several matching neighbours, found ends as the one in the highest slot. With none
        // it keeps the caller's value, so the returned count must be checked first unless the
        // caller or wrapper cleared it.
        if (h > 0) {
            count = static_cast<int16_t>(count + h);
            found = n;
        }
    }
    return count;
}

// Whether some slot of the atom passes test(slot, neighbour).
template <class Test>
bool AnySlot(CBaseFunc const& m, int16_t atom, Test test)
{
    AtomRecord const& a = m.Atom(atom);
    for (int s = 1; s <= a.NeighbourCount; ++s)
        if (test(s, m.Atom(a.Neighbours[SlotOfPredicates(s)])))
            return true;
    return false;
}

// Counts passing slots where AnySlot stops at the first, for tests that need an exact number. It
// takes the record rather than the index, so a callback can apply it directly to the neighbour it
// was handed.
template <class Test>
int SlotsOf(CBaseFunc const& m, AtomRecord const& a, Test test)
{
    int n = 0;
    for (int s = 1; s <= a.NeighbourCount; ++s)
        if (test(s, m.Atom(a.Neighbours[SlotOfPredicates(s)])))
            ++n;
    return n;
}

int HydrogenNeighbours(CBaseFunc const& m, AtomRecord const& a)
{
    return SlotsOf(m, a, [](int, AtomRecord const& n) { return n.AtomType == 4; });
}

// Bonds of the given order from the atom to a neighbour of the given type: the first is found.
bool DoubleBondTo(CBaseFunc const& m, int16_t atom, int16_t type, int16_t& found)
{
    AtomRecord const& a = m.Atom(atom);
    for (int s = 1; s <= a.NeighbourCount; ++s) {
        int16_t const n = a.Neighbours[SlotOfPredicates(s)];
        // Reads BondOrders, which the ring analysis leaves alone, and not BondKinds, where a
        // double bond in an aromatic ring is overwritten. On failure found is left as it was.
        if (a.BondOrders[SlotOfPredicates(s)] == 2 && m.Atom(n).AtomType == type) {
            found = n;
            return true;
        }
    }
    return false;
}

// Two-level counters: a neighbour N of type first, then every slot of N to an atom of type second
// (with the bond order of N's slot when order is not 0).
int16_t CountGroups(CBaseFunc const& m, int16_t atom, int16_t& found, int16_t first, int16_t second, int16_t order = 0)
{
    // The result counts far atoms, not neighbours: a type 6 neighbour with two type 8 atoms adds 2
    // to a search for 6 then 8. The starting atom is itself in one of N's slots and is not
    // skipped, so it counts too when its type and bond order match. found receives N, never the
    // far atom.
    return Count(m, atom, found, [&](int, AtomRecord const& n, int16_t) {
        if (n.AtomType != first)
            return 0;
        return SlotsOf(m, n, [&](int t, AtomRecord const& o) {
            return o.AtomType == second && (order == 0 || n.BondOrders[SlotOfPredicates(t)] == order);
        });
    });
}

// The same over elements, with N's bond of the given order.
int16_t CountElementGroups(CBaseFunc const& m, int16_t atom, int16_t& found, int16_t first, int16_t second,
                           int16_t order)
{
    return Count(m, atom, found, [&](int, AtomRecord const& n, int16_t) {
        if (n.Element != first)
            return 0;
        return SlotsOf(m, n, [&](int t, AtomRecord const& o) {
            return o.Element == second && n.BondOrders[SlotOfPredicates(t)] == order;
        });
    });
}

}  // namespace

bool CBaseFunc::Atom_is_in_hydroxy_group(int16_t, int16_t atom) const
{
    // Only the neighbours are tested, so the caller must already know what kind of atom it is
    // asking about.
    return AnySlot(*this, atom, [](int, AtomRecord const& n) { return n.AtomType == 4; });
}

int16_t CBaseFunc::Number_of_connected_hydrogens(int16_t, int16_t atom) const
{
    return static_cast<int16_t>(HydrogenNeighbours(*this, Atom(atom)));
}

bool CBaseFunc::Carbon_is_in_carbonyl_group(int16_t, int16_t atom, int16_t& found) const
{
    return DoubleBondTo(*this, atom, 8, found);
}

bool CBaseFunc::Carbon_is_in_thio_group(int16_t, int16_t atom, int16_t& found) const
{
    return DoubleBondTo(*this, atom, 20, found);
}

int16_t CBaseFunc::Nitroso_group_is_connected(int16_t, int16_t atom, int16_t& found) const
{
    // Clearing found lets 0 stand for no match here and in the carbonyl counter below; the other
    // counters leave the caller's value in place.
    found = 0;
    return CountGroups(*this, atom, found, 9, 8);
}

int16_t CBaseFunc::Carbonyl_group_is_connected(int16_t, int16_t atom, int16_t& found) const
{
    found = 0;
    return CountGroups(*this, atom, found, 6, 8);
}

int16_t CBaseFunc::Hydroxy_group_is_connected(int16_t, int16_t atom, int16_t& found) const
{
    return CountGroups(*this, atom, found, 2, 4);
}

int16_t CBaseFunc::C_aromatic_n_group_is_connected(int16_t, int16_t atom, int16_t& found) const
{
    return CountElementGroups(*this, atom, found, 6, 7, 5);
}

int16_t CBaseFunc::C_aromatic_c_group_is_connected(int16_t, int16_t atom, int16_t& found) const
{
    return CountElementGroups(*this, atom, found, 6, 6, 5);
}

int16_t CBaseFunc::C_double_bond_n_group_is_connected(int16_t, int16_t atom, int16_t& found) const
{
    return CountGroups(*this, atom, found, 6, 9, 2);
}

int16_t CBaseFunc::Vinyl_is_connected(int16_t, int16_t atom, int16_t& found) const
{
    return CountGroups(*this, atom, found, 6, 6, 2);
}

int16_t CBaseFunc::N_sp3_is_connected(int16_t, int16_t atom, int16_t& found) const
{
    // Three neighbours are required whatever their bond orders, and hydrogens count among them.
    // The next three queries split this same case by hydrogen count: none, exactly one, exactly
    // two.
    return Count(*this, atom, found,
                 [](int, AtomRecord const& n, int16_t) { return n.Element == 7 && n.NeighbourCount == 3 ? 1 : 0; });
}

int16_t CBaseFunc::N_group_is_connected(int16_t k, int16_t atom, int16_t& found) const
{
    return Count(*this, atom, found, [&](int, AtomRecord const& n, int16_t i) {
        return n.Element == 7 && n.NeighbourCount == 3 && Number_of_connected_hydrogens(k, i) == 0 ? 1 : 0;
    });
}

int16_t CBaseFunc::Nh_group_is_connected(int16_t, int16_t atom, int16_t& found) const
{
    return Count(*this, atom, found, [&](int, AtomRecord const& n, int16_t) {
        return n.Element == 7 && n.NeighbourCount == 3 && HydrogenNeighbours(*this, n) == 1 ? 1 : 0;
    });
}

int16_t CBaseFunc::Nh2_group_is_connected(int16_t, int16_t atom, int16_t& found) const
{
    return Count(*this, atom, found, [&](int, AtomRecord const& n, int16_t) {
        return n.Element == 7 && n.NeighbourCount == 3 && HydrogenNeighbours(*this, n) == 2 ? 1 : 0;
    });
}

int16_t CBaseFunc::C_sp3_is_connected(int16_t, int16_t atom, int16_t& found) const
{
    return Count(*this, atom, found,
                 [](int, AtomRecord const& n, int16_t) { return n.Element == 6 && n.NeighbourCount == 4 ? 1 : 0; });
}

// The excluded atom still counts but is never reported. With matching neighbours 5 and 9 and
// exclude 9, the result is 2 and found is 5; if 9 is the only match, the result is 1 and found is
// unchanged.
int16_t CBaseFunc::Ch2_is_connected(int16_t k, int16_t exclude, int16_t atom, int16_t& found) const
{
    AtomRecord const& a = Atom(atom);
    int16_t count = 0;
    for (int s = 1; s <= a.NeighbourCount; ++s) {
        int16_t const i = a.Neighbours[SlotOfPredicates(s)];
        AtomRecord const& n = Atom(i);
        if (n.Element == 6 && n.NeighbourCount == 4 && Number_of_connected_hydrogens(k, i) == 2) {
            ++count;
            if (i != exclude)
                found = i;
        }
    }
    return count;
}

int16_t CBaseFunc::O_sp3_is_connected(int16_t k, int16_t atom, int16_t& found) const
{
    return Count(*this, atom, found, [&](int, AtomRecord const& n, int16_t i) {
        return n.Element == 8 && n.NeighbourCount == 2 && Number_of_connected_hydrogens(k, i) == 0 ? 1 : 0;
    });
}

int16_t CBaseFunc::N_sp2_is_connected(int16_t, int16_t atom, int16_t& found) const
{
    AtomRecord const& a = Atom(atom);
    // The starting atom must have exactly two neighbours; otherwise the answer is 0 and found is
    // not touched.
    if (a.NeighbourCount != 2)
        return 0;
    return Count(*this, atom, found, [&](int s, AtomRecord const& n, int16_t) {
        // The order comes from the starting atom's own slot s, so it describes the bond to the
        // neighbour under test and not one of that neighbour's other bonds.
        int16_t const order = a.BondOrders[SlotOfPredicates(s)];
        bool const element = n.Element == 7 || n.Element == 11 || n.Element == 37;
        return (order == 1 || order == 5) && element ? 1 : 0;
    });
}

int16_t CBaseFunc::No2_group_is_connected(int16_t, int16_t atom, int16_t& found) const
{
    if (Atom(atom).NeighbourCount != 3)
        return 0;
    return Count(*this, atom, found, [&](int, AtomRecord const& n, int16_t) {
        // The group is recognised by exactly two bonds of order 6 on the nitrogen; the elements at
        // their far ends are not tested.
        return n.Element == 7 &&
                SlotsOf(*this, n, [&](int t, AtomRecord const&) { return n.BondOrders[SlotOfPredicates(t)] == 6; }) == 2
            ? 1
            : 0;
    });
}

int16_t CBaseFunc::So2_group_is_connected(int16_t, int16_t atom, int16_t& found) const
{
    if (Atom(atom).NeighbourCount != 3)
        return 0;
    return Count(*this, atom, found, [&](int, AtomRecord const& n, int16_t) {
        // Both conditions must hold for the same slot: an order 2 bond that leads to an oxygen. A
        // sulfur with one or three such slots is not counted.
        int const oxygens = SlotsOf(*this, n, [&](int t, AtomRecord const& o) {
            return n.BondOrders[SlotOfPredicates(t)] == 2 && o.Element == 8;
        });
        return n.Element == 16 && oxygens == 2 ? 1 : 0;
    });
}

int16_t CBaseFunc::Cooh_is_connected(int16_t k, int16_t atom) const
{
    // Count needs somewhere to write the matching neighbour, which this query does not hand back.
    int16_t unused = 0;
    return Count(*this, atom, unused, [&](int, AtomRecord const& n, int16_t i) {
        int16_t oxygen = 0, hydroxy = 0;
        // The neighbour must have both a double bond to a type 8 atom and exactly one hydrogen
        // reached through a type 2 neighbour. A carbon carrying two such hydroxy groups gives 2
        // and is rejected.
        return n.AtomType == 6 && Carbon_is_in_carbonyl_group(k, i, oxygen) &&
                Hydroxy_group_is_connected(k, i, hydroxy) == 1
            ? 1
            : 0;
    });
}

bool CBaseFunc::Atom_is_connected_to_aromatic_cycle(int16_t, int16_t atom) const
{
    AtomRecord const& a = Atom(atom);
    for (int s = 1; s <= a.NeighbourCount; ++s)
        if (Atom_is_aromatic(a.Neighbours[SlotOfPredicates(s)]))
            return true;
    return false;
}

bool CBaseFunc::Atom_is_aromatic(int16_t atom) const
{
    AtomRecord const& a = Atom(atom);
    return AnySlot(*this, atom, [&](int s, AtomRecord const&) {
        // These are the two kinds the ring analysis writes: 5 for ring bonds at an atom that
        // closes the ring without a double bond, 4 for the other bonds of an aromatic ring. One
        // such bond is enough.
        return a.BondKinds[SlotOfPredicates(s)] == 4 || a.BondKinds[SlotOfPredicates(s)] == 5;
    });
}

bool CBaseFunc::Carbon_is_olefinic(int16_t atom) const
{
    AtomRecord const& a = Atom(atom);
    // A double bond that the ring analysis has marked aromatic no longer has kind 2, so an atom
    // whose only double bond lies in an aromatic ring is not olefinic here.
    return AnySlot(*this, atom, [&](int s, AtomRecord const&) { return a.BondKinds[SlotOfPredicates(s)] == 2; });
}

bool CBaseFunc::Carbon_is_in_carbonyl(int16_t atom) const
{
    AtomRecord const& a = Atom(atom);
    return AnySlot(*this, atom, [&](int s, AtomRecord const& n) {
        return a.BondKinds[SlotOfPredicates(s)] == 2 && n.AtomType == 8;
    });
}

bool CBaseFunc::Carbon_is_in_cyano(int16_t atom) const
{
    AtomRecord const& a = Atom(atom);
    return AnySlot(*this, atom, [&](int s, AtomRecord const& n) {
        return a.BondKinds[SlotOfPredicates(s)] == 3 && n.AtomType == 10;
    });
}

bool CBaseFunc::Nitrogen_is_in_nitro(int16_t atom) const
{
    AtomRecord const& a = Atom(atom);
    // Exactly two bonds of kind 6 are required, so one or three give false.
    return SlotsOf(*this, a, [&](int s, AtomRecord const&) { return a.BondKinds[SlotOfPredicates(s)] == 6; }) == 2;
}

// The shared test looks for a kind 2 bond to a type 8 atom and never checks the starting atom, so
// it serves nitrogen as well as carbon.
bool CBaseFunc::Nitrogen_is_in_nitroso(int16_t atom) const { return Carbon_is_in_carbonyl(atom); }

bool CBaseFunc::Oxygen_is_in_hydroxy(int16_t atom) const
{
    return AnySlot(*this, atom, [](int, AtomRecord const& n) { return n.AtomType == 4; });
}

bool CBaseFunc::Carbon_in_nitril(int16_t atom) const
{
    // Unlike Carbon_is_in_cyano, this accepts a type 10 neighbour over any kind of bond.
    return AnySlot(*this, atom, [](int, AtomRecord const& n) { return n.AtomType == 10; });
}

bool CBaseFunc::Atom_in_cycle(int16_t k, int16_t atom) const
{
    // Cycles holds positions counted from the molecule's start, not atom indexes. If the previous
    // molecule ends at 20, atom 23 is looked up as position 3.
    int const p = atom - (*MoleculeEnds)[SlotOfPredicates(k - 1)];
    for (int i = 1; i <= NumberOfCycles; ++i)
        if ((*Cycles)[SlotOfPredicates(i)].Has(p))
            return true;
    return false;
}

bool CBaseFunc::Cycle_is_pyridine(int16_t k, int16_t c) const
{
    int const base = (*MoleculeEnds)[SlotOfPredicates(k - 1)];
    int atoms = 0, nitrogens = 0;
    for (int a = FirstAtom(k); a <= LastAtom(k); ++a) {
        if (!(*Cycles)[SlotOfPredicates(c)].Has(a - base))
            continue;
        // One member that is not aromatic settles the answer, so the counts below cover aromatic
        // atoms only.
        if (!Atom_is_aromatic(static_cast<int16_t>(a)))
            return false;
        ++atoms;
        if (Atom(a).Element == 7)
            ++nitrogens;
    }
    return atoms == 6 && nitrogens == 1;
}

bool CBaseFunc::Atom_is_in_pyridine(int16_t k, int16_t atom) const
{
    // This only saves the cycle search: a ring containing a non-aromatic atom would fail in
    // Cycle_is_pyridine anyway.
    if (!Atom_is_aromatic(atom))
        return false;
    int const p = atom - (*MoleculeEnds)[SlotOfPredicates(k - 1)];
    for (int i = 1; i <= NumberOfCycles; ++i)
        if ((*Cycles)[SlotOfPredicates(i)].Has(p) && Cycle_is_pyridine(k, static_cast<int16_t>(i)))
            return true;
    return false;
}

// Sorts entries 1 to n in ascending text order by exchange; entry 0 is not used, and n of 0 or 1
// changes nothing. C, A, B becomes A, C, B in the first round and A, B, C in the second. n must
// not exceed kMaxNeighbours, the last index of the array.
void CBaseFunc::Chain_sequence(int16_t n, std::array<std::string, kMaxNeighbours + 1>& codes)
{
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (codes[SlotOfPredicates(j)] < codes[SlotOfPredicates(i)])
                std::swap(codes[SlotOfPredicates(i)], codes[SlotOfPredicates(j)]);
}

// Builds a code that does not depend on the order in which neighbours are stored, because the
// pieces are sorted before they are joined. An atom without neighbours gives an empty code.
void CBaseFunc::Atom_surroundings(int16_t, int16_t atom, std::string& code) const
{
    AtomRecord const& a = Atom(atom);
    std::array<std::string, kMaxNeighbours + 1> pieces;
    std::array<int16_t, kMaxNeighbours + 1> slots{};
    int const n = std::min<int>(a.NeighbourCount, kMaxNeighbours);
    for (int s = 1; s <= n; ++s) {
        char element[8];
        // Padding to two places keeps pieces the same width and makes text order agree with
        // numeric order: a single bond to element 6 gives "1 6", which sorts before "117" for
        // element 17.
        std::snprintf(element, sizeof element, "%2d", Atom(a.Neighbours[SlotOfPredicates(s)]).Element);
        pieces[SlotOfPredicates(s)] =
            Wm01::Capped(std::to_string(a.BondOrders[SlotOfPredicates(s)]), 1) + Wm01::Capped(element, 2);
        slots[SlotOfPredicates(s)] = static_cast<int16_t>(s);
    }
    Basefunc::Shel2strx(static_cast<int16_t>(n), pieces, slots);
    code.clear();
    for (int s = 1; s <= n; ++s)
        code += pieces[SlotOfPredicates(s)];
    // Eighteen characters hold six neighbours of three characters each.
    code = Wm01::Capped(code, 18);
}

}  // namespace PropertyEngine

namespace Basefunc {

// Shell sort of pieces 1 to n in ascending text order, with slots permuted alongside so that each
// piece can still be traced to its original slot. Pieces "2 8", "1 6", "117" with slots 1, 2, 3
// end as "1 6", "117", "2 8" with slots 2, 3, 1. Equal pieces may change their relative order.
void Shel2strx(int16_t n, std::array<std::string, PropertyEngine::kMaxNeighbours + 1>& pieces,
               std::array<int16_t, PropertyEngine::kMaxNeighbours + 1>& slots)
{
    auto at = [](int i) { return static_cast<size_t>(i); };
    // The gap halves down to 1, and that last pass is what guarantees full order; for n below 2
    // the gap starts at 0 and nothing moves.
    for (int g = n / 2; g > 0; g /= 2)
        for (int i = 1; i <= n - g; ++i)
            for (int j = i; j > 0 && pieces[at(j + g)] < pieces[at(j)]; j -= g) {
                std::swap(pieces[at(j)], pieces[at(j + g)]);
                std::swap(slots[at(j)], slots[at(j + g)]);
            }
}

void Outputset(PropertyEngine::EngineSet const& set)
{
    // Members above 100 are not printed, although a set can hold larger numbers; an empty set
    // prints just the line end.
    for (int j = 1; j <= 100; ++j)
        if (set.Has(j)) {
            std::printf("  %d", j);
            // Flushing after each number makes it visible at once even when the output is
            // buffered.
            std::fflush(stdout);
        }
    std::printf("\n");
}

}  // namespace Basefunc

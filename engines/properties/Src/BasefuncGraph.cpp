/*
 * Answers questions about the bond graph held in the atom records, counts bonds and connected
 * atoms, and copies bond orders between the arrays BondOrders and BondKinds. A bond is stored at
 * both its ends, so searching the slots of one atom is enough to test a connection.
 * Bond_transfer_i saves the orders and Bond_transfer_ii writes them back, so the second is useful
 * only after the first.
 */
#include "Basefunc.h"

#include "BasefuncFlood.h"

#include <vector>

namespace PropertyEngine {

namespace {

size_t SlotOfGraph(int s) { return static_cast<size_t>(s); }

bool IsSp2Carbon(AtomRecord const& a) { return a.AtomType == 5 || a.AtomType == 6; }

}  // namespace

int16_t CBaseFunc::Number_of_bonds_in_molecule(int16_t molecule) const
{
    // Each bond is counted at its lower-numbered end: the bond 3-7 counts at atom 3 and is skipped
    // at atom 7.
    int16_t count = 0;
    for (int a = FirstAtom(molecule); a <= LastAtom(molecule); ++a) {
        AtomRecord const& atom = Atom(a);
        for (int s = 1; s <= atom.NeighbourCount; ++s)
            if (atom.Neighbours[SlotOfGraph(s)] > a)
                ++count;
    }
    return count;
}

// Counts start and the atoms reached from it, leaving them marked. Old marks are not cleared, and
// beyond the first level they stop the walk; start 0 gives a count of 0.
void CBaseFunc::Cross_over_graph(int16_t start, int16_t& count)
{
    count = 0;
    if (start == 0)
        return;
    count = 1;
    Atom(start).Mark = 1;
    // The first level is taken whole, marked or not; later levels only enter unmarked atoms.
    std::vector<int16_t> level;
    AtomRecord const& first = Atom(start);
    for (int s = 1; s <= first.NeighbourCount; ++s) {
        int16_t const n = first.Neighbours[SlotOfGraph(s)];
        Atom(n).Mark = 1;
        ++count;
        level.push_back(n);
    }
    FloodUnmarked(*this, level, count);
}

bool CBaseFunc::Are_connected(int16_t a, int16_t b) const
{
    AtomRecord const& atom = Atom(a);
    for (int s = 1; s <= atom.NeighbourCount; ++s)
        if (atom.Neighbours[SlotOfGraph(s)] == b)
            return true;
    return false;
}

// Looks for a five-membered ring N-A-x-y-B whose four carbons are all sp2: A and B sit on the
// nitrogen, and x and y must be bonded to each other. The element of n is not tested, so the
// caller must pass a nitrogen.
bool CBaseFunc::Pyrrol_nitrogen(int16_t n) const
{
    AtomRecord const& nitrogen = Atom(n);
    int slotA = 0;
    for (int s = 1; s <= nitrogen.NeighbourCount && slotA == 0; ++s)
        if (IsSp2Carbon(Atom(nitrogen.Neighbours[SlotOfGraph(s)])))
            slotA = s;
    if (slotA == 0)
        return false;
    int16_t b = 0;
    for (int s = slotA + 1; s <= nitrogen.NeighbourCount; ++s)
        if (IsSp2Carbon(Atom(nitrogen.Neighbours[SlotOfGraph(s)])))
            b = nitrogen.Neighbours[SlotOfGraph(s)];
    if (b == 0)
        return false;
    AtomRecord const& atomA = Atom(nitrogen.Neighbours[SlotOfGraph(slotA)]);
    AtomRecord const& atomB = Atom(b);
    for (int s = 1; s <= atomA.NeighbourCount; ++s) {
        int16_t const x = atomA.Neighbours[SlotOfGraph(s)];
        if (!IsSp2Carbon(Atom(x)))
            continue;
        for (int t = 1; t <= atomB.NeighbourCount; ++t) {
            int16_t const y = atomB.Neighbours[SlotOfGraph(t)];
            if (IsSp2Carbon(Atom(y)) && Are_connected(y, x))
                return true;
        }
    }
    return false;
}

// Reads BondKinds, so the result depends on what was last stored there, not on BondOrders.
int16_t CBaseFunc::Double_bond_o_is_connected(int16_t a) const
{
    AtomRecord const& atom = Atom(a);
    int16_t count = 0;
    for (int s = 1; s <= atom.NeighbourCount; ++s)
        if (Atom(atom.Neighbours[SlotOfGraph(s)]).Label == "O" && atom.BondKinds[SlotOfGraph(s)] == 2)
            ++count;
    return count;
}

void CBaseFunc::Bond_transfer_i(int16_t molecule)
{
    for (int a = FirstAtom(molecule); a <= LastAtom(molecule); ++a) {
        AtomRecord& atom = Atom(a);
        for (int s = 1; s <= atom.NeighbourCount; ++s)
            atom.BondKinds[SlotOfGraph(s)] = atom.BondOrders[SlotOfGraph(s)];
    }
}

// Overwrites the current orders, so changes made to BondOrders since Bond_transfer_i are lost.
void CBaseFunc::Bond_transfer_ii(int16_t molecule)
{
    for (int a = FirstAtom(molecule); a <= LastAtom(molecule); ++a) {
        AtomRecord& atom = Atom(a);
        for (int s = 1; s <= atom.NeighbourCount; ++s)
            atom.BondOrders[SlotOfGraph(s)] = atom.BondKinds[SlotOfGraph(s)];
    }
}

// Only a double-bonded neighbour that the SMILES walk has already visited can pass, so the answer
// depends on how far that walk has come.
bool CBaseFunc::Connected_chiral_atom(int16_t a) const
{
    AtomRecord const& atom = Atom(a);
    for (int s = 1; s <= atom.NeighbourCount; ++s) {
        if (atom.BondOrders[SlotOfGraph(s)] != 2)
            continue;
        AtomRecord const& n = Atom(atom.Neighbours[SlotOfGraph(s)]);
        if (n.SmilesVisited == 1 && (n.Chirality == 6 || n.Chirality == 7))
            return true;
    }
    return false;
}

void CBaseFunc::Canonic_renumbering(int16_t) { }

}  // namespace PropertyEngine

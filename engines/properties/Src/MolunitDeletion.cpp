// Removing hydrogens or whole molecules from the container while keeping every molecule one
// contiguous range of slots.

#include "Molunit.h"

#include <vector>

namespace PropertyEngine {

namespace {

size_t SlotOfDeletion(int s) { return static_cast<size_t>(s); }

// Any element number except 0 and 1 counts as heavy, negative numbers included.
bool Heavy(AtomRecord const& a) { return a.Element < 0 || a.Element > 1; }

}  // namespace

// Copies an atom into another slot and redirects its neighbours' entries from the old index to the
// new one, so the bonds follow it. The target is overwritten and must therefore be free; the
// source is only marked with type 0.
void CMolUnit::Shift_of_atom(int16_t from, int16_t to)
{
    AtomRecord& moved = Atom(to);
    moved = Atom(from);
    for (int s = 1; s <= moved.NeighbourCount; ++s) {
        int16_t const p = moved.Neighbours[SlotOfDeletion(s)];
        if (p < 1)
            continue;
        AtomRecord& n = Atom(p);
        for (int t = 1; t <= n.NeighbourCount; ++t)
            if (n.Neighbours[SlotOfDeletion(t)] == from)
                n.Neighbours[SlotOfDeletion(t)] = to;
    }
    Atom(from).AtomType = 0;
}

// Returns the number of hydrogens removed, or 0 if the molecule does not exist, has no hydrogen or
// has no heavy atom, so H2 stays intact. The passes build on each other: unlink the hydrogens,
// compact the neighbour lists, close the gaps between atoms, then release the freed slots.
int16_t CMolUnit::Deletehydrogens(int16_t m)
{
    if (m < 1 || m > NumberOfMolecules)
        return 0;
    int16_t const first = FirstAtom(m);
    int16_t const last = LastAtom(m);
    bool anyHeavy = false;
    for (int16_t i = first; i <= last && !anyHeavy; ++i)
        anyHeavy = Heavy(Atom(i));
    if (!anyHeavy)
        return 0;

    // Dead slots are tracked here rather than read back from AtomType, so that a heavy atom
    // whose type is still 0 is never taken for a gap.
    std::vector<bool> dead(SlotOfDeletion(last - first + 1), false);
    // Takes an atom index and not an offset: with first at 10, atom 12 reads flag 2.
    auto isDead = [&](int i) { return dead[SlotOfDeletion(i - first)]; };
    int16_t d = 0;
    for (int16_t i = first; i <= last; ++i) {
        AtomRecord& h = Atom(i);
        if (h.Element != 1)
            continue;
        ++d;
        // A bridging hydrogen is dropped from every neighbour's list, not only the first one's.
        for (int s = 1; s <= h.NeighbourCount; ++s) {
            int16_t const p = h.Neighbours[SlotOfDeletion(s)];
            if (p < 1)
                continue;
            AtomRecord& n = Atom(p);
            for (int t = 1; t <= n.NeighbourCount; ++t) {
                if (n.Neighbours[SlotOfDeletion(t)] == i) {
                    // Only zeroed here, which keeps the positions in the list stable while further
                    // hydrogens are unlinked; the next pass closes the holes.
                    n.Neighbours[SlotOfDeletion(t)] = 0;
                    n.BondOrders[SlotOfDeletion(t)] = 0;
                    if (h.NeighbourCount == 1)
                        break;
                }
            }
        }
        h.AtomType = 0;
        dead[SlotOfDeletion(i - first)] = true;
    }
    if (d == 0)
        return 0;

    for (int16_t i = first; i <= last; ++i) {
        if (isDead(i))
            continue;
        AtomRecord& a = Atom(i);
        int16_t kept = 0;
        // Neighbours 7, 0, 9 become 7, 9 with a count of 2. Order and kind must move along with
        // the neighbour, or they would describe another bond. Since kept never passes s, no unread
        // entry is overwritten.
        for (int s = 1; s <= a.NeighbourCount; ++s) {
            if (a.Neighbours[SlotOfDeletion(s)] > 0) {
                ++kept;
                a.Neighbours[SlotOfDeletion(kept)] = a.Neighbours[SlotOfDeletion(s)];
                a.BondOrders[SlotOfDeletion(kept)] = a.BondOrders[SlotOfDeletion(s)];
                a.BondKinds[SlotOfDeletion(kept)] = a.BondKinds[SlotOfDeletion(s)];
            }
        }
        a.NeighbourCount = kept;
    }

    // Fills each gap with the next living atom, which preserves the atom order. For C H H O in
    // slots 1 to 4, O moves from 4 to 2 and slot 4 becomes a gap; at slot 3 no living atom follows
    // and the loop ends.
    for (int16_t i = first; i <= last; ++i) {
        if (!isDead(i))
            continue;
        int16_t k = static_cast<int16_t>(i + 1);
        while (k <= last && isDead(k))
            ++k;
        if (k > last)
            break;
        Shift_of_atom(k, i);
        dead[SlotOfDeletion(i - first)] = false;
        dead[SlotOfDeletion(k - first)] = true;
    }

    if (m < NumberOfMolecules) {
        Shift_of_indexes_after_atoms_erasing(m, d);
        Delatom(d);
    } else {
        (*MoleculeEnds)[SlotOfDeletion(m)] = static_cast<int16_t>(last - d);
        Delatom(static_cast<int16_t>(NumberOfAtoms - LastAtom(m)));
    }
    return d;
}

void CMolUnit::Deleteselectedmolecule(int16_t m)
{
    if (m < 1 || m > NumberOfMolecules)
        return;
    // Both ends belong to the molecule, hence the added 1: atoms 4 to 9 give 6.
    auto const size = static_cast<int16_t>(LastAtom(m) - FirstAtom(m) + 1);
    if (m == NumberOfMolecules) {
        Delatom(size);
        --NumberOfMolecules;
    } else {
        Shift_of_indexes_after_atoms_erasing(m, size);
    }
}

}  // namespace PropertyEngine

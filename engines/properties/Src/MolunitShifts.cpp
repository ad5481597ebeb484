// Molecule ranges: every molecule is one contiguous run of atom slots. The shifts open and
// close gaps after a molecule, and the decomposition renumbers the atoms so that each connected
// structure is one molecule.

#include "Molunit.h"

#include "Common.h"
#include "Wm01.h"
#include "Wm159.h"
#include "Wm214.h"
#include "Wm44.h"

#include <utility>

namespace Molunit {

int16_t Nrcharges = 0;
int16_t Errcode = 0;

void init()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    Wm01::init();
    Basefunc::init();
    Wm159::init();
    Common::init();
    Wm44::init();
    Wm214::init();
}

void fini() { }

}  // namespace Molunit

namespace PropertyEngine {

namespace {

size_t SlotOfShifts(int s) { return static_cast<size_t>(s); }

// Copies the record of slot from over slot to, its neighbours moving with it by the same offset.
void MoveRecord(CMolUnit& m, int from, int to)
{
    AtomRecord& target = m.Atom(to);
    target = m.Atom(from);
    int16_t const offset = static_cast<int16_t>(to - from);
    for (int s = 1; s <= target.NeighbourCount; ++s)
        target.Neighbours[SlotOfShifts(s)] = static_cast<int16_t>(target.Neighbours[SlotOfShifts(s)] + offset);
}

void Rewire(CMolUnit& m, int16_t atom, int16_t from, int16_t to)
{
    AtomRecord const& a = m.Atom(atom);
    for (int s = 1; s <= a.NeighbourCount; ++s) {
        AtomRecord& n = m.Atom(a.Neighbours[SlotOfShifts(s)]);
        for (int t = 1; t <= n.NeighbourCount; ++t)
            if (n.Neighbours[SlotOfShifts(t)] == from)
                n.Neighbours[SlotOfShifts(t)] = to;
    }
}

}  // namespace

void CMolUnit::Shift_of_indexes_after_atoms_erasing(int16_t k, int16_t n)
{
    auto& ends = *MoleculeEnds;
    for (int a = ends[SlotOfShifts(k)] + 1; a <= ends[SlotOfShifts(NumberOfMolecules)]; ++a)
        MoveRecord(*this, a, a - n);
    if (n == ends[SlotOfShifts(k)] - ends[SlotOfShifts(k - 1)]) {
        for (int m = k + 1; m <= NumberOfMolecules; ++m)
            ends[SlotOfShifts(m - 1)] = static_cast<int16_t>(ends[SlotOfShifts(m)] - n);
        --NumberOfMolecules;
        Delatom(n);
    } else {
        for (int m = k; m <= NumberOfMolecules; ++m)
            ends[SlotOfShifts(m)] = static_cast<int16_t>(ends[SlotOfShifts(m)] - n);
    }
}

void CMolUnit::Shift_of_indexes_before_atoms_addition(int16_t k, int16_t n)
{
    auto& ends = *MoleculeEnds;
    // The tables end at 2000 atoms and 500 molecules; callers check the room first.
    if (n < 0 || n > kMaxAtoms - NumberOfAtoms || (k == 0 && NumberOfMolecules >= kMaxMolecules))
        return;
    Basefunc::Newatom_error = Newatom(n);
    for (int a = ends[SlotOfShifts(NumberOfMolecules)]; a >= ends[SlotOfShifts(k)] + 1; --a)
        MoveRecord(*this, a, a + n);
    if (k == 0) {
        for (int m = NumberOfMolecules + 1; m >= 1; --m)
            ends[SlotOfShifts(m)] = static_cast<int16_t>(ends[SlotOfShifts(m - 1)] + n);
        ++NumberOfMolecules;
    } else {
        for (int m = k + 1; m <= NumberOfMolecules; ++m)
            ends[SlotOfShifts(m)] = static_cast<int16_t>(ends[SlotOfShifts(m)] + n);
    }
}

void CMolUnit::I_th_molecule_to_1st_place(int16_t i)
{
    if (i < 1 || i > NumberOfMolecules)
        return;
    int16_t const size = static_cast<int16_t>(LastAtom(i) - LastAtom(i - 1));
    int16_t const molecules = NumberOfMolecules;
    Shift_of_indexes_before_atoms_addition(0, size);
    if (NumberOfMolecules == molecules)
        return;  // no room for the copy
    int16_t const start = LastAtom(i);
    for (int16_t s = 1; s <= size; ++s)
        MoveRecord(*this, start + s, s);
    Shift_of_indexes_after_atoms_erasing(static_cast<int16_t>(i + 1), size);
}

void CMolUnit::Replacing(int16_t a, int16_t p)
{
    if (a == p)
        return;
    std::swap((*Atoms)[SlotOfShifts(a)], (*Atoms)[SlotOfShifts(p)]);
    Rewire(*this, p, a, p);
    Rewire(*this, a, p, a);
}

void CMolUnit::Decomposition()
{
    if (NumberOfMolecules == 0)
        return;
    int16_t const total = LastAtom(NumberOfMolecules);
    NumberOfMolecules = 0;
    if (total < 1)
        return;  // molecules without atoms: nothing to split
    for (int16_t a = 1; a <= total; ++a)
        Atom(a).Mark = 0;
    auto& ends = *MoleculeEnds;
    int16_t placed = 0;
    int16_t start = 1;
    do {
        ++NumberOfMolecules;
        if (NumberOfMolecules == kMaxMolecules) {
            // The table holds no more molecules: the last one takes every atom left.
            ends[SlotOfShifts(NumberOfMolecules)] = total;
            break;
        }
        int16_t count = 0;
        Cross_over_graph(start, count);
        for (int16_t a = start; a <= total; ++a)
            if (Atom(a).Mark)
                Replacing(a, ++placed);
        ends[SlotOfShifts(NumberOfMolecules)] = placed;
        start = static_cast<int16_t>(placed + 1);
    } while (start <= total);
}

}  // namespace PropertyEngine

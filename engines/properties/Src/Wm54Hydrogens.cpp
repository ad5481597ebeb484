#include "Basefunc.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Hydrogens to the end of a molecule's atom range: the canonical code counts the leading atoms of
// a molecule as its heavy atoms.

namespace PropertyEngine {

namespace {

size_t SlotOfWm54Hydrogens(int s) { return static_cast<size_t>(s); }

int Retrieval_of_atom_for_change(CBaseFunc const& m, int16_t molecule)
{
    for (int j = m.LastAtom(molecule); j >= m.FirstAtom(molecule); --j)
        if (m.Atom(j).Element != 1)
            return j;
    return 0;
}

// Exchanges the numbers of atoms a and b: their neighbours' entries first, then the records.
void Atoms_change(CBaseFunc& m, int a, int b)
{
    std::vector<int> touched;
    for (int x : {a, b}) {
        AtomRecord const& r = m.Atom(x);
        for (int s = 1; s <= r.NeighbourCount; ++s) {
            int const n = r.Neighbours[SlotOfWm54Hydrogens(s)];
            if (std::find(touched.begin(), touched.end(), n) == touched.end())
                touched.push_back(n);
        }
    }
    for (int n : touched) {
        AtomRecord& r = m.Atom(n);
        for (int s = 1; s <= r.NeighbourCount; ++s) {
            int16_t& e = r.Neighbours[SlotOfWm54Hydrogens(s)];
            if (e == a)
                e = static_cast<int16_t>(b);
            else if (e == b)
                e = static_cast<int16_t>(a);
        }
    }
    std::swap((*m.Atoms)[SlotOfWm54Hydrogens(a)], (*m.Atoms)[SlotOfWm54Hydrogens(b)]);
}

void Arrangement_iatp_according_to_size(CBaseFunc& m, int16_t molecule)
{
    for (int i = m.FirstAtom(molecule); i <= m.LastAtom(molecule); ++i) {
        AtomRecord& r = m.Atom(i);
        for (bool exchanged = true; exchanged;) {
            exchanged = false;
            for (int k = 2; k <= r.NeighbourCount; ++k)
                if (r.Neighbours[SlotOfWm54Hydrogens(k)] < r.Neighbours[SlotOfWm54Hydrogens(k - 1)]) {
                    std::swap(r.Neighbours[SlotOfWm54Hydrogens(k)], r.Neighbours[SlotOfWm54Hydrogens(k - 1)]);
                    std::swap(r.BondOrders[SlotOfWm54Hydrogens(k)], r.BondOrders[SlotOfWm54Hydrogens(k - 1)]);
                    std::swap(r.BondKinds[SlotOfWm54Hydrogens(k)], r.BondKinds[SlotOfWm54Hydrogens(k - 1)]);
                    exchanged = true;
                }
        }
    }
}

}  // namespace

void CBaseFunc::H_atoms_in_the_end(int16_t m, bool& failed)
{
    failed = false;
    if (m < 1 || m > NumberOfMolecules || NumberOfAtoms >= kMaxAtoms) {
        failed = true;
        return;
    }
    // The spare record keeps the record count what the exchange through a third record needs.
    if (!Newatom(1)) {
        failed = true;
        return;
    }
    for (int i = FirstAtom(m); i <= LastAtom(m); ++i) {
        if (Atom(i).Element != 1)
            continue;
        int const j = Retrieval_of_atom_for_change(*this, m);
        if (i >= j)
            break;
        Atoms_change(*this, i, j);
    }
    Delatom(1);
    Arrangement_iatp_according_to_size(*this, m);
}

}  // namespace PropertyEngine

/*
 * Puts atoms and bonds straight into a container's one-based records, so a test can start from a
 * known structure without reading text. Atoms come first: AddMolecule returns the index of its
 * first atom, and callers add offsets to it to name the ends for Bond.
 */
#pragma once

// Small molecules built by hand for the engine's tests.

#include "Molunit.h"

#include <initializer_list>
#include <memory>

namespace PropertyEngine::testing {

struct AtomSpec {
    int16_t element;
    int16_t type = 0;
    char const* label = "";
};

// Both records must exist already. Neither a repeated bond nor the room left in the neighbour
// arrays is checked, so the caller has to see to both.
inline void Bond(CBaseFunc& m, int16_t a, int16_t b, int16_t order, int16_t kind)
{
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        AtomRecord& r = m.Atom(from);
        // Raising the count before using it leaves slot 0 empty and puts the first bond in slot 1.
        auto const s = static_cast<size_t>(++r.NeighbourCount);
        r.Neighbours[s] = to;
        r.BondOrders[s] = order;
        r.BondKinds[s] = kind;
    }
}

// Appends one molecule of the given atoms; bonds are added by the caller.
inline int16_t AddMolecule(CBaseFunc& m, std::initializer_list<AtomSpec> atoms)
{
    // Taken before Newatom raises the count: with 1 atom present, the next molecule starts at 2.
    int16_t const first = static_cast<int16_t>(m.NumberOfAtoms + 1);
    m.Newatom(static_cast<int16_t>(atoms.size()));
    int16_t i = first;
    for (AtomSpec const& wanted : atoms) {
        AtomRecord& r = m.Atom(i++);
        r.Element = wanted.element;
        r.AtomType = wanted.type;
        r.Label = wanted.label;
    }
    // Molecules are numbered from 1, and each entry holds the last atom's index, so 1 atom
    // followed by 12 gives ends 1 and 13.
    ++m.NumberOfMolecules;
    (*m.MoleculeEnds)[static_cast<size_t>(m.NumberOfMolecules)] = m.NumberOfAtoms;
    return first;
}

inline std::unique_ptr<CMolUnit> NewMolecule()
{
    auto m = std::make_unique<CMolUnit>();
    m->Create();
    return m;
}

// Benzene with its six hydrogens: carbons 1..6 (type 5, ring bonds of order 5 and kind 4),
// hydrogen 6 + i on carbon i.
inline int16_t AddBenzene(CBaseFunc& m)
{
    int16_t const c = AddMolecule(m,
                                  {{6, 5, "C"},
                                   {6, 5, "C"},
                                   {6, 5, "C"},
                                   {6, 5, "C"},
                                   {6, 5, "C"},
                                   {6, 5, "C"},
                                   {1, 4, "H"},
                                   {1, 4, "H"},
                                   {1, 4, "H"},
                                   {1, 4, "H"},
                                   {1, 4, "H"},
                                   {1, 4, "H"}});
    for (int16_t i = 0; i < 6; ++i) {
        // The remainder closes the ring: i = 5 bonds c + 5 back to c.
        Bond(m, static_cast<int16_t>(c + i), static_cast<int16_t>(c + (i + 1) % 6), 5, 4);
        Bond(m, static_cast<int16_t>(c + i), static_cast<int16_t>(c + 6 + i), 1, 1);
    }
    return c;
}

}  // namespace PropertyEngine::testing

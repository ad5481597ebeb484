// Fragment descriptors of the Broto logP method.

#include "Wm116f.h"

#include "Wm01.h"
#include "Wm116c.h"
#include "Wm159.h"
#include "Wm192Shell.h"

#include <algorithm>

namespace Wm116f {

using PropertyEngine::AtomRecord;
using PropertyEngine::CBaseFunc;

namespace {

constexpr int16_t kHydrogenTypeOf116f = 4;

size_t SlotOfWm116f(int s) { return static_cast<size_t>(s); }

// Hydrogen is told by its atom type, not by its element number.
bool Heavy(CBaseFunc const& m, int16_t atom) { return m.Atom(atom).AtomType != kHydrogenTypeOf116f; }

void AppendCapped(std::string& text, std::string const& more, size_t capacity)
{
    text = Wm01::Capped(text + more, capacity);
}

// A carbon neighbour: the bond joining it to the atom, then its other heavy bonds, largest first.
std::string CarbonTerm(CBaseFunc const& m, int16_t atom, int16_t carbon)
{
    // For the ester oxygen of methyl acetate, the carbonyl carbon is joined by a single bond and
    // has =O and -CH3 besides, which gives "1(C21)".
    AtomRecord const& c = m.Atom(carbon);
    int16_t joining = 0;
    Codes codes{};
    int16_t n = 0;
    for (int s = 1; s <= c.NeighbourCount; ++s) {
        int16_t const y = c.Neighbours[SlotOfWm116f(s)];
        if (y == atom)
            joining = c.BondKinds[SlotOfWm116f(s)];
        else if (Heavy(m, y))
            codes[SlotOfWm116f(++n)] = c.BondKinds[SlotOfWm116f(s)];
    }
    // Sorting makes the term independent of the order in which the carbon lists its neighbours.
    Shel2(n, codes);
    std::string term = Wm01::Capped(std::to_string(joining), 2) + "(C";
    for (int s = 1; s <= n; ++s)
        AppendCapped(term, Wm01::Capped(std::to_string(codes[SlotOfWm116f(s)]), 1), kTermCapacity);
    AppendCapped(term, ")", kTermCapacity);
    return term;
}

// Any other neighbour is told only by the atom's own bond to it.
std::string OtherTerm(int16_t code)
{
    // Code 4 has no case and gives an empty term, which adds nothing to the descriptor; ring bonds
    // must already have been turned from 4 to 5 by the Broto refinement.
    switch (code) {
    case 1:
    case 2:
    case 3:
        return std::to_string(code) + "(Z)";
    case 5:
        return "5(Z5)";
    case 6:
        return "6(Z)";
    default:
        return {};
    }
}

}  // namespace

// A carbon is described by its own heavy bonds alone, largest first: the middle carbon of acetone
// gives "C 211". Any other element gets one term per heavy neighbour, so the nitrogen of
// nitromethane gives "N 6(Z)6(Z)1(C)". Hydrogens are left out, and text beyond the capacity is
// cut.
std::string Broto_descriptor(CBaseFunc const& molecule, int16_t atom)
{
    AtomRecord const& a = molecule.Atom(atom);
    int const count = std::min<int>(a.NeighbourCount, PropertyEngine::kMaxNeighbours);
    int16_t const element = Wm116c::Element_of(molecule, atom);
    if (element == 6) {
        Codes codes{};
        int16_t n = 0;
        for (int s = 1; s <= count; ++s)
            if (Heavy(molecule, a.Neighbours[SlotOfWm116f(s)]))
                codes[SlotOfWm116f(++n)] = a.BondKinds[SlotOfWm116f(s)];
        Shel2(n, codes);
        std::string descriptor = "C ";
        for (int s = 1; s <= n; ++s)
            AppendCapped(descriptor, std::to_string(codes[SlotOfWm116f(s)]), kDescriptorCapacity);
        return descriptor;
    }
    Terms terms;
    int16_t n = 0;
    for (int s = 1; s <= count; ++s) {
        int16_t const x = a.Neighbours[SlotOfWm116f(s)];
        if (!Heavy(molecule, x))
            continue;
        terms[SlotOfWm116f(++n)] = Wm116c::Element_of(molecule, x) == 6 ? CarbonTerm(molecule, atom, x)
                                                                        : OtherTerm(a.BondKinds[SlotOfWm116f(s)]);
    }
    // Terms must be sorted before they are joined, since the descriptor is cut from the right and
    // equal surroundings have to give equal text.
    Shel2str(n, terms);
    std::string descriptor = Wm116c::Padded_symbol(element);
    for (int s = 1; s <= n; ++s)
        AppendCapped(descriptor, terms[SlotOfWm116f(s)], kDescriptorCapacity);
    return descriptor;
}

// Sorts positions 1 to n in descending order; callers fill from position 1 and leave position 0
// unused.
void Shel2(int16_t n, Codes& a)
{
    Wm192::Shell<Wm192::Order::descending>(n, a, [](size_t, size_t) {});
}

void Shel2str(int16_t n, Terms& a)
{
    Wm192::Shell<Wm192::Order::descending>(n, a, [](size_t, size_t) {});
}

// The coders' module starts the same modules.
void init() { Wm116c::init(); }

void fini() { }

}  // namespace Wm116f

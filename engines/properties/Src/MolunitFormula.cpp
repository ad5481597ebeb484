// Per-molecule summaries: the net charge the atom types imply, the weight and the sum formula.

#include "Molunit.h"

#include "Wm01.h"
#include "Wm159.h"

#include <algorithm>
#include <utility>

namespace Molunit {

// Shared working table that Sum_formula fills and sorts on each call, so such calls must not
// overlap between threads. Slot 0 is not used.
std::array<int16_t, 105> Index_for_mark{};

}  // namespace Molunit

namespace PropertyEngine {

namespace {

constexpr size_t kFormulaCapacity = 40;

// Guards the index into Atom_inf; element 0 passes, so callers that want real elements only must
// exclude it themselves.
bool KnownElement(int e) { return e >= 0 && e <= Wm159::kLastElement; }

std::string const& SymbolOf(int16_t element) { return Wm159::Atom_inf[static_cast<size_t>(element)].Element_symbol; }

}  // namespace

// Derives the charge from the atom types alone and ignores PartialCharge: two atoms of type 14 and
// one of type 42 give 1. An unknown molecule gives 0, just like a neutral one.
int16_t CMolUnit::Charge_of_molecule(int16_t k) const
{
    int16_t charge = 0;
    if (k < 1 || k > NumberOfMolecules)
        return charge;
    for (int16_t i = FirstAtom(k); i <= LastAtom(k); ++i) {
        switch (Atom(i).AtomType) {
        case 14:
        case 37:
        case 39:
        case 41:
        case 44:
        case 45:
            ++charge;
            break;
        case 42:
            --charge;
            break;
        default:
            break;
        }
    }
    return charge;
}

double CMolUnit::Mol_weight(int16_t k) const
{
    double weight = 0.0;
    if (k < 1 || k > NumberOfMolecules)
        return weight;
    for (int16_t i = FirstAtom(k); i <= LastAtom(k); ++i) {
        int16_t const e = Atom(i).Element;
        // An element outside the table adds nothing, so the weight then covers only the remaining
        // atoms.
        if (KnownElement(e))
            weight += Wm159::Atom_inf[static_cast<size_t>(e)].Atomic_mass;
    }
    return weight;
}

// Shell sort of the slots from 1 to count by element symbol, not by element number. The gap halves
// down to 1, so 8 entries use gaps 4, 2 and 1. The limit on count keeps j + gap inside the table.
void CMolUnit::Shell2_atom_labels(int16_t n)
{
    auto& index = Molunit::Index_for_mark;
    int const count = std::min<int>(n, static_cast<int>(index.size()) - 1);
    for (int gap = count / 2; gap >= 1; gap /= 2) {
        for (int i = 1; i <= count - gap; ++i) {
            for (int j = i; j > 0 && SymbolOf(index[j + gap]) < SymbolOf(index[j]); j -= gap)
                std::swap(index[j], index[j + gap]);
        }
    }
}

std::string CMolUnit::Sum_formula(int16_t k)
{
    // Each slot needs a valid element number before the sort, which reads the symbols through this
    // table.
    for (int16_t e = 1; e <= Wm159::kLastElement; ++e)
        Molunit::Index_for_mark[static_cast<size_t>(e)] = e;
    Shell2_atom_labels(Wm159::kLastElement);

    std::array<int, Wm159::kLastElement + 1> count{};
    int dummies = 0, lonePairs = 0, markers = 0;
    bool const known = k >= 1 && k <= NumberOfMolecules;
    // For an unknown molecule the condition fails before LastAtom is called; the counts stay 0 and
    // the result is empty.
    for (int16_t i = known ? FirstAtom(k) : 1; known && i <= LastAtom(k); ++i) {
        AtomRecord const& atom = Atom(i);
        if (atom.Element > 0 && KnownElement(atom.Element))
            ++count[static_cast<size_t>(atom.Element)];
        else if (atom.Element == 0 && atom.AtomType == 15)
            ++dummies;
        else if (atom.Element == 0 && atom.AtomType == 34)
            ++lonePairs;
        else if (atom.Element == 0 && atom.AtomType == 35)
            ++markers;
    }

    std::string text;
    auto add = [&text](std::string const& piece) { text = Wm01::Capped(text + piece, kFormulaCapacity); };
    // Carbon and hydrogen come first, the other elements follow by symbol. Counts of 2 C, 6 H and
    // 1 O give "C2 H6 O1"; a count of 1 is written out.
    if (count[6] > 0)
        add(SymbolOf(6) + std::to_string(count[6]) + " ");
    if (count[1] > 0)
        add(SymbolOf(1) + std::to_string(count[1]));
    // Walks the ranks of the sorted table, so r is a position and e the element found there; 1 and
    // 6 are skipped because they are already written.
    for (int16_t r = 1; r <= Wm159::kLastElement; ++r) {
        int16_t const e = Molunit::Index_for_mark[static_cast<size_t>(r)];
        if (e != 1 && e != 6 && count[static_cast<size_t>(e)] > 0)
            add(" " + SymbolOf(e) + std::to_string(count[static_cast<size_t>(e)]));
    }
    if (dummies > 0)
        add(" Du" + std::to_string(dummies));
    if (lonePairs > 0)
        add(" LP" + std::to_string(lonePairs));
    if (markers > 0)
        add(" ~" + std::to_string(markers));
    return text;
}

}  // namespace PropertyEngine

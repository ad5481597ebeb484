#pragma once

// Atom codes of the atom-contribution logP and refractivity methods, and the working bond codes
// they are made from. A code is the atom's element head followed by one two-character part per
// neighbour (a bond digit and a class character), looked up by exact text in the contribution
// table.
//
// Working bond codes (BondKinds): 1 single, 2 double, 3 triple, 4 aromatic, 5 aromatic at the
// ring atom that gives two electrons to its ring, 6 the N=O bond of a nitro group. They are
// rebuilt from the bond types (BondOrders) before every run: the refinement, then the nitro
// marking, then the ring perception (which writes 4 and 5), then the coders, which read the
// working codes only.

#include "Basefunc.h"

#include <array>
#include <cstdint>
#include <string>

namespace Wm116c {

inline constexpr size_t kCodeCapacity = 10;
inline constexpr size_t kPartCapacity = 2;

using Parts = std::array<std::string, PropertyEngine::kMaxNeighbours + 1>;  // parts 1..8

// Rewrites every working bond code of molecule k from its bond type: type 4 gives 1, type 5
// gives 4, any other type is copied.
void Refinement_connectivity_matrix(PropertyEngine::CBaseFunc& molecule, int16_t k);
// Code 6 on both atoms of each N=O bond of a nitrogen with three neighbours whose bond types add
// up to 5; a nitro group drawn with separated charges is left alone.
void No2_groups(PropertyEngine::CBaseFunc& molecule, int16_t k);
// Code 4 becomes 5 throughout molecule k, as the fragment descriptors expect.
void Refinement_connectivity_matrix_for_broto(PropertyEngine::CBaseFunc& molecule, int16_t k);

// Sorts parts 1..n ascending by character codes, a proper prefix first.
void Chain_sequence(int16_t n, Parts& parts);
// Oxidation number of a carbon from its bonds to N, O, F, P, S, Cl, Br and I (one to three
// aromatic bonds to them count 2, 3 or 4); 0 for any other element.
int16_t Oxnumber(PropertyEngine::CBaseFunc const& molecule, int16_t k, int16_t atom);

// The coders. k is passed on to Oxnumber only; the atom's element picks the coder.
std::string Kodc(PropertyEngine::CBaseFunc const& molecule, int16_t k, int16_t atom);
std::string Kodn(PropertyEngine::CBaseFunc const& molecule, int16_t k, int16_t atom);
std::string Kodo(PropertyEngine::CBaseFunc const& molecule, int16_t k, int16_t atom);
// Hydrogen and the halogens, coded by the atom they are bound to (the first neighbour).
std::string Code_hal_and_hydrogen(PropertyEngine::CBaseFunc const& molecule, int16_t k, int16_t atom);
std::string Kodp(PropertyEngine::CBaseFunc const& molecule, int16_t k, int16_t atom);
std::string Kods(PropertyEngine::CBaseFunc const& molecule, int16_t k, int16_t atom);
std::string Kodse(PropertyEngine::CBaseFunc const& molecule, int16_t k, int16_t atom);

// Element number of an atom as its atom type names it in the atom-type table (0 for a type
// outside the table).
int16_t Element_of(PropertyEngine::CBaseFunc const& molecule, int16_t atom);
// The element's symbol padded with a blank to two characters ("C ", "Cl").
std::string Padded_symbol(int16_t element);

void init();
void fini();

}  // namespace Wm116c

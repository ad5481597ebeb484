#pragma once

// Formula and molecular weight of a structure from its canonical code alone.

#include "Basefunc.h"

#include <array>
#include <cstdint>
#include <string>

namespace Wm266 {

// Atomic numbers in the order of their symbols (positions 1..104) after Shell2_atom_labels.
extern std::array<int16_t, 105> Index_for_mark;

// Carbon, hydrogen, then the other elements by symbol, separated by blanks, no count for one
// atom; at most 255 characters.
std::string Summaryformulafromcode(PropertyEngine::CanonicalCode const& code);
double Molweightfromcode(PropertyEngine::CanonicalCode const& code);
void Fill_of_array_sumar_2(int16_t mode, PropertyEngine::CanonicalCode const& code);
int16_t Number_of_atoms_with_atom_number_from_code(int16_t mode, int16_t number,
                                                   PropertyEngine::CanonicalCode const& code);
void Shell2_atom_labels(int16_t n);
// The same sort of positions 1..n of any such index (Wm262 keeps one of its own).
void Shell2_atom_labels(std::array<int16_t, 105>& index, int16_t n);
void init();

}  // namespace Wm266

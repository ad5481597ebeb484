#pragma once

// Element-count tables of a formula, indexed by atomic number 1..104, and the reading of a
// formula typed as text.

#include <array>
#include <cstdint>
#include <string>

namespace Wm262 {

// Counts of the last canonical code read by the measured-value database.
extern std::array<int16_t, 105> Summary_from_database_code;
// Counts of the last formula text decomposed.
extern std::array<int16_t, 105> Summary_from_new_code;
// Atomic numbers in the order of their symbols (positions 1..104) after Shell2_atom_labels.
extern std::array<int16_t, 105> Index_for_mark;

// Counts the elements of a typed formula ("C2 H5 Cl") into Summary_from_new_code and rewrites
// it as carbon, hydrogen, then the others by symbol, each with its count, separated by blanks
// ("C2 H5 Cl1"). A character other than a letter, digit or blank, or a symbol of no element,
// sets error; an element total that would pass 254 ends the reading there without one.
void Decomposition_and_adaptation_of_molecular_formula_as_string(std::string& formula, bool& error);
// The lowest atomic number whose symbol is exactly this one (letter case counts); 0 for none.
int16_t Atom_number(std::string const& symbol);
// Sorts positions 1..n of Index_for_mark by their elements' symbols.
void Shell2_atom_labels(int16_t n);
void init();

}  // namespace Wm262

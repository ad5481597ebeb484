#pragma once

// The engine's element table (rows 0 to 104, row 0 the lone-pair pseudo element) and the
// lookups from symbol to element number and from number to name.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Wm159 {

struct AtomInformation {
    static constexpr size_t kSymbolCapacity = 2;

    int16_t Electronegativity = 0;  // Pauling value in tenths, 0 when unknown
    std::array<int32_t, 4> Covalent_radius{};  // by bond order 1..3, thousandths of an Angstrom
    double Atomic_mass = 0.0;
    std::string Element_symbol;  // usual capitalisation ("C", "Cl")
};

constexpr int kLastElement = 104;

extern std::array<AtomInformation, kLastElement + 1> Atom_inf;

// Symbol of element 0..104 as the table stores it; the atom-type table takes its generic labels
// from here as well, so both stay one list.
std::string_view Standard_symbol(int number);

void Atominfsetup();

// Element number 1..104 of a symbol compared without regard to case ("CAR" and "NAR", the
// aromatic type labels, count as carbon and nitrogen); 0 when nothing matches.
int16_t Atomnumber(std::string symbol);
// The same for a symbol as SMILES writes it: one letter may be lower case, two letters must be
// written as in the table.
int16_t Atomnumbersmiles(std::string symbol);
// English name of element 1..104, "Noname" for 0, empty for any other number.
std::string Atom_name(int16_t number);

void init();
void fini();

}  // namespace Wm159

#pragma once

// Per-type constants of atom typing and hydrogen placement (indexed by atom type 1..192) and the
// largest neighbour count per element (1..100).

#include <array>
#include <cstdint>

#include "EngineSet.h"

namespace Wm214 {

constexpr int kLastType = 192;
constexpr int kLastElement = 100;

extern std::array<double, kLastType + 1> H_x_bond;  // Angstrom to a hydrogen on the type
extern std::array<double, kLastType + 1> H_x_y_angle;  // degrees; 0 where there is no angle
extern std::array<int16_t, kLastType + 1> Max_bnd;  // neighbours of a saturated atom
extern std::array<int16_t, kLastType + 1> Max_n_bond;  // most connections the type may keep
extern std::array<int16_t, kLastType + 1> Hyb;  // default hybridization code
extern std::array<int16_t, kLastElement + 1> Max_bond_from_atom_with_atom_number;
extern PropertyEngine::EngineSet Set_of_positive_charged_atoms;
extern PropertyEngine::EngineSet Set_of_negative_charged_atoms;

void Initconstwm214();

void init();
void fini();

}  // namespace Wm214

#pragma once

// Work area of the ring and geometry steps of atom typing: the path of the planar-cycle search,
// the planar cycles found, the four-atom pattern and the molecule's hydrogen count.

#include <array>
#include <cstdint>
#include <string>

namespace Wm22 {

inline constexpr int kMaxPlanarCycles = 100;
inline constexpr int kMaxCycleAtoms = 30;

extern std::array<int16_t, 33> At;  // path atoms 1..32
extern int16_t Number_of_cycles;  // 0..100; entries 1..Number_of_cycles below are meaningful
extern std::array<bool, kMaxPlanarCycles + 1> Cycle_is_aromatic;
extern std::array<int16_t, kMaxPlanarCycles + 1> Number_of_atoms_in_cycle;
extern std::array<std::array<int16_t, kMaxCycleAtoms + 1>, kMaxPlanarCycles + 1> Atoms_in_cycle;
extern int16_t At_1, At_2, At_3, At_4;
extern int16_t Hydrogens;
extern std::string Refcod;  // at most 8 characters
extern std::string Charge_of_molecule;  // at most 10 characters

// Runs once; later calls do nothing.
void init();
void fini();

}  // namespace Wm22

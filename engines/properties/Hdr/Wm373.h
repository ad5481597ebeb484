#pragma once

// Thermodynamic values of one molecule by Joback's group contributions (the normal boiling
// point also by Stein's modification): group codes of the atoms, their sums over the group table
// and the equations that turn the sums into values in the calculated-property record.

#include "Molunit.h"

#include <array>
#include <cstdint>
#include <string>

namespace Wm373 {

using PropertyEngine::CBaseFunc;
using PropertyEngine::CMolUnit;

// The code of an atom that has none.
inline constexpr char const* kNoCode = "XXXXXXXXXXXX";
inline constexpr size_t kCodeCapacity = 20;  // of the code under construction
inline constexpr size_t kGroupCodeLength = 12;  // of a returned code
inline constexpr size_t kNeighbourCodeCapacity = 2;

// Working texts of the coders: the code under construction and the neighbour codes 1 to 8.
extern std::string Code;
extern std::array<std::string, PropertyEngine::kMaxNeighbours + 1> Codex;

// Predicates over atom `atom` of component k. Hydrogen is engine atom type 4.
bool Atom_in_cycle(CBaseFunc const& m, int16_t k, int16_t atom);
bool Atom_is_in_hydroxy_group(CBaseFunc const& m, int16_t k, int16_t atom);
bool Atom_is_in_tiol_group(CBaseFunc const& m, int16_t k, int16_t atom);
int16_t Number_of_connected_hydrogens(CBaseFunc const& m, int16_t k, int16_t atom);
bool Atom_is_aromatic(CBaseFunc const& m, int16_t k, int16_t atom);
bool Carbon_is_in_carbonyl_group(CBaseFunc const& m, int16_t k, int16_t atom, int16_t& oxygen);
int16_t Nitroso_group_is_connected(CBaseFunc const& m, int16_t k, int16_t atom, int16_t& nitrogen);
int16_t Hydroxy_group_is_connected(CBaseFunc const& m, int16_t k, int16_t atom, int16_t& oxygen);

// Puts neighbour codes 1 to n in ascending character order.
void Chain_sequence(int16_t n, std::array<std::string, PropertyEngine::kMaxNeighbours + 1>& codes);

// One-atom coders of the second pass.
std::string Code_c(CBaseFunc const& m, int16_t k, int16_t atom);
std::string Code_n(CBaseFunc const& m, int16_t k, int16_t atom);
std::string Code_o(CBaseFunc const& m, int16_t k, int16_t atom);
std::string Code_p(CBaseFunc const& m, int16_t k, int16_t atom);
std::string Code_si(CBaseFunc const& m, int16_t k, int16_t atom);
std::string Code_halogens(CBaseFunc const& m, int16_t k, int16_t atom);
std::string Code_others(CBaseFunc const& m, int16_t k, int16_t atom);

// Multi-atom recognisers of the first pass: the code of the group the atom heads, or kNoCode;
// they mark (AtomRecord::Mark) the atoms the group covers.
std::string Fragment_c(CBaseFunc& m, int16_t k, int16_t atom);
std::string Fragment_n(CBaseFunc& m, int16_t k, int16_t atom);
std::string Fragment_o(CBaseFunc& m, int16_t k, int16_t atom);
std::string Fragment_p(CBaseFunc& m, int16_t k, int16_t atom);
std::string Fragment_s(CBaseFunc& m, int16_t k, int16_t atom);

// Codes every atom of component k, sums the groups' increments and, when every second-pass code
// was found (status 0; 2 otherwise), computes the estimates.
void Summ_joback_fragments(CBaseFunc& m, int16_t k, int16_t& status);

// The estimation of component k: result 0 done, 1 more than 100 atoms (nothing changed), 2 the
// ring perception failed (the estimates still run), 3 a group is missing from the table.
void Therm_data_estimation(CMolUnit& molecule, int16_t k, int16_t& result);

inline constexpr int kMaxAtomsForEstimation = 100;

void init();

}  // namespace Wm373

#pragma once

// Element-count tables of a formula, indexed by atomic number 1..104.

#include <array>
#include <cstdint>

namespace Wm262 {

// Counts of the last canonical code read by the measured-value database.
extern std::array<int16_t, 105> Summary_from_database_code;
extern std::array<int16_t, 105> Summary_from_new_code;
void init();

}  // namespace Wm262

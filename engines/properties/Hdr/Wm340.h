#pragma once

// Henry's law constant. The bond-contribution method's working tables: a contribution per bond
// kind, the corrections and the standard errors of the compound classes, all in units of the
// decimal logarithm of the dimensionless water-to-air partition coefficient.

#include <array>
#include <cstdint>
#include <string>

namespace Wm340 {

constexpr int Number_of_bond_kinds = 73;
constexpr int Number_of_corrections = 15;
constexpr int Number_of_classes = 31;
constexpr size_t Bond_code_capacity = 7;

// Code: first atom (3 characters, blank-padded), bond order digit, second atom (3 characters).
// Blanks are significant.
struct Bond_contribution {
    std::string Code;
    double Value = 0.0;
};

// Rows 1 to n, entry 0 unused.
using Bond_contribution_table = std::array<Bond_contribution, Number_of_bond_kinds + 1>;
using Correction_table = std::array<double, Number_of_corrections + 1>;
using Class_error_table = std::array<double, Number_of_classes + 1>;
using Bond_count_table = std::array<int16_t, Number_of_bond_kinds + 1>;

// Allocated around each estimation and released after it; null in between.
extern Bond_contribution_table* Bond_contributions_to_lh;
extern Correction_table* Correction;
extern Class_error_table* Class_standard_error;
extern Bond_count_table* Number_of_bond;

// Writes every code and value of the three tables; leaves Number_of_bond alone. A table that
// is not allocated is skipped.
void Filling_up_data_field();

void init();

}  // namespace Wm340

#pragma once

// Henry's law constant. The bond-contribution method's working tables: a contribution per bond
// kind, the corrections and the standard errors of the compound classes, all in units of the
// decimal logarithm of the dimensionless water-to-air partition coefficient.

#include <array>
#include <cstdint>
#include <string>

namespace PropertyEngine {
class CMolUnit;
}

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

// Statuses of the two methods and of their common preparation.
enum : int16_t {
    Status_computed = 0,
    Status_too_many_atoms = 1,  // more than Max_atoms atoms, hydrogens included
    Status_not_usable = 2,  // the method has no value for a part of the molecule, or the rings fail
    Status_polar_groups = 3,  // the regression counts more than one polar group
};
constexpr int Max_atoms = 100;

// Method codes of Calculation_henry_constant.
enum : int16_t { Method_bond_contribution = 0, Method_regression = 1 };

// Counts of the bond-contribution method's last run (the carbonyl counts are set by its
// carbonyl pass). Nothing outside the method reads them.
extern int16_t N_bond, N_cc, N_ch, N_cf, N_ccl, N_cbr, N_ci, N_co, N_c_oh, N_s_single_c_h_all, N_hydroxy_aliphat,
    N_c_single_c_all, N_c_single_h_all, N_c_single_n_all, N_n_single_h_all, N_c_hal_all, N_c_double_c, N_c_triple_c,
    N_aromatic, N_cococ, N_epoxide, N_carboxy, N_estero, N_keto, N_aldehyde;

// The estimates of molecule k, both as log(1/H) with H the dimensionless ratio of the
// concentration in air to that in water; value and error mean something only with status 0 (the
// regression then leaves value alone, the bond method holds the bonds summed before the one it
// has no value for). Both expect the molecule prepared by Calculation_henry_constant; the
// regression clears the atoms' marks.
void Syracuse_method_bond_contribution(PropertyEngine::CMolUnit& m, int16_t k, double& value, double& error,
                                       int16_t& status);
void Suzuki_method(PropertyEngine::CMolUnit& m, int16_t k, double& value, double& error, int16_t& status);

// Builds the bond tables, refuses a molecule of more than Max_atoms atoms (status 1), rewrites
// the working bond codes from the bond types, marks nitro N=O bonds, perceives the rings
// (status 2 when that fails) and runs the method; the tables are released again.
void Calculation_henry_constant(PropertyEngine::CMolUnit& m, int16_t k, int16_t method, double& value, double& error,
                                int16_t& status);

// Estimates Henry's law constant of molecule 1 by both methods in the unit chosen by
// Wm01::Unitsforhenryconstant, stores them in entries 7 and 8 of Wm01::Physchem_properties and
// appends the report block to output. Wm01::Ferror is 2 when the molecule is too large.
void Physchem_henry_constant_calculation(PropertyEngine::CMolUnit& m, char* output);

void fini();

}  // namespace Wm340

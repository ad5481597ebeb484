#pragma once

// The group table of the Joback thermodynamic estimation (with the boiling-point increments of
// Stein's modification), filled by Fch_tab::Initfchtab.

#include <cstdint>
#include <string>
#include <string_view>

namespace Wm371 {

// No-value marks, one size per column group: the estimation's thresholds lie just below them.
constexpr double kNoValueCritical = 999999.0;  // Tc, Pc, Hf, Gf and the heat-capacity terms
constexpr double kNoValueVolume = 9999.0;  // Vc
constexpr double kNoValueTemperature = 99999.0;  // Tb_stein, Tf

struct Joback_group {
    static constexpr size_t kCodeLength = 12;  // codes are padded with blanks to this length
    static constexpr size_t kNameCapacity = 30;
    static constexpr int kRows = 101;  // rows 1 to 100 (entry 0 unused); 1 to 87 are filled

    std::string Group_code;
    double Tc = 0.0;
    double Pc = 0.0;
    double Vc = 0.0;
    double Tb_stein = 0.0;
    double Tb_joback = 0.0;
    double Tf = 0.0;
    std::string Group_name;
    double Hf = 0.0;
    double Gf = 0.0;
    double Cp_a = 0.0;
    double Cp_b = 0.0;
    double Cp_c = 0.0;
    double Cp_d = 0.0;
};

extern Joback_group* Joback_data;
extern int32_t Actual_number_of_joback_groups;

// First row whose code is exactly `code` (all twelve characters), 0 when there is none.
int Joback_row(std::string_view code);

// The temperature of the thermodynamic report, in kelvin; set by the engine's start.
extern double Actual_temperature;

void init();
void fini();

// Running sums of one estimation over the groups found (the other sums accumulate in the
// calculated-property record), and the molecule's atom count, hydrogens included.
extern double Delta_t;  // critical-temperature increments
extern double Delta_p;  // critical-pressure increments
extern double A_coeff, B_coeff, C_coeff, D_coeff;  // heat-capacity polynomial terms
extern int32_t N_at;
// Corrected boiling point (Stein) of the last estimation that computed it, K.
extern double Tb;

}  // namespace Wm371

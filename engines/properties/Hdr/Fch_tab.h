#pragma once

// The contribution tables of the logP, molar-refraction and thermodynamic methods, built into
// the engine: atom contributions (Crippen and Viswanadhan sets), Broto fragments and, through
// Wm371, the Joback groups.

#include <cstdint>
#include <string>
#include <string_view>

#include "Wm01.h"

namespace PropertyEngine {

// A contribution of 1000 means the set has no value for the atom type.
struct Crippen_fragment {
    static constexpr size_t kCodeCapacity = 10;
    static constexpr int kRows = 311;  // rows 0 to 310; 1 to 304 are filled

    std::string Fragment_code;
    int16_t Type_number = 0;
    int16_t Flag = 0;
    double Mr_crippen = 0.0;
    double Mr_viswanadhan = 0.0;
    double Logp_crippen = 0.0;
    double Logp_viswanadhan = 0.0;
};

// Logp and Deviation of 1000 mean the method has no value for the fragment.
struct Broto_fragment {
    static constexpr size_t kCodeCapacity = 30;
    static constexpr int kRows = 256;  // rows 1 to 255 (entry 0 unused); 1 to 243 are filled

    std::string Fragment_code;
    int16_t Fragment_number = 0;
    int16_t Flag = 0;
    double Logp = 0.0;
    double Deviation = 0.0;
};

}  // namespace PropertyEngine

namespace Fch_tab {

constexpr double kNoValue = 1000.0;

// Fills the Broto, atom-contribution and Joback tables (allocating those still nil) and sets
// their counts; a second fill reuses the tables and writes the same content.
void Initfchtab();
// Frees the three tables and leaves their pointers nil; the counts keep their values.
void Diposefchtab();

// Row of the atom-contribution table whose code is exactly `code` (binary search over the
// sorted rows 1 to Numberfragcripp), 0 when there is none.
int Crippen_row(std::string_view code);
// First row of the Broto table whose code is exactly `code`, 0 when there is none.
int Broto_row(std::string_view code);

void init();
void fini();

}  // namespace Fch_tab

#pragma once

// The topological logP and molar-refractivity methods: the Crippen and Viswanadhan
// atom-contribution sums and Broto's fragment sum, with the driver that runs them for one
// molecule and writes their block of the report.

#include <cstdint>
#include <string>

#include "Basefunc.h"

namespace Wm116a {

constexpr int16_t Kind_mr = 1;
constexpr int16_t Kind_logp = 2;

// Status: 0 the methods ran, 1 more than 100 atoms, 2 missing data or a failed ring analysis.
void Logp_mr_topological(PropertyEngine::CBaseFunc& object, int16_t molecule, int16_t kind, int16_t& status,
                         char* report);

// Crippen and Viswanadhan sums of the requested property; sets status 2 for an atom whose code
// is not in the table and never clears it.
void Sum_logp(PropertyEngine::CBaseFunc& object, int16_t molecule, int16_t kind, int16_t& status, char* report);

// Broto's fragment sum; status 0 at the start, 2 when a fragment is missing or has no value.
void Sum_logp_broto(PropertyEngine::CBaseFunc& object, int16_t molecule, int16_t& status, char* report);

// Klopman's fragment sum into result slot 3, over the Klopman table (Wm01::Klopman_set).
// Status 0 the estimate is made, 1 a contribution used has no value (above 900), 2 a code is not
// in the table or the table lacks a record the corrections need; the last problem met decides.
// Expects the working bond codes and the ring perception of the molecule in place.
void Sum_logp_klopman(PropertyEngine::CBaseFunc& object, int16_t molecule, int16_t& status, char* report);

// 0.27 (deviation 0.019) for each pair of a double or triple bond of the atom and a singly
// bonded neighbour that itself carries a double, triple or aromatic bond.
void Calculation_of_conjugation(PropertyEngine::CBaseFunc const& object, int16_t atom, double& increment,
                                double& deviation_increment);

// The atom's code for the atom-contribution table, by the coding routine of its element ("XXXX"
// for an element without one), cut to 10 characters.
std::string Atom_code(PropertyEngine::CBaseFunc& object, int16_t molecule, int16_t atom);

// The routines of the coding units that these methods call; they start as the engine's own, and
// a test may put its own in for a while and restore them.
struct Coding_routines {
    using Coder = std::string (*)(PropertyEngine::CBaseFunc& object, int16_t molecule, int16_t atom);
    using Refinement = void (*)(PropertyEngine::CBaseFunc& object, int16_t molecule);
    using Descriptor = std::string (*)(PropertyEngine::CBaseFunc& object, int16_t atom);

    Coder Code_hal_and_hydrogen, Kodc, Kodn, Kodo, Kodp, Kods, Kodse;
    Refinement Refinement_connectivity_matrix, No2_groups, Refinement_connectivity_matrix_for_broto;
    Descriptor Broto_descriptor;
};
extern Coding_routines Routines;
// The engine's own coding routines.
Coding_routines Engine_routines();

void init();
void fini();

}  // namespace Wm116a

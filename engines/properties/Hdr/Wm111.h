#pragma once

// Atom typing from 3D geometry: planar and aromatic rings, hybridization codes of single atoms
// and the atom types that follow from element and code.

#include <cstdint>

#include "Basefunc.h"

namespace Wm111 {

// One ring search from the start atom: records at most one planar ring of 5 to 30 atoms in the
// planar-cycle table, marks its atoms and gives them codes by element.
void Determination_of_planar_cycles(PropertyEngine::CBaseFunc& object, int16_t molecule, int16_t start);
// Classifies every recorded ring as aromatic or not and settles the codes of its atoms.
void Test_of_planar_cycles(PropertyEngine::CBaseFunc& object, int16_t molecule);
bool Atom_in_cycle(PropertyEngine::CBaseFunc const& object, int16_t unused, int16_t cycle, int16_t atom);
bool Atom_in_planar_cycle(PropertyEngine::CBaseFunc const& object, int16_t atom);

// Hybridization codes of one phosphorus, sulphur or oxygen atom from bond lengths and angles;
// they change nothing.
int16_t Phosphorus_hybridization(PropertyEngine::CBaseFunc const& object, int16_t molecule, int16_t atom);
int16_t Sulphur_hybridization(PropertyEngine::CBaseFunc const& object, int16_t molecule, int16_t atom,
                              int32_t hydrogens);
int16_t Oxygen_hybridization(PropertyEngine::CBaseFunc const& object, int16_t molecule, int16_t atom,
                             int32_t hydrogens);
// Trigonal or tetrahedral for a two-connected carbon or nitrogen of a structure without listed
// hydrogens, from its neighbours' codes and the planarity around it; sets the atom's code.
void Mar_4(PropertyEngine::CBaseFunc& object, int16_t molecule, int32_t atom);

// Atom types of the molecule's atoms from element number and hybridization code.
void Assignment_of_atom_type(PropertyEngine::CBaseFunc& object, int16_t molecule);
// Repairs sp2 carbons with only single bonds and terminal sp2 or sp nitrogens whose bonds do
// not match their type; meaningful after the bond orders are set.
void Contol_of_assignation_of_types_and_bonds(PropertyEngine::CBaseFunc& object, int16_t molecule);

// Group pass over the molecule: corrects and completes the codes of nitrogen, carbon, phosphorus
// and sulphur atoms and of their oxygen and nitrogen neighbours (nitro, carboxyl, amide,
// guanidine, sulfone ...); hydrogens > 0 when the structure lists its hydrogen atoms.
void Assignation_of_hybridization(PropertyEngine::CBaseFunc& object, int16_t molecule, int16_t hydrogens);
// Mean of the three bond angles at a three-connected atom, in degrees.
double Average_of_three_bonds_angles(PropertyEngine::CBaseFunc const& object, int16_t unused, int16_t atom);
// True for a nitro nitrogen (exactly two oxygen neighbours, both terminal); then clears its mark.
bool No2(PropertyEngine::CBaseFunc& object, int16_t atom);

// Bond orders of the molecule from the hybridization codes: single at tetrahedral atoms, triple
// between linear ones, double bonds at special centres and then along chains of trigonal atoms.
// Bonds that no rule decides keep code 0.
void Determination_bonds_of_sp1_sp2_sp3(PropertyEngine::CBaseFunc& object, int16_t molecule);
void Determination_bonds_from_sp1_a_sp3_atoms(PropertyEngine::CBaseFunc& object, int16_t molecule);
void Determination_of_bonds_between_sp2_atoms_1(PropertyEngine::CBaseFunc& object, int16_t molecule);
// Sets the bond code on both sides of the bond x-y and marks both atoms.
void Assignment_of_bond(PropertyEngine::CBaseFunc& object, int16_t molecule, int16_t code, int16_t x, int16_t y);
bool Multiplebond_bond_from_atom(PropertyEngine::CBaseFunc const& object, int16_t molecule, int16_t atom);
int16_t Number_of_singlebonding_atoms_of_oxygen_or_sulphur_on_atom(PropertyEngine::CBaseFunc const& object,
                                                                   int16_t molecule, int16_t atom);

void init();

}  // namespace Wm111

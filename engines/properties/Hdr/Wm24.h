#pragma once

// Atom-type validity: whether each atom's type agrees with what the atom is bonded to, checked
// before any property method relies on the types.

#include <cstdint>
#include <string>

#include "Basefunc.h"

namespace Wm24 {

// True when every atom of the molecule has a valid type. Marks (Mark 1) exactly the atoms of the
// molecule whose type is not valid; atoms outside the molecule keep their marks.
bool Validity_of_dorudo_types(PropertyEngine::CBaseFunc& object, int16_t molecule);

// True when the atom's type agrees with its neighbours, bond types and lone pairs.
bool Validity_of_one_dorudo_type(PropertyEngine::CBaseFunc const& object, int16_t atom);

// Element number of an atom type in the atom-type table; 0 outside it or without the table.
int16_t Element_of_type(int16_t type);

// The atom's neighbours as sorted three-character entries of bond type and the element of the
// neighbour's type ("1 6", "2 8", "117"), at most 18 characters.
std::string Type_surroundings(PropertyEngine::CBaseFunc const& object, int16_t atom);

// ---- Typing from coordinates ----
// The typing fields read and written: TypeElement (the typing element), Hybridization (codes 0
// to 16), AtomType, Mark, the valence matrix (NeighbourCount, Neighbours) and the bond types
// in BondOrders (1 single, 2 double, 3 triple, 5 aromatic, 0 not set), always on both atoms.

// Clears hybridization, mark, type and the valence matrix of every atom of the molecule.
void Arrays_resetting_vl_iatp_ivaz_sign_of_type(PropertyEngine::CBaseFunc& object, int16_t molecule);
void Arrays_resetting(PropertyEngine::CBaseFunc& object, int16_t molecule);
// Adds every bond that the distances show (within 1.15 times the sum of the single-bond radii,
// under 3.5 A, up to each element's most neighbours), then moves alkali metals bonded elsewhere
// onto their nearest oxygen.
void Determination_of_valence_matrix(PropertyEngine::CBaseFunc& object, int16_t molecule);
// Sets both atom types and, for a bond type of 0 or more, the type of the bond a-b on both sides.
void Bond_change(PropertyEngine::CBaseFunc& object, int16_t a, int16_t b, int16_t typeA, int16_t typeB,
                 int16_t bondType);

// The hybridization code of one carbon or nitrogen from its neighbours, angles and the bond
// orders the distances suggest; phosphorus, oxygen and sulphur are the ring typing's.
void Determination_of_hybridization(PropertyEngine::CBaseFunc& object, int16_t molecule, int16_t atom);
double Average_of_three_bond_angles(PropertyEngine::CBaseFunc const& object, int16_t molecule, int16_t atom);
// A carbon with a terminal oxygen or sulphur neighbour.
bool Cabonyl_can_be(PropertyEngine::CBaseFunc const& object, int16_t atom);

// Bond type 5 between every two aromatic atoms (type CAR or NAR, or code 9).
void Assignment_ofaromatic_bonds(PropertyEngine::CBaseFunc& object, int16_t molecule);
// The planar-cycle search, then alternating single and double bonds round every cycle whose
// atoms are all aromatic.
void Aromatic_to_double(PropertyEngine::CBaseFunc& object, int16_t molecule);
void Planar_cycles(PropertyEngine::CBaseFunc& object, int16_t molecule);
// Walks cycle c from position k, turning its aromatic ring bonds into single and double ones.
void Double_bonds(PropertyEngine::CBaseFunc& object, int16_t molecule, int16_t cycle, int16_t position);
bool Atom_in_cycle(int16_t unused, int16_t cycle, int16_t atom);

// Types the molecule from element numbers and 3D coordinates alone: clearing, valence matrix,
// then Determination_of_molecule.
void Determination_of_valence_matrix_and_of_molecule(PropertyEngine::CBaseFunc& object, int16_t molecule);
// Types the molecule from its valence matrix and geometry: hybridization in stages, planar
// cycles, atom types and their colour codes, and a type on every bond.
void Determination_of_molecule(PropertyEngine::CBaseFunc& object, int16_t molecule);
// Types the molecule from its given atom types (element, code, cycles, bond types).
void Determination_of_molecule_from_mm2_entry(PropertyEngine::CBaseFunc& object, int16_t molecule);
void Atom_numbers_and_hybridization_to_ia(PropertyEngine::CBaseFunc& object, int16_t molecule);
void Atoms_numbers_and_hybridization_to_ia_and_aromatic_to_double(PropertyEngine::CBaseFunc& object, int16_t molecule);
// The default hybridization code of the atom's type.
int16_t Hybridization(PropertyEngine::CBaseFunc const& object, int16_t molecule, int16_t atom);

// ---- Type control and repair ----

// Checks that every bond is recorded alike on both atoms and that the types are valid; while
// types stay invalid, repair passes change types, bond types and over-connected bonds, each
// followed by double-bond completion. error 0 when the types are valid at the end, 1 otherwise
// (inconsistent bonds are not repaired).
void Controll_of_dorudo_types(PropertyEngine::CBaseFunc& object, int16_t molecule, int16_t& error);
// Marks exactly the atoms whose bond types disagree with their neighbours' records.
void Validity_of_dorudo_bonds(PropertyEngine::CBaseFunc& object, int16_t molecule);
// True when no atom of the molecule is marked; the count goes to Number_of_atom_inconsistencies.
bool All_atoms_ok(PropertyEngine::CBaseFunc const& object, int16_t molecule);
// The repair passes; each acts on the marks of the type check before it.
void Through_bad_connectivities(PropertyEngine::CBaseFunc& object, int16_t molecule);
void Through_bad_determined_ending_atoms(PropertyEngine::CBaseFunc& object, int16_t molecule);
void Through_bad_isolated_bonds(PropertyEngine::CBaseFunc& object, int16_t molecule);
void Through_bad_isolated_atoms(PropertyEngine::CBaseFunc& object, int16_t molecule);
void Through_other_atoms(PropertyEngine::CBaseFunc& object, int16_t molecule);
// Appends "*" to the label of every marked atom (at most 8 characters).
void Labelling_wrong_atom_types(PropertyEngine::CBaseFunc& object, int16_t molecule);
// Removes the bond a-b from both atoms' lists.
void Bond_deleting(PropertyEngine::CBaseFunc& object, int16_t a, int16_t b);
bool Double_bond_from_atom(PropertyEngine::CBaseFunc const& object, int16_t atom);
bool O2_or_s2_is_connected_to(PropertyEngine::CBaseFunc const& object, int16_t atom);
bool Hydrogen_is_connected(PropertyEngine::CBaseFunc const& object, int16_t atom);
bool Oxygen_is_connected(PropertyEngine::CBaseFunc const& object, int16_t atom);
int16_t Number_of_c2_types_are_connected(PropertyEngine::CBaseFunc const& object, int16_t atom);
int16_t Number_of_co_groups_are_connected(PropertyEngine::CBaseFunc const& object, int16_t atom);
int16_t Number_of_connected_atoms(PropertyEngine::CBaseFunc const& object, int16_t atom);
bool Isolated_wrong_bond_between(PropertyEngine::CBaseFunc const& object, int16_t a, int16_t b);

void init();
void fini();

}  // namespace Wm24

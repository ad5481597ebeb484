#pragma once

// The molecule container: the class of the engine's working molecules.

#include "Basefunc.h"
#include "Common.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace PropertyEngine {

class CMolUnit : public CBaseFunc {
public:
    void Create();
    // Removes every atom; the tables stay allocated for the next structure.
    void Delallatoms();
    // Slots 1..n (n = last - first + 1) name the atoms first..last in ascending depth: TypeElement
    // of slot i is the atom, SortKey its Z, Hybridization first + i - 1.
    void Arrangement_of_atoms_2(int16_t first, int16_t last);
    int16_t Recounting_of_dimension_for_perspective(int16_t size, double depth) const;

    // Appends the structure of V2000 molfile text as one new molecule with first atom types.
    // False (container unchanged) when the text has no line break in its first 81 characters,
    // the counts give no atom, or the text cannot be read as a connection table (Wm01::Ferror
    // says why: 2 too many atoms, 21 a bond to an atom the file does not hold, 112 the text ends
    // before the atoms and bonds it announces). An unidentified element still gives true, with
    // Wm01::Ferror 19 and its label in Wm01::Unidentified_atomic_type. The text ends at its
    // first zero byte and is never read beyond position 40000.
    bool Read_mdlct_format_from_pchar_to_coordinates(char const* text);
    bool Read_mdlct_format_from_pchar_to_coordinates(std::string_view text);
    // Types the still undetermined atoms (type 15) of the last molecule from label, bond kinds
    // and charge; then amide and pyrrole-type nitrogens among its N3 atoms.
    void Determination_of_types_for_atoms();
    void Corrections_of_types();

    // Summaries of molecule k over the atoms present (hydrogens only when they are atoms).
    int16_t Charge_of_molecule(int16_t k) const;
    double Mol_weight(int16_t k) const;
    void Shell2_atom_labels(int16_t n);
    std::string Sum_formula(int16_t k);

    // Molecule ranges: closing the gap of n slots at the end of molecule k, opening n slots
    // after it (k = 0: a new first molecule), moving molecule i to the front, and splitting
    // all atoms into connected molecules.
    void Shift_of_indexes_after_atoms_erasing(int16_t k, int16_t n);
    void Shift_of_indexes_before_atoms_addition(int16_t k, int16_t n);
    void I_th_molecule_to_1st_place(int16_t i);
    void Decomposition();

    // Hydrogen completion of molecule m in 2D (no positions): the number of atoms added, -1 when
    // the molecule holds a lone pair or the completed molecule would not fit the container
    // (Wm01::Ferror 2).
    int16_t Addhydrogens_2d(int16_t m);
    int16_t Addhydrogens_or_valencies_2d(int16_t m, int16_t newType);
    int16_t Number_of_atoms_after_h_addition(int16_t m) const;
    void Changes_in_matrix_of_conectivity(int16_t m, int16_t a, int16_t order, int16_t newType);
    void Bond_change(int16_t a, int16_t b, int16_t typeA, int16_t typeB, int16_t order);
    int16_t _3_4_membered_cycles(int16_t a) const;

    // Taking atoms out of the container: the hydrogens of molecule m (the number removed; none
    // when the molecule has no heavy atom), or the whole molecule m. Every molecule stays one
    // contiguous range and every neighbour list names the atoms' new slots.
    int16_t Deletehydrogens(int16_t m);
    void Deleteselectedmolecule(int16_t m);
    // Moves the record of slot from over the dead slot to; its neighbours follow it.
    void Shift_of_atom(int16_t from, int16_t to);

private:
    void Replacing(int16_t a, int16_t p);
    // Neighbours of atom i (type t) that the free-valence marker rule turns into markers, and
    // the order of their bonds; returns how many.
    int16_t Marker_candidates(int16_t i, int16_t t, std::array<int16_t, kMaxNeighbours + 1>& chosen,
                              int16_t& order) const;

public:
    // Hydrogen completion of molecule m in 3D: every new atom gets both coordinate triples from
    // the geometry of its atom's type. The number of atoms added, -1 when the molecule holds a
    // lone pair or the completed molecule would not fit the container (Wm01::Ferror 2).
    int16_t Addhydrogens_3d(int16_t m);
    int16_t Addhydrogens_or_valencies_3d(int16_t m, int16_t newType);
    // As the 2D count, but the plain element types are counted too.
    int16_t Number_of_atoms_after_h_addition_3d(int16_t m) const;

    using FiveReals = std::array<double, 6>;  // entries 1..5

    // Placement primitives: each new atom goes right after the molecule's last atom, bonded to
    // its atom with the given order, at (p) in the working and (saved) in the saved triple.
    int16_t Changes_in_matrix_of_conectivity(int16_t m, int16_t a, int16_t order, int16_t newType, Common::Vec3 p,
                                             Common::Vec3 saved);
    // The torsion references of atom a: its first neighbour b with a further neighbour c, or
    // (its last neighbour, a) when none has one.
    void Gettor(int16_t a, int16_t& b, int16_t& c) const;
    static void Calculation_of_two_hydrogens(Common::Vec3 p1, Common::Vec3 x, Common::Vec3 p2, double angle,
                                             double length, Common::Vec3& h1, Common::Vec3& h2);
    void Add_two_hydrogens(int16_t m, int16_t b, int16_t c, int16_t x, double angle, double length, int16_t newType);
    void Add_two_hydrogens_p4_in_plane(int16_t m, int16_t c, int16_t a, int16_t x, double angle, int16_t newType);
    void Add_two_hydrogens_p4_axial(int16_t m, int16_t b, int16_t c, int16_t x, int16_t newType);
    void Add_two_hydrogens_p4_combined(int16_t m, int16_t c, int16_t x, int16_t newType);
    // Completes the isolated atom x of type t from the geometry template of the type.
    void Connection_h_to_x(int16_t t, int16_t m, int16_t x, int16_t newType);

    // Placement rules for new atoms on atom a (see the driver for which rule suits which type).
    void Vyp_sur_h_1(int16_t m, int16_t a, int16_t newType);
    void Vyp_sur_h_1_in_plane(int16_t m, int16_t a, int16_t newType);
    void Vyp_sur_h_2(int16_t m, int16_t a, int16_t k, FiveReals lengths, FiveReals angles, FiveReals torsions,
                     int16_t newType);
    void Vyp_sur_h_3(int16_t m, int16_t b, int16_t c, int16_t a, int16_t k, FiveReals turns, int16_t newType);
    void Vyp_sur_h_4(int16_t m, int16_t b, int16_t a, int16_t newType);
    // Moves atom y, bonded to a, along the bond to the X-H length of type t.
    void Vyp_sur_h_5(int16_t a, int16_t y, int16_t t);

    // Reflects hydrogens of neighbouring flat atoms with three heavy neighbours and one hydrogen
    // so that they point to alternate sides of the plane (molecule k; Mark is left false).
    void Correction_of_some_hydrogens(int16_t k);

    // Writes molecule m as a DORUDO connection table to the file, replacing it; atoms are
    // numbered from 1 within the molecule. A file that cannot be written is left as far as it got.
    void Outputdorudoformat(std::string const& fileName, int16_t m);

private:
    // The free-valence marker check and fix that closes both hydrogen completions.
    void Free_valence_markers(int16_t m);
    // Places the k atoms atom i (type t, with neighbours) lacks by the rule of its geometry.
    void Complete_by_geometry(int16_t m, int16_t i, int16_t t, int16_t k, int16_t newType);
    // Refuses molecule m (-1) when it holds a lone pair or its completion, ending at the index
    // completedEnd gives, would not fit; otherwise opens the slots and returns their number.
    int Reserve_completion_slots(int16_t m, int16_t (CMolUnit::*completedEnd)(int16_t) const);

public:
    // SMILES text. Via_string reads one chain from position start (a branch ends at its ')',
    // endpos then names the position after it); atoms are appended from index cur, which is
    // written back unless errpos reports the first character that could not be read. Ring-closure
    // numbers stay as pending slots (order 0, the number in place of the neighbour).
    void Via_string(int16_t start, int16_t& endpos, int16_t prev, int16_t& cur, std::string const& text,
                    int16_t& errpos);
    // Bonds a1 and a2 both ways (aromatic when both labels are); overflow when one of them has
    // no free slot.
    void Make_bond_between_atoms(int16_t a1, int16_t a2, int16_t order, bool& overflow);
    // Appends the text's structure as a new molecule: ring closures joined, aromatic five-membered
    // rings with a pyrrole-type nitrogen, an oxygen or a sulphur put into a Kekule form. The
    // text's branch forms are rewritten in place. False (container unchanged) when the text is
    // not accepted.
    bool Getmoleculefromsmiles(std::string& text);
    void Atomtypes_and_connectivity_fromsmilescode(std::string const& text);
    // Checks s against the atom's label followed by a hydrogen count (Wm01::Ferror 20 for an ion,
    // 19 and type 15 for a text that is not the label).
    void Atomstringanalysis(int16_t atom, std::string const& s);

private:
    void Read_chain(int16_t start, int16_t& endpos, int16_t prev, int16_t& cur, std::string const& text,
                    int16_t& errpos, int depth);
};

class CDrawAction : public CMolUnit {
public:
    void Create();
};

}  // namespace PropertyEngine

namespace Molunit {

extern std::array<int16_t, 105> Index_for_mark;  // 1..104: element numbers in symbol order
extern int16_t Nrcharges;  // entries of the last charge line read
extern int16_t Errcode;  // error flag of the reader's last integer conversion

void init();
void fini();

}  // namespace Molunit

#pragma once

// The molecule container: the class of the engine's working molecules.

#include "Basefunc.h"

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

private:
    void Replacing(int16_t a, int16_t p);
    // Neighbours of atom i (type t) that the free-valence marker rule turns into markers, and
    // the order of their bonds; returns how many.
    int16_t Marker_candidates(int16_t i, int16_t t, std::array<int16_t, kMaxNeighbours + 1>& chosen,
                              int16_t& order) const;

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

#pragma once

// The graph unit: the molecule object with the canonical-code work tables, and the operations
// every method of the engine runs on it (atom records, bond census, graph walks).

#include "Molecule.h"

#include <array>
#include <cstdint>
#include <string>

namespace PropertyEngine {

using HeavyAtomList = std::array<int16_t, 101>;  // heavy atoms 1..100
inline constexpr int kCanonicalCodeLength = 1500;
using CanonicalCode = std::array<int16_t, kCanonicalCodeLength + 1>;  // positions 1..1500
using HeavyNeighbourTable = std::array<std::array<int16_t, kMaxNeighbours + 1>, 101>;  // [1..100][1..8]

class CBaseFunc : public CMolecule {
public:
    // Canonical-code counters and sets.
    int16_t Number_of_heavy_atoms = 0;
    int16_t Number_of_hydrogens = 0;
    int16_t Number_of_charged_atoms = 0;
    int16_t Number_of_rings = 0;
    int16_t Ring_member_total = 0;
    EngineSet Carbon_atoms;
    EngineSet Carbon_carbon_edges;
    // Cycle counts and descriptors of the molecular attributes.
    int16_t Cycle_count = 0;
    int16_t Carbocycles_mixed = 0;
    int16_t Carbocycles_of_type_4 = 0;
    int16_t Heterocycles_mixed = 0;
    int16_t Heterocycles_of_type_4 = 0;
    int16_t Heterocycles_of_types_4_and_5 = 0;
    int16_t Number_of_stereo_atoms = 0;
    int16_t Largest_ring_size = 0;
    std::array<int16_t, 9> Bonds_of_type{};  // code bond types 1..8

    // Canonical-code work tables, made by Newarrayforcode and released by Disposearrayforcode.
    Owned<HeavyAtomList> Number_of_heavy_neighbours, Charge_mark, Final_rank, Current_rank, Sorted_bond_types,
        New_neighbour_numbers, Sorted_atom, Canonical_number, Heavy_element, Saved_element, Saved_degree,
        Heavy_stereo_descriptor;
    Owned<HeavyNeighbourTable> Heavy_neighbour, Heavy_bond_type;
    Owned<std::array<EngineSet, 9>> Edges_of_bond_type;  // code bond types 1..8
    Owned<std::array<uint8_t, 301>> Edge_atom_1, Edge_atom_2;
    Owned<std::array<std::string, 101>> Atom_descriptor;  // capacity 20 each
    Owned<std::array<uint8_t, 101>> In_ring_core;
    Owned<std::array<std::array<int16_t, 201>, kMaxNeighbours + 1>> Renumbered_neighbours;  // [1..8][1..200]
    Owned<std::array<std::array<int16_t, 6>, 101>> Cycle_descriptor;  // [1..100][1..5]

    int16_t NumberOfRingBlocks = 0;  // ring blocks of the last ring search
    int16_t NumberOfFusionBonds = 0;  // bonds shared by two or more smallest rings, over the blocks

    static constexpr size_t kAtomDescriptorCapacity = 20;

    // Life of the object.
    void Create();
    void Destroy();
    void Createphyschem();
    void Destroyphyschem();
    bool Newarrayforcode();
    void Disposearrayforcode();

    // Atom records.
    bool Newatom(int16_t count);
    void Delatom(int16_t count);
    void Numbers_of_bonds(int16_t k, int16_t& bonds, int16_t& singles, int16_t& doubles, int16_t& triples,
                          int16_t& kind5, int16_t& kind6, int16_t& carbons, int16_t& hydrogens) const;

    // Graph utilities.
    int16_t Number_of_bonds_in_molecule(int16_t molecule) const;
    void Cross_over_graph(int16_t start, int16_t& count);
    bool Are_connected(int16_t a, int16_t b) const;
    bool Pyrrol_nitrogen(int16_t n) const;
    int16_t Double_bond_o_is_connected(int16_t a) const;
    void Bond_transfer_i(int16_t molecule);
    void Bond_transfer_ii(int16_t molecule);
    bool Connected_chiral_atom(int16_t a) const;
    void Canonic_renumbering(int16_t value);

    // Sorts atom records 1..n by SortKey, carrying TypeElement; the records stay in place.
    void Shel2_real(int16_t n);

    // Atom and group predicates. A found atom is written only when one qualifies (the nitroso and
    // carbonyl counters clear it first); k matters only to the ring tests and hydrogen counts.
    bool Atom_is_in_hydroxy_group(int16_t k, int16_t atom) const;
    int16_t Number_of_connected_hydrogens(int16_t k, int16_t atom) const;
    bool Carbon_is_in_carbonyl_group(int16_t k, int16_t atom, int16_t& found) const;
    bool Carbon_is_in_thio_group(int16_t k, int16_t atom, int16_t& found) const;
    int16_t Nitroso_group_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t Carbonyl_group_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t Hydroxy_group_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t C_aromatic_n_group_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t C_aromatic_c_group_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t C_double_bond_n_group_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t Vinyl_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t N_sp3_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t N_group_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t Nh_group_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t Nh2_group_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t C_sp3_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t Ch2_is_connected(int16_t k, int16_t exclude, int16_t atom, int16_t& found) const;
    int16_t O_sp3_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t N_sp2_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t No2_group_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t So2_group_is_connected(int16_t k, int16_t atom, int16_t& found) const;
    int16_t Cooh_is_connected(int16_t k, int16_t atom) const;
    bool Atom_is_connected_to_aromatic_cycle(int16_t k, int16_t atom) const;
    bool Atom_is_aromatic(int16_t atom) const;
    bool Carbon_is_olefinic(int16_t atom) const;
    bool Carbon_is_in_carbonyl(int16_t atom) const;
    bool Carbon_is_in_cyano(int16_t atom) const;
    bool Nitrogen_is_in_nitro(int16_t atom) const;
    bool Nitrogen_is_in_nitroso(int16_t atom) const;
    bool Oxygen_is_in_hydroxy(int16_t atom) const;
    bool Carbon_in_nitril(int16_t atom) const;
    // Ring tests: valid while the ring tables hold the rings of molecule k.
    bool Atom_in_cycle(int16_t k, int16_t atom) const;
    bool Cycle_is_pyridine(int16_t k, int16_t c) const;
    bool Atom_is_in_pyridine(int16_t k, int16_t atom) const;
    // Sorts codes[1..n] (texts of capacity 2) ascending.
    static void Chain_sequence(int16_t n, std::array<std::string, kMaxNeighbours + 1>& codes);

    // Measures between atoms: the angle's vertex is a; the torsion lies in 0..360.
    double Distancebetweenatoms(int16_t a, int16_t b) const;
    double Anglebetweenatoms(int16_t a, int16_t b, int16_t c) const;
    double Torsionanglebertweenatoms(int16_t a, int16_t b, int16_t c, int16_t d) const;
    // Marks and counts the atoms reachable from start; stop is left out only as start's own
    // neighbour, and atoms marked beforehand are not entered.
    void Signification_of_atoms(int16_t start, int16_t stop, int16_t& count);
    void Bond_types_on_atom(int16_t atom, int16_t& single, int16_t& double_, int16_t& triple, int16_t& aromatic) const;
    void Setup_bond_between_atoms(int16_t a, int16_t b, int16_t order);

    // Plane, rotation and planarity.
    void Molecule_into_xy_plane(int16_t k, int16_t k2, int16_t k3, int16_t a, int16_t b, int16_t c);
    bool Rotation_posibility(int16_t k1, int16_t k2, int16_t a1, int16_t a2, int16_t& t1, int16_t& t2);
    // Status 0 chain bond, 1 ring or virtual bond with a part chosen, 3 no rotation; the atoms to
    // turn are left with Mark set.
    void Rotation_around_virtual_bond(int16_t k1, int16_t k2, int16_t a, int16_t b, int16_t c, int16_t d,
                                      int16_t& status, int16_t& o1, int16_t& o2);
    bool Atom_is_planar(int16_t atom) const;

    // The atom's neighbours as sorted pieces of bond code and element ("1 6", "2 8" ...), at
    // most 18 characters; independent of the slot order.
    void Atom_surroundings(int16_t k, int16_t atom, std::string& code) const;

    // Ring perception of molecule k (at most 100 atoms): smallest rings as atom positions in
    // Cycles, ring blocks and fusion bonds, aromatic rings marked in BondKinds when
    // Wm01::Analysis_of_each_cycle is on. Mode 0 asks the aromatic electron count to be 4n + 2.
    // Failed is 1 (and Wm01::Ferror 12) when the molecule has too many atoms or rings.
    void Analysis_of_smallest_cycles(int16_t molecule, uint8_t& failed, int16_t mode);
    // Mark 1 for the atoms on no ring path (chains peeled from their ends), 0 for the others.
    void Indication_of_atoms_in_cycles(int16_t molecule);
    int16_t Max_ring() const;
    // The steps of the ring perception, over the ring-bond numbering it leaves in the marks.
    void Ringsearch(int16_t mode, int16_t atom_count);
    void Gibs(uint8_t& failed);
    void Analysis_of_cycle(EngineSet const& cycle, int16_t mode);

    // The atom's class for the bond-contribution Henry's-law method: three characters, "XXX"
    // for an atom the method has no class for.
    void Assign_code_of_atom(int16_t atom, std::string& code) const;

    // Fragment counters of the group-contribution Henry's-law method over molecule k. Each counted
    // fragment marks its atom (a carbon or nitrogen also its neighbours), so that the caller can
    // find the atoms no fragment covers. The ring counters read the last ring perception of k.
    void _inc(int16_t& counter, int16_t atom);
    int16_t C_total(int16_t k) const;
    int16_t H_total(int16_t k) const;
    int16_t F_aliphatic(int16_t k);
    int16_t F_aromatic(int16_t k);
    int16_t Cl_aliphatic(int16_t k);
    int16_t Cl_aromatic(int16_t k);
    int16_t Br_aliphatic(int16_t k);
    int16_t Br_aromatic(int16_t k);
    int16_t I_aliphatic(int16_t k);
    int16_t I_aromatic(int16_t k);
    int16_t Oh_alcohols(int16_t k);
    int16_t Oh_phenols(int16_t k);
    int16_t O_nonring(int16_t k);
    int16_t O_attached_to_benzene(int16_t k);
    int16_t O_ring(int16_t k);
    int16_t O_ring_furan(int16_t k);
    int16_t Cho_aliphatic(int16_t k);
    int16_t Cho_aromatic(int16_t k);
    int16_t Co_aliphatic(int16_t k);
    int16_t Co_aromatic(int16_t k);
    int16_t Coo_aliphatic(int16_t k);
    int16_t Coo_aromatic(int16_t k);
    int16_t Cooh_aliphatic(int16_t k);
    int16_t Cooh_aromatic(int16_t k);
    int16_t Nh2_aliphatic(int16_t k);
    int16_t Nh2_aromatic(int16_t k);
    int16_t Nh_aliphatic(int16_t k);
    int16_t Nh_aromatic(int16_t k);
    int16_t Nitrogen_aliphatic(int16_t k);
    int16_t Nitrogen_aromatic(int16_t k);
    int16_t Cn_aliphatic(int16_t k);
    int16_t Cn_aromatic(int16_t k);
    int16_t No2_aliphatic(int16_t k);
    int16_t No2_aromatic(int16_t k);
    int16_t S_nonring(int16_t k);
    int16_t S_attached_to_benzene(int16_t k);
    int16_t Sh_aliphatic(int16_t k);
    int16_t Sh_aromatic(int16_t k);
    int16_t S_ring(int16_t k);
    // First-order connectivity index of molecule k over its non-hydrogen atoms.
    double First_order_connectivity_term(int16_t k) const;

    // Hydrogens of molecule m: its hydrogen atoms when it has any, else the free valences its
    // atom types leave (negative when atoms carry more neighbours than their types allow).
    int16_t Nrhydrogenatoms(int16_t m) const;

    // Places double bonds in molecule m so that every atom of a type that needs one has one
    // (aromatic descriptions become one alternating arrangement). With keep, existing non-single
    // bonds stay and only atoms with single bonds alone are completed. Atoms left without their
    // double bond keep Mark set; the molecule's TypeElement fields are used as the search log.
    void Doublebondscomplement(int16_t m, bool keep);

    // Renumbers molecule m so that its hydrogens follow its heavy atoms, then sorts every
    // neighbour list by atom number. Failed only when no spare record can be made.
    void H_atoms_in_the_end(int16_t m, bool& failed);

    // The canonical code of molecule m: the structure's key, the same whatever the atom order.
    // The code is made when absent. Error 1 when no code could be made. On success the heavy
    // atoms stand in canonical order and the double bonds are completed again with flag.
    void Canonicalcodeformolecule(int16_t m, uint8_t flag, Owned<CanonicalCode>& code, int16_t& error);

    // Reading a canonical code back. Both readers fill the code work tables (neighbours, code bond
    // types, elements, charge marks) from the code and refuse a code outside its limits (more
    // than 100 atoms, an atom number outside the code's atoms, more than 8 bonds at an atom, a
    // body past the last position) with false. The structure reader then builds molecule 1 of an
    // empty object: heavy atoms only, no coordinates, aromatic bonds as single bonds. It refuses an
    // object that already holds atoms.
    static bool Charges_are_in_code(CanonicalCode const& code);
    bool Creation_of_top_table_from_code(CanonicalCode const& code);
    bool Preparestructurefromcanonicalcode(CanonicalCode const& code);

    // Completes the bonds of molecule m, perceives its smallest cycles and writes the attribute
    // header (positions 1..30) of the code. Failed when the cycle analysis fails.
    void Molecularatributes(int16_t m, Owned<CanonicalCode>& code, bool& failed);

    // Atom codes and sphere codes for ranking substituents: entries 1..24, eight triples of
    // (element, bond weight, multiplicity), stereo marks in 22 (R/S) and 23 (E/Z).
    using AtomCode = std::array<int16_t, 25>;
    using SphereCodes = std::array<AtomCode, 21>;  // rows 1..20
    // Counts only neighbours whose Mark is 0; flag 1 adds the atom's own stereo descriptor.
    void Code_of_atom(int16_t atom, AtomCode& code, int16_t flag) const;
    // Sorted codes of the atoms at breadth-first distance sphere - 1 from start, over unmarked
    // atoms; the walk's marks stay set. An empty table when the molecule ends before.
    void Chirality_indication_of_atoms(int16_t sphere, int16_t start, SphereCodes& codes, int16_t& count, int16_t flag);

    // R/S of tetrahedral centre c of molecule m from its coordinates, in Chirality's values:
    // 2 R, 3 S, 0 too flat, 1 neighbours that cannot be ranked. Needs the code arrays.
    int16_t Chirality_assignment_rs(int16_t m, int16_t c, int16_t flag);
    // The same, 0 for every undecided case; makes the code arrays itself.
    int16_t Chirality_assignment_rs_for_smiles(int16_t m, int16_t c, int16_t flag);
    // The SMILES mark of c written after prev: 3 "@", 2 "@@", 0 none.
    int16_t Tetrahedral_chirality_for_smiles(int16_t m, int16_t prev, int16_t c, int16_t flag);
    // Turns the SMILES marks (2, 3) of molecule m's centres into R/S; the centres' and their
    // neighbours' coordinates are replaced by model values.
    void Transformation_from_smiles_to_rs(int16_t m);
    // Perceives the stereo elements of molecule m (0: every molecule): Chirality ends 2 R, 3 S,
    // 6 E, 7 Z or 0. Molecules of 300 atoms or more are left at 0.
    void Chirality_centers(int16_t m);
    // E (6) or Z (7) on atom a (Chirality 5) and its double-bond partner, or nothing.
    void Chirality_assignment_ez(int16_t m, int16_t a, int16_t flag);

    // Inversions by moving atoms; each perceives molecule m's stereo descriptors again.
    // Mirrors molecule m through the plane y = mean y: every R and S change places.
    void Inversion_of_all_chiral_centre_rs_type(int16_t m);
    // Inverts centre c by exchanging two branches outside any ring through c, or by turning
    // one ring of a spiro centre; moves nothing at a fused or bridged centre.
    void Inversion_chiral_centre_rs_type(int16_t m, int16_t c);
    // Turns the substituents of double-bond end a half a turn about the bond: E and Z exchange.
    void Inversion_chiral_centre_ze_type(int16_t m, int16_t a);
    // Exchanges the branches of p and q of c by turning them about the axis from c through r.
    void Interchanging(int16_t m, int16_t c, int16_t p, int16_t q, int16_t r);
    // Turns the branch of p half a turn about the axis from c through the midpoint of p and q.
    void Rotation_in_spiro(int16_t m, int16_t c, int16_t p, int16_t q);
    // Mirrors the branch of p through the plane of c and its first two other neighbours.
    void Reflexion_in_spiro(int16_t m, int16_t c, int16_t p, int16_t q);
    // Sorts entries 1..n by ascending size (equal sizes keep their order), carrying neighbours
    // and positions; the sizes are a copy.
    static void Substituents_arrangement(int16_t n, std::array<int16_t, kMaxNeighbours + 1>& positions,
                                         std::array<int16_t, kMaxNeighbours + 1> sizes,
                                         std::array<int16_t, kMaxNeighbours + 1>& neighbours);

    // Atom types of molecule `molecule` from the element letters of each Label and its numbers
    // of single, double and triple bonds; aromatic c, n, o, s by their letter alone.
    void Addtypes_to_connectivitytable(int16_t molecule);
    // Atomic numbers (Element) of molecule `molecule` from the element letters of each Label.
    void Addatomnumbers_to_connectivitytable(int16_t molecule);

    // Whether a B, C, N, O, P, S or halogen atom is in a normal valence state (from its bond
    // orders and stored hydrogen count); any other element never is.
    bool Atom_in_normal_valence(int16_t atom) const;
    // SMILES of molecule m into Basefunc::Lincode (at most 255 characters). Not canonical: it
    // follows the atom numbering and slot order. Leaves ring-closure numbers in BondKinds.
    std::string Smiles_code_for_molecule(int16_t molecule);
    void Smiles_code(int16_t molecule);
    void Ring_closure(int16_t from, int16_t atom, int16_t& counter);
    void Generate_smiles(int16_t molecule, int16_t from, int16_t atom);
    void Generate_smiles_for_one_atom(int16_t atom);
};

}  // namespace PropertyEngine

namespace Basefunc {

// Sphere codes of two neighbour atoms compared by the chirality routines: rows 1..20, entries 1..24.
using SphereCodeTable = std::array<std::array<int16_t, 25>, 21>;
extern PropertyEngine::Owned<SphereCodeTable> Code_complet_j;
extern PropertyEngine::Owned<SphereCodeTable> Code_complet_k;
extern bool Newatom_error;

// Sorts pieces[1..n] ascending as texts, carrying their slot numbers.
void Shel2strx(int16_t n, std::array<std::string, PropertyEngine::kMaxNeighbours + 1>& pieces,
               std::array<int16_t, PropertyEngine::kMaxNeighbours + 1>& slots);
// Prints the members 1..100 of a set to the standard output, on one line.
void Outputset(PropertyEngine::EngineSet const& set);

void New_array_for_cycle();
void Dispose_array_for_cycle();
void init();

// State of the ring perception in hand: the molecule's atom range (positions are indices minus
// N1_temp), the position being handled, a ring's atom set, and the failure flag.
extern int16_t N1_temp;
extern int16_t N2_temp;
extern uint8_t Step;
extern PropertyEngine::EngineSet At_set_temp;
extern uint8_t Error_temp;
// Number of members of s in 1..limit.
int16_t Cnt(PropertyEngine::EngineSet const& s, int16_t limit);

// Comparisons and sorts of atom codes (triples a, b) and sphere-code rows (rows a, b).
using AtomCode = std::array<int16_t, 25>;
bool First_is_smaller_than_second(int16_t a, int16_t b, AtomCode code);
void Exchange_first_by_second(int16_t a, int16_t b, AtomCode& code);
bool First_code_is_smaller_than_second_code(int16_t a, int16_t b, SphereCodeTable const& codes);
void Exchange_first_code_by_second_code(int16_t a, int16_t b, SphereCodeTable& codes);
// Rows 1..n into descending order; equal rows keep their order.
void Code_ordering(int16_t n, SphereCodeTable& codes);
// 0 equal, 1 a greater, 2 b greater; the first row empty in both ends the comparison.
int16_t Codecomparison(SphereCodeTable const& a, SphereCodeTable const& b);

// The SMILES written last.
inline constexpr size_t kLincodeCapacity = 255;
extern std::string Lincode;

// The stereo and typing routines that the SMILES reader and writer call. They start as
// Smiles_engine_routines() (BasefuncSmilesLinks.cpp); a routine not joined yet answers no
// tetrahedral mark and assigns no type or element.
struct Smiles_routines {
    int16_t (*Tetrahedral_chirality_for_smiles)(PropertyEngine::CBaseFunc& m, int16_t molecule, int16_t from,
                                                int16_t atom, int16_t flag) = nullptr;
    void (*Addtypes_to_connectivitytable)(PropertyEngine::CBaseFunc& m, int16_t molecule) = nullptr;
    void (*Addatomnumbers_to_connectivitytable)(PropertyEngine::CBaseFunc& m, int16_t molecule) = nullptr;
};
Smiles_routines Smiles_engine_routines();
extern Smiles_routines Smiles_links;

}  // namespace Basefunc

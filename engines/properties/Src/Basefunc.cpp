/*
 * Manages the memory and counters behind CBaseFunc's atoms, property tables and canonical-code
 * tables, and offers a bond census and a sort over the atoms. Create must run before Newatom,
 * which writes through the Atoms table, and Destroy releases the tables again. Atom records are
 * allocated one by one as Newatom needs them and freed from the top by Delatom, with NumberOfAtoms
 * marking the last one in use. The two sphere-code tables are shared by the whole program and have
 * their own allocate and release pair.
 */
#include "Basefunc.h"

#include "Common.h"
#include "Wm01.h"
#include "Wm159.h"
#include "Wm192.h"
#include "Wm214.h"

#include <utility>

namespace Basefunc {

PropertyEngine::Owned<SphereCodeTable> Code_complet_j;
PropertyEngine::Owned<SphereCodeTable> Code_complet_k;
bool Newatom_error = false;

// A table that already exists is kept with its contents, so a repeated call neither reallocates
// nor clears it.
void New_array_for_cycle()
{
    if (!Code_complet_j)
        Code_complet_j.Make();
    if (!Code_complet_k)
        Code_complet_k.Make();
}

void Dispose_array_for_cycle()
{
    Code_complet_j.Release();
    Code_complet_k.Release();
}

// Statics carry the unit's start values; the units it builds on start first.
void init()
{
    static bool started = false;
    if (started)
        return;
    // Set before the other units start, so a call that comes back here during start-up returns at
    // once instead of recursing.
    started = true;
    Common::init();
    Wm01::init();
    Wm159::init();
    Wm192::init();
    Wm214::init();
}

}  // namespace Basefunc

namespace PropertyEngine {

namespace {

// Allocates just the empty owners, in argument order; a table already held keeps its contents.
// Both branches of the conditional are cast to void so that their types agree inside the fold.
template <class... T>
void MakeMissing(Owned<T>&... tables)
{
    ((tables ? void() : void(tables.Make())), ...);
}

template <class... T>
void ReleaseAll(Owned<T>&... tables)
{
    (tables.Release(), ...);
}

}  // namespace

void CBaseFunc::Create()
{
    Atoms.Make();
    MoleculeEnds.Make();
    MoleculeValues.Make();
    // Released here so that Newarrayforcode at the end, which fills empty owners only, starts from
    // new tables. The property tables are renewed the same way below.
    Disposearrayforcode();
    NumberOfAtoms = 0;
    NumberOfMolecules = 0;
    State.Counters.fill(0);
    State.Flag = true;
    State.Reals[0] = -1.0;
    State.Reals[1] = -1.0;
    State.Longs.fill(0);
    State.Words3.fill(0);
    Destroyphyschem();
    Createphyschem();
    Newarrayforcode();
}

void CBaseFunc::Destroy()
{
    // Releasing the table releases every record in it, also those left above the last molecule.
    Atoms.Release();
    MoleculeEnds.Release();
    MoleculeValues.Release();
    NumberOfAtoms = 0;
    NumberOfMolecules = 0;
    State.Counters[0] = 0;
    State.Counters[1] = 0;
    Destroyphyschem();
    Disposearrayforcode();
}

void CBaseFunc::Createphyschem() { MakeMissing(Physchem1, Physchem2, Physchem3, Cycles, Physchem5, Physchem6); }

void CBaseFunc::Destroyphyschem() { ReleaseAll(Physchem1, Physchem2, Physchem3, Cycles, Physchem5, Physchem6); }

// Resets the counters on every call, but tables that are still allocated keep their old entries.
// Call Disposearrayforcode first when new tables are needed. The result is always true.
bool CBaseFunc::Newarrayforcode()
{
    MakeMissing(Number_of_heavy_neighbours, Charge_mark, Final_rank, Current_rank, Sorted_bond_types,
                New_neighbour_numbers, Sorted_atom, Canonical_number, Heavy_element, Saved_element, Saved_degree,
                Heavy_stereo_descriptor, Heavy_neighbour, Heavy_bond_type, Edges_of_bond_type, Edge_atom_1, Edge_atom_2,
                Atom_descriptor, In_ring_core, Renumbered_neighbours, Cycle_descriptor);
    NumberOfBonds = 0;
    Number_of_heavy_atoms = 0;
    Number_of_charged_atoms = 0;
    Number_of_rings = 0;
    Ring_member_total = 0;
    Carbon_atoms.Clear();
    Carbon_carbon_edges.Clear();
    Cycle_count = Carbocycles_mixed = Carbocycles_of_type_4 = 0;
    Heterocycles_mixed = Heterocycles_of_type_4 = Heterocycles_of_types_4_and_5 = 0;
    Number_of_stereo_atoms = 0;
    Largest_ring_size = 0;
    Bonds_of_type.fill(0);
    NumberOfRingBlocks = 0;
    NumberOfFusionBonds = 0;
    return true;
}

void CBaseFunc::Disposearrayforcode()
{
    ReleaseAll(Number_of_heavy_neighbours, Charge_mark, Final_rank, Current_rank, Sorted_bond_types,
               New_neighbour_numbers, Sorted_atom, Canonical_number, Heavy_element, Saved_element, Saved_degree,
               Heavy_stereo_descriptor, Heavy_neighbour, Heavy_bond_type, Edges_of_bond_type, Edge_atom_1, Edge_atom_2,
               Atom_descriptor, In_ring_core, Renumbered_neighbours, Cycle_descriptor);
}

// Appends count atoms after the last one, reusing a record still allocated at that position.
// MoleculeEnds is not touched, so assigning the new atoms to a molecule is left to the caller.
bool CBaseFunc::Newatom(int16_t count)
{
    int const n = NumberOfAtoms;
    for (int i = n + 1; i <= n + count; ++i) {
        auto& entry = (*Atoms)[static_cast<size_t>(i)];
        if (!entry)
            entry.Make();
        // The work fields (marks, sort key, bond kinds ...) of a reused record are kept: the
        // routines that use them set them first.
        AtomRecord& a = *entry;
        a.X = a.Y = a.Z = 0.0;
        a.SavedX = a.SavedY = a.SavedZ = 0.0;
        a.PartialCharge = 0.0;
        a.NeighbourCount = a.AtomType = a.Element = a.Chirality = a.HydrogenCount = a.Charge = 0;
        a.MassDifference = 0;
        a.Label.clear();
        a.SelectMark.clear();
        a.SecondMark.clear();
        a.Neighbours.fill(0);
        a.BondOrders.fill(0);
    }
    // A negative count skips the loop as well; without this test it would lower NumberOfAtoms.
    if (count > 0)
        NumberOfAtoms = static_cast<int16_t>(n + count);
    return true;
}

// Frees the last count records, going downwards: with 10 atoms and a count of 3, it releases 10, 9
// and 8 and leaves 7. A count above the number of atoms stops at atom 1.
void CBaseFunc::Delatom(int16_t count)
{
    int const n = NumberOfAtoms;
    int const low = n - count + 1;
    for (int i = n; i >= low && i >= 1; --i) {
        auto& entry = (*Atoms)[static_cast<size_t>(i)];
        if (entry) {
            entry.Release();
            --NumberOfAtoms;
        }
    }
}

void CBaseFunc::Numbers_of_bonds(int16_t k, int16_t& bonds, int16_t& singles, int16_t& doubles, int16_t& triples,
                                 int16_t& kind5, int16_t& kind6, int16_t& carbons, int16_t& hydrogens) const
{
    bonds = singles = doubles = triples = kind5 = kind6 = carbons = hydrogens = 0;
    for (int i = FirstAtom(k); i <= LastAtom(k); ++i) {
        AtomRecord const& a = Atom(i);
        for (int s = 1; s <= a.NeighbourCount; ++s) {
            // Each bond is listed on both of its atoms, so it is counted only from the lower
            // number: bond 1-2 counts at atom 1 and is skipped at atom 2.
            if (a.Neighbours[static_cast<size_t>(s)] <= i)
                continue;
            ++bonds;
            switch (a.BondKinds[static_cast<size_t>(s)]) {
            case 1:
                ++singles;
                break;
            case 2:
                ++doubles;
                break;
            case 3:
                ++triples;
                break;
            case 5:
                ++kind5;
                break;
            case 6:
                ++kind6;
                break;
            // Other kinds still count in bonds, which can therefore exceed the sum of the five
            // kind counts.
            default:
                break;
            }
        }
        if (a.Element == 1)
            ++hydrogens;
        else if (a.Element == 6)
            ++carbons;
    }
}

// Ascending Shell sort of atoms 1 to n by SortKey, with gaps n/2, n/4 down to 1 (5, 2, 1 for n =
// 10). Only SortKey and TypeElement move; all other fields stay with their atom, so afterwards the
// two no longer describe the record they sit in.
void CBaseFunc::Shel2_real(int16_t n)
{
    for (int g = n / 2; g > 0; g /= 2) {
        for (int i = 1; i <= n - g; ++i) {
            // The strict comparison never exchanges equal keys directly. Since i stops at n - g, j
            // + g never passes n.
            for (int j = i; j > 0 && Atom(j + g).SortKey < Atom(j).SortKey; j -= g) {
                std::swap(Atom(j).SortKey, Atom(j + g).SortKey);
                std::swap(Atom(j).TypeElement, Atom(j + g).TypeElement);
            }
        }
    }
}

}  // namespace PropertyEngine

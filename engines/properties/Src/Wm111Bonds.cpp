/*
 * Derives bond orders from the hybridization codes in two passes whose order matters. The first
 * settles the bonds of sp3-like and linear atoms; the second gives double bonds to special centres
 * and then passes them along chains of trigonal atoms. Order 0 means a bond is still undecided,
 * and Mark keeps a settled atom from starting a chain. Neither is reset here, so values present on
 * entry take part in the decisions.
 */
#include "Wm111.h"

#include <array>

#include "Wm111Atoms.h"

namespace Wm111 {

using PropertyEngine::AtomRecord;
using PropertyEngine::CBaseFunc;

namespace {

using detail::Slot;

// Keeps a reference to the object, so the const methods still change its atoms.
struct Bonds : detail::AtomAccess<CBaseFunc> {
    int16_t molecule;

    int Code(int x) const { return R(x).Hybridization; }

    // Reads x's side only. The result 0 can mean an undecided bond or that y is not a neighbour of
    // x.
    int16_t Bond(int x, int y) const
    {
        for (int i = 1; i <= NN(x); ++i)
            if (Nb(x, i) == y)
                return R(x).BondOrders[Slot(i)];
        return 0;
    }
    void Assign(int16_t code, int x, int y) const
    {
        Assignment_of_bond(object, molecule, code, static_cast<int16_t>(x), static_cast<int16_t>(y));
    }

    static bool Linear(int c) { return c == 1 || c == 15; }
    // Codes that Propagation_start accepts at the far end of a double bond. Codes 8 and 11 are
    // absent, because Special_centre hands out their double bonds.
    static bool Partner(int c)
    {
        return c == 2 || c == 6 || c == 7 || c == 10 || c == 12 || c == 13 || c == 14 || c == 16;
    }

    // Writes order 1 on both sides, over anything a neighbour set before. Only the atom itself is
    // marked, so its neighbours can still start a chain.
    void Bonds_with_sp3_atom(int a) const
    {
        AtomRecord& r = R(a);
        for (int i = 1; i <= r.NeighbourCount; ++i) {
            r.BondOrders[Slot(i)] = 1;
            AtomRecord& n = R(r.Neighbours[Slot(i)]);
            for (int j = 1; j <= n.NeighbourCount; ++j)
                if (n.Neighbours[Slot(j)] == a)
                    n.BondOrders[Slot(j)] = 1;
        }
        r.Mark = 1;
    }

    // Writes only the atom's own side: each end of a triple bond decides for itself.
    void Bondy_s_sp1_atom(int a) const
    {
        AtomRecord& r = R(a);
        r.Mark = 1;
        int k = 0, only = 0;
        for (int i = 1; i <= r.NeighbourCount; ++i)
            if (Linear(Code(r.Neighbours[Slot(i)]))) {
                ++k;
                only = i;
            }
        // One linear neighbour gets the triple bond and the other bonds stay as they are. With
        // two, the nearer one gets 3 and the rest 1: distances of 1.20 and 1.38 give 3 and 1. With
        // none, or more than two, only the mark changes.
        if (k == 1) {
            r.BondOrders[Slot(only)] = 3;
        } else if (k == 2) {
            int chosen = 0;
            // Only distances below 10 compete, and a tie keeps the earlier neighbour. If neither
            // qualifies, the second neighbour in the list is taken.
            double nearest = 10.0;
            for (int i = 1; i <= r.NeighbourCount; ++i) {
                int16_t const n = r.Neighbours[Slot(i)];
                if (!Linear(Code(n)))
                    continue;
                if (double const d = object.Distancebetweenatoms(static_cast<int16_t>(a), n); d < nearest) {
                    nearest = d;
                    chosen = i;
                }
            }
            if (chosen == 0)
                chosen = 2;
            for (int i = 1; i <= r.NeighbourCount; ++i)
                r.BondOrders[Slot(i)] = i == chosen ? 3 : 1;
        }
    }

    // Codes 14 and 16 count whatever the order of the bond, but 8 and 11 only once that bond is
    // double. Special_centre must therefore have visited the whole molecule before this is asked.
    bool Atom_connected_to_atom_that_has_two_double_bonds(int x) const
    {
        for (int i = 1; i <= NN(x); ++i) {
            int16_t const n = Nb(x, i);
            int const c = Code(n);
            if (c == 14 || c == 16 || ((c == 8 || c == 11) && R(x).BondOrders[Slot(i)] == 2))
                return true;
        }
        return false;
    }

    // Follows a decided bond along the chain of trigonal atoms.
    void Mar_2(int a) const
    {
        // The counters cover bonds to codes 2, 10 and 12 only. A double bond to a special centre
        // is noted apart, because it uses up a's double bond without being part of the chain.
        bool toCentre = false;
        int singles = 0, doubles = 0;
        std::array<int16_t, 9> undecided{};
        int nu = 0;
        for (int i = 1; i <= NN(a); ++i) {
            int16_t const n = Nb(a, i);
            int const c = Code(n);
            int16_t const b = R(a).BondOrders[Slot(i)];
            if (c == 8 || c == 11 || c == 14 || c == 16) {
                if (b == 2)
                    toCentre = true;
            } else if (c == 2 || c == 10 || c == 12) {
                if (b == 1)
                    ++singles;
                else if (b == 0)
                    undecided[Slot(++nu)] = n;
                else if (b == 2)
                    ++doubles;
            }
        }
        // In a chain 1-2-3-4 whose bond 1-2 was just made double, atom 2 has one double bond and
        // sets 2-3 to 1; atom 3 then has one single and one open bond and sets 3-4 to 2. Each step
        // follows a bond that has just stopped being 0, so the recursion ends even in a ring.
        if (doubles == 0) {
            if ((singles == 1 || singles == 2) && nu == 1) {
                Assign(toCentre ? 1 : 2, a, undecided[1]);
                Mar_2(undecided[1]);
            }
        } else if (doubles == 1) {
            for (int i = 1; i <= nu; ++i) {
                // An earlier step of the recursion may have decided it meanwhile.
                if (Bond(a, undecided[Slot(i)]) != 0)
                    continue;
                Assign(1, a, undecided[Slot(i)]);
                Mar_2(undecided[Slot(i)]);
            }
        }
    }

    void Special_centre(int a) const
    {
        int const c = Code(a);
        // At most two neighbours get a double bond, in list order: terminal oxygen or sulphur, or
        // two-bonded nitrogen or sulphur, each with code 2. Further ones are left for later steps.
        if (c == 8 || c == 11) {
            R(a).Mark = 1;
            int taken = 0;
            for (int i = 1; i <= NN(a) && taken < 2; ++i) {
                int16_t const n = Nb(a, i);
                bool const terminal = NN(n) == 1 && (El(n) == 8 || El(n) == 16);
                bool const bridge = NN(n) == 2 && (El(n) == 7 || El(n) == 16);
                if (Code(n) == 2 && (terminal || bridge)) {
                    ++taken;
                    R(n).Mark = 1;
                    Assign(2, a, n);
                }
            }
        } else if (c == 14 || c == 16) {
            R(a).Mark = 1;
            // Only the first two neighbours are looked at. One with code 1 is passed over, so its
            // bond keeps what the first pass gave it.
            for (int i = 1; i <= 2 && i <= NN(a); ++i) {
                int16_t const n = Nb(a, i);
                if (Code(n) != 1) {
                    R(n).Mark = 1;
                    Assign(2, a, n);
                }
            }
        } else if (c == 6 || c == 7) {
            R(a).Mark = 1;
            int oxygens = 0;
            for (int i = 1; i <= NN(a); ++i)
                oxygens += El(Nb(a, i)) == 8 && Code(Nb(a, i)) == 2;
            // A single such oxygen is not enough. With two, as in a nitro group, both bonds become
            // double.
            if (oxygens >= 2)
                for (int i = 1; i <= NN(a); ++i) {
                    int16_t const n = Nb(a, i);
                    if (El(n) == 8 && Code(n) == 2) {
                        R(n).Mark = 1;
                        Assign(2, a, n);
                    }
                }
        }
    }

    // Acts only when exactly one undecided bond leads to a possible partner. With several the
    // choice would be open, so the atom is left for a chain that reaches it from elsewhere.
    void Propagation_start(int a) const
    {
        int count = 0, last = 0;
        for (int i = 1; i <= NN(a); ++i) {
            if (R(a).BondOrders[Slot(i)] != 0)
                continue;
            int16_t const n = Nb(a, i);
            if (Partner(Code(n)) && !Atom_connected_to_atom_that_has_two_double_bonds(n)) {
                ++count;
                last = n;
            }
        }
        if (count != 1)
            return;
        int const c = Code(last);
        if (c == 14 || c == 16)
            Assign(Multiplebond_bond_from_atom(object, molecule, static_cast<int16_t>(a)) ? 1 : 2, a, last);
        else
            Assign(2, a, last);
        Mar_2(last);
    }
};

}  // namespace

// Updates both neighbour lists and marks both atoms; the marks are set even if neither atom lists
// the other.
void Assignment_of_bond(CBaseFunc& object, int16_t /*molecule*/, int16_t code, int16_t x, int16_t y)
{
    for (auto [from, to] : {std::pair{x, y}, std::pair{y, x}}) {
        AtomRecord& r = object.Atom(from);
        for (int i = 1; i <= r.NeighbourCount; ++i)
            if (r.Neighbours[Slot(i)] == to)
                r.BondOrders[Slot(i)] = code;
        r.Mark = 1;
    }
}

bool Multiplebond_bond_from_atom(CBaseFunc const& object, int16_t /*molecule*/, int16_t atom)
{
    AtomRecord const& r = object.Atom(atom);
    for (int i = 1; i <= r.NeighbourCount; ++i)
        if (r.BondOrders[Slot(i)] > 1)
            return true;
    return false;
}

// Terminal means exactly one listed neighbour, so a hydroxyl oxygen counts only while its hydrogen
// is not listed.
int16_t Number_of_singlebonding_atoms_of_oxygen_or_sulphur_on_atom(CBaseFunc const& object, int16_t /*molecule*/,
                                                                   int16_t atom)
{
    AtomRecord const& r = object.Atom(atom);
    int16_t k = 0;
    for (int i = 1; i <= r.NeighbourCount; ++i) {
        AtomRecord const& n = object.Atom(r.Neighbours[Slot(i)]);
        if (n.NeighbourCount == 1 && (n.TypeElement == 8 || n.TypeElement == 16))
            ++k;
    }
    return k;
}

void Determination_bonds_from_sp1_a_sp3_atoms(CBaseFunc& object, int16_t molecule)
{
    Bonds const b{{object}, molecule};
    for (int a = object.FirstAtom(molecule); a <= object.LastAtom(molecule); ++a) {
        int const c = b.Code(a);
        // Codes 6 and 7 are treated as sp3 only with fewer than two terminal oxygens or sulphurs;
        // the others stay open for Special_centre.
        if (c == 0 || c == 3 || c == 5)
            b.Bonds_with_sp3_atom(a);
        else if (c == 1 || c == 15)
            b.Bondy_s_sp1_atom(a);
        else if ((c == 6 || c == 7) &&
                 Number_of_singlebonding_atoms_of_oxygen_or_sulphur_on_atom(object, molecule, static_cast<int16_t>(a)) <
                     2)
            b.Bonds_with_sp3_atom(a);
    }
}

void Determination_of_bonds_between_sp2_atoms_1(CBaseFunc& object, int16_t molecule)
{
    Bonds const b{{object}, molecule};
    int const first = object.FirstAtom(molecule), last = object.LastAtom(molecule);
    for (int a = first; a <= last; ++a)
        b.Special_centre(a);
    // Needs its own loop after the centres, since the chain starts ask about their double bonds.
    // Mark is read afresh for each atom because an earlier chain may have settled it.
    for (int a = first; a <= last; ++a)
        if (!object.Atom(a).Mark && (b.Code(a) == 2 || b.Code(a) == 12))
            b.Propagation_start(a);
}

// The second pass takes order 0 as open, so the single bonds must already be in place.
void Determination_bonds_of_sp1_sp2_sp3(CBaseFunc& object, int16_t molecule)
{
    Determination_bonds_from_sp1_a_sp3_atoms(object, molecule);
    Determination_of_bonds_between_sp2_atoms_1(object, molecule);
}

}  // namespace Wm111

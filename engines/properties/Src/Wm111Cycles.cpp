/*
 * Finds planar rings by their torsion angles, records them in the tables of Wm22 and decides which
 * are aromatic, rewriting hybridization codes on the way. Determination_of_planar_cycles records
 * at most one ring through a given start atom; Test_of_planar_cycles then judges all recorded
 * rings, so it belongs after the searches. The current path is kept in the shared Wm22::At, so two
 * searches must not overlap. Rings, ring positions and path entries all count from 1.
 */
#include "Wm111.h"

#include "Wm111Atoms.h"
#include "Wm22.h"
#include "Wm24.h"
#include "Wm44.h"

namespace Wm111 {

using PropertyEngine::AtomRecord;
using PropertyEngine::CBaseFunc;

namespace {

using detail::Slot;

// At(1) is the start atom. Pom_proc looks back to At(d - 2), so three entries must be filled
// before it is first called.
int16_t& At(int i) { return Wm22::At[Slot(i)]; }

struct Ring : detail::AtomAccess<CBaseFunc> {
    int16_t& Code(int x) const { return R(x).Hybridization; }

    // Two listed neighbours are enough for an accepted element, whatever its code; the torsions
    // then decide. A carbon with four neighbours and code 3 is refused, which keeps the search out
    // of most saturated side branches.
    bool Candidate(int x) const
    {
        int const e = El(x), c = Code(x);
        if (e != 5 && e != 6 && e != 7 && e != 8 && e != 15 && e != 16)
            return false;
        return NN(x) == 2 || c == 2 || (c == 3 && (e == 8 || e == 16)) || e == 15 || e == 5 || c == 6 || c == 7 ||
            c == 9 || c == 12;
    }

    // True when no neighbour has element 0, the element number the type table gives to lone pairs.
    bool Neither_one_atom_lp(int x) const
    {
        for (int i = 1; i <= NN(x); ++i)
            if (El(Nb(x, i)) == 0)
                return false;
        return true;
    }

    // Judges the double bond by distance through Wm44 and does not read the stored bond orders.
    bool Cabonyl_can_be(int x) const
    {
        if (El(x) != 6)
            return false;
        for (int i = 1; i <= NN(x); ++i) {
            int16_t const o = Nb(x, i);
            if ((El(o) == 8 || El(o) == 16) && NN(o) == 1 &&
                Wm44::Type_of_the_bond(static_cast<int16_t>(El(x)), static_cast<int16_t>(El(o)),
                                       object.Distancebetweenatoms(static_cast<int16_t>(x), o)) == 2)
                return true;
        }
        return false;
    }

    bool Amidic_nitrogen_can_be(int x) const
    {
        for (int i = 1; i <= NN(x); ++i)
            if (Cabonyl_can_be(Nb(x, i)))
                return true;
        return false;
    }

    double Torsion(int a, int b, int c, int d) const
    {
        return object.Torsionanglebertweenatoms(static_cast<int16_t>(a), static_cast<int16_t>(b),
                                                static_cast<int16_t>(c), static_cast<int16_t>(d));
    }

    // Depth-first extension of the path At[1..d] along near-zero torsions; the closing torsion
    // onto the start atom accepts the whole band from 173 degrees up.
    bool Pom_proc(int d, int16_t& size) const
    {
        // Each neighbour tried overwrites At(d + 1), so stepping back needs no undo. On success
        // entries 1 to d hold the ring.
        for (int k = 1; k <= NN(At(d)); ++k) {
            At(d + 1) = Nb(At(d), k);
            if (At(d + 1) == At(1)) {
                // The path is back at its start. The closing torsion runs over the last two path
                // atoms, the start and another neighbour of the start; with six atoms on the path,
                // size becomes 6.
                for (int i = 1; i <= NN(At(1)); ++i) {
                    int16_t const x = Nb(At(1), i);
                    if (x == At(d))
                        continue;
                    At(d + 2) = x;
                    double const t = Torsion(At(d - 1), At(d), At(1), x);
                    if (t <= 7.5 || t >= 173.0) {
                        size = static_cast<int16_t>(d);
                        return true;
                    }
                }
                continue;
            }
            // The first test forbids stepping straight back. The limit on d stops a path at 30
            // atoms; at that length it can still close, which writes as far as At(32).
            if (At(d + 1) != At(d - 1) && d <= 29) {
                double const t = Torsion(At(d - 2), At(d - 1), At(d), At(d + 1));
                // Accepts torsions near zero from either side of the full circle: 3 and 357 pass,
                // 20 does not.
                if (Candidate(At(d + 1)) && (t <= 7.5 || t >= 352.5) && Pom_proc(d + 1, size))
                    return true;
            }
        }
        return false;
    }

    // Copies the path out of At before another search overwrites it. The codes can be rewritten
    // during the same loop, because the nitrogen tests read elements, neighbour counts and
    // distances but no codes.
    void Record(int n)
    {
        int const c = ++Wm22::Number_of_cycles;
        Wm22::Number_of_atoms_in_cycle[Slot(c)] = static_cast<int16_t>(n);
        for (int p = 1; p <= n; ++p) {
            int16_t const x = At(p);
            R(x).Mark = 1;
            Wm22::Atoms_in_cycle[Slot(c)][Slot(p)] = x;
            switch (El(x)) {
            case 5:
            case 8:
            case 16:
                Code(x) = 3;
                break;
            case 6:
                Code(x) = 2;
                break;
            case 7:
                // With two neighbours a nitrogen beside a possible carbonyl gets 5, otherwise 2.
                // With three it gets 7, or 2 if one of them has element 0. Other counts keep their
                // code.
                if (NN(x) == 2)
                    Code(x) = Amidic_nitrogen_can_be(x) ? 5 : 2;
                else if (NN(x) == 3)
                    Code(x) = Neither_one_atom_lp(x) ? 7 : 2;
                break;
            case 15:
                Code(x) = 13;
                break;
            default:
                break;
            }
        }
    }

    int Cycle_atom(int c, int p) const { return Wm22::Atoms_in_cycle[Slot(c)][Slot(p)]; }
    int Cycle_size(int c) const { return Wm22::Number_of_atoms_in_cycle[Slot(c)]; }

    // Leaves out atom e, so that the atom the caller came from is not counted.
    int Singlebinding_o_or_s(int x, int e) const
    {
        int k = 0;
        for (int i = 1; i <= NN(x); ++i) {
            int16_t const o = Nb(x, i);
            if (o != e && (El(o) == 8 || El(o) == 16) && NN(o) == 1)
                ++k;
        }
        return k;
    }

    bool Another_sp2(int e, int x) const
    {
        for (int i = 1; i <= NN(x); ++i)
            if (Nb(x, i) != e && Code(Nb(x, i)) == 2)
                return true;
        return false;
    }

    // Looks over every recorded ring, the one under test included: an exocyclic C=C on a ring
    // carbon therefore never takes the ring's aromaticity away.
    bool Atom_in_another_planar_cycle(int x) const { return Atom_in_planar_cycle(object, static_cast<int16_t>(x)); }

    bool Exocyclic_test(int c) const
    {
        for (int p = 1; p <= Cycle_size(c); ++p) {
            int const a = Cycle_atom(c, p);
            if (El(a) != 6)
                continue;
            for (int i = 1; i <= NN(a); ++i) {
                int16_t const n = Nb(a, i);
                if (Atom_in_cycle(object, 0, static_cast<int16_t>(c), n) ||
                    !(Code(n) == 2 || El(n) == 8 || El(n) == 16))
                    continue;
                if (El(n) != 6)
                    continue;
                int const k = Singlebinding_o_or_s(n, a);
                if (k == 0 && Code(n) == 2 && !Another_sp2(a, n) && !Atom_in_another_planar_cycle(a))
                    return false;
                // An outside carbon carrying one or two terminal oxygens or sulphurs, as in a
                // carboxyl group, ends the test at once, and the remaining ring atoms are not
                // looked at.
                if (k == 1 || k == 2)
                    return true;
            }
        }
        return true;
    }

    void Assignment_iat_in_cycles()
    {
        for (int c = 1; c <= Wm22::Number_of_cycles; ++c) {
            bool aromatic = true;
            int phosphorus = 0, nitrogen3 = 0;
            int const n = Cycle_size(c);
            for (int p = 1; p <= n; ++p) {
                int const x = Cycle_atom(c, p);
                if (El(x) == 15)
                    ++phosphorus;
                if (El(x) == 7 && NN(x) == 3)
                    ++nitrogen3;
                if (El(x) == 8 || El(x) == 16)
                    aromatic = false;
            }
            // Together with the oxygen and sulphur rule this leaves six-membered rings without
            // phosphorus or three-bonded nitrogen, and rings of more than ten atoms. A pyridine
            // ring stays in, while pyrrole and thiophene drop out.
            if (n == 5 || (n >= 7 && n <= 10) || (n == 6 && (phosphorus > 0 || nitrogen3 > 0)))
                aromatic = false;
            if (aromatic)
                aromatic = Exocyclic_test(c);
            Wm22::Cycle_is_aromatic[Slot(c)] = aromatic;
            // Takes effect before the next ring is judged, so Exocyclic_test no longer sees code 2
            // on these atoms.
            if (aromatic)
                for (int p = 1; p <= n; ++p)
                    Code(Cycle_atom(c, p)) = 9;
        }
    }

    // A six-membered ring carrying a doubly bonded terminal oxygen is a conjugated ring, not an
    // aromatic one, once hydrogens are listed.
    void Quinoid_rings()
    {
        for (int c = 1; c <= Wm22::Number_of_cycles; ++c) {
            if (!Wm22::Cycle_is_aromatic[Slot(c)] || Cycle_size(c) != 6)
                continue;
            for (int p = 1; p <= 6; ++p) {
                int16_t const a = static_cast<int16_t>(Cycle_atom(c, p));
                for (int i = 1; i <= NN(a); ++i) {
                    int16_t const o = Nb(a, i);
                    // Without listed hydrogens a hydroxyl oxygen would also have one neighbour, so
                    // the rule is applied only when there are some.
                    if (El(o) != 8 || NN(o) != 1 || Wm22::Hydrogens <= 0 ||
                        Wm44::Bond_type(static_cast<int16_t>(El(a)), 8, object.Distancebetweenatoms(a, o)) != 2)
                        continue;
                    Code(o) = 2;
                    // Takes the aromatic code back from the whole ring. Only codes change; the
                    // ring's entry in Cycle_is_aromatic stays as it was set.
                    for (int q = 1; q <= 6; ++q) {
                        int const r = Cycle_atom(c, q);
                        if (El(r) == 6 || (El(r) == 7 && NN(r) == 2))
                            Code(r) = 2;
                        else if (El(r) == 7 && NN(r) == 3)
                            Code(r) = 7;
                    }
                }
            }
        }
    }
};

}  // namespace

// The start atom itself is not tested with Candidate, so that choice lies with the caller. The
// search returns after the first ring it records, even if the atom belongs to several.
void Determination_of_planar_cycles(CBaseFunc& object, int16_t /*molecule*/, int16_t start)
{
    Ring ring{{object}};
    At(1) = start;
    for (int i = 1; i <= ring.NN(start); ++i) {
        At(2) = ring.Nb(start, i);
        if (!ring.Candidate(At(2)))
            continue;
        for (int j = 1; j <= ring.NN(At(2)); ++j) {
            At(3) = ring.Nb(At(2), j);
            if (At(3) == At(1) || !ring.Candidate(At(3)))
                continue;
            int16_t size = 0;
            // Rings of three or four atoms end the search below this third atom but are not
            // recorded; the loop goes on with the next one.
            if (ring.Pom_proc(3, size) && size > 4) {
                ring.Record(size);
                return;
            }
        }
    }
}

void Test_of_planar_cycles(CBaseFunc& object, int16_t /*molecule*/)
{
    Ring ring{{object}};
    ring.Assignment_iat_in_cycles();
    // Must come second, because it works only on rings just flagged aromatic.
    ring.Quinoid_rings();
}

bool Atom_in_cycle(CBaseFunc const& /*object*/, int16_t unused, int16_t cycle, int16_t atom)
{
    return Wm24::Atom_in_cycle(unused, cycle, atom);
}

// Knows only the rings recorded so far, so it returns false for every atom while the tables are
// empty.
bool Atom_in_planar_cycle(CBaseFunc const& object, int16_t atom)
{
    for (int c = 1; c <= Wm22::Number_of_cycles; ++c)
        if (Atom_in_cycle(object, 0, static_cast<int16_t>(c), atom))
            return true;
    return false;
}

void init()
{
    Wm22::init();
    Wm44::init();
}

}  // namespace Wm111

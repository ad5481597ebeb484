/*
 * Adjusts the Hybridization codes of one molecule's nitrogens, carbons, phosphorus and sulphur
 * atoms, and of their neighbours, by recognising functional groups from neighbour counts, bond
 * lengths and angles. Assignation_of_hybridization clears every Mark in the molecule, then walks
 * the atoms in index order and hands each unmarked one to the Groups method for its element. The
 * codes must already hold starting values, because the methods test them before changing them.
 * Mark is the shared state: an atom marked by an earlier neighbour is skipped at its own turn.
 * Later atoms see codes rewritten by earlier ones, so the result depends on atom order.
 */
#include "Wm111.h"

#include <array>

#include "Wm111Atoms.h"

namespace Wm111 {

using PropertyEngine::AtomRecord;
using PropertyEngine::CBaseFunc;

namespace {

using detail::Slot;

// Neighbours of one class in neighbour-list order (1-based); holds all eight positions so that
// no atom overruns it.
struct List {
    std::array<int16_t, 9> at{};
    int n = 0;
    // The increment comes first, so the first entry lands at index 1 and n is both the count and
    // the last used index.
    void Add(int16_t x) { at[Slot(++n)] = x; }
    int16_t operator[](int i) const { return at[Slot(i)]; }
};

struct Groups : detail::AtomAccess<CBaseFunc> {
    // Tells whether explicit hydrogens are present, and so whether a low neighbour count really
    // means a missing substituent.
    bool hydrogens;

    // Returns a reference, so an assignment to Code(x) changes the atom record itself even though
    // the methods are const.
    int16_t& Code(int x) const { return R(x).Hybridization; }
    void Mark(int x) const { R(x).Mark = 1; }
    double D(int a, int b) const
    {
        return object.Distancebetweenatoms(static_cast<int16_t>(a), static_cast<int16_t>(b));
    }
    double Angle(int a, int b, int c) const
    {
        return object.Anglebetweenatoms(static_cast<int16_t>(a), static_cast<int16_t>(b), static_cast<int16_t>(c));
    }

    // Neighbours of a sulfonyl or phosphoryl centre that take part in its conjugation.
    int Conjugated_neighbours(int x) const
    {
        // A zero here matches neither the k == 1 nor the k == 2 test in Nitrogen, so without
        // hydrogens a code-12 nitrogen on sulphur or phosphorus keeps its code.
        if (!hydrogens)
            return 0;
        int k = 0;
        for (int i = 1; i <= NN(x); ++i) {
            int16_t const u = Nb(x, i);
            if ((Terminal(u) && (El(u) == 8 || El(u) == 16)) || (NN(u) == 2 && (El(u) == 6 || El(u) == 7)))
                ++k;
        }
        return k;
    }

    // Branches on the neighbour count; nitrogens with none or with four and more are left as they
    // are. Marking the atom itself still matters after its turn, because Carbon leaves the code of
    // a marked nitrogen alone in its carbonyl rule.
    void Nitrogen(int a) const
    {
        int const nn = NN(a);
        if (nn == 1) {
            // Depends on the neighbour's present code: a terminal nitrogen becomes 1 only beside
            // an atom already coded 1.
            if (Code(Nb(a, 1)) == 1) {
                Mark(a);
                Code(a) = 1;
            }
        } else if (nn == 2) {
            Mark(a);
            double const t = Angle(a, Nb(a, 1), Nb(a, 2));
            // Both limits are strict: 175 degrees gives 1, 120 gives 2, and exactly 100 gives 3.
            Code(a) = t > 160 ? 1 : (t > 100 ? 2 : 3);
        } else if (nn == 3 && Code(a) == 12) {
            // Sorts the three neighbours by the first rule that fits. One that fits none, such as
            // a bridging oxygen or a terminal carbon, enters no list and so cannot satisfy the
            // tests below.
            List o, c, n, p, s;
            for (int i = 1; i <= 3; ++i) {
                int16_t const x = Nb(a, i);
                if (El(x) == 8 && Terminal(x))
                    o.Add(x);
                else if (El(x) == 6 && NN(x) > 1)
                    c.Add(x);
                else if (El(x) == 7 && NN(x) == 2)
                    n.Add(x);
                else if (El(x) == 15)
                    p.Add(x);
                else if (El(x) == 16)
                    s.Add(x);
            }
            if (o.n == 1 && c.n == 2) {
                Code(o[1]) = 4;
                Mark(a);
                Mark(o[1]);
            } else if (o.n >= 1 && n.n >= 1) {
                Code(o[1]) = 4;
                Code(n[1]) = 2;
                Mark(a);
                Mark(o[1]);
                Mark(n[1]);
            } else if (s.n >= 1) {
                int const k = Conjugated_neighbours(s[1]);
                // The sulphur's code and the number of conjugated neighbours must agree: with code
                // 11 and two terminal oxygens k is 2 and the nitrogen becomes 6, while a third
                // counted neighbour would leave it at 12.
                if ((Code(s[1]) == 11 && k == 2) || (Code(s[1]) == 10 && k == 1))
                    Code(a) = 6;
            } else if (p.n >= 1) {
                int const k = Conjugated_neighbours(p[1]);
                if ((Code(p[1]) == 8 && k == 2) || (Code(p[1]) == 13 && k == 1))
                    Code(a) = 6;
            }
        } else if (nn == 3) {
            List o;
            for (int i = 1; i <= 3; ++i)
                if (El(Nb(a, i)) == 8)
                    o.Add(Nb(a, i));
            if (o.n == 1) {
                if (Atom_in_planar_cycle(object, static_cast<int16_t>(a)) && Terminal(o[1])) {
                    Code(a) = 12;
                    Code(o[1]) = 4;
                    Mark(a);
                    Mark(o[1]);
                }
            } else if (o.n == 2) {
                // A nitro group needs both oxygens terminal; with one of them bridging nothing is
                // changed.
                if (Terminal(o[1]) && Terminal(o[2])) {
                    Code(a) = 7;
                    Mark(a);
                    Code(o[1]) = Code(o[2]) = 2;
                }
            } else if (o.n == 3) {
                // Nitrate: the longest N-O bond carries the charge.
                Mark(a);
                int longest = 0;
                double max = 0.0;
                for (int i = 1; i <= 3; ++i) {
                    Mark(Nb(a, i));
                    // The comparison is strict, so the first of equally long bonds wins. Lengths
                    // 1.21, 1.20 and 1.40 make longest 3: that oxygen gets 4 if terminal, the
                    // other terminal ones 2. An oxygen with two neighbours gets 3 whatever its
                    // length.
                    if (double const d = D(a, Nb(a, i)); d > max) {
                        max = d;
                        longest = i;
                    }
                }
                for (int i = 1; i <= 3; ++i) {
                    int16_t const x = Nb(a, i);
                    if (Terminal(x))
                        Code(x) = i == longest ? 4 : 2;
                    else if (NN(x) == 2)
                        Code(x) = 3;
                }
                Code(a) = 7;
            }
        }
    }

    // Acts only on carbons coded 0 or 2. Oxygens are settled before nitrogens because the carbonyl
    // test reads the oxygen codes written just above it.
    void Carbon(int a) const
    {
        if (Code(a) == 0) {
            Mark(a);
            int carbons = 0;
            for (int i = 1; i <= NN(a); ++i)
                carbons += El(Nb(a, i)) == 6;
            // Two neighbours prove a linear carbon only when hydrogens are present; otherwise the
            // count could be low merely because they were left out.
            if (carbons == 2 && NN(a) == 2 && hydrogens)
                Code(a) = 1;
            return;
        }
        if (Code(a) != 2)
            return;
        Mark(a);
        List c, n, o;
        for (int i = 1; i <= NN(a); ++i) {
            int16_t const x = Nb(a, i);
            if (El(x) == 6)
                c.Add(x);
            else if (El(x) == 7)
                n.Add(x);
            else if (El(x) == 8)
                o.Add(x);
        }
        if (c.n == 2 && NN(a) == 2)
            Code(a) = 1;

        if (o.n == 1) {
            if (Terminal(o[1]))
                Code(o[1]) = 2;
            else if (NN(o[1]) == 2)
                Code(o[1]) = 3;
        } else if (o.n == 2) {
            // The single-bonded oxygen comes first in the argument list; swapping the two would
            // exchange their codes.
            auto ester = [this](int16_t single, int16_t double_) {
                if (NN(single) == 2)
                    Code(single) = 3;
                else if (NN(single) == 3)
                    Code(single) = 5;
                Code(double_) = 2;
            };
            if (Terminal(o[1]) && Terminal(o[2])) {
                // Carboxyl or carboxylate: the longer C-O bond is the single one.
                Mark(o[1]);
                Mark(o[2]);
                bool const firstLonger = D(a, o[1]) > D(a, o[2]);
                int16_t const longer = firstLonger ? o[1] : o[2], shorter = firstLonger ? o[2] : o[1];
                // With hydrogens present, a terminal single-bonded oxygen has none and gets 4;
                // without them it may be a hydroxyl and gets 3. For C-O lengths 1.20 and 1.32 the
                // second oxygen is the longer one; on a tie the second is also taken as longer.
                Code(longer) = hydrogens ? 4 : 3;
                Code(shorter) = 2;
            } else if (Terminal(o[1]) && NN(o[2]) > 1) {
                ester(o[2], o[1]);
            } else if (Terminal(o[2]) && NN(o[1]) > 1) {
                ester(o[1], o[2]);
            }
            // A carbon whose only neighbour is this one is an end group such as the methyl of an
            // acetate, so it is set to 3.
            if (c.n == 1 && Terminal(c[1]))
                Code(c[1]) = 3;
        }

        if (n.n == 1) {
            bool const carbonyl = ((o.n == 1 || o.n == 2) && Code(o[1]) == 2) || (o.n == 2 && Code(o[2]) == 2);
            int16_t const x = n[1];
            if (carbonyl && !R(x).Mark) {
                Mark(x);
                if (NN(x) == 2)
                    Code(x) = 2;
                else if (NN(x) == 3 && !No2(object, x))
                    Code(x) = 5;
            } else if (Code(x) == 1) {
                Code(a) = 7;
            }
        } else if (n.n == 2 && o.n == 1) {
            // In a urea-like centre both nitrogens are set by neighbour count alone, without
            // regard to marks or to the oxygen's code.
            for (int i = 1; i <= 2; ++i)
                if (NN(n[i]) == 3)
                    Code(n[i]) = 5;
        } else if (n.n == 3) {
            auto planar = [](int code) { return code == 2 || code == 6 || code == 7 || code == 12 || code == 14; };
            // One nitrogen with a code outside the set is enough to leave the whole group
            // untouched.
            if (!planar(Code(n[1])) || !planar(Code(n[2])) || !planar(Code(n[3])))
                return;
            // Guanidine-like: the shortest bond is the double one.
            int shortest = 1;
            // Here the carbon's neighbour positions 1 to 3 are used instead of list n; the two
            // agree when the three nitrogens are its only neighbours. Lengths 1.36, 1.30 and 1.33
            // give shortest 2, and a tie keeps the earlier position.
            for (int i = 2; i <= 3; ++i)
                if (D(a, Nb(a, i)) < D(a, Nb(a, shortest)))
                    shortest = i;
            for (int i = 1; i <= 3; ++i) {
                int16_t const x = Nb(a, i);
                Mark(a);
                Mark(x);
                bool const low = NN(x) == 1 || NN(x) == 2;
                if (i == shortest) {
                    if (low)
                        Code(x) = 2;
                    else if (NN(x) == 3)
                        Code(x) = 12;
                } else if (low) {
                    Code(x) = 3;
                } else if (NN(x) == 3) {
                    // The mean angle separates pyramidal from planar: 109.5 gives 3, 120 gives 7,
                    // and above 125 the old code stays. Exactly 115 counts as planar.
                    double const mean = Average_of_three_bonds_angles(object, 0, x);
                    if (mean < 115)
                        Code(x) = 3;
                    else if (mean <= 125)
                        Code(x) = 7;
                }
            }
        }
    }

    // Only a code-8 phosphorus with exactly two terminal oxygens has an effect; one or three such
    // oxygens keep their codes.
    void Phosphorus(int a) const
    {
        if (Code(a) != 8)
            return;
        List o;
        for (int i = 1; i <= NN(a); ++i)
            if (El(Nb(a, i)) == 8 && Terminal(Nb(a, i)))
                o.Add(Nb(a, i));
        if (o.n == 2)
            Code(o[1]) = Code(o[2]) = 2;
    }

    // Marks every neighbour, so those with a higher index lose their own turn in the main loop.
    // The sulphur's own code is not changed, and with neighbour counts other than three or four
    // the marks are the only effect.
    void Sulphur(int a) const
    {
        List c, n, o;
        int h = 0, sp2 = 0, sp3 = 0;
        int const nn = NN(a);
        std::array<double, 9> length{};
        for (int i = 1; i <= nn; ++i) {
            int16_t const x = Nb(a, i);
            switch (El(x)) {
            case 6:
                c.Add(x);
                break;
            case 7:
                n.Add(x);
                break;
            case 8:
                o.Add(x);
                break;
            case 1:
                ++h;
                break;
            default:
                break;
            }
            // These tallies use the neighbours' codes as they stand before this method rewrites
            // them, including changes made by earlier atoms.
            sp2 += Code(x) == 2;
            sp3 += Code(x) == 3;
            length[Slot(i)] = D(a, x);
            Mark(x);
        }
        if (nn == 3) {
            // A sulfoxide with two carbons and one oxygen passes and its oxygen becomes 2; three
            // oxygens with no nitrogen fail the range test and stay as they are.
            if (c.n <= 2 && h <= 2 && ((n.n >= 1 && n.n <= 2) || (o.n >= 1 && o.n <= 2)))
                for (int i = 1; i <= o.n; ++i)
                    Code(o[i]) = 2;
        } else if (nn == 4) {
            if (c.n == 2 && c.n + n.n + o.n == 4) {
                for (int i = 1; i <= o.n; ++i)
                    Code(o[i]) = 2;
                // A sulfonamide nitrogen is planar, as the code-12 nitrogen rule has it.
                for (int i = 1; i <= n.n; ++i)
                    Code(n[i]) = NN(n[i]) == 3 ? 6 : 2;
            } else if (sp2 != 2 && sp3 != 2 && h == 0) {
                // Without a settled pair of codes, the two shortest bonds are taken as the double
                // ones. Lengths 1.43, 1.57, 1.44 and 1.76 give l1 = 1 and l2 = 3, so terminal
                // atoms there become 2 and terminal atoms at positions 2 and 4 become 4.
                int l1 = 0, l2 = 0;
                double min = 10.0;
                for (int i = 1; i <= 4; ++i)
                    if (length[Slot(i)] < min) {
                        min = length[Slot(i)];
                        l1 = i;
                    }
                min = 10.0;
                // Leaving out l1 by position, not by length, lets a second bond of equal length be
                // found.
                for (int i = 1; i <= 4; ++i)
                    if (i != l1 && length[Slot(i)] < min) {
                        min = length[Slot(i)];
                        l2 = i;
                    }
                for (int i = 1; i <= 4; ++i) {
                    int16_t const x = Nb(a, i);
                    if (i != l1 && i != l2) {
                        if (Terminal(x))
                            Code(x) = 4;
                        else if (NN(x) == 2)
                            Code(x) = 3;
                    } else if (Terminal(x)) {
                        Code(x) = 2;
                    } else if (NN(x) == 2) {
                        if (El(x) == 7)
                            Code(x) = 2;
                        else if (El(x) == 8)
                            Code(x) = 3;
                    }
                }
            } else if (h == 2 && o.n == 1 && n.n == 1) {
                Code(o[1]) = 2;
                Code(n[1]) = 2;
            }
        }
    }
};

}  // namespace

// Needs an atom with at least three neighbours, as it reads positions 1 to 3 directly. The atom is
// the vertex of all three angles.
double Average_of_three_bonds_angles(CBaseFunc const& object, int16_t /*unused*/, int16_t atom)
{
    AtomRecord const& r = object.Atom(atom);
    int16_t const a = r.Neighbours[1], b = r.Neighbours[2], c = r.Neighbours[3];
    return (object.Anglebetweenatoms(atom, a, b) + object.Anglebetweenatoms(atom, a, c) +
            object.Anglebetweenatoms(atom, b, c)) /
        3;
}

bool No2(CBaseFunc& object, int16_t atom)
{
    AtomRecord& r = object.Atom(atom);
    int oxygens = 0, terminal = 0;
    for (int i = 1; i <= r.NeighbourCount; ++i) {
        AtomRecord const& x = object.Atom(r.Neighbours[Slot(i)]);
        if (x.TypeElement == 8) {
            ++oxygens;
            terminal += x.NeighbourCount == 1;
        }
    }
    if (oxygens != 2 || terminal != 2)
        return false;
    // Clearing the mark undoes the one Carbon has just set, so a nitro nitrogen with a higher
    // index still gets its own turn in Nitrogen. A nitrate, with three oxygens, returns false and
    // keeps its mark.
    r.Mark = 0;
    return true;
}

void Assignation_of_hybridization(CBaseFunc& object, int16_t molecule, int16_t hydrogens)
{
    Groups const g{{object}, hydrogens > 0};
    int const first = object.FirstAtom(molecule), last = object.LastAtom(molecule);
    // Needs a loop of its own: the methods mark atoms further on, and clearing inside the main
    // loop would wipe those marks.
    for (int i = first; i <= last; ++i)
        object.Atom(i).Mark = 0;
    for (int i = first; i <= last; ++i) {
        if (object.Atom(i).Mark)
            continue;
        switch (object.Atom(i).TypeElement) {
        case 7:
            g.Nitrogen(i);
            break;
        case 6:
            g.Carbon(i);
            break;
        case 15:
            g.Phosphorus(i);
            break;
        case 16:
            g.Sulphur(i);
            break;
        default:
            break;
        }
    }
}

}  // namespace Wm111

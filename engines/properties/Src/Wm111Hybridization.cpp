/*
 * Derives a hybridization code for a single atom from geometry: bond types judged by length,
 * angles at the atom, and torsions. The phosphorus, sulphur and oxygen functions leave the
 * molecule unchanged and return the code, while Mar_4 writes its result into the atom. The
 * terminal sulphur and oxygen rules and Mar_4 read neighbour codes, so those must be assigned
 * beforehand.
 */
#include "Wm111.h"

#include "Wm111Atoms.h"
#include "Wm22.h"
#include "Wm44.h"

namespace Wm111 {

using PropertyEngine::AtomRecord;
using PropertyEngine::CBaseFunc;

namespace {

struct Atoms : detail::AtomAccess<CBaseFunc const> {
    int Code(int x) const { return R(x).Hybridization; }

    int Bond(int16_t x, int16_t y) const
    {
        // The bond type is worked out afresh from the two elements and their distance, so it
        // follows the coordinates and not any stored bond kind.
        return Wm44::Type_of_the_bond(static_cast<int16_t>(El(x)), static_cast<int16_t>(El(y)),
                                      object.Distancebetweenatoms(x, y));
    }

    int Doubles(int16_t x) const
    {
        int n = 0;
        for (int i = 1; i <= NN(x); ++i)
            if (Bond(x, Nb(x, i)) == 2)
                ++n;
        return n;
    }

    // A terminal atom next to an sp2-like centre is itself sp2 whatever its bond length says.
    bool Next_to_sp2(int x) const
    {
        // Looks at the first neighbour only, which is enough because the callers use it for atoms
        // with exactly one.
        switch (Code(Nb(x, 1))) {
        case 2:
        case 8:
        case 13:
        case 14:
        case 16:
            return true;
        default:
            return false;
        }
    }
};

// Both ends are included, so the angle classes overlap: 90 counts in a and e, 105 in a and b, 115
// in b and d.
bool Within(double v, double lo, double hi) { return v >= lo && v <= hi; }

}  // namespace

int16_t Phosphorus_hybridization(CBaseFunc const& object, int16_t /*molecule*/, int16_t p)
{
    Atoms const m{{object}};
    int nD = 0, nNT = 0, nX = 0, nO1 = 0;
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    int const nn = m.NN(p);
    for (int i = 1; i <= nn; ++i) {
        int16_t const n = m.Nb(p, i);
        if (m.Bond(p, n) == 2)
            ++nD;
        if (m.NN(n) > 1)
            ++nNT;
        int const el = m.El(n);
        if (el == 1 || el == 9 || el == 17 || el == 35)
            ++nX;
        if (el == 8 && m.NN(n) == 1)
            ++nO1;
    }
    // Angles are measured against the first neighbour only, so nn neighbours give nn - 1 of them,
    // and the classification depends on which neighbour is listed first.
    for (int j = 2; j <= nn; ++j) {
        double const t = object.Anglebetweenatoms(p, m.Nb(p, 1), m.Nb(p, j));
        a += Within(t, 80, 105);
        b += Within(t, 105, 115);
        c += Within(t, 170, 180);
        d += Within(t, 115, 130);
        e += Within(t, 85, 100);
    }
    int const s = c + d + e;
    switch (nn) {
    case 1:
        return nD == 1 ? 17 : 3;
    case 2:
        if (nD >= 1)
            return 8;
        // Must precede the test of s: an angle of 95 also raises e, so s is 1 and the code would
        // otherwise be 2.
        if (a == 1)
            return 3;
        return s == 1 ? 2 : 3;
    case 3:
        // Two substituted neighbours settle the code as 3 before double bonds are considered.
        if (nNT >= 2 || (nX == 1 && nNT == 1) || a >= 2)
            return 3;
        if (s >= 2)
            return 2;
        if (a == 1 && b >= 1)
            return 3;
        if (nD == 2)
            return 8;
        return nD == 1 ? 13 : 3;
    case 4:
        // With no double bond found, tetrahedral angles near 109.5 leave s at 0, and two terminal
        // oxygens then give 8.
        if (nD == 0)
            return s >= 1 ? 2 : (nO1 >= 2 ? 8 : 3);
        return nD == 1 ? 13 : 8;
    case 5:
        return 2;
    default:
        return 3;
    }
}

int16_t Sulphur_hybridization(CBaseFunc const& object, int16_t /*molecule*/, int16_t s, int32_t hydrogens)
{
    Atoms const m{{object}};
    switch (m.NN(s)) {
    case 1:
        // With hydrogens present, a sulphur with one neighbour bears none, so it gets 2 even if
        // its bond looks single.
        if (m.Doubles(s) == 1 || m.Next_to_sp2(s) || hydrogens > 0)
            return 2;
        return 3;
    case 3:
        return m.Doubles(s) == 2 ? 11 : 10;
    case 4:
        return 11;
    default:
        return 3;
    }
}

int16_t Oxygen_hybridization(CBaseFunc const& object, int16_t /*molecule*/, int16_t o, int32_t hydrogens)
{
    Atoms const m{{object}};
    switch (m.NN(o)) {
    case 1:
        if (m.Doubles(o) == 1 || m.Next_to_sp2(o))
            return 2;
        return hydrogens > 0 ? 4 : 3;
    case 3:
        return 5;
    default:
        return 3;
    }
}

// Expects an atom with two neighbours. The result is 3 or 2, and two saturated neighbours give 3
// without any torsion being measured.
void Mar_4(CBaseFunc& object, int16_t /*molecule*/, int32_t atom)
{
    Atoms const m{{object}};
    auto const a = static_cast<int16_t>(atom);
    int16_t const u = m.Nb(a, 1), w = m.Nb(a, 2);
    auto const saturated = [](int code) {
        return code == 3 || code == 4 || code == 5 || code == 6 || code == 7 || code == 9;
    };
    int16_t& code = object.Atom(a).Hybridization;
    if (saturated(m.Code(u)) && saturated(m.Code(w))) {
        code = 3;
        return;
    }
    bool const hasDouble = m.Doubles(a) > 0;
    bool planar = true;
    // Every substituent of either neighbour must lie in the plane through the atom's two bonds.
    for (auto [near, far] : {std::pair{u, w}, std::pair{w, u}}) {
        for (int i = 1; i <= m.NN(near); ++i) {
            int16_t const x = m.Nb(near, i);
            if (x == a)
                continue;
            Wm22::At_1 = far;
            Wm22::At_2 = a;
            Wm22::At_3 = near;
            Wm22::At_4 = x;
            double const t = object.Torsionanglebertweenatoms(far, a, near, x);
            // Torsions near 0 or 180 count as planar: 5 and 178 pass, 60 does not. A neighbour
            // with no other substituents adds no objection.
            if (t > 7.5 && t < 173.0)
                planar = false;
        }
    }
    code = (planar && hasDouble) ? 2 : 3;
}

}  // namespace Wm111

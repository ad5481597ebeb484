// Steroid positions and the corrections of steroid substituents and glycoside rings.
#include "FlpErrors.h"
#include "FlpExplain.h"
#include "FlpRefract.h"
#include "FlpScreen.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <algorithm>
#include <array>
#include <string>

namespace flp {

namespace {
// The count is clamped so that loops over ring numbers stay within 1..kMaxRings even when
// rrblok.nrings is negative or too large.
int Rings() { return std::min(std::max(rrblok.nrings, 0), kMaxRings); }

bool AllCarbon(int r)
{
    // An entry below 1 is no atom and rejects the ring before atnumb is asked about it. A ring of
    // length 0 would pass, so the caller tests the length first.
    for (int i = 1; i <= std::min(cylen(r), kMaxRingSize); ++i)
        if (cycle(r, i) < 1 || atnumb(cycle(r, i)) != 6)
            return false;
    return true;
}

// The atom at position `step` (1-based) of walk w (1..2n) around ring r of n atoms: first the
// rotations of the ring order, then those of the reversed order.
int WalkAtom(int r, int w, int step)
{
    // For n = 6, walk 2 visits positions 2, 3, 4, 5, 6, 1 and walk 7 visits 6, 5, 4, 3, 2, 1. The
    // added 2 * n keeps the dividend positive in reversed walks, as C++ gives a negative remainder
    // for a negative dividend.
    const int n = cylen(r);
    int pos = 0;
    if (w <= n)
        pos = (w - 1 + step - 1) % n + 1;
    else
        pos = ((n - (w - n)) - (step - 1) + 2 * n) % n + 1;
    return cycle(r, pos);
}

// For each atom, how many all-carbon six-rings (m6) and five-rings (m5) contain it. An atom shared
// by two such six-rings has an m6 of 2, which is how sterid_ recognises fusion points.
struct Counts {
    Arr1<int, kMaxAtoms> m6, m5;
};

// Bond order between a and b, 0 when they are not bonded.
int Order(int a, int b)
{
    if (a < 1 || b < 1)
        return 0;
    for (int k = 1; k <= ncon(a); ++k)
        if (con(a, k) == b)
            return bond(a, k);
    return 0;
}

bool HasDoubleBondedOxygen(int a)
{
    for (int k = 1; k <= ncon(a); ++k)
        if (bond(a, k) == 2 && atnumb(con(a, k)) == 8)
            return true;
    return false;
}

void Steroid(int explain, std::string_view description, float v, const char* type = "STRONG")
{
    total_(v);
    if (explain != 0)
        outlin_("STEROID", type, description, " ", v);
}

void Glycoside(int explain, std::string_view description, float v, const char* type)
{
    total_(v);
    if (explain != 0)
        outlin_("GLYCOSIDE", type, description, " ", v);
}

// Finds the ring (other than those excluded) and walk that starts at atoms s1, s2 and whose
// further positions meet the minimum counts; fills out[0..n-3] with those positions.
bool NextRing(const Counts& c, int size, int s1, int s2, const std::array<int, 4>& min6, const std::array<int, 3>& min5,
              int notA, int notB, int& found, int* out)
{
    // Only the array for the requested size is read, so callers pass {} for the other. The first
    // ring and walk that fit are taken; found and out stay untouched when none does.
    for (int r = 1; r <= Rings(); ++r) {
        if (cylen(r) != size || r == notA || r == notB)
            continue;
        for (int w = 1; w <= 2 * size; ++w) {
            // Fixing two adjacent ring atoms in order fixes both the start and the direction of
            // the walk.
            if (WalkAtom(r, w, 1) != s1 || WalkAtom(r, w, 2) != s2)
                continue;
            bool fits = true;
            for (int step = 3; step <= size && fits; ++step) {
                const int a = WalkAtom(r, w, step);
                if (a < 1)
                    fits = false;
                else if (size == 6)
                    fits = c.m6(a) >= min6[static_cast<size_t>(step - 3)];
                else
                    fits = c.m5(a) >= min5[static_cast<size_t>(step - 3)];
            }
            if (!fits)
                continue;
            for (int step = 3; step <= size; ++step)
                out[step - 3] = WalkAtom(r, w, step);
            found = r;
            return true;
        }
    }
    return false;
}
}  // namespace

// Puts the atom at steroid position k into p[k - 1] for k = 1 to 17 and sets ok to 1. Each
// six-ring is tried as ring C, then the match grows outwards: ring B over bond 8-9, ring A over
// 10-5, ring D over 13-14. The atoms found are carbons, since only all-carbon rings are counted
// and each step needs a count of at least 1. Without a full match ok is 0 and p is all zero.
void sterid_(int& ok, int* p)
{
    ok = 0;
    std::fill(p, p + kSteroidPositions, 0);
    if (Rings() < 4)
        return;
    Counts c;
    for (int r = 1; r <= Rings(); ++r) {
        if ((cylen(r) != 6 && cylen(r) != 5) || !AllCarbon(r))
            continue;
        for (int i = 1; i <= cylen(r); ++i)
            ++(cylen(r) == 6 ? c.m6 : c.m5)(cycle(r, i));
    }
    auto P = [&](int k) -> int& { return p[k - 1]; };
    // The walk order is 13, 14, 8, 9, 11, 12. Atoms 13 and 14 must lie in both a six-ring and a
    // five-ring, 8 and 9 in two six-rings. These are minimums, so additional fused rings do not
    // prevent a match.
    constexpr std::array<int, 6> kMin6C = {1, 1, 2, 2, 1, 1};
    constexpr std::array<int, 6> kMin5C = {1, 1, 0, 0, 0, 0};
    for (int rc = 1; rc <= Rings(); ++rc) {
        if (cylen(rc) != 6)
            continue;
        for (int w = 1; w <= 12; ++w) {
            bool fits = true;
            for (int step = 1; step <= 6 && fits; ++step) {
                const int a = WalkAtom(rc, w, step);
                fits = a >= 1 && c.m6(a) >= kMin6C[static_cast<size_t>(step - 1)] &&
                    c.m5(a) >= kMin5C[static_cast<size_t>(step - 1)];
            }
            if (!fits)
                continue;
            // These are stored before the other rings are confirmed; a failed try is overwritten
            // by a later one or cleared after the loops.
            P(13) = WalkAtom(rc, w, 1);
            P(14) = WalkAtom(rc, w, 2);
            P(8) = WalkAtom(rc, w, 3);
            P(9) = WalkAtom(rc, w, 4);
            P(11) = WalkAtom(rc, w, 5);
            P(12) = WalkAtom(rc, w, 6);
            int rb = 0, ra = 0, rd = 0;
            int b[4] = {}, a[4] = {}, d[3] = {};
            // The order matters: the search for ring A starts from b[0] and b[1], which the ring B
            // call sets. Rings already used are excluded because they contain the same starting
            // bond; ring D needs no exclusion, its size being different.
            if (NextRing(c, 6, P(8), P(9), {2, 2, 1, 1}, {}, rc, 0, rb, b) &&
                NextRing(c, 6, b[0], b[1], {1, 1, 1, 1}, {}, rc, rb, ra, a) &&
                NextRing(c, 5, P(13), P(14), {}, {1, 1, 1}, 0, 0, rd, d)) {
                P(10) = b[0];
                P(5) = b[1];
                P(6) = b[2];
                P(7) = b[3];
                P(4) = a[0];
                P(3) = a[1];
                P(2) = a[2];
                P(1) = a[3];
                P(15) = d[0];
                P(16) = d[1];
                P(17) = d[2];
                ok = 1;
                return;
            }
        }
    }
    std::fill(p, p + kSteroidPositions, 0);
}

// Returns 1 when atom 17 carries an unsaturated lactone ring, c20=c22-c23(=O)-O-c21 closed back to
// c20. The first loops find the conjugated carbonyl, the last ones the oxygen bridge. It expects p
// as filled by sterid_.
int lact17_(const int* p)
{
    const int p13 = p[12], p16 = p[15], p17 = p[16];
    if (p17 < 1)
        return 0;
    auto ringCarbon = [](int a) { return a >= 1 && cmap(a) > 0 && atnumb(a) == 6; };
    int c20 = 0, c22 = 0, c23 = 0;
    for (int i = 1; i <= ncon(p17) && c20 == 0; ++i) {
        const int x = con(p17, i);
        if (x == p13 || x == p16 || !ringCarbon(x))
            continue;
        for (int j = 1; j <= ncon(x) && c20 == 0; ++j) {
            const int y = con(x, j);
            if (bond(x, j) != 2 || y == p17 || !ringCarbon(y))
                continue;
            for (int k = 1; k <= ncon(y) && c20 == 0; ++k) {
                const int z = con(y, k);
                if (bond(y, k) == 1 && z != x && ringCarbon(z) && HasDoubleBondedOxygen(z)) {
                    c20 = x;
                    c22 = y;
                    c23 = z;
                }
            }
        }
    }
    if (c20 == 0)
        return 0;
    for (int i = 1; i <= ncon(c20); ++i) {
        const int c21 = con(c20, i);
        if (c21 == p17 || c21 == c22 || atnumb(c21) != 6)
            continue;
        for (int j = 1; j <= ncon(c21); ++j) {
            const int o = con(c21, j);
            if (atnumb(o) == 8 && cmap(o) > 0 && Order(o, c23) != 0)
                return 1;
        }
    }
    return 0;
}

// Adds the corrections for substituents at positions 6, 7, 11, 16 and 17. Without a steroid
// skeleton it returns at once, so the call to sugar_ at the end is not reached either.
void stare_(int explain)
{
    int ok = 0;
    std::array<int, kSteroidPositions> p{};
    sterid_(ok, p.data());
    if (ok == 0)
        return;
    auto P = [&](int k) { return p[static_cast<size_t>(k - 1)]; };

    for (int k = 1; k <= ncon(P(11)); ++k) {
        const int o = con(P(11), k);
        if (atnumb(o) != 8)
            continue;
        if (bond(P(11), k) == 2)
            Steroid(explain, " 11-keto steroid", 1.16F);
        else if (bond(P(11), k) == 1 && hcount(o) == 1) {
            // Both double bonds, 1=2 and 4=5, are needed for the smaller correction; one alone
            // still gives 1.16.
            if (Order(P(1), P(2)) == 2 && Order(P(4), P(5)) == 2)
                Steroid(explain, " 11-hydroxy dienyl steroid", 0.52F);
            else
                Steroid(explain, " 11-hydroxy non-dienyl steroid", 1.16F);
        }
    }

    for (int k = 1; k <= ncon(P(16)); ++k) {
        const int x = con(P(16), k);
        if (cmap(x) != 0)
            continue;
        if (atnumb(x) == 8 && hcount(x) == 1) {
            if (lact17_(p.data()) != 0)
                Steroid(explain, " 16-hydroxy 17-lactonidyl steroid", 1.2F);
            else
                Steroid(explain, " 16-hydroxy non-lactonidyl steroid", 0.65F);
        } else if (atnumb(x) == 8 && hcount(x) == 0) {
            for (int j = 1; j <= ncon(x); ++j) {
                const int y = con(x, j);
                if (atnumb(y) != 6 || cmap(y) != 0 || !HasDoubleBondedOxygen(y))
                    continue;
                // Any carbon single-bonded to the carbonyl qualifies, so a longer acyl chain also
                // gets 0.41, while a formate does not.
                bool singleCarbon = false;
                for (int q = 1; q <= ncon(y); ++q)
                    singleCarbon = singleCarbon || (bond(y, q) == 1 && atnumb(con(y, q)) == 6);
                if (singleCarbon) {
                    Steroid(explain, " 16-OAc steroid", 0.41F);
                    break;
                }
            }
        } else if (atnumb(x) == 6 && hcount(x) == 1 && HasDoubleBondedOxygen(x))
            Steroid(explain, " 16-formyl steroid", 0.65F);
    }

    // The two groups sit on different neighbours of atom 17 and may come in either order, so both
    // are gathered before the single correction is decided.
    bool hydroxyl = false;
    bool ethynyl = false;
    for (int k = 1; k <= ncon(P(17)); ++k) {
        const int x = con(P(17), k);
        if (atnumb(x) == 8 && hcount(x) == 1)
            hydroxyl = true;
        if (atnumb(x) == 6 && hcount(x) == 0)
            for (int j = 1; j <= ncon(x); ++j)
                ethynyl = ethynyl || (bond(x, j) == 3 && atnumb(con(x, j)) == 6);
    }
    if (hydroxyl && ethynyl)
        Steroid(explain, " 17-hydroxy, 17-ethynyl steroid", -0.51F);

    // The correction is added per fluorine, so two on atom 6 give 1.0.
    for (int k = 1; k <= ncon(P(6)); ++k)
        if (atnumb(con(P(6), k)) == 9)
            Steroid(explain, " 6-fluoro steroid", 0.5F);

    // Neighbours plus hydrogens must come to 4, which selects saturated carbons: a methyl has 1 +
    // 3, whereas a formyl carbon has only 2 + 1. Positions 6 and 7 share one correction, however
    // many alkyl groups they carry.
    auto alkylated = [](int a) {
        for (int k = 1; k <= ncon(a); ++k) {
            const int x = con(a, k);
            if (cmap(x) == 0 && atnumb(x) == 6 && ncon(x) + hcount(x) == 4)
                return true;
        }
        return false;
    };
    if (alkylated(P(6)) || alkylated(P(7)))
        Steroid(explain, " 6- and/or 7-alkyl steroid", -0.2F, "SLIGHT");

    if (Switch(9))
        sugar_(explain);
}

// Corrects saturated six-rings of five carbons and one oxygen. The -OH/-OR count is scored ring by
// ring, while esters and ethers are summed over all such rings and scored once at the end.
void sugar_(int explain)
{
    int esters = 0;
    int ethers = 0;
    for (int r = 1; r <= Rings(); ++r) {
        if (cyarom(r) != 0 || cylen(r) != 6)
            continue;
        int carbons = 0;
        int oxygens = 0;
        for (int i = 1; i <= 6; ++i) {
            const int a = cycle(r, i);
            // An atom whose cmap is not 1 counts as neither carbon nor oxygen, so one such atom
            // makes the 5 + 1 test below reject the ring.
            if (a < 1 || cmap(a) != 1)
                continue;
            if (atnumb(a) == 6 && ncon(a) + hcount(a) == 4)
                ++carbons;
            else if (atnumb(a) == 8)
                ++oxygens;
        }
        if (oxygens != 1 || carbons != 5)
            continue;
        int h = 0;
        int g = 0;
        for (int i = 1; i <= 6; ++i) {
            const int a = cycle(r, i);
            for (int k = 1; k <= ncon(a); ++k) {
                const int o = con(a, k);
                if (cmap(o) != 0 || atnumb(o) != 8)
                    continue;
                if (hcount(o) == 1) {
                    ++h;
                    continue;
                }
                // Only carbons with cmap 0 count on the far side of the oxygen, so a link straight
                // to a carbon of another ring adds nothing to g.
                for (int j = 1; j <= ncon(o); ++j) {
                    const int y = con(o, j);
                    if (cmap(y) != 0 || atnumb(y) != 6)
                        continue;
                    ++g;
                    int singleCarbons = 0;
                    int doubleOxygens = 0;
                    for (int q = 1; q <= ncon(y); ++q) {
                        const int z = con(y, q);
                        // A carbonyl whose carbon neighbour has a nonzero cmap, as in a benzoate,
                        // is therefore counted in g but as neither ester nor ether.
                        if (cmap(z) != 0)
                            continue;
                        if (bond(y, q) == 1 && atnumb(z) == 6)
                            ++singleCarbons;
                        if (bond(y, q) == 2 && atnumb(z) == 8)
                            ++doubleOxygens;
                    }
                    if (doubleOxygens == 1 && singleCarbons == 1)
                        ++esters;
                    else if (doubleOxygens == 0)
                        ++ethers;
                }
            }
        }
        // A ring with two -OH and two acetates has n = 4 and gets 1.11; its two esters later add
        // -0.58, leaving 0.53.
        const int n = h + g;
        if (n == 1)
            Glycoside(explain, "  1 -OH or -OR on glycoside", 0.66F, "RING");
        else if (n == 2)
            Glycoside(explain, "  2 -OH/-OR on glycoside ring", 0.89F, "RING");
        else if (n > 2)
            Glycoside(explain, IntField(n, 3) + " -OH/-OR on glycoside ring (3+)", 1.11F, "RING");
    }
    if (esters > 0)
        Glycoside(explain,
                  IntField(esters, 3) +
                      (esters == 1 ? " -OC(=O)R glycoside substituent" : " -OC(=O)R glycoside substituents"),
                  static_cast<float>(esters) * -0.29F, "GLOBAL");
    if (ethers > 0)
        Glycoside(explain,
                  IntField(ethers, 3) + (ethers == 1 ? " -OC- glycoside substituent" : " -OC- glycoside substituents"),
                  static_cast<float>(ethers) * -0.06F, "GLOBAL");
}

}  // namespace flp

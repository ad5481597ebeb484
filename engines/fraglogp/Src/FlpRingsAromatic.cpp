/*
 * Decides which rings are aromatic by counting pi electrons, then writes the result into the atom
 * flags and bond codes. arodef_ drives the work: mkapie_ gives the ring atoms an sp2 flag and an
 * electron count, and huckel_ tests one ring, or two taken together, against those arrays. The
 * ring list, cmap and cybond are read throughout, so the ring search must have run first.
 */
#include "FlpErrors.h"
#include "FlpRings.h"

#include <algorithm>
#include <array>

namespace flp {

namespace {
bool RingHolds(int r, int a)
{
    for (int m = 1; m <= cylen(r); ++m)
        if (cycle(r, m) == a)
            return true;
    return false;
}
}  // namespace

void mkapie_(int* sp2, int* pi)
{
    for (int a = 1; a <= natoms; ++a) {
        int& s = sp2[a - 1];
        int& p = pi[a - 1];
        s = 0;
        p = 0;
        if (cmap(a) == 0)
            continue;
        int excess = 0;
        if (aromat(a) != 0) {
            excess = 1;
            s = 1;
            warner_("(MKAPIE) OOPS!, TRUE AROMAT() SLIPPED IN");
        }
        for (int k = 1; k <= ncon(a); ++k) {
            const int code = bond(a, k);
            if (code != 2 && code != 3)
                continue;
            s = 1;
            // An exocyclic double bond to a heteroatom makes the atom sp2 but gives the ring
            // no electron.
            if (atnumb(con(a, k)) == 6 || cybond(a, k) >= 1)
                excess += code - 1;
        }
        const int q = charge(a);
        const int n = ncon(a) + hcount(a);
        switch (atnumb(a)) {
        case 6:
            if (q == 0) {
                p = excess;
            } else if (n == 3) {
                // With no double bond a cation gives 1 - 1 = 0 electrons and an anion 1 + 1 = 2,
                // so the cyclopentadienyl anion reaches 4 + 2 = 6.
                s = 1;
                p = std::max(excess, 1) - q;
            } else if (ncon(a) == 2 && hcount(a) == 0) {
                s = 1;
                // The first unit of charge leaves the count alone: q of 1 or -1 gives shift 0, 2
                // gives 1 and -2 gives -1.
                const int shift = q > 0 ? q - 1 : -(-q - 1);
                p = std::max(excess, 1) - shift;
            } else {
                // Any other charged carbon counts its multiple bonds like a neutral one.
                p = excess;
            }
            break;
        case 7:
            if (n == 4) {
                s = 0;
                p = 0;
            } else {
                // Three partners and no double bond mean a lone pair for the ring, so a pyrrole
                // nitrogen gives 2. A pyridinium nitrogen is also set to 2 and loses 1 for its
                // charge; a pyridine nitrogen keeps the 1 of its double bond.
                if (n == 3 && (excess == 0 || (excess == 1 && q == 1)))
                    excess = 2;
                s = 1;
                p = excess - q;
            }
            break;
        case 8:
        case 15:
        case 16:
        case 33:
        case 34:
            // A neutral atom offers a lone pair, a positive one a single electron. With four
            // neighbours, as in a ring sulfone, it is not sp2 and bars the ring.
            p = std::max(0, 2 - q);
            s = ncon(a) == 4 ? 0 : 1;
            break;
        default:
            s = 0;
            p = 0;
            break;
        }
        if (p < 0)
            p = 0;
    }
}

void huckel_(const int* rings, int count, const int* sp2, const int* pi, int& pio, int& aromatic)
{
    pio = 0;
    aromatic = 0;
    std::array<bool, kMaxAtoms + 1> seen{};
    int electrons = 0;
    for (int i = 0; i < count; ++i) {
        const int r = rings[i];
        for (int m = 1; m <= cylen(r); ++m) {
            const int a = cycle(r, m);
            if (sp2[a - 1] == 0)
                return;
            // An atom shared by two fused rings counts once: naphthalene has 10 electrons over
            // both rings, and 10 % 4 = 2 passes.
            if (!seen[static_cast<size_t>(a)]) {
                seen[static_cast<size_t>(a)] = true;
                electrons += pi[a - 1];
            }
        }
    }
    pio = 1;
    aromatic = electrons % 4 == 2 ? 1 : 0;
}

void arodef_()
{
    std::array<int, kMaxAtoms> sp2{}, pi{};
    mkapie_(sp2.data(), pi.data());
    const int nr = std::min(rrblok.nrings, kMaxRings);
    std::array<int, kMaxRings + 1> candidate{};
    bool anyCandidate = false;
    for (int r = 1; r <= nr; ++r) {
        int pio = 0, arom = 0;
        huckel_(&r, 1, sp2.data(), pi.data(), pio, arom);
        cyarom(r) = arom;
        // A candidate has sp2 atoms throughout but fails on its own electron count.
        candidate[static_cast<size_t>(r)] = arom == 0 && pio == 1 ? 1 : 0;
        anyCandidate = anyCandidate || candidate[static_cast<size_t>(r)] != 0;
    }
    if (anyCandidate) {
        for (int r = 1; r <= nr; ++r) {
            if (candidate[static_cast<size_t>(r)] == 0)
                continue;
            for (int m = 1; m <= cylen(r); ++m) {
                const int a = cycle(r, m);
                if (cmap(a) <= 1)
                    continue;
                for (int s = 1; s <= nr; ++s) {
                    if (s == r || (candidate[static_cast<size_t>(s)] == 0 && cyarom(s) == 0) || !RingHolds(s, a))
                        continue;
                    // In azulene the two rings have 5 and 7 electrons and fail alone; together
                    // they have 10, and both become aromatic.
                    const int pair[2] = {r, s};
                    int pio = 0, arom = 0;
                    huckel_(pair, 2, sp2.data(), pi.data(), pio, arom);
                    if (arom != 0) {
                        cyarom(r) = 1;
                        candidate[static_cast<size_t>(r)] = 0;
                        if (cyarom(s) == 0) {
                            cyarom(s) = 1;
                            candidate[static_cast<size_t>(s)] = 0;
                        }
                    }
                }
            }
        }
    }
    for (int a = 1; a <= natoms; ++a)
        aromat(a) = 0;
    for (int r = 1; r <= nr; ++r)
        if (cyarom(r) != 0)
            for (int m = 1; m <= cylen(r); ++m)
                aromat(cycle(r, m)) = 1;
    for (int a = 1; a <= natoms; ++a) {
        for (int k = 1; k <= ncon(a); ++k) {
            // The cybond test keeps out the link between two phenyl rings: it lies in no ring, so
            // a code of 4 there falls back to 1.
            if (aromat(a) != 0 && aromat(con(a, k)) != 0 && cybond(a, k) >= 1)
                bond(a, k) = 4;
            else if (bond(a, k) == 4)
                bond(a, k) = 1;
        }
    }
}

}  // namespace flp

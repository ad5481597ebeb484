/*
 * Finds a set of independent rings in the molecule of the shared work area and lists them by
 * original atom number. rfindr_ cuts the work area down to one part at a time, lets rfindp_ take
 * the rings out of it, and then recalls the stored molecule. Within a part, chew_ strips the dead
 * ends, select_ picks a short ring with the help of loop_, and one bond of that ring is severed
 * before the next round. gListed runs on from part to part, so ring numbers do not repeat within a
 * molecule.
 */
#include "FlpRings.h"

#include "FlpErrors.h"
#include "FlpMolecule.h"

#include <algorithm>
#include <array>

namespace flp {

namespace {

int gListed = 0;  // rings in the list so far

enum Mark { kOk, kBranch, kNo };

int Bonds()
{
    int sum = 0;
    for (int a = 1; a <= natoms; ++a)
        sum += ncon(a);
    return sum / 2;
}

// Keep flags of the atoms of part p, for squash_.
std::array<int, kMaxAtoms> PartFlags(int p)
{
    std::array<int, kMaxAtoms> keep{};
    for (int a = 1; a <= natoms; ++a)
        keep[static_cast<size_t>(a - 1)] = pmap(a) == p ? 1 : 0;
    return keep;
}

void CountRingBond(int a, int b)
{
    const int k = konect_(a, b);
    if (k > 0)
        cybond(a, k) += 1;
}

}  // namespace

void rfindr_(int& ok)
{
    for (int r = 1; r <= kMaxRings; ++r) {
        cylen(r) = 0;
        cyarom(r) = 0;
        for (int m = 1; m <= kMaxRingSize; ++m)
            cycle(r, m) = 0;
    }
    cymemb.fill(0);
    for (int a = 1; a <= natoms; ++a) {
        orig(a) = a;
        cmap(a) = 0;
        for (int k = 1; k <= kMaxNeighbours; ++k)
            cybond(a, k) = 0;
    }
    gListed = 0;
    store_(1);
    // Bonds plus parts minus atoms is the number of independent rings: naphthalene gives 11 + 1 -
    // 10 = 2, an open chain 0.
    int expected = Bonds() + nparts - natoms;
    rrblok.nrings = expected < 0 ? 0 : expected;
    // ok stays as the caller set it here, so it must come in as 1 for a structure without rings to
    // pass.
    if (rrblok.nrings == 0)
        return;
    // More independent cycles than the list holds cannot be described: refuse the structure.
    if (rrblok.nrings > kMaxRings) {
        ok = 0;
        return;
    }
    const int parts = nparts;
    for (int p = 1; p <= parts && gListed < rrblok.nrings; ++p) {
        const std::array<int, kMaxAtoms> keep = PartFlags(p);
        squash_(keep.data(), kMaxAtoms);
        if (natoms > 1 && Bonds() - natoms + 1 >= 1) {
            int count = 0;
            rfindp_(count);
            if (count < 0) {
                ok = 0;
                return;
            }
        }
        // The search cut rings open in the work area, so the stored molecule has to come back
        // before the next part is picked out by pmap.
        recall_(1);
    }
    for (int r = 1; r <= gListed; ++r) {
        if (cylen(r) > kMaxRingSize) {
            ok = 0;
            return;
        }
    }
    for (int r = 1; r <= gListed; ++r) {
        const int n = cylen(r);
        // Both directions are counted because cybond is kept per atom and neighbour slot; a bond
        // shared by two rings ends up with 2 at either end.
        for (int m = 1; m <= n; ++m) {
            const int a = cycle(r, m);
            const int b = cycle(r, m == n ? 1 : m + 1);
            CountRingBond(a, b);
            if (b != a)
                CountRingBond(b, a);
        }
    }
    ok = 1;
}

void rfindp_(int& count)
{
    std::array<int, kMaxAtoms + 1> ring{};
    // Every round cuts one cycle, so a part never needs more rounds than the list has rings.
    for (int round = 0; round <= kMaxRings; ++round) {
        chew_();
        int length = 0, nb = 0, k1 = 0, k2 = 0;
        select_(ring.data(), length, nb, k1, k2);
        if (length < 1 || length > kMaxRingSize || gListed >= kMaxRings) {
            count = -1;
            return;
        }
        ++gListed;
        cylen(gListed) = length;
        for (int m = 1; m <= length; ++m) {
            // select_ numbers the atoms of the squashed part; orig turns them back into the
            // numbers of the full molecule, which the ring tables use.
            const int a = orig(ring[static_cast<size_t>(m - 1)]);
            cycle(gListed, m) = a;
            cmap(a) += 1;
        }
        count = gListed;
        // With the dead ends gone, a ring without branch atoms is all that remains of the part, so
        // the search is over.
        if (nb == 0)
            return;
        sever_(k1, k2);
    }
    count = -1;
}

// Drops atoms with a single neighbour until a pass after the first finds none, then squashes the
// rest. A tail numbered upwards from its tip goes in one pass; numbered the other way it loses one
// atom per pass, which is why the passes are bounded by natoms.
void chew_()
{
    std::array<int, kMaxAtoms> keep{};
    for (int a = 1; a <= natoms; ++a)
        keep[static_cast<size_t>(a - 1)] = ncon(a) > 0 ? 1 : 0;
    for (int pass = 1; pass <= natoms; ++pass) {
        bool dropped = pass == 1;
        for (int a = 1; a <= natoms; ++a) {
            if (keep[static_cast<size_t>(a - 1)] != 0 && ncon(a) == 1) {
                keep[static_cast<size_t>(a - 1)] = 0;
                sever_(a, con(a, 1));
                dropped = true;
            }
        }
        if (!dropped) {
            squash_(keep.data(), kMaxAtoms);
            return;
        }
    }
    error_("(CHEW  ) Internal error: too many iterations!");
}

void select_(int* ring, int& length, int& nb, int& k1, int& k2)
{
    std::array<Mark, kMaxAtoms + 1> mark{};
    int branches = 0;
    for (int a = 1; a <= natoms; ++a)
        mark[static_cast<size_t>(a)] = kOk;
    for (int a = 1; a <= natoms; ++a) {
        if (ncon(a) > 2) {
            mark[static_cast<size_t>(a)] = kBranch;
            ++branches;
        } else if (mark[static_cast<size_t>(a)] == kOk) {
            // A ring through a two-connected atom also holds both its neighbours, so they need not
            // be tried as starts: in a six-ring numbered in order, 1, 3 and 5 stay kOk.
            for (int k = 1; k <= ncon(a); ++k)
                if (mark[static_cast<size_t>(con(a, k))] == kOk)
                    mark[static_cast<size_t>(con(a, k))] = kNo;
        }
    }
    length = 0;
    nb = 0;
    k1 = k2 = 0;
    if (branches == 0) {
        loop_(1, ring, length);
    } else {
        if (branches == natoms) {
            warner_("select: \"Solid-BH\" structure encountered");
            mark[1] = kOk;
        }
        std::array<int, kMaxAtoms + 1> trial{};
        int bestLength = 0, bestBranches = 0;
        for (;;) {
            for (int b = 1; b <= natoms; ++b) {
                if (mark[static_cast<size_t>(b)] != kOk)
                    continue;
                int n = 0;
                loop_(b, trial.data(), n);
                // loop_ returns natoms + 1 when it finds no ring, as for an atom in a chain that
                // links two rings.
                if (n > natoms) {
                    mark[static_cast<size_t>(b)] = kNo;
                    continue;
                }
                int branchMembers = 0;
                for (int m = 0; m < n; ++m)
                    if (ncon(trial[static_cast<size_t>(m)]) >= 3)
                        ++branchMembers;
                // The shortest ring wins; between equals the one with fewer branch atoms, and
                // after that the later start.
                if (bestLength == 0 || n < bestLength || (n == bestLength && branchMembers <= bestBranches)) {
                    bestLength = n;
                    bestBranches = branchMembers;
                    for (int m = 0; m < n; ++m)
                        ring[m] = trial[static_cast<size_t>(m)];
                }
            }
            if (bestLength > 0)
                break;
            int next = 0;
            for (int a = 1; a <= natoms && next == 0; ++a)
                if (mark[static_cast<size_t>(a)] == kBranch)
                    next = a;
            if (next == 0) {
                error_("(LOOP  ) Good cycle not found!");
                return;
            }
            mark[static_cast<size_t>(next)] = kOk;
        }
        length = bestLength;
        nb = bestBranches;
    }
    if (length < 1 || length > natoms) {
        length = 0;
        return;
    }
    if (length == 1) {
        k1 = k2 = ring[0];
        return;
    }
    if (length == 2) {
        k1 = ring[0];
        k2 = ring[1];
        return;
    }
    // Cut the last bond of the longest stretch between branch atoms (the later one on ties).
    int s = length;
    // Starting the walk at the last branch atom keeps a stretch from being split at the end of the
    // array. In a six-ring with branch atoms at positions 1 and 2, s is 2, the stretch 3-4-5-6-1
    // reaches run 5 and the bond 6-1 is cut; the next chew_ then strips atoms 6 to 3.
    for (int m = length; m >= 1; --m) {
        if (ncon(ring[m - 1]) >= 3) {
            s = m;
            break;
        }
    }
    int previous = ring[s - 1];
    int run = 0, best = 0;
    for (int step = 1; step <= length; ++step) {
        const int next = ring[(s - 1 + step) % length];
        ++run;
        if (run >= best) {
            best = run;
            k1 = previous;
            k2 = next;
        }
        if (ncon(next) >= 3)
            run = 0;
        previous = next;
    }
}

// Tries rings of one, two and three atoms at b directly, then searches breadth-first for the
// shortest ring over the bond to its second neighbour. length stays natoms + 1 when there is none.
void loop_(int b, int* ring, int& length)
{
    length = natoms + 1;
    const int n = ncon(b);
    for (int k = 1; k <= n; ++k) {
        if (con(b, k) == b) {
            ring[0] = b;
            length = 1;
            return;
        }
    }
    if (n >= 2 && con(b, 1) == con(b, 2)) {
        ring[0] = b;
        ring[1] = con(b, 1);
        length = 2;
        return;
    }
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (konect_(con(b, i), con(b, j)) != 0) {
                ring[0] = b;
                ring[1] = con(b, i);
                ring[2] = con(b, j);
                length = 3;
                return;
            }
        }
    }
    if (n != 2)
        warner_("( LOOP ) Starting with number of connections > 2");
    if (n < 2)
        return;
    // The bond b-d is taken out for the search; d reaching b's side through the rest of the
    // graph closes the ring. The search sees d's link to the temporary end atom only as the
    // moment d is reached, so that link need not be stored.
    const int d = con(b, 2);
    // The code is saved because join_ needs it to put the bond back; once the bond is severed
    // there must be no return before that call.
    const int code = bond(b, 2);
    sever_(b, d);
    std::array<int, kMaxAtoms + 1> level{}, parent{};
    std::array<int, kMaxAtoms> current{}, following{};
    int nCurrent = 1;
    current[0] = b;
    level[static_cast<size_t>(b)] = 1;
    bool found = false;
    for (int l = 1; nCurrent > 0 && !found; ++l) {
        // The atoms of one level are visited in atom order.
        std::sort(current.begin(), current.begin() + nCurrent);
        int nFollowing = 0;
        for (int i = 0; i < nCurrent; ++i) {
            const int a = current[static_cast<size_t>(i)];
            if (a == d) {
                found = true;
                break;
            }
            for (int k = 1; k <= ncon(a); ++k) {
                const int c = con(a, k);
                // The first atom to reach c becomes its parent, so among equally short paths the
                // lowest atom number of the level wins.
                if (level[static_cast<size_t>(c)] == 0) {
                    level[static_cast<size_t>(c)] = l + 1;
                    parent[static_cast<size_t>(c)] = a;
                    following[static_cast<size_t>(nFollowing++)] = c;
                }
            }
        }
        current = following;
        nCurrent = nFollowing;
    }
    if (found) {
        // b has level 1, so the level of d is the ring length: in a six-ring the levels run from 1
        // at b to 6 at d. The parents lead back from d and fill the ring from its end.
        const int len = level[static_cast<size_t>(d)];
        int a = d;
        for (int m = len; m >= 1; --m) {
            ring[m - 1] = a;
            a = parent[static_cast<size_t>(a)];
        }
        length = len;
    }
    join_(b, d, code);
}

}  // namespace flp

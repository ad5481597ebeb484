// Connection-table editing: neighbour slots, bonds, compaction to a set of atoms, and the save
// area. Every bond stays on both atoms with the same code.
#include "FlpErrors.h"
#include "FlpMolecule.h"
#include "FlpWork.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace flp {

namespace {

// The one save area.
struct Saved {
    // Ring lists, vbond, valenc and hknown are not part of the save, so recall_ leaves them as
    // they are at that moment.
    int natoms = 0, nparts = 0;
    Arr1<int, kMaxAtoms> atnumb, ncon, aromat, charge, hcount, pmap, orig, atomwt;
    Texts<2, kMaxAtoms> atsym;
    Arr2<int, kMaxAtoms, kMaxNeighbours> con, bond, cybond;
};
Saved gSaved;

std::string Int(int value, int width)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*d", width, value);
    std::string s = buf;
    // A number too wide for its field becomes asterisks, so the message keeps its layout: 1234 in
    // width 3 gives "***".
    return static_cast<int>(s.size()) > width ? std::string(static_cast<size_t>(width), '*') : s;
}

int CheckedSlot(int slot, const char* who)
{
    // There is just slot 1; another number draws a warning, and the caller goes on with the one
    // save area.
    if (slot != 1)
        warner_(std::string(who) + " ERROR LEVEL" + Int(slot, 3) + " REQUEST SET TO MAXIMUM" + Int(1, 2));
    return 1;
}

// Removes b from a's list, closing the gap.
void Remove(int a, int b)
{
    // Neighbours 5, 7, 9 with 7 removed become 5, 9, 0. Slots 1 to ncon stay filled without gaps,
    // which the loops over neighbours rely on.
    const int k = konect_(a, b);
    if (k == 0)
        return;
    const int n = ncon(a);
    for (int s = k; s < n; ++s) {
        con(a, s) = con(a, s + 1);
        bond(a, s) = bond(a, s + 1);
    }
    con(a, n) = 0;
    bond(a, n) = 0;
    ncon(a) = n - 1;
}

}  // namespace

// The result is the 1-based slot of b in a's list, 0 when they are not bonded, so it serves both
// as a test and as an index into con and bond.
int konect_(int a, int b)
{
    const int n = ncon(a);
    for (int k = 1; k <= n && k <= kMaxNeighbours; ++k)
        if (con(a, k) == b)
            return k;
    return 0;
}

void join_(int a, int b, int code)
{
    const int ka = ncon(a) + 1;
    con(a, ka) = b;
    bond(a, ka) = code;
    ncon(a) = ka;
    // A bond from an atom to itself is entered once, as both ends share one list.
    if (b != a) {
        const int kb = ncon(b) + 1;
        con(b, kb) = a;
        bond(b, kb) = code;
        ncon(b) = kb;
    }
}

void sever_(int a, int b)
{
    Remove(a, b);
    if (b != a)
        Remove(b, a);
}

void squash_(const Arr1<int, kMaxAtoms>& keep) { squash_(keep.v.data(), kMaxAtoms); }

void squash_(const int* keep, int count)
{
    const int old = natoms;
    std::array<int, kMaxAtoms + 1> map{};  // old number -> new number, 0 when dropped
    int m = 0;
    // With four atoms and flags 1, 0, 1, 1 the map is 1, 0, 2, 3. Atoms beyond count are dropped
    // as if their flag were 0.
    for (int i = 1; i <= old; ++i)
        if (i <= count && keep[i - 1] != 0)
            map[static_cast<size_t>(i)] = ++m;
    if (m == 0 && old >= 1)
        map[1] = m = 1;  // with no atom flagged, atom 1 alone remains
    // Nothing was dropped, so the numbering is already right; an empty molecule leaves here too.
    if (m == old)
        return;

    // Targets never lie above their sources, so ascending order reads every atom before it is
    // overwritten; the neighbour list is built aside because it may be its own source.
    for (int i = 1; i <= old; ++i) {
        const int j = map[static_cast<size_t>(i)];
        if (j == 0)
            continue;
        std::array<int, kMaxNeighbours> c{}, b{};
        int n = 0;
        for (int k = 1; k <= ncon(i); ++k) {
            // Bonds to dropped atoms vanish, and the rest close up in their old order. The
            // hydrogen count is copied unchanged, so a lost neighbour is not made up for by a
            // hydrogen.
            const int to = map[static_cast<size_t>(con(i, k))];
            if (to != 0) {
                c[static_cast<size_t>(n)] = to;
                b[static_cast<size_t>(n)] = bond(i, k);
                ++n;
            }
        }
        atnumb(j) = atnumb(i);
        ssblk1.atsym.set(j, ssblk1.atsym(i));
        aromat(j) = aromat(i);
        charge(j) = charge(i);
        hcount(j) = hcount(i);
        atomwt(j) = atomwt(i);
        pmap(j) = pmap(i);
        orig(j) = orig(i);
        ncon(j) = n;
        for (int k = 1; k <= kMaxNeighbours; ++k) {
            con(j, k) = k <= n ? c[static_cast<size_t>(k - 1)] : 0;
            bond(j, k) = k <= n ? b[static_cast<size_t>(k - 1)] : 0;
        }
    }

    // Parts that lost all their atoms leave gaps in the numbering. If only parts 1 and 3 of three
    // survive, 3 becomes 2 and nparts becomes 2. This reads the pmap values already moved to their
    // new atoms.
    if (nparts > 1) {
        std::array<int, kMaxAtoms + 2> part{};  // old part -> new part
        int k = 0;
        for (int p = 1; p <= nparts && p <= kMaxAtoms + 1; ++p) {
            bool used = false;
            for (int j = 1; j <= m && !used; ++j)
                used = pmap(j) == p;
            if (used)
                part[static_cast<size_t>(p)] = ++k;
        }
        for (int j = 1; j <= m; ++j)
            if (pmap(j) >= 1 && pmap(j) <= kMaxAtoms + 1)
                pmap(j) = part[static_cast<size_t>(pmap(j))];
        nparts = k;
    }

    // Clears the places above the new count, so no old bonds or charges remain behind the last
    // atom.
    for (int j = m + 1; j <= old; ++j) {
        ssblk1.atsym.set(j, "??");
        atnumb(j) = aromat(j) = charge(j) = hcount(j) = atomwt(j) = pmap(j) = ncon(j) = 0;
        for (int k = 1; k <= kMaxNeighbours; ++k)
            con(j, k) = bond(j, k) = 0;
    }
    natoms = m;
}

void store_(int slot)
{
    // Each store replaces the one before it, and recall_ may copy the same save back any number of
    // times.
    CheckedSlot(slot, "(STORE )");
    gSaved.natoms = natoms;
    gSaved.nparts = nparts;
    gSaved.atnumb = atnumb;
    gSaved.ncon = ncon;
    gSaved.aromat = aromat;
    gSaved.charge = charge;
    gSaved.hcount = hcount;
    gSaved.pmap = pmap;
    gSaved.orig = orig;
    gSaved.atomwt = atomwt;
    gSaved.atsym = ssblk1.atsym;
    gSaved.con = con;
    gSaved.bond = bond;
    gSaved.cybond = cybond;
}

void recall_(int slot)
{
    CheckedSlot(slot, "(RECALL)");
    // A recall before the first store gives an empty molecule, since the save area starts with
    // natoms 0.
    natoms = gSaved.natoms;
    nparts = gSaved.nparts;
    atnumb = gSaved.atnumb;
    ncon = gSaved.ncon;
    aromat = gSaved.aromat;
    charge = gSaved.charge;
    hcount = gSaved.hcount;
    pmap = gSaved.pmap;
    orig = gSaved.orig;
    atomwt = gSaved.atomwt;
    ssblk1.atsym = gSaved.atsym;
    con = gSaved.con;
    bond = gSaved.bond;
    cybond = gSaved.cybond;
}

// Returns the first ring that holds both atoms, or 0. The atoms need not be bonded: two opposite
// atoms of a six-membered ring also give that ring.
int incycl_(int a, int b)
{
    const int n = std::min(rrblok.nrings, kMaxRings);
    for (int r = 1; r <= n; ++r) {
        bool hasA = false, hasB = false;
        // The stored length may exceed the room for ring atoms, so just the atoms that fit are
        // looked at.
        const int len = std::min(cylen(r), kMaxRingSize);
        for (int m = 1; m <= len; ++m) {
            hasA = hasA || cycle(r, m) == a;
            hasB = hasB || cycle(r, m) == b;
        }
        if (hasA && hasB)
            return r;
    }
    return 0;
}

}  // namespace flp

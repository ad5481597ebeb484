// Test stand-ins for the molecule reader's connection-table routines, symbol lookup and reader,
// so that ring perception and the canonical writer can be tested before the reader is linked
// in. They are weak: wherever the reader's own definitions are linked, those are used.

#include "../Src/uses_perception.h"
#include "FlpPerceptionFixture.h"

#include <array>

namespace flp {

namespace {
// The one snapshot that store_ fills and recall_ copies back. Both of their field lists must match
// this one: a table left out of either would keep the renumbered values of a squash_ made in
// between.
struct Saved {
    int natoms = 0, nparts = 0;
    Texts<2, kMaxAtoms> atsym;
    Arr1<int, kMaxAtoms> atnumb, ncon, aromat, charge, hcount, pmap, orig, atomwt;
    Arr2<int, kMaxAtoms, kMaxNeighbours> con, bond, cybond;
};
Saved gSaved;
}  // namespace

// Searches a's list alone. The slot counts from 1, so the result indexes con(a, k) and bond(a, k)
// directly and 0 is free to mean not bonded.
__attribute__((weak)) int konect_(int a, int b)
{
    for (int k = 1; k <= ncon(a); ++k)
        if (con(a, k) == b)
            return k;
    return 0;
}

// The caller must know that both lists have a free slot and that the bond is new, as neither is
// tested here.
__attribute__((weak)) void join_(int a, int b, int code)
{
    con(a, ++ncon(a)) = b;
    bond(a, ncon(a)) = code;
    if (b != a) {
        con(b, ++ncon(b)) = a;
        bond(b, ncon(b)) = code;
    }
}

namespace {
// Removes b from a's list only, so sever_ calls it once per direction.
void Drop(int a, int b)
{
    const int k = konect_(a, b);
    if (k == 0)
        return;
    for (int m = k; m < ncon(a); ++m) {
        con(a, m) = con(a, m + 1);
        bond(a, m) = bond(a, m + 1);
    }
    // The shift leaves a copy in the last slot: taking 1 out of 1, 3, 4 gives 3, 4, 4 until this
    // clears it. The count drops last because it is the index used here.
    con(a, ncon(a)) = 0;
    bond(a, ncon(a)) = 0;
    --ncon(a);
}
}  // namespace

__attribute__((weak)) void sever_(int a, int b)
{
    Drop(a, b);
    if (b != a)
        Drop(b, a);
}

__attribute__((weak)) void squash_(const int* keep, int count)
{
    const int old = natoms;
    std::array<int, kMaxAtoms + 1> to{};
    int m = 0;
    // Atoms beyond count get no new number and are dropped like unflagged ones.
    for (int a = 1; a <= old && a <= count; ++a)
        if (keep[a - 1] != 0)
            to[static_cast<size_t>(a)] = ++m;
    if (m == 0 && old > 0)
        to[1] = m = 1;
    // A new number never exceeds the old one, so going upwards overwrites row n only after the old
    // row n has been read.
    for (int a = 1; a <= old; ++a) {
        const int n = to[static_cast<size_t>(a)];
        if (n == 0)
            continue;
        atnumb(n) = atnumb(a);
        ssblk1.atsym.set(n, ssblk1.atsym(a));
        aromat(n) = aromat(a);
        charge(n) = charge(a);
        hcount(n) = hcount(a);
        atomwt(n) = atomwt(a);
        pmap(n) = pmap(a);
        orig(n) = orig(a);
        int slots = 0;
        std::array<int, kMaxNeighbours + 1> c{}, b{};
        for (int k = 1; k <= ncon(a); ++k)
            if (to[static_cast<size_t>(con(a, k))] != 0) {
                ++slots;
                c[static_cast<size_t>(slots)] = to[static_cast<size_t>(con(a, k))];
                b[static_cast<size_t>(slots)] = bond(a, k);
            }
        for (int k = 1; k <= kMaxNeighbours; ++k) {
            con(n, k) = k <= slots ? c[static_cast<size_t>(k)] : 0;
            bond(n, k) = k <= slots ? b[static_cast<size_t>(k)] : 0;
        }
        ncon(n) = slots;
    }
    // Parts that lost all their atoms give up their number and the others close up in the old
    // order. With atoms left in parts 1 and 3 of three, newPart maps 3 to 2 and nparts becomes 2.
    if (nparts > 1) {
        std::array<int, kMaxAtoms + 1> newPart{};
        int k = 0;
        for (int p = 1; p <= nparts; ++p)
            for (int a = 1; a <= m; ++a)
                if (pmap(a) == p) {
                    newPart[static_cast<size_t>(p)] = ++k;
                    break;
                }
        for (int a = 1; a <= m; ++a)
            pmap(a) = newPart[static_cast<size_t>(pmap(a))];
        nparts = k;
    }
    for (int a = m + 1; a <= old; ++a) {
        ssblk1.atsym.set(a, "??");
        atnumb(a) = aromat(a) = charge(a) = hcount(a) = atomwt(a) = pmap(a) = ncon(a) = 0;
        for (int k = 1; k <= kMaxNeighbours; ++k)
            con(a, k) = bond(a, k) = 0;
    }
    natoms = m;
}

// The argument is ignored, so a second call replaces the first snapshot whatever level it names.
__attribute__((weak)) void store_(int)
{
    gSaved.natoms = natoms;
    gSaved.nparts = nparts;
    gSaved.atsym = ssblk1.atsym;
    gSaved.atnumb = atnumb;
    gSaved.ncon = ncon;
    gSaved.aromat = aromat;
    gSaved.charge = charge;
    gSaved.hcount = hcount;
    gSaved.pmap = pmap;
    gSaved.orig = orig;
    gSaved.atomwt = atomwt;
    gSaved.con = con;
    gSaved.bond = bond;
    gSaved.cybond = cybond;
}

__attribute__((weak)) void recall_(int)
{
    natoms = gSaved.natoms;
    nparts = gSaved.nparts;
    ssblk1.atsym = gSaved.atsym;
    atnumb = gSaved.atnumb;
    ncon = gSaved.ncon;
    aromat = gSaved.aromat;
    charge = gSaved.charge;
    hcount = gSaved.hcount;
    pmap = gSaved.pmap;
    orig = gSaved.orig;
    atomwt = gSaved.atomwt;
    con = gSaved.con;
    bond = gSaved.bond;
    cybond = gSaved.cybond;
}

__attribute__((weak)) int numbof_(std::string_view symbol, int) { return testing::ElementOf(symbol); }

// Reads upper-case Kekule text only, which is all the tests hand it.
__attribute__((weak)) void smilin_(std::string_view text, int, int& ok)
{
    // Without a blank, find returns npos and substr takes the whole text.
    const std::string_view word = text.substr(0, text.find(' '));
    ssblk1.smiles = Fixed(word, kSmilesLength);
    ok = testing::ReadKekule(word);
    if (ok == 0)
        nparts = 0;
}

}  // namespace flp

/*
 * A Molecule collects atoms, bonds and rings in its own vectors, and Apply then copies them into
 * the shared flp work area that the calculations read. Atom numbers count from 1, because Add
 * returns the new size of its vector. Ring reuses bonds that already exist, so a double bond
 * inside a ring has to be linked before the ring is declared. Apply wipes the atom-to-fragment
 * map, so SetFragment has to run after it, and again after a further Apply. Atoms, neighbours and
 * rings have to fit the kMax limits, which these helpers do not test.
 */
#pragma once
// Fills the molecule work area by hand for the refractivity and screen tests: atoms with their
// symbols, bonds with their codes, the ring list, and the ring counts the ring perception would
// leave (cmap, cybond, cymemb).

#include "FlpErrors.h"
#include "FlpWork.h"

#include <cctype>
#include <string>
#include <vector>

namespace flptest {

// Upper-casing the first letter lets aromatic symbols use the same table: "c" and "C" both give 6.
// A symbol outside the table gives 0, the same number as the wild atom "*".
inline int ElementOf(const std::string& symbol)
{
    static const char* const kKnown[] = {"H", "B", "C",  "N",  "O", "F",  "Na", "Si",
                                         "P", "S", "Cl", "Br", "I", "Se", "*"};
    // Runs parallel to kKnown, so an entry added to one needs its partner at the same index in the
    // other.
    static const int kZ[] = {1, 5, 6, 7, 8, 9, 11, 14, 15, 16, 17, 35, 53, 34, 0};
    std::string s = symbol;
    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    for (size_t i = 0; i < std::size(kKnown); ++i)
        if (s == kKnown[i])
            return kZ[i];
    return 0;
}

struct Molecule {
    struct Atom {
        std::string symbol;
        int h;
    };
    struct Bond {
        int a, b, order;
    };
    std::vector<Atom> atoms;
    std::vector<Bond> bonds;
    std::vector<std::vector<int>> rings;
    // One flag per entry of rings; Ring appends to both to keep them in step.
    std::vector<int> aromaticRings;
    std::string insmi = "C";

    // Lower-case symbols are aromatic atoms. h < 0: carbons and heteroatoms of the organic
    // subset get their default hydrogens from the bonds.
    int Add(const std::string& symbol, int h = -1)
    {
        atoms.push_back({symbol, h});
        return static_cast<int>(atoms.size());
    }
    void Link(int a, int b, int order = 1) { bonds.push_back({a, b, order}); }
    // A ring of atoms in ring order; its bonds are made (order 1, or 4 for aromatic rings)
    // unless already there.
    void Ring(std::vector<int> members, bool aromatic = false)
    {
        // The modulo pairs the last member with the first and so closes the ring. Searching for
        // the bond in both directions keeps a bond shared by fused rings single and preserves an
        // order set earlier.
        for (size_t i = 0; i < members.size(); ++i) {
            const int a = members[i];
            const int b = members[(i + 1) % members.size()];
            bool there = false;
            for (const Bond& x : bonds)
                there = there || (x.a == a && x.b == b) || (x.a == b && x.b == a);
            if (!there)
                Link(a, b, aromatic ? 4 : 1);
        }
        rings.push_back(std::move(members));
        aromaticRings.push_back(aromatic ? 1 : 0);
    }

    // Clears up to the kMax limits and not just to natoms, so nothing of a larger molecule stays
    // behind. Bonds go in before rings, because cybond is counted by searching the neighbour
    // slots, and before hydrogens, which depend on ncon. Fragment texts, ffblk1 and the
    // explanation table are left as they were.
    void Apply() const
    {
        using namespace flp;
        natoms = static_cast<int>(atoms.size());
        nparts = 1;
        ssblk1.title = std::string(kSmilesLength, ' ');
        ssblk1.insmi = Fixed(insmi);
        ssblk1.smiles = Fixed(insmi);
        ssblk1.usmiles = Fixed(insmi);
        for (int a = 1; a <= kMaxAtoms; ++a) {
            ncon(a) = 0;
            atnumb(a) = 0;
            aromat(a) = 0;
            hcount(a) = 0;
            cmap(a) = 0;
            fmap(a) = 0;
            charge(a) = 0;
            for (int k = 1; k <= kMaxNeighbours; ++k)
                con(a, k) = bond(a, k) = cybond(a, k) = 0;
            for (int r = 1; r <= kMaxRings; ++r)
                cymemb(a, r) = 0;
        }
        ssblk1.atsym.blank();
        for (int i = 1; i <= natoms; ++i) {
            const Atom& at = atoms[static_cast<size_t>(i - 1)];
            ssblk1.atsym.set(i, at.symbol);
            atnumb(i) = ElementOf(at.symbol);
            aromat(i) = std::islower(static_cast<unsigned char>(at.symbol[0])) ? 1 : 0;
        }
        for (const Bond& b : bonds) {
            // The counter goes up first and then serves as the 1-based slot. Both ends are written
            // because the neighbour lists are symmetric.
            ++ncon(b.a);
            con(b.a, ncon(b.a)) = b.b;
            bond(b.a, ncon(b.a)) = b.order;
            ++ncon(b.b);
            con(b.b, ncon(b.b)) = b.a;
            bond(b.b, ncon(b.b)) = b.order;
        }
        rrblok.nrings = static_cast<int>(rings.size());
        for (int r = 1; r <= kMaxRings; ++r) {
            cylen(r) = 0;
            cyarom(r) = 0;
            for (int i = 1; i <= kMaxRingSize; ++i)
                cycle(r, i) = 0;
        }
        for (size_t r = 0; r < rings.size(); ++r) {
            const int rn = static_cast<int>(r) + 1;
            cylen(rn) = static_cast<int>(rings[r].size());
            cyarom(rn) = aromaticRings[r];
            for (size_t i = 0; i < rings[r].size(); ++i) {
                const int a = rings[r][i];
                cycle(rn, static_cast<int>(i) + 1) = a;
                ++cmap(a);
                cymemb(a, cmap(a)) = rn;
                // A ring bond is met once per ring, so cybond ends up as the number of rings
                // through it: 2, on both sides, for the bond shared by two fused rings.
                const int b = rings[r][(i + 1) % rings[r].size()];
                for (int k = 1; k <= ncon(a); ++k)
                    if (con(a, k) == b)
                        ++cybond(a, k);
                for (int k = 1; k <= ncon(b); ++k)
                    if (con(b, k) == a)
                        ++cybond(b, k);
            }
        }
        for (int i = 1; i <= natoms; ++i) {
            const Atom& at = atoms[static_cast<size_t>(i - 1)];
            if (at.h >= 0) {
                hcount(i) = at.h;
                continue;
            }
            int units = 0;
            for (int k = 1; k <= ncon(i); ++k)
                units += bond(i, k) == 4 ? 0 : bond(i, k);
            const int z = atnumb(i);
            const int base = z == 6 ? 4 : z == 7 ? 3 : z == 8 ? 2 : z == 16 ? 2 : 0;
            // An aromatic carbon with two neighbours gets 3 - 2 = 1 hydrogen, and other aromatic
            // atoms get none unless h is given. Elsewhere the bond orders come off the base
            // valence: a carbon of ethene keeps 4 - 2 = 2. Elements with base 0, such as the
            // halogens, get none.
            if (aromat(i) != 0)
                hcount(i) = z == 6 && ncon(i) < 3 ? 3 - ncon(i) : 0;
            else
                hcount(i) = base - units > 0 ? base - units : 0;
        }
    }

    static std::string Fixed(const std::string& t)
    {
        // Padding before cutting gives exactly kSmilesLength characters for short and long text
        // alike.
        return (t + std::string(flp::kSmilesLength, ' ')).substr(0, flp::kSmilesLength);
    }
};

inline void SetFragment(int atom, int fragment, const std::string& smilesText, const std::string& name = "")
{
    flp::fmap(atom) = fragment;
    flp::fsmile.set(fragment, smilesText);
    flp::gsmile.set(fragment, name);
    // This only raises ffblk1, so a test with fewer fragments keeps the earlier mark unless it is
    // reset.
    if (flp::ffblk1 < fragment)
        flp::ffblk1 = fragment;
}

}  // namespace flptest

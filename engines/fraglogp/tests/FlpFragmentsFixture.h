#pragma once
// Hand-filled molecule work areas for the fragment tests: atoms with their symbols and
// hydrogens, bonds on both atoms, and rings with their aromatic flags, as a read would leave
// them.

#include "FlpWork.h"

#include <cctype>
#include <initializer_list>
#include <string>

namespace flpfrag_test {

inline int ElementOf(const std::string& s)
{
    std::string u = s;
    u[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(u[0])));
    if (u == "C")
        return 6;
    if (u == "N")
        return 7;
    if (u == "O")
        return 8;
    if (u == "F")
        return 9;
    if (u == "S")
        return 16;
    if (u == "Cl")
        return 17;
    if (u == "Br")
        return 35;
    if (u == "I")
        return 53;
    return 0;
}

struct Molecule {
    Molecule()
    {
        using namespace flp;
        natoms = 0;
        nparts = 1;
        rrblok.nrings = 0;
        ncon.fill(0);
        con.fill(0);
        bond.fill(0);
        cybond.fill(0);
        aromat.fill(0);
        hcount.fill(0);
        charge.fill(0);
        atomwt.fill(0);
        cmap.fill(0);
        cymemb.fill(0);
        cylen.fill(0);
        cyarom.fill(0);
        cycle.fill(0);
        fmap.fill(0);
        imap.fill(0);
        naromsmi.fill(0);
        frgmntdb.fill(0);
        pmap.fill(0);
        cid.fill(0);
        ssblk1.atsym.blank();
        ssblk1.title = std::string(kSmilesLength, ' ');
        auditc.sw.fill(0);
        static const char* kTypes[6] = {"?", "A", "Z", "V", "Y", "a"};
        for (int k = 1; k <= 6; ++k)
            isotyp.set(k, kTypes[k - 1]);
    }

    // Adds an atom written as symbol (lower case: aromatic) with h hydrogens; returns its number.
    int Atom(const std::string& symbol, int h = 0)
    {
        using namespace flp;
        const int a = ++natoms;
        atnumb(a) = ElementOf(symbol);
        ssblk1.atsym.set(a, symbol);
        aromat(a) = std::islower(static_cast<unsigned char>(symbol[0])) ? 1 : 0;
        hcount(a) = h;
        pmap(a) = 1;
        orig(a) = a;
        return a;
    }

    void Bond(int a, int b, int code = 1)
    {
        using namespace flp;
        ++ncon(a);
        con(a, ncon(a)) = b;
        bond(a, ncon(a)) = code;
        ++ncon(b);
        con(b, ncon(b)) = a;
        bond(b, ncon(b)) = code;
    }

    // A ring of the ring list; also fills the ring membership table.
    void Ring(std::initializer_list<int> members, bool aromatic)
    {
        using namespace flp;
        const int r = ++rrblok.nrings;
        cylen(r) = static_cast<int>(members.size());
        cyarom(r) = aromatic ? 1 : 0;
        int m = 0;
        for (int a : members) {
            cycle(r, ++m) = a;
            ++cmap(a);
            cymemb(a, cmap(a)) = r;
        }
    }

    // A six-membered aromatic ring of carbons, each with h hydrogens; returns its first atom.
    int Benzene(int h = 1)
    {
        const int first = Atom("c", h);
        for (int k = 1; k < 6; ++k)
            Atom("c", h);
        for (int k = 0; k < 6; ++k)
            Bond(first + k, first + (k + 1) % 6, 4);
        Ring({first, first + 1, first + 2, first + 3, first + 4, first + 5}, true);
        return first;
    }
};

}  // namespace flpfrag_test

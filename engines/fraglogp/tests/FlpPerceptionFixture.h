/*
 * Turns a short SMILES text into a ready molecule for the perception tests, without going through
 * the program's own reader. ReadKekule is the full path: BuildKekule clears the work area, parses
 * the text and counts hydrogens, then the ring search and the aromaticity step run on the result.
 * Tests that call a single perception step themselves start from BuildKekule instead. The molecule
 * lives in global arrays indexed from 1, so a new build replaces the previous one.
 */
#pragma once
// Fills the molecule work area from a small Kekule SMILES text, as the reader leaves it after
// its bond-order step: atoms in text order, neighbour slots in the order the text makes the
// bonds (ring closures at the closing digit, on both atoms), bond codes 1/2/3, hydrogens by
// default valence, aromatic flags clear. Upper-case organic atoms, brackets with isotope,
// hydrogens and charge, branches, ring closures (digits and %nn) and dots.

#include "FlpRings.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace flp::testing {

// Returns the atomic number, or 0 for an unknown symbol. Trailing blanks are dropped and the first
// letter is raised, so "c " gives 6.
inline int ElementOf(std::string_view s)
{
    static const char* const kTable[] = {"H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg",
                                         "Al", "Si", "P",  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr",
                                         "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br"};
    std::string t(s);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    if (!t.empty())
        t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    // Iodine lies beyond the table, which ends at bromine (35), so it is handled on its own.
    if (t == "I")
        return 53;
    for (int z = 1; z <= 35; ++z)
        if (t == kTable[z - 1])
            return z;
    return 0;
}

// Tests share these arrays. Bonds are appended at ++ncon(a), so a count left from an earlier
// molecule would put new neighbours behind old ones.
inline void ClearMolecule()
{
    natoms = 0;
    nparts = 0;
    rrblok.nrings = 0;
    ssblk1.atsym.blank();
    for (auto* a : {&ncon, &atnumb, &charge, &hcount, &pmap, &atomwt, &aromat, &hknown, &cmap, &orig, &zorder, &uniqat,
                    &valenc, &vbond})
        a->fill(0);
    con.fill(0);
    bond.fill(0);
    cybond.fill(0);
    cylen.fill(0);
    cyarom.fill(0);
    cycle.fill(0);
}

// Builds the molecule; false on text the builder does not take.
inline bool BuildKekule(std::string_view smi)
{
    ClearMolecule();
    // pending is the code for the next bond and falls back to 1 after use. previous is the atom
    // that bond starts from.
    int part = 1, pending = 1, previous = 0;
    // Atom numbers start at 1, so 0 in ringAtom marks a closure number as free.
    std::array<int, 100> ringAtom{}, ringCode{};
    std::array<int, 40> branch{};
    int depth = 0;
    bool newPart = true;
    // Enters the bond on both atoms, each in its next free slot. The count is raised first, so the
    // code lands in the same slot as the neighbour.
    auto add = [&](int a, int b, int code) {
        con(a, ++ncon(a)) = b;
        bond(a, ncon(a)) = code;
        con(b, ++ncon(b)) = a;
        bond(b, ncon(b)) = code;
    };
    std::array<bool, kMaxAtoms + 1> bracket{};
    size_t i = 0;
    while (i < smi.size()) {
        const char c = smi[i];
        if (c == '-' || c == '=' || c == '#') {
            pending = c == '-' ? 1 : (c == '=' ? 2 : 3);
            ++i;
        } else if (c == '.') {
            ++part;
            // previous keeps its old atom across a dot. This flag is what stops the next atom from
            // being bonded to it.
            newPart = true;
            ++i;
        } else if (c == '(') {
            // Remembers the branching atom so the closing bracket can return to it: in CC(=O)O
            // both oxygens are bonded to atom 2.
            branch[static_cast<size_t>(depth++)] = previous;
            ++i;
        } else if (c == ')') {
            previous = branch[static_cast<size_t>(--depth)];
            ++i;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '%') {
            int r = c - '0';
            if (c == '%') {
                // Two digits follow the percent sign, so %10 gives 1 * 10 + 0 = 10.
                r = (smi[i + 1] - '0') * 10 + (smi[i + 2] - '0');
                i += 3;
            } else {
                ++i;
            }
            const auto ru = static_cast<size_t>(r);
            // The first use of a number only records the atom and bond code. The bond is made at
            // the second use, which fixes its place in the slot order.
            if (ringAtom[ru] == 0) {
                ringAtom[ru] = previous;
                ringCode[ru] = pending;
            } else {
                // The bond code may be written at either end, so the larger one counts:
                // C1C=CC=CC=1 opens with 1 and closes with 2, giving a double bond.
                add(ringAtom[ru], previous, std::max(pending, ringCode[ru]));
                // Frees the number, so C1CC1C1CC1 can use 1 for two separate rings.
                ringAtom[ru] = 0;
            }
            pending = 1;
        } else {
            std::string sym;
            int iso = 0, h = 0, q = 0;
            bool br = false;
            if (c == '[') {
                br = true;
                size_t e = smi.find(']', i);
                std::string_view in = smi.substr(i + 1, e - i - 1);
                size_t k = 0;
                // Bracket parts are read in fixed order: isotope, symbol, hydrogens, charge.
                // [13CH4] gives isotope 13, symbol C, 4 hydrogens and charge 0.
                while (k < in.size() && std::isdigit(static_cast<unsigned char>(in[k])))
                    iso = iso * 10 + (in[k++] - '0');
                sym = in.substr(k, 1);
                ++k;
                if (k < in.size() && std::islower(static_cast<unsigned char>(in[k])))
                    sym += in[k++];
                if (k < in.size() && in[k] == 'H') {
                    h = 1;
                    ++k;
                    if (k < in.size() && std::isdigit(static_cast<unsigned char>(in[k])))
                        h = in[k++] - '0';
                }
                // Signs add up, so both ++ and +2 give a charge of 2.
                while (k < in.size()) {
                    const int sign = in[k] == '+' ? 1 : -1;
                    ++k;
                    if (k < in.size() && std::isdigit(static_cast<unsigned char>(in[k])))
                        q += sign * (in[k++] - '0');
                    else
                        q += sign;
                }
                i = e + 1;
            } else {
                sym = smi.substr(i, 1);
                // Outside brackets only Cl and Br take a second letter.
                if (i + 1 < smi.size() && ((c == 'C' && smi[i + 1] == 'l') || (c == 'B' && smi[i + 1] == 'r')))
                    sym += smi[i + 1];
                i += sym.size();
            }
            const int n = ++natoms;
            // The wildcard takes atomic number 0 directly, because a 0 from ElementOf means an
            // unknown symbol and ends the build. After false the work area is only partly filled.
            if (sym == "*")
                atnumb(n) = 0;
            else if ((atnumb(n) = ElementOf(sym)) == 0)
                return false;
            ssblk1.atsym.set(n, sym);
            atomwt(n) = iso;
            charge(n) = q;
            hcount(n) = h;
            hknown(n) = 1;
            pmap(n) = part;
            orig(n) = n;
            bracket[static_cast<size_t>(n)] = br;
            if (!newPart)
                add(previous, n, pending);
            newPart = false;
            pending = 1;
            previous = n;
        }
    }
    nparts = part;
    // Hydrogens wait until the whole text is read, since a later ring closure or branch can still
    // add bonds to an early atom. Bracket atoms keep the count written in them.
    for (int a = 1; a <= natoms; ++a) {
        if (bracket[static_cast<size_t>(a)])
            continue;
        int u = 0;
        for (int k = 1; k <= ncon(a); ++k)
            u += bond(a, k);
        int v = 0;
        switch (atnumb(a)) {
        case 5:
            v = 3;
            break;
        case 6:
            v = 4;
            break;
        case 7:
            // Nitrogen, phosphorus and sulfur move to a higher valence when their bonds exceed the
            // lower one. The sulfur in CS(=O)(=O)C has a bond sum of 6, so valence 6 leaves no
            // hydrogens.
            v = u > 3 ? 5 : 3;
            break;
        case 8:
            v = 2;
            break;
        case 15:
            v = u > 3 ? 5 : 3;
            break;
        case 16:
            v = u > 4 ? 6 : (u > 2 ? 4 : 2);
            break;
        case 9:
        case 17:
        case 35:
        case 53:
            v = 1;
            break;
        default:
            v = 0;
        }
        // Benzene's carbons have 1 + 2 = 3, leaving 4 - 3 = 1 hydrogen. This relies on codes 1 to
        // 3, so it must come before arodef_ writes code 4.
        hcount(a) = std::max(0, v - u);
    }
    return true;
}

// Builds the molecule, finds its rings and aromaticity and sets the symbol case from it, as a
// successful read does. Returns the ring search's ok.
inline int ReadKekule(std::string_view smi)
{
    if (!BuildKekule(smi))
        return 0;
    int ok = 1;
    // The ring search comes first because aromaticity is judged on the rings it lists.
    rfindr_(ok);
    if (ok == 0)
        return 0;
    arodef_();
    for (int a = 1; a <= natoms; ++a) {
        // Changes the stored symbol in place, and only its first letter, so the l of Cl stays as
        // it is.
        char* s = ssblk1.atsym.at(a);
        s[0] = static_cast<char>(aromat(a) != 0 ? std::tolower(static_cast<unsigned char>(s[0]))
                                                : std::toupper(static_cast<unsigned char>(s[0])));
    }
    return 1;
}

}  // namespace flp::testing

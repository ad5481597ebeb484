/*
 * Reads a line of text from left to right and adds atoms and bonds to a molecule as it goes. The
 * state between characters is the previous atom, a pending bond code, a stack of branch points and
 * the open ring digits. A bond symbol only sets the pending code; the next atom or ring digit uses
 * it and resets it. The aromatic flags run parallel to the molecule's atom indices and decide the
 * bonds that are written without a symbol.
 */
#pragma once
// A small line-notation reader for the tests: organic-subset and bracket atoms (element, charge,
// hydrogen count made explicit as hydrogen atoms), "=", "#", ":", "~" (any) bonds, branches and one-digit
// ring closures. Lower-case atoms are joined by delocalized (code 6) bonds.

#include "vrMolBuilder.h"
#include "vrPeriodicTable.h"

#include <cctype>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

inline std::unique_ptr<vrMolecule> MolFromLine(const std::string& s)
{
    auto mol = std::make_unique<vrMolecule>();
    std::vector<bool> aromatic;
    std::vector<int> stack;
    int ring[10];
    // Needs no starting values: an entry is written when its digit opens and read only while
    // ring[d] is not negative.
    int ringCode[10];
    for (int& r : ring)
        r = -1;
    int prev = -1, code = 1;
    bool explicitCode = false;
    auto elementOf = [](const std::string& sym) {
        // The position in the list is the atomic number, hence the empty entry at 0. The first
        // letter is raised beforehand, so "n" and "N" both give 7; the callers judge aromaticity
        // from the original case.
        static const char* const names[] = {"",   "H",  "He", "Li", "Be", "B", "C",  "N",  "O", "F", "Ne",
                                            "Na", "Mg", "Al", "Si", "P",  "S", "Cl", "Ar", "K", "Ca"};
        std::string s2 = sym;
        s2[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s2[0])));
        for (int z = 1; z <= 20; ++z)
            if (s2 == names[z])
                return z;
        if (s2 == "Se")
            return 34;
        if (s2 == "Ge")
            return 32;
        if (s2 == "Te")
            return 52;
        if (s2 == "As")
            return 33;
        if (s2 == "Fe")
            return 26;
        throw std::runtime_error("unknown element " + sym);
    };
    auto bondCode = [&](int a) {
        if (explicitCode)
            return code;
        // Two lower-case neighbours get code 6 even when they lie in different rings, so a single
        // link between such rings needs a written "-".
        return (aromatic[static_cast<size_t>(a)] && aromatic[static_cast<size_t>(prev)]) ? 6 : 1;
    };
    auto addAtom = [&](int z, int charge, int hCount, bool arom) {
        const int a = mol->AddAtom(vrMolecule::MakeAtom(z, static_cast<double>(aromatic.size()), 0.0, 0.0));
        mol->GetAtom(a)->SetCharge(charge);
        // Has to come before bondCode(a), which looks up the flag of the new atom.
        aromatic.push_back(arom);
        // prev is -1 at the start and after ".", and then the atom begins a new piece with no
        // bond.
        if (prev >= 0)
            mol->AddBond(vrMolecule::MakeBond(prev, a, bondCode(a)));
        for (int h = 0; h < hCount; ++h) {
            const int ha = mol->AddAtom(vrMolecule::MakeAtom(1, 0.0, 1.0, 0.0));
            // Hydrogens take atom indices too, so they need a flag to keep the vector aligned. In
            // "[NH4+]C" nitrogen is 0, the hydrogens 1 to 4 and carbon 5.
            aromatic.push_back(false);
            mol->AddBond(vrMolecule::MakeBond(a, ha, 1));
        }
        // The chain goes on from the atom itself, not from its last hydrogen.
        prev = a;
        code = 1;
        explicitCode = false;
    };
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '=') {
            code = 2;
            explicitCode = true;
        } else if (c == '#') {
            code = 3;
            explicitCode = true;
        } else if (c == ':') {
            code = 6;
            explicitCode = true;
        } else if (c == '~') {
            code = 0;
            explicitCode = true;
        } else if (c == '-') {
            code = 1;
            explicitCode = true;
        } else if (c == '.')
            prev = -1;
        else if (c == '(')
            stack.push_back(prev);
        else if (c == ')') {
            // Back to the atom before the branch: "CC(O)N" bonds both 2 and 3 to atom 1.
            prev = stack.back();
            stack.pop_back();
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            const int d = c - '0';
            if (ring[d] < 0) {
                ring[d] = prev;
                // -1 records that no symbol was written; 0 cannot serve, as it is the code of "~".
                ringCode[d] = explicitCode ? code : -1;
            } else {
                // A symbol at the closing digit wins over one at the opening digit. In "C=1CCCCC1"
                // only the opening has one, so atoms 0 and 5 get a double bond.
                int bc = explicitCode ? code : ringCode[d];
                if (bc < 0)
                    bc = (aromatic[static_cast<size_t>(prev)] && aromatic[static_cast<size_t>(ring[d])]) ? 6 : 1;
                mol->AddBond(vrMolecule::MakeBond(ring[d], prev, bc));
                // Frees the digit for another ring later in the text.
                ring[d] = -1;
            }
            code = 1;
            explicitCode = false;
        } else if (c == '[') {
            const size_t end = s.find(']', i);
            std::string body = s.substr(i + 1, end - i - 1);
            // The loop's own increment then steps past the bracket.
            i = end;
            size_t p = 0;
            std::string sym(1, body[p++]);
            // Only a capital takes a second letter, so "[Fe+2]" reads Fe.
            if (p < body.size() && std::islower(static_cast<unsigned char>(body[p])) &&
                !std::islower(static_cast<unsigned char>(sym[0])))
                sym += body[p++];
            int h = 0, charge = 0;
            while (p < body.size()) {
                const char q = body[p++];
                if (q == 'H') {
                    h = 1;
                    if (p < body.size() && std::isdigit(static_cast<unsigned char>(body[p])))
                        h = body[p++] - '0';
                } else if (q == '+' || q == '-') {
                    // Signs add up and a digit multiplies its sign, so "++" and "+2" both give 2.
                    int n = 1;
                    if (p < body.size() && std::isdigit(static_cast<unsigned char>(body[p])))
                        n = body[p++] - '0';
                    charge += q == '+' ? n : -n;
                }
            }
            addAtom(elementOf(sym), charge, h, std::islower(static_cast<unsigned char>(sym[0])) != 0);
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            std::string sym(1, c);
            // "Cl" must be taken whole and i moved on, or the "l" would be looked up as an element
            // of its own.
            if ((c == 'C' && i + 1 < s.size() && s[i + 1] == 'l') || (c == 'B' && i + 1 < s.size() && s[i + 1] == 'r'))
                sym += s[++i];
            addAtom(elementOf(sym), 0, 0, std::islower(static_cast<unsigned char>(c)) != 0);
        }
    }
    mol->Modified();
    return mol;
}

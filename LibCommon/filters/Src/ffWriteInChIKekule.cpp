// A Kekule structure for the alternating bonds of the InChI library's input. The library cannot
// take alternating bonds around an atom that carries a hydrogen or a lone pair in the ring (the
// nitrogen of a pyrrole), so every aromatic system is handed over with explicit single and
// double bonds: the atoms that need one more bond to reach a valence of their element each get
// exactly one double bond, a perfect matching over the system's bonds.

#include "ffWriteInChI.h"

#include <vector>

#include "qkKekuleMatching.h"
#include "qkPeriodicTable.h"

namespace {

constexpr int kAlternating = 4;

// Whether the atom needs a double bond among its alternating bonds: its bonds (an alternating
// one counted as single), stated hydrogens and a radical electron against its element.
bool NeedsDoubleBond(const inchi_Atom& atom)
{
    const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
    const qk::qkElement* element = table.LookupElement(atom.elname);
    if (!element)
        return false;
    int used = 0;
    for (int k = 0; k < atom.num_bonds && k < MAXVAL; ++k)
        used += atom.bond_type[k] == kAlternating ? 1 : atom.bond_type[k];
    for (int i = 0; i < NUM_H_ISOTOPES + 1; ++i)
        used += atom.num_iso_H[i] > 0 ? atom.num_iso_H[i] : 0;
    if (atom.radical == 2)
        used += 1;
    return qk::AtomNeedsDoubleBond(element->m_atomicNumber, atom.charge, used);
}

}  // namespace

void KekulizeAlternatingBonds(std::vector<inchi_Atom>& atoms)
{
    const int n = static_cast<int>(atoms.size());
    std::vector<bool> inSystem(atoms.size(), false), needs(atoms.size(), false);
    bool any = false;
    for (int a = 0; a < n; ++a) {
        const inchi_Atom& atom = atoms[static_cast<size_t>(a)];
        for (int k = 0; k < atom.num_bonds && k < MAXVAL; ++k)
            if (atom.bond_type[k] == kAlternating)
                inSystem[static_cast<size_t>(a)] = any = true;
        needs[static_cast<size_t>(a)] = inSystem[static_cast<size_t>(a)] && NeedsDoubleBond(atom);
    }
    if (!any)
        return;

    std::vector<std::vector<int>> graph(atoms.size());
    for (int a = 0; a < n; ++a) {
        const inchi_Atom& atom = atoms[static_cast<size_t>(a)];
        for (int k = 0; k < atom.num_bonds && k < MAXVAL; ++k) {
            const int b = atom.neighbor[k];
            if (atom.bond_type[k] == kAlternating && b >= 0 && b < n && needs[static_cast<size_t>(a)] &&
                needs[static_cast<size_t>(b)])
                graph[static_cast<size_t>(a)].push_back(b);
        }
    }
    const std::vector<int> mates = qk::MaximumMatching(graph);

    // Each connected system of alternating bonds is written as a Kekule structure only when
    // every atom of it that needs a double bond got one; otherwise it stays alternating.
    std::vector<int> system(atoms.size(), -1);
    for (int start = 0; start < n; ++start) {
        if (!inSystem[static_cast<size_t>(start)] || system[static_cast<size_t>(start)] >= 0)
            continue;
        std::vector<int> members{start};
        system[static_cast<size_t>(start)] = start;
        bool complete = true;
        for (size_t i = 0; i < members.size(); ++i) {
            const int a = members[i];
            if (needs[static_cast<size_t>(a)] && mates[static_cast<size_t>(a)] < 0)
                complete = false;
            const inchi_Atom& atom = atoms[static_cast<size_t>(a)];
            for (int k = 0; k < atom.num_bonds && k < MAXVAL; ++k) {
                const int b = atom.neighbor[k];
                if (atom.bond_type[k] == kAlternating && b >= 0 && b < n && system[static_cast<size_t>(b)] < 0) {
                    system[static_cast<size_t>(b)] = start;
                    members.push_back(b);
                }
            }
        }
        if (!complete)
            continue;
        for (int a : members) {
            inchi_Atom& atom = atoms[static_cast<size_t>(a)];
            for (int k = 0; k < atom.num_bonds && k < MAXVAL; ++k)
                if (atom.bond_type[k] == kAlternating)
                    atom.bond_type[k] = static_cast<S_CHAR>(mates[static_cast<size_t>(a)] == atom.neighbor[k] ? 2 : 1);
        }
    }
}

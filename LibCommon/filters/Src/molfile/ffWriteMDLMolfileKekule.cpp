// What readers of a molfile must not have to guess: the Kekule structure of aromatic rings
// (readers take bond type 4 for a query bond) and the valence of atoms whose drawn hydrogens
// the format's default valences would not give.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "ffMDL.h"
#include "ffUtils.h"
#include "qkKekuleMatching.h"

namespace {

constexpr int kAromatic = 4;

// The atomic number of an atom that is a plain element (no list, generic, R-group or alias),
// else 0.
int PlainElement(const MDLConnTabAtom& atom)
{
    if ((atom.atomList && !atom.atomList->empty()) || atom.alias || atom.rgroup != 0 || atom.linkMax > 1)
        return 0;
    const int z = MDLAtomicSymbolToNumber(atom.symbol, true);
    return z >= 1 && z <= 103 ? z : 0;
}

bool HasQueryProperties(const MDLConnTabAtom& atom)
{
    return atom.ringBondCount != 0 || atom.substitutionCount != 0 || atom.unsaturated || atom.hydrogenCount != 0;
}

// Bond orders as readers count them; 0 for a query type.
int OrderOf(int type) { return type >= 1 && type <= 3 ? type : 0; }

// Electrons a radical takes from the valence.
int RadicalElectrons(int radical) { return radical == 2 ? 1 : radical == 1 || radical == 3 ? 2 : 0; }

// Outer electrons of the main-group elements whose hydrogens the format's default valences
// decide; 0 for the others (metals among them, which readers treat each their own way).
int OuterElectrons(int z)
{
    switch (z) {
    case 1:
        return 1;
    case 5:
    case 13:
        return 3;
    case 6:
    case 14:
    case 32:
    case 50:
        return 4;
    case 7:
    case 15:
    case 33:
    case 51:
        return 5;
    case 8:
    case 16:
    case 34:
    case 52:
        return 6;
    case 9:
    case 17:
    case 35:
    case 53:
        return 7;
    default:
        return 0;
    }
}

// Whether each bond lies on a ring: not a bridge of the graph (an iterative depth-first walk,
// so that a long chain cannot exhaust the stack).
std::vector<bool> RingBonds(const std::vector<MDLConnTabBond>& bonds, std::size_t na)
{
    std::vector<std::vector<std::pair<int, int>>> next(na);  // (neighbour, bond)
    for (std::size_t b = 0; b < bonds.size(); ++b) {
        const int a1 = bonds[b].atom1 - 1, a2 = bonds[b].atom2 - 1;
        if (a1 < 0 || a2 < 0 || static_cast<std::size_t>(a1) >= na || static_cast<std::size_t>(a2) >= na || a1 == a2)
            continue;
        next[static_cast<std::size_t>(a1)].emplace_back(a2, static_cast<int>(b));
        next[static_cast<std::size_t>(a2)].emplace_back(a1, static_cast<int>(b));
    }
    std::vector<bool> inRing(bonds.size(), false);
    std::vector<int> order(na, -1), low(na, 0);
    int counter = 0;
    struct Frame {
        int atom, viaBond;
        std::size_t nextIndex;
    };
    for (std::size_t root = 0; root < na; ++root) {
        if (order[root] >= 0)
            continue;
        std::vector<Frame> stack{{static_cast<int>(root), -1, 0}};
        order[root] = low[root] = counter++;
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const std::size_t atom = static_cast<std::size_t>(frame.atom);
            if (frame.nextIndex < next[atom].size()) {
                const auto [other, bond] = next[atom][frame.nextIndex++];
                if (bond == frame.viaBond)
                    continue;
                const std::size_t o = static_cast<std::size_t>(other);
                if (order[o] < 0) {
                    order[o] = low[o] = counter++;
                    stack.push_back({other, bond, 0});
                } else {
                    low[atom] = std::min(low[atom], order[o]);
                    inRing[static_cast<std::size_t>(bond)] = true;
                }
                continue;
            }
            const int via = frame.viaBond;
            const int child = frame.atom;
            stack.pop_back();
            if (stack.empty())
                break;
            const std::size_t parent = static_cast<std::size_t>(stack.back().atom);
            low[parent] = std::min(low[parent], low[static_cast<std::size_t>(child)]);
            if (low[static_cast<std::size_t>(child)] <= order[parent])
                inRing[static_cast<std::size_t>(via)] = true;
        }
    }
    return inRing;
}

}  // namespace

void MDLConnTab::KekulizeAromaticBonds()
{
    const std::size_t na = atoms.size();
    std::vector<std::vector<int>> aromaticBonds(na);  // by atom index: bond indices
    std::vector<int> used(na, 0);
    bool any = false;
    for (std::size_t b = 0; b < bonds.size(); ++b) {
        const MDLConnTabBond& bond = bonds[b];
        if (bond.atom1 < 1 || bond.atom2 < 1 || static_cast<std::size_t>(bond.atom1) > na ||
            static_cast<std::size_t>(bond.atom2) > na || bond.atom1 == bond.atom2)
            continue;
        const int order = bond.type == kAromatic ? 1 : OrderOf(bond.type);
        used[static_cast<std::size_t>(bond.atom1 - 1)] += order;
        used[static_cast<std::size_t>(bond.atom2 - 1)] += order;
        if (bond.type == kAromatic) {
            aromaticBonds[static_cast<std::size_t>(bond.atom1 - 1)].push_back(static_cast<int>(b));
            aromaticBonds[static_cast<std::size_t>(bond.atom2 - 1)].push_back(static_cast<int>(b));
            any = true;
        }
    }
    if (!any)
        return;

    const std::vector<bool> inRing = RingBonds(bonds, na);
    std::vector<bool> needs(na, false);
    for (std::size_t a = 0; a < na; ++a) {
        const MDLConnTabAtom& atom = atoms[a];
        const int z = PlainElement(atom);
        if (z == 0 || aromaticBonds[a].empty())
            continue;
        const int hydrogens = atom.drawnHydrogens > 0 ? atom.drawnHydrogens : 0;
        needs[a] = qk::AtomNeedsDoubleBond(z, atom.charge, used[a] + hydrogens + RadicalElectrons(atom.radical));
    }

    // Each connected system of aromatic bonds on its own: a query system, or one without a
    // perfect matching of the atoms that need a double bond, stays aromatic.
    std::vector<int> system(na, -1);
    for (std::size_t start = 0; start < na; ++start) {
        if (aromaticBonds[start].empty() || system[start] >= 0)
            continue;
        std::vector<int> members{static_cast<int>(start)};
        std::vector<int> systemBonds;
        system[start] = static_cast<int>(start);
        bool query = false;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const std::size_t a = static_cast<std::size_t>(members[i]);
            query = query || PlainElement(atoms[a]) == 0 || HasQueryProperties(atoms[a]);
            for (int b : aromaticBonds[a]) {
                const MDLConnTabBond& bond = bonds[static_cast<std::size_t>(b)];
                const int other = (bond.atom1 - 1 == static_cast<int>(a) ? bond.atom2 : bond.atom1) - 1;
                if (static_cast<std::size_t>(bond.atom1 - 1) == a)
                    systemBonds.push_back(b);
                // An aromatic bond off any ring was drawn as a query.
                query = query || bond.topology != 0 || !inRing[static_cast<std::size_t>(b)];
                if (system[static_cast<std::size_t>(other)] < 0) {
                    system[static_cast<std::size_t>(other)] = static_cast<int>(start);
                    members.push_back(other);
                }
            }
        }
        if (query)
            continue;

        std::vector<int> index(na, -1);
        for (std::size_t i = 0; i < members.size(); ++i)
            index[static_cast<std::size_t>(members[i])] = static_cast<int>(i);
        std::vector<std::vector<int>> graph(members.size());
        for (int b : systemBonds) {
            const MDLConnTabBond& bond = bonds[static_cast<std::size_t>(b)];
            const std::size_t a1 = static_cast<std::size_t>(bond.atom1 - 1);
            const std::size_t a2 = static_cast<std::size_t>(bond.atom2 - 1);
            if (needs[a1] && needs[a2]) {
                graph[static_cast<std::size_t>(index[a1])].push_back(index[a2]);
                graph[static_cast<std::size_t>(index[a2])].push_back(index[a1]);
            }
        }
        const std::vector<int> mates = qk::MaximumMatching(graph);
        bool complete = true;
        for (std::size_t i = 0; i < members.size(); ++i)
            if (needs[static_cast<std::size_t>(members[i])] && mates[i] < 0)
                complete = false;
        if (!complete)
            continue;
        for (int b : systemBonds) {
            MDLConnTabBond& bond = bonds[static_cast<std::size_t>(b)];
            const int i1 = index[static_cast<std::size_t>(bond.atom1 - 1)];
            const int i2 = index[static_cast<std::size_t>(bond.atom2 - 1)];
            bond.type = mates[static_cast<std::size_t>(i1)] == i2 ? 2 : 1;
        }
    }
}

void MDLConnTab::StateUnusualValences()
{
    const std::size_t na = atoms.size();
    std::vector<int> orders(na, 0);
    std::vector<bool> queryBond(na, false);
    for (const MDLConnTabBond& bond : bonds) {
        if (bond.atom1 < 1 || bond.atom2 < 1 || static_cast<std::size_t>(bond.atom1) > na ||
            static_cast<std::size_t>(bond.atom2) > na)
            continue;
        const int order = OrderOf(bond.type);
        for (const int end : {bond.atom1, bond.atom2}) {
            orders[static_cast<std::size_t>(end - 1)] += order;
            if (order == 0)
                queryBond[static_cast<std::size_t>(end - 1)] = true;
        }
    }
    for (std::size_t a = 0; a < na; ++a) {
        MDLConnTabAtom& atom = atoms[a];
        if (atom.drawnHydrogens < 0 || atom.valence != 0 || queryBond[a])
            continue;
        const int outer = OuterElectrons(PlainElement(atom));
        if (outer == 0)
            continue;
        // The default valences: the lowest of the element (of its isoelectronic neighbour when
        // charged) and, from the third period on, the higher ones in steps of two. Readers
        // differ above the lowest, so an atom beyond it always gets its valence.
        const int electrons = outer - atom.charge;
        if (electrons < 1 || electrons > 7)
            continue;
        const int lowest = electrons <= 4 ? electrons : 8 - electrons;
        const int z = PlainElement(atom);
        const int highest = electrons <= 4 || z <= 10 ? lowest : electrons;
        const int taken = orders[a] + RadicalElectrons(atom.radical);
        int modelled = 0;
        for (int valence = lowest; valence <= highest; valence += 2)
            if (valence >= taken) {
                modelled = valence - taken;
                break;
            }
        if (atom.radical == 0 && taken <= lowest && modelled == atom.drawnHydrogens)
            continue;
        const int valence = orders[a] + atom.drawnHydrogens;
        if (valence == 0)
            atom.valence = 15;
        else if (valence <= 14)
            atom.valence = valence;
    }
}

// The senior of the units that hold a name's principal groups, shared by the ester, sulfonate
// and sulfonic acid roads that name one unit with the others' groups as its prefixes.

#include "sn_unitSeniority.h"

#include "sn_namedObject.h"
#include "sn_structutils.h"

#include "vrAdj.h"
#include "vrMolecule.h"

#include <algorithm>
#include <vector>

vrSet SNRingSystemOf(const vrMolecule& mol, int start)
{
    // Each atom is met once: its ring bonds lead to the atoms not yet seen.
    vrSet system;
    system.SetMem(start);
    for (std::vector<int> todo{start}; !todo.empty();) {
        const int a = todo.back();
        todo.pop_back();
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (const int x = vrAatch(mol, a, k); !system.IsMem(x) && vrIsBondInRing(mol, vrBatch(mol, a, k))) {
                system.SetMem(x);
                todo.push_back(x);
            }
    }
    return system;
}

int SNSeniorGroupUnit(const vrMolecule& mol, const std::vector<SNGroupUnit>& units)
{
    if (units.empty())
        return -1;
    int most = 0;
    for (const SNGroupUnit& u : units)
        most = std::max(most, u.groups);
    // The most groups first, then rings before chains.
    std::vector<size_t> left;
    for (size_t i = 0; i < units.size(); ++i)
        if (units[i].groups == most)
            left.push_back(i);
    if (std::any_of(left.begin(), left.end(), [&](size_t i) { return units[i].ring; }))
        left.erase(std::remove_if(left.begin(), left.end(), [&](size_t i) { return !units[i].ring; }), left.end());
    if (left.size() == 1)
        return static_cast<int>(left.front());
    if (!units[left.front()].ring) {
        // Of chains, the one with the most atoms.
        size_t best = left.front();
        bool tie = false;
        for (size_t i : left) {
            if (i == best)
                continue;
            if (units[i].atoms.Count() > units[best].atoms.Count()) {
                best = i;
                tie = false;
            } else if (units[i].atoms.Count() == units[best].atoms.Count()) {
                tie = true;
            }
        }
        return tie ? -1 : static_cast<int>(best);
    }
    // Of ring systems, the ring rules' choice; a unit of several systems (alike rings taken
    // together) is not one they weigh.
    std::vector<vrSet> systems;
    for (size_t i : left) {
        const vrSet& atoms = units[i].atoms;
        const int first = atoms.NextMem(-1);
        if (first < 0 || !vrIsAtomInRing(mol, first))
            return -1;
        const vrSet system = SNRingSystemOf(mol, first);
        if (!(system == atoms) || std::find(systems.begin(), systems.end(), system) != systems.end())
            return -1;
        systems.push_back(system);
    }
    const int senior = SNSeniorRingSystemOf(mol, systems);
    return senior < 0 ? -1 : static_cast<int>(left[static_cast<size_t>(senior)]);
}

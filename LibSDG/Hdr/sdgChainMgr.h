#pragma once
// The chain manager: the acyclic chains of the fragment in hand, drawn as zig-zags. Until the
// chain stage lands (sdg_chains.cpp) it finds no chain.

#include "vrObject.h"
#include "vrSet.h"

#include <vector>

class SDG;

class sdgChainMgr : public vrObject
{
public:
    explicit sdgChainMgr(SDG* sdg);

    // Finds the chains of the current fragment.
    void Analyze();
    void Dump() const;
    int LongestChain() const;
    int ChainLength(int chain) const;
    // Toggles the turns of the chain atoms of the set.
    void ToggleTurns(const vrSet& atoms);
    void ToggleTurnsExact(const vrSet& atoms);

    vrSet mas_chainCoreAtoms;
    vrSet mas_capAtoms;
    vrSet mas_terminalCoreAtoms;
    std::vector<int> m_chainOfAtom; // chain whose core holds the atom, -1 none
    SDG* m_sdg;
};

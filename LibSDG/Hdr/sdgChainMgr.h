#pragma once
// The chain manager: the acyclic chains of the fragment in hand, drawn as zig-zags. A chain is a
// path of acyclic core atoms closed at each end by a cap atom that continues the zig-zag, with a
// turn (left or right) at every core atom.

#include "vrObject.h"
#include "vrSet.h"

#include <vector>

class SDG;
class vrAdj;
class vrAlf;
class vrCommonStereoAnalysis_Interface;
class vrMolecule;
class vrPercep;
class vrRingInfo;

// The side on which a chain bends at a core atom, walked from its first entry to its last.
using ChainTurn = int;
constexpr ChainTurn kTurnLeft = -1;
constexpr ChainTurn kTurnRight = 1;
constexpr ChainTurn kTurnUndecided = 0;

// Rotates the items cyclically so that the position of value (or value itself as the position
// when valueIsIndex) moves to target; returns that position, or -1 (nothing moves) when the value
// is absent.
template <class T>
int CycleVector(T* items, int count, T value, int target, bool valueIsIndex)
{
    int position = -1;
    if (valueIsIndex) {
        if (value >= 0 && value < count)
            position = static_cast<int>(value);
    } else {
        for (int i = 0; i < count; ++i)
            if (items[i] == value) {
                position = i;
                break;
            }
    }
    if (position < 0 || target < 0 || target >= count)
        return -1;
    if (position == target)
        return position;
    std::vector<T> old(items, items + count);
    for (int j = 0; j < count; ++j)
        items[j] = old[static_cast<size_t>(((position - target + j) % count + count) % count)];
    return position;
}

// What the placement needs to know of a core atom.
struct sdgChainPacket {
    int fromAtom = -1;  // walking fromAtom -> atom -> toAtom turns right (chain order for turn 0)
    int toAtom = -1;
    ChainTurn turn = 0;
    ChainTurn drawnTurn = 0;
    ChainTurn fromTurn = 0;
    ChainTurn toTurn = 0;
    int chainIndex = -1;
    int position = -1;
};

class sdgChain {
public:
    // How firmly an end cap was decided: -1 not yet, 0 the only candidate, 2 a ranking rule,
    // 3 the drawing or a neighbouring chain.
    using ChainPriority = int;

    explicit sdgChain(SDG* sdg);

    // Grows the chain from its last entry through the available atoms; at a branch every
    // candidate is grown and the best by the chain order kept. Explicit stack: a long branched
    // chain cannot exhaust the thread's stack. True when no step had a choice (at most one
    // candidate each time).
    bool LongestCoreLength(vrSet available);
    // The three pieces of one growth step, shared with the reference tests: fixes the turn of
    // the last atom but one, lists the next candidates, and turns the last atom's neighbour
    // order before a branch is tried.
    void FixTurnBeforeLast();
    std::vector<int> GrowthCandidates(const vrSet& available);
    void GrowthCandidates(const vrSet& available, std::vector<int>& candidates);
    void BeforeBranching();

    // This chain is worse than the other.
    bool operator<(const sdgChain& other) const;
    int NumPeptides() const;
    int NumCarbonyls() const;
    bool IsCarbonyl(int atom) const;
    bool HasAnyBends() const;
    bool IsCoreAtom(int atom) const;
    bool IsNonBendingAtom(int atom) const;

    // Turn primitives.
    ChainTurn GetTurn(int prev, int centre, int next) const;
    bool CoordsAvail(int prev, int centre, int next) const;
    ChainTurn GetSafeTurn(int prev, int centre, int next) const;
    int NeighborLR(int from, int centre, ChainTurn side) const;
    void NeighborLR(int from, int centre, int& left, int& right) const;
    bool StereoDictatesDirection(int atom, int next, ChainTurn turn, ChainTurn& result) const;
    void SetTurnsForUnfrozenNeighborsOfFrozen(int index, int step);

    // End caps and turns.
    void SetTurnsForTwoAtomChains();
    void ChooseCappingSubstituents(const vrSet& chainCoreAtoms);
    ChainPriority CapOneEnd(int index, int dir, ChainPriority otherEnd, int& otherCandidate);
    void RankEndCapCandidates(int& a, int& b, ChainPriority& priority, const ChainTurn& innerTurn, int centre) const;
    void Finalize();
    void ToggleAllTurns();
    void ToggleTurns(int atom, int from);

    void Dump(int index) const;

    bool mf_finalized = false;
    std::vector<int> m_atoms;
    std::vector<ChainTurn> m_turns;
    std::vector<ChainTurn> m_drawnTurns;
    bool mf_isAbsolute = false;
    vrSet mas_chainAtoms;
    int m_turnSum = 0;
    SDG* m_sdg;
    vrMolecule* m_mol;
    vrRingInfo* m_ringInfo;
    vrPercep* m_percep;
    vrCommonStereoAnalysis_Interface* m_stereo;
    vrAdj* m_adj;
    vrAlf* m_alf;
    int m_nAtoms;
    int m_nBonds;

private:
    friend class sdgChainMgr;
    int Size() const { return static_cast<int>(m_atoms.size()); }
    void Append(int atom);
    bool HasCoords(int atom) const;
    int Degree(int atom) const;
    ChainTurn TurnBeyondLinearRun(int i, int dir) const;
    // The two terminal core atoms' second neighbours, which rank equal chains.
    int EndNeighbourhoodSize() const;
};

class sdgChainMgr : public vrObject {
public:
    explicit sdgChainMgr(SDG* sdg);

    // Finds the chains of the current fragment.
    void Analyze();
    void Dump() const;
    void DescribeChainAtom(int atom, sdgChainPacket* packet) const;
    int LongestChain() const;
    bool ChainContains(int chain, int atom, bool coreOnly) const;
    bool ChainHasAnyBends(int chain) const;
    int ChainLength(int chain) const;
    // Toggles the turns of the chain atoms of the set.
    void ToggleTurns(const vrSet& atoms);
    void ToggleTurnsExact(const vrSet& atoms);
    void ToggleTurnsOfChain(int chain, int atom, int from);
    // The chain's atoms, caps included; the empty set for an index outside the list.
    const vrSet& ChainAtoms(int chain) const;

    vrSet mas_chainCoreAtoms;
    std::vector<sdgChain> m_chains;
    vrSet mas_capAtoms;
    vrSet mas_terminalCoreAtoms;
    std::vector<int> m_chainOfAtom;  // chain whose core holds the atom, -1 none
    SDG* m_sdg;

private:
    void SelectCandidates();
    void ClassifyDrawingStyle();

    static constexpr size_t kChainLengthForPositions = 10;
    std::vector<int> m_positionOfAtom;  // the atom's index in the chain m_chainOfAtom names, or empty
};

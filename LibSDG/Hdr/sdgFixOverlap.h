#pragma once
// The overlap repair worker: one per SDG::Fix_Overlap call. It takes the worst contact among the
// placed atoms, the shortest path between the two atoms that represent it, and tries local moves
// on that path (flips, reflections, swaps, stretches, bends, rotations), keeping a move only when
// the overlap potential drops far enough. Members are public so that tests can drive one move.

#include "sdg.h"
#include "sdgOverlapPacket.h"

#include "vrPoint2D.h"
#include "vrSet.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

class vrAdj;
class vrAlf;
class vrMolecule;
class vrRingInfo;

class CFixO {
public:
    CFixO(SDG& sdg, const vrSet& atoms, const vrSet& alsoMovable, const vrSet& frozenAtoms, const vrSet& frozenBonds,
          bool quick);
    ~CFixO();
    CFixO(const CFixO&) = delete;
    CFixO& operator=(const CFixO&) = delete;

    // The worst contact as the repair's first search finds it.
    struct Contact {
        int a1 = -1;
        int a2 = -1;
        OverlapPacket packet;
    };
    // first: that contact when the caller has looked for it already (with b == -1).
    void Execute(int a, int b, const vrSet& atoms, const Contact* first = nullptr);
    void ClearAtomPair(int a1, int a2, const OverlapPacket& packet, const vrSet& setA, const vrSet& setB);
    void InitializeTerminii(int a1, int a2, const OverlapPacket& packet);

    // Rigid moves.
    bool FlipSmallSubAroundLarge();
    bool Reflect(bool fCrowded, bool fSym);
    bool SwapNeighbors();
    bool Rotate(bool fSym, const vrSet& setA, const vrSet& setB);
    bool AtomChangesWithReflection(int a, int other) const;

    // Stretching moves.
    bool StretchOrScrunch(bool fSym, bool fStretch);
    bool StretchSpiro(bool fSym);
    bool BondIsParallelToOverlapBeingTreated(int a, int b) const;

    // Bending moves.
    bool Bend(bool fSym);
    bool BendSpiro();
    void GetAtomSetsForRotation(int& x, int& y, int centre, int& bondX, int& bondY, vrSet& sideX, vrSet& sideY,
                                vrSet& middle) const;
    void BendAtomsInMiddle(const vrSet& middle, int x, int y, int centre, const vrSet& sideX, const vrSet& sideY,
                           std::vector<double>* angles, const vrPoint2D& pivot, double angle) const;

    // What one judged trial came to.
    enum class Verdict { kRejected, kSatisfied, kSamePair, kNewPair };
    // Judges the trial coordinates now in the molecule between the two sets (rules of the
    // repair: below 0.9 of the old potential, or the contact moved to a wider place); keeps or
    // restores them. pathMargin: how many atoms more than the current path the new pair's path
    // must hold for the exception.
    // trace writes the kept move's line from the old and new potential and whether a contact
    // is left.
    Verdict Judge(const vrSet& setA, const vrSet& setB, double& oldPot, const vrSet& moved, int pathMargin,
                  const std::function<void(double, double, bool)>& trace);

    // Helpers.
    int Degree(int atom) const;
    bool IsRingAtom(int atom) const;
    bool IsRingBond(int bond) const;
    int BondBetween(int a, int b) const;
    vrSet Side(int from, int notPassing) const;  // atoms reachable from `from` without passing the other
    int PathLength(int a, int b) const;  // atoms on a shortest path, 0 when none
    int ChainOf(int atom) const;  // the chain whose core holds it, -1 none
    int CurrentChainLength() const;  // 0 when there is no current chain
    bool InCurrentChain(int atom, bool coreOnly) const;
    int CurrentChainAtomsIn(const vrSet& atoms) const;
    vrPoint2D At(int atom) const;
    void Put(int atom, const vrPoint2D& p);
    vrSet Placed(const vrSet& atoms) const;
    double Potent(const vrSet& a, const vrSet& b, int& count) const;
    std::vector<int> ClockwiseNeighbours(int atom) const;
    bool PairIsCurrent(int b1, int b2) const;
    bool TimeUp() const;
    vrSet AtomSet() const { return vrSet(m_nAtoms); }

    vrSet m_asTreat;
    vrSet m_asMoved;
    vrSet m_asFixed;
    vrSet m_bsFixed;
    vrSet m_asHubs;
    bool mf_quick;
    vrMolecule* m_mol;
    vrAdj* m_adj;
    vrAlf* m_alf;
    vrRingInfo* m_ringInfo;
    int m_nAtoms;
    SDG* m_sdg;
    double m_stretchStep;
    double m_scrunchStep;
    double m_improveFactor = 0.9;
    double m_minMagnitude;
    double m_bendStep;
    int m_a1 = 0;
    int m_a2 = 0;
    OverlapPacket m_packet;
    bool mf_changed = false;
    std::map<int, std::set<int>> m_triedPairs;
    int m_nPath = 0;
    int m_nPathBonds = 0;
    bool mf_symmetricPath = false;
    std::vector<int> m_vPath;
    std::vector<int> m_vPathBonds;
    std::vector<int> m_vAtomOrder;
    std::vector<int> m_vBondOrder;
    std::vector<int> m_vSpiroSteps;
    std::vector<vrPoint2D> m_vSavedXY;
    bool mf_firstPair = true;
};

// Moves the smaller side of one path bond along the bond.
class BondStretcher {
public:
    BondStretcher(const CFixO& fix, int a, int b);
    void Stretch(double d) const;
    bool GetOverlapsStillPresent(int& nOverlaps, double& pot, int& a1, int& a2, OverlapPacket& packet);

    const CFixO* m_fix;
    int m_aMove;
    int m_aStay;
    vrSet m_asMove;
    vrSet m_asStay;
    vrSet m_measure1;  // the two sets between which the potential is measured
    vrSet m_measure2;
    int m_nOverlaps0 = 0;
    double m_pot0 = 0.0;
};

// Turns the branches at one path atom.
class AtomBender {
public:
    AtomBender(const CFixO& fix, int pathIndex);
    bool CanBend() const { return mf_canBend; }
    // The centre's own shape and neighbourhood allow a bend (before the sides are known).
    bool ShapeAllowsBend() const;
    void Bend() const;
    bool GetOverlapsStillPresent(int& nOverlaps, double& pot, int& a1, int& a2);
    void Reverse() { m_angle = -m_angle; }

    const CFixO* m_fix;
    int m_aX;
    int m_aY;
    int m_aCentre;
    int m_bX;
    int m_bY;
    vrSet m_asX;
    vrSet m_asY;
    vrSet m_asMiddle;
    vrSet m_asMoving;
    vrSet m_asRest;
    bool mf_split = false;
    double m_angle = 0.0;
    bool mf_flippable = false;
    int m_nOverlaps0 = 0;
    double m_pot0 = 0.0;
    bool mf_canBend = false;
};

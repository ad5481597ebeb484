#pragma once
// vrDekek: the search behind vrDekekulize, one object per call. Each system of code-6 bonds is
// prepared as a path of steps (an atom, a system bond at it and the bond's far atom) turned
// into path actions; a depth-first search along the actions gives every atom a state and every
// bond an order, and the alternatives it does not take first wait, with a penalty, in a
// bounded best-first queue from which the search resumes. Complete assignments are scored; a
// perfect score ends the search at once, otherwise the best one found is used. Passes with
// looser rules on new charges and radicals follow one another.

#include "vrKekule.h"
#include "vrSetArray.h"

#include <map>
#include <memory>
#include <vector>

class vrAdj;
class vrAlf;
class vrRingInfo;
class vrVal;

namespace vrKekule {

// One partial or complete assignment.
struct State {
    State(int numAtoms, int numBonds, int residChrg, int residRad, int hydrogens);

    int lastActionPathIndex = -1;
    int pendingESVD = -1;  // the state to use at the next atom action, -1 none
    int residChrg;
    int residRad;
    int hydrogensLeft;
    vrSet doubleBonds;
    vrSet singleBonds;
    vrSet positiveAtoms;
    vrSet negativeAtoms;
    vrSet radicalAtoms;
    int score = -1000000;
    std::vector<int> esvd;  // index into the state table per molecule atom, -1 when withdrawn
};

// Partial states waiting to be resumed, lowest penalty first; at most 20.
class StateQueue {
public:
    static constexpr size_t kCapacity = 20;

    // Refuses (and deletes) the state when full and the penalty is not below the highest held;
    // otherwise, when full, drops the highest (the last queued of equal ones) first. Equal
    // penalties keep the order in which they were queued.
    bool AddIfRoom(int penalty, std::unique_ptr<State> state);
    // The lowest penalty, the first queued of equal ones; null when empty.
    std::unique_ptr<State> Take();
    void PopWorst();
    void Clear() { m_states.clear(); }
    size_t Size() const { return m_states.size(); }
    bool IsEmpty() const { return m_states.empty(); }
    bool IsFull() const { return m_states.size() >= kCapacity; }
    int HighestPenalty() const { return m_states.rbegin()->first; }

private:
    std::multimap<int, std::unique_ptr<State>> m_states;
};

struct PathStep {
    int atom;
    int bond;
    int far;
    bool check = false;
};

struct PathAction {
    enum Kind {
        kAtom = 0,
        kBond = 1,
        kFinalCheck = 2,
        kAcyclicCheck = 3,
        kStartCheck = 4,
        kTerminalAtom = 5,
        kBrushedAtom = 6,
        kEnd = 7,
    };
    int kind;
    int arg1;  // the atom, or for kBond the bond
    int arg2;  // for kBond the step's atom
};

class vrDekek {
public:
    explicit vrDekek(vrDekekInfo& info);
    ~vrDekek();
    vrDekek(const vrDekek&) = delete;
    vrDekek& operator=(const vrDekek&) = delete;

    bool Execute();

    // Hydrogen roles.
    enum HRole { kIrrelevant = 0, kMust = 1, kCant = 2, kUnknown = 3, kMaybe = 4 };

private:
    // Set-up of one system; false refuses it.
    bool InitializeNextSystem(const vrSet& bonds);
    void BuildPath(int start);
    int BestBondFrom(const vrSet& candidates) const;
    void AddToPath(int atom, int bond, int far);
    void BuildActions();
    void FindRingClusters();
    void BuildAnswer(const State& state);
    // Whether the state leaves every atom of the system at a valence of its element with the
    // hydrogens it had, so that none is given a hydrogen or more bonds than it may have.
    bool KeepsHydrogens(const State& state) const;
    // The Kekule structure that keeps every atom's hydrogens, charge and radical as drawn: an
    // atom one bond short of its valence takes one double bond, found by a maximum matching
    // over the system's bonds. It becomes the current state; false when there is none.
    bool UseKeptHydrogenForm();
    void TraceSystem() const;

    // The search.
    bool TryEverything();
    bool TryOneMode(int passFlags);
    // What an action that went on to the next one must undo when a later one fails.
    struct Frame {
        int kind;
        int atom;
        int bond;
        int esvd;  // the state applied at an atom, -1 for a chain end left without one
        bool isDouble;  // the order deposited at a bond
        bool doubleNext;  // the double is still to be tried
    };
    bool Dispatcher();
    bool ReachedEnd();
    bool RetryAfterFailure(Frame& frame);
    void AssessTime();
    bool DoNextAtom(int atom, Frame& frame);
    bool DoBond(Frame& frame);
    void DepositBond(int bond, bool isDouble);
    void WithdrawBond(int bond, bool isDouble);
    bool CheckFinalCyclicESVD(int atom) const;
    bool AtomHasPiOrbital(int atom) const;
    unsigned int MakeBitmask(int atom) const;
    std::vector<int> PossibleESVDs(int atom, unsigned int mask) const;
    int PenaltyOfProposedEsvd(int atom, int esvd) const;
    void QueueState(int atom, int esvd, int penalty);
    void ApplyESVD(int atom, int esvd);
    void UnapplyESVD(int atom, int esvd);
    void AssignStateScore();
    int Score_RingSystem() const;
    int ScoreRing(const vrSet& ringBonds) const;
    int CountElectronsInRing(const vrSet& atoms, bool* hasCumulatedChalcogen) const;
    int Score_Charge() const;
    int Score_AlphaEffects() const;
    int CountNonMultiplyBondedHeteros(const vrSet& atoms) const;
    void Dump(const State& state, bool complete) const;

    // Counts at an atom in the current state.
    int SinglesAt(int atom) const;
    int DoublesAt(int atom) const;
    const ESVD_Type& Esvd(int index) const { return m_tables.table[static_cast<size_t>(index)]; }
    bool IsCarbon(int atom) const;
    bool IsChalcogen(int atom) const;
    int DrawnCharge(int atom) const;
    int DrawnRadical(int atom) const;

    vrDekekInfo& m_info;
    vrMolecule& m_mol;
    const vrAdj* m_adj;
    const vrAlf* m_alf;
    const vrVal* m_val;
    const vrRingInfo* m_rings;
    const vrEsvdTables& m_tables;
    int m_na;
    int m_nb;
    unsigned int m_mode;
    bool m_disfavorAntiaromatic;
    bool m_favorMultiplyBondedHetero;

    vrSet m_targets;  // requested code-6 bonds still to solve
    vrSet m_initialTargets;  // as they stood after set-up
    vrSet m_bsCantHandle;
    vrSet m_sssr;  // the smallest-set rings
    vrSet m_alternatingOrDeloc;

    // The current system.
    vrSet m_sysBonds;
    vrSet m_sysAtoms;
    vrSet m_sysHetero;
    vrSet m_extMultipleCarbons;
    vrSet m_extMultipleCarbonBonds;
    vrSet m_chainEnds;
    int m_initResidChrg = 0;
    int m_initResidRad = 0;
    std::vector<int> m_numSysBonds;
    std::vector<int> m_extSBO;
    std::vector<int> m_hRole;
    std::map<int, int> m_implicitH;  // before the answer, over all systems
    std::vector<PathStep> m_path;
    std::vector<PathAction> m_actions;
    std::vector<int> m_firstPathIndex;
    vrSet m_remaining;  // system bonds not yet on the path
    vrSet m_complete;
    vrSetArray m_clusters;  // ring indices, one set per cluster of bond-adjacent rings

    // Search state.
    std::unique_ptr<State> m_current;
    std::unique_ptr<State> m_best;
    StateQueue m_queue;
    long m_dispatcherCalls = 0;
    bool m_expired = false;
    int m_flags = 0;
    int m_lastFlags = -1;
    // The parts of the last score, for the trace.
    int m_scoreRings = 0, m_scoreCharge = 0, m_scoreRad = 0, m_scoreAlpha = 0, m_scoreMisc = 0;
};

}  // namespace vrKekule

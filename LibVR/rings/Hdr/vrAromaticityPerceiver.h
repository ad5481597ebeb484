#pragma once
// vrAromaticityPerceiver: decides which rings are aromatic by a Hueckel count per isoelectronic
// class, growing simple paths breadth-first inside each connected system of candidate bonds so
// that the smallest acceptable ring is found first. In alternation mode a ring must also
// alternate between single and double bonds; antiaromatic mode looks for 4n rings.

#include "vrSet.h"

#include <vector>

class qkTimeout_Base;
class vrAdj;
struct vrAromaticStretches;
class vrAlf;
class vrMolecule;
class vrVal;

class vrAromaticityPerceiver {
public:
    // Results of the ring searches.
    enum SearchResult { kTimedOut = 0, kAccepted = 2, kNothing = 3, kPathLimit = 4 };

    // Keeps a reference to the drawn-delocalized set, which must outlive the perceiver.
    vrAromaticityPerceiver(const vrMolecule& mol, const vrSet& drawnDeloc, bool alternation, bool antiaromatic);
    vrAromaticityPerceiver(const vrMolecule&, vrSet&&, bool, bool) = delete;

    // Narrows the candidates to what could belong to cyclically alternating systems.
    void FindPossiblyCabAB(vrSet& atoms, vrSet& bonds, bool realBondsOnly, const vrSet* extraBonds = nullptr) const;
    // Strips chains and ring atoms bearing exocyclic double bonds from the candidates.
    void RemoveChains(vrSet& atoms, vrSet& bonds, const vrSet* protectedBonds = nullptr) const;
    void RemoveChains(const vrSet& toCheck, vrSet& atoms, vrSet& bonds, const vrSet* protectedBonds = nullptr) const;
    void RemoveChainsFromOneStartingAtom(int atom, vrSet& atoms, vrSet& bonds, vrSet& next,
                                         const vrSet* protectedBonds = nullptr) const;
    // Strips atoms that can contribute no electrons.
    void RemoveNonAromaticAtomsByType(vrSet& atoms, vrSet& bonds) const;

    // 0, 1 or 2 pi electrons, or -1 when the atom cannot be part of an aromatic ring of bonds.
    int ElectronContributionOfAtom(int element, int charge, int atom, const vrSet& bonds) const;
    int GetElectronCountOfRing(const vrSet& atoms, const vrSet& bonds, const vrSet* unused, bool& flag) const;
    bool AcceptablyAlternatingSingleAndDouble(const vrSet& bonds) const;

    // Where the search for a ring's start atom may begin, for one system while the found bonds
    // only grow: an atom passed over once (too few of its bonds left unfound) stays passed over.
    struct StartCursor {
        int many = -1;
        int any = -1;
    };
    // A ring accepted from a path: its atoms, and those of them that it did not take within a
    // stretch (only these can have the system's other bonds), when stretches were used.
    struct FoundRing {
        vrSet atoms;
        std::vector<int> corners;
        bool known = false;
    };
    int TryToFindAnAromaticRing(const vrSet& sysAtoms, const vrSet& sysBonds, const vrSet& found, int pathLimit,
                                vrSet& out, StartCursor& cursor, const vrAromaticStretches* stretches = nullptr,
                                FoundRing* ring = nullptr) const;
    int TryToFindAnAromaticRing(int start, int pathLimit, const vrSet& sysBonds, const vrSet& found, vrSet& out,
                                const vrAromaticStretches* stretches = nullptr, FoundRing* ring = nullptr) const;

    // Systems of at least this many atoms are searched through their stretches (see the source)
    // once the search goes on in the same system; tests lower it, and have them made before the
    // first search, to compare both ways.
    static inline int s_stretchesFrom = 64;
    static inline bool s_stretchesFirst = false;

    // Consumes the candidates; accepted ring bonds are added to result.
    void FindAromaticSystems(vrSet& atoms, vrSet& bonds, vrSet& result) const;

    // Whether a closed ring of these atoms and bonds passes the electron count.
    bool RingPasses(const vrSet& atoms, const vrSet& bonds) const;

    const vrAdj& Adj() const { return *m_adj; }
    const vrSet& DrawnDeloc() const { return *m_deloc; }

private:
    // One atom's electrons in a ring of these bonds (-1: none possible), and whether its count
    // may be one lower (a nitrogen between bonds drawn as either).
    int AtomShare(int atom, const vrSet& bonds, bool& ambiguous) const;
    // 2 for a plain double bond, 1 for a plain single, 0 otherwise (drawn delocalized included).
    int PlainKind(int bond) const;
    bool Alternates(int bonds, int doubles, int singles) const;
    int CountFromShares(int total, int ambiguous) const;
    void MakeStretches(const vrSet& sysAtoms, const vrSet& sysBonds, vrAromaticStretches& st) const;
    void StretchAfterLoss(int atom, const vrSet& sysBonds, vrAromaticStretches& st) const;
    int ContributionOfClass(int cls, int atom, const vrSet& bonds) const;
    int Contribution(int element, int charge, int atom, const vrSet& bonds) const;
    bool ModeAccepts(int count) const;

    const vrMolecule* m_mol;
    const vrAdj* m_adj;
    const vrAlf* m_alf;
    const vrVal* m_val;
    const vrSet* m_deloc;
    bool m_alternation;
    bool m_antiaromatic;
    mutable qkTimeout_Base* m_limit = nullptr;
};

// The whole-molecule search: every aromatic (or antiaromatic) ring bond is added to result.
void vrFindAromaticOrAntiaromaticSystems(const vrMolecule& mol, vrSet& result, bool antiaromatic,
                                         const vrSet& drawnDeloc);

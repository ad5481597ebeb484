#pragma once
// vrRingInfo: the ring information of a connection table, owned by its vrAdj: the smallest set
// of smallest rings and the extended (alternative equal-size) rings of each fragment, the ring
// blocks (fused systems), ring membership, spiro atoms and the ring queries of the core.
//
// Ring perception supplies the object through vrServices::Rings (vrInstallRingPerception); the
// connection table stores it before calling Build, so a request that re-enters during Build, or
// follows a build cut short by a time limit or an error, receives the same object. IsComplete
// tells whether the build reached the cyclomatic number of every fragment without interruption;
// callers that need every ring refuse incomplete information.

#include "vrObject.h"
#include "vrSet.h"
#include "vrSetArray.h"

#include <memory>
#include <vector>

class vrAdj;
class vrAlf;
class vrMolecule;
class vrRingNetwork;
class qkTimeout_Base;

class vrRingInfo : public vrObject {
public:
    using PerceptionType = int;
    enum : int { kPerceiveAll = 0, kPerceiveBasic = 1 };
    enum RingType : int { kSSSR = 0, kSSSRAndExtended = 1, kExtended = 2, kComposite = 3, kAllRings = 4 };
    enum RingAlgorithm : int { kAutoAlgorithm = 1, kWelch = 2, kMessagePassing = 3 };
    enum SortType : int { kSSSRFirst = 0, kBySize = 1, kByRBlock = 2 };
    enum FindRingAtomType : int { kAnyAtom = 0, kAllAtoms = 1, kWithinAtoms = 2 };
    enum FindRingBondType : int { kAnyBond = 0, kAllBonds = 1, kWithinBonds = 2 };
    enum AtomsOrBonds : int { kShareAtoms = 0, kShareBonds = 1 };

    // Fragments with more independent rings than this go to message passing.
    static constexpr int kMaxWelchRings = 9;

    struct vrRing {
        vrSet atoms;
        vrSet bonds;
        int Size() const { return atoms.Count(); }
    };

    // A large SSSR ring enclosing a chain of smaller rings (beads) that each share two or more
    // of its bonds.
    struct Necklace {
        int largeRing = -1;
        vrSet freeBonds;  // bonds of the large ring in no bead
        vrSetArray beadGroups;  // beads joined by shared bonds, one set of ring indices per group
    };

    vrRingInfo(const vrAdj& adj, PerceptionType type);
    // A deep copy re-bound to another molecule's connection table.
    vrRingInfo(const vrRingInfo& other, const vrMolecule* newParent);
    vrRingInfo& operator=(const vrRingInfo&) = delete;
    ~vrRingInfo() override;

    // Perceives the rings within the molecule's time limit, or the default limit of the core
    // when the molecule has none running.
    virtual void Build();
    // The same under the given limit.
    void Build(qkTimeout_Base* limit);
    // A copy re-pointed at another molecule.
    virtual std::unique_ptr<vrRingInfo> CopyFor(const vrMolecule* newParent) const;

    const vrMolecule* GetMolecule() const { return m_mol; }
    // Re-points the ring information at the molecule that now owns its table (after a swap).
    void OnChangeParent(const vrMolecule* mol) { m_mol = mol; }
    PerceptionType GetPerceptionType() const { return m_perceptionType; }
    bool IsComplete() const { return m_complete; }

    // Ring search over every fragment; Build uses kAutoAlgorithm.
    void RingMaster(RingAlgorithm algorithm);

    // Contents.
    int GetNumRings() const { return static_cast<int>(m_rings.size()); }
    const vrRing& GetRing(int ring) const { return *m_rings[static_cast<size_t>(ring)]; }
    // First and last ring of each fragment (empty when the molecule has no ring).
    const std::vector<int>& GetFragsRingRangeFirst() const { return m_fragFirst; }
    const std::vector<int>& GetFragsRingRangeLast() const { return m_fragLast; }
    void GetFragsRingRange(int frag, int& first, int& last) const;
    int GetNumRBlocks() const { return static_cast<int>(m_blocks.size()); }
    int GetRingsRBlock(int ring) const { return m_ringBlock[static_cast<size_t>(ring)]; }
    const vrSet& RingAtoms() const { return m_ringAtoms; }
    const vrSet& RingBonds() const { return m_ringBonds; }
    const vrSet& PerceivedRings() const { return m_perceived; }
    const vrSet& CompositeRings() const { return m_composite; }
    const vrSet& AllRingSet() const { return m_allRings; }
    const vrSet& GetComposingRings(int ring) const { return m_composing[static_cast<size_t>(ring)]; }
    int GetCompositeLevel() const { return m_compositeLevel; }
    const vrSet& SpiroAtoms() const { return m_rare ? m_rare->spiroAtoms : *m_noAtoms; }
    const vrSet& ChainLinkBonds() const { return m_chainLinkBonds; }
    const vrSet& FusionBonds() const { return m_fusionBonds; }
    const vrSet& MultiFusionBonds() const { return m_rare ? m_rare->multiFusionBonds : *m_noBonds; }
    const vrSet& BridgedRings() const { return m_rare ? m_rare->bridgedRings : *m_noRings; }
    const vrSet& BridgeBonds() const { return m_rare ? m_rare->bridgeBonds : *m_noBonds; }
    const vrSet& BridgeheadAtoms() const { return m_rare ? m_rare->bridgeheadAtoms : *m_noAtoms; }
    const vrSet& AllBridgeheadAtoms() const { return m_rare ? m_rare->allBridgeheadAtoms : *m_noAtoms; }
    const vrSet& AllBridgedRings() const { return m_rare ? m_rare->allBridgedRings : *m_noRings; }
    const std::vector<Necklace>& GetNecklaces() const { return m_necklaces; }
    vrSet GetNecklaceRings() const;

    // Queries.
    vrSet RingsOfType(int type) const;
    vrSet RingsOfSize(int n, int type) const;
    vrSet GetAtomsRings(int atom, int type) const;
    vrSet GetBondsRings(int bond, int type) const;
    vrSet GetAtomsRings(const vrSet& atoms, int mode, int type) const;
    vrSet GetBondsRings(const vrSet& bonds, int mode, int type) const;
    vrSet GetAtoms(const vrSet& rings) const;
    vrSet GetBonds(const vrSet& rings) const;
    vrSet GetRBlocksRings(int block, int type) const;
    vrSet GetRBlocksAtoms(int block) const;
    vrSet GetRBlocksBonds(int block) const;
    int GetAtomsRBlock(int atom) const;
    int GetBondsRBlock(int bond) const;
    vrSet GetAtomsRBlocks(int atom) const;
    vrSet GetAdjacentRings(int ring, int type, AtomsOrBonds share, bool sameBlock) const;
    bool IsCentralRing(int ring, const vrSet* rings) const;
    void PartitionAdjacentRings(const vrSet& rings, vrSetArray& groups, AtomsOrBonds share) const;
    bool GroupFormsSingleRing(const vrSet& bonds) const;
    int LargestRing(const vrSet& rings) const;
    vrSet FusionAtoms() const;

    // Composite rings: sums of 2 up to `level` adjacent rings of one block that close into one
    // ring, generated on demand and appended after the perceived rings. ms <= 0: 10000 ms.
    vrSet GetCompositeRings(int level, bool* timedOut, int ms) const;
    void GenerateCompositeRings(int level, bool* timedOut, int ms, bool regenerate) const;
    void RemoveCompositeRings() const;

    // Orders each fragment's rings.
    void Sort(SortType order);

    // Welch's method on one pruned fragment: its fundamental cycles, then their reduction to
    // smallest rings with equal-size alternatives appended as extended rings.
    void DoWelch(const vrSet& atoms, const vrSet& bonds);
    void DoWelchInWords(const vrAlf& alf, const std::vector<int>& atomList, const vrSet& bonds);
    void DeriveSSSR_FromWelch(const vrSet& rings);
    int AddRing(std::unique_ptr<vrRing> ring);
    int AddExtended(const vrSet& bonds, const vrSet& atoms);
    void CharacterizeExtendedRings();
    void FindBridgedRings();
    void IdentifyNecklaces();
    void RemoveExtendedRing(int ring);

protected:
    const vrAdj& Adj() const;

private:
    friend class vrFindCompositeRings;
    friend class vrRingNetwork;

    void Reset();
    void EnsureComposites() const;
    void RunMessagePassing(vrRingNetwork& network, const vrSet& atoms, const vrSet& bonds, int first);
    void FindRBlocks();
    // kListed: every ring has its kept lists.
    template <bool kListed>
    void FindRBlocksWith();
    template <bool kListed>
    void FindBridgedRingsWith();
    void SortRange(int first, int last, SortType order);
    // The sorted order when no two rings of the range tie (and then applies it); false otherwise.
    bool SortRangeWithoutTies(int first, int last, SortType order);
    void IndexRings() const;
    void ForgetRingIndex() const;
    // What the atom and bond forms of the per-item questions share: the item's set in a ring and
    // the index of the rings holding each item.
    using RingItems = vrSet vrRing::*;
    using RingIndex = std::vector<std::vector<int>> vrRingInfo::*;
    vrSet ItemsRings(int item, int type, int itemCount, RingItems items, RingIndex index) const;
    int ItemsRBlock(int item, RingItems items, RingIndex index) const;
    bool Precedes(int i, int a, SortType order) const;
    // Calls f with each of a ring's atoms or bonds, rising: from the kept lists (kListed) while
    // Build runs on a large molecule, else from the ring's set (a small set is walked as fast as
    // a list).
    template <bool kListed, class F>
    [[gnu::always_inline]] void EachMember(int ring, bool bonds, F&& f) const
    {
        if (kListed) {
            const RingLists& lists = m_lists[static_cast<size_t>(ring)];
            for (int m : bonds ? lists.bonds : lists.atoms)
                f(m);
            return;
        }
        const vrRing& r = *m_rings[static_cast<size_t>(ring)];
        const vrSet& set = bonds ? r.bonds : r.atoms;
        for (int m = set.NextMem(-1); m >= 0; m = set.NextMem(m))
            f(m);
    }
    // The kept list of a ring, or null.
    const std::vector<int>* KeptList(int ring, bool bonds) const;
    // Appends the rings not yet listed to the kept lists.
    void KeepListsUpTo(size_t rings);
    void SwapRingsInSameFrag(int a, int b);
    vrSet PruneFragment(vrSet& atoms, vrSet& bonds) const;
    vrSet AtomsOfBonds(const vrSet& bonds) const;

    const vrMolecule* m_mol;
    PerceptionType m_perceptionType;
    int m_numAtoms = 0;
    int m_numBonds = 0;
    bool m_complete = false;
    bool m_allFragmentsComplete = true;
    mutable const vrAdj* m_adj;  // the molecule's connection table once a copy asks for it
    qkTimeout_Base* m_limit = nullptr;  // during Build only

    mutable std::vector<std::unique_ptr<vrRing>> m_rings;
    std::vector<int> m_fragFirst;
    std::vector<int> m_fragLast;
    mutable std::vector<vrSet> m_blocks;
    mutable std::vector<int> m_ringBlock;
    vrSet m_ringAtoms;
    vrSet m_ringBonds;
    vrSet m_sssr;
    vrSet m_extended;
    mutable vrSet m_perceived;
    mutable vrSet m_composite;
    mutable vrSet m_allRings;
    mutable std::vector<vrSet> m_composing;
    mutable int m_compositeLevel = 0;
    vrSet m_chainLinkBonds;
    vrSet m_fusionBonds;
    // The sets that most molecules leave empty (spiro atoms, bonds of three or more rings,
    // bridges), made on the first write and let go at the end of a build that left them all
    // empty: until made, they read as the shared empty sets of their sizes, since a molecule
    // keeps its ring information as long as it lives. Code that writes one goes through Rare().
    struct RareSets {
        vrSet spiroAtoms;
        vrSet multiFusionBonds;
        vrSet bridgedRings;
        vrSet bridgeBonds;
        vrSet bridgeheadAtoms;
        vrSet allBridgeheadAtoms;
        vrSet allBridgedRings;
    };
    RareSets& Rare();
    void LetGoOfEmptyRareSets();
    std::unique_ptr<RareSets> m_rare;
    const vrSet* m_noAtoms = &vrSet::kNullSet;
    const vrSet* m_noBonds = &vrSet::kNullSet;
    const vrSet* m_noRings = &vrSet::kNullSet;
    std::vector<Necklace> m_necklaces;
    mutable std::vector<vrSet> m_adjacentCache;
    // The rings holding each atom and bond (ring numbers rising), for the first m_indexedRings
    // rings; forgotten wherever rings are reordered, removed or changed.
    mutable std::vector<std::vector<int>> m_ringsOfAtom;
    mutable std::vector<std::vector<int>> m_ringsOfBond;
    mutable size_t m_indexedRings = 0;
    mutable std::vector<char> m_adjacentCached;
    // Each ring's atoms and bonds as rising lists while Build runs, in step with the rings
    // through swaps and removals: walking a molecule-sized set costs the molecule's size, so a
    // large molecule's build would pay its square.
    struct RingLists {
        std::vector<int> atoms;
        std::vector<int> bonds;
    };
    std::vector<RingLists> m_lists;
    bool m_listsKept = false;
    // Every ring has its kept lists.
    bool AllListed() const { return m_listsKept && m_lists.size() == m_rings.size(); }
};

inline const std::vector<int>* vrRingInfo::KeptList(int ring, bool bonds) const
{
    const size_t r = static_cast<size_t>(ring);
    if (m_listsKept && r < m_lists.size())
        return bonds ? &m_lists[r].bonds : &m_lists[r].atoms;
    return nullptr;
}

// True when some SSSR ring holds both atoms.
bool vrAtomsAreInSameRing(const vrRingInfo& info, int a, int b);

// Fills the ring slot of vrServices with this perception; call once at start-up.
void vrInstallRingPerception();

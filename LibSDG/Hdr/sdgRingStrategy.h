#pragma once
// Ring analysis: every ring system of a fragment becomes a ring drawing unit, an ordered list of
// steps, each a group of rings with the strategy that draws it. Rings are peeled off the outside
// of a system one at a time, the best rated first; what cannot be peeled is the unit's core.
// Ring design runs the steps last first, so the core is drawn first (sdg_ringStrat.cpp).

#include "vrSet.h"

#include <cstdint>
#include <vector>

class SDG;
class vrMolecule;
class vrRingInfo;

// The strategies of the table "Ring Strategy". Code 4 has no name; other codes may be held too.
enum R_STRATEGY : int32_t {
    CORE_TOUGH = 1,  // kept as drawn
    TEMPLATE = 2,  // never assigned; ring design does nothing for it
    CORE_POLYGON = 3,  // the last ring of a unit, drawn as a regular polygon
    PEELED_POLYGON = 5,  // a fused ring attached to rings already drawn
    PEELED_BRIDGED = 6,  // a bridged ring, or one on bonds shared by three or more ring pairs
    CORE_DYNAMIC = 7,  // the core, relaxed by ring dynamics
    PEELED_DYNAMIC = 8,  // never assigned here
};

// One ring drawing unit: parallel vectors, one entry per step in the order of assignment.
struct RING_STRATEGY {
    std::vector<R_STRATEGY> strategies;
    std::vector<vrSet> ringGroups;
};

// The central rings of a shrinking set of rings: those whose removal leaves the others apart
// when rings sharing a bond count as joined (as vrRingInfo::IsCentralRing judges one ring).
// Peeling removes one ring at a time, so the blocks of the bond-sharing graph are kept and a
// removal walks only the block it leaves, not every ring.
class RA_CentralRings {
public:
    void Build(const vrRingInfo& info, const vrSet& rings);
    // The ring leaves the set; a ring not in the set changes nothing.
    void Remove(int ring);
    bool IsCentral(int ring) const;
    // Every ring IsCentral answers true for, so that a choice among many rings need not ask
    // each one.
    vrSet Central() const;
    // The set the answers are for.
    const vrSet& Rings() const { return m_rings; }
    bool IsBuilt() const { return m_built; }

private:
    // The blocks of the graph on the given rings still in the set, appended.
    void FindBlocks(const std::vector<int>& rings);
    // Files the ring by the number of blocks holding it (none, one, more), or by none when it
    // left the set.
    void Classify(int ring);

    bool m_built = false;
    vrSet m_rings;
    int m_count = 0;
    int m_components = 0;
    std::vector<std::vector<int>> m_adjacent;  // per ring: its neighbours when built
    std::vector<char> m_in;  // per ring: in the set
    std::vector<std::vector<int>> m_blocks;  // members per block; emptied when a removal splits it
    std::vector<std::vector<int>> m_blocksOf;  // per ring: the blocks holding it
    vrSet m_noBlock, m_oneBlock, m_moreBlocks;  // the rings in the set by their blocks
    // The walk's scratch, per ring.
    std::vector<int> m_order, m_low, m_edge, m_parent;
    std::vector<char> m_mark;
};

// The peeling state of one unit, brought up to date after every peel.
class RA_Peel {
public:
    explicit RA_Peel(SDG& sdg);

    void Perceive();
    // After the ring was peeled.
    void Reperceive(int peeled);
    // The ring to peel next, or -1.
    int SuggestRingToPeel_Fused();
    // The central rings brought up to the rings a suggestion judges against.
    const RA_CentralRings& CentralRings();
    int SuggestRingToPeel_Bridged();
    // One ring's shared bonds and bridged neighbours against the rings in play; left is the
    // count of unassigned rings.
    void PerceiveRing(int ring, int left);

    std::vector<vrSet> m_sharedBonds;  // per ring: its bonds shared with rings in play
    vrSet m_rsSimple;  // unassigned rings simple on their own
    vrSet m_rsBridged;  // unassigned candidates sharing two or more bonds with a ring in play
    std::vector<vrSet> m_bridgedNeighbours;  // per ring: the rings sharing two or more bonds with it
    RA_CentralRings m_central;  // over the unassigned rings and those outside the core
    SDG* m_sdg;
    const vrRingInfo* m_ringInfo;
};

// The rating of a fused ring as the next to peel: higher is peeled first.
struct FusionPeelRater {
    // The molecule is not read.
    FusionPeelRater(const vrMolecule& mol, const vrRingInfo& rings, int ring);
    int Rating() const;

    int m_ring = -1;
    int m_size = 0;
    int m_nSharedBonds = 0;
    int m_freeMultipleBonds = 0;
    int m_exoNeighbours = 0;
    int m_branchAtoms = 0;
    int mf_inBridgedSystem = 0;
    bool mf_fusedThree = false;
    bool mf_fullyFused = false;
};

// The rating of a bridged ring as the next to peel: higher is peeled first.
struct BridgePeelRater {
    BridgePeelRater(const SDG& sdg, int ring);
    int Rating() const;

    int m_ring = 0;
    int m_size = 0;
    int m_fusionBonds = 0;
    int m_loneBridgedNeighbours = 0;
    int m_sharedExcess = 0;
    int m_freeMultipleBonds = 0;
    int m_freeBonds = 0;
    int m_branching = 0;
    int m_priority = 0;
    bool mf_simple = false;
    bool mf_largestBridged = false;
};

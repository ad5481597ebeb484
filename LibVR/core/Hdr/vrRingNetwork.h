#pragma once
// vrRingNetwork: ring search by message passing for fragments with many independent rings.
// Paths ("messages") grow outwards from seed atoms one bond per step; two that meet close a ring.
// An incremental Gaussian eliminator over ring bond sets sorts each closed ring into a new
// independent ring, a smaller replacement of one found before, an equal-size alternative (later
// an extended ring) or a larger combination (ignored).

#include "vrGaussianRingEliminator.h"
#include "vrSet.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class vrAdj;
class vrRingInfo;
class qkTimeout_Base;

class vrRingNetwork {
public:
    // Messages in flight beyond which the ring system counts as too complex (error 2150).
    static constexpr int kDefaultMaxMessageSlots = 65534;
    static int& MaxMessageSlots();

    vrRingNetwork(const vrAdj& adj, qkTimeout_Base* limit);
    ~vrRingNetwork();
    vrRingNetwork(const vrRingNetwork&) = delete;
    vrRingNetwork& operator=(const vrRingNetwork&) = delete;

    // Perceives the rings of one pruned fragment; afterwards FoundRings and Flagged hold them.
    void ProcessFragment(const vrSet& atoms, const vrSet& bonds);
    void ResetState(bool keepEliminator);

    const std::vector<vrSet>& FoundRings() const { return m_found; }
    // The bonds of each found ring, rising.
    const std::vector<std::vector<int>>& FoundMembers() const { return m_foundMembers; }
    // Found rings that are equal-size alternatives rather than independent rings.
    const vrSet& Flagged() const { return m_flagged; }
    bool RegaugeFlag() const { return m_regauge; }

private:
    struct RingMessage {
        int aOrigin = -1;
        int previous = -1;
        int current = -1;
        int bOrigin = -1;
        int lastBond = -1;
        // The path as short rising lists: a path is at most half a ring long, so copies and
        // intersections cost its length rather than the molecule's size.
        std::vector<int> pathBonds;
        std::vector<int> pathAtoms;
        bool alive = false;
        bool doomed = false;
    };
    struct Segment {
        vrSet atoms;
        std::vector<int> list;  // the same atoms, rising
        int end1 = -1;
        int end2 = -1;
        bool alive = true;  // false once chewed up
    };

    RingMessage* NewMessage();
    void Release(RingMessage* m);
    void Compact();
    int FragmentNeighbours(int atom) const;
    std::vector<int> FragmentNeighbourList(int atom) const;
    void RecordFundamental(const vrSet& bonds);
    void FindSecondarySegmentsAndHarvestSingleAccessRings();
    vrSet ExciseAtoms(const vrSet& atoms);
    void ComputeSeedAtoms();
    void TransmitMessages();
    void ReceiveMessagesAtAtoms();
    void ReceiveMessagesAtBonds();
    void FoundARing(const RingMessage& m, const RingMessage& m2);
    static int Gauge(int size, const vrSet& composing, const std::vector<vrSet>& found, int& largest);
    void ChewUpFundamentalRing(const vrSet& ringAtoms, const std::vector<int>& atomList, int ringSize);
    void Regauge();
    bool PollStop();
    bool AlreadyFound(const std::vector<int>& ring) const;
    void IndexFound(size_t index);
    void PutFound(size_t index, const vrSet& ring, std::vector<int> members);

    const vrAdj& m_adj;
    qkTimeout_Base* m_limit;
    int m_numAtoms;
    int m_numBonds;
    int m_expected = 0;
    vrSet m_atoms;
    vrSet m_bonds;
    vrSet m_twoConnected;
    vrSet m_branch;
    vrSet m_seeds;
    std::vector<Segment> m_segments;
    std::vector<std::vector<int>> m_segmentsAt;  // the segments ending at each atom
    std::vector<std::vector<int>> m_branchGraph;  // each branch atom's branch neighbours
    std::vector<vrSet> m_found;
    // The members of each found ring, rising (what the duplicate check compares).
    std::vector<std::vector<int>> m_foundMembers;
    // Found rings by a hash of their bonds, so that a new ring is checked against its look-alikes
    // only; an entry whose ring was replaced since fails the equality check and does no harm.
    std::unordered_multimap<size_t, size_t> m_foundIndex;
    vrSet m_flagged;
    int m_fundamental = 0;
    vrGaussianRingEliminator m_eliminator;
    bool m_regauge = false;
    bool m_fresh = true;

    // Messages come from blocks of 400 and are recycled through a free list.
    std::vector<std::unique_ptr<RingMessage[]>> m_blocks;
    std::vector<RingMessage*> m_free;
    std::vector<RingMessage*> m_slots;
    int m_inUse = 0;
};

#pragma once
// vrFindCompositeRings: grows composite rings (sums of adjacent rings of one block that close
// into a single ring) breadth-first by number of components, keeping one entry per bond set with
// the fewest components. Used by vrRingInfo::GenerateCompositeRings.

#include "vrSet.h"

#include "qkTimer.h"

#include <map>
#include <vector>

class vrRingInfo;

class vrFindCompositeRings {
public:
    struct CompositeRingInfo {
        vrSet components;
        vrSet bonds;
    };
    struct FastOrder {
        bool operator()(const vrSet& a, const vrSet& b) const { return vrSet::CompareFast(a, b) < 0; }
    };
    using Candidates = std::map<vrSet, CompositeRingInfo, FastOrder>;

    // Runs the generation over every block of the ring information; ms <= 0: 10000 ms.
    vrFindCompositeRings(const vrRingInfo& info, int level, int ms);
    // The same under a time limit of the caller's, which is consulted every 100 candidates.
    vrFindCompositeRings(const vrRingInfo& info, int level, qkTimeout_Base& limit);

    const Candidates& GetCandidates() const { return m_candidates; }
    bool TimedOut() const { return m_timedOut; }

    static bool CompareRingsLexicographically(const CompositeRingInfo& a, const CompositeRingInfo& b)
    {
        return vrSet::CompareLexicographically(a.bonds, b.bonds) < 0;
    }

private:
    void DoOneRingBlock(int block);
    // Adds a candidate unless one with the same bonds has no more components; true when added.
    bool Offer(const CompositeRingInfo& entry);

    const vrRingInfo& m_info;
    int m_level;
    qkTimeout m_ownLimit;
    qkTimeout_Base& m_limit;
    bool m_timedOut = false;
    Candidates m_candidates;
};

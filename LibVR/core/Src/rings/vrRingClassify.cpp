// Classification of how the rings of a block overlap: fusion and bridged rings, and necklaces.

#include "vrRingInfo.h"

#include "vrAdj.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrThreadScratch.h"

#include "qkTimer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Clears index r and moves every higher member down by one.
void CloseGap(vrSet& s, int r)
{
    vrSet result(std::max(s.Size() - 1, 0));
    for (int m = s.NextMem(-1); m >= 0; m = s.NextMem(m))
        if (m != r)
            result.SetMem(m > r ? m - 1 : m);
    s = std::move(result);
}

}  // namespace

void vrRingInfo::FindBridgedRings()
{
    if (AllListed())
        FindBridgedRingsWith<true>();
    else
        FindBridgedRingsWith<false>();
}

// Sorts pairs of overlapping rings by how many bonds they share: exactly one makes it a fusion
// bond, two or more make both rings bridged. Ring numbers must be final by now, since the bridged
// sets are not carried along when rings are swapped.
template <bool kListed>
void vrRingInfo::FindBridgedRingsWith()
{
    const int n = GetNumRings();
    // Brings the bridged-ring set to the present ring count. Without rare sets the shared empty
    // set carries that size, and Rare() reads it from there if it has to make them later.
    if (m_rare)
        m_rare->bridgedRings = vrSet(n);
    else
        m_noRings = &vrSet::EmptyOfSize(n);
    const vrAdj& adj = Adj();
    // Only pairs that share a bond count, so each ring meets the rings of its own bonds rather
    // than every ring of its block: a long fused strip would otherwise cost the square of its
    // length. The lists stay with the thread between calls (see vrThreadScratch.h) and are
    // emptied here, since a time-out may have left them filled.
    thread_local std::vector<std::vector<int>> ringsOfBond;
    thread_local std::vector<int> pairCount, sharedCount, sharedBond, partners;
    const vrThreadScratchRelease release(std::max(n, m_numBonds), ringsOfBond, pairCount, sharedCount, sharedBond,
                                         partners);
    if (ringsOfBond.size() < static_cast<size_t>(m_numBonds))
        ringsOfBond.resize(static_cast<size_t>(m_numBonds));
    for (int b = 0; b < m_numBonds; ++b)
        ringsOfBond[static_cast<size_t>(b)].clear();
    pairCount.assign(static_cast<size_t>(m_numBonds), 0);
    for (int r = 0; r < n; ++r)
        EachMember<kListed>(r, true, [&](int b) {
            if (b < m_numBonds)
                ringsOfBond[static_cast<size_t>(b)].push_back(r);
        });
    sharedCount.assign(static_cast<size_t>(n), 0);
    sharedBond.assign(static_cast<size_t>(n), -1);
    partners.clear();
    for (const vrSet& block : m_blocks) {
        if (m_limit && !m_limit->KeepGoing(false))
            throw qkTimer::Timeout();
        for (int x = block.NextMem(-1); x >= 0; x = block.NextMem(x)) {
            const vrRing& rx = *m_rings[static_cast<size_t>(x)];
            partners.clear();
            EachMember<kListed>(x, true, [&](int b) {
                // Taking only y > x meets each pair once. A ring enters partners at its first
                // shared bond, and its counter goes on to tell how many bonds the pair has in
                // common.
                if (b < m_numBonds)
                    for (int y : ringsOfBond[static_cast<size_t>(b)])
                        if (y > x && block.IsMem(y)) {
                            if (sharedCount[static_cast<size_t>(y)]++ == 0)
                                partners.push_back(y);
                            sharedBond[static_cast<size_t>(y)] = b;
                        }
            });
            for (int y : partners) {
                const vrRing& ry = *m_rings[static_cast<size_t>(y)];
                // Reading the counter also clears it, so sharedCount is all zero again before the
                // next x.
                const int k = std::exchange(sharedCount[static_cast<size_t>(y)], 0);
                if (k == 1) {
                    // With a count of one, the last bond recorded is the only one shared.
                    const int bond = sharedBond[static_cast<size_t>(y)];
                    m_fusionBonds.SetMem(bond);
                    ++pairCount[static_cast<size_t>(bond)];
                } else if (k >= 2) {
                    const vrSet shared = rx.bonds & ry.bonds;
                    RareSets& rare = Rare();
                    rare.bridgedRings.SetMem(x);
                    rare.bridgedRings.SetMem(y);
                    rare.bridgeBonds += shared;
                    const vrSet common = rx.atoms & ry.atoms;
                    // The end of a shared path has exactly one neighbour among the shared atoms.
                    // In norbornane the two five-membered rings share three atoms in a row: the
                    // outer two become bridgeheads, while the middle one has two such neighbours
                    // and does not.
                    for (int a = common.NextMem(-1); a >= 0; a = common.NextMem(a)) {
                        const vrAdj::Atchs& at = adj.GetAtchs(a);
                        int inside = 0;
                        for (int j = 0; j < at.Count(); ++j)
                            if (common.IsMem(at.Atom(j)))
                                ++inside;
                        if (inside == 1)
                            rare.bridgeheadAtoms.SetMem(a);
                    }
                }
            }
        }
    }
    // The wider sets start as copies of the strict ones, so this has to come after the pair loop
    // and before the additions below.
    if (m_rare) {
        m_rare->allBridgeheadAtoms = m_rare->bridgeheadAtoms;
        m_rare->allBridgedRings = m_rare->bridgedRings;
    }
    for (int bond = 0; bond < m_numBonds; ++bond) {
        // Two rings at a bond make one pair and three rings make three, so a count above 2 means
        // that at least three rings meet there.
        if (pairCount[static_cast<size_t>(bond)] <= 2)
            continue;
        RareSets& rare = Rare();
        rare.multiFusionBonds.SetMem(bond);
        const vrBond* b = m_mol->GetBond(bond);
        rare.allBridgeheadAtoms.SetMem(b->GetAtom1());
        rare.allBridgeheadAtoms.SetMem(b->GetAtom2());
        // The smallest-set rings holding the bond are among the rings of the bond.
        for (int r : ringsOfBond[static_cast<size_t>(bond)])
            if (m_sssr.IsMem(r))
                rare.allBridgedRings.SetMem(r);
    }
    // When every ring bond is a fusion bond, all ring atoms count as bridgeheads. The inner test
    // avoids making the rare sets merely to store an empty set of the size the shared one already
    // has.
    if (m_fusionBonds == m_ringBonds)
        if (m_rare || !m_ringAtoms.IsEmpty() || m_ringAtoms.Size() != m_noAtoms->Size())
            Rare().allBridgeheadAtoms = m_ringAtoms;
}

// Finds smallest-set rings of 12 or more that share at least two bonds with other rings, the
// beads, of which one or more must be no larger than half the large ring. It needs the block
// numbers from FindRBlocks, and it may remove extended rings, so ring numbers can change here.
void vrRingInfo::IdentifyNecklaces()
{
    constexpr int kNecklaceSize = 12;
    bool large = false;
    for (int r = m_sssr.NextMem(-1); r >= 0; r = m_sssr.NextMem(r))
        if (m_rings[static_cast<size_t>(r)]->Size() >= kNecklaceSize)
            large = true;
    if (!large)
        return;
    // Within a block this puts the smallest-set rings first, by rising size, and the extended
    // rings after them. The walk from the last smallest-set ring down can therefore stop at the
    // first one below 12.
    Sort(kByRBlock);
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        const vrSet sssr = m_blocks[b] & m_sssr;
        for (int l = sssr.LastMem(); l >= 0; l = sssr.PrevMem(l)) {
            const vrRing& ring = *m_rings[static_cast<size_t>(l)];
            if (ring.Size() < kNecklaceSize)
                break;
            vrSet beads(GetNumRings());
            bool small = false;
            // For a large ring of 18 bonds a bead of up to 9 counts as small.
            const int half = ring.bonds.Count() / 2;
            for (int g = sssr.NextMem(-1); g >= 0; g = sssr.NextMem(g)) {
                if (g == l)
                    continue;
                const vrRing& other = *m_rings[static_cast<size_t>(g)];
                if (other.bonds.IntersectionSize(ring.bonds) < 2)
                    continue;
                beads.SetMem(g);
                if (other.Size() <= half)
                    small = true;
            }
            if (!small)
                continue;
            Necklace necklace;
            necklace.largeRing = l;
            // What remains are the bonds of the large ring that lie in none of its beads.
            necklace.freeBonds = ring.bonds - GetBonds(beads);
            necklace.freeBonds.Resize(m_numBonds);
            PartitionAdjacentRings(beads, necklace.beadGroups, kShareBonds);
            m_necklaces.push_back(std::move(necklace));
            if (beads.Count() > 5) {
                const vrSet extended = m_blocks[b] & m_extended;
                const int bonds = ring.bonds.Count();
                const vrSet largeBonds = ring.bonds;
                // With more than five beads, extended rings that overlap the large ring and have
                // as many bonds are dropped. Walking down keeps this copied set usable, since each
                // removal shifts only the numbers above e.
                for (int e = extended.LastMem(); e >= 0; e = extended.PrevMem(e)) {
                    const vrRing& alt = *m_rings[static_cast<size_t>(e)];
                    if (alt.bonds.Intersects(largeBonds) && alt.bonds.Count() == bonds) {
                        // Removing e closes the gap below l, so the loop variable has to follow
                        // its ring.
                        if (l > e)
                            --l;
                        RemoveExtendedRing(e);
                    }
                }
            }
        }
    }
}

// Removes one ring and moves every higher ring number down by one wherever such numbers are
// stored. The sets inside m_composing keep their old numbers, so this has to run before
// CharacterizeExtendedRings fills them, as it does in Build.
void vrRingInfo::RemoveExtendedRing(int r)
{
    const size_t index = static_cast<size_t>(r);
    m_rings.erase(m_rings.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < m_lists.size())
        m_lists.erase(m_lists.begin() + static_cast<std::ptrdiff_t>(index));
    m_ringBlock.erase(m_ringBlock.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < m_composing.size())
        m_composing.erase(m_composing.begin() + static_cast<std::ptrdiff_t>(index));
    for (vrSet& block : m_blocks)
        CloseGap(block, r);
    for (vrSet* s : {&m_sssr, &m_extended, &m_composite, &m_allRings, &m_perceived})
        CloseGap(*s, r);
    if (m_rare) {
        CloseGap(m_rare->bridgedRings, r);
        CloseGap(m_rare->allBridgedRings, r);
    } else {
        m_noRings = &vrSet::EmptyOfSize(std::max(m_noRings->Size() - 1, 0));
    }
    // The rings in the necklaces found so far are renumbered too, including the one whose search
    // led to this removal.
    for (Necklace& necklace : m_necklaces) {
        if (necklace.largeRing > r)
            --necklace.largeRing;
        for (int g = 0; g < necklace.beadGroups.Count(); ++g)
            CloseGap(necklace.beadGroups[g], r);
    }
    // With fragments 0-4 and 5-9, removing ring 3 gives 0-3 and 4-8: the first range loses its
    // end, the second moves as a whole.
    for (size_t f = 0; f < m_fragFirst.size(); ++f) {
        if (m_fragFirst[f] > r)
            --m_fragFirst[f];
        if (m_fragLast[f] >= r)
            --m_fragLast[f];
    }
    m_adjacentCache.clear();
    m_adjacentCached.clear();
    ForgetRingIndex();
}

vrSet vrRingInfo::GetNecklaceRings() const
{
    vrSet result(GetNumRings());
    for (const Necklace& necklace : m_necklaces)
        result.SetMem(necklace.largeRing);
    return result;
}

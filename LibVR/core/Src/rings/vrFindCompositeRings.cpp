/*
 * Builds composite rings, the exclusive-or sums of the bond sets of rings that share bonds, and
 * stores them in the ring information. Constructing vrFindCompositeRings runs the whole search
 * block by block: pairs come first, then each round adds one ring to the sums of the round before,
 * and m_candidates keeps one entry per bond set. GenerateCompositeRings drops sums that match a
 * listed ring and appends the rest, so perceived rings keep their numbers. The search asks
 * RingsOfType only for smallest-set and extended rings, since asking for composites there would
 * start generation again.
 */
#include "vrFindCompositeRings.h"

#include "vrAdj.h"
#include "vrRingInfo.h"

#include <algorithm>

namespace {

constexpr int kDefaultCompositeMs = 10000;

}  // namespace

vrFindCompositeRings::vrFindCompositeRings(const vrRingInfo& info, int level, int ms)
    : m_info(info)
    , m_level(level)
    , m_ownLimit(ms <= 0 ? kDefaultCompositeMs : ms, false)
    , m_limit(m_ownLimit)
{
    for (int b = 0; b < info.GetNumRBlocks(); ++b)
        DoOneRingBlock(b);
}

vrFindCompositeRings::vrFindCompositeRings(const vrRingInfo& info, int level, qkTimeout_Base& limit)
    : m_info(info)
    , m_level(level)
    , m_ownLimit(0, false)
    , m_limit(limit)
{
    for (int b = 0; b < info.GetNumRBlocks(); ++b)
        DoOneRingBlock(b);
}

// Keeps, for each bond set, the entry with the fewest components. True means new or improved, so
// the caller may grow it; a sum of three rings that equals a stored sum of two gives false and is
// not grown.
bool vrFindCompositeRings::Offer(const CompositeRingInfo& entry)
{
    auto found = m_candidates.find(entry.bonds);
    if (found != m_candidates.end()) {
        if (found->second.components.Count() <= entry.components.Count())
            return false;
        found->second = entry;
        return true;
    }
    m_candidates.emplace(entry.bonds, entry);
    return true;
}

void vrFindCompositeRings::DoOneRingBlock(int block)
{
    const vrRingInfo& info = m_info;
    const vrSet sssr = info.GetRBlocksRings(block, vrRingInfo::kSSSR);
    const int numSSSR = sssr.Count();
    if (numSSSR <= 1 || m_timedOut)
        return;
    vrSet c = sssr;
    // Extended rings are themselves sums of smallest-set rings, so they are brought in only when
    // the level is too low to combine all of those.
    const bool extendedInPlay = m_level < numSSSR;
    if (extendedInPlay)
        c += info.RingsOfType(vrRingInfo::kExtended);
    // Sums of up to level0 rings exist already, and a larger one needs more than level0 rings to
    // draw on.
    const int level0 = info.GetCompositeLevel();
    if (c.Count() <= level0)
        return;

    // A sum of rings that meet in a branching atom may split into separate cycles.
    const vrSet atoms = info.GetAtoms(c);
    bool checkNeeded = c.Intersects(info.BridgedRings());
    const vrAdj& adj = info.Adj();
    for (int a = atoms.NextMem(-1); a >= 0 && !checkNeeded; a = atoms.NextMem(a)) {
        const vrAdj::Atchs& at = adj.GetAtchs(a);
        int inside = 0;
        for (int k = 0; k < at.Count(); ++k)
            if (atoms.IsMem(at.Atom(k)))
                ++inside;
        if (inside >= 3)
            checkNeeded = true;
    }
    int maxSize = 0;
    for (int r = c.NextMem(-1); r >= 0; r = c.NextMem(r))
        maxSize = std::max(maxSize, info.GetRing(r).Size());

    // The frontier only feeds the growth below: when no sum of more rings is wanted (the usual
    // level 2 asks only for pairs), it is not kept.
    const int maxComponents = std::min(m_level, numSSSR);
    std::vector<CompositeRingInfo> frontier;
    int n = 3;
    // Continues from the stored composites of exactly level0 rings, as the shorter ones have been
    // grown before. Going from level 2 to 3 starts with the stored pairs and n = 3.
    if (level0 >= 2) {
        n = level0 + 1;
        if (n <= maxComponents) {
            const vrSet composite = info.CompositeRings();
            for (int r = composite.NextMem(-1); r >= 0; r = composite.NextMem(r))
                if (info.GetRingsRBlock(r) == block && info.GetComposingRings(r).Count() == level0)
                    frontier.push_back({info.GetComposingRings(r), info.GetRing(r).bonds});
        }
    } else {
        const bool grows = n <= maxComponents;
        for (int t = c.NextMem(-1); t >= 0; t = c.NextMem(t))
            for (int u = c.NextMem(t); u >= 0; u = c.NextMem(u)) {
                const vrSet& bt = info.GetRing(t).bonds;
                const vrSet& bu = info.GetRing(u).bonds;
                if (!bt.Intersects(bu))
                    continue;
                // Shared bonds cancel out: two six-membered rings with one common bond give 6 + 6
                // - 2 = 10 bonds.
                CompositeRingInfo entry{vrMakeSet(t, u), bt ^ bu};
                if (checkNeeded && !(sssr.IsMem(t) && sssr.IsMem(u)) && !info.GroupFormsSingleRing(entry.bonds))
                    continue;
                if (grows)
                    frontier.push_back(entry);
                Offer(entry);
            }
    }

    // Entries in the frontier have n - 1 components, and each round tries to add one ring that is
    // not yet a component and shares a bond with the sum.
    while (!frontier.empty() && n <= maxComponents) {
        std::vector<CompositeRingInfo> next;
        for (const CompositeRingInfo& entry : frontier)
            for (int t = c.NextMem(-1); t >= 0; t = c.NextMem(t)) {
                const vrSet& bt = info.GetRing(t).bonds;
                if (entry.components.IsMem(t) || !bt.Intersects(entry.bonds))
                    continue;
                CompositeRingInfo grown{entry.components, entry.bonds ^ bt};
                grown.components.SetMem(t);
                // A sum larger than the largest ring in c cannot equal any of them, so only
                // smaller sums are compared.
                if (extendedInPlay && grown.bonds.Count() <= maxSize) {
                    bool known = false;
                    for (int r = c.NextMem(-1); r >= 0 && !known; r = c.NextMem(r))
                        known = info.GetRing(r).bonds == grown.bonds;
                    if (known)
                        continue;
                }
                if (checkNeeded && !info.GroupFormsSingleRing(grown.bonds))
                    continue;
                if (!Offer(grown))
                    continue;
                next.push_back(grown);
                // The limit is asked only when the number of candidates is a multiple of 100.
                // After a time-out the candidates found so far stay, and the call for each
                // remaining block returns at once.
                if (m_candidates.size() % 100 == 0 && !m_limit.KeepGoing(false)) {
                    m_timedOut = true;
                    return;
                }
            }
        if (next.empty())
            break;
        frontier = std::move(next);
        ++n;
    }
}

// ---------------------------------------------------------------------------------------------
// The ring information's composite operations

vrSet vrRingInfo::GetCompositeRings(int level, bool* timedOut, int ms) const
{
    if (level < 2) {
        if (timedOut)
            *timedOut = false;
    } else {
        GenerateCompositeRings(level, timedOut, ms, false);
    }
    // The answer is sized to the ring list, which composite generation may have grown beyond
    // the default set size.
    const vrSet::MaxSizeRaise room(static_cast<long long>(m_composite.Size()));
    // Zero or less asks for all composites present and generates none.
    if (level <= 0)
        return m_composite;
    // Generation may have gone further than this request: after a run at level 3, asking for 2
    // drops the rings composed of three.
    vrSet result = m_composite;
    for (int r = result.NextMem(-1); r >= 0; r = result.NextMem(r))
        if (m_composing[static_cast<size_t>(r)].Count() > level)
            result.SetMem(r, false);
    return result;
}

// Raises the level to at least 3 and does not lower it; once it is there, GenerateCompositeRings
// returns without work. The zero selects the finder's default limit of 10000 ms.
void vrRingInfo::EnsureComposites() const { GenerateCompositeRings(std::max(m_compositeLevel, 3), nullptr, 0, false); }

void vrRingInfo::GenerateCompositeRings(int level, bool* timedOut, int ms, bool regenerate) const
{
    if (timedOut)
        *timedOut = false;
    const int level0 = m_compositeLevel;
    if (!(level0 < level || (level != level0 && regenerate)))
        return;
    if (m_rings.empty())
        return;
    // Removal sets m_compositeLevel back to 0, so the finder starts from pairs again.
    if (regenerate && level != level0 && level0 > 0)
        RemoveCompositeRings();
    // Gives each existing ring a slot, so that push_back below lands at the new ring's own index.
    m_composing.resize(m_rings.size());

    vrFindCompositeRings finder(*this, level, ms);
    if (timedOut)
        *timedOut = finder.TimedOut();

    // These pointers lead into the finder's map, so the finder must live until the rings have been
    // appended.
    std::vector<const vrFindCompositeRings::CompositeRingInfo*> kept;
    for (const auto& [bonds, entry] : finder.GetCandidates()) {
        bool known = false;
        // Smallest-set rings are independent, so a sum of two or more of them cannot equal one of
        // them. The comparison is needed only once extended or composite rings exist.
        if (m_compositeLevel > 0 || !m_extended.IsEmpty()) {
            const int upTo = m_compositeLevel > 0 ? GetNumRings() : m_perceived.LastMem() + 1;
            for (int r = 0; r < upTo && !known; ++r)
                known = m_rings[static_cast<size_t>(r)]->bonds == bonds;
        }
        if (!known)
            kept.push_back(&entry);
    }
    const int before = GetNumRings();
    // A large polycycle can have more rings than a set holds by default: the ring sets grow to
    // the new ring count here, and the room ends with this call.
    const vrSet::MaxSizeRaise room(static_cast<long long>(before) + static_cast<long long>(kept.size()) + 100);
    for (const auto* entry : kept) {
        const int block = m_ringBlock[static_cast<size_t>(entry->components.NextMem(-1))];
        m_composing.push_back(entry->components);
        auto ring = std::make_unique<vrRing>();
        ring->bonds = entry->bonds;
        ring->bonds.Resize(m_numBonds);
        ring->atoms = AtomsOfBonds(entry->bonds);
        m_rings.push_back(std::move(ring));
        m_ringBlock.push_back(block);
        vrSet& blockSet = m_blocks[static_cast<size_t>(block)];
        if (blockSet.Size() < GetNumRings())
            blockSet.Resize(GetNumRings());
        blockSet.SetMem(GetNumRings() - 1);
    }
    const int n = GetNumRings();
    m_perceived.Resize(n);
    m_composite.Resize(n);
    if (n > before)
        m_composite.FillRange(before, n - 1);
    m_allRings = m_composite + m_perceived;
    m_allRings.Resize(n);
    m_compositeLevel = level;
    // Neighbour sets cached so far are sized to the old ring count and lack the new rings.
    m_adjacentCache.clear();
    m_adjacentCached.clear();
    ForgetRingIndex();
}

void vrRingInfo::RemoveCompositeRings() const
{
    // Going from the highest number down, an erase does not shift the composites still to be
    // removed.
    for (int r = m_composite.LastMem(); r >= 0; r = m_composite.PrevMem(r)) {
        m_rings.erase(m_rings.begin() + r);
        const int block = m_ringBlock[static_cast<size_t>(r)];
        m_ringBlock.erase(m_ringBlock.begin() + r);
        if (block >= 0)
            m_blocks[static_cast<size_t>(block)].SetMem(r, false);
    }
    m_composite.clear();
    const int n = GetNumRings();
    m_composite.Resize(n);
    m_allRings = m_perceived;
    m_allRings.Resize(n);
    m_perceived.Resize(n);
    m_composing.resize(static_cast<size_t>(n));
    m_compositeLevel = 0;
    m_adjacentCache.clear();
    m_adjacentCached.clear();
    ForgetRingIndex();
}

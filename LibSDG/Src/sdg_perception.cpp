// Reading the incoming drawing before anything moves: the style record, fragments to clean,
// bond directions and neighbour orders, ring double bonds drawn cis or trans, zig-zag sides,
// metal fusions, the outer rings of bridged systems and the ring bonds to redraw.

#include "sdg.h"
#include "sdgChainMgr.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAromaticityInfo.h"
#include "vrBond.h"
#include "vrCircularlyOrderedSubstituents.h"
#include "vrFragInfo.h"
#include "vrGeometry.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrPercep.h"
#include "vrRingInfo.h"
#include "vrStereo.h"
#include "vrStereoModel.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numbers>

namespace {

int Degree(const vrAdj& adj, int atom) { return adj.GetAtchs(atom).Count(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The style record

void SDG::ReadAuxData(SdgStyles* styles)
{
    m_chainAngle = 2.0943951023931953;  // 120 degrees
    if (styles) {
        if (styles->chainAngleDeg >= 1 && styles->chainAngleDeg <= 355)
            m_chainAngle = styles->chainAngleDeg * std::numbers::pi / 180.0;
        // The style atoms later index the molecule: anything outside it names no atom.
        const auto atomOrNone = [this](int a) { return a >= 0 && a < m_nAtoms ? a : -1; };
        m_aTop = atomOrNone(styles->topAtom);
        m_aBottom = atomOrNone(styles->bottomAtom);
        m_aLeft = atomOrNone(styles->leftAtom);
        m_aRight = atomOrNone(styles->rightAtom);
        mf_polygonsOnly = styles->polygonsOnly;
    }
    m_bsDbOffsetSame_W.clear();
    m_bsDbOffsetOpposite_W.clear();
    if (!styles || styles->dbPlacements.empty())
        return;
    m_bsDbOffsetSame_W.EmptyAndResize(m_nBonds);
    m_bsDbOffsetOpposite_W.EmptyAndResize(m_nBonds);
    for (size_t i = 0; i < styles->dbPlacements.size(); ++i) {
        SdgStyles::DoubleBondPlacement& entry = styles->dbPlacements[i];
        const int bond = static_cast<int>(i);
        if ((entry & SdgStyles::kSideMask) == SdgStyles::kNoSide || !m_percep->doubleBonds.IsMem(bond))
            continue;
        bool side = false;
        if (!mf_ignoreCoords && PerceiveDoubleBondsOffsetting(bond, &side)) {
            if (((entry & SdgStyles::kSideMask) == 1) == side)
                m_bsDbOffsetSame_W.SetMem(bond);
            else
                m_bsDbOffsetOpposite_W.SetMem(bond);
        } else {
            entry = SdgStyles::kNoSide;
        }
    }
}

void SDG::SetDoubleBondOffsetting(SdgStyles* styles)
{
    if (!styles || styles->dbPlacements.size() < static_cast<size_t>(m_nBonds))
        return;
    const vrSet stored = m_bsDbOffsetSame_W + m_bsDbOffsetOpposite_W;
    for (int b = stored.NextMem(-1); b >= 0; b = stored.NextMem(b)) {
        bool side = false;
        if (!PerceiveDoubleBondsOffsetting(b, &side))
            continue;
        SdgStyles::DoubleBondPlacement& entry = styles->dbPlacements[static_cast<size_t>(b)];
        const int bits = m_bsDbOffsetSame_W.IsMem(b) == side ? 1 : 0;
        entry = (entry & ~SdgStyles::kSideMask) | bits;
    }
}

bool SDG::PerceiveDoubleBondsOffsetting(int bond, bool* side) const
{
    const vrBond* b = m_mol->GetBond(bond);
    const int u = b->GetAtom1();
    const int v = b->GetAtom2();
    if (Degree(*m_adj, u) > 3 || Degree(*m_adj, v) > 3)
        return false;
    int c = std::min(u, v);
    int d = std::max(u, v);
    if (Degree(*m_adj, c) <= 1) {
        if (Degree(*m_adj, d) <= 1) {
            *side = true;
            return true;
        }
        std::swap(c, d);
    }
    const vrAdj::Atchs& around = m_adj->GetAtchs(c);
    const int n = around.Atom(0) == d ? around.Atom(1) : around.Atom(0);
    if (around.Count() == 2) {
        *side = vrAtoAtoA_Angle(*m_mol, n, c, d) < std::numbers::pi;
    } else {
        vrCircularlyOrderedSubstituents order;
        order.Initialize(*m_mol, c, qk::CW_Clockwise, nullptr);
        order.Rotate(n, 0);
        *side = order.Entry(1).atom == d;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Whole-molecule perception

void SDG::Initialize()
{
    Allocate(true);
    if (TraceOn()) {
        m_atomsToPlace_W.Dump("m_atomsToPlace_W (not final; all frags)", 12);
        m_bondsToPlace_W.Dump("m_bondsToPlace_W (not final; all frags)", 12);
    }

    const vrFragInfo& frags = *m_adj->GetFragInfo();
    m_fragsToClean.EmptyAndResize(frags.GetNumFrags());
    vrSet fragAtoms(m_nAtoms);
    vrSet fragBonds(m_nBonds);
    for (int f = 0; f < frags.GetNumFrags(); ++f) {
        const vrSet& atoms = frags.AtomsOfFrags()[f];
        const vrSet& bonds = frags.BondsOfFrags()[f];
        if (bonds.Intersects(m_bondsToPlace_W) || atoms.Intersects(m_atomsToPlace_W)) {
            m_fragsToClean.SetMem(f);
            fragAtoms += atoms;
            fragBonds += bonds;
        }
    }
    if (m_atomsToPlace_W.IsEmpty() && m_bondsToPlace_W.IsEmpty())
        return;

    vrSetToVector(fragAtoms, m_atomsOfFrags_W);
    NotePreexistingAngles(fragAtoms, fragBonds);
    // Highest atom first, from the list just made rather than a backward search of the set.
    for (auto a = m_atomsOfFrags_W.rbegin(); a != m_atomsOfFrags_W.rend(); ++a)
        MakeCCWorderA(*a, true, nullptr);
    MakeRingTransDB();
    NoteZigZags();

    // The large ring of a bridged system to draw as its outline.
    const vrSet& bridgeheads = m_ringInfo->BridgeheadAtoms();
    if (!bridgeheads.IsEmpty() && m_nRings > 0) {
        const auto size = [this](int r) { return m_ringInfo->GetRing(r).Size(); };
        const int macrocycle = MacrocycleLimit();
        const vrSet withBridgeheads = m_ringInfo->GetAtomsRings(bridgeheads, vrRingInfo::kAnyAtom, vrRingInfo::kSSSR);
        const int lowest = withBridgeheads.NextMem(-1);
        const int highest = withBridgeheads.LastMem();
        int target = m_nRings - 1;
        int limit = 0;
        if (lowest >= 0 && highest < m_nRings - 1 && size(lowest) < macrocycle && size(highest) >= macrocycle &&
            (m_percep->metalAtoms.IsEmpty() || !m_ringInfo->GetRing(highest).atoms.Intersects(m_percep->metalAtoms))) {
            limit = size(highest);
            target = highest;
        } else {
            for (int r = 0; r < m_nRings; ++r)
                limit = std::max(limit, size(r));
        }
        for (int r = m_nRings - 1; r >= 0; --r) {
            if (size(r) > limit || !IsLargestRingInBridgedSystem(r))
                continue;
            m_largestBridgedRing[static_cast<size_t>(r)] = true;
            for (int later = r + 1; later < m_nRings; ++later)
                if (m_ringInfo->GetRingsRBlock(later) == m_ringInfo->GetRingsRBlock(r) && size(later) < size(r))
                    m_largestBridgedRing[static_cast<size_t>(later)] = false;
        }
        // Many equal outlines: keep those with the most neighbours outside the ring.
        const int targetSize = size(target);
        if (targetSize >= macrocycle) {
            std::vector<int> candidates;
            for (int r = 0; r < m_nRings; ++r)
                if (m_largestBridgedRing[static_cast<size_t>(r)] && size(r) == targetSize)
                    candidates.push_back(r);
            if (candidates.size() > 20) {
                std::vector<int> best;
                int bestK = 0;
                for (int r : candidates) {
                    const int k = m_alf->Alpha_AA(m_ringInfo->GetRing(r).atoms).Count() - targetSize;
                    if (best.empty() || k > bestK) {
                        best.assign(1, r);
                        bestK = k;
                    } else if (k == bestK) {
                        best.push_back(r);
                    }
                }
                for (int r : candidates)
                    if (std::find(best.begin(), best.end(), r) == best.end())
                        m_largestBridgedRing[static_cast<size_t>(r)] = false;
            }
        }
    }

    // A bond in no ring keeps the -1 it starts with. A ring bond takes the block of the first
    // smallest-set ring through it: one walk over those rings' bonds in ring order gives every
    // bond its block, where asking per bond searches the rings again for each. Without rings
    // every bond keeps its -1.
    if (m_ringInfo->GetNumRings() == 0)
        return;
    const vrSet& ringBonds = m_ringInfo->RingBonds();
    const vrSet sssr = m_ringInfo->RingsOfType(vrRingInfo::kSSSR);
    vrSet seen(m_nBonds);
    for (int r = sssr.NextMem(-1); r >= 0; r = sssr.NextMem(r)) {
        const int block = m_ringInfo->GetRingsRBlock(r);
        const vrSet& bonds = m_ringInfo->GetRing(r).bonds;
        for (int b = bonds.NextMem(-1); b >= 0 && b < m_nBonds; b = bonds.NextMem(b)) {
            if (seen.IsMem(b))
                continue;
            seen.SetMem(b);
            if (ringBonds.IsMem(b))
                m_bondRBlock[static_cast<size_t>(b)] = block;
        }
    }
}

bool SDG::IsLargestRingInBridgedSystem(int ring)
{
    const vrRingInfo::vrRing& r = m_ringInfo->GetRing(ring);
    const int s = r.Size();
    const int large = LargeRingLimit();
    const bool builtWith = m_ringInfo->PerceivedRings().IsMem(ring);
    if (s >= large) {
        if (s < 10)
            return false;
        if (s <= 11 && !builtWith)
            return false;
    } else if ((s == 10 || s == 11) && !builtWith) {
        return false;
    }

    const vrSet& bridgeheads = m_ringInfo->BridgeheadAtoms();
    if (bridgeheads.IsEmpty())
        return true;
    const vrSet heads = bridgeheads & r.atoms;
    if (heads.IsEmpty())
        return false;
    if (s >= MacrocycleLimit()) {
        if (heads.Count() % 2 != 0)
            return false;
    } else if (heads.Count() != 2) {
        return false;
    }

    const vrSet& fusion = m_ringInfo->FusionBonds();
    for (int f = fusion.NextMem(-1); f >= 0; f = fusion.NextMem(f)) {
        const vrBond* bond = m_mol->GetBond(f);
        const int ends[2] = {bond->GetAtom1(), bond->GetAtom2()};
        if (!r.atoms.IsMem(ends[0]) || !r.atoms.IsMem(ends[1]))
            continue;
        if (!r.bonds.IsMem(f))
            return false;
        if (s > large)
            continue;
        for (int e : ends) {
            if (!heads.IsMem(e))
                continue;
            const vrSet atE = m_alf->BondsOfAtoms()[e] & fusion;
            if (atE.Count() >= 2 && atE.IntersectionSize(r.bonds) < 2)
                return false;
        }
    }

    const int block = m_ringInfo->GetRingsRBlock(ring);
    for (int later = ring + 1; later < m_nRings; ++later)
        if (static_cast<size_t>(later) < m_largestBridgedRing.size() &&
            m_largestBridgedRing[static_cast<size_t>(later)] && m_ringInfo->GetRing(later).Size() > s &&
            m_ringInfo->GetRingsRBlock(later) == block && m_ringInfo->GetRing(later).atoms.Contains(heads))
            return false;
    return true;
}

void SDG::FindMetalFusions()
{
    m_metalFusions.clear();
    const vrSet fusionAtoms = m_ringInfo->FusionAtoms();
    const vrSet& fusionBonds = m_ringInfo->FusionBonds();
    // Only a fusion atom of element 11 or above is taken: without one no block has a candidate.
    bool anyTaken = false;
    for (int d = fusionAtoms.NextMem(-1); d >= 0 && !anyTaken; d = fusionAtoms.NextMem(d)) {
        const vrAtom* atom = m_mol->GetAtom(d);
        anyTaken = atom && atom->GetElement() >= 11;
    }
    const int blocks = anyTaken ? m_ringInfo->GetNumRBlocks() : 0;
    for (int block = 0; block < blocks; ++block) {
        const vrSet blockBonds = m_ringInfo->GetRBlocksBonds(block);
        const vrSet blockFusion = fusionBonds & blockBonds;
        const vrSet candidates = fusionAtoms & m_ringInfo->GetRBlocksAtoms(block) & m_atomsToPlace_W;
        for (int d = candidates.NextMem(-1); d >= 0; d = candidates.NextMem(d)) {
            if (m_mol->GetAtom(d)->GetElement() < 11)
                continue;
            const vrSet& bonds = m_alf->BondsOfAtoms()[d];
            const vrSet inBlock = bonds & blockBonds;
            const vrSet fused = bonds & blockFusion;
            if (fused.Count() > 1 && fused.Contains(inBlock))
                m_metalFusions[d] += fused;
        }
    }
    m_bsMetalFusion.EmptyAndResize(m_nBonds);
    for (const auto& [atom, bonds] : m_metalFusions)
        m_bsMetalFusion += bonds;
}

void sdgNeighbourOrders::Reset(const vrAdj& adj, int nAtoms)
{
    const size_t na = static_cast<size_t>(nAtoms > 0 ? nAtoms : 0);
    m_start.resize(na + 1);
    m_length.assign(na, 0);
    int room = 0;
    for (size_t a = 0; a < na; ++a) {
        m_start[a] = room;
        room += adj.GetAtchs(static_cast<int>(a)).Count();
    }
    m_start[na] = room;
    m_buffer.assign(static_cast<size_t>(room), -1);
}

void sdgNeighbourOrders::clear()
{
    m_buffer.clear();
    m_start.clear();
    m_length.clear();
}

sdgNeighbourOrders::List sdgNeighbourOrders::Open(size_t atom)
{
    int* first = m_buffer.data() + m_start[atom];
    const int room = m_start[atom + 1] - m_start[atom];
    // A list not opened since the reset holds the reset's -1s: only a list opened at full length
    // is written, so there is nothing to fill.
    m_length[atom] = room;
    return List(first, first + room);
}

void SDG::MakeCCWorderA(int atom, bool usePreexisting, double* angles)
{
    const vrAdj::Atchs& around = m_adj->GetAtchs(atom);
    const int n = around.Count();
    const sdgNeighbourOrders::List order = m_ccwOrder.Open(static_cast<size_t>(atom));
    if (usePreexisting && !(m_mode & kPreserveZigZags) && !m_asFrozen_F.IsMem(atom) && !AllNeighborsHaveCoords(atom)) {
        for (int k = 0; k < n; ++k)
            order[static_cast<size_t>(k)] = around.Atom(k);
        return;
    }
    // Most atoms have few neighbours: their angles stay on the stack.
    double few[8];
    std::vector<double> many;
    if (n > 8)
        many.resize(static_cast<size_t>(n));
    double* const a = n > 8 ? many.data() : few;
    for (int k = 0; k < n; ++k) {
        order[static_cast<size_t>(k)] = around.Atom(k);
        a[static_cast<size_t>(k)] = usePreexisting ? GetPreexistingAngle(atom, around.Atom(k), around.Bond(k))
                                                   : AtoA_Angle(atom, around.Atom(k));
    }
    // Insertion sort that passes only strictly larger angles: equal directions keep the
    // connection table's order.
    for (size_t i = 1; i < static_cast<size_t>(n); ++i) {
        const double key = a[i];
        const int who = order[i];
        size_t j = i;
        while (j > 0 && a[j - 1] > key) {
            a[j] = a[j - 1];
            order[j] = order[j - 1];
            --j;
        }
        a[j] = key;
        order[j] = who;
    }
    if (angles)
        std::copy(a, a + n, angles);
}

void SDG::MakeRingTransDB()
{
    m_bsRingTransDB_W.EmptyAndResize(m_nBonds);
    m_bsRingCisDB_W.EmptyAndResize(m_nBonds);
    // Every candidate is a ring bond. Without rings there is no aromatic system to search for
    // here; a later reader of the aromatic bonds has them found then, to the same answer.
    if (m_ringInfo->RingBonds().IsEmpty()) {
        if (TraceOn())
            m_bsRingTransDB_W.Dump("m_bsRingTransDB_W", 12);
        return;
    }
    m_arom->FindAromaticSystems();
    const vrSet& aromatic = m_arom->GetAromaticBonds();
    // Only a candidate whose stored code is 1 or 2 is marked, and every candidate is a ring bond,
    // double and not aromatic or aromatic in a large ring (any ring that large will do here):
    // without such a bond there are no candidates to gather.
    const vrSet& ringBonds = m_ringInfo->RingBonds();
    int largeRings = -1;
    bool anyMarkable = false;
    for (size_t b = 0; b < m_bondStereoNG_W.size() && !anyMarkable; ++b) {
        const int code = m_bondStereoNG_W[b];
        const int bond = static_cast<int>(b);
        if ((code != 1 && code != 2) || !ringBonds.IsMem(bond))
            continue;
        if (!aromatic.IsMem(bond)) {
            anyMarkable = m_percep->doubleBonds.IsMem(bond);
            continue;
        }
        if (largeRings < 0) {
            largeRings = 0;
            for (int r = 0; r < m_ringInfo->GetNumRings() && largeRings == 0; ++r)
                largeRings = m_ringInfo->GetRing(r).Size() > LargeRingLimit() ? 1 : 0;
        }
        anyMarkable = largeRings == 1;
    }
    if (!anyMarkable) {
        if (TraceOn())
            m_bsRingTransDB_W.Dump("m_bsRingTransDB_W", 12);
        return;
    }
    const vrSet incapable = m_stereo->GetIncapableBonds();
    vrSet candidates = (m_ringInfo->RingBonds() & m_percep->doubleBonds) - incapable - aromatic;
    const vrSet sssr = m_ringInfo->RingsOfType(vrRingInfo::kSSSR);
    for (int r = sssr.NextMem(-1); r >= 0; r = sssr.NextMem(r))
        if (m_ringInfo->GetRing(r).Size() > LargeRingLimit())
            candidates += (m_ringInfo->GetRing(r).bonds & aromatic) - incapable;

    for (int b = candidates.NextMem(-1); b >= 0; b = candidates.NextMem(b)) {
        const int code =
            static_cast<size_t>(b) < m_bondStereoNG_W.size() ? m_bondStereoNG_W[static_cast<size_t>(b)] : 0;
        if (code != 1 && code != 2)
            continue;
        const int ring = m_ringInfo->GetBondsRings(b, vrRingInfo::kSSSR).NextMem(-1);
        if (ring < 0 || m_ringInfo->GetRing(ring).Size() < 4)
            continue;
        const vrRingInfo::vrRing& r = m_ringInfo->GetRing(ring);
        const vrBond* bond = m_mol->GetBond(b);
        const int p = bond->GetAtom1();
        const int q = bond->GetAtom2();
        int t = -1;
        int u = -1;
        const vrSet pRing = (m_alf->AtomsOfAtoms()[p] & r.atoms);
        const vrSet qRing = (m_alf->AtomsOfAtoms()[q] & r.atoms);
        for (int x = pRing.NextMem(-1); x >= 0; x = pRing.NextMem(x))
            if (x != q && r.bonds.IsMem(m_adj->FindBond(p, x)))
                t = x;
        for (int x = qRing.NextMem(-1); x >= 0; x = qRing.NextMem(x))
            if (x != p && r.bonds.IsMem(m_adj->FindBond(q, x)))
                u = x;
        if (t < 0 || u < 0)
            continue;
        if (t > u)
            std::swap(t, u);
        vrStereo_sp2 model(*m_mol, b, code);
        const int relation = model.Relationship(t, u);
        if (relation == kvrCis)
            m_bsRingCisDB_W.SetMem(b);
        else if (relation == kvrTrans)
            m_bsRingTransDB_W.SetMem(b);
    }
    if (TraceOn())
        m_bsRingTransDB_W.Dump("m_bsRingTransDB_W", 12);
}

void SDG::NoteZigZags()
{
    if (!(m_mode & kPreserveZigZags))
        return;
    for (int atom : m_atomsOfFrags_W) {
        const sdgNeighbourOrders::List order = m_ccwOrder[static_cast<size_t>(atom)];
        if (order.size() != 2)
            continue;
        const int p = order[0];
        const int q = order[1];
        double d = GetPreexistingAngle(atom, p) - GetPreexistingAngle(atom, q);
        if (d < 0)
            d += 2.0 * std::numbers::pi;
        m_zigZagNeighbor[static_cast<size_t>(atom)] = d < std::numbers::pi ? p : q;
    }
}

void SDG::AdjustRingBondsToRedraw()
{
    const vrSet& built = m_ringInfo->PerceivedRings();
    // Only a ring partly placed leaves bonds incomplete: without one (as when everything is
    // placed) the rings need not be gathered.
    bool anyPartial = false;
    for (int r = built.NextMem(-1); r >= 0 && !anyPartial; r = built.NextMem(r)) {
        const vrRingInfo::vrRing& ring = m_ringInfo->GetRing(r);
        anyPartial = !m_bondsToPlace_W.Contains(ring.bonds) && ring.bonds.Intersects(m_bondsToPlace_W);
    }
    if (!anyPartial)
        return;
    vrSet completeAtoms(m_nAtoms);
    vrSet completeBonds(m_nBonds);
    vrSet partialBonds(m_nBonds);
    for (int r = built.NextMem(-1); r >= 0; r = built.NextMem(r)) {
        const vrRingInfo::vrRing& ring = m_ringInfo->GetRing(r);
        if (m_bondsToPlace_W.Contains(ring.bonds)) {
            completeAtoms += ring.atoms;
            completeBonds += ring.bonds;
        } else if (ring.bonds.Intersects(m_bondsToPlace_W)) {
            partialBonds += ring.bonds;
        }
    }
    vrSet incomplete = (partialBonds - completeBonds) & m_bondsToPlace_W;
    if (incomplete.IsEmpty())
        return;
    if (TraceOn()) {
        incomplete.Dump("bsIncompleteRingBds_initial", 12);
        completeBonds.Dump("bsCompleteRingBds", 12);
    }

    const vrSet& fusion = m_ringInfo->FusionBonds();
    vrSet needed(m_nRings);
    for (int b = incomplete.NextMem(-1); b >= 0; b = incomplete.NextMem(b))
        if (!fusion.IsMem(b))
            needed.SetMem(m_ringInfo->GetBondsRings(b, vrRingInfo::kSSSR).NextMem(-1));
    vrSet ringBonds = m_ringInfo->GetBonds(needed);

    // A block whose needed fusion bonds leave open ends is redrawn whole.
    for (int block = 0; block < m_ringInfo->GetNumRBlocks(); ++block) {
        const vrSet blockBonds = m_ringInfo->GetRBlocksBonds(block);
        if (!blockBonds.Intersects(ringBonds))
            continue;
        const vrSet x = fusion & blockBonds & ringBonds;
        if (x.Count() <= 1)
            continue;
        const vrSet xAtoms = m_alf->Alpha_BA(x);
        int openEnds = 0;
        for (int a = xAtoms.NextMem(-1); a >= 0; a = xAtoms.NextMem(a))
            if (m_alf->BondsOfAtoms()[a].IntersectionSize(x) < 2)
                ++openEnds;
        if (openEnds > 2)
            ringBonds += blockBonds;
    }

    incomplete -= ringBonds;
    ringBonds += m_ringInfo->GetBonds(m_ringInfo->GetBondsRings(incomplete, vrRingInfo::kAnyBond, vrRingInfo::kSSSR));
    const vrSet ringAtoms = m_alf->Alpha_BA(ringBonds);
    if (TraceOn()) {
        needed.Dump("sRingsNeeded", 12);
        ringBonds.Dump("bsIncompleteRingBds", 12);
    }

    if (m_mode & kIgnoreCoordinates)
        m_atomsToPlace_W += m_alf->Alpha_BA(completeBonds);
    if (ringBonds.IsEmpty())
        return;
    if (m_mode & (kIgnoreCoordinates | kSimpleRings | kComplexRings)) {
        if (TraceOn()) {
            (ringAtoms - m_atomsToPlace_W).Dump("Ring atoms added for redrawing", 12);
            (ringBonds - m_bondsToPlace_W).Dump("Ring bonds added for redrawing", 12);
        }
        m_bondsToPlace_W += ringBonds;
        m_atomsToPlace_W += ringAtoms;
    } else {
        const vrSet outside = ringBonds - completeBonds;
        if (TraceOn()) {
            const vrSet ringNextToChain =
                m_alf->Alpha_AA(m_atomsToPlace_W - m_ringInfo->RingAtoms()) & m_ringInfo->RingAtoms();
            (m_atomsToPlace_W & (ringAtoms - completeAtoms - ringNextToChain))
                .Dump("Ring atoms excluded from redrawing", 12);
            (m_bondsToPlace_W & outside).Dump("Ring bonds excluded from redrawing", 12);
        }
        m_bondsToPlace_W -= outside;
    }
}

bool SDG::IsVerticallyDesiringCarbonylHeteroatom(int atom) const
{
    const vrAdj::Atchs& around = m_adj->GetAtchs(atom);
    if (around.Count() != 1 || m_mol->GetAtom(atom)->GetElement() == 6)
        return false;
    if (!m_percep->doubleBonds.IsMem(around.Bond(0)))
        return false;
    const int neighbour = around.Atom(0);
    const int degree = Degree(*m_adj, neighbour);
    return !m_asSulfones.IsMem(neighbour) && (degree == 3 || degree == 4);
}

// ---------------------------------------------------------------------------------------------
// Atom priorities and seed candidates

namespace {

// Extended connectivity: five rounds of 3 v(a) + the neighbours' v, into v (one value per atom).
// Atoms outside the set keep 0 in both buffers, so the rounds swap them without copying.
// The member list and the second buffer are kept on the thread between calls; the members, in
// ascending order, are returned for the caller to read before the next call.
const std::vector<int>& ExtendedConnectivity(const vrAdj& adj, int nAtoms, const vrSet& atoms, std::vector<int64_t>& v)
{
    thread_local std::vector<int> members;
    thread_local std::vector<int64_t> next;
    v.assign(static_cast<size_t>(nAtoms), 0);
    members.clear();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        v[static_cast<size_t>(a)] = std::min(Degree(adj, a), 7);
        members.push_back(a);
    }
    next.assign(v.size(), 0);
    for (int round = 0; round < 5; ++round) {
        for (int a : members) {
            int64_t sum = 3 * v[static_cast<size_t>(a)];
            const vrAdj::Atchs& around = adj.GetAtchs(a);
            for (int k = 0; k < around.Count(); ++k)
                sum += v[static_cast<size_t>(around.Atom(k))];
            next[static_cast<size_t>(a)] = sum;
        }
        v.swap(next);
    }
    return members;
}

}  // namespace

std::vector<int64_t> SDG::ConnectivityValues(const vrSet& atoms) const
{
    std::vector<int64_t> v;
    ExtendedConnectivity(*m_adj, m_nAtoms, atoms, v);
    return v;
}

void SDG::AssignAtomPriorities()
{
    const vrSet& s = m_asFrag_F;
    const vrSet& placeable = m_atomsToPlace_F;
    const vrSet& ringAtoms = m_ringInfo->RingAtoms();
    // The values' room is kept on the thread between runs; nothing here re-enters.
    thread_local std::vector<int64_t> connectivity;
    const std::vector<int>& members = ExtendedConnectivity(*m_adj, m_nAtoms, s, connectivity);
    const std::vector<int64_t>& v = connectivity;
    const auto V = [&v](int a) { return v[static_cast<size_t>(a)]; };

    if (m_atomPriority.size() != static_cast<size_t>(m_nAtoms))
        m_atomPriority.assign(static_cast<size_t>(m_nAtoms), 0);
    // The fragment's atoms in ascending order, as the connectivity pass listed them.
    m_atomsByPriority.assign(members.begin(), members.end());

    vrSet c = m_asPrimaryRBlock & placeable;
    c.Resize(m_nAtoms);
    const sdgChainMgr& chains = *m_pChainMgr;
    const int e = chains.LongestChain();

    // A long chain outranks a small primary ring block.
    if (e != -1 && m_primaryRBlock != -1 && !c.IsEmpty() && m_aTop == -1) {
        const vrSet blockAtoms = m_ringInfo->GetRBlocksAtoms(m_primaryRBlock);
        const vrSet blockRings = m_ringInfo->GetRBlocksRings(m_primaryRBlock, vrRingInfo::kSSSR);
        const int g = blockRings.Count() - (blockAtoms.IntersectionSize(m_ringInfo->BridgeheadAtoms()) + 1) / 2;
        const int length = chains.ChainLength(e);
        bool drop = false;
        if (g == 1 && length > 6) {
            drop = true;
        } else if (g == 2 && length > 6) {
            const int highest = blockRings.LastMem();
            drop = highest >= 0 && m_ringInfo->GetRing(highest).Size() < MacrocycleLimit();
        } else if (g == 3 && length >= 7) {
            const vrSet outside = m_alf->Alpha_AA(blockAtoms) - blockAtoms;
            drop = outside.Count() == 1 && chains.ChainContains(e, outside.NextMem(-1), false);
        }
        if (drop) {
            c.clear();
            m_asPrimaryRBlock.clear();
            m_rsPrimaryRBlock.clear();
            m_primaryRBlock = -1;
        }
    }

    bool byValueOnly = false;
    if (c.IsEmpty()) {
        if (e != -1) {
            // Chain seeds.
            const vrSet& chainAtoms = chains.ChainAtoms(e);
            c.EmptyAndResize(m_nAtoms);
            for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a))
                if (Degree(*m_adj, a) < 4 && placeable.IsMem(a))
                    c.SetMem(a);
            if (c.IsEmpty()) {
                for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a))
                    if (placeable.IsMem(a) && !(Degree(*m_adj, a) >= 4 && m_percep->atomsInDoubleBonds.IsMem(a)))
                        c.SetMem(a);
                if (c.Count() == 1)
                    c.clear();
            }
            if (!c.IsEmpty()) {
                vrSet x(m_nAtoms);
                // The chain angle departs from the plain one only at a linear atom or, in a long
                // chain, at an atom of a double bond: any other atom takes the plain angle without
                // its chain being described.
                const vrSet& linear = m_asLinearAtoms;
                const vrSet& ofDoubleBonds = m_percep->atomsInDoubleBonds;
                for (int a = c.NextMem(-1); a >= 0; a = c.NextMem(a)) {
                    const vrAdj::Atchs& around = m_adj->GetAtchs(a);
                    const bool plain = !linear.IsMem(a) && !ofDoubleBonds.IsMem(a);
                    const double angle = plain ? m_chainAngle : GetChainAngle(a);
                    if (angle != m_chainAngle || (around.Count() == 1 && Degree(*m_adj, around.Atom(0)) > 3))
                        x.SetMem(a);
                }
                if (x.Count() < c.Count())
                    c -= x;
                bool allTerminal = c.Count() > 1;
                for (int a = c.NextMem(-1); a >= 0 && allTerminal; a = c.NextMem(a))
                    allTerminal = Degree(*m_adj, a) == 1;
                if (allTerminal) {
                    vrSet y(m_nAtoms);
                    for (int a = c.NextMem(-1); a >= 0; a = c.NextMem(a))
                        if (IsVerticallyDesiringCarbonylHeteroatom(a))
                            y.SetMem(a);
                    if (!y.IsEmpty() && y.Count() < c.Count())
                        c = y;
                }
            }
            // A short chain beside ring systems with a six-membered ring leaves the seed to
            // the rings.
            // The smallest set is a subset of the rings: fewer than two rings need not make it.
            if (chains.ChainLength(e) <= 4 && m_ringInfo->GetNumRings() >= 2 &&
                m_ringInfo->RingsOfType(vrRingInfo::kSSSR).Count() >= 2) {
                vrSet r = s & ringAtoms;
                r &= placeable;
                const vrSet rings = m_ringInfo->GetAtomsRings(r, vrRingInfo::kAnyAtom, vrRingInfo::kSSSR);
                bool six = false;
                for (int ring = rings.NextMem(-1); ring >= 0 && !six; ring = rings.NextMem(ring))
                    six = m_ringInfo->GetRing(ring).Size() == 6;
                if (rings.Count() >= 2 && six)
                    c.clear();
            }
        }
        if (c.IsEmpty()) {
            const vrSet acyclic = s - ringAtoms;
            if (acyclic.IsEmpty()) {
                byValueOnly = true;
            } else {
                // Ring seeds: hub atoms first, then ring atoms, preferring a six-membered ring
                // with the most substituents.
                vrSet hubs(m_nAtoms);
                for (int a = acyclic.NextMem(-1); a >= 0; a = acyclic.NextMem(a)) {
                    const vrAdj::Atchs& around = m_adj->GetAtchs(a);
                    if (around.Count() < 4)
                        continue;
                    int ring = 0;
                    bool terminal = false;
                    for (int k = 0; k < around.Count(); ++k) {
                        if (ringAtoms.IsMem(around.Atom(k)))
                            ++ring;
                        if (Degree(*m_adj, around.Atom(k)) == 1)
                            terminal = true;
                    }
                    if (ring >= 3 && !terminal)
                        hubs.SetMem(a);
                }
                if (!hubs.IsEmpty())
                    c = hubs & placeable;
                if (c.IsEmpty()) {
                    c = s & ringAtoms & placeable;
                    vrSet t(m_nAtoms);
                    int u = 0;
                    int lastK = -1;
                    const int k = m_ringInfo->RingsOfType(vrRingInfo::kSSSR).Count();
                    for (int ring = 0; ring < k; ++ring) {
                        const vrSet& atoms = m_ringInfo->GetRing(ring).atoms;
                        if (atoms.Count() != 6 || !atoms.Intersects(s) || !atoms.Intersects(placeable))
                            continue;
                        // The neighbours are thinned in place and those beyond are read from
                        // their rows, without a new set for either.
                        vrSet outside = m_alf->Alpha_AA(atoms);
                        outside -= atoms;
                        const int h = outside.Count();
                        if (h < u)
                            continue;
                        int kk = 0;
                        for (int o = outside.NextMem(-1); o >= 0; o = outside.NextMem(o)) {
                            const vrSet& row = m_alf->AtomsOfAtoms()[o];
                            for (int y = row.NextMem(-1); y >= 0; y = row.NextMem(y))
                                if (!ringAtoms.IsMem(y) && IsVerticallyDesiringCarbonylHeteroatom(y)) {
                                    ++kk;
                                    break;
                                }
                        }
                        if (h > u || kk > lastK)
                            t.clear();
                        t += atoms;
                        u = h;
                        lastK = kk;
                    }
                    if (c.Intersects(t))
                        c &= t;
                }
                if (c.IsEmpty())
                    byValueOnly = true;
            }
        }
    }

    // Frozen seeds: a frozen candidate away from the unfrozen ones.
    if (!byValueOnly && c.Intersects(m_asFrozen_F) && !m_asFrozen_F.Contains(c)) {
        const vrSet u = c - m_asFrozen_F;
        const vrSet w = (c & m_asFrozen_F) - m_alf->Alpha_AA(u);
        if (!w.IsEmpty())
            c = w;
    }
    if (byValueOnly)
        c.EmptyAndResize(m_nAtoms);

    // Descending value, then dense ranks, then the candidates moved to the front.
    // The exchanges decide the order of equal values, so they stay as they are; each atom's
    // value and candidacy travel with it, read once.
    std::vector<int>& list = m_atomsByPriority;
    const size_t n = list.size();
    std::vector<int64_t>& key = m_priorityKeys;
    std::vector<char>& inC = m_priorityCandidates;
    key.resize(n);
    inC.resize(n);
    // Each pass leaves at every position the largest value still behind it, so the values
    // each position ends with are known in advance: a position that holds its final value can
    // exchange nothing more, and its scan stops (or never starts) there.
    std::vector<int64_t>& settled = m_prioritySettled;
    for (size_t j = 0; j < n; ++j)
        key[j] = V(list[j]);
    settled.assign(key.begin(), key.end());
    std::sort(settled.begin(), settled.end(), std::greater<>());
    for (size_t j = 0; j < n; ++j) {
        if (key[j] == settled[j])
            continue;
        for (size_t h = j + 1; h < n; ++h)
            if (key[h] > key[j]) {
                std::swap(list[j], list[h]);
                std::swap(key[j], key[h]);
                if (key[j] == settled[j])
                    break;
            }
    }
    int rank = -1;
    size_t candidates = 0;
    for (size_t j = 0; j < n; ++j) {
        if (j == 0 || key[j] != key[j - 1])
            ++rank;
        m_atomPriority[static_cast<size_t>(list[j])] = rank;
        inC[j] = c.IsMem(list[j]) ? 1 : 0;
        candidates += static_cast<size_t>(inC[j]);
    }
    // The second pass ends with the candidates' values, then the others', each descending.
    for (size_t j = 0, first = 0, second = candidates; j < n; ++j)
        settled[inC[j] ? first++ : second++] = key[j];
    for (size_t l = 0; l < n; ++l) {
        bool in = inC[l] != 0;
        int64_t f = key[l];
        const bool finalIn = l < candidates;
        if (in == finalIn && f == settled[l])
            continue;
        for (size_t h = l + 1; h < n; ++h) {
            const bool candidate = inC[h] != 0;
            if ((!in && candidate) || (candidate == in && key[h] > f)) {
                std::swap(list[l], list[h]);
                std::swap(key[l], key[h]);
                std::swap(inC[l], inC[h]);
                in = candidate;
                f = key[l];
                if (in == finalIn && f == settled[l])
                    break;
            }
        }
    }
}

// Ring analysis: the rings of a fragment become ring drawing units with ordered strategy steps.
// Rings that can be drawn as polygons one after another are peeled off the outside of their
// system, best rated first; the rest is the unit's core, drawn first.

#include "sdg.h"
#include "sdgRingStrategy.h"

#include "qkCodeNamesMap.h"
#include "vrAdj.h"
#include "vrAlf.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrPercep.h"
#include "vrRingInfo.h"
#include "vrRingTransit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

// RingStrategyString looks these names up for the trace text.
const qk::qkCodeNamesData<long> kRingStrategyRows[] = {
    {CORE_POLYGON, "CORE_POLYGON"},
    {CORE_TOUGH, "CORE_TOUGH"},
    {PEELED_POLYGON, "PEELED_POLYGON"},
    {PEELED_BRIDGED, "PEELED_BRIDGED"},
    {TEMPLATE, "TEMPLATE"},
    {CORE_DYNAMIC, "CORE_DYNAMIC"},
    {PEELED_DYNAMIC, "PEELED_DYNAMIC"},
    {0, nullptr},
};

// The cast cuts towards zero, so half is added on the side of the sign first: 2.5 becomes 3 and
// -2.5 becomes -3.
int RoundHalfAway(double v) { return static_cast<int>(v > 0 ? v + 0.5 : v - 0.5); }

// The candidates (rings of the unit still in play) that hold the bond.
// The rings still in play, which a peel suggestion asks for bond after bond.
vrSet RingsInPlay(const SDG& s) { return s.m_rsToDesign_F - s.m_rsAssignedInSystem; }

// A count of 1 for a bond of a ring in play means that no other ring in play shares it, which is
// how SuggestRingToPeel_Fused finds the bonds a ring has to itself.
int CandidatesHolding(const SDG& s, const vrSet& inPlay, int bond)
{
    int n = 0;
    for (int r = inPlay.NextMem(-1); r >= 0; r = inPlay.NextMem(r))
        if (s.m_ringInfo->GetRing(r).bonds.IsMem(bond))
            ++n;
    return n;
}

// The rings a central ring is judged against; a peel suggestion asks for ring after ring.
vrSet CentralRingContext(const SDG& s) { return s.m_rsUnassigned + s.m_rsOutsideCore; }

// A ring is held back from peeling when one of its atoms is in m_asPerspectiveStereo_W, unless the
// mode allows perspective rings. Both peel suggestions ask this.
bool PerspectiveBlocks(const SDG& s, const vrSet& ringAtoms)
{
    return !(s.m_mode & kPerspectiveRings) && !s.m_asPerspectiveStereo_W.IsEmpty() &&
        s.m_asPerspectiveStereo_W.Intersects(ringAtoms);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Units

void SDG::RA_AssignRingStrategies()
{
    m_rdus.clear();
    m_rsToDesign_F.EmptyAndResize(m_nRings);
    vrSet frozenBefore(m_nRings);
    const vrSet sssr = m_ringInfo->RingsOfType(vrRingInfo::kSSSR);
    const vrSet all = m_ringInfo->AllRingSet();
    for (int r = all.NextMem(-1); r >= 0 && r < m_nRings; r = all.NextMem(r)) {
        const vrSet& bonds = m_ringInfo->GetRing(r).bonds;
        // A ring becomes a candidate only if all of its bonds are still to be placed. Beyond the
        // SSSR, only rings flagged in m_largestBridgedRing are taken.
        if (m_bondsToPlace_F.Contains(bonds)) {
            if (sssr.IsMem(r) || m_largestBridgedRing[static_cast<size_t>(r)])
                m_rsToDesign_F.SetMem(r);
        } else if (TraceOn() && m_bsFrag_F.Contains(bonds)) {
            frozenBefore.SetMem(r);
        }
    }
    if (TraceOn() && !frozenBefore.IsEmpty())
        frozenBefore.WSNZ("Rings previously frozen", 12);

    // Neighbours are rings of one block sharing a bond: found through the rings of each bond,
    // not by testing every pair.
    std::vector<std::vector<int>> holding(static_cast<size_t>(m_nBonds));
    for (int a = m_rsToDesign_F.NextMem(-1); a >= 0; a = m_rsToDesign_F.NextMem(a)) {
        const vrSet& bonds = m_ringInfo->GetRing(a).bonds;
        for (int e = bonds.NextMem(-1); e >= 0 && e < m_nBonds; e = bonds.NextMem(e))
            holding[static_cast<size_t>(e)].push_back(a);
    }
    // A ring without a neighbour gets no entry in m_ringNeighbors, so readers must use find and
    // accept a miss. The entry is looked up once per ring and kept in a pointer while its bonds
    // are walked.
    for (int a = m_rsToDesign_F.NextMem(-1); a >= 0; a = m_rsToDesign_F.NextMem(a)) {
        const vrSet& bonds = m_ringInfo->GetRing(a).bonds;
        const int block = m_ringInfo->GetRingsRBlock(a);
        vrSet* entry = nullptr;
        for (int e = bonds.NextMem(-1); e >= 0 && e < m_nBonds; e = bonds.NextMem(e)) {
            for (int b : holding[static_cast<size_t>(e)]) {
                if (b == a || m_ringInfo->GetRingsRBlock(b) != block)
                    continue;
                if (!entry) {
                    auto it = m_ringNeighbors.find(a);
                    if (it == m_ringNeighbors.end())
                        it = m_ringNeighbors.emplace(a, vrSet(m_nRings)).first;
                    entry = &it->second;
                }
                entry->SetMem(b);
            }
        }
    }

    m_rsAssigned.EmptyAndResize(m_nRings);
    m_rsTough.EmptyAndResize(m_nRings);
    // The loop ends because each call assigns every candidate of the chosen ring's block, whether
    // peeled or left as core, so the difference shrinks on each pass.
    for (int r = ChooseMostConnectedFirstRing(m_rsToDesign_F - m_rsAssigned); r >= 0;
         r = ChooseMostConnectedFirstRing(m_rsToDesign_F - m_rsAssigned))
        RA_AnalyzeRingSystem(r);

    // All bonds of tough rings are withdrawn from the bonds to place, including those they share
    // with peeled rings. This waits until every system is analysed, since the candidate test above
    // reads m_bondsToPlace_F.
    if (!m_rsTough.IsEmpty())
        m_bondsToPlace_F -= m_ringInfo->GetBonds(m_rsTough);
}

// Gives the lowest-numbered candidate, or -1 when there is none. Candidates that touch a spiro
// atom of a ring already assigned take precedence, so the answer depends on m_rsAssigned being up
// to date.
int SDG::ChooseMostConnectedFirstRing(const vrSet& candidates) const
{
    if (candidates.IsEmpty())
        return -1;
    if (m_ringInfo->SpiroAtoms().IsEmpty())
        return candidates.NextMem(-1);
    const vrSet x = m_ringInfo->SpiroAtoms() & m_ringInfo->GetAtoms(m_rsAssigned);
    if (!x.IsEmpty()) {
        // Units follow spiro chains: a system joined to one analysed already comes next.
        const vrSet next = m_ringInfo->GetAtomsRings(x, vrRingInfo::kAnyAtom, vrRingInfo::kSSSR) & candidates;
        if (!next.IsEmpty())
            return next.NextMem(-1);
    }
    return candidates.NextMem(-1);
}

// Follows the ring atom by atom and compares the turn at each corner with the first one found. A
// convex outline turns one way throughout; a dent gives a corner of the other sign and ends the
// walk with true.
bool SDG::RingOutlineTurnsBothWays(int ring) const
{
    vrRingTransit walk(*m_mol, ring, kvrAtoms, qk::CW_None);
    const int n = walk.GetSize();
    const auto at = [this](int a) {
        const vrPoint3D& p = m_mol->GetAtom(a)->GetPos();
        return vrPoint2D(p.x, p.y);
    };
    vrPoint2D before;
    int reference = 0;
    // The first pass only yields an edge and the second sets the reference turn. The n passes
    // after that go once round the ring, so the corner where the walk closes is tested as well.
    for (int i = 1; i <= n + 2; ++i) {
        const vrPoint2D c = at(walk.GetCurrent());
        const vrPoint2D p = at(walk.GetPrevious());
        const vrPoint2D e(c.x - p.x, c.y - p.y);
        walk.Advance();
        if (i >= 2) {
            // The cross product of two successive edges gives the turn: (1,0) followed by (0,1)
            // gives 1, a left turn, while (0,1) followed by (1,0) gives -1, a right turn.
            const double t = before.x * e.y - before.y * e.x;
            // A straight corner has a product of zero and counts as a left turn.
            const int sign = t < 0 ? -1 : 1;
            if (i == 2)
                reference = sign;
            else if (sign != reference)
                return true;
        }
        before = e;
    }
    return false;
}

// Makes one drawing unit for the block that holds the ring. The steps are stored in the order of
// peeling, then the core, then the kept rings, so the peeled rings stand before the core in the
// lists.
void SDG::RA_AnalyzeRingSystem(int ring)
{
    if (m_rsAssigned.IsMem(ring))
        return;
    const int n = static_cast<int>(m_rdus.size());
    m_rdus.emplace_back();
    m_rsAssignedInSystem.EmptyAndResize(m_nRings);

    const int block = m_ringInfo->GetRingsRBlock(ring);
    m_rsSystemToDesign = m_ringInfo->GetRBlocksRings(block, vrRingInfo::kAllRings) & m_rsToDesign_F;

    // Caller-kept atoms in the block: its other rings that reach the atoms no candidate covers
    // join the unit (drawn as kept, as its last step), and they count as neighbours of the
    // candidates they share a bond with, so that the candidates peel off them.
    const vrSet blockAtoms = m_asFrozenOrig_W.IsEmpty() ? vrSet() : m_ringInfo->GetRBlocksAtoms(block);
    if (!m_asFrozenOrig_W.IsEmpty() && blockAtoms.Intersects(m_asFrozenOrig_W)) {
        const vrSet uncovered = blockAtoms - m_ringInfo->GetAtoms(m_rsSystemToDesign);
        const vrSet others = m_ringInfo->GetRBlocksRings(block, vrRingInfo::kSSSR) - m_rsToDesign_F;
        // A copy, because the loop below adds kept rings to m_rsSystemToDesign while the
        // candidates are still being walked.
        const vrSet candidates = m_rsSystemToDesign;
        for (int w = others.NextMem(-1); w >= 0; w = others.NextMem(w)) {
            if (!m_ringInfo->GetRing(w).atoms.Intersects(uncovered))
                continue;
            m_rsSystemToDesign.SetMem(w);
            for (int c = candidates.NextMem(-1); c >= 0; c = candidates.NextMem(c)) {
                if (!m_ringInfo->GetRing(c).bonds.Intersects(m_ringInfo->GetRing(w).bonds))
                    continue;
                auto entry = [this](int r) -> vrSet& {
                    auto it = m_ringNeighbors.find(r);
                    if (it == m_ringNeighbors.end())
                        it = m_ringNeighbors.emplace(r, vrSet(m_nRings)).first;
                    return it->second;
                };
                // The relation is entered both ways, as it is for ordinary neighbours.
                // PerceiveRing then counts the bonds shared with the kept ring as shared, and a
                // candidate whose only contact is a kept ring does not look isolated.
                entry(c).SetMem(w);
                entry(w).SetMem(c);
            }
        }
    }

    // Kept rings are in the system but not in m_rsToDesign_F. Taking them out here means they are
    // not peeled; m_rsOutsideCore carries them to the last step and into the central ring test.
    m_rsUnassigned = m_rsSystemToDesign & m_rsToDesign_F;
    m_asUnassigned = m_ringInfo->GetAtoms(m_rsUnassigned);
    m_bsUnassigned = m_ringInfo->GetBonds(m_rsUnassigned);
    mf_unassignedStale = false;
    m_rsOutsideCore = m_rsSystemToDesign - m_rsToDesign_F;
    // A step per ring at most, and one for the rings outside the core: room for them at once.
    RING_STRATEGY& unit = m_rdus.back();
    const size_t steps = static_cast<size_t>(m_rsSystemToDesign.Count()) + 1;
    unit.strategies.reserve(steps);
    unit.ringGroups.reserve(steps);

    // Without this mode bit no ring is peeled and the whole system falls through to the core step
    // below.
    if (m_mode & kSimpleRings)
        RA_InnerLoop(n);

    if (!m_rsUnassigned.IsEmpty()) {
        R_STRATEGY code = CORE_TOUGH;
        // The dynamic core is used only when existing coordinates count, that is, outside de novo
        // drawing. One ring outside BridgedRings whose outline turns both ways is enough to fall
        // back to the tough core; bridged rings are not tested.
        if ((m_mode & kRing_Dynamic) && !mf_deNovo_F) {
            code = CORE_DYNAMIC;
            const vrSet plain = m_rsUnassigned - m_ringInfo->BridgedRings();
            for (int r = plain.NextMem(-1); r >= 0; r = plain.NextMem(r))
                if (RingOutlineTurnsBothWays(r)) {
                    code = CORE_TOUGH;
                    break;
                }
        }
        RA_AssignRingStep(m_rsUnassigned, n, code);
    }
    // With the tough code the kept rings also enter m_rsTough, so their bonds are taken out of the
    // bonds to place once all systems are done.
    if (!m_rsOutsideCore.IsEmpty())
        RA_AssignRingStep(m_rsOutsideCore, n, CORE_TOUGH);
    if (TraceOn())
        RA_DumpRingDrawingUnit(n, false, false);
}

// Tells whether the rings can be drawn as plain polygons joined edge to edge. Two rings may share
// one bond, as in naphthalene. In norbornane the two five-membered rings have 5 + 5 memberships
// over 8 bonds, so they share 2 and the answer is false.
bool SDG::RA_IsSimpleRingSystem(bool checkContent, const vrSet& rings, const vrSet& atoms, const vrSet& bonds) const
{
    // The atoms and bonds are read only for this check; without it the answer rests on the rings
    // alone.
    if (checkContent) {
        if (atoms.Intersects(m_percep->atomsInTripleBonds))
            return false;
        if (!mf_ignoreStereoCoords_F && bonds.Intersects(m_bsRingTransDB_W))
            return false;
    }
    for (int a = rings.NextMem(-1); a >= 0; a = rings.NextMem(a))
        for (int b = rings.NextMem(a); b >= 0; b = rings.NextMem(b))
            if (m_ringInfo->GetRing(a).bonds.IntersectionSize(m_ringInfo->GetRing(b).bonds) > 1)
                return false;
    return true;
}

// Every ring leaves the unassigned set through here. The strategies and ringGroups lists grow
// together, so an index means the same step in both. The peeling data is not touched: after a peel
// the caller must run Reperceive itself.
void SDG::RA_AssignRingStep(const vrSet& group, int unit, R_STRATEGY code)
{
    RING_STRATEGY& rdu = m_rdus[static_cast<size_t>(unit)];
    rdu.strategies.push_back(code);
    // The unit's copy is read below: the caller may pass m_rsUnassigned itself.
    rdu.ringGroups.push_back(group);
    const vrSet& rings = rdu.ringGroups.back();
    m_rsAssigned += rings;
    m_rsAssignedInSystem += rings;
    // When the caller passed m_rsUnassigned, this empties it. For the kept rings it changes
    // nothing, as they were not in the set.
    m_rsUnassigned -= rings;
    // Few steps read the atoms and bonds left: gathering them after every peel would cost each
    // ring once per peel.
    mf_unassignedStale = true;
    if (code == CORE_TOUGH)
        m_rsTough += rings;
}

// Must be called before m_asUnassigned or m_bsUnassigned is read, since each assigned step leaves
// both out of date. Repeated calls cost nothing until the next step is assigned.
void SDG::RA_GatherUnassigned()
{
    if (!mf_unassignedStale)
        return;
    mf_unassignedStale = false;
    // Gathered in place (the unit's analysis filled both from the ring perception, at its sizes).
    m_asUnassigned.clear();
    m_bsUnassigned.clear();
    for (int r = m_rsUnassigned.NextMem(-1); r >= 0 && r < m_ringInfo->GetNumRings(); r = m_rsUnassigned.NextMem(r)) {
        const vrRingInfo::vrRing& left = m_ringInfo->GetRing(r);
        m_asUnassigned += left.atoms;
        m_bsUnassigned += left.bonds;
    }
}

// Peels one ring per pass until a single ring is left, which becomes the core here, or until no
// ring can be peeled. In the second case the rings stay in m_rsUnassigned and RA_AnalyzeRingSystem
// turns them into the core.
void SDG::RA_InnerLoop(int unit)
{
    // Most systems are one ring, which needs no peeling analysis: it is set up on first use.
    std::optional<RA_Peel> peeling;
    const int limit = LargeRingLimit();
    while (!m_rsUnassigned.IsEmpty()) {
        // The loop condition guarantees at least one unassigned ring, so a sum of 1 means that
        // ring stands alone. If a kept ring remains beside it, the sum is 2 and the last candidate
        // must still be peeled off it.
        if (m_rsUnassigned.Count() + m_rsOutsideCore.Count() == 1) {
            R_STRATEGY code = CORE_TOUGH;
            // De novo drawing accepts the polygon without looking at the content, so the atoms and
            // bonds are gathered only for the other case.
            if (!mf_deNovo_F)
                RA_GatherUnassigned();
            if (mf_deNovo_F || RA_IsSimpleRingSystem(true, m_rsUnassigned, m_asUnassigned, m_bsUnassigned))
                code = CORE_POLYGON;
            else if (m_mode & kRing_Dynamic)
                code = CORE_DYNAMIC;
            RA_AssignRingStep(m_rsUnassigned, unit, code);
            return;
        }
        if (!peeling) {
            peeling.emplace(*this);
            peeling->Perceive();
        }
        RA_Peel& peel = *peeling;
        if (m_mode & kComplexRings) {
            int r = peel.SuggestRingToPeel_Bridged();
            // A bridged ring above the size limit gives way only if some fused ring can go first;
            // otherwise it is peeled in spite of its size.
            if (r >= 0 && m_ringInfo->GetRing(r).Size() > limit && peel.SuggestRingToPeel_Fused() >= 0)
                r = -1;  // a fused ring is peeled instead
            if (r >= 0) {
                RA_AssignRingStep(vrMakeSet(r), unit, PEELED_BRIDGED);
                // Reperceive reads the unassigned and assigned sets, so it has to come after the
                // step has moved the ring. In the other order the peeled ring would still count as
                // a neighbour.
                peel.Reperceive(r);
                // Bridged peels count down the rings of the primary block. The set is filled at
                // the first such peel, before the ring is removed: a block of three goes to 2,
                // then to 1, and at 1 the primary block is given up by setting it to -1.
                if (m_primaryRBlock != -1 && m_primaryRBlock == m_ringInfo->GetRingsRBlock(r)) {
                    if (m_rsPrimaryRBlock.IsEmpty())
                        m_rsPrimaryRBlock =
                            m_ringInfo->GetRBlocksRings(m_primaryRBlock, vrRingInfo::kAllRings) & m_rsToDesign_F;
                    m_rsPrimaryRBlock.SetMem(r, false);
                    if (m_rsPrimaryRBlock.Count() <= 1) {
                        m_rsPrimaryRBlock.clear();
                        m_primaryRBlock = -1;
                    }
                }
                continue;
            }
        }
        const int r = peel.SuggestRingToPeel_Fused();
        // Points into the peeling data, so the bonds are those shared with rings still in play
        // when the ring was last perceived. No ring to peel gives a null pointer and ends the loop
        // below.
        const vrSet* shared = r >= 0 ? &peel.m_sharedBonds[static_cast<size_t>(r)] : nullptr;
        // The unnamed mode bit stops peeling at a ring shared on four or more bonds.
        if (shared && !((m_mode & kSdgRingAnalysisBit) && shared->Count() >= 4)) {
            R_STRATEGY code = PEELED_POLYGON;
            // Suppose the ring shares one bond with two other unassigned rings. Each of those adds
            // a bond at either end of the shared one, which makes 4 bonds around it, and the ring
            // is marked as bridged instead of as a polygon.
            if (m_ringInfo->MultiFusionBonds().Intersects(*shared)) {
                // Earlier peels may have left the bond set stale. The ring itself is still
                // unassigned at this point, which is why its own bonds are subtracted below.
                RA_GatherUnassigned();
                const vrSet around = (m_alf->Alpha_BB(*shared) - m_ringInfo->GetRing(r).bonds) & m_bsUnassigned;
                if (around.Count() >= 4)
                    code = PEELED_BRIDGED;
            }
            RA_AssignRingStep(vrMakeSet(r), unit, code);
            peel.Reperceive(r);
            continue;
        }
        // Nothing can be peeled: the rings left are the core.
        if (m_rsUnassigned.Count() == 1)
            throw sdgException(sdgException::kOtherError, "Faulty ring analysis");
        // Returning with rings still unassigned is the normal way to hand the core to the caller.
        return;
    }
}

// Judges a single ring through the ring perception. Peeling uses RA_CentralRings with the same set
// of rings, because it asks about many rings and can update that structure after each peel.
bool SDG::RA_IsCentralRing(int ring) const
{
    const vrSet inPlay = CentralRingContext(*this);
    return m_ringInfo->IsCentralRing(ring, &inPlay);
}

// True for a ring within the size limit that shares every bond with others, like the middle ring
// of coronene, provided no bridge bond is found at its atoms. A ring of -1 is accepted and gives
// false.
bool SDG::RD_IsRingFullyFused(int ring) const
{
    if (ring < 0)
        return false;
    const vrRingInfo::vrRing& r = m_ringInfo->GetRing(ring);
    if (r.Size() > LargeRingLimit() || !m_ringInfo->FusionBonds().Contains(r.bonds))
        return false;
    return !m_alf->Alpha_AB(r.atoms).Intersects(m_ringInfo->BridgeBonds());
}

std::string SDG::RingStrategyString(R_STRATEGY code)
{
    const qk::qkCodeNamesMap<long> names("Ring Strategy", kRingStrategyRows);
    return names.GetText(static_cast<long>(code));
}

void SDG::RA_DumpRingDrawingUnit(int unit, bool designed, bool withSpiro)
{
    const RING_STRATEGY& rdu = m_rdus[static_cast<size_t>(unit)];
    if (rdu.ringGroups.empty())
        return;
    const int firstRing = rdu.ringGroups.front().NextMem(-1);
    const int firstBond = firstRing >= 0 ? m_ringInfo->GetRing(firstRing).bonds.NextMem(-1) : -1;
    // The glob is found through the first bond of the first step's first ring; an empty group
    // passes -1.
    const int g = m_globs.GetGlobIndex(firstBond);
    if (designed)
        vrOut.Format("RDU#%2d designed. (Housed in Glob#%2d)\n", unit, g);
    else
        vrOut.Format("RDU#%2d assigned.\n", unit);
    for (size_t i = 0; i < rdu.strategies.size(); ++i) {
        const vrSet atoms = m_ringInfo->GetAtoms(rdu.ringGroups[i]);
        vrOut.Format("   Index%2d, strategy %14s; Rings = ", static_cast<int>(i),
                     RingStrategyString(rdu.strategies[i]).c_str());
        // The text is padded to 8 characters so that the atom lists line up in the trace.
        std::string rings = rdu.ringGroups[i].SetToText();
        if (rings.size() < 8)
            rings.append(8 - rings.size(), ' ');
        vrOut << rings.c_str() << "Atoms = " << atoms << "\n";
        if (!designed)
            continue;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
            const size_t ai = static_cast<size_t>(a);
            // With withSpiro set, DownloadSpiro runs for a spiro atom before its position and
            // angles are read, so this order matters to what is printed.
            if (withSpiro && m_ringInfo->SpiroAtoms().IsMem(a))
                m_spiros.DownloadSpiro(a, g);
            // The factor used below is 180 divided by pi: the angles are held in radians and
            // printed in whole degrees, so 1.5708 appears as 90.
            const double from = m_cfsV[ai].Start().Value();
            const double to = m_cfsV[ai].End().Value();
            vrOut.Format("     Atom %2d: VTmpl = (%5d,%5d); CFS_V=(%3d:%3d); h=%4X,%4X\n", a,
                         RoundHalfAway(m_vxy[ai].x), RoundHalfAway(m_vxy[ai].y),
                         RoundHalfAway(from * 57.29577951308232), RoundHalfAway(to * 57.29577951308232),
                         HashOfFloat(m_vxy[ai].x + m_vxy[ai].y), HashOfFloat(from + to));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Peeling

RA_Peel::RA_Peel(SDG& sdg)
    : m_sdg(&sdg)
    , m_ringInfo(sdg.m_ringInfo)
{
    // These vectors are indexed by ring number, with a slot for every ring of the molecule, so no
    // mapping is needed when rings drop out.
    const size_t n = static_cast<size_t>(sdg.m_nRings);
    m_sharedBonds.assign(n, vrSet(sdg.m_nBonds));
    m_bridgedNeighbours.assign(n, vrSet(sdg.m_nRings));
    m_rsSimple.EmptyAndResize(sdg.m_nRings);
    m_rsBridged.EmptyAndResize(sdg.m_nRings);
    const vrSet& unassigned = sdg.m_rsUnassigned;
    // Judged once, since it does not depend on which rings remain. With a single ring there is no
    // pair to compare, so only its triple bonds and the bonds in m_bsRingTransDB_W can rule it
    // out.
    for (int r = unassigned.NextMem(-1); r >= 0; r = unassigned.NextMem(r)) {
        const vrRingInfo::vrRing& ring = m_ringInfo->GetRing(r);
        if (sdg.RA_IsSimpleRingSystem(true, vrMakeSet(r), ring.atoms, ring.bonds))
            m_rsSimple.SetMem(r);
    }
}

void RA_Peel::Perceive()
{
    SDG& s = *m_sdg;
    const vrSet& unassigned = s.m_rsUnassigned;
    const int left = unassigned.Count();
    for (int a = unassigned.NextMem(-1); a >= 0; a = unassigned.NextMem(a))
        PerceiveRing(a, left);
    m_rsBridged &= unassigned;
}

// Finds what ring a shares with the rings still in play: the bonds of all neighbours are united,
// then cut down to its own. A neighbour with two or more bonds in common makes both rings bridged.
void RA_Peel::PerceiveRing(int a, int left)
{
    SDG& s = *m_sdg;
    const size_t ai = static_cast<size_t>(a);
    const vrSet& bondsA = m_ringInfo->GetRing(a).bonds;
    vrSet& shared = m_sharedBonds[ai];
    shared.clear();
    m_bridgedNeighbours[ai].clear();
    const auto it = s.m_ringNeighbors.find(a);
    if (it != s.m_ringNeighbors.end()) {
        // Only rings already assigned in this system are dropped. Kept rings stay among the
        // neighbours until their own step, so candidates can be peeled off them.
        const vrSet neighbours = it->second - s.m_rsAssignedInSystem;
        for (int c = neighbours.NextMem(-1); c >= 0; c = neighbours.NextMem(c)) {
            const vrSet& bondsC = m_ringInfo->GetRing(c).bonds;
            shared += bondsC;
            if (bondsA.IntersectionSize(bondsC) >= 2) {
                // A kept ring counts as a bridged neighbour but must not enter m_rsBridged,
                // because SuggestRingToPeel_Bridged takes its candidates from that set.
                if (s.m_rsToDesign_F.IsMem(a))
                    m_rsBridged.SetMem(a);
                if (s.m_rsToDesign_F.IsMem(c))
                    m_rsBridged.SetMem(c);
                m_bridgedNeighbours[ai].SetMem(c);
                m_bridgedNeighbours[static_cast<size_t>(c)].SetMem(a);
            }
        }
    }
    shared &= bondsA;
    // Rings of one system hang together, so a ring with no shared bond while two or more are
    // unassigned cannot be placed relative to the rest, and the analysis stops with an exception.
    if (shared.IsEmpty() && left >= 2)
        throw sdgException(sdgException::kOtherError, "Could not perceive ring to peel");
}

void RA_Peel::Reperceive(int peeled)
{
    // Only the neighbours of the peeled ring lose a ring in play; every other ring keeps what it
    // shares, and the neighbours in rising order meet the same failure first.
    SDG& s = *m_sdg;
    const vrSet& unassigned = s.m_rsUnassigned;
    const int left = unassigned.Count();
    const auto it = s.m_ringNeighbors.find(peeled);
    if (it != s.m_ringNeighbors.end()) {
        const vrSet touched = it->second & unassigned;
        for (int a = touched.NextMem(-1); a >= 0; a = touched.NextMem(a)) {
            // The mark is cleared first because PerceiveRing only sets it. A ring whose sole
            // bridged neighbour was the peeled one thus becomes available to fused peeling.
            m_rsBridged.SetMem(a, false);
            PerceiveRing(a, left);
        }
    }
    m_rsBridged &= unassigned;
    // Updates the central rings in place. Their ring set then matches the next context and
    // CentralRings need not build them again.
    m_central.Remove(peeled);
}

// Compares the stored ring set with the current one and builds anew on a difference, so a change
// of rings made without Remove is still noticed. The reference is good until the next build or
// removal.
const RA_CentralRings& RA_Peel::CentralRings()
{
    const vrSet context = CentralRingContext(*m_sdg);
    if (!m_central.IsBuilt() || !(m_central.Rings() == context))
        m_central.Build(*m_ringInfo, context);
    return m_central;
}

// Treats rings as nodes joined where they share a bond. A ring is central if the others fall into
// two or more pieces without it. That follows from the number of components and from the blocks,
// the largest groups that no single ring can split.
void RA_CentralRings::Build(const vrRingInfo& info, const vrSet& rings)
{
    m_built = true;
    const size_t n = static_cast<size_t>(info.GetNumRings());
    m_rings = rings;
    m_in.assign(n, 0);
    m_adjacent.assign(n, {});
    m_blocks.clear();
    m_blocksOf.assign(n, {});
    m_noBlock.EmptyAndResize(static_cast<int>(n));
    m_oneBlock.EmptyAndResize(static_cast<int>(n));
    m_moreBlocks.EmptyAndResize(static_cast<int>(n));
    m_order.assign(n, -1);
    m_low.assign(n, 0);
    m_edge.assign(n, 0);
    m_parent.assign(n, -1);
    m_mark.assign(n, 0);
    std::vector<int> members;
    int maxBond = -1;
    for (int r = rings.NextMem(-1); r >= 0 && r < info.GetNumRings(); r = rings.NextMem(r)) {
        members.push_back(r);
        m_in[static_cast<size_t>(r)] = 1;
        maxBond = std::max(maxBond, info.GetRing(r).bonds.LastMem());
    }
    m_count = static_cast<int>(members.size());
    // With fewer than three rings none is central, and removals only lower the count: the
    // blocks are never asked for.
    if (m_count < 3) {
        // Only the count matters here, as both queries return early below three rings.
        m_components = m_count;
        return;
    }
    std::vector<std::vector<int>> holding(static_cast<size_t>(maxBond + 1));
    for (int r : members) {
        const vrSet& bonds = info.GetRing(r).bonds;
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
            holding[static_cast<size_t>(b)].push_back(r);
    }
    for (int r : members) {
        // A neighbour sharing several bonds is met once per bond. The duplicates must go, because
        // FindBlocks expects each neighbour to appear once.
        std::vector<int>& adjacent = m_adjacent[static_cast<size_t>(r)];
        const vrSet& bonds = info.GetRing(r).bonds;
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
            for (int q : holding[static_cast<size_t>(b)])
                if (q != r)
                    adjacent.push_back(q);
        std::sort(adjacent.begin(), adjacent.end());
        adjacent.erase(std::unique(adjacent.begin(), adjacent.end()), adjacent.end());
    }
    // Components: rings with no neighbour count alone, the others by their blocks' union.
    std::vector<int> root(n);
    for (size_t r = 0; r < n; ++r)
        root[r] = static_cast<int>(r);
    // Each step also points a ring at its grandparent, which keeps later searches short.
    const auto find = [&root](int r) {
        while (root[static_cast<size_t>(r)] != r)
            r = root[static_cast<size_t>(r)] = root[static_cast<size_t>(root[static_cast<size_t>(r)])];
        return r;
    };
    // Starts with every ring on its own and drops by one per successful union: three rings in a
    // row give 3 - 2 = 1 component.
    m_components = m_count;
    for (int r : members)
        for (int q : m_adjacent[static_cast<size_t>(r)]) {
            const int a = find(r), b = find(q);
            if (a != b) {
                root[static_cast<size_t>(a)] = b;
                --m_components;
            }
        }
    FindBlocks(members);
    for (int r : members)
        Classify(r);
}

// Puts the ring into exactly one of the three sets, or into none once it is out of play. It has to
// run again whenever m_in or the ring's list of blocks changes.
void RA_CentralRings::Classify(int ring)
{
    const size_t v = static_cast<size_t>(ring);
    const size_t blocks = m_in[v] ? m_blocksOf[v].size() : 0;
    m_noBlock.SetMem(ring, m_in[v] && blocks == 0);
    m_oneBlock.SetMem(ring, m_in[v] && blocks == 1);
    m_moreBlocks.SetMem(ring, m_in[v] && blocks >= 2);
}

// Three rings in a row form one component and two blocks. The middle ring is in both, so 1 - 1 + 2
// = 2 and it is central; an end ring gives 1 - 1 + 1 = 1 and is not.
vrSet RA_CentralRings::Central() const
{
    // As IsCentral: a ring in one block counts as one piece, in more as two.
    vrSet central(m_oneBlock.Size());
    if (m_count < 3)
        return central;
    for (const auto& [set, pieces] :
         {std::pair<const vrSet*, int>{&m_noBlock, 0}, {&m_oneBlock, 1}, {&m_moreBlocks, 2}})
        if (m_components - 1 + pieces >= 2)
            central += *set;
    return central;
}

// The same count as in Central, for one ring. Rings out of range or out of play give false.
bool RA_CentralRings::IsCentral(int ring) const
{
    if (m_count < 3 || ring < 0 || static_cast<size_t>(ring) >= m_in.size() || !m_in[static_cast<size_t>(ring)])
        return false;
    const size_t blocks = m_blocksOf[static_cast<size_t>(ring)].size();
    const int pieces = blocks == 0 ? 0 : blocks == 1 ? 1 : 2;
    return m_components - 1 + pieces >= 2;
}

// Takes one ring out without a full rebuild: only the blocks that held it are searched again, and
// rings elsewhere keep their classification. Unknown or already removed rings are ignored.
void RA_CentralRings::Remove(int ring)
{
    if (!m_built || ring < 0 || static_cast<size_t>(ring) >= m_in.size() || !m_in[static_cast<size_t>(ring)])
        return;
    const size_t v = static_cast<size_t>(ring);
    m_in[v] = 0;
    m_rings.SetMem(ring, false);
    --m_count;
    // The ring's place in its component is taken by one piece per block it was in.
    const std::vector<int> blocks = m_blocksOf[v];
    // Removing the middle of three rings in a row gives 1 + 2 - 1 = 2 components. A ring in one
    // block leaves the number unchanged, and a ring without neighbours lowers it by one.
    m_components += static_cast<int>(blocks.size()) - 1;
    m_blocksOf[v].clear();
    for (int id : blocks) {
        std::vector<int> members;
        // The block is emptied but its slot stays, so the other block numbers remain valid. The
        // members are moved to a local list because FindBlocks may enlarge m_blocks.
        members.swap(m_blocks[static_cast<size_t>(id)]);
        for (int u : members) {
            std::vector<int>& of = m_blocksOf[static_cast<size_t>(u)];
            of.erase(std::remove(of.begin(), of.end(), id), of.end());
        }
        // Two blocks share a ring at most, so the block's own rings carry all its edges.
        members.erase(std::remove(members.begin(), members.end(), ring), members.end());
        // What is left of a block can split. Four rings in a cycle form one block; without one of
        // them the other three form a row with two blocks, and the middle one becomes central.
        FindBlocks(members);
        for (int u : members)
            Classify(u);
    }
    // The ring is no longer in play, so this clears it from all three sets.
    Classify(ring);
}

// A depth-first search for blocks, with its own stack in place of recursion. It stays within the
// given rings and appends to m_blocks and m_blocksOf, so the caller must first remove the old
// entries of these rings.
void RA_CentralRings::FindBlocks(const std::vector<int>& rings)
{
    for (int r : rings) {
        m_mark[static_cast<size_t>(r)] = 1;
        m_order[static_cast<size_t>(r)] = -1;
    }
    const auto inWalk = [this](int r) { return m_mark[static_cast<size_t>(r)] && m_in[static_cast<size_t>(r)]; };
    int visited = 0;
    std::vector<int> path, held;
    for (int start : rings) {
        if (!inWalk(start) || m_order[static_cast<size_t>(start)] >= 0)
            continue;
        path.assign(1, start);
        held.assign(1, start);
        m_order[static_cast<size_t>(start)] = m_low[static_cast<size_t>(start)] = visited++;
        m_edge[static_cast<size_t>(start)] = 0;
        m_parent[static_cast<size_t>(start)] = -1;
        while (!path.empty()) {
            const int v = path.back();
            const size_t vi = static_cast<size_t>(v);
            const std::vector<int>& adjacent = m_adjacent[vi];
            // m_edge remembers the next neighbour to try, so a ring resumes where it stopped when
            // the walk comes back to it.
            if (m_edge[vi] < static_cast<int>(adjacent.size())) {
                const int w = adjacent[static_cast<size_t>(m_edge[vi]++)];
                const size_t wi = static_cast<size_t>(w);
                if (!inWalk(w) || w == m_parent[vi])
                    continue;
                // A neighbour already visited closes a cycle, so this ring can reach back to that
                // neighbour's place in the order.
                if (m_order[wi] >= 0) {
                    m_low[vi] = std::min(m_low[vi], m_order[wi]);
                    continue;
                }
                m_order[wi] = m_low[wi] = visited++;
                m_edge[wi] = 0;
                m_parent[wi] = v;
                path.push_back(w);
                held.push_back(w);
                continue;
            }
            path.pop_back();
            const int p = m_parent[vi];
            if (p < 0)
                continue;
            const size_t pi = static_cast<size_t>(p);
            m_low[pi] = std::min(m_low[pi], m_low[vi]);
            // Nothing below v reaches past p, so p separates it from the rest. In a row A, B, C
            // numbered 0, 1, 2, ring C ends with low 2, at least B's 1, which gives the block C,
            // B; then B with low 1 against 0 gives B, A.
            if (m_low[vi] >= m_order[pi]) {
                // The rings held since v, and p, form a block.
                const int id = static_cast<int>(m_blocks.size());
                std::vector<int> block;
                for (int u = -1; u != v;) {
                    u = held.back();
                    held.pop_back();
                    block.push_back(u);
                }
                // Ring p is added without being taken off the held list, because it can belong to
                // further blocks. That is how a ring comes to be in two.
                block.push_back(p);
                for (int u : block)
                    m_blocksOf[static_cast<size_t>(u)].push_back(id);
                m_blocks.push_back(std::move(block));
            }
        }
    }
    // The marks are left at zero so that the next search, over other rings, does not stray into
    // these.
    for (int r : rings)
        m_mark[static_cast<size_t>(r)] = 0;
}

// Picks the best rated ring that shares at most one bond with each neighbour in play and is not
// central, or -1. Both the shared bonds and the bridged marks must be current, so Perceive or
// Reperceive has to come first.
int RA_Peel::SuggestRingToPeel_Fused()
{
    const SDG& s = *m_sdg;
    const bool anyBridgedLeft = s.m_rsUnassigned.Intersects(m_ringInfo->BridgedRings());
    const vrSet inPlay = RingsInPlay(s);
    // Every candidate is judged against the same rings: one pass finds the central ones.
    const RA_CentralRings& central = CentralRings();
    // The central rings leave the candidates at once: in a long fused row they are nearly all.
    const vrSet candidates = s.m_rsUnassigned - central.Central();
    bool haveBest = false;
    FusionPeelRater best(*s.m_mol, *m_ringInfo, -1);
    for (int m = candidates.NextMem(-1); m >= 0; m = candidates.NextMem(m)) {
        const vrRingInfo::vrRing& ring = m_ringInfo->GetRing(m);
        // Outside de novo drawing a ring must also have passed the simple test of the constructor.
        if ((!s.mf_deNovo_F && !m_rsSimple.IsMem(m)) || m_rsBridged.IsMem(m))
            continue;
        if ((s.m_mode & kPreserveZigZags) && !(s.m_mode & kRing_Dynamic) && ring.Size() > 10)
            continue;
        if (PerspectiveBlocks(s, ring.atoms))
            continue;
        FusionPeelRater f(*s.m_mol, *m_ringInfo, m);
        f.m_nSharedBonds = m_sharedBonds[static_cast<size_t>(m)].Count();
        // The neighbours of the ring atoms include the ring atoms themselves, so subtracting the
        // size leaves the atoms attached from outside.
        if (m_ringInfo->AllBridgedRings().IsMem(m) && !m_ringInfo->BridgedRings().IsMem(m))
            f.m_exoNeighbours = s.m_alf->Alpha_AA(ring.atoms).Count() - f.m_size;
        if (anyBridgedLeft) {
            for (int a = ring.atoms.NextMem(-1); a >= 0; a = ring.atoms.NextMem(a))
                if (s.m_adj->GetAtchs(a).Count() >= 3)
                    ++f.m_branchAtoms;
        }
        // With mf_polygonsOnly, size decides before the rating does: a six-membered ring cannot
        // replace a best ring of another size, whatever the two ratings are.
        if (s.mf_polygonsOnly && haveBest) {
            if (f.m_size == 6 && best.m_size != 6)
                continue;
            if (f.m_size != 6 && best.m_size == 6) {
                best = f;  // a non-six-membered ring goes before any six-membered one
                continue;
            }
        }
        // Counts multiple bonds, other than delocalised ones, that no other ring in play holds.
        // Each costs the ring 1000 in its rating.
        for (int e = ring.bonds.NextMem(-1); e >= 0; e = ring.bonds.NextMem(e))
            if (s.m_percep->nonSingleBonds.IsMem(e) && s.m_mol->GetBond(e)->GetCode() != vrBondCodes::Deloc &&
                CandidatesHolding(s, inPlay, e) == 1)
                ++f.m_freeMultipleBonds;
        // The comparison is strict, so the lower-numbered ring wins a tie.
        if (!haveBest || f.Rating() > best.Rating()) {
            best = f;
            haveBest = true;
        }
    }
    return haveBest ? best.m_ring : -1;
}

// Rates the rings marked as bridged first. Only if none of them qualifies does it look for a ring
// attached to a bridged system by one bond. The result is -1 if neither search succeeds.
int RA_Peel::SuggestRingToPeel_Bridged()
{
    const SDG& s = *m_sdg;
    const vrSet inPlay = RingsInPlay(s);
    std::vector<int> holding;
    bool haveBest = false;
    BridgePeelRater best(s, -1);
    for (int m = m_rsBridged.NextMem(-1); m >= 0; m = m_rsBridged.NextMem(m)) {
        const vrRingInfo::vrRing& ring = m_ringInfo->GetRing(m);
        if ((!s.mf_deNovo_F && !m_rsSimple.IsMem(m)) || CentralRings().IsCentral(m))
            continue;
        if ((s.m_mode & kPreserveZigZags) && !(s.m_mode & kRing_Dynamic) && ring.Size() > 10)
            continue;
        if (PerspectiveBlocks(s, ring.atoms))
            continue;
        BridgePeelRater r(s, m);
        r.mf_simple = m_rsSimple.IsMem(m);
        // A neighbour with a single bridged neighbour has only this ring, as the relation is
        // mutual. Peeling this ring would therefore end that neighbour's bridging.
        const vrSet& neighbours = m_bridgedNeighbours[static_cast<size_t>(m)];
        for (int j = neighbours.NextMem(-1); j >= 0; j = neighbours.NextMem(j))
            if (m_bridgedNeighbours[static_cast<size_t>(j)].Count() == 1)
                ++r.m_loneBridgedNeighbours;
        if (holding.empty()) {
            // Every bond of every candidate is asked for: count the holders of all bonds once.
            holding.assign(static_cast<size_t>(s.m_nBonds), 0);
            for (int q = inPlay.NextMem(-1); q >= 0; q = inPlay.NextMem(q)) {
                const vrSet& bonds = m_ringInfo->GetRing(q).bonds;
                for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
                    ++holding[static_cast<size_t>(b)];
            }
        }
        for (int e = ring.bonds.NextMem(-1); e >= 0; e = ring.bonds.NextMem(e)) {
            const int holders = holding[static_cast<size_t>(e)];
            if (holders == 1) {
                ++r.m_freeBonds;
                if (s.m_percep->nonSingleBonds.IsMem(e))
                    ++r.m_freeMultipleBonds;
            }
            // A bond held by this ring alone adds nothing, and one held by three rings adds 2.
            r.m_sharedExcess += holders - 1;
        }
        if (!haveBest || best.Rating() < r.Rating()) {
            best = r;
            haveBest = true;
        }
    }
    if (haveBest)
        return best.m_ring;
    if (m_ringInfo->AllBridgedRings().IsEmpty())
        return -1;

    // Rings hanging on one bond of the rest of a bridged system.
    const vrSet c = s.m_rsSystemToDesign - s.m_rsAssignedInSystem;
    const vrSet systemRings = m_ringInfo->AllBridgedRings() & c;
    for (int k = systemRings.NextMem(-1); k >= 0; k = systemRings.NextMem(k)) {
        vrSet o = c;
        o.SetMem(k, false);
        const vrRingInfo::vrRing& ring = m_ringInfo->GetRing(k);
        // The ring must share exactly one bond with all the other rings in play taken together.
        const vrSet common = ring.bonds & m_ringInfo->GetBonds(o);
        if (common.Count() != 1)
            continue;
        const int b = common.NextMem(-1);
        bool ok = false;
        // First ground for acceptance: the ring is not bridged itself, at least three other bonds
        // of the remaining rings meet the shared bond, and two or more rings of the same size hold
        // that bond.
        if (!m_ringInfo->BridgedRings().IsMem(k)) {
            vrSet around = s.m_alf->Alpha_BB(vrMakeSet(b)) & m_ringInfo->GetBonds(o);
            around.SetMem(b, false);
            if (around.Count() >= 3) {
                int same = 0;
                for (int u = o.NextMem(-1); u >= 0; u = o.NextMem(u))
                    if (m_ringInfo->GetRing(u).bonds.IsMem(b) && m_ringInfo->GetRing(u).Size() == ring.Size())
                        ++same;
                ok = same > 1;
            }
        }
        // Second ground: a six-membered ring is accepted if at least two other six-membered rings
        // touch either end of the shared bond.
        if (!ok && ring.Size() == 6) {
            const vrSet& ends = s.m_alf->AtomsOfBonds()[b];
            const vrSet around = m_ringInfo->GetAtomsRings(ends, vrRingInfo::kAnyAtom, vrRingInfo::kSSSR) & o;
            int six = 0;
            for (int u = around.NextMem(-1); u >= 0; u = around.NextMem(u))
                if (m_ringInfo->GetRing(u).Size() == 6)
                    ++six;
            ok = six >= 2;
        }
        if (!ok)
            continue;
        // No neighbour or bond counts are filled in on this path, so the rating rests on what the
        // constructor works out.
        BridgePeelRater r(s, k);
        if (!haveBest || best.Rating() < r.Rating()) {
            best = r;
            haveBest = true;
        }
    }
    if (!haveBest)
        return -1;
    // The ring found is given back only if another ring in play has the same number of bonds;
    // otherwise nothing is suggested.
    const int bestBonds = m_ringInfo->GetRing(best.m_ring).bonds.Count();
    for (int r = c.NextMem(-1); r >= 0; r = c.NextMem(r))
        if (r != best.m_ring && m_ringInfo->GetRing(r).bonds.Count() == bestBonds)
            return best.m_ring;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Ratings

FusionPeelRater::FusionPeelRater(const vrMolecule&, const vrRingInfo& rings, int ring)
    : m_ring(ring)
{
    // A ring of -1 makes a placeholder for the best ring before any has been rated, so no ring
    // data may be read for it.
    if (ring < 0)
        return;
    const vrRingInfo::vrRing& r = rings.GetRing(ring);
    m_size = r.Size();
    mf_inBridgedSystem = rings.AllBridgedRings().IsMem(ring) && !rings.BridgedRings().IsMem(ring) ? 1 : 0;
    mf_fullyFused = m_size >= 4 && m_size <= 8 && rings.FusionBonds().Contains(r.bonds);
    // A three-membered ring is set apart when it shares a bond with another three-membered ring;
    // one match is enough to end the search.
    if (m_size == 3) {
        const vrSet fused = r.bonds & rings.FusionBonds();
        const vrSet threes = rings.RingsOfSize(3, vrRingInfo::kSSSR);
        for (int t = threes.NextMem(-1); t >= 0 && !mf_fusedThree; t = threes.NextMem(t))
            if (t != ring && rings.GetRing(t).bonds.Intersects(fused))
                mf_fusedThree = true;
    }
}

// Higher means peeled earlier. With one shared bond and no other counts, a five-membered ring gets
// 5 - 100 = -95 and a six-membered one 6 - 100000 - 100 = -100094, so the five-membered ring goes
// first. Large, fully fused and paired three-membered rings start near -200000 and come last.
int FusionPeelRater::Rating() const
{
    const int s = m_size;
    const int c = m_nSharedBonds;
    int base = 0;
    if (mf_fusedThree)
        base = s - 200000;
    else if (s <= 4)
        base = mf_inBridgedSystem ? 20 - s : -s;
    else if (s >= 9 || mf_fullyFused)
        base = s - 200000;
    else
        base = s == 6 ? s - 100000 : s;
    int rating = base;
    // Fewer than two bonds of the ring are unshared, for example a six-membered ring with five
    // shared bonds.
    if (s - c < 2)
        rating -= 1000;
    rating -= 100 * (c + m_exoNeighbours);
    if (m_branchAtoms == 2)
        rating += 100;
    rating -= 1000 * m_freeMultipleBonds;
    return rating;
}

BridgePeelRater::BridgePeelRater(const SDG& sdg, int ring)
    : m_ring(ring)
{
    if (ring < 0)
        return;
    const vrRingInfo& rings = *sdg.m_ringInfo;
    const vrRingInfo::vrRing& r = rings.GetRing(ring);
    m_size = r.Size();
    m_fusionBonds = r.bonds.IntersectionSize(rings.FusionBonds());
    // Where bridge and fusion bonds together make up the whole ring, the fusion bonds are not held
    // against it, except in a six-membered ring.
    if (m_size != 6 && r.bonds.IntersectionSize(rings.BridgeBonds()) + m_fusionBonds == m_size)
        m_fusionBonds = 0;
    mf_largestBridged = sdg.m_largestBridgedRing[static_cast<size_t>(ring)];
    long sum = 0;
    for (int a = r.atoms.NextMem(-1); a >= 0; a = r.atoms.NextMem(a)) {
        // Two attachments are the ring's own, so an atom with three adds 1.
        m_branching += sdg.m_adj->GetAtchs(a).Count() - 2;
        sum += sdg.PriorityOf(a);
    }
    // Ten times the mean priority, cut to a whole number: six atoms with a sum of 20 give 200 / 6
    // = 33. The factor keeps one decimal of the mean.
    m_priority = m_size > 0 ? static_cast<int>(10 * sum / m_size) : 0;
}

// The weights put lone neighbours first. One such neighbour, no fusion bonds, some free bonds, a
// shared excess of 2, size 5, branching 2 and the simple flag give 1000000 + 200000 - 50000 - 2000
// + 100000 = 1248000, before priority and free multiple bonds.
int BridgePeelRater::Rating() const
{
    const int s = m_size;
    int v = 1000000 * (m_loneBridgedNeighbours - m_fusionBonds) + (m_freeBonds > 0 ? 100000 * m_sharedExcess : 0) -
        10000 * s - 1000 * m_branching - 100 * m_freeMultipleBonds + m_priority + (mf_simple ? 100000 : 0);
    // A largest bridged ring is pushed behind the others unless it has 7 to 12 atoms and a lone
    // neighbour. A seven-membered one without such a neighbour loses 50000000, a six-membered one
    // 100000000, and from eight atoms on 200000000.
    if (mf_largestBridged && !(s >= 7 && s <= 12 && m_loneBridgedNeighbours != 0))
        v -= s >= 8 ? 200000000 : (s == 6 ? 100000000 : 50000000);
    return v;
}

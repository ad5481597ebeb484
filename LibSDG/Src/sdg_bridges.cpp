// Bridges: a ring whose missing atoms span two drawn atoms that are not the ends of one shared
// bond. The side of the drawn rings the bridge goes to, how far it bulges and how it turns are
// searched with trial placements rated by their crowding; bridges over a hub bond (three
// bridges on two atoms) are drawn with the bridgeheads pulled one bond apart.

#include "sdg.h"
#include "sdgBridges.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrRingAlign.h"
#include "vrRingInfo.h"
#include "vrRingTransit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kBridgesPi = std::numbers::pi;
constexpr double kBridgesDeg = kBridgesPi / 180.0;

vrPoint2D Apply(const vrMatrix2D& m, const vrPoint2D& p)
{
    double x = 0.0;
    double y = 0.0;
    vrMatrixApply(m, p.x, p.y, x, y);
    return vrPoint2D(x, y);
}

// Rotates about the midpoint of p1 and p2. The steps must stay in this order: midpoint to the
// origin, turn, then back. For (0,0) and (2,0) the pivot is (1,0). A zero angle returns the matrix
// as constructed.
vrMatrix2D RotationAbout(const vrPoint2D& p1, const vrPoint2D& p2, double angle)
{
    vrMatrix2D t;
    if (angle != 0.0) {
        const double mx = (p1.x + p2.x) / 2.0;
        const double my = (p1.y + p2.y) / 2.0;
        vrMatrixTranslate(t, -mx, -my);
        vrMatrixRotate(t, angle);
        vrMatrixTranslate(t, mx, my);
    }
    return t;
}

// Rounds halves away from zero on both sides, so 2.5 gives 3 and -2.5 gives -3. A bare floor(x +
// 0.5) would turn -2.5 into -2.
double BridgesRoundHalfAway(double x) { return x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

// Twice the signed area of the triangle o, a, b. With o=(0,0), a=(1,0) and b=(0,1) it is 1;
// mirroring b to (0,-1) gives -1. The sign therefore tells which side of the line o-a the point b
// is on.
double Cross(const vrPoint2D& o, const vrPoint2D& a, const vrPoint2D& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

struct SideStats {
    int count = 0;
    vrPoint2D centroid;
    // Number of counted atoms that are fusion atoms.
    int fusion = 0;
    // Sum of (attachments - 2) over the counted atoms, so a plain chain or ring atom adds 0 and
    // one with a single substituent adds 1.
    int excessDegree = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Trial placements

RD_BridgeCongestionEnvironment::RD_BridgeCongestionEnvironment(SDG& sdg, int ring, vrRingTransit& walk, int a1, int a2,
                                                               const vrSet& bridge, const vrSet& context,
                                                               double bondLength, double rotation,
                                                               const std::vector<vrPoint2D>* outline, double turn)
    : m_ring(ring)
    , m_walk(&walk)
    , m_p1(sdg.GetVXY(a1))
    , m_p2(sdg.GetVXY(a2))
    , m_points(static_cast<size_t>(sdg.m_ringInfo->GetRing(ring).Size()))
    , m_k(bridge.Count() + 2)
    , m_bondLength(bondLength)
    , m_bridge(&bridge)
    , m_context(context)
    , m_a1(a1)
    , m_a2(a2)
    , m_trial(static_cast<size_t>(sdg.m_nAtoms))
    , m_transform(RotationAbout(m_p1, m_p2, rotation))
    , m_sdg(&sdg)
{
    // The outline is stored before rotation, so a polygon computed for one bond length can serve
    // several rotation angles; its turn value has to come with it.
    if (outline) {
        m_points = *outline;
        m_turn = turn;
    } else {
        sdg.RD_OpenPolygon(m_p1, m_p2, m_k, bondLength, qk::CW_CounterClockwise, m_points, &m_turn, nullptr, ring, m_k,
                           a1, 0);
    }
    // The loop below indexes up to m_k - 1, so a shorter outline is padded first.
    if (m_points.size() < static_cast<size_t>(m_k))
        m_points.resize(static_cast<size_t>(m_k));
    // The walk has to run from a2 through the bridge towards a1. A caller that exchanges the
    // bridgeheads must therefore also reverse the walk, or the points land on the wrong atoms.
    // Points 0 and 1 are skipped as the places of the bridgeheads, and the shared walk is left on
    // the last bridge atom.
    walk.MoveTo(a2);
    for (int j = 2; j < m_k; ++j) {
        walk.Advance();
        m_trial[static_cast<size_t>(walk.GetCurrent())] = Apply(m_transform, m_points[static_cast<size_t>(j)]);
    }
    // Bridgeheads get their trial coordinates here, as members of the context, and are not rotated
    // with the bridge.
    for (int a = context.NextMem(-1); a >= 0; a = context.NextMem(a))
        m_trial[static_cast<size_t>(a)] = sdg.GetVXY(a);
}

// Splits the bonds into those the bridge brings, including its links to a1 and a2, and those
// already within the context. Subtracting the context keeps a direct a1-a2 bond out of the bridge
// set, so no bond is rated against itself. The result depends on atoms and not on coordinates, so
// one pair of sets serves many trials.
void RD_BridgeCongestionEnvironment::CongestionBonds(vrSet& bridgeBonds, vrSet& contextBonds) const
{
    const vrAdj& adj = *m_sdg->m_adj;
    contextBonds = adj.JoiningBonds(m_context);
    vrSet bridgeAtoms = *m_bridge;
    bridgeAtoms.Resize(m_sdg->m_nAtoms);
    bridgeAtoms.SetMem(m_a1);
    bridgeAtoms.SetMem(m_a2);
    bridgeBonds = adj.JoiningBonds(bridgeAtoms) - contextBonds;
}

double RD_BridgeCongestionEnvironment::ComputeCongestion(int& overlaps)
{
    vrSet bridgeBonds;
    vrSet contextBonds;
    CongestionBonds(bridgeBonds, contextBonds);
    return ComputeCongestion(overlaps, bridgeBonds, contextBonds);
}

// Stores the congestion and the overlap count in the object as well as returning them; IsCongested
// reads the stored values, so this has to run first.
double RD_BridgeCongestionEnvironment::ComputeCongestion(int& overlaps, const vrSet& bridgeBonds,
                                                         const vrSet& contextBonds)
{
    m_overlaps = 0;
    m_congestion = m_sdg->Potential_BB(bridgeBonds, m_trial, contextBonds, m_trial, 3.0, m_overlaps, nullptr, true);
    overlaps = m_overlaps;
    return m_congestion;
}

// Compares the angles that the drawn ring bonds make with the a1-a2 line at both bridgeheads. They
// count as equal when they differ by less than 2 degrees (0.0349 rad). Directly bonded bridgeheads
// are taken as symmetric without measuring.
bool RD_BridgeCongestionEnvironment::IsSymmetric() const
{
    if (m_sdg->m_adj->FindBond(m_a1, m_a2) >= 0)
        return true;
    // The walk is shared with the caller, so its position is saved and put back. As the bridge
    // follows a2, the atom after a1 and the one before a2 are on the other, drawn part of the
    // ring.
    const int saved = m_walk->GetCurrent();
    m_walk->MoveTo(m_a1);
    const int c1 = m_walk->GetNext();
    m_walk->MoveTo(m_a2);
    const int c2 = m_walk->GetPrevious();
    m_walk->MoveTo(saved);
    const double alpha = vrSector::Separation(m_sdg->AtoA_AngleV(c1, m_a1), m_sdg->AtoA_AngleV(m_a1, m_a2));
    const double beta = vrSector::Separation(m_sdg->AtoA_AngleV(m_a2, m_a1), m_sdg->AtoA_AngleV(c2, m_a2));
    return vrSector::Separation(alpha, beta) < 0.03490658503988659;
}

bool RD_BridgeCongestionEnvironment::IsCongested() const
{
    // A NaN congestion also fails this test and counts as not congested.
    if (!(m_congestion > 20.0))
        return false;
    // A long bridge (m_k of 7 or more) in a ring above the large ring limit needs a real overlap
    // to count; a high rating alone is enough for the others.
    return m_k < 7 || m_sdg->m_ringInfo->GetRing(m_ring).Size() <= m_sdg->LargeRingLimit() || m_overlaps > 0;
}

// ---------------------------------------------------------------------------------------------
// Peeled bridges

bool SDG::RD_AttachPeeledBridge(int ring, bool tryTrypticene)
{
    const vrRingInfo::vrRing& r = m_ringInfo->GetRing(ring);
    const int n = r.Size();
    const double d = m_bndLen_F;
    const int limit = LargeRingLimit();
    const vrSet todo = r.atoms - m_asDesignedRDU;
    // Bridgeheads are the drawn ring atoms next to an undrawn ring atom. In a six-membered ring
    // with atoms 1-4 drawn and 5, 6 undrawn they are 1 and 4.
    vrSet junction(m_nAtoms);
    const vrSet drawnInRing = r.atoms & m_asDesignedRDU;
    for (int a = drawnInRing.NextMem(-1); a >= 0; a = drawnInRing.NextMem(a))
        if (m_alf->AtomsOfAtoms()[a].Intersects(todo))
            junction.SetMem(a);
    if (junction.Count() < 2)
        throw sdgException(sdgException::kPreemptiveBailout, "RD_AttachPeeledBridge");
    // More than two bridgeheads means the undrawn atoms form several gaps; nothing has been placed
    // when this returns.
    if (junction.Count() > 2)
        return false;

    int a1 = junction.NextMem(-1);
    int a2 = junction.NextMem(a1);
    vrRingTransit walk(*m_mol, ring, kvrAtoms, qk::CW_CounterClockwise);
    walk.MoveTo(a1);
    // Sets the rule the rest relies on: stepping on from a2 enters the bridge and ends at a1. If
    // the atom before a1 is drawn, the bridge follows a1 instead, so the names are exchanged.
    if (m_asDesignedRDU.IsMem(walk.GetPrevious()))
        std::swap(a1, a2);

    // The drawn path between the bridgeheads that the bridge spans.
    const auto drawnNeighbours = [&](int a) { return m_alf->AtomsOfAtoms()[a] & m_asDesignedRDU; };
    // Blocks a1's neighbours in this ring, so that the path leaves a1 through another drawn ring
    // and does not simply follow this one.
    vrSet avoid = (m_alf->AtomsOfAtoms()[a1] & r.atoms);
    avoid.Resize(m_nAtoms);
    avoid.SetMem(a1, false);
    std::vector<int> path;
    if (m_adj->FindBond(a1, a2) < 0) {
        // A bridgehead with a single drawn neighbour may have no way out except along the ring, so
        // the block is lifted.
        if (drawnNeighbours(a1).Count() == 1 || drawnNeighbours(a2).Count() == 1)
            avoid.EmptyAndResize(m_nAtoms);
        avoid.SetMem(a2, false);
        m_adj->FindPath_AA(a1, a2, path, &avoid);
    } else {
        // With bonded bridgeheads the shortest path would be the bond itself. The search therefore
        // starts one atom further out, at the other drawn neighbour of a1 or else of a2, and the
        // bridgehead is added back at the end. If a1 has drawn neighbours a2 and 7, the search
        // runs from 7 to a2 and the path becomes a1, 7, ..., a2.
        int g = a1;
        int f = a2;
        const vrSet n1 = drawnNeighbours(a1);
        const vrSet n2 = drawnNeighbours(a2);
        if (n1.Count() == 2) {
            g = n1.NextMem(-1) == a2 ? n1.NextMem(a2) : n1.NextMem(-1);
            avoid.SetMem(a1);
            avoid.SetMem(a2, false);
        } else if (n2.Count() == 2) {
            f = n2.NextMem(-1) == a1 ? n2.NextMem(a1) : n2.NextMem(-1);
        }
        // Also taken when neither bridgehead has exactly two drawn neighbours, because g and f are
        // then still the bonded pair a1, a2.
        if (g == f || m_adj->FindBond(g, f) >= 0) {
            path = {a1, a2};
        } else {
            vrSet forbidden = avoid;
            forbidden.SetMem(g, false);
            forbidden.SetMem(f, false);
            m_adj->FindPath_AA(g, f, path, &forbidden);
            if (g != a1)
                path.insert(path.begin(), a1);
            if (f != a2)
                path.push_back(a2);
        }
    }

    // Has to come before the side choice below: when it returns false, the direction of the walk
    // is unchanged and a1, a2 still match it.
    if (tryTrypticene && RD_AttachPeeledTrypticeneBridge(ring, a1, a2, walk, todo, path))
        return true;

    // Which side of a1-a2 the drawn path and the drawn rest of the ring lie on.
    const vrSet fusionAtoms = m_ringInfo->FusionAtoms();
    const auto stats = [&](const std::vector<int>& atoms) {
        SideStats s;
        for (int a : atoms) {
            ++s.count;
            s.centroid.x += m_vxy[static_cast<size_t>(a)].x;
            s.centroid.y += m_vxy[static_cast<size_t>(a)].y;
            if (fusionAtoms.IsMem(a))
                ++s.fusion;
            s.excessDegree += m_adj->GetAtchs(a).Count() - 2;
        }
        if (s.count > 0) {
            s.centroid.x /= s.count;
            s.centroid.y /= s.count;
        }
        return s;
    };
    std::vector<int> interior;
    for (size_t i = 1; i + 1 < path.size(); ++i)
        if (m_asDesignedRDU.IsMem(path[i]))
            interior.push_back(path[i]);
    std::vector<int> rest;
    for (int a = drawnInRing.NextMem(-1); a >= 0; a = drawnInRing.NextMem(a))
        if (a != a1 && a != a2)
            rest.push_back(a);
    // P-side figures describe the inside of the path, Q-side figures the drawn ring atoms other
    // than the bridgeheads.
    const SideStats ps = stats(interior);
    const SideStats qs = stats(rest);
    const vrPoint2D& p1 = m_vxy[static_cast<size_t>(a1)];
    const vrPoint2D& p2 = m_vxy[static_cast<size_t>(a2)];
    const bool sideQ = Cross(p1, p2, qs.centroid) > 0;
    const bool sideP = Cross(p1, p2, ps.centroid) > 0;
    const bool differ = sideP != sideQ;
    const int P = ps.count;
    const int Q = qs.count;
    const int t = todo.Count();
    const int hi = std::max(P, Q);
    const int lo = std::min(P, Q);

    // Shortens the bridge bonds to three quarters when path and ring rest lie on opposite sides,
    // so the bridge must share a side with one of them, and the combined size is below the limit.
    // With P=4, Q=3 and t=2 that size is 7.
    const double c = differ && hi + lo + 2 - t < limit && !(n > limit && t >= 5) ? 0.75 * d : d;

    // Exchanging the bridgeheads flips the side of the a1-a2 line on which the polygon is built.
    // When both groups lie on one side, this sends the bridge away from them.
    bool swap = sideQ;
    if (differ) {
        int e = 0;
        for (int a = todo.NextMem(-1); a >= 0; a = todo.NextMem(a))
            e += m_adj->GetAtchs(a).Count() - 2;
        // Here sideP and sideQ are opposites, so swap = sideP and swap = sideQ select the two
        // different sides. The branches below overrule this default case by case, and their order
        // matters because the first match decides.
        swap = sideP;
        // The large value makes the first size test practically impossible to meet, which disables
        // that branch in polygons-only mode.
        const int wide = mf_polygonsOnly ? 99999 : 9;
        const int fLo = Q == lo ? qs.fusion : ps.fusion;
        const int sLo = Q == lo ? qs.excessDegree : ps.excessDegree;
        // m is 1 when exactly one bridgehead is a fusion atom. The parity test then accepts 0 or
        // odd fusion counts; with m = 0 it accepts even ones.
        const int m = (fusionAtoms.IsMem(a1) ? 1 : 0) ^ (fusionAtoms.IsMem(a2) ? 1 : 0);
        const auto parity = [m](int f) { return f == 0 || f % 2 == m; };
        // Strongly unequal sizes: hi=8, lo=1, t=1 gives 11 >= 9 and 11 >= 5, so the branch is
        // taken.
        if (!(hi + std::min(lo, t) + 2 < wide) && !(hi + 3 < 5 * std::max(lo, t))) {
            if (P >= Q)
                swap = sideQ;
        } else if (!(hi == lo || t != lo || e < 1 || fLo != 0 || sLo < 1)) {
            if (P >= Q)
                swap = sideQ;
        } else if (!((e < 1 && (lo > 1 || lo >= t || fLo != 0)) || P == Q || t < lo)) {
            if (Q >= P)
                swap = sideQ;
        } else if (e == 0 && P < Q && parity(ps.fusion) && parity(qs.fusion) && t < Q && Q <= 5) {
            // stays on the path's side
        } else if (e == 0 && Q < P && parity(ps.fusion) && parity(qs.fusion) && t < hi && P < 6) {
            swap = sideQ;
        } else {
            // Fallback: compare how many bonds of the path and of the drawn ring part belong to
            // primary rings reaching beyond these atoms. Ties go to the excess degrees, then to
            // the atom counts, and a full tie ends in sideQ.
            vrSet spanned = r.atoms;
            for (int a : path)
                spanned.SetMem(a);
            const vrSet primary = m_ringInfo->RingsOfType(vrRingInfo::kSSSR);
            vrSet outside(m_nRings);
            for (int q = primary.NextMem(-1); q >= 0; q = primary.NextMem(q))
                if (!spanned.Contains(m_ringInfo->GetRing(q).atoms))
                    outside.SetMem(q);
            const vrSet outsideBonds = m_ringInfo->GetBonds(outside);
            int pathBonds = 0;
            for (size_t i = 1; i < path.size(); ++i) {
                const int b = m_adj->FindBond(path[i - 1], path[i]);
                if (b >= 0 && outsideBonds.IsMem(b))
                    ++pathBonds;
            }
            int ringBonds = 0;
            for (int b = r.bonds.NextMem(-1); b >= 0; b = r.bonds.NextMem(b)) {
                const vrSet& ends = m_alf->AtomsOfBonds()[b];
                if (outsideBonds.IsMem(b) && m_asDesignedRDU.Contains(ends))
                    ++ringBonds;
            }
            if (pathBonds < ringBonds) {
                swap = sideQ;
            } else if (pathBonds == ringBonds) {
                if (ps.excessDegree < qs.excessDegree)
                    swap = sideQ;
                else if (ps.excessDegree == qs.excessDegree && (e < 1 ? Q >= P : P >= Q))
                    swap = sideQ;
            }
        }
    }
    // Both must change together to keep the bridge running from a2 to a1.
    if (swap) {
        std::swap(a1, a2);
        walk.ReverseSense();
    }
    if (TraceOn()) {
        vrOut.SetFormatString("Attaching peeled bridge at atoms %d (CW) and %d (CCW)\n");
        vrOut << a1 << a2;
    }

    bool hasFusion = todo.Intersects(fusionAtoms);
    bool first = true;
    // Runs at most twice: the second pass, on the other side, happens only if the first one's
    // chosen placement still overlaps.
    for (;;) {
        RD_BridgeCongestionEnvironment base(*this, ring, walk, a1, a2, todo, m_asDesignedRDU, c, 0.0);
        int overlaps = 0;
        vrSet bridgeBonds;
        vrSet contextBonds;
        base.CongestionBonds(bridgeBonds, contextBonds);
        const double c0 = base.ComputeCongestion(overlaps, bridgeBonds, contextBonds);
        // Penalises flat turns below 60 degrees by 4 per degree: a turn of 45 degrees costs 60.
        const auto penalty = [](double turn) {
            const double g = BridgesRoundHalfAway(turn / kBridgesDeg);
            return g < 60.0 ? 4.0 * (60.0 - g) : 0.0;
        };
        double best = c0 + penalty(base.m_turn);
        double top = 2.0;
        if (first && path.size() >= 3)
            top = hasFusion ? 2.0 : 2.6;
        // Short bridges favour tight drawings: the unscaled placement and scales below 1 are rated
        // at 0.75, larger scales at 1.25.
        const bool small = t < n / 2 || path.size() <= 2;
        if (small)
            best *= 0.75;
        const bool sym = base.IsSymmetric();
        std::vector<int> offsets = {0};
        if (t <= 2 && !sym)
            offsets = {-45, -30, -15, 0, 15, 30, 45};
        double bestScale = 1.0;
        int bestOffset = 0;
        // An uncongested base placement is used as it is, with scale 1.0 and offset 0.
        if (base.IsCongested()) {
            // One polygon per scale, shared by every offset.
            std::vector<std::pair<std::vector<vrPoint2D>, double>> outlines;
            outlines.reserve(11);  // scales from 0.5 by 0.2 below at most 2.6
            for (int o : offsets) {
                for (int step = 0;; ++step) {
                    // Scales run 0.5, 0.7, 0.9, 1.1 and so on, so 1.0 itself is represented by the
                    // base placement alone. A limit of 2.0 gives 8 steps, 2.6 gives 11.
                    const double s = 0.5 + 0.2 * step;
                    if (!(s < top))
                        break;
                    const size_t at = static_cast<size_t>(step);
                    const bool drawn = at < outlines.size();
                    RD_BridgeCongestionEnvironment trial(*this, ring, walk, a1, a2, todo, m_asDesignedRDU, c * s,
                                                         o * kBridgesDeg, drawn ? &outlines[at].first : nullptr,
                                                         drawn ? outlines[at].second : 0.0);
                    if (!drawn)
                        outlines.emplace_back(trial.m_points, trial.m_turn);
                    int h = 0;
                    // Distance from normal size costs 80 per unit, so 0.5 adds 40 and 1.1 adds 8.
                    double rating = trial.ComputeCongestion(h, bridgeBonds, contextBonds) + 80.0 * std::fabs(s - 1.0) +
                        penalty(trial.m_turn);
                    if (small)
                        rating *= s < 1.0 ? 0.75 : 1.25;
                    // A better rating wins unless, for an asymmetric bridge, it would bring
                    // crossings into a clean placement. Fewer overlaps win even at a worse rating,
                    // so best can rise during the search.
                    const bool accept =
                        (rating < best && !(!sym && overlaps == 0 && h > 0)) || (rating >= best && h < overlaps);
                    if (accept) {
                        best = rating;
                        bestScale = s;
                        overlaps = h;
                        bestOffset = o;
                    }
                }
            }
        }
        if (TraceOn()) {
            vrOut.SetFormatString("Ring%2d: Best bridge scale factor = %3.2lf (rating = %8.3lf)\n");
            vrOut << ring << bestScale << best;
        }
        if (!first) {
            // The other side is no better: the first pass's drawing stays.
            if (overlaps != 0 || (bestScale <= 1.0 && t != 1))
                break;
            for (int a = todo.NextMem(-1); a >= 0; a = todo.NextMem(a))
                m_cfsVDefined[static_cast<size_t>(a)] = false;
        }
        // The count t + 2 includes both bridgeheads.
        RD_AttachThing(ring, a1, a2, walk, a1, a2, t + 2, bestScale * c, bestOffset * kBridgesDeg);
        if (overlaps == 0 || !first)
            break;
        // Still crossing: the bridge is tried once on the ring's other side, and the check above keeps the first
        // drawing unless that one is clean.
        std::swap(a1, a2);
        walk.ReverseSense();
        first = false;
    }
    return true;
}

bool SDG::RD_AttachPeeledTrypticeneBridge(int ring, int a1, int a2, vrRingTransit& walk, const vrSet& bridge,
                                          const std::vector<int>& path)
{
    const int k = bridge.Count() + 2;
    const int n = m_ringInfo->GetRing(ring).Size();
    // Needs at least two bridge atoms and four drawn ring atoms. The path check also keeps
    // path.size() - 1 below from wrapping around when the path is empty.
    if (k <= 3 || path.size() < 2 || n <= bridge.Count() + 3)
        return false;
    const vrSet& fusion = m_ringInfo->FusionBonds();
    const vrSet& ringBonds = m_ringInfo->RingBonds();
    // A hub bond is a fusion bond with three or more ring bonds at both ends. Negative indices are
    // refused, so FindBond results can be passed straight in.
    const auto isHub = [&](int b) {
        if (b < 0 || !fusion.IsMem(b))
            return false;
        const vrSet& ends = m_alf->AtomsOfBonds()[b];
        for (int a = ends.NextMem(-1); a >= 0; a = ends.NextMem(a))
            if ((m_alf->BondsOfAtoms()[a] & ringBonds).Count() < 3)
                return false;
        return true;
    };
    // First condition: a hub bond starting at a bridge atom. The last step reaches a1, which is
    // drawn and therefore skipped.
    walk.MoveTo(a2);
    bool found = false;
    for (int i = 2; i <= k && !found; ++i) {
        walk.Advance();
        const int a = walk.GetCurrent();
        if (!m_asDesignedRDU.IsMem(a) && isHub(m_adj->FindBond(a, walk.GetNext())))
            found = true;
    }
    if (!found)
        return false;
    found = false;
    // Second condition: a hub bond between inner path atoms. A path of five atoms tests bonds 1-2
    // and 2-3, while one of three atoms has none to test.
    for (size_t j = 2; j + 1 <= path.size() - 1 && !found; ++j)
        found = isHub(m_adj->FindBond(path[j - 1], path[j]));
    if (!found)
        return false;
    // Third condition: the drawn ring part has a fusion bond that touches neither bridgehead.
    found = false;
    const vrSet& bonds = m_ringInfo->GetRing(ring).bonds;
    for (int b = bonds.NextMem(-1); b >= 0 && !found; b = bonds.NextMem(b)) {
        if (!fusion.IsMem(b))
            continue;
        const vrSet& ends = m_alf->AtomsOfBonds()[b];
        found = m_asDesignedRDU.Contains(ends) && !ends.IsMem(a1) && !ends.IsMem(a2);
    }
    if (!found)
        return false;

    // Copies taken before the bridgeheads are moved; positions and sectors are restored from them.
    const vrPoint2D p1 = m_vxy[static_cast<size_t>(a1)];
    const vrPoint2D p2 = m_vxy[static_cast<size_t>(a2)];
    const vrSector s1 = m_cfsV[static_cast<size_t>(a1)];
    const vrSector s2 = m_cfsV[static_cast<size_t>(a2)];
    vrPoint2D u(p1.x - p2.x, p1.y - p2.y);
    const double len = std::hypot(u.x, u.y);
    if (len > 0) {
        u.x /= len;
        u.y /= len;
    }
    const double half = m_bndLen_F / 2.0;
    // The bridgehead with fewer attachments becomes the anchor, a1 on a tie.
    int x = m_adj->GetAtchs(a2).Count() < m_adj->GetAtchs(a1).Count() ? a2 : a1;
    int y = x == a1 ? a2 : a1;
    // Half a bond at right angles to a1-a2. With a1=(1,0), a2=(0,0), bond length 1 and x = a1, o
    // is (0,0.5), so the pair is set at (1,0.5) and (1,-0.5), one bond apart around the anchor.
    vrPoint2D o = x == a1 ? vrPoint2D(-half * u.y, half * u.x) : vrPoint2D(half * u.y, -half * u.x);
    if (x != a1)
        walk.ReverseSense();
    const vrPoint2D centre = m_vxy[static_cast<size_t>(x)];
    const auto savedSector = [&](int a) { return a == a1 ? s1 : s2; };
    double best = 0.0;
    for (int trial = 0; trial < 2; ++trial) {
        m_vxy[static_cast<size_t>(x)] = vrPoint2D(centre.x + o.x, centre.y + o.y);
        m_vxy[static_cast<size_t>(y)] = vrPoint2D(centre.x - o.x, centre.y - o.y);
        // Must be built after the two moves above, because the constructor reads the bridgehead
        // positions.
        RD_BridgeCongestionEnvironment env(*this, ring, walk, x, y, bridge, m_asDesignedRDU, m_bndLen_F, 0.0);
        int overlaps = 0;
        const double congestion = env.ComputeCongestion(overlaps);
        // The first trial is always drawn; the second replaces it only if clearly better, by about
        // 1 percent. Against 50, a rating of 49 wins and 49.6 does not.
        if (trial == 0 || congestion * 1.01 < best) {
            if (trial == 1) {
                for (int a = bridge.NextMem(-1); a >= 0; a = bridge.NextMem(a))
                    m_cfsVDefined[static_cast<size_t>(a)] = false;
                m_cfsV[static_cast<size_t>(a1)] = s1;
                m_cfsV[static_cast<size_t>(a2)] = s2;
            }
            RD_AttachThing(ring, x, y, walk, x, y, k, m_bndLen_F, 0.0);
            // Puts y's saved sector back after attaching, while x keeps what the attachment left.
            m_cfsV[static_cast<size_t>(y)] = savedSector(y);
            best = congestion;
        }
        // Negating o and exchanging x and y cancel out, so both atoms keep their trial positions.
        // What changes is their order, which builds the polygon on the other side.
        walk.ReverseSense();
        o = vrPoint2D(-o.x, -o.y);
        std::swap(x, y);
    }
    // The pulled-together positions served only to place the bridge; the bridgeheads return to
    // where the drawn rings have them.
    m_vxy[static_cast<size_t>(a1)] = p1;
    m_vxy[static_cast<size_t>(a2)] = p2;
    return true;
}

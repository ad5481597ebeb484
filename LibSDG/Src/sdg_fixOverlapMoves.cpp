// Overlap repair, rigid moves: a small ring substituent flipped past its big partner, a branch
// mirrored across a path bond, two neighbouring branches swapped, a terminal atom turned into
// another gap. None changes a bond length but the flip and the turn, which put the moved atom at
// the standard bond length.

#include "sdg.h"
#include "sdgChainMgr.h"
#include "sdgFixOverlap.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAngle.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kMovesTwoPi = 2.0 * std::numbers::pi;
constexpr double kMovesDeg = std::numbers::pi / 180.0;

double Dir(const vrPoint2D& from, const vrPoint2D& to)
{
    return vrAngle::Normalize(std::atan2(to.y - from.y, to.x - from.x));
}

// The clockwise angle from direction a to direction b, in (0, 2π] (0 within the tolerance).
double ClockwiseGap(double a, double b)
{
    // Angles grow counterclockwise, so turning clockwise from a to b is a minus b, brought back
    // into one full turn. With a at 30° and b at 350° the difference is -320°, which becomes 40°.
    double d = a - b;
    while (d < 0.0)
        d += kMovesTwoPi;
    while (d >= kMovesTwoPi)
        d -= kMovesTwoPi;
    // Two directions that practically coincide give exactly 0.0, so Rotate can test for a missing
    // gap with a plain equality. A difference just under a full turn is not snapped and stays
    // close to 2π.
    if (d <= vrAngle::kEqualityTolerance)
        return 0.0;
    return d;
}

char MovesLetter(bool b) { return b ? 'T' : 'F'; }

}  // namespace

// Tries each path end in turn and judges the result by overlap count and potential against all
// other atoms. True means no treatable overlap is left. An improvement that does not clear the
// overlap is kept with mf_changed set, and the search goes on to the other end, so false does not
// mean that nothing moved.
bool CFixO::FlipSmallSubAroundLarge()
{
    mf_changed = false;
    SDG& S = *m_sdg;
    const double L = S.m_bndLen_F;
    for (int end = 0; end < 2 && m_nPath > 1; ++end) {
        const int t = end == 0 ? m_vPath[0] : m_vPath[static_cast<size_t>(m_nPath - 1)];
        const int r = end == 0 ? m_vPath[1] : m_vPath[static_cast<size_t>(m_nPath - 2)];
        int small = -1;
        int big = -1;
        // The end atom itself has to be the small substituent, because it is the one atom moved
        // below.
        if (!S.RingAtomHasOneBigAndOneSmallSubstituent(r, &small, &big) || small != t)
            continue;
        const double aBig = Dir(At(r), At(big));
        const double aSmall = Dir(At(r), At(t));
        vrSet pair = AtomSet();
        pair.SetMem(t);
        pair.SetMem(r);
        vrSet others = AtomSet();
        others.Fill(m_nAtoms);
        others -= pair;
        int nOld = 0;
        const double oldPot = Potent(pair, others, nOld);
        // The new direction is 2·aBig - aSmall, the mirror image of the small substituent across
        // the ray to the big one. With aBig at 30° and aSmall at 350°, d is -320°, wrapped to 40°,
        // and the atom lands at 70°, as far past the big partner as it was before it.
        double d = aBig - aSmall;
        if (d < 0.0)
            d += kMovesTwoPi;
        double angle = aBig + d;
        if (angle >= kMovesTwoPi)
            angle -= kMovesTwoPi;
        const vrPoint2D before = At(t);
        const vrPoint2D c = At(r);
        Put(t, vrPoint2D(c.x + L * std::cos(angle), c.y + L * std::sin(angle)));
        int nNew = 0;
        double newPot = 0.0;
        int b1 = -1;
        int b2 = -1;
        const bool still = S.TreatableOverlap(pair, others, nNew, &m_triedPairs, &newPot, &b1, &b2, nullptr);
        // Fewer overlaps or a potential more than 10% lower is enough, unless the move creates an
        // overlap where there was none. For example, a fall from 10.0 to 8.9 passes, while 9.1
        // needs a smaller count.
        if ((nNew < nOld || newPot < 0.9 * oldPot) && !(nOld == 0 && nNew > 0)) {
            mf_changed = true;
            // The accepted position becomes the saved state, so a later restore from m_vSavedXY
            // keeps this flip.
            S.SaveCoordinates(m_vSavedXY);
            m_asMoved.SetMem(t);
            if (!still)
                return true;
        } else {
            Put(t, before);
        }
    }
    return false;
}

// Tells whether mirroring the surroundings of a across the line from a to other would give a
// visibly different drawing. Reflect uses it to pass over mirrors that would only map the atom's
// substituents onto equivalent ones.
bool CFixO::AtomChangesWithReflection(int a, int other) const
{
    const vrAdj::Atchs& n = m_adj->GetAtchs(a);
    if (n.Count() < 2 || m_sdg->m_asLinearAtoms.IsMem(a))
        return false;
    // The one remaining neighbour of an atom that is not linear lies off the axis, so a mirror
    // moves it to the other side.
    if (n.Count() == 2)
        return true;
    const double axis = Dir(At(a), At(other));
    std::vector<int> priorities;
    for (int k = 0; k < n.Count(); ++k) {
        const int x = n.Atom(k);
        if (x == other)
            continue;
        // The sine is near zero both along the axis and directly opposite to it, so a neighbour on
        // either end of the line is ignored: the mirror leaves it almost where it is.
        if (std::fabs(std::sin(Dir(At(a), At(x)) - axis)) <= 0.08715574274765817)
            continue;
        if (!IsRingAtom(x) && Degree(x) > 1)
            return true;
        priorities.push_back(m_sdg->PriorityOf(x));
    }
    // Only two off-axis neighbours of equal priority cancel out, as they just trade places. Two
    // equal terminal atoms therefore give false, while one neighbour, or two with different
    // priorities, gives true.
    return !(priorities.size() == 2 && priorities[0] == priorities[1]);
}

// Walks the path bonds, keeps the two sides of the current bond as atom sets and mirrors one of
// them, leaving Judge to decide on the result. Returns true only for kSatisfied. One call handles
// only bonds whose pivot atom matches fCrowded, so the other kind needs a call with the opposite
// value.
bool CFixO::Reflect(bool fCrowded, bool fSym)
{
    SDG& S = *m_sdg;
    // Working copies, since the walk may run from the far end while m_vPath has to keep its order.
    std::vector<int> P = m_vPath;
    std::vector<int> B = m_vPathBonds;
    const int n = static_cast<int>(P.size());
    const int nb = static_cast<int>(B.size());
    auto reverse = [&] {
        std::reverse(P.begin(), P.end());
        std::reverse(B.begin(), B.end());
    };
    // With a long current chain, both ends are scanned inwards and the path is turned so that the
    // end nearer the chain comes last. If both ends reach the chain at the same step, the path is
    // reversed.
    if (n > 1 && CurrentChainLength() >= 7) {
        for (int i = 0; i < n / 2; ++i) {
            if (InCurrentChain(P[static_cast<size_t>(i)], false)) {
                reverse();
                break;
            }
            if (InCurrentChain(P[static_cast<size_t>(n - 1 - i)], false))
                break;
        }
    } else {
        // Otherwise the first two positions from each end are compared, and at the first
        // difference the end outside a ring is put in front.
        for (int i = 0; i < 2 && i < n / 2; ++i) {
            const bool ri = IsRingAtom(P[static_cast<size_t>(i)]);
            if (ri != IsRingAtom(P[static_cast<size_t>(n - 1 - i)])) {
                if (ri)
                    reverse();
                break;
            }
        }
    }
    mf_changed = false;
    const int c0 = ChainOf(P[0]);
    const bool sameChain = n > 0 && c0 != -1 && c0 == ChainOf(P[static_cast<size_t>(n - 1)]);
    const vrSet& placed = S.m_asAlreadyPlaced_F;
    const vrSet& spiros = m_ringInfo->SpiroAtoms();

    // Phase 0 takes bonds that do not lie within one chain, phase 1 those that do. If both path
    // ends share a chain, only phase 1 runs and the chain filter below is skipped. Each phase
    // starts again at the front of the path and rebuilds its sides.
    for (int phase = sameChain ? 1 : 0; phase < 2; ++phase) {
        bool firstInPhase = true;
        vrSet sideU;
        vrSet sideV;
        double oldPot = 0.0;
        // The potential between the sides is carried from bond to bond, but most bonds are
        // passed over before a mirror is judged: its steps wait until a judgement needs the
        // value, and are then taken in order on the same coordinates (nothing moves before a
        // mirror), so the value is the same.
        struct PendingStep {
            bool reset;
            vrSet moved;  // the first side when reset
            vrSet to;  // the side the atoms join the potential against (reset: the other side)
            vrSet from;  // the side they leave (unused when reset)
        };
        std::vector<PendingStep> pending;
        const auto settle = [&] {
            int count = 0;
            for (const PendingStep& step : pending) {
                if (step.reset)
                    oldPot = Potent(step.moved, step.to, count);
                else
                    oldPot += Potent(step.moved, step.to, count) - Potent(step.moved, step.from, count);
            }
            pending.clear();
        };
        // The first and last path bonds are left out because a mirror keeps the atoms on its axis
        // in place, so the path end on such a bond would not move. With five bonds, k runs over 1,
        // 2 and 3; with fewer than three nothing is tried.
        for (int k = 1; k <= nb - 2; ++k) {
            const int b = B[static_cast<size_t>(k)];
            const int u = P[static_cast<size_t>(k)];
            const int v = P[static_cast<size_t>(k + 1)];
            const vrSet& nu = m_alf->AtomsOfAtoms()[u];
            const vrSet& nv = m_alf->AtomsOfAtoms()[v];
            // Both bond atoms need all their neighbours in the treated set.
            if (!m_asTreat.Contains(nu) || !m_asTreat.Contains(nv))
                continue;
            bool spiroCase = false;
            // Mirroring one side across a ring bond would tear the ring. The exception is a spiro
            // atom u, where the axis is later laid through the atom instead of along the bond;
            // quick mode does not try this.
            if (IsRingBond(b)) {
                if (!spiros.IsMem(u) || mf_quick)
                    continue;
                spiroCase = true;
            }
            const int code =
                static_cast<size_t>(b) < S.m_bondStereoNG_W.size() ? S.m_bondStereoNG_W[static_cast<size_t>(b)] : 0;
            // Mirroring one side alone changes which substituents lie on the same side of the
            // bond. For these codes that is allowed only if at least one end has no further
            // neighbour; an index beyond the table counts as code 0.
            if (code != 0 && code != 3) {
                vrSet restU = (nu & m_asTreat);
                restU.SetMem(v, false);
                vrSet restV = (nv & m_asTreat);
                restV.SetMem(u, false);
                if (!restU.IsEmpty() && !restV.IsEmpty())
                    continue;
            }
            if (!sameChain) {
                const int cu = ChainOf(u);
                const int cv = ChainOf(v);
                bool take = phase == 0 ? (cu == -1 || cu != cv) : (cu != -1 && cu == cv);
                const int first = P[0];
                const int last = P[static_cast<size_t>(n - 1)];
                // Bonds close to a terminal path end are taken in either phase when that end has
                // the same chain value as v, so such a bond can come up in both phases.
                if (Degree(first) == 1 && k <= 3 && ChainOf(first) == cv)
                    take = true;
                if (Degree(last) == 1 && k >= nb - 3 && ChainOf(last) == cv)
                    take = true;
                if (!take)
                    continue;
            }
            if (fSym && CurrentChainLength() > 10 && InCurrentChain(u, true) && InCurrentChain(v, true))
                continue;

            // The sides are built from scratch for the first bond taken in a phase and for a spiro
            // atom. Pending steps can then be dropped, because a reset computes the potential
            // anew.
            if (firstInPhase || spiroCase) {
                sideV = Side(v, u);
                sideU = m_adj->Path_AA(u, sideV);
                sideU.Resize(m_nAtoms);
                pending.clear();
                pending.push_back({true, sideU & placed, sideV & placed, vrSet()});
                firstInPhase = false;
            } else {
                // For later bonds only the atoms between the previous bond and this one change
                // sides. On a path a-b-c-d-e, going from bond b-c to c-d moves c and its branches
                // from sideV to sideU. Stopping at sideU and v keeps the walk from u within that
                // stretch, even if bonds in between were skipped.
                vrSet stop = sideU;
                stop.SetMem(v);
                vrSet moved = m_adj->Path_AA(u, stop);
                moved.Resize(m_nAtoms);
                moved -= sideU;
                moved.SetMem(v, false);
                sideV -= moved;
                // The step is recorded after sideV has lost the moved atoms but before sideU gains
                // them. The change in potential is then moved against the new sideV minus moved
                // against the old sideU; adding to sideU earlier would count the moved atoms
                // against themselves.
                pending.push_back({false, moved & placed, sideV & placed, sideU & placed});
                sideU += moved;
            }

            // Which side moves: never the primary ring block or the current chain.
            bool mirrorU;
            const vrSet& primary = S.m_asPrimaryRBlock;
            const int chainLen = CurrentChainLength();
            // The tests run in order of weight. The primary block decides first; then a side with
            // two or more chain atoms stays put, but only if it is at least as large as the other
            // side. Failing that, the side with fewer placed atoms moves, and a tie moves sideU.
            if (sideV.Intersects(primary))
                mirrorU = true;
            else if (sideU.Intersects(primary))
                mirrorU = false;
            else if (chainLen >= 4 && CurrentChainAtomsIn(sideV) >= 2 && sideU.Count() <= sideV.Count())
                mirrorU = true;
            else if (chainLen >= 4 && CurrentChainAtomsIn(sideU) >= 2 && sideV.Count() <= sideU.Count())
                mirrorU = false;
            else
                mirrorU = (sideU & placed).Count() <= (sideV & placed).Count();

            // A pivot counts as crowded if it is a ring atom with four or more neighbours, met
            // across a bond outside the ring, without the one-big-one-small pattern of
            // substituents.
            auto crowded = [&](int x) {
                return IsRingAtom(x) && !IsRingBond(b) && Degree(x) >= 4 &&
                    !S.RingAtomHasOneBigAndOneSmallSubstituent(x, nullptr, nullptr);
            };
            if ((mirrorU ? crowded(u) : crowded(v)) != fCrowded)
                continue;
            if (mirrorU ? !AtomChangesWithReflection(u, v) : !AtomChangesWithReflection(v, u))
                continue;

            vrSet mirrored = mirrorU ? sideU : sideV;
            mirrored.SetMem(u, false);
            SDG::sdg_Reflector reflector(&S, b);
            if (!spiroCase) {
                mirrored.SetMem(v, false);
                if (reflector.Magnitude() <= m_minMagnitude)
                    continue;
            } else {
                // At a spiro atom the axis is the bisector of two neighbours on the mirrored side.
                // The search starts at the first one found and, if the next clockwise neighbour is
                // mirrored too, runs the other way round. With order p, q, r, s and p, q mirrored,
                // it passes s and r and ends at q.
                const std::vector<int> order = ClockwiseNeighbours(u);
                const int m = static_cast<int>(order.size());
                int i1 = -1;
                for (int i = 0; i < m; ++i)
                    if (mirrored.IsMem(order[static_cast<size_t>(i)])) {
                        i1 = i;
                        break;
                    }
                if (i1 < 0)
                    continue;
                const bool backwards = mirrored.IsMem(order[static_cast<size_t>((i1 + 1) % m)]);
                int i2 = i1;
                for (int step = 1; step < m; ++step) {
                    const int j = backwards ? (i1 - step + m) % m : (i1 + step) % m;
                    if (mirrored.IsMem(order[static_cast<size_t>(j)])) {
                        i2 = j;
                        break;
                    }
                }
                const double a1 = Dir(At(u), At(order[static_cast<size_t>(i1)]));
                const double a2 = Dir(At(u), At(order[static_cast<size_t>(i2)]));
                // If only one mirrored neighbour exists, i2 still equals i1, both angles are the
                // same and there is no bisector to use.
                if (a1 == a2)
                    continue;
                // The plain mean is enough even across the zero direction: 350° and 10° give 180°,
                // which is the same line as 0°, and a mirror depends only on the line.
                reflector = SDG::sdg_Reflector(&S, u, (a1 + a2) / 2.0);
            }
            // The waiting steps have to be evaluated on the coordinates before the mirror,
            // otherwise oldPot would describe a mixture of both states.
            settle();
            reflector.Reflect(mirrored, true, false, false, false);
            const Verdict verdict =
                Judge(sideU, sideV, oldPot, mirrored, phase == 0 ? 2 : 0, [b](double from, double to, bool still) {
                    vrOut.Format(
                        "****** Reflecting across bond %d made potent go from %6.3lf to %6.3lf; Still Ovlp=%c; "
                        "fSatisf=%c\n",
                        b, from, to, MovesLetter(still), MovesLetter(!still));
                });
            // In quick mode a mirror that was not rejected is followed by a second Reflect call
            // with different flags, this time including u, and the chain manager toggles its turns
            // for the same atoms.
            if (verdict != Verdict::kRejected && mf_quick) {
                vrSet withU = mirrored;
                withU.SetMem(u);
                reflector.Reflect(withU, false, true, false, false);
                if (S.m_pChainMgr)
                    S.m_pChainMgr->ToggleTurnsExact(withU);
            }
            if (verdict == Verdict::kSatisfied)
                return true;
            if (verdict == Verdict::kNewPair)
                return false;
        }
    }
    return false;
}

// At each inner path atom c, looks for a path neighbour Y and the neighbour Z beside it on the
// side away from the path's other neighbour X, and mirrors both branches across their bisector so
// that they trade places. Return values follow the verdict as in Reflect.
bool CFixO::SwapNeighbors()
{
    mf_changed = false;
    SDG& S = *m_sdg;
    const int nb = m_nPathBonds;
    const vrSet& placed = S.m_asAlreadyPlaced_F;
    for (int k = 1; k <= nb - 1; ++k) {
        const int c = m_vPath[static_cast<size_t>(k)];
        const int prev = m_vPath[static_cast<size_t>(k - 1)];
        const int next = m_vPath[static_cast<size_t>(k + 1)];
        const bool prevRing = IsRingBond(m_vPathBonds[static_cast<size_t>(k - 1)]);
        const bool nextRing = IsRingBond(m_vPathBonds[static_cast<size_t>(k)]);
        if (prevRing && nextRing)
            continue;
        // Y has to hang on a bond outside any ring, as its whole branch is carried across; the
        // previous atom is preferred if both qualify.
        const int Y = !prevRing ? prev : next;
        const int X = Y == prev ? next : prev;
        if (m_asHubs.IsMem(c) && (m_asHubs.IsMem(Y) || m_asHubs.IsMem(X)))
            continue;
        if (Degree(c) < 4 || S.RingAtomHasOneBigAndOneSmallSubstituent(c, nullptr, nullptr))
            continue;
        std::vector<int> order = ClockwiseNeighbours(c);
        const int m = static_cast<int>(order.size());
        const auto itY = std::find(order.begin(), order.end(), Y);
        if (itY == order.end())
            continue;
        // Y at position 1.
        std::rotate(order.begin(), order.begin() + ((itY - order.begin()) + m - 1) % m, order.end());
        int Z;
        int W;
        if (order[0] == X) {
            Z = order[2];
            W = order[3 % static_cast<size_t>(m)];
        } else if (order[2] == X) {
            Z = order[0];
            W = order[static_cast<size_t>(m - 1)];
        } else {
            continue;
        }
        // A ring bond to Z cannot be swapped without tearing the ring, and equal priorities would
        // make the swap pointless.
        if (IsRingBond(BondBetween(c, Z)) || S.PriorityOf(Z) == S.PriorityOf(Y))
            continue;
        const vrPoint2D pc = At(c);
        auto sep = [&](int p, int q) {  // the gap between two neighbours next to each other
            const double d1 = ClockwiseGap(Dir(pc, At(p)), Dir(pc, At(q)));
            return std::min(d1, kMovesTwoPi - d1);
        };
        const double yz = sep(Y, Z);
        if (yz > 105.0 * kMovesDeg)
            continue;
        // Up to 75° between Y and Z passes directly. From there to 105° the gaps X-Y and Z-W must
        // not exceed 105° either, so four neighbours at 90° pass.
        if (yz > 75.0 * kMovesDeg && (sep(X, Y) > 105.0 * kMovesDeg || sep(Z, W) > 105.0 * kMovesDeg))
            continue;
        vrSet moved = (Side(Y, c) + Side(Z, c)) & placed;
        vrSet rest = placed - moved;
        // Mirroring everything else instead gives the same arrangement apart from a mirror of the
        // whole, so the primary block or the chain can stay still. Atom c lies on the axis and is
        // not displaced in either case.
        if (moved.Intersects(S.m_asPrimaryRBlock) || (CurrentChainLength() >= 4 && CurrentChainAtomsIn(moved) >= 2))
            std::swap(moved, rest);
        int count = 0;
        double oldPot = Potent(moved, rest, count);
        double sum = Dir(pc, At(Y)) + Dir(pc, At(Z));
        // Taking a full turn off the sum shifts its half by 180°, which is the same axis.
        // Directions 350° and 20° add up to 370°, reduced to 10°, and the axis runs at 5°.
        if (sum >= kMovesTwoPi)
            sum -= kMovesTwoPi;
        SDG::sdg_Reflector reflector(&S, c, sum / 2.0);
        reflector.Reflect(moved, true, false, false, false);
        const Verdict verdict = Judge(moved, rest, oldPot, moved, 2, [Y, Z](double from, double to, bool still) {
            vrOut.Format(
                "****** Swapping neighbor atoms %d and %d made potent go from %6.3lf to %6.3lf; Still Ovlp=%c; "
                "fSatisf=%c\n",
                Y, Z, from, to, MovesLetter(still), MovesLetter(!still));
        });
        if (verdict == Verdict::kSatisfied)
            return true;
        if (verdict == Verdict::kNewPair)
            return false;
    }
    return false;
}

// Turns a terminal path end into the middle of a wide gap at its neighbour. The result is judged
// once, after both ends have been tried, so m_vSavedXY must hold the coordinates from before the
// call for a rejection to undo the turns.
bool CFixO::Rotate(bool fSym, const vrSet& setA, const vrSet& setB)
{
    mf_changed = false;
    SDG& S = *m_sdg;
    if (fSym || (S.m_mode & kPreserveZigZags) || m_nPath < 2)
        return false;
    const double L = S.m_bndLen_F;
    bool tried = false;
    int nOld = 0;
    int nNew = 0;
    double oldPot = 0.0;
    double newPot = 0.0;
    bool still = true;
    int lastT = -1;
    vrSet turned = AtomSet();
    for (int end = 0; end < 2 && still; ++end) {
        const int t = end == 0 ? m_vPath.front() : m_vPath.back();
        if (Degree(t) != 1)
            continue;
        const int h = m_adj->GetAtchs(t).Atom(0);
        const int bond = m_adj->GetAtchs(t).Bond(0);
        // The four entries of width below rely on h having exactly four neighbours.
        if (S.m_bsFrozen_F.IsMem(bond) || m_bsFixed.IsMem(bond) || Degree(h) != 4)
            continue;
        bool otherTerminal = false;
        const vrAdj::Atchs& nh = m_adj->GetAtchs(h);
        for (int k = 0; k < nh.Count(); ++k)
            if (nh.Atom(k) != t && Degree(nh.Atom(k)) == 1)
                otherTerminal = true;
        if (otherTerminal)
            continue;
        // A neighbour atom with exactly two ring bonds is accepted only if it has one big and one
        // small substituent.
        if (!S.RingAtomHasOneBigAndOneSmallSubstituent(h, nullptr, nullptr) &&
            m_alf->BondsOfAtoms()[h].IntersectionSize(m_ringInfo->RingBonds()) == 2)
            continue;
        vrSet pair = AtomSet();
        pair.SetMem(t);
        pair.SetMem(h);
        // The front end is measured against setB and the back end against setA, without the turned
        // atom and its neighbour.
        vrSet others = (end == 0 ? setB : setA) - pair;
        if (!tried) {
            nOld = 0;
            oldPot = Potent(pair, others, nOld);
            newPot = oldPot;
            nNew = nOld;
            tried = true;
        }
        std::vector<int> order = ClockwiseNeighbours(h);
        const auto it = std::find(order.begin(), order.end(), t);
        std::rotate(order.begin(), it, order.end());
        const vrPoint2D ph = At(h);
        double width[4];
        for (int i = 0; i < 4; ++i)
            width[i] = ClockwiseGap(Dir(ph, At(order[static_cast<size_t>(i)])),
                                    Dir(ph, At(order[static_cast<size_t>((i + 1) % 4)])));
        // With t rotated to index 0, width[0] and width[3] are the gaps on either side of it, and
        // width[1] and width[2] are the ones it could move into.
        const double after = width[0];
        const double before = width[3];
        // Only a squeezed atom is turned. If its two gaps take at most 150°, the other two share
        // at least 210°, so one of them reaches the 105° required below.
        if (after == 0.0 || before == 0.0 || after > 90.0 * kMovesDeg || before > 90.0 * kMovesDeg ||
            after + before > 150.0 * kMovesDeg)
            continue;
        for (int i = 1; i <= 2 && still; ++i) {
            if (width[i] < 105.0 * kMovesDeg || width[i] > 285.0 * kMovesDeg)
                continue;
            // Neighbours run clockwise, so the middle of the gap is found by subtracting half its
            // width. A neighbour at 200° with a gap of 140° gives 130°, halfway to the next one at
            // 60°.
            const double bis = Dir(ph, At(order[static_cast<size_t>(i)])) - width[i] / 2.0;
            Put(t, vrPoint2D(ph.x + L * std::cos(bis), ph.y + L * std::sin(bis)));
            lastT = t;
            turned.SetMem(t);
            nNew = 0;
            int b1 = -1;
            int b2 = -1;
            // Once no treatable overlap remains, both loops stop and the atom stays in this gap.
            // Otherwise the next trial simply puts it somewhere else, without going back first.
            still = S.TreatableOverlap(pair, others, nNew, &m_triedPairs, &newPot, &b1, &b2, nullptr);
        }
    }
    if (!tried || lastT < 0)
        return false;
    // The counts and potential compared here come from the last trial, under the same acceptance
    // rule as in the flip.
    if ((nNew < nOld || newPot < 0.9 * oldPot) && (nOld != 0 || nNew < 1)) {
        mf_changed = true;
        S.SaveCoordinates(m_vSavedXY);
        m_asMoved += turned;
        return !still;
    }
    S.RestoreCoordinates(m_vSavedXY);
    return false;
}

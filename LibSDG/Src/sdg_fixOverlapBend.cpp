// Overlap repair, moves that change the drawing's shape: path bonds stretched or shortened, ring
// systems at a spiro atom pushed apart, path atoms bent, the angle at a spiro atom opened.

#include "sdg.h"
#include "sdgChainMgr.h"
#include "sdgFixOverlap.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAngle.h"
#include "vrBond.h"
#include "vrGeometry.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kBendPi = std::numbers::pi;
constexpr double kBendTwoPi = 2.0 * std::numbers::pi;

// The range that Normalize returns does not matter to the callers here: they take differences of
// two directions and pass them through Positive or a sine.
double BendDir(const vrPoint2D& from, const vrPoint2D& to)
{
    return vrAngle::Normalize(std::atan2(to.y - from.y, to.x - from.x));
}

// Brings an angle into the range from 0 up to, but not including, a full turn, so that a
// comparison with kBendPi tells on which side one direction lies of another. For example, -pi/2
// becomes 3pi/2.
double Positive(double a)
{
    while (a < 0.0)
        a += kBendTwoPi;
    // This loop has to come second: a tiny negative angle plus a full turn can round to exactly a
    // full turn, which is brought back to 0 here.
    while (a >= kBendTwoPi)
        a -= kBendTwoPi;
    return a;
}

// The cast truncates towards zero, so half a unit is added away from zero first: 2.5 gives 3 and
// -2.5 gives -3. Only the trace output uses it.
int BendRoundHalfAway(double v) { return static_cast<int>(v > 0 ? v + 0.5 : v - 0.5); }

char BendLetter(bool b) { return b ? 'T' : 'F'; }

// The set is taken by value, so the caller's set keeps its members and the result can be used
// inside an expression. Without works the same way.
vrSet With(vrSet s, int atom)
{
    s.SetMem(atom);
    return s;
}

vrSet Without(vrSet s, int atom)
{
    s.SetMem(atom, false);
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Stretching

BondStretcher::BondStretcher(const CFixO& fix, int a, int b)
    : m_fix(&fix)
    , m_aMove(a)
    , m_aStay(b)
{
    m_asMove = fix.Side(a, b);
    m_asStay = fix.Side(b, a);
    // The side with fewer atoms is the one that moves, and on a tie the side of the first atom
    // does. Sets and bond atoms are swapped together, because Stretch takes its direction from the
    // two atoms and applies it to the set.
    if (m_asStay.Count() < m_asMove.Count()) {
        std::swap(m_asMove, m_asStay);
        std::swap(m_aMove, m_aStay);
    }
    // Decides which sets are measured against each other, which is not quite the same as which
    // atoms move. If only the staying bond atom is a frozen origin, it is measured with its own
    // side.
    const vrSet& frozenOrigin = fix.m_sdg->m_asFrozenOrig_W;
    if (frozenOrigin.IsMem(m_aStay) && !frozenOrigin.IsMem(m_aMove)) {
        m_measure1 = m_asMove;
        m_measure2 = m_asStay;
    } else {
        // Normally the staying bond atom is counted with the moving group, so contacts between
        // that atom and the group it carries do not enter the measure. The set that Stretch shifts
        // is unchanged by this.
        m_measure1 = With(m_asMove, m_aStay);
        m_measure2 = Without(m_asStay, m_aStay);
    }
    // The baseline for the later accept test. It is taken from the coordinates at construction, so
    // a stretcher has to be built before any atom is moved for the trial.
    m_pot0 = fix.Potent(m_measure1, m_measure2, m_nOverlaps0);
}

// Shifts the whole moving set along the bond, away from the staying atom for positive d and
// towards it for negative d. The direction is read from the current coordinates, and repeated
// calls add up.
void BondStretcher::Stretch(double d) const
{
    const vrPoint2D s = m_fix->At(m_aStay);
    const vrPoint2D m = m_fix->At(m_aMove);
    const double len = std::hypot(m.x - s.x, m.y - s.y);
    vrPoint2D step;
    // A bond of zero length has no direction, and the division by its length must not be reached.
    if (len > 0.0)
        step = vrPoint2D((m.x - s.x) / len * d, (m.y - s.y) / len * d);
    for (int x = m_asMove.NextMem(-1); x >= 0; x = m_asMove.NextMem(x)) {
        vrPoint3D& p = m_fix->m_mol->GetAtom(x)->GetPos();
        p.x += step.x;
        p.y += step.y;
    }
}

bool BondStretcher::GetOverlapsStillPresent(int& nOverlaps, double& pot, int& a1, int& a2, OverlapPacket& packet)
{
    double p = 0.0;
    // Measures the same two sets as the baseline in the constructor, otherwise the old and new
    // potentials could not be compared.
    const bool still =
        m_fix->m_sdg->TreatableOverlap(m_measure1, m_measure2, nOverlaps, &m_fix->m_triedPairs, &p, &a1, &a2, &packet);
    // The potential is added to the caller's value, so several stretchers can be summed into one
    // total. The caller has to set it to zero before each round.
    pot += p;
    return still;
}

// Tells whether lengthening this bond would merely slide the overlapping pair along itself. The
// test compares the line through a and b with the line of each bond named in the current packet.
bool CFixO::BondIsParallelToOverlapBeingTreated(int a, int b) const
{
    if (m_packet.type == OverlapPacket::kAtomAtom || m_packet.id2 < 0)
        return false;
    const int n = m_nPath;
    // For two crossing bonds, a path start that lies nearer to the last but one atom than to the
    // last one settles the question as not parallel, whatever the directions are.
    if (m_packet.type == OverlapPacket::kBondBond && n >= 2) {
        const vrPoint2D p0 = At(m_vPath.front());
        const vrPoint2D q1 = At(m_vPath[static_cast<size_t>(n - 2)]);
        const vrPoint2D q2 = At(m_vPath.back());
        if (std::hypot(p0.x - q1.x, p0.y - q1.y) < std::hypot(p0.x - q2.x, p0.y - q2.y))
            return false;
    }
    const vrPoint2D pa = At(a);
    const vrPoint2D pb = At(b);
    const vrPoint2D d(pa.x - pb.x, pa.y - pb.y);
    // Both lines are given as a point and a direction. Finding no intersection is what counts as
    // parallel here.
    auto parallelTo = [&](int bond) {
        const vrBond* bd = m_mol->GetBond(bond);
        const vrPoint2D q = At(bd->GetAtom1());
        const vrPoint2D r = At(bd->GetAtom2());
        return !vrLinesIntersect2D(pb, d, q, vrPoint2D(r.x - q.x, r.y - q.y), nullptr, nullptr, nullptr);
    };
    if (parallelTo(m_packet.id2))
        return true;
    // id1 is read as a bond number only for a bond-bond packet. For the other remaining kind just
    // id2 is tested as a bond.
    return m_packet.type == OverlapPacket::kBondBond && m_packet.id1 >= 0 && parallelTo(m_packet.id1);
}

// Lengthens (or shortens) acyclic bonds of the overlap's path one at a time until the pair no
// longer touches. It is first aid: phenyls crowded on one chain centre (tritylamines,
// triphenylacetophenone) part only when a chain bond grows, and the relaxation after the repair
// puts a bond left more than 5 % off back to length, turning or mirroring substituents instead.
bool CFixO::StretchOrScrunch(bool fSym, bool fStretch)
{
    mf_changed = false;
    SDG& S = *m_sdg;
    const int n = m_nPath;
    const int nb = m_nPathBonds;
    if (n < 2)
        return false;
    const std::vector<int>& P = m_vPath;
    auto p = [&](int i) { return P[static_cast<size_t>(i)]; };
    const int first = p(0);
    const int last = p(n - 1);
    // Shortening is refused if both ends of the path are terminal atoms.
    if (!fStretch && Degree(first) == 1 && Degree(last) == 1)
        return false;
    // From here on at least one of the two flags is set. Both together select the paired,
    // symmetric stretching, and exactly one selects single bonds.
    if (!mf_symmetricPath && !fSym)
        return false;
    if (!fStretch) {
        for (int end : {first, last}) {
            if (Degree(end) != 1)
                continue;
            // Looks at the atom that carries the terminal end. Its neighbours include the end
            // itself, so a count of 2 means one more terminal atom beside it, as in an isopropyl
            // group, and shortening is refused.
            const vrAdj::Atchs& nn = m_adj->GetAtchs(m_adj->GetAtchs(end).Atom(0));
            int terminals = 0;
            for (int k = 0; k < nn.Count(); ++k)
                terminals += Degree(nn.Atom(k)) == 1;
            if (terminals >= 2)
                return false;
        }
    }
    // Bonds are tried in the order given by m_vBondOrder, not along the path. This maps a position
    // in that order to the bond number.
    auto bondAt = [&](int i) { return m_vPathBonds[static_cast<size_t>(m_vBondOrder[static_cast<size_t>(i)])]; };
    // At most one of the two runs is non-zero, depending on whether the first bond in the order is
    // cyclic. A leading ring run is skipped by the main loop, and the acyclic run only matters
    // through its parity.
    int ringRun = 0;
    int acyclicRun = 0;
    if (IsRingBond(bondAt(0))) {
        while (ringRun < nb && IsRingBond(bondAt(ringRun)))
            ++ringRun;
    } else {
        while (acyclicRun < nb && !IsRingBond(bondAt(acyclicRun)))
            ++acyclicRun;
    }
    int nAcyclic = 0;
    for (int bd : m_vPathBonds)
        nAcyclic += !IsRingBond(bd);
    const vrSet& frozenOrigin = S.m_asFrozenOrig_W;
    // When stretching, the last two bonds in the order are normally left out: with five path
    // bonds, positions 0 to 2 are tried, and with two bonds none.
    int limit = nb;
    if (fStretch) {
        // The whole order is used if exactly one path end is a frozen origin, or if one end is a
        // chain atom attached directly to the ring block of the other end.
        bool full = frozenOrigin.IsMem(first) != frozenOrigin.IsMem(last);
        auto ringToChain = [&](int ringEnd, int otherEnd, int otherNext) {
            if (!IsRingAtom(ringEnd) || IsRingAtom(otherEnd))
                return false;
            // Being a neighbour of the chain end on the path, otherNext is the atom that must
            // share a ring block with the ring end.
            return m_ringInfo->GetAtomsRBlocks(ringEnd).Intersects(m_ringInfo->GetAtomsRBlocks(otherNext));
        };
        if (n >= 2 && (ringToChain(first, last, p(n - 2)) || ringToChain(last, first, p(1))))
            full = true;
        if (!full)
            limit = nb - 2;
    }
    double step0 = fStretch ? m_stretchStep : m_scrunchStep;
    const bool bothSym = mf_symmetricPath && fSym;
    const bool asym = !bothSym;
    const int blockFirst = m_ringInfo->GetAtomsRBlock(first);
    const int blockLast = m_ringInfo->GetAtomsRBlock(last);

    for (int i = ringRun; i < limit; ++i) {
        const int j = m_vBondOrder[static_cast<size_t>(i)];
        const int a = p(j);
        const int b = p(j + 1);
        const int bond = m_vPathBonds[static_cast<size_t>(j)];
        // Shortening is kept to bonds with a terminal end: only that atom moves, so no group is pulled into a new
        // crowd.
        if (!fStretch && Degree(a) != 1 && Degree(b) != 1)
            continue;
        // The parity decides which bond opens a symmetric pair. With four acyclic bonds, offsets 0
        // and 1 go together, then 2 and 3. With three, offset 0 goes alone and 1 pairs with 2.
        const int alt = nAcyclic < 2 ? 1 : (i - ringRun + nAcyclic) % 2;
        // An odd position after the first was already offered as the partner of the position
        // before it, so it is not tried again alone.
        if (bothSym && i > ringRun && alt == 1)
            continue;
        // A ring bond does not divide the molecule into two sides that could be shifted apart, and
        // a frozen bond has to keep its length.
        if (IsRingBond(bond) || S.m_bsFrozen_F.IsMem(bond))
            continue;
        if (!fStretch && m_asHubs.IsMem(a) && m_asHubs.IsMem(b))
            continue;
        // These three settings steer the loop below: how many counted steps are allowed, by what
        // the step is multiplied after each, and whether going on is allowed for whatever pair
        // remains. Without grow, more than one step needs a pair that lies between the two end
        // blocks.
        int count = 1;
        double factor = 0.8;
        bool grow = false;
        if (fStretch) {
            const bool hubs = m_asHubs.IsMem(a) && m_asHubs.IsMem(b);
            // The bond is acyclic at this point, so this is a direct link between two ring
            // systems. Three steps at 0.8 add up to 1 + 0.8 + 0.64 = 2.44 times the first step at
            // most.
            if (IsRingAtom(a) && IsRingAtom(b) && Degree(a) == 3 && Degree(b) == 3) {
                count = 3;
                factor = 0.8;
                grow = hubs;
            } else if (hubs) {
                // Between two hubs the bond may grow furthest, as each step is larger than the
                // last: eight steps at 1.2 sum to about 16.5 times the first one.
                count = 8;
                factor = 1.2;
                grow = true;
            } else if (i == ringRun && bothSym && alt == 0 && !IsRingAtom(b)) {
                count = m_asHubs.IsMem(b) ? 4 : 3;
                factor = m_asHubs.IsMem(b) ? 1.2 : 0.8;
            } else if (acyclicRun % 2 == 1 && i == ringRun && n >= 6 && Degree(a) >= 4) {
                count = Degree(b) > 3 ? 8 : 1;
                factor = Degree(b) > 3 ? 1.0 : 0.8;
            }
        }
        // A symmetric group of bonds is worth trying if at least one member is not parallel to the
        // overlap, so the further stretchers below can turn this flag on but not off.
        bool ok = true;
        // Lengthening a bond that runs along the overlapping bond slides the pair past each other without parting them.
        if (BondIsParallelToOverlapBeingTreated(a, b))
            ok = frozenOrigin.IsMem(a) != frozenOrigin.IsMem(b);
        std::vector<std::unique_ptr<BondStretcher>> stretchers;
        stretchers.push_back(std::make_unique<BondStretcher>(*this, a, b));
        // In the symmetric case the next bond in the order is lengthened together with this one,
        // so that both halves of the path change alike.
        if (bothSym && alt == 0 && i + 1 < limit) {
            const int j2 = m_vBondOrder[static_cast<size_t>(i + 1)];
            const int a2 = p(j2);
            const int b2 = p(j2 + 1);
            const int bond2 = m_vPathBonds[static_cast<size_t>(j2)];
            if (!IsRingBond(bond2) && !S.m_bsFrozen_F.IsMem(bond2)) {
                stretchers.push_back(std::make_unique<BondStretcher>(*this, a2, b2));
                ok = ok || !BondIsParallelToOverlapBeingTreated(a2, b2);
                // If the two bonds meet at b and their outer atoms have equal priority, other
                // neighbours of b with that priority get the same stretch. Otherwise equivalent
                // substituents would end up with different bond lengths.
                if (a2 == b && S.PriorityOf(a) == S.PriorityOf(b2)) {
                    const vrAdj::Atchs& nn = m_adj->GetAtchs(b);
                    for (int k = 0; k < nn.Count(); ++k) {
                        const int x = nn.Atom(k);
                        if (x == a || x == b2 || S.PriorityOf(x) != S.PriorityOf(a))
                            continue;
                        // The same limits apply to the added bonds as to those on the path.
                        if (IsRingBond(nn.Bond(k)) || S.m_bsFrozen_F.IsMem(nn.Bond(k)))
                            continue;
                        stretchers.push_back(std::make_unique<BondStretcher>(*this, b, x));
                        ok = ok || !BondIsParallelToOverlapBeingTreated(b, x);
                    }
                }
            }
        }
        if (!ok)
            continue;
        // The baselines are summed over the stretchers, just as the new values are below, so an
        // overlap seen by two of them counts twice on both sides of the comparison.
        int nOld = 0;
        double oldPot = 0.0;
        for (const auto& s : stretchers) {
            nOld += s->m_nOverlaps0;
            oldPot += s->m_pot0;
        }
        const vrPoint2D pa = At(a);
        const vrPoint2D pb = At(b);
        const double len0 = std::hypot(pa.x - pb.x, pa.y - pb.y);

        // The step shrinks or grows within one bond only. The next bond starts again from step0.
        double step = step0;
        int prevCount = nOld;
        int iterations = 0;
        int nNow = 0;
        double potNow = 0.0;
        bool still = false;
        int w1 = -1;
        int w2 = -1;
        OverlapPacket worst;
        // Uncounted steps do not raise iterations, so this bound makes sure that the loop ends.
        for (int guard = 0; guard < 64; ++guard) {
            // All bonds are stretched before anything is measured, because the stretchers can
            // carry overlapping sets of atoms and a half-finished move would give a false picture.
            for (const auto& s : stretchers)
                s->Stretch(step);
            nNow = 0;
            potNow = 0.0;
            still = false;
            w1 = w2 = -1;
            for (const auto& s : stretchers) {
                int x1 = -1;
                int x2 = -1;
                OverlapPacket pk;
                // The measuring call stands first in the condition, so each stretcher adds its
                // share to the totals. Only the first pair still in contact is remembered as the
                // next target.
                if (s->GetOverlapsStillPresent(nNow, potNow, x1, x2, pk) && !still) {
                    still = true;
                    w1 = x1;
                    w2 = x2;
                    worst = pk;
                }
            }
            // A stretch that only turned the count of crossings to nothing does not use up a step.
            const bool counts = !(fStretch && still && nNow == 0 && prevCount != 0);
            prevCount = nNow;
            if (!still)
                break;
            if (counts && ++iterations >= count)
                break;
            bool more = false;
            // Looks for a remaining treatable overlap between the full moving and staying sets,
            // not the adjusted sets used for the score. Without one, a further step has nothing to
            // gain.
            for (const auto& s : stretchers) {
                int dummy = 0;
                int o1 = -1;
                if (S.TreatableOverlap(s->m_asMove, s->m_asStay, dummy, &m_triedPairs, nullptr, &o1, nullptr,
                                       nullptr)) {
                    more = true;
                    break;
                }
            }
            // True if the remaining pair joins the same two ring blocks as the ends of the path,
            // in either order. Then the stretch is still working on the original clash and may go
            // on without grow.
            bool between = false;
            if (blockFirst >= 0 && blockLast >= 0 && w1 >= 0) {
                const vrSet r1 = m_ringInfo->GetAtomsRBlocks(w1);
                const vrSet r2 = m_ringInfo->GetAtomsRBlocks(w2);
                between =
                    (r1.IsMem(blockFirst) && r2.IsMem(blockLast)) || (r1.IsMem(blockLast) && r2.IsMem(blockFirst));
            }
            if (!more || !(grow || between))
                break;
            // The atoms stay where the previous step put them, so this is the size of the next
            // addition and not a new total.
            if (counts)
                step *= factor;
        }
        bool reject;
        // With the pair still in contact, a shortening is always undone, and a symmetric stretch
        // is kept only if the potential fell below a tenth of the old one.
        if (still && !(fStretch && asym))
            reject = !fStretch || !(potNow < 0.1 * oldPot);
        else
            reject = (nOld <= nNow && potNow >= 0.9 * oldPot) || (nOld == 0 && nNow > 0);
        if (reject) {
            S.RestoreCoordinates(m_vSavedXY);
            continue;
        }
        mf_changed = true;
        // The saved coordinates now include this stretch, so undoing a later trial returns to this
        // state and not to the start of the method.
        S.SaveCoordinates(m_vSavedXY);
        for (const auto& s : stretchers)
            m_asMoved += s->m_asMove;
        if (SDG::TraceOn())
            vrOut.Format("****** Stretched bond %2d by %2d (to %3d); Pot went from %6.3lf to %6.3lf; Still Ovlp=%c; "
                         "fSatisf=%c\n",
                         bond, BendRoundHalfAway(m_stretchStep), BendRoundHalfAway(len0 + m_stretchStep), oldPot,
                         potNow, BendLetter(still), BendLetter(!still));
        if (!still)
            return true;
        // If the same pair still touches, the next bond of this path may finish the job.
        if (PairIsCurrent(w1, w2))
            continue;
        // The target is now a different pair, while the limits and runs computed above belong to
        // the old one, so the method has to return. The result is false although mf_changed is
        // true.
        InitializeTerminii(w1, w2, worst);
        return false;
    }
    return false;
}

// Shifts each ring block at a spiro atom outwards by a quarter of a bond length, together with
// what hangs on it, while the spiro atom stays in place. Trials are kept or undone one spiro atom
// at a time.
bool CFixO::StretchSpiro(bool fSym)
{
    mf_changed = false;
    SDG& S = *m_sdg;
    const int n = m_nPath;
    if (mf_quick || !fSym || m_vSpiroSteps.empty() || n < 2 || !IsRingAtom(m_vPath.front()) ||
        !IsRingAtom(m_vPath.back()))
        return false;
    bool result = false;
    const vrSet& ringAtoms = m_ringInfo->RingAtoms();
    for (int e : m_vSpiroSteps) {
        const int s = m_vPath[static_cast<size_t>(m_vAtomOrder[static_cast<size_t>(e)])];
        const vrSet blocks = m_ringInfo->GetAtomsRBlocks(s);
        // All neighbours of the atom must be open to treatment, and at least two ring blocks have
        // to meet there, or there is nothing to push apart.
        if (!m_asTreat.Contains(m_alf->AtomsOfAtoms()[s]) || blocks.Count() < 2)
            continue;
        const int ringBondsAtS = m_alf->BondsOfAtoms()[s].IntersectionSize(m_ringInfo->RingBonds());
        // With at most four ring bonds, as where two simple rings meet, the move is held to
        // tighter conditions: a path of four or more atoms or a third block, and an atom-atom
        // overlap whose ends both lie in blocks at this atom.
        if (ringBondsAtS <= 4) {
            if (n < 4 && blocks.Count() < 3)
                continue;
            if (m_packet.type != OverlapPacket::kAtomAtom ||
                !blocks.Intersects(m_ringInfo->GetAtomsRBlocks(m_vPath.front())) ||
                !blocks.Intersects(m_ringInfo->GetAtomsRBlocks(m_vPath.back())))
                continue;
        }
        // Excluding the spiro atom keeps the walk from passing through it into the neighbouring
        // blocks.
        vrSet exclude = AtomSet();
        exclude.SetMem(s);
        std::vector<vrSet> groups;
        std::vector<int> blockOf;
        for (int r = blocks.NextMem(-1); r >= 0; r = blocks.NextMem(r)) {
            vrSet start = Without(m_ringInfo->GetRBlocksAtoms(r), s);
            start.Resize(m_nAtoms);
            // The group grows from the block to its substituents and whatever is attached to them,
            // so they travel with the ring.
            vrSet g = m_adj->Path_AA(start, exclude);
            g.Resize(m_nAtoms);
            g.SetMem(s, false);
            groups.push_back(g);
            blockOf.push_back(r);
        }
        vrSet fragRing = Without(ringAtoms & S.m_asFrag_F, s);
        fragRing.Resize(m_nAtoms);
        int nOld = 0;
        double oldPot = 0.0;
        // Each group is measured against the remaining ring atoms of the fragment, so a clash
        // between two groups is seen from both. The new total is built the same way, which keeps
        // the two comparable.
        for (const vrSet& g : groups)
            oldPot += Potent(g & ringAtoms, fragRing - g, nOld);
        std::vector<vrPoint2D> used;
        const vrPoint2D ps = At(s);
        for (size_t gi = 0; gi < groups.size(); ++gi) {
            // The neighbours of the spiro atom inside the block give the direction: the block
            // moves towards their mean position, away from the spiro atom.
            const vrSet inBlock = m_ringInfo->GetRBlocksAtoms(blockOf[gi]) & m_alf->AtomsOfAtoms()[s];
            vrPoint2D sum;
            int k = 0;
            for (int x = inBlock.NextMem(-1); x >= 0; x = inBlock.NextMem(x), ++k) {
                sum.x += At(x).x;
                sum.y += At(x).y;
            }
            vrPoint2D d;
            if (k > 0) {
                d = vrPoint2D(sum.x / k - ps.x, sum.y / k - ps.y);
                const double len = std::hypot(d.x, d.y);
                // If the neighbours average out exactly on the spiro atom, there is no direction
                // and the shift stays at zero length.
                if (len > 0.0)
                    d = vrPoint2D(d.x / len * 0.25 * S.m_bndLen_F, d.y / len * 0.25 * S.m_bndLen_F);
            }
            // Two blocks with an identical shift would stay on top of each other. The later one is
            // turned by pi divided by the number of shifts used so far: half a turn for the second
            // block, a quarter turn for the third.
            for (const vrPoint2D& u : used)
                if (u.x == d.x && u.y == d.y) {
                    const double t = kBendPi / static_cast<double>(used.size());
                    d = vrPoint2D(d.x * std::cos(t) - d.y * std::sin(t), d.x * std::sin(t) + d.y * std::cos(t));
                    break;
                }
            const vrSet& g = groups[gi];
            for (int x = g.NextMem(-1); x >= 0; x = g.NextMem(x)) {
                vrPoint3D& q = m_mol->GetAtom(x)->GetPos();
                q.x += d.x;
                q.y += d.y;
            }
            used.push_back(d);
        }
        int nNew = 0;
        double newPot = 0.0;
        bool still = false;
        for (const vrSet& g : groups) {
            double pot = 0.0;
            int o1 = -1;
            int o2 = -1;
            still =
                S.TreatableOverlap(g & ringAtoms, fragRing - g, nNew, &m_triedPairs, &pot, &o1, &o2, nullptr) || still;
            newPot += pot;
        }
        // Undone if a first overlap appears, or if neither the count nor the potential went down.
        // Any drop in either is enough, unlike the 10 % asked of a stretched bond.
        if ((nNew >= 1 && nOld == 0) || (nOld <= nNew && oldPot <= newPot)) {
            S.RestoreCoordinates(m_vSavedXY);
            continue;
        }
        mf_changed = true;
        S.SaveCoordinates(m_vSavedXY);
        for (const vrSet& g : groups)
            m_asMoved += g;
        // The loop goes on to further spiro atoms after a success, so the result describes the
        // last move that was kept.
        result = !still;
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Bending

void CFixO::GetAtomSetsForRotation(int& x, int& y, int centre, int& bondX, int& bondY, vrSet& sideX, vrSet& sideY,
                                   vrSet& middle) const
{
    sideX = Side(x, centre);
    sideY = Side(y, centre);
    // The walk from the centre stops at both sides, so what remains is the set of groups attached
    // to the centre that belong to neither arm.
    vrSet stop = sideX + sideY;
    middle = m_adj->Path_AA(centre, stop);
    middle.Resize(m_nAtoms);
    middle -= stop;
    middle.SetMem(centre, false);
    // Atoms, bonds and sides have to change places together. They are all references to the
    // caller's variables, so the caller must not rely on its own earlier idea of which one is x.
    auto exchange = [&] {
        std::swap(x, y);
        std::swap(bondX, bondY);
        std::swap(sideX, sideY);
    };
    // On return sideX is the side to be rotated and sideY the one that stays. The primary ring
    // block has the first claim to stay.
    const vrSet& primary = m_sdg->m_asPrimaryRBlock;
    if (sideY.Intersects(primary))
        return;
    if (sideX.Intersects(primary)) {
        exchange();
        return;
    }
    // Next, for a current chain of at least four atoms, the side holding two or more of them
    // stays, so that the chain is not turned.
    if (CurrentChainLength() >= 4) {
        if (CurrentChainAtomsIn(sideY) >= 2)
            return;
        if (CurrentChainAtomsIn(sideX) >= 2) {
            exchange();
            return;
        }
    }
    // With no other reason to choose, the smaller side turns, and a tie leaves the order as it
    // was.
    if (sideX.Count() > sideY.Count())
        exchange();
}

void CFixO::BendAtomsInMiddle(const vrSet& middle, int x, int y, int centre, const vrSet& sideX, const vrSet& sideY,
                              std::vector<double>*, const vrPoint2D& pivot, double angle) const
{
    // Spreads the groups between the two arms after x was turned by the full angle and y was left
    // alone. Each group gets a share of the angle, so the gaps around the centre open or close
    // evenly.
    if (middle.IsEmpty())
        return;
    std::vector<int> order;
    SDG& S = *m_sdg;
    // With zigzags preserved, a stored order around the centre is preferred if there is one.
    // Otherwise the clockwise neighbours are reversed, so that both sources run counterclockwise.
    if ((S.m_mode & kPreserveZigZags) && static_cast<size_t>(centre) < S.m_ccwOrder.size() &&
        !S.m_ccwOrder[static_cast<size_t>(centre)].empty()) {
        order = S.m_ccwOrder[static_cast<size_t>(centre)].ToVector();
    } else {
        order = ClockwiseNeighbours(centre);
        std::reverse(order.begin(), order.end());
    }
    const auto it = std::find(order.begin(), order.end(), x);
    if (it == order.end())
        return;
    // Starting the circle at x makes the groups met before y lie on one side of the bend and those
    // after y on the other.
    std::rotate(order.begin(), it, order.end());
    vrSet stop = sideX + sideY;
    stop.SetMem(centre);
    vrSet covered = AtomSet();
    std::vector<vrSet> before;
    std::vector<vrSet> after;
    bool pastY = false;
    for (size_t k = 1; k < order.size(); ++k) {
        const int nb = order[k];
        if (nb == y) {
            pastY = true;
            continue;
        }
        // Neighbours that are joined through a ring belong to one group. Without the covered test,
        // that group would be rotated once for each of them.
        if (!middle.IsMem(nb) || covered.IsMem(nb))
            continue;
        vrSet group = m_adj->Path_AA(nb, stop);
        group.Resize(m_nAtoms);
        group -= stop;
        covered += group;
        (pastY ? after : before).push_back(group);
    }
    const double nB = static_cast<double>(before.size());
    const double nA = static_cast<double>(after.size());
    // The share falls from x towards y: with 30 degrees and two groups, the first turns by 20 and
    // the second by 10.
    for (size_t k = 0; k < before.size(); ++k)
        S.Rotate_Z(pivot, angle - static_cast<double>(k + 1) * angle / (nB + 1.0), before[k]);
    // Past y the circle leads back to x, so the share rises again: for the same angle, two groups
    // turn by 10 and then 20.
    for (size_t k = 0; k < after.size(); ++k)
        S.Rotate_Z(pivot, static_cast<double>(k + 1) * angle / (nA + 1.0), after[k]);
}

AtomBender::AtomBender(const CFixO& fix, int k)
    : m_fix(&fix)
{
    // k has to be an inner position of the path, from 1 to its length minus 2, since the atoms and
    // bonds on both sides are read.
    const std::vector<int>& P = fix.m_vPath;
    const int n = static_cast<int>(P.size());
    m_aX = P[static_cast<size_t>(k - 1)];
    m_aCentre = P[static_cast<size_t>(k)];
    m_aY = P[static_cast<size_t>(k + 1)];
    m_bX = fix.m_vPathBonds[static_cast<size_t>(k - 1)];
    m_bY = fix.m_vPathBonds[static_cast<size_t>(k)];
    // A refused bend returns before the sets and the baseline are filled in, so callers have to
    // drop it by way of CanBend before using those fields.
    mf_canBend = ShapeAllowsBend();
    if (!mf_canBend)
        return;
    SDG& S = *fix.m_sdg;
    m_asX = fix.Side(m_aX, m_aCentre);
    m_asY = fix.Side(m_aY, m_aCentre);
    {
        vrSet stop = m_asX + m_asY;
        m_asMiddle = fix.m_adj->Path_AA(m_aCentre, stop);
        m_asMiddle.Resize(fix.m_nAtoms);
        m_asMiddle -= stop;
        m_asMiddle.SetMem(m_aCentre, false);
    }
    // The part of the drawing that should rather stay put is the primary ring block, or the atoms
    // of the last chain if no such block is set and a chain exists.
    const vrSet& ref = S.m_asPrimaryRBlock.IsEmpty() && fix.CurrentChainLength() > 0
        ? S.m_pChainMgr->ChainAtoms(S.m_iLastChain)
        : S.m_asPrimaryRBlock;
    auto weight = [&](const vrSet& s) {
        const int c = s.Count();
        // Weights tell which part is costly to move. Five atoms touching the reference weigh 50,
        // but three atoms weigh 3 even if they touch it.
        return static_cast<double>(c) * ((c > 3 && s.Intersects(ref)) ? 10.0 : 1.0);
    };
    const double wX = weight(m_asX);
    const double wY = weight(m_asY);
    double wM = weight(m_asMiddle);
    // If the path only passes through a ring atom, the ring is in the middle set. Doubling its
    // weight favours turning the two arms and leaving the ring where it is.
    if (!fix.IsRingBond(m_bX) && !fix.IsRingBond(m_bY) && fix.IsRingAtom(m_aCentre))
        wM *= 2.0;

    const vrPoint2D pc = fix.At(m_aCentre);
    // These directions serve only to choose the sense of the rotation. For a centre in a large or
    // fused ring, the nearest path atom can point the wrong way for the arm as a whole, so they
    // may be replaced below.
    double aX = BendDir(pc, fix.At(m_aX));
    double aY = BendDir(pc, fix.At(m_aY));
    m_angle = fix.m_bendStep;
    const vrRingInfo& rings = *fix.m_ringInfo;
    const int centreBlock = rings.GetAtomsRBlock(m_aCentre);
    if (centreBlock >= 0) {
        const vrSet centreRings = rings.GetAtomsRings(m_aCentre, vrRingInfo::kSSSRAndExtended);
        // Counts as big if the centre lies in several rings or in a single ring above the size
        // limit.
        bool big = centreRings.Count() >= 2;
        if (centreRings.Count() == 1) {
            const int r = centreRings.NextMem(-1);
            big = rings.GetRing(r).atoms.Count() > S.LargeRingLimit();
        }
        if (big) {
            const vrSet centreBlocks = rings.GetAtomsRBlocks(m_aCentre);
            const vrSet& bridgeheads = rings.BridgeheadAtoms();
            const bool withStart = centreBlocks.Intersects(rings.GetAtomsRBlocks(P.front()));
            const bool withEnd = centreBlocks.Intersects(rings.GetAtomsRBlocks(P.back()));
            if ((withStart || withEnd) && fix.m_alf->AtomsOfAtoms()[m_aCentre].IntersectionSize(bridgeheads) < 2) {
                // Bend gives a flippable centre a second attempt in the opposite direction,
                // provided that all benders of the trial are flippable.
                mf_flippable = true;
                // If both ends share a block with the centre, the start of the path is the one
                // used.
                const int e = withStart ? P.front() : P.back();
                const vrSet eRings = rings.GetAtomsRings(e, vrRingInfo::kSSSR);
                const int r = eRings.NextMem(-1);
                if (r >= 0) {
                    // The middle of a ring at that path end stands for the whole arm, in place of
                    // the neighbouring path atom.
                    const vrSet& atoms = rings.GetRing(r).atoms;
                    vrPoint2D sum;
                    int c = 0;
                    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a), ++c) {
                        sum.x += fix.At(a).x;
                        sum.y += fix.At(a).y;
                    }
                    if (c > 0) {
                        const double d = BendDir(pc, vrPoint2D(sum.x / c, sum.y / c));
                        (e == P.front() ? aX : aY) = d;
                    }
                }
                m_angle = 2.0 * fix.m_bendStep;
            } else {
                auto shareRing = [&](int a, int b) {
                    return rings.GetAtomsRings(a, vrRingInfo::kSSSR)
                        .Intersects(rings.GetAtomsRings(b, vrRingInfo::kSSSR));
                };
                constexpr double kSin10 = 0.17364817766693033;
                if (fix.IsRingBond(m_bX)) {
                    // Walks outwards while neighbouring path atoms share a ring, so that the
                    // direction is taken from the far end of the ring stretch rather than from the
                    // atom next to the centre.
                    int j = k - 1;
                    while (j > 0 && shareRing(P[static_cast<size_t>(j)], P[static_cast<size_t>(j - 1)]))
                        --j;
                    double cand = BendDir(pc, fix.At(P[static_cast<size_t>(j)]));
                    // Two directions within 10 degrees of a common line do not give a dependable
                    // side, so the walk goes on further out. If the path ends first, the original
                    // direction is kept.
                    while (std::fabs(std::sin(cand - aY)) < kSin10 && j > 0) {
                        --j;
                        cand = BendDir(pc, fix.At(P[static_cast<size_t>(j)]));
                    }
                    if (std::fabs(std::sin(cand - aY)) >= kSin10)
                        aX = cand;
                }
                // The same for the other arm, compared with aX as it may just have been replaced.
                if (fix.IsRingBond(m_bY)) {
                    int j = k + 1;
                    while (j < n - 1 && shareRing(P[static_cast<size_t>(j)], P[static_cast<size_t>(j + 1)]))
                        ++j;
                    double cand = BendDir(pc, fix.At(P[static_cast<size_t>(j)]));
                    while (std::fabs(std::sin(cand - aX)) < kSin10 && j < n - 1) {
                        ++j;
                        cand = BendDir(pc, fix.At(P[static_cast<size_t>(j)]));
                    }
                    if (std::fabs(std::sin(cand - aX)) >= kSin10)
                        aY = cand;
                }
            }
        }
    }
    // Sets the sense of turn for the x arm. Counting angles counterclockwise, with x at 0 and y at
    // 120 degrees the arm turns by a negative angle, away from y, and the angle between them
    // opens.
    if (Positive(aY - aX) < kBendPi)
        m_angle = -m_angle;

    const int chainLen = fix.CurrentChainLength();
    // An arm is locked if it holds the primary ring block, is joined by a fixed bond, or carries
    // at least two atoms of a chain of four or more.
    const bool lockX = m_asX.Intersects(S.m_asPrimaryRBlock) || fix.m_bsFixed.IsMem(m_bX) ||
        (chainLen >= 4 && fix.CurrentChainAtomsIn(m_asX) >= 2);
    const bool lockY = m_asY.Intersects(S.m_asPrimaryRBlock) || fix.m_bsFixed.IsMem(m_bY) ||
        (chainLen >= 4 && fix.CurrentChainAtomsIn(m_asY) >= 2);
    // If the middle outweighs both arms and neither is locked, the two arms turn by half the angle
    // each in opposite senses and the middle does not move.
    if (wX < wM && wY < wM && !lockX && !lockY) {
        mf_split = true;
        m_asMoving = m_asX + m_asY;
        m_asRest = With(m_asMiddle, m_aCentre);
    } else if (!lockY && wX > static_cast<double>(m_asY.Count())) {
        // Here the y arm turns instead of the x arm. To change the angle between them in the same
        // way it has to turn in the opposite sense, hence the change of sign below.
        m_asMoving = m_asY + m_asMiddle;
        m_asRest = With(m_asX, m_aCentre);
        m_angle = -m_angle;
    } else {
        m_asMoving = m_asX + m_asMiddle;
        m_asRest = With(m_asY, m_aCentre);
    }
    // Fixed path bonds into the moving part.
    if ((m_asMoving.IsMem(m_aX) && fix.m_bsFixed.IsMem(m_bX)) ||
        (m_asMoving.IsMem(m_aY) && fix.m_bsFixed.IsMem(m_bY))) {
        mf_canBend = false;
        return;
    }
    // Fixed atoms in the middle prevent the bend only if every bond from the centre into the
    // middle is fixed. The test for an empty set is needed because an empty set would count as
    // contained.
    if (!fix.m_asFixed.IsEmpty() && m_asMiddle.Intersects(fix.m_asFixed)) {
        const vrSet& bondsAtCentre = fix.m_alf->BondsOfAtoms()[m_aCentre];
        const vrSet into = fix.m_adj->JoiningBonds(With(m_asMiddle, m_aCentre)) & bondsAtCentre;
        if (!into.IsEmpty() && fix.m_bsFixed.Contains(into)) {
            mf_canBend = false;
            return;
        }
    }
    // The centre is put into both sets. The sets here must match those in GetOverlapsStillPresent,
    // or the before and after values would measure different things.
    if (!mf_split) {
        m_pot0 = fix.Potent(With(m_asMoving, m_aCentre), With(m_asRest, m_aCentre), m_nOverlaps0);
    } else {
        const vrSet x = With(m_asX, m_aCentre);
        const vrSet y = With(m_asY, m_aCentre);
        const vrSet m = With(m_asMiddle, m_aCentre);
        // In a split bend all three parts change their place relative to each other, so all three
        // pairings are measured.
        m_pot0 = fix.Potent(x, m, m_nOverlaps0) + fix.Potent(y, m, m_nOverlaps0) + fix.Potent(x, y, m_nOverlaps0);
    }
}

bool AtomBender::ShapeAllowsBend() const
{
    const CFixO& fix = *m_fix;
    // Turning one of two ring bonds against the other would distort the ring they belong to.
    if (fix.IsRingBond(m_bX) && fix.IsRingBond(m_bY))
        return false;
    if (!fix.m_asTreat.Contains(fix.m_alf->AtomsOfAtoms()[m_aCentre]))
        return false;
    const int n = fix.m_nPath;
    bool crowded = false;
    bool veryCrowded = false;
    const bool ringCentre = fix.IsRingAtom(m_aCentre);
    // Crowding is judged at acyclic centres only, and not where both path neighbours have just two
    // bonds. Four bonds stop the bend on paths of six or more atoms, five on any path.
    if (!ringCentre && !(fix.Degree(m_aX) == 2 && fix.Degree(m_aY) == 2)) {
        crowded = fix.Degree(m_aCentre) >= 4;
        veryCrowded = fix.Degree(m_aCentre) >= 5;
    }
    if (fix.m_asHubs.IsMem(m_aCentre) && (fix.m_asHubs.IsMem(m_aX) || fix.m_asHubs.IsMem(m_aY)))
        veryCrowded = true;
    // A fixed neighbour on the path lifts this refusal, since the bend may then be one of the few
    // moves left.
    if (((crowded && n >= 6) || veryCrowded) && !fix.m_asFixed.IsMem(m_aX) && !fix.m_asFixed.IsMem(m_aY))
        return false;
    if (!ringCentre && fix.Degree(m_aCentre) < 4) {
        const vrPoint2D c = fix.At(m_aCentre);
        const double turn = BendDir(c, fix.At(m_aX)) - BendDir(c, fix.At(m_aY));
        // The limit is the sine of 25 degrees, so an acyclic centre already within 25 degrees of
        // straight is not bent. An ordinary 120 degree angle gives 0.87 and passes, while 160
        // degrees gives 0.34 and is refused.
        if (std::fabs(std::sin(turn)) < 0.42261826174069944)
            return false;
    }
    return !fix.m_sdg->m_asLinearAtoms.IsMem(m_aCentre);
}

void AtomBender::Bend() const
{
    if (!mf_canBend)
        return;
    SDG& S = *m_fix->m_sdg;
    // The pivot is copied before any rotation. Each call adds a further step to the present
    // coordinates, so trying again after an undo needs the coordinates restored by the caller.
    const vrPoint2D pivot = m_fix->At(m_aCentre);
    if (mf_split) {
        S.Rotate_Z(pivot, m_angle / 2.0, m_asX);
        S.Rotate_Z(pivot, -m_angle / 2.0, m_asY);
        return;
    }
    // Only the arm gets the full angle. The middle groups are taken out here because
    // BendAtomsInMiddle gives each its own share, and they would otherwise turn twice.
    S.Rotate_Z(pivot, m_angle, m_asMoving - m_asMiddle);
    // The arm that moved has to be passed first, since the shares are measured from it. An empty x
    // set would count as contained, so it is ruled out separately.
    if (m_asMoving.Contains(m_asX) && !m_asX.IsEmpty())
        m_fix->BendAtomsInMiddle(m_asMiddle, m_aX, m_aY, m_aCentre, m_asX, m_asY, nullptr, pivot, m_angle);
    else
        m_fix->BendAtomsInMiddle(m_asMiddle, m_aY, m_aX, m_aCentre, m_asY, m_asX, nullptr, pivot, m_angle);
}

bool AtomBender::GetOverlapsStillPresent(int& nOverlaps, double& pot, int& a1, int& a2)
{
    SDG& S = *m_fix->m_sdg;
    auto one = [&](const vrSet& p, const vrSet& q) {
        double v = 0.0;
        int o1 = -1;
        int o2 = -1;
        const bool still = S.TreatableOverlap(p, q, nOverlaps, &m_fix->m_triedPairs, &v, &o1, &o2, nullptr);
        pot += v;
        // Only the first pair found is kept, also across several benders, so the caller must start
        // both atoms at -1.
        if (still && a1 < 0) {
            a1 = o1;
            a2 = o2;
        }
        return still;
    };
    if (!mf_split)
        return one(With(m_asMoving, m_aCentre), With(m_asRest, m_aCentre));
    const vrSet x = With(m_asX, m_aCentre);
    const vrSet y = With(m_asY, m_aCentre);
    const vrSet m = With(m_asMiddle, m_aCentre);
    // The results are stored before they are joined, because a direct or would skip the later
    // measurements and leave the totals incomplete.
    const bool s1 = one(x, m);
    const bool s2 = one(y, m);
    const bool s3 = one(x, y);
    return s1 || s2 || s3;
}

bool CFixO::Bend(bool fSym)
{
    mf_changed = false;
    SDG& S = *m_sdg;
    if (fSym && !mf_symmetricPath)
        return false;
    const int n = m_nPath;
    // A path of fewer than three atoms has no inner atom to bend at.
    if (n < 3)
        return false;
    // If the last but one atom is a fusion atom, positions are mirrored so that the path is worked
    // from its other end: with six atoms, index 2 becomes 3.
    const bool fromEnd = m_ringInfo->FusionAtoms().IsMem(m_vPath[static_cast<size_t>(n - 2)]);
    auto indexAt = [&](int pos) {
        const int idx = m_vAtomOrder[static_cast<size_t>(pos)];
        return fromEnd ? n - 1 - idx : idx;
    };
    auto betweenRingBonds = [&](int idx) {
        return idx > 0 && idx < n - 1 && IsRingBond(m_vPathBonds[static_cast<size_t>(idx - 1)]) &&
            IsRingBond(m_vPathBonds[static_cast<size_t>(idx)]);
    };
    int start = 0;
    int count = 0;
    bool leading = true;
    // Leading positions between two ring bonds are only skipped over, since ShapeAllowsBend would
    // refuse them. The count tells whether any bendable position exists at all.
    for (int pos = 0; pos < n - 2; ++pos) {
        const int idx = indexAt(pos);
        if (idx == 0 || idx == n - 1)
            break;
        if (betweenRingBonds(idx)) {
            if (leading)
                ++start;
        } else {
            leading = false;
            ++count;
        }
    }
    if (count == 0 || start >= n - 2)
        return false;
    std::vector<vrPoint2D> stepSave;
    for (int p = start; p <= n - 3; ++p) {
        const int idx = indexAt(p);
        if (idx == 0 || idx == n - 1)
            continue;
        // Decides which position opens a symmetric pair. Starting at 0, a path of six atoms pairs
        // 0 with 1 and 2 with 3, while a path of five takes 0 alone and pairs 1 with 2.
        const int alt = n <= 1 ? 1 : (n + p) % 2;
        if (fSym && p > start && alt == 1)
            continue;
        std::vector<std::unique_ptr<AtomBender>> benders;
        benders.push_back(std::make_unique<AtomBender>(*this, idx));
        if (fSym && alt == 0 && p + 1 < n - 2) {
            const int idx2 = indexAt(p + 1);
            if (idx2 != 0 && idx2 != n - 1)
                benders.push_back(std::make_unique<AtomBender>(*this, idx2));
        }
        // This has to happen before the sums below, as a refused bender has no valid baseline or
        // sets.
        std::erase_if(benders, [](const auto& b) { return !b->CanBend(); });
        if (benders.empty())
            continue;
        vrSet moved = AtomSet();
        int nOld = 0;
        double oldPot = 0.0;
        bool allFlippable = true;
        for (const auto& b : benders) {
            moved += b->m_asMoving;
            nOld += b->m_nOverlaps0;
            oldPot += b->m_pot0;
            allFlippable = allFlippable && b->mf_flippable;
        }
        const int attempts = allFlippable ? 2 : 1;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            int bestN = 0;
            double bestPot = 0.0;
            bool bestStill = false;
            int best1 = -1;
            int best2 = -1;
            // Bends up to three times in the same sense. A further step is tried only if the first
            // one helped a little but not enough.
            for (int step = 0; step < 3; ++step) {
                // This copy undoes a single step, whereas m_vSavedXY undoes the whole attempt.
                S.SaveCoordinates(S.m_asFrag_F, stepSave);
                for (const auto& b : benders)
                    b->Bend();
                int nNow = 0;
                double pot = 0.0;
                int w1 = -1;
                int w2 = -1;
                bool still = false;
                for (const auto& b : benders)
                    still = b->GetOverlapsStillPresent(nNow, pot, w1, w2) || still;
                // The first step is taken as the best so far without a test. A later one must not
                // add overlaps and must lower the potential by more than 10 %, or it is taken back
                // and the earlier step stands.
                if (step == 0 || (nNow <= bestN && pot < 0.9 * bestPot)) {
                    bestN = nNow;
                    bestPot = pot;
                    bestStill = still;
                    best1 = w1;
                    best2 = w2;
                } else {
                    S.RestoreCoordinates(S.m_asFrag_F, stepSave);
                    break;
                }
                // Good enough to stop. With a potential of 10 and an unchanged count, a first step
                // to 9.5 goes on, and a second one has to get below 8.55, which then ends the loop
                // here.
                if ((nNow < nOld || pot < 0.9 * oldPot) && !(nOld == 0 && nNow >= 1))
                    break;
                if (step == 0 && !(nNow <= nOld && pot < oldPot))
                    break;
            }
            // The final test against the baseline. Undoing goes back to the last kept state, and
            // reversing the benders sets up the second attempt for flippable centres.
            if ((nOld <= bestN && bestPot >= 0.9 * oldPot) || (nOld == 0 && bestN > 0)) {
                S.RestoreCoordinates(m_vSavedXY);
                for (const auto& b : benders)
                    b->Reverse();
                continue;
            }
            mf_changed = true;
            S.SaveCoordinates(m_vSavedXY);
            m_asMoved += moved;
            if (!bestStill)
                return true;
            // A different pair now needs a path of its own, so the positions computed above no
            // longer apply and the method returns with mf_changed set. The packet is a blank one,
            // as the benders do not report any.
            if (!PairIsCurrent(best1, best2)) {
                OverlapPacket packet;
                InitializeTerminii(best1, best2, packet);
                return false;
            }
        }
    }
    return false;
}

// Opens the angle between the two path arms at each spiro atom, one bend step at a time, and
// sweeps over the spiro atoms again for as long as a step was kept.
bool CFixO::BendSpiro()
{
    mf_changed = false;
    SDG& S = *m_sdg;
    if (mf_quick || m_vSpiroSteps.empty())
        return false;
    bool result = false;
    const double L = S.m_bndLen_F;
    bool keptInSweep = true;
    // A kept step may make room for another one elsewhere, which is why the sweep is repeated. It
    // ends after ten rounds or after a round in which nothing was kept.
    for (int sweep = 0; sweep < 10 && keptInSweep; ++sweep) {
        keptInSweep = false;
        for (int e : m_vSpiroSteps) {
            const int idx = m_vAtomOrder[static_cast<size_t>(e)];
            // The ends of the path have a neighbour on one side only, so there is no angle to
            // open.
            if (idx <= 0 || idx >= m_nPath - 1)
                continue;
            const int s = m_vPath[static_cast<size_t>(idx)];
            int x = m_vPath[static_cast<size_t>(idx - 1)];
            int y = m_vPath[static_cast<size_t>(idx + 1)];
            if (!m_asTreat.Contains(m_alf->AtomsOfAtoms()[s]))
                continue;
            const vrPoint2D ps = At(s);
            const vrPoint2D px = At(x);
            // Where three or more ring blocks meet, the bend is tried only if the path neighbour
            // is at least two bond lengths away.
            if (m_ringInfo->GetAtomsRBlocks(s).Count() >= 3 && std::hypot(px.x - ps.x, px.y - ps.y) < 2.0 * L)
                continue;
            // If both neighbours lie in one ring block, turning one against the other would
            // distort that block.
            if (m_ringInfo->GetAtomsRBlocks(x).Intersects(m_ringInfo->GetAtomsRBlocks(y)))
                continue;
            int bondX = BondBetween(x, s);
            int bondY = BondBetween(s, y);
            vrSet sideA;
            vrSet sideB;
            vrSet middle;
            // This may exchange x and y, so px above must not be used for x from here on. The
            // directions below are read again from the atoms.
            GetAtomSetsForRotation(x, y, s, bondX, bondY, sideA, sideB, middle);
            const vrSet moving = sideA + middle;
            const vrSet staying = With(sideB, s);
            int nOld = 0;
            const double oldPot = Potent(moving, staying, nOld);
            double angle = m_bendStep;
            // The same rule as in AtomBender: the sign is chosen for the arm that turns, which
            // after the call above is x.
            if (Positive(BendDir(ps, At(y)) - BendDir(ps, At(x))) < kBendPi)
                angle = -angle;
            S.Rotate_Z(ps, angle, sideA);
            BendAtomsInMiddle(middle, x, y, s, sideA, sideB, nullptr, ps, angle);
            int nNew = 0;
            double newPot = 0.0;
            int b1 = -1;
            int b2 = -1;
            OverlapPacket packet;
            const bool still = S.TreatableOverlap(moving, staying, nNew, &m_triedPairs, &newPot, &b1, &b2, &packet);
            // If no pair was reported, the query is repeated without the list of tried pairs, just
            // to learn which atoms still touch. Its count is thrown away so that nNew is not
            // affected.
            if (b1 == -1 || b2 == -1) {
                int ignored = 0;
                S.TreatableOverlap(moving, staying, ignored, nullptr, nullptr, &b1, &b2, nullptr);
            }
            const bool otherPair = (b1 != -1 && b1 != m_a1) || (b2 != -1 && b2 != m_a2);
            // With an unchanged count, the step is kept only if the potential fell by more than 10
            // % and the contact is still the pair being treated. From 10 to 8 is kept for the same
            // pair but undone for another.
            if ((nNew > 0 && nOld == 0) || (nNew >= nOld && (newPot >= 0.9 * oldPot || otherPair))) {
                S.RestoreCoordinates(m_vSavedXY);
                continue;
            }
            if (SDG::TraceOn())
                vrOut.Format(
                    "****** Bent %d degr at atom %d; Pot went from %6.3lf to %6.3lf; Still Ovlp=%c; fSatisf=%c\n",
                    BendRoundHalfAway(angle * 57.29577951308232), s, oldPot, newPot, BendLetter(still),
                    BendLetter(!still));
            mf_changed = true;
            keptInSweep = true;
            S.SaveCoordinates(m_vSavedXY);
            m_asMoved += moving;
            // Later spiro atoms and sweeps overwrite this, so the result describes the last step
            // that was kept.
            result = !still;
        }
    }
    return result;
}

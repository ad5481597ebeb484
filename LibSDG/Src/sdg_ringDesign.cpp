// Ring-system design: the units of ring analysis drawn in the local frame, the first ring of a
// unit as a polygon and each fused ring attached onto the rings drawn before it, then stored as
// one glob per unit. Also the shared ring geometry: regular polygons through two points, open
// polygons between two placed atoms, ring junctions and the laying of a ring's missing atoms.

#include "sdg.h"
#include "sdgRingGeometry.h"
#include "vrAngle.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrRingAlign.h"
#include "vrRingInfo.h"
#include "vrRingTransit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace {

constexpr double kRingDesignPi = std::numbers::pi;
constexpr double kRingDesignTwoPi = 2.0 * std::numbers::pi;
constexpr double kDeg = std::numbers::pi / 180.0;

// A ring walk whose sense can be marked once the caller has turned it the way it wants.
class DesignWalk : public vrRingTransit {
public:
    using vrRingTransit::vrRingTransit;
    void MarkSense(qk::CW_Sense sense) { m_sense = sense; }
};

double Direction(const vrPoint2D& from, const vrPoint2D& to)
{
    return vrAngle::Normalize(std::atan2(to.y - from.y, to.x - from.x));
}

bool IsDegenerate(const vrSector& s)
{
    const double d = s.End().Value() - s.Start().Value();
    return std::fabs(d) < vrAngle::kEqualityTolerance || std::fabs(d - kRingDesignTwoPi) < vrAngle::kEqualityTolerance;
}

// The direction lies on the counter-clockwise sweep from `from` to `to`.
bool InSweep(double direction, double from, double to)
{
    direction = vrAngle::Normalize(direction);
    from = vrAngle::Normalize(from);
    to = vrAngle::Normalize(to);
    if (from <= to)
        return direction >= from && direction <= to;
    return direction >= from || direction <= to;
}

vrPoint2D Apply(const vrMatrix2D& m, const vrPoint2D& p)
{
    double x = 0.0;
    double y = 0.0;
    vrMatrixApply(m, p.x, p.y, x, y);
    return vrPoint2D(x, y);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Outlines

SDGMacrocycle::SDGMacrocycle(int count, const double* turns, double start, bool f, qk::CW_Sense sense)
{
    Assign(count, turns, start, f, sense);
}

void SDGMacrocycle::Assign(int count, const double* turns, double start, bool f, qk::CW_Sense sense)
{
    flag = f;
    bent = false;
    directions.clear();
    factors.clear();
    if (count <= 0)
        return;
    directions.assign(static_cast<size_t>(count), 0.0);
    directions[0] = start;
    for (int i = 1; i < count; ++i) {
        const double turn = turns[i] * kRingDesignPi / 180.0;
        directions[static_cast<size_t>(i)] = sense == qk::CW_Clockwise ? directions[static_cast<size_t>(i - 1)] - turn
                                                                       : directions[static_cast<size_t>(i - 1)] + turn;
    }
    factors.assign(static_cast<size_t>(count), 1.0);
}

SDGMacrocycle::SDGMacrocycle(const std::vector<double>& d, bool f)
    : directions(d)
    , factors(d.size(), 1.0)
    , flag(f)
{
}

// ---------------------------------------------------------------------------------------------
// The design driver

void SDG::RD_DesignRings()
{
    m_rsDesigned_F.EmptyAndResize(m_nRings);
    const vrSet ringAtoms = m_ringInfo->RingAtoms() & m_asFrag_F;
    for (int a = ringAtoms.NextMem(-1); a >= 0; a = ringAtoms.NextMem(a))
        m_cfsVDefined[static_cast<size_t>(a)] = false;

    for (size_t i = 0; i < m_rdus.size(); ++i) {
        const RING_STRATEGY& rdu = m_rdus[i];
        if (rdu.ringGroups.empty())
            continue;
        m_rduRBlock = m_ringInfo->GetRingsRBlock(rdu.ringGroups.front().NextMem(-1));
        vrSet unitRings(m_nRings);
        bool atScale = true;
        bool unusable = false;
        bool noJunction = false;
        if (RD_DesignInorganicComplex(m_rduRBlock)) {
            for (size_t k = rdu.ringGroups.size(); k-- > 0;) {
                m_rsDesigned_F += rdu.ringGroups[k];
                unitRings += rdu.ringGroups[k];
                m_asDesignedRDU += m_ringInfo->GetAtoms(rdu.ringGroups[k]);
            }
        } else {
            m_asDesignedRDU.EmptyAndResize(m_nAtoms);
            for (size_t k = rdu.ringGroups.size(); k-- > 0;) {
                const vrSet& group = rdu.ringGroups[k];
                const int r = group.NextMem(-1);
                bool addAtoms = true;
                // A ring drawn whole by an earlier step (atoms pre-placed round a fully fused
                // ring) is not drawn again, but belongs to the unit all the same.
                if (!noJunction && !m_asDesignedRDU.Contains(m_ringInfo->GetRing(r).atoms)) {
                    switch (rdu.strategies[k]) {
                    case CORE_TOUGH:
                        RD_CalcToughCFS(group);
                        atScale = false;
                        {
                            const vrSet bonds = m_ringInfo->GetBonds(group);
                            if (!AreThereCoordinates(nullptr, &bonds))
                                unusable = true;
                        }
                        break;
                    case CORE_POLYGON:
                        RD_MakeSimpleCore(r);
                        break;
                    case PEELED_POLYGON: {
                        // A ring peeled on one bond that also meets the drawn rings at a further
                        // atom (cages such as C1CC23CC4C1CC2CCC43) has no two-atom junction to be
                        // fused on, and the rings peeled before it have nothing to hang on: the
                        // unit starts afresh and relaxes instead of failing with its atoms unplaced.
                        int j1 = -1;
                        int j2 = -1;
                        if (RA_GetRingJunction(r, m_rsDesigned_F, j1, j2) != 2) {
                            if (TraceOn())
                                vrOut << "Ring " << r << " has no two-atom junction to attach it at\n";
                            noJunction = true;
                            unusable = true;
                            atScale = false;
                            break;
                        }
                        RD_AttachSimpleRing(r);
                        break;
                    }
                    case PEELED_BRIDGED:
                        if (!RD_AttachPeeledBridge(r, true)) {
                            atScale = false;
                            addAtoms = false;
                        }
                        break;
                    case CORE_DYNAMIC:
                    case PEELED_DYNAMIC:
                        RD_Dynamics(group);
                        break;
                    default:  // TEMPLATE, code 4 and codes without a strategy
                        atScale = false;
                        break;
                    }
                }
                m_rsDesigned_F += group;
                unitRings += group;
                if (addAtoms)
                    m_asDesignedRDU += m_ringInfo->GetAtoms(group);
            }
        }
        const vrSet unitAtoms = m_ringInfo->GetAtoms(unitRings);
        // A unit left with atoms no step drew, or a kept core without coordinates to keep,
        // would be stored collapsed: start it afresh and relax it.
        if (unusable || !m_asDesignedRDU.Contains(unitAtoms)) {
            RD_StartUnitAfresh(unitRings);
            m_asDesignedRDU += unitAtoms;
        }
        m_globs.Store(unitAtoms, m_ringInfo->GetBonds(unitRings), atScale);
        // The other ring block at a spiro atom computes the atom's sector afresh.
        if (!m_ringInfo->SpiroAtoms().IsEmpty()) {
            const vrSet spiros = unitAtoms & m_ringInfo->SpiroAtoms();
            for (int a = spiros.NextMem(-1); a >= 0; a = spiros.NextMem(a))
                m_cfsVDefined[static_cast<size_t>(a)] = false;
        }
    }

    if (TraceOn() && !m_rsDesigned_F.IsEmpty()) {
        vrOut << "\nAll rings designed.  Here is a summary.\n";
        for (size_t i = 0; i < m_rdus.size(); ++i)
            RA_DumpRingDrawingUnit(static_cast<int>(i), true, true);
        vrOut << "\n";
    }
}

void SDG::RD_MakeSimpleCore(int ring)
{
    const vrRingInfo::vrRing& r = m_ringInfo->GetRing(ring);
    const int n = r.Size();
    const double d = m_bndLen_F;
    std::vector<int>& order = m_coreOrder;
    vrCCW_Ring(*m_mol, ring, order, kvrAtoms, qk::CW_CounterClockwise);
    const vrPoint2D p0(0.0, 0.0);
    const vrPoint2D p1 = n % 2 == 0 ? vrPoint2D(0.0, d) : vrPoint2D(d, 0.0);
    std::vector<vrPoint2D>& points = m_corePoints;
    points.assign(static_cast<size_t>(n), vrPoint2D());
    std::vector<vrSector>& sectors = m_coreSectors;
    sectors.assign(static_cast<size_t>(n), vrSector());
    points[0] = p0;
    bool drawn = false;
    if (n > LargeRingLimit() || (!m_bsRingTransDB_W.IsEmpty() && m_bsRingTransDB_W.Intersects(r.bonds)))
        drawn = RD_Macrocycle(ring, p0, p1, points, &order, qk::CW_CounterClockwise, sectors.data(), -1);
    if (!drawn)
        RD_PerfectPolygon(ring, p0, p1, points, qk::CW_CounterClockwise, sectors.data());

    const bool fullyFused = n >= 4 && n <= LargeRingLimit() && RD_IsRingFullyFused(ring);
    for (int i = 0; i < n; ++i) {
        const int a = order[static_cast<size_t>(i)];
        const size_t ai = static_cast<size_t>(a);
        m_vxy[ai] = points[static_cast<size_t>(i)];
        m_cfsV[ai] = sectors[static_cast<size_t>(i)];
        m_cfsVDefined[ai] = true;
        if (!fullyFused)
            continue;
        // Each ring bond leading out of a fully fused ring gets its far atom one bond out; an
        // atom reached from two ring atoms is left undrawn.
        const vrSet out = (m_alf->BondsOfAtoms()[a] & m_ringInfo->RingBonds()) - r.bonds;
        if (out.Count() != 1)
            continue;
        const vrSet& ends = m_alf->AtomsOfBonds()[out.NextMem(-1)];
        const int g = ends.NextMem(-1) == a ? ends.NextMem(a) : ends.NextMem(-1);
        const size_t gi = static_cast<size_t>(g);
        if (m_asDesignedRDU.IsMem(g)) {
            m_asDesignedRDU.SetMem(g, false);
            m_cfsVDefined[gi] = false;
        } else {
            const double beta =
                vrSector::Bisector(m_cfsV[ai].Start().Value(), m_cfsV[ai].End().Value(), vrSector::kCounterclockwise);
            m_vxy[gi] = vrPoint2D(m_vxy[ai].x + d * std::cos(beta), m_vxy[ai].y + d * std::sin(beta));
            const double back = vrAngle::Normalize(beta + kRingDesignPi);
            m_cfsV[gi] = vrSector(back, back);
            m_cfsVDefined[gi] = true;
            m_asDesignedRDU.SetMem(g);
        }
    }
}

void SDG::RD_AttachSimpleRing(int ring)
{
    const vrRingInfo::vrRing& r = m_ringInfo->GetRing(ring);
    const int n = r.Size();
    if (m_asDesignedRDU.Contains(r.atoms))
        return;
    int a1 = -1;
    int a2 = -1;
    if (RA_GetRingJunction(ring, m_rsDesigned_F, a1, a2) != 2)
        throw sdgException(sdgException::kPreemptiveBailout, "RD_AttachSimpleRing");
    if (TraceOn()) {
        vrOut.SetFormatString("RD_AttachSimpleRing: Ring = %d, atoms %d -> %d.  Atoms =");
        vrOut << ring << a1 << a2;
        r.atoms.Dump();
    }
    const auto cfs = [this](int a) -> vrSector& { return m_cfsV[static_cast<size_t>(a)]; };
    const double d = m_bndLen_F;

    // The side of the junction on which the new ring lies.
    const double theta = AtoA_AngleV(a1, a2);
    const double t1 = vrSector::Separation(theta, cfs(a1).End().Value());
    const double f1 = vrSector::Separation(theta, cfs(a1).Start().Value());
    int side = t1 > f1 ? 2 : 1;
    const double theta2 = AtoA_AngleV(a2, a1);
    const double t2 = vrSector::Separation(theta2, cfs(a2).End().Value());
    const double f2 = vrSector::Separation(theta2, cfs(a2).Start().Value());
    if ((t1 > f1) == (t2 > f2)) {
        // The junction atoms disagree: ask the first designed ring beside a1.
        const bool bothRing = m_ringInfo->RingAtoms().IsMem(a1) && m_ringInfo->RingAtoms().IsMem(a2);
        for (int q = m_rsDesigned_F.NextMem(-1); q >= 0 && bothRing; q = m_rsDesigned_F.NextMem(q)) {
            vrSet x = m_alf->AtomsOfAtoms()[a1] & m_ringInfo->GetRing(q).atoms;
            x.SetMem(a2, false);
            if (x.IsEmpty())
                continue;
            const int f = x.NextMem(-1);
            const double phi = AtoA_AngleV(f, a1);
            const double tf = vrSector::Separation(phi, cfs(f).End().Value());
            const double ff = vrSector::Separation(phi, cfs(f).Start().Value());
            if ((tf > ff) != (f1 < t1))
                side = f1 < t1 ? 1 : 2;
            break;
        }
    }
    const int b = m_adj->FindBond(a1, a2);
    if (b >= 0) {
        // A junction bond shared by two designed rings: a designed ring of the new ring's size
        // beside a1 tells the side.
        vrSet withB(m_nRings);
        if (m_ringInfo->PerceivedRings().Contains(m_rsDesigned_F)) {
            // The ring perception's index of each bond's rings, not a pass over every designed ring.
            withB = m_ringInfo->GetBondsRings(b, vrRingInfo::kSSSRAndExtended) & m_rsDesigned_F;
        } else {
            for (int q = m_rsDesigned_F.NextMem(-1); q >= 0; q = m_rsDesigned_F.NextMem(q))
                if (m_ringInfo->GetRing(q).bonds.IsMem(b))
                    withB.SetMem(q);
        }
        if (withB.Count() > 1) {
            for (int q = withB.NextMem(-1); q >= 0; q = withB.NextMem(q)) {
                if (m_ringInfo->GetRing(q).bonds.Count() != r.bonds.Count())
                    continue;
                vrSet x = m_alf->AtomsOfAtoms()[a1] & m_ringInfo->GetRing(q).atoms;
                x.SetMem(a2, false);
                if (x.Count() != 1)
                    continue;
                const double turn = vrAngle::Normalize(AtoA_AngleV(a1, x.NextMem(-1)) - theta);
                side = turn < kRingDesignPi ? 1 : 2;
                break;
            }
        }
    }
    const int start = side == 2 ? a2 : a1;
    const int end = side == 2 ? a1 : a2;

    DesignWalk walk(*m_mol, ring, kvrAtoms, qk::CW_None);
    walk.MoveTo(start);
    if (walk.GetPrevious() != end)
        walk.ReverseSense();
    walk.MarkSense(qk::CW_CounterClockwise);
    walk.MoveTo(end);
    int count = n;
    while (m_asDesignedRDU.IsMem(walk.GetPrevious()) && count > 0) {
        walk.Retreat();
        --count;
    }
    int j = walk.GetCurrent();

    const double ideal = n > LargeRingLimit() ? kRingDesignTwoPi / 3.0 : kRingDesignPi - kRingDesignTwoPi / n;
    const auto inWindow = [&](int atom) {
        const double excess = cfs(atom).Size(vrSector::kCounterclockwise) - ideal;
        return -kRingDesignPi / 6.0 <= excess && excess <= 0.41870448755343964;
    };
    const auto place = [&](int from, int atom, double dir) {
        const size_t ai = static_cast<size_t>(atom);
        m_vxy[ai] = vrPoint2D(m_vxy[static_cast<size_t>(from)].x + d * std::cos(dir),
                              m_vxy[static_cast<size_t>(from)].y + d * std::sin(dir));
        const double back = vrAngle::Normalize(dir - kRingDesignPi);
        m_cfsV[ai] = vrSector(back, back);
        m_cfsVDefined[ai] = true;
        m_asDesignedRDU.SetMem(atom);
    };
    // A junction atom whose free sector is about the ring's angle: the next atom goes along it.
    if (count >= 4 && inWindow(j)) {
        walk.Retreat();
        if (m_asDesignedRDU.IsMem(walk.GetPrevious())) {
            walk.Advance();
        } else {
            const int p = walk.GetCurrent();
            const vrSector& s = cfs(j);
            const double size = s.Size(vrSector::kCounterclockwise);
            const double dir =
                vrAngle::Normalize(size >= 0.8377580409572782 ? s.End().Value() - 0.4188790204786391
                                                              : vrSector::Bisector(s.Start().Value(), s.End().Value(),
                                                                                   vrSector::kCounterclockwise));
            place(j, p, dir);
            cfs(j) = vrSector(
                vrAngle::Normalize(vrSector::Bisector(s.Start().Value(), s.End().Value(), vrSector::kCounterclockwise)),
                s.End().Value());
            --count;
            j = p;
        }
    }
    walk.MoveTo(start);
    while (m_asDesignedRDU.IsMem(walk.GetNext()) && count > 0) {
        walk.Advance();
        --count;
    }
    int m = walk.GetCurrent();
    if (count >= 4 && inWindow(m)) {
        walk.Advance();
        if (m_asDesignedRDU.IsMem(walk.GetNext())) {
            walk.Retreat();
        } else {
            const int p = walk.GetCurrent();
            const vrSector& s = cfs(m);
            const double size = s.Size(vrSector::kCounterclockwise);
            const double dir =
                vrAngle::Normalize(size >= 0.8377580409572782 ? s.Start().Value() + 0.4188790204786391
                                                              : vrSector::Bisector(s.Start().Value(), s.End().Value(),
                                                                                   vrSector::kCounterclockwise));
            place(m, p, dir);
            cfs(m) = vrSector(s.Start().Value(),
                              vrAngle::Normalize(
                                  vrSector::Bisector(s.Start().Value(), s.End().Value(), vrSector::kCounterclockwise)));
            --count;
            m = p;
        }
    }
    if (count < n - 1)
        RD_AttachPeeledBridge(ring, false);
    else
        RD_AttachThing(ring, end, start, walk, j, m, count, d, 0.0);
}

// ---------------------------------------------------------------------------------------------
// Polygons

void SDG::RD_PerfectPolygon(int ring, const vrPoint2D& p0, const vrPoint2D& p1, std::vector<vrPoint2D>& points,
                            qk::CW_Sense sense, vrSector* sectors)
{
    const int n = m_ringInfo->GetRing(ring).Size();
    if (n < 3)
        return;
    if (points.size() < static_cast<size_t>(n))
        points.resize(static_cast<size_t>(n));
    const double e = kRingDesignTwoPi / n;
    const double theta = Direction(p0, p1);
    const double length = std::hypot(p1.x - p0.x, p1.y - p0.y);
    const double radius = length * 0.5 / std::sin(e / 2.0);
    const double g = (kRingDesignPi - e) / 2.0;
    // The direction from the centre to p0; clockwise the centre lies right of p0 -> p1.
    double phi = sense == qk::CW_Clockwise ? theta - g + kRingDesignPi : theta + g + kRingDesignPi;
    const vrPoint2D centre(p0.x - radius * std::cos(phi), p0.y - radius * std::sin(phi));
    for (int i = 0; i < n; ++i) {
        // The first two points are p0 and p1 themselves (set below).
        if (i >= 2)
            points[static_cast<size_t>(i)] =
                vrPoint2D(centre.x + radius * std::cos(phi), centre.y + radius * std::sin(phi));
        if (sectors)
            sectors[i] = vrSector(vrAngle::Normalize(phi - (e + kRingDesignPi) / 2.0),
                                  vrAngle::Normalize(phi + (e + kRingDesignPi) / 2.0));
        phi = sense == qk::CW_Clockwise ? phi - e : phi + e;
    }
    // The two given points exactly, not their round trip through the centre.
    points[0] = p0;
    points[1] = p1;
}

bool SDG::RD_OpenPolygon(const vrPoint2D& p0, const vrPoint2D& p1, int n, double r, qk::CW_Sense sense,
                         std::vector<vrPoint2D>& points, double* turnOut, std::vector<vrSector>* sectors, int ring,
                         int m, int start, int)
{
    if (n < 3)
        return false;
    const double d = m_bndLen_F;
    if (ring != -1 && m_ringInfo->GetRing(ring).Size() > LargeRingLimit() && m >= 7) {
        // A large ring takes the outline of its shape, stretched across the span.
        const int ringSize = m_ringInfo->GetRing(ring).Size();
        std::vector<int> order;
        vrCCW_Ring(*m_mol, ring, order, kvrAtoms, sense);
        const auto rotateTo = [&order](int atom) {
            const auto at = std::find(order.begin(), order.end(), atom);
            if (at != order.end())
                std::rotate(order.begin(), at, order.end());
        };
        rotateTo(start);
        if (order.size() > 1 && !m_asDesignedRDU.IsMem(order[1])) {
            std::reverse(order.begin(), order.end());
            rotateTo(start);
        }
        std::vector<vrPoint2D> outline(static_cast<size_t>(ringSize));
        for (int i = 0; i < ringSize; ++i)
            outline[static_cast<size_t>(i)] = m_vxy[static_cast<size_t>(order[static_cast<size_t>(i)])];
        std::vector<vrSector> outlineSectors(static_cast<size_t>(ringSize));
        if (RD_Macrocycle(ring, p0, vrPoint2D(p0.x, p0.y + d), outline, &order, sense,
                          sectors ? outlineSectors.data() : nullptr, m)) {
            const int k = ringSize + 1 - m;
            vrMatrix2D t;
            vrMatrixTranslate(t, -outline[0].x, -outline[0].y);
            vrMatrixRotate(t, -Direction(outline[0], outline[static_cast<size_t>(k)]));
            if (d > 0) {
                t.b *= r / d;
                t.d *= r / d;
                t.f *= r / d;
            }
            vrMatrixRotate(t, Direction(p0, p1));
            vrMatrixTranslate(t, p0.x, p0.y);
            for (int i = 0; i < ringSize; ++i) {
                vrPoint2D& p = outline[static_cast<size_t>(i)];
                if (sectors && i > k)
                    TransformCFS(t, p, outlineSectors[static_cast<size_t>(i)]);
                p = Apply(t, p);
            }
            const int shift = ((ringSize - m) % ringSize + ringSize) % ringSize;
            std::rotate(outline.begin(), outline.begin() + shift, outline.end());
            points = outline;
            if (sectors) {
                const int sectorShift = ((ringSize - m + 1) % ringSize + ringSize) % ringSize;
                std::rotate(outlineSectors.begin(), outlineSectors.begin() + sectorShift, outlineSectors.end());
                *sectors = outlineSectors;
            }
            return true;
        }
    }

    // Arc solver: equal bonds and equal turns, searched by bisection on the turn. The turn and
    // the bond length it settles on depend only on the bond count, the length asked for and the
    // span, which bridge trials and both sides of a bridge repeat: each is solved once per run.
    const double span2 = (p1.x - p0.x) * (p1.x - p0.x) + (p1.y - p0.y) * (p1.y - p0.y);
    const ArcKey key{n, std::bit_cast<uint64_t>(r), std::bit_cast<uint64_t>(span2)};
    auto memo = m_arcSolutions.find(key);
    if (memo == m_arcSolutions.end())
        memo = m_arcSolutions.emplace(key, SolveArc(n, r, span2)).first;
    const auto [found, u, rho] = memo->second;
    if (!found)
        return false;
    if (turnOut)
        *turnOut = u;
    return LayArc(p0, p1, n, rho, u, sense, points);
}

SDG::ArcSolution SDG::SolveArc(int n, double r, double span2)
{
    const double phi0 = kRingDesignTwoPi / n;
    const int t = n - 2;
    const double maxTurn = kRingDesignTwoPi / t - kDeg;
    const double span = std::sqrt(span2);
    double lower = 0.0001;
    double cap = phi0;
    double rho = r;
    double u = 0.0;
    bool found = false;
    for (;;) {
        const double w = rho * rho - span2;
        const double tol = rho / 50.0;
        double guess = 0.0;
        if (w < 0) {
            guess = 2.0 * tol > std::fabs(w) ? 0.9 * phi0 : 0.8 * phi0;
        } else if (w < 2.0 * tol) {
            guess = 1.1 * phi0;
            lower = phi0;
            cap = kRingDesignPi - 0.0001;
        } else {
            guess = (1.0 + 0.6 / n) * phi0;
            lower = phi0;
            cap = kRingDesignPi - 0.0001;
        }
        double upper = std::min(maxTurn, cap);
        double c = std::min(maxTurn, guess);
        found = false;
        // t + 1 bonds of this length reach at most (t + 1) * rho: when that falls short of the
        // span by far more than rounding, every step comes out short and only halves the turn
        // towards the lower bound, so the sums are not worth taking.
        const double reach2 = rho * rho * (t + 1) * (t + 1);
        const bool shortOfSpan = reach2 * 1.000001 + tol < span2 * 0.999999;
        for (int step = 0; step < 30; ++step) {
            if (!shortOfSpan) {
                double sx = 0.0;
                double sy = 0.0;
                for (int k = 0; k <= t; ++k) {
                    const double a = t * c / 2.0 - k * c;
                    sx += std::cos(a);
                    sy += std::sin(a);
                }
                const double h = rho * rho * (sx * sx + sy * sy) - span2;
                if (std::fabs(h) <= tol) {
                    found = true;
                    break;
                }
                if (!(h < 0)) {
                    lower = c;
                    c = (upper + c) / 2.0;
                    continue;
                }
            }
            upper = c;
            c = (c + lower) / 2.0;
        }
        u = c;
        if (t * u < 10.0 * kDeg && rho < span) {
            // Too flat for bonds this short: lengthen them.
            rho *= 1.2;
            lower = 0.0001;
            cap = phi0;
            continue;
        }
        break;
    }
    return {found, u, rho};
}

bool SDG::LayArc(const vrPoint2D& p0, const vrPoint2D& p1, int n, double rho, double u, qk::CW_Sense sense,
                 std::vector<vrPoint2D>& points)
{
    const int t = n - 2;
    if (points.size() < static_cast<size_t>(n))
        points.resize(static_cast<size_t>(n));
    const double theta = Direction(p0, p1);
    const double s = kRingDesignPi - t * u / 2.0;
    double thetaFirst = 0.0;
    double e = 0.0;
    if (sense == qk::CW_Clockwise) {
        thetaFirst = theta - s;
        e = (kRingDesignPi - u) / 2.0;
    } else {
        thetaFirst = theta + s;
        e = -(kRingDesignPi - u) / 2.0;
    }
    double alpha = kRingDesignPi + thetaFirst + e;
    while (alpha >= kRingDesignTwoPi)
        alpha -= kRingDesignTwoPi;
    const double radius = rho * std::sqrt(0.5 / (1.0 - std::cos(u)));
    double delta = alpha + kRingDesignPi;
    while (delta < 0)
        delta += kRingDesignTwoPi;
    delta = vrAngle::Normalize(delta);
    points[0] = p0;
    points[1] = p1;
    points[2] = vrPoint2D(p1.x + rho * std::cos(thetaFirst), p1.y + rho * std::sin(thetaFirst));
    if (n > 3) {
        const vrPoint2D centre(points[2].x + radius * std::cos(alpha), points[2].y + radius * std::sin(alpha));
        double dj = delta;
        for (int j = 3; j < n; ++j) {
            dj = sense == qk::CW_Clockwise ? dj - u : dj + u;
            points[static_cast<size_t>(j)] =
                vrPoint2D(centre.x + radius * std::cos(dj), centre.y + radius * std::sin(dj));
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Junctions and attached atoms

int SDG::RA_GetRingJunction(int ring, const vrSet& rings, int& j1, int& j2) const
{
    int result = 0;
    const vrSet& atoms = m_ringInfo->GetRing(ring).atoms;
    for (int r = rings.NextMem(-1); r >= 0; r = rings.NextMem(r)) {
        const vrSet shared = atoms & m_ringInfo->GetRing(r).atoms;
        if (shared.IsEmpty())
            continue;
        result = shared.Count();
        j1 = shared.NextMem(-1);
        j2 = shared.NextMem(j1);
        if (result == 2 && m_alf->AtomsOfAtoms()[j1].IsMem(j2))
            return 2;
    }
    return result;
}

void SDG::RD_AttachThing(int ring, int a1, int a2, vrRingTransit& walk, int aOuterCw, int aOuterCcw, int numAtsToDraw,
                         double bondLength, double rotation)
{
    const int n = m_ringInfo->GetRing(ring).Size();
    std::vector<vrPoint2D> points(static_cast<size_t>(n));
    std::vector<vrSector> sectorList(static_cast<size_t>(n));
    int start = aOuterCcw;
    int count = numAtsToDraw;
    const bool regular = numAtsToDraw == n && std::fabs(bondLength - m_bndLen_F) < 1e-4;
    vrPoint2D p1;
    vrPoint2D p2;
    bool laid = false;
    if (!regular) {
        if (s_dbgFlags & (kDbgTrace | kDbgTraceDump))
            vrOut.Format("Irregular polygon. (numAtsToDraw=%d; RNGSIZ=%d; aOuter_CW=%d; _CCW=%d)\n", numAtsToDraw, n,
                         aOuterCw, aOuterCcw);
        p1 = m_vxy[static_cast<size_t>(aOuterCw)];
        p2 = m_vxy[static_cast<size_t>(aOuterCcw)];
        laid = RD_OpenPolygon(p1, p2, numAtsToDraw, bondLength, qk::CW_CounterClockwise, points, nullptr, &sectorList,
                              ring, numAtsToDraw, a1, 0);
        if (!laid) {
            // The whole ring through a1 and a2 instead.
            start = a2;
            count = n;
            std::fill(sectorList.begin(), sectorList.end(), vrSector());
        }
    }
    if (!laid) {
        p1 = m_vxy[static_cast<size_t>(a1)];
        p2 = m_vxy[static_cast<size_t>(a2)];
        bool outline = false;
        if (n > LargeRingLimit() ||
            (!m_bsRingTransDB_W.IsEmpty() && m_bsRingTransDB_W.Intersects(m_ringInfo->GetRing(ring).bonds))) {
            std::vector<int> order;
            vrCCW_Ring(*m_mol, ring, order, kvrAtoms, qk::CW_CounterClockwise);
            const auto rotateTo = [&order](int atom) {
                const auto at = std::find(order.begin(), order.end(), atom);
                if (at != order.end())
                    std::rotate(order.begin(), at, order.end());
            };
            rotateTo(a1);
            if (order.size() > 1 && order[1] != a2) {
                std::reverse(order.begin(), order.end());
                rotateTo(a1);
            }
            points[0] = p1;
            if (RD_Macrocycle(ring, p1, p2, points, &order, qk::CW_CounterClockwise, nullptr, -1)) {
                vrMatrix2D t;
                vrMatrixTranslate(t, -points[0].x, -points[0].y);
                vrMatrixRotate(t, Direction(p1, p2) - Direction(points[0], points[1]));
                vrMatrixTranslate(t, p1.x, p1.y);
                for (vrPoint2D& p : points)
                    p = Apply(t, p);
                outline = true;
            }
        }
        if (!outline)
            RD_PerfectPolygon(ring, p1, p2, points, qk::CW_CounterClockwise, nullptr);
    }

    vrMatrix2D t;
    if (rotation != 0.0) {
        const double mx = (p1.x + p2.x) / 2.0;
        const double my = (p1.y + p2.y) / 2.0;
        vrMatrixTranslate(t, -mx, -my);
        vrMatrixRotate(t, rotation);
        vrMatrixTranslate(t, mx, my);
    }
    walk.MoveTo(start);
    for (int i = 1; i < count; ++i) {
        const int a = walk.GetCurrent();
        if (!m_asDesignedRDU.IsMem(a))
            m_vxy[static_cast<size_t>(a)] = Apply(t, points[static_cast<size_t>(i)]);
        walk.Advance();
    }

    walk.MoveTo(start);
    for (int k = 0; k < count; ++k) {
        const int o = walk.GetCurrent();
        const size_t oi = static_cast<size_t>(o);
        const double ap = AtoA_AngleV(o, walk.GetPrevious());
        const double an = AtoA_AngleV(o, walk.GetNext());
        vrSector& s = m_cfsV[oi];
        if (!m_cfsVDefined[oi] || IsDegenerate(s)) {
            m_cfsVDefined[oi] = true;
            const vrSector& listed = sectorList[static_cast<size_t>(k)];
            s = IsDegenerate(listed) ? vrSector(ap, an) : listed;
        } else if (InSweep(ap, s.End().Value() - kDeg, s.Start().Value() + kDeg) &&
                   InSweep(an, s.End().Value() - kDeg, s.Start().Value() + kDeg)) {
            // Both ring bonds lie outside the free sector already.
        } else if (vrSector::Separation(an, s.Start().Value()) > vrSector::Separation(ap, s.End().Value())) {
            s = vrSector(s.Start().Value(), an);
        } else {
            s = vrSector(ap, s.End().Value());
        }
        walk.Advance();
    }
}

// ---------------------------------------------------------------------------------------------
// A fresh start for a unit the strategies could not draw

void SDG::RD_StartUnitAfresh(const vrSet& unitRings)
{
    const vrSet atoms = m_ringInfo->GetAtoms(unitRings);
    const double d = m_bndLen_F;
    int largest = -1;
    for (int r = unitRings.NextMem(-1); r >= 0; r = unitRings.NextMem(r))
        if (largest < 0 || m_ringInfo->GetRing(r).Size() > m_ringInfo->GetRing(largest).Size())
            largest = r;
    if (largest < 0)
        return;
    if (TraceOn())
        vrOut << "Ring unit started afresh from its largest ring " << largest << "\n";
    std::vector<vrPoint2D> saved;
    SaveCoordinates(saved);

    // The largest ring as a regular polygon round the origin.
    std::vector<int> order;
    vrCCW_Ring(*m_mol, largest, order, kvrAtoms, qk::CW_None);
    const int n = static_cast<int>(order.size());
    const double radius = d / (2.0 * std::sin(kRingDesignPi / n));
    std::vector<vrPoint2D> at(static_cast<size_t>(m_nAtoms));
    vrSet placed(m_nAtoms);
    for (int i = 0; i < n; ++i) {
        const int a = order[static_cast<size_t>(i)];
        at[static_cast<size_t>(a)] =
            vrPoint2D(radius * std::cos(kRingDesignTwoPi * i / n), radius * std::sin(kRingDesignTwoPi * i / n));
        placed.SetMem(a);
    }
    // Every other atom, most placed neighbours first, inside its neighbours towards the centre,
    // turned round the centre until it stands clear.
    for (;;) {
        int next = -1;
        int best = 0;
        const vrSet left = atoms - placed;
        for (int a = left.NextMem(-1); a >= 0; a = left.NextMem(a)) {
            const int count = (m_alf->AtomsOfAtoms()[a] & placed).Count();
            if (count > best) {
                best = count;
                next = a;
            }
        }
        if (next < 0)
            break;
        const vrSet around = m_alf->AtomsOfAtoms()[next] & placed;
        vrPoint2D p(0.0, 0.0);
        for (int b = around.NextMem(-1); b >= 0; b = around.NextMem(b)) {
            p.x += at[static_cast<size_t>(b)].x / best;
            p.y += at[static_cast<size_t>(b)].y / best;
        }
        const double r = std::hypot(p.x, p.y);
        if (r > d / 2.0) {
            p.x -= p.x / r * (d / 2.0);
            p.y -= p.y / r * (d / 2.0);
        } else {
            // At the centre turning would not move it: off the centre first.
            p = vrPoint2D(d / 4.0, 0.0);
        }
        // Clear means a little beyond a quarter bond, so that no atom stays on the edge.
        const auto crowded = [&](const vrPoint2D& q) {
            for (int b = placed.NextMem(-1); b >= 0; b = placed.NextMem(b))
                if (std::hypot(at[static_cast<size_t>(b)].x - q.x, at[static_cast<size_t>(b)].y - q.y) < 0.26 * d)
                    return true;
            return false;
        };
        const double c = std::cos(15.0 * kDeg);
        const double s = std::sin(15.0 * kDeg);
        // A full turn without room: a quarter bond further out, and round again.
        for (int lap = 0; lap < 64 && crowded(p); ++lap) {
            for (int turn = 0; turn < 24 && crowded(p); ++turn)
                p = vrPoint2D(c * p.x - s * p.y, s * p.x + c * p.y);
            if (crowded(p)) {
                const double len = std::hypot(p.x, p.y);
                p.x *= (len + d / 4.0) / len;
                p.y *= (len + d / 4.0) / len;
            }
        }
        at[static_cast<size_t>(next)] = p;
        placed.SetMem(next);
    }
    for (int a = placed.NextMem(-1); a >= 0; a = placed.NextMem(a)) {
        vrPoint3D& q = m_mol->GetAtom(a)->GetPos();
        q.x = at[static_cast<size_t>(a)].x;
        q.y = at[static_cast<size_t>(a)].y;
    }
    RD_Dynamics(unitRings);
    RestoreCoordinates(saved);
}

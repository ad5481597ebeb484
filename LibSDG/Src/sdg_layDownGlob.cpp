// Globs: units laid out once in a local frame (designed ring systems, kept pieces), stored with
// their local coordinates and sectors, and copied onto the drawing as wholes; the narrowing of a
// ring atom's sector for two exocyclic substituents; the orientation of a free ring glob.

#include "sdg.h"
#include "sdgChainMgr.h"
#include "vrAngle.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrBond.h"
#include "vrGeometry.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrRingAlign.h"
#include "vrRingInfo.h"
#include "vrRingTransit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kGlobPi = std::numbers::pi;
constexpr double kGlobTwoPi = 2.0 * std::numbers::pi;
constexpr double kGlobDeg = std::numbers::pi / 180.0;

int RoundHalfAway(double v) { return static_cast<int>(v > 0 ? v + 0.5 : v - 0.5); }

int DegreeOf(const vrAdj& adj, int atom) { return adj.GetAtchs(atom).Count(); }

vrSector Turned(const vrSector& s, double theta)
{
    return vrSector(vrAngle::Normalize(s.Start().Value() + theta), vrAngle::Normalize(s.End().Value() + theta));
}

// The turn scores of a free ring glob read an angle's cosine and sine only against a few
// thresholds. Between the angles where a threshold is met the answers are the same, so they are
// read from a table of those arcs; an angle within a hair of an edge (far more than the error of
// the reduction or of the library's sine and cosine) or far out has its sine and cosine computed,
// so every answer is the one the computed values give.
enum TrigBit : unsigned {
    kCosWide = 1,  // |cos| >= 0.7071067811865476
    kCosRight = 2,  // cos > 0.05
    kCosLeft = 4,  // cos < -0.05
    kSinUp = 8,  // sin > 0.05
    kSinDown = 16,  // sin < -0.05
    kCosNarrow = 32,  // |cos| <= 0.9
};

unsigned SinBits(double s) { return (s > 0.05 ? kSinUp : 0u) | (s < -0.05 ? kSinDown : 0u); }

unsigned TrigBits(double c, double s)
{
    return (std::fabs(c) >= 0.7071067811865476 ? kCosWide : 0u) | (c > 0.05 ? kCosRight : 0u) |
        (c < -0.05 ? kCosLeft : 0u) | (std::fabs(c) <= 0.9 ? kCosNarrow : 0u) | SinBits(s);
}

class TrigArcs {
public:
    TrigArcs()
    {
        const double c = std::acos(0.05);
        const double s = std::asin(0.05);
        const double q = std::acos(0.9);
        std::array<double, 16> inner{s,
                                     q,
                                     kGlobPi / 4,
                                     c,
                                     kGlobPi - c,
                                     3 * kGlobPi / 4,
                                     kGlobPi - q,
                                     kGlobPi - s,
                                     kGlobPi + s,
                                     kGlobPi + q,
                                     5 * kGlobPi / 4,
                                     kGlobPi + c,
                                     kGlobTwoPi - c,
                                     7 * kGlobPi / 4,
                                     kGlobTwoPi - q,
                                     kGlobTwoPi - s};
        std::sort(inner.begin(), inner.end());
        m_edges[0] = 0.0;
        std::copy(inner.begin(), inner.end(), m_edges.begin() + 1);
        m_edges[kArcs] = kGlobTwoPi;
        for (size_t k = 0; k < kArcs; ++k) {
            const double mid = (m_edges[k] + m_edges[k + 1]) / 2.0;
            m_bits[k] = static_cast<unsigned char>(TrigBits(std::cos(mid), std::sin(mid)));
        }
        // A bucket of the turn answers at once when no edge lies within a bucket's width (and the
        // hair) of it: an angle put in a neighbouring bucket by rounding still lies in its arc.
        const double width = kGlobTwoPi / kBuckets;
        size_t k = 0;
        for (size_t i = 0; i < kBuckets; ++i) {
            const double lo = static_cast<double>(i) * width - width - kHair;
            const double hi = static_cast<double>(i + 1) * width + width + kHair;
            while (k + 1 < kArcs && m_edges[k + 1] <= lo)
                ++k;
            const bool inside = (k == 0 || m_edges[k] < lo) && (k + 1 == kArcs || m_edges[k + 1] > hi);
            m_buckets[i] = inside ? m_bits[k] : kMixed;
        }
    }
    // The bits of the angle, or false where they must be computed.
    bool Read(double angle, unsigned& bits) const
    {
        if (!(angle > -8 * kGlobPi && angle < 8 * kGlobPi))
            return false;
        double r = angle;
        while (r < 0.0)
            r += kGlobTwoPi;
        while (r >= kGlobTwoPi)
            r -= kGlobTwoPi;
        const size_t i = static_cast<size_t>(r * (kBuckets / kGlobTwoPi));
        if (i < kBuckets && m_buckets[i] != kMixed) {
            bits = m_buckets[i];
            return true;
        }
        const size_t k =
            static_cast<size_t>(std::upper_bound(m_edges.begin() + 1, m_edges.begin() + kArcs, r) - m_edges.begin()) -
            1;
        if ((k > 0 && r - m_edges[k] < kHair) || (k + 1 < kArcs && m_edges[k + 1] - r < kHair))
            return false;
        bits = m_bits[k];
        return true;
    }

private:
    static constexpr double kHair = 1e-9;
    static constexpr size_t kArcs = 17;
    static constexpr size_t kBuckets = 256;
    static constexpr unsigned char kMixed = 0xff;
    std::array<double, kArcs + 1> m_edges{};
    std::array<unsigned char, kArcs> m_bits{};
    std::array<unsigned char, kBuckets> m_buckets{};
};

const TrigArcs& Arcs()
{
    static const TrigArcs arcs;
    return arcs;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The store

void GlobOrganizer::Store(const vrSet& atoms, const vrSet& bonds, bool keepScale)
{
    SDG& s = *m_sdg;
    const int g = static_cast<int>(m_packets.size());
    // Room for a few globs at once: most fragments have several, and each growth moves them all.
    if (m_packets.capacity() == 0)
        m_packets.reserve(4);
    // The sets are copied as the packet is made, rather than made at the default size first.
    m_packets.push_back(GlobPacket{std::vector<vrSector>(), std::vector<vrPoint2D>(), bonds, atoms});
    GlobPacket& packet = m_packets.back();

    // Kept parts keep the drawing's scale; other units come out at the fragment's bond length.
    double f = 1.0;
    if (!keepScale && !atoms.Intersects(s.m_asFrozenOrig_W)) {
        const double median = s.m_mol->MedianBondLength(&bonds, k2Dimensions, s.m_bondLengthScratch);
        if (median > 2.0 * 1e-50)
            f = s.m_bndLen_F / median;
    }
    const size_t count = static_cast<size_t>(atoms.Count());
    packet.m_sectors.reserve(count);
    packet.m_points.reserve(count);
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const size_t ai = static_cast<size_t>(a);
        packet.m_sectors.push_back(s.m_cfsV[ai]);
        packet.m_points.emplace_back(s.m_vxy[ai].x * f, s.m_vxy[ai].y * f);
    }
    m_asGlobAtoms += atoms;
    m_bsGlobBonds += bonds;
    s.StashAnyVirtualSpiro(atoms, g, f);
    m_iCurrent = -1;
}

int GlobOrganizer::GetGlobIndex(int bond) const
{
    for (size_t g = 0; g < m_packets.size(); ++g)
        if (m_packets[g].m_bsBonds.IsMem(bond))
            return static_cast<int>(g);
    return -1;
}

const vrSet* GlobOrganizer::Retrieve(int bond)
{
    const int g = GetGlobIndex(bond);
    if (g < 0)
        return &vrSet::kNullSet;
    return RetrieveAt(g);
}

const vrSet* GlobOrganizer::RetrieveAt(int g)
{
    const GlobPacket& packet = m_packets[static_cast<size_t>(g)];
    if (g != m_iCurrent) {
        size_t k = 0;
        for (int a = packet.m_asAtoms.NextMem(-1); a >= 0; a = packet.m_asAtoms.NextMem(a), ++k) {
            const size_t i = static_cast<size_t>(a);
            m_sdg->m_cfsV[i] = packet.m_sectors[k];
            m_sdg->m_vxy[i] = packet.m_points[k];
            m_sdg->m_cfsVDefined[i] = true;
        }
        const vrSet& allSpiros = m_sdg->m_ringInfo->SpiroAtoms();
        if (!allSpiros.IsEmpty()) {
            const vrSet spiros = allSpiros & packet.m_asAtoms;
            for (int a = spiros.NextMem(-1); a >= 0; a = spiros.NextMem(a))
                m_sdg->m_spiros.DownloadSpiro(a, g);
        }
        m_iCurrent = g;
    }
    return &packet.m_bsBonds;
}

void GlobOrganizer::Dump() const
{
    vrOut << "------  Globs  ------\n";
    m_bsGlobBonds.Dump("all glob bds", 0);
    for (size_t g = 0; g < m_packets.size(); ++g) {
        const GlobPacket& p = m_packets[g];
        vrOut.Format("#%2d: bds=", static_cast<int>(g));
        p.m_bsBonds.Dump();
        vrOut << "  Atoms:";
        for (int a = p.m_asAtoms.NextMem(-1); a >= 0; a = p.m_asAtoms.NextMem(a))
            vrOut.Format("%7d   ", a);
        vrOut << "\n    CFS:";
        for (const vrSector& s : p.m_sectors)
            vrOut.Format("  %3d..%3d", RoundHalfAway(s.Start().Value() / kGlobDeg),
                         RoundHalfAway(s.End().Value() / kGlobDeg));
        vrOut << "\n    V X:";
        for (const vrPoint2D& q : p.m_points)
            vrOut.Format("%10.2lf", q.x);
        vrOut << "\n    V Y:";
        for (const vrPoint2D& q : p.m_points)
            vrOut.Format("%10.2lf", q.y);
        vrOut << "\n   Hash:";
        for (size_t k = 0; k < p.m_points.size(); ++k)
            vrOut.Format("%4X/%4X  ", SDG::HashOfFloat(p.m_points[k].x + p.m_points[k].y),
                         SDG::HashOfFloat(p.m_sectors[k].Start().Value() + p.m_sectors[k].End().Value()));
        vrOut << "\n";
    }
}

// ---------------------------------------------------------------------------------------------
// Laying a glob down

bool SDG::LayDownGlob(int bond, int a1, int a2, bool)
{
    const int g = m_globs.GetGlobIndex(bond);
    if (g < 0)
        return false;
    return LayDownGlobAt(g, bond, a1, a2);
}

bool SDG::LayDownGlobAt(int g, int bond, int a1, int a2)
{
    // No glob is stored while one is laid down, so the packet's sets are read in place.
    const vrSet& globBonds = *m_globs.RetrieveAt(g);
    const vrSet& globAtoms = m_globs.m_packets[static_cast<size_t>(g)].m_asAtoms;
    // The glob's atoms but the two of the bond drawn already move; they are skipped in the walk
    // rather than taken out of a copy of the set.

    const vrPoint3D& q1 = m_mol->GetAtom(a1)->GetPos();
    const vrPoint3D& q2 = m_mol->GetAtom(a2)->GetPos();
    vrPoint2D p1(q1.x, q1.y);
    const vrPoint2D p2(q2.x, q2.y);
    double theta = AtoA_Angle(a1, a2) - AtoA_AngleV(a1, a2);
    if (theta < 0)
        theta += kGlobTwoPi;
    const vrPoint2D& v1 = m_vxy[static_cast<size_t>(a1)];
    const vrPoint2D& v2 = m_vxy[static_cast<size_t>(a2)];
    double d2 = (v2.x - v1.x) * (v2.x - v1.x) + (v2.y - v1.y) * (v2.y - v1.y);
    if (d2 == 0.0)
        d2 = 1.0;
    double s = std::sqrt(((p2.x - p1.x) * (p2.x - p1.x) + (p2.y - p1.y) * (p2.y - p1.y)) / d2);
    const int deg = RoundHalfAway(theta / kGlobDeg);
    const bool untransformed = s_dbgFlags & kDbgGlobUntransformed;
    // A template already at the drawn direction and length is only translated.
    const bool transform = !((deg == 0 || deg == 360) && std::fabs(s - 1.0) < 0.05) && !untransformed;
    if (untransformed) {
        s = 1.0;
        theta = 0.0;
        p1 = vrPoint2D();
    }

    if (TraceOn()) {
        vrOut.Format("LayDownGlob: bOrigin=%d;  a_1=%d;  a_2=%d; ", bond, a1, a2);
        vrSet moving = globAtoms;
        moving.SetMem(a1, false);
        moving.SetMem(a2, false);
        moving.Dump("asToBeMoved", 0);
    }
    const double small = m_bndLen_F / 25.0;
    double polar = 0.0;
    for (int k = globAtoms.NextMem(-1); k >= 0; k = globAtoms.NextMem(k)) {
        if (k == a1 || k == a2)
            continue;
        const size_t ki = static_cast<size_t>(k);
        if (m_ringInfo->SpiroAtoms().IsMem(k))
            m_spiros.DownloadSpiro(k, g);
        double dx = m_vxy[ki].x - v1.x;
        double dy = m_vxy[ki].y - v1.y;
        if (transform && (std::fabs(dx) > small || std::fabs(dy) > small)) {
            if (deg != 0 && deg != 360) {
                polar = std::atan2(dy, dx) + theta;
                if (polar > kGlobTwoPi)
                    polar -= kGlobTwoPi;
                const double length = std::sqrt(dx * dx + dy * dy) * s;
                dx = length * std::cos(polar);
                dy = length * std::sin(polar);
            } else {
                dx *= s;
                dy *= s;
            }
        }
        vrPoint3D& pos = m_mol->GetAtom(k)->GetPos();
        pos.x = p1.x + dx;
        pos.y = p1.y + dy;
        m_asAlreadyPlaced_F.SetMem(k);
        m_placeQueue.push_back(k);
        m_cfs[ki] = Turned(m_cfsV[ki], theta);
        m_cfsDefined[ki] = true;
        double p = 0.0;
        double q = 0.0;
        // Only a sector of an atom with four neighbours is narrowed: the others skip its size.
        if (DegreeOf(*m_adj, k) == 4)
            GetCFSAdjustmentForAtom(k, m_cfs[ki].Size(vrSector::kCounterclockwise), p, q);
        m_cfs[ki] = vrSector(vrAngle::Normalize(m_cfs[ki].Start().Value() + p),
                             vrAngle::Normalize(m_cfs[ki].End().Value() - q));
        if (TraceOn())
            vrOut.Format("Placed atom%3d at angle %3d rel. to first atom; X,Y=(%5ld,%5ld)\n", k,
                         RoundHalfAway(polar / kGlobDeg), std::lround(pos.x), std::lround(pos.y));
    }
    m_bsAlreadyPlaced_F += globBonds;

    const auto adjusted = [this](int atom, const vrSector& sector) {
        double p = 0.0;
        double q = 0.0;
        if (DegreeOf(*m_adj, atom) == 4)
            GetCFSAdjustmentForAtom(atom, sector.Size(vrSector::kCounterclockwise), p, q);
        return vrSector(vrAngle::Normalize(sector.Start().Value() + p), vrAngle::Normalize(sector.End().Value() - q));
    };
    vrSector at1 = m_cfs[static_cast<size_t>(a1)];
    vrSector::SectorOverlap(Turned(m_cfsV[static_cast<size_t>(a1)], theta), m_cfs[static_cast<size_t>(a1)], at1);
    m_cfs[static_cast<size_t>(a1)] = adjusted(a1, at1);
    m_cfs[static_cast<size_t>(a2)] = adjusted(a2, Turned(m_cfsV[static_cast<size_t>(a2)], theta));

    if (m_asFrozenOrig_W.Contains(globAtoms))
        return true;
    if (m_primaryRBlock != -1 && !mf_primaryBlockAligned && m_asPrimaryRBlock.Contains(globAtoms) &&
        !m_asPrimaryRBlock.Intersects(m_asFrozenOrig_W)) {
        if (AlignPrimaryRingBlock(m_primaryRBlock, m_rsPrimaryRBlock)) {
            MakeFusionSubstituentsVertical(globAtoms);
            mf_primaryBlockAligned = true;
            m_asFrozen_F += globAtoms;
            m_bsFrozen_F += globBonds;
        } else {
            m_primaryRBlock = -1;
        }
        return false;
    }
    // Atoms the caller keeps never move, so a glob holding one is not turned.
    if (m_asAlreadyPlaced_F.IsEmpty() || (m_mode & kPreserveZigZags) || globAtoms.Intersects(m_asFrozenOrig_W))
        return false;
    return OrientFreeRingGlob(globAtoms);
}

bool SDG::RingAtomHasOneBigAndOneSmallSubstituent(int atom, int* small, int* big)
{
    int s = -1;
    int b = -1;
    if (m_ringInfo->RingAtoms().IsMem(atom) && DegreeOf(*m_adj, atom) == 4) {
        const int large = LargeRingLimit();
        const size_t ai = static_cast<size_t>(atom);
        const bool widePlain =
            m_cfsVDefined[ai] && std::fabs(m_cfsV[ai].Size(vrSector::kCounterclockwise) - 240.0 * kGlobDeg) <= kGlobDeg;
        bool qualifies = false;
        const vrSet& rings = m_ringInfo->AllRingSet();
        for (int r = rings.NextMem(-1); r >= 0 && !qualifies; r = rings.NextMem(r)) {
            const vrRingInfo::vrRing& ring = m_ringInfo->GetRing(r);
            if ((ring.Size() == 6 && ring.atoms.IsMem(atom)) || (ring.Size() > large && widePlain))
                qualifies = true;
        }
        if (!qualifies)
            return false;
        const int block = m_ringInfo->GetAtomsRBlock(atom);
        const vrAdj::Atchs& around = m_adj->GetAtchs(atom);
        for (int k = 0; k < around.Count(); ++k) {
            if (m_ringInfo->GetBondsRBlock(around.Bond(k)) == block)
                continue;
            const int n = around.Atom(k);
            (DegreeOf(*m_adj, n) == 1 ? s : b) = n;
        }
        if (s != -1 && b != -1 && DegreeOf(*m_adj, b) == 2) {
            // A two-atom substituent counts as small.
            const vrAdj::Atchs& next = m_adj->GetAtchs(b);
            const int other = next.Atom(0) == atom ? next.Atom(1) : next.Atom(0);
            if (DegreeOf(*m_adj, other) == 1)
                b = -1;
        }
    }
    if (small)
        *small = s;
    if (big)
        *big = b;
    return s != -1 && b != -1;
}

void SDG::GetCFSAdjustmentForAtom(int atom, double cfsSize, double& adjustFirst, double& adjustSecond)
{
    adjustFirst = 0.0;
    adjustSecond = 0.0;
    const double size = std::fabs(cfsSize);
    if (size <= kGlobPi || DegreeOf(*m_adj, atom) != 4 || !m_ringInfo->RingAtoms().IsMem(atom) ||
        RingAtomHasOneBigAndOneSmallSubstituent(atom, nullptr, nullptr) ||
        m_alf->BondsOfAtoms()[atom].IntersectionSize(m_ringInfo->RingBonds()) != 2)
        return;
    // The sector narrows to a half turn.
    adjustFirst = adjustSecond = (size - kGlobPi) / 2.0;
    if (adjustFirst <= 25.0 * kGlobDeg || m_ringInfo->SpiroAtoms().IsMem(atom))
        return;

    const vrSet& neighbours = m_alf->AtomsOfAtoms()[atom];
    const vrSet threes = m_ringInfo->RingsOfSize(3, vrRingInfo::kSSSR);
    const sdgChainMgr& chains = *m_pChainMgr;
    for (int r = threes.NextMem(-1); r >= 0; r = threes.NextMem(r)) {
        const vrRingInfo::vrRing& ring = m_ringInfo->GetRing(r);
        if (!ring.atoms.IsMem(atom))
            continue;
        const vrSet x = neighbours - ring.atoms;
        if (x.Count() != 2)
            continue;
        const bool lastChain = m_iLastChain != -1 && chains.ChainAtoms(m_iLastChain).Intersects(x);
        if (!lastChain && !chains.mas_chainCoreAtoms.Contains(x))
            continue;
        int x1 = x.NextMem(-1);
        int x2 = x.NextMem(x1);
        if (m_iLastChain != -1 && chains.ChainAtoms(m_iLastChain).IsMem(x2))
            std::swap(x1, x2);
        const bool linear = m_asLinearAtoms.IsMem(x1) && m_asLinearAtoms.IsMem(x2);
        const bool bareRing = m_alf->Alpha_AA(ring.atoms).Count() == ring.Size() + 2;
        if (!m_ringInfo->RingAtoms().IsMem(x2) && !linear &&
            (DegreeOf(*m_adj, x2) > 1 || m_mol->GetAtom(x2)->GetElement() == 6 || bareRing)) {
            // A three-membered ring with a chain through it: the chain runs straight on.
            adjustFirst -= kGlobPi / 2.0;
            adjustSecond -= kGlobPi / 2.0;
            return;
        }
    }
    const int block = m_ringInfo->GetAtomsRBlock(atom);
    int branched = 0;
    for (int n = neighbours.NextMem(-1); n >= 0; n = neighbours.NextMem(n))
        if (DegreeOf(*m_adj, n) > 2 && m_ringInfo->GetAtomsRBlock(n) != block)
            ++branched;
    if (branched == 2) {
        adjustFirst -= kGlobPi / 6.0;
        adjustSecond -= kGlobPi / 6.0;
    }
}

// ---------------------------------------------------------------------------------------------
// The orientation of a free ring glob

bool SDG::OrientFreeRingGlob(const vrSet& globAtoms)
{
    const vrSet& g = globAtoms;
    const vrRingInfo& rings = *m_ringInfo;
    // A glob with a placed neighbour outside it stays as it is; most calls end here, so the
    // neighbours are walked before their set is made.
    for (int a = g.NextMem(-1); a >= 0; a = g.NextMem(a)) {
        const vrAdj::Atchs& around = m_adj->GetAtchs(a);
        for (int k = 0; k < around.Count(); ++k)
            if (m_asAlreadyPlaced_F.IsMem(around.Atom(k)) && !g.IsMem(around.Atom(k)))
                return false;
    }
    if (!rings.RingAtoms().Contains(g) || g.Intersects(rings.FusionAtoms()))
        return false;
    // The glob's atoms next to its outside neighbours are those with a neighbour outside it:
    // they are read off the neighbour rows instead of two neighbourhoods and their differences.
    const vrSetRows& neighbourRows = m_alf->AtomsOfAtoms();
    vrSet attached(m_nAtoms);
    for (int a = g.NextMem(-1); a >= 0; a = g.NextMem(a)) {
        const vrSet& row = neighbourRows[a];
        for (int x = row.NextMem(-1); x >= 0; x = row.NextMem(x))
            if (!g.IsMem(x)) {
                attached.SetMem(a);
                break;
            }
    }
    if (attached.IsEmpty() && !g.Intersects(rings.BridgeheadAtoms()))
        return false;

    // The reference ring.
    int ref = -1;
    const vrSet holding = rings.SpiroAtoms().IsEmpty()
        ? rings.GetAtomsRings(g, vrRingInfo::kAnyAtom, vrRingInfo::kSSSR)
        : rings.GetAtomsRings(g - rings.SpiroAtoms(), vrRingInfo::kAnyAtom, vrRingInfo::kSSSR);
    if (holding.Count() == 1) {
        ref = holding.NextMem(-1);
    } else {
        const vrSet s = attached + (rings.BridgeheadAtoms() & g);
        const vrSet& all = rings.AllRingSet();
        for (int r = all.NextMem(-1); r >= 0; r = all.NextMem(r)) {
            const vrRingInfo::vrRing& ring = rings.GetRing(r);
            if (!g.Contains(ring.atoms) || (ring.Size() == 8 && !mf_polygonsOnly))
                continue;
            if (ref < 0) {
                ref = r;
                continue;
            }
            const vrRingInfo::vrRing& best = rings.GetRing(ref);
            if (ring.Size() > best.Size() || ring.atoms.IntersectionSize(s) >= best.atoms.IntersectionSize(s))
                ref = r;
        }
    }
    if (ref < 0)
        return false;
    const vrRingInfo::vrRing& ring = rings.GetRing(ref);

    const vrSet f = rings.BridgeheadAtoms() & ring.atoms;
    // A glob of one ring has the ring's neighbours already.
    vrSet sr = ring.atoms == g ? attached : m_alf->Alpha_AA(m_alf->Alpha_AA(ring.atoms) - g) & g;
    sr -= f;
    double alpha = 0.0;
    if (f.Count() == 2) {
        const int f1 = f.NextMem(-1);
        const int f2 = f.NextMem(f1);
        const vrSet common = m_alf->AtomsOfAtoms()[f1] & m_alf->AtomsOfAtoms()[f2] & ring.atoms;
        if (common.IsEmpty())
            alpha = AtoA_Angle(f1, f2);
    }
    int n = ring.Size() < 9 || mf_polygonsOnly ? ring.Size() : 6;
    if (g.Intersects(rings.SpiroAtoms()))
        n *= 2;
    double b = 0.0;
    const int sCount = sr.Count();
    if (n % 2 == 1 && sCount > 1 && sCount < n - 1) {
        // The longest run of attachment atoms round the ring.
        vrRingTransit walk(*m_mol, ref, kvrAtoms, qk::CW_None);
        for (int k = 0; k < walk.GetSize(); ++k) {
            if (sr.IsMem(walk.GetCurrent()) && !sr.IsMem(walk.GetPrevious()))
                break;
            walk.Advance();
        }
        int longest = 0;
        int run = 0;
        for (int k = 0; k < n; ++k) {
            run = sr.IsMem(walk.GetCurrent()) ? run + 1 : 0;
            longest = std::max(longest, run);
            walk.Advance();
        }
        if (longest > 1)
            b = longest < (n + 1) / 2 ? kGlobPi / 2 : 0.0;
    }
    if (alpha != 0.0) {
        // The bridgehead axis turned upright, in two ways.
        b = kGlobPi / 2 - alpha;
        n = 2;
    }
    vrSet t(m_nAtoms);
    if (n % 2 == 0) {
        t = ring.atoms - sr;
        for (int a = t.NextMem(-1); a >= 0; a = t.NextMem(a))
            if (m_mol->GetAtom(a)->GetElement() == 6) {
                t.clear();
                break;
            }
    }

    const auto direction = [this](int u) {
        const vrSector& c = m_cfs[static_cast<size_t>(u)];
        return vrSector::Bisector(c.Start().Value(), c.End().Value(), vrSector::kCounterclockwise);
    };
    // What an attachment atom and its outside neighbours add does not depend on the turn tried:
    // it is read once. A turn's tests are the same for all outside neighbours of one attachment,
    // so their integer terms are summed per attachment and scaled by the turn's signs.
    struct Attachment {
        double direction;
        bool spiro;
        int outside;  // outside neighbours
        int weight;  // theirs summed: chain length or 1, the carbonyls beyond and the rings beyond
        int carbonyls;  // those that are vertically desiring carbonyl heteroatoms
        int branchedCarbonyls;  // the carbonyl neighbours of the branched ones
        int unbranched;
    };
    const sdgChainMgr& chains = *m_pChainMgr;
    // Kept from call to call: one list for all attachments, no allocation per call.
    thread_local std::vector<Attachment> attachments;
    attachments.clear();
    for (int u = sr.NextMem(-1); u >= 0; u = sr.NextMem(u)) {
        if (!m_cfsDefined[static_cast<size_t>(u)])
            continue;
        Attachment at{direction(u), rings.SpiroAtoms().IsMem(u), 0, 0, 0, 0, 0};
        // The neighbours outside the glob, read off the neighbour set in place.
        const vrSet& around = m_alf->AtomsOfAtoms()[u];
        for (int v = around.NextMem(-1); v >= 0; v = around.NextMem(v)) {
            if (g.IsMem(v))
                continue;
            const int chain = static_cast<size_t>(v) < chains.m_chainOfAtom.size()
                ? chains.m_chainOfAtom[static_cast<size_t>(v)]
                : -1;
            int weight = chain != -1 ? 2 * chains.ChainLength(chain) : 1;
            int carbonyls = 0;
            const vrSet& vn = m_alf->AtomsOfAtoms()[v];
            for (int y = vn.NextMem(-1); y >= 0; y = vn.NextMem(y))
                carbonyls += IsVerticallyDesiringCarbonylHeteroatom(y) ? 1 : 0;
            if (m_mode & kVertCarbonyl)
                weight += 6 * carbonyls;
            // Only ring atoms lie in rings: most substituents have none beyond them, and this is
            // asked of the neighbours before their set is made.
            bool ringBeyond = false;
            for (int y = vn.NextMem(-1); y >= 0 && !ringBeyond; y = vn.NextMem(y))
                ringBeyond = !g.IsMem(y) && rings.RingAtoms().IsMem(y);
            if (ringBeyond) {
                const vrSet beyond = vn - g;
                const vrSet ringsThere = rings.GetAtomsRings(beyond, vrRingInfo::kAnyAtom, vrRingInfo::kSSSR);
                for (int r = ringsThere.NextMem(-1); r >= 0; r = ringsThere.NextMem(r))
                    weight += 2 * rings.GetRing(r).Size();
            }
            ++at.outside;
            at.weight += weight;
            if ((m_mode & kVertCarbonyl) && IsVerticallyDesiringCarbonylHeteroatom(v))
                ++at.carbonyls;
            if (DegreeOf(*m_adj, v) > 2 && !m_asSulfones.IsMem(v))
                at.branchedCarbonyls += carbonyls;
            else
                ++at.unbranched;
        }
        attachments.push_back(at);
    }
    const int passes = sCount + f.Count() > 1 ? 2 : 1;
    thread_local std::vector<double> tDirections;
    tDirections.clear();
    for (int a = t.NextMem(-1); a >= 0; a = t.NextMem(a))
        if (m_cfsDefined[static_cast<size_t>(a)])
            tDirections.push_back(direction(a));
    const bool bridgeheads = f.Count() == 2;
    // The second pass (the mirror image) turns by the same angles and differs only where right and
    // left are read: its scores are summed with the first pass's and compared after all of them,
    // in the same order as before.
    thread_local std::vector<std::array<int, 7>> mirrored;
    mirrored.resize(static_cast<size_t>(n));
    const TrigArcs& arcs = Arcs();
    std::array<int, 7> best{};
    bool haveBest = false;
    int bestPass = 0;
    int bestJ = 0;
    // Scores compare term by term: first the weight of the substituents within 45 degrees of
    // level less that of the others, then how many point right, so that butylbenzene's chain ends
    // level and to the right. Only a better score wins: of equal ones the first tried stays.
    const auto consider = [&](const std::array<int, 7>& score, int pass, int j) {
        if (!haveBest || score > best) {
            best = score;
            haveBest = true;
            bestPass = pass;
            bestJ = j;
        }
    };
    for (int j = 0; j < n; ++j) {
        const double phi = j * kGlobTwoPi / n + b;
        int A = 0, H = 0, U = 0, Q = 0, V = 0, C = 0, W = 0;
        int mH = 0, mQ = 0, mW = 0;
        if (bridgeheads && std::fabs(std::sin(alpha + phi)) > 0.95)
            A = 12;
        for (double d : tDirections) {
            const double beta = d + phi;
            unsigned bits = 0;
            if (!arcs.Read(beta, bits))
                bits = SinBits(std::sin(beta));
            V += (bits & kSinUp) ? 1 : ((bits & kSinDown) ? -1 : 0);
        }
        for (const Attachment& at : attachments) {
            const double beta = at.direction + phi;
            unsigned bits = 0;
            if (!arcs.Read(beta, bits))
                bits = TrigBits(std::cos(beta), std::sin(beta));
            const int w = (bits & kCosWide) ? 1 : -1;
            if (at.spiro)
                A += (bits & kCosNarrow) ? 6 * w : 12 * w;
            if (at.outside == 0)
                continue;
            // Right and left as the first pass reads them; the second swaps them.
            const bool right = (bits & kCosRight) != 0;
            const bool left = (bits & kCosLeft) != 0;
            const bool up = (bits & kSinUp) != 0;
            const bool down = (bits & kSinDown) != 0;
            const int beside = at.branchedCarbonyls * 10 + at.unbranched;
            A += w * at.weight;
            H += at.outside * (right ? 1 : (left ? -1 : 0));
            mH += at.outside * (left ? 1 : (right ? -1 : 0));
            V += at.outside * (up ? 1 : (down ? -1 : 0));
            Q += at.outside * ((up && right) || (down && left) ? 1 : -1);
            mQ += at.outside * ((up && left) || (down && right) ? 1 : -1);
            C -= w * at.carbonyls;
            U += up ? beside : -beside;
            W += right ? beside : -beside;
            mW += left ? beside : -beside;
        }
        consider({A, H, U, Q, V, C, W}, 0, j);
        mirrored[static_cast<size_t>(j)] = {A, mH, U, mQ, V, C, mW};
    }
    if (passes == 2)
        for (int j = 0; j < n; ++j)
            consider(mirrored[static_cast<size_t>(j)], 1, j);

    bool moved = false;
    const double angle = b + bestJ * kGlobTwoPi / n;
    if (angle != 0.0 || bestPass == 1) {
        vrPoint2D lo;
        vrPoint2D hi;
        SmallestBoundingRect(lo, hi, g);
        const double cx = (lo.x + hi.x) / 2.0;
        const double cy = (lo.y + hi.y) / 2.0;
        vrMatrix2D m;
        vrMatrixTranslate(m, -cx, -cy);
        vrMatrixRotate(m, angle);
        if (bestPass == 1)
            vrMatrixMirrorX(m);
        vrMatrixTranslate(m, cx, cy);
        Transform(m, g, true);
        moved = true;
    }
    mf_primaryBlockAligned = true;
    return moved;
}

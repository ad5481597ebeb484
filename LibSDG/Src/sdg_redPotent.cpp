// Congestion and overlap potentials: how badly atoms and bonds crowd or overlap one another,
// with a record of each contact. Distances are in units of the fragment's bond length; squares
// are compared throughout.

#include "sdg.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAngle.h"
#include "vrBond.h"
#include "vrGeometry.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace {

constexpr double kFar = 1e40;

double Sq(double v) { return v * v; }

double DistSq(const vrPoint2D& a, const vrPoint2D& b) { return Sq(a.x - b.x) + Sq(a.y - b.y); }

// Squared distance of P from the line A + t·D; a direction shorter than 0.1 counts as a point.
[[gnu::always_inline]] inline double DistSquaredToLine(const vrPoint2D& p, const vrPoint2D& a, const vrPoint2D& d)
{
    const double len = Sq(d.x) + Sq(d.y);
    if (len < 0.01)
        return DistSq(p, a);
    return Sq((p.x - a.x) * d.y - (p.y - a.y) * d.x) / len;
}

// Squared distance of P from the segment A..A+D; best takes the smaller end distance. Inlined:
// the bond potential asks for four at a time, which then share their lengths.
[[gnu::always_inline]] inline double DistSquaredToSegment(const vrPoint2D& p, const vrPoint2D& a, const vrPoint2D& d,
                                                          double& best)
{
    const vrPoint2D b(a.x + d.x, a.y + d.y);
    const double dA = DistSq(p, a);
    const double dB = DistSq(p, b);
    const double len = Sq(d.x) + Sq(d.y);
    best = std::min({best, dA, dB});
    if (dA > len + dB)
        return dB;
    if (dB > len + dA)
        return dA;
    return DistSquaredToLine(p, a, d);
}

// True unless P lies on the line of the segment beyond one of its ends. With the foot of P
// inside the segment, best takes the squared distance from the line.
bool PtToSegment(const vrPoint2D& p, const vrPoint2D& a, const vrPoint2D& d, double& best)
{
    const vrPoint2D b(a.x + d.x, a.y + d.y);
    const double dA = DistSq(p, a);
    const double dB = DistSq(p, b);
    const double len = Sq(d.x) + Sq(d.y);
    const double line = DistSquaredToLine(p, a, d);
    if (1.001 * dA > len + dB || 1.001 * dB > dA + len)
        return std::sqrt(line) > std::sqrt(len) / 200.0;
    best = std::min(best, line);
    return true;
}

// The members of the set by ascending x: an exchange sort over the ascending members that
// exchanges only on strictly smaller x.
std::vector<int> SortByX(const std::vector<vrPoint2D>& pts, const vrSet& set)
{
    std::vector<int> out;
    vrSetToVector(set, out);
    for (size_t i = 0; i < out.size(); ++i) {
        size_t smallest = i;
        for (size_t j = i + 1; j < out.size(); ++j)
            if (pts[static_cast<size_t>(out[j])].x < pts[static_cast<size_t>(out[smallest])].x)
                smallest = j;
        if (smallest != i)
            std::swap(out[i], out[smallest]);
    }
    return out;
}

const vrPoint2D& At(const std::vector<vrPoint2D>& pts, int atom) { return pts[static_cast<size_t>(atom)]; }

// A bond's ends and the box round them in one drawing.
struct BondSpan {
    int u;
    int v;
    double minX, maxX, minY, maxY;
};

[[gnu::always_inline]] inline BondSpan SpanOf(const vrMolecule& mol, const std::vector<vrPoint2D>& pts, int bond)
{
    const vrBond* b = mol.GetBond(bond);
    const vrPoint2D& pu = At(pts, b->GetAtom1());
    const vrPoint2D& pv = At(pts, b->GetAtom2());
    return {b->GetAtom1(),        b->GetAtom2(),        std::min(pu.x, pv.x),
            std::max(pu.x, pv.x), std::min(pu.y, pv.y), std::max(pu.y, pv.y)};
}

// The contacts of one call, each entered once: an open-addressed set of packed keys (atom and
// bond, or an unordered atom pair). Only membership is asked, so the order of the slots does
// not matter; the slots are the caller's and are reused call after call.
class ContactRegister {
public:
    explicit ContactRegister(std::vector<std::uint64_t>& slots)
        : m_slots(slots)
    {
    }

    // False when the contact was there already.
    bool Enter(int type, int id1, int id2)
    {
        // Most calls enter nothing: the slots are cleared for the first contact. The room a
        // former call grew to is kept, so that a run of large calls grows it once.
        if (!m_cleared) {
            if (m_slots.size() < kFirstSize)
                m_slots.assign(kFirstSize, 0);
            else
                std::fill(m_slots.begin(), m_slots.end(), 0);
            m_cleared = true;
        }
        if (type == OverlapPacket::kAtomAtom && id2 < id1)
            std::swap(id1, id2);
        const std::uint64_t key = (static_cast<std::uint64_t>(type + 1) << 60) |
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id1 + 1)) << 30) |
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(id2 + 1));
        if (!Place(key))
            return false;
        if (2 * ++m_count > m_slots.size())
            Grow();
        return true;
    }

    size_t Size() const { return m_count; }

private:
    static constexpr size_t kFirstSize = 64;

    bool Place(std::uint64_t key)
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = (key * 0x9E3779B97F4A7C15ull) >> 32 & mask;; i = (i + 1) & mask) {
            if (m_slots[i] == key)
                return false;
            if (m_slots[i] == 0) {
                m_slots[i] = key;
                return true;
            }
        }
    }

    void Grow()
    {
        std::vector<std::uint64_t> old(2 * m_slots.size(), 0);
        old.swap(m_slots);
        for (std::uint64_t key : old)
            if (key != 0)
                Place(key);
    }

    std::vector<std::uint64_t>& m_slots;
    size_t m_count = 0;
    bool m_cleared = false;
};

// The atoms of the set at no end of a bond of bonds (the set less the bonds' atoms, at the set's
// size): an atom's own bond list is shorter than the bonds' walk. Every bond the layout draws is
// in both its atoms' lists.
vrSet LoneAtoms(const vrAdj& adj, int nAtoms, const vrSet& atoms, const vrSet& bonds)
{
    vrSet lone(atoms.Size());
    atoms.ForEachMember([&](int a) {
        if (a < nAtoms) {
            const vrAdj::Atchs& list = adj.GetAtchs(a);
            for (int k = 0; k < list.Count(); ++k)
                if (bonds.IsMem(list.Bond(k)))
                    return;
        }
        lone.SetMem(a);
    });
    return lone;
}

// From this many bonds on, the bond pairs of one set against itself are swept.
constexpr size_t kSweptBondsFrom = 64;

// The pairs (i, j), i < j, of the bonds whose boxes are not farther apart than q on either axis,
// as i << 32 | j in ascending order; false (and no list) with a box that is not finite or when
// the pairs would be nearly all of them, where the plain loop does as well.
bool SweptPairs(const std::vector<SDG::BondPotentialOther>& bonds, double q, std::vector<std::uint64_t>& pairs)
{
    pairs.clear();
    for (const SDG::BondPotentialOther& b : bonds)
        if (!std::isfinite(b.minX) || !std::isfinite(b.maxX) || !std::isfinite(b.minY) || !std::isfinite(b.maxY))
            return false;
    thread_local std::vector<std::uint32_t> byX;
    byX.resize(bonds.size());
    std::iota(byX.begin(), byX.end(), 0u);
    std::sort(byX.begin(), byX.end(), [&](std::uint32_t i, std::uint32_t j) {
        return bonds[i].minX < bonds[j].minX || (bonds[i].minX == bonds[j].minX && i < j);
    });
    const size_t most = bonds.size() * bonds.size() / 8;
    for (size_t m = 0; m < byX.size(); ++m) {
        const SDG::BondPotentialOther& p = bonds[byX[m]];
        for (size_t n = m + 1; n < byX.size(); ++n) {
            const SDG::BondPotentialOther& s = bonds[byX[n]];
            // Sorted by the left edge: the other side of the x test cannot fail, and once this one
            // fails it fails for every later box.
            if (s.minX - p.maxX > q)
                break;
            if (std::max(s.minY - p.maxY, p.minY - s.maxY) > q)
                continue;
            const std::uint64_t i = std::min(byX[m], byX[n]);
            const std::uint64_t j = std::max(byX[m], byX[n]);
            pairs.push_back(i << 32 | j);
        }
        if (pairs.size() > most) {
            pairs.clear();
            return false;
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return true;
}

}  // namespace

double SDG::Red_Potent(const vrSet& atoms1, const vrSet& atoms2, int& nOverlaps, double factor,
                       std::vector<OverlapPacket>* packets) const
{
    // The points are reused from call to call (nothing the potentials call comes back here).
    thread_local std::vector<vrPoint2D> pts;
    pts.assign(static_cast<size_t>(m_nAtoms), vrPoint2D());
    // One set against itself (the same object) needs no union.
    const bool one = &atoms1 == &atoms2;
    const vrSet both = one ? vrSet() : atoms1 + atoms2;
    const vrSet& all = one ? atoms1 : both;
    // Members from m_nAtoms on have no atom (the walk by counting takes a full set).
    all.ForEachMember([&](int a) {
        if (a < m_nAtoms) {
            const vrPoint3D& p = m_mol->GetAtom(a)->GetPos();
            pts[static_cast<size_t>(a)] = vrPoint2D(p.x, p.y);
        }
    });
    const vrSet bonds1 = m_adj->JoiningBonds(atoms1);
    if (one || atoms1 == atoms2)
        return Red_Potent(atoms1, bonds1, pts, atoms1, bonds1, pts, nOverlaps, factor, packets);
    const vrSet bonds2 = m_adj->JoiningBonds(atoms2);
    return Red_Potent(atoms1, bonds1, pts, atoms2, bonds2, pts, nOverlaps, factor, packets);
}

double SDG::Red_Potent(const vrSet& atoms1, const vrSet& bonds1, const std::vector<vrPoint2D>& pts1,
                       const vrSet& atoms2, const vrSet& bonds2, const std::vector<vrPoint2D>& pts2, int& nOverlaps,
                       double factor, std::vector<OverlapPacket>* packets) const
{
    // Atoms at the end of a bond of their own set count through their bonds only.
    // One set against itself (same objects) has one lone set.
    const vrSet lone1 = LoneAtoms(*m_adj, m_nAtoms, atoms1, bonds1);
    const vrSet lone2 = &atoms1 == &atoms2 && &bonds1 == &bonds2 ? lone1 : LoneAtoms(*m_adj, m_nAtoms, atoms2, bonds2);
    double sum = Potential_AA(lone1, pts1, lone2, pts2, factor, packets);
    sum += Potential_BB(bonds1, pts1, bonds2, pts2, factor, nOverlaps, packets, false);
    sum += Potential_AB(lone1, pts1, bonds2, pts2, factor, packets);
    if (!(lone1 == lone2))
        sum += Potential_AB(lone2, pts2, bonds1, pts1, factor, packets);
    return sum;
}

double SDG::Potential_AA(const vrSet& atoms1, const std::vector<vrPoint2D>& pts1, const vrSet& atoms2,
                         const std::vector<vrPoint2D>& pts2, double factor, std::vector<OverlapPacket>* packets) const
{
    if (atoms1.IsEmpty() || atoms2.IsEmpty())
        return 0.0;
    const double blSq = Sq(m_bndLen_F);
    const double q = factor * m_bndLen_F;
    const double qSq = q * q;
    const bool same = atoms1 == atoms2;
    const std::vector<int> list1 = SortByX(pts1, atoms1);
    const std::vector<int> list2 = same ? list1 : SortByX(pts2, atoms2);

    double sum = 0.0;
    for (size_t i = 0; i < list1.size(); ++i) {
        const int a = list1[i];
        const vrPoint2D& pa = At(pts1, a);
        size_t j = 0;
        if (same) {
            j = i + 1;
        } else {
            while (j < list2.size() && At(pts2, list2[j]).x < pa.x - q)
                ++j;
        }
        for (; j < list2.size(); ++j) {
            const int b = list2[j];
            if (b == a)
                continue;
            const vrPoint2D& pb = At(pts2, b);
            if (std::fabs(pb.x - pa.x) > q)
                break;
            const double d2 = DistSq(pa, pb);
            if (d2 >= qSq)
                continue;
            const double r = d2 / blSq;
            const double e = 1.0 / (r + 0.01);
            sum += e;
            if (r <= 0.249 && packets)
                packets->push_back({OverlapPacket::kAtomAtom, a, b, m_ringInfo->GetAtomsRBlock(a),
                                    m_ringInfo->GetAtomsRBlock(b), r, e, false});
        }
    }
    return sum;
}

double SDG::Potential_AB(const vrSet& atoms, const std::vector<vrPoint2D>& ptsAtoms, const vrSet& bonds,
                         const std::vector<vrPoint2D>& ptsBonds, double factor,
                         std::vector<OverlapPacket>* packets) const
{
    if (atoms.IsEmpty() || bonds.IsEmpty())
        return 0.0;
    const double blSq = Sq(m_bndLen_F);
    const double q = factor * m_bndLen_F;
    const double qSq = q * q;
    double sum = 0.0;
    for (int bond = bonds.NextMem(-1); bond >= 0; bond = bonds.NextMem(bond)) {
        const auto [u, v, minX, maxX, minY, maxY] = SpanOf(*m_mol, ptsBonds, bond);
        const vrPoint2D& pu = At(ptsBonds, u);
        const vrPoint2D& pv = At(ptsBonds, v);
        const vrPoint2D d(pv.x - pu.x, pv.y - pu.y);
        for (int g = atoms.NextMem(-1); g >= 0; g = atoms.NextMem(g)) {
            if (g == u || g == v)
                continue;
            const vrPoint2D& pg = At(ptsAtoms, g);
            if (pg.x > maxX + q || pg.x < minX - q || pg.y > maxY + q || pg.y < minY - q)
                continue;
            double best = kFar;
            const bool onSeg = PtToSegment(pg, pu, d, best);
            const double d2 = onSeg ? best : std::min({DistSq(pg, pu), DistSq(pg, pv), best});
            if (d2 > qSq)
                continue;
            const double weight = onSeg ? 80.0 : 100.0;
            const double r = d2 / blSq;
            const double e = 1.0 / (1.0 / weight + r);
            sum += e;
            if (packets && r < (onSeg ? 0.159 : 0.249))
                packets->push_back({OverlapPacket::kAtomBond, g, bond, m_ringInfo->GetAtomsRBlock(g),
                                    m_ringInfo->GetAtomsRBlock(u), r, e, d2 == 0.0});
        }
    }
    return sum;
}

namespace {

// Whether the atom at pg lies on or near the bond: one bond's test of the check below.
[[gnu::always_inline]] inline bool NearBond(const vrMolecule& mol, const vrPoint2D& pg, int atom, int bond, double q,
                                            double qSq, double blSq)
{
    const vrBond* b = mol.GetBond(bond);
    const int u = b->GetAtom1();
    const int v = b->GetAtom2();
    if (u == atom || v == atom)
        return false;
    const vrPoint3D& u3 = mol.GetAtom(u)->GetPos();
    const vrPoint3D& v3 = mol.GetAtom(v)->GetPos();
    const vrPoint2D pu(u3.x, u3.y);
    const vrPoint2D pv(v3.x, v3.y);
    if (pg.x > std::max(pu.x, pv.x) + q || pg.x < std::min(pu.x, pv.x) - q || pg.y > std::max(pu.y, pv.y) + q ||
        pg.y < std::min(pu.y, pv.y) - q)
        return false;
    double best = kFar;
    const bool onSeg = PtToSegment(pg, pu, vrPoint2D(pv.x - pu.x, pv.y - pu.y), best);
    const double d2 = onSeg ? best : std::min({DistSq(pg, pu), DistSq(pg, pv), best});
    return d2 <= qSq && d2 / blSq < (onSeg ? 0.159 : 0.249);
}

// Below this many placed bonds every one is looked at: the grid would cost more.
constexpr int kBondGridFrom = 256;

}  // namespace

bool SDG::Potential_AB(int atom, const vrSet& bonds, double factor) const
{
    if (atom == -1 || bonds.IsEmpty())
        return false;
    const double blSq = Sq(m_bndLen_F);
    const double q = factor * m_bndLen_F;
    const double qSq = q * q;
    const vrPoint3D& g3 = m_mol->GetAtom(atom)->GetPos();
    const vrPoint2D pg(g3.x, g3.y);
    for (int bond = bonds.NextMem(-1); bond >= 0; bond = bonds.NextMem(bond))
        if (NearBond(*m_mol, pg, atom, bond, q, qSq, blSq))
            return true;
    return false;
}

bool SDG::PlacedBondNear(int atom, double factor)
{
    const vrSet& placed = m_bsAlreadyPlaced_F;
    const double bl = m_bndLen_F;
    if (atom == -1 || placed.Count() < kBondGridFrom || !(bl > 0.0) || !(factor > 0.0))
        return Potential_AB(atom, placed, factor);
    sdgBondGrid& grid = m_placedBondGrid;
    const auto add = [&](int bond) {
        const vrBond* b = m_mol->GetBond(bond);
        const vrPoint3D& u = m_mol->GetAtom(b->GetAtom1())->GetPos();
        const vrPoint3D& v = m_mol->GetAtom(b->GetAtom2())->GetPos();
        return grid.Add(bond, {std::min(u.x, v.x), std::max(u.x, v.x), std::min(u.y, v.y), std::max(u.y, v.y)});
    };
    const auto addAll = [&](const vrSet& bonds) {
        for (int bond = bonds.NextMem(-1); bond >= 0; bond = bonds.NextMem(bond))
            if (!add(bond))
                return false;
        return true;
    };
    bool held = true;
    if (!grid.Holds() || !placed.Contains(grid.Held())) {
        grid.Start(bl, m_nBonds);
        held = addAll(placed);
    } else if (placed.Count() != grid.Held().Count()) {
        vrSet added = placed;
        added -= grid.Held();
        held = addAll(added);
    }
    const double q = factor * bl;
    const vrPoint3D& g3 = m_mol->GetAtom(atom)->GetPos();
    const vrPoint2D pg(g3.x, g3.y);
    // The cells searched reach a little beyond the test's own box, so that no rounding of the
    // two can leave out a bond the test would take.
    const int near = held ? grid.AnyNear(pg.x, pg.y, q + 0.01 * bl,
                                         [&](int bond) { return NearBond(*m_mol, pg, atom, bond, q, q * q, Sq(bl)); })
                          : -1;
    if (near >= 0)
        return near == 1;
    grid.Forget();
    return Potential_AB(atom, placed, factor);
}

double SDG::Potential_BB(const vrSet& bonds1, const std::vector<vrPoint2D>& pts1, const vrSet& bonds2,
                         const std::vector<vrPoint2D>& pts2, double factor, int& nOverlaps,
                         std::vector<OverlapPacket>* packets, bool fStrict) const
{
    if (bonds1.IsEmpty() || bonds2.IsEmpty())
        return 0.0;
    const bool same = bonds1 == bonds2;
    const double bl = m_bndLen_F;
    const double blSq = Sq(bl);
    const double q = factor * bl;
    const double qSq = q * q;
    const double tiny = 1e-6 * blSq;
    double sum = 0.0;

    const auto blockOfBond = [this](int bond) {
        return static_cast<size_t>(bond) < m_bondRBlock.size() ? m_bondRBlock[static_cast<size_t>(bond)] : -1;
    };
    const auto degree = [this](int atom) { return m_adj->GetAtchs(atom).Count(); };
    // Contacts ask for the same atoms' ring blocks again and again, call after call: each is
    // looked up once per run.
    if (m_atomRBlockMemo.size() != static_cast<size_t>(m_nAtoms))
        m_atomRBlockMemo.assign(static_cast<size_t>(m_nAtoms), -2);
    const auto blockOfAtom = [this](int atom) {
        if (atom < 0 || atom >= m_nAtoms)
            return m_ringInfo->GetAtomsRBlock(atom);
        int& block = m_atomRBlockMemo[static_cast<size_t>(atom)];
        if (block == -2)
            block = m_ringInfo->GetAtomsRBlock(atom);
        return block;
    };

    // Rings of different ring blocks lying on top of one another, once the fragment is placed.
    if (m_asAlreadyPlaced_F.Count() == m_atomsToPlace_F.Count() && m_ringInfo->GetNumRBlocks() >= 2) {
        const vrSet& rings = m_ringInfo->PerceivedRings();
        using Taking = RingTaking;
        std::vector<Taking>& taking = m_ringTakings;
        taking.clear();
        taking.reserve(static_cast<size_t>(rings.Count()));
        for (int r = rings.NextMem(-1); r >= 0; r = rings.NextMem(r)) {
            const vrRingInfo::vrRing& ring = m_ringInfo->GetRing(r);
            const bool in1 = bonds1.Contains(ring.bonds);
            const bool in2 = bonds2.Contains(ring.bonds);
            if (!in1 && !in2)
                continue;
            const std::vector<vrPoint2D>& pts = in1 ? pts1 : pts2;
            vrPoint2D centre;
            for (int a = ring.atoms.NextMem(-1); a >= 0; a = ring.atoms.NextMem(a)) {
                centre.x += At(pts, a).x;
                centre.y += At(pts, a).y;
            }
            centre.x /= ring.Size();
            centre.y /= ring.Size();
            taking.push_back({r, centre, in1, in2});
        }
        // Blocks joined through spiro atoms form one group and do not count against each other
        // (only pairs of rings can).
        std::vector<int>& group = m_blockGroups;
        group.resize(static_cast<size_t>(taking.size() >= 2 ? m_ringInfo->GetNumRBlocks() : 0));
        std::iota(group.begin(), group.end(), 0);
        const auto root = [&group](int b) {
            while (group[static_cast<size_t>(b)] != b)
                b = group[static_cast<size_t>(b)] = group[static_cast<size_t>(group[static_cast<size_t>(b)])];
            return b;
        };
        const vrSet& spiros = m_ringInfo->SpiroAtoms();
        for (int s = taking.size() >= 2 ? spiros.NextMem(-1) : -1; s >= 0; s = spiros.NextMem(s)) {
            if (m_alf->BondsOfAtoms()[s].IntersectionSize(m_ringInfo->RingBonds()) > 5)
                continue;
            const vrSet blocks = m_ringInfo->GetAtomsRBlocks(s);
            const int first = blocks.NextMem(-1);
            for (int b = blocks.NextMem(first); b >= 0; b = blocks.NextMem(b))
                group[static_cast<size_t>(root(b))] = root(first);
        }
        for (size_t i = 0; i < taking.size(); ++i)
            for (size_t j = i + 1; j < taking.size(); ++j) {
                const Taking& k = taking[i];
                const Taking& m = taking[j];
                const int blockK = m_ringInfo->GetRingsRBlock(k.ring);
                const int blockM = m_ringInfo->GetRingsRBlock(m.ring);
                if (blockK == blockM || !((k.in1 && m.in2) || (k.in2 && m.in1)) || root(blockK) == root(blockM))
                    continue;
                const double r3 = DistSq(k.centre, m.centre) / (3.0 * blSq);
                if (r3 >= 1.0)
                    continue;
                const vrRingInfo::vrRing& rk = m_ringInfo->GetRing(k.ring);
                const vrRingInfo::vrRing& rm = m_ringInfo->GetRing(m.ring);
                nOverlaps += std::max(rk.Size(), rm.Size());
                const double e = 1.0 / (r3 / 100.0 + 0.0001);
                sum += e;
                if (packets) {
                    int ak = rk.atoms.NextMem(-1);
                    int am = rm.atoms.NextMem(-1);
                    if (ak == am) {
                        ak = rk.atoms.NextMem(ak);
                        am = rm.atoms.NextMem(am);
                    }
                    packets->push_back({OverlapPacket::kAtomAtom, ak, am, blockK, blockM, 0.0, e, true});
                }
            }
    }

    ContactRegister nearContacts(m_nearContactSlots);
    ContactRegister farContacts(m_farContactSlots);
    constexpr double k20Degrees = 0.3490658503988659;
    constexpr double k40Degrees = 0.6981317007977318;
    constexpr double k2Degrees = 0.03490658503988659;
    constexpr double kOneOver75 = 0.013333333333333334;

    // Scores a contact of the near, far or parallel kind at squared distance g.
    const auto score = [&](int type, int id1, int id2, double g, bool intersects) {
        if (g > qSq)
            return;
        const int rb1 = type == OverlapPacket::kBondBond ? blockOfBond(id1) : blockOfAtom(id1);
        const int rb2 = type == OverlapPacket::kAtomAtom ? blockOfAtom(id2) : blockOfBond(id2);
        // Loosely, atoms of one ring block keep the distances their ring's shape gives them: only contacts between
        // blocks or chains count.
        if (!fStrict && type != OverlapPacket::kBondBond && rb1 != -1 && rb1 == rb2)
            return;
        double weight = 150.0;
        double threshold = 0.249;
        if (type == OverlapPacket::kAtomBond) {
            weight = 80.0;
            threshold = 0.159;
        } else if (type == OverlapPacket::kAtomAtom) {
            weight = degree(id1) == 1 && degree(id2) == 1 ? 80.0 : 100.0;
        }
        const double r = g / blSq;
        const double e = 1.0 / (1.0 / weight + r);
        sum += e;
        if (packets && (intersects || r <= threshold))
            packets->push_back({type, id1, id2, rb1, rb2, r, e, intersects});
    };
    // Part of the crossing's value for one bond at parameter t.
    const auto crossing = [&](double t, int first, int second) {
        // A crossing by a bond to a terminal atom costs little near that free end, where turning the bond clears it; an
        // inner bond's crossing costs most at its middle.
        if (degree(first) == 1)
            return 75.0 * t;
        if (degree(second) == 1)
            return 75.0 * (1.0 - t);
        return 1.0 / (std::pow(std::fabs(0.5 - t), 3) + 0.02666666666666667);
    };

    // The second set's bonds read once: every bond of the first set meets all of them.
    using Other = BondPotentialOther;
    const bool boxesTell = &pts1 == &pts2 && q >= 0.0;
    std::vector<Other>& others = m_bondPotentialOthers;
    others.clear();
    others.reserve(static_cast<size_t>(m_nBonds));
    for (int b2 = bonds2.NextMem(-1); b2 >= 0; b2 = bonds2.NextMem(b2)) {
        const BondSpan s = SpanOf(*m_mol, pts2, b2);
        others.push_back({b2, blockOfBond(b2), s.u, s.v, s.minX, s.maxX, s.minY, s.maxY});
    }
    const auto OwnSpan = [this](int bond, const std::vector<vrPoint2D>& pts, const auto& block) {
        const BondSpan s = SpanOf(*m_mol, pts, bond);
        return Other{bond, block(bond), s.u, s.v, s.minX, s.maxX, s.minY, s.maxY};
    };
    // The clock is read before the first bond and then once enough pairs have been looked at:
    // reading it costs more than a small fragment's pairs.
    constexpr size_t kPairsPerClockCheck = 256;
    size_t pairsSinceCheck = kPairsPerClockCheck;
    // With one set against itself the k-th bond of the first set is the k-th of the others.
    size_t rank = 0;
    const bool ownEntries = same && &pts1 == &pts2;
    const auto nextBond1 = [&](int b) {
        if (!ownEntries)
            return bonds1.NextMem(b);
        const size_t k = b < 0 ? 0 : rank + 1;
        return k < others.size() ? others[k].id : -1;
    };
    // Many bonds against themselves in one drawing: the pairs whose boxes come within the cut-off
    // are found by a sweep in x and taken in the order of the loop below, which then meets them
    // alone (the others add nothing).
    thread_local std::vector<std::uint64_t> swept;
    thread_local std::vector<size_t> sweptFrom;
    const bool sweep = ownEntries && boxesTell && others.size() >= kSweptBondsFrom && SweptPairs(others, q, swept);
    if (sweep) {
        sweptFrom.assign(others.size() + 1, 0);
        for (std::uint64_t pair : swept)
            ++sweptFrom[static_cast<size_t>(pair >> 32) + 1];
        for (size_t k = 1; k < sweptFrom.size(); ++k)
            sweptFrom[k] += sweptFrom[k - 1];
    }
    for (int b1 = nextBond1(-1); b1 >= 0; b1 = nextBond1(b1), ++rank) {
        if (pairsSinceCheck >= kPairsPerClockCheck) {
            if (TimeLimitExceeded())
                break;
            pairsSinceCheck = 0;
        }
        // One set against itself in one drawing: the bond's own entry among the others holds
        // its ends, block and box already.
        Other made;
        if (!ownEntries)
            made = OwnSpan(b1, pts1, blockOfBond);
        const Other& own = ownEntries ? others[rank] : made;
        const int a1 = own.u;
        const int a2 = own.v;
        const vrPoint2D& p1 = At(pts1, a1);
        const vrPoint2D& p2 = At(pts1, a2);
        const vrPoint2D d1(p2.x - p1.x, p2.y - p1.y);
        const int k1 = own.block;
        const double pMinX = own.minX;
        const double pMaxX = own.maxX;
        const double pMinY = own.minY;
        const double pMaxY = own.maxY;
        const auto from = same ? others.begin() + static_cast<std::ptrdiff_t>(rank + 1) : others.begin();
        pairsSinceCheck += static_cast<size_t>(others.end() - from);
        const size_t first = sweep ? sweptFrom[rank] : 0;
        const size_t last = sweep ? sweptFrom[rank + 1] : static_cast<size_t>(others.end() - from);
        for (size_t k = first; k < last; ++k) {
            const Other& span =
                sweep ? others[static_cast<size_t>(swept[k] & 0xffffffffu)] : from[static_cast<std::ptrdiff_t>(k)];
            // Apart by more than the cut-off on either axis (and not touching, below): nothing
            // here. In one drawing bonds that touch share a point, so their boxes are never apart.
            if ((std::max(span.minX - pMaxX, pMinX - span.maxX) > q ||
                 std::max(span.minY - pMaxY, pMinY - span.maxY) > q) &&
                (boxesTell || !(a1 == span.u || a1 == span.v || a2 == span.u || a2 == span.v)))
                continue;
            const int b2 = span.id;
            const int c1 = span.u;
            const int c2 = span.v;
            const int k2 = span.block;
            const vrPoint2D& q1 = At(pts2, c1);
            const vrPoint2D& q2 = At(pts2, c2);
            const vrPoint2D d2(q2.x - q1.x, q2.y - q1.y);

            // Bonds sharing an atom add to the sum alone.
            if (mf_contactsOnly && (a1 == c1 || a1 == c2 || a2 == c1 || a2 == c2))
                continue;
            // Bonds sharing an atom: only a narrow angle between them counts.
            int shared = a1 == c1 || a1 == c2 ? a1 : -1;
            if ((a2 == c1 || a2 == c2) && (shared < 0 || a2 < shared))
                shared = a2;
            if (shared >= 0) {
                if (!fStrict && k1 != -1 && k1 == k2)
                    continue;
                const int other1 = shared == a1 ? a2 : a1;
                const int other2 = shared == c1 ? c2 : c1;
                const vrPoint2D& o = At(pts1, shared);
                // Bonds more than about 26 degrees apart (cos < 0.9) are far from the 20 degrees
                // that count: no angles needed.
                const double ux = At(pts1, other1).x - o.x;
                const double uy = At(pts1, other1).y - o.y;
                const double vx = At(pts2, other2).x - o.x;
                const double vy = At(pts2, other2).y - o.y;
                const double uu = ux * ux + uy * uy;
                const double vv = vx * vx + vy * vy;
                const double uv = ux * vx + uy * vy;
                if (uu > 0.0 && vv > 0.0 && uu < 1e150 && vv < 1e150 && (uv <= 0.0 || uv * uv <= 0.81 * uu * vv))
                    continue;
                const double dir1 = vrAngle::Normalize(std::atan2(At(pts1, other1).y - o.y, At(pts1, other1).x - o.x));
                const double dir2 = vrAngle::Normalize(std::atan2(At(pts2, other2).y - o.y, At(pts2, other2).x - o.x));
                const double s = vrAngle::Separation(dir1, dir2).Value();
                if (s < k20Degrees) {
                    double p = 1.0 / (Sq(s / k40Degrees) + kOneOver75);
                    if (s < k2Degrees)
                        p *= 10.0;
                    sum += p;
                }
                continue;
            }

            double t1 = 0.0;
            double t2 = 0.0;
            const bool meet = vrLinesIntersect2D(p1, d1, q1, d2, nullptr, &t1, &t2);
            const double lo = fStrict ? -0.01 : 0.1;
            const double hi = fStrict ? 1.01 : 0.9;
            if (meet && t1 >= lo && t1 <= hi && t2 >= lo && t2 <= hi) {
                ++nOverlaps;
                sum += crossing(t1, a1, a2) + crossing(t2, c1, c2);
                if (packets)
                    packets->push_back({OverlapPacket::kBondBond, b1, b2, k1, k2, 0.0, 75.0, true});
                continue;
            }

            if (!meet || std::fabs(t1) > 100.0 || std::fabs(t2) > 100.0) {
                double best = kFar;
                const double dA1 = DistSquaredToSegment(p1, q1, d2, best);
                const double dA2 = DistSquaredToSegment(p2, q1, d2, best);
                const double dC1 = DistSquaredToSegment(q1, p1, d1, best);
                const double g = std::min({dA1, dA2, dC1});
                if ((g < 0.8 * best && best > tiny) || (dA1 < tiny && dA2 < tiny && dC1 < tiny)) {
                    score(OverlapPacket::kBondBond, b1, b2, g, true);  // lying along each other
                } else if (g <= qSq) {
                    const int pairs[4][2] = {{a1, c1}, {a1, c2}, {a2, c1}, {a2, c2}};
                    int nearest = 0;
                    double nearestSq = kFar;
                    for (int k = 0; k < 4; ++k) {
                        const double dd = DistSq(At(pts1, pairs[k][0]), At(pts2, pairs[k][1]));
                        if (dd < nearestSq) {
                            nearestSq = dd;
                            nearest = k;
                        }
                    }
                    const int ai = pairs[nearest][0];
                    const int cj = pairs[nearest][1];
                    if (farContacts.Enter(OverlapPacket::kAtomAtom, ai, cj))
                        score(OverlapPacket::kAtomAtom, ai, cj, g, false);
                }
                continue;
            }

            const bool within1 = t1 >= -0.01 && t1 <= 1.01;
            const bool within2 = t2 >= -0.01 && t2 <= 1.01;
            if (!fStrict && (k1 == -1 || k1 != k2) && within1 && within2) {
                // An end of one bond near the other bond, the two nearly touching.
                const int end1 = t1 < 0.1 ? a1 : (t1 > 0.9 ? a2 : -1);
                const int end2 = t2 < 0.1 ? c1 : (t2 > 0.9 ? c2 : -1);
                int type = OverlapPacket::kAtomAtom;
                int id1 = end1;
                int id2 = end2;
                double g = 0.0;
                double ignored = kFar;
                if (end1 >= 0 && end2 >= 0) {
                    g = DistSq(At(pts1, end1), At(pts2, end2));
                } else if (end1 >= 0) {
                    type = OverlapPacket::kAtomBond;
                    id2 = b2;
                    g = DistSquaredToSegment(At(pts1, end1), q1, d2, ignored);
                } else {
                    type = OverlapPacket::kAtomBond;
                    id1 = end2;
                    id2 = b1;
                    g = DistSquaredToSegment(At(pts2, end2), p1, d1, ignored);
                }
                if (nearContacts.Enter(type, id1, id2))
                    score(type, id1, id2, g, true);
                continue;
            }

            // Far: the nearest end to the other bond, or the nearest pair of ends.
            double best = kFar;
            const double dA1 = DistSquaredToSegment(p1, q1, d2, best);
            const double dA2 = DistSquaredToSegment(p2, q1, d2, best);
            const double dC1 = DistSquaredToSegment(q1, p1, d1, best);
            const double dC2 = DistSquaredToSegment(q2, p1, d1, best);
            const double g = std::min({dA1, dA2, dC1, dC2});
            if (g > qSq)
                continue;
            const int endA = dA1 < dA2 ? a1 : a2;
            const int endC = dC1 < dC2 ? c1 : c2;
            int type = OverlapPacket::kAtomAtom;
            int id1 = endA;
            int id2 = endC;
            if (g < 0.95 * best && best > tiny) {
                type = OverlapPacket::kAtomBond;
                if (std::min(dC1, dC2) > std::min(dA1, dA2)) {
                    id2 = b2;
                } else {
                    id1 = endC;
                    id2 = b1;
                }
            }
            if (farContacts.Enter(type, id1, id2))
                score(type, id1, id2, g, false);
        }
    }
    nOverlaps += static_cast<int>(nearContacts.Size());
    return sum;
}

double SDG::RedCongest(const vrPoint2D& point, const vrSet& atoms, double f) const
{
    const double blSq = Sq(m_bndLen_F);
    const int fragCount = m_asFrag_F.Count();
    double sum = 0.0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrPoint3D& p = m_mol->GetAtom(a)->GetPos();
        const double r = DistSq(vrPoint2D(p.x, p.y), point) / blSq;
        double w = 1.0;
        if (r <= f * f && fragCount > 0) {
            const int unplaced = (m_alf->AtomsOfAtoms()[a] - m_asAlreadyPlaced_F).Count();
            const int priority =
                static_cast<size_t>(a) < m_atomPriority.size() ? m_atomPriority[static_cast<size_t>(a)] : 0;
            if (unplaced > 0)
                w = 1.0 + static_cast<double>(unplaced) * priority / fragCount;
        }
        sum += w / (r + 100.0);
    }
    return sum;
}

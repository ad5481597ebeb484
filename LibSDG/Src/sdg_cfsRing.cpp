// Ring walks with sectors: the free sector outside a kept ring at each of its atoms, decided per
// atom even where the drawing is concave or crosses itself, and the gaps between an atom's drawn
// neighbours, best first.

#include "sdg.h"
#include "sdgRingGeometry.h"
#include "vrAngle.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrBond.h"
#include "vrGeometry.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kCfsRingPi = std::numbers::pi;
constexpr double kCfsRingTwoPi = 2.0 * std::numbers::pi;

vrPoint2D CfsRingXY(const vrMolecule& mol, int atom)
{
    const vrPoint3D& p = mol.GetAtom(atom)->GetPos();
    return vrPoint2D(p.x, p.y);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Transit_CFS

Transit_CFS::Transit_CFS(const vrMolecule& mol, int ring, qk::CW_Sense sense)
    : vrRingTransit_WithAngles(mol, ring, sense)
    , m_cfsSwapped(static_cast<size_t>(GetSize()), false)
{
}

// Makes the free sector run counterclockwise from the direction back to the previous atom round to
// the direction on to the next one; a set swap flag exchanges the two ends and so gives the other
// side. On a counterclockwise square, at the corner reached heading 0 degrees and left heading 90,
// back is 180 and fwd is 90, so the sector runs from 180 round to 90 and covers the 270 degrees
// outside the ring.
vrSector Transit_CFS::CFS_ByIndex(int i) const
{
    const int n = GetSize();
    const std::vector<vrAngle>& theta = GetAngles();
    const double back = vrAngle::Normalize(theta[static_cast<size_t>((i - 1 + n) % n)].Value() + kCfsRingPi);
    const double fwd = theta[static_cast<size_t>(i)].Value();
    return m_cfsSwapped[static_cast<size_t>(i)] ? vrSector(fwd, back) : vrSector(back, fwd);
}

// Counterclockwise width of the sector in radians. An end that lies numerically before its start
// means the sector passes direction zero: from 180 to 90 degrees the difference is -90, and one
// full turn makes it 270. Equal start and end give 0, not a full turn.
double Transit_CFS::SizeByIndex(int i) const
{
    const vrSector s = CFS_ByIndex(i);
    double d = s.End().Value() - s.Start().Value();
    if (d < 0)
        d += kCfsRingTwoPi;
    return d;
}

void Transit_CFS::ReverseSense()
{
    // Position k of the reversed walk holds the atom of old position n - 1 - k.
    vrRingTransit_WithAngles::ReverseSense();
    // The flags are stored by position, not by atom, so they have to be reversed together with the
    // walk or they would describe other atoms.
    std::reverse(m_cfsSwapped.begin(), m_cfsSwapped.end());
}

void Transit_CFS::CycleToFront(int atom)
{
    // The size is tested first because an empty walk has no item 0 to compare.
    if (GetSize() == 0 || GetItems()[0] == atom)
        return;
    MoveTo(atom);
    // The position has to be read before the base class turns the walk. Rotating the flags left by
    // k then brings the flag of position k to position 0, where its atom now stands.
    const int k = GetPosition();
    vrRingTransit_WithAngles::CycleToFront(atom);
    std::rotate(m_cfsSwapped.begin(), m_cfsSwapped.begin() + k, m_cfsSwapped.end());
}

// ---------------------------------------------------------------------------------------------
// Ring sectors

void SDG::CfsRing(int mode, int ring, qk::CW_Sense sense, int* order, vrSector* sectors, vrSet& concave, vrSet& convex,
                  vrSet& boundaryBonds)
{
    // All three result sets are emptied before the first way out, so a ring without atoms returns
    // them empty and leaves order and sectors unwritten.
    concave.EmptyAndResize(m_nAtoms);
    convex.EmptyAndResize(m_nAtoms);
    boundaryBonds.EmptyAndResize(m_nBonds);
    vrSet boundary(m_nAtoms);
    Transit_CFS walk(*m_mol, ring, qk::CW_CounterClockwise);
    const int n = walk.GetSize();
    if (n == 0)
        return;
    const std::vector<int>& items = walk.GetItems();
    // Both helpers wrap their index in either direction, so i - 1 at position 0 reaches the last
    // entry and the unwrapped indices below may run past n. Bond i joins atoms i and i + 1.
    const auto atomAt = [&](int i) { return items[static_cast<size_t>(((i % n) + n) % n)]; };
    const auto bondAt = [&](int i) { return walk.GetBonds()[static_cast<size_t>(((i % n) + n) % n)]; };

    for (int i = 0; i < n; ++i) {
        // A sector of at least 180 degrees counts as convex, a straight corner included. When the
        // ways back and on coincide, rounding can leave the width just above 0 or just below a
        // full turn; the tolerance test sends the first case to convex, where the second one falls
        // anyway.
        const double sz = walk.SizeByIndex(i);
        if (sz < vrAngle::kEqualityTolerance || sz >= kCfsRingPi)
            convex.SetMem(atomAt(i));
        else
            concave.SetMem(atomAt(i));
    }
    for (int i = 0; i < n; ++i) {
        // The index wraps, so the first atom is also compared with the last. Both atoms of a
        // change are marked, together with the bond between them.
        if (concave.IsMem(atomAt(i)) != concave.IsMem(atomAt(i - 1))) {
            boundary.SetMem(atomAt(i));
            boundary.SetMem(atomAt(i - 1));
            boundaryBonds.SetMem(bondAt(i - 1));
        }
    }

    // A walk that went round the wrong way shows mostly concave corners: take the other sides.
    const int t = boundary.Count();
    // Atoms next to a change of side are left out of the vote, unless that leaves no voters. With
    // 6 atoms and 2 on the boundary, 4 vote and 3 of them must be concave for a swap; when all
    // atoms are on the boundary, more than half of the whole ring must be.
    const int k = (concave - boundary).Count();
    if ((t == n && 2 * concave.Count() > n) || (t < n && k > (n - t) / 2)) {
        for (int i = 0; i < n; ++i)
            walk.m_cfsSwapped[static_cast<size_t>(i)] = !walk.m_cfsSwapped[static_cast<size_t>(i)];
        std::swap(concave, convex);
    }

    int x = (concave - boundary).Count();
    int y = n - t;
    // When the voters are evenly split, or there are none, the whole ring is counted instead. If
    // that is a tie too, the walk keeps its direction whatever sense was asked for.
    if (2 * x == y) {
        x = concave.Count();
        y = n;
    }
    if (2 * x != y && (2 * x > y) != (sense == qk::CW_Clockwise))
        walk.ReverseSense();

    if ((mode & 2) && !concave.IsEmpty()) {
        // Between two crossings of the ring with itself the atoms change sides.
        const vrSet plainConvex = convex - boundary;
        const int u = plainConvex.NextMem(-1);
        int v = -1;
        int e = -1;
        vrSet path(m_nBonds);
        if (u >= 0) {
            // Starts at an atom well inside a convex run and takes the stretch from the first
            // boundary atom to the last. The convex run round the start stays out of the crossing
            // search. The indices are left unwrapped so that first < last holds across the end of
            // the walk.
            const int start = walk.AtomsIndex(u);
            int first = -1;
            int last = -1;
            for (int j = 0; j < n; ++j) {
                if (boundary.IsMem(atomAt(start + j))) {
                    if (first < 0)
                        first = start + j;
                    last = start + j;
                }
            }
            if (first >= 0) {
                v = atomAt(first);
                e = atomAt(last);
                for (int j = first; j < last; ++j)
                    path.SetMem(bondAt(j));
            }
        } else {
            const int firstConvex = convex.NextMem(-1);
            if (firstConvex >= 0) {
                // With no convex atom away from the boundary, the stretch is the whole ring: it
                // begins at the first convex atom and ends at the atom just before it, and the
                // closing bond is included in the path.
                const int at = walk.AtomsIndex(firstConvex);
                v = firstConvex;
                e = atomAt(at - 1);
                for (int j = 0; j < n; ++j)
                    path.SetMem(bondAt(at + j));
            }
        }
        const vrSet crossing = v >= 0 ? BondOverlap(path) : vrSet(m_nBonds);
        if (!crossing.IsEmpty()) {
            vrSet moved(m_nAtoms);
            bool toggle = false;
            const int from = walk.AtomsIndex(v);
            int j = from;
            // The atom is handled before the bond that leaves it, so a crossing bond affects only
            // the atoms after it. With crossings at bonds 2 and 5 counted from the start, atoms 3,
            // 4 and 5 change sides and atom 6 does not. The bound on j ends the loop after one
            // round at the latest.
            for (; atomAt(j) != e && j < from + n; ++j) {
                if (toggle) {
                    const size_t pos = static_cast<size_t>(((j % n) + n) % n);
                    walk.m_cfsSwapped[pos] = !walk.m_cfsSwapped[pos];
                    moved.SetMem(atomAt(j));
                }
                if (crossing.IsMem(bondAt(j)))
                    toggle = !toggle;
            }
            // The loop stops in front of e. When the stretch is the whole ring, e is an ordinary
            // atom of it and still needs its own change.
            if (u < 0 && toggle) {
                const size_t pos = static_cast<size_t>(((j % n) + n) % n);
                walk.m_cfsSwapped[pos] = !walk.m_cfsSwapped[pos];
                moved.SetMem(e);
            }
            // Each ring atom is in exactly one of the two sets, so the exclusive or moves the
            // changed atoms across in both directions at once. The boundary bonds stay as they
            // were found before this step.
            concave ^= moved;
            convex ^= moved;
        }
    }

    for (int i = 0; i < n; ++i) {
        const int a = atomAt(i);
        // The sectors are indexed by atom number and the order by walk position, so the caller's
        // arrays need room for the highest ring atom number and for n entries. Entries of atoms
        // outside the ring are not touched.
        sectors[a] = walk.CFS_ByIndex(i);
        order[i] = a;
    }
}

// Returns the bonds of the given set whose drawn segments cross another bond of the set. The inner
// loop starts after p, so each pair is tested once, and a crossing marks both partners.
vrSet SDG::BondOverlap(const vrSet& bonds) const
{
    vrSet result(m_nBonds);
    for (int p = bonds.NextMem(-1); p >= 0; p = bonds.NextMem(p)) {
        const vrBond* bp = m_mol->GetBond(p);
        const vrPoint2D p0 = CfsRingXY(*m_mol, bp->GetAtom1());
        const vrPoint2D p1 = CfsRingXY(*m_mol, bp->GetAtom2());
        for (int q = bonds.NextMem(p); q >= 0; q = bonds.NextMem(q)) {
            const vrBond* bq = m_mol->GetBond(q);
            // Bonds that share an atom meet there by construction, which is no crossing.
            if (bq->GetAtom1() == bp->GetAtom1() || bq->GetAtom1() == bp->GetAtom2() ||
                bq->GetAtom2() == bp->GetAtom1() || bq->GetAtom2() == bp->GetAtom2())
                continue;
            const vrPoint2D q0 = CfsRingXY(*m_mol, bq->GetAtom1());
            const vrPoint2D q1 = CfsRingXY(*m_mol, bq->GetAtom2());
            // Pairs with separate bounding boxes are dropped before the costlier test. Boxes that
            // only touch go on to it.
            if (std::max(p0.x, p1.x) < std::min(q0.x, q1.x) || std::max(q0.x, q1.x) < std::min(p0.x, p1.x) ||
                std::max(p0.y, p1.y) < std::min(q0.y, q1.y) || std::max(q0.y, q1.y) < std::min(p0.y, p1.y))
                continue;
            vrPoint2D out;
            if (vrSegmentsIntersect(p0, vrPoint2D(p1.x - p0.x, p1.y - p0.y), q0, vrPoint2D(q1.x - q0.x, q1.y - q0.y),
                                    &out, 0.0)) {
                result.SetMem(p);
                result.SetMem(q);
            }
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Gaps round one atom

void SDG::CCWNeighbs(int atom, int& count, const vrSet* within, std::vector<vrSector>* sectors)
{
    vrSet neighbours = m_alf->AtomsOfAtoms()[atom];
    if (within)
        neighbours &= *within;
    const vrPoint2D c = CfsRingXY(*m_mol, atom);
    std::vector<double> directions;
    // A neighbour drawn practically on top of the atom has no meaningful direction and is left out
    // of the count as well. At a bond length of 1.5 the limit is 0.03, measured as the sum of the
    // x and y distances.
    const double close = m_bndLen_F / 50.0;
    for (int n = neighbours.NextMem(-1); n >= 0; n = neighbours.NextMem(n)) {
        const vrPoint2D p = CfsRingXY(*m_mol, n);
        const double dx = p.x - c.x;
        const double dy = p.y - c.y;
        if (std::fabs(dx) + std::fabs(dy) > close)
            directions.push_back(vrAngle::Normalize(std::atan2(dy, dx)));
    }
    count = static_cast<int>(directions.size());
    std::sort(directions.begin(), directions.end());
    if (!sectors)
        return;
    sectors->clear();
    // The directions are sorted counterclockwise, and the last gap closes the circle back to the
    // first: 30, 150 and 270 degrees give 30-150, 150-270 and 270-30. A single neighbour gives one
    // sector whose start and end are equal.
    for (int i = 0; i < count; ++i)
        sectors->emplace_back(directions[static_cast<size_t>(i)],
                              directions[static_cast<size_t>(i + 1 < count ? i + 1 : 0)]);
    // An insertion sort: the comparison is not a strict weak order (sizes within 5 degrees tie),
    // and an atom has few gaps.
    const SectorCompare before(*m_mol, 0.08726646259971647, within, atom);
    // Ties within the tolerance do not carry over: sizes of 100 and 104 tie and so do 104 and 108,
    // yet 108 goes before 100. std::sort needs a consistent order, while this loop stays within
    // the list whatever the comparison answers.
    for (size_t i = 1; i < sectors->size(); ++i)
        for (size_t j = i; j > 0 && before((*sectors)[j], (*sectors)[j - 1]); --j)
            std::swap((*sectors)[j], (*sectors)[j - 1]);
}

bool SectorCompare::operator()(const vrSector& s1, const vrSector& s2) const
{
    // Equal sectors must not go before each other, whatever the later tests would say.
    if (s1 == s2)
        return false;
    const double a = s1.Size(vrSector::kCounterclockwise);
    const double b = s2.Size(vrSector::kCounterclockwise);
    if (b < a - m_tol || b > a + m_tol)
        return a > b;  // the larger sector first
    const double g =
        vrAngle::Normalize(vrSector::Bisector(s1.Start().Value(), s1.End().Value(), vrSector::kCounterclockwise));
    const double l =
        vrAngle::Normalize(vrSector::Bisector(s2.Start().Value(), s2.End().Value(), vrSector::kCounterclockwise));
    // Within 0.451026811 rad of an axis.
    const auto axis = [](double x) {
        // The four ranges lie round 0, 90, 180 and 270 degrees with a half width of about 25.8
        // degrees, and the one round 0 is split at the wrap. A bisector at 80 degrees counts as on
        // an axis, one at 60 does not.
        return x < 0.451026811 || (1.1197695157948966 <= x && x <= 2.0218231377948968) ||
            (2.690565842589793 <= x && x <= 3.5926194645897933) || (4.2613621693846895 <= x && x <= 5.16341579138469) ||
            x > 5.832158496179586;
    };
    if (axis(g) != axis(l))
        return axis(g);
    if (m_within && !m_within->IsEmpty()) {
        const auto up = [](double x) { return 1.1197695157948966 <= x && x <= 2.0218231377948968; };
        const auto right = [](double x) { return x < 0.451026811 || x > 5.832158496179586; };
        if (up(g) != up(l) || right(g) != right(l)) {
            double minX = 0.0;
            double maxX = 0.0;
            double minY = 0.0;
            double maxY = 0.0;
            bool first = true;
            for (int w = m_within->NextMem(-1); w >= 0; w = m_within->NextMem(w)) {
                const vrPoint2D p = CfsRingXY(*m_mol, w);
                if (first || p.x < minX)
                    minX = p.x;
                if (first || p.x > maxX)
                    maxX = p.x;
                if (first || p.y < minY)
                    minY = p.y;
                if (first || p.y > maxY)
                    maxY = p.y;
                first = false;
            }
            const double cx = (minX + maxX) / 2.0;
            const double cy = (minY + maxY) / 2.0;
            const vrPoint2D at = CfsRingXY(*m_mol, m_atom);
            // A gap that points up is preferred for an atom above the middle of the box and put
            // back for one below it; right works the same way with x and is asked only when up
            // does not tell the two apart. An atom exactly on the middle line puts neither gap
            // first.
            if (up(g) != up(l))
                return up(g) ? at.y > cy : cy > at.y;
            return right(g) ? at.x > cx : cx > at.x;
        }
    }
    // Directions above 180 degrees become negative, so those in the lower half go first, and
    // within each half those nearer to the right go first: 350, 270, 190, 10, 90, 170 degrees is
    // the resulting order.
    const auto folded = [](double x) { return x <= kCfsRingPi ? x : kCfsRingPi - x; };
    if (folded(g) != folded(l))
        return folded(g) < folded(l);
    if ((g < kCfsRingPi / 2) != (l < kCfsRingPi / 2))
        return g < kCfsRingPi / 2;
    return std::fabs(kCfsRingPi / 2 - g) > std::fabs(kCfsRingPi / 2 - l);
}

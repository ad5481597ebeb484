// The free sectors of atoms that keep their drawing: ring atoms from the walks round their rings,
// ring atoms with kept acyclic substituents by a scored choice of gap, and any other kept atom
// from the gaps between its kept neighbours.

#include "sdg.h"
#include "sdgRingGeometry.h"
#include "vrAngle.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kDefaultCFSPi = std::numbers::pi;
constexpr double kDefaultCFSTwoPi = 2.0 * std::numbers::pi;

// Drops z, so gaps and sectors are measured in the plane of the drawing.
vrPoint2D XY(const vrMolecule& mol, int atom)
{
    const vrPoint3D& p = mol.GetAtom(atom)->GetPos();
    return vrPoint2D(p.x, p.y);
}

// A sector whose ends coincide (either way round) is a single direction.
bool IsSingleDirection(const vrSector& s)
{
    const double d = s.End().Value() - s.Start().Value();
    return std::fabs(d) < vrAngle::kEqualityTolerance || std::fabs(d - kDefaultCFSTwoPi) < vrAngle::kEqualityTolerance;
}

// The direction lies on the counter-clockwise sweep from `from` to `to`, both ends included.
bool InSweep(double direction, double from, double to)
{
    // When `from` is larger than `to`, the sweep passes through zero and the test splits in two:
    // from 5.5 to 0.5 takes in 6.0 and 0.2 but not 3.0. This holds only if the three angles are
    // normalized to the same range.
    if (from <= to)
        return direction >= from && direction <= to;
    return direction >= from || direction <= to;
}

}  // namespace

// Merges one sector per atom over the rings of the group. The first ring to reach an atom supplies
// its sector, and later rings narrow or replace it, with m_cfsVDefined telling the two cases
// apart. DefaultFrozenCFS therefore clears that flag for its atoms before the first group, and
// leaves it alone between groups so that fused rings in different groups still combine.
void SDG::RD_CalcToughCFS(const vrSet& ringGroup)
{
    const vrSet atoms = m_ringInfo->GetAtoms(ringGroup);
    CopyRealToLocalCoordinates(atoms);
    std::vector<vrSector> buffer(static_cast<size_t>(m_nAtoms));
    vrSet concave;
    vrSet convex;
    vrSet boundary;
    const bool perspectiveKept = !(m_mode & kPerspectiveRings);
    for (int r = ringGroup.NextMem(-1); r >= 0; r = ringGroup.NextMem(r)) {
        const vrRingInfo::vrRing& ring = m_ringInfo->GetRing(r);
        std::vector<int> order(static_cast<size_t>(ring.Size()));
        CfsRing(2, r, qk::CW_CounterClockwise, order.data(), buffer.data(), concave, convex, boundary);
        for (int a : order) {
            const size_t ai = static_cast<size_t>(a);
            const vrSector& ringSector = buffer[ai];
            // This branch overwrites whatever an earlier ring stored. Only the current ring's
            // atoms are removed from the neighbours, so at a fused atom a neighbour in another
            // ring counts as a substituent.
            if (perspectiveKept && m_asPerspectiveStereo_W.IsMem(a)) {
                // A centre drawn in perspective: its substituents keep their drawn directions.
                const vrSet x = m_alf->AtomsOfAtoms()[a] - ring.atoms;
                if (x.Count() == 2) {
                    const int f = x.NextMem(-1);
                    const int g = x.NextMem(f);
                    double h = AtoA_Angle(f, a);
                    double l = AtoA_Angle(g, a);
                    const double o = vrAngle::Normalize(l - h);
                    // Picks the wider side between the two substituents. With h = 1.0 and l = 2.0,
                    // o is 1.0, so the ends are swapped and the sector runs from 2.0 round to 1.0,
                    // about 5.28 radians. With the values the other way round, o is already 5.28
                    // and nothing is swapped.
                    if (o >= vrAngle::kEqualityTolerance && o <= kDefaultCFSPi)
                        std::swap(h, l);
                    m_cfsV[ai] = vrSector(h, l);
                } else if (x.Count() == 1) {
                    const double d = AtoA_Angle(x.NextMem(-1), a);
                    m_cfsV[ai] = vrSector(d, d);
                } else {
                    m_cfsV[ai] = ringSector;
                }
            } else if (!m_cfsVDefined[ai] || IsSingleDirection(m_cfsV[ai])) {
                m_cfsV[ai] = ringSector;
                // Exchanging the ends selects the opposite side: (1.0, 3.0) becomes (3.0, 1.0), a
                // sweep of about 4.28 instead of 2.0. An atom with a third ring bond, as at a
                // fusion, keeps the sector as computed.
                if (concave.IsMem(a) && m_alf->BondsOfAtoms()[a].IntersectionSize(m_ringInfo->RingBonds()) == 2)
                    m_cfsV[ai] = vrSector(ringSector.End().Value(), ringSector.Start().Value());
            } else if (m_cfsV[ai].IsComplementOf(ringSector)) {
                // Complementary sectors share no interior, so the larger one wins; on a tie the
                // stored one stays.
                if (ringSector.Size(vrSector::kCounterclockwise) > m_cfsV[ai].Size(vrSector::kCounterclockwise))
                    m_cfsV[ai] = ringSector;
            } else {
                vrSector overlap;
                // If there is no overlap, the stored sector is left unchanged.
                if (vrSector::SectorOverlap(m_cfsV[ai], ringSector, overlap))
                    m_cfsV[ai] = overlap;
            }
            m_cfsVDefined[ai] = true;
        }
    }
}

// Rings come first, then the atoms no ring group has claimed. `only` set to -1 means every atom;
// another value limits the substituent and chain steps to that atom, while the ring step still
// recomputes whole groups.
void SDG::DefaultFrozenCFS(const vrSet& atoms, const vrSet& bonds, int only)
{
    vrSet s = atoms;
    vrSet t = bonds;
    if (t.Intersects(m_ringInfo->RingBonds())) {
        for (int a = s.NextMem(-1); a >= 0; a = s.NextMem(a))
            m_cfsVDefined[static_cast<size_t>(a)] = false;
        const vrSet sssr = m_ringInfo->RingsOfType(vrRingInfo::kSSSR);
        for (int r = sssr.NextMem(-1); r >= 0; r = sssr.NextMem(r)) {
            // t loses the bonds of each finished group, so a ring whose kept bonds were all
            // covered by earlier groups is skipped.
            if (!m_ringInfo->GetRing(r).bonds.Intersects(t))
                continue;
            // A ring spiro-linked to it in the set is treated with it.
            vrSet group = vrMakeSet(r);
            group.Resize(m_nRings);
            const vrSet spiros = m_ringInfo->SpiroAtoms() & m_ringInfo->GetRing(r).atoms & s;
            group += m_ringInfo->GetAtomsRings(spiros, vrRingInfo::kAnyAtom, vrRingInfo::kSSSR);
            RD_CalcToughCFS(group);
            const vrSet groupAtoms = m_ringInfo->GetAtoms(group);
            // Has to follow RD_CalcToughCFS, whose sectors it overwrites. It gets the full
            // `atoms`, not s, because s has already lost the atoms of earlier groups, which may be
            // kept neighbours here.
            DefaultFrozenAcyclicSubstituents(atoms, groupAtoms, only);
            // Without this the final loop would replace the ring results with plain neighbour
            // gaps.
            s -= groupAtoms;
            t -= m_ringInfo->GetBonds(group);
        }
    }
    std::vector<vrSector> sectors;
    for (int a = s.NextMem(-1); a >= 0; a = s.NextMem(a)) {
        if (only != -1 && only != a)
            continue;
        int count = 0;
        CCWNeighbs(a, count, &atoms, &sectors);
        // An atom with no kept neighbours gets a zero-width sector at angle 0.
        m_cfsV[static_cast<size_t>(a)] = count <= 0 ? vrSector(0.0, 0.0) : sectors.front();
        m_cfsVDefined[static_cast<size_t>(a)] = true;
    }
}

// For each ring atom bearing a kept neighbour outside ringAtoms, scores the gaps next to such
// neighbours and stores the highest-scoring one as the atom's sector.
void SDG::DefaultFrozenAcyclicSubstituents(const vrSet& atoms, const vrSet& ringAtoms, int only)
{
    const vrSet sub = (m_alf->Alpha_AA(ringAtoms) & atoms) - ringAtoms;
    if (sub.IsEmpty())
        return;
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
    bool first = true;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrPoint2D p = XY(*m_mol, a);
        minX = first ? p.x : std::min(minX, p.x);
        maxX = first ? p.x : std::max(maxX, p.x);
        minY = first ? p.y : std::min(minY, p.y);
        maxY = first ? p.y : std::max(maxY, p.y);
        first = false;
    }
    // Centre of the bounding box of all kept atoms, used below to tell outward from inward.
    const double cx = (minX + maxX) / 2.0;
    const double cy = (minY + maxY) / 2.0;
    const vrSet& fusion = m_ringInfo->FusionBonds();
    const vrSet& bridge = m_ringInfo->BridgeBonds();
    const vrSet& ringBonds = m_ringInfo->RingBonds();

    const vrSet bearers = m_alf->Alpha_AA(sub) & ringAtoms;
    for (int m = bearers.NextMem(-1); m >= 0; m = bearers.NextMem(m)) {
        if (only != -1 && only != m)
            continue;
        const vrPoint2D pm = XY(*m_mol, m);
        // The kept neighbours in counter-clockwise order, and the directions of the others.
        struct Ray {
            double angle;
            int atom;
        };
        std::vector<Ray> inner;
        std::vector<double> outer;
        const vrSet& around = m_alf->AtomsOfAtoms()[m];
        for (int n = around.NextMem(-1); n >= 0; n = around.NextMem(n)) {
            const vrPoint2D p = XY(*m_mol, n);
            const double angle = vrAngle::Normalize(std::atan2(p.y - pm.y, p.x - pm.x));
            if (atoms.IsMem(n))
                inner.push_back({angle, n});
            else
                outer.push_back(angle);
        }
        // Outside this mode the neighbours that are not kept have no influence on the choice.
        if (!(m_mode & kPreserveZigZags))
            outer.clear();
        // After sorting, consecutive entries bound the gaps with no kept neighbour inside; the
        // modulo below closes the circle from last to first.
        std::stable_sort(inner.begin(), inner.end(), [](const Ray& a, const Ray& b) { return a.angle < b.angle; });
        const int count = static_cast<int>(inner.size());
        if (count == 0)
            continue;
        bool chosen = false;
        double best = 20.0;
        vrSector gap;
        for (int i = 0; i < count; ++i) {
            const Ray& r1 = inner[static_cast<size_t>(i)];
            const Ray& r2 = inner[static_cast<size_t>((i + 1) % count)];
            // A gap between two neighbours that both belong to ringAtoms is never a candidate.
            if (!sub.IsMem(r1.atom) && !sub.IsMem(r2.atom))
                continue;
            const vrSector sector(r1.angle, r2.angle);
            const double size = sector.Size(vrSector::kCounterclockwise);
            int inside = 0;
            for (double o : outer)
                if (InSweep(o, r1.angle, r2.angle))
                    ++inside;
            // Size adds at most about 628 points, so a single unkept neighbour inside the gap,
            // worth 10000, outweighs width and all the adjustments below. Otherwise 0.1 radian of
            // width equals 10 points.
            double score = 100.0 * size + 10000.0 * inside;
            const double beta = vrSector::Bisector(r1.angle, r2.angle, vrSector::kCounterclockwise);
            const double sb = std::sin(beta);
            const double cb = std::cos(beta);
            // True when the bisector lies within about 26 degrees of an axis.
            if (std::fabs(sb) > 0.9 || std::fabs(cb) > 0.9) {
                score += 50;
                if (std::fabs(sb) > 0.9)
                    score += (sb > 0.9) == (cy < pm.y) ? 5 : -5;
                else
                    score += (cb > 0.9) == (cx < pm.x) ? 5 : -5;
            } else {
                if (std::fabs(sb) > 0.7071067811865476)
                    score += 40;
                if (std::fabs(cb) > 0.7071067811865476)
                    score += 20;
            }
            if (sb > 0)
                score += 4;
            if (cb > 0)
                score += 2;
            const int e1 = m_adj->FindBond(m, r1.atom);
            const int e2 = m_adj->FindBond(m, r2.atom);
            const auto junction = [&](int e) { return fusion.IsMem(e) || bridge.IsMem(e); };
            // One side of the gap is always a neighbour outside ringAtoms, so either penalty
            // applies only if the bond to it is itself a ring, fusion or bridge bond.
            if (junction(e1) && junction(e2))
                score -= 80;
            else if ((junction(e1) && ringBonds.IsMem(e2)) || (junction(e2) && ringBonds.IsMem(e1)))
                score -= 60;
            // The first candidate is accepted whatever its score, even a negative one, so the
            // initial value of `best` is never compared. Equal scores keep the earlier gap in
            // angular order.
            if (!chosen || score > best) {
                chosen = true;
                best = score;
                gap = sector;
            }
        }
        if (chosen) {
            m_cfsV[static_cast<size_t>(m)] = gap;
            if (TraceOn())
                vrOut << "Frozen substits affected CFS of atom " << m << "\n";
        }
    }
}

// A large ring drawn along the outline the configuration checker picks: straight atoms made
// straight, edges scaled by their factors, and each atom's free sector on the outside of its
// corner (or inside, where a bulky substituent at a concave corner needs the room).

#include "sdg.h"
#include "sdgConfigChecker.h"
#include "vrAngle.h"

#include "qkTimer.h"
#include "vrAdj.h"
#include "vrAlf.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kMacrocyclePi = std::numbers::pi;

}  // namespace

bool SDG::RD_Macrocycle(int ring, const vrPoint2D& p0, const vrPoint2D& p1, std::vector<vrPoint2D>& points,
                        std::vector<int>* order, qk::CW_Sense sense, vrSector* sectors, int start)
{
    // The outlines are made once the ring is read, and each is tested for closing only when the
    // search reaches it: with nothing to check the first that closes is drawn.
    ConfigurationChecker checker(*m_mol, ring, p0, p1, sense, !(m_mode & kPreserveZigZags), m_bsRingCisDB_W,
                                 m_bsRingTransDB_W, m_asLinearAtoms, false);
    if (!order)
        return false;
    const int n = m_ringInfo->GetRing(ring).Size();
    if (static_cast<int>(order->size()) < n)
        return false;
    if (points.size() < static_cast<size_t>(n))
        points.resize(static_cast<size_t>(n));
    // Large rings multiply candidates: the run's limit ends the search.
    checker.m_poll = [this] {
        if (TimeLimitExceeded())
            throw qkTimer::Timeout();
    };
    checker.Init(start, points, *order);
    checker.MakeShapes();
    if (!checker.m_bestShape)
        return false;
    checker.CheckAllShapes();
    checker.TryOutlineForDoubleBonds();
    if (!checker.FoundValidShape())
        return false;

    const SDGMacrocycle& shape = *checker.m_bestShape;
    std::vector<double> theta = shape.directions;
    const int d = static_cast<int>(theta.size());
    if (d == 0)
        return false;
    const int k = checker.m_bestOffset;
    const auto wrap = [](int i, int size) { return ((i % size) + size) % size; };
    const auto atomAt = [&](int position) { return (*order)[static_cast<size_t>(wrap(position - k, n))]; };

    // A linear atom gets turn 0 and the other corners close the outline again; the checker
    // accepted only outlines that this closes.
    std::vector<int> straight;
    for (int i = 0; i < n && !shape.bent; ++i)
        if (m_asLinearAtoms.IsMem(atomAt(i)))
            straight.push_back(i);
    if (!StraightenOutline(shape, straight, theta))
        return false;

    const double s = std::hypot(p1.x - p0.x, p1.y - p0.y);
    // The first outline that closes, drawn unstraightened, had its cosines and sines measured.
    const bool measured = straight.empty() && &shape == checker.m_firstShape && d == n &&
        checker.m_firstCosSin.size() + 1 == static_cast<size_t>(n);
    for (int i = 1; i < n; ++i) {
        const double f = static_cast<size_t>(i) < shape.factors.size() ? shape.factors[static_cast<size_t>(i)] : 1.0;
        const vrPoint2D& before = points[static_cast<size_t>(i - 1)];
        if (measured) {
            const vrPoint2D& cs = checker.m_firstCosSin[static_cast<size_t>(i - 1)];
            points[static_cast<size_t>(i)] = vrPoint2D(before.x + s * f * cs.x, before.y + s * f * cs.y);
            continue;
        }
        const double dir = theta[static_cast<size_t>(wrap(i - 1, d))];
        points[static_cast<size_t>(i)] = vrPoint2D(before.x + s * f * std::cos(dir), before.y + s * f * std::sin(dir));
    }

    std::vector<vrSector> sect(static_cast<size_t>(n));
    // The checker's last outline, drawn unstraightened, has its right turns read already.
    const bool turnsRead = straight.empty() && checker.m_shape == &shape;
    if (sectors) {
        const vrSet& ringBonds = m_ringInfo->RingBonds();
        const vrSet& bonds = m_ringInfo->GetRing(ring).bonds;
        const vrSet& atoms = m_ringInfo->GetRing(ring).atoms;
        for (int i = 0; i < n; ++i) {
            const double c = theta[static_cast<size_t>(wrap(i - 1, d))];
            const double out = theta[static_cast<size_t>(wrap(i, d))];
            double from = vrAngle::Normalize(c - kMacrocyclePi);
            double to = vrAngle::Normalize(out);
            const bool clockwise = turnsRead ? checker.m_concave.IsMem(i) : std::sin(out - c) < 0;
            if (clockwise)
                std::swap(from, to);
            // A concave corner whose one substituent is bulky keeps its sector inside.
            const int a = atomAt(i);
            // The one bond leaving the ring, counted without a set (-1: none or several).
            int exoBond = -1;
            if (clockwise) {
                const vrSet& atomBonds = m_alf->BondsOfAtoms()[a];
                int exoCount = 0;
                for (int b = atomBonds.NextMem(-1); b >= 0 && exoCount < 2; b = atomBonds.NextMem(b))
                    if (!ringBonds.IsMem(b) && ++exoCount == 1)
                        exoBond = b;
                if (exoCount != 1)
                    exoBond = -1;
            }
            if (exoBond >= 0) {
                bool flip = false;
                if (checker.m_asExoPnictogen.IsMem(a) && !checker.m_asPathInterior.IsMem(a)) {
                    const vrSet& ends = m_alf->AtomsOfBonds()[exoBond];
                    const int far = ends.NextMem(-1) == a ? ends.NextMem(a) : ends.NextMem(-1);
                    flip = far >= 0 && m_adj->GetAtchs(far).Count() >= 2;
                } else if (!m_ringInfo->BridgeheadAtoms().IsMem(a) && !checker.m_asPathInterior.IsMem(a)) {
                    const int reach = (m_adj->Path_AA(a, vrSet(m_nAtoms), bonds) - atoms).Count();
                    int firstRing = -1;
                    for (int r = 0; r < m_ringInfo->GetNumRings() && firstRing < 0; ++r)
                        if (m_ringInfo->GetRing(r).atoms.IsMem(a))
                            firstRing = r;
                    flip = reach > n * 3 / 18 && firstRing >= 0 &&
                        m_ringInfo->GetRing(firstRing).Size() > LargeRingLimit();
                }
                if (flip)
                    std::swap(from, to);
            }
            sect[static_cast<size_t>(i)] = vrSector(from, to);
        }
    }

    std::rotate(points.begin(), points.begin() + k, points.begin() + n);
    if (sectors) {
        std::rotate(sect.begin(), sect.begin() + k, sect.end());
        std::copy(sect.begin(), sect.end(), sectors);
    }
    return true;
}

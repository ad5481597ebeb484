// Conventional directions: the 30- and 45-degree snaps, the two orientation rules applied to a
// whole fragment after assembly (substituents towards the bottom, acids towards the right), and
// the vertical sectors of fusion atoms in a freshly aligned ring block.

#include "sdg.h"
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

// Elements are given by atomic number, here oxygen, sulfur, selenium, tellurium and polonium.
bool IsChalcogen(int e) { return e == 8 || e == 16 || e == 34 || e == 52 || e == 84; }

bool IsPnictogen(int e) { return e == 7 || e == 15 || e == 33 || e == 51 || e == 83; }

}  // namespace

// The angle is in radians, step and tolerance in degrees. The output is written on every path, so
// a false result still delivers the normalised input. With step 30 and tolerance 5, 58 degrees
// leaves a remainder of 28, is 2 short of the next line and becomes 60; 47 degrees stays and gives
// false.
bool SDG::AAligned(double angle, double step, double tol, double* out)
{
    const double a = vrAngle::Normalize(angle);
    const double s = step * std::numbers::pi / 180.0;
    const double t = tol * std::numbers::pi / 180.0;
    const double r = (a / s - std::trunc(a / s)) * s;
    double delta = 0.0;
    // Downwards first: with a tolerance above half a step the line below wins.
    if (r < t) {
        delta = -r;
    } else if (s - r < t) {
        delta = s - r;
    } else {
        *out = a;
        return false;
    }
    // An exact hit needs no snap, so it counts as aligned even when snapping is switched off
    // below.
    if (delta == 0.0) {
        *out = a;
        return true;
    }
    if (s_dbgFlags & kDbgNoSnapping) {
        *out = a;
        return false;
    }
    *out = vrAngle::Normalize(a + delta);
    return true;
}

// The 30-degree lines take precedence even where a 45-degree line is nearer: with tolerance 10, 38
// degrees goes to 30, although 45 is one degree closer. With snapping off, the angle comes back as
// given, not normalised, and the result is false even for an exact hit.
bool SDG::HVD30_Aligned(double angle, double tol, double* out)
{
    if (s_dbgFlags & kDbgNoSnapping) {
        *out = angle;
        return false;
    }
    if (AAligned(angle, 30.0, tol, out))
        return true;
    return AAligned(angle, 45.0, tol, out);
}

namespace {

// The orientation rules leave alone what the caller fixed, an aligned ring block and drawings
// of polygons only.
bool OrientationRulesApply(const SDG& sdg)
{
    // The frozen test looks at the current fragment as a whole, not at the atom set handed to the
    // rule.
    return (sdg.m_mode & kBigRotationsOK) && !sdg.m_asFrozenOrig_W.Intersects(sdg.m_asFrag_F) &&
        !sdg.mf_primaryBlockAligned && !sdg.mf_polygonsOnly;
}

}  // namespace

// Compares how many atoms lie above and below the middle of the bounding box, and turns the set by
// half a turn if the upper side outweighs the lower. The turn negates the balance, so a second
// call finds nothing to flip. Returns true only if it turned the atoms.
bool SDG::FrgSubstitutentsTowardsBottom(const vrSet& atoms)
{
    if (!OrientationRulesApply(*this) || atoms.IsEmpty())
        return false;
    vrPoint2D lo;
    vrPoint2D hi;
    SmallestBoundingRect(lo, hi, atoms);
    const vrPoint2D c((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0);
    int up = 0;
    int down = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const double y = m_mol->GetAtom(a)->GetPos().y;
        if (y > c.y)
            ++up;
        else if (y < c.y)
            ++down;  // atoms level with the centre count in neither
    }
    // A steep terminal multiply bonded heteroatom weighs five atoms.
    for (int m = atoms.NextMem(-1); m >= 0; m = atoms.NextMem(m)) {
        const vrAdj::Atchs& around = m_adj->GetAtchs(m);
        if (around.Count() != 1 || m_mol->GetAtom(m)->GetElement() == 6 ||
            m_mol->GetBond(around.Bond(0))->GetCode() == vrBondCodes::Single)
            continue;
        const vrPoint3D& pm = m_mol->GetAtom(m)->GetPos();
        const vrPoint3D& pr = m_mol->GetAtom(around.Atom(0))->GetPos();
        // The vote goes against the atom's own side: one pointing up adds to the lower count and
        // so resists a flip. With 6 atoms above and 3 below the set would turn, but a carbonyl
        // oxygen pointing up makes it 6 against 8 and it stays.
        if (std::fabs(pm.y - pr.y) > std::fabs(pm.x - pr.x))
            down += pm.y > pr.y ? 5 : -5;
    }
    // A tie keeps the drawing as it is.
    if (up <= down)
        return false;
    Rotate_Z(c, std::numbers::pi, atoms);
    if (TraceOn())
        vrOut << "FrgSubstitutentsTowardsBottom: "
              << "flip\n";
    return true;
}

// Sums weighted votes from the single-bonded neighbours of acyclic acid-like centres, positive for
// those on the right, and mirrors the set if the sum is negative. For a terminal oxygen on the
// left and a chain carbon on the right, the votes are -40 and -10, so -50 triggers the mirror.
bool SDG::FrgAcidsTowardsRight(const vrSet& atoms)
{
    if (!OrientationRulesApply(*this) || atoms.IsEmpty())
        return false;
    // Neighbours within a tenth of a bond length of the centre's x are neither left nor right and
    // do not vote.
    const double tol = m_bndLen_F / 10.0;
    const vrSet& ringAtoms = m_ringInfo->RingAtoms();
    int score = 0;
    for (int b = atoms.NextMem(-1); b >= 0; b = atoms.NextMem(b)) {
        const vrAdj::Atchs& around = m_adj->GetAtchs(b);
        if (around.Count() < 3 || ringAtoms.IsMem(b))
            continue;
        bool doubleToHetero = false;
        bool allChalcogens = true;
        for (int k = 0; k < around.Count(); ++k) {
            const int e = m_mol->GetAtom(around.Atom(k))->GetElement();
            if (m_mol->GetBond(around.Bond(k))->GetCode() == vrBondCodes::Double && e != 6)
                doubleToHetero = true;
            if (!IsChalcogen(e))
                allChalcogens = false;
        }
        if (!doubleToHetero)
            continue;
        // A nitro group on carbon is no acid centre, a nitrate is.
        if (IsPnictogen(m_mol->GetAtom(b)->GetElement()) && around.Count() == 3 && !allChalcogens)
            continue;
        const double xb = m_mol->GetAtom(b)->GetPos().x;
        for (int k = 0; k < around.Count(); ++k) {
            if (m_mol->GetBond(around.Bond(k))->GetCode() != vrBondCodes::Single)
                continue;
            const int n = around.Atom(k);
            const vrAtom* atom = m_mol->GetAtom(n);
            const int e = atom->GetElement();
            const int degree = m_adj->GetAtchs(n).Count();
            // Charges from the flexible marker upwards are not real values and count as neutral.
            const int charge = atom->GetCharge() >= kvrFlexibleCharge ? 0 : atom->GetCharge();
            int w = 0;
            if (e == 7) {
                w = degree == 1 ? 10 : 5;
            } else if (IsChalcogen(e)) {
                // A neutral terminal chalcogen gets 40, a negative one 45, and a neutral bridging
                // one 20 - 5 = 15, so the acid end outweighs an ester-like link.
                w = degree == 1 ? 40 : 20;
                if (charge < 0)
                    w += 5;
                else if (degree > 1)
                    w -= 5;
            } else {
                // A negative weight pulls its atom to the left, which sends the continuing chain
                // away from the acid side.
                w = charge < 0 ? 5 : degree > 1 ? -5 : 0;
            }
            if (e == 6)
                w *= 2;
            if (w == 0)
                continue;
            const double xn = atom->GetPos().x;
            if (xb > xn + tol)
                score -= w;
            else if (xb < xn - tol)
                score += w;
        }
    }
    if (score >= 0)
        return false;
    // A mirror in a vertical line swaps left and right but keeps heights, so the balance tested by
    // the bottom rule is unaffected.
    sdg_Reflector mirror(this, atoms.NextMem(-1), std::numbers::pi / 2.0);
    mirror.Reflect(atoms, true, true, true, false);
    if (TraceOn())
        vrOut << "FrgAcidsTowardsRight: "
              << "flip\n";
    return true;
}

// Selects crowded fusion atoms, then replaces the free sector of each suitable one with a
// 60-degree sector, normally centred straight up or down. Atoms that fail a test keep the sector
// they had.
void SDG::MakeFusionSubstituentsVertical(const vrSet& atoms)
{
    if (!(m_mode & kVertCarbonyl))
        return;
    const vrRingInfo& rings = *m_ringInfo;
    const vrSet& fusion = rings.FusionBonds();
    vrSet f = rings.FusionAtoms() & atoms;
    if (f.IsEmpty())
        return;
    // Only atoms of four neighbours or more get a new sector, and all are taken from these: with
    // none among them, nothing below changes.
    bool crowded = false;
    for (int a = f.NextMem(-1); a >= 0 && !crowded; a = f.NextMem(a))
        crowded = m_adj->GetAtchs(a).Count() >= 4;
    if (!crowded)
        return;
    const vrSet t = rings.GetAtoms(rings.RingsOfSize(3, vrRingInfo::kSSSR)) & atoms;
    vrSet q(m_nAtoms);
    const vrSet considered = f - t;
    for (int a = considered.NextMem(-1); a >= 0; a = considered.NextMem(a)) {
        const vrSet& bonds = m_alf->BondsOfAtoms()[a];
        // Atoms with three or more fusion bonds leave the main set but are kept in q, which
        // rejoins it later and gets its own treatment.
        if (bonds.IntersectionSize(fusion) >= 3) {
            f.SetMem(a, false);
            q.SetMem(a);
        } else if (bonds.IntersectionSize(rings.RingBonds()) >= 4 ||
                   m_cfs[static_cast<size_t>(a)].Size(vrSector::kCounterclockwise) > std::numbers::pi) {
            f.SetMem(a, false);
        }
    }
    // The unfiltered copy is needed twice: the loop changes f while walking it, and atoms with
    // three neighbours can still serve as partners in the joining-bond test.
    const vrSet f0 = f;
    for (int a = f0.NextMem(-1); a >= 0; a = f0.NextMem(a))
        if (m_adj->GetAtchs(a).Count() <= 3)
            f.SetMem(a, false);
    if ((m_adj->JoiningBonds(f) - fusion).IsEmpty()) {
        if (q.IsEmpty())
            return;
        f = q;
    } else {
        f = (m_alf->Alpha_BA(m_adj->JoiningBonds(f0) - fusion) & f0) + q;
    }
    const vrSet inThree = t & f;
    // Atoms of three-membered rings skipped the first filter, so they are judged here and stay
    // only with at least four fusion bonds.
    for (int a = inThree.NextMem(-1); a >= 0; a = inThree.NextMem(a))
        if (m_alf->BondsOfAtoms()[a].IntersectionSize(fusion) < 4)
            f.SetMem(a, false);

    const double l = m_bndLen_F;
    for (int a = f.NextMem(-1); a >= 0; a = f.NextMem(a)) {
        const vrAdj::Atchs& around = m_adj->GetAtchs(a);
        if (around.Count() < 4)
            continue;
        const vrPoint3D& pa = m_mol->GetAtom(a)->GetPos();
        struct Inside {
            double ady;
            double dy;
        };
        std::vector<Inside> inside;
        bool steepUp = false;
        bool steepDown = false;
        int outside = 0;
        int p = -1;
        for (int k = 0; k < around.Count(); ++k) {
            const int n = around.Atom(k);
            const vrPoint3D& pn = m_mol->GetAtom(n)->GetPos();
            const double dx = pn.x - pa.x;
            const double dy = pn.y - pa.y;
            if (atoms.IsMem(n)) {
                inside.push_back({std::fabs(dy), dy});
                // For a bond of standard length this means within about 37 degrees of the
                // vertical, close enough to block that direction.
                if (std::fabs(dx) < 0.6 * l) {
                    if (dy >= 0)
                        steepUp = true;
                    else
                        steepDown = true;
                }
            } else {
                ++outside;
                p = n;
            }
        }
        // Two outside neighbours cannot share one narrow sector, so such an atom is left alone.
        if (outside >= 2 || inside.empty())
            continue;
        std::stable_sort(inside.begin(), inside.end(), [](const Inside& x, const Inside& y) { return x.ady < y.ady; });
        const Inside& e1 = inside.back();
        const bool inQ = q.IsMem(a);
        const double bisector =
            vrSector::Bisector(m_cfs[static_cast<size_t>(a)].Start().Value(),
                               m_cfs[static_cast<size_t>(a)].End().Value(), vrSector::kCounterclockwise);
        double theta = -1.0;
        bool up = e1.dy <= 0;  // the unbalanced case: away from the steepest inside neighbour
        bool decided = false;
        if (inside.size() >= 2 && l > 1e-10) {
            const Inside& e2 = inside[inside.size() - 2];
            // The two steepest inside neighbours balance if they point to opposite sides with
            // heights within 15 percent: 1.0 and -0.9 give a ratio of 1.11 and pass. The zero test
            // guards the division.
            if (e2.ady != 0 && std::fabs(1.0 - e1.ady / e2.ady) < 0.15 && ((e1.dy > 0) != (e2.dy > 0))) {
                if (inQ) {
                    // With up and down both taken, a q atom gets a horizontal direction, chosen by
                    // the side on which its flattest inside neighbour lies.
                    theta = inside.front().dy > 0 ? std::numbers::pi : 0.0;
                    decided = true;
                } else {
                    up = std::sin(bisector) > 0;
                }
            }
        }
        if (!decided) {
            if (up ? steepUp : steepDown)
                continue;
            theta = up ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2;
        }
        // An outside neighbour that itself continues is turned to the vertical only if the present
        // bisector is within 30 degrees of it; a terminal one may swing further.
        if (p != -1 && m_adj->GetAtchs(p).Count() >= 2 && !inQ && std::fabs(bisector - theta) > std::numbers::pi / 6)
            continue;
        // For straight up this gives 60 to 120 degrees; for theta 0 the lower limit wraps to 330.
        m_cfs[static_cast<size_t>(a)] = vrSector(vrAngle::Normalize(theta - std::numbers::pi / 6),
                                                 vrAngle::Normalize(theta + std::numbers::pi / 6));
        m_cfsDefined[static_cast<size_t>(a)] = true;
    }
}

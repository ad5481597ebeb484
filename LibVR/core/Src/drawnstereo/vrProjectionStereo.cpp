// Haworth rings and Fischer chains: centres read from where their substituents stand (above or
// below a flattened ring, left or right of a vertical chain) rather than from wedges.

#include "vrProjectionStereo.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrCircularlyOrderedSubstituents.h"
#include "vrGeometry.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPoint2D.h"
#include "vrRingInfo.h"
#include "vrRingTransit.h"
#include "vrStereoModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using vrProjection::InDegrees;
using vrProjection::IsNearVertical;
using vrProjection::kDegree;
using vrProjection::RotateToFront;
using vrProjection::Wrap;

namespace {

constexpr double kProjectionTwoPi = 2.0 * std::numbers::pi;

size_t ProjectionIndex(int i) { return static_cast<size_t>(i); }

const vrPoint3D& Pos(const vrMolecule& mol, int atom) { return mol.GetAtom(atom)->GetPos(); }

// The gap after the entry at a position, where a gap of no width counts as a full turn.
double GapAfter(const vrCircularlyOrderedSubstituents& order, int position)
{
    const double w = vrProjection::GapWidth(order, position);
    return std::abs(w) < vrAngle::kEqualityTolerance ? kProjectionTwoPi : w;
}

// The angle that a neighbour takes round a centre (from the neighbour before it to the one after
// it, clockwise), widened over explicit hydrogens beside it, which are then not counted among
// the centre's neighbours.
struct SurroundingAngle {
    double angle = 0.0;
    int neighbours = 0;
};

SurroundingAngle MeasureSurrounding(const vrMolecule& mol, const vrAdj& adj, int centre, int neighbour)
{
    vrCircularlyOrderedSubstituents order;
    order.Initialize(mol, centre, qk::CW_Clockwise);
    SurroundingAngle out;
    out.neighbours = order.Count();
    const int pos = order.Find(neighbour);
    if (pos < 0 || out.neighbours < 2)
        return out;
    double angle = order.AngleSurrounding(pos);
    const int n = out.neighbours;
    if (adj.IsExplicitHydrogen(order.Entry(Wrap(pos + 1, n)).atom)) {
        angle += GapAfter(order, pos + 1);
        --out.neighbours;
    }
    if (adj.IsExplicitHydrogen(order.Entry(Wrap(pos - 1, n)).atom)) {
        angle += GapAfter(order, pos - 2);
        --out.neighbours;
    }
    out.angle = vrAngle::Normalize(angle);
    return out;
}

}  // namespace

void vrProjection::RotateToFront(vrCircularlyOrderedSubstituents& order, int atom, bool& parity)
{
    const bool before = order.GetParity();
    order.Rotate(atom, 0);
    if (order.GetParity() != before)
        parity = !parity;
}

bool vrProjection::IsFlatRing(const vrMolecule& mol, const std::vector<int>& ring, double tolerance)
{
    const size_t n = ring.size();
    const double t2 = tolerance * tolerance;
    for (size_t k = 0; k < n; ++k)
        if (vrDistAASquared(mol, ring[k], ring[(k + 1) % n], k2Dimensions) <= t2)
            return true;
    // The line through the two atoms farthest apart; the ring is flat when no atom stands off it.
    size_t from = 0, to = 0;
    double longest = -1.0;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (const double d = vrDistAASquared(mol, ring[i], ring[j], k2Dimensions); d > longest) {
                longest = d;
                from = i;
                to = j;
            }
    if (longest <= t2)
        return true;
    const vrPoint3D& p = Pos(mol, ring[from]);
    const double dx = Pos(mol, ring[to]).x - p.x, dy = Pos(mol, ring[to]).y - p.y;
    for (int atom : ring) {
        const double cross = dx * (Pos(mol, atom).y - p.y) - dy * (Pos(mol, atom).x - p.x);
        if (cross * cross > t2 * longest)
            return false;
    }
    return true;
}

double vrProjection::GapWidth(const vrCircularlyOrderedSubstituents& order, int position)
{
    const int n = order.Count();
    const double w = order.Entry(Wrap(position, n)).angle - order.Entry(Wrap(position + 1, n)).angle;
    return w < 0.0 ? w + kProjectionTwoPi : w;
}

int DirectedStereoType(const vrMolecule& mol, int atom, int neighbour)
{
    if (atom < 0 || atom >= mol.GetNA() || neighbour < 0 || neighbour >= mol.GetNA())
        return 0;
    const int b = mol.GetAdjInfo()->FindBond(atom, neighbour);
    if (b < 0)
        return 0;
    const vrBond& bond = *mol.GetBond(b);
    int g = bond.GetGStereo();
    if (g == vrGStereo::Up && bond.GetAtom2() == atom)
        g = vrGStereo::Down;
    switch (g) {
    case vrGStereo::Up:
    case vrGStereo::RectangSolid:
    case vrGStereo::WedgeHollow:
        return 1;
    case vrGStereo::Down:
    case vrGStereo::RectangHash:
    case vrGStereo::LineDash:
        return 2;
    case vrGStereo::Either:
        return 3;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Haworth rings

void vrGraphicalStereo::PerceiveHaworthProjections(double average)
{
    const vrMolecule& mol = *m_mol;
    if (average == 0.0)
        return;
    const double t = std::abs(average) / 20.0;
    const vrSet& aromatic = mol.GetAromaticBonds();
    const vrRingInfo& ri = *m_rings;
    const vrSet& ringBonds = ri.RingBonds();
    const vrSet& fusionBonds = ri.FusionBonds();
    const vrSet fusionAtoms = ri.FusionAtoms();
    const vrSet& bridgeBonds = ri.BridgeBonds();
    const vrSet& bridgeheads = ri.BridgeheadAtoms();
    const vrSet& spiro = ri.SpiroAtoms();
    const double sin5 = std::sin(5.0 * kDegree);
    const double sin10 = std::sin(10.0 * kDegree);
    const double sin20 = std::sin(20.0 * kDegree);
    auto ringsOfAtom = [&](int atom) { return ri.GetAtomsRings(atom, vrRingInfo::kSSSRAndExtended).Count(); };
    auto bondLength = [&](int bond) { return vrBondDist(mol, bond, k2Dimensions); };
    // A ring is read only through a plain single bond out of it standing near vertical; without
    // one (a bare or fully wedged ring) it is passed over before its walk is made. The test is
    // looser than the first pass below, so it passes over no ring the first pass would take.
    auto mayHaveUpright = [&](const vrRingInfo::vrRing& ring) {
        for (int g = ring.atoms.NextMem(-1); g >= 0; g = ring.atoms.NextMem(g)) {
            const vrAdj::Atchs& list = m_adj->GetAtchs(g);
            const int count = list.Count();
            if (count != 3 && count != 4)
                continue;
            for (int j = 0; j < count; ++j) {
                const int jb = list.Bond(j);
                if (ring.bonds.IsMem(jb) || bridgeBonds.IsMem(jb))
                    continue;
                const vrBond& bond = *mol.GetBond(jb);
                if ((bond.GetGStereo() != vrGStereo::NoStereo && bond.GetGStereo() != vrGStereo::Either) ||
                    bond.GetCode() != vrBondCodes::Single || m_adj->IsExplicitHydrogen(list.Atom(j)))
                    continue;
                if (IsNearVertical(vrAtoA_Angle(mol, g, list.Atom(j))))
                    return true;
            }
        }
        return false;
    };

    for (int r = 0; r < ri.GetNumRings(); ++r) {
        const vrRingInfo::vrRing& ring = ri.GetRing(r);
        if (aromatic.Contains(ring.bonds) || !mayHaveUpright(ring))
            continue;
        const vrRingTransit_WithAngles* walk = GetRingTransitWithAngles(r);
        if (!walk || !walk->IsConvex() || vrProjection::IsFlatRing(mol, walk->GetItems(), t))
            continue;
        const std::vector<int>& atoms = walk->GetItems();
        const std::vector<int>& bonds = walk->GetBonds();
        const std::vector<vrAngle>& edges = walk->GetAngles();
        const int n = walk->GetSize();
        if (n == 3) {
            bool flat = false;
            for (int k = 0; k < n; ++k)
                flat = flat || std::abs(std::sin(edges[ProjectionIndex(k)].Value())) <= sin5;
            if (!flat)
                continue;
        }
        // A Haworth ring is drawn flattened: a ring bond standing upright, or a straight corner,
        // means an ordinary polygon whose substituents merely happen to stand upright.
        bool shaped = true;
        for (int k = 0; k < n && shaped; ++k)
            shaped = !IsNearVertical(edges[ProjectionIndex(k)].Value()) &&
                !InDegrees(walk->VertexAngle(k).Value(), 170.0, 190.0);
        if (!shaped)
            continue;

        // First pass: are there enough substituents standing straight up or down?
        int d = 0;
        bool c = false;
        for (int k = 0; k < n; ++k) {
            const int g = atoms[ProjectionIndex(k)];
            const vrAdj::Atchs& list = m_adj->GetAtchs(g);
            const int count = list.Count();
            if (count == 4 && fusionAtoms.IsMem(g) && ringsOfAtom(g) == 3)
                continue;
            if (count != 3 && count != 4)
                continue;
            // An atom with a double or delocalized bond is planar: its substituent lies in the
            // ring's plane and stands upright only by the chance of a layout (a fused ring's bond
            // at a quinoid or Kekule-drawn aromatic atom).
            bool planar = false;
            for (int j = 0; j < count && !planar; ++j)
                planar = mol.GetBond(list.Bond(j))->GetCode() != vrBondCodes::Single;
            if (planar)
                continue;
            const int previousBond = bonds[ProjectionIndex(Wrap(k - 1, n))];
            const int nextBond = bonds[ProjectionIndex(k)];
            for (int j = 0; j < count; ++j) {
                const int jb = list.Bond(j);
                const int a = list.Atom(j);
                if (ring.bonds.IsMem(jb) || bridgeBonds.IsMem(jb))
                    continue;
                if (!ringBonds.IsMem(jb) && fusionAtoms.IsMem(g) && ringsOfAtom(g) > 2)
                    continue;
                const vrBond& bond = *mol.GetBond(jb);
                if (bond.GetGStereo() != vrGStereo::NoStereo && bond.GetGStereo() != vrGStereo::Either)
                    continue;
                if (bond.GetCode() != vrBondCodes::Single)
                    break;
                if (vrBondDistSquared(mol, jb, k2Dimensions) < t * t) {
                    d = 0;
                    c = false;
                    break;
                }
                if (m_adj->IsExplicitHydrogen(a))
                    continue;
                const double m = vrAtoA_Angle(mol, g, a);
                if (!IsNearVertical(m))
                    continue;
                const bool fusion = fusionBonds.IsMem(jb);
                const double o = (fusion ? 30.0 : 16.0) * kDegree;
                const double bisector = vrAngle::Normalize(walk->VertexBisector(k));
                const double nDiff = vrAngle::Normalize(m - bisector);
                if (nDiff < o || nDiff > kProjectionTwoPi - o)
                    continue;
                const bool verticalBisector = (bisector > 80.0 * kDegree && bisector < 100.0 * kDegree) ||
                    (bisector > 260.0 * kDegree && bisector < 280.0 * kDegree);
                if (verticalBisector && (nDiff < std::numbers::pi - o || nDiff > std::numbers::pi + o))
                    continue;

                // The other outside substituent of a four-connected atom.
                bool w = false, v = false, h2 = false;
                if (count == 4) {
                    vrSet outside = m_alf->AtomsOfAtoms()[g] - ring.atoms;
                    outside.SetMem(a, false);
                    const int s = outside.NextMem(-1);
                    if (s >= 0 && !m_adj->IsExplicitHydrogen(s)) {
                        const double ds = vrAtoA_Angle(mol, g, s);
                        w = !IsNearVertical(ds);
                        v = w && std::abs(std::sin((m + ds) / 2.0 - bisector)) < sin20;
                        h2 = mol.GetAtom(a)->GetElement() == 1 && mol.GetAtom(s)->GetElement() == 1;
                    }
                }

                // A substituent explained by a small ring fused at this atom.
                bool q = v;
                if (!q && (nDiff < 89.0 * kDegree || nDiff > 271.0 * kDegree)) {
                    auto smallRingHolds = [&](int rb, double direction) {
                        if (!fusionBonds.IsMem(rb) || std::abs(std::sin(direction)) >= sin10)
                            return false;
                        const vrSet holding = ri.GetBondsRings(rb, vrRingInfo::kSSSRAndExtended);
                        for (int h = holding.NextMem(-1); h >= 0; h = holding.NextMem(h))
                            if (ri.GetRing(h).Size() == 4 && ri.GetRing(h).bonds.IsMem(jb))
                                return true;
                        return false;
                    };
                    const double previousDirection =
                        vrAngle::Normalize(edges[ProjectionIndex(Wrap(k - 1, n))].Value() + std::numbers::pi);
                    q = smallRingHolds(previousBond, previousDirection) ||
                        smallRingHolds(nextBond, edges[ProjectionIndex(k)].Value());
                }
                if (!q && fusion && fusionBonds.IsMem(previousBond) && fusionBonds.IsMem(nextBond)) {
                    const vrSet holding = ri.GetBondsRings(jb, vrRingInfo::kSSSRAndExtended);
                    int threes = 0;
                    for (int h = holding.NextMem(-1); h >= 0; h = holding.NextMem(h))
                        if (ri.GetRing(h).Size() == 3)
                            ++threes;
                    q = threes > 1;
                }

                if (!q) {
                    const double shorter = std::min(bondLength(previousBond), bondLength(nextBond));
                    if (bondLength(jb) < 2.0 * shorter && walk->VertexAngle(k).Value() > 285.0 * kDegree &&
                        InDegrees(nDiff, 89.0, 271.0))
                        c = true;
                    else if (!fusion && (ringBonds.IsMem(jb) || !bridgeheads.IsMem(g)) && !w)
                        ++d;
                }
                if (!fusion && !bridgeheads.IsMem(g)) {
                    // A substituent drawn on the ring's inner side of the atom.
                    vrCircularlyOrderedSubstituents order;
                    order.Initialize(mol, g, qk::CW_Clockwise);
                    const int p = order.Find(atoms[ProjectionIndex(Wrap(k - 1, n))]);
                    if (p >= 0 && order.Entry(Wrap(p + 1, order.Count())).atom == a && !w && !h2)
                        c = true;
                }
            }
        }
        // One upright substituent is common in any ring drawing (a cyclohexanol with its hydroxyl
        // straight down); a Haworth ring needs two.
        if (d <= 1 && !c)
            continue;

        // Front edge: wedged ring bonds say which edge is nearer the viewer.
        bool f1 = false, f2 = false;
        for (int k = 0; k < n; ++k) {
            const vrBond& bond = *mol.GetBond(bonds[ProjectionIndex(k)]);
            if (bond.GetGStereo() != vrGStereo::Up)
                continue;
            const double alpha = edges[ProjectionIndex(k)].Value();
            const int start = atoms[ProjectionIndex(k)];
            bool consistent;
            if (InDegrees(alpha, 190.0, 350.0))
                consistent = start == bond.GetAtom2();
            else if (InDegrees(alpha, 10.0, 170.0))
                consistent = start == bond.GetAtom1();
            else
                continue;
            (consistent ? f1 : f2) = true;
        }

        // Second pass: the configuration of every ring atom with a substituent up or down.
        for (int k = 0; k < n; ++k) {
            const int g = atoms[ProjectionIndex(k)];
            const vrAdj::Atchs& list = m_adj->GetAtchs(g);
            const int count = list.Count();
            if (count != 3 && count != 4)
                continue;
            int plus = 0, minus = 0, up = -1, down = -1, side = -1;
            bool wavy = false;
            for (int j = 0; j < count; ++j) {
                const int a = list.Atom(j);
                const int jb = list.Bond(j);
                if (m_adj->IsExplicitHydrogen(a) || ring.bonds.IsMem(jb))
                    continue;
                const vrGStereoCode mark = mol.GetBond(jb)->GetGStereo();
                if (mark == vrGStereo::Either)
                    wavy = true;
                if (mark != vrGStereo::NoStereo && mark != vrGStereo::Either)
                    continue;
                const double dir = vrAtoA_Angle(mol, g, a);
                if (InDegrees(dir, 10.0, 170.0)) {
                    ++plus;
                    if (up < 0 || Pos(mol, a).y > Pos(mol, up).y)
                        up = a;
                } else if (InDegrees(dir, 190.0, 350.0)) {
                    ++minus;
                    if (down < 0 || Pos(mol, a).y < Pos(mol, down).y)
                        down = a;
                } else {
                    side = a;
                }
            }
            const int cAtom = up >= 0 ? up : down;
            if (cAtom < 0 && side < 0)
                continue;
            const int p = atoms[ProjectionIndex(Wrap(k - 1, n))];
            const int qn = atoms[ProjectionIndex(Wrap(k + 1, n))];
            const vrPoint3D& gp = Pos(mol, g);
            const double pdx = Pos(mol, p).x - gp.x, pdy = Pos(mol, p).y - gp.y;
            const double ndx = Pos(mol, qn).x - gp.x, ndy = Pos(mol, qn).y - gp.y;
            vrCircularlyOrderedSubstituents order;
            order.Initialize(mol, g, qk::CW_Clockwise);
            bool b = order.GetParity();
            if (count == 3) {
                if (pdx > t && ndx < -t) {
                } else if (pdx < -t && ndx > t) {
                    b = !b;
                } else if ((pdy > t && ndy < t) || (pdy < t && ndy > t)) {
                    if (cAtom < 0)
                        wavy = true;
                    else if (gp.y > Pos(mol, cAtom).y)
                        b = !b;
                }
            } else {
                RotateToFront(order, qn, b);
                if (!(pdx > t && ndx < -t) && ((pdx < -t && ndx > t) || (pdy < -t && ndy > t)))
                    b = !b;
            }
            // A front edge wedged with its narrow ends at the front is the ring seen from below:
            // every centre reads as its mirror image.
            if (f1 && !f2)
                b = !b;
            if (plus == 2 || minus == 2)
                b = !b;

            const vrStereo_sp3 model(mol, g, m_rings);
            AbsorbOneTetrahedralStereocenter(model);
            vrStereoCode& code = m_atoms.m_codes[ProjectionIndex(g)];
            if (code == vrStereoCodes::Incapable)
                continue;
            if (spiro.IsMem(g) && (code == vrStereoCodes::P1 || code == vrStereoCodes::P2))
                continue;
            code = wavy ? vrStereoCodes::Unspecified : (b ? vrStereoCodes::P2 : vrStereoCodes::P1);
            m_atoms.m_interpretations[ProjectionIndex(g)] = vrGStereoInterpretations::Haworth;
            // Front-edge wedges pointing both ways contradict each other (a glucose ring with one
            // of them turned round).
            AmbiguousAtomsToWrite().SetMem(g, f1 && f2);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Fischer projections

void vrGraphicalStereo::PerceiveFischer()
{
    const vrMolecule& mol = *m_mol;
    if (m_numAtoms == 0)
        return;
    const vrSet& ringAtoms = m_rings->RingAtoms();
    const vrSet& bridgeheads = m_rings->BridgeheadAtoms();
    constexpr double kSlope = 0.1534;
    auto delta = [&](int from, int to) {
        const vrPoint3D& a = Pos(mol, from);
        const vrPoint3D& b = Pos(mol, to);
        return vrPoint2D(b.x - a.x, b.y - a.y);
    };
    auto vertical = [](const vrPoint2D& v) { return std::abs(v.y) > std::abs(v.x) && std::abs(v.x / v.y) < kSlope; };
    auto horizontal = [](const vrPoint2D& v) { return std::abs(v.y) < std::abs(v.x) && std::abs(v.y / v.x) < kSlope; };
    auto isCarbon = [&](int atom) { return atom >= 0 && mol.GetAtom(atom)->GetElement() == 6; };

    for (int i = 0; i < m_numAtoms; ++i) {
        const vrStereoCode code = m_atoms.m_codes[ProjectionIndex(i)];
        if (code == vrStereoCodes::P1 || code == vrStereoCodes::P2 || ringAtoms.IsMem(i))
            continue;
        const vrAtom* atom = mol.GetAtom(i);
        if (!atom || vrElementLessCharge(*atom) != 6)
            continue;
        const vrAdj::Atchs& list = m_adj->GetAtchs(i);
        const int count = list.Count();
        if (count != 3 && count != 4)
            continue;
        bool notCarbon = false;
        for (int j = 0; j < count; ++j)
            notCarbon = notCarbon || !isCarbon(list.Atom(j));
        if (!notCarbon)
            continue;

        // A projection's side bonds are level: a neighbour neither upright nor level (a centre
        // laid out with a straight chain through it, its other bonds at the usual angles) is an
        // ordinary drawing, whose plain bonds give no configuration.
        int nu = -1, nl = -1, nlf = -1, nr = -1;
        bool slanted = false;
        for (int j = 0; j < count && !slanted; ++j) {
            const int a = list.Atom(j);
            const vrPoint2D v = delta(i, a);
            if (vertical(v))
                (v.y > 0 ? nu : nl) = a;
            else if (horizontal(v))
                (v.x < 0 ? nlf : nr) = a;
            else
                slanted = true;
        }
        if (slanted || nu < 0 || nl < 0)
            continue;
        if (count == 3 ? (nlf < 0 && nr < 0) : (nlf < 0 || nr < 0))
            continue;

        // The chain must go on straight up or down (or end in a horizontal group) at one end.
        auto confirms = [&](int o) {
            if (vrIsOneOf(m_atoms.GetInterpretation(o),
                          {vrGStereoInterpretations::Haworth, vrGStereoInterpretations::Perspective}) &&
                !bridgeheads.IsMem(o))
                return true;
            if (ringAtoms.IsMem(o) && !isCarbon(nlf) && !isCarbon(nr))
                return true;
            const vrAdj::Atchs& around = m_adj->GetAtchs(o);
            for (int j = 0; j < around.Count(); ++j) {
                const int x = around.Atom(j);
                if (x == i || m_rings->RingBonds().IsMem(around.Bond(j)))
                    continue;
                const vrPoint2D v = delta(o, x);
                const bool considered = (vertical(v) && vrElementLessCharge(*mol.GetAtom(x)) == 6) ||
                    ((horizontal(v) || (v.x == 0.0 && v.y == 0.0)) && !m_adj->IsExplicitHydrogen(x));
                if (!considered)
                    continue;
                if (around.Count() == 2)
                    return true;
                const SurroundingAngle atO = MeasureSurrounding(mol, *m_adj, o, x);
                if (atO.neighbours == 2)
                    return true;
                if (atO.angle > 160.0 * kDegree) {
                    const SurroundingAngle atI = MeasureSurrounding(mol, *m_adj, i, o);
                    if (atI.neighbours == 2 || (atI.neighbours == 3 && InDegrees(atI.angle, 250.0, 290.0)) ||
                        (atI.neighbours == 4 && InDegrees(atI.angle, 160.0, 200.0)))
                        return true;
                }
            }
            return false;
        };
        if (!confirms(nu) && !confirms(nl))
            continue;

        const int tu = DirectedStereoType(mol, i, nu);
        const int tl = DirectedStereoType(mol, i, nl);
        const int tlf = nlf >= 0 ? DirectedStereoType(mol, i, nlf) : 0;
        const int tr = nr >= 0 ? DirectedStereoType(mol, i, nr) : 0;
        if ((tu == 2 && tl == 1) || (tu == 1 && tl == 2) || (tlf == 2 && tr == 1) || (tlf == 1 && tr == 2))
            continue;
        vrCircularlyOrderedSubstituents order;
        order.Initialize(mol, i, qk::CW_Clockwise);
        bool b = order.GetParity();
        // Xa: no mark against the usual convention; Xb: a mark in it.
        const bool xa = tu != 1 && tl != 1 && tlf != 2 && tr != 2;
        const bool xb = tu == 2 || tl == 2 || tlf == 1 || tr == 1;
        if (!xa && !xb)
            b = !b;
        if (count == 4)
            RotateToFront(order, nu, b);

        const vrStereo_sp3 model(mol, i, m_rings);
        AbsorbOneTetrahedralStereocenter(model);
        vrStereoCode& found = m_atoms.m_codes[ProjectionIndex(i)];
        if (found == vrStereoCodes::Incapable)
            continue;
        const bool either = tu == 3 || tl == 3 || tlf == 3 || tr == 3;
        found = either ? vrStereoCodes::Unspecified : (b ? vrStereoCodes::P1 : vrStereoCodes::P2);
        m_atoms.m_interpretations[ProjectionIndex(i)] = vrGStereoInterpretations::Fischer;
        AmbiguousAtomsToWrite().SetMem(i, xb && !xa);
    }
}

// Gaps cut into a bond's outline where another bond crosses it and around attachment markers,
// the attachment-rank points, and the bond neighbourhoods that tags and the writer read.

#include "BondGeometry.h"

#include "CwPoly.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Names an alternative group (its label stands for one).
bool NamesAltGroup(const ZVAtom* atom) { return atom->GetQueryFields().altGroup != nullptr; }

// The start and end of a piece cut from a part: where the part's centre line, extended to three
// times its length, crosses the piece's outline.
void PlacePiece(BondPart& piece, const BondPart& old)
{
    // Extending by one full length at both ends lets the centre line reach outline edges that lie
    // beyond the part's own start and end.
    const BondPoint along = old.end - old.start;
    const BondPoint a = old.start - along;
    const BondPoint b = old.end + along;
    std::vector<BondPoint> crossings;
    const std::size_t n = piece.points.size();
    for (std::size_t i = 0; i < n && n >= 2; ++i) {
        BondPoint x;
        if (qk::FindIntersection2D(a, b, piece.points[i], piece.points[(i + 1) % n], &x))
            crossings.push_back(x);
    }
    if (crossings.empty()) {
        // No centre line through the piece: its middle stands for both ends.
        const CwPoly outline(piece.points);
        const qk::RectTemplate<double> r = outline.GetBounds();
        piece.start = piece.end = BondPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
        return;
    }
    if (crossings.size() == 1) {
        piece.start = piece.end = crossings.front();
        return;
    }
    // Keeps the widest pair found so far. With crossings at 0, 4 and 10 along the line, the pair
    // starts as 0 and 4, then 10 replaces 4 because it lies farther from 0.
    BondPoint start = crossings[0];
    BondPoint end = crossings[1];
    for (std::size_t i = 2; i < crossings.size(); ++i) {
        const BondPoint& x = crossings[i];
        const double span = Dist2(start, end);
        if (Dist2(start, x) > span)
            end = x;
        else if (Dist2(end, x) > span)
            start = x;
    }
    // The crossings come in outline order, so the piece is turned to run the same way as the part
    // it was cut from.
    if (Dist2(start, old.start) > Dist2(end, old.start))
        std::swap(start, end);
    piece.start = start;
    piece.end = end;
}

// The two corners of a line end at P: P plus and minus the delta, the first on the side where
// (Q - P) x D is positive.
void PlainCorners(const BondPoint& P, const BondPoint& Q, BondPoint D, BondPoint& first, BondPoint& second)
{
    // For P (0,0), Q (10,0) and D (0,-1) the product is -10, so D flips and the first corner
    // becomes (0,1). Called from the other end of the same line, the first corner falls on the
    // opposite side.
    if ((Q.x - P.x) * D.y - (Q.y - P.y) * D.x < 0)
        D = D * -1.0;
    first = P + D;
    second = P - D;
}

}  // namespace

// Replaces the bond's parts with what remains after cutting by the polygon, and one part may
// become several pieces. Each piece inherits the old width and gets its start and end from
// PlacePiece. The bond is const, but its part list is rewritten through PartsForEdit, so
// successive cuts accumulate.
void ClipBondPolysToPoly(const ZVBond* bond, const CwPoly& polygon)
{
    std::vector<BondPart> result;
    for (const BondPart& old : bond->GetParts()) {
        std::vector<BondPart> pieces;
        if (old.curve == 0) {
            const CwPoly outline(old.points, bond->GetScale());
            for (CwPoly::Contour& contour : outline ^ polygon) {
                BondPart piece;
                piece.width = old.width;
                piece.points = std::move(contour);
                pieces.push_back(std::move(piece));
            }
        } else if (old.points.size() >= 2) {
            BondPart run;
            const auto flush = [&] {
                if (!run.points.empty()) {
                    run.curve = 1;
                    run.width = old.width;
                    pieces.push_back(std::move(run));
                    run = BondPart();
                }
            };
            // A curved part is walked in groups of three points, and a group is dropped when its
            // middle point is inside the polygon. With nine points the middles are 1, 4 and 7; if
            // only point 4 is inside, two runs of three points remain.
            for (std::size_t i = 1; i < old.points.size(); i += 3) {
                if (polygon.IsInside(old.points[i].x, old.points[i].y)) {
                    flush();
                    continue;
                }
                run.points.push_back(old.points[i - 1]);
                run.points.push_back(old.points[i]);
                // A last group that lacks its third point repeats the middle one, so a run's point
                // count stays a multiple of three.
                run.points.push_back(i + 1 < old.points.size() ? old.points[i + 1] : old.points[i]);
            }
            flush();
        }
        for (BondPart& piece : pieces) {
            PlacePiece(piece, old);
            result.push_back(std::move(piece));
        }
    }
    // The new list goes in after the loop has finished reading the old parts.
    bond->PartsForEdit() = std::move(result);
}

// The size is the full diagonal: centre (10,10) and size 4 give corners (8,10), (10,8), (12,10)
// and (10,12).
void ClipBondToDiamond(const ZVBond* bond, const BondPoint& centre, double size)
{
    const double h = size / 2;
    const CwPoly diamond({BondPoint(centre.x - h, centre.y, 0), BondPoint(centre.x, centre.y - h, 0),
                          BondPoint(centre.x + h, centre.y, 0), BondPoint(centre.x, centre.y + h, 0)},
                         bond->GetScale());
    ClipBondPolysToPoly(bond, diamond);
}

// Cuts a gap in this bond for those crossing bonds that pass over it, and leaves the other bonds'
// parts alone. Once there are crossings, both of this bond's atoms must exist, while a crossing
// bond that lacks an atom is skipped.
void ClipBondToCrossingBonds(const ZVBond* bond)
{
    // A copy: validating a crossing bond may touch the crossing sets.
    const std::vector<ZVBond*> crossings(bond->GetCrossings().begin(), bond->GetCrossings().end());
    if (crossings.empty())
        return;
    const BondPoint p1 = bond->GetAtom1()->GetPos();
    const BondPoint p2 = bond->GetAtom2()->GetPos();
    const double margin = bond->GetPropClipMargin();
    for (const ZVBond* x : crossings) {
        if (x->GetConnectivity() > kConnectivityLinear || x->GetAtom1() == nullptr || x->GetAtom2() == nullptr)
            continue;
        const BondPoint q1 = x->GetAtom1()->GetPos();
        const BondPoint q2 = x->GetAtom2()->GetPos();
        BondPoint here;
        BondPoint there;
        // Depth decides when the four atoms differ in z and the lines intersect: this bond gets
        // the gap unless the other's z at the crossing is greater. Otherwise drawing order
        // decides, and the bond with the lower index is cut. For indices 3 and 5, bond 3 gets the
        // gap and bond 5 stays whole.
        const bool flat = p1.z == p2.z && p2.z == q1.z && q1.z == q2.z;
        bool gapped = false;
        if (!flat && qk::FindIntersection2D(p1, p2, q1, q2, &here) && qk::FindIntersection2D(q1, q2, p1, p2, &there))
            gapped = !(there.z > here.z);
        else
            gapped = !(x->GetIndex() < bond->GetIndex());
        if (!gapped)
            continue;
        double wBegin = 0;
        double wEnd = 0;
        x->GetLogicalWidths(wBegin, wEnd);
        // The margin is added once for each side of the crossing bond, so width 1 with margin 2
        // gives a gap 5 wide.
        wBegin += 2 * margin;
        wEnd += 2 * margin;
        x->Validate();
        BondPoint start = x->GetVisibleBegin();
        BondPoint end = x->GetVisibleEnd();
        // A double bond's gap is centred between its two lines, not on the atom-to-atom line.
        // Averaging the starts and the ends also gives the same result when a wavy bond has its
        // two end points exchanged.
        if (x->GetOrder() == 2) {
            std::array<BondPoint, 4> q;
            ComputeDoubleBondEntry(x, q);
            start = (q[0] + q[2]) * 0.5;
            end = (q[1] + q[3]) * 0.5;
        }
        const double v = std::hypot(end.x - start.x, end.y - start.y);
        if (v == 0 || !std::isfinite(v))
            continue;
        // The gap reaches one margin past both ends of the crossing bond. Zero length was excluded
        // above because it is the divisor here.
        const BondPoint push = (end - start) * (margin / v);
        start = start - push;
        end = end + push;
        BondPoint ds(0, 0, 0);
        BondPoint de(0, 0, 0);
        LineDelta(start.x, start.y, end.x, end.y, wBegin, &ds);
        LineDelta(end.x, end.y, start.x, start.y, wEnd, &de);
        BondPoint sFirst;
        BondPoint sSecond;
        BondPoint eFirst;
        BondPoint eSecond;
        PlainCorners(start, end, ds, sFirst, sSecond);
        PlainCorners(end, start, de, eFirst, eSecond);
        // PlainCorners sees the line from opposite directions at its two ends, so this corner
        // order goes round the quadrilateral without crossing itself.
        ClipBondPolysToPoly(bond, CwPoly({eFirst, eSecond, sFirst, sSecond}, bond->GetScale()));
    }
}

// Applies the cuts one after another, each working on the pieces left by the one before. Both
// atoms must exist. Wavy external connections get no diamond, and the rank diamond depends on the
// showAttachRank preference.
void ClipBondPolys(const ZVBond* bond)
{
    ClipBondToCrossingBonds(bond);
    for (const ZVAtom* atom : {bond->GetAtom1(), bond->GetAtom2()})
        if (atom->GetAtomType() == kAtomExternalConnection && atom->GetExternalConnectionType() != kConnectionWavy)
            ClipBondToDiamond(bond, atom->GetPos(), atom->CalcRankIndicator());
    for (const ZVAtom* atom : {bond->GetAtom1(), bond->GetAtom2()})
        if (NamesAltGroup(atom) && ZvServices::Preferences()->GetPrefBool("showAttachRank"))
            ClipBondToDiamond(bond, GetBondRankPoint(atom, bond), atom->CalcRankIndicator());
}

// Rank is one more than the number of the atom's bonds with a lower index: among indices 4, 7 and
// 9, bond 7 has rank 2. The result is -1 when the atom names no alternative group.
int GetBondRank(const ZVAtom* atom, const ZVBond* bond)
{
    if (!NamesAltGroup(atom))
        return -1;
    int rank = 1;
    for (const ZVBond* b : atom->GetBonds())
        if (b->GetIndex() < bond->GetIndex())
            ++rank;
    return rank;
}

// BondEnds puts the end at this atom in first, so the point comes out the same whichever way the
// bond is stored.
BondPoint GetBondRankPoint(const ZVAtom* atom, const ZVBond* bond)
{
    BondPoint first;
    BondPoint second;
    BondEnds(bond, first, second, atom);
    return qk::FixedScale2D(second, first, atom->CalcRankIndicator() / 2);
}

// Adds to the caller's two counters without clearing them, so they must be set beforehand. With
// the bond running from (0,0) to (10,0), a neighbour towards (0,5) gives -50 and counts in first;
// a collinear one counts in second.
void CountAppendages(const ZVBond* bond, int& first, int& second, const ZVAtom* atom)
{
    BondPoint p1;
    BondPoint p2;
    BondEnds(bond, p1, p2, atom);
    for (const ZVBond* other : atom->GetBonds()) {
        if (other == bond)
            continue;
        BondPoint q1;
        BondPoint q2;
        BondEnds(other, q1, q2, atom);
        if ((p2.y - p1.y) * (q2.x - q1.x) - (p2.x - p1.x) * (q2.y - q1.y) < 0)
            ++first;
        else
            ++second;
    }
}

bool AtomHasTwoLinearBonds(const ZVAtom* atom)
{
    if (atom == nullptr || atom->GetBonds().size() != 2)
        return false;
    const ZVAtom* o1 = atom->GetBonds()[0]->OtherAtom(atom);
    const ZVAtom* o2 = atom->GetBonds()[1]->OtherAtom(atom);
    if (o1 == nullptr || o2 == nullptr)
        return false;
    const BondPoint a = atom->GetPos();
    const double h = std::sqrt(Dist2(a, o1->GetPos()));
    const double l = std::sqrt(Dist2(a, o2->GetPos()));
    const double d2 = Dist2(o1->GetPos(), o2->GetPos());
    // By the law of cosines this holds when the cosine at the atom is below -0.94, an angle above
    // about 160 degrees. Two bonds of length 10 need a squared distance over 388; a straight pair
    // has 400.
    if (d2 > 1.88 * h * l + h * h + l * l)
        return true;
    // When one bond is over twenty times longer than the other, the pair also counts as linear if
    // the short one is below the atom's tolerance.
    if (h > 20 * l)
        return l < atom->GetInternTolerance();
    if (l > 20 * h)
        return h < atom->GetInternTolerance();
    return false;
}

// Fills four slots, two for the neighbours at the begin atom and two for those at the end atom,
// with null for a missing neighbour. It applies to double bonds whose atoms each have two or three
// bonds and are not linear. On a false result the vector must not be used, since it may have been
// cleared or left as it was.
bool GetBondCircularOrdering(const ZVBond* bond, std::vector<const ZVBond*>& ordering)
{
    const ZVAtom* begin = bond->GetAtom1();
    const ZVAtom* end = bond->GetAtom2();
    const auto fits = [](const ZVAtom* atom) {
        return atom != nullptr && (atom->GetBonds().size() == 2 || atom->GetBonds().size() == 3);
    };
    if (bond->GetOrder() != 2 || !fits(begin) || !fits(end))
        return false;
    ordering.clear();
    std::vector<const ZVBond*> work;
    for (const ZVAtom* atom : {begin, end}) {
        const std::size_t before = work.size();
        for (const ZVBond* b : atom->GetBonds())
            if (b != bond)
                work.push_back(b);
        // Padding to two entries per atom keeps the begin atom's neighbours at 0 and 1 and the end
        // atom's at 2 and 3.
        while (work.size() < before + 2)
            work.push_back(nullptr);
        work.resize(before + 2);
    }
    if (AtomHasTwoLinearBonds(begin) || AtomHasTwoLinearBonds(end))
        return false;
    const auto cross = [](const BondPoint& a, const BondPoint& b) { return a.x * b.y - a.y * b.x; };
    const auto far = [](const ZVBond* b, const ZVAtom* atom) {
        return b != nullptr && b->OtherAtom(atom) != nullptr ? b->OtherAtom(atom)->GetPos() : atom->GetPos();
    };
    ordering.assign(4, nullptr);
    const BondPoint B = begin->GetPos();
    const BondPoint E = end->GetPos();
    const auto side = [&](const ZVAtom* atom, const BondPoint& here, const BondPoint& there, const ZVBond* b0,
                          const ZVBond* b1, std::size_t at) {
        const BondPoint n0 = far(b0, atom);
        const BondPoint n1 = far(b1, atom);
        // The side of b0 alone picks the slots. For a bond from (0,0) to (10,0), smaller y goes to
        // slot 0 at the begin atom, and larger y goes to slot 2 at the end atom, so slots 0 to 3
        // run round the bond in one direction.
        if (cross(there - here, n0 - here) < 0) {
            ordering[at] = b0;
            ordering[at + 1] = b1;
        } else {
            ordering[at] = b1;
            ordering[at + 1] = b0;
        }
        // Two neighbours on the same side cannot be ordered by the sign for b0, so their
        // directions are compared as well. A lone neighbour is not swapped, because its slot
        // records its side.
        if (b1 != nullptr && !(qk::PointBetween(here, n0, n1) && qk::PointBetween(there, n0, n1)) &&
            qk::PointBetween(n1, there, n0))
            std::swap(ordering[at], ordering[at + 1]);
    };
    side(begin, B, E, work[0], work[1], 0);
    side(end, E, B, work[2], work[3], 2);
    return true;
}

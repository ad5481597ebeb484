// Bond outlines: the polygon parts of plain, dashed, hashed and wedged lines, triple and
// quadruple bonds, wavy bonds, and the bond's validation that builds them.

#include "BondGeometry.h"

#include "Page.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVXDrawingSettings.h"
#include "ZvArrowService.h"
#include "ZvServices.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// One edge of the outline, from the end-atom side towards the begin-atom side.
struct Edge {
    // CompBondPoly cuts two edges, one for each side of the bond, at the same fractions: f = 0 is
    // the end-atom side and f = 1 the begin-atom side.
    BondPoint from;
    BondPoint to;
    BondPoint At(double f) const { return from + (to - from) * f; }
    // Moves the start along the edge by a distance (the edge's own direction).
    void TrimStart(double d)
    {
        // An edge without length has no direction, so it stays as it is rather than dividing by
        // zero.
        const double length = std::sqrt(Dist2(from, to));
        if (length > 0)
            from = from + (to - from) * (d / length);
    }
    void TrimEnd(double d)
    {
        // The length is measured afresh, because TrimStart may already have shortened this edge.
        const double length = std::sqrt(Dist2(from, to));
        if (length > 0)
            to = to - (to - from) * (d / length);
    }
};

// How far the other edge's corner lies along this one: the projection of the triangle's third
// side, 0 for a degenerate edge.
double SquareOff(const BondPoint& a, const BondPoint& b, const BondPoint& c)
{
    // By the law of cosines this gives the signed distance from b, towards c, of the foot of a.
    // With b (0,0), c (10,0) and a (2,3) it is (13 + 100 - 73) / 20 = 2; a negative result means
    // that a lies behind b.
    const double base = std::sqrt(Dist2(b, c));
    if (!(base > 0))
        return 0;
    return (Dist2(a, b) + Dist2(b, c) - Dist2(a, c)) / (2 * base);
}

// Beyond this many dashes or marks a bond looks solid anyway; the ceiling keeps a huge bond from
// a file from making millions of parts (or a count past the range of int).
constexpr double kMaxBondParts = 10000;

// The number of dashes or hash marks, capped so that marks never overlap and no dash is shorter
// than a document unit whatever spacing a file holds.
void CountParts(double c, double lineWidth, double h, bool dashed, bool hashed, int& n, double& S, double& G)
{
    // These defaults mean one solid part over the whole length. They stand when the length is not
    // positive, no pattern is asked for, or the spacing is zero or not finite. S (a part) and G (a
    // gap) are fractions of c, not distances.
    n = 1;
    S = 1;
    G = 0;
    if (!(c > 0) || !(dashed || hashed) || h == 0 || !std::isfinite(h))
        return;
    double count = 0;
    double cap = 0;
    if (hashed) {
        // For length 30, line width 1 and spacing 3 this is trunc(30.5 / 3 + 0.5) = 10 marks. S is
        // then 1/30 and G 20/270, so the marks sit about 3.2 apart and the last one ends exactly
        // at 1.
        count = std::trunc((c - lineWidth + h / 2) / h + 0.5);
        cap = std::floor(c / std::max(lineWidth, 1.0));
    } else {
        // Dashes and gaps are equally long, so n dashes fill 2n - 1 slots. Length 30 and spacing 3
        // give trunc(33 / 6 + 0.5) = 6 dashes, each 30/11 long, a little under the spacing asked
        // for.
        count = std::trunc((c + h) / (2 * h) + 0.5);
        // A dash is c / (2n - 1) long, which stays at 1 or more while n is at most (c + 1) / 2.
        cap = std::floor((c + 1) / 2);
    }
    if (!std::isfinite(count) || count < 1)
        return;
    // The cap can round down to 0 on a very short bond, so it is raised to 1. Capping as a double
    // comes before the cast, which could not hold a huge count.
    count = std::min({count, std::max(cap, 1.0), kMaxBondParts});
    n = static_cast<int>(count);
    if (hashed)
        S = lineWidth / c;
    else
        S = 1 / (2 * count - 1);
    // The gaps share what the parts leave over; a single part has no gap, and the division by n -
    // 1 must not be reached.
    if (n >= 2)
        G = (c - S * c * n) / ((n - 1) * c);
}

}  // namespace

// Appends the polygons of one straight line to the bond's parts, running from the end atom back to
// the begin atom. It never clears the list, so double and triple bonds can call it once for each
// line.
void CompBondPoly(const ZVBond* bond, const BondPoint& start, const BondPoint& end, const BondPoint& d1,
                  const BondPoint& d2, bool dashed, bool hashed)
{
    const ZVAtom* ab = bond->GetAtom1();
    const ZVAtom* ae = bond->GetAtom2();
    const double lineWidth = bond->GetPropLineWid();
    double w1 = bond->GetBeginWidth();
    double w2 = bond->GetEndWidth();
    // These bonds draw their lines at widths of their own, so the bond's begin and end widths must
    // not set the part width below.
    const bool dative = bond->GetOrder() == 1 && (bond->GetType() == 12 || bond->GetType() == 13);
    const bool boldDouble = bond->GetOrder() == 2 && (bond->GetType() & kDoubleBold);
    if (dative || boldDouble)
        w1 = w2 = lineWidth;

    BondPoint b1;
    BondPoint b2;
    BondPoint e1;
    BondPoint e2;
    // FindDeltas comes first in the condition because the corners are taken from that call,
    // whatever the position test says. An end counts as a joint only if the line really starts at
    // the atom, not at a point shifted or clipped away from it.
    const bool beginJoint = FindDeltas(ab, ae, start, end, d1, d2, b1, b2) && ab->GetPos() == start;
    const bool endJoint = FindDeltas(ae, ab, end, start, d2, d1, e1, e2) && ae->GetPos() == end;

    double c = qk::Distance2D(qk::PointTemplate2D<double>(start.x, start.y), qk::PointTemplate2D<double>(end.x, end.y));
    if (c == 0 || !std::isfinite(c))
        return;
    // Left and right swap when seen from the other end, so e1 pairs with b2 and e2 with b1.
    Edge u{e1, b2};
    Edge v{e2, b1};
    if (dashed) {
        // Square the dash pattern off so that it starts and stops level on both edges.
        const double qe = SquareOff(e2, e1, b2);
        // A positive value means that the opposite corner lies further in along u, so u is trimmed
        // to draw level with it; a negative one trims v instead.
        const double qb = SquareOff(b1, b2, e1);
        if (qe > 0)
            u.TrimStart(qe);
        else
            v.TrimStart(-qe);
        if (qb > 0)
            u.TrimEnd(qb);
        else
            v.TrimEnd(-qb);
        // The pattern is spaced over the level stretch only. If nothing is left of it, CountParts
        // falls back to one solid part.
        c = c - std::fabs(qb) - std::fabs(qe);
    }
    int n = 1;
    double S = 1;
    double G = 0;
    CountParts(c, lineWidth, bond->GetPropHashSpacing(), dashed, hashed, n, S, G);
    const bool plain = !dashed && !hashed;
    std::vector<BondPart>& parts = bond->PartsForEdit();
    if (n > 0)
        parts.reserve(parts.size() + static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double V = i * (S + G);
        const double W = (i + 1) * S + i * G;
        const bool first = i == 0;
        const bool last = i == n - 1;
        // The outermost corners are the untrimmed ones, so the first and last parts keep their
        // joint shape and meet the ends without rounding error. With six dashes, the part at i = 2
        // runs from 4/11 to 5/11 of the edges.
        const BondPoint c1 = first ? e1 : u.At(V);
        const BondPoint c2 = first ? e2 : v.At(V);
        const BondPoint c3 = last ? b1 : v.At(W);
        const BondPoint c4 = last ? b2 : u.At(W);
        BondPart part;
        // At most six corners: one block for them instead of one for each growth.
        part.points.reserve(6);
        part.points.push_back(c1);
        // Where bonds join, the atom's position becomes a corner of its own between the two sides;
        // the test on e1 avoids entering the same point twice.
        if (first && plain && endJoint && !SameXY(e1, end))
            part.points.push_back(end);
        part.points.push_back(c2);
        part.points.push_back(c3);
        if (last && plain && beginJoint && !SameXY(b2, start))
            part.points.push_back(start);
        part.points.push_back(c4);
        if (hashed) {
            // A mark's segment runs across the bond, between the middles of its two sides, unlike
            // a dash, whose segment runs along the bond.
            part.start = (c2 + c3) * 0.5;
            part.end = (c1 + c4) * 0.5;
            part.width = lineWidth;
        } else {
            part.start = end + (start - end) * V;
            part.end = end + (start - end) * W;
            part.width = std::max(w1, w2);
            // The offset reflects the bold width, which w1 and w2 no longer hold, so it widens the
            // part that Near measures.
            if (boldDouble)
                part.width = std::max(part.width, 2 * std::hypot(d1.x, d1.y));
        }
        parts.push_back(std::move(part));
    }
}

// Makes the path the bond's only part, whereas the straight-line builders append. Each point goes
// in three times, which is what lets Near step through the entries by three.
void AddBondPart(const ZVBond* bond, const std::vector<BondPoint>& points)
{
    BondPart part;
    part.curve = 1;
    part.width = 100;
    for (const BondPoint& p : points)
        for (int k = 0; k < 3; ++k)
            part.points.push_back(p);
    if (!points.empty()) {
        part.start = points.front();
        part.end = points.back();
    }
    std::vector<BondPart>& parts = bond->PartsForEdit();
    parts.clear();
    parts.push_back(std::move(part));
}

void CompTripleOrQuadrupleBond(const ZVBond* bond)
{
    const BondPoint cb = bond->GetAtom1()->CharPoint(bond);
    const BondPoint ce = bond->GetAtom2()->CharPoint(bond);
    const double a = std::hypot(ce.x - cb.x, ce.y - cb.y);
    // The length divides the offset below, so atoms drawn at one point produce no lines.
    if (a == 0 || !std::isfinite(a))
        return;
    const double lineWidth = bond->GetPropLineWid();
    const double setting = bond->GetDrawSetting(kZVXProp_BondSpacing).AsDouble();
    // A negative setting is an absolute distance, a positive one a fraction of the bond length
    // with a floor of 2.5 line widths. At length 30 and line width 1, 0.12 gives 3.6, 0.05 gives
    // 2.5 and -2 gives 2.
    const double s = setting < 0 ? -setting : std::max(setting * a, 2.5 * lineWidth);
    const BondPoint o = BondPoint(cb.y - ce.y, ce.x - cb.x, 0) * (s / a);
    const int k = bond->GetOrder() - 1;
    const BondPoint start = bond->GetVisibleBegin();
    const BondPoint end = bond->GetVisibleEnd();
    for (int j = 0; j <= k; ++j) {
        // The lines lie evenly about the middle: order 3 shifts by -1, 0 and 1 spacings, order 4
        // by -1.5, -0.5, 0.5 and 1.5.
        const BondPoint shift = o * (j - k / 2.0);
        const BondPoint p = start + shift;
        const BondPoint q = end + shift;
        BondPoint d(0, 0, 0);
        LineDelta(p.x, p.y, q.x, q.y, lineWidth, &d);
        CompBondPoly(bond, p, q, d, d, false, false);
    }
}

void CompBondSquiggle(const ZVBond* bond, const BondPoint& start, const BondPoint& end, const BondPoint& delta)
{
    BondPart part;
    part.curve = 1;
    part.start = start;
    part.end = end;
    part.width = bond->GetPropBoldWid();
    CompLineWavy(part.width, &start, &end, delta, part.points);
    bond->PartsForEdit().push_back(std::move(part));
}

void CompBondDative(const ZVBond* bond)
{
    // A helper arrow for the head outline: made, used and dropped with undo off.
    const UndoDisabler quiet(bond->GetPage() != nullptr ? bond->GetPage()->GetDocument() : nullptr);
    const std::unique_ptr<ZVArrow> arrow = ZvServices::Arrows()->MakeArrow(bond->GetPage());
    arrow->ApplySubtype(2);
    const BondPoint start = bond->GetVisibleBegin();
    const BondPoint end = bond->GetVisibleEnd();
    // Code 12 points at the end atom, code 13 at the begin atom.
    if (bond->GetType() == 12)
        arrow->SetHeadAndTail(end, start);
    else
        arrow->SetHeadAndTail(start, end);
    arrow->Validate();
    const BondPoint tail = arrow->GetTailPoint();
    // Without a head the shaft runs all the way to the head point; with one it stops at the head's
    // base, so that the two parts don't overlap.
    BondPoint headBase = arrow->GetHeadPoint();
    const double lineWidth = bond->GetPropLineWid();
    if (arrow->HasHead()) {
        BondPart head;
        head.start = arrow->GetHeadBase();
        head.end = arrow->GetHeadPoint();
        head.width = 8 * lineWidth;
        head.points = arrow->GetHeadOutline();
        headBase = head.start;
        bond->PartsForEdit().push_back(std::move(head));
    }
    BondPoint d1(0, 0, 0);
    BondPoint d2(0, 0, 0);
    LineDelta(tail.x, tail.y, headBase.x, headBase.y, lineWidth, &d1);
    LineDelta(headBase.x, headBase.y, tail.x, tail.y, lineWidth, &d2);
    CompBondPoly(bond, tail, headBase, d1, d2, false, false);
}

// Rebuilds ends, outline and tags in that order, each step using the one before it. A valid bond,
// or one lacking an atom, is left untouched.
void ZVBond::Validate() const
{
    if (IsValid() || m_begin == nullptr || m_end == nullptr)
        return;
    CompBondEnds();
    // Neighbours asked for this bond's ends while its outline is built must not rebuild it.
    SetValidFlag(true);
    BondPoint p1;
    BondPoint p2;
    BondPoint d1;
    BondPoint d2;
    GetBondInfo(this, p1, p2, d1, d2);
    m_parts.clear();
    try {
        BuildOutline(p1, p2, d1, d2);
        CalcTags();
    } catch (...) {
        // A half-built outline must not survive an exception, nor may the temporary valid flag, or
        // later calls would return early and keep it.
        m_parts.clear();
        SetValidFlag(false);
        throw;
    }
    // The flag was only a guard during the build, so it is dropped before the base class
    // validates. Clipping comes last because it needs the finished parts.
    SetValidFlag(false);
    ZVObject::Validate();
    ClipBondPolys(this);
}

void ZVBond::BuildOutline(const Point& p1, const Point& p2, const Point& d1, const Point& d2) const
{
    const double lineWidth = GetPropLineWid();
    // An order other than 1 to 4 yields no parts at all.
    switch (m_order) {
    case 3:
    case 4:
        CompTripleOrQuadrupleBond(this);
        break;
    case 2: {
        std::array<BondPoint, 4> q;
        ComputeDoubleBondEntry(this, q);
        const std::int8_t flags = m_type;
        BondPoint a(0, 0, 0);
        // The bold flag thickens the first line only. For dashes, the both-dashed flag affects
        // both lines and the second-dashed flag just the other one.
        LineDelta(q[0].x, q[0].y, q[1].x, q[1].y, (flags & kDoubleBold) ? GetPropBoldWid() : lineWidth, &a);
        CompBondPoly(this, q[0], q[1], a, a, (flags & kDoubleBothDashed) != 0, false);
        BondPoint b(0, 0, 0);
        LineDelta(q[0].x, q[0].y, q[1].x, q[1].y, lineWidth, &b);
        CompBondPoly(this, q[2], q[3], b, b, (flags & (kDoubleSecondDashed | kDoubleBothDashed)) != 0, false);
        break;
    }
    case 1:
        // The order of these cases matters: hashed, dative and wavy types win over connectivity,
        // so a cyclic bond of type 4 is still hashed. Type 2 is dashed only if the bond is not a
        // sequence bond.
        if (m_type >= 3 && m_type <= 5)
            CompBondPoly(this, p1, p2, d1, d2, false, true);
        else if (m_type == 12 || m_type == 13)
            CompBondDative(this);
        else if (m_type == 9)
            CompBondSquiggle(this, p1, p2, d1);
        else if (m_connectivity == kConnectivityCyclic)
            CompBondCyclic(this, p1, p2, d1, d2);
        else if (m_connectivity == kConnectivityStaggered)
            CompBondStaggered(this, p1, p2, d1, d2);
        else if (!IsSequenceBond())
            CompBondPoly(this, p1, p2, d1, d2, m_type == 2, false);
        else if (m_connectivity == kConnectivityBridged)
            CompBondBridged(this);
        else
            CompBondPoly(this, p1, p2, d1, d2, false, false);
        break;
    default:
        break;
    }
}

ZVObject::Rect ZVBond::PartsBounds() const
{
    Rect r;
    // The first point seeds the box; starting from a default rectangle would pull that rectangle's
    // corners into the bounds. Without points the default is returned.
    bool first = true;
    const double grow = GetPropLineWid() / 2;
    for (const BondPart& part : m_parts) {
        for (const BondPoint& p : part.points) {
            if (first) {
                r = {p.y, p.x, p.y, p.x};
                first = false;
            }
            r.top = std::min(r.top, p.y);
            r.left = std::min(r.left, p.x);
            r.bottom = std::max(r.bottom, p.y);
            r.right = std::max(r.right, p.x);
        }
        // A curve is stroked: half a line beyond its points.
        if (part.curve != 0 && !first) {
            r.top -= grow;
            r.left -= grow;
            r.bottom += grow;
            r.right += grow;
        }
    }
    return r;
}

// The curve's geometry: the drawn polyline and its bounds, arrow heads at the ends, hits,
// mirroring and transforms, the outline builders and the two chemical readings of a curve.

#include "SplineCurve.h"

#include "BondCrossings.h"
#include "CurveEditingState.h"
#include "CwPoly.h"
#include "DocScale.h"
#include "Page.h"
#include "RingMarkOwner.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZvSelection.h"

#include "qkGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;
using Matrix3D = qk::MatrixTemplate3D<double>;

// Handle length as a fraction of the half axis when one cubic draws a quarter of an ellipse: a
// radius of 100 gives handles 55.197 long. ComputeOval and ComputeRRect share it; ComputeArc works
// out its own length for the last piece of an arc.
constexpr double kKappa = 0.55197;
constexpr double kSplinePi = std::numbers::pi;
constexpr ZVXDatumID kBondLength = ZVXDatumID(2053);

double Length2D(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }
double Square2D(const Point& a, const Point& b) { return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y); }
double Length3D(const Point& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

void Grow(Rect& r, double d)
{
    r.top -= d;
    r.left -= d;
    r.bottom += d;
    r.right += d;
}

void Unite(Rect& r, const Rect& other)
{
    r.top = std::min(r.top, other.top);
    r.left = std::min(r.left, other.left);
    r.bottom = std::max(r.bottom, other.bottom);
    r.right = std::max(r.right, other.right);
}

// Within the rectangle grown by g: left - g <= x < right + g, and likewise for y.
bool InBox(const Rect& r, const Point& p, double g)
{
    // The 1e-10 slack means that, at ordinary coordinate sizes, a point exactly on the right or
    // bottom edge still counts as inside, although the comparison there is strict.
    return r.left - g <= p.x + 1e-10 && p.x < r.right + g + 1e-10 && r.top - g <= p.y + 1e-10 &&
        p.y < r.bottom + g + 1e-10;
}

// Rect takes top, left, bottom, right, so y goes in before x.
Rect SegmentBox(const Point& a, const Point& b)
{
    return Rect(std::min(a.y, b.y), std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x));
}

Matrix3D Rows(double r00, double r01, double r02, double r10, double r11, double r12, double r20, double r21,
              double r22)
{
    Matrix3D m;
    const double v[3][3] = {{r00, r01, r02}, {r10, r11, r12}, {r20, r21, r22}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.m[r][c] = v[r][c];
    return m;
}

}  // namespace

// The list must not be empty, since the first point seeds the rectangle. Callers test for that
// beforehand.
Rect PointsToRect(const std::vector<Point>& points)
{
    Rect r(points.front().y, points.front().x, points.front().y, points.front().x);
    for (const Point& p : points)
        Unite(r, Rect(p.y, p.x, p.y, p.x));
    return r;
}

double SplineCurve::StrokeWidth() const { return m_bold ? GetPropBoldWid() : GetPropLineWid(); }

// Falls back to 1 when there is no scale or the scale is zero, so callers may divide by the
// result.
double SplineCurve::PixelSize() const
{
    const DocScale* scale = GetScale();
    return scale && scale->scale != 0 ? scale->scale : 1.0;
}

// ---- the drawn polyline ----

void SplineCurve::CompSplinePts() const
{
    // Points come in triples of incoming handle, anchor and outgoing handle, so anchors sit at 1,
    // 4, 7 and so on. The cubic for piece k takes anchor 3k+1, its outgoing handle 3k+2, the next
    // incoming handle and the next anchor.
    const std::size_t n = m_points.size();
    m_drawn.clear();
    // Fewer than one triple leaves the polyline empty. The test also keeps the unsigned n / 3 - 1
    // below from wrapping round.
    if (n < 3)
        return;
    const double s = PixelSize();
    // Twelve points make four anchors: four pieces when closed, three when open.
    const std::size_t segments = m_closed ? n / 3 : n / 3 - 1;
    m_drawn.clear();
    m_drawn.push_back(m_points[1]);
    for (std::size_t k = 0; k < segments; ++k) {
        // The last piece of a closed curve ends on the first anchor, so its handle i3 - 1 is point
        // 0, the incoming handle of that anchor.
        const std::size_t i3 = m_closed && k + 1 == n / 3 ? 1 : 3 * k + 4;
        if (i3 >= n)
            break;
        const Point& p0 = m_points[3 * k + 1];
        const Point& p1 = m_points[3 * k + 2];
        const Point& p2 = m_points[i3 - 1];
        const Point& p3 = m_points[i3];
        // The length of the control polygon is an upper bound for the length of the piece, and
        // costs no integration.
        const double c = Length2D(p0, p1) + Length2D(p1, p2) + Length2D(p2, p3);
        double h = 0.125;
        if (c >= 20 * s) {
            // At most 20 pixels of control polygon go to a step, with never fewer than eight
            // steps. A length of 400 pixels gives h = 0.05, or 20 steps, while 100 pixels stay at
            // 0.125. An overflowing length would make h zero and the sampling loop endless, hence
            // the test below.
            h = std::min(0.125, 20 * s / c);
            if (!(h > 0))
                h = 0.125;
        }
        // Coefficients of the cubic in powers of t, evaluated below by nested multiplication. The
        // end anchor is added from its own coordinates, so it carries no rounding from the
        // polynomial.
        const double c1x = 3 * (p1.x - p0.x), c1y = 3 * (p1.y - p0.y);
        const double c2x = 3 * (p2.x - 2 * p1.x + p0.x), c2y = 3 * (p2.y - 2 * p1.y + p0.y);
        const double c3x = p3.x - 3 * p2.x + 3 * p1.x - p0.x, c3y = p3.y - 3 * p2.y + 3 * p1.y - p0.y;
        // Counted steps, so that rounding cannot add a sample at t = 1.
        for (int step = 1; step * h < 1 - 1e-12; ++step) {
            const double t = step * h;
            AddSplinePt(p0.x + t * (c1x + t * (c2x + t * c3x)), p0.y + t * (c1y + t * (c2y + t * c3y)));
        }
        AddSplinePt(p3.x, p3.y);
    }
}

// Thins the samples as they arrive, judging them by the pixels they fall on while storing the
// unrounded coordinates. The stored points therefore change with the scale in force when the
// polyline is built.
void SplineCurve::AddSplinePt(double x, double y) const
{
    const DocScale* scale = GetScale();
    const auto px = [scale](const Point& p) {
        if (scale)
            return std::pair<long, long>(scale->InternToCurXCoord(p.x), scale->InternToCurYCoord(p.y));
        return std::pair<long, long>(std::lround(p.x), std::lround(p.y));
    };
    const Point next(x, y, 0);
    if (m_drawn.empty()) {
        m_drawn.push_back(next);
        return;
    }
    const auto [nx, ny] = px(next);
    const auto [lx, ly] = px(m_drawn.back());
    // A sample on the same pixel as its predecessor adds nothing visible and is dropped. This
    // holds for an end anchor too, so the polyline may stop up to a pixel short of it.
    if (nx == lx && ny == ly)
        return;
    if (m_drawn.size() < 2) {
        m_drawn.push_back(next);
        return;
    }
    const auto [mx, my] = px(m_drawn[m_drawn.size() - 2]);
    const long dx = nx - lx, dy = ny - ly, ex = lx - mx, ey = ly - my;
    // A straight run is merged only while it keeps its direction. Pixels (0,0), (1,0), (3,0)
    // shrink to the first and last, but (0,0), (3,0), (1,0) keep all three, because losing the
    // turning point at 3 would shorten the drawn curve and its bounds.
    const bool sameWay = ((dx > 0) == (ex > 0)) && ((dy > 0) == (ey > 0));
    const bool straight = (nx == lx && lx == mx) || (ny == ly && ly == my) || (dx == ex && dy == ey);
    if (straight && sameWay)
        m_drawn.back() = next;
    else
        m_drawn.push_back(next);
}

void SplineCurve::Validate() const
{
    if (IsValid())
        return;
    // The polyline is rebuilt only when empty, so code that changes m_points has to call
    // Invalidate afterwards, as the methods below do.
    if (m_drawn.empty())
        CompSplinePts();
    if (!m_drawn.empty()) {
        m_bounds = PointsToRect(m_drawn);
        // Half the stroke lies outside the centre line; the extra pixel leaves room for rounding.
        Grow(m_bounds, StrokeWidth() / 2 + PixelSize());
        if (IsDoubled())
            Grow(m_bounds, GetPropBoldWid());
        // Heads come after the box has been set from the polyline, because SplineArrowRect only
        // widens m_bounds. Closed curves have no ends to carry one.
        if (!m_closed && DrawsHead(m_headAtStart))
            SplineArrowRect(kSplineStart);
        if (!m_closed && DrawsHead(m_headAtEnd))
            SplineArrowRect(kSplineEnd);
    }
    ZVSpline::Validate();
}

Rect SplineCurve::GetBoundsWithoutTags() const
{
    if (m_points.empty())
        return Rect();
    Validate();
    Rect r = m_bounds;
    // While the curve is the page's current spline, its box must also take in the handles, which
    // can lie well away from the line, plus four pixels around them.
    if (IsPagesCurrentSpline()) {
        std::vector<Point> handles;
        GetAdjustmentPoints(false, false, handles);
        if (!handles.empty())
            Unite(r, PointsToRect(handles));
        Grow(r, 4 * PixelSize());
    }
    if (m_shadowed) {
        // The box grows on the side opposite to the vector: (3, -2) moves the left edge out by 3
        // and the bottom edge out by 2.
        const Point v = GetShadowVector();
        if (v.x > 0)
            r.left -= v.x;
        else
            r.right -= v.x;
        if (v.y > 0)
            r.top -= v.y;
        else
            r.bottom -= v.y;
    }
    return r;
}

// Appends to the list without clearing it, and adds nothing unless this is the page's current
// spline. Both flags are ignored.
void SplineCurve::GetAdjustmentPoints(bool, bool, std::vector<Point>& points) const
{
    const std::size_t n = m_points.size();
    if (n < 3 || !IsPagesCurrentSpline())
        return;
    // An open curve normally leaves out its two outermost handles, which shape no piece: with six
    // points, 1 to 4 are given. In extend mode the one at the end being extended joins them, and a
    // closed curve gives every point.
    std::size_t first = 1;
    std::size_t last = n - 1;
    if (m_closed) {
        first = 0;
        last = n;
    } else if (IsInExtendSplineMode()) {
        if (GetExtendSplineMode() == kExtendSplineAtStart)
            first = 0;
        else
            last = n;
    }
    points.insert(points.end(), m_points.begin() + static_cast<std::ptrdiff_t>(first),
                  m_points.begin() + static_cast<std::ptrdiff_t>(last));
}

// ---- arrow heads ----

bool SplineCurve::HeadDirection(SplineEndIndicator end, bool drawing, Point& tail, Point& tip) const
{
    const std::size_t n = m_points.size();
    if (n < 3)
        return false;
    // Mirrors q through h, giving a point as far beyond h as q lies before it.
    const auto away = [](const Point& h, const Point& q) { return h + (h - q); };
    if (end == kSplineStart) {
        tip = m_points[1];
        tail = m_points[0];
        // The outer handle gives the direction. If it sits on the anchor there is none, so the
        // next inner point is mirrored through the anchor instead, and if that coincides as well,
        // the one after it.
        if (tail == tip) {
            tail = away(tip, m_points[2]);
            if (m_points[2] == tip && n >= 4)
                tail = away(tip, m_points[3]);
        }
        return true;
    }
    tip = m_points[n - 2];
    tail = m_points[n - 1];
    if (tail == tip) {
        tail = away(tip, m_points[n - 3]);
        if (m_points[n - 3] == tip && n >= 4) {
            tail = away(tip, m_points[n - 4]);
            // Only a caller that passes drawing looks one point further inward. The flag has no
            // effect at the start of the curve, and SplineArrowRect passes false.
            if (drawing && m_points[n - 4] == tip && n >= 5)
                tail = away(tip, m_points[n - 5]);
        }
    }
    return true;
}

// Builds the outline of one head. The sharp point lies towards tailPoint, outside the curve, and
// the barbs lie past the tip on the curve's side. For d = (32, 0) the point is 5 from the tail,
// the notch is at 32, and the barbs are at 37, 10 to either side before the pixel correction.
std::vector<Point> SplineCurve::SplineArrowPoints(ZVXArrowHeadPosition position, const Point& tailPoint,
                                                  const Point& tip, bool bold) const
{
    const double s = PixelSize();
    const double w = bold ? GetPropBoldWid() : GetPropLineWid();
    // The head scales with the stroke but does not go below 8 pixels, so thin lines keep a visible
    // one.
    const double length = std::max(8 * s, 8 * w);
    const Point tail = qk::FixedScale2D(tailPoint, tip, length);
    const Point d = tip - tail;
    Point front = tail + d * (5.0 / 32);
    Point anchor = tip;
    const Point base = tip + d * (5.0 / 32);
    Point a(5.0 / 16 * d.y, -5.0 / 16 * d.x, 0);
    Point b(-a.x, -a.y, 0);
    // When the head lies along an axis, the barb with the larger coordinate is moved one pixel
    // further out. The same is done for x below.
    if (d.y == 0) {
        if (a.y > 0)
            a.y += s;
        else
            b.y += s;
    }
    if (d.x == 0) {
        if (a.x > 0)
            a.x += s;
        else
            b.x += s;
    }
    // Negating both offsets swaps the sides, so the code below can build either half head from b
    // alone.
    if (position == kZVXArrowHeadPosition_HalfRight) {
        a = a * -1.0;
        b = b * -1.0;
    }
    // A half head has three points instead of four. Its point and notch move a sixth of the barb
    // offset towards the missing side.
    if (position == kZVXArrowHeadPosition_HalfLeft || position == kZVXArrowHeadPosition_HalfRight) {
        front += a * (1.0 / 6);
        anchor += a * (1.0 / 6);
    }
    const auto flat = [](Point p) {
        p.z = 0;
        return p;
    };
    std::vector<Point> head{front};
    if (position == kZVXArrowHeadPosition_Full)
        head.push_back(flat(base + a));
    head.push_back(anchor);
    head.push_back(flat(base + b));
    // A doubled curve gets its head stretched to a box larger by twice the bold width on each
    // side, keeping the outline's order of points.
    if (IsDoubled()) {
        CwPoly poly(head);
        Rect from = poly.GetBounds();
        Rect to = from;
        Grow(to, 2 * GetPropBoldWid());
        poly.Map(from, to);
        head = poly.points;
    }
    return head;
}

// Called from Validate while the bounds are being built, so it must read the points directly and
// not ask for the bounds.
void SplineCurve::SplineArrowRect(SplineEndIndicator end) const
{
    Point tail;
    Point tip;
    if (!HeadDirection(end, false, tail, tip))
        return;
    const std::vector<Point> head =
        SplineArrowPoints(end == kSplineStart ? m_headAtStart : m_headAtEnd, tail, tip, m_bold);
    Unite(m_bounds, PointsToRect(head));
}

// ---- hits ----

void SplineCurve::AsPoly(CwPoly& polygon) const
{
    Validate();
    polygon.points.insert(polygon.points.end(), m_drawn.begin(), m_drawn.end());
}

bool SplineCurve::IsInPolygon(const CwPoly& polygon) const
{
    Validate();
    if (!polygon.IsInside(GetBounds()))
        return false;
    // Only the vertices of the polyline are tested. An edge that crosses the polygon with both
    // ends outside does not count.
    return std::any_of(m_drawn.begin(), m_drawn.end(), [&](const Point& p) { return polygon.IsInside(p.x, p.y); });
}

bool SplineCurve::Near(const Point& p) const
{
    Validate();
    const double t = GetInternTolerance();
    const double r = t + StrokeWidth() / 2;
    if (!InBox(m_bounds, p, t))
        return false;
    // A curve flatter than the tolerance in either direction is hit anywhere in its grown box,
    // without measuring distances.
    if (m_bounds.bottom - m_bounds.top < t || m_bounds.right - m_bounds.left < t)
        return true;
    if (m_drawn.empty())
        return false;
    // The inside counts as a hit only when something is painted there and the curve has more than
    // a single triple of points.
    const bool interior = (m_filled || m_shaded || IsFaded()) && m_points.size() > 3;
    if (!IsDoubled()) {
        if (interior) {
            CwPoly poly(m_drawn, GetScale());
            const auto grow = static_cast<std::int32_t>(std::lround(t / PixelSize()));
            poly.Inflate(grow, grow);
            if (poly.IsInside(p.x, p.y))
                return true;
        }
        // best doubles as the search radius: an edge whose box lies farther away is skipped
        // unmeasured, and the loop ends once a measured distance is within r. Starting at 2r makes
        // the final test fail when no edge was near enough to measure.
        double best = 2 * r;
        bool first = true;
        const std::size_t count = m_drawn.size();
        // A closed curve has one more edge, from the last point back to the first. An open one
        // must leave it out, or clicks on the gap would hit.
        const std::size_t edges = m_closed ? count : count - 1;
        for (std::size_t i = 0; i < edges && !(best <= r && !first); ++i) {
            const Point& a = m_drawn[i];
            const Point& b = m_drawn[(i + 1) % count];
            if (!InBox(SegmentBox(a, b), p, best))
                continue;
            const double d = qk::DistToLineSegment2D(p, a, b);
            best = first ? d : std::min(best, d);
            first = false;
        }
        return best < r;
    }
    if (m_points.size() < 2)
        return false;
    // A doubled curve is drawn as lines beside the polyline, so distances are taken to the offset
    // outlines and not to the centre.
    const std::vector<CwPoly> outline = CwPoly(m_drawn, GetScale()).Outset(GetPropBoldWid());
    if (outline.empty())
        return std::abs(p.x - m_points[1].x) <= t && std::abs(p.y - m_points[1].y) <= t;
    if (interior) {
        // The narrower of the first two outlines is taken as the inner one, and its inside is the
        // painted area.
        const CwPoly* narrow = &outline[0];
        if (outline.size() > 1) {
            const Rect b0 = outline[0].GetBounds();
            const Rect b1 = outline[1].GetBounds();
            if (b1.right - b1.left < b0.right - b0.left)
                narrow = &outline[1];
        }
        if (narrow->IsInside(p.x, p.y))
            return true;
    }
    // Minus one marks that no edge was close enough to be measured, which the final test turns
    // into a miss.
    double best = -1;
    for (const CwPoly& poly : outline) {
        const std::size_t count = poly.points.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Point& a = poly.points[i];
            const Point& b = poly.points[(i + 1) % count];
            if (!InBox(SegmentBox(a, b), p, r))
                continue;
            const double d = qk::DistToLineSegment2D(p, a, b);
            best = best < 0 ? d : std::min(best, d);
        }
    }
    return best >= 0 && best < r;
}

// ---- mirroring and transforms ----

void SplineCurve::Flip(FlipType type, const Point& c, bool depth)
{
    // The undo state has to be saved before the points move.
    SaveSplineForUndo();
    ModifiedBounds();
    // Mirroring about c keeps the distance to it: with c.x = 10, an x of 7 becomes 13. Depth is
    // mirrored separately, and only on request.
    for (Point& p : m_points) {
        if (type == FlipType(0))
            p.x = 2 * c.x - p.x;
        else
            p.y = 2 * c.y - p.y;
        if (depth)
            p.z = 2 * c.z - p.z;
    }
    FlipHead();
    ZVSpline::Flip(type, c, depth);
    Invalidate();
}

namespace {

// Takes the bonds from before and after the change, because a bond that lost its ring mark needs
// its hydrogens counted anew just as one that gained it does.
void UpdateRingBonds(const std::set<ZVBond*>& before, const std::set<ZVBond*>& after)
{
    for (const std::set<ZVBond*>* set : {&before, &after})
        for (ZVBond* bond : *set) {
            bond->ChemistryChanged();
            for (ZVAtom* atom : {bond->GetAtom1(), bond->GetAtom2()})
                if (atom)
                    atom->AdjustHydrogensInLabel(nullptr, 0, nullptr);
        }
}

}  // namespace

void SplineCurve::Transform(const qk::MatrixTemplate2D<double>& m)
{
    Page* page = GetPage();
    // The ring bookkeeping runs only when this curve is the single lassoed item; otherwise the
    // aromatic sets are neither gathered nor compared.
    const bool alone = page && IsAnythingLassoed() && page->LassoedOnly().GetNumItemsLassoed() == 1;
    std::set<ZVBond*> aromaticBefore;
    if (alone)
        aromaticBefore = FindAromaticBonds(page->PageWideAllObjects(), true, nullptr);
    // Must be gathered before the points move, since it is compared with the crossings found
    // afterwards.
    std::set<ZVBond*> crossedBefore;
    if (IsMassFragmentation() && page)
        crossedBefore = FindCrossedBonds(page->PageWideAllObjects());
    ZVSpline::Transform(m);
    SaveSplineForUndo();
    // The translation is in e and f, and z stays as it was. With a = d = 0, b = 1, c = -1 and no
    // translation, (1, 0) goes to (0, 1).
    for (Point& p : m_points)
        p = Point(m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f, p.z);
    Invalidate();
    Validate();
    if (IsMassFragmentation() && page) {
        const std::set<ZVBond*> crossed = FindCrossedBonds(page->PageWideAllObjects());
        if (crossed != crossedBefore)
            for (ZVBond* bond : crossedBefore)
                bond->Invalidate();
        // The line joins the fragment of a bond it now crosses. With several bonds the first in
        // the set decides, and the set is ordered by pointer.
        if (!crossed.empty())
            SetGroupWithUndo((*crossed.begin())->GetFragment());
        if (ZVFragment* fragment = GetFragment()) {
            fragment->Invalidate();
            fragment->InvalidateFragmentationAnalyzer();
        }
    }
    if (alone) {
        const std::set<ZVBond*> aromatic = FindAromaticBonds(page->PageWideAllObjects(), true, nullptr);
        if (aromatic != aromaticBefore) {
            UpdateRingBonds(aromaticBefore, aromatic);
            // Leaving a ring takes the curve out of its group only if it had marked bonds before
            // and still shares their group, so a group it has for another reason is kept.
            if (aromatic.empty() && !IsMassFragmentation() && !aromaticBefore.empty() &&
                GetOwnGroup() == (*aromaticBefore.begin())->GetOwnGroup())
                SetGroupWithUndo(nullptr);
        }
    }
    ChemistryChanged();
}

void SplineCurve::Transform(const qk::MatrixTemplate3D<double>& m)
{
    ZVSpline::Transform(m);
    Page* page = GetPage();
    const bool alone = page && IsAnythingLassoed() && page->LassoedOnly().GetNumItemsLassoed() == 1;
    std::set<ZVBond*> aromaticBefore;
    if (alone)
        aromaticBefore = FindAromaticBonds(page->PageWideAllObjects(), true, nullptr);
    TransformTags(m);
    SaveSplineForUndo();
    for (Point& p : m_points)
        p = m * p;
    Invalidate();
    if (alone) {
        const std::set<ZVBond*> aromatic = FindAromaticBonds(page->PageWideAllObjects(), true, nullptr);
        if (aromatic != aromaticBefore)
            UpdateRingBonds(aromaticBefore, aromatic);
        // Unlike the two-dimensional case, no earlier ring mark is asked for here: a lone curve
        // that marks no bond loses its group.
        if (aromatic.empty() && !IsMassFragmentation())
            SetGroup(nullptr);
    }
    ChemistryChanged();
}

// ---- outline builders ----

void SplineCurve::ComputeOval(const Point& c, const Point& end, double ratio)
{
    // a is the half axis towards end and b the perpendicular one, scaled by ratio. The outline
    // runs through -b, a, b and -a; m_closed is left to the caller.
    Point a(end.x - c.x, end.y - c.y, 0);
    Point b(ratio * a.y, -ratio * a.x, 0);
    // For a circle the axes are turned upright, so the anchors fall on the horizontal and vertical
    // through c wherever end lies. ComputeArc builds on these positions.
    if (ratio == 1) {
        const double r = std::hypot(a.x, a.y);
        const double sigma = a.y < 0 ? -1 : 1;
        a = Point(0, sigma * r, 0);
        b = Point(sigma * r, 0, 0);
    }
    const auto at = [&c](double x, double y) { return Point(c.x + x, c.y + y, c.z); };
    const double k = kKappa;
    m_points = {at(-b.x - k * a.x, -b.y - k * a.y), at(-b.x, -b.y), at(-b.x + k * a.x, -b.y + k * a.y),
                at(a.x - k * b.x, a.y - k * b.y),   at(a.x, a.y),   at(a.x + k * b.x, a.y + k * b.y),
                at(b.x + k * a.x, b.y + k * a.y),   at(b.x, b.y),   at(b.x - k * a.x, b.y - k * a.y),
                at(-a.x + k * b.x, -a.y + k * b.y), at(-a.x, -a.y), at(-a.x - k * b.x, -a.y - k * b.y)};
    Invalidate();
}

void SplineCurve::ComputeArc(const Point& c, const Point& point, double start, double sweep)
{
    // Starts from a full circle, cuts or extends it to the needed number of quarters, reshapes the
    // last piece and then turns the whole. Angles are in degrees. Centre (0,0), point (10,0),
    // start 0 and sweep 90 give a curve from (10,0) to (0,-10).
    ComputeOval(c, point, 1);
    const double r = std::hypot(point.x - c.x, point.y - c.y);
    double span = sweep;
    double turn = start + sweep;
    // A negative sweep covers the same span from the other side, so only the final turn differs.
    if (sweep < 0) {
        span = -sweep;
        turn = start;
    }
    // More than a full turn keeps the whole circle from ComputeOval, without rotation.
    const double s = span * kSplinePi / 180;
    if (s > 2 * kSplinePi)
        return;
    // One piece per started quarter: 6 points up to 90 degrees, 9 up to 180, the 12 of the circle
    // up to 270, and 15 beyond. The three zeros added there are placeholders that the code below
    // overwrites.
    if (s <= kSplinePi / 2)
        m_points.resize(6);
    else if (s <= kSplinePi)
        m_points.resize(9);
    else if (s > 3 * kSplinePi / 2)
        m_points.insert(m_points.end(), 3, Point(0, 0, 0));
    // The angle of the last piece. An exact multiple of a quarter leaves a full quarter, not zero:
    // 200 degrees gives 20, 180 gives 90.
    double phi = s;
    while (phi > kSplinePi / 2)
        phi -= kSplinePi / 2;
    // Close to a third of the last piece's arc length; for a quarter of radius 100 about 52.9.
    const double handle = r * std::abs(std::sin(phi) - 12 * std::sin(phi / 2) + 32 * std::sin(phi / 4)) / 9;
    const std::size_t n = m_points.size();
    // q is the anchor before the last one. Its outgoing handle still has the length for a full
    // quarter and is replaced along the tangent, at right angles to the radius.
    const Point q = m_points[n - 5];
    const double psi = std::atan2(q.y - c.y, q.x - c.x) - kSplinePi / 2;
    m_points[n - 4] = Point(q.x + handle * std::cos(psi), q.y + handle * std::sin(psi), q.z);
    const Point e(c.x - r * std::cos(s), c.y + r * std::sin(s), c.z);
    const double alpha = s - kSplinePi / 2;
    m_points[n - 2] = e;
    m_points[n - 3] = Point(e.x - handle * std::cos(alpha), e.y + handle * std::sin(alpha), c.z);
    m_points[n - 1] = Point(e.x + handle * std::cos(alpha), e.y - handle * std::sin(alpha), c.z);
    // Before this turn the arc begins at the left of the circle; the turn brings it to the
    // requested angle.
    const double theta = (turn + 90) * kSplinePi / 180;
    const double cs = std::cos(theta);
    const double sn = std::sin(theta);
    for (Point& p : m_points) {
        const double x = p.x - c.x;
        const double y = p.y - c.y;
        p.x = c.x + x * cs - y * sn;
        p.y = c.y + x * sn + y * cs;
    }
    Invalidate();
}

void SplineCurve::ComputeArc3D(const Point& c, const Point& p1, const Point& p2, bool reflex)
{
    const Point u = p1 - c;
    const Point v = p2 - c;
    double theta = qk::GetAngle3D(u, v);
    if (reflex)
        theta = 2 * kSplinePi - theta;
    // The normal of the arc's plane. The matrix moves c to the origin and turns this normal onto
    // the z axis, so that the flat ComputeArc can do the work.
    const Point n = qk::Cross(u, v);
    Matrix3D m;
    m.m[3][0] = -c.x;
    m.m[3][1] = -c.y;
    m.m[3][2] = -c.z;
    if (Length3D(n) < 1e-10) {
        const double alpha = std::atan2(u.z, u.x);
        m *= Rows(std::cos(alpha), -std::sin(alpha), 0, std::sin(alpha), std::cos(alpha), 0, 0, 0, 1);
    } else {
        const double beta = std::atan2(n.y, n.z);
        m *= Rows(1, 0, 0, 0, std::cos(beta), std::sin(beta), 0, -std::sin(beta), std::cos(beta));
        // The matrix already contains the shift by c, so c is added to the normal first and
        // cancels out.
        const Point turned = m * (c + n);
        const double gamma = std::atan2(turned.x, turned.z);
        m *= Rows(std::cos(gamma), 0, std::sin(gamma), 0, 1, 0, -std::sin(gamma), 0, std::cos(gamma));
    }
    const Point cc = m * c;
    const Point q1 = m * p1;
    const double rho = std::atan2(q1.y - cc.y, q1.x - cc.x);
    // ComputeArc measures its angles a quarter turn away from atan2, hence the 90. As c now lies
    // at the origin, the length of q1 is the radius.
    ComputeArc(cc, Point(cc.x + Length3D(q1), cc.y, cc.z), rho * 180 / kSplinePi + 90,
               std::abs(theta) * 180 / kSplinePi);
    const Matrix3D back = m.GetInverseMatrix();
    for (Point& p : m_points)
        p = back * p;
    Invalidate();
}

void SplineCurve::ComputeRRect(const Rect& rect, double radius)
{
    const double left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    // Each radius is capped at half its side, so corners cannot overlap. A 100 by 40 box with
    // radius 30 gets corners 30 wide and 20 high.
    const double m = std::min((bottom - top) / 2, radius);
    const double p = kKappa * m;
    const double m2 = std::min((right - left) / 2, radius);
    const double q = kKappa * m2;
    const bool tall = radius <= (bottom - top) / 2;
    const bool wide = radius <= (right - left) / 2;
    // Points are appended, so m_points should be empty on entry; nothing here clears it.
    std::vector<Point>& o = m_points;
    const auto put = [&o](double x, double y) { o.push_back(Point(x, y, 0)); };
    put(left, bottom - m + p);
    put(left, bottom - m);
    // A straight side needs an anchor at both ends, with handles on the anchors so that the cubic
    // is a line. Where the corners meet, one anchor serves both. This gives 24 points with all
    // sides, 18 when one pair is missing and 12 when both are.
    if (tall) {
        put(left, bottom - m);
        put(left, top + m);
        put(left, top + m);
    }
    put(left, top + m - p);
    put(left + m2 - q, top);
    put(left + m2, top);
    if (wide) {
        put(left + m2, top);
        put(right - m2, top);
        put(right - m2, top);
    }
    put(right - m2 + q, top);
    put(right, top + m - p);
    put(right, top + m);
    if (tall) {
        put(right, top + m);
        put(right, bottom - m);
        put(right, bottom - m);
    }
    put(right, bottom - m + p);
    put(right - m2 + q, bottom);
    if (wide) {
        put(right - m2, bottom);
        put(right - m2, bottom);
        put(left + m2, bottom);
    }
    put(left + m2, bottom);
    put(left + m2 - q, bottom);
    Invalidate();
}

// ---- chemical readings ----

std::set<ZVBond*> SplineCurve::FindCrossedBonds(const ZvSelection& selection) const
{
    if (m_drawn.empty())
        CompSplinePts();
    std::set<ZVBond*> crossed;
    if (m_drawn.size() < 2)
        return crossed;
    for (ZVBond* bond : selection.RefreshCachedBonds()) {
        const ZVAtom* a = bond ? bond->GetAtom1() : nullptr;
        const ZVAtom* b = bond ? bond->GetAtom2() : nullptr;
        if (!a || !b)
            continue;
        // Tests the polyline edge by edge against the line between the atoms, without the closing
        // edge of a closed curve. One crossing is enough.
        for (std::size_t i = 0; i + 1 < m_drawn.size(); ++i)
            if (CrossCheckPoints(m_drawn[i], m_drawn[i + 1], a->GetPos(), b->GetPos(), 0)) {
                crossed.insert(bond);
                break;
            }
    }
    return crossed;
}

std::set<ZVBond*> SplineCurve::FindAromaticBonds(const ZvSelection& selection, bool setGroup,
                                                 std::map<ZVBond*, ZVObject*>* owner) const
{
    std::set<ZVBond*> found;
    // Only a plain single line can mark a ring: a fill, a shade, doubling, a fragmentation line or
    // a head on an open end rules it out.
    if (m_filled || m_shaded || IsDoubled() || IsMassFragmentation() ||
        (!m_closed && (DrawsHead(m_headAtStart) || DrawsHead(m_headAtEnd))))
        return found;
    Validate();
    Rect box = GetBounds();
    // A cheap first selection by bond position; the exact test follows further down.
    Grow(box, 2 * selection.FindMedianBond());
    const CwPoly ring(m_drawn, GetScale());
    for (ZVBond* bond : selection.RefreshCachedBonds()) {
        if (!bond || bond->IsDeleted() || bond->GetIntegralGroup() != GetIntegralGroup())
            continue;
        if (!InBox(box, bond->GetPos(), 0))
            continue;
        const ZVAtom* a1 = bond->GetAtom1();
        const ZVAtom* a2 = bond->GetAtom2();
        if (!a1 || !a2)
            continue;
        const Point p1 = a1->GetPos();
        const Point p2 = a2->GetPos();
        // A closed mark has to lie within the ring of bonds, so a bond with an atom inside the
        // curve is not part of that ring.
        if (m_closed && (ring.IsInside(p1.x, p1.y) || ring.IsInside(p2.x, p2.y)))
            continue;
        if (p1 == p2)
            continue;
        const double beta = Length2D(a1->CharPoint(bond), a2->CharPoint(bond));
        const double lambda = bond->GetDrawSetting(kBondLength).AsDouble();
        // The largest distance among this bond and its neighbours applies. Other bonds joining the
        // same two atoms are left out.
        double reach = bond->GetPropAromaticityDistance();
        for (const ZVAtom* atom : {a1, a2})
            for (const ZVBond* other : atom->GetBonds()) {
                if (!other || other == bond)
                    continue;
                const bool same = (other->GetAtom1() == a1 && other->GetAtom2() == a2) ||
                    (other->GetAtom1() == a2 && other->GetAtom2() == a1);
                if (!same)
                    reach = std::max(reach, other->GetPropAromaticityDistance());
            }
        double w1 = 0;
        double w2 = 0;
        bond->GetLogicalWidths(w1, w2);
        const Point mid((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, 0);
        // With widths of 1 and 1 and a reach of 6, a vertex must come within 13 of the bond's
        // middle.
        const double radius = 0.5 * (w1 + w2) + 2 * reach;
        // The vertex must also be no farther from the middle than from either atom, so that a
        // curve passing an end of the bond does not mark it. Bonds whose visible part is under a
        // fifth of the set length are spared this condition.
        const bool hit = std::any_of(m_drawn.begin(), m_drawn.end(), [&](const Point& p) {
            const double d = Square2D(mid, p);
            return d < radius * radius && (beta < lambda / 5 || (d <= Square2D(p1, p) && d <= Square2D(p2, p)));
        });
        if (hit) {
            found.insert(bond);
            if (owner)
                (*owner)[bond] = const_cast<SplineCurve*>(this);
        }
    }
    // Although the method is const, setGroup changes the curve's group, so callers that only want
    // the bonds should pass false.
    if (setGroup && !found.empty())
        const_cast<SplineCurve*>(this)->SetGroup(RingMarkOwner(found, GetOwnGroup()));
    return found;
}

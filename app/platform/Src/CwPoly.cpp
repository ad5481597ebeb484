/*
 * Polygon geometry and its drawing: hit tests, resizing, boolean operations, parallel offsets and
 * a shaded fill. Most resizing goes through Map, which stretches the points from one rectangle to
 * another; Inflate, Deflate and the steps of Fade build on it. PolyBoolean turns both polygons
 * into linked nodes, splits the links at crossings, excludes nodes by mode and traces what is left
 * into contours. Fade asks FindFadePoint for the shift and inset of its steps, then paints
 * shrinking copies over each other, and finally sets the foreground colour again.
 */
#include "CwPoly.h"

#include "CwPortBase.h"
#include "PortGuards.h"

#include "qkGeometry.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Point = CwPoly::Point;

bool Finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Ignores z, unlike the == on points used elsewhere here.
bool SameXY(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }

// A working node of the boolean operations.
class PolyNode {
public:
    // Each inside value must stay one above its outside value, because AddRing adds 1 to classify
    // a point.
    enum Kind : std::int32_t {
        kFirstOutside = 0,
        kFirstInside = 1,
        kSecondOutside = 2,
        kSecondInside = 3,
        kIntersection = 4,
    };
    PolyNode(std::int32_t kind, const Point& position)
        : kind(kind)
        , position(position)
    {
    }
    virtual ~PolyNode() = default;

    std::int32_t kind;
    Point position;
    // Outgoing edges, as pointers that own nothing. The NodeList owns the nodes through
    // unique_ptr, so these stay valid while that vector grows.
    std::vector<PolyNode*> links;
    // Set first for nodes the mode leaves out, and later for nodes already traced.
    bool excluded = false;
};

using NodeList = std::vector<std::unique_ptr<PolyNode>>;

// Appends one node per point, classed by whether it lies inside the other polygon, and links them
// in order. The closing link is added if the last point differs from the first; a ring that
// repeats its first point is closed already, and a single point gets no link.
void AddRing(NodeList& list, const std::vector<Point>& points, const CwPoly& other, std::int32_t outside)
{
    const std::size_t first = list.size();
    for (const Point& p : points)
        list.push_back(std::make_unique<PolyNode>(other.IsInside(p.x, p.y) ? outside + 1 : outside, p));
    for (std::size_t i = first; i + 1 < list.size(); ++i)
        list[i]->links.push_back(list[i + 1].get());
    if (list.size() > first + 1 && !(list.back()->position == list[first]->position))
        list.back()->links.push_back(list[first].get());
}

// Crossings lie on both polygons, so they count for the first as well.
bool IsFirstSide(const PolyNode& n)
{
    return n.kind == PolyNode::kFirstOutside || n.kind == PolyNode::kFirstInside || n.kind == PolyNode::kIntersection;
}

}  // namespace

CwPoly::Rect CwPoly::GetBounds() const
{
    // No points give a default rectangle, which also avoids reading points[0].
    if (points.empty())
        return {};
    Rect r(points[0].y, points[0].x, points[0].y, points[0].x);
    for (const Point& p : points) {
        r.top = std::min(r.top, p.y);
        r.left = std::min(r.left, p.x);
        r.bottom = std::max(r.bottom, p.y);
        r.right = std::max(r.right, p.x);
    }
    return r;
}

// Stretches linearly: x = 5 in a range 0 to 10 mapped to 100 to 200 becomes 100 / 10 * 5 + 100 =
// 150. A source side under 1 is taken as 1, so a flat polygon doesn't divide by zero, but a very
// thin one won't fill the target.
void CwPoly::Map(const Rect& from, const Rect& to)
{
    const double width = std::max(from.right - from.left, 1.0);
    const double height = std::max(from.bottom - from.top, 1.0);
    for (Point& p : points) {
        p.x = (to.right - to.left) / width * (p.x - from.left) + to.left;
        p.y = (to.bottom - to.top) / height * (p.y - from.top) + to.top;
    }
}

// The amounts are multiplied by the scale if there is one: with a scale of 2, a dx of 3 moves the
// left and right sides out by 6 each. Deflate takes its amounts unscaled.
void CwPoly::Inflate(std::int32_t dx, std::int32_t dy)
{
    const double perPixel = scale ? scale->scale : 1;
    const double h = dx * perPixel;
    const double v = dy * perPixel;
    const Rect bounds = GetBounds();
    Map(bounds, Rect(bounds.top - v, bounds.left - h, bounds.bottom + v, bounds.right + h));
}

void CwPoly::Deflate(long h, long v)
{
    const Rect bounds = GetBounds();
    const double dh = static_cast<double>(h);
    const double dv = static_cast<double>(v);
    Map(bounds, Rect(bounds.top + dv, bounds.left + dh, bounds.bottom - dv, bounds.right - dh));
}

// Counts the edges crossed by a horizontal ray to the right; an odd count means inside. In a
// square from 0 to 10, the point (5, 5) passes the edge at x = 10 alone, so it is inside. The edge
// from the last point to the first is included, so the ring need not be closed.
bool CwPoly::IsInside(double x, double y) const
{
    bool inside = false;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point& c = points[i];
        const Point& p = points[(i + n - 1) % n];
        // Half-open ranges count a corner shared by two edges once for a ray passing through it.
        // Horizontal edges never match, which keeps the division below from meeting zero.
        if ((y >= c.y && y < p.y) || (y >= p.y && y < c.y)) {
            const double xi = (p.x - c.x) * (y - c.y) / (p.y - c.y) + c.x;
            // A point this close to a crossed edge counts as outside.
            if (std::fabs(x - xi) < 1e-5)
                return false;
            if (xi > x)
                inside = !inside;
        }
    }
    return inside;
}

// The answer rests on the four corners alone.
bool CwPoly::IsInside(const Rect& r) const
{
    return IsInside(r.left, r.top) && IsInside(r.right, r.top) && IsInside(r.left, r.bottom) &&
        IsInside(r.right, r.bottom);
}

std::vector<CwPoly::Contour> CwPoly::operator^(const CwPoly& other) const
{
    std::vector<Contour> result;
    PolyBoolean(*this, other, kDifference, result);
    return result;
}

// Appends contours to result, which keeps what it held before. A point that is not finite in
// either polygon ends the call with nothing added.
void PolyBoolean(const CwPoly& a, const CwPoly& b, CwPoly::BoolMode mode, std::vector<CwPoly::Contour>& result)
{
    if (!std::all_of(a.points.begin(), a.points.end(), Finite) ||
        !std::all_of(b.points.begin(), b.points.end(), Finite))
        return;
    NodeList list;
    AddRing(list, a.points, b, PolyNode::kFirstOutside);
    std::vector<Point> second = b.points;
    // Links are followed in one direction only, so a difference needs the second ring reversed for
    // its inner part to lead back to the first outline.
    if (mode == CwPoly::kDifference)
        std::reverse(second.begin(), second.end());
    AddRing(list, second, a, PolyNode::kSecondOutside);

    // Intersections of every edge of the second polygon (and every new edge) with the first's.
    // Each new node splits two edges; the number of splits is bounded so that degenerate input
    // (edges touching along their length, points repeated) always ends.
    const std::size_t edges = list.size() + 1;
    // Two rings of 4 points give edges = 9 and a budget of 4 * 81 + 64 = 388 splits.
    std::size_t budget = 4 * edges * edges + 64;
    // Indexed on purpose: crossings are appended during the loop and must be visited too, and
    // their growth would invalidate iterators.
    for (std::size_t ni = 0; ni < list.size(); ++ni) {
        PolyNode* n = list[ni].get();
        if (n->kind != PolyNode::kSecondOutside && n->kind != PolyNode::kSecondInside &&
            n->kind != PolyNode::kIntersection)
            continue;
        for (std::size_t li = 0; li < n->links.size(); ++li) {
            bool retry = true;
            while (retry && budget > 0) {
                retry = false;
                PolyNode* l = n->links[li];
                for (std::size_t mi = 0; mi < list.size() && !retry; ++mi) {
                    PolyNode* m = list[mi].get();
                    if (!IsFirstSide(*m))
                        continue;
                    for (std::size_t ki = 0; ki < m->links.size(); ++ki) {
                        PolyNode* k = m->links[ki];
                        Point p;
                        if (!qk::FindIntersection2D(n->position, l->position, m->position, k->position, &p))
                            continue;
                        const bool anyCrossing = n->kind == PolyNode::kIntersection ||
                            l->kind == PolyNode::kIntersection || m->kind == PolyNode::kIntersection ||
                            k->kind == PolyNode::kIntersection;
                        // Original points are compared without tolerance; a computed crossing
                        // carries rounding error, so edges that touch one get a small margin.
                        const double t = anyCrossing ? 0.0001 : 0;
                        // A crossing at the end of an edge adds no node, or the same spot would be
                        // split again and again. The start of the second polygon's edge is the
                        // exception while it is classed outside: IsInside can report a point on
                        // the outline as outside, and it still needs a crossing node there.
                        if (Near(p, l->position, t) || Near(p, k->position, t) || Near(p, m->position, t) ||
                            (n->kind != PolyNode::kSecondOutside && Near(p, n->position, t)))
                            continue;
                        auto x = std::make_unique<PolyNode>(PolyNode::kIntersection, p);
                        // The second polygon's continuation goes first, and the trace takes the
                        // first open link, so at a crossing it tries to change over to that
                        // polygon.
                        x->links = {l, k};
                        n->links[li] = x.get();
                        m->links[ki] = x.get();
                        list.push_back(std::move(x));
                        --budget;
                        retry = true;  // the shortened edge n -> x, from the start of the list
                        break;
                    }
                }
            }
        }
    }

    // Intersection keeps the inside points, union the outside ones, and difference the first's
    // outside points with the second's inside ones. Crossings are never dropped here.
    for (const auto& node : list) {
        const std::int32_t k = node->kind;
        switch (mode) {
        case CwPoly::kIntersection:
            node->excluded = k == PolyNode::kFirstOutside || k == PolyNode::kSecondOutside;
            break;
        case CwPoly::kUnion:
            node->excluded = k == PolyNode::kFirstInside || k == PolyNode::kSecondInside;
            break;
        default:
            node->excluded = k == PolyNode::kFirstInside || k == PolyNode::kSecondOutside;
            break;
        }
    }

    if (mode != CwPoly::kIntersection) {
        // Edges that run inside the other polygon (both sides inside) are cut out.
        const std::size_t count = list.size();
        for (std::size_t ni = 0; ni < count; ++ni) {
            PolyNode* n = list[ni].get();
            if (n->excluded)
                continue;
            for (PolyNode*& link : n->links) {
                PolyNode* l = link;
                if (l->excluded)
                    continue;
                double dx = n->position.x - l->position.x;
                double dy = n->position.y - l->position.y;
                // Shortens the edge's direction until neither part exceeds 1, so that the two
                // probe points stay near the edge: a length of 25 goes to 2.5 and then 0.25.
                while (std::max(std::fabs(dx), std::fabs(dy)) > 1) {
                    dx /= 10;
                    dy /= 10;
                }
                const Point mid((n->position.x + l->position.x) / 2, (n->position.y + l->position.y) / 2,
                                (n->position.z + l->position.z) / 2);
                // Swapping dx and dy and negating one gives a step at right angles, one probe on
                // each side of the middle.
                const double p1x = mid.x + dy, p1y = mid.y - dx;
                const double p2x = mid.x - dy, p2y = mid.y + dx;
                const bool inB = b.IsInside(p1x, p1y) && b.IsInside(p2x, p2y);
                const bool inA = a.IsInside(p1x, p1y) && a.IsInside(p2x, p2y);
                if (inB || (mode == CwPoly::kUnion && inA)) {
                    auto cut = std::make_unique<PolyNode>(PolyNode::kIntersection, mid);
                    // An excluded node in the middle of the edge makes the trace stop before it
                    // crosses to the far end.
                    cut->links = {l};
                    cut->excluded = true;
                    link = cut.get();
                    list.push_back(std::move(cut));
                }
            }
        }
    }

    // Follows open links from each remaining node, marking nodes as they are reached. For squares
    // a from (0, 0) to (10, 10) and b from (5, 5) to (15, 15), both listed in the same direction,
    // the difference runs (0, 0), (10, 0), (10, 5), (5, 5), (5, 10), (0, 10) and back to (0, 0).
    for (const auto& start : list) {
        if (start->excluded)
            continue;
        CwPoly::Contour contour{start->position};
        PolyNode* at = start.get();
        for (;;) {
            PolyNode* next = nullptr;
            for (PolyNode* l : at->links)
                if (!l->excluded) {
                    next = l;
                    break;
                }
            if (!next)
                break;
            contour.push_back(next->position);
            // The start itself is not marked until the walk returns to it, which is how a closed
            // contour ends with its first point repeated.
            next->excluded = true;
            at = next;
        }
        // A lone point with nowhere to go is no contour.
        if (contour.size() >= 2)
            result.push_back(std::move(contour));
    }
}

// Turns the direction from p to q by a right angle and scales it to length d: (0, 0) to (10, 0)
// with d = 2 gives (0, -2). Points that coincide in x and y give a zero vector instead of a
// division by zero.
Point CwPoly::GetNormal(const Point& p, const Point& q, double d)
{
    Point n(q.y - p.y, -(q.x - p.x), q.z - p.z);
    const double length = qk::Distance2D(qk::PointTemplate2D<double>(n.x, n.y), qk::PointTemplate2D<double>(0, 0));
    if (!(length > 0))
        return Point();
    return n * (d / length);
}

// Builds two outlines, one at distance d on each side of the path, and returns them as a pair.
// Fewer than two distinct points or a d that is not finite gives an empty list.
std::vector<CwPoly> CwPoly::Outset(double d) const
{
    // Repeated points have no direction: they are skipped before offsetting.
    std::vector<Point> p;
    for (const Point& point : points)
        if (Finite(point) && (p.empty() || !SameXY(point, p.back())))
            p.push_back(point);
    const std::size_t n = p.size();
    if (n < 2 || !std::isfinite(d))
        return {};
    CwPoly left({}, scale);
    CwPoly right({}, scale);
    const auto add = [&](const Point& l, const Point& r) {
        // Points are added in pairs or not at all, so both sides stay in step.
        if (Finite(l) && Finite(r)) {
            left.points.push_back(l);
            right.points.push_back(r);
        }
    };
    Point normal = GetNormal(p[0], p[1], d);
    add(p[0] + normal, p[0] - normal);
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const Point na = GetNormal(p[k - 1], p[k], d);
        const Point nb = GetNormal(p[k], p[k + 1], d);
        // On a straight run the offset lines coincide and have no single crossing; the point can
        // go without changing the shape.
        if (na == nb)
            continue;
        Point x;  // stays (0, 0, 0) for parallel lines, which counts as no crossing
        qk::FindIntersection2D(p[k - 1] + na, p[k] + na, p[k] + nb, p[k + 1] + nb, &x);
        if (x == Point())
            continue;
        // The other side is the crossing mirrored through the corner: with (12, -2) at corner (10,
        // 0), its partner is (8, 2).
        add(x, p[k] * 2.0 - x);
    }
    normal = GetNormal(p[n - 2], p[n - 1], d);
    add(p[n - 1] + normal, p[n - 1] - normal);
    // Closed input gives closed outlines, by repeating each side's first point where its ends
    // differ.
    if (p.front() == p.back()) {
        for (CwPoly* side : {&left, &right})
            if (!side->points.empty() && !(side->points.front() == side->points.back()))
                side->points.push_back(side->points.front());
    }
    return {left, right};
}

// Works out the shift (dx, dy) and the inset per step (sx, sy) for Fade. Fewer than two points,
// points that all coincide or bounds without width or height return false, and the outputs must
// then not be used.
bool CwPoly::FindFadePoint(double steps, double* dx, double* dy, double* sx, double* sy) const
{
    struct BondPosLen {
        double angle;
        double length;
    };
    if (points.size() < 2)
        return false;
    std::vector<Point> ring = points;
    // A repeated end point would count twice in the average and pull the centre towards it.
    if (ring.front() == ring.back())
        ring.erase(ring.begin());
    double cx = 0, cy = 0;
    for (const Point& q : ring) {
        cx += q.x;
        cy += q.y;
    }
    cx /= static_cast<double>(ring.size());
    cy /= static_cast<double>(ring.size());
    // The placeholder angle -10 lies below anything atan2 returns, so it stays first through the
    // sort until its slot is filled with a real entry.
    std::vector<BondPosLen> list{{-10, 0}};
    double farthest = -1;
    double phi = 0;
    for (const Point& q : ring) {
        if (q.x == cx && q.y == cy)
            continue;
        const double length = std::hypot(q.x - cx, q.y - cy);
        const double angle = std::atan2(q.y - cy, q.x - cx);
        list.push_back({angle, length});
        if (length > farthest) {
            farthest = length;
            phi = angle;
        }
    }
    if (list.size() == 1)
        return false;
    std::sort(list.begin(), list.end(), [](const BondPosLen& a, const BondPosLen& b) { return a.angle < b.angle; });
    // The last angle less a full turn and the first plus one close the circle, so any direction
    // lies between two entries: angles -3, 0 and 2 become -4.28, -3, 0, 2 and 3.28.
    list.front() = BondPosLen{list.back().angle - 2 * M_PI, list.back().length};
    list.push_back(BondPosLen{list[1].angle + 2 * M_PI, list[1].length});

    const Rect bounds = GetBounds();
    const double w = bounds.right - bounds.left;
    const double h = bounds.bottom - bounds.top;
    if (!(std::fabs(w) > 1e-10) || !(std::fabs(h) > 1e-10))
        return false;
    // Width and height are positive here, so theta points to the upper left of the bounds. The
    // mean of the two corner distances around it sets the shift: a 10 x 10 square has 7.07 for all
    // corners and gets dx = dy = 3.54.
    const double theta = std::atan2(-h, -w);
    double mean = 0;
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i].angle <= theta && theta <= list[i + 1].angle) {
            mean = (list[i].length + list[i + 1].length) / 2;
            break;
        }
    *dx = -mean * std::cos(theta) / std::sqrt(2.0);
    *dy = -mean * std::sin(theta) / std::sqrt(2.0);
    // The direction of the farthest corner decides which side sets the step: mostly vertical uses
    // the width, otherwise the height. The other step follows from the proportions of the bounds.
    if (std::fabs(std::cos(phi)) < 1 / std::sqrt(2.0)) {
        const double s = std::sin(phi);
        if (s == 0)
            return false;
        double f = 0.875 / (s * s);
        // Keeps all steps together within 11/12 of half the width, so the copies never shrink past
        // the middle: w = 10 and 10 steps give 5 / 10 * 11 / 12 = 0.458, or 4.58 in total.
        if (f * steps > w / 2)
            f = (w / 2) / steps * 11 / 12;
        *sx = f;
        *sy = (h / w) * f;
    } else {
        const double c = std::cos(phi);
        double f = 0.875 / (c * c);
        if (f * steps > h / 2)
            f = (h / 2) / steps * 11 / 12;
        *sy = f;
        *sx = (w / h) * f;
    }
    return *sx > 0 && *sy > 0;
}

// Like Erase and Paint, does nothing without a port or with fewer than two points, and passes the
// points on without closing the ring.
void CwPoly::Frame(CwPortBase*& port) const
{
    if (port && points.size() > 1)
        port->FramePolygon(points);
}

void CwPoly::Erase(CwPortBase*& port) const
{
    if (port && points.size() > 1)
        port->ErasePolygon(points);
}

void CwPoly::Paint(CwPortBase*& port) const
{
    if (port && points.size() > 1)
        port->PaintPolygon(points);
}

// Does nothing on a port without colour. The port's own gradient is used where it has one;
// otherwise up to 32 shades are painted from the full polygon inwards.
void CwPoly::Fade(CwPortBase*& port, double depth) const
{
    if (!port || !port->IsColorPort())
        return;
    ClipRegionRestore whole(port);
    const ZVColor fore = port->GetForeColor();
    const ZVColor back = port->GetBackColor();
    const Rect bounds = GetBounds();
    CwPoly closed = *this;
    if (!closed.points.empty() && !(closed.points.front() == closed.points.back()))
        closed.points.push_back(closed.points.front());
    if (port->CanRenderPolygonGradient()) {
        port->RenderPolygonGradient(closed, depth);
    } else {
        CwPoly deflated = closed;
        deflated.Deflate(2, 2);
        const Rect inner = deflated.GetBounds();
        double ox = 0, oy = 0, ix = 0, iy = 0;
        // Polygons that the 2-unit deflation leaves flat, or that FindFadePoint refuses, are not
        // painted.
        if (std::fabs(inner.right - inner.left) > 1e-10 && std::fabs(inner.bottom - inner.top) > 1e-10 &&
            FindFadePoint(depth, &ox, &oy, &ix, &iy)) {
            ClipRegionRestore steps(port);
            port->SetClipPoly(deflated);
            port->PaintPolygon(closed.points);
            // Depths above 31 share 32 passes, and the offsets below are scaled by depth / n to
            // match. With n of 1 or less only the base coat is painted.
            const int n = depth > 31 ? 32 : static_cast<int>(depth);
            for (int i = 1; i < n; ++i) {
                const double t = 1 - static_cast<double>(i) / n;
                const auto mix = [t](std::uint16_t f, std::uint16_t b) {
                    // The square keeps the weight of the foreground falling fast: at t = 0.5 it is
                    // 0.25, so from 0 towards a background of 60000 the value is 45000.
                    return static_cast<std::uint16_t>(b + (double(f) - b) * t * t);
                };
                port->SetForeColor(
                    ZVColor(RGBColor{mix(fore.red, back.red), mix(fore.green, back.green), mix(fore.blue, back.blue)}));
                const double inY = i * iy * depth / n, inX = i * ix * depth / n;
                CwPoly step = closed;
                // Each copy is mapped from the original outline, not from the previous copy, so
                // rounding doesn't add up. Since t - 1 is negative, the shift goes up and left and
                // grows with each pass.
                step.Map(bounds,
                         Rect(bounds.top + inY + oy * (t - 1), bounds.left + inX + ox * (t - 1),
                              bounds.bottom - inY + oy * (t - 1), bounds.right - inX + ox * (t - 1)));
                port->PaintPolygon(step.points);
            }
        }
    }
    port->SetForeColor(fore);
}

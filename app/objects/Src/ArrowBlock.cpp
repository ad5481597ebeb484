// The outline of a block arrow: two shaft edges half the shaft spacing either side of the
// axis, joined to the barbs of the heads, as one fillable curve.

#include "ArrowObject.h"

#include "ArrowGeometry.h"

#include "ZVSpline.h"
#include "qkGeometry.h"

#include <cmath>

namespace {

using arrowgeom::Length3;
using arrowgeom::NearestOnLine;
using arrowgeom::PlaneDistance;

using Point = ZVObject::Point;

}  // namespace

// Rebuilds the cached outline in m_block, walking from the tail along one shaft edge to the head
// tip and back along the other. A straight arrow is passed as plain corners, a curved one as
// control points in threes.
void ZVArrowObject::CalcBlockArrowSplines() const
{
    const ArrowSettings& s = m_settings;
    const bool sized = s.headSize != 0;
    const bool heads = HasHeads();
    const auto full = [](ZVXArrowHeadPosition p, ZVXArrowHeadPosition half) {
        return p == kZVXArrowHeadPosition_Full || p == half;
    };
    const bool headTrue = sized && full(s.headPosition, kZVXArrowHeadPosition_HalfLeft);
    const bool headFalse = sized && full(s.headPosition, kZVXArrowHeadPosition_HalfRight);
    const bool curved = s.arcAngle != 0;
    // The tail's barb sides swap on an arc.
    const bool tailFalse =
        heads && full(s.tailPosition, curved ? kZVXArrowHeadPosition_HalfLeft : kZVXArrowHeadPosition_HalfRight);
    const bool tailTrue =
        heads && full(s.tailPosition, curved ? kZVXArrowHeadPosition_HalfRight : kZVXArrowHeadPosition_HalfLeft);
    // A spacing of 4 with a line width of 2 puts each edge 4 units from the axis.
    const double half = s.shaftSpacing * GetPropLineWid() / 2;
    const Point tail = GetTailPoint();
    std::vector<Point> points;
    if (!curved) {
        const Point d = tail - m_head;
        // An arrow shorter than one unit in the plane has no usable direction; m_block stays as it
        // was.
        if (std::hypot(d.x, d.y) < 1)
            return;
        Point u = d;
        if (Length3(u) > 1e-10)
            u = u * (1 / Length3(u));
        Point n(-u.y, u.x, 0);
        if (std::hypot(u.x, u.y) > 1e-10)
            n = n * (half / std::hypot(n.x, n.y));
        const Point bh = GetHeadBase();
        const Point bt = GetTailBase();
        Point i1;
        // Finds where the shaft edge meets the back of the head. With the tip at (0, 0), tail at
        // (100, 0), half = 5, base at (16, 0) and barb at (20, 10), the lines cross at (18, 5), so
        // dj1 is (18, 0).
        qk::FindIntersection2D(tail + n, tail + n + u, GetHeadBarb(true), bh, &i1);
        const Point dj1 = NearestOnLine(i1, m_head, bh) - m_head;
        Point i2;
        qk::FindIntersection2D(m_head + n, m_head + n + u, GetTailBarb(true), bt, &i2);
        const Point dj2 = NearestOnLine(i2, tail, bt) - tail;
        std::vector<Point> corners{tail};
        // The order of corners matters, since neighbours are joined: a barb comes before its shaft
        // corner when leaving the tail and after it when reaching the head.
        if (tailFalse) {
            corners.push_back(GetTailBarb(false));
            corners.push_back(tail + n + dj2);
        } else {
            corners.push_back(tail + n);
        }
        if (headTrue) {
            corners.push_back(m_head + n + dj1);
            corners.push_back(GetHeadBarb(true));
        } else {
            corners.push_back(m_head + n);
        }
        corners.push_back(m_head);
        if (headFalse) {
            corners.push_back(GetHeadBarb(false));
            corners.push_back(m_head - n + dj1);
        } else {
            corners.push_back(m_head - n);
        }
        if (tailTrue) {
            corners.push_back(tail - n + dj2);
            corners.push_back(GetTailBarb(true));
        } else {
            corners.push_back(tail - n);
        }
        // The outline is a cache and not an edit, so changing it must leave no undo record.
        const UndoDisabler quiet(DocumentOf(this));
        if (!m_block)
            m_block = NewArrowCurve(GetPage());
        m_block->SetControlPoints({});
        m_block->SetCorners(corners);
        return;
    }
    const UndoDisabler quiet(DocumentOf(this));
    // On an arc m_end is the centre, so u points outwards along the radius through the head base.
    Point u = GetHeadBase() - m_end;
    if (Length3(u) > 1e-10)
        u = u * (1 / Length3(u));
    // A positive angle puts the first edge on the inner side: with the base at radius 50 and half
    // = 5 it runs at 45 and the second at 55. A negative angle exchanges them.
    if (s.arcAngle > 0)
        u = u * -1;
    if (Length3(u) > 1e-10)
        u = u * (half / Length3(u));
    // With both handles lying on the anchor the curve turns sharply at this point.
    const auto corner = [&points](const Point& p) { points.insert(points.end(), 3, p); };
    // One edge from its first to its last anchor, or reversed, with sharp ends.
    const auto edge = [&points](const std::vector<Point>& c, bool forward) {
        // Points come as handle, anchor, handle, so the anchors sit at 1, 4 and so on. For six
        // points the forward copy is 1, 1, 2, 3, 4, 4: the outer handles are replaced by the
        // anchors and the triples stay complete.
        const std::size_t k = c.size() / 3;
        if (k == 0)
            return;
        const std::size_t first = 1;
        const std::size_t last = 3 * k - 2;
        if (forward) {
            points.push_back(c[first]);
            for (std::size_t i = first; i <= last; ++i)
                points.push_back(c[i]);
            points.push_back(c[last]);
        } else {
            points.push_back(c[last]);
            // The index is tested before it is lowered, so the count runs from last down to first
            // without an unsigned wrap.
            for (std::size_t i = last + 1; i-- > first;)
                points.push_back(c[i]);
            points.push_back(c[first]);
        }
    };
    corner(tail);
    if (tailFalse)
        corner(GetTailBarb(false));
    const Point bh = GetHeadBase();
    {
        const std::unique_ptr<ZVSpline> arc = GetArc(bh + u);
        const std::vector<Point>& c = arc->GetControlPoints();
        if (c.size() >= 3) {
            const Point barb = GetHeadBarb(true);
            // The arc may run either way. It is taken forward if its last anchor is the one nearer
            // the head barb, so this edge arrives at the head.
            edge(c, PlaneDistance(barb, c[c.size() - 2]) <= PlaneDistance(barb, c[1]));
        }
    }
    if (headTrue)
        corner(GetHeadBarb(true));
    corner(m_head);
    if (headFalse)
        corner(GetHeadBarb(false));
    {
        const std::unique_ptr<ZVSpline> arc = GetArc(bh - u);
        const std::vector<Point>& c = arc->GetControlPoints();
        if (c.size() >= 3) {
            const Point barb = GetHeadBarb(false);
            // The test is negated because this edge has to leave from the head.
            edge(c, !(PlaneDistance(barb, c[c.size() - 2]) <= PlaneDistance(barb, c[1])));
        }
    }
    if (tailTrue)
        corner(GetTailBarb(true));
    if (!m_block)
        m_block = NewArrowCurve(GetPage());
    m_block->SetControlPoints({});
    m_block->SetControlPoints(std::move(points));
}

/*
 * Decides whether two bond segments cross on the page, and has a new bond check itself against the
 * bonds near it. A counter lets callers hold such checks back; CrossCheckBond does not consult it
 * itself.
 */
#include "BondCrossings.h"

#include "Page.h"
#include "ZVBond.h"

#include <algorithm>
#include <cmath>

namespace {

int gDeferCrossCheck = 0;

using Point = qk::PointTemplate3D<double>;

bool Same(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

double DistanceToSegment(const Point& p, const Point& a, const Point& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool RangesApart(double a1, double a2, double b1, double b2, double tol)
{
    return std::min(a1, a2) > std::max(b1, b2) + tol || std::min(b1, b2) > std::max(a1, a2) + tol;
}

}  // namespace

// Segments sharing an end point, or having no length, do not cross.
bool CrossCheckPoints(const Point& p1, const Point& p2, const Point& p3, const Point& p4, double tol)
{
    if (Same(p3, p1) || Same(p4, p1) || Same(p3, p2) || Same(p4, p2) || Same(p1, p2) || Same(p3, p4))
        return false;
    if (RangesApart(p1.x, p2.x, p3.x, p4.x, tol) || RangesApart(p1.y, p2.y, p3.y, p4.y, tol))
        return false;
    double l = (p4.y - p3.y) * (p2.x - p1.x) - (p4.x - p3.x) * (p2.y - p1.y);
    // l is the cross product of the two directions; near zero they are parallel.
    if (tol * tol / 2 > std::fabs(l))
        return false;
    double o = (p4.y - p3.y) * (p3.x - p1.x) - (p4.x - p3.x) * (p3.y - p1.y);
    double r = (p2.y - p1.y) * (p3.x - p1.x) - (p2.x - p1.x) * (p3.y - p1.y);
    if (l < 0)
        l = -l, o = -o, r = -r;
    // o / l and r / l are the positions of the intersection along the segments, compared without
    // dividing. For (0,0)-(2,2) and (0,2)-(2,0), l is 8 and both others are 4: halfway.
    if (0 < o && o < l && 0 < r && r < l)
        return true;
    // Near misses count too, when an end lies within tol of the other segment.
    return DistanceToSegment(p1, p3, p4) < tol || DistanceToSegment(p2, p3, p4) < tol ||
        DistanceToSegment(p3, p1, p2) < tol || DistanceToSegment(p4, p1, p2) < tol;
}

void CrossCheckBond(ZVBond& bond)
{
    // A failure leaves the crossings recorded so far; the new bond stands either way.
    try {
        Page* page = bond.GetPage();
        if (!page)
            return;
        const std::unique_ptr<ZVObjectSet<ZVBond*>> near = page->BuildHitSet(&bond);
        if (!near)
            return;
        for (ZVBond* other : *near)
            bond.CrossCheck(other);
    } catch (...) {
        // See above: the crossings are marks of the drawing, never a reason to fail the edit.
    }
}

bool IsCrossCheckDeferred() { return gDeferCrossCheck > 0; }

// Steps add up, so deferrals can nest; each +1 needs its -1.
void DeferCrossCheck(int step) { gDeferCrossCheck += step; }

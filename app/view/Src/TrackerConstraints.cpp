// The live constraints of tracked points and the small geometry the trackers share, and the base
// of trackers that follow one object.

#include "ToolTrackersB.h"

#include "Document.h"
#include "Page.h"
#include "ZVObject.h"

#include <cmath>
#include <numbers>

namespace qk {

double Distance3D(const PointTemplate3D<double>& a, const PointTemplate3D<double>& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double dz = a.z - b.z;
    // Where only one axis differs, the difference is returned as it is, which spares it the
    // rounding and possible overflow of squaring.
    if (dx == 0 && dy == 0)
        return std::fabs(dz);
    if (dx == 0 && dz == 0)
        return std::fabs(dy);
    if (dy == 0 && dz == 0)
        return std::fabs(dx);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

PointTemplate3D<double> NearestPointOnLine2D(const PointTemplate3D<double>& p, const PointTemplate3D<double>& a,
                                             const PointTemplate3D<double>& b, bool beforeA, bool beyondB)
{
    // Coinciding ends give no direction. If the line may run past either end, the point itself is
    // returned, otherwise a.
    if (a.x == b.x && a.y == b.y && a.z == b.z)
        return beforeA || beyondB ? p : a;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    if (squared == 0)  // apart in depth only: every point of the plane projects on a
        return a;
    // t is 0 at a and 1 at b, and depth is interpolated with it. For a (0,0,0), b (10,0,4) and p
    // (5,3,0), t is 0.5 and the result (5,0,2). Beyond an end, the result stays at that end unless
    // its flag allows more.
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / squared;
    if (t < 0 && !beforeA)
        return a;
    if (t > 1 && !beyondB)
        return b;
    return {a.x + t * dx, a.y + t * dy, a.z + t * (b.z - a.z)};
}

bool IsEmptyRect(const RectTemplate<double>& r)
{
    // The absolute difference means that a reversed rectangle is not taken for an empty one.
    return std::fabs(r.right - r.left) <= 1e-10 || std::fabs(r.bottom - r.top) <= 1e-10;
}

bool PointInRectHalfOpen(const PointTemplate3D<double>& p, const RectTemplate<double>& r)
{
    return r.left <= p.x + 1e-10 && p.x < r.right + 1e-10 && r.top <= p.y + 1e-10 && p.y < r.bottom + 1e-10;
}

}  // namespace qk

// A null object is accepted: the page is then null too, and no list of still objects is set.
OneObjectTrackingHandler::OneObjectTrackingHandler(ZVObject* object, const Point& start, bool hideWarnings,
                                                   bool drawLasso)
    : TrackingHandler(object != nullptr ? object->GetPage() : nullptr, start, hideWarnings, drawLasso)
    , m_object(object)
{
    // The other lassoed objects stay where they are while this one moves.
    if (Page* page = GetPage()) {
        std::vector<ZVObject*> still;
        for (ZVObject* other : page->GetObjects())
            if (other != object && other->IsAnythingLassoed())
                still.push_back(other);
        SetNonMovingObjects(still);
    }
}

std::int16_t OneObjectTrackingHandler::FinishTracking()
{
    // An object deleted during the drag is left alone, but the page's lasso and the offscreen
    // image are still refreshed.
    if (m_object != nullptr && !m_object->IsDeleted())
        m_object->ModifiedBounds();
    if (Page* page = GetPage()) {
        if (Document* document = page->GetDocument())
            document->OffscreenInvalidate();
        page->ModifiedLasso();
    }
    return 0;
}

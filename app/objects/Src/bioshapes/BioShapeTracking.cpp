// Handle drags, creating drags and clicks of the biological tools.

#include "BioShapeTracking.h"

#include "BioShapes.h"

#include "CwPortBase.h"
#include "Document.h"
#include "Page.h"
#include "ToolState.h"
#include "ZVXDrawingSettings.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <cmath>
#include <numbers>

namespace {

using Point = ZVObject::Point;

bool IsLineLike(ZVXBioShapeType kind) { return kind == kZVXBioShapeType_MembraneLine || kind == kZVXBioShapeType_DNA; }

}  // namespace

// Starts a handle drag on an existing shape or the creation of a new one. The flag handled is
// false only when the given shape refuses to track; it stays true with a null result when there is
// no page or when the tool's subtype yields no BioShapeObject.
TrackerHandle TrackBioShapeObject(Page* page, ZVBioShapeBase* given, const TrackPoint& point, int clicks, bool shift,
                                  bool option, bool command, bool stillDown, bool& handled)
{
    auto* shape = dynamic_cast<BioShapeObject*>(given);
    if (given && !given->WillTrack(point, clicks, shift, option, command, stillDown)) {
        handled = false;
        return nullptr;
    }
    handled = true;
    if (!page)
        return nullptr;
    Document* document = page->GetDocument();
    if (document)
        document->NewObjects().clear();
    if (shape && shape->GetSubObjectHit(point) != 0) {
        RecordUndo<UndoMoveBioShapeBase>(*shape, *shape);
    } else {
        const auto kind = ZVXBioShapeType(static_cast<std::int16_t>(ZvServices::Tools()->GetCurrentToolSubType()));
        shape = dynamic_cast<BioShapeObject*>(page->MakeZVBioShapeBase(kind, -1));
        if (!shape)
            return nullptr;
        // The new shape starts with no extent. OnMouseMove gives it a size, or FinishTracking does
        // if the mouse does not move.
        shape->SetCenter(point);
        shape->SetMajorAxisEnd(point);
        shape->SetMinorAxisEnd(point);
    }
    if (document)
        document->AddNewObject(shape);
    return std::make_shared<ZVBioShapeBaseTracker>(*shape, point);
}

ZVBioShapeBaseTracker::ZVBioShapeBaseTracker(BioShapeObject& shape, const Point& point)
    : OneObjectTrackingHandler(&shape, point, false, false)
    , m_shape(&shape)
    , m_hit(shape.GetSubObjectHit(point))
{
}

bool ZVBioShapeBaseTracker::KeyModifiersChanged(bool, bool option, bool, bool shift2)
{
    const bool changed = option != m_optionDown || shift2 != m_shiftDown;
    m_optionDown = option;
    m_shiftDown = shift2;
    return changed;
}

// A nonzero hit moves that handle. Otherwise the shape is laid out afresh between the start point
// and the current point, so placement does not accumulate from one move to the next.
void ZVBioShapeBaseTracker::OnMouseMove()
{
    BioShapeObject& shape = *m_shape;
    if (m_hit != 0) {
        shape.ControlPointChanged(m_hit, GetCurrentPoint(), GetPreviousPoint());
    } else {
        const Point s = GetStartPoint();
        Point q = GetCurrentPoint();
        const ZVXBioShapeType kind = shape.GetKind();
        const bool straight = IsLineLike(kind) || kind == kZVXBioShapeType_HelixProtein;
        if (gFixedAng && straight && !m_optionDown) {
            double length = std::hypot(q.x - s.x, q.y - s.y);
            q = FixedAngleScale(q, s, length);
            // The snapped point goes back to the tracker so that its current point agrees with the
            // shape.
            SetNewPoint(q);
        }
        double x1 = s.x, y1 = s.y, x2 = q.x, y2 = q.y;
        if (shape.SwapCoordinatesWhenCreated()) {
            x1 = std::min(s.x, q.x);
            x2 = std::max(s.x, q.x);
            y1 = std::min(s.y, q.y);
            y2 = std::max(s.y, q.y);
        }
        const bool wide = kind == kZVXBioShapeType_MembraneArc || kind == kZVXBioShapeType_MembraneEllipse;
        const double t = shape.GetInternTolerance() * (wide ? 10 : 1);
        // A box without width or height would leave an axis of zero length. Straight kinds may be
        // flat, because their minor axis is set to a fixed vector.
        if (x1 == x2)
            x2 += t;
        if (y1 == y2 && !straight)
            y2 += t;
        // The drag covers one quarter of the ellipse, so the box is doubled in both directions.
        // From (0,0) to (10,6) it becomes x -10 to 10 and y 0 to 12 with centre (0,6), which puts
        // both drag points on axis ends.
        if (kind == kZVXBioShapeType_MembraneArc) {
            y2 = 2 * y2 - y1;
            x1 = 2 * x1 - x2;
            std::vector<double> values = shape.ParamValues();
            if (values.size() >= 5) {
                const double pi = std::numbers::pi;
                // A drag in which x and y grow or shrink together takes the first quarter turn,
                // the other diagonals the last one.
                const bool oneWay = (x2 > x1) != (y2 > y1);
                values[3] = oneWay ? 3 * pi / 2 : 0;
                values[4] = oneWay ? 2 * pi : pi / 2;
                shape.SetParamValues(values);
            }
        }
        const Point c((x1 + x2) / 2, (y1 + y2) / 2, 0);
        shape.SetCenter(c);
        if (straight) {
            shape.SetMinorAxis(Point(0, 1, 0));
            shape.SetMajorAxisEnd(q);
        } else if (kind == kZVXBioShapeType_MembraneMicelle) {
            shape.SetCenter(s);
            shape.SetMinorAxis(Point(0, 1, 0));
            shape.SetMajorAxisEnd(Point(x2, c.y, 0));
        } else {
            shape.SetMinorAxisEnd(Point(c.x, y1, 0));
            shape.SetMajorAxisEnd(Point(x2, c.y, 0));
        }
    }
    if (CwPortBase* port = GetPort()) {
        shape.DrawGraphicQD(port);
        shape.DrawTrackingInfo(*this);
    }
    DirtyRect() = DirtyRect() | shape.GetBounds();
    m_moved = true;
}

// A click without movement still produces a shape: a drag of 5/3 bond lengths is simulated, the
// result is measured, and it is then scaled to suit its kind. Handle hits and real drags return
// before that.
std::int16_t ZVBioShapeBaseTracker::FinishTracking()
{
    if (const std::int16_t error = OneObjectTrackingHandler::FinishTracking())
        return error;
    if (m_hit != 0 || m_moved)
        return 0;
    BioShapeObject& shape = *m_shape;
    const ZVXBioShapeType kind = shape.GetKind();
    const double bl = shape.GetDrawSetting(kZVXProp_BondLength).AsDouble();
    const Point s = GetStartPoint();
    const bool flat = IsLineLike(kind) || kind == kZVXBioShapeType_HelixProtein;
    SetNewPoint(s + Point(5 * bl / 3, flat ? 0 : 5 * bl / 3, 0));
    OnMouseMove();
    // The bounds have to be rebuilt from the simulated drag before they are measured.
    shape.Invalidate();
    shape.Validate();
    const ZVObject::Rect b = shape.GetBoundsWithoutTags();
    const double height = b.bottom - b.top;
    // This factor brings the height to one bond length, and the cases below are multiples of it:
    // with bl = 30 and a height of 50, f is 0.6, and a cloud at 2 * f ends 60 high.
    const double f = height != 0 ? bl / height : 1;
    double sx = f, sy = f;
    switch (kind) {
    case kZVXBioShapeType_MembraneArc:
    case kZVXBioShapeType_MembraneMicelle:
        sx = sy = 4 * f;
        break;
    case kZVXBioShapeType_MembraneEllipse:
        sx = 8 * f;
        sy = 4 * f;
        break;
    case kZVXBioShapeType_Mitochondrion:
    case kZVXBioShapeType_Cloud:
        sx = sy = 2 * f;
        break;
    case kZVXBioShapeType_HelixProtein:
        sx = sy = 5 * f / 3;
        break;
    case kZVXBioShapeType_RibosomeB:
        sx = 0.9 * f;
        sy = 0.51 * f;
        break;
    default:
        break;
    }
    const double cx = (b.left + b.right) / 2;
    const double cy = (b.top + b.bottom) / 2;
    // Only the placement changes: the parameters the transform scales are put back.
    const std::vector<double> values = shape.ParamValues();
    // The translation carries the centre of the bounds to the click point: cx maps to sx * cx +
    // s.x - sx * cx, which is s.x.
    shape.Transform(qk::MatrixTemplate2D<double>{sx, 0, 0, sy, s.x - sx * cx, s.y - sy * cy});
    shape.SetParamValues(values);
    shape.Invalidate();
    shape.ModifiedBounds();
    return 0;
}

#pragma once
// The geometry that the drag and resize trackers share: the handles of a rectangle, which handle
// a point is on, the factors of a resize step and its percentage label, and the constraints of a
// drag (shift locks an axis, the drag limit keeps visible objects in the pane and overlapping
// ones on the page). Pure functions, so that the trackers and their tests agree on every rule.

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <string>

namespace qk {

// The handle of a rectangle, clockwise from the top-right corner; 0 (none) stands for the centre.
enum CornerOrSide : int {
    kNoCornerOrSide = 0,
    kTopRight = 1,
    kRightSide = 2,
    kBottomRight = 3,
    kBottomSide = 4,
    kBottomLeft = 5,
    kLeftSide = 6,
    kTopLeft = 7,
    kTopSide = 8,
};

// The handle opposite h; none for none.
CornerOrSide OppositeCornerOrSide(CornerOrSide h);

// Which handle the point is strictly closer than the tolerance to, in both x and y. Corners win
// over sides; sides count only with `sides`, corners only with `corners`.
CornerOrSide PointNearRectCornerOrSide2D(const PointTemplate3D<double>& point, const RectTemplate<double>& rect,
                                         double tolerance, bool sides, bool corners);

// The point of the rectangle at the handle (the centre for none), z = 0.
PointTemplate3D<double> EdgePoint(const RectTemplate<double>& rect, CornerOrSide handle);

// The point of the rectangle nearest the given one (z = 0).
PointTemplate3D<double> GetNearestPoint(const RectTemplate<double>& rect, const PointTemplate3D<double>& point);

// The union of two rectangles; one whose four coordinates all lie within 1e-10 of zero is empty
// and yields the other.
RectTemplate<double> operator|(const RectTemplate<double>& a, const RectTemplate<double>& b);

}  // namespace qk

// One mouse step of a resize, for the point already clamped to the page.
struct ResizeStepInput {
    qk::CornerOrSide handle = qk::kNoCornerOrSide;
    qk::PointTemplate3D<double> start;
    qk::PointTemplate3D<double> anchor;
    qk::PointTemplate3D<double> point;
    double margin = 0;  // lasso margin in document units
    bool nonProportional = false;
    qk::RectTemplate<double> rect;  // the tracker's rectangle: which axis leads a proportional corner
};

struct ResizeFactors {
    double horizontal = 1.0;  // the tracker's factors (rounded to thousandths, at least 0.125)
    double vertical = 1.0;
    double effectiveHorizontal = 1.0;  // what the step applies: 1 along the axis a side keeps
    double effectiveVertical = 1.0;
    qk::PointTemplate3D<double> point;  // the point after the side handles' limit
};

// Factors never fall below this, also when the point passes the anchor.
inline constexpr double kMinResizeFactor = 0.125;

ResizeFactors ComputeResizeFactors(const ResizeStepInput& in);

// The factors a finished resize applies and records for Repeat: 1 along the kept axis of a side.
ResizeFactors FinalResizeFactors(qk::CornerOrSide handle, const ResizeFactors& step);

// The resize label: the new size as a percentage of the objects' rectangle with one decimal and
// "%" (diagonals when both factors change, widths when only the horizontal one, else heights).
std::string ResizePercentLabel(const ResizeFactors& factors, const qk::RectTemplate<double>& objects,
                               const qk::RectTemplate<double>& resized);

// Shift held: the motion keeps to one axis, horizontal only when strictly wider than tall.
qk::PointTemplate3D<double> ShiftConstrainedPoint(const qk::PointTemplate3D<double>& point,
                                                  const qk::PointTemplate3D<double>& start);

// The rectangle the drag point must stay in: the pane P, the page G, the start point S and the
// objects' start rectangle O (document units). Objects wholly in the pane stay in it; an edge that
// already overlaps the pane may go to the page's edge there.
qk::RectTemplate<double> DragLimitRect(const qk::RectTemplate<double>& pane, const qk::RectTemplate<double>& page,
                                       const qk::PointTemplate3D<double>& start,
                                       const qk::RectTemplate<double>& objects);

// The first limit of a prepared drag: the pane shifted by the start point minus the objects'
// edges; the pane itself when that is empty (objects larger than the pane).
qk::RectTemplate<double> InitialDragLimit(const qk::RectTemplate<double>& pane,
                                          const qk::PointTemplate3D<double>& start,
                                          const qk::RectTemplate<double>& objects);

#pragma once
// The pens' side of curve editing: what a press on or near the page's current curve means, the
// click and drag rules (new curves, extending, dragging, duplicating and deleting anchors), the
// tracker that drags one control point, and the rectangle a curve covers with its handles.

#include "ToolTrackersB.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <memory>
#include <vector>

class Page;
class ZVSpline;

// What the pen does at the point (the curve under it, or null), the point concerned in *index:
// -1 nothing, 0 a new curve, 1 make that curve current, 2 extend the current curve, 3 drag a
// control point, 4 extend from or duplicate an anchor, 5 delete an anchor.
int SplineHit(const Page* page, ZVSpline* spline, const qk::PointTemplate3D<double>& point, bool shift, bool option,
              int* index);
// The tracker dragging point index of the document's current curve; none without a current
// curve or for an index off its points.
std::shared_ptr<TrackingHandlerBase> MoveSpline(Page* page, int index, bool firstDrag,
                                                qk::PointTemplate3D<double>* newAnchor);
// Removes the anchor, or the whole curve when it has fewer than three anchors (the reference
// then becomes null).
void DeleteSplinePoint(ZVSpline*& spline, int index, bool notify);
// The curve's bounds with the control points the pen shows, grown by 4 pixels.
qk::RectTemplate<double> ControlBounds(const ZVSpline& curve);

class SplineTracker : public OneObjectTrackingHandler {
public:
    SplineTracker(const Point& start, ZVSpline* spline, int index, bool firstDrag, Point* newAnchor);
    std::int16_t FinishTracking() override;
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;
    void PrepareMouseMove() override;

    const std::vector<Point>& WorkPoints() const { return m_work; }

private:
    // Along the horizontal or vertical through the start, whichever the point is further along.
    Point Constrained(const Point& point) const;

    ZVSpline* m_spline;
    std::vector<Point> m_work;
    int m_index;
    bool m_firstDrag;
    bool m_constrain = false;
    int m_kind;
    int m_prev3 = 0;
    int m_prev2 = 0;
    int m_prev1 = 0;
    int m_next1 = 0;
    int m_next2 = 0;
    int m_next3 = 0;
    bool m_mirrorDrag = false;
    double m_oppositeLength = 0;
};

#pragma once
// The sketch tool: a freehand trail becomes a smooth curve. Every mouse step refits the whole
// trail with cubic Bezier segments in window pixels, so the smoothness does not change with the
// zoom; a press on a curve goes to the curve tool instead.

#include "ToolTrackersB.h"

#include <vector>

class ZVSpline;

class SketchTracker : public OneObjectTrackingHandler {
public:
    // With fixedFit (Shift at the press) the fit ignores the curve preferences.
    SketchTracker(ZVSpline* curve, const Point& start, bool fixedFit);
    ~SketchTracker() override;
    void OnMouseMove() override;

    // The control points of the trail's fit, in document units; none for fewer than 3 points.
    void ComputeSplinePoints(std::vector<Point>& points) const;
    const std::vector<Point>& GetTrail() const { return m_trail; }

    static constexpr double kFixedPrecision = 3.0;
    static constexpr double kFixedSmoothing = 70.0;

private:
    ZVSpline* m_curve;
    std::vector<Point> m_trail;
    std::vector<Point> m_fitted;
    bool m_fixedFit;
};

/*
 * Draws a freehand curve by collecting the mouse trail and refitting a spline to the whole of it
 * at each move. TrackSketch first hands a press on an existing curve to the spline tracker, and
 * otherwise creates an empty curve and a SketchTracker that shapes it.
 */
#include "SketchTool.h"

#include "CurveTracking.h"
#include "DocScale.h"
#include "Document.h"
#include "FreehandCurveFit.h"
#include "Page.h"
#include "PageLasso.h"
#include "ToolTrackers.h"
#include "ZVSpline.h"
#include "ZvArrowService.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"

// The trail begins with the press itself, so two moves supply the three points a fit needs.
SketchTracker::SketchTracker(ZVSpline* curve, const Point& start, bool fixedFit)
    : OneObjectTrackingHandler(curve, start, true, false)
    , m_curve(curve)
    , m_trail{start}
    , m_fixedFit(fixedFit)
{
}

SketchTracker::~SketchTracker() = default;

void SketchTracker::OnMouseMove()
{
    m_trail.push_back(GetCurrentPoint());
    // The fit starts over from the full trail, so parts of the curve already drawn may still
    // shift.
    ComputeSplinePoints(m_fitted);
    if (m_curve == nullptr)
        return;
    m_curve->SetControlPoints(m_fitted);
    m_curve->Validate();
    if (CwPortBase* port = GetPort())
        m_curve->Draw(port, nullptr);
}

void SketchTracker::ComputeSplinePoints(std::vector<Point>& points) const
{
    points.clear();
    // Too short a trail leaves the points empty, not as they were before.
    if (m_trail.size() < 3)
        return;
    const Page* page = m_curve != nullptr ? m_curve->GetPage() : GetPage();
    const DocScale* scale = page != nullptr ? page->GetScale() : nullptr;
    if (page == nullptr || scale == nullptr)
        return;
    // Fitting runs on current view coordinates, so smoothing and precision apply at the scale in
    // view.
    FreehandTrail pixels;
    pixels.reserve(m_trail.size());
    for (const Point& p : m_trail)
        pixels.emplace_back(scale->InternToCurXCoord(p.x), scale->InternToCurYCoord(p.y), 0);
    const double smoothing = m_fixedFit ? kFixedSmoothing : ZvServices::Preferences()->GetPrefDouble("splineSmoothing");
    const double precision = m_fixedFit ? kFixedPrecision : ZvServices::Preferences()->GetPrefDouble("splinePrecision");
    std::vector<ZVBezier> segments;
    BezierApproximation(pixels, segments, smoothing, precision);
    points = BezierListToSplinePoints(*page, segments);
}

TrackerHandle TrackSketch(Page* page, const TrackPoint& point, int clicks, bool shift, bool option, bool command,
                          bool stillDown, bool& handled)
{
    if (page == nullptr) {
        handled = false;
        return nullptr;
    }
    if (auto* curve = dynamic_cast<ZVSpline*>(page->FindObject(point, nullptr))) {
        int index = 0;
        const int hit = SplineHit(page, curve, point, shift, option, &index);
        if (hit >= 1 && hit <= 5)
            return TrackSpline(page, curve, point, clicks, shift, option, command, stillDown, handled);
    }
    handled = true;
    Document* document = page->GetDocument();
    if (document != nullptr) {
        // Done before the new curve is added, since clearing afterwards would drop it from the new
        // objects.
        ZvServices::Arrows()->DeselectSpline(*document);
        document->NewObjects().clear();
    }
    ZVSpline* curve = page->MakeZVSpline(-1);
    // The press still counts as handled, although no tracker is returned.
    if (curve == nullptr)
        return nullptr;
    if (document != nullptr)
        DocumentAddNewObject(*document, curve);
    // Shift selects the fixed fitting constants over the user's preferences.
    return std::make_shared<SketchTracker>(curve, point, shift);
}

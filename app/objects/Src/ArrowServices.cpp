/*
 * Connects the arrow service interface to the concrete arrow, spline and fragmentation code by
 * forwarding each call. InstallArrowServices has to run before arrows are built, because
 * NewArrowCurve gets its splines through the installed service.
 */
#include "ArrowServices.h"

#include "ArrowObject.h"
#include "CurveServices.h"
#include "CurveStyleStats.h"
#include "FragmentationTool.h"

#include "ZVSpline.h"

std::unique_ptr<ZVArrow> ArrowObjectServices::MakeArrow(Page* page) { return std::make_unique<ZVArrowObject>(page); }

void ArrowObjectServices::OnChemistryChange(ZVArrow& arrow, ZVObject* changed)
{
    // An arrow for which Of gives null ignores the change.
    if (ZVArrowObject* made = ZVArrowObject::Of(&arrow))
        made->OnChemistryChange(changed);
}

std::unique_ptr<ZVSpline> ArrowObjectServices::MakeSpline(Page* page) { return NewSpline(page); }

// The leading :: reaches the free function; without it the call would find this member again.
void ArrowObjectServices::DeselectSpline(Document& document) { ::DeselectSpline(document); }

std::shared_ptr<SplineStats> ArrowObjectServices::MakeSplineStats() { return std::make_shared<SplineStats>(); }

void ArrowObjectServices::PopulateSplineStats(SplineStats& stats, const ZvSelection& selection)
{
    stats.Populate(&selection);
}

std::shared_ptr<TrackingHandlerBase>
ArrowObjectServices::TrackFragmentation(Page* page, const qk::PointTemplate3D<double>& point, bool retrosynthetic)
{
    return MakeFragmentationTracker(page, point, retrosynthetic);
}

void InstallArrowServices() { ZvServices::Arrows().Install(std::make_shared<ArrowObjectServices>()); }

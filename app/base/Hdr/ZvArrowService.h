#pragma once
// Arrows and curves: the arrow object with its heads and kinds, the curve object (constructed
// on a page, not yet added to it), and the style statistics of selected curves that enable
// callbacks read.

#include "ZvServices.h"

#include "qkPointTemplate.h"

#include <memory>

class Document;
class Page;
class SplineStats;
class TrackingHandlerBase;
class ZVArrow;
class ZVSpline;
class ZVObject;
class ZvSelection;

class ZvArrowService {
public:
    static constexpr const char* kName = "arrows and curves";
    virtual ~ZvArrowService() = default;

    virtual std::unique_ptr<ZVArrow> MakeArrow(Page*) { throw MissingService(kName, "ZVArrow::ZVArrow"); }
    virtual std::unique_ptr<ZVSpline> MakeSpline(Page*) { throw MissingService(kName, "ZVSpline::ZVSpline"); }
    // SplineStats: an empty record of the style state of selected curves, arrows and graphics.
    virtual std::shared_ptr<SplineStats> MakeSplineStats() { throw MissingService(kName, "SplineStats::SplineStats"); }
    // SplineStats::Populate: fills the record from the selection.
    virtual void PopulateSplineStats(SplineStats&, const ZvSelection&)
    {
        throw MissingService(kName, "SplineStats::Populate");
    }
    // ZVArrow::OnChemistryChange: the arrow hears that an object of the page changed chemistry
    // (a reaction arrow then interprets its step again).
    virtual void OnChemistryChange(ZVArrow&, ZVObject*) { throw MissingService(kName, "ZVArrow::OnChemistryChange"); }
    // Document::DeselectSpline: the curve being edited is let go; no curve is edited while no
    // curve subsystem provides one.
    virtual void DeselectSpline(Document&) { }
    // TrackFragmentationDissociative, TrackFragmentationRetrosynthetic: the tracker of a drag that
    // cuts the bonds it crosses and draws the pieces as a reaction step (retrosynthetic: the
    // intact structure is the reactant).
    virtual std::shared_ptr<TrackingHandlerBase> TrackFragmentation(Page*, const qk::PointTemplate3D<double>&,
                                                                    bool /*retrosynthetic*/)
    {
        throw MissingService(kName, "TrackFragmentation");
    }
};

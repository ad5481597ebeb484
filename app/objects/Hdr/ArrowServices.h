#pragma once
// Fills the registry's arrows-and-curves slot: arrow objects, curves and the style statistics
// of selected curves, and the bond-breaking tools that end in a new reaction arrow.

#include "ZvArrowService.h"

class ArrowObjectServices : public ZvArrowService {
public:
    std::unique_ptr<ZVArrow> MakeArrow(Page* page) override;
    // An attached arrow whose target changed is aimed at it again.
    void OnChemistryChange(ZVArrow& arrow, ZVObject* changed) override;
    std::unique_ptr<ZVSpline> MakeSpline(Page* page) override;
    void DeselectSpline(Document& document) override;
    std::shared_ptr<SplineStats> MakeSplineStats() override;
    void PopulateSplineStats(SplineStats& stats, const ZvSelection& selection) override;
    std::shared_ptr<TrackingHandlerBase> TrackFragmentation(Page* page, const qk::PointTemplate3D<double>& point,
                                                            bool retrosynthetic) override;
};

void InstallArrowServices();

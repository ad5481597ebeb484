#pragma once
// Arrows and curves: the arrow object with its heads and kinds, the curve object, and the style
// statistics of selected curves that enable callbacks read.

#include "ZvServices.h"

#include <memory>

class SplineStats;
class ZvSelection;

class ZvArrowService {
public:
    static constexpr const char* kName = "arrows and curves";
    virtual ~ZvArrowService() = default;

    // SplineStats: an empty record of the style state of selected curves, arrows and graphics.
    virtual std::shared_ptr<SplineStats> MakeSplineStats() { throw MissingService(kName, "SplineStats::SplineStats"); }
    // SplineStats::Populate: fills the record from the selection.
    virtual void PopulateSplineStats(SplineStats&, const ZvSelection&)
    {
        throw MissingService(kName, "SplineStats::Populate");
    }
};

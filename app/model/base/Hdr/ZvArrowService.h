#pragma once
// Arrows and curves: the arrow object with its heads and kinds, the curve object. This subsystem
// constructs them on a page, not yet added to it.

#include "ZvServices.h"

#include <memory>

class Page;
class ZVArrow;
class ZVSpline;

class ZvArrowService {
public:
    static constexpr const char* kName = "arrows and curves";
    virtual ~ZvArrowService() = default;

    virtual std::unique_ptr<ZVArrow> MakeArrow(Page*) { throw MissingService(kName, "ZVArrow::ZVArrow"); }
    virtual std::unique_ptr<ZVSpline> MakeSpline(Page*) { throw MissingService(kName, "ZVSpline::ZVSpline"); }
};

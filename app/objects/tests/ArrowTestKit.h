#pragma once
// The real arrow object in the arrows slot, with the test bed's recording curves for the arcs,
// heads and block outlines it caches.

#include "ArrowServices.h"

#include "AppModelTestBed.h"

namespace testbed {

class ArrowsWithTestCurves : public ArrowObjectServices {
public:
    std::unique_ptr<ZVSpline> MakeSpline(Page* page) override { return std::make_unique<TestSpline>(page); }
};

}  // namespace testbed

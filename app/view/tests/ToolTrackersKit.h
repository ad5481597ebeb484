#pragma once
// A page of real atoms and bonds for the tool trackers, with the tool slot's double.

#include "AtomTestKit.h"

#include "ToolTrackersB.h"
#include "ZVAtom.h"
#include "ZVBond.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trackerkit {

using testbed::Point;

struct TrackerPage : testbed::AtomPageTest {
    TrackerPage()
    {
        document.SetPageRectOnly({0, 0, 16000, 12000});
        gFixedAng = false;
        gFixedLen = false;
    }
    std::shared_ptr<testbed::TestTools> tools = std::make_shared<testbed::TestTools>();
    testbed::ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};

    // One mouse step of a tracker to the point.
    static void MoveTo(TrackingHandlerBase& tracker, const Point& p)
    {
        if (p != tracker.GetCurrentPoint())
            tracker.SetMoved();
        tracker.SetNewPoint(p);
        tracker.OnMouseMove();
        tracker.SetPreviousPoint(tracker.GetCurrentPoint());
    }
};

inline double Length(const ZVBond* bond)
{
    const Point a = bond->GetAtom1()->GetPos();
    const Point b = bond->GetAtom2()->GetPos();
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace trackerkit

#pragma once
// The value label of a gel band: a tag named "marker" that the band's plate owns.

#include "ObjectTagObject.h"

#include <memory>

class Page;
class TrackingHandlerBase;

class BandMarker : public ZVObjectTagObject {
public:
    explicit BandMarker(Page* page)
        : ZVObjectTagObject(page, "marker")
    {
    }
};

// A press on the label: it moves like the band's value label when its owner is a gel plate; any
// other owner leaves the press to the next tool (handled false, no tracker).
std::shared_ptr<TrackingHandlerBase> TrackBandMarkerObject(Page* page, BandMarker* marker,
                                                           const qk::PointTemplate3D<double>& point, bool option,
                                                           bool& handled);

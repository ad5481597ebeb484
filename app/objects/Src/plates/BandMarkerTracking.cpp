/*
 * Passes a click on a marker to the plate that owns it, as a click on whichever part lies under
 * the point; without such a plate, handled becomes false and no handler is returned.
 */
#include "BandMarker.h"

#include "PlateKinds.h"
#include "PlateTracking.h"

std::shared_ptr<TrackingHandlerBase>
TrackBandMarkerObject(Page*, BandMarker* marker, const qk::PointTemplate3D<double>& point, bool option, bool& handled)
{
    auto* plate = marker != nullptr ? dynamic_cast<ZVGEPPlateObject*>(marker->GetOwner()) : nullptr;
    if (plate == nullptr) {
        handled = false;
        return {};
    }
    return TrackPlateItem(*plate, plate->GetSubObjectHit(point), point, option);
}

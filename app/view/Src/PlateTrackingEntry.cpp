// The plates' subsystem sits above the view: their trackers come through its slot.

#include "ToolTrackers.h"

#include "ZvBioObjectService.h"
#include "ZvServices.h"

// Passes every argument on unchanged, handled included, so the outcome rests with the service.
TrackerHandle TrackTLCPlate(Page* page, ZVTLCPlate* plate, const TrackPoint& point, int clicks, bool shift, bool option,
                            bool command, bool stillDown, bool& handled)
{
    return ZvServices::BioObjects()->TrackTLCPlate(page, plate, point, clicks, shift, option, command, stillDown,
                                                   handled);
}

// Same path as for the TLC plate but through a separate service call; a parameter added to one is
// not picked up by the other.
TrackerHandle TrackGEPPlate(Page* page, ZVGEPPlate* plate, const TrackPoint& point, int clicks, bool shift, bool option,
                            bool command, bool stillDown, bool& handled)
{
    return ZvServices::BioObjects()->TrackGEPPlate(page, plate, point, clicks, shift, option, command, stillDown,
                                                   handled);
}

// Plasmid maps sit above the view: their trackers come through the biological objects' slot.

#include "ToolTrackers.h"

#include "ZvBioObjectService.h"
#include "ZvServices.h"

// Nothing is decided here: the returned tracker and the value left in handled both come from the
// service call.
TrackerHandle TrackPlasmidMap(Page* page, ZVPlasmidMap* map, const TrackPoint& point, int clicks, bool shift,
                              bool option, bool command, bool stillDown, bool& handled)
{
    return ZvServices::BioObjects()->TrackPlasmidMap(page, map, point, clicks, shift, option, command, stillDown,
                                                     handled);
}

// The click count and shift are left unnamed and dropped; option is the only modifier passed on.
TrackerHandle TrackPlasmidMarker(Page* page, ZVPlasmidMarker* marker, const TrackPoint& point, int, bool, bool option)
{
    return ZvServices::BioObjects()->TrackPlasmidMarker(page, marker, point, option);
}

// Takes no modifier keys or click count, so a region's tracker starts from the point alone.
TrackerHandle TrackPlasmidRegion(Page* page, ZVPlasmidRegion* region, const TrackPoint& point)
{
    return ZvServices::BioObjects()->TrackPlasmidRegion(page, region, point);
}

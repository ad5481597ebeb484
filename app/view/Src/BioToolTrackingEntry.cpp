// The biopolymer tool, gel band labels and generic shapes belong to the biological objects'
// subsystem, which sits above the view: their trackers come through its slot.

#include "ToolTrackers.h"

#include "ZvBioObjectService.h"
#include "ZvServices.h"

TrackerHandle TrackSequence(Page* page, ZVAtom* atom, const TrackPoint& point, int clicks, bool shift, bool option,
                            bool command, bool stillDown, bool, bool& handled)
{
    return ZvServices::BioObjects()->TrackSequence(page, atom, point, clicks, shift, option, command, stillDown,
                                                   handled);
}

TrackerHandle TrackBandMarker(Page* page, BandMarker* marker, const TrackPoint& point, int clicks, bool shift,
                              bool option, bool command, bool stillDown, bool& handled)
{
    return ZvServices::BioObjects()->TrackBandMarker(page, marker, point, clicks, shift, option, command, stillDown,
                                                     handled);
}

TrackerHandle TrackGenericShape(Page* page, const TrackPoint& point, int clicks, bool shift, bool option, bool command,
                                bool stillDown, bool& handled)
{
    // The press is the tool's whether or not a shape could be placed.
    handled = true;
    return ZvServices::BioObjects()->TrackGenericShape(page, point, clicks, shift, option, command, stillDown);
}

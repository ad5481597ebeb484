// Biological shapes sit above the view: their tracker comes through the biological objects' slot.

#include "ToolTrackers.h"

#include "ZvBioObjectService.h"
#include "ZvServices.h"

TrackerHandle TrackBioGraphic(Page* page, ZVBioShapeBase* shape, const TrackPoint& point, int clicks, bool shift,
                              bool option, bool command, bool stillDown, bool& handled)
{
    return ZvServices::BioObjects()->TrackBioGraphic(page, shape, point, clicks, shift, option, command, stillDown,
                                                     handled);
}

// The bond-breaking tools build reaction steps from the page's objects: their tracker lives with
// the reactions and arrows above the view and is reached through the arrows slot.

#include "ToolTrackers.h"

#include "ZvArrowService.h"
#include "ZvServices.h"

TrackerHandle TrackFragmentationDissociative(Page* page, const TrackPoint& point, int, bool, bool, bool, bool)
{
    return ZvServices::Arrows()->TrackFragmentation(page, point, false);
}

TrackerHandle TrackFragmentationRetrosynthetic(Page* page, const TrackPoint& point, int, bool, bool, bool, bool)
{
    return ZvServices::Arrows()->TrackFragmentation(page, point, true);
}

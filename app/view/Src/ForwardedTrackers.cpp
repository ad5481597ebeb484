// Trackers of objects whose subsystems sit above the view: they forward through the slots.

#include "ToolTrackers.h"
#include "ToolTrackersB.h"

#include "ZvReactionService.h"
#include "ZvServices.h"
#include "ZvTemplateService.h"

TrackerHandle TrackStoichiometryGrid(Page* page, ZVStoichiometryGrid* grid, const TrackPoint& point, int clicks,
                                     bool shift, bool option, bool command, bool stillDown, bool& handled)
{
    // The grid's own subsystem sits above the view: its tracker comes through the reactions slot.
    if (grid == nullptr) {
        handled = false;
        return nullptr;
    }
    return ZvServices::Reactions()->TrackStoichiometryGrid(page, grid, point, clicks, shift, option, command, stillDown,
                                                           handled);
}
TrackerHandle TrackSplitter(Page* page, const TrackPoint& point, int, bool, bool, bool, bool)
{
    // Splitters belong to the templates' subsystem, which sits above the view.
    if (page == nullptr)
        return nullptr;
    return ZvServices::Templates()->TrackSplitter(*page, point);
}

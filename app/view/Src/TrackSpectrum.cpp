// A click on a spectrum object: over a peak it selects the peak (the command key adds it to the
// peaks already selected); anywhere else the object is left to be moved as a whole.

#include "ToolTrackers.h"

#include "Page.h"
#include "ZVSpectrum.h"

TrackerHandle TrackSpectrum(Page* page, ZVSpectrum* spectrum, const TrackPoint& point, int clicks, bool, bool,
                            bool command, bool, bool& handled)
{
    handled = false;
    if (!spectrum || clicks == 0 || spectrum->WillTrack(point, clicks, false, false, command, false))
        return nullptr;
    handled = true;
    const int peak = spectrum->GetSubObjectHit(point);
    if (!command)
        spectrum->ClearSelected();
    spectrum->AddSelected(peak);
    if (page)
        page->ModifiedLasso();
    return nullptr;
}

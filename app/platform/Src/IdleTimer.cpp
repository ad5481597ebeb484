#include "IdleTimer.h"

#include "Cursors.h"
#include "WatchCursorTimer.h"
#include "ZvFrontEndService.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "compatEvents.h"

namespace {

compat::EventLoopTimerRef sIdleTimer = nullptr;

void IdleTimer(compat::EventLoopTimerRef)
{
    // Slow work is running: no idle work competes with it.
    if (WatchCursorTimer::WatchPresent())
        return;
    ZvServices::View()->App_IdleTasks(true);
    // While the info palette holds its statistics, a timer that ends at once chooses the cursor
    // for the mouse position again.
    if (ZvServices::FrontEnd()->MouseSelectionTrackingStatistics_SIsHeld())
        const WatchCursorTimer restore(1.0);
}

}  // namespace

bool IsIdleTimerRunning()
{
    if (sIdleTimer && !compat::IsEventLoopTimerInstalled(sIdleTimer))
        sIdleTimer = nullptr;  // the backend changed
    return sIdleTimer != nullptr;
}

void StartIdleTimer()
{
    if (!IsIdleTimerRunning())
        sIdleTimer = compat::InstallEventLoopTimer(0, 0.1, IdleTimer);
    StartWatchCursorTimer();
}

void StopIdleTimer()
{
    if (IsIdleTimerRunning())
        compat::RemoveEventLoopTimer(sIdleTimer);
    sIdleTimer = nullptr;
    StopWatchCursorTimer();
}

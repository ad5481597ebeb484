#include "WatchCursorTimer.h"

#include "AppGlobals.h"
#include "Cursors.h"
#include "InputPolling.h"
#include "LaterErrors.h"
#include "ZvModelService.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "compatEvents.h"
#include "compatInput.h"
#include "compatWindows.h"

#include <cmath>
#include <limits>

WatchCursorTimer* WatchCursorTimer::lWatchCursorTimer = nullptr;
int WatchCursorTimer::numTimers = 0;
bool gRestoreWatchCursor = true;

namespace {

constexpr double kNotArmed = std::numeric_limits<double>::quiet_NaN();

// Chooses the cursor for the mouse position after slow work: the front document's window does,
// unless the button is down; without that window under the mouse, the arrow.
void RestoreCursor()
{
    const compat::Point mouse = compat::GetGlobalMouse();
    Document* front = ZvServices::View()->FrontDocument();
    if (front && ZvServices::Model()->DocumentPort(*front)) {
        const compat::WindowRef under = compat::FindWindowAt(mouse);
        if (under && ZvServices::View()->SIsDocumentAssociatedWithWindow(front, under)) {
            if (Mouse_IsDown())
                return;
            const std::uint32_t modifiers = compat::GetCurrentKeyModifiers();
            const bool shift = modifiers & compat::shiftKey;
            ZvServices::View()->DocWindow_AdjustCursor(*front, qk::PointTemplate3D<short>(mouse.x, mouse.y, 0), shift,
                                                       modifiers & compat::optionKey, modifiers & compat::cmdKey,
                                                       shift);
            return;
        }
    }
    Cursor_ArrowCursor();
}

}  // namespace

WatchCursorTimer::WatchCursorTimer(double delaySeconds)
    : m_deadline(kNotArmed)
{
    ++numTimers;
    if (!lWatchCursorTimer) {
        lWatchCursorTimer = this;
        m_deadline = compat::GetCurrentEventTime() + delaySeconds;
    }
}

WatchCursorTimer::~WatchCursorTimer()
{
    lWatchCursorTimer = nullptr;
    StopWatch();
    --numTimers;
    if (gRestoreWatchCursor && numTimers == 0 && !gSuspended) {
        // The timer often ends while an error unwinds the slow work; choosing the cursor may fail
        // too, and must not end the program.
        try {
            RestoreCursor();
        } catch (...) {
            ReportCurrentErrorLater();
        }
    }
}

void WatchCursorTimer::ShowWatchCursor()
{
    m_deadline = kNotArmed;
    m_shown = false;
    MaybeShowWatchCursor();
}

void WatchCursorTimer::MaybeShowWatchCursor()
{
    if (gSuspended || m_shown)
        return;
    // A due time that is not a number counts as passed.
    if (!(compat::GetCurrentEventTime() <= m_deadline)) {
        m_shown = true;
        StartWatchCursorTimer();
    }
}

bool WatchCursorTimer::WatchShowing()
{
    if (!lWatchCursorTimer)
        return false;
    lWatchCursorTimer->MaybeShowWatchCursor();
    return lWatchCursorTimer && lWatchCursorTimer->m_shown;
}

bool WatchCursorTimer::WatchPresent() { return lWatchCursorTimer != nullptr; }

void WatchCursorTimer::Tick()
{
    if (lWatchCursorTimer)
        lWatchCursorTimer->MaybeShowWatchCursor();
    CursorTimer(nullptr, nullptr);
}

// The idle timer: the program's heartbeat. It fires first at once and then every 0.1 s and runs
// the idle pass of the documents, except while slow work holds a WatchCursorTimer. Menus being
// tracked, an inactive application, modal dialogs and mouse tracking stop it meanwhile. Main
// thread only.
#pragma once

// Installs the timer unless it runs, and starts the watch's animation when a watch shows.
void StartIdleTimer();
// Removes the timer and stops the watch's animation.
void StopIdleTimer();
bool IsIdleTimerRunning();

// Stops the idle timer for a scope (a dialog or alert) and, when it ran before, starts it again
// however the scope is left.
class StIdleTimerPause {
public:
    StIdleTimerPause()
        : m_wasRunning(IsIdleTimerRunning())
    {
        StopIdleTimer();
    }
    ~StIdleTimerPause()
    {
        if (m_wasRunning)
            StartIdleTimer();
    }
    StIdleTimerPause(const StIdleTimerPause&) = delete;
    StIdleTimerPause& operator=(const StIdleTimerPause&) = delete;

private:
    bool m_wasRunning;
};
